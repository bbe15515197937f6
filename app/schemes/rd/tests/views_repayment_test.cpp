// The withdrawal-repayment view on a small agency: which accounts it lists
// and how, the filter panel narrowing them, one account's repayment and
// interest rows in the list's place, Zoom into the repayment form and the
// rows read again once it is closed.

#include "views_fixture.h"

#include <rd/repayment_form.h>
#include <rd/services.h>
#include <rd/view_repayment.h>

#include <masters/services.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <ui/modalrun.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::click;

// Checks the repayment view by writing accounts and transactions straight into the position
// database, opening a window on them and comparing the grid's texts, row keys and totals. The
// helpers below keep the account row and its transaction rows in step, since the tests touch both.
// The first tests build a window from a bare list description; the derived fixture further down
// opens the finished view with its panel and drives it by clicks.
class RepayViewTest : public RdViewTest {
protected:
    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave a view it opened through the menu. Such
        // windows are deleted before the base fixture is torn down, so they are gone while what
        // the base set up is still there.
        deleteOpenForms<ui::BrowseWindow>();
        RdViewTest::TearDown();
    }
    // A passed account with its numbers.
    static void account(int rdId, int client, const std::string& acntNo, const std::string& cardNo, dao::Date pass,
                        std::int64_t deno = 100)
    {
        addViewAccount(rdId, client, deno, pass, 12, acntNo, cardNo);
    }
    // A withdrawal row and the account's withdrawal fields as the posting leaves them.
    static void withdraw(int rdId, int tranId, dao::Date on, dao::Currency amount, double owed, dao::Currency interestOwed)
    {
        // Two writes belong together here: the type 2 transaction row and the withdrawal fields on
        // the account itself. A test that wants an account without a withdrawal calls neither.
        addTran(rdId, tranId, 2, on, amount);
        gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = ?, Wdrl_Bal = ?, WdInt_Bal = ? WHERE RD_IdNo = ?",
                       dao::opt::None, {on, amount, owed, interestOwed, rdId});
    }
    // Writes the transaction row alone and leaves RD_Main as it was. A test that adds a repayment
    // and depends on the balance owed must therefore set Wdrl_Bal itself.
    static void addTran(int rdId, int tranId, int type, dao::Date on, dao::Currency amount, bool dishonoured = false)
    {
        // The bound values follow the question marks, not the column list: a literal 0 for
        // IrRegular_Amt stands between the amount and the type. A column added here needs its
        // value at the matching place in both.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (?, ?, ?, ?, 0, ?, 0, 0, 0, 2, 0, ?)",
                       dao::opt::None, {rdId, tranId, on, amount, type, dishonoured});
    }
    static std::vector<std::vector<std::string>> rows(ui::BrowseWindow& w)
    {
        // The loop below goes by the grid's row count, so the whole result is fetched first;
        // otherwise rows not yet loaded could be missing from the comparison.
        w.model()->fetchAll();
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < w.grid()->rowCount(); ++r) out.push_back(rowTexts(w, r));
        return out;
    }

    // Answers message boxes in the user's place. It is a member, so it exists before SetUp and
    // until after TearDown. Tests that should run without a prompt end by checking that its count
    // is still 0.
    widgets::ScriptedAnswers quiet;
};

