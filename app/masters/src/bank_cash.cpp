#include <masters/bank_cash.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/scheme_tables.h>
#include <shell/forms.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

namespace kd::masters {

using namespace detail;

// ---- bank master ---------------------------------------------------------------

std::string ValidateBank(dao::Database& db, std::int32_t bankSno, const std::string& codeIn, const std::string& nameIn)
{
    const std::string code = trimmed(codeIn);
    const std::string name = trimmed(nameIn);
    if (code.empty()) return "Please enter Bank Code";
    if (name.empty()) return "Please enter Bank Name";
    dao::Recordset rs = openTable(db, "Bank_Mast", "O_BANK_CODE");
    auto other = [&](const char* index, const std::string& key) {
        rs.setIndex(index);
        rs.seek("=", {dao::Variant(key)});
        return !rs.noMatch() && rs.value("Bank_Sno").toLong() != bankSno;
    };
    std::string msg;
    if (other("O_BANK_CODE", code))
        msg = "Duplicate Bank Code";
    else if (other("O_BANK_NAME", name))
        msg = "Duplicate Bank Name";
    rs.close();
    return msg;
}

std::int32_t NextBankSno(dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("select Max(Bank_Sno) AS M from Bank_Mast", dao::RecordsetType::Snapshot);
    const dao::Variant m = rs["M"];
    rs.close();
    return m.isNull() || m.toLong() == 0 ? 1 : m.toLong() + 1;
}

std::int32_t StoreBank(dao::Database& db, std::int32_t bankSno, const std::string& code, const std::string& name,
                       std::string& message)
{
    std::int32_t stored = 0;
    message.clear();
    dao::inTransaction(db.workspace(), [&] {
        // Checked again inside the transaction: another workstation may have
        // stored the same code or name since the form's check.
        message = ValidateBank(db, bankSno, code, name);
        if (!message.empty()) return;
        dao::Recordset rs = openTable(db, "Bank_Mast", "O_BANK_SNO");
        rs.seek("=", {dao::Variant(bankSno)});
        if (rs.noMatch() || bankSno <= 0) {
            stored = NextBankSno(db);
            if (stored > 32767) dao::raise(dao::err::Overflow, "frmBankMaster:StoreBank", "Bank numbers are used up.");
            rs.addNew();
            rs.setValue("Bank_Sno", dao::Variant(static_cast<std::int16_t>(stored)));
        } else {
            stored = bankSno;
            rs.edit();
        }
        rs.setValue("Bank_Code", trimmed(code));
        rs.setValue("Bank_Name", trimmed(name));
        rs.update();
        rs.close();
    });
    return stored;
}

frmBankMaster::frmBankMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmBankMaster");
    setWindowTitle("Bank Master");
    txtBankCode_ = new QLineEdit(this);
    txtBankCode_->setObjectName("txtBankCode");
    txtBankCode_->setMaxLength(20);
    txtBankName_ = new QLineEdit(this);
    txtBankName_->setObjectName("txtBankName");
    txtBankName_->setMaxLength(50);
    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("cmdOk");
    auto* cancel = new QPushButton("&Cancel", this);
    cancel->setObjectName("cmdCancel");
    auto* f = new QFormLayout;
    f->addRow("Code", txtBankCode_);
    f->addRow("Bank Name", txtBankName_);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(cancel);
    auto* top = new QVBoxLayout(this);
    top->addLayout(f);
    top->addLayout(b);
    connect(ok, &QPushButton::clicked, this, &frmBankMaster::cmdOk);
    connect(cancel, &QPushButton::clicked, this, &frmBankMaster::cmdCancel);
    ui::installFormBehaviour(this);
}

frmBankMaster::~frmBankMaster()
{
    if (banks_ && banks_.isOpen()) banks_.close();
}

void frmBankMaster::Menu()
{
    comboRoad_ = false;
    bank_ = 0;
    load();
    showForm(this, false);
}

void frmBankMaster::NewBank()
{
    comboRoad_ = true;
    bank_ = 0;
    load();
    showForm(this, false);
}

void frmBankMaster::ModifyBank(std::int32_t n)
{
    comboRoad_ = true;
    bank_ = n;
    load();
    showForm(this, false);
}

void frmBankMaster::load()
{
    banks_ = openTable(kd::gdbCommon, "Bank_Mast", "O_BANK_SNO");
    if (!comboRoad_) {
        mode_ = ui::kEditMoveAdd;
        if (!toolbar_)
            if (QWidget* w = shell::mainWindowWidget()) toolbar_ = w->findChild<QToolBar*>("tlbEdit");
        editMove_ = std::make_unique<ui::clsEditMove>();
        editMove_->init(mode_, bank_, banks_, "O_BANK_SNO", "O_BANK_SNO", "BANK_SNO", "BANK_SNO", 602, toolbar_);
    }
    DispBank();
}

