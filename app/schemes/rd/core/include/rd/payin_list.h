#pragma once
// What the RD pay-in list and its account picker select.

#include <string>

namespace kd::schemes::rd {

// The condition on a deposit's kind, with the ticks bound as :Regular,
// :Penalty and :Rebate (true or false): regular deposits carry neither a
// penalty nor a rebate, a penalty deposit carries a penalty, a rebate deposit
// a rebate. Every kind ticked, or none, takes every deposit. `t` prefixes the
// columns ("t." gives t.Pnlt_Amt).
std::string payInKindCondition(const std::string& t);

}  // namespace kd::schemes::rd
