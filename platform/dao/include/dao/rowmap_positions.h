#pragma once
// A row map read through a prepared read's column positions, found once:
// for the many rows or runs of a statement that names its columns, no row
// looks a name up.
//
//     const std::vector<int> at = dao::positionsIn(map, st);
//     for (st.run({id}); !st.eof(); st.moveNext()) dao::readAt(map, st, at, rec);

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstddef>
#include <vector>

namespace dao {

// Where each of the map's columns stands in the statement's result (-1: a
// column the map never reads); 3265 for a column the result lacks.
template <class Rec>
std::vector<int> positionsIn(const RowMap<Rec>& map, const Statement& st)
{
    std::vector<int> out;
    out.reserve(map.columns().size());
    for (const auto& c : map.columns()) out.push_back(c.read ? st.column(c.name) : -1);
    return out;
}

// The statement's current row into the record, each column from the
// position positionsIn found for it; the values are read where they stand.
template <class Rec>
void readAt(const RowMap<Rec>& map, const Statement& st, const std::vector<int>& positions, Rec& rec)
{
    const auto& cols = map.columns();
    // The row once, not asked for at each column; a position outside it
    // is refused by at() as before.
    const std::vector<Variant>& row = st.row();
    for (std::size_t i = 0; i < cols.size() && i < positions.size(); ++i) {
        if (!cols[i].read) continue;
        const int p = positions[i];
        cols[i].read(rec, p >= 0 && static_cast<std::size_t>(p) < row.size() ? row[static_cast<std::size_t>(p)] : st.at(p));
    }
}

// Runs the statement and adds each of its rows to `out`, read through the
// positions found once for them all (`at`: found afresh when empty).
template <class Rec>
void appendRowsAt(const RowMap<Rec>& map, Statement& st, const std::vector<Variant>& params, std::vector<int>& at,
                  std::vector<Rec>& out)
{
    st.run(params);
    if (at.empty()) at = positionsIn(map, st);
    for (; !st.eof(); st.moveNext()) readAt(map, st, at, out.emplace_back());
    st.reset();
}

// A read prepared on its first run and kept, its rows read into records
// through the positions found then.
template <class Rec>
class KeptRead {
public:
    KeptRead(const RowMap<Rec>& map, const char* sql) : map_(map), sql_(sql) {}

    std::vector<Rec> rows(Database& db, const std::vector<Variant>& params)
    {
        if (!st_) st_ = db.prepare(sql_);
        std::vector<Rec> out;
        appendRowsAt(map_, st_, params, at_, out);
        return out;
    }

private:
    const RowMap<Rec>& map_;
    const char* sql_;
    Statement st_;
    std::vector<int> at_;
};

}  // namespace dao
