// The pass window driven as a user does: choosing an account from its list,
// passing it, correcting a passed account's numbers, taking a passing back,
// and every refusal with its message and nothing written.
#include "form_keys.h"
#include "rd_fixture.h"

#include <rd/pass_form.h>

#include <dao/clock.h>

#include <testsupport/table_rows.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <ui/browseview.h>

#include <memory>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;
using kd::test::scalarOf;

// Each test stores its accounts, opens the form, zooms into a row and works the controls by object
// name, then reads the tables back through gdbPos. The accounts go in before open where the list
// is to show them, and zoomInto needs an open form.
class PassFormTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the clients would be written to a fixture that was never made ready.
        if (HasFatalFailure()) return;
        addClient(2, "Anil Kumar");
        addClient(3, "Bina Devi");
    }
    // The form goes before the base fixture does, because its ProcessOver handler writes to a
    // member of this object.
    void TearDown() override
    {
        quitForm(form);  // a form a test leaves open is quit
        RdTest::TearDown();
    }

    void open()
    {
        form = new frmRDPassAccount;
        // The form has to outlive its own closing: tests still ask it isVisible, or delete it
        // themselves, after Ok or Cancel has ended it.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->show();
        QObject::connect(form, &frmRDPassAccount::ProcessOver, [this] { ended = true; });
    }
    ui::BrowseGrid* grid() { return child<ui::BrowseGrid>(form, "SSDBGAcInfo"); }
    // Puts the grid on the account's row and zooms into it.
    void zoomInto(int rdId)
    {
        ui::BrowseGrid* g = grid();
        // Column 4 holds the account's id, column 0 the client's name and column 5 whether it is
        // passed. The zoom works on the current row, so the cell is set before the click.
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 4)->text().toInt() == rdId) {
                g->setCurrentCell(r, 0);
                click(form, "cmdZoom");
                return;
            }
        // FAIL leaves this helper and not the test that called it, so the lines after a failed
        // zoomInto still run.
        FAIL() << "account " << rdId << " not listed";
    }
    // Reads one column from the top row down, so comparing the result checks the order of the rows
    // as well as their content.
    std::vector<std::string> listed(int column)
    {
        std::vector<std::string> out;
        for (int r = 0; r < grid()->rowCount(); ++r) out.push_back(grid()->item(r, column)->text().toStdString());
        return out;
    }
    // A later one-month deposit as the deposit posting leaves it.
    static void laterDeposit(int rdId, int tranId, dao::Date on, std::int64_t deno)
    {
        // Tran_Type 1 is what an opening deposit carries too. One denomination with Gap_Mnth 0
        // makes it a single instalment with no month skipped.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (?, ?, ?, ?, 0, 1, 0, 0, 0, 2, 0, 0)",
                       dao::opt::None, {rdId, tranId, on, rs(deno)});
        // Derived after the insert so that the new row is counted. RD_Main has to be brought level
        // with RD_Tran here, or the expectConsistent checks that follow would compare an account
        // with deposits it does not know of.
        const RDDerived d = DeriveRDAccount(gdbPos, rdId);
        gdbPos.execute("UPDATE RD_Main SET Regular_Bal = ?, Deno_Cnt = ?, FUP_Date = ? WHERE RD_IdNo = ?",
                       dao::opt::None, {d.regularBal, d.denoCnt, d.fupDate, rdId});
    }

    frmRDPassAccount* form = nullptr;
    // Set by ProcessOver, which comes after a confirmed Cancel as well as after a saved passing.
    // It tells that the form is finished, not that anything was written.
    bool ended = false;
};

