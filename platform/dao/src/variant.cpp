// Variant: the engine's value of any type, its conversions and its arithmetic.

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

using namespace detail;

// Whatever fits 32 bits is held as a 32-bit value, so type() depends on the size of the number and
// not on the C++ type it came in: 2147483647 reports Long, 2147483648 reports LongLong.
Variant::Variant(long i)
{
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
        v_ = static_cast<std::int32_t>(i);
    else
        v_ = static_cast<std::int64_t>(i);
}

// Narrows exactly as the constructor from long does, so the same number gets the same VarType
// through either one.
Variant::Variant(long long i)
{
    if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
        v_ = static_cast<std::int32_t>(i);
    else
        v_ = static_cast<std::int64_t>(i);
}

VarType Variant::type() const
{
    // Indexed by the position of the alternative held in v_, so the entries must stand in the
    // order of Storage's alternatives. A new alternative needs its entry at the same position, or
    // every type after it is misreported.
    static constexpr VarType Types[] = {VarType::Empty,    VarType::Null,   VarType::Boolean,  VarType::Byte,
                                        VarType::Integer,  VarType::Long,   VarType::LongLong, VarType::Currency,
                                        VarType::Single,   VarType::Double, VarType::Date,     VarType::String,
                                        VarType::Binary};
    return Types[v_.index()];
}

namespace {

// Joins several lambdas into one visitor for std::visit. A lambda naming the exact type wins over
// a generic `const auto&` one, which is how isNumeric lists its exceptions and lets one last case
// take the rest.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

// Whole numbers (and Booleans) exactly; everything else as a double.
struct Number {
    // Says which of the two fields below carries the value; the other stays zero. Whole numbers
    // keep all 64 bits this way, where a double would start losing units above 2^53.
    bool exact = false;
    long long whole = 0;
    double real = 0.0;
};

// The common reading behind the conversions and comparisons. Empty counts as 0 and True as -1;
// Null and Bytes raise, with `source` naming the conversion that asked. Text always comes back
// inexact, even "5", since parseNumber yields a double. Currency is inexact here too, so callers
// that need its exact units test for it before calling.
Number numberOf(const Variant::Storage& v, const char* source)
{
    return std::visit(
        Overload{
            [](EmptyT) { return Number{true, 0, 0.0}; },
            [&](NullT) -> Number { raise(err::InvalidUseOfNull, source); },
            [](bool b) { return Number{true, b ? -1 : 0, 0.0}; },
            [](std::uint8_t i) { return Number{true, i, 0.0}; },
            [](std::int16_t i) { return Number{true, i, 0.0}; },
            [](std::int32_t i) { return Number{true, i, 0.0}; },
            [](std::int64_t i) { return Number{true, i, 0.0}; },
            [](Currency c) { return Number{false, 0, c.toDouble()}; },
            [](float f) { return Number{false, 0, static_cast<double>(f)}; },
            [](double d) { return Number{false, 0, d}; },
            [](Date d) { return Number{false, 0, d.serialValue()}; },
            [&](const std::string& s) -> Number {
                auto n = parseNumber(s);
                if (!n) raise(err::TypeMismatch, source);
                return Number{false, 0, *n};
            },
            [&](const Bytes&) -> Number { raise(err::TypeMismatch, source); },
        },
        v);
}

// CInt / CLng / CByte: round half to even, then check the range.
long long wholeInRange(const Variant::Storage& v, long long lo, long long hi, const char* source)
{
    long long r = 0;
    if (const auto* c = std::get_if<Currency>(&v)) {
        // Money is rounded in its own ten-thousandths, without passing through a double: 2.5 is
        // 25000 units, rounds to 20000, and gives 2.
        r = c->roundedBankers(0).units() / Currency::Scale;
    } else {
        Number n = numberOf(v, source);
        if (n.exact) {
            r = n.whole;
        } else {
            // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2
            // and 3.5 gives 4. Rounding comes before the range check, so for CByte 255.4 passes as
            // 255 while 255.5 becomes 256 and overflows.
            double x = std::nearbyint(n.real);
            // Checked before the cast, because converting a double outside the target's range is
            // undefined. The negated form also turns away NaN, for which both comparisons are
            // false.
            if (!(x >= static_cast<double>(lo) && x <= static_cast<double>(hi))) raise(err::Overflow, source);
            r = static_cast<long long>(x);
        }
    }
    // The range check for the Currency and whole-number paths, which have not been tested yet at
    // this point.
    if (r < lo || r > hi) raise(err::Overflow, source);
    return r;
}

}  // namespace

