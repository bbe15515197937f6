// The TD maturity detail on its shipped layout (1304), both lists: the
// running accounts with their maturity value (due list) and the accounts
// paid out as Matured, Prematured or Expired, with the group and report
// totals of whole-rupee amounts.

#include "td_maturity_fixture.h"

#include <td/rpt_maturity_detail.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {
namespace {

using Lines = std::vector<std::string>;

class TdMaturityDetailTest : public TdMaturityReportTest {
protected:
    static std::shared_ptr<clsPrFDMat> report(const std::function<void(clsPrFDMat&)>& set = {}) { return madeReport(set); }
    // The account numbers printed, in order (the column under "A/c No.").
    static Lines accounts(const kd::reporttest::PageLines& pages) { return column(pages, 4020); }
    // What prints under "Phone (R / O)", each text without its trailing
    // blanks, blank ones left out.
    static Lines phones(const kd::reporttest::PageLines& pages)
    {
        Lines out;
        for (std::string s : column(pages, 13920)) {
            s.erase(s.find_last_not_of(' ') + 1);
            if (!s.empty()) out.push_back(s);
        }
        return out;
    }
};

TEST_F(TdMaturityDetailTest, DueListBySubscriberWithTheMaturityValueInWholeRupees)
{
    gbGroupMode = true;
    auto r = report([](clsPrFDMat& m) { m.bDueList = true; });
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_due_maturity_subscriber", pages);
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "FD Due"), Lines{"FD Due Withdrawal (Maturity) List"});
    // By name, each subscriber apart (two Anil Mehtas), then by maturity;
    // the serial runs on through the report. Not passed, closed and
    // transferred accounts and the group's other agency's are left out.
    EXPECT_EQ(accounts(pages), (Lines{"A/c No.", "101", "150", "140", "131", "132", "1005", "102"}));
    // The address and telephones as stored, joined by single blanks; a
    // telephone line only when there is a number. The telephones stand under
    // their caption, wrapping within its column.
    EXPECT_EQ(headings(all, "Subscriber : "),
              (Lines{"Subscriber : Anil Mehta / 12 Park Street Jaipur | Ph.: 2223333 2224444",
                     "Subscriber : Anil Mehta / 77 Ring Road Jaipur",
                     "Subscriber : Chetan Das / 9 Hill Road Jaipur | Ph.:   9800000006",
                     "Subscriber : Sunita Mehta / 12 Park Street Jaipur | Ph.: 2223333"}));
    EXPECT_EQ(phones(pages), (Lines{"Phone (R / O)", "Ph.: 2223333 2224444", "9800000002", "2223333  2224444",
                                           "2223333  2224444", "Ph.:   9800000006", "Ph.: 2223333", "9800000003",
                                           "2223333"}));
    EXPECT_EQ(
        linesFrom(all, "1 |"),
        Lines{"1 | Anil Mehta | 101 | Mall Road | 12/01/2022 | 11/01/2025 | 10,000.00 | Normal | 12,462.00 | 2223333  2224444"});
    // 25,000 + 10,463.50: the half goes to the even rupee.
    EXPECT_EQ(linesFrom(all, "7 |"),
              Lines{"7 | Sunita Mehta | 102 | Mall Road | 16/03/2022 | 15/03/2027 | 25,000.00 | Normal | 35,464.00 | 2223333"});
    // 5,000 + 1,230.50 and 5,000 + 1,231.50.
    EXPECT_EQ(linesFrom(all, "4 |"),
              Lines{"4 | Chetan Das | 131 | Mall Road | 10/12/2023 | 09/12/2024 | 5,000.00 | Normal | 6,230.00"});
    EXPECT_EQ(linesFrom(all, "5 |"),
              Lines{"5 | Chetan Das | 132 | Civil Lines | 15/02/2024 | 14/02/2025 | 5,000.00 | Normal | 6,232.00"});
    EXPECT_EQ(linesFrom(all, "Total : "),
              (Lines{"Total : | 30,000.00 | 35,336.00", "Total : | 10,000.00 | 13,435.00",
                     "Total : | 12,44,567.00 | 16,47,029.00", "Total : | 25,000.00 | 35,464.00"}));
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 13,09,567.00 | 17,31,264.00"});
    // A token the class does not know prints nothing.
    EXPECT_EQ(r->Token("MATURITYVALUE").toString(), "");

    // Printed again, the serial and the totals start afresh.
    const Lines again = lines(kd::reporttest::printPages(layouts_, r));
    EXPECT_EQ(linesFrom(again, "Grand Total : "), Lines{"Grand Total : | 13,09,567.00 | 17,31,264.00"});
    EXPECT_EQ(linesFrom(again, "1 |").size(), 1u);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdMaturityDetailTest, WithdrawnListByFamilyTheSerialStartingAgainInEachFamily)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrFDMat& m) { m.bFmlyWise = true; }));
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_withdrawn_family", pages);
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "FD Withdrawal"), Lines{"FD Withdrawal (Maturity) Detail"});
    // Families by number: Chetan Das's family is none (0), then MEHTA (5), RAO (8).
    // The family's own address and telephones, each line trimmed.
    EXPECT_EQ(headings(all, "Family :"),
              (Lines{"Family : / 1 | Chetan Das | 130 | Mall Road | 10/05/2019 | 15/08/2024 | 1,00,000.00 | Expired | 1,25,001.00",
                     "Family : MEHTA / Mehta Bhawan Park Street | Ph.: 2223333",
                     "Family : RAO / 1 | Bela Rao | 110 | Mall Road | 21/12/2021 | 10/06/2023 | 20,000.00 | Prematured | 20,610.00"}));
    // The family's telephones under their own caption, wrapped within its
    // column over the account's; nothing under Status but the statuses.
    EXPECT_EQ(phones(pages), (Lines{"Phone (R / O)", "Ph.: 2223333", "9811111111", "2223333  2224444"}));
    EXPECT_EQ(column(pages, 11220), Lines{});
    EXPECT_EQ(linesFrom(all, "1 |"),
              (Lines{"1 | Chetan Das | 130 | Mall Road | 10/05/2019 | 15/08/2024 | 1,00,000.00 | Expired | 1,25,001.00",
                     "1 | Anil Mehta | 95 | Mall Road | 02/06/2023 | 03/06/2024 | 5,000.00 | Matured | 5,346.00 | 2223333  2224444",
                     "1 | Bela Rao | 110 | Mall Road | 21/12/2021 | 10/06/2023 | 20,000.00 | Prematured | 20,610.00"}));
    // 1,25,000.75 paid is 1,25,001 in the totals too.
    EXPECT_EQ(linesFrom(all, "Total : "), (Lines{"Total : | 1,00,000.00 | 1,25,001.00", "Total : | 5,000.00 | 5,346.00",
                                                "Total : | 20,000.00 | 20,610.00"}));
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 1,25,000.00 | 1,50,957.00"});
}

