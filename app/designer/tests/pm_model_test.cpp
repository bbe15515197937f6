// The painters' model on small sections: selection, snapping, gestures,
// alignment and spacing, tables, the clipboard and the write-back.

#include "item_compare.h"
#include "painter_fixture.h"

#include <designer/painter_model.h>

#include <quillon/rpt_enums.h>
#include <quillon/rpt_main.h>

#include <gtest/gtest.h>

namespace kd::designer {
namespace {

using designer_test::expectSameItem;
using designer_test::makeItem;

// Fixture for the tests here. Each test starts with its own empty report and a section numbered 7.
// Items are added to the section first, and then a model is opened on it.
class PmModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clipboard is reached through a function and isn't a member of the fixture, so an
        // earlier test's copy could still be there. Tests that compare or count its content need
        // it empty.
        goClipSection() = nullptr;
        source.nSecID = 7;
        source.iSecLen = 1000;
    }
    // Adds an item to the source section under the next serial number.
    PainterKey add(const quillon::RptFieldPtr& f)
    {
        // The number is taken before the item goes in, so the first item gets 1 and serial numbers
        // match the 1-based positions of Item(). Tests rely on this when they reach a just added
        // item as Item(2). After Clear() the numbering starts at 1 again.
        f->nFldSrNo = static_cast<std::int16_t>(source.colRptFields().Count() + 1);
        source.colRptFields().AddField(f);
        return {7, f->nFldSrNo};
    }
    // The section's items have to be set up before this call, flags and font sizes included,
    // because the model edits its own clones. Calling it twice gives two independent models, both
    // starting from the unchanged source.
    PainterModel open(double width = 6000, double height = 1000) { return PainterModel(main, source, width, height); }

    quillon::clsRptMain main;
    quillon::clsRptSection source;
};

TEST_F(PmModel, WorksOnClonesOfTheItems)
{
    const PainterKey k = add(makeItem(quillon::rptBOX, 300, 300, 600, 300));
    PainterModel m = open();
    m.SelectItem(k, false);
    // The first argument is the signed distance and the second the axis: 1 moves along X, 2 along
    // Y.
    ASSERT_TRUE(m.MoveSelection(30, 1));
    EXPECT_FLOAT_EQ(m.item(k)->iFldXPos, 330);
    EXPECT_FLOAT_EQ(source.colRptFields().Item(1)->iFldXPos, 300);
    EXPECT_NE(m.item(k), source.colRptFields().Item(1));
    EXPECT_EQ(m.sectionId(), 7);
}

// The number is a 1-based count, not a serial number. The lines have serials 2, 4 and 5, so the
// third line is 5. For rptTEXT every kind counts, so the third item is serial 3 although it is a
// box. A kind that isn't present gives no key.
TEST_F(PmModel, FindItemFieldCountsItsKindOrEveryItemForLabels)
{
    for (int t : {quillon::rptTEXT, quillon::rptLINE, quillon::rptBOX, quillon::rptLINE, quillon::rptLINE})
        add(makeItem(t, 0, 0, 100, 100));
    PainterModel m = open();
    EXPECT_EQ(m.FindItemField(3, quillon::rptLINE), (PainterKey{7, 5}));
    EXPECT_EQ(m.FindItemField(3, quillon::rptTEXT), (PainterKey{7, 3}));
    EXPECT_FALSE(m.FindItemField(1, quillon::rptCHART).has_value());
}

// The search starts at 1 and fills gaps instead of adding one to the highest number: 1, 2, 4 gives
// 3, and a lone 2 gives 1. An empty section starts at 1.
TEST_F(PmModel, NextFieldKeyIsTheFirstFreeSerialNumber)
{
    struct Case {
        std::vector<std::int16_t> numbers;
        std::int16_t next;
    } cases[] = {{{1, 2, 4}, 3}, {{1, 2, 3}, 4}, {{}, 1}, {{2}, 1}};
    for (const Case& c : cases) {
        quillon::clsRptSection s;
        for (std::int16_t n : c.numbers) {
            auto f = makeItem(quillon::rptBOX, 0, 0, 10, 10);
            // Numbered by hand, as add() numbers without gaps and would never produce 1, 2, 4.
            f->nFldSrNo = n;
            s.colRptFields().AddField(f);
        }
        EXPECT_EQ(PainterModel(main, s, 1000, 1000).NextFieldKey(), c.next);
    }
}

// The order comes from the positions and not from the order of adding: c and b share the top 300
// and c is further left, then a follows at 600.
TEST_F(PmModel, SelectionReadsTopToBottomThenLeftToRight)
{
    const PainterKey a = add(makeItem(quillon::rptBOX, 0, 600, 90, 90));
    const PainterKey b = add(makeItem(quillon::rptBOX, 900, 300, 90, 90));
    const PainterKey c = add(makeItem(quillon::rptBOX, 100, 300, 90, 90));
    PainterModel m = open();
    m.SelectInBand(QRectF(0, 0, 3000, 990));
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{c, b, a}));
    // The union of the three boxes: X runs from 0 to 900 + 90 and Y from 300 to 600 + 90, which
    // gives a width of 990 and a height of 390.
    EXPECT_EQ(m.bounds(), QRectF(0, 300, 990, 390));
}

