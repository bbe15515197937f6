#include <shell/brncacntinput.h>

#include <kd/data/databases.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <shell/forms.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd {

frmBrncAcntInput::frmBrncAcntInput(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmBrncAcntInput");
    setWindowTitle("RD Branch Wise");
    auto* frame1 = new QGroupBox(this);
    frame1->setObjectName("Frame1");
    auto* g1 = new QGridLayout(frame1);
    branch_ = new widgets::QDBCombo(frame1);
    branch_->setObjectName("qdbBrnch");
    account_ = new QLineEdit(frame1);
    account_->setObjectName("txtAcntNo");
    auto* lblBrnch = new QLabel("Branch Name", frame1);
    lblBrnch->setObjectName("lblBrnch");
    auto* lblAcnt = new QLabel("Account No", frame1);
    lblAcnt->setObjectName("lblAcnt");
    g1->addWidget(lblBrnch, 0, 0);
    g1->addWidget(branch_, 0, 1);
    g1->addWidget(lblAcnt, 1, 0);
    g1->addWidget(account_, 1, 1);

    auto* frmeDate = new QGroupBox("Date Range", this);
    frmeDate->setObjectName("frmeDate");
    auto* g2 = new QGridLayout(frmeDate);
    from_ = new widgets::DateBox(frmeDate);
    from_->setObjectName("mhdStartDate");
    upto_ = new widgets::DateBox(frmeDate);
    upto_->setObjectName("mhdEndDate");
    auto* lblFrom = new QLabel("From:", frmeDate);
    lblFrom->setObjectName("lblFrom");
    auto* lblUpto = new QLabel("Upto:", frmeDate);
    lblUpto->setObjectName("lblUpto");
    g2->addWidget(lblFrom, 0, 0);
    g2->addWidget(from_, 0, 1);
    g2->addWidget(lblUpto, 0, 2);
    g2->addWidget(upto_, 0, 3);

    ok_ = new QPushButton("      &Ok", this);
    ok_->setObjectName("cmdOk");
    ok_->setAutoDefault(false);
    close_ = new QPushButton("       &Cancel", this);
    close_->setObjectName("cmdClose");
    close_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(close_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(frame1);
    lay->addWidget(frmeDate);
    lay->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &frmBrncAcntInput::onOk);
    connect(close_, &QPushButton::clicked, this, [this] {
        keptStatus_ = false;
        reject();
    });

    float factor = 1;
    ui::FitForm(this, shell::mainWindowWidget(), true, true, factor);
    // The branches of the common file, by serial and by name.
    branches_ = gdbCommon.openRecordset("BranchMaster", dao::RecordsetType::Table);
    branches_.setIndex("O_BRNC_SNO");
    branch_->CodeField = "Brnc_Sno";
    branch_->NameField = "Brnc_Name";
    branch_->NameFallbackField = "Brnc_NameD";  // a branch without a print name shows its name
    branch_->CodeOrder = "O_Brnc_SNO";
    branch_->NameOrder = "O_Brnc_NAME";
    branch_->setRecordSource(branches_);
    ui::installFormBehaviour(this);
}

frmBrncAcntInput::~frmBrncAcntInput()
{
    if (branches_ && branches_.isOpen()) branches_.close();
    ui::setGctlLastFocus(nullptr);
}

void frmBrncAcntInput::onOk()
{
    if (auto d = from_->date()) keptFrom_ = *d;
    if (auto d = upto_->date()) keptUpto_ = *d;
    const dao::Variant code = branch_->Value();
    keptBranch_ = code.isNull() || code.isEmpty() ? -1 : code.toLong();
    const std::string text = account_->text().toStdString();
    keptAccount_ = dao::trim(text);
    if (keptBranch_ == -1 && text.empty()) {
        keptStatus_ = false;
        widgets::MsgBox("Please, Enter A/c No or Branch", widgets::msgbox::OKOnly, widgets::kProgramTitle);
        return;
    }
    keptStatus_ = true;
    accept();
}

void frmBrncAcntInput::Menu(long& branch, std::string& accountNo, dao::Date& from, dao::Date& upto, bool& status)
{
    exec();
    branch = keptBranch_;
    accountNo = keptAccount_;
    from = keptFrom_;
    upto = keptUpto_;
    status = keptStatus_;
}

}  // namespace kd
