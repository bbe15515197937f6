// The PPF pass window driven headless: the list, Zoom, the checks before a
// passing with their messages (nothing written), the passing itself, the
// questions asked before years are replaced or an account deleted, and
// group mode.
#include "ppf_ui_fixture.h"

#include <ppf/pass_form.h>

#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace kd::schemes::ppf::testing {
namespace {

// Checks what a user sees and what the database holds when an account is passed, passed again or
// deleted. Each test starts from the same two accounts, opens the window, zooms from the list into
// one account, types or clicks, and then compares three things: the messages collected in answers,
// the state of the buttons, and the rows read back from gdbPos. Answers have to be queued before
// the click that raises the question. A refusal is proved by comparing files() taken before and
// after.
class PassFormTest : public PPFWindowTest {
protected:
    // The base SetUp comes first because the clients and accounts are written into what it
    // prepares. A fatal assertion there only leaves that function, hence the check before adding
    // anything.
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Zoya Khan");
        addClient(8, "Anil Joshi");
        addAccount(10, 7, "05/05/2012");                                  // not passed
        addAccount(11, 8, "01/02/2011", "P-11", "15/02/2011", "31/03/2026");  // passed
    }
    // Activates the window because the tests depend on focus, such as leaving a box with Tab. The
    // caller holds the pointer; the loops delete it before opening the next window.
    frmPPFPassAccount* open()
    {
        auto* f = new frmPPFPassAccount;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    // Zooms into the unpassed account and types its passing.
    frmPPFPassAccount* typedPassing(const QString& acntNo, const QString& passDate, const QString& ledger)
    {
        frmPPFPassAccount* f = open();
        // Account 10 was added without a number, so the empty text picks it out.
        zoomInto(f, "");
        type(f, "txtAcntNo", acntNo);
        type(f, "mhdPassDate", passDate);
        type(f, "txtLedgerNo", ledger);
        return f;
    }
};

TEST_F(PassFormTest, ListsEveryAccountWithItsStartAndBranch)
{
    frmPPFPassAccount* f = open();
    EXPECT_EQ(f->windowTitle(), "PPF Pass Account");
    EXPECT_EQ(child<QLabel>(f, "lblFilterAcntno")->text(), "Account No.:");
    // In name order: Anil's account 11 comes before Zoya's account 10, so the ids in column 0 do
    // not run upwards.
    EXPECT_EQ(listed(f, 1), (std::vector<std::string>{"Anil Joshi", "Zoya Khan"}));
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"11", "10"}));
    // Not passed: its opening date.
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"15/02/2011", "05/05/2012"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"31/03/2026", "31/03/2040"}));
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"Mall Road", "Mall Road"}));
    // No account has been zoomed into yet, so there is nothing to pass.
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    // Every column of the list shows whole: the window is as wide as they are.
    f->show();
    // Lets the layout settle before the widths are measured. A viewport at least as wide as the
    // header's total length needs no sideways scrolling.
    QApplication::processEvents();
    const auto* grid = child<QTableView>(f, "SSDBGrid1");
    EXPECT_GE(grid->viewport()->width(), grid->horizontalHeader()->length());

    type(f, "txtFilterAcntNo", "P-11");
    // The filter is tried by leaving the box, as a user would, after typing the number.
    QTest::keyClick(child<QLineEdit>(f, "txtFilterAcntNo"), Qt::Key_Tab);
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"11"}));
}

TEST_F(PassFormTest, ZoomShowsTheAccountAndPassingWritesItsFirstYear)
{
    frmPPFPassAccount* f = open();
    zoomInto(f, "");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdPassDate")->date(), dmy("05/05/2012")) << "the opening date until passed";
    EXPECT_FALSE(child<QLineEdit>(f, "txtDepBy")->text().trimmed().isEmpty());
    EXPECT_FALSE(child<widgets::QDBCombo>(f, "qdbSubscriber")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled()) << "nothing to delete before the passing";

    // Number and ledger are typed in small letters on purpose: they must be stored as AB/12 and
    // F7.
    type(f, "txtAcntNo", "ab/12");
    type(f, "mhdPassDate", "12/06/2012");
    type(f, "txtLedgerNo", "f7");
    // A QPointer turns null when its window is destroyed, so the check after the click holds
    // whether the window was hidden or deleted, and never touches a dangling pointer.
    QPointer<QWidget> alive = f;
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    QApplication::processEvents();
    EXPECT_TRUE(!alive || !alive->isVisible());
    EXPECT_EQ(acc(10, "Acnt_Status").toLong(), 1);
    EXPECT_EQ(acc(10, "Acnt_No").toString(), "AB/12");
    EXPECT_EQ(acc(10, "Ldgr_FoNo").toString(), "F7");
    // Worked from the pass date, replacing the 31/03/2040 listed before: 12/06/2012 falls in the
    // year ending 31/03/2013, and fifteen years on is 31/03/2028.
    EXPECT_EQ(accDate(10, "Mat_Date"), "31/03/2028");
    // The account's opening transaction must now carry the pass date, not the opening date
    // 05/05/2012.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Tran_Date FROM PPF_Tran WHERE Tran_Idno = 100").toDate().dateOnly().toDmy(),
              "12/06/2012");
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT FinYearB FROM PPF_FinYr WHERE PPF_Idno = 10").toDate().dateOnly().toDmy(),
              "01/04/2012");
}

