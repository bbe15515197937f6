// The TD pass window driven headless: the list of every account, a Not
// Passed account passed (its maturity shown on leaving the pass date, then
// stored), the refusals told with nothing written, a Normal account's pass
// taken back after the question, and that refused once interest was drawn.
#include "td_transfer_fixture.h"

#include <td/pass_form.h>
#include <td/pass_update.h>

#include <shell/menus.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace kd::schemes::td::testing {
namespace {

// The tests work a frmFDPassAccount through its widgets' object names: zoomInto() takes an account
// from the list to its details, type() and leave() fill the boxes, and click() presses a button.
// Results are read from the boxes, from the stored row with field() and accDate(), and from the
// messages collected in answers. Where nothing may be written, files() is taken before the step
// and compared after it. Accounts are added before the window is shown, and replies are set before
// the click that asks for them.
class TDPassFormTest : public TDTransferWindowTest {
protected:
    void SetUp() override
    {
        TDTransferWindowTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before anything is added to a database that may not be ready.
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        addClient(8, "Bela Iyer");
        // This client gets no account, which makes it the choice that must empty the list.
        addClient(9, "No Deposit");
        // Opened 01/04/2010 for three years, not passed: due 31/03/2013 from the opening.
        addDeposit({.id = 30, .client = 7, .acntNo = "", .status = 0, .pass = "", .wdrl = "31/03/2013"});
        // Passed 15/04/2010 as T31 (due 14/04/2013), at the same branch.
        addDeposit({.id = 31, .client = 8, .acntNo = "T31"});
    }
    // The widget is given focus first, because one that doesn't hold it cannot lose it, and
    // whatever the window does on leaving the box would not run.
    static void leave(QWidget* from)
    {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab);
    }
};

TEST_F(TDPassFormTest, ListsEveryAccountByNameThenNumberWithItsStatus)
{
    addDeposit({.id = 32, .client = 8, .acntNo = "10", .status = 3, .amount = 123456});
    addDeposit({.id = 33, .client = 8, .acntNo = "9", .status = 2, .term = 5, .wdrl = "14/04/2015"});
    auto* f = openShown<frmFDPassAccount>();
    EXPECT_EQ(f->windowTitle(), "FD Pass Account");
    EXPECT_TRUE(f->grid()->isColumnHidden(kIdColumn));
    // Bela's numbers are compared as text, so "10" (account 32) comes before "9" (account 33), and
    // "T31" follows both. The hidden id column identifies the rows whatever the visible cells
    // hold.
    EXPECT_EQ(listed(f, kIdColumn), (std::vector<std::string>{"30", "32", "33", "31"}));
    // In the row order above the stored statuses are 0, 3, 2 and 1.
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"Not Passed", "Matured", "Transferred", "Normal"}));
    using R = std::vector<std::string>;
    // The first cell is the row's place in the list counted from 1, not the account's id, and the
    // amount 123456 is grouped the Indian way.
    EXPECT_EQ(rowCells(f, 1, kIdColumn), (R{"2", "Bela Iyer", "01/04/2010", "1,23,456.00", "Matured", "Three Year"}));
    EXPECT_EQ(f->grid()->item(2, 5)->text().toStdString(), "Five Year");
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isVisible());

    // One client's accounts; a client without one leaves nothing to zoom.
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    leave(child<QWidget>(f, "qdbSubscriber"));
    EXPECT_EQ(listed(f, kIdColumn), std::vector<std::string>{"30"});
    chooseAfresh(f, "qdbSubscriber", "No Deposit");
    leave(child<QWidget>(f, "qdbSubscriber"));
    EXPECT_TRUE(listed(f, kIdColumn).empty());
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isEnabled());
    EXPECT_FALSE(f->grid()->isEnabled());
}

