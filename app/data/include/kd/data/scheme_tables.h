#pragma once
// The table routines of the scheme data file: each makes its table from its
// description (kd/data/tables.h) in gdbPos, or in the file given. A failing
// step goes to ErrLog.txt and the routine goes on; the answer tells whether
// every step succeeded (a table that exists already counts as a failure).

#include <dao/dao.h>

namespace kd::data::modLic_Conv {

bool CreateTblBH_Holder();
bool CreateTblBH_Holder(dao::Database& db);
bool CreateTblBranch_Tran();
bool CreateTblBranch_Tran(dao::Database& db);
bool CreateTblNominee();
bool CreateTblNominee(dao::Database& db);
bool CreateTblReceipt();
bool CreateTblReceipt(dao::Database& db);
bool CreateTblKVPConvertAB();
bool CreateTblKVPConvertAB(dao::Database& db);
bool CreateTblNscKvpAccount();
bool CreateTblNscKvpAccount(dao::Database& db);
bool CreateTblNscKvpBookIssue();
bool CreateTblNscKvpBookIssue(dao::Database& db);
bool CreateTblNscKvpNomination();
bool CreateTblNscKvpNomination(dao::Database& db);
bool CreateTblNscKvpTransaction();
bool CreateTblNscKvpTransaction(dao::Database& db);
bool CreateTblNscKvpTransfer();
bool CreateTblNscKvpTransfer(dao::Database& db);
bool CreateTblNscKvpTransferBranch();
bool CreateTblNscKvpTransferBranch(dao::Database& db);
bool CreateTblPPF_FinYr();
bool CreateTblPPF_FinYr(dao::Database& db);
bool CreateTblPPF_Main();
bool CreateTblPPF_Main(dao::Database& db);
bool CreateTblPPF_Tran();
bool CreateTblPPF_Tran(dao::Database& db);
bool CreateTblRD_Main();
bool CreateTblRD_Main(dao::Database& db);
bool CreateTblRDAdvChq();
bool CreateTblRDAdvChq(dao::Database& db);
bool CreateTblFD_Main();
bool CreateTblFD_Main(dao::Database& db);
bool CreateTblFD_Tran();
bool CreateTblFD_Tran(dao::Database& db);
bool CreateTblMIS_Main();
bool CreateTblMIS_Main(dao::Database& db);
bool CreateTblMIS_Tran();
bool CreateTblMIS_Tran(dao::Database& db);
bool CreateTblSCSS_MAIN();
bool CreateTblSCSS_MAIN(dao::Database& db);
bool CreateTblSuggestive_Plan();
bool CreateTblSuggestive_Plan(dao::Database& db);

// workCopy off: RD_Tran. On: TmpRD_Tran (DtDueOn in front), or, when it exists,
// the work copy is only emptied.
bool CreateTblRD_Tran(bool workCopy);
bool CreateTblRD_Tran(dao::Database& db, bool workCopy);
// workCopy off: SISMaster when missing (nothing happens when it exists). On:
// tmpSISMaster, or, when it exists, the work table is only emptied.
bool CreateTblSISMaster(bool workCopy);
bool CreateTblSISMaster(dao::Database& db, bool workCopy);
void CreateIdxSISMaster(dao::TableDef& tableDef, bool workCopy);
// Upgrade: adds Agnt_Sno to SISMaster and fills it from the dues in SISTran.
// Stops at the first failure (logged). True when it ran through.
bool AddSISMasterAgntSno();
bool AddSISMasterAgntSno(dao::Database& db);

// Index routines: append the table's indexes to a stored definition; the
// first failure goes to the caller.
void CreateIdxBH_Holder(dao::TableDef& tableDef);
void CreateIdxBranch_Tran(dao::TableDef& tableDef);
void CreateIdxNominee(dao::TableDef& tableDef);
void CreateIdxReceipt(dao::TableDef& tableDef);
void CreateIdxNscKvpAccount(dao::TableDef& tableDef);
void CreateIdxNscKvpBookIssue(dao::TableDef& tableDef);
void CreateIdxNscKvpNomination(dao::TableDef& tableDef);
void CreateIdxNscKvpTransaction(dao::TableDef& tableDef);
void CreateIdxPPF_FinYr(dao::TableDef& tableDef);
void CreateIdxPPF_Main(dao::TableDef& tableDef);
void CreateIdxPPF_Tran(dao::TableDef& tableDef);
void CreateIdxRD_Main(dao::TableDef& tableDef);
void CreateIdxRD_Tran(dao::TableDef& tableDef);
void CreateIdxRDAdvChq(dao::TableDef& tableDef);
void CreateIdxFD_Main(dao::TableDef& tableDef);
void CreateIdxFD_Tran(dao::TableDef& tableDef);
void CreateIdxMIS_Main(dao::TableDef& tableDef);
void CreateIdxMIS_Tran(dao::TableDef& tableDef);
void CreateIdxSCSS_MAIN(dao::TableDef& tableDef);
void CreateIdxSuggestive_Plan(dao::TableDef& tableDef);

}  // namespace kd::data::modLic_Conv

