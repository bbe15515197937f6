#pragma once
// The running balance of an RD account's ledger: the one rule every print and
// view that lists an account's transactions with a balance follows, so two
// printouts of one account never disagree, and the passbook agrees with them.
//
// The balance is the account's Regular_Bal as it grows: only deposits move
// it, so after the last row it equals DeriveRDAccount's regularBal. The
// withdrawal still owed is kept beside it, never mixed into it: a withdrawal
// raises it, a repayment lowers it. The interest paid on a withdrawal moves
// neither. A dishonoured row is listed but counts nowhere: its cheque never
// paid the account.

#include <dao/dao.h>

#include <cstdint>
#include <vector>

namespace kd::schemes::rd {

struct RDLedgerRow {
    std::uint8_t tranType = 0;  // RDTran
    dao::Currency amount;       // Tran_Amt
    bool dishonoured = false;
};

// Where an account stands after a row.
struct RDLedgerState {
    dao::Currency balance;  // Regular_Bal
    dao::Currency owed;     // the withdrawal not yet repaid

    friend bool operator==(const RDLedgerState&, const RDLedgerState&) = default;
};

// What the row does to the balance: a paid deposit's amount, else nothing.
dao::Currency RDLedgerMove(const RDLedgerRow& row);

// What the row does to the withdrawal owed: +withdrawal, -repayment, else nothing.
dao::Currency RDLedgerOwedMove(const RDLedgerRow& row);

// "D" for a withdrawal (money paid out), "C" for every other row.
const char* RDLedgerMark(const RDLedgerRow& row);

// One account's standing as its rows are walked in date order.
class RDLedger {
public:
    // Starts an account: at nothing, or at the standing brought forward.
    void reset(RDLedgerState opening = {}) { state_ = opening; }
    // The standing after the row.
    RDLedgerState post(const RDLedgerRow& row);
    dao::Currency balance() const { return state_.balance; }
    dao::Currency owed() const { return state_.owed; }
    RDLedgerState state() const { return state_; }

private:
    RDLedgerState state_;
};

// The standing after each row, in order.
std::vector<RDLedgerState> RDLedgerWalk(const std::vector<RDLedgerRow>& rows, RDLedgerState opening = {});

// The standing brought forward to `from`: the account's rows dated before it
// (zero `from`: nothing before, so nothing brought forward).
RDLedgerState RDLedgerOpening(dao::Database& db, std::int32_t rdId, dao::Date from);

// The row as the ledger sees it, from a recordset with the RD_Tran columns
// Tran_Type, Tran_Amt and IsDisHonoured (Null read as 0 and not dishonoured).
RDLedgerRow RDLedgerRowOf(const dao::Recordset& r);
// The same from the three values themselves, for a walk that keeps its fields.
RDLedgerRow RDLedgerRowOf(const dao::Variant& type, const dao::Variant& amount, const dao::Variant& dishonoured);

}  // namespace kd::schemes::rd
