#include <sb/branch_transfer_form.h>

#include <schemes/sb_transfer.h>

#include <ui/accountpicklist.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::sb {

namespace {

ui::AccountWindowDesc sbTransferDesc(const ui::BranchMoveFields& move)
{
    ui::AccountWindowDesc d;
    d.objectName = "frmSBBrncTran";
    d.caption = "SB Branch Transfer";
    ui::useAccountPickList(d, {.dateExpr = "a.Start_Date",
                               .amountExpr = "a.Acnt_Bal",
                               .idExpr = "a.SB_IdNo",
                               .lead = {{"a.Acnt_No", {"AcNo", "A/c No"}}},
                               .amountHeading = "A/c Balance"});
    // Accounts of every status: a running one moves, a transferred one has its
    // move corrected or taken back, a closed one is not opened.
    d.condition = "a.SB_IdNo > 0";
    d.gridName = "SSDBGAcInfo";
    // The list stays for the next account; a move taken back ends the window.
    d.closesAfterUndo = true;
    d.buttonTexts("&Zoom", "&Ok", "&Delete", "&Cancel");
    ui::useBranchMove(d, move);
    return d;
}

ui::FormDesc sbTransferFields()
{
    using K = ui::EntryKind;
    return ui::withMoveFields(ui::FormDesc()
                                  .section("", 2, ui::SectionDesc::Shape::Box, "fraAccount")
                                  .shown("Acnt_No", "A/c No", "txtAcntNo")
                                  .shown("", "Branch", "txtBranch")
                                  .shown("Start_Date", "Start Date", "txtAcStDate", K::Date)
                                  .shown("Acnt_Bal", "A/c Balance", "txtAmt", K::Money));
}

}  // namespace

// The posting reaches move_ only once the window is made and the fields are set.
frmSBBrncTran::frmSBBrncTran(QWidget* parent) : SBAccountWindow(sbTransferDesc(move_), parent)
{
    QWidget* detail = fieldSection("fraDetail", sbTransferFields());
    QDBBranch_ = field<widgets::QDBCombo>("QDBBranch");
    move_ = ui::BranchMoveFields(SBTransfer(), field<QLineEdit>("txtBranch"), QDBBranch_,
                                 field<widgets::DateBox>("mhdTDate"));
    placeAndFill({detail});
}

bool frmSBBrncTran::accountShowable(std::int32_t sbId)
{
    // A running account, or one moved already; a closed one stays unopened.
    bool movable = false;
    return readTold([&] { movable = move_.movable(sbId); }) && movable;
}

void frmSBBrncTran::showAccount()
{
    SBAccountWindow::showAccount();
    okButton()->setEnabled(true);
    bool moved = false;
    readTold([&] { moved = move_.show(account(), accountLong("Brnc_Sno"), accountLong("Status")); });
    deleteButton()->setEnabled(moved);
}

void frmSBBrncTran::accountOpened() { QDBBranch_->setFocus(); }

}  // namespace kd::schemes::sb
