#include <dao/text.h>
#include <ui/browseview.h>

#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/year_step.h>
#include <widgets/busycursor.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>
#include <widgets/uihelper.h>

#include <dao/error.h>

#include <QShowEvent>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QRadioButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QStyleOption>
#include <QPointer>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace kd::ui {

namespace {

// Parameters the model adds for its own paging; no description uses them.
constexpr const char* kPageRowsParam = "KdPageRows";
constexpr const char* kPageStartParam = "KdPageStart";
// And for counting in pieces.
constexpr const char* kCountAfterParam = "KdCountAfter";
constexpr const char* kCountUptoParam = "KdCountUpto";
constexpr const char* kCountSkipParam = "KdCountSkip";
constexpr int kFirstCountPieceRows = 2000;
constexpr double kSlowCountEdgeMs = 8.0;

std::string nextDayParam(const std::string& upto) { return upto + "_Next"; }

bool plainName(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string quoteName(const std::string& s) { return plainName(s) ? s : dao::bracketName(s); }

// The expressions of an ORDER BY body, split at commas outside brackets and quotes.
std::vector<std::string> splitOrder(const std::string& body)
{
    std::vector<std::string> parts;
    std::string cur;
    int depth = 0;
    char quote = 0;
    for (char c : body) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[') {
            quote = ']';
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (c == ',' && depth == 0) {
            parts.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    parts.push_back(cur);
    for (std::string& p : parts) p = dao::trim(p);
    std::erase_if(parts, [](const std::string& p) { return p.empty(); });
    return parts;
}

bool isNumeric(dao::ColumnKind k)
{
    return k == dao::ColumnKind::Money || k == dao::ColumnKind::Integer || k == dao::ColumnKind::Real;
}

bool blank(const dao::Variant& v) { return v.isNull() || v.isEmpty(); }

// A typed number: digits with an optional sign and point, nothing else.
std::optional<double> browseNumber(const std::string& text)
{
    bool ok = false;
    const double d = QString::fromStdString(text).toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

void addCondition(std::string& where, const std::string& condition)
{
    if (condition.empty()) return;
    where += where.empty() ? "(" + condition + ")" : " AND (" + condition + ")";
}

// Rows read for one key of the rows above: their own parameters and
// condition, the ones given beneath them, the key, then their own further criteria.
BrowseCriteria keyedCriteria(const BrowseDesc& d, const dao::QueryParams& above, const std::string& keyParam,
                             const dao::Variant& key)
{
    BrowseCriteria c{d.params, {}};
    for (const auto& [name, value] : above) c.params.emplace(name, value);
    addCondition(c.where, d.where);
    c.params[keyParam] = key;
    if (d.moreCriteria) d.moreCriteria(c);
    return c;
}

// Closes a recordset however the reading ends.
struct Closer {
    dao::Recordset& rs;
    ~Closer()
    {
        try {
            if (rs && rs.isOpen()) rs.close();
        } catch (...) {
        }
    }
};

}  // namespace

Qt::Alignment columnAlignment(const dao::QueryColumn& c)
{
    switch (c.align) {
    case dao::ColumnAlign::Left: return Qt::AlignLeft;
    case dao::ColumnAlign::Centre: return Qt::AlignHCenter;
    case dao::ColumnAlign::Right: return Qt::AlignRight;
    case dao::ColumnAlign::Auto: break;
    }
    return isNumeric(c.kind) ? Qt::AlignRight : Qt::AlignLeft;
}

// ---- filters ---------------------------------------------------------------

namespace {

BrowseFilter filterOf(BrowseFilter::Kind kind, std::string caption, std::string column, std::string param)
{
    BrowseFilter f;
    f.kind = kind;
    f.caption = std::move(caption);
    f.column = std::move(column);
    f.param = std::move(param);
    return f;
}

}  // namespace

BrowseFilter BrowseFilter::dateRange(std::string caption, std::string column, std::string from, std::string upto)
{
    BrowseFilter f = filterOf(Kind::DateRange, std::move(caption), std::move(column), std::move(from));
    f.param2 = std::move(upto);
    return f;
}

BrowseFilter BrowseFilter::text(std::string caption, std::string column, std::string param, Match match)
{
    BrowseFilter f = filterOf(Kind::Text, std::move(caption), std::move(column), std::move(param));
    f.match = match;
    f.initial = std::string();
    return f;
}

BrowseFilter BrowseFilter::choice(std::string caption, std::string column, std::string param,
                                  std::vector<std::pair<std::string, dao::Variant>> choices)
{
    BrowseFilter f = filterOf(Kind::Choice, std::move(caption), std::move(column), std::move(param));
    f.choices = std::move(choices);
    f.initial = 0;
    return f;
}

BrowseFilter BrowseFilter::check(std::string caption, std::string param, std::string whenOff, std::string whenOn)
{
    BrowseFilter f = filterOf(Kind::Check, std::move(caption), {}, std::move(param));
    f.whenOff = std::move(whenOff);
    f.whenOn = std::move(whenOn);
    f.initial = false;
    return f;
}

BrowseFilter BrowseFilter::combo(std::string caption, Lookup lookup, std::string column, std::string param,
                                 std::string condition)
{
    BrowseFilter f = filterOf(Kind::Combo, std::move(caption), std::move(column), std::move(param));
    f.lookup = std::move(lookup);
    f.condition = std::move(condition);
    return f;
}

std::string escapeLike(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::vector<BrowseFilterValue> initialFilterValues(const BrowseDesc& desc)
{
    std::vector<BrowseFilterValue> values;
    for (const BrowseFilter& f : desc.filters) {
        BrowseFilterValue v;
        switch (f.kind) {
        case BrowseFilter::Kind::DateRange:
            v.from = f.initial;
            v.upto = f.initial2;
            break;
        case BrowseFilter::Kind::Text:
            if (!blank(f.initial)) v.text = f.initial.toString();
            break;
        case BrowseFilter::Kind::Choice:
            v.choice = blank(f.initial) ? 0 : f.initial.toLong();
            break;
        case BrowseFilter::Kind::Check:
            v.checked = !blank(f.initial) && f.initial.toBool();
            break;
        case BrowseFilter::Kind::Combo:
            v.code = blank(f.initial) ? dao::Variant(-1) : f.initial;
            break;
        }
        values.push_back(v);
    }
    return values;
}

BrowseCriteria criteriaFor(const BrowseDesc& desc, const std::vector<BrowseFilterValue>& values,
                           const dao::QueryParams& extra)
{
    BrowseCriteria c{desc.params, {}};
    for (const auto& [name, value] : extra) c.params[name] = value;
    addCondition(c.where, desc.where);
    for (std::size_t i = 0; i < desc.filters.size(); ++i) {
        const BrowseFilter& f = desc.filters[i];
        const BrowseFilterValue v = i < values.size() ? values[i] : BrowseFilterValue{};
        switch (f.kind) {
        case BrowseFilter::Kind::DateRange: {
            if (f.openEnded) {
                c.params[f.param] = blank(v.from) ? dao::Variant(dao::Null) : dao::Variant(v.from.toDate().dateOnly());
                c.params[f.param2] = blank(v.upto) ? dao::Variant(dao::Null) : dao::Variant(v.upto.toDate().dateOnly());
                if (f.column.empty()) break;
                if (!blank(v.from)) addCondition(c.where, f.column + " >= :" + f.param);
                if (!blank(v.upto)) {
                    c.params[nextDayParam(f.param2)] = v.upto.toDate().dateOnly().addDays(1);
                    addCondition(c.where, f.column + " < :" + nextDayParam(f.param2));
                }
                break;
            }
            if (blank(v.from) || blank(v.upto)) throw std::invalid_argument(f.caption + ": both dates are needed");
            const dao::Date from = v.from.toDate().dateOnly();
            const dao::Date upto = v.upto.toDate().dateOnly();
            c.params[f.param] = from;
            c.params[f.param2] = upto;
            if (!f.column.empty()) {
                c.params[nextDayParam(f.param2)] = upto.addDays(1);
                addCondition(c.where, f.column + " >= :" + f.param + " AND " + f.column + " < :" +
                                          nextDayParam(f.param2));
            }
            break;
        }
        case BrowseFilter::Kind::Text:
            if (f.column.empty()) {
                c.params[f.param] = v.text;
            } else if (f.match == BrowseFilter::Match::Equal || f.match == BrowseFilter::Match::Number) {
                const std::string trimmed = dao::trim(v.text);
                if (trimmed.empty()) break;
                if (f.match == BrowseFilter::Match::Equal) {
                    c.params[f.param] = trimmed;
                } else {
                    const std::optional<double> n = browseNumber(trimmed);
                    if (!n) throw std::invalid_argument("Enter a number for " + dao::trim(f.caption) + ".");
                    c.params[f.param] = *n;
                }
                addCondition(c.where, f.column + " = :" + f.param);
            } else if (!v.text.empty()) {
                const std::string pattern = f.match == BrowseFilter::Match::Contains
                                                ? "%" + escapeLike(v.text) + "%"
                                                : escapeLike(v.text) + "%";
                c.params[f.param] = pattern;
                addCondition(c.where, f.column + " LIKE :" + f.param + " ESCAPE '\\'");
            }
            break;
        case BrowseFilter::Kind::Choice: {
            const bool valid = v.choice >= 0 && v.choice < static_cast<int>(f.choices.size());
            const dao::Variant value = valid ? f.choices[static_cast<std::size_t>(v.choice)].second : dao::Variant();
            c.params[f.param] = blank(value) ? dao::Variant(dao::Null) : value;
            if (!f.column.empty() && !blank(value)) addCondition(c.where, f.column + " = :" + f.param);
            if (valid && static_cast<std::size_t>(v.choice) < f.choiceWhere.size())
                addCondition(c.where, f.choiceWhere[static_cast<std::size_t>(v.choice)]);
            break;
        }
        case BrowseFilter::Kind::Check:
            if (!f.param.empty()) c.params[f.param] = v.checked;
            addCondition(c.where, v.checked ? f.whenOn : f.whenOff);
            break;
        case BrowseFilter::Kind::Combo: {
            const long code = blank(v.code) ? -1 : static_cast<long>(v.code.toLong());
            c.params[f.param] = code;
            if (code != -1) addCondition(c.where, f.condition.empty() ? f.column + " = :" + f.param : f.condition);
            break;
        }
        }
    }
    if (desc.moreCriteria) desc.moreCriteria(c);
    return c;
}

// ---- the model ---------------------------------------------------------------

BrowseModel::BrowseModel(BrowseDesc desc, QObject* parent) : QAbstractTableModel(parent), desc_(std::move(desc))
{
    totals_.assign(desc_.query.columns.size(), dao::Currency());
}

dao::Database& BrowseModel::db() const
{
    if (!desc_.database) throw std::logic_error("BrowseModel: the description names no database");
    return *desc_.database;
}

std::string BrowseModel::source(const std::string& select, const std::string& whole) const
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
    // Rows equal under the order keep one place from page to page.
    if (!desc_.keyColumn.empty()) parts.push_back(quoteName(desc_.keyColumn));
    std::string body;
    for (const std::string& p : parts) body += (body.empty() ? "" : ", ") + p;
    return body;
}

std::vector<std::vector<dao::Variant>> BrowseModel::readPage(long& sourceOffset, bool& atEnd, bool rest) const
{
    std::vector<std::vector<dao::Variant>> page;
    dao::QueryParams params = criteria_.params;
    // The rest in one read: paging by offset would step over the rows before it again and again.
    params[kPageRowsParam] = rest ? -1 : pageRows_;
    const std::string order = orderBy();
    const std::string sql = source("*") + (order.empty() ? "" : " ORDER BY " + order) + " LIMIT :" +
                            kPageRowsParam + " OFFSET :" + kPageStartParam;
    // With a record filter a page of the query may yield few rows: read on
    // until a page is full or the query ends.
    while (rest || static_cast<int>(page.size()) < pageRows_) {
        params[kPageStartParam] = sourceOffset;
        const dao::BoundQuery b = dao::bindQuery(sql, params);
        dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        Closer closer{rs};
        std::vector<dao::Field> fields;
        // What fills each column: the file's value, a worked-out one, or the line number.
        std::vector<const std::function<dao::Variant(dao::Recordset&)>*> worked;
        std::vector<bool> numbered;
        // A looked-up column's names met on this page, by stored value.
        std::vector<const std::function<dao::Variant(const dao::Variant&)>*> named;
        std::vector<std::vector<std::pair<dao::Variant, dao::Variant>>> met(desc_.query.columns.size());
        for (const dao::QueryColumn& c : desc_.query.columns) {
            fields.push_back(rs.field(c.name));
            const auto at = desc_.computed.find(c.name);
            worked.push_back(at == desc_.computed.end() ? nullptr : &at->second);
            const auto name = desc_.lookedUp.find(c.name);
            named.push_back(name == desc_.lookedUp.end() ? nullptr : &name->second);
            numbered.push_back(!desc_.lineNumberColumn.empty() && c.name == desc_.lineNumberColumn);
        }
        dao::Field key = desc_.keyColumn.empty() ? dao::Field() : rs.field(desc_.keyColumn);
        long read = 0;
        for (; !rs.eof(); rs.moveNext()) {
            ++read;
            if (desc_.rowFilter && !desc_.rowFilter(rs)) continue;
            std::vector<dao::Variant> row;
            row.reserve(fields.size() + 1);
            const long line = static_cast<long>(rows_.size() + page.size()) + 1;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (numbered[i]) row.push_back(line);
                else if (worked[i]) row.push_back((*worked[i])(rs));
                else if (named[i]) {
                    const dao::Variant stored = fields[i].value();
                    auto& seen = met[i];
                    auto at = std::find_if(seen.begin(), seen.end(), [&stored](const auto& m) { return m.first == stored; });
                    if (at == seen.end()) at = seen.insert(seen.end(), {stored, (*named[i])(stored)});
                    row.push_back(at->second);
                }
                else row.push_back(fields[i].value());
            }
            row.push_back(key ? key.value() : dao::Variant(dao::Null));
            page.push_back(std::move(row));
        }
        sourceOffset += read;
        if (rest || read < pageRows_) {
            atEnd = true;
            break;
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
    std::string sql = "SELECT " + select + " FROM (" + rows + ") AS q";
    std::string where;
    addCondition(where, criteria_.where);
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
    std::vector<std::size_t> summed;
    for (std::size_t i = 0; i < desc_.query.columns.size(); ++i)
        if (desc_.query.columns[i].total) summed.push_back(i);
    const bool byRows = countRows && (!summed.empty() || desc_.rowFilter);

    // The count and the file's sums in one aggregate; the sums in
    // ten-thousandths as whole numbers: exact, as Currency adds them.
    std::string select = countRows && !byRows ? "Count(*) AS KdRows" : "";
    for (std::size_t i = 0; i < countedNames_.size(); ++i)
        select += (select.empty() ? "" : ", ") + std::string("Sum(CAST(round(") + quoteName(countedNames_[i]) + " * " +
                  std::to_string(dao::Currency::Scale) + ") AS INTEGER)) AS KdSum" + std::to_string(i);
    if (!select.empty()) {
        const dao::BoundQuery b = dao::bindQuery(countSource(select, after, upto), params);
        dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        Closer closer{rs};
        if (countRows && !byRows) totalRows_ += rs.eof() ? 0 : static_cast<long>(rs.value("KdRows").toLong());
        for (std::size_t i = 0; i < countedNames_.size(); ++i) {
            const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.value("KdSum" + std::to_string(i));
            if (!blank(v)) countedSums_[countedNames_[i]] += dao::Currency::fromUnits(v.toLongLong());
        }
    }
    if (!byRows) return;
    // Money is summed as Currency, row by row: exact, whatever the file keeps.
    if (desc_.rowFilter) {
        select = "*";
    } else {
        select.clear();
        for (std::size_t i : summed) select += (select.empty() ? "" : ", ") + quoteName(desc_.query.columns[i].name);
    }
    const dao::BoundQuery b = dao::bindQuery(countSource(select, after, upto), params);
    dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, b.values);
    Closer closer{rs};
    std::vector<dao::Field> fields;
    for (std::size_t i : summed) fields.push_back(rs.field(desc_.query.columns[i].name));
    for (; !rs.eof(); rs.moveNext()) {
        if (desc_.rowFilter && !desc_.rowFilter(rs)) continue;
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

bool BrowseModel::countOnePiece() const
{
    if (totalsKnown_) return true;
    if (atEnd_ || desc_.keyColumn.empty()) {
        computeTotals();
        totalsKnown_ = true;
        return true;
    }
    const auto started = std::chrono::steady_clock::now();
    const bool after = countPieces_ > 0;
    if (!after) restartCount();
    if (pieceRows_ <= 0) pieceRows_ = fixedPieceRows_ > 0 ? fixedPieceRows_ : kFirstCountPieceRows;
    dao::QueryParams params = criteria_.params;
    if (after) params[kCountAfterParam] = countedUpto_;
    params[kCountSkipParam] = pieceRows_ - 1;
    // The piece ends at the key so many rows on, every row of that key
    // included: a key on several rows never straddles two pieces.
    const std::string key = "q." + quoteName(desc_.keyColumn);
    const dao::BoundQuery edge = dao::bindQuery(
        countSource(key + " AS KdKey", after, false) + " ORDER BY " + key + " LIMIT 1 OFFSET :" + kCountSkipParam,
        params);
    dao::Variant upto = dao::Null;
    bool last = true;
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
    if (!last && fixedPieceRows_ <= 0 && edgeMs > kSlowCountEdgeMs) {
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
    }
    return false;
}

bool BrowseModel::countPiece() { return countOnePiece(); }

std::map<std::string, dao::Currency> BrowseModel::sumsOf(const std::vector<std::string>& names) const
{
    std::map<std::string, dao::Currency> out;
    if (names.empty()) return out;
    // Summed in ten-thousandths as whole numbers: exact, as Currency adds them.
    std::string select;
    for (std::size_t i = 0; i < names.size(); ++i)
        select += (i ? ", " : "") + std::string("Sum(CAST(round(") + quoteName(names[i]) + " * " +
                  std::to_string(dao::Currency::Scale) + ") AS INTEGER)) AS KdSum" + std::to_string(i);
    const dao::BoundQuery b = dao::bindQuery(source(select, desc_.totalsSql), criteria_.params);
    dao::Recordset rs = db().openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
    Closer closer{rs};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.value("KdSum" + std::to_string(i));
        out[names[i]] = blank(v) ? dao::Currency() : dao::Currency::fromUnits(v.toLongLong());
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

void BrowseModel::readOn(bool rest)
{
    std::vector<std::vector<dao::Variant>> page;
    try {
        bool atEnd = false;
        long offset = sourceOffset_;
        page = readPage(offset, atEnd, rest);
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

// ---- the grid and its totals line -------------------------------------------------

BrowseGrid::BrowseGrid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    widgets::goUiHelper().GridSetup(this);
    setWordWrap(false);
    setTabKeyNavigation(false);
}

int BrowseGrid::rowCount() const { return model() ? model()->rowCount() : 0; }

int BrowseGrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

std::optional<BrowseCell> BrowseGrid::item(int row, int column) const
{
    if (!model()) return std::nullopt;
    const QModelIndex i = model()->index(row, column);
    if (!i.isValid()) return std::nullopt;
    const QVariant tick = i.data(Qt::CheckStateRole);
    return BrowseCell{i.data(Qt::DisplayRole).toString(), tick.isValid() ? tick.value<Qt::CheckState>() : Qt::Unchecked};
}

void BrowseGrid::setCurrentCell(int row, int column)
{
    if (!model()) return;
    const QModelIndex i = model()->index(row, column);
    if (i.isValid()) setCurrentIndex(i);
}

BrowseTotals::BrowseTotals(BrowseGrid* grid, BrowseModel* model, QWidget* parent)
    : QWidget(parent), grid_(grid), model_(model)
{
    setObjectName("lblTotals");
    auto repaint = [this] { update(); };
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid_->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(model_, &BrowseModel::reloaded, this, repaint);
}

QString BrowseTotals::text(int column) const { return model_->totalText(column); }

QRect BrowseTotals::cellRect(int column) const
{
    const QHeaderView* h = grid_->horizontalHeader();
    if (column < 0 || column >= model_->columnCount() || h->isSectionHidden(column)) return {};
    // Columns sit where the grid's viewport puts them, scrolled or not.
    const int dx = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    return {dx + h->sectionViewportPosition(column) + 3, 0, h->sectionSize(column) - 6, height()};
}

QSize BrowseTotals::sizeHint() const { return {100, fontMetrics().height() + 6}; }

void BrowseTotals::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QHeaderView* h = grid_->horizontalHeader();
    // Nothing under the vertical scroll bar or left of the grid's columns.
    const int dx = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    p.setClipRect(QRect(dx, 0, grid_->viewport()->width(), height()));
    bool labelled = false;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (h->isSectionHidden(c)) continue;
        const QRect r = cellRect(c);
        if (model_->isTotalled(c)) {
            const dao::QueryColumn& col = model_->desc().query.columns[static_cast<std::size_t>(c)];
            const Qt::Alignment across = col.align == dao::ColumnAlign::Auto ? Qt::AlignRight : columnAlignment(col);
            // "…" until the window has counted the reading: painting never waits on the whole list.
            p.drawText(r, across | Qt::AlignVCenter, model_->totalsKnown() ? text(c) : QStringLiteral("…"));
        } else if (!labelled) {
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, tr("Total"));
        }
        labelled = true;
    }
}

namespace {

std::vector<std::string> queryColumnNames(const BrowseDesc& desc)
{
    std::vector<std::string> names;
    for (const auto& c : desc.query.columns) names.push_back(c.name);
    return names;
}

}  // namespace

// ---- the window ------------------------------------------------------------------

namespace {

// Widths from the description's characters; a heading wider than that gets
// its own width now, so the window is sized to what the grid will show.
void setBrowseColumnWidths(BrowseGrid* grid, const std::vector<dao::QueryColumn>& columns)
{
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const auto& c = columns[static_cast<std::size_t>(i)];
        setColumnChars(grid, i, c.width > 0 ? c.width : static_cast<int>(c.caption.size()) + 2);
    }
}

bool isButtonColumn(const BrowseDesc& d, int column)
{
    return column >= 0 && column < static_cast<int>(d.query.columns.size()) &&
           d.buttonColumns.count(d.query.columns[static_cast<std::size_t>(column)].name) > 0;
}

// A button column's cell: a push button drawn over it, no text.
class BrowseButtonDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.state = QStyle::State_Raised | (option.state & QStyle::State_Enabled);
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }
};

}  // namespace

BrowseWindow::BrowseWindow(BrowseDesc desc, QWidget* parent) : QWidget(parent)
{
    setObjectName("frmBrowse");
    setWindowTitle(QString::fromStdString(desc.caption));
    model_ = new BrowseModel(std::move(desc), this);

    grid_ = new BrowseGrid(this);
    grid_->setObjectName("grdBrowse");
    grid_->setModel(model_);
    QHeaderView* header = grid_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // With the column pop-ups the heading is theirs.
    if (!model_->desc().columnFilters)
        connect(header, &QHeaderView::sectionClicked, this, &BrowseWindow::headingClicked);
    setBrowseColumnWidths(grid_, model_->desc().query.columns);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid() || isButtonColumn(model_->desc(), i.column())) return;
        if (belowModel_ && !belowInDetail_)
            ShowBelow(model_->key(i.row()));
        else
            Zoom();
    });
    for (int i = 0; i < static_cast<int>(model_->desc().query.columns.size()); ++i)
        if (isButtonColumn(model_->desc(), i)) grid_->setItemDelegateForColumn(i, new BrowseButtonDelegate(grid_));
    connect(grid_, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && isButtonColumn(model_->desc(), i.column()))
            PressButton(i.row(), model_->desc().query.columns[static_cast<std::size_t>(i.column())].name);
    });
    connect(model_, &BrowseModel::fetchFailed, this, [this](const QString& message) {
        widgets::MsgBox(message.toStdString(), widgets::msgbox::Exclamation, model_->desc().caption);
    }, Qt::QueuedConnection);
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { showCounts(); });
    connect(model_, &BrowseModel::reloaded, this, [this] {
        countLater(model_);
        showCounts();
    });

    if (model_->desc().gridHeight > 0) grid_->setFixedHeight(model_->desc().gridHeight);
    totals_ = new BrowseTotals(grid_, model_, this);
    totals_->setVisible(model_->desc().totalsLine);
    if (!model_->desc().columnGroups.empty())
        groups_ = new BrowseGroupHeader(grid_, model_->desc().columnGroups, queryColumnNames(model_->desc()), this);
    if (const auto& detail = model_->desc().detail) {
        detailModel_ = new BrowseModel(*detail, this);
        detailGrid_ = new BrowseGrid(this);
        detailGrid_->setObjectName("grdDetail");
        detailGrid_->setModel(detailModel_);
        setBrowseColumnWidths(detailGrid_, detail->query.columns);
        connect(detailGrid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
            if (!i.isValid()) return;
            if (belowModel_ && belowInDetail_)
                ShowBelow(detailModel_->key(i.row()));
            else
                Zoom();
        });
        connect(detailModel_, &QAbstractItemModel::rowsInserted, this, [this] { showCounts(); });
        connect(detailModel_, &BrowseModel::reloaded, this, [this] {
            countLater(detailModel_);
            showCounts();
        });
        if (detail->gridHeight > 0) detailGrid_->setFixedHeight(detail->gridHeight);
        detailTotals_ = new BrowseTotals(detailGrid_, detailModel_, this);
        detailGrid_->hide();
        detailTotals_->hide();
        if (!detail->columnGroups.empty()) {
            detailGroups_ = new BrowseGroupHeader(detailGrid_, detail->columnGroups, queryColumnNames(*detail), this);
            detailGroups_->hide();
        }
    }
    rows_ = new QLabel(this);
    rows_->setObjectName(model_->desc().countName.empty() ? QStringLiteral("lblRows")
                                                          : QString::fromStdString(model_->desc().countName));

    zoom_ = new QPushButton(tr("&Zoom"), this);
    zoom_->setObjectName("cmdZoom");
    zoom_->setEnabled(false);  // until there is a row to zoom
    refresh_ = new QPushButton(tr("&Refresh"), this);
    refresh_->setObjectName("cmdRefresh");
    close_ = new QPushButton(tr("&Close"), this);
    close_->setObjectName("cmdClose");
    for (QPushButton* b : {zoom_, refresh_, close_}) b->setAutoDefault(false);
    if (detailModel_) {
        back_ = new QPushButton(tr("&Back"), this);
        back_->setObjectName("cmdBack");
        back_->setAutoDefault(false);
        back_->setEnabled(false);
        connect(back_, &QPushButton::clicked, this, [this] { ShowList(); });
    }
    if (model_->desc().sortButtons != BrowseDesc::SortButtons::None) {
        ascending_ = new QPushButton(tr("&Ascending"), this);
        ascending_->setObjectName("cmdAscen");
        descending_ = new QPushButton(tr("&Descending"), this);
        descending_->setObjectName("cmdDesc");
        for (QPushButton* b : {ascending_, descending_}) b->setAutoDefault(false);
        connect(ascending_, &QPushButton::clicked, this, [this] { SortBy(Qt::AscendingOrder); });
        connect(descending_, &QPushButton::clicked, this, [this] { SortBy(Qt::DescendingOrder); });
    }
    if (model_->desc().columnFilters) {
        std::vector<GridPopupColumn> pc;
        for (const dao::QueryColumn& c : model_->desc().query.columns) {
            GridPopupColumn g;
            g.caption = QString::fromStdString(c.caption);
            g.field = quoteName(c.name);
            switch (c.kind) {
            case dao::ColumnKind::Text: g.kind = GridColumnKind::Text; break;
            case dao::ColumnKind::Integer: g.kind = GridColumnKind::Integer; break;
            case dao::ColumnKind::Money: g.kind = GridColumnKind::Currency; break;
            case dao::ColumnKind::Real: g.kind = GridColumnKind::Number; break;
            case dao::ColumnKind::Date: g.kind = GridColumnKind::Date; break;
            case dao::ColumnKind::Flag: g.kind = GridColumnKind::Flag; break;
            }
            pc.push_back(std::move(g));
        }
        popups_ = new GridPopups(grid_, std::move(pc), this);
        popups_->onSort = [this](int column, Qt::SortOrder order) { sortColumns({column}, order); };
        popups_->onFilter = [this](const GridFilterChoice& choice) { columnFilterChosen(choice); };
        popups_->onRemove = [this] {
            columnFilter_.erase(popups_->chosenColumn());
            model_->setMarkedColumns({});
            if (sortColumns({}, Qt::AscendingOrder)) Refresh();
        };
    }
    connect(zoom_, &QPushButton::clicked, this, [this] { Zoom(); });
    connect(refresh_, &QPushButton::clicked, this, [this] { Refresh(); });
    connect(close_, &QPushButton::clicked, this, [this] {
        if (const auto& asks = model_->desc().closeAsks; asks && !asks()) return;
        CloseWindow();
    });

    auto* buttons = new QHBoxLayout;
    buttons_ = buttons;
    buttons->addWidget(rows_);
    buttons->addStretch();
    if (ascending_) {
        buttons->addWidget(ascending_);
        buttons->addWidget(descending_);
    }
    if (back_) buttons->addWidget(back_);
    buildButtons();
    for (QPushButton* b : described_) buttons->addWidget(b);
    buttons->addWidget(zoom_);
    buttons->addWidget(refresh_);
    buttons->addWidget(close_);

    auto* lay = new QVBoxLayout(this);
    layout_ = lay;
    if (QWidget* year = buildYearStep()) {
        lay->addWidget(year);
        ++topWidgets_;
    }
    if (QWidget* shown = buildShownFields()) {
        lay->addWidget(shown);
        ++topWidgets_;
    }
    if (QWidget* panel = buildPanel()) lay->addWidget(panel);
    if (groups_) lay->addWidget(groups_);
    lay->addWidget(grid_, 1);
    lay->addWidget(totals_);
    if (detailGrid_) {
        if (detailGroups_) lay->addWidget(detailGroups_);
        lay->addWidget(detailGrid_, 1);
        lay->addWidget(detailTotals_);
    }
    if (QWidget* sums = buildSums()) lay->addWidget(sums);
    buildBelow();
    if (below_) {
        lay->addWidget(below_);
        lay->addWidget(belowRoom_);
    }
    lay->addLayout(buttons);
    resize(640, 480);

    installFormBehaviour(this);
    // After the form's own filter, so Enter on the grid and in the panel is ours.
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    if (detailGrid_) detailGrid_->installEventFilter(this);
    if (detailGrid_) detailGrid_->viewport()->installEventFilter(this);
    header->viewport()->installEventFilter(this);
    for (const FilterControls& fc : controls_)
        for (QWidget* w : std::initializer_list<QWidget*>{fc.from, fc.upto, fc.text, fc.combo})
            if (w) w->installEventFilter(this);

    // A panel still lacking its dates opens empty, without a message.
    if (const auto values = readPanel(true)) apply(*values);
}

