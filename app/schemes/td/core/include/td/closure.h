#pragma once
// Closing a running time deposit: at or after maturity, before it, or on the
// holder's death. What the closing pays (the interest still due and the
// amount paid out), and its posting on FD_Main and the undo of it.
//
// What a closing on C earns, M being the maturity due date:
// - C on or after M: the interest of the term, then savings-bank interest
//   on that whole maturity value for the whole months from M to C, at most
//   24 of them; the amount paid out holds both.
// - The holder's death before M: the interest of the time held at the
//   account's own rate, with no premature reduction: the years completed
//   by C, and the whole months beyond them at a year's interest pro rata;
//   no savings-bank interest.
// - Any other C before M: nothing is payable under six whole months held;
//   from six to eleven the deposit alone (opened before 01/12/2011) or the
//   savings rate for those months (the published rule); from twelve the
//   premature interest of the rates rules.
// The interest already withdrawn (the account's FD_Tran rows) is taken off
// in every case. Amounts are rounded to paise, halves to the even paisa.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::td {

// What a closing reads of the account.
struct TDClosingAccount {
    std::int32_t fdId = 0;
    std::int16_t status = 0;
    dao::Date passDate;          // the zero date while not passed
    std::uint8_t term = 0;       // FD_Code: years
    dao::Currency deposit;       // FD_Amt
    dao::Currency withdrawn;     // interest withdrawn so far
    dao::Date wdrlDate;          // the closing date once closed
    dao::Currency wdrlAmt;       // the amount paid out once closed
};

// The account's row and the sum of its interest withdrawals; nullopt when
// no FD_Main row has the id.
std::optional<TDClosingAccount> readTDClosingAccount(std::int32_t fdId, dao::Database& db = kd::gdbPos);

// The maturity (FDMaturityDate) of the pass date; the zero date while the
// account is not passed.
dao::Date TDMaturityDueDate(dao::Date passDate, std::uint8_t term);

enum class TDClosingRoad { Maturity, Death, Premature };

struct TDClosingAmounts {
    TDClosingRoad road = TDClosingRoad::Premature;
    int monthsHeld = 0;            // whole months from the pass date to the closing
    dao::Currency termInterest;    // the deposit's own interest, less that withdrawn
    dao::Currency afterMaturity;   // savings-bank interest after maturity
    dao::Currency interestBal;     // termInterest + afterMaturity
    dao::Currency payable;         // paid out; 0 when nothing is payable
};

// What closing `a` on `closing` pays.
TDClosingAmounts TDClosingAmount(const TDClosingAccount& a, dao::Date closing, bool death,
                                 dao::Database& rates = kd::gdbRates);

inline constexpr const char* kTDBadClosing = "Invalid Maturity Date";

// Why closing `a` on `closing` paying `amount` is refused, "" when it is
// not: no date, a date before the pass date or nothing to pay give
// kTDBadClosing, a date after today data::kMaturityDateAhead; an account not
// running (status 1) cannot be closed.
std::string TDClosingRefusal(const TDClosingAccount& a, std::optional<dao::Date> closing, dao::Currency amount);
// Why a closing cannot be undone ("" when it can): the account is not closed.
std::string TDUndoRefusal(const TDClosingAccount& a);

// Closes the account: closing date, the amount in paise, and the status the
// dates or the death give (Matured, Prematured, Expired). One write
// transaction, nested in the caller's; the account is read again inside it,
// and one gone or refused (TDClosingRefusal) raises dao::Error, writing
// nothing.
void CloseTDAccount(std::int32_t fdId, dao::Date closing, dao::Currency amount, bool death,
                    dao::Database& db = kd::gdbPos);
// Reopens a closed account (Normal, no amount, the maturity date back in
// Wdrl_Date). One write transaction as above; an account not closed raises
// dao::Error.
void UndoTDClosure(std::int32_t fdId, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::td
