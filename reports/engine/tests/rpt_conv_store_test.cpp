// The conversion store: the marked rows of another definition file carried
// into the engine's own, and what a failed or empty carry leaves behind.
#include <quillon/rpt_convupdt.h>
#include <quillon/rpt_defsource.h>

#include "rpt_db_fixture.h"

#include <dao/error.h>

#include <functional>

using namespace quillon;
using quillon_test::RptDbFixture;
namespace {

// The error a call raises, number 0 when none.
dao::Error convErrorOf(const std::function<void()>& f)
{
    // Only dao::Error is caught. Anything else thrown leaves the helper and fails the running test
    // by itself.
    try {
        f();
    } catch (const dao::Error& e) {
        return e;
    }
    // Number 0 stands for a call that went through, so a test expecting 1012 fails on the plain
    // number comparison when nothing was raised.
    return dao::Error(0, {}, {});
}

// The engine's file: definition 700/0/1 as it stands before the carry.
const char* kEngineDefinitions = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = "  Ledger  "
Rpt_Short = LED
Printer_Code = 1
PaperSize_Code = 9
Page_Header = 1
Rpt_Details = 2
Rpt_Squeese = NULL
Rpt_LandScape = NULL
Flag = 2

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Grp_Before | Grp_After
1        | 10     | Branch   | 1          | 0
2        | 20     | Old      | 0          | 0

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Header   | 400     | -1                | True
2      | Details  | 300     | -1                | True

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Name | Font_Size
1      | 1        | rptTEXT  | 0        | 0        | 900      | 250      | Title    | Arial     | 12
2      | 1        | rptTEXT  | 0        | 0        | 500      | 250      | A        | Arial     | 8
2      | 2        | rptTEXT  | 600      | 0        | 500      | 250      | B        | Arial     | 8

[RptDefaults]
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = With sub-report
Rpt_Short = SUB
Has_SubRpt = True
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 300
)";

// The user's file: the changes marked against the engine's definitions.
const char* kUserDefinitions = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Ledger
Rpt_Short = LEDU

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name  | Grp_Before | Grp_After | Flag
1        | 10     | Branch II | 0          | 2         | 2
2        | 20     | Old       | 0          | 0         | 3
3        | 30     | Added     | 0          | 0         | 1
4        | 40     | Unmarked  | 0          | 0         | 0

@table RptSections
Sec_ID | Sec_Name  | Sec_Len | Section_BackColor | Section_Squeese | Flag
1      | Header    | 400     | -1                | True            | 1
2      | Details   | 350     | 255               | False           | 2
3      | Footer    | 200     | -1                | True            | 0

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Fld_Format | Font_Name | Font_Size | Flag
1      | 1        | rptTEXT  | 0        | 0        | 900      | 250      | Changed? | NULL       | Arial     | 12        | 2
2      | 5        | rptTEXT  | 10       | 20       | 500      | 250      | A2       | NULL       | Arial     | 9         | 2
2      | 7        | rptTEXT  | 600      | 0        | 500      | 250      | B        |            | Arial     | 8         | 3
2      | 8        | rptFIELD | 1200     | 0        | 700      | 250      | NEWFLD   | 0.00       | Arial     | 8         | 1
2      | 9        | rptTEXT  | 0        | 0        | 100      | 100      | skipped  |            | Arial     | 8         | 0
3      | 1        | rptTEXT  | 0        | 0        | 100      | 100      | footer   |            | Arial     | 8         | 1

@identity Rpt_ID=710 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = With sub-report
Rpt_Short = SUBU

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Flag
1      | Details  | 320     | 2

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | SubRpt_ID | Flag
1      | 1        | rptSUBREPORT | 0        | 0        | 100      | 100      |          | 0         | 1
)";

// Each test works between two databases: the engine's, built by the base fixture from
// definitions() and reached through main, and the user's, built and opened here and handed to
// RptConvUpdtOpen. count() and scalar() look at the engine's side, userCount() at the user's, so
// which helper a check uses tells which file it is about.
struct ConvStoreFixture : RptDbFixture {
    std::string userPath;
    dao::Database user;

