// The engine and its workspaces: one SQLite connection per workspace, every
// open file attached to it, so one transaction covers all of them.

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

namespace fs = std::filesystem;

namespace dao {

struct Engine::Impl {};

namespace detail {

struct EngineState {
    std::mutex mu;
    Workspace defaultWs;
    std::atomic<int> lockTimeout{300};
    std::function<std::string(const std::string&)> passwords;
    std::string defaultUser = "admin";
};

EngineState& state()
{
    static EngineState s;
    return s;
}

namespace {
const char* const kWs = "DAO.Workspace";
const char* const kEngine = "DAO.DBEngine";
std::atomic<int> gScratchSeq{0};

int busyHandler(void*, int count)
{
    // Waits in short steps up to the engine's lock timeout.
    const int step = 5;
    if (count * step >= lockTimeoutMs()) return 0;
    sqlite3_sleep(step);
    return 1;
}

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

namespace {
// Never destroyed, like the commit layer's state: a workspace held by a
// static or global may go after them at the exit.
std::vector<WorkspaceImpl*>& listedWorkspaces()
{
    static auto* all = new std::vector<WorkspaceImpl*>;
    return *all;
}
}  // namespace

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
    std::string alias = std::to_string(nextAlias++);
    alias.insert(0, 1, 'f');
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
    const std::string alias = it->second.alias;
    attached.erase(it);
    // Statements prepared against the file must go before it can be detached.
    cache.clear();
    std::string sql = "DETACH DATABASE " + quoteIdent(alias);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    ++schemaVersion;
}

namespace {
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
}  // namespace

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
    auto t = std::find_if(targets.begin(), targets.end(),
                          [&](const WorkspaceImpl::WriteTarget& x) { return x.table == table && x.db == dbName; });
    if (t == targets.end()) {
        if (targets.size() >= 32) targets.clear();
        const std::string path = w.pathOfAlias(dbName);
        targets.push_back({dbName, table, writeCounter(path, table), writeCounter(path, {})});
        t = targets.end() - 1;
    }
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
    sqlite3_rollback_hook(ws.db, [](void* w) { ++static_cast<WorkspaceImpl*>(w)->txnEpoch; }, &ws);
    ws.seenTotalChanges = sqlite3_total_changes64(ws.db);
}

bool WorkspaceImpl::stepRead(sqlite3_stmt* st, const std::string& source)
{
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(st);
    failSqlite(db, rc, source, false);
}

// ---- passwords ---------------------------------------------------------------------

// A file keeps one row in _kd_auth: an Argon2id string (libsodium's
// crypto_pwhash_str) in `hash`, `salt` empty. Files written before that keep a
// keyed BLAKE2b of the password in `hash` with its key in `salt`; they still
// open with the right password and take the slow hash when opened writable.
namespace {
// Kept small so that opening a file stays quick (under 10 ms a check on a free core):
// the program checks a file at each open and at each link it follows.
constexpr unsigned long long kPwOpsLimit = 2;
constexpr std::size_t kPwMemLimit = 8u << 20;

void initSodium()
{
    static const int ok = sodium_init();
    if (ok < 0) throw Error(3000 + 51, kEngine, "The password library could not start.");
}

std::vector<unsigned char> fastHashOf(const std::string& password, const unsigned char* salt, std::size_t saltLen)
{
    std::vector<unsigned char> out(crypto_generichash_BYTES);
    crypto_generichash(out.data(), out.size(), reinterpret_cast<const unsigned char*>(password.data()),
                       password.size(), salt, saltLen);
    return out;
}

std::string slowHashOf(const std::string& password)
{
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), kPwOpsLimit, kPwMemLimit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Error(3000 + 7, kEngine, "Out of memory while setting the password.");
    return out;
}

struct StoredPassword {
    bool present = false;
    bool slow = false;  // an Argon2id string
    std::vector<unsigned char> salt, hash;
};

// The stored password of the file attached as `alias`; raises like any read.
StoredPassword readStoredPassword(sqlite3* db, const std::string& alias)
{
    StoredPassword out;
    auto step = [&](sqlite3_stmt* st) {
        int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            sqlite3_finalize(st);
            failSqlite(db, rc, kEngine, false);
        }
        return rc == SQLITE_ROW;
    };
    sqlite3_stmt* st = nullptr;
    std::string sql = "SELECT count(*) FROM " + quoteIdent(alias) + ".sqlite_master WHERE type='table' AND name='_kd_auth'";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) failSqlite(db, rc, kEngine, false);
    const bool table = step(st) && sqlite3_column_int(st, 0) > 0;
    sqlite3_finalize(st);
    if (!table) return out;
    sql = "SELECT coalesce(salt, x''), coalesce(hash, x''), typeof(hash) FROM " + qualified(alias, "_kd_auth") +
          " ORDER BY id LIMIT 1";
    rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) failSqlite(db, rc, kEngine, false);
    if (step(st)) {
        out.present = true;
        auto blob = [&](int col) {
            auto p = static_cast<const unsigned char*>(sqlite3_column_blob(st, col));
            const int n = sqlite3_column_bytes(st, col);
            return p ? std::vector<unsigned char>(p, p + n) : std::vector<unsigned char>();
        };
        out.salt = blob(0);
        out.hash = blob(1);
        auto type = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        out.slow = type && std::string(type) == "text";
    }
    sqlite3_finalize(st);
    return out;
}

