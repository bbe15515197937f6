// Databases: files opened in a workspace, their tables, SQL run on them
// and the properties they keep.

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

// ---- Database -------------------------------------------------------------------------------------

namespace {
// Carries out requests on an open database file: listing, making, copying and dropping tables,
// running SQL, and reading or writing stored properties. Calls that need an open file go through
// dbOf, which yields the live DatabaseImpl or fails; the work then runs on the connection of its
// workspace. Tables are found in maps keyed by upper-cased name, and cached descriptions stand
// until the workspace's schema version moves, so code that changes a definition must end by moving
// it. Table changes of several steps run inside atomically, so that a table and its catalogue rows
// come or go together.
void appendDefined(DatabaseImpl& db, TableDefImpl& t, const std::string& schema);
// Gate for calls that need an open file: a handle never set and one already closed both raise
// ObjectClosed. The reference is good only while the caller keeps its shared pointer.
DatabaseImpl& dbOf(const std::shared_ptr<DatabaseImpl>& d)
{
    if (!d) fail(err::ObjectClosed, kDb, {}, "Object invalid or no longer set.");
    d->ensureOpen(kDb);
    return *d;
}

}  // namespace

std::string Database::name() const
{
    // Only an unset handle fails here; a closed one still tells its path.
    if (!d_) fail(err::ObjectClosed, kDb);
    return d_->path;
}
bool Database::isOpen() const { return d_ && d_->open; }

