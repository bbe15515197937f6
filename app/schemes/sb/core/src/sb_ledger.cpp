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

dao::Date ledgerStartOf(const SBAccount& acct)
{
    if (!acct.balEditDate.isZero()) return acct.balEditDate.dateOnly().addDays(1);
    return rules::QuarterStart(acct.startDate.dateOnly());
}

// The ledger's opening: the edit amount (0 without an edit).
dao::Currency ledgerOpeningOf(const SBAccount& acct)
{
    return acct.balEditDate.isZero() ? dao::Currency() : acct.balEditAmt;
}

// Runs over the ledger's rows day by day: `onDay(day, closing)` for every
// day that has rows, in date order.
template <typename F>
void walkLedgerDays(std::int32_t sbId, const SBAccount& acct, dao::Database& db, F onDay)
{
    dao::Currency running = ledgerOpeningOf(acct);
    dao::Recordset rs = db.openRecordset(
        "SELECT Tran_Date, Tran_Type, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Date >= ?"
        " AND Tran_Type IN (?, ?, ?, ?) ORDER BY Tran_Date",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {sbId, ledgerStartOf(acct), SBTranType::Deposit, SBTranType::Withdrawal, SBTranType::InterestCredit,
         SBTranType::MaturityWithdrawal});
    dao::Date day;
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Date d = rs.value("Tran_Date").toDate().dateOnly();
        if (!day.isZero() && d != day && !onDay(day, running)) {
            rs.close();
            return;
        }
        day = d;
        const dao::Variant amt = rs.value("Tran_Amt");
        const dao::Currency amount = amt.isNull() ? dao::Currency() : amt.toCurrency();
        running += SBLowersBalance(static_cast<std::uint8_t>(rs.value("Tran_Type").toInt())) ? -amount : amount;
    }
    rs.close();
    if (!day.isZero()) onDay(day, running);
}

}  // namespace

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
    dao::Currency balance = ledgerOpeningOf(acct);
    walkLedgerDays(sbId, acct, db, [&](dao::Date d, dao::Currency closing) {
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
    SBLowPoint low{ledgerOpeningOf(acct), std::max(from, ledgerStartOf(acct))};
    bool reached = false;  // `from` itself passed: its closing is `low`
    walkLedgerDays(sbId, acct, db, [&](dao::Date d, dao::Currency closing) {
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
