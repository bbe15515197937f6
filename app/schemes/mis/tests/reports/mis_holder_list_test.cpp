// The MIS account holder list (1351) on its shipped layout: which accounts
// each choice lists and in what order, the groups by subscriber, family and
// branch with their totals, the numbering and addresses, the monthly
// interest and closing dates, and nothing to print.

#include "mis_report_fixture.h"

#include <mis/rpt_holder_list.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

// The layout's columns (x of the detail cells).
constexpr int kHlRecNoX = 720;
constexpr int kHlNameX = 1120;
constexpr int kHlAcntNoX = 3820;
constexpr int kHlMatDateX = 5770;

using Lines = std::vector<std::string>;

class MisHolderListTest : public MisReportTest {
protected:
    static std::shared_ptr<clsPrMISAcnt> report(ui::RptWise wise = ui::RptWise::Subscriber, bool continued = false,
                                                bool address = false)
    {
        auto r = std::make_shared<clsPrMISAcnt>();
        r->wise = wise;
        r->bContinued = continued;
        r->bAddr = address;
        return r;
    }
    static Lines accounts(const kd::reporttest::PageLines& pages)
    {
        return numberedCells(pages, kHlRecNoX, kHlAcntNoX);
    }
    static Lines numbers(const kd::reporttest::PageLines& pages) { return numbersAt(pages, kHlRecNoX); }
    static std::string grandTotal(const Lines& t)
    {
        const Lines totals = after(t, "Grand Total");
        return totals.empty() ? std::string() : totals.front();
    }
};

TEST_F(MisHolderListTest, SubscriberWiseEveryStatusEachSubscriberOneGroupWithItsTotal)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_holder_list_subscriber", pages);
    ASSERT_EQ(pages.size(), 1u);
    // By name, a subscriber's accounts by the number's value; the two Anil
    // Mehtas stand apart; the other agency's account is left out.
    EXPECT_EQ(accounts(pages), (Lines{"9", "101", "10", "", "1005", "102", "120"}));
    EXPECT_EQ(numberedCells(pages, kHlRecNoX, kHlNameX),
              (Lines{"Anil Mehta", "Anil Mehta", "Anil Mehta", "Bela Rao", "Chetan Das", "Sunita Mehta", "Sunita Mehta"}));
    // Numbered through the whole list.
    EXPECT_EQ(numbers(pages), (Lines{"1", "2", "3", "4", "5", "6", "7"}));
    // A running account's maturity, a closed one's closing date; none for
    // the account not passed nor for the one transferred.
    EXPECT_EQ(numberedCells(pages, kHlRecNoX, kHlMatDateX),
              (Lines{"01/06/2028", "11/01/2027", "20/02/2024", "", "10/06/2023", "16/03/2015", ""}));
    const Lines t = texts(pages);
    EXPECT_EQ(countOf(t, "MIS Account Detail"), 1);
    EXPECT_EQ(countOf(t, "Date : 15/06/2024"), 1);
    EXPECT_EQ(countOf(t, "Verma Savings Agency"), 1);
    // No group headings by subscriber.
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 0);
    // Anil 4,50,000 + 1,00,000; Anil (the other) 60,000; Bela; Chetan; Sunita 10,000 + 2,00,000.
    EXPECT_EQ(after(t, "Total"), (Lines{"5,50,000.00", "60,000.00", "15,000.00", "9,00,000.00", "2,10,000.00"}));
    EXPECT_EQ(grandTotal(t), "17,35,000.00");
    for (const char* shown : {"Matured", "Prematured", "Not Passed", "Transferred", "Expired",
                              "(Priya Mehta,Ravi Mehta)", "(Kiran Mehta)", "(Asha)"})
        EXPECT_EQ(countOf(t, shown), 1) << shown;
    // Anil Mehta's two running accounts, each with his telephones.
    for (const char* twice : {"Normal", "9800000002", "2224444"}) EXPECT_EQ(countOf(t, twice), 2) << twice;
    // No address asked for.
    EXPECT_EQ(countOf(t, "12 Park Street"), 0);
    EXPECT_EQ(answers.count(), 0u);
}

// A long list's page breaks fall between the subscribers wherever they may:
// a subscriber's "Total" never heads a page alone, its last account goes
// over with it.
TEST_F(MisHolderListTest, NoPageBeginsWithATotal)
{
    int breaks = 0;
    for (int n = 1; n <= 16; ++n) {
        addOneAccountSubscriber(n);
        const auto pages = kd::reporttest::printPages(layouts_, report());
        EXPECT_EQ(openingsWith(pages, "Sr.", "Total"), Lines{}) << n;
        const Lines tops = pageOpenings(pages, "Sr.");
        EXPECT_EQ(std::count(tops.begin(), tops.end(), std::string()), 0) << n << ": a page without a body";
        breaks += static_cast<int>(tops.size());
    }
    EXPECT_GT(breaks, 0) << "the list never reached a second page";
}

