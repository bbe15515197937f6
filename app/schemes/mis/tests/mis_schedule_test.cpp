// The interest schedule's run: what each account has available on the
// date, one posting of the whole run, and a second run paying only what fell
// due since.
#include "mis_files_base.h"
#include "service_doubles.h"

#include <mis/schedule.h>

#include <kd/data/rules_post_interest.h>

#include <testsupport/other_desk.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

namespace kd::schemes::mis::testing {
namespace {

// Sets up eight accounts that differ in what is due, and replaces the due marking with a double
// that records its calls. The four drawings added in SetUp take the numbers 1 to 4, so the first
// posting of a run is #5 in the tests below.
class MisScheduleTest : public MisFiles {
protected:
    // The dues the standing-instruction package was asked to mark, as
    // "account upto"; a run reaching `failOn_` fails there.
    std::vector<std::string> marked_;
    std::string failOn_;

    void SetUp() override
    {
        MisFiles::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // looked for here before the files are used.
        if (HasFatalFailure()) return;
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>(
            [this](std::uint8_t, const std::string& acntNo, dao::Date, dao::Date upto, bool on, dao::Database&) {
                // Thrown before anything is recorded, so the account that fails is not in marked_.
                // It looks like a locked row met in the middle of a run.
                if (acntNo == failOn_) throw dao::Error(3260, "SISTran", "Row locked");
                if (on) marked_.push_back(acntNo + " " + upto.toDmy());
            }));
        // 100000 at 7.7 % (642 a month), nothing drawn yet.
        account(1, "101", "10/01/2019", "100000");
        // 50000 at 7.6 % (317 a month).
        account(2, "102", "05/03/2020", "50000");
        // 60000 at 7.7 % (385 a month), drawn up to its May due.
        account(3, "103", "20/05/2019", "60000", "20/05/2020");
        // 4620 is twelve months of 385, June 2019 to May 2020, which agrees with the paid-up date
        // of 20/05/2020.
        addDrawing(3, 1, "25/05/2020", "4620");
        // 12000 at 7.7 % (77 a month), overdrawn by 200.
        account(4, "104", "10/01/2019", "12000", "10/05/2020", "-200");
        addDrawing(4, 2, "12/05/2020", "1000");
        // 50000 at 8.4 % (350 a month), its five years up on 31/03/2020.
        account(5, "105", "01/04/2015", "50000", "01/01/2020");
        addDrawing(5, 3, "02/01/2020", "1050");
        // 100000 at 7.7 % with 100 left over from its last drawing.
        account(6, "106", "10/01/2019", "100000", "10/05/2020", "100");
        // 542 is one month's 642 less the 100 left in the balance.
        addDrawing(6, 4, "11/05/2020", "542");
        // Status 3 keeps this account off the list and makes a run that names it refuse.
        account(7, "107", "10/01/2019", "100000", "", "0", 3);
        // Another agency's account of the group's file.
        account(8, "108", "10/01/2019", "100000", "", "0", 1, 4);
    }
    void TearDown() override
    {
        // The provider is shared by the whole process and its callback holds this fixture, so it
        // must go before the fixture does; a later test would otherwise call into a dead object.
        kd::data::rules::sisDueMarking().clear();
        MisFiles::TearDown();
    }

    // The one date serves as opening and pass date, so dues fall on its day of the month. An empty
    // upto is stored as Null, meaning nothing was drawn yet. Indv_Sno repeats the id. A drawing is
    // not implied by upto or bal; the caller adds it with addDrawing.
    static void account(std::int32_t id, const std::string& acntNo, const std::string& pass,
                        const std::string& deposit, const std::string& upto = "", const std::string& bal = "0",
                        std::int16_t status = 1, std::int32_t agent = 3)
    {
        insertAccount({{"MIS_IdNo", id},
                       {"Agnt_Sno", agent},
                       {"Indv_Sno", id},
                       {"Brnc_Sno", static_cast<std::int16_t>(1)},
                       {"Acnt_No", acntNo},
                       {"Open_Date", dmy(pass)},
                       {"Pass_Date", dmy(pass)},
                       {"MIS_Amt", rs(deposit)},
                       {"Status", status},
                       {"IntDate_Upto", upto.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(upto))},
                       {"Int_Bal", rs(bal)}});
    }
    static std::string upto(std::int32_t id)
    {
        const dao::Variant v = column(id, "IntDate_Upto");
        return v.isNull() ? "Null" : v.toDate().toDmy();
    }
    // Keeps the order of the postings, so a comparison also checks the order in which accounts
    // were paid and numbered.
    static std::string listed(const ScheduleRun& run)
    {
        std::string out;
        for (const SchedulePosting& p : run.postings)
            out += (out.empty() ? "" : ", ") + p.acntNo + " " + p.amount.toString() + " #" + std::to_string(p.tranId) +
                   " nth " + std::to_string(p.withdrawalNo);
        return out;
    }
};

