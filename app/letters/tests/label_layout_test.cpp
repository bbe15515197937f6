// The label sheet: the items of a row of labels, the checks, the fit and
// count, and the rewrite of the label report's layout (all or nothing).
#include "label_report_file.h"

#include <letters/label_layout.h>

#include <dao/dao.h>
#include <quillon/rpt_main.h>
#include <reporttest/golden_pages.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::letters {
namespace {

// LabelLayout holds lengths in hundredths of an inch, so one unit is 14.4 twips and the default
// pitch of 350 becomes 5040. The sums in the tests below start from these defaults; a changed
// default moves their expected numbers.
LabelLayout lblSheet(int across)
{
    LabelLayout l;  // 3 x 2 inches, pitches 3.5 and 2.5, margins 0 and 0.5
    l.across = across;
    return l;
}

// The serial number runs on across the row: 1 to 6 for the first label, 7 to 12 for the second.
// The failing rewrite at the end of this file relies on 7 being the second label's name line.
TEST(LabelLayout, TwoAcrossPutsTheSecondLabelOnePitchRightAndTheLinesDownTheLabel)
{
    const std::vector<LabelItem> items = labelRowItems(lblSheet(2));
    ASSERT_EQ(items.size(), 12u);
    // Line n sits at n x 16 % of the label height. For 2 in, 2880 twips, that is 460.8, 921.6,
    // 1382.4, 1843.2, 2304 and 2764.8 before rounding.
    const int ys[] = {461, 922, 1382, 1843, 2304, 2765};
    const char* names[] = {"Name", "Address1", "Address2", "Address3", "Address4", "City"};
    const char* texts[] = {"IndvName", "Add1", "Add2", "Add3", "Add4", "City"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].srNo, static_cast<int>(i + 1));
        // The first label starts at the side margin, 50 x 14.4 = 720; the second one pitch
        // further, 720 + 5040 = 5760.
        EXPECT_EQ(items[i].x, i < 6 ? 720 : 5760);
        EXPECT_EQ(items[i].y, ys[i % 6]);
        EXPECT_EQ(items[i].name, names[i % 6]);
        EXPECT_EQ(items[i].text, texts[i % 6]);
        // An item is as wide as its label, 300 x 14.4, not as wide as the pitch.
        EXPECT_DOUBLE_EQ(items[i].xLen, 4320.0);
        EXPECT_EQ(items[i].bold, i % 6 == 0);
    }
}

TEST(LabelLayout, OddSizesRoundToWholeTwips)
{
    LabelLayout l;
    l.sideMargin = 33;  // 475.2 twips
    l.hPitch = 271;     // 3902.4 twips
    l.width = 250;
    l.height = 113;     // 1627.2 twips
    l.across = 3;
    const std::vector<LabelItem> items = labelRowItems(l);
    ASSERT_EQ(items.size(), 18u);
    EXPECT_EQ(items[0].x, 475);
    // Each label starts from the rounded x of the one before, so the fractions are dropped on the
    // way. Working from the exact margin would give 475.2 + 3902.4 = 4377.6, hence 4378, and 8280
    // for the third label.
    EXPECT_EQ(items[6].x, 4377);   // 475 + 3902.4
    EXPECT_EQ(items[12].x, 8279);  // 4377 + 3902.4, rounded again
    EXPECT_EQ(items[0].y, 260);    // 16 % of 1627.2
    EXPECT_EQ(items[5].y, 1562);   // 96 %
    EXPECT_DOUBLE_EQ(items[0].xLen, 3600.0);
}

TEST(LabelLayout, ChecksInTheDialogsOrder)
{
    struct Case {
        const char* what;
        LabelLayout layout;
        std::string message;
    };
    // Takes a fresh two-across sheet for each case and returns it by value, so no case sees the
    // change made by another.
    auto with = [](auto change) {
        LabelLayout l = lblSheet(2);
        change(l);
        return l;
    };
    // The rules at their edges: a size equal to its pitch passes and 10 across passes. Where two
    // rules are broken, the value check comes first: a side margin of -10 with a width of 900
    // gives "Invalid Value", not the width message.
    const Case cases[] = {
        {"defaults", lblSheet(2), ""},
        {"width equal to the pitch", with([](LabelLayout& l) { l.width = 350; }), ""},
        {"height equal to the pitch", with([](LabelLayout& l) { l.height = 250; }), ""},
        {"ten across", with([](LabelLayout& l) { l.across = 10; }), ""},
        {"width above the pitch", with([](LabelLayout& l) { l.width = 1000; l.hPitch = 950; }),
         "Label Width must be Less Than Horizontal Pitch"},
        {"height above the pitch", with([](LabelLayout& l) { l.height = 260; }),
         "Label Height must be Less Than Vertical Pitch"},
        {"no vertical pitch", with([](LabelLayout& l) { l.vPitch = 0; }), "Invalid Value"},
        {"no width", with([](LabelLayout& l) { l.width = 0; }), "Invalid Value"},
        {"negative top margin", with([](LabelLayout& l) { l.topMargin = -1; }), "Invalid Value"},
        {"negative side margin before the width check",
         with([](LabelLayout& l) { l.sideMargin = -10; l.width = 900; }), "Invalid Value"},
        {"none across", with([](LabelLayout& l) { l.across = 0; }), "Labels Across must be from 1 to 10"},
        {"eleven across", with([](LabelLayout& l) { l.across = 11; }), "Labels Across must be from 1 to 10"},
    };
    // EXPECT lets the loop go on after a mismatch, so the streamed name is what tells which case
    // failed.
    for (const Case& c : cases) EXPECT_EQ(labelLayoutError(c.layout), c.message) << c.what;
}

