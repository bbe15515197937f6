// The Daily RD ledger view on a small agency: each account's opening
// balance, deposits, withdrawals and closing balance of all time and of a
// financial year stepped back and forth, the totals under the list, the
// filters, and Zoom into the account's own ledger with the list read again.

#include "dlyrd_view_fixture.h"

#include <dailyrd/views.h>

#include <kd/data/holder_marks.h>
#include <kd/data/ledger_totals.h>

#include <testsupport/other_desk.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

//   id  holder  user no.  start       forced date  forced amt  transactions
//   1   Anil    A-1       01/04/2010  01/04/2010   0           +500 01/04/2010, -100 15/05/2010, +300 31/03/2011, +200 01/04/2011
//   3   Zeba    Z-3       15/06/2010  01/10/2010   2,000       +400 20/06/2010, +100 01/10/2010, -50 05/01/2011
//   4   Chetan            01/03/2011  01/03/2012   900         +70 10/03/2011
//   7   Bela    B-7       01/01/2011  01/01/2011   0           (another agency's: group mode, agency 1)
class DlyRDLedgerViewTest : public DlyRDViewTest {
protected:
    void SetUp() override
    {
        DlyRDViewTest::SetUp();
        if (HasFatalFailure()) return;
        gbGroupMode = true;
        gnAgntSno = 1;
        addDlyRDViewAccount({1, 2, "A-1", "01/04/2010", "01/04/2010", "0", "900"});
        addDlyRDViewAccount({3, 3, "Z-3", "15/06/2010", "01/10/2010", "2000", "2050"});
        addDlyRDViewAccount({4, 6, "", "01/03/2011", "01/03/2012", "900", "900"});
        addDlyRDViewAccount({7, 4, "B-7", "01/01/2011", "01/01/2011", "0", "0", 2});
        addDlyRDViewTran(1, 11, 1, "01/04/2010", "500", "500");
        addDlyRDViewTran(1, 12, 5, "15/05/2010", "100");
        addDlyRDViewTran(1, 13, 1, "31/03/2011", "300");
        addDlyRDViewTran(1, 14, 1, "01/04/2011", "200");
        addDlyRDViewTran(3, 21, 1, "20/06/2010", "400");
        addDlyRDViewTran(3, 22, 1, "01/10/2010", "100");
        addDlyRDViewTran(3, 23, 5, "05/01/2011", "50");
        addDlyRDViewTran(4, 41, 1, "10/03/2011", "70");
    }
    static std::vector<std::string> dlyRDLedgerTotals(ui::BrowseWindow* w)
    {
        std::vector<std::string> out;
        for (const char* box : {"txtOB", "txtDepo", "txtWdrl", "txtCB"})
            out.push_back(child<QLineEdit>(w, box)->text().toStdString());
        return out;
    }
};

TEST_F(DlyRDLedgerViewTest, AllTimeRunsFromEachForcedBalanceToTheLastDayAnyTransactionIsDated)
{
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    EXPECT_EQ(w->objectName().toStdString(), "frmVDlyRDLedger");
    EXPECT_EQ(w->windowTitle().toStdString(), "Account Ledger View");
    EXPECT_EQ(headings(w->model()),
              (std::vector<std::string>{"Sr.", "Individual", "A/c Code", "ID(User Def)", "Open Bal. Date",
                                        "Opening Bal.", "Deposit Amt.", "Withdrawal Amt", "Closing Bal"}));
    EXPECT_FALSE(child<QCheckBox>(w, "chkFinYr")->isChecked());
    EXPECT_FALSE(child<QGroupBox>(w, "fraFinYr")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(w, "txtFinYr")->text().toStdString(), "");
    // A deposit on the forced day counts, one before it does not; Chetan's
    // forced day lies past the last transaction: nothing counts.
    EXPECT_EQ(shownRows(w->grid(), w->model()),
              (std::vector<std::string>{
                  "1 | Shri Anil Kapoor | 000001 | A-1 | 01/04/2010 | 0.00 | 1,000.00 | 100.00 | 900.00",
                  "2 | Mrs Zeba Khan | 000003 | Z-3 | 01/10/2010 | 2,000.00 | 100.00 | 50.00 | 2,050.00",
                  "3 | Shri Chetan Das | 000004 |  | 01/03/2012 | 900.00 | 0.00 | 0.00 | 900.00",
              }));
    EXPECT_EQ(dlyRDLedgerTotals(w), (std::vector<std::string>{"2,900.00", "1,100.00", "150.00", "3,850.00"}));
}

