// The daily collection ledger's totals, kept per agent by triggers stored in the scheme file.
#include <kd/data/ledger_totals.h>

#include <kd/data/holder_marks.h>
#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>

#include <dao/error.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::data {

namespace {

// A field's name as its table's description spells it; a rule naming a
// field the table lacks is a fault of this program, found at first use.
std::string ltField(const TableDesc& table, const char* name)
{
    const FieldDesc* f = table.field(name);
    if (!f) throw std::logic_error(table.name + " has no field " + name);
    return f->name;
}

}  // namespace

const DlyRDLedgerRule& dlyRDLedgerRule()
{
    static const DlyRDLedgerRule r = [] {
        const TableDesc& a = tables::DlyRD_Main();
        const TableDesc& t = tables::DlyRD_Tran();
        DlyRDLedgerRule out;
        out.accounts = a.name;
        out.rows = t.name;
        out.agent = ltField(a, "Agnt_Sno");
        out.id = ltField(a, "DlyRD_IdNo");
        out.start = ltField(a, "Start_Date");
        out.forcedDate = ltField(a, "ForceOB_Date");
        out.forcedAmt = ltField(a, "ForceOB_Amt");
        out.rowId = ltField(t, "DlyRD_IdNo");
        out.kind = ltField(t, "Tran_Type");
        out.date = ltField(t, "Tran_Date");
        out.amount = ltField(t, "Tran_Amt");
        out.deposit = rules::DlyRDTranType::Deposit;
        out.withdrawal = rules::DlyRDTranType::Withdrawal;
        return out;
    }();
    return r;
}

std::string DlyRDLedgerRule::forcedBalance(const std::string& a) const
{
    return "Coalesce(" + of(a, forcedAmt) + ", 0)";
}

std::string DlyRDLedgerRule::allTimeFrom(const std::string& a, const std::string& zero) const
{
    return "Coalesce(" + of(a, forcedDate) + ", " + zero + ")";
}

namespace {

// Money as whole ten-thousandths, exact, rounded half away from zero as
// round() does, but without calling a function: a write whose triggers call
// one keeps a statement journal for every row it writes, since a function
// may fail after the row is written.
std::string ltUnitsOf(const std::string& amount)
{
    const std::string x = amount + " * 10000";
    return "CAST(" + x + " + (CASE WHEN " + x + " < 0 THEN -0.5 ELSE 0.5 END) AS INTEGER)";
}

}  // namespace

std::string DlyRDLedgerRule::moved(const std::string& a, const std::string& kindValue, const std::string& from,
                                   const std::string& upto, bool units) const
{
    const std::string amt = of("t", amount);
    return "Coalesce((SELECT Sum(" + (units ? ltUnitsOf(amt) : amt) + ") FROM " + rows +
           " AS t WHERE " + of("t", rowId) + " = " + of(a, id) + " AND " + of("t", kind) + " = " + kindValue + " AND " +
           of("t", date) + " >= " + from + " AND " + of("t", date) + " " + upto + "), 0)";
}

std::int64_t DlyRDLedgerRule::rowMoves(std::int32_t kindValue, dao::Date date, bool undated, dao::Currency amount,
                                       dao::Date forcedDate) const
{
    // As moved() over the all-time bounds: a deposit or a withdrawal, dated,
    // of some amount, on or after the forced day (stored dates sort as their
    // text does); no date reaches past the last day a date can hold.
    if (kindValue != deposit && kindValue != withdrawal) return 0;
    if (undated || amount.units() == 0 || date < forcedDate) return 0;
    return amount.units();
}