// An agency's file from before the totals were kept with their last lines
// (3.0.138) prints a total alone at a page's top until the next release's
// opening brings the shipped layout.
TEST_F(MisHolderListTest, AnAgencysEarlierLayoutTakesTheKeptTotal)
{
    for (int n = 1; n <= 13; ++n) addOneAccountSubscriber(n);
    kd::reporttest::ReportLayouts agency;
    kd::reporttest::holdEarlierRelease(agency, "3.0.138", [](dao::Database& db) {
        db.execute("UPDATE RptSections SET Sec_Attrib = 0, Flag = 0 WHERE Rpt_ID = 1351", dao::opt::FailOnError);
    });
    const auto openings = [&](kd::reporttest::ReportLayouts& on) {
        return pageOpenings(kd::reporttest::printPages(on, report()), "Sr.");
    };
    EXPECT_EQ(openings(agency), Lines{"Total | 1,00,000.00"});

    const quillon::RptConversionResult r = kd::reporttest::bringForward(layouts_, agency);
    ASSERT_TRUE(r.ran);
    ASSERT_TRUE(r.ok) << r.failure;
    const Lines kept = openings(agency);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(kept.front().rfind("Total", 0), 0u) << kept.front();
    EXPECT_EQ(kd::reporttest::goldenText(kd::reporttest::printPages(agency, report())),
              kd::reporttest::goldenText(kd::reporttest::printPages(layouts_, report())));
}

TEST_F(MisHolderListTest, TheMonthlyInterestIsTheRateOnTheOpeningDayInWholeRupees)
{
    struct Case {
        const char* account;
        const char* interest;
    };
    // 10,000 at 8 %: 66.67 to the rupee; 1,00,000 at 6.6 %; 4,50,000 at 7.4 %;
    // 15,000 at 7.4 %: 92.50, a half going up; 2,00,000 at 7.4 %: 1,233.33.
    const Case cases[] = {{"102", "67.00"}, {"101", "550.00"}, {"9", "2,775.00"}, {"", "93.00"}, {"120", "1,233.00"}};
    gbGroupMode = true;
    auto r = report();
    for (const Case& c : cases) {
        r->sMISAcnt = c.account;
        if (!*c.account) r->nIndv = 4;
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(countOf(texts(pages), c.interest), 1) << c.account;
        r->nIndv = 0;
    }
}

TEST_F(MisHolderListTest, FamilyWiseNumbersEachFamilyFromOneAndPrintsItsAddressOnce)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(ui::RptWise::Family, false, true));
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_holder_list_family", pages);
    // The subscribers without a family first (a blank family), then MEHTA and RAO.
    EXPECT_EQ(accounts(pages), (Lines{"10", "1005", "9", "101", "102", "120", ""}));
    EXPECT_EQ(numbers(pages), (Lines{"1", "2", "1", "2", "3", "4", "1"}));
    const Lines t = texts(pages);
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 1);
    EXPECT_EQ(countOf(t, "Family : RAO"), 1);
    EXPECT_EQ(countOf(t, "Family : "), 1);
    // The first account of each family shows the holder's address.
    Lines addresses;
    for (const std::string& s : column(pages, kHlNameX))
        if (s.find("Road") != std::string::npos || s.find("Street") != std::string::npos ||
            s.find("View") != std::string::npos)
            addresses.push_back(s);
    EXPECT_EQ(addresses, (Lines{"77 Ring Road", "12 Park Street", "3 Lake View"}));
    EXPECT_EQ(countOf(t, "Jaipur"), 3);
    EXPECT_EQ(after(t, "Total"), (Lines{"9,60,000.00", "7,60,000.00", "15,000.00"}));
    EXPECT_EQ(grandTotal(t), "17,35,000.00");
}

TEST_F(MisHolderListTest, BranchWiseEachBranchItsCaptionNumberingAndTotal)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(ui::RptWise::Branch, false, true));
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_holder_list_branch", pages);
    // Civil Lines (2) before Mall Road (1), by name.
    EXPECT_EQ(accounts(pages), (Lines{"9", "", "1005", "120", "101", "10", "102"}));
    EXPECT_EQ(numbers(pages), (Lines{"1", "2", "3", "4", "1", "2", "3"}));
    const Lines t = texts(pages);
    EXPECT_EQ(countOf(t, "Branch : Civil Lines"), 1);
    EXPECT_EQ(countOf(t, "Branch : Mall Road"), 1);
    EXPECT_EQ(after(t, "Total"), (Lines{"15,65,000.00", "1,70,000.00"}));
    // Not family-wise: every account shows its holder's address.
    EXPECT_EQ(countOf(t, "12 Park Street"), 4);
}

