// The list view's model: pages of a described query, and its count and totals in pieces.

#include "browse_common.h"

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace kd::ui {

// ---- the model ---------------------------------------------------------------

namespace {
// A column's sum named `as`, exact: each value as Currency reads it (kd_sumcur).
std::string moneySum(const std::string& name, const std::string& as)
{
    return "kd_sumcur(" + quoteName(name) + ") AS " + as;
}
}  // namespace

BrowseModel::BrowseModel(BrowseDesc desc, QObject* parent) : QAbstractTableModel(parent), desc_(std::move(desc))
{
    totals_.assign(desc_.query.columns.size(), dao::Currency());
    slowCountEdgeMs_ = kSlowCountEdgeMs;
}

dao::Database& BrowseModel::db() const
{
    if (!desc_.database) throw std::logic_error("BrowseModel: the description names no database");
    return *desc_.database;
}

BrowseModel::~BrowseModel()
{
    if (keptTable_.empty() || !desc_.database) return;
    try {
        dao::Database& d = *desc_.database;
        if (d.impl() && d.impl().get() == keptFile_)
            d.execute("DROP TABLE IF EXISTS temp." + keptTable_, dao::opt::FailOnError);
    } catch (...) {
        // The connection goes with its temporary tables anyway.
    }
}

bool BrowseModel::readsOnce() const
{
    return criteria_.readOnce && desc_.computed.empty() && !desc_.rowFilter && desc_.pageSql.empty() &&
           desc_.totalsSql.empty() && !desc_.query.columns.empty();
}

void BrowseModel::ensureKept() const
{
    if (!readsOnce() || (keptFile_ && keptFile_ == db().impl().get())) return;
    if (keptTable_.empty()) {
        static long made = 0;
        keptTable_ = "KdList" + std::to_string(++made);
    }
    // What the pages read, the key and the counted sums, in the list's order.
    std::vector<std::string> names;
    for (const dao::QueryColumn& c : desc_.query.columns) names.push_back(c.name);
    if (!desc_.keyColumn.empty()) names.push_back(desc_.keyColumn);
    for (const std::string& n : countedNames_) names.push_back(n);
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool again = false;
        for (std::size_t j = 0; j < i && !again; ++j) again = dao::iequals(names[j], names[i]);
        if (!again) list += (list.empty() ? "" : ", ") + dao::bracketName(names[i]);
    }
    const std::string order = orderBy();
    // Unnarrowed, a query that takes its order in place is kept whole, every
    // column it gives: the names kept are among them.
    const bool inPlace = desc_.query.ordersInPlace && criteria_.query.empty() && criteria_.where.empty();
    const dao::BoundQuery b = dao::bindQuery(
        (inPlace ? desc_.query.sql : queried(list)) + (order.empty() ? "" : " ORDER BY " + order), criteria_.params);
    keptFile_ = nullptr;
    db().keepRows(keptTable_, b.sql, b.values);
    keptFile_ = db().impl().get();
}

std::string BrowseModel::source(const std::string& select, const std::string& whole) const
{
    if (whole.empty() && readsOnce()) return "SELECT " + select + " FROM temp." + keptTable_ + " AS q";
    return queried(select, whole);
}

std::string BrowseModel::queried(const std::string& select, const std::string& whole) const
{
    const std::string& rows = !criteria_.query.empty() ? criteria_.query : !whole.empty() ? whole : desc_.query.sql;
    std::string sql = "SELECT " + select + " FROM (" + rows + ") AS q";
    if (!criteria_.where.empty()) sql += " WHERE " + criteria_.where;
    return sql;
}

std::string BrowseModel::orderBy() const
{
    std::vector<std::string> parts;
    for (int col : sortColumns_) {
        const dao::QueryColumn& c = desc_.query.columns[static_cast<std::size_t>(col)];
        for (const std::string& p : splitOrder(c.sortKey.empty() ? quoteName(c.name) : c.sortKey))
            parts.push_back(sortOrder_ == Qt::DescendingOrder ? p + " DESC" : p);
    }
    if (sortColumns_.empty()) parts = splitOrder(desc_.query.defaultOrder);
    // Rows equal under the order keep one place from page to page. An order
    // already by the key needs it no more: named twice, SQLite sorts the page
    // by the second in a temporary tree though the index gives the first.
    if (!desc_.keyColumn.empty()) {
        const std::string key = quoteName(desc_.keyColumn);
        if (std::find(parts.begin(), parts.end(), key) == parts.end()) parts.push_back(key);
    }
    std::string body;
    for (const std::string& p : parts) body += (body.empty() ? "" : ", ") + p;
    return body;
}

