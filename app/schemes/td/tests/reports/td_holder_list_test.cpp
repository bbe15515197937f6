// The TD account holder list (1301) on its shipped layout: which accounts
// each choice lists and in what order, the groups with their totals, the
// numbering and addresses family-wise, and nothing to print.

#include "td_report_fixture.h"

#include <td/rpt_holder_list.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

// The layout's columns (x of the detail cells).
constexpr int kHlRecNoX = 720;
constexpr int kHlAcntNoX = 4020;
constexpr int kHlAdd1X = 1120;

class TdHolderListTest : public TdReportTest {
protected:
    static std::shared_ptr<clsPrFDAcnt> report(bool continued = false, bool family = false, bool address = false)
    {
        auto r = std::make_shared<clsPrFDAcnt>();
        r->bContinued = continued;
        r->bFmlyWise = family;
        r->bAddr = address;
        return r;
    }
    // The account numbers listed, in order (the address and telephone lines
    // under them share the column).
    static std::vector<std::string> accounts(const kd::reporttest::PageLines& pages)
    {
        return numberedCells(pages, kHlRecNoX, kHlAcntNoX);
    }
    static std::vector<std::string> numbers(const kd::reporttest::PageLines& pages) { return numbersAt(pages, kHlRecNoX); }
    // The amounts printed after each "Total" (the group footers), in order.
    static std::vector<std::string> groupTotals(const std::vector<std::string>& t) { return after(t, "Total"); }
    // The text printed after "Grand Total" (its amount).
    static std::string grandTotal(const std::vector<std::string>& t)
    {
        const auto totals = after(t, "Grand Total");
        return totals.empty() ? std::string() : totals.front();
    }
};

TEST_F(TdHolderListTest, HolderWiseEveryStatusEachHolderOneGroupWithItsTotal)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report());
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_holder_list_holder", pages);
    ASSERT_EQ(pages.size(), 1u);
    // By holder's name; a holder's accounts by opening date, even where
    // another holder opened one in between.
    EXPECT_EQ(accounts(pages), (std::vector<std::string>{"101", "95", "110", "", "1005", "102", "120"}));
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "FD Account Detail"), 1);
    EXPECT_EQ(countOf(t, "Date : 20/11/2024"), 1);
    EXPECT_EQ(countOf(t, "Verma Savings Agency"), 1);
    // Group totals: Anil 10,000 + 5,000; Bela 20,000 + 15,000; Chetan; Sunita 25,000 + 50,000.
    EXPECT_EQ(groupTotals(t), (std::vector<std::string>{"15,000.00", "35,000.00", "12,34,567.00", "75,000.00"}));
    EXPECT_EQ(grandTotal(t), "13,59,567.00");
    // Numbered through the whole list.
    EXPECT_EQ(numbers(pages), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    for (const char* shown : {"Normal", "Matured", "Prematured", "Not Passed", "Transferred", "Three Year", "One Year",
                              "Two Year", "Five Year", "Joint Hldr :Daughter : Priya Mehta",
                              "Joint Hldr :Son : Ravi Mehta", "9800000002", "2224444"})
        EXPECT_GE(countOf(t, shown), 1) << shown;
    // No address asked for.
    EXPECT_EQ(countOf(t, "12 Park Street"), 0);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdHolderListTest, FamilyWiseNumbersEachFamilyFromOneAndPrintsItsAddressOnce)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(false, true, true));
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_holder_list_family", pages);
    // The holder without a family first (a blank family), then MEHTA and RAO.
    EXPECT_EQ(accounts(pages), (std::vector<std::string>{"1005", "101", "102", "95", "120", "110", ""}));
    EXPECT_EQ(numbers(pages), (std::vector<std::string>{"1", "1", "2", "3", "4", "1", "2"}));
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 1);
    EXPECT_EQ(countOf(t, "Family : RAO"), 1);
    EXPECT_EQ(countOf(t, "Family : "), 1);
    // The first account of each family shows the holder's address.
    std::vector<std::string> addresses;
    for (const std::string& s : column(pages, kHlAdd1X))
        if (s.find("Road") != std::string::npos || s.find("Street") != std::string::npos ||
            s.find("View") != std::string::npos)
            addresses.push_back(s);
    EXPECT_EQ(addresses, (std::vector<std::string>{"9 Hill Road", "12 Park Street", "3 Lake View"}));
    // No family; MEHTA: 10,000 + 25,000 + 5,000 + 50,000; RAO: 20,000 + 15,000.
    EXPECT_EQ(groupTotals(t), (std::vector<std::string>{"12,34,567.00", "90,000.00", "35,000.00"}));
    EXPECT_EQ(grandTotal(t), "13,59,567.00");
}

