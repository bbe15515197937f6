/*
 * Takes a loan against a PPF account: picks the account, checks the date, shows the loan possible
 * on it and posts the amount. showAccount decides through entryOpen_ whether the boxes accept
 * input, and the two Validate handlers give early feedback as each box is left. okAccount trusts
 * none of that: it reads the account again, repeats the date and amount checks and only then posts
 * through the engine. loanDateRefusal is the date rule shared by the date handler and the final
 * check.
 */
#include <ppf/loan_forms.h>

#include <ppf/engine.h>
#include <ppf/ledger_rules.h>
#include <ppf/loan_checks.h>
#include <ppf/records.h>

#include <kd/data/account_closing.h>
#include <kd/data/db_helpers.h>
#include <dao/format.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kLoanDateText = "Invalid loan date";

// The refusal of a loan of 0 or above what the date allows, with the limit.
std::string loanAmountText(dao::Currency possible)
{
    // A limit of zero gets its own wording, because "at most 0.00" would tell the user nothing
    // about why every amount is refused.
    if (possible <= dao::Currency()) return "Invalid loan amount: no loan is possible on this date";
    return "Invalid loan amount: it must be above 0 and at most the loan possible, " +
           dao::format(dao::Variant(possible), "Standard");
}
constexpr const char* kUnpaidLoanText = "Unpaid loan exists... A new loan can't be obtained";

ui::AccountWindowDesc loanFormDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPPFLoan";
    d.caption = "PPF Loan";
    d.accountFilterText = "A/c Number";
    d.accountFilterName = "txtFilterAcNo";
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    d.buttonTexts("&Zoom", "&Ok", "", "&Cancel");
    d.closes = ui::Closes::AfterWork;
    d.posting.what = "The loan";
    return d;
}

ui::FormDesc loanFormFields()
{
    using K = ui::EntryKind;
    return ui::FormDesc()
        .section({}, 2, ui::SectionDesc::Shape::Box, "Frame1")
        .shown("Acnt_No", "A/c Number", "txtAcNo")
        .shown("Pass_Date", " A/c Start Date", "mhdAcSDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "mhdMatDate", K::Date)
        .shown("", "A/c Balance", "mhrTotAmt", K::Money)
        .shown("", "Current Financial Year", "txtCFinYr")
        .shown("", "Loan Possible", "mhrLPossible", K::Money)
        .section({}, 2, ui::SectionDesc::Shape::Box, "Frame2")
        .field("", "Loan Date", "mhdLDate", K::Date)
        .field("", "Loan Taken", "mhrLTaken", K::Money);
}

}  // namespace

frmPPFLoan::frmPPFLoan(QWidget* parent) : PPFAccountWindow(loanFormDesc(), true, parent)
{
    QWidget* frame = fieldSection("Frame3", loanFormFields());
    mhdLDate_ = field<widgets::DateBox>("mhdLDate");
    mhrLPossible_ = field<widgets::RealBox>("mhrLPossible");
    mhrLTaken_ = field<widgets::RealBox>("mhrLTaken");
    connect(mhdLDate_, &widgets::TypedBox::Validate, this, &frmPPFLoan::loanDateLeft);
    connect(mhrLTaken_, &widgets::TypedBox::Validate, this, &frmPPFLoan::loanTakenLeft);
    placeAndFill({frame});
    // showAccount empties this box, so today's date lasts only until an account is next shown.
    mhdLDate_->setDate(dao::Date::today());
}

void frmPPFLoan::showAccount()
{
    ui::AccountWindow::showAccount();
    // Entry starts closed and is opened below only for an account that is still on file and has an
    // accepted status.
    entryOpen_ = false;
    const std::optional<PPFAccount> a = shownAccount();
    if (!a) {  // gone since it was listed
        // The row is gone: the boxes it filled are emptied here.
        field<QLineEdit>("txtAcNo")->setText("0");
        for (const char* d : {"mhdAcSDate", "mhdMatDate"}) field<widgets::DateBox>(d)->setDate(std::nullopt);
    } else {
        entryOpen_ = statusAccepted(a->acntStatus);
        // A Normal account whose loanPoss is 1 already carries an unpaid loan: the message is
        // shown and entry closed again, which leaves the date, amount and OK disabled.
        if (entryOpen_ && a->acntStatus == data::rules::AcntStatus::Normal && a->loanPoss == 1) {
            widgets::MsgBox(kUnpaidLoanText);
            entryOpen_ = false;
        }
    }
    showBalanceAndYear(a.has_value());
    // Nothing typed or worked out for the previous account may carry over, above all the loan
    // possible, which loanTakenLeft uses as its limit.
    mhdLDate_->setDate(std::nullopt);
    mhrLPossible_->setCurrency(dao::Currency());
    mhrLTaken_->setCurrency(dao::Currency());
    mhdLDate_->setEnabled(entryOpen_);
    mhrLTaken_->setEnabled(entryOpen_);
    okButton()->setEnabled(entryOpen_);
}

