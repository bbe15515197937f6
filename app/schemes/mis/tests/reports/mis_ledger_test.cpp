// The MIS interest withdrawal ledger (1353) on its shipped layout: each
// withdrawal in whole rupees under its account, the accounts by subscriber,
// family or number, the three totals from the rows walked, the choices, and
// nothing to print.

#include "mis_report_fixture.h"

#include <mis/rpt_ledger.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

// The layout's columns (x of the cells).
constexpr int kLgRecNoX = 720;
constexpr int kLgAcntNoX = 3620;
constexpr int kLgTranDateX = 8270;

using Lines = std::vector<std::string>;

class MisLedgerTest : public MisReportTest {
protected:
    static std::shared_ptr<clsPrMISLedger> report(bool family = false, bool accountWise = false)
    {
        auto r = std::make_shared<clsPrMISLedger>();
        r->bFmlyWise = family;
        r->bAcntWise = accountWise;
        return r;
    }
    static Lines accounts(const kd::reporttest::PageLines& pages) { return cells(pages, kLgAcntNoX, "A/c No."); }
    // The dates of the withdrawals listed, in order.
    static Lines drawn(const kd::reporttest::PageLines& pages) { return numberedCells(pages, kLgRecNoX, kLgTranDateX); }
};

TEST_F(MisLedgerTest, SubscriberWiseEachAccountItsWithdrawalsAndTheThreeTotals)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_ledger_subscriber", pages);
    ASSERT_EQ(pages.size(), 1u);
    // "Monthly Int.", set right, ended where "Drawn On" began: "Monthly Int.Drawn On".
    EXPECT_EQ(kd::reporttest::firstCrowding(pages, 80), "");
    // Closed and transferred accounts keep their withdrawals; the other
    // agency's are left out.
    EXPECT_EQ(accounts(pages), (Lines{"9", "101", "1005", "102", "120"}));
    EXPECT_EQ(drawn(pages),
              (Lines{"02/07/2023", "02/08/2023", "12/02/2022", "12/03/2022", "05/05/2021", "16/04/2009", "05/04/2024"}));
    // The lines numbered through the run.
    EXPECT_EQ(numbersAt(pages, kLgRecNoX), (Lines{"1", "2", "3", "4", "5", "6", "7"}));
    const Lines t = texts(pages);
    // 1,234.50 prints as 1,234.00 and 1,235.50 as 1,236.00; the totals add what is printed.
    EXPECT_EQ(countOf(t, "1,234.00"), 1);
    EXPECT_EQ(countOf(t, "1,236.00"), 1);
    EXPECT_EQ(after(t, "A/c Total"), (Lines{"2,470.00", "1,100.00", "5,100.00", "67.00", "1,233.00"}));
    EXPECT_EQ(after(t, "Total"), (Lines{"3,570.00", "5,100.00", "1,300.00"}));
    EXPECT_EQ(after(t, "Grand Total"), (Lines{"9,970.00"}));
    // The account's deposit and one month's interest at the rate on its pass date.
    for (const char* shown : {"4,50,000.00", "2,775.00", "1,00,000.00", "550.00", "9,00,000.00", "4,950.00",
                              "10,000.00", "67.00", "2,00,000.00", "1,233.00"})
        EXPECT_GE(countOf(t, shown), 1) << shown;
    EXPECT_EQ(countOf(t, "15/06/2024"), 1);
    // Subscriber-wise: no family headings.
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisLedgerTest, FamilyWiseOneGroupPerFamilyWithItsCaption)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(true));
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_ledger_family", pages);
    // No family first, then MEHTA's accounts by number.
    EXPECT_EQ(accounts(pages), (Lines{"1005", "9", "101", "102", "120"}));
    const Lines t = texts(pages);
    EXPECT_EQ(countOf(t, "Family : "), 1);
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 1);
    EXPECT_EQ(after(t, "Total"), (Lines{"5,100.00", "4,870.00"}));
    EXPECT_EQ(after(t, "Grand Total"), (Lines{"9,970.00"}));
}

TEST_F(MisLedgerTest, AccountWiseInNumberOrderGroupedByEachRunOfOneSubscriber)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(false, true));
    EXPECT_EQ(accounts(pages), (Lines{"9", "101", "102", "120", "1005"}));
    const Lines t = texts(pages);
    // Anil's two, Sunita's two, Chetan's one.
    EXPECT_EQ(after(t, "Total"), (Lines{"3,570.00", "1,300.00", "5,100.00"}));
    EXPECT_EQ(countOf(t, "Family : "), 0);
}

