// The grids' sort and filter pop-ups: what a press or a heading click opens,
// what each command reports to the host, and the conditions the filters make
// run against a real file with their values bound.
#include <testsupport/app_environment.h>

#include <ui/grid_popups.h>

#include <dao/dao.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace kd::ui;

namespace {

using K = GridColumnKind;

std::vector<GridPopupColumn> gpColumns()
{
    std::vector<GridPopupColumn> c = {
        {"Name", "Name", K::Text, {}},     {"Hidden", "Secret", K::Integer, {}}, {"Amount", "Amount", K::Currency, {}},
        {"Due", "Due", K::Date, {}},       {"Status", "Status", K::Code, {}},   {"Done", "Done", K::Flag, {}},
        {"S.No.", "", K::Integer, {}},
    };
    c[4].codes = {{"Normal", 1}, {"Matured", 3}};
    return c;
}

class GridPopupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kd::test::ensureApp();
        ASSERT_TRUE(dir.isValid());
        ws = dao::Engine::instance().createWorkspace();
        db = ws.createDatabase(dir.filePath("grid.qdw").toStdString());
        db.execute("CREATE TABLE T (Id INTEGER, Name TEXT, Amount CURRENCY, Due DATETIME, Status SMALLINT, Done BIT)");
        const struct {
            int id;
            dao::Variant name;
            double amount;
            dao::Variant due;
            int status;
            bool done;
        } rows[] = {
            {1, std::string("D'Souza"), 500, dao::Date::fromYmd(2010, 4, 15), 1, true},
            {2, std::string("Mehta"), 1000.5, dao::Date::fromYmd(2010, 5, 15), 3, false},
            {3, std::string(""), 500, dao::Variant(dao::Null), 1, false},
            {4, dao::Variant(dao::Null), 250, dao::Date::fromYmdHms(2010, 4, 15, 10, 30, 0), 3, true},
        };
        for (const auto& r : rows)
            db.execute("INSERT INTO T VALUES (?, ?, ?, ?, ?, ?)", dao::opt::None,
                       {r.id, r.name, dao::Currency::fromDouble(r.amount), r.due, r.status, r.done});

        view = new QTableWidget(3, 7);
        view->setHorizontalHeaderLabels({"Name", "Hidden", "Amount", "Due", "Status", "Done", "S.No."});
        const char* cells[3][7] = {{"D'Souza", "9", "500.00", "15/04/2010", "Normal", "", "1"},
                                   {"Mehta", "9", "1000.50", "15/05/2010", "Matured", "", "2"},
                                   {"", "9", "500.00", "", "Normal", "", "3"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 7; ++c) view->setItem(r, c, new QTableWidgetItem(cells[r][c]));
        view->setColumnHidden(1, true);
        view->resize(700, 300);
        view->show();
        popups = new GridPopups(view, gpColumns());
        popups->onSort = [this](int col, Qt::SortOrder o) { sorts.emplace_back(col, o); };
        popups->onFilter = [this](const GridFilterChoice& c) { filters.push_back(c); };
        popups->onRemove = [this] { ++removes; };
    }
    void TearDown() override
    {
        delete view;
        db.close();
    }

    // The ids of T's rows that the condition keeps.
    std::set<int> matching(const GridCondition& c)
    {
        EXPECT_TRUE(c.refusal.empty()) << c.refusal;
        std::set<int> ids;
        dao::Recordset r = db.openRecordset("SELECT Id FROM T WHERE " + c.sql, dao::RecordsetType::Snapshot,
                                            dao::opt::None, c.params);
        for (; !r.eof(); r.moveNext()) ids.insert(static_cast<int>(r.value("Id").toLong()));
        r.close();
        return ids;
    }
    static QAction* item(QMenu* menu, const char* name)
    {
        for (QAction* a : menu->actions())
            if (a->objectName() == name) return a;
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    void rightPress(int row, int col)
    {
        const QRect cell = view->visualRect(view->model()->index(row, col));
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, cell.center());
    }

    QTemporaryDir dir;
    dao::Workspace ws;
    dao::Database db;
    QTableWidget* view = nullptr;
    GridPopups* popups = nullptr;
    std::vector<std::pair<int, Qt::SortOrder>> sorts;
    std::vector<GridFilterChoice> filters;
    int removes = 0;
};

