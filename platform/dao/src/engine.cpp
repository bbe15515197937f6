// The engine and its workspaces: one SQLite connection per workspace, every
// open file attached to it, so one transaction covers all of them.

#include "internal.h"
#include "engine_parts.h"

#if __has_include("functions.h")
#include "functions.h"
#define KD_HAVE_ENGINE_FUNCTIONS 1
#endif

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace dao {

struct Engine::Impl {};

namespace detail {

EngineState& state()
{
    static EngineState s;
    return s;
}

namespace {
std::atomic<int> gScratchSeq{0};
}  // namespace

int busyHandler(void*, int count)
{
    // Waits in short steps up to the engine's lock timeout.
    const int step = 5;
    if (count * step >= lockTimeoutMs()) return 0;
    sqlite3_sleep(step);
    return 1;
}

namespace {

sqlite3* openConnection(const std::string& mainPath)
{
    installCommitVfs();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(mainPath.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = db ? sqlite3_errmsg(db) : "";
        if (db) sqlite3_close_v2(db);
        throw Error(3051, kWs, "The database engine could not open its work file: " + msg);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, busyHandler, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 10);
#ifdef KD_HAVE_ENGINE_FUNCTIONS
    registerEngineFunctions(db);
#endif
    return db;
}

std::string uriFor(const std::string& path, bool readOnly)
{
    std::string u = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            u += buf;
        } else {
            u += static_cast<char>(c);
        }
    }
    u += readOnly ? "?mode=ro" : "?mode=rwc";
    return u;
}

// The side file whose flock tells other users how the data file is held:
// shared by every opener, exclusive by an exclusive one. The OS drops it
// with the process, so a crash leaves nothing stale.
}  // namespace

int takeFileLock(const std::string& path, bool exclusive, bool readOnly)
{
    const std::string lck = path + ".lck";
    // A brief wait lets a file just being closed by another user go.
    const int waitMs = std::min(lockTimeoutMs(), 200);
    for (int waited = 0;;) {
        int fd = ::open(lck.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) fd = ::open(lck.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return -1;  // read-only media without a side file: nothing to coordinate
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            // The last user of the file may have removed the side file between
            // our open and our lock: a lock on a removed file tells nobody.
            struct stat mine {}, named {};
            if (::fstat(fd, &mine) == 0 && ::stat(lck.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
                mine.st_dev == named.st_dev)
                return fd;
            ::close(fd);
            continue;
        }
        ::close(fd);
        if (waited >= waitMs) break;
        ::usleep(5000);
        waited += 5;
    }
    if (exclusive) fail(err::FileInUse, kWs, path);
    fail(err::FileAlreadyExclusive, kWs, path, "You attempted to open a database that is already opened exclusively by another user.");
}

void releaseFileLock(int fd, const std::string& path)
{
    if (fd < 0) return;
    // The last user removes the side file, so none is left behind.
    const std::string lck = path + ".lck";
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        struct stat mine {}, named {};
        if (::fstat(fd, &mine) == 0 && ::stat(lck.c_str(), &named) == 0 && mine.st_ino == named.st_ino &&
            mine.st_dev == named.st_dev)
            ::unlink(lck.c_str());
    }
    ::close(fd);
}

// ---- who holds a file for writing -------------------------------------------------------
// While a write transaction is open, the side file's content names its
// holder as "machine|user", so another workstation that finds the file locked
// can say by whom. Only the holder of the write lock writes it (written after
// the lock is taken, cleared before it is let go), so records never cross.

namespace {
std::string holderNamePart(std::string text)
{
    for (char& c : text)
        if (c == '|' || c == '\n' || c == '\r' || c == '\0') c = ' ';
    return text;
}

const std::string& machineName()
{
    static const std::string name = [] {
        char buf[256] = {};
        if (::gethostname(buf, sizeof buf - 1) != 0) return std::string();
        return holderNamePart(buf);
    }();
    return name;
}

// The record fills a fixed block, so writing it covers whatever an earlier
// one left and clearing it is one byte: an empty first line names nobody.
// No truncation, which costs a metadata change per transaction.
constexpr std::size_t kHolderBlock = 512;

std::string holderRecord()
{
    auto& e = state();
    std::lock_guard lk(e.mu);
    std::string rec = machineName() + "|" + holderNamePart(e.defaultUser);
    if (rec.size() > kHolderBlock - 1) rec.resize(kHolderBlock - 1);
    rec += '\n';
    rec.resize(kHolderBlock, ' ');
    return rec;
}

// The side files of the files the open transaction holds for writing.
template <typename Fn>
void forEachHeldFile(WorkspaceImpl& ws, Fn fn)
{
    for (auto& w : ws.databases)
        if (auto d = w.lock(); d && d->open && !d->readOnly && d->lockFd >= 0 && ws.transWrites.count(d->path))
            fn(d->lockFd);
}

}  // namespace

