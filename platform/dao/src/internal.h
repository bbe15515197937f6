#pragma once
// Private mechanics of the database layer: the workspace connection, the
// catalogue kept in each file, value storage and the recordset cursors.

#include <dao/dao.h>
#include <dao/text.h>

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <set>
#include <memory>
#include <chrono>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace dao::detail {

// ---- small helpers -------------------------------------------------------
// upper and iequals: dao/text.h.
// Text between quote characters, a quote inside doubled.
std::string enclose(std::string_view text, char quote);
std::string quoteIdent(std::string_view name);
std::string qualified(const std::string& schema, const std::string& table);

// Raises `number` with the standard text, or `fallback` when the engine text is unknown.
[[noreturn]] void fail(int number, const std::string& source, const std::string& detail = {},
                       const std::string& fallback = {});
// Maps an SQLite failure to the engine's number. `writing` picks the locking
// number an update would give rather than the one an open or read gives.
[[noreturn]] void failSqlite(sqlite3* db, int rc, const std::string& source, bool writing,
                             const std::string& what = {});

// Field numbers by their names' exact spelling: open addressing over the
// numbers (-1 free), one block however many fields.
struct ExactNames {
    std::vector<int> cells;
    bool built() const { return !cells.empty(); }
    void clear() { cells.clear(); }
    static std::size_t hash(std::string_view s)
    {
        std::size_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return h;
    }
    // Room for `count` names; add() each in turn.
    void reserve(std::size_t count)
    {
        std::size_t n = 16;
        while (n < count * 2) n *= 2;
        cells.assign(n, -1);
    }
    void add(std::string_view name, int number)
    {
        const std::size_t mask = cells.size() - 1;
        std::size_t h = hash(name) & mask;
        while (cells[h] >= 0) h = (h + 1) & mask;
        cells[h] = number;
    }
    // The number whose name(number) is `n`, or -1.
    template <class NameOf>
    int find(std::string_view n, NameOf nameOf) const
    {
        const std::size_t mask = cells.size() - 1;
        for (std::size_t h = hash(n) & mask; cells[h] >= 0; h = (h + 1) & mask)
            if (nameOf(cells[h]) == n) return cells[h];
        return -1;
    }
};

// How the names of a field list are found, made once for all the
// recordsets that share the list (a table's fields, a kept statement's
// result columns): a posting opens several recordsets a row on each.
struct ColumnNames {
    ExactNames exact;               // for lists of more than 16 fields
    std::vector<char> firstOfName;  // for shorter ones: 1 where no earlier field has the name
};

// ---- definitions -----------------------------------------------------------
// A column of a table, saved query or result, as the SQL typing sees it.
struct SourceColumn {
    std::string name;
    DataType type = DataType::Text;
    bool known = false;  // false: an expression the typing could not follow
};

// The columns a plain write stores its parameters in as they are: for
// "INSERT INTO t (a, b) VALUES (?, ?)" and "UPDATE t SET a = ?, b = ? ...",
// the table and, per parameter in order, its column ("" for a parameter that
// is not a whole value, as in "a = a + ?"). No table for any other statement.
struct ParamColumns {
    std::string table;
    std::vector<std::string> columns;
};

struct FieldDef {
    std::string name;
    DataType type = DataType::Text;
    int size = 0;
    bool allowZeroLength = false;
    bool required = false;
    int attributes = 0;
    Variant defaultValue;  // Empty when none
    // Kept in the name of the column's CHECK constraint (see validation_store).
    std::string validationRule;
    std::string validationText;
    int ordinal = 0;
    // Part of the primary key the table is made with: NOT NULL in its SQL, so
    // plain statements meet the rule recordsets check. Not kept in the catalogue.
    bool keyPart = false;
};

struct IndexDef {
    std::string name;
    std::vector<IndexField> fields;
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
    bool required = false;
    std::string where;    // the rows it holds, as SQL; empty: all
    std::string sqlName;  // the SQLite index behind it
};

// A table as the layer sees it: where its rows live and its definition.
struct TableInfo {
    std::string name;    // the name callers use
    std::string schema;  // attachment alias holding the rows
    std::string sqlTable;  // table name inside that attachment
    long attributes = 0;
    std::string connect;
    std::string source;
    bool isLink = false;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    int rowidField = -1;  // the counter field that is the rowid, if any

    int fieldIndex(std::string_view n) const;
    // True when fieldIndex(n) is `at`, known from the spelling alone: an
    // exact spelling is the answer where no other field has the name in any
    // case, which past 8 fields is known once the lookup is built.
    bool spelledAt(std::size_t at, std::string_view n) const
    {
        if (at >= fields.size()) return false;
        // Lengths first, then the bytes: asked for every value set and read
        // by name, where the general compare is a call of its own.
        const std::string& f = fields[at].name;
        return f.size() == n.size() && (n.empty() || std::memcmp(f.data(), n.data(), n.size()) == 0) &&
               (fields.size() <= 8 || made.namesDistinct);
    }
    const IndexDef* index(std::string_view n) const;
    const std::string& qname() const
    {
        if (qcache.empty()) qcache = qualified(schema, sqlTable);
        return qcache;
    }
    mutable std::string qcache;

