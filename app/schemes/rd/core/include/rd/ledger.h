#pragma once
// The running balance of an RD account's ledger: the one rule every print and
// view that lists an account's transactions with a balance follows, so two
// printouts of one account never disagree.
//
// Deposits and repayments of a withdrawal are credits; withdrawals and the
// interest paid on a withdrawal are debits. A dishonoured deposit is listed
// but moves nothing: its cheque never paid the account (the same rule as the
// account's stored Regular_Bal, derived.h).

#include <dao/dao.h>

#include <cstdint>
#include <vector>

namespace kd::rd {

enum class RDLedgerSide : std::uint8_t { Credit, Debit, None };

struct RDLedgerRow {
    std::uint8_t tranType = 0;  // RDTran
    dao::Currency amount;       // Tran_Amt
    bool dishonoured = false;
};

// None for a dishonoured row and for a type the scheme does not know.
RDLedgerSide RDLedgerSideOf(std::uint8_t tranType, bool dishonoured);

// What the row does to the balance: +amount, -amount or 0.
dao::Currency RDLedgerMove(const RDLedgerRow& row);

// "D" for a debit, "C" for every other row.
const char* RDLedgerMark(const RDLedgerRow& row);

// One account's balance as its rows are walked in date order.
class RDLedger {
public:
    void reset() { balance_ = dao::Currency(); }
    // The balance after the row.
    dao::Currency post(const RDLedgerRow& row);
    dao::Currency balance() const { return balance_; }

private:
    dao::Currency balance_;
};

// The balance after each row, in order.
std::vector<dao::Currency> RDLedgerBalances(const std::vector<RDLedgerRow>& rows);

}  // namespace kd::rd
