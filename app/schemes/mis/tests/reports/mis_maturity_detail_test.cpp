// The MIS matured accounts and due maturity lists on their shipped layout
// (1354): the running accounts by maturity date with the maturity amount
// due, or the closed ones by closing date with the amount paid; one month's
// interest at the opening's rate, a group per family or subscriber with its
// totals, the report's totals.

#include "mis_maturity_fixture.h"

#include <mis/rpt_maturity_detail.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {
namespace {

using Lines = std::vector<std::string>;

// The x of the layout's account number and phone columns.
constexpr int kMatAcntNoX = 3720;
constexpr int kMatPhoneX = 13720;
// Left of the monthly interest as the recorder places it; the deposit before it is not looked at.
constexpr int kMatInterestFromX = 9800;

class MisMaturityDetailTest : public MisMaturityReportTest {
protected:
    static std::shared_ptr<clsPrMISMat> report(bool dueList, const std::function<void(clsPrMISMat&)>& set = {})
    {
        return madeReport<clsPrMISMat>([&](clsPrMISMat& r) {
            r.bDueList = dueList;
            if (set) set(r);
        });
    }
    // The account numbers listed, in order.
    static Lines accounts(const kd::reporttest::PageLines& pages) { return columnBelowCaption(pages, kMatAcntNoX); }
};

TEST_F(MisMaturityDetailTest, TheDueListBySubscriberWithTheMaturityAmountDue)
{
    gbGroupMode = true;
    auto r = report(true);
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_due_maturity_subscriber", pages);
    // Every running account of the agency, each subscriber's by maturity
    // date; the two Anil Mehtas apart. One month's interest at the rate of
    // the opening day (7.6 % on 1,000 is 6.33, paid as 6).
    EXPECT_EQ(serialLines(pages),
              (Lines{"1 | Anil Mehta | 101 | Mall Road | 12/01/2022 | 11/01/2027 | 1,00,000.00 | 550.00 | Normal | "
                     "1,00,000.00 | 2223333  2224444",
                     "2 | Anil Mehta | 9 | Civil Lines | 02/06/2023 | 01/06/2028 | 4,50,000.00 | 2,775.00 | Normal | "
                     "4,50,000.00 | 2223333  2224444",
                     "3 | Anil Mehta | 12 | Civil Lines | 15/01/2018 | 14/01/2023 | 60,000.00 | 365.00 | Normal | 60,000.00",
                     "4 | Bela Rao | 30 | Mall Road | 31/01/2023 | 30/01/2028 | 10,000.00 | 59.00 | Normal | 10,000.00 | 2556677",
                     "5 | Chetan Das | 40 | Mall Road | 15/01/2018 | 14/01/2023 | 60,000.00 | 365.00 | Normal | 60,000.00",
                     "6 | Sunita Mehta | 130 | Mall Road | 10/07/2019 | 09/07/2024 | 1,000.00 | 6.00 | Normal | 1,234.50 | 2223333",
                     "7 | Sunita Mehta | 131 | Civil Lines | 20/08/2019 | 19/08/2024 | 1,000.00 | 6.00 | Normal | 1,235.50 | 2223333"}));
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Total : "),
              (Lines{"Total : | 5,50,000.00 | 5,50,000.00", "Total : | 60,000.00 | 60,000.00",
                     "Total : | 10,000.00 | 10,000.00", "Total : | 60,000.00 | 60,000.00",
                     "Total : | 2,000.00 | 2,470.00"}));
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 6,82,000.00 | 6,82,470.00"});
    EXPECT_EQ(linesFrom(all, "Due Maturity List"), Lines{"Due Maturity List"});
    EXPECT_EQ(linesFrom(all, "Sr. | "), (Lines{"Sr. | Subscriber | A/c No. | Post Office | Start Date | Maturity Date | "
                                               "Deposit | Int. / Month | Status | Maturity Amount | Phone (R / O)"}));
    // Only an office phone: two blanks before it.
    const Lines phones = column(pages, kMatPhoneX);
    EXPECT_EQ(std::count(phones.begin(), phones.end(), "  2556677"), 1);

    // Printed again, the numbers and totals start afresh.
    const Lines again = lines(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(linesFrom(again, "Grand Total : "), Lines{"Grand Total : | 6,82,000.00 | 6,82,470.00"});
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(MisMaturityDetailTest, TheMaturedListFamilyWiseNumberedFromOneInEachFamily)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report(false, [](clsPrMISMat& r) {
        r.wise = ui::RptWise::Family;
    }));
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_matured_family", pages);
    // Matured, prematured and expired, by closing date, with what each paid.
    EXPECT_EQ(serialLines(pages),
              (Lines{"1 | Chetan Das | 1005 | Civil Lines | 05/04/2021 | 10/06/2023 | 9,00,000.00 | 4,950.00 | Prematured | "
                     "8,91,000.00",
                     "2 | Anil Mehta | 10 | Mall Road | 01/04/2020 | 20/02/2024 | 60,000.00 | 330.00 | Expired | 60,000.00",
                     "1 | Sunita Mehta | 102 | Mall Road | 16/03/2009 | 16/03/2015 | 10,000.00 | 67.00 | Matured | "
                     "10,500.00 | 2223333"}));
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "Family :"), (Lines{"Family :", "Family : MEHTA"}));
    EXPECT_EQ(linesFrom(all, "Total : "), (Lines{"Total : | 9,60,000.00 | 9,51,000.00", "Total : | 10,000.00 | 10,500.00"}));
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 9,70,000.00 | 9,61,500.00"});
    EXPECT_EQ(linesFrom(all, "Maturity List"), Lines{"Maturity List"});
    EXPECT_EQ(linesFrom(all, "Sr. | "), (Lines{"Sr. | Subscriber | A/c No. | Post Office | Start Date | Closed On | "
                                               "Deposit | Int. / Month | Status | Amount Paid | Phone (R / O)"}));
}

