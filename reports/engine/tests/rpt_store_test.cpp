// The definition store: loading a stored definition into the model, writing
// it back, and what a failed write leaves behind.
#include <quillon/rpt_paint.h>
#include <quillon/rpt_schema.h>

#include "rpt_db_fixture.h"

#include <dao/error.h>

#include <QImage>

#include <testsupport/dao_errors.h>

using namespace quillon;
using quillon_test::RptDbFixture;

namespace {

// Rows are listed out of order on purpose: the inner group before the outer, section 2 before
// section 1, and LOW, the lowest item, under number 1. Definition 500/3 has six items, of which a
// load keeps four: picture 999 has no image and the sub-report carries flag 3. User 4 appears only
// as the origin of user 7's copy.
const char* kStoreDefinitions = R"(
@table PaperSizes
PaperSize_Code | PaperSize_Name | Paper_Width | Paper_Height | Paper_ScaleWidth | Paper_ScaleHeight
300            | Narrow test    | 960         | 1200         | 960              | 1200
301            | Wide test      | 500         | 960          | 500              | 960

@identity Rpt_ID=500 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = "  Deposits list  "
Rpt_Short = DEP
Printer_Code = 1
PaperSize_Code = 9
Page_Header = 1
Rpt_Details = 2
RPT_LANGUAGE = ENGLISH
System_Created = True

@table RptGroups
Grp_SrNo | Grp_ID | Grp_Name | Grp_Before | Grp_After
2        | 20     | Inner    | 0          | 0
1        | 10     | Outer    | 1          | 0

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
2      | Details  | 300     | -1                | True
1      | Header   | 400     | -1                | False

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type     | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Fld_Format | Floating_Dec | Fld_HorzAlign | Font_Name | Font_Size | SubRpt_ID | Flag
2      | 1        | rptFIELD     | 100      | 200      | 500      | 250      | LOW      | NULL       | NULL         | 3             |           | 0         | 0         | 0
2      | 2        | rptTEXT      | 13.5     | 12.5     | 500      | 250      | TOP      | 0.00       | 2            | 1             | Arial     | 8         | 0         | 0
2      | 3        | rptPICTURE   | 0        | 50       | 100      | 100      | 999      |            |              | 0             | Arial     | 8         | 0         | 0
2      | 4        | rptSUBREPORT | 0        | 60       | 100      | 100      |          |            |              | 0             | Arial     | 8         | 600       | 3
2      | 5        | rptUDF       | 700      | 100      | 500      | 250      | MIDDLE   |            |              | 2             | Arial     | 9         | 0         | 2
1      | 1        | rptTEXT      | 0        | 0        | 500      | 250      | Title    |            |              | 0             | Arial     | 12        | 0         | 0

[RptDefaults]
Printer_Code = 1
PaperSize_Code = 9

# a copy of user 4 (which no longer exists)
@identity Rpt_ID=500 Rpt_SubId=0 Rpt_UserID=7
[Reports]
Rpt_Name = Deposits list copy
Rpt_Short = DEP7
Rpt_Org_UserId = 4
Printer_Code = 1
PaperSize_Code = 9

@identity Rpt_ID=600 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Custom paper
Rpt_Short = CUST
Printer_Code = 1
PaperSize_Code = 256
Custom_SizedPaper = True
Custom_Width = NULL
Custom_Height = 8640
)";

// Tests load a definition with load(), change the model, write it with Update and then check by
// loading again or by counting rows.
struct StoreFixture : RptDbFixture {
    std::string definitions() const override { return kStoreDefinitions; }

    // Mode 2 of Store reads an existing definition. Pass keep when the test goes on to call
    // Update, which works only on the paint object that did the Store.
    RptReportPtr load(std::int16_t id, std::int32_t sub, std::int16_t user, RptPaintPtr* keep = nullptr)
    {
        RptReportPtr r;
        RptPaintPtr p = main->RptPaintOpen(r);
        p->Store(2, id, sub, user);
        if (keep)
            *keep = p;
        return r;
    }
    // Joins the item texts in collection order. A Null text counts as empty, so a last item
    // without text shows as a closing comma.
    static std::string texts(const clsRptSection& s)
    {
        std::string out;
        for (const auto& f : s.colRptFields())
            out += (out.empty() ? "" : ",") + (f->sFldText.isNull() ? std::string() : f->sFldText.toString());
        return out;
    }
};

