#include <ui/balance_edit.h>

#include <ui/accountwindow.h>
#include <ui/binder.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::ui {

FormDesc& withBalanceEditFields(FormDesc& desc)
{
    return desc
        .section("Last Balance Edit Information ( If Any )", 2, SectionDesc::Shape::Box, "fraLstEdit")
        .field({}, "Date Of Closing Bal.", "mhdLstEditDate", EntryKind::Date).readOnly()
        .field({}, "Balance", "mhrLstEditAmt", EntryKind::Money).readOnly()
        .section({}, 2)
        .field({}, "Balance Date", "mhdEditDate", EntryKind::Date)
        .field({}, "Closing Balance", "mhrEditAmt", EntryKind::Money);
}

BalanceEditDialog::BalanceEditDialog(QWidget* parent, const std::string& objectName, const std::string& caption,
                                     const FormDesc& desc)
    : QDialog(parent), caption_(caption)
{
    setObjectName(QString::fromStdString(objectName));
    setWindowTitle(QString::fromStdString(caption));
    QVBoxLayout* top = fields_.build(this, desc);
    binder_ = new Binder(this);
    fields_.bind(*binder_);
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

    connect(cmdOk_, &QPushButton::clicked, this, &BalanceEditDialog::cmdOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &BalanceEditDialog::reject);
    connect(this, &QDialog::finished, this, [this] {
        setGctlLastFocus(nullptr);
        emit ProcessOver();
    });
    installFormBehaviour(this);
}

BalanceEditDialog::~BalanceEditDialog() = default;

void BalanceEditDialog::Menu(std::int32_t id)
{
    id_ = id;
    if (!load(id)) {
        done(QDialog::Rejected);
        return;
    }
    show();
    mhdEditDate_->setFocus();
}

void BalanceEditDialog::showLastEdit(std::optional<dao::Date> date, dao::Currency amount)
{
    mhdLstEditDate_->setDate(date);
    mhrLstEditAmt_->setCurrency(date ? amount : dao::Currency());
}

void BalanceEditDialog::plain(const std::string& text) const
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly, caption_);
}

bool BalanceEditDialog::askEarlier() const
{
    return widgets::goUiHelper().YesNoBox(kBalanceEditEarlierTitle, kBalanceEditEarlierText);
}

void BalanceEditDialog::focusDate() { mhdEditDate_->setFocus(); }
void BalanceEditDialog::focusAmount() { mhrEditAmt_->setFocus(); }

void BalanceEditDialog::cmdOk()
{
    if (save(id_, mhdEditDate_->date(), mhrEditAmt_->currency())) done(QDialog::Accepted);
}

void BalanceEditDialog::reject()
{
    if (confirmQuit()) QDialog::reject();
}

}  // namespace kd::ui