namespace {

const DlyRDLedgerRule& lr() { return dlyRDLedgerRule(); }

// The layer lists no table of this prefix: the totals are no table of the
// file's described layout.
constexpr const char* kLtTable = "_kd_dlyrd_totals";
// A row here: a write went by that the totals cannot follow (a row put out
// by a REPLACE, which fires no delete trigger unless the writer asked for
// recursive triggers), so they are not to be read until made again.
constexpr const char* kLtDoubt = "_kd_dlyrd_totals_doubt";
// A row here: a writer holds the totals (see DlyRDLedgerHold); the row
// triggers move nothing while it lasts.
constexpr const char* kLtHold = "_kd_dlyrd_totals_hold";

// A row trigger's test that no writer holds the totals.
std::string ltNotHeld() { return std::string("NOT EXISTS (SELECT 1 FROM ") + kLtHold + ")"; }

// The all-time ledger's bounds, as the view binds them: an account without
// a forced day opens on the zero date, and time runs to the last day a
// date can hold.
constexpr const char* kLtZero = "'1899-12-30'";
constexpr const char* kLtLastDay = "'9999-12-31 23:59:59'";

const std::vector<std::string>& ltTriggers()
{
    static const std::vector<std::string> t{"_kd_ltm_main_ins",      "_kd_ltm_main_del",      "_kd_ltm_main_upd",
                                            "_kd_ltm_tran_ins",      "_kd_ltm_tran_del",      "_kd_ltm_row_upd",
                                            "_kd_ltm_main_over_ins", "_kd_ltm_main_over_upd", "_kd_ltm_tran_over_ins",
                                            "_kd_ltm_tran_over_upd", "_kd_ltm_add_row",       "_kd_ltm_take_row"};
    return t;
}

// A row's move is made by inserting it into one of these views, whose
// INSTEAD OF trigger holds the statement: a trigger costs each row it fires
// on for every value its body has room for, even when its WHEN is false, so
// the triggers every row of the table fires stay small.
constexpr const char* kLtAdd = "_kd_ltm_add";
constexpr const char* kLtTake = "_kd_ltm_take";

// The triggers of older releases: the row triggers that fired on every due
// posted, the pair a row's update fired (its old self and its new), and
// those that called round() and wrote columns refusing nulls, which made
// each row's write keep a statement journal; a file that has them is made
// again with the ones above.
const std::vector<std::string>& ltFormerTriggers()
{
    static const std::vector<std::string> t{"_kd_lt_tran_ins",      "_kd_lt_tran_del",       "_kd_lt_tran_upd",
                                            "_kd_ltr_tran_upd_old", "_kd_ltr_tran_upd_new",  "_kd_lt_main_ins",
                                            "_kd_lt_main_del",      "_kd_lt_main_upd",       "_kd_ltr_tran_ins",
                                            "_kd_ltr_tran_del",     "_kd_ltr_row_upd",       "_kd_lt_main_over_ins",
                                            "_kd_lt_main_over_upd", "_kd_ltr_tran_over_ins", "_kd_ltr_tran_over_upd"};
    return t;
}

// Money as the list sums it: whole ten-thousandths, exact.
std::string ltUnits(const std::string& amount) { return ltUnitsOf("Coalesce(" + amount + ", 0)"); }

// What the account row `m` (NEW, OLD or an alias) has moved since its
// forced day, of one kind.
std::string ltMoved(const std::string& m, std::int32_t kind)
{
    return lr().moved(m, std::to_string(kind), lr().allTimeFrom(m, kLtZero), std::string("<= ") + kLtLastDay, true);
}

// The statements that add (`sign` "+") or take away ("-") the account row
// `m` from its agent's totals, reading the transactions as they stand.
std::string ltAccount(const std::string& m, const char* sign)
{
    std::string s;
    const std::string agent = lr().of(m, lr().agent);
    if (std::string(sign) == "+")
        s += "INSERT INTO " + std::string(kLtTable) + " (Agnt, Accounts, Opening, Depo, Wdrl) SELECT " + agent +
             ", 0, 0, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM " + kLtTable + " WHERE Agnt IS " + agent + "); ";
    s += "UPDATE " + std::string(kLtTable) + " SET Accounts = Accounts " + sign + " 1, Opening = Opening " + sign +
         " " + ltUnits(lr().of(m, lr().forcedAmt)) + ", Depo = Depo " + sign + " " + ltMoved(m, lr().deposit) +
         ", Wdrl = Wdrl " + sign + " " + ltMoved(m, lr().withdrawal) + " WHERE Agnt IS " + agent + "; ";
    return s;
}

// Whether the transaction row `t` counts in the totals at all: a deposit or
// a withdrawal of some amount, dated. A due posted (nothing paid) does not,
// so posting dues fires nothing.
std::string ltCounts(const std::string& t)
{
    return lr().of(t, lr().kind) + " IN (" + std::to_string(lr().deposit) + ", " + std::to_string(lr().withdrawal) +
           ") AND " + lr().of(t, lr().amount) + " <> 0 AND " + lr().of(t, lr().date) + " <= " + kLtLastDay;
}

// What the transaction row `t` moves its kind's column by, when it is of
// `kind` (and, with `whenCounts`, counts at all): once for each account row
// of its id it falls on or after the forced day of.
std::string ltMovedBy(const std::string& t, std::int32_t kind, bool whenCounts)
{
    const DlyRDLedgerRule& r = lr();
    const std::string moved = ltUnits(r.of(t, r.amount)) + " * (SELECT count(*) FROM " + r.accounts + " AS m WHERE " +
                              r.of("m", r.id) + " = " + r.of(t, r.rowId) + " AND " + r.of("m", r.agent) + " IS " +
                              kLtTable + ".Agnt AND " + r.of(t, r.date) + " >= " + r.allTimeFrom("m", kLtZero) + ")";
    return "(CASE WHEN " + r.of(t, r.kind) + " = " + std::to_string(kind) +
           (whenCounts ? " AND " + ltCounts(t) : std::string()) + " THEN " + moved + " ELSE 0 END)";
}

// The one statement that moves the totals by the transaction rows `plus`
// (added) and `minus` (taken away), either left empty for none; a row named
// with `whenCounts` moves them only when it counts.
std::string ltTransaction(const std::string& plus, const std::string& minus, bool whenCounts)
{
    const DlyRDLedgerRule& r = lr();
    std::string s = "UPDATE " + std::string(kLtTable) + " SET ";
    bool first = true;
    for (const auto& [kind, column] : {std::pair{r.deposit, "Depo"}, std::pair{r.withdrawal, "Wdrl"}}) {
        s += std::string(first ? "" : ", ") + column + " = " + column;
        if (!plus.empty()) s += " + " + ltMovedBy(plus, kind, whenCounts);
        if (!minus.empty()) s += " - " + ltMovedBy(minus, kind, whenCounts);
        first = false;
    }
    return s + "; ";
}

std::string ltChanged(const std::vector<std::string>& columns)
{
    std::string s;
    for (const std::string& c : columns) s += (s.empty() ? "" : " OR ") + std::string("OLD.") + c + " IS NOT NEW." + c;
    return s;
}

std::string ltOf(const std::vector<std::string>& columns)
{
    std::string s;
    for (const std::string& c : columns) s += (s.empty() ? "" : ", ") + c;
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
    std::string names = "'" + std::string(kLtTable) + "', '" + kLtDoubt + "', '" + kLtHold + "', '" + kLtAdd +
                        "', '" + kLtTake + "'";
    for (const std::string& t : ltTriggers()) names += ", '" + t + "'";
    dao::Recordset rs = db.openRecordset("SELECT count(*) AS N FROM " + schema + ".sqlite_master WHERE name IN (" +
                                             names + ")",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const long found = static_cast<long>(rs.value("N").toLong());
    rs.close();
    return found == static_cast<long>(ltTriggers().size()) + 5;
}

bool ltDoubtful(dao::Database& db, const std::string& schema)
{
    // A hold this handle sees outside a writer's transaction was committed
    // with the totals not moved.
    dao::Recordset rs = db.openRecordset("SELECT EXISTS (SELECT 1 FROM " + schema + "." + kLtDoubt +
                                             ") OR EXISTS (SELECT 1 FROM " + schema + "." + kLtHold + ") AS D",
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
        db.execute("DROP TABLE IF EXISTS " + in + kLtHold, dao::opt::FailOnError);
        db.execute("DROP VIEW IF EXISTS " + in + kLtAdd, dao::opt::FailOnError);
        db.execute("DROP VIEW IF EXISTS " + in + kLtTake, dao::opt::FailOnError);
        db.execute("CREATE TABLE " + in + kLtDoubt + " (Doubt INTEGER)", dao::opt::FailOnError);
        db.execute("CREATE TABLE " + in + kLtHold + " (Held INTEGER)", dao::opt::FailOnError);
        // No NOT NULL: a constraint that may abort makes every write that
        // fires a trigger keep a statement journal; the triggers add only
        // sums that are never null.
        db.execute("CREATE TABLE " + in + kLtTable +
                       " (Agnt INTEGER, Accounts INTEGER, Opening INTEGER, Depo INTEGER, Wdrl INTEGER)",
                   dao::opt::FailOnError);
        const DlyRDLedgerRule& r = lr();
        const std::string agent = r.of("a", r.agent);
        db.execute("INSERT INTO " + in + kLtTable + " (Agnt, Accounts, Opening, Depo, Wdrl) SELECT " + agent +
                       ", count(*), Coalesce(Sum(" + ltUnits(r.of("a", r.forcedAmt)) + "), 0), Coalesce(Sum(" +
                       ltMoved("a", r.deposit) + "), 0), Coalesce(Sum(" + ltMoved("a", r.withdrawal) + "), 0) FROM " + in +
                       r.accounts + " AS a GROUP BY " + agent,
                   dao::opt::FailOnError);
        // A trigger's body names the tables of its own file, unqualified.
        const std::vector<std::string> account{r.agent, r.id, r.forcedDate, r.forcedAmt};
        const std::vector<std::string> row{r.rowId, r.kind, r.date, r.amount};
        const std::string onAccounts = " ON " + r.accounts, onRows = " ON " + r.rows;
        const auto trigger = [&](const std::string& name, const std::string& when, const std::string& body) {
            db.execute("CREATE TRIGGER " + in + name + " " + when + " BEGIN " + body + "END", dao::opt::FailOnError);
        };
        trigger("_kd_ltm_main_ins", "AFTER INSERT" + onAccounts, ltAccount("NEW", "+"));
        trigger("_kd_ltm_main_del", "AFTER DELETE" + onAccounts, ltAccount("OLD", "-"));
        // Only a real change: a posting rewrites every field of the account.
        trigger("_kd_ltm_main_upd", "AFTER UPDATE OF " + ltOf(account) + onAccounts + " WHEN " + ltChanged(account),
                ltAccount("OLD", "-") + ltAccount("NEW", "+"));
        // A row moves the totals through a view (see kLtAdd), by what it is
        // when it counts; the rows' triggers step aside while a writer holds them.
        const std::string rowColumns = ltOf(row);
        const auto of = [&](const std::string& m) {
            std::string s;
            for (const std::string& c : row) s += (s.empty() ? "" : ", ") + r.of(m, c);
            return s;
        };
        // Of no table: a view of a file's own names no table of another.
        std::string columns;
        for (const std::string& c : row) columns += (columns.empty() ? "NULL AS " : ", NULL AS ") + c;
        for (const char* view : {kLtAdd, kLtTake})
            db.execute("CREATE VIEW " + in + view + " AS SELECT " + columns + " WHERE 0", dao::opt::FailOnError);
        trigger("_kd_ltm_add_row", "INSTEAD OF INSERT ON " + std::string(kLtAdd), ltTransaction("NEW", "", true));
        trigger("_kd_ltm_take_row", "INSTEAD OF INSERT ON " + std::string(kLtTake), ltTransaction("", "NEW", true));
        const auto move = [&](const char* view, const std::string& m) {
            return "INSERT INTO " + std::string(view) + " (" + rowColumns + ") SELECT " + of(m) + " WHERE " + ltCounts(m) +
                   "; ";
        };
        trigger("_kd_ltm_tran_ins", "AFTER INSERT" + onRows + " WHEN " + ltCounts("NEW") + " AND " + ltNotHeld(),
                move(kLtAdd, "NEW"));
        trigger("_kd_ltm_tran_del", "AFTER DELETE" + onRows + " WHEN " + ltCounts("OLD") + " AND " + ltNotHeld(),
                move(kLtTake, "OLD"));
        trigger("_kd_ltm_row_upd",
                "AFTER UPDATE OF " + rowColumns + onRows + " WHEN " + ltNotHeld() + " AND (" + ltChanged(row) +
                    ") AND (" + ltCounts("OLD") + " OR " + ltCounts("NEW") + ")",
                move(kLtTake, "OLD") + move(kLtAdd, "NEW"));
        // A row written over another of its rowid (INSERT OR REPLACE, or an
        // UPDATE OR REPLACE moving the rowid) puts that one out unseen. A
        // BEFORE trigger still sees it, but cannot tell a replace from an
        // IGNORE or an upsert, nor whether the delete trigger will fire too:
        // the totals are doubted until made again. A plain write that fails
        // on the rowid takes the doubt back with it. Only an update naming
        // the rowid can move it, so a posting's updates fire none of these.
        const std::string doubt = "INSERT INTO " + std::string(kLtDoubt) + " (Doubt) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM " +
                                  kLtDoubt + "); ";
        for (const auto& [table, prefix] : {std::pair{r.accounts, "_kd_ltm_main"}, std::pair{r.rows, "_kd_ltm_tran"}}) {
            const std::string taken = "EXISTS (SELECT 1 FROM " + table + " AS o WHERE o.rowid = NEW.rowid)";
            trigger(std::string(prefix) + "_over_ins", "BEFORE INSERT ON " + table + " WHEN " + taken, doubt);
            trigger(std::string(prefix) + "_over_upd",
                    "BEFORE UPDATE OF rowid, _rowid_, oid ON " + table + " WHEN NEW.rowid IS NOT OLD.rowid AND " + taken,
                    doubt);
        }
    });
}

}  // namespace