void Database::copyTo(const std::string& target) const
{
    auto& db = dbOf(d_);
    auto& ws = *db.ws;
    // SQLite refuses VACUUM inside a transaction, so this is turned down first with a message of
    // its own.
    if (ws.inTrans()) throw Error(3246, kDb, "A copy of '" + db.path + "' is taken only outside a transaction.");
    std::error_code ec;
    if (fs::exists(target, ec)) fail(3204, kDb, target);
    // The copy is built beside the target and renamed once complete, so a failed VACUUM leaves
    // nothing under the target's name. Both names share a directory, which keeps the rename within
    // one file system.
    const std::string partial = target + ".partial";
    // VACUUM INTO does not write over a file that has content, so a leftover from an interrupted
    // copy would block this one.
    fs::remove(partial, ec);
    // The alias is the layer's own; the target path is bound.
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(ws.db, ("VACUUM \"" + db.alias + "\" INTO ?").c_str(), -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, partial.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    // Finalizing a null statement does nothing, so a failed prepare may come through here too.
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
    // A second close raises ObjectClosed from dbOf, although closeAll itself returns quietly when
    // already closed.
    dbOf(d_).closeAll();
}

Workspace Database::workspace() const { return Workspace(dbOf(d_).ws); }

std::vector<TableDef> Database::tableDefs() const
{
    auto& db = dbOf(d_);
    db.refreshNames();
    // Merging both maps under the folded key gives one sorted list of the file's names and its
    // links. Scratch tables are left out, though hasTable and tableDef do find them.
    std::map<std::string, std::string> names;
    for (auto& [k, v] : db.ownTables) names[k] = v;
    for (auto& [k, l] : db.links) names[k] = l.localName;
    std::vector<TableDef> out;
    for (auto& [k, n] : names) {
        auto l = db.links.find(k);
        // An empty alias means resolveLink could not attach the file. Asking tableInfo for such a
        // link would throw and spoil the whole listing, so it is built from the link row alone,
        // without fields or indexes.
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
    // Keys are folded: "Orders" and "ORDERS" both look up "ORDERS". ownTables also holds views, so
    // a saved query's name counts as taken.
    const std::string k = upper(name);
    return db.ownTables.count(k) || db.links.count(k) || db.scratchTables.count(k);
}

TableDef Database::createTableDef(const std::string& name, long attributes, const std::string& sourceTable,
                                  const std::string& connect)
{
    // Called only for its check that the handle is open; nothing is written until the definition
    // is appended.
    dbOf(d_);
    auto t = std::make_shared<TableDefImpl>();
    t->db = d_;
    t->name = name;
    t->attributes = attributes;
    t->source = sourceTable;
    t->connect = connect;
    // This flag, not the connect string, is what sends appendTableDef down the link path.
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
        // Checked before the row is written, so that a link that fails its check is never recorded
        // in the catalogue.
        verifyLink(db, t.connect, source);
        t.source = source;
        writeLinkRow(db, t.name, t.attributes, t.connect, source);
        // Reads the new row back into links and resolves it; tableInfo below finds the linked
        // table only through that map.
        db.loadLinks();
        t.appended = true;
        auto info = db.tableInfo(t.name, false);
        if (info) {
            auto fresh = makeTableDef(d_, *info);
            t.fields = fresh->fields;
            t.indexes = fresh->indexes;
            // makeTableDef tied these fields and indexes to its own temporary definition; they
            // must point to the caller's instead.
            for (auto& f : t.fields) f->table = def.impl();
            for (auto& i : t.indexes) i->table = def.impl();
        }
        return;
    }
    appendDefined(db, t, {});
}

void Database::appendScratchTableDef(const TableDef& def)
{
    auto& db = dbOf(d_);
    auto& t = tdOf(def.impl());
    if (t.appended) fail(err::ObjectExists, kDb, t.name, "Object '" + t.name + "' already exists.");
    if (t.name.empty() || isCatalogueTable(t.name) || (t.attributes & tattr::AttachedTable))
        fail(err::InvalidArgument, kDb, {}, "Invalid argument.");
    if (hasTable(t.name)) fail(err::TableExists, kDb, t.name, "Table '" + t.name + "' already exists.");
    t.db = d_;
    const std::string key = upper(t.name);
    // Registered before the table exists because appendDefined looks it up again with tableInfo,
    // which knows scratch tables only by this map. The catch takes the name out again if the
    // making fails.
    db.scratchTables[key] = t.name;
    try {
        appendDefined(db, t, kScratchSchema);
    } catch (...) {
        db.scratchTables.erase(key);
        throw;
    }
}

namespace {
// A defined table made with its indexes, in `schema` ("" for the file).
void appendDefined(DatabaseImpl& db, TableDefImpl& t, const std::string& schema)
{
    // The table, its catalogue rows and its indexes land in one commit.
    auto pending = std::move(t.indexes);
    // A moved-from vector has no promised content, so it is emptied outright. createTable thus
    // sees a definition without indexes; they are added one by one below.
    t.indexes.clear();
    std::vector<IndexDef> made;
    try {
        atomically(*db.ws, kDb, [&] {
            createTable(db, t, schema);
            auto info = db.tableInfo(t.name, false);
            for (auto& ix : pending) {
                addIndex(*db.ws, *info, ix->def);
                // The definition is taken back from the table description after addIndex, and
                // handed to the caller's index only once everything has succeeded.
                made.push_back(info->indexes.back());
            }
        });
    } catch (...) {
        // Puts the caller's definition back as it was, so that it can be corrected and appended
        // again.
        t.indexes = std::move(pending);
        for (auto& f : t.fields) f->appended = false;
        // tableInfo may have cached the table that was just rolled back; moving the version makes
        // those entries stale.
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

}  // namespace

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
    // Entries are weak: a recordset already gone is skipped, while a living one under this name,
    // in whatever case, blocks the deletion.
    for (auto& w : db.recordsets)
        if (auto rs = w.lock(); rs && iequals(Recordset(rs).name(), name))
            fail(err::TableLockedExclusive, kDb, name);
    atomically(ws, kDb, [&] {
        bool link = !info || info->isLink;
        if (!link) ws.exec("DROP TABLE " + info->qname(), kDb);
        for (const char* cat : {"_kd_fields", "_kd_indexes", "_kd_tables"}) {
            // A link owns nothing but its _kd_tables row. A real table also loses its field and
            // index rows, in the schema it lives in, which may be the scratch one.
            if (link && std::string(cat) != "_kd_tables") continue;
            Stmt st = ws.prepare("DELETE FROM " + qualified(link ? db.alias : info->schema, cat) + " WHERE " +
                                     (std::string(cat) == "_kd_tables" ? "name" : "tbl") + " = ?",
                                 kDb);
            std::string n = link ? name : info->sqlTable;
            sqlite3_bind_text(st, 1, n.c_str(), -1, SQLITE_TRANSIENT);
            ws.stepWrite(st, kDb);
        }
    });
    db.scratchTables.erase(upper(name));
    db.loadLinks();
    // loadLinks returns early, without moving the version, when the file has no _kd_tables, so the
    // version is moved here in any case.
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
        // Must come before createTable, which makes the table from these field definitions.
        markKeyFields(t, keys);
        createTable(db, t);
        if (withRows) {
            std::string cols;
            for (auto& f : info->fields) cols += (cols.empty() ? "" : ", ") + quoteIdent(f.name);
            // The column list is spelled out on both sides, so values are matched by name and not
            // by position. The source may be a link or a scratch table; the copy lands in this
            // file.
            ws.exec("INSERT INTO " + qualified(db.alias, target) + " (" + cols + ") SELECT " + cols + " FROM " + info->qname(), kDb);
        }
        if (withIndexes) {
            // Read past the cache, since the table was made a moment ago. The indexes come after
            // the rows and so are built over the copied data.
            auto ti = db.tableInfo(target, false);
            for (auto& ix : info->indexes) addIndex(ws, *ti, ix);
        }
    });
    db.schemaChanged();
}