void frmPPFLoan::accountOpened()
{
    if (mhdLDate_->isEnabled()) mhdLDate_->setFocus();
}

// Returns the reason the date is refused, or an empty string when it may be used. The out
// parameter is written in either case, but it is certain to hold a value only when the result is
// empty; callers must test the result before dereferencing it.
std::string frmPPFLoan::loanDateRefusal(std::optional<dao::Date>& date) const
{
    date = mhdLDate_->date();
    PPFAccount a;
    // The order matters: the date is tested for a value before it is dereferenced, and the account
    // is read before its passDate is compared. A loan on the pass date itself is accepted; the day
    // before is refused.
    if (!date || !PPFAccount::find(gdbPos, account(), a) || a.passDate.isZero() || *date < a.passDate.dateOnly())
        return kLoanDateText;
    if (std::string ahead = data::paidAheadRefusal(*date, "Loan Date"); !ahead.empty()) return ahead;
    // The latest year record is needed for the discontinuation test, so an account without one is
    // refused with the general date text.
    const std::optional<PPFYear> latest = PPFLatestYear(account(), gdbPos);
    if (!latest) return kLoanDateText;
    if (PPFDiscontinuedOn(*latest, *date)) return kPPFDiscontinuedText;
    return {};
}

void frmPPFLoan::loanDateLeft()
{
    if (!entryOpen_) return;
    std::optional<dao::Date> date;
    const std::string why = loanDateRefusal(date);
    PPFAccount a;
    // On a refused date the limit goes to zero, so a positive amount entered next is refused too.
    // A vanished account that gave no reason ends without a message.
    if (!why.empty() || !PPFAccount::find(gdbPos, account(), a)) {
        mhrLPossible_->setCurrency(dao::Currency());
        if (!why.empty()) widgets::MsgBox(why);
        return;
    }
    mhrLPossible_->setCurrency(PPFLoanPossible(a, *date, gdbPos));
}

void frmPPFLoan::loanTakenLeft()
{
    if (!entryOpen_) return;
    const dao::Currency taken = mhrLTaken_->currency();
    // The limit is read from the box, so it belongs to the last date that was checked. With 10,000
    // shown, 10,000 passes and 10,001 disables OK until an accepted amount is entered.
    const bool ok = taken != dao::Currency() && taken <= mhrLPossible_->currency();
    if (!ok) widgets::MsgBox(loanAmountText(mhrLPossible_->currency()));
    okButton()->setEnabled(ok);
}

// Posts the loan after repeating each check against freshly read records. Returning false for a
// bad date or amount happens only after the user has been told, whereas a closed entry or a
// vanished account returns false silently.
bool frmPPFLoan::okAccount()
{
    PPFAccount a;
    if (!entryOpen_ || !PPFAccount::find(gdbPos, account(), a)) return false;
    // The account as it stands now: another window may have posted since it was chosen.
    const std::string status = PPFStatusRefusal(static_cast<std::int16_t>(a.acntStatus));
    if (!status.empty()) return postUnlessRefused(status, {});
    if (a.acntStatus == data::rules::AcntStatus::Normal && a.loanPoss == 1) return postUnlessRefused(kUnpaidLoanText, {});

    // Both checks run and both may speak, the amount first; the loan
    // possible is worked out again for the date now in the box.
    std::optional<dao::Date> date;
    const std::string dateWhy = loanDateRefusal(date);
    // The conditional keeps an empty date from being dereferenced. With a refused date the limit
    // becomes zero, so the amount check fails as well and both messages appear.
    const dao::Currency possible = dateWhy.empty() ? PPFLoanPossible(a, *date, gdbPos) : dao::Currency();
    mhrLPossible_->setCurrency(possible);
    const dao::Currency taken = mhrLTaken_->currency();
    const bool amountOk = taken > dao::Currency() && taken <= possible;
    if (!amountOk) widgets::MsgBox(loanAmountText(possible));
    if (!dateWhy.empty()) widgets::MsgBox(dateWhy);
    if (!amountOk || !dateWhy.empty()) return false;
    const std::int32_t id = account();
    // The date can be dereferenced here because an empty dateWhy was required above. The amount
    // posted is the value that was checked, not a second reading of the box.
    return enginePosted([&] { PostPPFLoan(id, *date, taken, gdbPos, gdbRates); });
}

}  // namespace kd::schemes::ppf
