// A database handle's side of the workspace: its names, links and table
// descriptions as cached, and its SQL texts rewritten once each.

#include "definitions.h"
#include "internal.h"
#include "functions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include <cstring>

#include <fcntl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace dao {
namespace detail {

namespace {

// A rollback-journal file's header: its change counter and schema cookie;
// false for anything else (a WAL file's header lags its commits).
bool parseHeader(const unsigned char* h, std::uint32_t& changeCounter, int& cookie)
{
    if (std::memcmp(h, "SQLite format 3", 16) != 0 || h[18] != 1 || h[19] != 1) return false;
    const auto be32 = [h](int at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) | (std::uint32_t{h[at + 2]} << 8) |
               std::uint32_t{h[at + 3]};
    };
    changeCounter = be32(24);
    cookie = static_cast<int>(be32(40));
    return true;
}

// A file on a disk of this machine: its pages as read are the file's. A
// network share may hand back pages it cached, until a lock makes it look
// again, so there only SQLite's own locked read will do.
bool onLocalDisk(const char* path)
{
    struct statfs fs {};
    if (::statfs(path, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:      // ext2, ext3, ext4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0x794C7630UL:  // overlayfs
    case 0xF2F52010UL:  // f2fs
    case 0x2FC12FC1UL:  // zfs
    case 0xCA451A4EUL:  // bcachefs
    case 0x4D44UL:      // vfat
    case 0x2011BAB0UL:  // exfat
    case 0x7366746EUL:  // ntfs3
        return true;
    default:
        return false;
    }
}

bool sqlDefinesSchema(const std::string& sql)
{
    std::size_t i = sql.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos) return false;
    std::string w = upper(sql.substr(i, 6));
    return w.rfind("CREATE", 0) == 0 || w.rfind("DROP", 0) == 0 || w.rfind("ALTER", 0) == 0;
}
}  // namespace

// ---- DatabaseImpl -------------------------------------------------------------------------

DatabaseImpl::~DatabaseImpl()
{
    try {
        closeAll();
    } catch (...) {
    }
}

void DatabaseImpl::ensureOpen(const std::string& source) const
{
    if (!open) fail(err::ObjectClosed, source, {}, "Object invalid or no longer set.");
}

void DatabaseImpl::closeAll()
{
    if (!open) return;
    try {
        keepDefinitions();
    } catch (const Error&) {
        // Only a saving: the next open reads the definitions again.
    }
    for (auto& w : recordsets)
        if (auto rs = w.lock()) shutRecordset(*rs);
    recordsets.clear();
    // Its scratch tables are the handle's: they go with it.
    for (const auto& [key, name] : scratchTables) {
        try {
            ws->exec("DROP TABLE IF EXISTS " + qualified(kScratchSchema, name), kDb);
        } catch (const Error&) {
            // Held by a statement still running: it goes with the workspace.
        }
    }
    scratchTables.clear();
    open = false;
    // Inside a transaction the workspace keeps the files attached until it
    // ends; opening one again before then reuses its attachment.
    ws->detach(path);
    for (auto& p : extraAttachments) ws->detach(p);
    extraAttachments.clear();
    // Its holder record would outlive the handle: the transaction's end
    // clears only the records of handles still open.
    if (ws->inTrans() && !readOnly && lockFd >= 0) (void)::ftruncate(lockFd, 0);
    releaseFileLock(lockFd, path);
    lockFd = -1;
    ++ws->schemaVersion;
}

int DatabaseImpl::schemaCookie(const std::string& a) { return ws->schemaCookie(a); }

