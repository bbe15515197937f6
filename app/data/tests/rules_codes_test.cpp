// Code tables, month names, month counting, leap years and the safe bound.
#include <kd/data/rules_codes.h>

#include <gtest/gtest.h>

#include "rules_test_values.h"

#include <string>
#include <tuple>
#include <vector>

namespace kd::data::rules {
namespace {

using testvalues::dmy;

TEST(RulesCodes, SchemeNamesLeaveTheUnusedCodesBlank)
{
    // Codes 0, 4, 12 and 255 must give an empty name rather than an error; 255 is the largest
    // value the 8-bit parameter can hold. The table keeps its codes as int because a std::uint8_t
    // streamed into the failure message would print as a character instead of a number.
    const std::vector<std::pair<int, std::string>> cases{
        {0, ""},     {1, "SB"},   {2, "NSC"},        {3, "KVP"},   {4, ""},      {5, "RD"},   {6, "PPF"},
        {7, "FD"},   {8, "MIS"},  {9, "Daily A/c"},  {10, "SELF"}, {11, "SCSS"}, {12, ""},    {255, ""}};
    for (const auto& [code, name] : cases) EXPECT_EQ(GetSchemeName(static_cast<std::uint8_t>(code)), name) << code;
}

TEST(RulesCodes, StatusNames)
{
    // The names cover 0 to 6, and the entries -1 and 7 sit just outside each end. The parameter is
    // signed, so a negative status really reaches the function and has to come back blank.
    const std::vector<std::pair<int, std::string>> cases{
        {-1, ""},          {0, "Not Passed"}, {1, "Normal"},   {2, "Transferred"}, {3, "Matured"},
        {4, "Prematured"}, {5, "Expired"},    {6, "Extended"}, {7, ""}};
    for (const auto& [code, name] : cases) EXPECT_EQ(GetStatusName(static_cast<std::int16_t>(code)), name) << code;
}

TEST(RulesCodes, OnlyAnAccountPastNormalIsRefusedByItsStatus)
{
    // An empty string means that the status is no obstacle. Otherwise the text is built from the
    // status name and the caller's own words: 2 gives "A/c is " + "Transferred" + "..." + "Not
    // allowed to pass".
    const std::pair<std::int16_t, const char*> cases[] = {
        {0, ""}, {1, ""}, {2, "A/c is Transferred...Not allowed to pass"},
        {3, "A/c is Matured...Not allowed to pass"}, {5, "A/c is Expired...Not allowed to pass"},
    };
    for (const auto& [status, why] : cases) EXPECT_EQ(PastNormalRefusal(status, "Not allowed to pass"), why) << status;
}

TEST(RulesCodes, PPFTypeNamesAreEmptyOutsideTheTable)
{
    // The codes are not contiguous: 1 to 11 are followed by 51 and 61 alone, so a plain range
    // check could not decide which codes have a name.
    const std::vector<std::pair<int, std::string>> named{
        {1, "Deposit"},        {2, "Loan Taken"},       {3, "Loan Repay"},  {4, "Loan Int. Pay"},
        {5, "Withdrawal"},     {6, "Loan Int Deduction"}, {7, "Misc.Debit"}, {8, "Misc.Credit"},
        {9, "Loan Misc.Debit"}, {10, "Loan Misc.Credit"}, {11, "Int. Credit"}, {51, "Maturity Wdrl"},
        {61, "Interest Wdrl."}};
    for (const auto& [code, name] : named) {
        const dao::Variant v = GetPPFTranTypeName(static_cast<std::int16_t>(code));
        ASSERT_TRUE(v.isText()) << code;
        EXPECT_EQ(v.toString(), name) << code;
    }
    // These are the neighbours of each run of named codes: 0 and 12 around 1 to 11, 50 and 52
    // around 51, 60 and 62 around 61.
    for (int code : {0, 12, 50, 52, 60, 62}) {
        const dao::Variant v = GetPPFTranTypeName(static_cast<std::int16_t>(code));
        // An unnamed code gives an Empty variant, not a text of length zero, so callers can tell
        // the two apart with isText. It still converts to "", which lets a label be built without
        // a check first.
        EXPECT_TRUE(v.isEmpty()) << code;
        EXPECT_EQ("Type: " + v.toString(), "Type: ") << code;
    }
}

TEST(RulesCodes, MonthNumbersNeedTheExactName)
{
    // Case, surrounding blanks and abbreviations all count as a mismatch, and a mismatch is
    // reported as 0, which is no month's number.
    const std::vector<std::pair<std::string, int>> cases{
        {"January", 1}, {"February", 2}, {"May", 5},      {"September", 9}, {"December", 12},
        {"DECEMBER", 0}, {"december", 0}, {" March", 0},   {"March ", 0},   {"Sept", 0},
        {"", 0}};
    // The quotes in the message make a leading or trailing blank visible when a case fails.
    for (const auto& [name, no] : cases) EXPECT_EQ(GetMonthNo(name), no) << '"' << name << '"';
}

// The two counts answer different questions. From 15/03/2010 to 14/04/2011 the calendar count is
// 12 * 1 + (4 - 3) = 13 whatever the days are, while the thirteenth whole month would end on
// 15/04/2011, so only 12 are complete. With the dates reversed the calendar count turns negative,
// but the whole count stays at 0.
struct MonthCase {
    const char* from;
    const char* to;
    int calendar;  // MonthsBetween
    int whole;     // CountPeriods
};

TEST(RulesCodes, CalendarAndWholeMonths)
{
    // CountPeriods does not agree with AddMonths at the end of February: AddMonths takes
    // 29/02/2012 by 12 months to 28/02/2013, yet only 11 whole months are counted up to that day.
    // One cannot be rewritten in terms of the other without changing these results.
    const std::vector<MonthCase> cases{
        {"15/03/2010", "14/04/2011", 13, 12},
        {"15/03/2010", "15/04/2011", 13, 13},
        {"14/04/2011", "15/03/2010", -13, 0},
        {"31/01/2010", "01/02/2010", 1, 0},
        {"01/01/2010", "31/01/2010", 0, 0},
        {"31/01/2010", "28/02/2010", 1, 1},  // the step from 31 January lands on 28 February
        {"10/05/2010", "01/05/2010", 0, 0},
        {"10/05/2010", "10/05/2010", 0, 0},
        {"29/02/2012", "28/02/2013", 12, 11},  // a year on from 29 February is 1 March
        {"28/02/2011", "28/02/2012", 12, 12},
        {"15/01/2010", "14/01/2015", 60, 59},
        {"15/01/2010", "15/01/2015", 60, 60},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonthsBetween(dmy(c.from), dmy(c.to)), c.calendar) << c.from << " to " << c.to;
        EXPECT_EQ(CountPeriods(dmy(c.from), dmy(c.to)), c.whole) << c.from << " to " << c.to;
    }
}

TEST(RulesCodes, AgeCountsTheYearsCompletedOnTheDate)
{
    struct Case {
        const char* birth;
        const char* on;
        int age;
    };
    // The age is the difference in years, less one while the month and day of birth are still
    // ahead in the later year. For 29/02/2000 on 28/02/2018 that is 18 - 1 = 17. The result is not
    // held at 0: a date one day before the birth gives 0 - 1 = -1.
    const std::vector<Case> cases{
        {"15/06/2000", "15/06/2018", 18},  // the birthday itself
        {"15/06/2000", "14/06/2018", 17},  // the day before
        {"15/06/2000", "16/06/2018", 18},
        {"15/06/2000", "15/05/2018", 17},  // an earlier month, a later day
        {"15/06/2000", "31/12/2017", 17},
        {"31/12/2000", "01/01/2018", 17},  // 2018 - 2000 would say 18
        {"31/12/2000", "30/12/2018", 17},
        {"31/12/2000", "31/12/2018", 18},
        {"01/01/2001", "31/12/2018", 17},
        {"29/02/2000", "28/02/2018", 17},  // not reached before 1 March in other years
        {"29/02/2000", "01/03/2018", 18},
        {"29/02/2000", "28/02/2020", 19},
        {"29/02/2000", "29/02/2020", 20},  // a leap year has the day itself
        {"10/08/2024", "10/08/2024", 0},   // the same day and year
        {"10/08/2024", "31/12/2024", 0},
        {"10/08/2024", "09/08/2025", 0},
        {"10/08/2024", "09/08/2024", -1},  // before the birth
    };
    for (const Case& c : cases) EXPECT_EQ(AgeOnDate(dmy(c.birth), dmy(c.on)), c.age) << c.birth << " on " << c.on;
    // The time of day plays no part.
    EXPECT_EQ(AgeOnDate(dao::Date::fromYmdHms(2000, 6, 15, 18, 0, 0), dao::Date::fromYmdHms(2018, 6, 15, 9, 0, 0)), 18);
}

TEST(RulesCodes, AddingMonthsFallsBackToTheMonthsLastDay)
{
    // The day is kept where the target month has it and cut to that month's last day otherwise, in
    // both directions: 31/03/2012 less one month is 29/02/2012. Year ends are crossed as well: 103
    // months are 8 years and 7 months, so 15/06/2005 becomes 15/01/2014.
    const std::vector<std::tuple<const char*, int, const char*>> cases{
        {"31/01/2011", 1, "28/02/2011"},  {"31/01/2012", 1, "29/02/2012"}, {"29/02/2012", 12, "28/02/2013"},
        {"31/03/2012", -1, "29/02/2012"}, {"15/06/2012", -6, "15/12/2011"}, {"31/12/2010", 60, "31/12/2015"},
        {"15/06/2005", 103, "15/01/2014"}, {"30/11/2016", 0, "30/11/2016"},
    };
    for (const auto& [from, months, expected] : cases)
        EXPECT_EQ(AddMonths(dmy(from), months), dmy(expected)) << from << " + " << months;
    // The time of day stays.
    const dao::Date noon = dao::Date::fromYmdHms(2012, 1, 31, 12, 0, 0);
    // The day is cut from 31 to 29 here, and the hour must survive that correction too.
    EXPECT_EQ(AddMonths(noon, 1), dao::Date::fromYmdHms(2012, 2, 29, 12, 0, 0));
}

TEST(RulesCodes, LeapYears)
{
    // The century years carry the weight: 1900 and 2100 divide by 4 but are not leap years, while
    // 2000 and 2400 divide by 400 and are.
    const std::vector<std::pair<int, bool>> cases{{1900, false}, {2000, true}, {2100, false}, {2024, true},
                                                  {2012, true},  {2011, false}, {2400, true}, {1996, true}};
    for (const auto& [year, leap] : cases) EXPECT_EQ(IsLeapYear(static_cast<std::int16_t>(year)), leap) << year;
}

TEST(RulesCodes, SafeUpperBound)
{
    // A list that was never given bounds answers 0, the same as one whose upper bound really is 0,
    // so a result of 0 does not tell a caller whether there is an element to read.
    sorvik::VariantList never;
    EXPECT_EQ(SafeUBound(never), 0);
    EXPECT_EQ(SafeUBound(sorvik::VariantList(0, 0)), 0);
    EXPECT_EQ(SafeUBound(sorvik::VariantList(1, 7)), 7);
    sorvik::VariantList erased(1, 3);
    // After the erase the former bound of 3 must no longer be reported.
    erased.erase();
    EXPECT_EQ(SafeUBound(erased), 0);
    EXPECT_EQ(SafeUBound(sorvik::VariantList(0, 40000)), 0);  // beyond a 16-bit bound: no error, 0
}

}  // namespace
}  // namespace kd::data::rules
