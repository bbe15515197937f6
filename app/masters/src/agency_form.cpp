#include <masters/agency_forms.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <shell/agency_state.h>
#include <ui/libmisc.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

namespace {

constexpr const char* kRDRuleCaption =
    "RD accounts opened between 1st Day and 15th Day of a calendar month, the each subsequent deposit in the "
    "account shall be made up to 15th day of next month and in case of RD accounts opened between 16th Day and "
    "last working Day of the calendar month, the each subsequent deposit in the account shall be made up to end "
    "of next month.";

// `offersNew`: code 1 is the "new entry" row of a list the user may add to;
// the lists that only carry a stored code keep it.
void bindHelpCombo(widgets::QDBCombo* c, dao::Recordset rs, int helpType, QObject* owner, bool offersNew = true,
                   const char* nameField = "Help_Desc", const char* nameOrder = "O_GHLP_TYPE_DESC")
{
    c->CodeField = "Help_Code";
    c->NameField = nameField;
    c->CodeOrder = "O_GHLP_TYPE_CODE";
    c->NameOrder = nameOrder;
    c->Prefix = dao::Variant(helpType);
    QObject::connect(c, &widgets::QDBCombo::RowFilter, owner, [helpType, offersNew](dao::Recordset& r, bool* accept) {
        *accept = r.value("Help_Type").toLong() == helpType && (!offersNew || r.value("Help_Code").toLong() != 1);
    });
    c->setRecordSource(rs);
}

// The combo's code when its text names an entry; otherwise the code held.
std::int16_t comboCode(const widgets::QDBCombo* c, std::int16_t held)
{
    const dao::Variant v = c->Value();
    return v.isNull() ? held : v.toInt();
}

}  // namespace

