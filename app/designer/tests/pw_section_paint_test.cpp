// The section painter driven headless: opened from the report header
// dialog's parts tree as the program opens it, its controls and captions,
// the rulers' scroll ranges and the field-list panel, items added through
// the toolbar and handed back on OK for the header dialog to store, the
// question on leaving, view mode and an unknown paper.
#include <designer/designer.h>
#include <designer/report_header.h>
#include <designer/section_paint.h>
#include <designer/text_item.h>

#include "painter_fixture.h"
#include "print_fixture.h"

#include <quillon/rpt_main.h>
#include <quillon/rpt_model.h>

#include <widgets/messages.h>

#include <reporttest/golden_pages.h>

#include <QAction>
#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QGraphicsScene>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using kd::designer::DesignerOutcome;
using kd::designer::designerWindows;
using kd::designer::frmRptReport;
using kd::designer::frmRptSectionPaint;
using kd::designer::frmRptTextFld;

namespace {

// Section 1 of 740 holds field numbers 1 to 3, so the tests below expect added items to be
// numbered 4 and 5. Its 1200 twips also fix the default places they check, such as 600 for
// half-way down. 741 differs in its paper code, 999, which is there to find no match.
const char* kPwDefinitions = R"(
@identity Rpt_ID=740 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Pay Slip
Rpt_Short = PSL
Printer_Code = 1
PaperSize_Code = 9
Page_Header = 1
Rpt_Details = 2

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Head     | 1200    | -1                | False
2      | Lines    | 300     | -1                | False

@table RptFields
Sec_ID | Fld_SrNo | Fld_Id | Fld_Name | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Name | Font_Size | Fore_Color | Fld_Printable
1      | 1        | -1     | Title    | rptTEXT  | 300      | 60       | 2000     | 240      | Pay Slip | Arial     | 10        | 0          | True
1      | 2        | -1     | ACNO     | rptFIELD | 300      | 400      | 1000     | 240      | ACNO     | Arial     | 10        | 0          | True
1      | 3        | -1     |          | rptLINE  | 0        | 1000     | 9000     | 0        | Rule     | Arial     | 1         | 0          | True
2      | 1        | -1     | ACNO     | rptFIELD | 300      | 0        | 1000     | 240      | ACNO     | Arial     | 10        | 0          | True

@identity Rpt_ID=741 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Odd Paper
Rpt_Short = ODD
Printer_Code = 1
PaperSize_Code = 999
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len | Section_BackColor | Section_Squeese
1      | Lines    | 600     | -1                | False
)";

using kd::designer_test::fixedTextWidth;
using kd::designer_test::WhenModal;

struct PwSectionPaintTest : kd::designer_test::DesignerFixture {
    std::string definitions() const override { return kPwDefinitions; }

    // Opens the painter from the header's tree and acts in it while it is up.
    bool paint(frmRptReport& h, const char* node, std::function<void(frmRptSectionPaint&)> act)
    {
        // The watcher has to exist before the click, because the click runs the painter modally
        // and comes back only when it is closed. For the same reason act must end by closing the
        // painter, through OK, Cancel or its close box.
        WhenModal<frmRptSectionPaint> w(std::move(act));
        h.ReportInfo_NodeClick(h.Node(node));
        // Tells whether the painter came up at all. The callers expect true, since otherwise the
        // checks inside act would be skipped without a failure.
        return w.seen;
    }
    // A painter on one section of a definition, not shown.
    std::unique_ptr<frmRptSectionPaint> load(quillon::clsRptReport& r, std::int16_t secId, std::uint8_t mode = 2,
                                             frmRptSectionPaint::TextMeasure measure = {})
    {
        auto f = std::make_unique<frmRptSectionPaint>();
        // An empty measure leaves the painter's own in place. A given one is set before Load, so
        // that loading already works with it.
        if (measure) f->setTextMeasure(std::move(measure));
        const quillon::RptSectionPtr s = r.SectionById(secId);
        // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
        // returns a value. The caller must therefore pass the id of a section that the definition
        // has.
        EXPECT_TRUE(s);
        EXPECT_TRUE(f->Load(main, mode, r.nRptID, 0, 1, r.nPaperSizeCode, *s, r, nullptr, "Part", false));
        return f;
    }
    // Names the drawn items by kind and number: slot 1 of an item's data holds the kind and slot 0
    // the number, so "Text" and 1 give "Text1". Scene items with no kind are left out.
    static std::vector<std::string> tags(frmRptSectionPaint& f)
    {
        std::vector<std::string> out;
        // Ascending order lists the items from the bottom of the stack up, where the scene's
        // default is top first. The expected lists rely on this to show the items in the order of
        // their numbers.
        for (QGraphicsItem* i : f.scene()->items(Qt::AscendingOrder))
            if (!i->data(1).toString().isEmpty())
                out.push_back(i->data(1).toString().toStdString() + std::to_string(i->data(0).toInt()));
        return out;
    }
};

