#include <schemes/sb_ledger.h>

#include <schemes/sb_interest.h>
#include <schemes/sb_records.h>

#include "sb_interest_steps.h"

#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>

#include <dao/error.h>

#include <algorithm>

namespace kd::schemes::sb {

namespace {

namespace rules = kd::data::rules;

SBAccount ledgerAccount(std::int32_t sbId, dao::Database& db, const char* who)
{
    SBAccount acct;
    if (!SBAccount::find(db, sbId, acct)) throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    return acct;
}

std::vector<SBLedgerRow> ledgerRowsFrom(std::int32_t sbId, dao::Date from, dao::Database& db);

dao::Date ledgerStartOf(const SBAccount& acct)
{
    if (!acct.balEditDate.isZero()) return acct.balEditDate.dateOnly().addDays(1);
    return rules::QuarterStart(acct.startDate.dateOnly());
}

// Runs over the ledger's rows day by day: `onDay(day, closing)` for every
// day that has rows, in date order, until it answers false.
template <typename F>
void walkLedgerDays(const SBAccount& acct, dao::Database& db, F onDay)
{
    dao::Currency running = SBLedgerOpening(acct);
    dao::Date day;
    for (const SBLedgerRow& row : SBLedgerRows(acct, db)) {
        if (!day.isZero() && row.day != day && !onDay(day, running)) return;
        day = row.day;
        running += row.change;
    }
    if (!day.isZero()) onDay(day, running);
}

}  // namespace

dao::Currency SBLedgerOpening(const SBAccount& acct)
{
    return acct.balEditDate.isZero() ? dao::Currency() : acct.balEditAmt;
}

std::vector<SBLedgerRow> SBLedgerRows(const SBAccount& acct, dao::Database& db)
{
    return ledgerRowsFrom(acct.sbId, ledgerStartOf(acct), db);
}

namespace {

std::vector<SBLedgerRow> ledgerRowsFrom(std::int32_t sbId, dao::Date from, dao::Database& db)
{
    std::vector<SBLedgerRow> rows;
    dao::Recordset rs = db.openRecordset(
        "SELECT Tran_IdNo, Tran_Date, Tran_Type, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ?1 AND Tran_Date >= ?2"
        // Equalities, not IN: a list of four builds SQLite a temporary table at every run.
        " AND (Tran_Type = ?3 OR Tran_Type = ?4 OR Tran_Type = ?5 OR Tran_Type = ?6) ORDER BY Tran_Date, Tran_IdNo",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {sbId, from, SBTranType::Deposit, SBTranType::Withdrawal, SBTranType::InterestCredit,
         SBTranType::MaturityWithdrawal});
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant amt = rs.value("Tran_Amt");
        const dao::Currency amount = amt.isNull() ? dao::Currency() : amt.toCurrency();
        rows.push_back({static_cast<std::int32_t>(rs.value("Tran_IdNo").toLong()),
                        rs.value("Tran_Date").toDate().dateOnly(),
                        SBLowersBalance(static_cast<std::uint8_t>(rs.value("Tran_Type").toInt())) ? -amount : amount});
    }
    rs.close();
    return rows;
}

}  // namespace

