// A list's shared ordering: which column kinds the filters read, which
// choices reach the host's refill and which are refused, the captions and
// the Ascending/Descending buttons.
#include <testsupport/app_environment.h>

#include <ui/grid_ordering.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using namespace kd::ui;

namespace {

using GoKind = GridColumnKind;

// The host's three callbacks only write down what they are given. A test then reads from the
// vectors which choices got through and which were refused.
class GridOrderingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        // Three columns, one for each description below, as a choice names its column by position.
        grid = std::make_unique<QTableWidget>(2, 3);
        owner = std::make_unique<QWidget>();
        // The middle column has an empty field. It stands for one the list shows but can't order
        // by, and several tests use it for that.
        ordering = new GridOrdering(grid.get(),
                                    {{"Amount", "Amount", GoKind::Integer, {}},
                                     {"S.No.", "", GoKind::Integer, {}},
                                     {"Due", "Due", GoKind::Date, {}}},
                                    owner.get());
        ordering->onOrder = [this](int column, Qt::SortOrder order) { orders.emplace_back(column, order); };
        ordering->onFilter = [this](int column, const GridCondition& c) { filters.emplace_back(column, c); };
        ordering->tellRefusal = [this](const std::string& why) { refusals.push_back(why); };
    }

    std::unique_ptr<QTableWidget> grid;
    std::unique_ptr<QWidget> owner;
    GridOrdering* ordering = nullptr;
    std::vector<std::pair<int, Qt::SortOrder>> orders;
    std::vector<std::pair<int, GridCondition>> filters;
    std::vector<std::string> refusals;
};

TEST(GridOrderingKinds, EachColumnKindIsReadAsItsOwn)
{
    // Most kinds keep their name, but Money is read as Currency and Real as Number. A new kind of
    // column needs a pair here.
    const std::pair<dao::ColumnKind, GoKind> cases[] = {
        {dao::ColumnKind::Text, GoKind::Text},      {dao::ColumnKind::Integer, GoKind::Integer},
        {dao::ColumnKind::Money, GoKind::Currency}, {dao::ColumnKind::Real, GoKind::Number},
        {dao::ColumnKind::Date, GoKind::Date},      {dao::ColumnKind::Flag, GoKind::Flag},
    };
    for (const auto& [kind, expected] : cases)
        EXPECT_EQ(gridColumnKind(kind), expected) << static_cast<int>(kind);
}

TEST_F(GridOrderingTest, AFittingValueReachesTheRefillBound)
{
    // The typed text is turned into a number and handed on as a parameter, with only a question
    // mark in the condition. The SQL itself names the field, not the caption.
    EXPECT_TRUE(ordering->filter({0, GridFilterOp::Equal, "42", true}));
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].first, 0);
    EXPECT_EQ(filters[0].second.sql, "(Amount = ?)");
    ASSERT_EQ(filters[0].second.params.size(), 1u);
    EXPECT_EQ(filters[0].second.params[0].toLong(), 42);
    EXPECT_TRUE(refusals.empty());
}

TEST_F(GridOrderingTest, ARefusedValueIsToldAndNothingRefills)
{
    // "forty" is no number, and 31/02/2010 has the right shape but names a day February doesn't
    // have; both are refused with the message of the column's kind.
    const struct {
        int column;
        const char* value;
        const char* told;
    } cases[] = {{0, "forty", "Enter a number for Amount"}, {2, "31/02/2010", "Enter the Date In dd/MM/yyyy Format"}};
    for (const auto& c : cases) {
        // Cleared for each case, so that the comparison asks for exactly one message and not those
        // of earlier cases.
        refusals.clear();
        EXPECT_FALSE(ordering->filter({c.column, GridFilterOp::Equal, c.value, true})) << c.value;
        EXPECT_EQ(refusals, std::vector<std::string>{c.told}) << c.value;
    }
    EXPECT_TRUE(filters.empty());
}

