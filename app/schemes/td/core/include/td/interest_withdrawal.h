#pragma once
// Interest drawn from a running TD account: the interest a drawing may take,
// why one is refused, and its posting and undo. The arithmetic and the rows
// written are the shared interest drawings' (kd/data/rules_post_interest.h);
// each posting and undo here is one write transaction that checks again,
// inside it, what the window checked before asking its questions.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::td {

inline constexpr const char* kBadIntWdrlDate = "Invalid Interest Withdrawal Date";
inline constexpr const char* kBadIntWdrlAmount = "Invalid Interest Withdrawal Amount";
inline constexpr const char* kIntWdrlDateFixed = "Date Change Not Allowed..";
inline constexpr const char* kIntWdrlNotLast = "Not Last Withdrawal, Change Not Allowed..";
inline constexpr const char* kIntWdrlGone = "No Entry Found";

// What a drawing reads of its account (FD_Main).
struct FDInterestAccount {
    std::int32_t id = 0;
    std::int16_t status = 0;
    dao::Date passDate;
    dao::Date maturity;  // Wdrl_Date while the account runs
    dao::Date intDateUpto;
    dao::Currency deposit;
    dao::Currency intBal;
    std::uint8_t term = 0;
};
std::optional<FDInterestAccount> findInterestAccount(dao::Database& db, std::int32_t fdId);

// One drawing (FD_Tran) of the account.
struct FDInterestDrawing {
    std::int32_t tranId = 0;
    dao::Date date;
    dao::Currency amount;
};
std::optional<FDInterestDrawing> findInterestDrawing(dao::Database& db, std::int32_t fdId, std::int32_t tranId);
// Whether the account has a drawing dated after `date`.
bool drawnAfter(dao::Database& db, std::int32_t fdId, dao::Date date);

// "Status is :" and the status name for an account that is not Normal; "" for a Normal one.
std::string interestStatusRefusal(const FDInterestAccount& a);

// The interest a drawing on `date` may take: Int_Bal, the amount of the
// drawing being changed (`redrawn`, 0 for a new one) and the interest earned
// from IntDate_Upto to `date`. The rates are gdbRates, as the posting's.
dao::Currency interestAvailable(const FDInterestAccount& a, dao::Date date, dao::Currency redrawn = {});

// A drawing as typed: new (tranId 0) or the stored drawing `tranId` changed.
struct IntWdrlEntry {
    std::int32_t fdId = 0;
    std::int32_t tranId = 0;
    std::optional<dao::Date> date;  // nullopt: no valid date typed
    dao::Currency amount;
};

// Why the drawing cannot be posted, "" when it can. In order: the account
// gone (kIntWdrlGone) or not Normal (its status); the date missing, before
// the pass date, after the maturity date, or on or before another drawing of
// the account (kBadIntWdrlDate); a stored drawing whose date changed
// (kIntWdrlDateFixed) or which is not the account's latest (kIntWdrlNotLast);
// an amount of 0 or less, or above the interest available (kBadIntWdrlAmount).
std::string interestWithdrawalRefusal(dao::Database& db, const IntWdrlEntry& e);
// True when the amount is below the interest available (the window asks
// before posting); false for a refused entry.
bool drawsLessThanAvailable(dao::Database& db, const IntWdrlEntry& e);

// Posts the drawing (FDIntApply) in one write transaction, nested in the
// caller's; a refusal found inside it raises std::runtime_error with its
// message and writes nothing. Returns the drawing's Tran_Idno.
std::int32_t postInterestWithdrawal(dao::Database& db, const IntWdrlEntry& e);

// Why the drawing cannot be taken back, "" when it can: the account or the
// drawing gone (kIntWdrlGone), the account not Normal (its status).
std::string interestUndoRefusal(dao::Database& db, std::int32_t fdId, std::int32_t tranId);
// Takes the drawing back (FDIntUndo) in one write transaction; a refusal
// found inside it raises std::runtime_error and writes nothing.
void undoInterestWithdrawal(dao::Database& db, std::int32_t fdId, std::int32_t tranId);

}  // namespace kd::schemes::td
