// The cash-flow window headless: what each view lists for everybody, a
// family, a client and after Show All; each view's own cell filter; the
// marked-column sort; the rows the last ReBuild left; Print's hand-over to 1251.

#include "cash_flow_fixture.h"

#include "../../ui/tests/recording_rpt_engine.h"

#include <crossscheme/cash_flow_form.h>
#include <crossscheme/rpt_cash_flow.h>

#include <ui/browseview.h>
#include <ui/fitform.h>
#include <ui/grid_popups.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace kd::crossscheme::testing {
namespace {

class CashFlowForm : public CashFlowTest {
protected:
    std::shared_ptr<ui::testing::RecordingRptEngine> engine_ = std::make_shared<ui::testing::RecordingRptEngine>();

    void SetUp() override
    {
        CashFlowTest::SetUp();
        if (HasFatalFailure()) return;
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine_));
        // The last ReBuild, as the windows find it.
        filled();
    }
    void TearDown() override
    {
        ui::rptParamServices().clear();
        CashFlowTest::TearDown();
    }

    // "account period in out other" of each row the view shows.
    static std::vector<std::string> shown(ui::BrowseWindow* w)
    {
        ui::BrowseModel* m = w->model();
        m->fetchAll();
        const int period = m->columnOf(m->desc().query.columns[5].name);
        std::vector<std::string> out;
        for (int r = 0; r < m->rowCount(); ++r) {
            const int n = m->columnCount();
            out.push_back(m->text(r, m->columnOf("Acnt_No")).toStdString() + " " + m->text(r, period).toStdString() +
                          " " + m->text(r, n - 3).toStdString() + " " + m->text(r, n - 2).toStdString() + " " +
                          m->text(r, n - 1).toStdString());
        }
        return out;
    }
    static void leaveWith(ui::BrowseWindow* w, int filter, const QString& text, int part = 0)
    {
        auto* box = qobject_cast<QLineEdit*>(w->filterControl(filter, part));
        ASSERT_NE(box, nullptr);
        box->setText(text);
        ASSERT_TRUE(w->Refresh());
    }
    // A year end: its index in the list (0 the blank).
    static void year(ui::BrowseWindow* w, int filter, int index)
    {
        w->setChoice(filter, index);
        ASSERT_TRUE(w->Refresh());
    }
    static void choose(widgets::QDBCombo* combo, ui::BrowseWindow* w, int code)
    {
        combo->setValue(code);
        ASSERT_TRUE(w->Refresh());
    }
    // What the Yearly view lists over every year after a ReBuild, in a window of its own.
    static std::vector<std::string> everyYearRebuilt()
    {
        frmCashFlow f;
        EXPECT_TRUE(f.RebuildCashFlow());
        f.ShowView(CashFlowView::Yearly);
        year(f.current(), 2, 0);
        year(f.current(), 3, 0);
        return shown(f.current());
    }
    // The steps of SQLite's plan for `sql`, bound with `params`.
    static std::string planOf(const std::string& sql, const dao::QueryParams& params)
    {
        const dao::BoundQuery b = dao::bindQuery("EXPLAIN QUERY PLAN " + sql, params);
        dao::Recordset rs = gdbPos.openRecordset(b.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, b.values);
        std::string steps;
        for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
        rs.close();
        return steps;
    }
    // The plan of the Detailed view's first page as its reading stands.
    static std::string listPlan(ui::BrowseWindow* w)
    {
        const ui::BrowseCriteria& c = w->model()->criteria();
        const std::string rows = c.query.empty() ? w->model()->desc().query.sql : c.query;
        return planOf("SELECT * FROM (" + rows + ") AS q" + (c.where.empty() ? "" : " WHERE " + c.where) +
                          " ORDER BY Indv_Sno, Schm_Idno, Tran_Date LIMIT 200",
                      c.params);
    }
    // The pop-up's "Remove" on `column`.
    static void removeOn(ui::BrowseWindow* w, const std::string& column)
    {
        const int c = w->model()->columnOf(column);
        ASSERT_TRUE(w->popups()->openRightClick(c, w->grid()->mapToGlobal(QPoint(5, 5))));
        QAction* remove = w->popups()->rightClickMenu()->findChild<QAction*>("lblRemFilter");
        ASSERT_NE(remove, nullptr);
        remove->trigger();
    }
    // The cell filter on the current row's `column`, as the right-click's "Equal To" does.
    static void filterOn(ui::BrowseWindow* w, int row, const std::string& column)
    {
        const int c = w->model()->columnOf(column);
        w->grid()->setCurrentCell(row, c);
        w->popups()->onFilter({.column = c, .value = w->model()->text(row, c)});
    }
};

