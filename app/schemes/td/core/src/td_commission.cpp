#include <td/td_commission.h>

#include <kd/data/databases.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::td {

std::string passedAccountsSql()
{
    // The holders' file by its path: one query over both files.
    return "SELECT a.FD_IdNo AS FD_IdNo, c.Indv_NmPst AS Indv_NmPst, a.Acnt_No AS Acnt_No, a.Brnc_Sno AS Brnc_Sno, "
           "a.Pass_Date AS Pass_Date, a.FD_Amt AS FD_Amt, a.Agnt_Sno AS Agnt_Sno FROM FD_Main AS a INNER JOIN " +
           dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno WHERE a.Status <> 0";
}

std::optional<data::Period> passSpan(dao::Database& db, std::optional<std::int32_t> agent)
{
    return data::dateSpan(db,
                          "SELECT Min(Pass_Date) AS First, Max(Pass_Date) AS Last FROM FD_Main WHERE Status <> 0 "
                          "AND (:TdSpanAgent = -1 OR Agnt_Sno = :TdSpanAgent)",
                          {{"TdSpanAgent", agent ? *agent : -1}});
}

TdCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params)
{
    const dao::BoundQuery b = dao::bindQuery(
        "SELECT Pass_Date, FD_Amt FROM (" + passedAccountsSql() + ") AS q" + (where.empty() ? "" : " WHERE " + where),
        params);
    dao::Recordset rs = db.openRecordset(b.sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, b.values);
    TdCommission out;
    dao::Currency exact;
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant amount = rs.value("FD_Amt");
        const dao::Currency a = amount.isNull() ? dao::Currency() : amount.toCurrency();
        ++out.accounts;
        out.amount += a;
        exact += data::rules::GetFDCommRate(rs.value("Pass_Date").toDate(), a);
    }
    rs.close();
    out.commission = exact.roundedBankers(0);
    return out;
}

std::string yearQuartersSql()
{
    return data::yearQuartersSql("FD_Main", "Pass_Date", "FD_Amt", "Agnt_Sno", "t.Status <> 0");
}

dao::Currency yearIncentive(dao::Currency total, int endYear)
{
    return data::rules::GetFDIncvRate(dao::Date::fromYmd(endYear, 3, 31), total).roundedBankers(0);
}

}  // namespace kd::schemes::td
