// The painters' mouse on the model: presses, moves and releases in canvas
// twips against a small section, checking where the items end up and what
// is selected, with a view that records what it is asked to show.

#include <designer/painter_gesture.h>
#include <designer/painter_model.h>

#include "painter_fixture.h"

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::designer {
namespace {

using namespace gesture;

// Drives a PainterGesture with presses, moves and releases, then reads the outcome from two
// places: the PainterModel, for where items lie and which are selected, and PgView, for the menus,
// readouts, nodes and scrolls that were asked for. The fixture fills a source section first;
// open() then builds the model from it and joins model, view and gesture. Items are known by their
// serial, which follows the order of adding. Coordinates are twips, and releases that end a drag
// put the moved items on a 30 twip grid.
quillon::RptFieldPtr pgItem(int type, float x, float y, float w, float h)
{
    return designer_test::makeItem(type, x, y, w, h, "Item");
}

// Records what the gesture asks the window for; labels, pictures and charts
// are found by their rectangles, the last drawn on top.
struct PgView : PainterGestureView {
    // Not owned; open() must set it before the gesture asks itemControlAt for anything.
    PainterModel* model = nullptr;
    bool modify = true;
    QRectF shown{0, 0, 3000, 900};
    std::vector<std::pair<int, int>> scrolls;
    // Starts as a word the gesture does not write, so a test can tell a readout that was emptied
    // from one that was left alone.
    QString readout = "untouched";
    std::vector<std::string> nodes, menus;
    int subReport = -1;  // -1 never set
    PainterCursor cursor = PainterCursor::Arrow;
    int focus = 0, formats = 0;

    bool modifyOn() const override { return modify; }
    std::optional<PainterKey> itemControlAt(const QPointF& at) const override
    {
        std::optional<PainterKey> top;
        for (const PainterKey& k : model->items()) {
            const quillon::RptFieldPtr f = model->item(k);
            // Lines and boxes are left out here, so a press on one of them has to be found by the
            // gesture's own geometry.
            if (f->iFldType == quillon::rptLINE || f->iFldType == quillon::rptBOX) continue;
            // A later item overwrites an earlier one, which makes the last in the model's order
            // the topmost. QRectF::contains counts the edges as inside.
            if (QRectF(f->iFldXPos, f->iFldYPos, f->iFldXLen, f->iFldYLen).contains(at)) top = k;
        }
        return top;
    }
    QRectF visibleArea() const override { return shown; }
    // Only records the step; the visible area does not follow, so a test that needs it scrolled
    // sets shown itself.
    void scrollStep(int across, int down) override { scrolls.emplace_back(across, down); }
    void showReadout(const QString& text) override { readout = text; }
    void selectFieldNode(int index, char letter) override { nodes.push_back(std::to_string(index) + letter); }
    void popupMenu(PainterMenu menu, const PainterKey& key) override
    {
        // Indexed by the enum's number, so the names must stand in the order of PainterMenu. The
        // serial is appended, as in "Line2".
        static const char* names[] = {"Box", "Line", "FieldLabel", "TextLabel", "PlainLabel", "Picture", "Chart"};
        menus.push_back(std::string(names[static_cast<int>(menu)]) + std::to_string(key.nFldSrNo));
    }
    void setSubReportEnabled(bool on) override { subReport = on ? 1 : 0; }
    void setCursorShape(PainterCursor shape) override { cursor = shape; }
    void focusCanvas() override { ++focus; }
    void formatFromLabel(const PainterKey&) override { ++formats; }
    void itemsChanged() override {}
    void marksChanged() override {}
};

// Holds the section, the five standard items and the three objects under test. The items are
// spaced so that a press can hit one of them alone, with free canvas around for rubber bands.
class PgGesture : public ::testing::Test {
protected:
    void SetUp() override
    {
        source.nSecID = 3;
        source.iSecLen = 1200;
        box = add(pgItem(quillon::rptBOX, 300, 300, 600, 300));      // 1: (300,300)-(900,600)
        line = add(pgItem(quillon::rptLINE, 1200, 900, 1500, 0));    // 2: (1200,900)-(2700,900)
        text = add(pgItem(quillon::rptTEXT, 1500, 150, 600, 240));   // 3
        field = add(pgItem(quillon::rptFIELD, 2400, 300, 900, 240)); // 4
        box2 = add(pgItem(quillon::rptBOX, 3600, 600, 300, 300));    // 5
    }
    PainterKey add(const quillon::RptFieldPtr& f)
    {
        // The serial is the count plus one, so keys run from 1 in order of adding. The 3 in the
        // key must match source.nSecID. Items have to be added before open(), which builds the
        // model from the section.
        f->nFldSrNo = static_cast<std::int16_t>(source.colRptFields().Count() + 1);
        source.colRptFields().AddField(f);
        return {3, f->nFldSrNo};
    }
    void open(PainterSettings settings = {})
    {
        // Each call starts from the source section again: moves made in an earlier model do not
        // reach it, so loops can reopen for every case. The view is kept, and its records go on
        // growing from one open() to the next.
        model = std::make_unique<PainterModel>(main, source, 6000, 1200);
        view.model = model.get();
        g = std::make_unique<PainterGesture>(*model, view, settings);
    }
    // A whole left-button drag: press, moves, release at the last point.
    void drag(QPointF from, std::vector<QPointF> path, int shift = 0)
    {
        // With an empty path this is a plain click, pressed and released at the same point.
        g->press(from, Left, shift);
        for (const QPointF& p : path) g->move(p, Left, shift);
        g->release(path.empty() ? from : path.back(), Left, shift);
    }
    QRectF rect(const PainterKey& k) const
    {
        // A line keeps its second end as a signed extent from the first, so the rectangle may have
        // a negative width or height.
        const quillon::RptFieldPtr f = model->item(k);
        return {f->iFldXPos, f->iFldYPos, f->iFldXLen, f->iFldYLen};
    }
    std::vector<int> selected() const
    {
        // The order is the model's and not that of picking: box 5 picked before box 1 still gives
        // {1, 5}, and text 3 added after box 1 gives {3, 1}.
        std::vector<int> out;
        for (const PainterKey& k : model->selection()) out.push_back(k.nFldSrNo);
        return out;
    }

    quillon::clsRptMain main;
    quillon::clsRptSection source;
    PainterKey box, line, text, field, box2;
    std::unique_ptr<PainterModel> model;
    PgView view;
    // Declared after the model and the view, so it is destroyed before the two objects it was
    // built on.
    std::unique_ptr<PainterGesture> g;
};

// While dragging, the box follows the pointer exactly: 37 right and 52 down puts it at (337, 352).
// Only the release rounds, to (330, 360), and it does so for both selected boxes.
TEST_F(PgGesture, DraggingABoxMovesTheSelectionAndTheReleaseSnapsIt)
{
    open();
    g->press({3700, 700}, Left, 0);
    g->release({3700, 700}, Left, 0);
    g->press({400, 400}, Left, Ctrl);  // Ctrl adds the first box to the second
    EXPECT_EQ(selected(), (std::vector<int>{1, 5}));
    EXPECT_EQ(view.readout, "X1 = 0.2083 :Y1 = 0.2083: X2 = 0.6250 :Y2 = 0.4167");
    EXPECT_EQ(view.nodes.back(), "1S");
    EXPECT_TRUE(g->dragging());
    g->move({420, 410}, Left, 0);
    g->move({437, 452}, Left, 0);
    EXPECT_EQ(rect(box), QRectF(337, 352, 600, 300));
    g->release({437, 452}, Left, 0);
    EXPECT_FALSE(g->dragging());
    EXPECT_EQ(rect(box), QRectF(330, 360, 600, 300));
    EXPECT_EQ(rect(box2), QRectF(3630, 660, 300, 300));
    EXPECT_TRUE(model->changed());
}

TEST_F(PgGesture, ABoxDragRefusedAtTheEdgeGoesOnFromThePointersNewPlace)
{
    // Steps are counted from the pointer's last place, even after a refused one. The step to 50
    // would put the left edge at -50 and is dropped; the next, from 50 to 110, adds 60 to the
    // unmoved 300. The release point itself moves nothing.
    open();
    g->press({400, 400}, Left, 0);
    g->move({50, 400}, Left, 0);  // the box would leave the canvas: nothing moves
    EXPECT_EQ(rect(box).left(), 300);
    g->move({110, 400}, Left, 0);  // 60 to the right of the refused step
    EXPECT_EQ(rect(box).left(), 360);
    g->release({160, 400}, Left, 0);
    EXPECT_EQ(rect(box).left(), 360);
}

TEST_F(PgGesture, APressSelectsByItsShiftState)
{
    // Ctrl adds only when it is held alone; with Shift as well, the press replaces the selection
    // like a plain one. Pressing an item that is already selected keeps the whole group, so a
    // group can be dragged, and Ctrl does not take the item out again.
    struct Case {
        int shift;
        std::vector<PainterKey> before;
        std::vector<int> after;
    };
    // box 5 is pressed
    const Case cases[] = {
        {0, {box}, {5}},         {Ctrl, {box}, {1, 5}},        {Shift, {box}, {5}},
        {Ctrl + Shift, {box}, {5}}, {Ctrl, {box, box2}, {1, 5}}, {0, {box, box2}, {1, 5}},
    };
    for (const Case& c : cases) {
        open();
        for (const PainterKey& k : c.before) model->AddToSelection(k);
        g->press({3700, 700}, Left, c.shift);
        g->release({3700, 700}, Left, c.shift);
        EXPECT_EQ(selected(), c.after) << "shift " << c.shift << " with " << c.before.size() << " selected";
    }
}

TEST_F(PgGesture, TheRubberBandSelectsWhatItMeetsOnlyAbove15Twips)
{
    struct Case {
        QPointF from, to;
        std::vector<int> after;
    };
    // Partial overlap is enough: the first band ends at x = 1550, inside the text, and covers only
    // the start of the line. The field at x = 2400 is out of reach.
    const Case cases[] = {
        {{250, 100}, {1550, 1000}, {3, 1, 2}},  // drawn down-right: the text, the box, the line
        {{1550, 1000}, {250, 100}, {3, 1, 2}},  // the same drawn up-left
        {{250, 250}, {265, 700}, {}},           // 15 wide: nothing
        {{284, 284}, {300, 300}, {1}},          // 16 by 16 touching the box's corner
    };
    for (const Case& c : cases) {
        open();
        // Box 5 is selected beforehand and lies outside all the bands, so its absence afterwards
        // shows that the old selection was dropped.
        model->SelectItem(box2, false);
        drag(c.from, {c.to});
        EXPECT_EQ(selected(), c.after) << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();
        EXPECT_FALSE(g->bandShown());
        EXPECT_EQ(view.readout, "");
    }
}

TEST_F(PgGesture, TheBandScrollsWhenDrawnPastTheVisibleEdges)
{
    open();
    // The first move stays inside the visible area and asks for no scroll. Each later one gives a
    // direction per axis: 3100 is past the right edge at 3000, 950 past the bottom at 900.
    g->press({100, 100}, Left, 0);
    g->move({2000, 500}, Left, 0);
    g->move({3100, 500}, Left, 0);
    g->move({3100, 950}, Left, 0);
    g->move({500, 950}, Left, 0);
    // Now 600 to 3600 across and 300 to 1200 down is visible, so (500, 200) lies past the left and
    // the top. The band still runs from the press point, 400 wide and 100 high.
    view.shown = QRectF(600, 300, 3000, 900);
    g->move({500, 200}, Left, 0);
    g->move({500, 200}, 0, 0);  // no button: the band stays
    EXPECT_EQ(view.scrolls, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {0, 1}, {-1, -1}}));
    EXPECT_EQ(g->band(), QRectF(100, 100, 400, 100));
}