namespace {

dao::Date ledgerDayOrZero(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate().dateOnly(); }

// The rows from the day's quarter on, counted on the index by account and
// date: the quarter's few entries, not a test on every row of the account.
const std::string kLedgerInQuarterSql =
    "(SELECT Count(*) FROM SB_Tran WHERE SB_IdNo = ?5 AND Tran_Date >= ?10) AS InQuarter";

// The first row's select for a run: the sums and the counts around the day
// over every row of the account, and what its quarter move reads of the
// account's row (the first of its number, as a lookup finds it). The outer
// select is an aggregate over its one joined row (Max of the one sum):
// SQLite then knows it one row, and builds no table for it nor a sort.
std::string ledgerRunFirstRow(const std::string& sums, dao::Database& db) {
    const bool markable = db.tableDef("SB_Main").hasField(kSBRebuildColumn);
    return
        "SELECT 0 AS K, NULL AS Tran_IdNo, NULL AS Tran_Date, NULL AS Tran_Type, NULL AS Tran_Amt, "
        "Max(t.Moved) AS Moved, t.Later, t.CrPrev, t.CrThis, t.InQuarter, m.rowid AS MRow, m.Start_Date AS "
        "StartDate, m.Status AS Status, m.BalEdit_Date AS EditDate, " +
        (markable ? std::string("m.") + kSBRebuildColumn : std::string("NULL")) + " AS Marked FROM (SELECT " + sums +
        ", Count(CASE WHEN Tran_Date >= ?8 OR Tran_Type = ?4 THEN 1 END) AS Later,"
        " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?9 THEN 1 END) AS CrPrev,"
        " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?10 THEN 1 END) AS CrThis, " + kLedgerInQuarterSql +
        " FROM SB_Tran WHERE SB_IdNo = ?5) AS t"
        " LEFT JOIN SB_Main AS m ON m.rowid = (SELECT rowid FROM SB_Main WHERE SB_IdNo = ?5 ORDER BY "
        "rowid LIMIT 1)";
}

// The counts alone, as a plain aggregate: for an account whose row the run has just read.
std::string ledgerRunCounts(const std::string& sums) {
    return "SELECT 0 AS K, NULL AS Tran_IdNo, NULL AS Tran_Date, NULL AS Tran_Type, NULL AS Tran_Amt, " + sums +
           ", Count(CASE WHEN Tran_Date >= ?8 OR Tran_Type = ?4 THEN 1 END) AS Later,"
           " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?9 THEN 1 END) AS CrPrev,"
           " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?10 THEN 1 END) AS CrThis, " + kLedgerInQuarterSql +
           " FROM SB_Tran WHERE SB_IdNo = ?5";
}

// The run's select's columns by position, in the order ledgerRunFirstRow names them.
enum LedgerRunColumn {
    kLedgerK, kLedgerTranId, kLedgerDate, kLedgerType, kLedgerAmt, kLedgerMoved, kLedgerLater, kLedgerCrPrev,
    kLedgerCrThis, kLedgerInQuarter, kLedgerMRow, kLedgerStart, kLedgerStatus, kLedgerEdit, kLedgerMarked
};

// What a run reads of the account around the day, from the first row.
template <typename Get>
void ledgerReadAround(const Get& get, const SBAccount& acct, dao::Date day, SBRowsAround& a) {
    a = {acct.sbId,
         day,
         get("Later", kLedgerLater).toLong(),
         get("CrPrev", kLedgerCrPrev).toLong(),
         get("CrThis", kLedgerCrThis).toLong(),
         get("InQuarter", kLedgerInQuarter).toLong()};
    a.accountFound = !get("MRow", kLedgerMRow).isNull();
    a.editDate = get("EditDate", kLedgerEdit);
    a.status = get("Status", kLedgerStatus);
    a.marked = get("Marked", kLedgerMarked);
    a.start = ledgerDayOrZero(get("StartDate", kLedgerStart));
}

// The reading of SBLedgerRowsFrom: its text and values. `counting`: with
// the run's first row (what it counts around `day`), else the sum alone.
struct LedgerTailQuery {
    std::string sql;
    std::vector<dao::Variant> params;
};

// `withText` false: the values alone (the text is kept prepared). `withAccount`
// false: the counts without the account's row.
LedgerTailQuery ledgerTailQuery(const SBAccount& acct, dao::Date day, dao::Date start, dao::Date from, bool counting,
                                dao::Database& db, bool withText = true, bool withAccount = true) {
    LedgerTailQuery q;
    q.params = {SBTranType::Deposit, SBTranType::Withdrawal, SBTranType::InterestCredit,
                SBTranType::MaturityWithdrawal, acct.sbId, start, from};
    if (counting) {
        q.params.emplace_back(day.addDays(1));
        q.params.emplace_back(PrevQtrStart(day));
        q.params.emplace_back(rules::QuarterStart(day));
    }
    if (!withText) return q;
    // One reading: its first row (K = 0) the days before summed by the file,
    // exactly, never read one by one; then the rows from `from` on.
    // One signed sum: a withdrawal counted negative, any other type left out.
    const std::string signedAmt =
        "CASE WHEN Tran_Type IN (?1, ?3) THEN Tran_Amt WHEN Tran_Type IN (?2, ?4) THEN -Tran_Amt END";
    const std::string sums =
        "kd_sumcur(" +
        (counting ? "CASE WHEN Tran_Date >= ?6 AND Tran_Date < ?7 THEN " + signedAmt + " END" : signedAmt) +
        ") AS Moved";
    std::string first, restNulls = ", NULL";  // the rows' part: no sum
    if (!counting) {
        first = "SELECT 0 AS K, NULL AS Tran_IdNo, NULL AS Tran_Date, NULL AS Tran_Type, NULL AS Tran_Amt, " +
                sums + " FROM SB_Tran WHERE SB_IdNo = ?5 AND Tran_Date >= ?6 AND Tran_Date < ?7";
    } else {
        first = withAccount ? ledgerRunFirstRow(sums, db) : ledgerRunCounts(sums);
        // The rows' part fills the counts and the account's five with nothing.
        for (int i = 0; i < (withAccount ? 4 + 5 : 4); ++i) restNulls += ", NULL";
    }
    q.sql = first + " UNION ALL SELECT 1, Tran_IdNo, Tran_Date, Tran_Type, Tran_Amt" + restNulls +
            " FROM SB_Tran WHERE SB_IdNo = ?5 AND Tran_Date >= ?7"
            // Equalities, not IN: a list of four builds SQLite a temporary table at every run.
            " AND (Tran_Type = ?1 OR Tran_Type = ?2 OR Tran_Type = ?3 OR Tran_Type = ?4)"
            // The first row's date is Null, before every row's: the rows come in
            // the index's order, sorted by nothing.
            " ORDER BY Tran_Date, Tran_IdNo";
    return q;
}

SBLedgerRow ledgerTailRow(const dao::Variant& id, const dao::Variant& date, const dao::Variant& type,
                          const dao::Variant& amt) {
    const dao::Currency amount = amt.isNull() ? dao::Currency() : amt.toCurrency();
    return {static_cast<std::int32_t>(id.toLong()), date.toDate().dateOnly(),
            SBLowersBalance(static_cast<std::uint8_t>(type.toInt())) ? -amount : amount};
}

}  // namespace

