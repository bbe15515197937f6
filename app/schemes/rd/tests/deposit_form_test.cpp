// The RD deposit window: the account list, what an account shows when it is
// picked, the late-deposit question and the amounts, the Deposit command's
// refusals, and the deposits it takes and removes through clsRDDeposit.
#include "rd_deposit_fixture.h"

#include <kd/data/rules_ids.h>
#include <shell/sysadmn.h>
#include <rd/services.h>
#include <shell/forms.h>

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>

namespace kd::schemes::rd::testing {
namespace {

// Helpers for the tests that drive the deposit window. They are meant to run before the account is
// picked or zoomed, because they write straight to the database and the window shows what it reads
// at that moment. The posting tests further down build on this class, so a change to the account
// set up here moves the expected figures in both groups.
class DepositFormTest : public RdDepositTest {
protected:
    // A passed account of 500 a month opened last month, one instalment
    // paid: due on the 1st of this month, so a deposit today is on time.
    void addCurrentAccount(int rdId, const std::string& acntNo, int client = 2)
    {
        // With today at 17/12/2026 the account is opened and passed on 01/11/2026 and is next due
        // on 01/12/2026. Its opening deposit gets transaction number rdId * 10, so account 1 owns
        // row 10 and account 2 row 20. The posting tests count on from these numbers.
        addRunning(rdId, client, 500, monthFromNow(-1, 1), 1, rdId * 10, monthFromNow(-1, 1), acntNo);
    }
    // Changes columns of an account already written. The assignments text goes into the statement
    // as it stands, with one question mark for each entry of values and in the same order.
    static void setAccount(int rdId, const std::string& assignments, const std::vector<dao::Variant>& values)
    {
        // The account number is added to a copy, last, since its question mark in the WHERE clause
        // comes after those of the assignments. Values given out of order would land in the wrong
        // columns.
        std::vector<dao::Variant> p = values;
        p.emplace_back(rdId);
        gdbPos.execute("UPDATE RD_Main SET " + assignments + " WHERE RD_IdNo = ?", dao::opt::None, p);
    }
    // Reads one column of the account row back from the database and not from the window, so a
    // test sees what was stored whatever the boxes show.
    static dao::Variant account(int rdId, const std::string& field)
    {
        return value(gdbPos, "SELECT " + field + " FROM RD_Main WHERE RD_IdNo = ?", {rdId});
    }
};

TEST_F(DepositFormTest, ListsEveryAccountByHolderAndShowsThePickedOne)
{
    // The account ids run against the expected listing: RD200 is 1, RD100 is 2 and RD050 is 3. A
    // list left in the order of the ids would fail the checks on the rows.
    addCurrentAccount(1, "RD200", 3);
    addCurrentAccount(2, "RD100", 2);
    addRunning(3, 2, 200, monthFromNow(-2, 1), 2, 30, dao::Date(), "RD050");  // not passed yet
    // The amounts are large enough to need a thousands separator, and the balance has one decimal,
    // so both the grouping and the filling up to two decimals can be seen.
    setAccount(1, "Deno_Amt = ?, Regular_Bal = ?", {dao::Variant(rs(1500)), dao::Variant(*dao::Currency::parse("12345.5"))});
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "RD Deposit");
    auto* grid = child<ui::BrowseGrid>(form, "SSDBGAcInfo");
    ASSERT_EQ(form->accountRows(), 3);
    // Client 2 is Anil Kapoor and client 3 Bela Rao, so Anil's two accounts come before Bela's
    // one, and RD050 stands before RD100 within the same holder.
    EXPECT_EQ(grid->item(0, 2)->text().toStdString(), "RD050");
    EXPECT_EQ(grid->item(1, 2)->text().toStdString(), "RD100");
    EXPECT_EQ(grid->item(2, 2)->text().toStdString(), "RD200");
    EXPECT_EQ(grid->item(2, 0)->text().toStdString(), "Bela Rao");
    EXPECT_EQ(grid->item(1, 5)->text().toStdString(), "500.00");
    // Amounts grouped as every amount the program shows.
    EXPECT_EQ(grid->item(2, 5)->text().toStdString(), "1,500.00");
    EXPECT_EQ(grid->item(2, 7)->text().toStdString(), "12,345.50");
    EXPECT_EQ(grid->item(0, 4)->text(), dmyText(monthFromNow(-2, 1))) << "not passed: the opening date";
    EXPECT_EQ(grid->item(1, 8)->text(), dmyText(monthFromNow(0, 1)));
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_TRUE(grid->isColumnHidden(9));

    pick("RD100");
    EXPECT_TRUE(form->accountShown());
    // Today, 17/12/2026, lies in the same month as the due date 01/12/2026. The deposit therefore
    // counts as on time and picking the account asks nothing.
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(text("txtAcntNo").toStdString(), "RD100");
    EXPECT_EQ(money("MhRAmt"), rs(500));
    EXPECT_EQ(date("MhDDueDate"), monthFromNow(0, 1));
    EXPECT_EQ(date("mhdLstDepoDate"), monthFromNow(-1, 1));
    EXPECT_EQ(date("MhDAcSDate"), monthFromNow(-1, 1));
    EXPECT_EQ(date("MhDDepDate"), ymd(2026, 12, 17));  // today
    EXPECT_EQ(text("qdbDeposit").toStdString(), "Cash");
    EXPECT_EQ(text("MhRmnths").toStdString(), "0");
    EXPECT_EQ(text("qdbSubscriber").toStdString(), "Anil Kapoor");
    EXPECT_FALSE(enabled("qdbSubscriber"));
    EXPECT_FALSE(enabled("txtChequeNo"));
    EXPECT_FALSE(enabled("qdbBankCode"));
    EXPECT_FALSE(enabled("cmdDelete")) << "a new deposit has nothing to remove";
    EXPECT_TRUE(enabled("cmdPostDeposit"));

