// Table definitions, their fields and indexes as the program sees them,
// and the connect texts of links.

#include "definitions.h"
#include "internal.h"
#include "functions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include <unistd.h>

namespace fs = std::filesystem;

namespace dao {

using namespace detail;

namespace {
// Items older connect texts carried after the path. Only these are cut from
// the end: anything else there (";", "=", spaces...) belongs to a file name.
bool isTrailingConnectItem(std::string_view item)
{
    // The item is what follows a semicolon near the end of a connect text, and without an equals
    // sign it cannot be a key and value. For "b.mdb" the answer is false, so the semicolon before
    // it stays part of the file name.
    const auto eq = item.find('=');
    if (eq == std::string_view::npos) return false;
    if (item.find_first_of("/\\", eq) != std::string_view::npos) return false;  // a folder of the path
    // The key is trimmed and put in capitals before the comparison, so " pwd =x" counts as PWD,
    // while an unlisted key such as "a=b" is left in the path.
    const std::string key = upper(trim(item.substr(0, eq)));
    return key == "PWD" || key == "UID" || key == "DSN";
}

}  // namespace

// Wraps a name in square brackets and doubles each closing bracket inside it, so that the name
// cannot end the quoting early: "a]b" becomes "[a]]b]". An opening bracket is copied once.
std::string bracketName(std::string_view name)
{
    std::string out = "[";
    for (char c : name) {
        out += c;
        if (c == ']') out += ']';
    }
    return out + "]";
}

// Finds the database path in a connect text, or returns an empty string when no item starts with
// the key. For ";DATABASE=C:\data\a;b.mdb;PWD=x" the key is found at position 1, "PWD=x" is cut
// off the end, and "b.mdb" stops the cutting, which leaves "C:\data\a;b.mdb".
std::string connectDatabasePath(const std::string& connect)
{
    // The key counts at the start of an item only; Jet writes it last, so the
    // path runs to the end of the text.
    const std::string_view key = "DATABASE=";
    // This is the start of the item being tested, and it moves to just after the next semicolon
    // each round. It may equal the length of the text when that ends in a semicolon; substr then
    // yields an empty view, and the next find ends the search.
    std::size_t item = 0;
    while (!startsWithNoCase(std::string_view(connect).substr(item), key)) {
        item = connect.find(';', item);
        if (item == std::string::npos) return {};
        ++item;
    }
    std::string path = connect.substr(item + key.size());
    // Items are taken from the right, and the first one that is not a known trailing item ends the
    // loop. Semicolons further left are therefore kept, even if an item that looks like a key
    // stands between them.
    for (auto semi = path.rfind(';'); semi != std::string::npos; semi = path.rfind(';')) {
        if (!isTrailingConnectItem(std::string_view(path).substr(semi + 1))) break;
        path.erase(semi);
    }
    return path;
}

// ---- Field ----------------------------------------------------------------------------------

namespace {
// Turns a handle into its shared state, and is where an empty handle becomes an ObjectClosed
// error. The accessors below rely on it instead of testing the pointer themselves.
FieldImpl& fieldOf(const std::shared_ptr<FieldImpl>& d)
{
    if (!d) fail(err::ObjectClosed, kFld, {}, "Object invalid or no longer set.");
    return *d;
}
// Guards changes that are allowed only while a field is a loose definition. A field already stored
// in a table, or one bound to a recordset column (col of 0 or more), is refused.
void definitionOnly(const FieldImpl& f)
{
    if (f.appended || f.col >= 0) fail(err::InvalidOperation, kFld, {}, "Invalid operation.");
}

// Changes a stored flag of a field that belongs to a table in a file.
void updateFieldFlag(FieldImpl& f, const char* column, const Variant& v)
{
    // The field does not keep its table alive, so the table may be gone by now. A flag can be
    // written only when the table still exists, is itself stored, and the field is not a recordset
    // column.
    auto td = f.table.lock();
    if (!td || !td->appended || f.col >= 0) fail(err::InvalidOperation, kFld, {}, "Invalid operation.");
    auto db = td->database(kFld);
    auto info = db->tableInfo(td->name, false);
    if (!info) fail(err::TableNotFound, kFld, td->name);
    auto& ws = *db->ws;
    ensureCatalogue(ws, info->schema);
    // An UPDATE changes nothing where there is no row, so the catalogue and the field's entry are
    // dealt with before the flag is set. The entry is built from f.def, which the callers have
    // already given the new value.
    insertFieldCatalogue(ws, info->schema, info->sqlTable, f.def);
    // The column name goes into the SQL text because SQLite can bind values but not identifiers.
    // Callers pass fixed names only ("azl", "required", "dflt"), and the value, table and field
    // names are bound.
    Stmt st = ws.prepare("UPDATE " + qualified(info->schema, "_kd_fields") + " SET " + column + " = ? WHERE tbl = ? AND name = ?", kFld);
    bindValue(st, 1, v);
    sqlite3_bind_text(st, 2, info->sqlTable.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, f.def.name.c_str(), -1, SQLITE_TRANSIENT);
    ws.stepWrite(st, kFld);
    db->schemaChanged();
}
}  // namespace

std::string Field::name() const { return fieldOf(d_).def.name; }
DataType Field::type() const { return fieldOf(d_).def.type; }
// A stored size of zero or less means that none was given, and the default for the type is
// returned instead.
int Field::size() const
{
    auto& f = fieldOf(d_);
    return f.def.size > 0 ? f.def.size : defaultSize(f.def.type);
}
bool Field::allowZeroLength() const { return fieldOf(d_).def.allowZeroLength; }
bool Field::required() const { return fieldOf(d_).def.required; }
int Field::attributes() const { return fieldOf(d_).def.attributes; }
Variant Field::defaultValue() const { return fieldOf(d_).def.defaultValue; }
int Field::ordinalPosition() const { return fieldOf(d_).def.ordinal; }
std::string Field::validationRule() const { return fieldOf(d_).def.validationRule; }
std::string Field::validationText() const { return fieldOf(d_).def.validationText; }
// A rule can be set only before the field is appended; unlike the required flag or the default
// value, it has no path that updates a stored field.
void Field::setValidationRule(const std::string& rule)
{
    auto& f = fieldOf(d_);
    definitionOnly(f);
    f.def.validationRule = rule;
}
void Field::setValidationText(const std::string& text)
{
    auto& f = fieldOf(d_);
    definitionOnly(f);
    f.def.validationText = text;
}

// Renames a stored field in the file, or just changes the definition of a field not yet appended.
// A recordset field takes neither path: definitionOnly refuses it.
void Field::setName(const std::string& name)
{
    auto& f = fieldOf(d_);
    if (f.appended && f.col < 0) {
        auto td = f.table.lock();
        if (!td) fail(err::InvalidOperation, kFld);
        auto db = td->database(kFld);
        if (db->readOnly) fail(err::DatabaseReadOnly, kFld);
        auto info = db->tableInfo(td->name, false);
        if (!info) fail(err::TableNotFound, kFld, td->name);
        auto& ws = *db->ws;
        ws.exec("ALTER TABLE " + info->qname() + " RENAME COLUMN " + quoteIdent(f.def.name) + " TO " + quoteIdent(name), kFld);
        // The catalogue finds the field by table and name, so its row has to follow the renamed
        // column. f.def.name still holds the old name here, which the WHERE clause needs.
        Stmt st = ws.prepare("UPDATE " + qualified(info->schema, "_kd_fields") + " SET name = ? WHERE tbl = ? AND name = ?", kFld);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, info->sqlTable.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, f.def.name.c_str(), -1, SQLITE_TRANSIENT);
        ws.stepWrite(st, kFld);
        db->schemaChanged();
        // The name in memory changes last, after both statements have used the old one and
        // succeeded.
        f.def.name = name;
        return;
    }
    definitionOnly(f);
    f.def.name = name;
}
void Field::setSize(int size)
{
    auto& f = fieldOf(d_);
    definitionOnly(f);
    f.def.size = size;
}
// For a stored field the new value is also written to the catalogue, while a loose definition just
// keeps it until it is appended. setRequired and setDefaultValue work the same way.
void Field::setAllowZeroLength(bool allow)
{
    auto& f = fieldOf(d_);
    if (f.appended) {
        f.def.allowZeroLength = allow;
        updateFieldFlag(f, "azl", Variant(allow ? 1 : 0));
        return;
    }
    definitionOnly(f);
    f.def.allowZeroLength = allow;
}
void Field::setRequired(bool required)
{
    auto& f = fieldOf(d_);
    if (f.appended) {
        f.def.required = required;
        updateFieldFlag(f, "required", Variant(required ? 1 : 0));
        return;
    }
    definitionOnly(f);
    f.def.required = required;
}
void Field::setAttributes(int attributes)
{
    auto& f = fieldOf(d_);
    definitionOnly(f);
    f.def.attributes = attributes;
}
void Field::setDefaultValue(const Variant& value)
{
    auto& f = fieldOf(d_);
    if (f.appended) {
        f.def.defaultValue = value;
        updateFieldFlag(f, "dflt", value);
        return;
    }
    definitionOnly(f);
    f.def.defaultValue = value;
}

