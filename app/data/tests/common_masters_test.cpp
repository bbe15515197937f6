// The agency masters of the common data file: made when missing, with the
// default branches, and the later AgentMaster fields.

#include "schema_fixture.h"

#include <kd/data/common_masters.h>
#include <kd/data/indexes.h>
#include <kd/data/tables.h>

namespace kd::data::testing {
namespace {

// Runs the routines that create and update the four agency masters on the fixture's database `db`,
// then reads the tables back through DAO. The results are checked in three ways: against the table
// descriptions, against values written out here, and against the log, which stays empty unless a
// creation fails. Tests of the later fields first build an older table layout from a shortened
// description and then call the routine that completes it. Several tests repeat a call, because a
// second run must not duplicate rows or overwrite data.
class CommonMastersTest : public SchemaTest {};

TEST_F(CommonMastersTest, NewFileGetsAllFourMastersAsDescribed) {
    modLic_Conv::EnsureCommonMasters(db);
    EXPECT_TRUE(logLines().empty());
    for (const TableDesc* d :
         {&tables::AgentMaster(), &tables::BranchMaster(), &tables::FamilyMaster(), &tables::Bank_Mast()}) {
        SCOPED_TRACE(d->name);
        // The comparison returns a list of differences, so an empty list is a match. It cannot
        // notice a mistake in the description itself; the literal checks further down cover that.
        EXPECT_EQ(compareWithDescription(db, *d), std::vector<std::string>{});
    }
    EXPECT_EQ(db.tableDefs().size(), 4u);
    // Spot checks against the written layouts.
    const auto agent = db.tableDef("AgentMaster").fields();
    // An assertion rather than an expectation, because the lines below index this list up to
    // position 25.
    ASSERT_EQ(agent.size(), 38u);
    EXPECT_EQ(agent[0].type(), dao::DataType::Integer);  // agency numbers go above 255
    EXPECT_EQ(agent[11].name(), "KVP_Branch");  // KVP's branch before its city
    EXPECT_EQ(agent[25].name(), "RD_AslassLimit");
    EXPECT_EQ(agent[25].type(), dao::DataType::Currency);
    const auto family = db.tableDef("FamilyMaster").fields();
    ASSERT_EQ(family.size(), 16u);
    EXPECT_EQ(family[11].name(), "FH_PPhone");
    EXPECT_EQ(family[11].size(), 27);
    EXPECT_EQ(db.tableDef("Bank_Mast").fields()[0].type(), dao::DataType::Integer);
    // Vectors compare element by element, so the order of the indexes is checked along with their
    // names.
    EXPECT_EQ(indexNames("BranchMaster"), (std::vector<std::string>{"O_BRNC_SNO", "O_BRNC_Name"}));
    EXPECT_EQ(indexNames("FamilyMaster"), std::vector<std::string>{"OPPF_FMLY_SNO"});
}

TEST_F(CommonMastersTest, AgencyNumbersAbove255FitBothMasters) {
    modLic_Conv::EnsureCommonMasters(db);
    for (const char* table : {"AgentMaster", "FamilyMaster"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(db.tableDef(table).field("Agnt_Sno").type(), dao::DataType::Integer);
        dao::Recordset rs = db.openRecordset(table, dao::RecordsetType::Table);
        rs.addNew();
        // 300 does not fit a Byte column, which ends at 255, so a field of that type would make
        // the update fail or lose the value.
        rs.setValue("Agnt_Sno", 300);
        EXPECT_NO_THROW(rs.update());
        rs.close();
        // The value is read back with a fresh query, so it comes from the stored row and not from
        // the edit buffer of the recordset that wrote it.
        rs = db.openRecordset(std::string("SELECT Agnt_Sno FROM ") + table, dao::RecordsetType::Snapshot);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs["Agnt_Sno"].toLong(), 300);
        rs.close();
    }
}

TEST_F(CommonMastersTest, DefaultBranchesAreTheSixteenRows) {
    modLic_Conv::EnsureCommonMasters(db);
    struct Row {
        int sno;
        const char* designa;
        const char* branchOf;
        int head;
    };
    // Listed by ascending number, with 13 and 14 absent, because the loop walks this array and the
    // sorted query in step. Text is compared exactly, so the trailing space in rows 10 to 12
    // counts.
    const Row want[] = {
        {3, "", "RP", 0},         {4, "Manager P.B.D", "P", 0}, {5, "Manager", "NKRP", 0},
        {6, "Manager", "NKP", 1}, {7, "Manager", "RP", 0},      {8, "", "NKRP", 0},
        {9, "Manager", "P", 0},   {10, "Manager ", "NKP", 0},   {11, "Manager ", "RP", 1},
        {12, "Manager ", "P", 0}, {15, "Manager", "NKRP", 1},   {16, "", "NKP", 0},
        {17, "", "NKP", 1},       {18, "", "NKRP", 1},          {19, "", "RP", 0},
        {20, "", "NKRP", 2},
    };
    dao::Recordset rs =
        db.openRecordset("SELECT * FROM BranchMaster ORDER BY Brnc_Sno", dao::RecordsetType::Snapshot);
    for (const Row& r : want) {
        SCOPED_TRACE(r.sno);
        // Stops the test at the first missing row instead of reading columns where there is no
        // current record.
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs["Brnc_Sno"].toLong(), r.sno);
        EXPECT_EQ(rs["BR_DESIGNA"], dao::Variant(std::string(r.designa)));  // empty text, not Null
        EXPECT_EQ(rs["BR_BranchOf"].toString(), r.branchOf);
        EXPECT_EQ(rs["BR_HeadBranch"].toLong(), r.head);
        EXPECT_EQ(rs["BR_TYPE"].toLong(), 0);
        EXPECT_EQ(rs["Brnc_City"].toLong(), 0);
        EXPECT_EQ(rs["Brnc_State"].toLong(), 0);
        EXPECT_TRUE(rs["CNT_Name"].isNull());
        EXPECT_FALSE(rs["Brnc_Name"].toString().empty());
        rs.moveNext();
    }
    // The loop has consumed sixteen rows, so being at the end here proves there is no seventeenth.
    EXPECT_TRUE(rs.eof());
    rs.close();
    // Row 17 names itself; row 15 is its bank's name alone.
    dao::Recordset r17 = db.openRecordset(
        "SELECT Brnc_Name, Brnc_NameD FROM BranchMaster WHERE Brnc_Sno = 17", dao::RecordsetType::Snapshot);
    EXPECT_EQ(r17["Brnc_Name"].toString(), "Post Office,1");
    EXPECT_EQ(r17["Brnc_NameD"].toString(), "Post Office");
    r17.close();
    dao::Recordset r15 = db.openRecordset(
        "SELECT Brnc_Name, Brnc_NameD FROM BranchMaster WHERE Brnc_Sno = 15", dao::RecordsetType::Snapshot);
    EXPECT_EQ(r15["Brnc_Name"].toString(), r15["Brnc_NameD"].toString());
    r15.close();
}

TEST_F(CommonMastersTest, OnlyMissingMastersAreMadeAndRunsRepeatQuietly) {
    modLic_Conv::EnsureCommonMasters(db);
    db.execute("INSERT INTO AgentMaster (Agnt_Sno, RD_AslassLimit) VALUES (3, 5000)");
    // With one master gone and a row of data in another, the next run has to rebuild FamilyMaster
    // while leaving AgentMaster and its row alone.
    db.deleteTableDef("FamilyMaster");

    modLic_Conv::EnsureCommonMasters(db);
    modLic_Conv::EnsureCommonMasters(db);
    EXPECT_TRUE(logLines().empty());
    EXPECT_TRUE(db.hasTable("FamilyMaster"));
    EXPECT_EQ(db.tableDefs().size(), 4u);
    // A second filling of the defaults would show here as 32.
    EXPECT_EQ(rowCount("BranchMaster"), 16);
    EXPECT_EQ(rowCount("AgentMaster"), 1);
}

TEST_F(CommonMastersTest, MasterNamedInOtherLetterCaseCountsAsPresent) {
    const TableDesc& agent = tables::AgentMaster();
    // Same fields and indexes as the real master, only the name differs in case. A case-sensitive
    // search would miss it and try to create AgentMaster beside it.
    ASSERT_TRUE(buildTable(db, TableDesc{"AGENTMASTER", agent.fields, agent.indexes, agent.logLabel}));
    modLic_Conv::EnsureCommonMasters(db);
    // The table built above plus the three that were missing.
    EXPECT_EQ(db.tableDefs().size(), 4u);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(CommonMastersTest, BranchMasterMadeAgainAddsNoSecondDefaults) {
    ASSERT_TRUE(modLic_Conv::CreateTblBranchMaster(db));
    // The table already exists, so creation reports false and leaves one log line. The defaults
    // must be skipped too, or the sixteen rows would be doubled.
    EXPECT_FALSE(modLic_Conv::CreateTblBranchMaster(db));
    EXPECT_EQ(rowCount("BranchMaster"), 16);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    // Only the part of the line around the table name is matched; the rest is left open.
    EXPECT_NE(lines[0].find(" : BranchMaster, Date:"), std::string::npos);
}

TEST_F(CommonMastersTest, AslassLimitIsAddedOnceWithTenThousand) {
    const TableDesc& full = tables::AgentMaster();
    // Starts with no fields; the loop copies all but the limit in their usual order, which gives
    // the layout from before that column.
    TableDesc old{full.name, {}, full.indexes, full.logLabel};
    for (const FieldDesc& f : full.fields) {
        if (f.name != "RD_AslassLimit") old.fields.push_back(f);
    }
    ASSERT_TRUE(buildTable(db, old));
    // Both rows exist before the column does, so their limit can only come from the call that adds
    // it.
    db.execute("INSERT INTO AgentMaster (Agnt_Sno) VALUES (1)");
    db.execute("INSERT INTO AgentMaster (Agnt_Sno) VALUES (2)");

    modLic_Conv::AddAslassLimit(db);
    dao::Recordset rs =
        db.openRecordset("SELECT RD_AslassLimit FROM AgentMaster", dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        EXPECT_EQ(rs["RD_AslassLimit"].toCurrency(), dao::Currency::fromWhole(10000));
    rs.close();

    // Stands for a limit changed by a user. If the second call filled the column again, 2500 would
    // turn back into 10000.
    db.execute("UPDATE AgentMaster SET RD_AslassLimit = 2500 WHERE Agnt_Sno = 2");
    modLic_Conv::AddAslassLimit(db);
    dao::Recordset again = db.openRecordset("SELECT RD_AslassLimit FROM AgentMaster WHERE Agnt_Sno = 2",
                                            dao::RecordsetType::Snapshot);
    EXPECT_EQ(again["RD_AslassLimit"].toCurrency(), dao::Currency::fromWhole(2500));
    again.close();
}

TEST_F(CommonMastersTest, FdMisFieldsAreAppendedAndBranchNamesTrimmed) {
    const TableDesc& full = tables::AgentMaster();
    // Takes fields 0 to 25, so the old layout ends with RD_AslassLimit and 12 of the 38 fields
    // remain to be appended.
    TableDesc old{full.name, {full.fields.begin(), full.fields.begin() + 26}, full.indexes, full.logLabel};
    ASSERT_TRUE(buildTable(db, old));
    // The call under test also trims the names in BranchMaster, so that table is needed here as
    // well. The defaults end at number 20, which lets the query pick out rows 30 and 31 alone.
    ASSERT_TRUE(modLic_Conv::CreateTblBranchMaster(db));
    db.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (30, '  Ring  Road  ')");
    db.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (31, NULL)");

    DBCreate::AddAgentMasterFdMisFields(db);
    // An empty list means the appended fields match the current description.
    EXPECT_EQ(compareWithDescription(db, full), std::vector<std::string>{});
    dao::Recordset rs =
        db.openRecordset("SELECT Brnc_Name FROM BranchMaster WHERE Brnc_Sno >= 30 ORDER BY Brnc_Sno",
                         dao::RecordsetType::Snapshot);
    // Only the outer spaces go; the two between the words stay.
    EXPECT_EQ(rs["Brnc_Name"].toString(), "Ring  Road");
    rs.moveNext();
    // Trimming must leave a Null name Null and not turn it into empty text.
    EXPECT_TRUE(rs["Brnc_Name"].isNull());
    rs.close();
    // Run again on the current layout: the first field exists, the caller hears of it.
    EXPECT_THROW(DBCreate::AddAgentMasterFdMisFields(db), dao::Error);
}

TEST_F(CommonMastersTest, DeletingAnAgencysRowsLeavesTheOthers) {
    modLic_Conv::EnsureCommonMasters(db);
    db.execute("INSERT INTO AgentMaster (Agnt_Sno) VALUES (3)");
    // The table accepts a second row with the same agency number, and the deletion has to remove
    // both.
    db.execute("INSERT INTO AgentMaster (Agnt_Sno) VALUES (3)");
    db.execute("INSERT INTO AgentMaster (Agnt_Sno) VALUES (4)");
    modLicCretCons::DeleteAgentMasterRows(db, 3);
    EXPECT_EQ(rowCount("AgentMaster"), 1);
    // No row has number 9; deleting nothing is not an error.
    EXPECT_NO_THROW(modLicCretCons::DeleteAgentMasterRows(db, 9));
    EXPECT_EQ(rowCount("AgentMaster"), 1);
}

}  // namespace
}  // namespace kd::data::testing
