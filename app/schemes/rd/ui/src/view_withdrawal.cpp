/*
 * Lists accounts of status Normal with their outstanding withdrawal balance and opens the
 * withdrawal window on one whose row shows a balance above zero. The shared helper supplies the
 * query and filter panel, and the window's builder adds the zoom guard. The guard reads the
 * balance from the window's own model, yet is made before the window exists, so the two are tied
 * by a shared pointer filled in once the window is built.
 */
#include <rd/view_withdrawal.h>

#include <rd/views.h>
#include <rd/wdrl_list.h>
#include <rd/withdrawal_form.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <QPointer>

#include <memory>
#include <string>

namespace kd::schemes::rd {

namespace {
// Counted from zero in the column list below: Indv_NmPst is 0, Status_Name is 5 and Wdrl_Bal is 6.
// Inserting or moving a column ahead of Wdrl_Bal means changing this number too, or the zoom guard
// tests another column.
constexpr int kWdrlViewBalanceColumn = 6;
}  // namespace

ui::BrowseDesc rdWithdrawalViewDesc()
{
    using K = dao::ColumnKind;
    namespace St = data::rules::AcntStatus;
    ui::BrowseDesc d;
    d.caption = "RD Withdrawal View";
    d.database = &gdbPos;
    // Only running accounts are listed, so their status is one name, bound.
    rdHolderAccountsView(d,
                         "i.Indv_NmPst AS Indv_NmPst, m.Acnt_No AS Acnt_No, m.Card_No AS Card_No, "
                         "m.Pass_Date AS Pass_Date, m.Deno_Amt AS Deno_Amt, :StatusName AS Status_Name, " +
                             RDWdrlOutstandingSql("m") + " AS Wdrl_Bal, m.RD_IdNo AS RD_IdNo, i.Indv_Name AS Indv_Name",
                         "m.Status = " + std::to_string(St::Normal));
    d.params["StatusName"] = data::rules::GetStatusName(St::Normal);
    d.query.columns = {
        {.name = "Indv_NmPst", .caption = "Subscriber", .width = 30, .sortKey = "Indv_Name, Acnt_No, Card_No"},
        {.name = "Acnt_No", .caption = "Account No", .width = 12},
        {.name = "Card_No", .caption = "Card No", .width = 12},
        {.name = "Pass_Date", .caption = "A/c Start Date", .kind = K::Date, .width = 12},
        {.name = "Deno_Amt", .caption = "Denomination", .kind = K::Money, .width = 12},
        {.name = "Status_Name", .caption = "Status", .width = 10},
        {.name = "Wdrl_Bal", .caption = "Wdrl Balance", .kind = K::Money, .width = 14, .total = true},
    };
    d.query.defaultOrder = "Indv_Name, Acnt_No, Card_No";
    d.keyColumn = "RD_IdNo";
    return d;
}

ui::BrowseWindow* newRDWithdrawalView(QWidget* parent)
{
    ui::BrowseDesc d = rdWithdrawalViewDesc();
    d.gridFocusOnActivate = true;
    // The withdrawal window opens only on an account whose row shows a
    // balance: without one there may be no withdrawal to show.
    auto view = std::make_shared<QPointer<ui::BrowseWindow>>();
    d.zoomForm = [view, open = zoomIntoAccountWindow(&frmRDWithdrawl::ProcessOver)](
                     const dao::Variant& key, std::function<void()> over) {
        // Copies of this handler share one QPointer, so the address stored after construction
        // reaches the copy the window holds. It reads null before that and again once the window
        // is destroyed; the zoom is then declined.
        const ui::BrowseWindow* v = view->data();
        if (!v) return false;
        const dao::Variant owed = v->model()->value(v->grid()->currentRow(), kWdrlViewBalanceColumn);
        // A null, empty, zero or negative balance declines the zoom, and over is not called. A
        // balance of 250 goes on to the account window.
        if (owed.isNull() || owed.isEmpty() || owed.toCurrency() <= dao::Currency()) return false;
        return open(key, std::move(over));
    };
    auto* w = newRdPanelWindow(std::move(d),
                               {.window = "frmViewRDWithdrawal",
                                .grid = "SSDBGAcInfoView",
                                .zoomName = "CmdZoom",
                                .closeName = "CmdClose"},
                               parent);
    *view = w;
    return w;
}

}  // namespace kd::schemes::rd
