/*
 * Implements the functions that queries call by name inside SQLite, and installs them on a
 * connection through registerEngineFunctions. A call arrives as sqlite3_value arguments, which
 * valueOf, fieldValueOf, dateOf or textOf turn into dao values; the body computes on those and
 * answers through a result helper such as resultVariant. Bad arguments are raised as errors, and
 * resultError writes an error into SQLite's message behind a "[dao N] " prefix that
 * engineErrorNumber and engineErrorDescription later take apart. Positions and lengths count
 * characters while text is UTF-8, so the text functions convert with charCount, byteOffset and
 * charSub. The one aggregate, kd_wholelist, keeps its state in memory that SQLite holds between
 * rows.
 */
#include "functions.h"
#include "functions_args.h"

#include "value_text.h"

#include <dao/error.h>
#include <dao/format.h>
#include <dao/text.h>
#include <dao/value.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace dao {

using namespace detail;

namespace sqlfn {

// ---------------------------------------------------------------- arguments and results

Variant valueOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return Null;
    case SQLITE_INTEGER: return Variant(static_cast<long long>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return Variant(sqlite3_value_double(v));
    case SQLITE_BLOB: {
        // SQLite returns a null pointer for a blob of no bytes; the count is then 0 as well, so
        // the range is simply empty.
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_value_blob(v));
        return Variant(Bytes(p, p + sqlite3_value_bytes(v)));
    }
    default: {
        // The pointer is fetched before the length, because fetching the text may convert the
        // value and the length must describe the converted form. Using the length also keeps any
        // zero byte inside the text.
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return Variant(std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))));
    }
    }
}

// Like valueOf, but a text in the stored date form is a Date: what the
// engine's conversions and Format see for a date field.
Variant fieldValueOf(sqlite3_value* v)
{
    Variant x = valueOf(v);
    if (x.isText()) {
        const std::string& s = std::get<std::string>(x.storage());
        // A cheap test before parsing: "2024-03-01" has ten characters and a dash at index 4, and
        // most other text fails here. Text that passes but does not parse stays text.
        if (s.size() >= 10 && s[4] == '-')
            if (auto d = Date::fromIso(s)) return *d;
    }
    return x;
}

// A date argument: ISO text, other date text, or a serial number.
Date dateOf(sqlite3_value* v, const char* source)
{
    // Three ways in, cheapest first: ISO text is parsed in place, other text and numbers go
    // through the Variant conversion, and Null raises with the calling function's name as source.
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        // Read where SQLite holds it: no string made for each row.
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        if (auto d = isoDateOf(std::string_view(p))) return *d;
    }
    Variant x = valueOf(v);
    if (x.isNull()) raise(err::InvalidUseOfNull, source);
    return x.toDate();
}

std::string textOf(sqlite3_value* v) { return valueOf(v).toString(); }

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

void resultText(sqlite3_context* ctx, const std::string& s)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy before the call returns. That is needed
    // because s is often a temporary, as in resultDate.
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void resultDate(sqlite3_context* ctx, Date d) { resultText(ctx, d.toIso()); }

void resultVariant(sqlite3_context* ctx, const Variant& v)
{
    // Picks the SQLite result by the type held. Empty and Null both become NULL, True becomes -1,
    // and dates go out as ISO text so that fieldValueOf can recognise them again. Currency leaves
    // as a double rounded to four decimals. The last branch takes the remaining types, so a new
    // type that is not a whole number needs a branch of its own before it.
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, EmptyT> || std::is_same_v<T, NullT>) sqlite3_result_null(ctx);
            else if constexpr (std::is_same_v<T, bool>) sqlite3_result_int(ctx, x ? -1 : 0);
            else if constexpr (std::is_same_v<T, Currency>)
                sqlite3_result_double(ctx, roundHalfEven(x.toDouble(), 4));
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                sqlite3_result_double(ctx, static_cast<double>(x));
            else if constexpr (std::is_same_v<T, Date>) resultDate(ctx, x);
            else if constexpr (std::is_same_v<T, std::string>) resultText(ctx, x);
            else if constexpr (std::is_same_v<T, Bytes>)
                sqlite3_result_blob(ctx, x.data(), static_cast<int>(x.size()), SQLITE_TRANSIENT);
            else sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(x));
        },
        v.storage());
}

// True is -1, as in resultVariant.
void resultBool(sqlite3_context* ctx, bool b) { sqlite3_result_int(ctx, b ? -1 : 0); }