bool storedMatches(const StoredPassword& s, const std::string& password)
{
    if (s.slow) {
        std::string text(s.hash.begin(), s.hash.end());
        return crypto_pwhash_str_verify(text.c_str(), password.data(), password.size()) == 0;
    }
    auto h = fastHashOf(password, s.salt.data(), s.salt.size());
    return s.hash.size() == h.size() && sodium_memcmp(h.data(), s.hash.data(), h.size()) == 0;
}

bool needsSlowRehash(const StoredPassword& s)
{
    if (!s.slow) return true;
    std::string text(s.hash.begin(), s.hash.end());
    return crypto_pwhash_str_needs_rehash(text.c_str(), kPwOpsLimit, kPwMemLimit) != 0;
}

// Replaces the stored hash in one statement, so a crash leaves the old one or the new.
void rewriteStoredHash(sqlite3* db, const std::string& alias, const std::string& password)
{
    const std::string h = slowHashOf(password);
    sqlite3_stmt* st = nullptr;
    std::string sql = "UPDATE " + qualified(alias, "_kd_auth") + " SET salt = NULL, hash = ?";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    if (rc != SQLITE_OK) failSqlite(db, rc, kEngine, true);
    sqlite3_bind_text(st, 1, h.c_str(), static_cast<int>(h.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) failSqlite(db, rc, kEngine, true);
}

bool attachedWritable(const WorkspaceImpl& ws, const std::string& alias)
{
    for (auto& [path, a] : ws.attached)
        if (a.alias == alias) return !a.readOnly;
    return false;
}

// Gives back the share of `path` one user took; inside a transaction a file
// no one shares any more leaves the connection when the transaction ends.
void giveBackAttachment(WorkspaceImpl& ws, const std::string& path) { ws.detach(path); }
}  // namespace

bool hasPassword(WorkspaceImpl& ws, const std::string& alias)
{
    return readStoredPassword(ws.db, alias).present;
}

bool checkPassword(WorkspaceImpl& ws, const std::string& alias, const std::string& password, bool forWriting)
{
    initSodium();
    const StoredPassword s = readStoredPassword(ws.db, alias);
    if (!s.present) return true;
    if (!storedMatches(s, password)) return false;
    // A file opened writable moves to the current hash; one that cannot be
    // written now (read-only media, another user writing) is moved next time.
    if (needsSlowRehash(s) && forWriting && !ws.inTrans() && attachedWritable(ws, alias)) {
        try {
            rewriteStoredHash(ws.db, alias, password);
        } catch (const Error&) {
        }
    }
    return true;
}

bool admitAttached(WorkspaceImpl& ws, const std::string& path, const std::string& alias, const std::string& password)
{
    bool ok = false;
    try {
        ok = checkPassword(ws, alias, password);
    } catch (...) {
        giveBackAttachment(ws, path);
        throw;
    }
    if (!ok) giveBackAttachment(ws, path);
    return ok;
}

