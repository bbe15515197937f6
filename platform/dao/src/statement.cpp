// Statements prepared once and run many times: what an execute or a
// forward-only open looks up by its text each time (the rewrite, the kept
// statement, the result's fields, the fields a write's values go to) is
// looked up once, and again only after a definition changed.

#include "definitions.h"
#include "internal.h"

namespace dao {
namespace detail {

namespace {
// A string once: each step and each refusal is given its source.
const std::string kStatementSource = "DAO.Statement";
}

struct StatementImpl {
    std::shared_ptr<DatabaseImpl> db;
    std::string text;  // as the program wrote it
    // The values bound, held here for a read's later steps; before st, so
    // that they outlive its release.
    std::vector<KeptCopy> kept;
    Stmt st;
    // The workspace's count of definition changes it was prepared under.
    std::uint64_t preparedAt = 0;
    int reprepared = 0;
    bool definition = false;
    bool reads = false;
    int paramCount = 0;
    // Each value's field, where a write stores it as it is (-1: none).
    std::shared_ptr<TableInfo> paramsIn;
    std::vector<int> paramFields;
    // The result, for reads.
    ResultColumns cols;
    std::size_t ncol = 0;
    std::vector<Variant> row;
    bool onRow = false;
    int lastFound = -1;
    long affected = 0;

    WorkspaceImpl& ws() const { return *db->ws; }

    void prepare()
    {
        db->ensureOpen(kStatementSource);
        st.release();
        onRow = false;
        const DatabaseImpl::Rewritten& done = db->rewrittenEntry(text);
        // Copied: a later rewrite may forget the entry.
        const std::string sql = done.sql;
        definition = done.definition;
        if (done.semicolon) refuseTrailingStatements(ws().db, sql, kStatementSource);
        const bool checks = done.checksParams;
        const ParamColumns params = done.params;
        st = ws().prepare(sql, done.sqlHash, kStatementSource);
        reads = sqlite3_stmt_readonly(st) && !definition;
        paramCount = sqlite3_bind_parameter_count(st);
        paramsIn.reset();
        paramFields.clear();
        if (!definition && paramCount > 0 && checks) {
            paramsIn = db->tableInfo(params.table);
            if (paramsIn) {
                paramFields.assign(params.columns.size(), -1);
                for (std::size_t i = 0; i < params.columns.size(); ++i)
                    if (!params.columns[i].empty()) paramFields[i] = paramsIn->fieldIndex(params.columns[i]);
            }
        }
        finalSql = sql;
        describe();
        preparedAt = ws().schemaVersion;
    }

    std::string finalSql;  // the text as rewritten

    void describe()
    {
        cols = {};
        ncol = 0;
        lastFound = -1;
        reprepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (!reads) return;
        // A statement prepared for one account of a posting is as cheap as an open.
        knownResultColumns(*db, text, finalSql, st, st.kept(), cols);
        ncol = cols.fields->size();
    }

    void ensureCurrent()
    {
        if (!db->open) fail(err::ObjectClosed, kStatementSource, {}, "Object invalid or no longer set.");
        if (!st.get() || preparedAt != ws().schemaVersion) prepare();
    }

    void stepRow()
    {
        if (!ws().stepRead(st, kStatementSource)) {
            sqlite3_reset(st);
            onRow = false;
            return;
        }
        // Another connection changed a table it reads: SQLite prepared it
        // again, and its columns are read afresh.
        if (sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0) != reprepared) describe();
        row.resize(ncol);
        const std::vector<FieldDef>& f = *cols.fields;
        const std::vector<bool>& native = *cols.native;
        for (std::size_t c = 0; c < ncol; ++c) {
            if (native[c]) readNativeInto(st, static_cast<int>(c), row[c]);
            else readValueInto(st, static_cast<int>(c), f[c].type, row[c]);
        }
        onRow = true;
    }

