#include <rd/deposit_incentive.h>

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::rd {

namespace {

const char* const kDepositsAndAccounts = "RD_Tran AS tr INNER JOIN RD_Main AS m ON m.RD_IdNo = tr.RD_Idno";
// Plain SQL, no function of the program's: the test runs on every deposit of the file.
const char* const kHonouredDeposit = "tr.Tran_Type = 1 AND (tr.IsDisHonoured IS NULL OR tr.IsDisHonoured = 0)";
const std::string kCountingDeposits =
    std::string("FROM ") + kDepositsAndAccounts + " WHERE " + kHonouredDeposit;

}  // namespace

const std::string& countingDepositsSql() { return kCountingDeposits; }

std::string countingDepositsOfAccountsSql(const std::string& accounts, bool fewRows)
{
    if (fewRows)
        return std::string("FROM RD_Tran AS tr WHERE ") + kHonouredDeposit +
               " AND EXISTS (SELECT 1 FROM RD_Main AS m WHERE m.RD_IdNo = tr.RD_Idno AND " + accounts + ")";
    // The unary plus keeps the planner off the account index: the date
    // range is the narrow side.
    return std::string("FROM RD_Tran AS tr WHERE ") + kHonouredDeposit +
           " AND +tr.RD_Idno IN (SELECT m.RD_IdNo FROM RD_Main AS m WHERE " + accounts + ")";
}

std::optional<data::Period> depositSpan(dao::Database& db)
{
    // Each end read down the date index (O_RD_TRAN_DATE): a Min/Max over the
    // join read every deposit of the file.
    const auto end = [](const char* order) {
        return "(SELECT tr.Tran_Date " + kCountingDeposits + " AND tr.Tran_Date IS NOT NULL ORDER BY tr.Tran_Date " +
               order + " LIMIT 1)";
    };
    return data::dateSpan(db, "SELECT " + end("ASC") + " AS First, " + end("DESC") + " AS Last");
}

std::string commissionDepositsSql()
{
    // The holders' file by its path: one query over both files.
    return std::string("SELECT tr.Tran_Idno AS Tran_Idno, m.RD_IdNo AS RD_IdNo, c.Indv_NmPst AS Indv_NmPst, "
                       "m.Acnt_No AS Acnt_No, m.Brnc_Sno AS Brnc_Sno, tr.Tran_Date AS Tran_Date, "
                       "tr.Tran_Amt AS Tran_Amt, m.Agnt_Sno AS Agnt_Sno FROM (") +
           kDepositsAndAccounts + ") INNER JOIN " + dao::bracketName(gdbAgent.name()) +
           ".INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno WHERE " + kHonouredDeposit;
}

data::PeriodCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params)
{
    return data::commissionOfRows(db, commissionDepositsSql(), "Tran_Date", "Tran_Amt", where, params,
                                  [](dao::Date d, dao::Currency a) { return data::rules::GetRDCommRate(d, a); });
}

std::string incentiveQuartersSql()
{
    return data::yearQuartersSql("(SELECT tr.Tran_Date AS Tran_Date, tr.Tran_Amt AS Tran_Amt, m.Agnt_Sno AS Agnt_Sno " +
                                     kCountingDeposits + ")",
                                 "Tran_Date", "Tran_Amt", "Agnt_Sno");
}

dao::Currency yearIncentive(dao::Currency total, int endYear)
{
    return data::rules::GetRDIncvRate(data::rules::IncentiveRateDayOfYear(endYear), total).roundedBankers(0);
}

}  // namespace kd::schemes::rd
