// The report painter's model: bands in print order over a copy of the whole
// definition, the current band, rows of Draft Type, the field list's keys
// and the write-back of every band.

#include "item_compare.h"
#include "layout_test_support.h"

#include <designer/report_layout.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>

#include <gtest/gtest.h>

namespace kd::designer {
namespace {

using designer_test::expectSameItem;
using layout_test::addItem;
using layout_test::addSection;

// Checks ReportLayout and its PainterModel bands, CopyReport and reportFieldList without opening a
// window. A test describes a report in src, builds a ReportLayout from main, src and the landscape
// switch, then works through currentModel() or band(i).model. Edits stay in the layout's own copy
// until StoreAllSections writes them to l.report(), so one src can serve several layouts in turn.
// Section ids and band indexes are different numbers: bands count from 0 in print order, while a
// PainterKey is a section id and an item serial.
class PmReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clip section lives outside the fixture, so it is emptied here; otherwise something
        // copied in one test could still be there in the next.
        goClipSection() = nullptr;
        // a custom paper: the layout needs no paper table
        src.bCustomSizedPaper = true;
        // Width and height differ on purpose: a landscape layout that failed to swap them would
        // still report 12000.
        src.lCustomPaperWidth = 12000;
        src.lCustomPaperHeight = 16000;
        src.nRptID = 740;
        src.nRptUserId = 1;
    }
    // Each caption ends in its section id in brackets, so comparing this list checks the order of
    // the bands and which section each one stands for at the same time.
    std::vector<std::string> names(const ReportLayout& l) const
    {
        std::vector<std::string> out;
        for (int i = 0; i < l.bandCount(); ++i) out.push_back(l.band(i).caption.toStdString());
        return out;
    }
    quillon::clsRptMain main;
    quillon::clsRptReport src;
};

TEST_F(PmReport, BandsFollowThePrintOrderWithGroupLevelsAroundTheDetails)
{
    for (std::int16_t id = 1; id <= 9; ++id) addSection(src, id, "S" + std::to_string(id), 300);
    src.nRptHeaderSecID = 1;
    src.nPageHeaderSecID = 2;
    src.nDetailsSecID = 3;
    src.nPageFooterSecID = 4;
    src.nRptFooterSecID = 5;
    // The last two arguments are the before and after sections: level 1 is wrapped by 6 and 7,
    // level 2 by 8 and 9.
    src.colGroups().Add(1, 11, "Branch", 6, 7);
    src.colGroups().Add(2, 12, "Scheme", 8, 9);
    ReportLayout l(main, src, false);
    // Levels open in ascending and close in descending order, so the sections run 6, 8, details 3,
    // 9, 7, with level 1 outermost.
    EXPECT_EQ(names(l), (std::vector<std::string>{"Report Header [1]", "Page Header [2]", "Before Group 1 [6]",
                                                  "Before Group 2 [8]", "Report Details [3]", "After Group 2 [9]",
                                                  "After Group 1 [7]", "Page Footer [4]", "Report Footer [5]"}));
    EXPECT_TRUE(l.problems().empty());
    EXPECT_EQ(l.current(), 0);
}

TEST_F(PmReport, APartWithoutASectionGetsNoBandAndIsNamed)
{
    addSection(src, 1, "Head", 300);
    addSection(src, 3, "Lines", 300);
    src.nContPgHeaderSecID = 1;
    src.nDetailsSecID = 3;
    src.nPageFooterSecID = 8;  // no such section
    src.colGroups().Add(1, 11, "Branch", 0, 3);  // no before band; its after is the details, shown once
    ReportLayout l(main, src, false);
    EXPECT_EQ(names(l), (std::vector<std::string>{"Continuous Page Header [1]", "Report Details [3]"}));
    // Just the footer is reported. Section 0 means that no section is named, and an after section
    // equal to the details is already on the page, so neither counts as a problem.
    ASSERT_EQ(l.problems().size(), 1u);
    EXPECT_EQ(l.problems()[0], "The Page Footer names section 8, which the definition does not have: it has no band.");
}

