// The Daily RD account summary form driven headless: how it opens, what Ok
// hands the report, and the refusals before any run.

#include "dailyrd_report_fixture.h"

#include <dailyrd/rpt_frame.h>
#include <dailyrd/rpt_summary.h>

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kd::schemes::dailyrd::testing {
namespace {

// Drives the account summary form from opening to Ok and checks what reaches the report or which
// message stops it. The form comes from the shared base with a recording engine; a run lands in
// engine_ and a refusal in answers. The one seeded account, number 5, is weekly, belongs to
// subscriber 4 and started on 01/04/2024. The printed report is then run against that row, so the
// choices made on the form are tested by the account they let through.
class DrdSmryFormTest : public DrdRptFormBase {
protected:
    void SetUp() override
    {
        DrdRptFormBase::SetUp();
        if (HasFatalFailure()) return;
        gdbPos.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, Agnt_Sno, Indv_Sno, UserDef_AccNo, Start_Date, Depo_Dur) "
                       "VALUES (5, 1, 4, 'B-1', ?, 3)",
                       dao::opt::FailOnError, {kd::schemes::rd::testing::reportDmy("01/04/2024")});
    }
    std::unique_ptr<ui::frmRptParams> drdSmryOpen() { return drdFormOpen(dlyRDAcntSmryForm(), printDlyRDAcntSmry); }
    std::shared_ptr<clsPrDlyRDAcntSmry> drdSmryPrinted() const { return drdFormPrinted<clsPrDlyRDAcntSmry>(); }
};

TEST_F(DrdSmryFormTest, OpensBlankForEveryoneAndEveryFrequency)
{
    auto f = drdSmryOpen();
    EXPECT_EQ(f->windowTitle().toStdString(), "Daily RD A/c Summary");
    const ui::RptParamValues v = f->values();
    // A day left blank reads as the zero date, which stands for no limit on that side.
    for (const char* box : {drdsmry::StartFrom, drdsmry::StartUpto, drdsmry::EndFrom, drdsmry::EndUpto})
        EXPECT_TRUE(v.date(box).isZero()) << box;
    // The second argument is what code() gives back when no subscriber is chosen.
    EXPECT_EQ(v.code(drdsmry::Subscriber, -1), -1);
    EXPECT_EQ(v.text(drdsmry::Balance), drdsmry::Both);
    EXPECT_EQ(dlyRDChosenFreqs(v), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(DrdSmryFormTest, OkPrintsTheChosenAccounts)
{
    auto f = drdSmryOpen();
    f->setParamValue(drdsmry::Subscriber, 4);
    // The same day the account started, so the account passes only if the lower limit is included.
    f->setParamValue(drdsmry::StartFrom, kd::schemes::rd::testing::reportDmy("01/04/2024"));
    f->setParamValue(drdsmry::Balance, std::string(drdsmry::Positive));
    // Leaves codes 2 to 5 ticked, and the account's 3 is among them.
    f->setParamValue("chkDaily", false);
    drdOk(*f);
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_NE(drdSmryPrinted(), nullptr);
    EXPECT_EQ(engine_->ids[0].nRptID, 1451);
    // The one account passes every choice: positive (0.00), weekly, started that day.
    auto r = drdSmryPrinted();
    // The engine only recorded the report, so it has to be started here before its fields hold the
    // first row.
    ASSERT_TRUE(startRun(*r));
    // The account number is printed with leading zeros to six digits, so 5 becomes 000005.
    EXPECT_EQ(r->GetFldValue("ACNT_NO").toString(), "000005");
    EXPECT_EQ(r->GetFldValue("USERDEFID").toString(), "B-1");
}

TEST_F(DrdSmryFormTest, ASubscriberLocksHisFrequencyAndClearingHimFreesTheBoxesAllTicked)
{
    const std::vector<bool> locked(5, false), open(5, true);
    auto f = drdSmryOpen();
    // Leaving the box empty on the way keeps what the user ticked.
    f->setParamValue("chkDaily", false);
    drdTypeAndLeave(*f, drdsmry::Subscriber, "");
    EXPECT_EQ(dlyRDChosenFreqs(f->values()), (std::vector<std::int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(drdBoxesOpen(*f), open);
    drdTypeAndLeave(*f, drdsmry::Subscriber, "Kum Bela Rao");
    EXPECT_EQ(f->values().code(drdsmry::Subscriber, -1), 4);
    EXPECT_EQ(dlyRDChosenFreqs(f->values()), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(drdBoxesOpen(*f), locked);
    // Unlike the first emptying, this one removes a chosen subscriber. All five boxes come back
    // ticked, including Daily, which was unticked by hand at the start, so the earlier ticks are
    // not restored.
    drdTypeAndLeave(*f, drdsmry::Subscriber, "");
    EXPECT_EQ(f->values().code(drdsmry::Subscriber, -1), -1);
    EXPECT_EQ(dlyRDChosenFreqs(f->values()), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(drdBoxesOpen(*f), open);
    EXPECT_EQ(answers.count(), 0u);
}

TEST_F(DrdSmryFormTest, RefusalsKeepTheFormAndPrintNothing)
{
    const struct {
        const char* what;
        const char* box;
        const char* day;
        bool noFreq;
        const char* message;
    } cases[] = {
        {"no frequency", nullptr, nullptr, true, "Select at least one Deposit Frequency"},
        {"end range reversed, start blank", drdsmry::EndUpto, "09/05/2025", false, "Invalid Date Range"},
        {"start range reversed", drdsmry::StartUpto, "09/05/2025", false, "Invalid Date Range"},
        {"end range reversed, no frequency", drdsmry::EndUpto, "09/05/2025", true, "Invalid Date Range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new form for each row, so boxes unticked or days entered in one case do not reach the
        // next.
        auto f = drdSmryOpen();
        if (c.noFreq)
            for (const std::string& box : dlyRDFreqBoxes()) f->setParamValue(box, false);
        if (c.box) {
            const char* from = c.box == drdsmry::StartUpto ? drdsmry::StartFrom : drdsmry::EndFrom;
            // The row names only the upper box; its lower partner gets 10/05/2025, one day after
            // the row's 09/05/2025, the smallest reversal there is. The other range stays blank.
            f->setParamValue(from, kd::schemes::rd::testing::reportDmy("10/05/2025"));
            f->setParamValue(c.box, kd::schemes::rd::testing::reportDmy(c.day));
        }
        drdOk(*f);
        ASSERT_EQ(answers.count(), 1u);
        // The row with both faults expects the date message, so the ranges are checked before the
        // frequencies.
        EXPECT_EQ(answers.last().text, c.message);
        answers.clear();
        // engine_ is kept through all rows, so a run in any earlier row would show here as well.
        EXPECT_TRUE(engine_->printed.empty());
        EXPECT_TRUE(f->isVisible());
    }
}

}  // namespace
}  // namespace kd::schemes::dailyrd::testing
