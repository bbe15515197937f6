#pragma once
// Closing an SCSS account: at maturity, before it, or on the holder's
// death; and taking a closing back.
//
// What closing on C pays:
// - the deposit as GetSCSSCloseAmt gives it for the whole years held by C
//   (1.5 % off in years one and two, 1 % in years three and four; the whole
//   deposit after five and on death);
// - plus the interest not yet paid out: Int_Bal, and the interest falling
//   due after IntDate_Upto up to C (GetSCSSIntDue).
// Before a whole year is held only a death closure is taken, so no closing
// pays nothing of the deposit. The posting works the amount out again
// inside its transaction and pays that: never a figure shown earlier.
//
// The status: Expired on death, Matured on or after Mat_Date (an extended
// account's extended maturity), Prematured before it.

#include <kd/data/account_closing.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::scss {

// The closing fields of SCSS_MAIN and its payments in SCSS_Tran.
const data::ClosingDesc& SCSSClosing();

// What a closing reads of the account: the closing fields and, for an
// extended account, its first maturity date (LstExtn_From; zero when never
// extended), Mat_Date being the extended one.
struct SCSSClosingAccount : data::ClosingAccount {
    dao::Date extendedFrom;
};

// The account's row; nullopt when no SCSS_MAIN row has the id.
std::optional<SCSSClosingAccount> readSCSSClosingAccount(std::int32_t scssId, dao::Database& db = kd::gdbPos);

// What closing `a` on `closing` pays; an extended account's interest runs
// on into its extension (GetSCSSIntDue over its term).
data::ClosingAmounts SCSSClosingAmount(const SCSSClosingAccount& a, dao::Date closing, bool death,
                                       dao::Database& rates = kd::gdbRates);

inline constexpr const char* kSCSSPaidSinceClosing = "Invalid transaction date";
inline constexpr const char* kSCSSWithinFirstYear = "Transaction Not Allowed before One year";
inline constexpr const char* kSCSSBadClosing = "Invalid Maturity Date";

// Why no amounts are offered for closing `a` on `closing` ("" when they
// are), in order: a date before the pass date (kSCSSBadClosing); a day
// after today (data::kMaturityDateAhead); an interest payment dated on or after it; less than a whole year held, but
// for a death closure (SCSSCloseAllowed).
std::string SCSSClosingDateRefusal(const SCSSClosingAccount& a, dao::Date closing, bool death,
                                   dao::Database& db = kd::gdbPos);

// Why closing `a` on `closing` is refused, "" when it is not: an account
// not running (closed already, transferred, not passed); no date
// (kSCSSBadClosing); then SCSSClosingDateRefusal; nothing to pay
// (kSCSSBadClosing).
std::string SCSSClosingRefusal(const SCSSClosingAccount& a, std::optional<dao::Date> closing, bool death,
                               dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

// Closes the account (SCSSMatApply): the closing date, the amount worked
// out inside the transaction and the status. One write transaction, nested
// in the caller's; an account gone or refused (SCSSClosingRefusal) raises
// dao::Error, writing nothing. Returns the amount paid.
dao::Currency CloseSCSSAccount(std::int32_t scssId, dao::Date closing, bool death, dao::Database& db = kd::gdbPos,
                               dao::Database& rates = kd::gdbRates);
// Takes a closing back (SCSSMatUndo): running again, no closing date or
// amount. One write transaction as above; an account not closed raises
// dao::Error.
void UndoSCSSClosure(std::int32_t scssId, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::scss
