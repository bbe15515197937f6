#pragma once
// Indexes of the agency data file's tables and of the common data file's own
// tables (AGENT, BRANCH, BranchMaster, CAPTION_DBF, GENE_HELP, COMBI_*), their
// index routines and the re-index of both files. The table definers take
// their index lists from here, so creation and re-index cannot drift apart.

#include <kd/data/tabledesc.h>

#include <dao/dao.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kd::data {

// The index list of a table, by name without regard to case; empty when the
// table has no index routine here. ADDRESS and TEMPADD share one list;
// SUGST2_DBF gives the three indexes that every caller asks for.
const std::vector<IndexDesc>& agencyFileIndexes(std::string_view table);
const std::vector<IndexDesc>& commonFileIndexes(std::string_view table);

// What a re-index could not do: one "TABLE: reason" entry per failed table.
struct ReIndexResult {
    std::vector<std::string> failures;
    bool ok() const { return failures.empty(); }
};

// File > ReIndex: asks "ReIndex Tables ?"; on yes rebuilds the indexes of the
// common file and then of the agency file, and tells "ReIndexing completed"
// (or which tables failed). Answers false when nothing was done or something failed.
bool ReIndexCommand(dao::Database& common, dao::Database& agency,
                    const std::function<bool(const std::string& question)>& askYesNo,
                    const std::function<void(const std::string& message)>& tell);

}  // namespace kd::data

namespace kd::data::modLic2Indx {

void CreateIdxFAMILY(dao::TableDef& tableDef);
void CreateIdxINDIVIDUAL(dao::TableDef& tableDef);
void CreateIdxINDV_OADD(dao::TableDef& tableDef);
void CreateIdxINDV_PADD(dao::TableDef& tableDef);
void CreateIdxINDV_ECS(dao::TableDef& tableDef);
void CreateIdxAPPT_DBF(dao::TableDef& tableDef);
void CreateIdxDESPATCH_DBF(dao::TableDef& tableDef);
void CreateIdxADDRESS(dao::TableDef& tableDef);
void CreateIdxPROSP_CLIENT_DBF(dao::TableDef& tableDef);
void CreateIdxPOLICY(dao::TableDef& tableDef);
void CreateIdxDRMNT_DBF(dao::TableDef& tableDef);
void CreateIdxFMHT_DBF(dao::TableDef& tableDef);
void CreateIdxCHILD_DBF(dao::TableDef& tableDef);
void CreateIdxNMAS_DBF(dao::TableDef& tableDef);
void CreateIdxMEDD_DBF(dao::TableDef& tableDef);
void CreateIdxMDRMK_DBF(dao::TableDef& tableDef);
void CreateIdxDOCTOR_DBF(dao::TableDef& tableDef);
void CreateIdxTRAN_DBF(dao::TableDef& tableDef);
void CreateIdxTRAN_NARRDBF(dao::TableDef& tableDef);
void CreateIdxCOMM_SUMR_DBF(dao::TableDef& tableDef);
void CreateIdxSBFT_DBF(dao::TableDef& tableDef);
void CreateIdxSBNFT_DBF(dao::TableDef& tableDef);
void CreateIdxSUGST1_DBF(dao::TableDef& tableDef);
void CreateIdxSUGST2_DBF(dao::TableDef& tableDef, bool withQuoteRunIndex = false,
                         bool withNameIndexes = false);
void CreateIdxSUGST_PLAN(dao::TableDef& tableDef);
void CreateIdxSUGST_RATE(dao::TableDef& tableDef);
void CreateIdxPACODE_DBF(dao::TableDef& tableDef);
void CreateIdxTASK_DBF(dao::TableDef& tableDef);
void CreateIdxTDEPT_DBF(dao::TableDef& tableDef);
void CreateIdxQUOTE_DBF(dao::TableDef& tableDef);
void CreateIdxLOAN_DBF(dao::TableDef& tableDef);

// Each rebuilds one table of the agency data file (gdbAgent, or the file given).
void ReIndexFAMILY();
void ReIndexFAMILY(dao::Database& db);
void ReIndexINDIVIDUAL();
void ReIndexINDIVIDUAL(dao::Database& db);
void ReIndexINDV_PADD();
void ReIndexINDV_PADD(dao::Database& db);
void ReIndexINDV_OADD();
void ReIndexINDV_OADD(dao::Database& db);
void ReIndexPROSP_CLIENT_DBF();
void ReIndexPROSP_CLIENT_DBF(dao::Database& db);
void ReIndexPOLICY();
void ReIndexPOLICY(dao::Database& db);
void ReIndexDRMNT_DBF();
void ReIndexDRMNT_DBF(dao::Database& db);
void ReIndexFMHT_DBF();
void ReIndexFMHT_DBF(dao::Database& db);
void ReIndexCHILD_DBF();
void ReIndexCHILD_DBF(dao::Database& db);
void ReIndexNMAS_DBF();
void ReIndexNMAS_DBF(dao::Database& db);
void ReIndexMEDD_DBF();
void ReIndexMEDD_DBF(dao::Database& db);
void ReIndexDOCTOR_DBF();
void ReIndexDOCTOR_DBF(dao::Database& db);
void ReIndexTRAN_DBF();
void ReIndexTRAN_DBF(dao::Database& db);
void ReIndexTRAN_NARRDBF();
void ReIndexTRAN_NARRDBF(dao::Database& db);
void ReIndexCOMM_SUMR_DBF();
void ReIndexCOMM_SUMR_DBF(dao::Database& db);
void ReIndexSBFT_DBF();
void ReIndexSBFT_DBF(dao::Database& db);
void ReIndexSBNFT_DBF();
void ReIndexSBNFT_DBF(dao::Database& db);
void ReIndexAPPT_DBF();
void ReIndexAPPT_DBF(dao::Database& db);
void ReIndexSUGST1_DBF();
void ReIndexSUGST1_DBF(dao::Database& db);
void ReIndexSUGST2_DBF();
void ReIndexSUGST2_DBF(dao::Database& db);
void ReIndexSUGST_PLAN();
void ReIndexSUGST_PLAN(dao::Database& db);
void ReIndexPACODE_DBF();
void ReIndexPACODE_DBF(dao::Database& db);
void ReIndexDESPATCH_DBF();
void ReIndexDESPATCH_DBF(dao::Database& db);
void ReIndexTASK_DBF();
void ReIndexTASK_DBF(dao::Database& db);
void ReIndexTDEPT_DBF();
void ReIndexTDEPT_DBF(dao::Database& db);
void ReIndexQUOTE_DBF();
void ReIndexQUOTE_DBF(dao::Database& db);
void ReIndexLOAN_DBF();
void ReIndexLOAN_DBF(dao::Database& db);

// Every table above in a fixed order, then SYS_ADMN. A failing table is
// reported and the rest go on; TRAN_DBF's failures pass silently.
ReIndexResult ReIndexAgencyFile();
ReIndexResult ReIndexAgencyFile(dao::Database& db);

}  // namespace kd::data::modLic2Indx

