#pragma once
// Rows of a table found by their ids, read a few hundred to a statement and
// each id once: a run over many accounts reads each account's row one time.

#include <kd/data/db_helpers.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kd::data {

template <class Row>
class RowsById {
public:
    // `select` names the row's id "Id" and ends in "IN (", where the ids'
    // marks go; `leading` are bound before the ids.
    RowsById(dao::Database& db, std::string select, std::vector<dao::Variant> leading, const dao::RowMap<Row>& map)
        : db_(db), select_(std::move(select)), leading_(std::move(leading)), map_(map)
    {
    }

    // nullptr when the id is not in the file.
    Row* find(std::int32_t id)
    {
        if (!rows_.count(id)) load({id});
        std::optional<Row>& r = rows_[id];
        return r ? &*r : nullptr;
    }

    // Reads the ids not read yet.
    void load(const std::vector<std::int32_t>& ids)
    {
        std::vector<std::int32_t> todo;
        for (std::int32_t id : ids)
            if (rows_.emplace(id, std::nullopt).second) todo.push_back(id);
        constexpr std::size_t kChunk = 500;
        for (std::size_t from = 0; from < todo.size(); from += kChunk) {
            const std::size_t n = std::min(kChunk, todo.size() - from);
            std::vector<dao::Variant> params = leading_;
            std::string marks;
            for (std::size_t k = 0; k < n; ++k) {
                marks += k ? ", ?" : "?";
                params.emplace_back(todo[from + k]);
            }
            dao::Recordset rs = db_.openRecordset(select_ + marks + ")", dao::RecordsetType::ForwardOnly,
                                                  dao::opt::ReadOnly, params);
            for (; !rs.eof(); rs.moveNext()) {
                std::optional<Row>& r = rows_[longOf(rs.value("Id"))];
                // Of an id stored twice, the first row read.
                if (r) continue;
                r.emplace();
                map_.read(rs, *r);
            }
            rs.close();
        }
    }

private:
    dao::Database& db_;
    std::string select_;
    std::vector<dao::Variant> leading_;
    const dao::RowMap<Row>& map_;
    std::map<std::int32_t, std::optional<Row>> rows_;
};

}  // namespace kd::data
