/*
 * Runs the renumbering of RD lots and the repair of their owners, each inside one transaction, and
 * hands back their counts as a report.
 */
#include <upkeep/rebuilds.h>

#include <rd/aslaas_groups.h>

namespace kd::upkeep {

RebuildReport RenumberAslassGrp(dao::Database& db)
{
    RebuildReport report;
    report.step = "RD Lot Numbers";
    dao::inTransaction(db.workspace(), {db}, [&] { report.changed = schemes::rd::renumberAslaasGroups(db); });
    return report;
}

RebuildReport FixAslassGrpOwners(dao::Database& db)
{
    RebuildReport report;
    report.step = "RD Lot Owners";
    dao::inTransaction(db.workspace(), {db}, [&] {
        const schemes::rd::AslaasOwnerRepair r = schemes::rd::repairAslaasGroupOwners(db);
        // Removed lots are reported apart from the owned ones; the rewriting adds both.
        report.changed = r.owned;
        report.lotsRemoved = r.removed;
    });
    return report;
}

}  // namespace kd::upkeep
