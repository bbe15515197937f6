#pragma once
// Value types shared by the whole program: Currency (money), Date (days since
// 30/12/1899, as the original engine kept them) and Variant (a tagged value with
// Empty and Null).

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dao {

// Field type codes of the engine; stored definitions keep these numbers.
enum class DataType : int {
    Boolean = 1,
    Byte = 2,
    Integer = 3,  // 16-bit
    Long = 4,     // 32-bit
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Binary = 9,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
    Guid = 15,  // kept as its text in braces, {8-4-4-4-12 hex digits}
};

// Money: a 64-bit count of ten-thousandths.
class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(std::int64_t units) { Currency c; c.units_ = units; return c; }
    static constexpr Currency fromWhole(std::int64_t rupees) { return fromUnits(rupees * Scale); }
    // Rounds to four decimals, halves to even, as the engine's CCur does.
    // Throws Error 6 (overflow) outside the Currency range.
    static Currency fromDouble(double value);
    // Parses "1234.56", "-0.5", "1,23,456.78" (grouping commas ignored, blanks
    // around allowed, more than four decimals rounded half to even); nullopt if
    // not a number, Error 6 when out of range.
    static std::optional<Currency> parse(const std::string& text);

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return static_cast<double>(units_) / Scale; }
    // Plain text with as many decimals as needed, "." as separator: "1234.5", "-3", "0.0001".
    std::string toString() const;

    // Rounds to `decimals` (0-4) places, halves to even.
    Currency roundedBankers(int decimals) const;

    constexpr Currency operator-() const { return fromUnits(-units_); }
    Currency operator+(Currency o) const;  // throw Error 6 on overflow
    Currency operator-(Currency o) const;
    Currency operator*(std::int64_t n) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    std::int64_t units_ = 0;
};

// A date and time as the engine keeps it: days since 30/12/1899 (the zero
// date), the fraction being the time of day. Negative values before 1899 keep
// the engine's convention (the fraction counts forward from the whole day).
class Date {
public:
    constexpr Date() = default;  // the zero date, 30/12/1899 00:00:00
    static constexpr Date fromSerial(double serial) { Date d; d.serial_ = serial; return d; }
    // Throws Error 13 for an impossible date; months/days may NOT overflow here.
    static Date fromYmd(int year, int month, int day);
    static Date fromYmdHms(int year, int month, int day, int hour, int minute, int second);
    // DateSerial semantics: month and day overflow roll over (month 13 -> January next year).
    static Date serial(int year, int month, int day);
    static Date today();  // local date, time zero
    static Date now();    // local date and time to whole seconds
    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS" (the file form); nullopt when malformed.
    static std::optional<Date> fromIso(const std::string& text);
    // "dd/mm/yyyy" (the screen form), also d/m/yy, dd-mm-yyyy, dd-Mmm-yyyy and a
    // time after a blank ("hh:mm[:ss] [AM|PM]"); two-digit years 00-29 are
    // 20xx. nullopt when malformed or impossible.
    static std::optional<Date> fromDmy(const std::string& text);

    constexpr double serialValue() const { return serial_; }
    bool isZero() const { return serial_ == 0.0; }
    bool hasTime() const;
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int weekday() const;  // 1 = Sunday ... 7 = Saturday
    Date dateOnly() const;
    Date addDays(int days) const;
    int daysTo(Date other) const;  // whole days other - this

    std::string toIso() const;  // "YYYY-MM-DD", plus " HH:MM:SS" when a time is kept
    std::string toDmy() const;  // "dd/mm/yyyy"

    constexpr auto operator<=>(const Date&) const = default;

private:
    double serial_ = 0.0;
};

enum class VarType : int {
    Empty = 0,
    Null = 1,
    Integer = 2,
    Long = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    String = 8,
    Boolean = 11,
    Byte = 17,
    LongLong = 20,
    Binary = 8209,  // array of bytes
};

struct EmptyT { bool operator==(const EmptyT&) const = default; };
struct NullT { bool operator==(const NullT&) const = default; };
inline constexpr EmptyT Empty{};
inline constexpr NullT Null{};

using Bytes = std::vector<std::uint8_t>;

// A tagged value. Conversions follow the engine's rules: converting Null to a
// number or text raises Error 94, text that is not a number raises 13, a value
// out of range raises 6. Booleans are -1 (True) and 0 (False) as numbers.
class Variant {
public:
    Variant() = default;  // Empty
    Variant(EmptyT) {}
    Variant(NullT) : v_(NullT{}) {}
    Variant(bool b) : v_(b) {}
    Variant(std::uint8_t b) : v_(b) {}
    Variant(std::int16_t i) : v_(i) {}
    Variant(int i) : v_(static_cast<std::int32_t>(i)) {}  // Long
    Variant(long i);                                      // Long when it fits, else LongLong
    Variant(long long i);                                 // Long when it fits, else LongLong
    Variant(Currency c) : v_(c) {}
    Variant(float f) : v_(f) {}
    Variant(double d) : v_(d) {}
    Variant(Date d) : v_(d) {}
    Variant(std::string s) : v_(std::move(s)) {}
    Variant(const char* s) : v_(std::in_place_type<std::string>, s) {}
    Variant(Bytes b) : v_(std::move(b)) {}

    VarType type() const;
    bool isEmpty() const { return v_.index() == 0; }
    bool isNull() const { return v_.index() == 1; }
    bool isNumeric() const;  // numbers, Booleans, Empty, and text that reads as a number (not dates)
    bool isText() const { return std::holds_alternative<std::string>(v_); }
    bool isDate() const { return std::holds_alternative<Date>(v_); }

    bool toBool() const;
    std::uint8_t toByte() const;
    std::int16_t toInt() const;     // CInt: rounds half to even
    std::int32_t toLong() const;    // CLng: rounds half to even
    std::int64_t toLongLong() const;
    double toDouble() const;        // CDbl
    Currency toCurrency() const;    // CCur
    Date toDate() const;            // CDate: dates, serials, ISO or dd/mm/yyyy text, "hh:mm[:ss]" text
    // CStr: Empty gives "", Booleans "True"/"False", doubles in 15 digits
    // ("0.1", "1E+20"), dates "dd/mm/yyyy" plus " h:mm:ss AM" when not
    // midnight, a time on the zero date only "h:mm:ss PM": the zero date
    // itself reads "12:00:00 AM", as the program writes it.
    std::string toString() const;
    Bytes toBytes() const;

    // Strict equality of type and value (Empty == Empty, Null == Null).
    bool operator==(const Variant& o) const { return v_ == o.v_; }

    using Storage = std::variant<EmptyT, NullT, bool, std::uint8_t, std::int16_t, std::int32_t,
                                 std::int64_t, Currency, float, double, Date, std::string, Bytes>;
    const Storage& storage() const { return v_; }

private:
    Storage v_;
};

// Engine-style comparison (numbers by value, text without regard to case,
// dates by serial, a number before a text that is not numeric, Empty as 0 or
// ""). Null compares as unknown: returns nullopt. Binary only against binary
// (else Error 13).
std::optional<int> compareValues(const Variant& a, const Variant& b);

// The order SQLite's ORDER BY gives two values read as stored, by its binary
// collation: Null (or Empty) first, then numbers by value, then text byte by
// byte, then binary. -1, 0 or 1.
int compareStored(const Variant& a, const Variant& b);

}  // namespace dao
