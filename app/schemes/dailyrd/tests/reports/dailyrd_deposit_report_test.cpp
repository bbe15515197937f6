// The Daily RD deposit details (1452) on its shipped layout: deposits
// received in the range by account, ad-hoc first, each account's total;
// or the unpaid dues, those not posted yet worked out without writing; the
// range in the heading either way.

#include "dailyrd_report_fixture.h"

#include <dailyrd/rpt_deposit.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

using DrdDpLines = std::vector<std::string>;

class DrdDepoReportTest : public DrdRptBase {
protected:
    void SetUp() override
    {
        DrdRptBase::SetUp();
        if (HasFatalFailure()) return;
        // account, agency, holder, own number, frequency
        drdRptAccount(40001, 1, 4, "B-1", 1);
        drdRptAccount(42, 1, 4, "B-2", 0);
        drdRptAccount(8, 1, 2, "A-1", 4);
        // tran id, account, type, due day ("": ad hoc), paid day ("": unpaid), amount paid[, due]
        drdDpTran(1, 40001, 1, "05/06/2024", "05/06/2024", "10.50");
        drdDpTran(2, 42, 1, "06/06/2024", "06/06/2024", "100");
        drdDpTran(3, 40001, 1, "06/06/2024", "07/06/2024", "10.50");
        drdDpTran(4, 40001, 1, "", "08/06/2024", "300");
        drdDpTran(5, 40001, 1, "07/06/2024", "", "0");
        drdDpTran(6, 40001, 5, "", "07/06/2024", "50");
        drdDpTran(7, 8, 1, "01/06/2024", "10/06/2024", "1234567.25");
        drdDpTran(8, 8, 1, "11/06/2024", "11/06/2024", "99");
    }
    static void drdDpTran(std::int32_t tranId, std::int32_t account, int type, const std::string& due,
                          const std::string& paid, const std::string& amount, const std::string& dueAmt = "0")
    {
        const dao::Date dueDay = due.empty() ? dao::Date() : kd::schemes::rd::testing::reportDmy(due);
        const dao::Date paidDay = paid.empty() ? dao::Date() : kd::schemes::rd::testing::reportDmy(paid);
        gdbPos.execute("INSERT INTO DlyRD_Tran (Tran_Idno, DlyRD_IdNo, Tran_Type, Due_Date, Tran_Date, Tran_Amt, Due_Amt) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {tranId, account, type, dueDay, paidDay, *dao::Currency::parse(amount),
                        *dao::Currency::parse(dueAmt)});
    }
    // A scheduled account: frequency, first amount, next due not posted
    // yet, end date ("": none).
    static void drdDpScheduled(std::int32_t id, int holder, const std::string& own, int freq, const std::string& amount,
                               const std::string& nextDue, const std::string& end)
    {
        drdRptAccount(id, 1, holder, own, freq);
        const dao::Currency amt = *dao::Currency::parse(amount);
        gdbPos.execute(
            "UPDATE DlyRD_Main SET Init_Amt = ?, Due_Date = ?, Due_Amt = ?, End_Date = ? WHERE DlyRD_IdNo = "
            "?",
            dao::opt::FailOnError,
            {amt, kd::schemes::rd::testing::reportDmy(nextDue), amt,
             end.empty() ? dao::Variant() : dao::Variant(kd::schemes::rd::testing::reportDmy(end)), id});
    }
    static long drdDpCount(const std::string& sql)
    {
        dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        const long n = rs.value("n").toLong();
        rs.close();
        return n;
    }
    static dao::Date drdDpNextDue(std::int32_t id)
    {
        dao::Recordset rs = gdbPos.openRecordset("SELECT Due_Date FROM DlyRD_Main WHERE DlyRD_IdNo = ?",
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        const dao::Date d = rs.value("Due_Date").toDate();
        rs.close();
        return d;
    }
    static DrdDpLines drdDpBody(const kd::reporttest::PageLines& pages)
    {
        return bodyLines(pages, "Deposit Date | Deposit Amount");
    }
    static DrdDpLines drdDpDueBody(const kd::reporttest::PageLines& pages)
    {
        return bodyLines(pages, "Due Date | Due Amount");
    }
    static std::shared_ptr<clsPrDlyRDTran> drdDpReport(const std::string& from, const std::string& upto)
    {
        auto r = std::make_shared<clsPrDlyRDTran>();
        if (!from.empty()) r->GetDateFrom(kd::schemes::rd::testing::reportDmy(from));
        if (!upto.empty()) r->GetDateUpto(kd::schemes::rd::testing::reportDmy(upto));
        return r;
    }
};