TEST_F(RepayViewTest, ListsRunningAccountsWithTheirWithdrawalByAccountCardAndPassDate)
{
    addClient(2, "Anil Kumar");
    addClient(3, "Bina Devi");
    // Account numbers sort as text: "4510" before "460".
    account(10, 2, "460", "C1", ymd(2012, 4, 1));
    // The last column adds principal and interest still owed: 1000 and 50 are listed as 1,050.00,
    // while the column before it keeps the amount withdrawn, 1,000.00.
    withdraw(10, 101, ymd(2013, 4, 15), rs(1000), 1000.0, rs(50));
    account(11, 3, "4510", "B7", ymd(2012, 5, 1), 250);
    // No withdrawal: the zero date here, Null on account 13.
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ? WHERE RD_IdNo = 11", dao::opt::None, {dao::Date()});
    account(12, 3, "4510", "A9", ymd(2012, 6, 1));
    withdraw(12, 121, ymd(2014, 1, 2), rs(125000), 100000.25, rs(0));
    account(13, 2, "4510", "A9", ymd(2011, 6, 1));

    ui::BrowseWindow w(wdlRepayAccountsDesc());
    using Row = std::vector<std::string>;
    // Accounts 13 and 12 share number and card, so the pass date alone decides between them; 11
    // has the same number but a later card, and 10 a later number. Amounts are grouped in the
    // Indian way, 1,25,000.00.
    EXPECT_EQ(rows(w), (std::vector<Row>{
                           {"4510", "A9", "01/06/2011", "100.00", "Normal", "-", "0.00", "0.00"},
                           {"4510", "A9", "01/06/2012", "100.00", "Normal", "02/01/2014", "1,25,000.00", "1,00,000.25"},
                           {"4510", "B7", "01/05/2012", "250.00", "Normal", "-", "0.00", "0.00"},
                           {"460", "C1", "01/04/2012", "100.00", "Normal", "15/04/2013", "1,000.00", "1,050.00"},
                       }));
    // The accounts were written as 10, 11, 12, 13, so the expected order is exactly the reverse
    // and a list left in order of entry would fail.
    EXPECT_EQ(keys(w), (std::vector<long>{13, 12, 11, 10}));
    // Columns count from 0. Column 6 totals the withdrawals, 1,000 + 1,25,000 = 1,26,000.00;
    // column 7 totals what is owed, 1,050.00 + 1,00,000.25 = 1,01,050.25. Rows without a
    // withdrawal add nothing.
    EXPECT_EQ(w.model()->totalText(6).toStdString(), "1,26,000.00");
    EXPECT_EQ(w.model()->totalText(7).toStdString(), "1,01,050.25");
    EXPECT_EQ(w.windowTitle().toStdString(), "Withdrawal Repayment");
    EXPECT_EQ(quiet.count(), 0u);
}

TEST_F(RepayViewTest, OnlyRunningAccountsOfAHolderOnFileAreListed)
{
    addClient(2, "Anil Kumar");
    account(10, 2, "4501", "C1", ymd(2012, 4, 1));
    // Every other status, and an account whose holder is gone.
    const std::vector<int> others{0, 2, 3, 4, 5, 6};
    // The index keeps ids and numbers distinct: k = 0 gives account 20 numbered "470", k = 5
    // account 25 numbered "475". Each also gets a withdrawal with a balance, so its status is what
    // keeps it off the list.
    for (std::size_t k = 0; k < others.size(); ++k) {
        const int rdId = 20 + static_cast<int>(k);
        account(rdId, 2, "47" + std::to_string(k), "", ymd(2012, 4, 1));
        withdraw(rdId, rdId * 10 + 1, ymd(2013, 4, 15), rs(500), 500.0, rs(0));
        gdbPos.execute("UPDATE RD_Main SET Status = ? WHERE RD_IdNo = ?", dao::opt::None, {others[k], rdId});
    }
    // No client 99 is added, so this account fails on its missing holder and not on its status.
    account(30, 99, "4801", "", ymd(2012, 4, 1));

    ui::BrowseWindow w(wdlRepayAccountsDesc());
    EXPECT_EQ(keys(w), (std::vector<long>{10}));
}

TEST_F(RepayViewTest, InAGroupOfAgenciesOnlyTheOpenAgencysAccounts)
{
    addClient(2, "Anil Kumar");
    account(10, 2, "4501", "", ymd(2012, 4, 1));
    account(11, 2, "4502", "", ymd(2012, 4, 1));
    // Account 10 keeps the agency number the fixture gave it; 11 is moved to another one, which
    // counts only while group mode is on.
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 11");

    struct Case {
        bool groupMode;
        std::vector<long> listed;
    };
    for (const Case& c : {Case{false, {10, 11}}, Case{true, {10}}}) {
        gbGroupMode = c.groupMode;
        // Description and window are made anew in each pass, after the flag is set, so neither can
        // carry over a list made under the other mode.
        ui::BrowseWindow w(wdlRepayAccountsDesc());
        EXPECT_EQ(keys(w), c.listed) << "group mode " << c.groupMode;
    }
}