TEST_F(MisHolderListTest, AccountWiseInNumberOrderWithoutGroupHeadings)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(ui::RptWise::Account));
    // An account without a number first; 10 after 9.
    EXPECT_EQ(accounts(pages), (Lines{"", "9", "10", "101", "102", "120", "1005"}));
    EXPECT_EQ(numbers(pages), (Lines{"1", "2", "3", "4", "5", "6", "7"}));
    const Lines t = texts(pages);
    EXPECT_EQ(countOf(t, "Family : MEHTA") + countOf(t, "Branch : Mall Road"), 0);
    EXPECT_EQ(after(t, "Total"), (Lines{"17,35,000.00"}));
}

TEST_F(MisHolderListTest, ALayoutWhoseGroupIsRenumberedGroupsAndTotalsTheSame)
{
    gbGroupMode = true;
    kd::reporttest::ReportLayouts copy(
        std::vector<std::string>{layoutCopy("1351_mis_holder_list.qdef", "Grp_ID = 1\n", "Grp_ID = 57\n")});
    const auto pages = kd::reporttest::printPages(copy, report(ui::RptWise::Family, false, true));
    const Lines t = texts(pages);
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 1);
    EXPECT_EQ(numbers(pages), (Lines{"1", "2", "1", "2", "3", "4", "1"}));
    EXPECT_EQ(after(t, "Total"), (Lines{"9,60,000.00", "7,60,000.00", "15,000.00"}));
}

TEST_F(MisHolderListTest, WhatEachChoiceLists)
{
    // An account whose number holds a quote.
    addAccount({41, 1, 4, 1, "7'A", "01/05/2024", "02/05/2024", "1000", 1, "01/05/2029"});
    struct Case {
        const char* what;
        bool group = true, continued = false;
        std::int32_t indv = 0, fmly = 0, branch = 0;
        const char* account = "";
        const char* from = "";
        const char* upto = "";
        Lines accounts;
    };
    const std::vector<Case> cases = {
        {"running accounts only", true, true, 0, 0, 0, "", "", "", {"9", "101", "7'A"}},
        {"another agency's too outside a group", false, true, 0, 0, 0, "", "", "", {"9", "101", "7'A", "201"}},
        {"both pass-date limits count", true, false, 0, 0, 0, "", "12/01/2022", "02/06/2023", {"9", "101"}},
        {"passed from: the one not passed is left out", true, false, 0, 0, 0, "", "05/03/2024", "",
         {"7'A", "120"}},
        {"one subscriber", true, false, 3, 0, 0, "", "", "", {"102", "120"}},
        {"one family", true, false, 0, 8, 0, "", "", "", {"", "7'A"}},
        {"one branch", true, false, 0, 0, 1, "", "", "", {"101", "10", "7'A", "102"}},
        {"one account", true, false, 0, 0, 0, " 9 ", "", "", {"9"}},
        {"an account number of blanks is none", true, true, 0, 0, 0, "   ", "", "", {"9", "101", "7'A"}},
        {"a quote in the account number", true, false, 0, 0, 0, "7'A", "", "", {"7'A"}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        auto r = report(ui::RptWise::Subscriber, c.continued);
        r->nIndv = c.indv;
        r->nFmly = c.fmly;
        r->nBranch = c.branch;
        r->sMISAcnt = c.account;
        r->dDateFrom = *c.from ? misDmy(c.from) : dao::Date();
        r->dDateUpto = *c.upto ? misDmy(c.upto) : dao::Date();
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(accounts(pages), c.accounts) << c.what;
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisHolderListTest, NothingToPrintSaysNoEntryFoundAndEndsTheRun)
{
    gbGroupMode = true;
    answers.ok();
    auto r = report(ui::RptWise::Family, true);
    r->nFmly = 8;  // RAO's one account is not yet passed
    EXPECT_FALSE(r->Load());
    EXPECT_EQ(expectNoEntryFound({}).style, widgets::msgbox::Critical | widgets::msgbox::OKOnly);
    answers.ok();
    const auto pages = kd::reporttest::printPages(layouts_, r);
    expectNoEntryFound(pages);
}

TEST_F(MisHolderListTest, TheSameReportRunAgainPrintsTheSame)
{
    gbGroupMode = true;
    auto r = report(ui::RptWise::Family, false, true);
    const auto first = kd::reporttest::printPages(layouts_, r);
    const auto second = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(kd::reporttest::goldenText(first), kd::reporttest::goldenText(second));
    EXPECT_EQ(countOf(texts(second), "17,35,000.00"), 1);
}

}  // namespace
}  // namespace kd::schemes::mis::testing
