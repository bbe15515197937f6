#pragma once
// What the agent earns on Senior Citizens' Savings Scheme accounts: the accounts by the day the post
// office passed them, priced at the rates of SCSS_IncCommRates
// (kd/data/rules_rates.h).

#include <kd/data/passed_commission.h>

namespace kd::schemes::scss {

const data::PassedAccounts& passedAccounts();

}  // namespace kd::schemes::scss