// Each total stands under the column it adds up, as wide, and goes on
// doing so when a column is widened.
TEST_F(DlyRDLedgerViewTest, EachTotalStandsUnderItsColumn)
{
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    QApplication::processEvents();
    QHeaderView* h = w->grid()->horizontalHeader();
    const auto check = [&] {
        for (const auto& [box, column] : std::vector<std::pair<const char*, const char*>>{
                 {"txtOB", "Opening Bal."}, {"txtDepo", "Deposit Amt."}, {"txtWdrl", "Withdrawal Amt"},
                 {"txtCB", "Closing Bal"}}) {
            const std::vector<std::string> heads = headings(w->model());
            const int c = static_cast<int>(std::find(heads.begin(), heads.end(), column) - heads.begin());
            ASSERT_LT(c, static_cast<int>(heads.size())) << column;
            const QLineEdit* b = child<QLineEdit>(w, box);
            const int left = w->grid()->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(c), 0)).x();
            EXPECT_EQ(b->mapToGlobal(QPoint(0, 0)).x(), left) << box;
            EXPECT_EQ(b->width(), h->sectionSize(c)) << box;
        }
    };
    check();
    h->resizeSection(5, h->sectionSize(5) + 40);
    QApplication::processEvents();
    check();
}

// The totals are the whole list's while it holds a first page of two lines.
TEST_F(DlyRDLedgerViewTest, TheTotalsCountTheLinesNotYetRead)
{
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    w->model()->setPageRows(2);
    ASSERT_TRUE(w->Refresh());
    EXPECT_EQ(w->model()->rowCount(), 2);
    // Summed once the first page is painted.
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->countsPending(); }, 10000));
    EXPECT_EQ(dlyRDLedgerTotals(w), (std::vector<std::string>{"2,900.00", "1,100.00", "150.00", "3,850.00"}));
    child<QCheckBox>(w, "chkFinYr")->setChecked(true);
    EXPECT_EQ(w->model()->rowCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->countsPending(); }, 10000));
    EXPECT_EQ(dlyRDLedgerTotals(w), (std::vector<std::string>{"2,000.00", "970.00", "150.00", "2,820.00"}));
}

// All time with nothing chosen, the totals are the ones the file keeps (a
// large agency's every transaction is not read again); they follow a new
// row and leave out an account whose client is gone, as the lines do.
TEST_F(DlyRDLedgerViewTest, AllTimeTotalsAreTheFilesKeptOnes)
{
    ASSERT_TRUE(data::hasDlyRDLedgerTotals(gdbPos));
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    w->model()->setPageRows(2);
    const auto read = [w] {
        EXPECT_TRUE(w->Refresh());
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->countsPending(); }, 10000));
        return dlyRDLedgerTotals(w);
    };
    addDlyRDViewTran(3, 24, 1, "01/02/2011", "25");
    EXPECT_EQ(read(), (std::vector<std::string>{"2,900.00", "1,125.00", "150.00", "3,875.00"}));
    gdbAgent.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno = 6", dao::opt::FailOnError);
    EXPECT_EQ(read(), (std::vector<std::string>{"2,000.00", "1,125.00", "150.00", "2,975.00"}));
    // What the file keeps is what the totals show: a kept figure put out by
    // hand (dated after every year kept) shows as it is, and the year's are
    // still its rows'.
    gdbPos.execute("UPDATE " + dao::bracketName(data::attachedNameOf(gdbPos)) +
                       "._kd_dlyrd_moves SET Depo = Depo + 10000000 WHERE Agnt = 1 AND Hi IS NULL",
                   dao::opt::FailOnError);
    EXPECT_EQ(read(), (std::vector<std::string>{"2,000.00", "2,125.00", "150.00", "3,975.00"}));
    child<QCheckBox>(w, "chkFinYr")->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->countsPending(); }, 10000));
    EXPECT_EQ(child<QLineEdit>(w, "txtFinYr")->text().toStdString(), "2010 - 2011");
    EXPECT_EQ(dlyRDLedgerTotals(w), (std::vector<std::string>{"2,000.00", "925.00", "150.00", "2,775.00"}));
}