// Reads the value from the recordset's current state through the column number. A field that came
// from a table definition, or whose recordset no longer exists, has no value and raises
// InvalidOperation.
Variant Field::value() const
{
    auto& f = fieldOf(d_);
    auto rs = f.rs.lock();
    if (!rs) fail(err::InvalidOperation, kFld, {}, "Invalid operation.");
    return recordsetValue(*rs, f.col);
}

void Field::setValue(const Variant& value)
{
    auto& f = fieldOf(d_);
    auto rs = f.rs.lock();
    if (!rs) fail(err::InvalidOperation, kFld, {}, "Invalid operation.");
    recordsetSetValue(*rs, f.col, value);
}

// Tests a value by trying the conversion and turning an Error into false, without storing
// anything. Null and Empty are accepted before any conversion is tried.
bool Field::accepts(const Variant& value) const
{
    // This is a copy, so loosening the rules below leaves the field's own definition untouched.
    FieldDef def = fieldOf(d_).def;
    if (value.isNull() || value.isEmpty()) return true;
    // Only what an assignment refuses: not the row's rules (required, zero length).
    def.required = false;
    def.allowZeroLength = true;
    try {
        coerce(def, value, kFld, true);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// ---- Index ------------------------------------------------------------------------------------

namespace {
IndexImpl& indexOf(const std::shared_ptr<IndexImpl>& d)
{
    if (!d) fail(err::ObjectClosed, kIdx, {}, "Object invalid or no longer set.");
    return *d;
}
// The setters of an index go through this check, so an index can be changed only until it is
// appended. To alter a stored index, delete it and append a new one.
IndexImpl& indexDefinition(const std::shared_ptr<IndexImpl>& d)
{
    auto& i = indexOf(d);
    if (i.appended) fail(err::InvalidOperation, kIdx, {}, "Invalid operation.");
    return i;
}
}  // namespace

std::string Index::name() const { return indexOf(d_).def.name; }
std::string Index::fields() const { return indexKeyText(indexOf(d_).def.fields); }
std::vector<IndexField> Index::fieldList() const { return indexOf(d_).def.fields; }
bool Index::primary() const { return indexOf(d_).def.primary; }
// A primary index reports itself as unique even when the unique flag was never set.
bool Index::unique() const { return indexOf(d_).def.unique || indexOf(d_).def.primary; }
bool Index::ignoreNulls() const { return indexOf(d_).def.ignoreNulls; }
bool Index::required() const { return indexOf(d_).def.required; }
std::string Index::where() const { return indexOf(d_).def.where; }
// Replaces the whole field list with the parsed key, whereas appendField below adds one field to
// the end of the list.
void Index::setFields(const std::string& key) { indexDefinition(d_).def.fields = parseIndexKey(key); }
void Index::appendField(const std::string& name, bool descending)
{
    indexDefinition(d_).def.fields.push_back(IndexField{name, descending});
}
void Index::setPrimary(bool v) { indexDefinition(d_).def.primary = v; }
void Index::setUnique(bool v) { indexDefinition(d_).def.unique = v; }
void Index::setIgnoreNulls(bool v) { indexDefinition(d_).def.ignoreNulls = v; }
void Index::setRequired(bool v) { indexDefinition(d_).def.required = v; }
void Index::setWhere(const std::string& condition) { indexDefinition(d_).def.where = condition; }

// ---- TableDef ---------------------------------------------------------------------------------

namespace {
// A handle opened read-only refuses definition changes itself: the file
// may be attached writable for another handle of the workspace.
void refuseReadOnly(const DatabaseImpl& db, const char* source)
{
    if (db.readOnly) fail(err::DatabaseReadOnly, source);
}

// Looks the table up by its present name and turns a missing one into TableNotFound, so callers
// can use the result without a null test.
std::shared_ptr<TableInfo> infoOf(TableDefImpl& t)
{
    auto db = t.database(kTd);
    auto info = db->tableInfo(t.name, false);
    if (!info) fail(err::TableNotFound, kTd, t.name);
    return info;
}
}  // namespace

TableDefImpl& tdOf(const std::shared_ptr<TableDefImpl>& d)
{
    if (!d) fail(err::ObjectClosed, kTd, {}, "Object invalid or no longer set.");
    return *d;
}

// Stores a link as one catalogue row in the file behind db. The catalogue is ensured first because
// the INSERT needs its table, and OR REPLACE lets a refreshed link overwrite its former row
// instead of failing on it.
void writeLinkRow(DatabaseImpl& db, const std::string& name, long attributes, const std::string& connect,
                  const std::string& source)
{
    auto& ws = *db.ws;
    ensureCatalogue(ws, db.alias);
    Stmt st = ws.prepare("INSERT OR REPLACE INTO " + qualified(db.alias, "_kd_tables") +
                             "(name, attributes, connect, source) VALUES (?,?,?,?)",
                         kTd);
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the binding does not depend on how
    // long the string lives.
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, attributes);
    sqlite3_bind_text(st, 3, connect.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, source.c_str(), -1, SQLITE_TRANSIENT);
    ws.stepWrite(st, kTd);
}

// Checks a link in stages so that each failure gets its own error: no such file, a file that could
// not be opened under the link, then no such table in it. Nothing is written to the catalogue
// here.
void verifyLink(DatabaseImpl& db, const std::string& connect, const std::string& source)
{
    std::string p = connectPath(connect);
    std::string c = canonicalPath(p);
    // With an error code, is_regular_file reports a failed lookup as false instead of throwing,
    // and the caller gets FileNotFound with the path as written in the connect text.
    std::error_code ec;
    if (p.empty() || !fs::is_regular_file(c, ec)) fail(err::FileNotFound, kTd, p);
    LinkTarget l;
    l.connect = connect;
    l.source = source;
    // resolveLink fills in the alias under which the linked file is reachable. An alias still
    // empty afterwards is reported as a password error, and loadTable needs the alias to look for
    // the source table.
    db.resolveLink(l);
    if (l.alias.empty()) fail(err::NotValidPassword, kTd);
    if (!loadTable(*db.ws, l.alias, source)) fail(err::TableNotFound, kTd, source);
}

std::string TableDef::name() const { return tdOf(d_).name; }

// A definition not yet appended just takes the new name. For a stored table the same name, letter
// for letter, is a no-op that succeeds even on a read-only handle, while a change of case alone
// goes through as a rename.
void TableDef::setName(const std::string& name)
{
    auto& t = tdOf(d_);
    if (!t.appended) {
        t.name = name;
        return;
    }
    auto db = t.database(kTd);
    if (iequals(name, t.name) && name == t.name) return;
    refuseReadOnly(*db, kTd);
    // The name is looked up only when it differs by more than case, because otherwise the table
    // would be found under its own name and the rename refused.
    if (!iequals(name, t.name) && db->tableInfo(name)) fail(err::TableExists, kTd, name, "Table already exists.");
    auto info = infoOf(t);
    auto& ws = *db->ws;
    atomically(ws, kTd, [&] {
        // The data of a link lives in another file, so only its catalogue row is renamed and no
        // ALTER TABLE is run. The source table keeps its name.
        if (info->isLink) {
            Stmt st = ws.prepare("UPDATE " + qualified(db->alias, "_kd_tables") + " SET name = ? WHERE name = ?", kTd);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, t.name.c_str(), -1, SQLITE_TRANSIENT);
            ws.stepWrite(st, kTd);
            return;
        }
        ws.exec("ALTER TABLE " + info->qname() + " RENAME TO " + quoteIdent(name), kTd);
        // The three catalogue tables name the table in different columns: "name" in _kd_tables,
        // "tbl" in the others. info was read before the rename, so info->sqlTable still gives the
        // old name to search for.
        for (const char* cat : {"_kd_fields", "_kd_indexes", "_kd_tables"}) {
            Stmt st = ws.prepare("UPDATE " + qualified(db->alias, cat) + " SET " +
                                     (std::string(cat) == "_kd_tables" ? "name" : "tbl") + " = ? WHERE " +
                                     (std::string(cat) == "_kd_tables" ? "name" : "tbl") + " = ?",
                                 kTd);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, info->sqlTable.c_str(), -1, SQLITE_TRANSIENT);
            ws.stepWrite(st, kTd);
        }
    });
    if (info->isLink) db->loadLinks();
    // t.name is set only after the writes, since the link branch above binds it as the old name.
    t.name = name;
    db->schemaChanged();
}

