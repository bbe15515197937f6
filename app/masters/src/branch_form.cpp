#include <masters/branch.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/libmisc.h>
#include <ui/uiglobals.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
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
}  // namespace

frmBranchN::frmBranchN(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmBranchN");
    auto mk = [this](const char* name, int max) { return trackedEdit(this, name, max, changed_); };
    auto combo = [this](const char* name) {
        auto* c = new widgets::QDBCombo(this);
        c->setObjectName(name);
        connect(c, &widgets::QDBCombo::Changed, this, [this] { changed_ = true; });
        return c;
    };
    txtBrncName_ = mk("txtBrncName", 45);
    txtBranchNameD_ = mk("txtBranchNameD", 45);
    qdbBrHTitleCode_ = combo("qdbBrHTitleCode");
    txtBranchManager_ = mk("txtBranchManager", 35);
    qdbCntTitleCode_ = combo("qdbCntTitleCode");
    txtcontactPerson_ = mk("txtcontactPerson", 35);
    txtDesignation_ = mk("txtDesignation", 20);
    auto chk = [this](const char* name, const char* caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        connect(c, &QCheckBox::clicked, this, [this] { changed_ = true; });
        return c;
    };
    chkNSC_ = chk("chkNSC", "NSC");
    chkKVP_ = chk("chkKVP", "KVP");
    chkRD_ = chk("chkRD", "RD");
    chkPPF_ = chk("chkPPF", "PPF");
    cboOfficeType_ = new QComboBox(this);
    cboOfficeType_->setObjectName("cboOfficeType");
    for (int i = 0; i < 4; ++i) txtPAdd_[i] = mk(("txtPAdd" + std::to_string(i + 1)).c_str(), 30);
    qdbCity_ = combo("qdbCity");
    txtPPincode_ = mk("txtPPincode", 6);
    QDBState_ = combo("QDBState");
    txtPPhone_ = mk("txtPPhone", 15);
    txtPFax_ = mk("txtPFax", 20);
    txtPMobile_ = mk("txtPMobile", 20);
    cmdOk_ = new QPushButton("&Ok", this);
    cmdOk_->setObjectName("cmdOk");
    cmdCancel_ = new QPushButton("&Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdDelete_ = new QPushButton("&Delete", this);
    cmdDelete_->setObjectName("cmdDelete");
    cmdOk_->setStatusTip("Save this branch");
    cmdCancel_->setStatusTip("Cancel the current operation");
    cmdDelete_->setStatusTip("Delete this branch");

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
    for (auto* c : {chkNSC_, chkKVP_, chkRD_, chkPPF_}) schemes->addWidget(c);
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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto* b : {cmdOk_, cmdCancel_, cmdDelete_}) buttons->addWidget(b);
    auto* top = new QVBoxLayout(this);
    top->addLayout(f);
    top->addWidget(address);
    top->addLayout(buttons);

    connect(cmdOk_, &QPushButton::clicked, this, &frmBranchN::cmdOk);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmBranchN::cmdCancel);
    connect(cmdDelete_, &QPushButton::clicked, this, &frmBranchN::cmdDelete);
    ui::installFormBehaviour(this);
}

frmBranchN::~frmBranchN()
{
    if (branches_ && branches_.isOpen()) branches_.close();
    for (auto& rs : codeTables_)
        if (rs && rs.isOpen()) rs.close();
}

void frmBranchN::Addn(bool ibOnceOnly, bool ibAllowAddition)
{
    onceOnly_ = ibOnceOnly;
    allowAddition_ = ibAllowAddition;
    mode_ = ui::kEditMoveAdd;
    current_ = 1;
    load();
    showForm(this, false);
}

void frmBranchN::Altr(std::int16_t inBrncSno, bool ibOnceOnly, bool ibAllowAddition)
{
    onceOnly_ = ibOnceOnly;
    allowAddition_ = ibAllowAddition;
    mode_ = ui::kEditMoveEdit;
    current_ = inBrncSno;
    load();
    showForm(this, false);
}

