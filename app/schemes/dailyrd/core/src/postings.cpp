#include <dailyrd/postings.h>

#include <dailyrd/rules.h>

#include <kd/data/account_closing.h>
#include <kd/data/account_entry.h>
#include <kd/data/rules_ids.h>

#include <dao/error.h>
#include <dao/rowmap.h>
#include <dao/rowmap_positions.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

namespace {


// What a posting reads of the account. An unknown account is an error the
// form shows, never a silent success.
using DrpAccount = DlyRDPostingBatch::Accounts::Row;

const dao::RowMap<DrpAccount>& drpAccountMap()
{
    static const dao::RowMap<DrpAccount> map = dao::RowMap<DrpAccount>()
                                                   .add("End_Date", &DrpAccount::endDate)
                                                   .add("ForceOB_Date", &DrpAccount::forceOB)
                                                   .add("Acnt_Bal", &DrpAccount::bal)
                                                   .add("Agnt_Sno", &DrpAccount::agent);
    return map;
}

DrpAccount drpReadAccount(dao::Database& db, std::int32_t dlyRdId, const char* who)
{
    // Only the columns a posting needs, read and written by plain statements:
    // a collection posts thousands of these in one go.
    dao::Recordset acct = db.openRecordset(
        "SELECT End_Date, ForceOB_Date, Acnt_Bal, Agnt_Sno FROM DlyRD_Main WHERE DlyRD_IdNo = ?", dao::RecordsetType::Snapshot,
        dao::opt::ReadOnly, {dlyRdId});
    if (acct.bof() && acct.eof()) {
        acct.close();
        throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    }
    DrpAccount a;
    drpAccountMap().read(acct, a);
    acct.close();
    return a;
}

using DrpBatch = DlyRDPostingBatch::State;

// A batch reads each account once and keeps the balance it writes.
DrpAccount drpDlyRDAccount(dao::Database& db, std::int32_t dlyRdId, const char* who, DrpBatch* batch)
{
    if (!batch) return drpReadAccount(db, dlyRdId, who);
    auto& byId = batch->accounts.byId;
    auto it = byId.find(dlyRdId);
    if (it == byId.end()) {
        it = byId.emplace(dlyRdId, drpReadAccount(db, dlyRdId, who)).first;
        // Read by itself, so whether another account has its id is not known.
        batch->accounts.notFollowed.insert(dlyRdId);
    }
    return it->second;
}

void drpWriteBalance(dao::Database& db, std::int32_t dlyRdId, dao::Currency bal)
{
    db.execute("UPDATE DlyRD_Main SET Acnt_Bal = ? WHERE DlyRD_IdNo = ?", dao::opt::FailOnError, {bal, dlyRdId});
}

void drpSetBalance(dao::Database& db, std::int32_t dlyRdId, dao::Currency bal, DrpBatch* batch)
{
    if (!batch) {
        drpWriteBalance(db, dlyRdId, bal);
        return;
    }
    DrpAccount& kept = batch->accounts.byId[dlyRdId];
    if (!batch->balancesAtFinish) {
        drpWriteBalance(db, dlyRdId, bal);
    } else if (batch->noted.insert(dlyRdId).second) {
        batch->unwritten.push_back(dlyRdId);
    }
    kept.bal = bal;
}

// The transaction row's date and amounts, or nothing when no row has that number.
using DrpRow = DlyRDPostingBatch::Rows::Row;

// What a posting reads of a row: the ledger's kept totals need its account,
// kind, and whether it has a date at all.
constexpr const char* kDrpRowColumns =
    "Tran_Date, Tran_Amt, Due_Amt, Remark, DlyRD_IdNo, Tran_Type, Tran_Date IS NULL AS Undated";

const dao::RowMap<DrpRow>& drpRowMap()
{
    static const dao::RowMap<DrpRow> map = dao::RowMap<DrpRow>()
                                               .add("Tran_Date", &DrpRow::tranDate)
                                               .add("Tran_Amt", &DrpRow::tranAmt)
                                               .add("Due_Amt", &DrpRow::dueAmt)
                                               .add("Remark", &DrpRow::remark)
                                               .add("DlyRD_IdNo", &DrpRow::idNo)
                                               .add("Tran_Type", &DrpRow::kind)
                                               .add("Undated", &DrpRow::undated);
    return map;
}

DrpRow drpRowOf(const dao::Recordset& row)
{
    DrpRow r;
    drpRowMap().read(row, r);
    return r;
}

std::optional<DrpRow> drpDlyRDRow(dao::Database& db, std::int32_t tranId, const DrpBatch* batch)
{
    if (batch) {
        const auto it = batch->rows.byId.find(tranId);
        if (it != batch->rows.byId.end()) return it->second;
    }
    dao::Recordset row = db.openRecordset("SELECT " + std::string(kDrpRowColumns) + " FROM DlyRD_Tran WHERE Tran_Idno = ?",
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranId});
    std::optional<DrpRow> out;
    if (!(row.bof() && row.eof())) out = drpRowOf(row);
    row.close();
    return out;
}

