#include <ppf/transfer_form.h>

#include <ppf/account_rules.h>
#include <ppf/transfer.h>

#include <kd/data/account_links.h>
#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

ui::AccountWindowDesc trFormDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPPFTransferBranch";
    d.caption = "PPF Branch Transfer";
    d.accountFilterText = "A/c No.:";
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.closes = ui::Closes::AfterWork;
    d.posting.what = "The transfer";
    d.posting.undoWhat = "The undoing of the transfer";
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

frmPPFTransferBranch::frmPPFTransferBranch(QWidget* parent) : PPFAccountWindow(trFormDesc(), true, parent)
{
    QWidget* frame = fieldSection("Frame1", trFormFields());
    txtAcntNo_ = field<QLineEdit>("txtAcntNo");
    txtBranch_ = field<QLineEdit>("txtBranch");
    txtAcntType_ = field<QLineEdit>("txtAcntType");
    QDBBranch_ = field<widgets::QDBCombo>("QDBBranch");
    mhdTrDate_ = field<widgets::DateBox>("mhdTrDate");
    placeAndFill({frame});
}

void frmPPFTransferBranch::showAccount()
{
    ui::AccountWindow::showAccount();
    subscriberBox()->setEnabled(false);
    txtBranch_->clear();
    txtAcntType_->clear();
    QDBBranch_->setValue(dao::Null);
    mhdTrDate_->setDate(std::nullopt);
    deleteButton()->setEnabled(false);
    const bool found = accountFound();
    const auto status = static_cast<std::int16_t>(accountLong("Acnt_Status"));
    namespace st = data::rules::AcntStatus;
    const bool open = found && statusAccepted(status);
    QDBBranch_->setEnabled(open);
    mhdTrDate_->setEnabled(open);
    okButton()->setEnabled(found);
    if (!found) {
        txtAcntNo_->clear();
        return;
    }
    const long branch = accountLong("Brnc_Sno");
    txtBranch_->setText(branchText(branch));
    txtAcntType_->setText(accountTypeText());
    if (status != st::Transferred) return;
    // Transferred: where it came from and when, to correct or take back.
    QDBBranch_->setValue(static_cast<std::int32_t>(branch));
    if (const std::optional<data::BranchMove> move = data::FindBranchMove(gdbPos, data::rules::SchemeCode::PPF, account())) {
        txtBranch_->setText(branchText(move->oldBranch));
        mhdTrDate_->setDate(move->upto.isZero() ? std::optional<dao::Date>() : std::optional<dao::Date>(move->upto));
    }
    deleteButton()->setEnabled(true);
}

void frmPPFTransferBranch::accountOpened()
{
    if (QDBBranch_->isEnabled()) QDBBranch_->setFocus();
}

bool frmPPFTransferBranch::okAccount()
{
    if (txtAcntNo_->text().trimmed().isEmpty() && !accountFound()) return false;
    const dao::Variant b = QDBBranch_->isEnabled() ? QDBBranch_->Value() : dao::Variant(dao::Null);
    const std::int32_t branch = b.isNull() || b.isEmpty() ? -1 : static_cast<std::int32_t>(b.toLong());
    const std::optional<dao::Date> d = mhdTrDate_->date();
    const std::int32_t id = account();
    const std::string why = PPFTransferRefusal(gdbPos, id, branch, d ? *d : dao::Date());
    return postUnlessRefused(why, [&] { TransferPPFAccount(gdbPos, id, branch, *d); });
}

bool frmPPFTransferBranch::deleteAccount()
{
    if (!widgets::goUiHelper().YesNoBox("Are You Sure??", "Confirm About Delete?? Continue....")) return false;
    const std::int32_t id = account();
    return inOneTransaction(desc().posting.undoWhat, [id] { UndoPPFTransfer(gdbPos, id); });
}

}  // namespace kd::schemes::ppf
