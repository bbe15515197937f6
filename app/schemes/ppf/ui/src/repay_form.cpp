/*
 * Takes a repayment on a PPF loan, split into a loan part and an interest part. Selecting an
 * account loads the stored loan figures and opens only the amount boxes that have something to
 * repay. Leaving the date or an amount box checks it, and the amount handlers keep the total and
 * Ok in step. okAccount repeats the checks and then posts both parts in one call. The loading_
 * flag is shared by all of this: while it is set, the handlers for the date and the amounts do
 * nothing.
 */
#include <ppf/loan_forms.h>

#include <ppf/deposit_entry.h>
#include <ppf/engine.h>
#include <ppf/interest.h>
#include <ppf/ledger_rules.h>
#include <ppf/loan_checks.h>
#include <ppf/records.h>

#include <dao/format.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <ui/lookups.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kRepayDateText = "Invalid Repay date";

// Built for the message on leaving the box and for the one on Ok, so both read the same.
// repayIntText does likewise for interest.
std::string repayLoanText(dao::Currency balance)
{
    return "Loan repayment can't be more than the loan balance of " + dao::format(dao::Variant(balance), "Standard");
}
std::string repayIntText(dao::Currency balance)
{
    return "Interest repayment can't be more than the interest balance of " +
           dao::format(dao::Variant(balance), "Standard");
}

ui::AccountWindowDesc repayFormDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPPFLoanRepayment";
    d.caption = "PPF Loan Repayment";
    d.accountFilterText = "A/c Number";
    d.accountFilterName = "txtFilterAcNo";
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    // After a posting the list shows the account just used, until a filter changes.
    d.listWhileHeld = ui::ListWhileHeld::ThatAccount;
    // The third text, Delete in the other windows, is empty, and no undo wording is set: this
    // window only posts.
    d.buttonTexts("&Zoom", "&Ok", "", "&Cancel");
    d.posting.what = "The repayment";
    return d;
}

ui::FormDesc repayFormFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    // Given to both combos, Repay By and the bank code, as their value for no choice.
    const dao::Variant none(-1);
    return ui::FormDesc()
        .section({}, 2, S::Box, "Frame1")
        .shown("Acnt_No", "A/c Number", "txtAcNo")
        .shown("Pass_Date", " A/c Start Date", "mhdAcSDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "mhdMatDate", K::Date)
        .shown("", "A/c Balance", "mhrTotAmt", K::Money)
        .section({}, 2, S::Box, "Frame2")
        .shown("", "Loan Amount", "mhrLoan", K::Money)
        .shown("", "Loan Date", "mhdLDate", K::Date)
        .shown("", "Loan Balance Amount", "mhrLnBalAmt", K::Money)
        .shown("", "Last Repay On ", "mhdLstRepayDate", K::Date)
        .section({}, 2, S::Box, "Frame3")
        .shown("", "Interest Calculated Upto", "mhdIntCalUpto", K::Date)
        .shown("", "Interest Balance Amount", "MhrIntBal", K::Money)
        .shown("", "Current Financial Year", "txtCFinYr")
        .section({}, 2)
        .field("", "Repay Date", "mhdDepDate", K::Date)
        .codeList("", "Repay By", "qdbDeposit", 19).none(none)
        .field("", "Cheque No.", "txtChequeNo").size(12).label("lblCheNo")
        .field("", "Cheque Date", "mhdChequeDate", K::Date).label("lblChequeDate")
        .field("", "Bank Name", "txtBankName").size(30)
        .combo("", {}, "qdbBankCode", ui::lookup(ui::look::BankCodes)).beside().none(none)
        .field("", "Loan Repay", "mhrLnAmount", K::Money)
        .field("", "Interest Repay", "mhrIntAmount", K::Money)
        .shown("", "Total Repayment", "MhrTotDepAmt", K::Money);
}

// Turns a zero date into no date, so the box is emptied for a loan that has, say, no repayment
// yet.
std::optional<dao::Date> repayFormShown(dao::Date d) { return d.isZero() ? std::nullopt : std::optional<dao::Date>(d); }

}  // namespace