dao::Statement& BrowseModel::pageStatement(const std::string& sql) const
{
    dao::Database& d = db();
    // A file opened again is another: the statement follows the file the description names now.
    if (!pageStatement_ || pageSql_ != sql || pageFile_ != d.impl().get()) {
        pageStatement_ = d.prepare(sql);
        pageSql_ = sql;
        pageFile_ = d.impl().get();
    }
    return pageStatement_;
}

std::vector<std::vector<dao::Variant>> BrowseModel::readPage(long& sourceOffset, bool& atEnd, bool rest,
                                                             int rows) const
{
    std::vector<std::vector<dao::Variant>> page;
    const int pageRows = std::max(pageRows_, rows);
    if (desc_.beforeReading) desc_.beforeReading();
    ensureKept();
    dao::QueryParams params = criteria_.params;
    // The rest in one read: paging by offset would step over the rows before it again and again.
    params[kPageRowsParam] = rest ? -1 : pageRows;
    // Kept rows are in the list's order already.
    const std::string order = readsOnce() ? std::string("q.rowid") : orderBy();
    // The shown columns and the key alone: a page of every column the query
    // has would sort them all. A worked-out column or a record filter may
    // read any of them, from a recordset.
    const bool chosen = desc_.computed.empty() && !desc_.rowFilter && !desc_.query.columns.empty();
    if (!desc_.pageSql.empty() && !chosen)
        throw std::logic_error("a page's SQL column beside a worked-out column or a record filter");
    // In its own order the list is read by an index and stops at the page's
    // end: a page's SQL column is worked out in the same select. A sort
    // passes every row: then the column is worked out over the page alone.
    const bool overPage = !desc_.pageSql.empty() && !sortColumns_.empty();
    const auto selected = [this](bool worked, const std::string& from) {
        std::string list;
        // Bracketed: a column may bear a word SQL keeps for itself.
        for (const dao::QueryColumn& c : desc_.query.columns) {
            const auto at = worked ? desc_.pageSql.find(c.name) : desc_.pageSql.end();
            list += (list.empty() ? "" : ", ") + (at == desc_.pageSql.end() ? from + dao::bracketName(c.name)
                                                                             : "(" + at->second + ") AS " +
                                                                                   dao::bracketName(c.name));
        }
        if (!desc_.keyColumn.empty()) list += ", " + from + dao::bracketName(desc_.keyColumn);
        return list;
    };
    std::string sql = source(chosen ? selected(!overPage, "") : "*") + (order.empty() ? "" : " ORDER BY " + order) +
                      " LIMIT :" + kPageRowsParam + " OFFSET :" + kPageStartParam;
    // A plain select over the page keeps the page's order.
    if (overPage) sql = "SELECT " + selected(true, "q.") + " FROM (" + sql + ") AS q";
    // A looked-up column's names met on this page, by stored value.
    std::vector<const std::function<dao::Variant(const dao::Variant&)>*> named;
    std::vector<std::vector<std::pair<dao::Variant, dao::Variant>>> met(desc_.query.columns.size());
    std::vector<bool> numbered;
    for (const dao::QueryColumn& c : desc_.query.columns) {
        const auto name = desc_.lookedUp.find(c.name);
        named.push_back(name == desc_.lookedUp.end() ? nullptr : &name->second);
        numbered.push_back(!desc_.lineNumberColumn.empty() && c.name == desc_.lineNumberColumn);
    }
    // A row of the page: each column's value as `stored` gives it, worked
    // out by `worked` where it gives one, the line number or a looked-up
    // name; then the key.
    const auto addRow = [&](const auto& stored, const auto& worked, dao::Variant key) {
        std::vector<dao::Variant> row;
        row.reserve(desc_.query.columns.size() + 1);
        const long line = static_cast<long>(rows_.size() + page.size()) + 1;
        for (std::size_t i = 0; i < desc_.query.columns.size(); ++i) {
            if (numbered[i]) row.push_back(line);
            else if (std::optional<dao::Variant> w = worked(i)) row.push_back(std::move(*w));
            else if (named[i]) {
                const dao::Variant& value = stored(i);
                auto& seen = met[i];
                auto at = std::find_if(seen.begin(), seen.end(), [&value](const auto& m) { return m.first == value; });
                if (at == seen.end()) at = seen.insert(seen.end(), {value, (*named[i])(value)});
                row.push_back(at->second);
            }
            else row.push_back(stored(i));
        }
        row.push_back(std::move(key));
        page.push_back(std::move(row));
    };
    const auto none = [](std::size_t) { return std::optional<dao::Variant>(); };
    if (chosen) {
        // No record filter: one read fills the page.
        params[kPageStartParam] = sourceOffset;
        const dao::BoundQuery b = dao::bindQuery(sql, params);
        dao::Statement& st = pageStatement(b.sql);
        // Left on a row by a failure, the statement would hold the file.
        struct Reset {
            dao::Statement& st;
            ~Reset()
            {
                try {
                    st.reset();
                } catch (...) {
                }
            }
        } reset{st};
        st.run(b.values);
        const int keyAt = static_cast<int>(desc_.query.columns.size());
        long read = 0;
        for (; !st.eof(); st.moveNext()) {
            ++read;
            addRow([&st](std::size_t i) -> const dao::Variant& { return st.at(static_cast<int>(i)); }, none,
                   desc_.keyColumn.empty() ? dao::Variant(dao::Null) : st.at(keyAt));
        }
        sourceOffset += read;
        if (rest || read < pageRows) atEnd = true;
    }
    // With a record filter a page of the query may yield few rows: read on
    // until a page is full or the query ends.
    while (!chosen && (rest || static_cast<int>(page.size()) < pageRows)) {
        params[kPageStartParam] = sourceOffset;
        const dao::BoundQuery b = dao::bindQuery(sql, params);
        dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        Closer closer{rs};
        // What fills each column: the file's value or a worked-out one.
        std::vector<dao::Field> fields;
        std::vector<const std::function<dao::Variant(dao::Recordset&)>*> worked;
        for (const dao::QueryColumn& c : desc_.query.columns) {
            fields.push_back(rs.field(c.name));
            const auto at = desc_.computed.find(c.name);
            worked.push_back(at == desc_.computed.end() ? nullptr : &at->second);
        }
        dao::Field key = desc_.keyColumn.empty() ? dao::Field() : rs.field(desc_.keyColumn);
        long read = 0;
        for (; !rs.eof(); rs.moveNext()) {
            ++read;
            if (desc_.rowFilter && !desc_.rowFilter(rs)) continue;
            std::vector<dao::Variant> values(fields.size());
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (!worked[i]) values[i] = fields[i].value();
            addRow([&values](std::size_t i) -> const dao::Variant& { return values[i]; },
                   [&](std::size_t i) {
                       return worked[i] ? std::optional<dao::Variant>((*worked[i])(rs)) : std::optional<dao::Variant>();
                   },
                   key ? key.value() : dao::Variant(dao::Null));
        }
        sourceOffset += read;
        if (rest || read < pageRows) {
            atEnd = true;
            break;
        }
    }
    if (!page.empty() && !desc_.pageComputed.empty()) {
        std::vector<dao::Variant> keys;
        keys.reserve(page.size());
        for (const auto& row : page) keys.push_back(row.back());
        for (std::size_t i = 0; i < desc_.query.columns.size(); ++i) {
            const auto at = desc_.pageComputed.find(desc_.query.columns[i].name);
            if (at == desc_.pageComputed.end()) continue;
            std::vector<dao::Variant> values = at->second(keys);
            if (values.size() != page.size())
                throw std::logic_error("the worked-out column " + at->first + " gave " + std::to_string(values.size()) +
                                       " values for " + std::to_string(page.size()) + " rows");
            for (std::size_t r = 0; r < page.size(); ++r) page[r][i] = std::move(values[r]);
        }
    }
    return page;
}

