#pragma once
// The calendar quarter of the new-account list: its days and the text the
// report heads it with.

#include <dao/value.h>

#include <cstdint>
#include <string>
#include <utility>

namespace kd::schemes::ppf {

// First and last day of quarter `qtrNo` (1 to 4) of `year`; any other number is the fourth.
std::pair<dao::Date, dao::Date> PPFQuarterDays(std::uint8_t qtrNo, int year);
// "Jan - Mar", "Apr - Jun", "Jul - Sep", "Oct - Dec" directly followed by the year.
std::string PPFQuarterHeading(std::uint8_t qtrNo, int year);

}  // namespace kd::schemes::ppf
