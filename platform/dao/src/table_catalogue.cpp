// The catalogue each file keeps of what SQLite does not record (field
// types, sizes, flags, index keys), tables read back from it, and the
// changes of a table's definition written to SQLite and the catalogue both.

#include "definitions.h"
#include "internal.h"
#include "functions.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace dao {
namespace detail {

// Names that differ only in case must hash alike, or a hash lookup would miss them before iequals
// could compare them. Both branches therefore feed whole characters to mix, never raw UTF-8 bytes.
std::size_t TableInfo::NoCaseHash::operator()(std::string_view s) const
{
    // Over the case-folded characters, as iequals compares them.
    std::size_t h = 14695981039346656037ull;
    // Xor then multiply, one character at a time, so the order of the characters counts. The
    // arithmetic is unsigned, so overflow wraps and is well defined.
    const auto mix = [&h](char32_t c) { h = (h ^ static_cast<std::size_t>(c)) * 1099511628211ull; };
    bool ascii = true;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    // Plain ASCII, the usual case for names, is folded a character at a time and spares the call
    // to caseFolded.
    if (ascii) {
        for (char c : s) mix(static_cast<unsigned char>(lowerChar(c)));
    } else {
        for (char32_t c : caseFolded(s)) mix(c);
    }
    return h;
}

// Gives the position of the field in fields, or -1 where no field has the name. Up to eight fields
// are walked directly; from nine on a lookup is built at the first call and kept in made, which
// this const method may change.
int TableInfo::fieldIndex(std::string_view n) const
{
    // Two passes, so that an exact spelling wins over an earlier field that matches only without
    // regard to case.
    if (fields.size() <= 8) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == n) return static_cast<int>(i);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (iequals(fields[i].name, n)) return static_cast<int>(i);
        return -1;
    }
    // Nothing here notices that fields has changed since the lookup was built. Code that alters
    // the list must call fieldsChanged afterwards, as addField does.
    if (!made.byNameBuilt) {
        // The first of equal names wins, as a walk from the first field finds;
        // an exact spelling is found first only where no earlier field spells
        // the name in another case.
        made.exact.reserve(fields.size());
        // emplace reports true only for the first of equal names, and only that one goes into
        // exact. With "Id" at 0 and "ID" at 5, byName keeps 0 and exact never learns "ID", so a
        // search for "ID" falls through to byName and gives 0.
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (made.byName.emplace(fields[i].name, static_cast<int>(i)).second)
                made.exact.add(fields[i].name, static_cast<int>(i));
        // byName dropped every repeated name, so equal sizes mean that no two fields share a name
        // without regard to case.
        made.namesDistinct = made.byName.size() == fields.size();
        made.byNameBuilt = true;
    }
    const int at = made.exact.find(n, [this](int i) -> const std::string& { return fields[static_cast<std::size_t>(i)].name; });
    if (at >= 0) return at;
    const auto it = made.byName.find(n);
    return it == made.byName.end() ? -1 : it->second;
}

// The first call copies fields, and later calls hand out the same copy. Whoever copies the pointer
// keeps that list alive and unchanged even if the table's own fields grow later; the returned
// reference itself refers to a member of this table.
const std::shared_ptr<const std::vector<FieldDef>>& TableInfo::sharedFields() const
{
    if (!made.shared) made.shared = std::make_shared<const std::vector<FieldDef>>(fields);
    return made.shared;
}

// One false for each field, made on the first call and shared by later ones.
const std::shared_ptr<const std::vector<bool>>& TableInfo::sharedNative() const
{
    if (!made.native) made.native = std::make_shared<const std::vector<bool>>(fields.size(), false);
    return made.native;
}

// Builds the identity mapping, so three fields give 0, 1, 2. Unlike its neighbours it does not
// look for an earlier result: each call makes a new vector and replaces the one held in made.
const std::shared_ptr<const std::vector<int>>& TableInfo::makeBaseCols() const
{
    std::vector<int> b(fields.size());
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<int>(i);
    made.baseCols = std::make_shared<const std::vector<int>>(std::move(b));
    return made.baseCols;
}

const std::shared_ptr<const std::string>& TableInfo::sharedColumnList() const
{
    if (!made.columns) made.columns = std::make_shared<const std::string>(columnList());
    return made.columns;
}

// rowid is column 0 of the list and field i is column i + 1. Code that reads rows by position has
// to allow for that shift.
const std::string& TableInfo::columnList() const
{
    // Empty text can stand for "not made yet" because the finished list holds at least "rowid",
    // even for a table with no fields.
    if (made.columnList.empty()) {
        made.columnList = "rowid";
        for (const FieldDef& f : fields) made.columnList += ", " + quoteIdent(f.name);
    }
    return made.columnList;
}

