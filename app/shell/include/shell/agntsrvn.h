#pragma once
// Making an agent current: its per-scheme profile from AgentMaster and the
// Enabled state of the scheme menus that its certificate numbers open.

#include <dao/dao.h>

namespace kd::AgntSrvN {

// The scheme menus are the scheme table's (data::SchemeInfo::menus).

void ActivateAgent(int agentNo);
// One member agency's row of AgentMaster (the recordset positioned on it).
void EnableMemberSchemes(const dao::Recordset& row);

}  // namespace kd::AgntSrvN