// The rows a piece of the count covers: after the last key counted (`after`)
// and up to the piece's last key (`upto`); the first piece takes the rows
// without a key too, which sort before every other.
std::string BrowseModel::countSource(const std::string& select, bool after, bool upto) const
{
    const std::string& rows = !criteria_.query.empty() ? criteria_.query
                              : !desc_.totalsSql.empty() ? desc_.totalsSql
                                                         : desc_.query.sql;
    const bool kept = readsOnce();
    std::string sql = kept ? "SELECT " + select + " FROM temp." + keptTable_ + " AS q"
                           : "SELECT " + select + " FROM (" + rows + ") AS q";
    std::string where;
    // Kept rows are those the criteria chose.
    if (!kept) addCondition(where, criteria_.where);
    const std::string key = "q." + quoteName(desc_.keyColumn);
    if (after) addCondition(where, key + " > :" + kCountAfterParam);
    if (upto)
        addCondition(where, after ? key + " <= :" + kCountUptoParam
                                  : key + " IS NULL OR " + key + " <= :" + kCountUptoParam);
    if (!where.empty()) sql += " WHERE " + where;
    return sql;
}

void BrowseModel::tallyRange(bool after, bool upto, const dao::QueryParams& params, bool countRows) const
{
    if (desc_.beforeReading) desc_.beforeReading();
    ensureKept();
    std::vector<std::size_t> summed;
    for (std::size_t i = 0; i < desc_.query.columns.size(); ++i)
        if (desc_.query.columns[i].total) summed.push_back(i);
    // The totals line summed in the file too; a record filter alone needs the rows themselves.
    const bool sqlTotals = countRows && !desc_.rowFilter && !summed.empty();
    const bool byRows = countRows && desc_.rowFilter;

    // The count and the file's sums in one aggregate.
    std::string select = countRows && !byRows ? "Count(*) AS KdRows" : "";
    for (std::size_t i = 0; i < countedNames_.size(); ++i)
        select += (select.empty() ? "" : ", ") + moneySum(countedNames_[i], "KdSum" + std::to_string(i));
    if (sqlTotals)
        for (std::size_t i : summed)
            select += ", " + moneySum(desc_.query.columns[i].name, "KdTot" + std::to_string(i));
    if (!select.empty()) {
        const dao::BoundQuery b = dao::bindQuery(countSource(select, after, upto), params);
        dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        Closer closer{rs};
        if (countRows && !byRows) totalRows_ += rs.eof() ? 0 : static_cast<long>(rs.value("KdRows").toLong());
        for (std::size_t i = 0; i < countedNames_.size(); ++i) {
            const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.value("KdSum" + std::to_string(i));
            if (!blank(v)) countedSums_[countedNames_[i]] += v.toCurrency();
        }
        if (sqlTotals)
            for (std::size_t i : summed) {
                const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.value("KdTot" + std::to_string(i));
                if (!blank(v)) totals_[i] += v.toCurrency();
            }
    }
    if (!byRows) return;
    // Money is summed as Currency, row by row: exact, whatever the file keeps.
    const dao::BoundQuery b = dao::bindQuery(countSource("*", after, upto), params);
    dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, b.values);
    Closer closer{rs};
    std::vector<dao::Field> fields;
    for (std::size_t i : summed) fields.push_back(rs.field(desc_.query.columns[i].name));
    for (; !rs.eof(); rs.moveNext()) {
        if (!desc_.rowFilter(rs)) continue;
        ++totalRows_;
        for (std::size_t k = 0; k < summed.size(); ++k) {
            const dao::Variant v = fields[k].value();
            if (!blank(v)) totals_[summed[k]] += v.toCurrency();
        }
    }
}

