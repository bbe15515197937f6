#pragma once
// How the TD tests print money and dates in a failure.

#include <dao/dao.h>

#include <ostream>
#include <string>

namespace dao {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString(); }
inline void PrintTo(const Date& d, std::ostream* os) { *os << d.toIso(); }
}  // namespace dao

namespace kd::schemes::td::testing {
// A date typed as the forms show it.
inline dao::Date dmy(const std::string& text) { return *dao::Date::fromDmy(text); }
}  // namespace kd::schemes::td::testing
