/*
 * Rebuilds a table to match a description while keeping its rows, and reads a stored table's
 * layout back into such a description. The rebuild renames the current table to a work name,
 * creates the described one, copies the rows with one INSERT from a SELECT, converts columns whose
 * type or size changed, adds the indexes and deletes the work table. It runs in one transaction,
 * because in between the old values exist in full only under the work name.
 */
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
    // With SISMaster_OLD as base and already taken, SISMaster_OLD2 is tried next, then
    // SISMaster_OLD3.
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

// The value as the field's type holds it, converted as an assignment does.
dao::Variant trAsType(const dao::Variant& v, dao::DataType type)
{
    switch (type) {
    case dao::DataType::Boolean: return dao::Variant(v.toBool());
    case dao::DataType::Byte: return dao::Variant(v.toByte());
    case dao::DataType::Integer: return dao::Variant(v.toInt());
    case dao::DataType::Long: return dao::Variant(v.toLong());
    case dao::DataType::Currency: return dao::Variant(v.toCurrency());
    case dao::DataType::Single: return dao::Variant(static_cast<float>(v.toDouble()));
    case dao::DataType::Double: return dao::Variant(v.toDouble());
    case dao::DataType::Date: return dao::Variant(v.toDate());
    case dao::DataType::Text:
    case dao::DataType::Memo: return dao::Variant(v.toString());
    default: return v;
    }
}

// For an unchanged type only text that gets shorter counts: 30 to 10 characters has to be checked,
// 10 to 30 moves as it is.
bool trTypeChanged(const dao::Field& was, const dao::Field& now)
{
    return was.type() != now.type() || (now.type() == dao::DataType::Text && was.size() > now.size());
}

// The SQL move stores a value as it was: an Integer column would hold 50.5,
// a Date column text, a Byte 300 (read back as 44). The values of a column
// whose type or size changed are read as the old field holds them and
// written again converted to the new one, row by row (the move keeps the
// rows' numbers); one the new field cannot hold fails the rebuild.
void trConvertValues(dao::Database& db, const std::string& table, const std::string& work, const dao::Field& was,
                     const dao::Field& now)
{
    const std::string from = dao::bracketName(was.name());
    // Reads from the work table, where the column still has its old type. Null rows are left out
    // because the move has already carried their Null over.
    dao::Recordset rs = db.openRecordset("SELECT rowid AS KdRow, " + from + " AS V FROM " + dao::bracketName(work) +
                                             " WHERE " + from + " IS NOT NULL",
                                         dao::RecordsetType::Snapshot);
    const std::string update =
        "UPDATE " + dao::bracketName(table) + " SET " + dao::bracketName(now.name()) + " = ? WHERE rowid = ?";
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant v = rs["V"];
        // Tested before converting, so a value that does not fit stops the rebuild with its column
        // named instead of being written altered.
        if (!now.accepts(v))
            throw dao::Error(dao::err::FieldTooSmall, "rebuildToDescription",
                             table + "." + now.name() + " cannot hold " + v.toString() + ": " +
                                 dao::errorText(dao::err::FieldTooSmall));
        db.execute(update, dao::opt::FailOnError, {trAsType(v, now.type()), rs["KdRow"]});
    }
}

}  // namespace

void rebuildToDescription(dao::Database& db, const dao::TableDesc& desc, const RebuildOptions& options)
{
    const std::string leftover = options.workName.empty() ? desc.name + "_OLD" : options.workName;
    dao::inTransaction(db.workspace(), [&] {
        std::string work = leftover;
        if (db.hasTable(leftover)) {
            // Here the leftover is the only copy of the table, so it takes the real name back and
            // is then rebuilt like any other.
            if (!db.hasTable(desc.name)) {
                db.tableDef(leftover).setName(desc.name);
            } else if (trRowCount(db, desc.name) == 0) {
                // An empty table beside a leftover gives way to it, so the leftover's rows are the
                // ones rebuilt.
                db.deleteTableDef(desc.name);
                db.tableDef(leftover).setName(desc.name);
            } else {
                // The real table has rows, so the leftover is neither read nor deleted, and this
                // run works under a free name.
                work = trFreeName(db, leftover);
            }
        }
        trDropIndexes(db, desc.name);
        db.tableDef(desc.name).setName(work);
        dao::TableDef old = db.tableDef(work);

        std::string into, from;
        std::vector<dao::Variant> params;
        std::vector<std::pair<std::string, std::string>> moved;  // (new, old) columns
        const auto add = [&](const std::string& col, const std::string& source) {
            into += (into.empty() ? "" : ", ") + dao::bracketName(col);
            from += (from.empty() ? "" : ", ") + source;
        };
        // Each column's source is picked in order: a fill value, the old column of the same name,
        // then a renamed one. A column with none stays out of the INSERT, and an old column that
        // serves as no source is lost with the work table.
        for (const dao::FieldDesc& f : desc.fields) {
            bool done = false;
            for (const auto& [col, value] : options.fills) {
                if (col != f.name) continue;
                add(f.name, "?");
                // Pushed together with its placeholder, so the parameters stay in the order of the
                // question marks.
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
        std::vector<std::pair<dao::Field, dao::Field>> changed;  // (old, new)
        for (const auto& [col, was] : moved)
            if (trTypeChanged(old.field(was), td.field(col))) changed.emplace_back(old.field(was), td.field(col));
        // Rows keep their numbers when values are to follow them.
        if (!changed.empty() && !into.empty()) {
            // trConvertValues finds each new row by its old rowid. Without copying it, old rows 1,
            // 2 and 5 could become 1, 2 and 3, and the value of row 5 would find no row.
            into = "rowid, " + into;
            from = "rowid, " + from;
        }
        if (!into.empty())
            db.execute("INSERT INTO " + dao::bracketName(desc.name) + " (" + into + ") SELECT " + from + " FROM " +
                           dao::bracketName(work),
                       dao::opt::FailOnError, params);
        for (const auto& [was, now] : changed) trConvertValues(db, desc.name, work, was, now);
        appendIndexes(td, desc.indexes);
        // Has to come after the conversion, which still reads the old values from this table.
        db.deleteTableDef(work);
    });
}

dao::TableDesc storedLayout(dao::Database& db, const std::string& table)
{
    dao::TableDef td = db.tableDef(table);
    dao::TableDesc desc;
    desc.name = td.name();
    for (const dao::Field& f : td.fields()) {
        dao::FieldDesc d{f.name(), f.type()};
        if (f.type() == dao::DataType::Text) d.size = f.size();
        d.allowZeroLength = f.allowZeroLength();
        d.required = f.required();
        // Only the auto-increment bit is kept; other attribute bits of the stored field do not
        // reach the description.
        d.attributes = f.attributes() & dao::fattr::AutoIncrField;
        d.defaultValue = f.defaultValue();
        desc.fields.push_back(std::move(d));
    }
    for (const dao::Index& i : td.indexes())
        desc.indexes.push_back(
            {i.name(), i.fields(), i.primary(), i.unique(), i.ignoreNulls(), i.required(), i.where()});
    return desc;
}

}  // namespace kd::data
