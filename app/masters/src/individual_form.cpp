#include <masters/individual_form.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <shell/rights.h>
#include <ui/binder.h>
#include <ui/choices.h>
#include <ui/clientupkeep.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>
#include <ui/uiglobals.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

namespace {

constexpr const char* kIndfCaption = "Individual Information";

QToolBar* indfToolBar()
{
    if (QWidget* w = shell::mainWindowWidget()) return w->findChild<QToolBar*>("tlbEdit");
    return nullptr;
}


}  // namespace

frmIndividual::frmIndividual(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmIndividual");
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
}

frmIndividual::~frmIndividual()
{
    for (dao::Recordset* rs : {&husbands_, &families_})
        if (*rs && rs->isOpen()) rs->close();
}

void frmIndividual::buildControls()
{
    auto line = [this](const char* name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(width);
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new widgets::QDBCombo(this);
        c->setObjectName(name);
        return c;
    };
    auto date = [this](const char* name) {
        auto* d = new widgets::DateBox(this);
        d->setObjectName(name);
        return d;
    };
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    auto check = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        return c;
    };

    txtIndvTtle_ = combo("txtIndvTtle");
    txtIndvName_ = line("txtIndvName", 30);
    txtIndvPostNm_ = line("txtIndvPostNm", 5);
    txtIndvFNam_ = line("txtIndvFNam", 30);
    // Indv_Sex: one control, a button per code.
    sex_ = new ui::OptionGroup(this);
    sex_->setObjectName("fraIndvSex");
    optMale_ = sex_->addOption("M", "Male", "btnIndvSex0");
    optFemale_ = sex_->addOption("F", "Female", "btnIndvSex1");
    txtIndvRlgn_ = combo("txtIndvRlgn");
    txtHusbName_ = combo("txtHusbName");
    txtFmlyName_ = combo("txtFmlyName");
    txtBrthPlace_ = combo("txtBrthPlace");
    txtNationality_ = combo("txtNationality");
    txtScheduleNo_ = line("txtScheduleNo", 10);

    for (int i = 0; i < 4; ++i) {
        txtIndvAdd_[i] = line(("txtIndvAdd" + std::to_string(i + 1)).c_str(), 40);
        txtIndvPAdd_[i] = line(("txtIndvPAdd" + std::to_string(i)).c_str(), 40);
    }
    txtIndvPhnO_ = line("txtIndvPhnO", 20);
    txtIndvPhnR_ = line("txtIndvPhnR", 20);
    txtIndvPPhnO_ = line("txtIndvPPhnO", 20);
    txtIndvPPhnR_ = line("txtIndvPPhnR", 20);
    txtIndvCity_ = combo("txtIndvCity");
    txtIndvLocat_ = combo("txtIndvLocat");
    cmdCopyToMailing_ = button("cmdCopyToMailing", "Copy To Mailing ->");
    cmdCopyToPermanent_ = button("cmdCopyToPermanent", "<- Copy To Permanent ");

    txtIndvDob_ = date("txtIndvDob");
    txtIndvDobAc_ = date("txtIndvDobAc");
    txtIndvDoM_ = date("txtIndvDoM");
    txtIndvDoExpr_ = date("txtIndvDoExpr");
    lblDoExpr_ = new QLabel("Date of Death", this);
    cmdCal_ = button("cmdCal", "...");
    cmdCal_->setFocusPolicy(Qt::ClickFocus);
    calCalendar_ = new QCalendarWidget(this);
    calCalendar_->setObjectName("calCalendar");
    calCalendar_->hide();
    chkIndvDoExpr_ = check("chkIndvDoExpr", "ALive");
    qdbAgeProof_ = combo("qdbAgeProof");
    qdbMrgStat_ = combo("qdbMrgStat");

    for (int i = 0; i < 5; ++i) txtIndvCatg_[i] = combo(("txtIndvCatg" + std::to_string(i)).c_str());

    txtOccupation_ = combo("txtOccupation");
    txtIndvOcc2_ = line("txtIndvOcc2", 20);
    txtIndvDsgn_ = line("txtIndvDsgn", 20);
    txtSourceOfIncome_ = line("txtSourceOfIncome", 20);
    txtIncomPerMonth_ = new widgets::RealBox(this);
    txtIncomPerMonth_->setObjectName("txtIncomPerMonth");
    txtIncomPerMonth_->setAllowNegative(true);
    txtIndvENam_ = line("txtIndvENam", 30);
    txtServDuration_ = new widgets::RealBox(this);
    txtServDuration_->setObjectName("txtServDuration");
    txtServDuration_->setAllowNegative(true);
    txtIndvEdqu_ = line("txtIndvEdqu", 15);
    txtIndvPENm_ = line("txtIndvPENm", 30);
    txtIndvIdMark_ = line("txtIndvIdMark", 100);
    txtEmpAdd_ = line("txtEmpAdd", 80);

    txtIndvMobil_ = line("txtIndvMobil", 20);
    txtIndvPagNo_ = line("txtIndvPagNo", 20);
    txtIndvEMail_ = line("txtIndvEMail", 50);
    txtEmail2_ = line("txtEmail2", 50);
    txtIndvFaxNo_ = line("txtIndvFaxNo", 20);

    chkIncomTax_ = check("chkIncomTax", "Income Tax Payer");
    txtIncomTaxNumber_ = line("txtIncomTaxNumber", 20);
    txtPANNo_ = line("txtPANNo", 15);
    txtBankAcnt_ = line("txtBankAcnt", 20);
    txtBankName_ = line("txtBankName", 50);
    txtBankBranch_ = line("txtBankBranch", 50);
    chkIndvAskECS_ = check("chkIndvAskECS", "Electronic Clearing Services");
    cmdECS_ = button("cmdECS", "E.C.S.");
    okButton()->setText("&Ok");
    cancelButton()->setText("&Cancel");
    deleteButton()->setText("&Delete");

    // Top: the name line and the coded fields.
    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Title :", this), 0, 0);
    top->addWidget(txtIndvTtle_, 0, 1);
    top->addWidget(new QLabel("Name :", this), 0, 2);
    top->addWidget(txtIndvName_, 0, 3);
    top->addWidget(txtIndvPostNm_, 0, 4);
    top->addWidget(new QLabel("Father's Name :", this), 1, 0);
    top->addWidget(txtIndvFNam_, 1, 1, 1, 2);
    top->addWidget(sex_, 1, 3);
    top->addWidget(new QLabel("Religion :", this), 2, 0);
    top->addWidget(txtIndvRlgn_, 2, 1);
    top->addWidget(new QLabel("Husband's Name :", this), 2, 2);
    top->addWidget(txtHusbName_, 2, 3, 1, 2);
    top->addWidget(new QLabel("Group Name :", this), 3, 0);
    top->addWidget(txtFmlyName_, 3, 1, 1, 2);
    top->addWidget(new QLabel("Schedule No", this), 3, 3);
    top->addWidget(txtScheduleNo_, 3, 4);
    top->addWidget(new QLabel("Birth Place", this), 4, 0);
    top->addWidget(txtBrthPlace_, 4, 1);
    top->addWidget(new QLabel("Nationality", this), 4, 2);
    top->addWidget(txtNationality_, 4, 3);

    SSTab1_ = new QTabWidget(this);
    SSTab1_->setObjectName("SSTab1");

    auto* pAddr = new QWidget;
    auto* ga = new QGridLayout(pAddr);
    auto* perm = new QGroupBox("Permanent Address", pAddr);
    auto* gp = new QVBoxLayout(perm);
    for (QLineEdit* e : txtIndvPAdd_) gp->addWidget(e);
    auto* pph = new QFormLayout;
    pph->addRow("(Off.)", txtIndvPPhnO_);
    pph->addRow("(Res.)", txtIndvPPhnR_);
    gp->addLayout(pph);
    gp->addWidget(cmdCopyToMailing_);
    auto* mail = new QGroupBox("Mailing Address", pAddr);
    auto* gm = new QVBoxLayout(mail);
    for (QLineEdit* e : txtIndvAdd_) gm->addWidget(e);
    auto* mph = new QFormLayout;
    mph->addRow("(Off.)", txtIndvPhnO_);
    mph->addRow("(Res.)", txtIndvPhnR_);
    mph->addRow("City", txtIndvCity_);
    mph->addRow("Locality", txtIndvLocat_);
    gm->addLayout(mph);
    gm->addWidget(cmdCopyToPermanent_);
    ga->addWidget(perm, 0, 0);
    ga->addWidget(mail, 0, 1);
    SSTab1_->addTab(pAddr, "Addresses");

    auto* pDates = new QWidget;
    auto* fd = new QFormLayout(pDates);
    auto* dob = new QHBoxLayout;
    dob->addWidget(txtIndvDob_);
    dob->addWidget(cmdCal_);
    fd->addRow("Date of Birth (Certificate)", dob);
    fd->addRow("Date of Birth (Actual)", txtIndvDobAc_);
    fd->addRow("Date of Marriage", txtIndvDoM_);
    auto* death = new QHBoxLayout;
    death->addWidget(lblDoExpr_);
    death->addWidget(txtIndvDoExpr_);
    death->addWidget(chkIndvDoExpr_);
    fd->addRow(death);
    fd->addRow("Age Proof", qdbAgeProof_);
    fd->addRow("Marital Status", qdbMrgStat_);
    SSTab1_->addTab(pDates, "Important Dates");

    auto* pCatg = new QWidget;
    auto* fc = new QFormLayout(pCatg);
    for (int i = 0; i < 5; ++i) fc->addRow(QString("Category %1").arg(i + 1), txtIndvCatg_[i]);
    SSTab1_->addTab(pCatg, "Categories");

    auto* pPers = new QWidget;
    auto* fp = new QFormLayout(pPers);
    fp->addRow("Occupation", txtOccupation_);
    fp->addRow("Nature of Duties", txtIndvOcc2_);
    fp->addRow("Designation", txtIndvDsgn_);
    fp->addRow("Source of Income", txtSourceOfIncome_);
    fp->addRow("Income Per Month (Taxable)", txtIncomPerMonth_);
    fp->addRow("Employer's Name", txtIndvENam_);
    fp->addRow("Service Duration", txtServDuration_);
    fp->addRow("Qualification", txtIndvEdqu_);
    fp->addRow("Previous Employer", txtIndvPENm_);
    fp->addRow("Identification Mark", txtIndvIdMark_);
    fp->addRow("Address Of Employer/ Business Premises ", txtEmpAdd_);
    SSTab1_->addTab(pPers, "Personal Information");

    auto* pMob = new QWidget;
    auto* fm = new QFormLayout(pMob);
    fm->addRow("Mobile No", txtIndvMobil_);
    fm->addRow("Pager No", txtIndvPagNo_);
    fm->addRow("E-Mail", txtIndvEMail_);
    fm->addRow("Alternate E-Mail", txtEmail2_);
    fm->addRow("Fax No", txtIndvFaxNo_);
    SSTab1_->addTab(pMob, "Mobile-EMail");

    auto* pTax = new QWidget;
    auto* ft = new QFormLayout(pTax);
    ft->addRow(chkIncomTax_);
    ft->addRow("Income Tax GIR No", txtIncomTaxNumber_);
    ft->addRow("I. T. PAN No", txtPANNo_);
    ft->addRow("Bank A/c Number", txtBankAcnt_);
    ft->addRow("Bank Name", txtBankName_);
    ft->addRow("Bank Branch", txtBankBranch_);
    auto* ecs = new QHBoxLayout;
    ecs->addWidget(chkIndvAskECS_);
    ecs->addWidget(cmdECS_);
    ft->addRow(ecs);
    SSTab1_->addTab(pTax, "I.T./Bank/ECS");

    auto* v = new QVBoxLayout(this);
    v->addLayout(top);
    v->addWidget(SSTab1_);
    v->addLayout(buttonRow());

    cmdCopyToMailing_->setStatusTip("Copy From Permanent to Mailing Address");
    cmdCopyToPermanent_->setStatusTip("Copy From Mailing to Permanent Address");
    okButton()->setStatusTip("Update the current Individual Information");
    cancelButton()->setStatusTip("Cancel the current operation");
    deleteButton()->setStatusTip("Delete the current Individual Information");
}