TEST(LabelLayout, TheRowFitsWhenItsPitchesEndWithinThePrintableWidth)
{
    // 720 + 2 x 5040 = 10800; 720 + 3 x 5040 = 15840 twips.
    EXPECT_FALSE(labelRowExceeds(lblSheet(2), 11520));
    // The last label counts with its full pitch, as in the sums above, although its own edge lies
    // at 720 + 2 x 5040 + 4320 = 15120.
    EXPECT_TRUE(labelRowExceeds(lblSheet(3), 11520));
    // A row that ends exactly on the limit still fits.
    EXPECT_FALSE(labelRowExceeds(lblSheet(3), 15840));
}

TEST(LabelLayout, APageHoldsTheWholeRowsBelowTheTopMargin)
{
    LabelLayout l = lblSheet(2);
    l.topMargin = 50;
    // Part rows are dropped before multiplying by the labels across: 4 rows of 2 make 8, not 4.2 x
    // 2.
    EXPECT_EQ(labelsOnPage(l, 15840), 8);  // 15120 / 3600 = 4.2 rows
    l.topMargin = 0;
    EXPECT_EQ(labelsOnPage(l, 14400), 8);  // exactly 4 rows
    // 1200 is 17280 twips, more than the 15840 of the sheet. The height left is negative, and the
    // count must then be 0 and not a negative number.
    l.topMargin = 1200;                    // below the sheet
    EXPECT_EQ(labelsOnPage(l, 15840), 0);
}

// The label report of a private copy of the shipped layouts, writable.
class LabelReportRewrite : public ::testing::Test {
protected:
    // Must stay declared before db, which is a reference to a member of this object. Every test
    // gets its own fixture and so its own copy of the layouts.
    testing::LabelReportFile file;
    dao::Database& db = file.db;

    std::vector<std::string> column(const std::string& sql) { return file.column(sql); }
    // A second stored definition of 901 (a user's copy, user number 2).
    void addUserCopy()
    {
        // With the shipped definition under user number 1, this gives report 901 two definitions
        // that differ in Rpt_UserID alone. A rewrite has to reach both.
        db.execute("INSERT INTO Reports (Rpt_ID, Rpt_SubId, Rpt_UserID, Rpt_Name, Rpt_Short, PaperSize_Code) "
                   "VALUES (901, 0, 2, 'My labels', 'MYLBL', 1)",
                   dao::opt::FailOnError);
        // The length of 100 is none of the lengths expected after a rewrite (720 and 3600), so a
        // section that was passed over shows up.
        for (int sec : {1003, 1004, 1005})
            db.execute("INSERT INTO RptSections (Rpt_ID, Rpt_SubId, Rpt_UserID, Sec_ID, Sec_Len) "
                       "VALUES (901, 0, 2, ?, 100)",
                       dao::opt::FailOnError, {sec});
        // The one item of section 1004 in either definition. It starts at x 5, and the rewrite has
        // to move it to the side margin.
        db.execute("INSERT INTO RptFields (Rpt_ID, Rpt_SubID, Rpt_UserID, Sec_ID, Fld_SrNo, Fld_Type, Fld_XPos, "
                   "Fld_YPos, Fld_Text) VALUES (901, 0, 2, 1004, 1, 1001, 5, 0, 'Agent copy')",
                   dao::opt::FailOnError);
    }
};

