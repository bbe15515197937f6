/*
 * Defines the one HolidayCalendar service slot and hands out a reference to it.
 */
#include <kd/data/holiday_calendar.h>

namespace kd::data {

namespace {
kit::ServiceSlot<HolidayCalendar> gHolidayCalendar{"data::holidayCalendar"};
}  // namespace

kit::ServiceSlot<HolidayCalendar>& holidayCalendar() { return gHolidayCalendar; }

}  // namespace kd::data
