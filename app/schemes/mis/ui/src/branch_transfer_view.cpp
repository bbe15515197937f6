#include <mis/branch_transfer_view.h>

#include "views_common.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <masters/view_zoom.h>
#include <ui/person_filters.h>

#include <string>

namespace kd::schemes::mis {

namespace {

constexpr const char* kBvCaption = "MIS Branch Transfer View";

}  // namespace

ui::BrowseDesc misBranchTransferViewDesc()
{
    using K = dao::ColumnKind;
    namespace rules = data::rules;
    ui::BrowseDesc d;
    d.caption = kBvCaption;
    d.database = &gdbPos;
    const std::string clients = "[" + gdbAgent.name() + "].INDIVIDUAL";
    // One row per move of a transferred account.
    d.query.sql = "SELECT c.Indv_NmPst AS Indv_NmPst, a.Acnt_No AS Acnt_No, a.Pass_Date AS Pass_Date, "
                  "a.MIS_Amt AS MIS_Amt, " +
                  data::GetName::BranchNameSql("t.Old_Brch", "ob") + " AS Old_Name, " +
                  data::GetName::BranchNameSql("a.Brnc_Sno", "nb") +
                  " AS New_Name, t.BrDT_Upto AS BrDT_Upto, a.MIS_IdNo AS MIS_IdNo, a.Indv_Sno AS Indv_Sno, "
                  "a.Agnt_Sno AS Agnt_Sno FROM (MIS_Main AS a INNER JOIN " +
                  clients +
                  " AS c ON c.Indv_Sno = a.Indv_Sno) INNER JOIN Branch_Tran AS t ON t.Schm_Idno = a.MIS_IdNo AND "
                  "t.Scheme = " +
                  std::to_string(rules::SchemeCode::MIS) + " WHERE a.Status = " +
                  std::to_string(rules::AcntStatus::Transferred);
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Subscriber", .kind = K::Text, .width = 24},
        {.name = "Acnt_No", .caption = "Account No", .kind = K::Text, .width = 10},
        {.name = "Pass_Date", .caption = "Start Date", .kind = K::Date, .width = 11},
        {.name = "MIS_Amt", .caption = "Denomination", .kind = K::Money, .format = kMisViewMoney, .width = 12},
        {.name = "Old_Name", .caption = "Old Branch", .kind = K::Text, .width = 16},
        {.name = "New_Name", .caption = "New Branch", .kind = K::Text, .width = 16},
        {.name = "BrDT_Upto", .caption = "Tr. Date", .kind = K::Date, .width = 11},
    };
    // By holder and number; an account moved twice keeps its moves in the order they were made.
    d.query.defaultOrder = "Indv_NmPst, Acnt_No, MIS_IdNo, BrDT_Upto";
    d.keyColumn = "MIS_IdNo";
    if (gbGroupMode) {
        d.where = "Agnt_Sno = :MisTrAgent";
        d.params["MisTrAgent"] = static_cast<std::int32_t>(gnAgntSno);
    }
    // A client chosen replaces the family; the subscriber picker shows the bare name.
    d.filters = ui::personFilters(
        {.column = "Indv_Sno", .clients = clients, .paramPrefix = "MisTr", .subscriberByName = true});
    d.refillOnLeave = true;
    d.zoomForm = masters::zoomIntoForm("frmMISBrTrOut", kBvCaption);
    return d;
}

ui::BrowseWindow* newMISBranchTransferView(QWidget* parent)
{
    return misViewWindow(misBranchTransferViewDesc(), "frmVMISBrTrOut", "SSDBGAcStatus", "       &Zoom",
                         "       &Close", parent);
}

}  // namespace kd::schemes::mis
