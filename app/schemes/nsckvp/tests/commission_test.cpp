// The periods of the commission and incentive views, and a year's incentive
// by its threshold and the rate in force at the year's end.

#include "nk_fixture.h"

#include <nsckvp/commission.h>

#include <gtest/gtest.h>

namespace kd::schemes::nsckvp::testing {
namespace {

dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

TEST(NkPeriods, MonthsQuartersAndFinancialYears)
{
    struct Case {
        const char* name;
        std::optional<NkPeriod> got;
        dao::Date first, last;
    };
    const Case cases[] = {
        {"February of a leap year", monthPeriod(2, 2024), ymd(2024, 2, 1), ymd(2024, 2, 29)},
        {"February of another year", monthPeriod(2, 2023), ymd(2023, 2, 1), ymd(2023, 2, 28)},
        {"April", monthPeriod(4, 2023), ymd(2023, 4, 1), ymd(2023, 4, 30)},
        {"December", monthPeriod(12, 2023), ymd(2023, 12, 1), ymd(2023, 12, 31)},
        {"April-June", quarterPeriod(1, 2011), ymd(2011, 4, 1), ymd(2011, 6, 30)},
        {"July-September", quarterPeriod(2, 2011), ymd(2011, 7, 1), ymd(2011, 9, 30)},
        {"October-December", quarterPeriod(3, 2011), ymd(2011, 10, 1), ymd(2011, 12, 31)},
        // The calendar quarter of the year chosen, not of the financial year.
        {"January-March", quarterPeriod(4, 2011), ymd(2011, 1, 1), ymd(2011, 3, 31)},
        {"2010 - 2011", finYearPeriod(2010), ymd(2010, 4, 1), ymd(2011, 3, 31)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.got) << c.name;
        EXPECT_EQ(c.got->first, c.first) << c.name;
        EXPECT_EQ(c.got->last, c.last) << c.name;
    }
    EXPECT_FALSE(monthPeriod(0, 2023));
    EXPECT_FALSE(monthPeriod(13, 2023));
    EXPECT_FALSE(quarterPeriod(5, 2023));
    EXPECT_EQ(nkQuarterNames()[3], "January-March");
    EXPECT_EQ(nkMonthNames()[8], "September");
}

TEST(NkPeriods, FinancialYearLabels)
{
    EXPECT_EQ(finYearLabel(ymd(2011, 3, 31)), "2010 - 2011");
    EXPECT_EQ(finYearLabel(ymd(2011, 4, 1)), "2011 - 2012");
    EXPECT_EQ(finYearLabels(ymd(2010, 3, 31), ymd(2012, 4, 1)),
              (std::vector<std::string>{"2009 - 2010", "2010 - 2011", "2011 - 2012", "2012 - 2013"}));
    EXPECT_EQ(finYearLabels(ymd(2020, 5, 1), ymd(2020, 6, 1)), (std::vector<std::string>{"2020 - 2021"}));
    struct Case {
        const char* label;
        std::optional<int> year;
    };
    const Case cases[] = {{"2010 - 2011", 2010}, {" 2010 - 2011 ", 2010}, {"2010 - 2012", std::nullopt},
                          {"2010-2011", std::nullopt}, {"20x0 - 2011", std::nullopt}, {"", std::nullopt},
                          {"April", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(finYearOfLabel(c.label), c.year) << c.label;
}

class NkIncentive : public NkFiles {
protected:
    static void addRate(dao::Date wef, double commission, double incentive)
    {
        gdbRates.execute("INSERT INTO NSCCommIncRates (NSC_DateWef, NSC_CommRates, NSC_IncenRates) VALUES (?, ?, ?)",
                         dao::opt::FailOnError, {wef, commission, incentive});
    }
};

TEST_F(NkIncentive, ThresholdRateAtTheYearsEndAndRounding)
{
    addRate(ymd(2011, 4, 1), 1.0, 0.5);
    addRate(ymd(2012, 3, 31), 1.0, 0.25);
    addRate(ymd(2012, 4, 1), 1.0, 1.0);
    struct Case {
        const char* total;
        int endYear;
        const char* incentive;
    };
    const Case cases[] = {
        {"99999.99", 2012, "0"},
        // The rate of 31.3.2012 (0.25%): 250.00.
        {"100000", 2012, "250"},
        // 0.25% of 1,01,000 is 252.50: the half goes to the even rupee.
        {"101000", 2012, "252"},
        {"101400", 2012, "254"},  // 253.50
        {"100200", 2012, "250"},  // 250.50
        // A year ending before the first rate takes the first rate (0.5%).
        {"100100", 2011, "500"},  // 500.50
        {"200000", 2013, "2000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yearIncentive(rs(c.total), c.endYear), rs(c.incentive)) << c.total << " " << c.endYear;
}

}  // namespace
}  // namespace kd::schemes::nsckvp::testing
