/*
 * Closes a PPF account on a date the user enters, shows the amount due beforehand, and reopens a
 * closed account. Selecting an account clears the closing boxes and turns Ok off; leaving the date
 * box checks the date, works out the amount and turns Ok on. Ok repeats the checks and closes by
 * id and date, so the amount on screen is a preview and not an input. Reopening goes through the
 * undo function in the window description.
 */
#include <ppf/prematurity_form.h>

#include <ppf/closure.h>
#include <ppf/engine.h>
#include <ppf/ledger_rules.h>
#include <ppf/maturity_value.h>
#include <ppf/records.h>
#include <ppf/withdrawal.h>

#include <kd/data/account_closing.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <shell/agency_state.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kd::schemes::ppf {

namespace {

// The whole deletion is described here, question and work alike, where the pass form writes its
// own deleteAccount.
ui::AccountWindowDesc matFormDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPPFPrematurity";
    d.caption = "PPF Maturity";
    d.accountFilterText = "A/c No.:";
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.closes = ui::Closes::AfterWork;
    d.posting.what = "The closing of the account";
    d.posting.undoWhat = "The reopening of the account";
    d.posting.undoQuestion = "Confirm About Delete?? Continue....";
    // Open again, the year the closure brought in is closed as any latest year.
    d.posting.undo = [](std::int32_t id) {
        // The order matters: the account has to be open again before its year-end interest is
        // posted.
        data::rules::PPFCloseUndo(id, gdbPos);
        PostYrEndInt(id, gdbPos, gdbRates);
    };
    return d;
}

// Two boxes have similar names: mhdMatDate shows the calculated due date and cannot be edited,
// while mhdMatOnDate takes the actual closing date.
ui::FormDesc matFormFields()
{
    using K = ui::EntryKind;
    using S = ui::SectionDesc::Shape;
    return ui::FormDesc()
        .section("", 2, S::Box, "Frame3")
        .shown("Acnt_No", "A/c Number", "txtAcNo")
        .shown("Pass_Date", " A/c Start Date", "mhdAcSDate", K::Date)
        .shown("", "Maturity Due  Date", "mhdMatDate", K::Date)
        .shown("", "A/c Balance", "mhrTotAmt", K::Money)
        .shown("", "Current Financial Year", "txtCFinYr")
        .section("", 2, S::Box, "Frame2")
        .field("", "Maturity Date", "mhdMatOnDate", K::Date)
        .shown("", "Maturity Amount", "MhRAcMatAmt", K::Money)
        .shown("", "Ir- Regular Refund", "MhRIrReg", K::Money)
        .note("", "lblMatStatus");
}

}  // namespace

frmPPFPrematurity::frmPPFPrematurity(QWidget* parent) : PPFAccountWindow(matFormDesc(), true, parent)
{
    QWidget* frame = fieldSection("Frame1", matFormFields());
    // These pointers are looked up by name, so the section has to be built first and the names
    // have to match matFormFields.
    mhdMatDate_ = field<widgets::DateBox>("mhdMatDate");
    mhdMatOnDate_ = field<widgets::DateBox>("mhdMatOnDate");
    MhRAcMatAmt_ = field<widgets::RealBox>("MhRAcMatAmt");
    MhRIrReg_ = field<widgets::RealBox>("MhRIrReg");
    lblMatStatus_ = frame->findChild<QLabel*>("lblMatStatus");
    lblMatStatus_->hide();
    connect(mhdMatOnDate_, &widgets::TypedBox::Validate, this, &frmPPFPrematurity::matDateLeft);
    placeAndFill({frame});
}

// Clears the closing date, amount and status and turns both buttons off before the account is
// read, so a vanished account leaves nothing to act on. Ok is not turned on here at all;
// matDateLeft does that once there is a value.
void frmPPFPrematurity::showAccount()
{
    PPFAccountWindow::showAccount();
    subscriberBox()->setEnabled(false);
    mhdMatOnDate_->setDate(std::nullopt);
    MhRAcMatAmt_->setCurrency({});
    lblMatStatus_->hide();
    deleteButton()->setEnabled(false);
    okButton()->setEnabled(false);
    mhdMatDate_->setDate(std::nullopt);
    PPFAccount a;
    // The row in a may be used only when found is true; the return below guards the rest of the
    // method.
    const bool found = accountFound() && PPFAccount::find(gdbPos, account(), a);
    mhdMatOnDate_->setEnabled(found);
    showBalanceAndYear(found);
    if (!found) return;
    namespace st = data::rules::AcntStatus;
    if (a.acntStatus == st::NotPassed) widgets::MsgBox(PPFStatusRefusal(a.acntStatus));
    // Each extension adds 60 months, or five years, to the first maturity. With two extensions the
    // due date lies 120 months after it. An account without a pass date gets no due date.
    if (!a.passDate.isZero())
        mhdMatDate_->setDate(data::rules::AddMonths(data::rules::PPFFirstMaturity(a.passDate), 60 * a.noofExtn));
    // A closed account shows the closure as stored instead of working it out again, and only here
    // does Delete become available.
    if (a.acntStatus == st::Matured || a.acntStatus == st::Prematured) {
        mhdMatOnDate_->setDate(a.matDate.isZero() ? std::nullopt : std::optional<dao::Date>(a.matDate));
        MhRAcMatAmt_->setCurrency(a.matAmt);
        MhRIrReg_->setCurrency(a.nonIntBarBal);
        lblMatStatus_->setText(a.acntStatus == st::Matured ? "( Matured )" : "( Prematured )");
        lblMatStatus_->show();
        deleteButton()->setEnabled(true);
    }
}