void frmBranchN::bindCodeCombo(widgets::QDBCombo* c, int helpType, bool allowCodeOne)
{
    dao::Recordset rs = openTable(kd::gdbCommon, "GENE_HELP", "O_GHLP_TYPE_CODE");
    codeTables_.push_back(rs);
    c->CodeField = "Help_Code";
    c->NameField = "Help_Desc";
    c->CodeOrder = "O_GHLP_TYPE_CODE";
    c->NameOrder = "O_GHLP_TYPE_DESC";
    c->Prefix = dao::Variant(helpType);
    connect(c, &widgets::QDBCombo::RowFilter, this, [helpType, allowCodeOne](dao::Recordset& r, bool* accept) {
        const long code = r.value("Help_Code").toLong();
        *accept = r.value("Help_Type").toLong() == helpType && (code > 1 || (allowCodeOne && code == 1));
    });
    c->setRecordSource(rs);
    auto editor = [c, rs, helpType](bool add) { editCodeList(c, rs, helpType, add); };
    connect(c, &widgets::QDBCombo::NewEntryRequest, this, [=] { editor(true); });
    connect(c, &widgets::QDBCombo::EditEntryRequest, this, [=](dao::Variant*) { editor(false); });
}

void frmBranchN::load()
{
    if (loaded_) {
        showEntry();
        return;
    }
    loaded_ = true;
    if (!onceOnly_ && !toolbar_) toolbar_ = mainToolBar();
    branches_ = openTable(kd::gdbCommon, "BranchMaster", "O_BRNC_SNO");
    data_.init();
    updt_.init(kd::gdbCommon);
    if (!onceOnly_) {
        editMove_ = std::make_unique<ui::clsEditMove>();
        editMove_->init(mode_, current_, branches_, "O_BRNC_SNO", "O_BRNC_NAME", "Brnc_Sno", "Brnc_Name", 0,
                        toolbar_);
    }
    bindCodeCombo(qdbCntTitleCode_, 7, false);
    bindCodeCombo(qdbBrHTitleCode_, 7, true);
    bindCodeCombo(qdbCity_, 11, false);
    bindCodeCombo(QDBState_, 17, false);
    cboOfficeType_->clear();
    cboOfficeType_->addItem("Post Office");
    cboOfficeType_->addItem("Bank");
    cboOfficeType_->setCurrentIndex(0);
    showEntry();
}

void frmBranchN::showEntry()
{
    setCursor(Qt::WaitCursor);
    updt_.Store(data_, mode_, current_);
    txtBrncName_->setText(qs(data_.sBrncName));
    txtBranchNameD_->setText(qs(data_.sBranchNameD));
    txtDesignation_->setText(qs(data_.sDesignation));
    txtcontactPerson_->setText(qs(data_.sContactPerson));
    txtBranchManager_->setText(qs(data_.sBranchManager));
    const std::string* add[] = {&data_.sPAdd1, &data_.sPAdd2, &data_.sPAdd3, &data_.sPAdd4};
    for (int i = 0; i < 4; ++i) txtPAdd_[i]->setText(qs(*add[i]));
    txtPPincode_->setText(qs(data_.sPPincode));
    txtPPhone_->setText(qs(data_.sPPhone));
    txtPFax_->setText(qs(data_.sPFax));
    txtPMobile_->setText(qs(data_.sPMobile));
    chkNSC_->setChecked(data_.bNSC);
    chkPPF_->setChecked(data_.bPPF);
    chkKVP_->setChecked(data_.bKVP);
    chkRD_->setChecked(data_.bRD);
    auto code = [](std::int16_t c) { return c >= 0 ? dao::Variant(c) : dao::Variant(dao::Null); };
    qdbBrHTitleCode_->setValue(code(data_.nBrHTitleCode));
    qdbCntTitleCode_->setValue(code(data_.nCntTitleCode));
    qdbCity_->setValue(code(data_.nCity));
    QDBState_->setValue(code(data_.nState));
    cboOfficeType_->setCurrentIndex(data_.nBRType);
    setWindowTitle(modeCaption(kCaption, mode_));
    cmdOk_->setEnabled(mode_ != ui::kEditMoveAdd || allowAddition_);
    cmdDelete_->setEnabled(mode_ == ui::kEditMoveEdit);
    action_ = 2;
    changed_ = false;
    modifiedEver_ = false;
    if (!onceOnly_) setToolBarState();
    unsetCursor();
}

