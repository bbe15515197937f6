// The printed interest schedule (1455) on its shipped layout: the lines of
// one run in account-number order with their total; copies and prints of
// the preview show what the run paid and pay nothing more; a later run
// prints only its own drawings; a run that paid nothing prints nothing.

#include "mis_schedule_fixture.h"

#include <mis/rpt_interest_details.h>
#include <mis/schedule.h>

#include <gtest/gtest.h>

namespace kd::schemes::mis::testing {
namespace {

// Posts schedule runs straight through postSchedule(), without the window, and prints the outcome
// on the shipped layout to compare the page lines. A run must be posted first, since the report is
// built from the run handed to it through report() and take(). Printing is kept apart from paying,
// so the same run can be printed over and over while the drawings in the database stay as they
// are. The later-run test moves the clock as well, because the printed day and the withdrawal date
// both show on the page.
class MisScheduleReportTest : public MisScheduleTest {
protected:
    // Gives a new report object on each call, so two prints of one run share the run but no
    // counters or totals.
    std::shared_ptr<clsMISInterestDetails> report(const ScheduleRun& run, std::int32_t copies = 1)
    {
        auto r = std::make_shared<clsMISInterestDetails>();
        r->take(run);
        // The number of copies goes in through the print parameters, the way the print engine
        // would hand it over.
        auto params = std::make_shared<quillon::clsRptPrintParams>();
        params->iCopies = copies;
        r->oRptPrintParams(params);
        return r;
    }
};

TEST_F(MisScheduleReportTest, EachWithdrawalOfTheRunByAccountNumberWithTheRunsTotal)
{
    // The accounts are given by internal number and in no useful order. The page sorts them by
    // account number as a number: 7, 9, 101, 201, where sorting as text would put 101 first.
    const ScheduleRun run = postSchedule(gdbPos, misDmy("15/06/2024"), {1, 3, 70000, 5});
    const auto pages = kd::reporttest::printPages(layouts_, report(run));
    kd::reporttest::expectGoldenPages(KD_MIS_REPORT_GOLDEN_DIR, "mis_interest_withdrawals", pages);
    ASSERT_EQ(pages.size(), 1u);
    // The total is 5,550 + 27,750 + 14,850 + 4,440 = 52,590.
    EXPECT_EQ(lines(pages), (std::vector<std::string>{
                                "Verma Savings Agency",
                                "22 Gandhi Road Civil Lines Jaipur 302006",
                                "MIS INTEREST WITHDRAWAL DETAILS | 15/06/2024",
                                "Withdrawal on | 15/06/2024",
                                "S.No. | Individual Name | Branch | A/c No. | MIS Interest | Nth Withdrawal",
                                "1 | Anil Mehta | Mall Road | 7 | 5,550.00 | 1",
                                "2 | Anil Mehta | Civil Lines | 9 | 27,750.00 | 3",
                                "3 | Anil Mehta | Mall Road | 101 | 14,850.00 | 3",
                                "4 | Chetan Das | Mall Road | 201 | 4,440.00 | 2",
                                "Total | 52,590.00",
                                "Page 1",
                            }));
}

TEST_F(MisScheduleReportTest, CopiesAndAPrintAgainShowWhatTheRunPaidAndPayNothingMore)
{
    const ScheduleRun run = postSchedule(gdbPos, misDmy("15/06/2024"), {1, 3});
    // Taken after the posting and before the first print, so that any drawing added by a print
    // shows up as a difference at the end.
    const std::vector<std::string> paid = drawingsAfter(0);
    const std::string one = kd::reporttest::goldenText(kd::reporttest::printPages(layouts_, report(run)));

    auto twice = report(run, 2);
    const auto pages = kd::reporttest::printPages(layouts_, twice);
    ASSERT_EQ(pages.size(), 2u);
    // Serial numbers and the total have to start over for the second copy. Otherwise it would
    // begin at 3 and end with 85,200 in place of 42,600.
    EXPECT_EQ(kd::reporttest::goldenText({pages[1]}), kd::reporttest::goldenText({pages[0]}))
        << "the second copy counts and totals afresh";
    const std::vector<std::string> copy{"Verma Savings Agency",
                                        "22 Gandhi Road Civil Lines Jaipur 302006",
                                        "MIS INTEREST WITHDRAWAL DETAILS | 15/06/2024",
                                        "Withdrawal on | 15/06/2024",
                                        "S.No. | Individual Name | Branch | A/c No. | MIS Interest | Nth Withdrawal",
                                        "1 | Anil Mehta | Civil Lines | 9 | 27,750.00 | 3",
                                        "2 | Anil Mehta | Mall Road | 101 | 14,850.00 | 3",
                                        "Total | 42,600.00",
                                        "Page 1"};
    // Both pages are also held against written-out lines, as two pages that are wrong in the same
    // way would still equal each other.
    EXPECT_EQ(lines({pages[0]}), copy);
    EXPECT_EQ(lines({pages[1]}), copy);
    // The preview printed again: the same object runs once more.
    EXPECT_EQ(kd::reporttest::goldenText(kd::reporttest::printPages(layouts_, twice)),
              kd::reporttest::goldenText(pages));
    // A new object on the same run gives the text of the very first print, so nothing of the
    // earlier prints has stuck to the run.
    EXPECT_EQ(kd::reporttest::goldenText(kd::reporttest::printPages(layouts_, report(run))), one);
    EXPECT_EQ(drawingsAfter(0), paid);
    // The account is still covered up to June's payout day; printing has not moved it on.
    EXPECT_EQ(standing(1), "0 12/06/2024");
}

TEST_F(MisScheduleReportTest, ALaterRunPrintsOnlyItsOwnWithdrawals)
{
    // This run only sets the scene and its result is dropped. Its drawings are in the database and
    // must not turn up on July's page.
    postSchedule(gdbPos, misDmy("15/06/2024"), {1, 3});
    dao::ClockScope july(misDmy("15/07/2024"));
    // Account 7, internal number 70000, was left out in June, so two months are due: 2 x 5,550 =
    // 11,100, paid as its first withdrawal. The other two owe one month each, which brings the
    // total to 14,425.
    const ScheduleRun run = postSchedule(gdbPos, misDmy("15/07/2024"), {1, 3, 70000});
    const auto pages = kd::reporttest::printPages(layouts_, report(run));
    // Printed on the 15th of July: the day printed and the withdrawal date.
    EXPECT_EQ(lines(pages), (std::vector<std::string>{
                                "Verma Savings Agency",
                                "22 Gandhi Road Civil Lines Jaipur 302006",
                                "MIS INTEREST WITHDRAWAL DETAILS | 15/07/2024",
                                "Withdrawal on | 15/07/2024",
                                "S.No. | Individual Name | Branch | A/c No. | MIS Interest | Nth Withdrawal",
                                "1 | Anil Mehta | Mall Road | 7 | 11,100.00 | 1",
                                "2 | Anil Mehta | Civil Lines | 9 | 2,775.00 | 4",
                                "3 | Anil Mehta | Mall Road | 101 | 550.00 | 4",
                                "Total | 14,425.00",
                                "Page 1",
                            }));
}

TEST_F(MisScheduleReportTest, ARunThatPaidNothingPrintsNothing)
{
    // The first run takes all that is due on the day, so the same account on the same date has
    // nothing left for the second.
    postSchedule(gdbPos, misDmy("15/06/2024"), {1});
    const ScheduleRun again = postSchedule(gdbPos, misDmy("15/06/2024"), {1});
    // Makes sure that the run really is empty; otherwise the check on the print would prove
    // nothing about an empty run.
    ASSERT_TRUE(again.postings.empty());
    expectNoEntryFound(kd::reporttest::printPages(layouts_, report(again)));
}

}  // namespace
}  // namespace kd::schemes::mis::testing