BrowseWindow::~BrowseWindow()
{
    for (FilterControls& fc : controls_) {
        try {
            if (fc.source && fc.source.isOpen()) fc.source.close();
        } catch (...) {
        }
    }
}

QWidget* BrowseWindow::buildYearStep()
{
    const auto& step = model_->desc().yearStep;
    if (!step) return nullptr;
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    yearCheck_ = new QCheckBox(QString::fromStdString(step->checkCaption), top);
    yearCheck_->setObjectName(QString::fromStdString(step->checkName));
    auto* frame = new QGroupBox(top);
    frame->setObjectName(QString::fromStdString(step->frameName));
    yearFrame_ = frame;
    yearBox_ = new QLineEdit(frame);
    yearBox_->setObjectName(QString::fromStdString(step->boxName));
    yearBox_->setReadOnly(true);
    yearBox_->setAlignment(Qt::AlignCenter);
    const YearStepLine line = yearStepLine(frame, yearBox_, QString::fromStdString(step->prevName),
                                           QString::fromStdString(step->nextName));
    yearPrev_ = line.prev;
    yearNext_ = line.next;
    frame->setLayout(line.line);
    frame->setEnabled(false);
    row->addWidget(yearCheck_);
    row->addWidget(frame);
    row->addStretch();
    connect(yearCheck_, &QCheckBox::toggled, this, [this](bool on) {
        const auto& y = *model_->desc().yearStep;
        const dao::Date today = dao::Date::today();
        year_.reset();
        if (on) year_ = y.yearStart ? y.yearStart(today) : today;
        showYear();
        Refresh();
    });
    connect(yearPrev_, &QPushButton::clicked, this, [this] { stepYear(-1); });
    connect(yearNext_, &QPushButton::clicked, this, [this] { stepYear(1); });
    return top;
}

