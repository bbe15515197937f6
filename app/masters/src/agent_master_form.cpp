#include <masters/agency_forms.h>
#include <masters/branch.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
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
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

frmAgentMaster::frmAgentMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmAgentMaster");
    auto* form = new QFormLayout;
    txtAgentSince_ = new widgets::DateBox(this);
    txtAgentSince_->setObjectName("txtAgentSince");
    txtRenewalDate_ = new widgets::DateBox(this);
    txtRenewalDate_->setObjectName("txtRenewalDate");
    txtAuthorityNo_ = new QLineEdit(this);
    txtAuthorityNo_->setObjectName("txtAuthorityNo");
    txtAuthorityNo_->setMaxLength(20);
    txtCertificateNo_ = new QLineEdit(this);
    txtCertificateNo_->setObjectName("txtCertificateNo");
    txtCertificateNo_->setMaxLength(20);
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

    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOk");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* del = new QPushButton("&Delete", this);
    del->setObjectName("cmdDelete");
    del->setEnabled(false);  // rows are never deleted here
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(del);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &frmAgentMaster::cmdOk);
    connect(cancel, &QPushButton::clicked, this, &frmAgentMaster::cmdCancel);
    auto touched = [this] {
        if (!loading_) modified_ = true;
    };
    for (QLineEdit* e : {static_cast<QLineEdit*>(txtAgentSince_), static_cast<QLineEdit*>(txtRenewalDate_),
                         txtAuthorityNo_, txtCertificateNo_, TxtAslassLimit_})
        connect(e, &QLineEdit::textChanged, this, touched);
    connect(qdbCity_, &widgets::QDBCombo::Changed, this, touched);
    connect(QDBBranch_, &widgets::QDBCombo::Changed, this, touched);
    connect(txtAgentSince_, &QLineEdit::editingFinished, this, &frmAgentMaster::agentSinceLeft);
    connect(QDBBranch_, &widgets::QDBCombo::NewEntryRequest, this, [this] { openBranch(true); });
    connect(QDBBranch_, &widgets::QDBCombo::EditEntryRequest, this, [this](dao::Variant*) { openBranch(false); });
    auto geneHelp = [this](bool add) { editCodeList(qdbCity_, geneHelp_, 11, add); };
    connect(qdbCity_, &widgets::QDBCombo::NewEntryRequest, this, [=] { geneHelp(true); });
    connect(qdbCity_, &widgets::QDBCombo::EditEntryRequest, this, [=](dao::Variant*) { geneHelp(false); });
    ui::installFormBehaviour(this);
}

frmAgentMaster::~frmAgentMaster()
{
    if (branches_ && branches_.isOpen()) branches_.close();
    if (geneHelp_ && geneHelp_.isOpen()) geneHelp_.close();
}

void frmAgentMaster::setTarget(std::int16_t agntSno, std::map<int, AgentSchemeValues>* held)
{
    agntSno_ = agntSno;
    held_ = held;
}

void frmAgentMaster::Menu(int iGCalledFrom, int iGPackageCode, int /*vbModalNonModal*/)
{
    calledFrom_ = iGCalledFrom;
    mode_ = iGPackageCode;
    reported_ = false;
    if (trimmed(kd::gsPosFile).empty() || (!held_ && agntSno_ <= 0)) {
        widgets::MsgBox("Define Agent Group....");
        reported_ = true;
        emit ProcessOver(action_, agntSno_, changed_);
        return;
    }
    const bool rd = mode_ == 5;
    lblAslassLimit_->setVisible(rd);
    TxtAslassLimit_->setVisible(rd);
    load();
    showForm(this, false);
}

void frmAgentMaster::load()
{
    loading_ = true;
    modified_ = false;
    if (!branches_ || !branches_.isOpen()) {
        branches_ = openTable(kd::gdbCommon, "BranchMaster", "O_BRNC_SNO");
        QDBBranch_->CodeField = "BRNC_Sno";
        QDBBranch_->NameField = "BRNC_Name";
        QDBBranch_->CodeOrder = "O_BRNC_SNO";
        QDBBranch_->NameOrder = "O_BRNC_NAME";
        QDBBranch_->setRecordSource(branches_);
    }
    if (!geneHelp_ || !geneHelp_.isOpen()) {
        geneHelp_ = openTable(kd::gdbCommon, "GENE_HELP", "O_GHLP_TYPE_CODE");
        qdbCity_->CodeField = "Help_Code";
        qdbCity_->NameField = "Help_Desc";
        qdbCity_->CodeOrder = "O_GHLP_TYPE_CODE";
        qdbCity_->NameOrder = "O_GHLP_TYPE_DESC";
        qdbCity_->Prefix = dao::Variant(11);
        connect(qdbCity_, &widgets::QDBCombo::RowFilter, this, [](dao::Recordset& rs, bool* accept) {
            *accept = rs.value("Help_Type").toLong() == 11 && rs.value("Help_Code").toLong() > 1;
        });
        qdbCity_->setRecordSource(geneHelp_);
    }
    const dao::Date today = runDate();
    AgentSchemeValues v;
    v.since = today;
    v.renewal = dao::Date::fromYmd(today.year() + 1, today.month(), today.day()).addDays(-1);
    setWindowTitle(qs(agentMasterCaption(mode_)));
    bool found = false;
    if (held_) {
        if (auto it = held_->find(mode_); it != held_->end()) {
            v = it->second;
            found = true;
        }
    } else {
        AgentSchemeValues stored;
        found = LoadAgentMaster(kd::gdbCommon, agntSno_, mode_, stored);
        if (found) v = stored;
    }
    show(v);
    if (found) modified_ = false;
    changed_ = false;
    loading_ = false;
}