TEST_F(GridPopupsTest, ConditionsKeepTheRowsTheValueNamesWithTheValueBound)
{
    const std::vector<GridPopupColumn> cols = gpColumns();
    struct Case {
        int column;
        GridFilterOp op;
        const char* value;
        std::set<int> ids;
    };
    const Case cases[] = {
        {0, GridFilterOp::Equal, "D'Souza", {1}},          // an apostrophe is a value, not statement text
        {0, GridFilterOp::NotEqual, "D'Souza", {2, 3, 4}}, // rows without a name differ too
        {0, GridFilterOp::Equal, "  ", {3, 4}},            // empty: no name at all
        {0, GridFilterOp::NotEqual, "", {1, 2}},
        {2, GridFilterOp::Equal, "500", {1, 3}},           // the stored amount, not its shown text
        {2, GridFilterOp::Equal, "1,000.50", {2}},
        {3, GridFilterOp::Equal, "15/04/2010", {1, 4}},    // the day, whatever time is stored with it
        {3, GridFilterOp::NotEqual, "15/04/2010", {2, 3}},
        {3, GridFilterOp::NotEqual, "", {1, 2, 4}},        // excluding an empty cell: the rows with a date
        {4, GridFilterOp::Equal, "matured", {2, 4}},       // a code by its name, any case
        {5, GridFilterOp::Equal, "False", {2, 3}},
        {5, GridFilterOp::NotEqual, "False", {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(cols[c.column].field) + " " + c.value);
        EXPECT_EQ(matching(GridFilterCondition(cols[static_cast<std::size_t>(c.column)], c.op, c.value)), c.ids);
    }
}

TEST_F(GridPopupsTest, AValueThatDoesNotFitTheColumnIsRefusedWithItsMessage)
{
    const std::vector<GridPopupColumn> cols = gpColumns();
    EXPECT_EQ(GridFilterCondition(cols[3], GridFilterOp::Equal, "31/02/2010").refusal,
              "Enter the Date In dd/MM/yyyy Format");
    EXPECT_EQ(GridFilterCondition(cols[4], GridFilterOp::Equal, "Closed").refusal, "Enter The values Normal/Matured");
    EXPECT_FALSE(GridFilterCondition(cols[2], GridFilterOp::Equal, "abc").refusal.empty());
    EXPECT_FALSE(GridFilterCondition(cols[6], GridFilterOp::Equal, "1").refusal.empty());
    // Filtering by an empty date cell asks for a date; excluding it is fine.
    EXPECT_EQ(GridFilterCondition(cols[3], GridFilterOp::Equal, " ").refusal, "Enter the Date In dd/MM/yyyy Format");
}

// A number the column cannot hold is refused, never wrapped or let overflow.
TEST_F(GridPopupsTest, ANumberOutsideTheColumnsRangeIsRefusedAndOneInsideFilters)
{
    const GridPopupColumn amount{"Chq. Amt.  ", "Amount", K::Currency, {}};
    const GridPopupColumn id{"Id", "Id", K::Integer, {}};
    const std::string amountRange =
        "Out of range: enter an amount from -922,337,203,685,477.5808 to 922,337,203,685,477.5807 for Chq. Amt.";
    const std::string idRange = "Out of range: enter a whole number from -2,147,483,648 to 2,147,483,647 for Id";
    struct Case {
        const GridPopupColumn* column;
        const char* value;
        std::string refusal;  // empty: accepted, keeping `ids`
        std::set<int> ids;
    };
    const Case cases[] = {
        {&amount, "1e300", amountRange, {}},
        {&amount, "-1e20", amountRange, {}},
        {&amount, "922337203685477.5808", amountRange, {}},
        {&amount, "-922,337,203,685,477.5808", "", {}},  // the smallest amount there is
        {&amount, "5e2", "", {1, 3}},
        {&amount, "1,000.50", "", {2}},
        {&amount, "1000.50004", "", {2}},
        {&id, "4294967297", idRange, {}},  // not 1 after wrapping
        {&id, "2147483648", idRange, {}},
        {&id, "-2147483649", idRange, {}},
        {&id, "2147483647", "", {}},
        {&id, "-2147483648", "", {}},
        {&id, "4", "", {4}},
        {&id, "2.5", "", {3}},  // a half goes up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const GridCondition cond = GridFilterCondition(*c.column, GridFilterOp::Equal, c.value);
        EXPECT_EQ(cond.refusal, c.refusal);
        if (c.refusal.empty()) { EXPECT_EQ(matching(cond), c.ids); }
    }
}

TEST_F(GridPopupsTest, AKeyConditionKeepsTheRowsOfTheKeysFoundElsewhereAndNoneWithoutKeys)
{
    EXPECT_EQ(matching(GridKeyCondition("Id", {1, 3})), (std::set<int>{1, 3}));
    EXPECT_EQ(matching(GridKeyCondition("Id", {2})), (std::set<int>{2}));
    EXPECT_EQ(matching(GridKeyCondition("Id", {})), (std::set<int>{}));
}

TEST_F(GridPopupsTest, ARightPressOpensTheColumnsCommandsAndEachReportsItsChoice)
{
    rightPress(1, 3);
    QMenu* menu = popups->rightClickMenu();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().first()->text().toStdString(), "Filter By-Due");
    EXPECT_EQ(view->currentRow(), 1) << "the pressed cell becomes the current one";

    item(menu, "lblDescen")->trigger();
    EXPECT_FALSE(menu->isVisible());
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_EQ(sorts[0], std::make_pair(3, Qt::DescendingOrder));

    // By selection and excluding it take the current cell's value.
    rightPress(0, 0);
    item(menu, "lblFiltBySel")->trigger();
    rightPress(2, 3);
    item(menu, "lblFiltExcSel")->trigger();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].column, 0);
    EXPECT_EQ(filters[0].op, GridFilterOp::Equal);
    EXPECT_EQ(filters[0].value.toStdString(), "D'Souza");
    EXPECT_EQ(filters[1].column, 3);
    EXPECT_EQ(filters[1].op, GridFilterOp::NotEqual);
    EXPECT_EQ(filters[1].value.toStdString(), "");

    // Filter For: a typed value, with Enter; nothing typed, nothing done.
    rightPress(0, 2);
    QLineEdit* input = popups->filterInput();
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(filters.size(), 2u);
    QTest::keyClicks(input, "1000.50");
    QTest::keyClick(input, Qt::Key_Return);
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[2].column, 2);
    EXPECT_EQ(filters[2].value.toStdString(), "1000.50");
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(input->text().isEmpty());

    rightPress(0, 4);
    item(menu, "lblRemFilter")->trigger();
    EXPECT_EQ(removes, 1);
    EXPECT_EQ(sorts.size(), 1u) << "removing the filter does not sort";

    // A left press closes an open pop-up.
    rightPress(0, 4);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(GridPopupsTest, AHeadingClickOffersBothOrdersForThatColumnOnly)
{
    const int x = view->horizontalHeader()->sectionViewportPosition(2) + 5;
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QMenu* head = popups->headClickMenu();
    ASSERT_TRUE(head->isVisible());
    item(head, "lblAscending")->trigger();
    ASSERT_EQ(sorts.size(), 1u);
    EXPECT_EQ(sorts[0], std::make_pair(2, Qt::AscendingOrder));
    EXPECT_FALSE(head->isVisible());

    // A column without a field to sort by (the running number) and a hidden
    // one offer nothing.
    EXPECT_FALSE(popups->openHeadClick(6, QPoint(10, 10)));
    EXPECT_FALSE(popups->openRightClick(1, QPoint(10, 10)));
    rightPress(0, 6);
    EXPECT_FALSE(popups->rightClickMenu()->isVisible());
    EXPECT_FALSE(head->isVisible());
    EXPECT_TRUE(filters.empty());
}

