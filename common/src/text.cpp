// Text, number and value helpers.

#include "internal.h"

#include <sorvik/libremote.h>

#include <dao/text.h>

#include <cmath>
#include <limits>

namespace sorvik {

using detail::fail;
using detail::fromChars;
using detail::toChars;

namespace {

constexpr int kInvalidCall = 5;

// A negative count raises error 5, and a count beyond the length returns the whole text. STUFF and
// FDPicConv do no range checks of their own and rely on this one.
std::u32string leftChars(const std::u32string& s, long n)
{
    if (n < 0) fail(kInvalidCall, "Left");
    return s.substr(0, static_cast<std::size_t>(std::min<long>(n, static_cast<long>(s.size()))));
}

// Mirror of leftChars, with the same error 5 for a negative count and the same cap at the length.
// The cap keeps s.size() - k from wrapping below zero.
std::u32string rightChars(const std::u32string& s, long n)
{
    if (n < 0) fail(kInvalidCall, "Right");
    std::size_t k = static_cast<std::size_t>(std::min<long>(n, static_cast<long>(s.size())));
    return s.substr(s.size() - k);
}

// n copies of the first character of `fill`.
std::u32string fillChars(long n, const std::string& fill)
{
    // This test comes before `fill` is looked at, so an empty fill text is an error only when
    // characters are really needed. PadC relies on it when d / 2 is 0.
    if (n <= 0) return {};
    std::u32string f = toChars(fill);
    if (f.empty()) fail(kInvalidCall, "String");
    return std::u32string(static_cast<std::size_t>(n), f[0]);
}

// Folds only ASCII and Latin-1 letters, and leaves other characters as they are. 0xF7 is the
// division sign, which sits among the lower-case letters but has no capital.
char32_t upper(char32_t c)
{
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // Latin-1 letters
    return c;
}

// InStr: first position (1-based) at or after `start` of `sought`, 0 when none.
long inStr(long start, const std::u32string& text, const std::u32string& sought, bool anyCase)
{
    // `start` must be at least 1, because start - 1 is cast to an unsigned index below; InStrRev
    // clamps it first. A start past the end gives 0 even for an empty `sought`, and this is what
    // finally ends InStrRev's loop in that case.
    if (start > static_cast<long>(text.size())) return 0;
    if (sought.empty()) return start;
    if (sought.size() > text.size()) return 0;
    for (std::size_t i = static_cast<std::size_t>(start - 1); i + sought.size() <= text.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < sought.size() && match; ++k)
            match = anyCase ? upper(text[i + k]) == upper(sought[k]) : text[i + k] == sought[k];
        if (match) return static_cast<long>(i) + 1;
    }
    return 0;
}

// Narrows with a range check, so a position above 32767 raises Overflow instead of wrapping to a
// negative number.
std::int16_t toInt16(long n)
{
    if (n > std::numeric_limits<std::int16_t>::max() || n < std::numeric_limits<std::int16_t>::min())
        fail(dao::err::Overflow, "CInt");
    return static_cast<std::int16_t>(n);
}

// An empty comparison result, which vbCompare gives when a side is Null, counts as false here. The
// choosing functions below therefore fall through to `b`.
bool isTrue(const std::optional<int>& c, bool (*test)(int)) { return c && test(*c); }

}  // namespace

// ---- numbers as text ----------------------------------------------------------

std::string LibRemote::StrZero(const dao::Variant& vNumber, std::int16_t nLen)
{
    // Null and binary values raise an error, and Empty counts as 0. Text and dates are first
    // turned into a number, so it is the number's text that gets filled, not the text passed in.
    std::string text;
    if (vNumber.isNull()) fail(dao::err::InvalidUseOfNull, "StrZero");
    if (vNumber.isEmpty())
        text = std::string(1, '0');
    else if (vNumber.isText() || vNumber.isDate())
        text = dao::Variant(vNumber.isDate() ? vNumber.toDate().serialValue() : vNumber.toDouble()).toString();
    else if (vNumber.type() == dao::VarType::Boolean)
        text = vNumber.toBool() ? "-1" : "0";
    else if (vNumber.type() == dao::VarType::Binary)
        fail(dao::err::TypeMismatch, "StrZero");
    else
        text = vNumber.toString();
    // Zeros go in front of the whole text, sign included: True with nLen 4 gives "00-1". Text
    // already at or over nLen is returned uncut, and a zero or negative nLen adds nothing.
    long width = static_cast<long>(toChars(text).size());
    if (width < nLen) text = std::string(static_cast<std::size_t>(nLen - width), '0') + text;
    return text;
}