TEST_F(CashFlowForm, OpensOnTheCurrentMonthAndEveryDateWithTheRangeBlank)
{
    frmCashFlow f;
    ui::BrowseWindow* d = f.current();
    EXPECT_EQ(f.currentView(), CashFlowView::Detailed);
    EXPECT_EQ(qobject_cast<QLineEdit*>(d->filterControl(2, 0))->text().toStdString(), "01/02/2011");
    EXPECT_EQ(qobject_cast<QLineEdit*>(d->filterControl(2, 1))->text().toStdString(), "28/02/2011");
    EXPECT_TRUE(shown(d).empty());
    leaveWith(d, 2, "", 0);
    leaveWith(d, 2, "", 1);
    EXPECT_EQ(shown(d), (std::vector<std::string>{
                            "RD11 15/01/2010 500.00 0.00 0.00", "RD11 15/02/2010 500.00 0.00 0.00",
                            "RD11 15/11/2010 0.00 800.00 0.00", "RD11 15/12/2010 800.00 0.00 0.00",
                            "RD11 15/12/2010 0.00 0.00 24.50", "RD11 15/01/2011 500.00 0.00 0.00",
                            "TD7 01/10/2010 10,000.00 0.00 0.00", "TD7 30/09/2011 0.00 725.00 0.00",
                            "PPF3 05/04/2010 1,000.00 0.00 0.00"}));
    // Only the upper date: everything up to it.
    leaveWith(d, 2, "31/03/2010", 1);
    EXPECT_EQ(shown(d), (std::vector<std::string>{"RD11 15/01/2010 500.00 0.00 0.00",
                                                  "RD11 15/02/2010 500.00 0.00 0.00"}));
}

// Framed in the main window's area, the window shows every column of the
// view on show without scrolling sideways, as a list window of its own does.
TEST_F(CashFlowForm, OpensWideEnoughForEveryColumnOfTheViewOnShow)
{
    QMdiArea area;
    area.resize(1280, 800);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    auto* f = new frmCashFlow;
    QMdiSubWindow* frame = ui::addFramed(&area, f);
    frame->show();
    for (const CashFlowView v : {CashFlowView::Detailed, CashFlowView::Monthly, CashFlowView::Yearly}) {
        SCOPED_TRACE(static_cast<int>(v));
        f->ShowView(v);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        const QTableView* grid = f->current()->grid();
        EXPECT_GT(grid->horizontalHeader()->count(), 5);
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "the frame is " << frame->width() << " wide";
        EXPECT_LE(frame->width(), area.viewport()->width());
    }
}

// With a date blank the Detailed view may list every movement: it reads
// the table in its own order, not row by row through the agency's index,
// and copies nothing. A month goes through the index.
TEST_F(CashFlowForm, AnOpenDateRangeReadsTheTableInItsOwnOrderAndKeepsNothing)
{
    const auto kept = [] { return countOf("SELECT Count(*) AS N FROM temp.sqlite_master WHERE name LIKE 'KdList%'"); };
    frmCashFlow f;
    ui::BrowseWindow* d = f.current();
    leaveWith(d, 2, "01/01/2010", 0);
    leaveWith(d, 2, "31/01/2010", 1);
    EXPECT_EQ(shown(d), (std::vector<std::string>{"RD11 15/01/2010 500.00 0.00 0.00"}));
    EXPECT_NE(listPlan(d).find("USING INDEX"), std::string::npos) << listPlan(d);
    leaveWith(d, 2, "", 0);
    EXPECT_EQ(shown(d), (std::vector<std::string>{"RD11 15/01/2010 500.00 0.00 0.00"}));
    EXPECT_EQ(listPlan(d).find("USING INDEX"), std::string::npos) << listPlan(d);
    leaveWith(d, 2, "", 1);
    EXPECT_EQ(shown(d).size(), 9u);
    EXPECT_EQ(d->model()->totalRows(), 9);
    EXPECT_EQ(d->model()->total(d->model()->columnOf("InFlow_Amt")), dao::Currency::fromUnits(133000000));
    EXPECT_EQ(listPlan(d).find("USING INDEX"), std::string::npos) << listPlan(d);
    EXPECT_EQ(kept(), 0);
}