void resultError(sqlite3_context* ctx, const Error& e)
{
    // The prefix is a contract with engineErrorNumber and engineErrorDescription: the number
    // starts right after "[dao " and the description right after "] ". Change all three together.
    std::string msg = "[dao " + std::to_string(e.number()) + "] " + e.description();
    sqlite3_result_error(ctx, msg.c_str(), static_cast<int>(msg.size()));
}

// ---------------------------------------------------------------- text in characters

// The language counts characters, the store keeps UTF-8.
std::size_t charCount(const std::string& s)
{
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted: "é" is two
    // bytes and counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Byte offset of character `index` (0-based), or s.size() past the end.
std::size_t byteOffset(const std::string& s, std::size_t index)
{
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        // The index counts down on lead bytes only. In "aéb" the characters start at bytes 0, 1
        // and 3, so index 2 returns 3.
        if (index-- == 0) return i;
    }
    return s.size();
}

std::string charSub(const std::string& s, std::size_t start, std::size_t count)
{
    // A start past the end makes both offsets s.size(), which gives empty text rather than an
    // out-of-range substr. The npos count is handled apart because adding start to it would wrap
    // around.
    std::size_t b = byteOffset(s, start);
    std::size_t e = count == std::string::npos ? s.size() : byteOffset(s, start + count);
    return s.substr(b, e - b);
}

// A length or position argument: Null raises 94, a negative or oversized one 5.
long long countArg(sqlite3_value* v, const char* source, long long min)
{
    Variant x = valueOf(v);
    // Null is tested before the conversion so that it gets its own error. The caller sets the
    // lowest value it accepts: 0 for a length, 1 for a position, -1 where that value has a meaning
    // of its own.
    if (x.isNull()) raise(err::InvalidUseOfNull, source);
    long long n = x.toLong();
    if (n < min) raise(err::InvalidProcedureCall, source);
    return n;
}

int compareMode(sqlite3_value* v, const char* source)
{
    // 0 binary, 1 text; the queries' own default is text.
    long long m = countArg(v, source, -1);
    // -1 asks for the default, which is text. Of the rest, 0 is binary, 1 and 2 both compare as
    // text, and 3 or more raises.
    if (m == -1) return 1;
    if (m > 2) raise(err::InvalidProcedureCall, source);
    return m == 0 ? 0 : 1;
}

std::size_t findChars(const std::string& hay, const std::string& needle, std::size_t fromByte, bool text)
{
    // Offsets in and out are bytes, not characters; callers convert with byteOffset and charCount.
    if (!text) return hay.find(needle, fromByte);
    return lower(hay).find(lower(needle), fromByte);
}

// ---------------------------------------------------------------- registration

// ----- Null handling and choice

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The chosen argument is handed on as it is, so a number stays a number. With no second
    // argument a Null turns into empty text.
    if (!isNull(argv[0])) sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1) sqlite3_result_value(ctx, argv[1]);
    else resultText(ctx, "");
}

void fnIsNull(sqlite3_context* ctx, int, sqlite3_value** argv) { resultBool(ctx, isNull(argv[0])); }

// ----- numbers

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) raise(err::InvalidUseOfNull, "Val");
    sqlite3_result_double(ctx, val(textOf(argv[0])));
}

void fnStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    resultText(ctx, str(fieldValueOf(argv[0])));
}

void fnFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    std::string pattern = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : std::string();
    // A missing or Null pattern arrives here as an empty one. The value is read with fieldValueOf
    // so that a stored date is formatted as a Date and not as plain text.
    resultText(ctx, format(fieldValueOf(argv[0]), pattern));
}

void fnCInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Here and in the conversions below, fieldValueOf lets a stored date convert as a Date instead
    // of as its text.
    sqlite3_result_int(ctx, fieldValueOf(argv[0]).toInt());
}

void fnCLng(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int64(ctx, fieldValueOf(argv[0]).toLong());
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_double(ctx, fieldValueOf(argv[0]).toDouble());
}

void fnCCur(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Goes through resultVariant for the rounding to four decimals.
    resultVariant(ctx, fieldValueOf(argv[0]).toCurrency());
}

void fnCDate(sqlite3_context* ctx, int, sqlite3_value** argv) { resultDate(ctx, dateOf(argv[0], "CDate")); }

void fnCStr(sqlite3_context* ctx, int, sqlite3_value** argv) { resultText(ctx, fieldValueOf(argv[0]).toString()); }