void BrowseWindow::showYear()
{
    const auto& y = *model_->desc().yearStep;
    yearFrame_->setEnabled(year_.has_value());
    yearBox_->setText(year_ && y.label ? QString::fromStdString(y.label(*year_)) : QString());
}

void BrowseWindow::stepYear(int by)
{
    if (!year_) return;
    const std::optional<dao::Date> to = yearStepped(*year_, by);
    if (!to) return;
    year_ = to;
    showYear();
    Refresh();
}

std::optional<dao::Date> BrowseWindow::chosenYear() const { return year_; }

QWidget* BrowseWindow::buildShownFields()
{
    const auto& fields = model_->desc().shownFields;
    if (fields.empty()) return nullptr;
    auto* line = new QWidget(this);
    auto* lay = new QHBoxLayout(line);
    lay->setContentsMargins(0, 0, 0, 0);
    for (const BrowseShownField& f : fields) {
        if (!f.caption.empty()) lay->addWidget(new QLabel(QString::fromStdString(f.caption), line));
        auto* box = new QLineEdit(QString::fromStdString(f.text), line);
        box->setObjectName(QString::fromStdString(f.name));
        box->setReadOnly(true);
        lay->addWidget(box);
    }
    return line;
}

void BrowseWindow::buildButtons()
{
    for (const BrowseButton& d : model_->desc().buttons) {
        auto* b = new QPushButton(QString::fromStdString(d.caption), this);
        b->setObjectName(QString::fromStdString(d.name));
        b->setAutoDefault(false);
        if (d.press) connect(b, &QPushButton::clicked, this, [this, press = d.press] { press(*this); });
        described_.push_back(b);
    }
}

