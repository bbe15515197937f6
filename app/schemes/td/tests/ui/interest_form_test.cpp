// The TD interest drawing window driven headless: the running accounts
// listed, the interest offered on leaving the date (771.36 a year on 10,000
// for five years from April 2024), the refusals (a day after today among them), the question before a
// smaller drawing, a stored drawing changed or taken back through Menu (the
// question first), the guards on its date and on an earlier drawing, and
// the menu's way in.
#include "td_interest_ui_fixture.h"

#include <td/interest_form.h>
#include <td/interest_withdrawal.h>

#include <kd/data/rules_post_interest.h>
#include <widgets/inputboxes.h>
#include <widgets/qdbcombo.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace kd::schemes::td {
namespace {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;
using testing::tiDmy;

// Drives the window through its boxes and buttons and compares what it shows with what the tables
// hold. Accounts 1, 2 and 40000 are running from the start; account 3 is not, and tests that need
// it set its status to 1 first.
class InterestFormTest : public testing::TdInterestUiTest {
protected:
    // Zooms into the account listed under `id` (column 6 holds the ids).
    static void zoomInto(ui::AccountWindow* w, std::int32_t id) { zoomIntoRow(w, 6, std::to_string(id)); }
    // Gives the text as displayed, such as "500.00", while offered() gives the plain value, such
    // as "0" or "771.36". The two are not interchangeable in a comparison.
    static std::string shown(QWidget* f, const char* box) { return child<QLineEdit>(f, box)->text().toStdString(); }
    static std::string offered(QWidget* f) { return child<widgets::RealBox>(f, "MhrIntBal")->currency().toString(); }
    static bool enabled(QWidget* f, const char* button) { return child<QPushButton>(f, button)->isEnabled(); }

