// Marks moved by triggers stored in each file, and the kept set of accounts
// whose client is gone that a list reads in place of every account.
#include <kd/data/holder_marks.h>

#include <dao/error.h>

#include <filesystem>
#include <string>

namespace kd::data {

namespace {

namespace fs = std::filesystem;

// The layer lists no table of this prefix: the mark is no table of the
// file's described layout, and plain SQL names it by its file.
constexpr const char* kHmTable = "_kd_holder_marks";

std::string hmTrigger(const std::string& table, const char* what) { return "_kd_hm_" + table + "_" + what; }

// The workspace's name for the file at `path`, as its attachment lists it;
// "" when it is not attached.
std::string hmAttachedName(dao::Database& db, const std::string& path)
{
    dao::Recordset rs = db.openRecordset("SELECT name, file FROM pragma_database_list", dao::RecordsetType::Snapshot,
                                         dao::opt::ReadOnly);
    std::string found;
    std::error_code ec;
    for (; !rs.eof() && found.empty(); rs.moveNext()) {
        const std::string file = rs.value("file").toString();
        if (file.empty()) continue;
        if (file == path || fs::equivalent(file, path, ec)) found = rs.value("name").toString();
    }
    rs.close();
    return found;
}

// How SQL of `db` names the file at `path`: its own by the attachment's
// name (a path names another file), another by its path.
std::string hmFileName(dao::Database& db, const std::string& path)
{
    std::error_code ec;
    if (path == db.name() || fs::equivalent(path, db.name(), ec)) {
        const std::string alias = attachedNameOf(db);
        if (!alias.empty()) return dao::bracketName(alias);
    }
    return dao::bracketName(path);
}

}  // namespace

std::string attachedNameOf(dao::Database& db) { return hmAttachedName(db, db.name()); }

const std::vector<HolderMarkedTable>& schemeHolderMarkedTables()
{
    // The accounts the lists of every account read (their client may be gone).
    static const std::vector<HolderMarkedTable> t{{"RD_Main", {"RD_IdNo", "Indv_Sno"}},
                                                  {"DlyRD_Main", {"DlyRD_IdNo", "Indv_Sno"}}};
    return t;
}

const HolderMarkedTable& clientHolderMarkedTable()
{
    static const HolderMarkedTable t{"INDIVIDUAL", {"Indv_Sno"}};
    return t;
}

std::optional<long long> holderMark(dao::Database& db, const std::string& path, const std::string& table)
{
    const std::string file = hmFileName(db, path);
    try {
        dao::Recordset rs = db.openRecordset(
            "SELECT (SELECT N FROM " + file + "." + kHmTable + " WHERE Tbl = ?) AS Mark, (SELECT count(*) FROM " +
                file + ".sqlite_master WHERE type = 'trigger' AND name IN (?, ?, ?)) AS Triggers",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
            {table, hmTrigger(table, "ins"), hmTrigger(table, "del"), hmTrigger(table, "upd")});
        const dao::Variant mark = rs.value("Mark");
        const long triggers = static_cast<long>(rs.value("Triggers").toLong());
        rs.close();
        if (mark.isNull() || triggers != 3) return std::nullopt;
        return mark.toLongLong();
    } catch (const dao::Error&) {
        // "no such table": a file without marks.
        return std::nullopt;
    }
}

void AddHolderMark(dao::Database& db, const HolderMarkedTable& t)
{
    if (!db.hasTable(t.table)) return;
    if (holderMark(db, db.name(), t.table)) return;
    const std::string alias = attachedNameOf(db);
    if (alias.empty()) return;
    const std::string in = dao::bracketName(alias) + ".";
    const std::string table = t.table;
    db.execute("CREATE TABLE IF NOT EXISTS " + in + kHmTable + " (Tbl TEXT PRIMARY KEY, N INTEGER NOT NULL)",
               dao::opt::FailOnError);
    // Moved as it is (re)made: writes while a trigger was missing moved nothing.
    db.execute("INSERT OR REPLACE INTO " + in + kHmTable + " (Tbl, N) VALUES (?, random())", dao::opt::FailOnError,
               {table});
    // A trigger's body names tables of its own file, unqualified. A new
    // random value rather than a count: a file put back from a copy and
    // written again never comes back to a value a list kept.
    const std::string bump = " BEGIN UPDATE " + std::string(kHmTable) + " SET N = random() WHERE Tbl = '" + table + "'; END";
    db.execute("CREATE TRIGGER IF NOT EXISTS " + in + hmTrigger(table, "ins") + " AFTER INSERT ON " + table + bump,
               dao::opt::FailOnError);
    db.execute("CREATE TRIGGER IF NOT EXISTS " + in + hmTrigger(table, "del") + " AFTER DELETE ON " + table + bump,
               dao::opt::FailOnError);
    // Only a real change: a posting rewrites every field of the account.
    std::string of, changed;
    for (const std::string& c : t.columns) {
        of += (of.empty() ? "" : ", ") + c;
        changed += (changed.empty() ? "" : " OR ") + ("OLD." + c + " IS NOT NEW." + c);
    }
    db.execute("CREATE TRIGGER IF NOT EXISTS " + in + hmTrigger(table, "upd") + " AFTER UPDATE OF " + of + " ON " +
                   table + " WHEN " + changed + bump,
               dao::opt::FailOnError);
}

std::string holderlessSetName(const std::string& table) { return "temp.KdGone_" + table; }

void refreshHolderlessAccounts(dao::Database& schemeDb, const std::string& agencyPath, const std::string& table,
                               const std::string& idColumn, const std::string& subscriberColumn)
{
    const std::string set = holderlessSetName(table);
    // The key the set was found under, kept beside it: a transaction rolled
    // back takes both back together.
    std::string kept;
    bool made = false;
    try {
        dao::Recordset rs = schemeDb.openRecordset("SELECT Mark FROM temp.KdGoneKeys WHERE Tbl = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {table});
        made = !rs.eof();
        if (made) kept = rs.value("Mark").toString();
        rs.close();
    } catch (const dao::Error&) {
        // A new connection: nothing kept yet.
        schemeDb.execute("CREATE TEMP TABLE IF NOT EXISTS KdGoneKeys (Tbl TEXT PRIMARY KEY, Mark TEXT)",
                         dao::opt::FailOnError);
    }
    // Made once a connection (a table's definition clears what the layer caches).
    if (!made)
        schemeDb.execute("CREATE TEMP TABLE IF NOT EXISTS KdGone_" + table + " (Id INTEGER PRIMARY KEY)",
                         dao::opt::FailOnError);
    // Read before the set: a write landing between makes the key older than
    // the set, never newer, and the next reading finds it again.
    std::string key;
    const std::optional<long long> accounts = holderMark(schemeDb, schemeDb.name(), table);
    const std::optional<long long> clients =
        accounts ? holderMark(schemeDb, agencyPath, clientHolderMarkedTable().table) : std::nullopt;
    if (accounts && clients)
        key = schemeDb.name() + "\n" + std::to_string(*accounts) + "\n" + agencyPath + "\n" + std::to_string(*clients);
    if (made && !key.empty() && key == kept) return;
    const std::string clientsTable = dao::bracketName(agencyPath) + "." + clientHolderMarkedTable().table;
    schemeDb.execute("DELETE FROM " + set, dao::opt::FailOnError);
    schemeDb.execute("INSERT OR IGNORE INTO " + set + " (Id) SELECT a." + idColumn + " FROM " + table +
                         " AS a LEFT JOIN " + clientsTable + " AS c ON c.Indv_Sno = a." + subscriberColumn +
                         " WHERE c.Indv_Sno IS NULL AND a." + idColumn + " IS NOT NULL",
                     dao::opt::FailOnError);
    // No key (a file without marks): found again at every reading.
    schemeDb.execute("INSERT OR REPLACE INTO temp.KdGoneKeys (Tbl, Mark) VALUES (?, ?)", dao::opt::FailOnError,
                     {table, key});
}

}  // namespace kd::data
