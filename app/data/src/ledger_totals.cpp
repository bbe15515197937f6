// The daily collection ledger's totals, kept per agent by triggers stored in the scheme file.
#include <kd/data/ledger_totals.h>

#include <kd/data/holder_marks.h>
#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>
#include <kd/data/tables.h>

#include <dao/error.h>
#include <dao/querydesc.h>

#include <algorithm>
#include <map>
#include <optional>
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

DlyRDLedgerRule::Line DlyRDLedgerRule::line(const std::string& a, const std::string& p) const
{
    const std::string q = ":" + p;
    const std::string forcedDay = of(a, forcedDate);
    const std::string forced = forcedDay + " IS NOT NULL";
    const std::string inYear = forced + " AND " + forcedDay + " >= " + q + "From AND " + forcedDay + " <= " + q + "Upto";
    const std::string forcedAmt = forcedBalance(a);
    const std::string openDate = "(CASE WHEN NOT " + q + "Fin THEN " + allTimeFrom(a, q + "Zero") + " WHEN " + inYear +
                                 " THEN " + forcedDay + " ELSE " + q + "From END)";
    const std::string base = "(CASE WHEN " + forced + " AND " + forcedDay + " < " + q + "From THEN " + forcedDay +
                             " WHEN " + forced + " THEN Coalesce(" + of(a, start) + ", " + q + "Zero) ELSE " + q +
                             "Zero END)";
    // Each sum is of one kind, so the index by account and kind reads that
    // kind's rows of the days alone, not every row of the account.
    const std::string dep = q + "Depo", wdl = q + "Wdrl";
    Line out;
    out.open = "(CASE WHEN NOT " + q + "Fin OR (" + inYear + ") THEN " + forcedAmt + " ELSE (CASE WHEN " + forced +
               " AND " + forcedDay + " < " + q + "From THEN " + forcedAmt + " ELSE 0 END) + " +
               moved(a, dep, base, "< " + q + "From") + " - " + moved(a, wdl, base, "< " + q + "From") + " END)";
    // Both ends of the days are constants, so the index reads just that
    // range of each account's rows (all time: up to the last day there is).
    const std::string upto = "<= Coalesce(" + q + "Upto, " + q + "LastDay)";
    out.deposits = moved(a, dep, openDate, upto);
    out.withdrawals = moved(a, wdl, openDate, upto);
    out.openDate = "(CASE WHEN NOT " + q + "Fin THEN " + forcedDay + " ELSE " + openDate + " END)";
    return out;
}

std::map<std::string, dao::Variant> DlyRDLedgerRule::lineParams(const std::string& p, std::optional<dao::Date> from,
                                                                std::optional<dao::Date> upto) const
{
    return {{p + "Fin", from.has_value()},
            {p + "From", from ? dao::Variant(*from) : dao::Variant(dao::Null)},
            {p + "Upto", upto ? dao::Variant(*upto) : dao::Variant(dao::Null)},
            {p + "Zero", dao::Date()},
            {p + "LastDay", dao::Date::fromYmdHms(9999, 12, 31, 23, 59, 59)},
            {p + "Depo", deposit},
            {p + "Wdrl", withdrawal}};
}