// Narrower than what numberOf accepts: a Date has a number behind it but answers false here. Empty
// answers true, as it reads as 0, and text is judged by parseNumber.
bool Variant::isNumeric() const
{
    return std::visit(Overload{
                          [](EmptyT) { return true; },
                          [](NullT) { return false; },
                          [](Date) { return false; },
                          [](const Bytes&) { return false; },
                          [](const std::string& s) {
                              try {
                                  return parseNumber(s).has_value();
                              } catch (const Error&) {
                                  return true;  // a number too large is still a number
                              }
                          },
                          [](const auto&) { return true; },
                      },
                      v_);
}

bool Variant::toBool() const
{
    if (const auto* b = std::get_if<bool>(&v_)) return *b;
    if (const auto* s = std::get_if<std::string>(&v_)) {
        // The two words are tried first because numberOf would raise a type mismatch on them. Case
        // and surrounding blanks do not matter. Other text must be a number: "0" is false, "0.5"
        // is true, "yes" raises.
        std::string t = lower(trimBlanks(*s));
        if (t == "true") return true;
        if (t == "false") return false;
    }
    Number n = numberOf(v_, "CBool");
    return n.exact ? n.whole != 0 : n.real != 0.0;
}

// A value already of the kind asked for is in range as it is: a row's
// numbers, read column by column, mostly are.
std::uint8_t Variant::toByte() const
{
    if (const auto* b = std::get_if<std::uint8_t>(&v_)) return *b;
    return static_cast<std::uint8_t>(wholeInRange(v_, 0, 255, "CByte"));
}

std::int16_t Variant::toInt() const
{
    if (const auto* i = std::get_if<std::int16_t>(&v_)) return *i;
    return static_cast<std::int16_t>(wholeInRange(v_, -32768, 32767, "CInt"));
}

std::int32_t Variant::toLong() const
{
    if (const auto* i = std::get_if<std::int32_t>(&v_)) return *i;
    return static_cast<std::int32_t>(
        wholeInRange(v_, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), "CLng"));
}

std::int64_t Variant::toLongLong() const
{
    if (const auto* c = std::get_if<Currency>(&v_)) return c->roundedBankers(0).units() / Currency::Scale;
    Number n = numberOf(v_, "CLngLng");
    if (n.exact) return n.whole;
    double x = std::nearbyint(n.real);
    // The upper bound is strict because 2^63 is exact as a double but one more than the largest
    // 64-bit integer; -2^63 itself fits. wholeInRange would not do here: its inclusive test
    // against the maximum, rounded up to 2^63 as a double, would let that value through to the
    // cast.
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) raise(err::Overflow, "CLngLng");
    return static_cast<std::int64_t>(x);
}

double Variant::toDouble() const
{
    // Money and reals, as numberOf gives them, without its visit: most reads of a sum.
    if (const auto* c = std::get_if<Currency>(&v_)) return c->toDouble();
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    if (const auto* s = std::get_if<std::string>(&v_)) {
        // Numbers only: "True" is not a Double.
        auto n = parseNumber(*s);
        if (!n) raise(err::TypeMismatch, "CDbl");
        return *n;
    }
    Number n = numberOf(v_, "CDbl");
    return n.exact ? static_cast<double>(n.whole) : n.real;
}

Currency Variant::toCurrency() const
{
    if (const auto* c = std::get_if<Currency>(&v_)) return *c;
    if (const auto* s = std::get_if<std::string>(&v_)) {
        // Tried before parseNumber so that text Currency can read itself does not go through a
        // double. Only text it declines gets the second reading.
        if (auto c = Currency::parse(*s)) return *c;
        auto n = parseNumber(*s);
        if (!n) raise(err::TypeMismatch, "CCur");
        return Currency::fromDouble(*n);
    }
    Number n = numberOf(v_, "CCur");
    if (n.exact) {
        // Tested by division before scaling, since multiplying first could itself overflow. With
        // ten-thousandths, the largest whole amount accepted is 922337203685477, and the same
        // below zero.
        if (n.whole > std::numeric_limits<std::int64_t>::max() / Currency::Scale ||
            n.whole < std::numeric_limits<std::int64_t>::min() / Currency::Scale)
            raise(err::Overflow, "CCur");
        return Currency::fromWhole(n.whole);
    }
    return Currency::fromDouble(n.real);
}

