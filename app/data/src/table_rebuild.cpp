#include <kd/data/table_rebuild.h>

#include <kd/data/schema.h>

namespace kd::data {

namespace {

long trRowCount(dao::Database& db, const std::string& table)
{
    dao::Recordset rs =
        db.openRecordset("SELECT COUNT(*) AS n FROM " + dao::bracketName(table), dao::RecordsetType::Snapshot);
    return rs.value("n").toLong();
}

// A name no table of the file has yet, from `base`.
std::string trFreeName(dao::Database& db, const std::string& base)
{
    std::string name = base;
    for (int n = 2; db.hasTable(name); ++n) name = base + std::to_string(n);
    return name;
}

void trDropIndexes(dao::Database& db, const std::string& table)
{
    // Index names are the file's, not the table's: the old ones go first.
    dao::TableDef td = db.tableDef(table);
    for (const dao::Index& i : td.indexes()) td.deleteIndex(i.name());
}

}  // namespace

void rebuildToDescription(dao::Database& db, const dao::TableDesc& desc, const RebuildOptions& options)
{
    const std::string leftover = options.workName.empty() ? desc.name + "_OLD" : options.workName;
    dao::inTransaction(db.workspace(), [&] {
        std::string work = leftover;
        if (db.hasTable(leftover)) {
            if (!db.hasTable(desc.name)) {
                db.tableDef(leftover).setName(desc.name);
            } else if (trRowCount(db, desc.name) == 0) {
                db.deleteTableDef(desc.name);
                db.tableDef(leftover).setName(desc.name);
            } else {
                work = trFreeName(db, leftover);
            }
        }
        trDropIndexes(db, desc.name);
        db.tableDef(desc.name).setName(work);
        dao::TableDef old = db.tableDef(work);

        std::string into, from;
        std::vector<dao::Variant> params;
        const auto add = [&](const std::string& col, const std::string& source) {
            into += (into.empty() ? "" : ", ") + dao::bracketName(col);
            from += (from.empty() ? "" : ", ") + source;
        };
        for (const dao::FieldDesc& f : desc.fields) {
            bool done = false;
            for (const auto& [col, value] : options.fills) {
                if (col != f.name) continue;
                add(f.name, "?");
                params.push_back(value);
                done = true;
                break;
            }
            if (done) continue;
            if (old.hasField(f.name)) {
                add(f.name, dao::bracketName(f.name));
                continue;
            }
            for (const auto& [col, was] : options.renamed) {
                if (col != f.name || !old.hasField(was)) continue;
                add(f.name, dao::bracketName(was));
                break;
            }
        }
        dao::TableDef td = appendTable(db, desc);
        if (!into.empty())
            db.execute("INSERT INTO " + dao::bracketName(desc.name) + " (" + into + ") SELECT " + from + " FROM " +
                           dao::bracketName(work),
                       dao::opt::FailOnError, params);
        appendIndexes(td, desc.indexes);
        db.deleteTableDef(work);
    });
}

}  // namespace kd::data
