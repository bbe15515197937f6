// The years the multiple-deposit window offers: from the first passing to
// the last maturity of the accounts, of the agent alone in group mode.
#include "rd_fixture.h"

#include <rd/multi_deposit.h>

namespace kd::schemes::rd::testing {
namespace {

class TermYearsTest : public RdTest {};

TEST_F(TermYearsTest, FromTheFirstPassingToTheLastMaturity)
{
    EXPECT_TRUE(RDTermYears(gdbPos, std::nullopt).empty());
    addClient(7, "Asha Rao");
    // Passed 10/03/2022, maturing 09/03/2027; passed 05/06/2024, maturing 04/06/2029 (agent 2's).
    addAccount(10, 7, 100, ymd(2022, 3, 1), 1, 100, ymd(2022, 3, 10));
    addAccount(11, 7, 100, ymd(2024, 6, 1), 1, 101, ymd(2024, 6, 5));
    gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 11");

    EXPECT_EQ(RDTermYears(gdbPos, std::nullopt), (std::vector<int>{2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029}));
    EXPECT_EQ(RDTermYears(gdbPos, 1), (std::vector<int>{2022, 2023, 2024, 2025, 2026, 2027}));
    EXPECT_EQ(RDTermYears(gdbPos, 2), (std::vector<int>{2024, 2025, 2026, 2027, 2028, 2029}));
    EXPECT_TRUE(RDTermYears(gdbPos, 3).empty());
}

}  // namespace
}  // namespace kd::schemes::rd::testing
