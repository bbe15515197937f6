// A long list read as it comes into view: which rows each call reads, and
// that every row still ticks, sorts and comes out as a list held whole does.
#include <testsupport/app_environment.h>

#include <ui/entrygrid.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kd::ui {
namespace {

// 250 accounts, No 1 to 250, read 100 at a time; each read is noted. Each
// test runs with the pages given as maps of values and again as cells.
class EntryGridPagedTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        m.setColumns({{.name = "Chk", .caption = "Chk", .kind = EntryKind::Tick},
                      EntryColumn::shown("No", "No", EntryKind::Integer)});
    }
    void page(int count, dao::RowValues unread = {}) { pageInto(m, count, std::move(unread)); }
    // Row i ticked as `ticked` says (sourceTicked when none).
    void pageInto(EntryGridModel& into, int count, dao::RowValues unread = {},
                  std::function<bool(int)> ticked = nullptr)
    {
        auto tick = [this, ticked](int i) { return ticked ? ticked(i) : sourceTicked; };
        if (GetParam()) {
            into.setPagedCells(
                count,
                [this, count, tick](int first, int n) {
                    reads.emplace_back(first, n);
                    if (failing) throw std::runtime_error("the file went away");
                    std::vector<std::vector<dao::Variant>> rows;
                    for (int i = first; i < first + n && i < count - missing; ++i)
                        rows.push_back({tick(i), static_cast<long long>(i + 1)});
                    return rows;
                },
                std::move(unread));
            return;
        }
        into.setPagedRows(
            count,
            [this, count, tick](int first, int n) {
                reads.emplace_back(first, n);
                if (failing) throw std::runtime_error("the file went away");
                std::vector<dao::RowValues> rows;
                for (int i = first; i < first + n && i < count - missing; ++i)
                    rows.push_back({{"Chk", tick(i)}, {"No", static_cast<long long>(i + 1)}});
                return rows;
            },
            std::move(unread));
    }
    long long no(int row) const { return m.value(row, "No").toLongLong(); }

    EntryGridModel m;
    std::vector<std::pair<int, int>> reads;
    bool failing = false;
    int missing = 0;  // rows gone since they were counted, from the end
    bool sourceTicked = false;  // what the pages read in Chk
};

using Reads = std::vector<std::pair<int, int>>;

TEST_P(EntryGridPagedTest, EveryRowIsThereButOnlyThePagesAskedForAreRead)
{
    page(250);
    EXPECT_EQ(m.rowCount(), 250);
    EXPECT_TRUE(reads.empty()) << "counted, nothing read";
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "1");
    EXPECT_EQ(no(99), 100);
    EXPECT_EQ(reads, (Reads{{0, 100}}));
    EXPECT_EQ(no(230), 231);  // a jump: that page alone
    EXPECT_EQ(reads, (Reads{{0, 100}, {200, 50}}));
    EXPECT_FALSE(m.isRowRead(150));
    EXPECT_EQ(m.headerData(150, Qt::Vertical).toString(), "151") << "its heading reads nothing";
    EXPECT_EQ(reads.size(), 2u);
    m.readAll();  // only the rows between are left
    EXPECT_EQ(reads, (Reads{{0, 100}, {200, 50}, {100, 100}}));
    for (int r : {100, 150, 199}) EXPECT_EQ(no(r), r + 1);
}

// Ticking every row reads none of them; each takes its tick when it is read,
// and then counts as changed as a row ticked by hand does.
TEST_P(EntryGridPagedTest, TickingEveryRowReadsNothingAndEachRowTakesItsTickWhenRead)
{
    EntryGrid grid;
    grid.setColumns(m.columns());
    // No 151 comes ticked.
    pageInto(*grid.entryModel(), 250, {}, [](int i) { return i == 150; });
    EntryGridModel& g = *grid.entryModel();
    EXPECT_FALSE(g.value(7, "Chk").toBool());
    grid.tickAll(0, true);
    EXPECT_EQ(reads, (Reads{{0, 100}})) << "the one page shown";
    EXPECT_TRUE(g.isRowChanged(7));
    EXPECT_TRUE(g.isRowChanged(120));
    EXPECT_EQ(reads, (Reads{{0, 100}, {100, 100}}));
    EXPECT_FALSE(g.isRowChanged(150)) << "it was ticked already";
    EXPECT_TRUE(g.value(150, "Chk").toBool());
    EXPECT_EQ(g.changedRows().size(), 249u);
    EXPECT_EQ(reads, (Reads{{0, 100}, {100, 100}, {200, 50}}));
    EXPECT_TRUE(g.value(249, "Chk").toBool());
    EXPECT_EQ(g.value(249, "No").toLongLong(), 250);
}