TEST_F(PassFormTest, PassesTheChosenAccountWithTheNumbersTyped)
{
    addAccount(10, 2, 100, ymd(2013, 1, 15), 3, 100);
    addAccount(11, 3, 50, ymd(2013, 1, 20), 1, 101);
    open();
    EXPECT_EQ(listed(0), (std::vector<std::string>{"Anil Kumar", "Bina Devi"}));
    EXPECT_EQ(listed(5), (std::vector<std::string>{"Not Passed", "Not Passed"}));
    // Account 10 alone is chosen. Account 11 stays in the list so that the end of the test can
    // show that Ok left it as it was.
    zoomInto(10);
    EXPECT_FALSE(grid()->isVisible());
    EXPECT_EQ(child<QLineEdit>(form, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<widgets::DateBox>(form, "txtAcStDate")->text(), "15/01/2013");
    // The button is on although the account is not passed yet: it goes by whether deposits follow
    // the opening one. An account with later deposits has it off, as the correction test shows.
    EXPECT_TRUE(child<QPushButton>(form, "cmdDelete")->isEnabled());

    type(form, "mhdAcPassDate", "31/01/2013");
    type(form, "txtAcntNo", "  00123 ");
    type(form, "txtBSerialNo", " C-77 ");
    click(form, "cmdOk");

    // No message at all is expected on success; the passing is told by ProcessOver alone.
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(acc(10, "Status").toLong(), 1);
    EXPECT_EQ(accDate(10, "Pass_Date"), "31/01/2013");
    // Three opening instalments from 31/01/2013 would fall due on 31 April, which does not exist,
    // so the due date is the month's last day, 30/04/2013. Counted from the opening date it would
    // have been 15/04/2013.
    EXPECT_EQ(accDate(10, "FUP_Date"), "30/04/2013");
    EXPECT_EQ(acc(10, "Acnt_No").toString(), "00123");
    // iAcnt_No is the number's value, 123, while Acnt_No keeps the leading zeros as text.
    EXPECT_EQ(acc(10, "iAcnt_No").toLong(), 123);
    EXPECT_EQ(acc(10, "Card_No").toString(), "C-77");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT For_Mnth FROM RD_Tran WHERE Tran_Idno = 100").toString(), "012013-032013");
    EXPECT_EQ(acc(11, "Status").toLong(), 0);
    expectConsistent(10);
    expectConsistent(11);
}

// An account not passed yet offers blank numbers, whatever it holds, and the
// clock's date as its pass date.
TEST_F(PassFormTest, AnAccountNotPassedOffersBlankNumbersAndTodaysPassDate)
{
    // The clock is fixed before the form opens and stays so until the test ends; otherwise the
    // offered pass date would change with the day the test runs.
    const dao::ClockScope clock(ymd(2013, 2, 4));
    addAccount(10, 2, 100, ymd(2013, 1, 15), 3, 100);
    // The stored card and account numbers are there to be ignored, while Mat_Amt is there to be
    // shown. Blank boxes therefore prove that the form left the numbers out, not that there were
    // none.
    gdbPos.execute("UPDATE RD_Main SET Card_No = 'OLD1', Acnt_No = 'X9', Mat_Amt = 7250 WHERE RD_IdNo = 10");
    open();
    zoomInto(10);
    const std::vector<std::pair<const char*, QString>> shown{
        {"txtBSerialNo", ""},          {"txtAcntNo", ""},            {"mhdAcPassDate", "04/02/2013"},
        {"txtAcStDate", "15/01/2013"}, {"txtMatDate", "14/01/2018"}, {"txtAmt", "100.00"},
        {"txtMatAmt", "7,250.00"}};
    for (const auto& [name, text] : shown) EXPECT_EQ(child<QLineEdit>(form, name)->text(), text) << name;
}

// Each case breaks one rule and keeps the others, so the message can come from that rule alone.
// The blank entries are spaces, which count as nothing typed, and 14/01/2013 is one day before the
// account's opening.
TEST_F(PassFormTest, ARefusedOkShowsWhyAndWritesNothing)
{
    struct Case {
        const char* what;
        const char* acntNo;
        const char* card;
        const char* passDate;
        std::string message;
    };
    const Case cases[] = {
        {"no account number", "   ", "C1", "20/01/2013", "Please enter the Account Number"},
        {"number of another account of the branch", "555", "C1", "20/01/2013",
         "Invalid Account No!! Duplicate a/c no not allowed"},
        {"no card number", "777", "  ", "20/01/2013", "Please enter the Card Number"},
        {"pass date before the start", "777", "C1", "14/01/2013", "Pass Date is not valid"},
        {"no pass date", "777", "C1", "", "Pass Date is not valid"},
    };
    addAccount(10, 2, 100, ymd(2013, 1, 15), 1, 100);
    // Account 11 is in the same branch and already holds 555, which makes that number a duplicate
    // for account 10.
    addAccount(11, 3, 100, ymd(2012, 1, 15), 1, 101, ymd(2012, 2, 1), "555");
    // Taken once, before the first case, so a write made by any refusal also shows in the rounds
    // after it.
    const std::vector<std::string> before = files();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answers.clear();
        ended = false;
        open();
        zoomInto(10);
        type(form, "mhdAcPassDate", c.passDate);
        type(form, "txtAcntNo", c.acntNo);
        type(form, "txtBSerialNo", c.card);
        click(form, "cmdOk");
        // The wrapper ends the whole test when the helper fails fatally; a bare call would go on
        // to the next case with the form in an unknown state.
        ASSERT_NO_FATAL_FAILURE(expectRefused(c.message, before, 10));
        EXPECT_FALSE(ended);
        EXPECT_TRUE(form->isVisible());
        quitForm(form);
    }
}

