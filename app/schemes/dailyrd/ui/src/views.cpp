#include <dailyrd/views.h>

#include <dailyrd/rules.h>

#include <masters/scheme_views.h>
#include <masters/view_zoom.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <ui/person_filters.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <utility>

namespace kd::dailyrd {

namespace {

using K = dao::ColumnKind;

constexpr const char* kDlyRDAvCaption = "Daily Collection Accounts Summary View";

std::string dlyRDViewClients() { return "[" + gdbAgent.name() + "].INDIVIDUAL"; }

// The accounts joined to their holder (an account whose holder is gone is
// not listed), the agent's own alone in group mode, by account.
void dlyRDViewAccounts(ui::BrowseDesc& d, const std::string& columns, const std::string& paramPrefix)
{
    d.database = &gdbPos;
    d.query.sql = "SELECT 0 AS Sr, c.Indv_NmPst AS Indv_NmPst, " + columns +
                  ", a.DlyRD_IdNo AS DlyRD_IdNo, a.Indv_Sno AS Indv_Sno, a.Agnt_Sno AS Agnt_Sno "
                  "FROM DlyRD_Main AS a INNER JOIN " +
                  dlyRDViewClients() + " AS c ON c.Indv_Sno = a.Indv_Sno";
    d.query.defaultOrder = "DlyRD_IdNo";
    d.keyColumn = "DlyRD_IdNo";
    d.lineNumberColumn = "Sr";
    d.computed["Acnt_Code"] = [](dao::Recordset& rs) {
        return dao::Variant(DlyRDAccountNumber(data::longOf(rs.value("DlyRD_IdNo"))));
    };
    if (gbGroupMode) {
        d.where = "Agnt_Sno = :" + paramPrefix + "Agent";
        d.params[paramPrefix + "Agent"] = static_cast<std::int32_t>(gnAgntSno);
    }
    // A subscriber chosen outside the chosen family lists nothing.
    d.filters = ui::personFilters(
        {.column = "Indv_Sno", .clients = dlyRDViewClients(), .paramPrefix = paramPrefix, .subscriberWithinFamily = true});
    for (ui::BrowseFilter& f : d.filters) f.refillAlways = true;
    d.refillOnLeave = true;
}

ui::BrowseWindow* dlyRDViewWindow(ui::BrowseDesc d, const char* name, const char* grid, const QString& closeText,
                                  QWidget* parent)
{
    d.closeAsks = [] { return widgets::goUiHelper().YesNoBox("Quit", "Quit(Y/N)?"); };
    ui::BrowseWindow* w = masters::viewWindow(std::move(d), name, grid, "       &Zoom", closeText, parent);
    w->cmdClose()->setObjectName("cmdCancel");
    return w;
}

}  // namespace

ui::BrowseDesc dlyRDAccountViewDesc()
{
    ui::BrowseDesc d;
    d.caption = kDlyRDAvCaption;
    dlyRDViewAccounts(d,
                      "'' AS Acnt_Code, a.UserDef_AccNo AS UserDef_AccNo, a.Start_Date AS Start_Date, "
                      "a.ForceOB_Date AS ForceOB_Date, a.ForceOB_Amt AS ForceOB_Amt, a.Acnt_Bal AS Acnt_Bal, "
                      "'...' AS Edit_Bal",
                      "DrdAv");
    d.query.columns = {
        {"Sr", "Sr.", K::Integer, "", 5},
        {"Indv_NmPst", "Subscriber", K::Text, "", 24},
        {"Acnt_Code", "A/c Code", K::Text, "", 10},
        {"UserDef_AccNo", "ID(UserDef)", K::Text, "", 12},
        {"Start_Date", "A/c Start Dt", K::Date, "", 11},
        {"ForceOB_Date", "Open Bal. Dt.", K::Date, "", 11},
        {"ForceOB_Amt", "Opening Bal", K::Money, masters::kViewMoney, 14},
        {"Acnt_Bal", "A/c Balance", K::Money, masters::kViewMoney, 14},
        {"Edit_Bal", "Edit Bal.", K::Text, "", 8},
    };
    d.unsortable.insert("Edit_Bal");
    // Either side may be left blank: no bound on it.
    ui::BrowseFilter started = ui::BrowseFilter::dateRange("Start Date", "Start_Date", "DrdAvFrom", "DrdAvUpto");
    started.openEnded = true;
    started.refillAlways = true;
    d.filters.push_back(std::move(started));
    d.zoomForm = masters::zoomIntoForm(kDlyRDAccountForm, kDlyRDAvCaption);
    d.buttonColumns["Edit_Bal"] = masters::zoomIntoForm(kDlyRDBalanceForm, kDlyRDAvCaption);
    return d;
}

ui::BrowseWindow* newDlyRDAccountView(QWidget* parent)
{
    ui::BrowseWindow* w =
        dlyRDViewWindow(dlyRDAccountViewDesc(), "frmVDlyRDAcnt", "GrdAcntSmry", "       &Cancel", parent);
    if (auto* from = w->findChild<QLineEdit*>("txtFrom2")) from->setObjectName("mhdFrom");
    if (auto* upto = w->findChild<QLineEdit*>("txtUpto2")) upto->setObjectName("mhdUpto");
    return w;
}

}  // namespace kd::dailyrd
