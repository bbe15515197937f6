#pragma once
// The tables, columns and indexes of a report-definition database (the
// shipped definitions and every agency's report file share them).

#include <dao/dao.h>

#include <string>
#include <vector>

namespace quillon {

struct RptColumnDef {
    const char* name;
    dao::DataType type;
    int size = 0;            // text columns
    bool required = false;
    dao::Variant defaultValue = {};
};

struct RptIndexDef {
    const char* name;
    const char* fields;      // "A;B;C"
    bool unique = false;
    bool primary = false;
};

struct RptTableDef {
    const char* name;
    std::vector<RptColumnDef> columns;
    std::vector<RptIndexDef> indexes;
};

// Every table of a report-definition database, in creation order.
const std::vector<RptTableDef>& rptDefinitionTables();

// Creates the tables and indexes that `db` lacks (an existing table is left
// as it is).
void rptCreateDefinitionTables(dao::Database& db);

}  // namespace quillon
