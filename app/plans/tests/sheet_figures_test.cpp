// The sheet figures of each scheme, worked out from rates the tests store,
// against the post office's published figures and rules.
#include "sheet_fixture.h"

#include <plans/sheet_figures.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::plans::testing {
namespace {

using Row = dao::RowValues;

// Helpers that store rate rows under the column names of each scheme's tables, so a test states
// only dates and figures. Each test stores or loads the rates it needs, and a sheet sees nothing
// else.
class SheetFiguresTest : public SheetFiles {
protected:
    // The table is a parameter because the ten-year NSC has a table of its own with the same NSC
    // column names.
    static void nscRate(const char* table, const char* from, double rate, double years, double value)
    {
        rate_(table, "NSC", from, rate, years, value);
    }
    // Builds the column names from the prefix: "NSC" gives NSC_InterestDate, NSC_InterestRates and
    // so on.
    static void rate_(const char* table, const std::string& p, const char* from, double rate, double years,
                      double value)
    {
        SheetFiles::rate(table, Row{{p + "_InterestDate", shDmy(from)},
                                    {p + "_InterestRates", rate},
                                    {p + "_NoOfYears", years},
                                    {p + "_MaturityValue", value}});
    }
    // `payable` and the two rebates are per 10 of monthly instalment. With 730.50, an instalment
    // of 500 matures at 50 x 730.50 = 36,525.00. The rebates and the withdrawal rate default to 0
    // for tests that do not look at them.
    static void rdRate(const char* from, double rate, double payable, double rebate6 = 0, double rebate12 = 0,
                       double withdrawal = 0)
    {
        SheetFiles::rate("RDIntRates", Row{{"Date_wef", shDmy(from)},
                                           {"RD_INTRATES", rate},
                                           {"RD_AmountPayable", payable},
                                           {"RD_RebateInterest", rebate6},
                                           {"RD_RebateInterest1", rebate12},
                                           {"RD_WInterest", withdrawal}});
    }
    // One row of the death table: the amount returned after `month` months, per 10 of instalment.
    static void death(const char* from, int month, const char* amount)
    {
        SheetFiles::rate("RD_RetAmtDeath",
                         Row{{"Date_EFROM", shDmy(from)}, {"Month", month}, {"Amount_Payable", shMoney(amount)}});
    }
    // For the MIS and SCSS tables, which share the same two column names.
    static void dateRate(const char* table, const char* from, double rate)
    {
        SheetFiles::rate(table, Row{{"Date_efrom", shDmy(from)}, {"Int_Rate", rate}});
    }
    // Collects one token from each row, top to bottom, so that a whole printed column can be
    // compared at once, its length included.
    static std::vector<std::string> column(const SheetFigures& f, const std::string& token)
    {
        std::vector<std::string> out;
        for (const SheetValues& row : f.rows) out.push_back(text(row, token));
        return out;
    }
};

// ---- NSC, KVP, PPF

// The shipped tables hold one row a month from 12 to 35 months: the face
// value and simple interest at the savings rate of the band set's date
// (5.5 % from 1992, 4.5 % from 1999, 3.5 % from 2001, 4 % from 2011). On
// 10000: 12 months pay 10000 x (1 + r), 35 months 10000 x (1 + 35r/12).
TEST_F(SheetFiguresTest, NscMonthlyBandsOfOneRateReadAsOneLine)
{
    // Uses the shipped tables in place of made-up rows, because the point is how their many
    // monthly rows fold into one line.
    for (const char* t : {"NSCInterestRates", "NSCPremature"}) shipped(t);
    struct Case {
        const char* date;
        const char* paid;
        const char* years;
    };
    // Each date falls under another savings rate. For 1995, 5.5 % makes 10,550.00 after 12 months,
    // and 35 months add 35 x 5.5 / 12 = 16.0417 %, which makes 11,604.17.
    for (const Case& c : std::vector<Case>{{"15/06/1995", "10,550.00 to 11,604.17", "6 Years"},
                                           {"15/06/1999", "10,450.00 to 11,312.50", "6 Years"},
                                           {"15/06/2010", "10,350.00 to 11,020.83", "6 Years"},
                                           {"15/06/2012", "10,400.00 to 11,166.67", "5 Years"}}) {
        SCOPED_TRACE(c.date);
        const SheetFigures f = nscSheetFigures(inputs(2, c.date, "10000", 6));
        ASSERT_TRUE(f.printable);
        // The term comes from the rate row: the inputs ask for 6 years each time, yet the 2012
        // sheet says 5.
        EXPECT_EQ(text(f.page, "NOOFYEAR"), c.years);
        // The table stops at three years: no line claims what is paid after.
        EXPECT_EQ(column(f, "NSCMNTHRANGE"),
                  (std::vector<std::string>{"1 year or more but less than 3 years."}));
        EXPECT_EQ(column(f, "NSCAMTPAYBLE"), (std::vector<std::string>{c.paid}));
    }
    // 1601 per 1000 gives 16010 on 10000, due on the same day six years later.
    const SheetFigures f = nscSheetFigures(inputs(2, "15/06/2010", "10000", 6));
    EXPECT_EQ(text(f.page, "INTRATE"), "8 %");
    EXPECT_EQ(text(f.page, "NSCMATAMT"), "16010.00");
    EXPECT_EQ(text(f.page, "NSCMATDATE"), "15/06/2016");
}

// The ten-year tables: the monthly rows up to three years, then the
// gazette's half-yearly rows per 100 (123.14 at three years...).
TEST_F(SheetFiguresTest, TenYearNscReadsOnlyItsTablesWhateverTermItsRowCarries)
{
    // The ordinary tables are loaded too, so that a wrong turn into them would find rows and show
    // up as wrong figures.
    for (const char* t : {"NSCInterestRates", "NSCPremature", "NSCPremature_10"}) shipped(t);
    // A ten-year row that says 6 years: the lookup's term must not turn the
    // rest of the sheet into an ordinary NSC.
    nscRate("NSCInterestRates_10", "01/12/2011", 8.7, 6, 2335);

    // The last argument, 10, is what asks for the ten-year certificate.
    const SheetFigures f = nscSheetFigures(inputs(2, "10/01/2012", "1000", 10));
    ASSERT_TRUE(f.printable);
    EXPECT_EQ(text(f.page, "INTRATE"), "8.7 %");
    // The date follows the 6 years of the stored row, while the words on the next line follow the
    // 10 years asked for.
    EXPECT_EQ(text(f.page, "NSCMATDATE"), "10/01/2018");
    EXPECT_EQ(text(f.page, "NOOFYEAR"), "10 Years");
    EXPECT_EQ(text(f.page, "NSCMATAMT"), "2335.00");
    // The monthly rows below three years share one line; from there on each half-year has its own.
    EXPECT_EQ(column(f, "NSCMNTHRANGE"),
              (std::vector<std::string>{"1 year or more but less than 3 years.",
                                        "3 years or more but less than 3 years 6 months.",
                                        "3 years 6 months or more but less than 4 years.",
                                        "4 years or more but less than 4 years 6 months.",
                                        "4 years 6 months or more but less than 5 years.",
                                        "5 years or more but less than 5 years 6 months.",
                                        "5 years 6 months or more but less than 6 years."}));
    // The first line runs from 1000 x 1.04 to 1000 x (1 + 35 x 0.04 / 12). The others are ten
    // times the rows per 100, as in 123.14 to 1,231.40.
    EXPECT_EQ(column(f, "NSCAMTPAYBLE"),
              (std::vector<std::string>{"1,040.00 to 1,116.67", "1,231.40", "1,274.90", "1,319.90",
                                        "1,366.50", "1,438.10", "1,491.30"}));
}

// A missing rate and missing bands are told apart: the first has a text with the date, the second
// leaves the refusal empty.
TEST_F(SheetFiguresTest, NscWithoutARateOrBandsInForceIsRefused)
{
    nscRate("NSCInterestRates", "01/04/2010", 8.0, 6, 1601);
    // One day before the only rate row, so no rate applies yet.
    const SheetFigures early = nscSheetFigures(inputs(2, "31/03/2010", "1000"));
    EXPECT_FALSE(early.printable);
    EXPECT_EQ(early.refusal, "No NSC interest rate is in force on 31/03/2010.");
    // A rate but no bands: "No Entry Found" (no refusal text of its own).
    const SheetFigures noBands = nscSheetFigures(inputs(2, "01/04/2010", "1000"));
    EXPECT_FALSE(noBands.printable);
    EXPECT_EQ(noBands.refusal, "");
}

// Covers singular and plural, a part that is zero and so left out, and months of zero or less,
// which give an empty text.
TEST(SheetDurationText, MonthsInYearsAndMonths)
{
    const std::vector<std::pair<int, const char*>> cases{
        {30, "2 years 6 months"}, {6, "6 months"}, {36, "3 years"},
        {13, "1 year 1 month"},   {12, "1 year"},  {1, "1 month"},
        {25, "2 years 1 month"},  {0, ""},         {-4, ""}};
    // The months are streamed so that a failure names its case.
    for (const auto& [months, expected] : cases) EXPECT_EQ(DurationText(months), expected) << months;
}

// Many cases stand on both sides of a change, such as 23/04/1992 and 24/04/1992, to pin the first
// day of each term. The dates from 01/12/2011 until 18/11/2014 have no term, only the text that
// the certificate is not on sale.
TEST(SheetKvpTerm, PublishedTermsByDateOfPurchase)
{
    const std::vector<std::pair<const char*, const char*>> cases{
        {"23/04/1992", "Five Years And Six Months"},  {"24/04/1992", "Five Years"},
        {"01/09/1993", "Five Years"},                 {"02/09/1993", "Five Years And Six Months"},
        {"01/01/1999", "Six Years"},                  {"14/01/2000", "Six Years"},
        {"15/01/2000", "Six Years And Six Months"},   {"01/03/2001", "Seven Years And Three Months"},
        {"01/03/2002", "Seven Years And Eight Months"}, {"28/02/2003", "Seven Years And Eight Months"},
        {"01/03/2003", "Eight Years And Seven Months"}, {"30/11/2011", "Eight Years And Seven Months"},
        {"01/12/2011", "Not on sale (discontinued from 01/12/2011)"},
        {"18/11/2014", "Eight Years And Four Months"}, {"01/04/2016", "Nine Years And Two Months"},
        {"01/07/2019", "Nine Years And Five Months"},  {"01/04/2020", "Ten Years And Four Months"},
        {"01/01/2023", "Ten Years"},                   {"01/04/2023", "Nine Years And Seven Months"},
    };
    for (const auto& [date, expected] : cases) EXPECT_EQ(kvpTermText(shDmy(date)), expected) << date;
}

// The shipped tables of 18/11/2014 and 01/07/2019: nothing the first year
// (left blank), 4 % simple a month to 29 months (one line), then the
// gazette's half-yearly rows per 1000 to maturity (100 and 113 months).
TEST_F(SheetFiguresTest, KvpBandsOfTheShippedTablesInYearsAndMonths)
{
    // Both tables are needed: the rate and maturity come from the first, the bands from the
    // second.
    for (const char* t : {"KVPInterestRates", "KVPPremature"}) shipped(t);
    const SheetFigures f = kvpSheetFigures(inputs(3, "01/01/2015", "5000"));
    ASSERT_TRUE(f.printable);
    EXPECT_EQ(text(f.page, "INTRATE"), "8.7 %");
    // 100 months are 8 years and 4 months, which is also where the last band below ends.
    EXPECT_EQ(text(f.page, "KVPDUR"), "Eight Years And Four Months");
    EXPECT_EQ(text(f.page, "KVPMATAMT"), "10000");
    // The blank first entry is the first year, in which nothing is paid. Its row stays in the
    // list, so the positions of both columns keep matching.
    EXPECT_EQ(column(f, "KVPMNTHRANGE"),
              (std::vector<std::string>{"", "1 year or more but less than 2 years 6 months",
                                        "2 years 6 months or more but less than 3 years",
                                        "3 years or more but less than 3 years 6 months",
                                        "3 years 6 months or more but less than 4 years",
                                        "4 years or more but less than 4 years 6 months",
                                        "4 years 6 months or more but less than 5 years",
                                        "5 years or more but less than 5 years 6 months",
                                        "5 years 6 months or more but less than 6 years",
                                        "6 years or more but less than 6 years 6 months",
                                        "6 years 6 months or more but less than 7 years",
                                        "7 years or more but less than 7 years 6 months",
                                        "7 years 6 months or more but less than 8 years",
                                        "8 years or more but less than 8 years 4 months"}));
    // 5000 x 1248/1200, 5000 x 1316/1200; 5 x 1201... 5 x 1798.
    EXPECT_EQ(column(f, "KVPAMTPAYBLE"),
              (std::vector<std::string>{"", "5200.00 to 5483.33", "6005.00", "6230.00", "6465.00", "6705.00",
                                        "6955.00", "7215.00", "7485.00", "7765.00", "8055.00", "8355.00",
                                        "8665.00", "8990.00"}));

    const SheetFigures later = kvpSheetFigures(inputs(3, "01/08/2019", "5000"));
    // Two rows more than the earlier sheet: the blank year, the line to 30 months, 13 half-years
    // up to 108 months and the short band to 113.
    ASSERT_EQ(later.rows.size(), 16u);
    EXPECT_EQ(text(later.rows[1], "KVPAMTPAYBLE"), "5200.00 to 5483.33");
    // Row 2 starts at 30 months and each later row 6 months on, so row 14 starts at 30 + 12 x 6 =
    // 102 months, or 8 years 6 months.
    EXPECT_EQ(text(later.rows[14], "KVPMNTHRANGE"), "8 years 6 months or more but less than 9 years");
    EXPECT_EQ(text(later.rows[14], "KVPAMTPAYBLE"), "8610.00");
    EXPECT_EQ(text(later.rows[15], "KVPMNTHRANGE"), "9 years or more but less than 9 years 5 months");
    // The last band is cut at maturity: it covers 5 months, not 6.
    EXPECT_EQ(text(later.rows[15], "KVPAMTPAYBLE"), "8890.00");
}

// The yearly limits come from built-in rules by date; the tables stored here supply only the
// interest rate.
TEST_F(SheetFiguresTest, PpfRulesFollowTheBuiltYearlyLimits)
{
    SheetFiles::rate("PPFIntCommRates", Row{{"Date_wef", shDmy("01/03/2002")}, {"PPF_IntRate", 9.0}});
    SheetFiles::rate("PPFIntCommRates", Row{{"Date_wef", shDmy("01/04/2014")}, {"PPF_IntRate", 8.7}});
    struct Case {
        const char* date;
        const char* rate;
        const char* least;
        const char* most;
        const char* fee;
        const char* tax;
    };
    // The dates show that the limits change separately. The maximum is already 70,000 on
    // 14/11/2002 with the minimum still 100; a day later the minimum turns to 500 and the fee to
    // 50.
    for (const Case& c : std::vector<Case>{
             {"31/03/2002", "9 %", "100", "60,000", "10", "60000"},
             {"14/11/2002", "9 %", "100", "70,000", "10", "70000"},
             {"15/11/2002", "9 %", "500", "70,000", "50", "70000"},
             {"01/04/2014", "8.7 %", "500", "1,50,000", "50", "150000"},
         }) {
        SCOPED_TRACE(c.date);
        const SheetFigures f = ppfSheetFigures(inputs(6, c.date, "1000"));
        ASSERT_TRUE(f.printable);
        // The figures sit on the page; the single row is what makes the sheet print once.
        EXPECT_EQ(f.rows.size(), 1u);
        EXPECT_EQ(text(f.page, "INTRATE"), c.rate);
        EXPECT_EQ(text(f.page, "PPFMINDENO"), std::string("* Minimum Rs. ") + c.least + "/- in a financial year.");
        EXPECT_EQ(text(f.page, "PPFMAXDENO"),
                  std::string("* Maximum ") + c.most + " in a financial year in maximum 12 installments.");
        // The arrears for a missed year equal the minimum subscription of the date, hence c.least
        // a second time.
        EXPECT_EQ(text(f.page, "PPFDEFAULT"), std::string("Allowed by payment of a fee Rs. ") + c.fee +
                                                  "/- for each year default alongwith arrears of subscription of Rs. " +
                                                  c.least + "/- for each year.");
        // The same limit as the maximum, but printed without grouping commas, so it has a column
        // of its own in the cases.
        EXPECT_EQ(text(f.page, "PPFTAXDTL"), std::string("1) Contribution paid out up to ") + c.tax +
                                                 " qualify for rebate under section - 88 of the Income Tax Act.");
    }
    // The day before the first stored rate.
    EXPECT_FALSE(ppfSheetFigures(inputs(6, "28/02/2002", "1000")).printable);
}

// ---- RD

TEST_F(SheetFiguresTest, RdDatesFromTheFirstDeposit)
{
    // Older than each start date below, so one rate row serves the whole test.
    rdRate("01/01/2000", 7.5, 730.50);
    struct Case {
        const char* start;
        const char* matures;
        const char* ext1;
        const char* ext5;
        const char* one;
        const char* three;
    };
    // An account matures five years after its first deposit less one day, and each extension adds
    // a year. A start on 29/02/2008 goes two ways: the maturity counts from 28/02/2013 and gives
    // 27/02/2013, while the date one year on becomes 01/03/2009.
    for (const Case& c : std::vector<Case>{
             {"15/03/2010", "14/03/2015", "14/03/2016", "14/03/2020", "15/03/2011", "15/03/2013"},
             {"29/02/2008", "27/02/2013", "27/02/2014", "27/02/2018", "01/03/2009", "01/03/2011"},
             {"15/01/2008", "14/01/2013", "14/01/2014", "14/01/2018", "15/01/2009", "15/01/2011"},
             {"15/03/2007", "14/03/2012", "14/03/2013", "14/03/2017", "15/03/2008", "15/03/2010"},
         }) {
        SCOPED_TRACE(c.start);
        const SheetFigures f = rdSheetFigures(inputs(5, c.start, "500"));
        EXPECT_EQ(text(f.page, "RDMATDATE"), c.matures);
        EXPECT_EQ(text(f.page, "EXTMATYR1"), c.ext1);
        EXPECT_EQ(text(f.page, "EXTMATYR5"), c.ext5);
        EXPECT_EQ(text(f.page, "DATEAFTERONEYEAR"), c.one);
        EXPECT_EQ(text(f.page, "DATEAFTERTHREEYEAR"), c.three);
    }
    // Three years beyond the maturity of 14/03/2015.
    EXPECT_EQ(text(rdSheetFigures(inputs(5, "15/03/2010", "500")).page, "EXTMATYR3"), "14/03/2018");
}

// Uses round figures per 10 of instalment, so each result for an instalment of 100 is ten times
// the stored one.
TEST_F(SheetFiguresTest, RdMaturityExtensionsRebatesAndFee)
{
    rdRate("01/04/2002", 8.0, 1000, 1.0, 4.0, 10.5);
    death("01/04/2002", 12, "120.50");
    const SheetFigures f = rdSheetFigures(inputs(5, "15/03/2005", "100"));
    ASSERT_TRUE(f.printable);
    EXPECT_EQ(text(f.page, "INTRATE"), "8% Quarterly Compound");
    EXPECT_EQ(text(f.page, "RDWDRLINTRATE"), "10.5%");
    // 100 / 10 x 1000.
    EXPECT_EQ(text(f.page, "RDMATAMT"), "10,000.00");
    // Extended without further deposits: 10,000 over four quarters at 2 % comes to 10,824.32,
    // shown in whole rupees.
    EXPECT_EQ(text(f.page, "WEXTNMATAMT1"), "10,824.00");
    // Extended with the monthly 100 going on: a quarter earns 2 % of the balance plus 4.00 on its
    // three new instalments. The balances are 10,504.00, 11,018.08, 11,542.44 and 12,077.29.
    EXPECT_EQ(text(f.page, "DEXTNMATAMT1"), "12,077.29");
    // The rebates are the stored 1.0 and 4.0 times 10, for 6 and 12 instalments paid ahead.
    EXPECT_EQ(text(f.page, "RDMNTHREBATE"), "10.00");
    EXPECT_EQ(text(f.page, "RDYRREBATE"), "40.00");
    EXPECT_EQ(f.page.at("RDPANELTY").toCurrency(), shMoney("1"));
    // Month, slash and ten times 120.50, padded to 13 characters and closed by a colon and a
    // space.
    EXPECT_EQ(text(f.page, "RDDTHMAT1"), "12/1205.00   : ");

    // Stored second but dated earlier. For a start on 01/06/2001 the row of 2002 is not yet in
    // force, so this one must be picked.
    rdRate("01/01/2000", 7.5, 730.50);
    EXPECT_EQ(text(rdSheetFigures(inputs(5, "01/06/2001", "500")).page, "RDMATAMT"), "36,525.00");
}

// Entries are packed into lines of 88 characters, and none may be cut in two at a line's end.
TEST_F(SheetFiguresTest, RdDeathLinesKeepEveryAmountWhole)
{
    rdRate("01/01/2000", 7.5, 730.50);
    // Months 10 to 60 in steps of 2 are 26 entries: four lines of six and two entries left for the
    // fifth.
    for (int m = 10; m <= 60; m += 2) death("01/01/2000", m, "12.00");
    const SheetFigures two = rdSheetFigures(inputs(5, "01/06/2001", "10"));
    // Six 15-character entries make a line of exactly 88.
    const std::string first = text(two.page, "RDDTHMAT1");
    // Six entries would take 90 characters; the last drops its closing colon and space, which
    // leaves 88.
    EXPECT_EQ(first.size(), 88u);
    EXPECT_EQ(first,
              "10/12.00     : 12/12.00     : 14/12.00     : 16/12.00     : 18/12.00     : 20/12.00     ");
    EXPECT_EQ(text(two.page, "RDDTHMAT5"), "58/12.00     : 60/12.00     : ");
    EXPECT_EQ(text(two.page, "RDDTHMAT6"), "<none>");
    EXPECT_TRUE(two.notes.empty());
}

// Entries of other widths than 15 characters: shorter ones must not squeeze in a part of the next,
// and a longer one must keep all its digits.
TEST_F(SheetFiguresTest, RdDeathLinesOfOneDigitMonthsAndLongAmounts)
{
    rdRate("01/01/2000", 7.5, 730.50);
    // A one-digit month makes an entry of 14 characters. Six take 84, so the seventh has no room,
    // and the first line is filled up with blanks to 88.
    for (int m = 1; m <= 7; ++m) death("01/01/2000", m, "10.00");
    death("01/01/2000", 20, "1234567.89");
    const SheetFigures f = rdSheetFigures(inputs(5, "01/06/2001", "100"));
    // A seventh one-digit entry does not fit and starts the next line whole.
    EXPECT_EQ(text(f.page, "RDDTHMAT1"),
              "1/100.00    : 2/100.00    : 3/100.00    : 4/100.00    : 5/100.00    : 6/100.00          ");
    // Ten times 1234567.89 makes an entry of 14 characters, past the usual padding of 13, so it
    // prints whole and without blanks.
    EXPECT_EQ(text(f.page, "RDDTHMAT2"), "7/100.00    : 20/12345678.90: ");
}

// Two limits of the death table: more lines than the sheet prints, and no table for the date. In
// both cases the sheet still prints and a note says what is absent.
TEST_F(SheetFiguresTest, RdDeathTableOfManyLinesAndNoTable)
{
    rdRate("01/01/2000", 7.5, 730.50);
    // 90 months at six to a line give 15 lines.
    for (int m = 10; m <= 99; ++m) death("01/01/2000", m, "12.00");
    const SheetFigures many = rdSheetFigures(inputs(5, "01/06/2001", "10"));
    ASSERT_TRUE(many.printable);
    // The values hold all 15 lines although 10 are printed. As the last line it keeps its closing
    // colon and space.
    EXPECT_EQ(text(many.page, "RDDTHMAT15"), "94/12.00     : 95/12.00     : 96/12.00     : 97/12.00     : "
                                             "98/12.00     : 99/12.00     : ");
    EXPECT_EQ(many.notes, (std::vector<std::string>{"Amounts returned on death: 15 lines, 10 printed."}));
    EXPECT_EQ(text(many.page, "RDDTHNOTE"), "Amounts returned on death: 15 lines, 10 printed.");

    // Before any death table: the sheet prints, its table left out and said so.
    const SheetFigures none = rdSheetFigures(inputs(5, "01/06/1999", "10"));
    // This first refusal is for want of an RD rate: the only one starts on 01/01/2000.
    EXPECT_FALSE(none.printable);
    // Now a rate is in force in June 1999 while the death rows still start in 2000, which
    // separates the two causes.
    rdRate("01/01/1999", 7.5, 730.50);
    const SheetFigures noTable = rdSheetFigures(inputs(5, "01/06/1999", "10"));
    ASSERT_TRUE(noTable.printable);
    EXPECT_EQ(text(noTable.page, "RDDTHMAT1"), "<none>");
    EXPECT_EQ(text(noTable.page, "RDDTHNOTE"), "Amounts returned on death are not known for 01/06/1999.");
    EXPECT_EQ(text(noTable.page, "RDMATAMT"), "730.50");
}

// ---- MIS, SCSS

TEST_F(SheetFiguresTest, MisInterestIntoAnRdAndTheYield)
{
    // With both an MIS and an RD rate in force, the sheet can put the monthly interest into an RD.
    dateRate("MIS_InterestRates", "01/03/2003", 8.0);
    rdRate("01/03/2003", 7.5, 730.50);
    const SheetFigures f = misSheetFigures(inputs(8, "01/06/2006", "100000"));
    ASSERT_TRUE(f.printable);
    EXPECT_EQ(text(f.page, "INTRATE"), "8 %");
    // 100000 x 8 % / 12 = 666.67, rounded to 667 rupees.
    EXPECT_EQ(text(f.page, "MISINTAMT"), "667.00");
    // The largest multiple of 5 within 667; the 2 rupees left over are paid in cash.
    EXPECT_EQ(text(f.page, "MISINTINRD"), "665.00");
    EXPECT_EQ(text(f.page, "MISINTBAL"), "2.00");
    // 2 rupees a month over the 60 instalments of the RD.
    EXPECT_EQ(text(f.page, "MISTOTINTBAL"), "120.00");
    // 665 x 73.05 = 48,578.25, then a year more with 665 a month at 7.5%:
    // quarters' interest 935.7797, 990.7318, 1,046.7143, 1,103.7464.
    EXPECT_EQ(text(f.page, "MISRDVALUE"), "60,635.22");
    // The deposit of 100000, the RD's 60,635.22 and the 120 paid in cash.
    EXPECT_DOUBLE_EQ(f.page.at("MISTOTEARN").toDouble(), 160755.22);
    // The yearly rate that turns 100000 into 160755.22 in six years.
    EXPECT_DOUBLE_EQ(f.page.at("YIELDIRRBASIS").toDouble(), 8.23);
}

// The RD the interest goes into takes the RD rules of the sheet's date:
// fives up to 11/12/2019, tens and at least 100 from 12/12/2019; less than
// that is all paid out.
TEST_F(SheetFiguresTest, MisInterestIntoAnRdTakesTheRdRulesOfTheDay)
{
    // The rates stay the same in all cases, so a difference between two dates can come only from
    // the RD rules.
    dateRate("MIS_InterestRates", "01/03/2003", 8.0);
    rdRate("01/03/2003", 7.5, 730.50);
    struct Case {
        const char* date;
        const char* amount;
        const char* inRd;
        const char* cash;
        const char* cashInAll;
    };
    // 1,00,000 at 8% pays 667 a month, 12,000 pays 80.
    for (const Case& c : std::vector<Case>{
             {"11/12/2019", "100000", "665.00", "2.00", "120.00"},
             {"12/12/2019", "100000", "660.00", "7.00", "420.00"},
             {"11/12/2019", "12000", "80.00", "0.00", "0.00"},
             {"12/12/2019", "12000", "0.00", "80.00", "4,800.00"},
         }) {
        // The dates repeat, so the trace needs the amount too.
        SCOPED_TRACE(std::string(c.date) + " " + c.amount);
        const SheetFigures f = misSheetFigures(inputs(8, c.date, c.amount));
        ASSERT_TRUE(f.printable);
        EXPECT_EQ(text(f.page, "MISINTINRD"), c.inRd);
        EXPECT_EQ(text(f.page, "MISINTBAL"), c.cash);
        // Sixty times the monthly cash: 7 x 60 = 420, and 80 x 60 = 4,800 when nothing goes into
        // the RD.
        EXPECT_EQ(text(f.page, "MISTOTINTBAL"), c.cashInAll);
    }
}

// The sixth root of earned over deposited, less one, in percent to two decimals. 1.6 has the sixth
// root 1.0815, so 8.15; an amount that does not grow gives 0.
TEST(SheetYield, SixYearCompoundRate)
{
    EXPECT_DOUBLE_EQ(sheetYield(160000, *dao::Currency::parse("100000")), 8.15);
    EXPECT_DOUBLE_EQ(sheetYield(200000, *dao::Currency::parse("100000")), 12.25);
    EXPECT_DOUBLE_EQ(sheetYield(100000, *dao::Currency::parse("100000")), 0.0);
}

// Bonus, deduction and term each change on their own dates, and the cases take days on either side
// of the changes.
TEST_F(SheetFiguresTest, MisBonusDeductionAndTermByPublishedDates)
{
    dateRate("MIS_InterestRates", "01/01/1999", 8.0);
    struct Case {
        const char* date;
        const char* deduction;
        const char* bonus;
        bool note;
        const char* matures;
    };
    // The 10 % bonus and the 3.5 % deduction both end after 12/02/2006. A 5 % bonus runs from
    // 08/12/2007 to 30/11/2011, and the next day the term drops from six years to five. Maturity
    // is the day before the anniversary.
    for (const Case& c : std::vector<Case>{
             {"12/02/2006", "3,500.00", "+ Bonus Rs. 10,000.00  (10% of 1,00,000.00)", true, "11/02/2012"},
             {"13/02/2006", "2,000.00", "", false, "12/02/2012"},
             {"07/12/2007", "2,000.00", "", false, "06/12/2013"},
             {"08/12/2007", "2,000.00", "+ Bonus Rs. 5,000.00  (5% of 1,00,000.00)", true, "07/12/2013"},
             {"12/12/2007", "2,000.00", "+ Bonus Rs. 5,000.00  (5% of 1,00,000.00)", true, "11/12/2013"},
             {"30/11/2011", "2,000.00", "+ Bonus Rs. 5,000.00  (5% of 1,00,000.00)", true, "29/11/2017"},
             {"01/12/2011", "2,000.00", "", false, "30/11/2016"},
         }) {
        SCOPED_TRACE(c.date);
        const SheetFigures f = misSheetFigures(inputs(8, c.date, "100000"));
        EXPECT_EQ(text(f.page, "MISPREMATDUD"), c.deduction);
        EXPECT_EQ(text(f.page, "MISBONUS"), c.bonus);
        // The bonus is printed in two places, and both must carry the same text.
        EXPECT_EQ(text(f.page, "MISBONUS1"), c.bonus);
        // The explaining note appears exactly when there is a bonus to explain.
        EXPECT_EQ(text(f.page, "MISBONUSDETAIL").empty(), !c.note);
        EXPECT_EQ(text(f.page, "MISMATDATE"), c.matures);
    }
    const SheetFigures old = misSheetFigures(inputs(8, "12/02/2006", "100000"));
    // 100000 less 3.5 %, that is 3,500.
    EXPECT_EQ(text(old.page, "MISPREMATAMT"), "96,500.00");
    EXPECT_EQ(text(old.page, "MISDEDRATEBET1TO3YR"), "3.5%  i.e. Rs.");
    // Under the older rules the later closing costs nothing, so the full deposit comes back; under
    // the newer ones 1 % is taken off.
    EXPECT_EQ(text(old.page, "MISPREMATAMT2"), "1,00,000.00");
    const SheetFigures later = misSheetFigures(inputs(8, "13/02/2006", "100000"));
    EXPECT_EQ(text(later.page, "MISDEDRATEBET1TO3YR"), "2%  i.e. Rs.");
    EXPECT_EQ(text(later.page, "MISPREMATAMT2"), "99,000.00  After deduction of 1% i.e. Rs. 1,000.00");
}

// The words on the sheet must change on the same days as the multiple that the amount is checked
// against.
TEST_F(SheetFiguresTest, MisMultipleTextTurnsWithTheAmountCheck)
{
    // Starts before the first date tested, so no case fails for want of a rate.
    dateRate("MIS_InterestRates", "01/01/1999", 12.0);
    // The multiples of the published rules: 6000, 1000 from 18/07/2000, 1500
    // from 01/09/2007, 1000 again from the 2019 scheme.
    const std::pair<const char*, const char*> cases[] = {
        {"17/07/2000", "Six Thousand"},    {"18/07/2000", "One Thousand"},    {"31/08/2007", "One Thousand"},
        {"01/09/2007", "Fifteen Hundred"}, {"11/12/2019", "Fifteen Hundred"}, {"12/12/2019", "One Thousand"},
    };
    // 6000 is a multiple of 6000, 1000 and 1500 alike, so one amount suits each date.
    for (const auto& [date, words] : cases)
        EXPECT_EQ(text(misSheetFigures(inputs(8, date, "6000")).page, "MISDENOLIMIT"),
                  std::string("* Only one deposit in multiply of ") + words)
            << date;
}

// Without an MIS rate there is no sheet; without an RD rate the sheet prints with the RD and yield
// figures blank.
TEST_F(SheetFiguresTest, MisWithoutRatesInForce)
{
    dateRate("MIS_InterestRates", "01/01/1999", 12.0);
    const SheetFigures noMis = misSheetFigures(inputs(8, "31/12/1998", "6000"));
    EXPECT_FALSE(noMis.printable);
    EXPECT_EQ(noMis.refusal, "No MIS interest rate is in force on 31/12/1998.");
    // An MIS rate without an RD rate: the RD plan is left out, not made up.
    const SheetFigures noRd = misSheetFigures(inputs(8, "01/06/1999", "6000"));
    ASSERT_TRUE(noRd.printable);
    // 6000 x 12 % / 12: the monthly interest needs no RD rate.
    EXPECT_EQ(text(noRd.page, "MISINTAMT"), "60.00");
    EXPECT_EQ(text(noRd.page, "MISRDVALUE"), "");
    EXPECT_EQ(text(noRd.page, "YIELDIRRBASIS"), "");
    // The one note stands for the RD plan that was left out.
    EXPECT_EQ(noRd.notes.size(), 1u);
}

// The second rate is far later than the first sheet's date, so the 2010 sheet must still read 9 %.
TEST_F(SheetFiguresTest, ScssInterestDeductionsAndDates)
{
    dateRate("SCSS_InterestRates", "02/08/2004", 9.0);
    dateRate("SCSS_InterestRates", "01/04/2023", 8.2);
    const SheetFigures f = scssSheetFigures(inputs(11, "15/03/2010", "100000"));
    ASSERT_TRUE(f.printable);
    EXPECT_EQ(text(f.page, "INTRATE"), "9 %");
    // Interest is paid by the quarter: 100000 x 9 % / 4.
    EXPECT_EQ(text(f.page, "SCSSINTAMT"), "2,250.00");
    // 1.5 % is taken off a closing in the second year, and 1 % after that, as the SCSSPREMATDUD35
    // figures below show.
    EXPECT_EQ(text(f.page, "SCSSPREMATDUD12"), "1,500.00");
    EXPECT_EQ(text(f.page, "SCSSPREMATAMT12"), "98,500.00");
    EXPECT_EQ(text(f.page, "SCSSPREMATDUD35"), "1,000.00");
    EXPECT_EQ(text(f.page, "SCSSPREMATAMT35"), "99,000.00");
    EXPECT_EQ(text(f.page, "SCSSMATDATE"), "14/03/2015");
    EXPECT_EQ(text(f.page, "DATEAFTERRANGE12YEARS"), "15/03/2011 And 15/03/2012");
    // The later range opens the day after the first anniversary and closes on the day of maturity.
    EXPECT_EQ(text(f.page, "DATEAFTERRANGE25YEARS"), "16/03/2011 & 14/03/2015");
    EXPECT_EQ(text(f.page, "MISDENOLIMIT"),
              "* Deposits in multiples of One Thousand, not more than Rs. 15,00,000/- in all.");
    // The first year from 15/01/2008 has 366 days; the anniversary must still fall on the 15th.
    EXPECT_EQ(text(scssSheetFigures(inputs(11, "15/01/2008", "100000")).page, "DATEAFTERRANGE12YEARS"),
              "15/01/2009 And 15/01/2010");
    const SheetFigures now = scssSheetFigures(inputs(11, "01/04/2023", "1500000"));
    // 1500000 x 8.2 % / 4. The amount is above the older ceiling of 15,00,000 shown in no later
    // text: from this date the limit reads 30,00,000.
    EXPECT_EQ(text(now.page, "SCSSINTAMT"), "30,750.00");
    EXPECT_EQ(text(now.page, "SCSSDENOLIMIT"),
              "* Deposits in multiples of One Thousand, not more than Rs. 30,00,000/- in all.");

    // One day before the first SCSS rate.
    const SheetFigures none = scssSheetFigures(inputs(11, "01/08/2004", "100000"));
    EXPECT_FALSE(none.printable);
    EXPECT_EQ(none.refusal, "No SCSS interest rate is in force on 01/08/2004.");
}

// A rate counts from its own day on.
TEST_F(SheetFiguresTest, RateRowInForceByDay)
{
    // The later row is stored first, so a lookup that went by the order of storing would give the
    // wrong rate.
    dateRate("SCSS_InterestRates", "01/05/2012", 9.3);
    dateRate("SCSS_InterestRates", "01/04/2012", 9.0);
    EXPECT_EQ(text(scssSheetFigures(inputs(11, "30/04/2012", "1000")).page, "INTRATE"), "9 %");
    EXPECT_EQ(text(scssSheetFigures(inputs(11, "01/05/2012", "1000")).page, "INTRATE"), "9.3 %");
}

// Compares function addresses, so a scheme tied to another's builder is caught without building a
// sheet. A code that has no sheet gives nullptr.
TEST(SheetBuilders, EachSchemeWithASheetHasItsBuilder)
{
    EXPECT_EQ(sheetBuilderFor(2), &nscSheetFigures);
    EXPECT_EQ(sheetBuilderFor(3), &kvpSheetFigures);
    EXPECT_EQ(sheetBuilderFor(5), &rdSheetFigures);
    EXPECT_EQ(sheetBuilderFor(6), &ppfSheetFigures);
    EXPECT_EQ(sheetBuilderFor(8), &misSheetFigures);
    EXPECT_EQ(sheetBuilderFor(11), &scssSheetFigures);
    EXPECT_EQ(sheetBuilderFor(1), nullptr);
}

}  // namespace
}  // namespace kd::plans::testing