int WorkspaceImpl::schemaCookie(const std::string& a)
{
    // Kept only while the transaction that read it still holds the file.
    const bool holding = inTrans() && sqlite3_get_autocommit(db) == 0;
    if (holding) {
        const auto it = cookies.find(a);
        if (it != cookies.end() && it->second.epoch == txnEpoch && it->second.schema == schemaVersion &&
            sqlite3_txn_state(db, a.c_str()) != SQLITE_TXN_NONE)
            return it->second.value;
    } else if (const auto seen = lockedCookies.find(a); seen != lockedCookies.end()) {
        int onDisk = 0;
        if (headerCookie(a, onDisk) && onDisk == seen->second) return onDisk;
    }
    Stmt st = prepare("PRAGMA " + quoteIdent(a) + ".schema_version", kDb);
    const int value = stepRead(st, kDb) ? sqlite3_column_int(st, 0) : 0;
    if (holding) cookies[a] = Cookie{value, txnEpoch, schemaVersion};
    lockedCookies[a] = value;
    return value;
}

bool WorkspaceImpl::headerCookie(const std::string& a, int& value)
{
    // The cookie moves only forward: a header still showing the value last
    // read under the file's lock means no definition changed since, whatever
    // a writer holds (its pages reach the file only with a newer cookie). One
    // read of four bytes, where the pragma takes and drops the file's locks
    // around them; any other value is asked of SQLite under its lock.
    if (!db || sqlite3_get_autocommit(db) == 0 || sqlite3_txn_state(db, a.c_str()) == SQLITE_TXN_WRITE) return false;
    const char* name = sqlite3_db_filename(db, a.c_str());
    if (!name || !*name) return false;
    // An alias names one path for the workspace's life: found once.
    auto local = localFiles.find(a);
    if (local == localFiles.end()) local = localFiles.emplace(a, onLocalDisk(name)).first;
    if (!local->second) return false;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, a.c_str(), SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || !file->pMethods->xRead)
        return false;
    unsigned char h[44];
    std::uint32_t changeCounter = 0;
    return file->pMethods->xRead(file, h, sizeof h, 0) == SQLITE_OK && parseHeader(h, changeCounter, value);
}

void DatabaseImpl::schemaChanged()
{
    ++ws->schemaVersion;
}

void DatabaseImpl::refreshNames()
{
    if (namesVersion == ws->schemaVersion) return;
    ownTables.clear();
    ownViews.clear();
    rewritten.clear();
    described.clear();
    Stmt st = ws->prepare("SELECT name, type FROM " + quoteIdent(alias) + ".sqlite_master WHERE type IN ('table','view')",
                          kDb);
    while (ws->stepRead(st, kDb)) {
        std::string n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (isCatalogueTable(n) || n.rfind("sqlite_", 0) == 0) continue;
        if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) == "view") ownViews.insert(upper(n));
        ownTables[upper(n)] = n;
    }
    namesVersion = ws->schemaVersion;
    if (reusable) takeKept();
}

namespace {

// The header's change counter and schema cookie as committed; false for a
// file not in rollback-journal form (a WAL file's counter does not move with
// every commit) or that cannot be read.
bool readHeader(const std::string& path, std::uint32_t& changeCounter, int& cookie)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    unsigned char h[100];
    const bool got = ::pread(fd, h, sizeof h, 0) == static_cast<ssize_t>(sizeof h);
    ::close(fd);
    return got && parseHeader(h, changeCounter, cookie);
}

// Rows this process wrote to the file's catalogue (a change of a field's
// flags or default moves no schema cookie), and the epoch that any write the
// counts missed moves.
std::uint64_t catalogueWrites(const std::string& path)
{
    return *writeCounter(path, "_kd_tables") + *writeCounter(path, "_kd_fields") + *writeCounter(path, "_kd_indexes") +
           writeEpoch();
}

std::int64_t dataVersionOf(WorkspaceImpl& ws, const std::string& alias)
{
    Stmt st = ws.prepare("PRAGMA " + quoteIdent(alias) + ".data_version", kDb);
    return ws.stepRead(st, kDb) ? sqlite3_column_int64(st, 0) : -1;
}

