// The time-deposit plan: the reinvestment split, the year-by-year lines at
// the published TD and SB rates, and the plan when no rate is in force.
#include "td_rates_fixture.h"

#include <plans/td_flow.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::plans::testing {
namespace {

TEST(TdReinvestSplit, DepositsFiftiesAndKeepsAtLeastTwentyInSavings)
{
    struct Case {
        const char* sum;
        const char* deposit;
        const char* savings;
    };
    const Case cases[] = {
        {"1019", "950", "69"},
        {"1020", "1000", "20"},
        {"1030.75", "1000", "31"},
        {"1069.60", "1050", "20"},  // 1070 for what stays
        {"1020.50", "1000", "20"},  // halves to the even rupee
        {"69.50", "50", "20"},
        {"45", "0", "45"},          // too little to deposit: all stays
        {"20", "0", "20"},
        // Under Rs 20 nothing is deposited (not minus fifty).
        {"19.49", "0", "19"},
        {"15", "0", "15"},
        {"0", "0", "0"},
    };
    for (const Case& c : cases) {
        const TdSplit s = tdReinvestSplit(*dao::Currency::parse(c.sum));
        EXPECT_EQ(s.deposit, *dao::Currency::parse(c.deposit)) << c.sum;
        EXPECT_EQ(s.savings, *dao::Currency::parse(c.savings)) << c.sum;
    }
}

TEST(TdTotalReturnText, TwoDecimalsWithoutTrailingZerosOrGrouping)
{
    EXPECT_EQ(tdTotalReturnText(*dao::Currency::parse("2450.5"), *dao::Currency::parse("10000"),
                                *dao::Currency::parse("45")),
              "2450.5 + 10000 + 45 = 12495.5");
    EXPECT_EQ(tdTotalReturnText(*dao::Currency::parse("792.52"), *dao::Currency::parse("10000"), dao::Currency()),
              "792.52 + 10000 + 0 = 10792.52");
    EXPECT_EQ(tdTotalReturnText(*dao::Currency::parse("0.125"), *dao::Currency::parse("0.05"), dao::Currency()),
              "0.12 + 0.05 + 0 = 0.18");
}

TEST(TdPlusYears, LeapDayGoesToTheTwentyEighth)
{
    EXPECT_EQ(tdPlusYears(*dao::Date::fromDmy("29/02/2008"), 1).toDmy(), "28/02/2009");
    EXPECT_EQ(tdPlusYears(*dao::Date::fromDmy("29/02/2008"), 4).toDmy(), "29/02/2012");
    EXPECT_EQ(tdPlusYears(*dao::Date::fromDmy("14/06/2013"), 5).toDmy(), "14/06/2018");
}

TEST(TdModeWords, EachModeReadsItsOwnCompounding)
{
    EXPECT_EQ(tdModeWords(0), " Simple");
    EXPECT_EQ(tdModeWords(1), "  Yearly Compounded ");
    EXPECT_EQ(tdModeWords(2), "  Half Yearly Compounded ");
    EXPECT_EQ(tdModeWords(3), "  Quarterly Compounded ");
    EXPECT_EQ(tdModeWords(4), "  Monthly Compounded ");
}

using TdFlowTest = TdRatesFixture;

struct ExpectedRow {
    const char* start;
    int acnt;  // 0: the closing line
    const char* deno;
    int duration;
    const char* interest;
    const char* mat;  // "" on the closing line
    const char* intPrev;
    const char* matPrev;
    const char* sbInt;
    const char* sbBal;
};

void expectRows(const TdFlow& flow, const std::vector<ExpectedRow>& want)
{
    ASSERT_EQ(flow.rows.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const TdFlowRow& r = flow.rows[i];
        const ExpectedRow& w = want[i];
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(r.startDate.toDmy(), w.start);
        EXPECT_EQ(r.closing, w.acnt == 0);
        EXPECT_EQ(r.acntNo, w.acnt);
        EXPECT_EQ(r.denoAmt, *dao::Currency::parse(w.deno));
        EXPECT_EQ(r.duration, w.duration);
        EXPECT_EQ(r.intAmt, *dao::Currency::parse(w.interest));
        EXPECT_EQ(r.matDate.isZero() ? std::string() : r.matDate.toDmy(), w.mat);
        EXPECT_EQ(r.intPrev, *dao::Currency::parse(w.intPrev));
        EXPECT_EQ(r.matPrev, *dao::Currency::parse(w.matPrev));
        EXPECT_EQ(r.sbInt, *dao::Currency::parse(w.sbInt));
        EXPECT_EQ(r.sbBal, *dao::Currency::parse(w.sbBal));
    }
}

TEST_F(TdFlowTest, FiveYearsReinvestEveryYearAtTheRatesOfEachDepositsDay)
{
    // Rates from 01/04/2013 (5 yrs 8.4), 2014 and 2015 (3 yrs 8.4), 2016
    // (2 yrs 7.2), 01/04/2017 (1 yr 6.9); SB 4 % a quarter at a time from
    // 01/07/2013 (proposed on the 15th).
    const TdFlow flow = BuildFDFlow(dmy("15/06/2013"), money("100000"), 5);
    expectRows(flow, {
                         {"15/06/2013", 1, "100000", 5, "8668.32", "14/06/2018", "0", "0", "0", "0"},
                         {"15/06/2014", 2, "8600", 3, "745.48", "14/06/2017", "8668.32", "0", "0", "68"},
                         {"15/06/2015", 3, "9450", 3, "819.16", "14/06/2018", "9413.80", "0", "4", "36"},
                         {"15/06/2016", 4, "10200", 2, "754.47", "14/06/2018", "10232.96", "0", "0", "69"},
                         {"15/06/2017", 5, "19600", 1, "1387.80", "14/06/2018", "10987.43", "8600", "4", "60"},
                         {"15/06/2018", 0, "0", 0, "0", "", "11629.75", "139250", "4", "64"},
                     });
    EXPECT_EQ(flow.totalReturn, "11629.75 + 139250 + 64 = 150943.75");
}

TEST_F(TdFlowTest, OneYearIsTheDepositAndItsClosing)
{
    // A rate that starts on the deposit's own day is not its rate: 7.7 of
    // 01/12/2011, not 8.2 of 01/04/2012.
    const TdFlow flow = BuildFDFlow(dmy("01/04/2012"), money("10000"), 1);
    expectRows(flow, {
                         {"01/04/2012", 1, "10000", 1, "792.52", "31/03/2013", "0", "0", "0", "0"},
                         {"01/04/2013", 0, "0", 0, "0", "", "792.52", "10000", "0", "0"},
                     });
    EXPECT_EQ(flow.totalReturn, "792.52 + 10000 + 0 = 10792.52");
}

TEST_F(TdFlowTest, LeapDayProposalMaturesOnTheTwentyEighth)
{
    // 6.25 % of 01/03/2003 for a year; the payment day is 28/02/2009.
    const TdFlow flow = BuildFDFlow(dmy("29/02/2008"), money("10000"), 1);
    ASSERT_EQ(flow.rows.size(), 2U);
    EXPECT_EQ(flow.rows[0].matDate.toDmy(), "28/02/2009");
    EXPECT_EQ(flow.rows[1].startDate.toDmy(), "01/03/2009");
    EXPECT_EQ(flow.rows[1].matPrev, money("10000"));
}

class TdFlowOwnRates : public TdRatesFixture {
protected:
    bool shippedRates() const override { return false; }
};

TEST_F(TdFlowOwnRates, YearsWithNothingReceivedWriteNoLineBeforeTheEnd)
{
    // No rate at all: nothing comes back until the deposit matures, and the
    // plan closes once, at the end of the term.
    const TdFlow flow = BuildFDFlow(dmy("15/06/2013"), money("10000"), 3);
    expectRows(flow, {
                         {"15/06/2013", 1, "10000", 3, "0", "14/06/2016", "0", "0", "0", "0"},
                         {"15/06/2016", 0, "0", 0, "0", "", "0", "10000", "0", "0"},
                     });
    EXPECT_EQ(flow.totalReturn, "0 + 10000 + 0 = 10000");
}

TEST_F(TdFlowOwnRates, SmallYearlySumsStayInSavings)
{
    // 10 % simple on Rs 100 pays Rs 10 a year: never enough for a deposit.
    addTdRow("01/01/2000", 3, 10.0F, 0);
    addTdRow("01/01/2000", 2, 10.0F, 0);
    addTdRow("01/01/2000", 1, 10.0F, 0);
    const TdFlow flow = BuildFDFlow(dmy("15/06/2013"), money("100"), 3);
    ASSERT_EQ(flow.rows.size(), 4U);
    for (const TdFlowRow& r : flow.rows) EXPECT_GE(r.denoAmt, dao::Currency()) << r.startDate.toDmy();
    EXPECT_EQ(flow.rows[1].denoAmt, dao::Currency());
    EXPECT_EQ(flow.rows[1].sbBal, money("10"));
    EXPECT_EQ(flow.rows[2].sbBal, money("20"));
    EXPECT_EQ(flow.totalReturn, "10 + 100 + 20 = 130");
}

}  // namespace
}  // namespace kd::plans::testing
