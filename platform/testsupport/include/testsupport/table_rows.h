#pragma once
// Whole tables as text, so a test compares a file before and after a
// posting and its undo with one comparison.

#include <dao/dao.h>

#include <string>
#include <vector>

namespace kd::test {

// Every row of `table`, each as one "Field=value;" text, in the order of
// `orderBy` (the file's own order when empty).
inline std::vector<std::string> tableRows(dao::Database& db, const std::string& table,
                                          const std::string& orderBy = {})
{
    std::vector<std::string> out;
    dao::Recordset r = db.openRecordset("SELECT * FROM " + table + (orderBy.empty() ? "" : " ORDER BY " + orderBy),
                                        dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !r.eof(); r.moveNext()) {
        std::string line;
        for (int i = 0; i < r.fieldCount(); ++i) {
            const dao::Field f = r.field(i);
            line += f.name() + "=" + (f.value().isNull() ? std::string("<null>") : f.value().toString()) + ";";
        }
        out.push_back(line);
    }
    r.close();
    return out;
}

// The first field of the first row of `sql`; Null when there is none.
inline dao::Variant scalarOf(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {})
{
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    const dao::Variant v = r.bof() && r.eof() ? dao::Variant(dao::Null) : r.field(0).value();
    r.close();
    return v;
}

}  // namespace kd::test
