// The repayment window driven as a user does: a withdrawal repaid in parts
// from the window's own list and its interest paid, a row changed or taken
// back, the deposit's question answered without writing, and each refusal
// with its message and nothing written.
#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/deposit.h>
#include <rd/repayment_form.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <testsupport/table_rows.h>
#include <ui/accountwindow.h>
#include <ui/modalrun.h>
#include <widgets/inputboxes.h>

#include <dao/clock.h>

#include <QApplication>
#include <QLabel>

#include <functional>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;
using kd::test::scalarOf;

// Drives the repayment window through its boxes and buttons and checks the stored rows, the
// account's counters and the messages after each move. The window is reached in three ways: from
// its own list (openList, zoomInto, then Ok), through Menu for a stored repayment, and through
// Menu1 as the question asked during a deposit, which hands answers back and writes no rows. The
// last two are modal, so whileModal has to install its driver before the call. Most figures rest
// on the account, the 500 withdrawal and the 12 % rate stored by SetUp.
class RepayFormTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        // In force long before the withdrawal of 2013, so this one rate governs the interest
        // figures below: 12 % a year is 1 % a month, or 5 on 500.
        gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_WInterest) VALUES (?, 12)", dao::opt::None,
                         {ymd(2005, 1, 1)});
        addClient(2, "Anil Kumar");
        // Passed on 01/04/2012 with a year paid; 500 withdrawn on 15/04/2013.
        addAccount(10, 2, 100, ymd(2012, 4, 1), 12, 100, ymd(2012, 4, 1), "4501");
        addWithdrawal(10, 101, ymd(2013, 4, 15), 500);
    }
    void TearDown() override
    {
        // Closed while the agency is still there, before the base class takes it down. With no
        // window open this does nothing.
        quitForm(form);
        // A modal run's driver set by a test goes with it.
        ui::setWindowRunner({});
        RdTest::TearDown();
    }

    // Writes a withdrawal as a row of type 2 and brings the account into line with it. The balance
    // is set, not added to, so this fits one withdrawal per account. For account 10, 1200 was paid
    // in, so after 500 is taken Wdrl_Poss falls to 700 and Wdrl_Bal stands at 500.
    static void addWithdrawal(int rdId, int tranId, dao::Date on, std::int64_t amount)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (?, ?, ?, ?, 0, 2, 0, 0, 0, 2, 0, 0)",
                       dao::opt::None, {rdId, tranId, on, rs(amount)});
        gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = ?, Wdrl_Bal = ?, Wdrl_Poss = Wdrl_Poss - ?, "
                       "WdInt_Bal = 0, Lst_Inst = 0 WHERE RD_IdNo = ?",
                       dao::opt::None, {on, rs(amount), static_cast<double>(amount), rs(amount), rdId});
    }
    // "type amount date" of the account's repayment and interest rows.
    static std::vector<std::string> repayRows(int rdId)
    {
        std::vector<std::string> out;
        // Type 3 is a repayment and type 4 its interest. Ordering by Tran_Idno makes the expected
        // lists follow the numbering of the rows, not their dates.
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT Tran_Type, Tran_Amt, Tran_Date FROM RD_Tran WHERE RD_Idno = ? AND Tran_Type IN (3, 4) ORDER BY Tran_Idno",
            dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Tran_Type").toLong()) + " " + r.value("Tran_Amt").toCurrency().toString() +
                          " " + r.value("Tran_Date").toDate().dateOnly().toDmy());
        return out;
    }

    // Types into a box and leaves it, as its check runs then.
    static void enter(QWidget* f, const char* name, const QString& text)
    {
        type(f, name, text);
        QTest::keyClick(child<QLineEdit>(f, name), Qt::Key_Tab);
    }
    // Focus moves and the checks made on leaving a box depend on the window being active, so this
    // waits for it and does not rely on show alone.
    static void activate(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Overwrites form without closing what it pointed to, so a test that opens a second list calls
    // quitForm first.
    void openList()
    {
        form = new frmRDWithDrawalInst;
        activate(form);
    }
    void zoomInto(int rdId)
    {
        ui::BrowseGrid* g = grid();
        // Column 8 of the list holds the account's RD_IdNo. The row is made current first, since
        // Zoom acts on the current row.
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 8)->text().toInt() == rdId) {
                g->setCurrentCell(r, 0);
                click(form, "cmdZoom");
                return;
            }
        // FAIL returns from this helper only; the calling test runs on.
        FAIL() << "account " << rdId << " not listed";
    }
    QString shown(const char* name) { return child<QLineEdit>(form, name)->text(); }
    ui::BrowseGrid* grid() { return child<ui::BrowseGrid>(form, "ssdbgAcInfo"); }
    // Runs a modal opening with `drive` acting on the form while it is up.
    void whileModal(const std::function<void(frmRDWithDrawalInst*)>& drive)
    {
        // The runner stays installed until it is replaced or TearDown clears it, so it keeps its
        // own copy of drive. Whatever a test's lambda captures by reference must still be alive
        // when the window opens. The cast is unchecked: only a frmRDWithDrawalInst may be opened
        // while this runner is set.
        ui::setWindowRunner([drive](QWidget* w) {
            activate(w);
            drive(static_cast<frmRDWithDrawalInst*>(w));
            w->hide();
            return 0;
        });
    }
    // One repayment from the list, the account already zoomed into.
    void repay(const QString& date, const QString& amount, const QString& interest = {})
    {
        // The date goes in before the amount because the interest due is worked out from both. The
        // interest comes last, as its limit follows from them.
        enter(form, "MhDateCurrent", date);
        enter(form, "mhrInstallments", amount);
        if (!interest.isEmpty()) enter(form, "mhrIntAmount", interest);
        click(form, "cmdOk");
    }

    // Null while no list window is open; quitForm sets it back to null.
    frmRDWithDrawalInst* form = nullptr;
};