void frmBranchN::setToolBarState()
{
    if (!editMove_) return;
    editMove_->SetToolBar();
    if (toolbar_)
        for (QAction* a : toolbar_->actions())
            if (a->objectName() == "AddNew") a->setEnabled(allowAddition_);
}

bool frmBranchN::checkEntry()
{
    auto fail = [](const char* msg, QWidget* focus) {
        infoBox(msg, "VELTRA");
        focus->setFocus();
        return false;
    };
    if (!chkNSC_->isChecked() && !chkKVP_->isChecked() && !chkRD_->isChecked() && !chkPPF_->isChecked())
        return fail("Pelase select a branch type.", chkNSC_);
    if (trimmed(str(txtBranchNameD_->text())).empty()) return fail("Please enter the Branch Name.", txtBranchNameD_);
    if (cboOfficeType_->currentIndex() < 0) return fail("Please select a Office Type.", cboOfficeType_);
    return true;
}

bool frmBranchN::saveEntry()
{
    if (!checkEntry()) return false;
    setCursor(Qt::WaitCursor);
    data_.sBrncName = str(txtBrncName_->text());
    data_.sBranchNameD = str(txtBranchNameD_->text());
    data_.sDesignation = str(txtDesignation_->text());
    data_.sContactPerson = str(txtcontactPerson_->text());
    data_.sBranchManager = str(txtBranchManager_->text());
    std::string* add[] = {&data_.sPAdd1, &data_.sPAdd2, &data_.sPAdd3, &data_.sPAdd4};
    for (int i = 0; i < 4; ++i) *add[i] = str(txtPAdd_[i]->text());
    data_.sPPincode = str(txtPPincode_->text());
    data_.sPPhone = str(txtPPhone_->text());
    data_.sPFax = str(txtPFax_->text());
    data_.sPMobile = str(txtPMobile_->text());
    auto code = [](widgets::QDBCombo* c) {
        const dao::Variant v = c->Value();
        return v.isNull() ? std::int16_t{-1} : v.toInt();
    };
    data_.nBrHTitleCode = code(qdbBrHTitleCode_);
    data_.nCntTitleCode = code(qdbCntTitleCode_);
    data_.nCity = code(qdbCity_);
    data_.nState = code(QDBState_);
    data_.bNSC = chkNSC_->isChecked();
    data_.bPPF = chkPPF_->isChecked();
    data_.bKVP = chkKVP_->isChecked();
    data_.bRD = chkRD_->isChecked();
    if (cboOfficeType_->currentIndex() >= 0) data_.nBRType = static_cast<std::uint8_t>(cboOfficeType_->currentIndex());
    try {
        updt_.Update(data_, mode_);
    } catch (const std::exception& e) {
        unsetCursor();
        infoBox("The branch could not be saved; nothing was stored.\n" + describe(e), str(windowTitle()));
        return false;
    }
    current_ = data_.nBrncSno;
    modifiedEver_ = true;
    if (mode_ == ui::kEditMoveAdd) {
        ui::glNewMastCode = current_;
        mode_ = ui::kEditMoveEdit;
    }
    changed_ = false;
    unsetCursor();
    return true;
}

bool frmBranchN::askBeforeLeaving()
{
    if (!changed_) return true;
    const int answer = widgets::MsgBox("Do you want to save the changes?",
                                       widgets::msgbox::YesNoCancel | widgets::msgbox::Question, str(windowTitle()));
    if (answer == widgets::msgbox::Yes) return saveEntry();
    return answer == widgets::msgbox::No;
}

void frmBranchN::ProcessEditMove(const std::string& key)
{
    const std::string title = str(windowTitle());
    ui::RunEditMoveKey(
        [&] {
            if (key == "AddNew") {
                if (!askBeforeLeaving()) return;
                std::uint8_t m = mode_;
                current_ = static_cast<std::int16_t>(editMove_ ? editMove_->AfterAddNew(m) : 1);
                mode_ = ui::kEditMoveAdd;
                showEntry();
            } else if (key == "Save") {
                if (changed_ && saveEntry()) showEntry();
            } else if (key == "Undo") {
                if (changed_ && widgets::goUiHelper().YesNoBox(title, "Undo the changes?")) showEntry();
            } else if (key == "Replicate") {
                widgets::goUiHelper().YesNoBox(title, "Replicate");
            } else if (key == "MoveFirst" || key == "MovePrev" || key == "MoveNext" || key == "MoveLast") {
                if (!editMove_ || !askBeforeLeaving()) return;
                std::uint8_t m = mode_;
                current_ = static_cast<std::int16_t>(editMove_->Move(key, m));
                mode_ = m;
                showEntry();
            } else {
                // "Select" needs the branch picker, which is not part of this folder yet.
                infoBox(ui::kMovementNotPossible, title);
            }
        },
        [this] { setToolBarState(); }, toolbar_, title);
}

