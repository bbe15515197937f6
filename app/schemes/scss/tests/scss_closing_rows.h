#pragma once
// An SCSS account's closing as stored, read back as the closing tests
// compare it (the rules' tests and the window's alike).

#include "../../../data/tests/closing_rows.h"

#include <kd/data/databases.h>

#include <cstdint>
#include <string>

namespace kd::schemes::scss::testing {

// "Status dd/mm/yyyy AcMat_Amt" of the account; "-" for no closing date.
inline std::string scssClosingFields(std::int32_t scssId)
{
    return data::testing::closingFieldsOf(kd::gdbPos, "SCSS_MAIN", "SCSS_IdNo", scssId);
}

}  // namespace kd::schemes::scss::testing
