/*
 * Parses, prints and calculates numbers, Currency and Date values. A Date is a double whose whole
 * part counts days from 30/12/1899 and whose fraction is the time; splitSerial and joinSerial
 * convert that, while dayNumber and civilDate convert days to and from the calendar. Currency is
 * an integer count of ten-thousandths, so its sums are exact. Text that cannot be read gives an
 * empty optional, and values out of range raise an error. The current time comes from one
 * process-wide clock setting behind a mutex, which can replace the system clock.
 */
#include <dao/clock.h>
#include <dao/error.h>
#include <dao/format.h>
#include <dao/text.h>
#include <dao/value.h>

#include "value_text.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <ctime>
#include <mutex>
#include <limits>

namespace dao {

namespace detail {

namespace {

// Serials of 1/1/100 and 31/12/9999, the engine's date range.
constexpr double MinSerial = -657434.0;
constexpr double MaxSerial = 2958466.0;  // exclusive: the day after 31/12/9999

constexpr std::array<const char*, 12> MonthNames = {"January", "February", "March",     "April",
                                                    "May",     "June",     "July",      "August",
                                                    "September", "October", "November", "December"};
constexpr std::array<const char*, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Needs m from 1 to 12, as it indexes the table directly.
int daysInMonth(int y, int m)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

}  // namespace

// The result is a view into the caller's text and lives no longer than it does.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Accepts a sign, commas, a decimal point, an exponent, and &H or &O integers. The whole text must
// be used up: 12x gives nothing.
std::optional<double> parseNumber(std::string_view text)
{
    text = trimBlanks(text);
    if (text.empty()) return std::nullopt;

    if (text.size() > 2 && text[0] == '&') {
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
        // &HFF reads as 255 and &O17 as 15; any other letter after & is refused.
        int base = kind == 'H' ? 16 : kind == 'O' ? 8 : 0;
        if (base == 0) return std::nullopt;
        std::string digits(text.substr(2));
        char* end = nullptr;
        unsigned long long v = std::strtoull(digits.c_str(), &end, base);
        // strtoull would accept a sign itself, so one after the prefix is refused here.
        if (end != digits.c_str() + digits.size() || digits.empty() || digits[0] == '-' || digits[0] == '+')
            return std::nullopt;
        return static_cast<double>(v);
    }

    std::string clean;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') clean += text[i++];
    bool digits = false;
    // Commas are dropped wherever they stand after the first digit: 1,234 and 12,34 both give
    // 1234.
    while (i < text.size() && (isDigit(text[i]) || (text[i] == ',' && digits))) {
        if (text[i] != ',') {
            clean += text[i];
            digits = true;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            clean += text[i++];
            digits = true;
        }
    }
    // One digit on either side of the point is enough: 5. and .5 pass, a lone point does not.
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        // strtod does not know the D exponent, so it is rewritten: 1D3 becomes 1e3, which is 1000.
        clean += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        bool expDigits = false;
        while (i < text.size() && isDigit(text[i])) {
            clean += text[i++];
            expDigits = true;
        }
        if (!expDigits) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double v = std::strtod(clean.c_str(), nullptr);
    // Well-formed but too large, such as 1e400, is an error rather than unreadable text.
    if (std::isinf(v)) raise(err::Overflow, "CDbl");
    // Turns negative zero into plain zero.
    return v == 0.0 ? 0.0 : v;
}

std::string doubleToText(double value, int significantDigits)
{
    // Also covers negative zero, which %G would print as -0.
    if (value == 0.0) return "0";
    char buf[64];
    // %G drops trailing zeros and switches to an exponent for large or tiny values: with 15
    // digits, 1e20 prints as 1E+20.
    std::snprintf(buf, sizeof buf, "%.*G", significantDigits, value);
    return buf;
}

// Returns the time as a fraction of a day. Hours and minutes are required, seconds optional: 1:30
// pm is 48600 seconds, which gives 0.5625.
std::optional<double> parseTime(std::string_view text)
{
    text = trimBlanks(text);
    int parts[3] = {0, 0, 0};
    int count = 0;
    std::size_t i = 0;
    while (count < 3) {
        std::size_t start = i;
        int v = 0;
        while (i < text.size() && isDigit(text[i]) && i - start < 2) v = v * 10 + (text[i++] - '0');
        if (i == start) return std::nullopt;
        parts[count++] = v;
        if (i < text.size() && text[i] == ':') {
            ++i;
            continue;
        }
        break;
    }
    if (count < 2) return std::nullopt;
    // Fractions of a second are dropped.
    if (count == 3 && i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
    }
    std::string rest = lower(trimBlanks(text.substr(i)));
    int hour = parts[0];
    if (rest == "am" || rest == "pm") {
        if (hour < 1 || hour > 12) return std::nullopt;
        // Makes 12 am hour 0 and, with the 12 added below, 12 pm hour 12.
        hour %= 12;
        if (rest == "pm") hour += 12;
    } else if (!rest.empty()) {
        return std::nullopt;
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return (hour * 3600 + parts[1] * 60 + parts[2]) / 86400.0;
}

std::string monthName(int month, bool abbreviated)
{
    if (month < 1 || month > 12) return {};
    std::string name = MonthNames[static_cast<std::size_t>(month - 1)];
    return abbreviated ? name.substr(0, 3) : name;
}

// Counts from 1 for Sunday, as Date::weekday does. Outside 1 to 7 the name is empty.
std::string weekdayName(int weekday, bool abbreviated)
{
    if (weekday < 1 || weekday > 7) return {};
    std::string name = DayNames[static_cast<std::size_t>(weekday - 1)];
    return abbreviated ? name.substr(0, 3) : name;
}

// Days-from-civil of the proleptic Gregorian calendar, moved to the 1899 epoch.
long long dayNumber(long long year, int month, int day)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the end.
    year -= month <= 2;
    // Splits off 400-year cycles, each 146097 days long. The adjustment makes the division round
    // down for negative years.
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yoe = year - era * 400;
    const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1/1/2000 counts as month 11 of 1999: era 4, yoe 399, doy 306, doe 146037. That gives 584388
    // + 146037 - 719468 + 25569 = 36526.
    return era * 146097 + doe - 719468 + 25569;
}

namespace {
// The inverse of dayNumber, using the same March-based years; the last line gives January and
// February back to the next year.
void civilFromDays(long long days, int& year, int& month, int& day)
{
    long long z = days - 25569 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}
}  // namespace

void civilDate(long long days, int& year, int& month, int& day)
{
    // A row's dates are asked for their year, month and day in turn, and a
    // run works over few distinct days: the last days turned are kept.
    struct Slot {
        long long days = -1;
        int y = 0, m = 0, d = 0;
    };
    // One table for each thread, so no lock is needed.
    static thread_local Slot slots[64];
    // The low six bits choose the slot, so days 64 apart replace each other.
    Slot& s = slots[static_cast<unsigned long long>(days) & 63];
    // A year of 0 marks an unused slot. The initial -1 cannot do that alone, being the real day
    // 29/12/1899.
    if (s.days != days || s.y == 0) {
        civilFromDays(days, s.y, s.m, s.d);
        s.days = days;
    }
    year = s.y;
    month = s.m;
    day = s.d;
}

// Seconds come back from 0 to 86399, rounded to the nearest whole second.
DayTime splitSerial(double serial)
{
    // Far outside the date range (or not a number) there is no calendar day;
    // read it as the zero date rather than overflow the conversion.
    if (!(std::fabs(serial) < 1e11)) return {0, 0};
    // A date without a time, as most are: the whole number as it is.
    if (const auto days = static_cast<long long>(serial); static_cast<double>(days) == serial) return {days, 0};
    // Truncates towards zero because the fraction counts forward even before day 0: -1.25 is day
    // -1 at 06:00, not day -2.
    double whole = std::trunc(serial);
    long long seconds = std::llround(std::fabs(serial - whole) * 86400.0);
    long long days = static_cast<long long>(whole);
    // A time within half a second of midnight rounds to 86400 and belongs to the next day.
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    return {days, static_cast<int>(seconds)};
}

// The inverse of splitSerial. Before day 0 the time is subtracted: day -1 at 06:00 is -1.25, while
// adding would give -0.75, which reads as day 0 at 18:00.
double joinSerial(long long days, double secondsOfDay)
{
    double t = secondsOfDay / 86400.0;
    return days >= 0 ? static_cast<double>(days) + t : static_cast<double>(days) - t;
}

// Hours 0 and 12 both print as 12: 0 gives 12:00:00 AM and 46800 gives 1:00:00 PM.
std::string longTime(int secondsOfDay)
{
    int hour = secondsOfDay / 3600;
    char buf[24];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", hour % 12 == 0 ? 12 : hour % 12, secondsOfDay / 60 % 60,
                  secondsOfDay % 60, hour < 12 ? "AM" : "PM");
    return buf;
}

void checkDateRange(double serial)
{
    // Written as a negated test so that NaN, which fails every comparison, raises too.
    if (!(serial >= MinSerial && serial < MaxSerial)) raise(err::Overflow, "Date");
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------- rounding

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    if (decimals < 0) raise(err::InvalidProcedureCall, "Round");
    // 10^22 is the largest power of ten a double holds exactly; with more decimals the value is
    // returned as it is.
    if (decimals > 22) return value;
    double scale = std::pow(10.0, decimals);
    double scaled = value * scale;
    // Scaling a huge value can overflow to infinity; the value is then returned unchanged.
    if (!std::isfinite(scaled)) return value;
    // nearbyint under the default rounding mode sends halves to the even neighbour.
    double r = std::nearbyint(scaled) / scale;
    // Keeps a small negative such as -0.4 from rounding to negative zero.
    return r == 0.0 ? 0.0 : r;
}

// ---------------------------------------------------------------- Currency

Currency Currency::fromDouble(double value)
{
    // The negated test below also raises for NaN, which must not reach the integer conversion.
    double scaled = value * static_cast<double>(Scale);
    // 2^63: the first double that no longer fits a 64-bit count.
    if (!(std::fabs(scaled) < 9223372036854775808.0)) raise(err::Overflow, "CCur");
    return fromUnits(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

// Works in integers throughout, so no decimal passes through a double. Digits past the fourth
// decimal are rounded half to even.
std::optional<Currency> Currency::parse(const std::string& text)
{
    std::string_view t = trimBlanks(text);
    bool negative = false;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    unsigned __int128 units = 0;
    // 2^63 is the magnitude of the lowest 64-bit value, so it is allowed only with a minus sign.
    const unsigned __int128 limit = static_cast<unsigned __int128>(std::numeric_limits<std::int64_t>::max()) + 1;
    bool digits = false;
    bool overflow = false;
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || (t[i] == ',' && digits))) {
        if (t[i] != ',') {
            units = units * 10 + static_cast<unsigned>(t[i] - '0');
            // Capping keeps a long run of digits from overflowing 128 bits. The flag is acted on
            // only after the whole text has proved to be a number.
            if (units > limit) overflow = true, units = limit;
            digits = true;
        }
        ++i;
    }
    units *= Scale;
    int decimals = 0;
    int roundDigit = -1;  // the fifth decimal
    bool sticky = false;  // any non-zero digit after the fifth
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            int d = t[i] - '0';
            if (decimals < 4) {
                static constexpr int Weights[4] = {1000, 100, 10, 1};
                units += static_cast<unsigned>(d * Weights[decimals]);
            } else if (decimals == 4) {
                roundDigit = d;
            } else if (d != 0) {
                sticky = true;
            }
            ++decimals;
            digits = true;
            ++i;
        }
    }
    if (!digits || i != t.size()) return std::nullopt;
    // 1.00005 has 10000 units and an exact half, so it stays even; 1.00015 goes from 10001 to
    // 10002; 1.000051 is past the half and gives 10001.
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (units & 1) != 0))) ++units;
    if (overflow || units > limit || (!negative && units == limit)) raise(err::Overflow, "CCur");
    // Negated in 128 bits, because 2^63 does not fit the signed 64-bit type before its sign is
    // applied.
    if (negative) return fromUnits(static_cast<std::int64_t>(-static_cast<__int128>(units)));
    return fromUnits(static_cast<std::int64_t>(units));
}