struct LineCase {
    std::int32_t id;
    const char* date;
    const char* amount;
    std::int32_t withdrawalNo;
    const char* why;
};

// The amount is the stored balance plus the months fallen due since the paid-up date, or since the
// pass date if nothing was drawn. Account 1, passed on 10/01/2019, has dues from 10/02/2019 to
// 10/06/2020, 17 x 642 = 10914. A negative result is shown as it is: -200 + 77 = -123. The
// withdrawal number is one more than the drawings already made.
TEST_F(MisScheduleTest, EachAccountShowsItsBalanceAndTheMonthsDueToTheWholeRupee)
{
    const LineCase cases[] = {
        {1, "15/06/2020", "10914", 1, "17 months of 642"},
        {1, "09/06/2020", "10272", 1, "the June due not yet reached: 16 months"},
        {2, "15/06/2020", "951", 1, "three months of 317"},
        {3, "15/06/2020", "0", 2, "drawn to its May due; June's falls on the 20th"},
        {4, "15/06/2020", "-123", 2, "one month of 77 against 200 overdrawn"},
        {5, "15/06/2020", "1050", 2, "February to April: nothing after the term ends"},
        {6, "15/06/2020", "742", 2, "the 100 left over and June's 642"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<ScheduleLine> l = scheduleLine(gdbPos, c.id, dmy(c.date));
        ASSERT_TRUE(l.has_value());
        EXPECT_EQ(l->amount, rs(c.amount));
        EXPECT_EQ(l->withdrawalNo, c.withdrawalNo);
        EXPECT_EQ(l->id, c.id);
        EXPECT_EQ(l->indvSno, c.id);
        EXPECT_EQ(l->brncSno, 1);
    }
    // An account not in the file gives an empty result, not a line of zero.
    EXPECT_FALSE(scheduleLine(gdbPos, 99, dmy("15/06/2020")).has_value());
}

TEST_F(MisScheduleTest, ABalanceInPaiseIsPaidInWholeRupeesAndKeepsItsPaise)
{
    // 100.50 + 642 makes 742.50 available: 742 is paid and the 0.50 stays in Int_Bal for a later
    // run.
    gdbPos.execute("UPDATE MIS_Main SET Int_Bal = 100.5 WHERE MIS_IdNo = 6");
    EXPECT_EQ(scheduleLine(gdbPos, 6, dmy("15/06/2020"))->amount, rs("742"));
    EXPECT_EQ(listed(postSchedule(gdbPos, dmy("15/06/2020"), {6})), "106 742 #5 nth 2");
    EXPECT_EQ(column(6, "Int_Bal").toCurrency(), rs("0.5"));
}

TEST_F(MisScheduleTest, TheAccountListHoldsTheNormalAccountsOfTheOpenAgency)
{
    // The query and its parameters are built anew at each call, so the second call sees the
    // changed group mode.
    const auto ids = [] {
        std::vector<std::int32_t> out;
        dao::Recordset r = dao::openQuery(gdbPos, scheduleAccountList(), scheduleAccountParams());
        for (; !r.eof(); r.moveNext()) out.push_back(r.value("MIS_IdNo").toLong());
        r.close();
        return out;
    };
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 8}));
    // Group mode narrows the list to the open agency's own accounts, which drops account 8 of
    // agent 4. The flag is global and has to be put back, or later tests would run with it.
    gbGroupMode = true;
    EXPECT_EQ(ids(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    gbGroupMode = false;
}

TEST_F(MisScheduleTest, ARunPaysEachListedAccountOnceAndNothingWhereNothingIsDue)
{
    // Account 1 is listed twice and paid once. Accounts 3 (0) and 4 (-123) get no posting and use
    // up no number, so 106 follows 102 directly as #7.
    const ScheduleRun run = postSchedule(gdbPos, dmy("15/06/2020"), {1, 2, 3, 4, 1, 6});
    EXPECT_EQ(listed(run), "101 10914 #5 nth 1, 102 951 #6 nth 1, 106 742 #7 nth 2");
    EXPECT_EQ(run.total(), rs("12607"));
    EXPECT_EQ(run.tranIds(), (std::vector<std::int32_t>{5, 6, 7}));
    EXPECT_EQ(drawings(), (std::vector<std::string>{"1 3 25/05/2020 4620", "2 4 12/05/2020 1000",
                                                    "3 5 02/01/2020 1050", "4 6 11/05/2020 542",
                                                    "5 1 15/06/2020 10914", "6 2 15/06/2020 951",
                                                    "7 6 15/06/2020 742"}));
    EXPECT_EQ(column(1, "Int_Bal").toCurrency(), rs("0"));
    // The paid-up date moves to the last due reached, 10/06/2020, and not to the run's date of
    // 15/06/2020; otherwise the due days would drift.
    EXPECT_EQ(upto(1), "10/06/2020");
    EXPECT_EQ(upto(2), "05/06/2020");
    EXPECT_EQ(column(6, "Int_Bal").toCurrency(), rs("0"));
    // Nothing posted leaves the account as it was, the overdrawn one too.
    EXPECT_EQ(upto(3), "20/05/2020");
    EXPECT_EQ(upto(4), "10/05/2020");
    EXPECT_EQ(column(4, "Int_Bal").toCurrency(), rs("-200"));
    // The marking follows the payments: accounts 3 and 4 are absent, and the dates equal the new
    // paid-up dates.
    EXPECT_EQ(marked_, (std::vector<std::string>{"101 10/06/2020", "102 05/06/2020", "106 10/06/2020"}));
}

TEST_F(MisScheduleTest, AScheduleOfManyAccountsPaysEachInTheOrderListed)
{
    // 600 accounts as 101 is (17 months of 642 due on 15/06/2020), listed
    // from the last: more than one read of the accounts holds.
    gdbPos.execute("WITH RECURSIVE n(i) AS (SELECT 1001 UNION ALL SELECT i + 1 FROM n WHERE i < 1600) "
                   "INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Pass_Date, "
                   "MIS_Amt, Status, Int_Bal) SELECT i, 3, 1, 1, CAST(i AS TEXT), m.Open_Date, m.Pass_Date, m.MIS_Amt, "
                   "1, 0 FROM n, MIS_Main AS m WHERE m.MIS_IdNo = 1",
                   dao::opt::FailOnError);
    std::vector<std::int32_t> ids;
    // Descending, the reverse of the order of insertion, so postings that followed the table
    // instead of the list would show.
    for (std::int32_t id = 1600; id >= 1001; --id) ids.push_back(id);
    const ScheduleRun run = postSchedule(gdbPos, dmy("15/06/2020"), ids);
    ASSERT_EQ(run.postings.size(), 600u);
    // 600 x 10914.
    EXPECT_EQ(run.total(), rs("6548400"));
    const SchedulePosting& first = run.postings.front();
    const SchedulePosting& last = run.postings.back();
    // Numbers run on without a gap across the reads, from #5 for the first listed to #604 for the
    // last.
    EXPECT_EQ(std::to_string(first.id) + " " + first.acntNo + " " + first.amount.toString() + " #" +
                  std::to_string(first.tranId),
              "1600 1600 10914 #5");
    EXPECT_EQ(std::to_string(last.id) + " " + last.acntNo + " " + last.amount.toString() + " #" +
                  std::to_string(last.tranId),
              "1001 1001 10914 #604");
    EXPECT_EQ(upto(1001), "10/06/2020");
    EXPECT_EQ(upto(1600), "10/06/2020");
    EXPECT_EQ(marked_.size(), 600u);
}

struct PaysCase {
    std::vector<std::int32_t> ids;
    bool pays;
    const char* why;
};

// One positive line is enough, and an overdrawn account neither counts nor is set off against
// another. An unknown id is passed over here, while postSchedule refuses the whole run for it.
TEST_F(MisScheduleTest, ARunPaysSomethingWhenAnyListedLineHasAnAmount)
{
    const PaysCase cases[] = {
        {{3, 4}, false, "nothing due on 103, 104 owing more than it has"},
        {{3, 99}, false, "an account not in the file pays nothing"},
        {{3, 4, 2}, true, "102 has three months due"},
        {{}, false, "nothing listed"},
    };
    for (const PaysCase& c : cases) EXPECT_EQ(schedulePaysAny(gdbPos, dmy("15/06/2020"), c.ids), c.pays) << c.why;
}

// The first run left both balances at 0 and the paid-up dates at their June dues, so the same date
// finds no new month. The answer is an empty run, not a refusal.
TEST_F(MisScheduleTest, RunningTheSameScheduleAgainPaysNothingMore)
{
    postSchedule(gdbPos, dmy("15/06/2020"), {1, 2});
    const std::vector<std::string> once = drawings();
    const ScheduleRun again = postSchedule(gdbPos, dmy("15/06/2020"), {1, 2});
    EXPECT_TRUE(again.postings.empty());
    EXPECT_EQ(again.total(), rs("0"));
    EXPECT_EQ(drawings(), once);
}

TEST_F(MisScheduleTest, ALaterRunPaysOnlyWhatFellDueSince)
{
    postSchedule(gdbPos, dmy("15/06/2020"), {1, 2});
    // Moves today forward for the rest of this test; with today still 15/06/2020 the July date
    // would be refused as not yet reached.
    dao::ClockScope july(dmy("15/07/2020"));
    const ScheduleRun run = postSchedule(gdbPos, dmy("15/07/2020"), {2, 1});
    // Numbers follow the list, so account 2 takes #7 ahead of account 1. One month is due on each,
    // and each is at its second withdrawal.
    EXPECT_EQ(listed(run), "102 317 #7 nth 2, 101 642 #8 nth 2");
    EXPECT_EQ(upto(1), "10/07/2020");
    EXPECT_EQ(upto(2), "05/07/2020");
}

struct RefusalCase {
    std::vector<std::int32_t> ids;
    const char* date;
    const char* message;
};

TEST_F(MisScheduleTest, ARefusedRunSaysWhyAndWritesNothing)
{
    // Account 1 has interest due and stands first in most of these lists, so paying as the list is
    // read would leave a trace. In the second row 10/05/2020 is one day before account 6's last
    // drawing.
    const RefusalCase cases[] = {
        {{1, 7}, "15/06/2020", "A/c No. 107 : Status is :Matured"},
        {{1, 6}, "10/05/2020", "A/c No. 106 : Interest Withdrawal Date is before the Last Date of Interest Withdrawn"},
        {{1, 99}, "15/06/2020", "No Entry Found"},
        // Not yet earned (today is 15/06/2020), even where nothing is due.
        {{1, 2}, "16/06/2020", "Interest Withdrawal Date can't be after today"},
        {{3}, "16/06/2020", "Interest Withdrawal Date can't be after today"},
        {{1, 5}, "15/08/2099", "Interest Withdrawal Date can't be after today"},
    };
    const std::vector<std::string> before = drawings();
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.message);
        // The question asked beforehand and the exception from the posting must give the same
        // text.
        EXPECT_EQ(scheduleRefusal(gdbPos, dmy(c.date), c.ids), c.message);
        try {
            postSchedule(gdbPos, dmy(c.date), c.ids);
            ADD_FAILURE() << "posted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(drawings(), before);
        // Account 1 has had nothing drawn, so a date here would betray a partly written run.
        EXPECT_EQ(upto(1), "Null");
    }
    // The day of the latest drawing is no step back.
    EXPECT_EQ(scheduleRefusal(gdbPos, dmy("11/05/2020"), {6}), "");
    // Before its pass date an account has nothing to pay, and pays nothing.
    EXPECT_EQ(scheduleRefusal(gdbPos, dmy("04/03/2020"), {2}), "");
    // 04/03/2020 is the day before account 2 was passed: no refusal, but an empty run.
    EXPECT_TRUE(postSchedule(gdbPos, dmy("04/03/2020"), {2}).postings.empty());
    EXPECT_EQ(drawings(), before);
}