    // A drawing posted as the window posts it.
    static std::int32_t drawn(std::int32_t fdId, const char* date, const char* amount)
    {
        // Goes straight to the posting function, without a window and so without any question. The
        // id it returns is what Menu takes to open the drawing again.
        IntWdrlEntry e;
        e.fdId = fdId;
        e.date = tiDmy(date);
        e.amount = testing::tiRs(amount);
        return postInterestWithdrawal(gdbPos, e);
    }
};

TEST_F(InterestFormTest, ListsTheRunningAccountsAndShowsOneWithItsInterest)
{
    auto* f = openShown<frmFDIntTran>();
    EXPECT_EQ(f->windowTitle().toStdString(), "FD Interest Withdrawal");
    // Column 0 is a running number, not the id: the third row reads 3 while its account is 40000.
    EXPECT_EQ(listed(f, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(listed(f, 1), (std::vector<std::string>{"Asha Rao", "Bela Das", "Chandan Rao"}));
    EXPECT_EQ(listed(f, 2), (std::vector<std::string>{"10/04/2024", "15/01/2024", "01/07/2023"}));
    EXPECT_EQ(listed(f, 3), (std::vector<std::string>{"10,000.00", "25,000.00", "5,000.00"}));
    EXPECT_EQ(listed(f, 4), (std::vector<std::string>{"Normal", "Normal", "Normal"}));
    EXPECT_EQ(listed(f, 5), (std::vector<std::string>{"Five Year", "Three Year", "Two Year"}));
    EXPECT_TRUE(f->grid()->isColumnHidden(6));
    // 40000 is above 32,767, so an id squeezed into 16 bits on its way through the list would come
    // out wrong.
    EXPECT_EQ(listed(f, 6), (std::vector<std::string>{"1", "2", "40000"}));
    // The boxes of the detail exist while the list is shown, but hidden, so visibility is what
    // tells the two states apart.
    EXPECT_FALSE(child<widgets::DateBox>(f, "mhdTranDate")->isVisibleTo(f));

    zoomInto(f, 2);
    ASSERT_TRUE(f->inDetail());
    EXPECT_EQ(shown(f, "txtAcntNo"), "TD-2");
    EXPECT_EQ(child<widgets::DateBox>(f, "txtAcStDate")->date(), tiDmy("15/01/2024"));
    // The term ends the day before the anniversary: three years from 15/01/2024 run to 14/01/2027.
    EXPECT_EQ(child<widgets::DateBox>(f, "txtMatDate")->date(), tiDmy("14/01/2027"));
    EXPECT_EQ(shown(f, "txtDuration"), "Three Year");
    EXPECT_EQ(shown(f, "txtAccountType"), "Joint A");
    EXPECT_EQ(shown(f, "txtBranch"), "Civil Lines");
    EXPECT_EQ(child<widgets::RealBox>(f, "txtAmt")->currency(), testing::tiRs("25000"));
    // Without a date there is nothing to work the interest out to, so only the balance, here 0, is
    // offered.
    EXPECT_EQ(offered(f), "0");
    EXPECT_EQ(shown(f, "mhdTranDate"), "");
    EXPECT_TRUE(enabled(f, "cmdOk"));
    // Delete is for a stored drawing; a new entry has none to take back.
    EXPECT_FALSE(enabled(f, "cmdDelete"));

    // A year at 7.1 % compounded quarterly on 25,000.
    typeAndLeave(f, "mhdTranDate", "15/01/2025");
    EXPECT_EQ(offered(f), "1822.82");
    // The offer is worked out again each time the date is left. Back on the pass date no year has
    // gone by, and the 1,822.82 must not linger.
    typeAndLeave(f, "mhdTranDate", "15/01/2024");
    EXPECT_EQ(offered(f), "0");

    // Another subscriber chosen leaves the account, nothing saved.
    chooseAfresh(f, "qdbSubscriber", "Smt Asha Rao");
    // The choice takes effect when the box is left, hence the Tab.
    QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(listed(f, 6), std::vector<std::string>{"1"});
    EXPECT_TRUE(drawings().empty());
}

TEST_F(InterestFormTest, TheAccountNumberFilterIsTrimmedAndGroupModeListsTheAgentsOwn)
{
    auto* f = openShown<frmFDIntTran>();
    // The blanks on both sides must be dropped before comparing, or no account would match.
    typeAndLeave(f, "txtFilterAcntNo", "  TD-2 ");
    EXPECT_EQ(listed(f, 6), std::vector<std::string>{"2"});
    gdbPos.execute("UPDATE FD_Main SET Status = 1 WHERE FD_IdNo = 3");
    // The apostrophe is deliberate: put as it is into a quoted SQL text, it would end the text
    // early.
    typeAndLeave(f, "txtFilterAcntNo", "O'3");
    EXPECT_EQ(listed(f, 6), std::vector<std::string>{"3"});

    gbGroupMode = true;
    // A second window, because the first still has its number filter set. Account 40000 drops out
    // in group mode; it is listed again in the tests that run without it.
    auto* g = openShown<frmFDIntTran>();
    EXPECT_EQ(listed(g, 6), (std::vector<std::string>{"3", "1", "2"}));
}

TEST_F(InterestFormTest, TheWholeInterestIsDrawnWithoutAQuestionAndTheListComesBack)
{
    auto* f = openShown<frmFDIntTran>();
    zoomInto(f, 1);
    typeAndLeave(f, "mhdTranDate", "10/04/2025");
    EXPECT_EQ(offered(f), "771.36");
    // Exactly what is offered, so the question about a smaller amount does not come up.
    typeAndLeave(f, "mhrTranAmt", "771.36");
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_FALSE(f->inDetail());
    // Each line reads drawing, account, date and amount.
    EXPECT_EQ(drawings(), std::vector<std::string>{"1 1 10/04/2025 771.36"});
    // Four years of 771.36 still to come at maturity.
    EXPECT_EQ(interestFields(1), "0 10/04/2025 3085.44");

    // The next year, on its anniversary.
    zoomInto(f, 1);
    // The first year's interest is used up and no new date is given yet, so the offer starts from
    // a balance of 0.
    EXPECT_EQ(offered(f), "0");
    typeAndLeave(f, "mhdTranDate", "10/04/2026");
    // The second year earns the same 771.36: interest is worked out on the 10,000 again, not on a
    // sum grown by the first year.
    EXPECT_EQ(offered(f), "771.36");
    typeAndLeave(f, "mhrTranAmt", "771.36");
    click(f, "cmdOk");
    EXPECT_EQ(drawings().back(), "2 1 10/04/2026 771.36");
    // Three years are left: 3 x 771.36 = 2,314.08.
    EXPECT_EQ(interestFields(1), "0 10/04/2026 2314.08");
}

// The account's client stays in the subscriber box after a drawing: the
// list read again is that client's, the number box's filter kept with it,
// and emptying the box afterwards lists every account again.
TEST_F(InterestFormTest, AfterADrawingTheListIsTheClientTheSubscriberBoxShows)
{
    // Gives Asha Rao a second running account. With one alone, a list cut down to the account just
    // drawn on would look the same as her whole list.
    gdbPos.execute("UPDATE FD_Main SET Status = 1 WHERE FD_IdNo = 3");
    struct Case {
        const char* acntNo;  // typed in the number box first
        std::int32_t account;
        const char* date;
        const char* amount;  // the whole interest offered
        const char* client;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"", 1, "10/04/2025", "771.36", "Smt Asha Rao", {"3", "1"}},
        {"TD-2", 2, "15/01/2025", "1822.82", "Kum Bela Das", {"2"}},
    };
    for (const Case& c : cases) {
        auto* f = openShown<frmFDIntTran>();
        // With no number given, the box is left untouched instead of being typed empty.
        if (*c.acntNo) typeAndLeave(f, "txtFilterAcntNo", c.acntNo);
        zoomInto(f, c.account);
        typeAndLeave(f, "mhdTranDate", c.date);
        typeAndLeave(f, "mhrTranAmt", c.amount);
        click(f, "cmdOk");
        ASSERT_FALSE(f->inDetail()) << c.acntNo;
        EXPECT_EQ(shown(f, "qdbSubscriber"), c.client);
        EXPECT_EQ(shown(f, "txtFilterAcntNo"), c.acntNo);
        // In the second case both filters hold at once, and account 2 passes the two of them.
        EXPECT_EQ(listed(f, 6), c.after) << c.acntNo;
    }

    auto* f = openShown<frmFDIntTran>();
    zoomInto(f, 1);
    // A year after the drawing made in the first case above, which is still stored; the same date
    // again would be refused.
    typeAndLeave(f, "mhdTranDate", "10/04/2026");
    typeAndLeave(f, "mhrTranAmt", "771.36");
    click(f, "cmdOk");
    ASSERT_EQ(listed(f, 6), (std::vector<std::string>{"3", "1"}));
    // Emptying the box has to lift the client filter, which brings back the accounts of the
    // others, 2 and 40000.
    typeAndLeave(f, "qdbSubscriber", "");
    EXPECT_EQ(listed(f, 6), (std::vector<std::string>{"3", "1", "2", "40000"}));
}

TEST_F(InterestFormTest, ASmallerDrawingAsksFirstAndNoKeepsTheEntry)
{
    auto* f = openShown<frmFDIntTran>();
    zoomInto(f, 1);
    typeAndLeave(f, "mhdTranDate", "10/04/2025");
    typeAndLeave(f, "mhrTranAmt", "500");
    // The wrapper ends the test if an assertion fails inside the helper, which by itself would
    // leave the helper alone. files is handed over uncalled, so the helper can read the tables
    // when it needs them.
    ASSERT_NO_FATAL_FAILURE(okAsksFirstNoKeepsTheEntry(
        f, "Are You Sure??", "Interest Withdrawal Amount is less than Interest Available!!!Continue... ", files));
    EXPECT_EQ(shown(f, "mhrTranAmt"), "500.00");

    answers.yes();
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_EQ(drawings(), std::vector<std::string>{"1 1 10/04/2025 500"});
    // The balance keeps 771.36 - 500 = 271.36, and the interest at maturity is four more years
    // plus that rest: 3,085.44 + 271.36 = 3,356.80.
    EXPECT_EQ(interestFields(1), "271.36 10/04/2025 3356.8");
}

// The drawings unreadable (FD_Tran gone: a locked or damaged file): Ok and
// Delete tell it in a critical box, ask nothing and write nothing.
TEST_F(InterestFormTest, ADatabaseErrorIsToldAndWritesNothing)
{
    // Stored on account 2 so that the second window has something to delete, while the first makes
    // a new entry on account 1.
    const std::int32_t tran = drawn(2, "15/01/2025", "1000");
    auto* f = openShown<frmFDIntTran>();
    zoomInto(f, 1);
    typeAndLeave(f, "mhdTranDate", "10/04/2025");
    // Less than the 771.36 offered, so Ok would ask its question if it got that far. The single
    // message expected below shows that it does not.
    typeAndLeave(f, "mhrTranAmt", "500");
    auto* g = new frmFDIntTran;
    g->Menu(tran, 2);
    QApplication::setActiveWindow(g);
    ASSERT_TRUE(g->inDetail());
    const std::vector<std::string> before = kd::test::tableRows(gdbPos, "FD_Main", "FD_IdNo");
    // Dropped after both windows are filled, since Menu has to find its drawing first. The failure
    // then meets the buttons, not the opening.
    gdbPos.execute("DROP TABLE FD_Tran");

    for (auto [form, button] : {std::pair<QWidget*, const char*>{f, "cmdOk"}, {g, "cmdDelete"}}) {
        click(form, button);
        const std::vector<std::string> told = takeMessages();
        ASSERT_EQ(told.size(), 1u) << button;
        // The position 0 makes this a test of how the message begins; whatever follows the
        // sentence is left open.
        EXPECT_EQ(told[0].rfind("The account could not be read.", 0), 0u) << button << ": " << told[0];
        EXPECT_TRUE(form->isVisible()) << button;
    }
    // FD_Main alone is compared, as FD_Tran is gone by now.
    EXPECT_EQ(kd::test::tableRows(gdbPos, "FD_Main", "FD_IdNo"), before);
    delete g;
}

TEST_F(InterestFormTest, RefusedDatesAndAmountsAreToldAndWriteNothing)
{
    // Leaves account 2 with 822.82 and a latest drawing on 15/01/2025, which the cases for that
    // account rest on.
    drawn(2, "15/01/2025", "1000");
    auto* f = openShown<frmFDIntTran>();
    const std::vector<std::string> before = files();
    struct Case {
        std::int32_t account;
        const char* date;
        const char* amount;
        const char* told;
    };
    // The limits are tried closely: the term of account 1 ends on 09/04/2029, so 10/04/2029 is one
    // day late, and 771.37 and 822.83 are each 0.01 above what is offered. The odd day up to
    // 16/01/2025 adds no interest.
    const Case cases[] = {
        {1, "", "10", kBadIntWdrlDate},
        {1, "32/04/2025", "10", kBadIntWdrlDate},
        {1, "09/04/2024", "10", kBadIntWdrlDate},  // before the pass date
        {1, "10/04/2029", "10", kBadIntWdrlDate},  // after the maturity
        {2, "15/01/2025", "10", kBadIntWdrlDate},  // the day of the latest drawing
        {2, "14/01/2025", "10", kBadIntWdrlDate},  // before it
        {1, "10/04/2025", "0", kBadIntWdrlAmount},
        {1, "10/04/2025", "771.37", kBadIntWdrlAmount},
        {2, "16/01/2025", "822.83", kBadIntWdrlAmount},  // 1,822.82 less the 1,000 drawn
    };
    for (const Case& c : cases) {
        zoomInto(f, c.account);
        ASSERT_TRUE(f->inDetail());
        typeAndLeave(f, "mhdTranDate", c.date);
        typeAndLeave(f, "mhrTranAmt", c.amount);
        click(f, "cmdOk");
        // What is no date is told as its box is left, and again at OK.
        const std::vector<std::string> told = std::string(c.date) == "32/04/2025"
                                                  ? std::vector<std::string>{c.told, c.told}
                                                  : std::vector<std::string>{c.told};
        // The full list is compared, so a refusal followed by a further message, such as the
        // question about a smaller amount, would fail.
        EXPECT_EQ(takeMessages(), told) << c.account << " " << c.date << " " << c.amount;
        EXPECT_TRUE(f->inDetail());
        EXPECT_EQ(files(), before);
        // Cancel asks before it closes, hence the yes. The question is then cleared, or the next
        // case would find it among its own messages, and a new window is opened for that case.
        answers.yes();
        click(f, "cmdCancel");
        answers.clear();
        f = openShown<frmFDIntTran>();
    }
}

// Interest not yet earned is never paid out: a day ahead within the term is
// told as the box is left, offered nothing beyond the balance, and refused at Ok.
TEST_F(InterestFormTest, ADateAfterTodayIsToldOnLeavingItAndAtOkAndWritesNothing)
{
    // Holds today at 9 April 2026 until the test ends, one day before the second anniversary of
    // account 1. The date typed is thus within the term and wrong for no other reason than being
    // ahead.
    const dao::ClockScope clock(tiDmy("09/04/2026"));
    auto* f = openShown<frmFDIntTran>();
    zoomInto(f, 1);
    const std::vector<std::string> before = files();
    typeAndLeave(f, "mhdTranDate", "10/04/2026");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{data::kIntWdrlAfterToday});
    // One whole year has been earned by today, but a refused date offers no interest for it
    // either.
    EXPECT_EQ(offered(f), "0");
    // One year's interest is well within what two years would earn, so the refusal at Ok can come
    // from the date alone.
    typeAndLeave(f, "mhrTranAmt", "771.36");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{data::kIntWdrlAfterToday});
    EXPECT_TRUE(f->inDetail());
    EXPECT_EQ(files(), before);
}

