#pragma once
// What the financial-year printouts work out without the report engine: the
// heading of a range of years, which year of an account is still running
// (its interest not yet credited) and the totals a year prints, and the
// interest-calculation lines of a year (its opening balance and each credit
// and debit, split into the stretches of months at one rate).

#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// " Financial Year : 2010 - 2011" for one year, " From Fin.Year : 2009 - 2010
// To Fin.Year : 2011 - 2012" for a range; "" when `from` is the zero date.
std::string PPFFinRangeHeading(dao::Date from, dao::Date upto);

// The account's latest year (starting `lastFinYrB`) runs on while its
// closing balance is not forced and it starts on or after the agency's
// financial year (`agencyFinYearB`): its interest is not yet credited.
bool PPFIsRunningYear(dao::Date finYearB, bool frozen, dao::Date lastFinYrB, dao::Date agencyFinYearB);

// A year's figures as the financial-year details print them, whole rupees
// (halves to even). A running year leaves its interest out of the credits,
// and its closing balance is worked out from its movements so far.
struct PPFYearDetailTotals {
    dao::Currency credits;  // deposits, interest, repayments, misc. credits
    dao::Currency debits;   // withdrawal, loan interest, loan, misc. debits
    dao::Currency closing;
};
PPFYearDetailTotals PPFYearDetailFigures(const PPFYear& year, bool running);

// ---- interest calculation ------------------------------------------------------

// Months of one year at one rate: they end the day before `end`.
struct PPFRateStretch {
    dao::Date end;  // the first day after the stretch
    double rate = 0;
};

// The stretches of the year starting `yearStart`: its months looked up one
// by one at `rateOfMonth` (given the first day after the month); a change
// opens a new stretch, months at the start without a rate open none.
std::vector<PPFRateStretch> PPFYearStretches(dao::Date yearStart, const std::function<double(dao::Date)>& rateOfMonth);

// One line of a year at one rate.
struct PPFIntCalLine {
    std::int32_t ppfId = 0;
    dao::Date finYearB;
    dao::Currency openBal;   // the year's, on every line
    dao::Currency finYrInt;  // the interest the year holds (Depo_Int)
    dao::Currency editAmt;   // Edit_Amt of the year's interest credit; 0 without
    std::int32_t tranId = 0;  // 0: the opening balance
    dao::Date tranDate;       // FinYearB for the opening balance
    dao::Currency amtCr, amtDr;
    int months = 0;
    double rate = 0;
    bool frozenBefore = false;  // the year before closed on a forced balance
};

// amount x rate / 1200 x months, to the ten-thousandth (halves to even).
dao::Currency PPFLineInterest(dao::Currency amount, double rate, int months);

// The lines of one year: the opening balance at each stretch, then each
// credit (earning from its own month when made by the 5th, else from the
// next) and debit (losing from its own month) of `trans` dated in the year,
// not dishonoured and of a type that moves the interest, at each stretch.
std::vector<PPFIntCalLine> PPFYearIntLines(const PPFYear& year, dao::Currency editAmt, bool frozenBefore,
                                           const std::vector<PPFTransaction>& trans,
                                           const std::vector<PPFRateStretch>& stretches);

// Every line of the holder's accounts (of agency `agent`, 0 any) for the
// years starting from `from` to `upto` (the zero `from`: every year), at the
// rate the ledger's interest walk gives each month; accounts in number
// order, years oldest first.
std::vector<PPFIntCalLine> PPFIntCalLines(std::int32_t indvSno, dao::Date from, dao::Date upto, std::int32_t agent,
                                          dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

}  // namespace kd::schemes::ppf