void AddDlyRDLedgerTotals(dao::Database& db)
{
    if (!db.hasTable(lr().accounts) || !db.hasTable(lr().rows)) return;
    const std::string schema = ltSchema(db);
    if (schema.empty() || (ltWhole(db, schema) && !ltDoubtful(db, schema))) return;
    ltMake(db, schema);
}

void RebuildDlyRDLedgerTotals(dao::Database& db)
{
    if (!db.hasTable(lr().accounts) || !db.hasTable(lr().rows)) return;
    const std::string schema = ltSchema(db);
    if (!schema.empty()) ltMake(db, schema);
}

DlyRDLedgerHold::DlyRDLedgerHold(dao::Database& db) : db_(db), schema_(ltSchema(db))
{
    if (!db.workspace().inTransaction()) throw std::logic_error("The ledger totals are held inside a write transaction");
    if (schema_.empty() || !ltWhole(db, schema_) || ltDoubtful(db, schema_)) return;
    db.execute("INSERT INTO " + schema_ + "." + kLtHold + " (Held) VALUES (1)", dao::opt::FailOnError);
    held_ = true;
}

void DlyRDLedgerHold::move(const dao::Variant& agent, dao::Date forcedDate, std::int32_t kindValue, dao::Date date,
                           bool undated, dao::Currency amount, int sign)
{
    if (!held_) return;
    const std::int64_t by = lr().rowMoves(kindValue, date, undated, amount, forcedDate) * sign;
    if (by == 0) return;
    const dao::Variant who = agent.isEmpty() ? dao::Variant(dao::Null) : agent;
    auto it = std::find_if(moved_.begin(), moved_.end(), [&](const auto& m) { return m.first == who; });
    if (it == moved_.end()) it = moved_.insert(moved_.end(), {who, Moved{}});
    (kindValue == lr().deposit ? it->second.deposits : it->second.withdrawals) += by;
}

