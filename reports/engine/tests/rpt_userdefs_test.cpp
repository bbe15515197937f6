// The user's own definitions: the list the deletion form shows, and their
// deletion (all tables of a definition and its defaults, in one transaction,
// sub-reports still used by a parent kept unless both go).
#include <quillon/rpt_userdefs.h>

#include "rpt_db_fixture.h"

#include <sqlite3.h>

#include <testsupport/dao_errors.h>

using namespace quillon;
using quillon_test::RptDbFixture;

namespace {

// 700/0/0 and 710/0/0 are shipped (a report and its sub-report); 700/0/3
// is the user's copy of the report, printing the user's copy 710/0/2 of the
// sub-report. The shipped report also prints the user's 730/0/4. 720/0/1
// names neither a known printer nor a known paper, and its sub-report item
// naming 710/0/2 is marked for removal. 760/0/1 names the sub-report 750/0/5,
// which is gone: its copy 750/0/6 prints in its place.
const char* kUserDefinitions = R"(
@table Printers
Printer_Code | Printer_Name
2            | Laser

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Deposits
Rpt_Short = DEP
Printer_Code = 1
PaperSize_Code = 9
Has_SubRpt = True
System_Created = True

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | SubRpt_ID | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptSUBREPORT | 0        | 0        | 100      | 100      | 710       | 0            | 0
1      | 2        | rptSUBREPORT | 0        | 100      | 100      | 100      | 730       | 0            | 4

@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Deposit lines
Rpt_Short = DEPL
Printer_Code = 1
PaperSize_Code = 9
System_Created = True

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = Deposits (mine)
Rpt_Short = DEP3
Rpt_Org_UserId = 0
Printer_Code = 2
PaperSize_Code = 9
Has_SubRpt = True
Rpt_Details = 1
System_Created = False

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Grp_Before | Grp_After
1        | 10     | Branch   | 1          | 0

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | SubRpt_ID | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptTEXT      | 0        | 0        | 500      | 250      | Title    | 0         | 0            | 0
1      | 2        | rptSUBREPORT | 0        | 250      | 100      | 100      |          | 710       | 0            | 2

[RptDefaults]
Printer_Code = 2
PaperSize_Code = 9

@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=2
[Reports]
Rpt_Name = Deposit lines (mine)
Rpt_Short = DEPL2
Rpt_Org_UserId = 0
Printer_Code = 2
PaperSize_Code = 20
System_Created = False

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Lines    | 200

@identity Rpt_ID=720 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Odd paper
Rpt_Short = ODD
Printer_Code = 99
PaperSize_Code = 9999
Has_SubRpt = True
System_Created = False

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | SubRpt_ID | SubRpt_SubID | SubRpt_UserID | Flag
1      | 1        | rptTEXT      | 0        | 0        | 500      | 250      | 0         | 0            | 0             | 0
1      | 2        | rptSUBREPORT | 0        | 250      | 100      | 100      | 710       | 0            | 2             | 3

[RptDefaults]
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=730 Rpt_SubId=0 Rpt_UserID=4
[Reports]
Rpt_Name = Interest lines
Rpt_Short = INT4
Printer_Code = 1
PaperSize_Code = 9
System_Created = False

@identity Rpt_ID=750 Rpt_SubId=0 Rpt_UserID=6
[Reports]
Rpt_Name = Bonus lines copy
Rpt_Short = BON6
Rpt_Org_UserId = 5
Printer_Code = 1
PaperSize_Code = 9
System_Created = False

@identity Rpt_ID=760 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Bonus
Rpt_Short = BON
Printer_Code = 1
PaperSize_Code = 9
Has_SubRpt = True
System_Created = False

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | SubRpt_ID | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptSUBREPORT | 0        | 0        | 100      | 100      | 750       | 0            | 5
)";

constexpr RptDefinitionKey kUserdefsShipped{700, 0, 0};
constexpr RptDefinitionKey kParent{700, 0, 3};
constexpr RptDefinitionKey kSub{710, 0, 2};
constexpr RptDefinitionKey kOdd{720, 0, 1};
constexpr RptDefinitionKey kShippedsSub{730, 0, 4};
constexpr RptDefinitionKey kStandIn{750, 0, 6};
constexpr RptDefinitionKey kStandInsParent{760, 0, 1};

const char* const kDefinitionTables[] = {"Reports", "RptGroups", "RptSections", "RptFields", "RptDefaults"};

struct UserDefsFixture : RptDbFixture {
    std::string definitions() const override { return kUserDefinitions; }

    // Rows of the definition in each of the five tables, in kDefinitionTables order.
    std::vector<long> rows(const RptDefinitionKey& k)
    {
        std::vector<long> out;
        for (const char* t : kDefinitionTables)
            out.push_back(count(std::string("select count(*) from ") + t
                                    + " where Rpt_ID = ? and Rpt_SubID = ? and Rpt_UserID = ?",
                                {dao::Variant(k.nRptID), dao::Variant(k.nRptSubID), dao::Variant(k.nRptUserId)}));
        return out;
    }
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

const std::vector<long> kParentRows{1, 1, 1, 2, 1};
const std::vector<long> kSubRows{1, 0, 1, 0, 0};
const std::vector<long> kOddRows{1, 0, 1, 2, 1};
const std::vector<long> kNoRows{0, 0, 0, 0, 0};

}  // namespace

TEST_F(UserDefsFixture, ListsOnlyUserMadeDefinitionsWithTheirPrinterAndPaper)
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

TEST_F(UserDefsFixture, DeletesEveryRowOfTheDefinitionAndItsDefaults)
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

TEST_F(UserDefsFixture, NothingChosenDeletesNothing)
{
    const RptDeletion d = rptDeleteUserDefinitions(*main, {});
    EXPECT_EQ(d.outcome, RptDeletion::Outcome::Deleted);
    EXPECT_TRUE(d.deleted.empty());
    EXPECT_EQ(count("select count(*) from Reports"), 8);
}

TEST_F(UserDefsFixture, JoinsACallersTransaction)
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
TEST_F(UserDefsFixture, SubReportStillUsedByItsParent)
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

TEST_F(UserDefsFixture, AFailurePartWayKeepsEverything)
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