// The ticked rows: with the unread rows said to be unticked nothing more is
// read; without, the rest is read in one go.
TEST_P(EntryGridPagedTest, TheTickedRowsReadOnlyWhatTheyMust)
{
    struct Case {
        const char* what;
        dao::RowValues unread;
        Reads reads;
    };
    const std::vector<Case> cases{
        {"unread rows unticked", {{"Chk", false}}, {{0, 100}}},
        {"unread rows unknown", {}, {{0, 100}, {100, 150}}},
    };
    for (const Case& c : cases) {
        page(250, c.unread);
        reads.clear();
        m.setValue(3, "Chk", true);
        m.setValue(60, "Chk", true);
        EXPECT_EQ(m.tickedRows("Chk"), (std::vector<int>{3, 60})) << c.what;
        EXPECT_EQ(reads, c.reads) << c.what;
    }
}

TEST_P(EntryGridPagedTest, SortingAndTakingRowsOutWorkOnEveryRow)
{
    page(250);
    m.sortBy(1, Qt::DescendingOrder);
    EXPECT_EQ(reads, (Reads{{0, 250}}));
    EXPECT_EQ(no(0), 250);
    EXPECT_EQ(no(249), 1);

    page(250);
    EXPECT_EQ(no(0), 1);
    m.removeRow(0);
    EXPECT_EQ(m.rowCount(), 249);
    EXPECT_EQ(no(0), 2);
    EXPECT_EQ(no(248), 250);
    m.appendRow({{"No", 999LL}});
    EXPECT_EQ(no(249), 999);
}

// A read that fails, or gives fewer rows than were counted, leaves those rows
// blank rather than ending the program.
TEST_P(EntryGridPagedTest, RowsAReadDoesNotGiveShowBlank)
{
    failing = true;
    page(250);
    EXPECT_EQ(m.data(m.index(5, 1)).toString(), "");
    EXPECT_EQ(m.value(5, "No").toString(), "");

    failing = false;
    missing = 30;
    page(250);
    EXPECT_EQ(no(219), 220);
    EXPECT_EQ(m.data(m.index(230, 1)).toString(), "");
    EXPECT_EQ(m.rowCount(), 250);
}

// The form stored every row anew where the pages come from: the rows read
// are read again when next asked for, a row typed into keeps what was typed.
TEST_P(EntryGridPagedTest, RowsReadAgainTakeWhatTheSourceNowHoldsAndTypedRowsStay)
{
    page(250);
    EXPECT_FALSE(m.value(5, "Chk").toBool());
    m.setValue(3, "No", 999LL);
    sourceTicked = true;
    reads.clear();
    m.rereadRows();
    EXPECT_EQ(m.rowCount(), 250);
    EXPECT_TRUE(reads.empty()) << "read again only when asked for";
    EXPECT_TRUE(m.value(5, "Chk").toBool());
    EXPECT_EQ(no(5), 6);
    EXPECT_EQ(no(3), 999);
    EXPECT_TRUE(m.isRowChanged(3));
    EXPECT_FALSE(m.value(3, "Chk").toBool()) << "the typed row is not read again";
    EXPECT_FALSE(m.isRowChanged(5));
    EXPECT_EQ(reads, (Reads{{0, 3}, {4, 96}}));
}

