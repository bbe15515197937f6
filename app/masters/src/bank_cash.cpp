/*
 * Keeps two small master tables, the banks in the common database and the cash-deposit limits in
 * the scheme database, each through a row map, a shared record and an entry form. Banks are keyed
 * by a drawn number, and their code and name are checked for duplicates on the form and again
 * inside the saving transaction. Limits are keyed by scheme and account type: choosing either one
 * opens the row for that pair, and saving writes to the pair shown. A refused bank save leaves by
 * an exception, so that its transaction is undone.
 */
#include <masters/bank_cash.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/tables.h>
#include <shell/forms.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace kd::masters {

using namespace detail;

// ---- bank master ---------------------------------------------------------------

std::string ValidateBank(dao::Database& db, std::int32_t bankSno, const std::string& codeIn, const std::string& nameIn)
{
    // Compared without outer blanks, matching the trimming the row map does on writing; a code of
    // blanks alone counts as missing.
    const std::string code = dao::trim(codeIn);
    const std::string name = dao::trim(nameIn);
    if (code.empty()) return "Please enter Bank Code";
    if (name.empty()) return "Please enter Bank Name";
    dao::Recordset rs = openTable(db, "Bank_Mast", "O_BANK_CODE");
    auto other = [&](const char* index, const std::string& key) {
        rs.setIndex(index);
        rs.seek("=", {dao::Variant(key)});
        // A hit on the bank's own row is no duplicate: bank 7 saved under its unchanged code finds
        // row 7 and passes. With a bankSno of 0, a hit on any numbered bank counts.
        return !rs.noMatch() && rs.value("Bank_Sno").toLong() != bankSno;
    };
    std::string msg;
    // The code is tested before the name, so when both are taken the message speaks of the code.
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
    // Max over an empty table is Null, which gives 1; a highest number of 12 gives 13.
    return m.isNull() || m.toLong() == 0 ? 1 : m.toLong() + 1;
}

const dao::RowMap<BankRecord>& BankRecord::rowMap()
{
    using B = BankRecord;
    static const dao::RowMap<B> map = dao::RowMap<B>()
                                          .add("Bank_Sno", &B::sno, {.flags = dao::col::ReadOnly})
                                          .add("Bank_Code", &B::code, {.flags = dao::col::TrimOnWrite})
                                          .add("Bank_Name", &B::name, {.flags = dao::col::TrimOnWrite});
    return map;
}

const data::Record<BankRecord>& BankRecord::record()
{
    // A new bank's number is drawn from the highest Bank_Sno in the table when it is inserted.
    static const data::Record<BankRecord> banks(data::tables::Bank_Mast(), rowMap(),
                                                data::NumberDraw::tableMaximum("Bank_Sno"), "O_BANK_SNO");
    return banks;
}

namespace {

// StoreBank's work, inside the caller's transaction.
std::int32_t storeBankRow(dao::Database& db, std::int32_t bankSno, BankRecord bank, std::string& message)
{
    // Checked again inside the transaction: another workstation may have
    // stored the same code or name since the form's check.
    message = ValidateBank(db, bankSno, bank.code, bank.name);
    // A result of 0 with a message means refused, and nothing has been written.
    if (!message.empty()) return 0;
    const data::Record<BankRecord>& banks = BankRecord::record();
    // The range is tested before the cast to 16 bits, where 40000 would wrap to -25536 and could
    // name a wrong row. A number that is out of range or has no row leads to an insert under a
    // newly drawn number.
    if (bankSno > 0 && bankSno <= 32767 && banks.exists(db, {dao::Variant(static_cast<std::int16_t>(bankSno))})) {
        bank.sno = static_cast<std::int16_t>(bankSno);
        banks.update(db, bank);
        return bankSno;
    }
    banks.insert(db, bank);
    // The insert has put the drawn number into the bank, and the caller gets it from there.
    return bank.sno;
}

}  // namespace

std::int32_t StoreBank(dao::Database& db, std::int32_t bankSno, const std::string& code, const std::string& name,
                       std::string& message)
{
    std::int32_t stored = 0;
    // Cleared first, so text left by an earlier call cannot be taken for a refusal.
    message.clear();
    // A refusal comes back as 0 and a message, not as an exception; the transaction then ends with
    // nothing written in it.
    dao::inTransaction(db.workspace(), [&] { stored = storeBankRow(db, bankSno, {0, code, name}, message); });
    return stored;
}

namespace {

const ui::FormDesc& bankForm()
{
    static const ui::FormDesc d = ui::FormDesc(data::tables::Bank_Mast())
                                      .section()
                                      .field("Bank_Code", "Code", "txtBankCode")
                                      .field("Bank_Name", "Bank Name", "txtBankName");
    return d;
}

}  // namespace

