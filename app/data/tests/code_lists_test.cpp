// The default code lists of GENE_HELP and their merge on later runs.

#include "creation_fixture.h"

#include <kd/data/common_file.h>

namespace kd::data::testing {
namespace {

// Tests how the default code lists are written to GENE_HELP and merged into rows that already
// exist. Each test starts on a newly created common file, changes rows through SQL, runs the list
// writers or the whole upgrade, and reads the table back. Single entries are looked up by type and
// code, while whole-table dumps show that a repeated run changes nothing. The expected totals
// depend on the default lists, so adding or removing a default entry means changing the counts
// here.
class CodeListsTest : public CreationTest {
protected:
    // The base fixture is set up first and torn down last, so the database is opened and closed
    // within its lifetime.
    void SetUp() override {
        CreationTest::SetUp();
        db = makeCommon();
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed, and then db may never have been opened.
        if (db.isOpen()) db.close();
        CreationTest::TearDown();
    }

    void writeAll() {
        ComnConvZenw::WriteGeneralHelpLists(db);
        ComnConvZenw::WriteSchemeHelpLists(db);
        ComnConvZenw::WriteAgentHelpLists(db);
    }
    // The row of (type, code): its four written fields, or empty when missing.
    std::vector<dao::Variant> entry(int type, int code) {
        // The result follows the order of the SELECT: 0 description, 1 short name, 2 order, 3
        // digits, 4 Help_DescH. Tests index it by these positions, so a new column belongs at the
        // end.
        dao::Recordset rs = db.openRecordset(
            "SELECT Help_Desc, Help_Short, Order_Code, Plcy_NoDigt, Help_DescH FROM GENE_HELP "
            "WHERE Help_Type = ? AND Help_Code = ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {type, code});
        std::vector<dao::Variant> v;
        if (!rs.eof())
            v = {rs["Help_Desc"], rs["Help_Short"], rs["Order_Code"], rs["Plcy_NoDigt"], rs["Help_DescH"]};
        rs.close();
        return v;
    }
    // The assignments go into the statement as SQL text and need their own quotes; only type and
    // code are bound. This lets one call change several columns or set a Null.
    void set(int type, int code, const std::string& assignments) {
        db.execute("UPDATE GENE_HELP SET " + assignments + " WHERE Help_Type = ? AND Help_Code = ?",
                   dao::opt::None, {type, code});
    }
    // Sorting by the key gives two dumps the same row order, so they can be compared directly.
    std::vector<std::string> all() { return dump(db, "GENE_HELP", "Help_Type, Help_Code"); }

    dao::Database db;
};

TEST_F(CodeListsTest, NewFileHoldsExactlyTheDefaults) {
    // The total is the sum of the three writers' lists: 173 + 31 + 34 = 238.
    EXPECT_EQ(count(db, "GENE_HELP"), 238);
    EXPECT_EQ(count(db, "(SELECT DISTINCT Help_Type FROM GENE_HELP)"), 42);
    // The text goes in where a table name would, so a subquery can be counted too. This one yields
    // a row for each duplicated key.
    EXPECT_EQ(count(db,
                    "(SELECT Help_Type, Help_Code FROM GENE_HELP GROUP BY Help_Type, Help_Code "
                    "HAVING Count(*) > 1)"),
              0);
    EXPECT_EQ(count(db, "GENE_HELP WHERE Help_DescH IS NOT NULL OR Help_ShortH IS NOT NULL"), 0);
    // The lists of the three writers: general 173, scheme 31, agent 34.
    EXPECT_EQ(count(db, "GENE_HELP WHERE Help_Type IN (18, 19, 30, 20, 21, 41)"), 31);
    EXPECT_EQ(count(db, "GENE_HELP WHERE Help_Type IN (23, 24, 25, 26, 35, 36, 37)"), 34);
}

TEST_F(CodeListsTest, SampleEntriesAreStoredExactly) {
    struct Case {
        int type, code;
        const char* desc;
        const char* shortName;
        int order;  // -1: Null
        int digits;
    };
    // Trailing blanks belong to the stored descriptions and must survive the round trip; "Mr." is
    // padded to ten characters.
    const Case cases[] = {
        {7, 5, "Mr.       ", "", -1, 0},
        {1, 2, "Monthly  ", "Mly", 4, 0},
        {1, 9, "All Modes ", "Al", 7, 0},
        {2, 4, "Transferred Out", "TrOt", -1, 0},
        {3, 13, "Marri Cert(Muslim) ", "", -1, 0},
        {6, 2, "Brother ", "", -1, 0},
        {13, 1, "* New Category *", "", -1, 0},
        {22, 1, ".", "", -1, 0},
        {22, 2, "* New *", "", -1, 0},
        {32, 32766, "*All", "*Al", -1, 0},
        {32, 0, "LIC Of India", "LIC", -1, 0},
        {32, 2, "ICICI Pru. Life Insurance", "IPL", -1, 8},
        {34, 5, "80C", "80C", -1, 0},
        {47, 3, "Jointly With Spouse", "JWSPO", -1, 0},
        {19, 4, "Demand Draft", "", -1, 0},
        {23, 4, "Distict Manager's Club", "DM", -1, 0},
        {35, 0, "NA", "", -1, 0},
    };
    for (const Case& c : cases) {
        const auto v = entry(c.type, c.code);
        // The vector is empty for a missing row, so the test has to stop here before it is
        // indexed.
        ASSERT_EQ(v.size(), 5u) << c.type << "/" << c.code;
        EXPECT_EQ(v[0].toString(), c.desc) << c.type << "/" << c.code;
        EXPECT_EQ(v[1].toString(), c.shortName) << c.type << "/" << c.code;
        if (c.order < 0)
            EXPECT_TRUE(v[2].isNull()) << c.type << "/" << c.code;
        else
            EXPECT_EQ(v[2].toLong(), c.order);
        EXPECT_EQ(v[3].toLong(), c.digits) << c.type << "/" << c.code;
    }
    EXPECT_TRUE(entry(18, 1).empty());  // holding list starts at 2
    EXPECT_EQ(entry(7, 5)[0].toString().size(), 10u);
}

TEST_F(CodeListsTest, RerunChangesNothing) {
    const auto before = all();
    writeAll();
    writeAll();
    EXPECT_EQ(all(), before);
}

// What survives a merge depends on the list: type 6 keeps the user's texts, type 1 gets
// description, short name and order back, and type 32 keeps its changed description and digits.
TEST_F(CodeListsTest, MergeKeepsUserWorkAndRestoresWhatDefaultsOwn) {
    set(6, 2, "Help_Desc = 'Bro', Help_Short = 'BR'");  // user's own text and short name: kept
    set(1, 2, "Help_Desc = 'Mthly', Help_Short = 'M', Order_Code = 9");  // premium mode: restored
    set(23, 2, "Help_Short = NULL");                                     // default short name: restored
    set(33, 1, "Help_Short = 'Z'");                                      // different short name: restored
    set(45, 2, "Help_Desc = 'Studies'");                                 // restored at every run
    set(32, 2, "Plcy_NoDigt = 5, Help_Desc = 'Mine'");                   // existing digits and desc stay
    db.execute("DELETE FROM GENE_HELP WHERE Help_Type = 7 AND Help_Code = 5");
    // A code outside the defaults, standing for the user's own entry, which the merge must leave
    // alone.
    db.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (6, 9, 'Cousin')");

    writeAll();

    EXPECT_EQ(entry(6, 2)[0].toString(), "Bro");
    EXPECT_EQ(entry(6, 2)[1].toString(), "BR");
    EXPECT_EQ(entry(1, 2)[0].toString(), "Monthly  ");
    EXPECT_EQ(entry(1, 2)[1].toString(), "Mly");
    EXPECT_EQ(entry(1, 2)[2].toLong(), 4);
    EXPECT_EQ(entry(23, 2)[1].toString(), "CM");
    EXPECT_EQ(entry(33, 1)[1].toString(), "A");
    EXPECT_EQ(entry(45, 2)[0].toString(), "Higher Studies");
    EXPECT_EQ(entry(32, 2)[0].toString(), "Mine");
    EXPECT_EQ(entry(32, 2)[3].toLong(), 5);
    const auto readded = entry(7, 5);
    ASSERT_FALSE(readded.empty());
    EXPECT_EQ(readded[0].toString(), "Mr.       ");
    EXPECT_EQ(readded[3].toLong(), 0);
    EXPECT_EQ(entry(6, 9)[0].toString(), "Cousin");
    // 238 defaults, less the deleted 7/5, plus the added 6/9, plus 7/5 written again: 239.
    EXPECT_EQ(count(db, "GENE_HELP"), 239);

    // And the second run after the edits changes nothing more.
    const auto once = all();
    writeAll();
    EXPECT_EQ(all(), once);
}

// Complements the merge test, where an existing 5 in Plcy_NoDigt was kept: once the row is gone,
// the default 8 is written again.
TEST_F(CodeListsTest, DeletedEntryOfCompanyTwoComesBackWithItsDigits) {
    db.execute("DELETE FROM GENE_HELP WHERE Help_Type = 32");
    ComnConvZenw::WriteGeneralHelpLists(db);
    EXPECT_EQ(count(db, "GENE_HELP WHERE Help_Type = 32"), 7);
    EXPECT_EQ(entry(32, 2)[3].toLong(), 8);
    EXPECT_EQ(entry(32, 3)[3].toLong(), 0);
}

TEST_F(CodeListsTest, UpgradeKeepsCountersAheadOfTheData) {
    auto next = [&](int agrp, int tabl, int flt) -> long {
        dao::Recordset rs = db.openRecordset(
            "SELECT Next_ID FROM LAN_CTRL WHERE Agnt_Agrp = ? AND Tabl_Code = ? AND Flt_Code = ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {agrp, tabl, flt});
        // A missing counter reads as -1, so it cannot be mistaken for a stored value.
        const long v = rs.eof() ? -1 : rs["Next_ID"].toLong();
        rs.close();
        return v;
    };
    db.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (6, 12, 'Uncle')");
    // The counter is set behind the data: code 12 is in use while Next_ID says 9. The upgrade must
    // raise it to 12 + 1 = 13, or a later entry would run into an existing code.
    db.execute("UPDATE LAN_CTRL SET Next_ID = 9 WHERE Tabl_Code = 3 AND Flt_Code = 6");
    // Here the counter is ahead of the AGENT rows, and the upgrade must not pull it back, since
    // the numbers below it may have been handed out.
    db.execute("UPDATE LAN_CTRL SET Next_ID = 10 WHERE Tabl_Code = 1");  // eight agencies made since
    db.execute("INSERT INTO LAN_CTRL (Agnt_Agrp, Tabl_Code, Flt_Code, Next_ID) VALUES (5, 6, 0, 40)");

    ComnConvZenw::UpgradeCommonTables(db);
    EXPECT_EQ(next(0, 3, 6), 13);
    EXPECT_EQ(next(0, 1, 0), 10);
    EXPECT_EQ(next(5, 6, 0), 40);
    EXPECT_EQ(next(0, 2, 0), 2);
    const auto counters = dump(db, "LAN_CTRL", "Agnt_Agrp, Tabl_Code, Flt_Code");
    const auto entries = all();

    // A second upgrade has to leave both counters and entries exactly as the first left them.
    ComnConvZenw::UpgradeCommonTables(db);
    EXPECT_EQ(dump(db, "LAN_CTRL", "Agnt_Agrp, Tabl_Code, Flt_Code"), counters);
    EXPECT_EQ(all(), entries);
}

}  // namespace
}  // namespace kd::data::testing