// Here the rowid is not among the columns, so field i is column i, unlike in columnList. The one
// parameter is the rowid of the row wanted.
const std::string& TableInfo::rowSelect() const
{
    if (made.rowSelect.empty()) {
        std::string all;
        for (const FieldDef& f : fields) all += (all.empty() ? "" : ", ") + quoteIdent(f.name);
        made.rowSelect = "SELECT " + all + " FROM " + qname() + " WHERE rowid = ?";
    }
    return made.rowSelect;
}

// Each position of shape stands for the field at that position, and '1' means the insert gives it
// a value. For fields A, B, C the shape "101" names A and C with two marks, so values are bound in
// field order with B left out. The statement is made once for each shape.
const TableInfo::MadeSql& TableInfo::findInsertFor(const std::string& shape) const
{
    auto it = made.inserts.find(shape);
    if (it != made.inserts.end()) {
        // lastInsert takes the address of the whole entry, shape and statement together, so it
        // must not be used once that entry has left made.inserts.
        made.lastInsert = &*it;
        return it->second;
    }
    std::string names, marks;
    for (std::size_t b = 0; b < fields.size() && b < shape.size(); ++b) {
        if (shape[b] != '1') continue;
        names += (names.empty() ? "" : ", ") + quoteIdent(fields[b].name);
        marks += marks.empty() ? "?" : ", ?";
    }
    // SQL does not allow an empty column list, so a shape without any '1' needs the DEFAULT VALUES
    // form.
    std::string sql = names.empty() ? "INSERT INTO " + qname() + " DEFAULT VALUES"
                                    : "INSERT INTO " + qname() + " (" + names + ") VALUES (" + marks + ")";
    // The hash has to be taken before the next line moves the text out of sql. It is stored beside
    // the text so that it need not be computed again for each use.
    const std::size_t hash = StmtCache::textHash(sql);
    made.lastInsert = &*made.inserts.emplace(shape, MadeSql{std::move(sql), hash}).first;
    return made.lastInsert->second;
}

// The parameters run in this order: the new values of the marked fields, the rowid, then, if
// compared is set, one value for each field of the table, marked or not. The shape must mark at
// least one field, since an empty SET list is not valid SQL.
const TableInfo::MadeSql& TableInfo::updateFor(const std::string& shape, bool compared, bool returning) const
{
    // The two flags are part of the key because they change the SQL: shape "101" with compared
    // alone becomes "101c-".
    const std::string key = shape + (compared ? 'c' : '-') + (returning ? 'r' : '-');
    auto it = made.updates.find(key);
    if (it != made.updates.end()) return it->second;
    std::string sets;
    for (std::size_t b = 0; b < fields.size() && b < shape.size(); ++b)
        if (shape[b] == '1') sets += (sets.empty() ? "" : ", ") + quoteIdent(fields[b].name) + " = ?";
    std::string sql = "UPDATE " + qname() + " SET " + sets + " WHERE rowid = ?";
    // IS lets a null match a null, where = would match nothing. COLLATE BINARY overrides the
    // NOCASE that columnDdl gives text columns, so a value changed only from "abc" to "ABC" counts
    // as different and the row is not updated.
    if (compared)
        for (const FieldDef& f : fields) sql += " AND " + quoteIdent(f.name) + " IS ? COLLATE BINARY";
    // The returned row has the layout of columnList, with the rowid first.
    if (returning) sql += " RETURNING " + columnList();
    const std::size_t hash = StmtCache::textHash(sql);
    return made.updates.emplace(key, MadeSql{std::move(sql), hash}).first->second;
}

