/*
 * Checks frmRptPaintPreview, which draws a report's sections one below the other and can zoom, and
 * the list from which a stored definition is chosen for it. The first tests load reports built in
 * memory and check the drawing, the zoom steps, the painting and the scrolling. The
 * LayoutPreviewList tests read definitions from a text through the database fixture, open the list
 * and preview the chosen row. Modal windows are driven by a timer queued before the call that
 * blocks, and message boxes are met by answers scripted in advance.
 */
#include <designer/designer.h>
#include <designer/layout_preview.h>

#include "layout_test_support.h"
#include "agency_rpt_main.h"
#include "rpt_db_fixture.h"

#include <quillon/rpt_enums.h>
#include <quillon/rpt_model.h>
#include <shell/forms.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <testsupport/qtapp.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QHeaderView>
#include <QStyle>
#include <QSignalSpy>
#include <QTimer>

#include <vector>

namespace kd::designer {
namespace {

using layout_test::addItem;
using layout_test::addSection;
using layout_test::snapshot;

// No section reference of the report is set here, and still every section is drawn: the preview
// goes by the order of the sections in the definition and uses their own names as captions.
TEST(LayoutPreview, SectionsOneBelowTheOther)
{
    kd::test::ensureApp();
    struct Case {
        std::vector<std::int16_t> lengths;
        std::vector<double> origins, captions;
        int frameHeight, vsbMax;
    };
    // The next top is the last one plus its length plus 100: 200 + 500 + 100 = 800, then 800 + 800
    // + 100 = 1700. A caption stands 200 above its band. Both frame heights equal 200 plus, for
    // each section, its length and 300: 500 + 800 + 300 + 3 x 300 + 200 = 2700.
    const std::vector<Case> cases = {
        {{700}, {200}, {0}, 1200, 3040},
        {{500, 800, 300}, {200, 800, 1700}, {0, 600, 1500}, 2700, 3340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengths.size());
        quillon::clsRptReport r;
        const char* names[] = {"Report Top", "Rows", "Totals"};
        for (std::size_t i = 0; i < c.lengths.size(); ++i)
            addSection(r, static_cast<std::int16_t>(5 + i), names[i], c.lengths[i]);
        frmRptPaintPreview w;
        w.Load(r);
        const LayoutDrawing& d = w.drawing();
        ASSERT_EQ(d.bands.size(), c.lengths.size());
        for (std::size_t i = 0; i < d.bands.size(); ++i) {
            EXPECT_EQ(d.bands[i].top, c.origins[i]);
            EXPECT_EQ(d.bands[i].captionTop, c.captions[i]);
            EXPECT_EQ(d.bands[i].caption, names[i]);
        }
        EXPECT_EQ(w.frameTwips(), QRect(30, 100, 20000, c.frameHeight));
        EXPECT_EQ(w.vsbPainter->minimum(), 480);
        EXPECT_EQ(w.vsbPainter->value(), 480);
        EXPECT_EQ(w.vsbPainter->maximum(), c.vsbMax);
        EXPECT_EQ(w.hsbPainter->minimum(), 30);
        EXPECT_EQ(w.hsbPainter->maximum(), 8000);
        EXPECT_TRUE(w.hsbPainter->isEnabled());
        EXPECT_EQ(w.windowTitle(), "Report Preview");
    }
}

// One item of each kind that matters, all in the second section, so that the places also prove the
// section's origin is added. The tests index the drawn items in the order they are added here:
// line, text, chart, field.
struct LayoutPreviewItems : ::testing::Test {
    quillon::clsRptReport r;
    void SetUp() override
    {
        kd::test::ensureApp();
        addSection(r, 1, "Header", 500);
        auto& det = *addSection(r, 2, "Detail", 800);  // origin 800
        auto line = addItem(det, quillon::rptLINE, 1000, 100, 500, 0);
        line->iFontSize = 3;  // a line keeps its width in its font size
        line->lForeColor = 0x00FF00;
        auto text = addItem(det, quillon::rptTEXT, 1000, 100, 500, 200, "Total");
        text->iFontSize = 12;
        text->bFontItalic = true;
        text->sFldName = "lblTotal";
        addItem(det, quillon::rptBOX, 0, 0, 500, 500);
        addItem(det, quillon::rptPICTURE, 0, 0, 500, 500);
        addItem(det, quillon::rptSUBREPORT, 0, 0, 500, 500);
        addItem(det, quillon::rptCHART, 2000, 300, 250, 200);
        addItem(det, quillon::rptFIELD, 3000, 400, 1000, 200);
    }
};

TEST_F(LayoutPreviewItems, ItemsOneTwipToOneTwip)
{
    LayoutStyle s = frmRptPaintPreview::previewStyle();
    s.xWidth = [](const QFont&) { return 100.0; };
    const LayoutDrawing d = drawLayout(r, s);
    // The choice of kinds differs from the other drawing's: here the chart is drawn and the
    // sub-report is not.
    ASSERT_EQ(d.items.size(), 4u);  // no box, picture or sub-report
    EXPECT_EQ(d.items[0].kind, LayoutItem::Kind::Line);
    // No 30 twips are added across in this style, so x stays 1000; y is the origin 800 plus 100.
    EXPECT_EQ(d.items[0].line, QLineF(1000, 900, 1500, 900));
    EXPECT_EQ(d.items[0].lineWidth, 3);
    EXPECT_EQ(d.items[0].colour, QColor(0, 255, 0));
    EXPECT_EQ(d.items[1].rect, QRectF(1000, 900, 500, 200));
    EXPECT_EQ(d.items[1].text, "Total");
    EXPECT_EQ(d.items[1].toolTip, "lblTotal");
    EXPECT_EQ(d.items[1].fontPoints, 12);
    EXPECT_TRUE(d.items[1].italic);
    EXPECT_EQ(d.items[2].rect, QRectF(2000, 1100, 250, 200));  // the chart: a row of X
    // 250 twips hold 2.5 X of 100 each, which rounds to the even count of two.
    EXPECT_EQ(d.items[2].text, "XX");
    EXPECT_EQ(d.items[3].text, "XXXXXXXXXX");
}

// Positions across, widths and heights follow the factor, while tops, bands and the frame stay as
// they are. Each step starts from the full-scale values and not from the step before: going from
// 0.8 to 0.6 puts the text at 600, where multiplying on would give 480.
TEST_F(LayoutPreviewItems, ZoomStepsScaleAcrossOnly)
{
    frmRptPaintPreview w;
    w.Load(r);
    // Held as a copy, because each zoom step changes the window's own drawing and the values are
    // compared again at the end.
    const LayoutDrawing first = w.drawing();
    const QString fieldText = first.items[3].text;
    const QRect frame = w.frameTwips();
    struct Case {
        int index;
        double factor, x1, x2, left, width, height, font, lineWidth;
    };
    // Font and line width do not simply follow the factor. The 12 point font becomes 8, 6 and 4,
    // where the factors alone would give 9.6, 7.2 and 4.8, and the line of width 3 is drawn 2 wide
    // at all three reduced steps.
    const std::vector<Case> cases = {
        {0, 0.8, 800, 1200, 800, 400, 160, 8, 2},
        {1, 0.6, 600, 900, 600, 300, 120, 6, 2},
        {2, 0.4, 400, 600, 400, 200, 80, 4, 2},
        {3, 1.0, 1000, 1500, 1000, 500, 200, 12, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        w.ZoomStep(c.index);
        EXPECT_EQ(w.zoom(), c.factor);
        const LayoutDrawing& d = w.drawing();
        ASSERT_EQ(d.items.size(), 4u);
        EXPECT_DOUBLE_EQ(d.items[0].line.x1(), c.x1);
        EXPECT_DOUBLE_EQ(d.items[0].line.x2(), c.x2);
        EXPECT_EQ(d.items[0].line.y1(), 900);  // tops keep their full-scale values
        EXPECT_EQ(d.items[0].lineWidth, c.lineWidth);
        EXPECT_DOUBLE_EQ(d.items[1].rect.left(), c.left);
        EXPECT_DOUBLE_EQ(d.items[1].rect.width(), c.width);
        EXPECT_DOUBLE_EQ(d.items[1].rect.height(), c.height);
        EXPECT_EQ(d.items[1].rect.top(), 900);
        EXPECT_DOUBLE_EQ(d.items[1].fontPoints, c.font);
        EXPECT_EQ(d.items[3].text, fieldText);  // the count of X is kept
        EXPECT_EQ(w.frameTwips(), frame);
        EXPECT_EQ(d.bands[1].top, 800);
    }
    // "50%" twice, then "100%": back to the first drawing
    w.ZoomStep(1);
    // Repeating a step must change nothing, which would fail if the factor were applied to an
    // already reduced drawing.
    const double once = w.drawing().items[1].rect.left();
    w.ZoomStep(1);
    EXPECT_EQ(w.drawing().items[1].rect.left(), once);
    w.ZoomStep(3);
    // Compared for exact equality, so returning to full scale may leave no rounding residue from
    // the earlier steps.
    for (std::size_t i = 0; i < first.items.size(); ++i) {
        EXPECT_EQ(w.drawing().items[i].rect, first.items[i].rect);
        EXPECT_EQ(w.drawing().items[i].line, first.items[i].line);
        EXPECT_EQ(w.drawing().items[i].fontPoints, first.items[i].fontPoints);
    }
}

// The menu must be open when sendEvent returns, so it may not block until a choice is made.
TEST_F(LayoutPreviewItems, ZoomFromTheFramesMenu)
{
    frmRptPaintPreview w;
    w.Load(r);
    w.show();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10), w.fraPreview->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(w.fraPreview, &menu);
    EXPECT_TRUE(w.mnuPreview->isVisible());
    std::vector<QString> names;
    for (QAction* a : w.mnuPreview->actions()) names.push_back(a->text());
    EXPECT_EQ(names, (std::vector<QString>{"75%", "50%", "25%", "100%"}));
    // The entries' texts differ from the factors they set: index 2 reads "25%" and gives 0.4. The
    // action is found by its object name, so this does not depend on the text.
    w.mnuPreview->findChild<QAction*>("mnuPreviewPer2")->trigger();
    EXPECT_EQ(w.zoom(), 0.4);
    EXPECT_DOUBLE_EQ(w.drawing().items[1].fontPoints, 4);
    w.mnuPreview->hide();
}

TEST_F(LayoutPreviewItems, PaintsLinesAtTheirPlaces)
{
    frmRptPaintPreview w;
    w.Load(r);
    QImage img(w.fraPreview->size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    w.fraPreview->render(&img);
    // the line: x 1000..1500, y 900 twips = pixels 67..100 on row 60, 3 pixels wide
    EXPECT_EQ(QColor(img.pixel(80, 60)), QColor(0, 255, 0));
    EXPECT_NE(QColor(img.pixel(110, 60)), QColor(0, 255, 0));
    // The two probe points swap roles: 50 lies on the reduced line only, and 80 lay on the
    // full-size one only.
    w.ZoomStep(1);  // 60%: x 600..900 = pixels 40..60
    // Wiped before the second painting so that no green of the first can be mistaken for it.
    img.fill(Qt::white);
    w.fraPreview->render(&img);
    EXPECT_EQ(QColor(img.pixel(50, 60)), QColor(0, 255, 0));
    EXPECT_NE(QColor(img.pixel(80, 60)), QColor(0, 255, 0));
}

// At the bar's minimum the frame stands at that minimum; at any other value it stands at the
// minimum less the value. So 230 gives 30 - 230 = -200 and 680 gives 480 - 680 = -200.
TEST_F(LayoutPreviewItems, ScrollBarsMoveTheFrame)
{
    frmRptPaintPreview w;
    w.Load(r);
    struct Case {
        bool horizontal;
        int value;
        QPoint frame;
    };
    // The order matters. A bar reports only a change, so each minimum is set after another value,
    // and the top stays at the 100 given by Load until the vertical bar first moves. Going back to
    // 480 then puts it at 480, not 100.
    for (const Case& c : {Case{true, 230, {-200, 100}}, Case{true, 30, {30, 100}}, Case{false, 680, {30, -200}},
                          Case{false, 480, {30, 480}}}) {
        SCOPED_TRACE(c.value);
        (c.horizontal ? w.hsbPainter : w.vsbPainter)->setValue(c.value);
        EXPECT_EQ(w.frameTwips().topLeft(), c.frame);
    }
    // One step off the minimum already uses the difference: 30 - 31 = -1.
    EXPECT_EQ(frmRptPaintPreview::framePlace(30, 31), -1);
}

// Zooming works on the drawing alone, so neither the outcome nor the report may show a change.
// Both ways of opening are covered: PopUp, which blocks and returns the outcome, and a window
// shown directly, which reports by signal.
TEST_F(LayoutPreviewItems, ClosingAfterAZoomReportsNothingChanged)
{
    const std::string before = snapshot(r);
    bool zoomed = false;
    // Queued before PopUp, which returns only once the Escape sent here has closed the window.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmRptPaintPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        w->ZoomStep(1);
        zoomed = w->zoom() == 0.6;
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w, &esc);
    });
    const DesignerOutcome out = frmRptPaintPreview::PopUp(2, 700, 0, 1, r);
    EXPECT_TRUE(zoomed);
    EXPECT_EQ(out.nAction, 2);
    EXPECT_FALSE(out.bModified);
    EXPECT_EQ(snapshot(r), before);