// What a batch keeps of a row it wrote: the row as it now stands.
void drpKeepRow(DrpBatch* batch, std::int32_t tranId, std::optional<DrpRow> row)
{
    if (batch) batch->rows.byId[tranId] = row;
}

// Numbers read a statement when a batch reads ahead: few statements, each
// well under SQLite's limit of bound values.
constexpr std::size_t kDrpReadAhead = 500;

std::string drpInList(std::size_t n)
{
    std::string s = "(";
    for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
    return s + ")";
}

// A row read ahead, with the key it is kept by.
template <class Row>
struct DrpKeyed {
    std::int32_t id = 0;
    Row row;
};
template <class Row>
dao::RowMap<DrpKeyed<Row>> drpKeyedMap(const char* key, const dao::RowMap<Row>& map)
{
    dao::RowMap<DrpKeyed<Row>> m = map.inside(&DrpKeyed<Row>::row);
    m.add(key, &DrpKeyed<Row>::id);
    return m;
}

// Reads `select` + "(?, ...)" over `ids`, kDrpReadAhead at a time, and
// hands each row read into a `Row` by `map` to `each`. Prepared once a size
// with the map's columns found in it once: a month's posting reads tens of
// thousands of rows this way.
template <class Row, class Each>
void drpReadIn(dao::Database& db, const std::string& select, const std::vector<std::int32_t>& ids,
               const dao::RowMap<Row>& map, const Each& each)
{
    std::vector<dao::Variant> params;
    dao::Statement st;
    std::size_t prepared = 0;
    std::vector<int> at;
    for (std::size_t from = 0; from < ids.size(); from += kDrpReadAhead) {
        const std::size_t n = std::min(kDrpReadAhead, ids.size() - from);
        params.assign(ids.begin() + static_cast<std::ptrdiff_t>(from), ids.begin() + static_cast<std::ptrdiff_t>(from + n));
        if (n != prepared) {
            st = db.prepare(select + drpInList(n));
            at = dao::positionsIn(map, st);
            prepared = n;
        }
        for (st.run(params); !st.eof(); st.moveNext()) {
            Row r;
            dao::readAt(map, st, at, r);
            each(r);
        }
    }
    if (st) st.reset();
}

// Dues paid a statement: each statement that fires the ledger's triggers
// keeps a statement journal, and one for many rows costs what one for a
// row does.
constexpr std::size_t kDrpPaidAStatement = 200;

// Writes the dues a batch has paid and not written yet.
void drpWritePaid(dao::Database& db, DrpBatch* batch)
{
    if (!batch || batch->paidRows.empty()) return;
    std::string sql = "UPDATE DlyRD_Tran SET Tran_Date = v.column2, Tran_Amt = v.column3 FROM (VALUES ";
    for (std::size_t i = 0; i < batch->paidRows.size(); ++i) sql += i ? ", (?, ?, ?)" : "(?, ?, ?)";
    sql += ") AS v WHERE DlyRD_Tran.Tran_Idno = v.column1";
    db.execute(sql, dao::opt::FailOnError, batch->paid);
    batch->paid.clear();
    batch->paidRows.clear();
}

// The batch's hold on the ledger's kept totals when it can follow the write
// of `row` (none: a row added) of account `dlyRdId`; before a write it cannot
// follow, the hold goes and the triggers move the totals again.
data::DlyRDLedgerHold* drpLedger(dao::Database& db, DrpBatch* batch, std::int32_t dlyRdId, const std::optional<DrpRow>& row)
{
    if (!batch || !batch->ledger || !batch->ledger->held()) return nullptr;
    if (!batch->accounts.notFollowed.count(dlyRdId) && (!row || row->idNo == dlyRdId)) return batch->ledger.get();
    drpWritePaid(db, batch);
    batch->ledger->release();
    return nullptr;
}

// Whether a row dated `d` moves the balance: the forced opening balance is
// taken at the start of its day, so rows on that day count on top of it.
bool drpCounts(dao::Date d, dao::Date forceOB) { return !d.isZero() && d.dateOnly() >= forceOB.dateOnly(); }