TEST_F(GridPopupsTest, TheTypedValueRowIsMarkedUnderThePointerAndPlainAgainOverAnotherItem)
{
    rightPress(0, 2);
    QMenu* menu = popups->rightClickMenu();
    ASSERT_TRUE(menu->isVisible());
    QLabel* label = popups->filterLabel();
    QLineEdit* input = popups->filterInput();
    const QPalette system = QApplication::palette();
    auto plain = [&] {
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(Qt::white));
        EXPECT_EQ(label->palette().color(QPalette::WindowText), system.color(QPalette::WindowText));
        EXPECT_FALSE(input->hasFrame());
    };
    plain();

    // Over the box (or its label) both are marked.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(input, &enter);
    EXPECT_EQ(label->palette().color(QPalette::Window), system.color(QPalette::Highlight));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), system.color(QPalette::HighlightedText));
    EXPECT_TRUE(input->hasFrame());

    // Over another item both are plain again.
    emit menu->hovered(item(menu, "lblRemFilter"));
    plain();
    QApplication::sendEvent(label, &enter);
    EXPECT_TRUE(input->hasFrame());
}

}  // namespace

TEST(GridNamedConditionTest, EachValueIsNamedAndTheConditionJoinsTheOthers)
{
    const GridCondition c{"(Amt >= ? AND Amt < ?) OR Note = '?'", {dao::Variant(10), dao::Variant(20)}, {}};
    std::string where = "Agent = :agent";
    dao::QueryParams params{{"agent", dao::Variant(3)}};
    GridNamedCondition(c, "f", where, params);
    EXPECT_EQ(where, "Agent = :agent AND ((Amt >= :f1 AND Amt < :f2) OR Note = '?')");
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params["f1"].toLong(), 10);
    EXPECT_EQ(params["f2"].toLong(), 20);
    EXPECT_EQ(params["agent"].toLong(), 3);

    std::string alone;
    dao::QueryParams none;
    GridNamedCondition({"(Name = ?)", {dao::Variant("Anil")}, {}}, "g", alone, none);
    EXPECT_EQ(alone, "((Name = :g1))");
    EXPECT_EQ(none["g1"].toString(), "Anil");
}
