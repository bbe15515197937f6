#pragma once
// The SB side of the standing instructions: whether an account takes part in
// a relationship and which way a new transaction on it goes. Its dues and
// allocations are the shared ones (schemes/sis_dues.h, scheme 1).

#include <schemes/sis_dues.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::sb {

// The direction ("DEPOSIT" / "WITHDRAWAL") of the first relationship the
// account `acntNo` takes part in; nullopt when it takes part in none.
std::optional<std::string> SBRelationDirection(const std::string& acntNo, dao::Database& db = kd::gdbPos);

// The type a new transaction on such an account starts with: an account
// that pays into the relationship withdraws (5), one that takes out deposits (1).
std::uint8_t SBPresetTranType(const std::string& crDr);

}  // namespace kd::schemes::sb