TEST_F(PwSectionPaintTest, OpensFromTheHeaderTreeOnThatSectionWithItsControls)
{
    auto h = header(740);
    const QString headNode = h->Node("PH")->text(0);
    // An ASSERT that fails inside the lambda leaves the lambda alone and not the test. This flag
    // is set after the last check and tested outside, so it shows that the checks ran to their
    // end.
    bool checked = false;
    EXPECT_TRUE(paint(*h, "PH", [&](frmRptSectionPaint& f) {
        // The header passes the part's text with the report's name in brackets, and the painter
        // wraps that in its own title. For a part shown as "Page Header" the result is "Section
        // Layout - [Page Header-[Pay Slip]]".
        EXPECT_EQ(f.windowTitle(), "Section Layout - [" + headNode + "-[Pay Slip]]");
        EXPECT_EQ(f.cmdOk->text(), "&OK");
        EXPECT_EQ(f.cmdCancel->text(), "&Cancel");
        EXPECT_EQ(f.cmdSubReport->text(), "Sub &Report");
        EXPECT_FALSE(f.cmdSubReport->isEnabled());
        EXPECT_EQ(f.lblPosition->text(), "X1 = 0.0000 : Y1 = 0.0000 : X2 = 0.0000 : Y2 = 0.0000 ");
        EXPECT_EQ(f.lblFldCaption->text(), "Field List");
        const struct {
            const char* key;
            const char* tip;
            bool checkable;
        } buttons[] = {
            {"tbrLine", "Line (F2)", false},
            {"tbrShape", "Box (F3)", false},
            {"tbrText", "Text (F5)", false},
            {"tbrGrid", "Show/Hide Grid lines (Ctrl + G)", true},
            {"tbrFieldList", "Show Field List (Ctrl + F)", true},
            {"tbrLetMeModify", "Click to Modify the Section (Ctrl + M)", true},
        };
        for (const auto& b : buttons) {
            auto* a = f.tlbPainter->findChild<QAction*>(b.key);
            ASSERT_NE(a, nullptr) << b.key;
            EXPECT_EQ(a->toolTip(), b.tip) << b.key;
            EXPECT_EQ(a->isCheckable(), b.checkable) << b.key;
        }
        EXPECT_FALSE(f.tbrLetMeModify->isChecked());
        // The helper returns a list of faults, so comparing it with an empty list prints the
        // faults themselves when a toolbar fails, together with the toolbar's object name.
        for (const QToolBar* bar : {f.tlbPainter, f.tlbFormat})
            EXPECT_EQ(kd::designer_test::toolbarFaceFaults(*bar), std::vector<std::string>{})
                << bar->objectName().toStdString();
        // A4 portrait, the section's own length
        EXPECT_EQ(f.canvasWidth(), 11906);
        // Canvas sizes are in twips, 1440 to the inch. The 210 mm of A4 are 210 / 25.4 * 1440 =
        // 11905.5, hence the 11906 above, while the height is Sec_Len as stored.
        EXPECT_EQ(f.canvasHeight(), 1200);
        EXPECT_EQ(tags(f), (std::vector<std::string>{"Text1", "Field2", "Line3"}));
        // Keys are built in two ways. Texts and fields use the field's own number, so ACNO is
        // "2F", but lines are counted among themselves, so field 3 is "1L" and reads "Line1". The
        // title's node shows its Fld_Text, "Pay Slip", and not its Fld_Name, "Title".
        struct Node {
            const char* key;
            const char* parent;
            const char* text;
        } nodes[] = {{"ndFields", "", "Fields"}, {"ndImages", "", "Images"}, {"ndShapes", "", "Shapes"},
                     {"ndLines", "", "Lines"},   {"ndCharts", "", "Charts"}, {"1F", "ndFields", "Pay Slip"},
                     {"2F", "ndFields", "ACNO"}, {"1L", "ndLines", "Line1"}};
        int all = 0;
        // The iterator goes through children as well as top-level nodes: five groups and three
        // items make 8. The count catches a surplus node, which the lookups by key below would not
        // notice.
        for (QTreeWidgetItemIterator it(f.trvField); *it; ++it) ++all;
        EXPECT_EQ(all, 8);
        for (const Node& n : nodes) {
            QTreeWidgetItem* item = f.Node(n.key);
            ASSERT_NE(item, nullptr) << n.key;
            EXPECT_EQ(item->text(0).toStdString(), n.text) << n.key;
            // A node keeps its key in the user role of column 0. A top-level node has no parent
            // and is compared with the empty string.
            EXPECT_EQ(item->parent() ? item->parent()->data(0, Qt::UserRole).toString().toStdString() : "",
                      n.parent)
                << n.key;
        }
        checked = true;
        f.cmdCancel_Click();
    }));
    EXPECT_TRUE(checked);
    EXPECT_EQ(answers.count(), 0u);  // nothing changed: nothing asked
    EXPECT_TRUE(h->isEnabled());
    EXPECT_FALSE(h->Unsaved());
}

