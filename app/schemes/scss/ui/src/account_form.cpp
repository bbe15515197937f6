// The SCSS account form: its controls, their bindings, the field rules, and
// the checks, save and delete handed to the account entry's rules.
#include <scss/account_form.h>

#include <scss/account_entry.h>
#include <scss/eligibility.h>

#include <kd/data/account_age.h>
#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>
#include <masters/services.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace kd::schemes::scss {

namespace {

// The start date box's name comes from the scheme's own names, and both the description and the
// lookup in build() use this one constant, so the two cannot drift apart.
constexpr const char* kScssfStartDate = SCSSAccountScheme::names.startDate;

// Describes the form's boxes row by row: the table column first (empty where the row names none),
// then the label, then the control name. build() fetches controls by those names, so a control
// renamed here must be renamed there too.
const ui::FormDesc& scssAccountDesc()
{
    using ui::EntryKind;
    // The value of a list with nothing picked; subscriberLeft() puts the same -1 back when it
    // refuses a subscriber.
    const dao::Variant none(-1);
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later openings reuse it.
    static const ui::FormDesc d =
        ui::FormDesc(data::tables::SCSS_MAIN())
            .messages(data::kAccountInfoTitle)
            .section({}, 2)
            .combo("Indv_Sno", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients)).none(none)
            .combo("Brnc_Sno", "Branch", "QDBBranch", ui::lookup(ui::look::EveryBranch)).none(none)
            .codeList("Acnt_Type", "Account Type", "QDBAccountType", kSCSSCodeList_AcntType).none(none)
            .codeList("Retire_Type", "Citizen Type", "QDBCitizenType", kSCSSCodeList_CitizenType).none(none)
            .field("Retire_Date", "Retired Date", "mhdRetireDate", EntryKind::Date)
            .field("Open_Date", "Start Date", kScssfStartDate, EntryKind::Date)
            .field("SCSS_Amt", "Denomination", "mhrAmt", EntryKind::Money)
            .codeList("Depo_By", "Deposited By", "qdbDeposit", 19).none(none)
            .field("Chk_Bank", "Bank Name", "txtBankName")
            .combo("Bank_Sno", {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside().none(none)
            .field("Chk_No", "Cheque No.", "txtChqNo").label("lblChqNo")
            .field("Chk_Date", "Cheque Date", "mhdChqDate", EntryKind::Date).label("lblChqDate")
            .field("Mat_Date", "Maturity Date", "mhdAcMatDate", EntryKind::Date).derived()
            .field("Mat_Amt", "Maturity Amt.", "mhrMatAmt", EntryKind::Money).derived()
            .field({}, "Quarterly Interest", "mhrMlyInt", EntryKind::Money)
            .field("Book_No", "Book No", "txtBookNo")
            .field("Rcpt_No", "Receipt No", "txtRcptNo")
            .section("Remark (If Any)")
            .field("SCSS_NARRATION", {}, "txtSCSSNarration")
            .section({}, 1)
            .field("Pass", "&Pass Account", "chkPass", EntryKind::Tick)
            .section({}, 2, ui::SectionDesc::Shape::Box, "fraPassDtl")
            .field("Pass_Date", "Pass Date", "mhdAcPassDate", EntryKind::Date)
            .field("Acnt_No", "Account No", "txtAcntNo")
            .section({}, 2)
            .field({}, "&Nominee", "cmdNominee", EntryKind::Button)
            .field({}, "&Spouse Holder", "cmdGaurdian", EntryKind::Button);
    return d;
}

}  // namespace

frmSCSSAccount::frmSCSSAccount(QWidget* parent) : AccountEntryForm(parent) { build(); }

// Runs once from the constructor. The controls must exist before their pointers are fetched, and
// the pointers must be set before the read-only loop, the connections and the hooks use them.
void frmSCSSAccount::build()
{
    const ui::FormFields& f = buildFields(scssAccountDesc());
    mhdAcStartDate_ = f.get<widgets::DateBox>(kScssfStartDate);
    mhdRetireDate_ = f.get<widgets::DateBox>("mhdRetireDate");
    mhdAcMatDate_ = f.get<widgets::DateBox>("mhdAcMatDate");
    mhdAcPassDate_ = f.get<widgets::DateBox>("mhdAcPassDate");
    amount_ = f.get<widgets::RealBox>("mhrAmt");
    mhrMatAmt_ = f.get<widgets::RealBox>("mhrMatAmt");
    mhrMlyInt_ = f.get<widgets::RealBox>("mhrMlyInt");
    subscriber_ = f.get<widgets::QDBCombo>("qdbSubscriber");
    accountType_ = f.get<widgets::QDBCombo>("QDBAccountType");
    citizenType_ = f.get<widgets::QDBCombo>("QDBCitizenType");
    // The name is spelled exactly as in the description; correcting it in one place alone would
    // break the lookup.
    spouse_ = f.get<QPushButton>("cmdGaurdian");
    // The maturity follows the dates by the term rule; the quarterly interest
    // is shown, never stored.
    for (widgets::TypedBox* shownOnly : std::initializer_list<widgets::TypedBox*>{mhdAcMatDate_, mhrMatAmt_, mhrMlyInt_})
        shownOnly->setReadOnly(true);

    // Leaving either date reworks the maturity, because maturityRule() reads the whole entry and
    // not just the box that was left.
    connect(mhdAcStartDate_, &widgets::TypedBox::Validate, this, &frmSCSSAccount::maturityRule);
    connect(mhdAcPassDate_, &widgets::TypedBox::Validate, this, &frmSCSSAccount::maturityRule);
    connect(amount_, &widgets::TypedBox::Validate, this, &frmSCSSAccount::amountLeft);
    connect(mhdRetireDate_, &widgets::TypedBox::Validate, this, &frmSCSSAccount::retireLeft);
    connect(citizenType_, &QLineEdit::editingFinished, this, &frmSCSSAccount::ageLeft);
    connect(subscriber_, &widgets::QDBCombo::ItemChosen, this, &frmSCSSAccount::subscriberLeft);
    masters::AccountFormParts::Hooks hooks = partsHooks([this] { maturityRule(); });
    // The spouse is the only other holder, and the age rule is the scheme's own.
    hooks.holding = {[] { return true; }, [this] { spouseButton(); }};
    hooks.startNotAfterToday = true;
    attachParts(hooks);
}

// ---- loading

void frmSCSSAccount::shown()
{
    // The lock counts only for a stored account: while one is being added the form stays open for
    // saving whatever lock_ holds.
    const bool locked = mode() != ui::kEditMoveAdd && lock_.locked();
    // Once interest is credited, or closed or transferred, the account is shown, not saved.
    okButton()->setEnabled(!locked);
    amount_->setEnabled(!locked);
    parts_.pass.shown(locked);
    parts_.instrument.modeRule(false);
    spouseButton();
    quarterlyInterest();
    // Cleared last, since most field rules return at once while it is set. spouseButton() and
    // quarterlyInterest() have no such guard, which is why they can be called just above.
    loading_ = false;
}

// ---- field rules

void frmSCSSAccount::spouseButton()
{
    spouse_->setVisible(masters::ComboCode(accountType_) == SCSSAcntType::WithSpouse);
}

// Fills the maturity date and amount from the entry as it stands, then refreshes the interest. A
// locked account keeps the maturity it was loaded with.
void frmSCSSAccount::maturityRule()
{
    if (loading_ || lock_.locked()) return;
    const SCSSMaturity m = SCSSEntryMaturity(entry());
    // A zero date means no maturity came out of the entry; the values on show are then left as
    // they are.
    if (m.date.isZero()) return;
    mhdAcMatDate_->setDate(m.date);
    mhrMatAmt_->setCurrency(m.amount);
    quarterlyInterest();
}

// Works from the start date and the deposit on show; without a start date the interest shows as
// zero.
void frmSCSSAccount::quarterlyInterest()
{
    const std::optional<dao::Date> start = mhdAcStartDate_->date();
    mhrMlyInt_->setCurrency(start ? SCSSQuarterlyInterest(*start, amount_->currency()) : dao::Currency());
}

// Two checks in order: the multiple is tested even without a start date (a zero date is passed),
// the ceiling only when there is one and the first check passed. A refusal clears the deposit and
// both amounts worked out from it.
void frmSCSSAccount::amountLeft()
{
    if (loading_) return;
    const std::optional<dao::Date> start = mhdAcStartDate_->date();
    std::optional<std::string> refusal = SCSSMultipleRefusal(start.value_or(dao::Date()), amount_->currency());
    if (!refusal && start) refusal = SCSSCeilingRefusal(*start, amount_->currency());
    if (refusal) {
        widgets::MsgBox(*refusal, widgets::msgbox::OKOnly | widgets::msgbox::Information, data::kAccountInfoTitle);
        amount_->setCurrency(dao::Currency());
        mhrMatAmt_->setCurrency(dao::Currency());
        mhrMlyInt_->setCurrency(dao::Currency());
        // The focus moves back only once the event loop runs again, after the current leaving of
        // the box is finished. With the box as context, the call is dropped if the box is
        // destroyed first.
        QTimer::singleShot(0, amount_, [box = amount_] { box->setFocus(); });
        return;
    }
    maturityRule();
    // Needed although maturityRule() also does this: that method returns early when no maturity
    // comes out, and the interest would still show the former deposit's figure.
    quarterlyInterest();
}

void frmSCSSAccount::subscriberLeft()
{
    if (loading_) return;
    const std::optional<dao::Date> dob = data::SubscriberBirth(masters::ComboCode(subscriber_));
    // Only a birth date that was returned but is zero is refused; no result at all passes
    // silently, as does a real date.
    if (!dob || !dob->isZero()) return;
    widgets::MsgBox("Subscriber does not specify his Date of Birth",
                    widgets::msgbox::OKOnly | widgets::msgbox::Information, widgets::kProgramTitle);
    subscriber_->setValue(dao::Variant(-1));
    QTimer::singleShot(0, subscriber_, [box = subscriber_] { box->setFocus(); });
}

// A refused retirement date ends here, so the age is not judged on it. A box without a date skips
// the refusal and goes straight to the age rule.
void frmSCSSAccount::retireLeft()
{
    if (loading_) return;
    if (const std::optional<dao::Date> retire = mhdRetireDate_->date())
        if (masters::RefuseDateLeft(mhdRetireDate_,
                                    SCSSRetireRefusal(*retire, mhdAcStartDate_->date().value_or(dao::Date()))))
            return;
    ageLeft();
}

void frmSCSSAccount::ageLeft()
{
    if (loading_ || !citizenType_->isEnabled()) return;
    const std::optional<dao::Date> dob = data::SubscriberBirth(masters::ComboCode(subscriber_));
    const std::optional<dao::Date> start = mhdAcStartDate_->date();
    // The age is judged only with both a birth date and a start date; until then nothing is told
    // and the citizen type stays.
    if (!dob || dob->isZero() || !start) return;
    const SCSSAgeRuling r = SCSSAgeRule(*dob, *start, static_cast<std::int16_t>(masters::ComboCode(citizenType_)),
                                        mhdRetireDate_->date().value_or(dao::Date()));
    switch (r.verdict) {
    // Returns before the citizen type is touched; the other verdicts show their message and go on
    // to the line after the switch.
    case SCSSAgeVerdict::Met: return;
    case SCSSAgeVerdict::RetiredUnder60: widgets::MsgBox(r.message, widgets::msgbox::OKOnly); break;
    case SCSSAgeVerdict::UnderAge:
        widgets::MsgBox(r.message, widgets::msgbox::OKOnly | widgets::msgbox::Critical, data::kAccountInfoTitle);
        break;
    case SCSSAgeVerdict::LateAfterRetiring:
        widgets::MsgBox(r.message, widgets::msgbox::OKOnly | widgets::msgbox::Information, data::kAccountInfoTitle);
        break;
    }
    // The ruling may name another citizen type than the one picked, and it then replaces the
    // choice; an equal one is not written again.
    if (r.citizenType != masters::ComboCode(citizenType_)) citizenType_->setValue(dao::Variant(r.citizenType));
}

}  // namespace kd::schemes::scss
