// The generic list view: a described query on screen, sorted by asking the
// query again, filtered through bound parameters, totalled exactly and
// zoomed by its key, driven through real mouse and key events.
#include "data_fixture.h"

#include <ui/browseview.h>
#include <ui/fitform.h>

#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <testsupport/dao_print.h>
#include <testsupport/table_rows.h>
#include <testsupport/waits.h>

#include <dao/clock.h>
#include <dao/error.h>
#include <dao/sqlfunction.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>

namespace kd::test {
namespace {

using ui::BrowseDesc;
using ui::BrowseFilter;
using ui::BrowseWindow;

struct Row {
    int id;
    const char* name;
    const char* ref;
    dao::Date date;
    bool closed;
};

// Ten rows of 0.10 each. Ref is text whose number order differs from its
// text order; one date carries a time of day; names hold a quote and LIKE's
// wildcards.
const Row kRows[] = {
    {1, "Arun", "9", dao::Date::fromYmd(2024, 4, 1), false},
    {2, "Bala", "10", dao::Date::fromYmd(2024, 4, 15), false},
    {3, "D'Souza", "100", dao::Date::fromYmdHms(2024, 4, 30, 10, 30, 0), false},
    {4, "Dsouza", "2", dao::Date::fromYmd(2024, 5, 1), true},
    {5, "chitra", "25", dao::Date::fromYmd(2024, 5, 10), false},
    {6, "50%_Off", "7", dao::Date::fromYmd(2024, 3, 31), false},
    {7, "500 Club", "300", dao::Date::fromYmd(2024, 6, 1), true},
    {8, "Esha", "41", dao::Date::fromYmd(2024, 4, 20), false},
    {9, "Farid", "8", dao::Date::fromYmd(2024, 7, 2), false},
    {10, "Gita", "1000", dao::Date::fromYmd(2024, 4, 2), false},
};

class Browse : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        dao::TableDef def = gdbAgent.createTableDef("BRWS");
        def.appendField(def.createField("Id", dao::DataType::Long));
        def.appendField(def.createField("Name", dao::DataType::Text, 40));
        def.appendField(def.createField("Ref", dao::DataType::Text, 10));
        def.appendField(def.createField("Dt", dao::DataType::Date));
        def.appendField(def.createField("Amt", dao::DataType::Currency));
        def.appendField(def.createField("Closed", dao::DataType::Boolean));
        def.appendField(def.createField("Fam", dao::DataType::Long));
        gdbAgent.appendTableDef(def);
        dao::Recordset rs = gdbAgent.openRecordset("BRWS", dao::RecordsetType::Table);
        for (const Row& r : kRows) {
            rs.addNew();
            rs.setValue("Id", r.id);
            rs.setValue("Name", r.name);
            rs.setValue("Ref", r.ref);
            rs.setValue("Dt", r.date);
            rs.setValue("Amt", dao::Currency::fromUnits(1000));
            rs.setValue("Closed", r.closed);
            rs.setValue("Fam", r.id % 3 + 1);  // families 1 (a placeholder), 2 and 3
            rs.update();
        }
        rs.close();
    }

    // The families of the fixture's rows, each opening its rows as described by `rows`.
    static BrowseDesc familiesDesc(BrowseDesc rows)
    {
        BrowseDesc d;
        d.caption = "Families";
        d.database = &gdbAgent;
        d.query.sql = "SELECT Fam, Count(*) AS N FROM BRWS GROUP BY Fam";
        d.query.columns = {{"Fam", "Family", dao::ColumnKind::Integer, "", 6, "", false},
                           {"N", "Rows", dao::ColumnKind::Integer, "", 6, "", false}};
        d.query.defaultOrder = "Fam";
        d.keyColumn = "Fam";
        auto detail = std::make_shared<BrowseDesc>(std::move(rows));
        detail->query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed, Fam FROM BRWS WHERE Fam = :TheFam";
        d.detail = detail;
        d.detailKeyParam = "TheFam";
        return d;
    }
    BrowseDesc desc()
    {
        BrowseDesc d;
        d.caption = "Fixture List";
        d.database = &gdbAgent;
        d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed, Fam FROM BRWS";
        d.query.defaultOrder = "Id";
        d.query.columns = {
            {"Name", "Name", dao::ColumnKind::Text, "", 20, "", false},
            {"Ref", "Ref", dao::ColumnKind::Text, "", 8, "CAST(Ref AS INTEGER)", false},
            {"Dt", "Date", dao::ColumnKind::Date, "", 10, "", false},
            {"Amt", "Amount", dao::ColumnKind::Money, "", 12, "", true},
        };
        d.keyColumn = "Id";
        d.zoom = [this](const dao::Variant& key) { zoomed.push_back(key.toLong()); };
        return d;
    }

    // An "Include closed" check box, on at first; off, it hides Ref and Dt
    // (only closed rows are worth a date column in this fixture's eyes).
    static BrowseDesc withClosedCheck(BrowseDesc d)
    {
        d.filters = {BrowseFilter::check("Include closed", "WithClosed", "Closed = 0")};
        d.filters[0].initial = true;
        d.hiddenColumns = [](const std::vector<BrowseFilterValue>& v) {
            return v.at(0).checked ? std::set<std::string>{} : std::set<std::string>{"Dt", "Ref"};
        };
        return d;
    }
    static std::vector<long> keys(BrowseWindow& w)
    {
        w.model()->fetchAll();
        std::vector<long> k;
        for (int r = 0; r < w.model()->rowCount(); ++r) k.push_back(w.model()->key(r).toLong());
        return k;
    }
    static std::vector<std::string> column(BrowseWindow& w, int c)
    {
        w.model()->fetchAll();
        std::vector<std::string> out;
        for (int r = 0; r < w.grid()->rowCount(); ++r) out.push_back(w.grid()->item(r, c)->text().toStdString());
        return out;
    }
    static void clickHeading(BrowseWindow& w, int section)
    {
        QHeaderView* h = w.grid()->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
    static QPoint cellCentre(BrowseWindow& w, int row)
    {
        return w.grid()->visualRect(w.model()->index(row, 0)).center();
    }
    static void typeInto(QWidget* box, const QString& text)
    {
        auto* e = qobject_cast<QLineEdit*>(box);
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    static void show(QWidget& w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }

    void TearDown() override
    {
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message: " << m.text;
        DataFixture::TearDown();
    }

    std::vector<long> zoomed;
    // Any box a test does not expect fails it instead of waiting for a user.
    widgets::ScriptedAnswers answers;
};

TEST_F(Browse, HeadingClicksSortByTheQueryBothWaysAndBySortKey)
{
    BrowseWindow w(desc());
    show(w);
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));  // the default order

    // Ref is text; its sort key orders it as numbers, which text order would not.
    clickHeading(w, 1);
    EXPECT_EQ(column(w, 1), (std::vector<std::string>{"2", "7", "8", "9", "10", "25", "41", "100", "300", "1000"}));
    clickHeading(w, 1);
    EXPECT_EQ(column(w, 1), (std::vector<std::string>{"1000", "300", "100", "41", "25", "10", "9", "8", "7", "2"}));
    EXPECT_EQ(w.grid()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    // Another heading starts ascending; names compare without regard to case.
    clickHeading(w, 0);
    EXPECT_EQ(column(w, 0), (std::vector<std::string>{"50%_Off", "500 Club", "Arun", "Bala", "chitra", "D'Souza",
                                                      "Dsouza", "Esha", "Farid", "Gita"}));
    clickHeading(w, 2);
    clickHeading(w, 2);
    EXPECT_EQ(keys(w), (std::vector<long>{9, 7, 5, 4, 3, 8, 2, 10, 1, 6}));
}

// A grid this high shows its headings and barely a row: showing it asks for no further page.
constexpr int kNoRoomForMore = 30;

// The fixture's rows each beside their family's names: family 2 has two
// names (each of its rows comes twice), family 3 none (its rows come once,
// nameless). 14 rows of 0.10.
BrowseDesc namedFamilies(BrowseDesc d)
{
    d.query.sql = "SELECT b.Id, b.Name, b.Ref, b.Dt, b.Amt, b.Closed, b.Fam, f.FName FROM BRWS AS b "
                  "LEFT JOIN FAMS AS f ON f.Fam = b.Fam";
    d.query.defaultOrder = "Id, FName";
    return d;
}

// The totals line shows with a total on it; a list totalling nothing shows
// no "Total" beside no figure.
TEST_F(Browse, TheTotalsLineShowsOnlyWhereAColumnIsTotalled)
{
    BrowseWindow totalled(desc());
    show(totalled);
    EXPECT_TRUE(totalled.totals()->isVisible());

    BrowseDesc d = desc();
    for (dao::QueryColumn& c : d.query.columns) c.total = false;
    BrowseWindow none(d);
    show(none);
    EXPECT_FALSE(none.totals()->isVisible());
    EXPECT_GT(none.model()->rowCount(), 0);
}

TEST_F(Browse, AListLongerThanAPageOpensOnItsFirstPageThenShowsTheExactCountAndTotals)
{
    gdbAgent.execute("CREATE TABLE FAMS (Fam INTEGER, FName TEXT)");
    gdbAgent.execute("INSERT INTO FAMS VALUES (1, 'One'), (2, 'Two'), (2, 'Two again')");
    struct Case {
        const char* what;
        bool joined;
        int pageRows;
        bool counted;  // counts and totals by rows
        const char* first;
        const char* last;
        long rows;
        dao::Currency total;
    };
    const Case cases[] = {
        {"all on one page", false, 200, false, "10 rows", "10 rows", 10, dao::Currency::fromWhole(1)},
        {"paged", false, 4, false, "4 of … rows, counting", "4 of 10 rows", 10, dao::Currency::fromWhole(1)},
        {"paged, missing and repeated names", true, 4, false, "4 of … rows, counting", "4 of 14 rows", 14,
         dao::Currency::fromUnits(14000)},
        {"all on one page, missing and repeated names", true, 200, false, "14 rows", "14 rows", 14,
         dao::Currency::fromUnits(14000)},
        {"paged, counted by a caption", true, 4, true, "counting…", "14 families' rows", 14, dao::Currency::fromUnits(14000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowseDesc d = c.joined ? namedFamilies(desc()) : desc();
        if (c.counted) d.countText = [](long n) { return QString("%1 families' rows").arg(n); };
        d.gridHeight = kNoRoomForMore;
        BrowseWindow w(d);
        w.model()->setPageRows(c.pageRows);
        ASSERT_TRUE(w.Refresh());
        // Hidden, nothing is counted: the count waits for the page to be painted.
        EXPECT_EQ(w.rowsLabel()->text().toStdString(), c.first);
        show(w);
        EXPECT_EQ(w.rowsLabel()->text().toStdString(), c.first);
        EXPECT_EQ(w.countsPending(), std::string(c.first) != c.last);
        QSignalSpy shown(&w, &BrowseWindow::countsShown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.countsPending(); }, 10000));
        EXPECT_EQ(w.rowsLabel()->text().toStdString(), c.last);
        EXPECT_TRUE(w.model()->totalsKnown());
        EXPECT_EQ(w.model()->totalRows(), c.rows);
        EXPECT_EQ(w.model()->total(3), c.total);
        // Every row read: the same count and sum from the rows themselves.
        w.model()->fetchAll();
        EXPECT_EQ(w.model()->rowCount(), c.rows);
    }
}

// The count and totals of a long list come a few rows at a time, by key;
// put together they are the figures of one read of the whole list: no row
// twice, none left out, whatever the key (repeated, missing) or the filter.
TEST_F(Browse, ACountInPiecesByKeyGivesTheFiguresOfTheWholeList)
{
    gdbAgent.execute("CREATE TABLE FAMS (Fam INTEGER, FName TEXT)");
    gdbAgent.execute("INSERT INTO FAMS VALUES (1, 'One'), (2, 'Two'), (2, 'Two again')");
    struct Case {
        const char* what;
        int pieceRows;
        std::function<void(BrowseDesc&)> shape;
        long rows;
        dao::Currency total;
        int pieces;
    };
    const Case cases[] = {
        {"one row a piece", 1, [](BrowseDesc&) {}, 10, dao::Currency::fromWhole(1), 11},
        {"three rows a piece", 3, [](BrowseDesc&) {}, 10, dao::Currency::fromWhole(1), 4},
        {"nothing totalled: counted in the file", 3,
         [](BrowseDesc& d) { d.query.columns.back().total = false; }, 10, dao::Currency(), 4},
        // Ids of family 2 come twice: a piece never ends between the two.
        {"repeated keys", 3, [](BrowseDesc& d) { d = namedFamilies(d); }, 14, dao::Currency::fromUnits(14000), 5},
        // Without the condition bracketed the pieces' own bounds would bind to its last part.
        {"a condition with OR", 2, [](BrowseDesc& d) { d.where = "Closed <> 0 OR Name LIKE 'A%'"; }, 3,
         dao::Currency::fromUnits(3000), 2},
        {"a record filter", 2, [](BrowseDesc& d) {
             d.rowFilter = [](dao::Recordset& rs) { return rs.value("Id").toLong() % 2 == 0; };
         }, 5, dao::Currency::fromUnits(5000), 6},
        // Amounts summed as Currency reads each: text with its grouping, a blank left out.
        {"an amount kept as text and one blank", 3, [](BrowseDesc& d) {
             d.query.sql = "SELECT Id, Name, Ref, Dt, CASE Id WHEN 1 THEN NULL WHEN 2 THEN '1,250.50' ELSE Amt END "
                           "AS Amt, Closed, Fam FROM BRWS";
         }, 10, dao::Currency::fromUnits(12513000), 4},
        {"an amount kept as text, with a record filter", 2, [](BrowseDesc& d) {
             d.query.sql = "SELECT Id, Name, Ref, Dt, CASE Id WHEN 2 THEN '1,250.50' ELSE Amt END AS Amt, Closed, Fam "
                           "FROM BRWS";
             d.rowFilter = [](dao::Recordset& rs) { return rs.value("Id").toLong() % 2 == 0; };
         }, 5, dao::Currency::fromUnits(12509000), 6},
        // Rows 3 and 4 share a key, one of them kept as a real number: equal
        // as the file compares them, so one piece holds both.
        {"a key equal as a number and as a whole number", 3, [](BrowseDesc& d) {
             d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed, Fam, CASE WHEN Id = 4 THEN 3.0 ELSE Id END AS K "
                           "FROM BRWS";
             d.keyColumn = "K";
         }, 10, dao::Currency::fromWhole(1), 4},
        // Rows without a key sort first: the first piece holds them.
        {"rows without a key", 3, [](BrowseDesc& d) { d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed, Fam FROM BRWS UNION ALL SELECT NULL, 'No key', '1', NULL, 0.25, 0, 1 FROM FAMS WHERE Fam = 2"; },
         12, dao::Currency::fromUnits(15000), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowseDesc d = desc();
        c.shape(d);
        ui::BrowseModel m(d);
        m.setPageRows(2);
        m.setCountPieceRows(c.pieceRows);
        m.setCriteria(ui::criteriaFor(d, ui::initialFilterValues(d)));
        ASSERT_FALSE(m.countPiece());
        EXPECT_FALSE(m.totalsKnown());
        m.countTotals();
        EXPECT_TRUE(m.totalsKnown());
        EXPECT_EQ(m.countPieces(), c.pieces);
        EXPECT_EQ(m.totalRows(), c.rows);
        EXPECT_EQ(m.total(3), c.total);
    }
}

// A model counting two rows a page, in pieces by ranges however slowly this
// machine reads: a first piece over the edge would take the rest at once.
std::unique_ptr<ui::BrowseModel> countingInRanges(const BrowseDesc& d)
{
    auto m = std::make_unique<ui::BrowseModel>(d);
    m->setSlowCountEdge(60000);
    m->setPageRows(2);
    m->setCriteria(ui::criteriaFor(d, ui::initialFilterValues(d)));
    return m;
}

// A count left to size its own pieces goes on, after its first piece, by
// ranges of a whole-number key's values: the figures are the whole list's
// across a gap in the keys, keys past 32 bits, keys on several rows, rows
// without a key, a condition and a record filter.
TEST_F(Browse, ACountByRangesOfKeyValuesGivesTheFiguresOfTheWholeList)
{
    // Keys 1 .. 3000 and 5,000,000,001 .. 5,000,000,500, 0.10 each.
    gdbAgent.execute("CREATE TABLE MANY (Id INTEGER, Amt REAL)", dao::opt::FailOnError);
    gdbAgent.execute("CREATE INDEX MANY_Id ON MANY (Id)", dao::opt::FailOnError);
    gdbAgent.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3500) "
                     "INSERT INTO MANY SELECT CASE WHEN i <= 3000 THEN i ELSE 5000000000 + i - 3000 END, 0.1 FROM n",
                     dao::opt::FailOnError);
    struct Case {
        const char* what;
        std::function<void(BrowseDesc&)> shape;
        long rows;
        dao::Currency total;
    };
    const Case cases[] = {
        {"a gap in the keys", [](BrowseDesc&) {}, 3500, dao::Currency::fromWhole(350)},
        {"nothing totalled: counted in the file", [](BrowseDesc& d) { d.query.columns.back().total = false; }, 3500,
         dao::Currency()},
        // Keys divisible by 7 come twice: 428 below the gap, 71 past it.
        {"repeated keys",
         [](BrowseDesc& d) { d.query.sql = "SELECT Id, Amt FROM MANY UNION ALL SELECT Id, Amt FROM MANY WHERE Id % 7 = 0"; },
         3999, dao::Currency::fromUnits(3999000)},
        {"rows without a key",
         [](BrowseDesc& d) { d.query.sql = "SELECT Id, Amt FROM MANY UNION ALL SELECT NULL, 0.25 FROM MANY WHERE Id <= 3"; },
         3503, dao::Currency::fromUnits(3507500)},
        {"a condition", [](BrowseDesc& d) { d.where = "Id > 900"; }, 2600, dao::Currency::fromWhole(260)},
        {"a record filter",
         [](BrowseDesc& d) { d.rowFilter = [](dao::Recordset& rs) { return rs.value("Id").toLongLong() % 2 == 0; }; },
         1750, dao::Currency::fromWhole(175)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrowseDesc d;
        d.caption = "Many";
        d.database = &gdbAgent;
        d.query.sql = "SELECT Id, Amt FROM MANY";
        d.query.defaultOrder = "Id";
        d.query.columns = {{"Id", "Id", dao::ColumnKind::Integer, "", 12, "", false},
                           {"Amt", "Amount", dao::ColumnKind::Money, "", 12, "", true}};
        d.keyColumn = "Id";
        c.shape(d);
        const auto kept = countingInRanges(d);
        ui::BrowseModel& m = *kept;
        ASSERT_FALSE(m.countPiece());
        m.countTotals();
        EXPECT_TRUE(m.totalsKnown());
        EXPECT_GT(m.countPieces(), 1);
        EXPECT_EQ(m.totalRows(), c.rows);
        EXPECT_EQ(m.total(1), c.total);
    }
}

// Writes `sql` to the file at `path` as another program would, past the program's own typing.
void rawWrite(const std::string& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    const std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

// Accounts joined with their clients, counted in pieces the model sizes
// itself (a first piece, then ranges of the key): an account whose client is
// gone is not listed, one whose client number is on two clients is listed
// twice, and the totals line is the rows' own Currency sum whatever a row
// holds (an amount kept as text, a very large one, a whole-number column
// holding a fraction).
TEST_F(Browse, ACountOverAJoinGivesTheListsOwnFiguresWhateverItsRowsHold)
{
    dao::TableDef cl = gdbAgent.createTableDef("CLNT");
    cl.appendField(cl.createField("No", dao::DataType::Long));
    cl.appendField(cl.createField("Name", dao::DataType::Text, 20));
    gdbAgent.appendTableDef(cl);
    dao::TableDef ac = gdbAgent.createTableDef("ACNT");
    ac.appendField(ac.createField("Id", dao::DataType::Long));
    ac.appendField(ac.createField("Cl", dao::DataType::Long));
    ac.appendField(ac.createField("Amt", dao::DataType::Currency));
    ac.appendField(ac.createField("Units", dao::DataType::Long));
    gdbAgent.appendTableDef(ac);
    gdbAgent.execute("CREATE INDEX ACNT_Id ON ACNT (Id)", dao::opt::FailOnError);
    gdbAgent.execute("CREATE INDEX CLNT_No ON CLNT (No)", dao::opt::FailOnError);
    // Clients 1 .. 100, client 7 twice.
    gdbAgent.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
        "INSERT INTO CLNT SELECT i, 'Client ' || i FROM n UNION ALL SELECT 7, 'Client 7 again'",
        dao::opt::FailOnError);
    // Accounts 1 .. 3000 of 0.25 and one unit each, of client Id % 100 + 1;
    // every 50th of client 101, who is gone (60 accounts). Client 7 holds
    // the 30 accounts 6, 106, .. 2906: listed twice. 2970 rows, 742.50.
    gdbAgent.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO ACNT SELECT i, CASE WHEN i % 50 = 0 THEN 101 ELSE i % 100 + 1 END, 0.25, 1 FROM n",
        dao::opt::FailOnError);
    const char* joined =
        "SELECT a.Id AS Id, c.Name AS Name, a.Amt AS Amt FROM ACNT AS a INNER JOIN CLNT AS c ON c.No = a.Cl";
    struct Case {
        const char* what;
        std::function<void(BrowseDesc&)> shape;
        const char* change;   // written to the file before the count
        const char* between;  // written after its first piece
        long rows;
        dao::Currency total;
    };
    const Case cases[] = {
        {"gone and doubled clients", [](BrowseDesc&) {}, nullptr, nullptr, 2970,
         dao::Currency::fromUnits(7425000)},
        // Accounts 1, 301 .. 2701 (client 2) a second time.
        {"keys on several rows",
         [joined](BrowseDesc& d) {
             d.query.sql = std::string(joined) + " UNION ALL " + joined + " WHERE a.Id % 300 = 1";
         },
         nullptr, nullptr, 2980, dao::Currency::fromUnits(7450000)},
        {"rows without a key",
         [joined](BrowseDesc& d) {
             d.query.sql = std::string(joined) + " UNION ALL SELECT NULL, Name, 1.5 FROM CLNT WHERE No <= 3";
         },
         nullptr, nullptr, 2973, dao::Currency::fromUnits(7470000)},
        {"accounts added while counting", [](BrowseDesc&) {}, nullptr,
         "INSERT INTO ACNT VALUES (3001, 1, 0.25, 1), (3002, 7, 0.25, 1), (3003, 101, 0.25, 1)", 2973,
         dao::Currency::fromUnits(7432500)},
        // Text written by another tool (the program would store the
        // number), read as Currency reads it: 1,000.50.
        {"an amount kept as text", [](BrowseDesc&) {}, "raw:UPDATE ACNT SET Amt = '1,000.50' WHERE Id = 2001",
         nullptr, 2970, dao::Currency::fromUnits(17427500)},
        {"a very large amount", [](BrowseDesc&) {}, "UPDATE ACNT SET Amt = 500000000000 WHERE Id = 2002",
         nullptr, 2970, dao::Currency::fromUnits(5000000007422500)},
        // A whole-number column reads 2.75 as 2: the totals line shows what the rows show.
        {"a whole-number column holding a fraction",
         [](BrowseDesc& d) {
             d.query.sql =
                 "SELECT a.Id AS Id, c.Name AS Name, a.Units AS Amt FROM ACNT AS a INNER JOIN CLNT AS c "
                 "ON c.No = a.Cl";
         },
         "UPDATE ACNT SET Units = 2.75 WHERE Id = 2003", nullptr, 2970, dao::Currency::fromWhole(2971)},
    };
    // Each counted with its totals line and without: a plain count.
    for (const Case& c : cases)
        for (const bool totalled : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (totalled ? ", totalled" : ", counted alone"));
            const bool raw = c.change && std::string_view(c.change).starts_with("raw:");
            if (raw) rawWrite(gdbAgent.name(), c.change + 4);
            gdbAgent.workspace().beginTrans();
            if (c.change && !raw) gdbAgent.execute(c.change, dao::opt::FailOnError);
            BrowseDesc d;
            d.caption = "Accounts";
            d.database = &gdbAgent;
            d.query.sql = joined;
            d.query.defaultOrder = "Id";
            d.query.columns = {{"Id", "Id", dao::ColumnKind::Integer, "", 12, "", false},
                               {"Name", "Client", dao::ColumnKind::Text, "", 20, "", false},
                               {"Amt", "Amount", dao::ColumnKind::Money, "", 12, "", totalled}};
            d.keyColumn = "Id";
            c.shape(d);
            const auto kept = countingInRanges(d);
            ui::BrowseModel& m = *kept;
            ASSERT_FALSE(m.countPiece());
            ASSERT_FALSE(m.countPiece());
            if (c.between) gdbAgent.execute(c.between, dao::opt::FailOnError);
            m.countTotals();
            EXPECT_GT(m.countPieces(), 2);
            EXPECT_EQ(m.totalRows(), c.rows);
            if (totalled) {
                EXPECT_EQ(m.total(2), c.total);
            }
            gdbAgent.workspace().rollback();
            if (raw) rawWrite(gdbAgent.name(), "UPDATE ACNT SET Amt = 0.25");
        }
}

