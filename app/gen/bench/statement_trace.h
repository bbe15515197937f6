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
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, onTrace, nullptr);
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

}  // namespace kd::bench::trace
