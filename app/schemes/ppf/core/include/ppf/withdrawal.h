#pragma once
// A partial withdrawal from a PPF account: whether the date can take one,
// how much may be withdrawn on it, and its posting (the loan repaid first).
// The limits read the ledger as it would stand on the date; the years they
// need are brought up in a transaction that is always rolled back.

#include <ppf/account_rules.h>
#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::ppf {

inline constexpr const char* kWdrlInvalidDate = "Invalid Withdrawal Date";
inline constexpr const char* kWdrlTooEarly = "Withdrawal not allowed before 6th Financial Year..";
inline constexpr const char* kWdrlDateAhead = "Withdrawal Date can't be after today";
inline constexpr const char* kWdrlInvalidAmount = "Invalid Withdrawal amount";
// The refusal of an amount of 0 or above `possible`, said with the limit.
std::string WdrlAmountText(dao::Currency possible);

enum class WdrlDateCheck {
    Valid,
    Invalid,        // no date, or before the pass date
    Ahead,          // after today (kWdrlDateAhead)
    AfterMaturity,  // past Mat_Date: the account needs an extension first
    Discontinued,   // within the first term, a year without its minimum deposit
};
// The date check on the stored account; Invalid when it is missing.
WdrlDateCheck PPFWdrlDateCheck(std::int32_t ppfId, std::optional<dao::Date> date, dao::Database& db = kd::gdbPos);

// Within the first term: half the lower of the balance at the end of the
// year before and at the end of the fourth year before, whole rupees
// (halves to even).
dao::Currency TermWdrlAllowed(dao::Currency yearBefore, dao::Currency fourthYearBefore);
// In an extension: 60 per cent of the balance the block started with (whole
// rupees, halves to even) is the cap for the whole block; what was already
// withdrawn in it comes off. Never below 0.
dao::Currency ExtensionWdrlAllowed(dao::Currency blockStartBalance, dao::Currency withdrawnInBlock);

struct WdrlLimit {
    dao::Currency allowed;
    std::string refusal;  // kWdrlTooEarly, or "" (a year that has its withdrawal is 0 with none)
};
// What may be withdrawn on `date` (a date the check passed), before the
// loan comes off. Writes nothing.
WdrlLimit PPFWdrlAllowed(std::int32_t ppfId, dao::Date date, dao::Database& db = kd::gdbPos,
                         dao::Database& rates = kd::gdbRates);

// Whether a posting on `date` goes through the back-dated path: it lies
// before the account's latest financial year.
bool PPFWdrlBackDated(std::int32_t ppfId, dao::Date date, dao::Database& db = kd::gdbPos);

// The whole outstanding loan repaid, then `amount` withdrawn, both on
// `date`, in one write transaction (joining the caller's). Dated before the
// latest year, both go back-dated with one recalculation; its questions
// about edited interest credits (`keep`, else the installed choice) are
// asked before the transaction, and not at all inside a caller's.
// A date after today raises dao::Error (kWdrlDateAhead), writing nothing.
void PostPPFWithdrawal(std::int32_t ppfId, dao::Date date, dao::Currency amount, dao::Database& db = kd::gdbPos,
                       dao::Database& rates = kd::gdbRates, const EditedCreditChoice& keep = {});

}  // namespace kd::schemes::ppf