// Updates one row found by its key fields instead of by rowid. The arguments are positions in
// fields, and the parameters are the new values in the order of set, followed by the key values in
// the order of key.
const TableInfo::MadeSql& TableInfo::editFor(const std::vector<std::size_t>& set, const std::vector<std::size_t>& key) const
{
    // Two bytes a field: a table has fewer than 65,536.
    std::string shape;
    shape.reserve(2 * (set.size() + key.size()) + 1);
    // Low byte first: field 300, which is 0x12C, adds the bytes 0x2C and 0x01. The shape is thus
    // binary and may hold zero bytes, so it must be handled as a std::string with its length and
    // never as a C string.
    const auto mark = [&](std::size_t b) {
        shape += static_cast<char>(b & 0xff);
        shape += static_cast<char>(b >> 8);
    };
    for (std::size_t b : set) mark(b);
    shape += '|';
    for (std::size_t b : key) mark(b);
    auto it = made.edits.find(shape);
    if (it != made.edits.end()) return it->second;
    std::string sql = "UPDATE " + qname() + " SET ";
    for (std::size_t i = 0; i < set.size(); ++i) sql += (i ? ", " : "") + quoteIdent(fields[set[i]].name) + " = ?";
    // Of rows with equal keys a seek finds the first written.
    sql += " WHERE rowid = (SELECT rowid FROM " + qname();
    // A null key value equals nothing under =, so the sub-select then finds no row and the update
    // changes none.
    for (std::size_t i = 0; i < key.size(); ++i) sql += (i ? " AND " : " WHERE ") + quoteIdent(fields[key[i]].name) + " = ?";
    sql += " ORDER BY rowid LIMIT 1)";
    const std::size_t hash = StmtCache::textHash(sql);
    return made.edits.emplace(std::move(shape), MadeSql{std::move(sql), hash}).first->second;
}

// SQL's max passes over nulls and gives null for a table without rows, so the reader of the result
// must expect a null. The position b is not checked and must be below fields.size().
const TableInfo::MadeSql& TableInfo::largestOf(std::size_t b) const
{
    auto it = made.largest.find(b);
    if (it != made.largest.end()) return it->second;
    std::string sql = "SELECT max(" + quoteIdent(fields[b].name) + ") FROM " + qname();
    const std::size_t hash = StmtCache::textHash(sql);
    return made.largest.emplace(b, MadeSql{std::move(sql), hash}).first->second;
}

// Gives one value for each field, in field order, with Null where the field has no usable default.
// It builds anew at each call and sets defaultsMade at the end.
const std::vector<Variant>& TableInfo::makeRowDefaults() const
{
    made.defaults.assign(fields.size(), Variant(Null));
    for (std::size_t b = 0; b < fields.size(); ++b) {
        const FieldDef& f = fields[b];
        if (f.defaultValue.isEmpty() || f.defaultValue.isNull()) continue;
        try {
            // A default that cannot be converted to the field's type raises an Error, and the
            // field then keeps the Null that assign put there, so one bad default does not stop
            // the others.
            made.defaults[b] = coerce(f, f.defaultValue, "DAO.Recordset", false);
        } catch (const Error&) {
        }
    }
    // This must follow the loop, as it tells whether any field ended up with a value other than
    // Null.
    made.defaultsNull = std::all_of(made.defaults.begin(), made.defaults.end(), [](const Variant& v) { return v.isNull(); });
    made.defaultsMade = true;
    return made.defaults;
}

// The pointer leads into the indexes vector, so it is good only until addIndex or dropIndex
// changes that vector. Null means that no index has the name.
const IndexDef* TableInfo::index(std::string_view n) const
{
    for (auto& ix : indexes)
        if (iequals(ix.name, n)) return &ix;
    return nullptr;
}

// "_KD_Fields" counts as a catalogue table, while "_kd", one character short, does not.
bool isCatalogueTable(std::string_view name)
{
    return name.size() >= 4 && iequals(name.substr(0, 4), "_kd_");
}

// The sign is written for ascending fields too, so LastName ascending and Born descending give
// "+LastName;-Born". A name that itself begins with a minus keeps it, because parseIndexKey takes
// off one sign only.
std::string indexKeyText(const std::vector<IndexField>& fields)
{
    std::string s;
    for (auto& f : fields) {
        if (!s.empty()) s += ';';
        s += (f.descending ? "-" : "+") + f.name;
    }
    return s;
}

// Reads what indexKeyText writes, and is more lenient: blanks around a part are trimmed, empty
// parts are passed over, and a part without a sign keeps the direction IndexField starts with. "
// +A ; ;-B" gives A ascending and B descending.
std::vector<IndexField> parseIndexKey(const std::string& key)
{
    std::vector<IndexField> out;
    std::size_t start = 0;
    // With a trailing semicolon start reaches key.size(), where substr is still legal and gives an
    // empty part. An empty key takes the same way and yields no fields.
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
        // The loop has to end here, since npos + 1 wraps round to 0 and the scan would start again
        // from the beginning.
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return out;
}

