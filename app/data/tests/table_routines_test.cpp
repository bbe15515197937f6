// How a table routine behaves around failures, work copies, counters, the
// group fill and the upgrade steps of single tables.

#include "schema_fixture.h"

#include <kd/data/scheme_tables.h>
#include <kd/data/tables.h>
#include <dao/text.h>

#include <dao/text.h>

#include <algorithm>
#include <functional>

namespace kd::data::testing {
namespace {

// Runs the routines that create and upgrade scheme tables and checks what they leave behind in
// layout, rows and log lines. The upgrade tests share one path: copy a current description, strip
// it back to an older layout, build and fill that table, run the upgrade, and look at the result.
// Several then run the upgrade again and compare the file's schema cookie, which would differ if
// the second run had changed the schema. The tests named for opening go through UpgradeSchemeFile,
// while others call the step of a single table directly.
class TableRoutineTest : public SchemaTest {};

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first, as the subtraction is unsigned and would wrap round for a tail
    // longer than the string.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// These routines return true when they make the table, and false with one log line when it is
// already there. Each case therefore runs its routine twice, with a row and the list of indexes
// taken in between.
TEST_F(TableRoutineTest, ExistingTableIsLeftAloneWithOneLogLineCarryingTheLabel) {
    // The label is kept apart from the table's name because the two can differ: Branch_Tran is
    // logged as Branch_Transfer.
    struct Case {
        std::function<bool(dao::Database&)> routine;
        const char* table;
        const char* label;
    };
    const Case cases[] = {
        {[](dao::Database& d) { return modLic_Conv::CreateTblBranch_Tran(d); }, "Branch_Tran",
         " : Branch_Transfer"},
        {[](dao::Database& d) { return modLic_Conv::CreateTblRD_Main(d); }, "RD_Main", " : RDAccountMain"},
        {[](dao::Database& d) { return DBCreate::CreateTblSB_Quarter(d); }, "SB_Quarter", " : SB_QUARTER"},
        {[](dao::Database& d) { return DBCreate::CreateTblHldy_Tran(d); }, "Hldy_Tran", " : Holiday Master"},
        {[](dao::Database& d) { return DBCreate::CreateTblCASH_LIMIT(d); }, "CASH_LIMIT",
         " : Deposit Cash Limit"},
        {[](dao::Database& d) { return DBCreate::CreateTblRD_Aslass_Grp(d, false); }, "RD_Aslass_Grp",
         " : Aslass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        ASSERT_TRUE(c.routine(db));
        // Takes whichever column comes first in the table just made, so one statement serves
        // tables of different layouts.
        db.execute(std::string("INSERT INTO ") + c.table + " (" +
                   db.tableDef(c.table).fields().front().name() + ") VALUES (5)");
        // The log grows from case to case, so the check is for one line more than before and not
        // for a fixed total.
        const size_t before = logLines().size();
        const auto indexesBefore = indexNames(c.table);

        EXPECT_FALSE(c.routine(db));

        const auto lines = logLines();
        ASSERT_EQ(lines.size(), before + 1);
        const std::string& line = lines.back();
        // The label stands right before ", Date:". Cutting the line there leaves out the part that
        // changes from run to run, and the label must then be the end of what remains.
        const size_t datePos = line.find(", Date:");
        ASSERT_NE(datePos, std::string::npos);
        EXPECT_TRUE(endsWith(line.substr(0, datePos), c.label)) << line;
        EXPECT_EQ(rowCount(c.table), 1);
        EXPECT_EQ(indexNames(c.table), indexesBefore);
    }
}

// The order of the indexes matters. O_A is made, O_NOPE fails on its field, and O_B, which would
// have succeeded, is no longer reached.
TEST_F(TableRoutineTest, IndexNamingAMissingFieldStopsTheIndexStepOnly) {
    const TableDesc desc{
        "Probe",
        {Fld("A", dao::DataType::Long), Text("B", 10)},
        {Idx("O_A", "A", false, false), Idx("O_NOPE", "Nope", false, false), Idx("O_B", "B", false, false)},
        " : Probe"};
    // False here does not mean that there is no table: the table and both its fields exist, and
    // one index step failed.
    EXPECT_FALSE(buildTable(db, desc));
    ASSERT_TRUE(db.hasTable("Probe"));
    EXPECT_EQ(db.tableDef("Probe").fields().size(), 2u);
    EXPECT_EQ(indexNames("Probe"), std::vector<std::string>{"O_A"});
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" : Probe, Date:"), std::string::npos) << lines[0];
}

// Field names are compared without regard to case, so "a" repeats "A" although its type is
// another.
TEST_F(TableRoutineTest, FieldGivenTwiceIsMissingButTheTableIsMade) {
    const TableDesc desc{"Twice",
                         {Fld("A", dao::DataType::Long), Fld("a", dao::DataType::Date), Text("C", 5)},
                         {},
                         " : Twice"};
    // A refused field does not end the field step: C comes after it and is still added. The index
    // step differs, as it stops at its first failure.
    EXPECT_FALSE(buildTable(db, desc));
    ASSERT_TRUE(db.hasTable("Twice"));
    std::vector<std::string> names;
    for (const dao::Field& f : db.tableDef("Twice").fields()) names.push_back(f.name());
    // The name that stays is the first one given, "A" and not "a".
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(logLines().size(), 1u);
}

// Two routines on a database that is not open give two lines, however many fields and indexes
// their descriptions hold.
TEST_F(TableRoutineTest, ClosedDatabaseLogsOneLinePerTable) {
    dao::Database closed;  // no file behind it
    EXPECT_FALSE(modLic_Conv::CreateTblReceipt(closed));
    EXPECT_FALSE(DBCreate::CreateTblSB_Main(closed));
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" : Receipt, Date:"), std::string::npos);
    EXPECT_NE(lines[1].find(" : SB_Main, Date:"), std::string::npos);
}

TEST_F(TableRoutineTest, WorkCopiesAreEmptiedNotRebuilt) {
    // True asks for the work copy, which has a name of its own, TmpRD_Tran, and is described by
    // TmpRD_Tran() instead of RD_Tran().
    ASSERT_TRUE(modLic_Conv::CreateTblRD_Tran(db, true));
    EXPECT_EQ(compareWithDescription(db, tables::TmpRD_Tran()), std::vector<std::string>{});
    // A work copy of an older layout keeps that layout.
    db.tableDef("TmpRD_Tran").deleteIndex("O_RD_TRANID");
    // Two rows with the index gone make the outcomes distinct: emptying removes the rows and
    // leaves the index away, while a rebuild would bring the index back.
    db.execute("INSERT INTO TmpRD_Tran (RD_Idno, Tran_Idno) VALUES (1, 1)");
    db.execute("INSERT INTO TmpRD_Tran (RD_Idno, Tran_Idno) VALUES (1, 2)");

    // The copy exists by now, yet the routine returns true and logs nothing. An existing work copy
    // is the normal case, not a failure.
    EXPECT_TRUE(modLic_Conv::CreateTblRD_Tran(db, true));
    EXPECT_EQ(rowCount("TmpRD_Tran"), 0);
    EXPECT_TRUE(indexNames("TmpRD_Tran").empty());
    // The work copy has 26 fields, where RD_Tran itself has 25.
    EXPECT_EQ(db.tableDef("TmpRD_Tran").fields().size(), 26u);

    ASSERT_TRUE(modLic_Conv::CreateTblSISMaster(db, true));
    // Key is a reserved word in SQL, so the column name needs its brackets.
    db.execute("INSERT INTO tmpSISMaster ([Key]) VALUES ('k1')");
    // The refusal shows that the copy was made with a unique index on the column. Emptying it
    // later also frees k1 for use again.
    EXPECT_THROW(db.execute("INSERT INTO tmpSISMaster ([Key]) VALUES ('k1')"), dao::Error);
    EXPECT_TRUE(modLic_Conv::CreateTblSISMaster(db, true));
    EXPECT_EQ(rowCount("tmpSISMaster"), 0);
    EXPECT_TRUE(logLines().empty());
}

