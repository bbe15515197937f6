// Value storage rules, error mapping and the statement cache.

#include "internal.h"
#include "value_text.h"

#if __has_include("functions.h")
#include "functions.h"
// Set when functions.h is found. failSqlite then asks engineErrorNumber about a message before it
// looks at the SQLite code.
#define KD_HAVE_ENGINE_FUNCTIONS 1
#endif

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace dao::detail {

// Wraps text in the quote character and doubles each one inside it, so the text cannot end its own
// quoting: a"b becomes "a""b". Empty text gives just the two quotes.
std::string enclose(std::string_view text, char quote)
{
    std::string r(1, quote);
    for (char c : text) {
        if (c == quote) r += quote;
        r += c;
    }
    r += quote;
    return r;
}

std::string quoteIdent(std::string_view name) { return enclose(name, '"'); }

std::string qualified(const std::string& schema, const std::string& table)
{
    // Each part is quoted by itself and the dot stays outside the quotes. Quoting the joined text
    // would make one identifier with a dot in its name.
    return quoteIdent(schema) + "." + quoteIdent(table);
}

namespace {
// Texts for numbers that errorText may have nothing for. An empty result tells fail to go on to
// its last resort, the detail.
std::string fallbackText(int number)
{
    switch (number) {
    case 3058: return "Index or primary key cannot contain a Null value.";
    case 3204: return "Database already exists.";
    case 3349: return "Numeric field overflow.";
    default: return {};
    }
}
}  // namespace

// Throws under the given number. When errorText has no entry, the text is the first non-empty one
// of the caller's fallback, fallbackText and the bare detail; otherwise raise builds the message
// from the number and the detail.
void fail(int number, const std::string& source, const std::string& detail, const std::string& fallback)
{
    if (errorText(number).empty()) {
        std::string text = fallback.empty() ? fallbackText(number) : fallback;
        if (text.empty()) text = detail;
        throw Error(number, source, text);
    }
    raise(number, source, detail);
}

// Turns an SQLite failure into an engine error, first by result code and then by the wording of
// the message. Most cases below end in fail without a break, so they count on fail not returning:
// if it did, a busy database would run on into the constraint case. `writing` chooses between the
// update and the table form of the lock error, and `what` names the object for messages that need
// one.
void failSqlite(sqlite3* db, int rc, const std::string& source, bool writing, const std::string& what)
{
    // The extended code tells one kind of constraint failure from another, which the primary code
    // cannot. Without a connection only rc is known.
    const int ext = db ? sqlite3_extended_errcode(db) : rc;
    // Copied into a string at once, because SQLite reuses its message buffer on later calls on the
    // same connection, and lockHolder is handed that connection below.
    const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
#ifdef KD_HAVE_ENGINE_FUNCTIONS
    // An engine function failed inside the statement: its own error.
    if (int n = engineErrorNumber(msg)) throw Error(n, source, engineErrorDescription(msg));
#endif
    // The low byte of a result code is its primary code. SQLITE_BUSY_SNAPSHOT, for example, is
    // 517, and 517 & 0xff is 5, which is SQLITE_BUSY.
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        if (writing) {
            // Another workstation's transaction: say whose, when it says.
            if ((rc & 0xff) == SQLITE_BUSY)
                if (std::string holder = lockHolder(db); !holder.empty())
                    raise(err::LockedOtherMachine, source, holder);
            fail(err::UpdateLocked, source);
        }
        fail(err::TableLockedOther, source, what);
    case SQLITE_CONSTRAINT:
        if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY) fail(err::DuplicateKey, source);
        // The layer writes NOT NULL only on primary-key fields.
        if (ext == SQLITE_CONSTRAINT_NOTNULL) fail(err::KeyCannotBeNull, source);
        if (ext == SQLITE_CONSTRAINT_CHECK) {
            // Validation rules get the first look at a failed CHECK. The code goes on to the
            // layer's own constraint names only if this call returns.
            failValidation(msg, source);
            // The field limits the layer puts in each table's definition.
            auto p = msg.find("kd_size_");
            if (p != std::string::npos) fail(err::FieldTooSmall, source);
            p = msg.find("kd_azl_");
            // The field name follows the prefix, which is 7 characters long: "kd_azl_City" gives
            // "City" as the detail.
            if (p != std::string::npos) fail(err::ZeroLengthNotAllowed, source, msg.substr(p + 7));
        }
        throw Error(3317, source, msg);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        fail(err::DatabaseCorrupt, source, what);
    case SQLITE_CANTOPEN:
        fail(err::FileNotFound, source, what);
    case SQLITE_READONLY:
        fail(err::DatabaseReadOnly, source);
    case SQLITE_FULL:
        throw Error(3035, source, "System resource exceeded.");
    case SQLITE_TOOBIG:
        fail(err::FieldTooSmall, source);
    default:
        break;
    }
    // From here on the message text decides, since SQLite reports these failures under codes with
    // no case above. rfind with position 0 tests for a prefix, while find accepts the words
    // anywhere in the message.
    if (msg.rfind("no such table", 0) == 0) {
        auto colon = msg.find(": ");
        std::string name = colon == std::string::npos ? what : msg.substr(colon + 2);
        auto dot = name.find('.');
        // Drops the schema in front of the table name: "no such table: main.Orders" gives
        // "main.Orders" and then "Orders". A message without a colon falls back on `what`.
        if (dot != std::string::npos) name = name.substr(dot + 1);
        fail(err::TableNotFound, source, name);
    }
    if (msg.rfind("too many attached", 0) == 0) fail(err::CantOpenMoreTables, source);
    if (msg.rfind("ambiguous column name", 0) == 0)
        throw Error(3079, source, "The specified field could refer to more than one table listed in the FROM clause of your SQL statement.");
    if (msg.rfind("no such column", 0) == 0) throw Error(3061, source, "Too few parameters. " + msg + ".");
    if (msg.find("syntax error") != std::string::npos || msg.rfind("incomplete input", 0) == 0)
        throw Error(err::SyntaxError, source, "Syntax error in query expression: " + msg + ".");
    if (msg.find("already exists") != std::string::npos) fail(err::TableExists, source, what);
    throw Error(3000 + 146, source, "ODBC--call failed. " + msg);  // 3146: generic engine failure
}

