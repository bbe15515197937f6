/*
 * Takes a withdrawal from a PPF account, showing how much may be drawn on the date entered.
 * Choosing an account clears the boxes and loads its loan balance; leaving the date box checks the
 * date and works out the limit, less that loan. OK repeats this with the account read again, then
 * checks amount and date and posts. The loan and the possible amount pass between the methods in
 * their boxes, so these must be current before they are used.
 */
#include <ppf/withdrawal_form.h>

#include <ppf/engine.h>
#include <ppf/ledger_rules.h>
#include <ppf/records.h>
#include <ppf/withdrawal.h>

#include <kd/data/databases.h>
#include <shell/agency_state.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

ui::AccountWindowDesc wdrlFormDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPPFWithdrawal";
    d.caption = "PPF WithDrawal";
    d.accountFilterText = "A/c Number";
    d.accountFilterName = "txtFilterAcNo";
    d.emptyAccountFilter = ui::EmptyAccountFilter::KeepsList;
    d.listWhileHeld = ui::ListWhileHeld::ThatAccount;
    d.filtersInDetail = ui::FiltersInDetail::BothLocked;
    d.buttonTexts("       &Zoom", "       &Ok", "", "       &Cancel");
    d.posting.what = "The withdrawal";
    return d;
}

ui::FormDesc wdrlFormFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "Frame3")
        .shown("Acnt_No", "A/c Number", "txtAcNo")
        .shown("Pass_Date", " A/c Start Date", "mhdAcSDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "mhdMatDate", K::Date)
        .shown("", "Current Financial Year", "txtCFinYr")
        .shown("", "A/c Balance", "mhrTotAmt", K::Money)
        .shown("", "Loan Balance", "mhrLoanBal", K::Money)
        .shown("", "Withdrawal Allowed", "MhRWdrlAllowed", K::Money)
        .shown("", "Withdrawal Possible", "MhRWdrlPoss", K::Money)
        .note("(Withdrawal Allowed - Loan Balance)", "lblWdrlPoss")
        .section("", 2, S::Box, "Frame2")
        .field("", "Withdrawal Date", "mhdWdrlDate", K::Date)
        .field("", "Withdrawal Amount", "mhrWdrlTaken", K::Money);
}

}  // namespace

frmPPFWithdrawal::frmPPFWithdrawal(QWidget* parent) : PPFAccountWindow(wdrlFormDesc(), true, parent)
{
    QWidget* frame = fieldSection("Frame1", wdrlFormFields());
    mhrLoanBal_ = field<widgets::RealBox>("mhrLoanBal");
    MhRWdrlAllowed_ = field<widgets::RealBox>("MhRWdrlAllowed");
    MhRWdrlPoss_ = field<widgets::RealBox>("MhRWdrlPoss");
    mhdWdrlDate_ = field<widgets::DateBox>("mhdWdrlDate");
    mhrWdrlTaken_ = field<widgets::RealBox>("mhrWdrlTaken");
    // The loan can exceed what is allowed: 5,000 allowed against a loan of 8,000 gives -3,000, and
    // okAccount then refuses any amount, since a positive one is above -3,000.
    MhRWdrlPoss_->setAllowNegative(true);
    connect(mhdWdrlDate_, &widgets::TypedBox::Validate, this, &frmPPFWithdrawal::wdrlDateLeft);
    placeAndFill({frame});
}

void frmPPFWithdrawal::showAccount()
{
    PPFAccountWindow::showAccount();
    mhdWdrlDate_->setDate(std::nullopt);
    MhRWdrlAllowed_->setCurrency({});
    MhRWdrlPoss_->setCurrency({});
    mhrWdrlTaken_->setCurrency({});
    mhrLoanBal_->setCurrency({});
    const bool found = accountFound();
    const bool open = found && statusAccepted(static_cast<std::int32_t>(accountLong("Acnt_Status")));
    mhdWdrlDate_->setEnabled(open);
    mhrWdrlTaken_->setEnabled(open);
    // Enabled even with no account or a refused status; okAccount makes its own checks.
    okButton()->setEnabled(true);
    showBalanceAndYear(found);
    PPFAccount a;
    // Comes after the clearing above, or the loan would be wiped; if the record is not found the
    // box stays cleared.
    if (found && PPFAccount::find(gdbPos, account(), a)) mhrLoanBal_->setCurrency(a.balAmt);
}

