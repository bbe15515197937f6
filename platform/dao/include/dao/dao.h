#pragma once
// The program's database layer. Data files are SQLite databases; this layer
// gives them the object model and semantics the program was written against:
// an engine with workspaces, databases with table definitions, fields,
// indexes, links to tables of other files and properties, recordsets with
// index seeks, bookmarks and edit buffers, transactions over the open files,
// and the engine's error numbers.
//
// Objects are handles: copying one shares the object, a default-constructed
// handle is "Nothing" (using it raises error 3420).

#include <dao/error.h>
#include <dao/value.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dao {

class Database;
class Recordset;
class TableDef;
class Workspace;

namespace detail {
struct FieldImpl;
struct IndexImpl;
struct TableDefImpl;
struct RecordsetImpl;
struct DatabaseImpl;
struct WorkspaceImpl;
}  // namespace detail

enum class RecordsetType : int { Table = 1, Dynaset = 2, Snapshot = 4, ForwardOnly = 8 };

// Recordset and Execute options (bit flags, engine values).
namespace opt {
constexpr int None = 0;
constexpr int DenyWrite = 1;
constexpr int DenyRead = 2;
constexpr int ReadOnly = 4;
constexpr int AppendOnly = 8;
constexpr int SeeChanges = 512;
constexpr int FailOnError = 128;
constexpr int ForwardOnly = 256;
}  // namespace opt

// Field attribute bits.
namespace fattr {
constexpr int FixedField = 1;
constexpr int VariableField = 2;
constexpr int AutoIncrField = 16;
constexpr int UpdatableField = 32;
}  // namespace fattr

// Table definition attribute bits.
namespace tattr {
constexpr long AttachedTable = 0x40000000;
constexpr long SystemObject = static_cast<long>(0x80000002);
}  // namespace tattr

enum class EditMode : int { None = 0, InProgress = 1, Add = 2 };

// A field: of a table definition (its definition) or of a recordset (its
// definition and the current row's value).
class Field {
public:
    Field() = default;

    std::string name() const;
    DataType type() const;
    int size() const;  // characters for Text; the type's byte size otherwise
    bool allowZeroLength() const;
    bool required() const;
    int attributes() const;
    Variant defaultValue() const;
    int ordinalPosition() const;
    // Jet rule every value written must meet, and the message a write that
    // breaks it fails with (empty: the engine's own).
    std::string validationRule() const;
    std::string validationText() const;

    // Definition-time setters: only before the field is appended.
    void setName(const std::string& name);
    void setSize(int size);
    void setAllowZeroLength(bool allow);
    void setRequired(bool required);
    void setAttributes(int attributes);
    void setDefaultValue(const Variant& value);
    void setValidationRule(const std::string& rule);
    void setValidationText(const std::string& text);

    // Recordset fields: the current row's value, or the edit buffer's.
    Variant value() const;
    void setValue(const Variant& value);
    // True when `value` converts to this field's type and fits its range and
    // Text size, as an assignment needs; Null always does (whether the row
    // may hold it is the update's question).
    bool accepts(const Variant& value) const;

    explicit operator bool() const { return static_cast<bool>(d_); }
    explicit Field(std::shared_ptr<detail::FieldImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<detail::FieldImpl>& impl() const { return d_; }

private:
    std::shared_ptr<detail::FieldImpl> d_;
};

struct IndexField {
    std::string name;
    bool descending = false;
};

class Index {
public:
    Index() = default;

    std::string name() const;
    // The key as the engine writes it: "+A;-B".
    std::string fields() const;
    std::vector<IndexField> fieldList() const;
    bool primary() const;
    bool unique() const;  // primary implies unique
    bool ignoreNulls() const;
    bool required() const;
    // The condition of the rows it holds; empty: every row.
    std::string where() const;

    // Definition-time setters: only before the index is appended.
    // Accepts "A;B", "+A;-B" (a name without a sign is ascending).
    void setFields(const std::string& key);
    void appendField(const std::string& name, bool descending = false);
    void setPrimary(bool v);
    void setUnique(bool v);
    void setIgnoreNulls(bool v);
    void setRequired(bool v);
    void setWhere(const std::string& condition);

