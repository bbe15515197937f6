// Recordsets. Table recordsets read in windows ordered by (index key, rowid)
// and fetch the next window after the last key seen, so no read keeps a lock
// on the file and a walk of any length holds one window in memory. Dynasets
// over one table keep the rowids of their rows and read each row when it is
// visited; other queries are read once (snapshots).

#include "internal.h"

#include <algorithm>
#include <cstring>

namespace dao {
namespace detail {

namespace {
const std::string kRs = "DAO.Recordset";  // a string: passed by reference on every step
// Rows read at once by a table recordset walking on: enough to make the
// re-seek of each window negligible, small enough to keep memory flat.
constexpr int kMaxWindow = 1024;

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

struct FreeValues {
    void operator()(std::vector<sqlite3_value*>& v) const
    {
        for (auto* p : v) sqlite3_value_free(p);
        v.clear();
    }
};
}  // namespace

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
        std::size_t size() const { return all().size(); }
        bool empty() const { return all().empty(); }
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
        std::size_t size() const { return all().size(); }
        auto operator[](std::size_t i) const { return all()[i]; }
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
    Row frow;
    long visited = 0;
    bool fwdStarted = false;

    // edits
    EditMode mode = EditMode::None;
    std::vector<Variant> buf;
    std::vector<bool> dirty;
    std::vector<sqlite3_value*> orig;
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
        FreeValues{}(orig);
        open = false;
    }
    WorkspaceImpl& ws() { return *db->ws; }
    void ensureOpen() const
    {
        if (!open || !db->open) fail(err::ObjectClosed, kRs, {}, "Object invalid or no longer set.");
    }

    // ---- table windows ----
    std::string orderBy(bool forward) const
    {
        std::string s;
        for (std::size_t i = 0; i < ordCols.size(); ++i) {
            s += quoteIdent(base->fields[static_cast<std::size_t>(ordCols[i])].name);
            if (ordDesc[i] == forward) s += " DESC";
            s += ", ";
        }
        s += "rowid";
        if (rowidDesc == forward) s += " DESC";
        return s;
    }

