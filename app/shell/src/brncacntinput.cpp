#include <shell/brncacntinput.h>

#include <kd/data/databases.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/pickrange.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/text.h>

#include <shell/forms.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace kd {

frmBrncAcntInput::frmBrncAcntInput(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmBrncAcntInput");
    setWindowTitle("RD Branch Wise");
    const ui::PickRangeParts parts = ui::buildPickRangeDialog(
        this,
        [this](QGroupBox* frame1) {
            branch_ = new widgets::QDBCombo(frame1);
            branch_->setObjectName("qdbBrnch");
            account_ = new QLineEdit(frame1);
            account_->setObjectName("txtAcntNo");
            ui::addPickRow(frame1, 0, "lblBrnch", "Branch Name", branch_);
            ui::addPickRow(frame1, 1, "lblAcnt", "Account No", account_);
        },
        "      &Ok", "       &Cancel");
    from_ = parts.from;
    upto_ = parts.upto;
    ok_ = parts.ok;
    close_ = parts.close;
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
    if (!ui::pickRangeDatesReadable({from_, upto_}, this)) return;
    // What the boxes show: one emptied since an earlier OK gives no date.
    keptFrom_ = from_->date().value_or(dao::Date());
    keptUpto_ = upto_->date().value_or(dao::Date());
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
