// The user's own definitions: the list the deletion form shows, and their
// deletion (all tables of a definition and its defaults, in one transaction,
// sub-reports still used by a parent kept unless both go).
#include "user_defs_fixture.h"

#include <sqlite3.h>

#include <testsupport/dao_errors.h>

using namespace quillon;
using namespace quillon_test;

namespace {

// The shared file, with a statement straight on it for the failures.
struct UserDefsTest : UserDefsFixture {
    // A statement straight on the file, past the engine (the engine's
    // connection is closed meanwhile).
    void rawSql(const char* sql)
    {
        main->CloseReportDb();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        const std::string msg = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        main->OpenReportDb(true);
        ASSERT_EQ(rc, SQLITE_OK) << msg;
    }
};

}  // namespace

TEST_F(UserDefsTest, ListsOnlyUserMadeDefinitionsWithTheirPrinterAndPaper)
{
    const std::vector<RptUserDefinitionRow> list = rptUserDefinitions(*main);
    ASSERT_EQ(list.size(), 6u);
    struct Expected {
        RptDefinitionKey key;
        std::int16_t org;
        const char *name, *shortName, *printer, *paper;
    } expected[] = {
        {kParent, 0, "Deposits (mine)", "DEP3", "Laser", "A4 210 x 297 mm"},
        {kSub, 0, "Deposit lines (mine)", "DEPL2", "Laser", "Envelope #10 4 1/8 x 9 1/2 in"},
        {kOdd, -1, "Odd paper", "ODD", "", ""},  // codes unknown to Printers and PaperSizes
        {kShippedsSub, -1, "Interest lines", "INT4", "PDF", "A4 210 x 297 mm"},
        {kStandIn, 5, "Bonus lines copy", "BON6", "PDF", "A4 210 x 297 mm"},
        {kStandInsParent, -1, "Bonus", "BON", "PDF", "A4 210 x 297 mm"},
    };
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_TRUE(list[i].key == expected[i].key);
        EXPECT_EQ(list[i].nRptOrgUserID, expected[i].org);
        EXPECT_EQ(list[i].sRptName, expected[i].name);
        EXPECT_EQ(list[i].sRptShort, expected[i].shortName);
        EXPECT_EQ(list[i].sPrinterName, expected[i].printer);
        EXPECT_EQ(list[i].sPaperSizeName, expected[i].paper);
    }
}

TEST_F(UserDefsTest, DeletesEveryRowOfTheDefinitionAndItsDefaults)
{
    ASSERT_EQ(rows(kOdd), kOddRows);
    const RptDeletion d = rptDeleteUserDefinitions(*main, {kOdd});
    EXPECT_EQ(d.outcome, RptDeletion::Outcome::Deleted);
    ASSERT_EQ(d.deleted.size(), 1u);
    EXPECT_TRUE(d.deleted[0] == kOdd);
    EXPECT_EQ(rows(kOdd), kNoRows);
    // the others are untouched, and the file is read-only again
    EXPECT_EQ(rows(kParent), kParentRows);
    EXPECT_EQ(rows(kSub), kSubRows);
    EXPECT_EQ(count("select count(*) from Reports"), 7);
    EXPECT_TRUE(main->IsReadOnly());
    EXPECT_EQ(rptUserDefinitions(*main).size(), 5u);
}

TEST_F(UserDefsTest, NothingChosenDeletesNothing)
{
    const RptDeletion d = rptDeleteUserDefinitions(*main, {});
    EXPECT_EQ(d.outcome, RptDeletion::Outcome::Deleted);
    EXPECT_TRUE(d.deleted.empty());
    EXPECT_EQ(count("select count(*) from Reports"), 8);
}

TEST_F(UserDefsTest, JoinsACallersTransaction)
{
    dao::Workspace ws = clsRptMain::Workspace();
    ws.beginTrans();
    rptDeleteUserDefinitions(*main, {kOdd});
    EXPECT_TRUE(ws.inTransaction());
    ws.rollback();
    EXPECT_EQ(rows(kOdd), kOddRows);
}

// A sub-report a parent still prints is refused alone; with the parent (chosen
// or agreed to) both go. A shipped parent always refuses; shipped definitions
// are never deleted; an item marked for removal uses nothing.
TEST_F(UserDefsTest, SubReportStillUsedByItsParent)
{
    using O = RptDeletion::Outcome;
    struct Case {
        const char* name;
        std::vector<RptDefinitionKey> chosen;
        bool withParents;
        O outcome;
        std::vector<RptSubReportUse> inUse;
        std::vector<RptDefinitionKey> deleted;
    } cases[] = {
        {"sub-report alone", {kSub}, false, O::SubReportInUse, {{kSub, kParent, true}}, {}},
        {"sub-report, parent agreed", {kSub}, true, O::Deleted, {}, {kParent, kSub}},
        {"both chosen", {kSub, kParent}, false, O::Deleted, {}, {kParent, kSub}},
        {"parent alone", {kParent}, false, O::Deleted, {}, {kParent}},
        {"used by a shipped report", {kShippedsSub}, true, O::SubReportInUse, {{kShippedsSub, kUserdefsShipped, false}}, {}},
        {"copy printing for its missing original", {kStandIn}, false, O::SubReportInUse,
         {{kStandIn, kStandInsParent, true}}, {}},
        {"a shipped definition", {kOdd, kUserdefsShipped}, false, O::NotUserMade, {}, {}},
        {"a missing definition", {RptDefinitionKey{720, 0, 9}}, false, O::NotUserMade, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const RptDeletion d = rptDeleteUserDefinitions(*main, c.chosen, c.withParents);
        EXPECT_EQ(d.outcome, c.outcome);
        EXPECT_TRUE(d.inUse == c.inUse);
        EXPECT_TRUE(d.deleted == c.deleted);
        long left = 8;
        for (const RptDefinitionKey& k : c.deleted) {
            EXPECT_EQ(rows(k), kNoRows);
            --left;
        }
        EXPECT_EQ(count("select count(*) from Reports"), left);
        if (c.deleted.empty()) {
            EXPECT_EQ(rows(kParent), kParentRows);
            EXPECT_EQ(rows(kSub), kSubRows);
            EXPECT_EQ(rows(kOdd), kOddRows);
        }
    }
}

TEST_F(UserDefsTest, AFailurePartWayKeepsEverything)
{
    // the file refuses to lose the sub-report, after the parent has gone
    rawSql("CREATE TRIGGER refuse BEFORE DELETE ON Reports WHEN old.Rpt_ID = 710 "
           "BEGIN SELECT RAISE(ABORT, 'the file refused the write'); END");
    EXPECT_NE(kd::test::errorOf([&] { rptDeleteUserDefinitions(*main, {kSub}, true); }), 0);
    EXPECT_FALSE(clsRptMain::Workspace().inTransaction());
    EXPECT_TRUE(main->IsReadOnly());
    EXPECT_EQ(rows(kParent), kParentRows);
    EXPECT_EQ(rows(kSub), kSubRows);
    EXPECT_EQ(count("select count(*) from Reports"), 8);

    rawSql("DROP TRIGGER refuse");
    EXPECT_EQ(rptDeleteUserDefinitions(*main, {kSub}, true).outcome, RptDeletion::Outcome::Deleted);
    EXPECT_EQ(rows(kParent), kNoRows);
}
