#include <masters/agency_forms.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/common_tables.h>
#include <kd/data/databases.h>
#include <ui/binder.h>
#include <ui/choices.h>
#include <kd/data/paths.h>
#include <shell/agency_state.h>
#include <ui/libmisc.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QApplication>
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
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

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

// The caption of a check box that is too long for one line: wrapped, and a
// click on it works the box as a click on the box's own text would.
class WrappedCheckCaption : public QLabel {
public:
    WrappedCheckCaption(const QString& text, QCheckBox* box, QWidget* parent) : QLabel(text, parent), box_(box)
    {
        setWordWrap(true);
        setBuddy(box);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && box_->isEnabled())
            box_->click();
        QLabel::mouseReleaseEvent(e);
    }

private:
    QCheckBox* box_;
};

}  // namespace

frmAgency::frmAgency(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmAgency");
    // The agency in hand keeps its caption's word when a new agency is given up.
    const std::string entityWord = kd::gsEntityWord;
    getCompDescr(0);

    auto mk = [this](const char* name, int) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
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
        return c;
    };
    chkAgntAsk2_ = mkChk("chkAgntAsk2", "With NSC/KVP/RD/PPF");
    chkTDSRound_ = mkChk("chkTDSRound", "TDS Rounded  (Y/N)");
    chkPnltyRound_ = mkChk("chkPnltyRound", "RD Penalty Rounded  (Y/N)");
    chkRDRule_ = mkChk("chkRDRule", QString());
    chkRDRule_->setAccessibleName(kRDRuleCaption);
    lblRDRule_ = new WrappedCheckCaption(kRDRuleCaption, chkRDRule_, this);
    lblRDRule_->setObjectName("lblRDRule");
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
    // Agnt_Sex: one control for the column, a button per code.
    sex_ = new ui::OptionGroup(this);
    sex_->setObjectName("fraSex");
    optMale_ = sex_->addOption("M", "Male", "optMale");
    optFemale_ = sex_->addOption("F", "Female", "optFemale");
    cmdPassword_ = mkBtn("cmdPassword", "&Password");
    cmdLogo_ = mkBtn("cmdLogo", "&Logo");
    okButton()->setText("&OK");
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
    auto* ruleRow = new QHBoxLayout;
    ruleRow->addWidget(chkRDRule_, 0, Qt::AlignTop);
    ruleRow->addWidget(lblRDRule_, 1);
    ln->addLayout(ruleRow);
    ln->addStretch();
    auto* tDates = new QWidget;
    auto* ld = new QFormLayout(tDates);
    ld->addRow("Date of Birth", txtAgntDOB_);
    ld->addRow("Sex", sex_);
    ld->addRow("Financial Year Beginning", txtFinYearB_);
    SSTab1_->addTab(tAddress, "Address");
    SSTab1_->addTab(tMobile, "Mobile-EMail");
    SSTab1_->addTab(tNsc, "NSC/KVP");
    SSTab1_->addTab(tDates, "Important Dates");
    auto* buttons = new QHBoxLayout;
    for (auto* b : {cmdPassword_, cmdLogo_, deleteButton(), cmdHindi_}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cancelButton());
    buttons->addWidget(okButton());
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addWidget(SSTab1_);
    top->addLayout(buttons);

    // Look-ups.
    agents_ = openTable(kd::gdbCommon, "AGENT", "O_AGNT_SNO");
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

    // Edit mode for the agency in hand; without its row the entry is a new agency.
    AgencyRecord held;
    const bool edit = kd::gsAgntNo != "00" && LoadAgencyRow(kd::gnSelAgntSno, held, kd::gdbCommon);
    if (edit) {
        getCompDescr(held.compSno);  // the caption's word
        openEdit(kd::gnSelAgntSno, true, true);
    } else {
        // The agency that is open stays open while another is added.
        std::optional<kd::AgencyInHand>& handed = kd::agencyBeforeCreation();
        before_ = handed ? *handed : kd::AgencyInHand::current();
        handed.reset();
        entityWordBefore_ = entityWord;
        openAdd(true, true);
    }

    connect(txtAgntAgrp_, &widgets::QDBCombo::ItemChosen, this, &frmAgency::groupChosen);
    // Leaving the combo on an existing group takes it as chosen; the row for a
    // new group is only acted on when picked from the list.
    connect(txtAgntAgrp_, &QLineEdit::editingFinished, this, [this] {
        if (!txtAgntAgrp_->IsMatched()) return;
        const int code = txtAgntAgrp_->Value().toInt();
        if (code != 2 && code != kd::gnAgntAgrp) groupChosen();
    });

    connect(chkAgntAsk2_, &QCheckBox::clicked, this, &frmAgency::showSchemeButtons);
    for (int i = 0; i < 3; ++i)
        connect(txtAgntAdd_[i], &QLineEdit::textChanged, this, &frmAgency::addressCtrls);
    for (int i = 0; i < 3; ++i)
        connect(txtAgntAdd_[i], &QLineEdit::editingFinished, this, [this, i] {
            if (txtAgntAdd_[i]->text().isEmpty())
                for (int j = i + 1; j < 4; ++j) txtAgntAdd_[j]->clear();
        });
    // Past the last box of the address page the mobile page comes up; the
    // phone boxes after the pin code are still on this page.
    connect(txtAgntPhnR_, &QLineEdit::editingFinished, this, [this] {
        const QWidget* now = QApplication::focusWidget();
        if (now && SSTab1_->widget(0)->isAncestorOf(now)) return;  // still on the address page
        SSTab1_->setCurrentIndex(1);
        txtAgntMobil_->setFocus();
    });
    connect(txtAgntFaxNo_, &QLineEdit::editingFinished, this, [this] {
        SSTab1_->setCurrentIndex(2);
        chkAgntAsk2_->setFocus();
    });
    // Leaving the name or the financial year only warns; the focus moves on.
    connect(txtAgntName_, &QLineEdit::editingFinished, this, [this] {
        if (!changed() || kd::gnAgntAgrp == 2) return;
        const std::string msg =
            CheckAgencyName(str(txtAgntName_->text()), mode(), kd::gnSelAgntSno, kd::gsEntityWord, kd::gdbCommon);
        if (!msg.empty()) infoBox(msg);
    });
    connect(txtFinYearB_, &QLineEdit::editingFinished, this, [this] {
        if (changed() && !txtFinYearB_->date()) infoBox("Financial Year Beginning...Invalid Date !");
    });
    connect(cmdNSC_, &QPushButton::clicked, this, [this] { openAgentMaster(2); });
    connect(cmdRD_, &QPushButton::clicked, this, [this] { openAgentMaster(5); });
    connect(cmdPPF_, &QPushButton::clicked, this, [this] { openAgentMaster(6); });
    connect(cmdPassword_, &QPushButton::clicked, this, &frmAgency::cmdPassword);
    connect(cmdLogo_, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, qs("Select " + kd::gsEntityWord + " Logo"), qs(kd::gsDataFolder),
            "Bitmaps (*.Bmp *.Dib);;Metafiles (*.Wmf);;Icons (*.ico);;Pictures (*.png *.jpg);;All Files (*)");
        chooseLogo(path);
    });

    if (mode() == 2) {
        txtAgntAgrp_->setEnabled(false);
        cmdPassword_->setEnabled(services().hasAdmnBit && services().hasAdmnBit(16));
    }
    if (services().setAgencyMenu) services().setAgencyMenu();
    for (QWidget* w : std::initializer_list<QWidget*>{
             txtCompSno_, txtBrncSno_, txtAgntCode_, txtDoCode_, chkUnderDO_, txtAgntSince_, txtAgntQualSince_,
             txtAgntClass_, txtAgntClub_, txtAgntLicNo_, txtAgntLicED_, txtAgntEduQ_, txtAgntProfQ_, chkAgntAskECS_,
             chkMultiLanguage_, chkPrHindiName_, cmdKVP_, cmdFD_, cmdMIS_, cmdSCSS_})
        w->setVisible(false);
    binder().setChanged(false);
}

