/*
 * Checks deposits and withdrawals against an account's ledger, writes or deletes them, and has the
 * interest rebuilt from the earliest day a change touches. The refusal functions change no table:
 * they return the text to show, or an empty string when nothing stands in the way. The apply and
 * delete functions do not ask them, so a caller asks first. Overloads taking an SBInterestRun do
 * the same work through the run's kept statements, where the account find leaves values for the
 * ledger reading, and the balance check can fill row counts for the rebuild.
 */
#include <schemes/sb_postings.h>

#include <schemes/sb_interest.h>
#include <schemes/sb_ledger.h>
#include <schemes/sb_records.h>

#include "sb_interest_steps.h"

#include <kd/data/amount_words.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>

#include <dao/error.h>
#include <dao/rowmap_positions.h>
#include <dao/text.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace kd::schemes::sb {

namespace {

namespace mode = data::rules::DepoMode;

dao::Date sbpDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate().dateOnly(); }

// The part of a transaction that the checks compare. The amount is held unsigned, as in the table;
// sbpSigned gives it its direction when it enters a balance.
struct SbpStored {
    std::int32_t sbIdNo = 0;
    long type = 0;
    dao::Date date;
    dao::Currency amount;
};

// Empty when no row has the number. The account is not part of the search, so callers compare
// sbIdNo themselves before they trust the row to be theirs.
std::optional<SbpStored> sbpStoredRow(dao::Database& db, std::int32_t tranId)
{
    dao::Recordset rs = db.openRecordset("SELECT SB_IdNo, Tran_Type, Tran_Date, Tran_Amt FROM SB_Tran WHERE Tran_IdNo = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranId});
    std::optional<SbpStored> row;
    if (!rs.eof()) {
        row = SbpStored{static_cast<std::int32_t>(rs.value("SB_IdNo").toLong()), rs.value("Tran_Type").toLong(),
                        sbpDate(rs.value("Tran_Date")),
                        rs.value("Tran_Amt").isNull() ? dao::Currency() : rs.value("Tran_Amt").toCurrency()};
    }
    rs.close();
    return row;
}

dao::Currency sbpSigned(long type, dao::Currency amount)
{
    return SBLowersBalance(static_cast<std::uint8_t>(type)) ? -amount : amount;
}

// What a change does to the account's ledger: each day's movement as stored
// and as it would be, the row `replaced` left out and `added` put in.
struct SbpLedgerChange {
    // The map keeps the days in date order, which the running balance depends on, and one day's
    // rows add up to one movement. With 200 in the account, a withdrawal of 600 and a deposit of
    // 500 on the same day close at 100, so that day is not refused whichever row came first.
    std::map<dao::Date, std::pair<dao::Currency, dao::Currency>> days;  // before, after

    void add(dao::Date d, dao::Currency before, dao::Currency after)
    {
        auto& day = days[d];
        day.first += before;
        day.second += after;
    }
};

// The first day whose closing balance the change takes below 0 (and lower
// than it stood), as a refusal; "" when none.
// `run`: a run's check, its ledger reading kept prepared.
std::string sbpBalanceRefusal(dao::Database& db, const SBAccount& a, std::int32_t replaced,
                              const std::optional<SbpStored>& added, SBRowsAround* around = nullptr,
                              SBInterestRun* run = nullptr)
{
    SbpLedgerChange change;
    // Both balances start from the same opening. For a new row it is replaced below by the tail's,
    // which already includes the ledger days before the row's own.
    dao::Currency before = SBLedgerOpening(a);
    if (replaced == 0 && added) {
        // A new row changes no day before its own: only those from it on are read.
        const SBLedgerTail tail =
            run ? SBLedgerRowsFrom(a, added->date, *run, around) : SBLedgerRowsFrom(a, added->date, db, around);
        before = tail.opening;
        for (const SBLedgerRow& row : tail.rows) change.add(row.day, row.change, row.change);
    } else {
        // The replaced row still counts in the stored balance but as zero in the changed one. An
        // edit is thus its old row taken out and its new values put in, judged in one pass even
        // when the date moves.
        for (const SBLedgerRow& row : SBLedgerRows(a, db))
            change.add(row.day, row.change, replaced != 0 && row.tranId == replaced ? dao::Currency() : row.change);
    }
    // The day did not have this movement, so it stands as zero on the stored side.
    if (added) change.add(added->date, dao::Currency(), sbpSigned(added->type, added->amount));

    dao::Currency after = before;
    for (const auto& [day, moves] : change.days) {
        before += moves.first;
        after += moves.second;
        // The second test lets through a change that does not worsen an overdrawn day. A day
        // stored at -50 that a deposit of 20 brings to -30 passes; a withdrawal of 300 from a
        // balance of 100 gives -200 and is refused, even if a later deposit would cover it.
        if (after < dao::Currency() && after < before)
            return "Balance would fall below 0 on " + day.toDmy() + " (" +
                   data::IndianAmount(after) + ")";
    }
    return {};
}

// The day of the setting is itself closed, since the ledger starts on the day after it. With a
// balance set on the 10th, the 10th is refused and the 11th passes. An account whose balance was
// never set has no such limit.
std::string sbpBalanceEditRefusal(const SBAccount& a, dao::Date d)
{
    if (a.balEditDate.isZero() || d > a.balEditDate) return {};
    return "The balance was set on " + a.balEditDate.toDmy() + ": a transaction up to that day can't be posted, "
           "changed or deleted";
}

std::string sbpStatusRefusal(const SBAccount& a)
{
    if (a.status == data::rules::AcntStatus::Normal) return {};
    return "Status is :" + data::rules::GetStatusName(a.status);
}

// Names the first missing item in the order number, date, bank. An instrument that is neither a
// demand draft nor a pay order is worded as a cheque.
std::string sbpInstrumentRefusal(const SBTran& t)
{
    if (t.depoBy <= mode::Cash) return {};
    const char* number = t.depoBy == mode::DemandDraft ? "DD No." : t.depoBy == mode::PayOrder ? "Pay Order No." : "Cheque No.";
    const char* date = t.depoBy == mode::DemandDraft ? "DD Date" : t.depoBy == mode::PayOrder ? "Pay Order Date" : "Cheque Date";
    if (dao::trim(t.chkNo).empty()) return std::string("Enter the ") + number;
    if (t.chkDate.isZero()) return std::string("Enter the ") + date;
    if (dao::trim(t.chkBank).empty()) return "Enter the Bank Name";
    return {};
}

}  // namespace