// ---- types -------------------------------------------------------------------------

int defaultSize(DataType t)
{
    switch (t) {
    case DataType::Guid: return 16;
    case DataType::Boolean: return 1;
    case DataType::Byte: return 1;
    case DataType::Integer: return 2;
    case DataType::Long: return 4;
    case DataType::Currency: return 8;
    case DataType::Single: return 4;
    case DataType::Double: return 8;
    case DataType::Date: return 8;
    case DataType::Text: return 50;
    case DataType::Binary: return 255;
    // Types without a set size, such as Memo and LongBinary, give 0.
    default: return 0;
    }
}

// The declared type carries the engine type for result columns of any query;
// its last word gives SQLite the affinity the storage rules need.
std::string declType(DataType t, int size)
{
    // SQLite takes the affinity from words within the declared type and looks for INT before the
    // others, so a type name holding those letters would become an integer column. typeFromDecl
    // must be able to read back each string written here.
    switch (t) {
    case DataType::Boolean: return "YESNO INTEGER";
    case DataType::Byte: return "BYTE INTEGER";
    case DataType::Integer: return "SHORT INTEGER";
    case DataType::Long: return "LONG INTEGER";
    case DataType::Currency: return "CURRENCY REAL";
    case DataType::Single: return "SINGLE REAL";
    case DataType::Double: return "DOUBLE REAL";
    case DataType::Date: return "DATETIME TEXT";
    case DataType::Binary: return "BINARY BLOB";
    case DataType::LongBinary: return "LONGBINARY BLOB";
    case DataType::Memo: return "MEMO TEXT";
    case DataType::Guid: return "GUID TEXT";
    case DataType::Text:
    // A size of zero or less becomes 50, the same as defaultSize gives for Text. VARCHAR needs no
    // second word, since CHAR already gives it text affinity.
    default: return "VARCHAR(" + std::to_string(size > 0 ? size : 50) + ")";
    }
}

