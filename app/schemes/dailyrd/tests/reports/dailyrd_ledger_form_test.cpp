// The Daily RD ledger form driven headless: its opening range, and Ok
// handing the report what was chosen and staying open for the next run.
// Its refusals are the frame's, tested with the withdrawal form's.

#include "dailyrd_report_fixture.h"

#include <dailyrd/rpt_frame.h>
#include <dailyrd/rpt_ledger.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd::testing {
namespace {

class DrdLedgerFormTest : public DrdRptFormBase {
protected:
    void SetUp() override
    {
        DrdRptFormBase::SetUp();
        if (HasFatalFailure()) return;
        drdRptAccount(5, 1, 4, "B-5", 1);
        drdRptAccount(6, 1, 2, "A-6", 3);
        drdRptTran(1, 5, 1, "03/06/2024", "40");
        drdRptTran(2, 6, 1, "04/06/2024", "70");
        drdRptTran(3, 5, 5, "20/06/2024", "10");
    }
    std::unique_ptr<ui::frmRptParams> drdLgFormOpen() { return drdFormOpen(dlyRDLdgrForm(), printDlyRDLdgr); }
    // The detail lines the n-th printed report gives on the shipped layout.
    std::vector<std::string> drdLgPrintedDays(std::size_t n)
    {
        std::vector<std::string> days;
        if (engine_->printed.size() <= n) return days;
        for (const std::string& l :
             bodyLines(kd::reporttest::printPages(layouts_, engine_->printed[n]), "Date | Opening"))
            if (l.size() > 10 && l[2] == '/') days.push_back(l.substr(0, 10));
        return days;
    }
};

TEST_F(DrdLedgerFormTest, OpensFromTodayToTheSameDayAYearOn)
{
    struct Case {
        dao::Date today, upto;
    };
    const Case cases[] = {
        {dao::Date::fromYmd(2024, 6, 15), dao::Date::fromYmd(2025, 6, 15)},
        // No 29 February next year: its month's last day.
        {dao::Date::fromYmd(2024, 2, 29), dao::Date::fromYmd(2025, 2, 28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toDmy());
        const dao::ClockScope clock(c.today);
        auto f = drdLgFormOpen();
        EXPECT_EQ(f->windowTitle().toStdString(), "Daily RD Ledger");
        const ui::RptParamValues v = f->values();
        EXPECT_EQ(v.date(ui::selctl::From), c.today);
        EXPECT_EQ(v.date(ui::selctl::Upto), c.upto);
        EXPECT_EQ(dlyRDChosenSubscriber(v), -1);
        EXPECT_EQ(dlyRDChosenFreqs(v), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    }
}

TEST_F(DrdLedgerFormTest, OkRunsWhatWasChosenAndTheFormStaysForTheNextRun)
{
    auto f = drdLgFormOpen();
    f->setParamValue(ui::selctl::From, kd::schemes::rd::testing::reportDmy("01/06/2024"));
    f->setParamValue(ui::selctl::Upto, kd::schemes::rd::testing::reportDmy("30/06/2024"));
    f->setParamValue(drdrpt::Who, std::string(drdrpt::One));
    f->setParamValue(ui::selctl::Subscriber, 4);
    drdOk(*f);
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(engine_->printed.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<clsPrDlyRDLdgr>(engine_->printed[0]), nullptr);
    EXPECT_EQ(engine_->ids[0].nRptID, 1454);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(drdLgPrintedDays(0), (std::vector<std::string>{"03/06/2024", "20/06/2024"}));

    // Again with everyone and a shorter range, from the same opening
    // (All puts the days back to the opening's: From is given again).
    f->setParamValue(drdrpt::Who, std::string(drdrpt::All));
    f->setParamValue(ui::selctl::From, kd::schemes::rd::testing::reportDmy("01/06/2024"));
    f->setParamValue(ui::selctl::Upto, kd::schemes::rd::testing::reportDmy("10/06/2024"));
    drdOk(*f);
    ASSERT_EQ(engine_->printed.size(), 2u);
    EXPECT_EQ(drdLgPrintedDays(1), (std::vector<std::string>{"03/06/2024", "04/06/2024"}));
    EXPECT_TRUE(f->isVisible());
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
