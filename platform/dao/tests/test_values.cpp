/*
 * Pins down the behaviour of the basic data values: raised errors, fixed-point money, dates held
 * as day serials, a settable clock, and a variant that converts and compares them all. Failing
 * calls are mostly run through errorOf, which hands back the number of the raised error, with 0
 * expected where the call should succeed. Rounding half to even recurs in the money and
 * whole-number tests and has to agree between them. The variant tests build on Currency and Date,
 * so a fault there shows up again later. The clock is shared state, so tests that set it affect
 * later reads of today and now.
 */
#include <dao/clock.h>
#include <dao/error.h>
#include <dao/format.h>
#include <dao/value.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>
#include <thread>

#include <testsupport/dao_errors.h>

namespace {

using dao::Currency;
using dao::Date;
using dao::Variant;

using kd::test::errorOf;

TEST(ErrorTest, CarriesNumberSourceAndStandardText)
{
    try {
        dao::raise(dao::err::FileNotFound, "Database.Open", "C:\\data\\agent.mdb");
        // Reached only when raise comes back normally, which it must not do.
        FAIL() << "raise returned";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 3024);
        EXPECT_EQ(e.source(), "Database.Open");
        EXPECT_EQ(e.description(), "Could not find file 'C:\\data\\agent.mdb'.");
    }
}

TEST(ErrorTest, StandardTexts)
{
    EXPECT_EQ(dao::errorText(3021), "No current record.");
    EXPECT_EQ(dao::errorText(3218), "Could not update; currently locked.");
    EXPECT_EQ(dao::errorText(94), "Invalid use of Null");
    // With no name given, the placeholder closes up to an empty pair of quotes.
    EXPECT_EQ(dao::errorText(3024), "Could not find file ''.");
    // rfind with position 0 can match at the very start alone, so this is a starts-with check and
    // leaves any later wording open.
    EXPECT_EQ(dao::errorText(3022).rfind("The changes you requested to the table were not successful because they "
                                         "would create duplicate values in the index, primary key, or relationship.",
                                         0),
              0u);
    // A number without a standard text yields an empty string and raises nothing.
    EXPECT_EQ(dao::errorText(123456), "");
    EXPECT_EQ(dao::errorText(3010, "RD_Main"), "Table 'RD_Main' already exists.");
    // A message with no place for a name drops the one supplied.
    EXPECT_EQ(dao::errorText(3021, "ignored"), "No current record.");
}

// Names arrive in one string split by '|', and the message decides where each goes. In the first
// case the machine comes first in the list but last in the sentence, so filling the places from
// left to right would swap user and machine.
TEST(ErrorTest, SeveralNamesGoWhereTheMessageNumbersThem)
{
    try {
        dao::raise(dao::err::LockedOtherMachine, "Recordset.Edit", "COUNTER2|ramesh");
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), "Couldn't update; currently locked by user 'ramesh' on machine 'COUNTER2'.");
    }
    try {
        dao::raise(dao::err::NotLockableOtherMachine, "OpenRecordset", "Deposits|ramesh|COUNTER2");
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), "Couldn't lock table 'Deposits'; currently in use by user 'ramesh' on machine 'COUNTER2'.");
    }
}