TEST_F(PgGesture, AClickOnEmptyCanvasEmptiesTheSelectionAndTheReadout)
{
    open();
    // Everything is selected first, so the empty result comes from the click. The sub-report
    // button is switched off as well.
    model->SelectAll();
    g->press({5000, 1100}, Left, 0);
    g->release({5000, 1100}, Left, 0);
    EXPECT_TRUE(model->selection().empty());
    EXPECT_EQ(view.readout, "");
    EXPECT_EQ(view.subReport, 0);
}

TEST_F(PgGesture, OutsideModifyModeAPressOnlyDisablesTheSubReportButton)
{
    open();
    view.modify = false;
    model->SelectItem(box2, false);
    // Box 5 is made current and put off the grid so that a release which still snapped it would
    // show, as 3610 turning into 3600. The selection is emptied even in this mode.
    g->setCurrent(box2);
    model->item(box2)->iFldXPos = 3610;  // off the grid
    g->press({400, 400}, Left, 0);
    g->move({500, 500}, Left, 0);
    g->release({500, 500}, Left, 0);
    EXPECT_EQ(view.subReport, 0);
    EXPECT_EQ(view.readout, "untouched");
    EXPECT_EQ(rect(box), QRectF(300, 300, 600, 300));
    EXPECT_EQ(rect(box2).left(), 3610);  // not snapped: nothing may change
    EXPECT_TRUE(model->selection().empty());
    EXPECT_FALSE(model->changed());
}

