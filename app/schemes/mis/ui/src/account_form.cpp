// The MIS account form: its controls, their bindings, the field rules, and
// the checks, save and delete handed to the account entry's rules.
#include <mis/account_form.h>

#include <mis/account_entry.h>
#include <mis/mis_rules.h>

#include <kd/data/rules_codes.h>
#include <kd/data/scheme_agency.h>
#include <kd/data/tables.h>
#include <masters/services.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace kd::schemes::mis {

namespace {

// Builds the MIS account form from one description that ties controls to columns of MIS_Main, then
// lets the dates and the denomination drive the proposed maturity and monthly interest. The
// constructor creates the fields, fetches the boxes by control name, connects their Validate
// signals and attaches the shared parts last. Showing an account sets what may be changed and ends
// by clearing loading_, which the maturity and denomination rules test before they act.
constexpr const char* kMisfStartDate = MISAccountScheme::names.startDate;
constexpr const char* kMisfManyValues = "Insert Multiple Value separate by Comma";

const ui::FormDesc& misAccountDesc()
{
    using ui::EntryKind;
    // The value standing for no choice in each combo and code list below.
    const dao::Variant none(-1);
    // Built at the first call and shared by every later form, so nothing in it may depend on one
    // account or window. An empty column name marks a control without a column, such as the
    // monthly interest and the two buttons. The control names are the keys build() looks up, so
    // both must change together.
    static const ui::FormDesc d =
        ui::FormDesc(data::tables::MIS_Main())
            .messages(data::kAccountInfoTitle)
            .section({}, 2)
            .combo("Indv_Sno", "Subscriber", "qdbSubscriber", ui::lookup(ui::look::Clients)).none(none)
            .codeList("Acnt_Type", "A/c Type", "QDBAccountType", 18).none(none)
            .combo("Brnc_Sno", "Branch", "QDBBranch", ui::lookup(ui::look::EveryBranch)).none(none)
            .field("Open_Date", "Start date", kMisfStartDate, EntryKind::Date)
            .field("MIS_Amt", "Denomination", "mhrAmt", EntryKind::Money)
            .codeList("Depo_By", "Deposited By", "qdbDeposit", 19).none(none)
            .field("Chk_Bank", "Bank Name", "txtBankName")
            .combo("Bank_Sno", {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside().none(none)
            .field("Chk_No", "Cheque No.", "txtChqNo").label("lblChqNo")
            .field("Chk_Date", "Cheque Date", "mhdChqDate", EntryKind::Date).label("lblChqDate")
            .field("Mat_Date", "Maturity date", "mhdAcMatDate", EntryKind::Date).derived()
            .field("Mat_Amt", "Maturity Amt.", "mhrMatAmt", EntryKind::Money).derived()
            .field({}, "Monthly Interest", "mhrMlyInt", EntryKind::Money)
            .field("Book_No", "Book No", "txtBookNo")
            .field("Rcpt_No", "Receipt No", "txtRcptNo")
            .section("Remark (If Any)")
            .field("MIS_NARRATION", {}, "txtMISNarration")
            .section({}, 1)
            .field("Pass", "Pass Account", "chkPass", EntryKind::Tick)
            .section({}, 2, ui::SectionDesc::Shape::Box, "fraPassDtl")
            .field("Pass_Date", "Pass Date", "mhdAcPassDate", EntryKind::Date)
            .field("Acnt_No", "A/c No", "txtAcntNo")
            .section({}, 2)
            .field({}, "&Nominee", "cmdNominee", EntryKind::Button)
            .field({}, "&Guardian", "cmdGaurdian", EntryKind::Button);
    return d;
}

}  // namespace

MISAccountEntry MISAccountScheme::fresh()
{
    // The branch is narrowed to 16 bits, so its number must not exceed 32767.
    return NewMISAccountEntry(dao::Date::today(), static_cast<std::int16_t>(schemeAgency(AgentScheme::MIS).branch));
}

frmMISAccount::frmMISAccount(QWidget* parent) : AccountEntryForm(parent) { build(); }

void frmMISAccount::build()
{
    // The fields must exist before any lookup by name below.
    const ui::FormFields& f = buildFields(misAccountDesc());
    mhdAcStartdate_ = f.get<widgets::DateBox>(kMisfStartDate);
    mhdAcMatDate_ = f.get<widgets::DateBox>("mhdAcMatDate");
    mhdAcPassDate_ = f.get<widgets::DateBox>("mhdAcPassDate");
    // Inherited from the base form, unlike the other boxes fetched here.
    amount_ = f.get<widgets::RealBox>("mhrAmt");
    mhrMatAmt_ = f.get<widgets::RealBox>("mhrMatAmt");
    mhrMlyInt_ = f.get<widgets::RealBox>("mhrMlyInt");
    for (const char* many : {"txtBookNo", "txtRcptNo"}) f.get<QLineEdit>(many)->setToolTip(kMisfManyValues);
    // The maturity follows the dates and the denomination by the term rule;
    // the monthly interest is shown, never stored.
    for (widgets::TypedBox* shownOnly : std::initializer_list<widgets::TypedBox*>{mhdAcMatDate_, mhrMatAmt_, mhrMlyInt_})
        shownOnly->setReadOnly(true);

    connect(mhdAcStartdate_, &widgets::TypedBox::Validate, this, &frmMISAccount::maturityRule);
    connect(mhdAcPassDate_, &widgets::TypedBox::Validate, this, &frmMISAccount::maturityRule);
    connect(amount_, &widgets::TypedBox::Validate, this, &frmMISAccount::amountLeft);
    // The shared parts get a way to rerun the maturity rule; the hooks are filled in completely
    // before attachParts takes them.
    masters::AccountFormParts::Hooks hooks = partsHooks([this] { maturityRule(); });
    hooks.startNotAfterToday = true;
    attachParts(hooks);
}

void frmMISAccount::shown()
{
    const bool add = mode() == ui::kEditMoveAdd;
    // The lock counts only for a stored account; in add mode the denomination stays open whatever
    // lock_ holds.
    const bool locked = !add && lock_.locked();
    // A locked account's denomination and pass are shown, not changed; the rest may be.
    amount_->setEnabled(!locked);
    parts_.pass.shown(locked);
    parts_.instrument.modeRule(false);
    parts_.holding.caption();
    // Worked out here because the interest has no column to load it from, and maturityRule would
    // return early while loading_ is set.
    monthlyInterest();
    // Last, so that filling the controls above does not set off the field rules.
    loading_ = false;
}

// ---- field rules

void frmMISAccount::maturityRule()
{
    // A locked account keeps the maturity it was loaded with.
    if (loading_ || lock_.locked()) return;
    const MISMaturity m = MISEntryMaturity(entry());
    // A zero date means no maturity can be proposed; the boxes then keep what they show.
    if (m.date.isZero()) return;
    mhdAcMatDate_->setDate(m.date);
    mhrMatAmt_->setCurrency(m.amount);
    monthlyInterest();
}

void frmMISAccount::monthlyInterest()
{
    const std::optional<dao::Date> start = mhdAcStartdate_->date();
    // The interest depends on the start date as well as the amount, so a blank date shows an empty
    // amount.
    mhrMlyInt_->setCurrency(start ? MISMonthlyInterest(*start, amount_->currency()) : dao::Currency());
}

void frmMISAccount::amountLeft()
{
    if (loading_) return;
    const std::optional<dao::Date> start = mhdAcStartdate_->date();
    if (start) {
        // The refusal is only told: the typed amount stays. Focus is set through a zero timer,
        // once control is back in the event loop, and the timer is dropped if the box is destroyed
        // first. Without a start date nothing is checked.
        if (const std::optional<std::string> refusal = MISDenominationRefusal(*start, amount_->currency())) {
            widgets::MsgBox(*refusal, widgets::msgbox::OKOnly | widgets::msgbox::Information, data::kAccountInfoTitle);
            // The denomination keeps the focus; what it proposes is shown all the same.
            QTimer::singleShot(0, amount_, [box = amount_] { box->setFocus(); });
        }
    }
    maturityRule();
    // Needed although maturityRule ends with the same call, since that rule returns before it for
    // a locked account or a zero maturity date.
    monthlyInterest();
}

}  // namespace kd::schemes::mis