TEST_F(GridOrderingTest, AChoiceOffTheColumnsIsIgnored)
{
    // The two positions just outside the columns 0 to 2. There is no caption to name in a message,
    // so the choice is dropped silently.
    for (int column : {-1, 3}) EXPECT_FALSE(ordering->filter({column, GridFilterOp::Equal, "1", false}));
    EXPECT_TRUE(filters.empty());
    EXPECT_TRUE(refusals.empty());
}

TEST_F(GridOrderingTest, TheHostsOwnReadingDecides)
{
    std::optional<GridCondition> own;
    // The host's reading is asked instead of the column's. It returns own by reference to the
    // local, so the test changes the answer below without setting the callback again. An empty
    // answer means refused.
    ordering->conditionFor = [&own](const GridFilterChoice&) { return own; };
    // Refused by the host (and told there): nothing more said, nothing refilled.
    EXPECT_FALSE(ordering->filter({0, GridFilterOp::Equal, "42", false}));
    EXPECT_TRUE(refusals.empty());
    EXPECT_TRUE(filters.empty());
    // The host's condition stands in place of the column's own, even on a column without a field.
    own = GridCondition{"(Kept IN (?))", {dao::Variant(7)}, {}};
    // Column 1 has no field and "x" is not a number, yet the choice passes, because the typed
    // value is no longer read by the column's kind.
    EXPECT_TRUE(ordering->filter({1, GridFilterOp::Equal, "x", false}));
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_EQ(filters[0].first, 1);
    EXPECT_EQ(filters[0].second.sql, "(Kept IN (?))");
}

TEST_F(GridOrderingTest, CaptionsNameOnlyOfferedColumns)
{
    EXPECT_EQ(ordering->caption("Order By ", 0), "Order By Amount");
    EXPECT_EQ(ordering->caption("Order By ", 1), "");  // no field: never ordered by
    // Without a leading text there is no caption, even for a column that is offered.
    EXPECT_EQ(ordering->caption("", 2), "");
    EXPECT_EQ(ordering->caption("Order By ", 5), "");
    // A null answer marks a column not offered; callers must test for it before they read the
    // field.
    EXPECT_EQ(ordering->offered(1), nullptr);
    ASSERT_NE(ordering->offered(2), nullptr);
    EXPECT_EQ(ordering->offered(2)->field, "Due");
}

TEST_F(GridOrderingTest, OrderButtonsHandTheirOrder)
{
    std::vector<Qt::SortOrder> by;
    // The ascending button comes first in the pair. Only the descending one takes its name from
    // the caller; the other is cmdAscen here.
    const auto [up, down] =
        ordering->makeOrderButtons(owner.get(), "cmdDescen", [&by](Qt::SortOrder o) { by.push_back(o); });
    EXPECT_EQ(up->objectName(), "cmdAscen");
    EXPECT_EQ(up->text(), "&Ascending");
    EXPECT_EQ(down->objectName(), "cmdDescen");
    EXPECT_EQ(down->text(), "&Descending");
    EXPECT_EQ(up->parent(), owner.get());
    // The second button is pressed first, so the recorded order shows that each hands over its own
    // direction.
    down->click();
    up->click();
    EXPECT_EQ(by, (std::vector<Qt::SortOrder>{Qt::DescendingOrder, Qt::AscendingOrder}));
}

TEST_F(GridOrderingTest, DirectHeadingOrdersOfferedColumnsAscending)
{
    GridPopups* popups = ordering->attachPopups(true);
    ASSERT_NE(popups, nullptr);
    // A second call gives back the same object. The single order recorded below also shows that it
    // did not connect the heading twice.
    EXPECT_EQ(ordering->attachPopups(true), popups);  // once a grid
    // The heading's signal is emitted directly, so the grid needs neither showing nor a mouse
    // position.
    emit grid->horizontalHeader()->sectionClicked(1);  // no field: nothing
    emit grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(orders, (std::vector<std::pair<int, Qt::SortOrder>>{{2, Qt::AscendingOrder}}));
}

}  // namespace