// Makes the catalogue tables in the file attached as alias, and does nothing where they exist. It
// can be called inside an open transaction, as addField, addIndex and createTable do within
// atomically.
void ensureCatalogue(WorkspaceImpl& ws, const std::string& alias)
{
    {
        // Looking for _kd_props alone is enough for the early return, as it is the last of the
        // four tables made and all are made within one savepoint.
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
            // SQLite's own tables, such as sqlite_sequence, do not make a file count as used; the
            // first ordinary table does and ends the loop.
            if (!isCatalogueTable(n) && n.rfind("sqlite_", 0) != 0) empty = false;
        }
    }
    const std::string a = quoteIdent(alias) + ".";
    // A savepoint nests inside a transaction that is already open, where BEGIN would fail. IF NOT
    // EXISTS lets the script complete a catalogue that has some of its tables already.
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
    // Reached only after the script has run; the early return above leaves the version as it was.
    ++ws.schemaVersion;
}

namespace {

// The fields as the catalogue describes them, by upper-cased name, and the
// table's attributes: one statement for both, as every first use of a table
// in a session reads them.
std::map<std::string, FieldDef> ltabCatalogueFields(WorkspaceImpl& ws, const std::string& alias, TableInfo& t)
{
    std::map<std::string, FieldDef> cat;
    // The first column tells the two kinds of row apart: 0 for a field, 1 for the table itself.
    // The second SELECT is padded with NULLs to the same eight columns, which puts attributes at
    // column 6 in both. ?1 is bound once and serves both halves.
    Stmt st = ws.prepare("SELECT 0, name, type, size, azl, required, attributes, dflt FROM " +
                             qualified(alias, "_kd_fields") + " WHERE tbl = ?1 UNION ALL SELECT 1, NULL, NULL, NULL, "
                             "NULL, NULL, attributes, NULL FROM " + qualified(alias, "_kd_tables") + " WHERE name = ?1",
                         kDb);
    sqlite3_bind_text(st, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
    while (ws.stepRead(st, kDb)) {
        // The table's own row (its name is the key of _kd_tables: one at most).
        if (sqlite3_column_int(st, 0) == 1) {
            t.attributes = static_cast<long>(sqlite3_column_int64(st, 6));
            continue;
        }
        FieldDef f;
        f.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        f.type = static_cast<DataType>(sqlite3_column_int(st, 2));
        f.size = sqlite3_column_int(st, 3);
        f.allowZeroLength = sqlite3_column_int(st, 4) != 0;
        f.required = sqlite3_column_int(st, 5) != 0;
        f.attributes = sqlite3_column_int(st, 6);
        // The type has to be read before the default, because readValue takes it to interpret the
        // stored value. A stored NULL leaves the field without a default.
        if (sqlite3_column_type(st, 7) != SQLITE_NULL) f.defaultValue = readValue(st, 7, f.type);
        // The key is upper-cased because ltabReadColumns looks fields up by the upper-cased column
        // name.
        cat[upper(f.name)] = f;
    }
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
        // SQLite decides which columns exist. A catalogue entry whose column is gone is never
        // looked up, and so drops out of the result.
        auto c = cat.find(upper(name));
        FieldDef f;
        if (c != cat.end()) {
            f = c->second;
            // The spelling comes from SQLite's column, even where the catalogue writes the name in
            // another case.
            f.name = name;
        } else {
            auto decl = sqlite3_column_text(st, 1);
            f.name = name;
            // typeFromDecl may also set the size through the pointer; a size still at 0 afterwards
            // takes the default of the type.
            f.type = typeFromDecl(decl ? reinterpret_cast<const char*>(decl) : "", &f.size);
            if (f.size == 0) f.size = defaultSize(f.type);
            f.allowZeroLength = true;
        }
        // Ordinals are counted afresh from 0 in SQLite's column order, so a gap left by a removed
        // column does not show.
        f.ordinal = ord++;
        // pk is 1 for the first column of the primary key, and the attribute comes from the
        // field's definition. The size is read before push_back, so it is the position this field
        // is about to take.
        if (sqlite3_column_int(st, 2) == 1 && (f.attributes & fattr::AutoIncrField))
            t.rowidField = static_cast<int>(t.fields.size());
        t.fields.push_back(f);
    }
}

// The condition of a partial index from its CREATE INDEX text: what
// follows WHERE after the closed column list ("" for none).
std::string ltabIndexWhere(const std::string& sql)
{
    // Counts parentheses from the first one to find where the column list closes. For CREATE INDEX
    // i ON t ("a)b") WHERE x > 0 the one inside the quotes is skipped, and the result is "x > 0".
    std::size_t at = sql.find('(');
    if (at == std::string::npos) return {};
    int depth = 0;
    char quote = 0;
    for (; at < sql.size(); ++at) {
        const char c = sql[at];
        // A doubled quote inside a name needs no case of its own: the first closes the quoted part
        // and the second opens it again at once.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'' || c == '`' || c == '[') {
            quote = c == '[' ? ']' : c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            break;
        }
    }
    // The end was reached without the list being closed, so there is nothing to read after it.
    if (at >= sql.size()) return {};
    std::string rest = sql.substr(at + 1);
    const std::size_t start = rest.find_first_not_of(" \t\r\n");
    if (start == std::string::npos || upper(rest.substr(start, 5)) != "WHERE") return {};
    rest = rest.substr(start + 5);
    const std::size_t b = rest.find_first_not_of(" \t\r\n"), e = rest.find_last_not_of(" \t\r\n;");
    return b == std::string::npos ? std::string() : rest.substr(b, e - b + 1);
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
        // SQLite gives no name for a key part that is an expression. An index made only of
        // expressions ends with no fields, and ltabReadIndexes then leaves it out.
        if (!n) continue;
        ix.fields.push_back(IndexField{reinterpret_cast<const char*>(n), sqlite3_column_int(st, 1) != 0});
    }
    st.release();
    Stmt nm = ws.prepare("SELECT name, sql FROM " + quoteIdent(alias) + ".sqlite_master WHERE type='index' AND name = ? COLLATE NOCASE", kDb);
    sqlite3_bind_text(nm, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    if (ws.stepRead(nm, kDb)) {
        ix.sqlName = reinterpret_cast<const char*>(sqlite3_column_text(nm, 0));
        auto sq = sqlite3_column_text(nm, 1);
        // SQLite stores the text of an index with the normalized beginning CREATE UNIQUE INDEX, so
        // testing the prefix is enough. The text is NULL for indexes that SQLite makes itself for
        // a constraint.
        ix.unique = sq && upper(reinterpret_cast<const char*>(sq)).rfind("CREATE UNIQUE", 0) == 0;
        if (sq) ix.where = ltabIndexWhere(reinterpret_cast<const char*>(sq));
    }
    ix.name = ix.sqlName;
    return ix;
}