    // The condition "comes after (or before) ref in index order", over the
    // first `n` order columns and, when `withRowid`, the rowid.
    std::string keyCondition(const std::vector<Variant>& vals, std::size_t n, bool withRowid, sqlite3_int64 rowid,
                             bool forward, bool inclusive, std::vector<Variant>& binds) const
    {
        std::vector<std::string> colsq;
        std::vector<bool> greater;
        std::vector<const Variant*> v;
        for (std::size_t i = 0; i < n; ++i) {
            colsq.push_back(quoteIdent(base->fields[static_cast<std::size_t>(ordCols[i])].name));
            greater.push_back(forward != static_cast<bool>(ordDesc[i]));
            v.push_back(&vals[i]);
        }
        Variant rid(static_cast<long long>(rowid));
        if (withRowid) {
            colsq.push_back("rowid");
            greater.push_back(forward != rowidDesc);
            v.push_back(&rid);
        }
        bool fast = true;
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!greater[i] || v[i]->isNull() || v[i]->isEmpty()) fast = false;
        if (fast) {
            std::string l, r;
            for (std::size_t i = 0; i < v.size(); ++i) {
                l += (i ? ", " : "") + colsq[i];
                r += i ? ", ?" : "?";
                binds.push_back(*v[i]);
            }
            if (v.size() == 1) return colsq[0] + (inclusive ? " >= ?" : " > ?");
            return "(" + l + ") " + (inclusive ? ">=" : ">") + " (" + r + ")";
        }
        std::string out;
        std::string eqs;
        std::vector<Variant> eqBinds;
        for (std::size_t j = 0; j < v.size(); ++j) {
            const bool isNull = v[j]->isNull() || v[j]->isEmpty();
            std::string cmp;
            std::vector<Variant> cb;
            if (greater[j]) {
                if (isNull) cmp = colsq[j] + " IS NOT NULL";
                else { cmp = colsq[j] + " > ?"; cb.push_back(*v[j]); }
            } else {
                if (isNull) cmp = "0";
                else { cmp = "(" + colsq[j] + " < ? OR " + colsq[j] + " IS NULL)"; cb.push_back(*v[j]); }
            }
            if (cmp != "0") {
                if (!out.empty()) out += " OR ";
                out += "(" + eqs + cmp + ")";
                binds.insert(binds.end(), eqBinds.begin(), eqBinds.end());
                binds.insert(binds.end(), cb.begin(), cb.end());
            }
            if (isNull) eqs += colsq[j] + " IS NULL AND ";
            else { eqs += colsq[j] + " = ? AND "; eqBinds.push_back(*v[j]); }
        }
        if (inclusive) {
            if (!out.empty()) out += " OR ";
            out += "(" + eqs + "1)";
            binds.insert(binds.end(), eqBinds.begin(), eqBinds.end());
        }
        return out.empty() ? "0" : "(" + out + ")";
    }

    // Appends a row; cells left from an earlier window are overwritten in
    // place (see takeSpare), the rest pushed.
    void readInto(sqlite3_stmt* st, Window& w) const
    {
        const std::size_t at = w.ids.size() * fields.size();
        w.ids.push_back(sqlite3_column_int64(st, 0));
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (at + i < w.cells.size()) readNativeInto(st, static_cast<int>(i) + 1, w.cells[at + i]);
            else w.cells.push_back(readNative(st, static_cast<int>(i) + 1));
        }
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
                          std::vector<Variant>& binds) const
    {
        std::vector<std::string> colsq;
        std::vector<bool> greater;
        std::vector<Variant> v = vals;
        for (std::size_t i = 0; i < vals.size(); ++i) {
            colsq.push_back(quoteIdent(base->fields[static_cast<std::size_t>(ordCols[i])].name));
            greater.push_back(forward != static_cast<bool>(ordDesc[i]));
        }
        colsq.push_back("rowid");
        greater.push_back(forward != rowidDesc);
        v.emplace_back(static_cast<long long>(rowid));
        const std::string lim = " ORDER BY " + orderBy(forward) + " LIMIT " + std::to_string(limit);
        std::string sql;
        auto piece = [&](std::size_t j, const std::string& cmp, const Variant* bound) {
            std::string w;
            for (std::size_t i = 0; i < j; ++i) {
                const bool isNull = v[i].isNull() || v[i].isEmpty();
                w += colsq[i] + (isNull ? " IS NULL AND " : " = ? AND ");
                if (!isNull) binds.push_back(v[i]);
            }
            w += cmp;
            if (bound) binds.push_back(*bound);
            if (!sql.empty()) sql += " UNION ALL ";
            sql += "SELECT * FROM (SELECT " + cols() + " FROM " + base->qname() + " WHERE " + w + lim + ")";
        };
        for (std::size_t j = v.size(); j-- > 0;) {
            const bool isNull = v[j].isNull() || v[j].isEmpty();
            if (greater[j]) {
                if (isNull) piece(j, colsq[j] + " IS NOT NULL", nullptr);
                else piece(j, colsq[j] + " > ?", &v[j]);
            } else if (!isNull) {
                // Smaller values first, then the Nulls, which sort below all of them.
                piece(j, colsq[j] + " < ?", &v[j]);
                piece(j, colsq[j] + " IS NULL", nullptr);
            }
        }
        if (sql.empty()) return "SELECT " + cols() + " FROM " + base->qname() + " WHERE 0";
        return sql + " LIMIT " + std::to_string(limit);
    }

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
    Window fetchStepwise(const Row& ref, int limit)
    {
        const std::size_t n = ordCols.size();
        if (stepSql.size() != n + 1) {
            stepSql.assign(n + 1, std::string());
            const std::string tail = " ORDER BY " + orderBy(true) + " LIMIT ?";
            for (std::size_t j = 0; j <= n; ++j) {
                std::string w;
                for (std::size_t i = 0; i < j; ++i)
                    w += quoteIdent(base->fields[static_cast<std::size_t>(ordCols[i])].name) + " = ? AND ";
                w += j < n ? quoteIdent(base->fields[static_cast<std::size_t>(ordCols[j])].name) + " > ?" : "rowid > ?";
                stepSql[j] = "SELECT " + cols() + " FROM " + base->qname() + " WHERE " + w + tail;
            }
        }
        Window out = takeSpare();
        out.ids.reserve(static_cast<std::size_t>(limit));
        out.cells.reserve(static_cast<std::size_t>(limit) * out.ncol);
        for (std::size_t j = n + 1; j-- > 0;) {
            const int left = limit - static_cast<int>(out.size());
            if (left <= 0) break;
            Stmt st = ws().prepare(stepSql[j], kRs);
            int k = 1;
            for (std::size_t i = 0; i < j && i < n; ++i) bindValue(st, k++, ref.vals[static_cast<std::size_t>(ordCols[i])]);
            if (j < n) bindValue(st, k++, ref.vals[static_cast<std::size_t>(ordCols[j])]);
            else sqlite3_bind_int64(st, k++, ref.rowid);
            sqlite3_bind_int(st, k, left);
            while (ws().stepRead(st, kRs)) readInto(st, out);
        }
        out.cells.resize(out.ids.size() * out.ncol);
        winVersion = ws().dataVersion;
        winUndo = ws().undoVersion;
        return out;
    }
    Window fetch(bool forward, const Row* ref, int limit)
    {
        if (ref && forward && stepwiseFits(*ref)) return fetchStepwise(*ref, limit);
        std::string sql = "SELECT " + cols() + " FROM " + base->qname();
        std::vector<Variant> binds;
        if (ref) {
            std::string where = keyCondition(keyOf(*ref), ordCols.size(), true, ref->rowid, forward, false, binds);
            if (where.rfind("(", 0) == 0 && where.find(" OR ") != std::string::npos) {
                binds.clear();
                sql = piecewise(keyOf(*ref), ref->rowid, forward, limit, binds);
            } else {
                sql += " WHERE " + where + " ORDER BY " + orderBy(forward) + " LIMIT " + std::to_string(limit);
            }
        } else {
            sql += " ORDER BY " + orderBy(forward) + " LIMIT " + std::to_string(limit);
        }
        Stmt st = ws().prepare(sql, kRs);
        for (std::size_t i = 0; i < binds.size(); ++i) bindValue(st, static_cast<int>(i) + 1, binds[i]);
        Window out = takeSpare();
        out.ids.reserve(static_cast<std::size_t>(limit));
        out.cells.reserve(static_cast<std::size_t>(limit) * out.ncol);
        while (ws().stepRead(st, kRs)) readInto(st, out);
        out.cells.resize(out.ids.size() * out.ncol);
        if (!forward) out.reverse();
        winVersion = ws().dataVersion;
        winUndo = ws().undoVersion;
        return out;
    }

    bool fetchByRowid(sqlite3_int64 rowid, Row& out)
    {
        Stmt st = ws().prepare("SELECT " + cols() + " FROM " + base->qname() + " WHERE rowid = ?", kRs);
        sqlite3_bind_int64(st, 1, rowid);
        if (!ws().stepRead(st, kRs)) return false;
        out = readRow(st);
        return true;
    }

    void placeOn(Row r)
    {
        win.clear();
        win.ncol = fields.size();
        win.push(std::move(r));
        cur = 0;
        pos = Pos::OnRow;
        winVersion = ws().dataVersion;
        winUndo = ws().undoVersion;
    }

    // ---- keyset rows ----
    bool fetchKeyRow(std::size_t i, Row& out)
    {
        Stmt st = ws().prepare(*fetchSql, kRs);
        sqlite3_bind_int64(st, 1, keys[i]);
        if (!ws().stepRead(st, kRs)) return false;
        out.rowid = keys[i];
        out.vals.clear();
        for (std::size_t c = 0; c < fields.size(); ++c) out.vals.push_back(readNative(st, static_cast<int>(c)));
        return true;
    }

    std::size_t count() const { return kind == Kind::Keyset ? keys.size() : rows.size(); }

    // Moves to entry i of a keyset or static set, skipping rows gone from the
    // table in direction `step`. Returns false when it ran off the end.
    bool settle(long i, int step)
    {
        while (i >= 0 && i < static_cast<long>(count())) {
            if (kind == Kind::Static) {
                kpos = i;
                pos = Pos::OnRow;
                return true;
            }
            if (fetchKeyRow(static_cast<std::size_t>(i), krow)) {
                kpos = i;
                krowOk = true;
                krowVersion = ws().dataVersion;
                pos = Pos::OnRow;
                return true;
            }
            i += step;
        }
        krowOk = false;
        if (i < 0) {
            pos = Pos::BOF;
            kpos = -1;
        } else {
            pos = Pos::EOF_;
            kpos = static_cast<long>(count());
        }
        return false;
    }

    // The current row as a rollback left it: its undone values go, and a
    // row the rollback took away leaves the recordset where a delete would.
    void rereadAfterUndo()
    {
        Row r = win.row(cur);
        Row now;
        if (fetchByRowid(r.rowid, now)) {
            placeOn(std::move(now));
            absPos = -1;
            return;
        }
        anchor = std::move(r);
        win.clear();
        pos = Pos::Deleted;
        absPos = -1;
        winUndo = ws().undoVersion;
        fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
    }

    RowRef current()
    {
        ensureOpen();
        if (pos == Pos::Deleted) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
        if (pos != Pos::OnRow) fail(err::NoCurrentRecord, kRs, {}, "No current record.");
        switch (kind) {
        case Kind::Table:
            if (winUndo != ws().undoVersion) rereadAfterUndo();
            return win.ref(cur);
        case Kind::Keyset:
            if (!krowOk || krowVersion != ws().dataVersion) {
                if (!fetchKeyRow(static_cast<std::size_t>(kpos), krow)) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
                krowOk = true;
                krowVersion = ws().dataVersion;
            }
            return RowRef{krow.rowid, krow.vals.data()};
        case Kind::Static: return rows.ref(static_cast<std::size_t>(kpos));
        case Kind::Forward: return RowRef{frow.rowid, frow.vals.data()};
        }
        return RowRef{frow.rowid, frow.vals.data()};
    }

    void endEdit()
    {
        mode = EditMode::None;
        buf.clear();
        dirty.clear();
        FreeValues{}(orig);
    }

    // ---- moves ----
    void moveFirst()
    {
        ensureOpen();
        endEdit();
        noMatch = false;
        switch (kind) {
        case Kind::Table:
            // One row: a table recordset is most often opened, given its
            // index and sought at once; a walk doubles the window as it goes.
            winSize = 1;
            win = fetch(true, nullptr, winSize);
            cur = 0;
            pos = win.empty() ? Pos::EOF_ : Pos::OnRow;
            absPos = win.empty() ? -1 : 0;
            break;
        case Kind::Keyset:
        case Kind::Static:
            if (!settle(0, 1)) pos = count() == 0 ? Pos::EOF_ : Pos::EOF_;
            break;
        case Kind::Forward:
            if (fwdStarted) fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
            stepForward();
            break;
        }
    }

    void moveLast()
    {
        ensureOpen();
        endEdit();
        noMatch = false;
        switch (kind) {
        case Kind::Table:
            winSize = 32;
            win = fetch(false, nullptr, winSize);
            cur = win.empty() ? 0 : win.size() - 1;
            pos = win.empty() ? Pos::BOF : Pos::OnRow;
            absPos = -1;
            break;
        case Kind::Keyset:
        case Kind::Static:
            settle(static_cast<long>(count()) - 1, -1);
            break;
        case Kind::Forward:
            while (pos != Pos::EOF_) stepForward();
            fail(err::NoCurrentRecord, kRs, {}, "No current record.");
        }
    }

    void stepForward()
    {
        fwdStarted = true;
        if (!fwd || pos == Pos::EOF_) {
            pos = Pos::EOF_;
            return;
        }
        if (ws().stepRead(fwd, kRs)) {
            frow.vals.clear();
            for (std::size_t c = 0; c < fields.size(); ++c)
                frow.vals.push_back(native[c] ? readNative(fwd, static_cast<int>(c))
                                              : readValue(fwd, static_cast<int>(c), fields[c].type));
            ++visited;
            pos = Pos::OnRow;
        } else {
            fwd.release();  // reset: releases the read lock at once
            pos = Pos::EOF_;
        }
    }

    void moveNext()
    {
        ensureOpen();
        endEdit();
        noMatch = false;
        if (pos == Pos::EOF_) fail(err::NoCurrentRecord, kRs, {}, "No current record.");
        if (pos == Pos::BOF && kind != Kind::Forward) {
            moveFirst();
            return;
        }
        switch (kind) {
        case Kind::Table: {
            if (pos == Pos::OnRow && winVersion != ws().dataVersion) {
                Row r = win.row(cur);
                placeOn(std::move(r));
            }
            if (pos == Pos::OnRow && cur + 1 < win.size()) {
                ++cur;
                if (absPos >= 0) ++absPos;
                return;
            }
            const bool fromDeleted = pos == Pos::Deleted;
            Row ref = fromDeleted ? anchor : win.row(cur);
            winSize = std::min(winSize * 2, kMaxWindow);
            auto next = fetch(true, &ref, winSize);
            if (next.empty()) {
                anchor = ref;
                win.clear();
                pos = Pos::EOF_;
                absPos = -1;
                return;
            }
            spare = std::move(win);
            win = std::move(next);
            cur = 0;
            pos = Pos::OnRow;
            if (absPos >= 0 && !fromDeleted) ++absPos;
            return;
        }
        case Kind::Keyset:
        case Kind::Static:
            settle(pos == Pos::Deleted ? kpos : kpos + 1, 1);
            return;
        case Kind::Forward:
            stepForward();
            return;
        }
    }

    void movePrevious()
    {
        ensureOpen();
        endEdit();
        noMatch = false;
        if (kind == Kind::Forward) fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
        if (pos == Pos::BOF) fail(err::NoCurrentRecord, kRs, {}, "No current record.");
        if (pos == Pos::EOF_) {
            moveLast();
            return;
        }
        switch (kind) {
        case Kind::Table: {
            if (pos == Pos::OnRow && winVersion != ws().dataVersion) {
                Row r = win.row(cur);
                placeOn(std::move(r));
            }
            if (pos == Pos::OnRow && cur > 0) {
                --cur;
                if (absPos >= 0) --absPos;
                return;
            }
            Row ref = pos == Pos::Deleted ? anchor : win.row(cur);
            winSize = std::min(winSize * 2, kMaxWindow);
            auto prev = fetch(false, &ref, winSize);
            if (prev.empty()) {
                win.clear();
                pos = Pos::BOF;
                absPos = -1;
                return;
            }
            spare = std::move(win);
            win = std::move(prev);
            cur = win.size() - 1;
            pos = Pos::OnRow;
            if (absPos >= 0) --absPos;
            return;
        }
        case Kind::Keyset:
        case Kind::Static:
            settle(kpos - 1, -1);
            return;
        case Kind::Forward:
            return;
        }
    }

    long recordCount()
    {
        ensureOpen();
        switch (kind) {
        case Kind::Table: {
            Stmt st = ws().prepare("SELECT count(*) FROM " + base->qname(), kRs);
            return ws().stepRead(st, kRs) ? static_cast<long>(sqlite3_column_int64(st, 0)) : 0;
        }
        case Kind::Keyset:
        case Kind::Static: return static_cast<long>(count());
        case Kind::Forward: return visited;
        }
        return 0;
    }

    long absolutePosition()
    {
        ensureOpen();
        if (pos != Pos::OnRow) return -1;
        switch (kind) {
        case Kind::Table: {
            if (absPos >= 0) return absPos;
            const Row r = win.row(cur);
            std::vector<Variant> binds;
            std::string sql = "SELECT count(*) FROM " + base->qname() + " WHERE " +
                              keyCondition(keyOf(r), ordCols.size(), true, r.rowid, false, false, binds);
            Stmt st = ws().prepare(sql, kRs);
            for (std::size_t i = 0; i < binds.size(); ++i) bindValue(st, static_cast<int>(i) + 1, binds[i]);
            absPos = ws().stepRead(st, kRs) ? static_cast<long>(sqlite3_column_int64(st, 0)) : -1;
            return absPos;
        }
        case Kind::Keyset:
        case Kind::Static: return kpos;
        case Kind::Forward: return visited - 1;
        }
        return -1;
    }

    void setAbsolutePosition(long p)
    {
        ensureOpen();
        endEdit();
        if (p < 0) fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
        switch (kind) {
        case Kind::Table: {
            Stmt st = ws().prepare("SELECT " + cols() + " FROM " + base->qname() + " ORDER BY " + orderBy(true) +
                                       " LIMIT 1 OFFSET ?",
                                   kRs);
            sqlite3_bind_int64(st, 1, p);
            if (!ws().stepRead(st, kRs)) fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
            Row r = readRow(st);
            st.release();
            placeOn(std::move(r));
            absPos = p;
            return;
        }
        case Kind::Keyset:
        case Kind::Static:
            if (p >= static_cast<long>(count())) fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
            settle(p, 1);
            return;
        case Kind::Forward: fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
        }
    }

    std::string bookmark()
    {
        const RowRef r = current();
        if (kind == Kind::Forward) fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
        if (kind == Kind::Static) return "S" + std::to_string(kpos);
        return "B" + std::to_string(r.rowid);
    }

    void setBookmark(const std::string& b)
    {
        ensureOpen();
        endEdit();
        if (b.size() < 2 || (b[0] != 'B' && b[0] != 'S') || b.find_first_not_of("0123456789", 1) != std::string::npos ||
            (b[0] == 'S') != (kind == Kind::Static) || kind == Kind::Forward)
            fail(err::InvalidBookmark, kRs, {}, "Not a valid bookmark.");
        const long long n = std::stoll(b.substr(1));
        switch (kind) {
        case Kind::Table: {
            Row r;
            if (!fetchByRowid(n, r)) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
            placeOn(std::move(r));
            absPos = -1;
            return;
        }
        case Kind::Keyset: {
            auto it = std::find(keys.begin(), keys.end(), n);
            if (it == keys.end()) fail(err::InvalidBookmark, kRs, {}, "Not a valid bookmark.");
            long i = static_cast<long>(it - keys.begin());
            if (!fetchKeyRow(static_cast<std::size_t>(i), krow)) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
            kpos = i;
            krowOk = true;
            krowVersion = ws().dataVersion;
            pos = Pos::OnRow;
            return;
        }
        case Kind::Static:
            if (n >= static_cast<long long>(rows.size())) fail(err::InvalidBookmark, kRs, {}, "Not a valid bookmark.");
            kpos = static_cast<long>(n);
            pos = Pos::OnRow;
            return;
        case Kind::Forward: return;
        }
    }

    // ---- seek ----
    void seek(SeekOp op, const std::vector<Variant>& keysIn)
    {
        ensureOpen();
        endEdit();
        if (kind != Kind::Table) fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
        if (indexName.empty()) fail(err::InvalidSeekOnNonIndex, kRs, {}, "Operation invalid without a current index.");
        if (keysIn.empty() || keysIn.size() > ordCols.size()) fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
        std::vector<Variant> k;
        for (std::size_t i = 0; i < keysIn.size(); ++i) {
            const FieldDef& f = base->fields[static_cast<std::size_t>(ordCols[i])];
            k.push_back(coerce(f, keysIn[i], kRs, false));
        }
        std::vector<Variant> binds;
        std::string where;
        bool forward = true;
        std::string key(1, static_cast<char>('0' + static_cast<int>(op)));
        for (auto& v : k) key += v.isNull() ? 'n' : 'v';
        auto cached = seekSql.find(key);
        if (cached != seekSql.end() && op == SeekOp::Equal) {
            for (auto& v : k)
                if (!v.isNull()) binds.push_back(v);
        } else if (op == SeekOp::Equal) {
            for (std::size_t i = 0; i < k.size(); ++i) {
                if (i) where += " AND ";
                const std::string c = quoteIdent(base->fields[static_cast<std::size_t>(ordCols[i])].name);
                if (k[i].isNull()) where += c + " IS NULL";
                else { where += c + " = ?"; binds.push_back(k[i]); }
            }
        } else {
            forward = op == SeekOp::GreaterEqual || op == SeekOp::Greater;
            const bool inclusive = op == SeekOp::GreaterEqual || op == SeekOp::LessEqual;
            where = keyCondition(k, k.size(), false, 0, forward, inclusive, binds);
        }
        if (cached == seekSql.end() || op != SeekOp::Equal)
            cached = seekSql.insert_or_assign(key, "SELECT " + cols() + " FROM " + base->qname() + " WHERE " + where +
                                                      " ORDER BY " + orderBy(forward) + " LIMIT 1")
                         .first;
        Stmt st = ws().prepare(cached->second, kRs);
        for (std::size_t i = 0; i < binds.size(); ++i) bindValue(st, static_cast<int>(i) + 1, binds[i]);
        if (ws().stepRead(st, kRs)) {
            Row r = readRow(st);
            st.release();
            placeOn(std::move(r));
            absPos = -1;
            winSize = 32;
            noMatch = false;
        } else {
            noMatch = true;
            win.clear();
            pos = Pos::EOF_;
            absPos = -1;
        }
    }

    void setIndex(const std::string& n)
    {
        useIndex(n);
        moveFirst();
    }

    // The order of `n` (none: the table's own), the position left as it is.
    void useIndex(const std::string& n)
    {
        ensureOpen();
        if (kind != Kind::Table) fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
        ordCols.clear();
        ordDesc.clear();
        rowidDesc = false;
        if (!n.empty()) {
            const IndexDef* ix = base->index(n);
            if (!ix) throw Error(3800, kRs, "'" + n + "' is not an index in this table.");
            for (auto& f : ix->fields) {
                ordCols.push_back(base->fieldIndex(f.name));
                ordDesc.push_back(f.descending);
            }
            // SQLite keeps rows of equal key in rowid order whatever the key's direction.
            rowidDesc = false;
            indexName = ix->name;
        } else {
            indexName.clear();
        }
        seekSql.clear();
        stepSql.clear();
    }

    // ---- find (keyset and static) ----
    void find(const std::string& criteria, const std::vector<Variant>& params, bool fromStart, bool forward)
    {
        ensureOpen();
        endEdit();
        if (kind == Kind::Table || kind == Kind::Forward)
            fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
        std::string sql = "SELECT 1 FROM (SELECT ";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i) sql += ", ";
            // Money marked as money, so the criteria's arithmetic on it is exact.
            const bool money = !native[i] && fields[i].type == DataType::Currency;
            sql += money ? "kd_cur(?" : "?";
            sql += std::to_string(i + 1);
            if (money) sql += ')';
            if (!native[i] && (fields[i].type == DataType::Text || fields[i].type == DataType::Memo)) sql += " COLLATE NOCASE";
            sql += " AS " + jetIdent(fields[i].name);
        }
        sql += ") WHERE (" + criteria + ")";
        sql = db->rewrite(sql);
        const long n = static_cast<long>(count());
        long i;
        if (fromStart) i = forward ? 0 : n - 1;
        else if (pos == Pos::BOF) i = forward ? 0 : -1;
        else if (pos == Pos::EOF_) i = forward ? n : n - 1;
        else if (pos == Pos::Deleted) i = forward ? kpos : kpos - 1;
        else i = forward ? kpos + 1 : kpos - 1;
        Stmt st = ws().prepare(sql, kRs);
        const int expected = sqlite3_bind_parameter_count(st) - static_cast<int>(fields.size());
        if (expected > static_cast<int>(params.size()))
            throw Error(3061, kRs, "Too few parameters. Expected " + std::to_string(expected) + ".");
        for (; i >= 0 && i < n; i += forward ? 1 : -1) {
            Row tmp;
            const Variant* vals = nullptr;
            if (kind == Kind::Static) vals = rows.ref(static_cast<std::size_t>(i)).vals;
            else if (fetchKeyRow(static_cast<std::size_t>(i), tmp)) vals = tmp.vals.data();
            if (!vals) continue;
            sqlite3_reset(st);
            for (std::size_t c = 0; c < fields.size(); ++c) bindValue(st, static_cast<int>(c) + 1, vals[c]);
            for (int p = 0; p < expected; ++p)
                bindValue(st, static_cast<int>(fields.size()) + p + 1, params[static_cast<std::size_t>(p)]);
            if (ws().stepRead(st, kRs)) {
                st.release();
                settle(i, forward ? 1 : -1);
                noMatch = false;
                return;
            }
        }
        noMatch = true;
    }

    // ---- edits ----
    void requireUpdatable()
    {
        if (!updatable) fail(err::DatabaseReadOnly, kRs, {}, "Cannot update. Database or object is read-only.");
        if (db->readOnly) fail(err::DatabaseReadOnly, kRs);
    }

    void addNew()
    {
        ensureOpen();
        requireUpdatable();
        endEdit();
        mode = EditMode::Add;
        buf.assign(fields.size(), Variant(Null));
        dirty.assign(fields.size(), false);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (baseCol[i] < 0) continue;
            const FieldDef& f = base->fields[static_cast<std::size_t>(baseCol[i])];
            if (!f.defaultValue.isEmpty() && !f.defaultValue.isNull()) {
                try {
                    buf[i] = coerce(f, f.defaultValue, kRs, false);
                } catch (const Error&) {
                }
            }
        }
    }

    void edit()
    {
        ensureOpen();
        requireUpdatable();
        const sqlite3_int64 rowid = current().rowid;
        endEdit();
        // Read the row afresh: its values now are what Update checks against.
        Stmt st = ws().prepare(base->rowSelect(), kRs);
        sqlite3_bind_int64(st, 1, rowid);
        if (!ws().stepRead(st, kRs)) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
        std::vector<Variant> baseVals;
        for (std::size_t c = 0; c < base->fields.size(); ++c) {
            orig.push_back(sqlite3_value_dup(sqlite3_column_value(st, static_cast<int>(c))));
            baseVals.push_back(readValue(st, static_cast<int>(c), base->fields[c].type));
        }
        buf.assign(fields.size(), Variant(Null));
        for (std::size_t i = 0; i < fields.size(); ++i)
            buf[i] = baseCol[i] >= 0 ? baseVals[static_cast<std::size_t>(baseCol[i])] : value(static_cast<int>(i));
        dirty.assign(fields.size(), false);
        editRowid = rowid;
        editMark = markNow();
        mode = EditMode::InProgress;
    }

    void setValue(int col, const Variant& v)
    {
        ensureOpen();
        if (mode == EditMode::None) fail(err::UpdateWithoutEdit, kRs, {}, "Update or CancelUpdate without AddNew or Edit.");
        const std::size_t c = static_cast<std::size_t>(col);
        if (baseCol[c] < 0 || (base->fields[static_cast<std::size_t>(baseCol[c])].attributes & fattr::AutoIncrField))
            throw Error(3164, kRs, "Field cannot be updated.");
        buf[c] = v;
        dirty[c] = true;
    }

    Variant value(int col)
    {
        ensureOpen();
        const std::size_t c = static_cast<std::size_t>(col);
        if (mode != EditMode::None) return buf[c];
        if (kind == Kind::Table || kind == Kind::Keyset) return fromNative(current().vals[c], fields[c].type);
        return current().vals[c];
    }

    // The same without a copy where the row holds the value in its type; a
    // converted one is kept in `converted` until the next value asked.
    Variant converted;
    const Variant& valueRef(int col)
    {
        ensureOpen();
        const std::size_t c = static_cast<std::size_t>(col);
        if (mode != EditMode::None) return buf[c];
        if (kind == Kind::Table || kind == Kind::Keyset) {
            converted = fromNative(current().vals[c], fields[c].type);
            return converted;
        }
        return current().vals[c];
    }

    std::vector<std::size_t> keyFields;  // fields of primary or required indexes
    bool keyFieldsKnown = false;
    std::vector<const Variant*> src;
    std::vector<Variant> conv;
    std::vector<bool> given;

    // True when `v` can be written to `f` unchanged and passes its checks.
    static bool fitsAsIs(const FieldDef& f, const Variant& v)
    {
        const auto& s = v.storage();
        if (v.isNull() || v.isEmpty()) return false;  // the checks of coerce decide
        switch (f.type) {
        case DataType::Text:
        case DataType::Memo: {
            if (!v.isText()) return false;
            const auto& t = std::get<std::string>(s);
            if (t.empty()) return f.allowZeroLength;
            return f.type == DataType::Memo || f.size <= 0 || t.size() <= static_cast<std::size_t>(f.size) ||
                   utf8Length(t) <= static_cast<std::size_t>(f.size);
        }
        case DataType::Currency: return std::holds_alternative<Currency>(s);
        case DataType::Date: return std::holds_alternative<Date>(s);
        case DataType::Long: return std::holds_alternative<std::int32_t>(s);
        case DataType::Integer: return std::holds_alternative<std::int16_t>(s);
        case DataType::Byte: return std::holds_alternative<std::uint8_t>(s);
        case DataType::Boolean: return std::holds_alternative<bool>(s);
        case DataType::Double: return std::holds_alternative<double>(s);
        case DataType::Single: return std::holds_alternative<float>(s);
        default: return false;
        }
    }

    void checkIndexNulls(const std::vector<const Variant*>& baseVals, const std::vector<bool>& given)
    {
        if (!keyFieldsKnown) {
            for (auto& ix : base->indexes) {
                if (!ix.primary && !ix.required) continue;
                for (auto& f : ix.fields) {
                    int fi = base->fieldIndex(f.name);
                    if (fi < 0 || (base->fields[static_cast<std::size_t>(fi)].attributes & fattr::AutoIncrField)) continue;
                    keyFields.push_back(static_cast<std::size_t>(fi));
                }
            }
            keyFieldsKnown = true;
        }
        for (std::size_t fi : keyFields) {
            if (!given[fi]) continue;
            const Variant& v = *baseVals[fi];
            if (v.isNull() || v.isEmpty()) fail(err::KeyCannotBeNull, kRs);
        }
    }

    // The values to write, by base column: given fields point at the buffer
    // when already of the field's type, else at a converted copy.
    void gatherValuesToWrite(std::size_t nb)
    {
        // The buffer stays intact for a retry after a failure.
        static const Variant kNull{Null};
        src.assign(nb, &kNull);
        conv.resize(nb);
        given.assign(nb, false);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (baseCol[i] < 0) continue;
            const std::size_t b = static_cast<std::size_t>(baseCol[i]);
            if (mode == EditMode::InProgress && !dirty[i]) continue;
            if (fitsAsIs(base->fields[b], buf[i])) {
                src[b] = &buf[i];
            } else {
                conv[b] = coerce(base->fields[b], buf[i], kRs);
                src[b] = &conv[b];
            }
            given[b] = true;
        }
    }

    // AddNew's row: fields the recordset does not show get their defaults.
    void insertNewRow(std::size_t nb)
    {
        auto& w = ws();
        for (std::size_t b = 0; b < nb; ++b) {
            if (given[b]) continue;
            const FieldDef& f = base->fields[b];
            if (f.attributes & fattr::AutoIncrField) continue;
            conv[b] = coerce(f, f.defaultValue, kRs);
            src[b] = &conv[b];
            given[b] = true;
        }
        for (std::size_t b = 0; b < nb; ++b)
            if ((base->fields[b].attributes & fattr::AutoIncrField) && static_cast<int>(b) == base->rowidField &&
                (src[b]->isNull()))
                given[b] = false;
        checkIndexNulls(src, given);
        std::string shape(nb, '0');
        for (std::size_t b = 0; b < nb; ++b)
            if (given[b]) shape[b] = '1';
        Stmt st = w.prepare(base->insertFor(shape), kRs);
        int k = 1;
        for (std::size_t b = 0; b < nb; ++b)
            if (given[b]) bindValue(st, k++, *src[b]);
        w.stepWrite(st, kRs);
        const sqlite3_int64 rowid = sqlite3_last_insert_rowid(w.db);
        lastMod = rowid;
        hasLastMod = true;
        if (kind == Kind::Keyset) keys.push_back(rowid);
        endEdit();
    }

    // Edit's write, only if the row is as it was when Edit read it (else the
    // row changed or went: refused). A table recordset reads the row back
    // from the statement into written.
    void writeEditedRow(std::size_t nb, const std::string& shape, bool stayOn, Row& written, bool& gotRow)
    {
        auto& w = ws();
        const bool unchanged = editMark.held && markNow() == editMark;
        Stmt st = w.prepare(base->updateFor(shape, !unchanged, stayOn), kRs);
        int k = 1;
        for (std::size_t b = 0; b < nb; ++b)
            if (given[b]) bindValue(st, k++, *src[b]);
        sqlite3_bind_int64(st, k++, editRowid);
        if (!unchanged)
            for (std::size_t b = 0; b < nb; ++b) sqlite3_bind_value(st, k++, orig[b]);
        if (stayOn) {
            // Only a statement run to its end has its change in the file.
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                if (!gotRow) written = readRow(st);
                gotRow = true;
            }
            w.noteUnseenWrites();
            if (rc != SQLITE_DONE) {
                sqlite3_reset(st);
                failSqlite(w.db, rc, kRs, true);
            }
            ++w.dataVersion;
        } else {
            w.stepWrite(st, kRs);
        }
        if (sqlite3_changes(w.db) == 0) {
            st.release();
            Stmt ex = w.prepare("SELECT 1 FROM " + base->qname() + " WHERE rowid = ?", kRs);
            sqlite3_bind_int64(ex, 1, editRowid);
            const bool exists = w.stepRead(ex, kRs);
            if (exists) fail(err::DataChanged, kRs);
            fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
        }
    }

    void update()
    {
        ensureOpen();
        if (mode == EditMode::None) fail(err::UpdateWithoutEdit, kRs, {}, "Update or CancelUpdate without AddNew or Edit.");
        const std::size_t nb = base->fields.size();
        gatherValuesToWrite(nb);
        if (mode == EditMode::Add) {
            insertNewRow(nb);
            return;
        }
        // Edit: write only if the row is as it was when Edit read it.
        checkIndexNulls(src, given);
        std::string shape(nb, '0');
        bool anySet = false;
        for (std::size_t b = 0; b < nb; ++b)
            if (given[b]) {
                shape[b] = '1';
                anySet = true;
            }
        // A table recordset stays on the row as written. The statement itself
        // gives the row back: a read after it could meet another user's lock
        // once the write is in the file, and report a done update as failed.
        const bool stayOn = kind == Kind::Table;
        Row written;
        bool gotRow = false;
        if (anySet) writeEditedRow(nb, shape, stayOn, written, gotRow);
        lastMod = editRowid;
        hasLastMod = true;
        const sqlite3_int64 rowid = editRowid;
        endEdit();
        if (stayOn) {
            Row r;
            if (gotRow)
                placeOn(std::move(written));
            else if (fetchByRowid(rowid, r))  // nothing to write: read without a write before it
                placeOn(std::move(r));
            absPos = -1;
        } else {
            krowOk = false;
        }
    }

    void cancelUpdate()
    {
        ensureOpen();
        if (mode == EditMode::None) fail(err::UpdateWithoutEdit, kRs, {}, "Update or CancelUpdate without AddNew or Edit.");
        endEdit();
    }

    void deleteRecord()
    {
        ensureOpen();
        requireUpdatable();
        const RowRef cr = current();
        const Row r{cr.rowid, std::vector<Variant>(cr.vals, cr.vals + fields.size())};
        endEdit();
        auto& w = ws();
        Stmt st = w.prepare("DELETE FROM " + base->qname() + " WHERE rowid = ?", kRs);
        sqlite3_bind_int64(st, 1, r.rowid);
        w.stepWrite(st, kRs);
        if (sqlite3_changes(w.db) == 0) fail(err::RecordDeleted, kRs, {}, "Record is deleted.");
        if (kind == Kind::Table) {
            anchor = r;
            win.clear();
            pos = Pos::Deleted;
        } else {
            keys.erase(keys.begin() + kpos);
            krowOk = false;
            pos = Pos::Deleted;
        }
    }

    // Built on first use: most recordsets are read by a few names and
    // closed, and the objects of a wide row cost more than the read itself.
    mutable ExactNames byName;  // exact spelling -> column
    mutable std::size_t nextGuess = 0;
    // The fields firstOfName describes, held so that no other list takes its place.
    mutable std::shared_ptr<const std::vector<FieldDef>> guessFor;
    mutable std::vector<char> firstOfName;
    int column(const std::string& n) const
    {
        // A table's recordset has the table's fields, whose lookup the table keeps.
        if (kind == Kind::Table && base && base->fields.size() == fields.size()) {
            const int at = base->fieldIndex(n);
            if (at >= 0) return at;
            fail(err::ItemNotFoundInCollection, kRs, n, "Item not found in this collection.");
        }
        if (fields.size() <= 16) {
            // A row is mostly read column after column in the order selected:
            // the one after the last found is tried first, where no earlier
            // column has its name (the first of equal names is the answer).
            if (guessFor != fields.list) {
                firstOfName.assign(fields.size(), 1);
                for (std::size_t i = 1; i < fields.size(); ++i)
                    for (std::size_t j = 0; j < i && firstOfName[i]; ++j)
                        if (fields[j].name == fields[i].name) firstOfName[i] = 0;
                guessFor = fields.list;
                nextGuess = 0;
            }
            if (nextGuess < fields.size() && firstOfName[nextGuess] && fields[nextGuess].name == n)
                return static_cast<int>(nextGuess++);
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (fields[i].name == n) {
                    nextGuess = i + 1;
                    return static_cast<int>(i);
                }
        } else {
            const auto nameOf = [this](int i) -> const std::string& { return fields[static_cast<std::size_t>(i)].name; };
            if (!byName.built()) {
                // In order: of equal names the first added is met first.
                byName.reserve(fields.size());
                for (std::size_t i = 0; i < fields.size(); ++i) byName.add(fields[i].name, static_cast<int>(i));
            }
            const int at = byName.find(n, nameOf);
            if (at >= 0) return at;
        }
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (iequals(fields[i].name, n)) return static_cast<int>(i);
        fail(err::ItemNotFoundInCollection, kRs, n, "Item not found in this collection.");
    }

    // The fields changed (an open): their objects and names are made again when asked for.
    void makeFields()
    {
        fieldObjs.clear();
        byName.clear();
        nextGuess = 0;
        guessFor.reset();
    }
    const std::shared_ptr<FieldImpl>& fieldObject(std::size_t i)
    {
        if (fieldObjs.size() != fields.size()) {
            fieldObjs.clear();
            for (std::size_t k = 0; k < fields.size(); ++k) {
                auto f = std::make_shared<FieldImpl>();
                f->def = fields[k];
                f->def.ordinal = static_cast<int>(k);
                f->rs = weak_from_this();
                f->col = static_cast<int>(k);
                fieldObjs.push_back(f);
            }
        }
        return fieldObjs[i];
    }
};