using kd::test::errorOf;

}  // namespace

// Stored order and stored numbers must not show through: groups come by Grp_SrNo, sections by
// Sec_ID and items by vertical position.
TEST_F(StoreFixture, LoadsInIndexOrderAndReadsEmptyValues)
{
    RptReportPtr r = load(500, 0, 3);
    // The stored name has blanks on both sides, which the load trims.
    EXPECT_EQ(r->sRptName, "Deposits list");
    EXPECT_EQ(r->nPageHeaderSecID, 1);
    EXPECT_EQ(r->nDetailsSecID, 2);
    EXPECT_EQ(r->nPageFooterSecID, 0);  // Null
    EXPECT_FALSE(r->bSystemCreated);     // the store's flag, not the column

    ASSERT_EQ(r->iTotalGroups(), 2);
    EXPECT_EQ(r->colGroups().Item(1)->sGrpName, "Outer");
    EXPECT_EQ(r->colGroups().Item(1)->nGrpBeforeSecID, 1);
    EXPECT_EQ(r->colGroups().Item(1)->nGrpAfterSecID, 0);
    ASSERT_EQ(r->colSections().Count(), 2);
    EXPECT_EQ(r->colSections().Item(1)->nSecID, 1);

    // by vertical position; the picture without image and the sub-report
    // marked for removal are left out
    const clsRptSection& det = *r->SectionById(2);
    // The two items left out lie at 50 and 60, between TOP at 12.5 and MIDDLE at 100, so they
    // would appear in the middle of this list.
    EXPECT_EQ(texts(det), "TOP,MIDDLE,LOW");
    // Keys follow the loaded order, not Fld_SrNo: TOP is stored as number 2 and found under "1",
    // LOW is stored as number 1 and found under "3".
    const clsRptField& top = *det.colRptFields().Item("1");
    EXPECT_EQ(top.iFldXPos, 14);  // 13.5, half to even
    EXPECT_EQ(top.iFldYPos, 12);  // 12.5
    EXPECT_EQ(top.sFloatingDec, "2");
    const clsRptField& low = *det.colRptFields().Item("3");
    EXPECT_EQ(low.sFldFormat, "");
    EXPECT_EQ(low.sFloatingDec, "");
    // The row stores alignment 3, which the load turns into 0.
    EXPECT_EQ(low.nFldHorzAlign, 0);
    // An empty font name and a size of 0 are replaced by these defaults.
    EXPECT_EQ(low.sFontName, "Times New Roman");
    EXPECT_EQ(low.iFontSize, 10);
    // Flag 2 is loaded and kept on the item; flag 3 is what leaves an item out.
    EXPECT_EQ(det.colRptFields().Item("2")->nFlag, 2);

    // a load leaves the file open for writing
    EXPECT_FALSE(main->IsReadOnly());
}

namespace {

// Items whose section the definition lacks, before, between and after its
// sections, and the next definition's items right after its own.
const char* kSectionItemsDefinitions = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Sections apart
Rpt_Short = SAP
Printer_Code = 1
PaperSize_Code = 9
Page_Header = 1
Rpt_Details = 3

@table RptSections
Sec_ID | Sec_Name | Sec_Len
3      | Details  | 300
1      | Header   | 400

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Name | Font_Size
0      | 1        | rptTEXT  | 0        | 0        | 500      | 250      | Lost0    | Arial     | 8
1      | 1        | rptTEXT  | 0        | 100      | 500      | 250      | H2       | Arial     | 8
1      | 2        | rptTEXT  | 0        | 0        | 500      | 250      | H1       | Arial     | 8
2      | 1        | rptTEXT  | 0        | 0        | 500      | 250      | Lost2    | Arial     | 8
3      | 1        | rptTEXT  | 0        | 0        | 500      | 250      | D1       | Arial     | 8
4      | 1        | rptTEXT  | 0        | 0        | 500      | 250      | Lost4    | Arial     | 8

@identity Rpt_ID=701 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Next one
Rpt_Short = NXT
Printer_Code = 1
PaperSize_Code = 9

@table RptSections
Sec_ID | Sec_Name | Sec_Len
3      | Details  | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Name | Font_Size
3      | 1        | rptTEXT  | 0        | 0        | 500      | 250      | Other    | Arial     | 8
)";

// Takes over load() and texts() and changes only the stored definitions.
struct SectionItemsFixture : StoreFixture {
    std::string definitions() const override { return kSectionItemsDefinitions; }
};

}  // namespace