    // Made from the fields once for every recordset on the table, since a
    // posting opens several recordsets a row; forgotten when a field is added.
    // "rowid, <each field quoted>".
    const std::string& columnList() const;
    // Every field of the row of a bound rowid.
    const std::string& rowSelect() const;
    // A statement's text made once, with its hash for the statement cache:
    // a row written is then not hashed again.
    struct MadeSql {
        std::string sql;
        std::size_t hash = 0;
        // The statement cache's entry last lent for this text (see StmtCache::get).
        mutable std::uint64_t stmtTicket = 0;
    };
    // The INSERT for the fields marked '1' in `shape` (one mark per field).
    const MadeSql& insertFor(const std::string& shape) const
    {
        if (made.lastInsert && made.lastInsert->first == shape) return made.lastInsert->second;
        return findInsertFor(shape);
    }
    const MadeSql& findInsertFor(const std::string& shape) const;
    // The UPDATE by rowid of the fields marked '1' in `shape`; `compared`:
    // only while every field still holds a bound value; `returning`: the
    // row comes back as columnList() gives it.
    const MadeSql& updateFor(const std::string& shape, bool compared, bool returning) const;
    // Database::editRow's UPDATE of the fields `set` (in that order) of the
    // first row written whose fields `key` equal bound values: a posting
    // rewrites the same columns of many rows.
    const MadeSql& editFor(const std::vector<std::size_t>& set, const std::vector<std::size_t>& key) const;
    // "SELECT max(field) FROM table" for the field at `b`.
    const MadeSql& largestOf(std::size_t b) const;
    // Each field's default as a new row takes it (Null where it has none or
    // it does not convert), converted once for every row added.
    const std::vector<Variant>& rowDefaults() const
    {
        // Asked on every row added: made once, then only looked at.
        if (made.defaultsMade && made.defaults.size() == fields.size()) return made.defaults;
        return makeRowDefaults();
    }
    const std::vector<Variant>& makeRowDefaults() const;
    // Every one of rowDefaults() is Null (asked after it).
    bool rowDefaultsNull() const { return made.defaultsNull; }
    void fieldsChanged() const { made = {}; }
    // The fields as they are now, for a recordset to keep.
    const std::shared_ptr<const std::vector<FieldDef>>& sharedFields() const;
    // For a recordset on the whole table: no column without a field type,
    // each result column its field, and columnList() as one text they share.
    const std::shared_ptr<const std::vector<bool>>& sharedNative() const;
    const std::shared_ptr<const std::vector<int>>& sharedBaseCols() const
    {
        return made.baseCols ? made.baseCols : makeBaseCols();
    }
    const std::shared_ptr<const std::vector<int>>& makeBaseCols() const;
    const std::shared_ptr<const std::string>& sharedColumnList() const;
    // The table's count of rows written (writeCounter), looked up once.
    mutable const std::uint64_t* writes = nullptr;
    // The same as the one list a recordset on the whole table keeps.
    mutable std::shared_ptr<const std::vector<const std::uint64_t*>> writesList;

    struct NoCaseHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const;
    };
    struct NoCaseEq {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return iequals(a, b); }
    };
    struct Made {
        Made() = default;
        // Made again by a copy: `exact` points into its own table's fields.
        Made(const Made&) {}
        Made& operator=(const Made&)
        {
            byNameBuilt = false;
            namesDistinct = false;
            exact.clear();
            shared.reset();
            native.reset();
            baseCols.reset();
            columns.reset();
            byName.clear();
            columnList.clear();
            rowSelect.clear();
            inserts.clear();
            lastInsert = nullptr;
            updates.clear();
            edits.clear();
            largest.clear();
            seeks.clear();
            defaultsMade = false;
            defaultsNull = false;
            defaults.clear();
            return *this;
        }
        bool byNameBuilt = false;
        bool namesDistinct = false;  // no two fields with one name in any case
        // Names as the fields spell them, which most callers use, then in any case.
        ExactNames exact;
        // The fields as one list every recordset on the table shares.
        std::shared_ptr<const std::vector<FieldDef>> shared;
        std::shared_ptr<const std::vector<bool>> native;
        std::shared_ptr<const std::vector<int>> baseCols;
        std::shared_ptr<const std::string> columns;
        std::unordered_map<std::string, int, NoCaseHash, NoCaseEq> byName;
        std::string columnList, rowSelect;
        std::unordered_map<std::string, MadeSql> inserts, updates, edits;
        // The insert last asked for: the rows a recordset adds mostly write the same fields.
        const std::pair<const std::string, MadeSql>* lastInsert = nullptr;
        std::unordered_map<std::size_t, MadeSql> largest;
        // A seek for equal keys by index and which key values are Null: a
        // posting opens a recordset and seeks on it for every row it finds.
        std::unordered_map<std::string, MadeSql> seeks;
        bool defaultsMade = false;
        bool defaultsNull = false;
        std::vector<Variant> defaults;
    };
    mutable Made made;
};

int defaultSize(DataType t);
std::string declType(DataType t, int size);
DataType typeFromDecl(const std::string& decl, int* size);

