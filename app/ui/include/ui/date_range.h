#pragma once
// A period typed as a From and an Upto date: report forms refuse one they
// cannot read in the same words before reading anything.

#include <dao/value.h>

namespace kd::ui {

inline constexpr const char* kInvalidDateRange = "Invalid Date Range";

// Whether From and Upto (the zero date: a blank box) make a period: both
// given and the Upto not before the From.
inline bool readableDateRange(dao::Date from, dao::Date upto)
{
    return !from.isZero() && !upto.isZero() && !(upto < from);
}

}  // namespace kd::ui