TEST_F(TdMaturityDetailTest, InMaturityDateOrderEachChangeOfFamilyStartsAGroup)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrFDMat& m) {
        m.bDueList = true;
        m.bFmlyWise = true;
        m.bDueMaturityDateWise = true;
    }));
    kd::reporttest::expectGoldenPages(KD_TD_REPORT_GOLDEN_DIR, "td_due_maturity_date_order", pages);
    const Lines all = lines(pages);
    EXPECT_EQ(accounts(pages), (Lines{"A/c No.", "131", "101", "132", "150", "140", "1005", "102"}));
    EXPECT_EQ(linesFrom(all, "Family :"),
              (Lines{"Family :", "Family : MEHTA", "Family :", "Family : MEHTA", "Family :", "Family : MEHTA"}));
    // Each group its own totals; the two accounts of the fifth group together.
    EXPECT_EQ(linesFrom(all, "Total : "),
              (Lines{"Total : | 5,000.00 | 6,230.00", "Total : | 10,000.00 | 12,462.00", "Total : | 5,000.00 | 6,232.00",
                     "Total : | 20,000.00 | 22,874.00", "Total : | 12,44,567.00 | 16,48,002.00",
                     "Total : | 25,000.00 | 35,464.00"}));
}

TEST_F(TdMaturityDetailTest, SubscriberWiseInMaturityDateOrderEachChangeOfSubscriberStartsAGroup)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, report([](clsPrFDMat& m) {
        m.bDueList = true;
        m.bDueMaturityDateWise = true;
    }));
    const Lines all = lines(pages);
    EXPECT_EQ(accounts(pages), (Lines{"A/c No.", "131", "101", "132", "150", "140", "1005", "102"}));
    // The two Anil Mehtas of 150 and 140 are two subscribers: two groups.
    Lines groups;
    for (const std::string& l : linesFrom(all, "Subscriber : ")) groups.push_back(l.substr(13));
    EXPECT_EQ(groups, (Lines{"Chetan Das", "Anil Mehta", "Chetan Das", "Anil Mehta", "Anil Mehta", "Chetan Das",
                             "Sunita Mehta"}));
    // Subscriber-wise the serial runs on through the groups.
    EXPECT_EQ(linesFrom(all, "7 |"),
              Lines{"7 | Sunita Mehta | 102 | Mall Road | 16/03/2022 | 15/03/2027 | 25,000.00 | Normal | 35,464.00 | 2223333"});
    EXPECT_EQ(linesFrom(all, "Total : "),
              (Lines{"Total : | 5,000.00 | 6,230.00", "Total : | 10,000.00 | 12,462.00", "Total : | 5,000.00 | 6,232.00",
                     "Total : | 20,000.00 | 22,874.00", "Total : | 10,000.00 | 13,435.00",
                     "Total : | 12,34,567.00 | 16,34,567.00", "Total : | 25,000.00 | 35,464.00"}));
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 13,09,567.00 | 17,31,264.00"});
}

