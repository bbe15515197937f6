#pragma once
// Post-office holidays for a test: while the scope lasts the scheme rules
// move a due date back over the days listed; afterwards no day is a holiday.
//
//   HolidaysScope holidays;
//   holidays.days = {dmy("10/05/2019")};

#include <kd/data/rules_rates.h>
#include "service_doubles.h"

#include <dao/value.h>

#include <algorithm>
#include <vector>

namespace kd::data::rules::testvalues {

class HolidaysScope {
public:
    std::vector<dao::Date> days;

    HolidaysScope()
    {
        kd::data::holidayCalendar().provide(kd::test::holidayStep([this](dao::Date& due, dao::Date tranDate) {
            while (std::find(days.begin(), days.end(), due.dateOnly()) != days.end()) due = due.addDays(-1);
            return tranDate >= due;
        }));
    }
    ~HolidaysScope() { kd::data::holidayCalendar().clear(); }
    HolidaysScope(const HolidaysScope&) = delete;
    HolidaysScope& operator=(const HolidaysScope&) = delete;
};

}  // namespace kd::data::rules::testvalues