QPushButton* BrowseWindow::button(const std::string& name) const
{
    for (QPushButton* b : described_)
        if (b->objectName().toStdString() == name) return b;
    return nullptr;
}

const BrowseRowsBelow* BrowseWindow::belowDesc() const
{
    if (model_->desc().rowsBelow) return model_->desc().rowsBelow.get();
    return detailModel_ ? detailModel_->desc().rowsBelow.get() : nullptr;
}

void BrowseWindow::buildBelow()
{
    const BrowseRowsBelow* d = belowDesc();
    if (!d) return;
    belowInDetail_ = !model_->desc().rowsBelow;
    below_ = new QWidget(this);
    auto* box = new QVBoxLayout(below_);
    box->setContentsMargins(0, 0, 0, 0);
    belowCaption_ = new QLabel(QString::fromStdString(d->caption), below_);
    belowCaption_->setObjectName(QString::fromStdString(d->captionName));
    belowModel_ = new BrowseModel(d->desc, below_);
    belowGrid_ = new BrowseGrid(below_);
    belowGrid_->setObjectName(QString::fromStdString(d->gridName));
    belowGrid_->setModel(belowModel_);
    setBrowseColumnWidths(belowGrid_, d->desc.query.columns);
    if (d->desc.gridHeight > 0) belowGrid_->setFixedHeight(d->desc.gridHeight);
    box->addWidget(belowCaption_);
    box->addWidget(belowGrid_);
    below_->hide();
    if (const auto activated = d->activated)
        connect(belowGrid_, &QAbstractItemView::doubleClicked, this, [this, activated](const QModelIndex& i) {
            if (i.isValid()) activated(*this, i.row());
        });
    belowRoom_ = new QWidget(this);
    belowRoom_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

bool BrowseWindow::belowShown() const
{
    return below_ && !below_->isHidden();
}

bool BrowseWindow::ShowBelow(const dao::Variant& key)
{
    const BrowseRowsBelow* d = belowDesc();
    if (!d || key.isNull() || inDetail_ != belowInDetail_) return false;
    belowKey_ = key;
    if (d->captionFor) belowCaption_->setText(QString::fromStdString(d->captionFor(key)));
    if (d->gridHeightAbove > 0) aboveGrid()->setFixedHeight(d->gridHeightAbove);
    belowRoom_->hide();
    below_->show();
    RefillBelow();
    emit rowsBelowToggled(true);
    return true;
}

bool BrowseWindow::RefillBelow()
{
    if (!belowShown()) return false;
    const BrowseDesc& d = belowModel_->desc();
    try {
        const dao::QueryParams& above = aboveModel()->criteria().params;
        belowModel_->setCriteria(keyedCriteria(d, above, belowDesc()->keyParam, belowKey_));
        belowModel_->fetchAll();
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
        return false;
    }
    return true;
}

void BrowseWindow::HideBelow()
{
    if (!below_) return;
    const bool was = belowShown();
    below_->hide();
    belowRoom_->show();
    const int height = aboveModel()->desc().gridHeight;
    if (belowDesc()->gridHeightAbove > 0 && height > 0) aboveGrid()->setFixedHeight(height);
    belowKey_ = dao::Variant(dao::Null);
    if (was) emit rowsBelowToggled(false);
}

QWidget* BrowseWindow::buildSums()
{
    const auto& sums = model_->desc().sums;
    if (!sums) return nullptr;
    auto* bottom = new QWidget(this);
    bottom->setObjectName("fraSums");
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    if (!sums->caption.empty()) {
        row->addStretch();
        row->addWidget(new QLabel(QString::fromStdString(sums->caption), bottom));
    }
    for (const BrowseSumBox& b : sums->boxes) {
        if (!b.caption.empty()) row->addWidget(new QLabel(QString::fromStdString(b.caption), bottom));
        auto* box = new QLineEdit(bottom);
        box->setObjectName(QString::fromStdString(b.name));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        row->addWidget(box);
        sumBoxes_.push_back(box);
    }
    if (sumsInFile()) {
        std::vector<std::string> counted;
        for (const BrowseSumBox& b : sums->boxes)
            if (model_->columnOf(b.column) >= 0) counted.push_back(b.column);
        model_->setCountedSums(std::move(counted));
    }
    // Before any slot a view connects later, so it sees the rows summed. A
    // list longer than its first page is summed once that page is painted.
    connect(model_, &BrowseModel::reloaded, bottom, [this] {
        if (!sumsInFile() || !model_->canFetchMore()) {
            sumsPending_ = false;
            fillSums();
            return;
        }
        for (QLineEdit* b : sumBoxes_) {
            b->clear();
            b->setPlaceholderText(tr("counting…"));
        }
        sumsPending_ = true;
        afterPaint(model_);
    });
    return bottom;
}

bool BrowseWindow::sumsInFile() const
{
    const BrowseDesc& desc = model_->desc();
    const BrowseSums& sums = *desc.sums;
    if (sums.counts || desc.rowFilter) return false;
    for (const BrowseSumBox& b : sums.boxes)
        if (model_->columnOf(b.column) >= 0 &&
            (desc.computed.contains(b.column) || desc.lookedUp.contains(b.column) ||
             b.column == desc.lineNumberColumn))
            return false;
    return true;
}

void BrowseWindow::fillSums()
{
    const BrowseSums& sums = *model_->desc().sums;
    for (QLineEdit* b : sumBoxes_) {
        b->clear();
        b->setPlaceholderText({});
    }
    const BrowseDesc& desc = model_->desc();
    const auto& columns = desc.query.columns;
    std::vector<std::string> summed;
    for (const BrowseSumBox& b : sums.boxes)
        if (model_->columnOf(b.column) >= 0) summed.push_back(b.column);
    const bool inFile = sumsInFile();
    std::map<std::string, dao::Currency> totals;
    if (inFile) {
        // Every row is the file's own: one aggregate, no row read beyond the first page.
        if (sums.blankWhenEmpty && model_->rowCount() == 0) return;
        try {
            // Summed with the count (setCountedSums), in its pieces.
            model_->countTotals();
            for (const std::string& name : summed) {
                const auto at = model_->countedSums().find(name);
                totals[name] = at == model_->countedSums().end() ? dao::Currency() : at->second;
            }
        } catch (const std::exception& e) {
            // As a failed read of the rows tells: the boxes stay blank.
            emit model_->fetchFailed(QString::fromStdString(e.what()));
            return;
        }
    } else {
        model_->fetchAll();
        if (sums.blankWhenEmpty && model_->rowCount() == 0) return;
        for (const std::string& name : summed) {
            const int c = model_->columnOf(name);
            dao::Currency sum;
            for (int r = 0; r < model_->rowCount(); ++r) {
                if (sums.counts && !sums.counts(*model_, r)) continue;
                const dao::Variant v = model_->value(r, c);
                if (!v.isNull() && !v.isEmpty()) sum = sum + v.toCurrency();
            }
            totals[name] = sum;
        }
    }
    for (std::size_t i = 0; i < sums.boxes.size(); ++i) {
        const BrowseSumBox& b = sums.boxes[i];
        QString text;
        if (b.text) {
            text = b.text(totals);
        } else if (const int c = model_->columnOf(b.column); c >= 0) {
            text = QString::fromStdString(
                dao::formatColumn(columns[static_cast<std::size_t>(c)], dao::Variant(totals[b.column])));
        }
        sumBoxes_[i]->setText(text);
    }
}

QLineEdit* BrowseWindow::sumBox(const std::string& name) const
{
    for (QLineEdit* b : sumBoxes_)
        if (b->objectName().toStdString() == name) return b;
    return nullptr;
}

QWidget* BrowseWindow::buildPanel()
{
    const auto& filters = model_->desc().filters;
    if (filters.empty()) return nullptr;
    const std::vector<BrowseFilterValue> start = initialFilterValues(model_->desc());
    auto* panel = new QWidget(this);
    panel->setObjectName("fraFilters");
    panel_ = panel;
    auto* lay = new QGridLayout(panel);
    lay->setContentsMargins(0, 0, 0, 0);
    int nextRow = 0;
    auto dateText = [](const dao::Variant& v) {
        return blank(v) ? QString() : QString::fromStdString(v.toDate().toDmy());
    };
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const BrowseFilter& f = filters[i];
        const int row = f.panelRow >= 0 ? f.panelRow : nextRow;
        nextRow = std::max(nextRow, row + 1);
        const int lc = 2 * std::max(0, f.panelColumn);  // the label's column; the control's is next
        FilterControls fc;
        QLabel* label = nullptr;
        const QString caption = QString::fromStdString(f.caption);
        switch (f.kind) {
        case BrowseFilter::Kind::DateRange: {
            lay->addWidget(label = new QLabel(caption, panel), row, lc);
            fc.from = new QLineEdit(dateText(start[i].from), panel);
            fc.upto = new QLineEdit(dateText(start[i].upto), panel);
            for (QLineEdit* e : {fc.from, fc.upto}) {
                e->setMaxLength(10);
                e->setPlaceholderText("dd/mm/yyyy");
            }
            fc.from->setObjectName(QStringLiteral("txtFrom%1").arg(i));
            fc.upto->setObjectName(QStringLiteral("txtUpto%1").arg(i));
            auto* pair = new QHBoxLayout;
            pair->addWidget(new QLabel(tr("From"), panel));
            pair->addWidget(fc.from);
            pair->addWidget(new QLabel(tr("Upto"), panel));
            pair->addWidget(fc.upto);
            pair->addStretch();
            lay->addLayout(pair, row, lc + 1);
            break;
        }
        case BrowseFilter::Kind::Text:
            lay->addWidget(label = new QLabel(caption, panel), row, lc);
            fc.text = new QLineEdit(QString::fromStdString(start[i].text), panel);
            fc.text->setObjectName(QStringLiteral("txtFilter%1").arg(i));
            lay->addWidget(fc.text, row, lc + 1);
            if (f.refillOnType) {
                const int at = static_cast<int>(i);
                connect(fc.text, &QLineEdit::textChanged, this, [this, at] { filterTyped(at); });
            }
            break;
        case BrowseFilter::Kind::Choice:
            // Option buttons carry the caption on their frame.
            if (f.choiceNames.empty()) lay->addWidget(label = new QLabel(caption, panel), row, lc);
            fc.choice = new QComboBox(panel);
            fc.choice->setObjectName(QStringLiteral("cboFilter%1").arg(i));
            for (const auto& c : f.choices) fc.choice->addItem(QString::fromStdString(c.first));
            fc.choice->setCurrentIndex(start[i].choice);
            lay->addWidget(fc.choice, row, lc + 1);
            connect(fc.choice, &QComboBox::activated, this, [this] { Refresh(); });
            if (!f.choiceNames.empty()) {
                // Option buttons in place of the list, which still holds the choice.
                fc.choice->hide();
                auto* options = new QGroupBox(caption, panel);
                options->setObjectName(QStringLiteral("fraOption%1").arg(i));
                auto* ol = new QHBoxLayout(options);
                QComboBox* list = fc.choice;
                for (std::size_t k = 0; k < f.choiceNames.size() && k < f.choices.size(); ++k) {
                    if (f.choiceNames[k].empty()) continue;
                    if (f.choiceButtons) {
                        auto* p = new QPushButton(QString::fromStdString(f.choices[k].first), options);
                        p->setObjectName(QString::fromStdString(f.choiceNames[k]));
                        p->setAutoDefault(false);
                        ol->addWidget(p);
                        connect(p, &QPushButton::clicked, this, [this, list, k] {
                            list->setCurrentIndex(static_cast<int>(k));
                            Refresh();
                        });
                        continue;
                    }
                    auto* b = new QRadioButton(QString::fromStdString(f.choices[k].first), options);
                    b->setObjectName(QString::fromStdString(f.choiceNames[k]));
                    b->setChecked(static_cast<int>(k) == start[i].choice);
                    ol->addWidget(b);
                    connect(b, &QRadioButton::clicked, this, [this, list, k] {
                        list->setCurrentIndex(static_cast<int>(k));
                        Refresh();
                    });
                    connect(list, &QComboBox::currentIndexChanged, b, [b, k](int at) {
                        if (at == static_cast<int>(k)) b->setChecked(true);
                    });
                }
                lay->addWidget(options, row, lc, 1, 2);
            }
            break;
        case BrowseFilter::Kind::Check:
            fc.check = new QCheckBox(caption, panel);
            fc.check->setObjectName(QStringLiteral("chkFilter%1").arg(i));
            fc.check->setChecked(start[i].checked);
            lay->addWidget(fc.check, row, lc + 1);
            connect(fc.check, &QCheckBox::clicked, this, [this] { Refresh(); });
            break;
        case BrowseFilter::Kind::Combo:
            lay->addWidget(label = new QLabel(caption, panel), row, lc);
            fc.combo = new widgets::QDBCombo(panel);
            fc.combo->setObjectName(QStringLiteral("qdbFilter%1").arg(i));
            fc.combo->setForeColor(Qt::black);
            fc.combo->setBackColor(Qt::white);
            if (f.within.empty()) {
                fc.source = fillCombo(fc.combo, f.lookup);
            } else {
                for (std::size_t j = 0; j < filters.size(); ++j)
                    if (j != i && filters[j].kind == BrowseFilter::Kind::Combo && filters[j].name == f.within)
                        fc.within = static_cast<int>(j);
                if (fc.within < 0) qWarning("Browse filter %s: no combo %s to be narrowed by", f.name.c_str(), f.within.c_str());
                // The rows offered are those of the choice they were last read for.
                fc.source = fillCombo(fc.combo, f.lookup, [this, i, field = f.withinField](dao::Recordset& rs) {
                    if (i >= controls_.size() || controls_[i].withinCode == -1) return true;
                    const dao::Variant v = rs.value(field);
                    return !v.isNull() && v.toLong() == controls_[i].withinCode;
                });
            }
            if (!blank(start[i].code) && start[i].code.toLong() != -1) fc.combo->setValue(start[i].code);
            lay->addWidget(fc.combo, row, lc + 1);
            break;
        }
        if (fc.upto && !f.name2.empty()) fc.upto->setObjectName(QString::fromStdString(f.name2));
        if (!f.name.empty()) {
            const QString name = QString::fromStdString(f.name);
            if (fc.from) fc.from->setObjectName(name);
            if (fc.text) fc.text->setObjectName(name);
            if (fc.choice) fc.choice->setObjectName(name);
            if (fc.check) fc.check->setObjectName(name);
            if (fc.combo) fc.combo->setObjectName(name);
        }
        // The label names its control (for the screen reader and Alt+key).
        if (label) {
            for (QWidget* c : std::initializer_list<QWidget*>{fc.from, fc.text, fc.choice, fc.combo})
                if (c) {
                    label->setBuddy(c);
                    break;
                }
        }
        controls_.push_back(fc);
        // What the control acts on first: a value of its own, else what it starts with.
        dao::Variant first = f.remembered;
        if (blank(first)) {
            if (f.kind == BrowseFilter::Kind::Combo) first = start[i].code;
            else if (f.kind == BrowseFilter::Kind::Text) first = start[i].text;
        }
        remembered_.push_back(first);
    }
    for (int c = 1; c < lay->columnCount(); c += 2) lay->setColumnStretch(c, 1);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const int j = controls_[i].within;
        if (j < 0) continue;
        rereadNarrowed(static_cast<int>(i));
        if (filters[i].withinClearsFirst)
            connect(controls_[static_cast<std::size_t>(j)].combo, &widgets::QDBCombo::codeChanged, this,
                    [this, i] { rereadNarrowed(static_cast<int>(i)); });
    }
    return panel;
}

