#pragma once
// An account's closing as stored in the closing fields MIS, SCSS and RD
// share, read back as closing tests compare it.

#include <testsupport/table_rows.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::data::testing {

// "Status dd/mm/yyyy AcMat_Amt" of the row of `table` whose `idColumn` is
// `id`; "-" for no closing date (Null or the zero date).
inline std::string closingFieldsOf(dao::Database& db, const std::string& table, const std::string& idColumn,
                                   std::int32_t id)
{
    const auto v = [&](const char* f) {
        return kd::test::scalarOf(db, std::string("SELECT ") + f + " FROM " + table + " WHERE " + idColumn + " = ?",
                                  {id});
    };
    const dao::Variant on = v("AcMat_Date");
    return std::to_string(v("Status").toLong()) + " " +
           (on.isNull() || on.toDate().isZero() ? std::string("-") : on.toDate().toDmy()) + " " +
           v("AcMat_Amt").toCurrency().toString();
}

}  // namespace kd::data::testing
