#pragma once

#include <functional>

// An open recordset's state, shared by the files that open it, walk its
// windows, move, seek, edit and read its fields. What runs on every row
// or every read stays here, inline.

#include "internal.h"

#include <algorithm>

namespace dao {
namespace detail {

inline const std::string kRs = "DAO.Recordset";  // a string: passed by reference on every step
// Rows read at once by a table recordset walking on: enough to make the
// re-seek of each window negligible (each costs some tens of microseconds,
// its statement's start and seeks), small enough that the cells, reused
// window after window, stay within the processor's cache (at twice this,
// a walk is slower).
constexpr int kMaxWindow = 4096;

struct Row {
    sqlite3_int64 rowid = 0;
    std::vector<Variant> vals;
};

// A row where it lies: in a window or a single row.
struct RowRef {
    sqlite3_int64 rowid;
    const Variant* vals;
};

// Rows of a window side by side: one allocation for the lot.
struct Window {
    std::size_t ncol = 0;
    std::vector<sqlite3_int64> ids;
    std::vector<Variant> cells;
    bool empty() const { return ids.empty(); }
    std::size_t size() const { return ids.size(); }
    void clear()
    {
        ids.clear();
        cells.clear();
    }
    RowRef ref(std::size_t i) const { return RowRef{ids[i], cells.data() + i * ncol}; }
    Row row(std::size_t i) const
    {
        Row r;
        r.rowid = ids[i];
        r.vals.assign(cells.begin() + static_cast<std::ptrdiff_t>(i * ncol),
                      cells.begin() + static_cast<std::ptrdiff_t>((i + 1) * ncol));
        return r;
    }
    void push(Row r)
    {
        ids.push_back(r.rowid);
        for (auto& v : r.vals) cells.push_back(std::move(v));
    }
    void reverse()
    {
        std::reverse(ids.begin(), ids.end());
        const std::size_t n = ids.size();
        for (std::size_t i = 0; i < n / 2; ++i)
            std::swap_ranges(cells.begin() + static_cast<std::ptrdiff_t>(i * ncol),
                             cells.begin() + static_cast<std::ptrdiff_t>((i + 1) * ncol),
                             cells.begin() + static_cast<std::ptrdiff_t>((n - 1 - i) * ncol));
    }
};

enum class Pos { BOF, EOF_, OnRow, Deleted };
enum class Kind { Table, Keyset, Static, Forward };

struct RecordsetImpl : std::enable_shared_from_this<RecordsetImpl> {
    std::shared_ptr<DatabaseImpl> db;
    RecordsetType type = RecordsetType::Dynaset;
    int options = 0;
    std::string name;
    bool open = true;
    Kind kind = Kind::Static;
    std::shared_ptr<TableInfo> base;
    // Shared with the table or with the statement's kept description: never
    // changed in place, so an open copies no field list.
    struct Fields {
        std::shared_ptr<const std::vector<FieldDef>> list;
        const std::vector<FieldDef>& all() const
        {
            static const std::vector<FieldDef> none;
            return list ? *list : none;
        }
        // Asked on every row and every field: no call through all().
        std::size_t size() const { return list ? list->size() : 0; }
        bool empty() const { return size() == 0; }
        const FieldDef& operator[](std::size_t i) const { return (*list)[i]; }
        auto begin() const { return all().begin(); }
        auto end() const { return all().end(); }
    };
    Fields fields;
    // Shared like the fields: with the table or the statement's description.
    template <class V>
    struct Shared {
        std::shared_ptr<const V> list;
        const V& all() const
        {
            static const V none;
            return list ? *list : none;
        }
        std::size_t size() const { return list ? list->size() : 0; }
        auto operator[](std::size_t i) const { return (*list)[i]; }
        auto begin() const { return all().begin(); }
        auto end() const { return all().end(); }
    };
    Shared<std::vector<bool>> native;  // result columns without a field type
    Shared<std::vector<int>> baseCol;
    std::vector<std::shared_ptr<FieldImpl>> fieldObjs;
    bool updatable = false;
    Pos pos = Pos::BOF;

    // table
    std::shared_ptr<const std::string> colList;  // "rowid, c1, ...", the table's
    const std::string& cols() const { return *colList; }
    std::string indexName;
    std::vector<int> ordCols;
    std::vector<bool> ordDesc;
    bool rowidDesc = false;
    Window win;
    std::size_t cur = 0;
    std::uint64_t winVersion = 0;
    std::uint64_t winUndo = 0;  // the workspace's rollback count when the window was read
    int winSize = 32;
    Row anchor;
    long absPos = -1;