TEST_F(TdMaturityDetailTest, WithdrawnListBySubscriberABranchNotFoundPrintsBlank)
{
    gbGroupMode = true;
    // Bela Rao's 110 names a branch that is not in the branch list.
    gdbPos.execute("UPDATE FD_Main SET Brnc_Sno = 99 WHERE FD_IdNo = 7", dao::opt::FailOnError);
    const auto pages = kd::reporttest::printPages(layouts_, report());
    const Lines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "FD Withdrawal"), Lines{"FD Withdrawal (Maturity) Detail"});
    EXPECT_EQ(linesFrom(all, "Subscriber : "),
              (Lines{"Subscriber : Anil Mehta", "Subscriber : Bela Rao", "Subscriber : Chetan Das"}));
    EXPECT_EQ(linesFrom(all, "1 |"),
              Lines{"1 | Anil Mehta | 95 | Mall Road | 02/06/2023 | 03/06/2024 | 5,000.00 | Matured | 5,346.00 | 2223333  2224444"});
    EXPECT_EQ(linesFrom(all, "2 |"),
              Lines{"2 | Bela Rao | 110 | 21/12/2021 | 10/06/2023 | 20,000.00 | Prematured | 20,610.00"});
    EXPECT_EQ(linesFrom(all, "3 |"),
              Lines{"3 | Chetan Das | 130 | Mall Road | 10/05/2019 | 15/08/2024 | 1,00,000.00 | Expired | 1,25,001.00"});
    EXPECT_EQ(linesFrom(all, "Grand Total : "), Lines{"Grand Total : | 1,25,000.00 | 1,50,957.00"});
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(TdMaturityDetailTest, TheChoicesNarrowTheList)
{
    struct Case {
        const char* what;
        bool group;
        std::function<void(clsPrFDMat&)> set;
        Lines accounts;  // empty: "No Entry Found"
    };
    auto due = [](std::function<void(clsPrFDMat&)> more) {
        return [more](clsPrFDMat& m) {
            m.bDueList = true;
            more(m);
        };
    };
    const std::vector<Case> cases = {
        {"maturing from 1.12.2024 to 28.2.2025", true, due([](clsPrFDMat& m) {
             m.dDateFrom = tdDmy("01/12/2024");
             m.dDateUpto = tdDmy("28/02/2025");
         }),
         {"101", "131", "132"}},
        {"maturing on the last day", true, due([](clsPrFDMat& m) { m.dDateUpto = tdDmy("09/12/2024"); }), {"131"}},
        {"maturing from the first day", true, due([](clsPrFDMat& m) { m.dDateFrom = tdDmy("15/03/2027"); }), {"102"}},
        {"one subscriber", true, due([](clsPrFDMat& m) { m.nIndv = 9; }), {"140"}},
        {"one family", true, due([](clsPrFDMat& m) { m.nFmly = 5; }), {"101", "150", "102"}},
        {"serials of -1 and 0 filter nothing", true, due([](clsPrFDMat& m) {
             m.nIndv = -1;
             m.nFmly = 0;
         }),
         {"101", "150", "140", "131", "132", "1005", "102"}},
        {"outside a group the other agency's too", false, due([](clsPrFDMat& m) { m.nIndv = 9; }), {"140", "210"}},
        {"paid out in 2024", true, [](clsPrFDMat& m) {
             m.dDateFrom = tdDmy("01/01/2024");
             m.dDateUpto = tdDmy("31/12/2024");
         },
         {"95", "130"}},
        {"nothing matures then", true, due([](clsPrFDMat& m) {
             m.dDateFrom = tdDmy("01/01/2030");
         }),
         {}},
        {"a subscriber with nothing paid out", true, [](clsPrFDMat& m) { m.nIndv = 3; }, {}},
    };
    for (const Case& c : cases) {
        gbGroupMode = c.group;
        const auto pages = kd::reporttest::printPages(layouts_, report(c.set));
        Lines got = accounts(pages);
        if (!got.empty()) got.erase(got.begin());  // the caption
        EXPECT_EQ(got, c.accounts) << c.what;
        if (c.accounts.empty()) {
            expectNoEntryFound(pages, c.what);
        } else {
            EXPECT_EQ(answers.count(), 0u) << c.what;
        }
    }
}

}  // namespace
}  // namespace kd::schemes::td::testing
