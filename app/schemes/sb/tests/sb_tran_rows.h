#pragma once
// One SB_Tran row written straight into the scheme file, for the fixtures
// that state an account's moves.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kd::schemes::testing {

// Move `tranId` of account `id`; `depoBy` (how it was paid in) is written
// only when given, so the other rows keep the column's default.
inline void insertSBTran(std::int32_t id, std::int32_t tranId, int type, dao::Date date, dao::Currency amount,
                         std::optional<int> depoBy = std::nullopt)
{
    if (!depoBy) {
        kd::gdbPos.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?, ?)",
                           dao::opt::FailOnError, {id, tranId, type, date, amount});
        return;
    }
    kd::gdbPos.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt, Depo_By) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError, {id, tranId, type, date, amount, *depoBy});
}

}  // namespace kd::schemes::testing
