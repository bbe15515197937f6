#pragma once
// Dates and amounts written as the screen shows them, for the rules' case tables.

#include <dao/value.h>

#include <string>

namespace kd::data::rules::testvalues {

inline dao::Date dmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency money(const std::string& text) { return *dao::Currency::parse(text); }

}  // namespace kd::data::rules::testvalues