TEST_F(MisScheduleTest, AFailureMidwayRollsTheWholeRunBack)
{
    // The failure comes at the second of three accounts, with payable accounts on both sides of
    // it.
    failOn_ = "102";
    EXPECT_THROW(postSchedule(gdbPos, dmy("15/06/2020"), {1, 2, 6}), dao::Error);
    // The four drawings of SetUp and no others. marked_ is not compared, as it is plain memory
    // that a rollback does not restore.
    EXPECT_EQ(drawings(), (std::vector<std::string>{"1 3 25/05/2020 4620", "2 4 12/05/2020 1000",
                                                    "3 5 02/01/2020 1050", "4 6 11/05/2020 542"}));
    EXPECT_EQ(upto(1), "Null");
    EXPECT_EQ(column(1, "Int_Bal").toCurrency(), rs("0"));
    // A transaction left open after the exception would take in whatever is written next.
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
}

// The run writes the scheme file alone: another workstation writing the
// other files open (the agency's, the rates) at that moment does not hold it up.
TEST_F(MisScheduleTest, ARunIsNotHeldUpByWritersOfTheOtherFiles)
{
    // Collects the names of those other files that are open in this setup.
    std::vector<std::string> others;
    for (const dao::Database* other : {&gdbAgent, &gdbCommon, &gdbRates})
        if (*other && other->isOpen()) others.push_back(other->name());
    // With fewer than two files to hold, the run would pass without showing anything.
    ASSERT_GE(others.size(), 2u);
    ScheduleRun run;
    try {
        // The writers last as long as this block, so the run happens while they are at work and
        // they are gone before the results are read, even if the run throws.
        const kd::test::OtherWriters writers(others);
        run = postSchedule(gdbPos, dmy("15/06/2020"), {1, 2});
    } catch (const std::exception& e) {
        // Recorded as a failure with its reason; the checks below still run and show how far the
        // posting got.
        ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(listed(run), "101 10914 #5 nth 1, 102 951 #6 nth 1");
    EXPECT_EQ(upto(1), "10/06/2020");
    EXPECT_EQ(marked_, (std::vector<std::string>{"101 10/06/2020", "102 05/06/2020"}));
}

}  // namespace
}  // namespace kd::schemes::mis::testing