void frmIndividual::Addn(bool ibOnceOnly, bool ibAllowAddition) { open(1, true, ibOnceOnly, ibAllowAddition); }

void frmIndividual::Altr(std::int32_t inIndvSno, bool ibOnceOnly, bool ibAllowAddition)
{
    open(inIndvSno, false, ibOnceOnly, ibAllowAddition);
}

void frmIndividual::open(std::int32_t sno, bool add, bool onceOnly, bool allowAddition)
{
    if (!shell::rightHeld("frmIndividual")) {
        // Not opened: the opener hears it at once.
        emit ProcessOver(4, sno, false);
        deleteLater();
        return;
    }
    if (add)
        openAdd(onceOnly, allowAddition);
    else
        openEdit(sno, onceOnly, allowAddition);
    showForm(this, false);
    SSTab1_->setCurrentIndex(0);
}

void frmIndividual::prepare(Setup& s)
{
    if (!onceOnly() && !toolBar()) setToolBar(indfToolBar());
    s.caption = kIndfCaption;
    s.what = "The individual";
    s.db = kd::gdbAgent;
    s.table = openTable(kd::gdbAgent, "INDIVIDUAL", "O_INDV_SNO");
    s.codeIndex = "O_INDV_SNO";
    s.nameIndex = "O_INDV_NAME";
    s.codeField = "Indv_Sno";
    s.nameField = "Indv_Name";
    s.filterId = 521;
    s.quitQuestion = Setup::QuitQuestion::Never;
    s.askBeforeDelete = false;  // canDelete asks with the client's own words
    rec_.init();
    updt_.init(kd::gdbAgent);
    bindControls();
    connectRules();
}