// These two routines look for the table first and return true when it is there, so a repeated call
// is neither a failure nor a log line. Compare the routines above that report false for an
// existing table.
TEST_F(TableRoutineTest, ExistenceTestedTablesAreLeftQuietly) {
    ASSERT_TRUE(modLic_Conv::CreateTblSISMaster(db, false));
    ASSERT_TRUE(DBCreate::CreateTblSISTran(db));
    EXPECT_EQ(indexNames("SISMaster"), std::vector<std::string>{"O_SISNo_SCHMEME"});
    db.execute("INSERT INTO SISMaster (SISNo) VALUES (3)");
    EXPECT_TRUE(modLic_Conv::CreateTblSISMaster(db, false));
    EXPECT_TRUE(DBCreate::CreateTblSISTran(db));
    EXPECT_EQ(rowCount("SISMaster"), 1);
    EXPECT_TRUE(logLines().empty());
}

// SNo is the counter. The inserts leave it out and the engine supplies it.
TEST_F(TableRoutineTest, CounterNumbersRowsFromOne) {
    ASSERT_TRUE(modLic_Conv::CreateTblSuggestive_Plan(db));
    db.execute("INSERT INTO Suggestive_Plan (Suggestion_SNo, Customer_Name) VALUES (10, 'A')");
    db.execute("INSERT INTO Suggestive_Plan (Suggestion_SNo, Customer_Name) VALUES (11, 'B')");
    // Ordered by the number the test gave, 10 before 11, so the counter values have to come back
    // in the order of insertion, 1 and then 2.
    dao::Recordset rs = db.openRecordset("SELECT SNo FROM Suggestive_Plan ORDER BY Suggestion_SNo",
                                         dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs["SNo"].toLong(), 1);
    rs.moveNext();
    EXPECT_EQ(rs["SNo"].toLong(), 2);
    rs.close();
    // The primary key refuses a repeated suggestion number.
    EXPECT_THROW(db.execute("INSERT INTO Suggestive_Plan (Suggestion_SNo) VALUES (10)"), dao::Error);
}

TEST_F(TableRoutineTest, UniqueAndNonUniqueKeysAsLaidOut) {
    ASSERT_TRUE(modLic_Conv::CreateTblBH_Holder(db));
    ASSERT_TRUE(modLic_Conv::CreateTblNominee(db));
    db.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme) VALUES (1, 5, 5)");
    // Repeats BH_Srno 1 with another Schm_Idno and is still refused, so Schm_Idno is not part of
    // the unique key.
    EXPECT_THROW(db.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme) VALUES (1, 6, 5)"),
                 dao::Error);
    // Two holders rows for one account, two nominees with one number: accepted.
    db.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme) VALUES (2, 5, 5)");
    db.execute("INSERT INTO Nominee (Nomi_Sno, Nomi_Name) VALUES (1, '')");
    db.execute("INSERT INTO Nominee (Nomi_Sno, Nomi_Name) VALUES (1, 'B')");
    EXPECT_EQ(rowCount("BH_Holder"), 2);
    EXPECT_EQ(rowCount("Nominee"), 2);
}

// With true as its second argument the routine also fills the table it makes, with one row for
// each group found in RD_Tran. The tests that pass false get an empty table.
TEST_F(TableRoutineTest, GroupFillTakesTheGroupsTheDepositsCarry) {
    ASSERT_TRUE(modLic_Conv::CreateTblRD_Tran(db, false));
    // Group 3 comes twice to show which date is taken. The null and the 0 stand for deposits in no
    // group and must not produce a row.
    const std::vector<std::pair<dao::Variant, dao::Date>> deposits = {
        {3, dao::Date::fromYmd(2024, 1, 5)}, {3, dao::Date::fromYmd(2024, 2, 5)},
        {5, dao::Date::fromYmd(2024, 3, 1)}, {dao::Null, dao::Date::fromYmd(2024, 4, 1)},
        {0, dao::Date::fromYmd(2024, 5, 1)},
    };
    long id = 1;
    for (const auto& [grp, date] : deposits) {
        db.execute("INSERT INTO RD_Tran (Tran_Idno, Form_Grp, Tran_Date) VALUES (?, ?, ?)", dao::opt::None,
                   {id++, grp, date});
    }
    // The fill reads RD_Tran, so that table and its deposits have to be in place before this call.
    ASSERT_TRUE(DBCreate::CreateTblRD_Aslass_Grp(db, true));

    dao::Recordset rs =
        db.openRecordset("SELECT * FROM RD_Aslass_Grp ORDER BY Form_Grp", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Form_Grp"].toLong(), 3);
    // Group 3 has deposits on 5 January and 5 February 2024, and the later one is kept.
    EXPECT_EQ(rs["Depo_Date"].toDate(), dao::Date::fromYmd(2024, 2, 5));
    // The fill sets the rate to zero but leaves the two numbers below null, so a reader can still
    // tell that they were not given.
    EXPECT_EQ(rs["TDS_RATE"].toCurrency(), dao::Currency());
    EXPECT_TRUE(rs["Agnt_Sno"].isNull());
    EXPECT_TRUE(rs["Form_Grp_SrNo"].isNull());
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Form_Grp"].toLong(), 5);
    EXPECT_EQ(rs["Depo_Date"].toDate(), dao::Date::fromYmd(2024, 3, 1));
    rs.moveNext();
    // Five deposits end as two rows, for groups 3 and 5.
    EXPECT_TRUE(rs.eof());
    rs.close();
    EXPECT_EQ(indexNames("RD_Aslass_Grp"), std::vector<std::string>{"O_ASLASS_GRP"});
}

TEST_F(TableRoutineTest, IsPdcUpgradeAddsTheFieldOnceAndNeverFails) {
    DBCreate::UpgradeRD_TranIsPDC(db);  // no RD_Tran: nothing
    EXPECT_FALSE(db.hasTable("RD_Tran"));

    const TableDesc& full = tables::RD_Tran();
    // Takes over the name, indexes and label and starts with no fields. The loop adds the fields
    // of the current description except IsPDC, in their order.
    TableDesc old{full.name, {}, full.indexes, full.logLabel};
    for (const FieldDesc& f : full.fields) {
        if (f.name != "IsPDC") old.fields.push_back(f);
    }
    ASSERT_TRUE(buildTable(db, old));
    db.execute("INSERT INTO RD_Tran (Tran_Idno) VALUES (1)");
    DBCreate::UpgradeRD_TranIsPDC(db);
    // Meets the field already there. It must neither add it again nor log a line, as this step
    // runs on files of any age.
    DBCreate::UpgradeRD_TranIsPDC(db);
    EXPECT_TRUE(modLic_Conv::FieldExists(db.tableDef("RD_Tran"), "IsPDC"));
    // 25 is the full layout, so the field came once and no other was lost on the way.
    EXPECT_EQ(db.tableDef("RD_Tran").fields().size(), 25u);
    EXPECT_EQ(rowCount("RD_Tran"), 1);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TableRoutineTest, CashLimitUpgradeKeysByAccountType) {
    ASSERT_TRUE(DBCreate::CreateTblCASH_LIMIT(db));
    db.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit) VALUES (5, 20000)");
    // Before the upgrade Schm_Idno alone is the key, so scheme 5 can hold one limit and a second
    // is refused.
    EXPECT_THROW(db.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit) VALUES (5, 1)"), dao::Error);

    DBCreate::UpgradeCashLimit(db);
    // The limit it held was for type 2.
    dao::Recordset typed = db.openRecordset("SELECT Ac_Type FROM CASH_LIMIT WHERE Schm_Idno = 5",
                                            dao::RecordsetType::Snapshot);
    ASSERT_FALSE(typed.eof());
    EXPECT_EQ(typed["Ac_Type"].toLong(), 2);
    typed.close();
    EXPECT_EQ(indexNames("CASH_LIMIT"), std::vector<std::string>{"O_SCHEME_Type_ID"});
    dao::Index idx = db.tableDef("CASH_LIMIT").index("O_SCHEME_Type_ID");
    // The key over scheme and type is a unique index without being the primary key, so the refusal
    // of a repeated pair further down rests on this property.
    EXPECT_TRUE(idx.unique());
    EXPECT_FALSE(idx.primary());
    // Type 3 is accepted for the same scheme, while the next insert, of type 2, collides with the
    // row that the upgrade gave that type.
    db.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit, Ac_Type) VALUES (5, 1, 3)");
    EXPECT_THROW(db.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit, Ac_Type) VALUES (5, 1, 2)"),
                 dao::Error);
    EXPECT_EQ(rowCount("CASH_LIMIT"), 2);
}

