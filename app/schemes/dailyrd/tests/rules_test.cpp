// The Daily RD due schedule: next due and amount for every kind, month ends,
// leap years, the due after a periodic month-end due, schedules that cannot
// move, and the rule read from an account row.

#include "fixture.h"
#include "schema_fixture.h"

#include <dailyrd/rules.h>
#include <kd/data/scheme_tables.h>

#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {
namespace {

using testing::rs;
using testing::ymd;

// Base of the other builders: it sets the kind and the instalment and leaves every other field at
// its default. The kind is a plain number, not limited to the named DepoFreq values, so the cases
// below can also pass 0 and 7, for which no rule exists. The default of 25 is the amount the
// weekly and monthly cases expect.
DlyRDSchedule kindOf(std::uint8_t kind, std::int64_t instalment = 25)
{
    DlyRDSchedule s;
    s.depoDur = kind;
    s.initAmt = rs(instalment);
    return s;
}

// An empty list is allowed and leaves no day ticked; the step then adds a plain week, 06/03/2024
// to 13/03/2024.
DlyRDSchedule weekly(std::vector<int> weekdays)  // 1 Sunday ... 7 Saturday
{
    DlyRDSchedule s = kindOf(DepoFreq::Weekly);
    // setWeekday counts from 1, while the weekdays array it fills is read from 0, as in
    // weekdays[Mon - 1].
    for (int w : weekdays) s.setWeekday(w, true);
    return s;
}

// The four slots hold days of the month in rising order, with 0 for an unused slot. The first slot
// must be filled: {0, 20, 0, 0} is refused with NoMonthDay although a later slot has a day.
DlyRDSchedule monthly(std::array<std::uint8_t, 4> days)
{
    DlyRDSchedule s = kindOf(DepoFreq::Monthly);
    s.monthDays = days;
    return s;
}

// The instalment is 0 because a periodic due takes its amount from the period it falls in; an
// expected amount of 0 would mean the period was not used.
DlyRDSchedule periodic(std::vector<DlyRDPeriod> periods)
{
    DlyRDSchedule s = kindOf(DepoFreq::Periodic, 0);
    // The list is copied without a size check, so it must not be longer than the periods array.
    // Slots past the list keep their defaults and count as unused.
    for (std::size_t i = 0; i < periods.size(); ++i) s.periods[i] = periods[i];
    return s;
}

using testing::Mon;
using testing::Sun;
using testing::Thu;
using testing::Wed;

// Period 1 days 1-10 at 50, period 2 days 20-25 at 100.
const DlyRDSchedule kTwoPeriods = periodic({{1, 10, rs(50)}, {20, 25, rs(100)}});
// Period 1 days 1-15 at 50, period 2 days 16-31 at 100.
const DlyRDSchedule kHalves = periodic({{1, 15, rs(50)}, {16, 31, rs(100)}});
// Period 1 days 1-10 at 50, period 2 days 15-20 at 100.
const DlyRDSchedule kShortSecond = periodic({{1, 10, rs(50)}, {15, 20, rs(100)}});
// A second period that some months lack: days 30-31 at 100.
const DlyRDSchedule kMonthEnd = periodic({{1, 10, rs(50)}, {30, 31, rs(100)}});
// Only days 30 and 31, at 70.
const DlyRDSchedule kLateOnly = periodic({{30, 31, rs(70)}});
// Four periods, the last ones past a short month's end.
const DlyRDSchedule kFour = periodic({{1, 5, rs(10)}, {10, 12, rs(20)}, {20, 20, rs(30)}, {29, 31, rs(40)}});

// One step of the schedule: from is the day stepped from, and due is the first due strictly after
// it, even when from is itself a due day. The name becomes part of the test's name, so it must be
// unique in the list and hold only letters, digits and underscores.
struct StepCase {
    const char* name;
    DlyRDSchedule schedule;
    dao::Date from;
    dao::Date due;
    dao::Currency amount;
};
// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class DailyRdNextDue : public ::testing::TestWithParam<StepCase> {};

TEST_P(DailyRdNextDue, GivesTheDueAndItsAmount)
{
    // NextDlyRDDue takes the date in and out: it enters as the day stepped from and comes back as
    // the due. The amount is output only here.
    const StepCase& c = GetParam();
    dao::Date date = c.from;
    dao::Currency amount;
    // If the step did not move, date still holds the starting day, so the comparisons below would
    // say nothing useful.
    ASSERT_EQ(NextDlyRDDue(c.schedule, date, amount), DlyRDStep::Moved);
    EXPECT_EQ(date.toDmy(), c.due.toDmy());
    EXPECT_EQ(amount, c.amount);
}

// Monthly and periodic schedules treat a short month differently. A monthly day that the month
// lacks counts on into the next: 31 from 31/01/2023 means 31 February, which is 03/03/2023. A
// period starting past the month's end is pulled back to its last day: days 30-31 from 10/02/2024
// give 29/02/2024. A date already inside a period just adds a day and keeps that period's amount,
// so 30/04/2024 in days 16-31 gives 01/05/2024 at 100, and the step after it finds period 1 again,
// at 50.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DailyRdNextDue,
    ::testing::Values(
        StepCase{"DailyOverTheYearEnd", kindOf(DepoFreq::Daily), ymd(2023, 12, 31), ymd(2024, 1, 1), rs(25)},
        StepCase{"DailyFirstDueAfterStart", kindOf(DepoFreq::Daily, 40), ymd(2024, 3, 1), ymd(2024, 3, 2), rs(40)},
        StepCase{"DailyLeapDay", kindOf(DepoFreq::Daily), ymd(2024, 2, 28), ymd(2024, 2, 29), rs(25)},
        StepCase{"AlternateOverTheYearEnd", kindOf(DepoFreq::Alternate), ymd(2023, 12, 30), ymd(2024, 1, 1), rs(25)},
        StepCase{"AlternateFirstDueAfterStart", kindOf(DepoFreq::Alternate), ymd(2024, 3, 1), ymd(2024, 3, 3),
                 rs(25)},
        StepCase{"AlternateOverCommonFebruary", kindOf(DepoFreq::Alternate), ymd(2023, 2, 27), ymd(2023, 3, 1),
                 rs(25)},
        // 6 March 2024 is a Wednesday.
        StepCase{"WeeklyWednesdayFromWednesday", weekly({Wed}), ymd(2024, 3, 6), ymd(2024, 3, 13), rs(25)},
        StepCase{"WeeklyWednesdayFromFriday", weekly({Wed}), ymd(2024, 3, 8), ymd(2024, 3, 13), rs(25)},
        StepCase{"WeeklyWednesdayFromMonday", weekly({Wed}), ymd(2024, 3, 4), ymd(2024, 3, 6), rs(25)},
        StepCase{"WeeklyMondayToThursday", weekly({Mon, Thu}), ymd(2024, 3, 4), ymd(2024, 3, 7), rs(25)},
        StepCase{"WeeklyThursdayToMonday", weekly({Mon, Thu}), ymd(2024, 3, 7), ymd(2024, 3, 11), rs(25)},
        StepCase{"WeeklySundayOverTheMonthEnd", weekly({Sun}), ymd(2024, 2, 27), ymd(2024, 3, 3), rs(25)},
        StepCase{"WeeklyNoDayTickedAddsAWeek", weekly({}), ymd(2024, 3, 6), ymd(2024, 3, 13), rs(25)},
        StepCase{"MonthlyLaterDayThisMonth", monthly({5, 20, 0, 0}), ymd(2024, 3, 5), ymd(2024, 3, 20), rs(25)},
        StepCase{"MonthlyFirstDayNextMonth", monthly({5, 20, 0, 0}), ymd(2024, 3, 20), ymd(2024, 4, 5), rs(25)},
        StepCase{"MonthlyAfterTheLastDay", monthly({5, 20, 0, 0}), ymd(2024, 3, 25), ymd(2024, 4, 5), rs(25)},
        StepCase{"MonthlyFourDays", monthly({3, 9, 17, 28}), ymd(2024, 3, 9), ymd(2024, 3, 17), rs(25)},
        StepCase{"MonthlyDay31RollsOverFromFebruary", monthly({31, 0, 0, 0}), ymd(2023, 1, 31), ymd(2023, 3, 3),
                 rs(25)},
        StepCase{"MonthlyDay30InLeapFebruary", monthly({30, 0, 0, 0}), ymd(2024, 1, 30), ymd(2024, 3, 1), rs(25)},
        StepCase{"MonthlyDay30FromJanuary31", monthly({30, 0, 0, 0}), ymd(2024, 1, 31), ymd(2024, 3, 1), rs(25)},
        StepCase{"MonthlyDay31OfApril", monthly({5, 31, 0, 0}), ymd(2024, 4, 30), ymd(2024, 5, 1), rs(25)},
        StepCase{"MonthlyFromTheRolledOverDue", monthly({5, 31, 0, 0}), ymd(2024, 5, 1), ymd(2024, 5, 5), rs(25)},
        StepCase{"PeriodicEndOfPeriod1ToPeriod2", kTwoPeriods, ymd(2024, 3, 10), ymd(2024, 3, 20), rs(100)},
        StepCase{"PeriodicInsidePeriod2", kTwoPeriods, ymd(2024, 3, 20), ymd(2024, 3, 21), rs(100)},
        StepCase{"PeriodicAfterTheLastPeriod", kTwoPeriods, ymd(2024, 3, 25), ymd(2024, 4, 1), rs(50)},
        StepCase{"PeriodicInsidePeriod1", kTwoPeriods, ymd(2024, 4, 5), ymd(2024, 4, 6), rs(50)},
        StepCase{"PeriodicBetweenPeriods", kTwoPeriods, ymd(2024, 4, 14), ymd(2024, 4, 20), rs(100)},
        StepCase{"PeriodicRunsOnPastA30DayMonth", kHalves, ymd(2024, 4, 30), ymd(2024, 5, 1), rs(100)},
        StepCase{"PeriodicFirstOfMonthIsPeriod1Again", kHalves, ymd(2024, 5, 1), ymd(2024, 5, 2), rs(50)},
        StepCase{"PeriodicFrom31stToNextMonth", kHalves, ymd(2024, 5, 31), ymd(2024, 6, 1), rs(50)},
        StepCase{"PeriodicLastDayOfPeriod1", kShortSecond, ymd(2024, 6, 9), ymd(2024, 6, 10), rs(50)},
        StepCase{"PeriodicJumpToPeriod2", kShortSecond, ymd(2024, 6, 10), ymd(2024, 6, 15), rs(100)},
        StepCase{"PeriodicPeriod2EndToNextMonth", kShortSecond, ymd(2024, 6, 20), ymd(2024, 7, 1), rs(50)},
        // A period starting past the month's end has one due on its last day...
        StepCase{"PeriodicMonthEndDueLeapFebruary", kMonthEnd, ymd(2024, 2, 10), ymd(2024, 2, 29), rs(100)},
        StepCase{"PeriodicMonthEndDueCommonFebruary", kMonthEnd, ymd(2023, 2, 10), ymd(2023, 2, 28), rs(100)},
        // ... and the schedule goes on with the next month from there.
        StepCase{"PeriodicAfterMonthEndDueLeap", kMonthEnd, ymd(2024, 2, 29), ymd(2024, 3, 1), rs(50)},
        StepCase{"PeriodicAfterMonthEndDueCommon", kMonthEnd, ymd(2023, 2, 28), ymd(2023, 3, 1), rs(50)},
        StepCase{"PeriodicDay30Of30DayMonthRunsOn", kMonthEnd, ymd(2024, 4, 30), ymd(2024, 5, 1), rs(100)},
        StepCase{"PeriodicOnlyLateDaysFromJanuary", kLateOnly, ymd(2024, 1, 31), ymd(2024, 2, 29), rs(70)},
        StepCase{"PeriodicOnlyLateDaysAfterFebruary", kLateOnly, ymd(2024, 2, 29), ymd(2024, 3, 30), rs(70)},
        StepCase{"PeriodicOnlyLateDaysCommonYear", kLateOnly, ymd(2023, 2, 28), ymd(2023, 3, 30), rs(70)},
        StepCase{"PeriodicPeriod4FromPeriod3", kFour, ymd(2023, 3, 20), ymd(2023, 3, 29), rs(40)},
        StepCase{"PeriodicPeriod4PastFebruaryEnd", kFour, ymd(2023, 2, 20), ymd(2023, 2, 28), rs(40)},
        StepCase{"PeriodicAfterPeriod4MonthEndDue", kFour, ymd(2023, 2, 28), ymd(2023, 3, 1), rs(10)},
        StepCase{"PeriodicSingleDayPeriod3", kFour, ymd(2023, 3, 12), ymd(2023, 3, 20), rs(30)}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The chain of dues of one account, each link from the one before.
std::vector<std::string> chain(const DlyRDSchedule& s, dao::Date from, int links)
{
    std::vector<std::string> out;
    dao::Currency amount;
    for (int i = 0; i < links; ++i) {
        // Each call moves from on to the due it found, so the next call starts there. A step that
        // cannot move ends the list early, and the caller's comparison then fails on the missing
        // links.
        if (NextDlyRDDue(s, from, amount) != DlyRDStep::Moved) break;
        out.push_back(from.toDmy() + " " + amount.toString());
    }
    return out;
}

// Each link stands for the 31st of one month, counted on where the month is shorter. From 31/01
// the 31st of February falls on 03/03; from there 31/03 is still ahead in the same month, so March
// holds two dues and February none. The 31st of April becomes 01/05 in the same way, and 31/05
// follows it.
TEST(DailyRdSchedule, Day31MonthlyGivesOneDuePerMonth)
{
    EXPECT_EQ(chain(monthly({31, 0, 0, 0}), ymd(2023, 1, 31), 12),
              (std::vector<std::string>{"03/03/2023 25", "31/03/2023 25", "01/05/2023 25", "31/05/2023 25",
                                        "01/07/2023 25", "31/07/2023 25", "31/08/2023 25", "01/10/2023 25",
                                        "31/10/2023 25", "01/12/2023 25", "31/12/2023 25", "31/01/2024 25"}));
}

// After 10/02 the period of days 30-31 is pulled back to 29/02. Seen from 29/02 that period still
// seems to lie ahead, and pulling it back again would give the same day for ever; the step has to
// recognise the month-end due and go to 01/03.
TEST(DailyRdSchedule, PeriodicMonthEndDueIsFollowedByTheNextMonth)
{
    EXPECT_EQ(chain(kMonthEnd, ymd(2024, 2, 8), 6),
              (std::vector<std::string>{"09/02/2024 50", "10/02/2024 50", "29/02/2024 100", "01/03/2024 50",
                                        "02/03/2024 50", "03/03/2024 50"}));
}

// Every day of every period is due with its amount, and no other day, over a
// leap February, a common one and months of 30 and 31 days.
TEST(DailyRdSchedule, PeriodicDuesCoverEachPeriodDay)
{
    std::set<std::string> dues;
    // The start is the last day of period 4, so the first link is 01/01/2024. At about twelve dues
    // a month, 200 links run well past 1 May, the last day looked up below.
    for (const std::string& link : chain(kFour, ymd(2023, 12, 31), 200)) dues.insert(link);
    // Builds the same text as chain does, date, space and whole amount, so a due on the right day
    // with the wrong amount is not found.
    auto dueOn = [&](int y, int m, int d, std::int64_t amount) {
        return dues.count(ymd(y, m, d).toDmy() + " " + std::to_string(amount)) == 1;
    };
    for (int m = 1; m <= 4; ++m) {
        // 29 February is in period 4, whose last day lies past the month's
        // end: its step runs on into 1 March with period 4's amount.
        for (int d = 1; d <= 5; ++d)
            EXPECT_TRUE(dueOn(2024, m, d, m == 3 && d == 1 ? 40 : 10)) << m << "/" << d;
        for (int d = 10; d <= 12; ++d) EXPECT_TRUE(dueOn(2024, m, d, 20)) << m << "/" << d;
        EXPECT_TRUE(dueOn(2024, m, 20, 30)) << m;
        // These are the days next to the periods: 6 follows 1-5, 9 and 13 enclose 10-12, 19 and 21
        // enclose 20, and 28 comes before 29-31. Since the amount is part of the text, each day is
        // looked up with all four amounts.
        for (int d : {6, 9, 13, 19, 21, 28}) EXPECT_FALSE(dues.count(ymd(2024, m, d).toDmy() + " 10") ||
                                                         dues.count(ymd(2024, m, d).toDmy() + " 20") ||
                                                         dues.count(ymd(2024, m, d).toDmy() + " 30") ||
                                                         dues.count(ymd(2024, m, d).toDmy() + " 40"))
            << m << "/" << d;
    }
    EXPECT_TRUE(dueOn(2024, 1, 29, 40));
    EXPECT_TRUE(dueOn(2024, 1, 31, 40));
    EXPECT_TRUE(dueOn(2024, 2, 29, 40));
    EXPECT_TRUE(dueOn(2024, 3, 31, 40));
    // April has no 31st: day 30 steps on to 1 May with period 4's amount.
    EXPECT_TRUE(dueOn(2024, 4, 30, 40));
    EXPECT_TRUE(dueOn(2024, 5, 1, 40));
}

// The dues posting repeats the step until a date is passed: every valid
// schedule must move forward on every call, for two years from any day.
TEST(DailyRdSchedule, EveryStepOfAValidScheduleMovesForward)
{
    // Includes the schedules most likely to stall: no weekday ticked, month days and periods that
    // February lacks, and single-day periods side by side.
    const std::vector<DlyRDSchedule> schedules = {
        kindOf(DepoFreq::Daily), kindOf(DepoFreq::Alternate), weekly({}), weekly({Wed}), weekly({Mon, Thu}),
        monthly({31, 0, 0, 0}), monthly({29, 30, 31, 0}), monthly({1, 0, 0, 0}), kTwoPeriods, kHalves,
        kMonthEnd, kLateOnly, kFour, periodic({{31, 31, rs(5)}}), periodic({{1, 31, rs(5)}}),
        periodic({{1, 1, rs(5)}, {29, 29, rs(6)}, {30, 30, rs(7)}, {31, 31, rs(8)}})};
    for (std::size_t i = 0; i < schedules.size(); ++i) {
        // The starts run from 1 January to 4 March 2023, which covers every day of the month and
        // the end of a common February; the walk to 2025 then crosses the leap one.
        for (dao::Date start = ymd(2023, 1, 1); start < ymd(2023, 3, 5); start = start.addDays(1)) {
            dao::Date d = start;
            dao::Currency amount;
            while (d < ymd(2025, 1, 1)) {
                // The call overwrites d, so the day before the step is kept for the comparison.
                const dao::Date before = d;
                ASSERT_EQ(NextDlyRDDue(schedules[i], d, amount), DlyRDStep::Moved) << i << " " << before.toDmy();
                // Must be an ASSERT: it leaves the test at once, whereas with an EXPECT a step
                // that stayed in place would keep this loop running for ever.
                ASSERT_GT(d, before) << "schedule " << i << " from " << before.toDmy();
            }
        }
    }
}

// A schedule that gives no next due, with the reason the step must report.
struct StuckCase {
    const char* name;
    DlyRDSchedule schedule;
    DlyRDStep step;
};
void PrintTo(const StuckCase& c, std::ostream* os) { *os << c.name; }

class DailyRdCannotMove : public ::testing::TestWithParam<StuckCase> {};

// The starting amount of 7 occurs in none of the cases, so a partly done step that had already
// written an amount would show.
TEST_P(DailyRdCannotMove, SaysWhyAndLeavesDateAndAmount)
{
    const StuckCase& c = GetParam();
    dao::Date date = ymd(2024, 3, 15);
    dao::Currency amount = rs(7);
    EXPECT_EQ(NextDlyRDDue(c.schedule, date, amount), c.step);
    EXPECT_EQ(date, ymd(2024, 3, 15));
    EXPECT_EQ(amount, rs(7));
    // Every reason needs a text of its own to show.
    EXPECT_FALSE(DlyRDStepText(c.step).empty());
}

// Periods may touch but not share a day: 1-10 and 10-20 overlap on the 10th, while 1-15 and 16-31
// above are valid. An unused first period is refused even when the second is filled. Weekly with
// no day ticked is absent because it does move.
INSTANTIATE_TEST_SUITE_P(
    Invalid, DailyRdCannotMove,
    ::testing::Values(StuckCase{"KindZero", kindOf(0), DlyRDStep::NoSchedule},
                      StuckCase{"AdHocAccount", kindOf(DepoFreq::NoSchedule), DlyRDStep::NoSchedule},
                      StuckCase{"KindSeven", kindOf(7), DlyRDStep::NoSchedule},
                      StuckCase{"MonthlyWithoutFirstDay", monthly({0, 20, 0, 0}), DlyRDStep::NoMonthDay},
                      StuckCase{"PeriodEndsBeforeItStarts", periodic({{10, 5, rs(5)}}), DlyRDStep::PeriodsOutOfOrder},
                      StuckCase{"PeriodsOverlap", periodic({{1, 10, rs(5)}, {10, 20, rs(6)}}),
                                DlyRDStep::PeriodsOutOfOrder},
                      StuckCase{"PeriodsReversed", periodic({{20, 25, rs(5)}, {1, 10, rs(6)}}),
                                DlyRDStep::PeriodsOutOfOrder},
                      StuckCase{"NoPeriod1", periodic({{0, 0, rs(0)}, {5, 10, rs(6)}}), DlyRDStep::PeriodsOutOfOrder},
                      StuckCase{"NoPeriodAtAll", periodic({}), DlyRDStep::PeriodsOutOfOrder}),
    [](const ::testing::TestParamInfo<StuckCase>& info) { return std::string(info.param.name); });

// The rule as the account save and the dues posting call it: the row read
// from DlyRD_Main by its id.
class DailyRdBuildDues : public data::testing::SchemaTest {
protected:
    void SetUp() override {
        // The base must be set up first, as the table is created in its db. A failed ASSERT here
        // keeps the test body from running.
        SchemaTest::SetUp();
        ASSERT_TRUE(data::DBCreate::CreateTblDlyRD_Main(db));
    }
    // Fills only the id and the schedule columns, which is all the rule reads. The schedule goes
    // through DlyRDScheduleColumns, so these tests also check that what it writes is read back the
    // same.
    void addAccount(int id, const DlyRDSchedule& s) {
        dao::Recordset r = db.openRecordset("DlyRD_Main", dao::RecordsetType::Table);
        r.addNew();
        r.setValue("DlyRD_IdNo", id);
        DlyRDScheduleColumns().write(s, r);
        // The new row is only buffered from addNew on; without update it would be lost on close.
        r.update();
        r.close();
    }
};

// With three kinds in the table, a read of the wrong row gives another date: from 25/03/2024
// account 9 gives 01/04 at 50, where account 4 would give 05/04 at 25. Account 9 is stepped twice
// to show that both of its periods were read.
TEST_F(DailyRdBuildDues, ReadsTheAccountsScheduleByItsId)
{
    addAccount(4, monthly({5, 20, 0, 0}));
    addAccount(7, weekly({Thu}));  // the table spells Thursday's flag IsThur
    addAccount(9, kTwoPeriods);
    struct {
        int id;
        dao::Date from, due;
        dao::Currency amount;
    } const cases[] = {
        {4, ymd(2024, 3, 20), ymd(2024, 4, 5), rs(25)},
        {7, ymd(2024, 3, 4), ymd(2024, 3, 7), rs(25)},
        {9, ymd(2024, 3, 25), ymd(2024, 4, 1), rs(50)},
        {9, ymd(2024, 3, 10), ymd(2024, 3, 20), rs(100)},
    };
    for (const auto& c : cases) {
        dao::Date date = c.from;
        dao::Currency amount;
        ASSERT_EQ(BuildDlyRDDues(db, c.id, date, amount), DlyRDStep::Moved) << c.id;
        EXPECT_EQ(date, c.due) << c.id;
        EXPECT_EQ(amount, c.amount) << c.id;
    }
}

// A missing row has its own result, NoAccount, apart from a row that is there but has no schedule.
// As with a stuck schedule, the caller's date and amount stay as they were.
TEST_F(DailyRdBuildDues, MissingAccountLeavesDateAndAmount)
{
    addAccount(4, kindOf(DepoFreq::Daily));
    dao::Date date = ymd(2024, 3, 1);
    dao::Currency amount = rs(3);
    EXPECT_EQ(BuildDlyRDDues(db, 5, date, amount), DlyRDStep::NoAccount);
    EXPECT_EQ(date, ymd(2024, 3, 1));
    EXPECT_EQ(amount, rs(3));
}

// An ad-hoc account's schedule fields are Null: read as no schedule.
TEST_F(DailyRdBuildDues, NullScheduleFieldsReadAsNoSchedule)
{
    db.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Depo_Dur) VALUES (?, ?)", dao::opt::None,
               {dao::Variant(3), dao::Variant(static_cast<std::uint8_t>(DepoFreq::NoSchedule))});
    const std::optional<DlyRDSchedule> s = ReadDlyRDSchedule(db, 3);
    // A row that exists gives a value even when its schedule fields are Null; the checks below
    // read through it and need it to be there.
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->depoDur, DepoFreq::NoSchedule);
    // Null reads as day 0 and as an unticked weekday, the same values an unused slot has.
    EXPECT_EQ(s->monthDays[0], 0);
    EXPECT_FALSE(s->weekdays[Mon - 1]);
    dao::Date date = ymd(2024, 3, 1);
    dao::Currency amount;
    EXPECT_EQ(BuildDlyRDDues(db, 3, date, amount), DlyRDStep::NoSchedule);
}

}  // namespace
}  // namespace kd::schemes::dailyrd