// The table's indexes: the catalogue's where it describes them and they still
// exist, then those made by plain SQL. `sqlIndexes`: the table's indexes in
// SQLite's own list, by upper-cased name, each with its CREATE text.
void ltabReadIndexes(WorkspaceImpl& ws, const std::string& alias, TableInfo& t, bool haveCatalogue,
                     const std::map<std::string, std::string>& sqlIndexes)
{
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
            // A primary key counts as unique whatever the isunique column says.
            ix.unique = sqlite3_column_int(st, 4) != 0 || ix.primary;
            ix.ignoreNulls = sqlite3_column_int(st, 5) != 0;
            ix.required = sqlite3_column_int(st, 6) != 0;
            const auto made = sqlIndexes.find(upper(ix.sqlName));
            if (made == sqlIndexes.end()) continue;  // dropped behind the layer's back
            // The catalogue has no column for the condition of a partial index, so it is taken
            // from SQLite's CREATE text.
            ix.where = ltabIndexWhere(made->second);
            seen.insert(upper(ix.sqlName));
            t.indexes.push_back(ix);
        }
    }
    // Indexes made by plain SQL.
    for (auto& entry : sqlIndexes) {
        const std::string& name = entry.first;
        // Skips what the catalogue has already described and the indexes SQLite makes itself for
        // UNIQUE and PRIMARY KEY constraints. The names here are upper-cased, hence the capitals
        // in the prefix.
        if (seen.count(name) || name.rfind("SQLITE_AUTOINDEX", 0) == 0) continue;
        IndexDef ix = ltabPlainSqlIndex(ws, alias, name);
        if (!ix.fields.empty()) t.indexes.push_back(ix);
    }
}

}  // namespace

