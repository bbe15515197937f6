#include <ppf/interest.h>

#include "ledger_walk.h"

#include <ppf/ledger_rules.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::ppf {

namespace {

namespace PT = data::rules::PPFTranType;
using data::rules::AddMonths;
using data::rules::MonthsBetween;


bool walkCredit(std::int16_t type)
{
    return type == PT::Deposit || type == PT::LoanRepay || type == PT::MiscCredit || type == PT::LoanMiscCredit;
}

bool walkDebit(std::int16_t type)
{
    return type == PT::LoanTaken || type == PT::Withdrawal || type == PT::LoanIntDeduction || type == PT::MiscDebit ||
           type == PT::LoanMiscDebit;
}

// A month's interest on `balance` at `percent` a year, to the ten-thousandth
// (halves to even).
dao::Currency walkMonthInterest(dao::Currency balance, double percent)
{
    const __int128 num = static_cast<__int128>(balance.units()) * data::rules::rateUnits(percent);
    return dao::Currency::fromUnits(data::rules::divideHalfEven(num, static_cast<__int128>(1200) * 10000));
}

// The PPF rates dated before `bound` (none: all of them), oldest first (a
// date's later row after), read in one statement: a year's months then
// take theirs from here rather than asking the rates file twelve times.
walk_detail::PPFRateRows ratesBefore(std::optional<dao::Date> bound, dao::Database& rates)
{
    std::string sql = "SELECT Date_wef, PPF_IntRate FROM PPFIntCommRates";
    std::vector<dao::Variant> params;
    if (bound) {
        sql += " WHERE Date_wef < ?";
        params.emplace_back(bound->dateOnly());
    } else {
        sql += " WHERE Date_wef IS NOT NULL";  // as a bound leaves them out
    }
    // A prepared read: a recordset costs more to open than these few rows take to read.
    dao::Statement st = rates.prepare(sql + " ORDER BY Date_wef, rowid");
    st.run(params);
    walk_detail::PPFRateRows rows;
    if (st.eof()) return rows;
    const int dateAt = st.column("Date_wef"), rateAt = st.column("PPF_IntRate");
    for (; !st.eof(); st.moveNext()) {
        const dao::Variant& rate = st.at(rateAt);
        rows.emplace_back(st.at(dateAt).toDate(), rate.isNull() ? 0.0 : rate.toDouble());
    }
    st.reset();
    return rows;
}

// As PPFIntRate(date): the latest row strictly before it, 0 when none.
double rateBefore(const walk_detail::PPFRateRows& rows, dao::Date date)
{
    // The last such row as read: looked for from the end, where the walk's
    // dates find theirs after a few rows rather than after every rate.
    const dao::Date day = date.dateOnly();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (it->first < day) return it->second;
    return 0.0;
}

}  // namespace

double PPFIntRate(dao::Date date, dao::Database& rates)
{
    // In force on the day before: a row dated on the day itself is not yet.
    const auto row = data::rules::RateRowInForce("PPFIntCommRates", "Date_wef", date.dateOnly().addDays(-1), {}, {},
                                                 rates);
    if (!row) return 0.0;
    const auto it = row->find("PPF_IntRate");
    return it == row->end() || it->second.isNull() ? 0.0 : it->second.toDouble();
}

double PPFLoanPercent(dao::Date loanDate, dao::Database& rates)
{
    const auto row = data::rules::RateRowInForce("PPFIntCommRates", "Date_wef", loanDate, {}, {}, rates);
    if (!row) return 1.0;
    const auto it = row->find("PPF_LoanInterest");
    return it == row->end() || it->second.isNull() ? 1.0 : it->second.toDouble();
}

dao::Currency YearInterest(dao::Currency openBal, dao::Date walkStart, dao::Date upTo,
                           const std::vector<InterestTran>& trans,
                           const std::function<double(dao::Date)>& rateBefore)
{
    const dao::Date nextYear = FinYearEnd(walkStart).addDays(1);
    const dao::Date last = upTo.dateOnly();
    // Each row's day, and whether it falls by the 5th, once rather than at every month of the walk.
    std::vector<std::pair<dao::Date, bool>> days;
    days.reserve(trans.size());
    for (const InterestTran& t : trans) {
        const dao::Date d = t.date.dateOnly();
        days.emplace_back(d, d.day() <= 5);
    }
    dao::Currency running = openBal;
    dao::Currency total;
    dao::Date start = walkStart.dateOnly();
    int year = start.year(), monthOf = start.month();
    while (start <= last && start < nextYear) {
        // Calendar months, also after a mid-month pass: a month's rate and its
        // 5th are those of the calendar, not of the pass date.
        if (++monthOf > 12) {
            monthOf = 1;
            ++year;
        }
        const dao::Date end = dao::Date::fromYmd(year, monthOf, 1);
        dao::Currency month = running;
        for (std::size_t i = 0; i < trans.size(); ++i) {
            const InterestTran& t = trans[i];
            const dao::Date d = days[i].first;
            if (t.dishonoured || d < start || d >= end) continue;
            if (walkCredit(t.type)) {
                running += t.amount;
                if (days[i].second) month += t.amount;
            } else if (walkDebit(t.type)) {
                running -= t.amount;
                month -= t.amount;
            }
        }
        total += walkMonthInterest(month, rateBefore(end));
        start = end;
    }
    return total.roundedBankers(0);
}

