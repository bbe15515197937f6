// The Daily RD account ledger (1454) on its shipped layout: each account's
// lines in date order with the balance before and after, the forced opening
// balance taking over inside the range, the totals, and what the schedule
// owed against what was paid in.

#include "dailyrd_report_fixture.h"

#include <dailyrd/rpt_ledger.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

using DrdLgLines = std::vector<std::string>;

class DrdLedgerReportTest : public DrdRptBase {
protected:
    void SetUp() override
    {
        DrdRptBase::SetUp();
        if (HasFatalFailure()) return;
        // account, agency, holder, own number, frequency
        drdRptAccount(40001, 1, 2, "A-1", 1);  // Anil: 100 a day from 01/06
        drdLgSchedule(40001, "01/06/2024", "100");
        drdRptAccount(7, 1, 4, "B-7", 3);  // Bela: 50 on Mondays and Thursdays
        drdLgSchedule(7, "01/06/2024", "50");
        gdbPos.execute("UPDATE DlyRD_Main SET IsMon = True, IsThur = True, ForceOB_Date = ?, ForceOB_Amt = 1000 "
                       "WHERE DlyRD_IdNo = 7",
                       dao::opt::FailOnError, {kd::schemes::rd::testing::reportDmy("05/06/2024")});
        drdRptAccount(9, 2, 2, "A-9", 1);  // the other agency's
        drdLgSchedule(9, "01/06/2024", "10");
        // tran id, account, type, day, amount
        drdRptTran(1, 40001, 1, "31/05/2024", "50");  // before the range: the opening
        drdRptTran(2, 40001, 1, "03/06/2024", "300");
        drdRptTran(3, 40001, 1, "05/06/2024", "200");
        drdRptTran(5, 40001, 5, "07/06/2024", "150");
        drdRptTran(6, 40001, 1, "07/06/2024", "100");
        drdRptTran(7, 40001, 1, "08/06/2024", "0");  // an unpaid due
        drdRptTran(8, 40001, 1, "12/06/2024", "400");  // after the range
        drdRptTran(10, 7, 1, "04/06/2024", "50");  // before the forced balance
        drdRptTran(11, 7, 1, "06/06/2024", "50");
        drdRptTran(12, 7, 5, "10/06/2024", "800");
        drdRptTran(13, 9, 1, "03/06/2024", "10");
        gdbPos.execute("UPDATE DlyRD_Tran SET Remark = 'Cash' WHERE Tran_Idno = 2", dao::opt::FailOnError);
    }
    static void drdLgSchedule(std::int32_t id, const std::string& start, const std::string& amount)
    {
        gdbPos.execute("UPDATE DlyRD_Main SET Start_Date = ?, Init_Amt = ? WHERE DlyRD_IdNo = ?",
                       dao::opt::FailOnError,
                       {kd::schemes::rd::testing::reportDmy(start), *dao::Currency::parse(amount), id});
    }
    static DrdLgLines drdLgBody(const kd::reporttest::PageLines& pages)
    {
        return bodyLines(pages, "Date | Opening | Deposit | Withdrawal | Closing | Remarks");
    }
    static std::shared_ptr<clsPrDlyRDLdgr> drdLgReport(const std::string& from, const std::string& upto)
    {
        auto r = std::make_shared<clsPrDlyRDLdgr>();
        r->GetDateFrom(kd::schemes::rd::testing::reportDmy(from));
        r->GetDateUpto(kd::schemes::rd::testing::reportDmy(upto));
        return r;
    }
};

