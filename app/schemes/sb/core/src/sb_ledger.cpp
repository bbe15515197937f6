#include <schemes/sb_ledger.h>

#include <schemes/sb_interest.h>
#include <schemes/sb_records.h>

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
        "SELECT Tran_IdNo, Tran_Date, Tran_Type, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Date >= ?"
        " AND Tran_Type IN (?, ?, ?, ?) ORDER BY Tran_Date, Tran_IdNo",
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
dao::Currency ledgerMoneyOrZero(const dao::Variant& v) { return v.isNull() ? dao::Currency() : v.toCurrency(); }

// A stored quarter's columns under their prefix, as the reading below names them.
std::string ledgerQuarterColumns(const std::string& prefix, const char* table)
{
    std::string out;
    for (const auto& [col, alias] : {std::pair{"Open_Bal", "Open"},
                                     {"Depo_Amt", "Depo"},
                                     {"Wdrl_Amt", "Wdrl"},
                                     {"IntCr_Amt", "Cr"},
                                     {"Clos_Bal", "Clos"},
                                     {"IntCr_TranId", "CrId"}})
        out += std::string(", ") + table + "." + col + " AS " + prefix + alias;
    return out;
}

SBStoredQuarter ledgerStoredQuarter(const dao::Recordset& rs, const std::string& prefix) {
    SBStoredQuarter q;
    const dao::Variant open = rs.value(prefix + "Open"), closing = rs.value(prefix + "Clos"),
                       creditId = rs.value(prefix + "CrId");
    q.found = !open.isNull() && !closing.isNull();
    q.open = ledgerMoneyOrZero(open);
    q.depo = ledgerMoneyOrZero(rs.value(prefix + "Depo"));
    q.wdrl = ledgerMoneyOrZero(rs.value(prefix + "Wdrl"));
    q.credit = ledgerMoneyOrZero(rs.value(prefix + "Cr"));
    q.closing = ledgerMoneyOrZero(closing);
    q.creditId = creditId.isNull() ? 0 : creditId.toLong();
    return q;
}

// The first row's select for a run: the sums, the counts around the day
// over every row of the account, and what its quarter move reads of the
// account's row and quarters (each the first of its key, as a lookup finds it).
std::string ledgerRunFirstRow(const std::string& sums, dao::Database& db) {
    const bool markable = db.tableDef("SB_Main").hasField(kSBRebuildColumn);
    return
        "SELECT 0 AS K, NULL AS Tran_IdNo, NULL AS Tran_Date, NULL AS Tran_Type, NULL AS Tran_Amt, "
        "t.Moved, t.Later, t.CrPrev, t.CrThis, t.InQuarter, m.rowid AS MRow, m.Start_Date AS StartDate,"
        " m.Status AS Status, m.BalEdit_Date AS EditDate, " +
        (markable ? std::string("m.") + kSBRebuildColumn : std::string("NULL")) +
        " AS Marked, q.N AS N, q.MaxStart AS MaxStart, q.MaxEnd AS MaxEnd, q.MinStart AS MinStart" +
        ledgerQuarterColumns("This", "th") + ledgerQuarterColumns("Prev", "pr") + " FROM (SELECT " +
        sums +
        ", Count(CASE WHEN Tran_Date >= ?8 OR Tran_Type = ?4 THEN 1 END) AS Later,"
        " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?9 THEN 1 END) AS CrPrev,"
        " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?10 THEN 1 END) AS CrThis,"
        " Count(CASE WHEN Tran_Date >= ?10 THEN 1 END) AS InQuarter FROM SB_Tran WHERE SB_IdNo = ?5) AS "
        "t,"
        " (SELECT Count(*) AS N, Max(Start_Date) AS MaxStart, Max(End_Date) AS MaxEnd, Min(Start_Date) AS"
        " MinStart FROM SB_Quarter WHERE SB_IdNo = ?5) AS q"
        " LEFT JOIN SB_Main AS m ON m.rowid = (SELECT rowid FROM SB_Main WHERE SB_IdNo = ?5 ORDER BY "
        "rowid LIMIT 1)"
        " LEFT JOIN SB_Quarter AS th ON th.rowid = (SELECT rowid FROM SB_Quarter WHERE SB_IdNo = ?5"
        " AND Start_Date = ?10 ORDER BY rowid LIMIT 1)"
        " LEFT JOIN SB_Quarter AS pr ON pr.rowid = (SELECT rowid FROM SB_Quarter WHERE SB_IdNo = ?5"
        " AND Start_Date = ?9 ORDER BY rowid LIMIT 1)";
}