void BrowseModel::restartCount() const
{
    totalRows_ = 0;
    totals_.assign(desc_.query.columns.size(), dao::Currency());
    countedSums_.clear();
    for (const std::string& name : countedNames_) countedSums_[name] = dao::Currency();
    countedUpto_ = dao::Variant(dao::Null);
    countPieces_ = 0;
    pieceRows_ = 0;
    keySpan_ = 0;
}

void BrowseModel::computeTotals() const
{
    restartCount();
    countPieces_ = 1;
    // Every row already read (record filter applied): no need to ask the file.
    if (atEnd_) {
        totalRows_ = static_cast<long>(rows_.size());
        for (const auto& row : rows_)
            for (std::size_t i = 0; i < desc_.query.columns.size(); ++i)
                if (desc_.query.columns[i].total && !blank(row[i])) totals_[i] += row[i].toCurrency();
        if (!countedNames_.empty()) tallyRange(false, false, criteria_.params, false);
        return;
    }
    tallyRange(false, false, criteria_.params, true);
}

bool BrowseModel::takeStatedCount() const
{
    if (!desc_.statedCount || desc_.rowFilter) return false;
    for (const dao::QueryColumn& c : desc_.query.columns)
        if (c.total) return false;
    const std::optional<BrowseStatedCount> stated = desc_.statedCount(criteria_);
    if (!stated) return false;
    for (const std::string& name : countedNames_)
        if (!stated->sums.count(name)) return false;
    restartCount();
    totalRows_ = stated->rows;
    for (const std::string& name : countedNames_) countedSums_[name] = stated->sums.at(name);
    countPieces_ = 1;
    return true;
}

