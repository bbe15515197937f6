// Databases, the catalogue each file keeps of what SQLite does not record,
// table definitions, fields, indexes and links.

#include "internal.h"
#include "functions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include <unistd.h>

namespace fs = std::filesystem;

namespace dao {
namespace detail {

namespace {
const char* const kDb = "DAO.Database";
const char* const kTd = "DAO.TableDef";
const char* const kFld = "DAO.Field";
const char* const kIdx = "DAO.Index";

bool sqlDefinesSchema(const std::string& sql)
{
    std::size_t i = sql.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos) return false;
    std::string w = upper(sql.substr(i, 6));
    return w.rfind("CREATE", 0) == 0 || w.rfind("DROP", 0) == 0 || w.rfind("ALTER", 0) == 0;
}
}  // namespace

std::size_t TableInfo::NoCaseHash::operator()(std::string_view s) const
{
    // Over the case-folded characters, as iequals compares them.
    std::size_t h = 14695981039346656037ull;
    const auto mix = [&h](char32_t c) { h = (h ^ static_cast<std::size_t>(c)) * 1099511628211ull; };
    bool ascii = true;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (ascii) {
        for (char c : s) mix(static_cast<unsigned char>(lowerChar(c)));
    } else {
        for (char32_t c : caseFolded(s)) mix(c);
    }
    return h;
}

int TableInfo::fieldIndex(std::string_view n) const
{
    if (fields.size() <= 8) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == n) return static_cast<int>(i);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (iequals(fields[i].name, n)) return static_cast<int>(i);
        return -1;
    }
    if (!made.byNameBuilt) {
        // The first of equal names wins, as a walk from the first field finds;
        // an exact spelling is found first only where no earlier field spells
        // the name in another case.
        made.exact.reserve(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (made.byName.emplace(fields[i].name, static_cast<int>(i)).second)
                made.exact.add(fields[i].name, static_cast<int>(i));
        made.byNameBuilt = true;
    }
    const int at = made.exact.find(n, [this](int i) -> const std::string& { return fields[static_cast<std::size_t>(i)].name; });
    if (at >= 0) return at;
    const auto it = made.byName.find(n);
    return it == made.byName.end() ? -1 : it->second;
}

const std::shared_ptr<const std::vector<FieldDef>>& TableInfo::sharedFields() const
{
    if (!made.shared) made.shared = std::make_shared<const std::vector<FieldDef>>(fields);
    return made.shared;
}

const std::shared_ptr<const std::vector<bool>>& TableInfo::sharedNative() const
{
    if (!made.native) made.native = std::make_shared<const std::vector<bool>>(fields.size(), false);
    return made.native;
}

const std::shared_ptr<const std::vector<int>>& TableInfo::sharedBaseCols() const
{
    if (!made.baseCols) {
        std::vector<int> b(fields.size());
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<int>(i);
        made.baseCols = std::make_shared<const std::vector<int>>(std::move(b));
    }
    return made.baseCols;
}

const std::shared_ptr<const std::string>& TableInfo::sharedColumnList() const
{
    if (!made.columns) made.columns = std::make_shared<const std::string>(columnList());
    return made.columns;
}

const std::string& TableInfo::columnList() const
{
    if (made.columnList.empty()) {
        made.columnList = "rowid";
        for (const FieldDef& f : fields) made.columnList += ", " + quoteIdent(f.name);
    }
    return made.columnList;
}

const std::string& TableInfo::rowSelect() const
{
    if (made.rowSelect.empty()) {
        std::string all;
        for (const FieldDef& f : fields) all += (all.empty() ? "" : ", ") + quoteIdent(f.name);
        made.rowSelect = "SELECT " + all + " FROM " + qname() + " WHERE rowid = ?";
    }
    return made.rowSelect;
}

const std::string& TableInfo::insertFor(const std::string& shape) const
{
    auto it = made.inserts.find(shape);
    if (it != made.inserts.end()) return it->second;
    std::string names, marks;
    for (std::size_t b = 0; b < fields.size() && b < shape.size(); ++b) {
        if (shape[b] != '1') continue;
        names += (names.empty() ? "" : ", ") + quoteIdent(fields[b].name);
        marks += marks.empty() ? "?" : ", ?";
    }
    return made.inserts
        .emplace(shape, names.empty() ? "INSERT INTO " + qname() + " DEFAULT VALUES"
                                      : "INSERT INTO " + qname() + " (" + names + ") VALUES (" + marks + ")")
        .first->second;
}

const std::string& TableInfo::updateFor(const std::string& shape, bool compared, bool returning) const
{
    const std::string key = shape + (compared ? 'c' : '-') + (returning ? 'r' : '-');
    auto it = made.updates.find(key);
    if (it != made.updates.end()) return it->second;
    std::string sets;
    for (std::size_t b = 0; b < fields.size() && b < shape.size(); ++b)
        if (shape[b] == '1') sets += (sets.empty() ? "" : ", ") + quoteIdent(fields[b].name) + " = ?";
    std::string sql = "UPDATE " + qname() + " SET " + sets + " WHERE rowid = ?";
    if (compared)
        for (const FieldDef& f : fields) sql += " AND " + quoteIdent(f.name) + " IS ? COLLATE BINARY";
    if (returning) sql += " RETURNING " + columnList();
    return made.updates.emplace(key, std::move(sql)).first->second;
}

const IndexDef* TableInfo::index(std::string_view n) const
{
    for (auto& ix : indexes)
        if (iequals(ix.name, n)) return &ix;
    return nullptr;
}

bool isCatalogueTable(std::string_view name)
{
    return name.size() >= 4 && iequals(name.substr(0, 4), "_kd_");
}

std::string indexKeyText(const std::vector<IndexField>& fields)
{
    std::string s;
    for (auto& f : fields) {
        if (!s.empty()) s += ';';
        s += (f.descending ? "-" : "+") + f.name;
    }
    return s;
}

