// The Daily RD account form driven as a user drives it: the subscriber
// chosen, the schedule typed, OK, Delete and Cancel; then the rows written.
#include "date_ahead_cases.h"
#include "drd_account_fixture.h"

#include <shell/forms.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>

namespace kd::schemes::dailyrd::testing {
namespace {

TEST_F(DrdAccountFormTest, ANewAccountIsSavedWithItsFirstDueAndTheFormMovesOn)
{
    // QPointer turns null when the form is destroyed, so the test can still ask about the form
    // after a click that may have closed it.
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().toStdString(), "Daily Collection Account");
    EXPECT_EQ(text(f, "txtAcntNo"), "000001");
    EXPECT_EQ(text(f, "mhdStartDate"), "15/06/2020");
    EXPECT_EQ(text(f, "mhdForcedOBDate"), "15/06/2020");
    EXPECT_EQ(text(f, "mhdEndDate"), "");
    EXPECT_EQ(text(f, "qdbDepositDur"), "Daily");
    EXPECT_FALSE(enabled(f, "cmdDelete"));
    EXPECT_FALSE(enabled(f, "fraWk"));

    chooseAfresh(f, "qdbSubscriber", "Kum Bela Rao");
    type(f, "txtID", "DC-5");
    type(f, "mhrIniAmt", "25");
    type(f, "mhrAcntOB", "100");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    ASSERT_EQ(accounts(), 1);
    EXPECT_EQ(field(1, "Indv_Sno").toLong(), 4);
    EXPECT_EQ(field(1, "Agnt_Sno").toLong(), 1);
    EXPECT_EQ(field(1, "UserDef_AccNo").toString(), "DC-5");
    EXPECT_EQ(field(1, "Init_Amt").toCurrency(), dao::Currency::fromWhole(25));
    EXPECT_EQ(field(1, "Depo_Dur").toLong(), 1);
    EXPECT_EQ(dmyOf(field(1, "Start_Date")), "15/06/2020");
    // A daily account first falls due the day after its start: from 15/06/2020 that is 16/06/2020.
    EXPECT_EQ(dmyOf(field(1, "Due_Date")), "16/06/2020");
    // The opening balance of 100 is stored twice, as the running balance and as the forced opening
    // balance. The instalment of 25 is not in it, as nothing has been received yet.
    EXPECT_EQ(field(1, "Acnt_Bal").toCurrency(), dao::Currency::fromWhole(100));
    EXPECT_EQ(field(1, "ForceOB_Amt").toCurrency(), dao::Currency::fromWhole(100));
    // On to the next new account.
    ASSERT_TRUE(f);
    EXPECT_EQ(text(f, "txtAcntNo"), "000002");
    EXPECT_EQ(text(f, "mhrIniAmt"), "0.00");
}

TEST_F(DrdAccountFormTest, AWeeklyAccountKeepsItsDaysAndTheirFrameOpens)
{
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    chooseAfresh(f, "qdbSubscriber", "Shri Chetan Das");
    type(f, "mhrIniAmt", "50");
    chooseAfresh(f, "qdbDepositDur", "Weekly");
    EXPECT_TRUE(enabled(f, "fraWk"));
    EXPECT_FALSE(enabled(f, "fraMnth"));
    // 15 June 2020 is a Monday: the first Friday after it is the 19th.
    child<QCheckBox>(f, "chkFri")->setChecked(true);
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    ASSERT_EQ(accounts(), 1);
    // Each weekday has its own column, so an unticked day is checked as well as the ticked one.
    EXPECT_TRUE(field(1, "IsFri").toBool());
    EXPECT_FALSE(field(1, "IsMon").toBool());
    EXPECT_EQ(dmyOf(field(1, "Due_Date")), "19/06/2020");
}

TEST_F(DrdAccountFormTest, LeavingAPeriodOffersTheNextAndOkSavesThePeriods)
{
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    chooseAfresh(f, "qdbSubscriber", "Kum Bela Rao");
    // The start is moved back to the 9th so that the next day, the 10th, is the last day of the
    // first period. The first due is therefore 10/06/2020 at that period's 50, not the 100 of days
    // 15 to 20.
    type(f, "mhdStartDate", "09/06/2020");
    chooseAfresh(f, "qdbDepositDur", "Periodic");
    EXPECT_TRUE(enabled(f, "fraPrd"));
    EXPECT_FALSE(enabled(f, "fraWk"));
    type(f, "cmbPrd1DFrom", "1");
    type(f, "cmbPrd1DUpto", "10");
    // The next period is offered only when the amount box is left, hence typeAndLeave here and
    // plain type for the boxes before it. The offer is the day after the period's end: 10 + 1 =
    // 11.
    typeAndLeave(f, "mhrPrd1Amt", "50");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(text(f, "cmbPrd2DFrom"), "11");
    // The offered 11 is only a suggestion. Starting at 15 leaves days 11 to 14 in no period, and
    // OK accepts such a gap.
    type(f, "cmbPrd2DFrom", "15");
    type(f, "cmbPrd2DUpto", "20");
    type(f, "mhrPrd2Amt", "100");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    ASSERT_EQ(accounts(), 1);
    EXPECT_EQ(field(1, "Depo_Dur").toLong(), 5);
    EXPECT_EQ(field(1, "Prd1_dFrom").toLong(), 1);
    EXPECT_EQ(field(1, "Prd1_dUpto").toLong(), 10);
    EXPECT_EQ(field(1, "Prd2_dFrom").toLong(), 15);
    EXPECT_EQ(field(1, "Prd2_Amt").toCurrency(), dao::Currency::fromWhole(100));
    EXPECT_EQ(dmyOf(field(1, "Due_Date")), "10/06/2020");
    EXPECT_EQ(field(1, "Due_Amt").toCurrency(), dao::Currency::fromWhole(50));
}

TEST_F(DrdAccountFormTest, APeriodicAccountShowsNoInstalmentAndAnotherKindTakesOneAgain)
{
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    // An amount is typed before the kind is changed, so that the zero checked next proves it was
    // cleared and not merely never entered.
    type(f, "mhrIniAmt", "100");
    chooseAfresh(f, "qdbDepositDur", "Periodic");
    // The periods carry the amounts; a typed instalment would be dropped on save.
    EXPECT_EQ(text(f, "mhrIniAmt"), "0.00");
    EXPECT_FALSE(enabled(f, "mhrIniAmt"));
    chooseAfresh(f, "qdbDepositDur", "Daily");
    EXPECT_TRUE(enabled(f, "mhrIniAmt"));
}

TEST_F(DrdAccountFormTest, AMonthDayNotLaterThanTheOneBeforeIsSaidAndTheLaterOnesBlanked)
{
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    chooseAfresh(f, "qdbDepositDur", "Monthly");
    type(f, "cmbMnthday1", "10");
    // The third day is filled before the second so that there is a later day to blank. Leaving the
    // second box with 5, which is not after 10, keeps the first day and clears the third.
    type(f, "cmbMnthday3", "20");
    typeAndLeave(f, "cmbMnthday2", "5");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Day of II deposit must be Later than I Deposit"});
    EXPECT_EQ(text(f, "cmbMnthday1"), "10");
    EXPECT_EQ(text(f, "cmbMnthday3"), "");
}

// The day boxes take the days 1 to 31: another number is said as its box is
// left, kept, and refused again at OK (one message a click); nothing is written.
TEST_F(DrdAccountFormTest, ADayBoxOutsideOneTo31IsRefusedAsItIsLeftAndAtOk)
{
    struct Case {
        const char* name;
        const char* kind;
        std::vector<std::pair<const char*, const char*>> before;  // boxes typed first, left fine
        const char* box;
        const char* typed;
        const char* message;
    };
    // Each case fills the other boxes with good values first, leaving one box at fault. The
    // numbers lie on both sides of the range: 0 below it, 32 and 40 above.
    const std::vector<Case> cases{
        {"month day 32", "Monthly", {}, "cmbMnthday1", "32", kDlyRDMonthDayRefusal},
        {"second month day 0", "Monthly", {{"cmbMnthday1", "10"}}, "cmbMnthday2", "0", kDlyRDMonthDayRefusal},
        {"period upto day 32", "Periodic", {{"cmbPrd1DFrom", "1"}, {"mhrPrd1Amt", "50"}}, "cmbPrd1DUpto", "32",
         kDlyRDUptoDayRefusal},
        {"period from day 40", "Periodic", {{"cmbPrd1DUpto", "10"}, {"mhrPrd1Amt", "50"}}, "cmbPrd1DFrom", "40",
         kDlyRDFromDayRefusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<frmDlyRDNewAccount> f = fromMenu();
        ASSERT_TRUE(f);
        chooseAfresh(f, "qdbSubscriber", "Kum Bela Rao");
        type(f, "mhrIniAmt", "25");
        chooseAfresh(f, "qdbDepositDur", c.kind);
        // Inside this statement `text` is the string to type and hides the helper of the same
        // name. The checks further down are outside it and call the helper again.
        for (const auto& [box, text] : c.before) typeAndLeave(f, box, text);
        // Anything said while the other boxes were filled is thrown away, so the next check sees
        // the message of the box under test alone.
        takeMessages();
        typeAndLeave(f, c.box, c.typed);
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(text(f, c.box), c.typed) << "the number is kept";
        // OK straight out of the box tells it once, and once again when clicked again.
        type(f, c.box, c.typed);
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        // The second click comes with the box already refused once, and must refuse again: a
        // message already shown does not let the bad day through.
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{c.message});
        EXPECT_EQ(accounts(), 0);
        EXPECT_EQ(text(f, "txtAcntNo"), "000001");
        // Deleting the form directly skips the question Cancel may ask, and keeps this case's
        // input out of the next one.
        delete f.data();
    }
    // A box holds two digits, as a day does: a third is refused as it is typed.
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    chooseAfresh(f, "qdbDepositDur", "Monthly");
    takeMessages();
    type(f, "cmbMnthday1", "320");
    // Of the keys 3, 2 and 0 the last is refused, leaving 32. That is no day of the month either,
    // but the range is checked only when the box is left, so the one message here is about the
    // third digit.
    EXPECT_EQ(text(f, "cmbMnthday1"), "32");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Number"});
}

TEST_F(DrdAccountFormTest, TheLastDayOfTheMonthIsAMonthDay)
{
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    chooseAfresh(f, "qdbSubscriber", "Kum Bela Rao");
    type(f, "mhrIniAmt", "25");
    chooseAfresh(f, "qdbDepositDur", "Monthly");
    typeAndLeave(f, "cmbMnthday1", "31");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    ASSERT_EQ(accounts(), 1);
    // The day is stored as typed and not cut down to the 30 days of June, so it still means the
    // 31st in longer months.
    EXPECT_EQ(field(1, "Mnth_Day1").toLong(), 31);
    // From 15/06/2020 the 31st of a month of 30 days runs into 1 July.
    EXPECT_EQ(dmyOf(field(1, "Due_Date")), "01/07/2020");
}

// OK on the new account as it opens, nothing typed, says what is missing as
// it does once anything is typed; so does the blank one a save puts up.
TEST_F(DrdAccountFormTest, OkOnTheUntouchedNewAccountSaysWhatIsMissing)
{
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Subscriber"});
    // A refused OK uses up no number: the account is still offered as 000001 and takes that id
    // when it is saved below.
    EXPECT_EQ(accounts(), 0);
    EXPECT_EQ(text(f, "txtAcntNo"), "000001");
    chooseAfresh(f, "qdbSubscriber", "Kum Bela Rao");
    type(f, "mhrIniAmt", "25");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    ASSERT_EQ(accounts(), 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(text(f, "txtAcntNo"), "000002");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Subscriber"});
    EXPECT_EQ(accounts(), 1);
    // It is still the blank entry a save put up: Cancel closes it unasked.
    click(f, "cmdCancel");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    QApplication::processEvents();
    // A form that was destroyed and one that was only hidden both count as closed. The null test
    // has to come first, as the second half uses the form.
    EXPECT_TRUE(!f || !f->isVisible());
}

// One incomplete entry: `fill` enters it into a newly opened form, and `messages` is the full list
// expected from a single OK, so an extra message fails the case too.
struct DrdRefusal {
    const char* name;
    std::function<void(QWidget*)> fill;
    std::vector<std::string> messages;
    const char* amount;  // the instalment box after the refusal
};

TEST_F(DrdAccountFormTest, AStartAfterTodayIsRefusedLeftAndAtOk)
{
    // The shared date-ahead check is given a way to open a form complete but for its date, the
    // texts to expect, and a reader of both tables to show that a refusal wrote nothing. The
    // refused days begin at 16/06/2020, the first day after the fixed today.
    masters::testing::DateAheadForm form{[] {
                                             frmDlyRDNewAccount* f = fromMenu();
                                             chooseAfresh(f, "qdbSubscriber", "Kum Bela Rao");
                                             type(f, "mhrIniAmt", "25");
                                             return f;
                                         },
                                         "mhdStartDate", "mhrIniAmt", "Start Date can't be after today",
                                         "Daily Collection Account", "15/06/2020", {"16/06/2020", "15/08/2099"},
                                         [] { return rowsOfTables({{"DlyRD_Main", "DlyRD_IdNo"},
                                                                   {"DlyRD_Tran", "Tran_IdNo"}}); }};
    // Its other refusals at OK leave the focus where it was too.
    form.focusBackAtOk = false;
    masters::testing::dateAheadRefused(answers, form);
    // The shared check ends with one account saved, and it starts on 15/06/2020: today itself is
    // allowed, and none of the later days left a row.
    EXPECT_EQ(accounts(), 1);
    EXPECT_EQ(dmyOf(field(1, "Start_Date")), "15/06/2020");
}

TEST_F(DrdAccountFormTest, OkRefusesAnIncompleteEntryWritesNothingAndKeepsTheInput)
{
    // Each entry lacks or breaks one thing only, so the message can be tied to it. The expected
    // amount shows that a refusal leaves the typed 25.00 in its box.
    const std::vector<DrdRefusal> cases{
        {"no subscriber", [](QWidget* f) { type(f, "mhrIniAmt", "25"); }, {"Invalid Subscriber"}, "25.00"},
        {"no amount", [](QWidget* f) { chooseAfresh(f, "qdbSubscriber", "Kum Bela Rao"); },
         {"Invalid Regular Installment Amount"}, "0.00"},
        {"end before start",
         [](QWidget* f) {
             chooseAfresh(f, "qdbSubscriber", "Kum Bela Rao");
             type(f, "mhrIniAmt", "25");
             // One day before the start of 15/06/2020 that the form opens with, the nearest end
             // date that must be refused.
             type(f, "mhdEndDate", "14/06/2020");
         },
         {"Invalid End Date"}, "25.00"},
        {"weekly without a day",
         [](QWidget* f) {
             chooseAfresh(f, "qdbSubscriber", "Kum Bela Rao");
             type(f, "mhrIniAmt", "25");
             chooseAfresh(f, "qdbDepositDur", "Weekly");
         },
         {"Select Weekday(s) for deposit"}, "25.00"},
    };
    for (const DrdRefusal& c : cases) {
        QPointer<frmDlyRDNewAccount> f = fromMenu();
        ASSERT_TRUE(f) << c.name;
        c.fill(f);
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), c.messages) << c.name;
        EXPECT_EQ(accounts(), 0) << c.name;
        EXPECT_EQ(text(f, "mhrIniAmt"), c.amount) << c.name;
        EXPECT_EQ(text(f, "txtAcntNo"), "000001") << c.name;
        delete f.data();
    }
}

