// A year stepped back or on, as the report forms and the list views step it.
#include <ui/year_step.h>

#include <testsupport/dao_print.h>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace kd::test {
namespace {

// Each row gives a start date, a step in years, optional limits and the expected date, where
// nullopt means the step is refused.
TEST(YearStepped, StepsAYearWithinTheDatesAndBoundsItMayHold)
{
    using B = std::optional<std::pair<dao::Date, dao::Date>>;
    const B none;
    const B bounds = std::pair{dao::Date::fromYmd(2019, 4, 1), dao::Date::fromYmd(2021, 4, 1)};
    struct Case {
        dao::Date from;
        int by;
        B limits;
        std::optional<dao::Date> to;
    };
    // A step from 29 February 2020 lands on 28 February 2021, because 2021 has no 29th. Limits are
    // inclusive: 1 April 2020 plus one reaches the upper bound itself and is accepted, while one
    // more year is refused.
    const Case cases[] = {
        {dao::Date::fromYmd(2020, 6, 15), -1, none, dao::Date::fromYmd(2019, 6, 15)},
        {dao::Date::fromYmd(2020, 2, 29), 1, none, dao::Date::fromYmd(2021, 2, 28)},
        {dao::Date::fromYmd(9998, 4, 1), 1, none, std::nullopt},
        {dao::Date::fromYmd(100, 4, 1), -1, none, std::nullopt},
        {dao::Date::fromYmd(2020, 4, 1), 1, bounds, dao::Date::fromYmd(2021, 4, 1)},
        {dao::Date::fromYmd(2021, 4, 1), 1, bounds, std::nullopt},
        {dao::Date::fromYmd(2019, 4, 1), -1, bounds, std::nullopt},
    };
    // The streamed date and step tell which row failed, as EXPECT_EQ carries on with the rest.
    for (const Case& c : cases) EXPECT_EQ(ui::yearStepped(c.from, c.by, c.limits), c.to) << c.from.toDmy() << " " << c.by;
}

}  // namespace
}  // namespace kd::test