Date Variant::toDate() const
{
    if (const auto* d = std::get_if<Date>(&v_)) return *d;
    // The first reading that succeeds wins: ISO, then day-month-year, then year first with
    // slashes, and last a time alone, which becomes a fraction of day zero. The order therefore
    // decides text that more than one form could read.
    if (const auto* s = std::get_if<std::string>(&v_)) {
        if (auto d = Date::fromIso(*s)) return *d;
        if (auto d = Date::fromDmy(*s)) return *d;
        // yyyy/mm/dd, as CDate also reads it.
        std::string_view t = trimBlanks(*s);
        // Eight characters is the shortest such date, as in 2024/1/5, and the length test also
        // makes reading t[4] valid.
        if (t.size() >= 8 && t[4] == '/' && std::isdigit(static_cast<unsigned char>(t[0]))) {
            std::string iso(t);
            // Stops at the first blank, so only the date part is rewritten: "2024/3/5 10:30"
            // becomes "2024-3-5 10:30".
            for (std::size_t i = 0; i < iso.size() && iso[i] != ' '; ++i)
                if (iso[i] == '/') iso[i] = '-';
            if (auto d = Date::fromIso(iso)) return *d;
        }
        if (auto t = parseTime(*s)) return Date::fromSerial(*t);
        raise(err::TypeMismatch, "CDate");
    }
    Number n = numberOf(v_, "CDate");
    double serial = n.exact ? static_cast<double>(n.whole) : n.real;
    // Must come before fromSerial, so that a number outside the calendar raises instead of
    // becoming a Date. Empty arrives as serial 0, which is 30/12/1899.
    checkDateRange(serial);
    return Date::fromSerial(serial);
}

std::string Variant::toString() const
{
    // Null raises while Empty gives "". A Single is written with 7 digits because widening it to
    // double exposes noise: 0.1f would otherwise show as 0.100000001490116.
    return std::visit(Overload{
                          [](EmptyT) { return std::string(); },
                          [](NullT) -> std::string { raise(err::InvalidUseOfNull, "CStr"); },
                          [](bool b) { return std::string(b ? "True" : "False"); },
                          [](std::uint8_t i) { return std::to_string(i); },
                          [](std::int16_t i) { return std::to_string(i); },
                          [](std::int32_t i) { return std::to_string(i); },
                          [](std::int64_t i) { return std::to_string(i); },
                          [](Currency c) { return c.toString(); },
                          [](float f) { return doubleToText(f, 7); },
                          [](double d) { return doubleToText(d, 15); },
                          [](Date d) {
                              // The general date form: short date and long time, leaving
                              // out the zero date's day and a midnight's time, so the zero
                              // date reads "12:00:00 AM".
                              DayTime dt = splitSerial(d.serialValue());
                              // Serial 1.0 gives the date alone, 0.5 gives "12:00:00 PM" alone,
                              // and 1.5 gives both.
                              if (dt.days != 0 && dt.seconds == 0) return d.toDmy();
                              std::string time = longTime(dt.seconds);
                              return dt.days == 0 ? time : d.toDmy() + " " + time;
                          },
                          [](const std::string& s) { return s; },
                          [](const Bytes& b) { return std::string(b.begin(), b.end()); },
                      },
                      v_);
}

Bytes Variant::toBytes() const
{
    if (const auto* b = std::get_if<Bytes>(&v_)) return *b;
    if (const auto* s = std::get_if<std::string>(&v_)) return Bytes(s->begin(), s->end());
    if (isEmpty()) return {};
    // Text and Bytes are copied byte for byte with no change of encoding, and Empty gives no
    // bytes. Null is told apart here to get its own error; numbers and dates fall to the mismatch
    // below.
    if (isNull()) raise(err::InvalidUseOfNull, "CByteArray");
    raise(err::TypeMismatch, "CByteArray");
}