TEST_F(LabelReportRewrite, WritesThePaperMarginsPitchAndTheLabelsOfEveryDefinition)
{
    addUserCopy();
    LabelLayout l = lblSheet(2);
    l.topMargin = 50;
    // A default placement changes no measure: the numbers expected below are the sheet's own, 50 x
    // 14.4 = 720 for the top margin and 250 x 14.4 = 3600 for the vertical pitch.
    writeLabelReport(db, l, 1, LabelPlacement{});

    EXPECT_EQ(column("SELECT PaperSize_Code FROM Reports WHERE Rpt_ID = 901 ORDER BY Rpt_UserID"),
              (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(column("SELECT Sec_Len FROM RptSections WHERE Rpt_ID = 901 AND Sec_ID = 1003 ORDER BY Rpt_UserID"),
              (std::vector<std::string>{"720", "720"}));
    EXPECT_EQ(column("SELECT Sec_Len FROM RptSections WHERE Rpt_ID = 901 AND Sec_ID = 1005 ORDER BY Rpt_UserID"),
              (std::vector<std::string>{"3600", "3600"}));
    // No user filter is needed, since the shipped definition has no item in this section; a second
    // row here would be a new one.
    EXPECT_EQ(column("SELECT Fld_XPos FROM RptFields WHERE Rpt_ID = 901 AND Sec_ID = 1004"),
              (std::vector<std::string>{"720"}));
    // The user's copy began with no items in section 1005, so its twelve rows come wholly from the
    // rewrite.
    for (int user : {1, 2}) {
        SCOPED_TRACE(user);
        const std::string where =
            " FROM RptFields WHERE Rpt_ID = 901 AND Rpt_UserID = " + std::to_string(user) + " AND Sec_ID = 1005 ";
        EXPECT_EQ(column("SELECT Fld_XPos" + where + "ORDER BY Fld_SrNo"),
                  (std::vector<std::string>{"720", "720", "720", "720", "720", "720", "5760", "5760", "5760", "5760",
                                            "5760", "5760"}));
        EXPECT_EQ(column("SELECT Fld_YPos" + where + "ORDER BY Fld_SrNo"),
                  (std::vector<std::string>{"461", "922", "1382", "1843", "2304", "2765", "461", "922", "1382",
                                            "1843", "2304", "2765"}));
        EXPECT_EQ(column("SELECT Fld_Text" + where + "AND Font_Bold <> 0 ORDER BY Fld_SrNo"),
                  (std::vector<std::string>{"IndvName", "IndvName"}));
        // DISTINCT gives a single row only when all twelve items agree, so one expected value
        // checks the lot.
        EXPECT_EQ(column("SELECT DISTINCT Fld_XLen" + where), (std::vector<std::string>{"4320"}));
        EXPECT_EQ(column("SELECT DISTINCT Fld_Type" + where), (std::vector<std::string>{"1003"}));
        EXPECT_EQ(column("SELECT DISTINCT Font_Name || ' ' || Font_Size" + where),
                  (std::vector<std::string>{"Arial 10"}));
    }
}

// The sheet's own measures reach the engine's page through the placement:
// page = (sheet - corner) / fit. With the corner a quarter inch in and a fit
// of 0.9, a side margin of 0.20 in (288) lies left of the corner, -80; the
// second label at 288 + 5040 is 5520; a top margin of 0 is above the
// corner, so the top section is empty and the lines rise by 400: line 1,
// 461 / 0.9 - 400 = 112; the 2.5 in pitch is 4000, the 3 in width 4800.
TEST_F(LabelReportRewrite, ThePlacementTakesTheSheetsMeasuresToTheEnginesPage)
{
    addUserCopy();  // its side-margin item
    LabelLayout l = lblSheet(2);
    l.sideMargin = 20;
    l.topMargin = 0;
    writeLabelReport(db, l, 1, LabelPlacement{360, 360, 0.9});
    // Ordered by section, so 0 is the top section and 4000 the label section. The top margin works
    // out at (0 - 360) / 0.9 = -400; the section stops at 0 and the items take up the rest in
    // their y.
    EXPECT_EQ(column("SELECT Sec_Len FROM RptSections WHERE Rpt_ID = 901 AND Rpt_UserID = 1 AND Sec_ID IN (1003, 1005) "
                     "ORDER BY Sec_ID"),
              (std::vector<std::string>{"0", "4000"}));
    EXPECT_EQ(column("SELECT Fld_XPos FROM RptFields WHERE Rpt_ID = 901 AND Sec_ID = 1004"),
              (std::vector<std::string>{"-80"}));
    const std::string where =
        " FROM RptFields WHERE Rpt_ID = 901 AND Rpt_UserID = 1 AND Sec_ID = 1005 AND Fld_Text = 'IndvName' ";
    EXPECT_EQ(column("SELECT Fld_XPos" + where + "ORDER BY Fld_SrNo"), (std::vector<std::string>{"-80", "5520"}));
    EXPECT_EQ(column("SELECT Fld_YPos" + where + "ORDER BY Fld_SrNo"), (std::vector<std::string>{"112", "112"}));
    EXPECT_EQ(column("SELECT DISTINCT Fld_XLen" + where), (std::vector<std::string>{"4800"}));
}

TEST_F(LabelReportRewrite, AFailingStepLeavesEveryDefinitionAsItWas)
{
    addUserCopy();
    // Text copied out of the database, so it stays valid when refuseSecondLabel closes the file
    // and opens it again.
    const std::vector<std::string> before = file.definition901();
    ASSERT_EQ(before.size(), 15u);  // two reports, six sections, seven items
    ASSERT_TRUE(file.refuseSecondLabel());
    // The trigger lets items 1 to 6 in and aborts at 7, so the rewrite has already changed rows
    // when it throws. Without a rollback these would show in the comparison below.
    EXPECT_THROW(writeLabelReport(file.db, lblSheet(2), 1, LabelPlacement{}), dao::Error);
    EXPECT_EQ(file.definition901(), before);
}

}  // namespace
}  // namespace kd::letters
