/*
 * Keeps the running figures of one loan in memory: opened at its full amount, lowered by
 * repayments, charged interest as they come in, then reduced by interest payments. Interest is
 * held in units of 1200 to the rupee. Events must be counted in date order, because a charge
 * builds on the balance and dates the previous one left. Nothing is stored here: LoanBookOf and
 * SetLoanBook copy between the book and an account row, which the caller writes.
 */
#include <ppf/loan_rules.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::ppf {

namespace {

using data::rules::AddMonths;
using data::rules::MonthsBetween;

dao::Date loanFirstOfMonthAfter(dao::Date date)
{
    const dao::Date next = AddMonths(date.dateOnly(), 1);
    return dao::Date::fromYmd(next.year(), next.month(), 1);
}

// Months from `from` to the month after `date`; none when `from` is later.
int loanMonthsFrom(dao::Date from, dao::Date date)
{
    const int months = MonthsBetween(from, AddMonths(date, 1));
    return months < 0 ? 0 : months;
}

}  // namespace

LoanBook LoanOnTaking(dao::Date date, dao::Currency amount)
{
    LoanBook loan;
    loan.loanPoss = 1;
    loan.state.loanStart = date.dateOnly();
    loan.state.loanAmt = amount;
    loan.state.balAmt = amount;
    loan.state.lstPayBalAmt = amount;
    return loan;
}

void CountRepayment(LoanBook& loan, dao::Date date, dao::Currency amount, double loanPercent)
{
    LoanState& s = loan.state;
    const int age = MonthsBetween(s.loanStart, date);
    s.balAmt -= amount;
    if (age < 36) {
        s.lstPayBalAmt -= amount;
        s.lstRepayDate = date.dateOnly();
    }
    // Clearing the loan within 36 months charges interest once, on the whole amount taken; a part
    // repayment in that time charges nothing yet.
    if (age < 36 && s.balAmt <= dao::Currency()) {
        s.intBal = LoanUnits(s.loanAmt, MonthsBetween(s.loanStart, AddMonths(date, 1)), loanPercent);
        loan.loanPoss = 2;
        s.intDudDate = loanFirstOfMonthAfter(date);
    } else if (age >= 36) {
        // balAmt is already lowered, so the amount is added back. With 10000 taken, 4000 repaid
        // early and 2000 now, before is 6000: the 4000 is charged at loanPercent up to its last
        // early repayment, the 6000 at 6 percent from the start.
        const dao::Currency before = s.balAmt + amount;
        if (s.intDudDate.isZero()) {
            const dao::Currency early =
                s.lstRepayDate.isZero()
                    ? dao::Currency()
                    : LoanUnits(s.loanAmt - before, loanMonthsFrom(s.loanStart, s.lstRepayDate), loanPercent);
            s.intBal = early + LoanUnits(before, MonthsBetween(s.loanStart, AddMonths(date, 1)), 6.0);
        } else {
            // The months since the last charge ran on the balance before it.
            s.intBal += LoanUnits(before, loanMonthsFrom(s.intDudDate, date), 6.0);
        }
        loan.loanPoss = 2;
        s.intDudDate = loanFirstOfMonthAfter(date);
    }
}

void CountLoanIntPayment(LoanBook& loan, dao::Currency amount)
{
    LoanState& s = loan.state;
    ++loan.intPayCnt;
    s.intBal -= amount * 1200;
    const dao::Currency rupee = dao::Currency::fromWhole(1200);
    if (s.intBal < rupee) {
        // Less than a rupee left: whole rupees, still in loan units.
        const std::int64_t rupees =
            data::rules::divideHalfEven(s.intBal.units(), static_cast<__int128>(rupee.units()));
        // 700 units round to one rupee and are kept as 1200; 600 is an exact half and goes to the
        // even 0.
        s.intBal = dao::Currency::fromWhole(rupees * 1200);
    }
    if (s.intBal < dao::Currency()) s.intBal = dao::Currency();
}

LoanBook LoanBookOf(const PPFAccount& account)
{
    LoanBook loan;
    loan.loanPoss = account.loanPoss;
    loan.state.loanStart = account.loanStDate;
    loan.state.loanAmt = account.loanAmt;
    loan.state.balAmt = account.balAmt;
    loan.state.intBal = account.intBal;
    loan.state.intDudDate = account.intDudDate;
    loan.state.lstRepayDate = account.lstRepayDate;
    loan.state.lstPayBalAmt = account.lstPayBalAmt;
    loan.intPayCnt = account.intPayCnt;
    return loan;
}

// Mirrors LoanBookOf, so a new field belongs in both. An empty LoanBook resets the account's loan
// fields.
void SetLoanBook(PPFAccount& account, const LoanBook& loan)
{
    account.loanPoss = loan.loanPoss;
    account.loanStDate = loan.state.loanStart;
    account.loanAmt = loan.state.loanAmt;
    account.balAmt = loan.state.balAmt;
    account.intBal = loan.state.intBal;
    account.intDudDate = loan.state.intDudDate;
    account.lstRepayDate = loan.state.lstRepayDate;
    account.lstPayBalAmt = loan.state.lstPayBalAmt;
    account.intPayCnt = loan.intPayCnt;
}

}  // namespace kd::schemes::ppf