namespace {

bool looksLikeSql(const std::string& s)
{
    if (s.find(' ') != std::string::npos) return true;
    auto i = s.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos) return false;
    const std::string_view rest = std::string_view(s).substr(i);
    const auto starts = [&](std::string_view w) { return rest.size() >= w.size() && iequals(rest.substr(0, w.size()), w); };
    return starts("SELECT") || starts("WITH") || starts("VALUES");
}

bool hasWord(const std::string& upperSql, const char* word)
{
    const std::size_t n = std::strlen(word);
    for (std::size_t p = upperSql.find(word); p != std::string::npos; p = upperSql.find(word, p + 1)) {
        const bool before = p == 0 || !(std::isalnum(static_cast<unsigned char>(upperSql[p - 1])) || upperSql[p - 1] == '_');
        const bool after = p + n >= upperSql.size() ||
                           !(std::isalnum(static_cast<unsigned char>(upperSql[p + n])) || upperSql[p + n] == '_');
        if (before && after) return true;
    }
    return false;
}

std::shared_ptr<TableInfo> baseTable(DatabaseImpl& db, const std::string& schema, const std::string& table)
{
    if (schema == db.alias) return db.tableInfo(table);
    for (auto& [k, l] : db.links)
        if (l.alias == schema && iequals(l.source, table)) return db.tableInfo(l.localName);
    return loadTable(*db.ws, schema, table);
}

