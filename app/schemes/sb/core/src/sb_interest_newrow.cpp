// The new row's quick path: a deposit or withdrawal in the last stored
// quarter or the one after it moves that quarter's row alone, when a rebuild
// would leave every other row as it is.
#include <schemes/sb_interest.h>
#include <schemes/sb_ledger.h>

#include "sb_interest_steps.h"

#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_rates.h>

#include <dao/rowmap.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace kd::schemes::sb {

namespace {

namespace rules = kd::data::rules;

// A stored quarter row's figures; found false when there is none.
struct SbStoredQuarter {
    bool found = false;
    dao::Currency open, depo, wdrl, credit, closing;
    long creditId = 0;
};

// What a new row's quarter move reads of its account in one statement.
struct SbNewRowFacts {
    dao::Variant editDate, status, marked;
    dao::Date start, maxStart, maxEnd, minStart;
    long later = 0, quarters = 0, inQuarter = 0, crPrev = 0, crThis = 0;
    // Prefixed "This" and "Prev": the stored rows of the quarter and the one before.
    SbStoredQuarter here, before;
};

dao::Currency sbMoneyOrZero(const dao::Variant& v) { return v.isNull() ? dao::Currency() : v.toCurrency(); }

// A stored quarter's columns under their prefix; found only with both balances.
void sbAddQuarterColumns(dao::RowMap<SbNewRowFacts>& map, const std::string& prefix,
                         SbStoredQuarter SbNewRowFacts::*member)
{
    using Column = dao::RowMap<SbNewRowFacts>::Column;
    const auto column = [&](const char* name, void (*put)(SbStoredQuarter&, const dao::Variant&)) {
        map.add(Column{prefix + name, [member, put](SbNewRowFacts& f, const dao::Variant& v) { put(f.*member, v); },
                       {}, false});
    };
    column("Open", [](SbStoredQuarter& q, const dao::Variant& v) {
        q.found = !v.isNull();
        q.open = sbMoneyOrZero(v);
    });
    column("Depo", [](SbStoredQuarter& q, const dao::Variant& v) { q.depo = sbMoneyOrZero(v); });
    column("Wdrl", [](SbStoredQuarter& q, const dao::Variant& v) { q.wdrl = sbMoneyOrZero(v); });
    column("Cr", [](SbStoredQuarter& q, const dao::Variant& v) { q.credit = sbMoneyOrZero(v); });
    column("Clos", [](SbStoredQuarter& q, const dao::Variant& v) {
        q.found = q.found && !v.isNull();
        q.closing = sbMoneyOrZero(v);
    });
    column("CrId", [](SbStoredQuarter& q, const dao::Variant& v) { q.creditId = v.isNull() ? 0 : v.toLong(); });
}

const dao::RowMap<SbNewRowFacts>& sbNewRowFactsMap()
{
    using F = SbNewRowFacts;
    using Column = dao::RowMap<F>::Column;
    static const dao::RowMap<F> map = [] {
        const auto day = [](std::string name, dao::Date F::*member) {
            return Column{std::move(name), [member](F& f, const dao::Variant& v) { f.*member = sbDateOrZero(v); },
                          {}, false};
        };
        dao::RowMap<F> m;
        m.add("EditDate", &F::editDate)
            .add(day("StartDate", &F::start))
            .add("Status", &F::status)
            .add("Marked", &F::marked)
            .add("Later", &F::later)
            .add("N", &F::quarters)
            .add(day("MaxStart", &F::maxStart))
            .add(day("MaxEnd", &F::maxEnd))
            .add(day("MinStart", &F::minStart))
            .add("InQuarter", &F::inQuarter)
            .add("CrPrev", &F::crPrev)
            .add("CrThis", &F::crThis);
        sbAddQuarterColumns(m, "This", &F::here);
        sbAddQuarterColumns(m, "Prev", &F::before);
        return m;
    }();
    return map;
}

// A row the rebuild would leave as it is: no credit, and its closing its own sum.
bool sbPlainQuarter(const SbStoredQuarter& q)
{
    return q.found && q.credit == dao::Currency() && q.creditId == 0 && q.closing == q.open + q.depo - q.wdrl;
}

// A stored quarter's columns of `table`, each under `prefix`.
std::string sbQuarterColumnsSql(const std::string& prefix, const char* table)
{
    std::string out;
    for (const auto& [col, alias] : {std::pair{"Open_Bal", "Open"}, {"Depo_Amt", "Depo"}, {"Wdrl_Amt", "Wdrl"},
                                     {"IntCr_Amt", "Cr"}, {"Clos_Bal", "Clos"}, {"IntCr_TranId", "CrId"}})
        out += std::string(", ") + table + "." + col + " AS " + prefix + alias;
    return out;
}

// A plain stored quarter as SQL checks it: both balances, no credit, and its
// closing its own sum. Nulls are left to the full reading.
constexpr const char* kSbPlainQuarterSql =
    "Open_Bal IS NOT NULL AND Depo_Amt IS NOT NULL AND Wdrl_Amt IS NOT NULL AND IntCr_Amt = 0 AND IntCr_TranId = 0"
    " AND Clos_Bal = Open_Bal + Depo_Amt - Wdrl_Amt";

// The account's stored quarters (?3) span the ledger's first quarter (?6)
// to the quarter starting `last` and ending `end`, the row moved or opened
// on being the last's and ending on `end`: no row starts after the last,
// ends after `end` or starts before the first, and one starts on the first.
// Counted, not taken by Max and Min, which copy every larger date they pass;
// as counts (not EXISTS) the money typing still reads the statement. Each
// count is one range of an index, most of them empty: none reads the rows.
std::string sbQuarterSpanSql(const char* last, const char* end)
{
    const std::string l(last), e(end);
    const auto none = [](const std::string& where) {
        return "(SELECT Count(*) FROM SB_Quarter WHERE SB_IdNo = ?3 AND " + where + ") = 0";
    };
    return "End_Date = " + e + " AND " + none("Start_Date > " + l) + " AND " + none("End_Date > " + e) +
           " AND " + none("Start_Date < ?6") +
           " AND (SELECT Count(*) FROM SB_Quarter WHERE SB_IdNo = ?3 AND Start_Date = ?6) > 0";
}

// The new row moves its quarter's stored row, the last one and the only one
// of its start (a rebuild would leave every other row): ?1 the deposit, ?2
// the withdrawal, ?3 the account, ?4 and ?5 the quarter's start and end,
// ?6 the ledger's first quarter. The openings are written back as the
// figures read would be. The row is named by its rowid: SQLite then
// updates it in one pass, with no list of rows to update first.
const std::string& sbMoveQuarterSql()
{
    static const std::string sql = std::string(
        "UPDATE SB_Quarter SET Open_Bal = Open_Bal + 0, Depo_Amt = Depo_Amt + ?1, Wdrl_Amt = Wdrl_Amt + ?2,"
        " Clos_Bal = Clos_Bal + ?1 - ?2 WHERE rowid = (SELECT rowid FROM SB_Quarter WHERE SB_IdNo = ?3 AND"
        " Start_Date = ?4 ORDER BY rowid LIMIT 1) AND ") + kSbPlainQuarterSql + " AND " +
        sbQuarterSpanSql("?4", "?5") +
        " AND (SELECT Count(*) FROM SB_Quarter WHERE SB_IdNo = ?3 AND Start_Date = ?4) = 1";
    return sql;
}

// The quarter's first row, opening on the last stored quarter's close (?7
// and ?8 its start and end; the first row of its start): the rest as above.
const std::string& sbAddQuarterSql()
{
    static const std::string sql = std::string(
        "INSERT INTO SB_Quarter (SB_IdNo, Start_Date, Open_Bal, Depo_Amt, Wdrl_Amt, IntCr_Amt, End_Date, Clos_Bal,"
        " IntCr_TranId) SELECT ?3, ?4, Clos_Bal + 0, ?1, ?2, 0, ?5, Clos_Bal + ?1 - ?2, 0 FROM SB_Quarter"
        " WHERE rowid = (SELECT rowid FROM SB_Quarter WHERE SB_IdNo = ?3 AND Start_Date = ?7 ORDER BY rowid LIMIT 1)"
        " AND ") + kSbPlainQuarterSql + " AND " + sbQuarterSpanSql("?7", "?8");
    return sql;
}

// Whether a new row may move the account's quarters in place: the account
// is not marked for a rebuild, not transferred, and has no row after it.
bool sbMovableAccount(const dao::Variant& marked, const dao::Variant& status, long later)
{
    return marked.isNull() && (status.isNull() || status.toLong() != rules::AcntStatus::Transferred) && later == 0;
}

// The account's ledger starts the day after its edit, else at its start's quarter.
dao::Date sbLedgerStart(const dao::Variant& editDate, dao::Date start)
{
    return !editDate.isNull() ? sbDateOrZero(editDate).addDays(1) : rules::QuarterStart(start);
}

// The balance set to the quarter's closing just written.
void sbSetBalanceFromQuarter(SbRunStatements& sent, bool markable, std::int32_t sbId, dao::Date q)
{
    static const std::string kTexts[2] = {
        "UPDATE SB_Main SET Acnt_Bal = (SELECT Clos_Bal FROM SB_Quarter WHERE SB_IdNo = ?1 AND Start_Date = ?2"
        " ORDER BY rowid LIMIT 1) WHERE SB_IdNo = ?1",
        std::string("UPDATE SB_Main SET Acnt_Bal = (SELECT Clos_Bal FROM SB_Quarter WHERE SB_IdNo = ?1 AND"
                    " Start_Date = ?2 ORDER BY rowid LIMIT 1), ") +
            kSBRebuildColumn + " = NULL WHERE SB_IdNo = ?1"};
    sent(SbRunStatements::SetBalanceFromQuarter, kTexts[markable ? 1 : 0]).run({sbId, q});
    sent.found = {};
}

// The new row's facts in one statement: anything after the row or a closing
// payment; credits from the quarter `q` or the one before (`prev`) on, and
// the quarter's other rows. False when there is no such account.
bool sbReadNewRowFacts(dao::Database& db, bool markable, std::int32_t sbId, std::int32_t tranId, dao::Date day,
                       dao::Date prev, dao::Date q, SbNewRowFacts& f)
{
    dao::Recordset rs = db.openRecordset(
        std::string("SELECT m.Start_Date AS StartDate, m.Status AS Status, m.BalEdit_Date AS EditDate, ") +
            (markable ? std::string("m.") + kSBRebuildColumn : std::string("NULL")) +
            " AS Marked, q.N AS N, q.MaxStart AS MaxStart, q.MaxEnd AS MaxEnd, q.MinStart AS MinStart"
            ", t.Later AS Later, t.CrPrev AS CrPrev, t.CrThis AS CrThis, t.InQuarter AS InQuarter" +
            sbQuarterColumnsSql("This", "th") + sbQuarterColumnsSql("Prev", "pr") +
            " FROM SB_Main AS m"
            " LEFT JOIN SB_Quarter AS th ON th.SB_IdNo = m.SB_IdNo AND th.Start_Date = ?5"
            " LEFT JOIN SB_Quarter AS pr ON pr.SB_IdNo = m.SB_IdNo AND pr.Start_Date = ?4,"
            " (SELECT Count(*) AS N, Max(Start_Date) AS MaxStart, Max(End_Date) AS MaxEnd,"
            " Min(Start_Date) AS MinStart FROM SB_Quarter WHERE SB_IdNo = ?7) AS q"
            ", (SELECT Count(CASE WHEN Tran_Date >= ?1 OR Tran_Type = ?2 THEN 1 END) AS Later,"
            " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?4 THEN 1 END) AS CrPrev,"
            " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?5 THEN 1 END) AS CrThis,"
            " Count(CASE WHEN Tran_Date >= ?5 AND Tran_IdNo <> ?6 THEN 1 END) AS InQuarter"
            " FROM SB_Tran WHERE SB_IdNo = ?7) AS t"
            " WHERE m.SB_IdNo = ?7",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {day.addDays(1), SBTranType::MaturityWithdrawal, SBTranType::InterestCredit, prev, q, tranId, sbId});
    if (rs.bof() && rs.eof()) {
        rs.close();
        return false;
    }
    sbNewRowFactsMap().read(rs, f);
    rs.close();
    return true;
}

}  // namespace