void frmBankMaster::DispBank()
{
    txtBankCode_->clear();
    txtBankName_->clear();
    banks_.seek("=", {dao::Variant(bank_)});
    if (!banks_.noMatch()) {
        txtBankCode_->setText(qs(banks_.value("Bank_Code").toString()));
        txtBankName_->setText(qs(banks_.value("Bank_Name").toString()));
    }
    if (comboRoad_ || !editMove_) return;
    editMove_->SetToolBar();
    if (toolbar_)
        for (QAction* a : toolbar_->actions())
            if (a->objectName() == "AddNew" || a->objectName() == "Save") a->setEnabled(true);
}

bool frmBankMaster::ValidateData()
{
    const std::string msg = ValidateBank(kd::gdbCommon, bank_, str(txtBankCode_->text()), str(txtBankName_->text()));
    if (msg.empty()) return true;
    plainBox(msg);
    return false;
}

void frmBankMaster::cmdOk()
{
    if (!ValidateData()) return;
    std::string msg;
    std::int32_t stored = 0;
    try {
        stored = StoreBank(kd::gdbCommon, bank_, str(txtBankCode_->text()), str(txtBankName_->text()), msg);
    } catch (const std::exception& e) {
        infoBox("The bank could not be saved; nothing was stored.\n" + describe(e), "Bank Master");
        return;
    }
    if (!msg.empty()) {
        plainBox(msg);
        return;
    }
    bank_ = stored;
    if (comboRoad_) {
        close();
        return;
    }
    bank_ = 0;
    DispBank();
}

void frmBankMaster::cmdCancel()
{
    if (quitConfirm("Bank Master")) close();
}

void frmBankMaster::ProcessEditMove(const std::string& key)
{
    if (comboRoad_ || !editMove_) return;
    ui::RunEditMoveKey(
        [&] {
            if (key == "AddNew") {
                bank_ = editMove_->AfterAddNew(mode_);
                DispBank();
            } else if (key == "MoveFirst" || key == "MovePrev" || key == "MoveNext" || key == "MoveLast") {
                bank_ = editMove_->Move(key, mode_);
                DispBank();
            }
        },
        [this] {
            editMove_->SetToolBar();
            if (toolbar_)
                for (QAction* a : toolbar_->actions())
                    if (a->objectName() == "AddNew" || a->objectName() == "Save") a->setEnabled(true);
        },
        toolbar_, "Bank Master");
}

void frmBankMaster::closeEvent(QCloseEvent* e)
{
    ui::setGctlLastFocus(nullptr);
    if (editMove_) editMove_->ResetToolBar();
    if (!reported_) {
        reported_ = true;
        emit ProcessOver(bank_);
    }
    e->accept();
}

// ---- cash-deposit limits -------------------------------------------------------

int CashLimitSchemeCode(const std::string& textIn)
{
    std::string t = trimmed(textIn);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
    if (t == "NSC") return 2;
    if (t == "KVP") return 3;
    if (t == "FD") return 7;
    if (t == "RD") return 5;
    if (t == "MIS") return 8;
    if (t == "PPF") return 6;
    if (t == "SENIOR CITIZEN") return 11;
    return 0;
}

frmCashLimit::frmCashLimit(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmCashLimit");
    setWindowTitle("Maximum Deposit Cash Limit");
    cmbSchm_ = new QComboBox(this);
    cmbSchm_->setObjectName("cmbSchm");
    cmbSchm_->setEditable(true);
    cmbSchm_->addItems({"NSC", "KVP", "RD", "FD", "PPF", "MIS", "Senior Citizen"});
    cmbSchm_->setCurrentIndex(-1);
    cmbSchm_->setEditText({});
    QDBAccountType_ = new widgets::QDBCombo(this);
    QDBAccountType_->setObjectName("QDBAccountType");
    QFont bold = QDBAccountType_->font();
    bold.setPointSize(12);
    bold.setBold(true);
    QDBAccountType_->setFont(bold);
    mhIntMaxLimit_ = new widgets::IntBox(this);
    mhIntMaxLimit_->setObjectName("mhIntMaxLimit");
    auto* ok = new QPushButton("&Ok", this);
    ok->setObjectName("cmdOk");
    auto* closeBtn = new QPushButton("&Close", this);
    closeBtn->setObjectName("cmdClose");
    auto* f = new QFormLayout;
    f->addRow("Select Scheme", cmbSchm_);
    f->addRow("Select Type", QDBAccountType_);
    f->addRow("Maximum Limit", mhIntMaxLimit_);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(ok);
    b->addWidget(closeBtn);
    auto* top = new QVBoxLayout(this);
    top->addLayout(f);
    top->addLayout(b);

    openLimits();
    geneHelp_ = openTable(kd::gdbCommon, "GENE_HELP", "O_GHLP_TYPE_CODE");
    QDBAccountType_->CodeField = "Help_Code";
    QDBAccountType_->NameField = "Help_Desc";
    QDBAccountType_->CodeOrder = "O_GHLP_TYPE_CODE";
    QDBAccountType_->NameOrder = "O_GHLP_TYPE_DESC";
    QDBAccountType_->Prefix = dao::Variant(18);
    connect(QDBAccountType_, &widgets::QDBCombo::RowFilter, this,
            [](dao::Recordset& r, bool* accept) { *accept = r.value("Help_Type").toLong() == 18; });
    QDBAccountType_->setRecordSource(geneHelp_);

    connect(cmbSchm_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { SchemeSetup(); });
    connect(cmbSchm_->lineEdit(), &QLineEdit::editingFinished, this, &frmCashLimit::ShowLimit);
    connect(QDBAccountType_, &widgets::QDBCombo::ItemChosen, this, [this] {
        SchemeSetup();
        const dao::Variant v = QDBAccountType_->Value();
        acType_ = v.isNull() ? 0 : v.toInt();
    });
    connect(ok, &QPushButton::clicked, this, &frmCashLimit::StoreLimit);
    connect(closeBtn, &QPushButton::clicked, this, &QWidget::close);
    ui::installFormBehaviour(this);
}

