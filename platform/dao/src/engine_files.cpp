// Work on closed files: compacting, copying, checking, repairing and setting
// their password.

#include "internal.h"

#if __has_include("functions.h")
#include "functions.h"
#define KD_HAVE_ENGINE_FUNCTIONS 1
#endif

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine_parts.h"

namespace fs = std::filesystem;

namespace dao {

namespace detail {
namespace {

// Opens a file on a private connection (for work on closed files).
struct Direct {
    sqlite3* db = nullptr;
    explicit Direct(const std::string& path, int flags = SQLITE_OPEN_READWRITE)
    {
        int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            if (db) sqlite3_close_v2(db);
            db = nullptr;
            failSqlite(nullptr, rc, kEngine, false, path);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_handler(db, busyHandler, nullptr);
    }
    ~Direct() { if (db) sqlite3_close_v2(db); }
    void exec(const std::string& sql, bool writing = true)
    {
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) failSqlite(db, rc, kEngine, writing);
    }
};

}  // namespace

// A data file of no bytes holds nothing the layer ever wrote; SQLite would
// take it for an empty database and the first writable open would make it
// one. It is refused as a damaged file is.
void refuseEmptyFile(const std::string& path, const char* source)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size == 0) fail(err::DatabaseCorrupt, source, path);
}

namespace {

// Checks a closed file's password through a throw-away workspace.
void verifyClosedFile(const std::string& path, const std::string& password)
{
    refuseEmptyFile(path, kEngine);
    auto ws = newWorkspace();
    // Writable, so that a journal left by a crashed writer can be rolled back.
    std::string alias = ws->attach(path, false, false);
    try {
        Stmt st = ws->prepare("SELECT count(*) FROM " + quoteIdent(alias) + ".sqlite_master", kEngine);
        ws->stepRead(st, kEngine);
    } catch (const Error& e) {
        ws->detach(path);
        fail(err::DatabaseCorrupt, kEngine, path);
    }
    if (!admitAttached(*ws, path, alias, password)) fail(err::NotValidPassword, kEngine);
    ws->detach(path);
}

// The whole of `source`, written to `target + ".partial"` and then renamed:
// only a complete copy takes the target's name. `failed` names the copy in
// the error when the rename fails.
void vacuumIntoTarget(const std::string& source, const std::string& target, const char* failed)
{
    std::error_code ec;
    const std::string partial = target + ".partial";
    fs::remove(partial, ec);
    {
        Direct d(source, SQLITE_OPEN_READONLY);
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(d.db, "VACUUM INTO ?", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, partial.c_str(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            fs::remove(partial, ec);
            failSqlite(d.db, rc, kEngine, false, source);
        }
    }
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        throw Error(3044, kEngine, std::string(failed) + " '" + target + "'.");
    }
}

}  // namespace
}  // namespace detail

using namespace detail;

void Engine::compactDatabase(const std::string& sourceIn, const std::string& targetIn, const std::string& password)
{
    const std::string source = canonicalPath(sourceIn);
    const std::string target = canonicalPath(targetIn);
    requireFile(source, kEngine);
    std::error_code ec;
    if (fs::exists(target, ec)) fail(3204, kEngine, target);
    // Compaction needs the file closed by every user.
    int fd = takeFileLock(source, true, false);
    struct Unlock { int fd; std::string p; ~Unlock() { releaseFileLock(fd, p); } } unlock{fd, source};
    verifyClosedFile(source, password);
    vacuumIntoTarget(source, target, "Could not write the compacted file");
}

void Engine::snapshotDatabase(const std::string& sourceIn, const std::string& targetIn)
{
    const std::string source = canonicalPath(sourceIn);
    const std::string target = canonicalPath(targetIn);
    requireFile(source, kEngine);
    refuseEmptyFile(source, kEngine);
    std::error_code ec;
    if (fs::exists(target, ec)) fail(3204, kEngine, target);
    // Shared, as any other user's open: only an exclusive holder keeps it out.
    int fd = takeFileLock(source, false, true);
    struct Unlock { int fd; std::string p; ~Unlock() { releaseFileLock(fd, p); } } unlock{fd, source};
    vacuumIntoTarget(source, target, "Could not write the copy");
}

void Engine::checkDatabase(const std::string& pathIn, const std::string& password)
{
    const std::string path = canonicalPath(pathIn);
    requireFile(path, kEngine);
    refuseEmptyFile(path, kEngine);
    sqlite3* db = nullptr;
    // Writable when it can be, so a journal left by a crashed writer is rolled back first.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    bool damaged = rc != SQLITE_OK;
    if (!damaged) {
        sqlite3_busy_handler(db, busyHandler, nullptr);
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
        if (rc != SQLITE_OK) {
            damaged = (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
            if (!damaged) {
                sqlite3_close_v2(db);
                failSqlite(nullptr, rc, kEngine, false, path);
            }
        } else {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                auto t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                damaged = !t || std::string(t) != "ok";
            } else if ((rc & 0xff) == SQLITE_BUSY) {
                sqlite3_finalize(st);
                sqlite3_close_v2(db);
                fail(err::TableLockedOther, kEngine, path);
            } else {
                damaged = true;
            }
            sqlite3_finalize(st);
        }
    }
    if (db) sqlite3_close_v2(db);
    if (damaged) fail(err::DatabaseCorrupt, kEngine, path);
    verifyClosedFile(path, password);
}

