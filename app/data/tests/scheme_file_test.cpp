// A new scheme data file: every table as described, nothing logged; the
// layouts checked against the description and, for a sample, against the
// written layouts; re-running the creation leaves every table and row alone.

#include <dao/text.h>
#include "schema_fixture.h"

#include <kd/data/scheme_tables.h>
#include <kd/data/tables.h>

#include <algorithm>
#include <set>

namespace kd::data::testing {
namespace {

using T = dao::DataType;

// Creates the tables of a scheme data file and checks them from two sides: against the
// descriptions in tables::schemeFileTables(), and against fields, counts, index keys and index
// conditions typed out here. The typed values are needed because a slip in a description would
// agree with itself. Each test begins with createSchemeFileTables on the fixture's empty file. Two
// of them go on to a file already in use: one takes newer indexes away and runs the upgrade twice,
// the other runs the creation again over existing rows.
class SchemeFileTest : public SchemaTest {};

// Brings names to capitals so that two lists compare without regard to case or order. A set also
// drops duplicates, so a caller who cares about them has to check the number of names separately.
std::set<std::string> upperNames(const std::vector<std::string>& names) {
    std::set<std::string> out;
    for (std::string n : names) {
        out.insert(dao::upper(n));
    }
    return out;
}

TEST_F(SchemeFileTest, NewFileHoldsEveryDescribedTableExactlyAndLogsNothing) {
    // The result is the number of creation routines that failed, so 0 goes together with the empty
    // log below.
    EXPECT_EQ(createSchemeFileTables(db), 0);
    EXPECT_TRUE(logLines().empty());

    std::vector<std::string> stored;
    for (const dao::TableDef& td : db.tableDefs()) stored.push_back(td.name());
    std::vector<std::string> described;
    for (const TableDesc* d : tables::schemeFileTables()) described.push_back(d->name);
    // The fixed number catches what the two sets can't: a table missing from the file and from the
    // descriptions alike would leave them equal.
    EXPECT_EQ(stored.size(), 48u);
    EXPECT_EQ(upperNames(stored), upperNames(described));
    EXPECT_FALSE(db.hasTable("tmpSISMaster"));  // made only by the standing-instruction form

    for (const TableDesc* d : tables::schemeFileTables()) {
        SCOPED_TRACE(d->name);
        // The differences come back as lines of text. Comparing with an empty list, rather than
        // asking whether it is empty, prints those lines when the test fails.
        EXPECT_EQ(compareWithDescription(db, *d), std::vector<std::string>{});
        EXPECT_EQ(rowCount(d->name), 0);
    }
}

// A sample of the written layouts, restated from the layouts themselves so a
// slip in a description shows up here.
struct FieldCase {
    const char* table;
    int position;  // 1-based
    const char* name;
    T type;
    int size;  // Text only
};

TEST_F(SchemeFileTest, SampleFieldsMatchTheWrittenLayouts) {
    ASSERT_EQ(createSchemeFileTables(db), 0);
    // Types can't be carried over from one table to another by name: Indv_Sno is Long in
    // NscKvpBookIssue but Integer in Receipt, and Pnlt_Amt is Integer in PPF_FinYr but Single in
    // PPF_Tran.
    const FieldCase cases[] = {
        {"RD_Main", 1, "Agnt_Sno", T::Long, 0},
        {"RD_Main", 3, "Brnc_Sno", T::Integer, 0},
        {"RD_Main", 7, "iAcnt_No", T::Double, 0},
        {"RD_Main", 25, "Wdrl_Bal", T::Single, 0},
        {"RD_Main", 32, "Extn_Type", T::Text, 255},
        {"RD_Main", 37, "RD_Indv_SchduleNo", T::Text, 10},
        {"TmpRD_Tran", 1, "DtDueOn", T::Date, 0},
        {"TmpRD_Tran", 2, "RD_Idno", T::Long, 0},
        {"RD_Tran", 21, "IsPDC", T::Boolean, 0},
        {"PPF_Main", 15, "Noof_Extn", T::Byte, 0},
        {"PPF_Main", 36, "PPF_NARRATION", T::Text, 255},
        {"PPF_FinYr", 12, "Pnlt_Amt", T::Integer, 0},
        {"PPF_Tran", 9, "Pnlt_Amt", T::Single, 0},
        {"NscKvpBookIssue", 2, "Indv_Sno", T::Long, 0},  // widened from 16 bits
        {"NscKvpBookIssue", 7, "NK_Sno", T::Long, 0},
        {"NscKvpTransaction", 11, "NK_Chk_Numb", T::Text, 15},
        {"Receipt", 5, "Indv_Sno", T::Integer, 0},
        {"Receipt", 8, "Amount", T::Long, 0},
        {"SCSS_MAIN", 31, "SCSS_NARRATION", T::Text, 255},
        {"MIS_Main", 6, "Book_No", T::Text, 100},
        {"MIS_Main", 7, "Rcpt_No", T::Text, 100},
        {"MIS_Tran", 1, "MIS_Idno", T::Long, 0},
        {"SB_Tran", 9, "Chk_Bank", T::Text, 50},
        {"DlyRD_Main", 12, "IsThur", T::Boolean, 0},
        {"DlyRD_Main", 19, "Mnth_Day4", T::Byte, 0},
        {"DlyRD_Main", 22, "Prd1_Amt", T::Currency, 0},
        {"DlyRD_Main", 36, "ForceOB_Amt", T::Currency, 0},
        {"DlyRD_Tran", 8, "Remark", T::Text, 100},
        {"SISTran", 1, "SNo", T::Long, 0},
        {"Comm_Smry", 10, "Comm_Rate", T::Single, 0},
        {"TDS_Smry", 1, "FinYearB", T::Integer, 0},
        {"CASH_LIMIT", 2, "Cash_Limit", T::Currency, 0},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " #" + std::to_string(c.position));
        const std::vector<dao::Field> fields = db.tableDef(c.table).fields();
        // This has to stop the test, because the next line indexes the list and would read past
        // the end of a shorter table. Positions count from 1, so Agnt_Sno at position 1 of RD_Main
        // is fields[0].
        ASSERT_GE(fields.size(), static_cast<size_t>(c.position));
        const dao::Field& f = fields[c.position - 1];
        EXPECT_EQ(f.name(), c.name);
        EXPECT_EQ(f.type(), c.type);
        // The 0 given as size for the other types is a filler and is not compared.
        if (c.type == T::Text) {
            EXPECT_EQ(f.size(), c.size);
            // A text field must take an empty string as well as Null; accounts without a number,
            // for one, are stored with a blank.
            EXPECT_TRUE(f.allowZeroLength());
        }
    }

