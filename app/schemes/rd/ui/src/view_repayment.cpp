/*
 * Lists accounts of status Normal with their withdrawal amount and balance and, for a chosen
 * account, its repayment and interest transactions. Two browse descriptions work as list and
 * detail: the RD_IdNo of the chosen account reaches the transaction query as its RdId parameter.
 * Zooming a transaction opens the instalment form on it, and a callback then has the rows read
 * again. Keyboard focus follows whichever of the two grids is in use.
 */
#include <rd/view_repayment.h>

#include <rd/deposit.h>
#include <rd/records.h>
#include <rd/repayment_form.h>
#include <rd/services.h>
#include <rd/views.h>
#include <rd/wdrl_list.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>

#include <memory>

namespace kd::schemes::rd {

ui::BrowseDesc wdlRepayAccountsDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "Withdrawal Repayment";
    d.database = &gdbPos;
    // Wdrl_Shown is text: '-' for a null date or one before 1900, otherwise day first, so
    // 2024-03-05 shows as 05/03/2024. As text that would sort ahead of 06/01/2023, which is why
    // its column sorts on Wdrl_Date, selected here without a column of its own.
    rdHolderAccountsView(d,
                         "m.RD_IdNo AS RD_IdNo, m.Acnt_No AS Acnt_No, m.Card_No AS Card_No, m.Pass_Date AS Pass_Date, "
                         "m.Deno_Amt AS Deno_Amt, :StatusName AS Status_Name, m.Wdrl_Date AS Wdrl_Date, "
                         "CASE WHEN m.Wdrl_Date IS NULL OR m.Wdrl_Date < '1900-01-01' THEN '-' "
                         "ELSE strftime('%d/%m/%Y', m.Wdrl_Date) END AS Wdrl_Shown, "
                         "COALESCE(m.Wdrl_Amt, 0) AS Wdrl_Amt, " +
                             RDWdrlOutstandingSql("m") + " AS Wdrl_Owed",
                         "m.Status = :Normal");
    d.query.columns = {
        {.name = "Acnt_No", .caption = "A/c No", .width = 10},
        {.name = "Card_No", .caption = "Card No", .width = 9},
        {.name = "Pass_Date", .caption = "Start Date", .kind = K::Date, .width = 11},
        {.name = "Deno_Amt", .caption = "Denomination", .kind = K::Money, .width = 12},
        {.name = "Status_Name", .caption = "Status", .width = 8},
        {.name = "Wdrl_Shown", .caption = "Wdrl Date", .width = 11, .sortKey = "Wdrl_Date"},
        {.name = "Wdrl_Amt", .caption = "Wdrl. Amt", .kind = K::Money, .width = 12, .total = true},
        {.name = "Wdrl_Owed", .caption = "Wdrl. Balance", .kind = K::Money, .width = 13, .total = true},
    };
    d.query.defaultOrder = "Acnt_No, Card_No, Pass_Date";
    d.keyColumn = "RD_IdNo";
    // Both names appear in the SQL built above and must be bound. They are added key by key
    // because the helper may already have put RdViewAgent into params in group mode; assigning a
    // whole new map here would lose it.
    d.params["Normal"] = data::rules::AcntStatus::Normal;
    d.params["StatusName"] = data::rules::GetStatusName(data::rules::AcntStatus::Normal);
    return d;
}

ui::BrowseDesc wdlRepayTransactionsDesc()
{
    using K = dao::ColumnKind;
    ui::BrowseDesc d;
    d.caption = "Withdrawal Repayment";
    d.database = &gdbPos;
    // A null IsDisHonoured counts as not dishonoured. The IN list admits two types, so whatever is
    // not interest is a repayment and falls to 'Installment'. RdId is not bound here; it comes
    // from the account row whose detail is opened.
    d.query.sql =
        "SELECT Tran_Idno, Tran_Date, CASE WHEN Tran_Type = :Interest THEN 'Interest' ELSE 'Installment' END "
        "AS Tran_Kind, Tran_Amt FROM RD_Tran WHERE RD_Idno = :RdId AND Tran_Type IN (:Repayment, :Interest) "
        "AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)";
    d.query.columns = {
        {.name = "Tran_Date", .caption = "Date", .kind = K::Date, .width = 11},
        {.name = "Tran_Kind", .caption = "Interest / Wdrl. Instt.", .width = 20},
        {.name = "Tran_Amt", .caption = "Amount", .kind = K::Money, .width = 12, .total = true},
    };
    d.query.defaultOrder = "Tran_Date";
    d.keyColumn = "Tran_Idno";
    d.params = {{"Repayment", static_cast<int>(RDTran::Repayment)},
                {"Interest", static_cast<int>(RDTran::WdrlInterest)}};
    // The form opens modally on the row as stored; closed, the rows are read again.
    d.zoomForm = [](const dao::Variant& key, std::function<void()> over) {
        const auto tranId = static_cast<std::int32_t>(key.toLong());
        RDTransaction row;
        if (RDTransaction::find(gdbPos, tranId, row)) {  // else removed at another desk meanwhile: the rows are read again
            frmRDWithDrawalInst form(shell::mainWindowWidget());
            form.Menu(tranId, row.rdId, row.tranDate);
        }
        // Runs whether or not the row was found, so a transaction that has vanished also leads to
        // a fresh read of the list.
        over();
        return true;
    };
    return d;
}

ui::BrowseWindow* newRDWdlRepaymentView(QWidget* parent)
{
    // The detail and its key parameter have to be set before d is moved into the window. The
    // parameter's name must match :RdId in the transaction query.
    ui::BrowseDesc d = wdlRepayAccountsDesc();
    d.detail = std::make_shared<const ui::BrowseDesc>(wdlRepayTransactionsDesc());
    d.detailKeyParam = "RdId";
    auto* w = newRdPanelWindow(std::move(d),
                               {.window = "frmViewRDWdlRepayment",
                                .grid = "SSDBGAcInfo",
                                .zoomName = "CmdZoom",
                                .closeName = "CmdClose"},
                               parent);
    w->detailGrid()->setObjectName("ssdbgDeposit");
    // The window starts on its account list, so focus goes to that grid first; the handler below
    // moves it at each change of state.
    w->setFocusProxy(w->grid());
    // The window sizes itself to each state's columns.
    QObject::connect(w, &ui::BrowseWindow::stateChanged, w,
                     [w](bool detail) { w->setFocusProxy(detail ? w->detailGrid() : w->grid()); });
    return w;
}

}  // namespace kd::schemes::rd