TEST_F(PassFormTest, AFileLockedAtAnotherDeskIsToldAndTheFormKeepsWhatWasTyped)
{
    addAccount(10, 2, 100, ymd(2013, 1, 15), 3, 100);
    const std::vector<std::string> before = files();
    open();
    zoomInto(10);
    type(form, "mhdAcPassDate", "31/01/2013");
    type(form, "txtAcntNo", "00123");
    type(form, "txtBSerialNo", "C-77");
    {
        // The lock lasts as long as this block. Leaving it frees the file, and that is what lets
        // the second Ok succeed.
        OtherDesk other(gsDataFolder + "/POS01.QDW", OtherDesk::Reading);
        click(form, "cmdOk");
    }
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              std::string("The account's passing could not be saved; nothing was changed.\n") + kLockedText);
    EXPECT_EQ(files(), before);
    // The failed save must not leave its transaction open, or the later Ok would start inside it.
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
    EXPECT_FALSE(ended);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(child<QLineEdit>(form, "txtAcntNo")->text(), "00123");

    // The desk gone, the same Ok passes it.
    click(form, "cmdOk");
    // Still one message, the refusal from the first Ok; the second adds none.
    EXPECT_EQ(answers.count(), 1u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(acc(10, "Status").toLong(), 1);
    expectConsistent(10);
}