// Items and sections are matched up in order, so items without a section must be passed over
// without shifting the rest: Lost0, Lost2 and Lost4 lie before, between and after the two
// sections. H1 precedes H2 by position although its number is higher.
TEST_F(SectionItemsFixture, EachSectionTakesOnlyItsOwnItems)
{
    RptReportPtr r = load(700, 0, 1);
    ASSERT_EQ(r->colSections().Count(), 2);
    EXPECT_EQ(texts(*r->SectionById(1)), "H1,H2");
    EXPECT_EQ(texts(*r->SectionById(3)), "D1");
    // Both definitions have a section 3, so D1 above and Other here also show that the reading
    // stops at the definition's edge.
    RptReportPtr next = load(701, 0, 1);
    EXPECT_EQ(texts(*next->SectionById(3)), "Other");
}

// The Null width must neither fail the load nor disturb the height next to it.
TEST_F(StoreFixture, CustomPaperWithNullWidthReadsZero)
{
    RptReportPtr r = load(600, 0, 1);
    EXPECT_TRUE(r->bCustomSizedPaper);
    EXPECT_EQ(r->lCustomPaperWidth, 0);
    EXPECT_EQ(r->lCustomPaperHeight, 8640);
}

// User 4 has no definition of report 500, but user 7's names 4 as its origin and is loaded
// instead. The model then carries 7, the user it is stored under, not the 4 asked for.
TEST_F(StoreFixture, CopyStandsInForItsOriginal)
{
    RptReportPtr r = load(500, 0, 4);
    EXPECT_EQ(r->nRptUserId, 7);
    EXPECT_EQ(r->sRptName, "Deposits list copy");
}

// A lookup that fails raises an error and does not hand back an empty model. Id, variant and user
// are each made to miss in turn.
TEST_F(StoreFixture, MissingDefinitionIsError1011)
{
    std::string desc;
    EXPECT_EQ(errorOf([&] { load(1151, 0, 1); }, &desc), painterr::ReportNotFound);
    EXPECT_EQ(desc, "Report ID Not Found :1151");
    // a user id that neither exists nor was copied from: not found either
    EXPECT_EQ(errorOf([&] { load(500, 0, 9); }), painterr::ReportNotFound);
    // same id, other variant
    EXPECT_EQ(errorOf([&] { load(500, 1, 3); }), painterr::ReportNotFound);
}

TEST_F(StoreFixture, ALoadFoundOrNotLeavesTheFileFreeForAnotherWorkstationsWrite)
{
    // The load holds one read over the definition's tables; once it is done,
    // whatever it found, another workstation's commit must go through.
    const int savedTimeout = dao::Engine::instance().lockTimeout();
    // A short wait makes a blocked commit fail quickly. The setting belongs to the engine instance
    // as a whole, so it is put back at the end.
    dao::Engine::instance().setLockTimeout(150);
    // A workspace of its own has its own transactions and locks, which lets it play the other
    // workstation.
    dao::Workspace other = dao::Engine::instance().createWorkspace();
    dao::Database file = other.openDatabase(dbPath, {false, false, "t-secret"});
    // Writes the value the row already holds, so the commit needs its lock but the data stays the
    // same for the next case. False means that the engine refused the write.
    const auto otherCommits = [&] {
        try {
            other.beginTrans();
            file.execute("UPDATE Reports SET Rpt_Short = 'DEP' WHERE Rpt_ID = 500 AND Rpt_UserID = 3",
                         dao::opt::FailOnError);
            other.commitTrans();
            return true;
        } catch (const dao::Error&) {
            while (other.inTransaction()) other.rollback();
            return false;
        }
    };
    struct Case {
        std::int16_t id, user;
        bool found;
    };
    // The misses differ: 1151 has no rows at all, while 500/9 has the report id but neither that
    // user nor a copy made from it.
    for (const Case& c : {Case{500, 3, true}, Case{1151, 1, false}, Case{500, 9, false}}) {
        // errorOf gives 0 when nothing was thrown, so 0 stands for a definition found.
        EXPECT_EQ(errorOf([&] { load(c.id, 0, c.user); }) == 0, c.found) << c.id << "/" << c.user;
        EXPECT_TRUE(otherCommits()) << c.id << "/" << c.user;
    }
    file.close();
    dao::Engine::instance().setLockTimeout(savedTimeout);
}