// Every definition SQLite holds for the file: another file at the same path
// with the same counters still differs here.
std::size_t definitionsFingerprint(WorkspaceImpl& ws, const std::string& alias)
{
    std::size_t h = 14695981039346656037ull;
    Stmt st = ws.prepare("SELECT type, name, tbl_name, sql FROM " + quoteIdent(alias) + ".sqlite_master", kDb);
    while (ws.stepRead(st, kDb)) {
        for (int c = 0; c < 4; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            const int n = sqlite3_column_bytes(st, c);
            for (int i = 0; i < n; ++i) h = (h ^ t[i]) * 1099511628211ull;
            h = (h ^ 0x1f) * 1099511628211ull;
        }
    }
    return h;
}

}  // namespace

void DatabaseImpl::noteOpened()
{
    atOpen = {};
    reusable.reset();
    auto kept = ws->keptDefinitions.find(path);
    // Inside a transaction the file on disk is not what this connection sees.
    if (ws->inTrans()) return;
    FileState now;
    // The data version first: a commit by another connection after it shows at the close.
    now.dataVersion = dataVersionOf(*ws, alias);
    if (!readHeader(path, now.changeCounter, now.cookie)) return;
    now.catalogueWrites = catalogueWrites(path);
    now.rollbacks = ws->rollbacks;
    now.undo = ws->undoVersion;
    now.known = true;
    atOpen = now;
    if (kept == ws->keptDefinitions.end()) return;
    const KeptDefinitions& k = *kept->second;
    if (k.cookie == now.cookie && k.catalogueWrites == now.catalogueWrites &&
        std::find(k.changeCounters.begin(), k.changeCounters.end(), now.changeCounter) != k.changeCounters.end() &&
        definitionsFingerprint(*ws, alias) == k.fingerprint)
        reusable = kept->second;
    else
        ws->keptDefinitions.erase(kept);
}

void DatabaseImpl::keepDefinitions()
{
    if (!atOpen.known || !ws->db || ws->inTrans() || !ws->attached.count(path)) return;
    FileState now;
    if (!readHeader(path, now.changeCounter, now.cookie)) return;
    // Nobody else committed to the file, and nothing here changed or undid a definition.
    if (now.cookie != atOpen.cookie || dataVersionOf(*ws, alias) != atOpen.dataVersion ||
        catalogueWrites(path) != atOpen.catalogueWrites || ws->rollbacks != atOpen.rollbacks ||
        ws->undoVersion != atOpen.undo)
        return;
    auto k = std::make_shared<KeptDefinitions>();
    k->changeCounters = {atOpen.changeCounter};
    if (now.changeCounter != atOpen.changeCounter) k->changeCounters.push_back(now.changeCounter);
    k->cookie = now.cookie;
    k->catalogueWrites = atOpen.catalogueWrites;
    k->fingerprint = definitionsFingerprint(*ws, alias);
    if (reusable) {
        k->infos = reusable->infos;
        k->rewritten = reusable->rewritten;
    }
    for (const auto& [key, c] : infoCache)
        if (c.info && !c.info->isLink && c.info->schema == alias && c.schemaCookie == now.cookie) k->infos[key] = c.info;
    for (const auto& [sql, done] : rewritten)
        if (done.ownFileOnly && k->rewritten.size() < 1000) k->rewritten.insert_or_assign(sql, done);
    ws->keptDefinitions[path] = std::move(k);
}

void DatabaseImpl::takeKept()
{
    // Good while the file's definitions are those it was kept with.
    if (schemaCookie(alias) != reusable->cookie || catalogueWrites(path) != reusable->catalogueWrites) {
        reusable.reset();
        return;
    }
    for (const auto& [key, info] : reusable->infos) {
        if (!ownTables.count(key)) continue;
        CachedInfo& c = infoCache[key];
        if (!c.info || c.version != ws->schemaVersion) c = CachedInfo{info, ws->schemaVersion, reusable->cookie};
    }
    for (const auto& [sql, done] : reusable->rewritten) rewritten.try_emplace(sql, done);
}

