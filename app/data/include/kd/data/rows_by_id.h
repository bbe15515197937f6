#pragma once
// Rows of a table found by their ids, read a few hundred to a statement and
// each id once: a run over many accounts reads each account's row one time.

#include <kd/data/db_helpers.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/rowmap_positions.h>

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
        for (std::size_t from = 0; from < todo.size(); from += kChunk) {
            const std::size_t n = std::min(kChunk, todo.size() - from);
            Read& read = readOf(n);
            std::vector<dao::Variant> params = leading_;
            params.reserve(leading_.size() + n);
            for (std::size_t k = 0; k < n; ++k) params.emplace_back(todo[from + k]);
            for (read.st.run(params); !read.st.eof(); read.st.moveNext()) {
                std::optional<Row>& r = rows_[longOf(read.st.at(read.idAt))];
                // Of an id stored twice, the first row read.
                if (r) continue;
                r.emplace();
                dao::readAt(map_, read.st, read.at, *r);
            }
            read.st.reset();
        }
    }

private:
    static constexpr std::size_t kChunk = 500;

    // A read of n ids, prepared the first time a chunk of n comes and run
    // again for every later one; its columns' places found once.
    struct Read {
        dao::Statement st;
        int idAt = 0;
        std::vector<int> at;
    };

    Read& readOf(std::size_t n)
    {
        auto it = reads_.find(n);
        if (it != reads_.end()) return it->second;
        std::string sql = select_;
        sql.reserve(select_.size() + 3 * n + 1);
        for (std::size_t k = 0; k < n; ++k) sql += k ? ", ?" : "?";
        sql += ")";
        Read r;
        r.st = db_.prepare(sql);
        r.idAt = r.st.column("Id");
        r.at = dao::positionsIn(map_, r.st);
        return reads_.emplace(n, std::move(r)).first->second;
    }

    dao::Database& db_;
    std::string select_;
    std::vector<dao::Variant> leading_;
    const dao::RowMap<Row>& map_;
    std::map<std::int32_t, std::optional<Row>> rows_;
    std::map<std::size_t, Read> reads_;
};

}  // namespace kd::data