frmCashLimit::~frmCashLimit()
{
    for (dao::Recordset* rs : {&limits_, &geneHelp_})
        if (*rs && rs->isOpen()) rs->close();
}

void frmCashLimit::openLimits()
{
    limits_ = kd::gdbPos.openRecordset("CASH_LIMIT", dao::RecordsetType::Table);
    bool hasType = false;
    for (int i = 0; i < limits_.fieldCount(); ++i)
        if (data::sameName(limits_.field(i).name(), "Ac_Type")) hasType = true;
    if (!hasType) {
        // An older table: every limit stored before belongs to account type 2.
        limits_.close();
        data::DBCreate::UpgradeCashLimit(kd::gdbPos);
        kd::gdbPos.execute("Update Cash_Limit Set Ac_type=2");
        limits_ = kd::gdbPos.openRecordset("CASH_LIMIT", dao::RecordsetType::Table);
    }
    limits_.setIndex("O_SCHEME_Type_ID");
}

void frmCashLimit::SchemeSetup()
{
    scheme_ = CashLimitSchemeCode(str(cmbSchm_->currentText()));
    const dao::Variant v = QDBAccountType_->Value();
    if (v.isNull() || v.toLong() <= 0) QDBAccountType_->setValue(dao::Variant(std::int16_t{2}));
    const dao::Variant now = QDBAccountType_->Value();
    acType_ = now.isNull() ? 2 : now.toInt();
    ShowLimit();
}

void frmCashLimit::ShowLimit()
{
    if (scheme_ <= 0) {
        plainBox(acType_ > 0 ? "Invalid Scheme Selection" : "Invalid Scheme Type Selection");
        return;
    }
    limits_.seek("=", {dao::Variant(scheme_), dao::Variant(acType_)});
    if (limits_.noMatch()) {
        mhIntMaxLimit_->setValue(0);
        return;
    }
    const dao::Variant v = limits_.value("Cash_Limit");
    mhIntMaxLimit_->setValue(v.isNull() ? 0 : static_cast<std::int64_t>(v.toCurrency().toDouble()));
}

void frmCashLimit::StoreLimit()
{
    if (scheme_ <= 0 || acType_ <= 0) {
        plainBox("Invalid Scheme Selection");
        return;
    }
    const auto limit = mhIntMaxLimit_->value();
    if (!limit || *limit <= 0) {
        plainBox("Maximum Limit is Greater than 0");
        return;
    }
    try {
        dao::inTransaction(kd::gdbPos.workspace(), [&] {
            limits_.seek("=", {dao::Variant(scheme_), dao::Variant(acType_)});
            if (limits_.noMatch())
                limits_.addNew();
            else
                limits_.edit();
            limits_.setValue("Schm_Idno", dao::Variant(scheme_));
            limits_.setValue("Ac_Type", dao::Variant(acType_));
            limits_.setValue("Cash_Limit", dao::Currency::fromWhole(*limit));
            limits_.update();
        });
    } catch (const std::exception& e) {
        infoBox("The limit could not be saved.\n" + describe(e), str(windowTitle()));
        return;
    }
    cmbSchm_->setCurrentIndex(-1);
    cmbSchm_->setEditText({});
    mhIntMaxLimit_->setValue(0);
}

// ---- registration --------------------------------------------------------------

}  // namespace kd::masters
