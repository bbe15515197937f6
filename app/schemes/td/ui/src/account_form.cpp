// The TD account form: its controls, their bindings, the field rules, and
// the checks, save and delete handed to the account entry's rules.
#include <td/account_form.h>

#include <td/account_entry.h>
#include <td/pass_update.h>

#include <kd/data/databases.h>
#include <kd/data/nominees.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_agency.h>
#include <masters/account_parts.h>
#include <masters/services.h>
#include <ui/entry_checks.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kd::schemes::td {

namespace {

namespace rules = data::rules;

// The description is a function-local static, so it is built on the first call and every later
// form gets the same object. The control names in it are the keys by which build() fetches its
// pointers, so a name changed here must be changed there too. The empty column names belong to the
// two buttons, which have no column of their own.
const ui::FormDesc& fdAccountDesc()
{
    using ui::EntryKind;
    const dao::Variant none(-1);
    static const ui::FormDesc d =
        ui::FormDesc()
            .messages(kFDInfoTitle)
            .section({}, 2)
            .combo("Indv_Sno", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients)).none(none)
            .codeList("Acnt_Type", "A/c Type", "QDBAccountType", 18).none(none)
            .combo("Brnc_Sno", "Branch", "QDBBranch", ui::lookup(ui::look::EveryBranch)).none(none)
            .field("Open_Date", "Start date", "MhDAcStartDate", EntryKind::Date)
            .codeList("Depo_By", "Deposited By", "qdbDeposit", 19).none(none)
            .field("FD_Amt", "Denomination", "mhrAmt", EntryKind::Money)
            // Code 1 of the term list is "One Year", a term like the others.
            .codeList("FD_Code", "No Of Yrs.", "QDBNoOfYears", 27, true).none(none)
            .field("Wdrl_Date", "Maturity date", "mhdAcMatDate", EntryKind::Date).derived()
            .field("Chk_No", "Cheque No.", "txtChqNo").size(12).label("lblChqNo")
            .field("Chk_Date", "Cheque Date", "mhdChqDate", EntryKind::Date).label("lblChqDate")
            .field("Chk_Bank", "Bank Name", "txtBankName").size(30)
            .combo("Bank_Sno", {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside().none(none)
            .field("Rcpt_No", "Receipt No", "txtRcptNo").size(20)
            .field("Book_No", "Book No", "txtBookNo").size(20)
            .section("Remark (If Any)")
            .field("FD_NARRATION", {}, "txtFDNarration").size(255)
            .section({}, 1)
            .field("Pass", "Pass Account", "chkPass", EntryKind::Tick)
            .section({}, 2, ui::SectionDesc::Shape::Box, "fraPassDtl")
            .field("Pass_Date", "Pass Date", "mhdAcPassDate", EntryKind::Date)
            .field("Acnt_No", "Account No", "txtAcntNo").size(12)
            .section({}, 2)
            .field({}, "&Nominee", "cmdNominee", EntryKind::Button)
            .field({}, "&Guardian", "cmdGaurdian", EntryKind::Button);
    return d;
}

}  // namespace

// A new entry starts with today's date and the branch held for the FD scheme's agency, narrowed to
// the 16 bits the entry takes.
FDAccountEntry FDAccountScheme::fresh()
{
    return NewFDAccountEntry(dao::Date::today(), static_cast<std::int16_t>(schemeAgency(AgentScheme::FD).branch));
}

frmFDAccount::frmFDAccount(QWidget* parent) : AccountEntryForm(parent) { build(); }

// Order matters here: buildFields creates the controls, the lookups by name follow, and the
// connections and attachParts come last because they rely on the pointers being set.
void frmFDAccount::build()
{
    const ui::FormFields& f = buildFields(fdAccountDesc());
    qdbSubscriber_ = f.get<widgets::QDBCombo>("qdbSubscriber");
    QDBAccountType_ = f.get<widgets::QDBCombo>("QDBAccountType");
    QDBBranch_ = f.get<widgets::QDBCombo>("QDBBranch");
    qdbDeposit_ = f.get<widgets::QDBCombo>("qdbDeposit");
    QDBNoOfYears_ = f.get<widgets::QDBCombo>("QDBNoOfYears");
    qdbBankCode_ = f.get<widgets::QDBCombo>("qdbBankCode");
    MhDAcStartDate_ = f.get<widgets::DateBox>("MhDAcStartDate");
    mhdAcMatDate_ = f.get<widgets::DateBox>("mhdAcMatDate");
    mhdChqDate_ = f.get<widgets::DateBox>("mhdChqDate");
    mhdAcPassDate_ = f.get<widgets::DateBox>("mhdAcPassDate");
    amount_ = f.get<widgets::RealBox>("mhrAmt");
    txtChqNo_ = f.get<QLineEdit>("txtChqNo");
    txtBankName_ = f.get<QLineEdit>("txtBankName");
    txtRcptNo_ = f.get<QLineEdit>("txtRcptNo");
    txtBookNo_ = f.get<QLineEdit>("txtBookNo");
    txtFDNarration_ = f.get<QLineEdit>("txtFDNarration");
    cmdGaurdian_ = f.get<QPushButton>("cmdGaurdian");
    // The maturity follows the dates and the term; it is never typed.
    mhdAcMatDate_->setReadOnly(true);

    // "Four Year" is not offered for choice; an account stored with it still shows it.
    connect(QDBNoOfYears_, &widgets::QDBCombo::RowFilter, this, [this](dao::Recordset& r, bool* accept) {
        // The flag is read each time a row is offered, not when the connection is made. That is
        // why termListFor can change what the list holds by flipping the flag and setting the
        // record source again.
        if (r.value("Help_Code").toLong() == 4 && !offerFourYears_) *accept = false;
    });

    // The start date, the pass date and the term each run the same rule, so the maturity shown is
    // worked out again whichever of them changes. The hooks below carry the same rule into the
    // shared parts of the form.
    connect(MhDAcStartDate_, &widgets::TypedBox::Validate, this, &frmFDAccount::maturityRule);
    connect(mhdAcPassDate_, &widgets::TypedBox::Validate, this, &frmFDAccount::maturityRule);
    connect(QDBNoOfYears_, &widgets::QDBCombo::codeChanged, this, &frmFDAccount::maturityRule);
    masters::AccountFormParts::Hooks hooks = partsHooks([this] { maturityRule(); });
    // A locked account's OK files its nominees alone.
    hooks.nomineesTaken = [this] {
        // shown() leaves OK disabled for a locked account, so without these two calls nominees
        // handed over could not be filed. Marking the binder changed is needed because no bound
        // box was edited.
        binder().setChanged(true);
        okButton()->setEnabled(true);
    };
    hooks.startNotAfterToday = true;
    // The hooks are complete before they are handed over, so any further one has to be set above
    // this call.
    attachParts(hooks);
}

void frmFDAccount::prepareBinder()
{
    binder().setColumnSizes([](const std::string&) { return 0; });
}

// ---- loading

void frmFDAccount::termListFor(std::int16_t storedTerm)
{
    // Only a stored term of 4 turns the extra row on. Going from an account of term 3 to one of
    // term 4, the flag turns from false to true and the list is set again with the row in it; a
    // following account of term 2 turns it back. Between terms 3 and 2 nothing changes, and the
    // early return spares the work.
    const bool four = storedTerm == 4;
    if (four == offerFourYears_) return;
    offerFourYears_ = four;
    // Giving the combo its own record source again looks idle, but it is what puts the rows
    // through the filter under the new flag.
    QDBNoOfYears_->setRecordSource(QDBNoOfYears_->RecordSource());
}

void frmFDAccount::loaded(const FDAccountEntry& e) { termListFor(e.fdCode); }

void frmFDAccount::shown()
{
    // The lock is consulted only outside add mode, so whatever it still holds from an account
    // shown earlier cannot grey out a new entry.
    const bool add = mode() == ui::kEditMoveAdd;
    const bool locked = !add && lock_.locked();
    const bool normal = !add && lock_.status == rules::AcntStatus::Normal;
    // A locked account is shown, not changed: its nominees alone may still change.
    for (QWidget* w : std::initializer_list<QWidget*>{qdbSubscriber_, QDBAccountType_, QDBBranch_, MhDAcStartDate_,
                                                      qdbDeposit_, QDBNoOfYears_, txtRcptNo_, txtBookNo_,
                                                      txtFDNarration_, cmdGaurdian_})
        w->setEnabled(!locked);
    // The amount is held more tightly than the other boxes: it opens for a new entry, or for an
    // unlocked account whose status is Normal. An unlocked account of another status can have its
    // term changed but not its amount.
    amount_->setEnabled(add || (normal && !locked));
    parts_.pass.shown(locked);
    parts_.instrument.modeRule(false);
    // This comes after the instrument's own mode rule so that, for a locked account, the disabling
    // has the last word on the cheque and bank boxes.
    if (locked)
        for (QWidget* w : std::initializer_list<QWidget*>{txtChqNo_, mhdChqDate_, txtBankName_, qdbBankCode_})
            w->setEnabled(false);
    okButton()->setEnabled(!locked);
    parts_.holding.caption();
    // Cleared last: while the flag is set maturityRule returns at once, so filling the boxes does
    // not replace the stored maturity with a computed one.
    loading_ = false;
}

// ---- field rules

void frmFDAccount::maturityRule()
{
    if (loading_) return;
    // The maturity is computed from the entry as it stands in the boxes. A zero date means none
    // could be worked out, and the box then keeps the date it already shows.
    const dao::Date maturity = FDEntryMaturity(entry());
    if (!maturity.isZero()) mhdAcMatDate_->setDate(maturity);
}

// ---- checks, save and delete

bool frmFDAccount::check()
{
    // A locked account saves its nominees alone, and only when they were handed over.
    if (mode() == ui::kEditMoveEdit && lock_.locked()) return parts_.holding.nomineesHandedOver();
    return AccountEntryForm::check();
}

// For a locked account the row is ignored and only the nominees are written, under the code
// already open. A false result is turned into an exception, so the caller cannot take it for a
// completed save; otherwise the returned code is the account's own, unchanged. The test must match
// the one in check(), or a row could be stored under the rules meant for nominees.
std::int32_t frmFDAccount::store(const dao::RowValues& row, bool add)
{
    if (mode() == ui::kEditMoveEdit && lock_.locked()) {
        if (!saveFDNominees(gdbPos, currentCode())) throw std::runtime_error("The account is no longer on file.");
        return currentCode();
    }
    return AccountEntryForm::store(row, add);
}

}  // namespace kd::schemes::td
