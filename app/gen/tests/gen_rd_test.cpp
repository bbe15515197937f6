// Generated RD accounts hold what their deposits and the published rates
// make of them: rebuilding their balances and maturity values finds
// nothing to change.
#include "gen_fixture.h"

#include <upkeep/rebuilds.h>

namespace kd::gen::testing {
namespace {

class GenRDTest : public GenTest {};

TEST_F(GenRDTest, RebuildingTheBalancesChangesNoAccount)
{
    const long accounts = countOf(gdbPos, "SELECT Count(*) FROM RD_Main");
    ASSERT_GT(accounts, 0);
    const upkeep::RebuildReport r = upkeep::RebuildRDBalances(gdbPos);
    EXPECT_EQ(r.accounts, accounts);
    EXPECT_EQ(r.changed, 0);
    // The maturity value is the five-year one, never the instalments alone.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM RD_Main WHERE Mat_Amt <= Deno_Amt * 60"), 0);
}

}  // namespace
}  // namespace kd::gen::testing