std::string LibRemote::FDPicConv(const std::string& sPicStr, std::int16_t nFldDec)
{
    // With "####.##:" and 2 decimals, the colon is dropped, the left 7 - 2 = 5 characters are
    // "####.", the cut at the point leaves "####", and the result is "####0.00".
    std::u32string pic = toChars(sPicStr);
    if (!pic.empty() && pic.back() == U':') pic.pop_back();
    // Without decimals the picture is kept as it is, less a closing colon, and gets one trailing
    // blank.
    if (nFldDec <= 0) return fromChars(pic) + " ";
    // More decimals than the picture has characters makes the count negative, and leftChars raises
    // error 5.
    std::u32string head = leftChars(pic, static_cast<long>(pic.size()) - nFldDec);
    std::size_t dot = head.find(U'.');
    if (dot != std::u32string::npos) head.resize(dot);
    return fromChars(head) + "0." + std::string(static_cast<std::size_t>(nFldDec), '0');
}

std::string LibRemote::STUFF(const std::string& sString, std::int16_t nStart, std::int16_t nDelete,
                             const std::string& sInsert)
{
    // Positions count characters, not bytes, so the text is decoded before cutting. "ABCDE" with
    // nStart 2, nDelete 3 and "x" keeps the left 1 and the right 5 - (2 + 3 - 1) = 1 characters,
    // giving "AxE". An nStart of 0, or a deletion reaching past the end, makes one of the counts
    // negative and raises error 5.
    std::u32string s = toChars(sString);
    long len = static_cast<long>(s.size());
    return fromChars(leftChars(s, nStart - 1L) + toChars(sInsert) +
                     rightChars(s, len - (static_cast<long>(nStart) + nDelete - 1)));
}

// ---- fields, Null and empty values --------------------------------------------------

std::string LibRemote::cFldValue(dao::Recordset& oTable, const std::string& cFieldName)
{
    return Null_NullStr(oTable.value(cFieldName));
}

std::string LibRemote::cFldValueTrim(dao::Recordset& oTable, const std::string& cFieldName)
{
    return dao::trim(cFldValue(oTable, cFieldName));
}

std::string LibRemote::Null_NullStr(const dao::Variant& vValue)
{
    // Null is handled before toString so that a field without a value reads as empty text;
    // cFldValue and cFldValueTrim get this behaviour from here.
    if (vValue.isNull()) return {};
    return vValue.toString();
}

dao::Variant LibRemote::Null_Zero(const dao::Variant& vValue)
{
    // Only Null is replaced, by a 16-bit 0. An Empty value or empty text passes through unchanged.
    if (vValue.isNull()) return dao::Variant(static_cast<std::int16_t>(0));
    return vValue;
}

bool LibRemote::IsBlankDate(const dao::Variant& dDate)
{
    // Blank means Null or a text of length zero. An Empty value is not blank here, and neither is
    // a text of spaces.
    return dDate.isNull() || (dDate.isText() && dDate.toString().empty());
}

bool LibRemote::Q_IsVarDate(const dao::Variant& dDate)
{
    // A real date counts whatever its serial value, even 0. Other values count when they are not
    // zero.
    if (dDate.isDate()) return true;
    if (dDate.isEmpty() || dDate.isNull()) return false;
    // Currency is tested on its integer units, so even the smallest amount other than zero counts,
    // with no trip through double.
    if (dDate.type() == dao::VarType::Currency) return dDate.toCurrency().units() != 0;
    return dDate.toDouble() != 0.0;  // text that is no number: type mismatch
}

bool LibRemote::QEmpty(const dao::Variant& vString)
{
    return vString.toString().empty();  // Null: invalid use of Null
}

void LibRemote::Default(std::optional<dao::Variant>& vVar, const dao::Variant& vValue)
{
    // Only an absent value is filled in. One that is present but holds Null or Empty is kept.
    if (!vVar) vVar = vValue;
}

std::string LibRemote::MakeQuotedString(const std::string& sInString)
{
    std::string out = "\"";
    // Inner quotes are doubled: a"b becomes "a""b". Going byte by byte is enough in UTF-8, because
    // the quote's byte never occurs inside a longer sequence.
    for (char c : sInString) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    return out + "\"";
}

