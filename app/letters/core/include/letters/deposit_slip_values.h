#pragma once
// What the deposit slip (1282) prints of a deposit: the amount as the post
// office's form wants it, the balance as stored, and which rows of the list
// the user ticked.

#include <dao/dao.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kd::letters {

// Indian grouping with paise, then "/-" and a tab: 1234567.5 is
// "12,34,567.50/-\t".
std::string depoSlipAmount(dao::Currency amount);
// The balance as stored, not regrouped, then "/-" ("2500/-"); "" when the
// slip does not print it.
std::string depoSlipBalance(dao::Currency balance, bool printBal);
// A cash deposit (DepoMode 2) prints no cheque.
bool depoSlipIsCash(std::int16_t depoBy);

// The ticked ids as the slip is told them: each after ", " (", 12, 15").
std::string depoSlipSelection(const std::vector<std::int32_t>& ids);
// The ids of a selection text, each a whole number: ", 12, 15" holds 12 and
// 15, never 1 or 5.
std::set<std::int32_t> depoSlipSelected(const std::string& selection);

}  // namespace kd::letters