// Reads a declared type back into a field type, for the layer's own declarations and for tables
// declared in other ways. The tests run from special to general and their order matters. `size`
// may be null; it is set to 0 first and gets a length only for Text.
DataType typeFromDecl(const std::string& declIn, int* size)
{
    const std::string d = upper(declIn);
    if (size) *size = 0;
    auto starts = [&](const char* p) { return d.rfind(p, 0) == 0; };
    if (starts("GUID")) return DataType::Guid;
    // The types whose declaration ends in INTEGER must be recognised before the search for INT
    // below, which would make "YESNO INTEGER", "BYTE INTEGER" and "SHORT INTEGER" all Long.
    if (starts("YESNO") || starts("BOOL") || starts("BIT")) return DataType::Boolean;
    if (starts("BYTE") || starts("TINYINT")) return DataType::Byte;
    if (starts("SHORT") || starts("SMALLINT")) return DataType::Integer;
    // Must come before the LONG test, whose prefix it shares.
    if (starts("LONGBINARY")) return DataType::LongBinary;
    if (starts("LONG") || d.find("INT") != std::string::npos) return DataType::Long;
    if (starts("CURRENCY") || starts("MONEY")) return DataType::Currency;
    if (starts("SINGLE") || starts("FLOAT")) return DataType::Single;
    // Must come before the searches for TEXT below, or "DATETIME TEXT" would be read as Memo.
    if (starts("DATE") || starts("TIME")) return DataType::Date;
    // Must come before the search for BLOB, or "BINARY BLOB" would be read as LongBinary.
    if (starts("BINARY")) return DataType::Binary;
    if (d.find("BLOB") != std::string::npos) return DataType::LongBinary;
    if (starts("MEMO")) return DataType::Memo;
    // TEXT counts as a sized Text field only with a bracket after it. "TEXT(20)" gives Text of
    // size 20, while plain "TEXT" goes on to become Memo.
    if (starts("VARCHAR") || starts("CHAR") || starts("TEXT(")) {
        auto p = d.find('(');
        // No bracket, or a length that is not a positive number, gives 255: atoi returns 0 for
        // "VARCHAR(X)". For "VARCHAR(30)" it stops at the closing bracket and gives 30.
        int n = p == std::string::npos ? 255 : std::atoi(d.c_str() + p + 1);
        if (size) *size = n > 0 ? n : 255;
        return DataType::Text;
    }
    if (d.find("CHAR") != std::string::npos || d.find("TEXT") != std::string::npos || d.find("CLOB") != std::string::npos)
        return DataType::Memo;
    // The layer's own "DOUBLE REAL" is recognised here, as no prefix test above takes it.
    if (d.find("REAL") != std::string::npos || d.find("DOUB") != std::string::npos || d.find("FLOA") != std::string::npos || d.find("NUM") != std::string::npos)
        return DataType::Double;
    // A declaration that matches nothing, an empty one included, is read as Memo.
    return DataType::Memo;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes, which have the form
// 10xxxxxx. "é" is C3 A9: C3 is counted and A9 is not, so the length is 1. The encoding itself is
// not checked.
std::size_t utf8Length(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

namespace {

// What a numeric field takes, as the refusal says it.
std::string rangeText(DataType t)
{
    switch (t) {
    case DataType::Byte: return "whole numbers from 0 to 255";
    case DataType::Integer: return "whole numbers from -32768 to 32767";
    case DataType::Long: return "whole numbers from -2147483648 to 2147483647";
    case DataType::Currency: return "amounts from -922337203685477.5808 to 922337203685477.5807";
    case DataType::Single: return "numbers up to 3.4E+38 either side of 0";
    default: return "other values";
    }
}

std::string shownValue(const Variant& v)
{
    // A value that cannot be written as text must not replace the range error being built with a
    // conversion error of its own.
    try {
        return v.toString();
    } catch (const Error&) {
        return "the value";
    }
}

// Whole-number limits of a field type; false for the other types.
bool integralLimits(DataType t, long long& lo, long long& hi)
{
    switch (t) {
    case DataType::Byte: lo = 0, hi = 255; return true;
    case DataType::Integer: lo = -32768, hi = 32767; return true;
    case DataType::Long:
        lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
        return true;
    default: return false;
    }
}

}  // namespace

// Throws Overflow with a message that names the field, the value and the accepted range. For a
// Byte field Qty and the value 300 it reads "The field Qty cannot hold 300: it takes whole numbers
// from 0 to 255."
void failOutOfRange(const FieldDef& f, const Variant& v, const std::string& source)
{
    throw Error(err::Overflow, source,
                "The field " + f.name + " cannot hold " + shownValue(v) + ": it takes " + rangeText(f.type) + ".");
}

// Tests a value against the field's numeric range without converting or changing it, and returns
// quietly if it fits. Null, Empty, text and dates are not judged here. coerce calls this for
// Currency fields.
void checkRange(const FieldDef& f, const Variant& v, const std::string& source)
{
    if (v.isNull() || v.isEmpty() || v.isText() || v.isDate()) return;
    const auto& s = v.storage();
    // Of the field's own kind, as most values a write binds are: it fits.
    switch (f.type) {
    case DataType::Long: if (std::holds_alternative<std::int32_t>(s)) return; break;
    case DataType::Integer: if (std::holds_alternative<std::int16_t>(s)) return; break;
    case DataType::Byte: if (std::holds_alternative<std::uint8_t>(s)) return; break;
    case DataType::Currency: if (std::holds_alternative<Currency>(s)) return; break;
    default: break;
    }
    long long lo = 0, hi = 0;
    if (integralLimits(f.type, lo, hi)) {
        if (std::holds_alternative<double>(s) || std::holds_alternative<float>(s) ||
            std::holds_alternative<Currency>(s)) {
            const double d = v.toDouble();
            // The limits are widened by half a unit because a fraction near the edge may still
            // round to a whole number in range: a Byte field lets 255.4 pass and refuses 256.
            // Written as a negated test, so NaN, for which every comparison is false, is refused
            // too.
            if (!(d >= static_cast<double>(lo) - 0.5 && d <= static_cast<double>(hi) + 0.5)) failOutOfRange(f, v, source);
            return;
        }
        if (std::holds_alternative<bool>(s)) return;
        long long n = 0;
        try {
            n = v.toLongLong();
        } catch (const Error&) {
            // An integer that toLongLong cannot deliver is reported as out of range for the field,
            // not as a bare conversion error.
            failOutOfRange(f, v, source);
        }
        if (n < lo || n > hi) failOutOfRange(f, v, source);
        return;
    }
    if (f.type == DataType::Currency) {
        // The conversion is run only to see whether it throws. An overflow is reported again with
        // the field's name and range; other errors pass on unchanged.
        try {
            (void)v.toCurrency();
        } catch (const Error& e) {
            if (e.number() == err::Overflow) failOutOfRange(f, v, source);
            throw;
        }
        return;
    }
    if (f.type == DataType::Single) {
        const double d = v.toDouble();
        // Only finite numbers are measured against float's largest value. Infinities and NaN pass,
        // as a float can hold them.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) failOutOfRange(f, v, source);
    }
}

// A GUID field's value: the text in braces with its hex digits in capitals
// (so equal GUIDs compare equal as text); anything else is refused.
static std::string guidText(const FieldDef& f, const Variant& v, const std::string& source)
{
    std::string s = v.isText() ? std::get<std::string>(v.storage()) : v.toString();
    // A GUID of 36 characters without braces gets them here, so both spellings go through the same
    // test and are stored alike.
    if (s.size() == 36) s = "{" + s + "}";
    bool ok = s.size() == 38 && s.front() == '{' && s.back() == '}';
    // Index 0 is the opening brace, so the groups of 8, 4, 4, 4 and 12 digits put the dashes at 9,
    // 14, 19 and 24, and the last digit at 36. The loop ends at the first wrong character.
    for (std::size_t i = 1; ok && i < 37; ++i) {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        // isxdigit and toupper are undefined for negative values, which a plain char can have for
        // bytes above 127.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        ok = dash ? c == '-' : std::isxdigit(c) != 0;
        if (!dash) s[i] = static_cast<char>(std::toupper(c));
    }
    if (!ok) throw Error(err::TypeMismatch, source, "Data type conversion error: '" + s + "' is not a GUID for field '" + f.name + "'.");
    return s;
}

// Converts a value to the kind its field stores, or throws. checkLimits governs the rules about
// required fields, zero-length text and size. The numeric ranges are checked either way, since a
// narrowing cast would otherwise change the number silently.
Variant coerce(const FieldDef& f, const Variant& v, const std::string& source, bool checkLimits)
{
    if (v.isNull() || v.isEmpty()) {
        // An autonumber field may be left without a value even when it is required.
        if (checkLimits && f.required && !(f.attributes & fattr::AutoIncrField))
            fail(err::FieldCannotBeNull, source, f.name);
        return Null;
    }
    // Gives the value as a whole number from lo to hi, or throws. The casts in the Byte, Integer
    // and Long cases rely on that range.
    auto integral = [&](long long lo, long long hi) -> long long {
        long long n;
        if (std::holds_alternative<double>(v.storage()) || std::holds_alternative<float>(v.storage()) ||
            std::holds_alternative<Currency>(v.storage()) || v.isText()) {
            // Fractions and text are tested as a double first, so a huge value such as 1e300 is
            // refused with the field's message before toLongLong has to convert it.
            double d = v.toDouble();
            if (!(d >= static_cast<double>(lo) - 0.5 && d <= static_cast<double>(hi) + 0.5) || std::isnan(d))
                failOutOfRange(f, v, source);
            n = v.toLongLong();
        } else {
            n = v.toLongLong();
        }
        // Judges the whole number itself. 255.5 passes the widened test above for a Byte field, so
        // if the conversion makes it 256 it is stopped here.
        if (n < lo || n > hi) failOutOfRange(f, v, source);
        return n;
    };
    switch (f.type) {
    case DataType::Boolean: return Variant(v.toBool());
    case DataType::Byte: return Variant(static_cast<std::uint8_t>(integral(0, 255)));
    case DataType::Integer: return Variant(static_cast<std::int16_t>(integral(-32768, 32767)));
    case DataType::Long: return Variant(static_cast<int>(integral(std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max())));
    case DataType::Currency:
        // For values other than text, checkRange turns an overflow into the message that names the
        // field. Text goes straight to toCurrency.
        if (!v.isText()) checkRange(f, v, source);
        return Variant(v.toCurrency());
    case DataType::Single: {
        double d = v.toDouble();
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) failOutOfRange(f, v, source);
        return Variant(static_cast<float>(d));
    }
    case DataType::Double: return Variant(v.toDouble());
    case DataType::Date: return Variant(v.toDate());
    case DataType::Binary:
    case DataType::LongBinary: {
        if (std::holds_alternative<Bytes>(v.storage())) {
            const auto& b = std::get<Bytes>(v.storage());
            if (checkLimits && f.type == DataType::Binary && f.size > 0 && static_cast<int>(b.size()) > f.size)
                fail(err::FieldTooSmall, source);
            return v;
        }
        // A value that is not bytes already is stored as the bytes of its text form.
        std::string s = v.toString();
        return Variant(Bytes(s.begin(), s.end()));
    }
    case DataType::Guid: return Variant(guidText(f, v, source));
    case DataType::Text:
    case DataType::Memo:
    default: {
        std::string s = v.isText() ? std::get<std::string>(v.storage()) : v.toString();
        if (checkLimits) {
            if (s.empty() && !f.allowZeroLength) fail(err::ZeroLengthNotAllowed, source, f.name);
            // The size of a Text field is a number of characters: "héllo" takes 6 bytes in UTF-8
            // but fits a field of size 5. Memo has no such limit.
            if (f.type == DataType::Text && f.size > 0 && utf8Length(s) > static_cast<std::size_t>(f.size))
                fail(err::FieldTooSmall, source);
        }
        return Variant(std::move(s));
    }
    }
}

namespace {
// Date::toIso written into buf without a format call, for the years 0-9999
// every stored date has; 0 for any other, which toIso then writes.
int isoText(const Date& d, char* buf)
{
    // Returns the number of characters written, 10 or 19, and adds no terminating nul, so the
    // callers put one at buf[n]. The buffer needs at least 20 bytes.
    const DayTime dt = splitSerial(d.serialValue());
    int y = 0, m = 0, day = 0;
    civilDate(dt.days, y, m, day);
    if (y < 0 || y > 9999) return 0;
    // Writes exactly two digits, so v must be from 0 to 99. The year goes in as two halves: 2024
    // is 20 and then 24.
    auto two = [](char* p, int v) {
        p[0] = static_cast<char>('0' + v / 10);
        p[1] = static_cast<char>('0' + v % 10);
    };
    two(buf, y / 100);
    two(buf + 2, y % 100);
    buf[4] = '-';
    two(buf + 5, m);
    buf[7] = '-';
    two(buf + 8, day);
    // Midnight is written as the date alone.
    if (dt.seconds == 0) return 10;
    buf[10] = ' ';
    // The time is split from the seconds of the day. For 47109, 47109 / 3600 is 13, 47109 / 60 %
    // 60 is 5 and 47109 % 60 is 9, which gives 13:05:09.
    two(buf + 11, dt.seconds / 3600);
    buf[13] = ':';
    two(buf + 14, dt.seconds / 60 % 60);
    buf[16] = ':';
    two(buf + 17, dt.seconds % 60);
    return 19;
}
}  // namespace

namespace {
// Money is stored as a real number of rupees.
void bindCurrency(sqlite3_stmt* st, int idx, const Currency& c)
{
    // units() counts in steps of 1 / Scale. The cast comes before the division so that the
    // fraction is kept.
    sqlite3_bind_double(st, idx, static_cast<double>(c.units()) / Currency::Scale);
}
}  // namespace

// Binds a value of any kind with SQLite taking its own copy of text and bytes, so v may go away
// right after the call. The bindKept functions below avoid that copy where the caller can keep the
// data in place.
void bindValue(sqlite3_stmt* st, int idx, const Variant& v)
{
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, EmptyT> || std::is_same_v<T, NullT>) {
                // Empty and Null both become SQL NULL, so the difference between them is not
                // stored.
                sqlite3_bind_null(st, idx);
            } else if constexpr (std::is_same_v<T, bool>) {
                // True is stored as -1. The readers test for non-zero, so a 1 in the column counts
                // as true as well.
                sqlite3_bind_int(st, idx, x ? -1 : 0);
            } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> ||
                                 std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                sqlite3_bind_int64(st, idx, static_cast<sqlite3_int64>(x));
            } else if constexpr (std::is_same_v<T, Currency>) {
                bindCurrency(st, idx, x);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                sqlite3_bind_double(st, idx, static_cast<double>(x));
            } else if constexpr (std::is_same_v<T, Date>) {
                // Room for the 19 characters of a full stamp and the nul. The buffer ends with
                // this block, so the bind has to be SQLITE_TRANSIENT.
                char buf[24];
                const int n = isoText(x, buf);
                if (n > 0) {
                    buf[n] = '\0';
                    sqlite3_bind_text(st, idx, buf, -1, SQLITE_TRANSIENT);
                } else {
                    std::string s = x.toIso();
                    sqlite3_bind_text(st, idx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
                }
            } else if constexpr (std::is_same_v<T, std::string>) {
                // Given as nul-terminated when it is, SQLite keeps the
                // terminator and need not add one (a copy) when it compares
                // the text under a collation; a length keeps embedded nuls.
                const bool terminated = std::memchr(x.data(), 0, x.size()) == nullptr;
                sqlite3_bind_text(st, idx, x.c_str(), terminated ? -1 : static_cast<int>(x.size()), SQLITE_TRANSIENT);
            } else if constexpr (std::is_same_v<T, Bytes>) {
                // An empty vector may have a null data pointer, and SQLite binds NULL for a null
                // pointer. The "" keeps an empty value a zero-length blob.
                sqlite3_bind_blob(st, idx, x.empty() ? "" : static_cast<const void*>(x.data()),
                                  static_cast<int>(x.size()), SQLITE_TRANSIENT);
            }
        },
        v.storage());
}

