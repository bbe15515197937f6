// The SB quarterly ledger (1406) on its shipped layout: an account's stored
// quarters under their financial years, with the year's opening and closing
// balance and totals, the run's totals, the range of years, the current
// agency only, and nothing to print.

#include "sb_quarter_maturity_fixture.h"

#include <sb/rpt_quarter_ledger.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

// The layout's quarter column.
constexpr int kSbQlQuarterX = 720;

using SbQlLines = std::vector<std::string>;

// Prints one account's stored quarters and checks the year groups, the balances and the sums
// against the fixture's SB_Quarter rows. report() takes the account and the two ends of the range,
// and the tests either print it whole through printPages or start a run and read its tokens
// directly. Whole lines are picked by their leading caption, while quarters() reduces a page to
// the order of its quarter names. SetUp leaves gbGroupMode on, so an account of agency 2 prints
// only where a test turns it off.
class SbQuarterLedgerTest : public SbQuarterMaturityTest {
protected:
    // The years are passed as dates, the first day of the first year and the last day of the last
    // one. An empty string gives a default dao::Date, which leaves that end open.
    static std::shared_ptr<clsPrSBQtrDtl> report(std::int32_t id, const std::string& start, const std::string& end)
    {
        auto r = std::make_shared<clsPrSBQtrDtl>();
        r->GetIdno(id);
        r->GetStartYear(start.empty() ? dao::Date() : sbDay(start));
        r->GetEndYear(end.empty() ? dao::Date() : sbDay(end));
        return r;
    }
    // The quarter names printed, in order.
    static SbQlLines quarters(const kd::reporttest::PageLines& pages)
    {
        SbQlLines out;
        // The column at this position may hold other text too, so only exact matches with the four
        // names are kept. The names differ, so a cell is added at most once.
        for (const std::string& s : column(pages, kSbQlQuarterX))
            for (const char* name : {"April - June", "July - Sept.", "Oct. - Dec.", "Jan - March"})
                if (s == name) out.push_back(s);
        return out;
    }
};

TEST_F(SbQuarterLedgerTest, TwoYearsEachWithItsOwnTotalsAndBalancesAndTheRunsTotals)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(1, "01/04/2011", "31/03/2013"));
    kd::reporttest::expectGoldenPages(KD_SB_REPORT_GOLDEN_DIR, "sb_quarterly_ledger_two_years", pages);
    ASSERT_EQ(pages.size(), 1u);
    const SbQlLines all = lines(pages);
    // The printed line starts without the leading blank that the FINRANGE token carries in the
    // range test below.
    EXPECT_EQ(linesFrom(all, "From Fin.Year"), (SbQlLines{"From Fin.Year : 2011 - 2012 To Fin.Year : 2012 - 2013"}));
    EXPECT_EQ(linesFrom(all, "Subscriber"), (SbQlLines{"Subscriber : | Anil Mehta | A/c No. : | 1201"}));
    // Each year opens on its first quarter's balance and closes on its last's.
    EXPECT_EQ(linesFrom(all, "Fin. Year"),
              (SbQlLines{"Fin. Year : | 2011 - 2012 | Opening Balance | 7,180.00",
                         "Fin. Year : | 2012 - 2013 | Opening Balance | 8,955.50"}));
    // A caption that occurs in both years yields two lines in print order, the earlier year first.
    // The captions below with one line belong to 2011 - 2012, as the later year has a single
    // stored quarter.
    EXPECT_EQ(linesFrom(all, "April - June"),
              (SbQlLines{"April - June | 7,180.00 | 1,000.00 | 0.00 | 0.00 | 8,180.00",
                         "April - June | 8,955.50 | 12,00,000.00 | 0.00 | 0.00 | 12,08,955.50"}));
    EXPECT_EQ(linesFrom(all, "July - Sept."), (SbQlLines{"July - Sept. | 8,180.00 | 0.00 | 2,500.00 | 0.00 | 5,680.00"}));
    EXPECT_EQ(linesFrom(all, "Oct. - Dec."), (SbQlLines{"Oct. - Dec. | 5,680.00 | 3,000.00 | 0.00 | 0.00 | 8,680.00"}));
    EXPECT_EQ(linesFrom(all, "Jan - March"), (SbQlLines{"Jan - March | 8,680.00 | 0.00 | 0.00 | 275.50 | 8,955.50"}));
    // The second year's totals count its own quarter only.
    EXPECT_EQ(linesFrom(all, "Year Total"),
              (SbQlLines{"Year Total | 4,000.00 | 2,500.00 | 275.50", "Year Total | 12,00,000.00 | 0.00 | 0.00"}));
    // The first year checks out as 7,180.00 + 4,000.00 - 2,500.00 + 275.50 = 8,955.50, which is
    // also the opening balance of the next.
    EXPECT_EQ(linesFrom(all, "Closing Balance"),
              (SbQlLines{"Closing Balance | 8,955.50", "Closing Balance | 12,08,955.50"}));
    // Deposits of both years: 4,000.00 + 12,00,000.00 = 12,04,000.00.
    EXPECT_EQ(linesFrom(all, "Grand Total"), (SbQlLines{"Grand Total | 12,04,000.00 | 2,500.00 | 275.50"}));
    EXPECT_EQ(countOf(texts(pages), "15/06/2024"), 1);
    expectPagesFit(pages, kRptSBQtrDtl);
}

