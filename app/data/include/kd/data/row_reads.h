#pragma once
// Rows of a statement read into records through their row map, and the one
// value of an aggregate: a reader then names no column of its own, and a
// renamed column is mended in the map alone. Each is a prepared read, run to
// its end at once: opening a recordset for it would cost more than the read.
//
//     for (const Due& d : data::readRows(db, "SELECT ... WHERE DueDate < ?", {day}, Due::rowMap())) ...
//     const long n = data::longOf(data::firstValue(db, "SELECT Count(*) FROM ...", {id}));

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <optional>
#include <string>
#include <vector>

namespace kd::data {

// Every row of `sql`, in the order the statement gives them.
template <class Row>
std::vector<Row> readRows(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params,
                          const dao::RowMap<Row>& map)
{
    dao::Statement st = db.prepare(sql);
    st.run(params);
    std::vector<Row> out;
    for (; !st.eof(); st.moveNext()) {
        out.emplace_back();
        map.read(st, out.back());
    }
    return out;
}

// The first row of `sql`; none when it gives no row.
template <class Row>
std::optional<Row> readFirstRow(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params,
                                const dao::RowMap<Row>& map)
{
    dao::Statement st = db.prepare(sql);
    st.run(params);
    std::optional<Row> out;
    if (!st.eof()) map.read(st, out.emplace());
    // The rest is not read: the statement lets the file go now.
    st.reset();
    return out;
}

// The first column of every row of `sql` (a list of numbers), as stored.
inline std::vector<dao::Variant> firstColumn(dao::Database& db, const std::string& sql,
                                             const std::vector<dao::Variant>& params = {})
{
    dao::Statement st = db.prepare(sql);
    st.run(params);
    std::vector<dao::Variant> out;
    for (; !st.eof(); st.moveNext()) out.push_back(st.at(0));
    return out;
}

// The first column of the first row of `sql` (a count, a sum, a largest
// number); Null when the statement gives no row.
inline dao::Variant firstValue(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {})
{
    dao::Statement st = db.prepare(sql);
    st.run(params);
    dao::Variant v;
    if (!st.eof() && st.fieldCount() > 0) v = st.at(0);
    st.reset();
    return v.isEmpty() ? dao::Variant(dao::Null) : v;
}

}  // namespace kd::data