TEST_F(InterestFormTest, MenuOnTheLatestDrawingChangesItsAmountThenCloses)
{
    // Leaves 271.36 of the first year's interest undrawn.
    const std::int32_t tran = drawn(1, "10/04/2025", "500");
    auto* f = new frmFDIntTran;
    QSignalSpy over(f, &TDAccountWindow::ProcessOver);
    f->Menu(tran, 1);
    // The boxes act when they are left, which takes keyboard focus, and Qt gives that only to
    // widgets of the active window.
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(f->inDetail());
    // A stored drawing belongs to its account, so the client cannot be changed from here.
    EXPECT_FALSE(child<QLineEdit>(f, "qdbSubscriber")->isEnabled());
    EXPECT_EQ(shown(f, "txtAcntNo"), "TD-1");
    EXPECT_EQ(child<widgets::DateBox>(f, "mhdTranDate")->date(), tiDmy("10/04/2025"));
    EXPECT_EQ(shown(f, "mhrTranAmt"), "500.00");
    EXPECT_EQ(offered(f), "771.36");  // its own 500 back with the 271.36 left
    EXPECT_TRUE(enabled(f, "cmdOk"));
    EXPECT_TRUE(enabled(f, "cmdDelete"));

    typeAndLeave(f, "mhrTranAmt", "771.36");
    EXPECT_TRUE(answers.messages().empty());
    // The window may be gone once it closes. The QPointer turns null in that case, so the
    // visibility check does not touch a deleted object and the delete at the end does nothing.
    QPointer<frmFDIntTran> alive(f);
    click(f, "cmdOk");
    EXPECT_TRUE(answers.messages().empty());
    EXPECT_EQ(over.count(), 1);
    EXPECT_FALSE(alive && alive->isVisible());
    // The id is the same as before: the stored drawing was changed in place, not replaced by a
    // second one.
    EXPECT_EQ(drawings(), std::vector<std::string>{std::to_string(tran) + " 1 10/04/2025 771.36"});
    EXPECT_EQ(interestFields(1), "0 10/04/2025 3085.44");
    delete alive.data();
}

