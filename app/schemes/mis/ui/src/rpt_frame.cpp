#include <mis/rpt_frame.h>

#include <mis/mis_rules.h>

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>

#include <dao/text.h>

namespace kd::schemes::mis {

dao::QueryDesc misAccountRows()
{
    dao::QueryDesc q = ui::holderAccountRows("MIS_Main", "Indv_Sno", true);
    q.defaultOrder = "Indv_Name, Indv_Sno, CAST(Acnt_No AS INTEGER), Acnt_No, Pass_Date, MIS_IdNo";
    return q;
}

std::string misJointNames(std::int32_t misId)
{
    dao::Recordset rs = gdbPos.openRecordset(
        "SELECT BH_Name, BH_Name_1 FROM BH_Holder WHERE Schm_Idno = ? AND Scheme = ? ORDER BY BH_Srno",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {misId, std::int32_t{data::rules::SchemeCode::MIS}});
    if (rs.eof()) return {};
    const std::string first = dao::trim(data::textOf(rs.value("BH_Name")));
    const std::string second = dao::trim(data::textOf(rs.value("BH_Name_1")));
    rs.close();
    // A second name of blanks is none: no lone comma.
    if (second.empty()) return first;
    return first.empty() ? second : first + "," + second;
}

namespace mistok {

using quillon::clsRptDescribed;
using quillon::rptCallback;

quillon::RptDescToken monthlyInterest(std::string token, std::string dateColumn)
{
    return rptCallback(std::move(token), [dateColumn](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant on = r.Value(dateColumn);
        if (data::ComnConvZenw::IsInvalidDate(on)) return ui::rptAmountText(dao::Currency());
        const dao::Variant amount = r.Value("MIS_Amt");
        const dao::Currency deposit = amount.isNull() || amount.isEmpty() ? dao::Currency() : amount.toCurrency();
        return ui::rptAmountText(MISMonthlyInterest(data::dateOf(on), deposit));
    });
}

quillon::RptDescToken jointNames(std::string token)
{
    return rptCallback(std::move(token), [](clsRptDescribed& r) -> dao::Variant {
        const std::string names = misJointNames(ui::rptCode(r, "MIS_IdNo"));
        return names.empty() ? names : "(" + names + ")";
    });
}

}  // namespace mistok

}  // namespace kd::schemes::mis