namespace kd::data::DBCreate {

bool CreateTblSCSS_Tran();
bool CreateTblSCSS_Tran(dao::Database& db);
bool CreateTblSB_Main();
bool CreateTblSB_Main(dao::Database& db);
bool CreateTblSB_Quarter();
bool CreateTblSB_Quarter(dao::Database& db);
bool CreateTblSB_Tran();
bool CreateTblSB_Tran(dao::Database& db);
bool CreateTblDlyRD_Main();
bool CreateTblDlyRD_Main(dao::Database& db);
bool CreateTblDlyRD_Tran();
bool CreateTblDlyRD_Tran(dao::Database& db);
bool CreateTblDlyRD_Temp();
bool CreateTblDlyRD_Temp(dao::Database& db);
bool CreateTblSISTRAN_CHILD();
bool CreateTblSISTRAN_CHILD(dao::Database& db);
bool CreateTblSELFTRAN();
bool CreateTblSELFTRAN(dao::Database& db);
bool CreateTblHldy_Mast();
bool CreateTblHldy_Mast(dao::Database& db);
bool CreateTblHldy_Tran();
bool CreateTblHldy_Tran(dao::Database& db);
bool CreateTblCash_Flow();
bool CreateTblCash_Flow(dao::Database& db);
bool CreateTblAcnt_Smry();
bool CreateTblAcnt_Smry(dao::Database& db);
bool CreateTblComm_Recv();
bool CreateTblComm_Recv(dao::Database& db);
bool CreateTblComm_Smry();
bool CreateTblComm_Smry(dao::Database& db);
bool CreateTblIncv_Smry();
bool CreateTblIncv_Smry(dao::Database& db);
bool CreateTblIncv_Recv();
bool CreateTblIncv_Recv(dao::Database& db);
bool CreateTblTDS_Smry();
bool CreateTblTDS_Smry(dao::Database& db);
bool CreateTblCASH_LIMIT();
bool CreateTblCASH_LIMIT(dao::Database& db);

// fill on: the groups already carried by RD_Tran become rows before the index is made.
bool CreateTblRD_Aslass_Grp(bool fill);
bool CreateTblRD_Aslass_Grp(dao::Database& db, bool fill);
// SISTran when missing; nothing happens when it exists.
bool CreateTblSISTran();
bool CreateTblSISTran(dao::Database& db);

// Upgrade: adds IsPDC to an RD_Tran that lacks it. Never fails, never logs.
void UpgradeRD_TranIsPDC();
void UpgradeRD_TranIsPDC(dao::Database& db);
// Upgrade: an RD_Aslass_Grp whose Form_Grp is 16-bit is rebuilt with the
// 32-bit lot number, rows and index kept. Nothing happens when it is current
// or missing; errors go to the caller, with nothing changed.
void UpgradeRD_Aslass_GrpFormGrp();
void UpgradeRD_Aslass_GrpFormGrp(dao::Database& db);
// Upgrade: an RD_Tran without the index by account (RD_Idno) or by cheque
// date (Chk_Date) gets it.
// Nothing happens when it is there or the table is missing; errors go to
// the caller.
void UpgradeRD_TranRDIdnoIndex();
void UpgradeRD_TranRDIdnoIndex(dao::Database& db);
// Upgrade: an RD_Main without the index by client (Indv_Sno) gets it; as above.
void UpgradeRD_MainIndvSnoIndex(dao::Database& db);
// Upgrade: an FD_Tran without the index by account (FD_Idno) gets it; as above.
void UpgradeFD_TranFDIdnoIndex(dao::Database& db);
// Upgrade: an MIS_Tran without the index by account (MIS_Idno) gets it; as above.
void UpgradeMIS_TranMISIdnoIndex(dao::Database& db);
// Upgrade: SB_Tran, DlyRD_Tran and SCSS_Tran without their index by account
// get it, FD_Main its indexes in account-number order and by client, and a
// purchase's certificates and nominees theirs by purchase; as above.
void UpgradeTranIndexesByAccount(dao::Database& db);
// The indexes the windows read a large agency's months and dues through.
void UpgradeWindowIndexes(dao::Database& db);
// Upgrade: an MIS_Main whose Book_No or Rcpt_No is narrower than 100 is
// rebuilt to the described layout, rows and indexes kept; as the lot number.
void UpgradeMIS_MainBookRcptWidth(dao::Database& db);
// Upgrade: a NscKvpBookIssue whose Indv_Sno or NK_Sno is 16-bit is rebuilt
// with both 32-bit, rows and index kept; as the lot number above.
void UpgradeNscKvpBookIssueSnos(dao::Database& db);
// Upgrade: an SB_Tran whose Chk_Bank is narrower than a bank master's name is
// rebuilt to the described layout, rows and index kept; as the lot number.
void UpgradeSB_TranChkBankWidth(dao::Database& db);
// The upgrade steps an opened scheme file goes through, each one doing
// nothing when the file is current: IsPDC, the RD_Tran index by account,
// the RD_Main index by client, the FD_Tran, MIS_Tran, SB_Tran, DlyRD_Tran
// and SCSS_Tran indexes by account,
// the wider MIS book and receipt numbers, the 32-bit lot number, the 32-bit
// certificate serials, the cash limits by account type, the wider SB bank names and the receipts'
// agency and unique keys. Errors of all but the first
// go to the caller.
void UpgradeSchemeFile(dao::Database& db);
// Upgrade: the receipts (Comm_Recv, Incv_Recv) get their agency (Agnt_Sno)
// and unique keys, in one commit. A regular commission receipt takes its
// account's agency; every other receipt the agency of the file's accounts
// when they are all of one, else 0. Receipts of one deposit (one agency's
// scheme and quarter for incentive) become the first of them: amounts
// summed, the latest receipt date; a commission number held twice is
// renumbered after the largest. Nothing happens when the file is current.
void UpgradeReceiptKeysAndAgency(dao::Database& db);
// Upgrade: the account tables that lists of every account read get the
// marks and triggers those lists key their kept clientless accounts by.
// Writes nothing when they are there.
void UpgradeHolderMarks(dao::Database& db);
// The daily collection ledger's kept totals (ledger_totals.h).
void UpgradeDlyRDLedgerTotals(dao::Database& db);
// Upgrade: an SB_Main without the rate-change mark (Rebuild_From) gets it, empty.
void UpgradeSB_MainRebuildFrom(dao::Database& db);
// Upgrade: the standing-instruction tables SIS_Main and SIS_Tran when missing,
// bMat_BySIS on the main tables of the schemes that pay out (NSC/KVP, RD, PPF,
// TD, MIS), the relationship look-up index O_SISNo_SCHMEME and the allocation
// index O_TranId_DueDate. Rows are kept; running it again changes nothing.
void UpgradeStandingInstructionTables(dao::Database& db);
// Upgrade: a CASH_LIMIT without Ac_Type gets it, every row of type 2, and the
// unique key (Schm_Idno, Ac_Type) in place of O_SCHEME_ID, in one commit.
// Nothing happens when it is current or missing; errors go to the caller.
void UpgradeCashLimit();
void UpgradeCashLimit(dao::Database& db);

// Index routines, as above.
void CreateIdxRD_Aslass_Grp(dao::TableDef& tableDef);
void CreateIdxSCSS_Tran(dao::TableDef& tableDef);
void CreateIdxSB_Main(dao::TableDef& tableDef);
void CreateIdxSB_Quarter(dao::TableDef& tableDef);
void CreateIdxSB_Tran(dao::TableDef& tableDef);
void CreateIdxDlyRD_Main(dao::TableDef& tableDef);
void CreateIdxDlyRD_Tran(dao::TableDef& tableDef);
void CreateIdxDlyRD_Temp(dao::TableDef& tableDef);
void CreateIdxSISTRAN_CHILD(dao::TableDef& tableDef);
void CreateIdxSELFTRAN(dao::TableDef& tableDef);
void CreateIdxHldy_Mast(dao::TableDef& tableDef);
void CreateIdxHldy_Tran(dao::TableDef& tableDef);
void CreateIdxComm_Recv(dao::TableDef& tableDef);
void CreateIdxComm_Smry(dao::TableDef& tableDef);
void CreateIdxIncv_Smry(dao::TableDef& tableDef);
void CreateIdxIncv_Recv(dao::TableDef& tableDef);
void CreateIdxTDS_Smry(dao::TableDef& tableDef);
void CreateIdxCASH_LIMIT(dao::TableDef& tableDef);

}  // namespace kd::data::DBCreate

namespace kd::data {

// Every table of a new scheme data file, in order. Answers the number of
// table routines that had a failing step (0: the file is complete).
int createSchemeFileTables(dao::Database& pos);

}  // namespace kd::data
