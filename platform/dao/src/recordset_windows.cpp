// A table recordset's windows of rows in index order, and a keyset's rows
// fetched one at a time.

#include "recordset_impl.h"

namespace dao {
namespace detail {

// Writes the index order, or its exact reverse when forward is false. The rowid at the end makes
// the order total, so a row among duplicates has one definite place. For A ascending and B
// descending, with rowidDesc false, forward gives "A, B DESC, rowid" and backward "A DESC, B,
// rowid DESC".
std::string RecordsetImpl::orderBy(bool forward) const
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

// Writes the condition for rows beyond a key in the given direction, and appends its values to
// binds in the order of their question marks. The caller must bind them in that order. The first n
// index columns take part, then the rowid if asked for.
std::string RecordsetImpl::keyCondition(const std::vector<Variant>& vals, std::size_t n, bool withRowid,
                                        sqlite3_int64 rowid, bool forward, bool inclusive,
                                        std::vector<Variant>& binds) const
{
    std::vector<std::string> colsq;
    std::vector<bool> greater;
    std::vector<const Variant*> v;
    for (std::size_t i = 0; i < n; ++i) {
        colsq.push_back(quoteIdent(base->fields[static_cast<std::size_t>(ordCols[i])].name));
        // True where the wanted rows hold larger values in this column: going forward on an
        // ascending column or backward on a descending one.
        greater.push_back(forward != static_cast<bool>(ordDesc[i]));
        v.push_back(&vals[i]);
    }
    // v keeps pointers, so rid must live as long as v does.
    Variant rid(static_cast<long long>(rowid));
    if (withRowid) {
        colsq.push_back("rowid");
        greater.push_back(forward != rowidDesc);
        v.push_back(&rid);
    }
    bool fast = true;
    // A row-value comparison such as (A, rowid) > (?, ?) applies one direction to all its columns
    // and yields Null when a Null decides it, so one descending column or Null value forces the
    // long form.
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
    // The long form has one alternative for each column: equal in the columns before it and beyond
    // the key in this one. Backward from A = 1, B = 2, both ascending, it reads (A < ? or Null) OR
    // (A = ? AND (B < ? or Null)), with binds 1, 1, 2.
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
            // Nulls sort lowest in SQLite, so nothing lies below one and this alternative is
            // dropped.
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
        // eqs ends in "AND ", and the 1 completes it.
        out += "(" + eqs + "1)";
        binds.insert(binds.end(), eqBinds.begin(), eqBinds.end());
    }
    // "0" matches no row, as when looking below a single Null key without inclusive.
    return out.empty() ? "0" : "(" + out + ")";
}

// Selects the rows keyCondition would give with the rowid and without inclusive, but as a UNION
// ALL of simple ranges. Each has its own ORDER BY and LIMIT, so it can be read straight off the
// index, where a chain of ORs might need a scan and a sort. vals holds one value for each index
// column.
std::string RecordsetImpl::piecewise(const std::vector<Variant>& vals, sqlite3_int64 rowid, bool forward,
                                     int limit, std::vector<Variant>& binds) const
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
        // Values are pushed as their question marks are written, across all the pieces; a changed
        // order here would bind them to the wrong columns.
        for (std::size_t i = 0; i < j; ++i) {
            const bool isNull = v[i].isNull() || v[i].isEmpty();
            w += colsq[i] + (isNull ? " IS NULL AND " : " = ? AND ");
            if (!isNull) binds.push_back(v[i]);
        }
        w += cmp;
        if (bound) binds.push_back(*bound);
        if (!sql.empty()) sql += " UNION ALL ";
        // SQLite takes no ORDER BY or LIMIT on a bare member of a UNION ALL, hence the outer
        // SELECT.
        sql += "SELECT * FROM (SELECT " + cols() + " FROM " + base->qname() + " WHERE " + w + lim + ")";
    };
    // The longest shared prefix comes first, since those rows lie nearest. Forward from A = 1, B =
    // 2, rowid 7 the pieces are A = 1, B = 2, rowid > 7; then A = 1, B > 2; then A > 1.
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
    // Each piece may return up to limit rows, so the whole is cut once more.
    return sql + " LIMIT " + std::to_string(limit);
}