TEST_F(RepayViewTest, AnAccountsRepaymentsAndInterestWithoutItsOtherRows)
{
    addClient(2, "Anil Kumar");
    account(10, 2, "4501", "", ymd(2012, 4, 1));
    withdraw(10, 101, ymd(2013, 4, 15), rs(500), 300.0, rs(0));
    // Written out of date order: listed by date.
    addTran(10, 104, 4, ymd(2013, 6, 20), dao::Currency::fromDouble(12.5));
    addTran(10, 102, 3, ymd(2013, 5, 20), rs(200));
    addTran(10, 103, 3, ymd(2013, 6, 1), rs(100), true);  // dishonoured
    addTran(10, 105, 1, ymd(2013, 6, 1), rs(100));        // a deposit
    account(11, 2, "4502", "", ymd(2012, 4, 1));
    addTran(11, 111, 3, ymd(2013, 5, 21), rs(50));  // another account's

    ui::BrowseDesc d = wdlRepayTransactionsDesc();
    // The description has one open parameter, the account. It is filled in before the window is
    // built from it.
    d.params["RdId"] = 10;
    ui::BrowseWindow w(d);
    using Row = std::vector<std::string>;
    // Two of six rows remain. The withdrawal 101, the dishonoured 103, the deposit 105 and account
    // 11's own repayment drop out; type 3 reads "Installment" and type 4 "Interest".
    EXPECT_EQ(rows(w), (std::vector<Row>{{"20/05/2013", "Installment", "200.00"}, {"20/06/2013", "Interest", "12.50"}}));
    EXPECT_EQ(keys(w), (std::vector<long>{102, 104}));
    // Repayments and interest go into one total: 200.00 + 12.50 = 212.50.
    EXPECT_EQ(w.model()->totalText(2).toStdString(), "212.50");

    // Account 12 does not exist in this test, so an unknown id must give an empty list. A second
    // window is used because the first was built for account 10.
    d.params["RdId"] = 12;
    ui::BrowseWindow none(d);
    EXPECT_EQ(none.grid()->rowCount(), 0);
}

// The view as the user has it: three holders of two families in two cities,
// three running accounts, the second with a withdrawal part repaid.
class RepayViewWindowTest : public RepayViewTest {
protected:
    void SetUp() override
    {
        RepayViewTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the inserts below would run against a fixture that was not fully set up.
        if (HasFatalFailure()) return;
        addBranch(2, "Civil Lines");
        addFamily(2, "Rao Family");
        addFamily(4, "No Members");
        addCity(21, "Agra");
        addCity(22, "Delhi");
        addLocality(31, "Karol Bagh");
        addLocality(32, "Lajpat Nagar");
        addHolder(7, "Asha Rao", "Asha Rao Post", 2, 21, 31);
        addHolder(8, "Vikram Rao", "Vikram Rao Post", 2, 22, 32);
        // Family 0 puts this holder in no family, so account 42 can be reached by subscriber,
        // branch, city or locality but not by a family.
        addHolder(9, "Meena Iyer", "Meena Iyer Post", 0, 21, 32);
        account(40, 7, "R40", "", ymd(2012, 4, 1));
        account(41, 8, "R41", "", ymd(2012, 4, 1));
        account(42, 9, "R42", "", ymd(2012, 4, 1));
        // Account 40 stays at the branch it was created with, which gives the branch filter
        // something to leave out.
        gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = 2 WHERE RD_IdNo IN (41, 42)");
        // The figures agree with the next row: 500 withdrawn less the 200 repaid leaves 300 owed.
        withdraw(41, 411, ymd(2013, 4, 15), rs(500), 300.0, rs(0));
        addTran(41, 412, 3, ymd(2013, 5, 20), rs(200));
    }
    static std::unique_ptr<ui::BrowseWindow> open() { return openView(newRDWdlRepaymentView()); }
    // Makes the list's row of account `rdId` current and zooms.
    static void choose(ui::BrowseWindow& v, long rdId)
    {
        const std::vector<long> listed = keys(v);
        const auto at = std::find(listed.begin(), listed.end(), rdId);
        // A failed ASSERT leaves this helper but not the test that called it. Callers therefore
        // assert inDetail() before they use the detail grid.
        ASSERT_NE(at, listed.end()) << "account " << rdId << " not listed";
        // Keys come in grid order, so the position found in them is also the row number.
        v.grid()->setCurrentCell(static_cast<int>(at - listed.begin()), 0);
        click(&v, "CmdZoom");
    }
};