    // Back to the list; an account not passed yet says so and cannot lose a deposit.
    click(form, "cmdBack");
    // Going back must also release the subscriber box, which is disabled while an account is
    // shown. Otherwise the list could not be narrowed for the next pick.
    EXPECT_FALSE(form->accountShown());
    EXPECT_TRUE(enabled("qdbSubscriber"));
    pick("RD050");
    EXPECT_EQ(answers.last().text, "Status : Not Passed");
    EXPECT_FALSE(enabled("cmdDelete"));
}

// Tab walks the deposit's boxes in reading order and passes over the greyed
// figures; the cheque's boxes join once the deposit is by cheque.
TEST_F(DepositFormTest, TabWalksTheDepositsBoxesInReadingOrder)
{
    addCurrentAccount(1, "RD100");
    open();
    pick("RD100");
    // Starts from the months box on every call and notes the box reached after each Tab, so the
    // months box itself is not in the result. The key goes to whichever widget has the focus at
    // that moment, which lets the walk follow the window's own tab order.
    auto walk = [&](int steps) {
        std::vector<std::string> out;
        child<QWidget>(form, "MhRmnths")->setFocus();
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            out.push_back(QApplication::focusWidget()->objectName().toStdString());
        }
        return out;
    };
    // Three steps are enough to show that the cheque's boxes are skipped in a cash deposit: the
    // walk goes from the way of payment straight to the due collection.
    EXPECT_EQ(walk(3), (std::vector<std::string>{"MhDDepDate", "qdbDeposit", "mhrDueColl"}));
    type(form, "qdbDeposit", "Cheque");
    // Tab leaves the payment box before the next walk begins, so the choice of Cheque has been
    // taken in by then. The four cheque boxes now lie between the payment and the due collection,
    // which makes seven steps.
    QTest::keyClick(child<QWidget>(form, "qdbDeposit"), Qt::Key_Tab);
    EXPECT_EQ(walk(7), (std::vector<std::string>{"MhDDepDate", "qdbDeposit", "txtChequeNo", "txtChequeDate",
                                                 "qdbBankCode", "txtBankName", "mhrDueColl"}));
}

// A cheque on a bank not yet in the master: Insert on the bank list opens the
// bank master, and the bank saved there is the deposit's, its name shown.
TEST_F(DepositFormTest, InsertOnTheBankListAddsABankThroughTheBankMaster)
{
    // the user holds the masters' right, which the bank master asks
    struct MastersRight {
        // The member is initialised before the constructor body runs, so it holds the right as it
        // was before the change to 1. The destructor puts it back even when an ASSERT leaves the
        // test early, and later tests do not inherit the right.
        long before = kd::glEditRight;
        MastersRight() { kd::glEditRight = 1; }
        ~MastersRight() { kd::glEditRight = before; }
    } mastersRight;
    addCurrentAccount(1, "RD100");
    open();
    pick("RD100");
    type(form, "qdbDeposit", "Cheque");
    QTest::keyClick(child<QWidget>(form, "qdbDeposit"), Qt::Key_Tab);
    auto* bank = child<widgets::QDBCombo>(form, "qdbBankCode");
    ASSERT_TRUE(bank->isEnabled());
    bank->setFocus();
    QTest::keyClick(bank, Qt::Key_Insert);
    QWidget* master = nullptr;
    // The bank master opens as a window of its own and no pointer to it is handed back, so it is
    // looked up by object name among the top-level windows. The visibility test passes over a
    // hidden one of the same name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmBankMaster" && w->isVisible()) master = w;
    ASSERT_NE(master, nullptr) << "Insert opens the bank master";
    type(master, "txtBankCode", "UCO");
    type(master, "txtBankName", "UCO Bank");
    click(master, "cmdOk");
    // Closing the master with OK must fill both boxes of the deposit, the code in the bank list
    // and the name beside it, without a second choice by the user.
    EXPECT_EQ(bank->text().toStdString(), "UCO");
    EXPECT_EQ(text("txtBankName").toStdString(), "UCO Bank");
    // The new bank is looked for in the common database, not in the one that holds the accounts,
    // and must be there exactly once.
    EXPECT_EQ(value(gdbCommon, "SELECT COUNT(*) FROM Bank_Mast WHERE Bank_Name = ?", {std::string("UCO Bank")}).toLong(), 1);
}

TEST_F(DepositFormTest, ASubscriberOrAnAccountNumberNarrowsTheList)
{
    addCurrentAccount(1, "RD200", 3);
    addCurrentAccount(2, "RD100", 2);
    // An account number with a quote in it would break a filter that pasted the text into its SQL
    // unescaped.
    addCurrentAccount(3, "O'1", 2);
    open();
    auto* subscriber = child<widgets::QDBCombo>(form, "qdbSubscriber");
    // The client list is read when it is first used and not when the window opens. The check after
    // the choice below sees the other half of this, that the rows have then been read.
    EXPECT_FALSE(subscriber->rowsRead()) << "opening the window reads no client";
    EXPECT_EQ(form->accountRows(), 3);
    masters::testing::choose(form, "qdbSubscriber", "Bela Rao");
    EXPECT_TRUE(subscriber->rowsRead());
    EXPECT_EQ(form->accountRows(), 1);
    EXPECT_EQ(form->rowAccountId(0), 1);
    // The subscriber filter has to be emptied and left first. Account O'1 belongs to client 2
    // while the filter stands on Bela Rao, client 3, so the two together would match no account.
    type(form, "qdbSubscriber", "");
    QTest::keyClick(child<QWidget>(form, "qdbSubscriber"), Qt::Key_Tab);
    type(form, "txtFilterAcntNo", "O'1");
    QTest::keyClick(child<QWidget>(form, "txtFilterAcntNo"), Qt::Key_Return);
    ASSERT_EQ(form->accountRows(), 1) << "a quote is matched as text";
    EXPECT_EQ(form->rowAccountId(0), 3);
}

TEST_F(DepositFormTest, AHeadingsMenuSortsTheListByWhatTheColumnShows)
{
    // The three accounts differ in both sorted columns: RD200 has 500 and starts on 01/11/2026,
    // RD100 has 100 and 01/09/2026, RD050 has 200 and 01/10/2026. Each sort below therefore has
    // one right answer.
    addCurrentAccount(1, "RD200", 3);
    addRunning(2, 2, 100, monthFromNow(-3, 1), 3, 20, monthFromNow(-3, 1), "RD100");
    addRunning(3, 2, 200, monthFromNow(-2, 1), 2, 30, dao::Date(), "RD050");  // not passed: starts on its opening
    open();
    auto* grid = child<ui::BrowseGrid>(form, "SSDBGAcInfo");
    // Reads the account numbers from the grid itself, top to bottom, so the comparison is made on
    // the order the user sees.
    auto listed = [&] {
        QStringList a;
        for (int r = 0; r < grid->rowCount(); ++r) a << grid->item(r, 2)->text();
        return a;
    };
    // The heading is clicked first because the menu action carries no column of its own. Emitting
    // the header's signal stands in for the mouse click, and triggering the action for the choice
    // in the menu.
    auto sortBy = [&](int column, const char* action) {
        grid->horizontalHeader()->sectionClicked(column);
        form->findChild<QAction*>(action)->trigger();
    };
    EXPECT_EQ(listed(), (QStringList{"RD050", "RD100", "RD200"}));
    sortBy(5, "subMnuDescen");
    // By amount downwards the order is 500, 200, 100.
    EXPECT_EQ(listed(), (QStringList{"RD200", "RD050", "RD100"}));
    sortBy(4, "subMnuAscen");
    // By starting date upwards the order is 01/09, 01/10, 01/11. RD050 has no passing date and
    // takes its place by its opening date, the one its row shows.
    EXPECT_EQ(listed(), (QStringList{"RD100", "RD050", "RD200"}));
    sortBy(4, "subMnuDescen");
    EXPECT_EQ(listed(), (QStringList{"RD200", "RD050", "RD100"}));
    // The order stays as the list is narrowed.
    masters::testing::choose(form, "qdbSubscriber", "Anil Kapoor");
    // Of Anil's two accounts RD050 starts on 01/10 and RD100 on 01/09, so the descending order by
    // date puts RD050 first.
    EXPECT_EQ(listed(), (QStringList{"RD050", "RD100"}));
}

