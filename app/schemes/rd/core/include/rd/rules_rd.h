#pragma once
// Recurring-deposit rules: months in default under the agency's due-date
// rule, the default fee, the rebate for instalments paid in advance, the
// interest on a withdrawal, and the payout of an account closed early, on
// death or after maturity. They only compute and read; the forms decide
// what to do with the answers.

#include <kd/data/databases.h>

#include <dao/dao.h>
#include <kit/services.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::schemes::rd {

// Months in default of the instalment due on `dueDate` when paid on
// `depositDate`. `months` is what the caller counted (calendar months from
// the due date to the deposit date) and is the answer unless the agency's
// due-date rule is on and the due date is 01/01/2012 or
// later: then an instalment due on the 1st to the 15th must be paid by the
// 15th of its month, one due later by the month's end.
std::int16_t GetRDDefaultMonths(std::int16_t months, dao::Date dueDate, dao::Date depositDate, bool dueDateRule);

// The default fee on paying `months` instalments, the oldest due on
// `dueDate`, on `depositDate`: 1 % of the instalment for every month each
// is late. `months` comes back as how many of them are in default (0 when
// none is). With `roundFee` the fee goes to the nearest
// 0.50, a quarter going up.
dao::Currency GetRDPenalty(dao::Currency instalment, dao::Date dueDate, dao::Date depositDate, std::uint8_t& months,
                           bool dueDateRule, bool roundFee);

// The rebate on paying `monthsInAdvance` instalments ahead on `date`, by the
// RDIntRates row in force then (none before its first row): 6 to 11 months
// earn the six-month rebate, each whole year the yearly one, plus the
// six-month one for 6 or more months left over.
dao::Currency GetRDRebateRate(dao::Date date, dao::Currency instalment, std::int16_t monthsInAdvance);

// The instalments an account may still pay when the next is due on
// `dueDate` and it matures on `matDate`: one a month from the due date while
// it falls before maturity (a day clipped to a shorter month stays clipped).
// 0 when either date is missing. No deposit may pay more months than this.
int RDInstalmentsBeforeMaturity(dao::Date dueDate, dao::Date matDate);

// The interest owed on the account's withdrawal up to `asOf`, in whole
// rupees (halves to even), at the RDIntRates withdrawal rate in force on the
// withdrawal date. A month bears interest on what was outstanding after the
// repayments made by its 10th; the withdrawal's own month always counts, the
// as-of month only after its 10th. Once interest has been brought forward
// (WdInt_Date set), the stored balance WdInt_Bal grows by the interest on
// the outstanding withdrawal (Wdrl_Bal) for the months since. A missing
// account or no rate in force raises error 3021.
dao::Currency GetRDWdrlInterest(std::int32_t accountId, dao::Date asOf, dao::Database& db = gdbPos);

// What the post office pays on closing the RD account on `closing`: 0 when
// the account is missing or too young (36 months, 12 for a death case);
// before 60 months the deposits plus savings interest, or for a death case
// the death table's amount where it has a row for the instalments paid;
// from 60 months the maturity amount in proportion to the instalments paid,
// grown for the time after maturity; an extended account is valued over its
// whole period (modNSC_Get::GetRDContinuedValue), and after its maturity at
// no less than on its maturity day. `irregular` and `withdrawalDue` are filled (irregular balance;
// outstanding withdrawal with its interest) whenever the account is old
// enough.
dao::Currency GetRDPrematValue(std::int32_t accountId, dao::Date closing, bool death, dao::Currency& irregular,
                               dao::Currency& withdrawalDue, dao::Database& db = gdbPos);

// The service the payout needs: the savings-bank interest on an amount for
// the whole months between two dates (whole rupees), provided by the SB
// package (without it a payout that needs it raises error 5).
struct SBInterest {
    virtual ~SBInterest() = default;
    virtual dao::Currency forMonths(dao::Date from, dao::Date to, dao::Currency amount) = 0;
};
kit::ServiceSlot<SBInterest>& sbIntForMonths();

}  // namespace kd::schemes::rd
