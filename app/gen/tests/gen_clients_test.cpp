// Generated clients carry a real title of the shipped list for their sex,
// never the list's new-entry line.
#include "gen_fixture.h"

namespace kd::gen::testing {
namespace {

class GenClientsTest : public GenTest {};

TEST_F(GenClientsTest, EveryClientHasARealTitleForTheirSex)
{
    // Mr. and Shri for men, Mrs. and Smt. for women.
    EXPECT_EQ(countOf(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno > 1 AND NOT ("
                                "(Indv_Sex = 'M' AND Indv_Ttle IN (5, 7)) OR (Indv_Sex = 'F' AND Indv_Ttle IN (6, 8)))"),
              0);
    EXPECT_GT(countOf(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Sno > 1"), 0);
    for (int title : {5, 6, 7, 8})
        EXPECT_GT(countOf(gdbAgent, "SELECT Count(*) FROM INDIVIDUAL WHERE Indv_Ttle = ?", {title}), 0) << title;
}

}  // namespace
}  // namespace kd::gen::testing
