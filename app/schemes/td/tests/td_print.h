#pragma once
// How the TD tests print money and dates in a failure.

#include <testsupport/dao_print.h>
#include <dao/dao.h>

#include <ostream>
#include <string>

namespace kd::schemes::td::testing {
// A date typed as the forms show it.
inline dao::Date dmy(const std::string& text) { return *dao::Date::fromDmy(text); }
}  // namespace kd::schemes::td::testing