    explicit operator bool() const { return static_cast<bool>(d_); }
    explicit Index(std::shared_ptr<detail::IndexImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<detail::IndexImpl>& impl() const { return d_; }

private:
    std::shared_ptr<detail::IndexImpl> d_;
};

// The file a link's connect text names: all that follows "DATABASE=" (Jet
// writes it last, so ';', '=' and the like in the path are the path's), less
// a trailing ";PWD=..." (or UID, DSN) item that older texts carried. "" when
// the text names no file.
std::string connectDatabasePath(const std::string& connect);

// A table or file name for SQL in [brackets]: a ']' in it is doubled, which
// the layer reads back as one, so a folder whose path holds ']' still names
// its file. Every name put in brackets goes through here.
std::string bracketName(std::string_view name);

// A table definition: new (built field by field, then appended to a database)
// or of an existing table (fields and indexes may be appended to it later).
class TableDef {
public:
    TableDef() = default;

    std::string name() const;
    void setName(const std::string& name);  // renames an existing table
    long attributes() const;
    void setAttributes(long attributes);
    bool isAttached() const;
    // ";DATABASE=<full path>" for a table attached from another file.
    std::string connect() const;
    void setConnect(const std::string& connect);
    std::string sourceTableName() const;
    void setSourceTableName(const std::string& name);
    // Re-reads a link after its connect text changed; raises 3024 when the
    // file is missing and 3078 when it lacks the table.
    void refreshLink();

    Field createField(const std::string& name, DataType type, int size = 0);
    void appendField(const Field& field);  // adds the column to an existing table too
    std::vector<Field> fields() const;
    Field field(const std::string& name) const;  // case-insensitive; 3265 when missing
    bool hasField(const std::string& name) const;

    Index createIndex(const std::string& name);
    void appendIndex(const Index& index);  // 3022 when existing rows break uniqueness
    void deleteIndex(const std::string& name);
    std::vector<Index> indexes() const;
    Index index(const std::string& name) const;
    bool hasIndex(const std::string& name) const;

    long recordCount() const;

    explicit operator bool() const { return static_cast<bool>(d_); }
    explicit TableDef(std::shared_ptr<detail::TableDefImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<detail::TableDefImpl>& impl() const { return d_; }

private:
    std::shared_ptr<detail::TableDefImpl> d_;
};

enum class SeekOp { Equal, GreaterEqual, Greater, LessEqual, Less };
// "=", ">=", ">", "<=", "<"; raises 3001 otherwise.
SeekOp seekOp(std::string_view text);

class Recordset {
public:
    Recordset() = default;

    std::string name() const;  // the table name, or the SQL text
    RecordsetType type() const;
    bool isOpen() const;
    bool updatable() const;
    void close();

    // Position.
    bool bof() const;
    bool eof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(long rows);
    // Forward-only recordsets: the row after the current one is the current
    // row while look runs, then the current row is again (the next move goes
    // on to the row looked at, without reading it again). False, with look
    // not run, when the current row is the last. Other kinds raise 3251.
    bool lookAhead(const std::function<void()>& look);
    // Table recordsets: exact; others: rows visited so far (moveLast makes it exact).
    long recordCount() const;
    long absolutePosition() const;  // -1 when there is no current row
    void setAbsolutePosition(long position);
    double percentPosition() const;
    void setPercentPosition(double percent);
    // A bookmark's text is never numeric, so it can be told from the stored
    // positions "-1", "-2" and "0" of the callers.
    std::string bookmark() const;
    void setBookmark(const std::string& bookmark);
    bool bookmarkable() const;

    // Table recordsets: the current index (by name) and Seek on it.
    std::string index() const;
    // The fields of the current index in key order (none without one).
    std::vector<IndexField> indexFields() const;
    void setIndex(const std::string& indexName);
    void seek(SeekOp op, const std::vector<Variant>& keys);
    void seek(std::string_view op, const std::vector<Variant>& keys) { seek(seekOp(op), keys); }
    bool noMatch() const;

    // Dynasets and snapshots: Find on an SQL criterion (a WHERE clause body),
    // with optional bound values for its '?' marks.
    void findFirst(const std::string& criteria, const std::vector<Variant>& params = {});
    void findLast(const std::string& criteria, const std::vector<Variant>& params = {});
    void findNext(const std::string& criteria, const std::vector<Variant>& params = {});
    void findPrevious(const std::string& criteria, const std::vector<Variant>& params = {});

    // Edits. addNew/edit fill the edit buffer, update writes it, in one step.
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    // Deletes the current row; there is then no current row until a move
    // (moveNext goes to the row after the deleted one).
    void deleteRecord();
    EditMode editMode() const;
    std::string lastModified() const;  // bookmark of the row last added or changed

