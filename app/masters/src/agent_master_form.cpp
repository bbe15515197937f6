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

// Between the scheme's values and the binder's row (the shown prefix's
// columns without the prefix), until the record hands its row over itself.
dao::Variant dateOrNull(const std::optional<dao::Date>& d) { return d ? dao::Variant(*d) : dao::Variant(dao::Null); }
dao::Variant codeOrNull(std::int16_t c) { return c >= 0 ? dao::Variant(c) : dao::Variant(dao::Null); }

dao::RowValues toRow(const AgentSchemeValues& v)
{
    dao::RowValues row{{"AgentSince", dateOrNull(v.since)},
                       {"AgencyRenual", dateOrNull(v.renewal)},
                       {"AuthorityNumber", v.authority},
                       {"CertificateNo", v.certificate},
                       {"City", codeOrNull(v.city)},
                       {"Branch", codeOrNull(v.branch)}};
    row["AslassLimit"] = v.aslassLimit ? dao::Variant(QString::number(v.aslassLimit->toDouble(), 'f', 0).toStdString())
                                       : dao::Variant(std::string("10000"));
    return row;
}

AgentSchemeValues fromRow(const dao::RowValues& row, int scheme)
{
    AgentSchemeValues v;
    auto date = [&](const char* c) -> std::optional<dao::Date> {
        const dao::Variant& d = row.at(c);
        return d.isDate() ? std::optional<dao::Date>(d.toDate()) : std::nullopt;
    };
    v.since = date("AgentSince");
    v.renewal = date("AgencyRenual");
    v.authority = row.at("AuthorityNumber").toString();
    v.certificate = row.at("CertificateNo").toString();
    if (const dao::Variant& c = row.at("City"); !c.isNull()) v.city = c.toInt();
    if (const dao::Variant& b = row.at("Branch"); !b.isNull()) v.branch = b.toInt();
    if (scheme == 5) {
        bool ok = false;
        const double limit = QString::fromStdString(row.at("AslassLimit").toString()).trimmed().toDouble(&ok);
        v.aslassLimit = dao::Currency::fromDouble(ok ? limit : 10000.0);
    }
    return v;
}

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

    ui::Binder& b = binder();
    b.bind("AgentSince", txtAgentSince_);
    b.bind("AgencyRenual", txtRenewalDate_);
    b.bind("AuthorityNumber", txtAuthorityNo_).size(20);
    b.bind("CertificateNo", txtCertificateNo_).size(20);
    b.bindCodeList("City", qdbCity_, kd::gdbCommon, 11, false);
    b.bind("Branch", QDBBranch_);
    b.bind("AslassLimit", TxtAslassLimit_);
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
    return toRow(v);
}

AgentSchemeValues frmAgentMaster::collect() const { return fromRow(binder().values(), scheme_); }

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
    const AgentSchemeValues v = fromRow(row, scheme_);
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
