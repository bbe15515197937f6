// Seek on a table's index and Find over a keyset or snapshot.

#include "recordset_impl.h"

namespace dao {
namespace detail {

// Builds a one-row query from the keys and places the recordset on the row it returns. Fewer keys
// than index columns are allowed: on an index over A and B, one key compares A alone. With no
// keys, or more keys than columns, it raises InvalidArgument.
void RecordsetImpl::seek(SeekOp op, const std::vector<Variant>& keysIn)
{
    ensureOpen();
    endEdit();
    if (kind != Kind::Table) fail(err::OperationNotSupported, kRs, {}, "Operation is not supported for this type of object.");
    if (indexName.empty()) fail(err::InvalidSeekOnNonIndex, kRs, {}, "Operation invalid without a current index.");
    if (keysIn.empty() || keysIn.size() > ordCols.size()) fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
    std::vector<Variant> k;
    for (std::size_t i = 0; i < keysIn.size(); ++i) {
        // ordCols holds positions in base->fields, in index order, so key i is coerced to the type
        // of the index's column i.
        const FieldDef& f = base->fields[static_cast<std::size_t>(ordCols[i])];
        k.push_back(coerce(f, keysIn[i], kRs, false));
    }
    std::vector<Variant> binds;
    // The shape of the SQL: one digit for the operator, then a letter for each key. Two keys with
    // the second Null give the digit and "vn". Nulls count because they change the text and take
    // no parameter.
    std::string key(1, static_cast<char>('0' + static_cast<int>(op)));
    for (auto& v : k) key += v.isNull() ? 'n' : 'v';
    Stmt st;
    if (op == SeekOp::Equal) {
        // Made once for the table: its text depends only on the index and the Nulls.
        auto& seeks = base->made.seeks;
        // The table's cache serves all its indexes, so the index name is part of the entry.
        // seekSql needs no name, as useIndex empties it.
        const std::string shape = indexName + '\x01' + key;
        auto it = seeks.find(shape);
        if (it == seeks.end()) {
            std::string where;
            for (std::size_t i = 0; i < k.size(); ++i) {
                if (i) where += " AND ";
                // In SQL "= NULL" is never true, so a Null key needs IS NULL; the loop that fills
                // binds skips it to match.
                const std::string c = quoteIdent(base->fields[static_cast<std::size_t>(ordCols[i])].name);
                where += k[i].isNull() ? c + " IS NULL" : c + " = ?";
            }
            std::string sql = "SELECT " + cols() + " FROM " + base->qname() + " WHERE " + where + " ORDER BY " +
                              orderBy(true) + " LIMIT 1";
            const std::size_t hash = StmtCache::textHash(sql);
            it = seeks.emplace(shape, TableInfo::MadeSql{std::move(sql), hash}).first;
        }
        for (auto& v : k)
            if (!v.isNull()) binds.push_back(v);
        st = ws().prepare(it->second.sql, it->second.hash, kRs);
    } else {
        // These directions follow the index, not the values: on a descending column Greater looks
        // for smaller values. Reading backward for Less and LessEqual makes LIMIT 1 return the
        // nearest row before the key, not the first row of the table.
        const bool forward = op == SeekOp::GreaterEqual || op == SeekOp::Greater;
        const bool inclusive = op == SeekOp::GreaterEqual || op == SeekOp::LessEqual;
        // Without the rowid, rows of equal key count as one, so Greater steps past all the
        // duplicates of the key.
        const std::string where = keyCondition(k, k.size(), false, 0, forward, inclusive, binds);
        const auto cached = seekSql.insert_or_assign(key, "SELECT " + cols() + " FROM " + base->qname() + " WHERE " +
                                                              where + " ORDER BY " + orderBy(forward) + " LIMIT 1")
                                .first;
        st = ws().prepare(cached->second, kRs);
    }
    for (std::size_t i = 0; i < binds.size(); ++i) bindValue(st, static_cast<int>(i) + 1, binds[i]);
    if (ws().stepRead(st, kRs)) {
        Row r = readRow(st);
        st.release();
        placeOn(std::move(r));
        // The row was found by key and not by counting, so absPos is set to -1.
        absPos = -1;
        winSize = 32;
        noMatch = false;
    } else {
        // A failed seek leaves no current row: the window is emptied and the position goes to EOF.
        // A failed find leaves the position alone.
        noMatch = true;
        win.clear();
        pos = Pos::EOF_;
        absPos = -1;
    }
}

// useIndex changes only the order and leaves the window and position as they were, so moveFirst
// must follow to read rows in the new order.
void RecordsetImpl::setIndex(const std::string& n)
{
    useIndex(n);
    moveFirst();
}

void RecordsetImpl::useIndex(const std::string& n)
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
            // ordCols and ordDesc run in parallel: entry i of both describes the same index
            // column.
            ordCols.push_back(base->fieldIndex(f.name));
            ordDesc.push_back(f.descending);
        }
        // SQLite keeps rows of equal key in rowid order whatever the key's direction.
        rowidDesc = false;
        indexName = ix->name;
    } else {
        indexName.clear();
    }
    // These texts have the old index's columns and order built in. fetchStepwise rebuilds stepSql
    // only when the number of columns differs, so without this an index of the same width would
    // run the old one's SQL.
    seekSql.clear();
    stepSql.clear();
}

