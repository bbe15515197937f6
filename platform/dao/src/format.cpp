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

using namespace detail;

namespace {

// ---------------------------------------------------------------- decimal digits

// A non-negative number as decimal digits, read from its 15 significant
// digits (as the language shows a Double) and rounded half away from zero.
struct Decimal {
    std::string whole;     // no leading zeros, "" for zero
    std::string fraction;  // exactly the requested number of digits
};

Decimal toDecimal(double magnitude, int decimals)
{
    std::string digits = "0";
    long pointPos = 1;
    if (magnitude != 0.0) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.14e", magnitude);
        digits = std::string(1, buf[0]) + std::string(buf + 2, 14);
        pointPos = std::strtol(std::strchr(buf, 'e') + 1, nullptr, 10) + 1;
    }
    auto digitAt = [&](long k) { return k >= 0 && k < static_cast<long>(digits.size()) ? digits[k] : '0'; };
    std::string all;
    for (long k = 0; k < pointPos; ++k) all += digitAt(k);
    for (long j = 1; j <= decimals; ++j) all += digitAt(pointPos - 1 + j);
    if (digitAt(pointPos + decimals) >= '5') {
        long i = static_cast<long>(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i >= 0) ++all[i];
        else all.insert(all.begin(), '1');
    }
    Decimal d;
    std::size_t cut = all.size() - static_cast<std::size_t>(decimals);
    d.whole = all.substr(0, cut);
    d.fraction = all.substr(cut);
    std::size_t nz = d.whole.find_first_not_of('0');
    d.whole = nz == std::string::npos ? "" : d.whole.substr(nz);
    return d;
}

// A Currency's digits exactly (its ten-thousandths), rounded the same way:
// amounts past 15 digits keep their paise.
Decimal toDecimal(Currency amount, int decimals)
{
    std::int64_t u = amount.units();
    unsigned long long magnitude = u < 0 ? 0ULL - static_cast<unsigned long long>(u) : static_cast<unsigned long long>(u);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llu%04llu", magnitude / Currency::Scale, magnitude % Currency::Scale);
    std::string all = buf;  // whole digits then exactly four decimals
    std::size_t wholeLen = all.size() - 4;
    if (decimals >= 4) {
        all.append(static_cast<std::size_t>(decimals - 4), '0');
    } else {
        bool up = all[wholeLen + static_cast<std::size_t>(decimals)] >= '5';
        all.resize(wholeLen + static_cast<std::size_t>(decimals));
        if (up) {
            long i = static_cast<long>(all.size()) - 1;
            while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
            if (i >= 0) ++all[static_cast<std::size_t>(i)];
            else all.insert(all.begin(), '1');
        }
    }
    Decimal d;
    std::size_t cut = all.size() - static_cast<std::size_t>(decimals);
    d.whole = all.substr(0, cut);
    d.fraction = all.substr(cut);
    std::size_t nz = d.whole.find_first_not_of('0');
    d.whole = nz == std::string::npos ? "" : d.whole.substr(nz);
    return d;
}

// A number to format: a double, or a Currency kept exact.
struct Amount {
    double value;
    std::optional<Currency> exact;
};

// ---------------------------------------------------------------- pattern sections

// Splits at ';' outside quotes and escapes.
std::vector<std::string> sections(const std::string& pattern)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '\\' && i + 1 < pattern.size()) {
            out.back() += c;
            out.back() += pattern[++i];
            continue;
        }
        if (!quoted && c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

enum class PartKind { Numeric, DateTime, Text, Literal };

// What a pattern section formats: digit placeholders make it numeric, date
// letters a date, @ & < > ! text.
PartKind kindOf(const std::string& section)
{
    bool date = false, text = false;
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if (c == '\\') {
            ++i;
            continue;
        }
        char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == '0' || c == '#') return PartKind::Numeric;
        if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'q' || l == 'w' ||
            l == 'c' || l == 't')
            date = true;
        if (c == '@' || c == '&' || c == '<' || c == '>' || c == '!') text = true;
    }
    if (date) return PartKind::DateTime;
    if (text) return PartKind::Text;
    return PartKind::Literal;
}