    // keyset / static
    std::vector<sqlite3_int64> keys;
    Window rows;  // a snapshot's rows, side by side
    long kpos = -1;
    Row krow;
    bool krowOk = false;
    std::uint64_t krowVersion = 0;
    std::shared_ptr<const std::string> fetchSql;

    // forward-only
    Stmt fwd;  // given back to the cache at the end of the rows
    // A forward row's cell is read from the statement when first asked for
    // on that row: a report prints a few of the columns it selects. A cell
    // is the current row's when its mark is the step that made the row.
    // One struct, so that whatever takes over a row takes its marks too.
    struct ForwardRow {
        sqlite3_int64 rowid = 0;
        std::vector<Variant> vals;
        std::vector<std::uint64_t> mark;
        std::uint64_t step = 0;
    };
    ForwardRow frow;
    long visited = 0;
    bool fwdStarted = false;
    // A look ahead leaves the statement on the next row: the current row is
    // held whole in frow, the next one's cells read so far in ahead, and the
    // next step takes it over instead of stepping.
    ForwardRow ahead;
    bool aheadHeld = false;
    bool aheadAtEnd = false;
    bool lookAhead(const std::function<void()>& look);

    const Variant& forwardCell(std::size_t c)
    {
        if (frow.mark[c] != frow.step) {
            readForwardCell(fwd, c, frow.vals[c]);
            frow.mark[c] = frow.step;
        }
        return frow.vals[c];
    }

    // edits
    EditMode mode = EditMode::None;
    std::vector<Variant> buf;
    std::vector<char> dirty;  // bytes: set and cleared on every row added
    std::vector<Variant> orig;  // the row as Edit found it, by base column, as SQLite holds it
    sqlite3_int64 editRowid = 0;
    // What the connection had done when Edit read the row, while it held the
    // row's file for writing: with nothing done since, no one can have
    // changed the row, and Update need not compare every column.
    struct EditMark {
        bool held = false;
        sqlite3_int64 changes = 0;
        std::uint64_t data = 0, undo = 0, schema = 0;
        bool operator==(const EditMark&) const = default;
    };
    EditMark editMark;
    // The same when the current row was read (a table recordset's window, a
    // keyset's row): unchanged at Edit, the row read is the row in the file.
    EditMark winMark, krowMark;
    // The keyset's first row as the open read it with the keys.
    bool krowPreloaded = false;
    void keyRowRead()
    {
        krowOk = true;
        krowVersion = ws().dataVersion;
        krowMark = markNow();
    }
    EditMark markNow()
    {
        auto& w = ws();
        EditMark m;
        m.held = sqlite3_get_autocommit(w.db) == 0 && sqlite3_txn_state(w.db, base->schema.c_str()) == SQLITE_TXN_WRITE;
        if (!m.held) return m;
        m.changes = sqlite3_total_changes64(w.db);
        m.data = w.dataVersion;
        m.undo = w.undoVersion;
        m.schema = w.schemaVersion;
        return m;
    }
    sqlite3_int64 lastMod = 0;  // rowid of the row last added or changed
    bool hasLastMod = false;
    bool noMatch = false;
    std::vector<Variant> params;
    std::map<std::string, std::string> seekSql;  // by op and key shape
    // The write counters of the tables it reads (see writeStamp).
    DatabaseImpl::ReadCounts readCounts;

    ~RecordsetImpl() { shut(); }
    void shut()
    {
        fwd.release();
        orig.clear();
        open = false;
    }
    WorkspaceImpl& ws() { return *db->ws; }
    // Asked on every call: the failure's strings made apart, so the test stays inline.
    void ensureOpen() const
    {
        if (!open || !db->open) refuseClosed();
    }
    [[noreturn]] static void refuseClosed();

    // ---- table windows ----
    std::string orderBy(bool forward) const;

    // The condition "comes after (or before) ref in index order", over the
    // first `n` order columns and, when `withRowid`, the rowid.
    std::string keyCondition(const std::vector<Variant>& vals, std::size_t n, bool withRowid, sqlite3_int64 rowid,
                             bool forward, bool inclusive, std::vector<Variant>& binds) const;