    // The samples above would not notice a field added or lost behind the last sampled position.
    // RD_Main, for example, is sampled up to 37 and has 38 fields.
    const std::pair<const char*, size_t> counts[] = {
        {"RD_Main", 38},      {"RD_Tran", 25},    {"TmpRD_Tran", 26},        {"RDAdvChq", 20},
        {"RD_Aslass_Grp", 7}, {"PPF_Main", 37},   {"PPF_Tran", 22},          {"PPF_FinYr", 19},
        {"FD_Main", 25},      {"MIS_Main", 25},   {"SCSS_MAIN", 31},         {"FD_Tran", 4},
        {"SB_Main", 15},      {"SB_Quarter", 9},  {"SB_Tran", 10},           {"DlyRD_Main", 36},
        {"DlyRD_Tran", 8},    {"DlyRD_Temp", 10}, {"Cash_Flow", 13},         {"Acnt_Smry", 11},
        {"Comm_Recv", 11},    {"Comm_Smry", 14},  {"Incv_Smry", 10},         {"Incv_Recv", 7},
        {"TDS_Smry", 9},      {"CASH_LIMIT", 2},  {"NscKvpTransaction", 31}, {"NscKvpNomination", 31},
        {"BH_Holder", 20},    {"SIS_Main", 12},   {"SIS_Tran", 13},
    };
    for (const auto& [table, n] : counts) {
        SCOPED_TRACE(table);
        EXPECT_EQ(db.tableDef(table).fields().size(), n);
    }
}

TEST_F(SchemeFileTest, SampleIndexesMatchTheWrittenLayouts) {
    ASSERT_EQ(createSchemeFileTables(db), 0);
    struct IndexCase {
        const char* table;
        const char* index;
        const char* key;  // as the engine writes it back
        bool primary;
        bool unique;
    };
    // A + stands for a rising part and the semicolon parts the fields. Their order matters, since
    // an index helps a search only through its leading parts: +SB_IdNo;+Tran_Date;+Tran_IdNo finds
    // one account's rows in date order, but not all rows of a date. Unique and primary are
    // separate matters; O_COMM_ID is unique without being the primary key.
    const IndexCase cases[] = {
        {"RD_Main", "O_RD_IdNO", "+RD_IdNo", false, false},
        {"RD_Main", "O_RD_INDVSNO", "+Indv_Sno", false, false},
        {"RD_Main", "O_RD_IDNO_ACNT", "+RD_IdNo;+Status;+Agnt_Sno;+Brnc_Sno;+Indv_Sno;+Acnt_No", false,
         false},
        {"RDAdvChq", "RD_IdNo", "+RD_IdNo", false, false},
        {"RD_Tran", "O_RD_TRAN_RDIDNO", "+RD_Idno", false, false},
        {"FD_Tran", "O_FD_TRAN_FDIDNO", "+FD_Idno", false, false},
        {"MIS_Tran", "O_MIS_TRAN_MISIDNO", "+MIS_Idno", false, false},
        {"SB_Tran", "O_SB_TRAN_SBIDNO", "+SB_IdNo", false, false},
        {"SB_Tran", "O_SB_TRAN_SBIDNO_DATE", "+SB_IdNo;+Tran_Date;+Tran_IdNo", false, false},
        {"SB_Main", "O_SB_INDVSNO", "+Indv_Sno", false, false},
        {"MIS_Main", "O_MIS_INDVSNO", "+Indv_Sno", false, false},
        {"SCSS_MAIN", "O_SCSS_INDVSNO", "+Indv_Sno", false, false},
        {"DlyRD_Main", "O_DLYRD_INDVSNO", "+Indv_Sno", false, false},
        {"NscKvpTransaction", "O_NKI_INDVSNO", "+Indv_Sno", false, false},
        {"DlyRD_Tran", "O_DLYRD_TRAN_IDNO", "+DlyRD_IdNo", false, false},
        {"DlyRD_Tran", "O_DLYRD_TRAN_LEDGER", "+DlyRD_IdNo;+Tran_Date;+Tran_Type;+Tran_Amt", false, false},
        {"DlyRD_Tran", "O_DLYRD_TRAN_KIND", "+DlyRD_IdNo;+Tran_Type;+Tran_Date;+Tran_Amt", false, false},
        {"DlyRD_Tran", "O_DLYRD_TRAN_DUE", "+Due_Date;+Tran_Type;+DlyRD_IdNo;+Tran_Idno;+Due_Amt;+Tran_Date;+Tran_Amt",
         false, false},
        {"DlyRD_Main", "O_DLYRD_DUE", "+Due_Date;+End_Date", false, false},
        {"SCSS_Tran", "O_SCSS_TRAN_SCSSIDNO", "+SCSS_Idno", false, false},
        {"FD_Main", "O_FD_ACNTNO", "+Acnt_No;+FD_IdNo", false, false},
        {"FD_Main", "O_FD_INDVSNO", "+Indv_Sno", false, false},
        {"NscKvpBookIssue", "O_NKI_BOOK_TRANS", "+Trans_Sno", false, false},
        {"NscKvpNomination", "O_NKI_NOMI_TRANS", "+Trans_Sno", false, false},
        {"BH_Holder", "O_BH_SrNo", "+BH_SrNo", true, true},
        {"Nominee", "O_NOMI_INDV_SCH_NMSN", "+Schm_Idno;+Nomi_Date;+Scheme;+Nomi_Sno", false, false},
        {"Receipt", "O_URCPT_SNO", "+URcpt_SNo", true, true},
        {"SB_Quarter", "O_SB_QTR", "+SB_Idno;+Start_Date", false, false},
        {"SB_Quarter", "O_SB_QTR_END", "+SB_Idno;+End_Date", false, false},
        {"Suggestive_Plan", "O_SUGGESTIONSNO", "+Suggestion_SNo", true, true},
        {"CASH_LIMIT", "O_SCHEME_ID", "+Schm_Idno", true, true},
        {"Comm_Recv", "O_COMM_ID", "+Comm_Idno", false, true},
        {"Comm_Recv", "O_COMM_SCHM_SCHMID_TRANID", "+Scheme;+Schm_Idno;+Tran_Idno", false, true},
        {"Comm_Recv", "O_COMM_SCHM_TRANID", "+Scheme;+Tran_Idno;+Schm_Idno;+Comm_Idno;+Recv_Date;+Recv_Amt",
         false, false},
        {"Comm_Recv", "O_COMM_EXTRA", "+IsExtra", false, false},
        {"Incv_Recv", "O_SCHM_YR_QTR", "+Scheme;+Year;+Quarter", false, false},
        {"Incv_Recv", "O_AGNT_SCHM_YR_QTR", "+Agnt_Sno;+Scheme;+Year;+Quarter", false, true},
        {"SISMaster", "O_SISNo_SCHMEME", "+SISNo;+Account_Type", false, false},
        {"SISTRAN_CHILD", "O_TranId_DueDate", "+Tran_IdNo;+Due_Date", false, false},
        {"SIS_Main", "O_SIS_IdNO", "+SIS_IdNo", true, true},
        {"SIS_Tran", "O_SIS_TRANIdNO", "+SIS_TranIdNo", true, true},
        {"Cash_Flow", "O_CASH_FLOW_AGNT_DATE", "+Agnt_Sno;+Tran_Date", false, false},
        {"RD_Tran", "O_RD_TRAN_DUE", "+Due_Collection", false, false},
        {"RD_Tran", "O_RD_TRAN_DATE", "+Tran_Date;+Tran_Type;+IsDisHonoured;+RD_Idno;+Tran_Amt;+Tran_Idno",
         false, false},
        {"RD_Tran", "O_RD_TRAN_HONOURED", "+Tran_Date;+Tran_Amt;+Tran_Type;+IsDisHonoured", false,
         false},
        {"RD_Tran", "O_RD_TRAN_DEPOBY", "+Depo_By;+RD_Idno;+Tran_Type;+IsDisHonoured", false, false},
        {"RD_Tran", "O_RD_TRAN_FORMGRP", "+Form_Grp", false, false},
        {"RD_Tran", "O_RD_TRAN_CHQNO", "+Chk_No;+Tran_Date;+Tran_Idno;+RD_Idno;+IsDisHonoured", false, false},
        {"RD_Tran", "O_RD_TRAN_CHQDATE", "+Tran_Date;+Tran_Idno;+RD_Idno;+IsDisHonoured", false, false},
        {"RD_Tran", "O_RD_TRAN_CHQDHDATE", "+DisHonouredDate;+Tran_Date;+Tran_Idno;+RD_Idno;+IsDisHonoured", false,
         false},
        {"PPF_Tran", "O_PPF_TRAN_DATE", "+Tran_Date;+Tran_Type;+IsDisHonoured;+PPF_Idno;+Tran_Amt;+Tran_Idno", false,
         false},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.index);
        dao::Index idx = db.tableDef(c.table).index(c.index);
        std::string key = idx.fields();
        std::string want = c.key;
        // Only the capitals are evened out; the order of the parts and their signs must still
        // agree.
        EXPECT_EQ(dao::upper(key), dao::upper(want));
        EXPECT_EQ(idx.primary(), c.primary);
        EXPECT_EQ(idx.unique(), c.unique);
        // An index that ignores Nulls has no entry for such rows, so reading through it would pass
        // them over.
        EXPECT_FALSE(idx.ignoreNulls());
    }
    // Tables without any index, and the table whose only index is unique.
    for (const char* t : {"KVPConvertAB", "NscKvpTransfer", "NscKvpTransferBranch", "SISTran", "Acnt_Smry"}) {
        EXPECT_TRUE(db.tableDef(t).indexes().empty()) << t;
    }
    // The whole list is compared in order, so an index that is added, lost or moved fails here
    // even if it is not among the cases above.
    EXPECT_EQ(indexNames("RD_Tran"),
              (std::vector<std::string>{"O_RD_TRANID", "O_RD_TRAN_RDIDNO", "O_RD_TRAN_CHKDATE", "O_RD_TRAN_DUE",
                                        "O_RD_TRAN_DATE", "O_RD_TRAN_HONOURED", "O_RD_TRAN_DEPOBY", "O_RD_TRAN_CHQNO",
                                        "O_RD_TRAN_CHQAMT", "O_RD_TRAN_CHQDATE", "O_RD_TRAN_CHQMARK",
                                        "O_RD_TRAN_CHQDHDATE", "O_RD_TRAN_FORMGRP"}));
    // The cheque indexes hold the cheque rows alone.
    EXPECT_EQ(db.tableDef("RD_Tran").index("O_RD_TRAN_CHQAMT").where(), "Depo_By = 3 AND Tran_Type IN (1, 3)");
    // An index over all rows gives an empty condition. This one has to stay whole, as it serves
    // rows of any type or payer.
    EXPECT_EQ(db.tableDef("RD_Tran").index("O_RD_TRAN_DATE").where(), "");
    // The honoured deposits' index holds those rows alone.
    EXPECT_EQ(db.tableDef("RD_Tran").index("O_RD_TRAN_HONOURED").where(),
              "Tran_Type = 1 AND Coalesce(IsDisHonoured, 0) = 0");
    EXPECT_EQ(indexNames("TmpRD_Tran"), std::vector<std::string>{"O_RD_TRANID"});
    // The Daily RD dues index holds the running accounts alone, and a statement
    // naming them as the dues run does is served by it (else it reads the table).
    EXPECT_EQ(db.tableDef("DlyRD_Main").index("O_DLYRD_DUE").where(),
              "End_Date IS NULL OR End_Date = '1899-12-30' OR Due_Date <= End_Date");
    // SQLite describes how it would run the statement instead of running it. The condition comes
    // from the shared constant because a partial index is used only when SQLite can tell that the
    // statement's own condition implies the index's; the same meaning in other words may not be
    // recognised.
    dao::Recordset plan = db.openRecordset(
        std::string("EXPLAIN QUERY PLAN SELECT 1 FROM DlyRD_Main WHERE Due_Date <= ? AND Due_Date > ? AND (") +
            tables::kDlyRDRunningAccounts + ") LIMIT 1",
        dao::RecordsetType::Snapshot, dao::opt::None,
        {dao::Variant(dao::Date::fromYmd(2026, 12, 15)), dao::Variant(dao::Date())});
    std::string steps;
    // The fourth column, number 3 counted from 0, holds the readable text of a step.
    for (; !plan.eof(); plan.moveNext()) steps += plan.field(3).value().toString() + "; ";
    plan.close();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // first step is a SEARCH. A SCAN there would mean walking through all the entries.
    EXPECT_EQ(steps.rfind("SEARCH ", 0), 0u) << steps;
    // COVERING means the index alone answers the query without a visit to the table. That works
    // because the statement reads just Due_Date and End_Date, the two parts of the key; both date
    // bounds must also narrow the search, as the text in brackets shows.
    EXPECT_NE(steps.find("DlyRD_Main USING COVERING INDEX DlyRD_Main__O_DLYRD_DUE (Due_Date>? AND Due_Date<?); "),
              std::string::npos)
        << steps;
}