// A summed view shown for the first time reads its rows once: it groups
// every movement of the table, and a second reading doubles the wait. The
// connection's count of changed rows grows by the rows kept for one reading
// alone. With no family or client chosen its pickers read no list: the
// clients' is every client of the agency. A view made with a family chosen
// lists the family's rows.
TEST_F(CashFlowForm, ASummedViewShownTheFirstTimeReadsItsRowsOnce)
{
    const auto changes = [] { return countOf("SELECT total_changes() AS N"); };
    frmCashFlow f;
    const long before = changes();
    f.ShowView(CashFlowView::Yearly);
    EXPECT_EQ(shown(f.current()), (std::vector<std::string>{"RD11 2011 500.00 0.00 0.00", "TD7 2011 0.00 725.00 0.00"}));
    EXPECT_EQ(changes() - before, 2);
    EXPECT_FALSE(f.family()->rowsRead());
    EXPECT_FALSE(f.subscriber()->rowsRead());
    EXPECT_TRUE(f.subscriber()->Text().isEmpty());
    choose(f.family(), f.current(), 5);
    f.ShowView(CashFlowView::Monthly);
    EXPECT_EQ(shown(f.current()),
              (std::vector<std::string>{"RD11 January 500.00 0.00 0.00", "TD7 September 0.00 725.00 0.00"}));
}

// Over every year a summed view groups the whole table: it is grouped in
// the list's order and sorted once, not grouped and sorted again. Narrowed
// to years, it lists the same groups of those years.
TEST_F(CashFlowForm, ASummedViewGroupsInItsListsOrderSortingOnce)
{
    struct Case {
        CashFlowView view;
        std::vector<std::string> everyYear, from2011;
    };
    const Case cases[] = {
        {CashFlowView::Monthly,
         {"RD11 January 500.00 0.00 0.00", "RD11 February 500.00 0.00 0.00", "RD11 November 0.00 800.00 0.00",
          "RD11 December 800.00 0.00 24.50", "RD11 January 500.00 0.00 0.00", "TD7 October 10,000.00 0.00 0.00",
          "TD7 September 0.00 725.00 0.00", "PPF3 April 1,000.00 0.00 0.00"},
         {"RD11 January 500.00 0.00 0.00", "TD7 September 0.00 725.00 0.00"}},
        {CashFlowView::Quarterly,
         {"RD11 Jan - March 1,000.00 0.00 0.00", "RD11 Oct - Dec 800.00 800.00 24.50",
          "RD11 Jan - March 500.00 0.00 0.00", "TD7 Oct - Dec 10,000.00 0.00 0.00",
          "TD7 July - Sept 0.00 725.00 0.00", "PPF3 April - June 1,000.00 0.00 0.00"},
         {"RD11 Jan - March 500.00 0.00 0.00", "TD7 July - Sept 0.00 725.00 0.00"}},
        {CashFlowView::Yearly,
         {"RD11 2010 1,800.00 800.00 24.50", "RD11 2011 500.00 0.00 0.00", "TD7 2010 10,000.00 0.00 0.00",
          "TD7 2011 0.00 725.00 0.00", "PPF3 2010 1,000.00 0.00 0.00"},
         {"RD11 2011 500.00 0.00 0.00", "TD7 2011 0.00 725.00 0.00"}},
    };
    frmCashFlow f;
    for (const Case& c : cases) {
        SCOPED_TRACE(CashFlowTitle(c.view));
        const dao::QueryDesc q = CashFlowRows(c.view, kCashFlowTable);
        const std::string steps = planOf(q.sql + " ORDER BY " + q.defaultOrder,
                                         {{kCashFlowAgencyParam, static_cast<std::int32_t>(gnAgntSno)}});
        EXPECT_NE(steps.find("TEMP B-TREE FOR GROUP BY"), std::string::npos) << steps;
        EXPECT_EQ(steps.find("FOR ORDER BY"), std::string::npos) << steps;

        f.ShowView(c.view);
        ui::BrowseWindow* w = f.current();
        year(w, 2, 0);
        year(w, 3, 0);
        EXPECT_EQ(shown(w), c.everyYear);
        EXPECT_EQ(w->model()->totalRows(), static_cast<long>(c.everyYear.size()));
        year(w, 2, 2);  // 2011
        EXPECT_EQ(shown(w), c.from2011);
    }
}

