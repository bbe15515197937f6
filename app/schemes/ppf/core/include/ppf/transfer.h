#pragma once
// Moving a PPF account to another post-office branch, correcting that move
// and taking it back. The branch it came from and the day are kept in one
// Branch_Tran row of scheme 6; each call is one write transaction.

#ifndef Q_MOC_RUN
#include <kd/data/account_transfer.h>
#endif

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::ppf {

// The PPF accounts as every scheme's transfer moves them.
const data::TransferDesc& PPFTransfer();

// Why a transfer to `newBranch` (-1: none chosen) on `date` (zero: none
// typed) is refused, in the order the window checks; "" when it is not.
// "Invalid Branch"; "Invalid Transfer Date" outside Pass_Date to Mat_Date
// (both kept; an empty Mat_Date sets no end); "Account status is ..." for
// an account not passed, matured or prematured.
std::string PPFTransferRefusal(dao::Database& db, std::int32_t ppfId, std::int32_t newBranch, dao::Date date);
// Records (or corrects) the transfer: Acnt_Status 2 and Brnc_Sno the new
// branch; Old_Brch stays the branch before the first transfer. Throws
// std::runtime_error when the branch or the account's status refuses it
// (the day is the window's check) or the account is not on file.
void TransferPPFAccount(dao::Database& db, std::int32_t ppfId, std::int32_t newBranch, dao::Date date);
// Takes the transfer back: Acnt_Status 1, Brnc_Sno the branch it came from,
// the Branch_Tran row removed. An account with no such row keeps its branch.
void UndoPPFTransfer(dao::Database& db, std::int32_t ppfId);

}  // namespace kd::schemes::ppf