TEST(CurrencyTest, FromDoubleRoundsHalfToEvenAtFourDecimals)
{
    struct Case {
        double in;
        std::int64_t units;
    } cases[] = {
        // The halves are exact after scaling: 0.00025 * 10000 is 2.5 in double.
        {1.5, 15000},     {0.00025, 2},     {0.00035, 4},     {0.00075, 8},     {-0.00025, -2},
        {-0.00075, -8},   {123.45678, 1234568}, {-2.5, -25000}, {0.1, 1000},     {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::fromDouble(c.in).units(), c.units) << c.in;
}

// Units are held in 64 bits, so the largest amount is 922337203685477.5807. 1e15 would need 1e19
// units and is refused, while 922337203685477 still fits. NaN has no unit value and raises the
// same error.
TEST(CurrencyTest, OverflowRaisesError6)
{
    EXPECT_EQ(errorOf([] { Currency::fromDouble(1e15); }), 6);
    EXPECT_EQ(errorOf([] { Currency::fromDouble(-1e15); }), 6);
    EXPECT_EQ(errorOf([] { Currency::fromDouble(std::nan("")); }), 6);
    EXPECT_EQ(errorOf([] { Currency::fromDouble(922337203685477.0); }), 0);
    auto max = Currency::fromUnits(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(errorOf([&] { (void)(max + Currency::fromUnits(1)); }), 6);
    // -max is one above the lowest 64-bit value, so taking away 2 units passes the limit by
    // exactly one.
    EXPECT_EQ(errorOf([&] { (void)(-max - Currency::fromUnits(2)); }), 6);
    EXPECT_EQ(errorOf([&] { (void)(max * 2); }), 6);
    EXPECT_EQ((Currency::fromWhole(3) * 4).units(), 120000);
}

// Text that is not a number gives an empty result, but a well-formed number too large to hold
// raises error 6, so callers have two outcomes to handle. Commas between digits are skipped
// whatever the grouping, as in 1,23,456.78, but a leading comma is refused.
TEST(CurrencyTest, ParseAndText)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> units;
    } cases[] = {
        {"1234.56", 12345600}, {"-0.5", -5000},       {"1,23,456.78", 1234567800}, {"  7  ", 70000},
        {"0.00005", 0},        {"0.00015", 2},        {"0.000051", 1},             {"+3", 30000},
        {"", std::nullopt},    {"abc", std::nullopt}, {"1.2.3", std::nullopt},     {",5", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = Currency::parse(c.text);
        // Stops the test on a mismatch, so that below a parsed value guarantees an expected one to
        // dereference.
        ASSERT_EQ(got.has_value(), c.units.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->units(), *c.units) << c.text;
        }
    }
    EXPECT_EQ(errorOf([] { Currency::parse("99999999999999999"); }), 6);

    EXPECT_EQ(Currency::fromUnits(12345000).toString(), "1234.5");
    EXPECT_EQ(Currency::fromWhole(-3).toString(), "-3");
    EXPECT_EQ(Currency::fromUnits(1).toString(), "0.0001");
    // The whole part is zero here, so the minus sign has to come from the amount itself and not
    // from its whole part.
    EXPECT_EQ(Currency::fromUnits(-50).toString(), "-0.005");
    // The lowest value has no positive counterpart in 64 bits, so text made by plainly negating
    // the units would overflow.
    EXPECT_EQ(Currency::fromUnits(std::numeric_limits<std::int64_t>::min()).toString(), "-922337203685477.5808");
}

// The argument is the number of decimals kept, and the result is still in ten-thousandths. With
// two decimals the step is 100 units: 1250 lies halfway and goes to the even 1200, 1251 is past
// halfway and goes to 1300. With four decimals the step is one unit and nothing changes.
TEST(CurrencyTest, RoundedBankers)
{
    EXPECT_EQ(Currency::fromUnits(12500).roundedBankers(0).units(), 10000);   // 1.25 -> 1
    EXPECT_EQ(Currency::fromUnits(25000).roundedBankers(0).units(), 20000);   // 2.5 -> 2
    EXPECT_EQ(Currency::fromUnits(35000).roundedBankers(0).units(), 40000);   // 3.5 -> 4
    EXPECT_EQ(Currency::fromUnits(-35000).roundedBankers(0).units(), -40000);
    EXPECT_EQ(Currency::fromUnits(1250).roundedBankers(2).units(), 1200);     // 0.125 -> 0.12
    EXPECT_EQ(Currency::fromUnits(1350).roundedBankers(2).units(), 1400);     // 0.135 -> 0.14
    EXPECT_EQ(Currency::fromUnits(1251).roundedBankers(2).units(), 1300);
    EXPECT_EQ(Currency::fromUnits(1234).roundedBankers(4).units(), 1234);
}

// Day 0 is 30/12/1899, and earlier days have negative serials. Weekdays run from 1 for Sunday to 7
// for Saturday. The rows for the years 100 and 9999 are the two ends of the accepted range.
TEST(DateTest, SerialsOfKnownDays)
{
    struct Case {
        int y, m, d;
        double serial;
        int weekday;
    } cases[] = {
        {1899, 12, 30, 0, 7},     {1899, 12, 31, 1, 1},      {1900, 1, 1, 2, 2},        {1899, 12, 29, -1, 6},
        {2000, 2, 29, 36585, 3},  {2010, 4, 1, 40269, 5},    {1800, 1, 1, -36522, 4},   {100, 1, 1, -657434, 6},
        {9999, 12, 31, 2958465, 6},
    };
    for (const auto& c : cases) {
        Date d = Date::fromYmd(c.y, c.m, c.d);
        EXPECT_EQ(d.serialValue(), c.serial) << c.y << "-" << c.m << "-" << c.d;
        Date back = Date::fromSerial(c.serial);
        EXPECT_EQ(back.year(), c.y);
        EXPECT_EQ(back.month(), c.m);
        EXPECT_EQ(back.day(), c.d);
        EXPECT_EQ(back.weekday(), c.weekday) << c.serial;
    }
}