TEST_F(DepositFormTest, EachPickLoadsTheAccountItShowsNothingCarriedOver)
{
    addCurrentAccount(1, "RD100");
    addCurrentAccount(2, "RD200");
    // The first owes interest on a withdrawal and has a collection still due.
    setAccount(1, "WdInt_Date = ?, WdInt_Bal = ?", {monthFromNow(-1, 10), rs(45)});
    // The collection still due is kept on the deposit row and not on the account, so it is set in
    // RD_Tran. The account has a single row there, its opening deposit.
    gdbPos.execute("UPDATE RD_Tran SET Due_Collection = ? WHERE RD_Idno = 1", dao::opt::None, {rs(120)});
    open();
    pick("RD100");
    EXPECT_EQ(money("MhRWdlIntDueAmt"), rs(45));
    EXPECT_EQ(date("MhDWdlIntDueDate"), monthFromNow(-1, 10));
    EXPECT_EQ(money("MhrPrevDue"), rs(120));
    // A date and a due collection are typed and then abandoned with Back. Together with the stored
    // interest and due of RD100 they are the leftovers that the next pick must not show.
    type(form, "MhDDepDate", dmyText(monthFromNow(0, 1)));
    type(form, "mhrDueColl", "100");
    click(form, "cmdBack");

    pick("RD200");
    // RD200 has none of these amounts, so each box has to be actively reset. A loader that filled
    // only the boxes it had values for would leave RD100's 45 and 120 standing here.
    EXPECT_EQ(money("MhRWdlIntDueAmt"), dao::Currency());
    EXPECT_FALSE(date("MhDWdlIntDueDate").has_value());
    EXPECT_EQ(money("MhrPrevDue"), dao::Currency());
    EXPECT_EQ(money("mhrDueColl"), dao::Currency());
    EXPECT_EQ(date("MhDDepDate"), ymd(2026, 12, 17));  // today
    EXPECT_EQ(text("txtAcntNo").toStdString(), "RD200");
    expectConsistent(1);
    expectConsistent(2);
}

TEST_F(DepositFormTest, AnAccountWhoseLatestExtensionIsWithoutDepositTakesNone)
{
    // Entries are joined one after another in the account's extension text, and the last one
    // decides. The account with d1 + w2 is refused although its first entry would let it through,
    // while w1 + d2 is accepted in spite of its first.
    const std::string d1 = "1[01/01/2030]D1$", w1 = "1[01/01/2030]W1$";
    const std::string d2 = "2[01/01/2031]D1$", w2 = "2[01/01/2031]W1$";
    struct Case {
        std::string extensions;
        bool refused;
    };
    const Case cases[] = {{d1 + w2, true}, {w1 + d2, false}, {w1, true}, {d1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extensions);
        addCurrentAccount(1, "RD100");
        setAccount(1, "Extn_Type = ?", {c.extensions});
        // An advance cheque due does not open the way either.
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Amnt, NoOfMonths, Deposit, Return, "
                       "Exhaust) VALUES (1, 'RD100', 7001, ?, ?, 1, 0, 0, 0)",
                       dao::opt::None, {monthFromNow(0, 1), rs(500)});
        // Cleared before the window opens, so the counts below take in whatever the opening and
        // the pick say, and nothing from the round before.
        answers.clear();
        open();
        pick("RD100");
        if (c.refused) {
            // The count is asserted before the text is read, so the refusal is known to be there
            // and to be the only message.
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text,
                      "Can't Deposit because RD has been extended by WITHOUT DEPOSIT option, You can change only due "
                      "date by EDIT DUE DATE option from here...");
            EXPECT_FALSE(form->accountShown());
        } else {
            EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
            EXPECT_TRUE(form->accountShown());
        }
        expectConsistent(1);
        // The window goes before its account does. The next round writes account 1 with the same
        // numbers again, so the rows of all three tables are emptied here as well.
        delete form.data();
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        gdbPos.execute("DELETE FROM RDAdvChq");
    }
}

TEST_F(DepositFormTest, OnlyAnAdvanceChequeNotYetUsedNorReturnedIsOffered)
{
    struct Case {
        const char* what;
        bool deposited, returned, exhausted;
        bool offered;
    };
    // The deposited and the returned mark each rule the cheque out. The exhausted mark alone does
    // not.
    const Case cases[] = {
        {"unused", false, false, false, true},
        {"already deposited", true, false, false, false},
        {"returned", false, true, false, false},
        // The last cheque of a run is still to be presented.
        {"last of its run", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addCurrentAccount(1, "RD100");
        // The cheque is written for 1450 although three instalments of 500 make 1500. The
        // difference shows which of the two figures the window uses for the deposit amount.
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Cheque_Date, DateOfChqRec, Bank_name, "
                       "Amnt, NoOfMonths, Deposit, Return, Exhaust) VALUES (1, 'RD100', 4711, ?, ?, ?, 'Canara Bank', ?, "
                       "3, ?, ?, ?)",
                       dao::opt::None,
                       {monthFromNow(0, 1), monthFromNow(0, 1), monthFromNow(-1, 20), dao::Currency::fromWhole(1450),
                        c.deposited, c.returned, c.exhausted});
        open();
        pick("RD100");
        // isVisibleTo asks whether the label would be seen with the form shown, so the check
        // depends on the label's own state and not on whether the window is on the screen.
        EXPECT_EQ(child<QLabel>(form, "lblDepAdvChq")->isVisibleTo(form), c.offered);
        if (c.offered) {
            EXPECT_EQ(text("txtChequeNo").toStdString(), "4711");
            EXPECT_EQ(text("txtBankName").toStdString(), "Canara Bank");
            EXPECT_EQ(text("qdbDeposit").toStdString(), "Cheque");
            EXPECT_EQ(text("MhRmnths").toStdString(), "3");
            EXPECT_EQ(date("MhdChqRec"), monthFromNow(-1, 20));
            EXPECT_TRUE(enabled("txtChequeNo"));
            // The amounts are worked out again from the months: three on time.
            EXPECT_EQ(money("mhrDepAmount"), rs(1500));
            EXPECT_EQ(money("MhrPnlt"), dao::Currency());
        } else {
            // With no cheque to offer, the window must look as it does for an account that has
            // none: cash, no number and no months proposed.
            EXPECT_EQ(text("txtChequeNo").toStdString(), "");
            EXPECT_EQ(text("qdbDeposit").toStdString(), "Cash");
            EXPECT_EQ(text("MhRmnths").toStdString(), "0");
        }
        expectConsistent(1);
        delete form.data();
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        gdbPos.execute("DELETE FROM RDAdvChq");
    }
}