TEST_F(PwSectionPaintTest, AFieldShowsAsManyXAsItsWidthHoldsInItsFont)
{
    quillon::clsRptReport* r = definition(740);
    ASSERT_TRUE(r);
    // A reference into the loaded definition, so that a width set in the loop is what the next
    // painter loads. The change stays in memory.
    quillon::clsRptField& field = *r->SectionById(1)->colRptFields().Find(2);
    const struct {
        float width;
        const char* caption;
    } cases[] = {{1000, "XXXXXXXX"}, {1020, "XXXXXXXX"}, {1140, "XXXXXXXXXX"}, {60, ""}};
    // The expected counts fit a character width of 120 with halves rounded to even: 1020 / 120 =
    // 8.5 gives 8, 1140 / 120 = 9.5 gives 10, and 60 / 120 = 0.5 gives an empty caption.
    for (const auto& c : cases) {
        field.iFldXLen = c.width;
        auto f = load(*r, 1, 2, fixedTextWidth);
        // An item is addressed by section id and then field number, so {1, 2} is the ACNO field of
        // the Head section.
        EXPECT_EQ(f->LabelCaption({1, 2}).toStdString(), c.caption) << c.width;
    }
}

TEST_F(PwSectionPaintTest, ScrollRangesGoHalfAnInchBeyondTheCanvasOrNowhere)
{
    quillon::clsRptReport* r = definition(740);
    // Set before the painter is loaded, because the canvas takes its height from the section at
    // that time.
    r->SectionById(1)->iSecLen = 10000;
    auto f = load(*r, 1);
    // The arguments are the visible width and height. Of the 10000 high canvas 4000 can be seen,
    // so the bar runs to 10000 + 500 - 4000 = 6500. The 11906 of width fit into 20000, which
    // leaves that bar without a range.
    f->ScrollRanges(20000, 4000);
    EXPECT_EQ(f->vsbPainter->maximum(), 6500);
    EXPECT_EQ(f->hsbPainter->maximum(), f->hsbPainter->minimum());  // the paper's width fits
    // Now the other way round: the height of 10000 fits into 12000 and the width does not fit into
    // 6000, giving 11906 + 500 - 6000 = 6406.
    f->ScrollRanges(6000, 12000);
    EXPECT_EQ(f->vsbPainter->maximum(), f->vsbPainter->minimum());
    EXPECT_EQ(f->hsbPainter->maximum(), 11906 + 500 - 6000);
}