long TableDef::attributes() const { return tdOf(d_).attributes; }
void TableDef::setAttributes(long attributes)
{
    auto& t = tdOf(d_);
    if (t.appended) fail(err::InvalidOperation, kTd, {}, "Invalid operation.");
    t.attributes = attributes;
}
bool TableDef::isAttached() const { return (tdOf(d_).attributes & tattr::AttachedTable) != 0; }
std::string TableDef::connect() const { return tdOf(d_).connect; }
// Changes the definition in memory only; for a stored link, refreshLink is what checks the new
// text and writes it. A text that is not empty also marks the table as attached, but an empty one
// does not clear that mark.
void TableDef::setConnect(const std::string& connect)
{
    auto& t = tdOf(d_);
    t.connect = connect;
    if (!connect.empty()) t.attributes |= tattr::AttachedTable;
}
std::string TableDef::sourceTableName() const { return tdOf(d_).source; }
void TableDef::setSourceTableName(const std::string& name)
{
    auto& t = tdOf(d_);
    if (t.appended) fail(err::InvalidOperation, kTd, {}, "Invalid operation.");
    t.source = name;
}

// Points a stored link at the file its connect text now names. The target is verified before the
// row is written, so a wrong path or password leaves the stored link as it was.
void TableDef::refreshLink()
{
    auto& t = tdOf(d_);
    auto db = t.database(kTd);
    if (!(t.attributes & tattr::AttachedTable)) fail(err::InvalidOperation, kTd, {}, "Invalid operation.");
    refuseReadOnly(*db, kTd);
    // A link without a source name refers to a table of the same name in the other file.
    std::string source = t.source.empty() ? t.name : t.source;
    verifyLink(*db, t.connect, source);
    writeLinkRow(*db, t.name, t.attributes, t.connect, source);
    db->loadLinks();
    auto info = db->tableInfo(t.name, false);
    if (info) {
        // The layout is read again, as the new target may have other fields and indexes. Field and
        // index handles taken before this call still refer to the former objects.
        auto fresh = makeTableDef(db, *info);
        t.fields = fresh->fields;
        t.indexes = fresh->indexes;
        // The fresh objects were made for a temporary definition that ends with this block, so
        // they are tied to this table instead. Otherwise a later flag change would find no table
        // behind the field.
        for (auto& f : t.fields) f->table = d_;
        for (auto& i : t.indexes) i->table = d_;
    }
}

