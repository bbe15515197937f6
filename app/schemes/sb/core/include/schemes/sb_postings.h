#pragma once
// Transaction postings of the SB entry form: its OK and Delete share these.
//
// Every posting is one write transaction with all it writes, nested in the
// caller's when a form makes several calls for one OK, so a failure midway
// leaves nothing. New numbers are drawn inside it and handed back, so no form
// has to find its row again by maximum. A posting on an account that does not
// exist raises dao::Error.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::sb {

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

// Adds or rewrites the row, then rebuilds the account's quarters from the
// earlier of its old and new dates (CalcSBQtrInt), all in one write
// transaction. Returns the row's number. Raises dao::Error for an unknown
// account.
std::int32_t SBTranApply(const SBTran& tran, dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

}  // namespace kd::schemes::sb
