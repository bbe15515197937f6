/*
 * Deletes the given charts from each table chartTables() lists, in one transaction for the whole
 * list, so that a chart's rows go together.
 */
#include <charts/chart_remove.h>

namespace kd::charts {

void deleteCharts(dao::Database& db, const std::vector<ChartKey>& keys)
{
    // An empty list returns before a transaction is opened.
    if (keys.empty()) return;
    dao::inTransaction(db.workspace(), {db}, [&] {
        for (const ChartKey& key : keys)
            for (ChartTable t : chartTables())
                db.execute("DELETE FROM " + chartTableDesc(t).name +
                               " WHERE Chrt_ID = ? AND Chrt_Sub_ID = ? AND Chrt_User_ID = ?",
                           dao::opt::FailOnError,
                           {dao::Variant(key.id), dao::Variant(key.subId), dao::Variant(key.userId)});
    });
}

}  // namespace kd::charts