void fnCBool(sqlite3_context* ctx, int, sqlite3_value** argv) { resultBool(ctx, valueOf(argv[0]).toBool()); }

// Int and Fix keep whole numbers whole.
template <bool Floor>
void fnIntFix(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        // Returned before any conversion to double, which could not hold every 64-bit whole number
        // exactly.
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    double x = fieldValueOf(argv[0]).toDouble();
    // The two differ below zero: for -2.5 Int gives -3 and Fix gives -2.
    double r = Floor ? std::floor(x) : std::trunc(x);
    // Fix of -0.5 yields negative zero, which compares equal to 0.0 and is replaced here by plain
    // zero.
    sqlite3_result_double(ctx, r == 0.0 ? 0.0 : r);
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    int decimals = argc > 1 ? static_cast<int>(countArg(argv[1], "Round", 0)) : 0;
    // The decimals are already checked at this point, so a negative count raises for a whole
    // number too. The number itself is returned untouched.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    sqlite3_result_double(ctx, roundHalfEven(valueOf(argv[0]).toDouble(), decimals));
}

void fnSgn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    double x = valueOf(argv[0]).toDouble();
    sqlite3_result_int(ctx, x > 0 ? 1 : x < 0 ? -1 : 0);
}

void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Null answers False, not Null, and the test comes first so that a Null is never asked whether
    // it is numeric.
    resultBool(ctx, !isNull(argv[0]) && valueOf(argv[0]).isNumeric());
}

void fnIsDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Only dates and date texts; a number is not a date.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        resultBool(ctx, false);
        return;
    }
    // The conversion itself is the test, so IsDate accepts the same text that toDate can read.
    // Null is not of type text and has already answered False.
    bool ok = true;
    try {
        (void)valueOf(argv[0]).toDate();
    } catch (const Error&) {
        ok = false;
    }
    resultBool(ctx, ok);
}

// ----- text

void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The length is read before the text is looked at, so a bad length raises even when the text
    // is Null. Right and Mid keep the same order.
    long long n = countArg(argv[1], "Left", 0);
    NULL_IN_NULL_OUT
    resultText(ctx, charSub(textOf(argv[0]), 0, static_cast<std::size_t>(n)));
}

void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    long long n = countArg(argv[1], "Right", 0);
    NULL_IN_NULL_OUT
    std::string s = textOf(argv[0]);
    std::size_t len = charCount(s);
    // Capped at the text's length, since len - take is unsigned and would wrap: for "abc" and 5,
    // take is 3 and the start is 0.
    std::size_t take = std::min<std::size_t>(len, static_cast<std::size_t>(n));
    resultText(ctx, charSub(s, len - take, take));
}

void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    long long start = countArg(argv[1], "Mid", 1);
    // -1 marks a missing count. It cannot come from the argument, whose minimum is 0, and it
    // becomes npos below, meaning the rest of the text.
    long long count = argc > 2 ? countArg(argv[2], "Mid", 0) : -1;
    NULL_IN_NULL_OUT
    std::string s = textOf(argv[0]);
    // Positions count from 1 and charSub counts from 0: Mid("abcdef", 2, 3) reads three characters
    // from index 1, "bcd".
    resultText(ctx, charSub(s, static_cast<std::size_t>(start - 1),
                            count < 0 ? std::string::npos : static_cast<std::size_t>(count)));
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(charCount(textOf(argv[0]))));
}

void fnInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // InStr(s1, s2) or InStr(start, s1, s2[, compare]).
    long long start = 1;
    int first = 0;
    int mode = 1;
    // With three arguments the first one is the start, so a compare mode can only be given
    // together with a start.
    if (argc >= 3) {
        start = countArg(argv[0], "InStr", 1);
        first = 1;
        if (argc == 4) mode = compareMode(argv[3], "InStr");
    }
    if (isNull(argv[first]) || isNull(argv[first + 1])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string hay = textOf(argv[first]);
    std::string needle = textOf(argv[first + 1]);
    std::size_t len = charCount(hay);
    // A start past the end finds nothing, with one exception: empty text sought in empty text from
    // position 1 is found at 1.
    if (static_cast<std::size_t>(start) > len) {
        sqlite3_result_int(ctx, needle.empty() && len == 0 && start == 1 ? 1 : 0);
        return;
    }
    // Empty text is found where the search starts.
    if (needle.empty()) {
        sqlite3_result_int64(ctx, start);
        return;
    }
    // The start goes from characters to bytes for the search, and the hit goes back to characters.
    // For "a" in "éa" the hit is byte 2, one character lies before it, and the answer is 2.
    std::size_t at = findChars(hay, needle, byteOffset(hay, static_cast<std::size_t>(start - 1)), mode == 1);
    sqlite3_result_int64(ctx, at == std::string::npos ? 0 : static_cast<sqlite3_int64>(charCount(hay.substr(0, at)) + 1));
}