// The literal characters of a pattern: quotes and escapes removed.
std::string literalText(const std::string& section)
{
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == '\\' && i + 1 < section.size()) c = section[++i];
        out += c;
    }
    return out;
}

// ---------------------------------------------------------------- numbers

struct Token {
    enum Type { Zero, Hash, Point, Comma, Percent, Exponent, Literal } type;
    std::string text;  // literal text; for Exponent "E+" / "E-" / "e+" / "e-"
};

std::vector<Token> numericTokens(const std::string& section)
{
    std::vector<Token> out;
    bool quoted = false;
    auto literal = [&](char c) {
        if (!out.empty() && out.back().type == Token::Literal) out.back().text += c;
        else out.push_back({Token::Literal, std::string(1, c)});
    };
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (quoted) {
            literal(c);
            continue;
        }
        switch (c) {
        case '\\':
            if (i + 1 < section.size()) literal(section[++i]);
            break;
        case '0': out.push_back({Token::Zero, {}}); break;
        case '#': out.push_back({Token::Hash, {}}); break;
        case '.': out.push_back({Token::Point, {}}); break;
        case ',': out.push_back({Token::Comma, {}}); break;
        case '%':
            out.push_back({Token::Percent, {}});
            break;
        case 'E':
        case 'e':
            if (i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) {
                out.push_back({Token::Exponent, std::string{c, section[i + 1]}});
                ++i;
            } else {
                literal(c);
            }
            break;
        default: literal(c); break;
        }
    }
    return out;
}

std::string groupDigits(const std::string& digits, bool indian)
{
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        int fromRight = n - i;  // digits left including this one
        out += digits[static_cast<std::size_t>(i)];
        int left = fromRight - 1;
        if (left <= 0) continue;
        bool cut = indian ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
        if (cut) out += ',';
    }
    return out;
}

// What a numeric section asks for, worked out once: a report formats the
// same few patterns for every row.
struct NumberPlan {
    std::vector<Token> tokens;
    std::size_t end = 0;    // end of the mantissa placeholders
    std::size_t point = 0;  // the decimal point's token, or `end`
    bool percent = false;
    std::vector<std::size_t> intSlots;
    std::vector<std::size_t> fracSlots;
    int scaleCommas = 0;
    bool grouping = false;
    bool indian = false;
    std::size_t minWhole = 0;
};

NumberPlan planNumberSection(const std::string& section)
{
    NumberPlan plan;
    std::vector<Token>& tokens = plan.tokens;
    tokens = numericTokens(section);

    std::size_t& end = plan.end;
    end = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].type == Token::Exponent) {
            end = i;
            break;
        }
    std::size_t& point = plan.point;
    point = end;
    for (std::size_t i = 0; i < end; ++i)
        if (tokens[i].type == Token::Point) {
            point = i;
            break;
        }

    bool& percent = plan.percent;
    for (const Token& t : tokens) percent = percent || t.type == Token::Percent;

    // Integer placeholders, commas between them, and fraction placeholders.
    std::vector<std::size_t>& intSlots = plan.intSlots;
    std::vector<std::size_t> commaAfterSlots;  // how many slots precede each grouping comma
    for (std::size_t i = 0; i < point; ++i) {
        if (tokens[i].type == Token::Zero || tokens[i].type == Token::Hash) intSlots.push_back(i);
        if (tokens[i].type == Token::Comma && !intSlots.empty()) commaAfterSlots.push_back(intSlots.size());
    }
    std::vector<std::size_t>& fracSlots = plan.fracSlots;
    for (std::size_t i = point; i < end; ++i)
        if (tokens[i].type == Token::Zero || tokens[i].type == Token::Hash) fracSlots.push_back(i);

    // Commas after the last digit placeholder scale the number down by a
    // thousand each ("#,##0," shows thousands).
    int& scaleCommas = plan.scaleCommas;
    while (!commaAfterSlots.empty() && commaAfterSlots.back() >= intSlots.size()) {
        commaAfterSlots.pop_back();
        ++scaleCommas;
    }
    plan.grouping = !commaAfterSlots.empty();
    // Commas two places apart ask for Indian grouping (12,34,567).
    bool& indian = plan.indian;
    for (std::size_t i = 1; i < commaAfterSlots.size(); ++i)
        indian = indian || commaAfterSlots[i] - commaAfterSlots[i - 1] == 2;

    std::size_t& minWhole = plan.minWhole;
    for (std::size_t k = 0; k < intSlots.size(); ++k)
        if (tokens[intSlots[k]].type == Token::Zero) {
            minWhole = intSlots.size() - k;
            break;
        }

    return plan;
}