frmPPFLoanRepayment::frmPPFLoanRepayment(QWidget* parent) : PPFAccountWindow(repayFormDesc(), true, parent)
{
    QWidget* frame = fieldSection("Frame4", repayFormFields());
    mhdMatDate_ = field<widgets::DateBox>("mhdMatDate");
    mhdLDate_ = field<widgets::DateBox>("mhdLDate");
    mhdLstRepayDate_ = field<widgets::DateBox>("mhdLstRepayDate");
    mhdIntCalUpto_ = field<widgets::DateBox>("mhdIntCalUpto");
    mhdDepDate_ = field<widgets::DateBox>("mhdDepDate");
    mhrLoan_ = field<widgets::RealBox>("mhrLoan");
    mhrLnBalAmt_ = field<widgets::RealBox>("mhrLnBalAmt");
    MhrIntBal_ = field<widgets::RealBox>("MhrIntBal");
    mhrLnAmount_ = field<widgets::RealBox>("mhrLnAmount");
    mhrIntAmount_ = field<widgets::RealBox>("mhrIntAmount");
    MhrTotDepAmt_ = field<widgets::RealBox>("MhrTotDepAmt");
    // The repay date is the instrument's date to begin with; choosing one leaves the focus where it is.
    masters::DepositInstrument::PaymentRules rules;
    rules.focusBankName = false;
    // The flag is handed over as a function, so its value at the moment of asking counts and not
    // the one at construction.
    instrument_.attachPayment(this, masters::DepositInstrument::controlsNamed(frame, mhdDepDate_), rules,
                              [this] { return loading_; });
    connect(mhdDepDate_, &widgets::TypedBox::Validate, this, &frmPPFLoanRepayment::repayDateLeft);
    connect(mhrLnAmount_, &widgets::TypedBox::Validate, this, &frmPPFLoanRepayment::loanRepayLeft);
    connect(mhrIntAmount_, &widgets::TypedBox::Validate, this, &frmPPFLoanRepayment::interestRepayLeft);
    placeAndFill({frame});
    connect(accountFilterBox(), &QLineEdit::editingFinished, this, &frmPPFLoanRepayment::filtersLeft);
    connect(subscriberBox(), &QLineEdit::editingFinished, this, &frmPPFLoanRepayment::filtersLeft);
}

// Runs when either filter box is left. It does nothing while an account is open in detail, when no
// account is held, or when both filters still match the held account.
void frmPPFLoanRepayment::filtersLeft()
{
    // A filter changed after a posting lists by the filters again.
    if (inDetail() || account() == 0) return;
    const dao::Variant s = subscriberBox()->Value();
    const bool sameSubscriber = !s.isNull() && !s.isEmpty() && s.toLong() == accountLong("Indv_Idno");
    // When no row is shown, the comparison falls back to the number of a default PPFAccount.
    const bool sameNumber = accountFilterBox()->text().trimmed().toStdString() == shownAccount().value_or(PPFAccount{}).acntNo;
    if (sameSubscriber && sameNumber) return;
    // The account has to be forgotten before the refill, since the list keeps to a held account
    // for as long as there is one.
    forgetAccount();
    refill();
}

