#pragma once
// Creation of an agency group's file set: the agency file AGENT<nn>.QDW with
// its tables and placeholder rows, the report-definition file Report<nn>.QDW
// copied from the shipped template, and the scheme file POS<nn>.QDW; and the
// deletion of a group's files. Errors of the engine go to the caller.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <functional>
#include <string>

namespace kd::data::modLic2Cret {

// Makes the complete file set of group `nn`. When any step fails, every file
// this call made is closed and removed and the error is rethrown; files that
// were there before (an existing agency file, a kept report file) stay.
void CreateAgencyFiles(const std::string& nn);
// Report<nn>.QDW as a copy of <program folder>/DOFREL.MDB, unless it exists
// and `overwrite` is false. Throws error 53 naming the template when it is missing.
void CopyReportFile(const std::string& nn, bool overwrite);
// Creates POS<nn>.QDW with its tables and links and leaves it open in gdbPos.
void CreateSchemeFile(const std::string& nn);
// Closes gdbAgent and gdbPos and deletes AGENT<nn>.QDW and POS<nn>.QDW.
void DeleteAgencyFiles(const std::string& nn);

// Table definers of the agency file, in creation order.
void CreateTblFAMILY(dao::Database& db = gdbAgent);
void CreateTblINDIVIDUAL(dao::Database& db = gdbAgent);
// The clients in the order of the name an account list shows (the posting
// name, none as "", compared byte by byte): a plain SQL index, beside the
// described ones, that no window names and the table's index list leaves
// out (its key is an expression). Made with the table.
void AddIndividualShownNameIndex(dao::Database& db = gdbAgent);
// Brings an agency file of an older release to the current layout (today the
// shown-name index of the clients). Only reads when the file is up to date;
// a file another user is writing raises the engine's error, nothing changed.
void UpgradeAgencyFile(dao::Database& db = gdbAgent);
void CreateTblINDV_PADD(dao::Database& db = gdbAgent);
void CreateTblINDV_OADD(dao::Database& db = gdbAgent);
void CreateTblPROSP_CLIENT_DBF(dao::Database& db = gdbAgent);
// True: POLICY with its placeholder row; false: DRMNT_DBF of the same layout.
void CreateTblPOLICY(bool policy, dao::Database& db = gdbAgent);
void CreateTblFMHT_DBF(dao::Database& db = gdbAgent);
void CreateTblCHILD_DBF(dao::Database& db = gdbAgent);
void CreateTblNMAS_DBF(dao::Database& db = gdbAgent);
void CreateTblMEDD_DBF(dao::Database& db = gdbAgent);
void CreateTblMDRMK_DBF(dao::Database& db = gdbAgent);
void CreateTblDOCTOR_DBF(dao::Database& db = gdbAgent);
void CreateTblTRAN_DBF(dao::Database& db = gdbAgent);
void CreateTblTRAN_NARRDBF(dao::Database& db = gdbAgent);
void CreateTblPART_SURR(dao::Database& db = gdbAgent);
void CreateTblCOMM_SUMR_DBF(dao::Database& db = gdbAgent);
void CreateTblSBFT_DBF(dao::Database& db);
void CreateTblINDV_ECS(dao::Database& db = gdbAgent);
void CreateTblAPPT_DBF(dao::Database& db = gdbAgent);
void CreateTblSUGST1_DBF(dao::Database& db, const std::string& tableName, bool withPlaceholder);
void CreateTblSUGST2_DBF(dao::Database& db, const std::string& tableName);
void CreateTblSUGST_PLAN(dao::Database& db, const std::string& tableName);
void CreateTblSUGST_FOLLOW(dao::Database& db, const std::string& tableName);
void CreateTblSUGST_RATE(dao::Database& db, const std::string& tableName);
void CreateLoanTables(dao::Database& db = gdbAgent);
void CreateTblLoan_Head(dao::Database& db = gdbAgent);  // replaces an existing table
void CreateTblLoan_Detl(dao::Database& db = gdbAgent);
void CreateTblPACODE_DBF(dao::Database& db = gdbAgent);
void CreateTblDESPATCH_DBF(dao::Database& db = gdbAgent);
void CreateTblSBNFT_DBF(dao::Database& db = gdbAgent);
void CreateTblTASK_DBF(dao::Database& db = gdbAgent);
void CreateTblTDEPT_DBF(dao::Database& db = gdbAgent);
void CreateTblQUOTE_DBF(dao::Database& db, const std::string& tableName);
// Each step that fails is skipped: an existing table stays as it is.
void CreateTblAddressBook(dao::Database& db, const std::string& tableName, bool withState);
void CreateTblLOAN_DBF(dao::Database& db = gdbAgent);

// Placeholder rows (key 1) of a new agency file.
void AddFamilyDefault(dao::Database& db = gdbAgent);
void AddIndividualDefault(dao::Database& db = gdbAgent);
void AddProspClientDefault(dao::Database& db = gdbAgent);
void AddPolicyDefault(dao::Database& db = gdbAgent);
void AddDoctorDefault(dao::Database& db = gdbAgent);
void AddSugst1Default(dao::Database& db = gdbAgent);
void AddPaCodeDefault(dao::Database& db = gdbAgent);
void AddTDeptDefault(dao::Database& db = gdbAgent);
void AddSugstPlanDefault(dao::Database& db = gdbAgent);
void AddSugstFollowDefault(dao::Database& db = gdbAgent);

}  // namespace kd::data::modLic2Cret

namespace kd::data::modLic_Conv {

// Creates gsPosFile (which must not exist), holds it open in gdbPos and
// defines every table of the scheme file, brought through the upgrade steps
// an opened file goes through. A table that fails is logged and
// the others are still made; the call then throws, so the file is never
// taken for a complete one.
void CreateSchemeDatabase();

// Appends a table definition linked to `sourceTable` of another file.
void CreateAttachedTable(dao::Database& db, const std::string& localName, const std::string& connect,
                         const std::string& sourceTable);

}  // namespace kd::data::modLic_Conv

namespace kd::data::modConnectMDBs {

// Links AGENT, BRANCH, GENE_HELP of the common file and TABLE_DBF of the
// rates database into the agency file at gsAgentFile.
void AttachAgencyTables();
void AttachBankMast();      // Bank_Mast of the common file into the scheme file
void AttachBranchMaster();  // BranchMaster of the common file into the scheme file
// A link that cannot be made is skipped without a message.
void AttachTable(dao::Database& db, const std::string& localName, const std::string& connect,
                 const std::string& sourceTable);

}  // namespace kd::data::modConnectMDBs

namespace kd::data::AgntSrvN {

// Links AGENT, BRANCH, GENE_HELP (common file) and INDIVIDUAL, FAMILY (agency
// file) into the scheme file; errors go to the caller.
void AttachSchemeTables();

}  // namespace kd::data::AgntSrvN

namespace kd::data::modHolidayPO {

// Tells the user when the holidays of the scheme file are not defined, by
// the holiday calendar (holiday_calendar.h); without one nothing is shown.
void CheckHolidaysDefined();

}  // namespace kd::data::modHolidayPO