std::string Currency::toString() const
{
    // Unsigned subtraction gives the magnitude of even the lowest value, which has no positive
    // 64-bit counterpart.
    unsigned long long magnitude =
        units_ < 0 ? 0ULL - static_cast<unsigned long long>(units_) : static_cast<unsigned long long>(units_);
    std::string out = units_ < 0 ? "-" : "";
    out += std::to_string(magnitude / Scale);
    unsigned long long frac = magnitude % Scale;
    if (frac != 0) {
        char buf[8];
        // Leading zeros matter: 500 units print as 0500, trimmed to .05. The trimming stops
        // because frac is not zero.
        std::snprintf(buf, sizeof buf, "%04llu", frac);
        std::string f = buf;
        while (f.back() == '0') f.pop_back();
        out += '.' + f;
    }
    return out;
}

// Rounds to 0 to 3 decimals, halves to the even neighbour; a negative count means 0, and 4 or more
// changes nothing.
Currency Currency::roundedBankers(int decimals) const
{
    if (decimals >= 4) return *this;
    if (decimals < 0) decimals = 0;
    static constexpr std::int64_t Divisors[4] = {10000, 1000, 100, 10};
    const std::int64_t div = Divisors[decimals];
    std::int64_t q = units_ / div;
    std::int64_t r = units_ % div;
    std::int64_t twice = 2 * (r < 0 ? -r : r);
    // 2.5 has q = 2 with an exact half and stays 2, while 3.5 moves to 4. The sign comes from
    // units_ because q may be 0: -0.6 becomes -1.
    if (twice > div || (twice == div && (q % 2) != 0)) q += units_ < 0 ? -1 : 1;
    std::int64_t result = 0;
    // Rounding away from zero can pass the 64-bit limit for values near it.
    if (__builtin_mul_overflow(q, div, &result)) raise(err::Overflow, "Round");
    return fromUnits(result);
}

