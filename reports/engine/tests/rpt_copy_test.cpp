// Copying definitions: new user numbers, names for copies, duplicated
// sub-reports and charts, the shipped definition written over the agency's,
// and the shipped flag.
#include <quillon/rpt_chart.h>
#include <quillon/rpt_copy_names.h>
#include <quillon/rpt_paint.h>

#include "print_fixture.h"
#include "rpt_db_fixture.h"

#include <dao/error.h>

#include <testsupport/dao_errors.h>

#include <filesystem>

using namespace quillon;
using kd::test::errorOf;
using quillon_test::RptDbFixture;

namespace {

// The tests rest on exact row counts and numbers here. Definition 700 is stored under user numbers
// 0, 1 and 4, so the next free one is 5, while 800 has just 0, so its next is 1. Definition 810
// has a chart but no Has_SubRpt, 900 refers to itself, and 910 already sits at 32767, the top of a
// 16-bit number. Adding a variant or an item to one of them shifts the expectations below.
const char* kDefinitions = R"(
@table PaperSizes
PaperSize_Code | PaperSize_Name | Paper_Width | Paper_Height | Paper_ScaleWidth | Paper_ScaleHeight
300            | Narrow test    | 960         | 1200         | 960              | 1200

@identity Rpt_ID=820 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Narrow
Rpt_Short = NAR
Printer_Code = 2
PaperSize_Code = 300

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Size
1      | 1        | rptTEXT  | 1000     | 80       | 500      | 250      | Wide     | 12

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = RD List
Rpt_Short = RDL
Printer_Code = 1
PaperSize_Code = 9
Has_SubRpt = True
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | SubRpt_ID | SubRpt_SubID | SubRpt_UserID | Flag | Fld_Printable
1      | 1        | rptTEXT      | 1000     | 0        | 500      | 250      | Title    | 0         | 0            | 0             | 0    | True
1      | 2        | rptSUBREPORT | 0        | 300      | 100      | 100      |          | 800       | 0            | 0             | 0    | True
1      | 3        | rptCHART     | 0        | 500      | 100      | 100      | 55       | 0         | 2            | 3             | 0    | True

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = RD List A
Rpt_Short = RDLA
Printer_Code = 1
PaperSize_Code = 9

[RptDefaults]
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=4
[Reports]
Rpt_Name = RD List B
Rpt_Short = RDLB
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=800 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Sub list
Rpt_Short = SUBL
Printer_Code = 2
PaperSize_Code = 9
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 200

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Fld_Printable
1      | 1        | rptTEXT  | 40       | 0        | 500      | 250      | Inner    | True

@identity Rpt_ID=810 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Charts only
Rpt_Short = CHO
Printer_Code = 1
PaperSize_Code = 9

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptCHART | 0        | 0        | 100      | 100      | 61       | 0            | 2

@identity Rpt_ID=900 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Self
Rpt_Short = SELF
Printer_Code = 1
PaperSize_Code = 9
Has_SubRpt = True

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | SubRpt_ID | SubRpt_SubID | SubRpt_UserID
1      | 1        | rptSUBREPORT | 0        | 0        | 100      | 100      | 900       | 0            | 0

@identity Rpt_ID=910 Rpt_SubId=0 Rpt_UserID=32767
[Reports]
Rpt_Name = Full variant
Rpt_Short = FULL
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=1151 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Ledger
Rpt_Short = LED
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=2014 Rpt_SubId=5 Rpt_UserID=1
[Reports]
Rpt_Name = Labels five
Rpt_Short = LB5
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=2014 Rpt_SubId=1 Rpt_UserID=0
[Reports]
Rpt_Name = Address Labels
Rpt_Short = Labels
Printer_Code = 1
PaperSize_Code = 9

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text
1      | 1        | rptTEXT  | 0        | 0        | 500      | 250      | Name
)";

// Supplies the definitions above to the base fixture, which builds and opens the database, and
// adds lookups by the three-part identity (report, sub and user number) that the tests use to
// check what was stored.
struct CopyFixture : RptDbFixture {
    // The base SetUp calls this, writes the text to a file and loads it after the shipped tables,
    // so each test starts from a freshly built database.
    std::string definitions() const override { return kDefinitions; }

