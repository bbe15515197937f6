#pragma once
// What a PPF account earns and what its loan costs. These only read; the
// postings write the results into the ledger.
//
// Loan interest is kept in units of amount x whole months x yearly per cent,
// so 1200 units are one rupee; every posting, current or back-dated, uses
// this one unit and turns it into rupees only through LoanUnitsToRupees.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// The PPF rate (per cent a year) of the latest PPFIntCommRates row dated
// strictly before `date`: a row dated on the day itself applies from the
// next period on. 0 when no row is that early.
double PPFIntRate(dao::Date date, dao::Database& rates = kd::gdbRates);

// The loan rate (per cent a year, PPF_LoanInterest) in force on the day the
// loan was taken; 1 when no row is in force then.
double PPFLoanPercent(dao::Date loanDate, dao::Database& rates = kd::gdbRates);

// One PPF_Tran row as the interest walk sees it.
struct InterestTran {
    dao::Date date;
    std::int16_t type = 0;
    dao::Currency amount;
    bool dishonoured = false;
};

// The interest of one financial year up to `upTo`, in whole rupees (halves
// to even). It is walked in calendar months from `walkStart` (the year's
// 1 April, or the pass date inside the first year, whose month then starts
// on that day) while a month starts on or before `upTo`. A month earns on
// its balance after the 5th: credits count for it when made on the 1st to
// the 5th, debits whatever the day; each at the rate `rateBefore` gives for
// the first day of the next month (the rate in force at the month's end).
dao::Currency YearInterest(dao::Currency openBal, dao::Date walkStart, dao::Date upTo,
                           const std::vector<InterestTran>& trans,
                           const std::function<double(dao::Date)>& rateBefore);

// YearInterest for the stored account: its financial-year row starting on
// `yearStart`, its pass date and its transactions, at PPFIntRate. Returns ""
// and sets `interest`, or "Financial Year Not Found" with `interest` 0.
std::string CalcFinYrInt(dao::Date upTo, dao::Date yearStart, std::int32_t ppfId, dao::Currency& interest,
                         dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

// The loan fields of PPF_Main.
struct LoanState {
    dao::Date loanStart;     // LoanSt_Date; zero when there is no loan
    dao::Currency loanAmt;   // Loan_Amt
    dao::Currency balAmt;    // Bal_Amt, outstanding
    dao::Currency intBal;    // Int_Bal, in loan units
    dao::Date intDudDate;    // IntDud_Date: charged up to; zero when never
    dao::Date lstRepayDate;  // LstRepay_Date: last repayment within 36 months
    dao::Currency lstPayBalAmt;  // LstPayBal_Amt: outstanding after it
};

// Loan interest due on `date`, in loan units: nothing until the loan has
// been outstanding 36 months; then what is carried, the part repaid within
// the first 36 months at `loanPercent` (when nothing was charged yet), and
// 6 per cent a year on the balance from the last charge (or the loan's
// start) to the month after `date`.
dao::Currency LoanIntDue(const LoanState& loan, dao::Date date, double loanPercent);
// The same for the stored account at the loan's own rate; 0 when the
// account is missing or has no loan.
dao::Currency GetLoanIntDue(std::int32_t ppfId, dao::Date date, dao::Database& db = kd::gdbPos,
                            dao::Database& rates = kd::gdbRates);

// Loan units as whole rupees: divided by 1200, halves to even, never below 0.
dao::Currency LoanUnitsToRupees(dao::Currency units);
// amount x months x per cent, in loan units.
dao::Currency LoanUnits(dao::Currency amount, int months, double percent);

}  // namespace kd::schemes::ppf