// The code lists and the two pickers over the agency's own tables.
void frmIndividual::bindControls()
{
    ui::Binder& b = binder();
    b.setColumnSizes([](const std::string&) { return 0; });
    dao::Database common = kd::gdbCommon;
    // None chosen is stored as 0.
    b.bindCodeList("Indv_MStat", qdbMrgStat_, common, 43, true).none(dao::Variant(std::int16_t{0}));
    b.bindCodeList("Indv_AgeProof", qdbAgeProof_, common, 3, false).none(dao::Variant(std::int16_t{0}));
    b.bindCodeList("Indv_Ttle", txtIndvTtle_, common, 7, false).none(dao::Variant(std::int16_t{0}));
    b.bindCodeList("Indv_Rlgn", txtIndvRlgn_, common, 14, false).none(dao::Variant(std::int16_t{0}));
    b.bindCodeList("Indv_BPlac", txtBrthPlace_, common, 11, false).none(dao::Variant(std::int16_t{0}));
    b.bindCodeList("Indv_Natio", txtNationality_, common, 16, false).none(dao::Variant(std::int16_t{0}));

    txtHusbName_->CodeField = "Indv_Sno";
    txtHusbName_->NameField = "Indv_Name";
    txtHusbName_->CodeOrder = "O_INDV_SNO";
    txtHusbName_->NameOrder = "O_INDV_NAME";
    connect(txtHusbName_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& r, bool* accept) { *accept = r.value("Indv_Sno").toLong() > 1; });
    husbands_ = openTable(kd::gdbAgent, "INDIVIDUAL", "O_INDV_SNO");
    txtHusbName_->setRecordSource(husbands_);
    b.bind("Indv_HSno", txtHusbName_).none(dao::Variant(0));

    txtFmlyName_->CodeField = "Fmly_Sno";
    txtFmlyName_->NameField = "Fmly_NmPst";
    txtFmlyName_->CodeOrder = "O_FMLY_SNO";
    txtFmlyName_->NameOrder = "O_FMLY_NMPST";
    connect(txtFmlyName_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& r, bool* accept) { *accept = r.value("Fmly_Sno").toLong() > 1; });
    families_ = openTable(kd::gdbAgent, "FAMILY", "O_FMLY_SNO");
    txtFmlyName_->setRecordSource(families_);
    b.bind("Fmly_Sno", txtFmlyName_).none(dao::Variant(0));

    b.bindCodeList("Indv_City", txtIndvCity_, common, 11, false).none(dao::Variant(std::int16_t{0}));
    b.bindCodeList("City_Locat", txtIndvLocat_, common, 12, false).none(dao::Variant(std::int16_t{0}));
    for (int i = 0; i < 5; ++i)
        b.bindCodeList("Indv_Catg" + std::to_string(i + 1), txtIndvCatg_[i], common, 13, false)
            .none(dao::Variant(std::int16_t{0}));
    b.bindCodeList("Indv_Occ1", txtOccupation_, common, 9, false).none(dao::Variant(std::int16_t{0}));

    b.bind("Indv_Name", txtIndvName_).size(30);
    b.bind("Indv_PostN", txtIndvPostNm_).size(5);
    sayWhenFull(txtIndvPostNm_, kPostNameSize);
    b.bind("Indv_FNam", txtIndvFNam_).size(30);
    b.bind("Indv_Sex", sex_);
    b.bind("Indv_ScheduleNo", txtScheduleNo_).size(10);
    for (int i = 0; i < 4; ++i) {
        b.bind("Indv_Add" + std::to_string(i + 1), txtIndvAdd_[i]).size(40);
        b.bind("Indv_PAdd" + std::to_string(i + 1), txtIndvPAdd_[i]).size(40);
    }
    b.bind("Indv_PhnO", txtIndvPhnO_).size(20);
    b.bind("Indv_PhnR", txtIndvPhnR_).size(20);
    b.bind("Indv_PPhnO", txtIndvPPhnO_).size(20);
    b.bind("Indv_PPhnR", txtIndvPPhnR_).size(20);
    b.bind("Indv_Dob", txtIndvDob_);
    b.bind("Indv_DobAc", txtIndvDobAc_);
    b.bind("Indv_DoM", txtIndvDoM_);
    b.bind("Indv_DoExp", txtIndvDoExpr_);
    b.bind("Indv_Occ2", txtIndvOcc2_).size(20);
    b.bind("Indv_Dsgn", txtIndvDsgn_).size(20);
    b.bind("Indv_Sinc", txtSourceOfIncome_).size(20);
    b.bind("Indv_InPm", txtIncomPerMonth_);
    b.bind("Indv_ENam", txtIndvENam_).size(30);
    b.bind("Indv_DSer", txtServDuration_);
    b.bind("Indv_Edqu", txtIndvEdqu_).size(15);
    b.bind("Indv_PENm", txtIndvPENm_).size(30);
    b.bind("Indv_Idty", txtIndvIdMark_).size(100);
    b.bind("Indv_AddO", txtEmpAdd_).size(80);
    b.bind("Indv_Mobil", txtIndvMobil_).size(20);
    b.bind("Indv_PagNo", txtIndvPagNo_).size(20);
    b.bind("Indv_EMail", txtIndvEMail_).size(50);
    b.bind("Indv_Email2", txtEmail2_).size(50);
    b.bind("Indv_FaxNo", txtIndvFaxNo_).size(20);
    b.bind("Indv_IcTx", chkIncomTax_);
    b.bind("Indv_INum", txtIncomTaxNumber_).size(20);
    b.bind("Indv_PanNo", txtPANNo_).size(15);
    b.bind("Indv_BankAcnt", txtBankAcnt_).size(20);
    b.bind("Indv_Bank", txtBankName_).size(50);
    b.bind("Bank_Branch", txtBankBranch_).size(50);
    // Set by its click alone, never collected.
    b.bind("Indv_AskECS", chkIndvAskECS_).readOnly();
}