// The plan of a section, kept per thread by the section's text; past a few
// hundred sections the rest are planned each time (numbers never format
// inside a number, so the one spare plan is never in use twice).
const NumberPlan& numberPlan(const std::string& section)
{
    thread_local std::unordered_map<std::string, std::unique_ptr<const NumberPlan>> plans;
    if (auto it = plans.find(section); it != plans.end()) return *it->second;
    if (plans.size() < 256)
        return *plans.emplace(section, std::make_unique<const NumberPlan>(planNumberSection(section))).first->second;
    thread_local NumberPlan spare;
    spare = planNumberSection(section);
    return spare;
}

// Scientific patterns: scales magnitude to the pattern's digits before the
// point and gives the exponent as the pattern writes it.
std::string fmtNumExponentText(const NumberPlan& plan, double& magnitude, int decimals)
{
    const std::vector<Token>& tokens = plan.tokens;
    const std::size_t end = plan.end;
    const std::vector<std::size_t>& intSlots = plan.intSlots;
    const std::size_t minWhole = plan.minWhole;
    // Scientific: one digit before the point (or as many as the pattern forces).
    int intDigits = intSlots.empty() ? 1 : static_cast<int>(std::max<std::size_t>(1, minWhole));
    int exp10 = 0;
    if (magnitude != 0.0) {
        exp10 = static_cast<int>(std::floor(std::log10(magnitude))) - (intDigits - 1);
        Decimal probe = toDecimal(magnitude / std::pow(10.0, exp10), decimals);
        if (static_cast<int>(probe.whole.size()) > intDigits) ++exp10;
        magnitude /= std::pow(10.0, exp10);
    }
    std::size_t expDigits = 0;
    bool expForced = false;
    for (std::size_t i = end + 1; i < tokens.size(); ++i) {
        if (tokens[i].type == Token::Zero) {
            ++expDigits;
            expForced = true;
        } else if (tokens[i].type == Token::Hash) {
            ++expDigits;
        } else {
            break;
        }
    }
    std::string e = std::to_string(std::abs(exp10));
    if (expForced)
        while (e.size() < expDigits) e.insert(e.begin(), '0');
    char sign = exp10 < 0 ? '-' : (tokens[end].text[1] == '+' ? '+' : '\0');
    return std::string(1, tokens[end].text[0]) + (sign ? std::string(1, sign) : std::string()) + e;
}

// The digits each integer placeholder prints, filled from the right; the
// leftmost takes whatever is left over.
std::vector<std::string> fmtNumIntegerSlotText(const NumberPlan& plan, const std::string& whole)
{
    const std::vector<std::size_t>& intSlots = plan.intSlots;
    const bool grouping = plan.grouping, indian = plan.indian;
    std::vector<std::string> slotText(intSlots.size());
    if (!intSlots.empty()) {
        if (grouping) {
            slotText[0] = groupDigits(whole, indian);
        } else {
            std::size_t pos = whole.size();
            for (std::size_t k = intSlots.size(); k-- > 0;) {
                if (k == 0) {
                    slotText[k] = whole.substr(0, pos);
                } else if (pos > 0) {
                    slotText[k] = whole.substr(pos - 1, 1);
                    --pos;
                }
            }
        }
    }
    return slotText;
}