frmAgency::frmAgency(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmAgency");
    loading_ = true;
    getCompDescr(0);
    mode_ = kd::gsAgntNo == "00" ? 1 : 2;

    auto mk = [this](const char* name, int max) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(max);
        connect(e, &QLineEdit::textChanged, this, [this] {
            if (!loading_) changed_ = true;
        });
        return e;
    };
    txtAgntAgrp_ = new widgets::QDBCombo(this);
    txtAgntAgrp_->setObjectName("txtAgntAgrp");
    txtAgntTitle_ = new widgets::QDBCombo(this);
    txtAgntTitle_->setObjectName("txtAgntTitle");
    txtAgntCity_ = new widgets::QDBCombo(this);
    txtAgntCity_->setObjectName("txtAgntCity");
    txtAgntName_ = mk("txtAgntName", 30);
    imgCompLogo_ = new QLabel(this);
    imgCompLogo_->setObjectName("imgCompLogo");
    imgCompLogo_->setFixedHeight(60);
    for (int i = 0; i < 4; ++i) txtAgntAdd_[i] = mk(("txtAgntAdd" + std::to_string(i + 1)).c_str(), 40);
    txtAgntPinCd_ = mk("txtAgntPinCd", 8);
    txtAgntPhnO_ = mk("txtAgntPhnO", 20);
    txtAgntPhnR_ = mk("txtAgntPhnR", 20);
    txtAgntMobil_ = mk("txtAgntMobil", 20);
    txtAgntPagNo_ = mk("txtAgntPagNo", 20);
    txtAgntEMail_ = mk("txtAgntEMail", 30);
    txtAgntFaxNo_ = mk("txtAgntFaxNo", 20);
    auto mkChk = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        connect(c, &QCheckBox::clicked, this, [this] { changed_ = true; });
        return c;
    };
    chkAgntAsk2_ = mkChk("chkAgntAsk2", "With NSC/KVP/RD/PPF");
    chkTDSRound_ = mkChk("chkTDSRound", "TDS Rounded  (Y/N)");
    chkPnltyRound_ = mkChk("chkPnltyRound", "RD Penalty Rounded  (Y/N)");
    chkRDRule_ = mkChk("chkRDRule", kRDRuleCaption);
    chkRDRule_->setStyleSheet("QCheckBox { max-width: 520px; }");
    auto mkBtn = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    cmdNSC_ = mkBtn("cmdNSC", "&SAS");
    cmdRD_ = mkBtn("cmdRD", "&RD");
    cmdPPF_ = mkBtn("cmdPPF", "PP&F");
    lblSAS_ = new QLabel("SAS(Standardized Agency System) : Agency for NSC, KVP, FD, MIS,SCSS(Senior Citizen Saving Scheme)",
                         this);
    lblSAS_->setWordWrap(true);
    txtAgntDOB_ = new widgets::DateBox(this);
    txtAgntDOB_->setObjectName("txtAgntDOB");
    txtFinYearB_ = new widgets::DateBox(this);
    txtFinYearB_->setObjectName("txtFinYearB");
    for (auto* d : {txtAgntDOB_, txtFinYearB_})
        connect(d, &QLineEdit::textChanged, this, [this] {
            if (!loading_) changed_ = true;
        });
    optMale_ = new QRadioButton("Male", this);
    optMale_->setObjectName("optMale");
    optFemale_ = new QRadioButton("Female", this);
    optFemale_->setObjectName("optFemale");
    connect(optMale_, &QRadioButton::clicked, this, [this] { changed_ = true; });
    connect(optFemale_, &QRadioButton::clicked, this, [this] { changed_ = true; });
    cmdPassword_ = mkBtn("cmdPassword", "&Password");
    cmdLogo_ = mkBtn("cmdLogo", "&Logo");
    cmdDelete_ = mkBtn("cmdDelete", "&Delete");
    cmdCancel_ = mkBtn("cmdCancel", "&Cancel");
    cmdOk_ = mkBtn("cmdOk", "&OK");
    // Fields that are never shown: they only carry the row's values from load
    // to save, so they stay out of the layout.
    auto mkCombo = [this](const char* name) {
        auto* c = new widgets::QDBCombo(this);
        c->setObjectName(name);
        return c;
    };
    txtCompSno_ = mkCombo("txtCompSno");
    txtBrncSno_ = mkCombo("txtBrncSno");
    txtAgntClass_ = mkCombo("txtAgntClass");
    txtAgntClub_ = mkCombo("txtAgntClub");
    txtAgntCode_ = mk("txtAgntCode", 10);
    txtDoCode_ = mk("txtDoCode", 20);
    txtAgntLicNo_ = mk("txtAgntLicNo", 15);
    txtAgntEduQ_ = mk("txtAgntEduQ", 15);
    txtAgntProfQ_ = mk("txtAgntProfQ", 15);
    auto mkDate = [this](const char* name) {
        auto* d = new widgets::DateBox(this);
        d->setObjectName(name);
        connect(d, &QLineEdit::textChanged, this, [this] {
            if (!loading_) changed_ = true;
        });
        return d;
    };
    txtAgntLicED_ = mkDate("txtAgntLicED");
    txtAgntSince_ = mkDate("txtAgntSince");
    txtAgntQualSince_ = mkDate("txtAgntQualSince");
    chkUnderDO_ = mkChk("chkUnderDO", "Under D.O.");
    chkAgntAskECS_ = mkChk("chkAgntAskECS", "Electronic Clearing Services");
    chkMultiLanguage_ = mkChk("chkMultiLanguage", "Hindi Language Required");
    chkPrHindiName_ = mkChk("chkPrHindiName", "Print Hindi Name && Address in Hindi Reports");
    cmdHindi_ = mkBtn("cmdHindi", "Hindi");
    cmdKVP_ = mkBtn("cmdKVP", "&KVP");
    cmdFD_ = mkBtn("cmdFD", "F&D");
    cmdMIS_ = mkBtn("cmdMIS", "&MIS");
    cmdSCSS_ = mkBtn("cmdSCSS", "S&CSS");

    // Layout: upper frame, logo, tabs, buttons.
    auto* upper = new QFormLayout;
    upper->addRow("Agent Group", txtAgntAgrp_);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(txtAgntTitle_, 1);
    nameRow->addWidget(txtAgntName_, 3);
    upper->addRow("Name", nameRow);
    auto* head = new QHBoxLayout;
    head->addLayout(upper, 3);
    head->addWidget(imgCompLogo_, 1);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName("SSTab1");
    auto* tAddress = new QWidget;
    auto* la = new QFormLayout(tAddress);
    la->addRow("Address", txtAgntAdd_[0]);
    for (int i = 1; i < 4; ++i) la->addRow("", txtAgntAdd_[i]);
    la->addRow("City", txtAgntCity_);
    la->addRow("Pin Code", txtAgntPinCd_);
    la->addRow("Phone (Off)", txtAgntPhnO_);
    la->addRow("Phone (Resi)", txtAgntPhnR_);
    auto* tMobile = new QWidget;
    auto* lm = new QFormLayout(tMobile);
    lm->addRow("Mobile", txtAgntMobil_);
    lm->addRow("Pager", txtAgntPagNo_);
    lm->addRow("E-Mail", txtAgntEMail_);
    lm->addRow("Fax", txtAgntFaxNo_);
    auto* tNsc = new QWidget;
    auto* ln = new QVBoxLayout(tNsc);
    auto* schemeRow = new QHBoxLayout;
    schemeRow->addWidget(chkAgntAsk2_);
    schemeRow->addWidget(cmdNSC_);
    schemeRow->addWidget(cmdRD_);
    schemeRow->addWidget(cmdPPF_);
    for (QPushButton* b : {cmdKVP_, cmdFD_, cmdMIS_, cmdSCSS_}) schemeRow->addWidget(b);
    schemeRow->addStretch();
    ln->addLayout(schemeRow);
    ln->addWidget(lblSAS_);
    ln->addWidget(chkTDSRound_);
    ln->addWidget(chkPnltyRound_);
    ln->addWidget(chkRDRule_);
    auto* tDates = new QWidget;
    auto* ld = new QFormLayout(tDates);
    ld->addRow("Date of Birth", txtAgntDOB_);
    auto* sex = new QHBoxLayout;
    sex->addWidget(optMale_);
    sex->addWidget(optFemale_);
    ld->addRow("Sex", sex);
    ld->addRow("Financial Year Beginning", txtFinYearB_);
    SSTab1_->addTab(tAddress, "Address");
    SSTab1_->addTab(tMobile, "Mobile-EMail");
    SSTab1_->addTab(tNsc, "NSC/KVP");
    SSTab1_->addTab(tDates, "Important Dates");
    auto* buttons = new QHBoxLayout;
    for (auto* b : {cmdPassword_, cmdLogo_, cmdDelete_, cmdHindi_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdOk_);
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(SSTab1_);
    top->addLayout(buttons);

    // Look-ups.
    agents_ = openTable(kd::gdbCommon, "AGENT", "O_AGNT_SNO");
    geneHelpTitle_ = openTable(kd::gdbCommon, "GENE_HELP", "O_GHLP_TYPE_CODE");
    geneHelpCity_ = openTable(kd::gdbCommon, "GENE_HELP", "O_GHLP_TYPE_CODE");
    txtAgntAgrp_->CodeField = "Agnt_Sno";
    txtAgntAgrp_->NameField = "Agnt_Name";
    txtAgntAgrp_->CodeOrder = "O_AGNT_SNO";
    txtAgntAgrp_->NameOrder = "O_AGNT_NAME";
    connect(txtAgntAgrp_, &widgets::QDBCombo::RowFilter, this, [](dao::Recordset& r, bool* accept) {
        const long sno = r.value("Agnt_Sno").toLong();
        const dao::Variant g = r.value("Agnt_Agrp");
        const long grp = g.isNull() ? 0 : g.toLong();
        *accept = sno > 1 && (grp == 0 || grp == 2) && sno != kd::gnSelAgntSno;
    });
    txtAgntAgrp_->setRecordSource(agents_);
    bindHelpCombo(txtAgntTitle_, geneHelpTitle_, 7, this);
    bindHelpCombo(txtAgntCity_, geneHelpCity_, 11, this);
    branches_ = openTable(kd::gdbCommon, "BRANCH", "O_BRNC_SNO");
    txtBrncSno_->CodeField = "Brnc_Sno";
    txtBrncSno_->NameField = "Brnc_Name";
    txtBrncSno_->CodeOrder = "O_BRNC_SNO";
    txtBrncSno_->NameOrder = "O_BRNC_NAME";
    txtBrncSno_->setRecordSource(branches_);
    geneHelpHidden_ = openTable(kd::gdbCommon, "GENE_HELP", "O_GHLP_TYPE_CODE");
    bindHelpCombo(txtCompSno_, geneHelpHidden_, 32, this, false);
    bindHelpCombo(txtAgntClass_, geneHelpHidden_, 26, this, false);
    bindHelpCombo(txtAgntClub_, geneHelpHidden_, 23, this, false, "Help_Short", "O_GHLP_TYPE_SHORT");

    agencyStor();
    toControls();

    connect(txtAgntAgrp_, &widgets::QDBCombo::ItemChosen, this, &frmAgency::groupChosen);
    // Leaving the combo on an existing group takes it as chosen; the row for a
    // new group is only acted on when picked from the list.
    connect(txtAgntAgrp_, &QLineEdit::editingFinished, this, [this] {
        if (!txtAgntAgrp_->IsMatched()) return;
        const int code = txtAgntAgrp_->Value().toInt();
        if (code != 2 && code != kd::gnAgntAgrp) groupChosen();
    });
    for (auto* c : {txtAgntAgrp_, txtAgntTitle_, txtAgntCity_, txtCompSno_, txtBrncSno_, txtAgntClass_, txtAgntClub_})
        connect(c, &widgets::QDBCombo::Changed, this, [this] {
            if (!loading_) changed_ = true;
        });
    connect(txtAgntCity_, &widgets::QDBCombo::ItemChosen, this, [this] {
        if (txtAgntCity_->IsMatched()) rec_.city = txtAgntCity_->Value().toInt();
    });
    auto geneHelp = [this](widgets::QDBCombo* c, dao::Recordset rs, int type, bool add) {
        editCodeList(c, rs, type, add);
        if (type == 11 && c->IsMatched()) rec_.city = c->Value().toInt();
    };
    connect(txtAgntTitle_, &widgets::QDBCombo::NewEntryRequest, this,
            [=, this] { geneHelp(txtAgntTitle_, geneHelpTitle_, 7, true); });
    connect(txtAgntTitle_, &widgets::QDBCombo::EditEntryRequest, this,
            [=, this](dao::Variant*) { geneHelp(txtAgntTitle_, geneHelpTitle_, 7, false); });
    connect(txtAgntCity_, &widgets::QDBCombo::NewEntryRequest, this,
            [=, this] { geneHelp(txtAgntCity_, geneHelpCity_, 11, true); });
    connect(txtAgntCity_, &widgets::QDBCombo::EditEntryRequest, this,
            [=, this](dao::Variant*) { geneHelp(txtAgntCity_, geneHelpCity_, 11, false); });

    connect(chkAgntAsk2_, &QCheckBox::clicked, this, &frmAgency::showSchemeButtons);
    for (int i = 0; i < 3; ++i)
        connect(txtAgntAdd_[i], &QLineEdit::textChanged, this, &frmAgency::addressCtrls);
    for (int i = 0; i < 3; ++i)
        connect(txtAgntAdd_[i], &QLineEdit::editingFinished, this, [this, i] {
            if (txtAgntAdd_[i]->text().isEmpty())
                for (int j = i + 1; j < 4; ++j) txtAgntAdd_[j]->clear();
        });
    connect(txtAgntPinCd_, &QLineEdit::editingFinished, this, [this] {
        SSTab1_->setCurrentIndex(1);
        txtAgntMobil_->setFocus();
    });
    connect(txtAgntFaxNo_, &QLineEdit::editingFinished, this, [this] {
        SSTab1_->setCurrentIndex(2);
        chkAgntAsk2_->setFocus();
    });
    // Leaving the name or the financial year only warns; the focus moves on.
    connect(txtAgntName_, &QLineEdit::editingFinished, this, [this] {
        if (!changed_ || kd::gnAgntAgrp == 2) return;
        const std::string msg =
            CheckAgencyName(str(txtAgntName_->text()), mode_, kd::gnSelAgntSno, kd::gsEntityWord, kd::gdbCommon);
        if (!msg.empty()) infoBox(msg);
    });
    connect(txtFinYearB_, &QLineEdit::editingFinished, this, [this] {
        if (changed_ && !txtFinYearB_->date()) infoBox("Financial Year Beginning...Invalid Date !");
    });
    connect(cmdNSC_, &QPushButton::clicked, this, [this] { openAgentMaster(2); });
    connect(cmdRD_, &QPushButton::clicked, this, [this] { openAgentMaster(5); });
    connect(cmdPPF_, &QPushButton::clicked, this, [this] { openAgentMaster(6); });
    connect(cmdOk_, &QPushButton::clicked, this, &frmAgency::cmdOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmAgency::cmdCancel);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmAgency::cmdDelete);
    connect(cmdPassword_, &QPushButton::clicked, this, &frmAgency::cmdPassword);
    connect(cmdLogo_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, qs("Select " + kd::gsEntityWord + " Logo"), qs(kd::gsDataFolder),
            "Bitmaps (*.Bmp *.Dib);;Metafiles (*.Wmf);;Icons (*.ico);;Pictures (*.png *.jpg);;All Files (*)");
        chooseLogo(path);
    });

    setWindowTitle(modeCaption(kd::gsEntityWord + " Information", mode_));
    cmdDelete_->setEnabled(mode_ == 2);
    if (mode_ == 2) {
        txtAgntAgrp_->setEnabled(false);
        cmdPassword_->setEnabled(services().hasAdmnBit && services().hasAdmnBit(16));
    }
    addressCtrls();
    if (services().setAgencyMenu) services().setAgencyMenu();
    SSTab1_->setCurrentIndex(0);
    showSchemeButtons();
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtCompSno_, txtBrncSno_, txtAgntCode_, txtDoCode_, chkUnderDO_, txtAgntSince_, txtAgntQualSince_,
             txtAgntClass_, txtAgntClub_, txtAgntLicNo_, txtAgntLicED_, txtAgntEduQ_, txtAgntProfQ_, chkAgntAskECS_,
             chkMultiLanguage_, chkPrHindiName_, cmdKVP_, cmdFD_, cmdMIS_, cmdSCSS_})
        w->setVisible(false);
    ui::installFormBehaviour(this);
    changed_ = false;
    loading_ = false;
}