std::string connectPath(const std::string& connect) { return dao::connectDatabasePath(connect); }

void DatabaseImpl::resolveLink(LinkTarget& l)
{
    l.alias.clear();
    l.path.clear();
    std::string p = connectPath(l.connect);
    if (p.empty()) return;
    std::string c = canonicalPath(p);
    std::error_code ec;
    if (!fs::is_regular_file(c, ec)) return;
    if (std::find(extraAttachments.begin(), extraAttachments.end(), c) == extraAttachments.end()) {
        std::string a = ws->attach(c, readOnly, false);
        // Listed only once admitted: a listed file is not checked again.
        if (!admitAttached(*ws, c, a, passwordFor(c))) return;
        extraAttachments.push_back(c);
    }
    l.path = c;
    l.alias = ws->attached[c].alias;
}

void DatabaseImpl::loadLinks()
{
    links.clear();
    {
        Stmt st = ws->prepare("SELECT count(*) FROM " + quoteIdent(alias) +
                                  ".sqlite_master WHERE type='table' AND name='_kd_tables'",
                              kDb);
        if (!ws->stepRead(st, kDb) || sqlite3_column_int(st, 0) == 0) return;
    }
    std::vector<LinkTarget> found;
    {
        Stmt st = ws->prepare("SELECT name, attributes, coalesce(connect, ''), coalesce(source, '') FROM " +
                                  qualified(alias, "_kd_tables") + " WHERE (attributes & ?) <> 0",
                              kDb);
        sqlite3_bind_int64(st, 1, tattr::AttachedTable);
        while (ws->stepRead(st, kDb)) {
            LinkTarget l;
            l.localName = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            l.attributes = static_cast<long>(sqlite3_column_int64(st, 1));
            l.connect = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            l.source = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            if (l.source.empty()) l.source = l.localName;
            found.push_back(l);
        }
    }
    for (auto& l : found) {
        resolveLink(l);
        links[upper(l.localName)] = l;
    }
    ++ws->schemaVersion;
}

// Why a link could not be reached: its file is missing or refuses the password.
[[noreturn]] void linkFailure(const LinkTarget& l)
{
    const std::string p = connectPath(l.connect);
    std::error_code ec;
    if (!p.empty() && fs::is_regular_file(canonicalPath(p), ec)) fail(err::NotValidPassword, kDb);
    fail(err::FileNotFound, kDb, p.empty() ? l.connect : p);
}

void DatabaseImpl::spelled(const std::string& name, const std::string& fileAlias, const CachedInfo& found)
{
    if (bySpelling.size() > 1000) bySpelling.clear();
    bySpelling[name] = Spelled{found.info, fileAlias, found.version, found.schemaCookie};
}

std::shared_ptr<TableInfo> DatabaseImpl::tableInfo(const std::string& name, bool useCache)
{
    ensureOpen(kDb);
    refreshNames();
    // Callers name a table the same way each time: its spelling finds it
    // without folding case, while no definition changed and its file's cookie holds.
    if (useCache) {
        const auto f = bySpelling.find(name);
        if (f != bySpelling.end() && f->second.version == ws->schemaVersion &&
            schemaCookie(f->second.alias) == f->second.schemaCookie)
            return f->second.info;
    }
    const std::string key = upper(name);
    auto own = ownTables.find(key);
    auto link = links.find(key);
    // The file's own tables and links come before the scratch tables, as in SQL.
    auto scratch = own == ownTables.end() && link == links.end() ? scratchTables.find(key) : scratchTables.end();
    if (own == ownTables.end() && link == links.end() && scratch == scratchTables.end()) return nullptr;
    const std::string a = own != ownTables.end()           ? alias
                          : scratch != scratchTables.end() ? std::string(kScratchSchema)
                                                           : link->second.alias;
    if (own == ownTables.end() && a.empty()) linkFailure(link->second);
    const int cookie = schemaCookie(a);
    if (useCache) {
        auto c = infoCache.find(key);
        if (c != infoCache.end() && c->second.version == ws->schemaVersion && c->second.schemaCookie == cookie) {
            spelled(name, a, c->second);
            return c->second.info;
        }
    }
    std::shared_ptr<TableInfo> info;
    if (own != ownTables.end()) {
        info = loadTable(*ws, alias, own->second);
    } else if (scratch != scratchTables.end()) {
        info = loadTable(*ws, kScratchSchema, scratch->second);
    } else {
        const auto& l = link->second;
        info = loadTable(*ws, l.alias, l.source);
        if (!info) fail(err::TableNotFound, kDb, l.source);
        info->name = l.localName;
        info->isLink = true;
        info->attributes = l.attributes;
        info->connect = l.connect;
        info->source = l.source;
    }
    if (info) spelled(name, a, infoCache[key] = CachedInfo{info, ws->schemaVersion, cookie});
    return info;
}