void recordHolder(WorkspaceImpl& ws)
{
    const std::string rec = holderRecord();
    // A side file that could only be opened for reading keeps no record.
    forEachHeldFile(ws, [&](int fd) { (void)::pwrite(fd, rec.data(), rec.size(), 0); });
}

void clearHolder(WorkspaceImpl& ws)
{
    forEachHeldFile(ws, [](int fd) { (void)::pwrite(fd, "\n", 1, 0); });
}

namespace {

std::string holderOfFile(const char* path)
{
    if (!path || !*path) return {};
    const std::string lck = std::string(path) + ".lck";
    int fd = ::open(lck.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char buf[600];
    const ssize_t n = ::pread(fd, buf, sizeof buf, 0);
    ::close(fd);
    if (n <= 0) return {};
    std::string rec(buf, static_cast<std::size_t>(n));
    const auto end = rec.find('\n');
    if (end == std::string::npos) return {};  // being written
    rec.resize(end);
    return rec.find('|') == std::string::npos ? std::string() : rec;
}
}  // namespace

std::string lockHolder(sqlite3* db)
{
    if (!db) return {};
    // 0 and 1 are the workspace's own scratch file and temporary store.
    for (int i = 2;; ++i) {
        const char* name = sqlite3_db_name(db, i);
        if (!name) break;
        // A file this connection already writes is not what it waits for.
        if (sqlite3_txn_state(db, name) == SQLITE_TXN_WRITE) continue;
        std::string rec = holderOfFile(sqlite3_db_filename(db, name));
        if (!rec.empty()) return rec;
    }
    return {};
}

namespace {
// Applied to every file the engine attaches; KD_DAO_SYNCHRONOUS (OFF, NORMAL,
// FULL, EXTRA) trades durability against speed, e.g. for test runs.
const std::string& synchronousSetting()
{
    static const std::string v = [] {
        const char* e = std::getenv("KD_DAO_SYNCHRONOUS");
        std::string u = e ? upper(e) : std::string();
        for (const char* ok : {"OFF", "NORMAL", "FULL", "EXTRA", "0", "1", "2", "3"})
            if (u == ok) return u;
        return std::string();
    }();
    return v;
}
}  // namespace

int lockTimeoutMs() { return state().lockTimeout; }

std::string canonicalPath(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    auto c = fs::weakly_canonical(p, ec);
    return (ec ? p : c).lexically_normal().string();
}

// Never destroyed, like the commit layer's state: a workspace held by a
// static or global may go after them at the exit.
std::vector<WorkspaceImpl*>& listedWorkspaces()
{
    static auto* all = new std::vector<WorkspaceImpl*>;
    return *all;
}

WorkspaceImpl::Listed::Listed(WorkspaceImpl* w) : self(w) { listedWorkspaces().push_back(w); }

WorkspaceImpl::Listed::~Listed()
{
    auto& all = listedWorkspaces();
    all.erase(std::remove(all.begin(), all.end(), self), all.end());
}

WorkspaceImpl::~WorkspaceImpl() { shut(); }

void WorkspaceImpl::shut()
{
    cache.clear();
    attached.clear();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
    transLevel = 0;
    if (!scratch.empty()) {
        setCommitFolder(scratch, {});
        std::error_code ec;
        fs::remove(scratch, ec);
        fs::remove(scratch + "-journal", ec);
        scratch.clear();
    }
}

namespace {
// True when the connection could only get the file read-only.
bool attachedReadOnly(sqlite3* db, const std::string& alias) { return sqlite3_db_readonly(db, alias.c_str()) == 1; }

// An existing file, writable if the medium allows (SQLite falls back to
// read-only for a write-protected file) and never created.
std::string writableUri(const std::string& path)
{
    std::string u = uriFor(path, false);
    u.pop_back();  // "rwc" -> "rw"
    return u;
}
}  // namespace

std::string WorkspaceImpl::attach(const std::string& path, bool readOnly, bool create)
{
    auto it = attached.find(path);
    if (it != attached.end()) {
        // Files are attached writable whenever the medium allows, so a
        // writable open of a file some handle reads needs no new attachment
        // (which a transaction would not allow). Only a file that was on
        // read-only media is tried again.
        if (it->second.readOnly && !readOnly && !inTrans()) {
            endHeldRead();
            cache.clear();
            sqlite3_exec(db, ("DETACH DATABASE " + quoteIdent(it->second.alias)).c_str(), nullptr, nullptr, nullptr);
            Stmt st = prepare("ATTACH DATABASE ? AS ?", kWs);
            std::string uri = writableUri(path);
            sqlite3_bind_text(st, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, it->second.alias.c_str(), -1, SQLITE_TRANSIENT);
            int rc = sqlite3_step(st);
            if (rc != SQLITE_DONE) failSqlite(db, rc, kWs, false, path);
            st.release();
            it->second.readOnly = attachedReadOnly(db, it->second.alias);
            ++schemaVersion;
            setCommitFolder(scratch, fs::path(path).parent_path().string());
        }
        ++it->second.refs;
        return it->second.alias;
    }
    if (inTrans()) fail(err::InvalidOperation, kWs, {}, "Invalid operation.");
    if (attached.size() >= 10) fail(err::CantOpenMoreTables, kWs);
    endHeldRead();
    std::string& alias = aliasOfPath[path];
    if (alias.empty()) alias = "f" + std::to_string(nextAlias++);
    {
        Stmt st = prepare("ATTACH DATABASE ? AS ?", kWs);
        std::string uri = create ? uriFor(path, false) : writableUri(path);
        sqlite3_bind_text(st, 1, uri.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, alias.c_str(), -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) failSqlite(db, rc, kWs, false, path);
    }
    attached[path] = Attachment{path, alias, 1, attachedReadOnly(db, alias)};
    // A commit over several files keeps its super-journal beside the first
    // file opened for writing, where it outlives the temp folder and other
    // workstations see it.
    if (!readOnly || create) setCommitFolder(scratch, fs::path(path).parent_path().string());
    if (!synchronousSetting().empty())
        sqlite3_exec(db, ("PRAGMA " + quoteIdent(alias) + ".synchronous=" + synchronousSetting()).c_str(), nullptr, nullptr, nullptr);
    // An attached file takes SQLite's default cache (2 MB), not main's.
    sqlite3_exec(db, ("PRAGMA " + quoteIdent(alias) + ".cache_size=-" + std::to_string(kFilePageCacheKiB)).c_str(),
                 nullptr, nullptr, nullptr);
    ++schemaVersion;
    return alias;
}

void WorkspaceImpl::detach(const std::string& path)
{
    auto it = attached.find(path);
    if (it == attached.end()) return;
    if (it->second.refs > 0) --it->second.refs;
    if (it->second.refs > 0) return;
    // Inside a transaction the file holds its part of the work; it leaves
    // when the transaction ends, unless it is opened again before.
    if (inTrans()) return;
    endHeldRead();
    const std::string alias = it->second.alias;
    attached.erase(it);
    // Statements prepared against the file must go before it can be detached.
    cache.clear();
    std::string sql = "DETACH DATABASE " + quoteIdent(alias);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    ++schemaVersion;
}

std::vector<std::function<void()>>& waitingForNoTransaction()
{
    static auto* q = new std::vector<std::function<void()>>;
    return *q;
}

void runWaitingForNoTransaction()
{
    while (!waitingForNoTransaction().empty() && !anyTransactionOpen()) {
        auto q = std::move(waitingForNoTransaction());
        waitingForNoTransaction().clear();
        for (auto& f : q) {
            try {
                f();
            } catch (...) {
            }
        }
    }
}

void WorkspaceImpl::settleDetached()
{
    if (inTrans()) return;
    std::vector<std::string> unused;
    for (const auto& [path, a] : attached)
        if (a.refs <= 0) unused.push_back(path);
    for (const auto& p : unused) detach(p);
    runWaitingForNoTransaction();
}

void WorkspaceImpl::exec(const std::string& sql, const std::string& source, bool writing)
{
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    if (writing) noteUnseenWrites();
    if (msg) sqlite3_free(msg);
    if (rc != SQLITE_OK) failSqlite(db, rc, source, writing);
}

void WorkspaceImpl::stepWrite(sqlite3_stmt* st, const std::string& source)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    noteUnseenWrites();
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);
        failSqlite(db, rc, source, true);
    }
    ++dataVersion;
}

