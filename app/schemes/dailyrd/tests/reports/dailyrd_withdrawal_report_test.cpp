// The Daily RD withdrawal details (1453) on its shipped layout: withdrawals
// of the range by account, each account's total, deposits never listed, and
// the range in the heading.

#include "dailyrd_report_fixture.h"

#include <dailyrd/rpt_withdrawal.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

using DrdWdLines = std::vector<std::string>;

class DrdWdrlReportTest : public DrdRptBase {
protected:
    void SetUp() override
    {
        DrdRptBase::SetUp();
        if (HasFatalFailure()) return;
        // account, agency, holder, own number, frequency
        drdRptAccount(40001, 1, 4, "B-1", 1);
        drdRptAccount(7, 1, 4, "B-2", 3);
        drdRptAccount(8, 1, 2, "A-1", 4);
        drdRptAccount(9, 2, 2, "A-9", 1);
        // tran id, account, type, day, amount
        drdRptTran(1, 40001, 5, "05/06/2024", "500");
        drdRptTran(2, 7, 5, "06/06/2024", "100");
        drdRptTran(3, 40001, 5, "07/06/2024", "250.50");
        drdRptTran(4, 40001, 1, "07/06/2024", "900");
        drdRptTran(5, 7, 5, "11/06/2024", "40");
        drdRptTran(6, 8, 5, "10/06/2024", "1234567.25");
        drdRptTran(7, 9, 5, "10/06/2024", "70");
    }
    static DrdWdLines drdWdBody(const kd::reporttest::PageLines& pages)
    {
        return bodyLines(pages, "Date | Amount");
    }
    static std::shared_ptr<clsPrDlyRDWdrl> drdWdReport(const std::string& from, const std::string& upto)
    {
        auto r = std::make_shared<clsPrDlyRDWdrl>();
        if (!from.empty()) r->GetDateFrom(kd::schemes::rd::testing::reportDmy(from));
        if (!upto.empty()) r->GetDateUpto(kd::schemes::rd::testing::reportDmy(upto));
        return r;
    }
};

TEST_F(DrdWdrlReportTest, EachAccountIsOneGroupWithItsTotalEvenWhenDaysInterleave)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, drdWdReport("05/06/2024", "10/06/2024"));
    kd::reporttest::expectGoldenPages(KD_DAILYRD_REPORT_GOLDEN_DIR, "dailyrd_withdrawals_group", pages);
    // The heading tells the days listed under the day printed.
    EXPECT_EQ(linesFrom(lines(pages), "From"), (DrdWdLines{"From | 05/06/2024 | Upto | 10/06/2024"}));
    // By the holder's postal name ("Kum Bela Rao" before "Shri Anil Mehta"),
    // Bela's account 7 before 40001 though their days interleave; the
    // deposit, the day after the range and the other agency's account 9 left out.
    EXPECT_EQ(drdWdBody(pages),
              (DrdWdLines{"Bela Rao | 000007 | B-2 | Weekly", "06/06/2024 | 100.00", "Total | 100.00",
                          "Bela Rao | 040001 | B-1 | Daily", "05/06/2024 | 500.00", "07/06/2024 | 250.50",
                          "Total | 750.50", "Anil Mehta | 000008 | A-1 | Monthly", "10/06/2024 | 12,34,567.25",
                          "Total | 12,34,567.25"}));
    expectPagesFit(pages, kRptDlyRDWdrl);
}

TEST_F(DrdWdrlReportTest, SubscriberAndFrequencyNarrowTheRows)
{
    auto r = drdWdReport("01/06/2024", "11/06/2024");
    r->GetIndvSno(4);
    r->GetDepositFreq({3});
    const auto pages = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(drdWdBody(pages),
              (DrdWdLines{"Bela Rao | 000007 | B-2 | Weekly", "06/06/2024 | 100.00", "11/06/2024 | 40.00",
                          "Total | 140.00"}));
}

TEST_F(DrdWdrlReportTest, NoDayOrNoWithdrawalSaysNoEntryFound)
{
    expectNoEntryFound(kd::reporttest::printPages(layouts_, drdWdReport("", "10/06/2024")));
    expectNoEntryFound(kd::reporttest::printPages(layouts_, drdWdReport("12/06/2024", "30/06/2024")));
}

TEST_F(DrdWdrlReportTest, TheLayoutOffersWhatTheClassAnswers)
{
    clsPrDlyRDWdrl r;
    expectReportFrame(r, kRptDlyRDWdrl);
    expectLayoutListsWhatTheClassAnswers(r, kRptDlyRDWdrl);
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
