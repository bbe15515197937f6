#pragma once
// The common data file's own tables (Common.QDW), described once. The master
// tables AgentMaster, BranchMaster, FamilyMaster and Bank_Mast are described
// with the schema of the agency masters.

#include <kd/data/tabledesc.h>

#include <string>
#include <vector>

namespace kd::data {

const TableDesc& tblAGENT();
const TableDesc& tblBRANCH();
const TableDesc& tblCAPTION_DBF();
const TableDesc& tblTORV_MISC();
const TableDesc& tblGENE_HELP();
const TableDesc& tblLAN_CTRL();
const TableDesc& tblDo_Target();
const TableDesc& tblDo_Agent_Target_Summary();
const TableDesc& tblCOMBI_NMAST();
const TableDesc& tblCOMBI_COMBINATION();
// Layouts that their definers make under a given name.
TableDesc agentTargetTable(const std::string& name);                           // DO_AGENT_TARGET
TableDesc businessSummaryTable(const std::string& name, bool withCommission);  // DO_*_YEAR_BV
TableDesc policyListTable(const std::string& name);                            // DO_*_YEAR_LAPS
TableDesc clubDataTable(const std::string& name);                              // EDITED_CLUB_DATA

// Every table a new common file gets from these layouts.
std::vector<TableDesc> commonFileTables();

}  // namespace kd::data