std::string WorkspaceImpl::pathOfAlias(const std::string& alias) const
{
    for (const auto& [path, a] : attached)
        if (a.alias == alias) return path;
    return alias == "temp" ? scratch + "#temp" : scratch;
}

void WorkspaceImpl::noteUnseenWrites()
{
    const sqlite3_int64 total = sqlite3_total_changes64(db);
    if (static_cast<std::uint64_t>(total - seenTotalChanges) > rowWrites - seenRowWrites) bumpWriteEpoch();
    seenTotalChanges = total;
    seenRowWrites = rowWrites;
}

namespace {
std::uint64_t gWriteEpoch = 0;

std::unordered_map<std::string, std::uint64_t>& writeCounters()
{
    static auto* counters = new std::unordered_map<std::string, std::uint64_t>;
    return *counters;
}

void onRowWritten(void* arg, int, const char* dbName, const char* table, sqlite3_int64)
{
    auto& w = *static_cast<WorkspaceImpl*>(arg);
    ++w.rowWrites;
    auto& targets = w.writeTargets;
    using Target = WorkspaceImpl::WriteTarget;
    const auto seen = [&](const Target& x) { return x.tableSeen == table && x.dbSeen == dbName; };
    const auto named = [&](const Target& x) {
        return std::strcmp(x.table.c_str(), table) == 0 && std::strcmp(x.db.c_str(), dbName) == 0;
    };
    auto t = w.lastWriteTarget < targets.size() && seen(targets[w.lastWriteTarget])
                 ? targets.begin() + static_cast<std::ptrdiff_t>(w.lastWriteTarget)
                 : std::find_if(targets.begin(), targets.end(), seen);
    // Storage SQLite freed (a schema read again) may come back holding another
    // name: the text decides, the pointers only find the candidate.
    if (t != targets.end() && !named(*t)) {
        t->dbSeen = t->tableSeen = nullptr;
        t = targets.end();
    }
    if (t == targets.end()) {
        t = std::find_if(targets.begin(), targets.end(), named);
        if (t == targets.end()) {
            if (targets.size() >= 32) targets.clear();
            const std::string path = w.pathOfAlias(dbName);
            targets.push_back({dbName, table, writeCounter(path, table), writeCounter(path, {})});
            t = targets.end() - 1;
        }
        t->dbSeen = dbName;
        t->tableSeen = table;
    }
    w.lastWriteTarget = static_cast<std::size_t>(t - targets.begin());
    ++*t->tableWrites;
    ++*t->fileWrites;
}
}  // namespace

