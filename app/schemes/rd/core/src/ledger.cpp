/*
 * Keeps two running figures over an account's RD_Tran rows: the balance, moved by paid deposits,
 * and the sum owed, moved by withdrawals and repayments. Two functions hold those rules and
 * RDLedger::post applies both, so a walk over rows in memory and an opening read from the database
 * count alike. Since post returns the totals so far, the order of the rows decides each row's
 * state but not the final one.
 */
#include <rd/deposit.h>
#include <rd/ledger.h>

#include <dao/rowmap.h>

namespace kd::schemes::rd {

dao::Currency RDLedgerMove(const RDLedgerRow& row)
{
    if (row.dishonoured || row.tranType != RDTran::Deposit) return dao::Currency();
    return row.amount;
}

// A withdrawal of 500 followed by a repayment of 200 leaves 300 owed, and neither touches the
// balance.
dao::Currency RDLedgerOwedMove(const RDLedgerRow& row)
{
    if (row.dishonoured) return dao::Currency();
    switch (row.tranType) {
    case RDTran::Withdrawal: return row.amount;
    case RDTran::Repayment: return -row.amount;
    default: return dao::Currency();
    }
}

const char* RDLedgerMark(const RDLedgerRow& row) { return row.tranType == RDTran::Withdrawal ? "D" : "C"; }

RDLedgerState RDLedger::post(const RDLedgerRow& row)
{
    state_.balance += RDLedgerMove(row);
    state_.owed += RDLedgerOwedMove(row);
    return state_;
}

std::vector<RDLedgerState> RDLedgerWalk(const std::vector<RDLedgerRow>& rows, RDLedgerState opening)
{
    RDLedger ledger;
    ledger.reset(opening);
    std::vector<RDLedgerState> out;
    out.reserve(rows.size());
    for (const RDLedgerRow& r : rows) out.push_back(ledger.post(r));
    return out;
}

// Sums the rows dated before the given day, leaving that day's own rows to the walk that starts
// from this state. A zero date brings nothing forward.
RDLedgerState RDLedgerOpening(dao::Database& db, std::int32_t rdId, dao::Date from)
{
    RDLedger ledger;
    if (from.isZero()) return ledger.state();
    // Walked row by row so the one rule above decides what counts.
    dao::Recordset r = db.openRecordset(
        "SELECT Tran_Type, Tran_Amt, IsDisHonoured FROM RD_Tran WHERE RD_Idno = ? AND Tran_Date < ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {rdId, from.dateOnly()});
    for (; !r.eof(); r.moveNext()) ledger.post(RDLedgerRowOf(r));
    r.close();
    return ledger.state();
}

RDLedgerRow RDLedgerRowOf(const dao::Recordset& r)
{
    using L = RDLedgerRow;
    static const dao::RowMap<L> map = dao::RowMap<L>()
                                          .add("Tran_Type", &L::tranType)
                                          .add("Tran_Amt", &L::amount)
                                          .add("IsDisHonoured", &L::dishonoured);
    RDLedgerRow row;
    map.read(r, row);
    return row;
}

RDLedgerRow RDLedgerRowOf(const dao::Variant& type, const dao::Variant& amount, const dao::Variant& dis)
{
    RDLedgerRow row;
    // Null or empty fields become zero or false, so a row without a dishonoured value counts as
    // honoured.
    row.tranType = type.isNull() || type.isEmpty() ? 0 : static_cast<std::uint8_t>(type.toLong());
    row.amount = amount.isNull() || amount.isEmpty() ? dao::Currency() : amount.toCurrency();
    row.dishonoured = !dis.isNull() && !dis.isEmpty() && dis.toBool();
    return row;
}

}  // namespace kd::schemes::rd
