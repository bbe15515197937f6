// The RD account form: its controls, their bindings, the field rules and the
// checks before a save. What a save and a deletion write is in
// account_form_store.cpp.
#include <rd/account_form.h>
#include <rd/form_parts.h>

#include <kd/data/account_age.h>
#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <rd/rules_rd.h>
#include <ui/picklists.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <dao/text.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::rd {

namespace {

constexpr const char* kAcfInfoTitle = "VELTRA";

void acfInfoBox(const std::string& text, const std::string& title = kAcfInfoTitle)
{
    widgets::MsgBox(text, widgets::msgbox::OKOnly | widgets::msgbox::Information, title);
}

// OK refused: the message said, the focus on the box to put right; false, for the check to return.
bool acfRefused(const std::string& text, QWidget* focus)
{
    widgets::MsgBox(text);
    focus->setFocus();
    return false;
}
bool acfRefusedInfo(const std::string& text, QWidget* focus, const std::string& title = kAcfInfoTitle)
{
    acfInfoBox(text, title);
    focus->setFocus();
    return false;
}

// The form's fields row by row; Tab follows the rows.
const ui::FormDesc& rdAccountDesc()
{
    using ui::EntryKind;
    const dao::Variant none(-1);
    static const ui::FormDesc d =
        ui::FormDesc()
            .messages(kAcfInfoTitle)
            .section({}, 2)
            .combo("Indv_Sno", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients)).none(none)
            .required("Please select the Name.")
            .codeList("Acnt_Type", "Account Type", "qdbAccountType", 18).none(none)
            .combo("Brnc_Sno", "Branch", "QDBBranch", ui::lookup(ui::look::EveryBranch)).none(none)
            .field("Card_No", "Card Number", "txtBSerialNo").size(12)
            .field("Open_Date", "A/c Start Date", "MhDAcStartDate", EntryKind::Date)
            .field("Mat_Date", "Maturity Date", "mhdAcMatDate", EntryKind::Date).derived()
            .field("Deno_Amt", "Denomination", "mhrAmt", EntryKind::Money)
            .field("Mat_Amt", "Maturity Amount", "mhrMatAmt", EntryKind::Money).derived()
            // The opening deposit's columns, and its months.
            .field("Months", "Initial Depo. Months", "mhiNoOfMnth", EntryKind::Integer)
            .field("Rebate_Amt", "Rebate Amt.", "mhrRebate", EntryKind::Money).derived()
            .field("Net_Deposit", "Net Initial Deposit", "mhrNetDepo", EntryKind::Money).readOnly()
            .field("Due_Collection", "Collection Due", "mhrDueColl", EntryKind::Money)
            .codeList("Depo_By", "Deposited By", "qdbDeposit", 19).none(none)
            .field("Chk_No", "Cheque No.", "txtChequeNo").size(12).label("lblCheNo")
            .field("Chk_Date", "Cheque Date", "txtChequeDate", EntryKind::Date).label("lblChequeDate")
            .field("Chk_Bank", "Bank Name", "txtBankName").size(30)
            .combo("Bank_Sno", {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside().none(none)
            .field("Pass", "Pass Account", "chkPass", EntryKind::Tick)
            .field("Pass_Date", "A/c Pass Date", "mhdAcPassDate", EntryKind::Date)
            .field("Acnt_No", "Account No.", "txtAcntNo").size(12)
            .field("DLT_ByUser", "Date Of Last Trans:", "mhdDLT", EntryKind::Date)
            .section("Remark (If Any)")
            .field("RD_NARRATION", {}, "txtRDNarration").size(255)
            .section({}, 3)
            .field({}, "      &Guardian", "CmdGuardian", EntryKind::Button)
            .field({}, "     &Nominee", "cmdNominee", EntryKind::Button);
    return d;
}

}  // namespace

frmRDAccount::frmRDAccount(QWidget* parent) : AccountEntryForm(parent) { build(); }

void frmRDAccount::build()
{
    const ui::FormFields& f = buildFields(rdAccountDesc());
    qdbSubscriber_ = f.get<widgets::QDBCombo>("qdbSubscriber");
    qdbAccountType_ = f.get<widgets::QDBCombo>("qdbAccountType");
    QDBBranch_ = f.get<widgets::QDBCombo>("QDBBranch");
    qdbDeposit_ = f.get<widgets::QDBCombo>("qdbDeposit");
    MhDAcStartDate_ = f.get<widgets::DateBox>("MhDAcStartDate");
    mhdAcMatDate_ = f.get<widgets::DateBox>("mhdAcMatDate");
    mhdAcPassDate_ = f.get<widgets::DateBox>("mhdAcPassDate");
    mhrAmt_ = f.get<widgets::RealBox>("mhrAmt");
    mhrMatAmt_ = f.get<widgets::RealBox>("mhrMatAmt");
    mhrRebate_ = f.get<widgets::RealBox>("mhrRebate");
    mhrNetDepo_ = f.get<widgets::RealBox>("mhrNetDepo");
    mhrDueColl_ = f.get<widgets::RealBox>("mhrDueColl");
    mhiNoOfMnth_ = f.get<widgets::IntBox>("mhiNoOfMnth");
    mhiNoOfMnth_->setRange(0, 999);
    txtChequeNo_ = f.get<QLineEdit>("txtChequeNo");
    txtBankName_ = f.get<QLineEdit>("txtBankName");
    txtAcntNo_ = f.get<QLineEdit>("txtAcntNo");
    chkPass_ = f.get<QCheckBox>("chkPass");
    CmdGuardian_ = f.get<QPushButton>("CmdGuardian");

    connect(qdbAccountType_, &widgets::QDBCombo::codeChanged, this, [this] {
        if (!loading_) binder().setChanged(true);
    });
    connect(MhDAcStartDate_, &widgets::TypedBox::Validate, this, &frmRDAccount::startDateRule);
    connect(mhrAmt_, &widgets::TypedBox::Validate, this, [this] { denominationRule(false); });
    connect(mhiNoOfMnth_, &widgets::TypedBox::entryChanged, this, &frmRDAccount::monthsChanged);
    connect(mhiNoOfMnth_, &widgets::TypedBox::Validate, this, &frmRDAccount::monthsLeft);
    connect(mhdAcPassDate_, &widgets::TypedBox::Validate, this, &frmRDAccount::passDateLeft);
    // Said as the name is left, before anything else is typed, so no later
    // box comes up over the typing of the other fields.
    subscriberCheck_ = new RDLeaveRefusal(qdbSubscriber_, [this]() -> std::optional<std::string> {
        if (loading_ || qdbSubscriber_->text().trimmed().isEmpty() || clientFound()) return std::nullopt;
        return "Invalid Subscriber";
    });
    attachParts(rdPartsHooks());
}

masters::AccountFormParts::Hooks frmRDAccount::rdPartsHooks()
{
    masters::AccountFormParts::Hooks hooks = partsHooks([this] { passTicked(); });
    hooks.names.number = "txtChequeNo";
    hooks.names.numberCaption = "lblCheNo";
    hooks.names.date = "txtChequeDate";
    hooks.names.dateCaption = "lblChequeDate";
    hooks.names.type = "qdbAccountType";
    hooks.names.holders = "CmdGuardian";
    hooks.names.passFrame = "";
    hooks.modeLeftFocusesBank = false;
    hooks.startNotAfterToday = true;
    hooks.holding.subscriberLeft = [this] { minorAgeRule(AgeRule::Subscriber); };
    hooks.holding.age = [this] {
        if (clientFound()) return minorAgeRule(AgeRule::Reporting);
        // The focus passing through on its way back to the name says nothing more.
        if (!subscriberCheck_->refusing()) widgets::MsgBox("Invalid Subscriber");
        return false;
    };
    hooks.holding.caption = [this] { guardianCaption(); };
    return hooks;
}

dao::Currency frmRDAccount::denomination() const { return mhrAmt_->currency(); }

std::optional<std::string> frmRDAccount::denominationRefusal() const
{
    return RDDenominationRefusal(denomination(), MhDAcStartDate_->date().value_or(dao::Date::today()));
}

int frmRDAccount::months() const { return static_cast<int>(mhiNoOfMnth_->value().value_or(0)); }

void frmRDAccount::shown()
{
    const bool add = mode() == ui::kEditMoveAdd;
    // Terms: new accounts and accounts still at their opening deposit.
    for (QWidget* w : std::initializer_list<QWidget*>{mhiNoOfMnth_, mhrAmt_, MhDAcStartDate_})
        w->setEnabled(lock_.termsEditable);
    parts_.pass.shown(!lock_.termsEditable);
    // Once it has moved on, its branch is Branch Transfer's to change.
    QDBBranch_->setEnabled(add || lock_.branchFixed.empty());
    // A stored account's number may be put right without passing it again.
    txtAcntNo_->setEnabled(!add || chkPass_->isChecked());
    parts_.instrument.modeRule(false);
    guardianCaption();
    mhrNetDepo_->setCurrency(denomination() * months() - mhrRebate_->currency());
    loading_ = false;
}

// ---- field rules

void frmRDAccount::guardianCaption()
{
    const int type = masters::ComboCode(qdbAccountType_);
    if (type == acnttype::Minor)
        CmdGuardian_->setText("      &Guardian");
    else if (type >= acnttype::JointA)
        CmdGuardian_->setText("     &Joint Holder");
}

bool frmRDAccount::clientFound() const { return data::SubscriberBirth(masters::ComboCode(qdbSubscriber_)).has_value(); }

bool frmRDAccount::minorAgeRule(AgeRule variant)
{
    // No start date yet: the age has no day to be counted on.
    const std::optional<dao::Date> start = MhDAcStartDate_->date();
    if (!start) return true;
    const int subscriber = masters::ComboCode(qdbSubscriber_);
    if (variant == AgeRule::Subscriber) {
        // A joint account of an adult stays joint: only the minor's type follows the age.
        const std::optional<std::int16_t> type = data::AccountTypeForSubscriber(subscriber, *start);
        const int now = masters::ComboCode(qdbAccountType_);
        if (type == acnttype::Minor || (type && (now == acnttype::Minor || now < acnttype::Single)))
            qdbAccountType_->setValue(*type);
        return true;
    }
    const data::AgeRuling r =
        data::AccountAgeRule(subscriber, *start, static_cast<std::int16_t>(masters::ComboCode(qdbAccountType_)));
    // A subscriber not on file is told by the caller, not here.
    if (r.verdict == data::AgeRuling::Verdict::Met || r.verdict == data::AgeRuling::Verdict::UnknownSubscriber)
        return true;
    if (variant == AgeRule::Reporting) widgets::MsgBox(r.message);
    qdbAccountType_->setValue(r.type);
    return variant != AgeRule::Reporting;
}

dao::Currency frmRDAccount::maturityAmount(dao::Date rateDate, dao::Date maturity) const
{
    return RDEntryMaturityAmount(rateDate, denomination(), maturity);
}

void frmRDAccount::startDateRule()
{
    if (loading_) return;
    const std::optional<dao::Date> start = MhDAcStartDate_->date();
    if (!start) {
        widgets::MsgBox("Invalid start Date");
        return;
    }
    mhdAcMatDate_->setDate(RDTermMaturity(*start));
    mhrMatAmt_->setCurrency(maturityAmount(*start, *mhdAcMatDate_->date()));
    if (chkPass_->isChecked())
        if (const std::optional<dao::Date> pass = mhdAcPassDate_->date()) {
            mhdAcMatDate_->setDate(RDTermMaturity(*pass));
            mhrMatAmt_->setCurrency(maturityAmount(*pass, *mhdAcMatDate_->date()));
        }
    minorAgeRule(AgeRule::Silent);
}

bool frmRDAccount::denominationRule(bool quiet)
{
    if (loading_) return true;
    if (const std::optional<std::string> refusal = denominationRefusal()) {
        if (!quiet) acfInfoBox(*refusal);
        return false;
    }
    const std::optional<dao::Date> start = MhDAcStartDate_->date();
    const std::optional<dao::Date> mat = mhdAcMatDate_->date();
    if (start && mat) mhrMatAmt_->setCurrency(maturityAmount(*start, *mat));
    if (const std::optional<dao::Date> pass = mhdAcPassDate_->date(); pass && mat)
        mhrMatAmt_->setCurrency(maturityAmount(*pass, *mat));
    refreshRebate();
    return true;
}

void frmRDAccount::refreshRebate()
{
    const int n = months();
    dao::Currency rebate;
    if (const std::optional<dao::Date> start = MhDAcStartDate_->date(); start && n > 0)
        rebate = GetRDRebateRate(*start, denomination(), static_cast<std::int16_t>(n));
    mhrRebate_->setCurrency(rebate);
    mhrNetDepo_->setCurrency(denomination() * n - rebate);
}

void frmRDAccount::monthsChanged()
{
    if (loading_) return;
    if (months() > 60) {
        widgets::MsgBox("Initial Deposit Months Can't be more than 60");
        mhiNoOfMnth_->setValue(60);
        return;  // setting 60 runs this rule again
    }
    refreshRebate();
}

void frmRDAccount::monthsLeft()
{
    if (loading_) return;
    if (months() < 1) {
        widgets::MsgBox("Invalid No Of Months");
        mhiNoOfMnth_->setFocus();
    }
}

void frmRDAccount::passTicked()
{
    if (!chkPass_->isChecked()) return;
    // A pass begun afresh starts without a number; the pass date follows the terms.
    if (!passKeptOnTick()) txtAcntNo_->clear();
    mhdAcPassDate_->setEnabled(lock_.termsEditable);
}

bool frmRDAccount::passKeptOnTick() const { return lock_.account.rdId != 0 && lock_.account.status != 0; }

void frmRDAccount::passDateLeft()
{
    if (loading_) return;
    std::optional<dao::Date> from = mhdAcPassDate_->date();
    if (!from) from = MhDAcStartDate_->date();
    if (from) mhdAcMatDate_->setDate(RDTermMaturity(*from));
}

// ---- checks before a save

bool frmRDAccount::validateAcntType()
{
    const int type = masters::ComboCode(qdbAccountType_);
    if (type == -1) {
        acfInfoBox("Please select the Account Type");
        return false;
    }
    if (!clientFound() || !MhDAcStartDate_->date()) return false;
    if (!minorAgeRule(AgeRule::Reporting)) return false;
    if (type <= acnttype::Single) return true;
    // The stored row was read with the account, so a holder in hand is enough.
    if (!dao::trimWhite(parts_.holding.holders().first.name).empty()) return true;
    widgets::MsgBox(type == acnttype::Minor ? "Minor type Must Have Guardian Information"
                                       : "Joint a/c Must Have Joint Holder Information");
    return false;
}

bool frmRDAccount::check()
{
    if (!MhDAcStartDate_->date()) return acfRefused("Invalid start Date", MhDAcStartDate_);
    // Fixed terms keep the start they were taken with.
    if (lock_.termsEditable && data::StartsAfterToday(*MhDAcStartDate_->date()))
        return acfRefusedInfo(data::kStartDateAhead, MhDAcStartDate_);
    if (masters::ComboCode(QDBBranch_) == -1) return acfRefusedInfo("Please select the Branch Name.", QDBBranch_);
    if (masters::ComboCode(qdbDeposit_) == -1) return acfRefusedInfo("Please select the Deposited by.", qdbDeposit_);
    // The terms of an account past its opening are fixed, whatever rule they
    // were taken under: a save of its other fields is never refused for them.
    if (lock_.termsEditable) {
        // Too small is said before the derived values are worked out again.
        const std::optional<std::string> refusal = denominationRefusal();
        if (refusal && denomination() < RDLeastDenomination(*MhDAcStartDate_->date()))
            return acfRefusedInfo(*refusal, mhrAmt_);
        // The derived values are worked out again from what is on the form;
        // the multiple's refusal is said once, after them.
        startDateRule();
        denominationRule(true);
        if (const std::optional<std::string> off = denominationRefusal()) return acfRefusedInfo(*off, mhrAmt_);
    }
    if (months() < 1) return acfRefused("Invalid No of Initial Deposit Months", mhiNoOfMnth_);
    if (chkPass_->isChecked()) {
        if (!mhdAcPassDate_->date()) return acfRefused("Invalid Pass Date", mhdAcPassDate_);
        const auto branch = static_cast<std::int16_t>(masters::ComboCode(QDBBranch_));
        if (!masters::PassAccountNoAccepted(txtAcntNo_, [&](const std::string& no) {
                return data::modNSC_Get::RDAcntNoExists(no, rdIdno(), branch);
            }))
            return false;
    }
    if (mhrNetDepo_->currency() < mhrDueColl_->currency())
        return acfRefused("Collection Due can't be more than Net Deposit", mhrDueColl_);
    // The bank code goes with the name only while the name is that bank's.
    parts_.instrument.bankNameRule();
    if (!txtChequeNo_->text().trimmed().isEmpty() && txtBankName_->text().trimmed().isEmpty())
        return acfRefusedInfo("Bank Name can't be Empty", txtBankName_, widgets::kProgramTitle);
    return validateAcntType();
}

}  // namespace kd::schemes::rd