// The second argument of SelectItem tells whether the press extends the selection. Without it, a
// press on an unselected item replaces the selection, while a press on a selected one leaves the
// group whole so that it can be dragged.
TEST_F(PmModel, CtrlAloneExtendsOtherPressesReplaceUnlessSelected)
{
    const PainterKey a = add(makeItem(quillon::rptBOX, 0, 0, 90, 90));
    const PainterKey b = add(makeItem(quillon::rptBOX, 300, 0, 90, 90));
    const PainterKey c = add(makeItem(quillon::rptBOX, 600, 0, 90, 90));
    PainterModel m = open();
    m.SelectItem(a, false);
    m.SelectItem(b, true);
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{a, b}));
    m.SelectItem(a, true);  // no toggling off
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{a, b}));
    m.SelectItem(b, false);  // a press on a selected item keeps the selection
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{a, b}));
    m.SelectItem(c, false);
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{c}));
    EXPECT_EQ(m.lastSelected(), c);
}

// An item flagged Remove in the source isn't shown: SelectAll passes over it and item() gives a
// null pointer for its key. With nothing selected, bounds() is a default QRectF.
TEST_F(PmModel, SelectAllTakesEveryShownItem)
{
    PainterModel empty = open();
    empty.SelectAll();
    EXPECT_TRUE(empty.selection().empty());
    EXPECT_EQ(empty.bounds(), QRectF());

    const PainterKey a = add(makeItem(quillon::rptTEXT, 300, 300, 600, 240));
    const PainterKey gone = add(makeItem(quillon::rptBOX, 0, 0, 90, 90));
    // Has to be set before open(), since the model doesn't see later edits to the source items.
    source.colRptFields().Item(2)->nFlag = quillon::rptflag::Remove;
    const PainterKey line = add(makeItem(quillon::rptLINE, 60, 900, 3000, 0));
    PainterModel m = open();
    m.SelectAll();
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{a, line}));
    EXPECT_FALSE(m.item(gone));
    EXPECT_EQ(m.bounds(), QRectF(60, 300, 3000, 600));
}

// A move is all or nothing. The second box has room to the left, but the first stands at X 0, so
// neither moves and the model stays unchanged.
TEST_F(PmModel, MoveIsRefusedWhenTheSelectionWouldLeaveTheCanvas)
{
    const PainterKey a = add(makeItem(quillon::rptBOX, 0, 300, 600, 300));
    add(makeItem(quillon::rptBOX, 900, 300, 600, 300));
    PainterModel m = open();
    m.SelectAll();
    EXPECT_FALSE(m.MoveSelection(-30, 1));
    EXPECT_FALSE(m.changed());
    EXPECT_FLOAT_EQ(m.item(a)->iFldXPos, 0);
    // Both boxes end at 300 + 300 = 600 in a canvas 1000 high, so 400 is the furthest they can go
    // down.
    EXPECT_FALSE(m.MoveSelection(401, 2));  // the bottom would pass 1000
    EXPECT_TRUE(m.MoveSelection(400, 2));   // exactly on the edge is inside
    EXPECT_TRUE(m.MoveSelection(30, 1));
    EXPECT_TRUE(m.changed());
    EXPECT_FLOAT_EQ(m.item(a)->iFldXPos, 30);
    EXPECT_FLOAT_EQ(m.item(a)->iFldYPos, 700);
    // the readout shows the last item of the selection
    EXPECT_EQ(m.readout().toStdString(), "X1 = 0.6458 :Y1 = 0.4861: X2 = 1.0625 :Y2 = 0.6944");
}

// The grid step is 30 and the nearest point wins, with the midpoint 45 going up to 60. A label
// past an edge is shifted and not cut: at 5800 with width 600 it would end at 6400, so its left
// becomes 6000 - 600 = 5400.
TEST_F(PmModel, SnapsLabelsToTheGridAndIntoTheCanvas)
{
    struct Case {
        float left;
        float expected;
    } cases[] = {{44, 30}, {45, 60}, {-20, 0}, {5800, 5400}};
    for (const Case& c : cases) {
        source.colRptFields().Clear();
        const PainterKey k = add(makeItem(quillon::rptTEXT, c.left, 0, 600, 240));
        PainterModel m = open();
        m.SnapToGrid(k);
        EXPECT_FLOAT_EQ(m.item(k)->iFldXPos, c.expected) << c.left;
    }
}

// The font shrinks by the same ratio as the height. From 2000 to 1000 the factor is one half, so
// size 10 becomes 5 and 21 becomes 10.5, which is rounded to 10.
TEST_F(PmModel, ATallLabelTakesTheCanvasHeightAndAFontShrunkAsMuch)
{
    const PainterKey ten = add(makeItem(quillon::rptTEXT, 0, 0, 600, 2000));
    const PainterKey odd = add(makeItem(quillon::rptFIELD, 900, 0, 600, 2000));
    const PainterKey box = add(makeItem(quillon::rptBOX, 1800, 0, 600, 2000));
    source.colRptFields().Item(2)->iFontSize = 21;
    PainterModel m = open(6000, 1000);
    for (const PainterKey& k : {ten, odd, box}) m.SnapToGrid(k);
    EXPECT_EQ(m.item(ten)->iFontSize, 5);
    EXPECT_FLOAT_EQ(m.item(ten)->iFldYLen, 1000);
    EXPECT_EQ(m.item(odd)->iFontSize, 10);  // 10.5, halves to even
    EXPECT_EQ(m.item(box)->iFontSize, 10);  // a box has no font to shrink
    EXPECT_FLOAT_EQ(m.item(box)->iFldYLen, 1000);
    EXPECT_TRUE(m.changed());
}