    std::string definitions() const override { return kEngineDefinitions; }

    void SetUp() override
    {
        // The base goes first because dir, used for both paths below, belongs to it.
        RptDbFixture::SetUp();
        userPath = dir.filePath("User.QDW").toStdString();
        const std::string f = dir.filePath("user.qdef").toStdString();
        QFile out(QString::fromStdString(f));
        // A failed assertion returns from SetUp at once with user still unopened, which is why
        // TearDown asks isOpen() before closing.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(kUserDefinitions);
        // Closed before the build, which reads the text back by its path and must find all of it
        // on disk.
        out.close();
        rptBuildDefinitionDatabase(userPath, {f}, "t-secret");
        dao::OpenOptions o;
        o.password = "t-secret";
        user = clsRptMain::Workspace().openDatabase(userPath, o);
    }
    void TearDown() override
    {
        // The user's database lies in the base fixture's directory, so it is closed before the
        // base takes its own things down.
        if (user.isOpen())
            user.close();
        RptDbFixture::TearDown();
    }

    // Takes the first column of the first row, so it serves for Count(*) and for a single Flag
    // alike. No row at all also gives 0; a check for a mark still standing therefore expects 1 or
    // 2, which an absent row cannot give.
    long userCount(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset rs = user.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        const long n = rs.eof() ? 0 : rs.field(0).value().toLong();
        rs.close();
        return n;
    }
    // Every row of the definition's tables as text, to compare a whole file.
    std::string dump()
    {
        std::string out;
        // The five tables that a definition's rows are spread over. Their fixed order lets two
        // dumps be compared as plain strings.
        for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFields", "RptDefaults"}) {
            dao::Recordset rs = main->oReportDb().openRecordset(
                std::string("Select * from ") + t + " Where Rpt_ID >= 700 Order By 1, 2, 3",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
            for (; !rs.eof(); rs.moveNext()) {
                out += t;
                for (int i = 0; i < rs.fieldCount(); ++i) {
                    const dao::Variant v = rs.field(i).value();
                    // Null gets a text of its own so that a column going from Null to empty text,
                    // or back, shows up as a difference.
                    out += "|" + (v.isNull() ? std::string("<null>") : v.toString());
                }
                out += "\n";
            }
            rs.close();
        }
        return out;
    }
};

}  // namespace

