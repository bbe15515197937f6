#include <masters/agency_forms.h>
#include <masters/branch.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <kd/data/paths.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

namespace {
// The ASLASS group limit an RD agent starts with, and keeps for a limit that is no number.
const dao::Currency kDefaultAslassLimit = dao::Currency::fromWhole(10000);
}  // namespace

frmAgentMaster::frmAgentMaster(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmAgentMaster");
    auto* form = new QFormLayout;
    txtAgentSince_ = new widgets::DateBox(this);
    txtAgentSince_->setObjectName("txtAgentSince");
    txtRenewalDate_ = new widgets::DateBox(this);
    txtRenewalDate_->setObjectName("txtRenewalDate");
    txtAuthorityNo_ = new QLineEdit(this);
    txtAuthorityNo_->setObjectName("txtAuthorityNo");
    txtCertificateNo_ = new QLineEdit(this);
    txtCertificateNo_->setObjectName("txtCertificateNo");
    qdbCity_ = new widgets::QDBCombo(this);
    qdbCity_->setObjectName("qdbCity");
    QDBBranch_ = new widgets::QDBCombo(this);
    QDBBranch_->setObjectName("QDBBranch");
    TxtAslassLimit_ = new QLineEdit("10000", this);
    TxtAslassLimit_->setObjectName("TxtAslassLimit");
    TxtAslassLimit_->setValidator(new QDoubleValidator(0, 1e12, 2, TxtAslassLimit_));
    lblAslassLimit_ = new QLabel("Aslass Grp Limit", this);
    form->addRow("Agent Since", txtAgentSince_);
    form->addRow("Renewal Date", txtRenewalDate_);
    form->addRow("Authority No.", txtAuthorityNo_);
    form->addRow("Code No.", txtCertificateNo_);
    form->addRow("City", qdbCity_);
    form->addRow("Branch", QDBBranch_);
    form->addRow(lblAslassLimit_, TxtAslassLimit_);
    lblAslassLimit_->hide();
    TxtAslassLimit_->hide();
    okButton()->setText("&OK");
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttonRow());

    connect(txtAgentSince_, &QLineEdit::editingFinished, this, &frmAgentMaster::agentSinceLeft);
    connect(QDBBranch_, &widgets::QDBCombo::NewEntryRequest, this, [this] { openBranch(true); });
    connect(QDBBranch_, &widgets::QDBCombo::EditEntryRequest, this, [this](dao::Variant*) { openBranch(false); });
}

frmAgentMaster::~frmAgentMaster()
{
    if (branches_ && branches_.isOpen()) branches_.close();
}

void frmAgentMaster::setTarget(std::int16_t agntSno, std::map<int, AgentSchemeValues>* held)
{
    agntSno_ = agntSno;
    held_ = held;
}

void frmAgentMaster::Menu(int iGCalledFrom, int iGPackageCode, int /*vbModalNonModal*/)
{
    calledFrom_ = iGCalledFrom;
    scheme_ = iGPackageCode;
    if (dao::isBlank(kd::gsPosFile) || (!held_ && agntSno_ <= 0)) {
        widgets::MsgBox("Define Agent Group....");
        emit ProcessOver(0, agntSno_, false);
        return;
    }
    const bool rd = scheme_ == 5;
    lblAslassLimit_->setVisible(rd);
    TxtAslassLimit_->setVisible(rd);
    openEdit(agntSno_, true, true);
    showForm(this, false);
}

void frmAgentMaster::prepare(Setup& s)
{
    s.caption = agentMasterCaption(scheme_);
    s.modeInCaption = false;
    s.what = "The agent details";
    s.db = kd::gdbCommon;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;

    branches_ = openTable(kd::gdbCommon, "BranchMaster", "O_BRNC_SNO");
    QDBBranch_->CodeField = "BRNC_Sno";
    QDBBranch_->NameField = "BRNC_Name";
    QDBBranch_->NameFallbackField = "Brnc_NameD";  // a branch without a print name shows its name
    QDBBranch_->CodeOrder = "O_BRNC_SNO";
    QDBBranch_->NameOrder = "O_BRNC_NAME";
    QDBBranch_->setRecordSource(branches_);

    // The shown scheme's columns of the agency's row.
    const std::string p = shownPrefix(scheme_) + "_";
    ui::Binder& b = binder();
    b.bind(p + "AgentSince", txtAgentSince_);
    b.bind(p + "AgencyRenual", txtRenewalDate_);
    b.bind(p + "AuthorityNumber", txtAuthorityNo_).size(20);
    b.bind(p + "CertificateNo", txtCertificateNo_).size(20);
    b.bindCodeList(p + "City", qdbCity_, kd::gdbCommon, 11, false);
    b.bind(p + "Branch", QDBBranch_);
    b.bind("RD_AslassLimit", TxtAslassLimit_);
}

