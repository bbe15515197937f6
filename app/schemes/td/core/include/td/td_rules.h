#pragma once
// The TD scheme's own rules. The interest a deposit earns stays with the
// shared interest drawings (kd/data/rules_calc.h), which TD, MIS and SCSS
// post alike.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::td {

// "One Year" ... "Five Year" for TD terms 1 to 5; "" otherwise.
std::string GetFDPeriodName(std::uint8_t term);

// FD_Main's largest FD_IDNo plus one, drawn inside the save's write
// transaction only (as kd/data/rules_ids.h).
std::int32_t NextFDId(dao::Database& db = gdbPos);

}  // namespace kd::schemes::td