TEST_F(ConvStoreFixture, StoreLoadsOnlyTheMarkedRowsWithTheirStoredNumbers)
{
    RptReportPtr r;
    // r goes in empty and comes back pointing at the model the store works on; the tests read and
    // change that model through r between Store and Update.
    RptConvUpdtPtr store = main->RptConvUpdtOpen(r, user);
    // The last three arguments are the Rpt_ID, Rpt_SubId and Rpt_UserID of the @identity line. The
    // first is the mode: 0 loads the report row along with the marked rows.
    store->Store(0, 700, 0, 1);

    // the report row from the engine's file, its Nulls read as the defaults
    EXPECT_EQ(r->sRptName, "Ledger");
    // The short name tells the two files apart: the engine's row has LED, the user's LEDU.
    EXPECT_EQ(r->sRptShort, "LED");
    // The two Null columns have opposite defaults: squeeze reads as true, landscape as false.
    EXPECT_TRUE(r->bSqueese);
    EXPECT_FALSE(r->bLandScape);
    EXPECT_EQ(r->nFlag, 2);
    EXPECT_EQ(r->nPageHeaderSecID, 1);
    EXPECT_EQ(r->nPageFooterSecID, 0);

    ASSERT_EQ(r->iTotalGroups(), 3);  // the unmarked group 40 is passed over
    // Items count from 1. Group 20, marked 3 for deletion, is loaded too and holds place 2, so the
    // added group 30 comes third.
    EXPECT_EQ(r->colGroups().Item(1)->sGrpName, "Branch II");
    EXPECT_EQ(r->colGroups().Item(1)->nFlag, 2);
    EXPECT_EQ(r->colGroups().Item(3)->nGrpID, 30);

    ASSERT_EQ(r->colSections().Count(), 2);  // section 3 is unmarked: its marked item is not read
    const RptSectionPtr details = r->SectionById(2);
    ASSERT_TRUE(details);
    // The engine's section 2 has length 300, colour -1 and squeeze True; 350, 255 and False can
    // only come from the user's row.
    EXPECT_EQ(details->iSecLen, 350);
    EXPECT_EQ(details->lSectionBackColor, 255);
    EXPECT_FALSE(details->bSectionSqz);
    ASSERT_EQ(details->colRptFields().Count(), 3);  // 5, 7 and 8; 9 is unmarked
    // The stored number 5 is kept in the model although the item stands at place 1. Update goes by
    // the place, not by this number.
    EXPECT_EQ(details->colRptFields().Item(1)->nFldSrNo, 5);
    EXPECT_EQ(details->colRptFields().Item(1)->sFldFormat, "");  // Null reads as empty text
    EXPECT_EQ(details->colRptFields().Item(2)->nFldSrNo, 7);
    EXPECT_EQ(details->colRptFields().Item(2)->nFlag, 3);
    EXPECT_EQ(details->colRptFields().Item(3)->nFldSrNo, 8);
    EXPECT_EQ(store->State(), 1);

    // the marks stay until an update carries them over
    EXPECT_EQ(userCount("Select Count(*) from RptGroups Where Flag <> 0"), 3);
    // The report row's mark is the one in the engine's own file, unlike those of groups, sections
    // and items, which are in the user's.
    EXPECT_EQ(count("Select Flag from Reports Where Rpt_ID = 700"), 2);
}

TEST_F(ConvStoreFixture, StoreTwoKeepsTheModelsReportColumnsAndStillLoadsTheMarkedRows)
{
    RptReportPtr r;
    RptConvUpdtPtr store = main->RptConvUpdtOpen(r, user);
    // The model can be filled before Store, since opening the store has already created it.
    r->sRptName = "Mine";
    r->nFlag = 0;
    // Mode 2 leaves these columns alone: the engine's row holds Ledger and Flag 2, yet "Mine" and
    // 0 must survive. The ids are still set from the arguments.
    store->Store(2, 700, 0, 1);
    EXPECT_EQ(r->sRptName, "Mine");
    EXPECT_EQ(r->nFlag, 0);
    EXPECT_EQ(r->nRptID, 700);
    EXPECT_EQ(r->colSections().Count(), 2);
    EXPECT_EQ(r->iTotalGroups(), 3);
}

TEST_F(ConvStoreFixture, StoreOfAnAbsentDefinitionAndUpdateWithoutStoreAreRefused)
{
    RptReportPtr r;
    RptConvUpdtPtr store = main->RptConvUpdtOpen(r, user);
    // 799 is in neither file. The number asked for is appended to the message.
    const dao::Error missing = convErrorOf([&] { store->Store(0, 799, 0, 1); });
    EXPECT_EQ(missing.number(), 1011);
    EXPECT_EQ(missing.source(), "clsRptPaint:Store");
    EXPECT_EQ(missing.description(), "Report ID Not Found :799");

    RptReportPtr r2;
    RptConvUpdtPtr fresh = main->RptConvUpdtOpen(r2, user);
    const dao::Error early = convErrorOf([&] { fresh->Update(0); });
    EXPECT_EQ(early.number(), 1012);
    EXPECT_EQ(early.description(), "RptPaint Update Can't start without Store");
    // The refused update must leave the engine's file read-only, as it does after a finished one.
    EXPECT_TRUE(main->IsReadOnly());
}

