/*
 * Closes a recurring deposit account before or at maturity, works out what it pays, and undoes a
 * closing. The free functions hold the date rules, the amounts and the posting, and take the
 * database as a parameter; the window calls them with the shared one. Entering a date or changing
 * the death tick checks the date and fills in the amounts, and Ok checks again before it posts. An
 * account is either open, with Ok available, or closed, with Delete available.
 */
#include <rd/closure_form.h>

#include "account_list_window.h"
#include <rd/account_rows.h>
#include <rd/rd_posting_util.h>

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <rd/rules_rd.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <stdexcept>

namespace kd::schemes::rd {

namespace {

namespace msgbox = widgets::msgbox;

constexpr const char* kClBadDate = "Invalid Date";
constexpr const char* kClLaterTrans = "Invalid Date...Transactions available after date";
constexpr const char* kClNothingPaid = "Invalid Maturity Amount";

}  // namespace

// Returns the reason a closing date is refused, or an empty text when it will do. The cheap tests
// on the date come first and the account is read only after them.
std::string RDClosingDateRefusal(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death)
{
    if (closing.isZero()) return kClBadDate;
    // A closing pays out: not on a day that has not come.
    if (data::StartsAfterToday(closing)) return kClDateAhead;
    // The time of day is dropped so that the comparisons below are between whole days.
    closing = closing.dateOnly();
    // Only the rows that stand count: a dishonoured cheque's deposit does not stop a closing.
    if (RDRowStandsFrom(db, rdId, closing)) return kClLaterTrans;
    RDAccount acc;
    // An account that is not on file is refused in the same words as a bad date.
    if (!RDAccount::find(db, rdId, acc)) return kClBadDate;
    const dao::Date open = acc.openDate.dateOnly();
    const dao::Date extended = acc.lstExtnFrom.dateOnly();
    // A zero date means there is no extension to respect. Closing on the extension day itself is
    // allowed; the day before is not.
    if (!extended.isZero() && closing < extended) return kClBadDate;
    // After 35 months an ordinary closing is refused but a death case passes; 36 months is enough
    // for both.
    if (posting::monthsBetween(open, closing) < (death ? 12 : 36)) return kClBadDate;
    return {};
}

// The call returns the payable amount and fills the irregular balance and the withdrawal deduction
// through its reference arguments. The date is not checked here, so ask RDClosingDateRefusal
// first, as computeAmount does.
RDClosingValue RDClosingAmounts(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death)
{
    RDClosingValue v;
    v.payable = GetRDPrematValue(rdId, closing.dateOnly(), death, v.irregular, v.withdrawalDue, db);
    return v;
}

// The amount is looked at only when the date is good, so a bad date is reported first. Zero and
// negative amounts are both refused.
std::string RDClosingRefusal(dao::Database& db, std::int32_t rdId, dao::Date closing, bool death, dao::Currency amount)
{
    std::string why = RDClosingDateRefusal(db, rdId, closing, death);
    if (why.empty() && amount <= dao::Currency()) why = kClNothingPaid;
    return why;
}

// Tests and posting share one transaction, so an exception leaves the account as it was. The
// closed test is made again here because the account may have been closed since the window showed
// it. The minimum term and later deposits are not tested again: callers go through
// RDClosingRefusal first.
void CloseRDAccount(dao::Database& db, std::int32_t rdId, dao::Date closing, dao::Currency amount)
{
    dao::inTransaction(db.workspace(), [&] {
        RDAccount acc;
        const long status = RDAccount::find(db, rdId, acc) ? acc.status : 0;
        if (posting::isClosedStatus(status)) throw std::runtime_error("RD account " + std::to_string(rdId) + " is already closed");
        posting::refuseAfterToday(closing, kClDateAhead);
        data::rules::RDMatApply(rdId, closing.dateOnly(), amount, db);
    });
}

void UndoRDClosure(dao::Database& db, std::int32_t rdId)
{
    dao::inTransaction(db.workspace(), [&] { data::rules::RDMatUndo(rdId, db); });
}

// ---- the window -----------------------------------------------------------

namespace {

// Describes the account list that the base window builds. The undo function is passed along with
// its message texts, which makes Delete reverse a closing.
ui::AccountWindowDesc clDesc()
{
    ui::AccountWindowDesc d;
    d.objectName = "frmRDPrematurity";
    d.caption = "RD Maturity";
    d.condition = "a.RD_IdNo > 0";
    d.columns = {{"c.Indv_Name", {"Name", "Individual Name"}},
                 {"a.Acnt_No", {"AcNo", "A/c No."}},
                 rdDateColumn("a.Open_Date", "Start", "Start Date"),
                 rdDenoColumn(),
                 rdDateColumn("a.Mat_Date", "Mat", "Maturity Date"),
                 rdExtnColumn(),
                 rdStatusColumn(),
                 {"a.Card_No", {"CardNo", "Card No"}, true},  // orders the rows
                 {"a.RD_IdNo", {"Id", "ID"}, true}};
    // Sorts by the short names given to the columns above, so renaming one there means changing it
    // here.
    d.order = "Name, AcNo, CardNo, Start, Deno";
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.viewSwap = ui::ViewSwap::DetailFirst;
    d.posting = rdPosting("The closing", "The undoing of the closing", UndoRDClosure);
    d.afterDelete = ui::AfterDelete::ChosenSubscriber;
    return rdAccountWindow(std::move(d));
}

}  // namespace

frmRDPrematurity::frmRDPrematurity(QWidget* parent) : RDAccountListWindow(clDesc(), parent)
{
    using K = ui::EntryKind;
    // Fields with a column name show the account's own data; those with an empty one are filled by
    // showAccount and computeAmount.
    QWidget* account = fieldSection("fraAccount", ui::FormDesc()
                                                      .shown("Acnt_No", "A/c Number", "txtAcNo")
                                                      .shown("Card_No", "Card No", "txtCardNo")
                                                      .shown("Open_Date", " A/c Start Date", "mhdAcSDate", K::Date)
                                                      .shown("Deno_Amt", "Denomination", "mhrAmt", K::Money)
                                                      .shown("Mat_Date", "Due Maturity Date", "mhdMatDate", K::Date)
                                                      .shown("Mat_Amt", "Due Maturity Value", "mhrMatAmt", K::Money)
                                                      .shown("Deno_Cnt", "Deposited Installments", "txtCntDepo")
                                                      .field("", "Maturity Date", "mhdPreMatDate", K::Date)
                                                      .field("", "Death Case", "chkDeath", K::Tick)
                                                      .shown("", "Wdrl Deduction ", "MhRWdrlDud", K::Money)
                                                      .shown("", "Ir - Regular Balance", "MhRIrReq", K::Money)
                                                      .field("", "Final Maturity Amount", "mhrPreMatAmt", K::Money));
    mhdPreMatDate_ = field<widgets::DateBox>("mhdPreMatDate");
    chkDeath_ = field<QCheckBox>("chkDeath");
    MhRWdrlDud_ = field<widgets::RealBox>("MhRWdrlDud");
    MhRIrReq_ = field<widgets::RealBox>("MhRIrReq");
    mhrPreMatAmt_ = field<widgets::RealBox>("mhrPreMatAmt");

    connect(mhdPreMatDate_, &QLineEdit::editingFinished, this, &frmRDPrematurity::computeAmount);
    connect(chkDeath_, &QCheckBox::toggled, this, [this] {
        // Without a date there is nothing to compute, and the user would get the bad date message
        // just for ticking Death Case.
        if (mhdPreMatDate_->date()) computeAmount();
    });
    // Comes last because showing an account uses the boxes fetched above.
    placeAndFill({account});
}

bool frmRDPrematurity::accountShowable(std::int32_t rdId)
{
    // Removed meanwhile: the list stays.
    RDAccount onFile;
    return RDAccount::find(kd::gdbPos, rdId, onFile);
}

// The base fills the account's own fields first. A closed account then shows the date and amount
// it was closed with, an open one starts with both blank or zero.
void frmRDPrematurity::showAccount()
{
    RDAccountListWindow::showAccount();
    RDAccount acc;
    const bool found = RDAccount::find(kd::gdbPos, account(), acc);
    const bool closed = found && posting::isClosedStatus(acc.status);
    if (closed) {
        mhdPreMatDate_->setDate(acc.acMatDate.dateOnly());
        mhrPreMatAmt_->setCurrency(acc.acMatAmt);
    } else {
        mhdPreMatDate_->setDate(std::nullopt);
        mhrPreMatAmt_->setCurrency(dao::Currency());
    }
    // Ok and Delete are always opposite. computeAmount also reads the Ok button's state to tell
    // whether the account is still open.
    okButton()->setEnabled(!closed);
    deleteButton()->setEnabled(closed);
    mhdPreMatDate_->setEnabled(!closed);
    chkDeath_->setEnabled(!closed);
}

void frmRDPrematurity::computeAmount()
{
    // A closed account keeps its stored amount: leaving the date box must not replace it with a
    // new calculation.
    if (!okButton()->isEnabled()) return;
    const std::optional<dao::Date> d = mhdPreMatDate_->date();
    const bool death = chkDeath_->isChecked();
    // A missing date is passed as the zero date, which comes back as the invalid date message.
    const std::string why = RDClosingDateRefusal(kd::gdbPos, account(), d ? *d : dao::Date(), death);
    // Stays at its defaults when the date is refused, so amounts from an earlier date do not
    // remain on the screen.
    RDClosingValue v;
    if (why.empty())
        v = RDClosingAmounts(kd::gdbPos, account(), *d, death);
    else
        widgets::MsgBox(why, msgbox::OKOnly, widgets::kProgramTitle);
    MhRWdrlDud_->setCurrency(v.withdrawalDue);
    MhRIrReq_->setCurrency(v.irregular);
    mhrPreMatAmt_->setCurrency(v.finalAmount());
}

// Posts the amount in the box, which the user may have changed after it was computed.
bool frmRDPrematurity::okAccount()
{
    const std::optional<dao::Date> d = mhdPreMatDate_->date();
    const dao::Currency amount = mhrPreMatAmt_->currency();
    const std::string why = RDClosingRefusal(kd::gdbPos, account(), d ? *d : dao::Date(), chkDeath_->isChecked(), amount);
    // Reading *d is sound because a missing date was turned into the zero date above and gives a
    // refusal, so the posting is not reached without one.
    return postUnlessRefused(why, [&] { CloseRDAccount(kd::gdbPos, account(), *d, amount); });
}

}  // namespace kd::schemes::rd