// The sums line's columns are summed in the same pieces, to the figures the
// file's own aggregate gives.
TEST_F(Browse, SumsCountedInPiecesEqualTheFilesAggregate)
{
    gdbAgent.execute("UPDATE BRWS SET Amt = Id * 1.2345 WHERE Id > 5");
    BrowseDesc d = desc();
    d.query.columns.push_back({"Fam", "Family", dao::ColumnKind::Money, "", 6, "", false});
    ui::BrowseModel m(d);
    m.setPageRows(2);
    m.setCountPieceRows(3);
    m.setCountedSums({"Amt", "Fam"});
    m.setCriteria(ui::criteriaFor(d, ui::initialFilterValues(d)));
    m.countTotals();
    EXPECT_EQ(m.countPieces(), 4);
    // 5 x 0.10 + 1.2345 x (6 + 7 + 8 + 9 + 10); families 1, 2, 3 over ids 1 .. 10.
    EXPECT_EQ(m.countedSums().at("Amt"), dao::Currency::fromUnits(5000 + 12345 * 40));
    EXPECT_EQ(m.countedSums().at("Fam"), dao::Currency::fromWhole(20));
    EXPECT_EQ(m.sumsOf({"Amt", "Fam"}), m.countedSums());
}

// Figures the file states for a reading stand for the count, asked once as
// the count starts; criteria it states nothing of are counted in pieces, and
// a list with a totals line is always counted.
TEST_F(Browse, ACountTheFileStatesIsTakenAsItIsElseTheRowsAreCounted)
{
    BrowseDesc d = withClosedCheck(desc());
    d.query.columns[3].total = false;
    std::vector<std::string> asked;
    d.statedCount = [&asked](const BrowseCriteria& c) -> std::optional<BrowseStatedCount> {
        asked.push_back(c.where);
        if (!c.where.empty()) return std::nullopt;
        return BrowseStatedCount{42, {{"Amt", dao::Currency::fromWhole(7)}}};
    };
    ui::BrowseModel m(d);
    m.setPageRows(2);
    m.setCountPieceRows(3);
    m.setCountedSums({"Amt"});
    std::vector<BrowseFilterValue> values = ui::initialFilterValues(d);
    m.setCriteria(ui::criteriaFor(d, values));
    EXPECT_TRUE(m.countPiece());
    EXPECT_EQ(m.totalRows(), 42);
    EXPECT_EQ(m.countedSums().at("Amt"), dao::Currency::fromWhole(7));
    EXPECT_EQ(asked.size(), 1u);

    values[0].checked = false;  // the two closed rows out: nothing stated
    m.setCriteria(ui::criteriaFor(d, values));
    m.countTotals();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(m.totalRows(), 8);
    EXPECT_EQ(m.countedSums().at("Amt"), dao::Currency::fromUnits(8000));
    EXPECT_EQ(m.countPieces(), 3);

    // A sum the file does not state: counted.
    m.setCountedSums({"Amt", "Fam"});
    values[0].checked = true;
    m.setCriteria(ui::criteriaFor(d, values));
    m.countTotals();
    EXPECT_EQ(m.totalRows(), 10);

    d.query.columns[3].total = true;
    ui::BrowseModel totalled(d);
    totalled.setPageRows(2);
    totalled.setCriteria(ui::criteriaFor(d, ui::initialFilterValues(d)));
    EXPECT_EQ(totalled.totalRows(), 10);
    EXPECT_EQ(totalled.total(3), dao::Currency::fromUnits(10000));
    EXPECT_EQ(asked.size(), 3u);
}

// What a query reads that is kept between readings is brought up to date
// before each of them: the first page, the next page, the count and the sums
// each see the list as it is at that moment.
TEST_F(Browse, WhatTheQueryKeepsIsBroughtUpToDateBeforeEveryReading)
{
    gdbAgent.execute("CREATE TEMP TABLE BrwsUpto (N INTEGER)", dao::opt::FailOnError);
    gdbAgent.execute("INSERT INTO temp.BrwsUpto (N) VALUES (0)", dao::opt::FailOnError);
    int upto = 4;
    BrowseDesc d = desc();
    d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed, Fam FROM BRWS WHERE Id <= (SELECT N FROM temp.BrwsUpto)";
    d.beforeReading = [&upto] {
        gdbAgent.execute("UPDATE temp.BrwsUpto SET N = ?", dao::opt::FailOnError, {upto});
    };
    ui::BrowseModel m(d);
    m.setPageRows(2);
    m.setCriteria(ui::criteriaFor(d, ui::initialFilterValues(d)));
    EXPECT_EQ(m.rowCount(), 2);
    upto = 3;
    ASSERT_TRUE(m.canFetchMore());
    m.fetchMore();
    EXPECT_EQ(m.rowCount(), 3);
    EXPECT_FALSE(m.canFetchMore());
    upto = 6;
    m.reload();
    EXPECT_EQ(m.rowCount(), 2);
    upto = 7;
    m.countTotals();
    EXPECT_EQ(m.totalRows(), 7);
    upto = 2;
    EXPECT_EQ(m.sumsOf({"Amt"}).at("Amt"), dao::Currency::fromUnits(2000));
}

// Rows kept once a reading: the query is read once for the first page, the
// pages after it, the count and the totals, and they list what it gives in
// its order with its values' types; a sort and a write are seen at the next
// reading, and the kept rows go with the list.
TEST_F(Browse, RowsKeptOnceAReadingReadTheQueryOnceAndListWhatItGives)
{
    gdbAgent.execute("UPDATE BRWS SET Amt = Id * 1.2345 WHERE Id > 5");
    long seen = 0;
    const dao::SqlFunctionScope counting(gdbAgent, "BrwsSeen", 1, false,
                                         dao::SqlFunctionBody([&seen](std::span<const dao::Variant>) {
                                             ++seen;
                                             return dao::Variant(1);
                                         }));
    BrowseDesc d = withClosedCheck(desc());
    d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed, Fam FROM BRWS WHERE BrwsSeen(Id) = 1";
    d.moreCriteria = [](ui::BrowseCriteria& c) { c.readOnce = true; };
    const auto listed = [](ui::BrowseModel& m) {
        m.fetchAll();
        std::vector<std::string> rows;
        for (int r = 0; r < m.rowCount(); ++r) {
            std::string line = std::to_string(m.key(r).toLong());
            for (int c = 0; c < m.columnCount(); ++c) line += "|" + m.text(r, c).toStdString();
            rows.push_back(line);
        }
        return rows;
    };
    const auto keptTables = [] {
        dao::Recordset rs = gdbAgent.openRecordset(
            "SELECT Count(*) AS N FROM temp.sqlite_master WHERE name LIKE 'KdList%'", dao::RecordsetType::Snapshot);
        const long n = rs.value("N").toLong();
        rs.close();
        return n;
    };
    const long before = keptTables();
    {
        ui::BrowseModel m(d);
        m.setPageRows(3);
        std::vector<BrowseFilterValue> values = ui::initialFilterValues(d);
        values[0].checked = false;  // closed rows 4 and 7 out
        seen = 0;
        m.setCriteria(ui::criteriaFor(d, values));
        m.countTotals();
        const std::vector<std::string> rows = listed(m);
        EXPECT_EQ(seen, 10);
        EXPECT_EQ(m.totalRows(), 8);
        // 4 x 0.10 + 1.2345 x (6 + 8 + 9 + 10)
        EXPECT_EQ(m.total(3), dao::Currency::fromUnits(411385));
        EXPECT_EQ(rows, (std::vector<std::string>{"1|Arun|9|01/04/2024|0.10", "2|Bala|10|15/04/2024|0.10",
                                                  "3|D'Souza|100|30/04/2024|0.10", "5|chitra|25|10/05/2024|0.10",
                                                  "6|50%_Off|7|31/03/2024|7.41", "8|Esha|41|20/04/2024|9.88",
                                                  "9|Farid|8|02/07/2024|11.11", "10|Gita|1000|02/04/2024|12.35"}));
        EXPECT_EQ(keptTables(), before + 1);

        // Ref by its number, highest first; a name written meanwhile.
        gdbAgent.execute("UPDATE BRWS SET Name = 'Zed' WHERE Id = 10");
        seen = 0;
        m.sortBy({1}, Qt::DescendingOrder);
        m.countTotals();
        std::vector<long> keys;
        for (const std::string& r : listed(m)) keys.push_back(std::stol(r.substr(0, r.find('|'))));
        EXPECT_EQ(seen, 10);
        EXPECT_EQ(keys, (std::vector<long>{10, 3, 8, 5, 2, 1, 9, 6}));
        EXPECT_EQ(m.text(0, 0).toStdString(), "Zed");
        EXPECT_EQ(m.totalRows(), 8);
    }
    EXPECT_EQ(keptTables(), before);
}

// A grouping that takes its order in place is kept as it stands, in the
// list's order or the user's, with its count and totals; narrowed, it is
// read around as any query.
TEST_F(Browse, AGroupingOrderedInPlaceIsKeptInTheListsOrderAndNarrowedAroundIt)
{
    gdbAgent.execute("UPDATE BRWS SET Amt = Id * 1.2345 WHERE Id > 5");
    BrowseDesc d;
    d.caption = "Families";
    d.database = &gdbAgent;
    d.query.sql = "SELECT Fam, Closed, Count(*) AS N, Sum(Amt) AS Amt FROM BRWS GROUP BY Fam, Closed";
    d.query.ordersInPlace = true;
    d.query.defaultOrder = "Fam, Closed";
    d.query.columns = {{"Fam", "Family", dao::ColumnKind::Integer, "", 6, "", false},
                       {"N", "Rows", dao::ColumnKind::Integer, "", 6, "", false},
                       {"Amt", "Amount", dao::ColumnKind::Money, "", 12, "", true}};
    d.filters = {BrowseFilter::check("Include closed", "WithClosed", "Closed = 0")};
    d.filters[0].initial = true;
    d.moreCriteria = [](ui::BrowseCriteria& c) { c.readOnce = true; };
    ui::BrowseModel m(d);
    m.setPageRows(2);
    const auto listed = [&m] {
        m.fetchAll();
        std::vector<std::string> rows;
        for (int r = 0; r < m.rowCount(); ++r)
            rows.push_back(m.text(r, 0).toStdString() + "|" + m.text(r, 1).toStdString() + "|" +
                           m.text(r, 2).toStdString());
        return rows;
    };
    std::vector<BrowseFilterValue> values = ui::initialFilterValues(d);
    m.setCriteria(ui::criteriaFor(d, values));
    m.countTotals();
    // Families 1 and 3 open; 2 closed (4, 7: True is -1) and open (1, 10).
    EXPECT_EQ(listed(), (std::vector<std::string>{"1|3|18.62", "2|2|8.74", "2|2|12.45", "3|3|10.08"}));
    EXPECT_EQ(m.totalRows(), 4);
    EXPECT_EQ(m.total(2), dao::Currency::fromUnits(498800));

    m.sortBy({2}, Qt::DescendingOrder);
    m.countTotals();
    EXPECT_EQ(listed(), (std::vector<std::string>{"1|3|18.62", "2|2|12.45", "3|3|10.08", "2|2|8.74"}));
    EXPECT_EQ(m.total(2), dao::Currency::fromUnits(498800));

    values[0].checked = false;
    m.sortBy({}, Qt::AscendingOrder);
    m.setCriteria(ui::criteriaFor(d, values));
    m.countTotals();
    EXPECT_EQ(listed(), (std::vector<std::string>{"1|3|18.62", "2|2|12.45", "3|3|10.08"}));
    EXPECT_EQ(m.totalRows(), 3);
    EXPECT_EQ(m.total(2), dao::Currency::fromUnits(411385));
}

// A new reading while a count is under way starts it again: the figures
// are the new reading's alone, never old pieces with new ones.
TEST_F(Browse, ANewReadingWhileCountingStartsTheCountAgain)
{
    BrowseDesc d = withClosedCheck(desc());
    ui::BrowseModel m(d);
    m.setPageRows(2);
    m.setCountPieceRows(3);
    std::vector<BrowseFilterValue> values = ui::initialFilterValues(d);
    m.setCriteria(ui::criteriaFor(d, values));
    ASSERT_FALSE(m.countPiece());
    ASSERT_FALSE(m.countPiece());
    values[0].checked = false;  // the two closed rows out
    m.setCriteria(ui::criteriaFor(d, values));
    EXPECT_FALSE(m.totalsKnown());
    EXPECT_EQ(m.countPieces(), 0);
    m.countTotals();
    EXPECT_EQ(m.totalRows(), 8);
    EXPECT_EQ(m.total(3), dao::Currency::fromUnits(8000));
    EXPECT_EQ(m.countPieces(), 3);
}

// The window counts a piece at a time on the event loop, saying so until
// the count is whole; a refresh meanwhile shows only its own figures, and
// closing the window while it counts stops the count.
TEST_F(Browse, TheWindowCountsInPiecesOnTheEventLoopAndStopsWhenClosed)
{
    BrowseDesc d = withClosedCheck(desc());
    d.gridHeight = kNoRoomForMore;
    auto* w = new BrowseWindow(d);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<BrowseWindow> alive(w);
    w->model()->setPageRows(4);
    w->model()->setCountPieceRows(1);
    ASSERT_TRUE(w->Refresh());
    show(*w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->model()->countPieces() > 0; }, 10000));
    ASSERT_FALSE(w->model()->totalsKnown());
    EXPECT_TRUE(w->countsPending());
    EXPECT_EQ(w->rowsLabel()->text().toStdString(), "4 of … rows, counting");

    auto* check = qobject_cast<QCheckBox*>(w->filterControl(0));
    ASSERT_NE(check, nullptr);
    check->setChecked(false);
    ASSERT_TRUE(w->Refresh());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->countsPending(); }, 10000));
    EXPECT_EQ(w->rowsLabel()->text().toStdString(), "4 of 8 rows");
    EXPECT_EQ(w->model()->total(3), dao::Currency::fromUnits(8000));
    EXPECT_EQ(w->model()->countPieces(), 9);

    check->setChecked(true);
    ASSERT_TRUE(w->Refresh());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->model()->countPieces() > 0; }, 10000));
    ASSERT_TRUE(w->countsPending());
    w->close();
    // The pieces still queued go with the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 10000));
    QTest::qWait(20);
}