// A line too long for the canvas is cut to its full width: 3000 to 10020 is 7020 long and becomes
// 0 to 6000. One that fits exactly, 3000 to 9000, is shifted whole. In the last case both ends
// land on the grid, so the length goes from 956 to 960.
TEST_F(PmModel, LinesAreKeptInsideTheCanvasWithTheirExtent)
{
    struct Case {
        float x1, x2;
        float toX1, toX2;
    } cases[] = {{0, 9000, 0, 6000}, {3000, 10020, 0, 6000}, {3000, 9000, 0, 6000}, {44, 1000, 30, 990}};
    for (const Case& c : cases) {
        source.colRptFields().Clear();
        const PainterKey k = add(makeItem(quillon::rptLINE, c.x1, 300, c.x2 - c.x1, 0));
        PainterModel m = open(6000, 1000);
        m.SnapToGrid(k);
        EXPECT_FLOAT_EQ(m.item(k)->iFldXPos, c.toX1) << c.x1 << "-" << c.x2;
        EXPECT_FLOAT_EQ(m.item(k)->iFldXPos + m.item(k)->iFldXLen, c.toX2) << c.x1 << "-" << c.x2;
    }
}

// A signed 16-bit number ends at 32767. The model caps the requested 50000 at 32000, and snapping
// then cuts the 40000 wide label to that same limit.
TEST_F(PmModel, TheCanvasIsNeverWiderThanSixteenBitWidthsAllow)
{
    const PainterKey k = add(makeItem(quillon::rptTEXT, 0, 0, 40000, 240));
    PainterModel m = open(50000, 1000);
    EXPECT_DOUBLE_EQ(m.canvasWidth(), 32000);
    m.SnapToGrid(k);
    EXPECT_FLOAT_EQ(m.item(k)->iFldXLen, 32000);
}

TEST_F(PmModel, PicksBoxesAndLines)
{
    const PainterKey box = add(makeItem(quillon::rptBOX, 300, 300, 600, 300));
    const PainterKey line = add(makeItem(quillon::rptLINE, 1000, 100, 1000, 0));
    PainterModel m = open();
    // The point is the box's bottom right corner, 300 + 600 and 300 + 300. One unit further right
    // misses.
    EXPECT_EQ(m.PickBoxAt(900, 600), box);  // edges included
    EXPECT_FALSE(m.PickBoxAt(901, 600));
    // The reach across the line is just under 25, while 25 beyond an end still counts, so the two
    // limits differ at the exact value.
    EXPECT_EQ(m.LineAt(1500, 124.9), line);
    EXPECT_FALSE(m.LineAt(1500, 125));
    EXPECT_EQ(m.LineAt(975, 100), line);  // 25 beyond an end still reaches
    EXPECT_FALSE(m.LineAt(974, 100));
    const auto end = m.LineEndAt(2059, 100);
    ASSERT_TRUE(end.has_value());
    // The second member of the result is the number of the end, counted from 1. The line runs from
    // 1000 to 2000, and its second end is hit up to, but not at, 60 units beyond it.
    EXPECT_EQ(end->second, 2);
    EXPECT_FALSE(m.LineEndAt(2060, 100));  // on the marker's border
}

// A band selects what it touches, without having to enclose it. Each new band replaces the
// selection that the one before it made.
TEST_F(PmModel, RubberBandMeetsWhatItTouches)
{
    const PainterKey box = add(makeItem(quillon::rptBOX, 300, 300, 300, 300));
    const PainterKey beside = add(makeItem(quillon::rptLINE, 0, 1000, 1000, -1000));   // passes below the band's corner
    const PainterKey across = add(makeItem(quillon::rptLINE, 2000, 0, 1000, 1000));
    PainterModel m = open();
    // This band starts on the box's corner just as the next one does, but with a side of only 15
    // it selects nothing. At 16 by 16 the shared corner is enough.
    m.SelectInBand(QRectF(600, 600, 15, 300));
    EXPECT_TRUE(m.selection().empty());
    m.SelectInBand(QRectF(600, 600, 16, 16));
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{box}));
    // the band's box overlaps the line's extent, but all corners lie on one side
    m.SelectInBand(QRectF(100, 100, 300, 300));
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{box}));
    m.SelectInBand(QRectF(2300, 200, 200, 200));
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{across}));
    m.SelectInBand(QRectF(400, 400, 400, 400));
    // The line follows the box because its stored start is at Y 1000, although its other end
    // reaches up to 0.
    EXPECT_EQ(m.selection(), (std::vector<PainterKey>{box, beside}));
}