Currency Currency::operator+(Currency o) const
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(units_, o.units_, &r)) raise(err::Overflow, "Currency");
    return fromUnits(r);
}

Currency Currency::operator-(Currency o) const
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(units_, o.units_, &r)) raise(err::Overflow, "Currency");
    return fromUnits(r);
}

// The factor is a plain integer, not a Currency, so the product needs no rescaling.
Currency Currency::operator*(std::int64_t n) const
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(units_, n, &r)) raise(err::Overflow, "Currency");
    return fromUnits(r);
}

// ---------------------------------------------------------------- Date

Date Date::fromYmd(int year, int month, int day)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) raise(err::TypeMismatch, "Date");
    // Checked on the calendar rather than by turning the day back: every
    // date read from a file comes through here.
    if (day > daysInMonth(year, month)) raise(err::TypeMismatch, "Date");
    return fromSerial(static_cast<double>(dayNumber(year, month, day)));
}

Date Date::fromYmdHms(int year, int month, int day, int hour, int minute, int second)
{
    Date d = fromYmd(year, month, day);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        raise(err::TypeMismatch, "Date");
    // joinSerial, not plain addition, gives dates before day 0 the right sign for their time.
    return fromSerial(joinSerial(static_cast<long long>(d.serial_), hour * 3600 + minute * 60 + second));
}