SBLedgerTail SBLedgerRowsFrom(const SBAccount& acct, dao::Date from, dao::Database& db,
                              SBRowsAround* around) {
    const dao::Date day = from.dateOnly();
    const dao::Date start = ledgerStartOf(acct);
    from = std::max(day, start);
    const bool counting = around && !day.isZero();
    if (around) *around = {};
    SBLedgerTail tail{SBLedgerOpening(acct), {}};
    const LedgerTailQuery q = ledgerTailQuery(acct, day, start, from, counting, db);
    dao::Recordset rs = db.openRecordset(q.sql, dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, q.params);
    if (!rs.eof() && rs.value("K").toLong() == 0) {
        if (const dao::Variant moved = rs.value("Moved"); !moved.isNull()) tail.opening += moved.toCurrency();
        if (counting)
            ledgerReadAround([&rs](const std::string& name, int) { return rs.value(name); }, acct, day, *around);
        rs.moveNext();
    }
    for (; !rs.eof(); rs.moveNext())
        tail.rows.push_back(
            ledgerTailRow(rs.value("Tran_IdNo"), rs.value("Tran_Date"), rs.value("Tran_Type"), rs.value("Tran_Amt")));
    rs.close();
    return tail;
}

SBLedgerTail SBLedgerRowsFrom(const SBAccount& acct, dao::Date from, SBInterestRun& run, SBRowsAround* around) {
    const dao::Date day = from.dateOnly();
    if (!around || day.isZero()) return SBLedgerRowsFrom(acct, from, run.database(), around);
    const dao::Date start = ledgerStartOf(acct);
    from = std::max(day, start);
    *around = {};
    SBLedgerTail tail{SBLedgerOpening(acct), {}};
    // Every account's reading has the same text: prepared once for the run,
    // its columns read by their place in the select. The account the run has
    // just found is not read again: its row as stored was kept by the find.
    SbRunStatements& kept = run.statements();
    const bool foundByRun = kept.found.sbId != 0 && kept.found.sbId == acct.sbId;
    const SbRunStatements::Slot slot = foundByRun ? SbRunStatements::LedgerAfterFind : SbRunStatements::LedgerAround;
    const LedgerTailQuery q =
        ledgerTailQuery(acct, day, start, from, true, run.database(), !kept.prepared(slot), !foundByRun);
    dao::Statement& st = kept(slot, q.sql);
    st.run(q.params);
    if (!st.eof() && st.at(kLedgerK).toLong() == 0) {
        if (const dao::Variant& moved = st.at(kLedgerMoved); !moved.isNull()) tail.opening += moved.toCurrency();
        if (foundByRun) {
            *around = {acct.sbId,
                       day,
                       st.at(kLedgerLater).toLong(),
                       st.at(kLedgerCrPrev).toLong(),
                       st.at(kLedgerCrThis).toLong(),
                       st.at(kLedgerInQuarter).toLong()};
            around->accountFound = true;
            around->editDate = kept.found.editDate;
            around->status = kept.found.status;
            around->marked = kept.found.marked;
            around->start = kept.found.start;
        } else {
            ledgerReadAround([&st](const std::string&, int at) { return st.at(at); }, acct, day, *around);
        }
        st.moveNext();
    }
    for (; !st.eof(); st.moveNext())
        tail.rows.push_back(ledgerTailRow(st.at(kLedgerTranId), st.at(kLedgerDate), st.at(kLedgerType),
                                          st.at(kLedgerAmt)));
    st.reset();
    return tail;
}