std::string SBAccountRefusal(std::int32_t sbId, dao::Database& db)
{
    SBAccount a;
    if (!SBAccount::find(db, sbId, a)) return "Invalid Account";
    return sbpStatusRefusal(a);
}

std::string SBAccountRefusal(const SBAccount& a) { return sbpStatusRefusal(a); }

// The tests on the entry's own fields come first and the ledger is read last, so the user sees the
// plainest reason and a bad entry costs no ledger reading.
std::string SBTranRefusal(const SBTran& t, dao::Database& db)
{
    SBAccount a;
    if (!SBAccount::find(db, t.sbIdNo, a)) return "Invalid Account";
    if (std::string why = sbpStatusRefusal(a); !why.empty()) return why;
    const dao::Date date = t.tranDate.dateOnly();
    if (date.isZero() || date < a.startDate) return "Invalid Transaction Date";
    if (t.tranAmt <= dao::Currency()) return "Invalid Amount";
    if (t.depoBy < mode::Cash || t.depoBy > mode::PayOrder)
        return "Invalid Transaction Instrument!!Select Transaction By..";
    if (t.tranType != SBTranType::Deposit && t.tranType != SBTranType::Withdrawal) return "Invalid Transaction Type";
    std::optional<SbpStored> stored;
    if (t.tranIdNo != 0) {
        stored = sbpStoredRow(db, t.tranIdNo);
        // An edit must name a deposit or withdrawal of this same account; interest credits and
        // maturity withdrawals can't be changed through here.
        if (!stored || stored->sbIdNo != t.sbIdNo ||
            (stored->type != SBTranType::Deposit && stored->type != SBTranType::Withdrawal))
            return "Invalid Transaction";
    }
    if (date > dao::Date::today()) return "Transaction Date can't be after today";
    if (std::string why = sbpBalanceEditRefusal(a, date); !why.empty()) return why;
    // An edit also takes the row away from its old day. With the balance set on the 10th, a row of
    // the 8th moved to the 15th is refused by its stored date, though the new one passes.
    if (stored)
        if (std::string why = sbpBalanceEditRefusal(a, stored->date); !why.empty()) return why;
    if (std::string why = sbpInstrumentRefusal(t); !why.empty()) return why;
    // A new row passes number 0, which leaves no stored row out of the comparison.
    return sbpBalanceRefusal(db, a, t.tranIdNo, SbpStored{t.sbIdNo, t.tranType, date, t.tranAmt});
}

