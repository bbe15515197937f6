#include <rd/deposit_option.h>

#include <rd/lot_form.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kd::schemes::rd {

frmRDDepoOption::frmRDDepoOption(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmRDDepoOption");
    setWindowTitle("RD Deposit Entry Option");
    setAttribute(Qt::WA_DeleteOnClose);

    mhdDepoDate_ = new widgets::DateBox(this);
    mhdDepoDate_->setObjectName("mhdDepoDate");
    mhdDepoDate_->setDate(dao::Date::today());
    QDBBranch_ = new widgets::QDBCombo(this);
    QDBBranch_->setObjectName("QDBBranch");
    ui::fillCombo(QDBBranch_, ui::everyRow(ui::lookup(ui::look::BranchMaster)));
    chkName_ = new QCheckBox("Name Selection", this);
    chkName_->setObjectName("chkName");
    optAcntNo_ = new QRadioButton("A/c No Entry", this);
    optAcntNo_->setObjectName("optAcntNo");
    optAcntNo_->setChecked(true);
    optCardNo_ = new QRadioButton("Card No Selection", this);
    optCardNo_->setObjectName("optCardNo");
    cmdOk_ = new QPushButton("      &Ok", this);
    cmdOk_->setObjectName("cmdOk");
    cmdCancel_ = new QPushButton("       &Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    connect(cmdOk_, &QPushButton::clicked, this, &frmRDDepoOption::cmdOk_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QWidget::close);

    auto* fields = new QGroupBox(this);
    auto* g = new QGridLayout(fields);
    g->addWidget(new QLabel("Deposit Date", this), 0, 0);
    g->addWidget(mhdDepoDate_, 0, 1);
    g->addWidget(new QLabel("Branch", this), 1, 0);
    g->addWidget(QDBBranch_, 1, 1);
    g->addWidget(chkName_, 2, 1);
    auto* entry = new QGroupBox(this);
    auto* e = new QHBoxLayout(entry);
    e->addWidget(optAcntNo_);
    e->addWidget(optCardNo_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    auto* main = new QVBoxLayout(this);
    main->addWidget(fields);
    main->addWidget(entry);
    main->addLayout(buttons);

    for (QWidget* w : std::initializer_list<QWidget*>{mhdDepoDate_, QDBBranch_, chkName_, optAcntNo_, optCardNo_,
                                                      cmdOk_, cmdCancel_})
        w->installEventFilter(this);

    opener_ = [](bool bName, bool bAcnt, dao::Date dtDepo, std::int32_t iBrnc) {
        auto* w = new frmRDDepoWithAslass;
        shell::addChild(w);
        w->Menu(bName, bAcnt, dtDepo, iBrnc);
    };
}

frmRDDepoOption::~frmRDDepoOption() = default;

void frmRDDepoOption::cmdOk_Click()
{
    const dao::Variant b = QDBBranch_->Value();
    if (b.isNull() || b.isEmpty()) {
        widgets::MsgBox("Invalid Branch Selection");
        return;
    }
    // The date goes on as entered; a blank one is today's.
    const dao::Date depo = mhdDepoDate_->date().value_or(dao::Date::today());
    if (opener_) opener_(chkName_->isChecked(), optAcntNo_->isChecked(), depo, static_cast<std::int32_t>(b.toLong()));
}

void frmRDDepoOption::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool frmRDDepoOption::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && event->type() == QEvent::FocusIn) ui::modLibMisc::HighlightControl(w);
    if (w && event->type() == QEvent::FocusOut) ui::modLibMisc::UnhighlightControl(w);
    if (w && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && qobject_cast<QPushButton*>(w)) {
            static_cast<QPushButton*>(w)->click();
            return true;
        }
        // Enter moves on, unless the branch list is open and takes it as the choice.
        if (enter && !(w == QDBBranch_ && QDBBranch_->isListOpen())) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void openLotDepositOption(const shell::FormCall&) { shell::addChild(new frmRDDepoOption); }

}  // namespace kd::schemes::rd
