#include <td/withdrawals_view.h>

#include <td/prematurity_form.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/browse_look.h>
#include <ui/person_filters.h>

#include <string>

namespace kd::schemes::td {

ui::BrowseDesc tdWithdrawalsViewDesc(bool zoom)
{
    using K = dao::ColumnKind;
    namespace St = data::rules::AcntStatus;
    ui::BrowseDesc d;
    d.caption = "FD Withdrawal (Maturity) View";
    d.database = &gdbPos;
    // The holders sit in the agency file, named by its path.
    const std::string holders = data::agencyClientsTable();
    d.query.sql = "SELECT c.Indv_NmPst AS Indv_NmPst, a.Acnt_No AS Acnt_No, a.Open_Date AS Open_Date, "
                  "a.FD_Code AS FD_Code, a.FD_Amt AS FD_Amt, a.Status AS Status, a.FD_IdNo AS FD_IdNo, "
                  "a.Indv_Sno AS Indv_Sno, a.Agnt_Sno AS Agnt_Sno, c.Indv_Name AS Indv_Name "
                  "FROM FD_Main AS a INNER JOIN " +
                  holders + " AS c ON c.Indv_Sno = a.Indv_Sno WHERE a.Status IN (" + std::to_string(St::Matured) +
                  ", " + std::to_string(St::Prematured) + ", " + std::to_string(St::Expired) + ")";
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Subscriber", .width = 30, .sortKey = "Indv_Name, Acnt_No"},
        {.name = "Acnt_No", .caption = "A/c No", .width = 12},
        {.name = "Open_Date", .caption = "Start Date", .kind = K::Date, .width = 11},
        // The term as stored, in years.
        {.name = "FD_Code", .caption = "Duration", .kind = K::Integer, .width = 8},
        {.name = "FD_Amt", .caption = "Denomination", .kind = K::Money, .width = 14},
        {.name = "Status", .caption = "Status", .width = 11},
    };
    d.query.defaultOrder = "Indv_Name, Acnt_No";
    d.keyColumn = "FD_IdNo";
    // A list of closed accounts: nothing in it adds up.
    d.totalsLine = false;
    d.unsortable = {"Status"};
    d.computed["Status"] = ui::statusNameOf("Status");
    // Agencies of a group share the files: each sees its own accounts.
    if (gbGroupMode) {
        d.where = "Agnt_Sno = :FdViewAgent";
        d.params["FdViewAgent"] = static_cast<std::int32_t>(gnAgntSno);
    }

    // A subscriber chosen replaces the family.
    d.filters = ui::personFilters(
        {.column = "Indv_Sno", .clients = holders, .paramPrefix = "Fd", .subscriberFirst = true});
    d.refillOnLeave = true;

    if (zoom)
        d.zoomForm = [](const dao::Variant& key, ui::BrowseZoomOver over) {
            auto* f = new frmFDPrematurity;
            const QMetaObject::Connection done =
                QObject::connect(f, &TDAccountWindow::ProcessOver, f, [over] { over(); });
            shell::addChild(f);
            try {
                f->Menu(static_cast<std::int32_t>(key.toLong()));
            } catch (...) {
                // The view tells the error; the half-opened window goes unheard.
                QObject::disconnect(done);
                f->close();
                f->deleteLater();
                throw;
            }
            // The account could not be opened (told, or gone): the window
            // goes and the view lists again.
            if (!f->inDetail()) f->close();
            return true;
        };
    return d;
}

ui::BrowseWindow* newTDWithdrawalsView(QWidget* parent)
{
    auto* w = new ui::BrowseWindow(tdWithdrawalsViewDesc(), parent);
    // Each picker reads the list again itself.
    return ui::dressBrowse(w, {.window = "frmVFDMat",
                               .grid = "SSDBGMatInfo",
                               .panel = "fraSpecify",
                               .zoomText = "       &Zoom",
                               .closeText = "      &Close",
                               .refreshShown = false});
}

}  // namespace kd::schemes::td
