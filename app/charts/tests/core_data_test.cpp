/*
 * Checks how a table of cells is read as chart data: whether its first row holds labels, how
 * points are counted and cut into ranges, and how the top of the value scale is found. The two
 * helper tables differ in that first row, so the same calls can be compared with and without
 * labels.
 */
#include <charts/chart_apply.h>
#include <charts/chart_data.h>

#include <gtest/gtest.h>

namespace kd::charts {
namespace {

using dao::Variant;
using Rows = std::vector<std::vector<Variant>>;

// Four rows of three columns: column 0 labels, two series.
Rows dataWithLabels()
{
    // Text in columns 1 and 2 makes the first row a label row, leaving three data points; the
    // other table has four.
    return {{"", "Sales", "Costs"}, {"Jan", 10, 4}, {"Feb", 20, 5}, {"Mar", 30, 6}};
}
Rows dataWithoutLabels()
{
    return {{"Jan", 10, 4}, {"Feb", 20, 5}, {"Mar", 30, 6}, {"Apr", 40, 7}};
}

TEST(ChartDataPoints, ALabelRowIsNotCounted)
{
    EXPECT_TRUE(ChartData(dataWithLabels()).hasLabelRow());
    EXPECT_EQ(ChartData(dataWithLabels()).dataPointCount(), 3);
    EXPECT_FALSE(ChartData(dataWithoutLabels()).hasLabelRow());
    EXPECT_EQ(ChartData(dataWithoutLabels()).dataPointCount(), 4);
    // One text cell from column 1 on makes the row a label row; column 0 is
    // never looked at.
    EXPECT_TRUE(ChartData(Rows{{5, 1, "x"}, {6, 2, 3}}).hasLabelRow());
    // "2.5" is text but reads as a number, so it does not make this a label row.
    EXPECT_FALSE(ChartData(Rows{{"label", 1, "2.5"}, {6, 2, 3}}).hasLabelRow());
}

// Ranges count data points from 1, not table rows: 2 to 3 is Feb and Mar in both tables, and the
// label row comes along as an extra third row.
TEST(ChartDataPoints, RangesKeepTheLabelRowInFront)
{
    const ChartData labelled(dataWithLabels());
    const Rows a = labelled.range(2, 3).cells();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0][1].toString(), "Sales");
    EXPECT_EQ(a[1][0].toString(), "Feb");
    EXPECT_EQ(a[2][0].toString(), "Mar");

    const Rows b = ChartData(dataWithoutLabels()).range(2, 3).cells();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0][0].toString(), "Feb");
    EXPECT_EQ(b[1][0].toString(), "Mar");
    EXPECT_EQ(ChartData(dataWithoutLabels()).range(4, 4).cells().front()[0].toString(), "Apr");
}

TEST(ChartDataPoints, RangeChecksInTheirOrder)
{
    using Box = PointRangeCheck::Box;
    // There are four points. 0..9 breaks both limits and reports Row From, which is checked first;
    // 3..2 is crossed and sends the focus to Row Upto.
    const struct { int from, upto; const char* message; Box focus; } cases[] = {
        {0, 9, "'Row From' must be positive.", Box::From},  // before Upto's own fault
        {-2, 1, "'Row From' must be positive.", Box::From},
        {5, 5, "'Row From' can not be more than total rowcount.", Box::From},
        {1, 0, "'Row Upto' must be positive.", Box::Upto},
        {1, 5, "'Row Upto' can not be more than total rowcount.", Box::Upto},
        {3, 2, "'Row From' can not be more than 'Row Upto'.", Box::Upto},
        {2, 3, "", Box::None},
        {4, 4, "", Box::None},
    };
    for (const auto& c : cases) {
        const PointRangeCheck got = checkPointRange(c.from, c.upto, 4);
        EXPECT_EQ(got.message, c.message) << c.from << ".." << c.upto;
        EXPECT_EQ(got.focus, c.focus) << c.from << ".." << c.upto;
    }
}

// Rows of unequal length, no rows and a row without cells are equally invalid.
TEST(ChartDataPoints, RaggedTablesAreNoData)
{
    EXPECT_TRUE(ChartData(dataWithLabels()).valid());
    EXPECT_FALSE(ChartData(Rows{{"a", 1}, {"b"}}).valid());
    EXPECT_FALSE(ChartData().valid());
    EXPECT_FALSE(ChartData(Rows{{}}).valid());
}

TEST(ChartValueScale, TopOfTheScale)
{
    // Without data the scale ends at 80. With data it is the largest value, numeric text included,
    // but not below 0: -3, -4.5, -1 and -2 give 0.
    EXPECT_DOUBLE_EQ(valueAxisMax(nullptr), 80);
    const ChartData some(Rows{{"a", 12, "1234.5"}, {"b", 1000, "7 apples"}});
    EXPECT_DOUBLE_EQ(valueAxisMax(&some), 1234.5);
    const ChartData negative(Rows{{"a", -3, -4.5}, {"b", -1, -2}});
    EXPECT_DOUBLE_EQ(valueAxisMax(&negative), 0);
    // Reads the number a text starts with and gives 0 if there is none. "nan" must give 0 too, or
    // it would upset the search for the maximum.
    const struct { Variant cell; double value; } cells[] = {
        {Variant(std::string("12abc")), 12}, {Variant(std::string("abc")), 0}, {Variant(std::string(" -4.5")), -4.5},
        {Variant(dao::Null), 0}, {Variant(7), 7}, {Variant(std::string("nan")), 0},
    };
    for (const auto& c : cells) EXPECT_DOUBLE_EQ(ChartData::leadingNumber(c.cell), c.value) << c.value;
}

}  // namespace
}  // namespace kd::charts
