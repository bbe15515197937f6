#include <ppf/daily_statement.h>

#include <kd/data/tds_years.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <dao/rowmap.h>

#include <stdexcept>

namespace kd::schemes::ppf {

PPFDailyMode PPFDailyModeOf(const std::string& choice)
{
    if (choice == "0- Cash") return PPFDailyMode::Cash;
    if (choice == "1- Cheque/Demand Draft") return PPFDailyMode::ChequeOrDraft;
    return PPFDailyMode::All;
}

bool PPFDailyRatesReadable()
{
    return gdbRates && gdbRates.isOpen();
}

PPFDailyRates PPFDailyRatesOn(dao::Date day)
{
    // A closed handle would fail as a bare DAO error naming no file.
    if (!PPFDailyRatesReadable()) throw std::runtime_error(kPPFDailyNoRatesText);
    namespace rules = data::rules;
    PPFDailyRates r;
    // The same row GetPPFCommRate takes, for the caption.
    if (const auto row = rules::RateRowInForceOrFirst("PPFCommIncRates", "PPF_Datewef", day)) {
        const auto it = row->find("PPF_CommRates");
        if (it != row->end() && !it->second.isNull())
            r.commission = dao::Currency::fromUnits(rules::rateUnits(it->second.toDouble()));
    }
    // The tax with its cess, as the bills deduct it; none in a year under the threshold.
    r.tds = rules::TdsTermsOwedOn(day).rateWithCess();
    return r;
}

dao::Currency PPFDailyTDS(dao::Currency commission, dao::Currency tdsRate)
{
    // Exact product first: rounding to four decimals before the paisa would round twice.
    const __int128 num = static_cast<__int128>(commission.units()) * tdsRate.units();
    const __int128 paisa = static_cast<__int128>(100) * dao::Currency::Scale * 100;
    return dao::Currency::fromUnits(data::rules::divideHalfEven(num, paisa) * 100);
}

namespace {

// A statement line's columns of the query below; a posting without its date stands on the day asked for.
dao::RowMap<PPFDailyLine> ppfDailyLineMap(dao::Date day)
{
    return dao::RowMap<PPFDailyLine>()
        .add("Tran_Idno", &PPFDailyLine::tranId)
        .add("PPF_Idno", &PPFDailyLine::ppfId)
        .add("Agnt_Sno", &PPFDailyLine::agntSno)
        .add("Indv_Idno", &PPFDailyLine::indvSno)
        .add("Brnc_Sno", &PPFDailyLine::brncSno)
        .add("Tran_Type", &PPFDailyLine::tranType)
        .add("Depo_By", &PPFDailyLine::depoBy)
        .add("Tran_Date", &PPFDailyLine::tranDate, {.ifNull = day.dateOnly()})
        .add("Acnt_No", &PPFDailyLine::acntNo)
        .add("Indv_Name", &PPFDailyLine::indvName)
        .add("Indv_NmPst", &PPFDailyLine::indvNmPst)
        .add("Brnc_Name", &PPFDailyLine::brncName)
        .add("Brnc_NameD", &PPFDailyLine::brncNameD)
        .add("Tran_Amt", &PPFDailyLine::amount);
}

}  // namespace

std::vector<PPFDailyLine> PPFDailyStatementLines(dao::Database& db, dao::Date day, PPFDailyMode mode,
                                                 std::int32_t agntSno)
{
    return PPFDailyStatementLines(db, day, mode, agntSno, PPFDailyRatesOn(day));
}

std::vector<PPFDailyLine> PPFDailyStatementLines(dao::Database& db, dao::Date day, PPFDailyMode mode,
                                                 std::int32_t agntSno, const PPFDailyRates& rates)
{
    // One day's postings with their accounts, holders and branches: no record joins them.
    std::string sql =
        "SELECT PPF_Tran.Tran_Idno, PPF_Tran.PPF_Idno, PPF_Tran.Tran_Date, PPF_Tran.Tran_Amt, "
        "PPF_Tran.Tran_Type, "
        "PPF_Tran.Depo_By, PPF_Main.Acnt_No, PPF_Main.Agnt_Sno, PPF_Main.Brnc_Sno, PPF_Main.Indv_Idno, "
        "INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, BranchMaster.Brnc_Name, BranchMaster.Brnc_NameD "
        "FROM ((PPF_Tran INNER JOIN PPF_Main ON PPF_Main.PPF_Idno = PPF_Tran.PPF_Idno) "
        "LEFT JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = PPF_Main.Indv_Idno) "
        "LEFT JOIN BranchMaster ON BranchMaster.Brnc_Sno = PPF_Main.Brnc_Sno "
        "WHERE DateValue(PPF_Tran.Tran_Date) = ? AND Nz(PPF_Tran.IsDisHonoured, 0) = 0";
    std::vector<dao::Variant> params{dao::Variant(day.dateOnly())};
    // 2 cash; 3 cheque, 4 demand draft and 5 pay order are all paid by instrument.
    if (mode == PPFDailyMode::Cash) sql += " AND PPF_Tran.Depo_By = 2";
    if (mode == PPFDailyMode::ChequeOrDraft) sql += " AND PPF_Tran.Depo_By IN (3, 4, 5)";
    if (agntSno > 0) {
        sql += " AND PPF_Main.Agnt_Sno = ?";
        params.emplace_back(agntSno);
    }
    // Namesakes stay apart.
    sql += " ORDER BY INDIVIDUAL.Indv_Name, PPF_Main.Indv_Idno, PPF_Tran.Tran_Idno";

    std::vector<PPFDailyLine> out = data::readRows(db, sql, params, ppfDailyLineMap(day));
    for (PPFDailyLine& l : out) {
        l.serial = static_cast<std::int32_t>(&l - out.data()) + 1;
        l.tranDate = l.tranDate.dateOnly();
        // Loans, their interest and withdrawals earn the agent nothing.
        if (l.tranType == data::rules::PPFTranType::Deposit) {
            l.commission = data::rules::GetPPFCommRate(l.tranDate, l.amount);
            l.tds = PPFDailyTDS(l.commission, rates.tds);
        }
        l.net = l.amount - l.commission + l.tds;
    }
    return out;
}

}  // namespace kd::schemes::ppf
