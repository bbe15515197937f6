// The TD interest withdrawals report (1303) on its shipped layout: each
// withdrawal under its account and the accounts under their holder or
// family, the three totals, the numbering, the filters and nothing to print.

#include "td_report_fixture.h"

#include <td/rpt_interest_withdrawals.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

constexpr int kIwRecNoX = 720;
constexpr int kIwAcntNoX = 4020;
constexpr int kIwTranDateX = 7920;
constexpr int kIwDateFromX = 1320;
constexpr int kIwDateUptoX = 3220;

class TdInterestWithdrawalsTest : public TdReportTest {
protected:
    // Makes a new object on each call, so filters set by one test or case do not carry over to the
    // next.
    static std::shared_ptr<clsPrFDLedger> report(bool family = false)
    {
        auto r = std::make_shared<clsPrFDLedger>();
        r->bFmlyWise = family;
        return r;
    }
    static std::vector<std::string> numbers(const kd::reporttest::PageLines& pages) { return numbersAt(pages, kIwRecNoX); }
};

TEST_F(TdInterestWithdrawalsTest, HolderWiseEachAccountItsWithdrawalsAndTheThreeTotals)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_interest_withdrawals_holder", pages);
    ASSERT_EQ(pages.size(), 1u);
    // By name with post: Shri Anil, Shri Chetan, Smt Sunita; the other agency's account left out.
    EXPECT_EQ(cells(pages, kIwAcntNoX, "A/c No."), (std::vector<std::string>{"101", "1005", "102"}));
    // An account's withdrawals in date order, one of them numbered above 32,767.
    EXPECT_EQ(cells(pages, kIwTranDateX, "Withdrawn On"),
              (std::vector<std::string>{"12/01/2023", "12/01/2024", "A/c Total", "05/04/2022", "05/04/2023",
                                        "A/c Total", "16/03/2023", "16/03/2024", "A/c Total"}));
    // The serial does not restart at an account or a holder: two withdrawals on each of three
    // accounts give 1 to 6.
    EXPECT_EQ(numbers(pages), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    const auto t = texts(pages);
    EXPECT_EQ(after(t, "A/c Total"), (std::vector<std::string>{"1,122.80", "1,65,431.98", "3,430.00"}));
    // "Total" must match the whole cell, or the account and grand totals would be picked up too.
    // Each holder has one account here, so these figures equal the account totals; the next test
    // tells the two levels apart.
    EXPECT_EQ(after(t, "Total"), (std::vector<std::string>{"1,122.80", "1,65,431.98", "3,430.00"}));
    EXPECT_EQ(after(t, "Grand Total"), (std::vector<std::string>{"1,69,984.78"}));
    // Both withdrawals on 1005 are of this amount: 2 x 82,715.99 = 1,65,431.98.
    EXPECT_EQ(countOf(t, "82,715.99"), 2);
    EXPECT_EQ(countOf(t, "12,34,567.00"), 1) << "the deposit, in the account's heading";
    EXPECT_EQ(countOf(t, "20/11/2024"), 1);
    // Holder-wise the group caption is blank; no range asked for, none shown.
    EXPECT_EQ(countOf(t, "Family : "), 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdInterestWithdrawalsTest, AHoldersTwoAccountsTwoAccountTotalsInOneHolderTotal)
{
    // Outside a group Chetan Das has 201 and 1005 with withdrawals, on the
    // shipped layout and on a copy whose account group is numbered 33.
    for (const bool renumbered : {false, true}) {
        SCOPED_TRACE(renumbered ? "account group 33" : "shipped");
        std::optional<kd::reporttest::ReportLayouts> copy;
        // Only the account group's number changes in the copy. The same expectations hold for both
        // passes, so the account totals must not depend on the number 22.
        if (renumbered) copy.emplace(std::vector<std::string>{
            layoutCopy("1303_td_interest_withdrawals.qdef", "Grp_ID = 22", "Grp_ID = 33")});
        const auto pages = kd::reporttest::printPages(copy ? *copy : layouts_, report());
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(cells(pages, kIwAcntNoX, "A/c No."), (std::vector<std::string>{"101", "201", "1005", "102"}));
        const auto t = texts(pages);
        EXPECT_EQ(after(t, "A/c Total"),
                  (std::vector<std::string>{"1,122.80", "528.00", "1,65,431.98", "3,430.00"}));
        // 528.00 + 1,65,431.98 under Chetan Das.
        EXPECT_EQ(after(t, "Total"), (std::vector<std::string>{"1,122.80", "1,65,959.98", "3,430.00"}));
        // The sum of the holder totals, 1,122.80 + 1,65,959.98 + 3,430.00; adding the account
        // totals as well would count each withdrawal twice.
        EXPECT_EQ(after(t, "Grand Total"), (std::vector<std::string>{"1,70,512.78"}));
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdInterestWithdrawalsTest, AnItemNameCountsWithoutItsBlanks)
{
    gbGroupMode = true;
    auto r = report();
    // Starts the run without printing pages, so that Token can be asked directly about the current
    // withdrawal.
    ASSERT_TRUE(startRun(*r));
    // Anil Mehta's first withdrawal on 101.
    EXPECT_EQ(r->Token(" amount ").toString(), "561.40");
    EXPECT_EQ(r->Token("  AccountNo").toString(), "101");
    EXPECT_EQ(r->Token(" recno ").toString(), "1");
    // An unknown name gives an empty string, not an error.
    EXPECT_EQ(r->Token(" nosuch ").toString(), "");
    // The test started this run itself, so it also has to end and unload it.
    r->EndPrint(false);
    r->Unload(false);
}

TEST_F(TdInterestWithdrawalsTest, FamilyWiseOneGroupPerFamilyItsAccountsByNumberAcrossHolders)
{
    const auto pages = kd::reporttest::printPages(layouts_, report(true));
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_interest_withdrawals_family", pages);
    // Outside a group the other agency's account 201 is there too.
    EXPECT_EQ(cells(pages, kIwAcntNoX, "A/c No."), (std::vector<std::string>{"201", "1005", "101", "102"}));
    const auto t = texts(pages);
    // Chetan Das belongs to no family, so his group prints the bare caption. The match is on the
    // whole cell, which keeps "Family : MEHTA" out of this count.
    EXPECT_EQ(countOf(t, "Family : "), 1);
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 1);
    EXPECT_EQ(after(t, "A/c Total"), (std::vector<std::string>{"528.00", "1,65,431.98", "1,122.80", "3,430.00"}));
    // The family's total holds both its holders' accounts.
    EXPECT_EQ(after(t, "Total"), (std::vector<std::string>{"1,65,959.98", "4,552.80"}));
    // Same as holder-wise outside a group: grouping by family moves the subtotals, not the sum.
    EXPECT_EQ(after(t, "Grand Total"), (std::vector<std::string>{"1,70,512.78"}));
    // Numbered through the report, across the groups.
    EXPECT_EQ(numbers(pages), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(TdInterestWithdrawalsTest, TheFiltersKeepTheirWithdrawalsOnly)
{
    // from and upto serve twice, as the filter and as the text expected in the heading; "" means
    // no bound and a blank cell.
    struct Case {
        const char* what;
        bool group = true;
        std::int32_t indv = 0, fmly = 0;
        const char* from = "";
        const char* upto = "";
        std::vector<std::string> dates;
        const char* total;
    };
    // Totals can be checked by hand: "from only" is 561.40 + 82,715.99 + 1,715.00 = 84,992.39. Its
    // dates follow the holders' order, so they do not ascend through the report.
    const std::vector<Case> cases = {
        {"a range", true, 0, 0, "01/01/2024", "31/03/2024", {"12/01/2024", "16/03/2024"}, "2,276.40"},
        {"a range outside a group", false, 0, 0, "01/01/2024", "31/03/2024",
         {"12/01/2024", "01/02/2024", "16/03/2024"}, "2,804.40"},
        {"one day: both bounds count", true, 0, 0, "16/03/2024", "16/03/2024", {"16/03/2024"}, "1,715.00"},
        {"from only", true, 0, 0, "01/04/2023", "", {"12/01/2024", "05/04/2023", "16/03/2024"}, "84,992.39"},
        {"one holder", true, 2, 0, "", "", {"12/01/2023", "12/01/2024"}, "1,122.80"},
        {"one family", true, 0, 5, "", "", {"12/01/2023", "12/01/2024", "16/03/2023", "16/03/2024"}, "4,552.80"},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        auto r = report();
        r->iIndv = c.indv;
        r->iFmly = c.fmly;
        // A default-constructed date stands for no bound on that side.
        r->dFromDate = *c.from ? tdDmy(c.from) : dao::Date();
        r->dUptoDate = *c.upto ? tdDmy(c.upto) : dao::Date();
        const auto pages = kd::reporttest::printPages(layouts_, r);
        std::vector<std::string> dates;
        // The account total's caption prints in the same column as the dates and has to be dropped
        // before comparing.
        for (const std::string& s : cells(pages, kIwTranDateX, "Withdrawn On"))
            if (s != "A/c Total") dates.push_back(s);
        EXPECT_EQ(dates, c.dates) << c.what;
        EXPECT_EQ(after(texts(pages), "Grand Total"), (std::vector<std::string>{c.total})) << c.what;
        // The heading shows the range asked for.
        EXPECT_EQ(column(pages, kIwDateFromX), (std::vector<std::string>{c.from})) << c.what;
        // An open bound still leaves one empty cell in the column, so {""} is expected and not an
        // empty list.
        EXPECT_EQ(column(pages, kIwDateUptoX), (std::vector<std::string>{c.upto})) << c.what;
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdInterestWithdrawalsTest, NoWithdrawalToPrintSaysNoEntryFoundAndPrintsNothing)
{
    gbGroupMode = true;
    // The answer to the message box is set up before printing, since the message comes during the
    // run.
    answers.ok();
    auto r = report();
    r->iFmly = 8;  // RAO has drawn no interest
    const auto pages = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(expectNoEntryFound(pages).style, widgets::msgbox::Critical | widgets::msgbox::OKOnly);
}

TEST_F(TdInterestWithdrawalsTest, TwoCopiesEachCountFromTheStart)
{
    gbGroupMode = true;
    auto r = report();
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    // Equal pages show that the serials and totals were reset between copies; carried over, the
    // second grand total would be 3,39,969.56.
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_EQ(after(texts(pages), "Grand Total"), (std::vector<std::string>{"1,69,984.78", "1,69,984.78"}));
}

}  // namespace
}  // namespace kd::schemes::td::testing
