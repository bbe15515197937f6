#include <masters/branch.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/tables.h>
#include <shell/forms.h>
#include <ui/choices.h>
#include <ui/libmisc.h>
#include <ui/picklists.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

namespace {
constexpr const char* kCaption = "Branch Information";

// The main window's edit toolbar, when there is a main window.
QToolBar* mainToolBar()
{
    if (QWidget* w = shell::mainWindowWidget()) return w->findChild<QToolBar*>("tlbEdit");
    return nullptr;
}

// A code list's "none chosen": the branch record's code -1.
const dao::Variant kNoCode{std::int16_t{-1}};

}  // namespace

frmBranchN::frmBranchN(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmBranchN");
    auto mk = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    auto combo = [this](const char* name) {
        auto* c = new widgets::QDBCombo(this);
        c->setObjectName(name);
        return c;
    };
    txtBrncName_ = mk("txtBrncName");
    txtBranchNameD_ = mk("txtBranchNameD");
    qdbBrHTitleCode_ = combo("qdbBrHTitleCode");
    txtBranchManager_ = mk("txtBranchManager");
    qdbCntTitleCode_ = combo("qdbCntTitleCode");
    txtcontactPerson_ = mk("txtcontactPerson");
    txtDesignation_ = mk("txtDesignation");
    // The schemes the office serves: one letter each in BR_BranchOf.
    branchOf_ = new ui::LetterFlags(this);
    branchOf_->setObjectName("fraBranchOf");
    chkNSC_ = branchOf_->addFlag('N', "NSC", "chkNSC");
    chkKVP_ = branchOf_->addFlag('K', "KVP", "chkKVP");
    chkRD_ = branchOf_->addFlag('R', "RD", "chkRD");
    chkPPF_ = branchOf_->addFlag('P', "PPF", "chkPPF");
    cboOfficeType_ = new QComboBox(this);
    cboOfficeType_->setObjectName("cboOfficeType");
    for (int i = 0; i < 4; ++i) txtPAdd_[i] = mk(("txtPAdd" + std::to_string(i + 1)).c_str());
    qdbCity_ = combo("qdbCity");
    txtPPincode_ = mk("txtPPincode");
    QDBState_ = combo("QDBState");
    txtPPhone_ = mk("txtPPhone");
    txtPFax_ = mk("txtPFax");
    txtPMobile_ = mk("txtPMobile");
    okButton()->setStatusTip("Save this branch");
    deleteButton()->setStatusTip("Delete this branch");

    auto* f = new QFormLayout;
    f->addRow("Name to Print", txtBrncName_);
    f->addRow("Branch Name", txtBranchNameD_);
    auto pair = [](QWidget* a, QWidget* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a, 1);
        h->addWidget(b, 3);
        return h;
    };
    f->addRow("Branch Manager", pair(qdbBrHTitleCode_, txtBranchManager_));
    f->addRow("Contact Person", pair(qdbCntTitleCode_, txtcontactPerson_));
    f->addRow("Designation", txtDesignation_);
    auto* schemes = new QHBoxLayout;
    schemes->addWidget(branchOf_);
    schemes->addStretch();
    schemes->addWidget(new QLabel("Office Type", this));
    schemes->addWidget(cboOfficeType_);
    f->addRow("Branch Schemes", schemes);
    auto* address = new QGroupBox("Address", this);
    auto* g = new QGridLayout(address);
    for (int i = 0; i < 4; ++i) g->addWidget(txtPAdd_[i], i / 2, i % 2 * 2, 1, 2);
    g->addWidget(new QLabel("City"), 2, 0);
    g->addWidget(qdbCity_, 2, 1);
    g->addWidget(new QLabel("Pin Code"), 2, 2);
    g->addWidget(txtPPincode_, 2, 3);
    g->addWidget(new QLabel("State"), 3, 0);
    g->addWidget(QDBState_, 3, 1);
    g->addWidget(new QLabel("Phone"), 3, 2);
    g->addWidget(txtPPhone_, 3, 3);
    g->addWidget(new QLabel("Fax"), 4, 2);
    g->addWidget(txtPFax_, 4, 3);
    g->addWidget(new QLabel("Mobile"), 5, 2);
    g->addWidget(txtPMobile_, 5, 3);
    auto* top = new QVBoxLayout(this);
    top->addLayout(f);
    top->addWidget(address);
    top->addLayout(buttonRow());
}

frmBranchN::~frmBranchN() = default;

void frmBranchN::Addn(bool ibOnceOnly, bool ibAllowAddition)
{
    openAdd(ibOnceOnly, ibAllowAddition);
    showForm(this, false);
}

void frmBranchN::Altr(std::int16_t inBrncSno, bool ibOnceOnly, bool ibAllowAddition)
{
    openEdit(inBrncSno, ibOnceOnly, ibAllowAddition);
    showForm(this, false);
}

