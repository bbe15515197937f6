#pragma once
// The balance edit of an SB account: the agent states the balance at the end
// of a day (SB_Main.BalEdit_Date / BalEdit_Amt, one per account). The
// account's ledger is that balance plus the rows dated after it, so saving
// an edit rebuilds the quarters it touches and Acnt_Bal follows the ledger.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::schemes::sb {

enum class SBBalanceEditCheck {
    Ok,
    InvalidAccount,  // no such account
    InvalidDate,     // no date, or before the account's start
    NegativeAmount,  // a balance below 0 cannot be stated
    EarlierThanLast  // acceptable, but before the stored edit: ask first
};

// The checks of a new edit, in the order the window gives them; reads only.
SBBalanceEditCheck CheckSBBalanceEdit(std::int32_t sbId, dao::Date balDate, dao::Currency amount,
                                      dao::Database& db = kd::gdbPos);

// Stores the edit (replacing the earlier one) and rebuilds the quarters from
// the earlier of the old and the new edit date, so the periods between them
// follow the new ledger; one write transaction. Raises dao::Error for an
// unknown account, a date before the start or a negative amount, and writes
// nothing then.
void SBBalanceEditApply(std::int32_t sbId, dao::Date balDate, dao::Currency amount, dao::Database& db = kd::gdbPos,
                        dao::Database& rates = kd::gdbRates);

}  // namespace kd::schemes::sb
