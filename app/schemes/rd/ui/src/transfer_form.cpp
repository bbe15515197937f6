/*
 * Moves an RD account to another branch, or takes such a move back, through the transfer routines
 * shared by the schemes. One description, rdTransfer, tells those routines which table, key and
 * status rule apply, and both the free functions and the window use it. The window lists accounts,
 * shows the chosen one only if it can be moved, and leaves the posting to its BranchMoveFields
 * member.
 */
#include <rd/transfer_form.h>

#include "account_list_window.h"
#include <rd/rd_posting_util.h>

#include <rd/records.h>

#include <kd/data/account_transfer.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QPushButton>

namespace kd::schemes::rd {

namespace {

constexpr int kTrRDScheme = 5;

// RD accounts move as every scheme's do; a closed one stays where it is.
const data::TransferDesc& rdTransfer()
{
    // Built once on first use and kept for the life of the program, so the returned reference
    // stays valid for the window fields that are given it.
    static const data::TransferDesc d = [] {
        data::TransferDesc t;
        t.scheme = kTrRDScheme;
        t.table = "RD_Main";
        t.idColumn = "RD_IdNo";
        // The returned text is the reason for refusing; an empty string means the status does not
        // stand in the way.
        t.statusRefusal = [](std::int16_t status) {
            return posting::isClosedStatus(status) ? "Account status is " + data::rules::GetStatusName(status)
                                                   : std::string();
        };
        return t;
    }();
    return d;
}

}  // namespace

// Passes the same description as the transfer itself, so the check and the move apply the same
// status rule.
std::string RDTransferRefusal(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date)
{
    return data::TransferRefusal(db, rdTransfer(), rdId, newBranch, date);
}

void TransferRDAccount(dao::Database& db, std::int32_t rdId, std::int32_t newBranch, dao::Date date)
{
    data::TransferAccount(db, rdTransfer(), rdId, newBranch, date);
}

void UndoRDTransfer(dao::Database& db, std::int32_t rdId) { data::UndoTransfer(db, rdTransfer(), rdId); }

// ---- the window -----------------------------------------------------------

namespace {

// Ok and Delete post through `move`, the window's own fields once they are made.
ui::AccountWindowDesc trDesc(const ui::BranchMoveFields& move)
{
    ui::AccountWindowDesc d;
    d.objectName = "frmRDBrncTransfer";
    d.caption = "RD Branch Transfer";
    d.columns = {{"c.Indv_Name", {"Name", "Individual Name"}},
                 {"a.Acnt_No", {"AcNo", "A/c No"}},
                 {"a.Card_No", {"CardNo", "Card No"}},
                 rdDateColumn("a.Pass_Date", "Start", "Start Date"),
                 {"a.Deno_Amt", {"Deno", "Denomination", dao::ColumnKind::Money}, false,
                  [](const dao::Variant& v) { return widgets::RealBox::grouped(static_cast<double>(posting::longOf(v)), 2); }},
                 rdStatusColumn(),
                 {"a.RD_IdNo", {"Id", "ID"}, true}};
    d.order = "Name, AcNo";
    d.accountFilter = ui::AccountFilter::None;
    d.buttonTexts("        &Zoom", "       &Ok", "        &Delete", "       &Cancel");
    d.enterInList = ui::EnterInList::Chooses;
    d.closes = ui::Closes::AfterWork;
    // The undo question is cleared after this call so that nothing the call sets there survives.
    ui::useBranchMove(d, move);
    d.posting.undoQuestion.clear();  // an RD move has always been taken back unasked
    return rdAccountWindow(std::move(d));
}

}  // namespace

// The base class is constructed before move_, so trDesc may only pass the reference along, not
// read through it.
frmRDBrncTransfer::frmRDBrncTransfer(QWidget* parent) : RDAccountListWindow(trDesc(move_), parent)
{
    placeAndFill({fieldSection("fraAccount", rdTermSummary("mhdAcSDate", "mhdMatDate", "mhrAmt", "mhrMatAmt")
                                                 .shown("", "Branch", "txtBranch")
                                                 .combo("", "New Branch", "QDBBranch", ui::lookup(ui::look::BranchMaster))
                                                 .field("", "Transfer Date", "mhdTDate", ui::EntryKind::Date))});
    // Assigned last because the fields must exist first. Assigning into the same member keeps the
    // reference held by the description valid.
    move_ = ui::BranchMoveFields(rdTransfer(), *this);
}

bool frmRDBrncTransfer::accountShowable(std::int32_t rdId)
{
    if (single()) {  // the view's account alone, shown or not
        grid()->hide();
        zoomButton()->hide();
    }
    // A closed account is not shown.
    bool movable = false;
    // movable starts false and is set inside the callback, so it must be tested after readTold; a
    // failed read also keeps the account from being shown.
    return readTold([&] { movable = move_.movable(rdId); }) && movable;
}

void frmRDBrncTransfer::showView(bool detail)
{
    // The base call comes first, since it would otherwise override the button state set below.
    RDAccountListWindow::showView(detail);
    // From the list Zoom stays in sight, off.
    if (detail && !single()) zoomButton()->show();
}

void frmRDBrncTransfer::showAccount()
{
    RDAccountListWindow::showAccount();
    RDAccount acc;
    // If the record cannot be found, the method stops here and the controls stay as the base class
    // left them.
    if (!RDAccount::find(kd::gdbPos, account(), acc)) return;
    subscriberBox()->setEnabled(false);
    okButton()->setEnabled(true);
    zoomButton()->setEnabled(false);
    // move_.show does two jobs: it presents the account's branch and status in the fields, and its
    // result decides whether Delete is available.
    deleteButton()->setEnabled(move_.show(account(), acc.brncSno, acc.status));
}

void frmRDBrncTransfer::accountOpened() { move_.focusNewBranch(); }

}  // namespace kd::schemes::rd
