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

}  // namespace quillon
