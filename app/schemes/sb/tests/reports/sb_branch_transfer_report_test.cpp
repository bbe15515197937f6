// The SB branch-transfer list (1405) on its shipped layout: every account
// now transferred with its SB move, by the day of the move; closed accounts,
// moves of other schemes and (in an agency group) other agencies left out.

#include "sb_report_fixture.h"

#include <sb/rpt_branch_transfer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sb::testing {
namespace {

using SbBtLines = std::vector<std::string>;

class SbBranchTransferReportTest : public SbReportTest {};

TEST_F(SbBranchTransferReportTest, EveryTransferredAccountWithTheBranchesAndTheDayOfItsMove)
{
    gbGroupMode = true;
    const auto pages = kd::reporttest::printPages(layouts_, std::make_shared<clsPrSBBrTran>());
    kd::reporttest::expectGoldenPages(KD_SB_REPORT_GOLDEN_DIR, "sb_branch_transfer_group", pages);
    ASSERT_EQ(pages.size(), 1u);
    // Branch 777 is not in the master: it gets a placeholder. The account
    // whose holder is missing stays listed, its name blank. Closed account 5,
    // account 6 moved only as another scheme's, the RD move of account 3 and
    // the other agency's 1007 are not listed.
    EXPECT_EQ(sbRptRows(pages),
              (SbBtLines{"1 | Chetan Das | 7 | 01/02/2020 | Unknown Branch777 | Civil Lines | 01/12/2023",
                         "2 | Bela Rao | 88 | 05/05/2021 | Mall Road | Civil Lines | 10/02/2024",
                         "3 | 1008 | 02/02/2022 | Civil Lines | Mall Road | 10/02/2024"}));
    const SbBtLines all = lines(pages);
    EXPECT_EQ(linesFrom(all, "9 Hill Road"), (SbBtLines{"9 Hill Road | Jaipur"}));
    EXPECT_EQ(linesFrom(all, "3 Lake View"), (SbBtLines{"3 Lake View | Jaipur"}));
    EXPECT_EQ(countOf(texts(pages), "SB ACCOUNTS TRANSFERRED TO ANOTHER BRANCH"), 1);
    expectPagesFit(pages, 1405);
}

TEST_F(SbBranchTransferReportTest, OutOfAnAgencyGroupEveryAgencysAccountsAreListed)
{
    const auto pages = kd::reporttest::printPages(layouts_, std::make_shared<clsPrSBBrTran>());
    EXPECT_EQ(cells(pages, 4320, "A/c No."), (SbBtLines{"7", "1007", "88", "1008"}));
}

TEST_F(SbBranchTransferReportTest, NoTransferredAccountSaysNoEntryFound)
{
    gdbPos.execute("UPDATE SB_Main SET Status = 1 WHERE Status = 2", dao::opt::FailOnError);
    // Account 6 transferred, but moved only as another scheme's account.
    gdbPos.execute("UPDATE SB_Main SET Status = 2 WHERE SB_IdNo = 6", dao::opt::FailOnError);
    expectNoEntryFound(kd::reporttest::printPages(layouts_, std::make_shared<clsPrSBBrTran>()));
}

TEST_F(SbBranchTransferReportTest, TheLayoutOffersWhatTheClassAnswers)
{
    clsPrSBBrTran r;
    expectReportFrame(r, 1405);
    expectLayoutListsWhatTheClassAnswers(r, 1405);
}

}  // namespace
}  // namespace kd::schemes::sb::testing
