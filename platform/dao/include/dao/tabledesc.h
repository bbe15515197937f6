#pragma once
// A table described once, as data: its fields in order and its indexes.
// Creating a table, re-indexing it, checking a stored table on upgrade and
// the tests all read the description instead of repeating the layout in
// code. Every data file and the report-definition database use it.

#include <dao/dao.h>

#include <functional>
#include <string>
#include <vector>

namespace dao {

struct FieldDesc {
    std::string name;
    DataType type = DataType::Long;
    int size = 0;                 // characters, Text fields only
    bool allowZeroLength = true;  // Text and Memo only
    bool required = false;
    int attributes = 0;           // fattr::AutoIncrField for the counters
    Variant defaultValue{};       // Empty: the field has no default
    std::string validationRule{};  // Jet rule every written value meets; empty: none
    std::string validationText{};  // what a write breaking it says
};

struct IndexDesc {
    std::string name;
    std::string key;  // "+A;-B" or "A;B"
    bool primary = false;
    bool unique = false;  // a primary index is unique whatever this says
    bool ignoreNulls = false;
    bool required = false;
    // A condition over the table's fields: the index holds only the rows
    // meeting it (empty: every row). A query uses it only when its own
    // WHERE carries the same terms, written alike.
    std::string where;
};

struct TableDesc {
    std::string name;
    std::vector<FieldDesc> fields;
    std::vector<IndexDesc> indexes;
    std::string logLabel;  // " : Receipt" — appended to the error-log line of a failing step

    // By name, without regard to case; nullptr when not described.
    const FieldDesc* field(const std::string& fieldName) const;
    const IndexDesc* index(const std::string& indexName) const;
};

// Short forms so the descriptions read like the layouts they transcribe.
inline FieldDesc Text(std::string name, int size, bool allowZeroLength = true)
{
    FieldDesc f{std::move(name), DataType::Text, size};
    f.allowZeroLength = allowZeroLength;
    return f;
}
inline FieldDesc Memo(std::string name, bool allowZeroLength = true)
{
    FieldDesc f{std::move(name), DataType::Memo};
    f.allowZeroLength = allowZeroLength;
    return f;
}
inline FieldDesc Fld(std::string name, DataType type) { return {std::move(name), type}; }
inline FieldDesc Counter(std::string name)
{
    FieldDesc f{std::move(name), DataType::Long};
    f.attributes = fattr::AutoIncrField;
    return f;
}
// A field with a default value, set before the field is appended.
inline FieldDesc Dflt(FieldDesc f, Variant value)
{
    f.defaultValue = std::move(value);
    return f;
}
// A field that refuses Null.
inline FieldDesc Req(FieldDesc f)
{
    f.required = true;
    return f;
}
inline IndexDesc Idx(std::string name, std::string key, bool primary, bool unique, bool ignoreNulls = false)
{
    return {std::move(name), std::move(key), primary, unique, ignoreNulls};
}
// An index of the rows meeting `where` alone.
inline IndexDesc PartIdx(std::string name, std::string key, std::string where)
{
    IndexDesc d{std::move(name), std::move(key)};
    d.where = std::move(where);
    return d;
}

// Creates one field on a definition and appends it: size for Text,
// zero-length for Text and Memo, required, the default and the attributes.
void appendField(TableDef& tableDef, const FieldDesc& field);

// Appends the indexes in order; the first failure goes to the caller and the
// later indexes are not made.
void appendIndexes(TableDef& tableDef, const std::vector<IndexDesc>& indexes);

// Appends a new table with the described fields, without its indexes (some
// callers fill the rows first). Errors go to the caller. Answers the stored
// definition.
TableDef appendTable(Database& db, const TableDesc& desc);

// The whole table: fields, then indexes. Errors go to the caller; a table
// that exists already raises 3010 and is left as it is.
TableDef createTable(Database& db, const TableDesc& desc);
// The same as a scratch table of `db` (Database::appendScratchTableDef).
TableDef createScratchTable(Database& db, const TableDesc& desc);

// Runs one step of a tolerant build and answers whether it succeeded; a
// failing step has been dealt with (logged) by the runner.
using BuildStep = std::function<bool(const std::function<void()>& step)>;

// A tolerant first half of createTable: the new definition, each field and
// the append to the file are separate steps. Answers the stored definition
// (indexes go to it at once), or an unset one when there is no table to
// continue with (the definition or the append failed).
TableDef defineTable(Database& db, const TableDesc& desc, const BuildStep& step);

// Deletes every index of the definition: the count is read once and the first
// index is deleted that many times. Errors go to the caller; deletions made
// before an error stand.
void dropIndexes(TableDef& tableDef);

// Drops every index of a stored table, then makes the listed ones. Rows are
// untouched. Errors go to the caller.
void rebuildIndexes(Database& db, const std::string& tableName, const std::vector<IndexDesc>& indexes);

// A stored table set against its description.
struct TableCheck {
    bool tableMissing = false;
    std::vector<std::string> missingFields;   // described, not in the table
    std::vector<std::string> missingIndexes;  // described, not in the table
    // Every difference as a line of text: missing and extra fields, order,
    // types, Text sizes, zero-length, required and counter flags; missing
    // indexes, their names' case, keys and flags. Empty when the table matches.
    std::vector<std::string> differences;

    bool matches() const { return differences.empty(); }
};
TableCheck checkTable(Database& db, const TableDesc& desc);

}  // namespace dao
