/*
 * Supplies the queries and rate rules for the commission and incentive on PPF deposits. One shared
 * condition decides which deposits count, so the rows, their date span and the quarterly figures
 * agree on that; the grouping and summing are left to the kd::data helpers.
 */
#include <ppf/commission.h>

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::ppf {

namespace {

// Each query using this must name PPF_Tran as tr. A Null dishonoured flag counts as not
// dishonoured.
const char* const kCountingDeposits = "tr.Tran_Type = 1 AND Nz(tr.IsDisHonoured, 0) = 0";

}  // namespace

// The inner joins drop a deposit whose account or holder is not found; depositSpan joins the
// account alone.
std::string commissionDepositsSql()
{
    // The holders' file by its path: one query over both files.
    return std::string("SELECT tr.Tran_Idno AS Tran_Idno, c.Indv_NmPst AS Indv_NmPst, c.Indv_Name AS Indv_Name, "
                       "m.Acnt_No AS Acnt_No, m.Brnc_Sno AS Brnc_Sno, tr.Tran_Date AS Tran_Date, tr.Tran_Amt AS Tran_Amt, "
                       "m.Agnt_Sno AS Agnt_Sno FROM (PPF_Tran AS tr INNER JOIN PPF_Main AS m ON m.PPF_Idno = tr.PPF_Idno) "
                       "INNER JOIN ") +
           dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Idno WHERE " + kCountingDeposits;
}

std::optional<data::Period> depositSpan(dao::Database& db)
{
    return data::dateSpan(db, std::string("SELECT Min(tr.Tran_Date) AS First, Max(tr.Tran_Date) AS Last FROM PPF_Tran AS tr "
                                          "INNER JOIN PPF_Main AS m ON m.PPF_Idno = tr.PPF_Idno WHERE ") +
                                  kCountingDeposits);
}

data::PeriodCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params)
{
    // The rate lookup takes a deposit's own date and amount.
    return data::commissionOfRows(db, commissionDepositsSql(), "Tran_Date", "Tran_Amt", where, params,
                                  [](dao::Date d, dao::Currency a) { return data::rules::GetPPFCommRate(d, a); });
}

std::string yearQuartersSql()
{
    // The bracketed query stands in for a table; its agency is the account's, as PPF_Main holds
    // it.
    return data::yearQuartersSql(std::string("(SELECT tr.Tran_Date AS Tran_Date, tr.Tran_Amt AS Tran_Amt, m.Agnt_Sno AS "
                                             "Agnt_Sno FROM PPF_Tran AS tr INNER JOIN PPF_Main AS m ON m.PPF_Idno = "
                                             "tr.PPF_Idno WHERE ") +
                                     kCountingDeposits + ")",
                                 "Tran_Date", "Tran_Amt", "Agnt_Sno");
}

dao::Currency yearIncentive(dao::Currency total, int endYear)
{
    // Rounded to whole units, a half going to the even one: 2.50 gives 2, 3.50 gives 4.
    return data::rules::GetPPFIncvRate(data::rules::IncentiveRateDayOfYear(endYear), total).roundedBankers(0);
}

}  // namespace kd::schemes::ppf
