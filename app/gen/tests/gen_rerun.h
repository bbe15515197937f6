#pragma once
// One scheme's part of the generator run again over the clients on file,
// with the options the agency was made with (the same seed).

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

// The rows of `queries` as text, one a line.
inline std::vector<std::string> RowsAsText(dao::Database& db, const std::vector<std::string>& queries)
{
    std::vector<std::string> rows;
    for (const std::string& sql : queries) {
        dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot);
        for (; !r.eof(); r.moveNext()) {
            std::string s;
            for (int i = 0; i < r.fieldCount(); ++i) {
                const dao::Variant v = r.field(i).value();
                s += (v.isNull() ? std::string("Null") : v.toString()) + "|";
            }
            rows.push_back(s);
        }
        r.close();
    }
    return rows;
}

}  // namespace kd::gen::testing