// Files made before the savings, daily and senior citizens' rows had an
// index by account (savings accounts by holder, the TD accounts theirs in
// account-number order and by client, a purchase's certificates and
// nominees by purchase) get it as they open, rows kept; a second opening
// adds nothing.
TEST_F(SchemeFileTest, TransactionTablesWithoutTheirIndexByAccountGetIt) {
    ASSERT_EQ(createSchemeFileTables(db), 0);
    struct NewIndex {
        const char* name;
        const char* key;  // as the engine writes it back
    };
    struct Case {
        const TableDesc& desc;
        std::vector<NewIndex> indexes;  // what older files lack
        // Takes the row's own number as its single parameter, while the account, client or
        // purchase is fixed at 7.
        const char* insert;
    };
    const Case cases[] = {
        {tables::SB_Tran(),
         {{"O_SB_TRAN_SBIDNO", "+SB_IDNO"}, {"O_SB_TRAN_SBIDNO_DATE", "+SB_IDNO;+TRAN_DATE;+TRAN_IDNO"}},
         "INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo) VALUES (7, ?)"},
        {tables::SB_Main(), {{"O_SB_INDVSNO", "+INDV_SNO"}}, "INSERT INTO SB_Main (Indv_Sno, SB_IdNo) VALUES (7, ?)"},
        {tables::MIS_Main(), {{"O_MIS_INDVSNO", "+INDV_SNO"}}, "INSERT INTO MIS_Main (Indv_Sno, MIS_IdNo) VALUES (7, ?)"},
        {tables::SCSS_MAIN(), {{"O_SCSS_INDVSNO", "+INDV_SNO"}},
         "INSERT INTO SCSS_MAIN (Indv_Sno, SCSS_IdNo) VALUES (7, ?)"},
        {tables::DlyRD_Main(), {{"O_DLYRD_INDVSNO", "+INDV_SNO"}},
         "INSERT INTO DlyRD_Main (Indv_Sno, DlyRD_IdNo) VALUES (7, ?)"},
        {tables::NscKvpTransaction(), {{"O_NKI_INDVSNO", "+INDV_SNO"}},
         "INSERT INTO NscKvpTransaction (Indv_Sno, Trans_Sno) VALUES (7, ?)"},
        {tables::DlyRD_Tran(),
         {{"O_DLYRD_TRAN_IDNO", "+DLYRD_IDNO"}, {"O_DLYRD_TRAN_LEDGER", "+DLYRD_IDNO;+TRAN_DATE;+TRAN_TYPE;+TRAN_AMT"},
          {"O_DLYRD_TRAN_KIND", "+DLYRD_IDNO;+TRAN_TYPE;+TRAN_DATE;+TRAN_AMT"},
          {"O_DLYRD_TRAN_DUE", "+DUE_DATE;+TRAN_TYPE;+DLYRD_IDNO;+TRAN_IDNO;+DUE_AMT;+TRAN_DATE;+TRAN_AMT"}},
         "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno) VALUES (7, ?)"},
        {tables::SCSS_Tran(), {{"O_SCSS_TRAN_SCSSIDNO", "+SCSS_IDNO"}},
         "INSERT INTO SCSS_Tran (SCSS_Idno, TRAN_IdNo) VALUES (7, ?)"},
        // Accounts not passed have no number yet: the same blank many times, of one client.
        {tables::FD_Main(), {{"O_FD_ACNTNO", "+ACNT_NO;+FD_IDNO"}, {"O_FD_INDVSNO", "+INDV_SNO"}},
         "INSERT INTO FD_Main (Acnt_No, Indv_Sno, FD_IdNo) VALUES ('', 7, ?)"},
        {tables::NscKvpBookIssue(), {{"O_NKI_BOOK_TRANS", "+TRANS_SNO"}},
         "INSERT INTO NscKvpBookIssue (Trans_Sno, NK_Sno) VALUES (7, ?)"},
        {tables::NscKvpNomination(), {{"O_NKI_NOMI_TRANS", "+TRANS_SNO"}},
         "INSERT INTO NscKvpNomination (Trans_Sno, NK_SNO) VALUES (7, ?)"},
    };
    // Tells by exact name whether an index is one the older files lack.
    auto isNew = [](const Case& c, const std::string& name) {
        for (const NewIndex& n : c.indexes)
            if (name == n.name) return true;
        return false;
    };
    for (const Case& c : cases) {
        // the table as older files have it: every index but the new ones
        TableDesc old{c.desc.name, c.desc.fields, {}, c.desc.logLabel};
        // The remaining indexes keep the order of the description, so the older table differs from
        // it only by what is missing.
        for (const dao::IndexDesc& i : c.desc.indexes)
            if (!isNew(c, i.name)) old.indexes.push_back(i);
        // The full creation has already made this table, and its name must be free before the
        // older form can be built.
        db.deleteTableDef(c.desc.name);
        ASSERT_TRUE(buildTable(db, old)) << c.desc.name;
        // many rows of one account: the index may not be unique
        for (int id = 1; id <= 3; ++id) db.execute(c.insert, dao::opt::None, {id});
        // Confirms the starting point: were the index still there, the checks after the upgrade
        // would pass without it having done anything.
        for (const NewIndex& n : c.indexes) ASSERT_FALSE(db.tableDef(c.desc.name).hasIndex(n.name)) << n.name;
    }

    // One call has to mend all the tables of the cases, since the loop above has left each of them
    // in its older form and filled with rows.
    DBCreate::UpgradeSchemeFile(db);
    // Up to date now: the next opening finds every index by name and writes nothing.
    const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc.name);
        // Covers the fields and the older indexes as well, so the upgrade can't have lost one of
        // them while adding the new.
        EXPECT_EQ(compareWithDescription(db, c.desc), std::vector<std::string>{});
        for (const NewIndex& n : c.indexes) {
            dao::Index added = db.tableDef(c.desc.name).index(n.name);
            // Only the stored key is raised here, which is why the keys in the cases are written
            // in capitals.
            EXPECT_EQ(dao::upper(added.fields()), n.key);
            EXPECT_FALSE(added.unique());
        }
        // An equal number rules out the same index added a second time under another name.
        EXPECT_EQ(indexNames(c.desc.name).size(), c.desc.indexes.size());
        EXPECT_EQ(rowCount(c.desc.name), 3);
    }
}