bool BrowseModel::countOnePiece() const
{
    if (totalsKnown_) return true;
    if (countPieces_ == 0 && takeStatedCount()) {
        totalsKnown_ = true;
        return true;
    }
    // Kept rows are counted in one read: no piece of them is slow.
    if (atEnd_ || desc_.keyColumn.empty() || readsOnce()) {
        computeTotals();
        totalsKnown_ = true;
        return true;
    }
    const auto started = std::chrono::steady_clock::now();
    const bool after = countPieces_ > 0;
    if (after && keySpan_ > 0) return countKeySpan(started);
    if (!after) restartCount();
    if (pieceRows_ <= 0) pieceRows_ = fixedPieceRows_ > 0 ? fixedPieceRows_ : kFirstCountPieceRows;
    dao::QueryParams params = criteria_.params;
    if (after) params[kCountAfterParam] = countedUpto_;
    // The first piece of a plain count too: its rows read once, rather than
    // walked for its edge and again for its count.
    if (countedNames_.empty() && (countsByRows() || !after))
        return countPieceOfRows(after, std::move(params), started);
    params[kCountSkipParam] = pieceRows_ - 1;
    // The piece ends at the key so many rows on, every row of that key
    // included: a key on several rows never straddles two pieces.
    const std::string key = "q." + quoteName(desc_.keyColumn);
    const dao::BoundQuery edge = dao::bindQuery(
        countSource("+" + key + " AS KdKey", after, false) + " ORDER BY " + key + " LIMIT 1 OFFSET :" + kCountSkipParam,
        params);
    dao::Variant upto = dao::Null;
    bool last = true;
    if (desc_.beforeReading) desc_.beforeReading();
    {
        dao::Recordset rs = db().openRecordset(edge.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, edge.values);
        Closer closer{rs};
        if (!rs.eof()) {
            last = false;
            upto = rs.value("KdKey");
        }
    }
    if (!last && upto.isNull()) {
        // So many rows without a key that no range can part them: the whole at once.
        computeTotals();
        totalsKnown_ = true;
        return true;
    }
    const double edgeMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!last && fixedPieceRows_ <= 0 && edgeMs > slowCountEdgeMs_) {
        // The query finds its rows in key order only by sorting them all:
        // more pieces would sort them again each time, so the rest in one read.
        last = true;
        upto = dao::Variant(dao::Null);
    }
    if (!last) params[kCountUptoParam] = upto;
    tallyRange(after, !last, params, true);
    ++countPieces_;
    countedUpto_ = upto;
    if (last) {
        totalsKnown_ = true;
        return true;
    }
    if (fixedPieceRows_ <= 0) {
        // A few ms a piece, whatever a row costs to read.
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (ms < 3.0) pieceRows_ = std::min(pieceRows_ * 2, 1 << 20);
        else if (ms > 12.0) pieceRows_ = std::max(pieceRows_ / 2, 100);
        // Finding each piece's last key walks as many rows as the piece counts:
        // a whole-number key is counted on by ranges of its values instead.
        if (countPieces_ == 1) startKeySpans(params);
        if (keySpan_ < 0) {
            totalsKnown_ = true;
            return true;
        }
    }
    return false;
}

namespace {
// Keys that compare as whole numbers: a piece can end where two differ, and
// ranges of their values can be counted.
bool wholeNumber(const dao::Variant& v)
{
    const dao::VarType t = v.type();
    return t == dao::VarType::Byte || t == dao::VarType::Integer || t == dao::VarType::Long ||
           t == dao::VarType::LongLong;
}
}  // namespace

bool BrowseModel::countsByRows() const
{
    if (desc_.rowFilter) return true;
    return std::any_of(desc_.query.columns.begin(), desc_.query.columns.end(),
                       [](const dao::QueryColumn& c) { return c.total; });
}