// ---- value storage ---------------------------------------------------------
// Converts a value for a field and checks it against the definition; raises
// the engine's error when it does not fit.
Variant coerce(const FieldDef& f, const Variant& v, const std::string& source, bool checkLimits = true);
// Raises Overflow naming the field and what it takes when a number does not
// fit a numeric field (text, dates and Null are left to the conversion).
void checkRange(const FieldDef& f, const Variant& v, const std::string& source);
[[noreturn]] void failOutOfRange(const FieldDef& f, const Variant& v, const std::string& source);
// Database::addRow and editRow.
struct DatabaseImpl;
void addRowTo(DatabaseImpl& db, const std::string& table, const std::vector<std::pair<std::string, Variant>>& values);
long editRowOf(DatabaseImpl& db, const std::string& table, const std::vector<std::pair<std::string, Variant>>& values,
                const std::vector<std::pair<std::string, Variant>>& key);
void bindValue(sqlite3_stmt* st, int idx, const Variant& v);
// The same for a value that outlives the statement's run and its release
// (which clears the bindings): text and bytes are bound where they are, not copied.
void bindKeptValue(sqlite3_stmt* st, int idx, const Variant& v);
// The same, a date's text written into `text` and bound there: the caller
// keeps it until the statement is released.
struct KeptText {
    char chars[24];
};
void bindKeptValue(sqlite3_stmt* st, int idx, const Variant& v, KeptText& text);
// A value copied where the caller keeps it (until it binds again or the
// statement is released), for values that may not outlive the run: a read
// steps on after its caller's values are gone. SQLite then copies nothing.
struct KeptCopy {
    KeptText date;
    std::string text;
};
void bindKeptCopy(sqlite3_stmt* st, int idx, const Variant& v, KeptCopy& copy);
Variant readValue(sqlite3_stmt* st, int col, DataType t);
// readValue into a cell the caller owns, written in place where it holds
// the kind read already.
void readValueInto(sqlite3_stmt* st, int col, DataType t, Variant& cell);
Variant readNative(sqlite3_stmt* st, int col);
// readNative into a cell the caller owns, reusing its text buffer. Inline:
// a table walk reads every cell of every row through it.
inline void readNativeInto(sqlite3_stmt* st, int col, Variant& cell)
{
    sqlite3_value* v = sqlite3_column_value(st, col);
    // The cell is not const (only its accessor is): a value of the kind the
    // cell holds is written where it is, a text into the cell's own buffer,
    // with no allocation and no change of kind per row.
    auto& held = const_cast<Variant::Storage&>(cell.storage());
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT:
        if (auto* s = std::get_if<std::string>(&held)) {
            auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const auto n = static_cast<std::size_t>(sqlite3_value_bytes(v));
            // Sized, then copied over: most texts of a column keep their
            // length row after row, and assign's general replace costs more.
            if (s->size() != n) s->resize(n);
            if (n) std::memcpy(s->data(), p, n);
            return;
        }
        break;
    case SQLITE_INTEGER: {
        // As Variant(long long) keeps it: a Long when it fits.
        const sqlite3_int64 n = sqlite3_value_int64(v);
        const bool fits = n >= INT32_MIN && n <= INT32_MAX;
        if (auto* i = std::get_if<std::int32_t>(&held); i && fits) {
            *i = static_cast<std::int32_t>(n);
            return;
        }
        if (auto* i = std::get_if<std::int64_t>(&held); i && !fits) {
            *i = n;
            return;
        }
        break;
    }
    case SQLITE_FLOAT:
        if (auto* d = std::get_if<double>(&held)) {
            *d = sqlite3_value_double(v);
            return;
        }
        break;
    default: break;
    }
    cell = readNative(st, col);
}
// A value read as SQLite holds it, in the field's type.
Variant fromNative(const Variant& v, DataType t);
// What readValue would give for the column holding `native`, where the value
// alone says it (false otherwise: read the column itself).
bool readValueOf(const Variant& native, DataType t, Variant& out);
std::size_t utf8Length(const std::string& s);

// ---- statements ------------------------------------------------------------
class StmtCache;

// A prepared statement borrowed from the cache; reset when released.
class Stmt {
public:
    Stmt() = default;
    Stmt(sqlite3_stmt* s, StmtCache* owner, bool keepBound = false) : s_(s), owner_(owner), keepBound_(keepBound) {}
    Stmt(Stmt&& o) noexcept : s_(o.s_), owner_(o.owner_), keepBound_(o.keepBound_)
    {
        o.s_ = nullptr;
        o.owner_ = nullptr;
    }
    Stmt& operator=(Stmt&& o) noexcept;
    ~Stmt() { release(); }
    sqlite3_stmt* get() const { return s_; }
    operator sqlite3_stmt*() const { return s_; }
    // Kept by the cache (not a private copy made while the kept one was busy).
    bool kept() const { return owner_ != nullptr; }
    void release();

private:
    sqlite3_stmt* s_ = nullptr;
    StmtCache* owner_ = nullptr;
    bool keepBound_ = false;  // given back with its values still bound (see StmtCache::get)
};