TEST_F(SchemeFileTest, RunningTheCreationAgainKeepsTablesAndRows) {
    ASSERT_EQ(createSchemeFileTables(db), 0);
    // These three rows follow the three ways a second creation can go: RD_Main's append fails and
    // leaves the table, SISMaster is found and passed over, and TmpRD_Tran is emptied.
    db.execute("INSERT INTO RD_Main (RD_IdNo, Acnt_No) VALUES (?, ?)", dao::opt::None, {7, "RD-7"});
    db.execute("INSERT INTO SISMaster (SISIdNo, SISNo) VALUES (1, 1)");
    db.execute("INSERT INTO TmpRD_Tran (RD_Idno, Tran_Idno) VALUES (1, 1)");

    // Every routine without an existence test logs its failed append once;
    // SISMaster and SISTran pass quietly; the work copy is only emptied.
    const int failed = createSchemeFileTables(db);
    // Of the 48 tables, SISMaster, SISTran and TmpRD_Tran do not fail, which leaves 45.
    EXPECT_EQ(failed, 48 - 3);
    // The first creation logged nothing, so the lines in the log all belong to the second run, one
    // for each failure.
    EXPECT_EQ(logLines().size(), static_cast<size_t>(failed));

    for (const TableDesc* d : tables::schemeFileTables()) {
        SCOPED_TRACE(d->name);
        // A refused append must not have touched the layout that was already there, nor may
        // emptying the work copy change its fields or indexes.
        EXPECT_EQ(compareWithDescription(db, *d), std::vector<std::string>{});
    }
    EXPECT_EQ(rowCount("RD_Main"), 1);
    EXPECT_EQ(rowCount("SISMaster"), 1);
    // The fields and index of the work copy passed the comparison above; only its row is gone,
    // while the rows in the two other tables are kept.
    EXPECT_EQ(rowCount("TmpRD_Tran"), 0);
}

}  // namespace
}  // namespace kd::data::testing
