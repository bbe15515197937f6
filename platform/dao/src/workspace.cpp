// Workspaces: the files open in one, and its transactions over all of them.


#include "internal.h"

#include <dao/stored_triggers.h>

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

using namespace detail;


namespace {
WorkspaceImpl& wsOf(const std::shared_ptr<WorkspaceImpl>& d)
{
    if (!d || !d->db) fail(err::ObjectClosed, kWs);
    return *d;
}
}  // namespace

Database Workspace::openDatabase(const std::string& pathIn, const OpenOptions& options)
{
    auto& ws = wsOf(d_);
    const std::string path = canonicalPath(pathIn);
    requireFile(path, kWs);
    refuseEmptyFile(path, kWs);
    auto db = std::make_shared<DatabaseImpl>();
    db->ws = d_;
    db->path = path;
    db->readOnly = options.readOnly;
    db->lockFd = takeFileLock(path, options.exclusive, options.readOnly);
    try {
        db->alias = ws.attach(path, options.readOnly, false);
    } catch (...) {
        releaseFileLock(db->lockFd, path);
        db->lockFd = -1;
        throw;
    }
    db->open = true;
    try {
        {
            Stmt st = ws.prepare("SELECT count(*) FROM " + quoteIdent(db->alias) + ".sqlite_master", kWs);
            ws.stepRead(st, kWs);
        }
        if (!checkPassword(ws, db->alias, options.password, !options.readOnly)) fail(err::NotValidPassword, kWs);
        if (!options.readOnly) {
            ensureCatalogue(ws, db->alias);
            makeMoneyExact(ws, db->alias);
        }
        db->loadLinks();
        db->noteOpened();
    } catch (const Error& e) {
        // Gives back every share it took; inside a transaction a file no
        // one shares leaves when the transaction ends.
        db->closeAll();
        if (e.number() == err::DatabaseCorrupt || e.number() == 3146) fail(err::DatabaseCorrupt, kWs, path);
        throw;
    }
    ws.databases.push_back(db);
    return Database(db);
}

Database Workspace::createDatabase(const std::string& pathIn, const std::string& password)
{
    auto& ws = wsOf(d_);
    const std::string path = canonicalPath(pathIn);
    std::error_code ec;
    if (fs::exists(path, ec)) fail(3204, kWs, path);
    auto db = std::make_shared<DatabaseImpl>();
    db->ws = d_;
    db->path = path;
    db->alias = ws.attach(path, false, true);
    db->open = true;
    try {
        ws.exec("PRAGMA " + quoteIdent(db->alias) + ".journal_mode=DELETE", kWs);
        ensureCatalogue(ws, db->alias);
        if (!password.empty()) storePassword(ws.db, db->alias, password);
        db->lockFd = takeFileLock(path, false, false);
    } catch (...) {
        db->closeAll();
        throw;
    }
    ws.databases.push_back(db);
    return Database(db);
}

std::vector<Database> Workspace::databases() const
{
    auto& ws = wsOf(d_);
    std::vector<Database> out;
    for (auto& w : ws.databases)
        if (auto p = w.lock(); p && p->open) out.emplace_back(p);
    return out;
}

namespace {
constexpr int kMaxTransLevels = 5;

std::string transSavepoint(int level) { return "kd_trans" + std::to_string(level); }

// A transaction statement kept prepared (BEGIN, COMMIT, a level's
// SAVEPOINT or RELEASE): a posting begins and commits once a row, and
// parsing them again each time is a fair share of a one-row transaction's own work.
void stepKept(WorkspaceImpl& ws, const std::string& sql, bool writing)
{
    Stmt st = ws.prepare(sql, kWs);
    const int rc = sqlite3_step(st);
    if (writing) ws.noteUnseenWrites();
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);
        failSqlite(ws.db, rc, kWs, writing);
    }
}