// Money written by SQL arithmetic before every Currency value was kept as the
// double nearest its four decimals may sit a hair off it. Once per file, on
// the first writable open, each Currency column is brought onto its exact value.
void makeMoneyExact(WorkspaceImpl& ws, const std::string& alias)
{
    const char* const kMark = kMoneyMark;
    const std::string props = qualified(alias, "_kd_props");
    {
        Stmt st = ws.prepare("SELECT count(*) FROM " + props + " WHERE name = ?", kDb);
        sqlite3_bind_text(st, 1, kMark, -1, SQLITE_STATIC);
        if (ws.stepRead(st, kDb) && sqlite3_column_int(st, 0) > 0) return;
    }
    std::vector<std::string> tables;
    {
        Stmt st = ws.prepare("SELECT name FROM " + quoteIdent(alias) + ".sqlite_master WHERE type = 'table'", kDb);
        while (ws.stepRead(st, kDb)) {
            std::string n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!isCatalogueTable(n) && n.rfind("sqlite_", 0) != 0) tables.push_back(n);
        }
    }
    ws.exec("SAVEPOINT kd_money", kDb);
    try {
        for (const std::string& t : tables) {
            auto info = loadTable(ws, alias, t);
            if (!info) continue;
            for (const FieldDef& f : info->fields) {
                if (f.type != DataType::Currency) continue;
                const std::string c = quoteIdent(f.name);
                ws.exec("UPDATE " + qualified(alias, t) + " SET " + c + " = kd_cur(" + c + ") WHERE typeof(" + c +
                            ") = 'real' AND " + c + " <> kd_cur(" + c + ")",
                        kDb);
            }
        }
        Stmt st = ws.prepare("INSERT OR REPLACE INTO " + props + "(name, type, value) VALUES (?, ?, -1)", kDb);
        sqlite3_bind_text(st, 1, kMark, -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 2, static_cast<int>(VarType::Boolean));
        ws.stepWrite(st, kDb);
        st.release();
        ws.exec("RELEASE kd_money", kDb);
    } catch (const Error&) {
        // Another user holding the file: the next writable open tries again.
        try {
            ws.exec("ROLLBACK TO kd_money; RELEASE kd_money", kDb);
        } catch (const Error&) {
        }
    }
}

