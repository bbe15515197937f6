#pragma once
// Moving a stored purchase to another post-office branch, and taking the
// latest move back. Every move keeps its own NscKvpTransferBranch row, so a
// purchase moved twice still shows the branch in between. The move and its
// undo are each one write transaction of the scheme file; a purchase no
// longer stored is refused with nothing written.

#include <nsckvp/records.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::nsckvp {

// Status of a purchase (NK_Status) as far as a transfer cares.
namespace NkStatus {
constexpr std::int16_t Normal = 1;
constexpr std::int16_t Transferred = 2;
constexpr std::int16_t PreMatured = 3;
constexpr std::int16_t Matured = 6;
}  // namespace NkStatus

// "Matured", "Pre-Matured", "Transferred" or "Continue".
std::string nkStatusName(std::int16_t status);
// Only a purchase still held (normal or transferred) can be moved.
bool canBeTransferred(std::int16_t status);

// The name of the branch `brncSno` in the branch master (gdbCommon); "" when none.
std::string nkBranchName(std::int16_t brncSno);

// The purchase's latest transfer: the greatest transfer date, of two on one
// day the one added last. None when it has none.
std::optional<NkTransfer> latestTransfer(dao::Database& db, std::int32_t transSno);

inline constexpr const char* kNoEntryFound = "No Entry Found";

// Why moving the purchase to `newBranch` (-1: none chosen) on `date` (none:
// no date typed) is refused, the first check it fails; "" when it is not.
// Reads the purchase and its transfers from `db`.
std::string transferRefusal(dao::Database& db, std::int32_t transSno, std::int32_t newBranch,
                            std::optional<dao::Date> date);

enum class TransferOutcome {
    Done,
    PurchaseGone,  // the purchase is no longer stored: nothing written
    NoTransfer,    // an undo found no transfer to take back: nothing written
};

// Adds a transfer row from the branch the purchase is at to `newBranch`,
// dated `date`, and moves the purchase there (status transferred); agent
// gnAgntSno. The checks are made again inside; std::runtime_error for one
// that fails (rolled back).
TransferOutcome transferPurchase(dao::Database& db, std::int32_t transSno, std::int16_t newBranch, dao::Date date);

// Takes back the latest transfer: the purchase returns to the branch that
// transfer left, the row is removed, and the purchase is normal again only
// when no earlier transfer remains.
TransferOutcome undoLatestTransfer(dao::Database& db, std::int32_t transSno);

}  // namespace kd::schemes::nsckvp