namespace {

const DlyRDLedgerRule& lr() { return dlyRDLedgerRule(); }

// The layer lists no table of this prefix: the totals are no table of the
// file's described layout. Per agent: its accounts and their forced balances.
constexpr const char* kLtTable = "_kd_dlyrd_totals";
// What the counted rows moved, per agent and span of days. The spans (the
// same for every agent, listed in kLtSpans) cover all time without overlap,
// each financial year in one of its own, made before any row is dated in it:
// a due paid moves the one row of its agent whose span holds its date, by a
// plain update, never an insert. Lo is a span's first day (none: from the
// start of time), Hi the day after its last (none: to the end of time); Last
// a year's last day, and its Tail columns what its span holds dated after
// that day (a time of day on it), which the year's ledger leaves out.
constexpr const char* kLtSpans = "_kd_dlyrd_spans";
constexpr const char* kLtMoves = "_kd_dlyrd_moves";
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

// Whether the transaction row `t` counts in the totals at all: a deposit or
// a withdrawal of some amount, dated. A due posted (nothing paid) does not,
// so posting dues fires nothing.
std::string ltCounts(const std::string& t)
{
    return lr().of(t, lr().kind) + " IN (" + std::to_string(lr().deposit) + ", " + std::to_string(lr().withdrawal) +
           ") AND " + lr().of(t, lr().amount) + " <> 0 AND " + lr().of(t, lr().date) + " <= " + kLtLastDay;
}

// Whether the day `d` lies in the span of the row `s` (of kLtMoves or
// kLtSpans); with `tail`, after that year's last day too.
std::string ltInSpan(const std::string& d, const std::string& s, bool tail = false)
{
    return (tail ? d + " > " + s + ".Last AND " : std::string()) + "(" + s + ".Lo IS NULL OR " + d + " >= " + s +
           ".Lo) AND (" + s + ".Hi IS NULL OR " + d + " < " + s + ".Hi)";
}

// The four moved columns with their kind and whether each is a tail.
struct LtColumn {
    const char* name;
    std::int32_t kind;
    bool tail;
};
const std::vector<LtColumn>& ltColumns()
{
    static const std::vector<LtColumn> c{{"Depo", lr().deposit, false},
                                         {"Wdrl", lr().withdrawal, false},
                                         {"TailDepo", lr().deposit, true},
                                         {"TailWdrl", lr().withdrawal, true}};
    return c;
}

// The statements that add (`sign` "+") or take away ("-") the account row
// `m` from its agent's totals, reading the transactions as they stand: each
// span's row moved by what of the account's counted rows its span holds.
std::string ltAccount(const std::string& m, const char* sign)
{
    const DlyRDLedgerRule& r = lr();
    std::string s;
    const std::string agent = r.of(m, r.agent);
    const std::string moves(kLtMoves);
    if (std::string(sign) == "+") {
        s += "INSERT INTO " + std::string(kLtTable) + " (Agnt, Accounts, Opening) SELECT " + agent +
             ", 0, 0 WHERE NOT EXISTS (SELECT 1 FROM " + kLtTable + " WHERE Agnt IS " + agent + "); ";
        s += "INSERT INTO " + moves + " (Agnt, Lo, Hi, Last, Depo, Wdrl, TailDepo, TailWdrl) SELECT " + agent +
             ", Lo, Hi, Last, 0, 0, 0, 0 FROM " + kLtSpans + " WHERE NOT EXISTS (SELECT 1 FROM " + moves +
             " WHERE Agnt IS " + agent + "); ";
    }
    s += "UPDATE " + std::string(kLtTable) + " SET Accounts = Accounts " + sign + " 1, Opening = Opening " + sign +
         " " + ltUnits(r.of(m, r.forcedAmt)) + " WHERE Agnt IS " + agent + "; ";
    s += "UPDATE " + moves + " SET ";
    bool first = true;
    for (const LtColumn& c : ltColumns()) {
        s += std::string(first ? "" : ", ") + c.name + " = " + c.name + " " + sign + " Coalesce((SELECT Sum(" +
             ltUnits(r.of("t", r.amount)) + ") FROM " + r.rows + " AS t WHERE " + r.of("t", r.rowId) + " = " +
             r.of(m, r.id) + " AND " + r.of("t", r.kind) + " = " + std::to_string(c.kind) + " AND " + ltCounts("t") +
             " AND " + r.of("t", r.date) + " >= " + r.allTimeFrom(m, kLtZero) + " AND " +
             ltInSpan(r.of("t", r.date), moves, c.tail) + "), 0)";
        first = false;
    }
    return s + " WHERE Agnt IS " + agent + "; ";
}

// What the transaction row `t`, one that counts (see ltCounts), moves the
// column `c` of the kLtMoves row by, when it is of the column's kind and its
// span holds it: once for each account row of its id and that row's agent it
// falls on or after the forced day of.
std::string ltMovedBy(const std::string& t, const LtColumn& c)
{
    const DlyRDLedgerRule& r = lr();
    const std::string moves(kLtMoves);
    const std::string moved = ltUnits(r.of(t, r.amount)) + " * (SELECT count(*) FROM " + r.accounts + " AS m WHERE " +
                              r.of("m", r.id) + " = " + r.of(t, r.rowId) + " AND " + r.of("m", r.agent) + " IS " +
                              moves + ".Agnt AND " + r.of(t, r.date) + " >= " + r.allTimeFrom("m", kLtZero) + ")";
    return "(CASE WHEN " + r.of(t, r.kind) + " = " + std::to_string(c.kind) + " AND " +
           ltInSpan(r.of(t, r.date), moves, c.tail) + " THEN " + moved + " ELSE 0 END)";
}

// The one statement that moves the totals by the transaction rows `plus`
// (added) and `minus` (taken away), either left empty for none, each one
// that counts. Only the rows of the spans that hold them are written: a paid
// due's one row an agent.
std::string ltTransaction(const std::string& plus, const std::string& minus)
{
    const DlyRDLedgerRule& r = lr();
    const std::string moves(kLtMoves);
    std::string s = "UPDATE " + moves + " SET ";
    bool first = true;
    for (const LtColumn& c : ltColumns()) {
        s += std::string(first ? "" : ", ") + c.name + " = " + c.name;
        if (!plus.empty()) s += " + " + ltMovedBy(plus, c);
        if (!minus.empty()) s += " - " + ltMovedBy(minus, c);
        first = false;
    }
    std::string where;
    for (const std::string& t : {plus, minus}) {
        if (t.empty()) continue;
        where += std::string(where.empty() ? "" : " OR ") + "(" + ltInSpan(r.of(t, r.date), moves) + ")";
    }
    return s + " WHERE " + where + "; ";
}

std::string ltChanged(const std::vector<std::string>& columns)
{
    std::string s;
    for (const std::string& c : columns) s += (s.empty() ? "" : " OR ") + std::string("OLD.") + c + " IS NOT NEW." + c;
    return s;
}

// The columns listed, each as `prefix` + its name.
std::string ltOf(const std::vector<std::string>& columns, const std::string& prefix = "")
{
    std::string s;
    for (const std::string& c : columns) s += (s.empty() ? "" : ", ") + prefix + c;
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
    std::string names = "'" + std::string(kLtTable) + "', '" + kLtDoubt + "', '" + kLtHold + "', '" + kLtSpans +
                        "', '" + kLtMoves + "', '" + kLtAdd + "', '" + kLtTake + "'";
    for (const std::string& t : ltTriggers()) names += ", '" + t + "'";
    // A row trigger of an earlier build of the same name moves the totals
    // itself, not through the views (nor stepping aside for a hold): not whole.
    const std::string rowTrigger = "name IN ('_kd_ltm_tran_ins', '_kd_ltm_tran_del', '_kd_ltm_row_upd')";
    const std::string throughViews = "(instr(sql, 'INTO " + std::string(kLtAdd) + " (') > 0 OR instr(sql, 'INTO " +
                                     kLtTake + " (') > 0)";
    dao::Recordset rs = db.openRecordset("SELECT count(*) AS N FROM " + schema + ".sqlite_master WHERE name IN (" +
                                             names + ") AND (NOT " + rowTrigger + " OR " + throughViews + ")",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const long found = static_cast<long>(rs.value("N").toLong());
    rs.close();
    return found == static_cast<long>(ltTriggers().size()) + 7;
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

// The financial year (by the April it opens in) `day` falls in.
int ltYearOfDay(dao::Date day) { return *finYearOfLabel(finYearLabel(day)); }

// The years kept at the least: today's and the next, so a year's first due
// paid finds its row made.
constexpr int kLtFirstYear = 1900, kLtLastYear = 9997;

struct LtSpan {
    std::optional<int> year;  // a financial year's own, else the days between
    std::optional<dao::Date> lo, hi;
};

dao::Variant ltDay(const std::optional<dao::Date>& d) { return d ? dao::Variant(*d) : dao::Variant(dao::Null); }

// The spans covering all time for the years kept (sorted, none left out):
// before the first, each year, the days between two years apart, after the last.
std::vector<LtSpan> ltSpansOf(const std::vector<int>& years)
{
    std::vector<LtSpan> out;
    const auto april = [](int y) { return dao::Date::fromYmd(y, 4, 1); };
    out.push_back({std::nullopt, std::nullopt, april(years.front())});
    for (std::size_t i = 0; i < years.size(); ++i) {
        out.push_back({years[i], april(years[i]), april(years[i] + 1)});
        if (i + 1 < years.size() && years[i + 1] > years[i] + 1)
            out.push_back({std::nullopt, april(years[i] + 1), april(years[i + 1])});
    }
    out.push_back({std::nullopt, april(years.back() + 1), std::nullopt});
    return out;
}

void ltAddSpans(dao::Database& db, const std::string& in, const std::vector<LtSpan>& spans)
{
    for (const LtSpan& s : spans)
        db.execute("INSERT INTO " + in + kLtSpans + " (Lo, Hi, Last) VALUES (?, ?, ?)", dao::opt::FailOnError,
                   {ltDay(s.lo), ltDay(s.hi),
                    s.year ? dao::Variant(finYearPeriod(*s.year)->last) : dao::Variant(dao::Null)});
}

}  // namespace

bool hasDlyRDLedgerTotals(dao::Database& db)
{
    const std::string schema = ltSchema(db);
    return !schema.empty() && ltWhole(db, schema);
}

namespace {

// Made from the rows, keeping every year a counted row is dated in, today's
// and the next, and `year` (the dues run's) and the next too.
void ltMake(dao::Database& db, const std::string& schema, std::optional<int> year = std::nullopt)
{
    const std::string in = schema + ".";
    dao::inTransaction(db.workspace(), [&] {
        // Made again as a whole: a part missing (a table rebuilt without its
        // triggers) means writes went by that the totals never saw.
        for (const auto* names : {&ltTriggers(), &ltFormerTriggers()})
            for (const std::string& t : *names) db.execute("DROP TRIGGER IF EXISTS " + in + t, dao::opt::FailOnError);
        for (const char* t : {kLtTable, kLtDoubt, kLtHold, kLtSpans, kLtMoves})
            db.execute("DROP TABLE IF EXISTS " + in + t, dao::opt::FailOnError);
        for (const char* v : {kLtAdd, kLtTake}) db.execute("DROP VIEW IF EXISTS " + in + v, dao::opt::FailOnError);
        db.execute("CREATE TABLE " + in + kLtDoubt + " (Doubt INTEGER)", dao::opt::FailOnError);
        db.execute("CREATE TABLE " + in + kLtHold + " (Held INTEGER)", dao::opt::FailOnError);
        // No NOT NULL: a constraint that may abort makes every write that
        // fires a trigger keep a statement journal; the triggers add only
        // sums that are never null.
        db.execute("CREATE TABLE " + in + kLtTable + " (Agnt INTEGER, Accounts INTEGER, Opening INTEGER)",
                   dao::opt::FailOnError);
        db.execute("CREATE TABLE " + in + kLtSpans + " (Lo TEXT, Hi TEXT, Last TEXT)", dao::opt::FailOnError);
        db.execute("CREATE TABLE " + in + kLtMoves +
                       " (Agnt INTEGER, Lo TEXT, Hi TEXT, Last TEXT, Depo INTEGER, Wdrl INTEGER, TailDepo INTEGER, "
                       "TailWdrl INTEGER)",
                   dao::opt::FailOnError);
        const DlyRDLedgerRule& r = lr();
        const std::string agent = r.of("a", r.agent);
        db.execute("INSERT INTO " + in + kLtTable + " (Agnt, Accounts, Opening) SELECT " + agent + ", count(*), Coalesce(Sum(" +
                       ltUnits(r.of("a", r.forcedAmt)) + "), 0) FROM " + in + r.accounts + " AS a GROUP BY " + agent,
                   dao::opt::FailOnError);

        // The counted rows summed in one pass by agent and year: 0 before
        // the first year kept, 9999 after the last, -1 a day not written as
        // a date (which no year can be told of).
        const std::string d = "t." + r.date;
        const std::string key = "(CASE WHEN typeof(" + d + ") <> 'text' OR " + d +
                                " NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN -1 WHEN " + d + " < '" +
                                std::to_string(kLtFirstYear) + "-04-01' THEN 0 WHEN " + d + " >= '" +
                                std::to_string(kLtLastYear + 1) + "-04-01' THEN 9999 ELSE CAST(substr(" + d +
                                ", 1, 4) AS INTEGER) - (" + d + " < substr(" + d + ", 1, 4) || '-04-01') END)";
        std::string sums;
        for (const LtColumn& c : ltColumns())
            sums += std::string(", Coalesce(Sum(CASE WHEN Kind = ") + std::to_string(c.kind) +
                    (c.tail ? " AND Fy BETWEEN " + std::to_string(kLtFirstYear) + " AND " + std::to_string(kLtLastYear) +
                                  " AND D > ((Fy + 1) || '-03-31')"
                            : std::string()) +
                    " THEN U ELSE 0 END), 0) AS " + c.name;
        struct Moved {
            std::int64_t v[4] = {0, 0, 0, 0};
        };
        std::map<std::pair<std::optional<std::int64_t>, int>, Moved> moved;
        std::vector<int> years;
        bool odd = false;
        {
            dao::Recordset rs = db.openRecordset(
                "SELECT Agnt, Fy" + sums + " FROM (SELECT " + agent + " AS Agnt, " + r.of("t", r.kind) + " AS Kind, " +
                    ltUnits(r.of("t", r.amount)) + " AS U, " + d + " AS D, " + key + " AS Fy FROM " + in + r.accounts +
                    " AS a INNER JOIN " + in + r.rows + " AS t ON " + r.of("t", r.rowId) + " = " + r.of("a", r.id) +
                    " WHERE " + ltCounts("t") + " AND " + d + " >= " + r.allTimeFrom("a", kLtZero) + ") GROUP BY Agnt, Fy",
                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
            for (; !rs.eof(); rs.moveNext()) {
                const int fy = static_cast<int>(rs.value("Fy").toLong());
                if (fy < 0) {
                    odd = true;
                    continue;
                }
                const dao::Variant a = rs.value("Agnt");
                Moved& m = moved[{a.isNull() ? std::nullopt : std::optional<std::int64_t>(a.toLongLong()), fy}];
                for (std::size_t i = 0; i < ltColumns().size(); ++i) m.v[i] = rs.value(ltColumns()[i].name).toLongLong();
                if (fy >= kLtFirstYear && fy <= kLtLastYear) years.push_back(fy);
            }
            rs.close();
        }
        const int now = ltYearOfDay(dao::Date::today());
        if (year) years.push_back(*year);
        for (int y = now; y <= std::max(now, year.value_or(now)) + 1; ++y) years.push_back(y);
        std::sort(years.begin(), years.end());
        years.erase(std::unique(years.begin(), years.end()), years.end());
        const std::vector<LtSpan> spans = ltSpansOf(years);
        ltAddSpans(db, in, spans);
        std::vector<std::optional<std::int64_t>> agents;
        {
            dao::Recordset rs = db.openRecordset("SELECT Agnt FROM " + in + kLtTable, dao::RecordsetType::Snapshot,
                                                 dao::opt::ReadOnly);
            for (; !rs.eof(); rs.moveNext())
                agents.push_back(rs.value("Agnt").isNull() ? std::nullopt
                                                           : std::optional<std::int64_t>(rs.value("Agnt").toLongLong()));
            rs.close();
        }
        for (const auto& a : agents)
            for (std::size_t i = 0; i < spans.size(); ++i) {
                const LtSpan& s = spans[i];
                // The years' own; what lies before the first or after the last.
                const std::optional<int> fy = s.year ? s.year : i == 0 ? std::optional(0)
                                                             : i + 1 == spans.size() ? std::optional(9999) : std::nullopt;
                const auto found = fy ? moved.find({a, *fy}) : moved.end();
                const Moved m = found == moved.end() ? Moved{} : found->second;
                db.execute("INSERT INTO " + in + kLtMoves +
                               " (Agnt, Lo, Hi, Last, Depo, Wdrl, TailDepo, TailWdrl) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {a ? dao::Variant(*a) : dao::Variant(dao::Null), ltDay(s.lo), ltDay(s.hi),
                            s.year ? dao::Variant(finYearPeriod(*s.year)->last) : dao::Variant(dao::Null),
                            dao::Variant(m.v[0]), dao::Variant(m.v[1]), dao::Variant(m.v[2]), dao::Variant(m.v[3])});
            }
        // A counted row of a day no span can be told of: never read.
        if (odd) db.execute("INSERT INTO " + in + kLtDoubt + " (Doubt) VALUES (1)", dao::opt::FailOnError);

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
        // Of no table: a view of a file's own names no table of another.
        for (const char* view : {kLtAdd, kLtTake})
            db.execute("CREATE VIEW " + in + view + " AS SELECT " + ltOf(row, "NULL AS ") + " WHERE 0",
                       dao::opt::FailOnError);
        // Only rows that count are put into the views.
        trigger("_kd_ltm_add_row", "INSTEAD OF INSERT ON " + std::string(kLtAdd), ltTransaction("NEW", ""));
        trigger("_kd_ltm_take_row", "INSTEAD OF INSERT ON " + std::string(kLtTake), ltTransaction("", "NEW"));
        const auto move = [&](const char* view, const std::string& m) {
            return "INSERT INTO " + std::string(view) + " (" + rowColumns + ") SELECT " + ltOf(row, m + ".") + " WHERE " +
                   ltCounts(m) + "; ";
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

// Gives the totals kept whole the spans of the year `day` falls in and the
// next, split off what lies after the last year kept. Nothing is counted
// there but rows dated ahead; when there are some, all is made again.
void ltAhead(dao::Database& db, const std::string& schema, dao::Date day)
{
    const std::string in = schema + ".";
    const int wanted = ltYearOfDay(day) + 1;
    std::optional<dao::Date> after;
    {
        dao::Recordset rs = db.openRecordset("SELECT Lo FROM " + in + kLtSpans + " WHERE Hi IS NULL",
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        if (!rs.eof() && !rs.value("Lo").isNull()) after = rs.value("Lo").toDate();
        rs.close();
    }
    // The first year not kept: that of the day after the last kept.
    if (!after || after->year() > wanted || wanted > kLtLastYear) return;
    dao::Recordset rs = db.openRecordset("SELECT EXISTS (SELECT 1 FROM " + in + kLtMoves +
                                             " WHERE Hi IS NULL AND (Depo <> 0 OR Wdrl <> 0)) AS Moved",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const bool moved = rs.value("Moved").toBool();
    rs.close();
    if (moved) {
        ltMake(db, schema, wanted - 1);
        return;
    }
    dao::inTransaction(db.workspace(), [&] {
        std::vector<int> years;
        for (int y = after->year(); y <= wanted; ++y) years.push_back(y);
        std::vector<LtSpan> spans = ltSpansOf(years);
        spans.erase(spans.begin());  // before them: the spans kept
        for (const char* t : {kLtSpans, kLtMoves})
            db.execute("DELETE FROM " + in + t + " WHERE Hi IS NULL", dao::opt::FailOnError);
        ltAddSpans(db, in, spans);
        db.execute("INSERT INTO " + in + kLtMoves + " (Agnt, Lo, Hi, Last, Depo, Wdrl, TailDepo, TailWdrl) SELECT g.Agnt, "
                       "s.Lo, s.Hi, s.Last, 0, 0, 0, 0 FROM " + in + kLtTable + " AS g CROSS JOIN " + in + kLtSpans +
                       " AS s WHERE s.Lo >= ?",
                   dao::opt::FailOnError, {dao::Variant(*after)});
    });
}

}  // namespace

void AddDlyRDLedgerTotals(dao::Database& db)
{
    if (!db.hasTable(lr().accounts) || !db.hasTable(lr().rows)) return;
    const std::string schema = ltSchema(db);
    if (schema.empty()) return;
    if (!ltWhole(db, schema) || ltDoubtful(db, schema)) ltMake(db, schema);
    else ltAhead(db, schema, dao::Date::today());
}

void KeepDlyRDLedgerYear(dao::Database& db, dao::Date day)
{
    const std::string schema = ltSchema(db);
    if (schema.empty() || !ltWhole(db, schema)) return;
    ltAhead(db, schema, day);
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
    // The spans stay as they are while the transaction lasts: only opening
    // and the dues run make new ones, never inside a posting.
    dao::Recordset rs = db.openRecordset("SELECT Lo, Hi, Last FROM " + schema_ + "." + kLtSpans + " ORDER BY Lo IS NOT NULL, Lo",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    const auto day = [&](const char* c) {
        const dao::Variant v = rs.value(c);
        return v.isNull() ? std::nullopt : std::optional<dao::Date>(v.toDate());
    };
    for (; !rs.eof(); rs.moveNext()) spans_.push_back({day("Lo"), day("Hi"), day("Last")});
    rs.close();
    if (spans_.empty()) return;
    db.execute("INSERT INTO " + schema_ + "." + kLtHold + " (Held) VALUES (1)", dao::opt::FailOnError);
    held_ = true;
    // The rows' triggers would only find the hold and step aside, a trigger
    // program run for each row written: when the file's triggers on the rows
    // are all the totals' own, none is run while the hold lasts.
    std::string ours;
    std::vector<dao::Variant> params{lr().rows};
    for (const std::string& t : ltTriggers()) {
        ours += ours.empty() ? "?" : ", ?";
        params.emplace_back(t);
    }
    dao::Recordset others = db.openRecordset("SELECT count(*) AS N FROM " + schema_ + ".sqlite_master WHERE type = 'trigger' "
                                                 "AND tbl_name = ? COLLATE NOCASE AND name NOT IN (" + ours + ")",
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    const bool alone = others.value("N").toLong() == 0;
    others.close();
    if (alone) quiet_.emplace(db.workspace());
}

DlyRDLedgerHold::~DlyRDLedgerHold() = default;

void DlyRDLedgerHold::move(const dao::Variant& agent, dao::Date forcedDate, std::int32_t kindValue, dao::Date date,
                           bool undated, dao::Currency amount, int sign)
{
    if (!held_) return;
    const std::int64_t by = lr().rowMoves(kindValue, date, undated, amount, forcedDate) * sign;
    if (by == 0) return;
    // The spans do not overlap and leave no day out: the last whose first
    // day is not after the date holds it.
    std::size_t span = 0;
    while (span + 1 < spans_.size() && spans_[span + 1].lo && !(date < *spans_[span + 1].lo)) ++span;
    const Span& s = spans_[span];
    const bool tail = s.last && *s.last < date;
    const dao::Variant who = agent.isEmpty() ? dao::Variant(dao::Null) : agent;
    auto it = std::find_if(moved_.begin(), moved_.end(), [&](const Moved& m) { return m.span == span && m.agent == who; });
    if (it == moved_.end()) it = moved_.insert(moved_.end(), Moved{who, span});
    const bool deposit = kindValue == lr().deposit;
    (deposit ? it->deposits : it->withdrawals) += by;
    if (tail) (deposit ? it->tailDeposits : it->tailWithdrawals) += by;
}

void DlyRDLedgerHold::release()
{
    if (!held_) return;
    const auto day = [](const std::optional<dao::Date>& d) { return d ? dao::Variant(*d) : dao::Variant(dao::Null); };
    // As the triggers do: an agent the totals have no row of moves nothing.
    for (const Moved& m : moved_)
        db_.execute("UPDATE " + schema_ + "." + kLtMoves +
                        " SET Depo = Depo + ?, Wdrl = Wdrl + ?, TailDepo = TailDepo + ?, TailWdrl = TailWdrl + ? "
                        "WHERE Agnt IS ? AND Lo IS ? AND Hi IS ?",
                    dao::opt::FailOnError,
                    {static_cast<long long>(m.deposits), static_cast<long long>(m.withdrawals),
                     static_cast<long long>(m.tailDeposits), static_cast<long long>(m.tailWithdrawals), m.agent,
                     day(spans_[m.span].lo), day(spans_[m.span].hi)});
    db_.execute("DELETE FROM " + schema_ + "." + kLtHold, dao::opt::FailOnError);
    moved_.clear();
    held_ = false;
    quiet_.reset();
}

std::optional<DlyRDLedgerTotals> keptDlyRDLedgerTotals(dao::Database& schemeDb, const std::string& agencyPath,
                                                       std::optional<std::int32_t> agent, std::optional<int> finYear)
{
    const std::string schema = ltSchema(schemeDb);
    if (schema.empty() || !ltWhole(schemeDb, schema) || ltDoubtful(schemeDb, schema)) return std::nullopt;
    const std::optional<Period> days = finYear ? finYearPeriod(*finYear) : std::nullopt;
    const dao::Variant from = days ? dao::Variant(days->first) : dao::Variant(dao::Null);
    const dao::Variant next = finYear ? dao::Variant(dao::Date::fromYmd(*finYear + 1, 4, 1)) : dao::Variant(dao::Null);
    if (finYear) {
        // A year made no span of its own (before the first kept): its rows are read.
        dao::Recordset rs = schemeDb.openRecordset("SELECT EXISTS (SELECT 1 FROM " + schema + "." + kLtSpans +
                                                       " WHERE Lo = ? AND Hi = ?) AS Kept",
                                                   dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {from, next});
        const bool kept = rs.value("Kept").toBool();
        rs.close();
        if (!kept) return std::nullopt;
    }
    std::vector<dao::Variant> values;
    if (agent) values.push_back(*agent);
    const std::string ofAgent = agent ? " WHERE Agnt = ?" : "";
    DlyRDLedgerTotals out;
    {
        dao::Recordset rs = schemeDb.openRecordset(
            "SELECT Coalesce(Sum(Accounts), 0) AS N, Coalesce(Sum(Opening), 0) AS Ob FROM " + schema + "." + kLtTable +
                ofAgent,
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, values);
        out.accounts = static_cast<long>(rs.value("N").toLong());
        out.opening = dao::Currency::fromUnits(rs.value("Ob").toLongLong());
        rs.close();
    }
    {
        // All time: every span. A year: its own span less its tail, and the
        // spans before it carried into its opening.
        const std::string sql =
            finYear ? "SELECT Coalesce(Sum(CASE WHEN Hi <= ? THEN Depo - Wdrl ELSE 0 END), 0) AS Ob, "
                      "Coalesce(Sum(CASE WHEN Lo = ? THEN Depo - TailDepo ELSE 0 END), 0) AS Dp, "
                      "Coalesce(Sum(CASE WHEN Lo = ? THEN Wdrl - TailWdrl ELSE 0 END), 0) AS Wd"
                    : "SELECT 0 AS Ob, Coalesce(Sum(Depo), 0) AS Dp, Coalesce(Sum(Wdrl), 0) AS Wd";
        std::vector<dao::Variant> bound;
        if (finYear) bound = {from, from, from};
        bound.insert(bound.end(), values.begin(), values.end());
        dao::Recordset rs = schemeDb.openRecordset(sql + " FROM " + schema + "." + kLtMoves + ofAgent,
                                                   dao::RecordsetType::Snapshot, dao::opt::ReadOnly, bound);
        out.opening += dao::Currency::fromUnits(rs.value("Ob").toLongLong());
        out.deposits += dao::Currency::fromUnits(rs.value("Dp").toLongLong());
        out.withdrawals += dao::Currency::fromUnits(rs.value("Wd").toLongLong());
        rs.close();
    }
    const DlyRDLedgerRule& r = lr();
    refreshHolderlessAccounts(schemeDb, agencyPath, r.accounts, r.id, "Indv_Sno");
    const std::string clients = dao::bracketName(agencyPath) + ".INDIVIDUAL";
    const std::string listed = "EXISTS (SELECT 1 FROM " + clients + " AS c WHERE c.Indv_Sno = a.Indv_Sno)";
    const std::string unlisted = r.of("a", r.id) + " IS NULL OR " + r.of("a", r.id) + " IN (SELECT Id FROM " +
                                 holderlessSetName(r.accounts) + ")";
    const std::string ofAgentToo = agent ? " AND " + r.of("a", r.agent) + " = :LtAgent" : "";
    dao::QueryParams params;
    if (agent) params["LtAgent"] = *agent;
    std::string sql;
    if (!finYear) {
        // Less the accounts the view does not list: those whose client is
        // gone (kept between readings while no write could change them), and
        // those without an id, which no kept set holds.
        sql = "SELECT count(*) AS N, Coalesce(Sum(" + ltUnits(r.of("a", r.forcedAmt)) + "), 0) AS Ob, Coalesce(Sum(" +
              ltMoved("a", r.deposit) + "), 0) AS Dp, Coalesce(Sum(" + ltMoved("a", r.withdrawal) + "), 0) AS Wd FROM " +
              r.accounts + " AS a WHERE (" + unlisted + ") AND NOT " + listed + ofAgentToo;
    } else {
        // The kept moves give each account the line the view lists, but one
        // whose forced day comes after the year (they hold only its forced
        // balance); so those lines are read from their rows, and those of
        // the accounts the view does not list are taken off.
        for (const auto& [name, value] : r.lineParams("Lt", days->first, days->last)) params[name] = value;
        const DlyRDLedgerRule::Line l = r.line("a", "Lt");
        const std::string later = r.of("a", r.forcedDate) + " > :LtUpto";
        const auto mend = [&](const std::string& line, const std::string& kept) {
            return "Coalesce(Sum(" + ltUnitsOf("CASE WHEN " + listed + " THEN " + line + " ELSE 0 END") + " - (CASE WHEN " +
                   later + " THEN " + kept + " ELSE " + ltUnitsOf(line) + " END)), 0)";
        };
        sql = "SELECT count(CASE WHEN NOT " + listed + " THEN 1 END) AS N, " +
              mend(l.open, ltUnits(r.of("a", r.forcedAmt))) + " AS Ob, " + mend(l.deposits, "0") + " AS Dp, " +
              mend(l.withdrawals, "0") + " AS Wd FROM " + r.accounts + " AS a WHERE (" + later + " OR " + unlisted + ")" +
              ofAgentToo;
    }
    // The negated sums of the mends: what the kept totals hold beyond the lines.
    const dao::BoundQuery q = dao::bindQuery(sql, params);
    dao::Recordset rs = schemeDb.openRecordset(q.sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, q.values);
    const dao::Currency ob = dao::Currency::fromUnits(rs.value("Ob").toLongLong());
    const dao::Currency dp = dao::Currency::fromUnits(rs.value("Dp").toLongLong());
    const dao::Currency wd = dao::Currency::fromUnits(rs.value("Wd").toLongLong());
    out.accounts -= static_cast<long>(rs.value("N").toLong());
    if (finYear) {
        out.opening += ob;
        out.deposits += dp;
        out.withdrawals += wd;
    } else {
        out.opening -= ob;
        out.deposits -= dp;
        out.withdrawals -= wd;
    }
    rs.close();
    return out;
}

}  // namespace kd::data