TEST_F(RepayFormTest, TheListHoldsNormalAccountsWithAWithdrawalBalanceOnly)
{
    addClient(3, "Bina Devi");
    addAccount(11, 3, 100, ymd(2012, 4, 1), 12, 110, ymd(2012, 4, 1), "4502");  // nothing withdrawn
    addAccount(12, 3, 100, ymd(2012, 4, 1), 12, 120, ymd(2012, 4, 1), "4503");
    addWithdrawal(12, 121, ymd(2013, 4, 15), 300);
    addAccount(13, 3, 100, ymd(2012, 4, 1), 12, 130, ymd(2012, 4, 1), "4504");
    addWithdrawal(13, 131, ymd(2013, 4, 15), 300);
    // Account 13 has the same 300 outstanding as account 12, so only its status can keep it off
    // the list.
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 13");
    openList();
    ui::BrowseGrid* g = grid();
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->item(0, 1)->text(), "4501");
    EXPECT_EQ(g->item(0, 9)->text(), "500.00");
    EXPECT_EQ(g->item(1, 1)->text(), "4503");
    // The filter takes effect as the box is left, and only account 12 remains.
    enter(form, "txtFilterAcntNo", "4503");
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 8)->text(), "12");
}

// The account's columns shown as stored; the start shown is the pass date.
TEST_F(RepayFormTest, TheAccountChosenIsShownAsStored)
{
    // SetUp gave the account the same opening and pass date. Moving the opening date to 20/03/2012
    // makes sure that the 01/04/2012 expected below can only be the pass date. The maturity date
    // is five years on from that, less a day: 31/03/2017.
    gdbPos.execute("UPDATE RD_Main SET Card_No = 'C-12', Mat_Amt = 7250, Open_Date = ? WHERE RD_IdNo = 10",
                   dao::opt::None, {ymd(2012, 3, 20)});
    openList();
    zoomInto(10);
    const std::vector<std::pair<const char*, QString>> expected{
        {"txtAcntNo", "4501"},          {"txtCardNo", "C-12"},     {"mhdAcSDate", "01/04/2012"},
        {"mhdMatDate", "31/03/2017"},   {"mhrAmt", "100.00"},      {"mhrMatAmt", "7,250.00"},
        {"mhdWDate", "15/04/2013"},     {"mhrWithdrawal", "500.00"}, {"mhrBalAmt", "500.00"}};
    for (const auto& [name, text] : expected) EXPECT_EQ(shown(name), text) << name;
}

// The account's holder stands in the greyed subscriber box, whichever way the
// window reached the account; the list's own choice is kept apart from it.
TEST_F(RepayFormTest, TheAccountShownNamesItsSubscriber)
{
    addClient(3, "Bina Devi");
    addAccount(12, 3, 100, ymd(2012, 4, 1), 12, 120, ymd(2012, 4, 1), "4503");
    addWithdrawal(12, 121, ymd(2013, 4, 15), 300);
    openList();
    auto* subscriber = child<widgets::QDBCombo>(form, "qdbSubscriber");
    EXPECT_EQ(subscriber->text(), "");
    zoomInto(12);
    EXPECT_EQ(subscriber->text(), "Bina Devi");
    EXPECT_FALSE(subscriber->isEnabled());

    // A second window beside the open list, on another account, so a name carried over from the
    // list's choice would show up as Bina Devi.
    frmRDWithDrawalInst dialog;
    QString during;
    whileModal([this, &during](frmRDWithDrawalInst* d) {
        during = child<widgets::QDBCombo>(d, "qdbSubscriber")->text();
        answers.yes();
        click(d, "cmdCancel");
    });
    RDRepaymentAnswers a;
    dialog.Menu1(10, ymd(2013, 5, 20), a);
    ui::setWindowRunner({});
    EXPECT_EQ(during, "Anil Kumar");
}

