// Creators of the scheme-file tables that the modLic_Conv routines own.

#include <kd/data/scheme_tables.h>

#include <kd/data/databases.h>
#include <kd/data/schema.h>
#include <kd/data/tables.h>
#include <kd/data/table_rebuild.h>
#include <kd/data/upgrade_helpers.h>

namespace kd::data::modLic_Conv {

// Hands the table's description to buildTable for the given database and returns its result
// unchanged, so nothing at this level checks for an existing table. The same pair of overloads
// repeats down to CreateTblSuggestive_Plan; RD_Tran and SISMaster, which also have work copies,
// differ.
bool CreateTblBH_Holder(dao::Database& db) {
    return buildTable(db, tables::BH_Holder());
}
// Builds in the database gdbPos refers to at the moment of the call; code working on another file
// must use the overload that takes db.
bool CreateTblBH_Holder() {
    return CreateTblBH_Holder(gdbPos);
}
bool CreateTblBranch_Tran(dao::Database& db) {
    return buildTable(db, tables::Branch_Tran());
}
bool CreateTblBranch_Tran() {
    return CreateTblBranch_Tran(gdbPos);
}
bool CreateTblNominee(dao::Database& db) {
    return buildTable(db, tables::Nominee());
}
bool CreateTblNominee() {
    return CreateTblNominee(gdbPos);
}
bool CreateTblReceipt(dao::Database& db) {
    return buildTable(db, tables::Receipt());
}
bool CreateTblReceipt() {
    return CreateTblReceipt(gdbPos);
}
bool CreateTblKVPConvertAB(dao::Database& db) {
    return buildTable(db, tables::KVPConvertAB());
}
bool CreateTblKVPConvertAB() {
    return CreateTblKVPConvertAB(gdbPos);
}
bool CreateTblNscKvpAccount(dao::Database& db) {
    return buildTable(db, tables::NscKvpAccount());
}
bool CreateTblNscKvpAccount() {
    return CreateTblNscKvpAccount(gdbPos);
}
bool CreateTblNscKvpBookIssue(dao::Database& db) {
    return buildTable(db, tables::NscKvpBookIssue());
}
bool CreateTblNscKvpBookIssue() {
    return CreateTblNscKvpBookIssue(gdbPos);
}
bool CreateTblNscKvpNomination(dao::Database& db) {
    return buildTable(db, tables::NscKvpNomination());
}
bool CreateTblNscKvpNomination() {
    return CreateTblNscKvpNomination(gdbPos);
}
bool CreateTblNscKvpTransaction(dao::Database& db) {
    return buildTable(db, tables::NscKvpTransaction());
}
bool CreateTblNscKvpTransaction() {
    return CreateTblNscKvpTransaction(gdbPos);
}
bool CreateTblNscKvpTransfer(dao::Database& db) {
    return buildTable(db, tables::NscKvpTransfer());
}
bool CreateTblNscKvpTransfer() {
    return CreateTblNscKvpTransfer(gdbPos);
}
bool CreateTblNscKvpTransferBranch(dao::Database& db) {
    return buildTable(db, tables::NscKvpTransferBranch());
}
bool CreateTblNscKvpTransferBranch() {
    return CreateTblNscKvpTransferBranch(gdbPos);
}
bool CreateTblPPF_FinYr(dao::Database& db) {
    return buildTable(db, tables::PPF_FinYr());
}
bool CreateTblPPF_FinYr() {
    return CreateTblPPF_FinYr(gdbPos);
}
bool CreateTblPPF_Main(dao::Database& db) {
    return buildTable(db, tables::PPF_Main());
}
bool CreateTblPPF_Main() {
    return CreateTblPPF_Main(gdbPos);
}
bool CreateTblPPF_Tran(dao::Database& db) {
    return buildTable(db, tables::PPF_Tran());
}
bool CreateTblPPF_Tran() {
    return CreateTblPPF_Tran(gdbPos);
}
bool CreateTblRD_Main(dao::Database& db) {
    return buildTable(db, tables::RD_Main());
}
bool CreateTblRD_Main() {
    return CreateTblRD_Main(gdbPos);
}
bool CreateTblRDAdvChq(dao::Database& db) {
    return buildTable(db, tables::RDAdvChq());
}
bool CreateTblRDAdvChq() {
    return CreateTblRDAdvChq(gdbPos);
}
bool CreateTblFD_Main(dao::Database& db) {
    return buildTable(db, tables::FD_Main());
}
bool CreateTblFD_Main() {
    return CreateTblFD_Main(gdbPos);
}
bool CreateTblFD_Tran(dao::Database& db) {
    return buildTable(db, tables::FD_Tran());
}
bool CreateTblFD_Tran() {
    return CreateTblFD_Tran(gdbPos);
}
bool CreateTblMIS_Main(dao::Database& db) {
    return buildTable(db, tables::MIS_Main());
}
bool CreateTblMIS_Main() {
    return CreateTblMIS_Main(gdbPos);
}
bool CreateTblMIS_Tran(dao::Database& db) {
    return buildTable(db, tables::MIS_Tran());
}
bool CreateTblMIS_Tran() {
    return CreateTblMIS_Tran(gdbPos);
}
bool CreateTblSCSS_MAIN(dao::Database& db) {
    return buildTable(db, tables::SCSS_MAIN());
}
bool CreateTblSCSS_MAIN() {
    return CreateTblSCSS_MAIN(gdbPos);
}
bool CreateTblSuggestive_Plan(dao::Database& db) {
    return buildTable(db, tables::Suggestive_Plan());
}
bool CreateTblSuggestive_Plan() {
    return CreateTblSuggestive_Plan(gdbPos);
}

namespace {

// A work copy that exists keeps its layout and indexes; only its rows go.
bool emptyWorkCopy(dao::Database& db, const TableDesc& desc) {
    SchemaSteps steps(desc.logLabel);
    // Without a WHERE every row goes. The name is joined in without brackets, so desc.name has to
    // be a plain SQL identifier with no blanks.
    steps.run([&] { db.execute("DELETE FROM " + desc.name); });
    return steps.ok();
}

}  // namespace

// With workCopy true the target is TmpRD_Tran and RD_Tran is not touched: a work copy already in
// the file is emptied, a missing one is built. Two successful calls in a row build once and then
// empty, and the caller has an empty work copy after both.
bool CreateTblRD_Tran(dao::Database& db, bool workCopy) {
    if (!workCopy) return buildTable(db, tables::RD_Tran());
    bool exists = false;
    SchemaSteps steps(tables::TmpRD_Tran().logLabel);
    // The lambda hands its answer back through the captured exists. Leaving on a failed probe
    // matters because exists would still be false, and the code would go on to build a table that
    // may already be there.
    if (!steps.run([&] { exists = db.hasTable(tables::TmpRD_Tran().name); })) return false;
    return exists ? emptyWorkCopy(db, tables::TmpRD_Tran()) : buildTable(db, tables::TmpRD_Tran());
}
bool CreateTblRD_Tran(bool workCopy) {
    return CreateTblRD_Tran(gdbPos, workCopy);
}

// A missing table is built in either mode, an existing work copy is emptied, and an existing
// SISMaster is left as it is and reported as success. CreateTblRD_Tran with false makes no such
// probe and goes straight to buildTable.
bool CreateTblSISMaster(dao::Database& db, bool workCopy) {
    // Choosing the description once keeps the probe, the log label, the emptying and the build on
    // the same table.
    const TableDesc& desc = workCopy ? tables::tmpSISMaster() : tables::SISMaster();
    bool exists = false;
    SchemaSteps steps(desc.logLabel);
    if (!steps.run([&] { exists = db.hasTable(desc.name); })) return false;
    // Success for SISMaster means only that a table of that name exists: its fields are not
    // compared with the description.
    if (exists) return workCopy ? emptyWorkCopy(db, desc) : true;
    return buildTable(db, desc);
}
bool CreateTblSISMaster(bool workCopy) {
    return CreateTblSISMaster(gdbPos, workCopy);
}

// With workCopy false the definition is left unchanged, so a caller must not count on this call to
// index SISMaster.
void CreateIdxSISMaster(dao::TableDef& tableDef, bool workCopy) {
    if (workCopy) appendIndexes(tableDef, tables::tmpSISMaster().indexes);
}

// Adds the Agnt_Sno column to SISMaster and fills it from SISTran, matching rows on SISNo and
// IndividualSNo. The column has to be appended first, because the UPDATE names it.
bool AddSISMasterAgntSno(dao::Database& db) {
    SchemaSteps steps(tables::SISMaster().logLabel);
    bool ok = steps.run([&] {
        // This leaves only the lambda: a file without SISMaster ends the step normally with
        // nothing to do.
        if (!db.hasTable("SISMaster")) return;
        dao::TableDef td = db.tableDef("SISMaster");
        appendField(td, Fld("Agnt_Sno", dao::DataType::Long));
        // DISTINCT cuts the work to one UPDATE per combination: twelve SISTran rows that all hold
        // SISNo 7, agency 3 and individual 1 lead to a single one. If a pair of SISNo and
        // IndividualSNo occurs with two agencies, the one read last stays.
        dao::Recordset rs = db.openRecordset("SELECT DISTINCT SISNo, Agnt_sno, IndividualSNo FROM SISTran",
                                             dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            // Bound values: a due without an agency leaves its rows Null
            // instead of breaking the statement for every later group.
            db.execute("UPDATE SISMaster SET Agnt_Sno = ? WHERE SISNo = ? AND IndividualSno = ?",
                       dao::opt::None, {rs["Agnt_Sno"], rs["SISNo"], rs["IndividualSNo"]});
        }
        rs.close();
    });
    return ok;
}
bool AddSISMasterAgntSno() {
    return AddSISMasterAgntSno(gdbPos);
}

// Takes the index list from the description CreateTblBH_Holder also uses, so it is written down
// once. The caller must pass the definition of the matching table, as its name is not checked
// here, and gets no success flag.
void CreateIdxBH_Holder(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::BH_Holder().indexes);
}
void CreateIdxBranch_Tran(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Branch_Tran().indexes);
}
void CreateIdxNominee(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Nominee().indexes);
}
void CreateIdxReceipt(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Receipt().indexes);
}
void CreateIdxNscKvpAccount(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::NscKvpAccount().indexes);
}
void CreateIdxNscKvpBookIssue(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::NscKvpBookIssue().indexes);
}
void CreateIdxNscKvpNomination(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::NscKvpNomination().indexes);
}
void CreateIdxNscKvpTransaction(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::NscKvpTransaction().indexes);
}
void CreateIdxPPF_FinYr(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::PPF_FinYr().indexes);
}
void CreateIdxPPF_Main(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::PPF_Main().indexes);
}
void CreateIdxPPF_Tran(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::PPF_Tran().indexes);
}
void CreateIdxRD_Main(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::RD_Main().indexes);
}
// Takes no workCopy flag, unlike CreateIdxSISMaster, and applies the list of RD_Tran; TmpRD_Tran
// has a description of its own that is not consulted.
void CreateIdxRD_Tran(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::RD_Tran().indexes);
}
void CreateIdxRDAdvChq(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::RDAdvChq().indexes);
}
void CreateIdxFD_Main(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::FD_Main().indexes);
}
void CreateIdxFD_Tran(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::FD_Tran().indexes);
}
void CreateIdxMIS_Main(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::MIS_Main().indexes);
}
void CreateIdxMIS_Tran(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::MIS_Tran().indexes);
}
void CreateIdxSCSS_MAIN(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::SCSS_MAIN().indexes);
}
void CreateIdxSuggestive_Plan(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Suggestive_Plan().indexes);
}

}  // namespace kd::data::modLic_Conv
