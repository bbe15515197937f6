// Section copy and replace across stored definitions: merge under the
// overwrite flags, numbering, the field list's say over user-defined fields,
// the refused open definition and all-or-nothing writes.
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>

#include "rpt_db_fixture.h"

using namespace quillon;
using quillon_test::RptDbFixture;

namespace {

// The three definitions share report id 700 and variant 0 and differ by user id, so user and
// section tell the targets apart. User 1's first details row differs from what item() sets in each
// column the merge test compares, which shows whether a column was written. The field list stands
// under user 0 yet decides for copies to users 1 and 2: section 2 offers Balance and Holder's
// name, section 3 only Interest.
const char* kSectionCopyDefinitions = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = First
Rpt_Short = F1
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name | Sec_Len
2      | Details  | 300
3      | Footer   | 200

@table RptFields
Sec_ID | Fld_SrNo | Fld_Id | Fld_Name | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Fld_Format | Fld_HorzAlign | Fld_VertAlign | Font_Name | Font_Size | Fore_Color | Border_Style | Fld_SetMask | Fld_Printable | Trim_Text
2      | 1        | 42     | old      | rptFIELD | 100      | 200      | 500      | 250      | Name     | old      | 1             | 1             | Arial     | 8         | 255        | 1            | 7           | False         | False
2      | 2        | -2     | t2       | rptTEXT  | 0        | 0        | 10       | 10       | two      |          | 0             | 0             | Arial     | 8         | 0          | 0            | 0           | True          | False
2      | 3        | -3     | t3       | rptTEXT  | 0        | 0        | 10       | 10       | three    |          | 0             | 0             | Arial     | 8         | 0          | 0            | 0           | True          | False
2      | 4        | -4     | t4       | rptTEXT  | 0        | 0        | 10       | 10       | four     |          | 0             | 0             | Arial     | 8         | 0          | 0            | 0           | True          | False
2      | 5        | -5     | t5       | rptTEXT  | 0        | 0        | 10       | 10       | five     |          | 0             | 0             | Arial     | 8         | 0          | 0            | 0           | True          | False

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=2
[Reports]
Rpt_Name = Second
Rpt_Short = F2
Rpt_Details = 2
[RptSections]
Sec_ID = 2
[RptFields]
Sec_ID = 2
Fld_Type = rptTEXT
Fld_Text = Name
Fld_Id = -1

@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = With a sub-report
Rpt_Short = F3
Rpt_Details = 2
Has_SubRpt = True
[RptSections]
Sec_ID = 2
[RptFields]
Sec_ID = 2
Fld_Type = rptSUBREPORT
Fld_Text = sub
SubRpt_ID = 600

@table RptFieldList
Rpt_ID | Rpt_SubID | Rpt_UserID | Sec_ID | Fld_Id | Fld_Type | Fld_Text
700    | 0         | 0          | 2      | 31     | rptUDF   | Balance
700    | 0         | 0          | 2      | 33     | rptUDF   | Holder's name
700    | 0         | 0          | 3      | 32     | rptUDF   | Interest
)";

// Copy and replace take their targets as arguments, so paint is opened here without a Store call.
// Items are gathered with item(), handed to paint, and the stored outcome is read back with
// rows().
struct SectionCopyFixture : RptDbFixture {
    std::string definitions() const override { return kSectionCopyDefinitions; }

    RptPaintPtr paint;
    RptReportPtr report;
    // The copy writes ids back into these items, so a test that runs several cases must start each
    // with a fresh collection.
    clsRptFields items;

    // The base set-up has to come first, because the paint object is opened through main.
    void SetUp() override
    {
        RptDbFixture::SetUp();
        paint = main->RptPaintOpen(report);
    }