namespace {
// SQLITE_STATIC means SQLite keeps the pointer and makes no copy. The string must stay alive and
// unchanged until the parameter is bound again or cleared, or the statement is finalized.
void bindKeptText(sqlite3_stmt* st, int idx, const std::string& t)
{
    const bool terminated = std::memchr(t.data(), 0, t.size()) == nullptr;
    sqlite3_bind_text(st, idx, t.c_str(), terminated ? -1 : static_cast<int>(t.size()), SQLITE_STATIC);
}
}  // namespace

// Binds text and bytes where they lie in v, so v must outlive the binding. Other kinds go through
// bindValue, and so do empty Bytes, to get its handling of the null pointer.
void bindKeptValue(sqlite3_stmt* st, int idx, const Variant& v)
{
    if (const auto* t = std::get_if<std::string>(&v.storage())) {
        bindKeptText(st, idx, *t);
    } else if (const auto* b = std::get_if<Bytes>(&v.storage()); b && !b->empty()) {
        sqlite3_bind_blob(st, idx, b->data(), static_cast<int>(b->size()), SQLITE_STATIC);
    } else {
        bindValue(st, idx, v);
    }
}

// As the overload above, but a date's text is written into `text` instead of being copied by
// SQLite. Both v and `text` must then stay unchanged while the binding is in use.
void bindKeptValue(sqlite3_stmt* st, int idx, const Variant& v, KeptText& text)
{
    // The kinds most fields of a row added hold, without the general visit.
    const Variant::Storage& s = v.storage();
    if (const auto* t = std::get_if<std::string>(&s)) {
        bindKeptText(st, idx, *t);
        return;
    }
    if (const auto* i = std::get_if<std::int32_t>(&s)) {
        sqlite3_bind_int64(st, idx, *i);
        return;
    }
    if (const auto* c = std::get_if<Currency>(&s)) {
        bindCurrency(st, idx, *c);
        return;
    }
    if (const auto* d = std::get_if<Date>(&s)) {
        // A year outside 0 to 9999 gives 0 here and falls through to the last line, where
        // bindValue writes the date with toIso and lets SQLite copy it.
        const int n = isoText(*d, text.chars);
        if (n > 0) {
            text.chars[n] = '\0';
            sqlite3_bind_text(st, idx, text.chars, -1, SQLITE_STATIC);
            return;
        }
    }
    bindKeptValue(st, idx, v);
}