std::uint64_t* writeCounter(const std::string& path, const std::string& table)
{
    // Node-based: a counter stays where it is as others are added.
    return &writeCounters()[path + '\n' + upper(table)];
}

std::uint64_t writeEpoch() { return gWriteEpoch; }

void bumpWriteEpoch() { ++gWriteEpoch; }

void countWrites(WorkspaceImpl& ws)
{
    sqlite3_update_hook(ws.db, onRowWritten, &ws);
    sqlite3_rollback_hook(
        ws.db,
        [](void* w) {
            ++static_cast<WorkspaceImpl*>(w)->txnEpoch;
            ++static_cast<WorkspaceImpl*>(w)->rollbacks;
        },
        &ws);
    ws.seenTotalChanges = sqlite3_total_changes64(ws.db);
}

bool WorkspaceImpl::stepReadEnd(sqlite3_stmt* st, int rc, const std::string& source)
{
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(st);
    failSqlite(db, rc, source, false);
}

bool processRuns(long pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

namespace {

// The number in `text` from `pos` up to the first non-digit; -1 when none.
long digitsAt(const std::string& text, std::size_t& pos)
{
    const std::size_t from = pos;
    long n = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - from < 12) n = n * 10 + (text[pos++] - '0');
    return pos == from ? -1 : n;
}

// A process killed (or crashed) leaves its workspaces' scratch files,
// "kd-ws-<workstation>-<pid>-<n>.db" and their journals, in the temp folder:
// those of this workstation whose process no longer runs are removed, once
// per folder and process, before the first workspace is made there.
void sweepDeadScratchFiles(const fs::path& dir)
{
    static auto* mu = new std::mutex;
    static auto* swept = new std::set<std::string>;
    {
        std::lock_guard lk(*mu);
        if (!swept->insert(dir.string()).second) return;
    }
    const std::string prefix = "kd-ws-" + workstationName() + "-";
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::size_t pos = prefix.size();
        const long pid = digitsAt(name, pos);
        if (pid < 0 || pos >= name.size() || name[pos++] != '-' || digitsAt(name, pos) < 0) continue;
        // The file and its journal only: a commit record SQLite had to leave
        // here may still be needed by a data file's journal.
        const std::string rest = name.substr(pos);
        if (rest != ".db" && rest != ".db-journal") continue;
        if (pid == static_cast<long>(::getpid()) || processRuns(pid)) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

}  // namespace

std::shared_ptr<WorkspaceImpl> newWorkspace()
{
    auto ws = std::make_shared<WorkspaceImpl>();
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec);
    if (ec) dir = "/tmp";
    sweepDeadScratchFiles(dir);
    // Its super-journals share the data folder with other workstations': a name no other one uses.
    ws->scratch = (dir / ("kd-ws-" + workstationName() + "-" + std::to_string(::getpid()) + "-" +
                          std::to_string(gScratchSeq++) + ".db"))
                      .string();
    fs::remove(ws->scratch, ec);
    ws->db = openConnection(ws->scratch);
    countWrites(*ws);
    // The name SQLite gives its super-journals starts with this one.
    if (const char* full = sqlite3_db_filename(ws->db, "main"); full && *full) ws->scratch = full;
    // The main file must be a real file with a rollback journal, or SQLite
    // does not make commits atomic across the attached files.
    sqlite3_exec(ws->db, "PRAGMA main.journal_mode=DELETE; CREATE TABLE IF NOT EXISTS main._kd_ws(x)", nullptr, nullptr, nullptr);
    // A nested transaction keeps the pages it changes in a sub-journal; past a
    // few pages SQLite moves it to a temporary file, and a run of postings,
    // each its own savepoint, then writes every page it changes twice to disk.
    sqlite3_exec(ws->db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    return ws;
}

void requireFile(const std::string& path, const char* source)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) fail(err::FileNotFound, source, path);
}

}  // namespace detail