// Handles are squares with sides of 105 that lie outside the box and touch it. ResizeBoxByHandle
// counts them from 1 while the list starts at 0, so handle 8 is handles(k)[7], the bottom right
// one.
TEST_F(PmModel, BoxResizeByHandles)
{
    const PainterKey k = add(makeItem(quillon::rptBOX, 300, 300, 600, 300));
    PainterModel m = open();
    ASSERT_EQ(m.handles(k).size(), 8u);
    EXPECT_EQ(m.handles(k)[0], QRectF(195, 195, 105, 105));
    EXPECT_EQ(m.handles(k)[7], QRectF(900, 600, 105, 105));
    // The dragged corner goes exactly to the given point: 1200 - 300 = 900 wide and 900 - 300 =
    // 600 high.
    m.ResizeBoxByHandle(k, 8, QPointF(1200, 900));
    EXPECT_TRUE(m.changed());
    EXPECT_FLOAT_EQ(m.item(k)->iFldXLen, 900);
    EXPECT_FLOAT_EQ(m.item(k)->iFldYLen, 600);
    // handle 2 dragged below the bottom: the height stays, the top follows
    m.ResizeBoxByHandle(k, 2, QPointF(600, 1000));
    // The box ended at 900, so Y 1000 is past its bottom. The new top is the dragged Y plus one
    // handle side, 1000 + 105.
    EXPECT_FLOAT_EQ(m.item(k)->iFldYPos, 1105);
    EXPECT_FLOAT_EQ(m.item(k)->iFldYLen, 600);
}

// The first and last rows mark the span, and the gaps between rows become equal. In the first case
// the span is 90 to 1200, 1110 in all. The three heights take 630, which leaves 480, or 240 per
// gap, so the middle top is 90 + 210 + 240 = 540.
TEST_F(PmModel, EqualVerticalSpacing)
{
    struct Case {
        std::vector<std::array<float, 2>> boxes;  // top, height
        std::vector<float> tops;
    } cases[] = {
        {{{90, 210}, {390, 210}, {990, 210}}, {90, 540, 990}},
        // the bottom of the last row is its first member's
        {{{0, 90}, {510, 90}, {510, 270}}, {0, 330, 330}},
    };
    for (const Case& c : cases) {
        source.colRptFields().Clear();
        std::vector<PainterKey> keys;
        float left = 0;
        for (const auto& b : c.boxes) keys.push_back(add(makeItem(quillon::rptBOX, left += 300, b[0], 210, b[1])));
        PainterModel m = open(6000, 2000);
        for (const PainterKey& k : keys) m.AddToSelection(k);
        m.SpaceVertically();
        EXPECT_TRUE(m.changed());
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_FLOAT_EQ(m.item(keys[i])->iFldYPos, c.tops[i]) << i;
    }
}

// A negative length means that the stored position is the right end, so this line covers 300 to
// 900. Alignment has to work with the covered range and not with the stored position. The item
// added last is the reference.
TEST_F(PmModel, AligningALineDrawnRightToLeft)
{
    const PainterKey line = add(makeItem(quillon::rptLINE, 900, 300, -600, 0));
    const PainterKey right = add(makeItem(quillon::rptBOX, 1200, 600, 300, 90));
    const PainterKey left = add(makeItem(quillon::rptBOX, 100, 900, 300, 90));
    PainterModel m = open();
    m.AddToSelection(line);
    m.AddToSelection(right);
    m.AlignRights();
    // The line now runs from 900 to 1500, the right edge of the reference box, and is stored left
    // to right with a positive length.
    EXPECT_FLOAT_EQ(m.item(line)->iFldXPos, 900);
    EXPECT_FLOAT_EQ(m.item(line)->iFldXLen, 600);

    // A fresh model starts from the source again, where the line is still at 900 with length -600.
    PainterModel n = open();
    n.AddToSelection(line);
    n.AddToSelection(left);
    n.AlignLefts();
    // to 100 and -500, then snapped back inside the canvas
    EXPECT_FLOAT_EQ(n.item(line)->iFldXPos, 570);
    EXPECT_FLOAT_EQ(n.item(line)->iFldXLen, -570);
    EXPECT_FLOAT_EQ(n.item(left)->iFldXPos, 90);
}

// The reference is the item added last and not the lowest one. Box b at 900 comes last from top to
// bottom, yet all three go to 600.
TEST_F(PmModel, AlignTopToTheLastSelected)
{
    const PainterKey a = add(makeItem(quillon::rptBOX, 0, 200, 90, 90));
    const PainterKey b = add(makeItem(quillon::rptBOX, 300, 900, 90, 90));
    const PainterKey ref = add(makeItem(quillon::rptBOX, 600, 600, 90, 90));
    PainterModel m = open(6000, 2000);
    for (const PainterKey& k : {a, b, ref}) m.AddToSelection(k);
    m.AlignTops();
    for (const PainterKey& k : {a, b, ref}) EXPECT_FLOAT_EQ(m.item(k)->iFldYPos, 600);
    EXPECT_TRUE(m.changed());
}

