#pragma once
// Fields every report may print in its header (run date, the agency's name,
// address, telephones, contact line, signature, branch code) and the
// individual's fields of the RD report rows. Field names are compared in
// capitals; a false result leaves the value empty and the report class goes
// on with its own fields.

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::ui {

namespace modComnNscL {
// From the current agency (kd/data/current_agency.h). Never fails.
bool GetCommonRptField(const std::string& fieldName, dao::Variant& value, const std::string& language = {});
// Brnc_Name / Brnc_Lccd of BRANCH; "" when the branch is missing.
std::string GetBrncName(std::int16_t branchCode);
std::string GetBrncLccd(std::int16_t branchCode);
}  // namespace modComnNscL

// From the INDIVIDUAL row the report's recordset stands on.
bool GetIndvFldValue(const std::string& fieldName, dao::Variant& value, dao::Recordset& rs);

}  // namespace kd::ui
