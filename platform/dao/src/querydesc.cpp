/*
 * Turns a query description and named parameters into SQL with positional marks, runs it, and
 * formats the column values for display. The SQL is put together first, with the description's
 * query as a subquery and the extra filter and order around it. Only then does bindQuery replace
 * the names, so marks and values line up from left to right across all the pieces. The same
 * scanner serves andWhere, which uses it just to find the names in a condition. The formatting at
 * the end is independent of the query part and keeps no state.
 */
#include <dao/error.h>
#include <dao/format.h>
#include <dao/querydesc.h>
#include <dao/query_where.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace dao {

// The pointer refers into this description's own columns, so it must not outlive them. The first
// of two equal names wins, and an unknown name gives null, which callers have to test for.
const QueryColumn* QueryDesc::column(const std::string& name) const
{
    for (const QueryColumn& c : columns)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

// Copies `sql` into `out`, handing each ":Name" outside quotes to `onName`,
// which writes what stands in its place.
template <class OnName>
void scanParameters(const std::string& sql, std::string& out, OnName onName)
{
    out.reserve(sql.size());
    char quote = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (quote) {
            out += c;
            if (c == quote && quote == ']' && i + 1 < sql.size() && sql[i + 1] == ']') {
                out += sql[++i];  // a doubled ']' stays inside the name
                continue;
            }
            // A doubled '' needs no case of its own: the first quote closes and the second opens
            // again at once, so in 'it''s :x' the :x is still copied as text.
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '[') {
            quote = c == '[' ? ']' : c;
            out += c;
            continue;
        }
        // A letter or underscore must follow the colon, so 12:30 outside quotes passes through
        // unchanged.
        const bool starts = c == ':' && i + 1 < sql.size() &&
                            (std::isalpha(static_cast<unsigned char>(sql[i + 1])) || sql[i + 1] == '_');
        if (!starts) {
            out += c;
            continue;
        }
        std::size_t j = i + 1;
        while (j < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_')) ++j;
        onName(sql.substr(i + 1, j - i - 1));
        // The loop's own ++i then lands on the first character after the name.
        i = j - 1;
    }
}

}  // namespace

// A name used twice yields two marks and two values. Names in params that the SQL doesn't mention
// are ignored.
BoundQuery bindQuery(const std::string& sql, const QueryParams& params)
{
    BoundQuery out;
    scanParameters(sql, out.sql, [&](const std::string& name) {
        const auto it = params.find(name);
        if (it == params.end()) raise(3061, "QueryDesc", "1");
        out.sql += '?';
        out.values.push_back(it->second);
    });
    return out;
}

// Each name in the condition gets this one value, replacing what params held under that name. The
// text keeps its names, to be bound later by bindQuery. A condition without a name throws before
// where or params change.
void andWhere(std::string& where, QueryParams& params, const std::string& condition, const Variant& value)
{
    std::string text;
    bool named = false;
    scanParameters(condition, text, [&](const std::string& name) {
        params[name] = value;
        named = true;
    });
    if (!named) throw std::invalid_argument("andWhere: the condition \"" + condition + "\" names no parameter");
    where += (where.empty() ? "" : " AND ") + condition;
}

// The SQL must already have a WHERE, as the condition is joined with AND. Values go at the end of
// params, so no mark may follow the place where the condition is added.
void andBound(std::string& sql, std::vector<Variant>& params, const std::string& condition,
              std::initializer_list<Variant> values)
{
    const auto marks = static_cast<std::size_t>(std::count(condition.begin(), condition.end(), '?'));
    if (marks != values.size())
        throw std::invalid_argument("andBound: the condition \"" + condition + "\" has " + std::to_string(marks) +
                                    " marks for " + std::to_string(values.size()) + " values");
    sql += " AND " + condition;
    params.insert(params.end(), values.begin(), values.end());
}

namespace {

std::string querySql(const QueryDesc& q, const std::string& extraWhere, const std::string& orderBy)
{
    // As a subquery, the description's SQL can hold its own WHERE or grouping, and the filter sees
    // its result columns by name.
    std::string sql = "SELECT * FROM (" + q.sql + ") AS q";
    if (!extraWhere.empty()) sql += " WHERE " + extraWhere;
    const std::string& order = orderBy.empty() ? q.defaultOrder : orderBy;
    if (!order.empty()) sql += " ORDER BY " + order;
    return sql;
}

}  // namespace

