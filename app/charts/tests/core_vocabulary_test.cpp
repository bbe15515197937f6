/*
 * Checks the fixed vocabulary of the charts: element names and ids, the codes stored for chart and
 * series types against their positions in lists, colour parts, and fitting a size to a ratio. The
 * functions are called directly with tables of cases, with no file or fixture. Unknown input gives
 * a default instead of an error: for elements 0 means none, but for type codes and positions 0 is
 * also the valid first entry, so a caller cannot tell the two apart.
 */
#include <charts/vocabulary.h>

#include <gtest/gtest.h>

namespace kd::charts {
namespace {

// Names must match in case and spacing: "Footnote" and "X-Axis " both give 0. Ids 1 to 15 must
// survive the trip to a name and back.
TEST(ChartVocabulary, ElementIdsByExactName)
{
    const struct { const char* name; int id; } cases[] = {
        {"Chart", 1}, {"Plot", 2}, {"FootNote", 4}, {"X-Axis-Title", 7}, {"Sec-Y-Axis-Label", 14}, {"Series", 15},
        {"chart", 0}, {"X-Axis ", 0}, {"", 0}, {"Footnote", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetElmntID(c.name), c.id) << c.name;
    for (int id = 1; id <= 15; ++id) EXPECT_EQ(GetElmntID(GetElmntName(id)), id);
    EXPECT_EQ(GetElmntName(4), "FootNote");
    EXPECT_EQ(GetElmntName(0), "");
    EXPECT_EQ(GetElmntName(16), "");
}

TEST(ChartVocabulary, PickedPartsBecomeElements)
{
    // For parts 9, 10 and 11 the index picks between two elements, so part 9 gives 6 at index 0
    // and 9 at index 1, and any further index tested gives none. For parts 0 and 5 a nonzero index
    // still gives the part's one element.
    const struct { int part, index, element; } cases[] = {
        {0, 5, 1}, {1, 0, 3}, {2, 0, 4}, {3, 0, 5}, {4, 0, 2}, {5, 3, 15},
        {9, 0, 6}, {9, 1, 9}, {9, 2, 0}, {10, 0, 8}, {10, 1, 11}, {10, 2, 0},
        {11, 0, 7}, {11, 1, 10}, {11, 2, 0}, {6, 0, 0}, {12, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetElmntFrmPart(c.part, c.index), c.element) << c.part << "/" << c.index;
}

TEST(ChartVocabulary, ChartTypeCodesAndListPositions)
{
    // Codes have gaps but positions do not: code 14 sits at position 10 and code 16 at 11. A list
    // position must therefore be converted before it is used as a code.
    const struct { int code, position; } pairs[] = {{0, 0}, {1, 1}, {5, 5}, {9, 9}, {14, 10}, {16, 11}};
    for (const auto& p : pairs) {
        EXPECT_EQ(ChrtTypeToIdx(p.code), p.position) << p.code;
        EXPECT_EQ(ChrtTypeFrmIdx(p.position), p.code) << p.position;
    }
    EXPECT_EQ(ChrtTypeToIdx(12), 0);
    // With twelve names the last position is 11, so 12 is just past the end.
    EXPECT_EQ(ChrtTypeFrmIdx(12), 0);
    EXPECT_EQ(ChrtTypeToIdx(-1), 0);
    ASSERT_EQ(chartTypeNames().size(), 12u);
    EXPECT_EQ(chartTypeNames()[ChrtTypeToIdx(14)], "2dPie");
    EXPECT_EQ(chartTypeNames()[ChrtTypeToIdx(16)], "2dXY");
}

TEST(ChartVocabulary, SeriesTypeCodes)
{
    // Series types have their own numbering: "2dPie" is 24 here but 14 as a chart type, and "2dXY"
    // is 11 here but 16 there. The two pairs of conversions must not be mixed.
    const struct { int position, code; const char* name; } cases[] = {
        {0, 0, "3dBar"}, {1, 1, "2dBar"}, {2, 5, "3dLine"}, {3, 6, "2dLine"}, {4, 7, "3dArea"},
        {5, 8, "2dArea"}, {6, 9, "3dStep"}, {7, 10, "2dStep"}, {8, 11, "2dXY"}, {9, 24, "2dPie"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(seriesTypeFrmIdx(c.position), c.code);
        EXPECT_EQ(seriesTypeToIdx(c.code), c.position);
        EXPECT_EQ(seriesTypeNames()[static_cast<std::size_t>(c.position)], c.name);
    }
    EXPECT_EQ(seriesTypeToIdx(12), 0);  // no such code: "3dBar"
    EXPECT_EQ(seriesTypeFrmIdx(-1), 0);
    EXPECT_EQ(seriesTypeFrmIdx(10), 0);
}

TEST(ChartVocabulary, ListsInTheirOrder)
{
    EXPECT_EQ(fillStyleNames(), (std::vector<std::string>{"Null", "Solid", "Pattern", "Hatched"}));
    ASSERT_EQ(patternNames().size(), 18u);
    EXPECT_EQ(patternNames().front(), "94percent");
    EXPECT_EQ(patternNames().back(), "InvertedTrellis");
    EXPECT_EQ(hatchNames(), (std::vector<std::string>{"Horizontal", "Vertical", "DownDiagonal", "UpDiagonal",
                                                      "Cross", "DiagonalCross"}));
    EXPECT_EQ(lineStyleNames().size(), 9u);
    EXPECT_EQ(lineStyleNames()[6], "Ditted");
    EXPECT_EQ(borderStyleNames()[4], "ThickOuter");
    EXPECT_EQ(locationNames()[LocCustom], "Custom");
    // Comparing addresses shows that the shared list itself is returned by reference, not a copy.
    EXPECT_EQ(&patternsForStyle(FillPattern), &patternNames());
    EXPECT_EQ(&patternsForStyle(FillHatched), &hatchNames());
    EXPECT_TRUE(patternsForStyle(FillSolid).empty());
    EXPECT_TRUE(patternsForStyle(FillNull).empty());
}

TEST(ChartVocabulary, ColourParts)
{
    // Red is the lowest byte and blue the third, so 0x336699 has red 0x99 and blue 0x33, the
    // reverse of the usual web order.
    EXPECT_EQ(GetRed(0x336699), 0x99);
    EXPECT_EQ(GetGreen(0x336699), 0x66);
    EXPECT_EQ(GetBlue(0x336699), 0x33);
    EXPECT_EQ(GetRed(0xFFFFFF), 255);
    EXPECT_EQ(GetBlue(0), 0);
    EXPECT_EQ(rgbColour(0x99, 0x66, 0x33), 0x336699u);
}

TEST(ChartVocabulary, FitToARatioShrinksOneSide)
{
    // The wanted height is width * ratio. For 4000 x 3000 at 0.5 that is 2000, so the height is
    // cut; for 4000 x 1000 it exceeds the height, so the width becomes 1000 / 0.5 = 2000. Neither
    // side ever grows in these cases.
    const struct { double ratio; SizeTwips in, out; } cases[] = {
        {0.5, {4000, 3000}, {4000, 2000}},  // too tall: the height goes
        {0.5, {4000, 1000}, {2000, 1000}},  // too wide: the width goes
        {0.5, {4000, 2000}, {4000, 2000}},  // already right
        {0.5, {9225, 6585}, {9225, 4612.5}},
        {1.0, {9225, 6585}, {6585, 6585}},
        // Nothing to fit to: left alone instead of dividing by zero.
        {0.5, {0, 3000}, {0, 3000}},
        {0.0, {4000, 1000}, {4000, 1000}},
        {-1.0, {4000, 1000}, {4000, 1000}},
    };
    for (const auto& c : cases) {
        const SizeTwips got = FitToHgtUponWdth(c.ratio, c.in);
        EXPECT_DOUBLE_EQ(got.width, c.out.width) << c.ratio << " " << c.in.width << "x" << c.in.height;
        EXPECT_DOUBLE_EQ(got.height, c.out.height) << c.ratio << " " << c.in.width << "x" << c.in.height;
    }
}

}  // namespace
}  // namespace kd::charts
