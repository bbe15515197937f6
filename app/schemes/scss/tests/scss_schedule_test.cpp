// The schedule's run: what each account has available on the date, one
// posting for the whole run, a second run paying nothing more, the accounts
// it leaves alone and why, and one account number in two branches.
#include "scss_schedule_fixture.h"

#include <scss/schedule.h>

#include <kd/data/interest_withdrawal.h>

#include <testsupport/other_desk.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

namespace kd::schemes::scss::testing {
namespace {

// Runs postSCSSSchedule over the fixture's three accounts and checks the returned run against what
// was stored: the payment rows, each account's balance and paid-up-to date, and the dues recorded
// in marked_. What a run pays depends on the stored balance and paid-up-to date, so the tests that
// run twice rely on the first run having moved both. The fixture's own payment has transaction
// number 1, so new postings start at 2 and payments(1) lists only the rows written after it.
class ScssScheduleTest : public ScssScheduleFiles {
protected:
    // Puts a run on one line, postings in run order: "101/1 1134 #2 nth 1" is account number/id,
    // amount, transaction number and which withdrawal of that account it is. The id is needed
    // because number 101 exists in two branches.
    static std::string posted(const data::ScheduleRun& run)
    {
        std::string out;
        for (const data::SchedulePosting& p : run.postings)
            out += (out.empty() ? "" : ", ") + p.acntNo + "/" + std::to_string(p.id) + " " + p.amount.toString() +
                   " #" + std::to_string(p.tranId) + " nth " + std::to_string(p.withdrawalNo);
        return out;
    }
};

TEST_F(ScssScheduleTest, EachAccountShowsItsBalanceAndTheQuartersDueInWholeRupees)
{
    struct Case {
        std::int32_t id;
        const char* date;
        const char* amount;
        std::int32_t withdrawalNo;
        const char* why;
    };
    // Account 1 on 15/07/2012 has 1134 for the broken period plus 2250 for the full quarter, 3384
    // in all. Account 2 already has one payment, so its next withdrawal is number 2 even with
    // nothing to pay.
    const Case cases[] = {
        {1, "15/04/2012", "1134", 1, "15/02 to 31/03/2012: 100000 x 9 x 46 / 36500"},
        {1, "30/03/2012", "0", 1, "its first quarter not yet ended"},
        {1, "15/07/2012", "3384", 1, "and the quarter to 30/06/2012: 2250"},
        {2, "15/04/2012", "0", 2, "paid to 31/03/2012"},
        {40000, "15/04/2012", "2022", 1, "10/01 to 31/03/2012: 82 days, 2021.92"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<data::ScheduleLine> l = scheduleLine(gdbPos, c.id, dmy(c.date));
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->amount, rs(c.amount));
        EXPECT_EQ(l->withdrawalNo, c.withdrawalNo);
    }
    // An id without an account gives no line at all, unlike an account with nothing due, which
    // gives a line of 0.
    EXPECT_FALSE(scheduleLine(gdbPos, 99, dmy("15/04/2012")).has_value());
}

TEST_F(ScssScheduleTest, ABalanceInPaiseIsPaidInWholeRupeesAndKeepsItsPaise)
{
    // No quarter has ended since 31/03/2012, so the balance alone is paid: 100 of the 100.75 goes
    // out, 0.75 stays, and the paid-up-to date does not move.
    gdbPos.execute("UPDATE SCSS_MAIN SET Int_Bal = 100.75 WHERE SCSS_IdNo = 2");
    const data::ScheduleRun run = postSCSSSchedule(gdbPos, dmy("15/04/2012"), {2});
    EXPECT_EQ(posted(run), "102/2 100 #2 nth 2");
    EXPECT_EQ(standing(2), "0.75 31/03/2012");
}

TEST_F(ScssScheduleTest, TwoRunsOnOneDayPayOnce)
{
    // Id 1 is given twice and must be paid once: by its second turn the balance is 0 and the
    // quarter is paid. The total is 1134 + 2022 = 3156.
    const data::ScheduleRun run = postSCSSSchedule(gdbPos, dmy("15/04/2012"), {1, 2, 40000, 1});
    EXPECT_EQ(posted(run), "101/1 1134 #2 nth 1, 101/40000 2022 #3 nth 1");
    EXPECT_EQ(run.nothingDue, (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(run.skipped.empty());
    EXPECT_EQ(run.total(), rs("3156"));
    EXPECT_EQ(payments(1), (std::vector<std::string>{"2 1 15/04/2012 1134", "3 40000 15/04/2012 2022"}));
    EXPECT_EQ(standing(1), "0 31/03/2012");
    EXPECT_EQ(standing(40000), "0 31/03/2012");
    // Both entries read 101 because the two paid accounts share that number in different branches;
    // account 2, with nothing due, is not marked.
    EXPECT_EQ(marked_, (std::vector<std::string>{"101 31/03/2012", "101 31/03/2012"}));

    const data::ScheduleRun again = postSCSSSchedule(gdbPos, dmy("15/04/2012"), {1, 2, 40000});
    EXPECT_TRUE(again.postings.empty());
    EXPECT_EQ(again.nothingDue, (std::vector<std::int32_t>{1, 2, 40000}));
    EXPECT_EQ(payments(1).size(), 2u) << "no row of 0 written";
    EXPECT_EQ(standing(1), "0 31/03/2012");
}

// The run writes the scheme file alone: another workstation writing the
// other files open (the agency's, the rates) at that moment does not hold it up.
TEST_F(ScssScheduleTest, ARunIsNotHeldUpByWritersOfTheOtherFiles)
{
    // Collects the names of whichever of the three other files are open. Fewer than two would
    // leave the test with little to prove, so it stops there.
    std::vector<std::string> others;
    for (const dao::Database* other : {&gdbAgent, &gdbCommon, &gdbRates})
        if (*other && other->isOpen()) others.push_back(other->name());
    ASSERT_GE(others.size(), 2u);
    data::ScheduleRun run;
    try {
        // The writers live until the end of the try block, so they are still in place while the
        // whole run is posted.
        const kd::test::OtherWriters writers(others);
        run = postSCSSSchedule(gdbPos, dmy("15/04/2012"), {1, 40000});
    } catch (const std::exception& e) {
        // A thrown error is recorded as a failure, and the checks below still run to show what was
        // stored.
        ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(posted(run), "101/1 1134 #2 nth 1, 101/40000 2022 #3 nth 1");
    EXPECT_EQ(payments(1), (std::vector<std::string>{"2 1 15/04/2012 1134", "3 40000 15/04/2012 2022"}));
    EXPECT_EQ(standing(40000), "0 31/03/2012");
}

TEST_F(ScssScheduleTest, ALaterRunPaysTheQuarterThatFellDueSince)
{
    // The April run moves both accounts to 31/03/2012, so July pays just the quarter to
    // 30/06/2012, 100000 x 9 / 400 = 2250, without the first period again.
    postSCSSSchedule(gdbPos, dmy("15/04/2012"), {1, 40000});
    const data::ScheduleRun july = postSCSSSchedule(gdbPos, dmy("02/07/2012"), {1, 40000});
    // 100000 x 9 % for a quarter each.
    EXPECT_EQ(posted(july), "101/1 2250 #4 nth 2, 101/40000 2250 #5 nth 2");
    EXPECT_EQ(standing(1), "0 30/06/2012");
}

TEST_F(ScssScheduleTest, AccountsThatAreNotOpenAreLeftAloneAndSaidWhy)
{
    // Accounts 3 to 5 differ in status only (3, 0 and 2), while account 6 is open but has agent 4
    // instead of the default 3.
    scheduleAccount(3, "103", 1, "15/02/2012", "100000", "", "0", 3);
    scheduleAccount(4, "104", 1, "15/02/2012", "100000", "", "0", 0);
    scheduleAccount(5, "105", 1, "15/02/2012", "100000", "", "0", 2);
    scheduleAccount(6, "106", 1, "15/02/2012", "100000", "", "0", 1, 4);
    // Something to pay, but its latest payment came after the date.
    scheduleAccount(7, "107", 1, "15/02/2012", "100000", "31/03/2012", "500");
    addPayment(7, 2, "20/04/2012", "1000");
    // The agent counts only in group mode; with it off, account 6 would not be refused as another
    // agency's. The fixture's TearDown switches it off again.
    kd::gbGroupMode = true;

    // The refused ids come before account 1 to show that a refusal does not stop the run. The
    // reasons follow the order of this list, and id 99, having no account, has no number to show.
    const data::ScheduleRun run = postSCSSSchedule(gdbPos, dmy("15/04/2012"), {3, 4, 5, 6, 7, 99, 1});
    EXPECT_EQ(posted(run), "101/1 1134 #3 nth 1");
    EXPECT_EQ(run.skippedText(), "A/c No. 103 : Status is :Matured\n"
                                 "A/c No. 104 : Status is :Not Passed\n"
                                 "A/c No. 105 : Status is :Transferred\n"
                                 "A/c No. 106 : Belongs to another agency\n"
                                 "A/c No. 107 : Interest Withdrawal Date is before the Last Date of "
                                 "Interest Withdrawn\n"
                                 "No Entry Found");
    EXPECT_EQ(payments(2), (std::vector<std::string>{"3 1 15/04/2012 1134"}));
    for (std::int32_t id : {3, 4, 5, 6}) EXPECT_EQ(standing(id), "0 Null") << id;
    EXPECT_EQ(standing(7), "500 31/03/2012");
}

TEST_F(ScssScheduleTest, TheAccountListHoldsTheOpenAccountsByNumberAndBranch)
{
    scheduleAccount(3, "9", 1, "15/02/2012", "100000", "", "0", 3);
    scheduleAccount(4, "10", 1, "15/02/2012", "100000", "", "0", 1, 4);
    // The query and its parameters are built afresh on each call, so the second call sees the
    // changed group mode.
    const auto listed = [] {
        std::vector<std::string> out;
        dao::Recordset r = dao::openQuery(gdbPos, scheduleAccountList(), scheduleAccountParams());
        for (; !r.eof(); r.moveNext())
            out.push_back(r.value("Acnt_No").toString() + "/" + std::to_string(r.value("SCSS_IdNo").toLong()));
        r.close();
        return out;
    };
    // Numbers sort as text, so "10" comes before "101". The matured account 3 is left out, and
    // agent 4's account is listed until group mode is on.
    EXPECT_EQ(listed(), (std::vector<std::string>{"10/4", "101/1", "101/40000", "102/2"}));
    kd::gbGroupMode = true;
    EXPECT_EQ(listed(), (std::vector<std::string>{"101/1", "101/40000", "102/2"}));
}

// Interest not yet earned is never paid out: a run dated after today pays no
// one, the accounts with something due and those without alike.
TEST_F(ScssScheduleTest, ARunDatedAfterTodayPaysNoOne)
{
    // Fixes today's date for the whole test, so 16/04/2012 is the nearest day that must be
    // refused.
    const dao::ClockScope today(dmy("15/04/2012"));
    for (const char* date : {"16/04/2012", "15/08/2099"}) {
        try {
            postSCSSSchedule(gdbPos, dmy(date), {1, 2, 40000});
            ADD_FAILURE() << "paid on " << date;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), data::kIntWdrlAfterToday) << date;
        }
        EXPECT_EQ(payments(1), (std::vector<std::string>{})) << date;
        EXPECT_EQ(standing(1), "0 Null") << date;
        EXPECT_EQ(standing(2), "0 31/03/2012") << date;
        EXPECT_TRUE(marked_.empty()) << date;
        EXPECT_FALSE(gdbPos.workspace().inTransaction());
    }
    // Today itself is paid.
    EXPECT_EQ(posted(postSCSSSchedule(gdbPos, dmy("15/04/2012"), {1, 40000})),
              "101/1 1134 #2 nth 1, 101/40000 2022 #3 nth 1");
}

TEST_F(ScssScheduleTest, AFailureMidwayPaysNoOne)
{
    // The marking fails at account 102, after account 1 has had its turn, so account 1's payment
    // must be undone too. The balance of 300 matters: with nothing to pay, account 2 would not
    // reach the marking and nothing would fail.
    failOn_ = "102";
    gdbPos.execute("UPDATE SCSS_MAIN SET Int_Bal = 300 WHERE SCSS_IdNo = 2");
    EXPECT_THROW(postSCSSSchedule(gdbPos, dmy("15/04/2012"), {1, 2, 40000}), dao::Error);
    EXPECT_EQ(payments(1), (std::vector<std::string>{}));
    EXPECT_EQ(standing(1), "0 Null");
    EXPECT_EQ(standing(2), "300 31/03/2012");
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
}

}  // namespace
}  // namespace kd::schemes::scss::testing
