/*
 * Tests what a user meets when pointing at a chart: the texts for the selected element and the
 * mouse position, and moving or resizing an element with the arrow keys. Y runs upwards from the
 * bottom of the chart, which explains both the tooltip sums and the direction of the up and down
 * keys.
 */
#include <charts/interaction.h>

#include <gtest/gtest.h>

namespace kd::charts {
namespace {

TEST(ChartPointing, StatusAndTooltipTexts)
{
    EXPECT_EQ(selectedElementText(ElLegend), "Selected Legend");
    EXPECT_EQ(selectedElementText(0), "Selected ");
    EXPECT_EQ(elementRectText({100, 200, 1100, 900.5}), "(X1,Y1) , (X2,Y2) :  ( 100, 200 ) , ( 1100, 900.5 )");
    // Y is turned over against the chart height: 6585 - 300 = 6285.
    EXPECT_EQ(chartTooltipText(100, 300, 6585), "100, 6285");
    EXPECT_EQ(singleText(4612.5), "4612.5");
    EXPECT_EQ(singleText(0.1), "0.1");
    // Numbers are shown at single precision, where a third prints with eight digits.
    EXPECT_EQ(singleText(1.0 / 3), "0.33333334");
}

// Ctrl moves both edges and Shift moves only the right or top one. A step that would leave the
// chart is refused whole, not shortened: 24 - 25 is below 0 and 980 + 25 is beyond 1000, while 25
// - 25 = 0 is still allowed. A width of 20 can't shrink by 25.
TEST(ChartPointing, ArrowKeysStepBy25InsideTheChart)
{
    const SizeTwips chart{1000, 800};
    const int L = 37, U = 38, R = 39, D = 40;
    const struct { const char* what; RectTwips in; int key, flags; bool stepped; RectTwips out; } cases[] = {
        {"Ctrl left moves", {100, 100, 300, 200}, L, kCtrlFlag, true, {75, 100, 275, 200}},
        {"Ctrl left at the edge", {24, 100, 300, 200}, L, kCtrlFlag, false, {24, 100, 300, 200}},
        {"Ctrl right moves", {100, 100, 300, 200}, R, kCtrlFlag, true, {125, 100, 325, 200}},
        {"Ctrl right at the edge", {100, 100, 980, 200}, R, kCtrlFlag, false, {100, 100, 980, 200}},
        {"Ctrl up moves", {100, 100, 300, 200}, U, kCtrlFlag, true, {100, 125, 300, 225}},
        {"Ctrl up at the top", {100, 100, 300, 776}, U, kCtrlFlag, false, {100, 100, 300, 776}},
        {"Ctrl down moves", {100, 100, 300, 200}, D, kCtrlFlag, true, {100, 75, 300, 175}},
        {"Ctrl down exactly one step from the bottom", {100, 25, 300, 200}, D, kCtrlFlag, true, {100, 0, 300, 175}},
        {"Shift left shrinks", {100, 100, 300, 200}, L, kShiftFlag, true, {100, 100, 275, 200}},
        {"Shift left on a narrow one", {100, 100, 120, 200}, L, kShiftFlag, false, {100, 100, 120, 200}},
        {"Shift right grows", {100, 100, 300, 200}, R, kShiftFlag, true, {100, 100, 325, 200}},
        {"Shift up grows", {100, 100, 300, 200}, U, kShiftFlag, true, {100, 100, 300, 225}},
        {"Shift down shrinks", {100, 100, 300, 200}, D, kShiftFlag, true, {100, 100, 300, 175}},
        {"Ctrl with Shift", {100, 100, 300, 200}, L, kCtrlFlag | kShiftFlag, false, {100, 100, 300, 200}},
        {"no modifier", {100, 100, 300, 200}, L, 0, false, {100, 100, 300, 200}},
        {"not an arrow", {100, 100, 300, 200}, 65, kCtrlFlag, false, {100, 100, 300, 200}},
    };
    for (const auto& c : cases) {
        RectTwips r = c.in;
        EXPECT_EQ(NudgeElmntRect(r, c.key, c.flags, chart), c.stepped) << c.what;
        // Checked for refused steps as well: the rectangle must come back unchanged.
        EXPECT_EQ(r, c.out) << c.what;
    }
}

}  // namespace
}  // namespace kd::charts
