#include <rd/deposit_run.h>

#include <dao/rowmap_positions.h>

#include "deposit_sums_sql.h"

namespace kd::schemes::rd {

bool RDDepositRun::accountWithDeposits(std::int32_t rdId, RDAccount& account, RDDepositSums& sums)
{
    if (!read_) {
        read_ = db_.prepare(detail::accountWithDepositsSql());
        accountAt_ = dao::positionsIn(RDAccount::rowMap(), read_);
        sumsAt_ = dao::positionsIn(RDDepositSums::rowMap(), read_);
    }
    read_.run({rdId});
    const bool found = !read_.eof();
    if (found) {
        dao::readAt(RDAccount::rowMap(), read_, accountAt_, account);
        dao::readAt(RDDepositSums::rowMap(), read_, sumsAt_, sums);
    }
    read_.reset();
    return found;
}

}  // namespace kd::schemes::rd