using namespace detail;

// ---- Engine ------------------------------------------------------------------------------

Engine::Engine() : d_(std::make_unique<Impl>()) { installCommitVfs(); }

Engine& Engine::instance()
{
    static Engine e;
    return e;
}

Workspace Engine::defaultWorkspace()
{
    auto& e = state();
    std::lock_guard lk(e.mu);
    if (!e.defaultWs) e.defaultWs = Workspace(newWorkspace());
    return e.defaultWs;
}

Workspace Engine::createWorkspace() { return Workspace(newWorkspace()); }

void Engine::shutdown()
{
    // Every file first, in every workspace, then the workspaces themselves.
    const std::vector<WorkspaceImpl*> all = listedWorkspaces();
    for (WorkspaceImpl* raw : all) {
        // Gone meanwhile (its last file was its last holder) or going.
        if (std::find(listedWorkspaces().begin(), listedWorkspaces().end(), raw) == listedWorkspaces().end()) continue;
        std::shared_ptr<WorkspaceImpl> w = raw->weak_from_this().lock();
        if (!w) continue;
        if (w->inTrans()) {
            // Work nobody committed is not kept by an exit.
            clearHolder(*w);
            if (sqlite3_get_autocommit(w->db) == 0) sqlite3_exec(w->db, "ROLLBACK", nullptr, nullptr, nullptr);
            w->transLevel = 0;
            ++w->dataVersion;
            ++w->undoVersion;
            bumpWriteEpoch();
        }
        for (auto& weak : std::vector<std::weak_ptr<DatabaseImpl>>(w->databases)) {
            if (auto d = weak.lock()) {
                try {
                    d->closeAll();
                } catch (...) {
                }
            }
        }
        w->settleDetached();
    }
    // Then the workspaces: their connections and scratch files go now, not
    // among the exit's destructors. A handle still held refuses any use.
    for (WorkspaceImpl* raw : std::vector<WorkspaceImpl*>(listedWorkspaces())) raw->shut();
    auto& e = state();
    std::lock_guard lk(e.mu);
    e.defaultWs = Workspace();
}

void Engine::setLockTimeout(int milliseconds) { state().lockTimeout = milliseconds < 0 ? 0 : milliseconds; }
int Engine::lockTimeout() const { return state().lockTimeout; }

void Engine::setDefaultUser(const std::string& name)
{
    auto& e = state();
    std::lock_guard lk(e.mu);
    e.defaultUser = name.empty() ? std::string("admin") : name;
}

std::string Engine::defaultUser() const
{
    auto& e = state();
    std::lock_guard lk(e.mu);
    return e.defaultUser;
}

void Engine::setPasswordProvider(std::function<std::string(const std::string& path)> provider)
{
    auto& e = state();
    std::lock_guard lk(e.mu);
    e.passwords = std::move(provider);
}

bool Engine::hasPasswordProvider() const
{
    auto& e = state();
    std::lock_guard lk(e.mu);
    return static_cast<bool>(e.passwords);
}

ExclusiveFileLock::ExclusiveFileLock(const std::string& path) : path_(canonicalPath(path))
{
    fd_ = takeFileLock(path_, true, false);
}

ExclusiveFileLock::~ExclusiveFileLock() { releaseFileLock(fd_, path_); }

}  // namespace dao
