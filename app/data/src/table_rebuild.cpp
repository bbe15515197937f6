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

// The statement that moves the rows converts as the column's affinity does,
// so a number beyond an Integer would arrive cut short: every moved value is
// put to its new field first, as an assignment would, and one that does not
// fit fails the rebuild with the row's place.
void trRefuseValuesThatDoNotFit(dao::Database& db, const std::string& table, const std::string& work,
                                const std::vector<std::pair<std::string, std::string>>& moved)
{
    if (moved.empty()) return;
    std::string select;
    for (const auto& [col, source] : moved)
        select += (select.empty() ? "" : ", ") + dao::bracketName(source) + " AS " + dao::bracketName(col);
    dao::Recordset target = db.openRecordset(table, dao::RecordsetType::Table);
    std::vector<dao::Field> fields;
    for (const auto& m : moved) fields.push_back(target.field(m.first));
    dao::Recordset rs = db.openRecordset("SELECT " + select + " FROM " + dao::bracketName(work),
                                         dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly);
    for (long row = 1; !rs.eof(); rs.moveNext(), ++row)
        for (std::size_t k = 0; k < moved.size(); ++k) {
            const dao::Variant v = rs.field(static_cast<int>(k)).value();
            if (fields[k].accepts(v))
                continue;
            throw dao::Error(dao::err::FieldTooSmall, "DAO.Field",
                             "Row " + std::to_string(row) + " of " + table + ": " + v.toString() +
                                 " does not fit the field " + moved[k].first);
        }
    rs.close();
    target.close();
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
        std::vector<std::pair<std::string, std::string>> moved;  // (new column, old column)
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
                moved.emplace_back(f.name, f.name);
                continue;
            }
            for (const auto& [col, was] : options.renamed) {
                if (col != f.name || !old.hasField(was)) continue;
                add(f.name, dao::bracketName(was));
                moved.emplace_back(f.name, was);
                break;
            }
        }
        dao::TableDef td = appendTable(db, desc);
        trRefuseValuesThatDoNotFit(db, desc.name, work, moved);
        if (!into.empty())
            db.execute("INSERT INTO " + dao::bracketName(desc.name) + " (" + into + ") SELECT " + from + " FROM " +
                           dao::bracketName(work),
                       dao::opt::FailOnError, params);
        appendIndexes(td, desc.indexes);
        db.deleteTableDef(work);
    });
}

}  // namespace kd::data