bool SBInterestRun::movedOn(std::int32_t sbId, std::int32_t tranId, dao::Date day, std::uint8_t type,
                            dao::Currency amount, const SBRowsAround* around)
{
    dao::Database& db = db_;
    SbRunStatements& sent = *sent_;
    day = day.dateOnly();
    const dao::Date today = dao::Date::today().dateOnly();
    const dao::Date q = rules::QuarterStart(day), prev = PrevQtrStart(day);
    const bool lowers = SBLowersBalance(type);
    if (day.isZero() || (type != SBTranType::Deposit && !lowers) || amount < dao::Currency()) return false;
    // Interest brought past this quarter: the rebuild works it.
    if (rules::QuarterStart(today) > NextQtrStart(day)) return false;
    const dao::Currency depo = lowers ? dao::Currency() : amount, wdrl = lowers ? amount : dao::Currency();
    if (around && around->sbId == sbId && around->day == day) {
        // Counted by the balance check before the row was written, the rows
        // need not be read again: the row is none of those after it, no
        // credit, and was not yet one of its quarter's; the account's row was
        // read with them, and nothing but the row has been written since.
        if (!around->accountFound) return false;
        const bool plain = sbMovableAccount(around->marked, around->status, around->later);
        const dao::Date ledgerStart = sbLedgerStart(around->editDate, around->start);
        const dao::Date firstQuarter = rules::QuarterStart(ledgerStart);
        if (!plain || q <= firstQuarter || ledgerStart > day) return false;
        const bool moveTried = around->creditsThis == 0 && sbCreditStillToCome(q, today);
        const bool addTried = prev > firstQuarter && around->inQuarter == 0 && around->creditsPrev == 0 &&
                              sbCreditStillToCome(prev, today);
        // Each statement writes only where the stored quarters are as the
        // reading below would need them, and says so by its count.
        const std::vector<dao::Variant> values{depo, wdrl, sbId, q, rules::QuarterEnd(day), firstQuarter, prev,
                                               rules::QuarterEnd(prev)};
        for (const auto& [tried, slot, sql] :
             {std::tuple{moveTried, SbRunStatements::MoveQuarter, &sbMoveQuarterSql()},
              std::tuple{addTried, SbRunStatements::AddQuarter, &sbAddQuarterSql()}}) {
            if (!tried) continue;
            dao::Statement& st = sent(slot, *sql);
            st.run(values);
            if (st.recordsAffected() > 0) {
                sbSetBalanceFromQuarter(sent, markable_, sbId, q);
                return true;
            }
        }
        // Neither fitted: the quarters are read whole below, the row already written.
        if (!moveTried && !addTried) return false;
    }
    SbNewRowFacts f;
    if (!sbReadNewRowFacts(db, markable_, sbId, tranId, day, prev, q, f)) return false;
    const dao::Variant& editDate = f.editDate;
    const dao::Date start = f.start, maxStart = f.maxStart, maxEnd = f.maxEnd, minStart = f.minStart;
    const bool plain = sbMovableAccount(f.marked, f.status, f.later) && f.quarters > 0;
    const long inQuarter = f.inQuarter, crPrev = f.crPrev, crThis = f.crThis;
    const SbStoredQuarter& here = f.here;
    const SbStoredQuarter& before = f.before;
    const dao::Date ledgerStart = sbLedgerStart(editDate, start);
    const dao::Date firstQuarter = rules::QuarterStart(ledgerStart);
    // The ledger's first quarter opens on the edit: the rebuild sets it.
    if (!plain || minStart != firstQuarter || q <= firstQuarter || ledgerStart > day) return false;

    dao::Currency closing;
    // A year's credit in what the rebuild would redo: it works it.
    if (maxStart == q && maxEnd == rules::QuarterEnd(day) && crThis == 0 && sbCreditStillToCome(q, today) &&
        sbPlainQuarter(here)) {
        closing = here.closing + depo - wdrl;
        sent(SbRunStatements::UpdateQuarter, kSbUpdateQuarterSql)
            .run({here.open, here.depo + depo, here.wdrl + wdrl, dao::Currency(), closing, 0, sbId, q});
    } else if (maxStart == prev && maxEnd == rules::QuarterEnd(prev) && prev > firstQuarter && inQuarter == 0 &&
               crPrev == 0 && !here.found && sbCreditStillToCome(prev, today) && sbPlainQuarter(before)) {
        // The quarter's first row: it opens on the last quarter's close.
        closing = before.closing + depo - wdrl;
        sent(SbRunStatements::InsertQuarter, kSbInsertQuarterSql)
            .run({sbId, q, before.closing, depo, wdrl, dao::Currency(), rules::QuarterEnd(day), closing, 0});
    } else {
        return false;
    }
    sbSetLedgerBalance(sent, markable_, sbId, closing);
    return true;
}

}  // namespace kd::schemes::sb
