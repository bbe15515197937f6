// Date and financial-year helpers. Every step moves a date by whole days, so
// a time of day rides along unchanged; a step outside 1/1/100 .. 31/12/9999
// raises overflow (6) from the date arithmetic.

#include <sorvik/libremote.h>

#include <string>

namespace sorvik {

namespace {

// Moves dates to month ends, neighbouring months and years, and financial-year starts, and writes
// year labels. The month end is reached through the other helpers: first of the month, next month,
// one day back. Month and year steps share one leap-year test, which answers -1 for true and 0 for
// false.
int monthLength(int month, bool leap)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap ? 29 : lengths[month - 1];
}

}  // namespace

std::int16_t LibRemote::LeapYear(std::int16_t iYear)
{
    bool leap = (iYear % 4 == 0 && iYear % 100 != 0) || iYear % 400 == 0;
    return leap ? -1 : 0;
}

dao::Date LibRemote::D1stMonth(dao::Date dDate) { return dDate.addDays(-(dDate.day() - 1)); }

dao::Date LibRemote::DLastMonth(dao::Date dDate) { return NextMonth(D1stMonth(dDate)).addDays(-1); }

dao::Date LibRemote::NextMonth(dao::Date dDate)
{
    int m = dDate.month();
    int target = m == 12 ? 1 : m + 1;
    // Overshoots when the next month is shorter: 31 January 2023 plus 31 days is 3 March, and the
    // loop walks back to 28 February.
    dao::Date d = dDate.addDays(monthLength(m, LeapYear(static_cast<std::int16_t>(dDate.year())) != 0));
    while (d.month() != target) d = d.addDays(-1);
    return d;
}

dao::Date LibRemote::PrevMonth(dao::Date dDate)
{
    int m = dDate.month();
    int target = m == 1 ? 12 : m - 1;
    // Steps by the target month's length, so 31 March 2023 first lands on 3 March.
    dao::Date d = dDate.addDays(-monthLength(target, LeapYear(static_cast<std::int16_t>(dDate.year())) != 0));
    while (d.month() != target) d = d.addDays(-1);
    return d;
}

dao::Date LibRemote::NextYear(dao::Date dDate)
{
    auto y = static_cast<std::int16_t>(dDate.year());
    // 366 when a 29 February lies within the coming year.
    bool longYear = dDate.month() <= 2 ? LeapYear(y) != 0 : LeapYear(static_cast<std::int16_t>(y + 1)) != 0;
    return dDate.addDays(longYear ? 366 : 365);
}

dao::Date LibRemote::PrevYear(dao::Date dDate)
{
    auto y = static_cast<std::int16_t>(dDate.year());
    // Looks back for the 29 February: from March on it is this year's, before that last year's.
    bool longYear = dDate.month() >= 3 ? LeapYear(y) != 0 : LeapYear(static_cast<std::int16_t>(y - 1)) != 0;
    return dDate.addDays(longYear ? -366 : -365);
}

dao::Date LibRemote::CalcFinYearB(dao::Date dFinYearB, dao::Date dCurrDate)
{
    // A current date before dFinYearB returns dFinYearB unchanged.
    dao::Date s = dFinYearB;
    while (NextYear(s) <= dCurrDate) s = NextYear(s);
    return s;
}

std::string LibRemote::YYYY_YY(dao::Date dDate)
{
    int y = dDate.year();
    if (dDate.month() == 1 && dDate.day() == 1) return std::to_string(y);
    int next = y + 1;
    // 2008 gives "2008-09", but 1999 gives "1999-2000".
    if (y / 100 != next / 100) return std::to_string(y) + "-" + std::to_string(next);
    int two = next % 100;
    return std::to_string(y) + "-" + (two < 10 ? "0" : "") + std::to_string(two);
}

}  // namespace sorvik
