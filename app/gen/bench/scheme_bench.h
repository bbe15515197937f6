#pragma once
// Shared by the scheme benchmarks: each file's summary is called by main
// once every benchmark has run, with the medians by name; the generated
// agency both sides of a posting start from (generated_agency.h); and
// what a side left in a file, row by row, for the check that both did the
// same work.

#include "generated_agency.h"

#include <dao/dao.h>

#include <testsupport/bench.h>
#include <testsupport/bench_rows.h>
#include <testsupport/raw_cache.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace kd::bench::schemes {

// Each scheme file defines `int Summary<Scheme>(const Reporter&)`, declared
// in main.cpp: it prints its ratio lines; nonzero fails the program (the two
// sides did not do the same work).

// The runs of the benchmarks named `prefix` (or `prefix/...`): fastest, median, slowest.
struct Spread {
    double min = -1, median = -1, max = -1;
    int runs = 0;  // 0 when none ran
    bool valid() const { return runs > 0 && median > 0; }
};
inline Spread spreadOf(const Reporter& r, const std::string& prefix)
{
    std::vector<double> v;
    for (const auto& [name, ts] : r.times)
        if (name == prefix || name.rfind(prefix + "/", 0) == 0) v.insert(v.end(), ts.begin(), ts.end());
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back(), static_cast<int>(v.size())};
}

// The program's runs and raw SQLite's side by side, the ratio with its
// verdict (of the pairs' ratios when the sides ran in pairs, `paired`, else
// of the medians), and whether both sides left the same rows; returns 1
// when they did not.
inline int printSideBySide(const Spread& layer, const Spread& raw, bool same, double paired = -1)
{
    std::printf("  program  min %8.1f  median %8.1f  max %8.1f ms\n", layer.min, layer.median, layer.max);
    std::printf("  raw      min %8.1f  median %8.1f  max %8.1f ms\n", raw.min, raw.median, raw.max);
    if (paired > 0)
        std::printf("  pairs' %s (medians' %.2fx)\n", ratioText(paired, 1.0).c_str(), layer.median / raw.median);
    else
        std::printf("  medians' %s\n", ratioText(layer.median, raw.median).c_str());
    std::printf("  both sides wrote the same rows: %s\n", same ? "yes" : "NO");
    return same ? 0 : 1;
}

// A raw connection set as the layer sets its files: a rollback journal,
// synchronous as KD_DAO_SYNCHRONOUS says (SQLite's FULL without it), and the
// layer's page cache.
inline void setLikeLayer(sqlite3* raw)
{
    const char* sync = std::getenv("KD_DAO_SYNCHRONOUS");
    sqlite3_exec(raw, ("PRAGMA synchronous = " + std::string(sync && *sync ? sync : "FULL")).c_str(), nullptr,
                 nullptr, nullptr);
    sqlite3_exec(raw, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    rawPageCache(raw);
}

// `file` opened raw and set as the layer sets its files. One thread uses it,
// so without SQLite's own locking, as the layer opens its own.
inline sqlite3* openRawLikeLayer(const std::string& file)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    setLikeLayer(raw);
    return raw;
}

// The rates file attached as `rates`, read only: a BEGIN IMMEDIATE takes a
// write lock on every file attached for writing, and a commit holding two
// such locks goes through a super-journal, syncs the program's single-file
// commits never make.
inline void attachRatesReadOnly(sqlite3* raw, const std::string& ratesFile)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "ATTACH ? AS rates", -1, &st, nullptr);
    const std::string uri = "file:" + ratesFile + "?mode=ro";
    sqlite3_bind_text(st, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw std::runtime_error("cannot attach " + ratesFile + ": " + sqlite3_errmsg(raw));
    rawPageCache(raw);
}

// One statement prepared once, stepped and reset.
struct RawStmt {
    sqlite3_stmt* st = nullptr;
    RawStmt(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~RawStmt() { sqlite3_finalize(st); }
    RawStmt(const RawStmt&) = delete;
    RawStmt& operator=(const RawStmt&) = delete;
    // Steps it to its end and resets it.
    void done()
    {
        while (true) {
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st)));
        }
        sqlite3_reset(st);
    }
    // One step: true when it gave a row (read it, then reset).
    bool row()
    {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st)));
        return rc == SQLITE_ROW;
    }
    void reset() { sqlite3_reset(st); }
    void text(int i, const std::string& s) { sqlite3_bind_text(st, i, s.c_str(), -1, SQLITE_TRANSIENT); }
    void num(int i, double v) { sqlite3_bind_double(st, i, v); }
    void integer(int i, long long v) { sqlite3_bind_int64(st, i, v); }
    void null(int i) { sqlite3_bind_null(st, i); }
};

}  // namespace kd::bench::schemes