TEST_F(PwSectionPaintTest, TheFieldListPanelKeepsItsSmallestSize)
{
    quillon::clsRptReport* r = definition(740);
    auto f = load(*r, 1);
    f->resize(1000, 700);
    const struct {
        double w, h, expectW, expectH;
    } cases[] = {{500, 1000, 721, 1501}, {720, 1500, 721, 1501}, {721, 1501, 721, 1501}, {3000, 2500, 3000, 2500}};
    // One painter serves the four cases in turn, so a size must depend on the arguments and not on
    // the size before. 720 by 1500 is just under the least and is raised to 721 by 1501, which
    // itself passes unchanged.
    for (const auto& c : cases) {
        f->PanelResize(c.w, c.h);
        EXPECT_EQ(f->panelWidth(), c.expectW) << c.w;
        EXPECT_EQ(f->panelHeight(), c.expectH) << c.h;
    }
}

TEST_F(PwSectionPaintTest, OutsideModifyModeTheToolbarAddsNothingAndSaysWhy)
{
    quillon::clsRptReport* r = definition(740);
    auto f = load(*r, 1);
    // Triggering the button outside modify mode raises the message and must leave the model alone.
    // The matching key is silent in that state, as the test of the keys shows.
    f->tbrLine->trigger();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "To add or edit control/ properties you must enable 'Modify Section' Button on toolbar");
    EXPECT_FALSE(f->Changed());
    EXPECT_EQ(f->model().items().size(), 3u);
    // the grid still works
    const std::size_t before = f->scene()->items().size();
    // The grid is drawn as extra scene items, so it is measured by the scene and not by the model.
    // It needs no modify mode, hence no second message.
    f->tbrGrid->trigger();
    EXPECT_GT(f->scene()->items().size(), before);
    EXPECT_EQ(answers.count(), 1u);
}