class StmtCache {
public:
    explicit StmtCache(std::size_t capacity = 256) : capacity_(capacity) {}
    ~StmtCache() { clear(); }
    // Prepared `sql` on `db`; raises through failSqlite on a prepare error.
    // `schemaVersion`: the caller's count of definition changes; a kept
    // statement prepared under another count is prepared again, since its
    // result columns are those of the old layout until it is next stepped.
    Stmt get(sqlite3* db, const std::string& sql, const std::string& source, std::uint64_t schemaVersion = 0)
    {
        return get(db, sql, textHash(sql), source, schemaVersion);
    }
    // The same with the text's textHash() worked out by the caller, who
    // keeps it with the text: a statement sent thousands of times is then
    // hashed once. `bindsAll`: the caller binds every parameter before each
    // run, so the values it bound may stay bound when it gives the statement
    // back (a row added binds a value a field, and clearing them all again
    // costs nearly as much); any other caller finds them cleared.
    // `ticket`, when given, is where the caller keeps, with a text that never
    // changes, the entry last lent for it: while that entry is the one
    // handed out last, it is known to hold the text without comparing it.
    Stmt get(sqlite3* db, const std::string& sql, std::size_t hash, const std::string& source,
             std::uint64_t schemaVersion, bool bindsAll = false, std::uint64_t* ticket = nullptr);
    // get() for a caller binding every value, who keeps the ticket with a
    // text that never changes: the entry handed out last, asked for again
    // by its ticket (rows added one after another), is lent without a call.
    Stmt getByTicket(sqlite3* db, const std::string& sql, std::size_t hash, const std::string& source,
                     std::uint64_t schemaVersion, std::uint64_t& ticket)
    {
        if (hasRecent_ && recent_ == lru_.begin()) {
            Entry& e = *recent_;
            if (ticket == e.id && !e.inUse && e.schemaVersion == schemaVersion) {
                e.inUse = true;
                e.boundLeft = false;
                return Stmt(e.stmt, this, true);
            }
        }
        return get(db, sql, hash, source, schemaVersion, true, &ticket);
    }
    static std::size_t textHash(const std::string& sql) { return std::hash<std::string>{}(sql); }
    void giveBack(sqlite3_stmt* s, bool keepBound = false);
    void clear();

private:
    struct Entry {
        std::string sql;
        std::size_t hash;
        sqlite3_stmt* stmt;
        bool inUse;
        std::uint64_t schemaVersion;
        bool boundLeft = false;  // the last user's values still bound
        std::uint64_t id = 0;    // never given to another entry of any cache
    };
    std::size_t capacity_;
    std::list<Entry> lru_;
    // By the text's hash (the hash itself is not hashed again); texts that
    // share one are told apart by comparing them.
    using ByHash = std::unordered_multimap<std::size_t, std::list<Entry>::iterator>;
    ByHash map_;
    ByHash::iterator find(const std::string& sql, std::size_t hash);
    std::unordered_map<sqlite3_stmt*, std::list<Entry>::iterator> byStmt_;
    // The entry handed out last (while hasRecent_), tried before the maps.
    std::list<Entry>::iterator recent_;
    bool hasRecent_ = false;
    Stmt lend(std::list<Entry>::iterator at, bool bindsAll);
};

// ---- workspace / database --------------------------------------------------
struct Attachment {
    std::string path;
    std::string alias;
    // Open handles using it; at 0 inside a transaction it waits for the
    // transaction's end (the file cannot leave the connection before).
    int refs = 0;
    // The connection holds the file read-only (read-only media): a writable
    // open needs it attached again. Otherwise read-only is each handle's
    // matter, so one file can serve both kinds of handle.
    bool readOnly = false;
};

struct KeptDefinitions;