frmBankMaster::frmBankMaster(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmBankMaster");
    setWindowTitle("Bank Master");
    deleteButton()->hide();  // banks are not deleted here
    fields_.build(this, bankForm())->addLayout(buttonRow());
}

frmBankMaster::~frmBankMaster() = default;

void frmBankMaster::Menu()
{
    openAdd(false, true);
    showForm(this, false);
}

void frmBankMaster::NewBank()
{
    openAdd(true, true);
    showForm(this, false);
}

void frmBankMaster::ModifyBank(std::int32_t n)
{
    openEdit(n, true, true);
    showForm(this, false);
}

void frmBankMaster::prepare(Setup& s)
{
    // A once-only entry does without the main window's toolbar. Where there is no main window the
    // toolbar stays unset, and shown returns early.
    if (!onceOnly() && !toolBar())
        if (QWidget* w = shell::mainWindowWidget()) setToolBar(w->findChild<QToolBar*>("tlbEdit"));
    s.caption = "Bank Master";
    s.what = "The bank";
    s.db = kd::gdbCommon;
    s.table = openTable(kd::gdbCommon, "Bank_Mast", "O_BANK_SNO");
    // Both orders run by bank number, so no separate order by name is offered.
    s.codeIndex = s.nameIndex = "O_BANK_SNO";
    s.codeField = s.nameField = "BANK_SNO";
    s.filterId = 602;
    s.quitQuestion = Setup::QuitQuestion::Always;
    fields_.bind(binder());
}

void frmBankMaster::shown()
{
    if (onceOnly() || !toolBar()) return;
    // The buttons are recognised by their object names, so renaming these actions would leave them
    // untouched here.
    for (QAction* a : toolBar()->actions())
        if (a->objectName() == "AddNew" || a->objectName() == "Save") a->setEnabled(true);
}

bool frmBankMaster::ValidateData()
{
    // The bank's own number goes along, so that an edit does not clash with its own row. This
    // check gives an early answer; storeBankRow repeats it when saving.
    const std::string msg = ValidateBank(kd::gdbCommon, currentBank(), binder().value("Bank_Code").toString(),
                                         binder().value("Bank_Name").toString());
    if (msg.empty()) return true;
    plainBox(msg);
    return false;
}

bool frmBankMaster::check() { return ValidateData(); }

dao::RowValues frmBankMaster::fetch(std::int32_t code, bool add)
{
    BankRecord bank;
    // A new entry starts from an empty record. For an edit the row must still exist, and raising
    // here keeps the form from showing blanks as if they were the bank.
    if (!add && !BankRecord::record().find(kd::gdbCommon, {dao::Variant(static_cast<std::int16_t>(code))}, bank))
        dao::raise(dao::err::NoCurrentRecord, "frmBankMaster:fetch", "No entry " + std::to_string(code) + ".");
    return BankRecord::rowMap().toValues(bank);
}

std::int32_t frmBankMaster::store(const dao::RowValues& row, bool)
{
    BankRecord bank;
    BankRecord::rowMap().fromValues(row, bank);
    std::string msg;
    // Calls storeBankRow rather than StoreBank, because the save already has a transaction open.
    const std::int32_t stored = storeBankRow(kd::gdbCommon, currentBank(), bank, msg);
    if (!msg.empty()) {
        // Said once the save's transaction has rolled back.
        widgets::MsgBoxWhenNoTransaction(msg, widgets::msgbox::OKOnly);
        // The exception is what undoes the save; a plain return of 0 would pass for a finished
        // one.
        throw ui::EntryRefused();
    }
    return stored;
}

void frmBankMaster::closeEvent(QCloseEvent* e)
{
    // Taken before the base class handles the close, so the number reported does not depend on
    // what closing does to the current entry.
    const std::int32_t bank = currentBank();
    ui::EntryForm::closeEvent(e);
    // A form can get more than one close event; the flag lets ProcessOver go out once.
    if (!reported_) {
        reported_ = true;
        emit ProcessOver(bank);
    }
}

// ---- cash-deposit limits -------------------------------------------------------

int CashLimitSchemeCode(const std::string& textIn)
{
    // Case and outer blanks do not matter: " Senior Citizen " gives 11. Text that matches nothing
    // gives 0, which the form treats as no scheme. An entry added to the form's scheme list needs
    // its code here as well.
    const std::string t = dao::upper(dao::trim(textIn));
    if (t == "NSC") return 2;
    if (t == "KVP") return 3;
    if (t == "FD") return 7;
    if (t == "RD") return 5;
    if (t == "MIS") return 8;
    if (t == "PPF") return 6;
    if (t == "SENIOR CITIZEN") return 11;
    return 0;
}