TEST_F(DrdAccountFormTest, AfterADepositOnlyTheHolderTheIdAndTheEndDateAreSaved)
{
    addAccount(7, 2, "20", "OLD");
    // This received due is what locks the schedule. The unpaid one after it would not do so alone,
    // and is there to show that a locked save leaves dues in place.
    addDue(7, 1, "02/06/2020", true);
    addDue(7, 2, "03/06/2020", false);
    QPointer<frmDlyRDNewAccount> f = onAccount(7);
    ASSERT_TRUE(f);
    EXPECT_EQ(text(f, "txtAcntNo"), "000007");
    EXPECT_EQ(text(f, "txtID"), "OLD");
    for (const char* fixed : {"mhdStartDate", "qdbDepositDur", "mhrAcntOB", "mhdForcedOBDate", "mhrIniAmt"})
        EXPECT_FALSE(enabled(f, fixed)) << fixed;
    EXPECT_TRUE(enabled(f, "cmdOk"));
    EXPECT_TRUE(enabled(f, "cmdDelete"));

    // The spy has to be listening before OK is clicked, as the signal is sent in the course of
    // that save. Its count is read only after pending events have run.
    QSignalSpy over(f.data(), SIGNAL(ProcessOver(int, int, bool)));
    chooseAfresh(f, "qdbSubscriber", "Mrs Zeba Khan");
    type(f, "txtID", "NEW-7");
    type(f, "mhdEndDate", "31/03/2021");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(field(7, "Indv_Sno").toLong(), 3);
    EXPECT_EQ(field(7, "UserDef_AccNo").toString(), "NEW-7");
    EXPECT_EQ(dmyOf(field(7, "End_Date")), "31/03/2021");
    // The start, due date and balance must still be the seeded ones, though the save wrote three
    // other columns of the same row.
    EXPECT_EQ(dmyOf(field(7, "Start_Date")), "01/06/2020");
    EXPECT_EQ(dmyOf(field(7, "Due_Date")), "02/06/2020");
    EXPECT_EQ(field(7, "Acnt_Bal").toCurrency(), dao::Currency::fromWhole(20));
    // The unpaid due is not dropped: the schedule stands.
    EXPECT_EQ(trans(7), 2);
    QApplication::processEvents();
    EXPECT_EQ(over.count(), 1);
    EXPECT_TRUE(!f || !f->isVisible());
}

