#pragma once
// What a closing reads of an account of a scheme that pays its interest out
// and shares the closing fields (MIS, SCSS): the account's row, whether an
// interest drawing stands on or after a closing day, and the figures a
// closing window offers. Each scheme describes where its accounts and
// drawings are; its own rules say what a closing pays. Every scheme's
// payment out (maturity, closure, encashment, withdrawal, loan) refuses a
// day after today alike.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::data {

inline constexpr const char* kMaturityDateAhead = "Maturity Date can't be after today";

// `caption` + " can't be after today" for a payment out dated after the
// program's today (money is paid on a day that has come: a later one is a
// typing slip), "" otherwise.
std::string paidAheadRefusal(dao::Date day, const std::string& caption = "Maturity Date");

struct ClosingDesc {
    std::string table;          // MIS_Main
    std::string idColumn;       // MIS_IdNo
    std::string depositColumn;  // MIS_Amt
    std::string tranTable;      // MIS_Tran: the interest drawings
    std::string tranKey;        // MIS_Idno: the account's id there
};

// What a closing reads of the account.
struct ClosingAccount {
    std::int32_t id = 0;
    std::int16_t status = 0;
    dao::Date passDate;     // the start of the year rule, the payout and the interest
    dao::Date matDate;      // the maturity due date
    dao::Currency deposit;
    dao::Currency intBal;   // interest counted and not yet drawn
    dao::Date intDateUpto;  // the zero date before the first drawing
    dao::Date acMatDate;    // the closing date once closed
    dao::Currency acMatAmt; // the amount paid once closed
};

struct ClosingAmounts {
    dao::Currency closeAmt;     // the deposit with its bonus or deduction
    dao::Currency bonus;        // closeAmt above the deposit; 0 when below it
    dao::Currency interestBal;  // the interest not yet drawn at the closing
    dao::Currency payable;      // closeAmt + interestBal
};

// The account's row; nullopt when no row has the id.
std::optional<ClosingAccount> readClosingAccount(const ClosingDesc& d, std::int32_t id, dao::Database& db);
// Inside a posting: the account as it stands now; dao::Error ("Invalid
// Account", from `who`) when it is gone.
ClosingAccount closingAccountOrRaise(const ClosingDesc& d, std::int32_t id, dao::Database& db, const char* who);
// A refusal found inside a posting: dao::Error with its text (nothing when "").
void raiseClosingRefusal(const std::string& why, const char* who);

// Whether the account has an interest drawing dated on or after `on`.
bool drawnOnOrAfter(const ClosingDesc& d, std::int32_t id, dao::Date on, dao::Database& db);

// The figures of a closing paying `closeAmt` of the deposit and
// `interestBal` of interest: the bonus above the deposit (never below 0)
// and the whole payable.
ClosingAmounts closingAmounts(const ClosingAccount& a, dao::Currency closeAmt, dao::Currency interestBal);

}  // namespace kd::data
