#include <upkeep/rebuilds.h>

#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <dao/dao.h>
#include <dao/text.h>

#include <algorithm>
#include <vector>

namespace kd::upkeep {

namespace {

namespace RbpTT = data::rules::PPFTranType;

// The accounts the rebuild walks, by number: passed ones of the agency
// (every agency outside group mode).
struct RbpAccount {
    std::int32_t id = 0;
    dao::Date passDate;
};

std::vector<RbpAccount> rbpAccounts(dao::Database& db, const AgencyRules& agency)
{
    std::string sql = "SELECT PPF_Idno, Pass_Date FROM PPF_Main WHERE Acnt_Status IS NOT NULL AND Acnt_Status <> ?";
    std::vector<dao::Variant> params{static_cast<int>(data::rules::AcntStatus::NotPassed)};
    if (agency.groupMode) {
        sql += " AND Agnt_Sno = ?";
        params.emplace_back(static_cast<int>(agency.agntSno));
    }
    sql += " ORDER BY PPF_Idno";
    std::vector<RbpAccount> out;
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    for (; !r.eof(); r.moveNext())
        out.push_back({static_cast<std::int32_t>(r.value("PPF_Idno").toLong()),
                       r.value("Pass_Date").isNull() ? dao::Date() : r.value("Pass_Date").toDate().dateOnly()});
    r.close();
    return out;
}

dao::Date rbpMaxDate(dao::Database& db, const std::string& sql, std::int32_t id, long& count)
{
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
    count = r.eof() ? 0 : r.value("N").toLong();
    const dao::Date d = r.eof() || r.value("D").isNull() ? dao::Date() : r.value("D").toDate().dateOnly();
    r.close();
    return d;
}

// A value as the fingerprints compare it: a Null and its type's default
// (which the rewriting's Null step writes) are the same.
std::string rbpValueText(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return std::string("\x01");
    const std::string t = v.toString();
    if (t.empty() || t == "0" || t == "False" || v.toString() == dao::Variant(dao::Date()).toString())
        return std::string("\x01");
    return t;
}

// The account's machine-made rows (the year-end credits the engine writes
// anew each time it recalculates), each its values but its number, with its
// number.
std::vector<std::pair<std::string, std::int32_t>> rbpMachineRows(dao::Database& db, std::int32_t id)
{
    std::vector<std::pair<std::string, std::int32_t>> out;
    dao::Recordset r = db.openRecordset("SELECT * FROM PPF_Tran WHERE PPF_Idno = ? AND Mach_Gen <> 0 ORDER BY Tran_Idno",
                                        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
    for (; !r.eof(); r.moveNext()) {
        std::string key;
        for (int i = 0; i < r.fieldCount(); ++i)
            if (dao::upper(r.field(i).name()) != "TRAN_IDNO") key += rbpValueText(r.field(i).value()) + '\x1f';
        out.emplace_back(std::move(key), static_cast<std::int32_t>(r.value("Tran_Idno").toLong()));
    }
    r.close();
    return out;
}

// A recalculation that writes the same credits again gives them back their
// numbers: a run that changes nothing renumbers nothing either.
void rbpKeepCreditNumbers(dao::Database& db, std::int32_t id,
                          std::vector<std::pair<std::string, std::int32_t>> before)
{
    for (const auto& [key, now] : rbpMachineRows(db, id)) {
        const auto same = std::find_if(before.begin(), before.end(), [&key](const auto& b) { return b.first == key; });
        if (same == before.end()) continue;
        const std::int32_t was = same->second;
        before.erase(same);
        if (was == now) continue;
        dao::Recordset taken = db.openRecordset("SELECT Count(*) AS N FROM PPF_Tran WHERE Tran_Idno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {was});
        const bool free = taken.value("N").toLong() == 0;
        taken.close();
        if (free)
            db.execute("UPDATE PPF_Tran SET Tran_Idno = ? WHERE PPF_Idno = ? AND Tran_Idno = ?", dao::opt::FailOnError,
                       {was, id, now});
    }
}

// Every stored value of the account's rows, to tell whether the rebuild
// changed any.
std::string rbpFingerprint(dao::Database& db, std::int32_t id)
{
    std::string out;
    for (const char* sql : {"SELECT * FROM PPF_Main WHERE PPF_Idno = ?",
                            "SELECT * FROM PPF_FinYr WHERE PPF_IdNo = ? ORDER BY FinYearB",
                            "SELECT * FROM PPF_Tran WHERE PPF_Idno = ?"}) {
        std::vector<std::string> rows;
        dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        for (; !r.eof(); r.moveNext()) {
            std::string row;
            for (int i = 0; i < r.fieldCount(); ++i) row += rbpValueText(r.field(i).value()) + '\x1f';
            rows.push_back(std::move(row));
        }
        r.close();
        std::sort(rows.begin(), rows.end());
        for (const std::string& row : rows) out += row + '\n';
    }
    return out;
}

long rbpCount(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params)
{
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    const long n = r.eof() ? 0 : r.value("N").toLong();
    r.close();
    return n;
}


}  // namespace

dao::Date PPFLastDates(std::int32_t ppfId, dao::Database& db)
{
    long n = 0;
    const dao::Date last = rbpMaxDate(
        db,
        "SELECT Max(Tran_Date) AS D, Count(*) AS N FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Type IN (1, 2, 3, 4, 5)"
        " AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)",
        ppfId, n);
    const dao::Date activityYear = schemes::ppf::FinYearStart(last);
    const dao::Date frozen = rbpMaxDate(
        db, "SELECT Max(FinYearB) AS D, Count(*) AS N FROM PPF_FinYr WHERE PPF_IdNo = ? AND Is_ForzenCB <> 0", ppfId, n);
    return n > 0 && frozen > activityYear ? frozen : activityYear;
}

PPFYearAnswers PPFYearQuestions(const PPFCreditKeep& keep, dao::Database& db, dao::Database& rates,
                                const AgencyRules& agency)
{
    PPFYearAnswers out;
    for (const RbpAccount& a : rbpAccounts(db, agency)) {
        schemes::ppf::EditedCreditAnswers answers;
        const dao::Date from = schemes::ppf::FinYearStart(a.passDate);
        // A choice can change the years after it: ask again until nothing new.
        for (;;) {
            const std::vector<schemes::ppf::EditedCredit> asked =
                schemes::ppf::EditedCreditQuestions(a.id, from, answers, db, rates);
            if (asked.empty()) break;
            for (const schemes::ppf::EditedCredit& q : asked) answers[q.yearEnd] = keep ? keep(q) : false;
        }
        if (!answers.empty()) out[a.id] = std::move(answers);
    }
    return out;
}

RebuildReport RebuildPPFYears(const PPFYearAnswers& answers, dao::Database& db, dao::Database& rates,
                              const RebuildProgress& progress, const AgencyRules& agency)
{
    RebuildReport report;
    report.step = "PPF Financial Years";
    const schemes::ppf::EditedCreditAnswers none;
    dao::inTransaction(db.workspace(), {db}, [&] {
        report = RebuildReport{report.step};
        const std::vector<RbpAccount> accounts = rbpAccounts(db, agency);
        int done = 0;
        for (const RbpAccount& a : accounts) {
            if (progress) progress({a.id, done, static_cast<int>(accounts.size())});
            ++done;
            schemes::ppf::PPFAccount was;
            if (!schemes::ppf::PPFAccount::find(db, a.id, was)) continue;
            const std::string before = rbpFingerprint(db, a.id);
            // The recalculation leaves the own activity and the frozen years
            // as they are, so the cut-off is known before it; what lies past
            // it now is what the rebuild takes away.
            const dao::Date cut = PPFLastDates(a.id, db);
            const dao::Date nextYear = dao::Date::fromYmd(cut.year() + 1, 4, 1);
            report.yearsDeleted += rbpCount(db, "SELECT Count(*) AS N FROM PPF_FinYr WHERE PPF_IdNo = ? AND FinYearB > ?",
                                            {a.id, cut});
            report.transDeleted += rbpCount(db,
                                            "SELECT Count(*) AS N FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Date >= ?"
                                            " AND (Tran_Type IS NULL OR Tran_Type NOT IN (51, 61))",
                                            {a.id, nextYear});

            const std::vector<std::pair<std::string, std::int32_t>> credits = rbpMachineRows(db, a.id);
            const auto given = answers.find(a.id);
            schemes::ppf::ReCalcPPFAcntAnswered(a.id, schemes::ppf::FinYearStart(a.passDate),
                                                given == answers.end() ? none : given->second, db, rates);

            schemes::ppf::PPFAccount acc;
            schemes::ppf::PPFAccount::find(db, a.id, acc);
            const schemes::ppf::PPFAccount recalculated = acc;
            // A closed account's Mat_Date is the day it was paid out, which
            // the ledger ends its interest on: only a maturity still ahead
            // goes to the 31 March closing its year.
            if (!data::rules::IsClosedStatus(static_cast<std::int16_t>(acc.acntStatus)) && !acc.matDate.isZero() &&
                !(acc.matDate.month() == 3 && acc.matDate.day() == 31))
                acc.matDate = schemes::ppf::FinYearEnd(acc.matDate);

            db.execute("DELETE FROM PPF_FinYr WHERE PPF_IdNo = ? AND FinYearB > ?", dao::opt::FailOnError,
                       {a.id, cut});
            // Maturity and interest withdrawals after the cut-off are the
            // closing of the account, not the engine's: they stay.
            db.execute("DELETE FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Date >= ?"
                       " AND (Tran_Type IS NULL OR Tran_Type NOT IN (?, ?))",
                       dao::opt::FailOnError,
                       {a.id, nextYear, static_cast<int>(RbpTT::MaturityWdrl),
                        static_cast<int>(RbpTT::InterestWdrl)});

            schemes::ppf::PPFYear last;
            // The closing balance the engine just gave the last year left,
            // its interest included, as every posting keeps Tot_Amt.
            if (schemes::ppf::PPFYear::latest(db, a.id, last)) acc.totAmt = last.closeBal;
            if (acc.matDate != recalculated.matDate || acc.totAmt != recalculated.totAmt)
                schemes::ppf::PPFAccount::record().update(db, acc, recalculated);
            rbpKeepCreditNumbers(db, a.id, credits);
            ++report.accounts;

            if (rbpFingerprint(db, a.id) != before) ++report.changed;
        }
    });
    return report;
}

}  // namespace kd::upkeep
