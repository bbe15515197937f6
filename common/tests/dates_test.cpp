// Month and year stepping, financial years and their labels.

#include <sorvik/libremote.h>

#include <gtest/gtest.h>

#include <functional>

using dao::Date;
using sorvik::LibRemote;

namespace {

Date ymd(int y, int m, int d) { return Date::fromYmd(y, m, d); }

struct Step {
    const char* what;
    Date from, expected;
};

void checkSteps(const char* member, const std::function<Date(Date)>& step, std::initializer_list<Step> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(step(c.from).toIso(), c.expected.toIso()) << member << ": " << c.what;
}

}  // namespace

TEST(MonthBounds, FirstAndLastDay)
{
    LibRemote lib;
    checkSteps("D1stMonth", [&](Date d) { return lib.D1stMonth(d); },
               {{"29 Feb 2008", ymd(2008, 2, 29), ymd(2008, 2, 1)},
                {"15 Feb 2009", ymd(2009, 2, 15), ymd(2009, 2, 1)},
                {"1 Jan 2010", ymd(2010, 1, 1), ymd(2010, 1, 1)}});
    checkSteps("DLastMonth", [&](Date d) { return lib.DLastMonth(d); },
               {{"29 Feb 2008", ymd(2008, 2, 29), ymd(2008, 2, 29)},
                {"15 Feb 2009", ymd(2009, 2, 15), ymd(2009, 2, 28)},
                {"10 Dec 2009", ymd(2009, 12, 10), ymd(2009, 12, 31)},
                {"1 Apr 2009", ymd(2009, 4, 1), ymd(2009, 4, 30)}});
}

TEST(MonthSteps, KeepTheDayOrTakeTheMonthsLast)
{
    LibRemote lib;
    checkSteps("NextMonth", [&](Date d) { return lib.NextMonth(d); },
               {{"31 Jan 2009", ymd(2009, 1, 31), ymd(2009, 2, 28)},
                {"31 Jan 2008", ymd(2008, 1, 31), ymd(2008, 2, 29)},
                {"30 Jan 2009", ymd(2009, 1, 30), ymd(2009, 2, 28)},
                {"29 Feb 2008", ymd(2008, 2, 29), ymd(2008, 3, 29)},
                {"31 Mar 2009", ymd(2009, 3, 31), ymd(2009, 4, 30)},
                {"31 Dec 2009", ymd(2009, 12, 31), ymd(2010, 1, 31)},
                {"15 Jun 2009", ymd(2009, 6, 15), ymd(2009, 7, 15)}});
    checkSteps("PrevMonth", [&](Date d) { return lib.PrevMonth(d); },
               {{"31 Mar 2009", ymd(2009, 3, 31), ymd(2009, 2, 28)},
                {"31 Mar 2008", ymd(2008, 3, 31), ymd(2008, 2, 29)},
                {"30 Mar 2008", ymd(2008, 3, 30), ymd(2008, 2, 29)},
                {"31 May 2009", ymd(2009, 5, 31), ymd(2009, 4, 30)},
                {"31 Jul 2009", ymd(2009, 7, 31), ymd(2009, 6, 30)},
                {"15 Jan 2009", ymd(2009, 1, 15), ymd(2008, 12, 15)},
                {"1 Jan 2010", ymd(2010, 1, 1), ymd(2009, 12, 1)}});
    // The shortened day sticks: two steps from 31 January end on the 28th.
    EXPECT_EQ(lib.NextMonth(lib.NextMonth(ymd(2009, 1, 31))), ymd(2009, 3, 28));
}