// A year the file keeps a row of (made from the rows, so that their years
// are kept) shows its kept totals too: the year's lines' figures, and a
// kept figure put out by hand in 2011 - 2012 shows there alone.
TEST_F(DlyRDLedgerViewTest, AKeptYearsTotalsAreTheFilesKeptOnes)
{
    data::RebuildDlyRDLedgerTotals(gdbPos);
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    w->model()->setPageRows(2);
    const auto year = [w](const char* button) {
        if (*button)
            click(w, button);
        else
            child<QCheckBox>(w, "chkFinYr")->setChecked(true);
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->countsPending(); }, 10000));
        std::string shown = child<QLineEdit>(w, "txtFinYr")->text().toStdString() + ":";
        for (const std::string& t : dlyRDLedgerTotals(w)) shown += " " + t;
        return shown;
    };
    EXPECT_EQ(year(""), "2010 - 2011: 2,000.00 970.00 150.00 2,820.00");
    EXPECT_EQ(year("cmdNext"), "2011 - 2012: 3,650.00 200.00 0.00 3,850.00");
    gdbPos.execute("UPDATE " + dao::bracketName(data::attachedNameOf(gdbPos)) +
                       "._kd_dlyrd_moves SET Depo = Depo + 10000000 WHERE Agnt = 1 AND Lo = ?",
                   dao::opt::FailOnError, {dao::Date::fromYmd(2011, 4, 1)});
    EXPECT_EQ(year("cmdPrev"), "2010 - 2011: 2,000.00 970.00 150.00 2,820.00");
    EXPECT_EQ(year("cmdNext"), "2011 - 2012: 3,650.00 1,200.00 0.00 4,850.00");
}

// Another tool's INSERT OR REPLACE puts a deposit out with no trigger
// fired: the totals shown are still the lines', read from the rows.
TEST_F(DlyRDLedgerViewTest, ARowReplacedByAnotherToolShowsTheRowsSum)
{
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    w->model()->setPageRows(2);
    ASSERT_EQ(kd::test::otherDeskWrites(
                  gdbPos.name(), "INSERT OR REPLACE INTO DlyRD_Tran (rowid, DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, "
                                 "Tran_Amt) SELECT rowid, DlyRD_IdNo, Tran_Idno, Tran_Type, Tran_Date, 25 FROM DlyRD_Tran "
                                 "WHERE Tran_Idno = 22"),
              "");
    ASSERT_TRUE(w->Refresh());
    ASSERT_TRUE(QTest::qWaitFor([w] { return !w->countsPending(); }, 10000));
    EXPECT_EQ(dlyRDLedgerTotals(w), (std::vector<std::string>{"2,900.00", "1,025.00", "150.00", "3,775.00"}));
}

TEST_F(DlyRDLedgerViewTest, AYearOpensWhereTheAccountsLedgerOpensInItAndSteps)
{
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    struct Case {
        const char* button;  // "" ticks the box
        const char* year;
        std::vector<std::string> rows;
        std::vector<std::string> totals;
    };
    const std::vector<Case> cases = {
        // Forced days inside the year open there; Chetan's lies after it: 0 from his start.
        {"",
         "2010 - 2011",
         {"1 | Shri Anil Kapoor | 000001 | A-1 | 01/04/2010 | 0.00 | 800.00 | 100.00 | 700.00",
          "2 | Mrs Zeba Khan | 000003 | Z-3 | 01/10/2010 | 2,000.00 | 100.00 | 50.00 | 2,050.00",
          "3 | Shri Chetan Das | 000004 |  | 01/04/2010 | 0.00 | 70.00 | 0.00 | 70.00"},
         {"2,000.00", "970.00", "150.00", "2,820.00"}},
        {"cmdPrev",
         "2009 - 2010",
         {"1 | Shri Anil Kapoor | 000001 | A-1 | 01/04/2009 | 0.00 | 0.00 | 0.00 | 0.00",
          "2 | Mrs Zeba Khan | 000003 | Z-3 | 01/04/2009 | 0.00 | 0.00 | 0.00 | 0.00",
          "3 | Shri Chetan Das | 000004 |  | 01/04/2009 | 0.00 | 0.00 | 0.00 | 0.00"},
         {"0.00", "0.00", "0.00", "0.00"}},
        {"cmdNext", "2010 - 2011", {}, {"2,000.00", "970.00", "150.00", "2,820.00"}},
        // Forced days before the year carry on from there; Chetan's is in it.
        {"cmdNext",
         "2011 - 2012",
         {"1 | Shri Anil Kapoor | 000001 | A-1 | 01/04/2011 | 700.00 | 200.00 | 0.00 | 900.00",
          "2 | Mrs Zeba Khan | 000003 | Z-3 | 01/04/2011 | 2,050.00 | 0.00 | 0.00 | 2,050.00",
          "3 | Shri Chetan Das | 000004 |  | 01/03/2012 | 900.00 | 0.00 | 0.00 | 900.00"},
         {"3,650.00", "200.00", "0.00", "3,850.00"}},
    };
    for (const Case& c : cases) {
        if (*c.button)
            click(w, c.button);
        else
            child<QCheckBox>(w, "chkFinYr")->setChecked(true);
        EXPECT_EQ(child<QLineEdit>(w, "txtFinYr")->text().toStdString(), c.year);
        EXPECT_TRUE(child<QGroupBox>(w, "fraFinYr")->isEnabled());
        if (!c.rows.empty()) { EXPECT_EQ(shownRows(w->grid(), w->model()), c.rows) << c.year; }
        EXPECT_EQ(dlyRDLedgerTotals(w), c.totals) << c.year;
    }
    // Unticked: all time again.
    child<QCheckBox>(w, "chkFinYr")->setChecked(false);
    EXPECT_EQ(child<QLineEdit>(w, "txtFinYr")->text().toStdString(), "");
    EXPECT_FALSE(child<QGroupBox>(w, "fraFinYr")->isEnabled());
    EXPECT_EQ(dlyRDLedgerTotals(w), (std::vector<std::string>{"2,900.00", "1,100.00", "150.00", "3,850.00"}));
}