TEST_F(DrdLedgerReportTest, AccountsInOrderWithRunningBalancesTotalsAndWhatWasOwed)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, drdLgReport("01/06/2024", "10/06/2024"));
    kd::reporttest::expectGoldenPages(KD_DAILYRD_REPORT_GOLDEN_DIR, "dailyrd_account_ledger", pages);
    // Account 7 before 40001 though Anil's name sorts first. 7's line of
    // 04/06 lies before its forced 1,000.00 of 05/06: no balance, not totalled.
    // Owed by 10/06: Mon 3, Thu 6, Mon 10 at 50 = 150 against the forced
    // 1,000 and 50 paid in since, the 800 taken out not lessening it.
    // 40001 opens with the 50.00 of 31/05; one day's lines in the order made;
    // owed by 07/06: 2nd to 7th at 100 = 600 against 650 paid; by 10/06: 900.
    EXPECT_EQ(drdLgBody(pages),
              (DrdLgLines{"Bela Rao | 000007 | B-7 | Weekly",
                          "04/06/2024 | - | 50.00 | - | -",
                          "06/06/2024 | 1,000.00 | 50.00 | - | 1,050.00",
                          "10/06/2024 | 1,050.00 | - | 800.00 | 250.00",
                          "Total | 50.00 | 800.00",
                          "Due upto | 10/06/2024 | 150.00 | Deficit/Surplus | -900.00",
                          "Due upto | 10/06/2024 | 150.00 | Deficit/Surplus | -900.00",
                          "Anil Mehta | 040001 | A-1 | Daily",
                          "03/06/2024 | 50.00 | 300.00 | - | 350.00 | Cash",
                          "05/06/2024 | 350.00 | 200.00 | - | 550.00",
                          "07/06/2024 | 550.00 | - | 150.00 | 400.00",
                          "07/06/2024 | 400.00 | 100.00 | - | 500.00",
                          "Total | 600.00 | 150.00",
                          "Due upto | 07/06/2024 | 600.00 | Deficit/Surplus | -50.00",
                          "Due upto | 10/06/2024 | 900.00 | Deficit/Surplus | 250.00"}));
    expectPagesFit(pages, kRptDlyRDLdgr);
}

TEST_F(DrdLedgerReportTest, EveryCopyStartsItsBalancesAndTotalsAfresh)
{
    // One account: the second copy begins where the first ended.
    auto r = drdLgReport("01/06/2024", "10/06/2024");
    r->GetIndvSno(4);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_EQ(drdLgBody({pages[1]}),
              (DrdLgLines{"Bela Rao | 000007 | B-7 | Weekly", "04/06/2024 | - | 50.00 | - | -",
                          "06/06/2024 | 1,000.00 | 50.00 | - | 1,050.00",
                          "10/06/2024 | 1,050.00 | - | 800.00 | 250.00", "Total | 50.00 | 800.00",
                          "Due upto | 10/06/2024 | 150.00 | Deficit/Surplus | -900.00",
                          "Due upto | 10/06/2024 | 150.00 | Deficit/Surplus | -900.00"}));
}

TEST_F(DrdLedgerReportTest, OutsideGroupModeEveryAgencysAccountOfTheSubscriberIsListed)
{
    auto r = drdLgReport("01/06/2024", "05/06/2024");
    r->GetIndvSno(2);
    EXPECT_EQ(drdLgBody(kd::reporttest::printPages(layouts_, r)),
              (DrdLgLines{"Anil Mehta | 000009 | A-9 | Daily", "03/06/2024 | 0.00 | 10.00 | - | 10.00",
                          "Total | 10.00", "Due upto | 03/06/2024 | 20.00 | Deficit/Surplus | 10.00",
                          "Due upto | 05/06/2024 | 40.00 | Deficit/Surplus | 30.00",
                          "Anil Mehta | 040001 | A-1 | Daily", "03/06/2024 | 50.00 | 300.00 | - | 350.00 | Cash",
                          "05/06/2024 | 350.00 | 200.00 | - | 550.00", "Total | 500.00",
                          "Due upto | 05/06/2024 | 400.00 | Deficit/Surplus | -150.00",
                          "Due upto | 05/06/2024 | 400.00 | Deficit/Surplus | -150.00"}));
}

