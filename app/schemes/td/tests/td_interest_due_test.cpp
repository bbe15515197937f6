// The interest a running TD account owes on a day, on the shipped rate rows:
// the yearly interest dates passed, the day the first undrawn year fell due
// and the interest of the years elapsed (each year's interest being the
// deposit compounded quarterly for a year, paid out yearly, as the post
// office publishes it: 10,000 for five years at 7.5% pays 771.36 a year).

#include "rules_rates_fixture.h"

#include <td/interest_due.h>

#include <kd/data/rates_source.h>

#include <string>

namespace kd::schemes::td {
namespace {

class TdInterestDue : public data::testing::RulesRatesFixture {
protected:
    void SetUp() override
    {
        RulesRatesFixture::SetUp();
        if (HasFatalFailure()) return;
        data::rates::addRatesSourceRows(
            gdbRates, data::rates::readRatesSource(std::string(KD_TD_SHIPPED_RATES) + "/FD_InterestRates.csv"));
    }
    static dao::Date on(const char* text) { return *text ? dmy(text) : dao::Date(); }
};

TEST_F(TdInterestDue, YearsPassedDueDateAndInterestOfTheYearsElapsed)
{
    struct Case {
        const char* what;
        const char* passed;
        int term;
        const char* amount;
        const char* drawnUpto;  // "" while none drawn
        const char* asOf;
        int years;
        const char* dueFrom;
        const char* interest;
    };
    const Case cases[] = {
        // 6.7% for five years from 1.4.2020: 687.02 a year.
        {"two years, none drawn", "01/04/2021", 5, "10000", "", "01/04/2023", 2, "01/04/2022", "1374.04"},
        {"a year since the last drawing", "01/04/2021", 5, "10000", "01/04/2022", "01/04/2023", 1, "01/04/2023",
         "687.02"},
        // 7.5% for five years from 1.1.2024.
        {"the published payout", "15/01/2024", 5, "10000", "", "15/01/2025", 1, "15/01/2025", "771.36"},
        // 5.5% for two years from 1.4.2020.
        {"fifty thousand for two years", "10/08/2020", 2, "50000", "", "10/08/2022", 2, "10/08/2021", "5614.48"},
        // Past maturity the term's years alone earn: 7.0% for three years from 1.1.2019.
        {"past maturity", "15/06/2019", 3, "10000", "", "20/08/2022", 3, "15/06/2020", "2155.77"},
        // Drawn up to the day before maturity, every year is paid: nothing
        // more is due, though a yearly date has passed since.
        {"drawn to the day before maturity", "01/04/2022", 2, "10000", "31/03/2024", "05/04/2025", 1, "31/03/2025",
         "0"},
        // The last year of the term still earns when asked after maturity.
        {"the last year asked after maturity", "01/04/2021", 5, "10000", "01/04/2025", "10/04/2026", 1,
         "01/04/2026", "687.02"},
        // No four-year rows are published: nothing earned, the dates still count.
        {"no rate row for the term", "01/04/2021", 4, "10000", "", "01/04/2023", 2, "01/04/2022", "0"},
        {"opened before every rate row", "01/01/1990", 1, "10000", "", "01/01/1991", 1, "01/01/1991", "0"},
    };
    for (const Case& c : cases) {
        const TDDueInterest due = TDInterestDueOn(on(c.passed), static_cast<std::uint8_t>(c.term),
                                                  *dao::Currency::parse(c.amount), on(c.drawnUpto), on(c.asOf));
        EXPECT_EQ(due.yearCount, c.years) << c.what;
        EXPECT_EQ(due.dueFrom, on(c.dueFrom)) << c.what;
        EXPECT_EQ(due.interest, *dao::Currency::parse(c.interest)) << c.what;
    }
}

TEST_F(TdInterestDue, YearlyDatesStepByYearsOf365Or366Days)
{
    struct Case {
        const char* base;
        const char* asOf;
        int years;
        const char* dueFrom;
    };
    const Case cases[] = {
        // 365 days, yet the next yearly date is 1 March 2024.
        {"01/03/2023", "29/02/2024", 0, "01/03/2024"},
        {"01/03/2023", "01/03/2024", 1, "01/03/2024"},
        // A yearly date on the day itself counts.
        {"01/04/2021", "01/04/2022", 1, "01/04/2022"},
        {"01/04/2021", "31/03/2022", 0, "01/04/2022"},
        // From 29 February: the next yearly date is 366 days on (1 March), the
        // calendar year gives 28 February.
        {"29/02/2024", "28/02/2025", 0, "28/02/2025"},
        {"29/02/2024", "01/03/2025", 1, "28/02/2025"},
        {"10/05/2020", "10/05/2025", 5, "10/05/2021"},
        // Nothing passed: a day before the base.
        {"10/05/2020", "01/01/2020", 0, "10/05/2021"},
    };
    for (const Case& c : cases) {
        // The base is the pass date while nothing was drawn, else the drawing's date.
        const TDDueInterest fromPass = TDInterestDueOn(on(c.base), 5, *dao::Currency::parse("1000"), {}, on(c.asOf));
        EXPECT_EQ(fromPass.yearCount, c.years) << c.base << " to " << c.asOf;
        EXPECT_EQ(fromPass.dueFrom, on(c.dueFrom)) << c.base << " to " << c.asOf;
        const TDDueInterest fromDrawing =
            TDInterestDueOn(on("01/01/2019"), 5, *dao::Currency::parse("1000"), on(c.base), on(c.asOf));
        EXPECT_EQ(fromDrawing.yearCount, c.years) << c.base << " to " << c.asOf;
        EXPECT_EQ(fromDrawing.dueFrom, on(c.dueFrom)) << c.base << " to " << c.asOf;
    }
    EXPECT_EQ(TDInterestBase(on("01/04/2021"), {}), on("01/04/2021"));
    EXPECT_EQ(TDInterestBase(on("01/04/2021"), on("01/04/2022")), on("01/04/2022"));
}

}  // namespace
}  // namespace kd::schemes::td