dao::RowValues frmIndividual::fetch(std::int32_t code, bool add)
{
    filling_ = true;
    updt_.Store(rec_, add ? ui::kEditMoveAdd : ui::kEditMoveEdit, code);
    rec_.addrModified = false;
    rec_.isAddedHusband = false;
    hsno_ = rec_.nIndvHSno;
    fsno_ = rec_.nFmlySno;
    // A sex code other than "M" is shown, and kept, as "F".
    if (dao::upper(rec_.sIndvSex) != "M") rec_.sIndvSex = "F";
    dao::RowValues row = clsIndvData::rowMap().toValues(rec_);
    row.merge(clsIndvData::permanentAddressMap().toValues(rec_));
    return row;
}

void frmIndividual::shown()
{
    setControlStates();
    SSTab1_->setCurrentIndex(0);
    filling_ = false;
}

// The record gets the form's values as typed; husband and group as the form holds them.
void frmIndividual::collectControls()
{
    const dao::RowValues row = binder().values();
    clsIndvData::rowMap().fromValues(row, rec_);
    clsIndvData::permanentAddressMap().fromValues(row, rec_);
    rec_.nIndvHSno = hsno_;
    rec_.nFmlySno = fsno_;
}

bool frmIndividual::vldName()
{
    const std::string name = dao::trim(str(txtIndvName_->text()));
    const std::string post = dao::trim(str(txtIndvPostNm_->text()));
    if (name.empty()) {
        infoBox("Individual Name can't be Blank");
        return false;
    }
    if (static_cast<unsigned char>(name[0]) <= '*') {
        infoBox("Invalid Character in Individual Name");
        return false;
    }
    const long others = [&] {
        dao::Recordset rs = kd::gdbAgent.openRecordset(
            "SELECT Count(*) AS N FROM INDIVIDUAL WHERE upper(trim(Indv_Name)) = ? "
            "AND upper(trim(ifnull(Indv_PostN, ''))) = ? AND Indv_Sno <> ?",
            dao::RecordsetType::Snapshot, dao::opt::None,
            {dao::Variant(dao::upper(name)), dao::Variant(dao::upper(post)), dao::Variant(currentCode())});
        const long n = rs.value("N").toLong();
        rs.close();
        return n;
    }();
    if (others > 0) {
        infoBox("Duplicate Individual Name");
        return false;
    }
    return true;
}