// Months and days may run outside their range and carry over: month 14 of 2024 is February 2025,
// and day 0 is the last day of the month before.
Date Date::serial(int year, int month, int day)
{
    long long y = year;
    // Two-digit years as the language reads them: 0-29 this century, 30-99 the last.
    if (y >= 0 && y <= 29) y += 2000;
    else if (y >= 30 && y <= 99) y += 1900;
    long long months = y * 12 + (month - 1);
    // Rounds down for negative month counts too, so mm always lands between 1 and 12.
    long long yy = months >= 0 ? months / 12 : -((-months + 11) / 12);
    int mm = static_cast<int>(months - yy * 12) + 1;
    if (yy < 100 || yy > 9999) raise(err::Overflow, "DateSerial");
    double s = static_cast<double>(dayNumber(yy, mm, 1) + (static_cast<long long>(day) - 1));
    // The day offset can still carry a valid month out of the date range.
    checkDateRange(s);
    return fromSerial(s);
}

namespace {

std::mutex& clockMutex()
{
    static std::mutex m;
    return m;
}

// Touch the returned setting only while holding clockMutex.
detail::ClockSetting& clockState()
{
    static detail::ClockSetting s;
    return s;
}

// A steady clock is unaffected by changes to the system time, so a set clock runs on evenly.
std::int64_t steadyNanos()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Date systemNow();

}  // namespace

namespace detail {

// Returns a copy, so the lock is not held while the caller works with it.
ClockSetting clockSetting()
{
    std::lock_guard lock(clockMutex());
    return clockState();
}

void restoreClock(const ClockSetting& setting)
{
    std::lock_guard lock(clockMutex());
    clockState() = setting;
}

}  // namespace detail

void setClock(Date at)
{
    detail::restoreClock({true, at.serialValue(), steadyNanos()});
}

void clearClock()
{
    detail::restoreClock({});
}

// The old setting is saved in the initialiser, before the body replaces it. The setting is shared
// by all threads, so they all see the new time.
ClockScope::ClockScope(Date at) : saved_(detail::clockSetting())
{
    setClock(at);
}

ClockScope::~ClockScope()
{
    // Scopes nest if they end in reverse order. An outer set clock keeps its own starting point,
    // so it has run on meanwhile.
    detail::restoreClock(saved_);
}

