#pragma once
// The joint-holder and nominee steps of the scheme file, callable one by one.
// Each works inside the caller's transaction and throws when it cannot be
// done. Values already given to a holder or a nominee are never replaced:
// only Null fields get their first values, so a second run changes nothing.

#include <dao/dao.h>

namespace kd::upgrade::modLic_Conv {

// Indv_SNo on BH_Holder, then the holder indexes it lacks. A file without
// BH_Holder is left alone.
void AddHolderIndvSno(dao::Database& pos);
void IndexHolderTable(dao::Database& pos);

}  // namespace kd::upgrade::modLic_Conv

namespace kd::upgrade::DBCreate {

// The second holder's fields, the due collection of RD deposits and the
// nomination period, each on the tables of the file that lack it, with the
// first values; then FillNomineeDates.
void AddHolderNomineeFields(dao::Database& pos);
// Nomination periods from their accounts' passing dates and the purchases'
// dates, where the period is not set yet.
void FillNomineeDates(dao::Database& pos);

}  // namespace kd::upgrade::DBCreate