TEST_F(InterestFormTest, AStoredDrawingKeepsItsDate)
{
    const std::int32_t tran = drawn(1, "10/04/2025", "500");
    auto* f = new frmFDIntTran;
    f->Menu(tran, 1);
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(f->inDetail());
    // Another valid date and an empty box are both turned down, and the stored date is put back
    // each time, so the second round starts from 10/04/2025 again.
    for (const char* typed : {"11/04/2025", ""}) {
        typeAndLeave(f, "mhdTranDate", typed);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{kIntWdrlDateFixed}) << typed;
        EXPECT_EQ(child<widgets::DateBox>(f, "mhdTranDate")->date(), tiDmy("10/04/2025"));
    }
    delete f;
}

TEST_F(InterestFormTest, AnEarlierDrawingCannotChangeButIsTakenBackAfterTheQuestion)
{
    const std::int32_t first = drawn(2, "15/01/2025", "1000");
    // The later drawing is what closes the first one to changes. It leaves 1,822.82 - 1,000 - 800
    // = 22.82; the weeks since 15/01/2025 earn nothing, as no further year is complete.
    drawn(2, "20/02/2025", "800");
    // Two years of 1,822.8211 still to come.
    ASSERT_EQ(interestFields(2), "22.82 15/01/2025 3668.46");
    auto* f = new frmFDIntTran;
    QSignalSpy over(f, &TDAccountWindow::ProcessOver);
    f->Menu(first, 2);
    QApplication::setActiveWindow(f);
    ASSERT_TRUE(f->inDetail());
    // Not the latest drawing any more: its amount is fixed, but it can still be taken back as a
    // whole.
    EXPECT_FALSE(enabled(f, "cmdOk"));
    EXPECT_TRUE(enabled(f, "cmdDelete"));
    typeAndLeave(f, "mhrTranAmt", "900");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{kIntWdrlNotLast});
    // The stored amount is put back once the refusal has been told.
    EXPECT_EQ(shown(f, "mhrTranAmt"), "1000.00");

    const std::vector<std::string> before = files();
    answers.no();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Are you sure you want to delete this interest withdrawal?"});
    EXPECT_EQ(files(), before);
    // After a no the window stays open as well, so the yes below can be given in the same one.
    EXPECT_EQ(over.count(), 0);

    answers.yes();
    QPointer<frmFDIntTran> alive(f);
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_EQ(over.count(), 1);
    EXPECT_EQ(drawings().size(), 1U);
    // Its 1,000 back to the balance; the interest date stays with the later drawing.
    EXPECT_EQ(interestFields(2), "1022.82 15/01/2025 4668.46");
    delete alive.data();
}