frmAgency::~frmAgency()
{
    for (dao::Recordset* rs : {&agents_, &branches_, &geneHelpTitle_, &geneHelpCity_, &geneHelpHidden_})
        if (*rs && rs->isOpen()) rs->close();
}

void frmAgency::setFilePaths()
{
    data::ComnConvZenw::SetAgencyFilePaths(kd::gsAgntNo);
    data::ComnConvZenw::SetReportDbPath(kd::gsAgntNo);
    data::ComnConvZenw::SetPosDbPath(kd::gsAgntNo);
}

void frmAgency::agencyStor()
{
    // The password in hand starts empty: only one the user types is stored.
    kd::gsAdmnPswd.clear();
    cmdHindi_->setVisible(false);
    kd::gbMultiLang = false;
    kd::gbPrHindiName = false;
    if (mode_ == 2 && LoadAgencyRow(kd::gnSelAgntSno, rec_, kd::gdbCommon)) {
        kd::gnAgntAgrp = rec_.agrp;
        kd::gbAgntAsk2 = rec_.ask2;
        if (rec_.agrp == 2) {
            kd::gbGroupMode = kd::gbGroupModeB = false;
            kd::gnDataAgntSno = rec_.agntSno;
        } else {
            kd::gnDataAgntSno = rec_.agrp;
            kd::gbGroupMode = kd::gbGroupModeB = true;
            AgencyRecord group;
            if (!LoadAgencyRow(rec_.agrp, group, kd::gdbCommon)) ui::modLibMisc::ShowSysError("agencyStorEdit", 8910);
        }
        getCompDescr(rec_.compSno);
        kd::gsAgntNo = data::AgntServ::GetAgencyNoText(kd::gnDataAgntSno);
    } else {
        if (mode_ == 2) mode_ = 1;  // no such row: treated as a new agency
        rec_ = newAgencyRecord(runDate());
        kd::gnSelAgntSno = 0;
        kd::gnAgntSno = 0;
        kd::gnAgntAgrp = 0;
        kd::gbAgntAsk2 = kd::gbAgntAskECS = false;
        kd::gbMultiLang = kd::gbPrHindiName = false;
        kd::gsRptLanguage = "HINDI";
        kd::gnCurrDecimals = 2;
        kd::gsCurrUnit = "Rupees";
        kd::gsCurrSubUnit = "Paise";
    }
    setFilePaths();
}

