#pragma once
// Text helpers shared by the value and format code of the layer.

#include <dao/text.h>
#include <dao/value.h>

#include <optional>
#include <string>
#include <string_view>

namespace dao::detail {

// The number a whole text stands for, as CDbl reads it: blanks around it,
// a sign, grouping commas in the whole part, a decimal point, an exponent
// (E or D), or &H / &O prefixes. nullopt when the text is not a number.
std::optional<double> parseNumber(std::string_view text);

// CStr of a Double (15 significant digits) or a Single (7): "0.1", "1E+20", "1.5E-07".
std::string doubleToText(double value, int significantDigits = 15);

// "HH:MM[:SS]" with optional AM/PM; the fraction of a day, nullopt when malformed.
std::optional<double> parseTime(std::string_view text);

std::string_view trimBlanks(std::string_view text);
// Date::fromIso of text held elsewhere (a column's text), without a copy.
std::optional<Date> isoDateOf(std::string_view text);
// The form every date is stored in, "YYYY-MM-DD", as its parts: none for
// other text; `valid` false for a day its month lacks (31/02).
struct StoredDay {
    int year = 0, month = 0, day = 0;
    bool valid = false;
};
std::optional<StoredDay> storedDayOf(std::string_view text);
// Lower case of names and words: dao::lower (dao/text.h).

// Day number (days from 30/12/1899) of a calendar date, no range check.
long long dayNumber(long long year, int month, int day);
// Calendar date of a day number.
void civilDate(long long days, int& year, int& month, int& day);

// A serial split into its whole-day part and the seconds of the day, the
// time counting forward from the day also before 1899.
struct DayTime {
    long long days;
    int seconds;
};
DayTime splitSerial(double serial);
double joinSerial(long long days, double secondsOfDay);
// "January" / "Jan", "Sunday" / "Sun" (weekday 1 = Sunday).
std::string monthName(int month, bool abbreviated);
std::string weekdayName(int weekday, bool abbreviated);

// The machine's long time form, "h:mm:ss AM" (midnight is "12:00:00 AM").
std::string longTime(int secondsOfDay);

// Throws Error 6 when the serial lies outside 1/1/100 .. 31/12/9999.
void checkDateRange(double serial);

// Day 1 is 1 January; week 1 is the one holding 1 January.
int dayOfYear(Date d);
int weekOfYear(Date d, int firstDayOfWeek);

}  // namespace dao::detail