TEST_F(TDPassFormTest, PassesANotPassedAccountWithItsMaturityFromThePass)
{
    auto* f = openShown<frmFDPassAccount>();
    // zoomInto() carries its own fatal checks, which would end only the helper; the wrapper makes
    // such a failure end the test too.
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 30, kIdColumn));
    ASSERT_TRUE(f->inDetail());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isVisible());
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdZoom")->isVisible());
    EXPECT_TRUE(child<widgets::DateBox>(f, "mhdAcPassDate")->isEnabled());
    // The raw text is read and trimmed, so that blanks in an empty date box count as empty.
    EXPECT_EQ(child<QLineEdit>(f, "mhdAcPassDate")->text().trimmed(), "");
    EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text(), "");
    EXPECT_EQ(child<QLineEdit>(f, "txtAccountType")->text(), "Single Holder");
    EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text(), "Mall Road");
    EXPECT_EQ(child<QLineEdit>(f, "txtDuration")->text(), "Three Year");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), dmy("01/04/2010"));
    // Until a pass date is given, the maturity is the stored one, counted from the opening.
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), dmy("31/03/2013"));

    // Leaving the pass date shows the maturity it gives; nothing is written.
    const std::vector<std::string> before = files();
    type(f, "mhdAcPassDate", "15/04/2010");
    leave(child<QWidget>(f, "mhdAcPassDate"));
    // Three years from 15/04/2010 is 15/04/2013, and the term ends the day before.
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), dmy("14/04/2013"));
    EXPECT_EQ(files(), before);

    // Typed with blanks on both sides; the number is stored below as "T77".
    type(f, "txtAcntNo", "  T77 ");
    click(f, "cmdOk");
    // A pass that succeeds asks nothing and tells nothing.
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(field(30, "Status").toLong(), 1);
    EXPECT_EQ(accDate(30, "Pass_Date"), "15/04/2010");
    EXPECT_EQ(field(30, "Acnt_No").toString(), "T77");
    EXPECT_EQ(accDate(30, "Wdrl_Date"), "14/04/2013");
    // Back in the list, the account Normal now.
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"Normal", "Normal"}));
}

// The term is two years, less a day. From 01/03/2011 it reaches 01/03/2013 and so 28/02/2013,
// where counting 730 days would fall a day short because of 29/02/2012. From 29/02/2012 it reaches
// 28/02/2014, as that year has no 29th, and so 27/02/2014.
TEST_F(TDPassFormTest, TheMaturityShownCountsCalendarYearsFromThePass)
{
    addDeposit({.id = 32, .client = 7, .acntNo = "", .status = 0, .open = "01/01/2011", .pass = "", .term = 2,
                .wdrl = "31/12/2012"});
    auto* f = openShown<frmFDPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 32, kIdColumn));
    struct Case {
        const char* typed;
        const char* shown;
    };
    // A box left empty or holding no date changes nothing; no date is refused.
    for (const Case& c : {Case{"01/03/2011", "28/02/2013"}, Case{"29/02/2012", "27/02/2014"}, Case{"", "27/02/2014"},
                          Case{"31/02/2011", "27/02/2014"}}) {
        type(f, "mhdAcPassDate", c.typed);
        leave(child<QWidget>(f, "mhdAcPassDate"));
        // The order of the cases matters: the last two expect the date left by the second, which
        // shows that they changed nothing.
        EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), dmy(c.shown)) << c.typed;
    }
    // One message for all four rounds: the empty box is passed over in silence and only 31/02/2011
    // is told.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Invalid Pass Date");
    answers.clear();
}

TEST_F(TDPassFormTest, RefusalsAreToldAndWriteNothing)
{
    // The SetUp accounts are at branch 2, so B40 is taken at branch 13 alone. A number has to be
    // unique within its branch, not across the agency.
    addDeposit({.id = 40, .client = 8, .acntNo = "B40", .branch = 13});  // another branch's number
    auto* f = openShown<frmFDPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 30, kIdColumn));
    const std::vector<std::string> before = files();
    struct Step {
        const char* date;
        const char* number;
        const char* message;
    };
    for (const Step& s : {Step{"", "T77", kFDInvalidPassDate}, Step{"31/02/2011", "T77", kFDInvalidPassDate},
                          Step{"31/03/2010", "T77", kFDInvalidPassDate},  // a day before the opening
                          Step{"15/04/2010", " T31 ", kFDDuplicateAcntNo},
                          // The number is tested before the day.
                          Step{"31/03/2010", "T31", kFDDuplicateAcntNo}}) {
        // Both boxes are filled again in every round, because a refusal leaves the previous values
        // standing in them.
        type(f, "mhdAcPassDate", s.date);
        type(f, "txtAcntNo", s.number);
        answers.clear();
        click(f, "cmdOk");
        // An ASSERT, since last() below needs a message to be there.
        ASSERT_EQ(answers.count(), 1u) << s.date << " " << s.number;
        EXPECT_EQ(answers.last().text, s.message) << s.date << " " << s.number;
        EXPECT_EQ(files(), before) << s.date << " " << s.number;
        EXPECT_TRUE(f->inDetail()) << "the values stay to be corrected";
        // " T31 " is refused as a duplicate of T31, so blanks don't count in the comparison, yet
        // the box keeps them just as typed.
        EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text().toStdString(), s.number);
    }

    // The opening day itself, and another branch's number, are accepted.
    type(f, "mhdAcPassDate", "01/04/2010");
    type(f, "txtAcntNo", "B40");
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(field(30, "Status").toLong(), 1);
    EXPECT_EQ(field(30, "Acnt_No").toString(), "B40");
    // Passed on the opening day, the account falls due on the same day as when counted from the
    // opening.
    EXPECT_EQ(accDate(30, "Wdrl_Date"), "31/03/2013");
}

