/*
 * Moves the PPF penalty column to Integer from whatever state the file is in: column absent,
 * column of another type, or only the work column left. Values are rounded in place first, and
 * then the table is rebuilt from a changed copy of its own layout.
 */
#include "ppf_penalty.h"

#include "rd_step_tools.h"

#include <kd/data/table_rebuild.h>
#include <kd/data/tables.h>

#include <limits>

namespace kd::upgrade::ppfpenalty {

// With halves going to even, 12.50 gives 12 and 13.50 gives 14; 40000 is past 32767 and gives
// Null.
dao::Variant wholePenalty(const dao::Variant& stored) {
    if (stored.isNull() || stored.isEmpty()) return dao::Null;
    dao::Currency c;
    try {
        c = stored.toCurrency();
    } catch (const dao::Error&) {
        return dao::Null;
    }
    const std::int64_t whole = c.roundedBankers(0).units() / dao::Currency::Scale;
    // Tested before the cast, which would otherwise fold a large amount into a wrong small one.
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return dao::Null;
    return dao::Variant(static_cast<std::int16_t>(whole));
}

void remakeAsWholeNumbers(dao::Database& pos) {
    dao::TableDef td = pos.tableDef("PPF_FinYr");
    const bool hasWork = td.hasField("Pnlt_Amt1");
    if (!td.hasField("Pnlt_Amt") && !hasWork) {
        steptools::addDescribedField(pos, data::tables::PPF_FinYr(), "Pnlt_Amt");
        return;
    }
    // An Integer column is not enough to stop: a leftover work column still calls for the rebuild
    // that drops it.
    if (td.hasField("Pnlt_Amt") && td.field("Pnlt_Amt").type() == dao::DataType::Integer && !hasWork) return;

    dao::TableDesc d = rdtools::layoutWithout(pos, "PPF_FinYr", {"Pnlt_Amt1"});
    data::RebuildOptions o;
    if (dao::FieldDesc* p = rdtools::fieldIn(d, "Pnlt_Amt")) {
        // Whole values first, in the old column, so the move to Integer is exact.
        dao::Recordset rs = pos.openRecordset("SELECT Pnlt_Amt FROM PPF_FinYr WHERE Pnlt_Amt IS NOT NULL",
                                              dao::RecordsetType::Dynaset);
        // Running this again over values already rounded leaves them as they are.
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant whole = wholePenalty(rs["Pnlt_Amt"]);
            rs.edit();
            rs.setValue("Pnlt_Amt", whole);
            rs.update();
        }
        p->type = dao::DataType::Integer;
        p->size = 0;
    } else {
        // An older run cut off after it dropped the column: the work column holds the values.
        d.fields.push_back(*data::tables::PPF_FinYr().field("Pnlt_Amt"));
        o.renamed = {{"Pnlt_Amt", td.field("Pnlt_Amt1").name()}};
    }
    data::rebuildToDescription(pos, d, o);
}

}  // namespace kd::upgrade::ppfpenalty