void frmAgency::toControls()
{
    txtAgntAgrp_->setValue(rec_.agrp > 0 ? dao::Variant(rec_.agrp) : dao::Variant(dao::Null));
    txtAgntTitle_->setValue(dao::Variant(rec_.title));
    txtAgntName_->setText(qs(rec_.name));
    const std::string* add[] = {&rec_.add1, &rec_.add2, &rec_.add3, &rec_.add4};
    for (int i = 0; i < 4; ++i) txtAgntAdd_[i]->setText(qs(*add[i]));
    txtAgntCity_->setValue(dao::Variant(rec_.city));
    txtAgntPinCd_->setText(qs(rec_.pinCd));
    txtAgntPhnO_->setText(qs(rec_.phnO));
    txtAgntPhnR_->setText(qs(rec_.phnR));
    txtAgntMobil_->setText(qs(rec_.mobil));
    txtAgntPagNo_->setText(qs(rec_.pagNo));
    txtAgntEMail_->setText(qs(rec_.eMail));
    txtAgntFaxNo_->setText(qs(rec_.faxNo));
    chkAgntAsk2_->setChecked(rec_.ask2);
    chkTDSRound_->setChecked(rec_.tdsRound);
    chkPnltyRound_->setChecked(rec_.pnltyRound);
    chkRDRule_->setChecked(rec_.rdPnltyRule);
    txtAgntDOB_->setDate(rec_.dob);
    txtFinYearB_->setDate(rec_.finYearB);
    (rec_.sex == "M" ? optMale_ : optFemale_)->setChecked(true);
    txtCompSno_->setValue(dao::Variant(rec_.compSno));
    txtBrncSno_->setValue(dao::Variant(rec_.brncSno));
    // A new agency's classification is left to the record's default.
    if (mode_ == 2) txtAgntClass_->setValue(dao::Variant(rec_.agntClass));
    txtAgntClub_->setValue(dao::Variant(rec_.club));
    txtAgntCode_->setText(qs(rec_.code));
    chkUnderDO_->setChecked(rec_.underDO);
    txtDoCode_->setText(qs(rec_.doCode));
    txtAgntSince_->setDate(rec_.since);
    txtAgntQualSince_->setDate(rec_.qualSince);
    txtAgntLicNo_->setText(qs(rec_.licNo));
    txtAgntLicED_->setDate(rec_.licEd);
    txtAgntEduQ_->setText(qs(rec_.eduQ));
    txtAgntProfQ_->setText(qs(rec_.profQ));
    chkAgntAskECS_->setChecked(rec_.askECS);
    chkMultiLanguage_->setChecked(kd::gbMultiLang);
    chkPrHindiName_->setChecked(kd::gbPrHindiName);
    if (mode_ == 2) {
        dao::Recordset rs = openTable(kd::gdbCommon, "AGENT", "O_AGNT_SNO");
        rs.seek("=", {dao::Variant(rec_.agntSno)});
        if (!rs.noMatch()) {
            const dao::Variant logo = rs.value("Agnt_Logo");
            if (!logo.isNull()) {
                const dao::Bytes b = logo.toBytes();
                QPixmap pm;
                if (pm.loadFromData(reinterpret_cast<const uchar*>(b.data()), static_cast<uint>(b.size())))
                    imgCompLogo_->setPixmap(pm.scaledToHeight(imgCompLogo_->height()));
                else
                    widgets::MsgBox("Logo Picture File is unusable, please choose again");
            }
        }
        rs.close();
    }
}