TEST_F(SbQuarterLedgerTest, TheRangeOfYearsChoosesTheQuarters)
{
    struct Case {
        const char* what;
        std::string start, end;
        SbQlLines quarters;
        std::string range, deposits;
    };
    // Deposits add up by year: 5,000 + 2,000 + 0 + 1,500 = 8,500.00 for 2010 - 2011, then 4,000.00
    // and 12,00,000.00, together 12,12,500.00. With no end given, the heading keeps its "To
    // Fin.Year : " caption and names no year after it.
    const std::vector<Case> cases = {
        {"the first year", "01/04/2010", "31/03/2011",
         {"April - June", "July - Sept.", "Oct. - Dec.", "Jan - March"},
         " From Fin.Year : 2010 - 2011 To Fin.Year : 2010 - 2011", "8,500.00"},
        {"one year named twice", "01/04/2011", "31/03/2012",
         {"April - June", "July - Sept.", "Oct. - Dec.", "Jan - March"},
         " From Fin.Year : 2011 - 2012 To Fin.Year : 2011 - 2012", "4,000.00"},
        {"from a year on", "01/04/2012", "",
         {"April - June"}, " From Fin.Year : 2012 - 2013 To Fin.Year : ", "12,00,000.00"},
        {"no range", "", "",
         {"April - June", "July - Sept.", "Oct. - Dec.", "Jan - March", "April - June", "July - Sept.",
          "Oct. - Dec.", "Jan - March", "April - June"},
         " All Financial Years", "12,12,500.00"},
    };
    for (const Case& c : cases) {
        // The report is kept in a variable because its FINRANGE token is read after printing.
        auto r = report(1, c.start, c.end);
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(quarters(pages), c.quarters) << c.what;
        EXPECT_EQ(r->Token("FINRANGE").toString(), c.range) << c.what;
        // The run's deposits.
        EXPECT_EQ(after(texts(pages), "Grand Total"), SbQlLines{c.deposits}) << c.what;
    }
}

TEST_F(SbQuarterLedgerTest, AQuarterBelongsToTheFinancialYearItFallsIn)
{
    struct Case {
        const char* start;
        int quarter;
        const char* name;
        const char* year;
    };
    // Quarters count from April, so January 2011 is quarter 4 of the year that began in April
    // 2010. Each date is the start of a stored quarter of account 1, which makes it the first row
    // of a run starting there.
    for (const Case& c : {Case{"01/01/2011", 4, "Jan - March", "2010 - 2011"},
                          Case{"01/10/2011", 3, "Oct. - Dec.", "2011 - 2012"},
                          Case{"01/07/2011", 2, "July - Sept.", "2011 - 2012"},
                          Case{"01/04/2012", 1, "April - June", "2012 - 2013"}}) {
        EXPECT_EQ(SBFinQuarter(sbDay(c.start)), c.quarter) << c.start;
        EXPECT_EQ(SBFinQuarterName(c.quarter), c.name) << c.start;
        auto r = report(1, c.start, "");
        // The tokens describe the current row, so the run must have started before they are read.
        // QTR shows that a start inside a year drops that year's earlier quarters: from 01/01/2011
        // the first row is Jan - March, not April - June.
        ASSERT_TRUE(startRun(*r)) << c.start;
        EXPECT_EQ(r->Token("QTR").toString(), c.name) << c.start;
        EXPECT_EQ(r->Token("FINYR").toString(), c.year) << c.start;
        // Ends the run that startRun began, before the next case builds its own report.
        r->Unload(false);
    }
}