void frmBranchN::prepare(Setup& s)
{
    if (!onceOnly() && !toolBar()) setToolBar(mainToolBar());
    s.caption = kCaption;
    s.what = "The branch";
    s.db = kd::gdbCommon;
    s.table = openTable(kd::gdbCommon, "BranchMaster", "O_BRNC_SNO");
    s.codeIndex = "O_BRNC_SNO";
    s.nameIndex = "O_BRNC_NAME";
    s.codeField = "Brnc_Sno";
    s.nameField = "Brnc_Name";
    data_.init();
    updt_.init(kd::gdbCommon);

    cboOfficeType_->clear();
    cboOfficeType_->addItem("Post Office");
    cboOfficeType_->addItem("Bank");
    cboOfficeType_->setCurrentIndex(0);

    ui::Binder& b = binder();
    b.setTable(data::tables::BranchMaster());
    b.setMessageTitle("VELTRA");
    b.bind("Brnc_Name", txtBrncName_);
    b.bind("Brnc_NameD", txtBranchNameD_).required("Please enter the Branch Name.");
    b.bindCodeList("BRH_TitleCode", qdbBrHTitleCode_, kd::gdbCommon, 7, true).none(kNoCode);
    b.bind("BRH_Name", txtBranchManager_);
    b.bindCodeList("Cnt_TitleCode", qdbCntTitleCode_, kd::gdbCommon, 7, false).none(kNoCode);
    b.bind("CNT_Title", txtcontactPerson_).size(35);  // the record keeps the first 10
    b.bind("BR_DESIGNA", txtDesignation_);
    b.bind("BR_BranchOf", branchOf_);
    b.bind("BR_TYPE", cboOfficeType_).byIndex().required("Please select a Office Type.");
    for (int i = 0; i < 4; ++i) b.bind("Brnc_Add" + std::to_string(i + 1), txtPAdd_[i]);
    b.bindCodeList("Brnc_City", qdbCity_, kd::gdbCommon, 11, false).none(kNoCode);
    b.bind("Brnc_PinCode", txtPPincode_);
    b.bindCodeList("Brnc_State", QDBState_, kd::gdbCommon, 17, false).none(kNoCode);
    b.bind("BR_Phone", txtPPhone_);
    b.bind("Brnc_FaxNo", txtPFax_);
    b.bind("Brnc_Mobil", txtPMobile_);
}

dao::RowValues frmBranchN::fetch(std::int32_t code, bool add)
{
    updt_.Store(data_, add ? ui::kEditMoveAdd : ui::kEditMoveEdit, static_cast<std::int16_t>(code));
    return clsNBrnData::rowMap().toValues(data_);
}

bool frmBranchN::check()
{
    if (!chkNSC_->isChecked() && !chkKVP_->isChecked() && !chkRD_->isChecked() && !chkPPF_->isChecked()) {
        infoBox("Please select a branch type.", "VELTRA");
        chkNSC_->setFocus();
        return false;
    }
    return true;
}

std::int32_t frmBranchN::store(const dao::RowValues& row, bool add)
{
    clsNBrnData::rowMap().fromValues(row, data_);
    updt_.Update(data_, add ? ui::kEditMoveAdd : ui::kEditMoveEdit);
    return data_.nBrncSno;
}

bool frmBranchN::canDelete(std::int32_t code)
{
    const std::string title = str(windowTitle());
    dao::Recordset branches = setup().table;
    branches.setIndex("O_BRNC_SNO");
    branches.seek("=", {dao::Variant(static_cast<std::int16_t>(code))});
    if (branches.noMatch()) {
        ui::modLibMisc::ShowSysError("frmBranchN:CanDelete", 1023);
        return false;
    }
    if (code <= 1) {
        infoBox("This branch cannot be deleted.", title);
        return false;
    }
    // A branch that accounts or the agent master still name is kept: deleting
    // it would leave them pointing at nothing.
    std::string usedBy;
    try {
        usedBy = BranchUsedBy(static_cast<std::int16_t>(code));
    } catch (const std::exception& e) {
        infoBox("This branch cannot be deleted now: its use could not be checked.\n" + describe(e), title);
        return false;
    }
    if (!usedBy.empty()) {
        infoBox("This branch cannot be deleted: it is still used by " + usedBy + ".", title);
        return false;
    }
    return true;
}

void frmBranchN::remove(std::int32_t) { updt_.Delete(data_); }

bool frmBranchN::select()
{
    // A form opened for one branch stays on it.
    if (onceOnly()) return false;
    std::int16_t code = currentNumber();
    if (ui::modNSC_Get::PickBranchMaster(0, code, 0)) showChosen(code);
    return true;
}

}  // namespace kd::masters
