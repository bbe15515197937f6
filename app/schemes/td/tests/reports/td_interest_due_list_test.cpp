// The TD interest due list on its shipped layout (1309): as of the
// "Interest On" date, the running accounts with a year's interest or more
// not drawn, the yearly interest dates passed, the day interest is due from
// and the interest due at the shipped rates (compounded quarterly, paid
// yearly: 10,000 at 6.7% earns 687.02 a year, at 5.5% 561.45), with group
// and report totals.

#include "td_maturity_fixture.h"

#include <td/rpt_interest_due.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

using Lines = std::vector<std::string>;

class TdInterestDueListTest : public TdMaturityReportTest {
protected:
    static std::shared_ptr<clsPrFDIntDueList> report(const std::function<void(clsPrFDIntDueList&)>& set = {})
    {
        return madeReport<clsPrFDIntDueList>([&](clsPrFDIntDueList& r) {
            r.dDateUpto = tdDmy("05/04/2025");
            if (set) set(r);
        });
    }
    // The detail lines: those that begin with a serial.
    static Lines details(const kd::reporttest::PageLines& pages) { return serialLines(pages); }
};

TEST_F(TdInterestDueListTest, BySubscriberTheYearsPassedTheDueDayAndTheInterest)
{
    gbGroupMode = true;
    auto r = report();
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_interest_due_subscriber", pages);
    // Subscribers by serial, their accounts by pass date. Accounts 101 and
    // 102 drew a year back or more (12/01/2024, 16/03/2024); 1005 drew on
    // 05/04/2023, two years before; 201 drew up to its maturity; 210 is the
    // group's other agency's.
    EXPECT_EQ(details(pages),
              (Lines{"1 | Anil Mehta | 101 | Three Year | 12/01/2022 | 10,000.00 | 1 | 12/01/2025 | 561.45",
                     // Passed on 29 February: the next yearly date is 1 March, due from 28 February.
                     "2 | Anil Mehta | 150 | Two Year | 29/02/2024 | 20,000.00 | 1 | 28/02/2025 | 1,437.18",
                     "3 | Sunita Mehta | 102 | Five Year | 16/03/2022 | 25,000.00 | 1 | 16/03/2025 | 1,717.56",
                     "4 | Chetan Das | 1005 | Five Year | 05/04/2021 | 12,34,567.00 | 2 | 05/04/2024 | 1,69,635.06",
                     "5 | Chetan Das | 131 | One Year | 10/12/2023 | 5,000.00 | 1 | 10/12/2024 | 354.03",
                     "6 | Chetan Das | 132 | One Year | 15/02/2024 | 5,000.00 | 1 | 15/02/2025 | 354.03",
                     "7 | Anil Mehta | 140 | Five Year | 01/04/2021 | 10,000.00 | 4 | 01/04/2022 | 2,748.08"}));
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Total : "),
              (Lines{"Total : | 1,998.63", "Total : | 1,717.56", "Total : | 1,70,343.12", "Total : | 2,748.08"}));
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 1,76,807.39"});
    EXPECT_EQ(linesFrom(all, "Interest On : "), Lines{"Interest On : | 05/04/2025 | Date : | 20/11/2024"});
    // No heading per subscriber.
    EXPECT_EQ(linesFrom(all, "Family"), Lines{});

    // Printed again, the serial and the totals start afresh.
    const Lines again = lines(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(linesFrom(again, "Grand Total : "), Lines{"Grand Total : | 1,76,807.39"});
    EXPECT_EQ(linesFrom(again, "1 |").size(), 1u);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdInterestDueListTest, FamilyWiseAHeadingAndTotalPerFamily)
{
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrFDIntDueList& r) { r.bFmlyWise = true; }));
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_interest_due_family", pages);
    // Outside a group the other agency's 210 is due too: three years at 6.7%, 687.02 a year.
    EXPECT_EQ(details(pages),
              (Lines{"1 | Chetan Das | 1005 | Five Year | 05/04/2021 | 12,34,567.00 | 2 | 05/04/2024 | 1,69,635.06",
                     "2 | Chetan Das | 131 | One Year | 10/12/2023 | 5,000.00 | 1 | 10/12/2024 | 354.03",
                     "3 | Chetan Das | 132 | One Year | 15/02/2024 | 5,000.00 | 1 | 15/02/2025 | 354.03",
                     "4 | Anil Mehta | 140 | Five Year | 01/04/2021 | 10,000.00 | 4 | 01/04/2022 | 2,748.08",
                     "5 | Anil Mehta | 210 | Five Year | 05/04/2022 | 10,000.00 | 3 | 05/04/2023 | 2,061.06",
                     "6 | Anil Mehta | 101 | Three Year | 12/01/2022 | 10,000.00 | 1 | 12/01/2025 | 561.45",
                     "7 | Anil Mehta | 150 | Two Year | 29/02/2024 | 20,000.00 | 1 | 28/02/2025 | 1,437.18",
                     "8 | Sunita Mehta | 102 | Five Year | 16/03/2022 | 25,000.00 | 1 | 16/03/2025 | 1,717.56"}));
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Family :"), (Lines{"Family :", "Family : MEHTA"}));
    EXPECT_EQ(linesFrom(all, "Total : "), (Lines{"Total : | 1,75,152.26", "Total : | 3,716.19"}));
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 1,78,868.45"});
}