TEST_F(PwSectionPaintTest, TextAndLineAddedThroughTheToolbarAreStoredByTheHeadersOk)
{
    auto h = header(740);
    EXPECT_TRUE(paint(*h, "PH", [&](frmRptSectionPaint& f) {
        f.tbrLetMeModify->trigger();
        ASSERT_TRUE(f.tbrLetMeModify->isChecked());
        // With no position marked the line goes to 50 across and 1200 / 2 = 600 down, 1500 long.
        // It is added before MarkRulers is called, which would otherwise move it to the marked
        // place.
        f.tbrLine->trigger();  // no pointer yet: at the top cursor, half-way down
        {
            // The text button opens its own modal dialog on top of the painter, so this second
            // watcher must be in place before the trigger, just as the one for the painter was.
            WhenModal<frmRptTextFld> text([](frmRptTextFld& d) {
                d.txtTextField->setPlainText("Branch");
                d.cmdOk_Click();
            });
            f.MarkRulers(2000, 600);
            f.tbrText->trigger();
            EXPECT_TRUE(text.seen);
        }
        EXPECT_TRUE(f.Changed());
        // New items take the next number of the section whatever their kind, so the line is 4 and
        // the text 5. The tree keys follow from that: "2L" for the second line, "5F" for the text.
        EXPECT_EQ(tags(f), (std::vector<std::string>{"Text1", "Field2", "Line3", "Line4", "Text5"}));
        EXPECT_NE(f.Node("2L"), nullptr);
        ASSERT_NE(f.Node("5F"), nullptr);
        EXPECT_EQ(f.Node("5F")->text(0), "Branch");
        f.cmdOk_Click();
    }));
    EXPECT_EQ(answers.count(), 0u);
    // The painter's OK has handed the section back but the header still counts as unsaved. The
    // queries below come after the header's own OK for this reason.
    EXPECT_TRUE(h->Unsaved());
    h->cmdOk_Click();
    const std::string where = "FROM RptFields WHERE Rpt_ID = 740 AND Rpt_UserID = 1 AND Sec_ID = 1";
    EXPECT_EQ(count("SELECT COUNT(*) " + where), 5);
    // The new line and the new text both lie at 600, so the type is needed to tell them apart, and
    // the position tells the new line from the old one at 1000. The stored text spells out x, y,
    // length and height.
    EXPECT_EQ(scalar("SELECT Fld_Text " + where + " AND Fld_Type = 1007 AND Fld_YPos = 600").toString(),
              "Line 50-600-1500-0");
    EXPECT_EQ(count("SELECT Fld_XLen " + where + " AND Fld_Type = 1007 AND Fld_YPos = 600"), 1500);
    EXPECT_EQ(count("SELECT Fld_XPos " + where + " AND Fld_Text = 'Branch'"), 2000);
    EXPECT_EQ(count("SELECT Fld_YPos " + where + " AND Fld_Text = 'Branch'"), 600);
    // The text dialog was given no name; the item takes its text as its name.
    EXPECT_EQ(scalar("SELECT Fld_Name " + where + " AND Fld_Text = 'Branch'").toString(), "Branch");
}

TEST_F(PwSectionPaintTest, GoldenPagesPrintTheSectionAsThePainterLeftIt)
{
    kd::reporttest::ReportLayouts layouts({kPwDefinitions});
    // This test works on a report file of its own, so the designer's main object is switched to
    // it. The header dialog is loaded with the same one, and the printing below reads what that
    // dialog stored.
    kd::designer::testing::useRptMain([&] { return layouts.main(); });
    {
        auto h = std::make_unique<frmRptReport>();
        ASSERT_TRUE(h->Load(layouts.main(), 740, 0, 1, nullptr, false));
        h->show();
        EXPECT_TRUE(paint(*h, "PH", [&](frmRptSectionPaint& f) {
            f.tbrLetMeModify->trigger();
            WhenModal<frmRptTextFld> text([](frmRptTextFld& d) {
                d.txtTextField->setPlainText("Branch Office");
                d.cmdOk_Click();
            });
            f.MarkRulers(4500, 60);
            f.tbrText->trigger();
            f.cmdOk_Click();
        }));
        // Stores the painted section. Without this the pages would be printed from the definition
        // as it stood before painting.
        h->cmdOk_Click();
    }
    auto report = std::make_shared<quillon_test::LoggingReport>();
    // The id picks the stored definition to print, which must be the 740 of user 1 that was just
    // saved. The single row supplies the value for the ACNO fields.
    report->oRptID()->nRptID = 740;
    report->oRptID()->nRptUserId = 1;
    report->src->rows = {{{"ACNO", dao::Variant(std::string("RD-0042"))}}};
    const kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts, report);
    kd::reporttest::expectGoldenPages(KD_DESIGNER_GOLDEN_DIR, "pw_section_painted", pages);
    ASSERT_EQ(pages.size(), 1u);
    // Asks for the new text at its marked place directly, so the check holds by itself even when
    // the golden pages are written anew. The ASSERT before it guards the access to the first page.
    EXPECT_NE(std::find(pages[0].begin(), pages[0].end(), "4500,60 Branch Office"), pages[0].end());
}

