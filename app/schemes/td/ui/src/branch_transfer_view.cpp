/*
 * Builds a browse list of FD accounts that have a branch transfer on record, and opens it in a
 * window. The description carries the query, columns, filters and zoom; the window function adds
 * only names, button texts and what is hidden. Accounts are joined to their transfers, so an
 * account gives one row for each transfer. Zooming a row opens the transfer form on its account,
 * which reports back through the callback the view passed in.
 */
#include <td/branch_transfer_view.h>

#include <td/branch_transfer_form.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <ui/person_filters.h>

#include <utility>

namespace kd::schemes::td {

ui::BrowseDesc tdBranchTransferViewDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "FD Transferred A/c View";
    d.database = &gdbPos;
    const std::string clients = data::agencyClientsTable();
    // Old Branch comes from the transfer row, New Branch from the account as it stands now, so two
    // transfers of one account show different old branches beside the same new one. FD_IdNo,
    // Indv_Sno and Agnt_Sno have no column in the list but must stay selected: the key, the order,
    // the filters and the group-mode condition name them.
    d.query.sql = "SELECT c.Indv_NmPst AS Indv_NmPst, a.Acnt_No AS Acnt_No, a.FD_Code AS FD_Code, a.Pass_Date AS Pass_Date, "
                  "a.FD_Amt AS FD_Amt, " +
                  data::GetName::BranchNameSql("t.Old_Brch", "ob") + " AS Old_Name, " + data::GetName::BranchNameSql("a.Brnc_Sno", "nb") +
                  " AS New_Name, t.BrDT_Upto AS BrDT_Upto, a.FD_IdNo AS FD_IdNo, a.Indv_Sno AS Indv_Sno, "
                  "a.Agnt_Sno AS Agnt_Sno "
                  "FROM (FD_Main AS a INNER JOIN " +
                  clients +
                  " AS c ON c.Indv_Sno = a.Indv_Sno) "
                  "INNER JOIN Branch_Tran AS t ON t.Schm_Idno = a.FD_IdNo AND t.Scheme = 7 "
                  "WHERE a.Status = 2";
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Subscriber", .kind = K::Text, .width = 24},
        {.name = "Acnt_No", .caption = "Account No", .kind = K::Text, .width = 10},
        {.name = "FD_Code", .caption = "Duration", .kind = K::Text, .width = 8},
        {.name = "Pass_Date", .caption = "Start Date", .kind = K::Date, .width = 11},
        {.name = "FD_Amt", .caption = "Denomination", .kind = K::Money, .width = 12},
        {.name = "Old_Name", .caption = "Old Branch", .kind = K::Text, .width = 16},
        {.name = "New_Name", .caption = "New Branch", .kind = K::Text, .width = 16},
        {.name = "BrDT_Upto", .caption = "Tr. Date", .kind = K::Date, .width = 11},
    };
    // By client and number; an account moved twice keeps its moves in the order they were made.
    d.query.defaultOrder = "Indv_NmPst, Acnt_No, FD_IdNo, BrDT_Upto";
    // The key is the account, not the transfer: rows of an account moved twice share it and zoom
    // to the same account.
    d.keyColumn = "FD_IdNo";
    if (gbGroupMode) {
        // The agent's number is copied when the description is built; a view already open does not
        // follow a later change of gnAgntSno.
        d.where = "Agnt_Sno = :TdTrAgent";
        d.params["TdTrAgent"] = static_cast<std::int32_t>(gnAgntSno);
    }

    // A family admits its clients' accounts (none when it has no client);
    // a client chosen replaces the family.
    d.filters = ui::personFilters({.column = "Indv_Sno", .clients = clients, .paramPrefix = "TdTr"});
    d.refillOnLeave = true;

    d.zoomForm = [](const dao::Variant& key, ui::BrowseZoomOver over) {
        auto* f = new frmFDBranchTransfer;
        // Connected before the account is loaded, so nothing the form signals while loading is
        // missed. The second connection covers a form closed without finishing; over can therefore
        // be called more than once.
        QObject::connect(f, &frmFDBranchTransfer::ProcessOver, f, [over] { over(); });
        QObject::connect(f, &QObject::destroyed, [over] { over(); });
        shell::addChild(f);
        f->Menu(static_cast<std::int32_t>(key.toLong()));
        return true;
    };
    return d;
}

ui::BrowseWindow* newTDBranchTransferView(QWidget* parent)
{
    auto* w = new ui::BrowseWindow(tdBranchTransferViewDesc(), parent);
    // The filters read the list again themselves; nothing here adds up.
    return ui::dressBrowse(w, {.window = "frmVFDBrTrOut",
                               .grid = "SSDBGAcStatus",
                               .panel = "fraSpecify",
                               .zoomText = "       &Zoom",
                               .closeText = "       &Close",
                               .refreshShown = false,
                               .totalsShown = false});
}

}  // namespace kd::schemes::td
