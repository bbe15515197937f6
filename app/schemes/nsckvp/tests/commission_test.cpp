// A year's incentive by its threshold and the rate in force at the year's end.

#include "nk_fixture.h"

#include <nsckvp/commission.h>

#include <gtest/gtest.h>

namespace kd::schemes::nsckvp::testing {
namespace {

dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }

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
