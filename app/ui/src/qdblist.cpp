#include <ui/qdblist.h>

#include <ui/fitform.h>
#include <ui/libmisc.h>

#include <kd/data/recordfilter.h>

#include <widgets/uihelper.h>

#include <QEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::ui {

bool clsQDBCombo::QDBComboFilter(std::int32_t lFilterID, dao::Recordset& oRecordSet) {
    return data::modLicGetDF::RecordFilter(lFilterID, oRecordSet);
}

bool clsQDBCombo::QDBComboPrefix(std::int32_t, dao::Recordset&) { return true; }

frmQDbList::frmQDbList(QWidget* parent) : QDialog(parent) {
    setModal(true);
    list_ = new widgets::QDBCombo(this);
    list_->setObjectName("qdbList");
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    help_ = new QPushButton("Help", this);
    selectAll_ = new QPushButton("Select All ", this);
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    resize(420, 120);

    connect(list_, &widgets::QDBCombo::Changed, this, &frmQDbList::noteValue);
    connect(list_, &widgets::QDBCombo::ItemChosen, this, &frmQDbList::cmdOk_Click);
    connect(list_, &widgets::QDBCombo::RowFilter, this, [this](dao::Recordset& rs, bool* accept) {
        if (!data::modLicGetDF::HelpTypeFilter(list_->PrefixID, rs)) *accept = false;
    });
    connect(ok_, &QPushButton::clicked, this, &frmQDbList::cmdOk_Click);
    connect(cancel_, &QPushButton::clicked, this, &frmQDbList::reject);
    connect(help_, &QPushButton::clicked, this, [this] { help_->setFocus(); });
    installFormBehaviour(this);
    cancelled_ = true;
    selectAll_->hide();
}

frmQDbList::~frmQDbList() = default;

void frmQDbList::setRecordSource(dao::Recordset rs) {
    setWindowTitle(QString::fromStdString(sCaption));
    list_->CallBack = &callback_;
    list_->CodeField = sCodeExpr;
    list_->CodeOrder = sCodeOrder;
    list_->NameField = sNameExpr;
    list_->NameFallbackField = sNameFallback;
    list_->NameOrder = sNameOrder;
    list_->Prefix = lPrefix;
    list_->Prefix2 = lPrefix2;
    list_->FilterID = lIDFilter;
    list_->PrefixID = lIDPrefix;
    list_->setRecordSource(std::move(rs));
    cancelled_ = true;
}

// The code of the row last matched; kept when the text matches nothing.
void frmQDbList::noteValue() {
    if (list_->IsMatched()) value_ = list_->Value().toLong();
}

void frmQDbList::cmdOk_Click() {
    noteValue();
    if (list_->IsMatched()) {
        cancelled_ = false;
        accept();
        return;
    }
    widgets::goUiHelper().InfoBox("Selection ", "Invalid Selection");
}

void frmQDbList::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    FitFormAtLoad(this);
}

void frmQDbList::reject() {
    cancelled_ = true;
    QDialog::reject();
}

}  // namespace kd::ui
