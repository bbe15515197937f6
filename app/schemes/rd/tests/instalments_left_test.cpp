// The instalments an account may still pay before it matures: what every
// deposit window holds its months to.
#include <rd/rules_rd.h>

#include <gtest/gtest.h>

namespace kd::schemes::rd::testing {
namespace {

dao::Date dmy(int d, int m, int y) { return dao::Date::fromYmd(y, m, d); }

TEST(RDInstalmentsLeftTest, OneAMonthFromTheDueDateWhileBeforeMaturity)
{
    struct Case {
        dao::Date due, mat;
        int left;
    } cases[] = {
        {dmy(10, 12, 2026), dmy(9, 11, 2028), 23},  // 37 of 60 paid
        {dmy(10, 1, 2024), dmy(9, 4, 2024), 3},
        {dmy(9, 4, 2024), dmy(9, 4, 2024), 0},      // due on the maturity day: none
        {dmy(10, 5, 2024), dmy(9, 4, 2024), 0},     // past maturity
        {dmy(9, 3, 2024), dmy(9, 4, 2024), 1},
        // A day clipped to a shorter month stays clipped: 31/01, 29/02, 29/03.
        {dmy(31, 1, 2024), dmy(30, 3, 2024), 3},
        {dmy(31, 1, 2024), dmy(29, 2, 2024), 1},
        {dao::Date(), dmy(9, 4, 2024), 0},
        {dmy(10, 1, 2024), dao::Date(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RDInstalmentsBeforeMaturity(c.due, c.mat), c.left) << c.due.toDmy() << " " << c.mat.toDmy();
}

}  // namespace
}  // namespace kd::schemes::rd::testing