Date Date::today()
{
    return now().dateOnly();
}

Date Date::now()
{
    const detail::ClockSetting s = detail::clockSetting();
    if (!s.set) return systemNow();
    // Whole seconds run since it was set, added to the moment it was set to.
    const std::int64_t seconds = (steadyNanos() - s.since) / 1'000'000'000;
    const Date at = fromSerial(s.start);
    const int daySeconds = at.hour() * 3600 + at.minute() * 60 + at.second();
    // Set to 23:59:50 and read 15 seconds later: 86390 + 15 = 86405, which is the next day with 5
    // seconds left.
    const std::int64_t total = daySeconds + seconds;
    const Date day = at.dateOnly().addDays(static_cast<int>(total / 86400));
    const int rest = static_cast<int>(total % 86400);
    return fromYmdHms(day.year(), day.month(), day.day(), rest / 3600, rest / 60 % 60, rest % 60);
}

namespace {

Date systemNow()
{
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // A leap second is reported as 60, which fromYmdHms would refuse.
    return Date::fromYmdHms(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec > 59 ? 59 : local.tm_sec);
}

}  // namespace

namespace {

// Stops at maxDigits without failing, so a further digit is left for the caller to deal with. i
// moves on even when the result is false.
bool readNumber(std::string_view s, std::size_t& i, int minDigits, int maxDigits, int& out)
{
    std::size_t start = i;
    out = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && static_cast<int>(i - start) < maxDigits)
        out = out * 10 + (s[i++] - '0');
    return static_cast<int>(i - start) >= minDigits;
}

std::optional<Date> build(int y, int m, int d, double timeFraction)
{
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1) return std::nullopt;
    int cy = 0, cm = 0, cd = 0;
    long long n = dayNumber(y, m, d);
    civilDate(n, cy, cm, cd);
    // A day the month does not have comes back different: 31/2/2023 turns into 3/3/2023, and 3 is
    // not 31.
    if (cd != d) return std::nullopt;
    // Rounding recovers the whole seconds that the division by 86400 may have blurred.
    return Date::fromSerial(joinSerial(n, std::round(timeFraction * 86400.0)));
}

// Returns 0 for no match. Takes the full name or its first three letters in any case: sep and
// September match, sept does not.
int monthFromName(std::string_view word)
{
    std::string w = lower(word);
    if (w.size() < 3) return 0;
    for (int m = 1; m <= 12; ++m) {
        std::string full = lower(monthName(m, false));
        if (w == full || w == full.substr(0, 3)) return m;
    }
    return 0;
}

}  // namespace

namespace detail {

// Nothing means the text has another shape; a result with valid false means the right shape but no
// such day.
std::optional<StoredDay> storedDayOf(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // As unsigned, a character below '0' wraps to a huge value, so the single test against 9
    // catches both sides.
    const auto digit = [&](std::size_t i) { return static_cast<unsigned>(text[i] - '0'); };
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (digit(i) > 9) return std::nullopt;
    StoredDay out;
    out.year = static_cast<int>(digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3));
    out.month = static_cast<int>(digit(5) * 10 + digit(6));
    out.day = static_cast<int>(digit(8) * 10 + digit(9));
    out.valid = out.year >= 100 && out.month >= 1 && out.month <= 12 && out.day >= 1 &&
                out.day <= daysInMonth(out.year, out.month);
    return out;
}

// Date::fromIso over text the caller holds: a column's text is read where
// SQLite keeps it, with no string made for each row.
std::optional<Date> isoDateOf(std::string_view text)
{
    // The form every date is stored in, "YYYY-MM-DD", read without the general parse.
    if (const std::optional<StoredDay> s = storedDayOf(text)) {
        // The shape was right but the day does not exist, so the general parse is not tried.
        if (!s->valid) return std::nullopt;
        return Date::fromSerial(static_cast<double>(dayNumber(s->year, s->month, s->day)));
    }
    // The general form allows outer blanks, one-digit months and days, and a time after a blank or
    // T, as in 2024-3-5T14:30.
    std::string_view s = trimBlanks(text);
    std::size_t i = 0;
    int y = 0, m = 0, d = 0;
    if (!readNumber(s, i, 4, 4, y) || i >= s.size() || s[i++] != '-') return std::nullopt;
    if (!readNumber(s, i, 1, 2, m) || i >= s.size() || s[i++] != '-') return std::nullopt;
    if (!readNumber(s, i, 1, 2, d)) return std::nullopt;
    double t = 0.0;
    if (i < s.size()) {
        if (s[i] != ' ' && s[i] != 'T') return std::nullopt;
        auto tp = parseTime(s.substr(i + 1));
        if (!tp) return std::nullopt;
        t = *tp;
    }
    return build(y, m, d, t);
}

}  // namespace detail