template <bool Upper>
void fnCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    const std::string s = textOf(argv[0]);
    resultText(ctx, Upper ? upper(s) : lower(s));
}

// SQLite's upper, lower and LIKE fold ASCII letters only; these fold every
// letter, as dao::upper and dao::lower do, so "josé" finds "JOSÉ".
void fnSqlUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    resultText(ctx, upper(textOf(argv[0])));
}

void fnSqlLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    resultText(ctx, lower(textOf(argv[0])));
}

// `text` LIKE `pattern`: % any run, _ any one character, `escape` (0: none)
// makes the character after it plain. Both already case-folded.
bool likeMatch(const std::u32string& pattern, const std::u32string& text, char32_t escape)
{
    enum class K { Plain, One, Run };
    struct Tok {
        K kind;
        char32_t c;
    };
    // The pattern is split into tokens first, so an escaped % or _ is already Plain and cannot be
    // taken for a wildcard while matching. An escape in last place has nothing to protect and
    // stands for itself.
    std::vector<Tok> toks;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char32_t c = pattern[i];
        if (escape && c == escape && i + 1 < pattern.size()) toks.push_back({K::Plain, pattern[++i]});
        else if (c == U'%') toks.push_back({K::Run, 0});
        else if (c == U'_') toks.push_back({K::One, 0});
        else toks.push_back({K::Plain, c});
    }
    // Greedy, going back to the last run on a mismatch.
    std::size_t t = 0, p = 0, run = std::string::npos, mark = 0;
    // Pattern "%ab" on "aab": the run first takes nothing and "a" matches, but "b" fails against
    // the second "a". The run then takes one character, and "ab" matches the rest. Only the latest
    // run is retried, as giving more text to an earlier one could not help a later part match.
    while (t < text.size()) {
        if (p < toks.size() && (toks[p].kind == K::One || (toks[p].kind == K::Plain && toks[p].c == text[t]))) {
            ++p;
            ++t;
        } else if (p < toks.size() && toks[p].kind == K::Run) {
            // The run starts out empty: p moves past it while t stays, and both places are
            // remembered for a retry.
            run = p++;
            mark = t;
        } else if (run != std::string::npos) {
            // Go back to just after the run and let it take one more character. As mark only
            // grows, the loop ends.
            p = run + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < toks.size() && toks[p].kind == K::Run) ++p;
    // The text is used up, so what is left of the pattern may only be runs, which match nothing.
    // "ab" fits "ab%" but not "ab_".
    return p == toks.size();
}

// like(pattern, text[, escape]): the function behind `text LIKE pattern`.
void fnSqlLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Null in any argument, the escape included, makes the answer Null.
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    char32_t escape = 0;
    if (argc == 3) {
        // Folded like the pattern, because likeMatch compares the two directly. The size is tested
        // after folding and counts characters, not bytes.
        const std::u32string e = caseFolded(textOf(argv[2]));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    // SQLite hands the pattern over first and the text second. The answer is SQLite's own 1 or 0,
    // not the -1 of resultBool.
    sqlite3_result_int(ctx, likeMatch(caseFolded(textOf(argv[0])), caseFolded(textOf(argv[1])), escape) ? 1 : 0);
}

// Refuses a text longer than the connection allows before building it.
void checkLength(sqlite3_context* ctx, long long bytes, const char* source)
{
    // Passing -1 reads the connection's limit without changing it.
    if (bytes > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1)) raise(err::Overflow, source);
}

void fnSpace(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    long long n = countArg(argv[0], "Space", 0);
    // Must come before the string is made, or a huge count would allocate the memory first.
    checkLength(ctx, n, "Space");
    resultText(ctx, std::string(static_cast<std::size_t>(n), ' '));
}