const dao::RowMap<CashLimitRecord>& CashLimitRecord::rowMap()
{
    using L = CashLimitRecord;
    const dao::ColumnRule<std::int32_t> key{.ifNull = 0, .whenNull = dao::NullWrite::AsNull};
    static const dao::RowMap<L> map = dao::RowMap<L>()
                                          .add("Schm_Idno", &L::scheme, key)
                                          .add("Ac_Type", &L::accountType, key)
                                          .add("Cash_Limit", &L::limit);
    return map;
}

const data::Record<CashLimitRecord>& CashLimitRecord::record()
{
    // No number is drawn for a limit, unlike for a bank: the caller sets both parts of the key
    // before an insert.
    static const data::Record<CashLimitRecord> limits(data::tables::CASH_LIMIT_ByType(), rowMap(), {},
                                                      "O_SCHEME_Type_ID");
    return limits;
}

namespace {

const ui::FormDesc& cashLimitForm()
{
    static const ui::FormDesc d =
        ui::FormDesc(data::tables::CASH_LIMIT_ByType())
            .section()
            // The scheme is the form's own: it and the type make the key of the row shown.
            .list({}, "Select Scheme", "cmbSchm", {"NSC", "KVP", "RD", "FD", "PPF", "MIS", "Senior Citizen"})
            .codeList("Ac_Type", "Select Type", "QDBAccountType", 18, true)  // every entry of the list
            .field("Cash_Limit", "Maximum Limit", "mhIntMaxLimit", ui::EntryKind::Integer);
    return d;
}

}  // namespace

frmCashLimit::frmCashLimit(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName("frmCashLimit");
    QVBoxLayout* top = fields_.build(this, cashLimitForm());
    cmbSchm_ = fields_.get<QComboBox>("cmbSchm");
    // Needed for the typed entry handled below: a combo box that is not editable has no line edit
    // to connect to.
    cmbSchm_->setEditable(true);
    // An editable box still shows its first entry unless both the index and the text are cleared.
    cmbSchm_->setCurrentIndex(-1);
    cmbSchm_->setEditText({});
    QDBAccountType_ = fields_.get<widgets::QDBCombo>("Ac_Type");
    QFont bold = QDBAccountType_->font();
    bold.setPointSize(12);
    bold.setBold(true);
    QDBAccountType_->setFont(bold);
    mhIntMaxLimit_ = fields_.get<widgets::IntBox>("Cash_Limit");
    cancelButton()->setText("&Close");
    cancelButton()->setObjectName("cmdClose");
    okButton()->setStatusTip("Save this limit");
    deleteButton()->setStatusTip("Delete this limit");
    top->addLayout(buttonRow());

    // The activated signal comes from the user's choice alone, so clearing the box in shown does
    // not start SchemeSetup.
    connect(cmbSchm_, QOverload<int>::of(&QComboBox::activated), this, [this](int) { SchemeSetup(); });
    connect(cmbSchm_->lineEdit(), &QLineEdit::editingFinished, this, &frmCashLimit::schemeLeft);
    connect(QDBAccountType_, &widgets::QDBCombo::ItemChosen, this, [this] {
        SchemeSetup();
        // Read again after SchemeSetup, which may have put the default type into the box.
        const dao::Variant v = QDBAccountType_->Value();
        acType_ = v.isNull() ? 0 : v.toInt();
    });
    // Opened without a key: check refuses to save until a scheme and type have opened a row.
    openKey({}, false, true);
}

frmCashLimit::~frmCashLimit() = default;

void frmCashLimit::openLimits()
{
    // Opening the scheme file brought an older table up already (its limits are of type 2).
    limits_ = data::modNSC_Get::OpenCashLimits(kd::gdbPos);
}

void frmCashLimit::prepare(Setup& s)
{
    s.caption = "Maximum Deposit Cash Limit";
    s.what = "The limit";
    s.db = kd::gdbPos;
    openLimits();
    s.table = limits_;
    s.codeIndex = "O_SCHEME_Type_ID";
    // These names must match the ones ShowLimit passes to openKey, and together they identify one
    // limit.
    s.keyColumns = {"Schm_Idno", "Ac_Type"};
    s.modeInCaption = false;
    s.newEntryAfterOk = true;
    fields_.bind(binder());
}

CashLimitRecord frmCashLimit::shownKey() const
{
    CashLimitRecord key;
    // The key holds just the scheme and type, so the limit keeps its initial value.
    CashLimitRecord::rowMap().fromValues(currentKey(), key);
    return key;
}