TEST_F(RepayViewWindowTest, EachPanelValueNarrowsTheAccountList)
{
    struct Set {
        const char* control;
        const char* entry;
    };
    struct Case {
        std::vector<Set> set;
        std::vector<long> listed;
    };
    // Values combine by narrowing: Agra gives 40 and 42, Lajpat Nagar 41 and 42, both together 42.
    // The subscriber is the exception, as it sets the family aside. An account number is matched
    // whole after its outer blanks are dropped, so "R4" finds nothing although all three numbers
    // begin with it.
    const Case cases[] = {
        {{}, {40, 41, 42}},
        {{{"qdbFamily", "Rao Family"}}, {40, 41}},
        {{{"qdbFamily", "No Members"}}, {}},
        {{{"qdbSubscriber", "Meena Iyer Post"}}, {42}},
        // A chosen subscriber wins, even outside the chosen family.
        {{{"qdbFamily", "Rao Family"}, {"qdbSubscriber", "Meena Iyer Post"}}, {42}},
        {{{"qdbBrnch", "Civil Lines"}}, {41, 42}},
        {{{"txtAcntNo", "  R41 "}}, {41}},
        {{{"txtAcntNo", "R4"}}, {}},
        {{{"qdbCity", "Agra"}}, {40, 42}},
        {{{"qdbLocality", "Lajpat Nagar"}}, {41, 42}},
        {{{"qdbCity", "Agra"}, {"qdbLocality", "Lajpat Nagar"}}, {42}},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const Set& s : c.set) name += std::string(s.control) + "=" + s.entry + " ";
        SCOPED_TRACE(name);
        // Each case gets a view of its own, so no panel value is left over from the case before.
        auto v = open();
        for (const Set& s : c.set) setPanel(*v, s.control, s.entry);
        EXPECT_EQ(keys(*v), c.listed);
        EXPECT_EQ(child<QPushButton>(v.get(), "CmdZoom")->isEnabled(), !c.listed.empty());
    }
    EXPECT_EQ(quiet.count(), 0u);
}

TEST_F(RepayViewWindowTest, PickingAnAccountShowsItsRowsAndBackReturnsToTheListAsTheUserLeftIt)
{
    auto v = open();
    EXPECT_EQ(v->objectName().toStdString(), "frmViewRDWdlRepayment");
    EXPECT_EQ(v->windowTitle().toStdString(), "Withdrawal Repayment");
    setPanel(*v, "qdbBrnch", "Civil Lines");
    ASSERT_EQ(keys(*v), (std::vector<long>{41, 42}));
    // The pointer is taken while the panel is in sight, so the later checks look at the same
    // widget being hidden and shown again.
    QWidget* panel = child<QWidget>(v.get(), "fraSpecify");

    choose(*v, 41);
    ASSERT_TRUE(v->inDetail());
    auto* rows = child<ui::BrowseGrid>(v.get(), "ssdbgDeposit");
    EXPECT_EQ(rows, v->detailGrid());
    // Account 41 has two transactions, but the withdrawal 411 is not a repayment, which leaves row
    // 412.
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->item(0, 1)->text().toStdString(), "Installment");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(child<QWidget>(v.get(), "SSDBGAcInfo")->isVisible());
    EXPECT_TRUE(child<QPushButton>(v.get(), "cmdBack")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), rows);
    // One account's columns whole, Amount and its total in sight.
    QCoreApplication::processEvents();
    EXPECT_EQ(rows->horizontalScrollBar()->maximum(), 0);
    const QHeaderView* h = rows->horizontalHeader();
    // The right edge of column 2 is its position plus its width, and it must lie within the
    // viewport. The events processed above let the layout settle before anything is measured.
    EXPECT_LE(h->sectionViewportPosition(2) + h->sectionSize(2), rows->viewport()->width());

    // An account opened meanwhile at another desk shows after Back; the branch stays chosen.
    account(43, 9, "R43", "", ymd(2012, 4, 1));
    gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = 2 WHERE RD_IdNo = 43");
    click(v.get(), "cmdBack");
    // Qt carries out deleteLater() only when a deferred delete event is delivered, so it is sent
    // by hand here. The detail grid may be gone afterwards, so the pointer taken from it is not
    // used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(v->inDetail());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(child<widgets::QDBCombo>(v.get(), "qdbBrnch")->text().toStdString(), "Civil Lines");
    EXPECT_EQ(keys(*v), (std::vector<long>{41, 42, 43}));
    EXPECT_FALSE(child<QPushButton>(v.get(), "cmdBack")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), v->grid());
    QCoreApplication::processEvents();
    EXPECT_EQ(v->grid()->horizontalScrollBar()->maximum(), 0);  // the list's columns whole again

    // No withdrawal: no rows, nothing to zoom into, Back still returns.
    choose(*v, 42);
    ASSERT_TRUE(v->inDetail());
    EXPECT_EQ(v->detailGrid()->rowCount(), 0);
    EXPECT_FALSE(v->cmdZoom()->isEnabled());
    click(v.get(), "cmdBack");
    EXPECT_FALSE(v->inDetail());
    EXPECT_EQ(quiet.count(), 0u);
}

