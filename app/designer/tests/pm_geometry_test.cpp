// The painters' plane geometry: grid, readouts, alignments, line tests and
// the "X" row of a field.

#include <designer/layout_geometry.h>
#include <designer/painter_geometry.h>

#include <gtest/gtest.h>

namespace kd::designer {
namespace {

// Checks the painters' arithmetic with fixed numbers, one function or a related pair to a test,
// with no model or window behind it. Lengths are in twips, 1440 to the inch. The cases sit on the
// borders where a result changes: halves, negative values, zero widths and codes out of range.
TEST(PmGeometry, SnapsToTheNearestThirtyTwipLineHalfGoingUp)
{
    struct Case {
        double at;
        // Below zero the results lean towards zero: -20 gives 0, and -45 gives -30.
        std::int32_t snapped;
    } cases[] = {{44, 30}, {45, 60}, {-20, 0}, {14, 0}, {15, 30}, {-15, 0}, {-16, 0}, {-45, -30}, {29.5, 30}, {0, 0}, {1799, 1800}};
    for (const Case& c : cases) EXPECT_EQ(snapToGrid(c.at), c.snapped) << c.at;
}

TEST(PmGeometry, FontSizesRoundHalvesToEven)
{
    EXPECT_EQ(painterFontSize(10.5), 10);
    EXPECT_EQ(painterFontSize(11.5), 12);
    EXPECT_EQ(painterFontSize(7.4), 7);
}

TEST(PmGeometry, ReadoutsInInches)
{
    // A box is given by corner and size, so X2 is (1440 + 2880) / 1440 = 3; a line is given by
    // both ends. The line's flag only moves the blank before X2.
    EXPECT_EQ(boxReadout(1440, 720, 2880, 360).toStdString(), "X1 = 1.0000 :Y1 = 0.5000: X2 = 3.0000 :Y2 = 0.7500");
    EXPECT_EQ(lineReadout(1440, 720, 4320, 1080, false).toStdString(), "X1 = 1.0000 :Y1 = 0.5000 :X2 = 3.0000 :Y2 = 0.7500");
    EXPECT_EQ(lineReadout(1440, 720, 4320, 1080, true).toStdString(), "X1 = 1.0000 :Y1 = 0.5000: X2 = 3.0000 :Y2 = 0.7500");
    EXPECT_EQ(boxReadout(-144, 0, 0, 0).toStdString(), "X1 = -0.1000 :Y1 = 0.0000: X2 = -0.1000 :Y2 = 0.0000");
}

TEST(PmGeometry, LabelAlignmentAsVerticalAlignment)
{
    // Codes outside 0 to 4 give 0.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {-1, 0}};
    for (const auto& [alignment, vert] : cases) EXPECT_EQ(AlignToVertAlign(alignment), vert) << alignment;
}

TEST(PmGeometry, LineLengthAndDistance)
{
    EXPECT_FLOAT_EQ(LineLength(0, 0, 300, 400), 500);
    EXPECT_NEAR(LineDistance(0, 100, 1000, 100, 500, 124.9f), 24.9f, 1e-3);
    // The point lies far beyond the line's end, yet the distance is 30: the line is measured as
    // endless.
    EXPECT_NEAR(LineDistance(100, 0, 100, 1000, 130, 5000), 30, 1e-4);
    // a diagonal: the point (0, 1000) lies 1000 / sqrt(2) from the line y = x
    EXPECT_NEAR(LineDistance(0, 0, 1000, 1000, 0, 1000), 707.1068f, 1e-2);
}

TEST(PmGeometry, SideOfALineUsesPi)
{
    // 22/7 for pi would give -11.3049 here
    EXPECT_NEAR(AngleBetween(0, 0, 1000, 0, 500, 100), -11.30993, 1e-4);
    EXPECT_NEAR(AngleBetween(0, 0, 1000, 0, 500, -100), 11.30993, 1e-4);
    EXPECT_DOUBLE_EQ(AngleBetween(0, 0, 0, 1000, 0, 500), 0);
    // the result stays within -180..180
    EXPECT_NEAR(AngleBetween(0, 0, -1000, -10, -1000, 10), 1.14588, 1e-4);
}

TEST(PmGeometry, FieldCaptionIsARowOfX)
{
    EXPECT_EQ(layoutXCaption(1000, 120), QString(8, 'X'));
    // 8.5 characters give 8 and 9.5 give 10, halves going to even.
    EXPECT_EQ(layoutXCaption(1020, 120), QString(8, 'X'));
    EXPECT_EQ(layoutXCaption(1140, 120), QString(10, 'X'));
    EXPECT_EQ(layoutXCaption(1000, 0), QString());
    EXPECT_EQ(layoutXCaption(-500, 120), QString());
}

}  // namespace
}  // namespace kd::designer