    // Builds an item and appends it, so items.Item(1L) is the first one made, whatever its srNo.
    // The default id 99 occurs in no stored row or field-list entry: a 99 found afterwards means
    // the id was left alone.
    RptFieldPtr item(std::int16_t srNo, std::int16_t type, const std::string& text, std::int16_t fldId = 99)
    {
        auto f = std::make_shared<clsRptField>();
        f->nFldSrNo = srNo;
        f->iFldType = type;
        f->sFldText = dao::Variant(text);
        f->nFldId = fldId;
        f->sFldName = "new";
        f->sFldFormat = "0.00";
        f->bFldPrintable = true;
        f->bTrimText = true;
        f->iFldXPos = 900;
        f->iFldYPos = 40;
        f->iFldXLen = 1200;
        f->iFldYLen = 300;
        f->nFldHorzAlign = 2;
        f->nFldVertAlign = 0;
        f->sFontName = "Courier New";
        f->iFontSize = 14;
        f->lForeColor = 128;
        f->BorderStyle = 0;
        f->iFldSetMask = 1;
        return items.AddField(f);
    }

    // "srNo:type:text:id" per row of one section, by number.
    std::string rows(std::int16_t user, std::int16_t sec)
    {
        // Reads through main's own database, so rows written in a transaction that is still open
        // are seen as well.
        dao::Recordset rs = main->oReportDb().openRecordset(
            "Select Fld_SrNo, Fld_Type, Fld_Text, Fld_Id from RptFields Where Rpt_ID = 700 AND Rpt_SubID = 0 "
            "AND Rpt_UserID = ? AND Sec_ID = ? Order By Fld_SrNo",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {dao::Variant(user), dao::Variant(sec)});
        std::string out;
        for (; !rs.eof(); rs.moveNext())
            out += std::to_string(rs.value("Fld_SrNo").toInt()) + ":" + std::to_string(rs.value("Fld_Type").toInt())
                + ":" + rs.value("Fld_Text").toString() + ":" + std::to_string(rs.value("Fld_Id").toInt()) + " ";
        rs.close();
        return out;
    }
};

// User 1's section 2 exactly as stored above; comparing with it shows that no row was added,
// dropped, renumbered or given another id.
const std::string kCopyFirstSection2 = "1:1002:Name:42 2:1001:two:-2 3:1001:three:-3 4:1001:four:-4 5:1001:five:-5 ";

}  // namespace

// One combination of the two overwrite flags and the values the matched row must then hold.
struct MergeCase {
    // font governs font name, size, fore colour and border style; position governs the place, the
    // lengths and both alignments.
    bool font, position;
    const char* expected;  // XPos YPos XLen YLen HorzAlign VertAlign | Font Size Fore Border
};

struct SectionMergeTest : SectionCopyFixture, ::testing::WithParamInterface<MergeCase> {};

