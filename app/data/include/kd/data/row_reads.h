#pragma once
// Rows of a statement read into records through their row map, and the one
// value of an aggregate: a reader then names no column of its own, and a
// renamed column is mended in the map alone.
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
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    std::vector<Row> out;
    try {
        for (; !rs.eof(); rs.moveNext()) {
            out.emplace_back();
            map.read(rs, out.back());
        }
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
    return out;
}

// The first row of `sql`; none when it gives no row.
template <class Row>
std::optional<Row> readFirstRow(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params,
                                const dao::RowMap<Row>& map)
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    std::optional<Row> out;
    try {
        if (!rs.eof()) map.read(rs, out.emplace());
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
    return out;
}

// The first column of every row of `sql` (a list of numbers), as stored.
inline std::vector<dao::Variant> firstColumn(dao::Database& db, const std::string& sql,
                                             const std::vector<dao::Variant>& params = {})
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    std::vector<dao::Variant> out;
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs.field(0).value());
    rs.close();
    return out;
}

// The first column of the first row of `sql` (a count, a sum, a largest
// number); Null when the statement gives no row.
inline dao::Variant firstValue(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {})
{
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
    dao::Variant v;
    if (!rs.eof() && rs.fieldCount() > 0) v = rs.field(0).value();
    rs.close();
    return v.isEmpty() ? dao::Variant(dao::Null) : v;
}

}  // namespace kd::data
