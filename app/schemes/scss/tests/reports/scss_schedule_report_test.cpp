// The printed SCSS interest schedule (1458) on its shipped layout: each
// account of one run with what it paid (0.00 where nothing was due) and the
// run's total; copies and prints of the preview pay nothing more; a second
// run on the same day prints 0.00 throughout.

#include "scss_schedule_report_fixture.h"

#include <scss/rpt_interest_schedule.h>
#include <scss/schedule.h>

#include <gtest/gtest.h>

namespace kd::schemes::scss::testing {
namespace {

class ScssSchedulePrintTest : public ScssScheduleReportTest {
protected:
    static std::shared_ptr<clsSCSSIntAslass> report(const data::ScheduleRun& run, std::int32_t copies = 1)
    {
        auto r = std::make_shared<clsSCSSIntAslass>();
        r->take(run);
        auto params = std::make_shared<quillon::clsRptPrintParams>();
        params->iCopies = copies;
        r->oRptPrintParams(params);
        return r;
    }
    static std::vector<std::string> page(const std::vector<std::string>& body, const std::string& total)
    {
        std::vector<std::string> out{"Verma Savings Agency", "22 Gandhi Road Civil Lines Jaipur 302006",
                                     "SCSS INTEREST WITHDRAWAL SCHEDULE | 15/07/2012", "Withdrawal on | 15/07/2012",
                                     "S.No. | Individual Name | Branch | A/c No. | SCSS Interest | Nth Withdrawal"};
        out.insert(out.end(), body.begin(), body.end());
        out.push_back("Total | " + total);
        out.push_back("Page 1");
        return out;
    }
};

TEST_F(ScssSchedulePrintTest, EachAccountOfTheRunWithWhatItPaidAndTheTotal)
{
    const data::ScheduleRun run = postSCSSSchedule(gdbPos, scheduleDmy("15/07/2012"), {1, 2, 3, 40001});
    const auto pages = kd::reporttest::printPages(layouts_, report(run));
    kd::reporttest::expectGoldenPages(KD_SCSS_REPORT_GOLDEN_DIR, "scss_interest_schedule", pages);
    ASSERT_EQ(pages.size(), 1u);
    // One number at two branches: both lines; the matured account is not on it.
    EXPECT_EQ(lines(pages), page({"1 | Chetan Das | Mall Road | 9 | 0.00 | 0",
                                  "2 | Anil Mehta | Mall Road | 101 | 3,384.00 | 1",
                                  "3 | Sunita Mehta | Civil Lines | 101 | 4,272.00 | 1"},
                                 "7,656.00"));
}

TEST_F(ScssSchedulePrintTest, CopiesAndAPrintAgainShowWhatTheRunPaidAndPayNothingMore)
{
    const data::ScheduleRun run = postSCSSSchedule(gdbPos, scheduleDmy("15/07/2012"), {1, 3});
    const std::vector<std::string> paid = paymentsAfter(0);
    auto twice = report(run, 2);
    const auto pages = kd::reporttest::printPages(layouts_, twice);
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> copy =
        page({"1 | Chetan Das | Mall Road | 9 | 0.00 | 0", "2 | Anil Mehta | Mall Road | 101 | 3,384.00 | 1"},
             "3,384.00");
    EXPECT_EQ(lines({pages[0]}), copy);
    EXPECT_EQ(lines({pages[1]}), copy) << "the second copy counts and totals afresh";
    // The preview printed again: the same object runs once more.
    EXPECT_EQ(kd::reporttest::goldenText(kd::reporttest::printPages(layouts_, twice)),
              kd::reporttest::goldenText(pages));
    EXPECT_EQ(paymentsAfter(0), paid);
    EXPECT_EQ(standing(1), "0 30/06/2012");
}

TEST_F(ScssSchedulePrintTest, ASecondRunOnTheDayPaysNothingAndPrintsNoughts)
{
    postSCSSSchedule(gdbPos, scheduleDmy("15/07/2012"), {1, 2});
    const data::ScheduleRun again = postSCSSSchedule(gdbPos, scheduleDmy("15/07/2012"), {1, 2});
    ASSERT_TRUE(again.postings.empty());
    EXPECT_EQ(lines(kd::reporttest::printPages(layouts_, report(again))),
              page({"1 | Anil Mehta | Mall Road | 101 | 0.00 | 0", "2 | Sunita Mehta | Civil Lines | 101 | 0.00 | 0"},
                   "0.00"));
    EXPECT_EQ(paymentsAfter(1).size(), 2u);
}

TEST_F(ScssSchedulePrintTest, ARunThatTookNoAccountPrintsNothing)
{
    const data::ScheduleRun none = postSCSSSchedule(gdbPos, scheduleDmy("15/07/2012"), {40001});
    ASSERT_EQ(none.skipped.size(), 1u);
    expectNoEntryFound(kd::reporttest::printPages(layouts_, report(none)));
}

TEST_F(ScssSchedulePrintTest, TheClassAnswersAsEverySchemeReportDoes)
{
    clsSCSSIntAslass r;
    expectReportFrame(r, 1458);
    expectLayoutListsWhatTheClassAnswers(r, 1458);
}

}  // namespace
}  // namespace kd::schemes::scss::testing