std::string formatNumberSection(const Amount& amount, const std::string& section, bool withSign)
{
    const double value = amount.value;
    const NumberPlan& plan = numberPlan(section);
    const std::vector<Token>& tokens = plan.tokens;
    const std::size_t end = plan.end, point = plan.point;
    const bool percent = plan.percent, grouping = plan.grouping, indian = plan.indian;
    const std::vector<std::size_t>& intSlots = plan.intSlots;
    const std::vector<std::size_t>& fracSlots = plan.fracSlots;
    const int scaleCommas = plan.scaleCommas;
    const std::size_t minWhole = plan.minWhole;

    double magnitude = std::fabs(value) * (percent ? 100.0 : 1.0) / std::pow(1000.0, scaleCommas);
    const int decimals = static_cast<int>(fracSlots.size());

    const std::string exponentText = end < tokens.size() ? fmtNumExponentText(plan, magnitude, decimals) : std::string();

    const bool exact = amount.exact && !percent && scaleCommas == 0 && end == tokens.size();
    Decimal d = exact ? toDecimal(*amount.exact, decimals) : toDecimal(magnitude, decimals);
    bool negative = value < 0 && (!d.whole.empty() || d.fraction.find_first_not_of('0') != std::string::npos);

    std::string whole = d.whole;
    while (whole.size() < minWhole) whole.insert(whole.begin(), '0');

    // Fraction: '#' places drop their trailing zeros.
    std::string fraction = d.fraction;
    for (std::size_t k = fracSlots.size(); k-- > 0;) {
        if (tokens[fracSlots[k]].type == Token::Zero || fraction[k] != '0') break;
        fraction.pop_back();
    }

    const std::vector<std::string> slotText = fmtNumIntegerSlotText(plan, whole);

    std::string out = withSign && negative ? "-" : "";
    std::size_t slot = 0, fracSlot = 0;
    bool exponentWritten = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i >= end && !exponentWritten) {
            out += exponentText;
            exponentWritten = true;
            // The exponent's own digit placeholders are spent.
            while (i + 1 < tokens.size() && (tokens[i + 1].type == Token::Zero || tokens[i + 1].type == Token::Hash)) ++i;
            continue;
        }
        switch (t.type) {
        case Token::Zero:
        case Token::Hash:
            if (i < point) {
                out += slotText[slot++];
            } else {
                if (fracSlot < fraction.size()) out += fraction[fracSlot];
                ++fracSlot;
            }
            break;
        case Token::Point:
            if (i == point) {
                // No integer placeholders: the whole part still shows.
                if (intSlots.empty()) out += grouping ? groupDigits(whole, indian) : whole;
                out += '.';
            }
            break;
        case Token::Comma: break;
        case Token::Percent: out += '%'; break;
        case Token::Exponent: break;
        case Token::Literal: out += t.text; break;
        }
    }
    return out;
}

std::string formatNumber(const Variant& v, const std::vector<std::string>& parts)
{
    Amount a{v.toDouble(), std::nullopt};
    if (const auto* c = std::get_if<Currency>(&v.storage())) a.exact = *c;
    if (a.value < 0 && parts.size() >= 2 && !parts[1].empty()) return formatNumberSection(a, parts[1], false);
    if (a.value == 0 && parts.size() >= 3 && !parts[2].empty()) return formatNumberSection(a, parts[2], false);
    return formatNumberSection(a, parts[0], true);
}

// ---------------------------------------------------------------- dates