TEST_F(DepositFormTest, ALateDepositAsksPenaltyOrGapAndWorksOutItsAmounts)
{
    // Due three months ago: three instalments paid today are 3, 2 and 1 months late.
    addRunning(1, 2, 500, monthFromNow(-4, 1), 1, 10, monthFromNow(-4, 1), "RD100");
    open();
    // The answer is set before the pick because the question already comes up there. The first
    // field chooses between penalty (false) and gap (true), the second says how the question was
    // closed.
    optionAnswer = {false, OptionAnswer::Ok};
    pick("RD100");
    EXPECT_EQ(optionAsked, 1) << "today's date is already late";
    enter(dao::Date::today(), 3);
    EXPECT_EQ(text("MhRmnths").toStdString(), "3") << messageTexts(answers) << optionAsked << text("MhDDepDate").toStdString() << text("MhDDueDate").toStdString()<< text("MhDMatDate").toStdString();
    EXPECT_EQ(money("mhrDepAmount"), rs(1500));
    // The account is due on 01/09/2026 and paid on 17/12/2026. The months late add up to 3 + 2 + 1
    // = 6, and 30 over 6 comes to 5 for each month late on an instalment of 500.
    EXPECT_EQ(money("MhrPnlt"), rs(30));
    EXPECT_EQ(money("MhRRebate"), dao::Currency());
    EXPECT_EQ(money("MhRTotAmt"), rs(1530));
    EXPECT_EQ(money("mhrICTPenalty"), rs(30));
    EXPECT_EQ(child<widgets::IntBox>(form, "mhiICTMnthCnt")->value(), 3);

    // The same deposit as a gap: no penalty.
    optionAnswer = {true, OptionAnswer::Ok};
    // The count is taken afresh because the steps above have already asked. What matters is the
    // increase by one, not the total.
    const int before = optionAsked;
    enter(dao::Date::today(), 3);
    EXPECT_EQ(optionAsked, before + 1) << "a date typed again is asked about again";
    EXPECT_EQ(money("MhrPnlt"), dao::Currency());
    EXPECT_EQ(money("MhRTotAmt"), rs(1500));

    // Cancelled: the amounts stay as they were and the Deposit command stops.
    optionAnswer = {false, OptionAnswer::Cancel};
    // The total of 1500 left by the gap answer is what must survive the cancelling. The command
    // may neither work the amounts out again nor write a row, so the account keeps its opening
    // deposit alone.
    type(form, "MhDDepDate", dmyText(dao::Date::today()));
    answers.clear();
    click(form, "cmdPostDeposit");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(money("MhRTotAmt"), rs(1500));
    EXPECT_EQ(deposits(1), 1);
    expectConsistent(1);
}

TEST_F(DepositFormTest, ADepositTooLongInDefaultIsRefused)
{
    addRunning(1, 2, 500, monthFromNow(-7, 1), 1, 10, monthFromNow(-7, 1), "RD100");  // due six months ago
    open();
    pick("RD100");
    EXPECT_EQ(answers.last().text, "a/c Defaulted for more then 5 months...Can'nt revive");
    // The refusal comes in place of the question: a deposit that cannot be taken has no use for a
    // choice between penalty and gap.
    EXPECT_EQ(optionAsked, 0);
    // One month is typed so that the command does not stop at the check for missing months and
    // gets as far as the default.
    type(form, "MhRmnths", "1");
    answers.clear();
    click(form, "cmdPostDeposit");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "a/c Defaulted for more then 5 months...Can'nt revive");
    EXPECT_EQ(deposits(1), 1);
    expectConsistent(1);

    // Five months late is asked about, not refused.
    delete form.data();
    addRunning(2, 2, 500, monthFromNow(-6, 1), 1, 20, monthFromNow(-6, 1), "RD200");
    answers.clear();
    open();
    pick("RD200");
    // This account is due on 01/07/2026, five months back, against 01/06/2026 for the refused one.
    // The two accounts hold the limit from both sides.
    EXPECT_EQ(optionAsked, 1);
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
}

TEST_F(DepositFormTest, EachRefusalOfTheDepositCommandSaysWhyAndWritesNothing)
{
    // One round per case: account changes the stored row before the window is opened, user makes
    // the entries after the pick. An empty title means the title is not checked.
    struct Case {
        const char* what;
        std::function<void()> account;  // after the account is written
        std::function<void()> user;     // on the picked account
        std::string message;
        std::string title;
    };
    // Each entry is valid except in the point it tests, so that no other check answers first. The
    // maturity case shows it: the term ends on 02/12/2026 and the deposit is dated 03/12/2026,
    // which is past maturity but still before today, 17/12/2026.
    const Case cases[] = {
        {"no months", [] {}, [] {}, "Invalid No of Months", "VELTRA"},
        {"before the last deposit", [] {},
         [this] {
             type(form, "MhRmnths", "1");
             // The last deposit is dated 01/11/2026, so 31/10/2026 is the latest date that must be
             // refused.
             type(form, "MhDDepDate", dmyText(monthFromNow(-1, 1).addDays(-1)));
         },
         "Invalid deposit date!! Can't Be less than last deposit date", ""},
        {"no date", [] {},
         [this] {
             type(form, "MhRmnths", "1");
             type(form, "MhDDepDate", "");
         },
         "Invalid deposit date", ""},
        {"collection due above the net amount", [] {},
         [this] {
             enter(monthFromNow(0, 1), 1);
             // The net deposit is 500, and 500.01 is the smallest amount above it.
             type(form, "mhrDueColl", "500.01");
         },
         "Collection Due can't be more than net deposit", ""},
        {"cheque without number", [] {},
         [this] {
             enter(monthFromNow(0, 1), 1);
             type(form, "qdbDeposit", "Cheque");
             type(form, "txtBankName", "Canara Bank");
         },
         "Cheque No can't be Empty", "Kalvo Dunet"},
        {"cheque without bank", [] {},
         [this] {
             enter(monthFromNow(0, 1), 1);
             type(form, "qdbDeposit", "Cheque");
             type(form, "txtChequeNo", "123456");
         },
         "Bank Name can't be Empty", "Kalvo Dunet"},
        {"after today", [] {}, [this] { enter(dao::Date::today().addDays(1), 1); }, "Deposit Date can't be after today",
         ""},
        {"after maturity", [] { setAccount(1, "Mat_Date = ?", {monthFromNow(0, 2)}); },
         [this] { enter(monthFromNow(0, 3), 1); }, "You can't Deposit after the Date Of Maturity", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addCurrentAccount(1, "RD100");
        c.account();
        // Five columns that a posting could touch are joined into one text and compared in one go.
        // It is taken after the case has changed its account, since the maturity case rewrites
        // Mat_Date itself and that must not count as a change made by the command.
        const std::string mainBefore =
            value(gdbPos, "SELECT Deno_Cnt || '/' || Regular_Bal || '/' || FUP_Date || '/' || Mat_Date || '/' || "
                          "DLT_Calc FROM RD_Main WHERE RD_IdNo = 1")
                .toString();
        open();
        pick("RD100");
        c.user();
        // The pick and the entries may have raised messages of their own, so they are dropped here
        // and what follows comes from the command.
        answers.clear();
        click(form, "cmdPostDeposit");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message) << messageTexts(answers);
        if (!c.title.empty()) { EXPECT_EQ(answers.last().title, c.title); }
        EXPECT_TRUE(form->accountShown()) << "the window stays on the account";
        EXPECT_EQ(deposits(1), 1);
        EXPECT_EQ(value(gdbPos, "SELECT Deno_Cnt || '/' || Regular_Bal || '/' || FUP_Date || '/' || Mat_Date || '/' || "
                                "DLT_Calc FROM RD_Main WHERE RD_IdNo = 1")
                      .toString(),
                  mainBefore);
        expectConsistent(1);
        delete form.data();
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
    }
}

