#pragma once
// Closing a savings account (the maturity withdrawal) and taking a closing
// back.
//
// The closing is a withdrawal of type 51 in SB_Tran on the closing day; the
// account keeps it in End_TranId and turns Matured (3). Only a running
// account (Normal) is closed. The interest is brought up to the closing
// first, and the amount paid is the whole balance the ledger (the balance
// edit plus the rows after it) stands at that day, so a closed account is
// left holding nothing.
//
// Each posting is one write transaction with all it writes (nested in the
// caller's when one is open); a refusal found inside it raises dao::Error
// with the refusal's text and leaves nothing written.

#include <schemes/sb_interest.h>
#include <schemes/sb_ledger.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::sb {

inline constexpr const char* kSBBadClosingDate = "Invalid Maturity Date";
inline constexpr const char* kSBBadClosingAmount = "Invalid Maturity Amount";

// The balance a closing on `on` may pay out at most: the ledger balance that
// day once the interest is brought up to it, worked out on a scratch copy
// (nothing stored changes). nullopt for an unknown account.
std::optional<dao::Currency> SBClosingBalance(std::int32_t sbId, dao::Date on, dao::Database& db = kd::gdbPos,
                                              dao::Database& rates = kd::gdbRates);

// Why closing account `sbId` on `on` paying `amount` is refused ("" when it
// is not), in order: no such account ("Invalid Account"); an account not
// running; no date, or one before the start (kSBBadClosingDate); a date after
// today; one on or before the balance edit; a deposit or withdrawal dated
// after it; an amount not above 0 (kSBBadClosingAmount); an amount other
// than the whole balance SBClosingBalance gives. Reads only.
std::string SBClosingRefusal(std::int32_t sbId, std::optional<dao::Date> on, dao::Currency amount,
                             dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

// Closes the account: brings its interest up to `on`, checks again as
// SBClosingRefusal does, writes the closing row through SBTranApply (which
// rebuilds the quarters with it) and marks the account Matured with the
// row's number in End_TranId. Returns the row's number.
std::int32_t SBCloseApply(std::int32_t sbId, dao::Date on, dao::Currency amount, dao::Database& db = kd::gdbPos,
                          dao::Database& rates = kd::gdbRates);

// Why the account has no closing to take back ("" when it has): unknown, or
// not closed.
std::string SBCloseUndoRefusal(std::int32_t sbId, dao::Database& db = kd::gdbPos);

// Takes the closing back: deletes the account's closing row (type 51, the
// one End_TranId names, found by its type so that a row End_TranId lost is
// not left behind), reopens the account (Normal, End_TranId 0) and rebuilds
// its quarters from the closing day.
void SBCloseUndo(std::int32_t sbId, dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

}  // namespace kd::schemes::sb