void frmPPFLoanRepayment::showAccount()
{
    // Set until the last line, so that filling the boxes does not start their checks. No path
    // returns in between; an early return added here would leave the flag set and the handlers
    // silent.
    loading_ = true;
    ui::AccountWindow::showAccount();
    bool loan = true;
    PPFAccount a;
    const bool found = PPFAccount::find(gdbPos, account(), a);
    if (!found) {  // gone since it was listed
        // The row is gone: the boxes it filled are emptied here.
        field<QLineEdit>("txtAcNo")->setText("0");
        for (const char* d : {"mhdAcSDate", "mhdMatDate"}) field<widgets::DateBox>(d)->setDate(std::nullopt);
        // The year shown stays as it was.
        field<widgets::RealBox>("mhrTotAmt")->setCurrency(dao::Currency());
        loan = false;
    } else {
        loan = statusAccepted(a.acntStatus);
        // Only an account with Normal status is tested for having nothing to repay: both the
        // interest, converted from its stored units to rupees, and the loan balance must be zero
        // or less. Either one above zero keeps the window usable.
        if (loan && a.acntStatus == data::rules::AcntStatus::Normal && LoanUnitsToRupees(a.intBal) <= dao::Currency() &&
            a.balAmt <= dao::Currency()) {
            widgets::MsgBox("Account hasn't any outstanding loan");
            loan = false;
        }
        showBalanceAndYear(true);
    }
    mhrLnAmount_->setCurrency(dao::Currency());
    mhrIntAmount_->setCurrency(dao::Currency());
    mhdDepDate_->setDate(std::nullopt);
    MhrTotDepAmt_->setCurrency(dao::Currency());
    instrument_.reset();
    if (loan) {
        // The row in a is read only when loan is true, which implies that the account was found.
        mhrLoan_->setCurrency(a.loanAmt);
        mhrLnBalAmt_->setCurrency(a.balAmt);
        mhdLDate_->setDate(repayFormShown(a.loanStDate.dateOnly()));
        mhdLstRepayDate_->setDate(repayFormShown(a.lstRepayDate.dateOnly()));
        MhrIntBal_->setCurrency(LoanUnitsToRupees(a.intBal));
        mhdIntCalUpto_->setDate(repayFormShown(a.intDudDate.dateOnly()));
    } else {
        for (widgets::RealBox* b : {mhrLoan_, mhrLnBalAmt_, MhrIntBal_}) b->setCurrency(dao::Currency());
        for (widgets::DateBox* b : {mhdLDate_, mhdLstRepayDate_, mhdIntCalUpto_}) b->setDate(std::nullopt);
    }
    // Each box opens only for a part that is owed. With a loan balance of 5000 and no interest,
    // the loan box is open and the interest box shut until a full repayment is entered.
    mhrLnAmount_->setEnabled(loan && a.balAmt != dao::Currency());
    mhrIntAmount_->setEnabled(loan && LoanUnitsToRupees(a.intBal) != dao::Currency());
    mhdDepDate_->setEnabled(loan);
    okButton()->setEnabled(loan);
    loading_ = false;
}

void frmPPFLoanRepayment::accountOpened()
{
    if (mhdDepDate_->isEnabled()) mhdDepDate_->setFocus();
}

// With tell false the answer comes without any message or question. True means that the box holds
// a date, so callers may then read it directly.
bool frmPPFLoanRepayment::repayDateAccepted(bool tell)
{
    const auto refuse = [tell](const std::string& why) {
        if (tell) widgets::MsgBox(why);
        return false;
    };
    PPFAccount a;
    const std::optional<dao::Date> date = mhdDepDate_->date();
    // The order matters: the date and the account must exist before the two dates are compared.
    // Repaying on the day of the loan is allowed.
    if (!date || !PPFAccount::find(gdbPos, account(), a) || *date < a.loanStDate.dateOnly()) return refuse(kRepayDateText);
    const std::optional<dao::Date> mat = mhdMatDate_->date();
    // The maturity day itself is still accepted. Past it the user is offered an extension, and the
    // answer is false even when that is taken up: showAccount reloads the account and empties the
    // repay date, which must then be entered again.
    if (mat && *date > *mat) {
        if (!tell) return false;
        if (OfferPPFExtension("Repayment", account(), false)) showAccount();
        return false;
    }
    const std::optional<PPFYear> latest = PPFLatestYear(account(), gdbPos);
    if (!latest) return refuse(kRepayDateText);
    if (PPFDiscontinuedOn(*latest, *date)) return refuse(kPPFDiscontinuedText);
    return true;
}

void frmPPFLoanRepayment::repayDateLeft()
{
    if (loading_ || !mhdDepDate_->isEnabled() || !repayDateAccepted(true)) return;
    PPFAccount a;
    if (!PPFAccount::find(gdbPos, account(), a)) return;
    // When interest is owed but the chosen day is closed to interest payments, the interest part
    // is zeroed and its box shut. The total is renewed before the message, so it is already right
    // when the user reads it.
    if (!PPFInterestPayOpen(a.lstRepayDate, *mhdDepDate_->date()) && LoanUnitsToRupees(a.intBal) != dao::Currency()) {
        mhrIntAmount_->setCurrency(dao::Currency());
        mhrIntAmount_->setEnabled(false);
        showTotal();
        widgets::MsgBox("Interest repayment is possible within 2 months of full payment");
    } else {
        mhrIntAmount_->setEnabled(true);
    }
}