// An SB_Main from before the rate-change mark gets it, empty, its rows kept.
TEST_F(TableRoutineTest, SBMainUpgradeAddsTheRateChangeMark) {
    const TableDesc& main = tables::SB_Main();
    TableDesc old = main;
    old.fields.erase(std::remove_if(old.fields.begin(), old.fields.end(),
                                    [](const FieldDesc& f) { return f.name == "Rebuild_From"; }),
                     old.fields.end());
    // Guards the set-up: had no field been removed, the upgrade would find nothing to add and the
    // comparison would hold without it.
    ASSERT_EQ(old.fields.size(), main.fields.size() - 1);
    ASSERT_TRUE(buildTable(db, old));
    db.execute("INSERT INTO SB_Main (SB_IdNo, Acnt_Bal) VALUES (7, 250)");
    DBCreate::UpgradeSchemeFile(db);
    // UpgradeSchemeFile has added the column by now, so this direct call has to find it and leave
    // the table alone.
    DBCreate::UpgradeSB_MainRebuildFrom(db);
    EXPECT_EQ(compareWithDescription(db, main), std::vector<std::string>{});
    dao::Recordset r = db.openRecordset("SELECT Acnt_Bal, Rebuild_From FROM SB_Main WHERE SB_IdNo = 7",
                                        dao::RecordsetType::Snapshot);
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r["Acnt_Bal"].toCurrency(), dao::Currency::fromWhole(250));
    EXPECT_TRUE(r["Rebuild_From"].isNull());
    r.close();
}

// A file upgraded on its first cash limit holds the typed layout the
// cash-limit record is declared over: same columns, order and key.
TEST_F(TableRoutineTest, UpgradedCashLimitIsTheTypedLayout) {
    ASSERT_TRUE(DBCreate::CreateTblCASH_LIMIT(db));
    DBCreate::UpgradeCashLimit(db);
    // Written out by hand, so the stored table and the typed description are both held to a third
    // statement and cannot drift together unnoticed.
    const std::vector<std::pair<std::string, dao::DataType>> want = {
        {"Schm_Idno", dao::DataType::Long}, {"Cash_Limit", dao::DataType::Currency}, {"Ac_Type", dao::DataType::Long}};
    const std::vector<dao::Field> stored = db.tableDef("CASH_LIMIT").fields();
    const TableDesc& typed = tables::CASH_LIMIT_ByType();
    ASSERT_EQ(stored.size(), want.size());
    ASSERT_EQ(typed.fields.size(), want.size());
    // Compared by position, because the order of the columns counts as well as their names and
    // types. The sizes were asserted before, which keeps the indexing in range.
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].first);
        EXPECT_EQ(stored[i].name(), want[i].first);
        EXPECT_EQ(stored[i].type(), want[i].second);
        EXPECT_EQ(typed.fields[i].name, want[i].first);
        EXPECT_EQ(typed.fields[i].type, want[i].second);
    }
    ASSERT_EQ(typed.indexes.size(), 1u);
    EXPECT_EQ(typed.indexes[0].name, "O_SCHEME_Type_ID");
    EXPECT_EQ(indexNames("CASH_LIMIT"), std::vector<std::string>{"O_SCHEME_Type_ID"});
    // A new file still starts with the old layout.
    EXPECT_EQ(tables::CASH_LIMIT().fields.size(), 2u);
}

// AddSISMasterAgntSno adds the field and fills it from the dues in SISTran. The three instructions
// cover a due with a null agency, a due with agency 7, and no due at all.
TEST_F(TableRoutineTest, AgencyOfStandingInstructionsComesFromTheirDues) {
    // SISMaster of an older file: no Agnt_Sno yet.
    const TableDesc& full = tables::SISMaster();
    // Drops the last field by position, so this holds as long as Agnt_Sno stays last in the
    // description. A field appended after it would leave Agnt_Sno in the old table.
    TableDesc old{full.name, {full.fields.begin(), full.fields.end() - 1}, {}, full.logLabel};
    ASSERT_TRUE(buildTable(db, old));
    ASSERT_TRUE(DBCreate::CreateTblSISTran(db));
    db.execute("INSERT INTO SISMaster (SISIdNo, SISNo, IndividualSNo) VALUES (1, 1, 100)");
    db.execute("INSERT INTO SISMaster (SISIdNo, SISNo, IndividualSNo) VALUES (2, 2, 200)");
    db.execute("INSERT INTO SISMaster (SISIdNo, SISNo, IndividualSNo) VALUES (3, 3, 300)");
    // A due names its instruction by SISNo and IndividualSNo together, so both have to agree with
    // the master row: 1 with 100 here, 2 with 200 in the next.
    db.execute("INSERT INTO SISTran (SISNo, IndividualSNo, Agnt_Sno) VALUES (1, 100, NULL)");
    db.execute("INSERT INTO SISTran (SISNo, IndividualSNo, Agnt_Sno) VALUES (2, 200, 7)");

    EXPECT_TRUE(modLic_Conv::AddSISMasterAgntSno(db));
    dao::Recordset rs = db.openRecordset("SELECT SISNo, Agnt_Sno FROM SISMaster ORDER BY SISNo",
                                         dao::RecordsetType::Snapshot);
    EXPECT_TRUE(rs["Agnt_Sno"].isNull());  // its dues name no agency
    rs.moveNext();
    EXPECT_EQ(rs["Agnt_Sno"].toLong(), 7);  // updated although an earlier group had none
    rs.moveNext();
    EXPECT_TRUE(rs["Agnt_Sno"].isNull());  // no dues at all
    rs.close();

    // A second run finds the field there: one log line, nothing updated.
    EXPECT_FALSE(modLic_Conv::AddSISMasterAgntSno(db));
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" : SISMaster, Date:"), std::string::npos);
}