    // Fields of the current row.
    int fieldCount() const;
    Field field(int ordinal) const;
    Field field(const std::string& name) const;  // 3265 when missing
    // By a view: a name written as a literal is not first made a string.
    Variant value(std::string_view name) const;
    void setValue(std::string_view name, const Variant& v);
    void setValue(std::string_view name, Variant&& v);  // a value made for it is moved in, not copied
    Variant operator[](const std::string& name) const { return value(name); }
    // value(name) without a copy: good until the next value asked, move or edit.
    const Variant& at(std::string_view name) const;

    void requery();
    Recordset clone() const;

    // Changes whenever the program writes a row of a table this recordset
    // reads (through any workspace of the process), or a transaction is
    // rolled back: a reader that kept the stamp with the rows it read can
    // tell cheaply that they may be out of date. Writes by other processes
    // are not counted.
    std::uint64_t writeStamp() const;

    explicit operator bool() const { return static_cast<bool>(d_); }
    explicit Recordset(std::shared_ptr<detail::RecordsetImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<detail::RecordsetImpl>& impl() const { return d_; }

private:
    std::shared_ptr<detail::RecordsetImpl> d_;
};

namespace detail {
struct StatementImpl;
}

// A statement prepared once for work that sends it many times (a row of a
// run, an account of a year's credit): each run binds fresh values to the
// same prepared text, whose result columns and their types are worked out
// once. A write runs as Database::execute runs it (its values checked
// against the fields they go to, the count of rows it changed kept); a read
// is read forward as a forward-only recordset reads, the values of the same
// types. It is prepared again by itself when a definition changed.
class Statement {
public:
    Statement() = default;

    // Binds `params` to the '?' marks in order and runs the statement: a
    // write to its end, a read to its first row (eof() when none). What a
    // run before left unread is dropped.
    void run(const std::vector<Variant>& params = {});
    // Rows the last write changed.
    long recordsAffected() const;

    // Reads.
    bool eof() const;
    void moveNext();
    // Ends the reading before the last row (the next run does too): the
    // statement holds nothing of the file meanwhile.
    void reset();
    int fieldCount() const;
    std::string fieldName(int col) const;
    // The column of that name (any case); 3265 when the result has none.
    int column(std::string_view name) const;
    // The current row's value; 3021 when there is no current row. The
    // reference stays good until the next move or run.
    const Variant& at(int col) const;
    // The current row's values by column, as at() gives them one by one;
    // 3021 when there is no current row.
    const std::vector<Variant>& row() const;
    Variant value(int col) const { return at(col); }
    Variant value(std::string_view name) const { return at(column(name)); }

    explicit operator bool() const { return static_cast<bool>(d_); }
    explicit Statement(std::shared_ptr<detail::StatementImpl> d) : d_(std::move(d)) {}

private:
    std::shared_ptr<detail::StatementImpl> d_;
};

class Database {
public:
    Database() = default;

    std::string name() const;  // full path of the file
    bool isOpen() const;
    void close();
    Workspace workspace() const;
    // A consistent copy of the file as committed, written to `target` while
    // it stays open (and others keep using it); the target takes its name
    // only once complete. Error 3204 when `target` exists; refused inside a
    // transaction of its workspace (the copy would miss what it holds).
    void copyTo(const std::string& target) const;

    // Table definitions (attached ones included; the layer's own catalogue
    // tables are never listed).
    std::vector<TableDef> tableDefs() const;
    TableDef tableDef(const std::string& name) const;  // 3265 when missing
    bool hasTable(const std::string& name) const;
    TableDef createTableDef(const std::string& name, long attributes = 0,
                            const std::string& sourceTable = {}, const std::string& connect = {});
    void appendTableDef(const TableDef& def);  // 3010 when the name exists
    // The same in the workspace's scratch schema: the table lives in the
    // connection's memory, never written to the file (so no commit waits on
    // the disk for it), seen by this handle's SQL, tableDef and hasTable
    // (not listed by tableDefs), and gone with deleteTableDef or the handle's close.
    void appendScratchTableDef(const TableDef& def);
    void deleteTableDef(const std::string& name);
    // Creates `target` with the fields (types, sizes, flags) of `source`;
    // with `withRows` copies the rows too, with `withIndexes` the indexes.
    void copyTable(const std::string& source, const std::string& target, bool withRows = true,
                   bool withIndexes = false);

