#include <mis/commission.h>

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::mis {

std::string passedAccountsSql()
{
    // The holders' file by its path: one query over both files.
    return "SELECT a.MIS_IdNo AS MIS_IdNo, c.Indv_NmPst AS Indv_NmPst, a.Acnt_No AS Acnt_No, a.Brnc_Sno AS Brnc_Sno, "
           "a.Pass_Date AS Pass_Date, a.MIS_Amt AS MIS_Amt, a.Agnt_Sno AS Agnt_Sno FROM MIS_Main AS a INNER JOIN " +
           dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno WHERE a.Status <> 0";
}

std::optional<data::Period> passSpan(dao::Database& db)
{
    return data::dateSpan(db, "SELECT Min(Pass_Date) AS First, Max(Pass_Date) AS Last FROM MIS_Main WHERE Status <> 0");
}

data::PeriodCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params)
{
    return data::commissionOfRows(db, passedAccountsSql(), "Pass_Date", "MIS_Amt", where, params,
                                  [](dao::Date d, dao::Currency a) { return data::rules::GetMISCommRate(d, a); });
}

std::string yearQuartersSql() { return data::yearQuartersSql("MIS_Main", "Pass_Date", "MIS_Amt", "Agnt_Sno", "t.Status <> 0"); }

dao::Currency yearIncentive(dao::Currency total, int endYear)
{
    return data::rules::GetMISIncvRate(dao::Date::fromYmd(endYear, 3, 31), total).roundedBankers(0);
}

}  // namespace kd::schemes::mis