void frmPPFWithdrawal::accountOpened()
{
    if (mhdWdrlDate_->isEnabled()) mhdWdrlDate_->setFocus();
}

bool frmPPFWithdrawal::checkWdrlDate()
{
    switch (PPFWdrlDateCheck(account(), mhdWdrlDate_->date(), gdbPos)) {
    case WdrlDateCheck::Valid: return true;
    case WdrlDateCheck::Invalid: widgets::MsgBox(kWdrlInvalidDate); return false;
    case WdrlDateCheck::Ahead: widgets::MsgBox(kWdrlDateAhead); return false;
    case WdrlDateCheck::Discontinued: widgets::MsgBox(kPPFDiscontinuedText); return false;
    case WdrlDateCheck::AfterMaturity:
        // Waits for the extension window; the account is then read afresh
        // with its new maturity, the date and the limits cleared.
        if (OfferPPFExtension("Withdrawal", account(), true) && inDetail()) showAccount();
        // False even when the extension went through: showAccount has emptied the date, so it has
        // to be entered again.
        return false;
    }
    return false;
}

// Fills both limit boxes for the date in the box; without a date a default WdrlLimit is used. With
// say false a refusal is not told, but its limit still applies.
void frmPPFWithdrawal::showWdrlAllowed(bool say)
{
    const std::optional<dao::Date> d = mhdWdrlDate_->date();
    const WdrlLimit limit = d ? PPFWdrlAllowed(account(), *d, gdbPos, gdbRates) : WdrlLimit{};
    if (say && !limit.refusal.empty()) widgets::MsgBox(limit.refusal);
    MhRWdrlAllowed_->setCurrency(limit.allowed);
    MhRWdrlPoss_->setCurrency(limit.allowed - mhrLoanBal_->currency());
}

void frmPPFWithdrawal::wdrlDateLeft()
{
    // Does nothing outside the detail or when showAccount has locked the date, so no date message
    // comes up for an account whose status was refused.
    if (!inDetail() || !mhdWdrlDate_->isEnabled()) return;
    if (checkWdrlDate()) {
        showWdrlAllowed(true);
        return;
    }
    MhRWdrlAllowed_->setCurrency({});
    MhRWdrlPoss_->setCurrency({});
}

bool frmPPFWithdrawal::okAccount()
{
    const bool found = accountFound();
    PPFAccount a;
    if (found && PPFAccount::find(gdbPos, account(), a)) {
        if (!statusAccepted(a.acntStatus)) return false;
        // Set before showWdrlAllowed, which subtracts whatever this box holds; a loan changed
        // since the account was shown thus counts.
        mhrLoanBal_->setCurrency(a.balAmt);
    }
    // The limit is worked out afresh for the date now in the box; the
    // amount is checked first, then the date, each with its message.
    const std::optional<dao::Date> d = mhdWdrlDate_->date();
    // A silent check, only to choose the limits; checkWdrlDate below repeats it with the message
    // and may open the extension window.
    const bool dateFits = found && PPFWdrlDateCheck(account(), d, gdbPos) == WdrlDateCheck::Valid;
    if (dateFits) {
        showWdrlAllowed(false);
    } else {
        MhRWdrlAllowed_->setCurrency({});
        MhRWdrlPoss_->setCurrency({});
    }
    const dao::Currency amount = mhrWdrlTaken_->currency();
    bool fine = true;
    // With the limits cleared, the two tests together refuse every amount: it is either not above
    // zero or above the zero limit.
    if (amount <= dao::Currency() || amount > MhRWdrlPoss_->currency()) {
        widgets::MsgBox(WdrlAmountText(MhRWdrlPoss_->currency()));
        fine = false;
    }
    // Run even after the amount was refused, so both messages can appear in one press.
    if (!checkWdrlDate()) fine = false;
    if (!fine) return false;
    // One transaction of its own: a back-dated posting asks about edited
    // interest credits before it opens.
    if (!enginePosted([&] { PostPPFWithdrawal(account(), *d, amount, gdbPos, gdbRates); })) return false;
    // The next account is chosen from every account again: the number and
    // the subscriber the list was filtered by are forgotten with the boxes.
    forgetAccount();
    resetList();
    return true;
}

}  // namespace kd::schemes::ppf