// ---------------------------------------------------------------- comparison

namespace {

int sign(long double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

// Ignores case through lower(), so "ABC" equals "abc". string::compare may return any magnitude,
// hence the reduction to -1, 0 or 1.
int compareText(const std::string& a, const std::string& b)
{
    std::string la = lower(a), lb = lower(b);
    int c = la.compare(lb);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Exact for whole numbers and Currency (in ten-thousandths), else a double.
struct Key {
    bool exact;
    // Wider than 64 bits because a large whole number times Currency::Scale would overflow them.
    __int128 units;
    double real;
};

Key keyOf(const Variant& v)
{
    if (const auto* c = std::get_if<Currency>(&v.storage())) return {true, c->units(), 0.0};
    Number n = numberOf(v.storage(), "Compare");
    if (n.exact) return {true, static_cast<__int128>(n.whole) * Currency::Scale, 0.0};
    return {false, 0, n.real};
}

int compareNumbers(const Variant& a, const Variant& b)
{
    Key x = keyOf(a), y = keyOf(b);
    // With both sides exact no rounding enters: Long 3 is 30000 units against 29999 for Currency
    // 2.9999. One inexact side moves both to long double, the exact one scaled back down first.
    if (x.exact && y.exact) return x.units < y.units ? -1 : x.units > y.units ? 1 : 0;
    long double lx = x.exact ? static_cast<long double>(x.units) / Currency::Scale : x.real;
    long double ly = y.exact ? static_cast<long double>(y.units) / Currency::Scale : y.real;
    return sign(lx - ly);
}

}  // namespace

// Gives nullopt when either side is Null, so callers must handle "unknown" apart from equal. Bytes
// compare only with Bytes; against anything else, Empty included, they raise.
std::optional<int> compareValues(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull()) return std::nullopt;
    const bool aBytes = std::holds_alternative<Bytes>(a.storage());
    const bool bBytes = std::holds_alternative<Bytes>(b.storage());
    if (aBytes || bBytes) {
        if (!(aBytes && bBytes)) raise(err::TypeMismatch, "Compare");
        const Bytes& x = std::get<Bytes>(a.storage());
        const Bytes& y = std::get<Bytes>(b.storage());
        return x < y ? -1 : y < x ? 1 : 0;
    }
    if (a.isText() || b.isText()) {
        if (a.isText() && b.isText()) return compareText(a.toString(), b.toString());
        // Empty stands for "" beside text, though it counts as 0 beside a number.
        if (a.isEmpty() || b.isEmpty()) return compareText(a.toString(), b.toString());
        // A number against text: by value when the text reads as a number,
        // else numbers sort before text.
        const Variant& text = a.isText() ? a : b;
        // 10 against "9" goes on to compareNumbers and gives 1; 10 against "abc" gives -1 here.
        // Without this test numberOf would raise a mismatch on such text.
        if (!parseNumber(std::get<std::string>(text.storage()))) return a.isText() ? 1 : -1;
    }
    return compareNumbers(a, b);
}

// A total order for values of any type: Null and Empty tie and come first, then numbers, text and
// Bytes, as SQLite orders its storage classes. Unlike compareValues, it never reads text as a
// number, so "10" sorts after 99, and it compares text with case counting.
int compareStored(const Variant& a, const Variant& b)
{
    const auto rank = [](const Variant& v) {
        if (v.isNull() || v.isEmpty()) return 0;
        if (v.isText()) return 2;
        if (std::holds_alternative<Bytes>(v.storage())) return 3;
        return 1;
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 0: return 0;
    case 2: {
        const int c = std::get<std::string>(a.storage()).compare(std::get<std::string>(b.storage()));
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case 3: {
        const Bytes& x = std::get<Bytes>(a.storage());
        const Bytes& y = std::get<Bytes>(b.storage());
        return x < y ? -1 : y < x ? 1 : 0;
    }
    default: break;
    }
    // Only rank 1 gets here, with both sides numbers, Booleans or dates, so numberOf has nothing
    // to raise on.
    return compareNumbers(a, b);
}

}  // namespace dao
