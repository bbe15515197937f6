#include <scss/branch_transfer_form.h>

#include <scss/branch_transfer.h>

#include <ui/accountpicklist.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::scss {

namespace {

// The SCSS account types' code list.
constexpr std::uint8_t kScssAccountTypes = 47;

ui::AccountWindowDesc scssTransferDesc(const ui::BranchMoveFields& move)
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
    d.closesAfterWork = true;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    ui::useBranchMove(d, move);
    return d;
}

}  // namespace

// The posting reaches move_ only once the window is made and the fields are set.
frmSCSSBrnhTransfer::frmSCSSBrnhTransfer(QWidget* parent) : SCSSAccountWindow(scssTransferDesc(move_), parent)
{
    QWidget* detail = fieldSection("fraDetail", ui::transferFields("SCSS_Amt"));
    txtAccountType_ = field<QLineEdit>("txtAccountType");
    QDBBranch_ = field<widgets::QDBCombo>("QDBBranch");
    move_ = ui::BranchMoveFields(SCSSTransfer(), field<QLineEdit>("txtBranch"), QDBBranch_,
                                 field<widgets::DateBox>("mhdTDate"));
    placeAndFill({detail});
}

bool frmSCSSBrnhTransfer::accountShowable(std::int32_t scssId)
{
    // A running account, or one moved already; any other stays unopened.
    bool movable = false;
    return readTold([&] { movable = move_.movable(scssId); }) && movable;
}

void frmSCSSBrnhTransfer::showAccount()
{
    SCSSAccountWindow::showAccount();
    okButton()->setEnabled(true);
    txtAccountType_->setText(accountTypeText(kScssAccountTypes));
    bool moved = false;
    readTold([&] { moved = move_.show(account(), accountLong("Brnc_Sno"), accountLong("Status")); });
    deleteButton()->setEnabled(moved);
}

void frmSCSSBrnhTransfer::accountOpened() { QDBBranch_->setFocus(); }

}  // namespace kd::schemes::scss