// A tick put on a row not read yet stays with that row through whatever
// reads it: its own read, a sort, the rows read again, a row taken out
// before it. It is then the one changed row.
TEST_P(EntryGridPagedTest, ATickOnARowNotReadYetStaysWithItsRow)
{
    struct Case {
        const char* what;
        int ticked;                          // the row ticked, after the first page is read
        std::function<void(EntryGridModel&)> then;
        int endsAt;                          // where that row is afterwards
        long long no;                        // and its No
    };
    const std::vector<Case> cases{
        {"read as it comes into view", 150, [](EntryGridModel&) {}, 150, 151},
        {"every row read", 150, [](EntryGridModel& g) { g.readAll(); }, 150, 151},
        {"sorted by No, descending", 150, [](EntryGridModel& g) { g.sortBy(1, Qt::DescendingOrder); }, 99, 151},
        {"rows read again", 150, [](EntryGridModel& g) { g.rereadRows(); }, 150, 151},
        {"the first row taken out", 150, [](EntryGridModel& g) { g.removeRow(0); }, 149, 151},
        {"a read row, read again, then ticked", 5, nullptr, 5, 6},
    };
    for (const Case& c : cases) {
        page(250);
        EXPECT_EQ(no(0), 1) << c.what;
        if (!c.then) m.rereadRows();  // row 5 is no longer read
        ASSERT_FALSE(m.isRowRead(c.ticked)) << c.what;
        m.setValues({c.ticked}, "Chk", true);
        EXPECT_FALSE(m.isRowRead(c.ticked)) << c.what << ": a tick reads nothing";
        if (c.then) c.then(m);
        EXPECT_EQ(no(c.endsAt), c.no) << c.what;
        EXPECT_TRUE(m.value(c.endsAt, "Chk").toBool()) << c.what;
        EXPECT_TRUE(m.isRowChanged(c.endsAt)) << c.what;
        EXPECT_EQ(m.changedRows(), (std::vector<int>{c.endsAt})) << c.what;
        EXPECT_EQ(m.tickedRows("Chk"), (std::vector<int>{c.endsAt})) << c.what;
        EXPECT_FALSE(m.value(c.endsAt == 0 ? 1 : 0, "Chk").toBool()) << c.what;
    }
}

// A list set again in pages of the other kind reads only its own pages.
TEST_P(EntryGridPagedTest, AListSetAgainReadsItsOwnPages)
{
    page(250);
    EXPECT_EQ(no(0), 1);
    const auto mine = [](int first, int n) {
        std::vector<long long> nos;
        for (int i = first; i < first + n; ++i) nos.push_back(1000 + i);
        return nos;
    };
    if (GetParam()) {
        m.setPagedRows(3, [&](int first, int n) {
            std::vector<dao::RowValues> rows;
            for (long long v : mine(first, n)) rows.push_back({{"No", v}});
            return rows;
        });
    } else {
        m.setPagedCells(3, [&](int first, int n) {
            std::vector<std::vector<dao::Variant>> rows;
            for (long long v : mine(first, n)) rows.push_back({false, v});
            return rows;
        });
    }
    reads.clear();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_EQ(no(2), 1002);
    EXPECT_TRUE(reads.empty()) << "the first list's pages are not read";
}