std::optional<Date> Date::fromIso(const std::string& text) { return detail::isoDateOf(text); }

// Reads day, month, year, with the month as a number or an English name and the same separator
// both times: 5-mar-24 is 5/3/2024.
std::optional<Date> Date::fromDmy(const std::string& text)
{
    std::string_view s = trimBlanks(text);
    std::size_t i = 0;
    int d = 0, m = 0, y = 0;
    if (!readNumber(s, i, 1, 2, d) || i >= s.size()) return std::nullopt;
    char sep = s[i];
    if (sep != '/' && sep != '-' && sep != '.' && sep != ' ') return std::nullopt;
    ++i;
    if (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) {
        std::size_t start = i;
        while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
        m = monthFromName(s.substr(start, i - start));
        if (m == 0) return std::nullopt;
    } else if (!readNumber(s, i, 1, 2, m)) {
        return std::nullopt;
    }
    if (i >= s.size() || s[i++] != sep) return std::nullopt;
    std::size_t yearStart = i;
    if (!readNumber(s, i, 1, 4, y)) return std::nullopt;
    // Two-digit years turn at 30: 29 gives 2029 and 30 gives 1930. Three digits are refused.
    if (i - yearStart <= 2) y += y < 30 ? 2000 : 1900;
    else if (i - yearStart != 4) return std::nullopt;
    double t = 0.0;
    if (i < s.size()) {
        if (s[i] != ' ') return std::nullopt;
        auto tp = parseTime(s.substr(i + 1));
        if (!tp) return std::nullopt;
        t = *tp;
    }
    return build(y, m, d, t);
}

bool Date::hasTime() const { return splitSerial(serial_).seconds != 0; }

int Date::year() const
{
    int y = 0, m = 0, d = 0;
    civilDate(splitSerial(serial_).days, y, m, d);
    return y;
}

int Date::month() const
{
    int y = 0, m = 0, d = 0;
    civilDate(splitSerial(serial_).days, y, m, d);
    return m;
}

int Date::day() const
{
    int y = 0, m = 0, d = 0;
    civilDate(splitSerial(serial_).days, y, m, d);
    return d;
}

int Date::hour() const { return splitSerial(serial_).seconds / 3600; }
int Date::minute() const { return splitSerial(serial_).seconds / 60 % 60; }
int Date::second() const { return splitSerial(serial_).seconds % 60; }

int Date::weekday() const
{
    // Day 0, 30/12/1899, was a Saturday.
    long long n = splitSerial(serial_).days;
    // The double remainder keeps negative days in range. Day 0 gives 6 + 1 = 7, Saturday, and day
    // 1 gives 1, Sunday.
    return static_cast<int>(((n % 7 + 7) % 7 + 6) % 7) + 1;
}

// Uses splitSerial rather than truncation, so a time that rounds up to midnight counts as the next
// day.
Date Date::dateOnly() const { return fromSerial(static_cast<double>(splitSerial(serial_).days)); }

// Keeps the time of day, and raises when the result leaves the date range.
Date Date::addDays(int days) const
{
    DayTime dt = splitSerial(serial_);
    double s = joinSerial(dt.days + days, dt.seconds);
    checkDateRange(s);
    return fromSerial(s);
}

// Counts calendar days and ignores the times: 23:00 to 01:00 the next morning is 1. Negative when
// other is earlier.
int Date::daysTo(Date other) const
{
    return static_cast<int>(splitSerial(other.serial_).days - splitSerial(serial_).days);
}

std::string Date::toIso() const
{
    DayTime dt = splitSerial(serial_);
    int y = 0, m = 0, d = 0;
    civilDate(dt.days, y, m, d);
    char buf[40];
    // Without a time the text has exactly the ten characters storedDayOf reads directly; both
    // forms can be read back by fromIso.
    if (dt.seconds == 0)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, dt.seconds / 3600,
                      dt.seconds / 60 % 60, dt.seconds % 60);
    return buf;
}

// The time of day is left out, so fromDmy recovers only the date.
std::string Date::toDmy() const
{
    int y = 0, m = 0, d = 0;
    civilDate(splitSerial(serial_).days, y, m, d);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
    return buf;
}

}  // namespace dao