TEST_F(TDPassFormTest, DeleteAsksThenTakesThePassBack)
{
    auto* f = openShown<frmFDPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 31, kIdColumn));
    // For a Normal account the buttons are the reverse of those for one not passed: Ok is off and
    // Delete is on.
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    ASSERT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text(), "T31");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdAcPassDate")->date(), dmy("15/04/2010"));

    const std::vector<std::string> before = files();
    answers.no();
    click(f, "cmdDelete");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Confirm About Delete?? Continue....");
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(f->inDetail());

    answers.yes();
    click(f, "cmdDelete");
    // The count includes the question answered No above, as answers was not cleared in between.
    EXPECT_EQ(answers.count(), 2u);
    EXPECT_EQ(field(31, "Status").toLong(), 0);
    // The date has to become null in the table; "<null>" is how accDate() writes that.
    EXPECT_EQ(accDate(31, "Pass_Date"), "<null>");
    EXPECT_EQ(field(31, "Acnt_No").toString(), "") << "never the number 0";
    // Recomputed on taking the pass back: three years from 01/04/2010 less a day, in place of the
    // 14/04/2013 that the pass had given.
    EXPECT_EQ(accDate(31, "Wdrl_Date"), "31/03/2013") << "due from the opening again";
    // The branch is kept, unlike the number, the pass date and the maturity the pass had set.
    EXPECT_EQ(field(31, "Brnc_Sno").toLong(), 2);
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"Not Passed", "Not Passed"}));

    // Picked again: to be passed afresh, with empty boxes.
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 31, kIdColumn));
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text(), "");
    EXPECT_EQ(child<QLineEdit>(f, "mhdAcPassDate")->text().trimmed(), "");
}

// Either trace of interest is enough on its own to hold the pass: the date in FD_Main or a row in
// FD_Tran. Delete is answered with the refusal in place of the question, so exactly one message is
// expected.
TEST_F(TDPassFormTest, ThePassStaysOnceInterestWasDrawn)
{
    // 31 by its interest date; 32 by a drawing row alone.
    gdbPos.execute("UPDATE FD_Main SET IntDate_Upto = ? WHERE FD_IdNo = 31", dao::opt::FailOnError, {dmy("15/04/2011")});
    addDeposit({.id = 32, .client = 8, .acntNo = "T32"});
    gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (32, 1, ?, 800)",
                   dao::opt::FailOnError, {dmy("20/04/2011")});
    auto* f = openShown<frmFDPassAccount>();
    for (int id : {31, 32}) {
        ASSERT_NO_FATAL_FAILURE(zoomInto(f, id, kIdColumn));
        EXPECT_FALSE(child<widgets::DateBox>(f, "mhdAcPassDate")->isEnabled()) << id;
        const std::vector<std::string> before = files();
        answers.clear();
        answers.yes();  // were the question asked, it would go on
        click(f, "cmdDelete");
        ASSERT_EQ(answers.count(), 1u) << id;
        EXPECT_EQ(answers.last().text, kFDUnpassAfterInterest) << id;
        EXPECT_EQ(files(), before) << id;
        EXPECT_EQ(field(id, "Status").toLong(), 1) << id;
        // Each account is tried in a window of its own, so that nothing held from 31 can decide
        // the result for 32.
        delete f;
        f = openShown<frmFDPassAccount>();
    }
}

// Account 31 still has its number T31 and its pass date stored, but past status 1 the window shows
// both boxes empty and keeps both buttons off.
TEST_F(TDPassFormTest, AnAccountPastNormalOffersNeitherPassNorUnpass)
{
    for (int status : {2, 3, 4, 5, 6}) {
        // Changed before the window is opened, so each round's window reads the account with the
        // status under test.
        gdbPos.execute("UPDATE FD_Main SET Status = ? WHERE FD_IdNo = 31", dao::opt::FailOnError, {status});
        auto* f = openShown<frmFDPassAccount>();
        ASSERT_NO_FATAL_FAILURE(zoomInto(f, 31, kIdColumn));
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << status;
        EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled()) << status;
        EXPECT_EQ(child<QLineEdit>(f, "txtAcntNo")->text(), "") << status;
        EXPECT_EQ(child<QLineEdit>(f, "mhdAcPassDate")->text().trimmed(), "") << status;
        delete f;
    }
}

