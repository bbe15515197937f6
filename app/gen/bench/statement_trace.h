#pragma once
// What the program sends to SQLite, shared by the benchmarks that count or
// replay it. SQLite keeps one trace a connection, so every benchmark in this
// program records through this one.
//
// Every connection opened once the recording is installed traces its
// statements: the connection, the text with its values bound, and the rows
// read. The program's workspace is one connection with each file attached
// under an alias; the aliases of each connection are noted as they appear.

#include <sqlite3.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kd::bench::trace {

struct Sent {
    sqlite3* conn = nullptr;
    std::string sql;  // with its values in place
    long rows = 0;
    std::string text;  // as prepared, with its parameters
    long long ns = 0;  // the time SQLite took to run it, when kept (see onOpen)
};
struct Recording {
    std::vector<Sent> sent;
    std::map<sqlite3*, std::map<std::string, std::string>> files;  // connection -> alias -> file
};

namespace detail {
inline Recording* gRec = nullptr;
inline std::map<sqlite3_stmt*, std::size_t> gRunning;  // statement -> its latest entry

inline int onTrace(unsigned type, void*, void* p, void* x)
{
    if (!gRec) return 0;
    auto* st = static_cast<sqlite3_stmt*>(p);
    if (type == SQLITE_TRACE_ROW) {
        if (auto it = gRunning.find(st); it != gRunning.end()) ++gRec->sent[it->second].rows;
        return 0;
    }
    if (type == SQLITE_TRACE_PROFILE) {
        if (auto it = gRunning.find(st); it != gRunning.end()) gRec->sent[it->second].ns += *static_cast<sqlite3_int64*>(x);
        return 0;
    }
    const char* text = static_cast<const char*>(x);
    if (text && text[0] == '-' && text[1] == '-') return 0;  // a trigger's own line
    char* sql = sqlite3_expanded_sql(st);
    if (!sql) return 0;
    sqlite3* db = sqlite3_db_handle(st);
    auto& files = gRec->files[db];
    for (int i = 2; const char* alias = sqlite3_db_name(db, i); ++i)
        if (const char* f = sqlite3_db_filename(db, alias); f && *f) files[alias] = f;
    const char* prepared = sqlite3_sql(st);
    gRec->sent.push_back({db, sql, 0, prepared ? prepared : ""});
    gRunning[st] = gRec->sent.size() - 1;
    sqlite3_free(sql);
    return 0;
}

inline int onOpen(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    // The time of each statement only when they are kept (KD_BENCH_SQL): it
    // reads the clock twice a statement, on both sides of a timed run.
    const char* keep = std::getenv("KD_BENCH_SQL");
    const unsigned profile = keep && *keep ? SQLITE_TRACE_PROFILE : 0;
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | profile, onTrace, nullptr);
    return SQLITE_OK;
}
}  // namespace detail

inline void installTrace()
{
    static const bool once = [] {
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&detail::onOpen));
        return true;
    }();
    (void)once;
}

// Installed before any connection opens: a benchmark may keep the
// workspace's connection open past its own end, and a connection opened
// before the recording is never traced. Untraced work pays one early return
// a statement and a row, on both sides alike.
inline const bool kTraceFromTheStart = (installTrace(), true);

// Records what `work` sends to SQLite.
inline Recording recorded(const std::function<void()>& work)
{
    Recording out;
    detail::gRunning.clear();
    detail::gRec = &out;
    try {
        work();
    } catch (...) {
        detail::gRec = nullptr;
        throw;
    }
    detail::gRec = nullptr;
    detail::gRunning.clear();
    return out;
}

// Whether a benchmark adds its run counting statements (KD_BENCH_COUNT=0
// leaves it out, so that two sides timed as whole processes do the same runs).
inline bool countingWanted()
{
    const char* v = std::getenv("KD_BENCH_COUNT");
    return !(v && std::string(v) == "0");
}

// The layer checks each file's schema version before reusing a statement:
// its own bookkeeping, not the work's reads.
inline bool layerBookkeeping(const std::string& sql)
{
    return sql.rfind("PRAGMA ", 0) == 0 && sql.find("schema_version") != std::string::npos;
}

// The work's statements and the rows they read, the layer's bookkeeping
// left out. KD_BENCH_SQL=FOLDER keeps them in FOLDER/`name`.sql, one a
// line after the rows it read and the nanoseconds SQLite took.
struct Counted {
    long statements = 0, rows = 0;
    long bookkeeping = 0;  // the layer's schema checks, not counted as statements
};
inline Counted workOf(const Recording& rec, const std::string& name)
{
    std::FILE* out = nullptr;
    if (const char* dir = std::getenv("KD_BENCH_SQL"); dir && *dir)
        out = std::fopen((std::string(dir) + "/" + name + ".sql").c_str(), "w");
    Counted n;
    for (const Sent& s : rec.sent) {
        if (layerBookkeeping(s.sql)) {
            ++n.bookkeeping;
            continue;
        }
        ++n.statements;
        n.rows += s.rows;
        if (out) std::fprintf(out, "%ld\t%lld\t%s\n", s.rows, s.ns, s.sql.c_str());
    }
    if (out) std::fclose(out);
    return n;
}

}  // namespace kd::bench::trace