// Makes a loose field that is not yet in the collection; appendField adds it. Zero-length text is
// off until it is switched on, and a size of zero or less becomes the default for the type.
Field TableDef::createField(const std::string& name, DataType type, int size)
{
    // Called just for its check, so an empty handle fails here.
    tdOf(d_);
    auto f = std::make_shared<FieldImpl>();
    f->def.name = name;
    f->def.type = type;
    f->def.size = size > 0 ? size : defaultSize(type);
    f->def.allowZeroLength = false;
    f->table = d_;
    return Field(f);
}

// Adds a field to the definition, and to the file as well if the table is already stored. Names
// are compared without regard to case, and attached tables refuse new fields because their layout
// belongs to the other file.
void TableDef::appendField(const Field& field)
{
    auto& t = tdOf(d_);
    auto& f = fieldOf(field.impl());
    if (f.appended) fail(err::InvalidOperation, kTd, {}, "Invalid operation.");
    for (auto& o : t.fields)
        if (iequals(o->def.name, f.def.name)) throw Error(3191, kTd, "Cannot define field more than once.");
    if (f.def.name.empty()) fail(err::InvalidArgument, kTd, {}, "Invalid argument.");
    if (t.appended) {
        if (t.attributes & tattr::AttachedTable) fail(err::InvalidOperation, kTd, {}, "Invalid operation.");
        auto db = t.database(kTd);
        refuseReadOnly(*db, kTd);
        auto info = infoOf(t);
        addField(*db, *info, f.def);
        // addField leaves the new column last in info, and that entry replaces the caller's
        // definition, so the field shows what was stored.
        f.def = info->fields.back();
        f.appended = true;
    }
    f.table = d_;
    // The collection shares the caller's object and does not copy it. While the table is not
    // stored, the caller can go on changing the field through its own handle.
    t.fields.push_back(field.impl());
}

