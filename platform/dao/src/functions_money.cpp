// The exact money functions the SQL rewriting puts Currency through.

#include "functions_args.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace dao::sqlfn {

// ----- exact money
// A Currency value travels through SQL as the double nearest its exact
// four-decimal value; these keep it there, so every Currency result reads
// back as its ten-thousandths.

// Ten-thousandths of a double, nearest; false outside the Currency range.
inline bool unitsOfDouble(double d, std::int64_t& units)
{
    const double scaled = d * static_cast<double>(Currency::Scale);
    if (!(std::fabs(scaled) < 9223372036854775808.0)) return false;
    units = static_cast<std::int64_t>(std::nearbyint(scaled));
    return true;
}

// Ten-thousandths of a value: exact for a canonical double and for whole
// numbers; text as CCur reads it. False outside the Currency range and for
// what is not a number.
bool unitsOf(sqlite3_value* v, std::int64_t& units)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_value_int64(v);
        return !__builtin_mul_overflow(static_cast<std::int64_t>(n), Currency::Scale, &units);
    }
    case SQLITE_FLOAT: return unitsOfDouble(sqlite3_value_double(v), units);
    case SQLITE_TEXT: {
        // Text that reads as a number; a date or a word goes on untouched.
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        std::optional<Currency> c;
        try {
            c = Currency::parse(std::string(p, static_cast<std::size_t>(sqlite3_value_bytes(v))));
        } catch (const Error&) {
            return false;
        }
        if (!c) return false;
        units = c->units();
        return true;
    }
    default: return false;
    }
}

void resultUnits(sqlite3_context* ctx, std::int64_t units)
{
    sqlite3_result_double(ctx, static_cast<double>(units) / static_cast<double>(Currency::Scale));
}

void fnCur(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Most often a stored or bound amount, a double: taken to its
    // ten-thousandths without the general conversion's calls.
    if (std::int64_t u = 0; sqlite3_value_type(argv[0]) == SQLITE_FLOAT && unitsOfDouble(sqlite3_value_double(argv[0]), u)) {
        resultUnits(ctx, u);
        return;
    }
    NULL_IN_NULL_OUT
    std::int64_t u = 0;
    // Beyond the Currency range the value goes on as it is; nothing to round.
    if (unitsOf(argv[0], u)) resultUnits(ctx, u);
    else sqlite3_result_value(ctx, argv[0]);
}

void fnRoundCur(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    int decimals = argc > 1 ? static_cast<int>(countArg(argv[1], "Round", 0)) : 0;
    std::int64_t u = 0;
    if (!unitsOf(argv[0], u)) {
        const int t = sqlite3_value_type(argv[0]);
        raise(t == SQLITE_INTEGER || t == SQLITE_FLOAT ? err::Overflow : err::TypeMismatch, "Round");
    }
    resultUnits(ctx, Currency::fromUnits(u).roundedBankers(decimals).units());
}

void fnFormatCur(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    NULL_IN_NULL_OUT
    std::string pattern = argc > 1 && !isNull(argv[1]) ? textOf(argv[1]) : std::string();
    std::int64_t u = 0;
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT || !unitsOf(argv[0], u)) {
        resultText(ctx, format(fieldValueOf(argv[0]), pattern));
        return;
    }
    resultText(ctx, format(Variant(Currency::fromUnits(u)), pattern));
}

struct MoneyTotal {
    __int128 units;
    std::int64_t count;
};

void moneyStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // Called once a row of every total: the type read once, and a stored
    // amount (a double) added without the general conversion's calls.
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) return;
    auto* t = static_cast<MoneyTotal*>(sqlite3_aggregate_context(ctx, sizeof(MoneyTotal)));
    if (!t) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    if (std::int64_t u = 0; type == SQLITE_FLOAT && unitsOfDouble(sqlite3_value_double(argv[0]), u)) {
        t->units += u;
        ++t->count;
        return;
    }
    std::int64_t u = 0;
    try {
        if (!unitsOf(argv[0], u)) {
            const int t = sqlite3_value_type(argv[0]);
            raise(t == SQLITE_INTEGER || t == SQLITE_FLOAT ? err::Overflow : err::TypeMismatch, "Sum");
        }
    } catch (const Error& e) {
        resultError(ctx, e);
        return;
    }
    t->units += u;
    ++t->count;
}

bool moneyFits(__int128 u)
{
    return u >= std::numeric_limits<std::int64_t>::min() && u <= std::numeric_limits<std::int64_t>::max();
}

void moneySumFinal(sqlite3_context* ctx)
{
    auto* t = static_cast<MoneyTotal*>(sqlite3_aggregate_context(ctx, 0));
    if (!t || t->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    if (!moneyFits(t->units)) {
        try {
            raise(err::Overflow, "Sum");
        } catch (const Error& e) {
            resultError(ctx, e);
        }
        return;
    }
    resultUnits(ctx, static_cast<std::int64_t>(t->units));
}

void moneyAvgFinal(sqlite3_context* ctx)
{
    auto* t = static_cast<MoneyTotal*>(sqlite3_aggregate_context(ctx, 0));
    if (!t || t->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    // The mean in ten-thousandths, a half going to the even neighbour.
    __int128 q = t->units / t->count;
    __int128 r = t->units % t->count;
    __int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > t->count || (twice == t->count && (q % 2) != 0)) q += t->units < 0 ? -1 : 1;
    resultUnits(ctx, static_cast<std::int64_t>(q));
}

void registerMoneyFunctions(sqlite3* db)
{
    static const Registration money[] = {
        {"kd_cur", 1, 1, guarded<fnCur>, true},
        {"kd_roundcur", 1, 2, guarded<fnRoundCur>, true},
        {"kd_formatcur", 1, 2, guarded<fnFormatCur>, true},
    };
    fnRegisterEach(db, money, true);
    if (sqlite3_create_function_v2(db, "kd_sumcur", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   nullptr, moneyStep, moneySumFinal, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(db, "kd_avgcur", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                   nullptr, moneyStep, moneyAvgFinal, nullptr) != SQLITE_OK)
        raise(err::InvalidOperation, "registerEngineFunctions", "kd_sumcur");
}

}  // namespace dao::sqlfn