TEST(DateTest, EveryDayOfTheRangeRoundTrips)
{
    // 1/1/100 to 31/12/9999: each day maps back to its serial, weekdays run on.
    int prevWeekday = Date::fromSerial(-657434).weekday();
    // Starts one day after the first so that each weekday has a predecessor to follow; after 7 the
    // expression 7 % 7 + 1 wraps to 1.
    for (long serial = -657433; serial <= 2958465; ++serial) {
        Date d = Date::fromSerial(static_cast<double>(serial));
        // ASSERT ends the run at the first bad day; with over three million days, EXPECT could
        // flood the log.
        ASSERT_EQ(Date::fromYmd(d.year(), d.month(), d.day()).serialValue(), static_cast<double>(serial));
        ASSERT_EQ(d.weekday(), prevWeekday % 7 + 1) << serial;
        prevWeekday = d.weekday();
    }
}

TEST(DateTest, NegativeSerialsCountTheTimeForwardFromTheDay)
{
    // -1.25 is 29/12/1899 06:00, not 28/12/1899 18:00.
    Date d = Date::fromSerial(-1.25);
    EXPECT_EQ(d.toIso(), "1899-12-29 06:00:00");
    EXPECT_EQ(d.dateOnly().serialValue(), -1.0);
    EXPECT_EQ(Date::fromYmdHms(1899, 12, 29, 6, 0, 0).serialValue(), -1.25);
    EXPECT_EQ(Date::fromYmdHms(1899, 12, 30, 18, 0, 0).serialValue(), 0.75);
    EXPECT_EQ(Date::fromSerial(-2.5).addDays(1).serialValue(), -1.5);
    // The serial's fraction counts forward even below zero, so noon on 29/12/1899 is -1.5 and a
    // day later is 0.5. Plain addition would give -0.5, which reads as a different day.
    EXPECT_EQ(Date::fromSerial(-1.5).addDays(1).serialValue(), 0.5);
    // Counts calendar days, from day -1 to day 1, and ignores the times, although less than two
    // full days pass between these moments.
    EXPECT_EQ(Date::fromSerial(-1.5).daysTo(Date::fromSerial(1.25)), 2);
}

// A day or time that does not exist raises 13, while arithmetic that leaves the range raises 6.
// The years 1900 and 2000 cover the century rule: of the two, only 2000 has a 29 February.
TEST(DateTest, ImpossibleDatesAreRefused)
{
    EXPECT_EQ(errorOf([] { Date::fromYmd(2011, 2, 29); }), 13);
    EXPECT_EQ(errorOf([] { Date::fromYmd(2011, 13, 1); }), 13);
    EXPECT_EQ(errorOf([] { Date::fromYmd(2011, 4, 31); }), 13);
    EXPECT_EQ(errorOf([] { Date::fromYmd(2012, 2, 29); }), 0);
    EXPECT_EQ(errorOf([] { Date::fromYmd(1900, 2, 29); }), 13);
    EXPECT_EQ(errorOf([] { Date::fromYmd(2000, 2, 29); }), 0);
    EXPECT_EQ(errorOf([] { Date::fromYmd(2011, 1, 32); }), 13);
    EXPECT_EQ(errorOf([] { Date::fromYmd(2011, 12, 31); }), 0);
    EXPECT_EQ(errorOf([] { Date::fromYmdHms(2012, 2, 1, 24, 0, 0); }), 13);
    EXPECT_EQ(errorOf([] { Date::fromYmd(9999, 12, 31).addDays(1); }), 6);
}