TEST_F(DepositFormTest, AClosedOrTransferredAccountIsRefusedAsItIsChosen)
{
    struct Case {
        int status;
        std::string message;
    };
    // The status numbers are checked against the words in the messages: 2 Transferred, 3 Matured,
    // 4 Prematured, 5 Expired. The range-based for keeps this temporary list alive until the loop
    // ends.
    for (const Case& c : {Case{4, "Can't Deposit, Status : Prematured"}, Case{3, "Can't Deposit, Status : Matured"},
                          Case{2, "Can't Deposit, Status : Transferred"}, Case{5, "Can't Deposit, Status : Expired"}}) {
        SCOPED_TRACE(c.message);
        addCurrentAccount(1, "RD100");
        setAccount(1, "Status = ?", {c.status});
        open();
        answers.clear();
        pick("RD100");
        ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
        EXPECT_EQ(answers.last().text, c.message);
        // Nothing was opened for entry: the window stays on its list.
        EXPECT_FALSE(form->accountShown());
        // Both sides are checked: the list must still be there to pick from, and the Deposit
        // command must not be in reach for an account that takes no deposit.
        EXPECT_TRUE(child<ui::BrowseGrid>(form, "SSDBGAcInfo")->isVisible());
        EXPECT_FALSE(child<QWidget>(form, "cmdPostDeposit")->isVisible());
        EXPECT_EQ(deposits(1), 1);
        delete form.data();
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
    }
    // A running account of the same list still opens.
    addCurrentAccount(1, "RD100");
    // The same account number without a closing status shows that the refusals above come from the
    // status and from nothing else in the account.
    open();
    answers.clear();
    pick("RD100");
    EXPECT_TRUE(form->accountShown());
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
}

TEST_F(DepositFormTest, EditDueDateWaitsForTheDueDateWindowAndListsTheNewDueDate)
{
    // The due-date window is opened through the table of registered forms, which lies outside this
    // test's own object. The names are taken out again at the end so that they do not stay behind
    // for other tests.
    registerForms();
    // Passed on 15/06/2011 with June paid: next due 15/07/2011.
    addRunning(10, 2, 100, ymd(2011, 6, 15), 1, 100, ymd(2011, 6, 15), "4501");
    open();
    auto* grid = child<ui::BrowseGrid>(form, "SSDBGAcInfo");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 8)->text(), "15/07/2011");
    grid->setCurrentCell(0, 0);
    click(form, "cmdEditDueDate");

    // A QPointer turns null by itself when the dialog is deleted, so it does not dangle once the
    // window has been closed.
    QPointer<QDialog> due;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmRDEditDueDate" && w->isVisible()) due = qobject_cast<QDialog*>(w);
    ASSERT_FALSE(due.isNull()) << "the due-date window is open";
    // The due-date window does not block the test's own code. Waiting is done by disabling the
    // deposit window, which has to be enabled again on both ways out, OK and Cancel.
    EXPECT_FALSE(form->isEnabled()) << "the deposit window waits for it";
    EXPECT_EQ(grid->item(0, 8)->text(), "15/07/2011");

    type(due, "mhdNewDueDate", "03/10/2011");
    QTest::keyClick(child<QLineEdit>(due, "mhdNewDueDate"), Qt::Key_Tab);
    click(due, "cmdOk");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_TRUE(form->isEnabled());
    ASSERT_EQ(grid->rowCount(), 1);
    // The date typed is 03/10/2011, but the account started on the 15th and its dues keep that
    // day, so the stored due date becomes 15/10/2011.
    EXPECT_EQ(grid->item(0, 8)->text(), "15/10/2011");
    // The due date moves three months on, from July to October. With June already paid the count
    // goes from 1 to 4.
    EXPECT_EQ(grid->item(0, 6)->text(), "4");

    // Cancelled, the window is given back as it was.
    grid->setCurrentCell(0, 0);
    click(form, "cmdEditDueDate");
    EXPECT_FALSE(form->isEnabled());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmRDEditDueDate" && w->isVisible()) due = qobject_cast<QDialog*>(w);
    ASSERT_FALSE(due.isNull());
    // Cancel must enable the deposit window as OK does, and leave the due date in the list at the
    // value saved before.
    click(due, "cmdCancel");
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(grid->item(0, 8)->text(), "15/10/2011");
    for (const std::string& n : rdFormNames()) shell::unregisterForm(n);
}

TEST_F(DepositFormTest, MonthsBeyondMaturityAreCutBackToTheMonthsLeft)
{
    addCurrentAccount(1, "RD100");
    // Due on the 1st of this month, maturing on the 15th of the month after next: three dues left.
    setAccount(1, "Mat_Date = ?", {monthFromNow(2, 15)});
    open();
    pick("RD100");
    type(form, "MhRmnths", "4");
    EXPECT_EQ(answers.last().text, "Invalid no of months");
    // The dues left are 01/12/2026, 01/01/2027 and 01/02/2027, as the term ends on 15/02/2027. The
    // box is corrected to 3 and not emptied, so the entry can go on.
    EXPECT_EQ(text("MhRmnths").toStdString(), "3");
    expectConsistent(1);
}

// ---- deposits taken and removed ----

