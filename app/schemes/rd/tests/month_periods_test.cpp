// The months and headings of the RD quarter and four-month lists.
#include <rd/month_periods.h>

#include <gtest/gtest.h>

namespace kd::schemes::rd {
namespace {

// Checks the period and heading functions by value, with no window or database. A table of periods
// runs through RDPeriodMonths and RDPeriodLabel, which take the same kind and number, so months
// and label are shown to agree for each pair. The table includes numbers outside the range, such
// as 4 for a four-month period, which gives the third. The headings are then compared one by one.
TEST(RDMonthPeriodsTest, MonthsAndLabelOfEachPeriod)
{
    struct Case {
        RDPeriodKind kind;
        int number;
        std::vector<int> months;
        const char* label;
    };
    const std::vector<Case> cases{
        {RDPeriodKind::Quarter, 1, {1, 2, 3}, "Quarter : Jan - Mar"},
        {RDPeriodKind::Quarter, 2, {4, 5, 6}, "Quarter : Apr - Jun"},
        {RDPeriodKind::Quarter, 3, {7, 8, 9}, "Quarter : Jul - Sep"},
        {RDPeriodKind::Quarter, 4, {10, 11, 12}, "Quarter : Oct - Dec"},
        // an unknown picker text reads as the last period
        {RDPeriodKind::Quarter, 0, {10, 11, 12}, "Quarter : Oct - Dec"},
        {RDPeriodKind::FourMonth, 1, {1, 2, 3, 4}, "Four Month Period : Jan - April"},
        {RDPeriodKind::FourMonth, 2, {5, 6, 7, 8}, "Four Month Period : May - Aug"},
        {RDPeriodKind::FourMonth, 3, {9, 10, 11, 12}, "Four Month Period : Sept - Dec"},
        {RDPeriodKind::FourMonth, 4, {9, 10, 11, 12}, "Four Month Period : Sept - Dec"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RDPeriodMonths(c.kind, c.number), c.months) << c.label << " " << c.number;
        EXPECT_EQ(RDPeriodLabel(c.kind, c.number), c.label) << c.number;
    }
}

TEST(RDMonthPeriodsTest, MonthHeadings)
{
    EXPECT_EQ(RDMonthYearText(3, 2024), "March 2024");
    EXPECT_EQ(RDMonthYearText(12, 1999), "December 1999");
    EXPECT_EQ(RDMonthColumnText(9, 2024), "Sep'24");
    // The short year keeps its leading zero: 2005 gives 05, not 5.
    EXPECT_EQ(RDMonthColumnText(1, 2005), "Jan'05");
    // Month 0 names no month, so the heading is empty, without a stray year.
    EXPECT_EQ(RDMonthColumnText(0, 2005), "");
}

}  // namespace
}  // namespace kd::schemes::rd