// For a value that may be gone before the statement runs: `copy` holds the text in its place and
// must outlive the binding. A second call with the same `copy` overwrites what the first one
// bound, so parameters bound at the same time each need their own.
void bindKeptCopy(sqlite3_stmt* st, int idx, const Variant& v, KeptCopy& copy)
{
    if (const auto* t = std::get_if<std::string>(&v.storage())) {
        copy.text = *t;  // into the room the last value left: mostly no allocation
        bindKeptText(st, idx, copy.text);
        return;
    }
    if (std::holds_alternative<Bytes>(v.storage())) {
        // Bytes have no room in `copy`, so SQLite takes its own copy of them.
        bindValue(st, idx, v);
        return;
    }
    // Numbers are bound by value; a date's text is written into copy.date.
    bindKeptValue(st, idx, v, copy.date);
}

namespace {
// Gives a value by its SQLite storage class, without regard to the field's type. The result owns
// its text or bytes, so it outlasts the next step of the statement.
Variant nativeOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Null;
    case SQLITE_INTEGER: return Variant(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        auto p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
        return Variant(Bytes(p, p + sqlite3_value_bytes(v)));
    }
    default: {
        // The pointer is fetched before the length, because sqlite3_value_text may convert the
        // value and the byte count must describe the converted text. Using the count, not the nul,
        // keeps text with embedded nuls whole.
        auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return Variant(std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))));
    }
    }
}
}  // namespace

Variant readNative(sqlite3_stmt* st, int col)
{
    // One column lookup, then the value's own accessors: every connection is
    // opened without a mutex, where SQLite makes no difference between the
    // column's value and a protected one.
    return nativeOf(sqlite3_column_value(st, col));
}