    void run(const std::vector<Variant>& params)
    {
        ensureCurrent();
        if (st.get()) sqlite3_reset(st);
        onRow = false;
        if (definition) {
            // Rare, and it changes what every statement sees: as execute runs it.
            st.release();
            Database(db).execute(text, opt::FailOnError, params);
            affected = db->affected;
            return;
        }
        if (paramCount > static_cast<int>(params.size()))
            throw Error(3061, kStatementSource, "Too few parameters. Expected " + std::to_string(paramCount) + ".");
        if (!reads && db->readOnly) fail(err::DatabaseReadOnly, kStatementSource);
        // A number stored as it is must fit its column: refused before anything is written.
        for (std::size_t i = 0; i < paramFields.size() && i < params.size(); ++i)
            if (paramFields[i] >= 0)
                checkRange(paramsIn->fields[static_cast<std::size_t>(paramFields[i])], params[i], kStatementSource);
        if (kept.size() < static_cast<std::size_t>(paramCount)) kept.resize(static_cast<std::size_t>(paramCount));
        for (int i = 0; i < paramCount; ++i)
            bindKeptCopy(st, i + 1, params[static_cast<std::size_t>(i)], kept[static_cast<std::size_t>(i)]);
        if (reads) {
            stepRow();
            return;
        }
        ws().stepWrite(st, kStatementSource);
        affected = static_cast<long>(sqlite3_changes(ws().db));
        db->affected = affected;
        sqlite3_reset(st);
    }

    const Variant& at(int col) const
    {
        if (!onRow) fail(err::NoCurrentRecord, kStatementSource, {}, "No current record.");
        if (col < 0 || static_cast<std::size_t>(col) >= ncol)
            fail(err::ItemNotFoundInCollection, kStatementSource, std::to_string(col), "Item not found in this collection.");
        return row[static_cast<std::size_t>(col)];
    }

    int column(std::string_view name)
    {
        if (!cols.fields) fail(err::ItemNotFoundInCollection, kStatementSource, std::string(name), "Item not found in this collection.");
        const std::vector<FieldDef>& f = *cols.fields;
        // Columns are mostly asked in the order selected: the one after the
        // last found is tried first.
        const std::size_t next = static_cast<std::size_t>(lastFound + 1);
        if (next < f.size() && f[next].name == name) return lastFound = static_cast<int>(next);
        for (std::size_t c = 0; c < f.size(); ++c)
            if (f[c].name == name) return lastFound = static_cast<int>(c);
        for (std::size_t c = 0; c < f.size(); ++c)
            if (iequals(f[c].name, name)) return lastFound = static_cast<int>(c);
        fail(err::ItemNotFoundInCollection, kStatementSource, std::string(name), "Item not found in this collection.");
    }
};

}  // namespace detail

using namespace detail;

namespace {
StatementImpl& stmtOf(const std::shared_ptr<StatementImpl>& d)
{
    if (!d) fail(err::ObjectClosed, kStatementSource, {}, "Object invalid or no longer set.");
    return *d;
}
}  // namespace

Statement Database::prepare(const std::string& sql)
{
    if (!impl()) fail(err::ObjectClosed, kDb, {}, "Object invalid or no longer set.");
    auto s = std::make_shared<StatementImpl>();
    s->db = impl();
    s->text = sql;
    s->prepare();
    return Statement(std::move(s));
}

