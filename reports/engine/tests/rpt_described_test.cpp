// Report classes made from descriptions: rows from a described query over a
// fixture table, two group levels, totals kept from the rows walked, and the
// cells that reach the preview's page store.
#include "print_fixture.h"

#include <quillon/device_pagestore.h>
#include <quillon/rpt_described.h>

#include <dao/dao.h>
#include <dao/error.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon_test;

namespace {

// A described report that keeps what the preview got.
class Recorded : public clsRptDescribed {
public:
    using clsRptDescribed::clsRptDescribed;
    std::shared_ptr<clsRptPages> pages;
    void EndPrint(bool bAbort) override
    {
        clsRptDescribed::EndPrint(bAbort);
        if (auto store = oReport()->oRptPrMain().oRptOutput)
            pages = store->Pages();
    }
};

// Deposits by branch and agent. Agent B ends the first branch and starts the
// second: two agent groups all the same. A name with a quote is there for
// the parameter cases.
struct Deposits : ::testing::Test {
    QTemporaryDir dir;
    dao::Database db;

    void SetUp() override
    {
        kd::test::ensureApp();
        db = dao::Engine::instance().defaultWorkspace().createDatabase(dir.filePath("dep.db").toStdString());
        db.execute("CREATE TABLE Dep (BRANCH TEXT, AGENT TEXT, ACC TEXT, AMT CURRENCY)");
        const char* rows[][4] = {
            {"B1", "Agent A", "A-2", "200.25"},  {"B2", "O'Brien", "D-1", "7"},
            {"B1", "Agent B", "B-1", "50"},      {"B1", "Agent A", "A-1", "100.5"},
            {"B2", "Agent B", "C-1", "1000"},
        };
        for (const auto& r : rows)
            db.execute("INSERT INTO Dep VALUES (?, ?, ?, ?)", dao::opt::None,
                       {r[0], r[1], r[2], dao::Currency::parse(r[3]).value()});
    }
    void TearDown() override { db.close(); }

    static RptDescription description()
    {
        RptDescription d;
        d.reportId = 1;
        d.rows.sql = "SELECT BRANCH, AGENT, ACC, AMT, AMT AS AMT_RAW FROM Dep";
        d.rows.columns = {{.name = "AMT", .caption = "Amount", .kind = dao::ColumnKind::Money}};
        d.rows.defaultOrder = "BRANCH, AGENT, ACC";
        d.groups = {{.id = 1, .column = "BRANCH"}, {.id = 2, .column = "AGENT"}};
        d.tokens = {
            rptConstant("TITLE", "Deposits"),
            rptColumn("BRANCH_NAME", "BRANCH"),
            rptColumn("AMT", "AMT"),
            rptRunningTotal("RUNNING", "AMT"),
            rptGroupTotal("AGENT_TOTAL", 2, "AMT"),
            rptGroupTotal("BRANCH_TOTAL", 1, "AMT"),
            rptCount("BRANCH_COUNT", 1),
            rptRunningTotal("GRAND", "AMT"),
            rptRunningTotal("GRAND_RAW", "AMT_RAW"),
            rptCount("ROWS"),
        };
        return d;
    }