TEST_F(DrdAccountFormTest, UnpaidDuesLeaveTheScheduleOpenAndASaveRestartsTheChain)
{
    addAccount(3, 2);
    addDue(3, 1, "02/06/2020", false);
    addDue(3, 2, "03/06/2020", false);
    QPointer<frmDlyRDNewAccount> f = onAccount(3);
    ASSERT_TRUE(f);
    // Dues that exist but are unpaid do not lock anything; only a received deposit does.
    EXPECT_TRUE(enabled(f, "mhdStartDate"));
    EXPECT_TRUE(enabled(f, "qdbDepositDur"));
    chooseAfresh(f, "qdbDepositDur", "Monthly");
    EXPECT_TRUE(enabled(f, "fraMnth"));
    type(f, "cmbMnthday1", "10");
    click(f, "cmdOk");
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(field(3, "Depo_Dur").toLong(), 4);
    EXPECT_EQ(field(3, "Mnth_Day1").toLong(), 10);
    // The first due is worked out from the account's start, 01/06/2020, and not from today: the
    // 10th of June is taken although the clock already stands on the 15th.
    EXPECT_EQ(dmyOf(field(3, "Due_Date")), "10/06/2020");
    // The daily dues no longer owed are gone; the next posting builds the new ones.
    EXPECT_EQ(trans(3), 0);
}