// A piece counted and summed from its rows read in key order, with one row
// more: a list shorter than a piece is done in this one read, and a piece
// whose next row has another key needs no second read of its range. Else
// the range is tallied as a piece ending at that key.
bool BrowseModel::countPieceOfRows(bool after, dao::QueryParams params,
                                   std::chrono::steady_clock::time_point started) const
{
    std::vector<std::size_t> summed;
    for (std::size_t i = 0; i < desc_.query.columns.size(); ++i)
        if (desc_.query.columns[i].total) summed.push_back(i);
    const std::string key = "q." + quoteName(desc_.keyColumn);
    // Read as the file holds it: a key column's declared type would narrow a
    // value written past its range by another tool, and the piece after it
    // would then count rows again.
    std::string select = "+" + key + " AS KdKey";
    if (desc_.rowFilter) select += ", *";
    else
        for (std::size_t i : summed) select += ", " + quoteName(desc_.query.columns[i].name);
    params[kCountLimitParam] = pieceRows_ + 1;
    const dao::BoundQuery b =
        dao::bindQuery(countSource(select, after, false) + " ORDER BY " + key + " LIMIT :" + kCountLimitParam, params);
    params.erase(kCountLimitParam);

    long read = 0, kept = 0;
    std::vector<dao::Currency> sums(desc_.query.columns.size());
    dao::Variant upto = dao::Null, next = dao::Null;
    if (desc_.beforeReading) desc_.beforeReading();
    {
        dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, b.values);
        Closer closer{rs};
        const dao::Field keyField = rs.field("KdKey");
        std::vector<dao::Field> fields;
        for (std::size_t i : summed) fields.push_back(rs.field(desc_.query.columns[i].name));
        for (; !rs.eof(); rs.moveNext()) {
            if (read == pieceRows_) {
                next = keyField.value();
                ++read;
                break;
            }
            if (++read == pieceRows_) upto = keyField.value();
            if (desc_.rowFilter && !desc_.rowFilter(rs)) continue;
            ++kept;
            for (std::size_t k = 0; k < summed.size(); ++k) {
                const dao::Variant v = fields[k].value();
                if (!blank(v)) sums[summed[k]] += v.toCurrency();
            }
        }
    }
    const auto takeRows = [&] {
        totalRows_ += kept;
        for (std::size_t i : summed) totals_[i] += sums[i];
    };
    ++countPieces_;
    if (read < pieceRows_) {
        takeRows();
        totalsKnown_ = true;
        return true;
    }
    if (upto.isNull()) {
        // So many rows without a key that no range can part them: the whole at once.
        computeTotals();
        totalsKnown_ = true;
        return true;
    }
    const double readMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (fixedPieceRows_ <= 0 && readMs > slowCountEdgeMs_) {
        // The query finds its rows in key order only by sorting them all:
        // more pieces would sort them again each time, so the rest in one read.
        tallyRange(after, false, params, true);
        totalsKnown_ = true;
        return true;
    }
    // Whole numbers part where they differ, as the file compares them.
    if (read == pieceRows_ || (wholeNumber(upto) && wholeNumber(next) && upto.toLongLong() != next.toLongLong())) {
        // Every row up to the piece's last key is among those read.
        takeRows();
    } else {
        params[kCountUptoParam] = upto;
        tallyRange(after, true, params, true);
    }
    countedUpto_ = upto;
    if (fixedPieceRows_ <= 0) {
        // A few ms a piece, whatever a row costs to read.
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (ms < 3.0) pieceRows_ = std::min(pieceRows_ * 2, 1 << 20);
        else if (ms > 12.0) pieceRows_ = std::max(pieceRows_ / 2, 100);
        // A plain count goes on by ranges of its key, as after an edge.
        if (countPieces_ == 1 && !countsByRows()) startKeySpans(params);
        if (keySpan_ < 0) {
            totalsKnown_ = true;
            return true;
        }
    }
    return false;
}

void BrowseModel::startKeySpans(const dao::QueryParams& params) const
{
    if (!wholeNumber(countedUpto_)) return;
    const auto started = std::chrono::steady_clock::now();
    dao::QueryParams after = params;
    after[kCountAfterParam] = countedUpto_;
    const std::string key = "q." + quoteName(desc_.keyColumn);
    const dao::BoundQuery b =
        dao::bindQuery(countSource("+" + key + " AS KdKey", true, false) + " ORDER BY " + key + " DESC LIMIT 1", after);
    dao::Variant lastKey = dao::Null;
    {
        dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        Closer closer{rs};
        if (!rs.eof()) lastKey = rs.value("KdKey");
    }
    // Nothing after the first piece: the count is whole.
    if (lastKey.isNull()) {
        keySpan_ = -1;
        return;
    }
    // The last key found only by sorting: go on by rows, which then reads the rest at once.
    if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count() > slowCountEdgeMs_)
        return;
    lastKey_ = lastKey.toLongLong();
    keySpan_ = pieceRows_;
}