namespace {

// A damaged file keeps its password: the salvage reads every row.
void repairRefuseWrongPassword(const std::string& path, const std::string& password)
{
    bool refused = false;
    try {
        Direct d(path, SQLITE_OPEN_READONLY);
        refused = storedPasswordRefuses(d.db, password);
    } catch (const Error&) {
        // An unreadable password row: the salvage copies what it can.
    }
    if (refused) fail(err::NotValidPassword, kEngine);
}

// Row by row through rowid ranges: keeps what can be read of a table whose
// whole copy stopped at a damaged page.
void repairCopyReadableRows(Direct& out, const std::string& name)
{
    std::string one = "INSERT OR IGNORE INTO main." + quoteIdent(name) + " SELECT * FROM old." +
                      quoteIdent(name) + " WHERE rowid = ?";
    std::string ids = "SELECT rowid FROM old." + quoteIdent(name);
    sqlite3_stmt* qi = nullptr;
    sqlite3_stmt* qo = nullptr;
    if (sqlite3_prepare_v2(out.db, ids.c_str(), -1, &qi, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(out.db, one.c_str(), -1, &qo, nullptr) == SQLITE_OK) {
        while (sqlite3_step(qi) == SQLITE_ROW) {
            sqlite3_bind_int64(qo, 1, sqlite3_column_int64(qi, 0));
            sqlite3_step(qo);
            sqlite3_reset(qo);
        }
    }
    sqlite3_finalize(qi);
    sqlite3_finalize(qo);
}

// Salvage table by table, row by row, from the damaged file into fresh.
void repairSalvageInto(const std::string& fresh, const std::string& path)
{
    Direct out(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(out.db, "ATTACH DATABASE ? AS old", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, path.c_str(), -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) fail(err::DatabaseCorrupt, kEngine, path);
    std::vector<std::pair<std::string, std::string>> tables, indexes;
    if (sqlite3_prepare_v2(out.db, "SELECT type, name, sql FROM old.sqlite_master WHERE sql IS NOT NULL", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            if (name.rfind("sqlite_", 0) == 0) continue;
            (type == "table" ? tables : indexes).emplace_back(name, sql);
        }
    }
    sqlite3_finalize(st);
    if (tables.empty()) fail(err::DatabaseCorrupt, kEngine, path);
    // A scratch file until it is complete: no journal; flushed before the rename.
    out.exec("PRAGMA main.journal_mode=OFF; PRAGMA main.synchronous=OFF");
    for (auto& [name, sql] : tables) {
        if (sqlite3_exec(out.db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) continue;
        std::string copy = "INSERT OR IGNORE INTO main." + quoteIdent(name) + " SELECT * FROM old." + quoteIdent(name);
        if (sqlite3_exec(out.db, copy.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            repairCopyReadableRows(out, name);
    }
    for (auto& [name, sql] : indexes) sqlite3_exec(out.db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(out.db, "DETACH DATABASE old", nullptr, nullptr, nullptr);
}

}  // namespace

void Engine::repairDatabase(const std::string& pathIn, const std::string& password)
{
    const std::string path = canonicalPath(pathIn);
    requireFile(path, kEngine);
    int fd = takeFileLock(path, true, false);
    struct Unlock { int fd; std::string p; ~Unlock() { releaseFileLock(fd, p); } } unlock{fd, path};
    try {
        checkDatabase(path, password);
        return;  // sound: nothing to do
    } catch (const Error& e) {
        if (e.number() != err::DatabaseCorrupt) throw;
    }
    repairRefuseWrongPassword(path, password);
    // Salvage table by table, row by row, into a fresh file.
    const std::string fresh = path + ".repair";
    std::error_code ec;
    fs::remove(fresh, ec);
    // A salvage that fails leaves no half-made copy behind.
    struct Leftover {
        const std::string& p;
        bool keep = false;
        ~Leftover()
        {
            std::error_code ignored;
            if (!keep) fs::remove(p, ignored);
        }
    } leftover{fresh};
    repairSalvageInto(fresh, path);
    if (int fd = ::open(fresh.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    fs::rename(fresh, path, ec);
    if (ec) throw Error(3044, kEngine, "Could not replace the damaged file '" + path + "'.");
    leftover.keep = true;
    fs::remove(path + "-journal", ec);
}

void Engine::setDatabasePassword(const std::string& pathIn, const std::string& oldPassword,
                                 const std::string& newPassword)
{
    const std::string path = canonicalPath(pathIn);
    requireFile(path, kEngine);
    int fd = takeFileLock(path, true, false);
    struct Unlock { int fd; std::string p; ~Unlock() { releaseFileLock(fd, p); } } unlock{fd, path};
    verifyClosedFile(path, oldPassword);
    Direct d(path);
    storePassword(d.db, "main", newPassword);
}

}  // namespace dao