void fnString(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    long long n = countArg(argv[0], "String", 0);
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string unit;
    if (sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        std::string s = textOf(argv[1]);
        // Empty text has no first character to repeat.
        if (s.empty()) raise(err::InvalidProcedureCall, "String");
        unit = charSub(s, 0, 1);
    } else {
        // The code wraps into 0 to 255: 321 becomes 65, "A". The remainder of a negative number is
        // negative in C++, so -1 stays -1 and the next line makes it 255.
        long long code = valueOf(argv[1]).toLong() % 256;
        if (code < 0) code += 256;
        // Codes from 0x80 up take two bytes in UTF-8: 233 becomes 0xC3 0xA9, "é".
        if (code < 0x80) unit = std::string(1, static_cast<char>(code));
        else unit = {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    }
    // The limit is in bytes, so the count is multiplied by the unit's size, which is 2 for "é".
    checkLength(ctx, n * static_cast<long long>(unit.size()), "String");
    std::string out;
    out.reserve(unit.size() * static_cast<std::size_t>(n));
    for (long long i = 0; i < n; ++i) out += unit;
    resultText(ctx, out);
}

void fnStrComp(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // The mode is checked before the Null test, so a bad mode raises even when a text is Null.
    int mode = argc > 2 ? compareMode(argv[2], "StrComp") : 1;
    if (isNull(argv[0]) || isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    std::string a = textOf(argv[0]), b = textOf(argv[1]);
    if (mode == 1) {
        a = lower(a);
        b = lower(b);
    }
    // Compares byte by byte, which for UTF-8 is the order of the code points and not a language's
    // alphabet. The sign alone is passed on, as compare may return any size of number.
    int c = a.compare(b);
    sqlite3_result_int(ctx, c < 0 ? -1 : c > 0 ? 1 : 0);
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // Replace(expression, find, replace[, start[, count[, compare]]]): the
    // result starts at `start`, as the language's Replace does.
    long long start = argc > 3 ? countArg(argv[3], "Replace", 1) : 1;
    // -1 means no limit, and the minimum of -1 lets a query say so itself when it has to fill this
    // place to reach the compare argument.
    long long count = argc > 4 ? countArg(argv[4], "Replace", -1) : -1;
    // Without a compare argument the search is binary, while InStr and StrComp default to text.
    int mode = argc > 5 ? compareMode(argv[5], "Replace") : 0;
    if (isNull(argv[0])) raise(err::InvalidUseOfNull, "Replace");
    std::string s = textOf(argv[0]);
    // Null to find or to put in counts as empty text; only a Null expression raises.
    std::string find = isNull(argv[1]) ? std::string() : textOf(argv[1]);
    std::string with = isNull(argv[2]) ? std::string() : textOf(argv[2]);
    s = charSub(s, static_cast<std::size_t>(start - 1), std::string::npos);
    // The early return for an empty find is needed: it would match at every position without
    // moving pos, and the loop below would not end.
    if (find.empty() || count == 0) {
        resultText(ctx, s);
        return;
    }
    std::string out;
    std::size_t pos = 0;
    long long done = 0;
    while (count < 0 || done < count) {
        std::size_t at = findChars(s, find, pos, mode == 1);
        if (at == std::string::npos) break;
        out += s.substr(pos, at - pos) + with;
        // Searching goes on after the match in the source, so inserted text is never searched
        // again. Replacing "aa" by "b" in "aaa" gives "ba".
        pos = at + find.size();
        ++done;
    }
    out += s.substr(pos);
    resultText(ctx, out);
}

void fnChr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    long long code = countArg(argv[0], "Chr", 0);
    // Unlike String, which wraps larger codes, Chr refuses them.
    if (code > 255) raise(err::InvalidProcedureCall, "Chr");
    std::string unit = code < 0x80 ? std::string(1, static_cast<char>(code))
                                   : std::string{static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
    resultText(ctx, unit);
}

void fnAsc(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) raise(err::InvalidUseOfNull, "Asc");
    std::string s = textOf(argv[0]);
    if (s.empty()) raise(err::InvalidProcedureCall, "Asc");
    unsigned char c = static_cast<unsigned char>(s[0]);
    int code = c;
    // Undoes the two-byte form that Chr writes: 0xC3 0xA9 gives 3 * 64 + 41, which is 233.
    if ((c & 0xE0) == 0xC0 && s.size() > 1) code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[1]) & 0x3F);
    sqlite3_result_int(ctx, code);
}

// ----- dates

void fnDateValue(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    resultDate(ctx, dateOf(argv[0], "DateValue").dateOnly());
}

void fnDateSerial(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // All three are tested before the first is converted, so a Null anywhere raises the same
    // error. There is no Null result here.
    for (int i = 0; i < 3; ++i)
        if (isNull(argv[i])) raise(err::InvalidUseOfNull, "DateSerial");
    resultDate(ctx, Date::serial(valueOf(argv[0]).toInt(), valueOf(argv[1]).toInt(), valueOf(argv[2]).toInt()));
}

