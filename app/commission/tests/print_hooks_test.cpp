// The commission printouts through their slots: said not yet available while
// a slot is empty, handed the window's request once filled.
#include <commission/print_hooks.h>

#include <widgets/messages.h>

#include <gtest/gtest.h>

#include <memory>

namespace kd::commission {
namespace {

struct RecordingPrint final : CommissionPrint {
    std::vector<CommissionPrintRequest> asked;
    void print(const CommissionPrintRequest& request) override { asked.push_back(request); }
};

class PrintHooksTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        printHooks().clear();
    }
};

TEST_F(PrintHooksTest, EachEmptySlotSaysTheReportIsNotYetAvailable)
{
    // The register's slot makes a report for the details form, whose own tests cover it.
    for (kit::ServiceSlot<CommissionPrint>* slot : {&printHooks().summary, &printHooks().incentive}) {
        SCOPED_TRACE(slot->name());
        widgets::ScriptedAnswers answers;
        answers.ok();
        EXPECT_FALSE(printOrSayNotYet(*slot, CommissionPrintRequest{}));
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "This report is not yet available.");
    }
}

TEST_F(PrintHooksTest, AFilledSlotPrintsTheRequestWithoutAMessage)
{
    auto printer = std::make_shared<RecordingPrint>();
    printHooks().incentive.provide(printer);
    widgets::ScriptedAnswers answers;
    CommissionPrintRequest r;
    r.workTable = "TmpRpt_Incv";
    r.from = *dao::Date::fromDmy("01/04/2012");
    r.upto = *dao::Date::fromDmy("31/03/2013");
    r.schemes = {5, 6};
    EXPECT_TRUE(printOrSayNotYet(printHooks().incentive, r));
    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(printer->asked.size(), 1u);
    EXPECT_EQ(printer->asked[0].workTable, "TmpRpt_Incv");
    EXPECT_EQ(printer->asked[0].upto.toDmy(), "31/03/2013");
    EXPECT_EQ(printer->asked[0].schemes, (std::vector<int>{5, 6}));
    // the other two are still empty
    answers.ok();
    EXPECT_FALSE(printOrSayNotYet(printHooks().summary, r));
    EXPECT_EQ(printer->asked.size(), 1u);
}

}  // namespace
}  // namespace kd::commission