void frmAgentMaster::show(const AgentSchemeValues& v)
{
    txtAgentSince_->setDate(v.since);
    txtRenewalDate_->setDate(v.renewal);
    txtAuthorityNo_->setText(qs(v.authority));
    txtCertificateNo_->setText(qs(v.certificate));
    qdbCity_->setValue(v.city >= 0 ? dao::Variant(v.city) : dao::Variant(dao::Null));
    QDBBranch_->setValue(v.branch >= 0 ? dao::Variant(v.branch) : dao::Variant(dao::Null));
    if (mode_ == 5 && v.aslassLimit) TxtAslassLimit_->setText(QString::number(v.aslassLimit->toDouble(), 'f', 0));
}

AgentSchemeValues frmAgentMaster::collect() const
{
    AgentSchemeValues v;
    v.since = txtAgentSince_->date();
    v.renewal = txtRenewalDate_->date();
    v.authority = str(txtAuthorityNo_->text());
    v.certificate = str(txtCertificateNo_->text());
    const dao::Variant city = qdbCity_->Value();
    if (!city.isNull()) v.city = city.toInt();
    const dao::Variant branch = QDBBranch_->Value();
    if (!branch.isNull()) v.branch = branch.toInt();
    if (mode_ == 5) {
        bool ok = false;
        const double limit = TxtAslassLimit_->text().trimmed().toDouble(&ok);
        v.aslassLimit = dao::Currency::fromDouble(ok ? limit : 10000.0);
    }
    return v;
}

bool frmAgentMaster::ValidateData()
{
    std::string field;
    const std::string msg = ValidateAgentMaster(collect(), &field);
    if (msg.empty()) return true;
    infoBox(msg, "VELTRA");
    if (auto* w = findChild<QWidget*>(qs(field))) w->setFocus();
    return false;
}

void frmAgentMaster::agentSinceLeft()
{
    if (!trimmed(str(txtCertificateNo_->text())).empty()) return;
    if (auto d = txtAgentSince_->date())
        txtRenewalDate_->setDate(dao::Date::fromYmd(d->year() + 1, d->month(), d->day()).addDays(-1));
}

void frmAgentMaster::cmdOk()
{
    if (!modified_) {
        close();
        return;
    }
    if (!ValidateData()) return;
    const AgentSchemeValues v = collect();
    if (held_) {
        (*held_)[mode_] = v;  // stored with the agency under the number it gets
    } else {
        try {
            dao::inTransaction(kd::gdbCommon.workspace(), [&] { StoreAgentMaster(kd::gdbCommon, agntSno_, mode_, v); });
        } catch (const std::exception& e) {
            infoBox("The agent details could not be saved.\n" + describe(e));
            return;
        }
        if (services().makeAgentCurrent) services().makeAgentCurrent(agntSno_);
    }
    changed_ = true;
    action_ = 1;
    close();
}

void frmAgentMaster::cmdCancel()
{
    if (modified_) {
        if (!quitConfirm(str(windowTitle()))) return;
    } else {
        action_ = 2;
    }
    changed_ = false;
    close();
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
    });
    const dao::Variant v = QDBBranch_->Value();
    if (add || v.isNull())
        f->Addn(true, true);
    else
        f->Altr(v.toInt(), true, true);
}

void frmAgentMaster::keyPressEvent(QKeyEvent* e) { QWidget::keyPressEvent(e); }

void frmAgentMaster::closeEvent(QCloseEvent* e)
{
    ui::setGctlLastFocus(nullptr);
    if (branchForm_) branchForm_->close();
    if (!reported_) {
        reported_ = true;
        emit ProcessOver(action_, agntSno_, changed_);
    }
    e->accept();
}

}  // namespace kd::masters