void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A Null interval or amount is an error, but a Null date gives Null, so rows without a date
    // pass through. DateDiff and DatePart treat their interval and dates the same way.
    if (isNull(argv[0]) || isNull(argv[1])) raise(err::InvalidUseOfNull, "DateAdd");
    if (isNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    resultDate(ctx, dateAdd(textOf(argv[0]), valueOf(argv[1]).toDouble(), dateOf(argv[2], "DateAdd")));
}

int firstDayArg(int argc, sqlite3_value** argv, int index, const char* source)
{
    // A missing or Null first day becomes 1. The minimum below is 0, so an explicit 0 is passed on
    // to dateDiff or datePart as it is.
    if (argc <= index || isNull(argv[index])) return 1;
    return static_cast<int>(countArg(argv[index], source, 0));
}

void fnDateDiff(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0])) raise(err::InvalidUseOfNull, "DateDiff");
    if (isNull(argv[1]) || isNull(argv[2])) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, dateDiff(textOf(argv[0]), dateOf(argv[1], "DateDiff"), dateOf(argv[2], "DateDiff"),
                                       firstDayArg(argc, argv, 3, "DateDiff")));
}

void fnDatePart(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0])) raise(err::InvalidUseOfNull, "DatePart");
    if (isNull(argv[1])) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, datePart(textOf(argv[0]), dateOf(argv[1], "DatePart"), firstDayArg(argc, argv, 2, "DatePart")));
}

// Chosen at compile time as the template argument of fnPart, so each SQL name gets a body of its
// own.
enum class Part { Year, Month, Day, Hour, Minute, Second };

// A day stored as "YYYY-MM-DD": its year, month or day read from the text
// itself (0: not that form, or no such day). A summed view asks it of every
// row it groups; making the day's number to split it again cost as much.
int storedDayPart(sqlite3_value* v, Part part)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) return 0;
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const std::optional<StoredDay> s =
        storedDayOf(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(v))));
    // 0 tells fnPart to take the longer way through dateOf. Months and days start at 1, so it
    // hides no real answer.
    if (!s || !s->valid) return 0;
    return part == Part::Year ? s->year : part == Part::Month ? s->month : s->day;
}

// Year, Month and Day first try the stored text: Month of "2024-03-15" answers 3 without making a
// Date. Whatever storedDayPart does not take, such as a serial number, goes through dateOf, as the
// hour, minute and second do from the start.
template <Part P>
void fnPart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    if constexpr (P == Part::Year || P == Part::Month || P == Part::Day)
        if (const int r = storedDayPart(argv[0], P)) {
            sqlite3_result_int(ctx, r);
            return;
        }
    Date d = dateOf(argv[0], "Date");
    int r = 0;
    switch (P) {
    case Part::Year: r = d.year(); break;
    case Part::Month: r = d.month(); break;
    case Part::Day: r = d.day(); break;
    case Part::Hour: r = d.hour(); break;
    case Part::Minute: r = d.minute(); break;
    case Part::Second: r = d.second(); break;
    }
    sqlite3_result_int(ctx, r);
}

// The weekday is DatePart's "w", so both functions number the days alike for the same first day.
void fnWeekday(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    sqlite3_result_int(ctx, datePart("w", dateOf(argv[0], "Weekday"), firstDayArg(argc, argv, 1, "Weekday")));
}

// Date and Now are the two table entries not marked deterministic, since their answer changes
// between calls; SQLite would otherwise be free to reuse an earlier one.
void fnToday(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, Date::today()); }
void fnNow(sqlite3_context* ctx, int, sqlite3_value**) { resultDate(ctx, Date::now()); }