std::string CalcFinYrInt(dao::Date upTo, dao::Date yearStart, std::int32_t ppfId, dao::Currency& interest,
                         dao::Database& db, dao::Database& rates)
{
    PPFAccount account;
    const bool found = PPFAccount::find(db, ppfId, account);
    return walk_detail::yearInterestOf(upTo, yearStart, ppfId, found ? &account : nullptr, interest, db, rates);
}

std::string walk_detail::yearInterestOf(dao::Date upTo, dao::Date yearStart, std::int32_t ppfId,
                                        const PPFAccount* account, dao::Currency& interest, dao::Database& db,
                                        dao::Database& rates, LedgerRows* rows, const PPFYear* held)
{
    interest = dao::Currency();
    const dao::Date begin = yearStart.dateOnly();
    PPFYear year;
    if (held) year = *held;
    else if (!PPFYear::find(db, ppfId, begin, year)) return "Financial Year Not Found";
    const dao::Date yearEnd = year.finYearE.dateOnly();
    const dao::Date pass = account ? account->passDate.dateOnly() : dao::Date();
    const dao::Date walkStart = pass > begin && pass < yearEnd ? pass : begin;
    // The walk's held rows as they stand: nothing below reads them again or writes through `rows`.
    const std::vector<PPFTransaction> read = rows ? std::vector<PPFTransaction>{} : PPFTransaction::ofAccount(db, ppfId);
    const std::vector<PPFTransaction>& all = rows ? rows->held(ppfId) : read;
    std::vector<PPFYear> years;  // read only when a deposit paid back missed years
    std::vector<InterestTran> trans;
    const dao::Date walkYearEnd = FinYearEnd(walkStart);
    for (const PPFTransaction& t : all) {
        const dao::Date d = t.tranDate.dateOnly();
        if (d < walkStart || d > walkYearEnd) continue;
        InterestTran it{t.tranDate, static_cast<std::int16_t>(t.tranType), t.tranAmt, t.isDisHonoured};
        // A back payment is in the closing balance of the years it made good,
        // so already in this year's opening balance.
        if (t.tranType == PT::Deposit && t.pnltAmt > dao::Currency()) {
            if (years.empty()) years = rows ? rows->years(ppfId) : PPFYear::ofAccount(db, ppfId);
            it.amount -= walk_detail::backPaymentOf(t, all, years);
        }
        trans.push_back(it);
    }
    // No month of the walk ends after the next year's first day: a later
    // rate is never taken, so the walk's rates may hold them.
    std::optional<walk_detail::PPFRateRows> own;
    if (!rows) own = ratesBefore(FinYearEnd(walkStart).addDays(1), rates);
    const walk_detail::PPFRateRows& rateRows = rows ? rows->rates(rates) : *own;
    interest = YearInterest(year.openBal, walkStart, upTo, trans,
                            [&rateRows](dao::Date d) { return rateBefore(rateRows, d); });
    return {};
}

const walk_detail::PPFRateRows& walk_detail::LedgerRows::rates(dao::Database& rates)
{
    if (!rates_) rates_ = ratesBefore(std::nullopt, rates);
    return *rates_;
}

dao::Currency LoanUnits(dao::Currency amount, int months, double percent)
{
    const __int128 num = static_cast<__int128>(amount.units()) * months * data::rules::rateUnits(percent);
    return dao::Currency::fromUnits(data::rules::divideHalfEven(num, 10000));
}

dao::Currency LoanUnitsToRupees(dao::Currency units)
{
    const std::int64_t rupees = data::rules::divideHalfEven(units.units(), static_cast<__int128>(1200) * 10000);
    return dao::Currency::fromWhole(rupees < 0 ? 0 : rupees);
}

dao::Currency LoanIntDue(const LoanState& loan, dao::Date date, double loanPercent)
{
    if (loan.loanStart.isZero()) return {};
    const int age = MonthsBetween(loan.loanStart, date);
    // Only a loan still outstanding after 36 months owes interest now.
    if (loan.balAmt == dao::Currency() || age <= 35) return {};
    dao::Currency carried = loan.intBal;
    dao::Date from = loan.intDudDate.isZero() ? loan.loanStart : loan.intDudDate;
    if (loan.intDudDate.isZero() && loan.loanAmt - loan.balAmt != dao::Currency()) {
        // What was repaid within the first 36 months, at the loan's own rate.
        carried = LoanUnits(loan.loanAmt - loan.lstPayBalAmt,
                            MonthsBetween(loan.loanStart, AddMonths(loan.lstRepayDate, 1)), loanPercent);
        from = loan.loanStart;
    }
    return carried + LoanUnits(loan.balAmt, MonthsBetween(from, AddMonths(date, 1)), 6.0);
}

dao::Currency GetLoanIntDue(std::int32_t ppfId, dao::Date date, dao::Database& db, dao::Database& rates)
{
    PPFAccount a;
    if (!PPFAccount::find(db, ppfId, a)) return {};
    return walk_detail::loanIntDueOf(a, date, rates);
}


dao::Currency walk_detail::loanIntDueOf(const PPFAccount& a, dao::Date date, dao::Database& rates)
{
    const LoanState loan{a.loanStDate.dateOnly(), a.loanAmt,   a.balAmt, a.intBal, a.intDudDate.dateOnly(),
                         a.lstRepayDate.dateOnly(), a.lstPayBalAmt};
    if (loan.loanStart.isZero()) return {};
    return LoanIntDue(loan, date, PPFLoanPercent(loan.loanStart, rates));
}

}  // namespace kd::schemes::ppf
