#include <scss/branch_transfer_form.h>

#include <scss/branch_transfer.h>

#include <ui/accountpicklist.h>

#include <QLineEdit>

namespace kd::schemes::scss {

namespace {

// The SCSS account types' code list.
constexpr std::uint8_t kScssAccountTypes = 47;

ui::AccountWindowDesc scssTransferDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmSCSSBrnhTransfer";
    d.caption = "Senior Citizen Branch Transfer";
    ui::useAccountPickList(d, {.amountExpr = "a.SCSS_Amt",
                               .idExpr = "a.SCSS_IdNo",
                               .extra = {{"a.Acnt_No", {"AcNo", "A/c No."}}}});
    // Accounts of every status: a running one moves, a transferred one has its
    // move corrected or taken back, any other is not opened.
    d.condition = "a.SCSS_IdNo > 0";
    d.subscriberText = "Subscriber :";
    d.accountFilterText = "A/c No :";
    d.closes = ui::Closes::AfterWork;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    return d;
}

}  // namespace

frmSCSSBrnhTransfer::frmSCSSBrnhTransfer(QWidget* parent)
    : BranchMoveWindow(scssTransferDesc(), ui::transferFields("SCSS_Amt"), SCSSTransfer(), parent)
{
    txtAccountType_ = field<QLineEdit>("txtAccountType");
}

void frmSCSSBrnhTransfer::showAccount()
{
    BranchMoveWindow::showAccount();
    showWhole(txtAccountType_, accountTypeText(kScssAccountTypes));
}

}  // namespace kd::schemes::scss