TEST(YearSteps, CountTheLeapDayThatLiesAhead)
{
    LibRemote lib;
    checkSteps("NextYear", [&](Date d) { return lib.NextYear(d); },
               {{"15 Jan 2008", ymd(2008, 1, 15), ymd(2009, 1, 15)},
                {"28 Feb 2008", ymd(2008, 2, 28), ymd(2009, 2, 28)},
                {"29 Feb 2008", ymd(2008, 2, 29), ymd(2009, 3, 1)},
                {"1 Mar 2007", ymd(2007, 3, 1), ymd(2008, 3, 1)},
                {"1 Apr 2009", ymd(2009, 4, 1), ymd(2010, 4, 1)},
                {"1 Mar 2011", ymd(2011, 3, 1), ymd(2012, 3, 1)},
                {"31 Dec 2011", ymd(2011, 12, 31), ymd(2012, 12, 31)}});
    checkSteps("PrevYear", [&](Date d) { return lib.PrevYear(d); },
               {{"1 Mar 2008", ymd(2008, 3, 1), ymd(2007, 3, 1)},
                {"28 Feb 2009", ymd(2009, 2, 28), ymd(2008, 2, 28)},
                {"15 Jan 2009", ymd(2009, 1, 15), ymd(2008, 1, 15)},
                {"29 Feb 2008", ymd(2008, 2, 29), ymd(2007, 3, 1)},
                {"1 Mar 2009", ymd(2009, 3, 1), ymd(2008, 3, 1)}});
}

TEST(YearSteps, CarryTheTimeOfDay)
{
    LibRemote lib;
    Date withTime = Date::fromYmdHms(2009, 1, 31, 14, 30, 0);
    EXPECT_EQ(lib.NextMonth(withTime), Date::fromYmdHms(2009, 2, 28, 14, 30, 0));
    EXPECT_EQ(lib.NextYear(withTime), Date::fromYmdHms(2010, 1, 31, 14, 30, 0));
}

TEST(DateRange, StepsPastTheRangeOverflow)
{
    LibRemote lib;
    auto overflow = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const dao::Error& e) {
            return e.number() == 6;
        }
        return false;
    };
    EXPECT_TRUE(overflow([&] { lib.NextMonth(ymd(9999, 12, 15)); }));
    EXPECT_TRUE(overflow([&] { lib.PrevYear(ymd(100, 6, 1)); }));
}

TEST(LeapYear, GregorianRule)
{
    LibRemote lib;
    EXPECT_EQ(lib.LeapYear(1900), 0);
    EXPECT_EQ(lib.LeapYear(2000), -1);
    EXPECT_EQ(lib.LeapYear(2008), -1);
    EXPECT_EQ(lib.LeapYear(2009), 0);
    EXPECT_EQ(lib.LeapYear(2100), 0);
}

TEST(CalcFinYearB, StepsForwardOnly)
{
    LibRemote lib;
    Date april1991 = ymd(1991, 4, 1);
    EXPECT_EQ(lib.CalcFinYearB(april1991, ymd(2009, 5, 15)), ymd(2009, 4, 1));
    EXPECT_EQ(lib.CalcFinYearB(april1991, ymd(2009, 3, 31)), ymd(2008, 4, 1));
    EXPECT_EQ(lib.CalcFinYearB(april1991, ymd(2009, 4, 1)), ymd(2009, 4, 1));
    EXPECT_EQ(lib.CalcFinYearB(ymd(2010, 4, 1), ymd(2009, 1, 1)), ymd(2010, 4, 1));
    // The comparison includes the time: 31 March at noon is still the old year.
    EXPECT_EQ(lib.CalcFinYearB(april1991, Date::fromYmdHms(2009, 3, 31, 12, 0, 0)), ymd(2008, 4, 1));
}

TEST(YYYY_YY, LabelsTheYearPeriod)
{
    LibRemote lib;
    struct Case {
        Date d;
        const char* expected;
    } cases[] = {
        {ymd(2009, 1, 1), "2009"},     {ymd(2009, 4, 1), "2009-10"},  {ymd(2000, 4, 1), "2000-01"},
        {ymd(1998, 4, 1), "1998-99"},  {ymd(1999, 4, 1), "1999-2000"}, {ymd(2009, 12, 31), "2009-10"},
        {ymd(2010, 1, 1), "2010"},     {ymd(2008, 4, 1), "2008-09"},
    };
    for (const auto& c : cases) EXPECT_EQ(lib.YYYY_YY(c.d), c.expected) << c.d.toIso();
}
