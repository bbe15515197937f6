#pragma once
// The agency masters of the common data file (AgentMaster, BranchMaster with
// its default branches, FamilyMaster) and the bank master Bank_Mast: their
// table routines, the check that makes the missing ones, and the upgrade
// steps that add later fields to AgentMaster.

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::data::modLic_Conv {

// Makes each of AgentMaster, BranchMaster, FamilyMaster and Bank_Mast that the
// file lacks (names compared without regard to case). Errors of the walk go
// to the caller; the table routines log their own.
void EnsureCommonMasters();
void EnsureCommonMasters(dao::Database& db);

// Table routines: failing steps are logged and skipped; true when none failed.
bool CreateTblAgentMaster();
bool CreateTblAgentMaster(dao::Database& db);
// Also adds the 16 default branches, but only to a table it has just made.
bool CreateTblBranchMaster();
bool CreateTblBranchMaster(dao::Database& db);
bool CreateTblFamilyMaster();
bool CreateTblFamilyMaster(dao::Database& db);

// Index routines of the three masters.
void CreateIdxAgentMaster(dao::TableDef& tableDef);
void CreateIdxBranchMaster(dao::TableDef& tableDef);
void CreateIdxFamilyMaster(dao::TableDef& tableDef);

// The 16 default rows of a new BranchMaster. Errors go to the caller.
void AddDefaultBranches(dao::Database& db);
void AddBranchRow(dao::Recordset& branches, std::int16_t brncSno, const std::string& brncNameD,
                  std::int16_t brType, const std::string& brDesigna, const std::string& brncName,
                  const std::string& brBranchOf, std::int16_t brHeadBranch, std::int16_t brncCity,
                  std::int16_t brncState);

// Adds RD_AslassLimit (10000 in every row) to an AgentMaster that lacks it.
// Errors go to the caller.
void AddAslassLimit();
void AddAslassLimit(dao::Database& db);

}  // namespace kd::data::modLic_Conv

namespace kd::data::DBCreate {

bool CreateTblBank_Mast();
bool CreateTblBank_Mast(dao::Database& db);
void IndexBankMast(dao::TableDef& tableDef);

// Version step of an older common file: the twelve FD and MIS fields of
// AgentMaster, then every branch name trimmed. Errors go to the caller.
void AddAgentMasterFdMisFields();
void AddAgentMasterFdMisFields(dao::Database& db);

}  // namespace kd::data::DBCreate
