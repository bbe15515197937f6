// The time-deposit plan of the scheme-feature sheet, year by year, in memory.
#include <plans/td_flow.h>

#include "sheet_common.h"

#include <kd/data/rules_calc.h>
#include <schemes/sb_interest.h>

#include <cstdio>

namespace kd::plans {

namespace {

// A deposit's yearly interest: the rate in force the day before it opens
// (the payment day it is bought from), for its first year.
dao::Currency tdfYearInterest(dao::Date paymentDay, std::uint8_t term, dao::Currency amount)
{
    const double interest =
        data::rules::GetFDRate(paymentDay, term, amount, sheet::nextYear(paymentDay), paymentDay, false);
    return dao::Currency::fromDouble(interest).roundedBankers(2);
}

std::int64_t tdfWholeRupees(dao::Currency c) { return c.roundedBankers(0).units() / dao::Currency::Scale; }

// Two decimals at most, no grouping, no trailing zeros (12495.5, 10000).
std::string tdfPlain(dao::Currency c)
{
    const std::int64_t cents = c.roundedBankers(2).units() / (dao::Currency::Scale / 100);
    const std::int64_t whole = cents / 100;
    std::int64_t frac = cents % 100;
    if (frac < 0) frac = -frac;
    std::string s = (cents < 0 && whole == 0 ? "-" : "") + std::to_string(whole);
    if (frac != 0) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(frac));
        std::string f = buf;
        if (f.back() == '0') f.pop_back();
        s += "." + f;
    }
    return s;
}

// The first day of the quarter after the one holding `d`'s month.
dao::Date tdfQuarterAfter(dao::Date d)
{
    const int m = d.month();
    return dao::Date::serial(d.year(), ((m - 1) / 3 + 1) * 3 + 1, 1);
}

}  // namespace

dao::Date tdPlusYears(dao::Date d, int years)
{
    const int y = d.year() + years;
    int day = d.day();
    if (d.month() == 2 && day == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) day = 28;
    return dao::Date::fromYmd(y, d.month(), day);
}

std::string tdModeWords(int calcMode)
{
    switch (calcMode) {
    case 0: return " Simple";
    case 1: return "  Yearly Compounded ";
    case 2: return "  Half Yearly Compounded ";
    case 4: return "  Monthly Compounded ";
    default: return "  Quarterly Compounded ";
    }
}

TdSplit tdReinvestSplit(dao::Currency sum)
{
    const std::int64_t rupees = tdfWholeRupees(sum);
    // Under Rs 20 no deposit can be made: it all stays in savings (the
    // working below would deposit minus fifty).
    if (rupees < 20) return {dao::Currency(), dao::Currency::fromWhole(rupees)};
    TdSplit s;
    dao::Currency toDeposit = sum;
    const std::int64_t rest = rupees % 50;
    if (rest >= 20) {
        s.savings = dao::Currency::fromWhole(rest);
    } else {
        // Keep at least Rs 20 in savings.
        toDeposit -= dao::Currency::fromWhole(20);
        s.savings = dao::Currency::fromWhole(tdfWholeRupees(toDeposit) % 50 + 20);
    }
    const std::int64_t fifties = toDeposit.units() / (50 * dao::Currency::Scale);
    s.deposit = dao::Currency::fromWhole(fifties * 50);
    return s;
}

std::string tdTotalReturnText(dao::Currency interest, dao::Currency principal, dao::Currency savings)
{
    return tdfPlain(interest) + " + " + tdfPlain(principal) + " + " + tdfPlain(savings) + " = " +
           tdfPlain(interest + principal + savings);
}

TdFlow BuildFDFlow(dao::Date date, dao::Currency amount, std::uint8_t years)
{
    TdFlow flow;
    const dao::Date start = date.dateOnly();
    dao::Date day = start.addDays(-1);  // the payment day
    int left = years;
    dao::Currency savings;
    dao::Date sbFrom = start.day() <= 10 ? dao::Date::serial(start.year(), start.month(), 1)
                                         : dao::Date::serial(start.year(), start.month() + 1, 1);

    TdFlowRow first;
    first.acntNo = 1;
    first.startDate = start;
    first.denoAmt = amount;
    first.duration = years;
    first.intAmt = tdfYearInterest(day, years, amount);
    first.matDate = tdPlusYears(day, years);
    flow.rows.push_back(first);
    std::uint8_t lastNo = 1;

    while (left > 0) {
        day = sheet::nextYear(day);
        --left;
        dao::Currency interest, principal;
        for (const TdFlowRow& r : flow.rows) {
            if (r.closing) continue;
            if (r.matDate >= day) interest += r.intAmt;
            if (r.matDate.year() == day.year()) principal += r.denoAmt;
        }
        // Savings interest for the quarters ended before the payment day; the
        // quarter under way waits for next year.
        const dao::Currency before = savings;
        for (dao::Date q = tdfQuarterAfter(sbFrom); q < day; q = dao::Date::serial(q.year(), q.month() + 3, 1)) {
            savings += schemes::sb::GetSBIntForMonths(sbFrom, q, savings);
            sbFrom = q;
        }
        const dao::Currency sbInt = savings - before;
        const dao::Currency received = interest + principal;
        if (left > 0 && received == dao::Currency()) {
            // Nothing came back this year (no rate in force): the plan goes
            // on, and only the term's end closes it.
            continue;
        }
        TdFlowRow row;
        row.startDate = day.addDays(1);
        row.intPrev = interest;
        row.matPrev = principal;
        row.sbInt = sbInt;
        if (left > 0) {
            const TdSplit split = tdReinvestSplit(received + savings);
            savings = split.savings;
            row.acntNo = ++lastNo;
            row.denoAmt = split.deposit;
            row.duration = static_cast<std::uint8_t>(left == 4 ? 3 : left);
            row.intAmt = tdfYearInterest(day, row.duration, row.denoAmt);
            row.matDate = tdPlusYears(day, row.duration);
            row.sbBal = savings;
        } else {
            row.closing = true;
            row.sbBal = savings;
            flow.totalReturn = tdTotalReturnText(interest, principal, savings);
        }
        flow.rows.push_back(row);
    }
    return flow;
}

}  // namespace kd::plans