// ---- choosing values ---------------------------------------------------------------

dao::Variant LibRemote::Min(const dao::Variant& a, const dao::Variant& b)
{
    // On a tie Min and Max return `a`, while MinVar and MaxVar return `b`; this shows when equal
    // values differ in type, such as 2 and 2.0. A Null on either side yields `b`, so Min(Null, 3)
    // is 3 but Min(3, Null) is Null.
    return isTrue(detail::vbCompare(a, b), [](int c) { return c <= 0; }) ? a : b;
}

dao::Variant LibRemote::Max(const dao::Variant& a, const dao::Variant& b)
{
    return isTrue(detail::vbCompare(a, b), [](int c) { return c >= 0; }) ? a : b;
}

// The strict test is the whole difference from Min: equal values give `b`.
dao::Variant LibRemote::MinVar(const dao::Variant& a, const dao::Variant& b)
{
    return isTrue(detail::vbCompare(a, b), [](int c) { return c < 0; }) ? a : b;
}

dao::Variant LibRemote::MaxVar(const dao::Variant& a, const dao::Variant& b)
{
    return isTrue(detail::vbCompare(a, b), [](int c) { return c > 0; }) ? a : b;
}

std::int16_t LibRemote::MinInt(std::int16_t a, std::int16_t b) { return a < b ? a : b; }
std::int16_t LibRemote::Maxint(std::int16_t a, std::int16_t b) { return a > b ? a : b; }
std::int32_t LibRemote::MaxLong(std::int32_t a, std::int32_t b) { return a > b ? a : b; }
double LibRemote::MinDbl(double a, double b) { return a < b ? a : b; }
double LibRemote::MaxDbl(double a, double b) { return a > b ? a : b; }

std::int16_t LibRemote::Between(const dao::Variant& vExpValue, const dao::Variant& vExpLower,
                                const dao::Variant& vExpUpper)
{
    // Three-valued And: a known False decides, an unknown side otherwise leaves it open.
    std::optional<int> lo = detail::vbCompare(vExpLower, vExpValue);
    // Both bounds are inclusive, and -1 stands for True. With bounds Null and 3, the value 5 gives
    // 0 because the upper side already fails, while 2 raises the Null error. The text "5" between
    // the numbers 1 and 9 gives 0, since vbCompare puts any text after a number.
    std::optional<int> hi = detail::vbCompare(vExpValue, vExpUpper);
    if ((lo && *lo > 0) || (hi && *hi > 0)) return 0;
    if (lo && hi) return -1;
    fail(dao::err::InvalidUseOfNull, "Between");
}

// ---- filling and cutting text ----------------------------------------------------------

std::string LibRemote::PadL(const std::string& cString, std::int16_t iLen, const std::string& sChar)
{
    // A length of zero or less returns the text whole, unlike PadR, which gives empty text for 0
    // and raises error 5 for a negative length.
    if (iLen <= 0) return cString;
    std::u32string s = toChars(cString);
    long len = static_cast<long>(s.size());
    // Too long a text loses its left end: "12345" at length 3 gives "345", where PadR gives "123".
    if (len >= iLen) return fromChars(rightChars(s, iLen));
    return fromChars(fillChars(iLen - len, sChar) + s);
}

std::string LibRemote::PadR(const std::string& cString, std::int16_t iLen, const std::string& sChar)
{
    std::u32string s = toChars(cString);
    long len = static_cast<long>(s.size());
    if (len >= iLen) return fromChars(leftChars(s, iLen));
    return fromChars(s + fillChars(iLen - len, sChar));
}

std::string LibRemote::PadC(const std::string& cString, std::int16_t iLen, const std::string& sChar)
{
    if (iLen <= 0) return {};
    std::u32string s = toChars(cString);
    long len = static_cast<long>(s.size());
    if (len == iLen) return cString;
    if (len > iLen) return fromChars(leftChars(s, iLen));
    long d = iLen - len;
    // When the fill is odd the extra character goes to the right: "ab" at length 5 with "*" has d
    // = 3, so 1 goes before and 2 after, giving "*ab**".
    return fromChars(fillChars(d / 2, sChar) + s + fillChars(d - d / 2, sChar));
}

// ---- rounding -----------------------------------------------------------------------------