TEST_F(TableRoutineTest, LotNumberUpgradeWidensFormGrpAndKeepsRowsAndIndex) {
    DBCreate::UpgradeRD_Aslass_GrpFormGrp(db);  // no table: nothing
    EXPECT_FALSE(db.hasTable("RD_Aslass_Grp"));

    // A file of the 16-bit layout.
    TableDesc old = tables::RD_Aslass_Grp();
    // Relies on Form_Grp being the first field of the description. The type asserted after the
    // insert shows that the right one was changed.
    old.fields.front().type = dao::DataType::Integer;
    ASSERT_TRUE(buildTable(db, old));
    // 32767 is the highest number 16 bits can hold, so the row that has to survive the widening
    // sits right at the old limit.
    db.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_RATE, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo) "
               "VALUES (32767, ?, 10, 1, 4, 2)",
               dao::opt::None, {dao::Date::fromYmd(2024, 1, 15)});
    ASSERT_EQ(db.tableDef("RD_Aslass_Grp").field("Form_Grp").type(), dao::DataType::Integer);

    DBCreate::UpgradeRD_Aslass_GrpFormGrp(db);
    DBCreate::UpgradeRD_Aslass_GrpFormGrp(db);  // current already: nothing
    EXPECT_EQ(db.tableDef("RD_Aslass_Grp").field("Form_Grp").type(), dao::DataType::Long);
    EXPECT_EQ(compareWithDescription(db, tables::RD_Aslass_Grp()), std::vector<std::string>{});
    EXPECT_EQ(indexNames("RD_Aslass_Grp"), std::vector<std::string>{"O_ASLASS_GRP"});
    // No table may stay behind under this name once the rows are in the widened one.
    EXPECT_FALSE(db.hasTable("RD_Aslass_Grp_Int"));

    // 40000 lies beyond 16 bits, so this insert tests the width in use and not just in the
    // reported type.
    db.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date) VALUES (40000, ?)", dao::opt::None,
               {dao::Date::fromYmd(2024, 1, 16)});
    dao::Recordset rs =
        db.openRecordset("SELECT * FROM RD_Aslass_Grp ORDER BY Form_Grp", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Form_Grp"].toLong(), 32767);
    EXPECT_EQ(rs["Depo_Date"].toDate(), dao::Date::fromYmd(2024, 1, 15));
    EXPECT_EQ(rs["TDS_RATE"].toCurrency(), dao::Currency::fromWhole(10));
    EXPECT_EQ(rs["Brnc_Sno"].toLong(), 4);
    EXPECT_EQ(rs["Form_Grp_SrNo"].toLong(), 2);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Form_Grp"].toLong(), 40000);
    rs.close();
    EXPECT_EQ(rowCount("RD_Aslass_Grp"), 2);
}

TEST_F(TableRoutineTest, OpeningUpgradeBringsAnOldSchemeFileToTheCurrentLayoutOnce) {
    // A file of the old shape: RD_Tran without the index by account, lot
    // numbers 16-bit.
    const TableDesc& tran = tables::RD_Tran();
    // Keeps the first index of the description, and the assertion below makes sure that it is the
    // one older files have. A new order in the description would stop the test here.
    TableDesc oldTran{tran.name, tran.fields, {tran.indexes.front()}, tran.logLabel};
    ASSERT_EQ(oldTran.indexes.front().name, "O_RD_TRANID");
    ASSERT_TRUE(buildTable(db, oldTran));
    TableDesc oldGrp = tables::RD_Aslass_Grp();
    oldGrp.fields.front().type = dao::DataType::Integer;
    ASSERT_TRUE(buildTable(db, oldGrp));
    // RD_Main without the index by client.
    const TableDesc& main = tables::RD_Main();
    // The first three indexes of the description. The names are asserted after the build, so an
    // index inserted among them is noticed at once.
    TableDesc oldMain{main.name, main.fields, {main.indexes.begin(), main.indexes.begin() + 3}, main.logLabel};
    ASSERT_TRUE(buildTable(db, oldMain));
    ASSERT_EQ(indexNames("RD_Main"), (std::vector<std::string>{"O_RD_IdNO", "O_RD_ACNTNO", "O_RD_CARDNO"}));
    // Two accounts of one client: not unique either.
    for (int id = 1; id <= 2; ++id)
        db.execute("INSERT INTO RD_Main (RD_IdNo, Indv_Sno) VALUES (?, 9)", dao::opt::None, {id});
    // Many instalments of one account: the new index may not be unique.
    for (int id = 1; id <= 3; ++id)
        db.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Amt) VALUES (7, ?, 100)", dao::opt::None, {id});
    db.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Brnc_Sno) VALUES (32767, 4)");
    ASSERT_EQ(indexNames("RD_Tran"), std::vector<std::string>{"O_RD_TRANID"});

    // One call has to bring three tables forward by different means: further indexes for RD_Tran
    // and RD_Main, a wider column for RD_Aslass_Grp.
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(compareWithDescription(db, tables::RD_Tran()), std::vector<std::string>{});
    EXPECT_EQ(compareWithDescription(db, tables::RD_Aslass_Grp()), std::vector<std::string>{});
    dao::Index byAccount = db.tableDef("RD_Tran").index("O_RD_TRAN_RDIDNO");
    // The key reads back with a plus for ascending order. Upper case makes the comparison
    // independent of how the description spells the column, such as RD_Idno or RD_IdNo.
    EXPECT_EQ(dao::upper(byAccount.fields()), "+RD_IDNO");
    EXPECT_FALSE(byAccount.unique());
    EXPECT_FALSE(byAccount.primary());
    EXPECT_EQ(compareWithDescription(db, tables::RD_Main()), std::vector<std::string>{});
    dao::Index byClient = db.tableDef("RD_Main").index("O_RD_INDVSNO");
    EXPECT_EQ(dao::upper(byClient.fields()), "+INDV_SNO");
    EXPECT_FALSE(byClient.unique());
    EXPECT_EQ(dao::upper(db.tableDef("RD_Tran").index("O_RD_TRAN_CHKDATE").fields()), "+CHK_DATE");

    // Opened again: nothing more to do, nothing lost.
    DBCreate::UpgradeSchemeFile(db);
    // The complete list in its order, so a second run that added an index twice, dropped one or
    // made them anew in another order would show.
    EXPECT_EQ(indexNames("RD_Tran"), (std::vector<std::string>{"O_RD_TRANID", "O_RD_TRAN_RDIDNO", "O_RD_TRAN_CHKDATE",
                                                               "O_RD_TRAN_DUE", "O_RD_TRAN_DATE",
                                                               "O_RD_TRAN_DEPOBY", "O_RD_TRAN_FORMGRP",
                                                               "O_RD_TRAN_CHQNO", "O_RD_TRAN_CHQAMT",
                                                               "O_RD_TRAN_CHQDATE", "O_RD_TRAN_CHQMARK",
                                                               "O_RD_TRAN_CHQDHDATE", "O_RD_TRAN_HONOURED"}));
    EXPECT_EQ(indexNames("RD_Aslass_Grp"), std::vector<std::string>{"O_ASLASS_GRP"});
    EXPECT_EQ(db.tableDef("RD_Aslass_Grp").field("Form_Grp").type(), dao::DataType::Long);
    EXPECT_EQ(indexNames("RD_Main"), (std::vector<std::string>{"O_RD_IdNO", "O_RD_ACNTNO", "O_RD_CARDNO",
                                                               "O_RD_INDVSNO", "O_RD_IDNO_ACNT", "O_RD_PASS"}));
    EXPECT_EQ(rowCount("RD_Tran"), 3);
    EXPECT_EQ(rowCount("RD_Main"), 2);
    EXPECT_EQ(rowCount("RD_Aslass_Grp"), 1);
    // Writes after the second run show that the tables still take rows: a fourth instalment of
    // account 7, and a lot number beyond the old 16-bit limit.
    db.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, IsPDC) VALUES (7, 4, True)");
    db.execute("INSERT INTO RD_Aslass_Grp (Form_Grp) VALUES (40000)");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TableRoutineTest, OpeningUpgradeGivesOldDrawingTablesTheirIndexByAccountOnce) {
    // The two tables are alike but for their names, so one set of checks serves both. The
    // description is held by reference, as tables:: hands out a shared one.
    struct Case {
        const TableDesc& desc;
        const char* account;   // the account column
        const char* byTran;    // the index older files have
        const char* byAccount;  // the index the upgrade adds
    };
    const Case cases[] = {
        {tables::FD_Tran(), "FD_Idno", "O_FD_TRANID", "O_FD_TRAN_FDIDNO"},
        {tables::MIS_Tran(), "MIS_Idno", "O_MIS_TRANID", "O_MIS_TRAN_MISIDNO"},
    };
    // Both tables in one old file, as it comes to the program.
    for (const Case& c : cases) {
        TableDesc old{c.desc.name, c.desc.fields, {c.desc.indexes.front()}, c.desc.logLabel};
        // The first index was kept by position; this makes sure it is the one older files really
        // have.
        ASSERT_EQ(old.indexes.front().name, c.byTran);
        ASSERT_TRUE(buildTable(db, old));
        // Several drawings of one account: the new index may not be unique.
        for (int id = 1; id <= 3; ++id)
            db.execute("INSERT INTO " + c.desc.name + " (" + c.account + ", Tran_Idno, Tran_Amt) VALUES (70000, ?, 100)",
                       dao::opt::None, {id});
        ASSERT_EQ(indexNames(c.desc.name), std::vector<std::string>{c.byTran});
    }

    DBCreate::UpgradeSchemeFile(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc.name);
        EXPECT_EQ(compareWithDescription(db, c.desc), std::vector<std::string>{});
        dao::Index byAccount = db.tableDef(c.desc.name).index(c.byAccount);
        EXPECT_EQ(dao::upper(byAccount.fields()), "+" + dao::upper(c.account));
        EXPECT_FALSE(byAccount.unique());
        EXPECT_FALSE(byAccount.primary());
    }

    // Opened again: nothing more to do, nothing lost.
    const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc.name);
        EXPECT_EQ(indexNames(c.desc.name), (std::vector<std::string>{c.byTran, c.byAccount}));
        EXPECT_EQ(rowCount(c.desc.name), 3);
        // A fourth drawing of account 70000 has to be accepted by the new index as well.
        db.execute("INSERT INTO " + c.desc.name + " (" + c.account + ", Tran_Idno, Tran_Amt) VALUES (70000, 4, 100)");
        EXPECT_EQ(rowCount(c.desc.name), 4);
    }
    EXPECT_TRUE(logLines().empty());
}

