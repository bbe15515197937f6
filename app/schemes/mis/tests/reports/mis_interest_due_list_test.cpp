// The MIS interest due list on its shipped layout (1359): as of the
// "Interest On" date, the running accounts with a monthly payout or more not
// drawn, the months due (stopping at maturity, counting a payout a holiday
// brings forward), the day interest is due from, one month's interest and
// the interest due at the shipped rates (1,00,000 at 6.6 % pays 550 a month,
// 4,50,000 at 7.4 % 2,775, 60,000 at 7.3 % 365, 10,000 at 7.1 % 59), with
// group and report totals in whole rupees.

#include "mis_maturity_fixture.h"

#include <mis/rpt_interest_due.h>

#include "holidays_scope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

using Lines = std::vector<std::string>;

// The x of the layout's account number column.
constexpr int kDueAcntNoX = 7020;

class MisInterestDueListTest : public MisMaturityReportTest {
protected:
    static std::shared_ptr<clsPrMISDueIntList> report(const std::function<void(clsPrMISDueIntList&)>& set = {})
    {
        return madeReport<clsPrMISDueIntList>([&](clsPrMISDueIntList& r) {
            r.dDateUpto = misDmy("15/06/2024");
            if (set) set(r);
        });
    }
    static std::function<void(clsPrMISDueIntList&)> wise(ui::RptWise w)
    {
        return [w](clsPrMISDueIntList& r) { r.wise = w; };
    }
    // The account numbers listed, in order.
    static Lines accounts(const kd::reporttest::PageLines& pages) { return columnBelowCaption(pages, kDueAcntNoX); }
};