std::string two(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string generalDate(Date d) { return Variant(d).toString(); }

struct FmtDateToken {
    std::string code;  // lower-case letters run, "" for literal
    std::string text;  // literal text
};

// Tokens first, so that "m" after an hour can be read as minutes; ampm12 is
// set when the pattern holds an AM/PM marker.
std::vector<FmtDateToken> fmtDateTokens(const std::string& section, bool& ampm12)
{
    std::vector<FmtDateToken> toks;
    std::size_t i = 0;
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
            std::size_t close = section.find('"', i + 1);
            if (close == std::string::npos) close = section.size();
            toks.push_back({"", section.substr(i + 1, close - i - 1)});
            i = close + 1;
        } else if (c == '\\' && i + 1 < section.size()) {
            toks.push_back({"", std::string(1, section[i + 1])});
            i += 2;
        } else if (startsWithNoCase("am/pm") || startsWithNoCase("a/p")) {
            std::size_t n = startsWithNoCase("am/pm") ? 5 : 3;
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
    int hour12 = d.hour() % 12 == 0 ? 12 : d.hour() % 12;
    int hour = ampm12 ? hour12 : d.hour();
    switch (l) {
    case 'd':
        if (n == 1) out += std::to_string(d.day());
        else if (n == 2) out += two(d.day());
        else if (n == 3) out += weekdayName(d.weekday(), true);
        else if (n == 4) out += weekdayName(d.weekday(), false);
        else if (n == 5) out += d.toDmy();
        else out += format(Variant(d), "Long Date");
        break;
    case 'm':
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
        if (n == 1 || n == 3) out += std::to_string(dayOfYear(d));
        else if (n == 2) out += two(d.year() % 100);
        else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d", d.year());
            out += buf;
        }
        break;
    case 'h': out += n == 1 ? std::to_string(hour) : two(hour); break;
    case 'n': out += n == 1 ? std::to_string(d.minute()) : two(d.minute()); break;
    case 's': out += n == 1 ? std::to_string(d.second()) : two(d.second()); break;
    case 'w':
        out += n == 1 ? std::to_string(d.weekday()) : std::to_string(weekOfYear(d, 1));
        break;
    case 'q': out += std::to_string((d.month() - 1) / 3 + 1); break;
    case 'c': out += generalDate(d); break;
    case 't':
        if (n == 5) out += longTime(d.hour() * 3600 + d.minute() * 60 + d.second());
        else out += k;
        break;
    default: break;
    }
    return out;
}

std::string formatDateSection(Date d, const std::string& section)
{
    bool ampm12 = false;
    const std::vector<FmtDateToken> toks = fmtDateTokens(section, ampm12);
    std::string out;
    bool afterHour = false;
    for (const FmtDateToken& t : toks) {
        const std::string& k = t.code;
        if (k.empty()) {
            out += t.text;
            continue;
        }
        if (k == "ampm") {
            out += fmtDateAmPm(d, t.text);
            continue;
        }
        out += fmtDateCode(d, k, ampm12, afterHour);
        afterHour = k[0] == 'h';
    }
    return out;
}

// ---------------------------------------------------------------- text

std::string formatText(const std::string& text, const std::string& section)
{
    bool lower = false, upper = false, leftToRight = false;
    std::vector<std::pair<char, std::string>> toks;  // '@', '&' or literal (0)
    bool quoted = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && c == '\\' && i + 1 < section.size()) {
            toks.push_back({0, std::string(1, section[++i])});
        } else if (!quoted && (c == '@' || c == '&')) {
            toks.push_back({c, {}});
        } else if (!quoted && c == '<') {
            lower = true;
        } else if (!quoted && c == '>') {
            upper = true;
        } else if (!quoted && c == '!') {
            leftToRight = true;
        } else {
            toks.push_back({0, std::string(1, c)});
        }
    }
    std::string s = upper ? dao::upper(text) : lower ? dao::lower(text) : text;
    std::size_t slots = 0;
    for (const auto& t : toks) slots += t.first != 0;
    if (slots == 0) return s;

    // Characters fill the placeholders from the right unless "!" is given;
    // what does not fit goes to the first (or last) placeholder.
    std::vector<std::string> fill(slots);
    if (!leftToRight) {
        std::size_t pos = s.size();
        for (std::size_t k = slots; k-- > 0;) {
            if (k == 0) fill[k] = s.substr(0, pos);
            else if (pos > 0) fill[k] = s.substr(--pos, 1);
        }
    } else {
        std::size_t pos = 0;
        for (std::size_t k = 0; k < slots; ++k) {
            if (k + 1 == slots) fill[k] = pos < s.size() ? s.substr(pos) : "";
            else if (pos < s.size()) fill[k] = s.substr(pos++, 1);
        }
    }
    std::string out;
    std::size_t k = 0;
    for (const auto& t : toks) {
        if (t.first == 0) {
            out += t.second;
            continue;
        }
        std::string f = fill[k++];
        out += f.empty() && t.first == '@' ? " " : f;
    }
    return out;
}