// Judges the balance alone. An account not on file gives no refusal here, so an empty answer does
// not prove that the account exists.
std::string SBTranBalanceRefusal(const SBTran& t, dao::Database& db)
{
    SBAccount a;
    if (!SBAccount::find(db, t.sbIdNo, a)) return {};
    return SBTranBalanceRefusal(t, a, db);
}

std::string SBTranBalanceRefusal(const SBTran& t, const SBAccount& a, dao::Database& db, SBRowsAround* around)
{
    // Cleared before the early return, so the caller never finds counts left from an earlier row.
    if (around) *around = {};
    const dao::Date date = t.tranDate.dateOnly();
    // A row up to the day the balance was set lies before the ledger's start and moves no balance
    // it holds, so there is nothing to check.
    if (!a.balEditDate.isZero() && date <= a.balEditDate.dateOnly()) return {};
    // Only a new row's check reads the ledger from a given day and counts around it; an edit reads
    // the whole ledger and leaves `around` empty.
    return sbpBalanceRefusal(db, a, t.tranIdNo, SbpStored{t.sbIdNo, t.tranType, date, t.tranAmt},
                             t.tranIdNo == 0 ? around : nullptr);
}

std::string SBTranBalanceRefusal(const SBTran& t, const SBAccount& a, SBInterestRun& run, SBRowsAround* around)
{
    if (around) *around = {};
    const dao::Date date = t.tranDate.dateOnly();
    if (!a.balEditDate.isZero() && date <= a.balEditDate.dateOnly()) return {};
    return sbpBalanceRefusal(run.database(), a, t.tranIdNo, SbpStored{t.sbIdNo, t.tranType, date, t.tranAmt},
                             t.tranIdNo == 0 ? around : nullptr, &run);
}

// Reads the account through the run's kept statement and leaves its stored columns in
// `kept.found`. When SBLedgerRowsFrom is next asked for the same account, it takes them from there
// instead of reading SB_Main again, so they are as of this find. `out` is left alone when no row
// is found.
bool SBAccountFind(SBInterestRun& run, std::int32_t sbId, SBAccount& out)
{
    SbRunStatements& kept = run.statements();
    const dao::RowMap<SBAccount>& map = SBAccount::rowMap();
    // Asked before the statement is fetched below, which prepares it. Later calls skip building
    // the text and pass an empty one.
    const bool fresh = !kept.prepared(SbRunStatements::AccountRow);
    std::string sql;
    if (fresh) {
        // The first row of the number, as the account's lookup finds it, with
        // the rate-change mark; the balance check takes its columns as stored.
        for (const auto& c : map.columns()) sql += (sql.empty() ? "SELECT " : ", ") + c.name;
        const bool markable = run.database().tableDef("SB_Main").hasField(kSBRebuildColumn);
        sql += std::string(", ") + (markable ? kSBRebuildColumn : "NULL") +
               " FROM SB_Main WHERE SB_IdNo = ? ORDER BY rowid LIMIT 1";
    }
    dao::Statement& st = kept(SbRunStatements::AccountRow, sql);
    st.run({sbId});
    // The places of the columns are looked up once, after the first run, and hold for later calls
    // because the statement stays the same.
    if (fresh) {
        kept.accountAt = dao::positionsIn(map, st);
        kept.editAt = st.column("BalEdit_Date");
        kept.statusAt = st.column("Status");
        kept.startAt = st.column("Start_Date");
    }
    const bool found = !st.eof();
    // Emptied first, so after a miss the number is 0 and the ledger reading can't take the
    // previous account's values for this one.
    kept.found = {};
    if (found) {
        SBAccount a;
        dao::readAt(map, st, kept.accountAt, a);
        out = std::move(a);
        const dao::Variant& start = st.at(kept.startAt);
        // The rate-change mark is the last field because the select adds it after the map's
        // columns; it is Null where the table has no such column.
        kept.found = {sbId, st.at(kept.editAt), st.at(kept.statusAt), st.at(st.fieldCount() - 1),
                      start.isNull() ? dao::Date() : start.toDate().dateOnly()};
    }
    st.reset();
    return found;
}