// Takes the write lock of each file of `writes`, waiting as any lock wait
// does: a transaction that read first and wrote later could otherwise meet
// another writer at its first write and fail half-way.
//
// Not BEGIN IMMEDIATE: that also takes a read lock on each read-only file,
// where another workstation's writer could make the begin fail, and a write
// lock on the workspace's own scratch file, which would turn every commit
// into one over several files (a super-journal and its syncs). A write
// statement that changes nothing takes its file's write lock and writes
// nothing; the files go in path order, the same in every process.
void beginWriting(WorkspaceImpl& ws, const std::set<std::string>& writes)
{
    stepKept(ws, "BEGIN", false);
    try {
        for (const auto& [path, a] : ws.attached) {
            if (!writes.count(path) || sqlite3_db_readonly(ws.db, a.alias.c_str()) != 0) continue;
            Stmt st;
            try {
                st = ws.prepare("DELETE FROM " + qualified(a.alias, "_kd_props") + " WHERE 0", kWs);
            } catch (const Error&) {
                continue;  // not a file of the layer's own: locked when first written
            }
            const int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE) {
                sqlite3_reset(st);
                failSqlite(ws.db, rc, kWs, true);
            }
        }
    } catch (...) {
        sqlite3_exec(ws.db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void beginOutermost(WorkspaceImpl& ws, std::set<std::string> writes, bool named)
{
    ws.endHeldRead();
    ++ws.txnEpoch;
    beginWriting(ws, writes);
    ws.transWrites = std::move(writes);
    ws.transNamed = named;
    recordHolder(ws);
}

// A level's statement, kept prepared as BEGIN and COMMIT are: a posting
// inside another opens and releases one per row.
void stepLevel(WorkspaceImpl& ws, bool release, int level)
{
    stepKept(ws, (release ? "RELEASE " : "SAVEPOINT ") + transSavepoint(level), release);
}

void beginLevel(WorkspaceImpl& ws) { stepLevel(ws, false, ws.transLevel + 1); }

void checkNesting(const WorkspaceImpl& ws)
{
    if (ws.transLevel >= kMaxTransLevels)
        fail(err::TransactionsNested, kWs, {}, "Could not start transaction; too many transactions already nested.");
}

// A file of the connection other than those the transaction named that the
// transaction has written ("" when none): a write the begin did not lock for.
std::string unnamedWrite(WorkspaceImpl& ws)
{
    if (!ws.transNamed) return {};
    for (const auto& [path, a] : ws.attached)
        if (!ws.transWrites.count(path) && sqlite3_txn_state(ws.db, a.alias.c_str()) == SQLITE_TXN_WRITE) return path;
    // The scratch file too: a write there would make the commit one over several files.
    if (sqlite3_txn_state(ws.db, "main") == SQLITE_TXN_WRITE) return ws.scratch;
    return {};
}
}  // namespace

// The outermost transaction ended: the next one names its files afresh.
static void forgetWriteSet(detail::WorkspaceImpl& ws)
{
    ws.transNamed = false;
    ws.transWrites.clear();
}

void Workspace::beginTrans()
{
    auto& ws = wsOf(d_);
    checkNesting(ws);
    if (ws.transLevel == 0) {
        // Files attached only for reading (the rates, a report file being
        // read) stay unlocked: other workstations' writes to them go on.
        std::set<std::string> writing;
        for (const auto& w : ws.databases)
            if (auto d = w.lock(); d && d->open && !d->readOnly) writing.insert(d->path);
        beginOutermost(ws, std::move(writing), false);
    } else {
        beginLevel(ws);
    }
    ++ws.transLevel;
}

void Workspace::beginTrans(const std::vector<Database>& writes)
{
    auto& ws = wsOf(d_);
    checkNesting(ws);
    std::set<std::string> named;
    for (const Database& db : writes) {
        const auto& d = db.impl();
        if (!d || !d->open) fail(err::ObjectClosed, kWs);
        if (d->ws.get() != &ws)
            throw Error(err::InvalidOperation, kWs,
                        "A transaction can only name files open in its own workspace: '" + d->path + "'.");
        if (d->readOnly)
            throw Error(err::InvalidOperation, kWs,
                        "A transaction cannot name a file open read-only as one it writes: '" + d->path + "'.");
        named.insert(d->path);
    }
    if (ws.transLevel == 0) {
        beginOutermost(ws, std::move(named), true);
    } else {
        for (const auto& p : named)
            if (!ws.transWrites.count(p))
                throw Error(err::InvalidOperation, kWs,
                            "A nested transaction names a file its enclosing transaction does not write: '" + p + "'.");
        beginLevel(ws);
    }
    ++ws.transLevel;
}

void Workspace::commitTrans()
{
    auto& ws = wsOf(d_);
    if (!ws.inTrans()) fail(err::CommitWithoutBegin, kWs, {}, "Commit or Rollback without BeginTrans.");
    // A joined part failed inside this level: what it wrote is only half.
    if (ws.brokenLevel != 0 && ws.transLevel <= ws.brokenLevel)
        fail(err::CommitWithoutBegin, kWs, {}, "The work was left half done; it can only be rolled back.");
    if (ws.transLevel > 1) {
        // Into the enclosing level: nothing reaches the files yet.
        stepLevel(ws, true, ws.transLevel);
        --ws.transLevel;
        if (ws.joinLevel > ws.transLevel) ws.joinLevel = 0;
        return;
    }
    // Its lock was not taken at the begin, so the work may have met another
    // writer half-way: none of it is kept.
    if (const std::string stray = unnamedWrite(ws); !stray.empty()) {
        clearHolder(ws);
        if (sqlite3_get_autocommit(ws.db) == 0) sqlite3_exec(ws.db, "ROLLBACK", nullptr, nullptr, nullptr);
        ws.transLevel = 0;
        forgetWriteSet(ws);
        ++ws.dataVersion;
        ++ws.schemaVersion;
        ++ws.undoVersion;
        bumpWriteEpoch();
        ws.settleDetached();
        throw Error(err::InvalidOperation, kWs,
                    "The transaction wrote '" + stray + "', a file it did not name as one it writes; it was rolled back.");
    }
    // A commit that finds the files locked stays pending: the caller may
    // retry it or roll back. The record goes first: once the commit lets the
    // files go, the next holder's record may already be there.
    clearHolder(ws);
    try {
        stepKept(ws, "COMMIT", true);
    } catch (...) {
        if (sqlite3_get_autocommit(ws.db) == 0) recordHolder(ws);
        throw;
    }
    ws.transLevel = 0;
    forgetWriteSet(ws);
    ++ws.dataVersion;
    ws.settleDetached();
}

void Workspace::rollback()
{
    auto& ws = wsOf(d_);
    if (!ws.inTrans()) fail(err::CommitWithoutBegin, kWs, {}, "Commit or Rollback without BeginTrans.");
    const int level = ws.transLevel--;
    if (ws.brokenLevel >= level) ws.brokenLevel = 0;
    if (ws.joinLevel > ws.transLevel) ws.joinLevel = 0;
    // SQLite may already have undone the whole transaction after an I/O or
    // lock failure; then the savepoints went with it.
    if (sqlite3_get_autocommit(ws.db) == 0) {
        if (level > 1) {
            const std::string sp = transSavepoint(level);
            ws.exec("ROLLBACK TO " + sp + "; RELEASE " + sp, kWs, false);
        } else {
            clearHolder(ws);
            ws.exec("ROLLBACK", kWs, false);
        }
    } else if (level == 1) {
        clearHolder(ws);
    }
    if (level == 1) forgetWriteSet(ws);
    // Rows and definitions the layer holds may be from the undone work.
    ++ws.dataVersion;
    ++ws.schemaVersion;
    ++ws.undoVersion;
    bumpWriteEpoch();
    ws.settleDetached();
}

bool Workspace::inTransaction() const { return wsOf(d_).inTrans(); }

bool anyTransactionOpen()
{
    for (const WorkspaceImpl* w : listedWorkspaces())
        if (w->inTrans()) return true;
    return false;
}

void afterTransactions(std::function<void()> then)
{
    if (!then) return;
    waitingForNoTransaction().push_back(std::move(then));
    runWaitingForNoTransaction();
}

namespace {
// The work of a nested inTransaction inside a WholeTransactionScope: no level
// of its own; a failure marks the level it joined as broken.
bool ranJoined(Workspace& ws, const std::function<void()>& work)
{
    auto& impl = wsOf(ws.impl());
    if (impl.joinLevel == 0 || impl.transLevel < impl.joinLevel) return false;
    try {
        work();
    } catch (...) {
        if (impl.inTrans() && (impl.brokenLevel == 0 || impl.brokenLevel > impl.transLevel))
            impl.brokenLevel = impl.transLevel;
        throw;
    }
    return true;
}

void runInTransaction(Workspace& ws, const std::function<void()>& work)
{
    try {
        work();
    } catch (...) {
        try {
            ws.rollback();
        } catch (...) {
        }
        throw;
    }
    try {
        ws.commitTrans();
    } catch (...) {
        // A commit the files refused (another workstation still reading
        // them) stays pending; here nobody would retry it, and it would keep
        // the files locked: the work is undone as if it had failed.
        try {
            ws.rollback();
        } catch (...) {
        }
        throw;
    }
}

}  // namespace

void inTransaction(Workspace ws, const std::function<void()>& work)
{
    if (ranJoined(ws, work)) return;
    ws.beginTrans();
    runInTransaction(ws, work);
}

void inTransaction(Workspace ws, const std::vector<Database>& writes, const std::function<void()>& work)
{
    auto& impl = wsOf(ws.impl());
    if (impl.joinLevel != 0 && impl.transLevel >= impl.joinLevel) {
        // Joined or not, it may name only files the transaction writes.
        for (const Database& db : writes)
            if (db.impl() && !impl.transWrites.count(db.impl()->path))
                throw Error(err::InvalidOperation, kWs,
                            "A nested transaction names a file its enclosing transaction does not write: '" +
                                db.impl()->path + "'.");
        ranJoined(ws, work);
        return;
    }
    ws.beginTrans(writes);
    runInTransaction(ws, work);
}

WholeTransactionScope::WholeTransactionScope(Workspace ws) : ws_(std::move(ws))
{
    auto& impl = wsOf(ws_.impl());
    if (!impl.inTrans()) fail(err::CommitWithoutBegin, kWs, {}, "A whole transaction needs one open.");
    previous_ = impl.joinLevel;
    // An enclosing scope's level stays: everything inside it joins that one.
    if (impl.joinLevel == 0) impl.joinLevel = impl.transLevel;
}

WholeTransactionScope::~WholeTransactionScope()
{
    // An enclosing scope's level, unless a rollback or commit ended it meanwhile.
    if (const auto& d = ws_.impl()) d->joinLevel = previous_ <= d->transLevel ? previous_ : 0;
}

StoredTriggersOff::StoredTriggersOff(Workspace ws) : ws_(std::move(ws))
{
    auto& impl = wsOf(ws_.impl());
    if (!impl.inTrans()) fail(err::CommitWithoutBegin, kWs, {}, "Triggers are set aside only inside a transaction.");
    sqlite3_db_config(impl.db, SQLITE_DBCONFIG_ENABLE_TRIGGER, -1, &previous_);
    if (previous_) sqlite3_db_config(impl.db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
}

StoredTriggersOff::~StoredTriggersOff()
{
    if (const auto& d = ws_.impl(); d && d->db && previous_) sqlite3_db_config(d->db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 1, nullptr);
}

}  // namespace dao
