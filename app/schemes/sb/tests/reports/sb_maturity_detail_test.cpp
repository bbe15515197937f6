// The SB maturity detail (1404) on its shipped layout: the accounts closed
// by a maturity withdrawal with the amount paid and its total, the period
// of the closing dates, the current agency only, the screen by default, and
// nothing to print.

#include "sb_quarter_maturity_fixture.h"

#include <sb/rpt_maturity_detail.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

// Prints the report over the fixture's closed accounts and compares the cells with what those rows
// must give. A test builds the report from a start and an end date, sends it through printPages
// with the shared layouts, then reads the pages back through accounts() and total(). SetUp turns
// the global gbGroupMode on, so the runs see agency 1 alone unless a test switches it off first.
// Amounts are compared as printed, with Indian digit grouping.
constexpr int kSbMdAcntNoX = 4520;

using SbMdLines = std::vector<std::string>;

class SbMaturityDetailTest : public SbQuarterMaturityTest {
protected:
    // An empty string becomes a default dao::Date, which leaves that end of the period open.
    static std::shared_ptr<clsPrSBMAtDtl> report(const std::string& start, const std::string& end)
    {
        auto r = std::make_shared<clsPrSBMAtDtl>();
        r->GetStartDate(start.empty() ? dao::Date() : sbDay(start));
        r->GetEndDate(end.empty() ? dao::Date() : sbDay(end));
        return r;
    }
    static SbMdLines accounts(const kd::reporttest::PageLines& pages) { return cells(pages, kSbMdAcntNoX, "A/c No."); }
    // Gives an empty string when nothing follows the caption, so a page without a total fails the
    // comparison instead of calling front() on an empty vector.
    static std::string total(const kd::reporttest::PageLines& pages)
    {
        const SbMdLines t = after(texts(pages), "Total");
        return t.empty() ? std::string() : t.front();
    }
};

TEST_F(SbMaturityDetailTest, EveryAccountClosedByAMaturityWithdrawalByClosingDateWithTheTotal)
{
    const auto pages = kd::reporttest::printPages(layouts_, report("", ""));
    kd::reporttest::expectGoldenPages(KD_SB_REPORT_GOLDEN_DIR, "sb_maturity_detail_all", pages);
    ASSERT_EQ(pages.size(), 1u);
    // An undone closing, a transfer, another agency's account and a closing
    // by a plain withdrawal are not listed.
    EXPECT_EQ(serialLines(pages), (SbMdLines{"1 | Anil Mehta | 1001 | 05/02/2012 | 01/02/2022 | 40,000.00",
                                             "2 | Sunita Mehta | 1305 | 01/04/2015 | 31/03/2023 | 12,345.50",
                                             "3 | Bela Rao | 88 | 10/06/2018 | 15/06/2023 | 2,50,000.00"}));
    EXPECT_EQ(total(pages), "3,02,345.50");
    // The run date appears once; Bela Rao's closing date differs from it only in the year.
    EXPECT_EQ(countOf(texts(pages), "15/06/2024"), 1);
    expectPagesFit(pages, 1404);
}

TEST_F(SbMaturityDetailTest, ThePeriodChoosesTheClosingsBothBoundariesIncluded)
{
    struct Case {
        const char* what;
        std::string start, end;
        SbMdLines accounts;
        std::string total;
    };
    // Closings fall on 01/02/2022, 31/03/2023 and 15/06/2023. From 31/03/2023 on, 12,345.50 +
    // 2,50,000.00 gives 2,62,345.50, so the start day itself counts; the second case proves the
    // same for the end day.
    const std::vector<Case> cases = {
        {"from only", "31/03/2023", "", {"1305", "88"}, "2,62,345.50"},
        {"upto only", "", "31/03/2023", {"1001", "1305"}, "52,345.50"},
        {"both", "01/04/2023", "15/06/2023", {"88"}, "2,50,000.00"},
        {"one day", "01/02/2022", "01/02/2022", {"1001"}, "40,000.00"},
    };
    for (const Case& c : cases) {
        const auto pages = kd::reporttest::printPages(layouts_, report(c.start, c.end));
        EXPECT_EQ(accounts(pages), c.accounts) << c.what;
        EXPECT_EQ(total(pages), c.total) << c.what;
    }
}

TEST_F(SbMaturityDetailTest, OutsideAnAgencyGroupEveryAgencysClosingIsListed)
{
    gbGroupMode = false;
    const auto pages = kd::reporttest::printPages(layouts_, report("", ""));
    // Account "55" of agency 2 takes its place by closing date, 01/01/2023, and its 999.00 raises
    // the total from 3,02,345.50.
    EXPECT_EQ(accounts(pages), (SbMdLines{"1001", "55", "1305", "88"}));
    EXPECT_EQ(total(pages), "3,03,344.50");
}

TEST_F(SbMaturityDetailTest, EachCopyTotalsAfresh)
{
    auto r = report("", "");
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    // Each page is one whole copy. A sum carried over would show 6,04,691.00 on the second, and
    // serials carried over would run 4 to 6.
    for (std::size_t copy = 0; copy < 2; ++copy) {
        EXPECT_EQ(total({pages[copy]}), "3,02,345.50") << copy;
        EXPECT_EQ(numbersAt({pages[copy]}, 720), (SbMdLines{"1", "2", "3"})) << copy;
    }
}

TEST_F(SbMaturityDetailTest, ItOpensOnTheScreen)
{
    EXPECT_TRUE(report("", "")->oRptPrintParams()->bPrintToScreen);
}

TEST_F(SbMaturityDetailTest, NothingToPrintSaysNoEntryFoundAndEndsTheRun)
{
    // The first period starts the day after the last maturity closing; the second ends before it
    // starts.
    for (const auto& [start, end] : std::vector<std::pair<std::string, std::string>>{
             {"16/06/2023", "31/12/2023"}, {"01/01/2024", "01/01/2023"}}) {
        auto r = report(start, end);
        EXPECT_FALSE(r->Load()) << start;
        expectNoEntryFound({}, start);
        expectNoEntryFound(kd::reporttest::printPages(layouts_, r), start);
    }
}

TEST_F(SbMaturityDetailTest, TheClassAnswersTheFrameAndItsLayoutListsWhatItAnswers)
{
    auto r = report("", "");
    expectReportFrame(*r, 1404);
    expectLayoutListsWhatTheClassAnswers(*r, 1404);
}

}  // namespace
}  // namespace kd::schemes::sb::testing