// A code column is named once for each code a page holds, whatever the rows.
TEST_F(Browse, ALookedUpColumnAsksOnceForEachValueOfAPage)
{
    BrowseDesc d = desc();
    d.query.columns.push_back({"Fam", "Family", dao::ColumnKind::Text, "", 10, "", false});
    std::vector<long> asked;
    d.lookedUp["Fam"] = [&asked](const dao::Variant& v) {
        asked.push_back(v.toLong());
        return dao::Variant("Family " + v.toString());
    };
    d.gridHeight = kNoRoomForMore;
    BrowseWindow w(d);
    w.model()->setPageRows(4);
    asked.clear();
    ASSERT_TRUE(w.Refresh());
    // Ids 1 to 4: families 2, 3, 1, 2.
    EXPECT_EQ(asked, (std::vector<long>{2, 3, 1}));
    w.model()->fetchMore();
    EXPECT_EQ(asked, (std::vector<long>{2, 3, 1, 3, 1, 2}));
    EXPECT_EQ(column(w, 4), (std::vector<std::string>{"Family 2", "Family 3", "Family 1", "Family 2", "Family 3",
                                                      "Family 1", "Family 2", "Family 3", "Family 1", "Family 2"}));
    EXPECT_EQ(asked.size(), 8u) << "the last page, families 1 and 2, asks for each once";
    // Read again: asked again, a name changed since shows as it now is.
    asked.clear();
    w.model()->reload();
    EXPECT_EQ(asked, (std::vector<long>{2, 3, 1}));
}

TEST_F(Browse, APagedListReadToItsEndBeforeItsCountCameShowsTheCountAtOnce)
{
    BrowseDesc d = desc();
    d.gridHeight = kNoRoomForMore;
    BrowseWindow w(d);
    w.model()->setPageRows(4);
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(w.rowsLabel()->text().toStdString(), "4 of … rows, counting");
    w.model()->fetchAll();
    EXPECT_EQ(w.rowsLabel()->text().toStdString(), "10 rows");
    EXPECT_EQ(w.model()->total(3), dao::Currency::fromWhole(1));
    show(w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.countsPending(); }, 10000));
    EXPECT_EQ(w.rowsLabel()->text().toStdString(), "10 rows");
}

TEST_F(Browse, PagesComeInAsAskedAndEqualKeysNeverRepeatAcrossPages)
{
    BrowseDesc d = desc();
    d.gridHeight = kNoRoomForMore;
    BrowseWindow w(d);
    w.model()->setPageRows(3);
    ASSERT_TRUE(w.Refresh());
    show(w);
    EXPECT_EQ(w.model()->rowCount(), 3);
    EXPECT_TRUE(w.model()->canFetchMore());
    // The totals are of the whole query, not of the page read.
    EXPECT_EQ(w.model()->totalRows(), 10);
    EXPECT_EQ(w.model()->total(3), dao::Currency::fromWhole(1));
    // The window shows the count once its first page is on screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.countsPending(); }, 10000));
    EXPECT_EQ(w.rowsLabel()->text().toStdString(), "3 of 10 rows");
    w.model()->fetchMore();
    EXPECT_EQ(w.model()->rowCount(), 6);
    EXPECT_EQ(w.rowsLabel()->text().toStdString(), "6 of 10 rows");

    // Every amount is the same: the pages hold together only through the key.
    for (auto order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        w.model()->sort(3, order);
        EXPECT_EQ(w.model()->rowCount(), 3);
        const std::vector<long> k = keys(w);
        EXPECT_EQ(k.size(), 10u);
        EXPECT_EQ(std::set<long>(k.begin(), k.end()).size(), 10u);
        EXPECT_FALSE(w.model()->canFetchMore());
    }
}

TEST_F(Browse, TheGridAsksForMorePagesAsItScrolls)
{
    BrowseWindow w(desc());
    w.model()->setPageRows(2);
    ASSERT_TRUE(w.Refresh());
    w.resize(400, 120);  // room for a few rows only
    show(w);
    QCoreApplication::processEvents();
    const int first = w.model()->rowCount();
    EXPECT_LT(first, 10);
    // Walking down past the last row read brings the next page.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(w.grid(), Qt::Key_Down);
        ASSERT_TRUE(kd::test::passTimers(0));  // the view's deferred fetch
    }
    EXPECT_FALSE(w.model()->canFetchMore());
    EXPECT_EQ(w.grid()->rowCount(), 10);
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Browse, CtrlEndGoesToTheLastRowOfTheWholeListAndCtrlHomeBack)
{
    BrowseWindow w(desc());
    w.model()->setPageRows(3);
    ASSERT_TRUE(w.Refresh());
    w.resize(400, 120);
    show(w);
    w.grid()->setFocus();
    EXPECT_EQ(w.model()->rowCount(), 3);
    QTest::keyClick(w.grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(w.model()->rowCount(), 10);
    EXPECT_FALSE(w.model()->canFetchMore());
    EXPECT_EQ(w.model()->key(w.grid()->currentRow()).toLong(), 10);
    QTest::keyClick(w.grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w.grid()->currentRow(), 0);
}

TEST_F(Browse, TotalsAreExactAndNumbersStandRight)
{
    BrowseWindow w(desc());
    show(w);
    EXPECT_EQ(w.model()->total(3), dao::Currency::fromUnits(10000));
    EXPECT_EQ(w.totals()->text(3).toStdString(), "1.00");
    EXPECT_EQ(w.model()->text(0, 3).toStdString(), "0.10");
    EXPECT_EQ(w.model()->data(w.model()->index(0, 3), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
    EXPECT_EQ(w.model()->data(w.model()->index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              0);
    EXPECT_TRUE(w.totals()->text(0).isEmpty());
}

// The list with a period of 2024 in its panel.
BrowseDesc periodDesc(BrowseDesc d)
{
    d.filters = {BrowseFilter::dateRange("Period", "Dt")};
    d.filters[0].initial = dao::Date::fromYmd(2024, 1, 1);
    d.filters[0].initial2 = dao::Date::fromYmd(2024, 12, 31);
    return d;
}

TEST_F(Browse, DateRangeKeepsBothEndDaysWholeAndRefusesBadDates)
{
    BrowseWindow w(periodDesc(desc()));
    show(w);
    EXPECT_EQ(w.model()->totalRows(), 10);

    typeInto(w.filterControl(0, 0), "01/04/2024");
    typeInto(w.filterControl(0, 1), "30/04/2024");
    QTest::mouseClick(w.cmdRefresh(), Qt::LeftButton);
    // 31/03 and 01/05 are out; 30/04 at half past ten is in.
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 8, 10}));
    EXPECT_EQ(w.model()->total(3), dao::Currency::fromUnits(5000));
    EXPECT_EQ(w.totals()->text(3).toStdString(), "0.50");

    for (const char* bad : {"31/02/2024", "", "31/12/2023", "31022024"}) {
        typeInto(w.filterControl(0, 1), bad);
        const std::size_t before = answers.count();
        EXPECT_FALSE(w.Refresh()) << bad;
        EXPECT_EQ(answers.count(), before + 1) << bad;
        EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 8, 10})) << bad;  // the list stays as it was
        EXPECT_EQ(qobject_cast<QLineEdit*>(w.filterControl(0, 1))->text().toStdString(), bad);  // and so does the box
    }
    answers.clear();
}

// A bad date in a period read on leaving is told once. The real message
// box takes the focus from the box Tab went on to: that is no leaving of
// it, or its own check would tell the same again under the first message.
TEST_F(Browse, ABadDateLeftIsToldOnceThoughItsMessageTakesTheFocus)
{
    BrowseDesc d = periodDesc(desc());
    d.filters[0].openEnded = true;
    d.filters[0].refillAlways = true;  // as the account views' start dates
    d.refillOnLeave = true;
    BrowseWindow w(d);
    show(w);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    bool inBox = false;
    answers.onMessage([&inBox](const widgets::Message&) {
        if (inBox) return;
        inBox = true;
        // As a shown box does: the window's focus widget loses the focus to it.
        if (QWidget* f = QApplication::focusWidget()) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(f, &out);
        }
        inBox = false;
    });
    typeInto(w.filterControl(0, 0), "32/13/2024");
    QTest::keyClick(w.filterControl(0, 0), Qt::Key_Tab);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Enter a valid date (dd/mm/yyyy).");
    EXPECT_EQ(w.model()->totalRows(), 10) << "the list stays as it was";
    answers.onMessage({});
    answers.clear();
}

// Which ways of the focus going out of a filter box read the list again.
TEST_F(Browse, OnlyTheUserLeavingAFilterBoxReadsTheListAgain)
{
    BrowseDesc d = periodDesc(desc());
    d.filters[0].refillAlways = true;  // read on every leave, changed or not
    d.refillOnLeave = true;
    BrowseWindow w(d);
    show(w);
    struct Case {
        Qt::FocusReason why;
        bool reads;
    };
    for (const Case c : {Case{Qt::TabFocusReason, true}, Case{Qt::MouseFocusReason, true},
                         Case{Qt::ActiveWindowFocusReason, false}, Case{Qt::PopupFocusReason, false}}) {
        SCOPED_TRACE(static_cast<int>(c.why));
        QSignalSpy read(w.model(), &BrowseModel::reloaded);
        QFocusEvent out(QEvent::FocusOut, c.why);
        QApplication::sendEvent(w.filterControl(0, 1), &out);
        EXPECT_EQ(read.count(), c.reads ? 1 : 0);
    }
}

// A period typed as any date box takes it reads the same days, and the
// boxes show them back as dd/mm/yyyy.
TEST_F(Browse, DateRangeTakesDatesTypedAsEveryDateBoxDoes)
{
    struct Case {
        const char* from;
        const char* upto;
    };
    const Case cases[] = {
        {"01042024", "30042024"},
        {"010424", "300424"},
        {"1/4/2024", "30-04-2024"},
    };
    for (const bool onLeave : {false, true}) {
        for (const Case& c : cases) {
            BrowseDesc d = periodDesc(desc());
            d.refillOnLeave = onLeave;
            BrowseWindow w(d);
            show(w);
            typeInto(w.filterControl(0, 0), c.from);
            typeInto(w.filterControl(0, 1), c.upto);
            if (onLeave) QTest::keyClick(w.filterControl(0, 1), Qt::Key_Tab);
            else QTest::mouseClick(w.cmdRefresh(), Qt::LeftButton);
            EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 8, 10})) << c.from << " - " << c.upto << " " << onLeave;
            EXPECT_EQ(qobject_cast<QLineEdit*>(w.filterControl(0, 0))->text().toStdString(), "01/04/2024") << c.from;
            EXPECT_EQ(qobject_cast<QLineEdit*>(w.filterControl(0, 1))->text().toStdString(), "30/04/2024") << c.upto;
            EXPECT_EQ(answers.count(), 0u) << c.from << " - " << c.upto;
        }
    }
}

TEST_F(Browse, TextFilterMatchesTypedTextLiterally)
{
    struct Case {
        BrowseFilter::Match match;
        const char* typed;
        std::vector<long> ids;
        const char* label;
    };
    const Case cases[] = {
        {BrowseFilter::Match::StartsWith, "D'", {3}, "1 row"},
        {BrowseFilter::Match::StartsWith, "d", {3, 4}, "2 rows"},
        {BrowseFilter::Match::Contains, "'s", {3}, "1 row"},
        {BrowseFilter::Match::StartsWith, "50%", {6}, "1 row"},  // not "500 Club"
        {BrowseFilter::Match::Contains, "_", {6}, "1 row"},
        {BrowseFilter::Match::Contains, "a", {1, 2, 3, 4, 5, 8, 9, 10}, "8 rows"},
        {BrowseFilter::Match::StartsWith, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "10 rows"},
        {BrowseFilter::Match::StartsWith, "zz", {}, "0 rows"},
    };
    for (const Case& c : cases) {
        BrowseDesc d = desc();
        d.filters = {BrowseFilter::text("Name", "Name", "NameText", c.match)};
        BrowseWindow w(d);
        show(w);
        typeInto(w.filterControl(0), c.typed);
        QTest::keyClick(w.filterControl(0), Qt::Key_Return);  // Enter in the box runs the query
        EXPECT_EQ(keys(w), c.ids) << c.typed;
        EXPECT_EQ(w.model()->total(3), dao::Currency::fromUnits(1000 * static_cast<long>(c.ids.size()))) << c.typed;
        EXPECT_EQ(w.rowsLabel()->text().toStdString(), c.label) << c.typed;
    }
}

TEST_F(Browse, ParametersOfTheQueryTextAndCheckAndChoiceConditions)
{
    BrowseDesc d = desc();
    d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed FROM BRWS WHERE Name <> :Skip";
    d.filters = {BrowseFilter::text("Leave out", "", "Skip"),
                 BrowseFilter::check("Include closed", "WithClosed", "Closed = 0"),
                 BrowseFilter::choice("Month", "Month(Dt)", "Mon", {{"All", dao::Empty}, {"April", 4}, {"May", 5}})};
    d.filters[0].initial = std::string("Arun");
    BrowseWindow w(d);
    show(w);
    EXPECT_EQ(keys(w), (std::vector<long>{2, 3, 5, 6, 8, 9, 10}));
    w.filterControl(1)->setFocus();
    QTest::keyClick(w.filterControl(1), Qt::Key_Space);
    EXPECT_EQ(keys(w), (std::vector<long>{2, 3, 4, 5, 6, 7, 8, 9, 10}));

    std::vector<ui::BrowseFilterValue> v = ui::initialFilterValues(d);
    v[0].text = "Bala";
    v[2].choice = 1;
    w.model()->setCriteria(ui::criteriaFor(d, v));
    EXPECT_EQ(keys(w), (std::vector<long>{1, 3, 8, 10}));
    v[1].checked = true;
    v[2].choice = 2;
    w.model()->setCriteria(ui::criteriaFor(d, v));
    EXPECT_EQ(keys(w), (std::vector<long>{4, 5}));
}

TEST_F(Browse, RecordFilterKeepsRowsOutOfPagesAndTotals)
{
    BrowseDesc d = desc();
    d.rowFilter = [](dao::Recordset& rs) { return !rs.value("Closed").toBool() && rs.value("Id").toLong() % 3 != 0; };
    ui::BrowseModel m(d);
    m.setPageRows(2);
    m.reload();
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.totalRows(), 5);
    EXPECT_EQ(m.total(3), dao::Currency::fromUnits(5000));
    m.fetchAll();
    std::vector<long> k;
    for (int r = 0; r < m.rowCount(); ++r) k.push_back(m.key(r).toLong());
    EXPECT_EQ(k, (std::vector<long>{1, 2, 5, 8, 10}));
}

TEST_F(Browse, OpeningReadsTheFirstPageAloneUntilTheCountIsAskedFor)
{
    // Rows the record filter is shown: every row the model reads from the file.
    struct Case {
        int pageRows;
        const char* where;
        int shown;
        long seenOnOpen;
        long count;
        std::int64_t sumUnits;
        long seenAfterCount;
    };
    const Case cases[] = {
        {2, "", 2, 2, 10, 10000, 12},
        {2, "Id > 4", 2, 2, 6, 6000, 8},
        // Every row read on opening: the count needs no second reading.
        {20, "", 10, 10, 10, 10000, 10},
        {20, "Id > 4", 6, 6, 6, 6000, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pageRows) + " / " + c.where);
        long seen = 0;
        BrowseDesc d = desc();
        d.rowFilter = [&seen](dao::Recordset&) {
            ++seen;
            return true;
        };
        ui::BrowseModel m(d);
        m.setPageRows(c.pageRows);
        m.setCriteria({{}, c.where});
        EXPECT_EQ(m.rowCount(), c.shown);
        EXPECT_EQ(seen, c.seenOnOpen);
        EXPECT_EQ(m.totalRows(), c.count);
        EXPECT_EQ(m.total(3), dao::Currency::fromUnits(c.sumUnits));
        EXPECT_EQ(seen, c.seenAfterCount);
        // Asked again: counted once.
        EXPECT_EQ(m.totalRows(), c.count);
        EXPECT_EQ(seen, c.seenAfterCount);
    }
}

TEST_F(Browse, AViewsOwnCountTextCountsTheWholeListNotThePageOnShow)
{
    BrowseDesc d = desc();
    d.countText = [](long rows) { return QStringLiteral("%1 Fixture A/cs.").arg(rows); };
    d.filters = {BrowseFilter::text("Name", "Name", "NameText", BrowseFilter::Match::StartsWith)};
    BrowseWindow w(d);
    w.model()->setPageRows(3);
    show(w);
    w.Refresh();
    EXPECT_EQ(w.model()->rowCount(), 3);
    // Counted once the first page is on screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.countsPending(); }, 10000));
    EXPECT_EQ(w.rowsLabel()->text().toStdString(), "10 Fixture A/cs.");
    typeInto(w.filterControl(0), "d");
    QTest::keyClick(w.filterControl(0), Qt::Key_Return);
    EXPECT_EQ(w.rowsLabel()->text().toStdString(), "2 Fixture A/cs.");
    typeInto(w.filterControl(0), "zz");
    QTest::keyClick(w.filterControl(0), Qt::Key_Return);
    EXPECT_EQ(w.rowsLabel()->text().toStdString(), "0 Fixture A/cs.");
}

TEST_F(Browse, EnterAndDoubleClickZoomTheHighlightedRow)
{
    BrowseWindow w(desc());
    show(w);
    clickHeading(w, 0);  // by name: 6, 7, 1, 2, 5, 3, ...
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cellCentre(w, 2));
    QTest::keyClick(w.grid(), Qt::Key_Return);
    QTest::keyClick(w.grid(), Qt::Key_Down);
    QTest::keyClick(w.grid(), Qt::Key_Enter);
    // A double click as the window system gives it: a click, then the double click.
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cellCentre(w, 5));
    QTest::mouseDClick(w.grid()->viewport(), Qt::LeftButton, {}, cellCentre(w, 5));
    QTest::mouseClick(w.cmdZoom(), Qt::LeftButton);
    EXPECT_EQ(zoomed, (std::vector<long>{1, 2, 3, 3}));
}

