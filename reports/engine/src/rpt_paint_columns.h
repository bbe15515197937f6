#pragma once
// How the definition stores read and write one item property in its
// RptFields column, and the row walks they share; used by the
// whole-definition store, the section copy and the conversion store.

#include <quillon/rpt_model.h>
#include <quillon/rpt_paint.h>

#include <dao/dao.h>

#include <cstdint>
#include <initializer_list>

namespace quillon {

class clsRptMain;

void rptWriteColumn(const RptFieldProperty& p, const clsRptField& item, std::int16_t place, dao::Recordset& rs);
// A Null reads as Add's default, so a row reads as the item Add would make of it.
void rptReadColumn(const RptFieldProperty& p, const dao::Recordset& rs, clsRptField& item);
// The cursor stands on a row of that definition.
bool rptSameDefinition(const dao::Recordset& rs, std::int16_t id, std::int32_t sub, std::int16_t user);
// The five table cursors a store works through, the Reports one on its key.
void rptOpenDefinitionCursors(clsRptMain& main, dao::Recordset& reports, dao::Recordset& groups,
                              dao::Recordset& sections, dao::Recordset& fields, dao::Recordset& defaults);
void rptCloseDefinitionCursors(std::initializer_list<dao::Recordset*> cursors);
// Deletes a definition's groups, items, sections and Reports row (and its
// default rows when asked) through the given table cursors.
void rptDeleteDefinitionRows(const RptDefinitionKey& key, dao::Recordset& reports, dao::Recordset& groups,
                             dao::Recordset& sections, dao::Recordset& fields, dao::Recordset& defaults,
                             bool dropDefaults);

}  // namespace quillon