long BrowseWindow::withinChoice(int i) const
{
    const widgets::QDBCombo* combo = controls_[static_cast<std::size_t>(i)].combo;
    if (!combo || combo->text().trimmed().isEmpty()) return -1;
    const dao::Variant code = combo->Value();
    return code.isNull() ? -1 : static_cast<long>(code.toLong());
}

void BrowseWindow::rereadNarrowed(int i)
{
    FilterControls& fc = controls_[static_cast<std::size_t>(i)];
    if (fc.within < 0) return;
    const long now = withinChoice(fc.within);
    if (now == fc.withinCode) return;
    fc.withinCode = now;
    fc.combo->setRecordSource(fc.combo->RecordSource());
}

void BrowseWindow::addTopWidget(QWidget* w)
{
    layout_->insertWidget(topWidgets_++, w);
}

void BrowseWindow::addBottomWidget(QWidget* w)
{
    layout_->insertWidget(layout_->indexOf(buttons_), w);
}

void BrowseWindow::addButton(QPushButton* b)
{
    b->setAutoDefault(false);
    buttons_->insertWidget(buttons_->indexOf(zoom_), b);
}

QWidget* BrowseWindow::filterControl(int i, int part) const
{
    if (i < 0 || i >= static_cast<int>(controls_.size())) return nullptr;
    const FilterControls& fc = controls_[static_cast<std::size_t>(i)];
    if (fc.from) return part == 0 ? static_cast<QWidget*>(fc.from) : fc.upto;
    if (fc.text) return fc.text;
    if (fc.choice) return fc.choice;
    if (fc.combo) return fc.combo;
    return fc.check;
}

