#pragma once
// The forced opening balance of a Daily RD account: an amount the account is
// taken to hold at the start of a chosen day (ForceOB_Date, ForceOB_Amt).
// From that day on Acnt_Bal is the forced amount plus the deposits less the
// withdrawals dated on or after it; the postings and the ledger's opening
// follow the same rule.

#include <dailyrd/account.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>

namespace kd::schemes::dailyrd {

inline constexpr const char* kForcedBalanceBadDate = "Invalid Date Of Balance";
inline constexpr const char* kForcedBalanceBadAmount = "Invalid Closing Balance";

// The forced balance the account holds now, or nothing when its date is no
// storable date (the zero date of an account never given one).
struct ForcedBalance {
    dao::Date date;
    dao::Currency amount;
};
std::optional<ForcedBalance> CurrentForcedBalance(const DlyRDAccount& account);

// What OK does with a new date and amount: refuse the date (none, or before
// the start date), refuse an amount below 0 (a deposit account holds none),
// ask first (a date before the current forced date), or save.
enum class ForcedBalanceCheck { Save, BadDate, BadAmount, AskEarlier };
ForcedBalanceCheck CheckForcedBalance(const DlyRDAccount& account, std::optional<dao::Date> newDate,
                                      dao::Currency amount);

// Acnt_Bal from a forced balance: `amount` plus the deposits less the
// withdrawals of the account dated on or after `date`. Reads only.
dao::Currency DlyRDBalanceFrom(dao::Database& db, std::int32_t idNo, dao::Date date, dao::Currency amount);

// Stores the forced balance and the Acnt_Bal it gives in one write
// transaction (or inside the caller's open one); returns the new Acnt_Bal.
// An account that is gone raises schemes::dailyrd::DlyRDError; a date before its
// start date or an amount below 0 raises dao::Error with kForcedBalanceBadDate
// or kForcedBalanceBadAmount. Either way nothing is written.
dao::Currency SaveForcedBalance(dao::Database& db, std::int32_t idNo, dao::Date date, dao::Currency amount);

}  // namespace kd::schemes::dailyrd
