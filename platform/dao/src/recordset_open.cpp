// Opening a recordset: a table by name, or a query whose result columns
// are described (and remembered for a kept statement) and whose rows are
// read as a keyset, a snapshot or forward only.

#include "recordset_impl.h"

#include <cstring>

namespace dao {
namespace detail {

namespace {

bool looksLikeSql(const std::string& s)
{
    if (s.find(' ') != std::string::npos) return true;
    auto i = s.find_first_not_of(" \t\r\n(");
    if (i == std::string::npos) return false;
    const std::string_view rest = std::string_view(s).substr(i);
    const auto starts = [&](std::string_view w) { return rest.size() >= w.size() && iequals(rest.substr(0, w.size()), w); };
    return starts("SELECT") || starts("WITH") || starts("VALUES");
}

bool hasWord(const std::string& upperSql, const char* word)
{
    const std::size_t n = std::strlen(word);
    for (std::size_t p = upperSql.find(word); p != std::string::npos; p = upperSql.find(word, p + 1)) {
        const bool before = p == 0 || !(std::isalnum(static_cast<unsigned char>(upperSql[p - 1])) || upperSql[p - 1] == '_');
        const bool after = p + n >= upperSql.size() ||
                           !(std::isalnum(static_cast<unsigned char>(upperSql[p + n])) || upperSql[p + n] == '_');
        if (before && after) return true;
    }
    return false;
}

std::shared_ptr<TableInfo> baseTable(DatabaseImpl& db, const std::string& schema, const std::string& table)
{
    if (schema == db.alias) return db.tableInfo(table);
    for (auto& [k, l] : db.links)
        if (l.alias == schema && iequals(l.source, table)) return db.tableInfo(l.localName);
    return loadTable(*db.ws, schema, table);
}

void bindAll(sqlite3_stmt* st, const std::vector<Variant>& params, int offset = 0)
{
    const int n = sqlite3_bind_parameter_count(st);
    if (n - offset > static_cast<int>(params.size()))
        throw Error(3061, kRs, "Too few parameters. Expected " + std::to_string(n - offset) + ".");
    for (int i = offset; i < n; ++i) bindValue(st, i + 1, params[static_cast<std::size_t>(i - offset)]);
}

}  // namespace

namespace {
std::shared_ptr<RecordsetImpl> openRecordsetAt(const std::shared_ptr<DatabaseImpl>& db, const std::string& source,
                                               RecordsetType type, int options, const std::vector<Variant>& params,
                                               bool onFirst);
}

std::shared_ptr<RecordsetImpl> openRecordsetImpl(const std::shared_ptr<DatabaseImpl>& db, const std::string& source,
                                                 RecordsetType type, int options, const std::vector<Variant>& params)
{
    return openRecordsetAt(db, source, type, options, params, true);
}

std::shared_ptr<RecordsetImpl> openTableSought(const std::shared_ptr<DatabaseImpl>& db, const std::string& table,
                                               const std::string& index, SeekOp op, const std::vector<Variant>& keys)
{
    // Sought at once: the first row is not read on the way.
    auto rs = openRecordsetAt(db, table, RecordsetType::Table, opt::None, {}, false);
    try {
        rs->useIndex(index);
        rs->seek(op, keys);
    } catch (...) {
        Recordset(rs).close();
        throw;
    }
    return rs;
}

namespace {
// A table opened by name: its rows straight from the table, its fields as the table holds them.
std::shared_ptr<RecordsetImpl> rsOpenWholeTable(DatabaseImpl& db, std::shared_ptr<RecordsetImpl> rs,
                                                const std::shared_ptr<TableInfo>& info, bool writable, bool onFirst)
{
    rs->kind = Kind::Table;
    rs->base = info;
    if (!info->writes) info->writes = writeCounter(db.ws->pathOfAlias(info->schema), info->sqlTable);
    if (!info->writesList) info->writesList = std::make_shared<const std::vector<const std::uint64_t*>>(1, info->writes);
    rs->readCounts = info->writesList;
    rs->fields.list = info->sharedFields();
    rs->native.list = info->sharedNative();
    rs->baseCol.list = info->sharedBaseCols();
    rs->colList = info->sharedColumnList();
    rs->updatable = writable;
    rs->makeFields();
    if (onFirst) rs->moveFirst();
    db.recordsets.push_back(rs);
    return rs;
}

void rsOpenDescribeColumns(DatabaseImpl& db, RecordsetImpl& rs, const std::string& text, sqlite3_stmt* desc,
                           int ncol, std::shared_ptr<TableInfo>& info, bool& singleTable)
{
    ResultColumns cols;
    describeResultColumns(db, text, desc, ncol, cols, info, singleTable);
    rs.fields.list = std::move(cols.fields);
    rs.native.list = std::move(cols.native);
    rs.baseCol.list = std::move(cols.baseCol);
}
}  // namespace

void describeResultColumns(DatabaseImpl& db, const std::string& text, sqlite3_stmt* desc, int ncol,
                           ResultColumns& out, std::shared_ptr<TableInfo>& info, bool& singleTable)
{
    std::vector<SourceColumn> typed;  // result columns as the SQL typing saw them
    db.rewrite(text, &typed);
    std::string oSchema, oTable;
    singleTable = ncol > 0;
    std::vector<std::string> origins;
    for (int c = 0; c < ncol; ++c) {
        const char* d = sqlite3_column_database_name(desc, c);
        const char* t = sqlite3_column_table_name(desc, c);
        const char* o = sqlite3_column_origin_name(desc, c);
        if (!d || !t || !o) {
            singleTable = false;
            origins.emplace_back();
            continue;
        }
        if (c == 0) {
            oSchema = d;
            oTable = t;
        } else if (oSchema != d || oTable != t) {
            singleTable = false;
        }
        origins.emplace_back(o);
    }
    if (!oTable.empty()) {
        try {
            info = baseTable(db, oSchema, oTable);
        } catch (const Error&) {
            info.reset();
        }
    }
    auto described = std::vector<FieldDef>();
    std::vector<bool> nativeCols;
    std::vector<int> baseCols;
    for (int c = 0; c < ncol; ++c) {
        FieldDef f;
        f.name = sqlite3_column_name(desc, c);
        bool nat = true;
        int bc = -1;
        const char* d = sqlite3_column_database_name(desc, c);
        const char* t = sqlite3_column_table_name(desc, c);
        if (info && d && t && oSchema == d && oTable == t && !origins[static_cast<std::size_t>(c)].empty()) {
            bc = info->fieldIndex(origins[static_cast<std::size_t>(c)]);
            if (bc >= 0) {
                std::string nm = f.name;
                f = info->fields[static_cast<std::size_t>(bc)];
                f.name = nm;
                nat = false;
            }
        }
        if (nat) {
            if (const char* dt = sqlite3_column_decltype(desc, c)) {
                f.type = typeFromDecl(dt, &f.size);
                nat = false;
            } else if (typed.size() == static_cast<std::size_t>(ncol) && typed[static_cast<std::size_t>(c)].known &&
                       typed[static_cast<std::size_t>(c)].type == DataType::Currency) {
                // An expression over money (a total, a difference) reads back as money.
                f.type = DataType::Currency;
                f.size = defaultSize(DataType::Currency);
                nat = false;
            }
        }
        described.push_back(f);
        nativeCols.push_back(nat);
        baseCols.push_back(singleTable ? bc : -1);
    }
    out.fields = std::make_shared<const std::vector<FieldDef>>(std::move(described));
    out.native = std::make_shared<const std::vector<bool>>(std::move(nativeCols));
    out.baseCol = std::make_shared<const std::vector<int>>(std::move(baseCols));
}

namespace {

// What an earlier open of the same kept statement worked out about its
// columns, while the statement, the schema and its table are as they were then.
DatabaseImpl::Described* rsOpenFindKnownColumns(DatabaseImpl& db, const std::string& sql, sqlite3_stmt* desc, int ncol,
                                                int reprepared)
{
    auto seen = db.described.find(sql);
    if (seen != db.described.end() && seen->second.stmt == desc && seen->second.reprepared == reprepared &&
        seen->second.schemaVersion == db.ws->schemaVersion && seen->second.fields && seen->second.fields->size() == static_cast<std::size_t>(ncol) &&
        (!seen->second.info || db.schemaCookie(seen->second.info->schema) == seen->second.schemaCookie))
        return &seen->second;
    return nullptr;
}

// Keeps what was worked out about a kept statement's columns, for the next open of the same text.
DatabaseImpl::Described* rsOpenRememberColumns(DatabaseImpl& db, const ResultColumns& cols, const std::string& sql,
                                               sqlite3_stmt* desc, int reprepared, bool singleTable,
                                               const std::shared_ptr<TableInfo>& info)
{
    if (db.described.size() > 1000) db.described.clear();
    auto& known = db.described[sql];
    known = DatabaseImpl::Described();
    known.stmt = desc;
    known.reprepared = reprepared;
    known.schemaVersion = db.ws->schemaVersion;
    known.schemaCookie = info ? db.schemaCookie(info->schema) : 0;
    known.fields = cols.fields;
    known.native = cols.native;
    known.baseCol = cols.baseCol;
    known.singleTable = singleTable;
    known.info = info;
    return &known;
}

// The result's fields: those an earlier open of the same kept statement
// worked out, else described afresh and, for a kept statement, remembered.
DatabaseImpl::Described* rsOpenColumns(DatabaseImpl& db, RecordsetImpl& rs, const std::string& text,
                                       const std::string& sql, sqlite3_stmt* desc, int ncol, bool kept, int reprepared,
                                       std::shared_ptr<TableInfo>& info, bool& singleTable)
{
    if (DatabaseImpl::Described* known = kept ? rsOpenFindKnownColumns(db, sql, desc, ncol, reprepared) : nullptr) {
        rs.fields.list = known->fields;
        rs.native.list = known->native;
        rs.baseCol.list = known->baseCol;
        singleTable = known->singleTable;
        info = known->info;
        return known;
    }
    rsOpenDescribeColumns(db, rs, text, desc, ncol, info, singleTable);
    if (!kept) return nullptr;
    return rsOpenRememberColumns(db, ResultColumns{rs.fields.list, rs.native.list, rs.baseCol.list}, sql, desc,
                                 reprepared, singleTable, info);
}

}  // namespace

void knownResultColumns(DatabaseImpl& db, const std::string& text, const std::string& sql, sqlite3_stmt* desc,
                        bool kept, ResultColumns& out)
{
    const int ncol = sqlite3_column_count(desc);
    const int reprepared = sqlite3_stmt_status(desc, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (DatabaseImpl::Described* known = kept ? rsOpenFindKnownColumns(db, sql, desc, ncol, reprepared) : nullptr) {
        out.fields = known->fields;
        out.native = known->native;
        out.baseCol = known->baseCol;
        return;
    }
    std::shared_ptr<TableInfo> info;
    bool singleTable = false;
    describeResultColumns(db, text, desc, ncol, out, info, singleTable);
    if (kept) rsOpenRememberColumns(db, out, sql, desc, reprepared, singleTable, info);
}

namespace {

struct RsOpenKeysetPlan {
    bool keyset = false;
    // The rowid query: the one kept for the text, else `madeKsql`.
    const std::string* keptKsql = nullptr;
    std::string madeKsql;
    const std::string& ksql() const { return keptKsql ? *keptKsql : madeKsql; }
    std::shared_ptr<const std::string> fetch;
};

// Whether a dynaset can keep only rowids (a plain select over one table, every
// column a base column), with the rowid query and the one-row fetch.
RsOpenKeysetPlan rsOpenPlanKeyset(RecordsetImpl& rs, const std::string& sql, int ncol, bool singleTable,
                                  const std::shared_ptr<TableInfo>& info, DatabaseImpl::Described* knownHere)
{
    RsOpenKeysetPlan plan;
    if (knownHere && knownHere->keysetKnown) {
        plan.keyset = knownHere->keyset;
        plan.keptKsql = &knownHere->keysetSql;
        plan.fetch = knownHere->fetchSql;
        return plan;
    }
    const std::string up = upper(sql);
    plan.keyset = singleTable && info && !info->fields.empty() && !hasWord(up, "DISTINCT") && !hasWord(up, "GROUP") &&
                  !hasWord(up, "UNION") && !hasWord(up, "JOIN") && !hasWord(up, "EXCEPT") &&
                  !hasWord(up, "INTERSECT") && !hasWord(up, "LIMIT") &&
                  std::all_of(rs.baseCol.begin(), rs.baseCol.end(), [](int b) { return b >= 0; });
    if (plan.keyset) {
        const auto p = up.find("SELECT");
        plan.madeKsql = sql.substr(0, p + 6) + " _rowid_ AS __kd_rowid, " + sql.substr(p + 6);
        std::string list;
        for (int c = 0; c < ncol; ++c)
            list += (c ? ", " : "") + quoteIdent(info->fields[static_cast<std::size_t>(rs.baseCol[static_cast<std::size_t>(c)])].name);
        plan.fetch = std::make_shared<const std::string>("SELECT " + list + " FROM " + info->qname() + " WHERE rowid = ?");
    }
    if (knownHere) {
        knownHere->keysetKnown = true;
        knownHere->keyset = plan.keyset;
        knownHere->keysetSql = plan.madeKsql;
        knownHere->fetchSql = plan.fetch;
    }
    return plan;
}

// Only the rowids are kept; each row is read when visited. False when the rowid
// query does not prepare (not a plain select after all): the caller reads a snapshot.
bool rsOpenReadKeys(WorkspaceImpl& ws, RecordsetImpl& rs, RsOpenKeysetPlan& plan, const std::vector<Variant>& params,
                    const std::shared_ptr<TableInfo>& info, bool writable)
{
    Stmt ks;
    try {
        ks = ws.prepare(plan.ksql(), kRs);
    } catch (const Error&) {
        ks = Stmt();
    }
    if (!ks.get()) return false;
    bindAll(ks, params);
    rs.kind = Kind::Keyset;
    rs.base = info;
    // The rowid query selects the row's columns after the rowid: the first
    // row, where the recordset stands once open, is kept as read with the
    // keys rather than read again by its rowid.
    const std::size_t ncol = rs.fields.size();
    const bool rowAlongside = static_cast<std::size_t>(sqlite3_column_count(ks)) == ncol + 1;
    while (ws.stepRead(ks, kRs)) {
        rs.keys.push_back(sqlite3_column_int64(ks, 0));
        if (rs.keys.size() != 1 || !rowAlongside) continue;
        rs.krow.rowid = rs.keys.front();
        rs.krow.vals.clear();
        for (std::size_t c = 0; c < ncol; ++c) rs.krow.vals.push_back(readNative(ks, static_cast<int>(c) + 1));
        rs.keyRowRead();
        rs.krowPreloaded = true;
    }
    rs.fetchSql = std::move(plan.fetch);
    rs.updatable = writable;
    rs.makeFields();
    rs.moveFirst();
    return true;
}

// Snapshot: the rows as they are now, read from st (already stepped once when firstRowRead).
void rsOpenReadSnapshot(WorkspaceImpl& ws, RecordsetImpl& rs, Stmt st, bool firstRowRead, bool firstRow,
                        const std::vector<Variant>& params, int ncol, DatabaseImpl::Described* knownHere)
{
    rs.kind = Kind::Static;
    {
        bool more = firstRow;
        if (!firstRowRead) {
            bindAll(st, params);
            more = ws.stepRead(st, kRs);
        }
        // One block for every row's cells: no allocation a row.
        Window& rows = rs.rows;
        rows.ncol = static_cast<std::size_t>(ncol);
        if (more && knownHere && knownHere->rowsLastRead > 0) {
            rows.ids.reserve(knownHere->rowsLastRead);
            rows.cells.reserve(knownHere->rowsLastRead * rows.ncol);
        }
        for (; more; more = ws.stepRead(st, kRs)) {
            rows.ids.push_back(static_cast<sqlite3_int64>(rows.ids.size()));
            for (int c = 0; c < ncol; ++c)
                rows.cells.push_back(rs.native[static_cast<std::size_t>(c)] ? readNative(st, c)
                                                                            : readValue(st, c, rs.fields[static_cast<std::size_t>(c)].type));
        }
        // A loop over accounts opens the same text again and again; a large
        // read once does not make every later one take as much room.
        constexpr std::size_t kSnapshotRowsKept = 1024;
        if (knownHere) knownHere->rowsLastRead = std::min(rows.ids.size(), kSnapshotRowsKept);
    }
    rs.updatable = false;
    if (knownHere && knownHere->noBase && knownHere->noBase->size() == rs.baseCol.size()) {
        rs.baseCol.list = knownHere->noBase;
    } else {
        rs.baseCol.list = std::make_shared<const std::vector<int>>(rs.baseCol.size(), -1);
        if (knownHere) knownHere->noBase = rs.baseCol.list;
    }
    rs.makeFields();
    rs.moveFirst();
}

std::shared_ptr<RecordsetImpl> openRecordsetAt(const std::shared_ptr<DatabaseImpl>& db, const std::string& source,
                                               RecordsetType type, int options, const std::vector<Variant>& params,
                                               bool onFirst)
{
    db->ensureOpen(kRs);
    auto rs = std::make_shared<RecordsetImpl>();
    rs->db = db;
    rs->type = type;
    rs->options = options;
    rs->name = source;
    rs->params = params;
    if (options & opt::ForwardOnly) type = RecordsetType::ForwardOnly;
    const bool writable = !(options & opt::ReadOnly) && !db->readOnly;
    auto& ws = *db->ws;

    if (!looksLikeSql(source)) {
        auto info = db->tableInfo(source);
        if (!info) fail(err::TableNotFound, kRs, source);
        rs->name = info->name;
        if (type == RecordsetType::Table) return rsOpenWholeTable(*db, rs, info, writable, onFirst);
    } else if (type == RecordsetType::Table) {
        fail(err::InvalidArgument, kRs, {}, "Invalid argument.");
    }

    const std::string text = looksLikeSql(source) ? source : "SELECT * FROM " + jetIdent(rs->name);
    std::size_t sqlHash = 0;
    const std::string sql = db->rewrite(text, nullptr, &rs->readCounts, &sqlHash);

    if (type == RecordsetType::ForwardOnly) {
        rs->fwd = ws.prepare(sql, sqlHash, kRs);
        bindAll(rs->fwd, params);
    }

    // Describe the result columns. A snapshot's statement is stepped first:
    // a kept statement whose table another connection has changed since
    // shows the new columns only once it has been stepped; its rows are
    // then read from the same statement.
    Stmt probe;
    sqlite3_stmt* desc = rs->fwd.get();
    bool firstRow = false;
    const bool snapshotRead = !desc && type == RecordsetType::Snapshot;
    if (!desc) {
        probe = ws.prepare(sql, sqlHash, kRs);
        desc = probe.get();
        if (snapshotRead) {
            bindAll(desc, params);
            firstRow = ws.stepRead(desc, kRs);
        }
    }
    const int ncol = sqlite3_column_count(desc);
    const bool kept = rs->fwd.get() ? rs->fwd.kept() : probe.kept();
    const int reprepared = sqlite3_stmt_status(desc, SQLITE_STMTSTATUS_REPREPARE, 0);
    std::shared_ptr<TableInfo> info;
    bool singleTable = false;
    // the entry this open may add to
    DatabaseImpl::Described* knownHere =
        rsOpenColumns(*db, *rs, text, sql, desc, ncol, kept, reprepared, info, singleTable);
    if (!snapshotRead) probe.release();

    if (type == RecordsetType::ForwardOnly) {
        rs->kind = Kind::Forward;
        rs->makeFields();
        db->recordsets.push_back(rs);
        rs->stepForward();
        return rs;
    }

    if (type == RecordsetType::Dynaset) {
        RsOpenKeysetPlan plan = rsOpenPlanKeyset(*rs, sql, ncol, singleTable, info, knownHere);
        if (plan.keyset && rsOpenReadKeys(ws, *rs, plan, params, info, writable)) {
            db->recordsets.push_back(rs);
            return rs;
        }
    }

    rsOpenReadSnapshot(ws, *rs, snapshotRead ? std::move(probe) : ws.prepare(sql, sqlHash, kRs), snapshotRead, firstRow, params,
                       ncol, knownHere);
    db->recordsets.push_back(rs);
    return rs;
}
}  // namespace

}  // namespace detail
}  // namespace dao
