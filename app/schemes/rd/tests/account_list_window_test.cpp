// The window the RD account operations share, run as each of them: the
// subscriber and account-number filters over the list, Enter in the list,
// "Quit Y/N" on Cancel with the end told once, and the single-account
// opening that shows no list.
#include "rd_fixture.h"

#include "form_keys.h"

#include <rd/closure_form.h>
#include <rd/deposit_form.h>
#include <rd/extension_form.h>
#include <rd/transfer_form.h>
#include <rd/withdrawal_form.h>

#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <ui/browseview.h>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>
#include <cstdio>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;

// One row of the table the tests loop over, so each check runs against all four windows. The
// object names are kept per window because Qt finds children by exact case: the withdrawal grid is
// "SSDBGAcInfo", the others "ssdbgAcInfo".
struct ListWindowKind {
    const char* name;
    std::function<RDAccountListWindow*()> make;
    const char* grid;
    // Holds the text the SIGNAL macro builds, which QSignalSpy takes as it stands. The closing
    // window spells its signal differently from the other two, so the name cannot be shared.
    const char* endSignal;  // nullptr: the window tells no end
    bool accountFilter;
    bool enterOpens;  // Enter on a list row opens it (else it moves on)
    const char* detail;  // a part of the detail, shown once an account is open
};

const ListWindowKind kListWindows[] = {
    {"closing", [] { return new frmRDPrematurity; }, "ssdbgAcInfo", SIGNAL(Processover()), true, false, "fraAccount"},
    {"transfer", [] { return new frmRDBrncTransfer; }, "ssdbgAcInfo", SIGNAL(ProcessOver()), false, true, "fraAccount"},
    {"withdrawal", [] { return new frmRDWithdrawl; }, "SSDBGAcInfo", SIGNAL(ProcessOver()), true, false, "Frame2"},
    {"extension", [] { return new frmRDExtensionPeriod; }, "ssdbgAcInfo", nullptr, true, false, "fraAccount"},
};

class AccountListWindowTest : public RdTest {
protected:
    // An ASSERT that fails in the base SetUp returns from that function alone, so the fatal state
    // is asked for here before any row is added. Clients 7 and 8 are named so that name order and
    // number order agree: A31 and A32 come before B33.
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        addClient(8, "Bina Devi");
        // Passed, the whole term paid: every one of the windows lists and opens them.
        addAccount(31, 7, 100, ymd(2010, 4, 1), 60, 310, ymd(2010, 4, 1), "A31");
        addAccount(32, 7, 100, ymd(2010, 4, 1), 60, 320, ymd(2010, 4, 1), "A32");
        addAccount(33, 8, 100, ymd(2010, 4, 1), 60, 330, ymd(2010, 4, 1), "B33");
    }
    // Catches a window left open when an ASSERT ended a test before its delete. The windows go
    // before the base class takes down what they were opened on.
    void TearDown() override
    {
        deleteOpenForms<frmRDPrematurity, frmRDBrncTransfer, frmRDWithdrawl, frmRDExtensionPeriod>();
        RdTest::TearDown();
    }

    // The caller owns the window and deletes it at the end of its loop turn. It is made the active
    // window so that the focus and key events of the tests reach it.
    static RDAccountListWindow* lwOpen(const ListWindowKind& k)
    {
        RDAccountListWindow* w = k.make();
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    // Reads column 1, the account number, from the rows the grid has at the moment, in the order
    // shown. The results can therefore be compared for order as well as content.
    static QStringList lwListed(QWidget* w, const ListWindowKind& k)
    {
        auto* grid = child<ui::BrowseGrid>(w, k.grid);
        QStringList acnts;
        for (int r = 0; r < grid->rowCount(); ++r) acnts << grid->item(r, 1)->text();
        return acnts;
    }
    // Tabbing out is what makes a filter take effect, so the tests call this after each change to
    // a filter box and before reading the list. The subscriber combo is looked up as a QLineEdit
    // too, so one helper serves both filters.
    static void lwLeave(QWidget* w, const char* name)
    {
        auto* box = child<QLineEdit>(w, name);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
    }
};

