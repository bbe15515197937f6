// The grid's changed rows and its calls over many rows at once.
#include <testsupport/app_environment.h>

#include <ui/entrygrid.h>

#include <dao/dao.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace kd::ui {
namespace {

// Four dues: a name, an amount and a tick; the amount and the tick editable.
class EntryGridRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        m.setColumns({EntryColumn::shown("Name", "Name", EntryKind::Text),
                      {.name = "Amt", .caption = "Amount", .kind = EntryKind::Money},
                      {.name = "Paid", .caption = "Paid", .kind = EntryKind::Tick}});
        std::vector<dao::RowValues> rows;
        const char* names[] = {"Devi", "Anil", "Chandra", "Bhanu"};
        for (int i = 0; i < 4; ++i)
            rows.push_back({{"Name", names[i]}, {"Amt", dao::Currency::fromWhole(10 * (i + 1))}, {"Paid", false}});
        m.setRows(std::move(rows));
    }
    EntryGridModel m;
};

// A row is changed while any value differs from the stored one, however the
// value came in, and stops being changed when it is typed back.
TEST_F(EntryGridRowsTest, ARowIsChangedOnlyWhileItDiffersFromWhatIsStored)
{
    EXPECT_TRUE(m.changedRows().empty());
    m.setValue(1, "Amt", dao::Currency::fromWhole(25));
    EXPECT_TRUE(m.isRowChanged(1));
    m.setValue(1, "Amt", dao::Currency::fromWhole(20));
    EXPECT_FALSE(m.isRowChanged(1)) << "typed back to what is stored";

    ASSERT_TRUE(m.setData(m.index(2, 2), static_cast<int>(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(m.changedRows(), (std::vector<int>{2}));
    EXPECT_EQ(m.headerData(2, Qt::Vertical).toString(), "*");
    ASSERT_TRUE(m.setData(m.index(2, 2), static_cast<int>(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_TRUE(m.changedRows().empty());

    dao::RowValues v = m.rowValues(3);
    v["Paid"] = true;
    m.adoptValues(3, v);
    EXPECT_EQ(m.changedRows(), (std::vector<int>{3}));
    m.revertRow(3);
    EXPECT_TRUE(m.changedRows().empty());
    EXPECT_FALSE(m.value(3, "Paid").toBool());
}

// Sorting moves a changed row's mark with it: Chandra, changed, goes from
// the third row to the first when sorted by name descending.
TEST_F(EntryGridRowsTest, ASortedChangedRowStaysChanged)
{
    m.setValue(2, "Paid", true);
    m.sortBy(0, Qt::DescendingOrder);
    ASSERT_EQ(m.value(0, "Name").toString(), "Devi");
    ASSERT_EQ(m.value(1, "Name").toString(), "Chandra");
    EXPECT_EQ(m.changedRows(), (std::vector<int>{1}));
}

// Many rows marked stored at once: they hold the values given (a check may
// have filled some in), are no longer changed, and the view is told once;
// a changed row not among them stays changed.
TEST_F(EntryGridRowsTest, ManyRowsAreMarkedStoredAtOnce)
{
    for (int r : {0, 1, 3}) m.setValue(r, "Paid", true);
    QSignalSpy cells(&m, &QAbstractItemModel::dataChanged);
    QSignalSpy headings(&m, &QAbstractItemModel::headerDataChanged);

    std::vector<std::pair<int, dao::RowValues>> stored;
    for (int r : {3, 0}) {
        dao::RowValues v = m.rowValues(r);
        v["Amt"] = dao::Currency::fromWhole(99);
        stored.emplace_back(r, v);
    }
    m.markStored(std::move(stored));

    EXPECT_EQ(m.changedRows(), (std::vector<int>{1}));
    for (int r : {0, 3}) {
        SCOPED_TRACE(r);
        EXPECT_EQ(m.value(r, "Amt").toCurrency(), dao::Currency::fromWhole(99));
        EXPECT_EQ(m.storedValues(r).at("Amt").toCurrency(), dao::Currency::fromWhole(99));
        EXPECT_TRUE(m.storedValues(r).at("Paid").toBool());
    }
    EXPECT_EQ(m.storedValues(2).at("Amt").toCurrency(), dao::Currency::fromWhole(30));
    ASSERT_EQ(cells.count(), 1);
    EXPECT_EQ(cells[0][0].toModelIndex(), m.index(0, 0));
    EXPECT_EQ(cells[0][1].toModelIndex(), m.index(3, 2));
    ASSERT_EQ(headings.count(), 1);
    EXPECT_EQ(headings[0][1].toInt(), 0);
    EXPECT_EQ(headings[0][2].toInt(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), "1");
    EXPECT_EQ(m.headerData(1, Qt::Vertical).toString(), "*");

    m.markStored({});
    EXPECT_EQ(cells.count(), 1) << "nothing to mark tells the view nothing";
}

// One value put into many rows: each becomes changed as typing would, a row
// already holding it stays unchanged, and the view is told once.
TEST_F(EntryGridRowsTest, OneValueGoesIntoManyRowsAtOnce)
{
    QSignalSpy cells(&m, &QAbstractItemModel::dataChanged);
    QSignalSpy edited(&m, &EntryGridModel::cellEdited);
    m.setValues({1, 2}, "Paid", true);
    EXPECT_EQ(m.changedRows(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(m.value(2, "Paid").toBool());
    EXPECT_FALSE(m.value(0, "Paid").toBool());
    EXPECT_EQ(cells.count(), 1);
    EXPECT_EQ(edited.count(), 0) << "the form's own call, not an edit";

    m.setValues({1, 3}, "Paid", false);
    EXPECT_EQ(m.changedRows(), (std::vector<int>{2}));
}

// The heading's tick of every row: every row ticked and changed, once for
// the view; a second tick of the heading unticks them all back to stored.
TEST_F(EntryGridRowsTest, TickingEveryRowChangesThemAll)
{
    EntryGrid grid;
    grid.setColumns(m.columns());
    EntryGridModel* g = grid.entryModel();
    std::vector<dao::RowValues> rows;
    for (int r = 0; r < m.rowCount(); ++r) rows.push_back(m.rowValues(r));
    rows[1]["Paid"] = true;
    g->setRows(std::move(rows));
    QSignalSpy cells(g, &QAbstractItemModel::dataChanged);

    grid.tickAll(2, true);
    EXPECT_EQ(g->tickedRows("Paid"), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(g->changedRows(), (std::vector<int>{0, 2, 3})) << "the row already ticked is not changed";
    EXPECT_EQ(cells.count(), 1);

    grid.tickAll(2, false);
    EXPECT_TRUE(g->tickedRows("Paid").empty());
    EXPECT_EQ(g->changedRows(), (std::vector<int>{1}));
}

// What a row stores stays as it was however its values are edited; cells
// stored as they are go into both sides, and putting the row back gives
// what it stores. Anil's amount is 20.
TEST_F(EntryGridRowsTest, WhatARowStoresStaysAsItWasWhileItIsEdited)
{
    const dao::Currency typed = dao::Currency::fromWhole(55);
    const struct {
        const char* way;
        std::function<void(EntryGridModel&)> edit;
    } cases[] = {
        {"setValue", [&](EntryGridModel& g) { g.setValue(1, "Amt", typed); }},
        {"typed", [&](EntryGridModel& g) { ASSERT_TRUE(g.setData(g.index(1, 1), 55.0, Qt::EditRole)); }},
        {"adopted",
         [&](EntryGridModel& g) {
             dao::RowValues v = g.rowValues(1);
             v["Amt"] = typed;
             g.adoptValues(1, v);
         }},
        {"many rows", [&](EntryGridModel& g) { g.setValues({1, 2}, "Amt", typed); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        SetUp();
        c.edit(m);
        EXPECT_EQ(m.value(1, "Amt").toCurrency(), typed);
        EXPECT_EQ(m.storedValues(1).at("Amt").toCurrency(), dao::Currency::fromWhole(20));
        EXPECT_TRUE(m.isRowChanged(1));

        m.markCellsStored({{1, {{"Paid", true}}}, {0, {{"Amt", dao::Currency::fromWhole(77)}}}});
        EXPECT_TRUE(m.storedValues(1).at("Paid").toBool());
        EXPECT_EQ(m.storedValues(1).at("Amt").toCurrency(), dao::Currency::fromWhole(20));
        EXPECT_TRUE(m.isRowChanged(1)) << "the typed amount is still not stored";
        EXPECT_EQ(m.value(0, "Amt").toCurrency(), dao::Currency::fromWhole(77));
        EXPECT_EQ(m.storedValues(0).at("Amt").toCurrency(), dao::Currency::fromWhole(77));
        EXPECT_FALSE(m.isRowChanged(0));

        m.revertRow(1);
        EXPECT_EQ(m.value(1, "Amt").toCurrency(), dao::Currency::fromWhole(20));
        EXPECT_TRUE(m.value(1, "Paid").toBool());
        EXPECT_FALSE(m.isRowChanged(1));
        m.setValue(1, "Amt", typed);
        EXPECT_EQ(m.storedValues(1).at("Amt").toCurrency(), dao::Currency::fromWhole(20)) << "edited again";
    }
}

}  // namespace
}  // namespace kd::ui