class DepositPostingTest : public DepositFormTest {
protected:
    // One deposit row as the tests compare it. A tranId of 0 means that no row was found. The date
    // the cheque was received stays a Variant because it can be null, as it is for cash.
    struct Posted {
        std::int32_t tranId = 0;
        dao::Currency amount, penalty, rebate;
        long gap = 0, depoBy = 0;
        dao::Date date;
        std::string chequeNo;
        dao::Variant chqRecDate;
    };
    // The account's newest deposit row.
    static Posted latest(int rdId)
    {
        // Transaction numbers grow, so the highest one is the newest deposit and only the first
        // row is read. The condition on Tran_Type keeps out other entries of the account, such as
        // the interest rows of type 4 counted in the last test.
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT * FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type = 1 ORDER BY Tran_Idno DESC",
            dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
        Posted p;
        if (r.eof()) return p;
        p.tranId = static_cast<std::int32_t>(r.value("Tran_Idno").toLong());
        p.amount = r.value("Tran_Amt").toCurrency();
        p.penalty = dao::Currency::fromDouble(r.value("Pnlt_Amt").toDouble());
        p.rebate = dao::Currency::fromDouble(r.value("Rebate_Amt").toDouble());
        p.gap = r.value("Gap_Mnth").toLong();
        p.depoBy = r.value("Depo_By").toLong();
        p.date = r.value("Tran_Date").toDate().dateOnly();
        // A null cheque number is turned into an empty text before the conversion, so cash
        // deposits can be compared like the others.
        p.chequeNo = r.value("Chk_No").isNull() ? "" : r.value("Chk_No").toString();
        p.chqRecDate = r.value("ChqRecDate");
        return p;
    }
    static dao::Date accountDate(int rdId, const std::string& field)
    {
        return account(rdId, field).toDate().dateOnly();
    }
    // The answers of the questions asked while posting, none of them inside
    // the transaction (the test program's watcher fails the test otherwise).
    void deposit()
    {
        // Earlier messages are dropped first, so the count a test checks afterwards belongs to
        // this posting alone. An answer meant for a question of the posting must therefore not be
        // queued before this call.
        answers.clear();
        click(form, "cmdPostDeposit");
    }
};

TEST_F(DepositPostingTest, OnTimeTheDepositIsPostedAndTheWindowIsReadyForTheNextAccount)
{
    addCurrentAccount(1, "RD100");
    addCurrentAccount(2, "RD200");
    open();
    pick("RD100");
    enter(monthFromNow(0, 1), 1);
    EXPECT_EQ(money("MhRTotAmt"), rs(500));
    deposit();
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    ASSERT_EQ(deposits(1), 2);
    const Posted p = latest(1);
    // The two accounts bring rows 10 and 20. The new number follows the largest in the whole
    // table, not the account's own 10, so it is 21, and the deposit for the second account gets
    // 22.
    EXPECT_EQ(p.tranId, 21) << "the largest transaction number plus one";
    EXPECT_EQ(p.amount, rs(500));
    EXPECT_EQ(p.penalty, dao::Currency());
    EXPECT_EQ(p.gap, 0);
    // A cash deposit is stored with 2 here. The cheque tests below expect 3.
    EXPECT_EQ(p.depoBy, 2);
    EXPECT_EQ(p.date, monthFromNow(0, 1));
    // One instalment moves the next due date one month, from 01/12/2026 to 01/01/2027. The two
    // instalments of the second account move it to 01/02/2027.
    EXPECT_EQ(accountDate(1, "FUP_Date"), monthFromNow(1, 1));
    expectConsistent(1);

    // Back on the list, free to pick another account; nothing of this one stays.
    EXPECT_FALSE(form->accountShown());
    EXPECT_TRUE(enabled("qdbSubscriber"));
    EXPECT_TRUE(enabled("txtFilterAcntNo"));
    // The second account is picked in the same window, without opening it again, which is what
    // shows that the first posting left nothing behind.
    pick("RD200");
    EXPECT_EQ(date("MhDDueDate"), monthFromNow(0, 1));
    EXPECT_EQ(text("MhRmnths").toStdString(), "0");
    enter(monthFromNow(0, 1), 2);
    deposit();
    EXPECT_EQ(latest(2).tranId, 22);
    EXPECT_EQ(latest(2).amount, rs(1000));
    EXPECT_EQ(accountDate(2, "FUP_Date"), monthFromNow(2, 1));
    expectConsistent(1);
    expectConsistent(2);
}

