#pragma once
// Whether a value may be stored as a date, and the base date the program
// stores where a record has no date.

#include <dao/value.h>

namespace kd::data::ComnConvZenw {

// True when the value must not be stored as a date: Null, not a date (text
// that does not read as dd/mm/yyyy included), or outside 01/01/1900 to
// 30/12/2199 (so the zero date and the base date are invalid too).
bool IsInvalidDate(const dao::Variant& value);

// 31/12/1899.
dao::Date GetBaseDate();

}  // namespace kd::data::ComnConvZenw
