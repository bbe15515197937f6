// Scalar SQL functions the program registers for its own work.
#include <dao/sqlfunction.h>

#include "functions_args.h"
#include "internal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace dao {

// What SQLite hands back to call on each use of the function. SQLite owns it and frees it through
// destroy; a scope has only a plain pointer to it.
struct SqlFunctionHeld {
    SqlArgsBody body;
    sqlite3* connection;
    std::string name;
    int nArgs;
    bool kept = false;  // its scope ended while SQLite kept the name
};

namespace {

// Names SQLite kept as their scopes ended: the next scope of the name takes
// one over, since SQLite would refuse to replace it while a statement runs.
std::mutex keptMutex;
// Guarded by keptMutex. The pointers do not own: destroy removes an entry before it frees the
// object.
std::vector<SqlFunctionHeld*> keptNames;

// Matches the name without regard to ASCII case, as SQLite does, and the argument count too, since
// SQLite tells functions apart by both. The object leaves the list but still belongs to SQLite.
SqlFunctionHeld* takeKept(sqlite3* c, const std::string& name, int nArgs)
{
    const std::lock_guard<std::mutex> lock(keptMutex);
    const auto it = std::find_if(keptNames.begin(), keptNames.end(), [&](const SqlFunctionHeld* h) {
        return h->connection == c && h->nArgs == nArgs && sqlite3_stricmp(h->name.c_str(), name.c_str()) == 0;
    });
    if (it == keptNames.end()) return nullptr;
    SqlFunctionHeld* h = *it;
    keptNames.erase(it);
    h->kept = false;
    return h;
}

sqlite3* connectionOf(Database& db)
{
    if (!db || !db.isOpen()) raise(err::ObjectClosed, "registerFunction");
    return db.impl()->ws->db;
}

// A body of Variants gets every argument copied out first.
SqlArgsBody argsBody(SqlFunctionBody body)
{
    return [body = std::move(body)](const SqlArgs& a) {
        std::vector<Variant> args;
        args.reserve(static_cast<std::size_t>(a.size()));
        for (int i = 0; i < a.size(); ++i) args.push_back(a.value(i));
        return body(args);
    };
}

// Exceptions must not pass through SQLite's C code, so an Error or a standard exception becomes an
// error of the running statement. The body is looked up on each call, which is what lets a scope
// swap it in place.
void call(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const SqlArgsBody& body = static_cast<const SqlFunctionHeld*>(sqlite3_user_data(ctx))->body;
    try {
        sqlfn::resultVariant(ctx, body(SqlArgs(argc, argv)));
    } catch (const Error& e) {
        sqlfn::resultError(ctx, e);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

void destroy(void* p)
{
    auto* h = static_cast<SqlFunctionHeld*>(p);
    // A kept object is still listed, and takeKept would hand out a dangling pointer if it were
    // freed without this.
    if (h->kept) {
        const std::lock_guard<std::mutex> lock(keptMutex);
        std::erase(keptNames, h);
    }
    delete h;
}

// The returned pointer is good only until SQLite drops the function, when it is replaced or
// removed or its connection closes.
SqlFunctionHeld* registerHeld(Database& db, const std::string& name, int nArgs, bool deterministic,
                              SqlArgsBody body)
{
    sqlite3* c = connectionOf(db);
    auto* kept = new SqlFunctionHeld{std::move(body), c, name, nArgs};
    // SQLite calls destroy on `kept` whether or not it takes the function.
    if (sqlite3_create_function_v2(c, name.c_str(), nArgs, SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0),
                                   kept, call, nullptr, nullptr, destroy) != SQLITE_OK)
        raise(err::InvalidOperation, "registerFunction", name);
    return kept;
}

// Null callbacks remove the function. SQLite refuses while a statement is running on the
// connection, and the error raised here is what the scope's destructor catches.
void unregisterOn(sqlite3* c, const std::string& name, int nArgs)
{
    if (sqlite3_create_function_v2(c, name.c_str(), nArgs, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
        raise(err::InvalidOperation, "unregisterFunction", name);
}

}  // namespace

bool SqlArgs::isNull(int i) const { return sqlite3_value_type(values_[i]) == SQLITE_NULL; }

// Goes by the stored type and converts nothing: the text "5" and the real 5.0 both give nullopt.
std::optional<std::int64_t> SqlArgs::whole(int i) const
{
    if (sqlite3_value_type(values_[i]) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_value_int64(values_[i]);
}

// Takes integers as well as reals; an integer beyond 2^53 may be rounded.
std::optional<double> SqlArgs::number(int i) const
{
    const int t = sqlite3_value_type(values_[i]);
    if (t != SQLITE_INTEGER && t != SQLITE_FLOAT) return std::nullopt;
    return sqlite3_value_double(values_[i]);
}

// The view points into SQLite's own memory, so a body that needs the text after the call must copy
// it. The text is fetched before its length because fetching may convert it to UTF-8, and the
// bytes are counted for that form.
std::optional<std::string_view> SqlArgs::text(int i) const
{
    if (sqlite3_value_type(values_[i]) != SQLITE_TEXT) return std::nullopt;
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(values_[i]));
    return std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(values_[i])));
}

std::optional<Date> SqlArgs::isoDate(int i) const
{
    const std::optional<std::string_view> s = text(i);
    // The length is tested first so that reading the fifth character is valid. "20240305" is
    // turned away here, while "2024-03-05" goes on to fromIso.
    if (!s || s->size() < 10 || (*s)[4] != '-') return std::nullopt;
    return Date::fromIso(std::string(*s));
}

Variant SqlArgs::value(int i) const { return sqlfn::fieldValueOf(values_[i]); }

void registerFunction(Database& db, const std::string& name, int nArgs, bool deterministic, SqlFunctionBody body)
{
    registerHeld(db, name, nArgs, deterministic, argsBody(std::move(body)));
}

void registerFunction(Database& db, const std::string& name, int nArgs, bool deterministic, SqlArgsBody body)
{
    registerHeld(db, name, nArgs, deterministic, std::move(body));
}

// nArgs must be the count given at registration, as SQLite holds a separate function for each
// count.
void unregisterFunction(Database& db, const std::string& name, int nArgs)
{
    unregisterOn(connectionOf(db), name, nArgs);
}

SqlFunctionScope::SqlFunctionScope(Database db, std::string name, int nArgs, bool deterministic, SqlFunctionBody body)
    : SqlFunctionScope(std::move(db), std::move(name), nArgs, deterministic, argsBody(std::move(body)))
{
}

SqlFunctionScope::SqlFunctionScope(Database db, std::string name, int nArgs, bool deterministic, SqlArgsBody body)
    : ws_(db.workspace()), name_(std::move(name)), nArgs_(nArgs),
      held_(takeKept(connectionOf(db), name_, nArgs_))
{
    // SQLite still points at a taken-over object, so changing its body is enough and no new
    // registration is needed.
    if (held_) held_->body = std::move(body);
    else held_ = registerHeld(db, name_, nArgs_, deterministic, std::move(body));
}

SqlFunctionScope::~SqlFunctionScope()
{
    // A workspace shut closed its connection, and the function with it.
    sqlite3* c = ws_.impl() ? ws_.impl()->db : nullptr;
    if (!c) return;
    try {
        // When this succeeds SQLite has run destroy, and held_ no longer points to a live object;
        // only the failing path may use it.
        unregisterOn(c, name_, nArgs_);
    } catch (const Error&) {
        // A statement still running keeps the name: it raises until a scope
        // of the name takes it over.
        const std::string name = name_;
        held_->body = [name](const SqlArgs&) -> Variant { raise(err::InvalidOperation, name); };
        const std::lock_guard<std::mutex> lock(keptMutex);
        held_->kept = true;
        keptNames.push_back(held_);
    }
}

// Reads a blob as 64-bit integers in the machine's byte order: 24 bytes give three, 20 bytes give
// nullopt, and an empty blob gives an empty list. Anything but a blob gives nullopt.
std::optional<std::vector<std::int64_t>> wholeListOf(const Variant& v)
{
    const auto* b = std::get_if<Bytes>(&v.storage());
    if (!b || b->size() % sizeof(std::int64_t) != 0) return std::nullopt;
    std::vector<std::int64_t> out(b->size() / sizeof(std::int64_t));
    // Copying avoids reading the bytes through a pointer that may not be aligned for 64-bit
    // integers.
    if (!b->empty()) std::memcpy(out.data(), b->data(), b->size());
    return out;
}

}  // namespace dao