// With equal lefts there is nothing to align or to space, and both calls return without snapping.
// The items therefore stay at 100, which is off the grid, and the model isn't marked changed.
TEST_F(PmModel, ItemsSharingALeftAreLeftAloneUnsnapped)
{
    const PainterKey a = add(makeItem(quillon::rptBOX, 100, 0, 300, 90));
    const PainterKey b = add(makeItem(quillon::rptBOX, 100, 300, 600, 90));
    PainterModel m = open();
    m.AddToSelection(a);
    m.AddToSelection(b);
    m.AlignLefts();
    m.SpaceHorizontally();
    EXPECT_FALSE(m.changed());
    EXPECT_FLOAT_EQ(m.item(a)->iFldXPos, 100);
    m.AlignRights();
    EXPECT_TRUE(m.changed());
    // The reference box ends at 100 + 600 = 700, so a box 300 wide moves to 400, and the nearest
    // grid point is 390.
    EXPECT_FLOAT_EQ(m.item(a)->iFldXPos, 390);  // 400, snapped
}

// Three rows and two columns need 4 horizontal and 3 vertical lines, 7 in all, with the horizontal
// ones first. The table ends at 330 + 3 * 300 = 1230, past the canvas height of 1000, so canvas
// and section grow to that value.
TEST_F(PmModel, ARuledTableGrowsTheCanvas)
{
    PainterModel m = open(6000, 1000);
    DrawTableValues t;
    t.top = 330;
    t.left = 300;
    t.tableWidth = 1500;
    t.rowHeight = 300;
    t.rows = 3;
    t.columns = 2;
    t.flags.onlyOnFirst = true;
    const std::vector<PainterKey> keys = m.DrawTable(t);
    ASSERT_EQ(keys.size(), 7u);
    const quillon::RptFieldPtr first = m.item(keys[0]);
    // A line's text spells out its X, Y, width and height. The last line stands on the right edge,
    // 300 + 1500 = 1800, and is 900 high.
    EXPECT_EQ(first->sFldText.toString(), "Line 300-330-1500-0");
    EXPECT_TRUE(first->bFldOnlyOnFstPg);
    EXPECT_EQ(first->iFldType, quillon::rptLINE);
    EXPECT_EQ(m.item(keys[6])->sFldText.toString(), "Line 1800-330-0-900");
    EXPECT_DOUBLE_EQ(m.canvasHeight(), 1230);
    EXPECT_DOUBLE_EQ(m.sectionLength(), 1230);
    EXPECT_TRUE(m.changed());
    // Without columns no line is drawn and no key comes back.
    t.columns = 0;
    EXPECT_TRUE(m.DrawTable(t).empty());
}

// StoreItems replaces what the target held and writes clones, so the stored items aren't the
// model's own. A deleted item is written too, flagged Remove and under its old number.
TEST_F(PmModel, StoreWritesTheWorkingCopyBack)
{
    add(makeItem(quillon::rptTEXT, 0, 0, 40000, 240));
    const PainterKey line = add(makeItem(quillon::rptLINE, 300, 330, 1500, 0));
    add(makeItem(quillon::rptBOX, 0, 300, 300, 300));
    source.colRptFields().Item(3)->sFldText = std::string("Frame");
    const PainterKey gone = add(makeItem(quillon::rptBOX, 0, 600, 300, 300));
    PainterModel m = open(32000, 1000);
    m.SelectItem(gone, false);
    // The returned list names the items that were refused. Empty means that the deletion went
    // through.
    EXPECT_TRUE(m.DeleteSelection().empty());
    m.SelectItem(line, false);
    ASSERT_TRUE(m.MoveSelection(30, 2));

    quillon::clsRptSection target;
    target.colRptFields().AddField(makeItem(quillon::rptBOX, 1, 1, 1, 1));
    m.StoreItems(target);
    ASSERT_EQ(target.colRptFields().Count(), 4);
    EXPECT_EQ(target.iSecLen, 1000);
    EXPECT_FLOAT_EQ(target.colRptFields().Item(1)->iFldXLen, 32000);
    // The text of a line is made from its position after the move, 330 + 30 = 360. The box keeps
    // the text it was given.
    EXPECT_EQ(target.colRptFields().Item(2)->sFldText.toString(), "Line 300-360-1500-0");
    EXPECT_EQ(target.colRptFields().Item(3)->sFldText.toString(), "Frame");
    EXPECT_EQ(target.colRptFields().Item(4)->nFlag, quillon::rptflag::Remove);
    EXPECT_EQ(target.colRptFields().Item(4)->nFldSrNo, gone.nFldSrNo);
    EXPECT_NE(target.colRptFields().Item(2), m.item(line));
}