TEST_F(CashFlowForm, FamilyClientAndShowAll)
{
    frmCashFlow f;
    f.ShowView(CashFlowView::Yearly);
    ui::BrowseWindow* y = f.current();
    // The table's years; the upper end one more; this year and the next at first.
    auto* from = qobject_cast<QComboBox*>(y->filterControl(2));
    auto* upto = qobject_cast<QComboBox*>(y->filterControl(3));
    ASSERT_TRUE(from && upto);
    EXPECT_EQ(from->count(), 3);
    EXPECT_EQ(upto->itemText(3).toStdString(), "2012");
    EXPECT_EQ(from->currentText().toStdString(), "2011");
    EXPECT_EQ(upto->currentText().toStdString(), "2012");
    EXPECT_EQ(shown(y), (std::vector<std::string>{"RD11 2011 500.00 0.00 0.00", "TD7 2011 0.00 725.00 0.00"}));
    year(y, 2, 0);
    year(y, 3, 0);
    EXPECT_EQ(shown(y), (std::vector<std::string>{"RD11 2010 1,800.00 800.00 24.50", "RD11 2011 500.00 0.00 0.00",
                                                  "TD7 2010 10,000.00 0.00 0.00", "TD7 2011 0.00 725.00 0.00",
                                                  "PPF3 2010 1,000.00 0.00 0.00"}));
    choose(f.family(), y, 5);
    EXPECT_EQ(shown(y), (std::vector<std::string>{"RD11 2010 1,800.00 800.00 24.50", "RD11 2011 500.00 0.00 0.00",
                                                  "TD7 2010 10,000.00 0.00 0.00", "TD7 2011 0.00 725.00 0.00"}));
    // The client picker offers the family's members alone: Chetan is none of them.
    f.subscriber()->setValue(6);
    EXPECT_TRUE(f.subscriber()->Text().isEmpty());
    // A client replaces the family.
    choose(f.subscriber(), y, 3);
    EXPECT_EQ(shown(y), (std::vector<std::string>{"TD7 2010 10,000.00 0.00 0.00", "TD7 2011 0.00 725.00 0.00"}));
    // The choice goes with the user to another view.
    f.ShowView(CashFlowView::Quarterly);
    year(f.current(), 2, 0);
    year(f.current(), 3, 0);
    EXPECT_EQ(f.subscriber()->Value().toLong(), 3);
    EXPECT_EQ(shown(f.current()),
              (std::vector<std::string>{"TD7 Oct - Dec 10,000.00 0.00 0.00", "TD7 July - Sept 0.00 725.00 0.00"}));
    // Show All drops the client; the family stays.
    f.ShowAll();
    EXPECT_EQ(shown(f.current()),
              (std::vector<std::string>{"RD11 Jan - March 1,000.00 0.00 0.00", "RD11 Oct - Dec 800.00 800.00 24.50",
                                        "RD11 Jan - March 500.00 0.00 0.00", "TD7 Oct - Dec 10,000.00 0.00 0.00",
                                        "TD7 July - Sept 0.00 725.00 0.00"}));
    EXPECT_TRUE(f.subscriber()->Text().isEmpty());
    EXPECT_EQ(f.family()->Value().toLong(), 5);
}

