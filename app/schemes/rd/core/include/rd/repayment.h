#pragma once
// Repayment of an RD account's withdrawal and the interest on it, as the
// repayment window posts and removes them on its own (from its account list
// or on an existing row). During a deposit the window posts nothing: it hands
// its answers to clsRDDeposit (deposit.h). Each posting and removal is one
// write transaction; ids from NextRDTranId read inside it.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::rd {

// A repayment and its interest are taken on a day that has come.
inline constexpr const char* kRepayDateAhead = "Current Date can't be after today";

// One repayment entry as the window holds it when Ok is pressed.
struct RDRepaymentEntry {
    dao::Currency instalment;       // I: part of the withdrawal repaid now (may be 0)
    dao::Currency interest;         // N: interest paid now (may be 0)
    dao::Currency interestBalance;  // B: interest balance shown
    dao::Date interestDate;         // D: "Interest Calculated Upto"; zero date when blank
    dao::Date date;                 // C: the repayment date
    std::uint8_t depoBy = 2;        // DepoMode; cheque fields only above 2
    std::string chequeNo;
    dao::Date chequeDate;
    std::string bank;
    std::int32_t bankSno = -1;      // -1: bank name typed by hand
};

// The interest due when an instalment closes the withdrawal.
struct RDClosingInterest {
    dao::Currency balance;  // B
    dao::Date upTo;         // D; the zero date (blank) when the instalment does not close it
};

// B and D for an instalment `instalment` paid on `onDate`: when it reaches
// the withdrawal balance (Wdrl_Bal, plus `storedAmount` when that repayment
// row is being changed) the interest up to the date (GetRDWdrlInterest) and
// the first of the month (the next month's after the 10th); else 0 and blank.
RDClosingInterest RDRepayClosingInterest(std::int32_t rdId, dao::Currency instalment, dao::Currency storedAmount,
                                         dao::Date onDate, dao::Database db = gdbPos);

// Whether the repayment or interest row `tranId` may still be changed or
// removed: no later repayment or interest row of the account (dated on or
// after it, larger id, not dishonoured).
bool RDRepayRowChangeable(std::int32_t rdId, std::int32_t tranId, dao::Database db = gdbPos);

struct RDRepayPosted {
    std::int32_t repaymentTranId = 0;  // the type 3 row written or rewritten; 0 when none
    std::int32_t interestTranId = 0;   // the type 4 row; 0 when none
};

// A new entry from the account list: a repayment row when I is above 0, an
// interest row when N is above 0, with the account's withdrawal fields.
// Throws RDPostingRefused (deposit.h) when the account has no withdrawal or
// is closed or transferred, or the date is after today (kRepayDateAhead);
// nothing is written.
RDRepayPosted RDRepayPostNew(std::int32_t rdId, const RDRepaymentEntry& entry, dao::Database db = gdbPos);

// The row `tranId` changed to `entry` (its stored amount taken back first).
// Refused when the row is not the account's latest repayment or interest
// row, or the date is after today (kRepayDateAhead).
RDRepayPosted RDRepayPostChange(std::int32_t rdId, std::int32_t tranId, const RDRepaymentEntry& entry,
                                dao::Database db = gdbPos);

// Removes the repayment or interest row `tranId` and restores the account's
// withdrawal fields. Refused like RDRepayPostChange, and for an interest row
// when the account has no withdrawal row to restore from.
void RDRepayDelete(std::int32_t rdId, std::int32_t tranId, dao::Database db = gdbPos);

}  // namespace kd::schemes::rd