    // SQL (SQLite's dialect with the engine's functions registered). Table
    // names resolve first to this file's tables and links; a table of another
    // file can be named [path].Table. '?' marks take `params` in order.
    void execute(const std::string& sql, int options = opt::None,
                 const std::vector<Variant>& params = {});
    long recordsAffected() const;
    // A row written with no recordset opened for it: the values (field,
    // value) converted and checked as a table recordset's update converts
    // them, and every field not named taking its default as after addNew.
    void addRow(const std::string& table, const std::vector<std::pair<std::string, Variant>>& values);
    // The values written to the row whose `key` fields hold the key's
    // values (of several, the first written, as a seek on them finds it),
    // converted as an edit and update would; 1, or 0 when there is none.
    long editRow(const std::string& table, const std::vector<std::pair<std::string, Variant>>& values,
                  const std::vector<std::pair<std::string, Variant>>& key);
    // The largest value `field` holds in `table` (Null when no row holds
    // one), in the field's type: what "SELECT Max(field) FROM table" reads,
    // by a statement made once for the table and field. 3078 when there is
    // no such table, 3265 no such field.
    Variant largest(const std::string& table, const std::string& field);
    // `sql` prepared for many runs (see Statement); raises as execute or
    // openRecordset would on a text that does not prepare.
    Statement prepare(const std::string& sql);
    // The rows the select `sql` reads (its '?' marks bound to `params`) kept
    // in the connection's temporary table `name`, in the order read, each
    // column declared as the select types it: read back, they come as the
    // select gives them. A kept table of the same columns is emptied first,
    // one of other columns replaced. Nothing is written to the file, so a
    // file opened read-only may keep rows too. Returns the rows kept.
    long keepRows(const std::string& name, const std::string& sql, const std::vector<Variant>& params = {});
    Recordset openRecordset(const std::string& source, RecordsetType type = RecordsetType::Dynaset,
                            int options = opt::None, const std::vector<Variant>& params = {});
    // A table recordset on `index` sought to `keys` (noMatch() when none):
    // what openRecordset, setIndex and seek give, without their reads of the
    // first row on the way.
    Recordset openSought(const std::string& table, const std::string& index, SeekOp op,
                         const std::vector<Variant>& keys);
    // Recordsets still open on this database.
    std::vector<Recordset> recordsets() const;

    // Database properties kept by the layer (for example "VersionNo").
    bool hasProperty(const std::string& name) const;
    Variant property(const std::string& name) const;  // 3270 when missing
    void setProperty(const std::string& name, const Variant& value);  // creates when missing

    explicit operator bool() const { return static_cast<bool>(d_); }
    explicit Database(std::shared_ptr<detail::DatabaseImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<detail::DatabaseImpl>& impl() const { return d_; }

private:
    std::shared_ptr<detail::DatabaseImpl> d_;
};

struct OpenOptions {
    bool exclusive = false;
    bool readOnly = false;
    std::string password;  // empty: the file must have none
};

class Workspace {
public:
    Workspace() = default;

    // Raises 3024 when missing, 3031 on a wrong password, 3045/3356 when
    // another process holds the file exclusively (or this one asks for
    // exclusive use while others have it open), 3049 when damaged.
    Database openDatabase(const std::string& path, const OpenOptions& options = {});
    // Raises 3204 when the file exists.
    Database createDatabase(const std::string& path, const std::string& password = {});
    std::vector<Database> databases() const;

    // One transaction over every database open in the workspace: a commit
    // reaches all files or none. BeginTrans nests five deep (a sixth raises
    // 3003); an inner commit passes its work to the enclosing level, an
    // inner rollback undoes only what followed its BeginTrans, and only the
    // outermost commit reaches the files.
    //
    // The outermost begin takes the write lock of the files the transaction
    // may write, in path order, waiting as any lock wait does, so work that
    // reads first and writes later never meets another writer half-way.
    // Plain beginTrans() takes every file open writable. beginTrans(writes)
    // names the files it will write and takes only theirs: other processes
    // go on writing the rest, and a transaction that writes one file commits
    // it alone (no super-journal, the syncs of one file). Each named file
    // must be open writable in this workspace (else 3219). Nested, a named
    // begin must name files of the enclosing transaction's set (else 3219);
    // a plain begin inside a named one joins that set. A write to a file the
    // outermost transaction did not name is a program fault: the commit
    // finds it, undoes the whole transaction and raises 3219 naming the file.
    void beginTrans();
    void beginTrans(const std::vector<Database>& writes);
    void commitTrans();
    void rollback();
    bool inTransaction() const;