TEST_F(Browse, EscapeClosesTheWindowAndItsMdiFrame)
{
    QMdiArea area;
    auto* w = new BrowseWindow(desc());
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QMdiSubWindow> frame = area.addSubWindow(w);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    QTest::keyClick(w->grid(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());

    BrowseWindow plain(desc());
    show(plain);
    QTest::keyClick(plain.grid(), Qt::Key_Escape);
    EXPECT_FALSE(plain.isVisible());
}

// ---- a panel that refills as the focus leaves its controls -------------------------

class BrowsePanel : public Browse {
protected:
    void SetUp() override
    {
        Browse::SetUp();
        addFamily(1, "** * New Group * **");
        addFamily(2, "Rao");
        addFamily(3, "Iyer");
    }
    // Family combo first, then a reference box compared whole, then a number box.
    BrowseDesc panelDesc(dao::Variant familyRemembered = dao::Null)
    {
        BrowseDesc d = desc();
        d.refillOnLeave = true;
        d.filters = {BrowseFilter::combo("Family", ui::lookup(ui::look::FamilyNames), "Fam", "Fam"),
                     BrowseFilter::text("Ref", "Ref", "RefText", BrowseFilter::Match::Equal),
                     BrowseFilter::text("Id", "Id", "IdNo", BrowseFilter::Match::Number)};
        d.filters[0].name = "qdbFamily";
        d.filters[0].remembered = familyRemembered;
        return d;
    }
    static void showActive(QWidget& w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static void typeCombo(widgets::QDBCombo* c, const QString& text)
    {
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        if (!text.isEmpty()) QTest::keyClicks(c, text);
        c->closeList();
    }
    // Moves the focus on to the next control, as the user's Tab does.
    static void leave(QWidget* from) { QTest::keyClick(from, Qt::Key_Tab); }
    // A zoom opening a form whose end waits in `pending` until the test gives it.
    static void zoomHeldIn(BrowseDesc& d, BrowseZoomOver& pending)
    {
        d.zoom = nullptr;
        d.zoomForm = [&pending](const dao::Variant&, BrowseZoomOver over) {
            pending = std::move(over);
            return true;
        };
    }
};

TEST_F(BrowsePanel, ComboOffersNoPlaceholderAndNarrowsToTheChosenCode)
{
    BrowseWindow w(panelDesc());
    showActive(w);
    widgets::QDBCombo* family = w.filterCombo(0);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->objectName().toStdString(), "qdbFamily");
    std::vector<std::string> offered;
    for (const auto& r : family->rows()) offered.push_back(r.name.toStdString());
    EXPECT_EQ(offered, (std::vector<std::string>{"Iyer", "Rao"}));
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    typeCombo(family, "Rao");
    leave(family);
    EXPECT_EQ(keys(w), (std::vector<long>{1, 4, 7, 10}));
    EXPECT_EQ(w.model()->criteria().params.at("Fam").toLong(), 2);
    EXPECT_EQ(w.model()->total(3), dao::Currency::fromUnits(4000));
}

// A label named by its filter is found by that name, captioned and naming
// its control; one not named keeps no name.
TEST_F(BrowsePanel, AFiltersLabelTakesTheNameItIsGiven)
{
    BrowseDesc d = panelDesc();
    d.filters[1].labelName = "lblRef";
    BrowseWindow w(d);
    showActive(w);
    auto* ref = w.findChild<QLabel*>("lblRef");
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->text(), "Ref");
    EXPECT_EQ(ref->buddy(), w.filterControl(1));
    for (QLabel* l : w.panel()->findChildren<QLabel*>())
        if (l->text() == "Family" || l->text() == "Id") {
            EXPECT_TRUE(l->objectName().isEmpty()) << l->text().toStdString();
        }
}

