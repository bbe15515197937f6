/*
 * Names terms of one to five years, with an empty string for other values, and takes the next
 * account id from the FD_Main maximum.
 */
#include <td/td_rules.h>

#include <kd/data/rules_ids.h>

namespace kd::schemes::td {

std::string GetFDPeriodName(std::uint8_t term)
{
    switch (term) {
    case 1: return "One Year";
    case 2: return "Two Year";
    case 3: return "Three Year";
    case 4: return "Four Year";
    case 5: return "Five Year";
    default: return {};
    }
}

std::int32_t NextFDId(dao::Database& db) {
    return data::rules::nextByTableMaximum(db, "FD_Main", "FD_IDNo", "NextFDId");
}

}  // namespace kd::schemes::td