    // The report handed back through r is dropped, as callers of this helper work on stored rows
    // and need just the paint object.
    RptPaintPtr paint() {
        RptReportPtr r;
        return main->RptPaintOpen(r);
    }
    // Counts the rows of one identity in the given table. In Reports 0 means the definition is
    // absent; in RptFields it is the number of items.
    long rows(const std::string& table, int id, int sub, int user) {
        return count(
            "SELECT COUNT(*) FROM " + table + " WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ?",
            {dao::Variant(std::int16_t(id)), dao::Variant(std::int32_t(sub)),
             dao::Variant(std::int16_t(user))});
    }
    // The table, column and extra condition are pasted into the SQL, since parameters can stand
    // for values alone. A non-empty condition therefore has to begin with " AND". The value comes
    // from the first matching row, so a query on RptFields must narrow down to one item when
    // several differ.
    dao::Variant column(const std::string& table, const std::string& col, int id, int sub, int user,
                        const std::string& more = {}) {
        return scalar("SELECT " + col + " FROM " + table +
                          " WHERE Rpt_ID = ? AND Rpt_SubId = ? AND Rpt_UserID = ?" + more,
                      {dao::Variant(std::int16_t(id)), dao::Variant(std::int32_t(sub)),
                       dao::Variant(std::int16_t(user))});
    }
    // The copier is set through a free function and outlives the fixture, and the lambdas some
    // tests install capture their locals by reference. Clearing it here keeps a later test from
    // calling into a finished one.
    void TearDown() override {
        setRptChartCopier(nullptr);
        RptDbFixture::TearDown();
    }
};

TEST_F(CopyFixture, NewUserNumberFollowsTheHighestAndDuplicatesTheSubReport) {
    // A user number of -1 asks Copy to draw a new one, which it hands back through this same
    // variable. A number of 0 or more names the destination itself.
    std::int16_t user = -1;
    // The first three numbers name the source (700/0/0) and the next two the destination report
    // and variant. The closing zeros are printer and paper code; a printer code of 0 leaves the
    // source's set-up alone.
    paint()->Copy(700, 0, 0, 700, 0, user, "RD List copy", "RDLC", 0, 0);
    EXPECT_EQ(user, 5);  // stored 0, 1 and 4
    EXPECT_EQ(column("Reports", "Rpt_Name", 700, 0, 5).toString(), "RD List copy");
    EXPECT_EQ(column("Reports", "Printer_Code", 700, 0, 5).toLong(), 1);
    // Title, sub-report and chart: the three items of 700/0/0.
    EXPECT_EQ(rows("RptFields", 700, 0, 5), 3);

    // the sub-report was copied under its variant's next number with the
    // numbered names, and the copy's item points at it
    EXPECT_EQ(column("Reports", "Rpt_Name", 800, 0, 1).toString(), "Sub list(1)");
    EXPECT_EQ(column("Reports", "Rpt_Short", 800, 0, 1).toString(), "SUBL(1)");
    EXPECT_EQ(column("Reports", "Printer_Code", 800, 0, 1).toLong(), 2);  // its own printer
    EXPECT_EQ(rows("RptFields", 800, 0, 1), 1);
    // The type number picks the sub-report item out of the three. Its reference moved from 800/0/0
    // to the duplicate 800/0/1; had it stayed, editing the copy's sub-report would change the
    // source's as well.
    EXPECT_EQ(column("RptFields", "SubRpt_UserID", 700, 0, 5, " AND Fld_Type = 1010").toLong(), 1);
    // the source item is untouched (0 is stored as Null)
    EXPECT_TRUE(column("RptFields", "SubRpt_UserID", 700, 0, 0, " AND Fld_Type = 1010").isNull());
    // no chart copier yet: the chart item keeps the source's chart
    EXPECT_EQ(column("RptFields", "SubRpt_UserID", 700, 0, 5, " AND Fld_Type = 1012").toLong(), 3);
    // Copying has to write, yet the connection must be back in its read-only state afterwards.
    EXPECT_TRUE(main->IsReadOnly());
}