void detail::refuseTrailingStatements(sqlite3* db, const std::string& sql, const std::string& source)
{
    // One statement per call, as the engine had it: nothing may be skipped silently.
    sqlite3_stmt* probe = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &probe, &tail);
    sqlite3_finalize(probe);
    if (rc != SQLITE_OK) failSqlite(db, rc, source, false);
    // The tail starts after the first statement: "DELETE FROM a; " leaves only a blank and passes,
    // "DELETE FROM a; DELETE FROM b" leaves the second DELETE and raises 3142.
    if (tail && std::string(tail).find_first_not_of(" \t\r\n;") != std::string::npos)
        throw Error(3142, source, "Characters found after end of SQL statement.");
}

void Database::execute(const std::string& sqlIn, int options, const std::vector<Variant>& params)
{
    auto& db = dbOf(d_);
    auto& ws = *db.ws;
    static const std::string source(kDb);
    // Not copied: used only until the statement is prepared, before anything can forget it.
    DatabaseImpl::Rewritten& done = db.rewrittenEntry(sqlIn);
    // sql and done live in the handle's map of rewritten texts, which refreshNames empties once
    // the schema version has moved. No step that changes definitions may come before their last
    // use.
    const std::string& sql = done.sql;
    const bool ddl = done.definition;
    // The extra prepare is paid only by texts holding a semicolon. One inside a string literal
    // also leads here, but leaves no tail and passes.
    if (done.semicolon) refuseTrailingStatements(ws.db, sql, source);
    Stmt st = ws.prepare(sql, done.sqlHash, source);
    if (sqlite3_stmt_readonly(st) && !ddl) {
        throw Error(3065, source, "Cannot execute a select query.");
    }
    if (db.readOnly && !sqlite3_stmt_readonly(st)) fail(err::DatabaseReadOnly, source);
    const int n = sqlite3_bind_parameter_count(st);
    // Two markers with one value raise "Expected 2"; values beyond the markers are left unbound.
    if (n != static_cast<int>(params.size()) && n > static_cast<int>(params.size()))
        throw Error(3061, source, "Too few parameters. Expected " + std::to_string(n) + ".");
    // A number stored as it is must fit its column: refused before anything is written.
    if (!ddl && n > 0 && done.checksParams) {
        const ParamColumns& pc = done.params;
        if (std::shared_ptr<TableInfo> info = db.tableInfo(pc.table)) {
            // The fields found once for this description of the table.
            if (done.paramsIn != info) {
                // -1 stands for a marker that feeds no known column; its value is not
                // range-checked.
                done.paramFields.assign(pc.columns.size(), -1);
                for (std::size_t i = 0; i < pc.columns.size(); ++i)
                    if (!pc.columns[i].empty()) done.paramFields[i] = info->fieldIndex(pc.columns[i]);
                // Keeping the pointer also keeps that description alive, so a reloaded one can
                // never share its address and be taken for it.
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
        // The statement is given back before the version moves and the cached names go stale.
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
    // Kept as well as returned, so recordsAffected reports the same count afterwards.
    db.affected = editRowOf(db, table, values, key);
    return db.affected;
}

Variant Database::largest(const std::string& table, const std::string& field)
{
    auto& db = dbOf(d_);
    db.ensureOpen(kDb);
    const auto info = db.tableInfo(table);
    if (!info) fail(err::TableNotFound, kDb, table);
    const int fi = info->fieldIndex(field);
    if (fi < 0) fail(err::ItemNotFoundInCollection, kDb, field, "Item not found in this collection.");
    const TableInfo::MadeSql& sql = info->largestOf(static_cast<std::size_t>(fi));
    // No values to bind: lent by its ticket, its text not compared again.
    Stmt st = db.ws->prepareBindingAll(sql, kDb);
    if (!db.ws->stepRead(st, kDb)) return Variant(Null);
    // Read by the field's declared type, so that the result has the same kind of value as the
    // column.
    return readValue(st, 0, info->fields[static_cast<std::size_t>(fi)].type);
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
    // A file may have no _kd_props table until setProperty makes one, and preparing a query on a
    // missing table would be an error. Its absence simply means no property.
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
    // The type column holds the VarType number that setProperty stored, and it decides how the
    // value is read back. Strings and binaries use the long types, Memo and LongBinary.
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
    // Makes sure the catalogue is there before the insert is prepared, as the file may never have
    // held a property.
    ensureCatalogue(*db.ws, db.alias);
    Stmt st = db.ws->prepare("INSERT OR REPLACE INTO " + qualified(db.alias, "_kd_props") + "(name, type, value) VALUES (?,?,?)", kDb);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(value.type()));
    bindValue(st, 3, value);
    db.ws->stepWrite(st, kDb);
}

}  // namespace dao
