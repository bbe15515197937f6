#pragma once
// The program's clock: Date::today() and Date::now() read it, and so does
// every other part of the program that wants the date or time of day.

#include <dao/value.h>

#include <cstdint>

namespace dao {

// It runs on the system's local time until set. A set clock starts at the
// given moment and runs on from there with real time, so a wait measured on
// it still ends; clearClock() returns to the system's time.
void setClock(Date at);
void clearClock();

namespace detail {
struct ClockSetting {
    bool set = false;
    double start = 0;        // serial the clock was set to
    std::int64_t since = 0;  // steady-clock nanoseconds when it was set
};
ClockSetting clockSetting();
void restoreClock(const ClockSetting& setting);
}  // namespace detail

// Sets the clock for a scope and puts it back as it was (set or not) after.
class ClockScope {
public:
    explicit ClockScope(Date at);
    ~ClockScope();
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;

private:
    detail::ClockSetting saved_;
};

}  // namespace dao