void frmAgency::fromControls()
{
    const dao::Variant title = txtAgntTitle_->Value();
    rec_.title = title.isNull() ? std::int16_t{0} : title.toInt();
    rec_.name = str(txtAgntName_->text());
    std::string* add[] = {&rec_.add1, &rec_.add2, &rec_.add3, &rec_.add4};
    for (int i = 0; i < 4; ++i) *add[i] = str(txtAgntAdd_[i]->text());
    rec_.pinCd = str(txtAgntPinCd_->text());
    rec_.phnO = str(txtAgntPhnO_->text());
    rec_.phnR = str(txtAgntPhnR_->text());
    rec_.mobil = str(txtAgntMobil_->text());
    rec_.pagNo = str(txtAgntPagNo_->text());
    rec_.eMail = str(txtAgntEMail_->text());
    rec_.faxNo = str(txtAgntFaxNo_->text());
    rec_.ask2 = chkAgntAsk2_->isChecked();
    rec_.tdsRound = chkTDSRound_->isChecked();
    rec_.pnltyRound = chkPnltyRound_->isChecked();
    rec_.rdPnltyRule = chkRDRule_->isChecked();
    rec_.dob = txtAgntDOB_->date();
    if (auto d = txtFinYearB_->date()) rec_.finYearB = *d;
    rec_.sex = optMale_->isChecked() ? "M" : "F";
    rec_.agrp = static_cast<std::int16_t>(kd::gnAgntAgrp);
    // Codes a list no longer offers stay as they were read.
    rec_.compSno = comboCode(txtCompSno_, rec_.compSno);
    rec_.brncSno = comboCode(txtBrncSno_, rec_.brncSno);
    rec_.agntClass = comboCode(txtAgntClass_, rec_.agntClass);
    rec_.club = comboCode(txtAgntClub_, rec_.club);
    rec_.code = str(txtAgntCode_->text());
    rec_.underDO = chkUnderDO_->isChecked();
    rec_.doCode = str(txtDoCode_->text());
    rec_.since = txtAgntSince_->date();
    rec_.qualSince = txtAgntQualSince_->date();
    rec_.licNo = str(txtAgntLicNo_->text());
    rec_.licEd = txtAgntLicED_->date();
    rec_.eduQ = str(txtAgntEduQ_->text());
    rec_.profQ = str(txtAgntProfQ_->text());
    kd::gbAgntAskECS = rec_.askECS = chkAgntAskECS_->isChecked();
    kd::gbMultiLang = rec_.multiLang = chkMultiLanguage_->isChecked();
    kd::gbPrHindiName = rec_.prHindiName = chkPrHindiName_->isChecked();
    // The language as read when the form opened ("ENGLISH" for an empty one);
    // a new agency starts in Hindi.
    if (mode_ == 1) rec_.language = "HINDI";
}