bool frmIndividual::validateBeforeSave()
{
    if (!vldName()) return false;
    if (!ui::modComnNscL::CheckSexCode(optMale_->isChecked() ? "M" : "F")) return false;
    if (fsno_ == 0 || fsno_ == 1) {
        infoBox("Family Name cannot be Blank");
        return false;
    }
    return true;
}

// The record class asks its address questions and then writes in its own one
// transaction, so the save runs here, before the form's (empty) transaction.
bool frmIndividual::check()
{
    if (!validateBeforeSave()) return false;
    collectControls();
    const std::uint8_t mode = this->mode() == ui::kEditMoveAdd ? ui::kEditMoveAdd : ui::kEditMoveEdit;
    try {
        updt_.Update(rec_, mode);
    } catch (const std::exception& e) {
        infoBox("The individual could not be saved; nothing was stored.\n" + describe(e), str(windowTitle()));
        return false;
    }
    return true;
}

std::int32_t frmIndividual::store(const dao::RowValues&, bool) { return rec_.nIndvSno; }

bool frmIndividual::canDelete(std::int32_t code)
{
    dao::Recordset& t = const_cast<dao::Recordset&>(setup().table);
    t.setIndex("O_INDV_SNO");
    t.seek("=", {dao::Variant(code)});
    if (t.noMatch()) {
        ui::modLibMisc::ShowSysError("frmIndvEdit:VldDelete", 1023);
        return false;
    }
    const dao::Variant policies = t.value("Indv_TPol");
    const std::int32_t familyOfRow = t.value("Fmly_Sno").isNull() ? 0 : t.value("Fmly_Sno").toLong();
    if (code <= 1 || (!policies.isNull() && policies.toLong() != 0)) {
        infoBox("Deletion of this Individual is not possible");
        return false;
    }
    if (kd::gdbPos && kd::gdbPos.isOpen() && !IndividualAccountTable(kd::gdbPos, code).empty()) {
        infoBox("A/c(s) Exists Deletion not allowed");
        return false;
    }
    if (!widgets::goUiHelper().DeleteConfirm(str(windowTitle()), "of this Individual")) return false;
    // The group goes too when this was its last member: asked now, done in the delete.
    deleteGroup_ = false;
    if (familyOfRow > 1) {
        dao::Recordset fam = kd::gdbAgent.openRecordset("SELECT Fmly_Name, Fmly_INum FROM FAMILY WHERE Fmly_Sno = ?",
                                                        dao::RecordsetType::Snapshot, dao::opt::None,
                                                        {dao::Variant(familyOfRow)});
        if (!fam.eof()) {
            const dao::Variant members = fam.value("Fmly_INum");
            const dao::Variant name = fam.value("Fmly_Name");
            if ((members.isNull() ? 0 : members.toLong()) - 1 <= 0)
                deleteGroup_ = widgets::goUiHelper().YesNoBox(
                    kTitle, "Delete Group of " + (name.isNull() ? std::string() : name.toString()));
        }
        fam.close();
    }
    return true;
}

