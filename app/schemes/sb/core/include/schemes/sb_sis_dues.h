#pragma once
// The SB side of the standing instructions: whether an account takes part in
// a relationship, its open dues up to a transaction's date, how the
// transaction's amount is shared among them (oldest first), and the
// allocations its save writes and its delete takes back.
//
// A due is marked deposited exactly while the SB allocations to it reach its
// amount, so taking a share back (to 0, or by deleting the transaction)
// reopens the due it no longer covers.

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::sb {

// The direction ("DEPOSIT" / "WITHDRAWAL") of the first relationship the
// account `acntNo` takes part in; nullopt when it takes part in none.
std::optional<std::string> SBRelationDirection(const std::string& acntNo, dao::Database& db = kd::gdbPos);

// The type a new transaction on such an account starts with: an account
// that pays into the relationship withdraws (5), one that takes out deposits (1).
std::uint8_t SBPresetTranType(const std::string& crDr);

// One line of the dues grid: a due (or the dues of one account on one date).
struct SBDueLine {
    std::int32_t sisNo = 0;
    dao::Date dueDate;
    dao::Currency amount;    // the due
    dao::Currency executed;  // paid of it before this transaction
    dao::Currency share;     // this transaction's part
    std::int32_t sisIdNo = 0;

    dao::Currency balance() const { return amount - executed; }
};

struct SBDueList {
    std::vector<SBDueLine> lines;
    // Some open confirmed due falls up to the date (even one whose date the
    // transaction's own allocations listed already).
    bool anyOpen = false;
};

// The lines for a transaction of account `sbIdNo` (number `acntNo`) dated
// `upto`. A transaction being modified (`tranIdNo` not 0) lists its own
// allocations first, each with what earlier SB allocations paid of its due.
// Then every open (not deposited) confirmed due up to `upto`, in due-date
// order, one line per date not listed yet: the smallest amount, relationship
// and line of that date's dues and all that was paid of them.
SBDueList SBDuesUpto(std::int32_t sbIdNo, const std::string& acntNo, dao::Date upto, std::int32_t tranIdNo = 0,
                     dao::Database& db = kd::gdbPos);

// Shares `amount` over the lines from the first, each up to its balance;
// every share is set. Returns what is left after the dues.
dao::Currency SpreadSBAmount(std::vector<SBDueLine>& lines, dao::Currency amount);

// Whether `share` may be typed for `line`: not negative, not above its balance.
bool SBShareFits(const SBDueLine& line, dao::Currency share);

// Cuts the shares back so they add up to no more than `amount`: the first
// line past it takes what is left, every later one 0. Returns that line,
// -1 when nothing was cut.
int FitSBShares(std::vector<SBDueLine>& lines, dao::Currency amount);

// The saved transaction the allocations belong to.
struct SBDuePayment {
    std::int32_t sbIdNo = 0;
    std::int32_t tranIdNo = 0;
    std::uint8_t tranType = 0;  // 1 deposit, 5 withdrawal
    dao::Date tranDate;
    dao::Currency tranAmt;
};

// Replaces the transaction's allocations by the lines' non-zero shares (cut
// back to its amount first) and marks or reopens every due they touch, old
// and new. One write transaction, nested in the caller's save after the
// SB_Tran row is written.
void SBAllocateDues(const SBDuePayment& payment, std::vector<SBDueLine> lines, const AgencyRules& agency,
                    dao::Database& db = kd::gdbPos);

// Takes back every allocation of the SB transaction `tranIdNo` and reopens
// the dues it no longer covers; one write transaction (nested in the
// delete's). Returns the allocations removed.
int SBUndoDues(std::int32_t tranIdNo, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::sb
