// The daily collection ledger's totals, kept per agent by triggers stored in the scheme file.
#include <kd/data/ledger_totals.h>

#include <kd/data/holder_marks.h>
#include <kd/data/rules_codes.h>

#include <dao/error.h>

#include <string>
#include <vector>

namespace kd::data {

namespace {

namespace kinds = rules::DlyRDTranType;

// The layer lists no table of this prefix: the totals are no table of the
// file's described layout.
constexpr const char* kLtTable = "_kd_dlyrd_totals";
// A row here: a write went by that the totals cannot follow (a row put out
// by a REPLACE, which fires no delete trigger unless the writer asked for
// recursive triggers), so they are not to be read until made again.
constexpr const char* kLtDoubt = "_kd_dlyrd_totals_doubt";

// The all-time ledger's bounds, as the view binds them: an account without
// a forced day opens on the zero date, and time runs to the last day a
// date can hold.
constexpr const char* kLtZero = "'1899-12-30'";
constexpr const char* kLtLastDay = "'9999-12-31 23:59:59'";

const std::vector<std::string>& ltTriggers()
{
    static const std::vector<std::string> t{"_kd_lt_main_ins", "_kd_lt_main_del", "_kd_lt_main_upd",
                                            "_kd_ltr_tran_ins", "_kd_ltr_tran_del", "_kd_ltr_tran_upd_old",
                                            "_kd_ltr_tran_upd_new", "_kd_lt_main_over_ins", "_kd_lt_main_over_upd",
                                            "_kd_ltr_tran_over_ins", "_kd_ltr_tran_over_upd"};
    return t;
}

// The row triggers of an older release, which fired on every due posted:
// a file that has them is made again with the ones above.
const std::vector<std::string>& ltFormerTriggers()
{
    static const std::vector<std::string> t{"_kd_lt_tran_ins", "_kd_lt_tran_del", "_kd_lt_tran_upd"};
    return t;
}

// Money as the list sums it: whole ten-thousandths, exact.
std::string ltUnits(const std::string& amount)
{
    return "CAST(round(Coalesce(" + amount + ", 0) * 10000) AS INTEGER)";
}

// What the account row `m` (NEW, OLD or an alias) has moved since its
// forced day, of one kind.
std::string ltMoved(const std::string& m, int kind)
{
    return "Coalesce((SELECT Sum(CAST(round(t.Tran_Amt * 10000) AS INTEGER)) FROM DlyRD_Tran AS t WHERE t.DlyRD_IdNo = " +
           m + ".DlyRD_IdNo AND t.Tran_Type = " + std::to_string(kind) + " AND t.Tran_Date >= Coalesce(" + m +
           ".ForceOB_Date, " + kLtZero + ") AND t.Tran_Date <= " + kLtLastDay + "), 0)";
}

// The statements that add (`sign` "+") or take away ("-") the account row
// `m` from its agent's totals, reading the transactions as they stand.
std::string ltAccount(const std::string& m, const char* sign)
{
    std::string s;
    if (std::string(sign) == "+")
        s += "INSERT INTO " + std::string(kLtTable) + " (Agnt, Accounts, Opening, Depo, Wdrl) SELECT " + m +
             ".Agnt_Sno, 0, 0, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM " + kLtTable + " WHERE Agnt IS " + m +
             ".Agnt_Sno); ";
    s += "UPDATE " + std::string(kLtTable) + " SET Accounts = Accounts " + sign + " 1, Opening = Opening " + sign +
         " " + ltUnits(m + ".ForceOB_Amt") + ", Depo = Depo " + sign + " " + ltMoved(m, kinds::Deposit) +
         ", Wdrl = Wdrl " + sign + " " + ltMoved(m, kinds::Withdrawal) + " WHERE Agnt IS " + m + ".Agnt_Sno; ";
    return s;
}

// Whether the transaction row `t` counts in the totals at all: a deposit or
// a withdrawal of some amount, dated. A due posted (nothing paid) does not,
// so posting dues fires nothing.
std::string ltCounts(const std::string& t)
{
    return t + ".Tran_Type IN (" + std::to_string(kinds::Deposit) + ", " + std::to_string(kinds::Withdrawal) +
           ") AND " + t + ".Tran_Amt <> 0 AND " + t + ".Tran_Date <= " + kLtLastDay;
}

// The one statement that adds or takes away the transaction row `t` (one
// that counts, as the trigger's condition says): once for each account row
// of its id it falls on or after the forced day of, into its kind's column.
std::string ltTransaction(const std::string& t, const char* sign)
{
    const std::string moved = ltUnits(t + ".Tran_Amt") + " * (SELECT count(*) FROM DlyRD_Main AS m WHERE m.DlyRD_IdNo = " +
                              t + ".DlyRD_IdNo AND m.Agnt_Sno IS " + kLtTable + ".Agnt AND " + t +
                              ".Tran_Date >= Coalesce(m.ForceOB_Date, " + kLtZero + "))";
    std::string s = "UPDATE " + std::string(kLtTable) + " SET ";
    bool first = true;
    for (const auto& [kind, column] : {std::pair{int(kinds::Deposit), "Depo"}, std::pair{int(kinds::Withdrawal), "Wdrl"}}) {
        s += std::string(first ? "" : ", ") + column + " = " + column + " " + sign + " (CASE WHEN " + t +
             ".Tran_Type = " + std::to_string(kind) + " THEN " + moved + " ELSE 0 END)";
        first = false;
    }
    return s + "; ";
}

std::string ltChanged(const std::vector<const char*>& columns)
{
    std::string s;
    for (const char* c : columns) s += (s.empty() ? "" : " OR ") + std::string("OLD.") + c + " IS NOT NEW." + c;
    return s;
}

std::string ltOf(const std::vector<const char*>& columns)
{
    std::string s;
    for (const char* c : columns) s += (s.empty() ? "" : ", ") + std::string(c);
    return s;
}

// How SQL of `db` names its own file ("" when it is not attached).
std::string ltSchema(dao::Database& db)
{
    const std::string alias = attachedNameOf(db);
    return alias.empty() ? "" : dao::bracketName(alias);
}

bool ltWhole(dao::Database& db, const std::string& schema)
{
    std::string names = "'" + std::string(kLtTable) + "', '" + kLtDoubt + "'";
    for (const std::string& t : ltTriggers()) names += ", '" + t + "'";
    dao::Recordset rs = db.openRecordset("SELECT count(*) AS N FROM " + schema + ".sqlite_master WHERE name IN (" +
                                             names + ")",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const long found = static_cast<long>(rs.value("N").toLong());
    rs.close();
    return found == static_cast<long>(ltTriggers().size()) + 2;
}

bool ltDoubtful(dao::Database& db, const std::string& schema)
{
    dao::Recordset rs = db.openRecordset("SELECT EXISTS (SELECT 1 FROM " + schema + "." + kLtDoubt + ") AS D",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const bool doubtful = rs.value("D").toBool();
    rs.close();
    return doubtful;
}

}  // namespace

bool hasDlyRDLedgerTotals(dao::Database& db)
{
    const std::string schema = ltSchema(db);
    return !schema.empty() && ltWhole(db, schema);
}

namespace {

void ltMake(dao::Database& db, const std::string& schema)
{
    const std::string in = schema + ".";
    dao::inTransaction(db.workspace(), [&] {
        // Made again as a whole: a part missing (a table rebuilt without its
        // triggers) means writes went by that the totals never saw.
        for (const auto* names : {&ltTriggers(), &ltFormerTriggers()})
            for (const std::string& t : *names) db.execute("DROP TRIGGER IF EXISTS " + in + t, dao::opt::FailOnError);
        db.execute("DROP TABLE IF EXISTS " + in + kLtTable, dao::opt::FailOnError);
        db.execute("DROP TABLE IF EXISTS " + in + kLtDoubt, dao::opt::FailOnError);
        db.execute("CREATE TABLE " + in + kLtDoubt + " (Doubt INTEGER)", dao::opt::FailOnError);
        db.execute("CREATE TABLE " + in + kLtTable +
                       " (Agnt INTEGER, Accounts INTEGER NOT NULL, Opening INTEGER NOT NULL, Depo INTEGER NOT NULL, "
                       "Wdrl INTEGER NOT NULL)",
                   dao::opt::FailOnError);
        db.execute("INSERT INTO " + in + kLtTable + " (Agnt, Accounts, Opening, Depo, Wdrl) SELECT a.Agnt_Sno, count(*), "
                       "Coalesce(Sum(" + ltUnits("a.ForceOB_Amt") + "), 0), Coalesce(Sum(" + ltMoved("a", kinds::Deposit) +
                       "), 0), Coalesce(Sum(" + ltMoved("a", kinds::Withdrawal) + "), 0) FROM " + in +
                       "DlyRD_Main AS a GROUP BY a.Agnt_Sno",
                   dao::opt::FailOnError);
        // A trigger's body names the tables of its own file, unqualified.
        const std::vector<const char*> account{"Agnt_Sno", "DlyRD_IdNo", "ForceOB_Date", "ForceOB_Amt"};
        const std::vector<const char*> row{"DlyRD_IdNo", "Tran_Type", "Tran_Date", "Tran_Amt"};
        const auto trigger = [&](const std::string& name, const std::string& when, const std::string& body) {
            db.execute("CREATE TRIGGER " + in + name + " " + when + " BEGIN " + body + "END", dao::opt::FailOnError);
        };
        trigger("_kd_lt_main_ins", "AFTER INSERT ON DlyRD_Main", ltAccount("NEW", "+"));
        trigger("_kd_lt_main_del", "AFTER DELETE ON DlyRD_Main", ltAccount("OLD", "-"));
        // Only a real change: a posting rewrites every field of the account.
        trigger("_kd_lt_main_upd", "AFTER UPDATE OF " + ltOf(account) + " ON DlyRD_Main WHEN " + ltChanged(account),
                ltAccount("OLD", "-") + ltAccount("NEW", "+"));
        trigger("_kd_ltr_tran_ins", "AFTER INSERT ON DlyRD_Tran WHEN " + ltCounts("NEW"), ltTransaction("NEW", "+"));
        trigger("_kd_ltr_tran_del", "AFTER DELETE ON DlyRD_Tran WHEN " + ltCounts("OLD"), ltTransaction("OLD", "-"));
        // The row as it was taken away and as it is added, each only when it
        // counts: a due paid counted nothing before, so one statement runs.
        const std::string changed = "AFTER UPDATE OF " + ltOf(row) + " ON DlyRD_Tran WHEN (" + ltChanged(row) + ") AND ";
        trigger("_kd_ltr_tran_upd_old", changed + ltCounts("OLD"), ltTransaction("OLD", "-"));
        trigger("_kd_ltr_tran_upd_new", changed + ltCounts("NEW"), ltTransaction("NEW", "+"));
        // A row written over another of its rowid (INSERT OR REPLACE, or an
        // UPDATE OR REPLACE moving the rowid) puts that one out unseen. A
        // BEFORE trigger still sees it, but cannot tell a replace from an
        // IGNORE or an upsert, nor whether the delete trigger will fire too:
        // the totals are doubted until made again. A plain write that fails
        // on the rowid takes the doubt back with it.
        const std::string doubt = "INSERT INTO " + std::string(kLtDoubt) + " (Doubt) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM " +
                                  kLtDoubt + "); ";
        for (const auto& [table, prefix] : {std::pair{"DlyRD_Main", "_kd_lt_main"}, std::pair{"DlyRD_Tran", "_kd_ltr_tran"}}) {
            const std::string taken = "EXISTS (SELECT 1 FROM " + std::string(table) + " AS o WHERE o.rowid = NEW.rowid)";
            trigger(std::string(prefix) + "_over_ins", "BEFORE INSERT ON " + std::string(table) + " WHEN " + taken,
                    doubt);
            trigger(std::string(prefix) + "_over_upd",
                    "BEFORE UPDATE ON " + std::string(table) + " WHEN NEW.rowid IS NOT OLD.rowid AND " + taken, doubt);
        }
    });
}

}  // namespace

void AddDlyRDLedgerTotals(dao::Database& db)
{
    if (!db.hasTable("DlyRD_Main") || !db.hasTable("DlyRD_Tran")) return;
    const std::string schema = ltSchema(db);
    if (schema.empty() || (ltWhole(db, schema) && !ltDoubtful(db, schema))) return;
    ltMake(db, schema);
}

void RebuildDlyRDLedgerTotals(dao::Database& db)
{
    if (!db.hasTable("DlyRD_Main") || !db.hasTable("DlyRD_Tran")) return;
    const std::string schema = ltSchema(db);
    if (!schema.empty()) ltMake(db, schema);
}

std::optional<DlyRDLedgerTotals> keptDlyRDLedgerTotals(dao::Database& schemeDb, const std::string& agencyPath,
                                                       std::optional<std::int32_t> agent)
{
    const std::string schema = ltSchema(schemeDb);
    if (schema.empty() || !ltWhole(schemeDb, schema) || ltDoubtful(schemeDb, schema)) return std::nullopt;
    std::vector<dao::Variant> values;
    if (agent) values.push_back(*agent);
    DlyRDLedgerTotals out;
    {
        dao::Recordset rs = schemeDb.openRecordset(
            "SELECT Coalesce(Sum(Accounts), 0) AS N, Coalesce(Sum(Opening), 0) AS Ob, Coalesce(Sum(Depo), 0) AS Dp, "
            "Coalesce(Sum(Wdrl), 0) AS Wd FROM " + schema + "." + kLtTable + (agent ? " WHERE Agnt = ?" : ""),
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, values);
        out.accounts = static_cast<long>(rs.value("N").toLong());
        out.opening = dao::Currency::fromUnits(rs.value("Ob").toLongLong());
        out.deposits = dao::Currency::fromUnits(rs.value("Dp").toLongLong());
        out.withdrawals = dao::Currency::fromUnits(rs.value("Wd").toLongLong());
        rs.close();
    }
    // Less the accounts the view does not list: those whose client is gone
    // (kept between readings while no write could change them), and those
    // without an id, which no kept set holds.
    refreshHolderlessAccounts(schemeDb, agencyPath, "DlyRD_Main", "DlyRD_IdNo", "Indv_Sno");
    const std::string clients = dao::bracketName(agencyPath) + ".INDIVIDUAL";
    const std::string unlisted =
        "SELECT a.* FROM " + holderlessSetName("DlyRD_Main") + " AS g CROSS JOIN DlyRD_Main AS a ON a.DlyRD_IdNo = g.Id "
        "UNION ALL SELECT a.* FROM DlyRD_Main AS a WHERE a.DlyRD_IdNo IS NULL";
    dao::Recordset rs = schemeDb.openRecordset(
        "SELECT count(*) AS N, Coalesce(Sum(" + ltUnits("a.ForceOB_Amt") + "), 0) AS Ob, Coalesce(Sum(" +
            ltMoved("a", kinds::Deposit) + "), 0) AS Dp, Coalesce(Sum(" + ltMoved("a", kinds::Withdrawal) +
            "), 0) AS Wd FROM (" + unlisted + ") AS a LEFT JOIN " + clients +
            " AS c ON c.Indv_Sno = a.Indv_Sno WHERE c.Indv_Sno IS NULL" + (agent ? " AND a.Agnt_Sno = ?" : ""),
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, values);
    out.accounts -= static_cast<long>(rs.value("N").toLong());
    out.opening -= dao::Currency::fromUnits(rs.value("Ob").toLongLong());
    out.deposits -= dao::Currency::fromUnits(rs.value("Dp").toLongLong());
    out.withdrawals -= dao::Currency::fromUnits(rs.value("Wd").toLongLong());
    rs.close();
    return out;
}

}  // namespace kd::data