TEST_F(MisLedgerTest, WhatEachChoiceLists)
{
    struct Case {
        const char* what;
        bool group = true;
        std::int32_t indv = 0, fmly = 0;
        const char* account = "";
        const char* from = "";
        const char* upto = "";
        Lines dates;
    };
    const std::vector<Case> cases = {
        {"both limits count", true, 0, 0, "", "12/02/2022", "02/07/2023", {"02/07/2023", "12/02/2022", "12/03/2022"}},
        {"from only", true, 0, 0, "", "02/08/2023", "", {"02/08/2023", "05/04/2024"}},
        {"upto only", true, 0, 0, "", "", "05/05/2021", {"05/05/2021", "16/04/2009"}},
        {"one subscriber", true, 3, 0, "", "", "", {"16/04/2009", "05/04/2024"}},
        {"one family", true, 0, 5, "", "", "", {"02/07/2023", "02/08/2023", "12/02/2022", "12/03/2022", "16/04/2009",
                                                "05/04/2024"}},
        {"one account", true, 0, 0, "101", "", "", {"12/02/2022", "12/03/2022"}},
        {"another agency's too outside a group", false, 6, 0, "", "", "", {"01/03/2023", "05/05/2021"}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        auto r = report();
        r->nIndv = c.indv;
        r->nFmly = c.fmly;
        r->sAcnt = c.account;
        r->dFromDate = *c.from ? misDmy(c.from) : dao::Date();
        r->dUptoDate = *c.upto ? misDmy(c.upto) : dao::Date();
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(drawn(pages), c.dates) << c.what;
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisLedgerTest, TheReportTotalIsTheRowsWalkedWhateverTheLayoutPrints)
{
    gbGroupMode = true;
    // A layout without the subscriber totals, and one with its groups renumbered.
    kd::reporttest::ReportLayouts withoutGroupTotals(
        std::vector<std::string>{layoutCopy("1353_mis_ledger.qdef", "| GRPTOTTRANAMT | True", "| RPTNAME | True")});
    const kd::reporttest::UnansweredItemsAllowed blank({"RPTNAME"});  // the ledger has no report name
    Lines t = texts(kd::reporttest::printPages(withoutGroupTotals, report()));
    EXPECT_EQ(after(t, "Grand Total"), (Lines{"9,970.00"}));
    EXPECT_EQ(after(t, "A/c Total"), (Lines{"2,470.00", "1,100.00", "5,100.00", "67.00", "1,233.00"}));
    kd::reporttest::ReportLayouts renumbered(
        std::vector<std::string>{layoutCopy("1353_mis_ledger.qdef", "Grp_ID = 22\n", "Grp_ID = 35\n")});
    t = texts(kd::reporttest::printPages(renumbered, report()));
    EXPECT_EQ(after(t, "A/c Total"), (Lines{"2,470.00", "1,100.00", "5,100.00", "67.00", "1,233.00"}));
    EXPECT_EQ(after(t, "Total"), (Lines{"3,570.00", "5,100.00", "1,300.00"}));
    EXPECT_EQ(after(t, "Grand Total"), (Lines{"9,970.00"}));
}

TEST_F(MisLedgerTest, NothingToPrintSaysNoEntryFoundAndPrintsNoPage)
{
    gbGroupMode = true;
    answers.ok();
    auto r = report();
    r->nIndv = 4;  // Bela Rao's account is not yet passed: no withdrawals
    const auto pages = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(expectNoEntryFound(pages).style, widgets::msgbox::Critical | widgets::msgbox::OKOnly);
}

TEST_F(MisLedgerTest, TheSameReportRunAgainPrintsTheSame)
{
    gbGroupMode = true;
    auto r = report(true);
    const auto first = kd::reporttest::printPages(layouts_, r);
    const auto second = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(kd::reporttest::goldenText(first), kd::reporttest::goldenText(second));
    EXPECT_EQ(after(texts(second), "Grand Total"), (Lines{"9,970.00"}));
}

}  // namespace
}  // namespace kd::schemes::mis::testing
