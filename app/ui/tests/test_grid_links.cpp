/*
 * Checks the helpers that tie an entry grid to something beside it: a box that ticks all rows, a
 * second grid with the current row's lines, and a code list whose editor offers fewer codes than
 * its cells can name. The grid tests share a fixture of three cheques, of which the second starts
 * ticked, and pass records in and out through one row map. The helpers are bound once, and the
 * tests then change the grid and look at what follows, or click the box and look at the grid. The
 * code list test uses a database file of its own and asks the column's two list functions
 * directly, without a grid.
 */
#include "modes_table.h"

#include <testsupport/app_environment.h>

#include <ui/grid_links.h>

#include <widgets/qdbcombo.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kd::ui;

namespace {

// A cheque of a list the user ticks.
struct GlCheque {
    // The names in the row map are those of the grid's columns, and it is by them that a field
    // finds its cell. A column renamed in one place must be renamed in the other.
    bool ticked = false;
    std::string no;
    dao::Currency amount;

    static const dao::RowMap<GlCheque>& rowMap()
    {
        // Built on the first call and kept, so the reference handed out stays valid for later
        // callers.
        static const dao::RowMap<GlCheque> map = dao::RowMap<GlCheque>()
                                                     .add("Pay", &GlCheque::ticked)
                                                     .add("No", &GlCheque::no)
                                                     .add("Amount", &GlCheque::amount);
        return map;
    }
};

std::vector<EntryColumn> glChequeColumns()
{
    return {{.name = "Pay", .caption = "Pay", .kind = EntryKind::Tick, .width = 5},
            EntryColumn::shown("No", "Cheque", EntryKind::Text, 10),
            EntryColumn::shown("Amount", "Amount", EntryKind::Money, 10)};
}

class GridLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        kd::test::ensureApp();
        // The columns are set first, so that the records have cells to go into.
        grid.setColumns(glChequeColumns());
        grid.entryModel()->setRecords(std::vector<GlCheque>{{false, "101", dao::Currency::fromWhole(500)},
                                                            {true, "102", dao::Currency::fromWhole(750)},
                                                            {false, "103", dao::Currency::fromWhole(250)}},
                                      GlCheque::rowMap());
    }
    EntryGrid grid;
};

}  // namespace

TEST_F(GridLinksTest, TheTickedRowsRecordsComeTopToBottom) {
    // Row 1 is ticked from the start, so this makes two ticked rows, 1 and 2.
    grid.entryModel()->setValue(2, "Pay", true);
    const std::vector<GlCheque> t = tickedRecords(*grid.entryModel(), "Pay", GlCheque::rowMap());
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].no, "102");
    // The ticked rows come back as whole records, so the amount is there as well as the tick.
    EXPECT_EQ(t[0].amount, dao::Currency::fromWhole(750));
    EXPECT_EQ(t[1].no, "103");
    grid.entryModel()->setValue(1, "Pay", false);
    grid.entryModel()->setValue(2, "Pay", false);
    EXPECT_TRUE(tickedRecords(*grid.entryModel(), "Pay", GlCheque::rowMap()).empty());
}

TEST_F(GridLinksTest, TheBoxFollowsTheTicksAndAClickTicksOrClearsAll) {
    QCheckBox box("All");
    box.resize(60, 20);
    int changes = 0;
    // Binding reads the grid at once: the box shows the one tick out of three before anything is
    // clicked.
    bindTickAllBox(&box, &grid, "Pay", [&] { ++changes; });
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked) << "one of three ticked";

    // From grey a click ticks every row.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(box.checkState(), Qt::Checked);
    EXPECT_EQ(grid.entryModel()->tickedRows("Pay"), (std::vector<int>{0, 1, 2}));
    // Two rows change their tick on this click, yet the callback runs once for the click and not
    // once a row.
    EXPECT_EQ(changes, 1);

    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
    EXPECT_TRUE(grid.entryModel()->tickedRows("Pay").empty());
    EXPECT_EQ(changes, 2);

    // A tick made in the list shows on the box; a new list is read afresh.
    grid.entryModel()->setValue(0, "Pay", true);
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    // The new list has one row and it is ticked, so one of one is fully checked, with no new
    // binding needed.
    grid.entryModel()->setRecords(std::vector<GlCheque>{{true, "201", dao::Currency::fromWhole(100)}},
                                  GlCheque::rowMap());
    EXPECT_EQ(box.checkState(), Qt::Checked);
    grid.entryModel()->setRows({});
    EXPECT_EQ(box.checkState(), Qt::Unchecked) << "no rows, nothing ticked";
    EXPECT_EQ(changes, 2) << "only a click on the box runs the callback";
}

