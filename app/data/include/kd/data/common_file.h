#pragma once
// Creation of the common data file Common.QDW, its default rows and code
// lists, and the upgrade of its shared tables. Unless a routine says
// otherwise, errors of the database engine go to the caller.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::data {

// Creates a new common file at `path` (which must not exist) with every table
// and default row, and leaves it closed. When any step fails the partly built
// file is closed and removed, so a later start-up never takes it for a
// finished one; the error is then rethrown.
void createCommonFile(const std::string& path);

}  // namespace kd::data

namespace kd::data::ComnConvZenw {

// Builds every table of a new common file in gdbCommon, then closes it.
void CreateCommonTables();

void CreateTargetTables(dao::Database& db);  // the three target tables, each only when missing

void CreateTblAGENT(dao::Database& db = gdbCommon);
void CreateTblGENE_HELP(dao::Database& db = gdbCommon);
void CreateTblBRANCH(dao::Database& db = gdbCommon);
void CreateTblCAPTION_DBF(dao::Database& db = gdbCommon);
void CreateTblTORV_MISC(dao::Database& db = gdbCommon);

void AddDefaultAgents(dao::Database& db = gdbCommon);
void AddAgentRow(dao::Recordset& rs, int agntSno, const std::string& agntName, int agntAgrp,
                 dao::Currency verNo, int compSno);
void AddDefaultBranch(dao::Database& db = gdbCommon);
void AddDefaultCaptions(dao::Database& db = gdbCommon);
void AddCaptionRow(dao::Recordset& rs, int captSno, const std::string& line1, const std::string& line2);

// Default code lists: a merge that adds missing entries and refreshes only
// what the defaults own (short names, the premium modes, type 45 code 2).
void WriteGeneralHelpLists(dao::Database& db = gdbCommon);
void WriteSchemeHelpLists(dao::Database& db = gdbCommon);
void WriteAgentHelpLists(dao::Database& db = gdbCommon);
// rs: GENE_HELP as a table recordset on index O_GHLP_TYPE_CODE.
void WriteHelpEntry(dao::Recordset& rs, std::uint8_t helpType, std::int16_t code, const std::string& desc,
                    const std::string& shortName, std::int16_t orderCode, std::uint8_t digits);
// Number of default entries of the three writers together.
int DefaultHelpEntryCount();

// True when AGENT has the current layout; `upgradeBranch` is set when BRANCH
// still has its old one (AGENT without Comp_Sno).
bool HasCurrentAgentFields(bool& upgradeBranch, dao::Database& db = gdbCommon);
// Default code lists, then LAN_CTRL made again. Counters never go backwards:
// a counter of the old table above its recomputed value keeps the old value,
// and counters of agency groups survive. The recount of the next numbers
// over the agency files follows once no transaction is open.
void UpgradeCommonTables(dao::Database& db = gdbCommon);

}  // namespace kd::data::ComnConvZenw

namespace kd::data::modLic1Cret {

void CreateTblDo_Target(dao::Database& db);
void CreateTblDo_Agent_Target_Summary(dao::Database& db);
void CreateTblAgentTarget(dao::Database& db, const std::string& tableName);
void CreateTblBV(dao::Database& db, const std::string& tableName, bool withCommission);
void CreateTblLaps(dao::Database& db, const std::string& tableName);
void CreateTblClubData(dao::Database& db, const std::string& tableName);
void CreateTblCOMBI_NMAST(dao::Database& db = gdbCommon);
void CreateTblCOMBI_COMBINATION(dao::Database& db = gdbCommon);
void AddDefaultCombiPlans(dao::Database& db = gdbCommon);
void AddDefaultCombinations(dao::Database& db = gdbCommon);

}  // namespace kd::data::modLic1Cret

namespace kd::data::modDWLanCtrl {

// Drops LAN_CTRL when present, defines it again with its index and writes the
// shared counters, one per help type from the highest code in GENE_HELP.
void CreateLanCtrl(dao::Database& db = gdbCommon);


}  // namespace kd::data::modDWLanCtrl