// Does the work of piecewise with one statement for each range, run only while rows are still
// lacking. The texts don't depend on the values, so they are built once for an index. They compare
// with = and > alone, which is why fetch asks stepwiseFits first and comes here only going
// forward.
Window RecordsetImpl::fetchStepwise(const Row& ref, int limit)
{
    const std::size_t n = ordCols.size();
    // The size tells whether the texts exist: one for each index column and one for the rowid.
    // useIndex clears them.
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
        // With a limit of 32 and 20 rows from the first range, the next is asked for 12.
        const int left = limit - static_cast<int>(out.size());
        if (left <= 0) break;
        Stmt st = ws().prepare(stepSql[j], kRs);
        int k = 1;
        // ref.vals is in field order, so ordCols translates from index order.
        for (std::size_t i = 0; i < j && i < n; ++i) bindValue(st, k++, ref.vals[static_cast<std::size_t>(ordCols[i])]);
        if (j < n) bindValue(st, k++, ref.vals[static_cast<std::size_t>(ordCols[j])]);
        else sqlite3_bind_int64(st, k++, ref.rowid);
        sqlite3_bind_int(st, k, left);
        while (ws().stepRead(st, kRs)) readInto(st, out);
    }
    out.cells.resize(out.ids.size() * out.ncol);
    // Records the data and undo state the window was read under.
    winVersion = ws().dataVersion;
    winUndo = ws().undoVersion;
    winMark = markNow();
    return out;
}

// Reads up to limit rows beyond ref, leaving ref itself out, or from the start or end of the order
// when ref is null. The window comes back in index order whichever way it was read.
Window RecordsetImpl::fetch(bool forward, const Row* ref, int limit)
{
    if (ref && forward && stepwiseFits(*ref)) return fetchStepwise(*ref, limit);
    std::string sql = "SELECT " + cols() + " FROM " + base->qname();
    std::vector<Variant> binds;
    if (ref) {
        std::string where = keyCondition(keyOf(*ref), ordCols.size(), true, ref->rowid, forward, false, binds);
        // The row-value form also opens with a parenthesis, so the OR is what tells the long form
        // apart. binds is emptied because piecewise adds its own values, and leftovers would shift
        // every parameter.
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
    // Backward rows arrive nearest first: 9, 8, 7 before row 10 become 7, 8, 9.
    if (!forward) out.reverse();
    winVersion = ws().dataVersion;
    winUndo = ws().undoVersion;
    winMark = markNow();
    return out;
}

// Returns false and leaves out as it was when no row has this rowid.
bool RecordsetImpl::fetchByRowid(sqlite3_int64 rowid, Row& out)
{
    Stmt st = ws().prepare("SELECT " + cols() + " FROM " + base->qname() + " WHERE rowid = ?", kRs);
    sqlite3_bind_int64(st, 1, rowid);
    if (!ws().stepRead(st, kRs)) return false;
    out = readRow(st);
    return true;
}

// Reads the present values of the row whose rowid was stored at i, which must be below the size of
// keys. False means the query no longer returns it.
bool RecordsetImpl::fetchKeyRow(std::size_t i, Row& out)
{
    Stmt st = ws().prepare(*fetchSql, kRs);
    sqlite3_bind_int64(st, 1, keys[i]);
    if (!ws().stepRead(st, kRs)) return false;
    out.rowid = keys[i];
    out.vals.clear();
    for (std::size_t c = 0; c < fields.size(); ++c) out.vals.push_back(readNative(st, static_cast<int>(c)));
    return true;
}

// Reloads the current row by its rowid. If the row is gone, it is kept as the anchor, the position
// becomes Deleted and RecordDeleted is raised; all state is set first because fail does not
// return.
void RecordsetImpl::rereadAfterUndo()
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

}  // namespace detail

}  // namespace dao