    frmRptPaintPreview w;
    QSignalSpy spy(&w, &frmRptPaintPreview::ProcessOver);
    w.Load(r);
    w.show();
    w.ZoomStep(0);
    w.close();
    // Exactly one report per closing, with the same two values that PopUp returns: action 2 and
    // not modified.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
    EXPECT_FALSE(spy.at(0).at(1).toBool());
}

// One stored definition with two sections and one drawable item in each. The rows of RptFields
// belong to a section by Sec_ID, and the identity 700, 0, 3 is what the tests look it up by.
const char* kLayoutPreviewDefinitions = R"(
@identity Rpt_ID=700 Rpt_SubId=0 Rpt_UserID=3
[Reports]
Rpt_Name = RD Pay-in
Rpt_Short = RDP
Printer_Code = 1
PaperSize_Code = 9
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 400
2      | Footer   | 300

@table RptFields
Sec_ID | Fld_SrNo | Fld_Type | Fld_XPos | Fld_YPos | Fld_XLen | Fld_YLen | Fld_Text | Font_Size
1      | 1        | rptTEXT  | 1000     | 80       | 500      | 250      | Amount   | 12
2      | 1        | rptLINE  | 0        | 10       | 9000     | 0        |          | 1
)";

// Stored definitions behind the list, with message boxes answered by script. The definitions come
// from a virtual method, so a derived fixture can supply others.
struct LayoutPreviewList : quillon_test::RptDbFixture {
    widgets::ScriptedAnswers answers;
    std::string definitions() const override { return kLayoutPreviewDefinitions; }
    void TearDown() override
    {
        // Done before the base class takes its part down, so that no open agency is left behind
        // for the next test.
        agencyRptMain().clear();
        RptDbFixture::TearDown();
    }
};