// Indexes a window reads a large agency through, which older files lack.
TEST_F(TableRoutineTest, OpeningUpgradeGivesOldFilesTheIndexesTheWindowsReadOnce) {
    // Name and full key of one added index. The order of the columns is part of the check, as it
    // decides which searches and sorts an index can serve.
    struct Added {
        const char* index;
        const char* key;  // as the engine writes it back
    };
    struct Case {
        const TableDesc& desc;
        std::vector<Added> added;
        const char* row;  // a row of the old file, which stays
    };
    // A table lists just the indexes to be stripped from it. Those not listed stay in the old
    // file, so the upgrade has to work beside them.
    const Case cases[] = {
        {tables::Cash_Flow(), {{"O_CASH_FLOW_AGNT_DATE", "+AGNT_SNO;+TRAN_DATE"}},
         "INSERT INTO Cash_Flow (Agnt_Sno, Scheme, Tran_Date, InFlow_Amt) VALUES (4, 5, 40000, 100)"},
        {tables::RD_Tran(), {{"O_RD_TRAN_DUE", "+DUE_COLLECTION"}, {"O_RD_TRAN_DATE", "+TRAN_DATE;+TRAN_TYPE;+ISDISHONOURED;+RD_IDNO;+TRAN_AMT;+TRAN_IDNO"},
                              {"O_RD_TRAN_DEPOBY", "+DEPO_BY;+RD_IDNO;+TRAN_TYPE;+ISDISHONOURED"}, {"O_RD_TRAN_FORMGRP", "+FORM_GRP"},
                              {"O_RD_TRAN_CHQAMT", "+TRAN_AMT;+TRAN_DATE;+TRAN_IDNO;+RD_IDNO;+ISDISHONOURED"},
                              {"O_RD_TRAN_CHQMARK", "+ISDISHONOURED;+TRAN_DATE;+TRAN_IDNO;+RD_IDNO"},
                              {"O_RD_TRAN_HONOURED", "+TRAN_DATE;+TRAN_AMT;+TRAN_TYPE;+ISDISHONOURED"}},
         "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Type, Tran_Amt, Due_Collection) VALUES (7, 1, 1, 500, 200)"},
        {tables::Comm_Recv(), {{"O_COMM_SCHM_TRANID", "+SCHEME;+TRAN_IDNO;+SCHM_IDNO;+COMM_IDNO;+RECV_DATE;+RECV_AMT"}, {"O_COMM_EXTRA", "+ISEXTRA"}},
         "INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Recv_Amt) VALUES (1, 5, 7, 1, 40)"},
        {tables::RD_Main(), {{"O_RD_IDNO_ACNT", "+RD_IDNO;+STATUS;+AGNT_SNO;+BRNC_SNO;+INDV_SNO;+ACNT_NO"},
                             {"O_RD_PASS", "+PASS_DATE;+STATUS;+AGNT_SNO"}},
         "INSERT INTO RD_Main (RD_IdNo, Status, Acnt_No) VALUES (7, 1, '1020')"},
        {tables::PPF_Tran(),
         {{"O_PPF_TRAN_DATE", "+TRAN_DATE;+TRAN_TYPE;+ISDISHONOURED;+PPF_IDNO;+TRAN_AMT;+TRAN_IDNO"}},
         "INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Type, Tran_Amt) VALUES (7, 1, 1, 500)"},
        {tables::SB_Quarter(), {{"O_SB_QTR_END", "+SB_IDNO;+END_DATE"}},
         "INSERT INTO SB_Quarter (SB_IdNo, Start_Date, End_Date, Clos_Bal) VALUES (7, 40000, 40090, 500)"},
        {tables::DlyRD_Main(), {{"O_DLYRD_FORCEOB", "+FORCEOB_DATE"}, {"O_DLYRD_DUE", "+DUE_DATE;+END_DATE"}},
         "INSERT INTO DlyRD_Main (DlyRD_IdNo, Indv_Sno, ForceOB_Date, ForceOB_Amt) VALUES (7, 3, 40000, 500)"},
    };
    for (const Case& c : cases) {
        TableDesc old = c.desc;
        for (const Added& a : c.added)
            std::erase_if(old.indexes, [&](const dao::IndexDesc& i) { return i.name == a.index; });
        // erase_if removes nothing for an unknown name, so the sizes would not add up if an entry
        // here were misspelt or no longer described.
        ASSERT_EQ(old.indexes.size() + c.added.size(), c.desc.indexes.size());
        ASSERT_TRUE(buildTable(db, old));
        db.execute(c.row, dao::opt::FailOnError);
    }

    // The tables stand together in one file, so a single run has to serve them all.
    DBCreate::UpgradeSchemeFile(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desc.name);
        EXPECT_EQ(compareWithDescription(db, c.desc), std::vector<std::string>{});
        for (const Added& a : c.added) {
            dao::Index added = db.tableDef(c.desc.name).index(a.index);
            EXPECT_EQ(dao::upper(added.fields()), a.key) << a.index;
            // Rows may share dates, amounts and marks, so a unique index on these columns would
            // turn ordinary entries away.
            EXPECT_FALSE(added.unique()) << a.index;
        }
    }
    // The honoured deposits' index holds those rows alone.
    EXPECT_EQ(db.tableDef("RD_Tran").index("O_RD_TRAN_HONOURED").where(),
              "Tran_Type = 1 AND Coalesce(IsDisHonoured, 0) = 0");

    // Opened again: nothing more to do, nothing lost.
    const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);
    for (const Case& c : cases) EXPECT_EQ(rowCount(c.desc.name), 1) << c.desc.name;
    EXPECT_TRUE(logLines().empty());
}