namespace kd::data::modLic1Indx {

void CreateIdxAGENT(dao::TableDef& tableDef);
void CreateIdxBRANCH(dao::TableDef& tableDef);
void CreateIdxBranchMaster(dao::TableDef& tableDef);
void CreateIdxCAPTION_DBF(dao::TableDef& tableDef);
void CreateIdxCOMBI_NMAST(dao::TableDef& tableDef);
void CreateIdxCOMBI_COMBINATION(dao::TableDef& tableDef);

// Each rebuilds one table of the common data file (gdbCommon, or the file given).
void ReIndexAGENT();
void ReIndexAGENT(dao::Database& db);
void ReIndexBRANCH();
void ReIndexBRANCH(dao::Database& db);
void ReIndexBranchMaster();
void ReIndexBranchMaster(dao::Database& db);
void ReIndexCAPTION_DBF();
void ReIndexCAPTION_DBF(dao::Database& db);
void ReIndexGENE_HELP();
void ReIndexGENE_HELP(dao::Database& db);

// AGENT, BRANCH, BranchMaster, CAPTION_DBF, GENE_HELP in that order.
ReIndexResult ReIndexCommonFile();
ReIndexResult ReIndexCommonFile(dao::Database& db);

}  // namespace kd::data::modLic1Indx

namespace kd::data::modLicCretCons {

void CreateIdxGENE_HELP(dao::TableDef& tableDef);

// Deletes the AgentMaster rows of one agency (the one just deleted).
void DeleteAgentMasterRows(dao::Database& db, int agntSno);

}  // namespace kd::data::modLicCretCons