TEST_F(InterestFormTest, TakingBackTheOnlyDrawingLeavesTheAccountAsBefore)
{
    const std::vector<std::string> untouched = files();
    // The whole first year, so that taking it back also has to clear the interest date, not just
    // the balance.
    const std::int32_t tran = drawn(1, "10/04/2025", "771.36");
    auto* f = new frmFDIntTran;
    f->Menu(tran, 1);
    answers.yes();
    click(f, "cmdDelete");
    EXPECT_EQ(takeMessages().size(), 1U);
    EXPECT_TRUE(drawings().empty());
    // The dash stands for no interest date. The maturity figure is worked out anew: 5 x 771.36 =
    // 3,856.80.
    EXPECT_EQ(interestFields(1), "0 - 3856.8");  // five years to come
    // Before any posting this column held 0, and taking the drawing back leaves the figure above
    // in it. It is set back by hand so that the comparison below can demand that all the rest is
    // as it was.
    gdbPos.execute("UPDATE FD_Main SET Mat_IntBal = 0 WHERE FD_IdNo = 1");
    EXPECT_EQ(files(), untouched);
}

TEST_F(InterestFormTest, MenuOnAnAccountNoLongerRunningTellsItsStatusAndCloses)
{
    const std::int32_t tran = drawn(1, "10/04/2025", "500");
    gdbPos.execute("UPDATE FD_Main SET Status = 4 WHERE FD_IdNo = 1");
    auto* f = new frmFDIntTran;
    // Spy and pointer are set up before Menu, because Menu itself ends the window here and a later
    // spy would miss the signal.
    QSignalSpy over(f, &TDAccountWindow::ProcessOver);
    QPointer<frmFDIntTran> alive(f);
    f->Menu(tran, 1);
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Prematured"});
    EXPECT_EQ(over.count(), 1);
    EXPECT_FALSE(alive && alive->isVisible());
    delete alive.data();

    // From the list: the account changed meanwhile is told and the list read again.
    auto* g = openShown<frmFDIntTran>();
    // Changed behind the open list, which still shows account 2 as running. Zooming has to read
    // the status afresh.
    gdbPos.execute("UPDATE FD_Main SET Status = 2 WHERE FD_IdNo = 2");
    // The row is looked up by its key, so the test does not depend on where the account stands in
    // the list.
    for (int r = 0; r < g->grid()->rowCount(); ++r)
        if (g->listModel()->key(r).toLong() == 2) g->grid()->setCurrentCell(r, 0);
    click(g, "cmdZoom");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Status is :Transferred"});
    EXPECT_FALSE(g->inDetail());
    // Account 1 is prematured and 2 transferred by now, which leaves 40000 as the one still
    // running.
    EXPECT_EQ(listed(g, 6), std::vector<std::string>{"40000"});
}

