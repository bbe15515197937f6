#pragma once
// The post office's holidays, kept by the holiday forms of a package above
// this library: the check that an agency's holidays are defined, and the
// step of a due date back over holidays.

#include <dao/value.h>
#include <kit/services.h>

namespace kd::data {

struct HolidayCalendar {
    virtual ~HolidayCalendar() = default;
    // Tells the user when the holidays of the open scheme file do not reach today.
    virtual void checkHolidaysDefined() = 0;
    // Moves `due` back over holidays; true when `tranDate` is on or after the moved date.
    virtual bool stepBack(dao::Date& due, dao::Date tranDate) = 0;
};
kit::ServiceSlot<HolidayCalendar>& holidayCalendar();

}  // namespace kd::data