frmAgency::~frmAgency()
{
    putBackAgencyInHand();
    for (dao::Recordset* rs : {&agents_, &branches_, &geneHelpHidden_})
        if (*rs && rs->isOpen()) rs->close();
}

void frmAgency::putBackAgencyInHand()
{
    if (!before_) return;
    const kd::AgencyInHand before = *before_;
    before_.reset();
    if (before.restore()) kd::gsEntityWord = entityWordBefore_;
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
    if (mode() == 2 && LoadAgencyRow(kd::gnSelAgntSno, rec_, kd::gdbCommon)) {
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
        nameAtOpen_ = rec_.name;
        // Opening an agency clears its Hindi flags.
        rec_.multiLang = rec_.prHindiName = false;
    } else {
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

void frmAgency::setChanged() { binder().setChanged(true); }

void frmAgency::prepare(Setup& s)
{
    s.caption = kd::gsEntityWord + " Information";
    s.what = "The " + kd::gsEntityWord;
    s.db = kd::gdbCommon;
    s.quitQuestion = Setup::QuitQuestion::WhenChanged;
    s.okNeedsChange = true;
    s.okCancelKeys = true;
    s.askBeforeDelete = false;  // canDelete asks in the agency's words
    bindControls();
}

dao::RowValues frmAgency::fetch(std::int32_t, bool)
{
    agencyStor();
    dao::RowValues row = agencyRowMap().toValues(rec_);
    // A new agency's classification shows none: it is left to the record's default.
    if (mode() == 1) row.erase("Agnt_Class");
    return row;
}

void frmAgency::shown()
{
    showLogo();
    addressCtrls();
    SSTab1_->setCurrentIndex(0);
    showSchemeButtons();
}

// The controls are bound to the AGENT columns; the group combo only shows
// the group in hand, and the city written back is the one chosen.
void frmAgency::bindControls()
{
    ui::Binder& b = binder();
    b.setTable(data::tblAGENT());
    b.bind("Agnt_Agrp", txtAgntAgrp_).readOnly().none(dao::Variant(std::int16_t{0}));
    b.bindCodeList("Agnt_Title", txtAgntTitle_, kd::gdbCommon, 7, false);
    b.bind("Agnt_Name", txtAgntName_);
    for (int i = 0; i < 4; ++i) b.bind("Agnt_Add" + std::to_string(i + 1), txtAgntAdd_[i]);
    b.bindCodeList("Agnt_City", txtAgntCity_, kd::gdbCommon, 11, false);
    b.bind("Agnt_PinCd", txtAgntPinCd_);
    b.bind("Agnt_PhnO", txtAgntPhnO_);
    b.bind("Agnt_PhnR", txtAgntPhnR_);
    b.bind("Agnt_Mobil", txtAgntMobil_);
    b.bind("Agnt_PagNo", txtAgntPagNo_);
    b.bind("Agnt_EMail", txtAgntEMail_);
    b.bind("Agnt_FaxNo", txtAgntFaxNo_);
    b.bind("Agnt_Ask2", chkAgntAsk2_);
    b.bind("TDS_Round", chkTDSRound_);
    b.bind("Pnlty_Round", chkPnltyRound_);
    b.bind("RD_Pnlty_1To15Upto15_16ToLast_UptoLast", chkRDRule_);
    b.bind("Agnt_DOB", txtAgntDOB_);
    b.bind("Fin_YearB", txtFinYearB_);
    b.bind("Agnt_Sex", sex_);
    b.bind("Comp_Sno", txtCompSno_);
    b.bind("Brnc_Sno", txtBrncSno_);
    b.bind("Agnt_Class", txtAgntClass_);
    b.bind("Agnt_Club", txtAgntClub_);
    b.bind("Agnt_Code", txtAgntCode_);
    b.bind("Under_DO", chkUnderDO_);
    b.bind("DO_Code", txtDoCode_);
    // A since-date of none is the zero date in the row.
    b.bind("Agnt_Since", txtAgntSince_).none(dao::Variant(dao::Date()));
    b.bind("Agnt_Qual_Since", txtAgntQualSince_).none(dao::Variant(dao::Date()));
    b.bind("Agnt_LicNo", txtAgntLicNo_);
    b.bind("Agnt_LicED", txtAgntLicED_);
    b.bind("Agnt_EduQ", txtAgntEduQ_);
    b.bind("Agnt_ProfQ", txtAgntProfQ_);
    b.bind("Agnt_AskECS", chkAgntAskECS_);
    b.bind("Multi_Lang", chkMultiLanguage_);
    b.bind("Pr_HindiName", chkPrHindiName_);
}

void frmAgency::showLogo()
{
    if (mode() != 2) return;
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
        if (mode() == 1) copyGroupAddress(static_cast<std::int16_t>(kd::gnAgntAgrp));
    }
    setChanged();
    showSchemeButtons();
}

void frmAgency::copyGroupAddress(std::int16_t group)
{
    AgencyRecord g;
    if (!LoadAgencyRow(group, g, kd::gdbCommon)) return;
    // The group's address block and year replace those shown; the rest stays as entered.
    const dao::RowValues from = agencyRowMap().toValues(g);
    dao::RowValues row = binder().values();
    row["Agnt_Agrp"] = binder().value("Agnt_Agrp");
    for (const char* c : {"Agnt_Add1", "Agnt_Add2", "Agnt_Add3", "Agnt_Add4", "Agnt_PinCd", "Agnt_PhnO", "Agnt_PhnR",
                          "Agnt_Mobil", "Agnt_PagNo", "Agnt_EMail", "Agnt_FaxNo", "Fin_YearB"})
        row[c] = from.at(c);
    binder().load(row);
    setChanged();
}

void frmAgency::openAgentMaster(int packageCode)
{
    auto* f = new frmAgentMaster;
    agentMaster_ = f;
    // A new agency has no number until it is stored: its details are held
    // here and written with it.
    f->setTarget(rec_.agntSno, mode() == 1 ? &held_ : nullptr);
    setEnabled(false);
    connect(f, &frmAgentMaster::ProcessOver, this, [this](int, int, bool modified) {
        setEnabled(true);
        if (modified) setChanged();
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
            CheckAgencyName(str(txtAgntName_->text()), mode(), kd::gnSelAgntSno, kd::gsEntityWord, kd::gdbCommon);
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

std::int32_t frmAgency::store(const dao::RowValues& row, bool add)
{
    dao::RowValues entered = row;
    // A code the list no longer offers shows blank: the record keeps the one it read.
    for (const char* kept : {"Agnt_City", "Comp_Sno", "Brnc_Sno", "Agnt_Class", "Agnt_Club"})
        if (entered.at(kept).isNull()) entered.erase(kept);
    agencyRowMap().fromValues(entered, rec_);
    rec_.agrp = static_cast<std::int16_t>(kd::gnAgntAgrp);
    kd::gbAgntAskECS = rec_.askECS;
    kd::gbMultiLang = rec_.multiLang;
    kd::gbPrHindiName = rec_.prHindiName;
    kd::gbAgntAsk2 = rec_.ask2;
    added_ = add;
    // A new agency's number is drawn inside the save's transaction, and the
    // agent details held for it are written under that number.
    if (add) return StoreAgency(rec_, 1, kd::gdbCommon, held_);
    return StoreAgency(rec_, 2, kd::gdbCommon);
}

bool frmAgency::saved()
{
    if (added_) {
        ++kd::gnAgencyMenuState;
    } else {
        // Handed over and forgotten: a typed password does not outlive its save.
        std::string typed;
        typed.swap(kd::gsAdmnPswd);
        if (!typed.empty() && services().savePassword) services().savePassword(typed);
        std::fill(typed.begin(), typed.end(), '\0');
        const bool renamed = rec_.name != nameAtOpen_;
        if (services().openAgency) services().openAgency(rec_.agntSno);
        // Opened again under its new name: the main window's caption follows.
        if (renamed && services().agencyRenamed) services().agencyRenamed();
        nameAtOpen_ = rec_.name;
    }
    emit MdfyAgntInfo();
    return true;
}

bool frmAgency::canDelete(std::int32_t)
{
    return widgets::goUiHelper().DeleteConfirm(str(windowTitle()), "of this " + kd::gsEntityWord);
}

// The agency goes with its files and rows: the service's work, not one row.
bool frmAgency::deleteEntry(std::int32_t)
{
    return services().deleteAgency && services().deleteAgency(kd::gnAgntAgrp);
}

void frmAgency::cmdPassword()
{
    setChanged();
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
    setChanged();
    imgCompLogo_->setPixmap(pm.scaledToHeight(imgCompLogo_->height()));
    imgCompLogo_->setFixedWidth(imgCompLogo_->height() * pm.width() / std::max(1, pm.height()));
}

void frmAgency::closeEvent(QCloseEvent* e)
{
    if (agentMaster_) agentMaster_->close();
    ui::setGctlLastFocus(nullptr);
    if (services().setAgencyMenu) services().setAgencyMenu();
    ui::EntryForm::closeEvent(e);
    if (e->isAccepted()) {
        // A password typed but never saved goes with the form.
        std::fill(kd::gsAdmnPswd.begin(), kd::gsAdmnPswd.end(), '\0');
        kd::gsAdmnPswd.clear();
        putBackAgencyInHand();
    }
}

}  // namespace kd::masters
