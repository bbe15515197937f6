#include <mis/branch_transfer_form.h>

#include <mis/branch_transfer.h>

#include <ui/accountpicklist.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::mis {

namespace {

ui::AccountWindowDesc misTransferDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmMISBrTrOut";
    d.caption = "MIS Branch Transfer";
    ui::useAccountPickList(d, {.amountExpr = "a.MIS_Amt", .idExpr = "a.MIS_IdNo"});
    // Accounts of every status: a running one moves, a transferred one has its
    // move corrected or taken back, any other is not opened.
    d.condition = "a.MIS_IdNo > 0";
    d.closesAfterWork = true;
    d.buttonTexts("        &Zoom", "        &Ok", "        &Delete", "        &Cancel");
    d.posting.what = "The transfer";
    d.posting.undoWhat = "The undoing of the transfer";
    return d;
}

}  // namespace

frmMISBrTrOut::frmMISBrTrOut(QWidget* parent) : MISAccountWindow(misTransferDesc(), parent)
{
    QWidget* detail = fieldSection("fraDetail", ui::transferFields("MIS_Amt"));
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    QDBBranch_ = field<widgets::QDBCombo>("QDBBranch");
    move_ = ui::BranchMoveFields(MISTransfer(), field<QLineEdit>("txtBranch"), QDBBranch_,
                                 field<widgets::DateBox>("mhdTDate"));
    placeAndFill({detail});
}

bool frmMISBrTrOut::accountShowable(std::int32_t misId)
{
    // A running account, or one moved already; any other stays unopened.
    bool movable = false;
    return readTold([&] { movable = move_.movable(misId); }) && movable;
}

void frmMISBrTrOut::showAccount()
{
    MISAccountWindow::showAccount();
    okButton()->setEnabled(true);
    txtAccountType_->setText(accountTypeText());
    bool moved = false;
    readTold([&] { moved = move_.show(account(), accountLong("Brnc_Sno"), accountLong("Status")); });
    deleteButton()->setEnabled(moved);
}

void frmMISBrTrOut::accountOpened() { QDBBranch_->setFocus(); }

bool frmMISBrTrOut::okAccount()
{
    const std::int32_t id = account();
    std::string why;
    if (!readTold([&] { why = move_.refusal(id); })) return false;
    return postUnlessRefused(why, [&] { move_.post(id); });
}

bool frmMISBrTrOut::deleteAccount()
{
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....")) return false;
    const std::int32_t id = account();
    return inOneTransaction(desc().posting.undoWhat, [&] { move_.undo(id); });
}

}  // namespace kd::schemes::mis