struct WorkspaceImpl : std::enable_shared_from_this<WorkspaceImpl> {
    sqlite3* db = nullptr;
    std::string scratch;
    // Open BeginTrans levels: the first is the connection's own transaction
    // over every attached file, each further one a savepoint inside it.
    int transLevel = 0;
    bool inTrans() const { return transLevel > 0; }
    // A ReadScope's read transaction is open on the connection (never with a
    // level open). What cannot run inside one, a begin, an attach or a
    // detach, ends it first: the reads after that take their own locks.
    bool readHeld = false;
    void endHeldRead();
    // While a WholeTransactionScope lives: the level it was made at (0 when
    // none), nested inTransaction() joining it rather than opening savepoints;
    // and the level holding a joined part that failed (0 when none), which
    // may then only be rolled back.
    int joinLevel = 0;
    int brokenLevel = 0;
    // Paths the outermost transaction named as the files it writes; all of
    // them when it named none (then every file open writable is locked).
    bool transNamed = false;
    std::set<std::string> transWrites;
    std::map<std::string, Attachment> attached;  // by canonical path
    std::vector<std::weak_ptr<DatabaseImpl>> databases;
    StmtCache cache;
    std::uint64_t dataVersion = 1;    // bumped on every write through the layer
    std::uint64_t schemaVersion = 1;  // bumped on definition changes
    std::uint64_t undoVersion = 1;    // bumped on every rollback, of any level
    // Bumped as an outermost transaction begins and on every rollback of the
    // connection's transaction, SQLite's own after an error included.
    std::uint64_t txnEpoch = 1;
    // Each file's schema cookie as read inside the open transaction: while it
    // holds the file no other connection can change its definitions, and the
    // layer's own changes bump schemaVersion, so one read serves the rest.
    struct Cookie {
        int value = 0;
        std::uint64_t epoch = 0, schema = 0;
    };
    std::unordered_map<std::string, Cookie> cookies;  // by alias
    // Each file's schema cookie as last read under its lock, by alias.
    std::unordered_map<std::string, int> lockedCookies;
    // Whether each file is on a local disk, by alias.
    std::unordered_map<std::string, bool> localFiles;
    // The schema cookie of the file attached as `alias`.
    int schemaCookie(const std::string& alias);
    bool headerCookie(const std::string& alias, int& value);
    int nextAlias = 1;
    // A file attached again takes the alias it had: texts rewritten and
    // tables described for it name the same schema, so a reopen can reuse them.
    std::map<std::string, std::string> aliasOfPath;
    // What a handle closed on an unchanged file knew of its definitions, by path.
    std::map<std::string, std::shared_ptr<const KeptDefinitions>> keptDefinitions;
    // Rollbacks of the connection's transaction, SQLite's own after an error included.
    std::uint64_t rollbacks = 0;
    // Rows written, as SQLite's update hook tells them, and what the
    // connection's change count and that count were when last compared: a
    // change the hook did not see (a table emptied at one go) counts as a
    // write to every table.
    std::uint64_t rowWrites = 0;
    std::uint64_t seenRowWrites = 0;
    sqlite3_int64 seenTotalChanges = 0;
    // The counters of the tables written lately, so the rows of a posting,
    // over a few tables in turn, look them up once. An alias names one file
    // for the workspace's life (aliases are never given twice).
    struct WriteTarget {
        std::string db, table;
        std::uint64_t* tableWrites;
        std::uint64_t* fileWrites;
        // The names' storage as SQLite last passed it: the same for every row
        // of a table, so a row finds its target without a pass comparing text.
        const char* dbSeen = nullptr;
        const char* tableSeen = nullptr;
    };
    std::vector<WriteTarget> writeTargets;
    std::size_t lastWriteTarget = 0;  // tried first: writes come in runs on one table
    // Listed while alive, so the process can tell whether any workspace
    // holds a transaction open (anyTransactionOpen).
    struct Listed {
        explicit Listed(WorkspaceImpl* w);
        ~Listed();
        Listed(const Listed&) = delete;
        Listed& operator=(const Listed&) = delete;
        WorkspaceImpl* self;
    } listed{this};

    ~WorkspaceImpl();
    // Closes the connection (every file with it) and removes the scratch
    // file; the workspace is of no further use.
    void shut();
    // Attaches `path` (shared between users of the workspace); returns the alias.
    std::string attach(const std::string& path, bool readOnly, bool create);
    // Lets go of one use of `path`; inside a transaction the file stays
    // attached until settleDetached() runs after the outermost end.
    void detach(const std::string& path);
    // Detaches the files nobody uses any more, once no transaction is open.
    void settleDetached();
    void exec(const std::string& sql, const std::string& source, bool writing = true);
    Stmt prepare(const std::string& sql, const std::string& source) { return cache.get(db, sql, source, schemaVersion); }
    Stmt prepare(const std::string& sql, std::size_t hash, const std::string& source)
    {
        return cache.get(db, sql, hash, source, schemaVersion);
    }
    // The same for a caller that binds every parameter before each run.
    Stmt prepareBindingAll(const std::string& sql, std::size_t hash, const std::string& source)
    {
        return cache.get(db, sql, hash, source, schemaVersion, true);
    }
    // A text made once and kept unchanged: sent row after row, it is not compared again.
    Stmt prepareBindingAll(const TableInfo::MadeSql& made, const std::string& source)
    {
        return cache.getByTicket(db, made.sql, made.hash, source, schemaVersion, made.stmtTicket);
    }
    // Steps a write statement to completion; raises with the engine's number.
    void stepWrite(sqlite3_stmt* st, const std::string& source);
    // True on a row; inline, as a walk steps through it for every row read.
    bool stepRead(sqlite3_stmt* st, const std::string& source)
    {
        const int rc = sqlite3_step(st);
        return rc == SQLITE_ROW || stepReadEnd(st, rc, source);
    }
    bool stepReadEnd(sqlite3_stmt* st, int rc, const std::string& source);  // false at the end, else raises
    // The canonical path of an attachment alias ("main" and "temp" are the
    // scratch file's).
    std::string pathOfAlias(const std::string& alias) const;
    // After a write: counts changes the update hook did not see.
    void noteUnseenWrites();
};

// Writes through the layer, per table and per file, for the whole process
// (every workspace). A counter lives as long as the process, so a pointer to
// it stays good. `table` "" is the file's count of rows written to any table.
std::uint64_t* writeCounter(const std::string& path, const std::string& table);
// Bumped when rows may have changed without a count (a rollback, a change the
// hook missed): every stamp changes with it.
std::uint64_t writeEpoch();
void bumpWriteEpoch();
// Installs the update hook that keeps the counters on the workspace's connection.
void countWrites(WorkspaceImpl& ws);

struct LinkTarget {
    std::string localName;
    std::string path;    // canonical path of the target file ("" when it could not be reached)
    std::string alias;   // its attachment
    std::string source;  // table name in the target
    std::string connect;
    long attributes = 0;
};