TEST_P(SectionMergeTest, MergeRefreshesAMatchedRowUnderTheOverwriteFlags)
{
    const MergeCase& c = GetParam();
    // The item carries number 7 and id 99, the stored row number 1 and id 42; the row's own pair
    // must survive the match.
    item(7, rptFIELD, "NAME");  // matched whatever the letter case
    // Filled beforehand to show that a successful copy does not touch the caller's text.
    std::string err = "before";
    // A target lists report id, variant, user id and section. The font flag comes before the
    // position flag.
    ASSERT_TRUE(paint->CopySectionAcross(dbPath, {{700, 0, 1, 2}}, items, c.font, c.position, &err));
    EXPECT_EQ(err, "before");
    EXPECT_EQ(rows(1, 2), kCopyFirstSection2);  // no row added; number, text and id kept

    // The variant is left out of the condition, which is enough here because the definitions above
    // use variant 0 only.
    dao::Recordset rs = main->oReportDb().openRecordset(
        "Select * from RptFields Where Rpt_ID = 700 AND Rpt_UserID = 1 AND Sec_ID = 2 AND Fld_SrNo = 1",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    ASSERT_FALSE(rs.eof());
    auto v = [&](const char* col) { return rs.value(col).toString(); };
    EXPECT_EQ(v("Fld_XPos") + " " + v("Fld_YPos") + " " + v("Fld_XLen") + " " + v("Fld_YLen") + " "
                  + v("Fld_HorzAlign") + " " + v("Fld_VertAlign") + " | " + v("Font_Name") + " " + v("Font_Size")
                  + " " + v("Fore_Color") + " " + v("Border_Style"),
              c.expected);
    // always written
    EXPECT_EQ(v("Fld_Name"), "new");
    EXPECT_EQ(v("Fld_Format"), "0.00");
    EXPECT_TRUE(rs.value("Fld_Printable").toBool());
    EXPECT_TRUE(rs.value("Trim_Text").toBool());
    // never written on a match
    EXPECT_EQ(rs.value("Fld_SetMask").toLong(), 7);
    rs.close();
}

// With all four combinations each flag is seen to change its own half of the string and leave the
// other half alone.
INSTANTIATE_TEST_SUITE_P(Flags, SectionMergeTest,
                         ::testing::Values(MergeCase{false, false, "100 200 500 250 1 1 | Arial 8 255 1"},
                                           MergeCase{false, true, "900 40 1200 300 2 0 | Arial 8 255 1"},
                                           MergeCase{true, false, "100 200 500 250 1 1 | Courier New 14 128 0"},
                                           MergeCase{true, true, "900 40 1200 300 2 0 | Courier New 14 128 0"}));

// New rows are numbered on from the target's last row, not by the item's number: user 1 has five
// rows and gets 6 to 8, user 2 has one and gets 2 to 4. Skipped items use up no number.
TEST_F(SectionCopyFixture, CopyAddsAfterTheLastNumberAndFollowsTheFieldList)
{
    item(4, rptTEXT, "Heading");
    // The id 99 gives way to the field list's 31, while the text is stored in the item's spelling,
    // balance, not the list's.
    item(5, rptUDF, "balance");          // offered in section 2 as 31
    item(6, rptUDF, "Interest");         // offered only in section 3
    item(8, rptSUBREPORT, "sub");        // never copied
    item(9, rptTEXT, "Heading");         // same text: updates the row just added
    item(10, rptUDF, "HOLDER'S NAME");   // an apostrophe in a field-list text

    ASSERT_TRUE(paint->CopySectionAcross(dbPath, {{700, 0, 1, 2}, {700, 0, 2, 2}}, items));

    // A text item's id is its own number negated: Heading has number 4 and becomes -4, although
    // its row is number 6 and user 1 already has a row with id -4. The second Heading only updates
    // that row, so the row keeps -4.
    EXPECT_EQ(rows(1, 2), kCopyFirstSection2 + "6:1001:Heading:-4 7:1003:balance:31 8:1003:HOLDER'S NAME:33 ");
    EXPECT_EQ(rows(2, 2), "1:1001:Name:-1 2:1001:Heading:-4 3:1003:balance:31 4:1003:HOLDER'S NAME:33 ");
    // the items keep the ids they were written with; the skipped keep theirs
    EXPECT_EQ(items.Item(1L)->nFldId, -4);
    EXPECT_EQ(items.Item(2L)->nFldId, 31);
    EXPECT_EQ(items.Item(3L)->nFldId, 99);
    EXPECT_EQ(items.Item(4L)->nFldId, 99);
    // The item numbered 9 was given -9, but it met the row just added for number 4, and a matched
    // row keeps its id.
    EXPECT_EQ(items.Item(5L)->nFldId, -9);
    // The write needs the file open for writing; afterwards it must be read-only again.
    EXPECT_TRUE(main->IsReadOnly());
}

// The text holds both quote characters, so neither could enclose it in a statement as it stands.
// The first copy must add the row and the second must find that same row.
TEST_F(SectionCopyFixture, BothQuoteKindsInATextAreMatchedAsCharacters)
{
    const std::string text = "He said \"it's\" ' or 1=1 --";
    item(1, rptTEXT, text);
    ASSERT_TRUE(paint->CopySectionAcross(dbPath, {{700, 0, 1, 3}}, items));
    // The changed name tells an update from a row left as it was, since the name is written on
    // each match.
    items.Item(1L)->sFldName = "again";
    ASSERT_TRUE(paint->CopySectionAcross(dbPath, {{700, 0, 1, 3}}, items));

    EXPECT_EQ(rows(1, 3), "1:1001:" + text + ":-1 ");
    EXPECT_EQ(scalar("Select Fld_Name from RptFields Where Rpt_UserID = 1 AND Sec_ID = 3").toString(), "again");
    EXPECT_EQ(rows(1, 2), kCopyFirstSection2);
}

// Numbers run without gaps over the items that are written: Name, Balance and the line have
// numbers 3, 6 and 7 and become 1, 2 and 3. The sub-report and Interest are left out.
TEST_F(SectionCopyFixture, ReplaceLeavesExactlyTheWrittenItemsNumberedFromOne)
{
    item(3, rptTEXT, "Name");     // matches a former item: still replaced, not merged
    item(4, rptSUBREPORT, "sub");
    item(5, rptUDF, "Interest");  // not offered in section 2
    item(6, rptUDF, "Balance");
    item(7, rptLINE, "");

    ASSERT_TRUE(paint->ReplaceSections(dbPath, {{700, 0, 1, 2}}, items));

    // ids as the items carry them: replace changes none
    EXPECT_EQ(rows(1, 2), "1:1001:Name:99 2:1003:Balance:99 3:1007::99 ");
    EXPECT_EQ(scalar("Select Font_Name from RptFields Where Rpt_UserID = 1 AND Sec_ID = 2 AND Fld_SrNo = 1")
                  .toString(),
              "Courier New");
    EXPECT_EQ(rows(2, 2), "1:1001:Name:-1 ");
    // Only the section's items are exchanged; the section rows themselves stay.
    EXPECT_EQ(count("Select Count(*) from RptSections Where Rpt_ID = 700 AND Rpt_UserID = 1"), 2);
}

// One forbidden target refuses the whole call: user 1's section comes first in the list and would
// be allowed, yet it must stay unchanged too.
TEST_F(SectionCopyFixture, TheDefinitionOpenForEditingIsNeverATarget)
{
    item(1, rptTEXT, "Heading");
    std::string err;
    // The key names report, variant and user but no section, so it bars the whole definition.
    const RptDefinitionKey open{700, 0, 2};
    EXPECT_FALSE(paint->CopySectionAcross(dbPath, {{700, 0, 1, 2}, {700, 0, 2, 2}}, items, true, true, &err, open));
    EXPECT_EQ(err, "The report open for editing cannot receive copied sections; save or close it first.");
    // Emptied so that the next refusal has to supply its own message.
    err.clear();
    EXPECT_FALSE(paint->ReplaceSections(dbPath, {{700, 0, 2, 2}}, items, &err, open));
    EXPECT_FALSE(err.empty());

    EXPECT_EQ(rows(1, 2), kCopyFirstSection2);
    EXPECT_EQ(rows(2, 2), "1:1001:Name:-1 ");
    // another user's definition of the same report is not the open one
    EXPECT_TRUE(paint->CopySectionAcross(dbPath, {{700, 0, 1, 3}}, items, false, false, &err, open));
    EXPECT_EQ(rows(1, 3), "1:1001:Heading:-1 ");
}

// Where a list has a bad target it stands second, after one that could be written, so a write made
// target by target would show up as a half-done copy.
TEST_F(SectionCopyFixture, AFailureKeepsNothingAndSaysWhy)
{
    struct Case {
        // Also read by the loop below, which picks the items by the words "do not take"; renaming
        // that case changes what it tests.
        const char* name;
        bool replace;
        std::string file;
        std::vector<RptSectionTarget> targets;
        bool message;  // false: nothing to write, the caller's text stays
    };
    // The file argument names the file that holds the field list; this one was never created.
    const std::string missing = dir.filePath("none.QDW").toStdString();
    // 16 bits end at 32767 and -32768, so 70000 and -40000 do not fit. A call with nothing to
    // write also returns false, but without a message.
    const Case cases[] = {
        {"second target's user id beyond 16 bits", false, dbPath, {{700, 0, 1, 2}, {700, 0, 70000, 2}}, true},
        {"second target's section beyond 16 bits on replace", true, dbPath, {{700, 0, 1, 2}, {700, 0, 2, -40000}}, true},
        {"field list file missing", false, missing, {{700, 0, 1, 2}}, true},
        {"no targets", false, dbPath, {}, false},
        {"only items the targets do not take", true, dbPath, {{700, 0, 1, 3}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over in each case, otherwise items would pile up from the case before.
        items = clsRptFields();
        if (std::string(c.name).find("do not take") != std::string::npos) {
            item(1, rptSUBREPORT, "sub");
            item(2, rptUDF, "Balance");  // section 3 offers only Interest
        } else {
            item(1, rptTEXT, "Heading");
            item(2, rptUDF, "Balance");
        }
        std::string err = "caller's";
        const bool ok = c.replace ? paint->ReplaceSections(c.file, c.targets, items, &err)
                                  : paint->CopySectionAcross(c.file, c.targets, items, true, true, &err);
        EXPECT_FALSE(ok);
        if (c.message)
            EXPECT_NE(err, "caller's");
        else
            EXPECT_EQ(err, "caller's");
        EXPECT_EQ(rows(1, 2), kCopyFirstSection2);
        EXPECT_EQ(rows(1, 3), "");
        EXPECT_EQ(rows(2, 2), "1:1001:Name:-1 ");
        // ids set for a target that was rolled back are not left behind
        EXPECT_EQ(items.Item(1L)->nFldId, 99);
        EXPECT_EQ(items.Item(2L)->nFldId, 99);
        EXPECT_FALSE(clsRptMain::Workspace().inTransaction());
        EXPECT_TRUE(main->IsReadOnly());
    }
}

// User 3's section 2 holds nothing but a sub-report, which the replace removes. Has_SubRpt must go
// with it, because Update refuses a definition that claims a sub-report and has no such item.
TEST_F(SectionCopyFixture, ReplacingAwayTheLastSubReportKeepsTheDefinitionSavable)
{
    item(1, rptTEXT, "Heading");
    ASSERT_TRUE(paint->ReplaceSections(dbPath, {{700, 0, 3, 2}}, items));
    EXPECT_EQ(rows(3, 2), "1:1001:Heading:99 ");
    EXPECT_FALSE(scalar("Select Has_SubRpt from Reports Where Rpt_ID = 700 AND Rpt_UserID = 3").toBool());

    // A second paint loads the definition and writes it back, which puts the stored state through
    // Update's own checks.
    RptReportPtr r;
    RptPaintPtr store = main->RptPaintOpen(r);
    store->Store(2, 700, 0, 3);
    EXPECT_TRUE(store->Update(2));
    EXPECT_EQ(rows(3, 2), "1:1001:Heading:99 ");
}

// Inside a transaction begun by the caller, the copy must neither commit nor roll back: the row is
// visible before the rollback and gone after it.
TEST_F(SectionCopyFixture, JoinsTheCallersTransaction)
{
    item(1, rptTEXT, "Heading");
    dao::Workspace ws = clsRptMain::Workspace();
    ws.beginTrans();
    EXPECT_TRUE(paint->CopySectionAcross(dbPath, {{700, 0, 1, 3}}, items));
    EXPECT_TRUE(ws.inTransaction());
    EXPECT_EQ(rows(1, 3), "1:1001:Heading:-1 ");
    ws.rollback();
    EXPECT_EQ(rows(1, 3), "");
}