void bindAll(sqlite3_stmt* st, const std::vector<Variant>& params, int offset = 0)
{
    const int n = sqlite3_bind_parameter_count(st);
    if (n - offset > static_cast<int>(params.size()))
        throw Error(3061, kRs, "Too few parameters. Expected " + std::to_string(n - offset) + ".");
    for (int i = offset; i < n; ++i) bindValue(st, i + 1, params[static_cast<std::size_t>(i - offset)]);
}

}  // namespace

namespace {
std::shared_ptr<RecordsetImpl> openRecordsetAt(const std::shared_ptr<DatabaseImpl>& db, const std::string& source,
                                               RecordsetType type, int options, const std::vector<Variant>& params,
                                               bool onFirst);
}

std::shared_ptr<RecordsetImpl> openRecordsetImpl(const std::shared_ptr<DatabaseImpl>& db, const std::string& source,
                                                 RecordsetType type, int options, const std::vector<Variant>& params)
{
    return openRecordsetAt(db, source, type, options, params, true);
}

std::shared_ptr<RecordsetImpl> openTableSought(const std::shared_ptr<DatabaseImpl>& db, const std::string& table,
                                               const std::string& index, SeekOp op, const std::vector<Variant>& keys)
{
    // Sought at once: the first row is not read on the way.
    auto rs = openRecordsetAt(db, table, RecordsetType::Table, opt::None, {}, false);
    try {
        rs->useIndex(index);
        rs->seek(op, keys);
    } catch (...) {
        Recordset(rs).close();
        throw;
    }
    return rs;
}

