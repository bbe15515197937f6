#include <sb/balance_edit_form.h>

#include <schemes/sb_balance_edit.h>
#include <schemes/sb_records.h>

#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <ui/accountwindow.h>
#include <ui/binder.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::schemes::sb {

namespace {

constexpr const char* kBalEditCaption = "Edit SB A/c Balance";
constexpr const char* kBalEditBadDate = "Invalid Date Of Balance";

void balEditPlain(const std::string& text) { widgets::MsgBox(text, widgets::msgbox::OKOnly, kBalEditCaption); }

const ui::FormDesc& balEditDesc()
{
    using ui::EntryKind;
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 2)
                                      .field("Acnt_No", "A/c No", "txtAcntNo").readOnly()
                                      .field({}, "Individual", "txtIndv").readOnly()
                                      .field({}, "Branch", "txtBranch").readOnly()
                                      .field({}, "Status", "txtStatus").readOnly()
                                      .field("Start_Date", "Start Date", "txtAcStDate", EntryKind::Date).readOnly()
                                      .field("Acnt_Bal", "A/c Balance", "txtAcntBal", EntryKind::Money).readOnly()
                                      .section("Last Balance Edit Information ( If Any )", 2,
                                               ui::SectionDesc::Shape::Box, "fraLstEdit")
                                      .field({}, "Date Of Closing Bal.", "mhdLstEditDate", EntryKind::Date).readOnly()
                                      .field({}, "Balance", "mhrLstEditAmt", EntryKind::Money).readOnly()
                                      .section({}, 2)
                                      .field({}, "Balance Date", "mhdEditDate", EntryKind::Date)
                                      .field({}, "Closing Balance", "mhrEditAmt", EntryKind::Money);
    return d;
}

}  // namespace

frmSBEditBal::frmSBEditBal(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSBEditBal");
    setWindowTitle(kBalEditCaption);
    QVBoxLayout* top = fields_.build(this, balEditDesc());
    binder_ = new ui::Binder(this);
    fields_.bind(*binder_);
    txtIndv_ = fields_.get<QLineEdit>("txtIndv");
    txtBranch_ = fields_.get<QLineEdit>("txtBranch");
    txtStatus_ = fields_.get<QLineEdit>("txtStatus");
    mhdLstEditDate_ = fields_.get<widgets::DateBox>("mhdLstEditDate");
    mhrLstEditAmt_ = fields_.get<widgets::RealBox>("mhrLstEditAmt");
    mhdEditDate_ = fields_.get<widgets::DateBox>("mhdEditDate");
    mhrEditAmt_ = fields_.get<widgets::RealBox>("mhrEditAmt");
    cmdOk_ = new QPushButton("&Ok", this);
    cmdOk_->setObjectName("cmdOk");
    cmdOk_->setAutoDefault(false);
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    top->addLayout(buttons);

    connect(cmdOk_, &QPushButton::clicked, this, &frmSBEditBal::cmdOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmSBEditBal::reject);
    connect(this, &QDialog::finished, this, [this] {
        ui::setGctlLastFocus(nullptr);
        emit ProcessOver();
    });
    ui::installFormBehaviour(this);
}

frmSBEditBal::~frmSBEditBal() = default;

void frmSBEditBal::Menu(std::int32_t sbId)
{
    sbId_ = sbId;
    if (!load()) {
        done(QDialog::Rejected);
        return;
    }
    show();
    mhdEditDate_->setFocus();
}

bool frmSBEditBal::load()
{
    SBAccount acc;
    if (!SBAccount::find(kd::gdbPos, sbId_, acc)) {
        balEditPlain("Invalid Account");
        return false;
    }
    binder_->load(SBAccount::rowMap().toValues(acc));
    txtIndv_->setText(QString::fromStdString(data::GetName::GetIndvName(acc.indvSno)));
    txtBranch_->setText(QString::fromStdString(data::GetName::GetBranchName(static_cast<std::int16_t>(acc.brncSno))));
    txtStatus_->setText(QString::fromStdString(data::rules::GetStatusName(acc.status)));
    // A new account stores an edit date before its start: no edit to show.
    if (!acc.balEditDate.isZero() && acc.balEditDate > acc.startDate) {
        mhdLstEditDate_->setDate(acc.balEditDate);
        mhrLstEditAmt_->setCurrency(acc.balEditAmt);
    } else {
        mhdLstEditDate_->setDate(std::nullopt);
        mhrLstEditAmt_->setCurrency(dao::Currency());
    }
    return true;
}

void frmSBEditBal::cmdOk()
{
    const std::optional<dao::Date> date = mhdEditDate_->date();
    const dao::Currency amount = mhrEditAmt_->currency();
    switch (CheckSBBalanceEdit(sbId_, date ? *date : dao::Date(), amount)) {
    case SBBalanceEditCheck::InvalidAccount:
        balEditPlain("Invalid Account");
        return;
    case SBBalanceEditCheck::InvalidDate:
        balEditPlain(kBalEditBadDate);
        mhdEditDate_->setFocus();
        return;
    case SBBalanceEditCheck::NegativeAmount:
        balEditPlain("Invalid Closing Balance");
        mhrEditAmt_->setFocus();
        return;
    case SBBalanceEditCheck::EarlierThanLast:
        if (!widgets::goUiHelper().YesNoBox("Are You Sure", "Closing Balance exists for a later date..")) return;
        break;
    case SBBalanceEditCheck::Ok:
        break;
    }
    try {
        SBBalanceEditApply(sbId_, *date, amount);
    } catch (const std::exception& e) {
        balEditPlain(std::string("The balance could not be saved; nothing was stored.\n") + e.what());
        return;
    }
    done(QDialog::Accepted);
}

void frmSBEditBal::reject()
{
    if (ui::confirmQuit()) QDialog::reject();
}

}  // namespace kd::schemes::sb