// Mode 1 starts a new definition: although 500/3 exists and is named in the call, nothing of it is
// read. Printer and paper are set before the call because Store picks them up.
TEST_F(StoreFixture, NewDefinitionTakesCurrentPrinterAndPaper)
{
    printer->SetPaperSize(5);
    printer->current = "PDF";
    RptReportPtr r;
    RptPaintPtr p = main->RptPaintOpen(r);
    // Left in the model so that Store has to clear it, not merely fill what is empty.
    r->sRptName = "left over";
    p->Store(1, 500, 0, 3);
    EXPECT_EQ(r->nRptID, 0);
    EXPECT_EQ(r->nRptUserId, 0);
    EXPECT_EQ(r->sRptName, "");
    EXPECT_EQ(r->nPrinterCode, 1);  // PDF is printer 1 of the shipped table
    EXPECT_EQ(r->nPaperSizeCode, 5);
    EXPECT_TRUE(r->bSqueese);
    EXPECT_EQ(r->colSections().Count(), 0);
    EXPECT_EQ(p->State(), 1);
}

// The loaded items are TOP, MIDDLE, LOW. After the changes the collection runs LOW, TOP, MIDDLE,
// line and is written with numbers 1 to 4, whatever numbers the items carried.
TEST_F(StoreFixture, ReplaceRoundTripRenumbersAndKeepsTheDefault)
{
    RptPaintPtr p;
    RptReportPtr r = load(500, 0, 3, &p);
    r->sRptName = "Deposits, revised ";
    // move the last item of the details first and add one
    clsRptFields& items = r->SectionById(2)->colRptFields();
    // The pointer is taken before Remove, so the item outlives its place in the collection and can
    // go back in at the front.
    RptFieldPtr low = items.Item(3L);
    items.Remove(3L);
    low->nFldSrNo = 0;
    items.AddField(low, 1);
    // At 290 it lies below LOW at 200, so it loads last; it has no text, hence the closing comma
    // in the list below. Its number 9 is written as 4.
    items.Add({.nFldSrNo = 9, .iFldType = rptLINE, .iFldXPos = 5, .iFldYPos = 290, .iFldXLen = 900});
    EXPECT_TRUE(p->Update(2));
    // A finished update leaves the file read-only, whereas a load leaves it open for writing.
    EXPECT_TRUE(main->IsReadOnly());

    RptReportPtr again = load(500, 0, 3);
    EXPECT_EQ(again->sRptName, "Deposits, revised");
    EXPECT_EQ(again->iTotalGroups(), 2);
    EXPECT_EQ(again->colSections().Count(), 2);
    // loaded by vertical position again
    EXPECT_EQ(StoreFixture::texts(*again->SectionById(2)), "TOP,MIDDLE,LOW,");
    // written numbers follow the collection order of the saved model
    EXPECT_EQ(count("select Fld_SrNo from RptFields where Rpt_ID=500 and Rpt_UserID=3 and Sec_ID=2 and Fld_Text='LOW'"), 1);
    EXPECT_EQ(count("select count(*) from RptFields where Rpt_ID=500 and Rpt_UserID=3 and Sec_ID=2 and Fld_SrNo=4"), 1);
    // zero section ids and marks go in as Null
    EXPECT_EQ(count("select count(*) from Reports where Rpt_ID=500 and Rpt_UserID=3 and Page_Footer is null and Rpt_Header is null"), 1);
    EXPECT_EQ(count("select count(*) from RptGroups where Rpt_ID=500 and Rpt_UserID=3 and Grp_After is null"), 2);
    // Five items are stored now, four in the details and the title; only MIDDLE has a mark, 2, so
    // four are Null.
    EXPECT_EQ(count("select count(*) from RptFields where Rpt_ID=500 and Rpt_UserID=3 and Flag is null"), 4);
    EXPECT_EQ(count("select count(*) from RptFields where Rpt_ID=500 and Rpt_UserID=3 and SubRpt_ID is null"), 5);
    // a stored definition written back by a fresh store is no longer the system's
    EXPECT_EQ(count("select count(*) from Reports where Rpt_ID=500 and Rpt_UserID=3 and System_Created <> 0"), 0);
    // the user's default for this definition survives the replace
    EXPECT_EQ(count("select count(*) from RptDefaults where Rpt_ID=500 and Rpt_UserID=3"), 1);
}