long Database::keepRows(const std::string& name, const std::string& sql, const std::vector<Variant>& params)
{
    if (!impl()) fail(err::ObjectClosed, kDb, {}, "Object invalid or no longer set.");
    StatementImpl s;
    s.db = impl();
    s.text = sql;
    s.prepare();
    if (!s.reads) throw Error(3065, kStatementSource, "Only the rows of a select query can be kept.");
    if (s.paramCount > static_cast<int>(params.size()))
        throw Error(3061, kStatementSource, "Too few parameters. Expected " + std::to_string(s.paramCount) + ".");
    WorkspaceImpl& ws = s.ws();
    const std::vector<FieldDef>& fields = *s.cols.fields;
    const std::vector<bool>& native = *s.cols.native;
    // A column the select types is declared so; one it reads as stored, not at all.
    std::string columns;
    for (std::size_t c = 0; c < fields.size(); ++c)
        columns += (c ? ", " : "") + quoteIdent(fields[c].name) +
                   (native[c] ? std::string() : " " + declType(fields[c].type, fields[c].size));
    const std::string table = "temp." + quoteIdent(name);
    const std::string definition = quoteIdent(name) + " (" + columns + ")";
    std::string kept;
    {
        Stmt q = ws.prepare("SELECT sql FROM temp.sqlite_master WHERE type = 'table' AND name = ?", kStatementSource);
        bindValue(q, 1, Variant(name));
        if (ws.stepRead(q, kStatementSource))
            if (const unsigned char* t = sqlite3_column_text(q, 0)) kept = reinterpret_cast<const char*>(t);
        sqlite3_reset(q);
    }
    // The same columns again (each reading of a list): emptied, no definition
    // changed, so no statement of the program is prepared again.
    if (kept == "CREATE TABLE " + definition) {
        // Emptied at once, past the hook that counts rows written: no file's
        // row is, so no other reading is to be told of it.
        ws.noteUnseenWrites();
        ws.exec("DELETE FROM " + table, kStatementSource, false);
        ws.seenTotalChanges = sqlite3_total_changes64(ws.db);
        ws.seenRowWrites = ws.rowWrites;
    } else {
        if (!kept.empty()) ws.exec("DROP TABLE " + table, kStatementSource);
        ws.exec("CREATE TEMP TABLE " + definition, kStatementSource);
        s.db->schemaChanged();
    }
    // The select itself after INSERT: as a subquery its ORDER BY may be dropped, and the order read with it.
    const std::size_t first = s.finalSql.find_first_not_of(" \t\r\n");
    const bool plain = first != std::string::npos && iequals(std::string_view(s.finalSql).substr(first, 6), "SELECT");
    Stmt in = ws.prepare("INSERT INTO " + table + (plain ? " " + s.finalSql : " SELECT * FROM (" + s.finalSql + ")"),
                         kStatementSource);
    for (int i = 0; i < s.paramCount; ++i) bindValue(in, i + 1, params[static_cast<std::size_t>(i)]);
    ws.stepWrite(in, kStatementSource);
    const long rows = static_cast<long>(sqlite3_changes(ws.db));
    sqlite3_reset(in);
    return rows;
}

void Statement::run(const std::vector<Variant>& params) { stmtOf(d_).run(params); }
long Statement::recordsAffected() const { return stmtOf(d_).affected; }
bool Statement::eof() const { return !stmtOf(d_).onRow; }
void Statement::moveNext()
{
    StatementImpl& s = stmtOf(d_);
    if (!s.onRow) fail(err::NoCurrentRecord, kStatementSource, {}, "No current record.");
    s.stepRow();
}
void Statement::reset()
{
    StatementImpl& s = stmtOf(d_);
    if (s.st.get()) sqlite3_reset(s.st);
    s.onRow = false;
}
int Statement::fieldCount() const { return static_cast<int>(stmtOf(d_).ncol); }
std::string Statement::fieldName(int col) const
{
    const StatementImpl& s = stmtOf(d_);
    if (col < 0 || static_cast<std::size_t>(col) >= s.ncol)
        fail(err::ItemNotFoundInCollection, kStatementSource, std::to_string(col), "Item not found in this collection.");
    return (*s.cols.fields)[static_cast<std::size_t>(col)].name;
}
int Statement::column(std::string_view name) const { return stmtOf(d_).column(name); }
const Variant& Statement::at(int col) const { return stmtOf(d_).at(col); }
const std::vector<Variant>& Statement::row() const
{
    const StatementImpl& s = stmtOf(d_);
    if (!s.onRow) fail(err::NoCurrentRecord, kStatementSource, {}, "No current record.");
    return s.row;
}

}  // namespace dao