namespace {
// A table opened by name: its rows straight from the table, its fields as the table holds them.
std::shared_ptr<RecordsetImpl> rsOpenWholeTable(DatabaseImpl& db, std::shared_ptr<RecordsetImpl> rs,
                                                const std::shared_ptr<TableInfo>& info, bool writable, bool onFirst)
{
    rs->kind = Kind::Table;
    rs->base = info;
    if (!info->writes) info->writes = writeCounter(db.ws->pathOfAlias(info->schema), info->sqlTable);
    if (!info->writesList) info->writesList = std::make_shared<const std::vector<const std::uint64_t*>>(1, info->writes);
    rs->readCounts = info->writesList;
    rs->fields.list = info->sharedFields();
    rs->native.list = info->sharedNative();
    rs->baseCol.list = info->sharedBaseCols();
    rs->colList = info->sharedColumnList();
    rs->updatable = writable;
    rs->makeFields();
    if (onFirst) rs->moveFirst();
    db.recordsets.push_back(rs);
    return rs;
}

void rsOpenDescribeColumns(DatabaseImpl& db, RecordsetImpl& rs, const std::string& text, sqlite3_stmt* desc,
                           int ncol, std::shared_ptr<TableInfo>& info, bool& singleTable)
{
    ResultColumns cols;
    describeResultColumns(db, text, desc, ncol, cols, info, singleTable);
    rs.fields.list = std::move(cols.fields);
    rs.native.list = std::move(cols.native);
    rs.baseCol.list = std::move(cols.baseCol);
}
}  // namespace