bool frmIndividual::deleteEntry(std::int32_t code)
{
    try {
        dao::inTransaction(kd::gdbAgent.workspace(), [&] {
            dao::Recordset& t = const_cast<dao::Recordset&>(setup().table);
            t.setIndex("O_INDV_SNO");
            t.seek("=", {dao::Variant(code)});
            if (t.noMatch()) dao::raise(dao::err::NoCurrentRecord, "frmIndividual:delete", "The client is gone.");
            const dao::Variant family = t.value("Fmly_Sno");
            t.deleteRecord();
            ui::modComnNscL::DeleteIndvOldAddresses(code);
            ui::modComnNscL::DeleteIndvPermAddress(code);
            if (!family.isNull() && family.toLong() > 1) {
                kd::gdbAgent.execute("UPDATE FAMILY SET Fmly_INum = Fmly_INum - 1 WHERE Fmly_Sno = ?",
                                     dao::opt::FailOnError, {family});
                // A member who joined since the question keeps the group.
                if (deleteGroup_)
                    kd::gdbAgent.execute("DELETE FROM FAMILY WHERE Fmly_Sno = ? AND ifnull(Fmly_INum, 0) <= 0",
                                         dao::opt::FailOnError, {family});
            }
        });
    } catch (const std::exception& e) {
        infoBox("The individual could not be deleted.\n" + describe(e), str(windowTitle()));
        return false;
    }
    ui::gbRecordDeleted = true;
    // The client is gone: nothing left to ask about on closing.
    binder().setChanged(false);
    return true;
}