TEST_F(PmReport, ABandIsThePaperTheDefinitionPrintsOn)
{
    addSection(src, 3, "Lines", 450);
    src.nDetailsSecID = 3;
    ReportLayout portrait(main, src, false);
    EXPECT_EQ(portrait.paperWidth(), 12000);
    EXPECT_EQ(portrait.band(0).model->canvasWidth(), 12000);
    EXPECT_EQ(portrait.band(0).model->canvasHeight(), 450);
    ReportLayout landscape(main, src, true);
    // Landscape swaps the 12000 by 16000 paper, so its width is the former height. The caller's
    // src keeps its own numbers.
    EXPECT_EQ(landscape.paperWidth(), 16000);
    EXPECT_EQ(landscape.printableWidth(), 16000);
}

TEST_F(PmReport, CopyReportCopiesEveryMemberAndKeepsTheTarget)
{
    src.sRptName = "Pay Slip";
    src.nPaperSizeCode = 9;
    src.bDraftRequired = true;
    src.sRptLanguage = "HI";
    src.nDetailsSecID = 3;
    src.colGroups().Add(1, 11, "Branch", 6, 7, 0, 2);
    const quillon::RptSectionPtr s = addSection(src, 3, "Lines", 450);
    s->lSectionBackColor = 255;
    const quillon::RptFieldPtr f = addItem(*s, quillon::rptFIELD, 300, 60, 1000, 240, "ACNO");
    f->bFldOnlyOnLstPg = true;
    f->bWordwrap = true;
    f->nSubRpt_UserID = 4;

    quillon::clsRptReport target;
    // The target starts with a section and a group of its own, so the copy has to replace what was
    // there; a merge would leave section 9 behind.
    addSection(target, 9, "Old", 100);
    target.colGroups().Add(1, 99, "Old", 9, 9);
    quillon::clsRptReport* const same = &target;
    CopyReport(src, target);
    EXPECT_EQ(same, &target);
    EXPECT_EQ(layout_test::snapshot(target), layout_test::snapshot(src));
    EXPECT_EQ(target.colGroups().Item(1)->nFlag, 2);  // the group's own flag travels
    EXPECT_TRUE(target.bCustomSizedPaper);
    EXPECT_EQ(target.lCustomPaperWidth, 12000);
    EXPECT_TRUE(target.bDraftRequired);
    EXPECT_EQ(target.sRptLanguage, "HI");
    EXPECT_FALSE(target.SectionById(9));
    const quillon::RptFieldPtr copied = target.SectionById(3)->colRptFields().Find(1);
    ASSERT_TRUE(copied);
    // The copy must be a separate object. Items are held by shared pointer, so copying the pointer
    // alone would let an edit in the target show up in the source.
    EXPECT_NE(copied, f);
    expectSameItem(*copied, *f);
}

TEST_F(PmReport, DraftTypeMovesTopsInRowsOf240)
{
    const quillon::RptSectionPtr s = addSection(src, 3, "Lines", 2000);
    src.nDetailsSecID = 3;
    addItem(*s, quillon::rptFIELD, 300, 250, 1000, 240, "ACNO");
    addItem(*s, quillon::rptFIELD, 300, 480, 1000, 240, "NAME");
    addItem(*s, quillon::rptLINE, 300, 250, 0, 250);  // 250 to 500
    // A top is first brought to its row and then moved: 250 goes to 240 and on to 480, or up to 0.
    // A line has both ends treated that way: 250 becomes 480 and 500 becomes 480, then 720, so its
    // iFldYLen shrinks from 250 to 240. A label keeps its height.
    struct Case {
        std::int16_t item;
        double offset;
        float top, bottom;  // a line's two ends; a label's top and its unchanged height
    } cases[] = {{1, 240, 480, 240}, {2, -240, 240, 240}, {3, 240, 480, 240}, {1, -240, 0, 240}};
    for (const Case& c : cases) {
        // Each case gets a fresh layout, so that it starts from the tops in src and not from where
        // the previous case left them.
        ReportLayout l(main, src, false);
        PainterModel& m = *l.currentModel();
        m.SelectItem({3, c.item}, false);
        ASSERT_TRUE(m.MoveSelectionInRows(c.offset, kDraftRow)) << c.item;
        EXPECT_EQ(m.item({3, c.item})->iFldYPos, c.top) << c.item;
        EXPECT_EQ(m.item({3, c.item})->iFldYLen, c.bottom) << c.item;
        EXPECT_TRUE(l.changed());
    }
    // without Draft Type the plain step: 250 down by 30 is 280, off the rows
    ReportLayout l(main, src, false);
    // Here the 2 sends the item down. The plain step adds 30 to the top as it stands, without
    // bringing it to a row first.
    l.currentModel()->SelectItem({3, 1}, false);
    ASSERT_TRUE(l.currentModel()->MoveSelection(30, 2));
    EXPECT_EQ(l.currentModel()->item({3, 1})->iFldYPos, 280);
}

