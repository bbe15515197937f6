// The SCSS interest withdrawal ledger (1462) on its shipped layout: every
// payment under its account and holder (or family), in whole rupees (a half
// to the even rupee), with account, holder and report totals added from the
// rows walked; the filters; and nothing to print.

#include "scss_report_fixture.h"

#include <scss/rpt_ledger.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

// The layout's columns (x of the detail and account cells).
constexpr int kScssLgRecNoX = 720;
constexpr int kScssLgAcntNoX = 4020;
constexpr int kScssLgDateX = 8120;

using ScssLgLines = std::vector<std::string>;

class ScssLedgerTest : public ScssReportTest {
protected:
    void SetUp() override
    {
        ScssReportTest::SetUp();
        gbGroupMode = true;
    }
    static std::shared_ptr<clsPrSCSSLedger> report(bool familyWise = false)
    {
        auto r = std::make_shared<clsPrSCSSLedger>();
        r->bFmlyWise = familyWise;
        return r;
    }
    // The account numbers in the order their accounts open.
    static ScssLgLines accountsOf(const kd::reporttest::PageLines& pages)
    {
        ScssLgLines out;
        for (const std::string& s : cells(pages, kScssLgAcntNoX, "A/c No.")) out.push_back(s);
        return out;
    }
    static ScssLgLines paidOn(const kd::reporttest::PageLines& pages)
    {
        return numberedCells(pages, kScssLgRecNoX, kScssLgDateX);
    }
    static std::string grandTotal(const ScssLgLines& t)
    {
        const ScssLgLines totals = after(t, "Grand Total");
        return totals.empty() ? std::string() : totals.front();
    }
};

TEST_F(ScssLedgerTest, SubscriberWiseEachPaymentInWholeRupeesUnderItsAccountWithTheTotals)
{
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_ledger_subscriber", pages);
    ASSERT_EQ(pages.size(), 1u);
    // Anil's "9" and "301", Chetan's "1005" (his other agency's "401" left
    // out), Sunita's "120" and "302"; an account without payments has no line.
    EXPECT_EQ(accountsOf(pages), (ScssLgLines{"9", "301", "1005", "120", "302"}));
    EXPECT_EQ(paidOn(pages), (ScssLgLines{"03/07/2023", "02/10/2023", "01/04/2022", "01/07/2022", "01/07/2019",
                                          "01/04/2024", "01/04/2022"}));
    // Numbered through the whole report.
    EXPECT_EQ(numbersAt(pages, kScssLgRecNoX), (ScssLgLines{"1", "2", "3", "4", "5", "6", "7"}));
    const ScssLgLines t = texts(pages);
    // 1,234.50 to 1,234 and 8,011.50 to 8,012: each to the even rupee.
    EXPECT_EQ(countOf(t, "1,234.00"), 1);
    EXPECT_EQ(countOf(t, "8,012.00"), 1);
    EXPECT_EQ(after(t, "A/c Total"),
              (ScssLgLines{"31,984.00", "17,262.00", "6,150.00", "1,233.00", "18,500.00"}));
    EXPECT_EQ(after(t, "Total"), (ScssLgLines{"49,246.00", "6,150.00", "19,733.00"}));
    EXPECT_EQ(grandTotal(t), "75,129.00");
    // No family heading by subscriber.
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 0);
    EXPECT_EQ(countOf(t, "SENIOR CITIZEN INTEREST WITHDRAWAL"), 1);
    expectPagesFit(pages, 1462);
}

TEST_F(ScssLedgerTest, FamilyWiseEachFamilyTogetherWithItsTotal)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(true));
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_ledger_family", pages);
    const ScssLgLines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Family :"), (ScssLgLines{"Family :", "Family : MEHTA"}));
    EXPECT_EQ(accountsOf(pages), (ScssLgLines{"1005", "9", "301", "120", "302"}));
    const ScssLgLines t = texts(pages);
    EXPECT_EQ(after(t, "Total"), (ScssLgLines{"6,150.00", "68,979.00"}));
    EXPECT_EQ(grandTotal(t), "75,129.00");
}

