#pragma once
// An MIS account's closing as stored, read back as the closing tests compare
// it (the rules' tests and the windows' alike).

#include "../../../data/tests/closing_rows.h"

#include <kd/data/databases.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis::testing {

// "Status dd/mm/yyyy AcMat_Amt" of the account; "-" for no closing date.
inline std::string closingFields(std::int32_t misId)
{
    return data::testing::closingFieldsOf(kd::gdbPos, "MIS_Main", "MIS_IdNo", misId);
}

}  // namespace kd::schemes::mis::testing