TEST_F(ConvStoreFixture, UpdateAppliesEachRowByItsMarkAndClearsTheMarksTaken)
{
    RptReportPtr r;
    RptConvUpdtPtr store = main->RptConvUpdtOpen(r, user);
    store->Store(0, 700, 0, 1);
    // Neither file holds LED2, so finding it afterwards shows that the report row is written from
    // the model as it stands at Update.
    r->sRptShort = "LED2";
    // Mode 0 lets each row's own mark decide: 1 adds, 2 changes, 3 deletes.
    ASSERT_TRUE(store->Update(0));
    EXPECT_EQ(store->State(), 0);
    EXPECT_TRUE(main->IsReadOnly());

    // report row marked 2: changed, its mark cleared
    EXPECT_EQ(scalar("Select Rpt_Short from Reports Where Rpt_ID = 700").toString(), "LED2");
    EXPECT_EQ(count("Select Flag from Reports Where Rpt_ID = 700"), 0);

    // groups: 10 changed in place, 20 deleted, 30 added numbered by its place (3)
    EXPECT_EQ(scalar("Select Grp_Name from RptGroups Where Rpt_ID = 700 AND Grp_ID = 10").toString(), "Branch II");
    // The user's row has Grp_Before 0 and the engine's had 1: a zero is written as Null, while the
    // 2 in Grp_After is stored as it is.
    EXPECT_TRUE(scalar("Select Grp_Before from RptGroups Where Rpt_ID = 700 AND Grp_ID = 10").isNull());
    EXPECT_EQ(count("Select Grp_After from RptGroups Where Rpt_ID = 700 AND Grp_ID = 10"), 2);
    EXPECT_EQ(count("Select Count(*) from RptGroups Where Rpt_ID = 700 AND Grp_ID = 20"), 0);
    // The deleted group 20 still counts in the numbering, so group 30 gets 3 and not 2.
    EXPECT_EQ(count("Select Grp_SrNo from RptGroups Where Rpt_ID = 700 AND Grp_ID = 30"), 3);
    EXPECT_EQ(count("Select Count(*) from RptGroups Where Rpt_ID = 700 AND Grp_ID = 40"), 0);

    // section 1 marked new but present: left whole, its changed item too
    EXPECT_EQ(scalar("Select Fld_Text from RptFields Where Rpt_ID = 700 AND Sec_ID = 1").toString(), "Title");
    // section 2 changed
    EXPECT_EQ(count("Select Sec_Len from RptSections Where Rpt_ID = 700 AND Sec_ID = 2"), 350);
    EXPECT_EQ(count("Select Section_BackColor from RptSections Where Rpt_ID = 700 AND Sec_ID = 2"), 255);
    // its items by their place in the model (1, 2, 3), not their stored numbers (5, 7, 8):
    // place 1 changed, place 2 deleted, place 3 added
    EXPECT_EQ(scalar("Select Fld_Text from RptFields Where Rpt_ID = 700 AND Sec_ID = 2 AND Fld_SrNo = 1").toString(),
              "A2");
    EXPECT_EQ(count("Select Font_Size from RptFields Where Rpt_ID = 700 AND Sec_ID = 2 AND Fld_SrNo = 1"), 9);
    // The user's file calls this item 7, a number the engine's section does not have. Deleting by
    // stored number would have removed nothing and left B standing.
    EXPECT_EQ(count("Select Count(*) from RptFields Where Rpt_ID = 700 AND Sec_ID = 2 AND Fld_SrNo = 2"), 0);
    EXPECT_EQ(scalar("Select Fld_Text from RptFields Where Rpt_ID = 700 AND Sec_ID = 2 AND Fld_SrNo = 3").toString(),
              "NEWFLD");
    EXPECT_EQ(scalar("Select Fld_Format from RptFields Where Rpt_ID = 700 AND Sec_ID = 2 AND Fld_SrNo = 3").toString(),
              "0.00");
    EXPECT_EQ(count("Select Count(*) from RptSections Where Rpt_ID = 700 AND Sec_ID = 3"), 0);

    // every mark taken is cleared in the user's file; the untaken stay
    EXPECT_EQ(userCount("Select Count(*) from RptGroups Where Rpt_ID = 700 AND Flag <> 0"), 0);
    // Section 1's mark is cleared as well, although nothing was written for it: a row passed over
    // because it is already present counts as taken.
    EXPECT_EQ(userCount("Select Count(*) from RptSections Where Rpt_ID = 700 AND Flag <> 0"), 0);
    // Five of the six items of 700 were marked. Four were loaded and cleared; the fifth hangs
    // under the unmarked section 3 and was never read.
    EXPECT_EQ(userCount("Select Count(*) from RptFields Where Rpt_ID = 700 AND Flag <> 0"), 1);  // section 3's
    EXPECT_EQ(userCount("Select Flag from RptFields Where Rpt_ID = 700 AND Sec_ID = 3"), 1);

    // a second pass finds nothing marked and changes nothing
    const std::string after = dump();
    // A new model and a new store, so that nothing from the first pass can be carried over.
    RptReportPtr r2;
    RptConvUpdtPtr again = main->RptConvUpdtOpen(r2, user);
    again->Store(0, 700, 0, 1);
    EXPECT_EQ(r2->colSections().Count(), 0);
    EXPECT_EQ(r2->iTotalGroups(), 0);
    ASSERT_TRUE(again->Update(0));
    EXPECT_EQ(dump(), after);
}