// A file whose index is narrower than described, as an earlier release made
// it, gets the wider one as it opens, its rows kept, and once only.
TEST_F(TableRoutineTest, OpeningUpgradeWidensNarrowerIndexesOnce) {
    // One index of one table for each case, with the key an older file has and the key it must end
    // with. The wanted key is in upper case with its signs, to match the read-back.
    struct Case {
        const TableDesc& desc;
        const char* index;
        const char* oldKey;
        const char* wantKey;  // as the engine reads it back
        const char* row;
    };
    // O_RD_TRAN_DATE appears at two earlier stages, with one column and with five. Both have to
    // reach the same six columns, so an upgrade may not count on a single old form.
    const Case cases[] = {
        {tables::RD_Tran(), "O_RD_TRAN_DATE", "Tran_Date", "+TRAN_DATE;+TRAN_TYPE;+ISDISHONOURED;+RD_IDNO;+TRAN_AMT;+TRAN_IDNO",
         "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Type, Tran_Amt) VALUES (7, 1, 1, 500)"},
        {tables::RD_Tran(), "O_RD_TRAN_DATE", "Tran_Date;Tran_Type;IsDisHonoured;RD_Idno;Tran_Amt",
         "+TRAN_DATE;+TRAN_TYPE;+ISDISHONOURED;+RD_IDNO;+TRAN_AMT;+TRAN_IDNO",
         "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Type, Tran_Amt) VALUES (7, 1, 1, 500)"},
        {tables::Comm_Recv(), "O_COMM_SCHM_TRANID", "+Scheme;+Tran_Idno",
         "+SCHEME;+TRAN_IDNO;+SCHM_IDNO;+COMM_IDNO;+RECV_DATE;+RECV_AMT",
         "INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Recv_Amt, Agnt_Sno) VALUES (1, 5, 7, 1, 40, 3)"},
        {tables::DlyRD_Tran(), "O_DLYRD_TRAN_DUE", "Due_Date;Tran_Type",
         "+DUE_DATE;+TRAN_TYPE;+DLYRD_IDNO;+TRAN_IDNO;+DUE_AMT;+TRAN_DATE;+TRAN_AMT",
         "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt) VALUES (7, 1, 1, 40000, 100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " from " + c.oldKey);
        // Two cases use RD_Tran in the same database, so the table left by the case before is
        // dropped before the next old layout is built.
        if (db.hasTable(c.desc.name)) db.execute("DROP TABLE " + dao::bracketName(c.desc.name), dao::opt::FailOnError);
        TableDesc old = c.desc;
        // Changes the key and keeps the index's name. The upgrade therefore has to compare keys:
        // looking for the name alone would find the index and leave it narrow.
        for (dao::IndexDesc& i : old.indexes)
            if (i.name == c.index) i.key = c.oldKey;
        ASSERT_TRUE(buildTable(db, old));
        db.execute(c.row, dao::opt::FailOnError);
        // Makes sure the old key really differs; otherwise the check after the upgrade would hold
        // without any work done.
        ASSERT_NE(dao::upper(db.tableDef(c.desc.name).index(c.index).fields()), c.wantKey);

        DBCreate::UpgradeSchemeFile(db);
        EXPECT_EQ(dao::upper(db.tableDef(c.desc.name).index(c.index).fields()), c.wantKey);
        EXPECT_EQ(compareWithDescription(db, c.desc), std::vector<std::string>{});
        // Taken anew in each round, after that round's own upgrade, because dropping and building
        // the tables changes the cookie too.
        const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));
        DBCreate::UpgradeSchemeFile(db);
        EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);
        EXPECT_EQ(rowCount(c.desc.name), 1);
    }
    EXPECT_TRUE(logLines().empty());
}