TEST_F(AccountListWindowTest, TheFiltersNarrowTheList)
{
    for (const ListWindowKind& k : kListWindows) {
        SCOPED_TRACE(k.name);
        RDAccountListWindow* w = lwOpen(k);
        EXPECT_EQ(lwListed(w, k), (QStringList{"A31", "A32", "B33"}));
        EXPECT_TRUE(child<QPushButton>(w, "cmdZoom")->isEnabled());

        choose(w, "qdbSubscriber", "Bina Devi");
        lwLeave(w, "qdbSubscriber");
        EXPECT_EQ(lwListed(w, k), (QStringList{"B33"}));
        // An emptied subscriber box must lift the filter, not search for a holder with an empty
        // name.
        type(w, "qdbSubscriber", "");
        lwLeave(w, "qdbSubscriber");
        EXPECT_EQ(lwListed(w, k), (QStringList{"A31", "A32", "B33"}));

        // The transfer window has no account-number box. A plain findChild gives null there, so
        // its absence is checked against the table instead of ending the test.
        EXPECT_EQ(w->findChild<QLineEdit*>("txtFilterAcntNo") != nullptr, k.accountFilter);
        if (k.accountFilter) {
            // The blanks around the number are deliberate: the filter must ignore them, or " A32 "
            // would match no account.
            type(w, "txtFilterAcntNo", " A32 ");
            lwLeave(w, "txtFilterAcntNo");
            EXPECT_EQ(lwListed(w, k), (QStringList{"A32"}));
            // Both at once: no account of hers has that number.
            choose(w, "qdbSubscriber", "Bina Devi");
            lwLeave(w, "qdbSubscriber");
            EXPECT_TRUE(lwListed(w, k).isEmpty());
            // With A32 still in the number box and client 8 chosen, no row is left to open. Zoom
            // must be disabled, and a click on it must leave the window out of its detail.
            EXPECT_FALSE(child<QPushButton>(w, "cmdZoom")->isEnabled());
            click(w, "cmdZoom");
            EXPECT_FALSE(w->inDetail());
        }
        // The count is not cleared between windows, so zero here covers every window run so far:
        // filtering, even down to an empty list, asks and reports nothing.
        EXPECT_EQ(answers.count(), 0u);
        delete w;
    }
}

TEST_F(AccountListWindowTest, ZoomOpensTheChosenRowAndEnterInTheListAsEachWindowDoes)
{
    for (const ListWindowKind& k : kListWindows) {
        SCOPED_TRACE(k.name);
        RDAccountListWindow* w = lwOpen(k);
        auto* grid = child<ui::BrowseGrid>(w, k.grid);
        // Row 1 is A32, id 32 of client 7. A row other than the first shows that the chosen row is
        // opened and not merely the top one.
        grid->setCurrentCell(1, 0);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(w->inDetail(), k.enterOpens);
        // Where Enter moves the focus on instead of opening, the row must stay chosen, since the
        // Zoom click that follows has to open the same account 32.
        if (!k.enterOpens) {
            EXPECT_FALSE(grid->hasFocus());  // moved on
            click(w, "cmdZoom");
        }
        ASSERT_TRUE(w->inDetail());
        EXPECT_EQ(w->account(), 32);
        EXPECT_FALSE(grid->isVisible());
        EXPECT_TRUE(child<QWidget>(w, k.detail)->isVisible());
        EXPECT_EQ(child<widgets::QDBCombo>(w, "qdbSubscriber")->Value().toLong(), 7);
        delete w;
    }
}

TEST_F(AccountListWindowTest, CancelAsksAndTheEndIsToldOnce)
{
    for (const ListWindowKind& k : kListWindows) {
        SCOPED_TRACE(k.name);
        answers.clear();
        RDAccountListWindow* w = lwOpen(k);
        // Tells whether the window outlives its own closing. A window that deleted itself on close
        // would leave w dangling for the lines below; the pointer would then be null and the
        // ASSERT would stop the test first.
        QPointer<QWidget> alive = w;
        std::unique_ptr<QSignalSpy> ended;
        if (k.endSignal) ended = std::make_unique<QSignalSpy>(w, k.endSignal);

        // The reply is scripted before the click because the question is put, and answered, while
        // the click is being handled.
        answers.no();
        click(w, "cmdCancel");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Quit Y/N");
        EXPECT_TRUE(w->isVisible());
        // The braces keep the if and else inside the gtest macro from pairing with this if.
        if (ended) { EXPECT_EQ(ended->count(), 0); }

        answers.yes();
        click(w, "cmdCancel");
        EXPECT_EQ(answers.count(), 2u);
        ASSERT_TRUE(alive);
        EXPECT_FALSE(w->isVisible());
        // Closing the window a second time, already hidden, must not tell the end again: the spy
        // still counts one.
        w->close();
        if (ended) { EXPECT_EQ(ended->count(), 1); }
        ended.reset();
        delete w;
    }
}