// A family chosen after a client of none clears the client: the rows are
// the family's, as the pickers show; no family offers every client again.
TEST_F(CashFlowForm, AFamilyAfterAClientClearsItAndListsTheFamily)
{
    frmCashFlow f;
    f.ShowView(CashFlowView::Yearly);
    ui::BrowseWindow* y = f.current();
    year(y, 2, 0);
    year(y, 3, 0);
    choose(f.subscriber(), y, 6);
    EXPECT_EQ(shown(y), (std::vector<std::string>{"PPF3 2010 1,000.00 0.00 0.00"}));
    choose(f.family(), y, 5);
    EXPECT_TRUE(f.subscriber()->Text().isEmpty());
    EXPECT_EQ(shown(y), (std::vector<std::string>{"RD11 2010 1,800.00 800.00 24.50", "RD11 2011 500.00 0.00 0.00",
                                                  "TD7 2010 10,000.00 0.00 0.00", "TD7 2011 0.00 725.00 0.00"}));
    choose(f.family(), y, -1);
    choose(f.subscriber(), y, 6);
    EXPECT_EQ(f.subscriber()->Value().toLong(), 6);
    EXPECT_EQ(shown(y), (std::vector<std::string>{"PPF3 2010 1,000.00 0.00 0.00"}));
}

TEST_F(CashFlowForm, EachViewKeepsItsOwnCellFilterAndShowAllDropsThem)
{
    frmCashFlow f;
    f.ShowView(CashFlowView::Yearly);
    ui::BrowseWindow* y = f.current();
    year(y, 2, 0);
    year(y, 3, 0);
    filterOn(y, 4, "Scheme_Name");  // PPF
    EXPECT_EQ(shown(y), (std::vector<std::string>{"PPF3 2010 1,000.00 0.00 0.00"}));

    f.ShowView(CashFlowView::Monthly);
    ui::BrowseWindow* m = f.current();
    year(m, 2, 0);
    year(m, 3, 0);
    // The Yearly view's filter does not narrow this one.
    EXPECT_EQ(shown(m).size(), 8u);
    filterOn(m, 0, "Month_Name");  // January
    EXPECT_EQ(shown(m), (std::vector<std::string>{"RD11 January 500.00 0.00 0.00", "RD11 January 500.00 0.00 0.00"}));
    // A quote in the cell is a value, bound like any other.
    m->popups()->onFilter({.column = m->model()->columnOf("Acnt_No"), .value = "RD11' OR 'a' = 'a"});
    EXPECT_TRUE(shown(m).empty());
    // The serial number is refused, the list left as it was; a summed amount is a proper condition.
    {
        widgets::ScriptedAnswers answers;
        answers.ok();
        filterOn(y, 0, "SrNo");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "The serial number is no condition: filter by another column.");
        EXPECT_EQ(shown(y), (std::vector<std::string>{"PPF3 2010 1,000.00 0.00 0.00"}));
    }
    // Each column keeps its own condition, all joined: Remove on the account
    // number drops its alone, and an amount then narrows January further.
    removeOn(m, "Acnt_No");
    EXPECT_EQ(shown(m).size(), 2u);
    m->popups()->onFilter({.column = m->model()->columnOf("OutFlow"), .value = "800.00"});
    EXPECT_TRUE(shown(m).empty());
    removeOn(m, "Month_Name");
    EXPECT_EQ(shown(m), (std::vector<std::string>{"RD11 November 0.00 800.00 0.00"}));

    f.ShowView(CashFlowView::Yearly);
    EXPECT_EQ(shown(f.current()), (std::vector<std::string>{"PPF3 2010 1,000.00 0.00 0.00"}));
    f.ShowAll();
    EXPECT_EQ(shown(f.current()).size(), 5u);
    f.ShowView(CashFlowView::Monthly);
    EXPECT_EQ(shown(f.current()).size(), 8u);
}

TEST_F(CashFlowForm, DetailedSortsByTheMarkedColumnsByCode)
{
    frmCashFlow f;
    ui::BrowseWindow* d = f.current();
    leaveWith(d, 2, "", 0);
    leaveWith(d, 2, "", 1);
    ASSERT_NE(d->cmdAscending(), nullptr);
    ui::BrowseModel* m = d->model();
    // Scheme by its code (RD 5, PPF 6, TD 7), then the amounts out descending.
    m->setMarkedColumns({m->columnOf("Scheme_Name"), m->columnOf("OutFlow_Amt")});
    ASSERT_TRUE(d->SortBy(Qt::DescendingOrder));
    const auto rows = shown(d);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0], "TD7 30/09/2011 0.00 725.00 0.00");
    EXPECT_EQ(rows[2], "PPF3 05/04/2010 1,000.00 0.00 0.00");
    EXPECT_EQ(rows[3], "RD11 15/11/2010 0.00 800.00 0.00");
    // The grouped views have no sort buttons.
    EXPECT_EQ(f.view(CashFlowView::Yearly)->cmdAscending(), nullptr);
}