std::vector<IndexField> parseIndexKey(const std::string& key)
{
    std::vector<IndexField> out;
    std::size_t start = 0;
    while (start <= key.size()) {
        auto semi = key.find(';', start);
        std::string part = key.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        auto b = part.find_first_not_of(" \t");
        auto e = part.find_last_not_of(" \t");
        part = b == std::string::npos ? std::string() : part.substr(b, e - b + 1);
        if (!part.empty()) {
            IndexField f;
            if (part[0] == '+' || part[0] == '-') {
                f.descending = part[0] == '-';
                part = part.substr(1);
            }
            f.name = part;
            out.push_back(f);
        }
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

// The property that says a file's money is kept on its four decimals.
constexpr const char* kMoneyMark = "CurrencyExact";

void ensureCatalogue(WorkspaceImpl& ws, const std::string& alias)
{
    {
        Stmt st = ws.prepare("SELECT count(*) FROM " + quoteIdent(alias) +
                                 ".sqlite_master WHERE type='table' AND name='_kd_props'",
                             kDb);
        if (ws.stepRead(st, kDb) && sqlite3_column_int(st, 0) > 0) return;
    }
    // A file with no tables yet holds no money to bring onto four decimals:
    // it is marked done in the same commit.
    bool empty = true;
    {
        Stmt st = ws.prepare("SELECT name FROM " + quoteIdent(alias) + ".sqlite_master WHERE type = 'table'", kDb);
        while (empty && ws.stepRead(st, kDb)) {
            const std::string n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!isCatalogueTable(n) && n.rfind("sqlite_", 0) != 0) empty = false;
        }
    }
    const std::string a = quoteIdent(alias) + ".";
    ws.exec("SAVEPOINT kd_cat;"
            "CREATE TABLE IF NOT EXISTS " + a + "_kd_tables(name TEXT PRIMARY KEY COLLATE NOCASE, attributes INTEGER, connect TEXT, source TEXT);"
            "CREATE TABLE IF NOT EXISTS " + a + "_kd_fields(tbl TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE, ordinal INTEGER, type INTEGER, size INTEGER, azl INTEGER, required INTEGER, attributes INTEGER, dflt, PRIMARY KEY(tbl, name));"
            "CREATE TABLE IF NOT EXISTS " + a + "_kd_indexes(tbl TEXT COLLATE NOCASE, name TEXT COLLATE NOCASE, sqlname TEXT, fields TEXT, isprimary INTEGER, isunique INTEGER, ignorenulls INTEGER, required INTEGER, ordinal INTEGER, PRIMARY KEY(tbl, name));"
            "CREATE TABLE IF NOT EXISTS " + a + "_kd_props(name TEXT PRIMARY KEY COLLATE NOCASE, type INTEGER, value);" +
                (empty ? "INSERT OR REPLACE INTO " + a + "_kd_props(name, type, value) VALUES ('" + kMoneyMark + "', " +
                             std::to_string(static_cast<int>(VarType::Boolean)) + ", -1);"
                       : std::string()) +
                "RELEASE kd_cat;",
            kDb);
    ++ws.schemaVersion;
}

namespace {

// The fields as the catalogue describes them, by upper-cased name, and the table's attributes.
std::map<std::string, FieldDef> ltabCatalogueFields(WorkspaceImpl& ws, const std::string& alias, TableInfo& t)
{
    std::map<std::string, FieldDef> cat;
    Stmt st = ws.prepare("SELECT name, type, size, azl, required, attributes, dflt FROM " +
                             qualified(alias, "_kd_fields") + " WHERE tbl = ?",
                         kDb);
    sqlite3_bind_text(st, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
    while (ws.stepRead(st, kDb)) {
        FieldDef f;
        f.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        f.type = static_cast<DataType>(sqlite3_column_int(st, 1));
        f.size = sqlite3_column_int(st, 2);
        f.allowZeroLength = sqlite3_column_int(st, 3) != 0;
        f.required = sqlite3_column_int(st, 4) != 0;
        f.attributes = sqlite3_column_int(st, 5);
        if (sqlite3_column_type(st, 6) != SQLITE_NULL) f.defaultValue = readValue(st, 6, f.type);
        cat[upper(f.name)] = f;
    }
    Stmt tt = ws.prepare("SELECT attributes FROM " + qualified(alias, "_kd_tables") + " WHERE name = ?", kDb);
    sqlite3_bind_text(tt, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
    if (ws.stepRead(tt, kDb)) t.attributes = static_cast<long>(sqlite3_column_int64(tt, 0));
    return cat;
}

// The columns in their order, typed by the catalogue where it knows them, else by their declaration.
void ltabReadColumns(WorkspaceImpl& ws, const std::string& alias, TableInfo& t,
                     const std::map<std::string, FieldDef>& cat)
{
    Stmt st = ws.prepare("SELECT name, type, pk FROM pragma_table_info(?, ?) ORDER BY cid", kDb);
    sqlite3_bind_text(st, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, alias.c_str(), -1, SQLITE_TRANSIENT);
    int ord = 0;
    while (ws.stepRead(st, kDb)) {
        std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        auto c = cat.find(upper(name));
        FieldDef f;
        if (c != cat.end()) {
            f = c->second;
            f.name = name;
        } else {
            auto decl = sqlite3_column_text(st, 1);
            f.name = name;
            f.type = typeFromDecl(decl ? reinterpret_cast<const char*>(decl) : "", &f.size);
            if (f.size == 0) f.size = defaultSize(f.type);
            f.allowZeroLength = true;
        }
        f.ordinal = ord++;
        if (sqlite3_column_int(st, 2) == 1 && (f.attributes & fattr::AutoIncrField))
            t.rowidField = static_cast<int>(t.fields.size());
        t.fields.push_back(f);
    }
}

// An index made by plain SQL, read from SQLite's own description of it.
IndexDef ltabPlainSqlIndex(WorkspaceImpl& ws, const std::string& alias, const std::string& name)
{
    IndexDef ix;
    Stmt st = ws.prepare("SELECT name, \"desc\" FROM pragma_index_xinfo(?, ?) WHERE key = 1 ORDER BY seqno", kDb);
    // name is upper-cased; SQLite matches index names without regard to case.
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, alias.c_str(), -1, SQLITE_TRANSIENT);
    while (ws.stepRead(st, kDb)) {
        auto n = sqlite3_column_text(st, 0);
        if (!n) continue;
        ix.fields.push_back(IndexField{reinterpret_cast<const char*>(n), sqlite3_column_int(st, 1) != 0});
    }
    st.release();
    Stmt nm = ws.prepare("SELECT name, sql FROM " + quoteIdent(alias) + ".sqlite_master WHERE type='index' AND name = ? COLLATE NOCASE", kDb);
    sqlite3_bind_text(nm, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (ws.stepRead(nm, kDb)) {
        ix.sqlName = reinterpret_cast<const char*>(sqlite3_column_text(nm, 0));
        auto sq = sqlite3_column_text(nm, 1);
        ix.unique = sq && upper(reinterpret_cast<const char*>(sq)).rfind("CREATE UNIQUE", 0) == 0;
    }
    ix.name = ix.sqlName;
    return ix;
}

// The table's indexes: the catalogue's where it describes them and they still
// exist, then those made by plain SQL.
void ltabReadIndexes(WorkspaceImpl& ws, const std::string& alias, TableInfo& t, bool haveCatalogue)
{
    std::set<std::string> sqlIndexes;
    {
        Stmt st = ws.prepare("SELECT name FROM " + quoteIdent(alias) + ".sqlite_master WHERE type='index' AND tbl_name = ?", kDb);
        sqlite3_bind_text(st, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
        while (ws.stepRead(st, kDb)) sqlIndexes.insert(upper(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    }
    std::set<std::string> seen;
    if (haveCatalogue) {
        Stmt st = ws.prepare("SELECT name, sqlname, fields, isprimary, isunique, ignorenulls, required FROM " +
                                 qualified(alias, "_kd_indexes") + " WHERE tbl = ? ORDER BY ordinal",
                             kDb);
        sqlite3_bind_text(st, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
        while (ws.stepRead(st, kDb)) {
            IndexDef ix;
            ix.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            ix.sqlName = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            ix.fields = parseIndexKey(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
            ix.primary = sqlite3_column_int(st, 3) != 0;
            ix.unique = sqlite3_column_int(st, 4) != 0 || ix.primary;
            ix.ignoreNulls = sqlite3_column_int(st, 5) != 0;
            ix.required = sqlite3_column_int(st, 6) != 0;
            if (!sqlIndexes.count(upper(ix.sqlName))) continue;  // dropped behind the layer's back
            seen.insert(upper(ix.sqlName));
            t.indexes.push_back(ix);
        }
    }
    // Indexes made by plain SQL.
    for (auto& name : sqlIndexes) {
        if (seen.count(name) || name.rfind("SQLITE_AUTOINDEX", 0) == 0) continue;
        IndexDef ix = ltabPlainSqlIndex(ws, alias, name);
        if (!ix.fields.empty()) t.indexes.push_back(ix);
    }
}

}  // namespace

std::shared_ptr<TableInfo> loadTable(WorkspaceImpl& ws, const std::string& alias, const std::string& table)
{
    auto t = std::make_shared<TableInfo>();
    std::string createSql;
    {
        Stmt st = ws.prepare("SELECT name, sql FROM " + quoteIdent(alias) +
                                 ".sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE",
                             kDb);
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (!ws.stepRead(st, kDb)) return nullptr;
        t->sqlTable = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (auto sql = sqlite3_column_text(st, 1)) createSql = reinterpret_cast<const char*>(sql);
    }
    if (isCatalogueTable(t->sqlTable)) return nullptr;
    t->name = t->sqlTable;
    t->schema = alias;
    bool haveCatalogue = false;
    {
        Stmt st = ws.prepare("SELECT count(*) FROM " + quoteIdent(alias) +
                                 ".sqlite_master WHERE type='table' AND name='_kd_fields'",
                             kDb);
        haveCatalogue = ws.stepRead(st, kDb) && sqlite3_column_int(st, 0) > 0;
    }
    std::map<std::string, FieldDef> cat;
    if (haveCatalogue) cat = ltabCatalogueFields(ws, alias, *t);
    ltabReadColumns(ws, alias, *t, cat);
    readValidation(createSql, t->fields);
    ltabReadIndexes(ws, alias, *t, haveCatalogue);
    return t;
}

namespace {

std::string literal(const Variant& v)
{
    if (v.isEmpty() || v.isNull()) return {};
    switch (v.type()) {
    case VarType::Boolean: return v.toBool() ? "-1" : "0";
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::LongLong: return std::to_string(v.toLongLong());
    case VarType::Currency: return std::get<Currency>(v.storage()).toString();
    case VarType::Single:
    case VarType::Double: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", v.toDouble());
        return buf;
    }
    case VarType::String: {
        std::string s = "'";
        for (char c : std::get<std::string>(v.storage())) {
            if (c == '\'') s += '\'';
            s += c;
        }
        return s + "'";
    }
    default: return {};
    }
}

std::string columnDdl(const FieldDef& f, bool rowidAlias, const std::string& table)
{
    std::string s = quoteIdent(f.name) + " ";
    if (rowidAlias) return s + "INTEGER PRIMARY KEY AUTOINCREMENT";
    s += declType(f.type, f.size);
    if (f.type == DataType::Text || f.type == DataType::Memo) s += " COLLATE NOCASE";
    // Literal defaults also serve plain SQL inserts; the layer applies them itself.
    std::string lit = literal(f.defaultValue);
    if (!lit.empty() && lit[0] == '-') lit = "(" + lit + ")";
    if (!lit.empty()) s += " DEFAULT " + lit;
    // Plain SQL writes meet the same limits as recordset updates.
    const std::string q = quoteIdent(f.name);
    if (f.type == DataType::Text && f.size > 0)
        s += " CONSTRAINT " + quoteIdent("kd_size_" + f.name) + " CHECK (length(" + q + ") <= " + std::to_string(f.size) + ")";
    if ((f.type == DataType::Text || f.type == DataType::Memo) && !f.allowZeroLength)
        s += " CONSTRAINT " + quoteIdent("kd_azl_" + f.name) + " CHECK (" + q + " <> '')";
    if (f.keyPart) s += " NOT NULL";
    if (!f.validationRule.empty()) s += validationConstraint(table, f);
    return s;
}

void insertFieldCatalogue(WorkspaceImpl& ws, const std::string& alias, const std::string& table, const FieldDef& f)
{
    Stmt st = ws.prepare("INSERT OR REPLACE INTO " + qualified(alias, "_kd_fields") +
                             "(tbl, name, ordinal, type, size, azl, required, attributes, dflt) VALUES (?,?,?,?,?,?,?,?,?)",
                         kTd);
    sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, f.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 3, f.ordinal);
    sqlite3_bind_int(st, 4, static_cast<int>(f.type));
    sqlite3_bind_int(st, 5, f.size);
    sqlite3_bind_int(st, 6, f.allowZeroLength ? 1 : 0);
    sqlite3_bind_int(st, 7, f.required ? 1 : 0);
    sqlite3_bind_int(st, 8, f.attributes);
    Variant d = f.defaultValue;
    if (!d.isEmpty() && !d.isNull()) {
        try {
            d = coerce(f, d, kTd, false);
        } catch (const Error&) {
        }
    }
    bindValue(st, 9, d);
    ws.stepWrite(st, kTd);
}

// Runs `work` as one step: all of it lands or none.
template <class F>
void atomically(WorkspaceImpl& ws, const char* source, F&& work)
{
    ws.exec("SAVEPOINT kd_ddl", source);
    try {
        work();
    } catch (...) {
        sqlite3_exec(ws.db, "ROLLBACK TO kd_ddl; RELEASE kd_ddl", nullptr, nullptr, nullptr);
        throw;
    }
    ws.exec("RELEASE kd_ddl", source);
}

FieldDef normalized(FieldDef f)
{
    if (f.size <= 0) f.size = defaultSize(f.type);
    if (f.type != DataType::Text && f.type != DataType::Binary) f.size = defaultSize(f.type);
    return f;
}

}  // namespace

void markKeyFields(TableDefImpl& def, const std::vector<std::vector<IndexField>>& primaryKeys)
{
    for (auto& key : primaryKeys)
        for (auto& k : key)
            for (auto& f : def.fields)
                if (iequals(f->def.name, k.name)) f->def.keyPart = true;
}

void createTable(DatabaseImpl& db, TableDefImpl& def)
{
    auto& ws = *db.ws;
    if (def.fields.empty()) throw Error(3285 - 1, kTd, "The table '" + def.name + "' has no fields.");
    std::string ddl = "CREATE TABLE " + qualified(db.alias, def.name) + " (";
    bool rowidTaken = false;
    std::vector<FieldDef> defs;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        FieldDef f = normalized(def.fields[i]->def);
        f.ordinal = static_cast<int>(i);
        bool rowidAlias = false;
        if ((f.attributes & fattr::AutoIncrField) && !rowidTaken && f.type == DataType::Long) {
            rowidAlias = true;
            rowidTaken = true;
        } else {
            f.attributes &= ~fattr::AutoIncrField;
        }
        if (i) ddl += ", ";
        ddl += columnDdl(f, rowidAlias, def.name);
        defs.push_back(f);
    }
    ddl += ")";
    atomically(ws, kTd, [&] {
        ws.exec(ddl, kTd);
        for (const char* cat : {"_kd_fields", "_kd_indexes", "_kd_tables"}) {
            Stmt st = ws.prepare("DELETE FROM " + qualified(db.alias, cat) + " WHERE " +
                                     (std::string(cat) == "_kd_tables" ? "name" : "tbl") + " = ?",
                                 kTd);
            sqlite3_bind_text(st, 1, def.name.c_str(), -1, SQLITE_TRANSIENT);
            ws.stepWrite(st, kTd);
        }
        for (auto& f : defs) insertFieldCatalogue(ws, db.alias, def.name, f);
        if (def.attributes != 0) {
            Stmt st = ws.prepare("INSERT INTO " + qualified(db.alias, "_kd_tables") + "(name, attributes) VALUES (?, ?)", kTd);
            sqlite3_bind_text(st, 1, def.name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 2, def.attributes);
            ws.stepWrite(st, kTd);
        }
    });
    for (std::size_t i = 0; i < defs.size(); ++i) {
        def.fields[i]->def = defs[i];
        def.fields[i]->appended = true;
    }
    db.schemaChanged();
}

void addField(DatabaseImpl& db, TableInfo& t, FieldDef f)
{
    auto& ws = *db.ws;
    if (t.fieldIndex(f.name) >= 0) throw Error(3191, kTd, "Cannot define field more than once.");
    f = normalized(f);
    f.attributes &= ~fattr::AutoIncrField;  // a counter can only be made with the table
    f.ordinal = static_cast<int>(t.fields.size());
    atomically(ws, kTd, [&] {
        ws.exec("ALTER TABLE " + t.qname() + " ADD COLUMN " + columnDdl(f, false, t.name), kTd);
        ensureCatalogue(ws, t.schema);
        insertFieldCatalogue(ws, t.schema, t.sqlTable, f);
    });
    t.fields.push_back(f);
    t.fieldsChanged();
    db.schemaChanged();
}

void addIndex(WorkspaceImpl& ws, TableInfo& t, IndexDef ix)
{
    if (ix.name.empty()) fail(err::InvalidArgument, kIdx, {}, "Invalid argument.");
    if (t.index(ix.name)) fail(err::IndexExists, kIdx, ix.name, "Index already exists.");
    if (ix.fields.empty()) throw Error(3283 - 2, kIdx, "The index '" + ix.name + "' has no fields.");
    if (ix.primary)
        for (auto& o : t.indexes)
            if (o.primary) throw Error(3283, kIdx, "Primary key already exists.");
    std::string cols;
    for (auto& f : ix.fields) {
        int fi = t.fieldIndex(f.name);
        if (fi < 0) fail(err::ItemNotFoundInCollection, kIdx, f.name, "Item not found in this collection.");
        f.name = t.fields[static_cast<std::size_t>(fi)].name;
        if (!cols.empty()) cols += ", ";
        cols += quoteIdent(f.name) + (f.descending ? " DESC" : "");
    }
    if (ix.primary) ix.unique = true;
    // SQLite index names are per file: make one that no other table uses.
    std::string base = t.sqlTable + "__" + ix.name;
    ix.sqlName = base;
    for (int n = 2;; ++n) {
        Stmt st = ws.prepare("SELECT count(*) FROM " + quoteIdent(t.schema) + ".sqlite_master WHERE name = ? COLLATE NOCASE", kIdx);
        sqlite3_bind_text(st, 1, ix.sqlName.c_str(), -1, SQLITE_TRANSIENT);
        if (!ws.stepRead(st, kIdx) || sqlite3_column_int(st, 0) == 0) break;
        ix.sqlName = base + "_" + std::to_string(n);
    }
    atomically(ws, kIdx, [&] {
        ws.exec(std::string("CREATE ") + (ix.unique ? "UNIQUE " : "") + "INDEX " + qualified(t.schema, ix.sqlName) +
                    " ON " + quoteIdent(t.sqlTable) + " (" + cols + ")",
                kIdx);
        ensureCatalogue(ws, t.schema);
        Stmt st = ws.prepare("INSERT OR REPLACE INTO " + qualified(t.schema, "_kd_indexes") +
                                 "(tbl, name, sqlname, fields, isprimary, isunique, ignorenulls, required, ordinal) "
                                 "VALUES (?,?,?,?,?,?,?,?, (SELECT coalesce(max(ordinal), 0) + 1 FROM " +
                                 qualified(t.schema, "_kd_indexes") + "))",
                             kIdx);
        sqlite3_bind_text(st, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, ix.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, ix.sqlName.c_str(), -1, SQLITE_TRANSIENT);
        std::string key = indexKeyText(ix.fields);
        sqlite3_bind_text(st, 4, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 5, ix.primary);
        sqlite3_bind_int(st, 6, ix.unique);
        sqlite3_bind_int(st, 7, ix.ignoreNulls);
        sqlite3_bind_int(st, 8, ix.required);
        ws.stepWrite(st, kIdx);
    });
    t.indexes.push_back(ix);
    ++ws.schemaVersion;
}

void dropIndex(WorkspaceImpl& ws, TableInfo& t, const std::string& name)
{
    auto it = std::find_if(t.indexes.begin(), t.indexes.end(), [&](const IndexDef& i) { return iequals(i.name, name); });
    if (it == t.indexes.end()) fail(err::ItemNotFoundInCollection, kIdx, name, "Item not found in this collection.");
    atomically(ws, kIdx, [&] {
        ws.exec("DROP INDEX " + qualified(t.schema, it->sqlName), kIdx);
        Stmt st = ws.prepare("DELETE FROM " + qualified(t.schema, "_kd_indexes") + " WHERE tbl = ? AND name = ?", kIdx);
        sqlite3_bind_text(st, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, it->name.c_str(), -1, SQLITE_TRANSIENT);
        ws.stepWrite(st, kIdx);
    });
    t.indexes.erase(it);
    ++ws.schemaVersion;
}

// ---- DatabaseImpl -------------------------------------------------------------------------

DatabaseImpl::~DatabaseImpl()
{
    try {
        closeAll();
    } catch (...) {
    }
}

void DatabaseImpl::ensureOpen(const std::string& source) const
{
    if (!open) fail(err::ObjectClosed, source, {}, "Object invalid or no longer set.");
}

void DatabaseImpl::closeAll()
{
    if (!open) return;
    for (auto& w : recordsets)
        if (auto rs = w.lock()) shutRecordset(*rs);
    recordsets.clear();
    open = false;
    // Inside a transaction the workspace keeps the files attached until it
    // ends; opening one again before then reuses its attachment.
    ws->detach(path);
    for (auto& p : extraAttachments) ws->detach(p);
    extraAttachments.clear();
    // Its holder record would outlive the handle: the transaction's end
    // clears only the records of handles still open.
    if (ws->inTrans() && !readOnly && lockFd >= 0) (void)::ftruncate(lockFd, 0);
    releaseFileLock(lockFd, path);
    lockFd = -1;
    ++ws->schemaVersion;
}

int DatabaseImpl::schemaCookie(const std::string& a) { return ws->schemaCookie(a); }

int WorkspaceImpl::schemaCookie(const std::string& a)
{
    // Kept only while the transaction that read it still holds the file.
    const bool holding = inTrans() && sqlite3_get_autocommit(db) == 0;
    if (holding) {
        const auto it = cookies.find(a);
        if (it != cookies.end() && it->second.epoch == txnEpoch && it->second.schema == schemaVersion &&
            sqlite3_txn_state(db, a.c_str()) != SQLITE_TXN_NONE)
            return it->second.value;
    }
    Stmt st = prepare("PRAGMA " + quoteIdent(a) + ".schema_version", kDb);
    const int value = stepRead(st, kDb) ? sqlite3_column_int(st, 0) : 0;
    if (holding) cookies[a] = Cookie{value, txnEpoch, schemaVersion};
    return value;
}

void DatabaseImpl::schemaChanged()
{
    ++ws->schemaVersion;
}

void DatabaseImpl::refreshNames()
{
    if (namesVersion == ws->schemaVersion) return;
    ownTables.clear();
    ownViews.clear();
    rewritten.clear();
    described.clear();
    Stmt st = ws->prepare("SELECT name, type FROM " + quoteIdent(alias) + ".sqlite_master WHERE type IN ('table','view')",
                          kDb);
    while (ws->stepRead(st, kDb)) {
        std::string n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (isCatalogueTable(n) || n.rfind("sqlite_", 0) == 0) continue;
        if (std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) == "view") ownViews.insert(upper(n));
        ownTables[upper(n)] = n;
    }
    namesVersion = ws->schemaVersion;
}

namespace {
std::string connectPath(const std::string& connect) { return dao::connectDatabasePath(connect); }
}  // namespace

void DatabaseImpl::resolveLink(LinkTarget& l)
{
    l.alias.clear();
    l.path.clear();
    std::string p = connectPath(l.connect);
    if (p.empty()) return;
    std::string c = canonicalPath(p);
    std::error_code ec;
    if (!fs::is_regular_file(c, ec)) return;
    if (std::find(extraAttachments.begin(), extraAttachments.end(), c) == extraAttachments.end()) {
        std::string a = ws->attach(c, readOnly, false);
        // Listed only once admitted: a listed file is not checked again.
        if (!admitAttached(*ws, c, a, passwordFor(c))) return;
        extraAttachments.push_back(c);
    }
    l.path = c;
    l.alias = ws->attached[c].alias;
}

void DatabaseImpl::loadLinks()
{
    links.clear();
    {
        Stmt st = ws->prepare("SELECT count(*) FROM " + quoteIdent(alias) +
                                  ".sqlite_master WHERE type='table' AND name='_kd_tables'",
                              kDb);
        if (!ws->stepRead(st, kDb) || sqlite3_column_int(st, 0) == 0) return;
    }
    std::vector<LinkTarget> found;
    {
        Stmt st = ws->prepare("SELECT name, attributes, coalesce(connect, ''), coalesce(source, '') FROM " +
                                  qualified(alias, "_kd_tables") + " WHERE (attributes & ?) <> 0",
                              kDb);
        sqlite3_bind_int64(st, 1, tattr::AttachedTable);
        while (ws->stepRead(st, kDb)) {
            LinkTarget l;
            l.localName = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            l.attributes = static_cast<long>(sqlite3_column_int64(st, 1));
            l.connect = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            l.source = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            if (l.source.empty()) l.source = l.localName;
            found.push_back(l);
        }
    }
    for (auto& l : found) {
        resolveLink(l);
        links[upper(l.localName)] = l;
    }
    ++ws->schemaVersion;
}

// Why a link could not be reached: its file is missing or refuses the password.
[[noreturn]] void linkFailure(const LinkTarget& l)
{
    const std::string p = connectPath(l.connect);
    std::error_code ec;
    if (!p.empty() && fs::is_regular_file(canonicalPath(p), ec)) fail(err::NotValidPassword, kDb);
    fail(err::FileNotFound, kDb, p.empty() ? l.connect : p);
}

void DatabaseImpl::spelled(const std::string& name, const std::string& fileAlias, const CachedInfo& found)
{
    if (bySpelling.size() > 1000) bySpelling.clear();
    bySpelling[name] = Spelled{found.info, fileAlias, found.version, found.schemaCookie};
}

std::shared_ptr<TableInfo> DatabaseImpl::tableInfo(const std::string& name, bool useCache)
{
    ensureOpen(kDb);
    refreshNames();
    // Callers name a table the same way each time: its spelling finds it
    // without folding case, while no definition changed and its file's cookie holds.
    if (useCache) {
        const auto f = bySpelling.find(name);
        if (f != bySpelling.end() && f->second.version == ws->schemaVersion &&
            schemaCookie(f->second.alias) == f->second.schemaCookie)
            return f->second.info;
    }
    const std::string key = upper(name);
    auto own = ownTables.find(key);
    auto link = links.find(key);
    if (own == ownTables.end() && link == links.end()) return nullptr;
    const std::string a = own != ownTables.end() ? alias : link->second.alias;
    if (own == ownTables.end() && a.empty()) linkFailure(link->second);
    const int cookie = schemaCookie(a);
    if (useCache) {
        auto c = infoCache.find(key);
        if (c != infoCache.end() && c->second.version == ws->schemaVersion && c->second.schemaCookie == cookie) {
            spelled(name, a, c->second);
            return c->second.info;
        }
    }
    std::shared_ptr<TableInfo> info;
    if (own != ownTables.end()) {
        info = loadTable(*ws, alias, own->second);
    } else {
        const auto& l = link->second;
        info = loadTable(*ws, l.alias, l.source);
        if (!info) fail(err::TableNotFound, kDb, l.source);
        info->name = l.localName;
        info->isLink = true;
        info->attributes = l.attributes;
        info->connect = l.connect;
        info->source = l.source;
    }
    if (info) spelled(name, a, infoCache[key] = CachedInfo{info, ws->schemaVersion, cookie});
    return info;
}

// Money written by SQL arithmetic before every Currency value was kept as the
// double nearest its four decimals may sit a hair off it. Once per file, on
// the first writable open, each Currency column is brought onto its exact value.
void makeMoneyExact(WorkspaceImpl& ws, const std::string& alias)
{
    const char* const kMark = kMoneyMark;
    const std::string props = qualified(alias, "_kd_props");
    {
        Stmt st = ws.prepare("SELECT count(*) FROM " + props + " WHERE name = ?", kDb);
        sqlite3_bind_text(st, 1, kMark, -1, SQLITE_STATIC);
        if (ws.stepRead(st, kDb) && sqlite3_column_int(st, 0) > 0) return;
    }
    std::vector<std::string> tables;
    {
        Stmt st = ws.prepare("SELECT name FROM " + quoteIdent(alias) + ".sqlite_master WHERE type = 'table'", kDb);
        while (ws.stepRead(st, kDb)) {
            std::string n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!isCatalogueTable(n) && n.rfind("sqlite_", 0) != 0) tables.push_back(n);
        }
    }
    ws.exec("SAVEPOINT kd_money", kDb);
    try {
        for (const std::string& t : tables) {
            auto info = loadTable(ws, alias, t);
            if (!info) continue;
            for (const FieldDef& f : info->fields) {
                if (f.type != DataType::Currency) continue;
                const std::string c = quoteIdent(f.name);
                ws.exec("UPDATE " + qualified(alias, t) + " SET " + c + " = kd_cur(" + c + ") WHERE typeof(" + c +
                            ") = 'real' AND " + c + " <> kd_cur(" + c + ")",
                        kDb);
            }
        }
        Stmt st = ws.prepare("INSERT OR REPLACE INTO " + props + "(name, type, value) VALUES (?, ?, -1)", kDb);
        sqlite3_bind_text(st, 1, kMark, -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 2, static_cast<int>(VarType::Boolean));
        ws.stepWrite(st, kDb);
        st.release();
        ws.exec("RELEASE kd_money", kDb);
    } catch (const Error&) {
        // Another user holding the file: the next writable open tries again.
        try {
            ws.exec("ROLLBACK TO kd_money; RELEASE kd_money", kDb);
        } catch (const Error&) {
        }
    }
}

namespace {
struct DbResolver : NameResolver {
    DatabaseImpl& db;
    explicit DbResolver(DatabaseImpl& d) : db(d) {}
    std::string resolve(const std::string& name, bool& aliasNeeded) override
    {
        const std::string key = upper(name);
        auto own = db.ownTables.find(key);
        if (own != db.ownTables.end()) {
            reads.emplace_back(db.alias, db.ownViews.count(key) ? std::string() : own->second);
            return qualified(db.alias, own->second);
        }
        auto link = db.links.find(key);
        if (link != db.links.end()) {
            if (link->second.alias.empty()) linkFailure(link->second);
            aliasNeeded = !iequals(link->second.source, name);
            reads.emplace_back(link->second.alias, link->second.source);
            return qualified(link->second.alias, link->second.source);
        }
        return {};
    }
    std::string resolvePath(const std::string& path) override
    {
        std::string c = canonicalPath(path);
        std::error_code ec;
        if (!fs::is_regular_file(c, ec)) fail(err::FileNotFound, kDb, path);
        if (std::find(db.extraAttachments.begin(), db.extraAttachments.end(), c) == db.extraAttachments.end()) {
            std::string a = db.ws->attach(c, db.readOnly, false);
            // Listed only once admitted: a listed file is not checked again.
            if (!admitAttached(*db.ws, c, a, passwordFor(c))) fail(err::NotValidPassword, kDb);
            db.extraAttachments.push_back(c);
        }
        return db.ws->attached[c].alias;
    }
    std::string ownAlias() override { return db.alias; }
    bool sourceColumns(const std::string& schema, const std::string& name, std::vector<SourceColumn>& out) override
    {
        out.clear();
        try {
            std::string alias = schema, table = name;
            if (alias.empty()) {
                db.refreshNames();
                auto own = db.ownTables.find(upper(name));
                if (own != db.ownTables.end()) {
                    alias = db.alias;
                    table = own->second;
                } else {
                    auto link = db.links.find(upper(name));
                    if (link == db.links.end() || link->second.alias.empty()) return false;
                    alias = link->second.alias;
                    table = link->second.source;
                }
            }
            std::string kind, viewSql;
            {
                Stmt st = db.ws->prepare("SELECT type, sql FROM " + quoteIdent(alias) +
                                             ".sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE",
                                         kDb);
                sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
                if (!db.ws->stepRead(st, kDb)) return false;
                kind = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                if (const unsigned char* q = sqlite3_column_text(st, 1)) viewSql = reinterpret_cast<const char*>(q);
            }
            if (kind == "view") {
                // A saved query: its own SQL typed the same way, its names read in its own file.
                if (alias != db.alias || depth >= 8) return false;
                const std::string up = upper(viewSql);
                std::size_t at = 0;
                for (;;) {
                    at = up.find("AS", at);
                    if (at == std::string::npos) return false;
                    std::size_t sel = up.find_first_not_of(" \t\r\n", at + 2);
                    if (at > 0 && std::isspace(static_cast<unsigned char>(up[at - 1])) && sel != std::string::npos &&
                        sel > at + 2 && up.compare(sel, 6, "SELECT") == 0) {
                        at = sel;
                        break;
                    }
                    at += 2;
                }
                ++depth;
                try {
                    rewriteSql(viewSql.substr(at), *this, &out);
                } catch (...) {
                    --depth;
                    throw;
                }
                --depth;
                return !out.empty();
            }
            auto info = schema.empty() ? db.tableInfo(name) : loadTable(*db.ws, alias, table);
            if (!info) return false;
            for (const FieldDef& f : info->fields) out.push_back(SourceColumn{f.name, f.type, true});
            return true;
        } catch (const Error&) {
            out.clear();
            return false;
        }
    }
    int depth = 0;
    std::vector<std::pair<std::string, std::string>> reads;
};
}  // namespace

std::string DatabaseImpl::rewrite(const std::string& sql, std::vector<SourceColumn>* resultColumns,
                                  std::vector<const std::uint64_t*>* readCounts)
{
    return rewriteKept(sql, resultColumns, readCounts);
}

DatabaseImpl::Rewritten& DatabaseImpl::rewrittenEntry(const std::string& sql)
{
    refreshNames();
    auto it = rewritten.find(sql);
    if (it == rewritten.end()) {
        DbResolver r(*this);
        Rewritten done;
        done.sql = rewriteSql(sql, r, &done.columns);
        done.params = paramColumns(sql);
        done.reads = std::move(r.reads);
        done.definition = sqlDefinesSchema(sql);
        done.semicolon = done.sql.find(';') != std::string::npos;
        for (const std::string& c : done.params.columns)
            if (!c.empty()) done.checksParams = true;
        // Attaching for a [path] name changed the schema version: names stay valid.
        namesVersion = ws->schemaVersion;
        if (rewritten.size() > 1000) rewritten.clear();
        it = rewritten.emplace(sql, std::move(done)).first;
    }
    return it->second;
}

const std::string& DatabaseImpl::rewriteKept(const std::string& sql, std::vector<SourceColumn>* resultColumns,
                                            std::vector<const std::uint64_t*>* readCounts)
{
    Rewritten& done = rewrittenEntry(sql);
    if (resultColumns) *resultColumns = done.columns;
    if (readCounts) {
        // An alias names one file for as long as it is attached, and a counter lives as long as the process.
        if (!done.counted) {
            for (const auto& [a, table] : done.reads) done.counts.push_back(writeCounter(ws->pathOfAlias(a), table));
            done.counted = true;
        }
        *readCounts = done.counts;
    }
    return done.sql;
}

std::shared_ptr<DatabaseImpl> TableDefImpl::database(const std::string& src) const
{
    auto d = db.lock();
    if (!d || !d->open) fail(err::ObjectClosed, src, {}, "Object invalid or no longer set.");
    return d;
}

std::shared_ptr<TableDefImpl> makeTableDef(const std::shared_ptr<DatabaseImpl>& db, const TableInfo& t)
{
    auto d = std::make_shared<TableDefImpl>();
    d->db = db;
    d->appended = true;
    d->name = t.name;
    d->attributes = t.attributes;
    d->connect = t.connect;
    d->source = t.source;
    for (auto& f : t.fields) {
        auto fi = std::make_shared<FieldImpl>();
        fi->def = f;
        fi->appended = true;
        fi->table = d;
        d->fields.push_back(fi);
    }
    for (auto& ix : t.indexes) {
        auto ii = std::make_shared<IndexImpl>();
        ii->def = ix;
        ii->appended = true;
        ii->table = d;
        d->indexes.push_back(ii);
    }
    return d;
}

}  // namespace detail

using namespace detail;

namespace {
// Items older connect texts carried after the path. Only these are cut from
// the end: anything else there (";", "=", spaces...) belongs to a file name.
bool isTrailingConnectItem(std::string_view item)
{
    const auto eq = item.find('=');
    if (eq == std::string_view::npos) return false;
    if (item.find_first_of("/\\", eq) != std::string_view::npos) return false;  // a folder of the path
    const std::string key = upper(trim(item.substr(0, eq)));
    return key == "PWD" || key == "UID" || key == "DSN";
}

}  // namespace

std::string bracketName(std::string_view name)
{
    std::string out = "[";
    for (char c : name) {
        out += c;
        if (c == ']') out += ']';
    }
    return out + "]";
}

std::string connectDatabasePath(const std::string& connect)
{
    // The key counts at the start of an item only; Jet writes it last, so the
    // path runs to the end of the text.
    const std::string_view key = "DATABASE=";
    std::size_t item = 0;
    while (!startsWithNoCase(std::string_view(connect).substr(item), key)) {
        item = connect.find(';', item);
        if (item == std::string::npos) return {};
        ++item;
    }
    std::string path = connect.substr(item + key.size());
    for (auto semi = path.rfind(';'); semi != std::string::npos; semi = path.rfind(';')) {
        if (!isTrailingConnectItem(std::string_view(path).substr(semi + 1))) break;
        path.erase(semi);
    }
    return path;
}

// ---- Field ----------------------------------------------------------------------------------

namespace {
FieldImpl& fieldOf(const std::shared_ptr<FieldImpl>& d)
{
    if (!d) fail(err::ObjectClosed, kFld, {}, "Object invalid or no longer set.");
    return *d;
}
void definitionOnly(const FieldImpl& f)
{
    if (f.appended || f.col >= 0) fail(err::InvalidOperation, kFld, {}, "Invalid operation.");
}

// Changes a stored flag of a field that belongs to a table in a file.
void updateFieldFlag(FieldImpl& f, const char* column, const Variant& v)
{
    auto td = f.table.lock();
    if (!td || !td->appended || f.col >= 0) fail(err::InvalidOperation, kFld, {}, "Invalid operation.");
    auto db = td->database(kFld);
    auto info = db->tableInfo(td->name, false);
    if (!info) fail(err::TableNotFound, kFld, td->name);
    auto& ws = *db->ws;
    ensureCatalogue(ws, info->schema);
    insertFieldCatalogue(ws, info->schema, info->sqlTable, f.def);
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
        Stmt st = ws.prepare("UPDATE " + qualified(info->schema, "_kd_fields") + " SET name = ? WHERE tbl = ? AND name = ?", kFld);
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, info->sqlTable.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, f.def.name.c_str(), -1, SQLITE_TRANSIENT);
        ws.stepWrite(st, kFld);
        db->schemaChanged();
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

bool Field::accepts(const Variant& value) const
{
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
bool Index::unique() const { return indexOf(d_).def.unique || indexOf(d_).def.primary; }
bool Index::ignoreNulls() const { return indexOf(d_).def.ignoreNulls; }
bool Index::required() const { return indexOf(d_).def.required; }
void Index::setFields(const std::string& key) { indexDefinition(d_).def.fields = parseIndexKey(key); }
void Index::appendField(const std::string& name, bool descending)
{
    indexDefinition(d_).def.fields.push_back(IndexField{name, descending});
}
void Index::setPrimary(bool v) { indexDefinition(d_).def.primary = v; }
void Index::setUnique(bool v) { indexDefinition(d_).def.unique = v; }
void Index::setIgnoreNulls(bool v) { indexDefinition(d_).def.ignoreNulls = v; }
void Index::setRequired(bool v) { indexDefinition(d_).def.required = v; }

// ---- TableDef ---------------------------------------------------------------------------------

namespace {
TableDefImpl& tdOf(const std::shared_ptr<TableDefImpl>& d)
{
    if (!d) fail(err::ObjectClosed, kTd, {}, "Object invalid or no longer set.");
    return *d;
}

// A handle opened read-only refuses definition changes itself: the file
// may be attached writable for another handle of the workspace.
void refuseReadOnly(const DatabaseImpl& db, const char* source)
{
    if (db.readOnly) fail(err::DatabaseReadOnly, source);
}

std::shared_ptr<TableInfo> infoOf(TableDefImpl& t)
{
    auto db = t.database(kTd);
    auto info = db->tableInfo(t.name, false);
    if (!info) fail(err::TableNotFound, kTd, t.name);
    return info;
}

void writeLinkRow(DatabaseImpl& db, const std::string& name, long attributes, const std::string& connect,
                  const std::string& source)
{
    auto& ws = *db.ws;
    ensureCatalogue(ws, db.alias);
    Stmt st = ws.prepare("INSERT OR REPLACE INTO " + qualified(db.alias, "_kd_tables") +
                             "(name, attributes, connect, source) VALUES (?,?,?,?)",
                         kTd);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 2, attributes);
    sqlite3_bind_text(st, 3, connect.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, source.c_str(), -1, SQLITE_TRANSIENT);
    ws.stepWrite(st, kTd);
}

// Checks that a link can be reached and names an existing table.
void verifyLink(DatabaseImpl& db, const std::string& connect, const std::string& source)
{
    std::string p = connectPath(connect);
    std::string c = canonicalPath(p);
    std::error_code ec;
    if (p.empty() || !fs::is_regular_file(c, ec)) fail(err::FileNotFound, kTd, p);
    LinkTarget l;
    l.connect = connect;
    l.source = source;
    db.resolveLink(l);
    if (l.alias.empty()) fail(err::NotValidPassword, kTd);
    if (!loadTable(*db.ws, l.alias, source)) fail(err::TableNotFound, kTd, source);
}
}  // namespace

std::string TableDef::name() const { return tdOf(d_).name; }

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
    if (!iequals(name, t.name) && db->tableInfo(name)) fail(err::TableExists, kTd, name, "Table already exists.");
    auto info = infoOf(t);
    auto& ws = *db->ws;
    atomically(ws, kTd, [&] {
        if (info->isLink) {
            Stmt st = ws.prepare("UPDATE " + qualified(db->alias, "_kd_tables") + " SET name = ? WHERE name = ?", kTd);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 2, t.name.c_str(), -1, SQLITE_TRANSIENT);
            ws.stepWrite(st, kTd);
            return;
        }
        ws.exec("ALTER TABLE " + info->qname() + " RENAME TO " + quoteIdent(name), kTd);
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

void TableDef::refreshLink()
{
    auto& t = tdOf(d_);
    auto db = t.database(kTd);
    if (!(t.attributes & tattr::AttachedTable)) fail(err::InvalidOperation, kTd, {}, "Invalid operation.");
    refuseReadOnly(*db, kTd);
    std::string source = t.source.empty() ? t.name : t.source;
    verifyLink(*db, t.connect, source);
    writeLinkRow(*db, t.name, t.attributes, t.connect, source);
    db->loadLinks();
    auto info = db->tableInfo(t.name, false);
    if (info) {
        auto fresh = makeTableDef(db, *info);
        t.fields = fresh->fields;
        t.indexes = fresh->indexes;
        for (auto& f : t.fields) f->table = d_;
        for (auto& i : t.indexes) i->table = d_;
    }
}

Field TableDef::createField(const std::string& name, DataType type, int size)
{
    tdOf(d_);
    auto f = std::make_shared<FieldImpl>();
    f->def.name = name;
    f->def.type = type;
    f->def.size = size > 0 ? size : defaultSize(type);
    f->def.allowZeroLength = false;
    f->table = d_;
    return Field(f);
}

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
        f.def = info->fields.back();
        f.appended = true;
    }
    f.table = d_;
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
        dropIndex(*db->ws, *info, name);
    }
    t.indexes.erase(it);
}

std::vector<Index> TableDef::indexes() const
{
    std::vector<Index> out;
    for (auto& i : tdOf(d_).indexes) out.emplace_back(i);
    return out;
}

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

long TableDef::recordCount() const
{
    auto& t = tdOf(d_);
    if (!t.appended) return 0;
    auto db = t.database(kTd);
    auto info = infoOf(t);
    Stmt st = db->ws->prepare("SELECT count(*) FROM " + info->qname(), kTd);
    return db->ws->stepRead(st, kTd) ? static_cast<long>(sqlite3_column_int64(st, 0)) : 0;
}

// ---- Database -------------------------------------------------------------------------------------

namespace {
DatabaseImpl& dbOf(const std::shared_ptr<DatabaseImpl>& d)
{
    if (!d) fail(err::ObjectClosed, kDb, {}, "Object invalid or no longer set.");
    d->ensureOpen(kDb);
    return *d;
}

}  // namespace

std::string Database::name() const
{
    if (!d_) fail(err::ObjectClosed, kDb);
    return d_->path;
}
bool Database::isOpen() const { return d_ && d_->open; }

void Database::copyTo(const std::string& target) const
{
    auto& db = dbOf(d_);
    auto& ws = *db.ws;
    if (ws.inTrans()) throw Error(3246, kDb, "A copy of '" + db.path + "' is taken only outside a transaction.");
    std::error_code ec;
    if (fs::exists(target, ec)) fail(3204, kDb, target);
    const std::string partial = target + ".partial";
    fs::remove(partial, ec);
    // The alias is the layer's own; the target path is bound.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(ws.db, ("VACUUM \"" + db.alias + "\" INTO ?").c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, partial.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        fs::remove(partial, ec);
        failSqlite(ws.db, rc, kDb, false);
    }
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        throw Error(3044, kDb, "Could not write the copy '" + target + "'.");
    }
}