TEST_F(ConvStoreFixture, AReportMarkedNewThatIsAlreadyThereWritesNothing)
{
    RptReportPtr r;
    RptConvUpdtPtr store = main->RptConvUpdtOpen(r, user);
    store->Store(0, 700, 0, 1);
    // Overrides the 2 read from the engine's row. A report marked new whose row exists stops the
    // whole carry, whereas a section in that state, as in the test before, holds back only itself
    // and its items.
    r->nFlag = 1;
    r->sRptShort = "NEVER";
    ASSERT_TRUE(store->Update(0));
    // only the report row's mark went (it was taken); no group or section was written
    const std::string after = dump();
    EXPECT_NE(after.find("LED"), std::string::npos);
    EXPECT_EQ(after.find("NEVER"), std::string::npos);
    // Group 30 is marked 1 and absent from the engine's file, so it would have been added had the
    // groups been reached.
    EXPECT_EQ(count("Select Count(*) from RptGroups Where Rpt_ID = 700 AND Grp_ID = 30"), 0);
    EXPECT_EQ(scalar("Select Grp_Name from RptGroups Where Rpt_ID = 700 AND Grp_ID = 10").toString(), "Branch");
}

TEST_F(ConvStoreFixture, AFailedUpdateKeepsNothingAndLeavesTheMarksForTheNextTry)
{
    // 710's row says it has a sub-report; the marked sub-report item has no report number
    const std::string before = dump();
    RptReportPtr r;
    RptConvUpdtPtr store = main->RptConvUpdtOpen(r, user);
    store->Store(0, 710, 0, 1);
    // The item is an rptSUBREPORT with SubRpt_ID 0, which Update refuses.
    const dao::Error noId = convErrorOf([&] { store->Update(0); });
    EXPECT_EQ(noId.number(), 89654);
    // Section 1 is marked to go from 300 to 320, so an equal dump also shows that no part of the
    // change was kept.
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(main->IsReadOnly());
    // A transaction left open here would spill into the next try, which runs in the same
    // workspace.
    EXPECT_FALSE(clsRptMain::Workspace().inTransaction());
    EXPECT_EQ(userCount("Select Flag from RptSections Where Rpt_ID = 710"), 2);
    EXPECT_EQ(userCount("Select Flag from RptFields Where Rpt_ID = 710"), 1);

    // without the item the row's sub-report flag disagrees: refused before the commit
    RptReportPtr r2;
    RptConvUpdtPtr second = main->RptConvUpdtOpen(r2, user);
    second->Store(0, 710, 0, 1);
    // The engine's row keeps Has_SubRpt = True while the model now has no sub-report item, which
    // brings a different error, 10291.
    r2->SectionById(1)->colRptFields().Clear();
    const dao::Error mismatch = convErrorOf([&] { second->Update(0); });
    EXPECT_EQ(mismatch.number(), 10291);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(userCount("Select Flag from RptSections Where Rpt_ID = 710"), 2);

    // with a report number it goes through
    RptReportPtr r3;
    RptConvUpdtPtr third = main->RptConvUpdtOpen(r3, user);
    third->Store(0, 710, 0, 1);
    // Neither file defines a report 720. A number other than 0 is enough for the update to go
    // through.
    r3->SectionById(1)->colRptFields().Item(1)->nSubRptID = 720;
    ASSERT_TRUE(third->Update(0));
    EXPECT_EQ(count("Select SubRpt_ID from RptFields Where Rpt_ID = 710 AND Fld_SrNo = 1"), 720);
    EXPECT_EQ(count("Select Sec_Len from RptSections Where Rpt_ID = 710"), 320);
    EXPECT_EQ(userCount("Select Count(*) from RptFields Where Rpt_ID = 710 AND Flag <> 0"), 0);
}