TEST_F(RepayViewWindowTest, ZoomOpensTheRepaymentFormOnTheRowAndItsRowsAreReadAgainWhenItCloses)
{
    createRatesTables();
    // The rate applies from 2005, before any date used for this account, so the form finds one in
    // force.
    gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_WInterest) VALUES (?, 12)", dao::opt::None, {ymd(2005, 1, 1)});
    addTran(41, 413, 3, ymd(2013, 6, 20), rs(100));
    // Balance and instalment count are brought in line with the rows by hand: 500 less 200 and 100
    // leaves 200, after two repayments.
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Bal = 200, Lst_Inst = 2 WHERE RD_IdNo = 41");
    auto v = open();
    choose(*v, 41);
    ASSERT_TRUE(v->inDetail());
    ui::BrowseGrid* rows = v->detailGrid();
    ASSERT_EQ(rows->rowCount(), 2);
    rows->setCurrentCell(1, 0);

    // The latest repayment, 100 on 20/06/2013, changed to 150 in the form.
    bool shown = false;
    // The runner takes the place of the modal loop, so the click on Zoom does not return until
    // this function has worked the form through and returned.
    ui::setWindowRunner([&](QWidget* d) {
        shown = true;
        d->show();
        d->activateWindow();
        QApplication::setActiveWindow(d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_NE(qobject_cast<frmRDWithDrawalInst*>(d), nullptr);
        // The current row is the second one, so 100 shows that the form opened on that repayment;
        // the first would show 200.
        EXPECT_EQ(child<widgets::RealBox>(d, "mhrInstallments")->currency(), rs(100));
        EXPECT_FALSE(v->isEnabled()) << "the view waits for the form";
        masters::testing::type(d, "mhrInstallments", "150");
        QTest::keyClick(child<QLineEdit>(d, "mhrInstallments"), Qt::Key_Tab);
        click(d, "cmdOk");
        // The answer has to be queued first, because the question is asked during the click on
        // cmdCancel.
        quiet.yes();  // "Quit Y/N"
        click(d, "cmdCancel");
        d->hide();
        return 0;
    });
    click(v.get(), "CmdZoom");
    // The runner holds references to locals of this test, so it is taken out before they go out of
    // scope.
    ui::setWindowRunner({});
    // The checks on the form sit inside the runner. Had no form opened they would have been
    // skipped silently, and this line catches that.
    ASSERT_TRUE(shown);
    EXPECT_TRUE(v->isEnabled());
    EXPECT_TRUE(v->inDetail());
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->item(1, 0)->text().toStdString(), "20/06/2013");
    EXPECT_EQ(rows->item(1, 2)->text().toStdString(), "150.00");
    EXPECT_EQ(rows->currentRow(), 1);
}

TEST_F(RepayViewWindowTest, TheViewsMenuOpensIt)
{
    registerForms();
    const shell::MenuEntry* entry = menuEntryFor("frmViewRDWdlRepayment");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->parent, "mnuViewsRD");
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    QPointer<QWidget> view;
    // openForm() hands back no window, so the view is looked up by object name among all widgets
    // of the application.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "frmViewRDWdlRepayment") view = w;
    ASSERT_FALSE(view.isNull());
    auto* browse = qobject_cast<ui::BrowseWindow*>(view.data());
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(keys(*browse), (std::vector<long>{40, 41, 42}));
    EXPECT_EQ(quiet.count(), 0u);
    // No local owner holds this window, so the test deletes it itself; TearDown covers the case
    // where an ASSERT above ended the test early.
    delete view.data();
}

}  // namespace
}  // namespace kd::schemes::rd::testing