TEST_F(DrdLedgerReportTest, FrequencyAndRangeNarrowTheLines)
{
    auto r = drdLgReport("06/06/2024", "08/06/2024");
    r->GetDepositFreq({3});
    EXPECT_EQ(drdLgBody(kd::reporttest::printPages(layouts_, r)),
              (DrdLgLines{"Bela Rao | 000007 | B-7 | Weekly", "06/06/2024 | 1,000.00 | 50.00 | - | 1,050.00",
                          "Total | 50.00", "Due upto | 06/06/2024 | 100.00 | Deficit/Surplus | -950.00",
                          "Due upto | 08/06/2024 | 100.00 | Deficit/Surplus | -950.00"}));
}

TEST_F(DrdLedgerReportTest, DeficitOrSurplusSetsTheDuesAgainstWhatWasDepositedNotWhatIsLeft)
{
    // Chetan's three accounts, 10 a day from 01/06: 51 paid every day to
    // 05/06 and closed that day by taking all 50 out; 52 missed 03/06; 53
    // paid 03/06 twice. A deficit shows above 0, a surplus below.
    for (std::int32_t id : {51, 52, 53}) {
        drdRptAccount(id, 1, 6, "C-" + std::to_string(id), 1);
        drdLgSchedule(id, "31/05/2024", "10");
    }
    gdbPos.execute("UPDATE DlyRD_Main SET End_Date = ? WHERE DlyRD_IdNo = 51", dao::opt::FailOnError,
                   {kd::schemes::rd::testing::reportDmy("05/06/2024")});
    std::int32_t tran = 100;
    for (const char* day : {"01/06/2024", "02/06/2024", "03/06/2024", "04/06/2024", "05/06/2024"})
        drdRptTran(++tran, 51, 1, day, "10");
    drdRptTran(++tran, 51, 5, "05/06/2024", "50");
    for (const char* day : {"01/06/2024", "02/06/2024", "04/06/2024"}) drdRptTran(++tran, 52, 1, day, "10");
    for (const char* day : {"01/06/2024", "02/06/2024", "03/06/2024", "03/06/2024"})
        drdRptTran(++tran, 53, 1, day, "10");
    auto r = drdLgReport("01/06/2024", "10/06/2024");
    r->GetIndvSno(6);
    const DrdLgLines body = drdLgBody(kd::reporttest::printPages(layouts_, r));
    DrdLgLines footers;
    for (const std::string& line : body)
        if (line.starts_with("Due upto")) footers.push_back(line);
    // 51 ended on 05/06, so its dues stop there on the second line too.
    EXPECT_EQ(footers, (DrdLgLines{"Due upto | 05/06/2024 | 50.00 | Deficit/Surplus | 0.00",
                                   "Due upto | 10/06/2024 | 50.00 | Deficit/Surplus | 0.00",
                                   "Due upto | 04/06/2024 | 40.00 | Deficit/Surplus | 10.00",
                                   "Due upto | 10/06/2024 | 100.00 | Deficit/Surplus | 70.00",
                                   "Due upto | 03/06/2024 | 30.00 | Deficit/Surplus | -10.00",
                                   "Due upto | 10/06/2024 | 100.00 | Deficit/Surplus | 60.00"}));
}

TEST_F(DrdLedgerReportTest, NoDaysOrNoEntriesSaysNoEntryFound)
{
    expectNoEntryFound(kd::reporttest::printPages(layouts_, std::make_shared<clsPrDlyRDLdgr>()));
    expectNoEntryFound(kd::reporttest::printPages(layouts_, drdLgReport("13/06/2024", "30/06/2024")));
}

TEST_F(DrdLedgerReportTest, TheLayoutOffersWhatTheClassAnswers)
{
    clsPrDlyRDLdgr r;
    expectReportFrame(r, kRptDlyRDLdgr);
    expectLayoutListsWhatTheClassAnswers(r, kRptDlyRDLdgr);
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