int BrowseWindow::choice(int i) const
{
    if (i < 0 || i >= static_cast<int>(controls_.size())) return -1;
    const QComboBox* list = controls_[static_cast<std::size_t>(i)].choice;
    return list ? list->currentIndex() : -1;
}

void BrowseWindow::setChoice(int i, int index)
{
    if (i < 0 || i >= static_cast<int>(controls_.size())) return;
    if (QComboBox* list = controls_[static_cast<std::size_t>(i)].choice) list->setCurrentIndex(index);
}

widgets::QDBCombo* BrowseWindow::filterCombo(int i) const
{
    if (i < 0 || i >= static_cast<int>(controls_.size())) return nullptr;
    return controls_[static_cast<std::size_t>(i)].combo;
}

std::optional<dao::Variant> BrowseWindow::comboCode(int i, bool quiet)
{
    widgets::QDBCombo* combo = controls_[static_cast<std::size_t>(i)].combo;
    if (combo->text().trimmed().isEmpty()) return dao::Variant(-1);
    const dao::Variant code = combo->Value();
    if (!code.isNull()) return code;
    if (!quiet) {
        const std::string what = dao::trim(model_->desc().filters[static_cast<std::size_t>(i)].caption);
        widgets::MsgBox("\"" + combo->text().trimmed().toStdString() + "\" is not in the " + what +
                            " list. Choose one from the list or clear the box.",
                        widgets::msgbox::Exclamation, model_->desc().caption);
    }
    return std::nullopt;
}

void BrowseWindow::filterLeft(int i)
{
    const BrowseFilter& f = model_->desc().filters[static_cast<std::size_t>(i)];
    const FilterControls& fc = controls_[static_cast<std::size_t>(i)];
    dao::Variant now;
    bool same = false;
    const dao::Variant& last = remembered_[static_cast<std::size_t>(i)];
    if (fc.combo) {
        const auto code = comboCode(i, false);
        if (!code) return;  // told; the list stays as it was
        now = *code;
        same = !blank(last) && last.toLong() == now.toLong();
    } else if (fc.text) {
        const std::string text = fc.text->text().toStdString();
        if (f.match == BrowseFilter::Match::Number && !dao::trim(text).empty() && !browseNumber(dao::trim(text))) {
            widgets::MsgBox("Enter a number for " + dao::trim(f.caption) + ".", widgets::msgbox::Exclamation,
                            model_->desc().caption);
            return;
        }
        now = text;
        same = !blank(last) ? last.toString() == text : text.empty();
    } else if (fc.from) {
        now = (fc.from->text() + "|" + fc.upto->text()).toStdString();
        same = !blank(last) && last.toString() == now.toString();
    } else {
        return;  // a choice or a check box refills as it is changed
    }
    if (same && !f.refillAlways) return;
    remembered_[static_cast<std::size_t>(i)] = now;
    Refresh();
}

void BrowseWindow::filterTyped(int i)
{
    const FilterControls& fc = controls_[static_cast<std::size_t>(i)];
    const std::string text = fc.text->text().toStdString();
    const dao::Variant& last = remembered_[static_cast<std::size_t>(i)];
    if (dao::trim(blank(last) ? std::string() : last.toString()) == dao::trim(text)) return;
    remembered_[static_cast<std::size_t>(i)] = text;
    Refresh();
}

std::optional<std::vector<BrowseFilterValue>> BrowseWindow::readPanel(bool quiet)
{
    std::vector<BrowseFilterValue> values;
    const std::string& caption = model_->desc().caption;
    for (const FilterControls& fc : controls_) {
        BrowseFilterValue v;
        if (fc.from) {
            const bool openEnded = model_->desc().filters[values.size()].openEnded;
            for (QLineEdit* e : {fc.from, fc.upto}) {
                if (openEnded && e->text().trimmed().isEmpty()) continue;  // no bound that side
                const auto d = dao::Date::fromDmy(e->text().trimmed().toStdString());
                if (!d) {
                    if (quiet) return std::nullopt;
                    widgets::MsgBox("Enter a valid date (dd/mm/yyyy).", widgets::msgbox::Exclamation, caption);
                    e->setFocus();
                    e->selectAll();
                    return std::nullopt;
                }
                (e == fc.from ? v.from : v.upto) = d->dateOnly();
            }
            // Open-ended, an Upto before the From simply lists nothing.
            if (!openEnded && v.upto.toDate() < v.from.toDate()) {
                if (quiet) return std::nullopt;
                widgets::MsgBox("The Upto date is before the From date.", widgets::msgbox::Exclamation, caption);
                fc.upto->setFocus();
                return std::nullopt;
            }
        }
        if (fc.text) {
            v.text = fc.text->text().toStdString();
            const BrowseFilter& f = model_->desc().filters[values.size()];
            if (f.match == BrowseFilter::Match::Number && !dao::trim(v.text).empty() && !browseNumber(dao::trim(v.text))) {
                if (quiet) return std::nullopt;
                widgets::MsgBox("Enter a number for " + dao::trim(f.caption) + ".", widgets::msgbox::Exclamation, caption);
                fc.text->setFocus();
                fc.text->selectAll();
                return std::nullopt;
            }
        }
        if (fc.combo) {
            const auto code = comboCode(static_cast<int>(values.size()), quiet);
            if (!code) {
                if (!quiet) fc.combo->setFocus();
                return std::nullopt;
            }
            v.code = *code;
        }
        if (fc.choice) v.choice = fc.choice->currentIndex();
        if (fc.check) v.checked = fc.check->isChecked();
        values.push_back(v);
    }
    return values;
}

