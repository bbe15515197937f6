/*
 * Handles the part of an account window where a closing is typed, shown or taken back.
 * closingWindowDesc and closingFields describe the window, and ClosingEntry then finds its boxes
 * in it by the field names addFields gave them. show loads an account and decides which controls
 * are enabled by its status. offered notes the date and death tick that the amounts on screen were
 * worked out for, and stale compares them with what is entered now, so Ok can tell whether the
 * amounts must be worked out again.
 */
#include <ui/closing_entry.h>

#include <ui/accountwindow.h>
#include <ui/formdesc.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <widgets/inputboxes.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <utility>

namespace kd::ui {

// The date and paid boxes, and the death tick if there is one, join the offered widgets, so show
// enables or disables them all together. The death tick and both buttons may be null.
ClosingEntry::ClosingEntry(widgets::DateBox* date, QCheckBox* death, widgets::RealBox* paid,
                           std::vector<QWidget*> offered, QPushButton* ok, QPushButton* del)
    : date_(date), death_(death), paid_(paid), typed_(std::move(offered)), ok_(ok), del_(del)
{
    typed_.insert(typed_.begin(), {date_, paid_});
    if (death_) typed_.push_back(death_);
}

AccountWindowDesc closingWindowDesc(AccountWindowDesc d, std::function<std::string(std::int32_t id)> undoRefuse,
                                    std::function<void(std::int32_t id)> undo)
{
    d.gridName = "SSDBGAcInfo";
    d.lineNumberColumn = "Sr";
    d.order = "Name, AcNo";
    d.readOrder = ui::ReadOrder::HoldersFirst;
    d.filtersInDetail = FiltersInDetail::BothLocked;
    d.buttonTexts("       &Zoom", "       &Ok", "       &Delete", "       &Cancel");
    d.closes = Closes::AfterWork;
    d.posting.what = "The closing of the account";
    d.posting.undoWhat = "The reopening of the account";
    d.posting.undoRefuse = std::move(undoRefuse);
    d.posting.undoQuestion = "Take back the closing of this account and reopen it?";
    d.posting.undo = std::move(undo);
    return d;
}

// The names given here are the ones the window constructor looks up, so they must be changed in
// both places.
FormDesc& ClosingEntry::addFields(FormDesc& d, bool deathCase)
{
    d.field("", "Maturity Date", "mhdMatDate", EntryKind::Date);
    if (deathCase) d.field("", "Death Case", "chkDeath", EntryKind::Tick);
    return d.field("", "Maturity Amt.", "mhrMatAmt", EntryKind::Money);
}

FormDesc closingFields(const std::string& depositColumn)
{
    using K = EntryKind;
    using S = SectionDesc::Shape;
    FormDesc d;
    d.section("", 2, S::Box, "fraAccount")
        .shown("Pass_Date", "Start Date", "txtAcStDate", K::Date)
        .shown("Mat_Date", "Maturity Due Date", "txtMatDate", K::Date)
        .shown("", "Branch", "txtBranch")
        .shown(depositColumn, "Denomination", "mhrDenomination", K::Money)
        .section("", 2, S::Box, "fraClosing");
    return ClosingEntry::addFields(d)
        .field("", "Interest Bal.", "MhrIntBal", K::Money)
        .field("", "Bonus", "mhrBonus", K::Money);
}

ClosingEntry::ClosingEntry(const AccountWindow& window, std::vector<QWidget*> offered, QPushButton* ok,
                           QPushButton* del)
    : ClosingEntry(window.field<widgets::DateBox>("mhdMatDate"), window.field<QCheckBox>("chkDeath"),
                   window.field<widgets::RealBox>("mhrMatAmt"), std::move(offered), ok, del)
{
}

// The date connection captures this object, so it must stay alive and in place as long as the
// connection does.
void ClosingEntry::whenChanged(QObject* context, const std::function<void()>& offer)
{
    // Left for Ok, the date is worked out by Ok itself (it is stale there): told once.
    QObject::connect(date_, &widgets::TypedBox::Validate, context, [this, offer] {
        if (ok_ && QApplication::focusWidget() == ok_) return;
        offer();
    });
    // clicked comes only from the user, so show can set the tick without calling offer.
    if (death_) QObject::connect(death_, &QCheckBox::clicked, context, offer);
}

void ClosingEntry::show(std::int16_t status, dao::Date closedOn, dao::Currency paid)
{
    // A running account can be closed and a closed one reopened; with a status that is neither,
    // both the entry and the Delete button are disabled.
    closed_ = data::rules::IsClosedStatus(status);
    running_ = status == data::rules::AcntStatus::Normal;
    const dao::Date on = closed_ ? closedOn.dateOnly() : dao::Date();
    // A zero date is shown as an empty box.
    date_->setDate(on.isZero() ? std::nullopt : std::optional<dao::Date>(on));
    paid_->setCurrency(closed_ ? paid : dao::Currency());
    if (death_) death_->setChecked(status == data::rules::AcntStatus::Expired);
    for (QWidget* w : typed_) w->setEnabled(running_);
    if (ok_) ok_->setEnabled(running_);
    if (del_) del_->setEnabled(closed_);
    // What is on show is what the amounts are for: the stored closing, or nothing yet.
    offered();
}

std::optional<dao::Date> ClosingEntry::date() const { return date_->date(); }

bool ClosingEntry::death() const { return death_ && death_->isChecked(); }

// To be called once the amounts match the entry; until then stale goes on reporting a difference.
void ClosingEntry::offered()
{
    const std::optional<dao::Date> on = date();
    offeredOn_ = on ? std::optional<dao::Date>(on->dateOnly()) : std::nullopt;
    offeredDeath_ = death();
}

// An empty date is never stale, as there is nothing to work out. Amounts offered for the 5th turn
// stale when the date becomes the 6th or the death tick changes.
bool ClosingEntry::stale() const
{
    const std::optional<dao::Date> on = date();
    return on && (offeredOn_ != on->dateOnly() || offeredDeath_ != death());
}

void ClosingEntry::focusFirst() const
{
    if (date_->isEnabled())
        date_->setFocus();
    else if (del_ && del_->isEnabled())
        del_->setFocus();
}

}  // namespace kd::ui