bool BrowseModel::countKeySpan(std::chrono::steady_clock::time_point started) const
{
    const long long from = countedUpto_.toLongLong();
    // The last piece takes every key after the one counted, those written since the count began too.
    const bool last = lastKey_ - from <= keySpan_;
    dao::QueryParams params = criteria_.params;
    params[kCountAfterParam] = countedUpto_;
    if (!last) params[kCountUptoParam] = dao::Variant(from + keySpan_);
    const long before = totalRows_;
    tallyRange(true, !last, params, true);
    ++countPieces_;
    if (last) {
        totalsKnown_ = true;
        return true;
    }
    countedUpto_ = dao::Variant(from + keySpan_);
    // A few ms a piece; a gap in the keys is crossed by doubling.
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    // Slow over few rows: the range is not read by an index, each piece would
    // read every row again, so the rest in one read.
    if (ms > slowCountEdgeMs_ && totalRows_ - before < kFirstCountPieceRows)
        keySpan_ = std::numeric_limits<long long>::max();
    else if (ms < 3.0) keySpan_ = std::min(keySpan_ * 2, 1LL << 40);
    else if (ms > 12.0) keySpan_ = std::max(keySpan_ / 2, 1LL);
    return false;
}

bool BrowseModel::countPiece() { return countOnePiece(); }

std::map<std::string, dao::Currency> BrowseModel::sumsOf(const std::vector<std::string>& names) const
{
    std::map<std::string, dao::Currency> out;
    if (names.empty()) return out;
    if (desc_.beforeReading) desc_.beforeReading();
    std::string select;
    for (std::size_t i = 0; i < names.size(); ++i)
        select += (i ? ", " : "") + moneySum(names[i], "KdSum" + std::to_string(i));
    // Any column of the query, kept or not: from the query itself.
    const dao::BoundQuery b = dao::bindQuery(queried(select, desc_.totalsSql), criteria_.params);
    dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
    Closer closer{rs};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.value("KdSum" + std::to_string(i));
        out[names[i]] = blank(v) ? dao::Currency() : v.toCurrency();
    }
    return out;
}

void BrowseModel::setCriteria(BrowseCriteria criteria)
{
    criteria_ = std::move(criteria);
    reload();
}

void BrowseModel::reload()
{
    beginResetModel();
    rows_.clear();
    // A new reading keeps its rows again.
    keptFile_ = nullptr;
    sourceOffset_ = 0;
    atEnd_ = true;
    lastError_.clear();
    totalsKnown_ = false;
    restartCount();
    try {
        bool atEnd = false;
        long offset = 0;
        std::vector<std::vector<dao::Variant>> page = readPage(offset, atEnd);
        rows_ = std::move(page);
        sourceOffset_ = offset;
        atEnd_ = atEnd;
    } catch (...) {
        rows_.clear();
        totalsKnown_ = true;
        totalRows_ = 0;
        totals_.assign(desc_.query.columns.size(), dao::Currency());
        endResetModel();
        throw;
    }
    endResetModel();
    emit reloaded();
}

void BrowseModel::fetchAll()
{
    if (canFetchMore()) readOn(true);
}

bool BrowseModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !atEnd_; }

void BrowseModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || atEnd_) return;
    readOn(false);
}

void BrowseModel::readTo(int row)
{
    if (row >= rowCount() && canFetchMore()) readOn(false, row + 1 - rowCount());
}

void BrowseModel::readOn(bool rest, int rows)
{
    std::vector<std::vector<dao::Variant>> page;
    try {
        bool atEnd = false;
        long offset = sourceOffset_;
        page = readPage(offset, atEnd, rest, rows);
        sourceOffset_ = offset;
        atEnd_ = atEnd;
    } catch (const std::exception& e) {
        // Called while the grid paints: stop reading and let the window tell.
        atEnd_ = true;
        lastError_ = QString::fromStdString(e.what());
        emit fetchFailed(lastError_);
        return;
    }
    if (page.empty()) return;
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(page.size()) - 1);
    for (auto& r : page) rows_.push_back(std::move(r));
    endInsertRows();
}

void BrowseModel::sort(int column, Qt::SortOrder order)
{
    sortBy(column >= 0 ? std::vector<int>{column} : std::vector<int>{}, order);
}

bool BrowseModel::sortable(int column) const
{
    return column >= 0 && column < columnCount() &&
           !desc_.unsortable.contains(desc_.query.columns[static_cast<std::size_t>(column)].name);
}

void BrowseModel::sortBy(std::vector<int> columns, Qt::SortOrder order, bool read)
{
    std::erase_if(columns, [this](int c) { return !sortable(c); });
    sortColumns_ = std::move(columns);
    sortOrder_ = order;
    if (read) reload();
}