// Mode 1 of Update writes the model as a further definition and mode 3 deletes the loaded one.
TEST_F(StoreFixture, AddAndDelete)
{
    RptPaintPtr p;
    RptReportPtr r = load(500, 0, 3, &p);
    r->nRptUserId = 8;
    r->sRptName = "Deposits eight";
    r->sRptShort = "DEP8";
    EXPECT_TRUE(p->Update(1));
    // Four rows, since the copy is written from the model, which lacks the picture and the marked
    // sub-report; the original keeps all six.
    EXPECT_EQ(count("select count(*) from RptFields where Rpt_ID=500 and Rpt_UserID=8"), 4);
    EXPECT_EQ(count("select count(*) from RptFields where Rpt_ID=500 and Rpt_UserID=3"), 6);

    RptPaintPtr d;
    load(500, 0, 3, &d);
    EXPECT_TRUE(d->Update(3));
    for (const char* t : {"Reports", "RptGroups", "RptSections", "RptFields", "RptDefaults"})
        EXPECT_EQ(count(std::string("select count(*) from ") + t + " where Rpt_ID=500 and Rpt_UserID=3"), 0) << t;
    // The delete goes by report and user together, so user 8's definition of the same report
    // remains.
    EXPECT_EQ(count("select count(*) from Reports where Rpt_ID=500 and Rpt_UserID=8"), 1);
}

// A successful Update uses up its Store: the second call fails just as one that never had a Store
// does.
TEST_F(StoreFixture, UpdateNeedsAStore)
{
    RptReportPtr r;
    RptPaintPtr p = main->RptPaintOpen(r);
    std::string desc;
    EXPECT_EQ(errorOf([&] { p->Update(2); }, &desc), painterr::UpdateWithoutStore);
    EXPECT_EQ(desc, "RptPaint Update Can't start without Store");

    RptPaintPtr q;
    load(500, 0, 3, &q);
    EXPECT_TRUE(q->Update(2));
    EXPECT_EQ(errorOf([&] { q->Update(2); }), painterr::UpdateWithoutStore);
}

