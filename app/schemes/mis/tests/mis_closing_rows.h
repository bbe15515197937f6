#pragma once
// An MIS account's closing as stored, read back as the closing tests compare
// it (the rules' tests and the windows' alike).

#include <kd/data/databases.h>

#include <testsupport/table_rows.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis::testing {

// "Status dd/mm/yyyy AcMat_Amt" of the account; "-" for no closing date
// (Null or the zero date).
inline std::string closingFields(std::int32_t misId)
{
    const auto v = [misId](const char* f) {
        return kd::test::scalarOf(kd::gdbPos, std::string("SELECT ") + f + " FROM MIS_Main WHERE MIS_IdNo = ?", {misId});
    };
    const dao::Variant on = v("AcMat_Date");
    return std::to_string(v("Status").toLong()) + " " +
           (on.isNull() || on.toDate().isZero() ? std::string("-") : on.toDate().toDmy()) + " " +
           v("AcMat_Amt").toCurrency().toString();
}

}  // namespace kd::schemes::mis::testing