TEST_F(BrowsePanel, LeavingRefillsOnlyWhenTheValueMovedOnFromTheOneLastActedOn)
{
    // What each step does to the combo, and whether leaving it reads the list again.
    struct Step {
        const char* typed;
        int reloads;
        std::vector<long> ids;
    };
    struct Case {
        const char* name;
        dao::Variant remembered;
        std::vector<Step> steps;
    };
    const std::vector<long> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const Case cases[] = {
        {"starts at none", dao::Null,
         {{"", 0, all}, {"Iyer", 1, {2, 5, 8}}, {"Iyer", 0, {2, 5, 8}}, {"Rao", 1, {1, 4, 7, 10}}, {"", 1, all},
          {"", 0, all}}},
        // Taken as acted on for 0: the first blank leave reads once, the next does not.
        {"starts at 0", 0, {{"", 1, all}, {"", 0, all}, {"3", 1, {2, 5, 8}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowseWindow w(panelDesc(c.remembered));
        showActive(w);
        QSignalSpy reloads(w.model(), &ui::BrowseModel::reloaded);
        for (const Step& st : c.steps) {
            SCOPED_TRACE(st.typed);
            reloads.clear();
            typeCombo(w.filterCombo(0), st.typed);
            leave(w.filterCombo(0));
            EXPECT_EQ(reloads.count(), st.reloads);
            EXPECT_EQ(keys(w), st.ids);
        }
    }
}

TEST_F(BrowsePanel, EnterMovesOnAndSoRefillsAndTheTextIsComparedWholeAfterTrimming)
{
    BrowseWindow w(panelDesc());
    showActive(w);
    QSignalSpy reloads(w.model(), &ui::BrowseModel::reloaded);
    typeInto(w.filterControl(1), " 10 ");
    QTest::keyClick(w.filterControl(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.filterControl(2));  // Enter moved on, as Tab does
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(keys(w), (std::vector<long>{2}));  // "10", not "100" or "1000"
    // Blanks taken off change the text: read again, the same row.
    typeInto(w.filterControl(1), "10");
    leave(w.filterControl(1));
    EXPECT_EQ(reloads.count(), 2);
    EXPECT_EQ(keys(w), (std::vector<long>{2}));
    typeInto(w.filterControl(1), "10");
    leave(w.filterControl(1));
    EXPECT_EQ(reloads.count(), 2);
}

TEST_F(BrowsePanel, ValuesThatDoNotFitAreRefusedWithAMessageAndNoRefill)
{
    struct Case {
        int filter;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {0, "Nobody", "\"Nobody\" is not in the Family list. Choose one from the list or clear the box."},
        {2, "7a", "Enter a number for Id."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        BrowseWindow w(panelDesc());
        showActive(w);
        typeInto(w.filterControl(1), "9");
        leave(w.filterControl(1));
        ASSERT_EQ(keys(w), (std::vector<long>{1}));
        QSignalSpy reloads(w.model(), &ui::BrowseModel::reloaded);
        answers.ok();
        if (auto* combo = w.filterCombo(c.filter))
            typeCombo(combo, c.typed);
        else
            typeInto(w.filterControl(c.filter), c.typed);
        leave(w.filterControl(c.filter));
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(reloads.count(), 0);
        EXPECT_EQ(keys(w), (std::vector<long>{1}));
        answers.clear();
    }
    // A number that fits is compared as a number.
    BrowseWindow w(panelDesc());
    showActive(w);
    typeInto(w.filterControl(2), " 7 ");
    leave(w.filterControl(2));
    EXPECT_EQ(keys(w), (std::vector<long>{7}));
}

// Going from a box holding what the list does not know straight to Close
// closes: nothing is refused on the way out.
TEST_F(BrowsePanel, CloseFromABoxHoldingAnUnknownNameClosesWithoutAWord)
{
    BrowseWindow w(panelDesc());
    showActive(w);
    typeCombo(w.filterCombo(0), "Nobody");
    QTest::mouseClick(w.cmdClose(), Qt::LeftButton);
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(BrowsePanel, ZoomedFormDisablesTheWindowUntilItIsOverThenTheListIsReadAgain)
{
    BrowseDesc d = desc();
    d.zoom = nullptr;
    QPointer<QWidget> opened;
    dao::Variant zoomedKey;
    d.zoomForm = [&](const dao::Variant& key, std::function<void()> over) {
        zoomedKey = key;
        auto* form = new QWidget;
        form->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(form, &QObject::destroyed, [over] { over(); });
        form->show();
        opened = form;
        return true;
    };
    BrowseWindow w(d);
    showActive(w);
    w.grid()->setCurrentCell(2, 0);
    QTest::mouseClick(w.cmdZoom(), Qt::LeftButton);
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(zoomedKey.toLong(), 3);
    EXPECT_FALSE(w.isEnabled());
    // The form changes the rows while it is open.
    gdbAgent.execute("DELETE FROM BRWS WHERE Id = 1");
    EXPECT_EQ(keys(w).size(), 10u);
    opened->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(opened.isNull());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(keys(w), (std::vector<long>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(w.grid()->currentRow(), 1);  // the row zoomed, moved up by one

    // Nothing opened: the window stays enabled.
    BrowseDesc none = desc();
    none.zoom = nullptr;
    none.zoomForm = [](const dao::Variant&, std::function<void()>) { return false; };
    BrowseWindow w2(none);
    showActive(w2);
    w2.grid()->setCurrentCell(0, 0);
    EXPECT_FALSE(w2.Zoom());
    EXPECT_TRUE(w2.isEnabled());
}

TEST_F(BrowsePanel, AZoomBeyondTheFirstPageComesBackToTheRowZoomed)
{
    struct Case {
        const char* name;
        const char* change;  // what the form does to the rows while it is open
        long current;        // the key current once it is over
        int row;
    };
    const Case cases[] = {
        {"nothing changed", nullptr, 8, 7},
        {"a row before it gone", "DELETE FROM BRWS WHERE Id = 1", 8, 6},
        {"the row zoomed gone", "DELETE FROM BRWS WHERE Id = 8", 9, 7},
    };
    gdbAgent.execute("CREATE TABLE BRWS_KEPT AS SELECT * FROM BRWS");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gdbAgent.execute("DELETE FROM BRWS");
        gdbAgent.execute("INSERT INTO BRWS SELECT * FROM BRWS_KEPT");
        BrowseDesc d = desc();
        BrowseZoomOver pending;
        zoomHeldIn(d, pending);
        BrowseWindow w(d);
        w.model()->setPageRows(3);
        showActive(w);
        while (w.model()->rowCount() < 8) w.model()->fetchMore();
        w.grid()->setCurrentCell(7, 0);
        ASSERT_TRUE(w.Zoom());
        if (c.change) gdbAgent.execute(c.change);
        pending(true);
        ASSERT_GE(w.grid()->currentRow(), 0);
        EXPECT_EQ(w.grid()->currentRow(), c.row);
        EXPECT_EQ(w.model()->key(w.grid()->currentRow()).toLong(), c.current);
    }
}

TEST_F(BrowsePanel, AButtonColumnOpensItsOwnFormOnThePressedRowNotTheZoom)
{
    BrowseDesc d = desc();
    d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed, Fam, '' AS Btn FROM BRWS";
    d.query.columns.push_back({"Btn", "Edit", dao::ColumnKind::Text, "", 6, "", false});
    std::vector<long> pressed;
    BrowseZoomOver pending;
    d.buttonColumns["Btn"] = [&](const dao::Variant& key, BrowseZoomOver over) {
        pressed.push_back(key.toLong());
        pending = std::move(over);
        return true;
    };
    BrowseWindow w(d);
    showActive(w);
    const QRect cell = w.grid()->visualRect(w.model()->index(3, 4));
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(pressed, (std::vector<long>{4}));
    EXPECT_TRUE(zoomed.empty()) << "the button is not the zoom";
    EXPECT_FALSE(w.isEnabled());
    gdbAgent.execute("DELETE FROM BRWS WHERE Id = 1");
    pending(true);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(keys(w).size(), 9u) << "read again once the form is over";
    // No such row or column: nothing opens.
    EXPECT_FALSE(w.PressButton(40, "Btn"));
    EXPECT_FALSE(w.PressButton(0, "Name"));
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(BrowsePanel, AButtonCellShowsTheTextItsColumnHolds)
{
    BrowseDesc d = desc();
    d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed, Fam, CASE WHEN Id = 1 THEN '...' ELSE '' END AS Btn FROM BRWS";
    d.query.columns.push_back({"Btn", "Edit", dao::ColumnKind::Text, "", 6, "", false});
    d.buttonColumns["Btn"] = [](const dao::Variant&, BrowseZoomOver) { return true; };
    BrowseWindow w(d);
    showActive(w);
    w.grid()->setCurrentCell(5, 0);
    const QImage shot = w.grid()->viewport()->grab().toImage();
    const auto cell = [&](int row) { return shot.copy(w.grid()->visualRect(w.model()->index(row, 4))); };
    // Rows 0, 2 and 4 are drawn alike but for the text: a caption shows, an empty one leaves the button bare.
    EXPECT_TRUE(cell(2) == cell(4));
    EXPECT_FALSE(cell(0) == cell(2)) << "the button of the first row carries its \"...\"";
}

TEST_F(BrowsePanel, TheCloseButtonAsksWhenTheListSaysSo)
{
    BrowseDesc d = desc();
    int asked = 0;
    bool answer = false;
    d.closeAsks = [&] {
        ++asked;
        return answer;
    };
    auto* w = new BrowseWindow(d);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<BrowseWindow> alive(w);
    showActive(*w);
    w->cmdClose()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w->isVisible());
    answer = true;
    w->cmdClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(BrowsePanel, AZoomedFormThatFailsToOpenIsToldAndLeavesTheWindowUsable)
{
    BrowseDesc d = desc();
    d.zoom = nullptr;
    d.caption = "Pets";
    d.zoomForm = [](const dao::Variant&, BrowseZoomOver) -> bool {
        throw dao::Error(dao::err::NoCurrentRecord, "test", "the row is locked");
    };
    BrowseWindow w(d);
    showActive(w);
    w.grid()->setCurrentCell(1, 0);
    EXPECT_FALSE(w.Zoom());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text.rfind("The entry could not be opened.", 0), 0u) << answers.last().text;
    EXPECT_NE(answers.last().text.find("the row is locked"), std::string::npos);
    EXPECT_EQ(answers.last().title, "Pets");
    answers.clear();
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(keys(w).size(), 10u);
}

TEST_F(BrowsePanel, ZoomedFormClosedWithNothingChangedLeavesTheListAsItWas)
{
    BrowseDesc d = desc();
    BrowseZoomOver pending;
    zoomHeldIn(d, pending);
    BrowseWindow w(d);
    showActive(w);
    w.grid()->setCurrentCell(1, 0);
    ASSERT_TRUE(w.Zoom());
    EXPECT_FALSE(w.isEnabled());
    gdbAgent.execute("DELETE FROM BRWS WHERE Id = 1");
    QSignalSpy reloads(w.model(), &ui::BrowseModel::reloaded);
    pending(false);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(reloads.count(), 0);
    EXPECT_EQ(keys(w).size(), 10u);
    // Told twice, the form is heard once.
    pending(true);
    EXPECT_EQ(reloads.count(), 0);

    // The next zoom's form changed the rows: read again.
    ASSERT_TRUE(w.Zoom());
    pending(true);
    EXPECT_EQ(reloads.count(), 1);
    EXPECT_EQ(keys(w), (std::vector<long>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(BrowsePanel, ZoomIsOffWhileTheListIsEmpty)
{
    BrowseDesc d = panelDesc();
    BrowseWindow w(d);
    showActive(w);
    EXPECT_TRUE(w.cmdZoom()->isEnabled());
    typeInto(w.filterControl(1), "no such ref");
    leave(w.filterControl(1));
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_FALSE(w.cmdZoom()->isEnabled());
    EXPECT_FALSE(w.Zoom());
    EXPECT_TRUE(zoomed.empty());
}

// A list that opens nothing has no Zoom to offer; one that opens a form or its
// second state shows it.
TEST_F(BrowsePanel, ZoomIsShownOnlyWhereTheListOpensSomething)
{
    BrowseDesc opens = panelDesc();
    BrowseWindow zooming(opens);
    showActive(zooming);
    EXPECT_TRUE(zooming.cmdZoom()->isVisible());

    BrowseDesc none = panelDesc();
    none.zoom = nullptr;
    none.zoomForm = nullptr;
    BrowseWindow still(none);
    showActive(still);
    EXPECT_FALSE(still.cmdZoom()->isVisible());
    EXPECT_TRUE(still.cmdRefresh()->isVisible());
    EXPECT_FALSE(still.Zoom());
}

// ---- sorting by several columns and the column pop-ups ----------------------------

class BrowseSort : public Browse {
protected:
    // The family first, so that marking it and the name sorts by family, then name.
    BrowseDesc familyDesc()
    {
        BrowseDesc d = desc();
        d.query.columns.insert(d.query.columns.begin(), {"Fam", "Family", dao::ColumnKind::Integer, "", 6, "", false});
        return d;
    }
    static void clickHeadingWith(BrowseWindow& w, int section, Qt::KeyboardModifiers mods)
    {
        QHeaderView* h = w.grid()->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, at);
    }
    static QPoint cellAt(BrowseWindow& w, int row, int column)
    {
        return w.grid()->visualRect(w.model()->index(row, column)).center();
    }
    static void choose(BrowseWindow& w, const char* action)
    {
        auto* a = w.popups()->rightClickMenu()->findChild<QAction*>(action);
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }
};

TEST_F(BrowseSort, SortButtonsSortByTheMarkedColumnsAllOneWay)
{
    using SB = BrowseDesc::SortButtons;
    struct Case {
        const char* name;
        SB mode;
        std::set<std::string> unsortable;
        std::vector<int> headings;  // clicked in turn, the later ones with Ctrl
        bool descending;
        std::vector<long> ids;
    };
    const Case cases[] = {
        {"family, name", SB::Marked, {}, {1, 0}, false, {6, 3, 9, 7, 1, 4, 10, 2, 5, 8}},
        {"both descending", SB::Marked, {}, {0, 1}, true, {8, 5, 2, 10, 4, 1, 7, 9, 3, 6}},
        {"first marked only", SB::FirstMarked, {}, {1, 0}, false, {3, 6, 9, 1, 4, 7, 10, 2, 5, 8}},
        {"an unsortable first mark: no sort", SB::FirstMarked, {"Fam"}, {0, 1}, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"an unsortable later mark changes nothing", SB::FirstMarked, {"Ref"}, {1, 2}, false,
         {6, 7, 1, 2, 5, 3, 4, 8, 9, 10}},
        {"nothing that sorts", SB::Marked, {"Fam"}, {0}, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"nothing marked", SB::Marked, {}, {}, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"ctrl+click takes a mark off", SB::Marked, {}, {0, 1, 0}, false, {6, 7, 1, 2, 5, 3, 4, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowseDesc d = familyDesc();
        d.sortButtons = c.mode;
        d.unsortable = c.unsortable;
        BrowseWindow w(d);
        show(w);
        ASSERT_NE(w.cmdAscending(), nullptr);
        clickHeading(w, 3);  // marks the date, then the first real click below replaces it
        for (std::size_t i = 0; i < c.headings.size(); ++i)
            clickHeadingWith(w, c.headings[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
        if (c.headings.empty()) clickHeadingWith(w, 3, Qt::ControlModifier);  // the date's mark taken off
        EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));  // marking alone does not sort
        QTest::mouseClick(c.descending ? w.cmdDescending() : w.cmdAscending(), Qt::LeftButton);
        EXPECT_EQ(keys(w), c.ids);
    }
}

TEST_F(BrowseSort, CurrentColumnButtonsAndHeadingSortByOneColumn)
{
    BrowseDesc d = familyDesc();
    d.sortButtons = BrowseDesc::SortButtons::CurrentColumn;
    BrowseWindow w(d);
    show(w);
    std::vector<int> announced;
    QObject::connect(&w, &BrowseWindow::sorted,
                     [&](const std::vector<int>& columns, Qt::SortOrder) { announced = columns; });
    w.grid()->setCurrentCell(0, 2);  // Ref
    QTest::mouseClick(w.cmdDescending(), Qt::LeftButton);
    EXPECT_EQ(column(w, 2), (std::vector<std::string>{"1000", "300", "100", "41", "25", "10", "9", "8", "7", "2"}));
    EXPECT_EQ(announced, (std::vector<int>{2}));
    // A heading sorts its column ascending, clicked once or twice.
    clickHeading(w, 2);
    clickHeading(w, 2);
    EXPECT_EQ(column(w, 2), (std::vector<std::string>{"2", "7", "8", "9", "10", "25", "41", "100", "300", "1000"}));
}

// Ascending and Descending keep the row the user was on current, found by
// its key wherever the order puts it, past the first page too.
TEST_F(BrowseSort, ASortKeepsTheCurrentRowCurrentWhereverItGoes)
{
    // Ids 11 .. 510 named "Row 000" .. "Row 499" in a shuffled order: 510 is "Row 370".
    gdbAgent.execute("WITH RECURSIVE n(i) AS (SELECT 11 UNION ALL SELECT i + 1 FROM n WHERE i < 510) "
                     "INSERT INTO BRWS (Id, Name, Ref, Dt, Amt, Closed, Fam) "
                     "SELECT i, printf('Row %03d', (i * 37) % 500), Ref, Dt, Amt, Closed, i % 3 + 1 "
                     "FROM n, BRWS WHERE BRWS.Id = 1",
                     dao::opt::FailOnError);
    BrowseDesc d = desc();
    d.sortButtons = BrowseDesc::SortButtons::CurrentColumn;
    BrowseWindow w(d);
    show(w);
    ASSERT_LT(w.model()->rowCount(), 510);  // a page read, not the whole list
    // The last row, then its name: the buttons sort by the current column.
    QTest::keyClick(w.grid(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.grid(), Qt::Key_Home);
    ASSERT_EQ(w.model()->key(w.grid()->currentRow()).toLong(), 510);
    ASSERT_EQ(w.grid()->currentIndex().column(), 0);
    struct Step {
        QPushButton* button;
        int row;  // where "Row 370" now stands
    };
    const Step steps[] = {{w.cmdAscending(), 380}, {w.cmdDescending(), 129}, {w.cmdAscending(), 380}};
    for (const Step& s : steps) {
        QTest::mouseClick(s.button, Qt::LeftButton);
        EXPECT_EQ(w.grid()->currentRow(), s.row);
        EXPECT_EQ(w.model()->key(w.grid()->currentRow()).toLong(), 510);
        EXPECT_EQ(w.grid()->currentIndex().column(), 0);
        EXPECT_EQ(w.grid()->item(w.grid()->currentRow(), 0)->text().toStdString(), "Row 370");
        // And in view, where the user sees it.
        QApplication::processEvents();
        const QRect at = w.grid()->visualRect(w.grid()->currentIndex());
        EXPECT_TRUE(w.grid()->viewport()->rect().contains(at)) << s.row;
    }
}

// A list read again once it has shown (Descending, Refresh) keeps the
// window's size: a longer name brought into view widens its column and the
// grid scrolls to it (the window grew under the user, 880 to 982).
TEST_F(BrowseSort, AReadingAfterShowingWidensAColumnButNotTheWindow)
{
    // 200 short names after the fixture's, and one long one that tops the descending order only.
    gdbAgent.execute("WITH RECURSIVE n(i) AS (SELECT 11 UNION ALL SELECT i + 1 FROM n WHERE i < 210) "
                     "INSERT INTO BRWS (Id, Name, Ref, Dt, Amt, Closed, Fam) "
                     "SELECT i, printf('Row %03d', i), Ref, Dt, Amt, Closed, 1 FROM n, BRWS WHERE BRWS.Id = 1",
                     dao::opt::FailOnError);
    const std::string longName = "Zz Venkatalakshmi Ramaswamy Subramanian";
    gdbAgent.execute("UPDATE BRWS SET Name = ? WHERE Id = 210", dao::opt::FailOnError, {longName});
    // The name in three columns: they, not the buttons, set the window's width.
    BrowseDesc d = desc();
    d.query.sql = "SELECT Id, Name, Name AS Name2, Name AS Name3, Ref, Dt, Amt, Closed, Fam FROM BRWS";
    for (const char* name : {"Name3", "Name2"})
        d.query.columns.insert(d.query.columns.begin() + 1, {name, name, dao::ColumnKind::Text, "", 20, "", false});
    d.sortButtons = BrowseDesc::SortButtons::CurrentColumn;
    BrowseWindow w(d);
    show(w);
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    QHeaderView* h = w.grid()->horizontalHeader();
    const int nameWidth = h->sectionSize(0);
    const int width = w.width();
    ASSERT_LT(nameWidth, ui::cellTextWidth(w.grid(), QString::fromStdString(longName)));

    // On the long name, the last row: scrolled to, it widens nothing yet.
    QTest::keyClick(w.grid(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(w.grid(), Qt::Key_Home);
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    ASSERT_EQ(w.grid()->item(w.grid()->currentRow(), 0)->text().toStdString(), longName);
    ASSERT_EQ(h->sectionSize(0), nameWidth);
    QTest::mouseClick(w.cmdDescending(), Qt::LeftButton);
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    ASSERT_EQ(w.grid()->currentRow(), 0);
    EXPECT_GE(h->sectionSize(0), ui::cellTextWidth(w.grid(), QString::fromStdString(longName)));
    EXPECT_EQ(w.width(), width);
    EXPECT_TRUE(w.grid()->horizontalScrollBar()->isVisible());

    QTest::mouseClick(w.cmdAscending(), Qt::LeftButton);
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    EXPECT_EQ(w.width(), width);
    ASSERT_TRUE(w.Refresh());
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    EXPECT_EQ(w.width(), width);
}

// A column the user sizes by dragging its heading's border keeps the width
// he gave it through the readings after, though narrower than its heading
// and its longest name.
TEST_F(BrowseSort, AColumnTheUserSizedKeepsItsWidthThroughEveryReading)
{
    BrowseDesc d = desc();
    d.sortButtons = BrowseDesc::SortButtons::CurrentColumn;
    BrowseWindow w(d);
    show(w);
    QApplication::processEvents();
    QHeaderView* h = w.grid()->horizontalHeader();
    const int before = h->sectionSize(0);
    const int border = h->sectionViewportPosition(0) + h->sectionSize(0) - 1;
    const int y = h->height() / 2;
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(border, y));
    QTest::mouseMove(h->viewport(), QPoint(border - 40, y));
    QTest::mouseMove(h->viewport(), QPoint(30, y));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(30, y));
    QApplication::processEvents();
    const int sized = h->sectionSize(0);
    ASSERT_LT(sized, before);
    ASSERT_LT(sized, ui::headingWidth(h, 0));
    ASSERT_LT(sized, ui::cellTextWidth(w.grid(), "D'Souza"));
    w.grid()->setCurrentCell(0, 0);
    QTest::mouseClick(w.cmdAscending(), Qt::LeftButton);
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    EXPECT_EQ(h->sectionSize(0), sized);
    ASSERT_TRUE(w.Refresh());
    for (int k = 0; k < 3; ++k) QApplication::processEvents();
    EXPECT_EQ(h->sectionSize(0), sized);
}

TEST_F(BrowseSort, ColumnFilterKeepsTheFixedConditionAndRemoveRestoresTheList)
{
    struct Case {
        bool alone;
        std::vector<long> filtered;
    };
    // Closed rows (4, 7) are kept out by the fixed condition; the panel keeps names with an "a".
    const Case cases[] = {
        {false, {1, 10}},
        {true, {1, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alone);
        BrowseDesc d = familyDesc();
        d.where = "Closed = 0";
        d.columnFilters = true;
        d.columnFilterAlone = c.alone;
        d.filters = {BrowseFilter::text("Name", "Name", "NameText", BrowseFilter::Match::Contains)};
        BrowseWindow w(d);
        show(w);
        typeInto(w.filterControl(0), "a");
        QTest::keyClick(w.filterControl(0), Qt::Key_Return);
        ASSERT_EQ(keys(w), (std::vector<long>{1, 2, 3, 5, 8, 9, 10}));
        // Row 0 is account 1, of family 2.
        QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, cellAt(w, 0, 0));
        ASSERT_TRUE(w.popups()->rightClickMenu()->isVisible());
        choose(w, "lblFiltBySel");
        // Family 2 is 1, 4, 7, 10; without the panel "500 Club" (7) would come back, but it is closed.
        EXPECT_EQ(keys(w), c.filtered);
        EXPECT_NE(w.model()->criteria().where.find("Closed = 0"), std::string::npos);

        // Excluding: the other families, still open ones only and, with the panel, with an "a".
        QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, cellAt(w, 0, 0));
        choose(w, "lblFiltExcSel");
        EXPECT_EQ(keys(w), c.alone ? (std::vector<long>{2, 3, 5, 6, 8, 9}) : (std::vector<long>{2, 3, 5, 8, 9}));

        // A typed value that is not a number is refused; the list stays.
        QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, cellAt(w, 0, 0));
        answers.ok();
        w.popups()->filterInput()->setText("two");
        QTest::keyClick(w.popups()->filterInput(), Qt::Key_Return);
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Enter a number for Family");
        answers.clear();
        EXPECT_EQ(keys(w), c.alone ? (std::vector<long>{2, 3, 5, 6, 8, 9}) : (std::vector<long>{2, 3, 5, 8, 9}));

        QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, cellAt(w, 0, 0));
        w.popups()->rightClickMenu()->findChild<QAction*>("lblRemFilter")->trigger();
        EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 5, 8, 9, 10}));
        EXPECT_TRUE(w.columnFilterSql().empty());
    }
}

TEST_F(BrowseSort, EachColumnKeepsItsOwnFilterJoinedByAndAndRemoveDropsThatColumnsAlone)
{
    BrowseDesc d = familyDesc();
    d.columnFilters = true;
    BrowseWindow w(d);
    show(w);
    const auto filterAt = [&](int row, int column, const char* action) {
        QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, cellAt(w, row, column));
        ASSERT_TRUE(w.popups()->rightClickMenu()->isVisible());
        choose(w, action);
    };
    // Family 2 holds 1, 4, 7 and 10; row 0 is Arun (1).
    filterAt(0, 0, "lblFiltBySel");
    ASSERT_EQ(keys(w), (std::vector<long>{1, 4, 7, 10}));
    // Not Arun, within family 2 still.
    filterAt(0, 1, "lblFiltExcSel");
    EXPECT_EQ(keys(w), (std::vector<long>{4, 7, 10}));
    EXPECT_EQ(w.columnConditions().size(), 2u);
    EXPECT_EQ(w.model()->criteria().where.find("Arun"), std::string::npos) << "the name is bound";

    // Remove on the name drops the name's condition; the family's stays.
    filterAt(0, 1, "lblRemFilter");
    EXPECT_EQ(keys(w), (std::vector<long>{1, 4, 7, 10}));
    filterAt(0, 1, "lblFiltExcSel");
    ASSERT_EQ(keys(w), (std::vector<long>{4, 7, 10}));
    // And on the family the family's: every row but Arun's.
    filterAt(0, 0, "lblRemFilter");
    EXPECT_EQ(keys(w), (std::vector<long>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(w.columnConditions().count(1), 1u);
    filterAt(0, 1, "lblRemFilter");
    EXPECT_EQ(keys(w).size(), 10u);
    EXPECT_TRUE(w.columnFilterSql().empty());
}

TEST_F(BrowseSort, ASingleColumnFilterListReplacesTheFilterInForce)
{
    BrowseDesc d = familyDesc();
    d.columnFilters = true;
    d.singleColumnFilter = true;
    BrowseWindow w(d);
    show(w);
    QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, cellAt(w, 0, 0));
    choose(w, "lblFiltBySel");
    ASSERT_EQ(keys(w), (std::vector<long>{1, 4, 7, 10}));
    // Not Arun, whatever the family.
    QTest::mouseClick(w.grid()->viewport(), Qt::RightButton, {}, cellAt(w, 0, 1));
    choose(w, "lblFiltExcSel");
    EXPECT_EQ(keys(w), (std::vector<long>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(w.columnConditions().size(), 1u);
}

TEST_F(BrowseSort, FlagColumnsCanShowAsTicksAndAmountsGroupTheIndianWay)
{
    gdbAgent.execute("UPDATE BRWS SET Amt = 12345678.9 WHERE Id = 2");
    BrowseDesc d = desc();
    d.flagTicks = true;
    d.query.columns.push_back({"Closed", "Closed", dao::ColumnKind::Flag, "", 6, "", false});
    BrowseWindow w(d);
    show(w);
    const QModelIndex open = w.model()->index(0, 4), closed = w.model()->index(3, 4);
    EXPECT_EQ(open.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(closed.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(closed.data(Qt::DisplayRole).toString().isEmpty());
    EXPECT_EQ(w.grid()->item(1, 3)->text().toStdString(), "1,23,45,678.90");
    EXPECT_EQ(w.totals()->text(3).toStdString(), "1,23,45,679.80");
}

// A total wider than its column is never cut (03,07,500.00 for a crore) nor
// run into its neighbour's: the column widens to hold it.
TEST_F(BrowseSort, AColumnWidensToHoldItsTotalWhole)
{
    gdbAgent.execute("UPDATE BRWS SET Amt = 10306599.1 WHERE Id = 2");
    BrowseWindow w(desc());
    show(w);
    BrowseTotals* t = w.totals();
    ASSERT_EQ(t->text(3).toStdString(), "1,03,06,600.00");  // with the other rows' 0.90
    QHeaderView* h = w.grid()->horizontalHeader();
    QFont bold = t->font();
    bold.setBold(true);
    const int wide = QFontMetrics(bold).horizontalAdvance(t->text(3));
    h->resizeSection(3, 40);
    t->repaint();
    QCoreApplication::processEvents();
    EXPECT_GE(t->cellRect(3).width(), wide);
    EXPECT_EQ(t->textRect(3), t->cellRect(3));

    // The ink lies within the column's cell, the whole figure's width of it.
    const QImage shot = t->grab().toImage();
    const QRect cell = t->cellRect(3);
    int leftmost = shot.width(), rightmost = -1;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = t->cellRect(2).left(); x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 100) {
                leftmost = std::min(leftmost, x);
                rightmost = std::max(rightmost, x);
            }
    EXPECT_GE(leftmost, cell.left());
    EXPECT_LE(rightmost, cell.right());
    EXPECT_GE(rightmost - leftmost, wide * 9 / 10);  // ink is a little narrower than the advance

    // A column wide enough keeps its width.
    h->resizeSection(3, wide + 60);
    t->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(h->sectionSize(3), wide + 60);
}

TEST_F(BrowseSort, AnEditableFlagIsTickedInTheListAndStoredAtOnceByItsKey)
{
    BrowseDesc d = desc();
    d.query.columns.push_back({"Closed", "Closed", dao::ColumnKind::Flag, "", 6, "", false});
    d.editableFlags = {"Closed"};
    std::vector<std::string> calls;
    d.storeFlag = [&calls](const dao::Variant& key, const std::string& column, bool on) {
        calls.push_back(std::to_string(key.toLong()) + " " + column + (on ? " on" : " off"));
        if (key.toLong() == 3) return false;  // refused by the view
        if (key.toLong() == 5) throw std::runtime_error("disk full");
        gdbAgent.execute("UPDATE BRWS SET Closed = ? WHERE Id = ?", dao::opt::FailOnError, {on, key});
        return true;
    };
    BrowseWindow w(d);
    show(w);
    EXPECT_FALSE(w.model()->flags(w.model()->index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(w.model()->flags(w.model()->index(0, 4)) & Qt::ItemIsUserCheckable);
    struct Case {
        int row;  // in Id order
        const char* call;
        bool shownAfter;
        bool storedAfter;
        const char* message;  // "" for none
    };
    const Case cases[] = {
        {0, "1 Closed on", true, true, ""},
        {3, "4 Closed off", false, false, ""},
        {2, "3 Closed on", false, false, ""},
        {4, "5 Closed on", false, false, "The change could not be stored: disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        calls.clear();
        w.grid()->setFocus();
        w.grid()->setCurrentCell(c.row, 4);
        QTest::keyClick(w.grid(), Qt::Key_Space);
        QApplication::processEvents();  // the message is queued
        EXPECT_EQ(calls, std::vector<std::string>{c.call});
        EXPECT_EQ(w.model()->index(c.row, 4).data(Qt::CheckStateRole).toInt(),
                  c.shownAfter ? Qt::Checked : Qt::Unchecked);
        const long id = w.model()->key(c.row).toLong();
        EXPECT_EQ(scalarOf(gdbAgent, "SELECT Closed FROM BRWS WHERE Id = ?", {id}).toBool(), c.storedAfter);
        if (*c.message) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text, c.message);
            answers.clear();
        } else {
            EXPECT_EQ(answers.count(), 0u);
        }
    }
    // A column not named stays read-only.
    EXPECT_FALSE(w.model()->setData(w.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole));
}

TEST_F(BrowsePanel, ATextFilterReadAsTypedListsOnlyWhenTheWholeValueIsIn)
{
    BrowseDesc d = panelDesc();
    d.filters[1].refillOnType = true;
    BrowseWindow w(d);
    showActive(w);
    QSignalSpy reloads(w.model(), &ui::BrowseModel::reloaded);
    QLineEdit* box = qobject_cast<QLineEdit*>(w.filterControl(1));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    const std::pair<const char*, std::vector<long>> typed[] = {
        {"1", {}}, {"0", {2}}, {"0", {3}}, {"0", {10}},
    };
    int expectedReloads = 0;
    for (const auto& [key, ids] : typed) {
        SCOPED_TRACE(key);
        QTest::keyClicks(box, key);
        ++expectedReloads;
        EXPECT_EQ(reloads.count(), expectedReloads);
        EXPECT_EQ(keys(w), ids);
    }
    // Blanks around the text change nothing it is matched by: no reading.
    QTest::keyClicks(box, " ");
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, " ");
    EXPECT_EQ(reloads.count(), expectedReloads);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(reloads.count(), expectedReloads + 1);
    EXPECT_EQ(keys(w), (std::vector<long>{3}));  // " 100"
}

// ---- a window with a second state --------------------------------------------------

TEST_F(Browse, TwoStatesTheRowsOfOneRowThenBackToTheListReadAgain)
{
    BrowseDesc d = familiesDesc(desc());
    d.filters = {BrowseFilter::text("From family", "Fam", "FromFam", BrowseFilter::Match::Number)};
    BrowseWindow w(d);
    show(w);
    std::vector<bool> states;
    QObject::connect(&w, &BrowseWindow::stateChanged, [&](bool detailShown) { states.push_back(detailShown); });
    ASSERT_NE(w.cmdBack(), nullptr);
    EXPECT_FALSE(w.cmdBack()->isEnabled());
    ASSERT_EQ(w.grid()->rowCount(), 3);

    // Family 3 (2, 5, 8) by a double click, as by Enter or Zoom.
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cellCentre(w, 2));
    QTest::mouseDClick(w.grid()->viewport(), Qt::LeftButton, {}, cellCentre(w, 2));
    ASSERT_TRUE(w.inDetail());
    EXPECT_EQ(w.detailKey().toLong(), 3);
    EXPECT_FALSE(w.panel()->isVisibleTo(&w));
    EXPECT_FALSE(w.grid()->isVisibleTo(&w));
    EXPECT_TRUE(w.detailGrid()->isVisibleTo(&w));
    EXPECT_TRUE(w.cmdBack()->isEnabled());
    w.detailModel()->fetchAll();
    ASSERT_EQ(w.detailModel()->rowCount(), 3);
    EXPECT_EQ(w.detailGrid()->item(1, 0)->text().toStdString(), "chitra");
    EXPECT_EQ(w.detailModel()->total(3), dao::Currency::fromUnits(3000));
    EXPECT_EQ(w.rowsLabel()->text().toStdString(), "3 rows");
    // Zoom there is the second state's own: the row's key.
    w.detailGrid()->setCurrentCell(2, 0);
    QTest::keyClick(w.detailGrid(), Qt::Key_Return);
    EXPECT_EQ(zoomed, (std::vector<long>{8}));

    // Back: the list again, read anew, the panel as it was.
    gdbAgent.execute("UPDATE BRWS SET Fam = 4 WHERE Id = 8");
    QTest::mouseClick(w.cmdBack(), Qt::LeftButton);
    EXPECT_FALSE(w.inDetail());
    EXPECT_TRUE(w.panel()->isVisibleTo(&w));
    EXPECT_FALSE(w.detailGrid()->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdBack()->isEnabled());
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4}));
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // A row with nothing under it: an empty second state, Zoom off, Back still there.
    gdbAgent.execute("DELETE FROM BRWS WHERE Id = 8");
    w.grid()->setCurrentCell(3, 0);
    ASSERT_TRUE(w.Zoom());
    EXPECT_EQ(w.detailGrid()->rowCount(), 0);
    EXPECT_FALSE(w.cmdZoom()->isEnabled());
    EXPECT_TRUE(w.cmdBack()->isEnabled());
}


// A list with nothing to add up keeps no totals line, in either state and
// after moving between them; one that adds up keeps its own.
TEST_F(Browse, AListWithoutATotalsLineShowsNoneInEitherState)
{
    BrowseDesc rows = desc();
    rows.totalsLine = false;
    BrowseDesc families = familiesDesc(rows);
    families.totalsLine = false;
    BrowseWindow w(families);
    show(w);
    const auto lines = [&w] {
        return std::vector<bool>{w.totals()->isVisibleTo(&w), w.detailTotals()->isVisibleTo(&w)};
    };
    EXPECT_EQ(lines(), (std::vector<bool>{false, false}));
    w.grid()->setCurrentCell(2, 0);
    ASSERT_TRUE(w.Zoom());
    ASSERT_TRUE(w.inDetail());
    EXPECT_EQ(lines(), (std::vector<bool>{false, false}));
    w.ShowList();
    EXPECT_EQ(lines(), (std::vector<bool>{false, false}));

    // Without it the second state, totalling its amounts, shows its line;
    // the families list totals nothing and shows none.
    BrowseWindow v(familiesDesc(desc()));
    show(v);
    v.grid()->setCurrentCell(2, 0);
    ASSERT_TRUE(v.Zoom());
    EXPECT_TRUE(v.detailTotals()->isVisibleTo(&v));
    EXPECT_FALSE(v.totals()->isVisibleTo(&v));
    v.ShowList();
    EXPECT_FALSE(v.totals()->isVisibleTo(&v));
    EXPECT_FALSE(v.detailTotals()->isVisibleTo(&v));
}

TEST_F(Browse, AFormZoomedFromTheSecondStateCanLeadBackToTheListReadAgain)
{
    BrowseDesc rows = desc();
    std::vector<BrowseZoomOver> open;
    rows.zoomForm = [&](const dao::Variant&, BrowseZoomOver over) {
        open.push_back(std::move(over));
        return true;
    };
    rows.zoomOverShowsList = true;
    BrowseWindow w(familiesDesc(rows));
    show(w);
    w.grid()->setCurrentCell(2, 0);
    ASSERT_TRUE(w.Zoom());
    ASSERT_TRUE(w.inDetail());
    w.detailGrid()->setCurrentCell(0, 0);
    ASSERT_TRUE(w.Zoom());
    ASSERT_EQ(open.size(), 1U);
    EXPECT_FALSE(w.isEnabled());

    // The form moved a row to a new family and closed: the families read afresh.
    gdbAgent.execute("UPDATE BRWS SET Fam = 4 WHERE Id = 2");
    open.front()();
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.inDetail());
    EXPECT_TRUE(w.grid()->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdBack()->isEnabled());
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4}));

    // Closed with nothing changed (no rereading): the window only comes back.
    w.grid()->setCurrentCell(2, 0);
    ASSERT_TRUE(w.Zoom());
    ASSERT_TRUE(w.Zoom());
    ASSERT_EQ(open.size(), 2U);
    open.back()(false);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.inDetail());
}