void Database::close()
{
    dbOf(d_).closeAll();
}

Workspace Database::workspace() const { return Workspace(dbOf(d_).ws); }

std::vector<TableDef> Database::tableDefs() const
{
    auto& db = dbOf(d_);
    db.refreshNames();
    std::map<std::string, std::string> names;
    for (auto& [k, v] : db.ownTables) names[k] = v;
    for (auto& [k, l] : db.links) names[k] = l.localName;
    std::vector<TableDef> out;
    for (auto& [k, n] : names) {
        auto l = db.links.find(k);
        if (l != db.links.end() && l->second.alias.empty()) {
            // Unreachable link: listed with what the file records.
            auto t = std::make_shared<TableDefImpl>();
            t->db = d_;
            t->appended = true;
            t->name = l->second.localName;
            t->attributes = l->second.attributes;
            t->connect = l->second.connect;
            t->source = l->second.source;
            out.emplace_back(t);
            continue;
        }
        auto info = db.tableInfo(n);
        if (info) out.emplace_back(makeTableDef(d_, *info));
    }
    return out;
}

TableDef Database::tableDef(const std::string& name) const
{
    auto& db = dbOf(d_);
    auto info = db.tableInfo(name);
    if (!info) fail(err::ItemNotFoundInCollection, kDb, name, "Item not found in this collection.");
    return TableDef(makeTableDef(d_, *info));
}

