// A grid's columns and its rows' record described once: the grid shows the
// columns with the hidden ones out of view, rows fill from records, and a
// row reads back into its record with cleared or mistyped numbers as 0.
#include <testsupport/app_environment.h>

#include <ui/grid_record.h>

#include <gtest/gtest.h>

using namespace kd;
using ui::EntryKind;

namespace {

// The members have defaults, so an empty pair of braces makes a blank lot, which a test below uses
// as a filler row.
struct GrLot {
    bool print = false;
    std::string label;
    dao::Currency total;
    dao::Currency fee;
    std::int32_t months = 0;
    std::int32_t id = 0;
};

// Each column is given together with the member it fills, so the grid's columns and the record's
// row map can't fall out of step. The order of the calls is the order of the columns.
const ui::GridRecord<GrLot>& grLots()
{
    // Given to Fee alone: an amount of nought is written as Null and shows as a blank cell. Total
    // has no such rule.
    constexpr dao::ColumnRule<dao::Currency> blankZero{.whenNull = dao::NullWrite::AsNull};
    static const ui::GridRecord<GrLot> g =
        ui::GridRecord<GrLot>()
            .add({.name = "Print", .caption = "Print", .kind = EntryKind::Tick, .width = 5}, &GrLot::print)
            .add(ui::EntryColumn::shown("Label", "Group", EntryKind::Text, 12), &GrLot::label)
            .add({.name = "Total", .caption = "Group Total", .kind = EntryKind::Money, .width = 10}, &GrLot::total)
            .add(ui::EntryColumn::shown("Fee", "Penalty", EntryKind::Money, 8), &GrLot::fee, blankZero)
            .add({.name = "Months", .caption = "Months", .kind = EntryKind::Integer}, &GrLot::months)
            .hidden({.name = "Id", .caption = "Id", .kind = EntryKind::Integer, .readOnly = true}, &GrLot::id);
    return g;
}

class GridRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        // Sets the columns and hides those added with hidden(), so it must run before records are
        // filled in.
        grLots().setUp(&grid);
    }
    ui::EntryGrid grid;
};

TEST_F(GridRecordTest, TheGridTakesTheColumnsWithTheHiddenOnesOutOfView)
{
    const ui::EntryGridModel* m = grid.entryModel();
    // Five shown columns and the hidden one. Hiding concerns the view only; the model still has
    // the column, and columnOf() finds it.
    ASSERT_EQ(m->columnCount(), 6);
    std::vector<std::string> captions;
    for (int c = 0; c < m->columnCount(); ++c) captions.push_back(m->column(c).caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"Print", "Group", "Group Total", "Penalty", "Months", "Id"}));
    EXPECT_FALSE(grid.isColumnHidden(m->columnOf("Months")));
    EXPECT_TRUE(grid.isColumnHidden(m->columnOf("Id")));
    EXPECT_EQ(grLots().hiddenColumns(), (std::vector<std::string>{"Id"}));
}

TEST_F(GridRecordTest, RowsComeFromRecordsAndReadBackWithNoNumberAsNought)
{
    ui::EntryGridModel* m = grid.entryModel();
    // The first lot has a fee of nought and the second a fee of 5, so only the first gives a blank
    // cell.
    m->setRecords(std::vector<GrLot>{{true, "Form-01", dao::Currency::fromWhole(2500), dao::Currency(), 3, 41},
                                     {false, "Form-02", dao::Currency::fromWhole(90), dao::Currency::fromWhole(5), 1, 42}},
                  grLots().rowMap());
    EXPECT_TRUE(m->value(0, "Fee").isNull()) << "the rule writes a nought fee as a blank cell";
    EXPECT_EQ(m->value(1, "Id").toLong(), 42) << "the hidden column rides with its row";

    // One cell changed by the user and what the record must then hold. An empty column name means
    // that nothing is typed.
    struct Case {
        const char* what;
        const char* column;
        dao::Variant typed;
        dao::Currency total;
        std::int32_t months;
    };
    const Case cases[] = {
        {"as filled", "", dao::Variant(), dao::Currency::fromWhole(90), 1},
        {"a cleared amount", "Total", dao::Variant(dao::Null), dao::Currency(), 1},
        {"text typed for months", "Months", dao::Variant(std::string("two")), dao::Currency::fromWhole(90), 0},
        {"an empty months cell", "Months", dao::Variant(), dao::Currency::fromWhole(90), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled anew for each case, so that a value typed in one can't reach the next. The blank
        // lot in front makes the row read row 1, which catches a reading that always takes the
        // first.
        m->setRecords(std::vector<GrLot>{{}, {false, "Form-02", dao::Currency::fromWhole(90),
                                              dao::Currency::fromWhole(5), 1, 42}},
                      grLots().rowMap());
        // Tests the first character of the name, so the case with the empty name skips the typing.
        if (*c.column) m->setValue(1, c.column, c.typed);
        const GrLot back = m->record(1, grLots().rowMap());
        EXPECT_EQ(back.label, "Form-02");
        EXPECT_EQ(back.total, c.total);
        EXPECT_EQ(back.fee, dao::Currency::fromWhole(5));
        // Neither "two" nor an empty cell is a number, and both read as 0 rather than leaving the
        // 1 that was filled in.
        EXPECT_EQ(back.months, c.months);
        EXPECT_EQ(back.id, 42);
    }
}

// A row of a list that ticks records of another kind: the tick its own,
// the rest the inner record's, one of them read by a made column.
struct GrTicked {
    // The inner lot is a member of the row, so its columns have to be reached through it; inside()
    // does that below.
    bool tick = false;
    GrLot lot;
};

TEST_F(GridRecordTest, AnInnerRecordsColumnsFollowTheRowsOwn)
{
    // A column can be given a reader and a writer of its own in place of a member. The reader here
    // adds "read " to the text, so the test can tell that it ran.
    ui::GridRecord<GrLot> inner = ui::GridRecord<GrLot>()
                                      .add(ui::EntryColumn::shown("Label", "Group", EntryKind::Text, 12),
                                           {"Label",
                                            [](GrLot& l, const dao::Variant& v) { l.label = "read " + v.toString(); },
                                            [](const GrLot& l) { return std::optional<dao::Variant>(l.label); }})
                                      .hidden(ui::EntryColumn::shown("Id", "Id", EntryKind::Integer), &GrLot::id);
    const ui::GridRecord<GrTicked> g =
        ui::GridRecord<GrTicked>()
            .add({.name = "Tick", .caption = "Tick", .kind = EntryKind::Tick}, &GrTicked::tick)
            .add(inner.inside(&GrTicked::lot));
    ui::EntryGrid ticked;
    g.setUp(&ticked);
    ui::EntryGridModel* m = ticked.entryModel();
    // The row's own tick and the two columns of the inner record, so Label is column 1 and the
    // hidden Id column 2.
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->column(1).caption, "Group");
    EXPECT_TRUE(ticked.isColumnHidden(2));
    EXPECT_FALSE(ticked.isColumnHidden(1));

    GrTicked row;
    row.tick = true;
    row.lot.label = "Form-07";
    row.lot.id = 7;
    m->setRecords(std::vector<GrTicked>{row}, g.rowMap());
    // The made writer hands the label on unchanged, so the cell has no "read " yet; it comes only
    // on the way back.
    EXPECT_EQ(m->value(0, "Label").toString(), "Form-07");
    const GrTicked back = m->record(0, g.rowMap());
    EXPECT_TRUE(back.tick);
    EXPECT_EQ(back.lot.label, "read Form-07") << "the made column reads as it was made to";
    EXPECT_EQ(back.lot.id, 7);
}

}  // namespace