TEST_F(DrdAccountFormTest, DeleteAsksOnceOrTwiceWithABalanceAndTakesTheDuesAlong)
{
    struct Case {
        const char* name;
        const char* balance;
        std::vector<std::string> questions;
    };
    // The balance of -5 shows that the second question depends on the balance not being zero,
    // rather than on its being above zero.
    const std::vector<Case> cases{
        {"no balance", "0", {"Confirm About Delete?? Continue...."}},
        {"a balance", "40", {"Confirm About Delete?? Continue....", "Balance Present for Account!! Continue...."}},
        {"a negative balance", "-5",
         {"Confirm About Delete?? Continue....", "Balance Present for Account!! Continue...."}},
    };
    int id = 10;
    for (const Case& c : cases) {
        ++id;
        addAccount(id, 2, c.balance);
        addDue(id, 1, "02/06/2020", true);
        // A second account with a due of its own, numbered 100 higher to stay clear of the ids
        // under test, shows that a delete takes only its own account's dues.
        addAccount(id + 100, 3);
        addDue(id + 100, 1, "02/06/2020", true);
        // Declining the last question keeps everything.
        QPointer<frmDlyRDNewAccount> f = onAccount(id);
        ASSERT_TRUE(f) << c.name;
        // Yes to every question but the last. With one question the loop does not run and the
        // single answer is no; with two it is yes, then no.
        for (std::size_t i = 0; i + 1 < c.questions.size(); ++i) answers.yes();
        answers.no();
        click(f, "cmdDelete");
        EXPECT_EQ(takeMessages(), c.questions) << c.name;
        EXPECT_EQ(trans(id), 1) << c.name;
        EXPECT_EQ(field(id, "DlyRD_IdNo").toLong(), id) << c.name;
        for (std::size_t i = 0; i < c.questions.size(); ++i) answers.yes();
        // The same form is used again, so declining must have left it open and able to delete. The
        // questions are all asked afresh.
        click(f, "cmdDelete");
        EXPECT_EQ(takeMessages(), c.questions) << c.name;
        EXPECT_EQ(countOf("SELECT COUNT(*) FROM DlyRD_Main WHERE DlyRD_IdNo = ?", {id}), 0) << c.name;
        EXPECT_EQ(trans(id), 0) << c.name;
        EXPECT_EQ(trans(id + 100), 1) << c.name;
        QApplication::processEvents();
        EXPECT_TRUE(!f || !f->isVisible()) << c.name;
        // By now the form may already be gone; the pointer is then null, and deleting null does
        // nothing.
        delete f.data();
    }
}