void frmAgency::addressCtrls()
{
    const bool l1 = !txtAgntAdd_[0]->text().isEmpty();
    const bool l2 = !txtAgntAdd_[1]->text().isEmpty();
    const bool l3 = !txtAgntAdd_[2]->text().isEmpty();
    txtAgntAdd_[1]->setEnabled(l1);
    txtAgntAdd_[2]->setEnabled(l1 && l2);
    txtAgntAdd_[3]->setEnabled(l1 && l2 && l3);
}

void frmAgency::showSchemeButtons()
{
    const bool show = chkAgntAsk2_->isChecked() && kd::gnAgntAgrp != 2;
    for (QWidget* w : {static_cast<QWidget*>(cmdNSC_), static_cast<QWidget*>(cmdRD_),
                       static_cast<QWidget*>(cmdPPF_), static_cast<QWidget*>(lblSAS_)})
        w->setVisible(show);
}

void frmAgency::groupChosen()
{
    if (!txtAgntAgrp_->IsMatched()) return;
    kd::gnAgntAgrp = txtAgntAgrp_->Value().toInt();
    if (kd::gnAgntAgrp != 2) {
        kd::gsAgntNo = data::AgntServ::GetAgencyNoText(kd::gnAgntAgrp);
        setFilePaths();
        showSchemeButtons();
        return;
    }
    ui::glNewMastCode = 2;
    setEnabled(false);
    {
        frmAgntAgrp group(this);
        runModal(&group);
    }
    setEnabled(true);
    kd::gnAgntAgrp = ui::glNewMastCode;
    // The list gains the new group.
    txtAgntAgrp_->setRecordSource(agents_);
    txtAgntAgrp_->setValue(dao::Variant(static_cast<std::int16_t>(kd::gnAgntAgrp)));
    ui::glNewMastCode = 1;
    if (kd::gnAgntAgrp > 2) {
        kd::gsAgntNo = data::AgntServ::GetAgencyNoText(kd::gnAgntAgrp);
        setFilePaths();
        if (mode_ == 1) copyGroupAddress(static_cast<std::int16_t>(kd::gnAgntAgrp));
    }
    changed_ = true;
    showSchemeButtons();
}

