#include <rd/deposit.h>
#include <rd/ledger.h>

namespace kd::rd {

RDLedgerSide RDLedgerSideOf(std::uint8_t tranType, bool dishonoured)
{
    if (dishonoured) return RDLedgerSide::None;
    switch (tranType) {
    case RDTran::Deposit:
    case RDTran::Repayment: return RDLedgerSide::Credit;
    case RDTran::Withdrawal:
    case RDTran::WdrlInterest: return RDLedgerSide::Debit;
    default: return RDLedgerSide::None;
    }
}

dao::Currency RDLedgerMove(const RDLedgerRow& row)
{
    switch (RDLedgerSideOf(row.tranType, row.dishonoured)) {
    case RDLedgerSide::Credit: return row.amount;
    case RDLedgerSide::Debit: return -row.amount;
    case RDLedgerSide::None: break;
    }
    return dao::Currency();
}

const char* RDLedgerMark(const RDLedgerRow& row)
{
    return RDLedgerSideOf(row.tranType, row.dishonoured) == RDLedgerSide::Debit ? "D" : "C";
}

dao::Currency RDLedger::post(const RDLedgerRow& row)
{
    balance_ += RDLedgerMove(row);
    return balance_;
}

std::vector<dao::Currency> RDLedgerBalances(const std::vector<RDLedgerRow>& rows)
{
    RDLedger ledger;
    std::vector<dao::Currency> out;
    out.reserve(rows.size());
    for (const RDLedgerRow& r : rows) out.push_back(ledger.post(r));
    return out;
}

}  // namespace kd::rd