TEST_F(PgGesture, DraggingALineEndMovesThatEndAloneAndSnapsIt)
{
    open();
    // The point is 30 twips below the line, too far to hit the line itself, so only the marker can
    // take the press.
    g->press({2740, 930}, Right, 0);  // strictly inside end 2's marker, any button
    EXPECT_EQ(g->lineEndsShown(), line);
    EXPECT_TRUE(view.menus.empty());
    EXPECT_TRUE(model->selection().empty());  // an end press picks nothing
    g->move({2500, 400}, Right, 0);
    EXPECT_TRUE(g->handles().empty());
    g->move({2510, 443}, Right, 0);
    g->move({9000, 443}, Right, 0);  // off the canvas: the end stays
    g->release({9000, 443}, Right, 0);
    // The last place on the canvas was (2510, 443), which snaps to (2520, 450). End 1 stays at
    // (1200, 900), hence the extents 1320 and -450.
    EXPECT_EQ(rect(line), QRectF(1200, 900, 1320, -450));
}

TEST_F(PgGesture, AnEndPressMustBeStrictlyInsideItsMarker)
{
    open();
    // End 1 is at x = 1200 and its marker reaches 60 to the right. A point on that border counts
    // as outside, so the whole line is picked and moves by 30 each way, from 1260 to 1290 and from
    // 900 to 930.
    g->press({1260, 900}, Left, 0);  // on end 1's marker's right border: the line itself is hit
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    g->move({1270, 910}, Left, 0);
    g->move({1290, 930}, Left, 0);
    g->release({1290, 930}, Left, 0);
    EXPECT_EQ(rect(line), QRectF(1230, 930, 1500, 0));
}

