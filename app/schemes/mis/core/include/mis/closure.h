#pragma once
// Closing an MIS account: at maturity, before it, or on the holder's death.
// What a closing on a day pays, why a closing day or a closing is refused,
// and the closing's posting on MIS_Main and the undo of it.
//
// What closing on C pays:
// - the deposit as GetMISCloseAmt gives it for the whole years held by C
//   (the published bonus or early deduction of the account's opening era;
//   nothing within the first year);
// - plus the interest not yet drawn: Int_Bal, and the monthly interest
//   falling due after IntDate_Upto up to C, never past the term (GetMISRate).
// The bonus shown is what the deposit part pays above the deposit, never
// less than 0.

#include <kd/data/account_closing.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::mis {

// What a closing reads of the account, and the figures it offers.
using MISClosingAccount = data::ClosingAccount;
using MISClosingAmounts = data::ClosingAmounts;

// The closing fields of MIS_Main and its drawings in MIS_Tran.
const data::ClosingDesc& MISClosing();

// The account's row; nullopt when no MIS_Main row has the id.
std::optional<MISClosingAccount> readMISClosingAccount(std::int32_t misId, dao::Database& db = kd::gdbPos);

// What closing `a` on `closing` pays (rates from gdbRates).
MISClosingAmounts MISClosingAmount(const MISClosingAccount& a, dao::Date closing, bool death);

// The most any closing of `a` could pay: the deposit with its full term's
// bonus, Int_Bal and every monthly interest after IntDate_Upto to the end
// of the term (rates from gdbRates). An amount paid above it is no figure
// the closing rules give.
dao::Currency MISClosingMost(const MISClosingAccount& a);

inline constexpr const char* kMISDrawnSinceClosing = "Invalid transaction date";
inline constexpr const char* kMISWithinFirstYear = "Transaction Not Allowed before One year";
inline constexpr const char* kMISBadClosing = "Invalid Maturity Date";

// Why no amounts are offered for closing `a` on `closing` ("" when they
// are): a day after today (data::kMaturityDateAhead); an interest drawing
// dated on or after it; less than one whole year
// held (the year GetMISCloseAmt counts, so a closing that would pay nothing
// of the deposit is never offered).
std::string MISClosingDateRefusal(const MISClosingAccount& a, dao::Date closing, dao::Database& db = kd::gdbPos);

// Why closing `a` on `closing` paying `amount` is refused, "" when it is
// not: an account not running (closed already, transferred, not passed);
// no date (kMISBadClosing), a day after today, nothing to pay
// (kMISBadClosing); then MISClosingDateRefusal.
std::string MISClosingRefusal(const MISClosingAccount& a, std::optional<dao::Date> closing, dao::Currency amount,
                              dao::Database& db = kd::gdbPos);

// Closes the account (MISMatApply): the closing date, the amount and the
// status the dates or the death give. One write transaction, nested in the
// caller's; the account is read again inside it, and one gone or refused
// (MISClosingRefusal) raises dao::Error, writing nothing.
void CloseMISAccount(std::int32_t misId, dao::Date closing, dao::Currency amount, bool death,
                     dao::Database& db = kd::gdbPos);
// Takes a closing back (MISMatUndo): running again, no closing date or
// amount. One write transaction as above; an account not closed raises
// dao::Error.
void UndoMISClosure(std::int32_t misId, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::mis