// Unlike fromYmd, out-of-range months and days carry over. Month 0 is the December before, so
// month -1 of 2011 is November 2010; day 0 is the last day of the month before, so day -1 of
// January is 30 December. Years 9 and 99 are read as 2009 and 1999.
TEST(DateTest, DateSerialRollsOver)
{
    struct Case {
        int y, m, d;
        const char* iso;
    } cases[] = {
        {2011, 13, 1, "2012-01-01"}, {2011, 0, 1, "2010-12-01"},  {2011, 2, 30, "2011-03-02"},
        {2011, 3, 0, "2011-02-28"},  {2012, 3, 0, "2012-02-29"},  {2011, -1, 15, "2010-11-15"},
        {2011, 1, -1, "2010-12-30"}, {2011, 25, 1, "2013-01-01"}, {9, 4, 1, "2009-04-01"},
        {99, 4, 1, "1999-04-01"},
    };
    for (const auto& c : cases) EXPECT_EQ(Date::serial(c.y, c.m, c.d).toIso(), c.iso) << c.y << "," << c.m << "," << c.d;
    // Month 13 of 9999 carries into the year 10000, past the last date allowed.
    EXPECT_EQ(errorOf([] { Date::serial(9999, 13, 1); }), 6);
}

TEST(DateTest, IsoAndDmyText)
{
    EXPECT_EQ(Date::fromIso("1899-12-30")->serialValue(), 0.0);
    EXPECT_EQ(Date::fromIso("2010-04-01 13:45:30")->toIso(), "2010-04-01 13:45:30");
    EXPECT_EQ(Date::fromIso("2010-04-01T06:00:00")->serialValue(), 40269.25);
    // A midnight time is dropped from the text, so a date given with 00:00:00 comes back as the
    // date alone.
    EXPECT_EQ(Date::fromIso("2010-04-01 00:00:00")->toIso(), "2010-04-01");
    EXPECT_FALSE(Date::fromIso("2010-02-30"));
    EXPECT_FALSE(Date::fromIso("01/04/2010"));
    EXPECT_FALSE(Date::fromIso("2010-04-01x"));
    EXPECT_FALSE(Date::fromIso(""));

    EXPECT_EQ(Date::fromDmy("01/04/2010")->toIso(), "2010-04-01");
    EXPECT_EQ(Date::fromDmy("1/4/2010")->toIso(), "2010-04-01");
    EXPECT_EQ(Date::fromDmy("01-Apr-2010")->toIso(), "2010-04-01");
    // The day comes first in this form, so 5/6/09 is 5 June; that is also why 01/13/2010 is
    // refused below instead of being read as 13 January.
    EXPECT_EQ(Date::fromDmy("5/6/09")->toIso(), "2009-06-05");
    EXPECT_EQ(Date::fromDmy("31/12/1899 10:30")->toIso(), "1899-12-31 10:30:00");
    EXPECT_FALSE(Date::fromDmy("31/04/2010"));
    EXPECT_FALSE(Date::fromDmy("01/13/2010"));
    EXPECT_FALSE(Date::fromDmy("2010-04-01"));
    EXPECT_EQ(Date::fromYmd(2010, 4, 1).toDmy(), "01/04/2010");
    // The year is padded to four digits.
    EXPECT_EQ(Date::fromYmd(987, 1, 2).toDmy(), "02/01/0987");
}

TEST(DateTest, StoredDatesReadBackAsTheirDays)
{
    // The plain "YYYY-MM-DD" a file holds: leap days, month ends and what is no day at all.
    struct Case {
        const char* iso;
        double serial;  // 0: not a date
    } cases[] = {
        {"2000-02-29", 36585}, {"2024-02-29", 45351}, {"1900-03-01", 61},   {"2010-04-30", 40298},
        {"2010-12-31", 40543}, {"0100-01-01", -657434}, {"9999-12-31", 2958465},
        {"1900-02-29", 0},     {"2023-02-29", 0},      {"2010-04-31", 0},   {"2010-13-01", 0},
        {"2010-00-10", 0},     {"2010-01-00", 0},      {"0099-12-31", 0},   {"2010-1a-01", 0},
        {"2010/04/01", 0},
    };
    for (const auto& c : cases) {
        const auto d = Date::fromIso(c.iso);
        // Zero can stand for "no date" because 1899-12-30, the real day 0, is not among the rows.
        // 0099-12-31 is refused for lying one day before the range, not for being malformed.
        if (c.serial == 0) {
            EXPECT_FALSE(d) << c.iso;
        } else {
            ASSERT_TRUE(d) << c.iso;
            EXPECT_EQ(d->serialValue(), c.serial) << c.iso;
            EXPECT_EQ(d->toIso(), c.iso);
        }
    }
}

