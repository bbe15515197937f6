/*
 * Works out the figures behind a financial-year report: the heading, a year's debit, credit and
 * closing totals, and the lines that show how its interest arises. PPFIntCalLines goes through a
 * holder's accounts and their years. For a year in range, PPFYearStretches cuts the twelve months
 * into spans of one rate, and PPFYearIntLines spreads the opening balance and the transactions
 * over those spans. PPFLineInterest turns an amount, a rate and a month count into interest.
 */
#include <ppf/finyear_report.h>

#include <ppf/interest.h>
#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <algorithm>

namespace kd::schemes::ppf {

namespace {

namespace FyT = data::rules::PPFTranType;

bool fyCalcCredit(std::int32_t type)
{
    // Same types as walkCredit in interest.cpp, just as fyCalcDebit matches walkDebit. A type in
    // neither list, such as IntCredit, yields no line. If the two files drift apart, the lines
    // stop explaining the computed interest.
    return type == FyT::Deposit || type == FyT::LoanRepay || type == FyT::MiscCredit || type == FyT::LoanMiscCredit;
}

bool fyCalcDebit(std::int32_t type)
{
    return type == FyT::LoanTaken || type == FyT::Withdrawal || type == FyT::LoanIntDeduction ||
           type == FyT::MiscDebit || type == FyT::LoanMiscDebit;
}

dao::Date fyFirstOfMonth(dao::Date d) { return dao::Date::fromYmd(d.year(), d.month(), 1); }

dao::Currency fyRupees(dao::Currency c) { return c.roundedBankers(0); }

}  // namespace

std::string PPFFinRangeHeading(dao::Date from, dao::Date upto)
{
    if (from.isZero()) return {};
    if (from.dateOnly() == upto.dateOnly()) return " Financial Year : " + FinYearText(from);
    return " From Fin.Year : " + FinYearText(from) + " To Fin.Year : " + FinYearText(upto);
}

bool PPFIsRunningYear(dao::Date finYearB, bool frozen, dao::Date lastFinYrB, dao::Date agencyFinYearB)
{
    return finYearB.dateOnly() == lastFinYrB.dateOnly() && !frozen && !(lastFinYrB.dateOnly() < agencyFinYearB.dateOnly());
}

PPFYearDetailTotals PPFYearDetailFigures(const PPFYear& y, bool running)
{
    // Totals are summed first and rounded once: 10.50 + 10.50 gives 21, whereas rounding each to
    // even first would give 20.
    PPFYearDetailTotals t;
    t.debits = fyRupees(y.wdrlAmt + y.intDed + y.loanAvail + y.miscTDr);
    // A running year leaves depoInt out of its credits and derives its closing figure; otherwise
    // the stored closeBal is used.
    if (running) {
        t.credits = fyRupees(y.depoAmt + y.loanRepay + y.miscTCr);
        t.closing = fyRupees(y.openBal + y.depoAmt + y.loanRepay - y.wdrlAmt - y.loanAvail);
    } else {
        t.credits = fyRupees(y.depoAmt + y.depoInt + y.loanRepay + y.miscTCr);
        t.closing = fyRupees(y.closeBal);
    }
    return t;
}

// A stretch keeps its exclusive end; its start is the end of the one before. A year from 1 April
// at 8.0, changing to 7.9 for July, gives {1 July, 8.0} and {1 April, 7.9}.
std::vector<PPFRateStretch> PPFYearStretches(dao::Date yearStart, const std::function<double(dao::Date)>& rateOfMonth)
{
    std::vector<PPFRateStretch> out;
    const dao::Date begin = yearStart.dateOnly();
    const dao::Date next = data::rules::AddMonths(begin, 12);
    double previous = 0;
    for (dao::Date m = begin; m < next; m = data::rules::AddMonths(m, 1)) {
        // The callback gets the day after the month ends, because PPFIntRate takes the rate in
        // force before the date it is given.
        const double rate = rateOfMonth(data::rules::AddMonths(m, 1));
        if (rate == previous) continue;
        if (!out.empty()) out.back().end = m;
        out.push_back({next, rate});
        previous = rate;
    }
    return out;
}

dao::Currency PPFLineInterest(dao::Currency amount, double rate, int months)
{
    // Multiplies everything before the one division, so rounding happens once. 12,000 at 8% for 3
    // months: 120,000,000 units x 80,000 x 3 / 12,000,000 = 2,400,000 units, or 240.
    const __int128 num = static_cast<__int128>(amount.units()) * data::rules::rateUnits(rate) * months;
    return dao::Currency::fromUnits(data::rules::divideHalfEven(num, static_cast<__int128>(1200) * 10000));
}

std::vector<PPFIntCalLine> PPFYearIntLines(const PPFYear& year, dao::Currency editAmt, bool frozenBefore,
                                           const std::vector<PPFTransaction>& trans,
                                           const std::vector<PPFRateStretch>& stretches)
{
    std::vector<PPFIntCalLine> out;
    const dao::Date b = year.finYearB.dateOnly();
    const dao::Date e = year.finYearE.dateOnly();
    auto line = [&](std::int32_t tranId, dao::Date date, dao::Currency cr, dao::Currency dr, int months, double rate) {
        PPFIntCalLine l;
        l.ppfId = year.ppfId;
        l.finYearB = b;
        l.openBal = year.openBal;
        l.finYrInt = year.depoInt;
        l.editAmt = editAmt;
        l.tranId = tranId;
        l.tranDate = date;
        l.amtCr = cr;
        l.amtDr = dr;
        l.months = months;
        l.rate = rate;
        l.frozenBefore = frozenBefore;
        out.push_back(l);
    };
    dao::Date s = b;
    for (const PPFRateStretch& st : stretches) {
        // Opening-balance lines have tranId 0 and no credit or debit, since openBal carries the
        // amount.
        line(0, b, year.openBal, {}, data::rules::MonthsBetween(s, st.end), st.rate);
        s = st.end;
    }
    std::vector<const PPFTransaction*> moved;
    for (const PPFTransaction& t : trans) {
        const dao::Date d = t.tranDate.dateOnly();
        if (t.isDisHonoured || d < b || d > e) continue;
        if (fyCalcCredit(t.tranType) || fyCalcDebit(t.tranType)) moved.push_back(&t);
    }
    // Stable, so transactions of one day keep the order they came in.
    std::stable_sort(moved.begin(), moved.end(), [](const PPFTransaction* x, const PPFTransaction* y) {
        return x->tranDate.dateOnly() < y->tranDate.dateOnly();
    });
    for (const PPFTransaction* t : moved) {
        const bool credit = fyCalcCredit(t->tranType);
        const dao::Date d = t->tranDate.dateOnly();
        // A credit after the 5th earns from the next month; a debit loses its own month.
        dao::Date from = fyFirstOfMonth(d);
        if (credit && d.day() > 5) from = data::rules::AddMonths(from, 1);
        for (const PPFRateStretch& st : stretches) {
            // Zero months is a normal result: with stretches ending 1 July and 1 April, a deposit
            // on 10 June counts from 1 July and gives 0 and 9 months, while one on 5 June gives 1
            // and 9.
            const int months = std::max(0, static_cast<int>(data::rules::MonthsBetween(from, st.end)));
            line(t->tranId, t->tranDate, credit ? t->tranAmt : dao::Currency(), credit ? dao::Currency() : t->tranAmt,
                 months, st.rate);
            // `from` must not move back: with those stretches a deposit on 10 August counts from 1
            // September, and resetting it to 1 July would add two months.
            if (st.end > from) from = st.end;
        }
    }
    return out;
}

std::vector<PPFIntCalLine> PPFIntCalLines(std::int32_t indvSno, dao::Date from, dao::Date upto, std::int32_t agent,
                                          dao::Database& db, dao::Database& rates)
{
    const std::vector<std::int32_t> accounts = PPFAccount::idsOfHolder(db, indvSno, agent);

    // The month's rate as the ledger's interest walk takes it: the one in
    // force on the month's last day.
    auto rateOfMonth = [&rates](dao::Date dayAfter) { return PPFIntRate(dayAfter, rates); };
    std::vector<PPFIntCalLine> out;
    for (std::int32_t id : accounts) {
        const std::vector<PPFTransaction> trans = PPFTransaction::ofAccount(db, id);
        bool frozenBefore = false;  // carried within the account only
        for (const PPFYear& y : PPFYear::ofAccount(db, id)) {
            const dao::Date b = y.finYearB.dateOnly();
            // A zero `from` takes all years and ignores `upto`.
            if (!from.isZero() && (b < from.dateOnly() || b > upto.dateOnly())) continue;
            dao::Currency editAmt;
            for (const PPFTransaction& t : trans)
                if (t.tranType == FyT::IntCredit && !t.isDisHonoured &&
                    t.tranDate.dateOnly() == y.finYearE.dateOnly()) {
                    editAmt = t.editAmt;
                    break;
                }
            const auto lines = PPFYearIntLines(y, editAmt, frozenBefore, trans, PPFYearStretches(b, rateOfMonth));
            out.insert(out.end(), lines.begin(), lines.end());
            frozenBefore = y.isForzenCB;
        }
    }
    return out;
}

}  // namespace kd::schemes::ppf
