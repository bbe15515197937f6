// A financial year's TD incentive: one rate, the one in force on the year's
// last day, for the whole year; the result rounded to the whole rupee, a
// half to the even rupee.
#include "rules_rates_fixture.h"

#include <td/td_commission.h>

#include <gtest/gtest.h>

namespace kd::schemes::td {
namespace {

using TdIncentive = data::testing::RulesRatesFixture;

TEST_F(TdIncentive, TheRateOfTheYearsLastDayRoundedToTheEvenRupee)
{
    for (const auto& [wef, rate] : std::vector<std::pair<const char*, double>>{
             {"01/10/2010", 0.25}, {"01/04/2009", 0.5}, {"01/04/2011", 1.0}})
        gdbRates.execute("INSERT INTO FD_IncCommRates (Date_EFROM, Comm_Rate, Incentive_Rate) VALUES (?, 0, ?)",
                         dao::opt::FailOnError, {dmy(wef), rate});
    struct Case {
        const char* total;
        int endYear;
        const char* incentive;
    };
    const Case cases[] = {
        // The rate changed during 2010 - 2011: the one of 31.3.2011 holds for all of it.
        {"100000", 2011, "250"},
        {"100200", 2011, "250"},  // 250.50
        {"100600", 2011, "252"},  // 251.50
        {"100000", 2010, "500"},
        // Below any threshold it still earns.
        {"1000", 2010, "5"},
        // No rate dated on or before 31.3.2009.
        {"100000", 2009, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yearIncentive(*dao::Currency::parse(c.total), c.endYear), *dao::Currency::parse(c.incentive))
            << c.total << " " << c.endYear;
}

}  // namespace
}  // namespace kd::schemes::td