TEST_F(AccountListWindowTest, OneAccountOpeningShowsNoList)
{
    for (const ListWindowKind& k : kListWindows) {
        SCOPED_TRACE(k.name);
        // The window is made but not shown here, unlike in lwOpen. Menu has to show it itself,
        // which the visible detail further down proves.
        RDAccountListWindow* w = k.make();
        w->Menu(33);
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(w->inDetail());
        EXPECT_EQ(w->account(), 33);
        EXPECT_FALSE(child<ui::BrowseGrid>(w, k.grid)->isVisible());
        EXPECT_FALSE(child<QPushButton>(w, "cmdZoom")->isVisible());
        EXPECT_TRUE(child<QWidget>(w, k.detail)->isVisible());
        auto* subscriber = child<widgets::QDBCombo>(w, "qdbSubscriber");
        // The holder is fixed by the account: client 8 owns 33, and the disabled combo keeps the
        // user from choosing someone else.
        EXPECT_FALSE(subscriber->isEnabled());
        EXPECT_EQ(subscriber->Value().toLong(), 8);
        delete w;
    }
}

// The first page comes from the clients in name order, never from sorting
// every account; the account-number filter goes straight to its account.
TEST_F(AccountListWindowTest, TheFirstPageReadsTheClientsInNameOrderNotEveryAccount)
{
    // Asks SQLite how it would read the list's first page: the model's own query as a subselect,
    // with its own order and a limit of 200. Column 3 of EXPLAIN QUERY PLAN is the step's text,
    // and the steps are joined so one find can search them all.
    auto plan = [](ui::BrowseModel* m, const std::string& where) {
        const std::string sql = "EXPLAIN QUERY PLAN SELECT * FROM (" + m->desc().query.sql + ") AS q" + where +
                                " ORDER BY " + m->orderBy() + " LIMIT 200";
        dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot);
        std::string steps;
        for (; !rs.eof(); rs.moveNext()) steps += rs.field(3).value().toString() + "; ";
        return steps;
    };
    for (const ListWindowKind& k : kListWindows) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<RDAccountListWindow> w(k.make());
        ui::BrowseModel* m = w->listModel();
        const std::string first = plan(m, "");
        EXPECT_NE(first.find("SCAN c USING INDEX INDIVIDUAL__O_INDV_"), std::string::npos) << first;
        // A temporary B-tree for the order would mean that all rows are read and sorted before the
        // first one is shown. Walking the name index gives them already in order.
        EXPECT_EQ(first.find("TEMP B-TREE FOR ORDER BY"), std::string::npos) << first;
        const std::string one = plan(m, " WHERE KdAcntNo = 'A31'");
        EXPECT_NE(one.find("SEARCH a USING INDEX RD_Main__O_RD_ACNTNO"), std::string::npos) << one;
    }
    // A group's agency narrows the list without choosing the plan either.
    gbGroupMode = true;
    // The group flag is set before the windows are made, so their criteria already carry the
    // agency condition when listModel is asked.
    for (const ListWindowKind& k : kListWindows) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<RDAccountListWindow> w(k.make());
        ui::BrowseModel* m = w->listModel();
        // The condition names its agency as a parameter, and the plan query binds none. The eight
        // characters of ":KdAgent" are therefore replaced by a literal 1.
        std::string where = m->criteria().where;
        ASSERT_NE(where.find(":KdAgent"), std::string::npos) << where;
        where.replace(where.find(":KdAgent"), 8, "1");
        const std::string agency = plan(m, " WHERE " + where);
        EXPECT_NE(agency.find("SCAN c USING INDEX INDIVIDUAL__O_INDV_"), std::string::npos) << agency;
        EXPECT_EQ(agency.find("TEMP B-TREE FOR ORDER BY"), std::string::npos) << agency;
    }
    gbGroupMode = false;
}

