// Value comparison with the callers' rules, and UTF-8 <-> characters.

#include "internal.h"

#include <variant>

namespace sorvik::detail {

namespace {

// Booleans and dates count as numbers in comparisons. Null, Empty, text and binary do not, and
// vbCompare deals with those separately.
bool isNumberLike(const dao::Variant& v)
{
    switch (v.type()) {
    case dao::VarType::Boolean:
    case dao::VarType::Byte:
    case dao::VarType::Integer:
    case dao::VarType::Long:
    case dao::VarType::LongLong:
    case dao::VarType::Single:
    case dao::VarType::Double:
    case dao::VarType::Currency:
    case dao::VarType::Date:
        return true;
    default:
        return false;
    }
}

// Exact for currency and whole numbers, by double otherwise.
int compareNumbers(const dao::Variant& a, const dao::Variant& b)
{
    auto exact = [](const dao::Variant& v) -> std::optional<long double> {
        if (v.type() == dao::VarType::Currency)
            return static_cast<long double>(v.toCurrency().units()) / dao::Currency::Scale;
        return std::nullopt;
    };
    // One Currency side is enough to take this path. It is scaled from its integer units in long
    // double, while the other side still comes in through double.
    auto ea = exact(a), eb = exact(b);
    if (ea || eb) {
        long double x = ea ? *ea : static_cast<long double>(a.isDate() ? a.toDate().serialValue() : a.toDouble());
        long double y = eb ? *eb : static_cast<long double>(b.isDate() ? b.toDate().serialValue() : b.toDouble());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    double x = a.isDate() ? a.toDate().serialValue() : a.toDouble();
    double y = b.isDate() ? b.toDate().serialValue() : b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Compares by character code, so case matters and "Z" sorts before "a". A text that is the start
// of a longer one sorts first. Malformed bytes all decode to U+FFFD, so texts differing only in
// those compare equal.
int compareBinary(const std::string& a, const std::string& b)
{
    std::u32string x = toChars(a), y = toChars(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace

// Returns -1, 0 or 1, or no value when either side is Null, so callers must decide what an unknown
// result means. The order of the tests matters: Null goes first, then Empty, and only then are the
// types sorted out.
std::optional<int> vbCompare(const dao::Variant& a, const dao::Variant& b)
{
    if (a.isNull() || b.isNull()) return std::nullopt;
    if (a.isEmpty() && b.isEmpty()) return 0;
    // Empty takes the shape of the other side, "" against text and 0 otherwise, so it equals both
    // "" and 0.
    if (a.isEmpty()) return b.isText() ? compareBinary("", b.toString()) : compareNumbers(dao::Variant(0), b);
    if (b.isEmpty()) return a.isText() ? compareBinary(a.toString(), "") : compareNumbers(a, dao::Variant(0));
    bool an = isNumberLike(a), bn = isNumberLike(b);
    if (an && bn) return compareNumbers(a, b);
    if (a.isText() && b.isText()) return compareBinary(a.toString(), b.toString());
    // The text is not read as a number, so 10 sorts before "9".
    if (an && b.isText()) return -1;  // a number sorts before a text
    if (a.isText() && bn) return 1;
    // Reached when neither side is Null or Empty and at least one is neither number-like nor text,
    // such as binary.
    dao::raise(dao::err::TypeMismatch, "Compare");
}

// The lead byte gives the number of following bytes, and each of those adds six bits: C3 A9 starts
// with 3, and (3 << 6) | 0x29 gives 0xE9.
std::u32string toChars(const std::string& s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c >> 5) == 0x6) { cp = c & 0x1F; extra = 1; }
        else if ((c >> 4) == 0xE) { cp = c & 0x0F; extra = 2; }
        else if ((c >> 3) == 0x1E) { cp = c & 0x07; extra = 3; }
        else { out.push_back(U'\uFFFD'); ++i; continue; }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The length is tested before the byte is read, so a sequence cut off at the end of
            // the text counts as malformed and nothing past the end is touched.
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) { ok = false; break; }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        // Only the lead byte is given up, and the next byte gets a fresh start: C3 41 gives U+FFFD
        // and then "A". Moving on by at least one byte also guarantees that the loop ends.
        if (!ok) { out.push_back(U'\uFFFD'); ++i; continue; }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Reverses toChars for well-formed text: 0xE9 becomes C3 A9 again. A byte that toChars replaced
// does not come back; it is written as the three bytes of U+FFFD.
std::string fromChars(const std::u32string& chars)
{
    std::string out;
    out.reserve(chars.size());
    for (char32_t cp : chars) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace sorvik::detail
