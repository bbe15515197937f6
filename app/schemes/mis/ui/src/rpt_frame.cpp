#include <mis/rpt_frame.h>

#include <mis/mis_rules.h>

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>

#include <dao/text.h>

namespace kd::schemes::mis {

MISListReportHooks& misListReportHooks()
{
    static MISListReportHooks hooks;
    return hooks;
}

dao::QueryDesc misAccountRows()
{
    dao::QueryDesc q = ui::holderAccountRows("MIS_Main", "Indv_Sno", true);
    q.defaultOrder = "Indv_Name, Indv_Sno, CAST(Acnt_No AS INTEGER), Acnt_No, Pass_Date, MIS_IdNo";
    return q;
}

const char* misGroupColumn(MisRptWise wise)
{
    switch (wise) {
    case MisRptWise::Family: return "Fmly_Sno";
    case MisRptWise::Subscriber: return "Indv_Sno";
    case MisRptWise::Branch: return "Brnc_Sno";
    default: return "";
    }
}

quillon::RptDescGroup misGroup(std::int16_t id, MisWiseOf wiseOf)
{
    quillon::RptDescGroup g;
    g.id = id;
    // A layout whose group has another number groups the same.
    g.anyOther = true;
    g.key = [wiseOf](quillon::clsRptDescribed& r) -> dao::Variant {
        const std::string column = misGroupColumn(wiseOf(r));
        return column.empty() ? dao::Variant(std::string()) : r.Value(column);
    };
    return g;
}

std::string misOrderBy(MisRptWise wise, const std::string& within)
{
    // An account number orders by its value first: 10 comes after 9.
    const std::string accounts = "CAST(Acnt_No AS INTEGER), Acnt_No";
    const std::string tail = within.empty() ? "" : ", " + within;
    switch (wise) {
    case MisRptWise::Account: return accounts + tail;
    // A family (or branch) of one name as another still stands apart.
    case MisRptWise::Family: return "Fmly_Name, Fmly_Sno, Indv_Name, Indv_Sno, " + accounts + tail;
    case MisRptWise::Branch: return "BrncName, Brnc_Sno, Indv_Name, Indv_Sno, " + accounts + tail;
    default: return "Indv_Name, Indv_Sno, " + accounts + tail;
    }
}

std::string misJointNames(std::int32_t misId)
{
    dao::Recordset rs = gdbPos.openRecordset(
        "SELECT BH_Name, BH_Name_1 FROM BH_Holder WHERE Schm_Idno = ? AND Scheme = ? ORDER BY BH_Srno",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {misId, std::int32_t{kMisSchemeCode}});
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

quillon::RptDescToken groupHeading(std::string token, MisWiseOf wiseOf)
{
    return rptCallback(std::move(token), [wiseOf](clsRptDescribed& r) -> dao::Variant {
        switch (wiseOf(r)) {
        case MisRptWise::Family: return "Family : " + data::textOf(r.Value("Fmly_Name"));
        case MisRptWise::Branch: return "Branch : " + data::textOf(r.Value("BrncName"));
        default: return std::string();
        }
    });
}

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

quillon::RptDescToken jointHolder(std::string token, bool second)
{
    return ui::rpttok::jointHolder(std::move(token), kMisSchemeCode, second, "MIS_IdNo");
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