TEST_F(DlyRDLedgerViewTest, TickingTheYearStartsAtTodaysFinancialYear)
{
    struct Case {
        dao::Date today;
        const char* year;
    };
    for (const Case& c : {Case{dao::Date::fromYmd(2011, 3, 31), "2010 - 2011"},
                          Case{dao::Date::fromYmd(2011, 4, 1), "2011 - 2012"}}) {
        const dao::ClockScope day{c.today};
        ui::BrowseWindow* w = shown(newDlyRDLedgerView());
        child<QCheckBox>(w, "chkFinYr")->setChecked(true);
        EXPECT_EQ(child<QLineEdit>(w, "txtFinYr")->text().toStdString(), c.year);
        w->CloseWindow();
    }
}

TEST_F(DlyRDLedgerViewTest, NoAccountListedLeavesTheTotalsBlank)
{
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    pick(w, "qdbFamily", "KAPOOR");
    EXPECT_EQ(keys(*w), (std::vector<long>{1, 3}));
    EXPECT_EQ(dlyRDLedgerTotals(w), (std::vector<std::string>{"2,000.00", "1,100.00", "150.00", "2,950.00"}));
    // Chetan is of no family: within KAPOOR he has nothing.
    pick(w, "qdbSubscriber", "Shri Chetan Das");
    EXPECT_TRUE(keys(*w).empty());
    EXPECT_EQ(dlyRDLedgerTotals(w), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(DlyRDLedgerViewTest, ZoomOpensTheAccountsLedgerAndTheListIsWorkedOutAgainAfter)
{
    RecordingForm fake(kDlyRDAcntLedgerForm);
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    current(w, 3);
    ASSERT_TRUE(w->Zoom());
    EXPECT_EQ(fake.calls, std::vector<std::string>{"Menu 3"});
    EXPECT_FALSE(w->isEnabled());
    // A withdrawal made meanwhile, past every other transaction's day.
    addDlyRDViewTran(3, 24, 5, "02/04/2011", "25");
    fake.close();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(shownRows(w->grid(), w->model())[1],
              "2 | Mrs Zeba Khan | 000003 | Z-3 | 01/10/2010 | 2,000.00 | 100.00 | 75.00 | 2,025.00");
    EXPECT_EQ(dlyRDLedgerTotals(w), (std::vector<std::string>{"2,900.00", "1,100.00", "175.00", "3,825.00"}));
}

TEST_F(DlyRDLedgerViewTest, ZoomOpensTheAccountsOwnLedgerAndItsClosingComesBack)
{
    registerForms();
    ui::BrowseWindow* w = shown(newDlyRDLedgerView());
    current(w, 3);
    ASSERT_TRUE(w->Zoom());
    auto* ledger = qobject_cast<ui::BrowseWindow*>(masters::testing::openWindow("frmVDlyRDAcntLdgr"));
    ASSERT_NE(ledger, nullptr);
    EXPECT_EQ(child<QLineEdit>(ledger, "txtAcntCode")->text().toStdString(), "000003");
    EXPECT_FALSE(w->isEnabled());
    // Close asks nothing.
    click(ledger, "cmdCancel");
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(masters::testing::openWindow("frmVDlyRDAcntLdgr"), nullptr);
    EXPECT_TRUE(w->isEnabled());
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