// A list longer than a page: 250 clients whose numbers run against their
// names' order, two accounts each whose numbers run against their ids, and
// two clients of one name whose accounts interleave. The list reads its
// first page in name order, then the rest as the grid scrolls.
TEST_F(AccountListWindowTest, ALongListComesAPageAtATimeInNameOrderAcrossClients)
{
    for (int k = 1; k <= 250; ++k) {
        // For k = 1 the client is 349, named "Client 001"; for k = 250 it is 100, named "Client
        // 250". A list in client number order would come out backwards.
        const int client = 100 + (250 - k);
        char name[16], acnt[16];
        std::snprintf(name, sizeof name, "Client %03d", k);
        addClient(client, name);
        for (const char* part : {"b", "a"}) {
            // The "a" account gets the higher id: for k = 1, N001-b is 1002 and N001-a is 1003.
            // Ordering by id instead of account number would put b first.
            const int id = 1000 + 2 * k + (part[0] == 'a');
            std::snprintf(acnt, sizeof acnt, "N%03d-%s", k, part);
            addAccount(id, client, 100, ymd(2010, 4, 1), 60, id * 10, ymd(2010, 4, 1), acnt);
        }
    }
    // S2 and S4 belong to client 400, S1 and S3 to 401. The expected S1, S2, S3, S4 shows that
    // accounts under one name are ordered by number and not grouped by client.
    addClient(400, "Same Name");
    addClient(401, "Same Name");
    for (const auto& [id, client, acnt] : {std::tuple{2001, 400, "S2"}, {2002, 400, "S4"}, {2003, 401, "S1"},
                                           {2004, 401, "S3"}})
        addAccount(id, client, 100, ymd(2010, 4, 1), 60, id * 10, ymd(2010, 4, 1), acnt);
    // Its client gone: only the deposit window lists it, first, with no name.
    addAccount(34, 999, 100, ymd(2010, 4, 1), 60, 340, ymd(2010, 4, 1), "Z34");

    // The two windows keep the account number in different columns, 1 and 2, and differ by one in
    // their totals: 3 + 500 + 4 = 507 for closing, and one more for the deposit window, which also
    // lists Z34.
    struct Case {
        const char* what;
        std::function<QWidget*()> make;
        const char* grid;
        int acntColumn;
        QStringList first, last;
        int rows;
    };
    const Case cases[] = {
        {"closing", [] { return new frmRDPrematurity; }, "ssdbgAcInfo", 1,
         {"A31", "A32", "B33", "N001-a", "N001-b", "N002-a"}, {"N250-a", "N250-b", "S1", "S2", "S3", "S4"}, 507},
        {"deposit", [] { return new frmRDMlyDeposit; }, "SSDBGAcInfo", 2,
         {"Z34", "A31", "A32", "B33", "N001-a", "N001-b"}, {"N250-a", "N250-b", "S1", "S2", "S3", "S4"}, 508},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Owned by a unique_ptr because several ASSERTs can leave the loop early, and the deposit
        // window is not among the forms TearDown deletes.
        std::unique_ptr<QWidget> w(c.make());
        w->show();
        auto* grid = child<ui::BrowseGrid>(w.get(), c.grid);
        auto* model = qobject_cast<ui::BrowseModel*>(grid->model());
        ASSERT_NE(model, nullptr);
        auto acnt = [&](int row) { return grid->item(row, c.acntColumn)->text(); };
        // One page is loaded. In the closing window 3 rows precede the N accounts, so row 199 is
        // their 197th, N099-a; in the deposit window 4 precede them, so it is the 196th, N098-b.
        EXPECT_EQ(model->rowCount(), 200);
        EXPECT_TRUE(model->canFetchMore());
        QStringList first;
        for (int r = 0; r < 6; ++r) first << acnt(r);
        EXPECT_EQ(first, c.first);
        // The page ends where the next begins: nothing twice, nothing missed.
        EXPECT_EQ(acnt(199), c.what == std::string("closing") ? "N099-a" : "N098-b");
        // The total covers the whole list while just the first page is loaded.
        EXPECT_EQ(model->totalRows(), c.rows);

        // Scrolling to the end brings the rest.
        grid->setFocus();
        // Ctrl+End goes to the last loaded row, which makes the grid ask for more. The limit of
        // four turns lets a grid that stops fetching fail below instead of looping without end.
        for (int i = 0; i < 4 && model->canFetchMore(); ++i) {
            QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
            QApplication::processEvents();
        }
        EXPECT_FALSE(model->canFetchMore());
        ASSERT_EQ(grid->rowCount(), c.rows);
        QStringList last;
        for (int r = c.rows - 6; r < c.rows; ++r) last << acnt(r);
        EXPECT_EQ(last, c.last);
        QStringList all;
        for (int r = 0; r < c.rows; ++r) all << acnt(r);
        // removeDuplicates returns how many entries it took out, so zero means no account was read
        // twice across the page borders.
        EXPECT_EQ(all.removeDuplicates(), 0);

        // The account number narrows it to one row.
        type(w.get(), "txtFilterAcntNo", "S3");
        lwLeave(w.get(), "txtFilterAcntNo");
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(acnt(0), "S3");
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