// Gives null where no table or view has the name, and also for the catalogue's own tables. The
// order of steps matters: sqlTable must be set before the helpers run, since they bind it in their
// queries.
std::shared_ptr<TableInfo> loadTable(WorkspaceImpl& ws, const std::string& alias, const std::string& table)
{
    auto t = std::make_shared<TableInfo>();
    std::string createSql;
    bool found = false, haveCatalogue = false;
    // The table, whether the file keeps a catalogue, and the indexes, in one
    // pass over SQLite's list: a file's list runs to some two hundred entries,
    // and each table's first use in a session reads it.
    struct IndexRow {
        std::string table, name, sql;
    };
    std::vector<IndexRow> indexRows;
    {
        // The fifth column repeats the name test, so that the loop can tell the table asked for
        // from the _kd_fields row and the index rows that the same query brings.
        Stmt st = ws.prepare("SELECT type, name, tbl_name, sql, type IN ('table','view') AND name = ?1 COLLATE NOCASE FROM " +
                                 quoteIdent(alias) +
                                 ".sqlite_master WHERE (type IN ('table','view') AND name = ?1 COLLATE NOCASE) OR "
                                 "(type = 'table' AND name = '_kd_fields') OR (type = 'index' AND tbl_name = ?1 COLLATE NOCASE)",
                             kDb);
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (ws.stepRead(st, kDb)) {
            // sql is NULL for the indexes SQLite makes itself, and a std::string cannot be built
            // from a null pointer.
            const auto text = [&](int c) {
                auto v = sqlite3_column_text(st, c);
                return v ? std::string(reinterpret_cast<const char*>(v)) : std::string();
            };
            const std::string type = text(0), name = text(1);
            if (type == "table" && name == "_kd_fields") haveCatalogue = true;
            if (sqlite3_column_int(st, 4) != 0) {
                // SQLite's names are unique without regard to case: one table or view answers.
                found = true;
                t->sqlTable = name;
                createSql = text(3);
            } else if (type == "index") {
                indexRows.push_back({text(2), name, text(3)});
            }
        }
    }
    if (!found) return nullptr;
    if (isCatalogueTable(t->sqlTable)) return nullptr;
    t->name = t->sqlTable;
    t->schema = alias;
    // Only the indexes of the table as SQLite spells it, as a read by its own name gives.
    std::map<std::string, std::string> sqlIndexes;
    for (const IndexRow& ix : indexRows)
        if (ix.table == t->sqlTable) sqlIndexes[upper(ix.name)] = ix.sql;
    std::map<std::string, FieldDef> cat;
    // Without a catalogue the map stays empty, and ltabReadColumns then types each column by its
    // declaration.
    if (haveCatalogue) cat = ltabCatalogueFields(ws, alias, *t);
    ltabReadColumns(ws, alias, *t, cat);
    // Needs the fields already in place, as it works on t->fields with the table's CREATE text.
    readValidation(createSql, t->fields);
    ltabReadIndexes(ws, alias, *t, haveCatalogue, sqlIndexes);
    return t;
}

