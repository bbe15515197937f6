#include <td/interest_view.h>

#include <td/interest_form.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/browse_look.h>
#include <ui/person_filters.h>

#include <QObject>

#include <memory>
#include <utility>

namespace kd::schemes::td {

namespace {

constexpr const char* kIvMoney = "##,##,##,##0.00";

// One account's drawings, in the order they were made.
ui::BrowseDesc ivDrawingsDesc(IntWdrlZoom zoom)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "Interest Withdrawal View";
    d.database = &gdbPos;
    d.query.sql = "SELECT 0 AS Sr, Tran_Date, Tran_Amt, Tran_Idno, FD_Idno FROM FD_Tran WHERE FD_Idno = :IvAccount";
    d.query.columns = {
        {"Sr", "Sr", K::Integer, "", 5},
        {"Tran_Date", "Date", K::Date, "", 11},
        {"Tran_Amt", "Amount", K::Money, kIvMoney, 14},
    };
    d.query.defaultOrder = "Tran_Date";
    d.keyColumn = "Tran_Idno";
    d.lineNumberColumn = "Sr";
    d.zoomOverShowsList = true;
    d.zoomForm = [zoom = std::move(zoom)](const dao::Variant& key, ui::BrowseZoomOver over) {
        const auto tranId = data::longOf(key);
        if (tranId <= 0) return false;
        dao::Recordset r = gdbPos.openRecordset("SELECT FD_Idno FROM FD_Tran WHERE Tran_Idno = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranId});
        const auto fdId = r.eof() ? 0 : data::longOf(r.value("FD_Idno"));
        r.close();
        if (fdId <= 0) {
            // Taken back at another desk: the accounts again, read afresh.
            over();
            return true;
        }
        return zoom(tranId, fdId, std::move(over));
    };
    return d;
}

// The drawing window on a drawing; the view waits for its ProcessOver.
bool ivOpenDrawing(std::int32_t tranId, std::int32_t fdId, ui::BrowseZoomOver over)
{
    auto* f = new frmFDIntTran;
    const QMetaObject::Connection done = QObject::connect(f, &TDAccountWindow::ProcessOver, f, [over] { over(); });
    const QMetaObject::Connection gone = QObject::connect(f, &QObject::destroyed, [over] { over(); });
    shell::addChild(f);
    try {
        f->Menu(tranId, fdId);
    } catch (...) {
        // The view tells the error; the half-opened window goes unheard.
        QObject::disconnect(done);
        QObject::disconnect(gone);
        f->close();
        f->deleteLater();
        throw;
    }
    return true;
}

}  // namespace

ui::BrowseDesc interestViewDesc(IntWdrlZoom zoom)
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "Interest Withdrawal View";
    d.database = &gdbPos;
    d.keyColumn = "FD_IdNo";

    // Every account of every status.
    ui::AccountWindowDesc list = ui::agencyAccounts({}, "FD_Main", "FD_IdNo", "Indv_Sno");
    list.columns = {
        {"c.Indv_NmPst", {"Indv_NmPst", "Subscriber", K::Text, "", 28}},
        {"a.Acnt_No", {"Acnt_No", "A/c No", K::Text, "", 12}},
        {"a.Open_Date", {"Open_Date", "Start Date", K::Date, "", 11}},
        {"a.FD_Code", {"FD_Code", "Duration", K::Integer, "", 8}},
        {"a.FD_Amt", {"FD_Amt", "Denomination", K::Money, kIvMoney, 14}},
        {"a.Status", {"Status", "Status", K::Text, "", 11}},
    };
    list.filterColumns = {{"FD_IdNo", "a.FD_IdNo"}};
    list.order = "Indv_NmPst, Acnt_No, Open_Date";
    list.readOrder = ui::ReadOrder::HoldersFirst;
    d.query = ui::accountListQuery(list);
    d.computed["Status"] = ui::statusNameOf("Status");
    // The open agency's accounts alone in group mode.
    ui::agentAccountsOnly(d, list);

    // A family lists its members' accounts; a subscriber chosen stands alone, in the family or not.
    d.filters = ui::personFilters(
        {.column = "KdSubscriber", .clients = data::agencyClientsTable(), .paramPrefix = "Iv"});
    d.refillOnLeave = true;

    d.detail = std::make_shared<const ui::BrowseDesc>(ivDrawingsDesc(zoom ? std::move(zoom) : ivOpenDrawing));
    d.detailKeyParam = "IvAccount";
    return d;
}

ui::BrowseWindow* newInterestView(IntWdrlZoom zoom, QWidget* parent)
{
    auto* w = new ui::BrowseWindow(interestViewDesc(std::move(zoom)), parent);
    // Leaving a picker reads the list again.
    ui::dressBrowse(
        w, {.window = "frmVFDIntTran", .grid = "ssdbgAcInfo", .closeText = "C&lose", .refreshShown = false});
    w->detailGrid()->setObjectName("ssdbgTran");
    w->cmdBack()->setText(QObject::tr("Back"));
    return w;
}

}  // namespace kd::schemes::td