INSTANTIATE_TEST_SUITE_P(Pages, EntryGridPagedTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Cells" : "Maps"; });

// A row read holds each column once whatever the page gives: a column it
// lacks is there empty, one named in another case is the same column, and
// what is no column stays with the row.
TEST(EntryGridRowColumns, EachColumnOnceWhateverThePageGives)
{
    kd::test::ensureApp();
    EntryGridModel m;
    m.setColumns({EntryColumn::shown("Tran_Idno", "Tran", EntryKind::Integer),
                  EntryColumn::shown("Acnt_No", "A/c No", EntryKind::Text),
                  EntryColumn::shown("acnt_no", "Again", EntryKind::Text),
                  {.caption = "Go", .kind = EntryKind::Button},
                  EntryColumn::shown("Tran_Amt", "Amount", EntryKind::Money),
                  EntryColumn::shown("Zone", "Zone", EntryKind::Text)});
    const std::vector<dao::RowValues> given = {
        {{"ACNT_NO", std::string("020114")}, {"Tran_Idno", 7LL}, {"Tran_Amt", dao::Currency::parse("500.00").value()},
         {"Zone", std::string("N")}},
        {{"Holder", std::string("Asha")}},
        {{"aaa", 1LL}, {"zzz", 2LL}, {"tran_amt", dao::Currency::parse("12.50").value()}},
        {},
    };
    m.setPagedRows(static_cast<int>(given.size()), [&](int first, int n) {
        return std::vector<dao::RowValues>(given.begin() + first, given.begin() + first + n);
    });
    const std::size_t sizes[] = {4, 5, 6, 4};
    for (int r = 0; r < static_cast<int>(given.size()); ++r) {
        const dao::RowValues& v = m.rowValues(r);
        EXPECT_EQ(v.size(), sizes[r]) << "row " << r;
        for (const char* column : {"Tran_Idno", "Acnt_No", "Tran_Amt", "Zone"})
            EXPECT_EQ(v.count(column), 1u) << "row " << r << ", " << column;
        EXPECT_FALSE(m.isRowChanged(r)) << "row " << r;
    }
    EXPECT_EQ(m.displayText(0, 1), "020114");
    EXPECT_EQ(m.displayText(0, 2), "020114") << "the same column, named in another case";
    EXPECT_EQ(m.value(0, "Tran_Idno").toLongLong(), 7);
    EXPECT_TRUE(m.value(1, "Acnt_No").isEmpty()) << "lacking, there empty";
    EXPECT_EQ(m.value(1, "Holder").toString(), "Asha");
    EXPECT_EQ(m.value(2, "zzz").toLongLong(), 2);
    EXPECT_EQ(m.displayText(2, 4), "12.50");
}

// Rows given as cells: each cell is its column's, a column named twice
// shows the first one's cell, a short row is blank in the rest; the row
// becomes a map of every column once it is edited or asked for whole, and
// that changes nothing it shows, stores or gives back.
TEST(EntryGridCellRows, CellsAreTheirColumnsAndTheRowTheSameWhenMadeAMap)
{
    kd::test::ensureApp();
    EntryGridModel m;
    m.setColumns({EntryColumn::shown("Tran_Idno", "Tran", EntryKind::Integer),
                  {.caption = "Go", .kind = EntryKind::Button},
                  {.name = "Acnt_No", .caption = "A/c No", .kind = EntryKind::Text},
                  EntryColumn::shown("ACNT_NO", "Again", EntryKind::Text),
                  EntryColumn::shown("Tran_Amt", "Amount", EntryKind::Money)});
    m.setCells({{7LL, std::string("unnamed"), std::string("020114"), std::string("ignored"),
                 dao::Currency::parse("500.00").value()},
                {8LL}});
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.value(0, "tran_idno").toLongLong(), 7) << "a name in another case";
    EXPECT_EQ(m.displayText(0, 2), "020114");
    EXPECT_EQ(m.displayText(0, 3), "020114") << "the column named again shows the first's cell";
    EXPECT_EQ(m.data(m.index(0, 4)).toString(), "500.00");
    EXPECT_TRUE(m.value(0, "Go").isEmpty()) << "an unnamed column holds nothing";
    EXPECT_TRUE(m.value(1, "Acnt_No").isEmpty()) << "past a short row's end";
    EXPECT_EQ(m.data(m.index(1, 4)).toString(), "");
    EXPECT_TRUE(m.value(0, "Holder").isEmpty()) << "no such column";

    m.setValue(0, "Acnt_No", std::string("020115"));
    EXPECT_TRUE(m.isRowChanged(0));
    EXPECT_EQ(m.displayText(0, 3), "020115");
    EXPECT_EQ(m.storedValues(0).at("Acnt_No").toString(), "020114");
    const dao::RowValues& v = m.rowValues(0);
    EXPECT_EQ(v.size(), 3u) << "each named column once";
    EXPECT_EQ(v.at("Tran_Amt").toCurrency(), dao::Currency::parse("500.00").value());
    m.revertRow(0);
    EXPECT_FALSE(m.isRowChanged(0));
    EXPECT_EQ(m.value(0, "Acnt_No").toString(), "020114");
    EXPECT_EQ(m.rowValues(1).size(), 3u);
    EXPECT_FALSE(m.isRowChanged(1)) << "asked for whole, not changed";

    m.sortBy(0, Qt::DescendingOrder);
    EXPECT_EQ(m.value(0, "Tran_Idno").toLongLong(), 8);
    EXPECT_EQ(m.value(1, "Acnt_No").toString(), "020114");
}

}  // namespace
}  // namespace kd::ui