bool Database::hasTable(const std::string& name) const
{
    auto& db = dbOf(d_);
    db.refreshNames();
    const std::string k = upper(name);
    return db.ownTables.count(k) || db.links.count(k);
}

TableDef Database::createTableDef(const std::string& name, long attributes, const std::string& sourceTable,
                                  const std::string& connect)
{
    dbOf(d_);
    auto t = std::make_shared<TableDefImpl>();
    t->db = d_;
    t->name = name;
    t->attributes = attributes;
    t->source = sourceTable;
    t->connect = connect;
    if (!connect.empty()) t->attributes |= tattr::AttachedTable;
    return TableDef(t);
}

void Database::appendTableDef(const TableDef& def)
{
    auto& db = dbOf(d_);
    auto& t = tdOf(def.impl());
    if (t.appended) fail(err::ObjectExists, kDb, t.name, "Object '" + t.name + "' already exists.");
    if (t.name.empty()) fail(err::InvalidArgument, kDb, {}, "Invalid argument.");
    if (isCatalogueTable(t.name)) fail(err::InvalidArgument, kDb, {}, "Invalid argument.");
    if (hasTable(t.name)) fail(err::TableExists, kDb, t.name, "Table '" + t.name + "' already exists.");
    if (db.readOnly) fail(err::DatabaseReadOnly, kDb);
    t.db = d_;
    if (t.attributes & tattr::AttachedTable) {
        std::string source = t.source.empty() ? t.name : t.source;
        verifyLink(db, t.connect, source);
        t.source = source;
        writeLinkRow(db, t.name, t.attributes, t.connect, source);
        db.loadLinks();
        t.appended = true;
        auto info = db.tableInfo(t.name, false);
        if (info) {
            auto fresh = makeTableDef(d_, *info);
            t.fields = fresh->fields;
            t.indexes = fresh->indexes;
            for (auto& f : t.fields) f->table = def.impl();
            for (auto& i : t.indexes) i->table = def.impl();
        }
        return;
    }
    // The table, its catalogue rows and its indexes land in one commit.
    auto pending = std::move(t.indexes);
    t.indexes.clear();
    std::vector<IndexDef> made;
    try {
        atomically(*db.ws, kDb, [&] {
            createTable(db, t);
            auto info = db.tableInfo(t.name, false);
            for (auto& ix : pending) {
                addIndex(*db.ws, *info, ix->def);
                made.push_back(info->indexes.back());
            }
        });
    } catch (...) {
        t.indexes = std::move(pending);
        for (auto& f : t.fields) f->appended = false;
        db.schemaChanged();
        throw;
    }
    t.appended = true;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        pending[i]->def = made[i];
        pending[i]->appended = true;
        t.indexes.push_back(pending[i]);
    }
}