// The Daily RD dues index held every account before it held the running
// ones alone: a file with the whole index gets the partial one as it opens,
// its rows kept, and once only.
TEST_F(TableRoutineTest, OpeningUpgradeMakesTheDuesIndexOfRunningAccountsOnce) {
    TableDesc old = tables::DlyRD_Main();
    // Clears the condition and leaves name and columns as described, so the condition is the one
    // difference the upgrade has to notice.
    for (dao::IndexDesc& i : old.indexes)
        if (i.name == "O_DLYRD_DUE") i.where.clear();
    ASSERT_TRUE(buildTable(db, old));
    // The due date 40000 lies after the end date 39990, so the new condition leaves this row out
    // of the index. The row count at the end shows that it stays in the table all the same.
    db.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Due_Date, End_Date) VALUES (7, 40000, 39990)", dao::opt::FailOnError);
    ASSERT_EQ(db.tableDef("DlyRD_Main").index("O_DLYRD_DUE").where(), "");

    DBCreate::UpgradeSchemeFile(db);
    dao::Index due = db.tableDef("DlyRD_Main").index("O_DLYRD_DUE");
    EXPECT_EQ(dao::upper(due.fields()), "+DUE_DATE;+END_DATE");
    // 1899-12-30 is day zero of the DAO date type, so an end date stored as zero counts as none,
    // just like a null. Otherwise an account is in the index while its due date has not passed its
    // end date.
    EXPECT_EQ(due.where(), "End_Date IS NULL OR End_Date = '1899-12-30' OR Due_Date <= End_Date");
    EXPECT_EQ(compareWithDescription(db, tables::DlyRD_Main()), std::vector<std::string>{});
    const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);
    EXPECT_EQ(rowCount("DlyRD_Main"), 1);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TableRoutineTest, OpeningUpgradeWidensMISBookAndReceiptNumbersAndKeepsRowsAndIndexes) {
    // MIS_Main as older files have it: book and receipt numbers of 20.
    TableDesc old = tables::MIS_Main();
    // Both sizes go back to 20. The refused insert further down shows that the old table really
    // enforces them.
    for (FieldDesc& f : old.fields)
        if (f.name == "Book_No" || f.name == "Rcpt_No") f.size = 20;
    ASSERT_TRUE(buildTable(db, old));
    const char* insert =
        "INSERT INTO MIS_Main (MIS_IdNo, Acnt_No, Book_No, Rcpt_No, Open_Date, MIS_Amt, Status) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)";
    // Both numbers are 19 characters long, just under the old limit, so a value cut in the rebuild
    // would show in the read-back.
    db.execute(insert, dao::opt::FailOnError,
               {70001, "MIS-1", "B-12345678901234567", "R-12345678901234567", dao::Date::fromYmd(2019, 4, 2),
                dao::Currency::fromWhole(150000), 1});
    // This row goes in second but has the lower MIS_IdNo, so the ordered read-back does not simply
    // repeat the order of insertion.
    db.execute(insert, dao::opt::FailOnError,
               {3, "MIS-2", "", "R-2", dao::Date::fromYmd(2020, 1, 31), dao::Currency::fromWhole(4500), 0});
    const std::string long100(100, 'R');
    // A receipt number of 100 characters is too long for the old column. The same text has to be
    // accepted once the column is widened.
    EXPECT_THROW(db.execute(insert, dao::opt::FailOnError,
                            {4, "MIS-3", "B", long100, dao::Date::fromYmd(2020, 2, 1), dao::Currency::fromWhole(1000), 0}),
                 dao::Error);

    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(db.tableDef("MIS_Main").field("Book_No").size(), 100);
    EXPECT_EQ(db.tableDef("MIS_Main").field("Rcpt_No").size(), 100);
    EXPECT_EQ(compareWithDescription(db, tables::MIS_Main()), std::vector<std::string>{});
    EXPECT_EQ(indexNames("MIS_Main"), (std::vector<std::string>{"O_MIS_IdNO", "O_MIS_ACNTNO", "O_MIS_INDVSNO"}));
    EXPECT_FALSE(db.hasTable("MIS_Main_Int"));
    // Fills both columns to exactly 100 characters, the new limit.
    db.execute(insert, dao::opt::FailOnError,
               {4, "MIS-3", std::string(100, 'B'), long100, dao::Date::fromYmd(2020, 2, 1),
                dao::Currency::fromWhole(1000), 0});

    // Opened again: nothing rebuilt, nothing lost.
    const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);

    dao::Recordset rs = db.openRecordset("SELECT * FROM MIS_Main ORDER BY MIS_IdNo", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["MIS_IdNo"].toLong(), 3);
    EXPECT_EQ(rs["Acnt_No"].toString(), "MIS-2");
    EXPECT_EQ(rs["Rcpt_No"].toString(), "R-2");
    EXPECT_EQ(rs["Open_Date"].toDate(), dao::Date::fromYmd(2020, 1, 31));
    EXPECT_EQ(rs["MIS_Amt"].toCurrency(), dao::Currency::fromWhole(4500));
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["MIS_IdNo"].toLong(), 4);
    EXPECT_EQ(rs["Rcpt_No"].toString(), long100);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    // This row comes from before the upgrade, so its long numbers, amount and status have all been
    // through the rebuild.
    EXPECT_EQ(rs["MIS_IdNo"].toLong(), 70001);
    EXPECT_EQ(rs["Book_No"].toString(), "B-12345678901234567");
    EXPECT_EQ(rs["Rcpt_No"].toString(), "R-12345678901234567");
    EXPECT_EQ(rs["MIS_Amt"].toCurrency(), dao::Currency::fromWhole(150000));
    EXPECT_EQ(rs["Status"].toLong(), 1);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.close();
    // The account index still finds an account.
    dao::Recordset byId = db.openRecordset("MIS_Main", dao::RecordsetType::Table);
    // The index has to be chosen before the seek, which searches through the current index. It
    // also shows that the index works after the rebuild and is not merely listed.
    byId.setIndex("O_MIS_IdNO");
    byId.seek("=", {dao::Variant(70001)});
    // Tested before the value is read, since a seek without a match leaves no record to read from.
    ASSERT_FALSE(byId.noMatch());
    EXPECT_EQ(byId.value("Acnt_No").toString(), "MIS-1");
    byId.close();
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TableRoutineTest, OpeningUpgradeWidensSBBankNamesAndKeepsRowsAndIndex) {
    // SB_Tran as older files have it: bank names of 12.
    TableDesc old = tables::SB_Tran();
    // 12 is the old width. The bank name refused further down confirms that the table was built
    // with it.
    for (FieldDesc& f : old.fields)
        if (f.name == "Chk_Bank") f.size = 12;
    ASSERT_TRUE(buildTable(db, old));
    const char* insert =
        "INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt, Depo_By, Chk_No, Chk_Date, "
        "Chk_Bank, Bank_Sno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The cheque number has leading zeros, so its read-back as 004512 shows that it stayed text;
    // as a number it would return as 4512. The bank name's 10 characters fit the old 12.
    db.execute(insert, dao::opt::FailOnError,
               {70001, 70002, 1, dao::Date::fromYmd(2020, 4, 12), dao::Currency::fromWhole(2500), 3, "004512",
                dao::Date::fromYmd(2020, 4, 10), "STATE BANK", 7});
    // An empty Variant goes in as a null date. After the rebuild it has to be null still, and not
    // the zero date.
    db.execute(insert, dao::opt::FailOnError,
               {5, 9, 5, dao::Date::fromYmd(2020, 5, 2), dao::Currency::fromWhole(300), 2, "", dao::Variant(), "", 0});
    // 46 characters: too many for the old 12, within the new 50.
    const std::string bankName = "State Bank of India, Main Branch, Station Road";
    EXPECT_THROW(db.execute(insert, dao::opt::FailOnError,
                            {5, 10, 1, dao::Date::fromYmd(2020, 5, 3), dao::Currency::fromWhole(1), 3, "1",
                             dao::Date::fromYmd(2020, 5, 3), bankName, 7}),
                 dao::Error);

    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(db.tableDef("SB_Tran").field("Chk_Bank").size(), 50);
    EXPECT_EQ(compareWithDescription(db, tables::SB_Tran()), std::vector<std::string>{});
    // Moving the rows to a wider column must bring the indexes along, so the full list is checked
    // and not just the column's size.
    EXPECT_EQ(indexNames("SB_Tran"),
              (std::vector<std::string>{"O_SB_TRANID", "O_SB_TRAN_SBIDNO", "O_SB_TRAN_SBIDNO_DATE"}));
    EXPECT_FALSE(db.hasTable("SB_Tran_Int"));
    db.execute(insert, dao::opt::FailOnError,
               {5, 10, 1, dao::Date::fromYmd(2020, 5, 3), dao::Currency::fromWhole(1), 3, "1",
                dao::Date::fromYmd(2020, 5, 3), bankName, 7});

    // Opened again: nothing rebuilt.
    const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);

    // In this order 9 and 70002 are the rows from before the upgrade, and 10 between them is the
    // one added afterwards.
    dao::Recordset rs = db.openRecordset("SELECT * FROM SB_Tran ORDER BY Tran_IdNo", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Tran_IdNo"].toLong(), 9);
    EXPECT_EQ(rs["Tran_Type"].toLong(), 5);
    EXPECT_EQ(rs["Tran_Amt"].toCurrency(), dao::Currency::fromWhole(300));
    EXPECT_TRUE(rs["Chk_Date"].isNull());
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Tran_IdNo"].toLong(), 10);
    EXPECT_EQ(rs["Chk_Bank"].toString(), bankName);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["SB_IdNo"].toLong(), 70001);
    EXPECT_EQ(rs["Tran_IdNo"].toLong(), 70002);
    EXPECT_EQ(rs["Tran_Date"].toDate(), dao::Date::fromYmd(2020, 4, 12));
    EXPECT_EQ(rs["Tran_Amt"].toCurrency(), dao::Currency::fromWhole(2500));
    EXPECT_EQ(rs["Depo_By"].toLong(), 3);
    EXPECT_EQ(rs["Chk_No"].toString(), "004512");
    EXPECT_EQ(rs["Chk_Date"].toDate(), dao::Date::fromYmd(2020, 4, 10));
    EXPECT_EQ(rs["Chk_Bank"].toString(), "STATE BANK");
    EXPECT_EQ(rs["Bank_Sno"].toLong(), 7);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.close();
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TableRoutineTest, OpeningUpgradeLeavesAFileWithoutTheTablesAlone) {
    DBCreate::UpgradeSchemeFile(db);
    // The upgrade may bring an existing table forward, but it must not create any of these in a
    // file that lacks them.
    for (const char* t :
         {"RD_Tran", "RD_Main", "FD_Tran", "MIS_Tran", "MIS_Main", "RD_Aslass_Grp", "NscKvpBookIssue", "CASH_LIMIT",
          "SB_Tran"})
        EXPECT_FALSE(db.hasTable(t)) << t;
    EXPECT_TRUE(logLines().empty());
}