TEST_F(TdInterestDueListTest, AYearOf365DaysSinceTheBaseDateListsAnAccount)
{
    // Account 140 (subscriber 9) alone, passed and drawn as each case says.
    struct Case {
        const char* what;
        const char* passed;
        const char* drawnUpto;  // "" none drawn
        const char* interestOn;
        int years;             // -1: not listed
        const char* dueFrom;
        const char* interest = nullptr;  // "DUEINTEREST", where the case is about it
    };
    const std::vector<Case> cases = {
        {"two yearly dates, both counted", "01/04/2021", "", "01/04/2023", 2, "01/04/2022"},
        {"364 days since the drawing", "01/04/2021", "01/04/2022", "31/03/2023", -1, ""},
        {"365 days since the drawing", "01/04/2021", "01/04/2022", "01/04/2023", 1, "01/04/2023"},
        {"365 days, the yearly date a day later", "01/03/2023", "", "29/02/2024", 0, "01/03/2024"},
        {"364 days since the pass date", "01/03/2022", "", "28/02/2023", -1, ""},
        {"drawn up to maturity", "01/04/2019", "01/04/2024", "01/04/2025", -1, ""},
        {"drawn past maturity", "01/04/2019", "05/04/2024", "01/04/2026", -1, ""},
        // Every year of the term was paid by then: listed, with nothing due.
        {"drawn to a day before maturity", "01/04/2019", "31/03/2024", "31/03/2025", 1, "31/03/2025", "0.00"},
        // 6.7% for five years from 1.4.2020: a year's 687.02.
        {"a year drawn, a year due", "01/04/2021", "01/04/2022", "01/04/2023", 1, "01/04/2023", "687.02"},
    };
    // The group's other agency's 210 of the same subscriber left out.
    gbGroupMode = true;
    for (const Case& c : cases) {
        gdbPos.execute("UPDATE FD_Main SET Pass_Date = ?, IntDate_Upto = ? WHERE FD_IdNo = 11", dao::opt::FailOnError,
                       {tdDmy(c.passed), *c.drawnUpto ? tdDmy(c.drawnUpto) : dao::Date()});
        const auto pages = kd::reporttest::printPages(layouts_, report([&](clsPrFDIntDueList& r) {
            r.nIndv = 9;
            r.dDateUpto = tdDmy(c.interestOn);
        }));
        if (c.years < 0) {
            expectNoEntryFound(pages, c.what);
            continue;
        }
        EXPECT_EQ(answers.count(), 0u) << c.what;
        const Lines got = details(pages);
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_NE(got[0].find(" | 140 | "), std::string::npos) << c.what;
        EXPECT_NE(got[0].find(std::string(" | ") + std::to_string(c.years) + " | " + c.dueFrom + " | "),
                  std::string::npos)
            << c.what << ": " << got[0];
        if (c.interest) {
            const std::string end = std::string(" | ") + c.interest;
            EXPECT_EQ(got[0].substr(got[0].size() - std::min(got[0].size(), end.size())), end) << c.what;
            EXPECT_EQ(linesFrom(lines(pages), "Grand Total : "), Lines{std::string("Grand Total : | ") + c.interest})
                << c.what;
        }
    }
}

TEST_F(TdInterestDueListTest, TheChoicesNarrowTheList)
{
    struct Case {
        const char* what;
        bool group;
        std::function<void(clsPrFDIntDueList&)> set;
        Lines accounts;  // empty: "No Entry Found"
    };
    const std::vector<Case> cases = {
        {"one subscriber", true, [](clsPrFDIntDueList& r) { r.nIndv = 6; }, {"1005", "131", "132"}},
        {"one family", true, [](clsPrFDIntDueList& r) { r.nFmly = 5; }, {"101", "150", "102"}},
        {"-1 and 0 for every one", true,
         [](clsPrFDIntDueList& r) {
             r.nIndv = -1;
             r.nFmly = 0;
         },
         {"101", "150", "102", "1005", "131", "132", "140"}},
        {"outside a group", false, [](clsPrFDIntDueList& r) { r.nIndv = 9; }, {"140", "210"}},
        // On the day the clock says, 20/11/2024; so too with the box emptied.
        {"on today", true, [](clsPrFDIntDueList& r) { r.dDateUpto = tdDmy("20/11/2024"); }, {"1005", "140"}},
        {"the date emptied", true, [](clsPrFDIntDueList& r) { r.dDateUpto = dao::Date(); }, {"1005", "140"}},
        {"a year before anything was due", true, [](clsPrFDIntDueList& r) { r.dDateUpto = tdDmy("01/01/2022"); },
         {}},
        {"a subscriber with nothing due", true, [](clsPrFDIntDueList& r) { r.nIndv = 4; }, {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        const auto pages = kd::reporttest::printPages(layouts_, report(c.set));
        EXPECT_EQ(columnBelowCaption(pages, 4220), c.accounts) << c.what;
        if (c.accounts.empty()) {
            EXPECT_TRUE(pages.empty()) << c.what;
            ASSERT_EQ(answers.count(), 1u) << c.what;
            EXPECT_EQ(answers.last().text, "No Entry Found") << c.what;
            answers.clear();
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.what;
        }
    }
}

TEST_F(TdInterestDueListTest, AnAccountWithoutARateRowIsListedWithNothingDue)
{
    gbGroupMode = true;
    // No four-year rates were ever published.
    gdbPos.execute("UPDATE FD_Main SET FD_Code = 4 WHERE FD_IdNo = 11", dao::opt::FailOnError);
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrFDIntDueList& r) { r.nIndv = 9; }));
    EXPECT_EQ(details(pages), Lines{"1 | Anil Mehta | 140 | Four Year | 01/04/2021 | 10,000.00 | 4 | 01/04/2022 | 0.00"});
    EXPECT_EQ(linesFrom(lines(pages), "Grand Total : "), Lines{"Grand Total : | 0.00"});
}

}  // namespace
}  // namespace kd::schemes::td::testing