// Every item property of the copy but the sub-report's user number is the
// source's, for the definition and for its duplicated sub-report.
TEST_F(CopyFixture, CopyLoadsAsTheSourceDoes) {
    std::int16_t user = -1;
    paint()->Copy(700, 0, 0, 700, 0, user, "RD List copy", "RDLC", 0, 0);
    // Reads a stored definition back through the engine's own loading, so the comparison covers
    // what a user of the definition gets and not just the raw columns.
    auto load = [&](std::int16_t id, std::int16_t u) {
        RptReportPtr r;
        main->RptPaintOpen(r)->Store(2, id, 0, u);
        return r;
    };
    // Each report is paired with the user number its copy received: 5 follows 4 for the main
    // definition, 1 follows 0 for the sub-report.
    const std::pair<int, int> pairs[] = {{700, 5}, {800, 1}};
    for (const auto& [id, copyUser] : pairs) {
        SCOPED_TRACE(id);
        RptReportPtr a = load(static_cast<std::int16_t>(id), 0);
        RptReportPtr b = load(static_cast<std::int16_t>(id), static_cast<std::int16_t>(copyUser));
        EXPECT_EQ(a->bHasSubRpt, b->bHasSubRpt);
        EXPECT_EQ(a->nDetailsSecID, b->nDetailsSecID);
        // These counts are asserted, not just expected, because the code below indexes both
        // collections with the same positions.
        ASSERT_EQ(a->colSections().Count(), b->colSections().Count());
        const auto& fa = a->colSections().Item(1)->colRptFields();
        const auto& fb = b->colSections().Item(1)->colRptFields();
        ASSERT_EQ(fa.Count(), fb.Count());
        // The collections count from 1. Walking the engine's property table means that a property
        // listed there later is compared without a change to this test.
        for (long i = 1; i <= fa.Count(); ++i) {
            for (const RptFieldProperty& p : rptFieldProperties()) {
                // Here source and copy must differ, 0 against 1. The exemption is tied to the item
                // type, so a chart's user number is still compared; with no copier installed both
                // sides hold 3.
                if (std::string(p.name) == "nSubRpt_UserID" && fa.Item(i)->iFldType == rptSUBREPORT) continue;
                EXPECT_EQ(p.get(*fa.Item(i)), p.get(*fb.Item(i))) << p.name << " of item " << i;
            }
        }
    }
}

// A print run whose definitions come from the fixture's file, as the
// program's own run loads them.
class CopyStoredEnv : public quillon_test::TestEnv {
public:
    // Shares ownership of the engine object, so definitions can be loaded for as long as the print
    // run holds this environment.
    explicit CopyStoredEnv(std::shared_ptr<clsRptMain> m) : main_(std::move(m)) {}
    // Identities in the order the run asked for them, written as report/sub/user, for example
    // "800/0/1".
    std::vector<std::string> loaded;
    // Records the request before loading, so an identity is listed even if its load throws.
    RptReportPtr LoadDefinition(const clsRptID& id) override {
        loaded.push_back(std::to_string(id.nRptID) + "/" + std::to_string(id.nRptSubID) + "/" +
                         std::to_string(id.nRptUserId));
        RptReportPtr r;
        main_->RptPaintOpen(r)->Store(2, id.nRptID, id.nRptSubID, id.nRptUserId);
        return r;
    }

private:
    std::shared_ptr<clsRptMain> main_;
};

// The copy, its sub-report duplicated, prints the cells the source prints.
TEST_F(CopyFixture, ACopyPrintsTheCellsOfItsSource) {
    std::int16_t user = -1;
    paint()->Copy(700, 0, 0, 700, 0, user, "RD List copy", "RDLC", 0, 0);
    ASSERT_EQ(user, 5);
    // Builds the environment, printer and reports anew for each call. The user number is the
    // single input that differs between the two runs, so a difference in the output comes from the
    // stored definitions.
    auto printAs = [&](std::int16_t u, std::vector<std::string>& loaded) {
        quillon_test::PrintRun run;
        auto env = std::make_shared<CopyStoredEnv>(main);
        run.env = env;
        run.pm = std::make_shared<clsRptPrMain>(nullptr, env);
        run.print = std::make_shared<clsRptPrint>();
        run.print->Attach(run.pm);
        auto report = std::make_shared<quillon_test::LoggingReport>();
        // One empty record is enough to print the section, because the cells checked are fixed
        // text and need no data column.
        report->src->rows = {{}};
        auto sub = std::make_shared<quillon_test::LoggingReport>();
        sub->src->rows = {{}};
        sub->oRptID()->nRptID = 800;  // a sub-report's class knows its report
        // Sub-reports are registered by report number. The class for 800 serves both runs, and
        // which variant of 800 gets loaded depends on the item in the main definition.
        report->subs[800] = sub;
        report->oRptID()->nRptID = 700;
        report->oRptID()->nRptUserId = u;
        run.go(report);
        loaded = env->loaded;
        return env->printer->placed(1);
    };
    std::vector<std::string> loadedSource, loadedCopy;
    const QStringList source = printAs(0, loadedSource);
    const QStringList copy = printAs(5, loadedCopy);
    // The horizontal positions can be followed from the definitions: Title stands at 1000, and
    // Inner at 40 within a sub-report item that lies at 0.
    EXPECT_EQ(source, quillon_test::L({"1000,0 Title", "40,250 Inner"}));
    EXPECT_EQ(copy, source);
    // each printed its own sub-report: the source the shipped one, the copy its duplicate
    EXPECT_EQ(loadedSource, (std::vector<std::string>{"700/0/0", "800/0/0"}));
    EXPECT_EQ(loadedCopy, (std::vector<std::string>{"700/0/5", "800/0/1"}));
}