TEST_F(PmReport, ADraftRowPastTheBandMovesNothing)
{
    const quillon::RptSectionPtr s = addSection(src, 3, "Lines", 600);
    src.nDetailsSecID = 3;
    addItem(*s, quillon::rptFIELD, 300, 250, 1000, 240, "ACNO");
    addItem(*s, quillon::rptFIELD, 300, 100, 1000, 240, "NAME");
    ReportLayout l(main, src, false);
    PainterModel& m = *l.currentModel();
    m.SelectItem({3, 1}, false);
    // Each direction is blocked by one item while the other would fit: going down, item 2 would
    // end at 480, and going up, item 1 would land on 0. The selection moves as a whole or not at
    // all.
    m.AddToSelection({3, 2});
    EXPECT_FALSE(m.MoveSelectionInRows(240, kDraftRow));  // 480 + 240 is below 600
    EXPECT_FALSE(m.MoveSelectionInRows(-240, kDraftRow)); // 0 - 240 is above the band
    EXPECT_EQ(m.item({3, 1})->iFldYPos, 250);
    EXPECT_EQ(m.item({3, 2})->iFldYPos, 100);
    // A refused move must not leave the tops rounded to their rows either, or the layout would
    // count as changed.
    EXPECT_FALSE(l.changed());
}

TEST_F(PmReport, OneSelectionOnThePageInTheCurrentBand)
{
    const quillon::RptSectionPtr a = addSection(src, 1, "Head", 600);
    const quillon::RptSectionPtr b = addSection(src, 3, "Lines", 600);
    src.nPageHeaderSecID = 1;
    src.nDetailsSecID = 3;
    addItem(*a, quillon::rptTEXT, 0, 0, 600, 240, "Title");
    addItem(*b, quillon::rptFIELD, 0, 0, 600, 240, "ACNO");
    ReportLayout l(main, src, false);
    l.currentModel()->SelectAll();
    ASSERT_EQ(l.currentModel()->selection().size(), 1u);
    ASSERT_TRUE(l.SelectSection(3));
    EXPECT_EQ(l.current(), 1);
    // Moving to another band empties the selection of the band left behind, so a command on the
    // selection cannot reach items in two bands.
    EXPECT_TRUE(l.band(0).model->selection().empty());
    l.currentModel()->SelectAll();
    EXPECT_EQ(l.currentModel()->selection(), (std::vector<PainterKey>{{3, 1}}));
    // An unknown section id returns false and leaves both the current band and its selection as
    // they were.
    EXPECT_FALSE(l.SelectSection(5));
    EXPECT_EQ(l.current(), 1);
    EXPECT_EQ(l.currentModel()->selection().size(), 1u);
}

TEST_F(PmReport, StoreAllSectionsWritesEveryBandIntoTheWorkingCopyOnly)
{
    const quillon::RptSectionPtr a = addSection(src, 1, "Head", 600);
    const quillon::RptSectionPtr b = addSection(src, 3, "Lines", 600);
    src.nPageHeaderSecID = 1;
    src.nDetailsSecID = 3;
    addItem(*a, quillon::rptLINE, 100, 200, 3000, 0);
    addItem(*a, quillon::rptBOX, 100, 300, 1000, 200, "Frame");
    addItem(*b, quillon::rptFIELD, 0, 0, 600, 240, "ACNO");
    ReportLayout l(main, src, false);
    // The details are band 1 while band 0 is still current: the store has to collect edits from
    // bands that are not current too.
    l.band(1).model->SelectAll();
    l.band(1).model->DeleteSelection();
    ASSERT_TRUE(l.changed());
    l.StoreAllSections();
    EXPECT_FALSE(l.changed());
    const quillon::clsRptSection& head = *l.report().SectionById(1);
    // A line without text gets one made of its left, top, width and height when it is stored: 100,
    // 200, 3000 and 0 here.
    EXPECT_EQ(head.colRptFields().Find(1)->sFldText.toString(), "Line 100-200-3000-0");
    EXPECT_EQ(head.colRptFields().Find(2)->sFldText.toString(), "Frame");  // a text of its own stays
    // Deleting does not take the item out of the stored collection. It stays under its serial with
    // the Remove flag.
    EXPECT_EQ(l.report().SectionById(3)->colRptFields().Find(1)->nFlag, quillon::rptflag::Remove);
    // the caller's definition is not the working copy
    EXPECT_EQ(b->colRptFields().Find(1)->nFlag, 0);
    EXPECT_TRUE(a->colRptFields().Find(1)->sFldText.isEmpty());
}