// Gives a value already read by storage class the kind of field type t, without a statement at
// hand. A value of a kind the type does not expect comes back unchanged: text in a Long column
// stays text, and so does a date that cannot be parsed.
Variant fromNative(const Variant& v, DataType t)
{
    const auto& s = v.storage();
    if (v.isNull() || v.isEmpty()) return Null;
    const bool isInt = std::holds_alternative<std::int32_t>(s) || std::holds_alternative<std::int64_t>(s);
    const bool isReal = std::holds_alternative<double>(s);
    const bool isText = std::holds_alternative<std::string>(s);
    // A number as toDouble and toLongLong give it, without their general
    // conversion: the money, counts and dates of a walk are read so.
    const auto num = [&] { return isReal ? std::get<double>(s) : v.toDouble(); };
    const auto whole = [&]() -> long long {
        if (const auto* i = std::get_if<std::int32_t>(&s)) return *i;
        if (const auto* i = std::get_if<std::int64_t>(&s)) return *i;
        return v.toLongLong();
    };
    switch (t) {
    case DataType::Boolean:
        if (isInt || isReal) return Variant(whole() != 0);
        break;
    case DataType::Byte:
        if (isInt) return Variant(static_cast<std::uint8_t>(whole()));
        break;
    case DataType::Integer:
        if (isInt) return Variant(static_cast<std::int16_t>(whole()));
        break;
    case DataType::Long:
        if (isInt) return Variant(static_cast<int>(whole()));
        break;
    case DataType::Currency:
        if (isInt || isReal) return Variant(Currency::fromDouble(num()));
        break;
    case DataType::Single:
        if (isInt || isReal) return Variant(static_cast<float>(num()));
        break;
    case DataType::Double:
        if (isInt) return Variant(v.toDouble());
        break;
    case DataType::Date:
        if (isText) {
            if (auto d = Date::fromIso(std::get<std::string>(s))) return Variant(*d);
        } else if (isInt || isReal) {
            // A number in a date column is taken as a date serial.
            return Variant(Date::fromSerial(num()));
        }
        break;
    default: break;
    }
    return v;
}

// Reads a column as field type t, leaving conversions between storage classes to SQLite. A case
// that breaks out of the switch hands the value back in its stored form through nativeOf.
// readValueInto and readValueOf must agree with this function, so a change here has to be made
// there too.
Variant readValue(sqlite3_stmt* st, int col, DataType t)
{
    // As readNative: one column lookup, then the value's accessors.
    sqlite3_value* v = sqlite3_column_value(st, col);
    const int ct = sqlite3_value_type(v);
    if (ct == SQLITE_NULL) return Null;
    switch (t) {
    case DataType::Boolean: return Variant(sqlite3_value_int64(v) != 0);
    case DataType::Byte: return Variant(static_cast<std::uint8_t>(sqlite3_value_int64(v)));
    case DataType::Integer: return Variant(static_cast<std::int16_t>(sqlite3_value_int64(v)));
    case DataType::Long:
        // SQLite would turn text such as "abc" into 0. Leaving the switch shows what is really
        // stored; Currency and Double do the same.
        if (ct == SQLITE_TEXT || ct == SQLITE_BLOB) break;
        return Variant(static_cast<int>(sqlite3_value_int64(v)));
    case DataType::Currency:
        if (ct == SQLITE_TEXT || ct == SQLITE_BLOB) break;
        return Variant(Currency::fromDouble(sqlite3_value_double(v)));
    case DataType::Single: return Variant(static_cast<float>(sqlite3_value_double(v)));
    case DataType::Double:
        if (ct == SQLITE_TEXT || ct == SQLITE_BLOB) break;
        return Variant(sqlite3_value_double(v));
    case DataType::Date:
        if (ct == SQLITE_TEXT) {
            // The view points into SQLite's own memory, so it is parsed at once and not kept.
            auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            // Read in place: a stamp with its time is too long for the short-string buffer.
            if (auto d = isoDateOf(std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)))))
                return Variant(*d);
            break;
        }
        return Variant(Date::fromSerial(sqlite3_value_double(v)));
    case DataType::Guid:
    case DataType::Text:
    case DataType::Memo:
        // A blob in a text column is read as text. A number leaves the switch and keeps its
        // numeric kind.
        if (ct == SQLITE_TEXT || ct == SQLITE_BLOB) {
            auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return Variant(std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))));
        }
        break;
    case DataType::Binary:
    case DataType::LongBinary: {
        auto p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
        return Variant(Bytes(p, p + sqlite3_value_bytes(v)));
    }
    }
    return nativeOf(v);
}

namespace {
// `x` into the cell: over its own value when it holds kind T already, else
// in place of what it held (a row's cells change kind where a column holds Null).
template <class T, class X>
void putInto(Variant::Storage& held, X&& x)
{
    // Assigning over the same kind lets it keep what it has. emplace destroys the old value and
    // builds a new one of kind T.
    if (auto* n = std::get_if<T>(&held)) *n = std::forward<X>(x);
    else held.template emplace<T>(std::forward<X>(x));
}
}  // namespace

