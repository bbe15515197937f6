#pragma once
// What an RD account's counters, balances and next due date must be, worked
// out from its transactions alone. The postings keep RD_Main equal to this;
// the tests and the rewriting of derived data compare against it.

#include <dao/dao.h>

#include <cstdint>

namespace kd::schemes::rd {

struct RDDerived {
    dao::Currency regularBal;    // sum of Tran_Amt of the deposits not dishonoured
    dao::Currency irregularBal;  // sum of their IrRegular_Amt
    int denoCnt = 0;             // regularBal / Deno_Amt
    int gapMonths = 0;           // sum of their Gap_Mnth
    dao::Date fupDate;           // start + denoCnt + gapMonths months
};

// The start of the term: the pass date once passed, else the opening date.
dao::Date RDTermStart(dao::Date passDate, dao::Date openDate);

// `d` + `months` calendar months, the day clamped to the month's end.
dao::Date RDAddMonths(dao::Date d, int months);

// Throws std::runtime_error when the account is not on file.
RDDerived DeriveRDAccount(dao::Database& db, std::int32_t rdId);

}  // namespace kd::schemes::rd