std::vector<Field> TableDef::fields() const
{
    std::vector<Field> out;
    for (auto& f : tdOf(d_).fields) out.emplace_back(f);
    return out;
}

Field TableDef::field(const std::string& name) const
{
    for (auto& f : tdOf(d_).fields)
        if (iequals(f->def.name, name)) return Field(f);
    fail(err::ItemNotFoundInCollection, kTd, name, "Item not found in this collection.");
}

bool TableDef::hasField(const std::string& name) const
{
    for (auto& f : tdOf(d_).fields)
        if (iequals(f->def.name, name)) return true;
    return false;
}

Index TableDef::createIndex(const std::string& name)
{
    tdOf(d_);
    auto i = std::make_shared<IndexImpl>();
    i->def.name = name;
    i->table = d_;
    return Index(i);
}

// Follows the same path as appendField: a stored table gets the index built in the file at once,
// and an unstored one keeps it as a definition until the table is appended.
void TableDef::appendIndex(const Index& index)
{
    auto& t = tdOf(d_);
    auto& i = indexOf(index.impl());
    if (i.appended) fail(err::InvalidOperation, kTd, {}, "Invalid operation.");
    for (auto& o : t.indexes)
        if (iequals(o->def.name, i.def.name)) fail(err::IndexExists, kTd, i.def.name, "Index already exists.");
    if (t.appended) {
        if (t.attributes & tattr::AttachedTable) fail(err::InvalidOperation, kTd, {}, "Invalid operation.");
        auto db = t.database(kTd);
        refuseReadOnly(*db, kTd);
        auto info = infoOf(t);
        addIndex(*db->ws, *info, i.def);
        i.def = info->indexes.back();
        i.appended = true;
    }
    i.table = d_;
    t.indexes.push_back(index.impl());
}