void describeResultColumns(DatabaseImpl& db, const std::string& text, sqlite3_stmt* desc, int ncol,
                           ResultColumns& out, std::shared_ptr<TableInfo>& info, bool& singleTable)
{
    std::vector<SourceColumn> typed;  // result columns as the SQL typing saw them
    db.rewrite(text, &typed);
    std::string oSchema, oTable;
    singleTable = ncol > 0;
    std::vector<std::string> origins;
    for (int c = 0; c < ncol; ++c) {
        const char* d = sqlite3_column_database_name(desc, c);
        const char* t = sqlite3_column_table_name(desc, c);
        const char* o = sqlite3_column_origin_name(desc, c);
        if (!d || !t || !o) {
            singleTable = false;
            origins.emplace_back();
            continue;
        }
        if (c == 0) {
            oSchema = d;
            oTable = t;
        } else if (oSchema != d || oTable != t) {
            singleTable = false;
        }
        origins.emplace_back(o);
    }
    if (!oTable.empty()) {
        try {
            info = baseTable(db, oSchema, oTable);
        } catch (const Error&) {
            info.reset();
        }
    }
    auto described = std::vector<FieldDef>();
    std::vector<bool> nativeCols;
    std::vector<int> baseCols;
    for (int c = 0; c < ncol; ++c) {
        FieldDef f;
        f.name = sqlite3_column_name(desc, c);
        bool nat = true;
        int bc = -1;
        const char* d = sqlite3_column_database_name(desc, c);
        const char* t = sqlite3_column_table_name(desc, c);
        if (info && d && t && oSchema == d && oTable == t && !origins[static_cast<std::size_t>(c)].empty()) {
            bc = info->fieldIndex(origins[static_cast<std::size_t>(c)]);
            if (bc >= 0) {
                std::string nm = f.name;
                f = info->fields[static_cast<std::size_t>(bc)];
                f.name = nm;
                nat = false;
            }
        }
        if (nat) {
            if (const char* dt = sqlite3_column_decltype(desc, c)) {
                f.type = typeFromDecl(dt, &f.size);
                nat = false;
            } else if (typed.size() == static_cast<std::size_t>(ncol) && typed[static_cast<std::size_t>(c)].known &&
                       typed[static_cast<std::size_t>(c)].type == DataType::Currency) {
                // An expression over money (a total, a difference) reads back as money.
                f.type = DataType::Currency;
                f.size = defaultSize(DataType::Currency);
                nat = false;
            }
        }
        described.push_back(f);
        nativeCols.push_back(nat);
        baseCols.push_back(singleTable ? bc : -1);
    }
    out.fields = std::make_shared<const std::vector<FieldDef>>(std::move(described));
    out.native = std::make_shared<const std::vector<bool>>(std::move(nativeCols));
    out.baseCol = std::make_shared<const std::vector<int>>(std::move(baseCols));
}

namespace {

// What an earlier open of the same kept statement worked out about its
// columns, while the statement, the schema and its table are as they were then.
DatabaseImpl::Described* rsOpenFindKnownColumns(DatabaseImpl& db, const std::string& sql, sqlite3_stmt* desc, int ncol,
                                                int reprepared)
{
    auto seen = db.described.find(sql);
    if (seen != db.described.end() && seen->second.stmt == desc && seen->second.reprepared == reprepared &&
        seen->second.schemaVersion == db.ws->schemaVersion && seen->second.fields && seen->second.fields->size() == static_cast<std::size_t>(ncol) &&
        (!seen->second.info || db.schemaCookie(seen->second.info->schema) == seen->second.schemaCookie))
        return &seen->second;
    return nullptr;
}

// Keeps what was worked out about a kept statement's columns, for the next open of the same text.
DatabaseImpl::Described* rsOpenRememberColumns(DatabaseImpl& db, const ResultColumns& cols, const std::string& sql,
                                               sqlite3_stmt* desc, int reprepared, bool singleTable,
                                               const std::shared_ptr<TableInfo>& info)
{
    if (db.described.size() > 1000) db.described.clear();
    auto& known = db.described[sql];
    known = DatabaseImpl::Described();
    known.stmt = desc;
    known.reprepared = reprepared;
    known.schemaVersion = db.ws->schemaVersion;
    known.schemaCookie = info ? db.schemaCookie(info->schema) : 0;
    known.fields = cols.fields;
    known.native = cols.native;
    known.baseCol = cols.baseCol;
    known.singleTable = singleTable;
    known.info = info;
    return &known;
}

// The result's fields: those an earlier open of the same kept statement
// worked out, else described afresh and, for a kept statement, remembered.
DatabaseImpl::Described* rsOpenColumns(DatabaseImpl& db, RecordsetImpl& rs, const std::string& text,
                                       const std::string& sql, sqlite3_stmt* desc, int ncol, bool kept, int reprepared,
                                       std::shared_ptr<TableInfo>& info, bool& singleTable)
{
    if (DatabaseImpl::Described* known = kept ? rsOpenFindKnownColumns(db, sql, desc, ncol, reprepared) : nullptr) {
        rs.fields.list = known->fields;
        rs.native.list = known->native;
        rs.baseCol.list = known->baseCol;
        singleTable = known->singleTable;
        info = known->info;
        return known;
    }
    rsOpenDescribeColumns(db, rs, text, desc, ncol, info, singleTable);
    if (!kept) return nullptr;
    return rsOpenRememberColumns(db, ResultColumns{rs.fields.list, rs.native.list, rs.baseCol.list}, sql, desc,
                                 reprepared, singleTable, info);
}

}  // namespace