// ---- the window's size follows its columns ---------------------------------------

class BrowseFit : public Browse {
protected:
    // The fixture's four columns, each 40 characters: wider than the window opens.
    BrowseDesc wideDesc()
    {
        BrowseDesc d = desc();
        for (dao::QueryColumn& c : d.query.columns) c.width = 40;
        return d;
    }
    // A window in its MDI frame in an area `width` wide, shown.
    QMdiSubWindow* open(QMdiArea& area, int width, BrowseDesc d)
    {
        area.resize(width, 700);
        window = new BrowseWindow(std::move(d));
        QMdiSubWindow* frame = area.addSubWindow(window);
        area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        QCoreApplication::processEvents();
        return frame;
    }
    // Every column's right edge inside the grid's viewport, and nothing to scroll to.
    static void expectWhole(const BrowseGrid* g)
    {
        const QHeaderView* h = g->horizontalHeader();
        EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
        for (int c = 0; c < h->count(); ++c)
            EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), g->viewport()->width()) << "column " << c;
    }
    static bool insideArea(const QMdiArea& area, const QMdiSubWindow* frame)
    {
        return frame->x() >= 0 && frame->x() + frame->width() <= area.viewport()->width();
    }
    BrowseWindow* window = nullptr;
};

TEST_F(BrowseFit, TheWindowGrowsToItsColumnsWithinTheMdiAreaAndOnlyThenTheGridScrolls)
{
    {
        QMdiArea area;
        QMdiSubWindow* frame = open(area, 1600, wideDesc());
        EXPECT_GT(window->width(), 640);  // wider than it opens
        expectWhole(window->grid());
        EXPECT_TRUE(insideArea(area, frame));
    }
    {
        // No room: the frame fills the area's width and the grid scrolls.
        QMdiArea area;
        QMdiSubWindow* frame = open(area, 560, wideDesc());
        EXPECT_TRUE(insideArea(area, frame));
        EXPECT_GE(frame->width(), 540);
        EXPECT_GT(window->grid()->horizontalScrollBar()->maximum(), 0);
    }
}

TEST_F(BrowseFit, TheTotalsStayUnderTheirColumnsAsTheGridScrolls)
{
    QMdiArea area;
    open(area, 560, wideDesc());
    BrowseGrid* g = window->grid();
    const QHeaderView* h = g->horizontalHeader();
    auto headingCentre = [&](int c) {
        return h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, 0)).x();
    };
    auto totalCentre = [&](int c) { return window->totals()->mapToGlobal(window->totals()->cellRect(c).center()).x(); };
    ASSERT_GT(g->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(window->totals()->text(3).toStdString(), "1.00");
    // The Amount column and its total start off to the right of the grid.
    EXPECT_GT(window->totals()->cellRect(3).left(), g->viewport()->width());
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    const QRect amount = window->totals()->cellRect(3);
    EXPECT_LT(amount.right(), window->totals()->width());
    EXPECT_GT(amount.left(), 0);
    EXPECT_NEAR(totalCentre(3), headingCentre(3), 1);
    EXPECT_TRUE(window->totals()->cellRect(7).isNull());  // no such column
}

TEST_F(BrowseFit, EachStateSizesTheWindowToItsOwnColumns)
{
    // A narrow list whose second state has the four wide columns.
    const BrowseDesc d = familiesDesc(wideDesc());

    QMdiArea area;
    QMdiSubWindow* frame = open(area, 1600, d);
    const int listWidth = frame->width();
    expectWhole(window->grid());
    window->grid()->setCurrentCell(2, 0);
    ASSERT_TRUE(window->Zoom());
    ASSERT_TRUE(window->inDetail());
    QCoreApplication::processEvents();
    EXPECT_GT(frame->width(), listWidth);
    expectWhole(window->detailGrid());
    EXPECT_EQ(window->detailTotals()->text(3).toStdString(), "0.30");
    EXPECT_TRUE(insideArea(area, frame));

    // Back: the list's own width again.
    window->ShowList();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->width(), listWidth);
    expectWhole(window->grid());

    // A second state wider than the area: within it, and the rows scroll.
    area.resize(560, 700);
    QCoreApplication::processEvents();
    window->grid()->setCurrentCell(2, 0);
    ASSERT_TRUE(window->Zoom());
    QCoreApplication::processEvents();
    EXPECT_TRUE(insideArea(area, frame));
    EXPECT_GT(window->detailGrid()->horizontalScrollBar()->maximum(), 0);
}

TEST_F(BrowseFit, AColumnStandsAsItsDescriptionSaysElseNumbersRightTheRestLeft)
{
    BrowseDesc d = desc();
    using K = dao::ColumnKind;
    using A = dao::ColumnAlign;
    struct Case {
        K kind;
        A align;
        int across;
    };
    const Case cases[] = {
        {K::Text, A::Auto, Qt::AlignLeft},       {K::Date, A::Auto, Qt::AlignLeft},
        {K::Money, A::Auto, Qt::AlignRight},     {K::Date, A::Centre, Qt::AlignHCenter},
        {K::Text, A::Centre, Qt::AlignHCenter},  {K::Money, A::Left, Qt::AlignLeft},
        {K::Text, A::Right, Qt::AlignRight},     {K::Integer, A::Centre, Qt::AlignHCenter},
    };
    d.query.columns.clear();
    for (const Case& c : cases) {
        dao::QueryColumn col{"Id", "Id", c.kind};
        col.align = c.align;
        d.query.columns.push_back(col);
    }
    BrowseWindow w(d);
    ASSERT_GT(w.model()->rowCount(), 0);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const int cell = w.model()->data(w.model()->index(0, i), Qt::TextAlignmentRole).toInt();
        const int heading = w.model()->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        EXPECT_EQ(cell & Qt::AlignHorizontal_Mask, cases[i].across) << "column " << i;
        EXPECT_EQ(heading & Qt::AlignHorizontal_Mask, cases[i].across) << "column " << i;
        EXPECT_EQ(cell & Qt::AlignVertical_Mask, Qt::AlignVCenter) << "column " << i;
    }
}


// Inside the MDI area, coming back to a list puts the focus on its grid, not
// on the panel control the user last left; without the switch the control keeps it.
TEST_F(Browse, TheGridTakesTheFocusWheneverItsMdiWindowBecomesActive)
{
    for (const bool gridFirst : {true, false}) {
        QMdiArea area;
        area.resize(900, 600);
        BrowseDesc d = desc();
        d.filters = {BrowseFilter::text("Name", "Name", "NameText")};
        d.gridFocusOnActivate = gridFirst;
        auto* list = new BrowseWindow(d);
        QMdiSubWindow* listFrame = area.addSubWindow(list);
        QMdiSubWindow* otherFrame = area.addSubWindow(new QLineEdit);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        area.setActiveSubWindow(listFrame);
        QCoreApplication::processEvents();
        list->filterControl(0)->setFocus();
        area.setActiveSubWindow(otherFrame);
        QCoreApplication::processEvents();
        area.setActiveSubWindow(listFrame);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), gridFirst ? static_cast<QWidget*>(list->grid()) : list->filterControl(0))
            << gridFirst;
    }
}

// A worked-out column takes its value from the row read while the sort still
// orders by the file's figure; the line number runs on across pages and
// restarts with each reading, whatever the order.
TEST_F(Browse, WorkedOutColumnsAndLineNumbersFollowTheRowsAsRead)
{
    BrowseDesc d = desc();
    d.query.sql = "SELECT Id, 0 AS Line, Name, Ref, Dt, Amt, Closed FROM BRWS WHERE Id <= 4";
    d.query.columns.insert(d.query.columns.begin(), {"Line", "SNo.", dao::ColumnKind::Integer, "", 4, "", false});
    // Ten times the id, shown under Ref, which still sorts by its own number.
    d.computed["Ref"] = [](dao::Recordset& rs) { return dao::Variant(std::to_string(rs.value("Id").toLong() * 10)); };
    d.lineNumberColumn = "Line";
    ui::BrowseModel m(d);
    m.setPageRows(3);
    m.reload();
    m.fetchAll();
    std::vector<std::string> lines, refs;
    for (int r = 0; r < m.rowCount(); ++r) {
        lines.push_back(m.text(r, 0).toStdString());
        refs.push_back(m.text(r, 2).toStdString());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(refs, (std::vector<std::string>{"10", "20", "30", "40"}));
    // Ref as a number in the file: 2, 9, 10, 100 = ids 4, 1, 2, 3.
    m.sortBy({2}, Qt::AscendingOrder);
    m.fetchAll();
    lines.clear();
    refs.clear();
    for (int r = 0; r < m.rowCount(); ++r) {
        lines.push_back(m.text(r, 0).toStdString());
        refs.push_back(m.text(r, 2).toStdString());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(refs, (std::vector<std::string>{"40", "10", "20", "30"}));
}

// A column worked out for a page at once is asked once a page, with that
// page's keys in the order shown, and each value lands on its own row.
TEST_F(Browse, PageWorkedColumnsAreAskedOnceAPageWithItsKeys)
{
    BrowseDesc d = desc();
    d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed FROM BRWS WHERE Id <= 4";
    std::vector<std::vector<long>> asked;
    d.pageComputed["Ref"] = [&asked](const std::vector<dao::Variant>& keys) {
        asked.emplace_back();
        std::vector<dao::Variant> out;
        for (const dao::Variant& k : keys) {
            asked.back().push_back(k.toLong());
            out.emplace_back(std::to_string(k.toLong() * 10));
        }
        return out;
    };
    ui::BrowseModel m(d);
    m.setPageRows(3);
    m.reload();
    m.fetchAll();
    std::vector<std::string> refs;
    for (int r = 0; r < m.rowCount(); ++r) refs.push_back(m.text(r, 1).toStdString());
    EXPECT_EQ(asked, (std::vector<std::vector<long>>{{1, 2, 3}, {4}}));
    EXPECT_EQ(refs, (std::vector<std::string>{"10", "20", "30", "40"}));
    // Ref as a number in the file: 2, 9, 10, 100 = ids 4, 1, 2, 3.
    asked.clear();
    m.sortBy({1}, Qt::DescendingOrder);
    m.fetchAll();
    refs.clear();
    for (int r = 0; r < m.rowCount(); ++r) refs.push_back(m.text(r, 1).toStdString());
    EXPECT_EQ(asked, (std::vector<std::vector<long>>{{3, 2, 1}, {4}}));
    EXPECT_EQ(refs, (std::vector<std::string>{"30", "20", "10", "40"}));
}

// A column the page's own statement works out over each row, with the
// reading's parameters: on every page, in the list's own order and sorted
// by the column's own field, each value beside its own row.
TEST_F(Browse, PageSqlColumnsAreWorkedOutForEachRowOfEachPage)
{
    BrowseDesc d = desc();
    d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed FROM BRWS WHERE Id <= 4";
    d.pageSql["Ref"] = "q.Id * :Times";
    auto times = std::make_shared<long>(10);
    d.moreCriteria = [times](ui::BrowseCriteria& c) { c.params["Times"] = *times; };
    BrowseWindow w(d);
    show(w);
    ui::BrowseModel& m = *w.model();
    m.setPageRows(3);
    m.reload();
    m.fetchAll();
    const auto refs = [&m] {
        std::vector<std::string> out;
        for (int r = 0; r < m.rowCount(); ++r) out.push_back(m.text(r, 1).toStdString());
        return out;
    };
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4}));
    EXPECT_EQ(refs(), (std::vector<std::string>{"10", "20", "30", "40"}));
    // Ref as a number in the file: 2, 9, 10, 100 = ids 4, 1, 2, 3.
    m.sortBy({1}, Qt::DescendingOrder);
    m.fetchAll();
    EXPECT_EQ(keys(w), (std::vector<long>{3, 2, 1, 4}));
    EXPECT_EQ(refs(), (std::vector<std::string>{"30", "20", "10", "40"}));
    // Read again: the new parameter, the sort kept.
    *times = 7;
    ASSERT_TRUE(w.Refresh());
    m.fetchAll();
    EXPECT_EQ(refs(), (std::vector<std::string>{"21", "14", "7", "28"}));
}

// The page is read by a statement kept between readings: read again after
// its file was opened afresh (a copy holding one row, say), it reads the
// file now open.
TEST_F(Browse, APageReadAgainReadsTheFileOpenedSince)
{
    ui::BrowseModel m(desc());
    m.reload();
    ASSERT_EQ(m.rowCount(), static_cast<int>(std::size(kRows)));
    const std::string file = gdbAgent.name();
    const std::string copy = file + ".copy";
    dao::Workspace ws = gdbAgent.workspace();
    gdbAgent.close();
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    gdbAgent = ws.openDatabase(copy);
    gdbAgent.execute("DELETE FROM BRWS WHERE Id <> 2", dao::opt::FailOnError);
    m.reload();
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.key(0).toLong(), 2);
}

// Parameters worked out at each reading: what the view knows when the list
// is read again, not when the window was made.
TEST_F(Browse, MoreCriteriaAreAskedForAtEachReading)
{
    BrowseDesc d = desc();
    auto upto = std::make_shared<long>(3);
    d.moreCriteria = [upto](ui::BrowseCriteria& c) {
        c.where += (c.where.empty() ? "" : " AND ") + std::string("Id <= :UptoId");
        c.params["UptoId"] = *upto;
    };
    d.filters = {BrowseFilter::check("Include closed", "WithClosed", "Closed = 0")};
    d.filters[0].initial = true;
    BrowseWindow w(d);
    show(w);
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3}));
    *upto = 5;
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 4, 5}));
    w.filterControl(0)->setFocus();
    QTest::keyClick(w.filterControl(0), Qt::Key_Space);
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 5}));
}

TEST_F(Browse, ColumnsAreHiddenForTheFilterValuesTheListWasReadWith)
{
    BrowseDesc d = withClosedCheck(desc());
    BrowseWindow w(d);
    show(w);
    EXPECT_FALSE(w.grid()->isColumnHidden(1));
    EXPECT_FALSE(w.grid()->isColumnHidden(2));
    w.filterControl(0)->setFocus();
    QTest::keyClick(w.filterControl(0), Qt::Key_Space);
    EXPECT_EQ(keys(w).size(), 8U);
    EXPECT_FALSE(w.grid()->isColumnHidden(0));
    EXPECT_TRUE(w.grid()->isColumnHidden(1));
    EXPECT_TRUE(w.grid()->isColumnHidden(2));
    EXPECT_FALSE(w.grid()->isColumnHidden(3));
    // The total stays under its own column.
    EXPECT_EQ(w.totals()->text(3).toStdString(), "0.80");
    QTest::keyClick(w.filterControl(0), Qt::Key_Space);
    EXPECT_FALSE(w.grid()->isColumnHidden(1));
    EXPECT_FALSE(w.grid()->isColumnHidden(2));
}