    explicit operator bool() const { return static_cast<bool>(d_); }
    explicit Workspace(std::shared_ptr<detail::WorkspaceImpl> d) : d_(std::move(d)) {}
    const std::shared_ptr<detail::WorkspaceImpl>& impl() const { return d_; }

private:
    std::shared_ptr<detail::WorkspaceImpl> d_;
};

// The most of each attached file's pages the engine keeps in memory, in
// KiB: a list read again, a view switched back to or a window opened again
// finds the pages it read still there, with no read of the disk. Pages are
// held only as they are read, and another user's write to the file drops
// them (SQLite's own check at each reading).
constexpr int kFilePageCacheKiB = 64 * 1024;

// Runs `work` inside a transaction of `ws` (nested in one already open):
// commits when it returns, rolls back its own part and rethrows when it
// throws; a commit the files refuse is rolled back too, and its error rethrown.
void inTransaction(Workspace ws, const std::function<void()>& work);
// The same in a transaction that names the files it writes (see beginTrans).
void inTransaction(Workspace ws, const std::vector<Database>& writes, const std::function<void()>& work);

// Inside a transaction whose every failure the caller rolls back whole (a
// posting, one instruction of a run): while the scope lives, inTransaction()
// nested in it joins the level open when the scope was made instead of
// opening a savepoint of its own, which would only be undone with it anyway.
// A joined part that fails leaves its level unable to commit (3034, "the
// work was left half done") until it is rolled back, so what it half wrote
// is never kept even by a caller that swallows the error. Raises 3034 with
// no transaction open; beginTrans() inside it still nests as ever.
class WholeTransactionScope {
public:
    explicit WholeTransactionScope(Workspace ws);
    ~WholeTransactionScope();
    WholeTransactionScope(const WholeTransactionScope&) = delete;
    WholeTransactionScope& operator=(const WholeTransactionScope&) = delete;

private:
    Workspace ws_;
    int previous_ = 0;
};

// True while any workspace of the process has a transaction open: its files'
// write locks are held, so nothing may wait for the user then.
bool anyTransactionOpen();

// Runs `then` now when no transaction is open, otherwise once the last one
// ends (by commit or rollback), in the order given: how a message about work
// inside a transaction reaches the user only after the locks are let go.
// What `then` raises is dropped.
void afterTransactions(std::function<void()> then);

// Holds a data file closed to every other user, as compaction does: while
// it lives no one (in this process or another) can open the file, and it
// could not be taken while anyone had the file open (3045, naming it). A
// file that does not exist yet is held too, so nobody opens it half-written.
class ExclusiveFileLock {
public:
    explicit ExclusiveFileLock(const std::string& path);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

private:
    int fd_ = -1;
    std::string path_;
};

// The engine of the process.
class Engine {
public:
    static Engine& instance();

    Workspace defaultWorkspace();
    Workspace createWorkspace();

    // Compacts `source` into `target` (which must not exist).
    void compactDatabase(const std::string& source, const std::string& target,
                         const std::string& password = {});
    // A consistent copy of `source` as committed, taken on a shared read
    // connection while other users keep the file open and go on writing it
    // (their commits wait for the copy's read, as for any reader). The
    // target takes its name only once whole. 3204 when `target` exists,
    // 3024 when `source` is missing, 3356 while another user holds it
    // exclusively.
    void snapshotDatabase(const std::string& source, const std::string& target);
    // Raises 3049 when the file is damaged.
    void checkDatabase(const std::string& path, const std::string& password = {});
    // Salvages what can be read of a damaged file into a sound one in its place.
    void repairDatabase(const std::string& path, const std::string& password = {});
    // Sets (or, with an empty text, removes) a file's password; the file must be closed.
    void setDatabasePassword(const std::string& path, const std::string& oldPassword,
                             const std::string& newPassword);

    // Closes every file of every workspace (an open transaction is rolled
    // back) and lets go of the default workspace, whose connection and
    // scratch file then go. The program calls it at its end, before its
    // statics and globals are destroyed; the engine stays usable after it.
    void shutdown();

    // How long an operation waits for another process's lock before it
    // surfaces as a locking error (milliseconds).
    void setLockTimeout(int milliseconds);
    int lockTimeout() const;

    // The user other workstations are told holds a file this process is
    // writing ("admin" until set; an empty name sets it back).
    void setDefaultUser(const std::string& name);
    std::string defaultUser() const;

    // Gives the password of a data file that a link points to (links keep
    // no password). Called with the file's full path; "" when it has none.
    void setPasswordProvider(std::function<std::string(const std::string& path)> provider);
    bool hasPasswordProvider() const;

private:
    Engine();
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace dao