double LibRemote::Round(double fValue, std::int16_t iDecimals)
{
    // The scale is held as a 32-bit integer: 10^10 does not fit, and a
    // negative count of decimals makes it 0 (0 / 0).
    double power = std::pow(10.0, iDecimals);
    // Nine decimals is the most that passes this test.
    if (power >= 2147483647.5) fail(dao::err::Overflow, "Round");
    double scale = std::nearbyint(power);
    if (scale == 0.0) fail(dao::err::Overflow, "Round");
    // The product is rounded to a double before 0.5 is added, so 1.005 (held
    // a shade below) rounds down to 1.00.
    volatile double product = (fValue >= 0 ? fValue : -fValue) * scale;
    // The sign is taken off before and put back after, so halves move away from zero: 0.25 to one
    // decimal becomes 2.5, then 3, then 0.3, and -0.25 becomes -0.3.
    double result = std::trunc(product + 0.5) / scale;
    return fValue >= 0 ? result : -result;
}

dao::Currency LibRemote::RoundAmt(dao::Currency cAmount, std::uint8_t nRoundType, dao::Currency cToRs,
                                  std::int16_t nDecimals)
{
    // The addend picks the rounding: type 1 goes up to the next multiple of cToRs, type 3 to the
    // nearest, and other types go down. For 12.30 in steps of 0.50 the quotient is 24.6, so types
    // 1 and 3 reach 25 steps (12.50) and type 0 stays at 24 (12.00).
    double addend = nRoundType == 1 ? 0.9999 : (nRoundType == 3 ? 0.5 : 0.0);
    // Rounding works on the size without its sign, so type 1 takes -12.30 to -12.50, away from
    // zero.
    dao::Currency size = cAmount.units() < 0 ? -cAmount : cAmount;
    // A zero step is stopped before the division: zero by zero raises Overflow, any other amount
    // raises error 11.
    if (cToRs.units() == 0) fail(size.units() == 0 ? dao::err::Overflow : 11, "RoundAmt");
    dao::Currency q = dao::Currency::fromDouble(size.toDouble() / cToRs.toDouble());
    double units = std::trunc(q.toDouble() + addend);
    double r = Round(units * cToRs.toDouble(), nDecimals);
    int sign = cAmount.units() > 0 ? 1 : (cAmount.units() < 0 ? -1 : 0);
    return dao::Currency::fromDouble(sign * r);
}

// ---- searching text and file names --------------------------------------------------------

dao::Variant LibRemote::InStrRev(const dao::Variant& iStart_sString1, const std::string& sString1_sString2,
                                 const std::optional<dao::Variant>& sString2,
                                 const std::optional<dao::Variant>& iCompare)
{
    long start = 1;
    std::u32string text, sought;
    bool anyCase = false;
    // The meaning of the arguments depends on their number. With two, the first is the text and
    // the second is what to look for; with three or more, the first is the start position and the
    // others move up by one.
    if (!sString2) {
        text = toChars(iStart_sString1.toString());
        sought = toChars(sString1_sString2);
    } else {
        start = iStart_sString1.toLong();
        text = toChars(sString1_sString2);
        sought = toChars(sString2->toString());
        if (iCompare) anyCase = iCompare->toInt() == 1;
    }
    if (start < 1) start = 1;
    // The last match is found by searching forward again and again, each time from one past the
    // previous hit. For "." in "a.b.c" the hits are 2 and 4, then 0 ends the loop and 4 is
    // returned. `start` is thus a lower limit: matches before it are not seen.
    long p = start - 1;
    for (;;) {
        long found = inStr(p + 1, text, sought, anyCase);
        if (found == 0) break;
        p = found;
    }
    // Without a hit p is still start - 1, which is how "not found" is told apart and turned into
    // 0.
    return dao::Variant(toInt16(p >= start ? p : 0));
}

std::string LibRemote::GetFileExtn(const std::string& sPath, std::int16_t& nLastDotPos)
{
    // The extension keeps its point: "a.tar.gz" sets nLastDotPos to 6 and returns ".gz". Without a
    // point the position is 0 and the result is empty.
    nLastDotPos = InStrRev(dao::Variant(1), sPath, dao::Variant(".")).toInt();
    if (nLastDotPos == 0) return {};
    // The position counts characters, so the path is decoded before it is cut; cutting the UTF-8
    // bytes would go wrong after a non-ASCII letter.
    return fromChars(toChars(sPath).substr(static_cast<std::size_t>(nLastDotPos - 1)));
}

}  // namespace sorvik