TEST_F(InterestFormTest, CancelAsksBeforeClosing)
{
    auto* f = openShown<frmFDIntTran>();
    // Set up before the cancel, so that a signal given twice would be counted.
    QSignalSpy over(f, &TDAccountWindow::ProcessOver);
    zoomInto(f, 1);
    cancelAsksQuit(f);
    EXPECT_EQ(over.count(), 1);
}

// Return in the subscriber box filters the list as Tab does: a name typed
// with its list open, one picked from the list, the box rubbed out.
TEST_F(InterestFormTest, ReturnInTheSubscriberBoxFiltersTheListAsTabDoes)
{
    auto* f = openShown<frmFDIntTran>();
    auto* subscriber = child<widgets::QDBCombo>(f, "qdbSubscriber");
    struct Step {
        const char* typed;
        bool picked;  // taken from the list before Return, which closes it
        std::vector<std::string> listed;
    };
    // All three steps run in one window: each list replaces the one before, and the empty box at
    // the end must bring back all the running accounts. "Kum Bela" is just the start of a name and
    // still finds its client.
    for (const Step& s : {Step{"Kum Bela", false, {"2"}}, Step{"Smt Asha Rao", true, {"1"}},
                          Step{"", false, {"1", "2", "40000"}}}) {
        if (s.picked)
            chooseAfresh(f, "qdbSubscriber", s.typed);
        else
            type(f, "qdbSubscriber", s.typed);
        // The box must still have the focus here. Otherwise the list might have been filtered by
        // leaving it, and Return would prove nothing.
        ASSERT_TRUE(subscriber->hasFocus()) << s.typed;
        // Return has to work in both states, with the list open after typing and closed after a
        // pick, so the state is checked before the key is sent.
        ASSERT_EQ(subscriber->isListOpen(), !s.picked) << s.typed;
        QTest::keyClick(subscriber, Qt::Key_Return);
        EXPECT_EQ(listed(f, 6), s.listed) << s.typed;
        EXPECT_FALSE(subscriber->hasFocus()) << s.typed << ": Return moves on";
    }
    EXPECT_TRUE(drawings().empty());
}

