#pragma once
// Closing a PPF account at or before its maturity: whether a closing date
// can be taken, and the closure posted at the value the ledger gives for
// that date (never a figure typed over it).

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::ppf {

inline constexpr const char* kCloseInvalidDate = "Invalid maturity date";
inline constexpr const char* kCloseTranAfter = "Transaction available after maturity date";

enum class ClosingDateCheck {
    Invalid,    // no date, before the pass date, or before the 7th financial year
    Ahead,      // after today (data::kMaturityDateAhead)
    TranAfter,  // a transaction not dishonoured lies after the date
    Matured,    // on or after the first maturity (extensions do not move it)
    Premature,
};
// The closing-date check on the stored account; Invalid when it is missing.
ClosingDateCheck PPFClosingDateCheck(std::int32_t ppfId, std::optional<dao::Date> closing,
                                     dao::Database& db = kd::gdbPos);

// Why the account cannot be closed now: its status when not passed, or
// already closed (its closure must be deleted first); "" when it can.
std::string PPFCloseRefusal(std::int32_t ppfId, dao::Database& db = kd::gdbPos);

// Closes the account on `closing` at GetPPFMatValue's figure, through
// data::rules::PPFCloseApply, in one write transaction. Returns the amount
// posted; std::nullopt, with nothing written, when the ledger has no value
// for the date. A date after today raises dao::Error, writing nothing.
std::optional<dao::Currency> ClosePPFAccount(std::int32_t ppfId, dao::Date closing, dao::Database& db = kd::gdbPos,
                                             dao::Database& rates = kd::gdbRates);

}  // namespace kd::schemes::ppf
