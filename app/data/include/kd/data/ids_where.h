#pragma once
// The numbers of a table's rows whose columns equal the values given, in an
// order given: what a caller reads by columns no key serves, before it reads
// each row whole through its record.
//
//     data::idsWhere(db, "PPF_Main", "PPF_Idno", {{"Indv_Idno", indv}}, "PPF_Idno");

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kd::data {

// Every row when `equal` is empty; the values are bound, never written into the text.
inline std::vector<std::int32_t> idsWhere(dao::Database& db, const std::string& table, const std::string& idColumn,
                                          const std::vector<std::pair<std::string, dao::Variant>>& equal,
                                          const std::string& order)
{
    std::string sql = "SELECT " + idColumn + " FROM " + dao::bracketName(table);
    std::vector<dao::Variant> params;
    for (const auto& [column, value] : equal) {
        sql += (params.empty() ? " WHERE " : " AND ") + column + " = ?";
        params.push_back(value);
    }
    if (!order.empty()) sql += " ORDER BY " + order;
    std::vector<std::int32_t> ids;
    for (const dao::Variant& id : firstColumn(db, sql, params)) ids.push_back(longOf(id));
    return ids;
}

}  // namespace kd::data