dao::RowValues frmAgentMaster::fetch(std::int32_t, bool)
{
    const dao::Date today = runDate();
    AgentSchemeValues v;
    v.since = today;
    v.renewal = yearLessADay(today);
    if (held_) {
        if (auto it = held_->find(scheme_); it != held_->end()) v = it->second;
    } else {
        AgentSchemeValues stored;
        if (LoadAgentMaster(kd::gdbCommon, agntSno_, scheme_, stored)) v = stored;
    }
    if (scheme_ == 5 && !v.aslassLimit) v.aslassLimit = kDefaultAslassLimit;
    return agentMasterRowMap(shownPrefix(scheme_)).toValues(v);
}

AgentSchemeValues frmAgentMaster::fromForm(dao::RowValues row) const
{
    if (scheme_ == 5) {
        bool number = false;
        QString::fromStdString(row["RD_AslassLimit"].toString()).trimmed().toDouble(&number);
        if (!number) row["RD_AslassLimit"] = kDefaultAslassLimit;
    }
    AgentSchemeValues v;
    agentMasterRowMap(shownPrefix(scheme_)).fromValues(row, v);
    return v;
}

AgentSchemeValues frmAgentMaster::collect() const { return fromForm(binder().values()); }

bool frmAgentMaster::ValidateData()
{
    // Typed text that is no date is told as such, not as a missing date.
    const std::pair<widgets::DateBox*, const char*> dates[] = {
        {txtAgentSince_, "Invalid Agency Start Date."}, {txtRenewalDate_, "Invalid Agency Renewal Date."}};
    for (const auto& [box, message] : dates)
        if (!box->isBlank() && !box->isValidDate()) {
            infoBox(message, "VELTRA");
            box->setFocus();
            return false;
        }
    std::string field;
    const std::string msg = ValidateAgentMaster(collect(), &field);
    if (msg.empty()) return true;
    infoBox(msg, "VELTRA");
    if (auto* w = findChild<QWidget*>(qs(field))) w->setFocus();
    return false;
}

void frmAgentMaster::agentSinceLeft()
{
    if (!dao::isBlank(str(txtCertificateNo_->text()))) return;
    if (auto d = txtAgentSince_->date())
        txtRenewalDate_->setDate(yearLessADay(*d));
}

std::int32_t frmAgentMaster::store(const dao::RowValues& row, bool)
{
    const AgentSchemeValues v = fromForm(row);
    if (held_)
        (*held_)[scheme_] = v;  // stored with the agency under the number it gets
    else
        StoreAgentMaster(kd::gdbCommon, agntSno_, scheme_, v);
    return agntSno_;
}

void frmAgentMaster::shown() { deleteButton()->setEnabled(false); }  // rows are never deleted here

bool frmAgentMaster::saved()
{
    if (!held_ && services().makeAgentCurrent) services().makeAgentCurrent(agntSno_);
    return true;
}

void frmAgentMaster::openBranch(bool add)
{
    auto* f = new frmBranchN;
    branchForm_ = f;
    setEnabled(false);
    connect(f, &frmBranchN::ProcessOver, this, [this](int, int code, bool) {
        setEnabled(true);
        if (code > 0) {
            QDBBranch_->setRecordSource(branches_);
            QDBBranch_->setValue(dao::Variant(static_cast<std::int16_t>(code)));
        }
        // Once the branch form is gone, this form comes back in front: left
        // where the closing put it, it hides behind the agency form it blocks.
        QTimer::singleShot(0, this, [this] {
            shell::activateForm(this);
            QDBBranch_->setFocus();
        });
    });
    const dao::Variant v = QDBBranch_->Value();
    if (add || v.isNull())
        f->Addn(true, true);
    else
        f->Altr(v.toInt(), true, true);
}

void frmAgentMaster::closeEvent(QCloseEvent* e)
{
    if (branchForm_) branchForm_->close();
    ui::EntryForm::closeEvent(e);
}

}  // namespace kd::masters
