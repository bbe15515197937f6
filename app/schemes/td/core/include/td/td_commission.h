#pragma once
// What the agent earns on TD business: the accounts by the day the post
// office passed them, priced at the rates of FD_IncCommRates
// (kd/data/rules_rates.h).

#include <kd/data/passed_commission.h>

namespace kd::schemes::td {

const data::PassedAccounts& passedAccounts();

// What a year's total deposited earns (data::yearIncentive).
dao::Currency yearIncentive(dao::Currency total, int endYear);

}  // namespace kd::schemes::td