bool BrowseWindow::Refresh()
{
    if (inDetail_ && model_->desc().panelInDetail) {
        const auto values = readPanel(false);
        if (!values) return false;
        try {
            model_->setCriteria(criteriaFor(model_->desc(), *values));
        } catch (const std::exception& e) {
            widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
            return false;
        }
        return ShowDetail(detailKey_);
    }
    if (inDetail_) {
        zoomOver();  // the second state's rows read again, in place
        return true;
    }
    if (model_->desc().sortAndFilterOnce) {
        columnFilter_.clear();
        model_->setMarkedColumns({});
        model_->sortBy({}, Qt::AscendingOrder, false);  // the read below orders it
        grid_->horizontalHeader()->setSortIndicatorShown(false);
    }
    const auto values = readPanel(false);
    return values && apply(*values);
}

bool BrowseWindow::apply(const std::vector<BrowseFilterValue>& values)
{
    widgets::BusyCursor busy;
    const int row = grid_->currentRow();
    try {
        dao::QueryParams year;
        if (const auto& step = model_->desc().yearStep)
            year[step->param] = year_ ? dao::Variant(*year_) : dao::Variant(dao::Null);
        BrowseCriteria c = criteriaFor(model_->desc(), values, year);
        if (model_->desc().readable && !model_->desc().readable(c)) return false;
        dropColumnFiltersOnChange(values);
        if (!columnFilter_.empty()) {
            if (model_->desc().columnFilterAlone) {
                // The fixed condition (the agency) is never dropped.
                c.where.clear();
                addCondition(c.where, model_->desc().where);
            }
            for (const auto& [column, one] : columnFilter_)
                GridNamedCondition(one, "KdColumn" + std::to_string(column) + "_", c.where, c.params);
        }
        // The count and the totals follow the first page (countLater).
        model_->setCriteria(std::move(c));
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
        return false;
    }
    if (const auto& hide = model_->desc().hiddenColumns) {
        const std::set<std::string> hidden = hide(values);
        const auto& columns = model_->desc().query.columns;
        for (std::size_t i = 0; i < columns.size(); ++i)
            grid_->setColumnHidden(static_cast<int>(i), hidden.count(columns[i].name) > 0);
        totals_->update();
        if (groups_) groups_->update();
    }
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(std::clamp(row, 0, model_->rowCount() - 1), 0));
    if (const std::string& empty = model_->desc().emptyMessage; !empty.empty()) {
        grid_->setEnabled(model_->rowCount() > 0);
        if (model_->rowCount() == 0) widgets::MsgBox(empty, widgets::msgbox::Critical);
    }
    return true;
}

bool BrowseWindow::Zoom()
{
    BrowseModel* m = activeModel();
    const int row = activeGrid()->currentRow();
    const BrowseDesc& d = m->desc();
    if (!inDetail_ && detailModel_) {
        if (row < 0) {
            QApplication::beep();
            return false;
        }
        return ShowDetail(m->key(row));
    }
    if ((!d.zoom && !d.zoomForm) || row < 0) {
        QApplication::beep();
        return false;
    }
    if (!d.zoomForm) {
        d.zoom(m->key(row));
        return true;
    }
    return openForm(d.zoomForm, m->key(row), d.caption);
}

bool BrowseWindow::PressButton(int row, const std::string& column)
{
    const BrowseDesc& d = model_->desc();
    const auto button = d.buttonColumns.find(column);
    if (inDetail_ || button == d.buttonColumns.end() || row < 0 || row >= model_->rowCount()) return false;
    return openForm(button->second, model_->key(row), d.caption);
}

bool BrowseWindow::openForm(const std::function<bool(const dao::Variant&, BrowseZoomOver)>& open,
                            const dao::Variant& key, const std::string& caption)
{
    // The form may be modal and be over before the call returns.
    QPointer<BrowseWindow> self(this);
    auto waiting = std::make_shared<bool>(true);
    setEnabled(false);
    bool opened = false;
    try {
        opened = open(key, BrowseZoomOver{[self, waiting](bool reread) {
            if (!*waiting) return;
            *waiting = false;
            if (self) self->zoomOver(reread);
        }});
    } catch (const std::exception& e) {
        // A form that could not open (its account unreadable) leaves the list usable.
        widgets::MsgBox(std::string("The entry could not be opened.\n") + e.what(),
                        widgets::msgbox::OKOnly | widgets::msgbox::Critical, caption);
        opened = false;
    }
    if (!opened && *waiting && self) {
        *waiting = false;
        setEnabled(true);
    }
    return opened;
}

void BrowseWindow::zoomOver(bool reread)
{
    setEnabled(true);
    if (!reread) return;
    if (inDetail_ && detailModel_->desc().zoomOverShowsList) {
        ShowList();
        return;
    }
    if (inDetail_) {
        const int row = detailGrid_->currentRow();
        try {
            detailModel_->reload();
        } catch (const std::exception& e) {
            widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
            return;
        }
        if (detailModel_->rowCount() > 0)
            detailGrid_->setCurrentIndex(detailModel_->index(std::clamp(row, 0, detailModel_->rowCount() - 1), 0));
        return;
    }
    // The row the user was on stays current (apply keeps its place).
    if (const auto values = readPanel(true)) {
        apply(*values);
        return;
    }
    try {
        model_->reload();
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
    }
}

bool BrowseWindow::ShowDetail(const dao::Variant& key)
{
    if (!detailModel_) return false;
    const BrowseDesc& d = detailModel_->desc();
    const dao::QueryParams panel = model_->desc().panelInDetail ? model_->criteria().params : dao::QueryParams{};
    try {
        detailModel_->setCriteria(keyedCriteria(d, panel, model_->desc().detailKeyParam, key));
        detailModel_->countTotals();
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
        return false;
    }
    detailKey_ = key;
    inDetail_ = true;
    if (panel_ && !model_->desc().panelInDetail) panel_->hide();
    grid_->hide();
    totals_->hide();
    if (groups_) groups_->hide();
    if (detailGroups_) detailGroups_->show();
    detailGrid_->show();
    detailTotals_->setVisible(d.totalsLine);
    back_->setEnabled(true);
    if (detailModel_->rowCount() > 0) detailGrid_->setCurrentIndex(detailModel_->index(0, 0));
    showCounts();
    if (isVisible()) fitToColumns();
    detailGrid_->setFocus();
    HideBelow();
    emit stateChanged(true);
    return true;
}

void BrowseWindow::ShowList()
{
    if (!detailModel_) return;
    inDetail_ = false;
    detailGrid_->hide();
    detailTotals_->hide();
    if (detailGroups_) detailGroups_->hide();
    if (panel_) panel_->show();
    if (groups_) groups_->show();
    grid_->show();
    totals_->setVisible(model_->desc().totalsLine);
    back_->setEnabled(false);
    if (const auto values = readPanel(true))
        apply(*values);
    else
        showCounts();
    if (isVisible()) fitToColumns();
    grid_->setFocus();
    HideBelow();
    emit stateChanged(false);
}

void BrowseWindow::CloseWindow()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void BrowseWindow::headingClicked(int section)
{
    const BrowseDesc::SortButtons mode = model_->desc().sortButtons;
    if (mode == BrowseDesc::SortButtons::FirstMarked || mode == BrowseDesc::SortButtons::Marked) {
        // A heading marks its column for the sort buttons; Ctrl or Shift adds to the marks.
        std::vector<int> marked = model_->markedColumns();
        if (headingModifiers_ & (Qt::ControlModifier | Qt::ShiftModifier)) {
            if (const auto at = std::find(marked.begin(), marked.end(), section); at != marked.end())
                marked.erase(at);
            else
                marked.push_back(section);
        } else {
            marked = {section};
        }
        std::sort(marked.begin(), marked.end());
        model_->setMarkedColumns(std::move(marked));
        return;
    }
    if (!model_->sortable(section)) return;
    Qt::SortOrder order = model_->sortColumn() == section && model_->sortOrder() == Qt::AscendingOrder
                              ? Qt::DescendingOrder
                              : Qt::AscendingOrder;
    if (mode == BrowseDesc::SortButtons::CurrentColumn) order = Qt::AscendingOrder;  // the buttons give the other way
    if (!sortColumns({section}, order)) return;
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(0, section));
}

bool BrowseWindow::SortBy(Qt::SortOrder order)
{
    std::vector<int> columns;
    switch (model_->desc().sortButtons) {
    case BrowseDesc::SortButtons::None: return false;
    case BrowseDesc::SortButtons::CurrentColumn: {
        const QModelIndex cur = grid_->currentIndex();
        if (!cur.isValid()) return false;
        columns = {cur.column()};
        break;
    }
    case BrowseDesc::SortButtons::FirstMarked:
        // The first mark decides, sortable or not: an unsortable one lists in the default order.
        if (const std::vector<int> marked = model_->markedColumns(); !marked.empty()) columns = {marked.front()};
        break;
    case BrowseDesc::SortButtons::Marked: columns = model_->markedColumns(); break;
    }
    return sortColumns(std::move(columns), order);
}

