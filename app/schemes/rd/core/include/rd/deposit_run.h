#pragma once
// What a run of many RD deposits on one scheme file (a month's standing
// instructions) keeps prepared for all of them: the account read with its
// deposits' totals, its columns found once. Each read sees the rows as they
// stand then, the run's own deposits included, and holds nothing of the
// file between reads. Made for the run; it outlives the deposits.

#include <rd/deposit.h>
#include <rd/records.h>

#include <dao/dao.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace kd::schemes::rd {

class RDDepositRun {
public:
    explicit RDDepositRun(dao::Database db) : db_(std::move(db)) {}
    RDDepositRun(const RDDepositRun&) = delete;
    RDDepositRun& operator=(const RDDepositRun&) = delete;

    // As RDAccountWithDeposits reads them; false when the account is not on file.
    bool accountWithDeposits(std::int32_t rdId, RDAccount& account, RDDepositSums& sums);

private:
    dao::Database db_;
    dao::Statement read_;
    std::vector<int> accountAt_, sumsAt_;
};

}  // namespace kd::schemes::rd