void DlyRDLedgerHold::release()
{
    if (!held_) return;
    // As the triggers do: an agent the totals have no row of moves nothing.
    for (const auto& [agent, m] : moved_)
        db_.execute("UPDATE " + schema_ + "." + kLtTable + " SET Depo = Depo + ?, Wdrl = Wdrl + ? WHERE Agnt IS ?",
                    dao::opt::FailOnError,
                    {static_cast<long long>(m.deposits), static_cast<long long>(m.withdrawals), agent});
    db_.execute("DELETE FROM " + schema_ + "." + kLtHold, dao::opt::FailOnError);
    moved_.clear();
    held_ = false;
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
    const DlyRDLedgerRule& r = lr();
    refreshHolderlessAccounts(schemeDb, agencyPath, r.accounts, r.id, "Indv_Sno");
    const std::string clients = dao::bracketName(agencyPath) + ".INDIVIDUAL";
    const std::string unlisted = "SELECT a.* FROM " + holderlessSetName(r.accounts) + " AS g CROSS JOIN " + r.accounts +
                                 " AS a ON " + r.of("a", r.id) + " = g.Id UNION ALL SELECT a.* FROM " + r.accounts +
                                 " AS a WHERE " + r.of("a", r.id) + " IS NULL";
    dao::Recordset rs = schemeDb.openRecordset(
        "SELECT count(*) AS N, Coalesce(Sum(" + ltUnits(r.of("a", r.forcedAmt)) + "), 0) AS Ob, Coalesce(Sum(" +
            ltMoved("a", r.deposit) + "), 0) AS Dp, Coalesce(Sum(" + ltMoved("a", r.withdrawal) + "), 0) AS Wd FROM (" +
            unlisted + ") AS a LEFT JOIN " + clients + " AS c ON c.Indv_Sno = a.Indv_Sno WHERE c.Indv_Sno IS NULL" +
            (agent ? " AND " + r.of("a", r.agent) + " = ?" : ""),
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, values);
    out.accounts -= static_cast<long>(rs.value("N").toLong());
    out.opening -= dao::Currency::fromUnits(rs.value("Ob").toLongLong());
    out.deposits -= dao::Currency::fromUnits(rs.value("Dp").toLongLong());
    out.withdrawals -= dao::Currency::fromUnits(rs.value("Wd").toLongLong());
    rs.close();
    return out;
}

}  // namespace kd::data