    // Appends a row; cells left from an earlier window are overwritten in
    // place (see takeSpare), the rest pushed.
    void readInto(sqlite3_stmt* st, Window& w) const
    {
        const std::size_t nc = fields.size();
        const std::size_t at = w.ids.size() * nc;
        w.ids.push_back(sqlite3_column_int64(st, 0));
        if (at + nc <= w.cells.size()) {
            Variant* cell = w.cells.data() + at;
            for (std::size_t i = 0; i < nc; ++i) readNativeInto(st, static_cast<int>(i) + 1, cell[i]);
            return;
        }
        for (std::size_t i = 0; i < nc; ++i) {
            if (at + i < w.cells.size()) readNativeInto(st, static_cast<int>(i) + 1, w.cells[at + i]);
            else w.cells.push_back(readNative(st, static_cast<int>(i) + 1));
        }
    }

    // A forward row's column into the cell the row already has: as
    // readNative or readValue would give it, a text taken into the text
    // the cell holds.
    void readForwardCell(sqlite3_stmt* st, std::size_t c, Variant& cell) const
    {
        const int col = static_cast<int>(c);
        if (native[c]) {
            readNativeInto(st, col, cell);
            return;
        }
        switch (fields[c].type) {
        case DataType::Guid:
        case DataType::Text:
        case DataType::Memo: {
            const int ct = sqlite3_column_type(st, col);
            if (ct != SQLITE_TEXT && ct != SQLITE_BLOB) break;
            // Only the accessor is const: the cell is this row's own.
            if (auto* s = std::get_if<std::string>(&const_cast<Variant::Storage&>(cell.storage()))) {
                auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
                s->assign(p, static_cast<std::size_t>(sqlite3_column_bytes(st, col)));
                return;
            }
            break;
        }
        default: break;
        }
        cell = readValue(st, col, fields[c].type);
    }

    Row readRow(sqlite3_stmt* st) const
    {
        Row r;
        r.rowid = sqlite3_column_int64(st, 0);
        r.vals.reserve(fields.size());
        // Kept as SQLite has them; converted to the field's type when read.
        for (std::size_t i = 0; i < fields.size(); ++i) r.vals.push_back(readNative(st, static_cast<int>(i) + 1));
        return r;
    }

    std::vector<Variant> keyOf(const Row& r) const
    {
        std::vector<Variant> k;
        for (int c : ordCols) k.push_back(r.vals[static_cast<std::size_t>(c)]);
        return k;
    }
    std::vector<Variant> keyOf(RowRef r) const
    {
        std::vector<Variant> k;
        for (int c : ordCols) k.push_back(r.vals[static_cast<std::size_t>(c)]);
        return k;
    }

    // Rows after (forward) or before ref, nearest first.
    // The rows after ref in walking order as consecutive index ranges, each
    // one an equality prefix and a range SQLite can seek to: those sharing the
    // longest key prefix with ref come first. Used when the key has a
    // descending field, a Null, or the walk goes backwards, where one
    // row-value range cannot say it.
    std::string piecewise(const std::vector<Variant>& vals, sqlite3_int64 rowid, bool forward, int limit,
                          std::vector<Variant>& binds) const;

    Window spare;  // the previous window's buffers, reused
    // The spare window emptied of rows but keeping its cells, to be
    // overwritten by readInto; callers trim the cells to the rows read.
    Window takeSpare()
    {
        Window out = std::move(spare);
        spare = Window{};
        if (out.ncol != fields.size()) out.cells.clear();
        out.ids.clear();
        out.ncol = fields.size();
        return out;
    }

    // A forward walk on an ascending key from a row whose key has no Null.
    bool stepwiseFits(const Row& ref) const
    {
        for (std::size_t i = 0; i < ordCols.size(); ++i) {
            const Variant& v = ref.vals[static_cast<std::size_t>(ordCols[i])];
            if (ordDesc[i] || v.isNull() || v.isEmpty()) return false;
        }
        return !rowidDesc;
    }

    // The rows after ref as the ranges "same first j key fields, next one
    // greater", longest prefix first, each its own statement: SQLite seeks
    // each range and tests no row against a row value, which it would do
    // for every row of a window read with "(k1, k2, rowid) > (?, ?, ?)".
    std::vector<std::string> stepSql;  // by prefix length; emptied with the index
    Window fetchStepwise(const Row& ref, int limit);
    Window fetch(bool forward, const Row* ref, int limit);

    bool fetchByRowid(sqlite3_int64 rowid, Row& out);