// A choice shown as push buttons: each press reads the list with its own
// choice; the view's own part stands above the grid and its button before Zoom.
TEST_F(Browse, ChoiceButtonsReadTheListAndAViewAddsItsOwnPartsAndButtons)
{
    BrowseDesc d = desc();
    d.filters = {BrowseFilter::choice("", "", "Which", {{"&All", dao::Empty}, {"&Closed", 1}, {"&Open", 2}})};
    d.filters[0].choiceWhere = {"", "Closed <> 0", "Closed = 0"};
    d.filters[0].choiceNames = {"cmdAll", "cmdClosed", "cmdOpen"};
    d.filters[0].choiceButtons = true;
    BrowseWindow w(d);
    auto* head = new QLabel("header", &w);
    w.addTopWidget(head);
    auto* extra = new QPushButton("De&lete", &w);
    extra->setObjectName("cmdDelete");
    w.addButton(extra);
    auto* foot = new QLabel("footer", &w);
    w.addBottomWidget(foot);
    show(w);
    EXPECT_EQ(w.findChildren<QRadioButton*>().size(), 0);
    auto* closed = w.findChild<QPushButton*>("cmdClosed");
    auto* all = w.findChild<QPushButton*>("cmdAll");
    ASSERT_NE(closed, nullptr);
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(closed, Qt::LeftButton);
    EXPECT_EQ(keys(w), (std::vector<long>{4, 7}));
    QTest::mouseClick(w.findChild<QPushButton*>("cmdOpen"), Qt::LeftButton);
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 5, 6, 8, 9, 10}));
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(keys(w).size(), 10u);
    EXPECT_LT(head->geometry().bottom(), w.panel()->geometry().top());
    EXPECT_LT(w.panel()->geometry().bottom(), w.grid()->geometry().top());
    EXPECT_LT(extra->geometry().right(), w.cmdZoom()->geometry().left());
    EXPECT_EQ(extra->geometry().top(), w.cmdZoom()->geometry().top());
    EXPECT_LT(w.totals()->geometry().bottom(), foot->geometry().top());
    EXPECT_LT(foot->geometry().bottom(), w.cmdZoom()->geometry().top());
}

// Option buttons carry their caption on their frame alone: no label beside
// it to paint over the first option.
TEST_F(Browse, OptionButtonsShowTheirCaptionOnce)
{
    BrowseDesc d = desc();
    d.filters = {BrowseFilter::choice("Selection Criteria", "", "Which", {{"Closed", 1}, {"Open", 2}})};
    d.filters[0].choiceWhere = {"Closed <> 0", "Closed = 0"};
    d.filters[0].choiceNames = {"optClosed", "optOpen"};
    BrowseWindow w(d);
    show(w);
    int labels = 0;
    for (QLabel* l : w.panel()->findChildren<QLabel*>())
        if (l->text() == "Selection Criteria") ++labels;
    EXPECT_EQ(labels, 0);
    auto* frame = w.panel()->findChild<QGroupBox*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->title(), "Selection Criteria");
    EXPECT_EQ(w.findChildren<QRadioButton*>().size(), 2);
}


// Entry `at` of the panel's first list picked, as the user picks it.
void pickInFirstList(BrowseWindow& w, int at)
{
    auto* list = qobject_cast<QComboBox*>(w.filterControl(0));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(at);
    emit list->activated(at);
}

// A description may find a panel not yet readable (a choice still open,
// say): the window then reads nothing and the rows and totals already shown
// stay; a readable panel reads the list again.
TEST_F(Browse, AnUnreadablePanelLeavesTheRowsAndTotalsShown)
{
    BrowseDesc d = desc();
    d.filters = {BrowseFilter::choice("Month", "Month(Dt)", "Mon", {{"", dao::Empty}, {"April", 4}, {"May", 5}})};
    int asked = 0;
    d.readable = [&asked](const ui::BrowseCriteria& c) {
        ++asked;
        return !c.params.at("Mon").isNull();
    };
    BrowseWindow w(d);
    show(w);
    // Opened on the blank choice: nothing read at all.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w.grid()->rowCount(), 0);
    EXPECT_EQ(w.model()->criteria().params.count("Mon"), 0u);

    const auto choose = [&w](int at) { pickInFirstList(w, at); };
    choose(1);
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 8, 10}));
    EXPECT_EQ(w.model()->total(3), dao::Currency::fromUnits(5000));
    EXPECT_EQ(w.totals()->text(3).toStdString(), "0.50");

    choose(0);
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 8, 10}));
    EXPECT_EQ(w.model()->criteria().params.at("Mon").toLong(), 4);
    EXPECT_EQ(w.totals()->text(3).toStdString(), "0.50");
    EXPECT_FALSE(w.Refresh());
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 8, 10}));

    choose(2);
    EXPECT_EQ(keys(w), (std::vector<long>{4, 5}));
    EXPECT_EQ(w.totals()->text(3).toStdString(), "0.20");
    EXPECT_EQ(asked, 5);
}

// A view's own count under its own name: blank until the panel first reads
// a list, then kept while the panel is not readable.
TEST_F(Browse, AViewsOwnCountIsBlankUntilThePanelIsReadable)
{
    BrowseDesc d = desc();
    d.filters = {BrowseFilter::choice("Month", "Month(Dt)", "Mon", {{"", dao::Empty}, {"April", 4}, {"May", 5}})};
    d.readable = [](const ui::BrowseCriteria& c) { return !c.params.at("Mon").isNull(); };
    d.countText = [](long rows) { return QStringLiteral("%1 Fixture A/cs.").arg(rows); };
    d.countName = "lblTotalFixtureAcs";
    BrowseWindow w(d);
    show(w);
    QLabel* count = w.findChild<QLabel*>("lblTotalFixtureAcs");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count, w.rowsLabel());
    EXPECT_EQ(w.findChild<QLabel*>("lblRows"), nullptr);
    const auto counted = [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w.countsPending(); }, 10000));
        return count->text().toStdString();
    };
    EXPECT_EQ(counted(), "");

    const auto choose = [&w](int at) { pickInFirstList(w, at); };
    choose(1);
    EXPECT_EQ(counted(), "5 Fixture A/cs.");
    choose(0);
    EXPECT_EQ(counted(), "5 Fixture A/cs.");
    choose(2);
    EXPECT_EQ(counted(), "2 Fixture A/cs.");
}

// A choice named "" among option buttons has no button of its own: on it,
// no option is set.
TEST_F(Browse, AnUnnamedChoiceLeavesEveryOptionButtonUnset)
{
    BrowseDesc d = desc();
    d.filters = {BrowseFilter::choice("Selection Criteria", "", "Which", {{"", dao::Empty}, {"Closed", 1}, {"Open", 2}})};
    d.filters[0].choiceWhere = {"", "Closed <> 0", "Closed = 0"};
    d.filters[0].choiceNames = {"", "optClosed", "optOpen"};
    BrowseWindow w(d);
    show(w);
    const auto options = w.findChildren<QRadioButton*>();
    ASSERT_EQ(options.size(), 2);
    for (QRadioButton* b : options) EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(keys(w).size(), 10u);
    // On its indicator: a wide button takes a click only there or on its text.
    auto* open = w.findChild<QRadioButton*>("optOpen");
    QTest::mouseClick(open, Qt::LeftButton, {}, QPoint(6, open->height() / 2));
    EXPECT_TRUE(open->isChecked());
    EXPECT_EQ(w.choice(0), 2);
    EXPECT_EQ(keys(w), (std::vector<long>{1, 2, 3, 5, 6, 8, 9, 10}));
    EXPECT_FALSE(w.findChild<QRadioButton*>("optClosed")->isChecked());
}

// A list's label names the list it stands beside.
TEST_F(Browse, EachLabelOfThePanelIsTheBuddyOfItsControl)
{
    BrowseDesc d = desc();
    d.filters = {BrowseFilter::text("Name", "Name", "Nm"),
                 BrowseFilter::choice("Month", "Month(Dt)", "Mon", {{"", dao::Empty}, {"April", 4}})};
    BrowseWindow w(d);
    show(w);
    for (int i = 0; i < 2; ++i) {
        QLabel* label = nullptr;
        for (QLabel* l : w.panel()->findChildren<QLabel*>())
            if (l->buddy() == w.filterControl(i)) label = l;
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(label->text().toStdString(), i == 0 ? "Name" : "Month");
    }
}

TEST_F(Browse, AnEmptyReadingSaysItsMessageAndDisablesTheGridUntilRowsComeBack)
{
    BrowseDesc d = desc();
    d.emptyMessage = "Nothing here";
    d.filters = {BrowseFilter::text("Name", "Name", "EmptyName")};
    BrowseWindow w(d);
    show(w);
    EXPECT_TRUE(w.grid()->isEnabled());
    EXPECT_EQ(answers.count(), 0u);
    typeInto(w.filterControl(0), "Zzz");
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(keys(w), std::vector<long>{});
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Nothing here");
    answers.clear();
    EXPECT_FALSE(w.grid()->isEnabled());
    typeInto(w.filterControl(0), "Gi");
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(keys(w), std::vector<long>{10});
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(w.grid()->isEnabled());
}

TEST_F(Browse, TheSecondStatesOwnCriteriaJoinItsKeyAtEachReading)
{
    BrowseDesc rows = desc();
    auto floor = std::make_shared<long>(0);
    rows.moreCriteria = [floor](ui::BrowseCriteria& c) { c.params["MinId"] = static_cast<std::int32_t>(*floor); };
    BrowseDesc d = familiesDesc(rows);
    auto detail = std::make_shared<BrowseDesc>(*d.detail);
    detail->query.sql += " AND Id > :MinId";
    d.detail = detail;
    BrowseWindow w(d);
    show(w);
    // Family 3 holds 2, 5 and 8.
    ASSERT_TRUE(w.ShowDetail(3));
    w.detailModel()->fetchAll();
    EXPECT_EQ(w.detailModel()->rowCount(), 3);
    w.ShowList();
    *floor = 4;
    ASSERT_TRUE(w.ShowDetail(3));
    w.detailModel()->fetchAll();
    ASSERT_EQ(w.detailModel()->rowCount(), 2);
    EXPECT_EQ(w.detailModel()->key(0).toLong(), 5);
    EXPECT_EQ(w.detailModel()->key(1).toLong(), 8);
}

// A stepped year bound as :Yr (all rows while it is Null; its end worked out
// from it, so the year is bound before the description's own criteria) and
// sums of the amount and of a computed column (the amount times the id).
class BrowseYearSums : public Browse {
protected:
    BrowseDesc yearDesc()
    {
        BrowseDesc d = desc();
        d.query.sql = "SELECT Id, Name, Ref, Dt, Amt, Closed, Fam, 0 AS Scaled FROM BRWS";
        d.query.columns.push_back({"Scaled", "Scaled", dao::ColumnKind::Money, "", 12, "", false});
        d.computed["Scaled"] = [](dao::Recordset& r) {
            return dao::Variant(r.value("Amt").toCurrency() * r.value("Id").toLong());
        };
        d.where = "(:Yr IS NULL OR (Dt >= :Yr AND Dt < :YrEnd))";
        d.moreCriteria = [this](ui::BrowseCriteria& c) {
            const dao::Variant year = c.params.at("Yr");
            bound.push_back(year.isNull() ? std::nullopt : std::optional<dao::Date>(year.toDate()));
            c.params["YrEnd"] = year.isNull() ? dao::Variant(dao::Null)
                                              : dao::Variant(dao::Date::fromYmd(year.toDate().year() + 1, 4, 1));
        };
        d.yearStep = ui::BrowseYearStep{
            .param = "Yr",
            .checkCaption = "Year Wise",
            .label = [](dao::Date day) { return std::to_string(day.year()) + "-" + std::to_string(day.year() % 100 + 1); },
            .yearStart = [](dao::Date day) { return dao::Date::fromYmd(day.month() >= 4 ? day.year() : day.year() - 1, 4, 1); }};
        d.sums = ui::BrowseSums{.caption = "Total :",
                                .boxes = {{.name = "txtAmt", .column = "Amt"}, {.name = "txtScaled", .column = "Scaled"}}};
        return d;
    }
    static std::string sumText(BrowseWindow& w, const char* name)
    {
        QLineEdit* box = w.sumBox(name);
        return box ? box->text().toStdString() : std::string("<no box ") + name + ">";
    }

    std::vector<std::optional<dao::Date>> bound;
};

TEST_F(BrowseYearSums, TheTickStartsOnTodaysYearAndEachStepReadsThatYearsRowsAndSums)
{
    const dao::ClockScope day{dao::Date::fromYmd(2024, 6, 15)};
    BrowseWindow w(yearDesc());
    ASSERT_NE(w.yearCheck(), nullptr);
    auto* frame = w.findChild<QGroupBox*>("fraYear");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(w.yearCheck()->isChecked());
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(w.yearBox()->text().toStdString(), "");
    EXPECT_EQ(keys(w).size(), 10u);
    EXPECT_EQ(sumText(w, "txtAmt"), "1.00");
    EXPECT_EQ(sumText(w, "txtScaled"), "5.50");
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_FALSE(bound.back().has_value());

    struct Step {
        const char* press;  // "" : the tick
        const char* year;
        dao::Date start;
        std::vector<long> rows;
        const char* amount;
        const char* scaled;
    };
    const std::vector<long> of2024{1, 2, 3, 4, 5, 7, 8, 9, 10};
    const Step steps[] = {
        {"", "2024-25", dao::Date::fromYmd(2024, 4, 1), of2024, "0.90", "4.90"},
        {"cmdPrev", "2023-24", dao::Date::fromYmd(2023, 4, 1), {6}, "0.10", "0.60"},
        {"cmdPrev", "2022-23", dao::Date::fromYmd(2022, 4, 1), {}, "", ""},
        {"cmdNext", "2023-24", dao::Date::fromYmd(2023, 4, 1), {6}, "0.10", "0.60"},
        {"cmdNext", "2024-25", dao::Date::fromYmd(2024, 4, 1), of2024, "0.90", "4.90"},
        {"cmdNext", "2025-26", dao::Date::fromYmd(2025, 4, 1), {}, "", ""},
    };
    for (const Step& s : steps) {
        const std::size_t readings = bound.size();
        if (*s.press)
            QTest::mouseClick(w.findChild<QPushButton*>(s.press), Qt::LeftButton);
        else
            w.yearCheck()->setChecked(true);
        EXPECT_TRUE(frame->isEnabled()) << s.year;
        EXPECT_EQ(w.yearBox()->text().toStdString(), s.year);
        ASSERT_EQ(bound.size(), readings + 1) << s.year;
        EXPECT_EQ(bound.back(), std::optional<dao::Date>(s.start)) << s.year;
        EXPECT_EQ(w.chosenYear(), std::optional<dao::Date>(s.start)) << s.year;
        EXPECT_EQ(keys(w), s.rows) << s.year;
        EXPECT_EQ(sumText(w, "txtAmt"), s.amount) << s.year;
        EXPECT_EQ(sumText(w, "txtScaled"), s.scaled) << s.year;
    }

    // Off again: all time, the box blank and the stepper disabled.
    w.yearCheck()->setChecked(false);
    EXPECT_EQ(w.yearBox()->text().toStdString(), "");
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_FALSE(bound.back().has_value());
    EXPECT_EQ(keys(w).size(), 10u);
    EXPECT_EQ(sumText(w, "txtScaled"), "5.50");
}

// Ticked onto a year before it shows, the window reads that year alone;
// left alone, it reads all time when it shows. Either way once.
TEST_F(BrowseYearSums, OpenedOnAYearBeforeItShowsItReadsOnlyThatYear)
{
    const dao::ClockScope day{dao::Date::fromYmd(2024, 6, 15)};
    struct Case {
        bool tick;
        std::optional<dao::Date> read;
        std::vector<long> rows;
        const char* amount;
    };
    const Case cases[] = {
        {true, dao::Date::fromYmd(2024, 4, 1), {1, 2, 3, 4, 5, 7, 8, 9, 10}, "0.90"},
        {false, std::nullopt, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1.00"},
    };
    for (const Case& c : cases) {
        bound.clear();
        BrowseWindow w(yearDesc());
        if (c.tick) w.yearCheck()->setChecked(true);
        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.countsPending(); }, 10000)) << c.tick;
        ASSERT_EQ(bound.size(), 1u) << c.tick;
        EXPECT_EQ(bound.back(), c.read) << c.tick;
        EXPECT_EQ(keys(w), c.rows) << c.tick;
        EXPECT_EQ(sumText(w, "txtAmt"), c.amount) << c.tick;
        EXPECT_EQ(w.yearCheck()->isChecked(), c.tick);
    }
}

TEST_F(BrowseYearSums, SumsFollowTheRowsReadAgainAfterTheFileChanged)
{
    BrowseWindow w(yearDesc());
    EXPECT_EQ(sumText(w, "txtAmt"), "1.00");
    gdbAgent.execute("UPDATE BRWS SET Amt = ? WHERE Id = ?", dao::opt::None,
                     {dao::Variant(dao::Currency::fromUnits(123450000)), 10});
    EXPECT_EQ(sumText(w, "txtAmt"), "1.00");  // until the list is read again
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(sumText(w, "txtAmt"), "12,345.90");
    EXPECT_EQ(sumText(w, "txtScaled"), "1,23,454.50");
}

// Sums of the file's own columns come from the whole query while the list
// holds one page; a computed column's sum reads every row, in one read, and
// the rows read after a short first page are those a full page lists.
TEST_F(BrowseYearSums, SumsCoverRowsBeyondTheFirstPage)
{
    BrowseDesc plain = yearDesc();
    plain.sums->boxes = {{.name = "txtAmt", .column = "Amt"}};
    BrowseWindow whole(plain);
    const std::vector<long> all = keys(whole);
    ASSERT_EQ(all.size(), 10u);

    BrowseWindow w(plain);
    w.model()->setPageRows(3);
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(w.model()->rowCount(), 3);
    // Summed once the first page is on screen.
    EXPECT_EQ(sumText(w, "txtAmt"), "");
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.countsPending(); }, 10000));
    EXPECT_EQ(sumText(w, "txtAmt"), "1.00");
    EXPECT_EQ(keys(w), all);

    BrowseWindow worked(yearDesc());
    worked.model()->setPageRows(3);
    ASSERT_TRUE(worked.Refresh());
    EXPECT_EQ(worked.model()->rowCount(), 10);
    EXPECT_EQ(sumText(worked, "txtAmt"), "1.00");
    EXPECT_EQ(sumText(worked, "txtScaled"), "5.50");
    EXPECT_EQ(keys(worked), all);
}

TEST_F(BrowseYearSums, ABoxMayWorkItsTextFromTheSumsOfTheRowsCountedAndStayFilledWhenNothingIsListed)
{
    BrowseDesc d = yearDesc();
    d.yearStep.reset();
    d.where.clear();
    d.moreCriteria = nullptr;
    d.sums = ui::BrowseSums{
        .boxes = {{.caption = "Amount", .name = "txtAmt", .column = "Amt"},
                  {.caption = "Net",
                   .name = "txtNet",
                   .text = [](const std::map<std::string, dao::Currency>& s) {
                       return QString::fromStdString(dao::Variant(s.at("Scaled") - s.at("Amt")).toString());
                   }},
                  {.name = "txtScaled", .column = "Scaled"}},
        // Rows dated before 1 April 2024 (the 6th) are not counted.
        .counts = [](const ui::BrowseModel& m, int row) {
            return !(m.value(row, m.columnOf("Dt")).toDate() < dao::Date::fromYmd(2024, 4, 1));
        },
        .blankWhenEmpty = false};
    d.filters = {BrowseFilter::text("Name", "Name", "NameIs")};
    BrowseWindow w(d);
    EXPECT_EQ(sumText(w, "txtAmt"), "0.90");
    EXPECT_EQ(sumText(w, "txtScaled"), "4.90");
    EXPECT_EQ(sumText(w, "txtNet"), "4");
    auto* name = qobject_cast<QLineEdit*>(w.filterControl(0));
    ASSERT_NE(name, nullptr);
    name->setText("Zz");  // no such row
    ASSERT_TRUE(w.Refresh());
    EXPECT_EQ(w.model()->rowCount(), 0);
    EXPECT_EQ(sumText(w, "txtAmt"), "0.00");
    EXPECT_EQ(sumText(w, "txtNet"), "0");
}

