/*
 * Builds small report definitions in memory, turns them into a LayoutDrawing with drawLayout, and
 * checks the geometry, captions, texts and tool tips that come out. The first tests look at that
 * drawing as plain data in twips, so exact numbers can be compared without painting. The
 * LayoutDrawWindow tests load one shared report into frmRptDraw and check what the window makes of
 * the drawing: scroll positions, painted pixels, pointer read-out, guide lines and keys. The two
 * halves meet in one scale, 15 twips to a pixel and 1440 to an inch. The last test runs the window
 * modally through the designer's entry point and compares the report before and after.
 */
#include <designer/designer.h>
#include <designer/layout_draw.h>

#include "layout_test_support.h"

#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>

#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <vector>

namespace kd::designer {
namespace {

using layout_test::addItem;
using layout_test::addSection;
using layout_test::snapshot;

// Reduces a drawing to its captions in band order, so one comparison shows a missing, surplus or
// misplaced band.
std::vector<QString> layoutDrawCaptions(const LayoutDrawing& d)
{
    std::vector<QString> c;
    for (const LayoutBand& b : d.bands) c.push_back(b.caption);
    return c;
}

// An "X" 100 twips wide, whatever the font.
LayoutStyle layoutDrawFixedX()
{
    // Only the width measurement is replaced; everything else stays as the window itself uses it.
    // Without this the count of X would depend on the fonts installed on the machine.
    LayoutStyle s = frmRptDraw::drawStyle();
    s.xWidth = [](const QFont&) { return 100.0; };
    return s;
}

// Each band starts 200 twips below the end of the one before, and the first starts at 200. Its
// caption sits 20 twips below the band's top.
TEST(LayoutDraw, BandsInPrintOrderOneUnderAnother)
{
    quillon::clsRptReport r;
    addSection(r, 1, "Report Header", 500);
    addSection(r, 2, "Page Header", 300);
    addSection(r, 3, "Details", 400);
    addSection(r, 4, "Page Footer", 200);
    // listed out of print order: the drawing goes by the report's references
    r.nPageFooterSecID = 4;
    r.nDetailsSecID = 3;
    r.nRptHeaderSecID = 1;
    r.nPageHeaderSecID = 2;
    r.nContPgHeaderSecID = 0;  // no band, no caption
    r.nRptFooterSecID = 0;

    const LayoutDrawing d = drawLayout(r, frmRptDraw::drawStyle());
    // Fatal on purpose, since the loop below indexes four bands.
    ASSERT_EQ(d.bands.size(), 4u);
    EXPECT_EQ(layoutDrawCaptions(d), (std::vector<QString>{"R H", "P H", "D E T L", "P F"}));
    struct Want {
        double top, height, captionTop;
        const char* tip;
    };
    // The tops add up from the lengths: 200 + 500 + 200 = 900, then 900 + 300 + 200 = 1400, then
    // 1400 + 400 + 200 = 2000. The tool tip is a fixed text for the kind of band, not the
    // section's name: the section called "Details" shows "Detail".
    const Want want[] = {{200, 500, 220, "Report Header"},
                         {900, 300, 920, "Page Header"},
                         {1400, 400, 1420, "Detail"},
                         {2000, 200, 2020, "Page Footer"}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.bands[i].top, want[i].top);
        EXPECT_EQ(d.bands[i].height, want[i].height);
        EXPECT_EQ(d.bands[i].captionTop, want[i].captionTop);
        EXPECT_EQ(d.bands[i].toolTip, want[i].tip);
    }
    EXPECT_EQ(d.height, 2800);  // last band's end + 600
    EXPECT_EQ(d.width, 21600);
}

// Groups nest around the details: the before bands run from the outer group inwards and the after
// bands from the inner group outwards. The number in a caption is the group's level, so it stays 2
// for the inner group even when the outer one has no before band.
TEST(LayoutDraw, GroupLevelsAroundTheDetails)
{
    struct Case {
        const char* name;
        std::int16_t before1, after1, before2, after2;
        bool twoGroups;
        std::vector<QString> captions;
    };
    const std::vector<Case> cases = {
        {"no groups", 0, 0, 0, 0, false, {"P H", "D E T L", "R F"}},
        {"two groups", 11, 12, 13, 14, true, {"P H", "B F - 1", "B F - 2", "D E T L", "A F - 2", "A F - 1", "R F"}},
        {"outer group without before band", 0, 12, 13, 14, true, {"P H", "B F - 2", "D E T L", "A F - 2", "A F - 1", "R F"}},
        {"inner group without after band", 11, 12, 13, 0, true, {"P H", "B F - 1", "B F - 2", "D E T L", "A F - 1", "R F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quillon::clsRptReport r;
        addSection(r, 2, "PH", 100);
        addSection(r, 3, "Det", 100);
        addSection(r, 6, "RF", 100);
        // All four group sections exist in every case, so a band that is left out is due to the 0
        // in the group and not to an absent section.
        for (std::int16_t id : {11, 12, 13, 14}) addSection(r, id, "G" + std::to_string(id), 100);
        r.nPageHeaderSecID = 2;
        r.nDetailsSecID = 3;
        r.nRptFooterSecID = 6;
        if (c.twoGroups) {
            r.colGroups().Add(1, 1, "outer", c.before1, c.after1);
            r.colGroups().Add(2, 2, "inner", c.before2, c.after2);
        }
        const LayoutDrawing d = drawLayout(r, frmRptDraw::drawStyle());
        EXPECT_EQ(layoutDrawCaptions(d), c.captions);
        // Index 1 is the band right after the page header, which is the outer group's before band
        // only when that group has one.
        if (c.twoGroups && c.before1 > 0) { EXPECT_EQ(d.bands[1].toolTip, "Before Group - 1"); }
    }
}

TEST(LayoutDraw, AMissingSectionDrawsNoBand)
{
    quillon::clsRptReport r;
    addSection(r, 3, "Det", 250);
    r.nRptHeaderSecID = 9;  // not in the definition
    r.nDetailsSecID = 3;
    const LayoutDrawing d = drawLayout(r, frmRptDraw::drawStyle());
    ASSERT_EQ(d.bands.size(), 1u);
    EXPECT_EQ(d.bands[0].caption, "D E T L");
    // The absent header takes neither height nor gap: the details stand at 200, where a first band
    // goes.
    EXPECT_EQ(d.bands[0].top, 200);
}

// An item's place is its stored position plus 30 twips across and its band's top down, so the text
// at 1000, 100 lands at 1030, 1000. Items that are not drawn leave no gap in the list, and the
// others keep the order in which they were added.
TEST(LayoutDraw, ItemsAtTheirPlacesInTheirBand)
{
    quillon::clsRptReport r;
    addSection(r, 1, "RH", 500);
    auto& det = *addSection(r, 3, "Det", 600);
    r.nRptHeaderSecID = 1;
    r.nDetailsSecID = 3;  // band top 200 + 500 + 200 = 900
    auto text = addItem(det, quillon::rptTEXT, 1000, 100, 800, 250, "Name");
    text->bFontBold = true;
    text->iFontSize = 12;
    // The stored colour has red in its lowest byte, the reverse of the usual RRGGBB notation.
    text->lForeColor = 0x0000FF;  // red, in the stored form
    text->sFldName = "lblName";
    addItem(det, quillon::rptLINE, 200, 300, 1500, 0);
    addItem(det, quillon::rptBOX, 0, 0, 500, 500);
    addItem(det, quillon::rptPICTURE, 0, 0, 500, 500);
    addItem(det, quillon::rptCHART, 0, 0, 500, 500);
    addItem(det, quillon::rptSUBREPORT, 400, 50, 300, 200);
    addItem(det, quillon::rptFIELD, 3000, 0, 250, 200);

    const LayoutDrawing d = drawLayout(r, layoutDrawFixedX());
    ASSERT_EQ(d.items.size(), 4u);  // no box, picture or chart

    const LayoutItem& t = d.items[0];
    EXPECT_EQ(t.kind, LayoutItem::Kind::Label);
    EXPECT_EQ(t.rect, QRectF(1030, 1000, 800, 250));
    EXPECT_EQ(t.text, "Name");
    EXPECT_EQ(t.toolTip, "lblName");
    EXPECT_EQ(t.fontName, "Arial");
    EXPECT_EQ(t.fontPoints, 12);
    EXPECT_TRUE(t.bold);
    EXPECT_FALSE(t.italic);
    EXPECT_EQ(t.colour, QColor(255, 0, 0));

    const LayoutItem& l = d.items[1];
    EXPECT_EQ(l.kind, LayoutItem::Kind::Line);
    // A line is given by its two ends: 200 + 30 = 230 to 230 + 1500 = 1730, on row 900 + 300 =
    // 1200.
    EXPECT_EQ(l.line, QLineF(230, 1200, 1730, 1200));
    EXPECT_EQ(l.lineWidth, 1);

    const LayoutItem& sub = d.items[2];
    EXPECT_EQ(sub.rect, QRectF(430, 950, 300, 200));
    EXPECT_EQ(sub.text, "XXX");
    EXPECT_EQ(sub.toolTip, "Sub-Report");

    EXPECT_EQ(d.items[3].text, "XX");  // 2.5 X to the even count
    // The first point lies in the label (1030 to 1830 across, 1000 to 1250 down), the second in
    // the sub-report (430 to 730, 950 to 1150), the third beyond every item.
    EXPECT_EQ(layoutToolTipAt(d, QPointF(1100, 1100)), "lblName");
    EXPECT_EQ(layoutToolTipAt(d, QPointF(500, 1000)), "Sub-Report");
    EXPECT_EQ(layoutToolTipAt(d, QPointF(9000, 1000)), "");

    // On a surface: a tool-tip event's pixel is 15 twips a step; other events are not taken.
    kd::test::ensureApp();
    QWidget surface;
    QHelpEvent over(QEvent::ToolTip, QPoint(80, 70), QPoint(80, 70));  // 1200, 1050 twips: on lblName
    EXPECT_TRUE(showLayoutToolTip(&surface, &over, d));
    EXPECT_EQ(QToolTip::text(), "lblName");
    QHelpEvent beside(QEvent::ToolTip, QPoint(600, 70), QPoint(600, 70));  // 9000 twips: no item
    // The event counts as handled even where no item lies under the pointer; the return value
    // tells the kind of event, not whether a text was found.
    EXPECT_TRUE(showLayoutToolTip(&surface, &beside, d));
    QEvent other(QEvent::Leave);
    EXPECT_FALSE(showLayoutToolTip(&surface, &other, d));
}

// The count is the width divided by the width of one X, rounded to the nearest whole number with
// halves going to the even one.
TEST(LayoutDraw, AsManyXAsTheWidthHolds)
{
    struct Case {
        float width;
        const char* text;
    };
    // With an X of 100 twips, 50 gives 0.5 and so none, 150 gives 1.5 and so two, 350 gives 3.5
    // and so four. Plain rounding up of halves would draw one X for 50, and cutting off would draw
    // one for 150.
    for (const Case& c : {Case{200, "XX"}, Case{40, ""}, Case{50, ""}, Case{150, "XX"}, Case{350, "XXXX"},
                          Case{1000, "XXXXXXXXXX"}}) {
        SCOPED_TRACE(c.width);
        quillon::clsRptReport r;
        auto& det = *addSection(r, 3, "Det", 600);
        r.nDetailsSecID = 3;
        addItem(det, quillon::rptPAGENUMBER, 0, 0, c.width, 200);
        const LayoutDrawing d = drawLayout(r, layoutDrawFixedX());
        ASSERT_EQ(d.items.size(), 1u);
        EXPECT_EQ(d.items[0].text, c.text);
    }
}

// Ticks come every 72 twips, a twentieth of an inch, starting at 72 rather than 0. Every second
// one marks a tenth of an inch, starts at 0.5 instead of 0.75 and is blue; the one on the full
// inch is red and carries the inch number.
TEST(LayoutDraw, RulerTicks)
{
    const std::vector<LayoutRulerTick> ticks = layoutRulerTicks(1440);
    ASSERT_EQ(ticks.size(), 20u);
    EXPECT_EQ(ticks[0].at, 72);
    EXPECT_EQ(ticks[0].from, 0.75);
    EXPECT_FALSE(ticks[0].colour.isValid());  // the ruler's own colour
    EXPECT_EQ(ticks[1].at, 144);
    EXPECT_EQ(ticks[1].from, 0.5);
    EXPECT_EQ(ticks[1].colour, QColor(0, 0, 255));
    EXPECT_EQ(ticks[1].inch, 0);
    EXPECT_EQ(ticks[19].at, 1440);
    EXPECT_EQ(ticks[19].colour, QColor(255, 0, 0));
    EXPECT_EQ(ticks[19].inch, 1);
    // A tick exactly at the given length is included: 1440 / 72 gives 20 ticks, while one twip
    // less drops the last.
    EXPECT_EQ(layoutRulerTicks(1439).size(), 19u);
    EXPECT_EQ(layoutRulerTicks(2880).back().inch, 2);
}

struct LayoutDrawWindow : ::testing::Test {
    quillon::clsRptReport r;
    void SetUp() override
    {
        kd::test::ensureApp();
        auto& det = *addSection(r, 3, "Det", 1000);
        r.nDetailsSecID = 3;  // band top 200
        // With the 30 twips added across, the line starts at 300, which is exactly pixel 20; the
        // pixel checks below rely on this.
        auto line = addItem(det, quillon::rptLINE, 270, 100, 1500, 0);
        line->lForeColor = 0x0000FF;
        addItem(det, quillon::rptBOX, 3000, 300, 600, 600);
    }
};

TEST_F(LayoutDrawWindow, OpensScrolledRightOfTheCaptionColumn)
{
    frmRptDraw w;
    w.Load(r, "Pay-in List");
    EXPECT_EQ(w.windowTitle(), "Preview - Pay-in List");
    // The range begins at minus the width of the caption column, and a value of -1200 puts the
    // layout 1200 twips, or 80 pixels, to the right.
    EXPECT_EQ(w.hsbPainter->minimum(), -1200);
    EXPECT_EQ(w.hsbPainter->value(), -1200);
    EXPECT_TRUE(w.hsbPainter->isEnabled());
    EXPECT_TRUE(w.vsbPainter->isEnabled());
    EXPECT_EQ(w.chkLines->checkState(), Qt::Checked);
    EXPECT_EQ(w.PicBack->pos(), QPoint(80, 0));  // 1200 twips right of the column's left
    EXPECT_EQ(w.PicBack->size(), QSize(1440, 120));  // 21600 x (200 + 1000 + 600) twips

    // The maximum is raised first because a scroll bar cuts a value down to its range. Scrolling
    // by 1500 twips then moves all three panes up by 100 pixels, which keeps the captions and the
    // side ruler level with their bands.
    w.vsbPainter->setMaximum(3000);
    w.vsbPainter->setValue(1500);
    EXPECT_EQ(w.PicBack->pos(), QPoint(80, -100));
    EXPECT_EQ(w.picSectionOutLine->pos(), QPoint(0, -100));
    EXPECT_EQ(w.picSide->pos(), QPoint(0, -100));
}

// The image has the size of PicBack, so its pixel coordinates are twips divided by 15. Probe
// points must keep clear of the grid, whose lines are 9.6 pixels apart: 225, 52 lies between the
// lines near 221 and 230 across and near 48 and 58 down.
TEST_F(LayoutDrawWindow, PaintsTheGridAndItems)
{
    frmRptDraw w;
    w.Load(r, "Pay-in List");
    QImage img(w.PicBack->size(), QImage::Format_RGB32);
    w.PicBack->render(&img);
    // the line: from (30 + 270, 200 + 100) = pixel (20, 20), 1500 twips long
    EXPECT_EQ(QColor(img.pixel(50, 20)), QColor(255, 0, 0));
    // The line ends at pixel 20 + 100 = 120, so 118 is still on it and 125 is past it.
    EXPECT_EQ(QColor(img.pixel(118, 20)), QColor(255, 0, 0));
    EXPECT_NE(QColor(img.pixel(125, 20)), QColor(255, 0, 0));
    // the grid: a line every tenth of an inch (1440 twips = pixel 96)
    EXPECT_EQ(QColor(img.pixel(5, 96)), QColor(231, 231, 231));
    EXPECT_EQ(QColor(img.pixel(5, 95)), QColor(Qt::white));
    // the box leaves no mark inside its place (3030..3630, 500..1100 twips)
    EXPECT_EQ(QColor(img.pixel(225, 52)), QColor(Qt::white));
}

TEST_F(LayoutDrawWindow, PointerPositionInTheCaption)
{
    frmRptDraw w;
    w.Load(r, "Pay-in List");
    // one inch from the left, two from the top of the layout
    QMouseEvent move(QEvent::MouseMove, QPointF(96, 192), QPointF(96, 192), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // The mouse event carries pixels and the window turns them into twips: 96 x 15 = 1440 and 192
    // x 15 = 2880. The title shows them in inches, with four decimals.
    QApplication::sendEvent(w.PicBack, &move);
    EXPECT_EQ(w.pointer(), QPointF(1440, 2880));
    EXPECT_EQ(w.windowTitle(), "Preview - Pay-in List        [X=1.0000 Y=2.0000]");
    // PointerAt takes twips directly: 2160 / 1440 = 1.5 and 720 / 1440 = 0.5.
    w.PointerAt(QPointF(2160, 720));
    EXPECT_TRUE(w.windowTitle().endsWith("[X=1.5000 Y=0.5000]"));
}

TEST_F(LayoutDrawWindow, GuideLinesByKeyAndBox)
{
    frmRptDraw w;
    w.Load(r, "Pay-in List");
    w.PointerAt(QPointF(1500, 750));  // pixel (100, 50)
    // Paints afresh at each call and looks at a point 20 pixels above the pointer, where only the
    // upright guide line can be green.
    auto guideShown = [&] {
        QImage img(w.PicBack->size(), QImage::Format_RGB32);
        w.PicBack->render(&img);
        return QColor(img.pixel(100, 30)) == QColor(0, 128, 0);
    };
    EXPECT_TRUE(w.guideLinesShown());
    EXPECT_TRUE(guideShown());
    QKeyEvent ctrlH(QEvent::KeyPress, Qt::Key_H, Qt::ControlModifier);
    // The keys work through the check box, so box and guide lines must agree after each of them:
    // Ctrl+H clears it and Ctrl+D sets it.
    QApplication::sendEvent(&w, &ctrlH);
    EXPECT_EQ(w.chkLines->checkState(), Qt::Unchecked);
    EXPECT_FALSE(w.guideLinesShown());
    EXPECT_FALSE(guideShown());
    w.chkLines->setTristate(true);
    w.chkLines->setCheckState(Qt::PartiallyChecked);  // grey changes nothing
    EXPECT_FALSE(w.guideLinesShown());
    QKeyEvent ctrlD(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier);
    QApplication::sendEvent(&w, &ctrlD);
    EXPECT_EQ(w.chkLines->checkState(), Qt::Checked);
    EXPECT_TRUE(w.guideLinesShown());
}

// The draw entry blocks until the dialog closes, so the checks and the closing key are queued
// beforehand and run inside the dialog's own event loop.
TEST_F(LayoutDrawWindow, OpenedThroughTheDesignerAndClosedByEscChangesNothing)
{
    installDesigner();
    ASSERT_TRUE(designerWindows().draw);
    const std::string before = snapshot(r);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmRptDraw*>(QApplication::activeModalWidget());
        // A failed assertion here leaves only the lambda, not the test; the flag seen then stays
        // false and is checked after the dialog has closed.
        ASSERT_NE(w, nullptr);
        seen = w->windowTitle() == "Preview - Pay-in List" && w->drawing().bands.size() == 1;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
    });
    designerWindows().draw(2, r, 700, 0, 1, nullptr, "Pay-in List", nullptr);
    EXPECT_TRUE(seen);
    // Compares the whole report as text, so a change to any part that the snapshot covers would
    // show.
    EXPECT_EQ(snapshot(r), before);
}

}  // namespace
}  // namespace kd::designer