// Builds an item with telling values in many members, so that a comparison after copying can show
// a member that was left behind.
quillon::RptFieldPtr pmEveryMember(int type)
{
    auto f = makeItem(type, 300, 300, 900, 240);
    f->sFldName = "CHART_NAME";
    f->sFldText = std::string("chart text");
    f->sFldFormat = "0.00";
    f->sFloatingDec = "2";
    f->bFldPrintable = true;
    f->bFldConfirm = true;
    f->bFldNotOnFstPg = true;
    f->bFldNotOnLstPg = true;
    f->nFldVertAlign = 2;
    f->nFldHorzAlign = 1;
    f->iFldSetMask = 4;
    f->bFontBold = f->bFontItalic = f->bFontUnderline = f->bFontStrikethru = true;
    f->lForeColor = 255;
    f->nSubRptID = 12;
    f->nFlag = quillon::rptflag::Changed;
    f->BorderStyle = 1;
    f->lBackColor = 0xFF00;
    f->bBackColor_FixedLen = true;
    f->bTrimText = true;
    f->nSubRpt_SubID = 34;
    f->nSubRpt_UserID = 5;
    f->bFldOnlyOnFstPg = true;
    f->bFldOnlyOnLstPg = true;
    f->bWordwrap = true;
    f->nFldId = 77;
    return f;
}

// The copy is made from the model's working item and not from the source: after the move it stands
// at 360, while the source still has 300.
TEST_F(PmModel, CopyTakesEveryMemberFromWhereTheItemIsNow)
{
    const PainterKey chart = add(pmEveryMember(quillon::rptCHART));
    PainterModel m = open();
    m.SelectItem(chart, false);
    ASSERT_TRUE(m.MoveSelection(60, 1));
    m.CopySelection();
    ASSERT_TRUE(goClipSection());
    ASSERT_EQ(goClipSection()->colRptFields().Count(), 1);
    const quillon::clsRptField& copied = *goClipSection()->colRptFields().Item(1);
    EXPECT_FLOAT_EQ(copied.iFldXPos, 360);
    expectSameItem(copied, *m.item(chart));

    // pasted into another section: the same item under a new number, without a row yet
    quillon::clsRptSection other;
    other.nSecID = 9;
    other.colRptFields().AddField(makeItem(quillon::rptBOX, 0, 0, 90, 90));
    // Number 1 is taken in the receiving section, so the pasted chart has to get 2 and is found
    // under key {9, 2}.
    other.colRptFields().Item(1)->nFldSrNo = 1;
    PainterModel n(main, other, 6000, 1000);
    EXPECT_TRUE(n.PasteClipboard({}).empty());
    EXPECT_TRUE(n.changed());
    const quillon::RptFieldPtr pasted = n.item({9, 2});
    ASSERT_TRUE(pasted);
    // The expected item starts as the clipboard's copy and differs in three members only. Anything
    // else that a paste altered would show in the comparison.
    quillon::clsRptField expected = copied;
    expected.nFldSrNo = 2;
    expected.nFldId = -1;
    expected.nSubRpt_UserID = -5;  // marked: the store copies the chart for it
    expectSameItem(*pasted, expected);
    EXPECT_EQ(goClipSection()->colRptFields().Count(), 1);  // a paste keeps the clipboard
}

// Cut and paste return the names of the items they refuse, taken from sFldName and not from the
// text. A subreport is refused by both, but it is still copied to the clipboard by the cut, which
// is why three items are there.
TEST_F(PmModel, RefusedItemsAreNamed)
{
    const PainterKey sub = add(makeItem(quillon::rptSUBREPORT, 0, 0, 900, 240));
    source.colRptFields().Item(1)->sFldName = "Nominees";
    const PainterKey udf = add(makeItem(quillon::rptUDF, 0, 300, 900, 240));
    source.colRptFields().Item(2)->sFldName = "Agent Code";
    source.colRptFields().Item(2)->sFldText = std::string("agent_code");
    const PainterKey runtime = add(makeItem(quillon::rptRUNTIME, 0, 600, 900, 240));
    source.colRptFields().Item(3)->sFldName = "Run Date";
    source.colRptFields().Item(3)->sFldText = std::string("RUN_DATE");
    PainterModel m = open();
    m.SelectAll();
    EXPECT_EQ(m.CutSelection(), (std::vector<std::string>{"Nominees"}));
    EXPECT_TRUE(m.item(sub));
    EXPECT_FALSE(m.item(udf));
    EXPECT_FALSE(m.item(runtime));
    ASSERT_EQ(goClipSection()->colRptFields().Count(), 3);

    quillon::clsRptSection other;
    other.nSecID = 9;
    PainterModel n(main, other, 6000, 1000);
    // The argument lists field names. AGENT_CODE differs from the text of the rptUDF item only in
    // case, and that item is pasted, while RUN_DATE isn't listed and is refused.
    EXPECT_EQ(n.PasteClipboard({"AGENT_CODE"}), (std::vector<std::string>{"Nominees", "Run Date"}));
    EXPECT_EQ(n.items().size(), 1u);
    // The refused subreport comes first on the clipboard but uses up no number, so the one pasted
    // item gets 1.
    EXPECT_EQ(n.item({9, 1})->sFldName, "Agent Code");
}

TEST_F(PmModel, APasteOfOnlyRefusedItemsChangesNothing)
{
    add(makeItem(quillon::rptSUBREPORT, 0, 0, 900, 240));
    PainterModel m = open();
    m.SelectAll();
    m.CopySelection();
    PainterModel n = open();
    EXPECT_EQ(n.PasteClipboard({}).size(), 1u);
    EXPECT_FALSE(n.changed());
}