    void placeOn(Row r)
    {
        // A one-row window, most often after a write: the walk on grows its
        // windows again from two rows, so a walk that writes each row reads
        // a few rows after each, not a whole window.
        winSize = 1;
        win.clear();
        win.ncol = fields.size();
        win.push(std::move(r));
        cur = 0;
        pos = Pos::OnRow;
        winVersion = ws().dataVersion;
        winUndo = ws().undoVersion;
        winMark = markNow();
    }

    // ---- keyset rows ----
    bool fetchKeyRow(std::size_t i, Row& out);

    std::size_t count() const { return kind == Kind::Keyset ? keys.size() : rows.size(); }

    // Moves to entry i of a keyset or static set, skipping rows gone from the
    // table in direction `step`. Returns false when it ran off the end.
    bool settle(long i, int step);

    // The current row as a rollback left it: its undone values go, and a
    // row the rollback took away leaves the recordset where a delete would.
    void rereadAfterUndo();

    void requireRow() const
    {
        ensureOpen();
        if (pos == Pos::Deleted) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
        if (pos != Pos::OnRow) fail(err::NoCurrentRecord, kRs, {}, "No current record.");
    }

    RowRef current()
    {
        requireRow();
        switch (kind) {
        case Kind::Table:
            if (winUndo != ws().undoVersion) rereadAfterUndo();
            return win.ref(cur);
        case Kind::Keyset:
            if (!krowOk || krowVersion != ws().dataVersion) {
                if (!fetchKeyRow(static_cast<std::size_t>(kpos), krow)) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
                keyRowRead();
            }
            return RowRef{krow.rowid, krow.vals.data()};
        case Kind::Static: return rows.ref(static_cast<std::size_t>(kpos));
        case Kind::Forward:
            // The whole row: its cells not yet asked for are read now.
            for (std::size_t c = 0; c < frow.vals.size(); ++c) forwardCell(c);
            return RowRef{frow.rowid, frow.vals.data()};
        }
        return RowRef{frow.rowid, frow.vals.data()};
    }

    void endEdit()
    {
        mode = EditMode::None;
        buf.clear();
        dirty.clear();
        orig.clear();
    }

    // ---- moves ----
    void moveFirst();

    void moveLast();

    void stepForward();

    // A step within a table's window read since the last write, with no
    // edit to end, made inline; all else in moveNextElse.
    void moveNext()
    {
        ensureOpen();
        if (kind == Kind::Table && pos == Pos::OnRow && mode == EditMode::None && buf.empty() && dirty.empty() &&
            orig.empty() && winVersion == ws().dataVersion && cur + 1 < win.size()) {
            noMatch = false;
            ++cur;
            if (absPos >= 0) ++absPos;
            return;
        }
        moveNextElse();
    }
    void moveNextElse();
    void moveNextFurther();  // all but a step within the window

    void movePrevious();

    long recordCount();

    long absolutePosition();

    void setAbsolutePosition(long p);

    std::string bookmark();

    void setBookmark(const std::string& b);

    // ---- seek ----
    void seek(SeekOp op, const std::vector<Variant>& keysIn);

    void setIndex(const std::string& n);

    // The order of `n` (none: the table's own), the position left as it is.
    void useIndex(const std::string& n);

    // ---- find (keyset and static) ----
    void find(const std::string& criteria, const std::vector<Variant>& params, bool fromStart, bool forward);

    // ---- edits ----
    void requireUpdatable()
    {
        if (!updatable) fail(err::DatabaseReadOnly, kRs, {}, "Cannot update. Database or object is read-only.");
        if (db->readOnly) fail(err::DatabaseReadOnly, kRs);
    }

    void addNew();

    void edit();
    // Edit's buffer and the row Update checks against taken from the current
    // row, when it is known to be the row in the file; false otherwise.
    bool editFromCurrent(RowRef cr);

    // The buffer's cell for a value of `col`, refused where it may not be set.
    Variant& settable(int col)
    {
        if (!open || !db->open) refuseSet();
        return settableOpen(col);
    }
    // The same for a recordset known to be open.
    Variant& settableOpen(int col)
    {
        const std::size_t c = static_cast<std::size_t>(col);
        const int b = (*baseCol.list)[c];
        if (mode == EditMode::None || b < 0 || (base->fields[static_cast<std::size_t>(b)].attributes & fattr::AutoIncrField))
            refuseSet();
        dirty[c] = 1;
        return buf[c];
    }
    // Why a value may not be set now, raised; apart, so that the check of
    // every value set stays small.
    [[noreturn]] void refuseSet() const;
    void setValue(int col, const Variant& v) { settable(col) = v; }
    void setValue(int col, Variant&& v) { settable(col) = std::move(v); }

