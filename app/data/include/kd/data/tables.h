#pragma once
// The layouts of the tables of the scheme data file and of the agency masters
// of the common data file, one description each (fields in order, indexes,
// log label). Everything that creates, checks or re-indexes these tables
// reads them here.

#include <kd/data/tabledesc.h>

#include <string_view>
#include <vector>

namespace kd::data::tables {

// Scheme data file: holders, nominees, branch transfers, receipts.
const TableDesc& BH_Holder();
const TableDesc& Branch_Tran();
const TableDesc& Nominee();
const TableDesc& Receipt();
// NSC/KVP.
const TableDesc& KVPConvertAB();
const TableDesc& NscKvpAccount();
const TableDesc& NscKvpBookIssue();
const TableDesc& NscKvpNomination();
const TableDesc& NscKvpTransaction();
const TableDesc& NscKvpTransfer();
const TableDesc& NscKvpTransferBranch();
// PPF.
const TableDesc& PPF_FinYr();
const TableDesc& PPF_Main();
const TableDesc& PPF_Tran();
// RD; TmpRD_Tran is RD_Tran with DtDueOn in front.
const TableDesc& RD_Main();
const TableDesc& RD_Tran();
const TableDesc& TmpRD_Tran();
const TableDesc& RDAdvChq();
const TableDesc& RD_Aslass_Grp();
// Time deposit, MIS, SCSS.
const TableDesc& FD_Main();
const TableDesc& FD_Tran();
const TableDesc& MIS_Main();
const TableDesc& MIS_Tran();
const TableDesc& SCSS_MAIN();
const TableDesc& SCSS_Tran();
// SB and Daily RD.
const TableDesc& SB_Main();
const TableDesc& SB_Tran();
const TableDesc& SB_Quarter();
const TableDesc& DlyRD_Main();
const TableDesc& DlyRD_Tran();
const TableDesc& DlyRD_Temp();
// The Daily RD accounts still running (no end date, or a due not past it),
// the rows the dues index holds. A statement names these rows in this spelling
// for the planner to take that index.
extern const char* const kDlyRDRunningAccounts;
// Standing instructions, SELF, suggestions, holidays.
const TableDesc& Suggestive_Plan();
const TableDesc& SISMaster();
const TableDesc& tmpSISMaster();
const TableDesc& SISTran();
const TableDesc& SISTRAN_CHILD();
const TableDesc& SELFTRAN();
const TableDesc& SIS_Main();
const TableDesc& SIS_Tran();
const TableDesc& Hldy_Mast();
const TableDesc& Hldy_Tran();
// Commission, incentive, TDS, summaries, cash limits (CASH_LIMIT as created).
const TableDesc& Cash_Flow();
const TableDesc& Acnt_Smry();
const TableDesc& Comm_Recv();
const TableDesc& Comm_Smry();
const TableDesc& Incv_Recv();
const TableDesc& Incv_Smry();
const TableDesc& TDS_Smry();
const TableDesc& CASH_LIMIT();
// CASH_LIMIT as every file holds it once a limit has been used: the account
// type added and the table keyed by scheme and type (O_SCHEME_Type_ID).
const TableDesc& CASH_LIMIT_ByType();

// Common data file: agency masters and banks.
const TableDesc& AgentMaster();
const TableDesc& BranchMaster();
const TableDesc& FamilyMaster();
const TableDesc& Bank_Mast();

// The 46 tables of a new scheme data file, in the order they are made.
const std::vector<const TableDesc*>& schemeFileTables();
// Any table described here, by name without regard to case; null when none.
const TableDesc* find(std::string_view name);

}  // namespace kd::data::tables
