#pragma once
// Bringing accounts' years up to a date, so that the interest of every
// financial year ended by then stands credited: a zero-amount interest
// credit handed to the engine, which writes no transaction of its own.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// The accounts of subscriber `indvId` (every status), or with `normalOnly`
// every Normal account, by account number; only the agent's when `agent`
// is set (group mode).
std::vector<std::int32_t> PPFAccountsToCheck(dao::Database& db, std::optional<std::int32_t> indvId, bool normalOnly,
                                             std::optional<std::int32_t> agent);

// Why the account is not brought up to `date` ("" when it is): missing, not
// passed or closed (its status named), a date before its pass date or after
// its maturity.
std::string PPFInterestCheckRefusal(dao::Database& db, std::int32_t ppfId, dao::Date date);

// Brings the account up to `date` in one transaction; false (nothing
// written) when its ledger already stands past that date's year.
bool CheckPPFInterest(std::int32_t ppfId, dao::Date date, dao::Database& db = kd::gdbPos,
                      dao::Database& rates = kd::gdbRates);

}  // namespace kd::schemes::ppf