TEST_F(PassFormTest, EachRefusalSaysItsMessageAndWritesNothing)
{
    // Holds the number that the second case types as "dup", so the duplicate check has to ignore
    // case. Added before the snapshot, or the comparison would fail.
    addAccount(12, 8, "01/03/2012", "DUP", "01/03/2012");
    struct Case {
        const char* acntNo;
        const char* pass;
        const char* ledger;
        const char* message;
    };
    // Each row spoils one entry and keeps the others valid, so exactly one message is due. The
    // account was opened on 05/05/2012: 04/05/2012 is one day too early.
    const std::vector<Case> cases{
        {"", "12/06/2012", "L1", "Please enter the Account Number"},
        {"dup", "12/06/2012", "L1", "Invalid Account No!! Duplicate a/c no not allowed"},
        {"A1", "04/05/2012", "L1", "Pass Date is not valid"},
        {"A1", "31/03/2040", "L1", "Pass Date is not valid"},  // the maturity date itself
        {"A1", "", "L1", "Pass Date is not valid"},
        {"A1", "12/06/2012", "", "Account Status will be not passed...Continue?"},  // answered No
    };
    // One snapshot serves all the cases, since no refusal may change anything for the next.
    const std::vector<std::string> before = files();
    for (const Case& c : cases) {
        frmPPFPassAccount* f = typedPassing(c.acntNo, c.pass, c.ledger);
        // Cleared after the typing, so that only messages raised by OK are counted.
        answers.clear();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u) << c.message;
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_TRUE(f->isVisible()) << c.message;
        EXPECT_EQ(files(), before) << c.message;
        delete f;
    }

    // Used more than once: refused even with Ok on.
    gdbPos.execute("UPDATE PPF_Main SET NoOf_Use = 2 WHERE PPF_Idno = 10");
    // Taken again because the UPDATE itself changed PPF_Main. No transaction was added, so the
    // refusal comes from NoOf_Use alone.
    const std::vector<std::string> used = files();
    frmPPFPassAccount* f = typedPassing("A1", "12/06/2012", "L1");
    answers.clear();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Account has transactions... Can't save changes!");
    EXPECT_EQ(files(), used);
}

TEST_F(PassFormTest, NoLedgerNumberPassesOnlyWhenTheUserSaysYes)
{
    frmPPFPassAccount* f = typedPassing("A1", "12/06/2012", "");
    answers.clear();
    // Queued after the clear and before the click, because the question is answered while the
    // click is still running.
    answers.yes();
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().title, "Account and Ledger No not given");
    EXPECT_EQ(acc(10, "Acnt_Status").toLong(), 1);
    EXPECT_EQ(acc(10, "Acnt_No").toString(), "A1");
}

TEST_F(PassFormTest, AnAccountWithLaterTransactionsCanOnlyBeLookedAt)
{
    // Dated 01/03/2011, after the passing on 15/02/2011, and not dishonoured: this one row is
    // enough to turn off both OK and Delete.
    gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, IsDisHonoured) "
                   "VALUES (111, 11, ?, 1, 500, False)",
                   dao::opt::None, {dmy("01/03/2011")});
    frmPPFPassAccount* f = open();
    zoomInto(f, "P-11");
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    // A dishonoured one does not count.
    gdbPos.execute("UPDATE PPF_Tran SET IsDisHonoured = True WHERE Tran_Idno = 111");
    // The row was changed behind the window's back, so a new window is opened to read it.
    delete f;
    f = open();
    zoomInto(f, "P-11");
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
}

TEST_F(PassFormTest, DepositByIsTheModeOfTheLatestDepositThatCounts)
{
    struct Case {
        int tranType;
        bool dishonoured;
        const char* shown;
    };
    // Every case stores Depo_By 3, the cheque mode, on a row later than the opening deposit. A
    // loan or a dishonoured deposit wrongly counted would therefore show Cheque instead of Cash.
    const std::vector<Case> cases = {
        {1, false, "Cheque"},  // a later deposit by cheque
        {1, true, "Cash"},     // dishonoured: the opening cash deposit stands
        {2, false, "Cash"},    // a loan, not a deposit
    };
    for (const Case& c : cases) {
        // Removes the previous case's row, so that one added transaction at a time decides the
        // result.
        gdbPos.execute("DELETE FROM PPF_Tran WHERE Tran_Idno = 112");
        gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Depo_By, IsDisHonoured) "
                       "VALUES (112, 11, ?, ?, 500, 3, ?)",
                       dao::opt::None, {dmy("01/03/2011"), c.tranType, c.dishonoured});
        frmPPFPassAccount* f = open();
        zoomInto(f, "P-11");
        EXPECT_EQ(child<QLineEdit>(f, "txtDepBy")->text().trimmed().toStdString(), c.shown)
            << c.tranType << " " << c.dishonoured;
        delete f;
    }
}