dao::RowValues frmCashLimit::fetch(std::int32_t, bool add)
{
    // The box holds whole rupees; a new entry starts at none (0).
    CashLimitRecord limit = shownKey();
    const data::Record<CashLimitRecord>& limits = CashLimitRecord::record();
    // For a new entry the key alone is returned with the initial limit. An existing one is read by
    // that key, and a row removed meanwhile raises an error.
    if (!add && !limits.find(kd::gdbPos, limits.keyOf(limit), limit))
        dao::raise(dao::err::NoCurrentRecord, "frmCashLimit:fetch", "The entry is gone.");
    return CashLimitRecord::rowMap().toValues(limit);
}

void frmCashLimit::SchemeSetup()
{
    // Noted here as well as in schemeLeft, so that leaving the box after a choice from the list
    // does not set the same scheme up twice.
    schemeTaken_ = cmbSchm_->currentText().trimmed();
    scheme_ = CashLimitSchemeCode(str(cmbSchm_->currentText()));
    const dao::Variant v = QDBAccountType_->Value();
    // A missing type becomes 2. Choosing "RD" with the type box blank therefore gives scheme 5 and
    // type 2, and opens the limit for that pair.
    if (v.isNull() || v.toLong() <= 0) QDBAccountType_->setValue(dao::Variant(std::int16_t{2}));
    const dao::Variant now = QDBAccountType_->Value();
    acType_ = now.isNull() ? 2 : now.toInt();
    ShowLimit();
}

void frmCashLimit::schemeLeft()
{
    // Opening the list, or passing through the box, leaves it as it was: nothing
    // to say. A scheme typed is taken (or refused) once, not at each leaving.
    const QString typed = cmbSchm_->currentText().trimmed();
    if (typed == schemeTaken_) return;
    // Noted before SchemeSetup, because a message box shown there takes the focus, which can raise
    // editingFinished again. A mistyped scheme is thus refused once.
    schemeTaken_ = typed;
    if (typed.isEmpty()) return;
    SchemeSetup();
}

void frmCashLimit::ShowLimit()
{
    // An unknown scheme leaves the row shown before as it is, since no new key is opened.
    if (scheme_ <= 0) {
        plainBox(acType_ > 0 ? "Invalid Scheme Selection" : "Invalid Scheme Type Selection");
        return;
    }
    openKey({{"Schm_Idno", dao::Variant(static_cast<std::int16_t>(scheme_))},
             {"Ac_Type", dao::Variant(static_cast<std::int16_t>(acType_))}},
            false, true);
}

bool frmCashLimit::check()
{
    // An empty key means no row was opened, even if the scheme and type look valid.
    if (scheme_ <= 0 || acType_ <= 0 || currentKey().empty()) {
        plainBox("Invalid Scheme Selection");
        return false;
    }
    const auto limit = mhIntMaxLimit_->value();
    // An empty box and 0 are both refused, so a new entry, which starts at 0, cannot be saved
    // unchanged.
    if (!limit || *limit <= 0) {
        plainBox("Maximum Limit is Greater than 0");
        return false;
    }
    return true;
}

std::int32_t frmCashLimit::store(const dao::RowValues& row, bool)
{
    CashLimitRecord limit = shownKey();
    // The order matters: the form's row goes in first and the shown key after it. If the row for
    // scheme 5 and type 2 is shown while the type box already says 3, the limit is still stored
    // under type 2.
    CashLimitRecord::rowMap().fromValues(row, limit);
    // The key is the one shown, whatever the type box holds now.
    CashLimitRecord::rowMap().fromValues(currentKey(), limit);
    // Another workstation may have added or removed the row since it was shown.
    const data::Record<CashLimitRecord>& limits = CashLimitRecord::record();
    if (limits.exists(kd::gdbPos, limits.keyOf(limit)))
        limits.update(kd::gdbPos, limit);
    else
        limits.insert(kd::gdbPos, limit);
    return currentCode();
}

void frmCashLimit::remove(std::int32_t)
{
    const data::Record<CashLimitRecord>& limits = CashLimitRecord::record();
    // Removes by the key of the row shown, not by what the two boxes hold at the moment.
    limits.remove(kd::gdbPos, limits.keyOf(shownKey()));
}

bool frmCashLimit::saved()
{
    // Carries the news of a save over to shown, which also runs when another scheme or type is
    // opened and must not clear the scheme then.
    clearScheme_ = true;
    return true;
}

void frmCashLimit::shown()
{
    // After a save the form is ready for the next scheme; the type chosen stays.
    if (!clearScheme_) return;
    clearScheme_ = false;
    cmbSchm_->setCurrentIndex(-1);
    cmbSchm_->setEditText({});
    // Forgotten along with the text; otherwise typing the same scheme again would look already
    // taken to schemeLeft, and its limit would not open.
    schemeTaken_.clear();
}

// ---- registration --------------------------------------------------------------

}  // namespace kd::masters
