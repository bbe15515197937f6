#include <ui/closing_entry.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <widgets/inputboxes.h>

#include <QCheckBox>

#include <utility>

namespace kd::ui {

ClosingEntry::ClosingEntry(widgets::DateBox* date, QCheckBox* death, widgets::RealBox* paid,
                           std::vector<QWidget*> offered)
    : date_(date), death_(death), paid_(paid), typed_(std::move(offered))
{
    typed_.insert(typed_.begin(), {date_, death_, paid_});
}

void ClosingEntry::show(std::int16_t status, dao::Date closedOn, dao::Currency paid)
{
    closed_ = data::rules::IsClosedStatus(status);
    running_ = status == data::rules::AcntStatus::Normal;
    const dao::Date on = closed_ ? closedOn.dateOnly() : dao::Date();
    date_->setDate(on.isZero() ? std::nullopt : std::optional<dao::Date>(on));
    paid_->setCurrency(closed_ ? paid : dao::Currency());
    death_->setChecked(status == data::rules::AcntStatus::Expired);
    for (QWidget* w : typed_) w->setEnabled(running_);
    // What is on show is what the amounts are for: the stored closing, or nothing yet.
    offered();
}

std::optional<dao::Date> ClosingEntry::date() const { return date_->date(); }

bool ClosingEntry::death() const { return death_->isChecked(); }

void ClosingEntry::offered()
{
    const std::optional<dao::Date> on = date();
    offeredOn_ = on ? std::optional<dao::Date>(on->dateOnly()) : std::nullopt;
    offeredDeath_ = death();
}

bool ClosingEntry::stale() const
{
    const std::optional<dao::Date> on = date();
    return on && (offeredOn_ != on->dateOnly() || offeredDeath_ != death());
}

QWidget* ClosingEntry::firstFocus(QWidget* otherwise) const
{
    if (date_->isEnabled()) return date_;
    return otherwise && otherwise->isEnabled() ? otherwise : nullptr;
}

}  // namespace kd::ui
