// The Daily RD account save: first due by kind, the fields of the kinds not
// chosen cleared, the checks in order with their messages, the entry rules
// of periods and month days, modify, and a save that fails half-way.

#include "fixture.h"

#include <dailyrd/account.h>

#include <kd/data/account_entry.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {
namespace {

using testing::rs;
using testing::ymd;

using testing::Sun;
using testing::Wed;

// The clock is a member, so it is pinned before a test body runs and let go with the fixture. The
// tests on starts around "today" rest on 31 December 2024 and would otherwise change with the
// machine's date.
class DailyRdAccountSave : public testing::DailyRdFileTest {
protected:
    // Every start below has come.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 12, 31, 10, 0, 0)};
};

// An entry that passes all the checks as it stands, so a test can alter one field and know that
// field made the difference. Its daily schedule from 1 March 2024 gives a first due on 2 March.
DlyRDEntry baseEntry()
{
    DlyRDEntry e;
    e.adding = true;
    e.idNo = 1;
    e.agntSno = 3;
    e.indvSno = 12;
    // The blanks around the number are there to be trimmed; the save must store DC/7.
    e.userDefAccNo = "  DC/7  ";
    e.startDate = ymd(2024, 3, 1);
    e.forcedOBDate = ymd(2024, 3, 1);
    e.depoDur = DepoFreq::Daily;
    e.initAmt = rs(20);
    return e;
}

// Fills all three boxes of a period. Days such as 0 or 32 pass through unchanged, so the checks
// get to see them; a test that needs a blank box writes std::nullopt itself.
DlyRDPeriodEntry period(int from, int upto, std::int64_t amount)
{
    return {static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(upto), rs(amount)};
}

// Every kind's inputs filled, so a save must keep only the chosen kind's.
DlyRDEntry everyInputFilled(std::uint8_t kind)
{
    DlyRDEntry e = baseEntry();
    e.depoDur = kind;
    // The flags start with Sunday at index 0 while the weekday numbers start at 1, hence the minus
    // one.
    e.weekdays[Wed - 1] = true;
    // Day 31 is chosen because shorter months lack it, which brings the roll-over into play; the
    // two blanks stand for days not entered.
    e.monthDays = {std::uint8_t{5}, std::uint8_t{31}, std::nullopt, std::nullopt};
    e.periods[0] = period(1, 10, 50);
    // The gap from the 11th to the 14th lets a case leave period 1 and land on the first day of
    // period 2.
    e.periods[1] = period(15, 20, 100);
    return e;
}

struct FirstDueCase {
    const char* name;
    // A function rather than a ready entry, so each case can start from a shared helper and change
    // what it needs inside the table.
    std::function<DlyRDEntry()> entry;
    dao::Date due;
    dao::Currency amount;
};
// GoogleTest finds this by argument lookup and prints the case's name in its output; without it
// the parameter would be shown as raw bytes.
void PrintTo(const FirstDueCase& c, std::ostream* os) { *os << c.name; }

// The parameter interface is added beside the file fixture, because TEST_P needs both the open
// database and GetParam().
class DailyRdFirstDue : public testing::DailyRdFileTest, public ::testing::WithParamInterface<FirstDueCase> {
protected:
    // Every start below has come.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 12, 31, 10, 0, 0)};
};

TEST_P(DailyRdFirstDue, SaveStoresTheFirstDueAfterTheStart)
{
    const FirstDueCase& c = GetParam();
    const std::int32_t id = SaveDlyRDAccount(db, c.entry());
    // Read back from the database, so the comparison covers what was stored and not merely what
    // the save worked out.
    const std::optional<DlyRDAccount> a = ReadDlyRDAccount(db, id);
    ASSERT_TRUE(a.has_value());
    // Compared as text, so a failure shows two readable dates.
    EXPECT_EQ(a->dueDate.toDmy(), c.due.toDmy());
    EXPECT_EQ(a->dueAmt, c.amount);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DailyRdFirstDue,
    ::testing::Values(
        FirstDueCase{"Daily", [] { return baseEntry(); }, ymd(2024, 3, 2), rs(20)},
        FirstDueCase{"Alternate",
                     [] {
                         // Every second day: 1 March and two days give 3 March.
                         DlyRDEntry e = baseEntry();
                         e.depoDur = DepoFreq::Alternate;
                         return e;
                     },
                     ymd(2024, 3, 3), rs(20)},
        // 6 March 2024 is a Wednesday.
        FirstDueCase{"WeeklyFromWednesday",
                     [] {
                         // The start is itself a deposit day and does not count as a due. The next
                         // six days hold no Wednesday, so the step is the full week.
                         DlyRDEntry e = everyInputFilled(DepoFreq::Weekly);
                         e.startDate = ymd(2024, 3, 6);
                         return e;
                     },
                     ymd(2024, 3, 13), rs(20)},
        FirstDueCase{"WeeklyFromMonday",
                     [] {
                         // Monday 4 March looks at Tuesday first, then finds Wednesday two days
                         // ahead, 6 March.
                         DlyRDEntry e = everyInputFilled(DepoFreq::Weekly);
                         e.startDate = ymd(2024, 3, 4);
                         return e;
                     },
                     ymd(2024, 3, 6), rs(20)},
        FirstDueCase{"MonthlyRollsOverFromApril30",
                     [] {
                         // Of the days 5 and 31, 31 is the first one after the 30th. April has no
                         // 31st, so the due becomes 1 May and is not clipped to 30 April.
                         DlyRDEntry e = everyInputFilled(DepoFreq::Monthly);
                         e.startDate = ymd(2024, 4, 30);
                         return e;
                     },
                     ymd(2024, 5, 1), rs(20)},
        FirstDueCase{"MonthlyFromMay1",
                     [] {
                         // Carries on from the rolled-over due of the case before: from 1 May, day
                         // 5 is the next one, so the roll-over does not swallow the due on 5 May.
                         DlyRDEntry e = everyInputFilled(DepoFreq::Monthly);
                         e.startDate = ymd(2024, 5, 1);
                         return e;
                     },
                     ymd(2024, 5, 5), rs(20)},
        FirstDueCase{"MonthlyDay30ThroughLeapFebruary",
                     [] {
                         // No day is later than the 31st, so the step goes to the next month, 29
                         // February. Day 30 of that February is 1 March, the due expected here.
                         DlyRDEntry e = baseEntry();
                         e.depoDur = DepoFreq::Monthly;
                         e.monthDays[0] = 30;
                         e.startDate = ymd(2024, 1, 31);
                         return e;
                     },
                     ymd(2024, 3, 1), rs(20)},
        FirstDueCase{"PeriodicInPeriod1",
                     [] {
                         // The 9th lies inside period 1 and before its last day, so the due moves
                         // by one day and keeps that period's amount.
                         DlyRDEntry e = everyInputFilled(DepoFreq::Periodic);
                         e.startDate = ymd(2024, 6, 9);
                         return e;
                     },
                     ymd(2024, 6, 10), rs(50)},
        FirstDueCase{"PeriodicEndOfPeriod1",
                     [] {
                         // On the last day of period 1 the step leaves it, skips the gap and takes
                         // both the day and the amount of period 2.
                         DlyRDEntry e = everyInputFilled(DepoFreq::Periodic);
                         e.startDate = ymd(2024, 6, 10);
                         return e;
                     },
                     ymd(2024, 6, 15), rs(100)},
        FirstDueCase{"PeriodicAfterLastPeriod",
                     [] {
                         // Nothing follows the 20th in this month, so the schedule starts again
                         // with period 1 in July, at 50 and not at 100.
                         DlyRDEntry e = everyInputFilled(DepoFreq::Periodic);
                         e.startDate = ymd(2024, 6, 20);
                         return e;
                     },
                     ymd(2024, 7, 1), rs(50)}),
    [](const ::testing::TestParamInfo<FirstDueCase>& info) { return std::string(info.param.name); });

// Each save gets the inputs of all kinds at once, so a zero in the table below proves that the
// save cleared a box which had been filled.
TEST_F(DailyRdAccountSave, SaveKeepsOnlyTheChosenKindsInputs)
{
    struct {
        // The expected values are those everyInputFilled enters for the kind in question and zero
        // or false for the others.
        std::uint8_t kind;
        bool wednesday;
        std::uint8_t day1, day2;
        std::uint8_t p1From, p2Upto;
        dao::Currency initAmt, p2Amt;
    } const cases[] = {
        {DepoFreq::Daily, false, 0, 0, 0, 0, rs(20), rs(0)},
        {DepoFreq::Weekly, true, 0, 0, 0, 0, rs(20), rs(0)},
        {DepoFreq::Monthly, false, 5, 31, 0, 0, rs(20), rs(0)},
        // A periodic account stores no instalment, whatever the box held.
        {DepoFreq::Periodic, false, 0, 0, 1, 20, rs(0), rs(100)},
    };
    for (const auto& c : cases) {
        // All four entries ask for id 1 and are saved as new, so the later ones are given other
        // numbers; the count at the end shows that none replaced another.
        const std::int32_t id = SaveDlyRDAccount(db, everyInputFilled(c.kind));
        const std::optional<DlyRDAccount> a = ReadDlyRDAccount(db, id);
        ASSERT_TRUE(a.has_value());
        const DlyRDSchedule& s = a->schedule;
        EXPECT_EQ(s.depoDur, c.kind);
        // Checks all seven flags, so a wrongly set day is caught as well as a missing Wednesday.
        // The kind is a std::uint8_t and is cast to int because a stream would print it as a
        // character.
        for (int w = Sun; w <= 7; ++w) EXPECT_EQ(s.weekdays[w - 1], c.wednesday && w == Wed) << int(c.kind) << " " << w;
        EXPECT_EQ(s.monthDays[0], c.day1) << int(c.kind);
        EXPECT_EQ(s.monthDays[1], c.day2) << int(c.kind);
        EXPECT_EQ(s.periods[0].from, c.p1From) << int(c.kind);
        EXPECT_EQ(s.periods[1].upto, c.p2Upto) << int(c.kind);
        EXPECT_EQ(s.periods[1].amount, c.p2Amt) << int(c.kind);
        EXPECT_EQ(s.initAmt, c.initAmt) << int(c.kind);
        EXPECT_EQ(a->agntSno, 3);
        EXPECT_EQ(a->userDefAccNo, "DC/7");
        // An end date left blank is stored as the zero date, which the walk over the dues takes as
        // no end.
        EXPECT_TRUE(a->endDate.isZero());
        EXPECT_EQ(a->acntBal, rs(0));
    }
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Main"), 4);
}

// The verdict is kept apart from the messages because a check can fail without saying anything, as
// the case of a period 2 with an amount and no days shows.
struct CheckCase {
    const char* name;
    std::function<void(DlyRDEntry&)> change;
    std::vector<std::string> messages;
    bool ok;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// The pinned clock decides the start date cases: 31 December 2024 is accepted as today and 1
// January 2025 is refused as tomorrow.
class DailyRdSaveChecks : public testing::DailyRdFileTest, public ::testing::WithParamInterface<CheckCase> {
protected:
    // Every start below has come.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 12, 31, 10, 0, 0)};
};

TEST_P(DailyRdSaveChecks, FirstFailingCheckSpeaks)
{
    const CheckCase& c = GetParam();
    // The account already has a deposit received on 10 April 2024.
    addTran(1, 1, 1, dao::Date(), rs(0), ymd(2024, 4, 10), rs(20));
    // Starts from a valid entry for account 1, the number the deposit above was written under, so
    // the end date cases meet that deposit.
    DlyRDEntry e = baseEntry();
    c.change(e);
    const EntryCheck r = CheckDlyRDEntry(db, e);
    EXPECT_EQ(r.ok, c.ok);
    // The whole list is compared, so a second message after the expected one fails the case too.
    EXPECT_EQ(r.messages, c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Order, DailyRdSaveChecks,
    ::testing::Values(
        CheckCase{"Valid", [](DlyRDEntry&) {}, {}, true},
        CheckCase{"NoSubscriber", [](DlyRDEntry& e) { e.indvSno = 0; }, {"Invalid Subscriber"}, false},
        CheckCase{"NoKindNoInstalment",
                  [](DlyRDEntry& e) {
                      // Two things are wrong at once. The instalment's message alone is expected,
                      // which fixes that check ahead of the one for the kind.
                      e.depoDur = 0;
                      e.initAmt = rs(0);
                  },
                  {"Invalid Regular Installment Amount"}, false},
        CheckCase{"NegativeInstalment", [](DlyRDEntry& e) { e.initAmt = rs(-5); },
                  {"Invalid Regular Installment Amount"}, false},
        CheckCase{"PeriodicNeedsNoInstalment",
                  [](DlyRDEntry& e) {
                      // A periodic account takes its amounts from the periods, so a zero
                      // instalment is no fault here.
                      e.depoDur = DepoFreq::Periodic;
                      e.initAmt = rs(0);
                      e.periods[0] = period(1, 31, 10);
                  },
                  {}, true},
        CheckCase{"NoStartDate", [](DlyRDEntry& e) { e.startDate.reset(); }, {"Invalid Start Date"}, false},
        CheckCase{"StartTomorrow", [](DlyRDEntry& e) { e.startDate = ymd(2025, 1, 1); },
                  {"Start Date can't be after today"}, false},
        CheckCase{"StartToday", [](DlyRDEntry& e) { e.startDate = ymd(2024, 12, 31); }, {}, true},
        CheckCase{"StartKeptOnceLocked",
                  [](DlyRDEntry& e) {
                      // Far after the pinned today, yet accepted: with the opening locked, the
                      // start date is not checked again.
                      e.startDate = ymd(2099, 8, 15);
                      e.openingEditable = false;
                  },
                  {}, true},
        CheckCase{"NoForcedDate", [](DlyRDEntry& e) { e.forcedOBDate.reset(); }, {"Invalid A/c OB Forced Date"},
                  false},
        CheckCase{"ForcedDateNotAskedOnceLocked",
                  [](DlyRDEntry& e) {
                      // The same lock lets a missing forced date through, while the case before
                      // it, with the opening still editable, is refused.
                      e.forcedOBDate.reset();
                      e.openingEditable = false;
                  },
                  {}, true},
        CheckCase{"UserIdTooLong", [](DlyRDEntry& e) { e.userDefAccNo = std::string(21, 'A'); },
                  {"ID(User Defined) can not be longer than 20 characters"}, false},
        CheckCase{"EndDateOnStartDate", [](DlyRDEntry& e) { e.endDate = ymd(2024, 3, 1); }, {"Invalid End Date"},
                  false},
        CheckCase{"EndDateBeforeStartDate", [](DlyRDEntry& e) { e.endDate = ymd(2024, 2, 1); }, {"Invalid End Date"},
                  false},
        CheckCase{"EndDateBeforeADeposit", [](DlyRDEntry& e) { e.endDate = ymd(2024, 4, 9); },
                  {"Invalid End Date!! Transactions available for later dates"}, false},
        CheckCase{"EndDateOnTheDeposit", [](DlyRDEntry& e) { e.endDate = ymd(2024, 4, 10); }, {}, true},
        CheckCase{"EndDateCheckedBeforeKind",
                  [](DlyRDEntry& e) {
                      // The end date equals the start and the kind is missing; the end date's
                      // message must come first and alone.
                      e.endDate = ymd(2024, 3, 1);
                      e.depoDur = 0;
                  },
                  {"Invalid End Date"}, false},
        CheckCase{"NoKind", [](DlyRDEntry& e) { e.depoDur = 0; }, {"Invalid Deposit Duration"}, false},
        CheckCase{"AdHocKindNotOffered", [](DlyRDEntry& e) { e.depoDur = DepoFreq::NoSchedule; },
                  {"Invalid Deposit Duration"}, false},
        CheckCase{"WeeklyWithoutDay", [](DlyRDEntry& e) { e.depoDur = DepoFreq::Weekly; },
                  {"Select Weekday(s) for deposit"}, false},
        CheckCase{"MonthlyWithoutFirstDay",
                  [](DlyRDEntry& e) {
                      // The second day does not stand in for the first. NextDlyRDDue needs the
                      // first one and returns NoMonthDay without it.
                      e.depoDur = DepoFreq::Monthly;
                      e.monthDays[1] = 20;
                  },
                  {"Select Monthday(s) for Deposit"}, false},
        // The day boxes take 1 to 31: another number is refused, never stored.
        CheckCase{"MonthDay32",
                  [](DlyRDEntry& e) {
                      // One past the upper bound. The type of the box holds the number, so the
                      // check has to refuse it.
                      e.depoDur = DepoFreq::Monthly;
                      e.monthDays[0] = 32;
                  },
                  {"Month Date must be a day from 1 to 31"}, false},
        CheckCase{"LaterMonthDay0",
                  [](DlyRDEntry& e) {
                      // A day entered as 0 is not the same as a blank box: the blanks after it are
                      // accepted, the 0 is refused.
                      e.depoDur = DepoFreq::Monthly;
                      e.monthDays = {std::uint8_t{5}, std::uint8_t{0}, std::nullopt, std::nullopt};
                  },
                  {"Month Date must be a day from 1 to 31"}, false},
        CheckCase{"MonthDays1And31",
                  [](DlyRDEntry& e) {
                      // Both ends of the allowed range at once, to show that the bounds themselves
                      // are valid days.
                      e.depoDur = DepoFreq::Monthly;
                      e.monthDays = {std::uint8_t{1}, std::uint8_t{31}, std::nullopt, std::nullopt};
                  },
                  {}, true},
        CheckCase{"MonthDaysOfAnotherKindUnchecked",
                  [](DlyRDEntry& e) { e.monthDays[0] = 40; },
                  {}, true},
        CheckCase{"PeriodUptoDay32",
                  [](DlyRDEntry& e) {
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(1, 32, 10);
                  },
                  {"Upto Date must be a day from 1 to 31"}, false},
        CheckCase{"PeriodFromDay0",
                  [](DlyRDEntry& e) {
                      // Period 1 is in order here, so the message must come from the from-day of
                      // period 2.
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(1, 10, 10);
                      e.periods[1] = period(0, 20, 30);
                  },
                  {"From Date must be a day from 1 to 31"}, false},
        CheckCase{"PeriodicWithoutPeriod1",
                  [](DlyRDEntry& e) {
                      // The from-day and the amount are there but the last day is missing, and an
                      // incomplete period 1 counts as none.
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = {std::uint8_t{1}, std::nullopt, rs(10)};
                  },
                  {"Periodic Information is required!!"}, false},
        CheckCase{"PeriodicPeriod1Reversed",
                  [](DlyRDEntry& e) {
                      // The one case with two messages: the reversed days are reported first, then
                      // period 1 is treated as missing because it is not valid.
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(10, 5, 10);
                  },
                  {"Date From Can not be later than Date Upto", "Periodic Information is required!!"}, false},
        CheckCase{"Period2AmountWithoutDaysStopsSilently",
                  [](DlyRDEntry& e) {
                      // An amount without days refuses the entry with no message, so a caller must
                      // look at the verdict and not at whether the list is empty.
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(1, 10, 10);
                      e.periods[1] = {std::nullopt, std::nullopt, rs(30)};
                  },
                  {}, false},
        CheckCase{"Period2StartsInPeriod1",
                  [](DlyRDEntry& e) {
                      // Period 2 starts on the very day period 1 ends. The rule asks for a later
                      // day, so the 10th is refused where the 11th would pass.
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(1, 10, 10);
                      e.periods[1] = period(10, 20, 30);
                  },
                  {"From Date of Period-2 Must Be After the Upto Date of Period-1"}, false},
        CheckCase{"Period3ReversedAfterAValidPeriod2",
                  [](DlyRDEntry& e) {
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(1, 10, 10);
                      // Starts the day after period 1 ends, which is allowed, so the check goes on
                      // to period 3 and finds 25 to 22 reversed.
                      e.periods[1] = period(11, 20, 30);
                      e.periods[2] = period(25, 22, 30);
                  },
                  {"Date From Can not be later than Date Upto"}, false},
        CheckCase{"Period4StartsInPeriod3",
                  [](DlyRDEntry& e) {
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(1, 5, 10);
                      e.periods[1] = period(6, 10, 20);
                      e.periods[2] = period(11, 20, 30);
                      // The same shared-day rule at the last pair: period 3 ends on the 20th and
                      // period 4 starts on it. The message must name these two periods.
                      e.periods[3] = period(20, 25, 40);
                  },
                  {"From Date of Period-4 Must Be After the Upto Date of Period-3"}, false},
        CheckCase{"Period4Reversed",
                  [](DlyRDEntry& e) {
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(1, 5, 10);
                      e.periods[1] = period(6, 10, 20);
                      e.periods[2] = period(11, 20, 30);
                      // The 28th is later than the end of period 3, so the order between the
                      // periods holds and the reversed days alone cause the refusal.
                      e.periods[3] = period(28, 25, 40);
                  },
                  {"Date From Can not be later than Date Upto"}, false},
        CheckCase{"FourPeriodsInOrder",
                  [](DlyRDEntry& e) {
                      // Periods that touch without sharing a day cover the whole month, from the
                      // 1st to the 31st.
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(1, 5, 10);
                      e.periods[1] = period(6, 10, 20);
                      e.periods[2] = period(11, 20, 30);
                      e.periods[3] = period(21, 31, 40);
                  },
                  {}, true},
        // Period 4 without period 3 is not reached through the boxes; its
        // overlap with period 2 is still caught.
        CheckCase{"Period4OverlapsPeriod2",
                  [](DlyRDEntry& e) {
                      // With period 3 blank there is no neighbour to compare with. The expected
                      // text is the one DlyRDStepText gives for PeriodsOutOfOrder: 15 is not later
                      // than 20, the end of the last used period.
                      e.depoDur = DepoFreq::Periodic;
                      e.periods[0] = period(1, 5, 10);
                      e.periods[1] = period(6, 20, 20);
                      e.periods[3] = period(15, 25, 40);
                  },
                  {"The periods of the account are not in order."}, false}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Needs no database, so it is a plain TEST. ValidatePeriod judges a period and ApplyPeriodCheck
// carries the verdict into the entry; both count periods from 1, while the array counts from 0.
TEST(DailyRdEntryRules, LeavingAPeriodOpensOrClosesTheNext)
{
    DlyRDEntry e = baseEntry();
    e.periods[0] = period(1, 10, 50);
    PeriodCheck c = ValidatePeriod(e, 1);
    EXPECT_TRUE(c.valid);
    EXPECT_TRUE(c.openNext);
    ApplyPeriodCheck(e, 1, c);
    ASSERT_TRUE(e.periods[1].from.has_value());
    EXPECT_EQ(*e.periods[1].from, 11);  // the day after period 1
    // Just the from-day is proposed; the last day stays blank for the user to enter.
    EXPECT_FALSE(e.periods[1].upto.has_value());

    // A from-day already entered is kept.
    e.periods[1] = period(14, 20, 60);
    ApplyPeriodCheck(e, 1, ValidatePeriod(e, 1));
    EXPECT_EQ(*e.periods[1].from, 14);

    // Period 1 up to the 31st: nothing can follow, later periods are blanked.
    e.periods[0] = period(1, 31, 50);
    // Period 3 is filled as well, so the blanking is shown to reach past the period right after
    // the one checked.
    e.periods[2] = period(25, 28, 70);
    c = ValidatePeriod(e, 1);
    EXPECT_TRUE(c.valid);
    EXPECT_FALSE(c.openNext);
    ApplyPeriodCheck(e, 1, c);
    for (int k = 1; k < 4; ++k) EXPECT_FALSE(e.periods[k].present()) << k;

    // An invalid period 2 says why and closes periods 3 and 4.
    e.periods[0] = period(1, 10, 50);
    // Starts on the 8th, inside period 1, which runs to the 10th.
    e.periods[1] = period(8, 20, 60);
    e.periods[2] = period(25, 28, 70);
    c = ValidatePeriod(e, 2);
    EXPECT_FALSE(c.valid);
    EXPECT_EQ(c.message, "From Date of Period-2 Must Be After the Upto Date of Period-1");
    ApplyPeriodCheck(e, 2, c);
    // The faulty period keeps its values so that it can be corrected; it is the later one that is
    // blanked.
    EXPECT_TRUE(e.periods[1].present());
    EXPECT_FALSE(e.periods[2].present());

    // An incomplete period is not valid and says nothing.
    e.periods[1] = {std::uint8_t{12}, std::nullopt, rs(60)};
    c = ValidatePeriod(e, 2);
    EXPECT_FALSE(c.valid);
    // An empty message with a false verdict tells a half-filled period apart from a wrong one.
    EXPECT_TRUE(c.message.empty());
}

// Shows which days survive when a day box is left. A day 2 or 3 that is not later than the one
// before stays and blanks those after it; a day 4 that fails has nothing after it and is blanked
// itself. Day 31 also closes the rest, since no day can follow it.
TEST(DailyRdEntryRules, LeavingAMonthDay)
{
    struct {
        const char* name;
        std::array<std::optional<std::uint8_t>, 4> days;
        // The box being left, counted from 1.
        int k;
        std::string message;
        std::array<std::optional<std::uint8_t>, 4> after;
    } const cases[] = {
        {"Day1Opens", {5, 9, 12, std::nullopt}, 1, "", {5, 9, 12, std::nullopt}},
        {"Day1On31Closes", {31, 9, 12, 20}, 1, "", {31, std::nullopt, std::nullopt, std::nullopt}},
        {"Day1BlankCloses", {std::nullopt, 9, 12, 20}, 1, "", {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"Day2Later", {5, 9, 12, 20}, 2, "", {5, 9, 12, 20}},
        {"Day2NotLater", {5, 5, 12, 20}, 2, "Day of II deposit must be Later than I Deposit", {5, 5, std::nullopt, std::nullopt}},
        {"Day2On31", {5, 31, 12, 20}, 2, "", {5, 31, std::nullopt, std::nullopt}},
        {"Day3NotLater", {5, 9, 8, 20}, 3, "Day of III deposit must be Later than II Deposit", {5, 9, 8, std::nullopt}},
        {"Day4EqualIsBlanked", {5, 9, 12, 12}, 4, "Day of IV deposit must be Later than III Deposit", {5, 9, 12, std::nullopt}},
        {"Day4BlankSaysNothing", {5, 9, 12, std::nullopt}, 4, "", {5, 9, 12, std::nullopt}},
    };
    for (const auto& c : cases) {
        DlyRDEntry e = baseEntry();
        e.monthDays = c.days;
        const MonthDayCheck r = CheckMonthDay(e, c.k);
        EXPECT_EQ(r.message, c.message) << c.name;
        // The check alone is compared for its message; the entry's days are compared after the
        // verdict has been applied to it.
        ApplyMonthDayCheck(e, c.k, r);
        EXPECT_EQ(e.monthDays, c.after) << c.name;
    }
}

TEST_F(DailyRdAccountSave, ModifyKeepsIdsRecomputesTheDueAndDropsStaleDues)
{
    // The opening balance of 300 is set so that the modify below can try to replace it.
    DlyRDEntry e = baseEntry();
    e.idNo = 5;
    e.openingBal = rs(300);
    ASSERT_EQ(SaveDlyRDAccount(db, e), 5);
    // Dues posted under the daily schedule, none paid, and an old withdrawal.
    addTran(5, 1, 1, ymd(2024, 3, 2), rs(20), dao::Date(), rs(0), "Regular Deposit");
    addTran(5, 2, 1, ymd(2024, 3, 3), rs(20), dao::Date(), rs(0), "Regular Deposit");
    // A row of another type for the same account, to show that the clearing of unpaid dues goes by
    // more than the account number.
    addTran(5, 3, 5, dao::Date(), rs(0), ymd(2024, 3, 2), rs(0));
    // Belongs to account 6, which this modify must leave alone.
    addTran(6, 4, 1, ymd(2024, 3, 2), rs(20), dao::Date(), rs(0), "Regular Deposit");

    DlyRDEntry m = e;
    m.adding = false;
    m.agntSno = 9;  // not the account's: an account never changes agency
    m.depoDur = DepoFreq::Monthly;
    m.monthDays[0] = 15;
    m.startDate = ymd(2024, 3, 20);
    // With the opening locked, the 999 entered next must be ignored, and both the balance and the
    // forced balance stay at 300.
    m.openingEditable = false;
    m.openingBal = rs(999);
    ASSERT_EQ(SaveDlyRDAccount(db, m), 5);

    const std::optional<DlyRDAccount> a = ReadDlyRDAccount(db, 5);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->agntSno, 3);
    EXPECT_EQ(a->schedule.depoDur, DepoFreq::Monthly);
    // Counted from the new start, 20 March: day 15 is already past in that month, so the first due
    // is 15 April.
    EXPECT_EQ(a->dueDate, ymd(2024, 4, 15));
    EXPECT_EQ(a->acntBal, rs(300));
    EXPECT_EQ(a->forceOBAmt, rs(300));
    // Still one row, so the modify updated the account in place.
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Main"), 1);
    // The old schedule's unpaid dues go; the withdrawal and other accounts' rows stay.
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 5"), 1);
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 6"), 1);
}

TEST_F(DailyRdAccountSave, ANewAccountTakesTheNextFreeIdWhenItsOwnIsTaken)
{
    DlyRDEntry e = baseEntry();
    // With no accounts the numbering begins at 1.
    EXPECT_EQ(NextDlyRDAccountId(db), 1);
    e.idNo = 1;
    EXPECT_EQ(SaveDlyRDAccount(db, e), 1);
    e.idNo = 7;
    // An id that is free is taken as asked, even when it leaves a gap after 1.
    EXPECT_EQ(SaveDlyRDAccount(db, e), 7);
    // The next id follows the highest one in use; the gap from 2 to 6 is not filled.
    EXPECT_EQ(NextDlyRDAccountId(db), 8);
    // Another workstation saved id 7 first.
    e.idNo = 7;
    // The id asked for is in use, so the save moves on to 8 and returns it. Callers must go by the
    // returned id and not by the one they entered.
    EXPECT_EQ(SaveDlyRDAccount(db, e), 8);
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Main WHERE DlyRD_IdNo = 7"), 1);
}

TEST_F(DailyRdAccountSave, RefusedModifiesRaiseAndChangeNothing)
{
    DlyRDEntry e = baseEntry();
    e.idNo = 2;
    ASSERT_EQ(SaveDlyRDAccount(db, e), 2);
    addTran(2, 1, 1, ymd(2024, 3, 2), rs(20), ymd(2024, 3, 2), rs(20), "Regular Deposit");
    addTran(2, 2, 1, ymd(2024, 3, 3), rs(20), dao::Date(), rs(0), "Regular Deposit");

    DlyRDEntry m = e;
    m.adding = false;
    // No account 3 exists, so a modify has nothing to change and must not turn into an add.
    m.idNo = 3;
    // Caught by hand instead of with EXPECT_THROW, because the account number carried by the error
    // is checked as well.
    try {
        SaveDlyRDAccount(db, m);
        ADD_FAILURE() << "a missing account was saved";
    } catch (const DlyRDError& err) {
        EXPECT_EQ(err.idNo(), 3);
        EXPECT_FALSE(std::string(err.what()).empty());
    }
    const std::optional<DlyRDAccount> a = ReadDlyRDAccount(db, 2);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->schedule.initAmt, rs(20));
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Main"), 1);
    // The unpaid due of account 2 is still there too: the refused modify did not clear any dues.
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Tran"), 2);
}

// Once a deposit is received, OK writes the subscriber, the user's own
// number and the end date; the schedule, balances and dues stay.
TEST_F(DailyRdAccountSave, AfterADepositOnlyHolderIdAndEndDateChange)
{
    DlyRDEntry e = baseEntry();
    e.idNo = 2;
    e.openingBal = rs(100);
    ASSERT_EQ(SaveDlyRDAccount(db, e), 2);
    // Kept from before the modify, so the start and due dates can be compared with what was really
    // stored.
    const std::optional<DlyRDAccount> before = ReadDlyRDAccount(db, 2);
    ASSERT_TRUE(before.has_value());
    // A due of 20 received in full. This row is what limits the modify; without a received deposit
    // the new schedule would be taken, as in ModifyKeepsIdsRecomputesTheDueAndDropsStaleDues.
    addTran(2, 1, 1, ymd(2024, 3, 2), rs(20), ymd(2024, 3, 2), rs(20), "Regular Deposit");
    addTran(2, 2, 1, ymd(2024, 3, 3), rs(20), dao::Date(), rs(0), "Regular Deposit");

    DlyRDEntry m = e;
    m.adding = false;
    m.indvSno = e.indvSno + 1;
    m.userDefAccNo = "DC-77";
    m.endDate = ymd(2025, 3, 31);
    // From here on the entry asks for changes that must not be written: instalment, kind, month
    // day, start and opening balance.
    m.initAmt = rs(75);
    m.depoDur = DepoFreq::Monthly;
    m.monthDays[0] = 15;
    m.startDate = ymd(2024, 3, 20);
    // The entry claims that the opening may be edited. The stored deposit has to outweigh this
    // flag, so the balance stays at 100.
    m.openingEditable = true;
    m.openingBal = rs(999);
    EXPECT_EQ(SaveDlyRDAccount(db, m), 2);

    const std::optional<DlyRDAccount> a = ReadDlyRDAccount(db, 2);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->indvSno, e.indvSno + 1);
    EXPECT_EQ(a->userDefAccNo, "DC-77");
    EXPECT_EQ(a->endDate, ymd(2025, 3, 31));
    EXPECT_EQ(a->schedule.initAmt, rs(20));
    EXPECT_EQ(a->schedule.depoDur, DepoFreq::Daily);
    EXPECT_EQ(a->startDate, before->startDate);
    EXPECT_EQ(a->dueDate, before->dueDate);
    EXPECT_EQ(a->acntBal, rs(100));
    EXPECT_EQ(a->forceOBAmt, rs(100));
    // Both rows stay, the unpaid due included.
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 2"), 2);
}

// The row is written before its first due is asked for; a schedule that
// cannot give one (an entry that skipped the checks) undoes the row too.
TEST_F(DailyRdAccountSave, ASaveThatFailsHalfWayLeavesNothing)
{
    DlyRDEntry e = baseEntry();
    e.depoDur = DepoFreq::Monthly;  // no month day
    // With no month day, NextDlyRDDue cannot move and the save raises; the count after it shows
    // that the inserted row was rolled back.
    EXPECT_THROW(SaveDlyRDAccount(db, e), DlyRDError);
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Main"), 0);

    // Inside the caller's transaction, rolled back by the caller.
    dao::Workspace ws = db.workspace();
    // The save has to join a transaction that is already open. If it committed for good by itself,
    // the rollback below could not take the account away again.
    ws.beginTrans();
    SaveDlyRDAccount(db, baseEntry());
    // Seen from inside the transaction, the row is there, so the zero after the rollback is due to
    // the rollback and not to a save that wrote nothing.
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Main"), 1);
    ws.rollback();
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Main"), 0);
}

// Whatever the form checked, a schedule starting after today is refused by
// the save itself, nothing written; one starting today is saved.
TEST_F(DailyRdAccountSave, ASaveStartingAfterTodayIsRefused)
{
    // The first date is one day past the pinned today, the tightest case; the other is years
    // ahead.
    for (const dao::Date ahead : {ymd(2025, 1, 1), ymd(2099, 8, 15)}) {
        DlyRDEntry e = baseEntry();
        e.startDate = ahead;
        try {
            SaveDlyRDAccount(db, e);
            ADD_FAILURE() << "a start after today was saved";
        } catch (const data::AccountWriteRefused& refused) {
            EXPECT_EQ(std::string(refused.what()), "Start Date can't be after today");
        }
        EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Main"), 0);
        EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Tran"), 0);
    }
    DlyRDEntry today = baseEntry();
    // Starts on the pinned today. The first due then falls on 1 January 2025, and a due after
    // today does not stand in the way of the save.
    today.startDate = ymd(2024, 12, 31);
    EXPECT_EQ(SaveDlyRDAccount(db, today), 1);
}

// A delete takes the account's every row along and no other account's; an
// id with no account writes nothing.
TEST_F(DailyRdAccountSave, DeleteTakesTheAccountsRowsOnly)
{
    DlyRDEntry e = baseEntry();
    e.idNo = 4;
    ASSERT_EQ(SaveDlyRDAccount(db, e), 4);
    e.idNo = 5;
    ASSERT_EQ(SaveDlyRDAccount(db, e), 5);
    // Account 4 gets both a deposit and a withdrawal, so the delete is seen to take rows of either
    // type; account 5 gets one row that must outlive it.
    addTran(4, 1, 1, ymd(2024, 3, 2), rs(20), ymd(2024, 3, 2), rs(20), "Regular Deposit");
    addTran(4, 2, 5, dao::Date(), rs(0), ymd(2024, 3, 5), rs(10));
    addTran(5, 3, 1, ymd(2024, 3, 2), rs(20), dao::Date(), rs(0), "Regular Deposit");

    // No account 6 exists: the call returns false, and all three ledger rows are still counted
    // afterwards.
    EXPECT_FALSE(DeleteDlyRDAccount(db, 6));
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Tran"), 3);
    EXPECT_TRUE(DeleteDlyRDAccount(db, 4));
    EXPECT_FALSE(ReadDlyRDAccount(db, 4).has_value());
    // The neighbouring account must keep its own record as well as its ledger row, which is
    // counted last.
    EXPECT_TRUE(ReadDlyRDAccount(db, 5).has_value());
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 4"), 0);
    EXPECT_EQ(count("SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 5"), 1);
}

}  // namespace
}  // namespace kd::schemes::dailyrd
