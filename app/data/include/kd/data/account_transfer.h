#pragma once
// Moving an account of any scheme to another post-office branch, changing
// that move and taking it back. The account keeps its row in its scheme's
// table (status Transferred, the new branch); the branch it came from and
// the day are kept in one Branch_Tran row under the scheme's code. Each
// scheme describes where its accounts are; the work is the same for all.

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::data {

struct TransferDesc {
    std::uint8_t scheme = 0;  // Branch_Tran.Scheme
    std::string table;        // RD_Main
    std::string idColumn;     // RD_IdNo
    std::string statusColumn = "Status";
    std::string branchColumn = "Brnc_Sno";
    // The first and last day a transfer may bear (both kept); a blank last
    // day sets no end, and so does a table without one ("": an account that
    // never matures, as a savings account).
    std::string fromColumn = "Pass_Date";
    std::string untilColumn = "Mat_Date";
    // Why an account of this status is not moved ("" : it is); null: any is.
    std::function<std::string(std::int16_t status)> statusRefusal;
    // A move to the branch the account is in (for a recorded move: the one
    // it came from) is refused.
    bool refuseSameBranch = false;
};

// The status rule of a TransferDesc for a scheme whose running accounts
// alone move: "" for Normal (a move) and Transferred (its correction),
// "Account status is <name>" for any other.
std::string RunningOrMovedOnly(std::int16_t status);

// The description for a scheme whose running accounts alone move
// (RunningOrMovedOnly), never to the branch they are in or came from, the
// day within the pass date and Mat_Date.
TransferDesc RunningAccountsTransfer(std::uint8_t scheme, std::string table, std::string idColumn);

// Told when the new branch is the one the account is in or came from.
inline constexpr const char* kSameBranchRefusal = "The new branch is the same as the old branch";
// Told for a move dated after the program's today.
inline constexpr const char* kTransferDateAhead = "Transfer Date can't be after today";
// kTransferDateAhead for a move dated after the program's today, "" otherwise.
std::string TransferDayAheadRefusal(dao::Date day);
// Told when the account is no longer on file.
inline constexpr const char* kMissingAccountRefusal = "Invalid Account";

// Why a move to `newBranch` (-1: none chosen) on `date` (zero: none typed)
// is refused, in this order: "Invalid Branch", kMissingAccountRefusal,
// "Invalid Transfer Date" (outside the account's first and last day),
// kTransferDateAhead, the status's refusal, kSameBranchRefusal; "" when it
// is not.
std::string TransferRefusal(dao::Database& db, const TransferDesc& d, std::int32_t id, std::int32_t newBranch,
                            dao::Date date);
// Records (or changes) the move in one write transaction: status
// Transferred, the new branch; Old_Brch stays the branch before the first
// move. The account is read again inside: a branch, day after today,
// status or same-branch refusal throws std::runtime_error with its text and
// writes nothing (the day's bounds are the caller's check).
void TransferAccount(dao::Database& db, const TransferDesc& d, std::int32_t id, std::int32_t newBranch,
                     dao::Date date);
// Takes the move back in one write transaction: the branch it came from
// (kept when there is no Branch_Tran row), Normal again, or Not Passed when
// the account has no first day (pass date), the row removed. Throws
// std::runtime_error for an account that is not transferred.
void UndoTransfer(dao::Database& db, const TransferDesc& d, std::int32_t id);

}  // namespace kd::data