void readValueInto(sqlite3_stmt* st, int col, DataType t, Variant& cell)
{
    // The kinds a statement's rows mostly hold, converted as readValue
    // converts them, without making a value to move into the cell.
    sqlite3_value* v = sqlite3_column_value(st, col);
    // Writes straight into the cell's variant. The cast is valid because `cell` is passed as a
    // non-const reference.
    auto& held = const_cast<Variant::Storage&>(cell.storage());
    const int ct = sqlite3_value_type(v);
    if (ct == SQLITE_NULL) {
        putInto<NullT>(held, NullT{});
        return;
    }
    const bool number = ct == SQLITE_FLOAT || ct == SQLITE_INTEGER;
    switch (t) {
    case DataType::Long:
        // A storage class other than the usual one for the type leaves the switch, so that
        // readValue at the end decides and both functions give the same answer.
        if (ct != SQLITE_INTEGER) break;
        putInto<std::int32_t>(held, static_cast<std::int32_t>(sqlite3_value_int64(v)));
        return;
    case DataType::Integer:
        if (ct != SQLITE_INTEGER) break;
        putInto<std::int16_t>(held, static_cast<std::int16_t>(sqlite3_value_int64(v)));
        return;
    case DataType::Byte:
        if (ct != SQLITE_INTEGER) break;
        putInto<std::uint8_t>(held, static_cast<std::uint8_t>(sqlite3_value_int64(v)));
        return;
    case DataType::Boolean:
        if (ct != SQLITE_INTEGER) break;
        putInto<bool>(held, sqlite3_value_int64(v) != 0);
        return;
    case DataType::Double:
        if (!number) break;
        putInto<double>(held, sqlite3_value_double(v));
        return;
    case DataType::Currency:
        if (!number) break;
        putInto<Currency>(held, Currency::fromDouble(sqlite3_value_double(v)));
        return;
    case DataType::Date:
        if (ct == SQLITE_TEXT) {
            auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            // Text that is no date is not stored here. It falls to readValue, which returns it as
            // text.
            if (auto r = isoDateOf(std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v))))) {
                putInto<Date>(held, *r);
                return;
            }
        }
        break;
    case DataType::Guid:
    case DataType::Text:
    case DataType::Memo:
        if (ct == SQLITE_TEXT) {
            auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const std::size_t n = static_cast<std::size_t>(sqlite3_value_bytes(v));
            // assign reuses the string's memory when the new text fits, so reading row after row
            // into the same cell seldom allocates.
            if (auto* text = std::get_if<std::string>(&held)) text->assign(p, n);
            else held.emplace<std::string>(p, n);
            return;
        }
        break;
    default: break;
    }
    // Reached by the types without a case here, such as Single and Binary, and by each value that
    // left the switch.
    cell = readValue(st, col, t);
}

// Works out what readValue would give for a value read earlier by storage class. False means that
// only SQLite's own conversion can tell; `out` is then untouched and the caller has to read the
// column with readValue.
bool readValueOf(const Variant& native, DataType t, Variant& out)
{
    const auto& s = native.storage();
    if (native.isNull()) {
        out = Null;
        return true;
    }
    const bool isInt = std::holds_alternative<std::int32_t>(s) || std::holds_alternative<std::int64_t>(s);
    const bool isReal = std::holds_alternative<double>(s);
    const bool isText = std::holds_alternative<std::string>(s);
    const bool isBlob = std::holds_alternative<Bytes>(s);
    // Only where readValue gives what the value alone says; SQLite's own
    // conversions (a real to an integer, a text to a number) are left to it.
    switch (t) {
    case DataType::Boolean:
        if (!isInt) return false;
        out = Variant(native.toLongLong() != 0);
        return true;
    case DataType::Byte:
        if (!isInt) return false;
        out = Variant(static_cast<std::uint8_t>(native.toLongLong()));
        return true;
    case DataType::Integer:
        if (!isInt) return false;
        out = Variant(static_cast<std::int16_t>(native.toLongLong()));
        return true;
    case DataType::Long:
        // A real would go through SQLite's conversion to an integer, so it is left to readValue.
        // Text and blobs pass unchanged, as they do there.
        if (isReal) return false;
        out = isInt ? Variant(static_cast<int>(native.toLongLong())) : native;
        return true;
    case DataType::Currency:
        out = isInt || isReal ? Variant(Currency::fromDouble(native.toDouble())) : native;
        return true;
    case DataType::Single:
        if (!isInt && !isReal) return false;
        out = Variant(static_cast<float>(native.toDouble()));
        return true;
    case DataType::Double:
        out = isInt || isReal ? Variant(native.toDouble()) : native;
        return true;
    case DataType::Date:
        // readValue takes a blob in a date column through SQLite's conversion to a number, which
        // cannot be repeated from the bytes here.
        if (isBlob) return false;
        if (isText) {
            const std::optional<Date> d = isoDateOf(std::get<std::string>(s));
            out = d ? Variant(*d) : native;
        } else {
            out = Variant(Date::fromSerial(native.toDouble()));
        }
        return true;
    case DataType::Guid:
    case DataType::Text:
    case DataType::Memo:
        // readValue turns a blob into text through SQLite. Text and numbers come out in their
        // stored form, so they can be passed on.
        if (isBlob) return false;
        out = native;
        return true;
    case DataType::Binary:
    case DataType::LongBinary:
        if (!isBlob) return false;
        out = native;
        return true;
    }
    return false;
}

// ---- statement cache ------------------------------------------------------------------

Stmt& Stmt::operator=(Stmt&& o) noexcept
{
    // Without this test, assigning a statement to itself would give it back and then go on using
    // it. The statement held until now is released first, and the source is emptied so that just
    // one Stmt gives the statement back.
    if (this != &o) {
        release();
        s_ = o.s_;
        owner_ = o.owner_;
        keepBound_ = o.keepBound_;
        o.s_ = nullptr;
        o.owner_ = nullptr;
    }
    return *this;
}

// A statement lent by a cache goes back to it, and one without an owner is finalized. owner_
// points at the cache itself, so the cache must outlive the statements it has lent. Clearing s_
// makes a second call do nothing.
void Stmt::release()
{
    if (!s_) return;
    if (owner_) {
        owner_->giveBack(s_, keepBound_);
    } else {
        sqlite3_finalize(s_);
    }
    s_ = nullptr;
    owner_ = nullptr;
}

// Different texts can share a hash, so the text is compared among all entries with that hash.
// Returns map_.end() if there is none.
StmtCache::ByHash::iterator StmtCache::find(const std::string& sql, std::size_t hash)
{
    auto [it, end] = map_.equal_range(hash);
    for (; it != end; ++it)
        if (it->second->sql == sql) return it;
    return map_.end();
}

