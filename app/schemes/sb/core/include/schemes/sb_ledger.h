#pragma once
// The ledger of an SB account, read-only: its balance edit (SB_Main.BalEdit_Date
// / BalEdit_Amt) plus the SB_Tran rows dated after it. Deposits (1) and
// interest credits (11) add; withdrawals (5) and the closing withdrawal (51)
// subtract. Rows dated on or before the edit are not part of it.
//
// The posting forms refuse a date before SBLedgerStart, and a posting that
// takes any day's closing balance below 0: they write the change and rebuild
// inside their transaction, then ask SBLowestBalanceFrom and throw to roll
// back when it is below 0.

#include <schemes/sb_records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <vector>

namespace kd::schemes::sb {

class SBInterestRun;  // sb_interest.h

// The first day of the ledger: the day after the balance edit, or the first
// day of the account's first quarter when it has none. Raises dao::Error
// "Invalid Account" for an unknown account.
dao::Date SBLedgerStart(std::int32_t sbId, dao::Database& db = kd::gdbPos);

// The date of the account's closing withdrawal (type 51), the first when
// there are more; the zero date when it has none.
dao::Date SBClosingWithdrawalDate(std::int32_t sbId, dao::Database& db = kd::gdbPos);

// The day the account stopped earning here: the date of its closing
// withdrawal (type 51), or, for a transferred account, the day of its
// transfer; the zero date while it is open.
dao::Date SBClosingDate(std::int32_t sbId, dao::Database& db = kd::gdbPos);

// The ledger balance at the end of `day` (the edit amount before the ledger
// starts).
dao::Currency SBLedgerBalanceOn(std::int32_t sbId, dao::Date day, dao::Database& db = kd::gdbPos);

// One row of the ledger: its number, its day and what it does to the balance.
struct SBLedgerRow {
    std::int32_t tranId = 0;
    dao::Date day;
    dao::Currency change;  // negative for what takes money out
};

// The ledger's opening (the edit amount; 0 without an edit) and its rows in
// date order, as they stand. Every reading of the ledger's days walks these.
dao::Currency SBLedgerOpening(const SBAccount& acct);
std::vector<SBLedgerRow> SBLedgerRows(const SBAccount& acct, dao::Database& db = kd::gdbPos);

// The ledger from `from` on (from its start when `from` is before it): the
// balance the day opens with and the rows from that day, in date order.
struct SBLedgerTail {
    dao::Currency opening;
    std::vector<SBLedgerRow> rows;
};
// What the account's rows say around a new row dated `day`, counted in the
// same reading as the tail so that a run's posting just after need not read
// them again. Good for that account and day only until something else of it
// is written; sbId 0 when nothing was counted.
struct SBRowsAround {
    std::int32_t sbId = 0;
    dao::Date day;
    long later = 0;        // rows dated after `day`, and closing payments of any day
    long creditsPrev = 0;  // interest credits from the quarter before day's on
    long creditsThis = 0;  // interest credits from day's quarter on
    long inQuarter = 0;    // rows from day's quarter on
    // Read in the same reading, for a run's quarter move just after: the
    // account's row (the first of its number; accountFound false when none).
    // Its quarters are not read here: the move itself checks them as it writes.
    bool accountFound = false;
    dao::Variant editDate, status, marked;  // BalEdit_Date, Status, the rate-change mark (Null without one)
    dao::Date start;                         // Start_Date
};
// With `around`, it is also counted for `from` as asked (a day before the
// ledger's start included).
SBLedgerTail SBLedgerRowsFrom(const SBAccount& acct, dao::Date from, dao::Database& db = kd::gdbPos,
                              SBRowsAround* around = nullptr);
// The same inside a run: its statement kept prepared for every account the run checks.
SBLedgerTail SBLedgerRowsFrom(const SBAccount& acct, dao::Date from, SBInterestRun& run, SBRowsAround* around);

struct SBLowPoint {
    dao::Currency balance;  // the lowest closing balance of a day
    dao::Date day;          // the first day it is reached
};

// The lowest closing balance of any day from `from` on (the balance at the
// end of `from` included), over the rows as they stand.
SBLowPoint SBLowestBalanceFrom(std::int32_t sbId, dao::Date from, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::sb