TEST_F(DepositPostingTest, LateTheDepositCarriesItsPenaltyOrLeavesAGap)
{
    struct Case {
        const char* what;
        bool gap;
        dao::Currency penalty;
        long gapMonths;
        const char* fup;  // the next due date after it
        const char* mat;  // the maturity date after it
    };
    // In February: a gap moves a term ending on 30/09 to the end of December,
    // the day before the start day three months on (not to 30/12).
    const dao::ClockScope clock(dao::Date::fromYmdHms(2027, 2, 17, 10, 0, 0));
    // Due on 01/11/2026, three instalments bring the next due date to 01/02/2027 with a penalty of
    // 30 for 3 + 2 + 1 months. As a gap, the three missed months are skipped first and the
    // instalments count from February, so the next due date is 01/05/2027 and the maturity also
    // moves three months.
    const Case cases[] = {
        {"penalty", false, rs(30), 0, "01/02/2027", "30/09/2031"},
        {"gap", true, dao::Currency(), 3, "01/05/2027", "31/12/2031"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened and passed 01/10/2026 with one month paid: due 01/11/2026, three months ago.
        addRunning(1, 2, 500, ymd(2026, 10, 1), 1, 10, ymd(2026, 10, 1), "RD100");
        // The expected maturity dates rest on a term ending on 30/09/2031, so this is confirmed
        // first. A different starting point would make the checks below meaningless.
        ASSERT_EQ(accountDate(1, "Mat_Date").toDmy(), "30/09/2031");
        optionAnswer = {c.gap, OptionAnswer::Ok};
        open();
        pick("RD100");
        enter(ymd(2027, 2, 17), 3);
        EXPECT_EQ(money("MhrPnlt"), c.penalty);
        deposit();
        EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
        ASSERT_EQ(deposits(1), 2);
        const Posted p = latest(1);
        EXPECT_EQ(p.amount, rs(1500));
        EXPECT_EQ(p.penalty, c.penalty);
        EXPECT_EQ(p.gap, c.gapMonths);
        EXPECT_EQ(accountDate(1, "FUP_Date").toDmy(), c.fup);
        EXPECT_EQ(accountDate(1, "Mat_Date").toDmy(), c.mat);
        expectConsistent(1);
        delete form.data();
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
    }
}

TEST_F(DepositPostingTest, InAdvanceTheDepositEarnsItsRebate)
{
    addCurrentAccount(1, "RD100");
    open();
    pick("RD100");
    // A year paid on the due date: 4.00 per 10 of instalment.
    enter(monthFromNow(0, 1), 12);
    EXPECT_EQ(money("mhrDepAmount"), rs(6000));
    // An instalment of 500 holds 50 times 10, and 50 * 4.00 gives 200. The net amount is 6000 -
    // 200 = 5800.
    EXPECT_EQ(money("MhRRebate"), rs(200));
    EXPECT_EQ(money("MhRTotAmt"), rs(5800));
    deposit();
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    const Posted p = latest(1);
    EXPECT_EQ(p.amount, rs(6000));
    EXPECT_EQ(p.rebate, rs(200));
    EXPECT_EQ(p.penalty, dao::Currency());
    EXPECT_EQ(accountDate(1, "FUP_Date"), monthFromNow(12, 1));
    expectConsistent(1);

    // A second deposit of the same month is charged what the month's rebate
    // grows by: six months more make a year and a half (4.00 + 1.00 per 10).
    open();
    pick("RD100");
    enter(monthFromNow(0, 1), 6);
    // The twelve months already taken in this month are counted with the new six. For eighteen
    // months the rebate is 50 * 5.00 = 250, of which 200 was given before, so 50 remains and the
    // net amount is 3000 - 50 = 2950.
    EXPECT_EQ(child<widgets::IntBox>(form, "mhiECTMnthCnt")->value(), 12);
    EXPECT_EQ(money("mhrECTRebate"), rs(200));
    EXPECT_EQ(money("mhrICTRebate"), rs(250));
    EXPECT_EQ(money("MhRRebate"), rs(50));
    EXPECT_EQ(money("MhRTotAmt"), rs(2950));
    deposit();
    EXPECT_EQ(latest(1).rebate, rs(50));
    EXPECT_EQ(accountDate(1, "FUP_Date"), monthFromNow(18, 1));
    expectConsistent(1);
}

TEST_F(DepositPostingTest, AnAdvanceChequePaysTheDepositAndIsLinkedToIt)
{
    addCurrentAccount(1, "RD100");
    gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Cheque_Date, DateOfChqRec, Bank_name, "
                   "Amnt, NoOfMonths, Deposit, Return, Exhaust) VALUES (1, 'RD100', 4711, ?, ?, ?, 'Canara Bank', ?, 1, "
                   "0, 0, 0)",
                   dao::opt::None, {monthFromNow(0, 1), monthFromNow(0, 1), monthFromNow(-1, 20), rs(500)});
    open();
    pick("RD100");
    // Only the date is typed. The months, the bank and the number come from the waiting cheque, so
    // the deposit is taken without further entry.
    type(form, "MhDDepDate", dmyText(monthFromNow(0, 1)));
    QTest::keyClick(child<QWidget>(form, "MhDDepDate"), Qt::Key_Tab);
    EXPECT_EQ(text("txtChequeNo").toStdString(), "4711");
    deposit();
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    const Posted p = latest(1);
    EXPECT_EQ(p.depoBy, 3);
    EXPECT_EQ(p.chequeNo, "4711");
    EXPECT_EQ(p.amount, rs(500));
    EXPECT_EQ(p.chqRecDate.toDate().dateOnly(), monthFromNow(-1, 20));
    // The link runs from the cheque to the deposit: its row carries the transaction number and the
    // Deposit mark. Both are needed, as the number leads back to the cheque when the deposit is
    // removed.
    EXPECT_EQ(value(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 4711").toLong(), p.tranId);
    EXPECT_TRUE(value(gdbPos, "SELECT Deposit FROM RDAdvChq WHERE Chq_No = 4711").toBool());
    // The opening deposit, paid in cash, is not stamped with the cheque's date.
    EXPECT_TRUE(value(gdbPos, "SELECT ChqRecDate FROM RD_Tran WHERE Tran_Idno = 10").isNull());
    expectConsistent(1);

    // Used, the cheque is not offered again.
    pick("RD100");
    EXPECT_FALSE(child<QLabel>(form, "lblDepAdvChq")->isVisibleTo(form));
    EXPECT_EQ(text("qdbDeposit").toStdString(), "Cash");
}

// A run's last cheque carries the Exhaust mark; it still pays its own month
// and only then is it used up.
TEST_F(DepositPostingTest, TheLastChequeOfARunPaysItsMonthLikeTheOthers)
{
    addCurrentAccount(1, "RD100");
    // Cheque 4711 is due on 01/12/2026 and 4712 on 01/01/2027. Only the second carries the Exhaust
    // mark.
    for (int i = 0; i < 2; ++i)
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Cheque_Date, DateOfChqRec, Bank_name, "
                       "Amnt, NoOfMonths, Deposit, Return, Exhaust) VALUES (1, 'RD100', ?, ?, ?, ?, 'Canara Bank', ?, 1, "
                       "0, 0, ?)",
                       dao::opt::None,
                       {4711 + i, monthFromNow(i, 1), monthFromNow(i, 1), monthFromNow(-1, 20), rs(500), i == 1});
    open();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 1 ? "the last cheque" : "the first cheque");
        pick("RD100");
        ASSERT_TRUE(child<QLabel>(form, "lblDepAdvChq")->isVisibleTo(form));
        // The first posting moves the account's due date to 01/01/2027, so the second pick must
        // offer the cheque for that month. Both are deposited with the date 01/12/2026, the second
        // one ahead of its due date.
        EXPECT_EQ(text("txtChequeNo").toStdString(), std::to_string(4711 + i));
        type(form, "MhDDepDate", dmyText(monthFromNow(0, 1)));
        QTest::keyClick(child<QWidget>(form, "MhDDepDate"), Qt::Key_Tab);
        deposit();
        EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
        const Posted p = latest(1);
        EXPECT_EQ(p.depoBy, 3);
        EXPECT_EQ(p.chequeNo, std::to_string(4711 + i));
        EXPECT_EQ(value(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = ?", {4711 + i}).toLong(), p.tranId);
        expectConsistent(1);
    }
    // Both used: nothing is offered any more.
    pick("RD100");
    EXPECT_FALSE(child<QLabel>(form, "lblDepAdvChq")->isVisibleTo(form));
    EXPECT_EQ(text("qdbDeposit").toStdString(), "Cash");
}

TEST_F(DepositPostingTest, AReceiptWithoutChequeStampsNoRowAndLeavesTheChequeUnused)
{
    addCurrentAccount(1, "RD100");
    gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Cheque_Date, DateOfChqRec, Bank_name, "
                   "Amnt, NoOfMonths, Deposit, Return, Exhaust) VALUES (1, 'RD100', 4711, ?, ?, ?, 'Canara Bank', ?, 1, "
                   "0, 0, 0)",
                   dao::opt::None, {monthFromNow(0, 1), monthFromNow(0, 1), monthFromNow(-1, 20), rs(500)});
    open();
    pick("RD100");
    type(form, "MhDDepDate", dmyText(monthFromNow(0, 1)));
    type(form, "qdbDeposit", "Cash");
    QTest::keyClick(child<QWidget>(form, "qdbDeposit"), Qt::Key_Tab);
    // Changing from the offered cheque to cash must empty the number. Left in place, it could tie
    // the cheque to a deposit it did not pay.
    EXPECT_EQ(text("txtChequeNo").toStdString(), "");
    type(form, "MhRmnths", "1");
    deposit();
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(deposits(1), 2);
    EXPECT_EQ(latest(1).depoBy, 2);
    // Counted over the whole table, so neither the new row nor the opening deposit may have been
    // given the cheque's date.
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE ChqRecDate IS NOT NULL"), 0);
    // A cheque without a deposit may hold either null or 0 as its transaction number, and both are
    // accepted.
    EXPECT_EQ(value(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 4711").isNull() ||
                  value(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 4711").toLong() == 0,
              true);
    expectConsistent(1);
}

TEST_F(DepositPostingTest, TheLatestDepositZoomedIsRemovedAndItsChequeFreed)
{
    addCurrentAccount(1, "RD100");
    gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Cheque_Date, DateOfChqRec, Bank_name, "
                   "Amnt, NoOfMonths, Deposit, Return, Exhaust) VALUES (1, 'RD100', 4711, ?, ?, ?, 'Canara Bank', ?, 2, "
                   "0, 0, 0)",
                   dao::opt::None, {monthFromNow(0, 1), monthFromNow(0, 1), monthFromNow(-1, 20), rs(1000)});
    open();
    pick("RD100");
    type(form, "MhDDepDate", dmyText(monthFromNow(0, 1)));
    QTest::keyClick(child<QWidget>(form, "MhDDepDate"), Qt::Key_Tab);
    deposit();
    const Posted p = latest(1);
    ASSERT_EQ(p.amount, rs(1000));
    expectConsistent(1);
    delete form.data();

    // Zoomed: the due date it was taken against, and the way to remove it.
    form = new frmRDMlyDeposit;
    form->show();
    // The signal is connected before the deposit is loaded, so that it cannot be missed.
    // ProcessOver is how the window reports that it is done.
    bool over = false;
    QObject::connect(form.data(), &frmRDMlyDeposit::ProcessOver, [&] { over = true; });
    form->Menu(p.tranId, 1);
    // The account itself is by now due on 01/02/2027, two months on. The window has to show
    // 01/12/2026, the date this deposit was taken against.
    EXPECT_EQ(date("MhDDueDate"), monthFromNow(0, 1));
    EXPECT_EQ(text("MhRmnths").toStdString(), "2");
    ASSERT_TRUE(enabled("cmdDelete"));
    answers.clear();
    click(form, "cmdDelete");
    EXPECT_EQ(answers.count(), 0u) << "removed without a question: " << messageTexts(answers);
    EXPECT_TRUE(over) << "the window closes";
    EXPECT_EQ(deposits(1), 1);
    // Removing the deposit takes back its two months, from 01/02/2027 to 01/12/2026, and frees the
    // cheque, so that the account stands as before the posting.
    EXPECT_EQ(accountDate(1, "FUP_Date"), monthFromNow(0, 1));
    const dao::Variant link = value(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 4711");
    EXPECT_TRUE(link.isNull() || link.toLong() == 0);
    expectConsistent(1);
}

TEST_F(DepositPostingTest, AZoomedDepositChangedIsPostedAgainAgainstItsOwnDueDate)
{
    addCurrentAccount(1, "RD100");
    open();
    pick("RD100");
    enter(monthFromNow(0, 1), 2);
    deposit();
    const Posted p = latest(1);
    delete form.data();

    form = new frmRDMlyDeposit;
    form->show();
    // The due is written into the stored row before Menu reads it, as this test has no entry of
    // its own that would create one.
    gdbPos.execute("UPDATE RD_Tran SET Due_Collection = ? WHERE Tran_Idno = ?", dao::opt::FailOnError,
                   {rs(70), p.tranId});
    form->Menu(p.tranId, 1);
    // A stored due is lowered only by receipts: shown, not typed over, and kept.
    EXPECT_FALSE(form->findChild<QWidget*>("mhrDueColl")->isEnabled());
    type(form, "MhRmnths", "3");
    deposit();
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Due_Collection FROM RD_Tran WHERE Tran_Idno = ?", {p.tranId}).toCurrency(),
              rs(70));
    EXPECT_EQ(deposits(1), 2) << "the same deposit, posted again";
    const Posted again = latest(1);
    EXPECT_EQ(again.tranId, p.tranId);
    EXPECT_EQ(again.amount, rs(1500));
    // Three months are counted from the deposit's own due date, 01/12/2026, and give 01/03/2027.
    // Counted from the 01/02/2027 that the first posting left, they would wrongly give 01/05/2027.
    EXPECT_EQ(accountDate(1, "FUP_Date"), monthFromNow(3, 1));
    expectConsistent(1);
}

TEST_F(DepositPostingTest, AnOlderOrOpeningDepositCannotBeChangedOrRemoved)
{
    addCurrentAccount(1, "RD100");
    open();
    pick("RD100");
    enter(monthFromNow(0, 1), 1);
    deposit();
    pick("RD100");
    enter(monthFromNow(0, 1), 1);
    deposit();
    // The account starts with row 10, so the two deposits are 11 and 12. The loop below relies on
    // these numbers: 10 is the opening deposit and 11 has 12 after it.
    ASSERT_EQ(latest(1).tranId, 12);
    delete form.data();
    // The opening deposit and one that is no longer the latest.
    for (int tranId : {10, 11}) {
        SCOPED_TRACE(tranId);
        form = new frmRDMlyDeposit;
        form->show();
        form->Menu(tranId, 1);
        // Both commands and the boxes for months and date are closed. Later due dates build on
        // these deposits, so a change here would put the rest of the account out of step.
        EXPECT_FALSE(enabled("cmdDelete"));
        EXPECT_FALSE(enabled("cmdPostDeposit"));
        EXPECT_FALSE(enabled("MhRmnths"));
        EXPECT_FALSE(enabled("MhDDepDate"));
        delete form.data();
    }
    expectConsistent(1);
}

TEST_F(DepositPostingTest, InterestDueOnAWithdrawalIsAskedAboutBeforeThePosting)
{
    addCurrentAccount(1, "RD100");
    setAccount(1, "WdInt_Date = ?, WdInt_Bal = ?", {monthFromNow(-1, 10), rs(45)});
    open();
    pick("RD100");
    enter(monthFromNow(0, 1), 1);
    answers.clear();
    // The No is queued after the clearing and before the click, since the question comes up while
    // the command runs. The command is clicked directly because deposit() would clear the answers
    // once more.
    answers.no();
    click(form, "cmdPostDeposit");
    ASSERT_EQ(answers.count(), 1u) << messageTexts(answers);
    EXPECT_EQ(answers.last().text, "Interest on Withdrawal Amt is Due\nWant to Pay now");
    // The style also carries bits other than the buttons, so it is masked before the comparison.
    EXPECT_EQ(answers.last().style & widgets::msgbox::ButtonsMask, widgets::msgbox::YesNo);
    EXPECT_EQ(widgets::boxesAskedInTransaction(), 0u);
    // No refuses the interest, not the deposit: the instalment is posted as the second row and no
    // interest row is written.
    EXPECT_EQ(deposits(1), 2);
    EXPECT_EQ(count(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE Tran_Type = 4"), 0) << "left due";
    expectConsistent(1);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
