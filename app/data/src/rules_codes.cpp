/*
 * Turns stored codes into display names and does the calendar sums for account terms. A code or
 * month name that is not known gives a blank or zero result, not an error, so callers must be
 * ready for one. Period counting steps through a shared LibRemote object, while adding months is
 * worked out here and is what the maturity date rests on.
 */
#include <kd/data/rules_codes.h>

#include <kd/data/scheme_table.h>

#include <sorvik/libremote.h>

#include <algorithm>
#include <array>

namespace kd::data::rules {

namespace {

// The library's date steps keep no state worth a fresh object per call.
sorvik::LibRemote& codesDateSteps()
{
    static sorvik::LibRemote lib;
    return lib;
}

constexpr std::array<const char*, 12> kCodesMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                       "July",    "August",   "September", "October", "November", "December"};

}  // namespace

std::string GetSchemeName(std::uint8_t scheme)
{
    const SchemeInfo* s = findScheme(scheme);
    return s ? s->name : std::string();
}

std::string GetStatusName(std::int16_t status)
{
    switch (status) {
    case AcntStatus::NotPassed: return "Not Passed";
    case AcntStatus::Normal: return "Normal";
    case AcntStatus::Transferred: return "Transferred";
    case AcntStatus::Matured: return "Matured";
    case AcntStatus::Prematured: return "Prematured";
    case AcntStatus::Expired: return "Expired";
    case AcntStatus::Extended: return "Extended";
    default: return {};
    }
}

// An empty result means the status is no obstacle. A status above Normal that GetStatusName does
// not know still refuses, with a blank where the name would be.
std::string PastNormalRefusal(std::int16_t status, const std::string& what)
{
    if (status <= AcntStatus::Normal) return {};
    return "A/c is " + GetStatusName(status) + "..." + what;
}

// An unknown type gives a default Variant, not an empty string.
dao::Variant GetPPFTranTypeName(std::int16_t type)
{
    switch (type) {
    case PPFTranType::Deposit: return "Deposit";
    case PPFTranType::LoanTaken: return "Loan Taken";
    case PPFTranType::LoanRepay: return "Loan Repay";
    case PPFTranType::LoanIntPay: return "Loan Int. Pay";
    case PPFTranType::Withdrawal: return "Withdrawal";
    case PPFTranType::LoanIntDeduction: return "Loan Int Deduction";
    case PPFTranType::MiscDebit: return "Misc.Debit";
    case PPFTranType::MiscCredit: return "Misc.Credit";
    case PPFTranType::LoanMiscDebit: return "Loan Misc.Debit";
    case PPFTranType::LoanMiscCredit: return "Loan Misc.Credit";
    case PPFTranType::IntCredit: return "Int. Credit";
    case PPFTranType::MaturityWdrl: return "Maturity Wdrl";
    case PPFTranType::InterestWdrl: return "Interest Wdrl.";
    default: return dao::Variant();
    }
}

// The match is exact: "March" sits at index 2 and gives 3, while "march" or "Mar" gives 0.
std::uint8_t GetMonthNo(const std::string& monthName)
{
    for (std::size_t i = 0; i < kCodesMonthNames.size(); ++i)
        if (monthName == kCodesMonthNames[i]) return static_cast<std::uint8_t>(i + 1);
    return 0;
}

// Days are ignored, so 31 January to 1 February counts as 1; a second date in an earlier month
// gives a negative count.
std::int16_t MonthsBetween(dao::Date first, dao::Date second)
{
    return static_cast<std::int16_t>((12 * second.year() + second.month()) - (12 * first.year() + first.month()));
}

// Counts completed months, by yearly steps first to keep the loop short. From 15 Jan 2020 to 20
// Mar 2021 one yearly step gives 12, then 15 Feb and 15 Mar make 14.
std::int16_t CountPeriods(dao::Date from, dao::Date to)
{
    sorvik::LibRemote& lib = codesDateSteps();
    std::int16_t count = 0;
    dao::Date d = from;
    for (;;) {
        d = lib.NextYear(d);
        if (d > to) break;
        count = static_cast<std::int16_t>(count + 12);
    }
    // Back to the last yearly step not past `to` (or to `from` itself).
    d = lib.PrevYear(d);
    for (;;) {
        d = lib.NextMonth(d);
        if (d > to) return count;
        ++count;
    }
}

int AgeOnDate(dao::Date birth, dao::Date on)
{
    const int years = on.year() - birth.year();
    // Before this year's birthday: one less. Comparing month and day puts a
    // 29 February birthday after 28 February, so it is reached on 1 March.
    const bool reached = on.month() != birth.month() ? on.month() > birth.month() : on.day() >= birth.day();
    return reached ? years : years - 1;
}

dao::Date AddMonths(dao::Date date, int months)
{
    // Months are counted from year 0 with January as 0, so year ends carry over by themselves. 31
    // Jan 2023 plus 1 gives index 24277, hence February 2023, and the day is cut to 28.
    const int index = date.year() * 12 + (date.month() - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    const int lastDay = dao::Date::serial(year, month + 1, 0).day();
    const dao::Date day = dao::Date::fromYmd(year, month, std::min(date.day(), lastDay));
    // Moving the original date by whole days keeps its time of day.
    return date.addDays(date.dateOnly().daysTo(day));
}

// The last day of the term, not its anniversary: 1 Apr 2020 for 60 months gives 31 Mar 2025.
dao::Date TermMaturityDate(dao::Date opening, int months)
{
    return AddMonths(opening.dateOnly(), months).addDays(-1);
}

bool TermServed(dao::Date maturity, dao::Date day) { return day.dateOnly() >= maturity.dateOnly(); }

bool IsLeapYear(std::int16_t year)
{
    if (year % 4 != 0) return false;
    if (year % 100 != 0) return true;
    return year % 400 == 0;
}

// A list without elements and a bound that does not fit 16 bits, such as 40000, both give 0, the
// same answer as a real upper bound of 0.
std::int16_t SafeUBound(const sorvik::VariantList& list)
{
    if (!list.hasElements()) return 0;
    const std::int32_t upper = list.ubound();
    if (upper < INT16_MIN || upper > INT16_MAX) return 0;
    return static_cast<std::int16_t>(upper);
}

}  // namespace kd::data::rules
