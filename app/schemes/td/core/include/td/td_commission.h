#pragma once
// What the agent earns on TD business, worked out afresh whenever it is
// shown and never stored: the commission on the accounts passed in a period,
// each at the rate in force on its own pass date, and a financial year's
// incentive at the rate in force on the year's last day. Both come from
// FD_IncCommRates (kd/data/rules_rates.h).

#include <kd/data/periods.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::td {

// The passed accounts (Status not 0: whatever became of them later) with
// their holders, for the commission view. Its rows carry FD_IdNo,
// Indv_NmPst, Acnt_No, Brnc_Sno, Pass_Date, FD_Amt and Agnt_Sno; an account
// whose holder is not on file is not among them.
std::string passedAccountsSql();

// The earliest and latest pass dates of the passed accounts, of `agent`'s
// alone when given; nullopt without any.
std::optional<data::Period> passSpan(dao::Database& db, std::optional<std::int32_t> agent);

struct TdCommission {
    long accounts = 0;
    dao::Currency amount;      // the amounts deposited
    dao::Currency commission;  // rounded to whole rupees, a half to the even rupee
};
// Walks those rows narrowed by `where` (over their names above): each earns
// the commission in force on its own pass date (nothing before the first rate).
TdCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params);

// The quarters of a financial year, each with the amount of the accounts
// passed in it, as four rows QNo, Quarter, QFrom, Deposit (data::yearQuartersSql).
std::string yearQuartersSql();

// What a year's total deposited earns: the TD incentive rate in force on
// 31 March of `endYear`, the year's last day, for the whole year (whatever
// the rate was before), rounded to whole rupees (a half to the even rupee);
// nothing without a rate by then.
dao::Currency yearIncentive(dao::Currency total, int endYear);

}  // namespace kd::schemes::td