TEST_F(Browse, APanelKeptInTheSecondStateReadsItsRowsAgainOnTheSameKey)
{
    BrowseDesc d = familiesDesc(desc());
    BrowseFilter since = BrowseFilter::dateRange("Since", "", "Since", "Till");
    since.openEnded = true;
    d.filters.push_back(since);
    d.refillOnLeave = true;
    d.panelInDetail = true;
    auto detail = std::make_shared<BrowseDesc>(*d.detail);
    detail->query.sql += " AND (:Since IS NULL OR Dt >= :Since)";
    d.detail = detail;
    BrowseWindow w(d);
    show(w);
    // Family 3 holds 2 (15/04), 5 (10/05) and 8 (20/04).
    typeInto(w.filterControl(0, 0), "20/04/2024");
    ASSERT_TRUE(w.Refresh());
    ASSERT_TRUE(w.ShowDetail(3));
    EXPECT_TRUE(w.panel()->isVisibleTo(&w));
    w.detailModel()->fetchAll();
    ASSERT_EQ(w.detailModel()->rowCount(), 2);
    EXPECT_EQ(w.detailModel()->key(0).toLong(), 5);
    EXPECT_EQ(w.detailModel()->key(1).toLong(), 8);
    typeInto(w.filterControl(0, 0), "01/05/2024");
    QTest::keyClick(w.filterControl(0, 0), Qt::Key_Tab);
    EXPECT_TRUE(w.inDetail());
    EXPECT_EQ(w.detailKey().toLong(), 3);
    w.detailModel()->fetchAll();
    ASSERT_EQ(w.detailModel()->rowCount(), 1);
    EXPECT_EQ(w.detailModel()->key(0).toLong(), 5);
    typeInto(w.filterControl(0, 0), "");
    ASSERT_TRUE(w.Refresh());
    w.detailModel()->fetchAll();
    EXPECT_EQ(w.detailModel()->rowCount(), 3);
}

// Group captions over runs of columns, drawn above the headings and kept
// over their own columns as the columns are resized, hidden or scrolled.
class BrowseGroups : public Browse {
protected:
    static BrowseDesc groupedDesc(BrowseDesc d)
    {
        d.columnGroups = {{"Who", "Name", "Ref"}, {"When", "Dt", ""}, {"Nowhere", "NoSuchColumn", ""}};
        return d;
    }
    // A column's heading edges on screen.
    static int headingLeft(const BrowseGrid* g, int c)
    {
        const QHeaderView* h = g->horizontalHeader();
        return h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(c), 0)).x();
    }
    static int headingRight(const BrowseGrid* g, int c)
    {
        const QHeaderView* h = g->horizontalHeader();
        return h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(c) + h->sectionSize(c), 0)).x();
    }
    static int groupLeft(const ui::BrowseGroupHeader* b, int group)
    {
        return b->mapToGlobal(b->groupRect(group).topLeft()).x();
    }
    static int groupRight(const ui::BrowseGroupHeader* b, int group)
    {
        const QRect r = b->groupRect(group);
        return b->mapToGlobal(QPoint(r.left() + r.width(), 0)).x();
    }
};

TEST_F(BrowseGroups, EachCaptionSpansItsColumnsJustAboveTheirHeadings)
{
    BrowseWindow plain(desc());
    EXPECT_EQ(plain.groupHeader(), nullptr);

    BrowseWindow w(groupedDesc(desc()));
    show(w);
    const ui::BrowseGroupHeader* b = w.groupHeader();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    ASSERT_EQ(b->groupCount(), 3);
    EXPECT_EQ(b->caption(0).toStdString(), "Who");
    EXPECT_EQ(b->caption(1).toStdString(), "When");
    EXPECT_EQ(b->span(0), std::make_pair(0, 1));
    EXPECT_EQ(b->span(1), std::make_pair(2, 2));
    EXPECT_EQ(b->span(2), std::make_pair(-1, -1));  // names no column: not drawn
    EXPECT_TRUE(b->groupRect(2).isEmpty());
    EXPECT_EQ(groupLeft(b, 0), headingLeft(w.grid(), 0));
    EXPECT_EQ(groupRight(b, 0), headingRight(w.grid(), 1));
    EXPECT_EQ(groupLeft(b, 1), headingLeft(w.grid(), 2));
    EXPECT_EQ(groupRight(b, 1), headingRight(w.grid(), 2));
    // The Amount column has no group over it.
    EXPECT_LT(groupRight(b, 1), headingRight(w.grid(), 3));
    // The line sits right above the grid's headings.
    const int lineBottom = b->mapToGlobal(QPoint(0, b->height())).y();
    const int gridTop = w.grid()->mapToGlobal(QPoint(0, 0)).y();
    EXPECT_LE(lineBottom, gridTop);
    EXPECT_GT(lineBottom, gridTop - 12);
}

TEST_F(BrowseGroups, ACaptionFollowsAResizedOrHiddenColumn)
{
    BrowseDesc d = withClosedCheck(groupedDesc(desc()));
    BrowseWindow w(d);
    show(w);
    const ui::BrowseGroupHeader* b = w.groupHeader();
    ASSERT_NE(b, nullptr);
    const int whoWidth = b->groupRect(0).width();
    const int whenLeft = groupLeft(b, 1);
    w.grid()->horizontalHeader()->resizeSection(0, w.grid()->columnWidth(0) + 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(b->groupRect(0).width(), whoWidth + 50);
    EXPECT_EQ(groupLeft(b, 1), whenLeft + 50);
    EXPECT_EQ(groupRight(b, 0), headingRight(w.grid(), 1));

    // Ref and Dt hidden: Who spans Name alone, When has nothing left to span.
    w.filterControl(0)->setFocus();
    QTest::keyClick(w.filterControl(0), Qt::Key_Space);
    ASSERT_TRUE(w.grid()->isColumnHidden(1));
    EXPECT_EQ(groupLeft(b, 0), headingLeft(w.grid(), 0));
    EXPECT_EQ(groupRight(b, 0), headingRight(w.grid(), 0));
    EXPECT_TRUE(b->groupRect(1).isEmpty());
    QTest::keyClick(w.filterControl(0), Qt::Key_Space);
    EXPECT_EQ(groupRight(b, 0), headingRight(w.grid(), 1));
    EXPECT_EQ(groupRight(b, 1), headingRight(w.grid(), 2));
}

TEST_F(BrowseGroups, TheSecondStateShowsItsOwnGroupsOnlyWhileItIsOn)
{
    BrowseWindow w(familiesDesc(groupedDesc(desc())));
    show(w);
    EXPECT_EQ(w.groupHeader(), nullptr);  // the families list has none
    ui::BrowseGroupHeader* b = w.detailGroupHeader();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isVisible());
    ASSERT_TRUE(w.ShowDetail(3));
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(groupLeft(b, 0), headingLeft(w.detailGrid(), 0));
    EXPECT_EQ(groupRight(b, 1), headingRight(w.detailGrid(), 2));
    w.ShowList();
    EXPECT_FALSE(b->isVisible());
}

TEST_F(BrowseFit, GroupCaptionsScrollWithTheirColumns)
{
    BrowseDesc d = wideDesc();
    d.columnGroups = {{"Figures", "Dt", "Amt"}};
    QMdiArea area;
    open(area, 560, d);
    BrowseGrid* g = window->grid();
    const ui::BrowseGroupHeader* b = window->groupHeader();
    ASSERT_NE(b, nullptr);
    ASSERT_GT(g->horizontalScrollBar()->maximum(), 0);
    const QHeaderView* h = g->horizontalHeader();
    auto headingX = [&](int c) { return h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(c), 0)).x(); };
    auto groupX = [&] { return b->mapToGlobal(b->groupRect(0).topLeft()).x(); };
    EXPECT_EQ(groupX(), headingX(2));
    g->horizontalScrollBar()->setValue(g->horizontalScrollBar()->maximum());
    QCoreApplication::processEvents();
    EXPECT_EQ(groupX(), headingX(2));
    EXPECT_LT(groupX(), b->mapToGlobal(QPoint(0, 0)).x() + b->width());
}

// Rows under the grid for the row chosen there: a family's other rows
// under the row double-clicked in its second state.
class BrowseBelow : public Browse {
protected:
    BrowseDesc belowDesc(const std::string& sql = "SELECT Id, Name FROM BRWS WHERE Fam = :TheFam AND Id <> :Picked")
    {
        BrowseDesc rows = desc();
        rows.gridHeight = 200;
        auto below = std::make_shared<ui::BrowseRowsBelow>();
        below->desc.caption = "Beside";
        below->desc.database = &gdbAgent;
        below->desc.query.sql = sql;
        below->desc.query.columns = {{"Id", "Id", dao::ColumnKind::Integer, "", 6, "", false},
                                     {"Name", "Name", dao::ColumnKind::Text, "", 20, "", false}};
        below->desc.query.defaultOrder = "Id";
        below->desc.keyColumn = "Id";
        below->keyParam = "Picked";
        below->caption = "Nothing picked";
        below->captionName = "lblBeside";
        below->gridName = "grdBeside";
        below->captionFor = [](const dao::Variant& key) { return "Beside " + std::to_string(key.toLong()); };
        below->gridHeightAbove = 120;
        below->activated = [this](BrowseWindow&, int row) { activatedRows.push_back(row); };
        rows.rowsBelow = below;
        return familiesDesc(std::move(rows));
    }
    static std::vector<long> belowKeys(BrowseWindow& w)
    {
        std::vector<long> k;
        for (int r = 0; r < w.belowModel()->rowCount(); ++r) k.push_back(w.belowModel()->key(r).toLong());
        return k;
    }
    static QPoint belowCentre(BrowseWindow& w, QTableView* g, int row)
    {
        return g->visualRect(g->model()->index(row, 0)).center();
    }
    std::vector<int> activatedRows;
};

TEST_F(BrowseBelow, ADoubleClickShowsTheChosenRowsOwnRowsUnderItUntilTheStateChanges)
{
    BrowseWindow w(belowDesc());
    show(w);
    std::vector<bool> toggles;
    QObject::connect(&w, &BrowseWindow::rowsBelowToggled, [&](bool on) { toggles.push_back(on); });
    ASSERT_NE(w.belowGrid(), nullptr);
    EXPECT_EQ(w.belowGrid()->objectName().toStdString(), "grdBeside");
    EXPECT_EQ(w.belowCaption()->objectName().toStdString(), "lblBeside");
    EXPECT_EQ(w.belowCaption()->text().toStdString(), "Nothing picked");
    EXPECT_FALSE(w.belowShown());
    // They stand under the second state's rows, not under the list.
    EXPECT_FALSE(w.ShowBelow(4));

    ASSERT_TRUE(w.ShowDetail(2));  // family 2: 1, 4, 7, 10
    EXPECT_EQ(w.detailGrid()->height(), 200);
    EXPECT_FALSE(w.ShowBelow(dao::Variant(dao::Null)));
    QTest::mouseClick(w.detailGrid()->viewport(), Qt::LeftButton, {}, belowCentre(w, w.detailGrid(), 1));
    QTest::mouseDClick(w.detailGrid()->viewport(), Qt::LeftButton, {}, belowCentre(w, w.detailGrid(), 1));
    ASSERT_TRUE(w.belowShown());
    EXPECT_TRUE(zoomed.empty());  // shown in place of a zoom
    EXPECT_EQ(w.belowKey().toLong(), 4);
    EXPECT_EQ(w.belowCaption()->text().toStdString(), "Beside 4");
    EXPECT_EQ(belowKeys(w), (std::vector<long>{1, 7, 10}));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.detailGrid()->height(), 120);

    // Their own double click, and a reading again after a change.
    QTest::mouseClick(w.belowGrid()->viewport(), Qt::LeftButton, {}, belowCentre(w, w.belowGrid(), 2));
    QTest::mouseDClick(w.belowGrid()->viewport(), Qt::LeftButton, {}, belowCentre(w, w.belowGrid(), 2));
    EXPECT_EQ(activatedRows, std::vector<int>{2});
    gdbAgent.execute("UPDATE BRWS SET Fam = 3 WHERE Id = 7");
    ASSERT_TRUE(w.RefillBelow());
    EXPECT_EQ(belowKeys(w), (std::vector<long>{1, 10}));

    // Back hides them and gives the grid its height again.
    w.ShowList();
    EXPECT_FALSE(w.belowShown());
    EXPECT_FALSE(w.RefillBelow());
    EXPECT_TRUE(w.belowKey().isNull());
    EXPECT_EQ(w.detailGrid()->maximumHeight(), 200);
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(BrowseBelow, TheirRoomStaysEmptyWhileHiddenSoTheGridAboveKeepsItsPlace)
{
    BrowseDesc d = belowDesc();
    d.filters = {BrowseFilter::text("From family", "Fam", "FromFam", BrowseFilter::Match::Number)};
    d.panelInDetail = true;
    BrowseWindow w(d);
    show(w);
    w.resize(700, 800);
    ASSERT_TRUE(w.ShowDetail(2));
    QCoreApplication::processEvents();
    const QPoint top = w.detailGrid()->pos();
    const int panelHeight = w.panel()->height();
    ASSERT_TRUE(w.ShowBelow(4));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.detailGrid()->pos(), top);
    EXPECT_GT(w.belowGrid()->mapTo(&w, QPoint(0, 0)).y(), top.y() + 120);
    w.HideBelow();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.detailGrid()->pos(), top);
    EXPECT_EQ(w.detailGrid()->height(), 200);
    EXPECT_EQ(w.panel()->height(), panelHeight);
    EXPECT_EQ(w.rowsLabel()->mapTo(&w, QPoint(0, 0)).y(), w.cmdClose()->mapTo(&w, QPoint(0, 0)).y());
}

TEST_F(BrowseBelow, AQueryThatFailsIsToldAndTheRowsStayEmpty)
{
    BrowseWindow w(belowDesc("SELECT Id, Name FROM NoSuchTable WHERE Id <> :Picked"));
    show(w);
    ASSERT_TRUE(w.ShowDetail(2));
    EXPECT_TRUE(w.ShowBelow(4));
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Families");
    answers.clear();
    EXPECT_EQ(w.belowModel()->rowCount(), 0);
    EXPECT_FALSE(w.RefillBelow());
    answers.clear();
}

TEST_F(BrowseBelow, UnderTheListADoubleClickShowsThemInPlaceOfTheZoom)
{
    BrowseDesc d = desc();
    auto below = std::make_shared<ui::BrowseRowsBelow>();
    below->desc.database = &gdbAgent;
    below->desc.query.sql = "SELECT Id FROM BRWS WHERE Fam = (SELECT Fam FROM BRWS WHERE Id = :Picked)";
    below->desc.query.columns = {{"Id", "Id", dao::ColumnKind::Integer, "", 6, "", false}};
    below->desc.query.defaultOrder = "Id";
    below->desc.keyColumn = "Id";
    below->keyParam = "Picked";
    d.rowsBelow = below;
    BrowseWindow w(d);
    show(w);
    QTest::mouseClick(w.grid()->viewport(), Qt::LeftButton, {}, cellCentre(w, 4));
    QTest::mouseDClick(w.grid()->viewport(), Qt::LeftButton, {}, cellCentre(w, 4));  // Id 5, family 3
    EXPECT_TRUE(zoomed.empty());
    ASSERT_TRUE(w.belowShown());
    EXPECT_EQ(belowKeys(w), (std::vector<long>{2, 5, 8}));
}

TEST_F(Browse, DescribedButtonsStandBeforeZoomAndShownBoxesAboveThePanel)
{
    BrowseDesc d = desc();
    d.filters = {BrowseFilter::text("Name", "Name", "Nm")};
    std::vector<std::string> pressed;
    d.buttons = {{"&Mark", "cmdMark", [&](BrowseWindow& w) { pressed.push_back(w.windowTitle().toStdString()); }},
                 {"&Print", "cmdPrint", nullptr}};
    d.shownFields = {{"Holder :", "txtHolder", "Anil Kapoor"}, {"", "txtCode", "000042"}};
    BrowseWindow w(d);
    show(w);
    QPushButton* mark = w.button("cmdMark");
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(w.button("cmdPrint"), nullptr);
    EXPECT_EQ(w.button("cmdNone"), nullptr);
    EXPECT_EQ(mark->text().toStdString(), "&Mark");
    EXPECT_LT(mark->x(), w.button("cmdPrint")->x());
    EXPECT_LT(w.button("cmdPrint")->x(), w.cmdZoom()->x());
    QTest::mouseClick(mark, Qt::LeftButton);
    EXPECT_EQ(pressed, std::vector<std::string>{"Fixture List"});
    QTest::mouseClick(w.button("cmdPrint"), Qt::LeftButton);  // nothing to do, nothing breaks
    EXPECT_EQ(pressed.size(), 1u);

    auto* holder = w.findChild<QLineEdit*>("txtHolder");
    auto* code = w.findChild<QLineEdit*>("txtCode");
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(holder->text().toStdString(), "Anil Kapoor");
    EXPECT_EQ(code->text().toStdString(), "000042");
    EXPECT_TRUE(holder->isReadOnly());
    EXPECT_TRUE(code->isReadOnly());
    EXPECT_LT(holder->mapTo(&w, QPoint(0, 0)).y(), w.panel()->y());
    std::vector<std::string> labels;
    for (QLabel* l : holder->parentWidget()->findChildren<QLabel*>()) labels.push_back(l->text().toStdString());
    EXPECT_EQ(labels, std::vector<std::string>{"Holder :"});
}

TEST_F(Browse, NotesStandOneALineBetweenTheShownBoxesAndThePanel)
{
    BrowseDesc d = desc();
    d.filters = {BrowseFilter::text("Name", "Name", "Nm")};
    d.shownFields = {{"Holder :", "txtHolder", "Anil Kapoor"}};
    d.notes = {{"lblFirst", "* Tick a row to keep it"}, {"lblSecond", " Untick it to let it go"}};
    BrowseWindow w(d);
    show(w);
    auto* first = w.findChild<QLabel*>("lblFirst");
    auto* second = w.findChild<QLabel*>("lblSecond");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->text().toStdString(), "* Tick a row to keep it");
    EXPECT_EQ(second->text().toStdString(), " Untick it to let it go");
    const int holderY = w.findChild<QLineEdit*>("txtHolder")->mapTo(&w, QPoint(0, 0)).y();
    const int firstY = first->mapTo(&w, QPoint(0, 0)).y();
    const int secondY = second->mapTo(&w, QPoint(0, 0)).y();
    EXPECT_LT(holderY, firstY);
    EXPECT_LT(firstY, secondY);
    EXPECT_LT(secondY, w.panel()->y());
    // A widget the window adds on top afterwards comes under the notes.
    auto* later = new QLabel("later", &w);
    w.addTopWidget(later);
    QApplication::processEvents();
    w.layout()->activate();
    EXPECT_LT(second->mapTo(&w, QPoint(0, 0)).y(), later->mapTo(&w, QPoint(0, 0)).y());
}

}  // namespace
}  // namespace kd::test