// What a run reads of the account around the day, from the first row.
void ledgerReadAround(const dao::Recordset& rs, const SBAccount& acct, dao::Date day, SBRowsAround& a) {
    a = {acct.sbId,
         day,
         rs.value("Later").toLong(),
         rs.value("CrPrev").toLong(),
         rs.value("CrThis").toLong(),
         rs.value("InQuarter").toLong()};
    a.accountFound = !rs.value("MRow").isNull();
    a.editDate = rs.value("EditDate");
    a.status = rs.value("Status");
    a.marked = rs.value("Marked");
    a.start = ledgerDayOrZero(rs.value("StartDate"));
    const dao::Variant n = rs.value("N");
    a.quarters = n.isNull() ? 0 : n.toLong();
    a.maxStart = ledgerDayOrZero(rs.value("MaxStart"));
    a.maxEnd = ledgerDayOrZero(rs.value("MaxEnd"));
    a.minStart = ledgerDayOrZero(rs.value("MinStart"));
    a.here = ledgerStoredQuarter(rs, "This");
    a.before = ledgerStoredQuarter(rs, "Prev");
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
    // One reading: its first row (K = 0) the days before summed by the file,
    // exactly, never read one by one; then the rows from `from` on.
    // One signed sum: a withdrawal counted negative, any other type left out.
    const std::string within = counting ? "Tran_Date >= ?6 AND Tran_Date < ?7 AND " : "";
    const std::string sums = "kd_sumcur(CASE WHEN " + within + "Tran_Type IN (?1, ?3) THEN Tran_Amt WHEN " + within +
                             "Tran_Type IN (?2, ?4) THEN -Tran_Amt END) AS Moved";
    std::string first, restNulls = ", NULL";  // the rows' part: no sum
    if (!counting) {
        first = "SELECT 0 AS K, NULL AS Tran_IdNo, NULL AS Tran_Date, NULL AS Tran_Type, NULL AS Tran_Amt, " +
                sums + " FROM SB_Tran WHERE SB_IdNo = ?5 AND Tran_Date >= ?6 AND Tran_Date < ?7";
    } else {
        first = ledgerRunFirstRow(sums, db);
        // The rows' part fills the counts, the account's five and the quarters' sixteen with nothing.
        for (int i = 0; i < 4 + 5 + 4 + 12; ++i) restNulls += ", NULL";
    }
    std::vector<dao::Variant> params{SBTranType::Deposit,
                                     SBTranType::Withdrawal,
                                     SBTranType::InterestCredit,
                                     SBTranType::MaturityWithdrawal,
                                     acct.sbId,
                                     start,
                                     from};
    if (counting) {
        params.emplace_back(day.addDays(1));
        params.emplace_back(PrevQtrStart(day));
        params.emplace_back(rules::QuarterStart(day));
    }
    dao::Recordset rs = db.openRecordset(
        first + " UNION ALL SELECT 1, Tran_IdNo, Tran_Date, Tran_Type, Tran_Amt" + restNulls +
            " FROM SB_Tran WHERE SB_IdNo = ?5 AND Tran_Date >= ?7 AND Tran_Type IN (?1, ?2, ?3, ?4)"
            " ORDER BY K, Tran_Date, Tran_IdNo",
        dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, params);
    if (!rs.eof() && rs.value("K").toLong() == 0) {
        if (const dao::Variant moved = rs.value("Moved"); !moved.isNull()) tail.opening += moved.toCurrency();
        if (counting) ledgerReadAround(rs, acct, day, *around);
        rs.moveNext();
    }
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant amt = rs.value("Tran_Amt");
        const dao::Currency amount = amt.isNull() ? dao::Currency() : amt.toCurrency();
        tail.rows.push_back(
            {static_cast<std::int32_t>(rs.value("Tran_IdNo").toLong()),
             rs.value("Tran_Date").toDate().dateOnly(),
             SBLowersBalance(static_cast<std::uint8_t>(rs.value("Tran_Type").toInt())) ? -amount : amount});
    }
    rs.close();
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
