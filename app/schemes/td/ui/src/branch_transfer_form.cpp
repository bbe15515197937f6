#include <td/branch_transfer_form.h>

#include "pass_transfer_columns.h"

#include <td/branch_transfer.h>

#include <kd/data/account_links.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace kd::schemes::td {

namespace {

namespace trst = data::rules::AcntStatus;

ui::AccountWindowDesc trFormDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmFDBranchTransfer";
    d.caption = "FD Transfer Branch";
    // The deposit with two decimals, no grouping.
    d.columns = tdPickListColumns("##########0.00");
    tdPickListOrder(d);
    // Running deposits alone move; a transferred one is reached from the view.
    d.condition = "a.FD_IdNo > 0 AND a.Status = 1";
    // The account shown keeps its client and number in the boxes, greyed.
    d.entryLocksFilters = true;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.posting.what = "The transfer";
    d.posting.undoWhat = "The undoing of the transfer";
    return d;
}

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
    mhdTDate_ = field<widgets::DateBox>("mhdTDate");
    placeAndFill({detail});
}

bool frmFDBranchTransfer::accountShowable(std::int32_t fdId)
{
    // Only an account the transfer takes is opened: a running one, or one
    // moved already (from the view). Any other stays in the list, unopened.
    dao::Recordset rs = gdbPos.openRecordset("SELECT Status FROM FD_Main WHERE FD_IdNo = ?", dao::RecordsetType::Snapshot,
                                             dao::opt::None, {fdId});
    const bool found = !rs.eof();
    const long status = found ? data::longOf(rs.field(0).value()) : -1;
    rs.close();
    return found && (status == trst::Normal || status == trst::Transferred);
}

void frmFDBranchTransfer::showAccount()
{
    TDAccountWindow::showAccount();
    okButton()->setEnabled(true);
    txtAccountType_->setText(accountTypeText());
    txtDuration_->setText(periodText());
    const long branch = accountLong("Brnc_Sno");
    const bool moved = accountLong("Status") == trst::Transferred;
    deleteButton()->setEnabled(moved);
    if (!moved) {
        txtBranch_->setText(branchText(branch));
        QDBBranch_->setValue(dao::Null);
        mhdTDate_->setDate(std::nullopt);
        return;
    }
    // A recorded move: where it came from and when, the branch it went to.
    // Without its row the account's own branch stands as the old one.
    const std::optional<data::BranchMove> move = data::FindBranchMove(gdbPos, data::rules::SchemeCode::FD, account());
    txtBranch_->setText(branchText(move ? move->oldBranch : branch));
    mhdTDate_->setDate(move && !move->upto.isZero() ? std::optional<dao::Date>(move->upto) : std::nullopt);
    QDBBranch_->setValue(static_cast<std::int32_t>(branch));
}

void frmFDBranchTransfer::accountOpened() { QDBBranch_->setFocus(); }

bool frmFDBranchTransfer::okAccount()
{
    const dao::Variant b = QDBBranch_->Value();
    const std::int32_t branch = b.isNull() || b.isEmpty() ? -1 : static_cast<std::int32_t>(b.toLong());
    const std::optional<dao::Date> day = mhdTDate_->date();
    const std::int32_t id = account();
    const std::string why = TDTransferRefusal(gdbPos, id, branch, day ? *day : dao::Date());
    return postUnlessRefused(why, [&] { TransferTDAccount(gdbPos, id, branch, *day); });
}

bool frmFDBranchTransfer::deleteAccount()
{
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....")) return false;
    const std::int32_t id = account();
    return inOneTransaction(desc().posting.undoWhat, [id] { UndoTDTransfer(gdbPos, id); });
}

}  // namespace kd::schemes::td