TEST_F(PmReport, AfterADeletionANewItemTakesTheNextUnusedSerial)
{
    const quillon::RptSectionPtr s = addSection(src, 3, "Lines", 600);
    src.nDetailsSecID = 3;
    // These take the serials 1 to 5. With 3 deleted the next is 6: handing out 3 again would put
    // two items under one key.
    for (int i = 0; i < 5; ++i) addItem(*s, quillon::rptFIELD, 0, 0, 600, 240, "F");
    ReportLayout l(main, src, false);
    PainterModel& m = *l.currentModel();
    m.SelectItem({3, 3}, false);
    m.DeleteSelection();
    // the deleted item keeps its serial until the definition is stored
    EXPECT_EQ(m.addItem(*s->colRptFields().Find(1)).nFldSrNo, 6);
}

TEST_F(PmReport, TheFieldListHasSevenGroupsAndSerialKeys)
{
    const quillon::RptSectionPtr s = addSection(src, 3, "Lines", 600);
    src.nDetailsSecID = 3;
    addItem(*s, quillon::rptLINE, 0, 0, 600, 0);
    addItem(*s, quillon::rptTEXT, 0, 0, 600, 240, std::string(35, 'a'));
    addItem(*s, quillon::rptBOX, 0, 0, 600, 240);
    addItem(*s, quillon::rptSUBREPORT, 0, 0, 600, 240)->sFldName = "Nominees";
    addItem(*s, quillon::rptFIELD, 0, 0, 600, 240, "ACNO")->sFldName = "ACNO";
    // The removed line has serial 6. It gets no node and is not counted either, so the next line
    // is called Line2 although its key is 7T.
    addItem(*s, quillon::rptLINE, 0, 0, 600, 0)->nFlag = quillon::rptflag::Remove;
    addItem(*s, quillon::rptLINE, 0, 0, 600, 0);
    ReportLayout l(main, src, false);
    const std::vector<ReportFieldNode> nodes = reportFieldList(*l.currentModel());
    // The seven groups come first in a fixed order, then the items by serial. An item's key is its
    // serial followed by T; lines and boxes show a number counted per kind, and the 35-letter text
    // is cut short.
    struct Want {
        const char *key, *parent, *text;
        int image;
    } want[] = {
        {"ndText", "", "Text", 4},          {"ndFields", "", "Fields", 5}, {"ndSubReports", "", "SubReports", 6},
        {"ndImages", "", "Images", 3},      {"ndShapes", "", "Shapes", 2}, {"ndLines", "", "Lines", 1},
        {"ndCharts", "", "Charts", 7},      {"1T", "ndLines", "Line1", 1},
        {"2T", "ndText", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 4},
        {"3T", "ndShapes", "Shape1", 2},    {"4T", "ndSubReports", "Nominees", 6},
        {"5T", "ndFields", "ACNO", 5},      {"7T", "ndLines", "Line2", 1},
    };
    // The loop below indexes want by the position in nodes, so unequal sizes have to end the test
    // here.
    ASSERT_EQ(nodes.size(), std::size(want));
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(nodes[i].key.toStdString(), want[i].key) << i;
        EXPECT_EQ(nodes[i].parent.toStdString(), want[i].parent) << i;
        EXPECT_EQ(nodes[i].text.toStdString(), want[i].text) << i;
        EXPECT_EQ(nodes[i].image, want[i].image) << i;
    }
}

}  // namespace
}  // namespace kd::designer
