// What the SQL functions share: reading arguments, giving results, and
// registering a table of them on a connection.
#pragma once

#include <dao/error.h>
#include <dao/value.h>

#include <sqlite3.h>

#include <span>
#include <string>

namespace dao::sqlfn {

Variant fieldValueOf(sqlite3_value* v);
std::string textOf(sqlite3_value* v);
bool isNull(sqlite3_value* v);
void resultText(sqlite3_context* ctx, const std::string& s);
// A value given back as the engine's functions give theirs.
void resultVariant(sqlite3_context* ctx, const Variant& v);
void resultError(sqlite3_context* ctx, const Error& e);
// A length or position argument: Null raises 94, a negative or oversized one 5.
long long countArg(sqlite3_value* v, const char* source, long long min);

using Body = void (*)(sqlite3_context*, int, sqlite3_value**);

template <Body F>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    try {
        F(ctx, argc, argv);
    } catch (const Error& e) {
        resultError(ctx, e);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// Functions that give Null for a Null first argument.
#define NULL_IN_NULL_OUT                       \
    if (isNull(argv[0])) {                     \
        sqlite3_result_null(ctx);              \
        return;                                \
    }

struct Registration {
    const char* name;
    int minArgs;
    int maxArgs;
    Body body;
    bool deterministic;
};

void fnRegisterEach(sqlite3* db, std::span<const Registration> regs, bool innocuous);
// kd_cur, kd_roundcur, kd_formatcur, kd_sumcur and kd_avgcur (functions_money.cpp).
void registerMoneyFunctions(sqlite3* db);

}  // namespace dao::sqlfn