TEST_F(RepayFormTest, RepaysTheWithdrawalInPartsAndThenItsInterest)
{
    openList();
    zoomInto(10);
    // The whole outstanding balance is proposed as the amount, with cash as the mode and 1 as the
    // instalment number.
    EXPECT_EQ(child<widgets::RealBox>(form, "mhrInstallments")->currency(), rs(500));
    EXPECT_EQ(child<widgets::QDBCombo>(form, "qdbDeposit")->text(), "Cash");
    EXPECT_EQ(child<widgets::IntBox>(form, "mhiWInstCounter")->value(), 1);

    // The first part by a draft on a bank typed by hand.
    enter(form, "MhDateCurrent", "20/05/2013");
    enter(form, "mhrInstallments", "200");
    type(form, "qdbDeposit", "");
    choose(form, "qdbDeposit", "Demand Draft");
    EXPECT_EQ(child<QLabel>(form, "lblChequeNo")->text(), "DD NO.");
    // The instrument date starts as the repayment date typed above.
    EXPECT_EQ(shown("txtChequeDate"), "20/05/2013");
    enter(form, "txtBankName", "Canara Bank Hazratganj");
    enter(form, "txtChequeNo", "DD-31");
    click(form, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(repayRows(10), (std::vector<std::string>{"3 200 20/05/2013"}));
    // The mode is stored as a number: 4 for a demand draft here, while the deposit tests below get
    // 3 for a cheque and 2 for cash.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Depo_By FROM RD_Tran WHERE Tran_Type = 3").toLong(), 4);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Chk_No FROM RD_Tran WHERE Tran_Type = 3").toString(), "DD-31");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Chk_Bank FROM RD_Tran WHERE Tran_Type = 3").toString(), "Canara Bank Hazratganj");
    // A bank name typed by hand belongs to no row of the bank table, which is stored as -1.
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Bank_Sno FROM RD_Tran WHERE Tran_Type = 3").toLong(), -1);
    // 500 less the 200 repaid. No interest is booked yet, since the withdrawal is still open.
    EXPECT_DOUBLE_EQ(acc(10, "Wdrl_Bal").toDouble(), 300.0);
    EXPECT_EQ(acc(10, "Lst_Inst").toLong(), 1);
    EXPECT_EQ(acc(10, "WdInt_Bal").toCurrency(), rs(0));
    expectConsistent(10);
    // The panel moves on to the next instalment of the same account.
    EXPECT_EQ(child<widgets::RealBox>(form, "mhrBalAmt")->currency(), rs(300));
    EXPECT_EQ(child<widgets::IntBox>(form, "mhiWInstCounter")->value(), 2);

    // The closing repayment on the 11th: interest for April and May on 500
    // and June on 300 at 12%, due from the first of July.
    type(form, "qdbDeposit", "");
    choose(form, "qdbDeposit", "Cash");
    // Going back to cash empties the bank box filled for the draft.
    EXPECT_EQ(shown("txtBankName"), "");
    enter(form, "MhDateCurrent", "11/06/2013");
    enter(form, "mhrInstallments", "300");
    // April and May bring 5 each on 500, and June 3 on the remaining 300, which makes 13.
    EXPECT_EQ(child<widgets::RealBox>(form, "MhrIntBal")->currency(), rs(13));
    EXPECT_EQ(shown("mhdIntCalUpto"), "01/07/2013");
    // The interest can be typed now because this repayment brings the balance to zero.
    EXPECT_TRUE(child<QWidget>(form, "mhrIntAmount")->isEnabled());
    enter(form, "mhrIntAmount", "13");
    EXPECT_EQ(child<widgets::RealBox>(form, "MhrTotDepAmt")->currency(), rs(313));
    click(form, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    // The one Ok stored two rows, the repayment and its interest, both on the same date.
    EXPECT_EQ(repayRows(10),
              (std::vector<std::string>{"3 200 20/05/2013", "3 300 11/06/2013", "4 13 11/06/2013"}));
    EXPECT_DOUBLE_EQ(acc(10, "Wdrl_Bal").toDouble(), 0.0);
    EXPECT_EQ(acc(10, "WdInt_Bal").toCurrency(), rs(0));
    // Repayments leave the deposits alone: the 1200 paid in at the opening still stands.
    EXPECT_EQ(acc(10, "Regular_Bal").toCurrency(), rs(1200));
    expectConsistent(10);
}

// A repayment dated after today, within the term, is told as the date is
// left, the date kept; no interest is worked out up to it and Ok writes
// nothing. Today is taken.
TEST_F(RepayFormTest, ACurrentDateAfterTodayIsRefusedAndWorksOutNoInterest)
{
    // Sets today to 11/06/2013 until the end of the test. By the machine's own clock 01/08/2013
    // would be long past and there would be nothing to refuse.
    const dao::ClockScope clock(dao::Date::fromYmdHms(2013, 6, 11, 10, 0, 0));
    const std::vector<std::string> before = files();
    openList();
    zoomInto(10);
    enter(form, "MhDateCurrent", "01/08/2013");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Current Date can't be after today");
    EXPECT_EQ(shown("MhDateCurrent"), "01/08/2013");
    enter(form, "mhrInstallments", "500");
    EXPECT_EQ(child<widgets::RealBox>(form, "MhrIntBal")->currency(), rs(0));
    EXPECT_EQ(shown("mhdIntCalUpto"), "");
    click(form, "cmdOk");
    ASSERT_GE(answers.count(), 2u);
    // The same refusal may come more than once, when the box is left and again at Ok, so the texts
    // are checked and not their exact number.
    for (const auto& m : answers.messages()) EXPECT_EQ(m.text, "Current Date can't be after today");
    EXPECT_EQ(files(), before);

    answers.clear();
    enter(form, "MhDateCurrent", "11/06/2013");
    enter(form, "mhrInstallments", "500");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(shown("mhdIntCalUpto"), "01/07/2013");
    click(form, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    // The withdrawal is closed with its interest left unpaid, so there is no row of type 4.
    EXPECT_EQ(repayRows(10), (std::vector<std::string>{"3 500 11/06/2013"}));
    expectConsistent(10);
}

// Cancel after a refused date only asks to quit: the date's check is for
// moving on and for Ok, so the window can always be left.
TEST_F(RepayFormTest, CancelAfterADateAheadOnlyAsksToQuit)
{
    const dao::ClockScope clock(dao::Date::fromYmdHms(2013, 6, 11, 10, 0, 0));
    openList();
    zoomInto(10);
    enter(form, "MhDateCurrent", "01/08/2013");
    ASSERT_EQ(answers.count(), 1u);
    // This is the state the test is about: the refused date still has the focus when Cancel is
    // clicked, and the click must not set off the date's check again.
    ASSERT_TRUE(child<QLineEdit>(form, "MhDateCurrent")->hasFocus()) << "the focus back in the date";
    answers.clear();
    // Answered No first, to show that the window stays; the second round answers Yes.
    answers.no();
    click(form, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(form->isVisible());
    answers.clear();
    answers.yes();
    // Turns null if closing deletes the window, so the check at the end holds whether the window
    // was deleted or only hidden.
    QPointer<QWidget> alive = form;
    click(form, "cmdCancel");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
}

TEST_F(RepayFormTest, ARefusedOkShowsWhyAndWritesNothing)
{
    // An empty bank, number or interest means that the box is left untouched, not that an empty
    // text is typed.
    struct Case {
        const char* what;
        const char* mode;
        const char* bank;
        const char* number;
        const char* amount;
        const char* interest;
        std::string message;
    };
    const Case cases[] = {
        {"cheque without a bank", "Cheque", "", "", "200", "", "Enter valid bank name"},
        {"cheque without a number", "Cheque", "SBI Mall Road", "", "200", "", "Enter valid cheque no"},
        {"draft without a number", "Demand Draft", "SBI Mall Road", "", "200", "", "Enter valid DD no"},
        {"pay order without a number", "Pay Order", "SBI Mall Road", "", "200", "", "Enter valid pay order no"},
        {"nothing repaid", "Cash", "", "", "0", "", "Invalid transaction amount"},
        {"part of the interest", "Cash", "", "", "500", "5", "Invalid interest paid amount"},
    };
    // Taken once for all the cases, as none of them may store anything.
    const std::vector<std::string> before = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openList();
        zoomInto(10);
        enter(form, "MhDateCurrent", "11/06/2013");
        enter(form, "mhrInstallments", c.amount);
        // Closing the full 500 in June makes 15 due, 5 for each month from April to June, so 5 is
        // only a part. The tests above show that paying all of it or none of it is accepted.
        if (*c.interest) enter(form, "mhrIntAmount", c.interest);
        type(form, "qdbDeposit", "");
        choose(form, "qdbDeposit", c.mode);
        if (*c.bank) enter(form, "txtBankName", c.bank);
        if (*c.number) enter(form, "txtChequeNo", c.number);
        // Drops whatever was said while the boxes were filled, so that the single message expected
        // below is the one from Ok.
        answers.clear();
        click(form, "cmdOk");
        // expectRefused stops at its own fatal failure but cannot end this test, so the macro does
        // that.
        ASSERT_NO_FATAL_FAILURE(expectRefused(c.message, before, 10));
        EXPECT_TRUE(form->isVisible());
        quitForm(form);
    }
}

TEST_F(RepayFormTest, AFileLockedAtAnotherDeskIsToldAndNothingIsWrittenOrTakenBack)
{
    const std::string pos = gsDataFolder + "/POS01.QDW";
    openList();
    zoomInto(10);
    const std::vector<std::string> before = files();
    {
        // The other desk holds the file only within this block. By the time the rows are compared
        // and Ok is clicked again, the lock is gone.
        OtherDesk other(pos, OtherDesk::Reading);
        repay("20/05/2013", "200");
    }
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, std::string("The repayment could not be saved; nothing was stored.\n") + kLockedText);
    EXPECT_EQ(files(), before);
    // The failed posting must not leave a transaction open, or the second Ok would start inside
    // it.
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
    EXPECT_TRUE(form->isVisible());
    // The typed amount is still there, so clicking Ok again is enough and nothing has to be
    // entered twice.
    EXPECT_EQ(child<widgets::RealBox>(form, "mhrInstallments")->currency(), rs(200));
    // The desk gone, the same Ok posts it.
    click(form, "cmdOk");
    // Still the one message from the locked attempt: the second Ok said nothing.
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_EQ(repayRows(10), (std::vector<std::string>{"3 200 20/05/2013"}));
    quitForm(form);

    const int id = static_cast<int>(scalarOf(gdbPos, "SELECT MAX(Tran_Idno) FROM RD_Tran WHERE Tran_Type = 3").toLong());
    const std::vector<std::string> posted = files();
    answers.clear();
    frmRDWithDrawalInst dialog;
    whileModal([&](frmRDWithDrawalInst* d) {
        {
            // Locked for the Delete click alone; the Cancel that follows runs with the file free.
            OtherDesk other(pos, OtherDesk::Writing);
            click(d, "cmdDelete");
        }
        // A failed delete keeps the dialog open, so it has to be left through Cancel and its quit
        // question.
        EXPECT_TRUE(d->isVisible());
        answers.yes();
        click(d, "cmdCancel");
    });
    dialog.Menu(id, 10, ymd(2013, 5, 20));
    ASSERT_GE(answers.count(), 1u);
    // The first message is the one from Delete; the quit question comes after it.
    EXPECT_EQ(answers.messages()[0].text,
              std::string("The repayment could not be deleted; nothing was changed.\n") + kLockedText);
    EXPECT_EQ(files(), posted);
    expectConsistent(10);
}

TEST_F(RepayFormTest, TheBoxesHoldTheRepaymentWithinItsLimits)
{
    openList();
    zoomInto(10);
    // One day before the withdrawal of 15/04/2013. Unlike a date after today, which is kept in the
    // box, this one is cleared.
    enter(form, "MhDateCurrent", "14/04/2013");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Input Current Date");
    EXPECT_EQ(shown("MhDateCurrent"), "");
    enter(form, "MhDateCurrent", "20/05/2013");
    enter(form, "mhrInstallments", "650");
    ASSERT_EQ(answers.count(), 2u);
    // Closing the withdrawal on the 20th of May: the interest is due, and
    // the most that can be taken is the balance and that interest.
    // April and May at 12 % a year on the 500: 10; the amounts with two decimals.
    const dao::Currency interest = child<widgets::RealBox>(form, "MhrIntBal")->currency();
    EXPECT_EQ(interest, rs(10));
    EXPECT_EQ(answers.last().text, "Your maximum repayment amount is: 510.00");
    // An amount above the limit is replaced by the limit, not emptied: 650 becomes 510, the 500
    // and its interest of 10.
    EXPECT_EQ(child<widgets::RealBox>(form, "mhrInstallments")->currency(), rs(510));
    enter(form, "mhrIntAmount", "999");
    EXPECT_EQ(answers.last().text, "Maximum interest to be paid is: 10.00");
    EXPECT_EQ(child<widgets::RealBox>(form, "mhrIntAmount")->currency(), rs(10));
}

// The most that may be repaid is told as a plain number: two decimals, no grouping.
TEST_F(RepayFormTest, TheMostThatMayBeRepaidIsToldWithTwoDecimals)
{
    // 1000 a month for a year; 5000 withdrawn on 15/04/2013.
    addAccount(11, 2, 1000, ymd(2012, 4, 1), 12, 110, ymd(2012, 4, 1), "4502");
    // At 1 % a month 5000 brings 50, so April and May make 100 and the limit is 5100. A limit
    // above a thousand is needed to show that the message has no grouping comma.
    addWithdrawal(11, 111, ymd(2013, 4, 15), 5000);
    openList();
    zoomInto(11);
    enter(form, "MhDateCurrent", "20/05/2013");
    answers.clear();
    enter(form, "mhrInstallments", "9000");
    ASSERT_EQ(answers.count(), 1u);
    // The balance and April's and May's interest at 12 % a year (100).
    EXPECT_EQ(answers.last().text, "Your maximum repayment amount is: 5100.00");
    EXPECT_EQ(child<widgets::RealBox>(form, "mhrInstallments")->currency(), rs(5100));
}

TEST_F(RepayFormTest, DuringADepositTheAnswersGoBackAndNothingIsWritten)
{
    // Gives the bank code something to match: choosing SBI fills in the name and hands back bank
    // number 5.
    gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (5, 'SBI', 'State Bank of India')");
    const std::vector<std::string> before = files();
    frmRDWithDrawalInst dialog;
    whileModal([this](frmRDWithDrawalInst* d) {
        // The account comes from the deposit, so there is no list to choose from.
        EXPECT_FALSE(child<QWidget>(d, "ssdbgAcInfo")->isVisible());
        enter(d, "mhrInstallments", "200");
        type(d, "qdbDeposit", "");
        choose(d, "qdbDeposit", "Cheque");
        EXPECT_EQ(child<QLabel>(d, "lblChequeNo")->text(), "Cheque NO.");
        choose(d, "qdbBankCode", "SBI");
        EXPECT_EQ(child<QLineEdit>(d, "txtBankName")->text(), "State Bank of India");
        enter(d, "txtChequeNo", "778899");
        enter(d, "txtChequeDate", "18/05/2013");
        // Ok only keeps the answers and the window stays up. The Cancel after it ends the window
        // without throwing them away, so Menu1 still returns true.
        click(d, "cmdOk");
        EXPECT_EQ(answers.count(), 0u);
        EXPECT_TRUE(d->isVisible());
        answers.yes();
        click(d, "cmdCancel");
    });
    RDRepaymentAnswers a;
    EXPECT_TRUE(dialog.Menu1(10, ymd(2013, 5, 20), a));
    ui::setWindowRunner({});
    EXPECT_EQ(a.repaid, rs(200));
    EXPECT_EQ(a.instalmentAmount, rs(200));
    EXPECT_EQ(a.interest, rs(0));
    EXPECT_EQ(a.instalments, 0);
    EXPECT_EQ(a.depoBy, 3);
    EXPECT_EQ(a.bank, "State Bank of India");
    EXPECT_EQ(a.chequeNo, "778899");
    EXPECT_EQ(a.chequeDate.toDmy(), "18/05/2013");
    EXPECT_EQ(a.bankSno, 5);
    // A part repayment takes no interest, so there is no date for it either.
    EXPECT_TRUE(a.interestDate.isZero());
    EXPECT_EQ(files(), before);
    expectConsistent(10);
}

TEST_F(RepayFormTest, DuringADepositClosingWithoutOkAnswersNothing)
{
    frmRDWithDrawalInst dialog;
    whileModal([this](frmRDWithDrawalInst* d) {
        enter(d, "mhrInstallments", "200");
        answers.yes();
        click(d, "cmdCancel");
    });
    RDRepaymentAnswers a;
    // Filled beforehand to show that an unanswered question clears the answers it was given and
    // does not leave old ones standing.
    a.repaid = rs(7);
    EXPECT_FALSE(dialog.Menu1(10, ymd(2013, 5, 20), a));
    ui::setWindowRunner({});
    EXPECT_EQ(a.repaid, rs(0));
    EXPECT_EQ(a.depoBy, 0);
}

TEST_F(RepayFormTest, AnAccountNotRunningIsNamedAndTheDialogEnds)
{
    gdbPos.execute("UPDATE RD_Main SET Status = 3 WHERE RD_IdNo = 10");
    bool shownModal = false;
    // Set directly and not through whileModal, because the window must not come up at all; the
    // runner only records it if it does.
    ui::setWindowRunner([&](QWidget*) {
        shownModal = true;
        return 0;
    });
    frmRDWithDrawalInst dialog;
    RDRepaymentAnswers a;
    EXPECT_FALSE(dialog.Menu1(10, ymd(2013, 5, 20), a));
    ui::setWindowRunner({});
    EXPECT_FALSE(shownModal);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "A/c is Matured");
}

TEST_F(RepayFormTest, OnlyTheLatestRowCanBeChangedOrTakenBack)
{
    openList();
    zoomInto(10);
    repay("20/05/2013", "200");
    repay("20/06/2013", "100");
    quitForm(form);
    // The lowest number is the 200 of May and the highest the 100 of June, since these are the
    // only two repayments.
    const auto ids = std::vector<int>{static_cast<int>(scalarOf(gdbPos, "SELECT MIN(Tran_Idno) FROM RD_Tran WHERE Tran_Type = 3").toLong()),
                                      static_cast<int>(scalarOf(gdbPos, "SELECT MAX(Tran_Idno) FROM RD_Tran WHERE Tran_Type = 3").toLong())};

    // The first repayment has a later one: shown, not changeable.
    {
        frmRDWithDrawalInst dialog;
        whileModal([this](frmRDWithDrawalInst* d) {
            // Taking back or changing a row with a later one behind it is ruled out by greyed
            // buttons, not by a message.
            EXPECT_FALSE(child<QPushButton>(d, "cmdOk")->isEnabled());
            EXPECT_FALSE(child<QPushButton>(d, "cmdDelete")->isEnabled());
            EXPECT_EQ(child<widgets::RealBox>(d, "mhrInstallments")->currency(), rs(200));
            answers.yes();
            click(d, "cmdCancel");
        });
        dialog.Menu(ids[0], 10, ymd(2013, 5, 20));
    }
    // The latest is changed to 150, then taken back.
    answers.clear();
    {
        frmRDWithDrawalInst dialog;
        whileModal([this](frmRDWithDrawalInst* d) {
            // The balance shown is the one before this row: 500 less the first 200. The row's own
            // 100 is not taken off, so up to 300 could be entered in its place.
            EXPECT_EQ(child<widgets::RealBox>(d, "mhrBalAmt")->currency(), rs(300));
            enter(d, "mhrInstallments", "150");
            click(d, "cmdOk");
            EXPECT_EQ(answers.count(), 0u);
            answers.yes();
            click(d, "cmdCancel");
        });
        dialog.Menu(ids[1], 10, ymd(2013, 6, 20));
    }
    EXPECT_EQ(repayRows(10), (std::vector<std::string>{"3 200 20/05/2013", "3 150 20/06/2013"}));
    // 500 less 200 and less the changed 150. The row was rewritten, not joined by a third one.
    EXPECT_DOUBLE_EQ(acc(10, "Wdrl_Bal").toDouble(), 150.0);
    expectConsistent(10);
    answers.clear();
    {
        frmRDWithDrawalInst dialog;
        bool over = false;
        QObject::connect(&dialog, &frmRDWithDrawalInst::ProcessOver, [&] { over = true; });
        // No Cancel here: a delete that succeeds ends the work without the quit question, as the
        // message count of zero shows below.
        whileModal([](frmRDWithDrawalInst* d) { click(d, "cmdDelete"); });
        dialog.Menu(ids[1], 10, ymd(2013, 6, 20));
        EXPECT_TRUE(over);
    }
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(repayRows(10), (std::vector<std::string>{"3 200 20/05/2013"}));
    // Back to the state after the first repayment: 300 outstanding and one instalment.
    EXPECT_DOUBLE_EQ(acc(10, "Wdrl_Bal").toDouble(), 300.0);
    EXPECT_EQ(acc(10, "Lst_Inst").toLong(), 1);
    expectConsistent(10);
}

// A stored row opened to change shows its date and instrument; a cash row
// shows none, whatever stray texts it holds.
TEST_F(RepayFormTest, ARowOpenedToChangeShowsItsDateAndInstrument)
{
    openList();
    zoomInto(10);
    enter(form, "MhDateCurrent", "20/05/2013");
    enter(form, "mhrInstallments", "200");
    type(form, "qdbDeposit", "");
    choose(form, "qdbDeposit", "Demand Draft");
    enter(form, "txtBankName", "Canara Bank Hazratganj");
    enter(form, "txtChequeNo", "DD-31");
    // Set two days before the repayment date, so that the two dates cannot be mistaken for each
    // other when the row is shown again.
    enter(form, "txtChequeDate", "18/05/2013");
    click(form, "cmdOk");
    ASSERT_EQ(answers.count(), 0u);
    quitForm(form);
    openList();
    zoomInto(10);
    repay("20/06/2013", "100");
    quitForm(form);
    const int draft = static_cast<int>(scalarOf(gdbPos, "SELECT MIN(Tran_Idno) FROM RD_Tran WHERE Tran_Type = 3").toLong());
    const int cash = static_cast<int>(scalarOf(gdbPos, "SELECT MAX(Tran_Idno) FROM RD_Tran WHERE Tran_Type = 3").toLong());
    // Puts instrument details straight into the cash row, which the window must then leave out.
    gdbPos.execute("UPDATE RD_Tran SET Chk_No = 'STALE', Chk_Bank = 'Old Bank', Chk_Date = ? WHERE Tran_Idno = ?",
                   dao::opt::None, {ymd(2013, 1, 1), cash});

    struct Case {
        int tranId;
        std::vector<QString> expected;  // date, mode, bank, number, instrument date
    };
    for (const Case& c : {Case{draft, {"20/05/2013", "Demand Draft", "Canara Bank Hazratganj", "DD-31", "18/05/2013"}},
                          Case{cash, {"20/06/2013", "Cash", "", "", ""}}}) {
        answers.clear();
        frmRDWithDrawalInst dialog;
        std::vector<QString> seen;
        whileModal([&](frmRDWithDrawalInst* d) {
            // The boxes are read in the order of Case::expected, so the two lists must be kept in
            // step.
            for (const char* name : {"MhDateCurrent", "qdbDeposit", "txtBankName", "txtChequeNo", "txtChequeDate"})
                seen.push_back(child<QLineEdit>(d, name)->text());
            answers.yes();
            click(d, "cmdCancel");
        });
        // The date passed differs from that of either row, so the dates seen can only come from
        // the stored rows.
        dialog.Menu(c.tranId, 10, ymd(2013, 7, 1));
        EXPECT_EQ(seen, c.expected) << c.tranId;
    }
}

TEST_F(RepayFormTest, IsTheRepaymentQuestionOfTheDepositPosting)
{
    // Makes the real window the answer to the question that a deposit asks. The provider is shared
    // by the whole program, hence the clear at the end.
    repaymentDialog().provide(std::make_shared<RDRepaymentWindow>());
    const std::vector<std::string> before = files();
    whileModal([this](frmRDWithDrawalInst* d) {
        // The date given to WdrlRepay arrives in the window's date box.
        EXPECT_EQ(child<widgets::DateBox>(d, "MhDateCurrent")->text(), "20/05/2013");
        enter(d, "mhrInstallments", "100");
        click(d, "cmdOk");
        answers.yes();
        click(d, "cmdCancel");
    });
    clsRDDeposit dep;
    dep.init(10, 0);
    dep.WdrlRepay(ymd(2013, 5, 20));
    ui::setWindowRunner({});
    // The answers travel from the window back to the deposit object, while the files stay as they
    // were: asking the question stores nothing.
    EXPECT_EQ(dep.repayment().repaid, rs(100));
    EXPECT_EQ(dep.repayment().depoBy, 2);
    EXPECT_EQ(files(), before);
    repaymentDialog().clear();
}

}  // namespace
namespace {

// On a zoomed account Tab starts at the payment mode, walks the account's
// fields row by row, then the payment's when a draft pays.
TEST_F(RepayFormTest, TabWalksTheRepaymentsFieldsInTheirOrder)
{
    openList();
    zoomInto(10);
    // With a draft chosen the bank, number and instrument date boxes take their place in the Tab
    // order, so the whole chain is walked.
    type(form, "qdbDeposit", "");
    choose(form, "qdbDeposit", "Demand Draft");
    child<QWidget>(form, "qdbDeposit")->setFocus();
    QApplication::processEvents();
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    // 22 steps after the starting box give the 23 names expected. Each Tab goes to whichever
    // widget has the focus, so one box out of place shifts the names after it.
    for (int i = 0; i < 22; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"qdbDeposit", "txtAcntNo", "txtCardNo", "mhdAcSDate", "mhdMatDate",
                                              "mhrAmt", "mhrMatAmt", "mhdWDate", "mhrWithdrawal", "mhrBalAmt",
                                              "mhiTNOInst", "mhdIntCalUpto", "MhrIntBal", "MhDateCurrent",
                                              "mhiWInstCounter", "mhrInstallments", "MhrTotDepAmt", "txtBankName",
                                              "qdbBankCode", "txtChequeNo", "txtChequeDate", "cmdBack", "cmdOk"}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
