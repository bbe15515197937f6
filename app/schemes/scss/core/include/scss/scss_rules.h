#pragma once
// The Senior Citizens' Savings Scheme rules the SCSS forms, reports and the
// interest posting call: next identifiers, the duplicate account number and
// one-account-a-month tests, the amount paid on closure, the interest due up
// to a date at the rate of the start date, and the quarter dates. Nothing
// here writes; database errors reach the caller.
//
// The term is five years. Interest is paid every calendar quarter: the first
// payment covers the start date to the end of its quarter, the last the last
// quarter date to the day before the fifth anniversary.

#include <kd/data/databases.h>
#include <kd/data/held_rates.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::scss {

// The largest SCSS_IdNo (SCSS_Tran.Tran_Idno) plus one, 1 for an empty
// table. Only inside the save's write transaction, which holds the file's
// write lock so no other workstation reads the same maximum; outside one
// they throw std::logic_error.
std::int32_t NextSCSSId(dao::Database& db = kd::gdbPos);
std::int32_t NextSCSSTranId(dao::Database& db = kd::gdbPos);

// Whether another account of `branch` (not `ownId`) carries `accountNo`.
bool SCSSAcntNoExists(const std::string& accountNo, std::int32_t ownId, std::int16_t branch,
                      dao::Database& db = kd::gdbPos);

// False when the holder already has another account (not `ownId`) in the
// branch opened in the calendar month of `date`, the new account's start
// date; passed or not, an account counts from the day it was opened.
bool NoSCSSInSameMonth(std::int32_t holder, std::int16_t branch, dao::Date date, std::int32_t ownId,
                       dao::Database& db = kd::gdbPos);

// Whether an account started on `start` may be closed on `closing`: on the
// holder's death from the start date on; otherwise once a whole year is
// held (the year is complete on the day before its anniversary).
bool SCSSCloseAllowed(dao::Date start, dao::Date closing, bool death);

// The part of `deposit` paid on closing on `closing` an account started on
// `start`: the whole deposit on death; 1.5 % off in whole years one and
// two, 1 % off in years three and four, the whole deposit after five; 0 for
// a closing SCSSCloseAllowed refuses.
dao::Currency GetSCSSCloseAmt(dao::Date start, dao::Currency deposit, dao::Date closing, bool death);

// The interest due on `deposit` started on `start` up to `upTo`, interest
// having been paid up to `paidUpTo` (the zero date when none), at the rate in
// force on the start date; each period's interest in whole rupees, halves
// up. nullopt when nothing is due yet; 0 when no rate is in force.
std::optional<dao::Currency> GetSCSSIntDue(dao::Date start, dao::Currency deposit, dao::Date upTo,
                                           dao::Date paidUpTo, dao::Database& rates = kd::gdbRates);

// An extension adds three years to the first maturity date, exactly:
// 14/02/2017 gives 14/02/2020 (29 February falls on 28 February).
inline constexpr int kSCSSExtensionYears = 3;
dao::Date SCSSExtendedMaturity(dao::Date firstMaturity);

// An account's term as stored: LstExtn_From, the first maturity date of an
// extended account (zero when never extended), and Mat_Date.
struct SCSSTerm {
    dao::Date extendedFrom;
    dao::Date maturity;
};
// The interest due on an account of `term`: for one never extended the
// same as above; for an extended one the first term at the rate of the start
// date, then the extension, from the day after the first maturity to the
// extended one, at the rate in force on the first maturity date, counted
// as a term of its own (its broken period to its first quarter end,
// quarters, the broken period to its maturity). `paidUpTo` on or after the
// first maturity date leaves nothing of the first term.
std::optional<dao::Currency> GetSCSSIntDue(dao::Date start, dao::Currency deposit, dao::Date upTo,
                                           dao::Date paidUpTo, const SCSSTerm& term,
                                           dao::Database& rates = kd::gdbRates);
// The same on the SCSS rates read once (heldSCSSRates), for a run over many accounts.
std::optional<dao::Currency> GetSCSSIntDue(dao::Date start, dao::Currency deposit, dao::Date upTo,
                                           dao::Date paidUpTo, const SCSSTerm& term,
                                           const data::rules::HeldRates& rates);
// The SCSS interest rates of gdbRates, read once.
data::rules::HeldRates heldSCSSRates();

// The last day of the month three months after (before) the month of `date`;
// an invalid date tells the user "Invalid Date Format" and gives the zero
// date.
dao::Date NextQtrDate(dao::Date date);
dao::Date PrevQtrDate(dao::Date date);

// Joins these rules to the shared interest postings (interest due and the
// next SCSS_TRAN number).
void installSCSSInterestRules();

}  // namespace kd::schemes::scss
