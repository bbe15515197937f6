#pragma once
// A query described once as data: its SQL with named parameters and the
// columns it yields (caption, kind, format, width, sort key). A list on screen
// and a printed report read their rows through the same description, so the
// two can never disagree about what the rows are.
//
// Parameters are written ":Name" in the SQL text and are always bound, never
// spliced into the text.

#include <dao/dao.h>

#include <map>
#include <string>
#include <vector>

namespace dao {

// How a column's value is shown (and totalled).
enum class ColumnKind { Text, Integer, Money, Real, Date, Flag };
// Where a column's values stand across it; Auto: numbers right, the rest left.
enum class ColumnAlign { Auto, Left, Centre, Right };

struct QueryColumn {
    std::string name;     // the column of the query's rows
    std::string caption;  // heading on screen and paper
    ColumnKind kind = ColumnKind::Text;
    std::string format;   // dao::format pattern; "" = the kind's usual form
    int width = 0;        // characters; 0 = from the caption
    std::string sortKey;  // SQL expression to order by; "" = the column itself
    bool total = false;   // totalled in a list's footer and a report's summary
    ColumnAlign align = ColumnAlign::Auto;
};

// Named parameter values, by name without the colon.
using QueryParams = std::map<std::string, Variant>;

struct QueryDesc {
    std::string sql;                   // SELECT ... with :Name parameters
    std::vector<QueryColumn> columns;  // in display order
    std::string defaultOrder;          // ORDER BY body used when none is asked for
    // The SQL is one SELECT that takes an ORDER BY of its own result names
    // as it stands. A list keeping its rows then orders it in place: a
    // grouping in the list's order sorts once, where a select around it
    // would sort the groups again (SQLite never merges a grouped select
    // into the one around it).
    bool ordersInPlace = false;

    const QueryColumn* column(const std::string& name) const;
};

// The SQL text with every ":Name" replaced by '?', and the values in the
// order the marks take them. A parameter the text names but `params` lacks
// raises 3061 ("Too few parameters"). Text in quotes is left alone.
struct BoundQuery {
    std::string sql;
    std::vector<Variant> values;
};
BoundQuery bindQuery(const std::string& sql, const QueryParams& params);

// Opens the query's rows as a snapshot, with `extraWhere` (an SQL condition
// that may itself use :Name parameters; "" for none) and `orderBy` ("" for the
// description's default order).
Recordset openQuery(Database& db, const QueryDesc& q, const QueryParams& params,
                    const std::string& extraWhere = {}, const std::string& orderBy = {});

// The same rows read forward only: each row is read as the recordset moves
// on and none is kept, so a run over many rows holds one at a time.
Recordset openQueryForward(Database& db, const QueryDesc& q, const QueryParams& params,
                           const std::string& extraWhere = {}, const std::string& orderBy = {});

// The number of rows openQuery would give, counted by the database.
long countQuery(Database& db, const QueryDesc& q, const QueryParams& params, const std::string& extraWhere = {});

// Whether openQuery would give any row: the first one found, in no order,
// so a check before a run does not sort what the run sorts again.
bool queryHasRows(Database& db, const QueryDesc& q, const QueryParams& params, const std::string& extraWhere = {});

// The text of a value as the column shows it (dates dd/mm/yyyy, money with
// Indian grouping and two decimals, flags "Yes"/"No").
std::string formatColumn(const QueryColumn& c, const Variant& v);

}  // namespace dao
