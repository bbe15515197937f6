#pragma once
// What the agent earns on Senior Citizens' Savings Scheme accounts, worked out afresh whenever it is
// shown and never stored: the commission on the accounts passed in a period,
// each at the rate in force on its own pass date, and a financial year's
// incentive at the rate in force on the year's last day. Both come from
// SCSS_IncCommRates (kd/data/rules_rates.h); nothing is earned before the
// first rate row.

#include <kd/data/periods.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <optional>
#include <string>

namespace kd::schemes::scss {

// The passed accounts (Status not 0: whatever became of them later) with
// their holders: SCSS_IdNo, Indv_NmPst, Acnt_No, Brnc_Sno, Pass_Date, SCSS_Amt and
// Agnt_Sno; an account whose holder is not on file is not among them.
std::string passedAccountsSql();

// The earliest and latest pass dates of the passed accounts, every agency's;
// nullopt without any.
std::optional<data::Period> passSpan(dao::Database& db);

// Those rows narrowed by `where` (over their names above); only the total
// commission is rounded.
data::PeriodCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params);

// The quarters of a financial year with the amounts of the accounts passed
// in each (data::yearQuartersSql).
std::string yearQuartersSql();

// The incentive on a year's total at the rate in force on 31 March of
// `endYear`, rounded to whole rupees (a half to the even rupee).
dao::Currency yearIncentive(dao::Currency total, int endYear);

}  // namespace kd::schemes::scss