TEST_F(DrdAccountFormTest, TheAccountNumberShowsItsLastSixDigitsAndNewIdsFollowTheLargest)
{
    addAccount(1234567, 2);
    QPointer<frmDlyRDNewAccount> f = onAccount(1234567);
    ASSERT_TRUE(f);
    EXPECT_EQ(text(f, "txtAcntNo"), "234567");
    delete f.data();
    QPointer<frmDlyRDNewAccount> g = fromMenu();
    ASSERT_TRUE(g);
    EXPECT_EQ(text(g, "txtAcntNo"), "234568");
    // Only the display is cut to six digits. The new id is 1234567 + 1 = 1234568, shown as 234568,
    // so code that needs the id must take shownId and not the text of the box.
    EXPECT_EQ(g->shownId(), 1234568);
}

TEST_F(DrdAccountFormTest, TheToolbarStepsThroughTheAccountsAndRunsOutIntoANewOne)
{
    addAccount(4, 2, "0", "FOUR");
    // The gap between 4 and 9 matters: a new account is offered as 10, one past the largest and
    // not the first free number, and MoveNext from 4 has to land on 9.
    addAccount(9, 3, "0", "NINE");
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    EXPECT_EQ(text(f, "txtAcntNo"), "000010");
    f->ProcessEditMove("MoveFirst");
    EXPECT_EQ(text(f, "txtAcntNo"), "000004");
    EXPECT_EQ(text(f, "txtID"), "FOUR");
    EXPECT_TRUE(enabled(f, "cmdDelete"));
    f->ProcessEditMove("MoveNext");
    EXPECT_EQ(text(f, "txtAcntNo"), "000009");
    EXPECT_EQ(text(f, "qdbSubscriber"), "Mrs Zeba Khan");
    // Keys the form does not act on change nothing.
    for (const char* ignored : {"Save", "Undo", "Replicate"}) {
        f->ProcessEditMove(ignored);
        EXPECT_EQ(text(f, "txtAcntNo"), "000009") << ignored;
    }
    // Moving on from the last account gives a blank new entry rather than staying put, with Delete
    // closed again as there is nothing to delete.
    f->ProcessEditMove("MoveNext");
    EXPECT_EQ(text(f, "txtAcntNo"), "000010");
    EXPECT_EQ(text(f, "txtID"), "");
    EXPECT_FALSE(enabled(f, "cmdDelete"));
    f->ProcessEditMove("MoveLast");
    EXPECT_EQ(text(f, "txtAcntNo"), "000009");
    f->ProcessEditMove("AddNew");
    EXPECT_EQ(text(f, "txtAcntNo"), "000010");
    EXPECT_EQ(text(f, "qdbSubscriber"), "");
    // Stepping through accounts with nothing typed asks no question and, as the count below shows,
    // adds no row.
    EXPECT_EQ(takeMessages(), std::vector<std::string>{});
    EXPECT_EQ(accounts(), 2);
}

TEST_F(DrdAccountFormTest, AnAccountGoneBeforeItOpensIsSaidAndNoFormIsMade)
{
    // openForm still returns true when the account is gone: the launcher dealt with the request by
    // saying so. The missing form therefore has to be proved separately.
    EXPECT_TRUE(shell::openForm("frmDlyRDNewAccount", menuOn(55)));
    QApplication::processEvents();
    EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Account"});
    // All widgets are searched, hidden ones included, so a form that was built but never shown
    // would be found as well.
    for (QWidget* w : QApplication::allWidgets()) EXPECT_EQ(qobject_cast<frmDlyRDNewAccount*>(w), nullptr);
}

TEST_F(DrdAccountFormTest, CancelAsksBeforeQuitting)
{
    QPointer<frmDlyRDNewAccount> f = fromMenu();
    ASSERT_TRUE(f);
    // Quitting is asked about here, unlike on the blank entry that a save puts up, which Cancel
    // closes at once.
    cancelAsksQuit(f, "Do you want to Quit");
    QApplication::processEvents();
    EXPECT_TRUE(!f || !f->isVisible());
    EXPECT_EQ(accounts(), 0);
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
