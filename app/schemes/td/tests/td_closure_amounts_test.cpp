// What closing a time deposit pays: at maturity, before it and on the
// holder's death, on rate rows of the tests' own and on the shipped rates.
#include "td_closure_fixture.h"

#include <td/closure.h>

#include <gtest/gtest.h>

#include <string>

namespace kd::schemes::td {
namespace {

using testing::TdClosureFiles;

struct ClosingCase {
    const char* what;
    const char* closing;
    bool death;
    const char* interestBal;
    const char* payable;
};

class TdClosureAmounts : public TdClosureFiles {
protected:
    void expectCases(std::int32_t id, const std::vector<ClosingCase>& cases)
    {
        const TDClosingAccount a = account(id);
        for (const ClosingCase& c : cases) {
            const TDClosingAmounts got = TDClosingAmount(a, dmy(c.closing), c.death);
            EXPECT_EQ(got.interestBal, rs(c.interestBal)) << c.what;
            EXPECT_EQ(got.payable, rs(c.payable)) << c.what;
        }
    }
};

TEST_F(TdClosureAmounts, TheMaturityDueDateIsTheDayBeforeTheTermsAnniversary)
{
    EXPECT_EQ(TDMaturityDueDate(dmy("15/04/2010"), 3), dmy("14/04/2013"));
    EXPECT_EQ(TDMaturityDueDate(dmy("29/02/2012"), 1), dmy("27/02/2013"));
    EXPECT_EQ(TDMaturityDueDate(dmy("01/01/2012"), 5), dmy("31/12/2016"));
    EXPECT_TRUE(TDMaturityDueDate(dao::Date(), 3).isZero());
}

// The worked examples for a 3-year deposit of 10,000 passed on 15/04/2010,
// on their rate rows: 1 year 7.5 % simple, 2 years 7.5 % and 3 years 8 %
// yearly, each reduced by 1 when closed early.
TEST_F(TdClosureAmounts, WorkedExamplesOnTheirOwnRateRows)
{
    addTdRow("01/03/2003", 1, 7.5, 0, "1");
    addTdRow("01/03/2003", 2, 7.5, 1, "1");
    addTdRow("01/03/2003", 3, 8.0, 1, "1");
    addSBRate("01/12/2011", 4.0);
    addAccount(1, "15/04/2010", 3, "10000");
    // The older working compounded across the years and took the months off
    // the grown amount (1,893.13 for 31 months, 1,710.87 for 30, 2,597.12 at
    // maturity); TD interest is paid out every year, so each year earns the
    // same and the months adjust the deposit's own interest.
    expectCases(1, {
                       {"the maturity due date takes the maturity road", "14/04/2013", false, "2400", "12400"},
                       {"the day before: premature, 35 months, 3 years less 1 month", "13/04/2013", false, "2041.67",
                        "12041.67"},
                       {"5 whole months: nothing payable", "10/10/2010", false, "0", "0"},
                       {"6 whole months: the deposit alone", "15/10/2010", false, "0", "10000"},
                       {"12 whole months: 1 year at 6.5 % simple", "15/04/2011", false, "650", "10650"},
                       {"31 months: 3 years at 7 %, 5 months taken off", "15/11/2012", false, "1808.33", "11808.33"},
                       {"30 months: 2 years at 6.5 %, 6 months added", "15/10/2012", false, "1625", "11625"},
                       {"a closing date before the pass date", "01/04/2010", false, "0", "0"},
                   });

    addDrawing(1, 40000, "15/04/2011", "300");
    expectCases(1, {{"12 months with 300 withdrawn", "15/04/2011", false, "350", "10350"}});
}

TEST_F(TdClosureAmounts, QuarterlyYearOfAOneYearDepositAtMaturity)
{
    addTdRow("01/06/2010", 1, 8.0, 3, "1");
    addSBRate("01/12/2011", 4.0);
    addAccount(2, "15/06/2010", 1, "10000");
    const TDClosingAmounts got = TDClosingAmount(account(2), dmy("14/06/2011"), false);
    EXPECT_EQ(got.road, TDClosingRoad::Maturity);
    EXPECT_EQ(got.termInterest, rs("824.32")) << "10,000 x 1.02^4 - 10,000";
    EXPECT_EQ(got.afterMaturity, rs("0"));
    EXPECT_EQ(got.payable, rs("10824.32"));
}

// The years held of an early closure of a deposit opened before 01/12/2011:
// the months to the nearest year, a half to the even one; the term looked
// up is those years. 5-year deposit of 10,000 passed 15/04/2010, simple
// rows of 6, 7, 8, 9 and 10 % for 1 to 5 years, each reduced by 1.
TEST_F(TdClosureAmounts, YearsHeldOfAnEarlyClosureBeforeDecember2011)
{
    for (int years = 1; years <= 5; ++years) addTdRow("01/03/2003", years, 5.0 + years, 0, "1");
    addAccount(3, "15/04/2010", 5, "10000");
    expectCases(3, {
                       {"6 months: the deposit alone", "15/10/2010", false, "0", "10000"},
                       {"7 months: still the deposit alone before a year", "15/11/2010", false, "0", "10000"},
                       {"12 months: 1 year at 5 %", "15/04/2011", false, "500", "10500"},
                       {"17 months: 1 year and 5 months at 5 %", "15/09/2011", false, "708.33", "10708.33"},
                       {"18 months: 2 years at 6 %, 6 months off", "15/10/2011", false, "900", "10900"},
                       {"30 months: 2 years at 6 %, 6 months on", "15/10/2012", false, "1500", "11500"},
                       {"31 months: 3 years at 7 %, 5 months off", "15/11/2012", false, "1808.33", "11808.33"},
                       {"42 months: 4 years at 8 %, 6 months off", "15/10/2013", false, "2800", "12800"},
                       {"54 months: 4 years at 8 %, 6 months on", "15/10/2014", false, "3600", "13600"},
                   });
}

// The shipped rates have no 4-year row: an older five-year deposit closed
// after 42 to 54 months (4 years held) takes the 3-year row, the longest at
// or below the years held; it earned nothing before. 10,000 passed
// 15/04/2010: 3 years at 7.25 % quarterly, no reduction before 01/12/2011,
// 744.9502 a year.
TEST_F(TdClosureAmounts, FourYearsHeldTakeTheThreeYearRowOfTheShippedRates)
{
    addShippedTdAndSb();
    addAccount(6, "15/04/2010", 5, "10000");
    expectCases(6, {
                       {"42 months: 4 years, 6 months off", "15/10/2013", false, "2617.3", "12617.3"},
                       {"48 months", "15/04/2014", false, "2979.8", "12979.8"},
                       {"54 months: 4 years, 6 months on", "15/10/2014", false, "3342.3", "13342.3"},
                   });
}

// A closing 11 whole months after the pass date but in the twelfth calendar
// month after it is an 11-month closing like any other.
TEST_F(TdClosureAmounts, ElevenWholeMonthsInTheTwelfthCalendarMonth)
{
    addShippedTdAndSb();
    addAccount(4, "15/04/2010", 3, "10000");
    addAccount(5, "15/04/2012", 3, "10000");
    expectCases(4, {{"older deposit: the deposit alone", "10/04/2011", false, "0", "10000"},
                    {"older deposit, 12 whole months: 1 year at 6.25 % quarterly", "15/04/2011", false, "639.8",
                     "10639.8"}});
    expectCases(5, {{"published rule: 11 months at the 4 % savings rate", "10/04/2013", false, "366.67", "10366.67"}});
    EXPECT_EQ(TDClosingAmount(account(4), dmy("10/04/2011"), false).monthsHeld, 11);
}

// The post office's TD: quarterly compounding, interest paid every year;
// 10,000 passed 15/04/2010 at the rates from 01/03/2003 (1 year 6.25, 3
// years 7.25, 5 years 7.5).
TEST_F(TdClosureAmounts, PublishedPayoutsAtMaturity)
{
    addShippedTdAndSb();
    addAccount(10, "15/04/2010", 1, "10000");
    addAccount(11, "15/04/2010", 3, "10000");
    addAccount(12, "15/04/2010", 5, "10000");
    expectCases(10, {{"1 year: 639.80 a year", "14/04/2011", false, "639.8", "10639.8"}});
    expectCases(11, {{"3 years: 744.95 a year", "14/04/2013", false, "2234.85", "12234.85"}});
    expectCases(12, {{"5 years: 771.36 a year", "14/04/2015", false, "3856.8", "13856.8"}});

    // The first year's interest drawn: the rest is paid at maturity, and the
    // savings interest runs on what is paid.
    addDrawing(11, 1, "15/04/2011", "744.95");
    expectCases(11, {{"one year drawn", "14/04/2013", false, "1489.9", "11489.9"},
                     {"one year drawn, 6 months on: 11,489.90 x 4 % x 6/12 = 229.80 is 230", "15/10/2013", false, "1719.9",
                      "11719.9"}});
}

TEST_F(TdClosureAmounts, SavingsInterestAfterMaturityIsPaidOutForAtMostTwoYears)
{
    addShippedTdAndSb();
    addAccount(11, "15/04/2010", 3, "10000");
    // Maturity value 12,234.85 on 14/04/2013; savings rate 4 %, whole rupees.
    // The older working added it to the interest balance only, and capped it
    // by calendar year numbers (32 months for 20/12/2015: 1,305).
    expectCases(11, {
                        {"one day on: no whole month", "15/04/2013", false, "2234.85", "12234.85"},
                        {"6 months on: 244.70 is 245", "15/10/2013", false, "2479.85", "12479.85"},
                        {"24 months on: 978.79 is 979", "14/04/2015", false, "3213.85", "13213.85"},
                        {"32 months on, two calendar years later", "20/12/2015", false, "3213.85", "13213.85"},
                        {"38 months on", "20/06/2016", false, "3213.85", "13213.85"},
                    });
    const TDClosingAmounts got = TDClosingAmount(account(11), dmy("15/10/2013"), false);
    EXPECT_EQ(got.termInterest, rs("2234.85"));
    EXPECT_EQ(got.afterMaturity, rs("245"));
}

// From 01/12/2011: nothing under 6 months, the savings rate to 11 months, then
// the rate of the completed years less 1. 10,000 for 3 years passed
// 15/04/2012 (1 year 8.2, 2 years 8.3, 3 years 8.4; savings 4 %).
TEST_F(TdClosureAmounts, PublishedPrematureRuleFromDecember2011)
{
    addShippedTdAndSb();
    addAccount(20, "15/04/2012", 3, "10000");
    expectCases(20, {
                        {"5 months: nothing payable", "14/10/2012", false, "0", "0"},
                        {"6 months at 4 %", "15/10/2012", false, "200", "10200"},
                        {"8 months at 4 %", "15/12/2012", false, "266.67", "10266.67"},
                        {"13 months: 1 year at 7.2 % quarterly, 1 month at 7.2 %", "15/05/2013", false, "799.67",
                         "10799.67"},
                        {"27 months: 2 years at 7.3 % quarterly, 3 months at 7.3 %", "15/07/2014", false, "1682.96",
                         "11682.96"},
                        {"at maturity: 3 years of 866.83", "14/04/2015", false, "2600.49", "12600.49"},
                    });
}

// On the holder's death before maturity the time held earns the account's
// own rate, unreduced: the years completed and the whole months beyond at a
// year's interest pro rata; no savings interest runs back from the maturity
// date (the older working paid the whole term and took a negative savings
// interest off). 3 years passed 15/04/2010 at 7.25 %: 744.95 a year.
TEST_F(TdClosureAmounts, DeathCaseEarnsTheTimeHeldAndNoNegativeSavingsInterest)
{
    addShippedTdAndSb();
    addAccount(11, "15/04/2010", 3, "10000");
    expectCases(11, {
                        {"5 months: 5/12 of a year", "10/10/2010", true, "310.4", "10310.4"},
                        {"17 months: a year and 5/12", "20/09/2011", true, "1055.35", "11055.35"},
                        {"the day before the second anniversary: two years", "14/04/2012", true, "1489.9", "11489.9"},
                        {"2 years and 10 whole months", "14/03/2013", true, "2110.69", "12110.69"},
                        {"at maturity", "14/04/2013", true, "2234.85", "12234.85"},
                        {"after maturity: savings interest as any closing", "15/10/2013", true, "2479.85", "12479.85"},
                    });
    const TDClosingAmounts before = TDClosingAmount(account(11), dmy("20/09/2011"), true);
    EXPECT_EQ(before.road, TDClosingRoad::Death);
    EXPECT_EQ(before.afterMaturity, rs("0"));
    EXPECT_EQ(TDClosingAmount(account(11), dmy("20/09/2011"), false).road, TDClosingRoad::Premature);

    // Interest drawn comes off as in any closing.
    addDrawing(11, 3, "15/04/2011", "744.95");
    expectCases(11, {{"17 months, the first year drawn", "20/09/2011", true, "310.4", "10310.4"}});
}

// Two years drawn at the term's 8.4 % (866.83 each, 1,733.66) and closed
// early at 27 months, which earn 1,682.96 at the reduced rate: the 50.70
// drawn beyond that is recovered from the deposit, 9,949.30 is paid.
TEST_F(TdClosureAmounts, InterestDrawnBeyondThePrematureInterestIsRecoveredFromTheDeposit)
{
    addShippedTdAndSb();
    addAccount(21, "15/04/2012", 3, "10000");
    addDrawing(21, 1, "14/04/2013", "866.83");
    addDrawing(21, 2, "14/04/2014", "866.83");
    expectCases(21, {{"27 months", "15/07/2014", false, "-50.7", "9949.3"}});
    EXPECT_EQ(TDClosingAmount(account(21), dmy("15/07/2014"), false).road, TDClosingRoad::Premature);
    EXPECT_EQ(TDClosingRefusal(account(21), dmy("15/07/2014"), rs("9949.30")), "");
}

TEST_F(TdClosureAmounts, NoRateRowLeavesTheDepositLessWhatWasWithdrawn)
{
    addSBRate("01/12/2011", 4.0);
    addAccount(30, "15/04/2010", 3, "10000");
    addDrawing(30, 7, "15/04/2011", "100");
    expectCases(30, {{"at maturity", "14/04/2013", false, "-100", "9900"},
                     {"early", "15/05/2011", false, "-100", "9900"}});
}

}  // namespace
}  // namespace kd::schemes::td