    // A walk's read inline: a table's window row, no edit, nothing undone
    // since it was read; all else (and every refusal) in valueElse.
    Variant value(int col)
    {
        if (kind == Kind::Table && mode == EditMode::None && open && db->open && pos == Pos::OnRow &&
            winUndo == ws().undoVersion) {
            const std::size_t c = static_cast<std::size_t>(col);
            return fromNative(win.cells[cur * win.ncol + c], fields[c].type);
        }
        return valueElse(col);
    }
    Variant valueElse(int col);

    // The same without a copy where the row holds the value in its type; a
    // converted one is kept in `converted` until the next value asked.
    Variant converted;
    const Variant& valueRef(int col);

    std::vector<std::size_t> keyFields;  // fields of primary or required indexes
    bool keyFieldsKnown = false;
    std::vector<const Variant*> src;
    std::vector<Variant> conv;
    std::vector<char> given;
    std::vector<KeptText> keptText;  // dates' texts bound while a row is added
    std::string writeShape;  // the fields an added row writes, one mark each (see insertFor)

    // True when `v` can be written to `f` unchanged and passes its checks.
    static bool fitsAsIs(const FieldDef& f, const Variant& v);

    void checkIndexNulls(const std::vector<const Variant*>& baseVals, const std::vector<char>& given);
    void findKeyFields();  // once, on the first check

    // The values to write, by base column: given fields point at the buffer
    // when already of the field's type, else at a converted copy.
    void gatherValuesToWrite(std::size_t nb);

    // AddNew's row: fields the recordset does not show get their defaults.
    void insertNewRow(std::size_t nb);
    // The same gathering for a recordset of every field of the table, in
    // its order, in one pass; false (nothing done) for any other.
    bool gatherWholeRow(std::size_t nb);
    // Writes the row gathered, as insertNewRow leaves it.
    void writeNewRow(std::size_t nb);

    // Edit's write, only if the row is as it was when Edit read it (else the
    // row changed or went: refused). A table recordset reads the row back
    // from the statement into written.
    void writeEditedRow(std::size_t nb, const std::string& shape, bool stayOn, Row& written, bool& gotRow);

    void update();

    void cancelUpdate();

    void deleteRecord();

    // Built on first use: most recordsets are read by a few names and
    // closed, and the objects of a wide row cost more than the read itself.
    mutable std::shared_ptr<const ColumnNames> names;
    mutable std::size_t nextGuess = 0;
    mutable bool askedAgain = false;  // the last found was asked for again (a table's)
    // The fields `names` describes, held so that no other list takes its place.
    mutable std::shared_ptr<const std::vector<FieldDef>> guessFor;
    // The field last found asked for again (one field read on every row of
    // a walk) answered inline; all else in columnElse.
    int column(std::string_view n) const
    {
        if (askedAgain && kind == Kind::Table && base && base->fields.size() == fields.size() &&
            base->spelledAt(nextGuess - 1, n))
            return static_cast<int>(nextGuess - 1);
        return columnElse(n);
    }
    int columnElse(std::string_view n) const;
    // The same inline for a table's row being filled field after field:
    // the field after the last found is tried first.
    int columnToSet(std::string_view n) const
    {
        if (kind == Kind::Table && !askedAgain && base) {
            const std::size_t nf = fields.size();
            const std::size_t next = nextGuess < nf ? nextGuess : 0;
            if (base->fields.size() == nf && base->spelledAt(next, n)) {
                nextGuess = next + 1;
                return static_cast<int>(next);
            }
        }
        return column(n);
    }

    // The fields changed (an open): their objects and names are made again when asked for.
    void makeFields();
    const std::shared_ptr<FieldImpl>& fieldObject(std::size_t i);
};

inline RecordsetImpl& rsOf(const std::shared_ptr<RecordsetImpl>& d)
{
    if (!d) RecordsetImpl::refuseClosed();
    return *d;
}
inline RecordsetImpl& live(const std::shared_ptr<RecordsetImpl>& d)
{
    auto& r = rsOf(d);
    r.ensureOpen();
    return r;
}

}  // namespace detail
}  // namespace dao
