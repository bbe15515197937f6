// What a maturing TD, MIS and SCSS account pays out, on the shipped rates,
// against the post office's published rates worked by hand: a TD's yearly
// interest compounded quarterly, an MIS's monthly 1,00,000 x rate / 1200 in
// whole rupees, an SCSS's quarterly 1,00,000 x rate / 400 and its broken
// days x rate / 36500 in whole rupees; and the PPF year label.
#include "matinti_fixture.h"

#include <letters/maturity_values.h>

namespace kd::letters::testing {
namespace {

using MaturityValues = MatIntiTest;

TEST_F(MaturityValues, ATDPaysItsDepositHeldInterestAndTheYearsNotDrawn)
{
    struct Case {
        const char *pass, *matures, *drawnTo;
        int term;
        const char *held, *value;
    };
    const Case cases[] = {
        {"10/04/2023", "09/04/2028", "", 5, "0", "13856.80"},          // 7.5 %: 771.36 a year, five years
        {"10/04/2023", "09/04/2028", "09/04/2027", 5, "250", "11021.36"},  // four drawn, 250 held
        {"20/04/2027", "19/04/2028", "", 1, "0", "10708.06"},          // 6.9 % for one year
        {"15/04/2020", "14/04/2023", "", 3, "0", "11684.35"},          // 5.5 %: 561.45 a year, three years
        {"10/04/2023", "09/04/2028", "09/04/2028", 5, "0", "10000"},   // all drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pass) + " " + c.drawnTo);
        EXPECT_EQ(tdMaturityValue({.pass = miDmy(c.pass),
                                   .term = static_cast<std::uint8_t>(c.term),
                                   .deposit = miRs("10000"),
                                   .interestBal = miRs(c.held),
                                   .maturity = miDmy(c.matures),
                                   .intUpto = *c.drawnTo ? miDmy(c.drawnTo) : dao::Date()}),
                  miRs(c.value));
    }
}

TEST_F(MaturityValues, AnMISPaysItsMaturityAmountBalanceAndThePayoutsToCome)
{
    struct Case {
        const char *pass, *matures, *drawnTo, *balance, *value;
    };
    const Case cases[] = {
        {"05/04/2023", "05/04/2028", "05/01/2028", "617", "102468"},  // 7.4 %: three of 617 to come, one held
        {"05/04/2023", "05/04/2028", "05/04/2028", "0", "100000"},    // all drawn
        {"15/04/2020", "15/04/2025", "15/10/2024", "0", "103300"},    // 6.6 %: six of 550
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        EXPECT_EQ(misMaturityValue({.pass = miDmy(c.pass),
                                    .deposit = miRs("100000"),
                                    .maturityAmount = miRs("100000"),
                                    .interestBal = miRs(c.balance),
                                    .maturity = miDmy(c.matures),
                                    .intUpto = miDmy(c.drawnTo)}),
                  miRs(c.value));
    }
}

TEST_F(MaturityValues, AnSCSSPaysItsDepositBalanceLastQuarterAndBrokenDays)
{
    struct Case {
        const char *pass, *matures, *drawnTo, *balance, *value;
    };
    const Case cases[] = {
        // 8.2 %: 2,050 to 31 March, 14 days 314.52 as 315.
        {"15/04/2023", "14/04/2028", "31/12/2027", "0", "102365"},
        // 7.4 %: 1,850 to 31 March, 14 days 283.84 as 284, and 1,850 held.
        {"15/04/2020", "14/04/2025", "31/12/2024", "1850", "103984"},
        // Before the launch no rate is in force: nothing added.
        {"01/08/2004", "31/07/2009", "31/12/2008", "0", "100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pass);
        EXPECT_EQ(scssMaturityValue({.pass = miDmy(c.pass),
                                     .deposit = miRs("100000"),
                                     .interestBal = miRs(c.balance),
                                     .maturity = miDmy(c.matures),
                                     .intUpto = miDmy(c.drawnTo)}),
                  miRs(c.value));
    }
}

TEST_F(MaturityValues, APPFAccountShowsTheYearOfItsLastInterestCredit)
{
    EXPECT_EQ(ppfLastInterestYear(41), "2026 - 2027");  // the last year has none: the one before
    EXPECT_EQ(ppfLastInterestYear(42), "2027 - 2028");
    EXPECT_EQ(ppfLastInterestYear(43), "    -    ");  // a lone year without interest
    EXPECT_EQ(ppfLastInterestYear(44), "");           // no years
}

}  // namespace
}  // namespace kd::letters::testing
