/*
 * Checks that tickedIds goes through an EntryGrid's rows from the top, takes those whose tick
 * column is set and, within a row, reads the id columns in the order the caller names them,
 * leaving out blank and zero ids. The fixture fills the grid with three rows. One table of cases
 * then sets the ticks anew each time and compares the whole list, so a wrong order fails as well
 * as a wrong id.
 */
#include <testsupport/app_environment.h>

#include <ui/grid_links.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

using namespace kd::ui;

namespace {

// A challan list: a row stands for up to three stored entries, one per id column.
std::vector<EntryColumn> tiChallanColumns()
{
    return {{.name = "Print", .caption = "Print", .kind = EntryKind::Tick, .width = 5},
            EntryColumn::shown("AcNo", "A/C No.", EntryKind::Text, 10),
            {.name = "Depo", .caption = "Depo", .kind = EntryKind::Integer, .readOnly = true},
            {.name = "Repay", .caption = "Repay", .kind = EntryKind::Integer, .readOnly = true},
            {.name = "Int", .caption = "Int", .kind = EntryKind::Integer, .readOnly = true}};
}

class GridTickedIdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        grid.setColumns(tiChallanColumns());
        // Row 1 has a blank repayment and no interest; row 2 only an interest.
        grid.entryModel()->setRows({{{"Print", false}, {"AcNo", "P1"}, {"Depo", 11}, {"Repay", 12}, {"Int", 13}},
                                    {{"Print", true}, {"AcNo", "P2"}, {"Depo", 21}, {"Repay", dao::Variant()}, {"Int", 0}},
                                    {{"Print", true}, {"AcNo", "P3"}, {"Depo", 0}, {"Repay", 0}, {"Int", 33}}});
    }
    EntryGrid grid;
};

}  // namespace

TEST_F(GridTickedIdsTest, TickedRowsGiveTheirIdsRowByRowInColumnOrder)
{
    struct Case {
        std::vector<bool> ticks;
        std::vector<std::string> columns;
        std::vector<std::int32_t> ids;
    };
    // With all rows ticked, row 0 gives 11, 12, 13, row 1 only 21 and row 2 only 33. The third
    // case ticks row 1 alone and asks for just its two empty columns, so a ticked row can add
    // nothing.
    const std::vector<Case> cases = {
        {{true, true, true}, {"Depo", "Repay", "Int"}, {11, 12, 13, 21, 33}},
        {{true, false, true}, {"Int", "Depo"}, {13, 11, 33}},
        {{false, true, false}, {"Repay", "Int"}, {}},
        {{false, false, false}, {"Depo", "Repay", "Int"}, {}},
    };
    for (const Case& c : cases) {
        // The model carries over from case to case, so all three ticks are set, the false ones
        // too.
        for (int r = 0; r < 3; ++r) grid.entryModel()->setValue(r, "Print", bool(c.ticks[std::size_t(r)]));
        EXPECT_EQ(tickedIds(*grid.entryModel(), "Print", c.columns), c.ids) << c.columns.front();
    }
}