struct DatabaseImpl : std::enable_shared_from_this<DatabaseImpl> {
    std::shared_ptr<WorkspaceImpl> ws;
    std::string path;
    std::string alias;
    bool open = false;
    bool readOnly = false;
    int lockFd = -1;
    long affected = 0;
    std::vector<std::weak_ptr<RecordsetImpl>> recordsets;
    // The names of each field list its recordsets read by, while the list lives.
    std::shared_ptr<const ColumnNames> columnNames(const std::shared_ptr<const std::vector<FieldDef>>& list);
    struct KeptNames {
        std::weak_ptr<const std::vector<FieldDef>> list;
        std::shared_ptr<const ColumnNames> names;
    };
    std::unordered_map<const std::vector<FieldDef>*, KeptNames> namesByList;
    std::size_t namesPruneAt = 256;
    std::vector<std::string> extraAttachments;  // targets of links and [path] names
    std::map<std::string, LinkTarget> links;    // by upper local name

    // Name resolution for SQL, rebuilt when the workspace's schema changes.
    std::uint64_t namesVersion = 0;
    std::map<std::string, std::string> ownTables;  // upper -> stored name
    std::set<std::string> ownViews;                // upper names of the saved queries
    // Tables made through this handle in the workspace's scratch schema
    // (upper -> name): they live in the connection's memory, never in the file.
    std::map<std::string, std::string> scratchTables;
    struct Rewritten {
        std::string sql;
        std::size_t sqlHash = 0;  // StmtCache::textHash(sql)
        std::vector<SourceColumn> columns;  // result columns as the typing saw them
        ParamColumns params;                // where a write's parameters go
        // The tables named (alias, table; "" for a saved query, counted as its whole file).
        std::vector<std::pair<std::string, std::string>> reads;
        // Their write counters, looked up on first use.
        std::shared_ptr<const std::vector<const std::uint64_t*>> counts;
        // Read off the text once: a run sends the same statement thousands of times.
        bool definition = false;  // CREATE, DROP or ALTER
        bool semicolon = false;   // may hold more than one statement
        bool checksParams = false; // some parameter goes to a field of `params.table`
        // Each parameter's field in `params.table` (-1: none), for the table
        // description they were found in.
        std::shared_ptr<TableInfo> paramsIn;
        std::vector<int> paramFields;
        // Worked out from this file's definitions alone (no link, scratch
        // table or other file): still good after a reopen of the file unchanged.
        bool ownFileOnly = false;
    };
    std::unordered_map<std::string, Rewritten> rewritten;  // by the application's sql
    // The result columns a recordset found for a statement text, so the next
    // open of the same text skips asking SQLite and the catalogue again.
    // Good while it is the same kept statement, SQLite has not prepared it
    // again (another connection changed a table) and no definition changed.
    struct Described {
        sqlite3_stmt* stmt = nullptr;
        int reprepared = 0;
        std::uint64_t schemaVersion = 0;
        int schemaCookie = 0;  // of the base table's file, when there is one
        std::shared_ptr<const std::vector<FieldDef>> fields;
        std::shared_ptr<const std::vector<bool>> native;
        std::shared_ptr<const std::vector<int>> baseCol;
        bool singleTable = false;
        std::shared_ptr<TableInfo> info;
        // What a dynaset on the text found the first time: whether it keeps
        // rowids, the rowid select and the fetch of one row (made once, since
        // the scan of the text and the quoting cost more than the open).
        bool keysetKnown = false, keyset = false;
        std::string keysetSql;
        // Shared with each recordset opened on the text, which reads its rows by it.
        std::shared_ptr<const std::string> fetchSql;
        // Every column without a base field, for a snapshot.
        std::shared_ptr<const std::vector<int>> noBase;
        // Rows the last snapshot of the text read (bounded): the next one
        // takes room for as many at once instead of growing row by row.
        std::size_t rowsLastRead = 0;
    };
    std::unordered_map<std::string, Described> described;  // by the final sql
    // Table definitions read from the catalogue, checked against schema_version.
    struct CachedInfo {
        std::shared_ptr<TableInfo> info;
        std::uint64_t version;
        int schemaCookie;
    };
    std::map<std::string, CachedInfo> infoCache;
    // The same by the name as a caller spelled it, with the file it lives in.
    struct Spelled {
        std::shared_ptr<TableInfo> info;
        std::string alias;
        std::uint64_t version;
        int schemaCookie;
    };
    std::unordered_map<std::string, Spelled> bySpelling;
    void spelled(const std::string& name, const std::string& fileAlias, const CachedInfo& found);

    // The file as it stood when the handle opened it, to tell at the close
    // whether its definitions changed meanwhile.
    struct FileState {
        bool known = false;
        std::uint32_t changeCounter = 0;  // the header's, bumped by every commit
        int cookie = 0;
        std::int64_t dataVersion = 0;
        std::uint64_t catalogueWrites = 0;
        std::uint64_t rollbacks = 0, undo = 0;
    };
    FileState atOpen;
    // What an earlier handle knew of the file unchanged, taken in at each
    // reading of the names while the definitions still hold.
    std::shared_ptr<const KeptDefinitions> reusable;
    // After a successful open: notes the file's state, and finds what an
    // earlier handle kept of it when the file is as it left it.
    void noteOpened();
    // At the close: keeps what the handle knew, when nothing changed the definitions.
    void keepDefinitions();
    void takeKept();