dao::Date SBLedgerStart(std::int32_t sbId, dao::Database& db) {
    return ledgerStartOf(ledgerAccount(sbId, db, "SBLedgerStart"));
}

dao::Date SBClosingWithdrawalDate(std::int32_t sbId, dao::Database& db) {
    dao::Recordset rs = db.openRecordset(
        "SELECT Min(Tran_Date) AS V FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sbId, SBTranType::MaturityWithdrawal});
    const dao::Variant v = rs.bof() && rs.eof() ? dao::Variant(dao::Null) : rs.value("V");
    rs.close();
    return v.isNull() ? dao::Date() : v.toDate().dateOnly();
}

dao::Date SBClosingDate(std::int32_t sbId, dao::Database& db)
{
    if (const dao::Date closed = SBClosingWithdrawalDate(sbId, db); !closed.isZero()) return closed;
    SBAccount acct;
    if (!SBAccount::find(db, sbId, acct) || acct.status != rules::AcntStatus::Transferred) return {};
    dao::Recordset rs = db.openRecordset("SELECT BrDT_Upto FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                         {sbId, rules::SchemeCode::SB});
    const dao::Variant v = rs.bof() && rs.eof() ? dao::Variant(dao::Null) : rs.value("BrDT_Upto");
    rs.close();
    return v.isNull() ? dao::Date() : v.toDate().dateOnly();
}

dao::Currency SBLedgerBalanceOn(std::int32_t sbId, dao::Date day, dao::Database& db)
{
    const SBAccount acct = ledgerAccount(sbId, db, "SBLedgerBalanceOn");
    day = day.dateOnly();
    dao::Currency balance = SBLedgerOpening(acct);
    walkLedgerDays(acct, db, [&](dao::Date d, dao::Currency closing) {
        if (d > day) return false;
        balance = closing;
        return true;
    });
    return balance;
}

SBLowPoint SBLowestBalanceFrom(std::int32_t sbId, dao::Date from, dao::Database& db)
{
    const SBAccount acct = ledgerAccount(sbId, db, "SBLowestBalanceFrom");
    from = from.dateOnly();
    SBLowPoint low{SBLedgerOpening(acct), std::max(from, ledgerStartOf(acct))};
    bool reached = false;  // `from` itself passed: its closing is `low`
    walkLedgerDays(acct, db, [&](dao::Date d, dao::Currency closing) {
        if (d < from) {
            low.balance = closing;
            return true;
        }
        if (!reached) {
            reached = true;
            if (d > from) {
                // The days from `from` up to this one close on the balance before it.
                if (closing < low.balance) low = {closing, d};
                return true;
            }
            low = {closing, d};
            return true;
        }
        if (closing < low.balance) low = {closing, d};
        return true;
    });
    return low;
}

}  // namespace kd::schemes::sb
