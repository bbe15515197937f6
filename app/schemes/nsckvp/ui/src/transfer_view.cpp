/*
 * Lists branch transfers in a browse window and opens the transfer form on the row the user zooms
 * into. The browse description carries the query, the columns and an optional zoom callback, and
 * the window is built from it. A zoom passes the row's Trans_Sno to the callback, which loads that
 * transfer into a form it reuses while that stays open. The form call at the end creates the
 * window and then shows it through Menu.
 */
#include <nsckvp/transfer_view.h>

#include <nsckvp/transfer.h>
#include <nsckvp/transfer_form.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <widgets/messages.h>

#include <QPointer>

#include <memory>

#include <utility>

namespace kd::schemes::nsckvp {

// Both joins are inner, so a transfer with no matching transaction or holder row is not listed. An
// empty `zoom` leaves the description without a zoom action.
ui::BrowseDesc transferViewDesc(TransferZoom zoom)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "Transfer View(Branch)";
    d.database = &gdbPos;
    d.keyColumn = "Trans_Sno";
    // The holder is the one stored with the transfer; the holders' file by its path.
    d.query.sql =
        "SELECT c.Indv_NmPst AS Indv_NmPst, a.NK_RegNo AS NK_RegNo, t.Brnc_NameOld AS Brnc_NameOld, "
        "t.Brnc_SnoNew AS Brnc_SnoNew, t.Trans_Date AS Trans_Date, a.Trans_Sno AS Trans_Sno, a.Agnt_Sno AS Agnt_Sno "
        "FROM (NSCKVPTransferBranch AS t INNER JOIN NscKvpTransaction AS a ON a.Trans_Sno = t.Trans_Sno) "
        "INNER JOIN " + dao::bracketName(gdbAgent.name()) + ".INDIVIDUAL AS c ON c.Indv_Sno = t.Indv_Sno";
    d.query.columns = {
        {"Indv_NmPst", "Subscriber", K::Text, "", 28},
        {"NK_RegNo", "Reg. No", K::Text, "", 10},
        {"Brnc_NameOld", "Branch Name(Old)", K::Text, "", 20},
        {"Brnc_SnoNew", "Branch Name(New)", K::Text, "", 20},
        {"Trans_Date", "Transfer Date", K::Date, "", 11},
        {"Trans_Sno", "Transaction No", K::Integer, "", 10},
    };
    // In the order they happened.
    d.query.defaultOrder = "Trans_Date";
    // The query yields the branch number while the cell shows its name, so sorting in the query
    // would not follow the text on screen.
    d.unsortable = {"Brnc_SnoNew"};
    d.computed["Brnc_SnoNew"] = [](dao::Recordset& rs) {
        const dao::Variant v = rs.value("Brnc_SnoNew");
        return dao::Variant(
            data::GetName::GetBranchName(v.isNull() ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong())));
    };
    // Agencies of a group share the files: each sees its own purchases.
    if (gbGroupMode) {
        // The agency number is bound when the description is built; a later change of gnAgntSno
        // does not reach an open window.
        d.where = "Agnt_Sno = :TvwAgent";
        d.params["TvwAgent"] = static_cast<std::int32_t>(gnAgntSno);
    }
    if (zoom)
        d.zoom = [zoom = std::move(zoom)](const dao::Variant& key) { zoom(static_cast<std::int32_t>(key.toLong())); };
    return d;
}

frmViewNKITransfer::frmViewNKITransfer(TransferZoom zoom, QWidget* parent)
    : ui::BrowseWindow(transferViewDesc(std::move(zoom)), parent)
{
    ui::dressBrowse(this, {.window = "frmViewNKITransfer",
                           .grid = "SSDBGTransferView",
                           .zoomText = "       &Zoom",
                           .closeText = "        &Close",
                           .refreshShown = false});
    // This runs before Menu adds the window to the shell, so the message comes first and the empty
    // list still opens.
    if (model()->rowCount() == 0)
        widgets::MsgBox(" No Entry Found ", widgets::msgbox::OKOnly | widgets::msgbox::Critical, widgets::kProgramTitleCaps);
}

void frmViewNKITransfer::Menu(std::uint8_t inViewVal)
{
    kind_ = inViewVal;
    shell::addChild(this);
}

TransferZoom branchTransferZoom()
{
    // Copies of the returned callback share this one pointer, and QPointer turns null when the
    // form is destroyed.
    auto shown = std::make_shared<QPointer<frmNKIBranchTransfer>>();
    return [shown](std::int32_t transSno) {
        // A form that was closed but not yet deleted still has a non-null pointer, hence the
        // second test.
        if (!*shown || shell::formClosed(shown->data())) {
            auto* f = new frmNKIBranchTransfer;
            shell::addChild(f);
            *shown = f;
        } else {
            shell::activateForm(shown->data());
        }
        (*shown)->Menu(transSno, true);
    };
}

void openTransferViewCall(const shell::FormCall& c, TransferZoom zoom)
{
    auto* view = new frmViewNKITransfer(std::move(zoom));
    // A missing or null first argument gives 8; other values are narrowed to one byte, so 257
    // would arrive as 1.
    view->Menu(static_cast<std::uint8_t>(c.args.empty() || c.args[0].isNull() ? 8 : c.args[0].toLong()));
}

}  // namespace kd::schemes::nsckvp