    ~DatabaseImpl();
    void ensureOpen(const std::string& source) const;
    void refreshNames();
    void loadLinks();
    void resolveLink(LinkTarget& l);
    // The table (own or linked) of that name; null when none.
    std::shared_ptr<TableInfo> tableInfo(const std::string& name, bool useCache = true);
    // The write counters of the tables a statement reads, one list every
    // recordset on the same text shares.
    using ReadCounts = std::shared_ptr<const std::vector<const std::uint64_t*>>;
    // `readCounts`: the write counters of the tables the statement reads.
    // `sqlHash`: the rewritten text's StmtCache::textHash.
    std::string rewrite(const std::string& sql, std::vector<SourceColumn>* resultColumns = nullptr,
                        ReadCounts* readCounts = nullptr, std::size_t* sqlHash = nullptr);
    // The same as kept: good until the names are read again or the texts kept are cleared.
    const std::string& rewriteKept(const std::string& sql, std::vector<SourceColumn>* resultColumns,
                                  ReadCounts* readCounts, std::size_t* sqlHash = nullptr);
    // The kept entry itself; good as long as rewriteKept's text.
    Rewritten& rewrittenEntry(const std::string& sql);
    void schemaChanged();
    void closeAll();
    int schemaCookie(const std::string& alias);
};

struct KeptDefinitions {
    // The header's change counters the file is known by with these definitions.
    std::vector<std::uint32_t> changeCounters;
    int cookie = 0;
    std::uint64_t catalogueWrites = 0;
    std::size_t fingerprint = 0;  // of its sqlite_master
    std::map<std::string, std::shared_ptr<TableInfo>> infos;  // own tables, by upper name
    std::unordered_map<std::string, DatabaseImpl::Rewritten> rewritten;
};

// Reads the catalogue of `alias` for table `table` (null when it does not exist).
std::shared_ptr<TableInfo> loadTable(WorkspaceImpl& ws, const std::string& alias, const std::string& table);
void ensureCatalogue(WorkspaceImpl& ws, const std::string& alias);
// Brings Currency values written before money was kept exact onto their
// four decimals, once per file (writable opens only, outside a transaction).
void makeMoneyExact(WorkspaceImpl& ws, const std::string& alias);
bool isCatalogueTable(std::string_view name);
// A field's validation rule as the column's CHECK: " CONSTRAINT <name> CHECK
// (...)", the name carrying rule and text so they survive reopening and a
// plain SQL write can be told why it failed. Throws 3320 when the rule
// cannot be read.
std::string validationConstraint(const std::string& table, const FieldDef& f);
// Fills validationRule/Text of `fields` from a table's CREATE statement.
void readValidation(const std::string& createSql, std::vector<FieldDef>& fields);
// For a CHECK failure message naming a validation constraint: throws the
// field's error (its text, or the engine's 3317 message). Returns otherwise.
void failValidation(const std::string& sqliteMessage, const std::string& source);
// In `schema` ("" for the database's own file).
void createTable(DatabaseImpl& db, TableDefImpl& def, const std::string& schema = {});
// The workspace's scratch schema, where the scratch tables are kept.
inline constexpr const char* kScratchSchema = "temp";
void addField(DatabaseImpl& db, TableInfo& t, FieldDef f);
void addIndex(WorkspaceImpl& ws, TableInfo& t, IndexDef ix);
void dropIndex(WorkspaceImpl& ws, TableInfo& t, const std::string& name);
std::string indexKeyText(const std::vector<IndexField>& fields);
std::vector<IndexField> parseIndexKey(const std::string& key);

// SQL name qualification.
struct NameResolver {
    virtual ~NameResolver() = default;
    // The qualified replacement for a table name in table position, or "" to leave it.
    virtual std::string resolve(const std::string& name, bool& aliasNeeded) = 0;
    virtual std::string resolvePath(const std::string& path) = 0;  // alias for [path]
    virtual std::string ownAlias() = 0;
    // A table named with its file's alias (`schema` as the text gives it, or
    // the alias a [path] was attached under).
    virtual void qualifiedTable(const std::string& schema, const std::string& table) { (void)schema, (void)table; }
    // The columns of a table or saved query named in a FROM list (`schema`
    // "" when the name is not qualified); false when it is not known.
    virtual bool sourceColumns(const std::string& schema, const std::string& name, std::vector<SourceColumn>& out)
    {
        (void)schema, (void)name, (void)out;
        return false;
    }
};
// Qualifies names and keeps Currency exact in SQL arithmetic, aggregates,
// comparisons and stores. `resultColumns`, when given, receives the result
// columns of a SELECT (empty when they could not be followed).
// `params`, when given, receives where a write's parameters go.
std::string rewriteSql(const std::string& sql, NameResolver& r, std::vector<SourceColumn>* resultColumns = nullptr,
                       ParamColumns* params = nullptr);
// A name for SQL that goes through rewriteSql (where "x" is text).
std::string jetIdent(std::string_view name);