void knownResultColumns(DatabaseImpl& db, const std::string& text, const std::string& sql, sqlite3_stmt* desc,
                        bool kept, ResultColumns& out)
{
    const int ncol = sqlite3_column_count(desc);
    const int reprepared = sqlite3_stmt_status(desc, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (DatabaseImpl::Described* known = kept ? rsOpenFindKnownColumns(db, sql, desc, ncol, reprepared) : nullptr) {
        out.fields = known->fields;
        out.native = known->native;
        out.baseCol = known->baseCol;
        return;
    }
    std::shared_ptr<TableInfo> info;
    bool singleTable = false;
    describeResultColumns(db, text, desc, ncol, out, info, singleTable);
    if (kept) rsOpenRememberColumns(db, out, sql, desc, reprepared, singleTable, info);
}

namespace {

struct RsOpenKeysetPlan {
    bool keyset = false;
    // The rowid query: the one kept for the text, else `madeKsql`.
    const std::string* keptKsql = nullptr;
    std::string madeKsql;
    const std::string& ksql() const { return keptKsql ? *keptKsql : madeKsql; }
    std::shared_ptr<const std::string> fetch;
};

// Whether a dynaset can keep only rowids (a plain select over one table, every
// column a base column), with the rowid query and the one-row fetch.
RsOpenKeysetPlan rsOpenPlanKeyset(RecordsetImpl& rs, const std::string& sql, int ncol, bool singleTable,
                                  const std::shared_ptr<TableInfo>& info, DatabaseImpl::Described* knownHere)
{
    RsOpenKeysetPlan plan;
    if (knownHere && knownHere->keysetKnown) {
        plan.keyset = knownHere->keyset;
        plan.keptKsql = &knownHere->keysetSql;
        plan.fetch = knownHere->fetchSql;
        return plan;
    }
    const std::string up = upper(sql);
    plan.keyset = singleTable && info && !info->fields.empty() && !hasWord(up, "DISTINCT") && !hasWord(up, "GROUP") &&
                  !hasWord(up, "UNION") && !hasWord(up, "JOIN") && !hasWord(up, "EXCEPT") &&
                  !hasWord(up, "INTERSECT") && !hasWord(up, "LIMIT") &&
                  std::all_of(rs.baseCol.begin(), rs.baseCol.end(), [](int b) { return b >= 0; });
    if (plan.keyset) {
        const auto p = up.find("SELECT");
        plan.madeKsql = sql.substr(0, p + 6) + " _rowid_ AS __kd_rowid, " + sql.substr(p + 6);
        std::string list;
        for (int c = 0; c < ncol; ++c)
            list += (c ? ", " : "") + quoteIdent(info->fields[static_cast<std::size_t>(rs.baseCol[static_cast<std::size_t>(c)])].name);
        plan.fetch = std::make_shared<const std::string>("SELECT " + list + " FROM " + info->qname() + " WHERE rowid = ?");
    }
    if (knownHere) {
        knownHere->keysetKnown = true;
        knownHere->keyset = plan.keyset;
        knownHere->keysetSql = plan.madeKsql;
        knownHere->fetchSql = plan.fetch;
    }
    return plan;
}

// Only the rowids are kept; each row is read when visited. False when the rowid
// query does not prepare (not a plain select after all): the caller reads a snapshot.
bool rsOpenReadKeys(WorkspaceImpl& ws, RecordsetImpl& rs, RsOpenKeysetPlan& plan, const std::vector<Variant>& params,
                    const std::shared_ptr<TableInfo>& info, bool writable)
{
    Stmt ks;
    try {
        ks = ws.prepare(plan.ksql(), kRs);
    } catch (const Error&) {
        ks = Stmt();
    }
    if (!ks.get()) return false;
    bindAll(ks, params);
    while (ws.stepRead(ks, kRs)) rs.keys.push_back(sqlite3_column_int64(ks, 0));
    rs.kind = Kind::Keyset;
    rs.base = info;
    rs.fetchSql = std::move(plan.fetch);
    rs.updatable = writable;
    rs.makeFields();
    rs.moveFirst();
    return true;
}

// Snapshot: the rows as they are now, read from st (already stepped once when firstRowRead).
void rsOpenReadSnapshot(WorkspaceImpl& ws, RecordsetImpl& rs, Stmt st, bool firstRowRead, bool firstRow,
                        const std::vector<Variant>& params, int ncol, DatabaseImpl::Described* knownHere)
{
    rs.kind = Kind::Static;
    {
        bool more = firstRow;
        if (!firstRowRead) {
            bindAll(st, params);
            more = ws.stepRead(st, kRs);
        }
        // One block for every row's cells: no allocation a row.
        Window& rows = rs.rows;
        rows.ncol = static_cast<std::size_t>(ncol);
        if (more && knownHere && knownHere->rowsLastRead > 0) {
            rows.ids.reserve(knownHere->rowsLastRead);
            rows.cells.reserve(knownHere->rowsLastRead * rows.ncol);
        }
        for (; more; more = ws.stepRead(st, kRs)) {
            rows.ids.push_back(static_cast<sqlite3_int64>(rows.ids.size()));
            for (int c = 0; c < ncol; ++c)
                rows.cells.push_back(rs.native[static_cast<std::size_t>(c)] ? readNative(st, c)
                                                                            : readValue(st, c, rs.fields[static_cast<std::size_t>(c)].type));
        }
        // A loop over accounts opens the same text again and again; a large
        // read once does not make every later one take as much room.
        constexpr std::size_t kSnapshotRowsKept = 1024;
        if (knownHere) knownHere->rowsLastRead = std::min(rows.ids.size(), kSnapshotRowsKept);
    }
    rs.updatable = false;
    if (knownHere && knownHere->noBase && knownHere->noBase->size() == rs.baseCol.size()) {
        rs.baseCol.list = knownHere->noBase;
    } else {
        rs.baseCol.list = std::make_shared<const std::vector<int>>(rs.baseCol.size(), -1);
        if (knownHere) knownHere->noBase = rs.baseCol.list;
    }
    rs.makeFields();
    rs.moveFirst();
}

std::shared_ptr<RecordsetImpl> openRecordsetAt(const std::shared_ptr<DatabaseImpl>& db, const std::string& source,
                                               RecordsetType type, int options, const std::vector<Variant>& params,
                                               bool onFirst)
{
    db->ensureOpen(kRs);
    auto rs = std::make_shared<RecordsetImpl>();
    rs->db = db;
    rs->type = type;
    rs->options = options;
    rs->name = source;
    rs->params = params;
    if (options & opt::ForwardOnly) type = RecordsetType::ForwardOnly;
    const bool writable = !(options & opt::ReadOnly) && !db->readOnly;
    auto& ws = *db->ws;

    if (!looksLikeSql(source)) {
        auto info = db->tableInfo(source);
        if (!info) fail(err::TableNotFound, kRs, source);
        rs->name = info->name;
        if (type == RecordsetType::Table) return rsOpenWholeTable(*db, rs, info, writable, onFirst);
    } else if (type == RecordsetType::Table) {
        fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
    }

    const std::string text = looksLikeSql(source) ? source : "SELECT * FROM " + jetIdent(rs->name);
    std::size_t sqlHash = 0;
    const std::string sql = db->rewrite(text, nullptr, &rs->readCounts, &sqlHash);

    if (type == RecordsetType::ForwardOnly) {
        rs->fwd = ws.prepare(sql, sqlHash, kRs);
        bindAll(rs->fwd, params);
    }

    // Describe the result columns. A snapshot's statement is stepped first:
    // a kept statement whose table another connection has changed since
    // shows the new columns only once it has been stepped; its rows are
    // then read from the same statement.
    Stmt probe;
    sqlite3_stmt* desc = rs->fwd.get();
    bool firstRow = false;
    const bool snapshotRead = !desc && type == RecordsetType::Snapshot;
    if (!desc) {
        probe = ws.prepare(sql, sqlHash, kRs);
        desc = probe.get();
        if (snapshotRead) {
            bindAll(desc, params);
            firstRow = ws.stepRead(desc, kRs);
        }
    }
    const int ncol = sqlite3_column_count(desc);
    const bool kept = rs->fwd.get() ? rs->fwd.kept() : probe.kept();
    const int reprepared = sqlite3_stmt_status(desc, SQLITE_STMTSTATUS_REPREPARE, 0);
    std::shared_ptr<TableInfo> info;
    bool singleTable = false;
    // the entry this open may add to
    DatabaseImpl::Described* knownHere =
        rsOpenColumns(*db, *rs, text, sql, desc, ncol, kept, reprepared, info, singleTable);
    if (!snapshotRead) probe.release();

    if (type == RecordsetType::ForwardOnly) {
        rs->kind = Kind::Forward;
        rs->makeFields();
        db->recordsets.push_back(rs);
        rs->stepForward();
        return rs;
    }

    if (type == RecordsetType::Dynaset) {
        RsOpenKeysetPlan plan = rsOpenPlanKeyset(*rs, sql, ncol, singleTable, info, knownHere);
        if (plan.keyset && rsOpenReadKeys(ws, *rs, plan, params, info, writable)) {
            db->recordsets.push_back(rs);
            return rs;
        }
    }

    rsOpenReadSnapshot(ws, *rs, snapshotRead ? std::move(probe) : ws.prepare(sql, sqlHash, kRs), snapshotRead, firstRow, params,
                       ncol, knownHere);
    db->recordsets.push_back(rs);
    return rs;
}
}  // namespace

namespace {

// The table a row is written to without a recordset, refused as opening
// one for writing would be.
std::shared_ptr<TableInfo> writableTable(DatabaseImpl& db, const std::string& table)
{
    db.ensureOpen(kRs);
    if (db.readOnly) fail(err::DatabaseReadOnly, kRs);
    auto info = db.tableInfo(table);
    if (!info) fail(err::TableNotFound, kRs, table);
    return info;
}

std::size_t writtenField(const TableInfo& info, const std::string& name)
{
    const int fi = info.fieldIndex(name);
    if (fi < 0) fail(err::ItemNotFoundInCollection, kRs, name, "Item not found in this collection.");
    if (info.fields[static_cast<std::size_t>(fi)].attributes & fattr::AutoIncrField)
        throw Error(3164, kRs, "Field cannot be updated.");
    return static_cast<std::size_t>(fi);
}

// A value for a field as a recordset's update converts it.
Variant storedAs(const FieldDef& f, const Variant& v)
{
    return RecordsetImpl::fitsAsIs(f, v) ? v : coerce(f, v, kRs);
}

// A value of a primary or required index's field must not be Null.
void refuseNullKeys(const TableInfo& info, const std::vector<Variant>& vals, const std::vector<bool>& given)
{
    for (const auto& ix : info.indexes) {
        if (!ix.primary && !ix.required) continue;
        for (const auto& kf : ix.fields) {
            const int fi = info.fieldIndex(kf.name);
            if (fi < 0 || (info.fields[static_cast<std::size_t>(fi)].attributes & fattr::AutoIncrField)) continue;
            const std::size_t b = static_cast<std::size_t>(fi);
            if (given[b] && (vals[b].isNull() || vals[b].isEmpty())) fail(err::KeyCannotBeNull, kRs);
        }
    }
}

}  // namespace

void addRowTo(DatabaseImpl& db, const std::string& table, const std::vector<std::pair<std::string, Variant>>& values)
{
    const auto info = writableTable(db, table);
    const std::size_t nb = info->fields.size();
    // As addNew fills the buffer: each field's default, where it has one that converts.
    std::vector<Variant> buf(nb, Variant(Null));
    for (std::size_t b = 0; b < nb; ++b) {
        const FieldDef& f = info->fields[b];
        if (f.defaultValue.isEmpty() || f.defaultValue.isNull()) continue;
        try {
            buf[b] = coerce(f, f.defaultValue, kRs, false);
        } catch (const Error&) {
        }
    }
    for (const auto& [name, v] : values) buf[writtenField(*info, name)] = v;
    std::vector<Variant> vals(nb);
    std::vector<bool> given(nb, true);
    std::string shape(nb, '1');
    for (std::size_t b = 0; b < nb; ++b) {
        vals[b] = storedAs(info->fields[b], buf[b]);
        // A counter that is the rowid and gets no value is numbered by the file.
        if ((info->fields[b].attributes & fattr::AutoIncrField) && static_cast<int>(b) == info->rowidField &&
            vals[b].isNull()) {
            given[b] = false;
            shape[b] = '0';
        }
    }
    refuseNullKeys(*info, vals, given);
    auto& w = *db.ws;
    Stmt st = w.prepare(info->insertFor(shape), kRs);
    int k = 1;
    for (std::size_t b = 0; b < nb; ++b)
        if (given[b]) bindValue(st, k++, vals[b]);
    w.stepWrite(st, kRs);
}

long editRowOf(DatabaseImpl& db, const std::string& table, const std::vector<std::pair<std::string, Variant>>& values,
                const std::vector<std::pair<std::string, Variant>>& key)
{
    const auto info = writableTable(db, table);
    if (values.empty() || key.empty()) throw Error(err::InvalidArgument, kRs, "Invalid argument.");
    std::vector<Variant> vals(info->fields.size());
    std::vector<bool> given(info->fields.size(), false);
    std::vector<std::size_t> order;
    for (const auto& [name, v] : values) {
        const std::size_t b = writtenField(*info, name);
        vals[b] = storedAs(info->fields[b], v);
        if (!given[b]) order.push_back(b);
        given[b] = true;
    }
    refuseNullKeys(*info, vals, given);
    std::string sql = "UPDATE " + info->qname() + " SET ";
    for (std::size_t i = 0; i < order.size(); ++i)
        sql += (i ? ", " : "") + quoteIdent(info->fields[order[i]].name) + " = ?";
    // Of rows with equal keys a seek finds the first written.
    sql += " WHERE rowid = (SELECT rowid FROM " + info->qname();
    std::vector<Variant> keys;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int fi = info->fieldIndex(key[i].first);
        if (fi < 0) fail(err::ItemNotFoundInCollection, kRs, key[i].first, "Item not found in this collection.");
        const FieldDef& f = info->fields[static_cast<std::size_t>(fi)];
        sql += (i ? " AND " : " WHERE ") + quoteIdent(f.name) + " = ?";
        // Compared as a seek compares: converted to the field's type.
        keys.push_back(coerce(f, key[i].second, kRs, false));
    }
    sql += " ORDER BY rowid LIMIT 1)";
    auto& w = *db.ws;
    Stmt st = w.prepare(sql, kRs);
    int k = 1;
    for (std::size_t b : order) bindValue(st, k++, vals[b]);
    for (const Variant& v : keys) bindValue(st, k++, v);
    w.stepWrite(st, kRs);
    return static_cast<long>(sqlite3_changes(w.db));
}