void Database::deleteTableDef(const std::string& name)
{
    auto& db = dbOf(d_);
    auto info = db.tableInfo(name, false);
    if (!info) {
        db.refreshNames();
        auto l = db.links.find(upper(name));
        if (l == db.links.end()) fail(err::ItemNotFoundInCollection, kDb, name, "Item not found in this collection.");
    }
    if (db.readOnly) fail(err::DatabaseReadOnly, kDb);
    auto& ws = *db.ws;
    for (auto& w : db.recordsets)
        if (auto rs = w.lock(); rs && iequals(Recordset(rs).name(), name))
            fail(err::TableLockedExclusive, kDb, name);
    atomically(ws, kDb, [&] {
        bool link = !info || info->isLink;
        if (!link) ws.exec("DROP TABLE " + info->qname(), kDb);
        for (const char* cat : {"_kd_fields", "_kd_indexes", "_kd_tables"}) {
            if (link && std::string(cat) != "_kd_tables") continue;
            Stmt st = ws.prepare("DELETE FROM " + qualified(db.alias, cat) + " WHERE " +
                                     (std::string(cat) == "_kd_tables" ? "name" : "tbl") + " = ?",
                                 kDb);
            std::string n = link ? name : info->sqlTable;
            sqlite3_bind_text(st, 1, n.c_str(), -1, SQLITE_TRANSIENT);
            ws.stepWrite(st, kDb);
        }
    });
    db.loadLinks();
    db.schemaChanged();
}

