// TD interest and NSC/KVP premature payouts on rate rows
// of the tests' own, stored out of date order.
#include "rules_rates_fixture.h"
#include "rules_test_values.h"

#include <kd/data/rules_calc.h>

#include <dao/error.h>

#include <cmath>

namespace kd::data::rules {
namespace {

using testing::RulesRatesFixture;
using testvalues::dmy;
using testvalues::money;

// Each test stores its own rate rows and compares the calculated interest or payout with figures
// worked out by hand. The deposit tests go through GetFDRate, whose last argument switches between
// normal interest and premature closure; the certificate tests look up a band by whole months
// held. In both, the opening or purchase date picks the set of rates, and a case without a
// matching row yields 0. Rows are often stored latest first, so a lookup that trusted storage
// order would fail.
class RulesCalc : public RulesRatesFixture {
protected:
    // The reduction is in percentage points and is taken off the rate on premature closure: 7.5
    // with a reduction of 1.0 earns 6.5. The casts fix the number type that each variant carries.
    static void addTdRow(const std::string& from, int years, float rate, int mode, double reduction = 0.0)
    {
        addRateRow("FD_InterestRates", {{"Date_efrom", dmy(from)},
                                        {"NoOf_Yrs", dao::Variant(static_cast<std::uint8_t>(years))},
                                        {"Int_Rate", dao::Variant(rate)},
                                        {"Calc_Mode", dao::Variant(static_cast<std::int16_t>(mode))},
                                        {"ReducePercentForPreMature", dao::Currency::fromDouble(reduction)}});
    }
};

// One year's interest on 10,000 compounded quarterly at `rate`.
double quarterlyYear(double rate) { return 10000.0 * std::pow(1.0 + rate / 400.0, 4) - 10000.0; }

TEST_F(RulesCalc, TdInterestIsPaidYearlyForTheYearsElapsed)
{
    // A later row stored first: the account keeps the rate of its opening.
    addTdRow("01/04/2012", 5, 9.0F, 3);
    // An account opened on 15/03/2010 falls under the rows of 01/03/2003, although the 9 % row
    // stored before them is newer. The expected sums show mode 3 compounding by quarters and mode
    // 1 paying a flat 800 a year; mode 7 stands for an unknown mode.
    addTdRow("01/03/2003", 5, 8.0F, 3);
    addTdRow("01/03/2003", 2, 8.0F, 1);
    addTdRow("01/03/2003", 3, 8.0F, 7);
    const dao::Currency tenThousand = money("10000");
    struct Case {
        const char* what;
        const char* opened;
        int term;
        const char* from;  // "" for the zero date
        const char* to;
        double interest;
    };
    // The older working compounded 5 years' quarters (4,859.47 for the first
    // case) and gave a yearly mode the whole term at once (4,693.28 for the
    // second); the post office pays each year's interest out, so each year
    // earns the same, to the paisa (824.3216 is 824.32), and only elapsed
    // years count.
    const Case cases[] = {
        {"5 years to the day before the anniversary", "15/03/2010", 5, "", "14/03/2015", 4121.60},  // 5 x 824.32
        {"one yearly payout", "15/03/2010", 5, "15/03/2011", "15/03/2012", 824.32},
        {"yearly mode, one year elapsed", "15/03/2010", 2, "", "15/03/2011", 800.0},
        {"past maturity counts the term only", "15/03/2010", 2, "", "15/03/2015", 1600.0},
        {"less than half a year", "15/03/2010", 5, "", "14/09/2010", 0.0},
        {"same day", "15/03/2010", 5, "15/03/2010", "15/03/2010", 0.0},
        {"from after to", "15/03/2010", 5, "15/03/2011", "15/03/2010", 0.0},
        {"unknown mode", "15/03/2010", 3, "", "15/03/2013", 0.0},
        {"no term row", "15/03/2010", 1, "", "15/03/2011", 0.0},
        {"opened before every row", "15/03/2002", 5, "", "15/03/2007", 0.0},
    };
    for (const Case& c : cases) {
        const dao::Date from = *c.from ? dmy(c.from) : dao::Date();
        // The tolerance is tight enough to tell where rounding happens: 5 x 824.32 is 4121.60,
        // while rounding only the total of 5 x 824.3216 would give 4121.61. A zero start date
        // counts from the opening.
        EXPECT_NEAR(GetFDRate(dmy(c.opened), static_cast<std::uint8_t>(c.term), tenThousand, dmy(c.to), from, false),
                    c.interest, 1e-6)
            << c.what;
    }
    // Opened under the later row.
    EXPECT_NEAR(GetFDRate(dmy("01/05/2012"), 5, tenThousand, dmy("01/05/2013"), {}, false), 930.83, 1e-6);
}

TEST_F(RulesCalc, TdInterestCountsOnlyTheYearsCompleted)
{
    // 8 % simple on 10,000: 800.00 a year.
    addTdRow("01/03/2003", 3, 8.0F, 0);
    const dao::Currency tenThousand = money("10000");
    struct Case {
        const char* what;
        const char* from;  // "" for the zero date
        const char* to;
        double interest;
    };
    // Opened 15/04/2010 for 3 years. Rounding the months to years paid a
    // whole year for 7 months and two for 18.
    const Case cases[] = {
        {"7 months", "", "15/11/2010", 0.0},
        {"11 months and a half", "", "30/03/2011", 0.0},
        {"the day before the first anniversary", "", "14/04/2011", 800.0},
        {"18 months", "", "15/10/2011", 800.0},
        {"2 years 11 months", "", "15/03/2013", 1600.0},
        {"the maturity date", "", "14/04/2013", 2400.0},
        // The maturity value the account form stores: up to the day after maturity.
        {"the day after maturity", "", "15/04/2013", 2400.0},
        {"from the first anniversary, 7 months", "15/04/2011", "15/11/2011", 0.0},
        {"from the first anniversary, 13 months", "15/04/2011", "15/05/2012", 800.0},
    };
    for (const Case& c : cases) {
        const dao::Date from = *c.from ? dmy(c.from) : dao::Date();
        // A year is complete on the day before its anniversary, so 14/04/2011 already earns 800.
        // From 15/04/2011 to 15/05/2012 is one completed year and again 800, the odd month earning
        // nothing. The term caps the total at 3 x 800 = 2400.
        EXPECT_NEAR(GetFDRate(dmy("15/04/2010"), 3, tenThousand, dmy(c.to), from, false), c.interest, 1e-6) << c.what;
    }
}

TEST_F(RulesCalc, TdPublishedPrematureRuleFromDecember2011)
{
    // The date that matters is the opening. The next test closes an account of 2010 as late as
    // 2013 and still expects the older working.
    EXPECT_FALSE(FDPrematureByPublishedRule(dmy("30/11/2011")));
    EXPECT_TRUE(FDPrematureByPublishedRule(dmy("01/12/2011")));
    EXPECT_TRUE(FDPrematureByPublishedRule(dmy("15/04/2012")));
}

TEST_F(RulesCalc, TdPrematureClosureBeforeDecember2011)
{
    // With the reduction of 1.0 the three rows earn 6.5, 7.0 and 8.0 on premature closure. The
    // last has an unknown mode, so its whole years earn nothing and just the leftover month
    // counts.
    addTdRow("01/03/2003", 1, 7.5F, 3, 1.0);
    addTdRow("01/03/2003", 2, 8.0F, 3, 1.0);
    addTdRow("01/03/2003", 3, 9.0F, 7, 1.0);
    const dao::Currency tenThousand = money("10000");
    struct Case {
        const char* what;
        const char* closed;
        double interest;
    };
    // Opened 15/03/2010; the years are rounded (halves to even) and the
    // months left over, negative when rounded up, adjust at the reduced rate.
    const Case cases[] = {
        {"5 months", "15/08/2010", 0.0},
        {"6 months: half a year rounds to 0", "15/09/2010", 0.0},
        {"7 months: the 1-year row, 5 months taken off", "15/10/2010",
         quarterlyYear(6.5) - 10000.0 * 6.5 * 5 / 1200.0},
        {"7 months less a day", "14/10/2010", 0.0},
        {"18 months: 2 years, 6 months taken off", "15/09/2011", 2 * quarterlyYear(7.0) - 10000.0 * 7.0 * 6 / 1200.0},
        {"unknown mode: only the months beyond the years", "15/04/2013", 10000.0 * 8.0 * 1 / 1200.0},
    };
    // Seven months round to 1 year with 7 - 12 = -5 months over: 666.02 less 270.83 is about
    // 395.18. Eighteen months are 1.5 years, which goes to the even 2 with -6 over: 1437.18 less
    // 350.00 is 1087.18. Six months are 0.5, which goes to the even 0.
    for (const Case& c : cases)
        EXPECT_NEAR(GetFDRate(dmy("15/03/2010"), 3, tenThousand, dmy(c.closed), {}, true), c.interest, 1e-6) << c.what;
}

TEST_F(RulesCalc, TdPrematureClosureFromDecember2011FollowsThePublishedRule)
{
    // The savings rate also goes by date: an account opened on 01/06/2013 takes the 4.0 row, not
    // the 3.5 one stored after it.
    addRateRow("SB_IntRates", {{"Date_efrom", dmy("01/12/2011")}, {"Int_Rate", 4.0}});
    addRateRow("SB_IntRates", {{"Date_efrom", dmy("01/03/2001")}, {"Int_Rate", 3.5}});
    // The closing lengths need rows for 1 and 3 years. There is none for 2 or 4, so closing after
    // four years has to fall back to the 3-year row.
    addTdRow("01/04/2013", 5, 8.4F, 3, 1.0);
    addTdRow("01/04/2013", 3, 8.3F, 3, 1.0);
    addTdRow("01/04/2013", 1, 8.2F, 3, 1.0);
    const dao::Currency tenThousand = money("10000");
    struct Case {
        const char* what;
        const char* closed;
        double interest;
    };
    // Opened 01/06/2013 for 5 years.
    const Case cases[] = {
        {"5 months: nothing", "01/11/2013", 0.0},
        {"6 months: the savings rate", "01/12/2013", 10000.0 * 4.0 * 6 / 1200.0},
        {"11 months: the savings rate", "30/05/2014", 10000.0 * 4.0 * 11 / 1200.0},
        // 18 months earned only the completed year, never a rounded-up second.
        {"18 months: the 1-year rate less 1, then 6 months", "01/12/2014",
         quarterlyYear(7.2) + 10000.0 * 7.2 * 6 / 1200.0},
        // No 4-year deposit exists: four years take the 3-year rate.
        {"4 years 2 months: the 3-year rate less 1", "01/08/2017", 4 * quarterlyYear(7.3) + 10000.0 * 7.3 * 2 / 1200.0},
    };
    // Six months at the savings rate give 10,000 x 4 x 6 / 1200 = 200.00. Eighteen months give one
    // year at 8.2 - 1 = 7.2, 739.67, plus 360.00 for the six months, about 1099.67. 30/05/2014 is
    // one day short of a completed year and so still earns the savings rate.
    for (const Case& c : cases)
        EXPECT_NEAR(GetFDRate(dmy("01/06/2013"), 5, tenThousand, dmy(c.closed), {}, true), c.interest, 1e-6) << c.what;
}

TEST_F(RulesCalc, CompletedYearsEndTheDayBeforeTheAnniversary)
{
    // The end day itself counts as held, so the year from 15/03/2008 is full on 14/03/2009.
    EXPECT_EQ(CompletedYears(dmy("15/03/2008"), dmy("14/03/2009")), 1);
    EXPECT_EQ(CompletedYears(dmy("15/03/2008"), dmy("13/03/2009")), 0);
    EXPECT_EQ(CompletedYears(dmy("15/03/2008"), dmy("14/03/2008")), 0);
    // An end before the start can give a negative count, which callers must allow for.
    EXPECT_EQ(CompletedYears(dmy("15/03/2008"), dmy("13/03/2008")), -1);
    // A start on 29 February completes its year on 28 February when the next year has no leap day.
    EXPECT_EQ(CompletedYears(dmy("29/02/2008"), dmy("28/02/2009")), 1);
    EXPECT_EQ(CompletedYears(dmy("29/02/2008"), dmy("27/02/2009")), 0);
}

TEST_F(RulesCalc, NscPrematurePayoutByTheBandOfThePurchaseDate)
{
    // One band says what a deposited sum is worth when encashed between two month counts. Bands
    // that share a date form one table.
    auto band = [](const char* date, int start, int end, double deposited, double payable) {
        addRateRow("NSCPremature", {{"N_DATE", dmy(date)},
                                    {"N_StartMonth", dao::Variant(static_cast<std::uint8_t>(start))},
                                    {"N_EndMonth", dao::Variant(static_cast<std::uint8_t>(end))},
                                    {"N_AmountDeposited", dao::Currency::fromDouble(deposited)},
                                    {"N_AmountPayable", dao::Currency::fromDouble(payable)}});
    };
    // Purchases from 01/12/2011 on take this band, while one made in 2010 takes the two of
    // 01/03/2002. Month 36 belongs to the second of those and month 48 to neither.
    band("01/12/2011", 12, 35, 100, 105);
    band("01/03/2002", 36, 41, 100, 124.62);
    band("01/03/2002", 12, 35, 100, 103.5);
    struct Case {
        const char* purchased;
        const char* encashed;
        float payout;
    };
    const Case cases[] = {
        {"10/05/2010", "09/05/2011", 0.0F},                           // 11 whole months
        {"10/05/2010", "10/05/2011", 103.5F / 100.0F * 500.0F},       // 12: the first band
        {"10/05/2010", "10/05/2013", 124.62F / 100.0F * 500.0F},      // 36
        {"10/05/2010", "10/05/2014", 0.0F},                           // 48: no band
        {"10/05/2012", "10/05/2013", 105.0F / 100.0F * 500.0F},       // bought under the later table
        {"10/05/2001", "10/05/2003", 0.0F},                           // bought before every table
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GetNSCPrematValue(dmy(c.encashed), dmy(c.purchased), 500.0F), c.payout)
            << c.purchased << " to " << c.encashed;

    // A band with nothing deposited leaves no ratio to work with. The certificate below is held
    // for 12 months and lands in it, and the call must throw instead of returning a payout.
    band("01/01/2015", 12, 20, 0, 100);
    EXPECT_THROW(GetNSCPrematValue(dmy("10/05/2016"), dmy("10/05/2015"), 500.0F), dao::Error);
}

TEST_F(RulesCalc, TenYearNscReadsItsOwnPrematureTable)
{
    // The two tables differ in the payable amount alone, so the payout shows which one was read:
    // 615.70 for the ten-year issue, 600.00 for the other.
    const std::pair<const char*, double> tables[] = {{"NSCPremature", 120.0}, {"NSCPremature_10", 123.14}};
    for (const auto& [table, payable] : tables)
        addRateRow(table, {{"N_DATE", dmy("01/12/2011")},
                           {"N_StartMonth", dao::Variant(static_cast<std::uint8_t>(36))},
                           {"N_EndMonth", dao::Variant(static_cast<std::uint8_t>(41))},
                           {"N_AmountDeposited", dao::Currency::fromDouble(100)},
                           {"N_AmountPayable", dao::Currency::fromDouble(payable)}});
    struct Case {
        std::int16_t years;
        float payout;
    };
    // Bought 10/05/2012, encashed after 36 whole months.
    const Case cases[] = {{10, 123.14F / 100.0F * 500.0F}, {5, 120.0F / 100.0F * 500.0F}, {0, 120.0F / 100.0F * 500.0F}};
    // A term of 0 goes to the ordinary table just as 5 does.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GetNSCPrematValue(dmy("10/05/2015"), dmy("10/05/2012"), 500.0F, c.years), c.payout) << c.years;
    // Below 12 whole months the ten-year issue pays nothing either.
    EXPECT_FLOAT_EQ(GetNSCPrematValue(dmy("09/05/2013"), dmy("10/05/2012"), 500.0F, 10), 0.0F);
}

TEST_F(RulesCalc, KvpPrematurePayoutCountsAtLeastOneMonth)
{
    auto band = [](const char* date, int start, int end, double deposited, double payable) {
        addRateRow("KVPPremature", {{"KVP_Date", dmy(date)},
                                    {"KVP_StartMonth", dao::Variant(static_cast<std::uint8_t>(start))},
                                    {"KVP_EndMonth", dao::Variant(static_cast<std::uint8_t>(end))},
                                    {"KVP_AmountDeposited", dao::Currency::fromDouble(deposited)},
                                    {"KVP_AmountPayable", dao::Currency::fromDouble(payable)}});
    };
    // The first band starts at month 1, not 0, so a same-day encashment finds a band only because
    // its month count is raised to 1.
    band("18/11/2014", 30, 35, 1000, 1201);
    band("18/11/2014", 1, 29, 1000, 1000);
    EXPECT_FLOAT_EQ(GetKVPPrematValue(dmy("20/11/2014"), dmy("20/11/2014"), 5000.0F), 5000.0F);
    // Thirty months are the first of the upper band: 1201 / 1000 x 5000 = 6005.
    EXPECT_FLOAT_EQ(GetKVPPrematValue(dmy("20/05/2017"), dmy("20/11/2014"), 5000.0F), 1201.0F / 1000.0F * 5000.0F);
    // Thirty-six months lie past the last band, and the purchase of 2013 in the next check comes
    // before the table's date; both pay 0.
    EXPECT_FLOAT_EQ(GetKVPPrematValue(dmy("20/11/2017"), dmy("20/11/2014"), 5000.0F), 0.0F);
    EXPECT_FLOAT_EQ(GetKVPPrematValue(dmy("20/11/2015"), dmy("20/11/2013"), 5000.0F), 0.0F);
}

}  // namespace
}  // namespace kd::data::rules