namespace {
struct DbResolver : NameResolver {
    DatabaseImpl& db;
    explicit DbResolver(DatabaseImpl& d) : db(d) {}
    std::string resolve(const std::string& name, bool& aliasNeeded) override
    {
        const std::string key = upper(name);
        auto own = db.ownTables.find(key);
        if (own != db.ownTables.end()) {
            reads.emplace_back(db.alias, db.ownViews.count(key) ? std::string() : own->second);
            return qualified(db.alias, own->second);
        }
        foreign = true;
        auto link = db.links.find(key);
        if (link != db.links.end()) {
            if (link->second.alias.empty()) linkFailure(link->second);
            aliasNeeded = !iequals(link->second.source, name);
            reads.emplace_back(link->second.alias, link->second.source);
            return qualified(link->second.alias, link->second.source);
        }
        auto scratch = db.scratchTables.find(key);
        if (scratch != db.scratchTables.end()) {
            reads.emplace_back(kScratchSchema, scratch->second);
            return qualified(kScratchSchema, scratch->second);
        }
        return {};
    }
    std::string resolvePath(const std::string& path) override
    {
        foreign = true;
        std::string c = canonicalPath(path);
        std::error_code ec;
        if (!fs::is_regular_file(c, ec)) fail(err::FileNotFound, kDb, path);
        if (std::find(db.extraAttachments.begin(), db.extraAttachments.end(), c) == db.extraAttachments.end()) {
            std::string a = db.ws->attach(c, db.readOnly, false);
            // Listed only once admitted: a listed file is not checked again.
            if (!admitAttached(*db.ws, c, a, passwordFor(c))) fail(err::NotValidPassword, kDb);
            db.extraAttachments.push_back(c);
        }
        return db.ws->attached[c].alias;
    }
    std::string ownAlias() override { return db.alias; }
    void qualifiedTable(const std::string& schema, const std::string& table) override
    {
        reads.emplace_back(schema, table);
    }
    bool sourceColumns(const std::string& schema, const std::string& name, std::vector<SourceColumn>& out) override
    {
        out.clear();
        try {
            std::string alias = schema, table = name;
            // A table of the file's own, as its names were just read: no need to ask the file what it is.
            bool ownTable = false;
            if (!alias.empty() && alias != db.alias) foreign = true;
            if (alias.empty()) {
                db.refreshNames();
                const std::string key = upper(name);
                auto own = db.ownTables.find(key);
                if (own != db.ownTables.end()) {
                    alias = db.alias;
                    table = own->second;
                    ownTable = !db.ownViews.count(key);
                } else if (auto link = db.links.find(key); link != db.links.end()) {
                    foreign = true;
                    if (link->second.alias.empty()) return false;
                    alias = link->second.alias;
                    table = link->second.source;
                } else {
                    // Not a name of the file: what it means may change with other files.
                    foreign = true;
                    auto scratch = db.scratchTables.find(key);
                    if (scratch == db.scratchTables.end()) return false;
                    alias = kScratchSchema;
                    table = scratch->second;
                }
            }
            // A schema written that names no file of the connection (a [path]
            // not yet resolved) tells nothing here: asking its catalogue would only fail.
            if (!schema.empty() && !iequals(alias, "main") && !iequals(alias, kScratchSchema) &&
                std::none_of(db.ws->attached.begin(), db.ws->attached.end(),
                             [&](const auto& a) { return iequals(a.second.alias, alias); }))
                return false;
            std::string kind, viewSql;
            if (!ownTable) {
                Stmt st = db.ws->prepare("SELECT type, sql FROM " + quoteIdent(alias) +
                                             ".sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE",
                                         kDb);
                sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
                if (!db.ws->stepRead(st, kDb)) return false;
                kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                if (const unsigned char* q = sqlite3_column_text(st, 1)) viewSql = reinterpret_cast<const char*>(q);
            }
            if (kind == "view") {
                // A saved query: its own SQL typed the same way, its names read in its own file.
                if (alias != db.alias || depth >= 8) return false;
                const std::string up = upper(viewSql);
                std::size_t at = 0;
                for (;;) {
                    at = up.find("AS", at);
                    if (at == std::string::npos) return false;
                    std::size_t sel = up.find_first_not_of(" \t\r\n", at + 2);
                    if (at > 0 && std::isspace(static_cast<unsigned char>(up[at - 1])) && sel != std::string::npos &&
                        sel > at + 2 && up.compare(sel, 6, "SELECT") == 0) {
                        at = sel;
                        break;
                    }
                    at += 2;
                }
                ++depth;
                try {
                    rewriteSql(viewSql.substr(at), *this, &out);
                } catch (...) {
                    --depth;
                    throw;
                }
                --depth;
                return !out.empty();
            }
            auto info = schema.empty() ? db.tableInfo(name) : loadTable(*db.ws, alias, table);
            if (!info) return false;
            for (const FieldDef& f : info->fields) out.push_back(SourceColumn{f.name, f.type, true});
            return true;
        } catch (const Error&) {
            out.clear();
            return false;
        }
    }
    int depth = 0;
    std::vector<std::pair<std::string, std::string>> reads;
    // Something outside the file's own definitions was asked.
    bool foreign = false;
};
}  // namespace

