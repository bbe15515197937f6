// The common data file: tables as described, default rows, counters.

#include "creation_fixture.h"
#include "service_doubles.h"

#include <kd/data/common_tables.h>
#include <kd/data/db_helpers.h>
#include <kd/data/schema.h>

#include <dao/error.h>

namespace kd::data::testing {
namespace {

using T = dao::DataType;

// Tests the creation of the common data file, from its table layouts and default rows to its
// counters, and the check that recognises an older AGENT layout. Most tests create the complete
// file and read it back through table definitions or recordsets. The others build a database with
// chosen tables to see what is added or recognised, or make creation fail halfway. The program
// version and the creation steps are set outside the fixture's database, so a test that changes
// them puts them back itself.
class CommonFileTest : public CreationTest {};

TEST_F(CommonFileTest, EveryTableMatchesItsDescription) {
    dao::Database db = makeCommon();
    for (const TableDesc& desc : commonFileTables()) {
        // The comparison returns a list of differences. Only the first is printed, so a broken
        // table may need several runs to put right.
        const auto diffs = compareWithDescription(db, desc);
        EXPECT_TRUE(diffs.empty()) << desc.name << ": " << (diffs.empty() ? "" : diffs.front());
        // Checks both directions at once: TORV_MISC must have no index, and every other described
        // table must have at least one.
        EXPECT_EQ(db.tableDef(desc.name).indexes().empty(), desc.name == "TORV_MISC") << desc.name;
    }
    for (const char* master : {"AgentMaster", "BranchMaster", "FamilyMaster", "Bank_Mast"})
        EXPECT_TRUE(ComnConvZenw::TableExists(db, master)) << master;
}

// Agency numbers are 16-bit; a new file needs no widening of AgentMaster.
TEST_F(CommonFileTest, AgentMasterTakesAgencyNumbersAbove255) {
    dao::Database db = makeCommon();
    EXPECT_EQ(db.tableDef("AgentMaster").field("Agnt_Sno").type(), T::Integer);
    dao::Recordset rs = db.openRecordset("AgentMaster", dao::RecordsetType::Dynaset);
    rs.addNew();
    // 300 does not fit the 0 to 255 of a Byte field. The value is passed as a 16-bit integer, the
    // width of the field's Integer type.
    rs.setValue("Agnt_Sno", dao::Variant(std::int16_t{300}));
    rs.update();
    rs.close();
    dao::Recordset back = db.openRecordset("SELECT Agnt_Sno FROM AgentMaster", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(back.eof());
    EXPECT_EQ(back["Agnt_Sno"].toLong(), 300);
}

// Field counts and a few fields as the layouts give them, read back from the file.
TEST_F(CommonFileTest, StoredLayoutsFollowTheTables) {
    dao::Database db = makeCommon();
    // These numbers are written out here rather than taken from the descriptions, so a field
    // dropped from a description by mistake is noticed too.
    const std::vector<std::pair<std::string, size_t>> counts = {{"AGENT", 74},
                                                                {"BRANCH", 13},
                                                                {"CAPTION_DBF", 3},
                                                                {"TORV_MISC", 8},
                                                                {"GENE_HELP", 8},
                                                                {"LAN_CTRL", 4},
                                                                {"Do_Target", 18},
                                                                {"Do_Agent_Target_Summary", 20},
                                                                {"DO_AGENT_TARGET", 21},
                                                                {"DO_FIN_YEAR_BV", 22},
                                                                {"DO_AGENCY_YEAR_BV", 18},
                                                                {"DO_APPR_YEAR_BV", 18},
                                                                {"DO_CAL_YEAR_BV", 18},
                                                                {"DO_FIN_YEAR_LAPS", 16},
                                                                {"DO_CAL_YEAR_LAPS", 16},
                                                                {"EDITED_CLUB_DATA", 9},
                                                                {"COMBI_NMAST", 11},
                                                                {"COMBI_COMBINATION", 13}};
    for (const auto& [table, n] : counts) EXPECT_EQ(db.tableDef(table).fields().size(), n) << table;

    struct FieldCase {
        const char* table;
        const char* field;
        T type;
        // 0 means the size is not checked, which is how the non-text fields are listed.
        int size;
        int position;  // 0-based; -1 when not checked
    };
    // Several positions name the last field of their table, such as TDS_Round at 73 of AGENT's 74
    // fields. Together with the counts above they catch a field inserted or moved before them.
    const FieldCase cases[] = {
        {"AGENT", "Comp_Sno", T::Integer, 0, 0},
        {"AGENT", "Agnt_PNum", T::Long, 0, -1},
        {"AGENT", "Agnt_Logo", T::LongBinary, 0, -1},
        {"AGENT", "TDS_Round", T::Boolean, 0, 73},
        {"AGENT", "Agnt_EMail", T::Text, 30, -1},
        {"TORV_MISC", "Agnt_Agrp", T::Byte, 0, 0},
        {"GENE_HELP", "Help_Desc", T::Text, 30, 2},
        {"GENE_HELP", "Help_ShortH", T::Text, 8, 5},
        {"DO_AGENT_TARGET", "AgTarget_YyyyMm", T::Text, 6, 5},
        {"DO_FIN_YEAR_BV", "Agnt_Club", T::Byte, 0, 21},
        {"COMBI_COMBINATION", "CP_Add_This_Plan", T::Boolean, 0, 12},
        {"LAN_CTRL", "Next_ID", T::Long, 0, 3},
    };
    for (const FieldCase& c : cases) {
        dao::TableDef def = db.tableDef(c.table);
        const dao::Field f = def.field(c.field);
        EXPECT_EQ(f.type(), c.type) << c.table << "." << c.field;
        if (c.size) { EXPECT_EQ(f.size(), c.size) << c.table << "." << c.field; }
        if (c.position >= 0) { EXPECT_EQ(def.fields().at(c.position).name(), c.field) << c.table; }
    }
    EXPECT_TRUE(db.tableDef("TORV_MISC").indexes().empty());
    // The summary table has no month field, unlike DO_AGENT_TARGET, where AgTarget_YyyyMm is at
    // position 5.
    EXPECT_FALSE(db.tableDef("Do_Agent_Target_Summary").hasField("AgTarget_YyyyMm"));
}

TEST_F(CommonFileTest, DefaultAgentsBranchAndCaptions) {
    // The version must be set before creation, which stores its three parts in the AGENT rows. It
    // is reset straight afterwards so that 2.5.81 does not carry over into other tests.
    setProgramVersion({2, 5, 81});
    dao::Database db = makeCommon();
    setProgramVersion({});

    dao::Recordset a =
        db.openRecordset("SELECT * FROM AGENT ORDER BY Agnt_Sno", dao::RecordsetType::Snapshot);
    ASSERT_FALSE(a.eof());
    EXPECT_EQ(a["Agnt_Sno"].toLong(), 1);
    EXPECT_EQ(a["Agnt_Name"].toString(), "* ** New AGENT ** *");
    EXPECT_EQ(a["Agnt_Code"].toString(), "");
    // The code is stored as empty text, not as Null, whereas Agnt_Mobil below is left Null.
    EXPECT_FALSE(a["Agnt_Code"].isNull());
    EXPECT_EQ(a["ACapt_Sno"].toLong(), 2);
    EXPECT_EQ(a["Stamp_Val"].toCurrency(), dao::Currency::fromWhole(1));
    EXPECT_EQ(a["Ver_No"].toCurrency(), dao::Currency::fromWhole(1));
    EXPECT_EQ(a["Ver_Major"].toLong(), 2);
    EXPECT_EQ(a["Ver_Minor"].toLong(), 5);
    EXPECT_EQ(a["Ver_Revision"].toLong(), 81);
    // 31/12/1899 is one day after the zero date of Agnt_Since.
    EXPECT_EQ(a["Fin_YearB"].toDate().serialValue(), 1.0);
    EXPECT_EQ(a["Fin_YearC"].toDate().serialValue(), 1.0);
    EXPECT_EQ(a["Agnt_Since"].toDate().serialValue(), 0.0);
    // Field defaults fill what the writer leaves out; the rest stays Null.
    EXPECT_EQ(a["Tran_Upto"].toDate().serialValue(), 0.0);
    EXPECT_EQ(a["Agnt_Qfcm"].toLong(), 0);
    EXPECT_TRUE(a["Othr_Plcy"].isNull());
    EXPECT_TRUE(a["Agnt_Mobil"].isNull());
    EXPECT_FALSE(a["Agnt_AskECS"].toBool());
    a.moveNext();
    ASSERT_FALSE(a.eof());
    EXPECT_EQ(a["Agnt_Sno"].toLong(), 2);
    EXPECT_EQ(a["Agnt_Name"].toString(), "*** Blank (New Group)**");
    // Moving past the second row must reach the end, which proves there are just two default
    // agents.
    a.moveNext();
    EXPECT_TRUE(a.eof());
    a.close();

    EXPECT_EQ(count(db, "BRANCH"), 1);
    dao::Recordset b = db.openRecordset("BRANCH", dao::RecordsetType::Snapshot);
    EXPECT_EQ(b["Brnc_Sno"].toLong(), 1);
    EXPECT_EQ(b["Brnc_Name"].toString(), "** New Entry **");
    EXPECT_EQ(b["Brnc_DsCd"].toString(), "");
    EXPECT_TRUE(b["Brnc_Mobil"].isNull());
    b.close();

    dao::Recordset c =
        db.openRecordset("SELECT * FROM CAPTION_DBF ORDER BY Capt_Sno", dao::RecordsetType::Snapshot);
    std::vector<std::pair<std::string, std::string>> lines;
    for (; !c.eof(); c.moveNext()) lines.emplace_back(c["Caption_L1"].toString(), c["Caption_L2"].toString());
    c.close();
    // The lines are indexed below, so a wrong count must stop the test here.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].first, "** * New Caption Line -1");
    EXPECT_EQ(lines[1].first.size(), 15u);
    // Captions made of blanks are kept at full width, so nothing may trim them on the way in or
    // out.
    EXPECT_EQ(lines[1].second, std::string(76, ' '));
    EXPECT_EQ(lines[2].first, std::string(76, ' '));
    EXPECT_EQ(lines[3].second, "liable to change according to Government/Corporation's policies");
    // The blanks on both sides are stored with the word: 17 + 11 + 15 = 43 characters.
    EXPECT_EQ(lines[4].second, std::string(17, ' ') + "Corporation" + std::string(15, ' '));
}

TEST_F(CommonFileTest, CountersStartAboveTheDefaults) {
    dao::Database db = makeCommon();
    // Looks up a counter of group 0. For table code 3 the filter code is the help type, so each
    // code list has a counter of its own.
    auto next = [&](int tabl, int flt) -> long {
        dao::Recordset rs = db.openRecordset(
            "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = 0 AND Tabl_Code = ? AND Flt_Code = ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {tabl, flt});
        const long v = rs.eof() ? -1 : rs["Next_ID"].toLong();
        rs.close();
        return v;
    };
    // A counter holds the next free number: two default agents give 3, and the one default branch
    // gives 2.
    EXPECT_EQ(next(1, 0), 3);
    EXPECT_EQ(next(2, 0), 2);
    EXPECT_EQ(next(11, 0), 2);
    EXPECT_EQ(next(3, 1), 10);      // modes go up to code 9
    EXPECT_EQ(next(3, 32), 32767);  // "*All" sits at 32766
    EXPECT_EQ(next(3, 45), 5);
    EXPECT_EQ(next(3, 28), -1);  // no default list, no counter
    EXPECT_EQ(count(db, "LAN_CTRL WHERE Tabl_Code = 3"), 42);
    // The 42 list counters, one for each help type with defaults, plus the three for table codes
    // 1, 2 and 11.
    EXPECT_EQ(count(db, "LAN_CTRL"), 45);
}

TEST_F(CommonFileTest, PlanTablesHoldTheirDefaultRows) {
    dao::Database db = makeCommon();
    EXPECT_EQ(count(db, "COMBI_NMAST"), 7);
    EXPECT_EQ(count(db, "COMBI_COMBINATION"), 20);
    // No combination row may point outside the seven plans, and the next check finds those same
    // seven ids in COMBI_NMAST, so no member is left without its plan.
    EXPECT_EQ(count(db, "COMBI_COMBINATION WHERE Combi_Plan_Id NOT IN (2, 3, 4, 5, 11, 12, 13)"), 0);
    EXPECT_EQ(count(db, "COMBI_NMAST WHERE Combi_Plan_Id IN (2, 3, 4, 5, 11, 12, 13)"), 7);
    // Plan 12 is reckoned on the premium: its members carry the flag False.
    EXPECT_EQ(
        count(db,
              "COMBI_COMBINATION WHERE Combi_Plan_Id = 12 AND CP_CalcBySAOrPrem = 0 AND CP_SA_PrCntg = 0"),
        4);
    EXPECT_EQ(count(db, "DO_FIN_YEAR_BV"), 0);
}

TEST_F(CommonFileTest, TargetTablesAddedOnlyWhenMissing) {
    // The database is created directly, without the usual tables, so the table counts below cover
    // only what this test adds.
    dao::Database db = ws().createDatabase(gsCommonFile);
    db.execute("CREATE TABLE do_target (X INTEGER)");  // lower case counts as present
    modLic1Cret::CreateTblAgentTarget(db, "DO_AGENT_TARGET");
    ComnConvZenw::CreateTargetTables(db);
    EXPECT_TRUE(db.hasTable("Do_Agent_Target_Summary"));
    EXPECT_EQ(db.tableDef("do_target").fields().size(), 1u);
    // The two tables made above plus the summary table, the only one that was missing.
    EXPECT_EQ(db.tableDefs().size(), 3u);
    ComnConvZenw::CreateTargetTables(db);  // nothing left to add
    EXPECT_EQ(db.tableDefs().size(), 3u);
    db.close();
}

TEST_F(CommonFileTest, FailedCreationLeavesNoFile) {
    // The fake is called with the name of each creation step and throws at the counters, when the
    // file already exists and has been partly filled.
    kd::data::creationSteps().provide(std::make_shared<kd::test::FakeCreationSteps>([](const std::string& step) {
        if (step == "common: counters") throw std::runtime_error("disk full");
    }));
    EXPECT_THROW(createCommonFile(gsCommonFile), std::runtime_error);
    EXPECT_FALSE(exists(gsCommonFile));
    // The global handle must be empty as well, or later code would find a database whose file is
    // gone.
    EXPECT_FALSE(gdbCommon);
    // The fake has to go before the file is created again, or the same step would throw once more.
    // The checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    kd::data::creationSteps().clear();
    // A later start-up creates it from scratch.
    dao::Database db = makeCommon();
    EXPECT_EQ(count(db, "AGENT"), 2);
}

TEST_F(CommonFileTest, AgentLayoutCheck) {
    dao::Database db = makeCommon();
    // Starts as true so that the check below proves the function sets it to false for a current
    // layout.
    bool branch = true;
    EXPECT_TRUE(ComnConvZenw::HasCurrentAgentFields(branch, db));
    EXPECT_FALSE(branch);
    db.close();

    // Older layouts, built from the current one with one change each.
    struct Case {
        const char* name;
        std::function<void(TableDesc&)> change;
        bool current;
        bool upgradeBranch;
    };
    // Builds a change that removes one field by name. The returned lambda keeps a copy of the
    // pointer, which stays valid because the names are string literals.
    auto drop = [](const char* field) {
        return [field](TableDesc& d) {
            std::erase_if(d.fields, [&](const FieldDesc& f) { return f.name == field; });
        };
    };
    // Each row changes one thing, so a failure points to its cause. Only a missing Comp_Sno also
    // asks for the branch upgrade. Field names are compared without regard to case, so tds_ROUND
    // still counts as current.
    const Case cases[] = {
        {"no TDS_Round", drop("TDS_Round"), false, false},
        {"no Comp_Sno", drop("Comp_Sno"), false, true},
        {"16-bit Agnt_PNum",
         [](TableDesc& d) {
             for (auto& f : d.fields)
                 if (f.name == "Agnt_PNum") f.type = T::Integer;
         },
         false, false},
        {"other capitals",
         [](TableDesc& d) {
             for (auto& f : d.fields)
                 if (f.name == "TDS_Round") f.name = "tds_ROUND";
         },
         true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The running number gives each layout its own file, since an earlier one still exists
        // when the next is created.
        dao::Database old = ws().createDatabase(root + "/old" + std::to_string(n++) + ".QDW");
        TableDesc desc = tblAGENT();
        c.change(desc);
        appendTable(old, desc);
        // Seeded with the opposite of the expected answer, so a function that never wrote the flag
        // would fail in every case.
        bool flag = !c.upgradeBranch;
        EXPECT_EQ(ComnConvZenw::HasCurrentAgentFields(flag, old), c.current) << c.name;
        EXPECT_EQ(flag, c.upgradeBranch) << c.name;
        old.close();
    }
}

}  // namespace
}  // namespace kd::data::testing