    // The layout: the detail line asks the running total `asks` times, each
    // footer asks its totals `asks` times (at least once).
    static RptReportPtr layout(int asks, std::int16_t branchId = 1, std::int16_t agentId = 2)
    {
        DefBuilder d(1);
        auto rh = d.section(1, 200);
        d.item(rh, rptUDF, "TITLE", 0, 0, 1000);
        auto bh = d.section(10, 200);
        d.item(bh, rptUDF, "BRANCH_NAME", 0, 0, 1000);
        auto bf = d.section(11, 200);
        for (int i = 0; i < std::max(asks, 1); ++i)
            d.item(bf, rptUDF, "BRANCH_TOTAL", static_cast<std::int16_t>(2000 + 1000 * i), 0, 1000);
        d.item(bf, rptUDF, "BRANCH_COUNT", 5000, 0, 1000);
        auto ah = d.section(20, 200);
        d.item(ah, rptFIELD, "AGENT", 500, 0, 1000);
        auto af = d.section(21, 200);
        for (int i = 0; i < std::max(asks, 1); ++i)
            d.item(af, rptUDF, "AGENT_TOTAL", static_cast<std::int16_t>(2000 + 1000 * i), 0, 1000);
        auto det = d.section(3, 200);
        d.item(det, rptFIELD, "ACC", 1000, 0, 1000);
        d.item(det, rptUDF, "AMT", 2000, 0, 1000);
        for (int i = 0; i < asks; ++i)
            d.item(det, rptUDF, "RUNNING", static_cast<std::int16_t>(3000 + 1000 * i), 0, 1000);
        auto rf = d.section(5, 200);
        d.item(rf, rptUDF, "GRAND", 2000, 0, 1000);
        d.item(rf, rptUDF, "ROWS", 5000, 0, 1000);
        d.r->colGroups().Add(1, branchId, "Branch", 10, 11);
        d.r->colGroups().Add(2, agentId, "Agent", 20, 21);
        d.r->nRptHeaderSecID = 1;
        d.r->nDetailsSecID = 3;
        d.r->nRptFooterSecID = 5;
        return d.r;
    }

    // Previews the report and gives the texts of each recorded page with
    // their place, "x,y text".
    std::vector<QStringList> preview(const std::shared_ptr<Recorded>& report, const RptReportPtr& definition,
                                     int pageHeight = 20000)
    {
        PrintRun run;
        run.env->printer = std::make_shared<FixedRecorder>(pageHeight, 8000);
        run.env->definitions[1] = definition;
        report->oRptPrintParams()->bPrintToScreen = true;
        run.go(report);
        std::vector<QStringList> out;
        if (!report->pages)
            return out;
        for (int n = 1; n <= report->pages->Count(); ++n) {
            FixedRecorder dev(pageHeight, 8000);
            renderRecordedPage(*report->pages, n, dev);
            out.push_back(dev.placed(1));
        }
        return out;
    }
};

using quillon_test::L;

// The text of the cell placed at x,y; "-" when there is none.
std::string cellAt(const QStringList& page, int x, int y)
{
    const QString at = QStringLiteral("%1,%2 ").arg(x).arg(y);
    for (const QString& p : page)
        if (p.startsWith(at))
            return p.mid(at.size()).toStdString();
    return "-";
}

// The page of the two group levels: every agent's and branch's footer
// with its own total, the grand total and the counts.
QStringList twoLevelPage()
{
    return L({"0,0 Deposits",
             "0,200 B1",
             "500,400 Agent A",
             "1000,600 A-1", "2000,600 100.50", "3000,600 100.50",
             "1000,800 A-2", "2000,800 200.25", "3000,800 300.75",
             "2000,1000 300.75",
             "500,1200 Agent B",
             "1000,1400 B-1", "2000,1400 50.00", "3000,1400 350.75",
             "2000,1600 50.00",
             "2000,1800 350.75", "5000,1800 3",
             "0,2000 B2",
             "500,2200 Agent B",
             "1000,2400 C-1", "2000,2400 1,000.00", "3000,2400 1,350.75",
             "2000,2600 1,000.00",
             "500,2800 O'Brien",
             "1000,3000 D-1", "2000,3000 7.00", "3000,3000 1,357.75",
             "2000,3200 7.00",
             "2000,3400 1,007.00", "5000,3400 2",
             "2000,3600 1,357.75", "5000,3600 5"});
}

}  // namespace

TEST_F(Deposits, TwoGroupLevelsPrintTheirTotalsAndTheGrandTotal)
{
    auto report = std::make_shared<Recorded>(description(), db);
    auto pages = preview(report, layout(1));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], twoLevelPage());
    // Money sums exactly; a column the query does not describe comes as it is.
    const dao::Variant raw = report->Token("GRAND_RAW");
    ASSERT_EQ(raw.type(), dao::VarType::Currency);
    EXPECT_EQ(raw.toCurrency(), dao::Currency::fromUnits(13577500));
}

