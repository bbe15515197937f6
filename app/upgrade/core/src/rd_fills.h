#pragma once
// The values the RD steps derive from the transactions.

#include <dao/dao.h>

namespace kd::upgrade::rdfills {

// For_Mnth of every RD transaction, walking each account's months from its
// opening (not passed) or passing date, in date order.
void recomputeForMonths(dao::Database& pos);

// DLT_Calc of each account that has deposits: the latest deposit's date;
// DLT_ByUser the zero date where it is Null.
void fillLastDepositDates(dao::Database& pos);

// TotalChequeAmount of every row paid by a cheque that has none: the sum
// of the rows of that cheque (one number on one date).
void fillChequeTotals(dao::Database& pos);

}  // namespace kd::upgrade::rdfills
