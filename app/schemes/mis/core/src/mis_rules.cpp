#include <mis/mis_rules.h>

#include <kd/data/rules_calc.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>

#include <dao/error.h>

namespace kd::data::rules {

dao::Currency GetMISCloseAmt(dao::Date opening, dao::Currency deposit, dao::Date closing, bool death)
{
    const int years = CompletedYears(opening, closing);
    if (years < 1) return {};
    const dao::Date opened = opening.dateOnly();
    const int term = kd::schemes::mis::GetMISTermYrs(opened, 0);

    // Deductions in years one and two, three on; the bonus at the full term.
    double earlyCut = 2.0;
    double laterCut = 1.0;
    double bonus = 0.0;
    if (opened < dao::Date::fromYmd(2006, 2, 13)) {
        earlyCut = 3.5;
        laterCut = 0.0;
        bonus = 10.0;
    } else if (opened >= dao::Date::fromYmd(2007, 12, 8) && opened < dao::Date::fromYmd(2011, 12, 1)) {
        bonus = 5.0;
    }

    if (years >= term) return deposit + PercentOf(deposit, bonus);
    if (death) return deposit;
    return deposit - PercentOf(deposit, years < 3 ? earlyCut : laterCut);
}

std::int32_t NextMISId(dao::Database& db) { return nextByTableMaximum(db, "MIS_Main", "MIS_IDNo", "NextMISId"); }

}  // namespace kd::data::rules

namespace kd::schemes::mis {

namespace data_rules = kd::data::rules;

int GetMISTermYrs(dao::Date date, int yearsAsked)
{
    if (yearsAsked == 10) return 10;
    return date.dateOnly() < dao::Date::fromYmd(2011, 12, 1) ? 6 : 5;
}

void installMISTermRule()
{
    data::SchemeRules rules;
    rules.termYears = [](dao::Date opening) { return GetMISTermYrs(opening, 0); };
    data::installSchemeRules(data_rules::SchemeCode::MIS, std::move(rules));
}

dao::Date MISMaturityDate(dao::Date base)
{
    return data_rules::AddMonths(base.dateOnly(), 12 * GetMISTermYrs(base, 0)).addDays(-1);
}

dao::Currency MISMaturityAmount(dao::Date base, dao::Currency denomination)
{
    return data_rules::GetMISCloseAmt(base, denomination, MISMaturityDate(base).addDays(1), false);
}

dao::Currency MISMonthlyInterest(dao::Date start, dao::Currency denomination)
{
    const dao::Date upTo = data_rules::AddMonths(start.dateOnly(), 1).addDays(1);
    return data_rules::GetMISRate(start, denomination, upTo, dao::Date());
}

MISPassUpdate::MISPassUpdate(std::int32_t misId, dao::Database& db) : misId_(misId), db_(db) {}

void MISPassUpdate::updateRow(const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::inTransaction(db_.workspace(), [&] {
        db_.execute(sql, dao::opt::FailOnError, params);
        if (db_.recordsAffected() != 1)
            dao::raise(dao::err::NoCurrentRecord, "MISPassUpdate",
                       "MIS account " + std::to_string(misId_) + " is not in the file.");
    });
}

void MISPassUpdate::pass(dao::Date passDate, const std::string& accountNo)
{
    const dao::Date passed = passDate.dateOnly();
    updateRow("UPDATE MIS_Main SET Mat_Date = ?, Status = ?, Pass_Date = ?, Acnt_No = ? WHERE MIS_IdNo = ?",
              {dao::Variant(MISMaturityDate(passed)), dao::Variant(data_rules::AcntStatus::Normal),
               dao::Variant(passed), dao::Variant(accountNo), dao::Variant(misId_)});
}

void MISPassUpdate::deletePass()
{
    dao::inTransaction(db_.workspace(), [&] {
        dao::Recordset rs = db_.openRecordset("SELECT Open_Date FROM MIS_Main WHERE MIS_IdNo = ?",
                                              dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(misId_)});
        if (rs.bof() && rs.eof())
            dao::raise(dao::err::NoCurrentRecord, "MISPassUpdate",
                       "MIS account " + std::to_string(misId_) + " is not in the file.");
        const dao::Variant opened = rs.value("Open_Date");
        rs.close();
        const dao::Date maturity = opened.isNull() ? dao::Date() : MISMaturityDate(opened.toDate());
        updateRow("UPDATE MIS_Main SET Mat_Date = ?, Status = ?, Pass_Date = ?, Acnt_No = ? WHERE MIS_IdNo = ?",
                  {dao::Variant(maturity), dao::Variant(data_rules::AcntStatus::NotPassed), dao::Variant(dao::Date()),
                   dao::Variant(std::string("0")), dao::Variant(misId_)});
    });
}

}  // namespace kd::schemes::mis