TEST_F(CopyFixture, ChartCopierGivesTheCopiedChartItsNumber) {
    std::vector<int> asked;
    // Copy calls this while it is running and stores the returned number in the copy's chart item.
    // The arguments are noted here and checked after the call.
    setRptChartCopier([&](clsRptMain&, std::int16_t id, std::int32_t sub, std::int16_t user) {
        // The copier must run inside the copy's transaction, so that what it writes to the
        // definition file is undone together with the rest if a later step fails.
        EXPECT_TRUE(clsRptMain::Workspace().inTransaction());
        asked = {id, sub, user};
        return std::int16_t(9);
    });
    std::int16_t user = -1;
    paint()->Copy(700, 0, 0, 700, 0, user, "RD List copy", "RDLC", 0, 0);
    // The three values come from the chart item: report 55 is its Fld_Text, while 2 and 3 are its
    // SubRpt_SubID and SubRpt_UserID.
    EXPECT_EQ(asked, (std::vector<int>{55, 2, 3}));
    EXPECT_EQ(column("RptFields", "SubRpt_UserID", 700, 0, 5, " AND Fld_Type = 1012").toLong(), 9);
}

TEST_F(CopyFixture, ChartsOfADefinitionWithoutSubReportsAreShared) {
    bool called = false;
    // Returns 9, unlike the stored 2, so an unwanted call would also show in the copied item.
    setRptChartCopier([&](clsRptMain&, std::int16_t, std::int32_t, std::int16_t) {
        called = true;
        return std::int16_t(9);
    });
    std::int16_t user = -1;
    // Definition 810 does not set Has_SubRpt, and without that flag the copier is not consulted
    // although there is a chart item. The copy keeps pointing at chart 61 with user number 2.
    paint()->Copy(810, 0, 0, 810, 0, user, "Charts copy", "CHC", 0, 0);
    EXPECT_EQ(user, 1);
    EXPECT_FALSE(called);
    EXPECT_EQ(column("RptFields", "SubRpt_UserID", 810, 0, 1).toLong(), 2);
}

