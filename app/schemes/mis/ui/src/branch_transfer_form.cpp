#include <mis/branch_transfer_form.h>

#include <mis/branch_transfer.h>

#include <ui/accountpicklist.h>

#include <QLineEdit>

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
    d.closes = ui::Closes::AfterWork;
    d.buttonTexts("        &Zoom", "        &Ok", "        &Delete", "        &Cancel");
    return d;
}

}  // namespace

frmMISBrTrOut::frmMISBrTrOut(QWidget* parent)
    : BranchMoveWindow(misTransferDesc(), ui::transferFields("MIS_Amt"), MISTransfer(), parent)
{
    txtAccountType_ = field<QLineEdit>("txtAccountType");
}

void frmMISBrTrOut::showAccount()
{
    BranchMoveWindow::showAccount();
    showWhole(txtAccountType_, accountTypeText());
}

}  // namespace kd::schemes::mis