TEST(DateTest, DaysSixtyFourApartKeepTheirOwnParts)
{
    // Days that share a remembered slot, asked for in turn, each give their own parts.
    const Date a = Date::fromYmd(2026, 1, 1), b = a.addDays(64), c = a.addDays(-64);
    // The second round asks for each day again after the other two have been looked up, so parts
    // left behind by another day in the same slot would show.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a.day(), 1);
        EXPECT_EQ(b.day(), 6);
        EXPECT_EQ(b.month(), 3);
        EXPECT_EQ(c.month(), 10);
        EXPECT_EQ(c.day(), 29);
        EXPECT_EQ(c.year(), 2025);
        EXPECT_EQ(a.year(), 2026);
        EXPECT_EQ(b.year(), 2026);
    }
    EXPECT_EQ(Date::fromSerial(-1).toDmy(), "29/12/1899");
    EXPECT_EQ(Date::fromSerial(40269.25).toIso(), "2010-04-01 06:00:00");
}

TEST(DateTest, NowHasNoFractionOfASecond)
{
    Date n = Date::now();
    EXPECT_EQ(Date::today().serialValue(), n.dateOnly().serialValue());
    double secs = (n.serialValue() - std::trunc(n.serialValue())) * 86400.0;
    // A serial is a double counting days, so a whole second is rarely exact in it; the small
    // tolerance allows for that error but not for a real fraction of a second.
    EXPECT_NEAR(secs, std::round(secs), 1e-4);
    EXPECT_GT(n.year(), 2000);
}

TEST(ClockTest, ReadsTheMomentSetAndAScopePutsTheClockBack)
{
    dao::setClock(Date::fromYmdHms(2027, 1, 31, 9, 30, 0));
    {
        const dao::ClockScope leap(Date::fromYmdHms(2028, 2, 29, 10, 0, 0));
        EXPECT_EQ(Date::today().toIso(), "2028-02-29");
        // The first 17 characters stop after the minutes, since the clock keeps running and the
        // seconds may have moved on.
        EXPECT_EQ(Date::now().toIso().substr(0, 17), "2028-02-29 10:00:");
        {
            const dao::ClockScope inner(Date::fromYmd(2027, 12, 31));
            EXPECT_EQ(Date::today().toIso(), "2027-12-31");
        }
        // Leaving the inner scope brings back the outer scope's moment, not the one from setClock;
        // that returns once the outer scope ends too.
        EXPECT_EQ(Date::today().toIso(), "2028-02-29");
    }
    EXPECT_EQ(Date::now().toIso().substr(0, 17), "2027-01-31 09:30:");
}

TEST(ClockTest, RunsOnFromTheMomentSetIntoTheNextDay)
{
    const dao::ClockScope clock(Date::fromYmdHms(2028, 2, 29, 23, 59, 59));
    // Starting at 23:59:59, a sleep of just over a second is enough to cross midnight, here from a
    // leap day into March.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Date::today().toIso(), "2028-03-01");
    const Date n = Date::now();
    EXPECT_EQ(n.hour() * 60 + n.minute(), 0) << n.toIso();
}