TEST_F(PwSectionPaintTest, CancelAsksOnlyWhenTheSectionChanged)
{
    auto h = header(740);
    // The answers are used up in this order: No for the Cancel button, then Yes for the close box.
    answers.no().yes();
    bool stayed = false;
    EXPECT_TRUE(paint(*h, "PH", [&](frmRptSectionPaint& f) {
        f.tbrLetMeModify->trigger();
        f.tbrLine->trigger();
        f.cmdCancel_Click();  // No: stays open
        // Has to be read here, between the two attempts, because the painter is gone by the time
        // paint returns.
        stayed = f.isVisible();
        f.close();  // the close box, Yes: goes
    }));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.messages()[0].title, answers.messages()[1].title);
    // rfind with position 0 can match at the start only, so this checks that the title begins with
    // the prefix.
    EXPECT_EQ(answers.messages()[0].title.rfind("Section Layout - [", 0), 0u);
    EXPECT_FALSE(h->Unsaved());
    // The line drawn in the painter was dropped with it: the header's definition still has its
    // three fields and nothing to save.
    EXPECT_EQ(h->Report()->SectionById(1)->colRptFields().Count(), 3);
}

TEST_F(PwSectionPaintTest, ViewModeEditsNothingAndHandsNothingBack)
{
    quillon::clsRptReport* r = definition(740);
    quillon::clsRptSection& s = *r->SectionById(1);
    s.colRptFields().Find(1)->iFldXPos = 333;  // a caller's value the painter must not touch
    DesignerOutcome o;
    {
        WhenModal<frmRptSectionPaint> w([](frmRptSectionPaint& f) {
            EXPECT_FALSE(f.tbrLetMeModify->isEnabled());
            f.tbrLetMeModify->setChecked(true);  // even forced on
            f.tbrLine->trigger();
            f.cmdOk_Click();
        });
        // Called through the window table and not through the header, with mode 4 for viewing. The
        // caption is passed in as it is, so the title shows "Head" without a report name after it.
        o = designerWindows().sectionPaint(4, 740, 0, 1, 9, s, *r, nullptr, "Head", false, nullptr);
        EXPECT_TRUE(w.seen);
    }
    // Action 2 with nothing modified is also what the header dialog reports when it is left
    // without saving, so a caller can treat both alike.
    EXPECT_EQ(o.nAction, 2);
    EXPECT_FALSE(o.bModified);
    ASSERT_EQ(answers.count(), 2u);  // the line refused, as outside modify mode
    EXPECT_EQ(answers.messages()[0].text,
              "To add or edit control/ properties you must enable 'Modify Section' Button on toolbar");
    EXPECT_EQ(answers.last().text, "View Mode !!! Update Not Allowed");
    EXPECT_EQ(answers.last().title, "Section Layout - [Head]");
    EXPECT_EQ(s.colRptFields().Count(), 3);
    EXPECT_EQ(s.colRptFields().Find(1)->iFldXPos, 333);
}