// Each case loads anew, spoils the model in one way and expects its own error; the stored
// definition must then be whole. The last part shows that, unlike a success, a failure does not
// use up the Store.
TEST_F(StoreFixture, FailedUpdateKeepsNothingAndLeavesNoTransaction)
{
    struct Case {
        const char* name;
        // Applied to the model after loading, so what is wrong is met only by Update.
        std::function<void(clsRptReport&)> spoil;
        int error;
    };
    const Case cases[] = {
        {"sub-report without a report number",
         [](clsRptReport& r) {
             r.SectionById(2)->colRptFields().Add({.nFldSrNo = 20, .iFldType = rptSUBREPORT, .nSubRptID = 0});
         },
         painterr::SubReportWithoutId},
        {"Has_SubRpt without a sub-report item", [](clsRptReport& r) { r.bHasSubRpt = true; },
         painterr::HasSubRptMismatch},
        {"duplicate section id in the rows",
         [](clsRptReport& r) {
             // The empty key lets the collection take a second section 2. The clash appears only
             // when the database refuses the row, so rows written before it have to be taken back.
             auto s = std::make_shared<clsRptSection>();
             s->nSecID = 2;  // a second section 2, added without a key
             r.colSections().Insert(s, "");
         },
         dao::err::DuplicateKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RptPaintPtr p;
        RptReportPtr r = load(500, 0, 3, &p);
        // Changed in each case, so that a write which slipped through would show in the stored
        // name.
        r->sRptName = "Spoilt";
        c.spoil(*r);
        EXPECT_EQ(errorOf([&] { p->Update(2); }), c.error);
        EXPECT_FALSE(clsRptMain::Workspace().inTransaction());
        EXPECT_TRUE(main->IsReadOnly());
        // the stored definition is untouched
        EXPECT_EQ(load(500, 0, 3)->sRptName, "Deposits list");
        // Six includes the two items a load leaves out; had the old rows been replaced by the
        // model's, the number would differ.
        EXPECT_EQ(count("select count(*) from RptFields where Rpt_ID=500 and Rpt_UserID=3"), 6);
        EXPECT_EQ(count("select count(*) from RptDefaults where Rpt_ID=500 and Rpt_UserID=3"), 1);
    }

    // a failed update may be repeated once the model is mended
    RptPaintPtr p;
    RptReportPtr r = load(500, 0, 3, &p);
    r->bHasSubRpt = true;
    EXPECT_EQ(errorOf([&] { p->Update(2); }), painterr::HasSubRptMismatch);
    // The same paint object is used again without another Store.
    r->bHasSubRpt = false;
    r->sRptName = "Mended";
    EXPECT_TRUE(p->Update(2));
    EXPECT_EQ(load(500, 0, 3)->sRptName, "Mended");
}

// Update's success is provisional here: it may not commit the caller's transaction, and the
// rollback brings the old name back.
TEST_F(StoreFixture, UpdateJoinsAnEnclosingTransaction)
{
    dao::Workspace ws = clsRptMain::Workspace();
    RptPaintPtr p;
    RptReportPtr r = load(500, 0, 3, &p);
    r->sRptName = "Inside";
    ws.beginTrans();
    EXPECT_TRUE(p->Update(2));
    EXPECT_TRUE(ws.inTransaction());  // the enclosing one decides
    ws.rollback();
    EXPECT_EQ(load(500, 0, 3)->sRptName, "Deposits list");
}

// A caller that holds a transaction may use the store while its file is
// open read-only: the store closes the file and opens it writable inside the
// caller's transaction, whose commit or rollback then decides.
TEST_F(StoreFixture, StoreWritesFromAReadOnlyFileInsideACallersTransaction)
{
    // work runs inside the caller's transaction. expectWritten is checked before the end of it and
    // again after a commit, expectUntouched after a rollback.
    struct Case {
        const char* name;
        bool commit;
        std::function<void()> work;
        std::function<void()> expectWritten;
        std::function<void()> expectUntouched;
    };
    // Declared ahead of the cases because their functions hold references to both; the loop gives
    // them new values before each run.
    RptPaintPtr p;
    RptReportPtr r;
    // The order matters: one stored item has flag 3. The rolled-back purge leaves it for the
    // second case, whose commit removes it for good, so a further purge case after that would find
    // nothing to delete.
    const std::vector<Case> cases = {
        {"purge of deleted rows, rolled back", false,
         [&] {
             std::string err;
             EXPECT_TRUE(main->DeleteRecordFromReports(dbPath, &err)) << err;
         },
         [&] { EXPECT_EQ(count("select count(*) from RptFields where Flag = 3"), 0); },
         [&] { EXPECT_EQ(count("select count(*) from RptFields where Flag = 3"), 1); }},
        {"purge of deleted rows, committed", true,
         [&] {
             std::string err;
             EXPECT_TRUE(main->DeleteRecordFromReports(dbPath, &err)) << err;
         },
         [&] { EXPECT_EQ(count("select count(*) from RptFields where Flag = 3"), 0); },
         [&] { EXPECT_EQ(count("select count(*) from RptFields where Flag = 3"), 1); }},
        {"definition update, committed", true,
         [&] { EXPECT_TRUE(p->Update(2)); },
         [&] { EXPECT_EQ(load(500, 0, 3)->sRptName, "Inside"); },
         [&] { EXPECT_EQ(load(500, 0, 3)->sRptName, "Deposits list"); }},
        {"definition update, rolled back", false,
         [&] { EXPECT_TRUE(p->Update(2)); },
         [&] { EXPECT_EQ(load(500, 0, 3)->sRptName, "Inside"); },
         [&] { EXPECT_EQ(load(500, 0, 3)->sRptName, "Deposits list"); }},
    };
    dao::Workspace ws = clsRptMain::Workspace();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded in the purge cases too, though only the update cases use the model.
        r = load(500, 0, 3, &p);
        r->sRptName = "Inside";
        // as any finished update leaves it
        main->OpenReportDb(true);
        ASSERT_TRUE(main->IsReadOnly());
        ws.beginTrans();
        c.work();
        // Closing and reopening the file within the work must not end the caller's transaction.
        EXPECT_TRUE(ws.inTransaction());
        c.expectWritten();
        if (c.commit) {
            ws.commitTrans();
            c.expectWritten();
        } else {
            ws.rollback();
            c.expectUntouched();
        }
        EXPECT_FALSE(ws.inTransaction());
        if (!c.commit)
            continue;
        // put the file back for the next case
        main->OpenReportDb(false);
        main->oReportDb().execute("Update Reports Set Rpt_Name = 'Deposits list' Where Rpt_ID = 500 And Rpt_UserID = 3");
        main->OpenReportDb(true);
    }
}