void TableDef::deleteIndex(const std::string& name)
{
    auto& t = tdOf(d_);
    auto it = std::find_if(t.indexes.begin(), t.indexes.end(), [&](auto& i) { return iequals(i->def.name, name); });
    if (it == t.indexes.end()) fail(err::ItemNotFoundInCollection, kTd, name, "Item not found in this collection.");
    if (t.appended) {
        auto db = t.database(kTd);
        refuseReadOnly(*db, kTd);
        auto info = infoOf(t);
        // The index leaves the file before it leaves the collection, so if the drop throws, the
        // collection still lists it.
        dropIndex(*db->ws, *info, name);
    }
    t.indexes.erase(it);
}

// Returns a new list of handles, so deleting an index does not disturb a list taken earlier,
// though the handles share the same index objects.
std::vector<Index> TableDef::indexes() const
{
    std::vector<Index> out;
    for (auto& i : tdOf(d_).indexes) out.emplace_back(i);
    return out;
}

// Raises an error when there is no such index; hasIndex answers the same question without one.
Index TableDef::index(const std::string& name) const
{
    for (auto& i : tdOf(d_).indexes)
        if (iequals(i->def.name, name)) return Index(i);
    fail(err::ItemNotFoundInCollection, kTd, name, "Item not found in this collection.");
}

bool TableDef::hasIndex(const std::string& name) const
{
    for (auto& i : tdOf(d_).indexes)
        if (iequals(i->def.name, name)) return true;
    return false;
}

// Counts the rows with a query on each call, and for a link the count runs on the table it
// resolves to. A definition not yet stored has no rows and gives 0 without touching a database.
long TableDef::recordCount() const
{
    auto& t = tdOf(d_);
    if (!t.appended) return 0;
    auto db = t.database(kTd);
    auto info = infoOf(t);
    Stmt st = db->ws->prepare("SELECT count(*) FROM " + info->qname(), kTd);
    return db->ws->stepRead(st, kTd) ? static_cast<long>(sqlite3_column_int64(st, 0)) : 0;
}

}  // namespace dao