TEST_F(ConvStoreFixture, UpdateThreeDeletesTheWholeDefinitionWithItsDefaults)
{
    // Makes sure there is a defaults row to begin with; otherwise the zero count for RptDefaults
    // below would prove nothing.
    ASSERT_EQ(count("Select Count(*) from RptDefaults Where Rpt_ID = 700"), 1);
    RptReportPtr r;
    RptConvUpdtPtr store = main->RptConvUpdtOpen(r, user);
    store->Store(0, 700, 0, 1);
    // Mode 3 does not go by the marks: rows that were unmarked, or marked as changed or new, go
    // too.
    ASSERT_TRUE(store->Update(3));
    for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFields", "RptDefaults"})
        EXPECT_EQ(count(std::string("Select Count(*) from ") + t + " Where Rpt_ID = 700"), 0) << t;
    // The delete is held to the one definition; its neighbour 710 stays.
    EXPECT_EQ(count("Select Count(*) from Reports Where Rpt_ID = 710"), 1);
}

TEST_F(ConvStoreFixture, ANewDefinitionIsAddedUnderTheIdsTheCallerGives)
{
    RptReportPtr r;
    RptConvUpdtPtr store = main->RptConvUpdtOpen(r, user);
    // Mode 1 starts an empty definition, so id 0 is not looked up and does not raise the "not
    // found" error of mode 0.
    store->Store(1, 0, 0, 0);
    EXPECT_EQ(r->nPrinterCode, 0);
    EXPECT_EQ(r->nPaperSizeCode, 0);
    EXPECT_TRUE(r->bSqueese);
    // The ids are put on the model after Store, and Update writes every row under them.
    r->nRptID = 730;
    r->nRptUserId = 2;
    // The blanks around the name are there to be trimmed: the row must read "Carried".
    r->sRptName = "  Carried  ";
    r->sRptShort = "CAR";
    r->nFlag = 1;
    RptSectionPtr s = r->colSections().Add(1, "Details", 300, 0, 0, false, 1);
    // No serial number is given; the item gets Fld_SrNo 1 from its place in the section.
    s->colRptFields().Add({.iFldType = rptTEXT, .iFldXLen = 500, .iFldYLen = 250, .sFldText = dao::Variant("x"),
                           .nFlag = 1});
    // Must match the id given to the section added above, since Rpt_Details refers to the section
    // by it.
    r->nDetailsSecID = 1;
    ASSERT_TRUE(store->Update(1));
    EXPECT_EQ(scalar("Select Rpt_Name from Reports Where Rpt_ID = 730 AND Rpt_UserID = 2").toString(), "Carried");
    EXPECT_EQ(count("Select Rpt_Details from Reports Where Rpt_ID = 730"), 1);
    EXPECT_EQ(count("Select Count(*) from RptSections Where Rpt_ID = 730"), 1);
    EXPECT_EQ(count("Select Fld_SrNo from RptFields Where Rpt_ID = 730"), 1);
    // a column the store does not write takes the table's default
    EXPECT_EQ(count("Select Rpt_Org_UserId from Reports Where Rpt_ID = 730"), -1);
}