// Lends a prepared statement for sql, from the cache if a free one matches the schema version,
// else newly prepared. With bindsAll the caller promises to bind every parameter, so old values
// may stay in place. `ticket` may be null; it carries an entry's id from one call to the next, and
// 0 when no entry was lent.
Stmt StmtCache::get(sqlite3* db, const std::string& sql, std::size_t hash, const std::string& source,
                    std::uint64_t schemaVersion, bool bindsAll, std::uint64_t* ticket)
{
    // The statement handed out last is asked for again first: rows added
    // one after another send the same text.
    if (hasRecent_) {
        Entry& e = *recent_;
        // A matching ticket is accepted without comparing hash or text, so a caller must keep one
        // ticket for one SQL text.
        const bool same = (ticket && *ticket == e.id) || (e.hash == hash && e.sql == sql);
        if (same && !e.inUse && e.schemaVersion == schemaVersion) {
            if (ticket) *ticket = e.id;
            return lend(recent_, bindsAll);
        }
    }
    // Cleared before anything below can throw or hand out a private copy. Ids start at 1, so 0
    // matches no entry.
    if (ticket) *ticket = 0;
    auto it = find(sql, hash);
    if (it != map_.end() && !it->second->inUse) {
        if (it->second->schemaVersion == schemaVersion) {
            if (ticket) *ticket = it->second->id;
            return lend(it->second, bindsAll);
        }
        // Prepared before a definition changed: made again below.
        hasRecent_ = false;
        // The order matters: the statement pointer and the list position are read through the
        // map's iterator, so the map entry is erased last.
        byStmt_.erase(it->second->stmt);
        sqlite3_finalize(it->second->stmt);
        lru_.erase(it->second);
        map_.erase(it);
        // Without this the test after preparing would take the text for busy and give out a
        // private copy instead of caching the new statement.
        it = map_.end();
    }
    sqlite3_stmt* s = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be kept for long and used
    // many times.
    int rc = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    if (rc != SQLITE_OK) {
        if (s) sqlite3_finalize(s);
        failSqlite(db, rc, source, false);
    }
    // SQLite reports success with a null statement for text that holds no SQL, such as an empty
    // string or a lone comment.
    if (!s) throw Error(err::SyntaxError, source, "Invalid SQL statement; expected 'DELETE', 'INSERT', 'SELECT', or 'UPDATE'.");
    if (it != map_.end()) return Stmt(s, nullptr);  // same text already busy: a private copy
    // Ids are never reused, so a ticket kept past its entry's end matches nothing.
    static std::atomic<std::uint64_t> lastId{0};
    lru_.push_front(Entry{sql, hash, s, true, schemaVersion, false, ++lastId});
    if (ticket) *ticket = lru_.front().id;
    // The map holds at most one entry for a text, because a busy one leads to a private copy
    // above. The eviction below relies on this when it looks up an entry by its text.
    map_.emplace(hash, lru_.begin());
    byStmt_[s] = lru_.begin();
    recent_ = lru_.begin();
    hasRecent_ = true;
    // Drops the least recently lent entries from the back of the list. It stops if the last one is
    // still borrowed, so the cache may stay above its capacity for a while. The new entry is in
    // use and so cannot be evicted here.
    while (lru_.size() > capacity_) {
        auto last = std::prev(lru_.end());
        if (last->inUse) break;
        if (last == recent_) hasRecent_ = false;
        // Must come before lru_.erase, since the lookup reads the text and hash from the entry
        // itself.
        map_.erase(find(last->sql, last->hash));
        byStmt_.erase(last->stmt);
        sqlite3_finalize(last->stmt);
        lru_.erase(last);
    }
    return Stmt(s, this, bindsAll);
}

Stmt StmtCache::lend(std::list<Entry>::iterator at, bool bindsAll)
{
    // Moving to the front marks the entry as the latest used. splice moves the node without
    // invalidating iterators, so those kept in map_ and byStmt_ stay good.
    if (at != lru_.begin()) lru_.splice(lru_.begin(), lru_, at);
    Entry& e = *at;
    e.inUse = true;
    // Another caller's values left bound are cleared for one that may not bind them all.
    if (e.boundLeft && !bindsAll) sqlite3_clear_bindings(e.stmt);
    e.boundLeft = false;
    recent_ = at;
    hasRecent_ = true;
    // bindsAll travels with the Stmt and comes back as keepBound in giveBack.
    return Stmt(e.stmt, this, bindsAll);
}

void StmtCache::giveBack(sqlite3_stmt* s, bool keepBound)
{
    // Reset comes first: it ends the run, so the statement stops holding its read open, and SQLite
    // refuses new bindings on a statement that is still running.
    sqlite3_reset(s);
    Entry* e = nullptr;
    if (hasRecent_ && recent_->stmt == s) {
        e = &*recent_;
    } else {
        auto it = byStmt_.find(s);
        // The statement is unknown here when clear() ran while it was borrowed. No entry is left
        // to keep it, so it ends now.
        if (it == byStmt_.end()) {
            sqlite3_finalize(s);
            return;
        }
        e = &*it->second;
    }
    // Values bound where the caller keeps them point at nothing once it
    // has gone on: left only for the next caller who binds them all again.
    if (!keepBound) sqlite3_clear_bindings(s);
    e->inUse = false;
    // Tells lend that old bindings remain and have to be cleared for a borrower who may not bind
    // them all.
    e->boundLeft = keepBound;
}

void StmtCache::clear()
{
    // Statements still borrowed are finalized when given back.
    for (auto& e : lru_)
        if (!e.inUse) sqlite3_finalize(e.stmt);
    // Entries of borrowed statements go too, which is how giveBack later finds them unknown.
    lru_.clear();
    map_.clear();
    byStmt_.clear();
    // recent_ points into the emptied list, so it must not be followed until a new entry sets it.
    hasRecent_ = false;
}

}  // namespace dao::detail