// The engine's own functions, by the name a query calls them.
std::span<const Registration> fnEngineFunctionTable()
{
    // SQLite's own abs, trim, ltrim, rtrim, iif and the three-argument
    // replace already behave as the engine's do for the values stored here;
    // its iif also evaluates only the branch it picks, as the engine's IIf in
    // a query does.
    static const Registration table[] = {
        {"Nz", 1, 2, guarded<fnNz>, true},
        {"IsNull", 1, 1, guarded<fnIsNull>, true},
        {"Val", 1, 1, guarded<fnVal>, true},
        {"Str", 1, 1, guarded<fnStr>, true},
        {"Format", 1, 2, guarded<fnFormat>, true},
        {"Left", 2, 2, guarded<fnLeft>, true},
        {"Right", 2, 2, guarded<fnRight>, true},
        {"Mid", 2, 3, guarded<fnMid>, true},
        {"InStr", 2, 4, guarded<fnInStr>, true},
        {"Len", 1, 1, guarded<fnLen>, true},
        {"UCase", 1, 1, guarded<fnCase<true>>, true},
        {"LCase", 1, 1, guarded<fnCase<false>>, true},
        {"CInt", 1, 1, guarded<fnCInt>, true},
        {"CLng", 1, 1, guarded<fnCLng>, true},
        {"CDbl", 1, 1, guarded<fnCDbl>, true},
        {"CCur", 1, 1, guarded<fnCCur>, true},
        {"CDate", 1, 1, guarded<fnCDate>, true},
        {"CStr", 1, 1, guarded<fnCStr>, true},
        {"CBool", 1, 1, guarded<fnCBool>, true},
        {"DateValue", 1, 1, guarded<fnDateValue>, true},
        {"DateSerial", 3, 3, guarded<fnDateSerial>, true},
        {"DateAdd", 3, 3, guarded<fnDateAdd>, true},
        {"DateDiff", 3, 4, guarded<fnDateDiff>, true},
        {"DatePart", 2, 3, guarded<fnDatePart>, true},
        {"Year", 1, 1, guarded<fnPart<Part::Year>>, true},
        {"Month", 1, 1, guarded<fnPart<Part::Month>>, true},
        {"Day", 1, 1, guarded<fnPart<Part::Day>>, true},
        {"Hour", 1, 1, guarded<fnPart<Part::Hour>>, true},
        {"Minute", 1, 1, guarded<fnPart<Part::Minute>>, true},
        {"Second", 1, 1, guarded<fnPart<Part::Second>>, true},
        {"Weekday", 1, 2, guarded<fnWeekday>, true},
        {"Date", 0, 0, guarded<fnToday>, false},
        {"Now", 0, 0, guarded<fnNow>, false},
        {"Int", 1, 1, guarded<fnIntFix<true>>, true},
        {"Fix", 1, 1, guarded<fnIntFix<false>>, true},
        {"Round", 1, 2, guarded<fnRound>, true},
        {"Sgn", 1, 1, guarded<fnSgn>, true},
        {"Space", 1, 1, guarded<fnSpace>, true},
        {"String", 2, 2, guarded<fnString>, true},
        {"StrComp", 2, 3, guarded<fnStrComp>, true},
        {"IsNumeric", 1, 1, guarded<fnIsNumeric>, true},
        {"IsDate", 1, 1, guarded<fnIsDate>, true},
        {"Replace", 4, 6, guarded<fnReplace>, true},
        {"Chr", 1, 1, guarded<fnChr>, true},
        {"Asc", 1, 1, guarded<fnAsc>, true},
    };
    // The span points into the table, which is static and so outlives the call.
    return table;
}


// Registers each entry under every argument count it takes. The engine's
// names keep their own determinism; the replaced and money functions are
// pure and safe in any schema.
void fnRegisterEach(sqlite3* db, std::span<const Registration> regs, bool innocuous)
{
    // SQLite looks a function up by name and argument count, so Mid, with two or three arguments,
    // is registered twice. A failure raises at once and leaves the earlier entries registered.
    for (const Registration& r : regs)
        for (int n = r.minArgs; n <= r.maxArgs; ++n) {
            // An innocuous set is marked deterministic whatever its entries say, so a function
            // like Now must not be registered that way.
            const int flags = innocuous ? SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS
                                        : SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
            if (sqlite3_create_function_v2(db, r.name, n, flags, nullptr, r.body, nullptr, nullptr, nullptr) !=
                SQLITE_OK)
                raise(err::InvalidOperation, "registerEngineFunctions", r.name);
        }
}

// kd_wholelist: the whole numbers handed in, in one blob (see sqlfunction.h).
// A list of thousands of numbers costs far less so than as group_concat's
// text read back: each number is written out and parsed again there.
struct WholeList {
    // SQLite hands out this struct zeroed and runs no constructor, so all zeros must stay a valid
    // start: no buffer, nothing used, not refused. The buffer comes from SQLite's allocator and
    // belongs to the aggregate until wholeListFinal frees it or gives it away.
    unsigned char* buf;
    // Both are in bytes, not in numbers.
    sqlite3_int64 used, room;
    bool refused;
};

void wholeListStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The first row of a group creates the state and later rows get the same memory back.
    auto* l = static_cast<WholeList*>(sqlite3_aggregate_context(ctx, sizeof(WholeList)));
    if (!l) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // One value that is not a whole number, Null included, spoils the whole list. Later rows are
    // skipped and the final answer is NULL, so the reader never gets a partial list.
    if (l->refused) return;
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER) {
        l->refused = true;
        return;
    }
    const sqlite3_int64 v = sqlite3_value_int64(argv[0]);
    // 4096 bytes hold 512 numbers; the 513th doubles the room to 8192. A row adds only eight
    // bytes, so one doubling is enough.
    if (l->used + static_cast<sqlite3_int64>(sizeof v) > l->room) {
        const sqlite3_int64 room = l->room ? l->room * 2 : 4096;
        auto* grown = static_cast<unsigned char*>(sqlite3_realloc64(l->buf, static_cast<sqlite3_uint64>(room)));
        // A failed realloc leaves the old block valid and still in l->buf, where wholeListFinal
        // finds it and releases it.
        if (!grown) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        l->buf = grown;
        l->room = room;
    }
    // Eight bytes per number in the machine's own byte order, with no header or separator: three
    // rows make a blob of 24 bytes. The copy avoids any demand on alignment.
    std::memcpy(l->buf + l->used, &v, sizeof v);
    l->used += static_cast<sqlite3_int64>(sizeof v);
}

// Called also when the statement is reset before its end, so the buffer
// never outlives it.
void wholeListFinal(sqlite3_context* ctx)
{
    // Size 0 asks for the existing state without creating one, so the pointer is null when no row
    // was seen.
    auto* l = static_cast<WholeList*>(sqlite3_aggregate_context(ctx, 0));
    if (!l || !l->buf) {
        // A refusal on the first row leaves no buffer, so it has to be told apart from an empty
        // list here: NULL for the refusal, an empty blob for no rows.
        if (l && l->refused) sqlite3_result_null(ctx);
        else sqlite3_result_zeroblob(ctx, 0);
        return;
    }
    if (l->refused) {
        sqlite3_free(l->buf);
        sqlite3_result_null(ctx);
        return;
    }
    // Ownership passes to SQLite, which calls sqlite3_free when it is done with the blob. Freeing
    // it here as well would release it twice.
    sqlite3_result_blob64(ctx, l->buf, static_cast<sqlite3_uint64>(l->used), sqlite3_free);
}

}  // namespace sqlfn

void registerEngineFunctions(sqlite3* db)
{
    // SQLite's own upper, lower and like, replaced (see fnSqlLike).
    using namespace sqlfn;
    static const Registration letters[] = {
        {"upper", 1, 1, guarded<fnSqlUpper>, true},
        {"lower", 1, 1, guarded<fnSqlLower>, true},
        {"like", 2, 3, guarded<fnSqlLike>, true},
    };
    // Registered as innocuous because these names stand in for built-in functions, which views,
    // triggers and indexes in a schema may already use.
    sqlfn::fnRegisterEach(db, letters, true);
    sqlfn::registerMoneyFunctions(db);
    sqlfn::fnRegisterEach(db, sqlfn::fnEngineFunctionTable(), false);
    // An aggregate has a step and a final function instead of a single body, so it does not fit a
    // Registration and is registered directly.
    if (sqlite3_create_function_v2(db, "kd_wholelist", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   nullptr, sqlfn::wholeListStep, sqlfn::wholeListFinal, nullptr) != SQLITE_OK)
        raise(err::InvalidOperation, "registerEngineFunctions", "kd_wholelist");
}

int engineErrorNumber(const std::string& sqliteMessage)
{
    // Searching backwards from position 0 tests only the start of the message. 0 means that the
    // error did not come from resultError.
    if (sqliteMessage.rfind("[dao ", 0) != 0) return 0;
    // Skips the five characters of "[dao "; atoi stops at the bracket, so "[dao 94] text" gives
    // 94.
    return std::atoi(sqliteMessage.c_str() + 5);
}

std::string engineErrorDescription(const std::string& sqliteMessage)
{
    // SQLite's own messages carry no prefix and are returned whole.
    if (engineErrorNumber(sqliteMessage) == 0) return sqliteMessage;
    // The first "] " ends the prefix, so a description that contains the same characters is kept
    // in full.
    std::size_t close = sqliteMessage.find("] ");
    return close == std::string::npos ? sqliteMessage : sqliteMessage.substr(close + 2);
}

}  // namespace dao