TEST_F(LayoutPreviewList, NoAgencyOpenSaysSo)
{
    // Cleared here as well, so the result does not depend on which test ran before.
    agencyRptMain().clear();
    // An answer has to be scripted before the call that shows the message.
    answers.ok();
    EXPECT_EQ(openLayoutPreviewList(), nullptr);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Open an agency first: the preview shows the report layouts of the open agency.");
    EXPECT_EQ(answers.last().title, "Report Preview");

    installDesigner();
    EXPECT_TRUE(shell::hasForm("frmRptPaintPreview"));
    answers.ok();
    // Opening by form name takes the same path and shows the same kind of message; the shell still
    // gets true, as the request was dealt with. The count runs on over both calls.
    EXPECT_TRUE(shell::openForm("frmRptPaintPreview"));
    EXPECT_EQ(answers.count(), 2u);
}

TEST_F(LayoutPreviewList, PreviewsTheChosenStoredDefinition)
{
    // Stands in for the open agency: the list gets the fixture's own main object.
    kd::designer::testing::useRptMain([this] { return main; });
    // The caller owns the returned window, so it is held here and goes away with the test.
    std::unique_ptr<QWidget> holder(openLayoutPreviewList());
    auto* list = qobject_cast<ui::BrowseWindow*>(holder.get());
    ASSERT_NE(list, nullptr);
    ui::BrowseModel* m = list->model();
    // The row is searched by name, as the order of the list is not part of this test. Starting at
    // -1 makes a failed search stop at the assertion instead of previewing another row.
    int row = -1;
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, 0).data().toString() == "RD Pay-in") row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(m->index(row, 1).data().toString(), "RDP");
    EXPECT_EQ(m->index(row, 2).data().toString(), "3");
    list->grid()->setCurrentIndex(m->index(row, 0));

    std::vector<QString> captions;
    std::size_t items = 0;
    // Zoom on the list opens the preview modally, so what is needed from the window is copied out
    // here, before it closes.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmRptPaintPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        for (const LayoutBand& b : w->drawing().bands) captions.push_back(b.caption);
        items = w->drawing().items.size();
        w->close();
    });
    EXPECT_TRUE(list->Zoom());
    EXPECT_EQ(captions, (std::vector<QString>{"Details", "Footer"}));
    EXPECT_EQ(items, 2u);
    // A successful preview shows no message at all.
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(LayoutPreviewList, ADefinitionThatCannotBeReadIsReported)
{
    answers.ok();
    // The definition is stored for user 3, so asking for user 99 finds none.
    EXPECT_FALSE(previewStoredDefinition(main, 700, 0, 99));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Report Preview");
    // Searching backwards from position 0 finds the text only at the very start; the reason that
    // follows the colon is left open.
    EXPECT_EQ(answers.last().text.rfind("The report layout could not be read: ", 0), 0u);
}

