#pragma once
// Transaction postings of the SB entry form: its OK and Delete share these.
//
// Every posting is one write transaction with all it writes, nested in the
// caller's when a form makes several calls for one OK, so a failure midway
// leaves nothing. New numbers are drawn inside it (rules_ids.h) and handed
// back, so no form has to find its row again by maximum. A posting on an
// account that does not exist raises dao::Error; nothing here changes a
// table's design.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::data::rules {

// ---- SB ----------------------------------------------------------------------

struct SBTran {
    std::int32_t sbIdNo = 0;
    std::int32_t tranIdNo = 0;  // 0 (or unknown) for a new row
    std::uint8_t tranType = 0;  // 1 deposit, 5 withdrawal
    dao::Date tranDate;
    dao::Currency tranAmt;
    dao::Date chkDate;
    std::string chkNo;
    std::string chkBank;
    std::int32_t bankSno = 0;
};
// Adds or rewrites the row, then has the account's interest rebuilt from the
// earlier of its old and new dates, all in one write transaction. Returns the
// row's number. Raises dao::Error for an unknown account and
// std::logic_error when no interest engine is joined (setSBQuarterRebuild).
std::int32_t SBTranApply(const SBTran& tran, dao::Database& db = gdbPos);

// The SB interest engine lives in a scheme library above this one; it joins
// itself here.
using SBQuarterRebuildFn = std::function<void(std::int32_t sbId, dao::Date from, dao::Database& db)>;
void setSBQuarterRebuild(SBQuarterRebuildFn rebuild);
bool hasSBQuarterRebuild();

}  // namespace kd::data::rules