TEST_F(InterestFormTest, TheMenuNameOpensTheListAndMenuOpensAStoredDrawing)
{
    const std::int32_t tran = drawn(1, "10/04/2025", "500");
    registerForms();
    ASSERT_TRUE(shell::openForm("frmFDIntTran"));
    std::vector<frmFDIntTran*> made;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmFDIntTran*>(w)) made.push_back(f);
    // Exactly one, so a window left over from elsewhere would be noticed before front() is taken
    // as the one just opened.
    ASSERT_EQ(made.size(), 1U);
    EXPECT_FALSE(made.front()->inDetail());
    EXPECT_EQ(made.front()->grid()->rowCount(), 3);

    // The call names the method and hands over its arguments in order, the drawing first and then
    // the account.
    ASSERT_TRUE(shell::openForm("frmFDIntTran", shell::FormCall{"Menu", {dao::Variant(tran), dao::Variant(1)}}));
    frmFDIntTran* zoomed = nullptr;
    // The first window is skipped: the call must open one of its own and leave the list as it is.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmFDIntTran*>(w); f && f != made.front()) zoomed = f;
    ASSERT_NE(zoomed, nullptr);
    EXPECT_TRUE(zoomed->inDetail());
    EXPECT_EQ(zoomed->account(), 1);
    EXPECT_EQ(shown(zoomed, "mhrTranAmt"), "500.00");
}

}  // namespace
}  // namespace kd::schemes::td
