// Number sections: digit placeholders, grouping (Indian or by thousands),
// scaling commas, percent and exponent; a Currency keeps its exact paise.

#include <dao/format.h>

#include "format_parts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace dao {

namespace patterns {

namespace {

// ---------------------------------------------------------------- decimal digits

// A non-negative number as decimal digits, read from its 15 significant
// digits (as the language shows a Double) and rounded half away from zero.
struct Decimal {
    std::string whole;     // no leading zeros, "" for zero
    std::string fraction;  // exactly the requested number of digits
};

// One up in the last digit, carrying through nines ("199" -> "200", "99" -> "100").
void carryUp(std::string& all)
{
    // The index is signed so that it can run to -1 when all digits are nines. An empty string also
    // ends there and becomes "1", which is how 0.7 with no decimals rounds to 1.
    long i = static_cast<long>(all.size()) - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') all[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) ++all[static_cast<std::size_t>(i)];
    else all.insert(all.begin(), '1');
}

// The rounded digits split at the point, the whole part without leading zeros.
Decimal splitDigits(const std::string& all, int decimals)
{
    Decimal d;
    // Counts from the right, so a digit added in front by carryUp goes to the whole part: "999"
    // with two decimals becomes "1000" and splits into "10" and "00". The input must hold at least
    // `decimals` digits.
    std::size_t cut = all.size() - static_cast<std::size_t>(decimals);
    d.whole = all.substr(0, cut);
    d.fraction = all.substr(cut);
    std::size_t nz = d.whole.find_first_not_of('0');
    d.whole = nz == std::string::npos ? "" : d.whole.substr(nz);
    return d;
}

// Rounds the decimal digits, not the binary value: 2.675 with two decimals reads as
// 2.67500000000000 and gives 2.68, though the stored double lies slightly below 2.675. The
// magnitude must be finite and not negative.
Decimal toDecimal(double magnitude, int decimals)
{
    std::string digits = "0";
    long pointPos = 1;
    if (magnitude != 0.0) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.14e", magnitude);
        digits = std::string(1, buf[0]) + std::string(buf + 2, 14);
        // The number of digits before the point: 1234.5 prints as 1.2345...e+03 and gives 4. For
        // numbers below 0.1 it is negative.
        pointPos = std::strtol(std::strchr(buf, 'e') + 1, nullptr, 10) + 1;
    }
    // Positions outside the stored digits read as '0'. That supplies the zeros after the point in
    // 0.00123, where pointPos is -2, and those at the end of large numbers.
    auto digitAt = [&](long k) { return k >= 0 && k < static_cast<long>(digits.size()) ? digits[k] : '0'; };
    std::string all;
    for (long k = 0; k < pointPos; ++k) all += digitAt(k);
    for (long j = 1; j <= decimals; ++j) all += digitAt(pointPos - 1 + j);
    // Looks at the first dropped digit alone, which is enough for rounding half away from zero.
    if (digitAt(pointPos + decimals) >= '5') carryUp(all);
    return splitDigits(all, decimals);
}

// A Currency's digits exactly (its ten-thousandths), rounded the same way:
// amounts past 15 digits keep their paise.
Decimal toDecimal(Currency amount, int decimals)
{
    std::int64_t u = amount.units();
    // Negates in unsigned arithmetic, because the most negative 64-bit value has no positive
    // signed counterpart.
    unsigned long long magnitude = u < 0 ? 0ULL - static_cast<unsigned long long>(u) : static_cast<unsigned long long>(u);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llu%04llu", magnitude / Currency::Scale, magnitude % Currency::Scale);
    std::string all = buf;  // whole digits then exactly four decimals
    std::size_t wholeLen = all.size() - 4;
    if (decimals >= 4) {
        all.append(static_cast<std::size_t>(decimals - 4), '0');
    } else {
        // The deciding digit is read before resize cuts it off. For 12.3456 with two decimals the
        // digits are "123456"; the '5' at index 4 rounds "1234" up to "1235", giving 12.35.
        bool up = all[wholeLen + static_cast<std::size_t>(decimals)] >= '5';
        all.resize(wholeLen + static_cast<std::size_t>(decimals));
        if (up) carryUp(all);
    }
    return splitDigits(all, decimals);
}

// A number to format: a double, or a Currency kept exact.
struct Amount {
    // The double picks the section and the sign even when the exact amount supplies the digits.
    double value;
    std::optional<Currency> exact;
};

// ---------------------------------------------------------------- numbers

std::vector<Token> numericTokens(const std::string& section)
{
    std::vector<Token> out;
    bool quoted = false;
    // Joins neighbouring literal characters into one token, so a quoted word is written in one
    // piece.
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
            // An E without a sign after it is plain text. The token keeps both characters, because
            // fmtNumExponentText takes the letter's case and the sign rule from them.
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
        // Stops before a comma could follow the last digit; with nothing left, left % 3 == 0 would
        // hold too.
        if (left <= 0) continue;
        // Indian grouping cuts before the last three digits and then every two: 1234567 has cuts
        // with 5 and 3 digits left, giving 12,34,567.
        bool cut = indian ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
        if (cut) out += ',';
    }
    return out;
}