TEST_F(MisInterestDueListTest, BySubscriberTheMonthsDueTheDayDueFromAndTheInterest)
{
    gbGroupMode = true;
    auto r = report();
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_interest_due_subscriber", pages);
    // Closed, transferred, unpassed and extended accounts never; 11 was drawn
    // up to its maturity; 12 and 13 owe no payout yet; 5 is the group's other
    // agency's.
    EXPECT_EQ(serialLines(pages),
              (Lines{// Ten payouts of 2,775 and the half rupee left undrawn.
                     "1 | Anil Mehta | (Kiran Mehta) | 9 | 02/06/2023 | 4,50,000.00 | 02/09/2023 | 10 | 2,775.00 | 27,751.00",
                     "2 | Anil Mehta | (Priya Mehta,Ravi Mehta) | 101 | 12/01/2022 | 1,00,000.00 | 12/05/2024 | 2 | 550.00 | 1,100.00",
                     // Running past maturity (15/01/2023): the two payouts left, no more.
                     "3 | Anil Mehta | 12 | 15/01/2018 | 60,000.00 | 15/12/2022 | 2 | 365.00 | 730.00",
                     // Passed on the 31st: drawn up to 30 April, due from 31 May.
                     "4 | Bela Rao | 30 | 31/01/2023 | 10,000.00 | 31/05/2024 | 1 | 59.00 | 59.00"}));
    const Lines all = lines(pages);
    // The totals add the exact figures: 27,750.50 + 1,100 is 28,851 rounded.
    EXPECT_EQ(linesFrom(all, "Total : "),
              (Lines{"Total : | 3,325.00 | 28,851.00", "Total : | 365.00 | 730.00", "Total : | 59.00 | 59.00"}));
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 3,749.00 | 29,640.00"});
    EXPECT_EQ(linesFrom(all, "Interest On : "), Lines{"Interest On : | 15/06/2024 | Date : | 15/06/2024"});
    // Subscribers have no heading.
    EXPECT_EQ(linesFrom(all, "Family"), Lines{});
    EXPECT_EQ(linesFrom(all, "Branch"), Lines{});

    // Printed again, the serials and the totals start afresh.
    const Lines again = lines(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(linesFrom(again, "Grand Total : "), Lines{"Grand Total : | 3,749.00 | 29,640.00"});
    EXPECT_EQ(linesFrom(again, "1 |").size(), 1u);
    EXPECT_EQ(answers.count(), 0u);
}

// A long list's page breaks fall between the subscribers wherever they may:
// a subscriber's "Total :" never heads a page alone, its last line goes over
// with it.
TEST_F(MisInterestDueListTest, NoPageBeginsWithATotal)
{
    int breaks = 0;
    for (int n = 1; n <= 30; ++n) {
        // One more subscriber with one account owing two payouts of 550.
        addOneAccountSubscriber(n);
        drawnUpto(1000 + n, "12/04/2024");
        const auto pages = kd::reporttest::printPages(layouts_, report());
        EXPECT_EQ(openingsWith(pages, "Sr.", "Total : "), Lines{}) << n;
        const Lines tops = pageOpenings(pages, "Sr.");
        EXPECT_EQ(std::count(tops.begin(), tops.end(), std::string()), 0) << n << ": a page without a body";
        breaks += static_cast<int>(tops.size());
    }
    EXPECT_GT(breaks, 0) << "the list never reached a second page";
}

TEST_F(MisInterestDueListTest, FamilyBranchAndAccountWise)
{
    gbGroupMode = true;
    {
        const auto pages = kd::reporttest::printPages(layouts_, report(wise(ui::RptWise::Family)));
        kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_interest_due_family", pages);
        const Lines all = lines(pages);
        // The subscriber of no family first, under a heading without a name.
        EXPECT_EQ(accounts(pages), (Lines{"12", "9", "101", "30"}));
        EXPECT_EQ(linesFrom(all, "Family :"), (Lines{"Family :", "Family : MEHTA", "Family : RAO"}));
        EXPECT_EQ(linesFrom(all, "Total : "),
                  (Lines{"Total : | 365.00 | 730.00", "Total : | 3,325.00 | 28,851.00", "Total : | 59.00 | 59.00"}));
        EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 3,749.00 | 29,640.00"});
    }
    {
        const auto pages = kd::reporttest::printPages(layouts_, report(wise(ui::RptWise::Branch)));
        kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_interest_due_branch", pages);
        const Lines all = lines(pages);
        EXPECT_EQ(accounts(pages), (Lines{"9", "12", "101", "30"}));
        EXPECT_EQ(linesFrom(all, "Branch :"), (Lines{"Branch : Civil Lines", "Branch : Mall Road"}));
        EXPECT_EQ(linesFrom(all, "Total : "), (Lines{"Total : | 3,140.00 | 28,481.00", "Total : | 609.00 | 1,159.00"}));
        EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 3,749.00 | 29,640.00"});
    }
    {
        // By account number, the whole list one group without a heading.
        const auto pages = kd::reporttest::printPages(layouts_, report(wise(ui::RptWise::Account)));
        const Lines all = lines(pages);
        EXPECT_EQ(accounts(pages), (Lines{"9", "12", "30", "101"}));
        EXPECT_EQ(linesFrom(all, "Total : "), Lines{"Total : | 3,749.00 | 29,640.00"});
        EXPECT_EQ(linesFrom(all, "Family"), Lines{});
        EXPECT_EQ(linesFrom(all, "Branch"), Lines{});
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisInterestDueListTest, APayoutIsDueOnItsDayOfTheMonthAndNonePastMaturity)
{
    // Account 30 (Bela Rao) alone, passed and drawn as each case says; its
    // 10,000 pays 59 a month at 7.1 % for five years from 31/01/2023, the
    // last on 31/01/2028, and 62 at 7.4 % from 15/03/2024.
    struct Case {
        const char* what;
        const char* passed;
        const char* drawnUpto;  // "": none drawn
        const char* interestOn;
        int months;  // 0: not listed
        const char* dueFrom = "";
        const char* monthly = "";
        const char* interest = "";
    };
    const std::vector<Case> cases = {
        {"a day before the first payout", "31/01/2023", "", "27/02/2023", 0},
        {"the first payout falls on 28 February", "31/01/2023", "", "28/02/2023", 1, "28/02/2023", "59.00", "59.00"},
        {"still one on 3 March", "31/01/2023", "", "03/03/2023", 1, "28/02/2023", "59.00", "59.00"},
        // After 28 February the payouts fall on the 31st again.
        {"drawn on 28 February, nothing on 30 March", "31/01/2023", "28/02/2023", "30/03/2023", 0},
        {"drawn on 28 February, due on 31 March", "31/01/2023", "28/02/2023", "31/03/2023", 1, "31/03/2023", "59.00",
         "59.00"},
        {"a year due", "31/01/2023", "30/04/2024", "30/04/2025", 12, "31/05/2024", "59.00", "708.00"},
        {"drawn up to maturity", "31/01/2023", "31/01/2028", "15/06/2028", 0},
        {"the last payout, however late", "31/01/2023", "31/12/2027", "15/06/2029", 1, "31/01/2028", "59.00", "59.00"},
        {"drawn up to 15 March: nothing on 14 April", "15/03/2024", "15/03/2025", "14/04/2025", 0},
        {"drawn up to 15 March: a month on 15 April", "15/03/2024", "15/03/2025", "15/04/2025", 1, "15/04/2025", "62.00",
         "62.00"},
    };
    gbGroupMode = true;
    for (const Case& c : cases) {
        gdbPos.execute("UPDATE MIS_Main SET Pass_Date = ?, Open_Date = ? WHERE MIS_IdNo = 9", dao::opt::FailOnError,
                       {misDmy(c.passed), misDmy(c.passed)});
        drawnUpto(9, c.drawnUpto);
        const auto pages = kd::reporttest::printPages(layouts_, report([&](clsPrMISDueIntList& r) {
            r.nIndv = 4;
            r.dDateUpto = misDmy(c.interestOn);
        }));
        if (c.months == 0) {
            expectNoEntryFound(pages, c.what);
            continue;
        }
        const Lines got = serialLines(pages);
        ASSERT_EQ(got.size(), 1u) << c.what;
        const std::string tail =
            std::string(" | ") + c.dueFrom + " | " + std::to_string(c.months) + " | " + c.monthly + " | " + c.interest;
        EXPECT_NE(got[0].find(" | 30 | "), std::string::npos) << c.what;
        EXPECT_EQ(got[0].substr(got[0].size() - std::min(got[0].size(), tail.size())), tail) << c.what << ": " << got[0];
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisInterestDueListTest, APayoutAHolidayBringsForwardIsDueAndCounted)
{
    data::rules::testvalues::HolidaysScope holidays;
    holidays.days = {misDmy("31/05/2024")};
    gbGroupMode = true;
    auto r = report([](clsPrMISDueIntList& r) {
        r.nIndv = 4;
        r.dDateUpto = misDmy("30/05/2024");
    });
    // Drawn up to 30 April; 31 May a holiday, its payout is made on the 30th.
    EXPECT_EQ(serialLines(kd::reporttest::printPages(layouts_, r)),
              Lines{"1 | Bela Rao | 30 | 31/01/2023 | 10,000.00 | 31/05/2024 | 1 | 59.00 | 59.00"});
    holidays.days.clear();
    expectNoEntryFound(kd::reporttest::printPages(layouts_, r), "no holiday");
}

TEST_F(MisInterestDueListTest, OnlyRunningAccountsAreListed)
{
    gbGroupMode = true;
    for (int status : {0, 2, 3, 4, 5, 6}) {
        gdbPos.execute("UPDATE MIS_Main SET Status = ? WHERE MIS_IdNo = 9", dao::opt::FailOnError, {status});
        expectNoEntryFound(kd::reporttest::printPages(layouts_, report([](clsPrMISDueIntList& r) { r.nIndv = 4; })),
                           "status " + std::to_string(status));
    }
}

TEST_F(MisInterestDueListTest, TheChoicesNarrowTheList)
{
    struct Case {
        const char* what;
        bool group;
        std::function<void(clsPrMISDueIntList&)> set;
        Lines accounts;  // empty: "No Entry Found"
    };
    const std::vector<Case> cases = {
        {"one subscriber", true, [](clsPrMISDueIntList& r) { r.nIndv = 2; }, {"9", "101"}},
        {"one family", true, [](clsPrMISDueIntList& r) { r.nFmly = 8; }, {"30"}},
        {"one branch", true, [](clsPrMISDueIntList& r) { r.nBranch = 1; }, {"101", "30"}},
        {"one account", true, [](clsPrMISDueIntList& r) { r.sAcnt = "12"; }, {"12"}},
        {"one account typed with blanks", true, [](clsPrMISDueIntList& r) { r.sAcnt = " 101 "; }, {"101"}},
        {"-1 for every one", true,
         [](clsPrMISDueIntList& r) {
             r.nIndv = -1;
             r.nFmly = -1;
             r.nBranch = -1;
         },
         {"9", "101", "12", "30"}},
        {"outside a group", false, [](clsPrMISDueIntList& r) { r.nIndv = 6; }, {"201"}},
        // The clock says 15/06/2024.
        {"the date emptied", true, [](clsPrMISDueIntList& r) { r.dDateUpto = dao::Date(); }, {"9", "101", "12", "30"}},
        {"before anything was due", true, [](clsPrMISDueIntList& r) { r.dDateUpto = misDmy("01/01/2022"); }, {}},
        {"a subscriber with nothing due", true, [](clsPrMISDueIntList& r) { r.nIndv = 3; }, {}},
        {"an account number of none", true, [](clsPrMISDueIntList& r) { r.sAcnt = "9' OR '1' = '1"; }, {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        const auto pages = kd::reporttest::printPages(layouts_, report(c.set));
        if (c.accounts.empty()) {
            expectNoEntryFound(pages, c.what);
            continue;
        }
        EXPECT_EQ(accounts(pages), c.accounts) << c.what;
        EXPECT_EQ(answers.count(), 0u) << c.what;
    }
}

TEST_F(MisInterestDueListTest, TheRowNumberIsTheRowsHoweverOftenItIsAsked)
{
    gbGroupMode = true;
    auto r = report();
    ASSERT_TRUE(startRun(*r));
    EXPECT_EQ(r->Token("RECORDNO").toLong(), 1);
    EXPECT_EQ(r->Token("recordno").toLong(), 1);
    nextRow(*r);
    EXPECT_EQ(r->Token("RECORDNO").toLong(), 2);
    r->EndPrint(false);
    r->Unload(false);
}

}  // namespace
}  // namespace kd::schemes::mis::testing
