/*
 * Builds the window that moves a PPF account to another branch and keeps its controls in step with
 * the account chosen. The constructor lays out the boxes and then ties them to move_, showAccount
 * refills and locks them for each account, accountOpened places the cursor, and okAccount lets OK
 * go on only with an account found.
 */
#include <ppf/transfer_form.h>

#include <ppf/transfer.h>

#include <kd/data/databases.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

// Runs while the base class is being built, before move_ has its boxes, so the move passed in must
// not be read through here yet.
ui::AccountWindowDesc trFormDesc(const ui::BranchMoveFields& move)
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPPFTransferBranch";
    d.caption = "PPF Branch Transfer";
    d.accountFilterText = "A/c No.:";
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.closes = ui::Closes::AfterWork;
    ui::useBranchMove(d, move);
    return d;
}

ui::FormDesc trFormFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("Old Branch", 2, S::Box, "Frame3")
        .shown("Acnt_No", "Account No", "txtAcntNo")
        .shown("", "Branch", "txtBranch")
        .shown("", "Account Type", "txtAcntType")
        .shown("Pass_Date", "A/c Start Date", "mhdAcSDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "mhdMatDate", K::Date)
        .section("New Branch", 2, S::Box, "Frame2")
        .combo("", "Branch", "QDBBranch", ui::lookup(ui::look::BranchMaster))
        .label("lblBranch1")
        .field("", "Transfer Date", "mhdTrDate", K::Date);
}

}  // namespace

frmPPFTransferBranch::frmPPFTransferBranch(QWidget* parent) : PPFAccountWindow(trFormDesc(move_), true, parent)
{
    QWidget* frame = fieldSection("Frame1", trFormFields());
    // The boxes are looked up by name, so fieldSection has to build them first.
    move_ = ui::BranchMoveFields(PPFTransfer(), field<QLineEdit>("txtBranch"), field<widgets::QDBCombo>("QDBBranch"),
                                 field<widgets::DateBox>("mhdTrDate"));
    placeAndFill({frame});
}

void frmPPFTransferBranch::showAccount()
{
    ui::AccountWindow::showAccount();
    subscriberBox()->setEnabled(false);
    const bool found = accountFound();
    // A closed or unpassed account is shown, its move locked, the refusal told.
    const bool open = found && statusAccepted(static_cast<std::int16_t>(accountLong("Acnt_Status")));
    field<widgets::QDBCombo>("QDBBranch")->setEnabled(open);
    field<widgets::DateBox>("mhdTrDate")->setEnabled(open);
    // OK follows found, not open: an account with a refused status locks the branch and date boxes
    // but still leaves OK enabled.
    okButton()->setEnabled(found);
    field<QLineEdit>("txtAcntType")->setText(found ? accountTypeText() : QString());
    if (!found) field<QLineEdit>("txtAcntNo")->clear();
    const bool moved = move_.show(account(), found ? accountLong("Brnc_Sno") : 0, accountLong("Acnt_Status"));
    // Cleared after move_.show, which is called even with no account, so nothing it may have put
    // there stays.
    if (!found) field<QLineEdit>("txtBranch")->clear();
    deleteButton()->setEnabled(found && moved);
}

void frmPPFTransferBranch::accountOpened()
{
    if (field<widgets::QDBCombo>("QDBBranch")->isEnabled()) move_.focusNewBranch();
}

bool frmPPFTransferBranch::okAccount() { return accountFound() && PPFAccountWindow::okAccount(); }

}  // namespace kd::schemes::ppf