NumberPlan planNumberSection(const std::string& section)
{
    NumberPlan plan;
    std::vector<Token>& tokens = plan.tokens;
    tokens = numericTokens(section);

    // Index of the exponent token, or the token count when there is none; formatNumberSection uses
    // that equality to choose the stack path.
    std::size_t& end = plan.end;
    end = tokens.size();
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].type == Token::Exponent) {
            end = i;
            break;
        }
    std::size_t& point = plan.point;
    // Without a point this equals end, so the places before the exponent all count as integer
    // places and the fraction list stays empty. Later points are not printed.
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
        // A comma before the first digit place is ignored. The others are noted by how many places
        // precede them.
        if (tokens[i].type == Token::Comma && !intSlots.empty()) commaAfterSlots.push_back(intSlots.size());
    }
    std::vector<std::size_t>& fracSlots = plan.fracSlots;
    for (std::size_t i = point; i < end; ++i)
        if (tokens[i].type == Token::Zero || tokens[i].type == Token::Hash) fracSlots.push_back(i);

    // Commas after the last digit placeholder scale the number down by a
    // thousand each ("#,##0," shows thousands).
    int& scaleCommas = plan.scaleCommas;
    // Runs before grouping is decided, so trailing commas do not count as grouping. "#,##0," has
    // four places and commas after 1 and 4: the second scales, the first still groups, and 1234567
    // shows as 1,235.
    while (!commaAfterSlots.empty() && commaAfterSlots.back() >= intSlots.size()) {
        commaAfterSlots.pop_back();
        ++scaleCommas;
    }
    plan.grouping = !commaAfterSlots.empty();
    // Commas two places apart ask for Indian grouping (12,34,567).
    bool& indian = plan.indian;
    // "##,##,##0" has commas after 2 and 4 places and is Indian; "#,###,##0" has them after 1 and
    // 4 and is not. A single comma, as in "#,##0", means thousands.
    for (std::size_t i = 1; i < commaAfterSlots.size(); ++i)
        indian = indian || commaAfterSlots[i] - commaAfterSlots[i - 1] == 2;

    std::size_t& minWhole = plan.minWhole;
    // The leftmost '0' forces all places from it to the right, whatever they are: "#0##" needs at
    // least three digits.
    for (std::size_t k = 0; k < intSlots.size(); ++k)
        if (tokens[intSlots[k]].type == Token::Zero) {
            minWhole = intSlots.size() - k;
            break;
        }

    return plan;
}