TEST_F(TdHolderListTest, ALayoutWhoseGroupIsRenumberedGroupsAndTotalsTheSame)
{
    gbGroupMode = true;
    kd::reporttest::ReportLayouts copy(
        std::vector<std::string>{layoutCopy("1301_td_holder_list.qdef", "Grp_ID = 1\n", "Grp_ID = 57\n")});
    const auto pages = kd::reporttest::printPages(copy, report(false, true, true));
    const auto t = texts(pages);
    EXPECT_EQ(countOf(t, "Family : MEHTA"), 1);
    EXPECT_EQ(numbers(pages), (std::vector<std::string>{"1", "1", "2", "3", "4", "1", "2"}));
    EXPECT_EQ(groupTotals(t), (std::vector<std::string>{"12,34,567.00", "90,000.00", "35,000.00"}));
    EXPECT_EQ(grandTotal(t), "13,59,567.00");
}

TEST_F(TdHolderListTest, WhatEachChoiceLists)
{
    struct Case {
        const char* what;
        bool group = true, continued = false, family = false;
        std::int32_t indv = 0, fmly = 0;
        const char* from = "";
        const char* upto = "";
        std::vector<std::string> accounts;
        const char* total;
    };
    const std::vector<Case> cases = {
        {"accounts in force", true, true, false, 0, 0, "", "", {"101", "1005", "102"}, "12,69,567.00"},
        {"another agency's too outside a group", false, true, false, 0, 0, "", "", {"101", "1005", "201", "102"},
         "12,77,567.00"},
        {"passed from: the one not passed is left out", true, false, false, 0, 0, "01/01/2022", "",
         {"101", "95", "102", "120"}, "90,000.00"},
        {"passed upto: the one not passed stays", true, false, false, 0, 0, "", "31/12/2021", {"110", "", "1005"},
         "12,69,567.00"},
        {"both bounds count", true, false, false, 0, 0, "12/01/2022", "16/03/2022", {"101", "102"}, "35,000.00"},
        {"one holder", true, false, false, 3, 0, "", "", {"102", "120"}, "75,000.00"},
        {"one family", true, false, true, 0, 5, "", "", {"101", "102", "95", "120"}, "90,000.00"},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        auto r = report(c.continued, c.family);
        r->nIndv = c.indv;
        r->nFmly = c.fmly;
        r->dDateFrom = *c.from ? tdDmy(c.from) : dao::Date();
        r->dDateUpto = *c.upto ? tdDmy(c.upto) : dao::Date();
        const auto pages = kd::reporttest::printPages(layouts_, r);
        EXPECT_EQ(accounts(pages), c.accounts) << c.what;
        EXPECT_EQ(grandTotal(texts(pages)), c.total) << c.what;
    }
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdHolderListTest, NothingToPrintSaysNoEntryFoundAndPrintsNoPage)
{
    gbGroupMode = true;
    answers.ok();
    auto r = report(true, true);
    r->nFmly = 8;  // RAO's accounts are closed or not yet passed
    const auto pages = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(expectNoEntryFound(pages).style, widgets::msgbox::Critical | widgets::msgbox::OKOnly);
}

TEST_F(TdHolderListTest, TheSameReportRunAgainPrintsTheSame)
{
    gbGroupMode = true;
    auto r = report(false, true, true);
    const auto first = kd::reporttest::printPages(layouts_, r);
    const auto second = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(kd::reporttest::goldenText(first), kd::reporttest::goldenText(second));
    EXPECT_EQ(countOf(texts(second), "13,59,567.00"), 1);
}

}  // namespace
}  // namespace kd::schemes::td::testing