// Interest falls due here only when the loan part equals the whole stored balance. With a balance
// of 5000, entering 5000 works out the interest from the loan date to the repay date at the
// percentage for the loan date; entering 4999 shows zero and shuts the interest box. The figure
// shown is also the ceiling that interestRepayLeft and okAccount compare against.
void frmPPFLoanRepayment::showRepayInterest(bool dateAccepted)
{
    PPFAccount a;
    const bool clears = dateAccepted && PPFAccount::find(gdbPos, account(), a) && a.balAmt > dao::Currency() &&
                        mhrLnAmount_->currency() == a.balAmt;
    if (clears) {
        MhrIntBal_->setCurrency(
            PPFRepayInterest(a.balAmt, a.loanStDate, *mhdDepDate_->date(), PPFLoanPercent(a.loanStDate, gdbRates)));
        mhrIntAmount_->setEnabled(true);
    } else {
        MhrIntBal_->setCurrency(dao::Currency());
        mhrIntAmount_->setEnabled(false);
    }
}

// The total is derived from the two boxes, so it has to be renewed after either of them changes.
void frmPPFLoanRepayment::showTotal() { MhrTotDepAmt_->setCurrency(mhrLnAmount_->currency() + mhrIntAmount_->currency()); }

// An amount above the shown balance turns Ok off and leaves the total as it was; the balance
// itself is allowed. An accepted amount renews the total and then the interest, which depends on
// whether the loan is being cleared.
void frmPPFLoanRepayment::loanRepayLeft()
{
    if (loading_ || !mhrLnAmount_->isEnabled()) return;
    if (mhrLnAmount_->currency() > mhrLnBalAmt_->currency()) {
        widgets::MsgBox(repayLoanText(mhrLnBalAmt_->currency()));
        okButton()->setEnabled(false);
        return;
    }
    showTotal();
    okButton()->setEnabled(true);
    // An unaccepted date is reported here and counts as not clearing the loan, so the interest
    // balance becomes zero.
    showRepayInterest(repayDateAccepted(true));
}

void frmPPFLoanRepayment::interestRepayLeft()
{
    if (loading_ || !mhrIntAmount_->isEnabled()) return;
    // The ceiling is the interest balance on screen: with 200 shown, 200 passes and 250 is refused
    // with Ok turned off.
    if (mhrIntAmount_->currency() > MhrIntBal_->currency()) {
        widgets::MsgBox(repayIntText(MhrIntBal_->currency()));
        okButton()->setEnabled(false);
        return;
    }
    showTotal();
    okButton()->setEnabled(true);
}

// Checks everything again before posting, starting from a fresh read of the account. Refusals go
// through postUnlessRefused with empty work, so the text is passed on and there is nothing to
// post.
bool frmPPFLoanRepayment::okAccount()
{
    PPFAccount a;
    if (!PPFAccount::find(gdbPos, account(), a)) return false;
    const std::string status = PPFStatusRefusal(static_cast<std::int16_t>(a.acntStatus));
    if (!status.empty()) return postUnlessRefused(status, {});
    if (!repayDateAccepted(true)) return false;
    // Renewed just before it is tested, so the test does not depend on the amount handlers having
    // run.
    showTotal();
    const dao::Currency loanRepay = mhrLnAmount_->currency();
    const dao::Currency intRepay = mhrIntAmount_->currency();
    // One part may be zero, as only the sum has to be above zero: 0 for the loan and 300 of
    // interest get past this test.
    if (MhrTotDepAmt_->currency() <= dao::Currency()) return postUnlessRefused("Invalid Repayment", {});
    if (loanRepay > mhrLnBalAmt_->currency()) return postUnlessRefused(repayLoanText(mhrLnBalAmt_->currency()), {});
    if (intRepay > MhrIntBal_->currency()) return postUnlessRefused(repayIntText(MhrIntBal_->currency()), {});
    if (!AskPaymentMode(field<widgets::QDBCombo>("qdbDeposit"))) return false;

    // The day and the payment as a deposit's; the amounts go apart.
    const PPFTranRecord details = DepositRecord(account(), *mhdDepDate_->date(), {}, instrument_.payment());
    return enginePosted([&] {
        // A part below zero is posted as zero, so PostPPFRepayment receives no negative amount.
        PostPPFRepayment(details, loanRepay > dao::Currency() ? loanRepay : dao::Currency(),
                         intRepay > dao::Currency() ? intRepay : dao::Currency(), gdbPos, gdbRates);
    });
}

}  // namespace kd::schemes::ppf