// The same window is used for both accounts on purpose: Ok, switched off for 31, has to be
// switched on again for 30 and not merely left as it was.
TEST_F(TDPassFormTest, ANormalThenANotPassedAccountOffersOkAgain)
{
    auto* f = openShown<frmFDPassAccount>();
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 31, kIdColumn));
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    // Another subscriber chosen leaves the account for the list.
    chooseAfresh(f, "qdbSubscriber", "Asha Rao");
    leave(child<QWidget>(f, "qdbSubscriber"));
    ASSERT_FALSE(f->inDetail());
    ASSERT_NO_FATAL_FAILURE(zoomInto(f, 30, kIdColumn));
    EXPECT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdDelete")->isEnabled());
}

// Another agency's account is listed outside group mode only.
TEST_F(TDPassFormTest, GroupModeListsTheAgencysOwnAccountsAlone)
{
    addDeposit({.id = 32, .client = 8, .acntNo = "G32", .agent = 2});
    // Accounts 30 and 31 belong to this agency and 32 to agency 2. Outside group mode 32 is listed
    // between them, since Bela's "G32" sorts before "T31".
    gnAgntSno = 1;
    for (const auto& [group, ids] : std::vector<std::pair<bool, std::vector<std::string>>>{
             {true, {"30", "31"}}, {false, {"30", "32", "31"}}}) {
        gbGroupMode = group;
        auto* f = openShown<frmFDPassAccount>();
        EXPECT_EQ(listed(f, kIdColumn), ids) << "group " << group;
        delete f;
    }
}

// Cancel asks "Quit Y/N", from the list and from an account shown: No
// stays as it was, Yes closes the window (the views hear of it).
TEST_F(TDPassFormTest, CancelAsksQuitNoStaysYesCloses)
{
    for (const bool inDetail : {false, true}) {
        auto* f = openShown<frmFDPassAccount>();
        // Turns null by itself if closing destroys the window, after which f must no longer be
        // used.
        QPointer<QWidget> alive = f;
        // Created before any click, so it would also catch a ProcessOver sent wrongly on No.
        QSignalSpy over(f, &frmFDPassAccount::ProcessOver);
        if (inDetail) { ASSERT_NO_FATAL_FAILURE(zoomInto(f, 30, kIdColumn)); }
        ASSERT_EQ(f->inDetail(), inDetail);
        const std::vector<std::string> before = files();
        answers.clear();
        answers.no();
        click(f, "cmdCancel");
        ASSERT_EQ(answers.count(), 1u) << inDetail;
        EXPECT_EQ(answers.last().text, "Quit Y/N") << inDetail;
        EXPECT_TRUE(f->isVisible()) << inDetail;
        EXPECT_EQ(f->inDetail(), inDetail) << "No stays where it was";
        EXPECT_EQ(over.count(), 0) << inDetail;

        answers.yes();
        click(f, "cmdCancel");
        EXPECT_EQ(answers.count(), 2u) << inDetail;
        // Lets events queued by the closing run before the window's state is looked at.
        QApplication::processEvents();
        // Whether the window is destroyed or only hidden makes no difference here; both count as
        // closed.
        EXPECT_TRUE(!alive || !alive->isVisible()) << inDetail;
        EXPECT_EQ(over.count(), 1) << inDetail;
        EXPECT_EQ(files(), before) << "nothing written " << inDetail;
        // Goes through the guarded pointer, so a window that has already destroyed itself isn't
        // deleted twice.
        if (alive) delete alive.data();
    }
}

TEST_F(TDPassFormTest, TheMenusEntryOpensIt)
{
    registerForms();
    // The window is opened with the target and call of its menu entry, so the entry is tested
    // along with the form's registration.
    const shell::MenuEntry* entry = menuEntryFor("frmFDPassAccount");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(shell::openForm(entry->target, entry->call));
    QApplication::processEvents();
    frmFDPassAccount* shown = nullptr;
    // Searches all widgets and not only top-level ones, so the window is found even when it sits
    // inside another.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<frmFDPassAccount*>(w)) shown = t;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(listed(shown, kIdColumn), (std::vector<std::string>{"30", "31"}));
}

}  // namespace
}  // namespace kd::schemes::td::testing
