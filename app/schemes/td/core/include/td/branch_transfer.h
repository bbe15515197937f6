#pragma once
// Moving a TD account to another post-office branch, changing that move and
// taking it back: FD_Main's Status 2 and new Brnc_Sno, the branch it came
// from and the day in one Branch_Tran row of scheme 7. Each call is one
// write transaction.

#include <kd/data/account_transfer.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::td {

// TD accounts as the transfer of every scheme moves them (scheme 7).
const data::TransferDesc& TDTransfer();

// Why a move to `newBranch` (-1: none chosen) on `date` (zero: none typed)
// is refused, in the order the window checks; "" when it is not:
// "Invalid Branch"; "Invalid Transfer Date" outside Pass_Date to Wdrl_Date
// (both kept); "Account status is ..." for an account neither Normal nor
// Transferred; the same-branch refusal (kd/data/account_transfer.h) for
// the branch it is in, or for a recorded move the one it came from.
std::string TDTransferRefusal(dao::Database& db, std::int32_t fdId, std::int32_t newBranch, dao::Date date);
// Records (or changes) the move. Throws std::runtime_error when the branch,
// the status or the same branch refuses it, or the account is not on file.
void TransferTDAccount(dao::Database& db, std::int32_t fdId, std::int32_t newBranch, dao::Date date);
// Takes the move back: Status 1, the branch it came from, the row removed.
// Throws std::runtime_error for an account that is not transferred.
void UndoTDTransfer(dao::Database& db, std::int32_t fdId);

}  // namespace kd::schemes::td