TEST_F(PmModel, NothingSelectedNothingCopiedOrCut)
{
    const PainterKey k = add(makeItem(quillon::rptBOX, 0, 0, 90, 90));
    PainterModel m = open();
    m.SelectItem(k, false);
    m.CopySelection();
    // Keeping the pointer itself shows that a copy or cut without a selection leaves the very same
    // clipboard section in place, not an equal one or an empty one.
    const quillon::RptSectionPtr before = goClipSection();
    m.ClearSelection();
    m.CopySelection();
    EXPECT_TRUE(m.CutSelection().empty());
    EXPECT_EQ(goClipSection(), before);
    EXPECT_TRUE(m.item(k));
    EXPECT_FALSE(m.changed());
}

// The box fits the canvas it was copied from but not the narrower one. Its left becomes 3000 - 900
// = 2100 and its top goes from 44 to 30. The second paste lands on the same spot, with no offset
// from the first.
TEST_F(PmModel, PastedItemsLandSnappedInsideTheCanvas)
{
    const PainterKey k = add(makeItem(quillon::rptBOX, 5000, 44, 900, 300));
    PainterModel m = open(6000, 1000);
    m.SelectItem(k, false);
    m.CopySelection();
    PainterModel small = open(3000, 1000);
    small.PasteClipboard({});
    small.PasteClipboard({});
    ASSERT_EQ(small.items().size(), 3u);
    for (std::int16_t n : {2, 3}) {
        EXPECT_FLOAT_EQ(small.item({7, n})->iFldXPos, 2100) << n;
        EXPECT_FLOAT_EQ(small.item({7, n})->iFldYPos, 30) << n;
    }
}

// The line runs from 300 down to 600. With the new top it runs from 600 to 900, since its height
// is kept.
TEST_F(PmModel, SeveralItemsValuesMarkTheSectionChanged)
{
    const PainterKey line = add(makeItem(quillon::rptLINE, 0, 300, 900, 300));
    const PainterKey label = add(makeItem(quillon::rptTEXT, 900, 0, 600, 240));
    PainterModel m = open();
    m.AddToSelection(line);
    m.AddToSelection(label);
    MultiItemValues v;
    v.top = 600;
    v.foreColor = 255;
    m.applyToSelection(v, 0);
    EXPECT_TRUE(m.changed());
    EXPECT_FLOAT_EQ(m.item(line)->iFldYPos, 600);
    EXPECT_FLOAT_EQ(m.item(line)->iFldYLen, 300);  // a line moves as a whole
    EXPECT_EQ(m.item(label)->lForeColor, 255);
}

}  // namespace
}  // namespace kd::designer

namespace kd::designer {
namespace {

// The loose item sits between numbers 1 and 3 and takes the gap at 2 when the model is opened. The
// count of three shows that none of the items has replaced another.
TEST_F(PmModel, UnnumberedItemsGetTheNextFreeNumber)
{
    add(makeItem(quillon::rptBOX, 0, 0, 90, 90));
    auto loose = makeItem(quillon::rptTEXT, 300, 0, 600, 240);
    source.colRptFields().AddField(loose);  // no serial number, so no key
    auto third = makeItem(quillon::rptBOX, 900, 0, 90, 90);
    third->nFldSrNo = 3;
    source.colRptFields().AddField(third);
    PainterModel m = open();
    ASSERT_TRUE(m.item({7, 2}));
    EXPECT_EQ(m.item({7, 2})->iFldType, quillon::rptTEXT);
    EXPECT_EQ(m.items().size(), 3u);
}

TEST_F(PmModel, AnEditedItemIsTakenBackUnderItsKey)
{
    const PainterKey k = add(makeItem(quillon::rptTEXT, 300, 0, 600, 240));
    PainterModel m = open();
    quillon::clsRptField same = *m.item(k);
    // True means that the key was found, not that something was altered. The model is marked
    // changed only when the content differs.
    EXPECT_TRUE(m.replaceItem(k, same));
    EXPECT_FALSE(m.changed());  // the dialog's OK with nothing edited

    quillon::clsRptField edited = same;
    edited.bWordwrap = true;
    // The number in the edited copy is ignored and the item stays under its key. Otherwise
    // selections and keys held elsewhere would no longer find it.
    edited.nFldSrNo = 99;
    EXPECT_TRUE(m.replaceItem(k, edited));
    EXPECT_TRUE(m.changed());
    EXPECT_TRUE(m.item(k)->bWordwrap);
    EXPECT_EQ(m.item(k)->nFldSrNo, k.nFldSrNo);
    EXPECT_FALSE(m.replaceItem({7, 5}, edited));
    EXPECT_FALSE(m.replaceItem({8, 1}, edited));  // another section's key
}

// Setting the length it already has doesn't mark the model changed. The model keeps the fraction
// and the canvas follows it. Only storing rounds to a whole number, where rounding halves up would
// give 1441.
TEST_F(PmModel, ANewSectionLengthIsStored)
{
    PainterModel m = open(6000, 1000);
    m.setSectionLength(1000);
    EXPECT_FALSE(m.changed());
    m.setSectionLength(1440.5);
    EXPECT_TRUE(m.changed());
    EXPECT_DOUBLE_EQ(m.canvasHeight(), 1440.5);
    quillon::clsRptSection target;
    m.StoreItems(target);
    EXPECT_EQ(target.iSecLen, 1440);  // halves to even
}

}  // namespace
}  // namespace kd::designer

