// A scalar SQL function of the program's own, on the connection a database
// is open on: work that needs a rule of the program inside one statement
// (each row's value worked out as the rows are written) calls it by name.
#pragma once

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_value;

namespace dao {

// The arguments as the engine's functions read theirs (ISO date text comes
// as a Date); the result goes back as theirs do (a Currency as its exact
// four-decimal value). An exception the body raises fails the statement
// with its message, a dao::Error with its number.
using SqlFunctionBody = std::function<Variant(std::span<const Variant> args)>;

// The same arguments read where SQLite holds them, for a body called once a
// row of a large statement: what it asks is read then, no copy made first.
class SqlArgs {
public:
    SqlArgs(int count, sqlite3_value** values) : count_(count), values_(values) {}
    int size() const { return count_; }
    bool isNull(int i) const;
    // Held as a whole number; none for any other kind of value.
    std::optional<std::int64_t> whole(int i) const;
    // Held as a number, whole or not; none for any other kind.
    std::optional<double> number(int i) const;
    // Held as text: its characters, good until the call returns; none otherwise.
    std::optional<std::string_view> text(int i) const;
    // Held as text in the stored date form; none otherwise.
    std::optional<Date> isoDate(int i) const;
    // As a SqlFunctionBody gets it.
    Variant value(int i) const;

private:
    int count_;
    sqlite3_value** values_;
};
using SqlArgsBody = std::function<Variant(const SqlArgs& args)>;

// Every connection has the aggregate kd_wholelist(x): the values it is
// handed, in the order handed, as one value, or NULL where any of them is
// not held as a whole number (a NULL among them too); no rows give an empty
// list. wholeListOf reads it back as a recordset or a statement gives it
// (a blob); none for NULL or for anything but a blob of such numbers.
std::optional<std::vector<std::int64_t>> wholeListOf(const Variant& v);

// `name` taking `nArgs` arguments, for every statement of the workspace's
// connection (so of every file open in it) from now on; a second
// registration of the name and count replaces the first. `deterministic`:
// the same arguments always give the same result, so SQLite may use it in
// an index or a check. Raises 3219 when SQLite refuses it (a statement of
// the connection is running).
void registerFunction(Database& db, const std::string& name, int nArgs, bool deterministic, SqlFunctionBody body);
void registerFunction(Database& db, const std::string& name, int nArgs, bool deterministic, SqlArgsBody body);
// Takes it off the connection again; a statement naming it then fails to prepare.
void unregisterFunction(Database& db, const std::string& name, int nArgs);

// Registered for a piece of work: taken off as the scope ends, whatever ends
// it. While a statement of the connection is still running SQLite keeps the
// name: it is then left raising 3219, never calling a body that has gone,
// until the next scope of the name and count takes it over.
struct SqlFunctionHeld;
class SqlFunctionScope {
public:
    SqlFunctionScope(Database db, std::string name, int nArgs, bool deterministic, SqlFunctionBody body);
    SqlFunctionScope(Database db, std::string name, int nArgs, bool deterministic, SqlArgsBody body);
    ~SqlFunctionScope();
    SqlFunctionScope(const SqlFunctionScope&) = delete;
    SqlFunctionScope& operator=(const SqlFunctionScope&) = delete;

private:
    Workspace ws_;  // whose connection holds it, the file closed or not
    std::string name_;
    int nArgs_;
    SqlFunctionHeld* held_;  // SQLite's while the name is registered
};

}  // namespace dao
