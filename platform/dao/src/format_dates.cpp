// Date and time sections: runs of d m y h n s w q c t and the AM/PM markers.

#include <dao/error.h>
#include <dao/format.h>

#include "format_parts.h"
#include "value_text.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace dao {

using namespace detail;

namespace patterns {

namespace {

// A number padded with zeros to `width` digits, as "%0*d" gives it: a date
// in every row of a long print is formatted without the printf machinery.
std::string padded(int n, int width)
{
    // The sign counts towards the width here, so -5 at width 4 gives "-005". The loop below could
    // not do this, since % yields negative digits for a negative number.
    if (n < 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%0*d", width, n);
        return buf;
    }
    // Digits are written backwards from the end of the buffer. The width must not exceed its 12
    // characters; the callers here ask for 2 or 4.
    char buf[12];
    char* end = buf + sizeof buf;
    char* p = end;
    // Tests after the first digit, so zero still prints one.
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (end - p < width) *--p = '0';
    return std::string(p, end);
}

std::string two(int n) { return padded(n, 2); }

std::string generalDate(Date d) { return Variant(d).toString(); }

// Tokens first, so that "m" after an hour can be read as minutes; ampm12 is
// set when the pattern holds an AM/PM marker.
std::vector<FmtDateToken> fmtDateTokens(const std::string& section, bool& ampm12)
{
    // A token with an empty code is literal text, "ampm" is the marker, and any other code is a
    // run of one lower-case letter whose length picks the form.
    std::vector<FmtDateToken> toks;
    std::size_t i = 0;
    // Lowers the section's side alone, so `what` must be given in lower case.
    auto startsWithNoCase = [&](const char* what) {
        std::size_t n = std::char_traits<char>::length(what);
        if (i + n > section.size()) return false;
        for (std::size_t k = 0; k < n; ++k)
            if (std::tolower(static_cast<unsigned char>(section[i + k])) != what[k]) return false;
        return true;
    };
    while (i < section.size()) {
        char c = section[i];
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '"') {
            // An unclosed quote runs to the end of the section; i then lands past the end and the
            // loop stops.
            std::size_t close = section.find('"', i + 1);
            if (close == std::string::npos) close = section.size();
            toks.push_back({"", section.substr(i + 1, close - i - 1)});
            i = close + 1;
        } else if (c == '\\' && i + 1 < section.size()) {
            toks.push_back({"", std::string(1, section[i + 1])});
            i += 2;
        } else if (startsWithNoCase("am/pm") || startsWithNoCase("a/p")) {
            std::size_t n = startsWithNoCase("am/pm") ? 5 : 3;
            // Keeps the marker as the pattern spells it, because fmtDateAmPm takes its case from
            // there. The short "ampm" below is replaced by the upper-case form.
            toks.push_back({"ampm", section.substr(i, n)});
            ampm12 = true;
            i += n;
        } else if (startsWithNoCase("ampm")) {
            toks.push_back({"ampm", "AM/PM"});
            ampm12 = true;
            i += 4;
        } else if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'w' || l == 'q' ||
                   l == 'c' || l == 't') {
            std::size_t j = i;
            while (j < section.size() && std::tolower(static_cast<unsigned char>(section[j])) == l) ++j;
            // Runs ignore case, so "Mmm" is a single run of three and is stored as "mmm".
            toks.push_back({std::string(j - i, l), {}});
            i = j;
        } else {
            toks.push_back({"", std::string(1, c)});
            ++i;
        }
    }
    return toks;
}

std::string fmtDateAmPm(Date d, const std::string& s)
{
    // Noon counts as pm and midnight as am.
    bool pm = d.hour() >= 12;
    if (s.size() == 3)  // A/P or a/p
        return std::string(1, pm ? s[2] : s[0]);
    // AM/PM keeps the pattern's case: am/pm gives "am".
    bool lower = std::islower(static_cast<unsigned char>(s[0])) != 0;
    return pm ? (lower ? "pm" : "PM") : (lower ? "am" : "AM");
}

// One run of a letter (k), "m" read as minutes right after an hour.
std::string fmtDateCode(Date d, const std::string& k, bool ampm12, bool afterHour)
{
    std::string out;
    std::size_t n = k.size();
    const char l = k[0];
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    int hour12 = d.hour() % 12 == 0 ? 12 : d.hour() % 12;
    int hour = ampm12 ? hour12 : d.hour();
    switch (l) {
    // Six or more d's go back through format with a named pattern. That ends there, because its
    // longest run of d has four letters.
    case 'd':
        if (n == 1) out += std::to_string(d.day());
        else if (n == 2) out += two(d.day());
        else if (n == 3) out += weekdayName(d.weekday(), true);
        else if (n == 4) out += weekdayName(d.weekday(), false);
        else if (n == 5) out += d.toDmy();
        else out += format(Variant(d), "Long Date");
        break;
    case 'm':
        // One or two m's can be minutes; "mmm" right after an hour is still a month name.
        if (afterHour && n <= 2) {
            out += n == 1 ? std::to_string(d.minute()) : two(d.minute());
        } else if (n == 1) {
            out += std::to_string(d.month());
        } else if (n == 2) {
            out += two(d.month());
        } else {
            out += monthName(d.month(), n == 3);
        }
        break;
    case 'y':
        // One or three y's give the day of the year, not the year; two give 2005 as "05".
        if (n == 1 || n == 3) out += std::to_string(dayOfYear(d));
        else if (n == 2) out += two(d.year() % 100);
        else out += padded(d.year(), 4);
        break;
    case 'h': out += n == 1 ? std::to_string(hour) : two(hour); break;
    case 'n': out += n == 1 ? std::to_string(d.minute()) : two(d.minute()); break;
    case 's': out += n == 1 ? std::to_string(d.second()) : two(d.second()); break;
    case 'w':
        out += n == 1 ? std::to_string(d.weekday()) : std::to_string(weekOfYear(d, 1));
        break;
    // Whole-number division: November gives (11 - 1) / 3 + 1 = 4.
    case 'q': out += std::to_string((d.month() - 1) / 3 + 1); break;
    case 'c': out += generalDate(d); break;
    case 't':
        // The time is passed on as seconds since midnight: 13:05:09 is 47109. A run of t of
        // another length prints as the letters themselves.
        if (n == 5) out += longTime(d.hour() * 3600 + d.minute() * 60 + d.second());
        else out += k;
        break;
    default: break;
    }
    return out;
}

}  // namespace

DatePlan planDateSection(const std::string& section)
{
    DatePlan plan;
    // The whole section is read before any value is formatted, so a marker at the end of the
    // pattern also switches the hours before it to the 12-hour clock.
    plan.tokens = fmtDateTokens(section, plan.ampm12);
    return plan;
}

std::string formatDateSection(Date d, const DatePlan& plan)
{
    std::string out;
    // Literals and AM/PM markers leave this flag alone, so the ':' in "hh:mm" does not break the
    // link. Any other code clears it: in "hh:mm dd/mm" the first mm is minutes, the second the
    // month.
    bool afterHour = false;
    for (const FmtDateToken& t : plan.tokens) {
        const std::string& k = t.code;
        if (k.empty()) {
            out += t.text;
            continue;
        }
        if (k == "ampm") {
            out += fmtDateAmPm(d, t.text);
            continue;
        }
        out += fmtDateCode(d, k, plan.ampm12, afterHour);
        afterHour = k[0] == 'h';
    }
    return out;
}

}  // namespace patterns
}  // namespace dao