TEST_F(PgGesture, ALineMoveStartsOnlyAtTheSecondStep)
{
    open();
    // The second move counts from the press and not from the skipped first step: 100 right and 210
    // up takes the line from (1200, 900) to (1300, 690). The release then snaps 1300 to 1290 and
    // keeps the length.
    g->press({2000, 910}, Left, 0);
    EXPECT_EQ(view.readout, "X1 = 0.8333 :Y1 = 0.6250 :X2 = 1.8750 :Y2 = 0.6250");
    EXPECT_EQ(view.nodes.back(), "1L");
    g->move({2050, 800}, Left, 0);
    EXPECT_EQ(rect(line), QRectF(1200, 900, 1500, 0));  // the first drag-over moves nothing
    g->move({2100, 700}, Left, 0);
    EXPECT_EQ(rect(line), QRectF(1300, 690, 1500, 0));  // from the press point
    g->release({2100, 700}, Left, 0);
    EXPECT_EQ(rect(line), QRectF(1290, 690, 1500, 0));
}

TEST_F(PgGesture, TheLineIsHitWithin25TwipsOfIt)
{
    struct Case {
        QPointF at;
        bool hit;
    };
    // The limit itself is a miss, on either side of the line at y = 900. The points lie near its
    // middle, well away from the end markers.
    const Case cases[] = {
        {{2000, 924.9}, true}, {{2000, 925}, false}, {{2000, 875.1}, true}, {{2000, 875}, false},
    };
    for (const Case& c : cases) {
        open();
        g->press(c.at, Left, 0);
        g->release(c.at, Left, 0);
        EXPECT_EQ(model->selection().size(), c.hit ? 1u : 0u) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(PgGesture, ARightPressOnALineShowsItsMenuWithoutPickingItThenDrawsABand)
{
    open();
    // Another item is selected first to show that this press leaves the selection as it was,
    // unlike a left press on empty canvas.
    model->SelectItem(box, false);
    g->press({2000, 900}, Right, 0);
    EXPECT_EQ(view.menus, (std::vector<std::string>{"Line2"}));
    EXPECT_EQ(g->lineEndsShown(), line);
    EXPECT_TRUE(g->bandShown());
    EXPECT_EQ(view.readout, "");
    EXPECT_EQ(selected(), (std::vector<int>{1}));
}

TEST_F(PgGesture, ARightPressOnABoxPicksItBeforeItsMenu)
{
    open();
    // Unlike a line, the box is selected by a right press, and no drag begins.
    g->press({3700, 700}, Right, 0);
    EXPECT_EQ(view.menus, (std::vector<std::string>{"Box5"}));
    EXPECT_EQ(selected(), (std::vector<int>{5}));
    EXPECT_FALSE(g->dragging());
}

TEST_F(PgGesture, BoxesAreTestedBeforeLinesUnlessTheViewSaysOtherwise)
{
    // Changed in the source before open(), so that the model is built with it. Item() counts from
    // 1, and the line now runs from (0, 450) to (1500, 450), through the middle of box 1.
    source.colRptFields().Item(2)->iFldYPos = 450;  // the line crosses box 1
    source.colRptFields().Item(2)->iFldXPos = 0;
    open();
    g->press({600, 450}, Left, 0);
    EXPECT_EQ(selected(), (std::vector<int>{1}));
    open({.linesBeforeBoxes = true});
    g->press({600, 450}, Left, 0);
    EXPECT_EQ(selected(), (std::vector<int>{2}));
}

TEST_F(PgGesture, HandlesOfALoneBoxResizeIt)
{
    struct Case {
        int handle;
        QPointF grab, to;
        QRectF after;
    };
    // handles of box (300,300,600,300): 1 at (195,195), 2 at (547.5,195), 8 at (900,600)
    const Case cases[] = {
        {8, {950, 650}, {1050, 690}, QRectF(300, 300, 700, 340)},   // wider and higher; the snap keeps the size
        {1, {250, 250}, {310, 340}, QRectF(360, 390, 540, 210)},    // two edges
        {2, {600, 250}, {600, 800}, QRectF(300, 840, 600, 300)},    // past the bottom: height kept, top moves
        {4, {250, 450}, {100, 450}, QRectF(150, 300, 750, 300)},    // left edge only
    };
    for (const Case& c : cases) {
        open();
        g->press({400, 400}, Left, 0);  // picks the box; the release drops it where it was
        g->release({400, 400}, Left, 0);
        g->move(c.grab, 0, 0);
        g->press(c.grab, Left, 0);      // on a handle, outside the box: a band starts
        g->move(c.grab, Left, 0);       // grabs the handle
        EXPECT_EQ(g->grabbed(), c.handle);
        g->move(c.to, Left, 0);
        EXPECT_EQ(g->handles().size(), 8u);
        // The press beside the box emptied the selection, yet the sizing goes on with the box
        // picked before.
        EXPECT_TRUE(model->selection().empty());
        g->release(c.to, Left, 0);
        EXPECT_EQ(rect(box), c.after) << "handle " << c.handle;
        EXPECT_TRUE(g->handles().empty());
        EXPECT_TRUE(model->changed());
    }
}

TEST_F(PgGesture, WithSeveralItemsSelectedNoHandleResizes)
{
    open();
    g->press({400, 400}, Left, 0);
    g->release({400, 400}, Left, 0);
    // Ctrl brings in the second box; this is what keeps the next drag from grabbing a handle,
    // though it crosses the place where handle 8 of a lone box would be.
    g->press({3700, 700}, Left, Ctrl);
    g->release({3700, 700}, Left, Ctrl);
    g->press({950, 400}, Left, 0);
    g->move({950, 650}, Left, 0);  // over handle 8 of box 1
    EXPECT_EQ(g->grabbed(), -1);
    g->release({950, 650}, Left, 0);
    EXPECT_EQ(rect(box), QRectF(300, 300, 600, 300));
}

TEST_F(PgGesture, ThePointerShowsWhichWayAHandleSizes)
{
    open();
    g->press({400, 400}, Left, 0);
    g->release({400, 400}, Left, 0);
    struct Case {
        QPointF at;
        PainterCursor shape;
    };
    // The points go round the box's handles from the top left to the bottom right and end in its
    // middle, where the arrow must come back after a sizing shape.
    const Case cases[] = {{{250, 250}, PainterCursor::SizeFDiag}, {{600, 250}, PainterCursor::SizeVer},
                          {{950, 250}, PainterCursor::SizeBDiag}, {{950, 450}, PainterCursor::SizeHor},
                          {{950, 650}, PainterCursor::SizeFDiag}, {{600, 450}, PainterCursor::Arrow}};
    for (const Case& c : cases) {
        g->move(c.at, 0, 0);
        EXPECT_EQ(view.cursor, c.shape) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(PgGesture, FindHandleAtRoundsTheHandlesAndIncludesTheirEdges)
{
    // The first handle is taken as 100 to 205 both ways after rounding, the second as 300 to 405.
    // Results count from 1, and -1 means that no handle is there.
    const std::vector<QRectF> hs{QRectF(99.5, 100.4, 105, 105), QRectF(300, 300, 105, 105)};
    EXPECT_EQ(PainterGesture::FindHandleAt({100, 100}, hs), 1);
    EXPECT_EQ(PainterGesture::FindHandleAt({99.6, 150}, hs), -1);  // 99.5 rounds to 100
    EXPECT_EQ(PainterGesture::FindHandleAt({205, 205}, hs), 1);
    EXPECT_EQ(PainterGesture::FindHandleAt({405, 405}, hs), 2);
    EXPECT_EQ(PainterGesture::FindHandleAt({406, 405}, hs), -1);
}

TEST_F(PgGesture, ALabelDragKeepsThePressedPointUnderThePointer)
{
    open();
    model->SelectItem(box, false);
    model->AddToSelection(text);  // a band selection
    g->press({1600, 200}, Left, 0);  // a plain press on a member keeps it
    EXPECT_EQ(selected(), (std::vector<int>{3, 1}));
    EXPECT_EQ(g->dragBorder(), text);
    EXPECT_EQ(g->pickedLabel(), text);
    // The press was 100 right and 50 down from the text's corner, and the corner keeps that
    // distance: (1547, 213). A label follows from the first move, where a line waits for the
    // second, and the selected box travels by the same 47 and 63.
    g->move({1647, 263}, Left, 0);
    EXPECT_EQ(rect(text), QRectF(1547, 213, 600, 240));
    EXPECT_EQ(rect(box), QRectF(347, 363, 600, 300));
    g->release({1647, 263}, Left, 0);
    EXPECT_FALSE(g->dragBorder());
    // Each item snaps by itself, so their distance may change a little: 1547 goes up to 1560 and
    // 213 down to 210, while the box goes from (347, 363) to (360, 360).
    EXPECT_EQ(rect(text), QRectF(1560, 210, 600, 240));
    EXPECT_EQ(rect(box), QRectF(360, 360, 600, 300));
    EXPECT_EQ(view.nodes.back(), "3F");  // the click selects the node
    EXPECT_EQ(view.formats, 0);           // two selected: the toolbar is left alone
    EXPECT_EQ(g->current(), text);
}

TEST_F(PgGesture, AClickOnALoneLabelSetsTheFormatToolbar)
{
    open();
    // The field is selected alone, so its click reaches the format toolbar once. The readout gives
    // its corners: 2400 / 1440 = 1.6667 and (2400 + 900) / 1440 = 2.2917.
    g->press({2500, 400}, Left, 0);
    g->release({2500, 400}, Left, 0);
    EXPECT_EQ(view.readout, "X1 = 1.6667 :Y1 = 0.2083 :X2 = 2.2917 :Y2 = 0.3750");
    EXPECT_EQ(view.nodes, (std::vector<std::string>{"4F"}));
    EXPECT_EQ(view.formats, 1);
    EXPECT_EQ(view.focus, 1);
}

TEST_F(PgGesture, RightPressesOnLabelsAskForTheirKindsMenus)
{
    auto sub = pgItem(quillon::rptSUBREPORT, 4500, 100, 900, 240);
    sub->nSubRptID = 12;
    sub->nSubRpt_SubID = 4;
    sub->nSubRpt_UserID = 2;
    const PainterKey named = add(sub);
    // This one is given no report numbers. It gets the plain menu and leaves the sub-report button
    // off, while the one with numbers turns the button on and shows no menu.
    const PainterKey bare = add(pgItem(quillon::rptSUBREPORT, 4500, 500, 900, 240));
    open();
    g->press({1600, 200}, Right, 0);
    g->press({2500, 400}, Right, 0);
    g->press({4600, 600}, Right, 0);
    EXPECT_EQ(view.subReport, 0);
    g->press({4600, 200}, Right, 0);
    // Four presses give three entries, because the last one, on the item with report numbers, asks
    // for none.
    EXPECT_EQ(view.menus, (std::vector<std::string>{"TextLabel3", "FieldLabel4", "PlainLabel7"}));
    EXPECT_EQ(view.subReport, 1);
    EXPECT_EQ(selected(), (std::vector<int>{named.nFldSrNo}));
    EXPECT_EQ(g->pickedSubReport().nSubRptID, 12);
    EXPECT_EQ(g->pickedSubReport().lSubRptSubID, 4);
    EXPECT_EQ(g->pickedSubReport().nSubRptUserID, 2);
    g->release({4600, 200}, Right, 0);
    EXPECT_FALSE(g->dragBorder());
    (void)bare;
}

TEST_F(PgGesture, AMiddlePressSelectsWithoutMenuOrDrag)
{
    open();
    // The move of 300 twips would show if a drag had begun; the field stays where it was.
    g->press({2500, 400}, Middle, 0);
    g->move({2800, 400}, Middle, 0);
    g->release({2800, 400}, Middle, 0);
    EXPECT_EQ(selected(), (std::vector<int>{4}));
    EXPECT_TRUE(view.menus.empty());
    EXPECT_EQ(rect(field), QRectF(2400, 300, 900, 240));
}

TEST_F(PgGesture, PicturesAndChartsTakeTheirPressesInTheirOwnWay)
{
    const PainterKey pic = add(pgItem(quillon::rptPICTURE, 4200, 100, 600, 600));
    const PainterKey chart = add(pgItem(quillon::rptCHART, 5000, 100, 600, 600));
    open();
    // With modify off, neither kind is selected, but they differ: the picture only takes the
    // focus, while the chart also becomes current and switches the sub-report button off.
    view.modify = false;
    view.subReport = -1;
    g->press({4300, 200}, Left, 0);
    EXPECT_EQ(view.focus, 1);
    EXPECT_EQ(view.subReport, -1);  // a picture leaves the button alone
    g->press({5100, 200}, Left, 0);
    EXPECT_EQ(g->current(), chart);  // a chart is current in any mode
    EXPECT_EQ(view.subReport, 0);
    EXPECT_TRUE(model->selection().empty());
    view.modify = true;
    g->press({4300, 200}, Right, 0);
    g->press({5100, 200}, Right, 0);
    EXPECT_EQ(view.menus, (std::vector<std::string>{"Picture6", "Chart7"}));
    g->release({5100, 200}, Right, 0);
    g->press({5100, 200}, Left, 0);
    g->release({5100, 200}, Left, 0);
    // The node number counts charts alone: this is the first chart although its serial is 7.
    EXPECT_EQ(view.nodes.back(), "1C");
    (void)pic;
}

TEST_F(PgGesture, TheFieldListPicksItemsAsIfPressed)
{
    open();
    // Picking a line with the right button from the list selects it and shows its menu, where the
    // same press on the canvas shows the menu only.
    g->pickFromList(line, Right);
    EXPECT_EQ(g->currentLine(), line);
    EXPECT_EQ(selected(), (std::vector<int>{2}));
    g->pickFromList(box2, Left);
    EXPECT_EQ(g->current(), box2);
    EXPECT_EQ(selected(), (std::vector<int>{5}));
    // Put off the grid so that the snap shows. No release is sent here: pickFromList goes through
    // the press and the release by itself.
    model->item(text)->iFldXPos = 1510;
    g->pickFromList(text, Right);
    EXPECT_EQ(view.menus, (std::vector<std::string>{"Line2", "TextLabel3"}));
    EXPECT_EQ(selected(), (std::vector<int>{3}));
    EXPECT_EQ(rect(text).left(), 1500);  // the label's release snaps it
}

TEST(PgReadout, AnItemPressShowsItsCornersInInches)
{
    // Takes a corner and a size, as boxReadout does, but sets the blank before the colon of X2.
    EXPECT_EQ(itemPressReadout(1440, 720, 2880, 360), "X1 = 1.0000 :Y1 = 0.5000 :X2 = 3.0000 :Y2 = 0.7500");
}

TEST_F(PgGesture, NodeOfCountsItsKindAndEveryItemForLabels)
{
    open();
    // Lines and boxes are numbered within their kind, so box 5 is the second box, 2S. A label's
    // number is its place among all items: the field is the second label but the fourth item, 4F.
    // An unknown key gives zero for both parts.
    EXPECT_EQ(model->NodeOf(line), (std::pair<int, char>{1, 'L'}));
    EXPECT_EQ(model->NodeOf(box2), (std::pair<int, char>{2, 'S'}));
    EXPECT_EQ(model->NodeOf(field), (std::pair<int, char>{4, 'F'}));
    EXPECT_EQ(model->NodeOf({3, 99}), (std::pair<int, char>{0, 0}));
}

}  // namespace
}  // namespace kd::designer
