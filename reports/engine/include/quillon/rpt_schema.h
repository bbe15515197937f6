#pragma once
// The tables, columns and indexes of a report-definition database (the
// shipped definitions and every agency's report file share them).

#include <dao/dao.h>
#include <dao/tabledesc.h>

#include <string>
#include <vector>

namespace quillon {

// Every table of a report-definition database, in creation order.
const std::vector<dao::TableDesc>& rptDefinitionTables();

// Creates the tables and indexes that `db` lacks (an existing table is left
// as it is).
void rptCreateDefinitionTables(dao::Database& db);

// RptFields105: the items of definition layout 105 with their ids, which a
// shipped file of an older release may carry so that the items of agency
// files older than that layout can be given ids. Not one of the definition
// tables: only such a shipped file holds it, and only the conversion reads it.
const dao::TableDesc& rptOlderLayoutItemsTable();

}  // namespace quillon
