// The shown forms an account list's columns keep: an amount grouped the
// Indian way in its pattern, and a count.

#include <ui/list_cell_shown.h>

#include <gtest/gtest.h>

using namespace kd;

namespace {

dao::Variant lcsRupees(double r) { return dao::Variant(dao::Currency::fromDouble(r)); }

TEST(ListCellShown, AnAmountIsShownGroupedInItsPattern)
{
    struct Case {
        ui::cellshown::Shown shown;
        dao::Variant value;
        const char* text;
    };
    // The last three digits form one group and the digits before them go in pairs, so 12345678.5
    // comes out as 1,23,45,678.50, with the paise filled to two places. An amount of 500 is too
    // short for a comma, and a Null shows as 0.00 instead of blank.
    const Case cases[] = {
        {ui::cellshown::indianMoney("##,##,##,##0.00"), lcsRupees(125000), "1,25,000.00"},
        {ui::cellshown::indianMoney("##,##,##,##0.00"), lcsRupees(500), "500.00"},
        {ui::cellshown::indianMoney("##,##,##,##0.00"), lcsRupees(12345678.5), "1,23,45,678.50"},
        {ui::cellshown::indianMoney("##,##,##,##0.00"), dao::Variant(dao::Null), "0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown(c.value).toStdString(), c.text);
}

TEST(ListCellShown, ACountIsAWholeNumberAndABlankOneZero)
{
    // One form serves both values: 42 shows without decimals, and Null becomes 0.
    const ui::cellshown::Shown count = ui::cellshown::wholeNumber();
    EXPECT_EQ(count(dao::Variant(std::int32_t{42})).toStdString(), "42");
    EXPECT_EQ(count(dao::Variant(dao::Null)).toStdString(), "0");
}

}  // namespace
