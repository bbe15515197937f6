/*
 * Builds tables from plain descriptions and compares stored tables with them. Building goes in a
 * fixed order: the fields are appended to a new definition, the primary key fields are marked, the
 * table is appended, and the definition is read back so that indexes are then created on the
 * stored table. One builder runs its stages through a caller's step function, so that a failure
 * can be handled per stage, while the others let the first error through. The check works the
 * other way round, reading the stored definition and collecting every difference it finds as text
 * without changing the table.
 */
#include <dao/text.h>
#include <dao/tabledesc.h>

#include "internal.h"

#include <algorithm>
#include <cctype>

namespace dao {

namespace {

bool sameName(const std::string& a, const std::string& b) { return iequals(a, b); }

bool isTextual(DataType t) { return t == DataType::Text || t == DataType::Memo; }

// A key as the engine writes it back: every field with its sign.
std::string normalisedKey(const std::string& key)
{
    // Empty parts are dropped, a missing sign becomes plus and letters become capitals, so "a;-b;"
    // and "+A;-B" both give "+A;-B". The order of the fields is kept, since it matters in an
    // index.
    std::string out;
    size_t start = 0;
    while (start <= key.size()) {
        size_t end = key.find(';', start);
        if (end == std::string::npos) end = key.size();
        std::string part = key.substr(start, end - start);
        if (!part.empty()) {
            if (part[0] != '+' && part[0] != '-') part = "+" + part;
            if (!out.empty()) out += ';';
            out += upper(part);
        }
        // When no semicolon is left, end is the length of the key, so start passes it and the loop
        // stops.
        start = end + 1;
    }
    return out;
}

// The primary key is part of the table's SQL (its fields NOT NULL): the
// fields it names are marked before the table is made, ahead of its index.
void markPrimaryKey(TableDef& td, const TableDesc& desc)
{
    // A key that cannot be read marks nothing; the index step reports it.
    try {
        std::vector<std::vector<IndexField>> keys;
        for (const IndexDesc& d : desc.indexes) {
            if (!d.primary) continue;
            // This index serves only to parse the key text into fields and is never appended to
            // the table.
            Index parsed = td.createIndex(d.name);
            parsed.setFields(d.key);
            keys.push_back(parsed.fieldList());
        }
        // Marking comes after all keys have been parsed, so an unreadable key leaves every field
        // unmarked and not just some of them.
        if (!keys.empty() && td.impl()) detail::markKeyFields(*td.impl(), keys);
    } catch (const Error&) {
    }
}

}  // namespace

// Finds a described field without regard to case, or gives nullptr. The pointer leads into the
// fields vector, so it holds only while the description lives and that vector is unchanged.
const FieldDesc* TableDesc::field(const std::string& fieldName) const
{
    for (const FieldDesc& f : fields)
        if (sameName(f.name, fieldName)) return &f;
    return nullptr;
}

const IndexDesc* TableDesc::index(const std::string& indexName) const
{
    for (const IndexDesc& i : indexes)
        if (sameName(i.name, indexName)) return &i;
    return nullptr;
}

void appendField(TableDef& tableDef, const FieldDesc& field)
{
    // Only text fields pass their described size; a zero makes createField take the default for
    // the type.
    Field f = tableDef.createField(field.name, field.type, field.type == DataType::Text ? field.size : 0);
    if (isTextual(field.type)) f.setAllowZeroLength(field.allowZeroLength);
    if (field.required) f.setRequired(true);
    if (!field.defaultValue.isEmpty()) f.setDefaultValue(field.defaultValue);
    // Attributes are added to those the new field already has and do not replace them.
    if (field.attributes != 0) f.setAttributes(f.attributes() | field.attributes);
    if (!field.validationRule.empty()) {
        f.setValidationRule(field.validationRule);
        f.setValidationText(field.validationText);
    }
    // Appending comes last because sizes, attributes and validation rules can no longer be set on
    // a field once it is stored.
    tableDef.appendField(f);
}

void appendIndexes(TableDef& tableDef, const std::vector<IndexDesc>& indexes)
{
    for (const IndexDesc& d : indexes) {
        Index idx = tableDef.createIndex(d.name);
        idx.setFields(d.key);
        idx.setPrimary(d.primary);
        // A primary index is made unique whatever the description says, and checkTable expects the
        // same.
        idx.setUnique(d.unique || d.primary);
        idx.setIgnoreNulls(d.ignoreNulls);
        if (d.required) idx.setRequired(true);
        if (!d.where.empty()) idx.setWhere(d.where);
        // On a stored table this builds the index in the file straight away, so a failure leaves
        // the indexes before it in place and the later ones unmade.
        tableDef.appendIndex(idx);
    }
}

namespace {
// The described fields and key, appended by `append` (to the file, or as a scratch table).
TableDef appendDescribed(Database& db, const TableDesc& desc, void (Database::*append)(const TableDef&))
{
    TableDef td = db.createTableDef(desc.name);
    for (const FieldDesc& f : desc.fields) appendField(td, f);
    markPrimaryKey(td, desc);
    (db.*append)(td);
    // The definition is read back from the database, since the indexes that follow must be
    // appended to the stored table and not to the draft.
    return db.tableDef(desc.name);
}
}  // namespace

TableDef appendTable(Database& db, const TableDesc& desc) { return appendDescribed(db, desc, &Database::appendTableDef); }

TableDef createTable(Database& db, const TableDesc& desc)
{
    TableDef td = appendTable(db, desc);
    appendIndexes(td, desc.indexes);
    return td;
}

// Differs from createTable only in how the table is appended; fields, key marking and indexes are
// handled alike.
TableDef createScratchTable(Database& db, const TableDesc& desc)
{
    TableDef td = appendDescribed(db, desc, &Database::appendScratchTableDef);
    appendIndexes(td, desc.indexes);
    return td;
}

// Runs each stage through step, which is given the action and answers whether it succeeded. An
// empty TableDef means that the table could not be made. Indexes are left to the caller.
TableDef defineTable(Database& db, const TableDesc& desc, const BuildStep& step)
{
    TableDef td;
    // Without a definition there is nothing for the later steps to work on:
    // one failure for the table, not one per field.
    if (!step([&] { td = db.createTableDef(desc.name); })) return {};
    for (const FieldDesc& f : desc.fields) {
        // The result is ignored on purpose of the loop: a field that fails is left out and the
        // remaining ones are still tried.
        step([&] { appendField(td, f); });
    }
    markPrimaryKey(td, desc);
    if (!step([&] { db.appendTableDef(td); })) return {};
    // If reading back fails, the draft is returned, so the caller still gets a usable handle to
    // the table's definition.
    TableDef stored = td;
    // The stored definition, so indexes are built in the file at once.
    step([&] { stored = db.tableDef(desc.name); });
    return stored;
}

void dropIndexes(TableDef& tableDef)
{
    // The count is taken once and bounds the loop, while the list is fetched anew each round
    // because deleteIndex shortens it. With three indexes the first is deleted three times.
    const size_t count = tableDef.indexes().size();
    for (size_t i = 0; i < count; ++i) {
        const std::vector<Index> current = tableDef.indexes();
        if (current.empty()) raise(err::ItemNotFoundInCollection, "dropIndexes");
        tableDef.deleteIndex(current.front().name());
    }
}

// The old indexes are all gone before the first new one is made, so the new ones may reuse their
// names.
void rebuildIndexes(Database& db, const std::string& tableName, const std::vector<IndexDesc>& indexes)
{
    TableDef td = db.tableDef(tableName);
    dropIndexes(td);
    appendIndexes(td, indexes);
}

TableCheck checkTable(Database& db, const TableDesc& desc)
{
    TableCheck out;
    std::vector<std::string>& diffs = out.differences;
    if (!db.hasTable(desc.name)) {
        out.tableMissing = true;
        diffs.push_back("table " + desc.name + " is missing");
        return out;
    }
    TableDef td = db.tableDef(desc.name);
    // The lookup ignores case but this comparison does not, so a table stored in other capitals is
    // found and reported. Fields and indexes are treated the same way below.
    if (td.name() != desc.name) diffs.push_back("table name " + td.name() + " instead of " + desc.name);

    const std::vector<Field> fields = td.fields();
    for (const FieldDesc& d : desc.fields) {
        if (!td.hasField(d.name)) {
            out.missingFields.push_back(d.name);
            diffs.push_back(desc.name + "." + d.name + " is missing");
        }
    }
    for (const Field& f : fields) {
        if (!desc.field(f.name())) diffs.push_back(desc.name + "." + f.name() + " is not described");
    }
    if (fields.size() != desc.fields.size()) {
        diffs.push_back(desc.name + ": " + std::to_string(fields.size()) + " fields instead of " +
                        std::to_string(desc.fields.size()));
    }
    // Field by field in order: the order is part of the layout (SELECT * and
    // copies by position depend on it).
    for (size_t i = 0; i < std::min(fields.size(), desc.fields.size()); ++i) {
        const Field& f = fields[i];
        const FieldDesc& d = desc.fields[i];
        const std::string where = desc.name + "." + d.name + " (#" + std::to_string(i + 1) + ")";
        if (f.name() != d.name) diffs.push_back(where + ": name " + f.name());
        if (f.type() != d.type) {
            diffs.push_back(where + ": type " + std::to_string(static_cast<int>(f.type())) + " instead of " +
                            std::to_string(static_cast<int>(d.type)));
        }
        if (d.type == DataType::Text && f.size() != d.size) {
            diffs.push_back(where + ": size " + std::to_string(f.size()) + " instead of " + std::to_string(d.size));
        }
        if (isTextual(d.type) && f.allowZeroLength() != d.allowZeroLength) {
            diffs.push_back(where + ": allow-zero-length differs");
        }
        // Only the counter bit is compared; differences in other attributes are not reported.
        if ((f.attributes() & fattr::AutoIncrField) != (d.attributes & fattr::AutoIncrField)) {
            diffs.push_back(where + ": counter attribute differs");
        }
        if (f.required() != d.required) diffs.push_back(where + (f.required() ? ": required" : ": not required"));
        if (f.validationRule() != d.validationRule) diffs.push_back(where + ": validation rule " + f.validationRule());
    }

    const std::vector<Index> indexes = td.indexes();
    // Stored indexes that are not described are not listed by name, so this count is where they
    // show.
    if (indexes.size() != desc.indexes.size()) {
        diffs.push_back(desc.name + ": " + std::to_string(indexes.size()) + " indexes instead of " +
                        std::to_string(desc.indexes.size()));
    }
    for (const IndexDesc& d : desc.indexes) {
        auto it = std::find_if(indexes.begin(), indexes.end(), [&](const Index& i) { return sameName(i.name(), d.name); });
        const std::string where = desc.name + " index " + d.name;
        if (it == indexes.end()) {
            out.missingIndexes.push_back(d.name);
            diffs.push_back(where + " is missing");
            continue;
        }
        if (it->name() != d.name) diffs.push_back(where + ": stored as " + it->name());
        // Both keys are normalised first, so a described "id" matches a stored "+ID", while the
        // message shows the two texts as they are.
        if (normalisedKey(it->fields()) != normalisedKey(d.key)) {
            diffs.push_back(where + ": key " + it->fields() + " instead of " + d.key);
        }
        if (it->primary() != d.primary) diffs.push_back(where + ": primary differs");
        if (it->unique() != (d.unique || d.primary)) diffs.push_back(where + ": unique differs");
        if (it->ignoreNulls() != d.ignoreNulls) diffs.push_back(where + ": ignore-nulls differs");
        if (it->required() != d.required) diffs.push_back(where + ": required differs");
        if (it->where() != d.where) diffs.push_back(where + ": rows where " + it->where() + " instead of " + d.where);
    }
    return out;
}

}  // namespace dao