Variant recordsetValue(RecordsetImpl& rs, int col) { return rs.value(col); }
void shutRecordset(RecordsetImpl& rs) { rs.shut(); }
void recordsetSetValue(RecordsetImpl& rs, int col, const Variant& v) { rs.setValue(col, v); }

}  // namespace detail

using namespace detail;

namespace {
RecordsetImpl& rsOf(const std::shared_ptr<RecordsetImpl>& d)
{
    if (!d) fail(err::ObjectClosed, kRs, {}, "Object invalid or no longer set.");
    return *d;
}
RecordsetImpl& live(const std::shared_ptr<RecordsetImpl>& d)
{
    auto& r = rsOf(d);
    r.ensureOpen();
    return r;
}
}  // namespace

SeekOp seekOp(std::string_view text)
{
    if (text == "=") return SeekOp::Equal;
    if (text == ">=") return SeekOp::GreaterEqual;
    if (text == ">") return SeekOp::Greater;
    if (text == "<=") return SeekOp::LessEqual;
    if (text == "<") return SeekOp::Less;
    fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
}

std::string Recordset::name() const { return rsOf(d_).name; }
RecordsetType Recordset::type() const { return rsOf(d_).type; }
bool Recordset::isOpen() const { return d_ && d_->open && d_->db->open; }
bool Recordset::updatable() const { return live(d_).updatable; }
void Recordset::close()
{
    auto& r = rsOf(d_);
    if (!r.open) fail(err::ObjectClosed, kRs, {}, "Object invalid or no longer set.");
    r.shut();
    auto& list = r.db->recordsets;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](auto& w) {
                                  auto p = w.lock();
                                  return !p || p.get() == &r;
                              }),
               list.end());
}

bool Recordset::bof() const
{
    auto& r = live(d_);
    if (r.pos == Pos::BOF) return true;
    // An empty set is at both ends.
    return r.pos == Pos::EOF_ && r.kind != Kind::Forward && r.kind != Kind::Table ? r.count() == 0
           : r.pos == Pos::EOF_ && r.kind == Kind::Table ? r.recordCount() == 0
                                                         : false;
}
bool Recordset::eof() const
{
    auto& r = live(d_);
    if (r.pos == Pos::EOF_) return true;
    return r.pos == Pos::BOF && (r.kind == Kind::Table ? r.recordCount() == 0 : r.kind != Kind::Forward && r.count() == 0);
}
void Recordset::moveFirst() { live(d_).moveFirst(); }
void Recordset::moveLast() { live(d_).moveLast(); }
void Recordset::moveNext() { live(d_).moveNext(); }
void Recordset::movePrevious() { live(d_).movePrevious(); }
void Recordset::move(long rows)
{
    auto& r = live(d_);
    if (rows > 0)
        for (long i = 0; i < rows && r.pos != Pos::EOF_; ++i) r.moveNext();
    else
        for (long i = 0; i < -rows && r.pos != Pos::BOF; ++i) r.movePrevious();
}
long Recordset::recordCount() const { return live(d_).recordCount(); }
long Recordset::absolutePosition() const { return live(d_).absolutePosition(); }
void Recordset::setAbsolutePosition(long position) { live(d_).setAbsolutePosition(position); }
double Recordset::percentPosition() const
{
    auto& r = live(d_);
    long n = r.recordCount();
    long p = r.absolutePosition();
    if (n <= 0 || p < 0) return 0.0;
    return 100.0 * static_cast<double>(p) / static_cast<double>(n);
}
void Recordset::setPercentPosition(double percent)
{
    auto& r = live(d_);
    long n = r.recordCount();
    if (n <= 0) return;
    long p = static_cast<long>(percent / 100.0 * static_cast<double>(n));
    r.setAbsolutePosition(std::clamp(p, 0L, n - 1));
}
std::string Recordset::bookmark() const { return live(d_).bookmark(); }
void Recordset::setBookmark(const std::string& bookmark) { live(d_).setBookmark(bookmark); }
bool Recordset::bookmarkable() const { return live(d_).kind != Kind::Forward; }

std::string Recordset::index() const { return live(d_).indexName; }
std::vector<IndexField> Recordset::indexFields() const
{
    const auto& r = live(d_);
    if (r.indexName.empty() || !r.base) return {};
    const IndexDef* ix = r.base->index(r.indexName);
    return ix ? ix->fields : std::vector<IndexField>{};
}
void Recordset::setIndex(const std::string& indexName) { live(d_).setIndex(indexName); }
void Recordset::seek(SeekOp op, const std::vector<Variant>& keys) { live(d_).seek(op, keys); }
bool Recordset::noMatch() const { return live(d_).noMatch; }

void Recordset::findFirst(const std::string& c, const std::vector<Variant>& p) { live(d_).find(c, p, true, true); }
void Recordset::findLast(const std::string& c, const std::vector<Variant>& p) { live(d_).find(c, p, true, false); }
void Recordset::findNext(const std::string& c, const std::vector<Variant>& p) { live(d_).find(c, p, false, true); }
void Recordset::findPrevious(const std::string& c, const std::vector<Variant>& p) { live(d_).find(c, p, false, false); }

void Recordset::addNew() { live(d_).addNew(); }
void Recordset::edit() { live(d_).edit(); }
void Recordset::update() { live(d_).update(); }
void Recordset::cancelUpdate() { live(d_).cancelUpdate(); }
void Recordset::deleteRecord() { live(d_).deleteRecord(); }
EditMode Recordset::editMode() const { return live(d_).mode; }
std::string Recordset::lastModified() const
{
    auto& r = live(d_);
    if (!r.hasLastMod) fail(err::NoCurrentRecord, kRs, {}, "No current record.");
    return "B" + std::to_string(r.lastMod);
}

int Recordset::fieldCount() const { return static_cast<int>(live(d_).fields.size()); }
Field Recordset::field(int ordinal) const
{
    auto& r = live(d_);
    if (ordinal < 0 || ordinal >= static_cast<int>(r.fields.size()))
        fail(err::ItemNotFoundInCollection, kRs, {}, "Item not found in this collection.");
    return Field(r.fieldObject(static_cast<std::size_t>(ordinal)));
}
Field Recordset::field(const std::string& name) const
{
    auto& r = live(d_);
    return Field(r.fieldObject(static_cast<std::size_t>(r.column(name))));
}

Variant Recordset::value(const std::string& name) const
{
    auto& r = live(d_);
    return r.value(r.column(name));
}

const Variant& Recordset::at(const std::string& name) const
{
    auto& r = live(d_);
    return r.valueRef(r.column(name));
}

void Recordset::setValue(const std::string& name, const Variant& v)
{
    auto& r = live(d_);
    r.setValue(r.column(name), v);
}

void Recordset::requery()
{
    auto& r = live(d_);
    auto fresh = openRecordsetImpl(r.db, r.name, r.type, r.options, r.params);
    // Keep this handle: take over the new state.
    const std::string idx = r.indexName;
    auto self = d_;
    std::swap(r.keys, fresh->keys);
    std::swap(r.rows, fresh->rows);
    std::swap(r.fwd, fresh->fwd);
    r.base = fresh->base;
    r.readCounts = fresh->readCounts;
    r.stepSql.clear();
    r.frow = fresh->frow;
    r.visited = fresh->visited;
    r.fwdStarted = fresh->fwdStarted;
    r.pos = fresh->pos;
    r.kpos = -1;
    r.krowOk = false;
    if (r.kind == Kind::Table && !idx.empty()) r.setIndex(idx);
    else if (r.kind != Kind::Forward) r.moveFirst();
    Recordset(fresh).close();
}

std::uint64_t Recordset::writeStamp() const
{
    std::uint64_t stamp = writeEpoch();
    if (d_)
        if (d_->readCounts)
            for (const std::uint64_t* c : *d_->readCounts) stamp += *c;
    return stamp;
}

Recordset Recordset::clone() const
{
    auto& r = live(d_);
    auto c = openRecordsetImpl(r.db, r.name, r.type, r.options, r.params);
    if (c->kind == Kind::Table && !r.indexName.empty()) c->setIndex(r.indexName);
    c->pos = Pos::BOF;
    c->win.clear();
    c->kpos = -1;
    return Recordset(c);
}

}  // namespace dao
