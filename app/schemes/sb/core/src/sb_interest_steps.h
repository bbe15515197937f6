#pragma once
// Steps the interest rebuild and the new row's quick path share.
#include <dao/dao.h>

#include <cstdint>

namespace kd::schemes::sb {

// The date without its time; the zero date for Null.
dao::Date sbDateOrZero(const dao::Variant& v);
// The financial year's start of the quarter that starts on or before `day`.
dao::Date sbYearStartOf(dao::Date quarterStart);
// True when no 31 March from the quarter's financial year on has come by
// `today`: a rebuild from that quarter writes no year's credit.
bool sbCreditStillToCome(dao::Date quarterStart, dao::Date today);
// The account's balance as its ledger ends; a marked rebuild is done with it.
void sbSetLedgerBalance(dao::Database& db, bool markable, std::int32_t sbId, dao::Currency balance);

}  // namespace kd::schemes::sb