// The factor is the printer's usable width divided by the width of the report's paper. Positions
// and lengths are scaled by it, and fonts follow only when the report shrinks.
TEST_F(StoreFixture, ReformatToPrinterWidth)
{
    // Builds the report in memory, without Store, under printer 1. The five font sizes are chosen
    // for how they round.
    auto make = [&](std::int16_t paper, bool landscape) {
        RptReportPtr r;
        RptPaintPtr p = main->RptPaintOpen(r);
        r->nPrinterCode = 1;
        r->nPaperSizeCode = paper;
        r->bLandScape = landscape;
        auto& items = r->colSections().Add(1)->colRptFields();
        for (std::int16_t size : {8, 10, 11, 13, 14})
            items.Add({.iFldXPos = 100, .iFldXLen = 200, .iFontSize = size});
        return std::make_pair(r, p);
    };
    auto sizes = [](const clsRptReport& r) {
        std::vector<int> out;
        for (const auto& f : r.SectionById(1)->colRptFields())
            out.push_back(f->iFontSize);
        return out;
    };

    printer->SetOrientation(1);
    printer->SetScaleWidth(720);
    {
        auto [r, p] = make(300, false);  // W 960: X = 0.75
        // The codes passed in are compared with the report's own, and equal ones end the call
        // before any factor is worked out.
        p->ReformatReport(1, 300);       // same codes: nothing
        EXPECT_EQ(r->SectionById(1)->colRptFields().Item(1)->iFldXPos, 100);
        p->ReformatReport(0, 300);       // unknown printer
        const clsRptField& f = *r->SectionById(1)->colRptFields().Item(1);
        // 720 / 960 = 0.75, so position 100 becomes 75 and length 200 becomes 150.
        EXPECT_FLOAT_EQ(f.iFldXPos, 75);
        EXPECT_FLOAT_EQ(f.iFldXLen, 150);
        // Times 0.75 the sizes are 6, 7.5, 8.25, 9.75 and 10.5. Halves go to the even number, so
        // 7.5 gives 8 but 10.5 gives 10.
        EXPECT_EQ(sizes(*r), (std::vector<int>{6, 8, 8, 10, 10}));
    }
    {
        auto [r, p] = make(301, true);   // landscape: W is the paper's scale height, 960
        // Paper 301 is 500 wide; with that as the divisor the factor would be 1.44 and the
        // position 144, not 75.
        p->ReformatReport(1, 9);
        EXPECT_FLOAT_EQ(r->SectionById(1)->colRptFields().Item(1)->iFldXPos, 75);
    }
    printer->SetOrientation(2);
    // In orientation 2 the 600 comes off first: 720 / 960 is again 0.75, and length 200 becomes
    // 150.
    printer->SetScaleWidth(1320);        // P = 1320 - 600
    {
        auto [r, p] = make(300, false);
        p->ReformatReport(2, 300);
        EXPECT_FLOAT_EQ(r->SectionById(1)->colRptFields().Item(1)->iFldXLen, 150);
    }
    printer->SetOrientation(1);
    // 1920 / 960 = 2, so position 100 becomes 200.
    printer->SetScaleWidth(1920);        // X = 2: wider, fonts stay
    {
        auto [r, p] = make(300, false);
        p->ReformatReport(0, 300);
        EXPECT_FLOAT_EQ(r->SectionById(1)->colRptFields().Item(1)->iFldXPos, 200);
        EXPECT_EQ(sizes(*r), (std::vector<int>{8, 10, 11, 13, 14}));
    }
    {
        auto [r, p] = make(299, false);  // no PaperSizes row: no factor, no change
        p->ReformatReport(0, 9);
        EXPECT_FLOAT_EQ(r->SectionById(1)->colRptFields().Item(1)->iFldXPos, 100);
    }
}

