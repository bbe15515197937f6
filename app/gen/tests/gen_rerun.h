#pragma once
// One scheme's part of the generator run again over the clients on file,
// with the options the agency was made with (the same seed).

#include "gen_fixture.h"

#include <gen_context.h>

#include <kd/data/databases.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <random>
#include <vector>

namespace kd::gen::testing {

inline GenCounts RerunScheme(const GenOptions& opt, void (*scheme)(GenContext&))
{
    std::vector<std::int32_t> clients;
    dao::Recordset c = gdbAgent.openRecordset("SELECT Indv_Sno FROM INDIVIDUAL WHERE Indv_Sno > 1 ORDER BY Indv_Sno",
                                              dao::RecordsetType::Snapshot);
    for (; !c.eof(); c.moveNext()) clients.push_back(c.field(0).value().toLong());
    c.close();
    const GenCounts plan = PlannedCounts(opt);
    GenCounts again;
    std::mt19937 unused(opt.seed);
    GenContext ctx(opt, plan, clients, again, unused);
    dao::ClockScope clock(opt.asOf);
    scheme(ctx);
    return again;
}

// The scheme's rows deleted from `tables` and its part run again over the
// same clients: `accounts` made again, the rows of `queries` as before.
inline void ExpectRerunRemakes(const GenOptions& opt, void (*scheme)(GenContext&), const std::string& key, long accounts,
                               const std::vector<std::string>& tables, const std::vector<std::string>& queries)
{
    const std::vector<std::string> first = RowsAsText(gdbPos, queries);
    ASSERT_GT(first.size(), static_cast<std::size_t>(accounts));
    for (const std::string& t : tables) gdbPos.execute("DELETE FROM " + t);
    EXPECT_EQ(RerunScheme(opt, scheme).schemes.at(key).accounts, accounts);
    EXPECT_EQ(RowsAsText(gdbPos, queries), first);
}

}  // namespace kd::gen::testing