void Database::copyTable(const std::string& source, const std::string& target, bool withRows, bool withIndexes)
{
    auto& db = dbOf(d_);
    auto info = db.tableInfo(source);
    if (!info) fail(err::TableNotFound, kDb, source);
    if (hasTable(target)) fail(err::TableExists, kDb, target, "Table '" + target + "' already exists.");
    if (db.readOnly) fail(err::DatabaseReadOnly, kDb);
    auto& ws = *db.ws;
    atomically(ws, kDb, [&] {
        TableDefImpl t;
        t.db = d_;
        t.name = target;
        for (auto& f : info->fields) {
            auto fi = std::make_shared<FieldImpl>();
            fi->def = f;
            t.fields.push_back(fi);
        }
        // A copy that takes the primary key takes its rule for plain SQL too.
        std::vector<std::vector<IndexField>> keys;
        if (withIndexes)
            for (auto& ix : info->indexes)
                if (ix.primary) keys.push_back(ix.fields);
        markKeyFields(t, keys);
        createTable(db, t);
        if (withRows) {
            std::string cols;
            for (auto& f : info->fields) cols += (cols.empty() ? "" : ", ") + quoteIdent(f.name);
            ws.exec("INSERT INTO " + qualified(db.alias, target) + " (" + cols + ") SELECT " + cols + " FROM " + info->qname(), kDb);
        }
        if (withIndexes) {
            auto ti = db.tableInfo(target, false);
            for (auto& ix : info->indexes) addIndex(ws, *ti, ix);
        }
    });
    db.schemaChanged();
}