TEST(ClockTest, ClearedClockReadsTheSystemTime)
{
    // Sets a different day first, so that a match with the system time below shows the clock was
    // really cleared.
    const dao::ClockScope keep(Date::fromYmd(2030, 6, 15));
    dao::clearClock();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm counts years from 1900 and months from 0, hence the additions; its seconds can reach
    // 60 for a leap second and are capped at 59.
    const Date system = Date::fromYmdHms(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                         local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    // The two readings are taken one after the other, so up to two seconds between them is
    // accepted.
    EXPECT_LE(std::fabs(Date::now().serialValue() - system.serialValue()) * 86400.0, 2.0);
}

// The C++ type picks the tag: int and long both give Long, while int16_t gives Integer. A default
// variant is Empty, which is distinct from Null, and later tests show that the two convert
// differently.
TEST(VariantTest, TypesOfConstructedValues)
{
    EXPECT_EQ(Variant().type(), dao::VarType::Empty);
    EXPECT_EQ(Variant(dao::Null).type(), dao::VarType::Null);
    EXPECT_EQ(Variant(5).type(), dao::VarType::Long);
    EXPECT_EQ(Variant(5L).type(), dao::VarType::Long);
    EXPECT_EQ(Variant(5000000000LL).type(), dao::VarType::LongLong);
    EXPECT_EQ(Variant(std::int16_t{5}).type(), dao::VarType::Integer);
    EXPECT_EQ(Variant(true).type(), dao::VarType::Boolean);
    EXPECT_EQ(Variant("x").type(), dao::VarType::String);
    EXPECT_EQ(Variant(Currency::fromWhole(1)).type(), dao::VarType::Currency);
}

// True converts to -1, Empty to 0, and text may carry outer spaces, grouping commas or an &H
// hexadecimal prefix, so &H10 is 16. Text and Currency round halves just as doubles do.
TEST(VariantTest, WholeNumberConversionsRoundHalfToEven)
{
    struct Case {
        Variant in;
        int expected;
    } cases[] = {
        {2.5, 2},     {3.5, 4},    {-2.5, -2},   {-3.5, -4},  {2.4999, 2},          {Variant("2.5"), 2},
        {" 1,234 ", 1234},         {true, -1},   {false, 0},  {Variant(), 0},
        {Currency::fromUnits(25000), 2},          {Currency::fromUnits(35000), 4},   {Variant("&H10"), 16},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.in.toInt(), c.expected) << c.in.toString();
        EXPECT_EQ(c.in.toLong(), c.expected) << c.in.toString();
    }
}

