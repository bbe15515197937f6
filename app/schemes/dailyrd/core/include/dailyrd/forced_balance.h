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

namespace kd::dailyrd {

inline constexpr const char* kForcedBalanceBadDate = "Invalid Date Of Balance";
inline constexpr const char* kForcedBalanceEarlierTitle = "Are You Sure";
inline constexpr const char* kForcedBalanceEarlierText = "Closing Balance exit for later date..";

// The forced balance the account holds now, or nothing when its date is no
// storable date (the zero date of an account never given one).
struct ForcedBalance {
    dao::Date date;
    dao::Currency amount;
};
std::optional<ForcedBalance> CurrentForcedBalance(const DlyRDAccount& account);

// What OK does with a new date: refuse it (none, or before the start date),
// ask first (before the current forced date), or save.
enum class ForcedBalanceCheck { Save, BadDate, AskEarlier };
ForcedBalanceCheck CheckForcedBalance(const DlyRDAccount& account, std::optional<dao::Date> newDate);

// Acnt_Bal from a forced balance: `amount` plus the deposits less the
// withdrawals of the account dated on or after `date`. Reads only.
dao::Currency DlyRDBalanceFrom(dao::Database& db, std::int32_t idNo, dao::Date date, dao::Currency amount);

// Stores the forced balance and the Acnt_Bal it gives in one write
// transaction (or inside the caller's open one); returns the new Acnt_Bal.
// The amount goes as given (0 and below included). An account that is gone
// raises data::rules::DlyRDError; a date before its start date raises
// dao::Error with kForcedBalanceBadDate. Either way nothing is written.
dao::Currency SaveForcedBalance(dao::Database& db, std::int32_t idNo, dao::Date date, dao::Currency amount);

}  // namespace kd::dailyrd