// A holder whose payments end at the first page's foot: the account's and
// the holder's totals do not fit under the last one, so that payment goes
// over with them, and the second page begins with a payment, never a total
// that names no one.
TEST_F(ScssLedgerTest, TotalsEndingAtAPageBreakTakeTheirLastPaymentOver)
{
    // Chetan's account 1005: 01/07/2019 and then monthly from 01/01/2020.
    for (int i = 0; i < 57; ++i) {
        const std::string month = (i % 12 < 9 ? "0" : "") + std::to_string(i % 12 + 1);
        addPayment(6, 100 + i, "01/" + month + "/" + std::to_string(2020 + i / 12), "100.00");
    }
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_ledger_break_at_total", pages);
    ASSERT_EQ(pages.size(), 2u);
    const ScssLgLines one = bodyLines({pages[0]}, "Sr.");
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(one.back(), "61 | 01/08/2024 | 100.00");
    const ScssLgLines two = bodyLines({pages[1]}, "Sr.");
    ASSERT_GE(two.size(), 3u);
    EXPECT_EQ(two[0], "62 | 01/09/2024 | 100.00");
    EXPECT_EQ(two[1], "A/c Total | 11,850.00");
    EXPECT_EQ(two[2], "Total | 11,850.00");
    EXPECT_EQ(grandTotal(texts(pages)), "80,829.00");
    // The same rows on the layout without its footers kept: the page breaks
    // under the last payment and the holder's total heads the next page.
    kd::reporttest::ReportLayouts looseLayouts({layoutCopy("1462_scss_ledger.qdef", " | 1 | 2\n", " | 0 | 2\n")});
    const auto loosePages = kd::reporttest::printPages(looseLayouts, report());
    ASSERT_EQ(loosePages.size(), 2u);
    EXPECT_EQ(bodyLines({loosePages[1]}, "Sr.").front(), "Total | 11,850.00");
}

TEST_F(ScssLedgerTest, EachFilterListsItsPaymentsOnly)
{
    struct Case {
        const char* what;
        std::function<void(clsPrSCSSLedger&)> set;
        ScssLgLines paid;
        std::string total;
    };
    const std::vector<Case> cases = {
        {"subscriber", [](clsPrSCSSLedger& r) { r.nIndv = 3; }, {"01/04/2024", "01/04/2022"}, "19,733.00"},
        {"family", [](clsPrSCSSLedger& r) { r.nFmly = 5; },
         {"03/07/2023", "02/10/2023", "01/04/2022", "01/07/2022", "01/04/2024", "01/04/2022"}, "68,979.00"},
        {"paid from", [](clsPrSCSSLedger& r) { r.dFromDate = scssDmy("02/10/2023"); },
         {"02/10/2023", "01/04/2024"}, "31,983.00"},
        {"paid upto", [](clsPrSCSSLedger& r) { r.dUptoDate = scssDmy("01/04/2022"); },
         {"01/04/2022", "01/07/2019", "01/04/2022"}, "32,662.00"},
    };
    for (const Case& c : cases) {
        auto r = report();
        c.set(*r);
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(paidOn(pages), c.paid) << c.what;
        EXPECT_EQ(grandTotal(texts(pages)), c.total) << c.what;
    }
}

TEST_F(ScssLedgerTest, TheReportTotalIsThePaymentsWalkedWhateverTheLayoutPrints)
{
    // A layout without the holder's total, and one printing it twice.
    const std::string none = layoutCopy("1462_scss_ledger.qdef", "| GRPTOTTRANAMT | True", "| NOSUCHITEM | True");
    kd::reporttest::ReportLayouts without({none});
    const kd::reporttest::UnansweredItemsAllowed blank({"NOSUCHITEM"});
    EXPECT_EQ(grandTotal(texts(kd::reporttest::printPages(without, report()))), "75,129.00");
    const std::string twice = layoutCopy(
        "1462_scss_ledger.qdef", "7 | rptUDF | 9220 | 80 | 1960 | 240 | GRPTOTTRANAMT |",
        "7 | rptUDF | 6120 | 80 | 1960 | 240 | GRPTOTTRANAMT | True | 1 | 1 | Times New Roman | 8 | True | -1\n"
        "7 | rptUDF | 9220 | 80 | 1960 | 240 | GRPTOTTRANAMT |");
    kd::reporttest::ReportLayouts doubled({twice});
    const ScssLgLines t = texts(kd::reporttest::printPages(doubled, report()));
    EXPECT_EQ(countOf(t, "49,246.00"), 2);
    EXPECT_EQ(grandTotal(t), "75,129.00");
}

TEST_F(ScssLedgerTest, EachCopyTotalsAfresh)
{
    auto r = report();
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t copy = 0; copy < 2; ++copy) {
        EXPECT_EQ(grandTotal(texts({pages[copy]})), "75,129.00") << copy;
        EXPECT_EQ(numbersAt({pages[copy]}, kScssLgRecNoX), (ScssLgLines{"1", "2", "3", "4", "5", "6", "7"})) << copy;
    }
}

TEST_F(ScssLedgerTest, NothingToPrintSaysNoEntryFoundAndEndsTheRun)
{
    auto r = report();
    r->nIndv = 9;  // the second Anil Mehta was never paid
    EXPECT_FALSE(r->Load());
    expectNoEntryFound({}, "Load");
    expectNoEntryFound(kd::reporttest::printPages(layouts_, r), "print");
}

TEST_F(ScssLedgerTest, TheClassAnswersTheFrameAndItsLayoutListsWhatItAnswers)
{
    auto r = report();
    expectReportFrame(*r, 1462);
    expectLayoutListsWhatTheClassAnswers(*r, 1462);
}

}  // namespace
}  // namespace kd::schemes::scss::testing
