#pragma once
// An account's transaction rows as the withdrawal, its repayment and the
// closing weigh them: read once, in date then id order, each caller picking
// its kinds and days from them. A dishonoured cheque's row does not stand.

#include <rd/records.h>

#include <dao/dao.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace kd::schemes::rd {

enum class RDDishonoured { LeftOut, Kept };

// The rows of `rdId` of the kinds `types` (none named: every kind), in date
// then id order; a dishonoured row only when Kept.
std::vector<RDTransaction> RDAccountRowsOf(dao::Database& db, std::int32_t rdId, std::initializer_list<int> types,
                                           RDDishonoured dishonoured = RDDishonoured::LeftOut);
// Whether a row of `rdId` that stands, of any kind, is dated on or after `day`.
bool RDRowStandsFrom(dao::Database& db, std::int32_t rdId, dao::Date day);

}  // namespace kd::schemes::rd