void BrowseModel::setMarkedColumns(std::vector<int> columns)
{
    marked_ = std::move(columns);
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

dao::Variant BrowseModel::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return dao::Null;
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

int BrowseModel::columnOf(const std::string& name) const
{
    const auto& columns = desc_.query.columns;
    const auto at = std::find_if(columns.begin(), columns.end(), [&name](const dao::QueryColumn& q) { return q.name == name; });
    return at == columns.end() ? -1 : static_cast<int>(at - columns.begin());
}

dao::Variant BrowseModel::key(int row) const
{
    if (row < 0 || row >= rowCount()) return dao::Null;
    return rows_[static_cast<std::size_t>(row)].back();
}

QString BrowseModel::text(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
    return QString::fromStdString(dao::formatColumn(desc_.query.columns[static_cast<std::size_t>(column)],
                                                    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]));
}

void BrowseModel::ensureTotals() const
{
    if (totalsKnown_) return;
    try {
        while (!countOnePiece()) {
        }
    } catch (const std::exception& e) {
        totalsKnown_ = true;
        // Asked for while the window paints: the line shows nothing and the window can tell.
        totalRows_ = static_cast<long>(rows_.size());
        totals_.assign(desc_.query.columns.size(), dao::Currency());
        lastError_ = QString::fromStdString(e.what());
    }
}

void BrowseModel::countTotals()
{
    while (!countOnePiece()) {
    }
}

long BrowseModel::totalRows() const
{
    ensureTotals();
    return totalRows_;
}

bool BrowseModel::isTotalled(int column) const
{
    return column >= 0 && column < columnCount() && desc_.query.columns[static_cast<std::size_t>(column)].total;
}

dao::Currency BrowseModel::total(int column) const
{
    if (!isTotalled(column)) return dao::Currency();
    ensureTotals();
    return totals_[static_cast<std::size_t>(column)];
}

QString BrowseModel::totalText(int column) const
{
    if (!isTotalled(column)) return {};
    ensureTotals();
    dao::QueryColumn c = desc_.query.columns[static_cast<std::size_t>(column)];
    const dao::Variant sum = totals_[static_cast<std::size_t>(column)];
    if (c.kind == dao::ColumnKind::Integer && c.format.empty()) return QString::number(sum.toLongLong());
    if (c.kind != dao::ColumnKind::Money && c.kind != dao::ColumnKind::Real) c.kind = dao::ColumnKind::Money;
    return QString::fromStdString(dao::formatColumn(c, sum));
}

int BrowseModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BrowseModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(desc_.query.columns.size());
}

QVariant BrowseModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const bool tick = (desc_.flagTicks &&
                       desc_.query.columns[static_cast<std::size_t>(index.column())].kind == dao::ColumnKind::Flag) ||
                      editableFlag(index.column());
    if (tick && role == Qt::CheckStateRole) {
        const dao::Variant v = value(index.row(), index.column());
        return !blank(v) && v.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    if (role == Qt::DisplayRole) return tick ? QString() : text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        return static_cast<int>(Qt::AlignVCenter |
                                columnAlignment(desc_.query.columns[static_cast<std::size_t>(index.column())]));
    }
    return {};
}

QVariant BrowseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto& c = desc_.query.columns[static_cast<std::size_t>(section)];
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(c.caption);
    case Qt::TextAlignmentRole: return static_cast<int>(Qt::AlignVCenter | columnAlignment(c));
    case Qt::InitialSortOrderRole: return static_cast<int>(Qt::AscendingOrder);
    case Qt::FontRole:
        if (std::find(marked_.begin(), marked_.end(), section) != marked_.end()) {
            QFont f;
            f.setBold(true);
            f.setUnderline(true);
            return f;
        }
        return {};
    default: return {};
    }
}

Qt::ItemFlags BrowseModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editableFlag(index.column())) f |= Qt::ItemIsUserCheckable;
    return f;
}

bool BrowseModel::editableFlag(int column) const
{
    if (!desc_.storeFlag || column < 0 || column >= columnCount()) return false;
    return desc_.editableFlags.count(desc_.query.columns[static_cast<std::size_t>(column)].name) > 0;
}

bool BrowseModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !editableFlag(index.column()) ||
        index.row() >= rowCount())
        return false;
    const bool on = value.toInt() == Qt::Checked;
    const std::string& column = desc_.query.columns[static_cast<std::size_t>(index.column())].name;
    bool stored = false;
    try {
        stored = desc_.storeFlag(key(index.row()), column, on);
    } catch (const std::exception& e) {
        emit fetchFailed(QString::fromStdString(std::string("The change could not be stored: ") + e.what()));
        return false;
    }
    if (!stored) return false;
    rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())] = on;
    emit dataChanged(index, index, {Qt::CheckStateRole, Qt::DisplayRole});
    return true;
}

}  // namespace kd::ui