// Names as long as the fields hold, short names in capitals: the list
// shows each whole, side by side without scrolling.
struct LayoutPreviewLongNames : LayoutPreviewList {
    std::string definitions() const override
    {
        std::string d = kLayoutPreviewDefinitions;
        // The counts 20 and 15 are the exact lengths of the texts replaced. If the base definition
        // is reworded, find no longer matches and replace throws, so these lines must change with
        // it.
        d.replace(d.find("Rpt_Name = RD Pay-in"), 20,
                  "Rpt_Name = Incentive Correct Received Or Not Received, Account Wise");
        d.replace(d.find("Rpt_Short = RDP"), 15, "Rpt_Short = INCVCORRNOTRCVDMONTH");
        // A second definition with its own identity is appended, so that the widths have to suit
        // more than one row.
        return d + R"(
@identity Rpt_ID=701 Rpt_SubId=0 Rpt_UserID=1
[Reports]
Rpt_Name = Commission Report
Rpt_Short = COMMREPORT
Printer_Code = 1
PaperSize_Code = 9
Rpt_Details = 1

@table RptSections
Sec_ID | Sec_Name | Sec_Len
1      | Details  | 400
)";
    }
};

TEST_F(LayoutPreviewLongNames, EveryNameShowsWhole)
{
    kd::designer::testing::useRptMain([this] { return main; });
    std::unique_ptr<QWidget> holder(openLayoutPreviewList());
    auto* list = qobject_cast<ui::BrowseWindow*>(holder.get());
    ASSERT_NE(list, nullptr);
    list->show();
    // Column widths and the viewport are only settled once the window has been shown and its
    // pending events have run.
    QApplication::processEvents();
    ui::BrowseGrid* g = list->grid();
    const ui::BrowseModel* m = list->model();
    QStringList shorts;
    // The space an item view keeps on both sides of a cell's text; without it a column as wide as
    // the bare text would pass and still cut the name short.
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c : {0, 1}) {
            const QString shown = m->index(r, c).data().toString();
            if (c == 1) shorts << shown;
            EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(shown) + margins) << shown.toStdString();
        }
    // Sorted first, because the check is about which names are listed and not about their order.
    shorts.sort();
    EXPECT_EQ(shorts, (QStringList{"COMMREPORT", "INCVCORRNOTRCVDMONTH"}));
    // A maximum of 0 means there is nothing to scroll to; the next check says the same by the
    // columns' total width.
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width());
}

}  // namespace
}  // namespace kd::designer