TEST_F(PassFormTest, PassingAgainIntoAnotherYearAsksBeforeItReplacesTheLaterYears)
{
    // Two years are put in the ledger, 2010-2011 and 2011-2012. The new pass date, 10/04/2011,
    // falls in the second, and the message counts one other year.
    gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Depo_Cnt, Depo_Amt) VALUES (11, ?, ?, 1, 1000)",
                   dao::opt::None, {dmy("01/04/2010"), dmy("31/03/2011")});
    gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal) VALUES (11, ?, ?, 1000)", dao::opt::None,
                   {dmy("01/04/2011"), dmy("31/03/2012")});
    const std::vector<std::string> before = files();
    // No has to come first: it leaves the ledger as it was, so the Yes round starts from the same
    // two years.
    for (bool yes : {false, true}) {
        frmPPFPassAccount* f = open();
        zoomInto(f, "P-11");
        type(f, "mhdPassDate", "10/04/2011");
        // Without a ledger number the window would ask about that as well, and the count of one
        // question would not hold.
        type(f, "txtLedgerNo", "L11");
        answers.clear();
        answers.answer(yes ? widgets::msgbox::Yes : widgets::msgbox::No);
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text,
                  "The account's ledger has 1 other financial year(s); passing it on this date replaces them. Continue?");
        // Only the refused window is deleted here. After Yes the passing closes the window, and it
        // may already be destroyed.
        if (!yes) {
            EXPECT_EQ(files(), before);
            delete f;
        }
    }
    // The two years have become one, starting on 01/04/2011, the year of the new pass date.
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT COUNT(*) FROM PPF_FinYr WHERE PPF_Idno = 11").toLong(), 1);
    EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT FinYearB FROM PPF_FinYr WHERE PPF_Idno = 11").toDate().dateOnly().toDmy(),
              "01/04/2011");
    EXPECT_EQ(accDate(11, "Pass_Date"), "10/04/2011");
}

TEST_F(PassFormTest, DeleteAsksFirstThenRemovesTheAccountWithItsPeopleAndTransfer)
{
    // These three tables refer to the account by Schm_Idno together with Scheme, so the rows must
    // carry both to belong to account 11.
    gdbPos.execute("INSERT INTO BH_Holder (BH_Srno, Schm_Idno, Scheme) VALUES (1, 11, 6)");
    gdbPos.execute("INSERT INTO Nominee (Nomi_Sno, Schm_Idno, Scheme) VALUES (1, 11, 6)");
    gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch) VALUES (11, 6, 2)");
    gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE) VALUES (11, ?, ?)", dao::opt::None,
                   {dmy("01/04/2010"), dmy("31/03/2011")});
    const std::vector<std::string> before = files();
    frmPPFPassAccount* f = open();
    zoomInto(f, "P-11");
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(files(), before);

    answers.yes();
    click(f, "cmdDelete");
    // The answers were not cleared in between: one question from the refused click and one from
    // this one.
    EXPECT_EQ(answers.count(), 2u);
    // The last three tables are counted whole, since the rows added above for account 11 are the
    // ones they are expected to lose.
    for (const char* sql : {"SELECT COUNT(*) FROM PPF_Main WHERE PPF_Idno = 11", "SELECT COUNT(*) FROM PPF_Tran WHERE PPF_Idno = 11",
                            "SELECT COUNT(*) FROM PPF_FinYr WHERE PPF_Idno = 11", "SELECT COUNT(*) FROM BH_Holder",
                            "SELECT COUNT(*) FROM Nominee", "SELECT COUNT(*) FROM Branch_Tran"})
        EXPECT_EQ(kd::test::scalarOf(gdbPos, sql).toLong(), 0) << sql;
    EXPECT_EQ(acc(10, "Acnt_Status").toLong(), 0) << "the other account stays";
}

TEST_F(PassFormTest, GroupModeNeverShowsAnotherAgencysAccount)
{
    addClient(9, "Bela Rao");
    // Belongs to agent 2, while the window runs as agent 1. Both globals are set before the window
    // opens, so its list is already read in group mode.
    addAccount(20, 9, "01/01/2013", "G-20", "", "31/03/2040", 2);
    gbGroupMode = true;
    gnAgntSno = 1;
    frmPPFPassAccount* f = open();
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"11", "10"}));
    // Asks for the account by its id, going round the list that leaves it out: the window must
    // stay on the list with OK off.
    f->Menu(20);
    EXPECT_FALSE(f->inDetail());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
