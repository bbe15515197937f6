// The SCSS account holder list (1460) on its shipped layout: which accounts
// each choice lists and in what order, the groups by subscriber, family and
// branch with their totals, the numbering and addresses, the maturity and
// closing dates (an extended account's extended one), and nothing to print.

#include "scss_report_fixture.h"

#include <scss/rpt_holder_list.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

// The layout's columns (x of the detail cells).
constexpr int kScssHlRecNoX = 720;
constexpr int kScssHlNameX = 1120;
constexpr int kScssHlAcntNoX = 4020;
constexpr int kScssHlMatDateX = 6120;
constexpr int kScssHlStatusX = 7120;

using ScssHlLines = std::vector<std::string>;

class ScssHolderListTest : public ScssReportTest {
protected:
    static std::shared_ptr<clsPrSCSSAcnt> report(ui::RptWise wise = ui::RptWise::Subscriber, bool continued = false,
                                                 bool address = false)
    {
        auto r = std::make_shared<clsPrSCSSAcnt>();
        r->wise = wise;
        r->bContinued = continued;
        r->bAddr = address;
        return r;
    }
    static ScssHlLines accounts(const kd::reporttest::PageLines& pages)
    {
        return numberedCells(pages, kScssHlRecNoX, kScssHlAcntNoX);
    }
    static ScssHlLines numbers(const kd::reporttest::PageLines& pages) { return numbersAt(pages, kScssHlRecNoX); }
    static std::string grandTotal(const ScssHlLines& t)
    {
        const ScssHlLines totals = after(t, "Grand Total");
        return totals.empty() ? std::string() : totals.front();
    }
};

TEST_F(ScssHolderListTest, SubscriberWiseEveryStatusEachSubscriberOneGroupWithItsTotal)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_holder_list_subscriber", pages);
    ASSERT_EQ(pages.size(), 1u);
    // By name, a subscriber's accounts by the number's value; the two Anil
    // Mehtas stand apart; the other agency's account is left out.
    EXPECT_EQ(accounts(pages), (ScssHlLines{"9", "301", "10", "", "1005", "120", "302"}));
    EXPECT_EQ(numberedCells(pages, kScssHlRecNoX, kScssHlNameX),
              (ScssHlLines{"Anil Mehta", "Anil Mehta", "Anil Mehta", "Bela Rao", "Chetan Das", "Sunita Mehta",
                           "Sunita Mehta"}));
    // Numbered through the whole list.
    EXPECT_EQ(numbers(pages), (ScssHlLines{"1", "2", "3", "4", "5", "6", "7"}));
    // A running account's maturity (the extended one's extended date), a
    // closed one's closing date; none for the account not passed nor for
    // the one transferred.
    EXPECT_EQ(numberedCells(pages, kScssHlRecNoX, kScssHlMatDateX),
              (ScssHlLines{"01/06/2028", "11/01/2027", "31/03/2023", "", "10/06/2023", "", "15/03/2025"}));
    // The extended account is still a running one.
    EXPECT_EQ(numberedCells(pages, kScssHlRecNoX, kScssHlStatusX),
              (ScssHlLines{"Normal", "Normal", "Matured", "Not Passed", "Prematured", "Transferred", "Normal"}));
    const ScssHlLines t = texts(pages);
    EXPECT_EQ(countOf(t, "Senior Citizen Account Detail"), 1);
    EXPECT_EQ(countOf(t, "Date : 15/06/2024"), 1);
    EXPECT_EQ(countOf(t, "Verma Savings Agency"), 1);
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 0);
    // Anil 15,00,000 + 5,00,000; Anil (the other) 60,000; Bela; Chetan; Sunita 2,00,000 + 10,00,000.
    EXPECT_EQ(after(t, "Total"),
              (ScssHlLines{"20,00,000.00", "60,000.00", "2,00,000.00", "3,00,000.00", "12,00,000.00"}));
    EXPECT_EQ(grandTotal(t), "37,60,000.00");
    // The spouse with the relation; a second holder alone.
    EXPECT_EQ(countOf(t, "Joint Hldr :Wife : Sunita Mehta"), 1);
    EXPECT_EQ(countOf(t, "Joint Hldr :Son : Kiran Mehta"), 1);
    // No addresses unless asked.
    EXPECT_EQ(countOf(t, "12 Park Street"), 0);
}

