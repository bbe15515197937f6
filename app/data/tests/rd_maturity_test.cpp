// The RD maturity value against the post office's published schedules
// (the shipped RDIntRates rows and the rates history they come from).

#include <kd/data/rd_maturity.h>

#include <gtest/gtest.h>

#include <cmath>

namespace kd::data {
namespace {

long long paise(double rupees) { return std::llround(rupees * 100); }

TEST(RdMaturityTest, FiveYearValuesMatchThePublishedSchedulesToThePaisa)
{
    // Published per Rs 10 a month until 11.12.2019, per Rs 100 after: a
    // per-Rs-100 figure is checked on a Rs 100 instalment, where the
    // unrounded value must still land on the published paisa.
    struct Case {
        const char* from;
        double rate;
        int instalment;
        double published;
    } cases[] = {
        {"01/01/1999", 11.5, 10, 811.15},   {"15/01/2000", 10.5, 10, 789.60},
        {"01/03/2001", 9.0, 10, 758.53},    {"01/03/2002", 8.5, 10, 748.49},
        {"01/03/2003", 7.5, 10, 728.90},    {"01/12/2011", 8.0, 10, 738.62},
        {"01/04/2012", 8.4, 10, 746.51},    {"01/04/2013", 8.3, 10, 744.53},
        {"01/04/2016", 7.4, 10, 726.97},    {"01/10/2016", 7.3, 10, 725.05},
        {"01/04/2017", 7.2, 10, 723.14},    {"01/07/2017", 7.1, 10, 721.23},
        {"01/01/2018", 6.9, 10, 717.43},    {"01/10/2018", 7.3, 10, 725.05},
        {"12/12/2019", 7.2, 100, 7231.38},  {"01/04/2020", 5.8, 100, 6969.67},
        {"01/04/2023", 6.2, 10, 704.33},    {"01/10/2023", 6.7, 10, 713.66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const double perTen = rdMaturityPerTen(c.rate, 5);
        EXPECT_EQ(paise(perTen * c.instalment / 10), paise(c.published));
    }
}

TEST(RdMaturityTest, AValueRoundedPerRupeesHundredWouldMissTheOldSchedules)
{
    // 8.5%: 748.4947 per Rs 10. Stored unrounded it gives the published
    // 748.49 for Rs 10 and 7484.95 for Rs 100; a value cut to 748.495 first
    // would give 748.50 for Rs 10.
    const double v = rdMaturityPerTen(8.5, 5);
    EXPECT_EQ(paise(v), paise(748.49));
    EXPECT_EQ(paise(v * 10), 748495);
    EXPECT_LT(v, 748.495);
}

TEST(RdMaturityTest, PeriodsAreCountedInWholeMonths)
{
    struct Case {
        double years;
        int months;
    } cases[] = {{5, 60}, {5.5, 66}, {0.25, 3}, {10, 120}, {1.0 / 12, 1}, {0.01, 0}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.years);
        EXPECT_EQ(rdPeriodMonths(c.years), c.months);
        EXPECT_DOUBLE_EQ(rdMaturityPerTen(6.7, c.years), rdMaturityPerTenMonths(6.7, c.months));
    }
    EXPECT_EQ(rdMaturityPerTenMonths(6.7, 0), 0);
}

TEST(RdMaturityTest, EachInstalmentEarnsForItsOwnMonths)
{
    // Without interest the deposits come back as paid.
    EXPECT_DOUBLE_EQ(rdMaturityPerTen(0, 5), 600);
    // One month: a third of a quarter's compounding on one instalment.
    EXPECT_DOUBLE_EQ(rdMaturityPerTenMonths(8, 1), 10 * std::cbrt(1.02));
    // Three months: the last instalment one month, the first a full quarter.
    EXPECT_NEAR(rdMaturityPerTenMonths(8, 3), 10 * (std::cbrt(1.02) + std::cbrt(1.02 * 1.02) + 1.02), 1e-12);
}

}  // namespace
}  // namespace kd::data
