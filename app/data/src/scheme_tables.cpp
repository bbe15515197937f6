/*
 * Creates the tables of a scheme file and brings the tables of an older file up to the
 * descriptions in tables::. A new file goes through createSchemeFileTables, an existing one
 * through UpgradeSchemeFile, which runs the upgrade steps in a fixed order. The steps look at what
 * is stored before they change it, so running them again on a current file finds little to do.
 * Order matters inside the steps too: repeated rows are merged or renumbered before unique indexes
 * are made over them. Overloads that take no database work on the shared gdbPos.
 */
#include <kd/data/scheme_tables.h>
#include <kd/data/holder_marks.h>
#include <kd/data/ledger_totals.h>

#include <algorithm>
#include <vector>

#include <kd/data/databases.h>
#include <kd/data/schema.h>
#include <kd/data/tables.h>
#include <kd/data/table_rebuild.h>
#include <kd/data/upgrade_helpers.h>

#include <dao/text.h>

namespace kd::data::DBCreate {

// This function and the similar ones down to CreateTblCASH_LIMIT hold no layout of their own.
// Fields and indexes come from the description in tables::, which the upgrade steps read as well,
// so a changed description affects both new and old files.
bool CreateTblSCSS_Tran(dao::Database& db) {
    return buildTable(db, tables::SCSS_Tran());
}
bool CreateTblSCSS_Tran() {
    return CreateTblSCSS_Tran(gdbPos);
}
bool CreateTblSB_Main(dao::Database& db) {
    return buildTable(db, tables::SB_Main());
}
bool CreateTblSB_Main() {
    return CreateTblSB_Main(gdbPos);
}
bool CreateTblSB_Quarter(dao::Database& db) {
    return buildTable(db, tables::SB_Quarter());
}
bool CreateTblSB_Quarter() {
    return CreateTblSB_Quarter(gdbPos);
}
bool CreateTblSB_Tran(dao::Database& db) {
    return buildTable(db, tables::SB_Tran());
}
bool CreateTblSB_Tran() {
    return CreateTblSB_Tran(gdbPos);
}
bool CreateTblDlyRD_Main(dao::Database& db) {
    return buildTable(db, tables::DlyRD_Main());
}
bool CreateTblDlyRD_Main() {
    return CreateTblDlyRD_Main(gdbPos);
}
bool CreateTblDlyRD_Tran(dao::Database& db) {
    return buildTable(db, tables::DlyRD_Tran());
}
bool CreateTblDlyRD_Tran() {
    return CreateTblDlyRD_Tran(gdbPos);
}
bool CreateTblDlyRD_Temp(dao::Database& db) {
    return buildTable(db, tables::DlyRD_Temp());
}
bool CreateTblDlyRD_Temp() {
    return CreateTblDlyRD_Temp(gdbPos);
}
bool CreateTblSISTRAN_CHILD(dao::Database& db) {
    return buildTable(db, tables::SISTRAN_CHILD());
}
bool CreateTblSISTRAN_CHILD() {
    return CreateTblSISTRAN_CHILD(gdbPos);
}
bool CreateTblSELFTRAN(dao::Database& db) {
    return buildTable(db, tables::SELFTRAN());
}
bool CreateTblSELFTRAN() {
    return CreateTblSELFTRAN(gdbPos);
}
bool CreateTblHldy_Mast(dao::Database& db) {
    return buildTable(db, tables::Hldy_Mast());
}
bool CreateTblHldy_Mast() {
    return CreateTblHldy_Mast(gdbPos);
}
bool CreateTblHldy_Tran(dao::Database& db) {
    return buildTable(db, tables::Hldy_Tran());
}
bool CreateTblHldy_Tran() {
    return CreateTblHldy_Tran(gdbPos);
}
bool CreateTblCash_Flow(dao::Database& db) {
    return buildTable(db, tables::Cash_Flow());
}
bool CreateTblCash_Flow() {
    return CreateTblCash_Flow(gdbPos);
}
bool CreateTblAcnt_Smry(dao::Database& db) {
    return buildTable(db, tables::Acnt_Smry());
}
bool CreateTblAcnt_Smry() {
    return CreateTblAcnt_Smry(gdbPos);
}
bool CreateTblComm_Recv(dao::Database& db) {
    return buildTable(db, tables::Comm_Recv());
}
bool CreateTblComm_Recv() {
    return CreateTblComm_Recv(gdbPos);
}
bool CreateTblComm_Smry(dao::Database& db) {
    return buildTable(db, tables::Comm_Smry());
}
bool CreateTblComm_Smry() {
    return CreateTblComm_Smry(gdbPos);
}
bool CreateTblIncv_Smry(dao::Database& db) {
    return buildTable(db, tables::Incv_Smry());
}
bool CreateTblIncv_Smry() {
    return CreateTblIncv_Smry(gdbPos);
}
bool CreateTblIncv_Recv(dao::Database& db) {
    return buildTable(db, tables::Incv_Recv());
}
bool CreateTblIncv_Recv() {
    return CreateTblIncv_Recv(gdbPos);
}
bool CreateTblTDS_Smry(dao::Database& db) {
    return buildTable(db, tables::TDS_Smry());
}
bool CreateTblTDS_Smry() {
    return CreateTblTDS_Smry(gdbPos);
}
bool CreateTblCASH_LIMIT(dao::Database& db) {
    return buildTable(db, tables::CASH_LIMIT());
}
bool CreateTblCASH_LIMIT() {
    return CreateTblCASH_LIMIT(gdbPos);
}

// Works in three steps where the other tables need one buildTable call, because the rows have to
// go in between the fields and the indexes. With fill set, RD_Tran must already exist in the same
// database. Deposits of form group 7 on 3 May and 9 May give one row: group 7, 9 May, rate 0.
bool CreateTblRD_Aslass_Grp(dao::Database& db, bool fill) {
    const TableDesc& desc = tables::RD_Aslass_Grp();
    SchemaSteps steps(desc.logLabel);
    dao::TableDef td = defineTable(db, desc, steps);
    if (!td) return false;
    if (fill) {
        // One group row per form group that the deposits carry, dated with the
        // group's latest deposit; made before the index, never after.
        steps.run([&] {
            db.execute(
                "Insert Into RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_Rate) "
                "Select Form_Grp, Max(Tran_Date), 0 From RD_Tran Where Form_Grp Is Not Null "
                " And Form_Grp > 0 Group By Form_Grp");
        });
    }
    steps.run([&] { appendIndexes(td, desc.indexes); });
    return steps.ok();
}
bool CreateTblRD_Aslass_Grp(bool fill) {
    return CreateTblRD_Aslass_Grp(gdbPos, fill);
}

// Unlike the functions above, this one takes a table that is already there as success and leaves
// it untouched. If the question itself fails, the answer is false and nothing is built.
bool CreateTblSISTran(dao::Database& db) {
    const TableDesc& desc = tables::SISTran();
    bool exists = false;
    SchemaSteps steps(desc.logLabel);
    if (!steps.run([&] { exists = db.hasTable(desc.name); })) return false;
    return exists || buildTable(db, desc);
}
bool CreateTblSISTran() {
    return CreateTblSISTran(gdbPos);
}

// Lets no exception out, so whatever goes wrong here, UpgradeSchemeFile carries on with its next
// step.
void UpgradeRD_TranIsPDC(dao::Database& db) {
    try {
        if (!db.hasTable("RD_Tran")) return;
        dao::TableDef td = db.tableDef("RD_Tran");
        if (modLic_Conv::FieldExists(td, "IsPDC")) return;
        appendField(td, Fld("IsPDC", dao::DataType::Boolean));
    } catch (...) {
        // An upgrade step that may find the field half there: nothing to report.
    }
}
void UpgradeRD_TranIsPDC() {
    UpgradeRD_TranIsPDC(gdbPos);
}

namespace {

// True when every named field of the stored table already has its described
// type and, for text, its described width.
bool fieldsAsDescribed(dao::Database& db, const TableDesc& desc, std::initializer_list<const char*> names) {
    dao::TableDef td = db.tableDef(desc.name);
    for (const char* n : names) {
        // The description is dereferenced without a test, so the names passed must be fields of
        // desc.
        const dao::FieldDesc& want = *desc.field(n);
        // A missing field counts as not as described, which sends the callers below into a rebuild
        // that brings it in.
        if (!td.hasField(n)) return false;
        const dao::Field f = td.field(n);
        if (f.type() != want.type) return false;
        // Any difference in width counts, a wider stored field as much as a narrower one. For
        // other types the size is not compared.
        if (want.type == dao::DataType::Text && f.size() != want.size) return false;
    }
    return true;
}

// The fields of an index's key as described, each with its sign ("+A"
// for a bare "A").
std::vector<std::string> keyFields(const dao::IndexDesc& d) {
    // Splits the key at its semicolons: "A;-B" gives "+A" and "-B". An empty key gives one empty
    // entry, because the loop also runs when at equals the size.
    std::vector<std::string> out;
    for (std::size_t at = 0; at <= d.key.size();) {
        // After the last semicolon find returns npos, which min brings down to the end of the
        // text; at then passes the size and the loop stops.
        const std::size_t end = std::min(d.key.find(';', at), d.key.size());
        std::string f = d.key.substr(at, end - at);
        if (!f.empty() && f[0] != '+' && f[0] != '-') f.insert(0, "+");
        out.push_back(std::move(f));
        at = end + 1;
    }
    return out;
}

// Whether the stored table has every field the index keys on.
bool hasKeyFields(const dao::TableDef& td, const dao::IndexDesc& index) {
    // The first character is the sign, so the name starts at position 1. Entries with no name
    // behind the sign are skipped and do not count as missing fields.
    for (const std::string& f : keyFields(index))
        if (f.size() > 1 && !td.hasField(f.substr(1))) return false;
    return true;
}

// Adds those of the named described indexes that the stored table lacks. A
// table kept by another tool without one of an index's fields opens without
// that index rather than not at all.
void addMissingIndexes(dao::Database& db, const TableDesc& desc, std::initializer_list<const char*> names) {
    if (!db.hasTable(desc.name)) return;
    dao::TableDef td = db.tableDef(desc.name);
    for (const char* n : names) {
        const dao::IndexDesc& want = *desc.index(n);
        // Looks for the index by name alone: one that exists under this name on other fields stays
        // as it is. Where the key of an index has changed, addOrRemakeIndexes is the one to use.
        if (!td.hasIndex(n) && hasKeyFields(td, want)) appendIndexes(td, {want});
    }
}

// A described index's key as the engine reads a stored one back.
std::string storedKey(const dao::IndexDesc& d) {
    // Gives the form that the comparison in addOrRemakeIndexes needs: a described "A;-b" becomes
    // "+A;-B", with every sign written out and all in capitals.
    std::string out;
    for (const std::string& f : keyFields(d)) out += (out.empty() ? "" : ";") + f;
    return dao::upper(out);
}

// Adds the named described indexes the stored table lacks, and makes again
// those it keeps on other fields (an index widened since).
void addOrRemakeIndexes(dao::Database& db, const TableDesc& desc, std::initializer_list<const char*> names) {
    if (!db.hasTable(desc.name)) return;
    dao::TableDef td = db.tableDef(desc.name);
    for (const char* n : names) {
        const dao::IndexDesc& want = *desc.index(n);
        if (td.hasIndex(n)) {
            // Key and row condition must both agree for the index to stay. Case is ignored in the
            // key but not in the condition, and uniqueness is not compared here.
            if (dao::upper(td.index(n).fields()) == storedKey(want) && td.index(n).where() == want.where) continue;
            // The old index goes first because the new one takes the same name.
            td.deleteIndex(n);
        }
        // No hasKeyFields test comes before this, so the tables passed here need to have the
        // fields of the key.
        appendIndexes(td, {want});
    }
}

}  // namespace

// Rebuilds the table only when Form_Grp is missing or stored with another type or width. After the
// rebuild the test holds, so the next run returns early.
void UpgradeRD_Aslass_GrpFormGrp(dao::Database& db) {
    if (!db.hasTable("RD_Aslass_Grp")) return;
    const TableDesc& desc = tables::RD_Aslass_Grp();
    if (fieldsAsDescribed(db, desc, {"Form_Grp"})) return;
    rebuildToDescription(db, desc);
}
void UpgradeRD_Aslass_GrpFormGrp() {
    UpgradeRD_Aslass_GrpFormGrp(gdbPos);
}

// Also adds the index O_RD_TRAN_CHKDATE, which the function's name does not mention.
void UpgradeRD_TranRDIdnoIndex(dao::Database& db) {
    addMissingIndexes(db, tables::RD_Tran(), {"O_RD_TRAN_RDIDNO", "O_RD_TRAN_CHKDATE"});
}
void UpgradeRD_TranRDIdnoIndex() {
    UpgradeRD_TranRDIdnoIndex(gdbPos);
}

void UpgradeFD_TranFDIdnoIndex(dao::Database& db) {
    addMissingIndexes(db, tables::FD_Tran(), {"O_FD_TRAN_FDIDNO"});
}

void UpgradeMIS_TranMISIdnoIndex(dao::Database& db) {
    addMissingIndexes(db, tables::MIS_Tran(), {"O_MIS_TRAN_MISIDNO"});
}

// Savings, daily and senior citizens' rows by account; their accounts, and MIS's, by holder.
void UpgradeTranIndexesByAccount(dao::Database& db) {
    addMissingIndexes(db, tables::SB_Main(), {"O_SB_INDVSNO"});
    addMissingIndexes(db, tables::MIS_Main(), {"O_MIS_INDVSNO"});
    addMissingIndexes(db, tables::SCSS_MAIN(), {"O_SCSS_INDVSNO"});
    addMissingIndexes(db, tables::DlyRD_Main(), {"O_DLYRD_INDVSNO"});
    addMissingIndexes(db, tables::NscKvpTransaction(), {"O_NKI_INDVSNO"});
    addMissingIndexes(db, tables::SB_Tran(), {"O_SB_TRAN_SBIDNO", "O_SB_TRAN_SBIDNO_DATE"});
    addMissingIndexes(db, tables::DlyRD_Tran(), {"O_DLYRD_TRAN_IDNO", "O_DLYRD_TRAN_LEDGER", "O_DLYRD_TRAN_KIND"});
    // The due index was the day and kind alone before it carried what the Daily Deposit window reads.
    addOrRemakeIndexes(db, tables::DlyRD_Tran(), {"O_DLYRD_TRAN_DUE"});
    addMissingIndexes(db, tables::SCSS_Tran(), {"O_SCSS_TRAN_SCSSIDNO"});
    addMissingIndexes(db, tables::FD_Main(), {"O_FD_ACNTNO", "O_FD_INDVSNO"});
    addMissingIndexes(db, tables::NscKvpBookIssue(), {"O_NKI_BOOK_TRANS"});
    addMissingIndexes(db, tables::NscKvpNomination(), {"O_NKI_NOMI_TRANS"});
}

// Index names are split over two helpers. Those whose definition has not changed since they were
// first made go through addMissingIndexes; those that older files may hold in another form go
// through addOrRemakeIndexes. When you change the key or condition of a described index, move its
// name to the second helper, or files that already have the index will keep the old form.
void UpgradeWindowIndexes(dao::Database& db) {
    addMissingIndexes(db, tables::Cash_Flow(), {"O_CASH_FLOW_AGNT_DATE"});
    // The date index was the date alone before it carried the incentive's month sums (and then
    // without the deposit's number the commission list reads), and the dishonour index the cheque
    // mark alone before it counted accounts from the index.
    addOrRemakeIndexes(db, tables::RD_Tran(), {"O_RD_TRAN_DUE", "O_RD_TRAN_DATE", "O_RD_TRAN_DEPOBY",
                                                   "O_RD_TRAN_FORMGRP", "O_RD_TRAN_CHQNO", "O_RD_TRAN_CHQAMT",
                                                   "O_RD_TRAN_CHQDATE", "O_RD_TRAN_CHQMARK", "O_RD_TRAN_CHQDHDATE",
                                                   "O_RD_TRAN_HONOURED"});
    addMissingIndexes(db, tables::RD_Main(), {"O_RD_IDNO_ACNT", "O_RD_PASS"});
    addMissingIndexes(db, tables::PPF_Tran(), {"O_PPF_TRAN_DATE"});
    addMissingIndexes(db, tables::SB_Quarter(), {"O_SB_QTR_END"});
    addMissingIndexes(db, tables::DlyRD_Main(), {"O_DLYRD_FORCEOB"});
    // The dues index held every account before it held the running ones alone.
    addOrRemakeIndexes(db, tables::DlyRD_Main(), {"O_DLYRD_DUE"});
    // The receipts' own step makes every described index when it rebuilds them; the look-up by
    // deposit number was the two key fields alone before it carried what the commission list reads.
    addOrRemakeIndexes(db, tables::Comm_Recv(), {"O_COMM_SCHM_TRANID"});
    addMissingIndexes(db, tables::Comm_Recv(), {"O_COMM_EXTRA"});
}

void UpgradeRD_MainIndvSnoIndex(dao::Database& db) {
    addMissingIndexes(db, tables::RD_Main(), {"O_RD_INDVSNO"});
}

// Book and receipt numbers were 20 characters in older files.
void UpgradeMIS_MainBookRcptWidth(dao::Database& db) {
    if (!db.hasTable("MIS_Main")) return;
    const TableDesc& desc = tables::MIS_Main();
    if (fieldsAsDescribed(db, desc, {"Book_No", "Rcpt_No"})) return;
    rebuildToDescription(db, desc);
}

// Two stored numbers decide here: if either Indv_Sno or NK_Sno is missing or has another type than
// described, the whole table is rebuilt.
void UpgradeNscKvpBookIssueSnos(dao::Database& db) {
    if (!db.hasTable("NscKvpBookIssue")) return;
    const TableDesc& desc = tables::NscKvpBookIssue();
    if (fieldsAsDescribed(db, desc, {"Indv_Sno", "NK_Sno"})) return;
    rebuildToDescription(db, desc);
}

// Bank names of SB transactions were 12 characters in older files.
void UpgradeSB_TranChkBankWidth(dao::Database& db) {
    if (!db.hasTable("SB_Tran")) return;
    const TableDesc& desc = tables::SB_Tran();
    if (fieldsAsDescribed(db, desc, {"Chk_Bank"})) return;
    rebuildToDescription(db, desc);
}

namespace {

// The one agency whose accounts the file holds; 0 when it holds none or
// several (an agency group's file).
int singleAgencyOf(dao::Database& db) {
    // UNION drops duplicates across the tables as well, so agency 4 with accounts in both RD_Main
    // and FD_Main comes back once and the result is 4. If MIS_Main also holds agency 9, two rows
    // come back and the result is 0.
    std::string sql;
    for (const char* t : {"RD_Main", "PPF_Main", "FD_Main", "MIS_Main", "SCSS_MAIN", "NscKvpTransaction", "SB_Main",
                          "DlyRD_Main"}) {
        // An older file may lack a table or its agency column; naming either in the query would
        // make the whole query fail.
        if (!db.hasTable(t) || !db.tableDef(t).hasField("Agnt_Sno")) continue;
        sql += (sql.empty() ? "" : " UNION ") + std::string("SELECT DISTINCT Agnt_Sno FROM ") + t +
               " WHERE Agnt_Sno IS NOT NULL AND Agnt_Sno <> 0";
    }
    if (sql.empty()) return 0;
    std::vector<int> found;
    dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    // Two different agencies already settle the answer, so reading stops there.
    for (; !rs.eof() && found.size() < 2; rs.moveNext()) found.push_back(static_cast<int>(rs.value("Agnt_Sno").toLong()));
    rs.close();
    return found.size() == 1 ? found.front() : 0;
}

// Rows sharing a key (every key field set) become the first of them in
// `order`: amounts summed, the latest receipt date. The others go.
void mergeReceiptsOfOneKey(dao::Database& db, const std::string& table, const std::vector<std::string>& key,
                           const std::string& order) {
    // Rows with a null in any key field are left out and so are never merged. The key fields come
    // first in the sorting, which puts rows of one key next to each other; order then decides
    // which of them is kept, and it must not be empty, because a comma stands before it.
    std::string where, by;
    for (const std::string& k : key) {
        where += (where.empty() ? " WHERE " : " AND ") + dao::bracketName(k) + " IS NOT NULL";
        by += dao::bracketName(k) + ", ";
    }
    struct Row {
        std::string mark, key;
        dao::Currency amount;
        dao::Variant date;
    };
    // All rows are read into memory before anything changes, since the deletes and edits below go
    // through the same recordset. The bookmarks lead back to the records.
    std::vector<Row> rows;
    dao::Recordset rs = db.openRecordset("SELECT * FROM " + dao::bracketName(table) + where + " ORDER BY " + by + order,
                                         dao::RecordsetType::Dynaset);
    for (; !rs.eof(); rs.moveNext()) {
        Row r{rs.bookmark(), {}, {}, rs.value("Recv_Date")};
        // The bar after each value keeps keys apart that would otherwise run together: 1 and 23
        // give "1|23|", while 12 and 3 give "12|3|".
        for (const std::string& k : key) r.key += rs.value(k).toString() + "|";
        const dao::Variant a = rs.value("Recv_Amt");
        if (!a.isNull()) r.amount = a.toCurrency();
        rows.push_back(std::move(r));
    }
    for (std::size_t first = 0; first < rows.size();) {
        // Takes one run of equal keys at a time, from first up to but not including end. Amounts
        // 100, 50 and 25 dated 1 May, no date and 4 May leave the first row with 175 and 4 May,
        // and the other two are deleted.
        std::size_t end = first + 1;
        dao::Currency total = rows[first].amount;
        dao::Variant latest = rows[first].date;
        for (; end < rows.size() && rows[end].key == rows[first].key; ++end) {
            total += rows[end].amount;
            const dao::Variant& d = rows[end].date;
            // A value that is no date never replaces one that is; if no row of the run has a date,
            // the first row's value stays.
            if (d.isDate() && (!latest.isDate() || d.toDate() > latest.toDate())) latest = d;
        }
        // A key held by a single row is not written at all, so its record stays exactly as it was.
        if (end > first + 1) {
            for (std::size_t i = first + 1; i < end; ++i) {
                rs.setBookmark(rows[i].mark);
                rs.deleteRecord();
            }
            rs.setBookmark(rows[first].mark);
            rs.edit();
            rs.setValue("Recv_Amt", total);
            rs.setValue("Recv_Date", latest);
            rs.update();
        }
        first = end;
    }
    rs.close();
}

// A number held by more than one of the rows `select` reads (in the number's
// order): the later rows take new ones after the largest, also written to
// the columns `alsoSet`.
void renumberRepeated(dao::Database& db, const std::string& select, const std::string& id,
                      const std::vector<std::string>& alsoSet = {}) {
    // Repeats are found by comparing each number with the one before, which works only if select
    // sorts by that number first. Numbers 4, 7, 7, 9 become 4, 7, 10, 9, and a third 7 would get
    // 11. The callers' queries leave out rows without a number.
    dao::Recordset rs = db.openRecordset(select, dao::RecordsetType::Dynaset);
    std::vector<std::string> repeated;
    std::int64_t previous = 0, largest = 0;
    bool any = false;
    for (; !rs.eof(); rs.moveNext()) {
        const std::int64_t n = rs.value(id).toLongLong();
        // The any flag keeps the first row from being compared with the starting 0, so a first
        // number of 0 is not taken for a repeat.
        if (any && n == previous) repeated.push_back(rs.bookmark());
        previous = n;
        largest = std::max(largest, n);
        any = true;
    }
    // New numbers are given only now, when all rows have been read and largest is final; given
    // earlier, one might meet a number further down.
    for (const std::string& mark : repeated) {
        rs.setBookmark(mark);
        rs.edit();
        // Numbers are counted in 64 bits but stored in 32, so the largest plus the repeats must
        // stay within the 32-bit range.
        rs.setValue(id, static_cast<std::int32_t>(++largest));
        for (const std::string& c : alsoSet) rs.setValue(c, static_cast<std::int32_t>(largest));
        rs.update();
    }
    rs.close();
}

// The order passed must start with the id column itself, as renumberRepeated compares neighbours
// only; the columns after it settle which of the repeated rows keeps its number.
void renumberRepeatedIds(dao::Database& db, const std::string& table, const std::string& id, const std::string& order) {
    renumberRepeated(db,
                     "SELECT * FROM " + dao::bracketName(table) + " WHERE " + dao::bracketName(id) +
                         " IS NOT NULL ORDER BY " + order,
                     id);
}

// Irregular receipts are no deposit's: two that drew one pseudo number are
// two receipts, and the later takes the next number.
void renumberRepeatedPseudoNumbers(dao::Database& db) {
    // Tran_Idno is set to the same new number as Schm_Idno. The row with the lowest Comm_Idno
    // comes first and keeps the number it has.
    renumberRepeated(db,
                     "SELECT * FROM Comm_Recv WHERE IsExtra <> 0 AND Schm_Idno IS NOT NULL ORDER BY Schm_Idno, "
                     "Comm_Idno",
                     "Schm_Idno", {"Tran_Idno"});
}

// The stored indexes of `desc` made as described: those missing or of
// another uniqueness are made again.
void indexesAsDescribed(dao::Database& db, const TableDesc& desc) {
    // Needs data that already fits: an index described as unique cannot be made while rows repeat
    // its key, so the callers merge and renumber first. Only name and uniqueness are compared
    // here, not the key fields, and stored indexes that the description does not name are left
    // alone.
    dao::TableDef td = db.tableDef(desc.name);
    for (const dao::IndexDesc& i : desc.indexes) {
        if (td.hasIndex(i.name)) {
            if (td.index(i.name).unique() == i.unique) continue;
            td.deleteIndex(i.name);
        }
        appendIndexes(td, {i});
    }
}

// Decides whether the receipt upgrade has work to do. It asks for the agency column and for the
// same index properties that indexesAsDescribed sets, so once that upgrade has gone through, this
// is true and later runs leave the table alone. Change the two functions together.
bool receiptsCurrent(dao::Database& db, const TableDesc& desc) {
    dao::TableDef td = db.tableDef(desc.name);
    if (!td.hasField("Agnt_Sno")) return false;
    for (const dao::IndexDesc& i : desc.indexes)
        if (!td.hasIndex(i.name) || td.index(i.name).unique() != i.unique) return false;
    return true;
}

}  // namespace

// Gives the two receipt tables their agency column and makes their rows fit the described indexes.
// A table that is missing or already current is not touched, and if that goes for both, not even a
// transaction is started.
void UpgradeReceiptKeysAndAgency(dao::Database& db) {
    const bool comm = db.hasTable("Comm_Recv") && !receiptsCurrent(db, tables::Comm_Recv());
    const bool incv = db.hasTable("Incv_Recv") && !receiptsCurrent(db, tables::Incv_Recv());
    if (!comm && !incv) return;
    const int single = singleAgencyOf(db);
    // Both tables are handled in one transaction, because filling the column, merging rows and
    // making indexes are steps that make sense only together.
    dao::inTransaction(db.workspace(), [&] {
        if (comm) {
            dao::TableDef td = db.tableDef("Comm_Recv");
            if (!td.hasField("Agnt_Sno")) {
                appendField(td, *tables::Comm_Recv().field("Agnt_Sno"));
                // Every receipt first gets the file's single agency, or 0 when the file holds
                // several or none. The loop below then replaces that value for regular receipts
                // whose account is found; irregular ones keep it.
                db.execute("UPDATE Comm_Recv SET Agnt_Sno = ?", dao::opt::FailOnError, {single});
                // A regular receipt is of its deposit's account's agency.
                const std::pair<const char*, const char*> accounts[] = {
                    {"2, 3", "NscKvpTransaction d WHERE d.Trans_Sno"}, {"5", "RD_Main d WHERE d.RD_IdNo"},
                    {"6", "PPF_Main d WHERE d.PPF_Idno"},             {"7", "FD_Main d WHERE d.FD_IdNo"},
                    {"8", "MIS_Main d WHERE d.MIS_IdNo"},             {"11", "SCSS_MAIN d WHERE d.SCSS_IdNo"},
                };
                for (const auto& [schemes, account] : accounts) {
                    // Each entry begins with its table's name, so the text up to the first space
                    // is the table to ask for: "RD_Main d WHERE d.RD_IdNo" gives "RD_Main". The
                    // same text then serves as the FROM and WHERE of the subquery.
                    if (!db.hasTable(std::string(account).substr(0, std::string(account).find(' ')))) continue;
                    const std::string of = std::string(account) + " = Comm_Recv.Schm_Idno AND d.Agnt_Sno IS NOT NULL";
                    // Without the EXISTS test a receipt with no matching account would have its
                    // agency set to null by the empty subquery and lose the value given above.
                    db.execute(std::string("UPDATE Comm_Recv SET Agnt_Sno = (SELECT d.Agnt_Sno FROM ") + of +
                                   ") WHERE Scheme IN (" + schemes + ") AND (IsExtra IS NULL OR IsExtra = 0) AND EXISTS "
                                   "(SELECT 1 FROM " + of + ")",
                               dao::opt::FailOnError);
                }
            }
            // This must come before the merge: two irregular receipts with the same scheme and
            // pseudo number would otherwise look like one key and be added into one. Only then are
            // repeated Comm_Idno values renumbered, so no numbers go to rows that the merge
            // removes, and the indexes come last.
            renumberRepeatedPseudoNumbers(db);
            mergeReceiptsOfOneKey(db, "Comm_Recv", {"Scheme", "Schm_Idno", "Tran_Idno"}, "Comm_Idno");
            renumberRepeatedIds(db, "Comm_Recv", "Comm_Idno", "Comm_Idno, Scheme, Schm_Idno, Tran_Idno");
            indexesAsDescribed(db, tables::Comm_Recv());
        }
        if (incv) {
            dao::TableDef td = db.tableDef("Incv_Recv");
            if (!td.hasField("Agnt_Sno")) {
                appendField(td, *tables::Incv_Recv().field("Agnt_Sno"));
                db.execute("UPDATE Incv_Recv SET Agnt_Sno = ?", dao::opt::FailOnError, {single});
            }
            // The agency is part of this key, so the column has to be there and filled before rows
            // are compared.
            mergeReceiptsOfOneKey(db, "Incv_Recv", {"Agnt_Sno", "Scheme", "Year", "Quarter"}, "Incv_Idno");
            indexesAsDescribed(db, tables::Incv_Recv());
        }
    });
}

// Brings one existing scheme file up to date. Apart from the first step, which keeps its errors to
// itself, an exception from a step is not caught here and ends the run, leaving the later steps
// undone. A new step that rebuilds a table belongs before UpgradeDlyRDLedgerTotals.
void UpgradeSchemeFile(dao::Database& db) {
    UpgradeRD_TranIsPDC(db);
    UpgradeRD_TranRDIdnoIndex(db);
    UpgradeRD_MainIndvSnoIndex(db);
    UpgradeFD_TranFDIdnoIndex(db);
    UpgradeMIS_TranMISIdnoIndex(db);
    UpgradeTranIndexesByAccount(db);
    UpgradeWindowIndexes(db);
    UpgradeMIS_MainBookRcptWidth(db);
    UpgradeRD_Aslass_GrpFormGrp(db);
    UpgradeNscKvpBookIssueSnos(db);
    UpgradeCashLimit(db);
    UpgradeSB_MainRebuildFrom(db);
    UpgradeSB_TranChkBankWidth(db);
    UpgradeStandingInstructionTables(db);
    UpgradeReceiptKeysAndAgency(db);
    UpgradeHolderMarks(db);
    // Last: a step above that rebuilds a table drops its triggers.
    UpgradeDlyRDLedgerTotals(db);
}

void UpgradeDlyRDLedgerTotals(dao::Database& db) { AddDlyRDLedgerTotals(db); }

// The list of tables comes from schemeHolderMarkedTables, so a table is added to the marking there
// and not here.
void UpgradeHolderMarks(dao::Database& db) {
    for (const HolderMarkedTable& t : schemeHolderMarkedTables()) AddHolderMark(db, t);
}

// Makes the two SIS tables where they are missing and gives the account tables that exist the
// bMat_BySIS field. SIS_Main and SIS_Tran are other tables than SISMaster and SISTRAN_CHILD, which
// only get an index each, and only if they exist.
void UpgradeStandingInstructionTables(dao::Database& db) {
    for (const TableDesc* desc : {&tables::SIS_Main(), &tables::SIS_Tran()}) {
        if (!db.hasTable(desc->name)) buildTable(db, *desc);
    }
    for (const TableDesc* desc : {&tables::NscKvpTransaction(), &tables::RD_Main(), &tables::PPF_Main(),
                                  &tables::FD_Main(), &tables::MIS_Main()}) {
        if (!db.hasTable(desc->name)) continue;
        dao::TableDef td = db.tableDef(desc->name);
        if (!td.hasField("bMat_BySIS")) appendField(td, *desc->field("bMat_BySIS"));
    }
    addMissingIndexes(db, tables::SISMaster(), {"O_SISNo_SCHMEME"});
    addMissingIndexes(db, tables::SISTRAN_CHILD(), {"O_TranId_DueDate"});
}

// The field is taken from the table's description, so an older file gets the same definition that
// a newly built one has.
void UpgradeSB_MainRebuildFrom(dao::Database& db) {
    if (!db.hasTable("SB_Main")) return;
    dao::TableDef td = db.tableDef("SB_Main");
    if (td.hasField("Rebuild_From")) return;
    appendField(td, *tables::SB_Main().field("Rebuild_From"));
}

void UpgradeCashLimit(dao::Database& db) {
    if (!db.hasTable("CASH_LIMIT")) return;
    // The presence of Ac_Type is the mark that this step has been done, which is why the column,
    // the values and the indexes are changed in one transaction: a table left with the column
    // alone would be passed over next time.
    if (db.tableDef("CASH_LIMIT").hasField("Ac_Type")) return;
    // The file takes the typed layout's new column and key; every limit it
    // held was for account type 2.
    const TableDesc& typed = tables::CASH_LIMIT_ByType();
    dao::inTransaction(db.workspace(), [&] {
        dao::TableDef td = db.tableDef("CASH_LIMIT");
        appendField(td, *typed.field("Ac_Type"));
        // The rows get their type before the indexes are made, so these are built over filled
        // values.
        db.execute("UPDATE CASH_LIMIT SET Ac_Type = 2", dao::opt::FailOnError);
        if (td.hasIndex("O_SCHEME_ID")) td.deleteIndex("O_SCHEME_ID");
        appendIndexes(td, typed.indexes);
    });
}
void UpgradeCashLimit() {
    UpgradeCashLimit(gdbPos);
}

// This and the CreateIdx functions that follow add all described indexes to a table definition the
// caller already holds. They do not look for indexes that are there already, as addMissingIndexes
// does, so they suit a table that has just been defined.
void CreateIdxRD_Aslass_Grp(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::RD_Aslass_Grp().indexes);
}
void CreateIdxSCSS_Tran(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::SCSS_Tran().indexes);
}
void CreateIdxSB_Main(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::SB_Main().indexes);
}
void CreateIdxSB_Quarter(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::SB_Quarter().indexes);
}
void CreateIdxSB_Tran(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::SB_Tran().indexes);
}
void CreateIdxDlyRD_Main(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::DlyRD_Main().indexes);
}
void CreateIdxDlyRD_Tran(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::DlyRD_Tran().indexes);
}
void CreateIdxDlyRD_Temp(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::DlyRD_Temp().indexes);
}
void CreateIdxSISTRAN_CHILD(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::SISTRAN_CHILD().indexes);
}
void CreateIdxSELFTRAN(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::SELFTRAN().indexes);
}
void CreateIdxHldy_Mast(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Hldy_Mast().indexes);
}
void CreateIdxHldy_Tran(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Hldy_Tran().indexes);
}
void CreateIdxComm_Recv(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Comm_Recv().indexes);
}
void CreateIdxComm_Smry(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Comm_Smry().indexes);
}
void CreateIdxIncv_Smry(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Incv_Smry().indexes);
}
void CreateIdxIncv_Recv(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::Incv_Recv().indexes);
}
void CreateIdxTDS_Smry(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::TDS_Smry().indexes);
}
void CreateIdxCASH_LIMIT(dao::TableDef& tableDef) {
    appendIndexes(tableDef, tables::CASH_LIMIT().indexes);
}

}  // namespace kd::data::DBCreate

