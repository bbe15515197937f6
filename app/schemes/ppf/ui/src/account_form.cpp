// The PPF account form: its controls, their bindings, the field rules and the
// checks before a save. What a load, a save and a deletion do is in
// account_form_store.cpp.
#include <ppf/account_form.h>
#include <ppf/account_rules.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <kd/data/scheme_agency.h>
#include <ui/entry_checks.h>
#include <ui/picklists.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace kd::schemes::ppf {

namespace {

void ppfAcfInfoBox(const std::string& text, const std::string& title = data::kAccountInfoTitle)
{
    ui::showRefusal(data::RefusalBox::Information, title, text);
}

// A new account's type by the subscriber's age at its start: 18 calendar
// years or more a single holder's, less (or no birth date) a minor's; none
// for a client not on file.
std::optional<int> ppfAcfTypeByAge(std::int32_t indvSno, dao::Date start)
{
    dao::Date dob;
    if (!masters::ClientBirthDate(indvSno, dob)) return std::nullopt;
    if (dob.isZero()) return AcntTypeMinor;
    return data::rules::AgeOnDate(dob, start) >= 18 ? AcntTypeSingle : AcntTypeMinor;
}

const ui::FormDesc& ppfAccountDesc()
{
    using ui::EntryKind;
    const dao::Variant none(-1);
    static const ui::FormDesc d =
        ui::FormDesc()
            .messages(data::kAccountInfoTitle)
            .section({}, 2)
            .combo("Indv_Idno", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients)).none(none)
            .required("Please select the Subscriber name")
            .combo("Brnc_Sno", "Branch", "QDBBranch", ui::lookup(ui::look::EveryBranch)).none(none)
            .required("Please select the Branch")
            .codeList("Acnt_Type", "Account Type", "QDBAccountType", 18).none(none)
            .required("Please select the Account Type")
            .field("Open_Date", "A/c Start Date", "MhDAcStartDate", EntryKind::Date)
            .field("Mat_Date", "Maturity Date", "mhdMatDate", EntryKind::Date)
            .field("Open_Amt", "Start Amount", "mhrAmt", EntryKind::Money)
            // The opening deposit's columns.
            .codeList("Depo_By", "Deposited By", "qdbDeposit", 19).none(none)
            .field("Chk_No", "Cheque No.", "txtChequeNo").size(12).label("lblCheNo")
            .field("Chk_Date", "Cheque Date", "mhdChequeDate", EntryKind::Date).label("lblChequeDate")
            .field("Chk_Bank", "Bank Name", "txtBankName").size(30)
            .combo("Bank_Sno", {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside().none(none)
            .field("Service", "Service Only", "chkSrvType", EntryKind::Tick)
            .field("Pass", "Pass Account", "chkPass", EntryKind::Tick)
            .section({}, 3, ui::SectionDesc::Shape::Box, "fraPassDtl")
            .field("Pass_Date", "Pass Date", "mhdPassDate", EntryKind::Date)
            .field("Acnt_No", "Account No", "txtAcntNo").size(12)
            .field("Ldgr_FoNo", "Ledger No", "txtLedgerNo").size(12)
            .section("Remark (If Any)")
            .field("PPF_Narration", {}, "txtPPFNarration").size(255)
            .section({}, 3)
            .field({}, "       &Nominee", "cmdNominee", EntryKind::Button)
            .field({}, "      &Guardian", "cmdBeHolder", EntryKind::Button);
    return d;
}

// The shared account columns as the form's controls hold them, for OK's checks.
struct PpfAcfCheckedEntry : data::AccountEntry {
    static const dao::RowMap<PpfAcfCheckedEntry>& rowMap()
    {
        static const dao::RowMap<PpfAcfCheckedEntry> map = [] {
            dao::RowMap<PpfAcfCheckedEntry> m;
            data::addAccountEntryColumns(m, "Open_Amt", "PPF_Narration");
            return m;
        }();
        return map;
    }
};

}  // namespace

PPFAccountForm PPFAccountScheme::freshFor(std::int32_t subscriber)
{
    const dao::Date today = dao::Date::today();
    PPFAccountForm shown = NewPPFAccountForm(today, subscriber, schemeAgency(AgentScheme::PPF).branch);
    if (const std::optional<int> type = ppfAcfTypeByAge(subscriber, today)) shown.row["Acnt_Type"] = *type;
    return shown;
}

frmPPFNewAccount::frmPPFNewAccount(QWidget* parent) : AccountEntryForm(parent) { build(); }

void frmPPFNewAccount::build()
{
    const ui::FormFields& f = buildFields(ppfAccountDesc());
    qdbSubscriber_ = f.get<widgets::QDBCombo>("qdbSubscriber");
    QDBBranch_ = f.get<widgets::QDBCombo>("QDBBranch");
    QDBAccountType_ = f.get<widgets::QDBCombo>("QDBAccountType");
    qdbDeposit_ = f.get<widgets::QDBCombo>("qdbDeposit");
    MhDAcStartDate_ = f.get<widgets::DateBox>("MhDAcStartDate");
    mhdMatDate_ = f.get<widgets::DateBox>("mhdMatDate");
    mhdPassDate_ = f.get<widgets::DateBox>("mhdPassDate");
    amount_ = f.get<widgets::RealBox>("mhrAmt");
    txtAcntNo_ = f.get<QLineEdit>("txtAcntNo");
    txtLedgerNo_ = f.get<QLineEdit>("txtLedgerNo");
    chkPass_ = f.get<QCheckBox>("chkPass");
    fraPassDtl_ = findChild<QGroupBox*>("fraPassDtl");

    // A PPF account is a single holder's or a minor's: the joint types stay off the list.
    connect(QDBAccountType_, &widgets::QDBCombo::RowFilter, this, [](dao::Recordset& r, bool* accept) {
        const long code = r.value("Help_Code").toLong();
        if (code == 3 || code == 4) *accept = false;
    });

    connect(MhDAcStartDate_, &widgets::TypedBox::Validate, this, &frmPPFNewAccount::startDateLeft);
    connect(mhdPassDate_, &widgets::TypedBox::Validate, this, &frmPPFNewAccount::maturityRule);
    connect(amount_, &widgets::TypedBox::Validate, this, [this] { amountRule(); });
    attachParts(ppfPartsHooks());
}

masters::AccountFormParts::Hooks frmPPFNewAccount::ppfPartsHooks()
{
    masters::AccountFormParts::Hooks hooks = partsHooks([this] { passTicked(); });
    hooks.names.number = "txtChequeNo";
    hooks.names.numberCaption = "lblCheNo";
    hooks.names.date = "mhdChequeDate";
    hooks.names.dateCaption = "lblChequeDate";
    hooks.names.holders = "cmdBeHolder";
    hooks.names.passDate = "mhdPassDate";
    // Back to cash, the typed name and number stay; the date and the bank go.
    hooks.keepTypedInstrument = true;
    hooks.modeLeftFocusesBank = false;
    hooks.startNotAfterToday = true;
    hooks.holding.subscriberLeft = [this] { subscriberLeft(); };
    hooks.holding.age = [this] { return accountTypeRule(); };
    // The button is the guardian's whatever the type.
    hooks.holding.caption = [] {};
    hooks.holding.holdersAllowed = [this] { return masters::ComboCode(QDBAccountType_) == AcntTypeMinor; };
    hooks.holding.nomineesAllowed = [this] {
        if (masters::ComboCode(QDBAccountType_) == AcntTypeSingle) return true;
        widgets::MsgBox("Only Single type account may have nominee");
        return false;
    };
    return hooks;
}

void frmPPFNewAccount::Menu(std::int32_t niPPFIdno)
{
    // Another agency's account is neither shown nor changed in group mode.
    if (!AccountOfThisAgency(gdbPos, niPPFIdno)) {
        widgets::MsgBox("This Individual's a/c is present in another Agency");
        deleteLater();
        return;
    }
    AccountEntryForm::Menu(niPPFIdno);
}

PPFAccountForm frmPPFNewAccount::freshEntry() { return PPFAccountScheme::freshFor(nextSubscriber_); }

void frmPPFNewAccount::loaded(const PPFAccountForm& shown)
{
    masters::AccountHolders holders;
    repassAgreed_ = false;
    if (mode() != ui::kEditMoveAdd) holders.load(gdbPos, data::rules::SchemeCode::PPF, currentCode());
    nextSubscriber_ = -1;
    const auto holder = shown.row.find("Indv_Idno");
    shownIndv_ = holder == shown.row.end() || holder->second.isNull() ? -1 : holder->second.toLong();
    parts_.instrument.setBank(shown.terms.bankSno);
    parts_.holding.load(holders, shownIndv_);
    parts_.pass.load(lock_.passDate, lock_.acntNo, passKeptOnTick());
}

void frmPPFNewAccount::complete(PPFAccountEntry& e) const
{
    e.replaceYears = repassAgreed_;
    e.holders = parts_.holding.holders();
}

bool frmPPFNewAccount::saved()
{
    parts_.saved();
    repassAgreed_ = false;
    return true;
}

void frmPPFNewAccount::shown()
{
    const bool add = mode() == ui::kEditMoveAdd;
    const bool passed = chkPass_->isChecked();
    const bool termsEditable = lock_.termsEditable;
    // Zoom serves one account: its holder stays.
    qdbSubscriber_->setEnabled(!onceOnly() || add);
    MhDAcStartDate_->setEnabled(!passed);
    amount_->setEnabled(termsEditable);
    parts_.pass.shown(!termsEditable);
    // A fixed pass is shown in full, its numbers open to be put right.
    fraPassDtl_->setEnabled(passed || !termsEditable);
    txtAcntNo_->setEnabled(passed || !termsEditable);
    txtLedgerNo_->setEnabled(passed || !termsEditable);
    parts_.instrument.modeRule(false);
    // A stored account is changed here only while it is Normal; leaving the amount may allow it again.
    okButton()->setEnabled(add || lock_.status == data::rules::AcntStatus::Normal);
    loading_ = false;
}

// ---- field rules

std::optional<int> frmPPFNewAccount::subscriberAge() const
{
    dao::Date dob;
    const std::optional<dao::Date> start = MhDAcStartDate_->date();
    if (!start || !masters::ClientBirthDate(masters::ComboCode(qdbSubscriber_), dob) || dob.isZero()) return std::nullopt;
    return data::rules::AgeOnDate(dob, *start);
}

void frmPPFNewAccount::subscriberLeft()
{
    if (loading_) return;
    const int subscriber = masters::ComboCode(qdbSubscriber_);
    if (subscriber <= 0) {
        if (subscriber == 0 && changed()) ppfAcfInfoBox("Cannot be blank", "Subscriber Name");
        return;
    }
    const std::optional<OpenPPFAccount> open = FindOpenPPFAccount(gdbPos, subscriber);
    const bool add = mode() == ui::kEditMoveAdd;
    if (open) {
        if (!open->ofThisAgency) {
            widgets::MsgBox("This Individual's a/c is present in another Agency");
            // The account shown keeps its holder; a new one has none.
            loading_ = true;
            qdbSubscriber_->setValue(dao::Variant(add ? -1 : shownIndv_));
            loading_ = false;
            return;
        }
        if (!add && open->ppfId == currentCode()) return;
        // The client's one open account is shown in place of what was typed.
        binder().setChanged(false);
        showChosen(open->ppfId);
        return;
    }
    if (!add) {
        // Another subscriber's account was shown: a new account is prepared for this one.
        nextSubscriber_ = subscriber;
        binder().setChanged(false);
        ProcessEditMove("AddNew");
        return;
    }
    if (const std::optional<int> type =
            ppfAcfTypeByAge(subscriber, MhDAcStartDate_->date().value_or(dao::Date::today())))
        QDBAccountType_->setValue(dao::Variant(*type));
}

bool frmPPFNewAccount::accountTypeRule()
{
    const std::optional<int> age = subscriberAge();
    if (!age) return true;
    const int type = masters::ComboCode(QDBAccountType_);
    if (type == AcntTypeMinor && *age >= 18) {
        widgets::MsgBox("Subscriber Age is more then 18...Select 'Single Type'");
        QDBAccountType_->setValue(dao::Variant(AcntTypeSingle));
        return false;
    }
    if (type == AcntTypeSingle && *age < 18) {
        widgets::MsgBox("Subscriber Age is lesser then 18...Select 'Minor Type'");
        QDBAccountType_->setValue(dao::Variant(AcntTypeMinor));
        return false;
    }
    return true;
}

void frmPPFNewAccount::startDateLeft()
{
    if (loading_) return;
    if (!MhDAcStartDate_->date()) {
        widgets::MsgBox("Invalid Start Date");
        MhDAcStartDate_->setFocus();
        return;
    }
    maturityRule();
}

void frmPPFNewAccount::maturityRule()
{
    if (loading_) return;
    std::optional<dao::Date> from = mhdPassDate_->date();
    if (!from) from = MhDAcStartDate_->date();
    if (from) mhdMatDate_->setDate(data::rules::PPFFirstMaturity(*from));
}

dao::Date frmPPFNewAccount::ceilingDate() const
{
    if (const std::optional<dao::Date> pass = mhdPassDate_->date()) return *pass;
    return MhDAcStartDate_->date().value_or(dao::Date::today());
}

bool frmPPFNewAccount::amountRule()
{
    if (loading_) return true;
    const dao::Currency amount = amount_->currency();
    const bool multiple = PPFAmountInFives(amount);
    if (!multiple)
        ppfAcfInfoBox(amount > dao::Currency() ? "Amount should be multiple of 5" : "Amount must be More than 0");
    okButton()->setEnabled(multiple);
    if (const std::optional<std::string> over = PPFCeilingRefusal(amount, ceilingDate())) ppfAcfInfoBox(*over);
    return multiple;
}

void frmPPFNewAccount::passTicked()
{
    // The ledger number goes with the pass; without one the start date may change again.
    const bool passed = chkPass_->isChecked();
    txtLedgerNo_->setEnabled(passed);
    if (!passed) {
        MhDAcStartDate_->setEnabled(true);
        txtLedgerNo_->clear();
    } else if (passKeptOnTick()) {
        txtLedgerNo_->setText(QString::fromStdString(lock_.ledgerNo));
    }
    maturityRule();
}

// A new entry's lock is NotPassed.
bool frmPPFNewAccount::passKeptOnTick() const { return lock_.status != data::rules::AcntStatus::NotPassed; }

// ---- checks before a save

data::AccountEntry frmPPFNewAccount::checkedEntry() const
{
    return parts_.entry<PpfAcfCheckedEntry>(binder(), fields_, amount_);
}

bool frmPPFNewAccount::check()
{
    // The subscriber, the branch and the type are the description's required fields.
    repassAgreed_ = false;
    // Besides the empty account number, the one question is passing again over later years.
    const auto agreed = [this](const data::AccountRefusal&) { repassAgreed_ = true; };
    const char* start = PPFAccountScheme::names.startDate;
    if (!parts_.settle(this, start, [this] { return PPFOpeningRefusal(checkedEntry(), ceilingDate()); }, agreed))
        return false;
    // A maturity typed over the one worked out must still come after the opening.
    if (const std::optional<std::string> mat = PPFMaturityRefusal(checkedEntry().openDate, mhdMatDate_->date())) {
        widgets::MsgBox(*mat);
        mhdMatDate_->setFocus();
        return false;
    }
    return parts_.settle(
        this, start, [this] { return PPFPassRefusal(gdbPos, checkedEntry(), ppfIdno(), lock_, repassAgreed_); }, agreed);
}

}  // namespace kd::schemes::ppf
