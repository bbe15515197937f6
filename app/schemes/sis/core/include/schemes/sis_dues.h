#pragma once
// A relationship's dues as a paying transaction sees them (an SB
// transaction, scheme 1, or a SELF one, scheme 10): the open dues of one
// account up to the transaction's date, how its amount is shared among them
// (oldest first), and the allocations its save writes and its delete takes
// back.
//
// A due is marked deposited exactly while that scheme's allocations to it
// reach its amount, so taking a share back (to 0, or by deleting the
// transaction) reopens the due it no longer covers.

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::sis {

// One line of the dues grid: a due (or the dues of one account on one date).
struct SISDueLine {
    std::int32_t sisNo = 0;
    dao::Date dueDate;
    dao::Currency amount;    // the due
    dao::Currency executed;  // paid of it before this transaction
    dao::Currency share;     // this transaction's part
    std::int32_t sisIdNo = 0;

    dao::Currency balance() const { return amount - executed; }
};

struct SISDueList {
    std::vector<SISDueLine> lines;
    // Some open confirmed due falls up to the date (even one whose date the
    // transaction's own allocations listed already).
    bool anyOpen = false;
};

// The lines for a transaction of `scheme` by `schmIdNo` (SB_IdNo for SB,
// the subscriber's Indv_Sno for SELF) against the dues of account `acntNo`,
// dated `upto`. A transaction being modified (`tranIdNo` not 0) lists its
// own allocations first, each with what earlier allocations of the scheme
// paid of its due. Then every open (not deposited) confirmed due up to
// `upto`, in due-date order, one line per date not listed yet: the smallest
// amount, relationship and line of that date's dues and all paid of them.
SISDueList SISDuesUpto(std::uint8_t scheme, std::int32_t schmIdNo, const std::string& acntNo, dao::Date upto,
                       std::int32_t tranIdNo = 0, dao::Database& db = kd::gdbPos);

// Shares `amount` over the lines from the first, each up to its balance;
// every share is set. Returns what is left after the dues.
dao::Currency SpreadSISAmount(std::vector<SISDueLine>& lines, dao::Currency amount);

// Whether `share` may be typed for `line`: not negative, not above its balance.
bool SISShareFits(const SISDueLine& line, dao::Currency share);

// Cuts the shares back so they add up to no more than `amount`: the first
// line past it takes what is left, every later one 0. Returns that line,
// -1 when nothing was cut.
int FitSISShares(std::vector<SISDueLine>& lines, dao::Currency amount);

// The saved transaction the allocations belong to.
struct SISDuePayment {
    std::uint8_t scheme = 0;     // 1 SB, 10 SELF
    std::int32_t schmIdNo = 0;   // as SISDuesUpto
    std::int32_t tranIdNo = 0;
    std::uint8_t tranType = 0;   // 1 money in (allocations "DEPOSIT"), 5 out ("WITHDRAWAL")
    dao::Date tranDate;
    dao::Currency tranAmt;
};

// Replaces the transaction's allocations by the lines' non-zero shares (cut
// back to its amount first) and marks or reopens every due they touch, old
// and new. One write transaction, nested in the caller's save after the
// transaction's own row is written.
void SISAllocateDues(const SISDuePayment& payment, std::vector<SISDueLine> lines, const AgencyRules& agency,
                     dao::Database& db = kd::gdbPos);

// Takes back every allocation of transaction `tranIdNo` of `scheme` and
// reopens the dues it no longer covers; one write transaction (nested in the
// delete's). Returns the allocations removed.
int SISUndoDues(std::uint8_t scheme, std::int32_t tranIdNo, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::sis
