#include <rd/account_rows.h>

#include <algorithm>

namespace kd::schemes::rd {

std::vector<RDTransaction> RDAccountRowsOf(dao::Database& db, std::int32_t rdId, std::initializer_list<int> types,
                                           RDDishonoured dishonoured)
{
    std::vector<RDTransaction> rows = RDTransaction::ofAccount(db, rdId);
    // A row without a date is on no day: no comparison of days takes it, as none in the file's own queries did.
    std::erase_if(rows, [&](const RDTransaction& t) {
        const bool kind = types.size() == 0 || std::find(types.begin(), types.end(), t.tranType) != types.end();
        return !kind || t.tranDate.isZero() || (t.isDisHonoured && dishonoured == RDDishonoured::LeftOut);
    });
    return rows;
}

bool RDRowStandsFrom(dao::Database& db, std::int32_t rdId, dao::Date day)
{
    const std::vector<RDTransaction> rows = RDAccountRowsOf(db, rdId, {});
    return !rows.empty() && !(rows.back().tranDate < day);
}

}  // namespace kd::schemes::rd
