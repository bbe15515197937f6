// The time-deposit sheet's figures: the rate text, premature bands, dates
// and the plan's lines as the sheet prints them, at the published rates.
#include "td_rates_fixture.h"

#include <plans/sheet_figures.h>

#include <gtest/gtest.h>

#include <string>

namespace kd::plans::testing {
namespace {

// Runs the builder of scheme 7 directly, with no form and no report engine, and compares the
// figures as text.
class TdSheetFigures : public TdRatesFixture {
protected:
    static SheetFigures sheet(const char* date, const char* amount, int years)
    {
        SheetInputs in;
        in.scheme = 7;
        in.date = dmy(date);
        in.amount = money(amount);
        in.duration = static_cast<std::uint8_t>(years);
        // A function that returns a value cannot use ASSERT, so a null builder is reported here
        // and empty figures go back instead of a call through null.
        const SheetBuilder build = sheetBuilderFor(7);
        EXPECT_NE(build, nullptr);
        return build ? build(in) : SheetFigures();
    }
    static std::string text(const SheetValues& v, const char* token)
    {
        const auto it = v.find(token);
        if (it == v.end()) return "<none>";
        if (it->second.isDate()) return it->second.toDate().toDmy();
        return it->second.toString();
    }
};

// A band prints only when the term reaches its upper end, and it pays the rate of the term at its
// lower end: a three-year deposit shows 1 - 2 at the one-year 7.7 and 2 - 3 at the two-year 7.8,
// but not 3 - 5.
TEST_F(TdSheetFigures, PrematureBandsPrintUpToTheTermAtEachBandsRate)
{
    // 01/12/2011: 1 yr 7.7, 2 yrs 7.8, 3 yrs 8.0, 5 yrs 8.3.
    const std::string b12 = "* if PreMaturity between (1 - 2) yrs. the interest @ 7.7 % will be payable.";
    const std::string b23 = "* if PreMaturity between (2 - 3) yrs. the interest @ 7.8 % will be payable.";
    const std::string b35 = "* if PreMaturity between (3 - 5) yrs. the interest @ 8 % will be payable.";
    struct Case {
        int years;
        std::string first, second, third, words;
    };
    const Case cases[] = {
        {1, "", "", "", "One Yr."},
        {2, b12, "", "", "Two Yrs."},
        {3, b12, b23, "", "Three Yrs."},
        {5, b12, b23, b35, "Five Yrs."},
    };
    for (const Case& c : cases) {
        const SheetFigures f = sheet("01/12/2011", "10000", c.years);
        EXPECT_TRUE(f.printable);
        EXPECT_EQ(text(f.page, "FDPREMATINTRATE"), c.first) << c.years;
        EXPECT_EQ(text(f.page, "FDPREMATINTRATE3"), c.second) << c.years;
        EXPECT_EQ(text(f.page, "FDPREMATINTRATE5"), c.third) << c.years;
        EXPECT_EQ(text(f.page, "DURATION"), c.words) << c.years;
    }
}

// The yearly interest compounds the rate by quarters: 8.4 % is 2.1 % a quarter, 1.021 to the
// fourth power is 1.0866832, and on 100000 that gives 8668.32.
TEST_F(TdSheetFigures, RateDatesAndYearlyInterest)
{
    // The rate as entered (8.3 kept in single precision), two blanks after %.
    EXPECT_EQ(text(sheet("01/12/2011", "10000", 5).page, "INTRATE"), "8.3 %  Quarterly Compounded ");
    struct Case {
        const char* date;
        const char* amount;
        int years;
        const char* matDate;
        const char* yearInterest;
    };
    // The sheet's head and the plan count days differently. Here a rate starting on the proposed
    // day already applies (8.2 on 01/04/2012) and the leap-day deposit matures on 27/02/2009,
    // while BuildFDFlow takes the earlier 7.7 and 28/02/2009.
    const Case cases[] = {
        {"29/02/2008", "10000", 1, "27/02/2009", "639.80"},      // 6.25 % of 01/03/2003
        {"01/04/2012", "10000", 1, "31/03/2013", "845.56"},      // 8.2 % of its own day
        {"15/06/2013", "100000", 5, "14/06/2018", "8,668.32"},   // 8.4 %
        {"15/06/2024", "250000", 3, "14/06/2027", "18,228.21"},  // 7.1 % of 01/01/2024
    };
    for (const Case& c : cases) {
        const SheetFigures f = sheet(c.date, c.amount, c.years);
        EXPECT_EQ(text(f.page, "FDMATDATE"), c.matDate) << c.date;
        EXPECT_EQ(text(f.page, "FDYRINT"), c.yearInterest) << c.date;
    }
}

// Five yearly deposits and the closing line make the six rows. Amounts in the rows are grouped in
// lakhs, unlike the total-return text.
TEST_F(TdSheetFigures, PlanLinesAndTheClosingLine)
{
    const SheetFigures f = sheet("15/06/2013", "100000", 5);
    ASSERT_EQ(f.rows.size(), 6U);
    const SheetValues& first = f.rows[0];
    EXPECT_EQ(text(first, "FDACNTNO"), "1 [ 5 Yr.]");
    EXPECT_EQ(text(first, "FDSTARTDATE"), "15/06/2013");
    EXPECT_EQ(text(first, "FDDENOAMT"), "1,00,000.00");
    EXPECT_EQ(text(first, "FDMATAMT"), "1,00,000.00");
    EXPECT_EQ(text(first, "FDINTPAYABLE"), "8,668.32");
    EXPECT_EQ(text(first, "FDMATDT"), "14/06/2018");
    EXPECT_EQ(text(first, "FDDUR"), "5");
    // The interest is added up, not compounded from year to year: 100000 + 5 x 8668.32 =
    // 143341.60.
    EXPECT_EQ(text(first, "FNLFDMATAMT"), "1,43,341.60");  // five years of 8,668.32
    EXPECT_EQ(text(f.rows[1], "FDACNTNO"), "2 [ 3 Yr.]");
    EXPECT_EQ(text(f.rows[1], "FDPREVINT"), "8,668.32");
    // Of the 8668.32 received, 8600 goes into the second deposit and the rest stays in savings as
    // whole rupees.
    EXPECT_EQ(text(f.rows[1], "FDSBBAL"), "68.00");
    const SheetValues& last = f.rows[5];
    // The closing line opens no deposit, so these fields are blank, not zero.
    for (const char* t : {"FDACNTNO", "FDDENOAMT", "FDINTPAYABLE", "FDMATAMT", "FDMATDT", "FDDUR"})
        EXPECT_EQ(text(last, t), "") << t;
    EXPECT_EQ(text(last, "FDSTARTDATE"), "15/06/2018");
    EXPECT_EQ(text(last, "FDPREVINT"), "11,629.75");
    // The four deposits that mature on 14/06/2018: 100000 + 9450 + 10200 + 19600. The 8600 of the
    // second line matured a year earlier and was reinvested.
    EXPECT_EQ(text(last, "FDPREVMAT"), "1,39,250.00");
    EXPECT_EQ(text(last, "FDSBINT"), "4.00");
    EXPECT_EQ(text(last, "FDSBBAL"), "64.00");
    EXPECT_EQ(text(f.page, "FDTOTRETURN"), "11629.75 + 139250 + 64 = 150943.75");
}

// Starts with empty rate tables; a test adds the rows it needs.
class TdSheetOwnRates : public TdSheetFigures {
protected:
    bool shippedRates() const override { return false; }
};

// The four rows start on one day and differ in term, so the duration alone picks the row. Simple
// interest has one blank after the % and none at the end, the compounded modes two and one.
TEST_F(TdSheetOwnRates, YearlyAndMonthlyRowsSayTheirOwnCompounding)
{
    addTdRow("01/04/2010", 1, 8.5F, 1);
    addTdRow("01/04/2010", 2, 8.5F, 4);
    addTdRow("01/04/2010", 3, 8.25F, 2);
    addTdRow("01/04/2010", 5, 9.0F, 0);
    EXPECT_EQ(text(sheet("01/05/2010", "1000", 1).page, "INTRATE"), "8.5 %  Yearly Compounded ");
    EXPECT_EQ(text(sheet("01/05/2010", "1000", 2).page, "INTRATE"), "8.5 %  Monthly Compounded ");
    EXPECT_EQ(text(sheet("01/05/2010", "1000", 3).page, "INTRATE"), "8.25 %  Half Yearly Compounded ");
    EXPECT_EQ(text(sheet("01/05/2010", "1000", 5).page, "INTRATE"), "9 % Simple");
}

// INTRATE must be present but empty, while the band line still prints, at 0 %. No interest comes
// in after the first year, so no line is written for it and two rows remain.
TEST_F(TdSheetOwnRates, NoRateStillPrintsThePlanAtNoInterest)
{
    const SheetFigures f = sheet("15/06/2013", "10000", 2);
    EXPECT_TRUE(f.printable);
    EXPECT_EQ(text(f.page, "INTRATE"), "");
    EXPECT_EQ(text(f.page, "FDYRINT"), "0.00");
    EXPECT_EQ(text(f.page, "FDPREMATINTRATE"),
              "* if PreMaturity between (1 - 2) yrs. the interest @ 0 % will be payable.");
    ASSERT_EQ(f.rows.size(), 2U);
    EXPECT_EQ(text(f.rows[0], "FNLFDMATAMT"), "10,000.00");
    EXPECT_EQ(text(f.page, "FDTOTRETURN"), "0 + 10000 + 0 = 10000");
}

}  // namespace
}  // namespace kd::plans::testing