// A posting of its own is one transaction (a savepoint inside the caller's);
// one of a batch runs in the batch's transaction, which is undone whole on
// any failure, so a savepoint each would only cost statements.
template <class Work>
void inPosting(dao::Database& db, const DrpBatch* batch, const Work& work)
{
    if (!batch) {
        dao::inTransaction(db.workspace(), work);
        return;
    }
    if (!db.workspace().inTransaction())
        throw std::logic_error("A batch of Daily RD postings runs inside its write transaction");
    work();
}

std::int32_t drpDlyRDApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                          const std::string& remark, dao::Database& db, bool deposit, DrpBatch* batch,
                          DrdDayAhead ahead)
{
    const char* who = deposit ? "DlyRDDepoApply" : "DlyRDWdrlApply";
    std::int32_t id = tranId;
    inPosting(db, batch, [&] {
        const DrpAccount acct = drpDlyRDAccount(db, dlyRdId, who, batch);
        if (deposit && !acct.endDate.isZero() && acct.endDate.dateOnly() < tranDate.dateOnly())
            throw data::AccountWriteRefused(kDlyRDEndDateRefusal);
        // Money moves on a day that has come.
        if (ahead == DrdDayAhead::Refused)
            data::raiseClosingRefusal(data::paidAheadRefusal(tranDate, deposit ? "Deposit Date" : "Withdrawal Date"), who);
        dao::Currency bal = acct.bal;
        const int sign = deposit ? 1 : -1;

        const std::optional<DrpRow> row = drpDlyRDRow(db, tranId, batch);
        data::DlyRDLedgerHold* ledger = drpLedger(db, batch, dlyRdId, row);
        if (row) {
            if (drpCounts(row->tranDate, acct.forceOB)) bal -= row->tranAmt * sign;
            if (ledger) {
                ledger->move(acct.agent, acct.forceOB, row->kind, row->tranDate, row->undated, row->tranAmt, -1);
                ledger->move(acct.agent, acct.forceOB, row->kind, tranDate, false, tranAmt, 1);
            }
            // A remark left as it was is not written: its size check calls a
            // function, and a write that calls one while a trigger fires keeps
            // a statement journal (a due is paid with the remark it was made with).
            const bool sameRemark = !remark.empty() && row->remark == remark;
            if (batch && batch->balancesAtFinish && sameRemark && !batch->paidRows.count(tranId)) {
                batch->paid.insert(batch->paid.end(), {tranId, tranDate, tranAmt});
                batch->paidRows.insert(tranId);
                if (batch->paidRows.size() == kDrpPaidAStatement) drpWritePaid(db, batch);
            } else {
                drpWritePaid(db, batch);
                if (sameRemark)
                    db.execute("UPDATE DlyRD_Tran SET Tran_Date = ?, Tran_Amt = ? WHERE Tran_Idno = ?",
                               dao::opt::FailOnError, {tranDate, tranAmt, tranId});
                else
                    db.execute("UPDATE DlyRD_Tran SET Tran_Date = ?, Tran_Amt = ?, Remark = ? WHERE Tran_Idno = ?",
                               dao::opt::FailOnError, {tranDate, tranAmt, remark, tranId});
            }
            drpKeepRow(batch, tranId, DrpRow{tranDate, tranAmt, row->dueAmt, remark, row->idNo, row->kind, false});
        } else {
            drpWritePaid(db, batch);
            id = data::rules::NextDlyRDTranId(db);
            const std::uint8_t kind = deposit ? DlyRDTranType::Deposit : DlyRDTranType::Withdrawal;
            if (ledger) ledger->move(acct.agent, acct.forceOB, kind, tranDate, false, tranAmt, 1);
            db.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, "
                       "Tran_Amt, Remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {dlyRdId, id, kind, dao::Date(), dao::Currency(), tranDate, tranAmt, remark});
            drpKeepRow(batch, id, DrpRow{tranDate, tranAmt, dao::Currency(), remark, dlyRdId, kind, false});
        }
        if (drpCounts(tranDate, acct.forceOB)) bal += tranAmt * sign;
        drpSetBalance(db, dlyRdId, bal, batch);
    });
    return id;
}

void drpDlyRDUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db, bool deposit, DrpBatch* batch)
{
    const char* who = deposit ? "DlyRDDepoUndo" : "DlyRDWdrlUndo";
    inPosting(db, batch, [&] {
        drpWritePaid(db, batch);
        const DrpAccount acct = drpDlyRDAccount(db, dlyRdId, who, batch);
        const std::optional<DrpRow> row = drpDlyRDRow(db, tranId, batch);
        if (!row) throw dao::Error(dao::err::NoCurrentRecord, who, "No such transaction");
        // A due put back unpaid, or a row deleted, moves the totals by nothing more.
        if (data::DlyRDLedgerHold* ledger = drpLedger(db, batch, dlyRdId, row))
            ledger->move(acct.agent, acct.forceOB, row->kind, row->tranDate, row->undated, row->tranAmt, -1);
        dao::Currency bal = acct.bal;
        if (drpCounts(row->tranDate, acct.forceOB)) bal -= row->tranAmt * (deposit ? 1 : -1);
        drpSetBalance(db, dlyRdId, bal, batch);
        if (row->dueAmt > dao::Currency()) {
            // A scheduled instalment stays, unpaid again.
            db.execute("UPDATE DlyRD_Tran SET Tran_Date = ?, Tran_Amt = ? WHERE Tran_Idno = ?", dao::opt::FailOnError,
                       {dao::Date(), dao::Currency(), tranId});
            drpKeepRow(batch, tranId,
                       DrpRow{dao::Date(), dao::Currency(), row->dueAmt, row->remark, row->idNo, row->kind, false});
        } else {
            db.execute("DELETE FROM DlyRD_Tran WHERE Tran_Idno = ?", dao::opt::FailOnError, {tranId});
            drpKeepRow(batch, tranId, std::nullopt);
        }
    });
}

}  // namespace

std::int32_t DlyRDDepoApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db, DrdDayAhead ahead)
{
    return drpDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db, true, nullptr, ahead);
}

std::int32_t DlyRDWdrlApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db, DrdDayAhead ahead)
{
    return drpDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db, false, nullptr, ahead);
}

void DlyRDDepoUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db)
{
    drpDlyRDUndo(dlyRdId, tranId, db, true, nullptr);
}

void DlyRDWdrlUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db)
{
    drpDlyRDUndo(dlyRdId, tranId, db, false, nullptr);
}

std::int32_t DlyRDPostingBatch::depoApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate,
                                         dao::Currency tranAmt, const std::string& remark)
{
    return drpDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db_, true, &state_, DrdDayAhead::Allowed);
}

void DlyRDPostingBatch::depoUndo(std::int32_t dlyRdId, std::int32_t tranId)
{
    drpDlyRDUndo(dlyRdId, tranId, db_, true, &state_);
}

void DlyRDPostingBatch::prefetch(const std::vector<std::int32_t>& dlyRdIds, const std::vector<std::int32_t>& tranIds)
{
    inPosting(db_, &state_, [&] {
        // Only what is not kept yet: the batch's own writes stand.
        std::vector<std::int32_t> accounts, rows;
        for (std::int32_t id : dlyRdIds)
            if (!state_.accounts.byId.count(id)) accounts.push_back(id);
        for (std::int32_t id : tranIds)
            if (state_.rows.byId.emplace(id, std::nullopt).second) rows.push_back(id);
        std::sort(accounts.begin(), accounts.end());
        accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
        // An account not found is read again by its posting, which then refuses it.
        static const auto keyedAccount = drpKeyedMap("DlyRD_IdNo", drpAccountMap());
        drpReadIn(db_, "SELECT DlyRD_IdNo, End_Date, ForceOB_Date, Acnt_Bal, Agnt_Sno FROM DlyRD_Main WHERE DlyRD_IdNo IN ",
                  accounts, keyedAccount, [&](const DrpKeyed<DrpAccount>& a) {
                      if (!state_.accounts.byId.emplace(a.id, a.row).second) state_.accounts.notFollowed.insert(a.id);
                  });
        static const auto keyedRow = drpKeyedMap("Tran_Idno", drpRowMap());
        drpReadIn(db_, "SELECT Tran_Idno, " + std::string(kDrpRowColumns) + " FROM DlyRD_Tran WHERE Tran_Idno IN ", rows,
                  keyedRow, [&](const DrpKeyed<DrpRow>& r) { state_.rows.byId[r.id] = r.row; });
        // What is read ahead is known whole: the postings to come move the
        // ledger's totals themselves, not a trigger a row.
        if (!state_.ledger && state_.balancesAtFinish) state_.ledger = std::make_unique<data::DlyRDLedgerHold>(db_);
    });
}

void DlyRDPostingBatch::finish()
{
    inPosting(db_, &state_, [&] {
        drpWritePaid(db_, &state_);
        // Every row written: the totals are the triggers' again before the accounts are written.
        if (state_.ledger) state_.ledger->release();
        for (std::int32_t id : state_.unwritten) drpWriteBalance(db_, id, state_.accounts.byId.at(id).bal);
        state_.unwritten.clear();
        state_.noted.clear();
    });
}

}  // namespace kd::schemes::dailyrd