namespace {

// Writes a default as SQL text. Empty text means that the value has no literal form here, and
// columnDdl then writes no DEFAULT clause.
std::string literal(const Variant& v)
{
    if (v.isEmpty() || v.isNull()) return {};
    switch (v.type()) {
    // True is written as -1, not as the 1 that SQLite's own TRUE stands for.
    case VarType::Boolean: return v.toBool() ? "-1" : "0";
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::LongLong: return std::to_string(v.toLongLong());
    case VarType::Currency: return std::get<Currency>(v.storage()).toString();
    case VarType::Single:
    case VarType::Double: {
        char buf[64];
        // Seventeen significant digits are enough for any double to read back as the same value;
        // 0.1 is written as 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", v.toDouble());
        return buf;
    }
    case VarType::String: {
        std::string s = "'";
        for (char c : std::get<std::string>(v.storage())) {
            // A quote inside the text is doubled, so O'Brien becomes 'O''Brien' and does not end
            // the literal early.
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
    // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY. The
    // early return means that such a column gets no default, size check or validation rule.
    if (rowidAlias) return s + "INTEGER PRIMARY KEY AUTOINCREMENT";
    s += declType(f.type, f.size);
    // Comparisons and indexes on the column then ignore case, which in SQLite's NOCASE covers the
    // ASCII letters only.
    if (f.type == DataType::Text || f.type == DataType::Memo) s += " COLLATE NOCASE";
    // Literal defaults also serve plain SQL inserts; the layer applies them itself.
    std::string lit = literal(f.defaultValue);
    if (!lit.empty() && lit[0] == '-') lit = "(" + lit + ")";
    if (!lit.empty()) s += " DEFAULT " + lit;
    // Plain SQL writes meet the same limits as recordset updates.
    const std::string q = quoteIdent(f.name);
    // length counts characters, not bytes, for text. A null passes, because SQLite rejects a row
    // only where a CHECK is false, not where it is null; the same holds for the test against ''
    // below.
    if (f.type == DataType::Text && f.size > 0)
        s += " CONSTRAINT " + quoteIdent("kd_size_" + f.name) + " CHECK (length(" + q + ") <= " + std::to_string(f.size) + ")";
    if ((f.type == DataType::Text || f.type == DataType::Memo) && !f.allowZeroLength)
        s += " CONSTRAINT " + quoteIdent("kd_azl_" + f.name) + " CHECK (" + q + " <> '')";
    // keyPart is set by markKeyFields, which therefore has to run before createTable builds the
    // columns.
    if (f.keyPart) s += " NOT NULL";
    if (!f.validationRule.empty()) s += validationConstraint(table, f);
    return s;
}

}  // namespace

void insertFieldCatalogue(WorkspaceImpl& ws, const std::string& alias, const std::string& table, const FieldDef& f)
{
    // The primary key of _kd_fields is table and name without regard to case, so writing the same
    // field again replaces its row.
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
            // If the conversion fails the assignment never happens, and the default is stored as
            // it was given.
            d = coerce(f, d, kTd, false);
        } catch (const Error&) {
        }
    }
    bindValue(st, 9, d);
    ws.stepWrite(st, kTd);
}

namespace {

// Only Text and Binary keep a size of their own. Text of 30 stays 30 and Text of 0 takes the
// default, while a Long given as 50 gets the fixed size of its type.
FieldDef normalized(FieldDef f)
{
    if (f.size <= 0) f.size = defaultSize(f.type);
    if (f.type != DataType::Text && f.type != DataType::Binary) f.size = defaultSize(f.type);
    return f;
}

}  // namespace

// Call this before createTable, which turns the mark into NOT NULL. Names are matched without
// regard to case, and a key name without a field is passed over here.
void markKeyFields(TableDefImpl& def, const std::vector<std::vector<IndexField>>& primaryKeys)
{
    for (auto& key : primaryKeys)
        for (auto& k : key)
            for (auto& f : def.fields)
                if (iequals(f->def.name, k.name)) f->def.keyPart = true;
}

// An empty schema means the database's own file. The table, its catalogue rows and its attributes
// are written within one atomically block, and def takes over the adjusted fields only afterwards.
void createTable(DatabaseImpl& db, TableDefImpl& def, const std::string& schema)
{
    auto& ws = *db.ws;
    const std::string& in = schema.empty() ? db.alias : schema;
    if (def.fields.empty()) throw Error(3285 - 1, kTd, "The table '" + def.name + "' has no fields.");
    std::string ddl = "CREATE TABLE " + qualified(in, def.name) + " (";
    bool rowidTaken = false;
    std::vector<FieldDef> defs;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        // Works on copies, so def still holds what the caller gave if a later step throws.
        FieldDef f = normalized(def.fields[i]->def);
        f.ordinal = static_cast<int>(i);
        bool rowidAlias = false;
        // A SQLite table can have only one rowid alias. The first Long counter field takes it, and
        // any other field that asks to be a counter loses the attribute and becomes an ordinary
        // column.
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
        // The scratch schema starts each connection empty, its catalogue too.
        if (!schema.empty()) ensureCatalogue(ws, in);
        ws.exec(ddl, kTd);
        // A table of the same name dropped by plain SQL leaves its catalogue rows behind, and they
        // would otherwise describe the new table.
        for (const char* cat : {"_kd_fields", "_kd_indexes", "_kd_tables"}) {
            Stmt st = ws.prepare("DELETE FROM " + qualified(in, cat) + " WHERE " +
                                     (std::string(cat) == "_kd_tables" ? "name" : "tbl") + " = ?",
                                 kTd);
            sqlite3_bind_text(st, 1, def.name.c_str(), -1, SQLITE_TRANSIENT);
            ws.stepWrite(st, kTd);
        }
        for (auto& f : defs) insertFieldCatalogue(ws, in, def.name, f);
        // No row is written for attributes of 0.
        if (def.attributes != 0) {
            Stmt st = ws.prepare("INSERT INTO " + qualified(in, "_kd_tables") + "(name, attributes) VALUES (?, ?)", kTd);
            sqlite3_bind_text(st, 1, def.name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(st, 2, def.attributes);
            ws.stepWrite(st, kTd);
        }
    });
    // Runs only if the block above did not throw. The caller's fields then show the sizes,
    // ordinals and attributes that were really written.
    for (std::size_t i = 0; i < defs.size(); ++i) {
        def.fields[i]->def = defs[i];
        def.fields[i]->appended = true;
    }
    db.schemaChanged();
}