void frmAgency::copyGroupAddress(std::int16_t group)
{
    AgencyRecord g;
    if (!LoadAgencyRow(group, g, kd::gdbCommon)) return;
    const std::string* add[] = {&g.add1, &g.add2, &g.add3, &g.add4};
    for (int i = 0; i < 4; ++i) txtAgntAdd_[i]->setText(qs(*add[i]));
    txtAgntPinCd_->setText(qs(g.pinCd));
    txtAgntPhnO_->setText(qs(g.phnO));
    txtAgntPhnR_->setText(qs(g.phnR));
    txtAgntMobil_->setText(qs(g.mobil));
    txtAgntPagNo_->setText(qs(g.pagNo));
    txtAgntEMail_->setText(qs(g.eMail));
    txtAgntFaxNo_->setText(qs(g.faxNo));
    txtFinYearB_->setDate(g.finYearB);
}

void frmAgency::openAgentMaster(int packageCode)
{
    auto* f = new frmAgentMaster;
    agentMaster_ = f;
    // A new agency has no number until it is stored: its details are held
    // here and written with it.
    f->setTarget(rec_.agntSno, mode_ == 1 ? &held_ : nullptr);
    setEnabled(false);
    connect(f, &frmAgentMaster::ProcessOver, this, [this](int, int, bool modified) {
        setEnabled(true);
        if (modified) changed_ = true;
    });
    f->Menu(1, packageCode, 0);
}

