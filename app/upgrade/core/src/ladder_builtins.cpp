// The program's own services that ladder rows call by name and no step
// group has: table definers, address books, index completion, the PPF year
// rebuild's hook and this program's own layout changes. Each does nothing on a file that already has what it
// makes, so a row run twice leaves what one run leaves.
#include "ladder_builtins.h"

#include <kd/data/agency_file.h>
#include <kd/data/indexes.h>
#include <kd/data/schema.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/text.h>

#include <string>

namespace kd::upgrade {

namespace {

namespace lbDc = data::DBCreate;
namespace lbLc = data::modLic_Conv;

// Compares without regard to case, so a table stored as Aslass is found under ASLASS. The list is
// read anew at each call, which lets lbAddressTable see a table made a moment before.
bool lbHasTable(const dao::Database& db, const std::string& name) {
    for (const dao::TableDef& t : db.tableDefs())
        if (dao::iequals(t.name(), name)) return true;
    return false;
}

// A definer that answers false has logged what failed; the step fails with it.
template <bool (*Create)(dao::Database&)>
void lbCreate(dao::Database& db, const char* table) {
    // The name alone decides: a table that is there is left as it is, whatever its columns.
    // Changes to an existing layout belong to the other steps.
    if (lbHasTable(db, table)) return;
    if (!Create(db)) throw StepError(std::string("table ") + table + " could not be made; see ErrLog.txt");
}

// Joins the module text, a dot and the function's own name, so that lbDc with CreateTblSB_Main
// gives "DBCreate.CreateTblSB_Main", the spelling the ladder uses. The module is passed apart from
// the namespace because the alias is not the public name. The target is always f.pos, and the
// definer must fit bool(dao::Database&); those that take a further argument, such as
// CreateTblSISMaster, have a lambda of their own below.
#define KD_LB_CREATE(ns, module, fn, table)                                   \
    {                                                                         \
        module "." #fn, [](StepFiles& f) { lbCreate<&ns::fn>(f.pos, table); } \
    }

void lbAddMissingIndexes(dao::Database& db, const std::string& table,
                         const std::vector<dao::IndexDesc>& indexes) {
    // No table, no work: the step does not make the table and does not fail for want of it.
    if (!lbHasTable(db, table)) return;
    dao::TableDef td = db.tableDef(table);
    // Presence goes by index name alone, so an index of that name on other fields counts as there.
    // Each missing one is appended singly, since handing over the whole list would also add those
    // that exist.
    for (const dao::IndexDesc& i : indexes)
        if (!td.hasIndex(i.name)) data::appendIndexes(td, {i});
}

// One maker for the address books of both the agent file and the scheme file; the caller picks the
// file, the table name and whether the flag is wanted.
void lbAddressTable(dao::Database& db, const char* table, bool withFlag) {
    if (lbHasTable(db, table)) return;
    data::modLic2Cret::CreateTblAddressBook(db, table, withFlag);
    // Success is judged by looking for the table again, not by an answer from the call above, so a
    // table that did not appear fails the step.
    if (!lbHasTable(db, table)) throw StepError(std::string("table ") + table + " could not be made");
}

// A table that is absent is no error, which lets the step run again after it has done its work.
// FailOnError makes a refused DROP raise an error instead of passing unnoticed.
void lbDrop(dao::Database& db, const char* table) {
    // The name is the ladder's own constant, never input.
    if (lbHasTable(db, table))
        db.execute(std::string("DROP TABLE ") + dao::bracketName(table), dao::opt::FailOnError);
}

// The work is lent by a hook that the running program may or may not have set. With no hook the
// step writes a line to the log and returns normally, so the row that calls it does not fail.
void lbRebuildPPFYears(StepFiles& f) {
    if (PPFYearRebuild* r = hooks().rebuildPPFYears.get()) {
        r->rebuildPPFYears(f);
        return;
    }
    lbLc::WriteErrLog(
        "modLic_Conv.RebuildPPFYears : skipped, the PPF financial-year rebuild is not part of this program");
}

// Text in parentheses, as in "(gdbPos, TEMPADD)", is part of the name and is not parsed: the file
// and table are fixed in the lambda, and the two must be kept in agreement by hand. The lambdas
// capture nothing, so each turns into a plain function pointer. AddRdTranIsPDC and
// UpgradeRD_TranIsPDC are two names for one call, and an old file can meet both in the same climb,
// through rows 34 and 62.
const NamedStep kLbSteps[] = {
    // scheme file tables
    KD_LB_CREATE(lbLc, "modLic_Conv", CreateTblFD_Main, "FD_Main"),
    KD_LB_CREATE(lbLc, "modLic_Conv", CreateTblFD_Tran, "FD_Tran"),
    KD_LB_CREATE(lbLc, "modLic_Conv", CreateTblMIS_Main, "MIS_Main"),
    KD_LB_CREATE(lbLc, "modLic_Conv", CreateTblMIS_Tran, "MIS_Tran"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblCash_Flow, "Cash_Flow"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblAcnt_Smry, "Acnt_Smry"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblComm_Recv, "Comm_Recv"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblComm_Smry, "Comm_Smry"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblIncv_Recv, "Incv_Recv"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblIncv_Smry, "Incv_Smry"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblTDS_Smry, "TDS_Smry"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblSB_Main, "SB_Main"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblSB_Quarter, "SB_Quarter"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblSB_Tran, "SB_Tran"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblDlyRD_Main, "DlyRD_Main"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblDlyRD_Tran, "DlyRD_Tran"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblDlyRD_Temp, "DlyRD_Temp"),
    KD_LB_CREATE(lbDc, "DBCreate", CreateTblCASH_LIMIT, "CASH_LIMIT"),
    KD_LB_CREATE(lbLc, "modLic_Conv", CreateTblRDAdvChq, "RDAdvChq"),
    KD_LB_CREATE(lbLc, "modLic_Conv", CreateTblReceipt, "Receipt"),
    {"DBCreate.CreateTblRD_Aslass_Grp(True)",
     [](StepFiles& f) {
         // Repeats the check that lbCreate makes, as the extra argument keeps this definer out of
         // the template.
         if (lbHasTable(f.pos, "RD_Aslass_Grp")) return;
         if (!lbDc::CreateTblRD_Aslass_Grp(f.pos, true))
             throw StepError("table RD_Aslass_Grp could not be made; see ErrLog.txt");
     }},
    {"modLic_Conv.CreateTblSISMaster",
     [](StepFiles& f) {
         if (lbHasTable(f.pos, "SISMaster")) return;
         if (!lbLc::CreateTblSISMaster(f.pos, false))
             throw StepError("table SISMaster could not be made; see ErrLog.txt");
     }},
    {"DBCreate.CreateTblSISTran",
     [](StepFiles& f) {
         if (lbHasTable(f.pos, "SISTran")) return;
         if (!lbDc::CreateTblSISTran(f.pos))
             throw StepError("table SISTran could not be made; see ErrLog.txt");
     }},
    {"DBCreate.AddRdTranIsPDC", [](StepFiles& f) { lbDc::UpgradeRD_TranIsPDC(f.pos); }},
    {"modLic_Conv.AddSisMasterAgntSno",
     [](StepFiles& f) {
         // The table is tested first because tableDef is asked for only once it is known to exist.
         // A file without SISMaster and one that has Agnt_Sno already both leave here with nothing
         // changed.
         if (!lbHasTable(f.pos, "SISMaster") || lbLc::FieldExists(f.pos.tableDef("SISMaster"), "Agnt_Sno"))
             return;
         if (!lbLc::AddSISMasterAgntSno(f.pos))
             throw StepError("SISMaster.Agnt_Sno could not be filled; see ErrLog.txt");
     }},
    // address books
    {"modLic2Cret.CreateAddressTable(gdbAgent, ADDRESS)",
     [](StepFiles& f) { lbAddressTable(f.agent, "ADDRESS", false); }},
    {"modLic2Cret.CreateAddressTable(gdbAgent, TEMPADD)",
     [](StepFiles& f) { lbAddressTable(f.agent, "TEMPADD", true); }},
    {"modLic2Cret.CreateAddressTable(gdbPos, TEMPADD)",
     [](StepFiles& f) { lbAddressTable(f.pos, "TEMPADD", true); }},
    {"DropTable(gdbPos, ASLASS)", [](StepFiles& f) { lbDrop(f.pos, "ASLASS"); }},
    {"DropTable(gdbPos, ASLASSOLD)", [](StepFiles& f) { lbDrop(f.pos, "ASLASSOLD"); }},
    // indexes: only the missing ones are made, rows and other indexes untouched
    {"modLic2Indx.ReindexFamily",
     [](StepFiles& f) { lbAddMissingIndexes(f.agent, "FAMILY", data::agencyFileIndexes("FAMILY")); }},
    {"modLic_Conv.RebuildPPFYears", lbRebuildPPFYears},
    // this program's own layout changes
    {"DBCreate.UpgradeRD_TranIsPDC", [](StepFiles& f) { lbDc::UpgradeRD_TranIsPDC(f.pos); }},
    {"DBCreate.UpgradeRD_TranRDIdnoIndex", [](StepFiles& f) { lbDc::UpgradeRD_TranRDIdnoIndex(f.pos); }},
    {"DBCreate.UpgradeRD_MainIndvSnoIndex", [](StepFiles& f) { lbDc::UpgradeRD_MainIndvSnoIndex(f.pos); }},
    {"DBCreate.UpgradeFD_TranFDIdnoIndex", [](StepFiles& f) { lbDc::UpgradeFD_TranFDIdnoIndex(f.pos); }},
    {"DBCreate.UpgradeMIS_TranMISIdnoIndex", [](StepFiles& f) { lbDc::UpgradeMIS_TranMISIdnoIndex(f.pos); }},
    {"DBCreate.UpgradeTranIndexesByAccount", [](StepFiles& f) { lbDc::UpgradeTranIndexesByAccount(f.pos); }},
    {"DBCreate.UpgradeWindowIndexes", [](StepFiles& f) { lbDc::UpgradeWindowIndexes(f.pos); }},
    {"DBCreate.UpgradeMIS_MainBookRcptWidth",
     [](StepFiles& f) { lbDc::UpgradeMIS_MainBookRcptWidth(f.pos); }},
    {"DBCreate.UpgradeRD_Aslass_GrpFormGrp", [](StepFiles& f) { lbDc::UpgradeRD_Aslass_GrpFormGrp(f.pos); }},
    {"DBCreate.UpgradeNscKvpBookIssueSnos", [](StepFiles& f) { lbDc::UpgradeNscKvpBookIssueSnos(f.pos); }},
    {"DBCreate.UpgradeCashLimit", [](StepFiles& f) { lbDc::UpgradeCashLimit(f.pos); }},
    {"DBCreate.UpgradeSB_MainRebuildFrom", [](StepFiles& f) { lbDc::UpgradeSB_MainRebuildFrom(f.pos); }},
    {"DBCreate.UpgradeSB_TranChkBankWidth", [](StepFiles& f) { lbDc::UpgradeSB_TranChkBankWidth(f.pos); }},
    {"DBCreate.UpgradeStandingInstructionTables",
     [](StepFiles& f) { lbDc::UpgradeStandingInstructionTables(f.pos); }},
    {"DBCreate.UpgradeReceiptKeysAndAgency", [](StepFiles& f) { lbDc::UpgradeReceiptKeysAndAgency(f.pos); }},
    {"DBCreate.UpgradeHolderMarks", [](StepFiles& f) { lbDc::UpgradeHolderMarks(f.pos); }},
    {"DBCreate.UpgradeDlyRDLedgerTotals", [](StepFiles& f) { lbDc::UpgradeDlyRDLedgerTotals(f.pos); }},
};

#undef KD_LB_CREATE

}  // namespace

// The span points at a static array, so it stays valid for the life of the program and the caller
// has nothing to free.
std::span<const NamedStep> ladderBuiltinSteps() {
    return kLbSteps;
}

// The answer does not steer a step, since the entries above choose f.pos or f.agent themselves. It
// must therefore be kept true by hand: a new step on the common or agent file that no test here
// catches is reported as Scheme. The tests run in order and the first match wins; names compare
// exactly, case included.
StepFileKind ladderStepFile(const std::string& name) {
    for (const char* c :
         {"DBCreate.AddAgentMasterFdMisFields", "ComnConvZenw.UpgradeCommonTables",
          "modLic1Indx.ReindexAgent", "DBCreate.CreateTblBank_Mast", "modLic_Conv.ConvertGeneHelpTable",
          "modLic_Conv.ConvertAgentTable", "modLic_Conv.ConvertBranchTable",
          "modLic_Conv.UpgradeGeneHelpFields", "DBCreate.SetBranchType", "modLic_Conv.AddGeneHelpRetirement"})
        if (name == c) return StepFileKind::Common;
    // Names that carry their file are sorted by that text: "CreateAddressTable(gdbAgent, TEMPADD)"
    // is Agent, while its gdbPos twin passes on to the tests below.
    if (name.find("gdbAgent") != std::string::npos || name == "modLic2Indx.ReindexFamily")
        return StepFileKind::Agent;
    // Asks the step group itself, so a step added to that group needs no entry here.
    for (const NamedStep& s : clientFileSteps())
        if (name == s.name) return StepFileKind::Agent;
    for (const char* c : {"modLic_Conv.ConvertChildTable", "modLic_Conv.ConvertIndvPaddTable",
                          "modLic_Conv.ConvertDespatchTable", "modLic_Conv.ConvertIndividualTable",
                          "modLic_Conv.UpgradeFamilyFields", "modLic_Conv.UpgradeIndividualFields",
                          "modLic_Conv.LinkFamilyTable"})
        if (name == c) return StepFileKind::Agent;
    // The fallback for whatever was not matched, an unknown name included; no error is raised for
    // one.
    return StepFileKind::Scheme;
}

}  // namespace kd::upgrade