// Null raises 94, text that cannot be read as the target raises 13, and a value that is readable
// but too large raises 6. Empty text is a 13, although an Empty variant converts to 0.
TEST(VariantTest, ConversionErrors)
{
    EXPECT_EQ(errorOf([] { Variant(dao::Null).toInt(); }), 94);
    EXPECT_EQ(errorOf([] { Variant(dao::Null).toString(); }), 94);
    EXPECT_EQ(errorOf([] { Variant(dao::Null).toDouble(); }), 94);
    EXPECT_EQ(errorOf([] { Variant(dao::Null).toDate(); }), 94);
    EXPECT_EQ(errorOf([] { Variant("12abc").toDouble(); }), 13);
    EXPECT_EQ(errorOf([] { Variant("").toLong(); }), 13);
    EXPECT_EQ(errorOf([] { Variant("True").toDouble(); }), 13);
    EXPECT_EQ(errorOf([] { Variant("next week").toDate(); }), 13);
    // The 16-bit range is checked after rounding: 32767.5 becomes 32768 and is too large, while
    // -32768.5 becomes -32768 and just fits.
    EXPECT_EQ(errorOf([] { Variant(32767.5).toInt(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(32766.5).toInt(); }), 0);
    EXPECT_EQ(errorOf([] { Variant(-32768.5).toInt(); }), 0);
    EXPECT_EQ(errorOf([] { Variant(40000).toInt(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(3e9).toLong(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(256).toByte(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(-1).toByte(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(1e300).toCurrency(); }), 6);
    EXPECT_EQ(errorOf([] { Variant(1e7).toDate(); }), 6);
}

TEST(VariantTest, TextToNumber)
{
    EXPECT_EQ(Variant("  12.5 ").toDouble(), 12.5);
    EXPECT_EQ(Variant("1,234.5").toDouble(), 1234.5);
    EXPECT_EQ(Variant("-1.5E3").toDouble(), -1500.0);
    EXPECT_EQ(Variant(".5").toDouble(), 0.5);
    EXPECT_EQ(Variant("1,23,456.78").toCurrency().units(), 1234567800);
    // An exponent is accepted on the way to Currency as well: 1E2 is 100, or 1000000 units.
    EXPECT_EQ(Variant("1E2").toCurrency().units(), 1000000);
    EXPECT_TRUE(Variant("TRUE").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    // Any nonzero value is true; rounding to a whole number first would turn 0.1 into false.
    EXPECT_TRUE(Variant(0.1).toBool());
}

// Doubles show at most 15 significant digits, which is why 123456789012345 is written out and 1e15
// switches to an exponent of at least two digits. Negative zero loses its sign. A date leaves out
// a midnight time, and day 0 leaves out the date and shows just the time.
TEST(VariantTest, ToStringFollowsCStr)
{
    struct Case {
        Variant in;
        const char* text;
    } cases[] = {
        {Variant(), ""},
        {true, "True"},
        {false, "False"},
        {0.1, "0.1"},
        {1e20, "1E+20"},
        {1.5e-7, "1.5E-07"},
        {0.0001, "0.0001"},
        {-2.5, "-2.5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.1f, "0.1"},
        {-0.0, "0"},
        {42, "42"},
        {Currency::fromUnits(12345000), "1234.5"},
        {Date::fromYmd(2010, 4, 1), "01/04/2010"},
        {Date::fromYmdHms(2010, 4, 1, 9, 5, 0), "01/04/2010 9:05:00 AM"},
        {Date::fromYmdHms(2010, 4, 1, 21, 5, 0), "01/04/2010 9:05:00 PM"},
        {Date::fromSerial(0.5), "12:00:00 PM"},
        {Date(), "12:00:00 AM"},  // the zero date, as the program writes it
        {Variant("as is "), "as is "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.in.toString(), c.text);
}

TEST(VariantTest, ToDateFromTextAndNumbers)
{
    EXPECT_EQ(Variant("2010-04-01").toDate().serialValue(), 40269.0);
    EXPECT_EQ(Variant("01/04/2010").toDate().serialValue(), 40269.0);
    EXPECT_EQ(Variant("06:00").toDate().serialValue(), 0.25);
    EXPECT_EQ(Variant("2010/04/01").toDate().serialValue(), 40269.0);
    EXPECT_EQ(Variant("6:00 PM").toDate().serialValue(), 0.75);
    EXPECT_EQ(Variant(40269.5).toDate().toIso(), "2010-04-01 12:00:00");
    EXPECT_EQ(Variant().toDate().serialValue(), 0.0);
    EXPECT_EQ(Variant("12:00:00 AM").toDate().serialValue(), 0.0);
    // The zero date is written as a bare time, and reading that text back must give serial 0
    // again.
    EXPECT_EQ(Variant(Variant(Date()).toString()).toDate().serialValue(), 0.0);
}

// Empty counts as numeric but an empty string does not. A Date is not numeric either, even though
// it compares equal to its serial number in the ordering test.
TEST(VariantTest, IsNumeric)
{
    EXPECT_TRUE(Variant(" 12 ").isNumeric());
    EXPECT_TRUE(Variant("1,000").isNumeric());
    EXPECT_TRUE(Variant().isNumeric());
    EXPECT_TRUE(Variant(false).isNumeric());
    EXPECT_FALSE(Variant("").isNumeric());
    EXPECT_FALSE(Variant("12a").isNumeric());
    EXPECT_FALSE(Variant(dao::Null).isNumeric());
    EXPECT_FALSE(Variant(Date::fromYmd(2010, 1, 1)).isNumeric());
}

// Two rows rest on conversions: true counts as -1 and so sorts below 0, and Empty equals both 0
// and the empty string. The last pair differs by one at 2 to the 53rd power, where doubles cannot
// tell the two apart, so whole numbers have to be compared as integers.
TEST(CompareTest, EngineOrdering)
{
    struct Case {
        Variant a, b;
        int expected;
    } cases[] = {
        {"abc", "ABC", 0},
        {"abc", "abd", -1},
        {2, 10, -1},
        {2, "10", -1},                // numeric text compares by value
        {100, "abc", -1},             // numbers before text
        {"abc", 100, 1},
        {Currency::fromUnits(15000), 1.5, 0},
        {Currency::fromUnits(1), 0, 1},
        {true, 0, -1},
        {Variant(), 0, 0},
        {Variant(), "", 0},
        {Date::fromYmd(2010, 4, 1), 40269, 0},
        {Date::fromYmd(2010, 4, 1), Date::fromYmd(2010, 3, 31), 1},
        {9007199254740993LL, 9007199254740992LL, 1},
    };
    for (const auto& c : cases) {
        auto got = dao::compareValues(c.a, c.b);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected) << c.a.toString() << " vs " << c.b.toString();
    }
    // Null against anything, even another Null, gives no result at all, so callers must check for
    // a value before using the order.
    EXPECT_FALSE(dao::compareValues(dao::Null, 1).has_value());
    EXPECT_FALSE(dao::compareValues(dao::Null, dao::Null).has_value());
}

}  // namespace
