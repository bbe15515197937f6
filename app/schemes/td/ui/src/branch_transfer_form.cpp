/*
 * Moves a running time deposit to another branch from a chosen date, or undoes such a move. The
 * constructor builds the boxes and hands the branch and date ones to a shared move object, which
 * holds the transfer rules. That object decides whether an account may open, fills its boxes when
 * it is shown, and is asked for a refusal before anything is posted. Posting and undoing both act
 * on the account currently open.
 */
#include <td/branch_transfer_form.h>

#include "pass_transfer_columns.h"

#include <td/branch_transfer.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::td {

namespace {

ui::AccountWindowDesc trFormDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmFDBranchTransfer";
    d.caption = "FD Transfer Branch";
    // The deposit with two decimals, no grouping.
    tdPickList(d, "##########0.00");
    // Running deposits alone move; a transferred one is reached from the view.
    d.condition = "a.FD_IdNo > 0 AND a.Status = 1";
    // The account shown keeps its client and number in the boxes, greyed.
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.posting.what = "The transfer";
    d.posting.undoWhat = "The undoing of the transfer";
    return d;
}

// The boxes with an empty column name are not filled from the row: showAccount() sets the type and
// the duration, and the move object is given the branch boxes and the transfer date.
ui::FormDesc trFormFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "fraAccount")
        .shown("", "A/c Type", "txtAccountType")
        .shown("", "Branch", "txtBranch")
        .shown("", "Duration", "txtDuration")
        .shown("Pass_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Wdrl_Date", "Maturity Date", "txtMatDate", K::Date)
        .shown("FD_Amt", "Denomination", "txtAmt", K::Money)
        .section("New Branch", 2, S::Box, "fraNewBranch")
        .combo("", "Branch", "QDBBranch", ui::lookup(ui::look::EveryBranch))
        .field("", "Transfer Date", "mhdTDate", K::Date);
}

}  // namespace

frmFDBranchTransfer::frmFDBranchTransfer(QWidget* parent) : TDAccountWindow(trFormDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", trFormFields());
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtDuration_ = field<QLineEdit>("txtDuration");
    QDBBranch_ = field<widgets::QDBCombo>("QDBBranch");
    // The move object keeps working on these boxes, so it is made only after fieldSection has
    // created them, and before placeAndFill completes the window.
    move_ = ui::BranchMoveFields(TDTransfer(), txtBranch_, QDBBranch_, field<widgets::DateBox>("mhdTDate"));
    placeAndFill({detail});
}

bool frmFDBranchTransfer::accountShowable(std::int32_t fdId)
{
    // Only an account the transfer takes is opened: a running one, or one
    // moved already (from the view). Any other stays in the list, unopened.
    return move_.movable(fdId);
}

void frmFDBranchTransfer::showAccount()
{
    TDAccountWindow::showAccount();
    okButton()->setEnabled(true);
    txtAccountType_->setText(accountTypeText());
    txtDuration_->setText(periodText());
    // Showing the move also tells whether there is one to take back, and Delete follows that
    // answer for each account, while OK is enabled every time.
    deleteButton()->setEnabled(move_.show(account(), accountLong("Brnc_Sno"), accountLong("Status")));
}

void frmFDBranchTransfer::accountOpened() { QDBBranch_->setFocus(); }

bool frmFDBranchTransfer::okAccount()
{
    const std::int32_t id = account();
    // The refusal is worked out first, and the posting runs only when there is none.
    return postUnlessRefused(move_.refusal(id), [&] { move_.post(id); });
}

bool frmFDBranchTransfer::deleteAccount()
{
    // Answering No returns false before anything is written. After Yes the undoing runs inside one
    // transaction, so it takes effect whole or not at all.
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....")) return false;
    const std::int32_t id = account();
    return inOneTransaction(desc().posting.undoWhat, [&] { move_.undo(id); });
}

}  // namespace kd::schemes::td