// The result columns of a prepared read, as a recordset takes them: each
// column's field (the base table's where it comes straight from one table,
// else its declared type, else money where the typing saw money), whether it
// is read as SQLite holds it, and its base field (-1 when none). `info`: the
// base table; `singleTable`: every column is of it.
struct ResultColumns {
    std::shared_ptr<const std::vector<FieldDef>> fields;
    std::shared_ptr<const std::vector<bool>> native;
    std::shared_ptr<const std::vector<int>> baseCol;
};
void describeResultColumns(DatabaseImpl& db, const std::string& text, sqlite3_stmt* desc, int ncol,
                           ResultColumns& out, std::shared_ptr<TableInfo>& info, bool& singleTable);
// The same for `text` (rewritten as `sql`), taken from what an earlier open
// of the same kept statement worked out while it still holds, else worked
// out now and, for a kept statement, remembered.
void knownResultColumns(DatabaseImpl& db, const std::string& text, const std::string& sql, sqlite3_stmt* desc,
                        bool kept, ResultColumns& out);

// Raises 3142 when `sql` holds more than one statement.
void refuseTrailingStatements(sqlite3* db, const std::string& sql, const std::string& source);

// ---- object impls --------------------------------------------------------------
struct FieldImpl {
    FieldDef def;
    bool appended = false;
    std::weak_ptr<TableDefImpl> table;
    std::weak_ptr<RecordsetImpl> rs;
    int col = -1;
};

struct IndexImpl {
    IndexDef def;
    bool appended = false;
    std::weak_ptr<TableDefImpl> table;
};

struct TableDefImpl : std::enable_shared_from_this<TableDefImpl> {
    std::weak_ptr<DatabaseImpl> db;
    bool appended = false;
    std::string name;
    long attributes = 0;
    std::string connect;
    std::string source;
    std::vector<std::shared_ptr<FieldImpl>> fields;
    std::vector<std::shared_ptr<IndexImpl>> indexes;

    std::shared_ptr<DatabaseImpl> database(const std::string& source) const;
};

// Recordset field access (the current row or the edit buffer).
Variant recordsetValue(RecordsetImpl& rs, int col);
void recordsetSetValue(RecordsetImpl& rs, int col, const Variant& v);
void shutRecordset(RecordsetImpl& rs);

std::shared_ptr<TableDefImpl> makeTableDef(const std::shared_ptr<DatabaseImpl>& db, const TableInfo& t);
// Marks the fields a primary key of `indexes` names, before the table is made.
void markKeyFields(TableDefImpl& def, const std::vector<std::vector<IndexField>>& primaryKeys);

std::shared_ptr<RecordsetImpl> openRecordsetImpl(const std::shared_ptr<DatabaseImpl>& db, const std::string& source,
                                                 RecordsetType type, int options,
                                                 const std::vector<Variant>& params);
// A table recordset on `index` sought to `keys` (noMatch when none), as
// openRecordset, setIndex and seek leave it, reading no row on the way.
std::shared_ptr<RecordsetImpl> openTableSought(const std::shared_ptr<DatabaseImpl>& db, const std::string& table,
                                               const std::string& index, SeekOp op, const std::vector<Variant>& keys);

// Password check of a file attached as `alias`.
bool hasPassword(WorkspaceImpl& ws, const std::string& alias);
bool checkPassword(WorkspaceImpl& ws, const std::string& alias, const std::string& password, bool forWriting = true);
void storePassword(sqlite3* db, const std::string& alias, const std::string& password);
// The check of `path`, just attached as `alias` for one more user: on a
// refusal (or a failed read) that user's attachment goes again, so nothing
// stays reachable through it.
bool admitAttached(WorkspaceImpl& ws, const std::string& path, const std::string& alias, const std::string& password);

int lockTimeoutMs();
// The side file "<path>.lck" held shared by every user and exclusively by an
// exclusive one; raises 3045/3356 when another user's hold conflicts.
int takeFileLock(const std::string& path, bool exclusive, bool readOnly);
void releaseFileLock(int fd, const std::string& path);
// "machine|user" of whoever holds for writing a file attached to `db` that
// `db` itself does not write; "" when no such holder is recorded.
std::string lockHolder(sqlite3* db);
std::string passwordFor(const std::string& path);
std::string canonicalPath(const std::string& path);

// The layer's VFS (commit_vfs.cpp), made SQLite's default before the first
// connection: a commit over several files keeps its super-journal in the
// folder given for the workspace whose scratch file is `scratchMainFile`
// (SQLite's full name of it) rather than in the temp folder; an empty folder
// forgets the workspace. The first folder given stays.
void installCommitVfs();
void setCommitFolder(const std::string& scratchMainFile, const std::string& folder);
// Removes the super-journals in `folder` that no journal they list still
// needs (done when a workspace first commits to a folder). One made by a
// process of this machine that has ended goes at once, its files' hot
// journals rolled back first; one whose process still runs stays; one of
// another workstation, whose process cannot be asked, goes once older than
// `minAge`.
void sweepOrphanSuperJournals(const std::string& folder, std::chrono::seconds minAge);
// This machine's name, fit for a file name.
std::string workstationName();
// Whether process `pid` of this machine still runs (one of another user
// counts: it cannot be signalled, but it is there).
bool processRuns(long pid);

}  // namespace dao::detail
