/*
 * Works out dates of an RD term, and derives an account's figures from its stored row and deposit
 * totals.
 */
#include <rd/derived.h>
#include <rd/rd_posting_util.h>
#include <rd/records.h>

#include <dao/format.h>

namespace kd::schemes::rd {

dao::Date RDTermStart(dao::Date passDate, dao::Date openDate)
{
    // An account with no pass date starts its term when opened.
    return passDate.isZero() ? openDate : passDate;
}

dao::Date RDAddMonths(dao::Date d, int months) { return dao::dateAdd("m", months, d); }

RDDerived DeriveRDAccount(dao::Database& db, std::int32_t rdId)
{
    const RDAccount acc = rdAccountOnFile(db, rdId);
    return posting::depositTotals(db, rdId, acc.deno.units() / dao::Currency::Scale, acc.passDate, acc.openDate).derived;
}

}  // namespace kd::schemes::rd