TEST_F(CopyFixture, FailedCopiesWriteNothing) {
    struct Case {
        const char* what;
        std::int16_t dstId;
        const char* name;
        // The expected error number, where -1 stands for any failure: the clash of names is
        // reported by a number this test does not pin down.
        int error;
    };
    // Each case copies from 700/0/0 and changes the destination or the name. Report 701 has no
    // stored row to count on from, 910 would need 32768, and "RD List A" belongs to 700/0/1.
    const Case cases[] = {
        {"no definition of the destination variant", 701, "New", painterr::NewUserId},
        {"highest user number 32767", 910, "New", dao::err::Overflow},
        // another definition already has the name
        {"name already taken", 700, "RD List A", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::int16_t user = -1;
        std::string text;
        const int err =
            errorOf([&] { paint()->Copy(700, 0, 0, c.dstId, 0, user, c.name, "NEWS", 0, 0); }, &text);
        if (c.error == -1) {
            EXPECT_NE(err, 0);
        } else {
            EXPECT_EQ(err, c.error);
        }
        if (c.error == painterr::NewUserId) {
            EXPECT_EQ(text, "Error in New User ID");
        }
        // A failed copy must leave the caller's variable alone; a number set here would name a
        // definition that does not exist.
        EXPECT_EQ(user, -1);
        // One row is the original sub-report; a second would be a duplicate left behind by the
        // failed copy.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 800"), 1);
        // The short name NEWS is used nowhere else in the data, so this finds a leftover row under
        // whatever user number it was stored.
        EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_Short = 'NEWS'"), 0);
        EXPECT_EQ(count("SELECT COUNT(*) FROM RptFields WHERE Rpt_ID = 700"), 3);
        // Checked after each case because the next one copies on the same workspace; the fixture's
        // own check comes just once, at the end of the test.
        EXPECT_FALSE(clsRptMain::Workspace().inTransaction());
        EXPECT_TRUE(main->IsReadOnly());
    }
}

TEST_F(CopyFixture, CopyOverAStoredIdentityReplacesItAndKeepsItsDefaults) {
    // Starting from a stored number instead of -1 makes this a replacement. The definition at
    // 700/0/1 had no items, so the three found afterwards came from the source.
    std::int16_t user = 1;
    paint()->Copy(700, 0, 0, 700, 0, user, "RD List X", "RDLX", 0, 0);
    EXPECT_EQ(user, 1);
    EXPECT_EQ(column("Reports", "Rpt_Name", 700, 0, 1).toString(), "RD List X");
    EXPECT_EQ(rows("RptFields", 700, 0, 1), 3);
    // nothing duplicated: the items keep the source's references
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 800"), 1);
    EXPECT_TRUE(column("RptFields", "SubRpt_UserID", 700, 0, 1, " AND Fld_Type = 1010").isNull());
    // the user's default choice of that definition stays
    EXPECT_EQ(rows("RptDefaults", 700, 0, 1), 1);
}

TEST_F(CopyFixture, PrinterCodeZeroKeepsPrinterPaperAndPositions) {
    std::int16_t user = -1;
    // With printer code 0 the paper code 7 has no effect: the copy keeps printer 2, paper 9 and
    // the position 40 of the source.
    paint()->Copy(800, 0, 0, 800, 0, user, "Sub copy", "SUBC", 0, 7);
    EXPECT_EQ(column("Reports", "Printer_Code", 800, 0, 1).toLong(), 2);
    EXPECT_EQ(column("Reports", "PaperSize_Code", 800, 0, 1).toLong(), 9);
    EXPECT_EQ(column("RptFields", "Fld_XPos", 800, 0, 1).toLong(), 40);
}

TEST_F(CopyFixture, CopyToAnotherPrinterIsFittedToIt) {
    // The printer has to be set up before Copy, which takes the target width from it. Fitting
    // happens because printer code 1 differs from the 2 stored with the definition.
    printer->SetOrientation(1);
    printer->SetScaleWidth(720);  // paper 300 is 960 wide: factor 0.75
    std::int16_t user = -1;
    paint()->Copy(820, 0, 0, 820, 0, user, "Narrow copy", "NARC", 1, 9);
    EXPECT_EQ(column("Reports", "Printer_Code", 820, 0, 1).toLong(), 1);
    EXPECT_EQ(column("Reports", "PaperSize_Code", 820, 0, 1).toLong(), 9);
    // Worked through with 0.75: the position 1000 becomes 750, the length 500 becomes 375 and the
    // font size 12 becomes 9. The vertical position stays at 80, since the factor comes from the
    // widths.
    EXPECT_EQ(column("RptFields", "Fld_XPos", 820, 0, 1).toDouble(), 750);
    EXPECT_EQ(column("RptFields", "Fld_XLen", 820, 0, 1).toDouble(), 375);
    EXPECT_EQ(column("RptFields", "Fld_YPos", 820, 0, 1).toDouble(), 80);
    EXPECT_EQ(column("RptFields", "Font_Size", 820, 0, 1).toLong(), 9);
    // the source stays as it was
    EXPECT_EQ(column("RptFields", "Fld_XPos", 820, 0, 0).toDouble(), 1000);
}

TEST_F(CopyFixture, AFailureAfterTheSubReportWasCopiedTakesTheDuplicateBack) {
    // The chart is the item after the sub-report, so by the time this throws the duplicate of 800
    // has been written and has to be rolled back.
    setRptChartCopier([](clsRptMain&, std::int16_t, std::int32_t, std::int16_t) -> std::int16_t {
        throw dao::Error(3260, "charts", "locked");
    });
    std::int16_t user = -1;
    // The copier's own error number must reach the caller after the rollback, not be replaced by
    // one of the copy's.
    EXPECT_EQ(errorOf([&] { paint()->Copy(700, 0, 0, 700, 0, user, "RD List copy", "RDLC", 0, 0); }), 3260);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 800"), 1);
    // Three rows are the user numbers 0, 1 and 4 present from the start.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 700"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RptFields WHERE Rpt_ID = 700"), 3);
    EXPECT_TRUE(main->IsReadOnly());

    // and the next copy draws the same numbers again
    setRptChartCopier(nullptr);
    // The variable is passed on as the failed call left it. It must still be -1 here, or this
    // would be a copy to a given number and not a draw of the next one.
    paint()->Copy(700, 0, 0, 700, 0, user, "RD List copy", "RDLC", 0, 0);
    EXPECT_EQ(user, 5);
    EXPECT_EQ(rows("Reports", 800, 0, 1), 1);
}

TEST_F(CopyFixture, ADefinitionThatUsesItselfRefersToItsCopy) {
    std::int16_t user = -1;
    // The item of 900/0/0 names 900/0/0 itself. The copy 900/0/1 must name 900/0/1, with no
    // further duplicate made for the item: two rows in total, not three.
    paint()->Copy(900, 0, 0, 900, 0, user, "Self copy", "SELC", 0, 0);
    EXPECT_EQ(user, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 900"), 2);
    EXPECT_EQ(column("RptFields", "SubRpt_UserID", 900, 0, 1).toLong(), 1);
}

TEST_F(CopyFixture, NumberedNamesFreeInTheFile) {
    std::int32_t sub = 0;
    std::string name, shortName;
    // The last argument is the user number whose stored names serve as the base. User 0 has "RD
    // List" and "RDL", and both get the same number appended.
    clsRptPaint::GetNewUserReportName(700, sub, name, shortName, main->oReportDb(), 0);
    EXPECT_EQ(name, "RD List(1)");
    EXPECT_EQ(shortName, "RDL(1)");
    EXPECT_EQ(sub, 0);

    // -1 starts from the variant's highest user number
    clsRptPaint::GetNewUserReportName(700, sub, name, shortName, main->oReportDb(), -1);
    EXPECT_EQ(name, "RD List B(5)");
    EXPECT_EQ(shortName, "RDLB(5)");

    // User number 3 lies between stored ones but has no row itself, so there is no base name to
    // read and the call fails instead of taking a neighbour's.
    EXPECT_EQ(
        errorOf([&] { clsRptPaint::GetNewUserReportName(700, sub, name, shortName, main->oReportDb(), 3); }),
        dao::err::NoCurrentRecord);
}

// A small definition file holding only the Reports columns naming reads.
struct NamesFile {
    dao::Database db;
    // The width of the name column is a parameter because the generated name is cut to it. The
    // table becomes part of the file when it is appended, after its fields are in place.
    NamesFile(const std::string& path, int nameSize) {
        db = clsRptMain::Workspace().createDatabase(path);
        dao::TableDef td = db.createTableDef("Reports");
        td.appendField(td.createField("Rpt_ID", dao::DataType::Integer));
        td.appendField(td.createField("Rpt_SubId", dao::DataType::Long));
        td.appendField(td.createField("Rpt_UserID", dao::DataType::Integer));
        td.appendField(td.createField("Rpt_Name", dao::DataType::Text, nameSize));
        td.appendField(td.createField("Rpt_Short", dao::DataType::Text, 20));
        td.appendField(td.createField("Rpt_Org_UserId", dao::DataType::Integer));
        db.appendTableDef(td);
    }
    // The values are inserted by position, so their order must match the order of the fields in
    // the constructor. The default org of -1 matches no source user number used in the test, which
    // marks a row as not copied from the source.
    void add(int user, const std::string& name, const std::string& shortName, int org = -1) {
        db.execute("INSERT INTO Reports VALUES (700, 0, ?, ?, ?, ?)", dao::opt::FailOnError,
                   {dao::Variant(std::int16_t(user)), dao::Variant(name), dao::Variant(shortName),
                    dao::Variant(std::int16_t(org))});
    }
    // Closes the file before its temporary directory goes: the test declares the directory first,
    // so it is destroyed last.
    ~NamesFile() { db.close(); }
};

TEST_F(CopyFixture, NamesForABroughtDefinition) {
    struct Case {
        const char* what;
        int nameSize;
        const char* base;
        std::vector<std::pair<std::string, int>> target;  // names there, with their source user number
        const char* sourceTaken;
        const char* name;
        const char* shortName;
    };
    // In the cut case the suffix "-New-1" takes 6 of 10 characters and leaves "ABCD". A name is
    // taken regardless of letter case, and then both names move on to 2. When the row in the
    // target was copied from the same source user, its own names come back, hence the short name
    // "T0".
    const Case cases[] = {
        {"both free", 60, "RD List", {}, nullptr, "RD List-New-1", "RDL-N1"},
        {"cut to the column", 10, "ABCDEFGHIJ", {}, nullptr, "ABCD-New-1", "RDL-N1"},
        {"apostrophe drops double quotes", 60, "O'Neil \"big\"", {}, nullptr, "O'Neil big-New-1", "RDL-N1"},
        {"taken in the target", 60, "RD List", {{"rd list-new-1", 4}}, nullptr, "RD List-New-2", "RDL-N2"},
        {"an earlier copy of the same source",
         60,
         "RD List",
         {{"RD List-New-1", 0}},
         nullptr,
         "RD List-New-1",
         "T0"},
        {"taken in the source", 60, "RD List", {}, "RD List-New-1", "RD List-New-2", "RDL-N2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        NamesFile source(tmp.filePath("src.db").toStdString(), c.nameSize);
        // The target column stays at 60 in each case, so the cut to 10 follows the width of the
        // source's column.
        NamesFile target(tmp.filePath("dst.db").toStdString(), 60);
        source.add(0, c.base, "RDL");
        if (c.sourceTaken) source.add(9, c.sourceTaken, "OTHER");
        int i = 0;
        // The counter serves as user number and as ending of the short name, so the first row in
        // the target is user 0 with "T0".
        for (const auto& [n, org] : c.target) target.add(i, n, "T" + std::to_string(i), org), ++i;
        std::int32_t sub = 0;
        std::string name, shortName;
        MakeNewUserReportName(700, sub, name, shortName, source.db, target.db, 0);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(shortName, c.shortName);
    }
}

TEST_F(CopyFixture, SysFlagMarksTheNamedDefinition) {
    std::int16_t user = 0;
    // Source and destination are the same identity, so nothing is copied and the row count stays
    // at 1. The stored name is "Ledger": the name is matched without regard to case.
    paint()->SysFlag(1151, 0, 0, 1151, 0, user, "ledger");
    EXPECT_TRUE(column("Reports", "System_Created", 1151, 0, 0).toBool());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Reports WHERE Rpt_ID = 1151"), 1);
    EXPECT_TRUE(main->IsReadOnly());
}

TEST_F(CopyFixture, SysFlagCopiesALabelReportPerVariant) {
    std::int16_t user = 0;
    // The destination 2014/3/0 is not stored yet, so it is copied from 2014/1/0. The long name
    // gets the text "Home" in brackets, the short one the variant number 3.
    paint()->SysFlag(2014, 1, 0, 2014, 3, user, "Address Labels", "Home");
    EXPECT_EQ(column("Reports", "Rpt_Name", 2014, 3, 0).toString(), "Address Labels (Home)");
    EXPECT_EQ(column("Reports", "Rpt_Short", 2014, 3, 0).toString(), "Labels (3)");
    EXPECT_EQ(rows("RptFields", 2014, 3, 0), 1);

    // the destination exists now: nothing more is written
    paint()->SysFlag(2014, 1, 0, 2014, 3, user, "Address Labels", "Office");
    EXPECT_EQ(column("Reports", "Rpt_Name", 2014, 3, 0).toString(), "Address Labels (Home)");
    EXPECT_FALSE(clsRptMain::Workspace().inTransaction());

    // another destination user number: the copy is the source's definition
    // (its items included), not the destination user's
    user = 2;
    paint()->SysFlag(2014, 1, 0, 2014, 4, user, "none", "Shop");
    EXPECT_EQ(column("Reports", "Rpt_Short", 2014, 4, 2).toString(), "Labels (4)");
    EXPECT_EQ(rows("RptFields", 2014, 4, 2), 1);
}

TEST_F(CopyFixture, SysFlagWithAFailedCopyMarksNothing) {
    std::int16_t user = 0;
    paint()->SysFlag(2014, 1, 0, 2014, 3, user, "Address Labels", "Home");
    // the copy for variant 5 would take the name variant 3's copy has
    EXPECT_NE(errorOf([&] { paint()->SysFlag(2014, 1, 0, 2014, 5, user, "Labels five", "Home"); }), 0);
    EXPECT_FALSE(column("Reports", "System_Created", 2014, 5, 1).toBool());
    EXPECT_EQ(rows("Reports", 2014, 5, 0), 0);
    EXPECT_FALSE(clsRptMain::Workspace().inTransaction());
    EXPECT_TRUE(main->IsReadOnly());
}

// Printer, paper and draft flag differ from those of 700/0/1, so copied values can be told from
// old ones. The two items with Flag 3 are expected to stay behind, while those with 0 and 2 come
// over.
const char* kShipped = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=0
[Reports]
Rpt_Name = Shipped list
Rpt_Short = SHL
Printer_Code = 2
PaperSize_Code = 5
Rpt_Draft = True
System_Created = True
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Flag
1      | 1        | rptTEXT  | 0        | 0        | 500      | 250      | Keep     | 0
1      | 2        | rptTEXT  | 0        | 300      | 500      | 250      | Gone     | 3
1      | 3        | rptTEXT  | 0        | 600      | 500      | 250      | Gone too | 3
1      | 4        | rptTEXT  | 0        | 900      | 500      | 250      | Last     | 2
)";

// Adds a second, write-protected database holding the shipped definition, next to the one the base
// fixture opened.
struct CopyDefaultFixture : CopyFixture {
    std::string shipped;
    // The base set-up runs first because it starts the Qt application and gives the engine the
    // password that the second file must share. The text file is closed before the build reads it,
    // and the write protection is set last, as the build itself has to write.
    void SetUp() override {
        CopyFixture::SetUp();
        std::vector<std::string> files = quillon_test::shippedTableFiles();
        const std::string f = dir.filePath("shipped.qdef").toStdString();
        QFile out(QString::fromStdString(f));
        out.open(QIODevice::WriteOnly);
        out.write(kShipped);
        out.close();
        files.push_back(f);
        shipped = dir.filePath("Dofrel.MDB").toStdString();
        rptBuildDefinitionDatabase(shipped, files, "t-secret");
        std::filesystem::permissions(shipped, std::filesystem::perms(0444),
                                     std::filesystem::perm_options::replace);
    }
    std::filesystem::perms perms() const { return std::filesystem::status(shipped).permissions(); }
};

TEST_F(CopyDefaultFixture, WritesTheShippedDefinitionOverTheAgencys) {
    // The paint object is kept, unlike in the other tests, to check after the call that it is
    // attached to the agency's database again and not to the shipped one.
    RptPaintPtr p = paint();
    std::int16_t user = 1;
    p->CopyDefault(700, 0, 0, 700, 0, user, "RD List A", "RDLA", shipped);
    EXPECT_EQ(perms(), std::filesystem::perms(0444));
    EXPECT_EQ(user, 1);
    EXPECT_EQ(p->oRptMain(), main);
    // Names come from the arguments, not from the shipped "Shipped list", while printer, paper and
    // draft flag come from the shipped row. System_Created is True there but must not be carried
    // over.
    EXPECT_EQ(column("Reports", "Rpt_Name", 700, 0, 1).toString(), "RD List A");
    EXPECT_EQ(column("Reports", "Printer_Code", 700, 0, 1).toLong(), 2);
    EXPECT_EQ(column("Reports", "PaperSize_Code", 700, 0, 1).toLong(), 5);
    EXPECT_TRUE(column("Reports", "Rpt_Draft", 700, 0, 1).toBool());
    EXPECT_FALSE(column("Reports", "System_Created", 700, 0, 1).toBool());
    EXPECT_EQ(rows("RptFields", 700, 0, 1), 2);
    EXPECT_EQ(
        count(
            "SELECT COUNT(*) FROM RptFields WHERE Rpt_ID = 700 AND Rpt_UserID = 1 AND Fld_Text LIKE 'Gone%'"),
        0);
    // kept, as every replace keeps them
    EXPECT_EQ(rows("RptDefaults", 700, 0, 1), 1);
}

TEST_F(CopyDefaultFixture, AFailedCopyGivesTheFileItsAttributesBack) {
    RptPaintPtr p = paint();
    std::int16_t user = 1;
    // The shipped file has no 700/0/6, so the call fails after being pointed at that file.
    // Permissions, attachment and the agency's definition must all be as before.
    EXPECT_EQ(errorOf([&] { p->CopyDefault(700, 0, 6, 700, 0, user, "X", "X", shipped); }),
              painterr::ReportNotFound);
    EXPECT_EQ(perms(), std::filesystem::perms(0444));
    EXPECT_EQ(p->oRptMain(), main);
    EXPECT_EQ(column("Reports", "Rpt_Name", 700, 0, 1).toString(), "RD List A");
}

}  // namespace