// Scientific patterns: scales magnitude to the pattern's digits before the
// point and gives the exponent as the pattern writes it.
std::string fmtNumExponentText(const NumberPlan& plan, double& magnitude, int decimals)
{
    // Changes the caller's magnitude to the mantissa, so it must run before the digits are taken.
    const std::vector<Token>& tokens = plan.tokens;
    const std::size_t end = plan.end;
    const std::vector<std::size_t>& intSlots = plan.intSlots;
    const std::size_t minWhole = plan.minWhole;
    // Scientific: one digit before the point (or as many as the pattern forces).
    int intDigits = intSlots.empty() ? 1 : static_cast<int>(std::max<std::size_t>(1, minWhole));
    int exp10 = 0;
    if (magnitude != 0.0) {
        exp10 = static_cast<int>(std::floor(std::log10(magnitude))) - (intDigits - 1);
        // Rounding can push the mantissa up by a digit: 9.999 with two decimals becomes 10.00.
        // Raising the exponent by one gives 1.00E+01 instead of 10.00E+00.
        Decimal probe = toDecimal(magnitude / std::pow(10.0, exp10), decimals);
        if (static_cast<int>(probe.whole.size()) > intDigits) ++exp10;
        magnitude /= std::pow(10.0, exp10);
    }
    std::size_t expDigits = 0;
    bool expForced = false;
    // Counts the placeholders directly after the exponent. A single '0' among them pads the
    // exponent to the full count, so "E+00" writes 4 as 04; with '#' alone there is no padding.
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
    // A minus is written under either form; a plus appears for "E+" and is left out for "E-".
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
        // A grouped number goes into the first place as one piece and the other places stay blank,
        // so literals between the places come after the number.
        if (grouping) {
            slotText[0] = groupDigits(whole, indian);
        } else {
            // Digits not yet handed out. With "00-00" and 12345 the places take "12", "3", "4" and
            // "5", which prints 123-45.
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

// A number's text in room on the stack; `over` once it no longer fits.
struct StackText {
    char b[96];
    std::size_t n = 0;
    bool over = false;
    void put(char c)
    {
        if (n < sizeof b) b[n++] = c;
        else over = true;
    }
    void put(const char* s, std::size_t len)
    {
        // A piece that does not fit is left out whole and marks the text as spoiled; callers check
        // `over` before using the result. n never passes the buffer size, so the subtraction
        // cannot wrap.
        if (len > sizeof b - n) {
            over = true;
            return;
        }
        std::memcpy(b + n, s, len);
        n += len;
    }
};

// The digits toDecimal gives, written on the stack: every whole digit (with
// leading zeros) then exactly `decimals` of the fraction; false when they
// do not fit (the caller then takes the string path).
bool stackDigits(const Amount& amount, double magnitude, int decimals, bool exact, StackText& all)
{
    // Bounds the fraction; together with the limit on pointPos below, at most 64 digits are
    // written, which leaves room for a carry.
    if (decimals > 24) return false;
    if (exact) {
        std::int64_t u = amount.exact->units();
        unsigned long long m = u < 0 ? 0ULL - static_cast<unsigned long long>(u) : static_cast<unsigned long long>(u);
        unsigned long long whole = m / Currency::Scale, frac = m % Currency::Scale;
        char rev[24];
        int k = 0;
        do {
            rev[k++] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        while (k > 0) all.put(rev[--k]);
        const std::size_t wholeLen = all.n;
        // Picks out the four decimals from the left, keeping zeros: a remainder of 50 gives 0050.
        for (unsigned long long div = 1000; div != 0; div /= 10) all.put(static_cast<char>('0' + frac / div % 10));
        if (decimals >= 4) {
            for (int j = 4; j < decimals; ++j) all.put('0');
        } else {
            // Read before the length is cut. The rounding must match carryUp, so that both paths
            // print the same text.
            const bool up = all.b[wholeLen + static_cast<std::size_t>(decimals)] >= '5';
            all.n = wholeLen + static_cast<std::size_t>(decimals);
            if (up) {
                std::size_t i = all.n;
                while (i > 0 && all.b[i - 1] == '9') all.b[--i] = '0';
                if (i > 0) {
                    ++all.b[i - 1];
                } else {
                    // All digits were nines: they have become zeros and move one place right to
                    // make room for the 1. The areas overlap, hence memmove.
                    std::memmove(all.b + 1, all.b, all.n);
                    all.b[0] = '1';
                    ++all.n;
                }
            }
        }
        return !all.over;
    }
    char digits[16] = {'0'};
    long digitCount = 1, pointPos = 1;
    if (magnitude != 0.0) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.14e", magnitude);
        digits[0] = buf[0];
        std::memcpy(digits + 1, buf + 2, 14);
        digitCount = 15;
        pointPos = std::strtol(std::strchr(buf, 'e') + 1, nullptr, 10) + 1;
    }
    // Numbers of more than 40 whole digits are left to the string path.
    if (pointPos > 40) return false;
    auto digitAt = [&](long k) { return k >= 0 && k < digitCount ? digits[k] : '0'; };
    for (long k = 0; k < pointPos; ++k) all.put(digitAt(k));
    for (long j = 1; j <= decimals; ++j) all.put(digitAt(pointPos - 1 + j));
    if (all.over) return false;
    if (digitAt(pointPos + decimals) >= '5') {
        std::size_t i = all.n;
        while (i > 0 && all.b[i - 1] == '9') all.b[--i] = '0';
        if (i > 0) {
            ++all.b[i - 1];
        } else {
            if (all.n >= sizeof all.b) return false;
            std::memmove(all.b + 1, all.b, all.n);
            all.b[0] = '1';
            ++all.n;
        }
    }
    return true;
}

// Digits grouped by thousands or the Indian way, as groupDigits does.
void putGrouped(StackText& out, const char* digits, std::size_t count, bool indian)
{
    for (std::size_t i = 0; i < count; ++i) {
        out.put(digits[i]);
        const std::size_t left = count - i - 1;
        if (left == 0) continue;
        const bool cut = indian ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
        if (cut) out.put(',');
    }
}

// A section without an exponent written on the stack, the text the string
// path gives; false when it does not fit.
bool formatNumberOnStack(const Amount& amount, const NumberPlan& plan, bool withSign, std::string& text)
{
    const std::vector<Token>& tokens = plan.tokens;
    const std::size_t point = plan.point;
    const std::vector<std::size_t>& intSlots = plan.intSlots;
    const std::vector<std::size_t>& fracSlots = plan.fracSlots;
    const double magnitude = std::fabs(amount.value) * (plan.percent ? 100.0 : 1.0) / std::pow(1000.0, plan.scaleCommas);
    const int decimals = static_cast<int>(fracSlots.size());
    // Percent and scaling work on the double, so a Currency keeps its exact digits only when the
    // pattern has neither.
    const bool exact = amount.exact && !plan.percent && plan.scaleCommas == 0;

    StackText all;
    if (!stackDigits(amount, magnitude, decimals, exact, all)) return false;
    const std::size_t cut = all.n - static_cast<std::size_t>(decimals);
    std::size_t lead = 0;
    while (lead < cut && all.b[lead] == '0') ++lead;
    const char* fraction = all.b + cut;
    bool fractionNonZero = false;
    for (int j = 0; j < decimals; ++j) fractionNonZero = fractionNonZero || fraction[j] != '0';
    // The sign is decided after rounding: -0.001 under "0.00" has no digit left but zeros and
    // shows 0.00 without a minus.
    const bool negative = amount.value < 0 && (lead < cut || fractionNonZero);

    // The whole part padded with zeros to the pattern's least digits.
    StackText whole;
    for (std::size_t k = cut - lead; k < plan.minWhole; ++k) whole.put('0');
    whole.put(all.b + lead, cut - lead);
    if (whole.over) return false;

    // Fraction: '#' places drop their trailing zeros.
    std::size_t fractionLen = static_cast<std::size_t>(decimals);
    // Works from the right and stops at a '0' place or a digit that is not zero: under "0.0##" 1.5
    // shows as 1.5 and 1 as 1.0. The point itself stays, so "#.##" shows 5 as "5."
    for (std::size_t k = fracSlots.size(); k-- > 0;) {
        if (tokens[fracSlots[k]].type == Token::Zero || fraction[k] != '0') break;
        --fractionLen;
    }

    StackText out;
    // The minus goes in front of everything, including leading literals.
    if (withSign && negative) out.put('-');
    const std::size_t slots = intSlots.size();
    // Without grouping the integer places fill from the right, one digit
    // each, and the leftmost takes what is left.
    const std::size_t leftmost = whole.n > slots - (slots > 0 ? 1 : 0) ? whole.n - (slots - (slots > 0 ? 1 : 0)) : 0;
    std::size_t slot = 0, fracSlot = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        switch (t.type) {
        case Token::Zero:
        case Token::Hash:
            if (i < point) {
                if (plan.grouping) {
                    if (slot == 0) putGrouped(out, whole.b, whole.n, plan.indian);
                } else if (slot == 0) {
                    out.put(whole.b, leftmost);
                } else {
                    const std::size_t fromRight = slots - slot;  // 1 for the last place
                    // Both tests keep the index valid: the first skips places with no digit left
                    // for them, the second keeps digits already given to the leftmost place from
                    // printing twice.
                    if (fromRight <= whole.n && whole.n - fromRight >= leftmost) out.put(whole.b[whole.n - fromRight]);
                }
                ++slot;
            } else {
                if (fracSlot < fractionLen) out.put(fraction[fracSlot]);
                ++fracSlot;
            }
            break;
        case Token::Point:
            if (i == point) {
                // Without integer places the whole part is written just before the point: under
                // ".00" 12.5 shows as 12.50 and 0.5 as .50.
                if (intSlots.empty()) {
                    if (plan.grouping) putGrouped(out, whole.b, whole.n, plan.indian);
                    else out.put(whole.b, whole.n);
                }
                out.put('.');
            }
            break;
        case Token::Comma: break;
        case Token::Percent: out.put('%'); break;
        case Token::Exponent: break;
        case Token::Literal: out.put(t.text.data(), t.text.size()); break;
        }
    }
    // The result is assigned only when all of it fitted, so the caller can start afresh on the
    // string path.
    if (out.over) return false;
    text.assign(out.b, out.n);
    return true;
}

std::string formatNumberSection(const Amount& amount, const NumberPlan& plan, bool withSign)
{
    const double value = amount.value;
    // Patterns with an exponent skip the stack attempt, which has no code to write one.
    if (plan.end == plan.tokens.size()) {
        std::string text;
        if (formatNumberOnStack(amount, plan, withSign, text)) return text;
    }
    const std::vector<Token>& tokens = plan.tokens;
    const std::size_t end = plan.end, point = plan.point;
    const bool percent = plan.percent, grouping = plan.grouping, indian = plan.indian;
    const std::vector<std::size_t>& intSlots = plan.intSlots;
    const std::vector<std::size_t>& fracSlots = plan.fracSlots;
    const int scaleCommas = plan.scaleCommas;
    const std::size_t minWhole = plan.minWhole;

    double magnitude = std::fabs(value) * (percent ? 100.0 : 1.0) / std::pow(1000.0, scaleCommas);
    const int decimals = static_cast<int>(fracSlots.size());

    // Must come before toDecimal, because it divides magnitude down to the mantissa.
    const std::string exponentText = end < tokens.size() ? fmtNumExponentText(plan, magnitude, decimals) : std::string();

    const bool exact = amount.exact && !percent && scaleCommas == 0 && end == tokens.size();
    Decimal d = exact ? toDecimal(*amount.exact, decimals) : toDecimal(magnitude, decimals);
    bool negative = value < 0 && (!d.whole.empty() || d.fraction.find_first_not_of('0') != std::string::npos);

    std::string whole = d.whole;
    while (whole.size() < minWhole) whole.insert(whole.begin(), '0');

    // Fraction: '#' places drop their trailing zeros.
    std::string fraction = d.fraction;
    // The fraction has as many digits as there are places, so place k is its last character at
    // each step and pop_back removes the right one.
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
        // Writes the finished exponent at the first token from `end` on, then passes over its
        // placeholders, which would otherwise be taken for fraction places. Literals after them
        // are still printed.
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

}  // namespace

NumberPlans planNumberSections(const std::vector<std::string>& parts)
{
    // Needs at least one part, which sections() guarantees. An empty second or third section is
    // left unplanned, so those values use the first one.
    NumberPlans plans{planNumberSection(parts[0]), std::nullopt, std::nullopt};
    if (parts.size() >= 2 && !parts[1].empty()) plans.negative = planNumberSection(parts[1]);
    if (parts.size() >= 3 && !parts[2].empty()) plans.zero = planNumberSection(parts[2]);
    return plans;
}

std::string formatNumber(const Variant& v, const NumberPlans& plans)
{
    Amount a{v.toDouble(), std::nullopt};
    if (const auto* c = std::get_if<Currency>(&v.storage())) a.exact = *c;
    // A negative section brings its own mark, so no minus is added: with "0.00;(0.00)" -5 shows as
    // (5.00).
    if (a.value < 0 && plans.negative) return formatNumberSection(a, *plans.negative, false);
    // Tests the value before rounding: 0.001 uses the first section even when it prints as 0.00.
    if (a.value == 0 && plans.zero) return formatNumberSection(a, *plans.zero, false);
    return formatNumberSection(a, plans.positive, true);
}

}  // namespace patterns
}  // namespace dao