TEST_F(CashFlowForm, OpeningShowsTheLastReBuildAndAReBuildReachesEveryWindow)
{
    // Another agency's rows of the group stay whatever this one does.
    pos("INSERT INTO Cash_Flow (Agnt_Sno, Scheme, Acnt_No, Tran_Date, InFlow_Amt) VALUES (2, 8, 'MIS9', ?, 4500)",
        {cfDay("10/02/2011")});
    frmCashFlow first;
    pos("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Type, Tran_Amt, IsDisHonoured) "
        "VALUES (1, 7, ?, 1, 500, False)",
        {cfDay("15/02/2011")});
    frmCashFlow second;
    // Opening made nothing again: February is still empty.
    EXPECT_TRUE(shown(second.current()).empty());
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Cash_Flow WHERE Agnt_Sno = 1"), 9);
    ASSERT_TRUE(second.RebuildCashFlow());
    EXPECT_EQ(shown(second.current()), (std::vector<std::string>{"RD11 15/02/2011 500.00 0.00 0.00"}));
    first.current()->Refresh();
    EXPECT_EQ(shown(first.current()), (std::vector<std::string>{"RD11 15/02/2011 500.00 0.00 0.00"}));
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Cash_Flow WHERE Agnt_Sno = 2"), 1);
}

// The group's own row current: its number owns no account, its members 1 and 2 own the file's.
struct GroupOwnSession {
    decltype(gnAgntSno) saved = gnAgntSno;
    GroupOwnSession()
    {
        gdbCommon.execute("UPDATE AGENT SET Agnt_Agrp = 7 WHERE Agnt_Sno = 1", dao::opt::FailOnError);
        gdbCommon.execute(
            "INSERT INTO AGENT (Agnt_Sno, Agnt_Agrp, Agnt_Name) VALUES (2, 7, 'Kiran Sharma'), (7, 2, 'Station Road Group')",
            dao::opt::FailOnError);
        gbGroupMode = false;
        gnAgntSno = 7;
    }
    ~GroupOwnSession() { gnAgntSno = saved; }
};

TEST_F(CashFlowForm, AGroupsOwnSessionShowsEveryAgencysMovementsOfItsFile)
{
    const GroupOwnSession group;
    const std::vector<std::string> rows = everyYearRebuilt();
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "MIS9 2010 4,500.00 0.00 0.00"), 1) << ::testing::PrintToString(rows);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Cash_Flow WHERE Agnt_Sno = 2"), 1);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Cash_Flow WHERE Agnt_Sno = 7"), 0);
}

// Every row of the file, as ReBuild made it: an agency the common file no
// longer lists keeps its accounts in the group's file, and its movements show.
TEST_F(CashFlowForm, AGroupsOwnSessionShowsTheMovementsOfAnAgencyNoLongerListed)
{
    const GroupOwnSession group;
    pos("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Pass_Date, MIS_Amt, Status) "
        "VALUES (5, 9, 6, 'MIS12', ?, 1200, 1)",
        {cfDay("01/03/2010")});
    const std::vector<std::string> rows = everyYearRebuilt();
    EXPECT_EQ(rows.size(), 7u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "MIS12 2010 1,200.00 0.00 0.00"), 1) << ::testing::PrintToString(rows);
    frmCashFlow f;
    ui::BrowseWindow* d = f.current();
    leaveWith(d, 2, "", 0);
    leaveWith(d, 2, "31/03/2010", 1);
    EXPECT_EQ(shown(d), (std::vector<std::string>{"RD11 15/01/2010 500.00 0.00 0.00", "RD11 15/02/2010 500.00 0.00 0.00",
                                                  "MIS12 01/03/2010 1,200.00 0.00 0.00"}));
    // A month through the index, agency by agency.
    leaveWith(d, 2, "01/03/2010", 0);
    EXPECT_EQ(shown(d), (std::vector<std::string>{"MIS12 01/03/2010 1,200.00 0.00 0.00"}));
    const std::string steps = listPlan(d);
    EXPECT_NE(steps.find("(Agnt_Sno=? AND Tran_Date>? AND Tran_Date<?)"), std::string::npos) << steps;
    EXPECT_FALSE(std::regex_search(steps, std::regex("SCAN [^;]*Cash_Flow;"))) << steps;
}

