#include <dailyrd/postings.h>

#include <kd/data/rules_ids.h>

#include <dao/error.h>

#include <optional>
#include <stdexcept>

namespace kd::schemes::dailyrd {

namespace {

dao::Currency drpMoney(const dao::Variant& v) { return v.isNull() ? dao::Currency() : v.toCurrency(); }
dao::Date drpDate(const dao::Variant& v) { return v.isNull() ? dao::Date() : v.toDate(); }

// What a posting reads of the account. An unknown account is an error the
// form shows, never a silent success.
using DrpAccount = DlyRDPostingBatch::Accounts::Row;

DrpAccount drpReadAccount(dao::Database& db, std::int32_t dlyRdId, const char* who)
{
    // Only the columns a posting needs, read and written by plain statements:
    // a collection posts thousands of these in one go.
    dao::Recordset acct = db.openRecordset(
        "SELECT End_Date, ForceOB_Date, Acnt_Bal FROM DlyRD_Main WHERE DlyRD_IdNo = ?", dao::RecordsetType::Snapshot,
        dao::opt::ReadOnly, {dlyRdId});
    if (acct.bof() && acct.eof()) {
        acct.close();
        throw dao::Error(dao::err::NoCurrentRecord, who, "Invalid Account");
    }
    DrpAccount a{drpDate(acct.value("End_Date")), drpDate(acct.value("ForceOB_Date")), drpMoney(acct.value("Acnt_Bal"))};
    acct.close();
    return a;
}

// A batch reads each account once and keeps the balance it writes.
DrpAccount drpDlyRDAccount(dao::Database& db, std::int32_t dlyRdId, const char* who,
                           DlyRDPostingBatch::Accounts* batch)
{
    if (!batch) return drpReadAccount(db, dlyRdId, who);
    auto it = batch->byId.find(dlyRdId);
    if (it == batch->byId.end()) it = batch->byId.emplace(dlyRdId, drpReadAccount(db, dlyRdId, who)).first;
    return it->second;
}

void drpSetBalance(dao::Database& db, std::int32_t dlyRdId, dao::Currency bal, DlyRDPostingBatch::Accounts* batch)
{
    db.execute("UPDATE DlyRD_Main SET Acnt_Bal = ? WHERE DlyRD_IdNo = ?", dao::opt::FailOnError, {bal, dlyRdId});
    if (batch) batch->byId[dlyRdId].bal = bal;
}

// The transaction row's date and amounts, or nothing when no row has that number.
struct DrpRow {
    dao::Date tranDate;
    dao::Currency tranAmt, dueAmt;
};

std::optional<DrpRow> drpDlyRDRow(dao::Database& db, std::int32_t tranId)
{
    dao::Recordset row = db.openRecordset("SELECT Tran_Date, Tran_Amt, Due_Amt FROM DlyRD_Tran WHERE Tran_Idno = ?",
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranId});
    std::optional<DrpRow> out;
    if (!(row.bof() && row.eof()))
        out = DrpRow{drpDate(row.value("Tran_Date")), drpMoney(row.value("Tran_Amt")), drpMoney(row.value("Due_Amt"))};
    row.close();
    return out;
}

// Whether a row dated `d` moves the balance: the forced opening balance is
// taken at the start of its day, so rows on that day count on top of it.
bool drpCounts(dao::Date d, dao::Date forceOB) { return !d.isZero() && d.dateOnly() >= forceOB.dateOnly(); }

// A posting of its own is one transaction (a savepoint inside the caller's);
// one of a batch runs in the batch's transaction, which is undone whole on
// any failure, so a savepoint each would only cost statements.
template <class Work>
void inPosting(dao::Database& db, const DlyRDPostingBatch::Accounts* batch, const Work& work)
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
                          const std::string& remark, dao::Database& db, bool deposit,
                          DlyRDPostingBatch::Accounts* batch)
{
    const char* who = deposit ? "DlyRDDepoApply" : "DlyRDWdrlApply";
    std::int32_t id = tranId;
    inPosting(db, batch, [&] {
        const DrpAccount acct = drpDlyRDAccount(db, dlyRdId, who, batch);
        if (deposit && !acct.endDate.isZero() && acct.endDate.dateOnly() < tranDate.dateOnly())
            throw dao::Error(dao::err::InvalidOperation, who, kDlyRDEndDateRefusal);
        dao::Currency bal = acct.bal;
        const int sign = deposit ? 1 : -1;

        if (const std::optional<DrpRow> row = drpDlyRDRow(db, tranId)) {
            if (drpCounts(row->tranDate, acct.forceOB)) bal -= row->tranAmt * sign;
            db.execute("UPDATE DlyRD_Tran SET Tran_Date = ?, Tran_Amt = ?, Remark = ? WHERE Tran_Idno = ?",
                       dao::opt::FailOnError, {tranDate, tranAmt, remark, tranId});
        } else {
            id = data::rules::NextDlyRDTranId(db);
            db.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, "
                       "Tran_Amt, Remark) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {dlyRdId, id, static_cast<std::uint8_t>(deposit ? 1 : 5), dao::Date(), dao::Currency(), tranDate,
                        tranAmt, remark});
        }
        if (drpCounts(tranDate, acct.forceOB)) bal += tranAmt * sign;
        drpSetBalance(db, dlyRdId, bal, batch);
    });
    return id;
}

void drpDlyRDUndo(std::int32_t dlyRdId, std::int32_t tranId, dao::Database& db, bool deposit,
                  DlyRDPostingBatch::Accounts* batch)
{
    const char* who = deposit ? "DlyRDDepoUndo" : "DlyRDWdrlUndo";
    inPosting(db, batch, [&] {
        const DrpAccount acct = drpDlyRDAccount(db, dlyRdId, who, batch);
        const std::optional<DrpRow> row = drpDlyRDRow(db, tranId);
        if (!row) throw dao::Error(dao::err::NoCurrentRecord, who, "No such transaction");
        dao::Currency bal = acct.bal;
        if (drpCounts(row->tranDate, acct.forceOB)) bal -= row->tranAmt * (deposit ? 1 : -1);
        drpSetBalance(db, dlyRdId, bal, batch);
        if (row->dueAmt > dao::Currency()) {
            // A scheduled instalment stays, unpaid again.
            db.execute("UPDATE DlyRD_Tran SET Tran_Date = ?, Tran_Amt = ? WHERE Tran_Idno = ?", dao::opt::FailOnError,
                       {dao::Date(), dao::Currency(), tranId});
        } else {
            db.execute("DELETE FROM DlyRD_Tran WHERE Tran_Idno = ?", dao::opt::FailOnError, {tranId});
        }
    });
}

}  // namespace

std::int32_t DlyRDDepoApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db)
{
    return drpDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db, true, nullptr);
}

std::int32_t DlyRDWdrlApply(std::int32_t dlyRdId, std::int32_t tranId, dao::Date tranDate, dao::Currency tranAmt,
                            const std::string& remark, dao::Database& db)
{
    return drpDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db, false, nullptr);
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
    return drpDlyRDApply(dlyRdId, tranId, tranDate, tranAmt, remark, db_, true, &accounts_);
}

void DlyRDPostingBatch::depoUndo(std::int32_t dlyRdId, std::int32_t tranId)
{
    drpDlyRDUndo(dlyRdId, tranId, db_, true, &accounts_);
}

}  // namespace kd::schemes::dailyrd