TEST_F(DrdDepoReportTest, EachAccountIsOneGroupAdHocFirstWithItsTotal)
{
    const auto pages = kd::reporttest::printPages(layouts_, drdDpReport("05/06/2024", "10/06/2024"));
    kd::reporttest::expectGoldenPages(KD_DAILYRD_REPORT_GOLDEN_DIR, "dailyrd_deposits_group", pages);
    // The heading tells the days listed under the day printed.
    EXPECT_EQ(linesFrom(lines(pages), "From"), (DrdDpLines{"From | 05/06/2024 | Upto | 10/06/2024"}));
    // Bela's account 42 (no known frequency) before 40001; in 40001 the
    // ad-hoc deposit first, then the dues paid; the unpaid due, the
    // withdrawal and the deposit paid after the range left out.
    EXPECT_EQ(drdDpBody(pages),
              (DrdDpLines{"Bela Rao | 000042 | B-2", "06/06/2024 | 100.00", "Total | 100.00",
                          "Bela Rao | 040001 | B-1 | Daily", "08/06/2024 | 300.00", "05/06/2024 | 10.50",
                          "07/06/2024 | 10.50", "Total | 321.00", "Anil Mehta | 000008 | A-1 | Monthly",
                          "10/06/2024 | 12,34,567.25", "Total | 12,34,567.25"}));
    expectPagesFit(pages, kRptDlyRDDepo);
}

TEST_F(DrdDepoReportTest, SubscriberAndFrequencyNarrowTheRows)
{
    auto r = drdDpReport("01/06/2024", "30/06/2024");
    r->GetIndvSno(2);
    r->GetDepositFreq({4});
    EXPECT_EQ(drdDpBody(kd::reporttest::printPages(layouts_, r)),
              (DrdDpLines{"Anil Mehta | 000008 | A-1 | Monthly", "10/06/2024 | 12,34,567.25", "11/06/2024 | 99.00",
                          "Total | 12,34,666.25"}));
}

TEST_F(DrdDepoReportTest, NoDayOrNoDepositSaysNoEntryFound)
{
    expectNoEntryFound(kd::reporttest::printPages(layouts_, drdDpReport("05/06/2024", "")));
    expectNoEntryFound(kd::reporttest::printPages(layouts_, drdDpReport("12/06/2024", "30/06/2024")));
}

TEST_F(DrdDepoReportTest, DueModeListsUnpaidDuesAndWorksOutTheRestWithoutWriting)
{
    // Alternate days from 26/06 not posted yet; 22/06 posted and unpaid,
    // 24/06 paid, 20/06 before the range.
    drdDpScheduled(50001, 2, "A-7", 2, "10", "26/06/2024", "");
    drdDpTran(20, 50001, 1, "20/06/2024", "", "0", "10");
    drdDpTran(21, 50001, 1, "22/06/2024", "", "0", "10");
    drdDpTran(22, 50001, 1, "24/06/2024", "24/06/2024", "10", "10");
    // Daily from 27/06, ending 28/06: nothing after its end.
    drdDpScheduled(50002, 4, "B-7", 1, "5.25", "27/06/2024", "28/06/2024");
    const long before = drdDpCount("SELECT COUNT(*) AS n FROM DlyRD_Tran");
    auto r = drdDpReport("21/06/2024", "30/06/2024");
    r->IsDueDeposit(true);
    const auto pages = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(linesFrom(lines(pages), "From"), (DrdDpLines{"From | 21/06/2024 | Upto | 30/06/2024"}));
    EXPECT_EQ(drdDpDueBody(pages),
              (DrdDpLines{"Bela Rao | 050002 | B-7 | Daily", "27/06/2024 | 5.25", "28/06/2024 | 5.25",
                          "Total | 10.50", "Anil Mehta | 050001 | A-7 | Alternate", "22/06/2024 | 10.00",
                          "26/06/2024 | 10.00", "28/06/2024 | 10.00", "30/06/2024 | 10.00", "Total | 40.00"}));
    EXPECT_EQ(drdDpCount("SELECT COUNT(*) AS n FROM DlyRD_Tran"), before);
    // The accounts' next dues stay where they were.
    EXPECT_EQ(drdDpNextDue(50001), kd::schemes::rd::testing::reportDmy("26/06/2024"));
    EXPECT_EQ(drdDpNextDue(50002), kd::schemes::rd::testing::reportDmy("27/06/2024"));
    // Run again: the same dues, none doubled.
    EXPECT_EQ(drdDpDueBody(kd::reporttest::printPages(layouts_, r)), drdDpDueBody(pages));
}

TEST_F(DrdDepoReportTest, DueModeWithoutDaysOrDuesSaysNoEntryFound)
{
    drdDpScheduled(50001, 2, "A-7", 2, "10", "26/06/2024", "");
    auto r = drdDpReport("", "30/06/2024");
    r->IsDueDeposit(true);
    expectNoEntryFound(kd::reporttest::printPages(layouts_, r));
    auto none = drdDpReport("12/06/2024", "20/06/2024");
    none->IsDueDeposit(true);
    expectNoEntryFound(kd::reporttest::printPages(layouts_, none));
}

TEST_F(DrdDepoReportTest, TheLayoutOffersWhatTheClassAnswers)
{
    clsPrDlyRDTran r;
    expectReportFrame(r, kRptDlyRDDepo);
    expectLayoutListsWhatTheClassAnswers(r, kRptDlyRDDepo);
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