// Builds its file by hand, without the fixture, because the Reports table must lack a column that
// the current schema has.
TEST(StoreUpgrade, OlderReportsTableGetsTheSqueezeColumn)
{
    kd::test::ensureApp();
    QTemporaryDir dir;
    const std::string path = dir.filePath("Old.QDW").toStdString();
    // Set before the file is opened through clsRptMain, and the same as the one the file is
    // created with.
    clsRptMain::SetReportDbPassword("t-secret");
    {
        dao::Database db = clsRptMain::Workspace().createDatabase(path, "t-secret");
        // a Reports table from before the squeeze column
        dao::TableDef td = db.createTableDef("Reports");
        // Copies the current field list less one column, so later additions to the schema are
        // carried along. It relies on Reports being the first table of that list.
        for (const dao::FieldDesc& c : rptDefinitionTables().front().fields) {
            if (std::string(c.name) == "Rpt_Squeese")
                continue;
            dao::Field f = td.createField(c.name, c.type, c.size);
            if (!c.defaultValue.isEmpty())
                f.setDefaultValue(c.defaultValue);
            td.appendField(f);
        }
        db.appendTableDef(td);
        // The table is fetched again after being appended, and the index is added to the stored
        // table.
        dao::TableDef made = db.tableDef("Reports");
        dao::Index ix = made.createIndex("O_RPT_ID");
        ix.setFields("Rpt_ID;Rpt_SubId;Rpt_UserID");
        made.appendIndex(ix);
        // Called with Reports already in place, so the old table is what it finds.
        rptCreateDefinitionTables(db);
        // Names no language, so that column stays Null for the load below.
        db.execute("insert into Reports (Rpt_ID, Rpt_SubId, Rpt_UserID, Rpt_Name, Rpt_Short, Printer_Code, "
                   "PaperSize_Code, Rpt_LandScape, Has_SubRpt, Rpt_EnableBGPrinting, Rpt_Draft, System_Created) "
                   "values (1, 0, 1, 'Old', 'O', 1, 9, 0, 0, 0, 0, 0)");
        // Closed before Init opens the same path.
        db.close();
    }
    auto main = std::make_shared<clsRptMain>();
    main->Init(path);
    RptReportPtr r;
    RptPaintPtr p = main->RptPaintOpen(r);
    p->Store(2, 1, 0, 1);
    // The stored row predates the column, and true is what a definition without a value of its own
    // must load as.
    EXPECT_TRUE(r->bSqueese);
    EXPECT_EQ(r->sRptLanguage, "");  // Null language loads
    EXPECT_TRUE(main->oReportDb().tableDef("Reports").hasField("Rpt_Squeese"));
}

TEST_F(StoreFixture, PicturesAndDraftCopies)
{
    // give the picture item of 500/3 a stored image
    QImage img(3, 2, QImage::Format_RGB32);
    img.fill(Qt::green);
    const QString file = dir.filePath("logo.png");
    img.save(file, "PNG");
    // Storing the image and changing the item both write, so the file must be opened for writing
    // first.
    main->OpenReportDb(false);
    ASSERT_EQ(main->AddImage(file.toStdString()), "c101");
    // The item's text holds the number without the leading c that AddImage returns. Type 1009 is
    // the picture item, whose former number 999 led to no image.
    main->oReportDb().execute("update RptFields set Fld_Text = '101' where Fld_Type = 1009");
    main->OpenReportDb(true);

    RptReportPtr r = load(500, 0, 3);
    // With an image behind it the picture is now loaded, and at 50 it takes its place between TOP
    // and MIDDLE.
    EXPECT_EQ(StoreFixture::texts(*r->SectionById(2)), "TOP,101,MIDDLE,LOW");
    const clsRptField& pic = *r->SectionById(2)->colRptFields().Item(2);
    ASSERT_NE(pic.objPicture, nullptr);
    EXPECT_EQ(pic.objPicture->size(), QSize(3, 2));

    // a draft copy leaves pictures out and is written as the system's draft
    RptReportPtr d;
    RptPaintPtr p = main->RptPaintOpen(d);
    // Must come before Store, since the flag decides what the load leaves out.
    p->SetDraftRequired(true);
    p->Store(2, 500, 0, 3);
    EXPECT_EQ(StoreFixture::texts(*d->SectionById(2)), "TOP,MIDDLE,LOW");
    EXPECT_TRUE(d->bDraftRequired);
    // A new user id makes the draft a definition of its own beside 500/3, which stays stored.
    d->nRptUserId = 9;
    d->sRptName = "Deposits draft";
    d->sRptShort = "DEP9";
    EXPECT_TRUE(p->Update(1));
    // Both marks are set here, whereas an ordinary definition written back loses System_Created.
    EXPECT_EQ(count("select count(*) from Reports where Rpt_ID = 500 and Rpt_UserID = 9 and Rpt_Draft <> 0 "
                    "and System_Created <> 0"),
              1);
}
