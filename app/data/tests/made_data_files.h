#pragma once
// Data files made once per test binary by the program's own creation
// routines, and copied for each later case with the same key and day
// (testsupport/made_files.h). A case with a creation step or holiday
// calendar of its own makes its files itself.

#include <kd/data/holiday_calendar.h>
#include <kd/data/paths.h>

#include <dao/clock.h>
#include <dao/value.h>

#include <testsupport/made_files.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::data::testing {

// `make` writes `files` (relative to `root`).
inline void makeOrCopy(const std::string& key, const std::string& root, const std::vector<std::string>& files,
                       const std::function<void()>& make)
{
    if (creationSteps().get() || holidayCalendar().get()) return make();
    const auto day = static_cast<long>(dao::Date::today().serialValue());
    kd::test::MadeFiles::makeOrCopy(key + "|" + std::to_string(day), root, files, make);
}

}  // namespace kd::data::testing