// A group total of a value worked out from each row (the amount doubled)
// restarts with each branch and prints the branch it closes.
TEST_F(Deposits, AGroupTotalOfAWorkedOutValueSumsEachGroupsOwnRows)
{
    RptDescription d = description();
    for (RptDescToken& t : d.tokens)
        if (t.token == "BRANCH_TOTAL")
            t = rptGroupTotalOf("BRANCH_TOTAL", 1, [](clsRptDescribed& r) -> dao::Variant {
                return r.Value("AMT").toCurrency() * 2;
            }, "#,##0.00");
    auto report = std::make_shared<Recorded>(d, db);
    auto pages = preview(report, layout(2));
    ASSERT_EQ(pages.size(), 1u);
    // Asked twice in each footer, each row counted once.
    EXPECT_EQ(cellAt(pages[0], 2000, 1800), "701.50");
    EXPECT_EQ(cellAt(pages[0], 3000, 1800), "701.50");
    EXPECT_EQ(cellAt(pages[0], 2000, 3400), "2,014.00");
}

// The agent's group stands for any group id the description does not name:
// a layout whose groups were renumbered still groups and totals by agent.
TEST_F(Deposits, AGroupForAnyOtherIdAnswersARenumberedLayout)
{
    struct Case {
        const char* what;
        std::int16_t branchId, agentId;
        bool anyOther;
        bool asDescribed;  // the page of the described numbers
    };
    const Case cases[] = {
        {"the described numbers", 1, 2, false, true},
        {"the agent's group renumbered", 1, 9, true, true},
        {"both renumbered: each level by agent", 7, 9, true, false},
        // Unmarked, a number nobody names has no key: one agent group per branch.
        {"renumbered, unmarked", 1, 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RptDescription d = description();
        d.groups[1].anyOther = c.anyOther;
        auto report = std::make_shared<Recorded>(d, db);
        auto pages = preview(report, layout(1, c.branchId, c.agentId));
        ASSERT_EQ(pages.size(), 1u);
        if (c.asDescribed) {
            EXPECT_EQ(pages[0], twoLevelPage());
            continue;
        }
        // Agent A's footer after A-2 (y 1000) holds its own total only when
        // the agent's group answers for id 9.
        EXPECT_EQ(cellAt(pages[0], 2000, 1000), c.anyOther ? "300.75" : "50.00");
    }
}

// A group of new page and restart page numbers: each branch after the
// first begins a page of its own, numbered 1, on a page too short for a
// branch (the number in the page footer at x 6000); the pages of a branch
// count on, the ones before the first page sent too; a group standing for
// both levels (renumbered) breaks once a row, never leaving a page blank.
TEST_F(Deposits, AGroupThatRestartsPageNumbersStartsEachOnItsOwnPageOne)
{
    struct Case {
        const char* what;
        std::int16_t branchId, agentId;
        int restarting;  // the description's group (0 branch, 1 agent)
        int pageFrom;
        QStringList numbers;  // each page's number
        QStringList first;    // the first account of each page
    };
    const Case cases[] = {
        // Each branch two pages, the second of B2 its footers only.
        {"by branch", 1, 2, 0, 1, L({"Page 1", "Page 2", "Page 1", "Page 2"}), L({"A-1", "B-1", "C-1", ""})},
        {"by branch, from page 4", 1, 2, 0, 4, L({"Page 2"}), L({""})},
        // Agent B's accounts of both branches are one agent's; Agent A's
        // footers run over to a second page.
        {"by agent at both levels", 7, 9, 1, 1, L({"Page 1", "Page 2", "Page 1", "Page 1"}),
         L({"A-1", "", "B-1", "D-1"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RptDescription d = description();
        d.groups[1].anyOther = c.branchId != 1;
        d.groups[static_cast<std::size_t>(c.restarting)].newPageRestartNumbers = true;
        RptReportPtr def = layout(1, c.branchId, c.agentId);
        auto pf = def->colSections().Add(4, "S4", 200);
        pf->colRptFields().Add({.nFldSrNo = 99, .iFldType = rptPAGENUMBER, .iFldXPos = 6000, .iFldXLen = 2000,
                                .iFldYLen = 200, .sFldText = std::string("Page "), .bFldPrintable = true});
        def->nPageFooterSecID = 4;
        auto report = std::make_shared<Recorded>(d, db);
        report->oRptPrintParams()->iPageFrom = static_cast<std::int16_t>(c.pageFrom);
        const auto pages = preview(report, def, 2000);
        QStringList numbers, first;
        for (const QStringList& page : pages) {
            for (const QString& p : page)
                if (p.startsWith(QLatin1String("6000,")))
                    numbers << p.section(u' ', 1);
            const auto acc = std::find_if(page.begin(), page.end(),
                                          [](const QString& p) { return p.startsWith(QLatin1String("1000,")); });
            first << (acc == page.end() ? QString() : acc->section(u' ', 1));
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(first, c.first);
    }
}

TEST_F(Deposits, ANameIsTrimmedOnlyWhenTheDescriptionSaysSo)
{
    for (bool trim : {false, true}) {
        SCOPED_TRACE(trim);
        RptDescription d = description();
        d.trimTokens = trim;
        auto report = std::make_shared<Recorded>(d, db);
        EXPECT_EQ(report->Token(" title ").isEmpty(), !trim);
        EXPECT_EQ(report->Token("Title").toString(), "Deposits");
    }
}

TEST_F(Deposits, TotalsDoNotDependOnHowOftenTheLayoutAsks)
{
    // Footer lines: the first total at x 2000, a count at x 5000.
    struct Footer {
        int y;
        const char* total;
        const char* count;
    };
    const Footer footers[] = {
        {1000, "300.75", nullptr},  {1600, "50.00", nullptr}, {1800, "350.75", "3"},
        {2600, "1,000.00", nullptr}, {3200, "7.00", nullptr},  {3400, "1,007.00", "2"},
        {3600, "1,357.75", "5"},
    };
    const int detailLines[] = {600, 800, 1400, 2400, 3000};
    const char* running[] = {"100.50", "300.75", "350.75", "1,350.75", "1,357.75"};
    for (int asks : {0, 1, 2}) {
        SCOPED_TRACE(asks);
        auto report = std::make_shared<Recorded>(description(), db);
        auto pages = preview(report, layout(asks));
        ASSERT_EQ(pages.size(), 1u);
        const QStringList& page = pages[0];
        for (const Footer& f : footers) {
            EXPECT_EQ(cellAt(page, 2000, f.y), f.total) << f.y;
            EXPECT_EQ(cellAt(page, 5000, f.y), f.count ? f.count : "-") << f.y;
            // a total asked twice on a line prints the same twice
            if (asks == 2 && f.y != 3600) {
                EXPECT_EQ(cellAt(page, 3000, f.y), f.total) << f.y;
            }
        }
        for (std::size_t i = 0; i < std::size(detailLines); ++i) {
            const int y = detailLines[i];
            EXPECT_EQ(cellAt(page, 3000, y), asks >= 1 ? running[i] : "-") << y;
            EXPECT_EQ(cellAt(page, 4000, y), asks == 2 ? running[i] : "-") << y;
        }
    }
}

TEST_F(Deposits, ParameterNarrowsTheRowsAndIsBound)
{
    struct Case {
        const char* agent;
        QStringList accounts;
        const char* grand;
    };
    const Case cases[] = {
        {"Agent B", L({"B-1", "C-1"}), "1,050.00"},
        {"O'Brien", L({"D-1"}), "7.00"},
        {"x' OR '1'='1", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.agent);
        RptDescription d = description();
        d.rows.sql += " WHERE AGENT = :Agent";
        auto report = std::make_shared<Recorded>(d, db, dao::QueryParams{{"Agent", c.agent}});
        auto pages = preview(report, layout(1));
        QStringList accounts;
        QString grand;
        for (const QStringList& page : pages)
            for (const QString& p : page) {
                if (p.startsWith(QLatin1String("1000,")))
                    accounts << p.section(u' ', 1);
                if (p.startsWith(QLatin1String("2000,")))
                    grand = p.section(u' ', 1);  // the report footer's is the last
            }
        EXPECT_EQ(accounts, c.accounts);
        EXPECT_EQ(grand.toStdString(), c.grand);
    }
    // The table is untouched by the quoted value.
    dao::Recordset rs = db.openRecordset("SELECT COUNT(*) FROM Dep", dao::RecordsetType::Snapshot);
    EXPECT_EQ(rs.field(0).value().toLong(), 5);
    rs.close();
}

TEST_F(Deposits, HooksSubReportsAndValuesWorkedOutAtRunTime)
{
    // Branches, each with its accounts in a sub-report whose rows take the
    // branch from the parent's current row.
    RptDescription sub;
    sub.reportId = 2;
    sub.rows.sql = "SELECT ACC, AMT FROM Dep WHERE BRANCH = :Branch";
    sub.rows.defaultOrder = "ACC";
    sub.bindParams = [](clsRptDescribed& self, dao::QueryParams& params) {
        auto parent = std::dynamic_pointer_cast<clsRptDescribed>(self.oParent());
        params["Branch"] = parent->Value("BRANCH");
    };
    sub.tokens = {rptColumn("AMT", "AMT", "0.00"), rptRunningTotal("SUB_TOTAL", "AMT", "0.00")};

    std::string user = "clerk";
    std::vector<std::int16_t> sectionsAsked;
    RptDescription d;
    d.reportId = 1;
    d.rows.sql = "SELECT DISTINCT BRANCH FROM Dep";
    d.rows.defaultOrder = "BRANCH";
    d.tokens = {
        rptRunTime("PRINTED_BY", [&](clsRptDescribed&) { return dao::Variant(user); }),
        rptCallback("LOWER", [](clsRptDescribed& r) {
            std::string b = r.Value("BRANCH").toString();
            for (char& c : b)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return dao::Variant(b);
        }),
        rptConstant("SECRET", "hidden"),
    };
    d.printSection = [&](clsRptDescribed&, std::int16_t id) {
        sectionsAsked.push_back(id);
        return id != 5;
    };
    d.printField = [](clsRptDescribed&, const clsRptField& f) { return f.sFldText.toString() != "SECRET"; };
    d.subReports[5] = [&](clsRptDescribed&) { return std::make_shared<clsRptDescribed>(sub, db); };

    DefBuilder main(1);
    auto rh = main.section(1, 200);
    main.item(rh, rptUDF, "PRINTED_BY", 0, 0, 1000);
    auto det = main.section(3, 200);
    main.item(det, rptFIELD, "BRANCH", 0, 0, 1000);
    main.item(det, rptUDF, "LOWER", 1000, 0, 1000);
    main.item(det, rptUDF, "SECRET", 2000, 0, 1000)->bFldConfirm = true;
    main.item(det, rptSUBREPORT, "", 0, 200)->nSubRptID = 5;
    auto rf = main.section(5, 200);
    main.item(rf, rptTEXT, "never", 0, 0, 1000);
    main.r->nRptHeaderSecID = 1;
    main.r->nDetailsSecID = 3;
    main.r->nRptFooterSecID = 5;
    main.r->bHasSubRpt = true;
    DefBuilder inner(2);
    auto sdet = inner.section(21, 200);
    inner.item(sdet, rptFIELD, "ACC", 1000, 0, 1000);
    inner.item(sdet, rptUDF, "AMT", 2000, 0, 1000);
    inner.item(sdet, rptUDF, "LOWER", 3000, 0, 1000);  // the sub-report has none: its parent's
    auto sf = inner.section(22, 200);
    inner.item(sf, rptUDF, "SUB_TOTAL", 2000, 0, 1000);
    inner.r->nDetailsSecID = 21;
    inner.r->nRptFooterSecID = 22;

    PrintRun run;
    run.env->printer = std::make_shared<FixedRecorder>(20000, 8000);
    run.env->definitions[1] = main.r;
    run.env->definitions[2] = inner.r;
    auto report = std::make_shared<clsRptDescribed>(d, db);
    run.go(report);
    EXPECT_EQ(run.env->printer->placed(1),
              L({"0,0 clerk",
                 "0,200 B1", "1000,200 b1",
                 "1000,400 A-1", "2000,400 100.50", "3000,400 b1",
                 "1000,600 A-2", "2000,600 200.25", "3000,600 b1",
                 "1000,800 B-1", "2000,800 50.00", "3000,800 b1",
                 "2000,1000 350.75",
                 "0,1200 B2", "1000,1200 b2",
                 "1000,1400 C-1", "2000,1400 1000.00", "3000,1400 b2",
                 "1000,1600 D-1", "2000,1600 7.00", "3000,1600 b2",
                 "2000,1800 1007.00"}));
    EXPECT_NE(std::find(sectionsAsked.begin(), sectionsAsked.end(), 5), sectionsAsked.end());

    // A load check that says no prints nothing.
    d.load = [](clsRptDescribed&) { return false; };
    PrintRun refused;
    refused.env->definitions[1] = main.r;
    refused.go(std::make_shared<clsRptDescribed>(d, db));
    EXPECT_TRUE(refused.env->printer->placed(1).isEmpty());
    EXPECT_EQ(refused.env->loads, 0);
}

TEST_F(Deposits, RowsComeFromTheDatabaseSetBeforeTheRun)
{
    // A run's own file: the same table with other rows.
    dao::Database other =
        dao::Engine::instance().defaultWorkspace().createDatabase(dir.filePath("run.db").toStdString());
    other.execute("CREATE TABLE Dep (BRANCH TEXT, AGENT TEXT, ACC TEXT, AMT CURRENCY)");
    other.execute("INSERT INTO Dep VALUES ('B9', 'Agent Z', 'Z-1', 5)");
    auto report = std::make_shared<Recorded>(description(), db);
    report->SetDatabase(other);
    auto pages = preview(report, layout(1));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(cellAt(pages[0], 0, 200), "B9");
    EXPECT_EQ(cellAt(pages[0], 1000, 600), "Z-1");
    EXPECT_EQ(cellAt(pages[0], 2000, 1200), "5.00");  // the grand total: the one row
    EXPECT_EQ(cellAt(pages[0], 5000, 1200), "1");
    other.close();
}

namespace {

// Notes at each row how the rows are read and the share of them done.
class Watched : public Recorded {
public:
    using Recorded::Recorded;
    std::vector<dao::RecordsetType> types;
    std::vector<double> shares;
    void MoveFirst(std::int32_t& n) override
    {
        Recorded::MoveFirst(n);
        note();
    }
    void MoveNext(std::int32_t& n) override
    {
        Recorded::MoveNext(n);
        note();
    }

private:
    void note()
    {
        types.push_back(Rows().type());
        if (RptSourcePtr s = tblSource())
            shares.push_back(s->PercentPosition());
    }
};

}  // namespace

// A long run holds one row at a time: the rows are read forward as the pages
// are made, the page is the same, and the progress still knows the total.
TEST_F(Deposits, RowsAreReadForwardAsThePagesAreMade)
{
    auto report = std::make_shared<Watched>(description(), db);
    auto pages = preview(report, layout(1));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], twoLevelPage());
    ASSERT_EQ(report->types.size(), 6u);  // the first row, four moves, the end
    for (dao::RecordsetType t : report->types)
        EXPECT_EQ(t, dao::RecordsetType::ForwardOnly);
    EXPECT_EQ(report->shares, (std::vector<double>{0, 20, 40, 60, 80, 0}));
}

// Going back to the first row reads the rows again from the database.
TEST_F(Deposits, MoveFirstAfterMovingOnStartsTheRowsAgain)
{
    auto report = std::make_shared<clsRptDescribed>(description(), db);
    std::string c1, c2, c3;
    report->InitPrint(c1, c2, c3);
    std::int32_t serial = 1;
    report->MoveFirst(serial);
    EXPECT_EQ(report->Value("ACC").toString(), "A-1");
    report->MoveNext(serial);
    report->MoveNext(serial);
    EXPECT_EQ(report->Value("ACC").toString(), "B-1");
    report->MoveFirst(serial);
    EXPECT_EQ(report->Value("ACC").toString(), "A-1");
    EXPECT_EQ(report->Rows().type(), dao::RecordsetType::ForwardOnly);
    report->MoveNext(serial);
    EXPECT_EQ(report->Value("ACC").toString(), "A-2");
    report->EndPrint(false);
}

// The keys the run asks of every row are those of the row it stands on:
// after each move, after going back to the first row, and none past the end.
// The inner key carries the outer one; a Null agent keeps its own mark.
TEST_F(Deposits, GroupKeysFollowTheRowAsItMoves)
{
    db.execute("UPDATE Dep SET AGENT = NULL WHERE ACC = 'D-1'");
    auto report = std::make_shared<clsRptDescribed>(description(), db);
    std::string c1, c2, c3;
    report->InitPrint(c1, c2, c3);
    struct Row {
        const char* acc;
        const char* branch;
        const char* agentKey;
    };
    // In BRANCH, AGENT, ACC order: Null sorts first.
    const Row rows[] = {
        {"A-1", "B1", "\x1f" "B1\x1f" "Agent A"}, {"A-2", "B1", "\x1f" "B1\x1f" "Agent A"},
        {"B-1", "B1", "\x1f" "B1\x1f" "Agent B"}, {"D-1", "B2", "\x1f" "B2\x1f\x01"},
        {"C-1", "B2", "\x1f" "B2\x1f" "Agent B"},
    };
    std::int32_t serial = 1;
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        report->MoveFirst(serial);
        for (const Row& r : rows) {
            SCOPED_TRACE(r.acc);
            ASSERT_EQ(report->Value("ACC").toString(), r.acc);
            // Asked twice, as the run does: the same answer.
            for (int ask = 0; ask < 2; ++ask) {
                EXPECT_EQ(report->GetGroupKey(1).toString(), r.branch);
                EXPECT_EQ(report->GetGroupKey(2).toString(), r.agentKey);
            }
            EXPECT_EQ(report->GetGroupKey(99).toString(), "");
            report->MoveNext(serial);
        }
        EXPECT_TRUE(report->GetGroupKey(1).isNull());
        EXPECT_TRUE(report->GetGroupKey(2).isNull());
    }
    report->EndPrint(false);
}

// Keys compare as the database compares text: without regard to case, and
// a Null only with a Null.
TEST(RptGroupKeys, SameKeyIgnoresCaseAndKeepsNullApart)
{
    struct Case {
        dao::Variant a, b;
        bool same;
    };
    const Case cases[] = {
        {std::string("Agent A"), std::string("Agent A"), true},
        {std::string("Agent A"), std::string("AGENT a"), true},
        {std::string("Agent A"), std::string("Agent B"), false},
        {dao::Variant(5), dao::Variant(5.0), true},
        {dao::Variant(5), dao::Variant(6), false},
        {dao::Null, dao::Null, true},
        {dao::Null, std::string(), false},
        {std::string(), dao::Null, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.isNull() ? "Null" : c.a.toString());
        EXPECT_EQ(rptSameGroupKey(c.a, c.b), c.same);
    }
}