namespace kd::designer {
namespace {

// The mark is a negative user number. 5 becomes -5, but 0 has no negative, so it becomes -32768,
// the lowest 16-bit value. -7 is already marked and stays, because negating it again would remove
// the mark. The chart that was copied keeps its own number.
TEST_F(PmModel, APastedChartIsMarkedForACopyOfItsOwn)
{
    struct Case {
        std::int16_t user;
        std::int16_t pasted;
    } cases[] = {{5, -5}, {0, -32768}, {-7, -7}};
    for (const Case& c : cases) {
        source.colRptFields().Clear();
        const PainterKey k = add(makeItem(quillon::rptCHART, 0, 0, 900, 900));
        source.colRptFields().Item(1)->nSubRpt_UserID = c.user;
        PainterModel m = open();
        m.SelectItem(k, false);
        m.CopySelection();
        m.PasteClipboard({});
        EXPECT_EQ(m.item({7, 2})->nSubRpt_UserID, c.pasted) << c.user;
        EXPECT_EQ(m.item(k)->nSubRpt_UserID, c.user);
    }
}

// The line covers 30 to 330 although its stored X is the right end. The limit applies to the left
// end: the first step brings it to 0, and the second is refused even though the stored X is still
// 300.
TEST_F(PmModel, ALineDrawnRightToLeftStopsAtTheCanvasEdge)
{
    const PainterKey k = add(makeItem(quillon::rptLINE, 330, 300, -300, 0));
    PainterModel m = open();
    m.SelectItem(k, false);
    EXPECT_EQ(m.bounds(), QRectF(30, 300, 300, 0));
    EXPECT_TRUE(m.MoveSelection(-30, 1));
    EXPECT_FALSE(m.MoveSelection(-30, 1));
    EXPECT_FLOAT_EQ(m.item(k)->iFldXPos + m.item(k)->iFldXLen, 0);
}

}  // namespace
}  // namespace kd::designer

namespace kd::designer {
namespace {

// Entry 0 aligns left, 1 right, 2 centres and 3 stretches to the full width. The width passed in
// counts and not the 12000 wide canvas: 10080 - 600 = 9480 for the right, and half of that, 4740,
// for the centre.
TEST_F(PmModel, AlignToFormAgainstThePrintableWidth)
{
    struct Case {
        int type;
        int entry;
        float left, width;
    } cases[] = {
        {quillon::rptFIELD, 0, 0, 600},
        {quillon::rptTEXT, 1, 9480, 600},
        {quillon::rptTEXT, 2, 4740, 600},
        {quillon::rptFIELD, 3, 0, 10080},
        {quillon::rptTEXT, 3, 1500, 600},  // a text is not stretched
        {quillon::rptBOX, 0, 1500, 600},   // nor anything but labels aligned
        {quillon::rptSUBREPORT, 0, 1500, 600},
    };
    for (const Case& c : cases) {
        source.colRptFields().Clear();
        const PainterKey k = add(makeItem(c.type, 1500, 0, 600, 240));
        PainterModel m = open(12000, 1000);
        m.AlignToForm(k, c.entry, 10080);
        EXPECT_FLOAT_EQ(m.item(k)->iFldXPos, c.left) << c.type << "/" << c.entry;
        EXPECT_FLOAT_EQ(m.item(k)->iFldXLen, c.width) << c.type << "/" << c.entry;
        // The left alone is enough to tell whether the model changed, because in this table every
        // case that has an effect also moves the item away from 1500.
        EXPECT_EQ(m.changed(), c.left != 1500) << c.type << "/" << c.entry;
    }
}

// The arguments are X, Y, width and height. Here positions go down to the grid and not to the
// nearest point: 359 becomes 330, where the nearest would be 360. In the first call the height is
// cut from 2000 to 1000, which leaves 0 as the only top that fits.
TEST_F(PmModel, APicturePlacedFromItsDialogLandsOnTheGrid)
{
    const PainterKey k = add(makeItem(quillon::rptPICTURE, 0, 0, 600, 600));
    PainterModel m = open(6000, 1000);
    m.PlacePicture(k, 1000, 359, 900, 2000);
    EXPECT_FLOAT_EQ(m.item(k)->iFldXPos, 990);
    EXPECT_FLOAT_EQ(m.item(k)->iFldYPos, 0);  // cut to the canvas height, then kept inside it
    EXPECT_FLOAT_EQ(m.item(k)->iFldXLen, 900);
    EXPECT_FLOAT_EQ(m.item(k)->iFldYLen, 1000);
    EXPECT_TRUE(m.changed());
    m.PlacePicture(k, 1000, 359, 900, 300);
    EXPECT_FLOAT_EQ(m.item(k)->iFldYPos, 330);
}

}  // namespace
}  // namespace kd::designer