namespace kd::data {

// Returns how many of the builds failed, so 0 means that all tables were made. A failure reported
// as false does not stop the rest: with two failed builds the others are still tried and the
// result is 2.
int createSchemeFileTables(dao::Database& pos) {
    using namespace modLic_Conv;
    using namespace DBCreate;
    // The entries of a braced list are evaluated from first to last, so the order here is the
    // order of building. CreateTblRD_Aslass_Grp with fill set reads RD_Tran and must stay behind
    // it; while RD_Tran is empty, no group rows are made.
    const bool results[] = {
        CreateTblBH_Holder(pos),        CreateTblBranch_Tran(pos),
        CreateTblNominee(pos),          CreateTblKVPConvertAB(pos),
        CreateTblNscKvpAccount(pos),    CreateTblNscKvpBookIssue(pos),
        CreateTblNscKvpNomination(pos), CreateTblNscKvpTransaction(pos),
        CreateTblNscKvpTransfer(pos),   CreateTblNscKvpTransferBranch(pos),
        CreateTblPPF_FinYr(pos),        CreateTblPPF_Main(pos),
        CreateTblPPF_Tran(pos),         CreateTblRD_Main(pos),
        CreateTblRD_Tran(pos, false),   CreateTblRD_Tran(pos, true),
        CreateTblRDAdvChq(pos),         CreateTblReceipt(pos),
        CreateTblFD_Main(pos),          CreateTblFD_Tran(pos),
        CreateTblMIS_Main(pos),         CreateTblMIS_Tran(pos),
        CreateTblHldy_Mast(pos),        CreateTblHldy_Tran(pos),
        CreateTblCash_Flow(pos),        CreateTblAcnt_Smry(pos),
        CreateTblComm_Recv(pos),        CreateTblComm_Smry(pos),
        CreateTblIncv_Recv(pos),        CreateTblIncv_Smry(pos),
        CreateTblTDS_Smry(pos),         CreateTblRD_Aslass_Grp(pos, true),
        CreateTblSB_Main(pos),          CreateTblSB_Tran(pos),
        CreateTblSB_Quarter(pos),       CreateTblDlyRD_Main(pos),
        CreateTblDlyRD_Tran(pos),       CreateTblDlyRD_Temp(pos),
        CreateTblSuggestive_Plan(pos),  CreateTblSISMaster(pos, false),
        CreateTblSISTran(pos),          CreateTblSCSS_MAIN(pos),
        CreateTblSCSS_Tran(pos),        CreateTblSISTRAN_CHILD(pos),
        CreateTblSELFTRAN(pos),         CreateTblCASH_LIMIT(pos),
        buildTable(pos, tables::SIS_Main()), buildTable(pos, tables::SIS_Tran()),
    };
    int failed = 0;
    for (bool ok : results) failed += ok ? 0 : 1;
    return failed;
}

}  // namespace kd::data