Recordset openQuery(Database& db, const QueryDesc& q, const QueryParams& params, const std::string& extraWhere,
                    const std::string& orderBy)
{
    BoundQuery b = bindQuery(querySql(q, extraWhere, orderBy), params);
    return db.openRecordset(b.sql, RecordsetType::Snapshot, opt::None, b.values);
}

Recordset openQueryForward(Database& db, const QueryDesc& q, const QueryParams& params,
                           const std::string& extraWhere, const std::string& orderBy)
{
    BoundQuery b = bindQuery(querySql(q, extraWhere, orderBy), params);
    return db.openRecordset(b.sql, RecordsetType::ForwardOnly, opt::None, b.values);
}

long countQuery(Database& db, const QueryDesc& q, const QueryParams& params, const std::string& extraWhere)
{
    // The order does not change the count; leaving it out spares a sort.
    std::string sql = "SELECT Count(*) AS n FROM (" + q.sql + ") AS q";
    if (!extraWhere.empty()) sql += " WHERE " + extraWhere;
    BoundQuery b = bindQuery(sql, params);
    Recordset rs = db.openRecordset(b.sql, RecordsetType::ForwardOnly, opt::None, b.values);
    const long n = rs.eof() ? 0 : static_cast<long>(rs.value("n").toLongLong());
    rs.close();
    return n;
}

bool queryHasRows(Database& db, const QueryDesc& q, const QueryParams& params, const std::string& extraWhere)
{
    std::string sql = "SELECT 1 FROM (" + q.sql + ") AS q";
    if (!extraWhere.empty()) sql += " WHERE " + extraWhere;
    // One row settles the answer, so the rest need not be fetched.
    sql += " LIMIT 1";
    BoundQuery b = bindQuery(sql, params);
    Recordset rs = db.openRecordset(b.sql, RecordsetType::ForwardOnly, opt::None, b.values);
    const bool any = !rs.eof();
    rs.close();
    return any;
}

namespace {

// A plain number's whole part grouped the Indian way (12,34,567.00); any
// other text (already grouped, a word, sections) is left as it is.
std::string groupedIndian(const std::string& text)
{
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return text;
    const std::size_t end = text.find_last_not_of(' ') + 1;
    std::size_t digits = start + (text[start] == '-' ? 1 : 0);
    std::size_t point = digits;
    while (point < end && std::isdigit(static_cast<unsigned char>(text[point]))) ++point;
    if (point == digits) return text;
    // Anything but digits after one optional point returns the text untouched: 1,234.00 stops at
    // its comma.
    for (std::size_t i = point; i < end; ++i)
        if (!(i == point && text[i] == '.') && !std::isdigit(static_cast<unsigned char>(text[i]))) return text;
    std::string whole = text.substr(digits, point - digits);
    if (whole.size() <= 3) return text;
    std::string out = whole.substr(whole.size() - 3);
    // Pairs are taken from the right in front of the last three digits: 123456 starts as 456,
    // becomes 23,456 and then 1,23,456, the last group being a single digit.
    for (std::size_t left = whole.size() - 3; left > 0; left -= std::min<std::size_t>(left, 2))
        out = whole.substr(left - std::min<std::size_t>(left, 2), std::min<std::size_t>(left, 2)) + "," + out;
    return text.substr(0, digits) + out + text.substr(point);
}

}  // namespace

std::string formatColumn(const QueryColumn& c, const Variant& v)
{
    if (v.isNull() || v.isEmpty()) return {};
    // Every list shows money one way, whatever pattern its column keeps.
    if (!c.format.empty()) return c.kind == ColumnKind::Money ? groupedIndian(format(v, c.format)) : format(v, c.format);
    switch (c.kind) {
    case ColumnKind::Money: return format(v, "Standard");
    // A zero date shows as blank rather than as a day.
    case ColumnKind::Date: return v.toDate().isZero() ? std::string() : format(v, "dd/mm/yyyy");
    case ColumnKind::Flag: return v.toBool() ? "Yes" : "No";
    case ColumnKind::Integer: return format(v, "0");
    case ColumnKind::Real:
    case ColumnKind::Text: break;
    }
    return v.toString();
}

}  // namespace dao