void Database::execute(const std::string& sqlIn, int options, const std::vector<Variant>& params)
{
    auto& db = dbOf(d_);
    auto& ws = *db.ws;
    static const std::string source(kDb);
    // Not copied: used only until the statement is prepared, before anything can forget it.
    DatabaseImpl::Rewritten& done = db.rewrittenEntry(sqlIn);
    const std::string& sql = done.sql;
    const bool ddl = done.definition;
    if (done.semicolon) {
        // One statement per call, as the engine had it: nothing may be skipped silently.
        sqlite3_stmt* probe = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(ws.db, sql.c_str(), static_cast<int>(sql.size()), &probe, &tail);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) failSqlite(ws.db, rc, source, false);
        if (tail && std::string(tail).find_first_not_of(" \t\r\n;") != std::string::npos)
            throw Error(3142, source, "Characters found after end of SQL statement.");
    }
    Stmt st = ws.prepare(sql, source);
    if (sqlite3_stmt_readonly(st) && !ddl) {
        throw Error(3065, source, "Cannot execute a select query.");
    }
    if (db.readOnly && !sqlite3_stmt_readonly(st)) fail(err::DatabaseReadOnly, source);
    const int n = sqlite3_bind_parameter_count(st);
    if (n != static_cast<int>(params.size()) && n > static_cast<int>(params.size()))
        throw Error(3061, source, "Too few parameters. Expected " + std::to_string(n) + ".");
    // A number stored as it is must fit its column: refused before anything is written.
    if (!ddl && n > 0 && done.checksParams) {
        const ParamColumns& pc = done.params;
        if (std::shared_ptr<TableInfo> info = db.tableInfo(pc.table)) {
            // The fields found once for this description of the table.
            if (done.paramsIn != info) {
                done.paramFields.assign(pc.columns.size(), -1);
                for (std::size_t i = 0; i < pc.columns.size(); ++i)
                    if (!pc.columns[i].empty()) done.paramFields[i] = info->fieldIndex(pc.columns[i]);
                done.paramsIn = info;
            }
            for (std::size_t i = 0; i < done.paramFields.size() && i < params.size(); ++i) {
                const int fi = done.paramFields[i];
                if (fi >= 0) checkRange(info->fields[static_cast<std::size_t>(fi)], params[i], source);
            }
        }
    }
    for (int i = 0; i < n; ++i) bindValue(st, i + 1, params[static_cast<std::size_t>(i)]);
    ws.stepWrite(st, source);
    db.affected = static_cast<long>(sqlite3_changes(ws.db));
    if (ddl) {
        st.release();
        db.schemaChanged();
    }
}

