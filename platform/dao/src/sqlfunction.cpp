// Scalar SQL functions the program registers for its own work.
#include <dao/sqlfunction.h>

#include "functions_args.h"
#include "internal.h"

#include <memory>
#include <vector>

namespace dao {

namespace {

sqlite3* connectionOf(Database& db)
{
    if (!db || !db.isOpen()) raise(err::ObjectClosed, "registerFunction");
    return db.impl()->ws->db;
}

void call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const auto& body = *static_cast<const SqlFunctionBody*>(sqlite3_user_data(ctx));
    try {
        std::vector<Variant> args;
        args.reserve(static_cast<std::size_t>(argc));
        for (int i = 0; i < argc; ++i) args.push_back(sqlfn::fieldValueOf(argv[i]));
        sqlfn::resultVariant(ctx, body(args));
    } catch (const Error& e) {
        sqlfn::resultError(ctx, e);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void destroy(void* p) { delete static_cast<SqlFunctionBody*>(p); }

}  // namespace

void registerFunction(Database& db, const std::string& name, int nArgs, bool deterministic, SqlFunctionBody body)
{
    sqlite3* c = connectionOf(db);
    auto* kept = new SqlFunctionBody(std::move(body));
    // SQLite calls destroy on `kept` whether or not it takes the function.
    if (sqlite3_create_function_v2(c, name.c_str(), nArgs, SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0),
                                   kept, call, nullptr, nullptr, destroy) != SQLITE_OK)
        raise(err::InvalidOperation, "registerFunction", name);
}

void unregisterFunction(Database& db, const std::string& name, int nArgs)
{
    sqlite3* c = connectionOf(db);
    if (sqlite3_create_function_v2(c, name.c_str(), nArgs, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        raise(err::InvalidOperation, "unregisterFunction", name);
}

SqlFunctionScope::SqlFunctionScope(Database db, std::string name, int nArgs, bool deterministic, SqlFunctionBody body)
    : db_(std::move(db)), name_(std::move(name)), nArgs_(nArgs)
{
    registerFunction(db_, name_, nArgs_, deterministic, std::move(body));
}

SqlFunctionScope::~SqlFunctionScope()
{
    try {
        if (db_ && db_.isOpen()) unregisterFunction(db_, name_, nArgs_);
    } catch (const Error&) {
        // A statement still running keeps it; the next registration replaces it.
    }
}

}  // namespace dao