// Lets SQLite judge the criteria against one row at a time: the row's values are bound into a
// one-row subquery under their field names, and a row matches when the outer SELECT returns
// something. The walk is linear from the starting row in the chosen direction.
void RecordsetImpl::find(const std::string& criteria, const std::vector<Variant>& params, bool fromStart, bool forward)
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
        // Fields take the numbered parameters ?1 onward, so a bare ? in the criteria gets the next
        // free number. With two fields, the first one in the criteria is parameter 3 and is bound
        // from params[0].
        sql += std::to_string(i + 1);
        if (money) sql += ')';
        if (!native[i] && (fields[i].type == DataType::Text || fields[i].type == DataType::Memo)) sql += " COLLATE NOCASE";
        sql += " AS " + jetIdent(fields[i].name);
    }
    sql += ") WHERE (" + criteria + ")";
    sql = db->rewrite(sql);
    const long n = static_cast<long>(count());
    long i;
    // An index outside 0 to n - 1 makes the loop end at once with noMatch set, as when searching
    // backward from BOF. On a row at kpos 3 the search starts at 4 or 2; on a deleted one it
    // starts at 3 or 2, so going forward kpos itself is tested.
    if (fromStart) i = forward ? 0 : n - 1;
    else if (pos == Pos::BOF) i = forward ? 0 : -1;
    else if (pos == Pos::EOF_) i = forward ? n : n - 1;
    else if (pos == Pos::Deleted) i = forward ? kpos : kpos - 1;
    else i = forward ? kpos + 1 : kpos - 1;
    Stmt st = ws().prepare(sql, kRs);
    // The bind count includes the fields, so what is left belongs to the criteria. Too few params
    // raise an error, while extra ones are ignored.
    const int expected = sqlite3_bind_parameter_count(st) - static_cast<int>(fields.size());
    if (expected > static_cast<int>(params.size()))
        throw Error(3061, kRs, "Too few parameters. Expected " + std::to_string(expected) + ".");
    for (; i >= 0 && i < n; i += forward ? 1 : -1) {
        Row tmp;
        const Variant* vals = nullptr;
        // A snapshot tests its stored values, while a keyset reads the row again and skips it when
        // it can't be fetched.
        if (kind == Kind::Static) vals = rows.ref(static_cast<std::size_t>(i)).vals;
        else if (fetchKeyRow(static_cast<std::size_t>(i), tmp)) vals = tmp.vals.data();
        if (!vals) continue;
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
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

}  // namespace detail

using namespace detail;

// The text must match exactly, without blanks around it; anything else raises InvalidArgument.
SeekOp seekOp(std::string_view text)
{
    if (text == "=") return SeekOp::Equal;
    if (text == ">=") return SeekOp::GreaterEqual;
    if (text == ">") return SeekOp::Greater;
    if (text == "<=") return SeekOp::LessEqual;
    if (text == "<") return SeekOp::Less;
    fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
}

std::string Recordset::index() const { return live(d_).indexName; }
// Returns a copy, empty when no index is set or the recordset has no base table.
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

// The last two arguments are fromStart and forward: findLast walks back from the last row, while
// findNext and findPrevious leave from the current position.
void Recordset::findFirst(const std::string& c, const std::vector<Variant>& p) { live(d_).find(c, p, true, true); }
void Recordset::findLast(const std::string& c, const std::vector<Variant>& p) { live(d_).find(c, p, true, false); }
void Recordset::findNext(const std::string& c, const std::vector<Variant>& p) { live(d_).find(c, p, false, true); }
void Recordset::findPrevious(const std::string& c, const std::vector<Variant>& p) { live(d_).find(c, p, false, false); }

}  // namespace dao