std::string SBTranDeleteRefusal(std::int32_t sbId, std::int32_t tranId, dao::Database& db)
{
    SBAccount a;
    if (!SBAccount::find(db, sbId, a)) return "Invalid Account";
    const std::optional<SbpStored> stored = sbpStoredRow(db, tranId);
    if (!stored || stored->sbIdNo != sbId) return "Invalid Delete..";
    if (std::string why = sbpStatusRefusal(a); !why.empty()) return why;
    if (stored->type != SBTranType::Deposit && stored->type != SBTranType::Withdrawal)
        return "Only a deposit or a withdrawal can be deleted here";
    if (a.initTranId == tranId) return "The opening deposit is changed in the account form";
    if (std::string why = sbpBalanceEditRefusal(a, stored->date); !why.empty()) return why;
    // Taking out a deposit can overdraw a later day. With an opening of 0, a deposit of 500 on the
    // 1st and a withdrawal of 400 on the 3rd, deleting the deposit leaves -400 on the 3rd, and
    // that day is named.
    return sbpBalanceRefusal(db, a, tranId, std::nullopt);
}

namespace {

// A new row's number inside a run, drawn as NextSBTranId draws it, through
// the run's kept reading of the largest.
std::int32_t sbpNextRunTranId(dao::Database& db, SbRunStatements& sent)
{
    // The number follows the largest on file, so it must be drawn and used in one transaction;
    // otherwise another save could take the same one in between.
    if (!db.workspace().inTransaction())
        throw std::logic_error("NextSBTranId: a number is drawn only inside the write transaction of its save");
    static const std::string kLargest = "SELECT Max(Tran_IDNo) AS LMax FROM SB_Tran";
    dao::Statement& st = sent(SbRunStatements::NextTranId, kLargest);
    st.run();
    const dao::Variant largest = st.eof() ? dao::Variant(dao::Null) : st.at(0);
    st.reset();
    return kd::data::rules::nextAfterLargest(largest, "SB_Tran", "NextSBTranId");
}

// Writes the row; returns its number and the day the quarters are rebuilt from.
// `sent`: a run's kept statements, for the new row's insert.
std::pair<std::int32_t, dao::Date> sbpWriteTran(const SBTran& t, dao::Database& db, SbRunStatements* sent = nullptr)
{
    // Cash carries no instrument, whatever the boxes held.
    const bool cash = t.depoBy <= mode::Cash;
    // No instrument date is stored as none, as the records write a zero date.
    const dao::Variant chkDate = cash || t.chkDate.isZero() ? dao::Variant(dao::Null) : dao::Variant(t.chkDate);
    if (t.tranIdNo == 0) {
        // A new row: written at once, there is no stored one to look for.
        const std::int32_t id = sent ? sbpNextRunTranId(db, *sent) : kd::data::rules::NextSBTranId(db);
        static const std::string kInsert =
            "INSERT INTO SB_Tran (Tran_IdNo, SB_IdNo, Tran_Type, Depo_By, Chk_Bank, Chk_No, Chk_Date, Bank_Sno,"
            " Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        const std::vector<dao::Variant> values{id, t.sbIdNo, t.tranType, t.depoBy, cash ? std::string() : t.chkBank,
                                               cash ? std::string() : t.chkNo, chkDate, cash ? 0 : t.bankSno,
                                               t.tranDate, t.tranAmt};
        if (sent)
            (*sent)(SbRunStatements::InsertTran, kInsert).run(values);
        else
            db.execute(kInsert, dao::opt::FailOnError, values);
        return {id, t.tranDate};
    }
    std::int32_t id = t.tranIdNo;
    dao::Recordset rs = db.openRecordset("SELECT * FROM SB_Tran WHERE Tran_IdNo = ? AND SB_IdNo = ?",
                                         dao::RecordsetType::Dynaset, dao::opt::None, {t.tranIdNo, t.sbIdNo});
    dao::Date recompute = t.tranDate;
    // A number not on file under this account is written as a new row with a fresh number, so
    // callers go by the number returned, not the one they passed.
    if (rs.bof() && rs.eof()) {
        id = kd::data::rules::NextSBTranId(db);
        rs.addNew();
        rs.setValue("Tran_IdNo", id);
        rs.setValue("SB_IdNo", t.sbIdNo);
    } else {
        // Moved later: the quarters it leaves are rebuilt too.
        const dao::Date previous = sbpDate(rs.value("Tran_Date"));
        // A row moved from 5 March to 20 June is rebuilt from 5 March. One moved earlier needs no
        // such step, as its new date is already the first day touched.
        if (!previous.isZero() && previous < t.tranDate) recompute = previous;
        rs.edit();
    }
    rs.setValue("Tran_Type", t.tranType);
    rs.setValue("Depo_By", t.depoBy);
    rs.setValue("Chk_Bank", cash ? std::string() : t.chkBank);
    rs.setValue("Chk_No", cash ? std::string() : t.chkNo);
    rs.setValue("Chk_Date", chkDate);
    rs.setValue("Bank_Sno", cash ? 0 : t.bankSno);
    rs.setValue("Tran_Date", t.tranDate);
    rs.setValue("Tran_Amt", t.tranAmt);
    rs.update();
    rs.close();
    return {id, recompute};
}

}  // namespace