TEST_F(GridLinksTest, TheDetailShowsTheCurrentRowsLinesAndNoneOffTheList) {
    EntryGrid lines;
    lines.setColumns({EntryColumn::shown("Line", "Line", EntryKind::Text, 10)});
    std::vector<int> asked;
    // The callback gets the row's number and gives back the lines to show. It notes each row asked
    // for, so the test can also see when it was not called.
    showDetailOf(&grid, &lines, [&](int row) {
        asked.push_back(row);
        const std::string no = grid.entryModel()->record(row, GlCheque::rowMap()).no;
        return std::vector<dao::RowValues>{{{"Line", dao::Variant(no + "-a")}},
                                           {{"Line", dao::Variant(no + "-b")}}};
    });
    // A change of the current cell is what fills the detail; the column plays no part.
    grid.setCurrentIndex(grid.entryModel()->index(1, 1));
    ASSERT_EQ(lines.entryModel()->rowCount(), 2);
    EXPECT_EQ(lines.entryModel()->value(0, "Line").toString(), "102-a");
    EXPECT_EQ(lines.entryModel()->value(1, "Line").toString(), "102-b");
    grid.setCurrentIndex(grid.entryModel()->index(2, 0));
    EXPECT_EQ(lines.entryModel()->value(0, "Line").toString(), "103-a");
    // An invalid index means no current row. The detail is emptied without asking the callback,
    // which would have no row to read.
    grid.setCurrentIndex(QModelIndex());
    EXPECT_EQ(lines.entryModel()->rowCount(), 0);
    EXPECT_EQ(asked, (std::vector<int>{1, 2})) << "no rows are asked for off the list";
}

namespace {

// Takes the codes in the order of the combo's rows, so the comparisons check the order as well as
// the set.
std::vector<std::int32_t> glCodes(const kd::widgets::QDBCombo& c)
{
    std::vector<std::int32_t> out;
    for (const kd::widgets::QDBCombo::Row& r : c.rows())
        out.push_back(static_cast<std::int32_t>(r.code.toLong()));
    return out;
}

}  // namespace

TEST(GridLinksOfferTest, TheEditorOffersTheCodesOfferedAsItOpensTheCellsNameEvery) {
    kd::test::ensureApp();
    // Declared before the workspace and the database, so it is destroyed after them and the file
    // is no longer in use when the directory is removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    dao::Workspace ws = dao::Engine::instance().createWorkspace();
    dao::Database db = ws.createDatabase(dir.filePath("modes.qdw").toStdString());
    kd::test::createModesTable(db);

    EntryColumn mode{.name = "Mode", .caption = "Mode", .kind = EntryKind::CodeList, .width = 12};
    std::set<std::int32_t> offer{3};
    // One loader fills both lists of the column: codeList for naming the cells, editList for the
    // editor. The offer applies to the editor alone. The loader is mutable because it opens a
    // recordset on its own captured copy of the database.
    offerOnly(
        mode,
        [db](kd::widgets::QDBCombo* c) mutable {
            c->CodeField = "Mode_Code";
            c->NameField = "Mode_Name";
            c->setRecordSource(db.openRecordset("MODES"));
        },
        [&] { return offer; });

    kd::widgets::QDBCombo cells, firstEditor, secondEditor;
    mode.codeList(&cells);
    mode.editList(&firstEditor);
    EXPECT_EQ(glCodes(cells), (std::vector<std::int32_t>{2, 3, 4}))
        << "a cell names a code no longer offered";
    EXPECT_EQ(glCodes(firstEditor), (std::vector<std::int32_t>{3}));

    // The offer is captured by reference, so an editor filled after this line sees 2 and 4,
    // without offerOnly being called again.
    offer = {2, 4};
    mode.editList(&secondEditor);
    EXPECT_EQ(glCodes(secondEditor), (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(glCodes(firstEditor), (std::vector<std::int32_t>{3}))
        << "an open editor keeps the offer it opened with";
}
