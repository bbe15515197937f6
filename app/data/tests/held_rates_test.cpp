// A rate table held for a run: the rate in force on a day as the look-up of
// the rates file finds it, on rows of the test's own.
#include "rules_rates_fixture.h"

#include <kd/data/held_rates.h>

#include <optional>

namespace kd::data::rules {
namespace {

using testing::RulesRatesFixture;

TEST_F(RulesRatesFixture, HeldRatesGiveTheRateInForceOnTheDay)
{
    // Stored newest first; the 2013 row carries a time of day; a row without
    // a date is never in force.
    addRateRow("SCSS_InterestRates", {{"Date_efrom", dao::Date::fromYmdHms(2013, 4, 1, 15, 30, 0)}, {"Int_Rate", 8.6}});
    addRateRow("SCSS_InterestRates", {{"Date_efrom", dmy("01/04/2012")}, {"Int_Rate", 9.2}});
    addRateRow("SCSS_InterestRates", {{"Date_efrom", dmy("01/04/2011")}, {"Int_Rate", 9.0}});
    addRateRow("SCSS_InterestRates", {{"Date_efrom", dao::Null}, {"Int_Rate", 5.0}});
    const HeldRates held("SCSS_InterestRates", "Date_efrom", "Int_Rate");

    const std::vector<std::pair<dao::Date, std::optional<double>>> cases{
        {dmy("31/03/2011"), std::nullopt},
        {dmy("01/04/2011"), 9.0},
        {dmy("31/03/2012"), 9.0},
        {dmy("01/04/2012"), 9.2},
        {dmy("31/03/2013"), 9.2},
        {dao::Date::fromYmdHms(2013, 4, 1, 9, 0, 0), 8.6},
        {dmy("01/01/2030"), 8.6},
    };
    for (const auto& [day, rate] : cases) EXPECT_EQ(held.on(day), rate) << day.toDmy();
}

TEST_F(RulesRatesFixture, HeldRatesOfAnEmptyTableFindNone)
{
    const HeldRates held("MIS_InterestRates", "Date_efrom", "Int_Rate");
    EXPECT_EQ(held.on(dmy("01/04/2012")), std::nullopt);
}

}  // namespace
}  // namespace kd::data::rules