// The row and its rebuilt interest are committed together or not at all. Returns the row's number,
// which for a new row is known only after the write.
std::int32_t SBTranApply(const SBTran& t, dao::Database& db, dao::Database& rates)
{
    std::int32_t id = t.tranIdNo;
    // Only the scheme file is written: the others open in the workspace (the
    // rates among them) stay unlocked, and the commit is one file's.
    dao::inTransaction(db.workspace(), {db}, [&] {
        const auto [written, recompute] = sbpWriteTran(t, db);
        id = written;
        // Inside this transaction, no level of its own. Its first reading is
        // the account's: one not on file fails it, and the row goes with the rollback.
        SBInterestRun(db, rates).rebuild(t.sbIdNo, recompute);
    });
    return id;
}

// `around` is handed on only for a new row, whose rebuild also gets the type and amount just
// written; an edit gets the full rebuild from the first day touched.
std::int32_t SBTranApply(const SBTran& t, SBInterestRun& run, const SBRowsAround* around)
{
    dao::Database& db = run.database();
    std::int32_t id = t.tranIdNo;
    const auto apply = [&] {
        const auto [written, recompute] = sbpWriteTran(t, db, &run.statements());
        id = written;
        if (t.tranIdNo == 0)
            run.rebuildAfterNew(t.sbIdNo, written, recompute, t.tranType, t.tranAmt, around);
        else
            run.rebuild(t.sbIdNo, recompute);
    };
    // Inside the caller's transaction a failure rolls back with it, as the run's rebuilds do.
    if (db.workspace().inTransaction())
        apply();
    else
        dao::inTransaction(db.workspace(), apply);
    return id;
}

// Tests only that the row is the account's; status, opening deposit and balance are for
// SBTranDeleteRefusal, asked beforehand.
void SBTranDelete(std::int32_t sbId, std::int32_t tranId, dao::Database& db, dao::Database& rates)
{
    dao::inTransaction(db.workspace(), {db}, [&] {
        // Read before the delete, since the rebuild needs the day the row stood on.
        const std::optional<SbpStored> stored = sbpStoredRow(db, tranId);
        if (!stored || stored->sbIdNo != sbId)
            throw dao::Error(dao::err::NoCurrentRecord, "SBTranDelete", "Invalid Delete..");
        db.execute("DELETE FROM SB_Tran WHERE Tran_IdNo = ? AND SB_IdNo = ?", dao::opt::FailOnError, {tranId, sbId});
        SBInterestRun(db, rates).rebuild(sbId, stored->date);
    });
}

}  // namespace kd::schemes::sb