void frmBranchN::cmdOk()
{
    if (changed_ && !saveEntry()) return;
    if (onceOnly_) {
        action_ = 1;
        close();
        return;
    }
    std::uint8_t m = mode_;
    if (editMove_) {
        try {
            current_ = static_cast<std::int16_t>(editMove_->AfterOk(m));
            mode_ = m;
        } catch (const std::exception&) {
            mode_ = ui::kEditMoveAdd;
            current_ = 1;
        }
    }
    const bool ever = modifiedEver_;
    showEntry();
    modifiedEver_ = ever;
}

void frmBranchN::cmdCancel()
{
    action_ = 2;
    close();
}

void frmBranchN::cmdDelete()
{
    if (mode_ != ui::kEditMoveEdit) return;
    const std::string title = str(windowTitle());
    branches_.seek("=", {dao::Variant(current_)});
    if (branches_.noMatch()) {
        ui::modLibMisc::ShowSysError("frmBranchN:CanDelete", 1023);
        return;
    }
    if (current_ <= 1) {
        infoBox("This branch cannot be deleted.", title);
        return;
    }
    // A branch that accounts or the agent master still name is kept: deleting
    // it would leave them pointing at nothing.
    std::string usedBy;
    try {
        usedBy = BranchUsedBy(current_);
    } catch (const std::exception& e) {
        infoBox("This branch cannot be deleted now: its use could not be checked.\n" + describe(e), title);
        return;
    }
    if (!usedBy.empty()) {
        infoBox("This branch cannot be deleted: it is still used by " + usedBy + ".", title);
        return;
    }
    if (widgets::MsgBox("Are you sure, you wish to delete this Entity?",
                        widgets::msgbox::YesNo | widgets::msgbox::Question, "Delete") != widgets::msgbox::Yes)
        return;
    try {
        updt_.Delete(data_);
    } catch (const std::exception& e) {
        infoBox("The branch could not be deleted.\n" + describe(e), title);
        return;
    }
    modifiedEver_ = true;
    if (onceOnly_) {
        action_ = 3;
        close();
        return;
    }
    std::uint8_t m = mode_;
    try {
        current_ = static_cast<std::int16_t>(editMove_->AfterDelete(m));
        mode_ = m;
    } catch (const std::exception&) {
        mode_ = ui::kEditMoveAdd;
        current_ = 1;
    }
    showEntry();
    modifiedEver_ = true;
}

void frmBranchN::keyPressEvent(QKeyEvent* e)
{
    if (onceOnly_ || (e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier)) ||
        !(e->modifiers() & Qt::ControlModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    const char* key = nullptr;
    switch (e->key()) {
    case Qt::Key_N: key = "AddNew"; break;
    case Qt::Key_O: key = "Select"; break;
    case Qt::Key_S: key = "Save"; break;
    case Qt::Key_Z: key = "Undo"; break;
    case Qt::Key_R: key = "Replicate"; break;
    case Qt::Key_Home: key = "MoveFirst"; break;
    case Qt::Key_PageUp: key = "MovePrev"; break;
    case Qt::Key_PageDown: key = mode_ == ui::kEditMoveAdd ? nullptr : "MoveNext"; break;
    case Qt::Key_End: key = "MoveLast"; break;
    default: break;
    }
    if (key) ProcessEditMove(key);
}

void frmBranchN::closeEvent(QCloseEvent* e)
{
    ui::setGctlLastFocus(nullptr);
    if (onceOnly_ && !reported_) {
        reported_ = true;
        emit ProcessOver(action_, data_.nBrncSno, modifiedEver_);
    }
    if (editMove_) editMove_->ResetToolBar();
    e->accept();
}

}  // namespace kd::masters