std::string DatabaseImpl::rewrite(const std::string& sql, std::vector<SourceColumn>* resultColumns,
                                  ReadCounts* readCounts, std::size_t* sqlHash)
{
    return rewriteKept(sql, resultColumns, readCounts, sqlHash);
}

DatabaseImpl::Rewritten& DatabaseImpl::rewrittenEntry(const std::string& sql)
{
    refreshNames();
    auto it = rewritten.find(sql);
    if (it == rewritten.end()) {
        DbResolver r(*this);
        Rewritten done;
        done.sql = rewriteSql(sql, r, &done.columns, &done.params);
        done.sqlHash = StmtCache::textHash(done.sql);
        done.reads = std::move(r.reads);
        done.definition = sqlDefinesSchema(sql);
        done.semicolon = done.sql.find(';') != std::string::npos;
        for (const std::string& c : done.params.columns)
            if (!c.empty()) done.checksParams = true;
        done.ownFileOnly = !r.foreign;
        // Attaching for a [path] name changed the schema version: names stay valid.
        namesVersion = ws->schemaVersion;
        if (rewritten.size() > 1000) rewritten.clear();
        it = rewritten.emplace(sql, std::move(done)).first;
    }
    return it->second;
}

const std::string& DatabaseImpl::rewriteKept(const std::string& sql, std::vector<SourceColumn>* resultColumns,
                                            ReadCounts* readCounts, std::size_t* sqlHash)
{
    Rewritten& done = rewrittenEntry(sql);
    if (sqlHash) *sqlHash = done.sqlHash;
    if (resultColumns) *resultColumns = done.columns;
    if (readCounts) {
        // An alias names one file for as long as it is attached, and a counter lives as long as the process.
        if (!done.counts) {
            std::vector<const std::uint64_t*> counts;
            for (const auto& [a, table] : done.reads) counts.push_back(writeCounter(ws->pathOfAlias(a), table));
            done.counts = std::make_shared<const std::vector<const std::uint64_t*>>(std::move(counts));
        }
        *readCounts = done.counts;
    }
    return done.sql;
}

std::shared_ptr<DatabaseImpl> TableDefImpl::database(const std::string& src) const
{
    auto d = db.lock();
    if (!d || !d->open) fail(err::ObjectClosed, src, {}, "Object invalid or no longer set.");
    return d;
}

std::shared_ptr<TableDefImpl> makeTableDef(const std::shared_ptr<DatabaseImpl>& db, const TableInfo& t)
{
    auto d = std::make_shared<TableDefImpl>();
    d->db = db;
    d->appended = true;
    d->name = t.name;
    d->attributes = t.attributes;
    d->connect = t.connect;
    d->source = t.source;
    for (auto& f : t.fields) {
        auto fi = std::make_shared<FieldImpl>();
        fi->def = f;
        fi->appended = true;
        fi->table = d;
        d->fields.push_back(fi);
    }
    for (auto& ix : t.indexes) {
        auto ii = std::make_shared<IndexImpl>();
        ii->def = ix;
        ii->appended = true;
        ii->table = d;
        d->indexes.push_back(ii);
    }
    return d;
}

}  // namespace detail
}  // namespace dao