// f is taken by value, because its size, attributes and ordinal are adjusted before it is written.
void addField(DatabaseImpl& db, TableInfo& t, FieldDef f)
{
    auto& ws = *db.ws;
    if (t.fieldIndex(f.name) >= 0) throw Error(3191, kTd, "Cannot define field more than once.");
    f = normalized(f);
    f.attributes &= ~fattr::AutoIncrField;  // a counter can only be made with the table
    // The new column comes last in SQLite as well, so its ordinal is the present number of fields.
    f.ordinal = static_cast<int>(t.fields.size());
    atomically(ws, kTd, [&] {
        ws.exec("ALTER TABLE " + t.qname() + " ADD COLUMN " + columnDdl(f, false, t.name), kTd);
        ensureCatalogue(ws, t.schema);
        insertFieldCatalogue(ws, t.schema, t.sqlTable, f);
    });
    // The table in memory changes only after the file has. fieldsChanged must follow the
    // push_back, since the lookups and SQL texts held in made were built from the shorter list.
    t.fields.push_back(f);
    t.fieldsChanged();
    db.schemaChanged();
}

void addIndex(WorkspaceImpl& ws, TableInfo& t, IndexDef ix)
{
    if (ix.name.empty()) fail(err::InvalidArgument, kIdx, {}, "Invalid argument.");
    if (t.index(ix.name)) fail(err::IndexExists, kIdx, ix.name, "Index already exists.");
    if (ix.fields.empty()) throw Error(3283 - 2, kIdx, "The index '" + ix.name + "' has no fields.");
    // The check reads t.indexes, so t must describe the table as it is now.
    if (ix.primary)
        for (auto& o : t.indexes)
            if (o.primary) throw Error(3283, kIdx, "Primary key already exists.");
    std::string cols;
    for (auto& f : ix.fields) {
        int fi = t.fieldIndex(f.name);
        if (fi < 0) fail(err::ItemNotFoundInCollection, kIdx, f.name, "Item not found in this collection.");
        // The caller's spelling gives way to the field's own, so the catalogue and the CREATE
        // INDEX text name the column alike.
        f.name = t.fields[static_cast<std::size_t>(fi)].name;
        if (!cols.empty()) cols += ", ";
        cols += quoteIdent(f.name) + (f.descending ? " DESC" : "");
    }
    // Must come before the CREATE text is built, as the primary key is enforced through a UNIQUE
    // index.
    if (ix.primary) ix.unique = true;
    // SQLite index names are per file: make one that no other table uses.
    std::string base = t.sqlTable + "__" + ix.name;
    ix.sqlName = base;
    // Index ByDate of table Orders becomes Orders__ByDate; if that is taken, Orders__ByDate_2 and
    // then _3 are tried. The query looks at names of every type, because tables and indexes share
    // one set of names in SQLite.
    for (int n = 2;; ++n) {
        Stmt st = ws.prepare("SELECT count(*) FROM " + quoteIdent(t.schema) + ".sqlite_master WHERE name = ? COLLATE NOCASE", kIdx);
        sqlite3_bind_text(st, 1, ix.sqlName.c_str(), -1, SQLITE_TRANSIENT);
        if (!ws.stepRead(st, kIdx) || sqlite3_column_int(st, 0) == 0) break;
        ix.sqlName = base + "_" + std::to_string(n);
    }
    atomically(ws, kIdx, [&] {
        // In CREATE INDEX the schema goes before the index name; SQLite does not accept it before
        // the table name.
        ws.exec(std::string("CREATE ") + (ix.unique ? "UNIQUE " : "") + "INDEX " + qualified(t.schema, ix.sqlName) +
                    " ON " + quoteIdent(t.sqlTable) + " (" + cols + ")" +
                    (ix.where.empty() ? std::string() : " WHERE " + ix.where),
                kIdx);
        ensureCatalogue(ws, t.schema);
        // The ordinal is one more than the largest in the whole catalogue, starting at 1.
        // ltabReadIndexes sorts by it, so the indexes of a table come back in the order they were
        // made.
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
    // An index made by plain SQL has no catalogue row, and the DELETE then simply removes nothing.
    atomically(ws, kIdx, [&] {
        ws.exec("DROP INDEX " + qualified(t.schema, it->sqlName), kIdx);
        Stmt st = ws.prepare("DELETE FROM " + qualified(t.schema, "_kd_indexes") + " WHERE tbl = ? AND name = ?", kIdx);
        sqlite3_bind_text(st, 1, t.sqlTable.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, it->name.c_str(), -1, SQLITE_TRANSIENT);
        ws.stepWrite(st, kIdx);
    });
    // The entry can go only now, because the block above still reads its names through the
    // iterator. If that block throws, the list in memory keeps the index.
    t.indexes.erase(it);
    ++ws.schemaVersion;
}

}  // namespace detail
}  // namespace dao