TEST_F(SbQuarterLedgerTest, AnAccountNumberedAbove32767Prints)
{
    // Held in a signed 16-bit integer, 40000 would wrap to -25536 and find no account. This
    // account has a stored quarter but no transaction, so the line comes from the quarter row
    // alone.
    const auto pages = kd::reporttest::printPages(layouts_, report(40000, "", ""));
    const SbQlLines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Subscriber"), (SbQlLines{"Subscriber : | Sunita Mehta | A/c No. : | 1203"}));
    EXPECT_EQ(linesFrom(all, "Oct. - Dec."), (SbQlLines{"Oct. - Dec. | 0.00 | 900.00 | 0.00 | 0.00 | 900.00"}));
    EXPECT_EQ(linesFrom(all, "Closing Balance"), (SbQlLines{"Closing Balance | 900.00"}));
}

TEST_F(SbQuarterLedgerTest, EachCopyTotalsAfresh)
{
    auto r = report(1, "01/04/2011", "31/03/2013");
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    // Each page is one whole copy. Deposits carried over from the first would make the second's
    // grand total 24,08,000.00, and its year groups must start again at 2011 - 2012.
    for (std::size_t copy = 0; copy < 2; ++copy) {
        const SbQlLines all = lines({pages[copy]});
        EXPECT_EQ(linesFrom(all, "Grand Total"), (SbQlLines{"Grand Total | 12,04,000.00 | 2,500.00 | 275.50"})) << copy;
        EXPECT_EQ(linesFrom(all, "Fin. Year"),
                  (SbQlLines{"Fin. Year : | 2011 - 2012 | Opening Balance | 7,180.00",
                             "Fin. Year : | 2012 - 2013 | Opening Balance | 8,955.50"}))
            << copy;
    }
}

TEST_F(SbQuarterLedgerTest, NothingToPrintSaysNoEntryFoundAndEndsTheRun)
{
    struct Case {
        const char* what;
        std::int32_t id;
        std::string start, end;
    };
    // Account 2 does have a quarter, hidden here only by its agency. Account 3 belongs to the
    // current agency but has no quarter row, and no account has the id 0.
    for (const Case& c : {Case{"from after upto", 1, "01/04/2012", "31/03/2011"},
                          Case{"another agency's account", 2, "", ""},
                          Case{"no account", 0, "", ""},
                          Case{"a closed account without quarters", 3, "", ""}}) {
        auto r = report(c.id, c.start, c.end);
        // Load is tried on its own first, then the same report object goes through a full print;
        // both must end with the message.
        EXPECT_FALSE(r->Load()) << c.what;
        expectNoEntryFound({}, c.what);
        expectNoEntryFound(kd::reporttest::printPages(layouts_, r), c.what);
    }
}

TEST_F(SbQuarterLedgerTest, OutsideAnAgencyGroupEveryAgencysAccountPrints)
{
    // Account 2 is the one refused in the test above; only this switch differs. It is a global,
    // set before printing, and SetUp turns it on again for the next test of this fixture.
    gbGroupMode = false;
    const auto pages = kd::reporttest::printPages(layouts_, report(2, "", ""));
    EXPECT_EQ(linesFrom(lines(pages), "Subscriber"), (SbQlLines{"Subscriber : | Chetan Das | A/c No. : | 1202"}));
}

TEST_F(SbQuarterLedgerTest, TheClassAnswersTheFrameAndItsLayoutListsWhatItAnswers)
{
    auto r = report(1, "", "");
    expectReportFrame(*r, kRptSBQtrDtl);
    expectLayoutListsWhatTheClassAnswers(*r, kRptSBQtrDtl);
}

}  // namespace
}  // namespace kd::schemes::sb::testing