TEST_F(ScssHolderListTest, FamilyWiseEachFamilyTogetherInNameOrderNumberedFromOne)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(ui::RptWise::Family, true));
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_holder_list_family", pages);
    const ScssHlLines all = lines(pages);
    // The holders of no family first, then MEHTA; RAO's only account is not running.
    EXPECT_EQ(linesFrom(all, "Family :"), (ScssHlLines{"Family :", "Family : MEHTA"}));
    // Running accounts only, the extended one among them; the other agency's too outside a group.
    EXPECT_EQ(accounts(pages), (ScssHlLines{"401", "9", "301", "302"}));
    EXPECT_EQ(numbers(pages), (ScssHlLines{"1", "1", "2", "3"}));
    const ScssHlLines t = texts(pages);
    EXPECT_EQ(after(t, "Total"), (ScssHlLines{"1,00,000.00", "30,00,000.00"}));
    EXPECT_EQ(grandTotal(t), "31,00,000.00");
}

TEST_F(ScssHolderListTest, BranchWiseWithAddressesEachBranchNumberedFromOne)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(ui::RptWise::Branch, false, true));
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_holder_list_branch", pages);
    const ScssHlLines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Branch :"), (ScssHlLines{"Branch : Civil Lines", "Branch : Mall Road"}));
    // Civil Lines: Anil "9", Bela, Chetan "1005", Sunita "120"; Mall Road: Anil "301", Anil (other) "10", Sunita "302".
    EXPECT_EQ(accounts(pages), (ScssHlLines{"9", "", "1005", "120", "301", "10", "302"}));
    EXPECT_EQ(numbers(pages), (ScssHlLines{"1", "2", "3", "4", "1", "2", "3"}));
    const ScssHlLines t = texts(pages);
    EXPECT_EQ(after(t, "Total"), (ScssHlLines{"22,00,000.00", "15,60,000.00"}));
    EXPECT_EQ(grandTotal(t), "37,60,000.00");
    // Each holder's address under the account.
    EXPECT_EQ(countOf(t, "12 Park Street"), 4);
    EXPECT_EQ(countOf(t, "77 Ring Road"), 1);
    EXPECT_EQ(countOf(t, "3 Lake View"), 1);
    expectPagesFit(pages, 1460);
}

TEST_F(ScssHolderListTest, EachFilterListsItsAccountsOnly)
{
    gdbPos.execute("UPDATE SCSS_MAIN SET Acnt_No = ? WHERE SCSS_IdNo = 7", dao::opt::FailOnError,
                   {std::string("10'A")});
    gbGroupMode = true;
    struct Case {
        const char* what;
        std::function<void(clsPrSCSSAcnt&)> set;
        ScssHlLines listed;
    };
    const std::vector<Case> cases = {
        {"subscriber", [](clsPrSCSSAcnt& r) { r.nIndv = 2; }, {"9", "301"}},
        {"family", [](clsPrSCSSAcnt& r) { r.nFmly = 5; }, {"9", "301", "120", "302"}},
        {"branch", [](clsPrSCSSAcnt& r) { r.nBranch = 1; }, {"301", "10'A", "302"}},
        {"account number with a quote", [](clsPrSCSSAcnt& r) { r.sSCSSAcnt = " 10'A "; }, {"10'A"}},
        {"passed from", [](clsPrSCSSAcnt& r) { r.dDateFrom = scssDmy("12/01/2022"); }, {"9", "301", "120"}},
        // An account not passed has no pass date to fall within a range.
        {"passed upto", [](clsPrSCSSAcnt& r) { r.dDateUpto = scssDmy("01/04/2018"); }, {"10'A", "302"}},
        {"running only", [](clsPrSCSSAcnt& r) { r.bContinued = true; }, {"9", "301", "302"}},
    };
    for (const Case& c : cases) {
        auto r = report();
        c.set(*r);
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(accounts(pages), c.listed) << c.what;
    }
}

TEST_F(ScssHolderListTest, NothingToPrintSaysNoEntryFoundAndEndsTheRun)
{
    auto r = report();
    r->nIndv = 4;
    r->bContinued = true;  // Bela Rao's only account is not passed
    EXPECT_FALSE(r->Load());
    expectNoEntryFound({}, "Load");
    expectNoEntryFound(kd::reporttest::printPages(layouts_, r), "print");
}

TEST_F(ScssHolderListTest, EachCopyCountsAndTotalsAfresh)
{
    gbGroupMode = true;
    auto r = report(ui::RptWise::Family);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    for (std::size_t copy = 0; copy < 2; ++copy) {
        const ScssHlLines t = texts({pages[copy]});
        EXPECT_EQ(grandTotal(t), "37,60,000.00") << copy;
        EXPECT_EQ(numbers({pages[copy]}), (ScssHlLines{"1", "2", "1", "2", "3", "4", "1"})) << copy;
    }
}

TEST_F(ScssHolderListTest, TheClassAnswersTheFrameAndItsLayoutListsWhatItAnswers)
{
    auto r = report();
    expectReportFrame(*r, 1460);
    expectLayoutListsWhatTheClassAnswers(*r, 1460);
}

}  // namespace
}  // namespace kd::schemes::scss::testing