TEST_F(PwSectionPaintTest, KeysStandForTheirButtonsOnlyInModifyMode)
{
    quillon::clsRptReport* r = definition(740);
    auto f = load(*r, 1);
    f->show();
    // Ctrl+M is the one key here that acts while modify mode is off. F2 and Ctrl+G do nothing,
    // although the grid's toolbar button works in that state.
    QTest::keyClick(f.get(), Qt::Key_F2);  // modify mode off: nothing, not even a message
    QTest::keyClick(f.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_FALSE(f->tbrGrid->isChecked());
    EXPECT_EQ(f->model().items().size(), 3u);
    EXPECT_EQ(answers.count(), 0u);

    QTest::keyClick(f.get(), Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(f->tbrLetMeModify->isChecked());
    QTest::keyClick(f.get(), Qt::Key_F2, Qt::ShiftModifier);  // Shift: nothing
    EXPECT_EQ(f->model().items().size(), 3u);
    QTest::keyClick(f.get(), Qt::Key_F2);
    QTest::keyClick(f.get(), Qt::Key_F3);
    ASSERT_EQ(f->model().items().size(), 5u);
    // Without a pointer position both new items start at 50 across and are centred by height. The
    // line has no height and lands at 1200 / 2 = 600.
    const quillon::clsRptField& line = *f->model().item({1, 4});
    EXPECT_EQ(line.iFldType, quillon::rptLINE);
    EXPECT_EQ(line.iFldXPos, 50);
    EXPECT_EQ(line.iFldYPos, 600);
    const quillon::clsRptField& box = *f->model().item({1, 5});
    EXPECT_EQ(box.iFldType, quillon::rptBOX);
    EXPECT_EQ(box.iFldXPos, 50);
    EXPECT_EQ(box.iFldYPos, 172);  // (1200 - 855) / 2, the half to even
    EXPECT_EQ(box.iFldXLen, 1050);
    EXPECT_EQ(box.iFldYLen, 855);
    // Boxes are counted among themselves like lines, so field 5 is the first shape.
    EXPECT_EQ(f->Node("1S")->text(0), "Shape1");

    QTest::keyClick(f.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(f->tbrGrid->isChecked());
    // The field list is on when the painter opens, so the first Ctrl+F switches it off and hides
    // its panel.
    QTest::keyClick(f.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(f->tbrFieldList->isChecked());
    EXPECT_FALSE(f->picFieldList->isVisible());
    QTest::keyClick(f.get(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(f->tbrLetMeModify->isChecked());
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(PwSectionPaintTest, OnlyThePointerOnTheCanvasPlacesTheNextItem)
{
    quillon::clsRptReport* r = definition(740);
    auto f = load(*r, 1);
    f->resize(1000, 700);
    f->show();
    QWidget* view = f->fraRegion->viewport();
    // 15 twips a pixel: (100, 20) is (1500, 300) on the canvas, (100, 200) below its 1200 twips
    QTest::mouseMove(view, QPoint(100, 20));
    EXPECT_EQ(f->markX(), 1500);
    EXPECT_EQ(f->markY(), 300);
    // 200 pixels are 3000 twips, below the canvas, so the whole move is ignored. The x of 120
    // pixels would be 1800 and is not taken either, which leaves the mark at 1500, 300.
    QTest::mouseMove(view, QPoint(120, 200));
    EXPECT_EQ(f->markX(), 1500);
    EXPECT_EQ(f->markY(), 300);
    f->tbrLetMeModify->trigger();
    f->tbrLine->trigger();
    const quillon::clsRptField& line = *f->model().item({1, 4});
    EXPECT_EQ(line.iFldXPos, 1500);
    EXPECT_EQ(line.iFldYPos, 300);
}

TEST_F(PwSectionPaintTest, ABoxOnALowCanvasTakesTwoThirdsOfItsHeight)
{
    quillon::clsRptReport* r = definition(740);
    r->SectionById(2)->iSecLen = 600;
    auto f = load(*r, 2);
    f->tbrLetMeModify->trigger();
    // A mark of 0, 0 is not used as a place. The box goes to 135 across, not to the 50 it gets
    // when no position was marked.
    f->MarkRulers(0, 0);  // the pointer on the edge: the template's place
    f->tbrShape->trigger();
    f->tbrShape->trigger();
    // The usual height of 855 does not fit into 600, so the box gets 600 * 2 / 3 = 400 and is
    // centred at (600 - 400) / 2 = 100. Both boxes land on the same spot, since adding one does
    // not move the mark. They are numbered after the section's one field.
    for (std::int16_t n : {2, 3}) {
        const quillon::clsRptField& box = *f->model().item({2, n});
        EXPECT_EQ(box.iFldXPos, 135) << n;
        EXPECT_EQ(box.iFldYPos, 100) << n;
        EXPECT_EQ(box.iFldYLen, 400) << n;
    }
    EXPECT_EQ(f->model().item({2, 3})->sFldText.toString(), "Box 135-100-1050-400");
}

TEST_F(PwSectionPaintTest, AnUnknownPaperIsNamedAndTheCanvasKeepsAWidth)
{
    quillon::clsRptReport* r = definition(741);
    // Drops whatever was said while the definition was being read, so that the count below covers
    // the painter's load alone.
    answers.clear();
    ASSERT_TRUE(r);
    auto f = load(*r, 1);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_NE(answers.last().text.find("999"), std::string::npos) << answers.last().text;
    EXPECT_EQ(f->canvasWidth(), frmRptSectionPaint::kCanvasWidth);
}

}  // namespace

TEST_F(PwSectionPaintTest, TheFieldListPanelIsSizedByItsLeftRightAndBottomEdges)
{
    quillon::clsRptReport* r = definition(740);
    // the panel starts at 8010, 780 twips, 3165 by 3840 (211 by 256 pixels)
    const struct {
        const char* what;
        QPoint from, to;
        Qt::CursorShape pointer;
        double left, width, height;
    } cases[] = {
        {"right edge out", {205, 128}, {225, 128}, Qt::SizeHorCursor, 8010, 3465, 3840},
        {"right edge in past the least", {205, 128}, {35, 128}, Qt::SizeHorCursor, 8010, 721, 3840},
        {"left edge out", {2, 128}, {-18, 128}, Qt::SizeHorCursor, 7710, 3465, 3840},
        // the right edge stays where it was
        {"left edge in past the least", {2, 128}, {202, 128}, Qt::SizeHorCursor, 10454, 721, 3840},
        {"bottom edge down", {100, 250}, {100, 270}, Qt::SizeVerCursor, 8010, 3165, 4140},
        {"bottom edge up past the least", {100, 250}, {100, 80}, Qt::SizeVerCursor, 8010, 3165, 1501},
        {"bare but no edge: nothing", {4, 128}, {40, 200}, Qt::ArrowCursor, 8010, 3165, 3840},
    };
    for (const auto& c : cases) {
        // A new painter for each case, so that every drag starts from the same place and size.
        auto f = load(*r, 1);
        f->resize(1000, 700);
        f->show();
        f->PanelResize(3165, 3840);
        const Qt::CursorShape shown = kd::designer_test::panelEdgeDrag(f->picFieldList, c.from, c.to);
        EXPECT_EQ(shown, c.pointer) << c.what;
        EXPECT_EQ(f->panelWidth(), c.width) << c.what;
        EXPECT_EQ(f->panelHeight(), c.height) << c.what;
        EXPECT_EQ(f->picFieldList->x(), static_cast<int>(std::lround(c.left / 15))) << c.what;
        // The tree is 225 twips narrower than the panel and follows it down to the least width:
        // (721 - 225) / 15 is 33 pixels when rounded.
        EXPECT_EQ(f->trvField->width(), static_cast<int>(std::lround((c.width - 225) / 15))) << c.what;
    }
}

TEST_F(PwSectionPaintTest, ThePanelsTopEdgeShowsTheSizingPointerButDoesNotMove)
{
    quillon::clsRptReport* r = definition(740);
    auto f = load(*r, 1);
    f->resize(1000, 700);
    f->show();
    // the caption covers the top strip; the panel alone still answers there
    const QRect before = f->picFieldList->geometry();
    // The pointer shape comes from the edge the drag starts on, while the panel's geometry must be
    // the same as before the drag.
    EXPECT_EQ(kd::designer_test::panelEdgeDrag(f->picFieldList, {100, 3}, {100, -30}), Qt::SizeVerCursor);
    EXPECT_EQ(f->picFieldList->geometry(), before);
    // moving over the tree takes the sizing pointer off
    QMouseEvent over(QEvent::MouseMove, QPointF(20, 20), QPointF(), Qt::NoButton, Qt::NoButton, {});
    // The event is sent straight to the tree's viewport and handled before the call returns, so
    // the pointer can be checked on the next line.
    QApplication::sendEvent(f->trvField->viewport(), &over);
    EXPECT_EQ(f->picFieldList->cursor().shape(), Qt::ArrowCursor);
}