bool frmAgency::ValidateEntry()
{
    if (kd::gnAgntAgrp <= 2) {
        if (txtAgntAgrp_->isEnabled()) {
            infoBox(kd::gsEntityWord + " group not defined..");
            return false;
        }
        return true;
    }
    if (const std::string msg =
            CheckAgencyName(str(txtAgntName_->text()), mode_, kd::gnSelAgntSno, kd::gsEntityWord, kd::gdbCommon);
        !msg.empty()) {
        infoBox(msg);
        return false;
    }
    if (!txtFinYearB_->date()) {
        infoBox("Financial Year Beginning...Invalid Date !");
        return false;
    }
    return true;
}

void frmAgency::cmdOk()
{
    if (!changed_) return;
    if (!ValidateEntry()) return;
    setCursor(Qt::WaitCursor);
    fromControls();
    kd::gbAgntAsk2 = rec_.ask2;
    try {
        if (mode_ == 1) {
            StoreAgency(rec_, 1, kd::gdbCommon, held_);
            ++kd::gnAgencyMenuState;
        } else {
            StoreAgency(rec_, 2, kd::gdbCommon);
            if (!kd::gsAdmnPswd.empty() && services().savePassword) services().savePassword(kd::gsAdmnPswd);
            if (services().openAgency) services().openAgency(rec_.agntSno);
        }
    } catch (const std::exception& e) {
        unsetCursor();
        infoBox("The " + kd::gsEntityWord + " could not be saved; nothing was stored.\n" + describe(e));
        emit MdfyAgntInfo();
        return;
    }
    unsetCursor();
    emit MdfyAgntInfo();
    closing_ = true;
    close();
}

void frmAgency::cmdCancel()
{
    if (changed_ && !quitConfirm(str(windowTitle()))) return;
    closing_ = true;
    close();
}

void frmAgency::cmdDelete()
{
    if (mode_ != 2) return;
    if (!widgets::goUiHelper().DeleteConfirm(str(windowTitle()), "of this " + kd::gsEntityWord)) return;
    if (services().deleteAgency && services().deleteAgency(kd::gnAgntAgrp)) {
        closing_ = true;
        close();
    }
}

void frmAgency::cmdPassword()
{
    changed_ = true;
    askNewPassword();
}

void frmAgency::chooseLogo(const QString& path)
{
    if (path.isEmpty()) return;
    QPixmap pm(path);
    if (pm.isNull()) {
        widgets::MsgBox("Logo Picture File is unusable, please choose again");
        return;
    }
    rec_.logoPath = str(path);
    changed_ = true;
    imgCompLogo_->setPixmap(pm.scaledToHeight(imgCompLogo_->height()));
    imgCompLogo_->setFixedWidth(imgCompLogo_->height() * pm.width() / std::max(1, pm.height()));
}

void frmAgency::keyPressEvent(QKeyEvent* e)
{
    if (okCancelKey(e, [this] { cmdOk(); }, [this] { cmdCancel(); })) return;
    QWidget::keyPressEvent(e);
}

void frmAgency::closeEvent(QCloseEvent* e)
{
    if (agentMaster_) agentMaster_->close();
    ui::setGctlLastFocus(nullptr);
    if (services().setAgencyMenu) services().setAgencyMenu();
    e->accept();
}

}  // namespace kd::masters
