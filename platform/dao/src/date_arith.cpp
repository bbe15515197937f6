// DateAdd, DateDiff and DatePart over the interval codes ("yyyy", "q", "m" ...).

#include <dao/error.h>
#include <dao/format.h>
#include <dao/text.h>

#include "value_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace dao {

namespace detail {

int dayOfYear(Date d) { return Date::fromYmd(d.year(), 1, 1).daysTo(d) + 1; }

int weekOfYear(Date d, int firstDayOfWeek)
{
    // The first week is the one holding 1 January.
    Date jan1 = Date::serial(d.year(), 1, 1);
    int offset = (jan1.weekday() - firstDayOfWeek + 7) % 7;
    return (dayOfYear(d) - 1 + offset) / 7 + 1;
}

}  // namespace detail

using namespace detail;

namespace {

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval intervalOf(const std::string& code, const char* source)
{
    std::string c = lower(trimBlanks(code));
    if (c == "yyyy") return Interval::Year;
    if (c == "q") return Interval::Quarter;
    if (c == "m") return Interval::Month;
    if (c == "y") return Interval::DayOfYear;
    if (c == "d") return Interval::Day;
    if (c == "w") return Interval::Weekday;
    if (c == "ww") return Interval::Week;
    if (c == "h") return Interval::Hour;
    if (c == "n") return Interval::Minute;
    if (c == "s") return Interval::Second;
    raise(err::InvalidProcedureCall, source);
}

// Seconds since the zero date, counting the time forward from each day.
long long linearSeconds(Date d)
{
    DayTime dt = splitSerial(d.serialValue());
    return dt.days * 86400 + dt.seconds;
}

Date fromLinearSeconds(long long s)
{
    long long days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    long long secs = s - days * 86400;
    double serial = joinSerial(days, static_cast<double>(secs));
    checkDateRange(serial);
    return Date::fromSerial(serial);
}

long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

Date dateAdd(const std::string& interval, double number, Date date)
{
    Interval iv = intervalOf(interval, "DateAdd");
    if (!std::isfinite(number) || std::fabs(number) > 1e12) raise(err::Overflow, "DateAdd");
    long long n = static_cast<long long>(std::trunc(number));
    long long months = 0;
    switch (iv) {
    case Interval::Year: months = n * 12; break;
    case Interval::Quarter: months = n * 3; break;
    case Interval::Month: months = n; break;
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday: return fromLinearSeconds(linearSeconds(date) + n * 86400);
    case Interval::Week: return fromLinearSeconds(linearSeconds(date) + n * 7 * 86400);
    case Interval::Hour: return fromLinearSeconds(linearSeconds(date) + n * 3600);
    case Interval::Minute: return fromLinearSeconds(linearSeconds(date) + n * 60);
    case Interval::Second: return fromLinearSeconds(linearSeconds(date) + n);
    }
    // Months and years keep the day where the month has it, else its last day.
    long long total = static_cast<long long>(date.year()) * 12 + (date.month() - 1) + months;
    long long y = floorDiv(total, 12);
    int m = static_cast<int>(total - y * 12) + 1;
    if (y < 100 || y > 9999) raise(err::Overflow, "DateAdd");
    int lastDay = Date::serial(static_cast<int>(y), m + 1, 0).day();
    int day = std::min(date.day(), lastDay);
    DayTime dt = splitSerial(date.serialValue());
    return Date::fromSerial(joinSerial(dayNumber(y, m, day), dt.seconds));
}

long long dateDiff(const std::string& interval, Date d1, Date d2, int firstDayOfWeek)
{
    Interval iv = intervalOf(interval, "DateDiff");
    if (firstDayOfWeek < 0 || firstDayOfWeek > 7) raise(err::InvalidProcedureCall, "DateDiff");
    if (firstDayOfWeek == 0) firstDayOfWeek = 1;
    const long long days1 = splitSerial(d1.serialValue()).days;
    const long long days2 = splitSerial(d2.serialValue()).days;
    switch (iv) {
    case Interval::Year: return d2.year() - d1.year();
    case Interval::Quarter:
        return (d2.year() * 4LL + (d2.month() - 1) / 3) - (d1.year() * 4LL + (d1.month() - 1) / 3);
    case Interval::Month: return (d2.year() * 12LL + d2.month()) - (d1.year() * 12LL + d1.month());
    case Interval::DayOfYear:
    case Interval::Day: return days2 - days1;
    case Interval::Weekday: return (days2 - days1) / 7;
    case Interval::Week: {
        // Counts the first days of the week passed. Day n (1..7) has weekday n,
        // so weeks starting on day f begin at f, f + 7, ...
        return floorDiv(days2 - firstDayOfWeek, 7) - floorDiv(days1 - firstDayOfWeek, 7);
    }
    case Interval::Hour: return floorDiv(linearSeconds(d2), 3600) - floorDiv(linearSeconds(d1), 3600);
    case Interval::Minute: return floorDiv(linearSeconds(d2), 60) - floorDiv(linearSeconds(d1), 60);
    case Interval::Second: return linearSeconds(d2) - linearSeconds(d1);
    }
    return 0;
}

int datePart(const std::string& interval, Date date, int firstDayOfWeek)
{
    Interval iv = intervalOf(interval, "DatePart");
    if (firstDayOfWeek < 0 || firstDayOfWeek > 7) raise(err::InvalidProcedureCall, "DatePart");
    if (firstDayOfWeek == 0) firstDayOfWeek = 1;
    switch (iv) {
    case Interval::Year: return date.year();
    case Interval::Quarter: return (date.month() - 1) / 3 + 1;
    case Interval::Month: return date.month();
    case Interval::DayOfYear: return dayOfYear(date);
    case Interval::Day: return date.day();
    case Interval::Weekday: return (date.weekday() - firstDayOfWeek + 7) % 7 + 1;
    case Interval::Week: return weekOfYear(date, firstDayOfWeek);
    case Interval::Hour: return date.hour();
    case Interval::Minute: return date.minute();
    case Interval::Second: return date.second();
    }
    return 0;
}

}  // namespace dao