// ---------------------------------------------------------------- named formats

// The program's machine settings: amounts group 12,34,567.89, dates read
// dd/mm/yyyy, the long time is "h:mm:ss AM"; the named money format shows no
// currency sign.
const char* namedPattern(const std::string& lowerName)
{
    struct Named {
        const char* name;
        const char* pattern;
    };
    static const Named table[] = {
        {"currency", "##,##,##0.00"},  {"fixed", "0.00"},          {"standard", "##,##,##0.00"},
        {"percent", "0.00%"},          {"scientific", "0.00E+00"}, {"short date", "dd/mm/yyyy"},
        {"medium date", "dd-mmm-yy"},  {"long date", "dd mmmm yyyy"}, {"short time", "hh:nn"},
        {"medium time", "hh:nn AM/PM"}, {"long time", "h:nn:ss AM/PM"},
    };
    for (const Named& n : table)
        if (lowerName == n.name) return n.pattern;
    return nullptr;
}

bool isDateText(const Variant& v, Date& out)
{
    try {
        out = v.toDate();
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace

std::string format(const Variant& value, const std::string& pattern)
{
    if (value.isNull()) {
        std::vector<std::string> parts = sections(pattern);
        return parts.size() >= 4 ? literalText(parts[3]) : std::string();
    }
    if (value.isEmpty()) return {};

    // The pattern's name and sections are read once for all the values it formats.
    struct Split {
        std::string name;
        std::vector<std::string> parts;
        PartKind kind;
    };
    // Kept entries are never dropped (a date's long form formats inside a
    // format); past a few hundred patterns the rest are read each time.
    thread_local std::unordered_map<std::string, std::unique_ptr<const Split>> splits;
    std::unique_ptr<const Split> unkept;
    const Split* found = nullptr;
    if (auto seen = splits.find(pattern); seen != splits.end()) {
        found = seen->second.get();
    } else {
        std::vector<std::string> p = sections(pattern);
        const PartKind k = kindOf(p[0]);
        auto made = std::make_unique<const Split>(Split{lower(trimBlanks(pattern)), std::move(p), k});
        found = made.get();
        if (splits.size() < 256) splits.emplace(pattern, std::move(made));
        else unkept = std::move(made);
    }
    const Split& split = *found;
    const std::string& name = split.name;
    if (name.empty() || name == "general date" || name == "general number") {
        if (name == "general number" && value.isNumeric()) return doubleToText(value.toDouble());
        return value.toString();
    }
    if (name == "yes/no" || name == "true/false" || name == "on/off") {
        if (!value.isNumeric() && !std::holds_alternative<bool>(value.storage())) return value.toString();
        bool on = value.toBool();
        if (name == "yes/no") return on ? "Yes" : "No";
        if (name == "true/false") return on ? "True" : "False";
        return on ? "On" : "Off";
    }
    if (const char* named = namedPattern(name)) return format(value, named);

    const std::vector<std::string>& parts = split.parts;
    switch (split.kind) {
    case PartKind::Numeric: {
        if (value.isText() && !value.isNumeric()) return value.toString();
        if (std::holds_alternative<Bytes>(value.storage())) return value.toString();
        return formatNumber(value, parts);
    }
    case PartKind::DateTime: {
        Date d;
        if (value.isText() ? isDateText(value, d) : value.isDate() || value.isNumeric()) {
            if (!value.isText()) d = value.toDate();
            return formatDateSection(d, parts[0]);
        }
        return value.toString();
    }
    case PartKind::Text: return formatText(value.toString(), parts[0]);
    case PartKind::Literal:
        if (value.isNumeric() && !value.isText()) return formatNumber(value, parts);
        return formatText(value.toString(), parts[0]);
    }
    return value.toString();
}

}  // namespace dao
