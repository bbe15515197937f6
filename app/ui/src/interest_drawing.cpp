/*
 * Runs the entry of one interest withdrawal against an account: it lays out the fields, fills them
 * for the chosen account, checks what was typed, and posts or undoes the drawing. show() must run
 * first for an account, because it loads any stored drawing into storedDate_ and storedAmt_. A set
 * storedDate_ then switches the other methods from adding a drawing to changing or removing that
 * one. Figures and refusals are read inside AccountWindow::readTold, writes go through
 * w_.inOneTransaction, and desc_ carries the rules of the kind of account.
 */
#include <ui/interest_drawing.h>

#include <ui/accountwindow.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/uihelper.h>

#include <QPushButton>

#include <utility>

namespace kd::ui {

namespace {

void idSay(const std::string& text) { widgets::MsgBox(text, widgets::msgbox::OKOnly, widgets::kProgramTitle); }

// Both sides drop their time of day, so today at 18:00 does not count as after today, while
// tomorrow does.
bool afterToday(dao::Date d) { return d.dateOnly() > dao::Date::today().dateOnly(); }

}  // namespace

// The InterestDrawingPart constructor looks these three controls up by name, so a name changed
// here must change there too.
FormDesc interestDrawingFields()
{
    using K = EntryKind;
    return FormDesc()
        .section("", 1, SectionDesc::Shape::Box, "fraWithdrawal")
        .shown("", "Interest Bal.", "MhrIntBal", K::Money)
        .field("", "Interest Wdrl. Date", "mhdTranDate", K::Date)
        .field("", "Interest Wdrl. Amount", "mhrTranAmt", K::Money);
}

void useDrawingWindow(AccountWindowDesc& d)
{
    d.countText = " A/cs.";
    d.filtersInDetail = FiltersInDetail::BothLocked;
    d.okInView = OkInView::DetailOnly;
    d.buttonTexts("       &Zoom", "       &Ok", "        &Delete", "       &Cancel");
    // ok() and remove() read these two texts back through the window's desc() and hand them to
    // inOneTransaction.
    d.posting.what = "The interest withdrawal";
    d.posting.undoWhat = "The removal of the interest withdrawal";
}

FormDesc drawingAccountFields(const std::string& depositColumn, const std::function<void(FormDesc&)>& more)
{
    using K = EntryKind;
    FormDesc f;
    f.section("", 2, SectionDesc::Shape::Box, "fraAccount")
        .shown(depositColumn, "Denomination", "txtAmt", K::Money)
        .shown("", "A/c Type", "txtAccountType")
        .shown("Pass_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Mat_Date", "Maturity Date", "txtMatDate", K::Date)
        .shown("", "Branch", "txtBranch")
        .shown("", "Maturity Amt", "txtMatAmt", K::Money);
    // The caller's own fields land between the maturity amount and the last withdrawal date; an
    // empty function adds none.
    if (more) more(f);
    f.shown("", "Last Date of Interest Withdrawn", "mhdLstWdrlDate", K::Date);
    return f;
}

// The window must already have been built with interestDrawingFields(), since the looked-up
// controls are used at once.
InterestDrawingPart::InterestDrawingPart(data::InterestDrawingDesc desc, InterestDrawingWindow w)
    : desc_(std::move(desc)), w_(std::move(w))
{
    available_ = w_.window->field<widgets::RealBox>("MhrIntBal");
    date_ = w_.window->field<widgets::DateBox>("mhdTranDate");
    date_->setNoDateMessage(data::kBadIntWdrlDate);
    amount_ = w_.window->field<widgets::RealBox>("mhrTranAmt");
    // With alive_ as the context object, both connections end when it is destroyed, so the
    // captured this is not called after that.
    QObject::connect(date_, &widgets::TypedBox::Validate, &alive_, [this] { dateLeft(); });
    QObject::connect(amount_, &widgets::TypedBox::Validate, &alive_, [this] { amountLeft(); });
}

// Reads the account afresh before its detail opens. A failed read returns false and leaves the
// list alone; a missing or refused account also has the list read again, and only a refusal with a
// text shows a message.
bool InterestDrawingPart::showable(std::int32_t id)
{
    std::optional<data::InterestAccount> a;
    if (!AccountWindow::readTold([&] { a = desc_.find(gdbPos, id); })) return false;
    // Removed at another desk since the list was read, or closed meanwhile.
    const std::string why = a ? data::interestStatusRefusal(*a) : std::string();
    if (!why.empty()) idSay(why);
    if (a && why.empty()) return true;
    w_.relist();
    return false;
}

void InterestDrawingPart::show()
{
    // Cleared before the read, so that a failure below cannot leave the previous account's drawing
    // to be changed or deleted.
    storedDate_.reset();
    storedAmt_ = dao::Currency();
    if (w_.del) w_.del->setEnabled(false);
    amount_->setCurrency(dao::Currency());
    date_->setDate(std::nullopt);

    const std::int32_t id = w_.window->account();
    std::optional<data::InterestAccount> a;
    std::optional<data::InterestDrawing> stored;
    bool later = false;
    // A failed read and a missing account end alike: Ok and Delete stay off.
    if (!AccountWindow::readTold([&] {
            a = desc_.find(gdbPos, id);
            stored = data::findInterestDrawing(desc_, gdbPos, id, tranId_);
            if (stored) later = data::drawnAfter(desc_, gdbPos, id, stored->date);
        }) ||
        !a) {
        w_.ok->setEnabled(false);
        return;
    }
    w_.ok->setEnabled(true);
    available_->setCurrency(a->intBal);
    if (!stored) return;
    storedDate_ = stored->date;
    storedAmt_ = stored->amount;
    date_->setDate(stored->date);
    amount_->setCurrency(stored->amount);
    if (w_.del) w_.del->setEnabled(true);
    // Only the account's latest drawing can change.
    w_.ok->setEnabled(!later);
    // Replaces the plain balance set above with the figure for the stored date. It needs
    // storedDate_, storedAmt_ and the date box filled first.
    offer();
}

// A stored drawing cannot change its date, so entry starts at the amount; a new one starts at the
// date.
void InterestDrawingPart::focus() { (storedDate_ ? static_cast<QWidget*>(amount_) : date_)->setFocus(); }

// Refreshes the available figure for the date in the box. Without a date, or when the read fails,
// the old figure stays.
void InterestDrawingPart::offer()
{
    const std::optional<dao::Date> d = date_->date();
    if (!d) return;
    const std::int32_t id = w_.window->account();
    const dao::Currency redrawn = storedDate_ ? storedAmt_ : dao::Currency();
    // A day that has not come earns nothing yet: no figure to draw against.
    const bool ahead = afterToday(*d);
    AccountWindow::readTold([&] {
        const std::optional<data::InterestAccount> a = desc_.find(gdbPos, id);
        // The stored amount counts as free again, since the change replaces it: with a balance of
        // 1200 and 500 already drawn, a date ahead shows 1700.
        if (a) available_->setCurrency(ahead ? a->intBal + redrawn : data::interestAvailable(desc_, *a, *d, redrawn));
    });
}

void InterestDrawingPart::dateLeft()
{
    if (!w_.window->inDetail()) return;
    // An emptied box differs from the stored date as well, so it is put back too.
    if (storedDate_) {
        // A stored drawing keeps its date.
        if (date_->date() != storedDate_) {
            idSay(data::kIntWdrlDateFixed);
            date_->setDate(storedDate_);
            date_->setFocus();
        }
        return;
    }
    // A new date offers another sum: the amount is typed afresh.
    amount_->setCurrency(dao::Currency());
    offer();
    // Told now, before an amount is typed for it; Ok refuses it again.
    if (const std::optional<dao::Date> d = date_->date(); d && afterToday(*d)) idSay(data::kIntWdrlAfterToday);
}

void InterestDrawingPart::amountLeft()
{
    // A stored drawing with Ok off is how show() leaves one that has a later drawing after it;
    // only then is the amount held.
    if (!w_.window->inDetail() || !storedDate_ || w_.ok->isEnabled()) return;
    if (amount_->currency() != storedAmt_) {
        idSay(data::kIntWdrlNotLast);
        amount_->setCurrency(storedAmt_);
        amount_->setFocus();
    }
}

bool InterestDrawingPart::ok()
{
    const std::optional<data::InterestDrawingEntry> e = checked();
    if (!e) return false;
    if (!w_.inOneTransaction(w_.window->desc().posting.what, [&] { data::postInterestWithdrawal(desc_, gdbPos, *e); }))
        return false;
    // Reached only after a successful posting, so a failed one still knows which drawing it was
    // changing.
    tranId_ = 0;
    return true;
}

dao::Currency InterestDrawingPart::available() const { return available_->currency(); }

// Gives the entry to post, or nothing after a failed read, a refusal or a No to the question.
std::optional<data::InterestDrawingEntry> InterestDrawingPart::checked()
{
    data::InterestDrawingEntry e;
    e.id = w_.window->account();
    e.tranId = storedDate_ ? tranId_ : 0;
    e.date = date_->date();
    e.amount = amount_->currency();
    offer();
    std::string why;
    bool less = false;
    if (!AccountWindow::readTold([&] {
            why = data::interestWithdrawalRefusal(desc_, gdbPos, e);
            // The shortfall is asked about only for an entry that was not refused.
            less = why.empty() && data::drawsLessThanAvailable(desc_, gdbPos, e);
        }))
        return std::nullopt;
    if (!why.empty()) {
        idSay(why);
        return std::nullopt;
    }
    if (less &&
        !widgets::goUiHelper().YesNoBox("Are You Sure??",
                                        "Interest Withdrawal Amount is less than Interest Available!!!Continue... "))
        return std::nullopt;
    return e;
}

// The refusal comes before the confirmation, so nobody confirms a removal that cannot be done.
// True means the transaction went through.
bool InterestDrawingPart::remove()
{
    if (!storedDate_) return false;
    const std::int32_t id = w_.window->account();
    const std::int32_t tranId = tranId_;
    std::string why;
    if (!AccountWindow::readTold([&] { why = data::interestUndoRefusal(desc_, gdbPos, id, tranId); })) return false;
    if (!why.empty()) {
        idSay(why);
        return false;
    }
    if (!widgets::goUiHelper().DeleteConfirm(w_.window->desc().caption, "this interest withdrawal")) return false;
    return w_.inOneTransaction(w_.window->desc().posting.undoWhat,
                               [&] { data::undoInterestWithdrawal(desc_, gdbPos, id, tranId); });
}

}  // namespace kd::ui