void storePassword(sqlite3* db, const std::string& alias, const std::string& password)
{
    initSodium();
    const std::string h = password.empty() ? std::string() : slowHashOf(password);
    // One savepoint: the old password is never gone without the new one in place.
    auto run = [&](const std::string& sql) {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            const int rc = sqlite3_extended_errcode(db);
            sqlite3_exec(db, "ROLLBACK TO kd_pw; RELEASE kd_pw", nullptr, nullptr, nullptr);
            failSqlite(db, rc, kEngine, true);
        }
    };
    if (sqlite3_exec(db, "SAVEPOINT kd_pw", nullptr, nullptr, nullptr) != SQLITE_OK)
        failSqlite(db, sqlite3_extended_errcode(db), kEngine, true);
    run("CREATE TABLE IF NOT EXISTS " + qualified(alias, "_kd_auth") +
        "(id INTEGER PRIMARY KEY, salt BLOB, hash BLOB);DELETE FROM " + qualified(alias, "_kd_auth"));
    if (!password.empty()) {
        sqlite3_stmt* st = nullptr;
        std::string ins = "INSERT INTO " + qualified(alias, "_kd_auth") + "(id, salt, hash) VALUES (1, NULL, ?)";
        int rc = sqlite3_prepare_v2(db, ins.c_str(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, h.c_str(), static_cast<int>(h.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK TO kd_pw; RELEASE kd_pw", nullptr, nullptr, nullptr);
            failSqlite(db, rc, kEngine, true);
        }
    }
    run("RELEASE kd_pw");
}

std::string passwordFor(const std::string& path)
{
    auto& e = state();
    std::function<std::string(const std::string&)> p;
    {
        std::lock_guard lk(e.mu);
        p = e.passwords;
    }
    return p ? p(path) : std::string();
}

namespace {

// Whether process `pid` of this machine still runs (one of another user
// counts: it cannot be signalled, but it is there).
bool processRuns(long pid)
{
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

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

void requireFile(const std::string& path, const char* source)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) fail(err::FileNotFound, source, path);
}

// A data file of no bytes holds nothing the layer ever wrote; SQLite would
// take it for an empty database and the first writable open would make it
// one. It is refused as a damaged file is.
void refuseEmptyFile(const std::string& path, const char* source)
{
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size == 0) fail(err::DatabaseCorrupt, source, path);
}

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
}  // namespace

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
    const std::string partial = target + ".partial";
    fs::remove(partial, ec);
    {
        Direct d(source, SQLITE_OPEN_READONLY);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(d.db, "VACUUM INTO ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, partial.c_str(), -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) {
            fs::remove(partial, ec);
            failSqlite(d.db, rc, kEngine, false, source);
        }
    }
    // Only a complete copy takes the target's name.
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        throw Error(3044, kEngine, "Could not write the compacted file '" + target + "'.");
    }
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
        throw Error(3044, kEngine, "Could not write the copy '" + target + "'.");
    }
}

ExclusiveFileLock::ExclusiveFileLock(const std::string& path) : path_(canonicalPath(path))
{
    fd_ = takeFileLock(path_, true, false);
}

ExclusiveFileLock::~ExclusiveFileLock() { releaseFileLock(fd_, path_); }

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
        const StoredPassword s = readStoredPassword(d.db, "main");
        initSodium();
        refused = s.present && !storedMatches(s, password);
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

// ---- Workspace -----------------------------------------------------------------------------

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
    ws.exec("BEGIN", kWs, false);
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
    ++ws.txnEpoch;
    beginWriting(ws, writes);
    ws.transWrites = std::move(writes);
    ws.transNamed = named;
    recordHolder(ws);
}

// A level's statement, kept prepared: a posting inside another opens and
// releases one per row.
void stepLevel(WorkspaceImpl& ws, bool release, int level)
{
    Stmt st = ws.prepare((release ? "RELEASE " : "SAVEPOINT ") + transSavepoint(level), kWs);
    const int rc = sqlite3_step(st);
    if (release) ws.noteUnseenWrites();
    if (rc != SQLITE_DONE) {
        sqlite3_reset(st);
        failSqlite(ws.db, rc, kWs, release);
    }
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
    if (ws.transLevel > 1) {
        // Into the enclosing level: nothing reaches the files yet.
        stepLevel(ws, true, ws.transLevel);
        --ws.transLevel;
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
        ws.exec("COMMIT", kWs, true);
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
    ws.beginTrans();
    runInTransaction(ws, work);
}

void inTransaction(Workspace ws, const std::vector<Database>& writes, const std::function<void()>& work)
{
    ws.beginTrans(writes);
    runInTransaction(ws, work);
}

}  // namespace dao