// A file from before account types: its limits were all for type 2.
TEST_F(TableRoutineTest, OpeningUpgradeKeysOldCashLimitsByAccountTypeOnce) {
    ASSERT_TRUE(DBCreate::CreateTblCASH_LIMIT(db));
    db.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit) VALUES (8, 5000)");
    // A null limit has to come through the change of layout as null, as a zero would read as a
    // limit of nothing.
    db.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit) VALUES (3, Null)");
    // Creation still gives the two-column layout, so the Ac_Type found later was added by the
    // upgrade.
    ASSERT_FALSE(db.tableDef("CASH_LIMIT").hasField("Ac_Type"));

    DBCreate::UpgradeSchemeFile(db);
    // Compared with CASH_LIMIT_ByType, because CASH_LIMIT() describes the layout a file starts
    // with, not the one the upgrade leads to.
    EXPECT_EQ(compareWithDescription(db, tables::CASH_LIMIT_ByType()), std::vector<std::string>{});
    EXPECT_EQ(indexNames("CASH_LIMIT"), std::vector<std::string>{"O_SCHEME_Type_ID"});
    const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));

    // Opened again: nothing more to do.
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);
    dao::Recordset rs = db.openRecordset("SELECT Schm_Idno, Cash_Limit, Ac_Type FROM CASH_LIMIT ORDER BY Schm_Idno",
                                         dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Schm_Idno"].toLong(), 3);
    EXPECT_TRUE(rs["Cash_Limit"].isNull());
    EXPECT_EQ(rs["Ac_Type"].toLong(), 2);
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Schm_Idno"].toLong(), 8);
    EXPECT_EQ(rs["Cash_Limit"].toCurrency(), dao::Currency::fromWhole(5000));
    EXPECT_EQ(rs["Ac_Type"].toLong(), 2);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.close();
    // One limit per scheme and type.
    db.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit, Ac_Type) VALUES (8, 100, 3)");
    // Scheme 8 holds type 2 from the upgrade and type 3 from the insert above, so a further type 2
    // is refused.
    EXPECT_THROW(db.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit, Ac_Type) VALUES (8, 1, 2)"),
                 dao::Error);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(TableRoutineTest, OpeningUpgradeWidensCertificateSerialsAndKeepsRowsAndIndex) {
    // A file of the 16-bit layout, with two certificates at its ceiling.
    TableDesc old = tables::NscKvpBookIssue();
    // Both columns are narrowed, so the upgrade has to widen two fields of one table while the
    // rest stay as they are.
    for (FieldDesc& f : old.fields)
        if (f.name == "Indv_Sno" || f.name == "NK_Sno") f.type = dao::DataType::Integer;
    ASSERT_TRUE(buildTable(db, old));
    const char* insert =
        "INSERT INTO NscKvpBookIssue (Agnt_Sno, Indv_Sno, Trans_Sno, NK_PageNo, NK_Amount, NK_Value, NK_Sno, "
        "NK_Rcpt, NK_BookNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // Puts Indv_Sno at 32767, and the next row does the same for NK_Sno, so each column is carried
    // over at its old ceiling.
    db.execute(insert, dao::opt::FailOnError,
               {3, 32767, 70001, "12AB 345601", dao::Currency::fromWhole(1000), 1000, 1, "R-17", "B-4"});
    db.execute(insert, dao::opt::FailOnError,
               {3, 12, 70001, "12AB 345602", dao::Currency::fromWhole(500), 500, 32767, "R-18", "B-4"});
    // 40000 is more than 16 bits hold in either column. The certificate refused here goes in after
    // the upgrade, with its receipt and book filled.
    EXPECT_THROW(db.execute(insert, dao::opt::FailOnError,
                            {3, 40000, 70002, "12AB 345603", dao::Currency::fromWhole(100), 100, 40000, "", ""}),
                 dao::Error);

    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(db.tableDef("NscKvpBookIssue").field("Indv_Sno").type(), dao::DataType::Long);
    EXPECT_EQ(db.tableDef("NscKvpBookIssue").field("NK_Sno").type(), dao::DataType::Long);
    EXPECT_EQ(compareWithDescription(db, tables::NscKvpBookIssue()), std::vector<std::string>{});
    EXPECT_EQ(indexNames("NscKvpBookIssue"), (std::vector<std::string>{"O_Page_No", "O_NKI_BOOK_TRANS"}));
    EXPECT_FALSE(db.hasTable("NscKvpBookIssue_Int"));

    db.execute(insert, dao::opt::FailOnError,
               {3, 40000, 70002, "12AB 345603", dao::Currency::fromWhole(100), 100, 40000, "R-19", "B-5"});
    // Opened again: nothing rebuilt, nothing lost.
    const std::uint32_t upgraded = schemaCookie(path("Test.QDW"));
    DBCreate::UpgradeSchemeFile(db);
    EXPECT_EQ(schemaCookie(path("Test.QDW")), upgraded);

    dao::Recordset rs = db.openRecordset("SELECT * FROM NscKvpBookIssue ORDER BY NK_Sno", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Agnt_Sno"].toLong(), 3);
    EXPECT_EQ(rs["Indv_Sno"].toLong(), 32767);
    // Trans_Sno was wide already in the old file, and 70001 must not be cut while its neighbours
    // are widened.
    EXPECT_EQ(rs["Trans_Sno"].toLong(), 70001);
    EXPECT_EQ(rs["NK_PageNo"].toString(), "12AB 345601");
    EXPECT_EQ(rs["NK_Amount"].toCurrency(), dao::Currency::fromWhole(1000));
    EXPECT_EQ(rs["NK_Value"].toLong(), 1000);
    EXPECT_EQ(rs["NK_Sno"].toLong(), 1);
    EXPECT_EQ(rs["NK_Rcpt"].toString(), "R-17");
    EXPECT_EQ(rs["NK_BookNo"].toString(), "B-4");
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Indv_Sno"].toLong(), 12);
    EXPECT_EQ(rs["NK_Sno"].toLong(), 32767);
    EXPECT_EQ(rs["NK_Rcpt"].toString(), "R-18");
    rs.moveNext();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["Indv_Sno"].toLong(), 40000);
    EXPECT_EQ(rs["NK_Sno"].toLong(), 40000);
    EXPECT_EQ(rs["Trans_Sno"].toLong(), 70002);
    EXPECT_EQ(rs["NK_PageNo"].toString(), "12AB 345603");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.close();
    // The page index still finds a certificate.
    dao::Recordset byPage = db.openRecordset("NscKvpBookIssue", dao::RecordsetType::Table);
    byPage.setIndex("O_Page_No");
    // Looks for the second certificate, which its NK_Sno of 32767 tells apart from the other two.
    byPage.seek("=", {dao::Variant("12AB 345602")});
    ASSERT_FALSE(byPage.noMatch());
    EXPECT_EQ(byPage.value("NK_Sno").toLong(), 32767);
    byPage.close();
    // The routines log a line when a step fails, so an empty log shows that the upgrade went
    // through without one.
    EXPECT_TRUE(logLines().empty());
}

}  // namespace
}  // namespace kd::data::testing