void frmPPFPrematurity::accountOpened()
{
    if (mhdMatOnDate_->isEnabled()) mhdMatOnDate_->setFocus();
}

// Hides the old status first, so a refused date leaves none on screen. Both matDateLeft and
// okAccount call this, so the question about an early closing is put at each of them.
bool frmPPFPrematurity::ValidMatDate()
{
    lblMatStatus_->hide();
    switch (PPFClosingDateCheck(account(), mhdMatOnDate_->date(), gdbPos)) {
    case ClosingDateCheck::Invalid: widgets::MsgBox(kCloseInvalidDate); return false;
    case ClosingDateCheck::Ahead: widgets::MsgBox(data::kMaturityDateAhead); return false;
    case ClosingDateCheck::TranAfter: widgets::MsgBox(kCloseTranAfter); return false;
    case ClosingDateCheck::Matured: lblMatStatus_->setText("( Matured )"); break;
    case ClosingDateCheck::Premature:
        if (!widgets::goUiHelper().YesNoBox("Invalid Maturity Date", "Maturity Before 15 years...Continue?")) return false;
        lblMatStatus_->setText("( Prematured )");
        break;
    }
    lblMatStatus_->show();
    return true;
}

void frmPPFPrematurity::matDateLeft()
{
    // Nothing to check while the list is showing or when the account was not found, as the date
    // box is then disabled.
    if (!inDetail() || !mhdMatOnDate_->isEnabled()) return;
    // A closed account keeps its closure until it is deleted.
    const std::string refusal = PPFCloseRefusal(account(), gdbPos);
    // Its closing date left as shown, on the way to Delete, is no new closing:
    // a message here would swallow the click.
    PPFAccount closed;
    // dateOnly drops any time of day from the stored date so that it can equal the date in the
    // box.
    if (!refusal.empty() && deleteButton()->isEnabled() && PPFAccount::find(gdbPos, account(), closed) &&
        !closed.matDate.isZero() && mhdMatOnDate_->date() == std::optional<dao::Date>(closed.matDate.dateOnly()))
        return;
    // Stays empty when the account is refused, when the date is refused, or when GetPPFMatValue
    // gives nothing. The date is read from the box only after ValidMatDate has accepted it.
    std::optional<dao::Currency> value;
    if (!refusal.empty())
        widgets::MsgBox(refusal);
    else if (ValidMatDate())
        value = GetPPFMatValue(account(), *mhdMatOnDate_->date(), gdbPos, gdbRates);
    // A closed account keeps its stored amount on screen; without this return the next line would
    // set it to zero.
    if (!refusal.empty() && deleteButton()->isEnabled()) return;
    MhRAcMatAmt_->setCurrency(value.value_or(dao::Currency()));
    // An empty value shows as zero and turns Ok off, so the two always change together.
    okButton()->setEnabled(value.has_value());
}

bool frmPPFPrematurity::okAccount()
{
    // Asked again because the account may have changed since the date box was left.
    const std::string refusal = PPFCloseRefusal(account(), gdbPos);
    if (!refusal.empty()) {
        widgets::MsgBox(refusal);
        return false;
    }
    if (!ValidMatDate()) return false;
    const std::int32_t id = account();
    const dao::Date closing = *mhdMatOnDate_->date();
    // Set inside the posting to tell two outcomes apart. If the posting went through but
    // ClosePPFAccount returned nothing, done is true and closed is false: the date is reported as
    // invalid and the window treats the work as not done.
    bool closed = false;
    const bool done = postUnlessRefused("", [&] { closed = ClosePPFAccount(id, closing, gdbPos, gdbRates).has_value(); });
    if (done && !closed) widgets::MsgBox(kCloseInvalidDate);
    return done && closed;
}

}  // namespace kd::schemes::ppf
