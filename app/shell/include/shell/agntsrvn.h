#pragma once
// Making an agent current: its per-scheme profile from AgentMaster and the
// Enabled state of the scheme menus that its certificate numbers open.

#include <dao/dao.h>

namespace kd::AgntSrvN {

// The 24 scheme menus (File, Views, Reports of eight schemes).
extern const char* const kSchemeFileMenus[8];
extern const char* const kSchemeViewMenus[8];
extern const char* const kSchemeReportMenus[8];
// The File sub-menus' first items, in the same scheme order.
extern const char* const kSchemeFirstItems[8];

void ActivateAgent(int agentNo);
// One member agency's row of AgentMaster (the recordset positioned on it).
void EnableMemberSchemes(const dao::Recordset& row);

}  // namespace kd::AgntSrvN
