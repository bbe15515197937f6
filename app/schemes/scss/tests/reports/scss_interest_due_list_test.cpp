// The SCSS interest due list (1464) on its shipped layout: as of the
// "Interest On" day, the running accounts a month or more past their last
// credit, extended ones past five years among them, never one credited up
// to its maturity; the months since, the day due from and the interest due
// with the balance credited; the groups' and the report's totals; nothing
// to print said and not printed.

#include "scss_maturity_fixture.h"

#include <scss/rpt_interest_due.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {
namespace {

using Lines = std::vector<std::string>;

// Where the layout prints each line's account number.
constexpr int kDueAcntX = 6120;

class ScssInterestDueListTest : public ScssMaturityReportTest {
protected:
    static std::shared_ptr<clsPrSCSSDueIntList> report(const std::function<void(clsPrSCSSDueIntList&)>& set = {})
    {
        return madeReport<clsPrSCSSDueIntList>([&](clsPrSCSSDueIntList& r) {
            r.dDateUpto = scssDmy("15/06/2024");
            if (set) set(r);
        });
    }
};

TEST_F(ScssInterestDueListTest, EachRunningAccountAMonthPastItsLastCreditBySubscriber)
{
    gbGroupMode = true;
    auto r = report();
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_interest_due_subscriber", pages);
    expectPagesFit(pages, 1464);
    // 9: two quarters of 30,750 (8.2 %) since 30/09/2023, eight monthly steps
    // (30/01 to 29/02 on); 12: one quarter of 1,290 (8.6 %). Account 2,
    // extended and seven years past its pass date, is listed; 40, credited
    // to its maturity, is not; nor the other agency's, the closed, the
    // transferred or the unpassed ones.
    EXPECT_EQ(serialLines(pages),
              (Lines{"1 | Anil Mehta | Civil Lines | 9 | 02/06/2023 | 15,00,000.00 | 30/10/2023 | 8 | 61,500.00",
                     "2 | Anil Mehta | Mall Road | 301 | 12/01/2022 | 5,00,000.00 | 30/04/2024 | 2 | 0.00",
                     "3 | Anil Mehta | Civil Lines | 12 | 10/07/2019 | 60,000.00 | 31/01/2024 | 5 | 1,290.00",
                     "4 | Bela Rao | Mall Road | 30 | 31/01/2023 | 10,000.00 | 30/04/2024 | 2 | 0.00",
                     "5 | Sunita Mehta | Mall Road | 302 | 16/03/2017 | 10,00,000.00 | 30/04/2024 | 2 | 0.00"}));
    const Lines all = lines(pages);
    // Each subscriber's total (the two Anil Mehtas apart), then the report's.
    EXPECT_EQ(linesFrom(all, "Total :"),
              (Lines{"Total : | 61,500.00", "Total : | 1,290.00", "Total : | 0.00", "Total : | 0.00"}));
    EXPECT_EQ(linesFrom(all, "Grand Total :"), (Lines{"Grand Total : | 62,790.00"}));

    // Printed again, the same list and totals.
    EXPECT_EQ(lines(kd::reporttest::printPages(layouts_, r)), all);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(ScssInterestDueListTest, FamilyAndBranchGroupsWithTheirTotals)
{
    gbGroupMode = true;
    creditedUpto(1, "31/12/2023", "250.50");
    const auto family =
        kd::reporttest::printPages(layouts_, report([](clsPrSCSSDueIntList& r) { r.wise = ui::RptWise::Family; }));
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_interest_due_family", family);
    // 301: a quarter of 9,250 (7.4 %) and the 250.50 credited before.
    EXPECT_EQ(linesFrom(lines(family), "Family :"), (Lines{"Family :", "Family : MEHTA", "Family : RAO"}));
    EXPECT_EQ(linesFrom(lines(family), "Total :"),
              (Lines{"Total : | 1,290.00", "Total : | 71,000.50", "Total : | 0.00"}));

    const auto branch =
        kd::reporttest::printPages(layouts_, report([](clsPrSCSSDueIntList& r) { r.wise = ui::RptWise::Branch; }));
    EXPECT_EQ(linesFrom(lines(branch), "Branch :"), (Lines{"Branch : Civil Lines", "Branch : Mall Road"}));
    EXPECT_EQ(linesFrom(lines(branch), "Total :"), (Lines{"Total : | 62,790.00", "Total : | 9,500.50"}));
    EXPECT_EQ(linesFrom(lines(branch), "Grand Total :"), (Lines{"Grand Total : | 72,290.50"}));
}

TEST_F(ScssInterestDueListTest, TheDayAndChoicesDecideTheAccounts)
{
    struct Case {
        const char* what;
        bool group;
        std::function<void(clsPrSCSSDueIntList&)> set;
        Lines accounts;  // none: "No Entry Found"
    };
    auto on = [](const char* day) { return [=](clsPrSCSSDueIntList& r) { r.dDateUpto = scssDmy(day); }; };
    const std::vector<Case> cases = {
        // 29 days after 31/03 (March has 31): only those credited to an earlier quarter.
        {"a day short of a month", true, on("29/04/2024"), {"9", "12"}},
        {"a month after 31/03", true, on("01/05/2024"), {"9", "301", "12", "30", "302"}},
        // Credited up to its maturity, never listed again; nor its holder's other accounts.
        {"one subscriber with nothing due", true, [](clsPrSCSSDueIntList& r) { r.nIndv = 6; }, {}},
        {"outside a group", false, [](clsPrSCSSDueIntList& r) { r.nIndv = 6; }, {"401"}},
        {"one family", true, [](clsPrSCSSDueIntList& r) { r.nFmly = 8; }, {"30"}},
        {"one branch", true, [](clsPrSCSSDueIntList& r) { r.nBranch = 2; }, {"9", "12"}},
        {"one account", true, [](clsPrSCSSDueIntList& r) { r.sSCSSAcnt = " 302 "; }, {"302"}},
        {"an account number that is a condition", true,
         [](clsPrSCSSDueIntList& r) { r.sSCSSAcnt = "9' OR '1'='1"; }, {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        const auto pages = kd::reporttest::printPages(layouts_, report(c.set));
        if (c.accounts.empty()) {
            expectNoEntryFound(pages, c.what);
            continue;
        }
        EXPECT_EQ(numberedCells(pages, 720, kDueAcntX), c.accounts) << c.what;
        EXPECT_EQ(answers.count(), 0u) << c.what;
    }
}

TEST_F(ScssInterestDueListTest, NothingDueIsSaidAndTheRunEnds)
{
    gbGroupMode = true;
    auto r = report([](clsPrSCSSDueIntList& x) { x.dDateUpto = scssDmy("01/01/2010"); });
    EXPECT_FALSE(r->Load());
    const auto box = expectNoEntryFound({});
    EXPECT_EQ(box.title, "VELTRA");
}

TEST_F(ScssInterestDueListTest, TheLayoutListsWhatTheClassAnswers)
{
    clsPrSCSSDueIntList r;
    expectReportFrame(r, 1464);
    expectLayoutListsWhatTheClassAnswers(r, 1464);
}

}  // namespace
}  // namespace kd::schemes::scss::testing
