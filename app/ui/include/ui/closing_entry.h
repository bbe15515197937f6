#pragma once
// The closing part of a scheme's closing window: the closing date, the
// death tick and the amount paid (with any other amounts the window offers).
// A closed account shows its closing as stored, greyed: it is changed by
// taking it back (Delete) and closing again, never posted twice. A running
// one is typed into; the window offers its amounts for the date and tick
// typed, and this remembers what they were offered for, so Ok on a date
// typed anew (the focus still in the box) offers them again first.

#ifndef Q_MOC_RUN
#include <dao/value.h>
#endif

#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QWidget;

namespace kd::widgets {
class DateBox;
class RealBox;
}  // namespace kd::widgets

namespace kd::ui {

class ClosingEntry {
public:
    // `offered`: the window's other boxes of offered amounts, typed with the rest.
    ClosingEntry(widgets::DateBox* date, QCheckBox* death, widgets::RealBox* paid, std::vector<QWidget*> offered = {});

    // Shows the closing of an account of `status`: closed (Matured,
    // Prematured, Expired), its date and amount as stored and the tick for a
    // death closure; else blank. Only a running account (Normal) is typed into.
    void show(std::int16_t status, dao::Date closedOn, dao::Currency paid);
    bool running() const { return running_; }
    bool closed() const { return closed_; }

    // The date typed (nullopt: blank or no date) and the tick.
    std::optional<dao::Date> date() const;
    bool death() const;
    // The amounts on show are those of the date and tick typed now.
    void offered();
    // The date or the tick has moved since the amounts were offered (a blank date has not).
    bool stale() const;

    // Where the focus goes when the account is opened: the date when it is
    // typed into, else `otherwise` (Delete) when enabled, else nowhere (null).
    QWidget* firstFocus(QWidget* otherwise) const;

private:
    widgets::DateBox* date_;
    QCheckBox* death_;
    widgets::RealBox* paid_;
    std::vector<QWidget*> typed_;
    bool running_ = false;
    bool closed_ = false;
    std::optional<dao::Date> offeredOn_;
    bool offeredDeath_ = false;
};

}  // namespace kd::ui