TEST_F(CashFlowForm, AnAgencyOfTheGroupSeesItsOwnMovementsAlone)
{
    const std::vector<std::string> rows = everyYearRebuilt();
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const std::string& r) { return r.rfind("MIS9 ", 0) == 0; }), 0);
}

TEST_F(CashFlowForm, PrintHandsTheViewToTheReportAndCloses)
{
    widgets::ScriptedAnswers answers;
    auto* f = new frmCashFlow;
    QPointer<frmCashFlow> alive(f);
    // Nothing in February's first days.
    answers.ok();
    f->Print();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    EXPECT_TRUE(engine_->printed.empty());

    f->ShowView(CashFlowView::Quarterly);
    year(f->current(), 2, 1);
    year(f->current(), 3, 1);
    choose(f->family(), f->current(), 5);
    filterOn(f->current(), 0, "Scheme_Name");  // RD
    f->Print();
    ASSERT_EQ(engine_->printed.size(), 1u);
    EXPECT_EQ(engine_->ids[0].nRptID, 1251);
    auto r = std::dynamic_pointer_cast<clsPrCashFlow>(engine_->printed[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->rptName(), "Quaterly Cash Flow");
    EXPECT_EQ(r->dateRange(), "From Year : 2010 To Year : 2010");
    EXPECT_EQ(r->familyText(), "Family : KAPOOR");
    EXPECT_EQ(r->filterLine(1), "Filtered For : Scheme = RD  ; ");
    EXPECT_EQ(r->rptOption(), 2);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(CashFlowForm, PrintSetupOnTheSamePrinterDropsTheLayoutDefineRptChose)
{
    engine_->defaultUserId = 2;
    engine_->chooserUserId = 6;
    auto* f = new frmCashFlow;
    f->ShowView(CashFlowView::Quarterly);
    year(f->current(), 2, 1);
    year(f->current(), 3, 1);
    f->DefineRpt();
    f->PrintSetup();
    EXPECT_EQ(engine_->pageAsked, 1);
    f->Print();
    ASSERT_EQ(engine_->printed.size(), 1u);
    EXPECT_EQ(engine_->defaultsAsked, (std::vector<std::int16_t>{1251}));
    EXPECT_EQ(engine_->ids[0].nRptUserId, 2);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CashFlowForm, TheFilterLineNamesEveryCellFilterInTheOrderSetAndDropsARemovedOne)
{
    auto* f = new frmCashFlow;
    f->ShowView(CashFlowView::Quarterly);
    ui::BrowseWindow* q = f->current();
    year(q, 2, 1);
    year(q, 3, 1);
    choose(f->family(), q, 5);
    ASSERT_EQ(shown(q), (std::vector<std::string>{"RD11 Jan - March 1,000.00 0.00 0.00",
                                                  "RD11 Oct - Dec 800.00 800.00 24.50",
                                                  "TD7 Oct - Dec 10,000.00 0.00 0.00"}));
    filterOn(q, 1, "Qtr_Name");
    filterOn(q, 0, "Deno_Amt");  // 500: RD11 alone
    filterOn(q, 0, "Scheme_Name");
    EXPECT_EQ(shown(q), (std::vector<std::string>{"RD11 Oct - Dec 800.00 800.00 24.50"}));
    removeOn(q, "Deno_Amt");
    EXPECT_EQ(shown(q).size(), 1u);
    f->Print();
    ASSERT_EQ(engine_->printed.size(), 1u);
    auto r = std::dynamic_pointer_cast<clsPrCashFlow>(engine_->printed[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->filterLine(1), "Filtered For : Tran_Qtr = Oct. - Dec.  ;  Scheme = RD  ; ");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CashFlowForm, AnotherClientOrFamilyDropsTheCellFilters)
{
    frmCashFlow f;
    f.ShowView(CashFlowView::Yearly);
    ui::BrowseWindow* y = f.current();
    year(y, 2, 0);
    year(y, 3, 0);
    filterOn(y, 0, "Duration");  // 2010
    ASSERT_EQ(shown(y).size(), 3u);
    choose(f.family(), y, 5);
    EXPECT_EQ(shown(y).size(), 4u) << "the family's years, all of them";
    EXPECT_TRUE(y->columnConditions().empty());
    filterOn(y, 0, "Duration");
    ASSERT_EQ(shown(y).size(), 2u);
    choose(f.subscriber(), y, 3);
    EXPECT_EQ(shown(y), (std::vector<std::string>{"TD7 2010 10,000.00 0.00 0.00", "TD7 2011 0.00 725.00 0.00"}));
}

TEST_F(CashFlowForm, TheProgressBarFollowsTheGridsFillAndTheReBuild)
{
    frmCashFlow f;
    ui::BrowseWindow* d = f.current();
    auto* bar = f.findChild<QProgressBar*>("PB1");
    ASSERT_NE(bar, nullptr);
    leaveWith(d, 2, "", 0);
    leaveWith(d, 2, "", 1);
    EXPECT_EQ(bar->maximum(), 9);
    EXPECT_EQ(bar->value(), 9);
    std::vector<int> steps;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { steps.push_back(v); });
    ASSERT_TRUE(f.RebuildCashFlow());
    // The rebuild's own steps, back to 0, then the grid's nine rows.
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front(), 0);
    EXPECT_EQ(steps.back(), 9);
    EXPECT_EQ(bar->maximum(), 9);
    leaveWith(d, 2, "31/12/2009", 1);
    EXPECT_EQ(bar->value(), 0) << "nothing listed";
}

// A month of more movements than the list reads at first: each reading of
// the Detailed view, at opening, on Refresh and after ReBuild, leaves the
// bar full at the month's count, not at the share the first page is of it.
TEST_F(CashFlowForm, TheProgressBarEndsFullWhenALongMonthIsRead)
{
    for (int n = 100; n < 550; ++n)
        pos("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Type, Tran_Amt, IsDisHonoured) "
            "VALUES (1, ?, ?, 1, 500, False)",
            {n, cfDay(n % 2 ? "01/02/2011" : "28/02/2011")});
    filled();
    frmCashFlow f;
    ui::BrowseWindow* d = f.current();
    auto* bar = f.findChild<QProgressBar*>("PB1");
    ASSERT_NE(bar, nullptr);
    ASSERT_LT(d->model()->rowCount(), 450) << "the first page holds the whole month";
    const auto full = [bar](const char* when) {
        EXPECT_EQ(bar->maximum(), 450) << when;
        EXPECT_EQ(bar->value(), 450) << when;
    };
    full("opened");
    d->Refresh();
    full("refreshed");
    ASSERT_TRUE(f.RebuildCashFlow());
    full("rebuilt");
}

// Serials 0 and 1 are the files' placeholders: no view's pickers offer them.
TEST_F(CashFlowForm, ThePickersLeaveOutThePlaceholderSerials)
{
    holder(0, "Nobody", "Nobody", 0);
    holder(1, "Self", "Self", 1);
    for (const char* family : {"(0, 'NONE', 'NONE')", "(1, 'SELF', 'SELF')"})
        gdbAgent.execute(std::string("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst) VALUES ") + family,
                         dao::opt::FailOnError);
    frmCashFlow f;
    const auto offered = [](widgets::QDBCombo* c) {
        c->openList();
        std::vector<long> codes;
        for (const auto& r : c->rows()) codes.push_back(r.code.toLong());
        std::sort(codes.begin(), codes.end());
        c->closeList();
        return codes;
    };
    for (CashFlowView v : {CashFlowView::Detailed, CashFlowView::Yearly}) {
        f.ShowView(v);
        EXPECT_EQ(offered(f.subscriber()), (std::vector<long>{2, 3, 6}));
        EXPECT_EQ(offered(f.family()), (std::vector<long>{5}));
    }
}

}  // namespace
}  // namespace kd::crossscheme::testing
