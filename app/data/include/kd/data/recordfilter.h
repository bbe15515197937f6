#pragma once
// modLicGetDF: whether the row a recordset stands on may be offered in a
// pick list or by the record navigation controller. Both read fields of the
// current row only and never move the recordset.

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::data {

// Table codes of the record filter (ListFilterId).
namespace ListFilterId {
constexpr std::int32_t None = 0;
constexpr std::int32_t Users = 20;
constexpr std::int32_t AgentAdd = 500;
constexpr std::int32_t AgentChange = 501;
constexpr std::int32_t AgentOther = 502;
constexpr std::int32_t Family = 511;
constexpr std::int32_t Individual = 521;
constexpr std::int32_t Branch = 531;
constexpr std::int32_t SchemeAccount = 600;
constexpr std::int32_t Bank = 602;
constexpr std::int32_t ExtraCommission = 1002;
}  // namespace ListFilterId

namespace modLicGetDF {

// By table code: hides placeholder rows with low codes and, in an agency
// group, rows of other agencies (current-agency globals of current_agency.h).
// Any code without a rule (0 included) offers every row.
bool RecordFilter(std::int32_t filterId, dao::Recordset& rs);
// The fields RecordFilter reads for `filterId` (none for a code without a
// rule), so a reader may fetch only those.
std::vector<std::string> RecordFilterFields(std::int32_t filterId);

// List codes 201 to 221 offer only GENE_HELP rows of help type code - 200;
// any other code offers every row.
bool HelpTypeFilter(std::int32_t listCode, dao::Recordset& rs);

}  // namespace modLicGetDF
}  // namespace kd::data