TEST_F(PassFormTest, TheSameNumberInAnotherBranchAndTheAccountsOwnNumberAreAccepted)
{
    addBranch(2, "Civil Lines");
    addAccount(10, 2, 100, ymd(2013, 1, 15), 1, 100, ymd(2013, 1, 20), "900");
    addAccount(11, 3, 100, ymd(2013, 1, 15), 1, 101);
    // Moved to branch 2 before the form opens. Account numbers are unique within a branch, so 900
    // is free here though account 10 holds it in branch 1.
    gdbPos.execute("UPDATE RD_Main SET Brnc_Sno = 2 WHERE RD_IdNo = 11");
    open();
    zoomInto(11);
    type(form, "mhdAcPassDate", "20/01/2013");
    type(form, "txtAcntNo", "900");
    type(form, "txtBSerialNo", "K2");
    click(form, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(acc(11, "Acnt_No").toString(), "900");
    expectConsistent(11);
    delete form;
    // Cleared because the pointer would otherwise dangle until open sets it again, and TearDown
    // hands this member to quitForm.
    form = nullptr;

    // Re-passing keeps its own number without the duplicate message.
    ended = false;
    open();
    zoomInto(10);
    EXPECT_EQ(child<QLineEdit>(form, "txtAcntNo")->text(), "900");
    type(form, "txtBSerialNo", "K9");
    click(form, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(acc(10, "Card_No").toString(), "K9");
    expectConsistent(10);
}

TEST_F(PassFormTest, AClosedOrTransferredAccountIsNotPassedAgain)
{
    struct Case {
        int status;
        std::string message;
    };
    for (const Case& c : {Case{3, "A/c is Matured...Not allowed to pass"}, Case{4, "A/c is Prematured...Not allowed to pass"},
                          Case{2, "A/c is Transferred...Not allowed to pass"}}) {
        SCOPED_TRACE(c.status);
        // Every round uses account 10 and deposit 100 again, so the rows of the round before are
        // removed first.
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        addAccount(10, 2, 100, ymd(2013, 1, 15), 1, 100, ymd(2013, 1, 20), "900");
        gdbPos.execute("UPDATE RD_Main SET Status = ? WHERE RD_IdNo = 10", dao::opt::None, {c.status});
        const std::vector<std::string> before = files();
        answers.clear();
        open();
        zoomInto(10);
        // Only the card number is typed. The account was stored with the number 900 and a pass
        // date of 20/01/2013, so its status is the one thing left to refuse it.
        type(form, "txtBSerialNo", "K9");
        click(form, "cmdOk");
        ASSERT_NO_FATAL_FAILURE(expectRefused(c.message, before, 10));
        quitForm(form);
    }
}

TEST_F(PassFormTest, CorrectsTheNumbersOfAPassedAccountWithLaterDeposits)
{
    addAccount(10, 2, 100, ymd(2013, 1, 15), 1, 100, ymd(2013, 1, 31), "900");
    gdbPos.execute("UPDATE RD_Main SET Card_No = 'K1', Mat_Amt = 7250 WHERE RD_IdNo = 10");
    laterDeposit(10, 101, ymd(2013, 2, 27), 100);
    laterDeposit(10, 102, ymd(2013, 3, 25), 100);
    expectConsistent(10);
    open();
    zoomInto(10);
    EXPECT_FALSE(child<QPushButton>(form, "cmdDelete")->isEnabled());
    // With deposits after the opening one the pass date is fixed, since the term and the due date
    // hang on it. The two numbers can still be changed.
    EXPECT_FALSE(child<widgets::DateBox>(form, "mhdAcPassDate")->isEnabled());
    EXPECT_EQ(child<widgets::DateBox>(form, "mhdAcPassDate")->text(), "31/01/2013");
    EXPECT_EQ(child<QLineEdit>(form, "txtBSerialNo")->text(), "K1");
    // The account as stored, in its boxes.
    EXPECT_EQ(child<QLineEdit>(form, "txtAcntNo")->text(), "900");
    EXPECT_EQ(child<widgets::DateBox>(form, "txtAcStDate")->text(), "15/01/2013");
    // Five years from the pass date less a day: 31/01/2013 gives 31/01/2018, then 30/01/2018.
    EXPECT_EQ(child<widgets::DateBox>(form, "txtMatDate")->text(), "30/01/2018");
    EXPECT_EQ(child<widgets::RealBox>(form, "txtAmt")->currency(), rs(100));
    EXPECT_EQ(child<widgets::RealBox>(form, "txtMatAmt")->currency(), rs(7250));
    EXPECT_EQ(child<QLineEdit>(form, "txtBranch")->text(), "Mall Road");
    type(form, "txtAcntNo", "901");
    type(form, "txtBSerialNo", "K2");
    click(form, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(acc(10, "Acnt_No").toString(), "901");
    EXPECT_EQ(acc(10, "Card_No").toString(), "K2");
    EXPECT_EQ(accDate(10, "Pass_Date"), "31/01/2013");
    // Three instalments, the opening one and two later, counted from 31/01/2013. A correction that
    // counted the opening deposit alone would put this back to 28/02/2013.
    EXPECT_EQ(accDate(10, "FUP_Date"), "30/04/2013");
    EXPECT_EQ(acc(10, "Deno_Cnt").toLong(), 3);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT COUNT(*) FROM RD_Tran WHERE RD_Idno = 10").toLong(), 3);
    expectConsistent(10);
}

TEST_F(PassFormTest, UndoesThePassingOfAnAccountWithOnlyItsOpeningDeposit)
{
    addAccount(10, 2, 100, ymd(2013, 1, 15), 3, 100, ymd(2013, 2, 10), "900");
    gdbPos.execute("UPDATE RD_Main SET Card_No = 'K1' WHERE RD_IdNo = 10");
    // Puts the opening deposit as a passing leaves it, dated on the pass date with its three
    // months running from February. The undoing then has something to move back to January.
    gdbPos.execute("UPDATE RD_Tran SET Tran_Date = ?, For_Mnth = '022013-042013' WHERE Tran_Idno = 100", dao::opt::None,
                   {ymd(2013, 2, 10)});
    open();
    zoomInto(10);
    ASSERT_TRUE(child<QPushButton>(form, "cmdDelete")->isEnabled());
    click(form, "cmdDelete");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_TRUE(ended);
    EXPECT_EQ(acc(10, "Status").toLong(), 0);
    // The zero date, not Null, marks an account without a pass date. The account number goes back
    // to 0 in the same way, while the card number is kept.
    EXPECT_EQ(accDate(10, "Pass_Date"), "30/12/1899");
    EXPECT_EQ(acc(10, "Acnt_No").toString(), "0");
    EXPECT_EQ(acc(10, "Card_No").toString(), "K1");
    EXPECT_EQ(accDate(10, "FUP_Date"), "15/04/2013");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT For_Mnth FROM RD_Tran WHERE Tran_Idno = 100").toString(), "012013-032013");
    expectConsistent(10);
}

TEST_F(PassFormTest, UndoingIsRefusedOnceADepositFollowsTheOpeningOne)
{
    addAccount(10, 2, 100, ymd(2013, 1, 15), 1, 100, ymd(2013, 1, 31), "900");
    open();
    zoomInto(10);
    ASSERT_TRUE(child<QPushButton>(form, "cmdDelete")->isEnabled());
    // Another workstation takes a deposit while the account is shown.
    laterDeposit(10, 101, ymd(2013, 2, 27), 100);
    // Taken after the other workstation's deposit, which changes the files itself; only what the
    // undoing writes is to be caught.
    const std::vector<std::string> before = files();
    click(form, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text,
              "The passing of this account cannot be undone: it has deposits after its opening deposit.");
    EXPECT_FALSE(ended);
    // The button was on from the state read at the zoom. The refusal rests on the deposits as they
    // stand at the click, and the button is turned off to match.
    EXPECT_FALSE(child<QPushButton>(form, "cmdDelete")->isEnabled());
    EXPECT_EQ(files(), before);
    expectConsistent(10);

    // Chosen afresh, the account offers no undoing at all.
    quitForm(form);
    open();
    zoomInto(10);
    EXPECT_FALSE(child<QPushButton>(form, "cmdDelete")->isEnabled());
}

TEST_F(PassFormTest, TheSubscriberChosenFiltersTheList)
{
    addAccount(10, 2, 100, ymd(2013, 3, 1), 1, 100);
    addAccount(11, 3, 100, ymd(2013, 1, 1), 1, 101);
    addAccount(12, 2, 50, ymd(2013, 1, 1), 1, 102);
    addClient(4, "Chandra");  // holds no RD account: not offered
    open();
    // Account 12 comes before 10 although its id is higher: it was opened on 01/01/2013, the other
    // on 01/03/2013. Account 11 opened on the same day as 12 but belongs to the other subscriber,
    // so it follows both.
    EXPECT_EQ(listed(4), (std::vector<std::string>{"12", "10", "11"}));
    auto* sub = child<widgets::QDBCombo>(form, "QDBSubscriber");
    std::vector<std::string> offered;
    for (const auto& r : sub->rows()) offered.push_back(r.name.toStdString());
    // Two names for three accounts: Anil Kumar holds two of them and is offered once.
    EXPECT_EQ(offered.size(), 2u);
    choose(form, "QDBSubscriber", "Bina Devi");
    EXPECT_EQ(listed(4), (std::vector<std::string>{"11"}));
    type(form, "QDBSubscriber", "");
    choose(form, "QDBSubscriber", "Anil Kumar");
    EXPECT_EQ(listed(4), (std::vector<std::string>{"12", "10"}));
}

TEST_F(PassFormTest, AnAgencyWithoutAccountsSaysSoAndOffersNoZoom)
{
    open();
    // The message comes from opening the form, before any click. Its text is compared with the
    // space at either end.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, " No Entry Found ");
    EXPECT_EQ(answers.last().title, "VELTRA");
    EXPECT_FALSE(child<QPushButton>(form, "cmdZoom")->isEnabled());
    EXPECT_FALSE(grid()->isEnabled());
}

TEST_F(PassFormTest, CancelAsksBeforeClosing)
{
    addAccount(10, 2, 100, ymd(2013, 1, 15), 1, 100);
    open();
    // The reply is set before the click because the question is asked while the click is still
    // being handled.
    answers.no();
    click(form, "cmdCancel");
    EXPECT_EQ(answers.last().text, "Quit Y/N");
    EXPECT_TRUE(form->isVisible());
    answers.yes();
    click(form, "cmdCancel");
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(ended);
}

}  // namespace
namespace {

// On a chosen account Tab walks its fields row by row from the pass date,
// the shown ones too, then the buttons still on.
TEST_F(PassFormTest, TabWalksTheChosenAccountsFieldsRowByRow)
{
    addAccount(10, 2, 100, ymd(2013, 1, 15), 3, 100);
    open();
    // Without an active window focusWidget can return null, and the lines below use its result
    // unchecked.
    QApplication::setActiveWindow(form);
    zoomInto(10);
    child<QWidget>(form, "mhdAcPassDate")->setFocus();
    QApplication::processEvents();
    std::vector<std::string> seen{QApplication::focusWidget()->objectName().toStdString()};
    // Ten tabs after the first field give eleven names. The last step leaves the buttons and wraps
    // round to the start date, which stands ahead of the pass date in the order.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen.push_back(QApplication::focusWidget()->objectName().toStdString());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"mhdAcPassDate", "txtMatDate", "txtBSerialNo", "txtAcntNo", "txtBranch",
                                              "txtAmt", "txtMatAmt", "cmdDelete", "cmdCancel", "cmdOk",
                                              "txtAcStDate"}));
}

}  // namespace
}  // namespace kd::schemes::rd::testing
