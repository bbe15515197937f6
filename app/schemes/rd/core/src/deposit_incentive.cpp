#include <rd/deposit_incentive.h>

#include <kd/data/rules_rates.h>

namespace kd::schemes::rd {

namespace {

const char* const kCountingDeposits =
    "FROM RD_Tran AS tr INNER JOIN RD_Main AS m ON m.RD_IdNo = tr.RD_Idno WHERE tr.Tran_Type = 1 AND "
    "Nz(tr.IsDisHonoured, 0) = 0";

}  // namespace

std::optional<data::Period> incentiveDepositSpan(dao::Database& db)
{
    return data::dateSpan(db, std::string("SELECT Min(tr.Tran_Date) AS First, Max(tr.Tran_Date) AS Last ") +
                                  kCountingDeposits);
}

std::string incentiveQuartersSql()
{
    return data::yearQuartersSql(std::string("(SELECT tr.Tran_Date AS Tran_Date, tr.Tran_Amt AS Tran_Amt, "
                                             "m.Agnt_Sno AS Agnt_Sno ") +
                                     kCountingDeposits + ")",
                                 "Tran_Date", "Tran_Amt", "Agnt_Sno");
}

dao::Currency yearIncentive(dao::Currency total, int endYear)
{
    return data::rules::GetRDIncvRate(dao::Date::fromYmd(endYear, 3, 31), total).roundedBankers(0);
}

}  // namespace kd::schemes::rd
