#pragma once
// An account's rows outside its scheme's own tables, keyed by scheme code
// and the account's id: its move to another branch (Branch_Tran), its
// holders (BH_Holder) and its nominees (Nominee). Every scheme's transfer
// and deletion goes through these, inside the caller's transaction.

#include <dao/dao.h>

#include <cstdint>
#include <optional>

namespace kd::data {

// The account's move: the branch it came from and the day it moved.
struct BranchMove {
    std::int32_t oldBranch = 0;
    dao::Date upto;  // BrDT_Upto
};
std::optional<BranchMove> FindBranchMove(dao::Database& pos, std::uint8_t scheme, std::int32_t id);
// Records the move on `date`. A new row keeps `currentBranch` as the branch
// the account came from; a correction keeps the row's own.
void RecordBranchMove(dao::Database& pos, std::uint8_t scheme, std::int32_t id, std::int32_t currentBranch,
                      dao::Date date);
// Removes the move; the branch it came from, none when there was no row.
std::optional<std::int32_t> RemoveBranchMove(dao::Database& pos, std::uint8_t scheme, std::int32_t id);
// Removes the account's holder, nominee and branch-move rows.
void RemoveAccountLinks(dao::Database& pos, std::uint8_t scheme, std::int32_t id);

}  // namespace kd::data