long Database::recordsAffected() const { return dbOf(d_).affected; }

void Database::addRow(const std::string& table, const std::vector<std::pair<std::string, Variant>>& values)
{
    addRowTo(dbOf(d_), table, values);
}

long Database::editRow(const std::string& table, const std::vector<std::pair<std::string, Variant>>& values,
                        const std::vector<std::pair<std::string, Variant>>& key)
{
    auto& db = dbOf(d_);
    db.affected = editRowOf(db, table, values, key);
    return db.affected;
}

Recordset Database::openSought(const std::string& table, const std::string& index, SeekOp op,
                               const std::vector<Variant>& keys)
{
    dbOf(d_);
    return Recordset(openTableSought(d_, table, index, op, keys));
}

Recordset Database::openRecordset(const std::string& source, RecordsetType type, int options,
                                  const std::vector<Variant>& params)
{
    dbOf(d_);
    return Recordset(openRecordsetImpl(d_, source, type, options, params));
}

std::vector<Recordset> Database::recordsets() const
{
    auto& db = dbOf(d_);
    std::vector<Recordset> out;
    for (auto& w : db.recordsets)
        if (auto rs = w.lock(); rs && Recordset(rs).isOpen()) out.emplace_back(rs);
    return out;
}

bool Database::hasProperty(const std::string& name) const
{
    auto& db = dbOf(d_);
    Stmt chk = db.ws->prepare("SELECT count(*) FROM " + quoteIdent(db.alias) + ".sqlite_master WHERE name='_kd_props'", kDb);
    if (!db.ws->stepRead(chk, kDb) || sqlite3_column_int(chk, 0) == 0) return false;
    chk.release();
    Stmt st = db.ws->prepare("SELECT count(*) FROM " + qualified(db.alias, "_kd_props") + " WHERE name = ?", kDb);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    return db.ws->stepRead(st, kDb) && sqlite3_column_int(st, 0) > 0;
}

Variant Database::property(const std::string& name) const
{
    auto& db = dbOf(d_);
    if (!hasProperty(name)) throw Error(3270, kDb, "Property not found.");
    Stmt st = db.ws->prepare("SELECT type, value FROM " + qualified(db.alias, "_kd_props") + " WHERE name = ?", kDb);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (!db.ws->stepRead(st, kDb)) throw Error(3270, kDb, "Property not found.");
    switch (static_cast<VarType>(sqlite3_column_int(st, 0))) {
    case VarType::Boolean: return readValue(st, 1, DataType::Boolean);
    case VarType::Byte: return readValue(st, 1, DataType::Byte);
    case VarType::Integer: return readValue(st, 1, DataType::Integer);
    case VarType::Long: return readValue(st, 1, DataType::Long);
    case VarType::Currency: return readValue(st, 1, DataType::Currency);
    case VarType::Single: return readValue(st, 1, DataType::Single);
    case VarType::Double: return readValue(st, 1, DataType::Double);
    case VarType::Date: return readValue(st, 1, DataType::Date);
    case VarType::String: return readValue(st, 1, DataType::Memo);
    case VarType::Binary: return readValue(st, 1, DataType::LongBinary);
    default: return readNative(st, 1);
    }
}

void Database::setProperty(const std::string& name, const Variant& value)
{
    auto& db = dbOf(d_);
    if (db.readOnly) fail(err::DatabaseReadOnly, kDb);
    ensureCatalogue(*db.ws, db.alias);
    Stmt st = db.ws->prepare("INSERT OR REPLACE INTO " + qualified(db.alias, "_kd_props") + "(name, type, value) VALUES (?,?,?)", kDb);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(value.type()));
    bindValue(st, 3, value);
    db.ws->stepWrite(st, kDb);
}

}  // namespace dao