bool BrowseWindow::sortColumns(std::vector<int> columns, Qt::SortOrder order)
{
    const int row = grid_->currentRow();
    const int col = std::max(0, grid_->currentIndex().column());
    try {
        model_->sortBy(std::move(columns), order);
    } catch (const std::exception& e) {
        widgets::MsgBox(e.what(), widgets::msgbox::Critical, model_->desc().caption);
        return false;
    }
    QHeaderView* h = grid_->horizontalHeader();
    h->setSortIndicatorShown(model_->sortColumn() >= 0);
    if (model_->sortColumn() >= 0) h->setSortIndicator(model_->sortColumn(), order);
    if (model_->rowCount() > 0) grid_->setCurrentIndex(model_->index(std::clamp(row, 0, model_->rowCount() - 1), col));
    emit sorted(model_->sortColumns(), order);
    return true;
}

std::string BrowseWindow::columnFilterSql() const
{
    std::string sql;
    for (const auto& [column, one] : columnFilter_)
        if (!one.sql.empty()) sql += (sql.empty() ? "(" : " AND (") + one.sql + ")";
    return sql;
}

void BrowseWindow::columnFilterChosen(const GridFilterChoice& choice)
{
    if (choice.column < 0 || !popups_ || choice.column >= static_cast<int>(popups_->columns().size())) return;
    GridCondition c;
    if (model_->desc().columnFilterHook) {
        const std::optional<GridCondition> own = model_->desc().columnFilterHook(*this, choice);
        if (!own) return;  // refused and told: the list stays
        c = *own;
    } else {
        c = GridFilterCondition(popups_->columns()[static_cast<std::size_t>(choice.column)], choice.op, choice.value);
    }
    if (!c.refusal.empty()) {
        widgets::MsgBox(c.refusal, widgets::msgbox::Exclamation, model_->desc().caption);
        return;
    }
    const auto values = readPanel(false);
    if (!values) return;
    // A picker changed but not yet read: its change goes first, then this condition.
    dropColumnFiltersOnChange(*values);
    const std::map<int, GridCondition> before = columnFilter_;
    if (c.sql.empty() || model_->desc().singleColumnFilter) columnFilter_.clear();
    if (!c.sql.empty()) columnFilter_[choice.column] = c;
    if (!apply(*values)) columnFilter_ = before;
}

void BrowseWindow::dropColumnFiltersOnChange(const std::vector<BrowseFilterValue>& values)
{
    const auto& filters = model_->desc().filters;
    for (std::size_t i = 0; i < filters.size() && i < values.size(); ++i) {
        if (!filters[i].dropsColumnFilters) continue;
        const dao::Variant now = blank(values[i].code) ? dao::Variant(-1) : values[i].code;
        const auto seen = readWithCodes_.find(i);
        if (seen != readWithCodes_.end() && seen->second.toLong() != now.toLong()) columnFilter_.clear();
        readWithCodes_[i] = now;
    }
}

void BrowseWindow::countLater(BrowseModel* m)
{
    if (m->totalsKnown()) return;
    // Every row in hand: counted from them, no query.
    if (!m->canFetchMore()) {
        m->countTotals();
        return;
    }
    afterPaint(m);
}

void BrowseWindow::afterPaint(BrowseModel* m)
{
    // Counted once the page is on screen, not before its first paint.
    countAfterPaint_ = true;
    (m == detailModel_ ? detailGrid_ : grid_)->viewport()->update();
}

void BrowseWindow::countNow()
{
    // A new reading while counting goes on in the same run of pieces: the
    // model started its count again from nothing.
    for (BrowseModel* m : {model_, detailModel_}) {
        if (!m || m->totalsKnown()) continue;
        try {
            if (!m->countPiece()) {
                showCounts();
                QTimer::singleShot(0, this, [this] { countNow(); });
                return;
            }
        } catch (const std::exception& e) {
            // The count stays untold until the next reading.
            counting_ = false;
            sumsPending_ = false;
            widgets::MsgBox(e.what(), widgets::msgbox::Critical, m->desc().caption);
            showCounts();
            return;
        }
    }
    counting_ = false;
    if (sumsPending_) {
        sumsPending_ = false;
        fillSums();
    }
    showCounts();
    emit countsShown();
}

void BrowseWindow::showCounts()
{
    BrowseModel* m = activeModel();
    const long shown = m->rowCount();
    const BrowseDesc& d = m->desc();
    // Read to its end while the count was still to come: the rows are the count.
    if (!m->totalsKnown() && !m->canFetchMore()) m->countTotals();
    if (!m->totalsKnown()) {
        rows_->setText(d.countText ? tr("counting…") : tr("%1 of … rows, counting").arg(shown));
    } else {
        const long all = m->totalRows();
        if (d.countText)
            rows_->setText(d.countText(all));
        else
            rows_->setText(shown < all ? tr("%1 of %2 rows").arg(shown).arg(all)
                                        : all == 1 ? tr("1 row") : tr("%1 rows").arg(all));
    }
    // In the list a row opens the second state.
    const bool zooms = d.zoom || d.zoomForm || (!inDetail_ && detailModel_);
    zoom_->setEnabled(zooms && shown > 0);
    (inDetail_ ? detailTotals_ : totals_)->update();
}

bool BrowseWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The page is being painted: the count follows it on the event loop.
    if (event->type() == QEvent::Paint && countAfterPaint_ &&
        (watched == grid_->viewport() || (detailGrid_ && watched == detailGrid_->viewport()))) {
        countAfterPaint_ = false;
        if (!counting_) {
            counting_ = true;
            QTimer::singleShot(0, this, [this] { countNow(); });
        }
    }
    if (watched == grid_->horizontalHeader()->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        headingModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                           !(k->modifiers() & Qt::ControlModifier);
        if (watched == grid_ || (detailGrid_ && watched == detailGrid_)) {
            if (enter) {
                Zoom();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                CloseWindow();
                return true;
            }
        } else if (enter && !model_->desc().refillOnLeave) {
            // An open combo list takes its own Enter.
            if (auto* combo = qobject_cast<widgets::QDBCombo*>(watched); combo && combo->isListOpen())
                return QWidget::eventFilter(watched, event);
            // Enter in a filter box runs the query with what was typed.
            Refresh();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && model_->desc().refillOnLeave) {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const FilterControls& fc = controls_[i];
            if (watched == fc.text || watched == fc.combo || watched == fc.from || watched == fc.upto) {
                // A pop-up of the control itself (its list, a menu) is not leaving it.
                if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
                filterLeft(static_cast<int>(i));
                break;
            }
        }
    }
    // A combo narrowed by the one left follows its choice, after the list was read.
    if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        for (std::size_t i = 0; i < controls_.size(); ++i)
            if (const int j = controls_[i].within;
                j >= 0 && watched == controls_[static_cast<std::size_t>(j)].combo && !model_->desc().filters[i].withinClearsFirst)
                rereadNarrowed(static_cast<int>(i));
    return QWidget::eventFilter(watched, event);
}

void BrowseWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (fitted_ || event->spontaneous()) return;
    fitted_ = true;
    if (model_->desc().gridFocusOnActivate) {
        // Inside the MDI area a child is activated without an activation event of its own.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            connect(sub, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates was, Qt::WindowStates now) {
                        if (!(was & Qt::WindowActive) && (now & Qt::WindowActive)) focusGridLater();
                    });
        if (isActiveWindow()) focusGridLater();
    }
    openingWidth_ = width();
    fitToColumns();
    FitFormAtLoad(this);
}

void BrowseWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && model_->desc().gridFocusOnActivate && window() == this &&
        isActiveWindow())
        focusGridLater();
}

void BrowseWindow::focusGridLater()
{
    QTimer::singleShot(0, this, [this] {
        if (isEnabled() && activeGrid()->isVisible()) activeGrid()->setFocus(Qt::ActiveWindowFocusReason);
    });
}

int BrowseWindow::wholeColumnsWidth() const
{
    const QMargins m = layout()->contentsMargins();
    return ui::wholeColumnsWidth(activeGrid()) + m.left() + m.right();
}

void BrowseWindow::fitToColumns()
{
    // Never narrower than the window opened or its own controls need.
    const int want = std::max({openingWidth_, wholeColumnsWidth(), minimumSizeHint().width(), minimumWidth()});
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (frame->isMaximized() || frame->isMinimized()) return;
        QMargins around = frame->contentsMargins();
        if (frame->layout()) around += frame->layout()->contentsMargins();
        const QMdiArea* area = frame->mdiArea();
        const int room = area ? area->viewport()->width() : QWIDGETSIZE_MAX;
        const int width = std::max(std::min(want + around.left() + around.right(), room), frame->minimumWidth());
        frame->resize(width, frame->height());
        // Grown past the area's right edge: moved back into it.
        if (area && frame->x() + frame->width() > room) frame->move(std::max(0, room - frame->width()), frame->y());
        return;
    }
    if (!isWindow()) return;  // a part of another form: that form is sized
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const int around = frameGeometry().width() - geometry().width();
    resize(std::max(std::min(want, avail.width() - around), minimumWidth()), height());
    if (frameGeometry().right() > avail.right()) move(std::max(avail.left(), avail.right() + 1 - frameGeometry().width()), y());
}

void BrowseWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        CloseWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kd::ui