TEST_F(MisMaturityDetailTest, TheMonthlyInterestStandsApartFromTheStatusAfterIt)
{
    // Both lists on paper, the interest and everything right of it: a right-set
    // interest ending where the status begins read "370.00Normal".
    for (const bool dueList : {true, false}) {
        kd::reporttest::PageLines pages = kd::reporttest::printPages(layouts_, report(dueList));
        ASSERT_FALSE(pages.empty()) << dueList;
        for (auto& page : pages)
            page.erase(std::remove_if(page.begin(), page.end(),
                                      [](const std::string& cell) { return std::stoi(cell) < kMatInterestFromX; }),
                       page.end());
        // The recording device's own character width: a text ending where the next begins crowds it.
        EXPECT_EQ(kd::reporttest::firstCrowding(pages, 100), "") << (dueList ? "due list" : "matured list");
    }
}

TEST_F(MisMaturityDetailTest, TheListsChoicesAndGroupings)
{
    struct Case {
        const char* what;
        bool dueList;
        bool group;
        std::function<void(clsPrMISMat&)> set;
        Lines accounts;  // empty: "No Entry Found"
        Lines numbers = {};  // the record numbers, where the case is about them
    };
    auto range = [](const char* from, const char* upto) {
        return [=](clsPrMISMat& r) {
            r.dStartDate = *from ? misDmy(from) : dao::Date();
            r.dEndDate = *upto ? misDmy(upto) : dao::Date();
        };
    };
    const std::vector<Case> cases = {
        // One range, two lists: the running accounts maturing in it, the
        // closed ones closed in it; transferred (120) and extended (50) in neither.
        {"due in a range", true, true, range("01/06/2023", "30/06/2028"), {"101", "9", "30", "130", "131"}},
        {"closed in a range", false, true, range("01/06/2023", "30/06/2028"), {"10", "1005"}},
        {"due up to a day", true, true, range("", "31/12/2024"), {"12", "40", "130", "131"}},
        {"closed from a day", false, true, range("01/01/2024", ""), {"10"}},
        {"nothing in the range", true, true, range("01/01/2030", "31/12/2030"), {}},
        {"family-wise", true, true, [](clsPrMISMat& r) { r.wise = ui::RptWise::Family; },
         {"12", "40", "130", "131", "101", "9", "30"}, {"1", "2", "1", "2", "3", "4", "1"}},
        {"account-wise", true, true, [](clsPrMISMat& r) { r.wise = ui::RptWise::Account; },
         {"9", "12", "30", "40", "101", "130", "131"}, {"1", "2", "3", "4", "5", "6", "7"}},
        {"one subscriber", true, true, [](clsPrMISMat& r) { r.nIndv = 3; }, {"130", "131"}},
        {"one family", true, true, [](clsPrMISMat& r) { r.nFmly = 8; }, {"30"}},
        {"one account", false, true, [](clsPrMISMat& r) { r.sAcnt = "102"; }, {"102"}},
        {"outside a group", true, false, [](clsPrMISMat& r) { r.nIndv = 6; }, {"40", "201"}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        const auto pages = kd::reporttest::printPages(layouts_, report(c.dueList, c.set));
        if (c.accounts.empty()) {
            expectNoEntryFound(pages, c.what);
            continue;
        }
        EXPECT_EQ(accounts(pages), c.accounts) << c.what;
        if (!c.numbers.empty()) {
            // The numbers of the first column, its caption and headings left out.
            Lines numbers;
            for (const std::string& cell : column(pages, 720))
                if (!cell.empty() && cell.find_first_not_of("0123456789") == std::string::npos) numbers.push_back(cell);
            EXPECT_EQ(numbers, c.numbers) << c.what;
        }
        EXPECT_EQ(answers.count(), 0u) << c.what;
    }
}

TEST_F(MisMaturityDetailTest, AccountWiseTheWholeListIsOneGroup)
{
    gbGroupMode = true;
    const Lines all = lines(kd::reporttest::printPages(layouts_, report(true, [](clsPrMISMat& r) {
        r.wise = ui::RptWise::Account;
    })));
    EXPECT_EQ(linesFrom(all, "Total : "), Lines{"Total : | 6,82,000.00 | 6,82,470.00"});
    EXPECT_EQ(linesFrom(all, "Family"), Lines{});
}

TEST_F(MisMaturityDetailTest, ABranchNotListedPrintsBlankAndIsNotAdded)
{
    gbGroupMode = true;
    gdbPos.execute("UPDATE MIS_Main SET Brnc_Sno = 999 WHERE MIS_IdNo = 9", dao::opt::FailOnError);
    const auto pages = kd::reporttest::printPages(layouts_, report(true, [](clsPrMISMat& r) { r.nIndv = 4; }));
    EXPECT_EQ(serialLines(pages),
              Lines{"1 | Bela Rao | 30 | 31/01/2023 | 30/01/2028 | 10,000.00 | 59.00 | Normal | 10,000.00 | 2556677"});
    dao::Recordset rs = gdbCommon.openRecordset("SELECT COUNT(*) AS N FROM BranchMaster WHERE Brnc_Sno = 999",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    EXPECT_EQ(rs.value("N").toLong(), 0);
    rs.close();
}

}  // namespace
}  // namespace kd::schemes::mis::testing