bool frmIndividual::select()
{
    if (onceOnly()) return false;
    std::int32_t code = currentCode();
    std::string name, post, titled;
    std::int16_t policies = 0, title = 0;
    if (ui::modComnNscL::PickIndividual(static_cast<std::uint8_t>(mode()), code, "Individual Index", 521, name, post,
                                        titled, policies, title))
        showChosen(code);
    return true;
}

void frmIndividual::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & Qt::ControlModifier)) {
        cmdOk();
        return;
    }
    if (enter && !(e->modifiers() & Qt::AltModifier)) {
        focusNextChild();
        return;
    }
    if (enter) return;
    if (onceOnly()) {
        QWidget::keyPressEvent(e);
        return;
    }
    ui::EntryForm::keyPressEvent(e);
}

void frmIndividual::closeEvent(QCloseEvent* e)
{
    // A changed client is left only when the user says so.
    if (changed() && widgets::MsgBox("The changes are not saved. Close anyway?",
                                     widgets::msgbox::YesNo | widgets::msgbox::Question |
                                         widgets::msgbox::DefaultButton2,
                                     str(windowTitle())) != widgets::msgbox::Yes) {
        e->ignore();
        return;
    }
    binder().setChanged(false);
    ui::EntryForm::closeEvent(e);
}

void frmIndividual::setChanged()
{
    if (!filling_) binder().setChanged(true);
}

// ---- openers ------------------------------------------------------------------

void installIndividualOpeners()
{
    ui::formOpeners().individualMenu = [] {
        if (shell::rightHeld("modComnNscL.OpenIndividualForm")) (new frmIndividual)->Menu(true);
    };
    ui::formOpeners().individualAltr = [](std::int32_t code) {
        if (!shell::rightHeld("modComnNscL.OpenIndividualForm")) return;
        auto* f = new frmIndividual;
        f->Altr(code, true, true);
    };
    ui::formOpeners().individualOnce = [](std::int32_t code, std::function<void(int, std::int32_t)> over) {
        auto* f = new frmIndividual;
        QObject::connect(f, &frmIndividual::ProcessOver, f, [over](int nAction, int lMastCode, bool) {
            if (over) over(nAction, lMastCode);
        });
        if (code < 2)
            f->Addn(true, true);
        else
            f->Altr(code, true, true);
    };
}

}  // namespace kd::masters
