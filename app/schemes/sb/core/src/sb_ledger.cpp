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

SBLedgerTail SBLedgerRowsFrom(const SBAccount& acct, dao::Date from, dao::Database& db, SBRowsAround* around)
{
    const dao::Date day = from.dateOnly();
    const dao::Date start = ledgerStartOf(acct);
    from = std::max(day, start);
    const bool counting = around && !day.isZero();
    if (around) *around = {};
    SBLedgerTail tail{SBLedgerOpening(acct), {}};
    // One reading: its first row (K = 0) the days before summed by the file,
    // exactly, never read one by one (and, for a run, the counts around the
    // day); then the rows from `from` on.
    const std::string counts =
        counting ? ", Count(CASE WHEN Tran_Date >= ?8 OR Tran_Type = ?4 THEN 1 END) AS Later,"
                   " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?9 THEN 1 END) AS CrPrev,"
                   " Count(CASE WHEN Tran_Type = ?3 AND Tran_Date >= ?10 THEN 1 END) AS CrThis,"
                   " Count(CASE WHEN Tran_Date >= ?10 THEN 1 END) AS InQuarter"
                 : std::string();
    // Without the counts only the days before are summed; with them every row of the account is counted.
    const std::string sumsFrom = counting ? " FROM SB_Tran WHERE SB_IdNo = ?5"
                                          : " FROM SB_Tran WHERE SB_IdNo = ?5 AND Tran_Date >= ?6 AND Tran_Date < ?7";
    const std::string within = counting ? "Tran_Date >= ?6 AND Tran_Date < ?7 AND " : "";
    std::vector<dao::Variant> params{SBTranType::Deposit, SBTranType::Withdrawal, SBTranType::InterestCredit,
                                     SBTranType::MaturityWithdrawal, acct.sbId, start, from};
    if (counting) {
        params.emplace_back(day.addDays(1));
        params.emplace_back(PrevQtrStart(day));
        params.emplace_back(rules::QuarterStart(day));
    }
    dao::Recordset rs = db.openRecordset(
        "SELECT 0 AS K, NULL AS Tran_IdNo, NULL AS Tran_Date, NULL AS Tran_Type, NULL AS Tran_Amt,"
        " kd_sumcur(CASE WHEN " + within + "Tran_Type IN (?1, ?3) THEN Tran_Amt END) AS Adds,"
        " kd_sumcur(CASE WHEN " + within + "Tran_Type IN (?2, ?4) THEN Tran_Amt END) AS Lowers" + counts + sumsFrom +
            " UNION ALL SELECT 1, Tran_IdNo, Tran_Date, Tran_Type, Tran_Amt, NULL, NULL" +
            (counting ? ", NULL, NULL, NULL, NULL" : "") +
            " FROM SB_Tran WHERE SB_IdNo = ?5 AND Tran_Date >= ?7 AND Tran_Type IN (?1, ?2, ?3, ?4)"
            " ORDER BY K, Tran_Date, Tran_IdNo",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    if (!rs.eof() && rs.value("K").toLong() == 0) {
        const dao::Variant adds = rs.value("Adds"), lowers = rs.value("Lowers");
        if (!adds.isNull()) tail.opening += adds.toCurrency();
        if (!lowers.isNull()) tail.opening -= lowers.toCurrency();
        if (counting)
            *around = {acct.sbId, day, rs.value("Later").toLong(), rs.value("CrPrev").toLong(),
                       rs.value("CrThis").toLong(), rs.value("InQuarter").toLong()};
        rs.moveNext();
    }
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant amt = rs.value("Tran_Amt");
        const dao::Currency amount = amt.isNull() ? dao::Currency() : amt.toCurrency();
        tail.rows.push_back({static_cast<std::int32_t>(rs.value("Tran_IdNo").toLong()),
                             rs.value("Tran_Date").toDate().dateOnly(),
                             SBLowersBalance(static_cast<std::uint8_t>(rs.value("Tran_Type").toInt())) ? -amount
                                                                                                      : amount});
    }
    rs.close();
    return tail;
}

dao::Date SBLedgerStart(std::int32_t sbId, dao::Database& db)
{
    return ledgerStartOf(ledgerAccount(sbId, db, "SBLedgerStart"));
}

dao::Date SBClosingWithdrawalDate(std::int32_t sbId, dao::Database& db)
{
    dao::Recordset rs = db.openRecordset("SELECT Min(Tran_Date) AS V FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                         {sbId, SBTranType::MaturityWithdrawal});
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
