// The TD term names and the next account number on a scratch scheme file.
#include "scheme_tables_fixture.h"

#include <td/td_rules.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace kd::schemes::td {
namespace {

TEST(TdRules, TermNames)
{
    const std::vector<std::pair<int, std::string>> cases{{0, ""},          {1, "One Year"},  {2, "Two Year"},
                                                         {3, "Three Year"}, {4, "Four Year"}, {5, "Five Year"},
                                                         {6, ""}};
    for (const auto& [code, name] : cases) EXPECT_EQ(GetFDPeriodName(static_cast<std::uint8_t>(code)), name) << code;
}

using TdIds = data::testing::SchemeTablesTest;

TEST_F(TdIds, TheLargestAccountNumberPlusOneDrawnOnlyInsideTheSave)
{
    EXPECT_THROW(NextFDId(db), std::logic_error);
    EXPECT_EQ(drawn(NextFDId), 1);
    for (int n : {3, 41, 7}) db.execute("INSERT INTO FD_Main (FD_IDNo) VALUES (?)", dao::opt::FailOnError, {n});
    EXPECT_EQ(drawn(NextFDId), 42);
    // Drawn inside a save that is rolled back, the number is drawn again.
    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    EXPECT_EQ(NextFDId(db), 42);
    db.execute("INSERT INTO FD_Main (FD_IDNo) VALUES (42)", dao::opt::FailOnError);
    ws.rollback();
    EXPECT_EQ(drawn(NextFDId), 42);
}

}  // namespace
}  // namespace kd::schemes::td
