#pragma once
// What the agent earns on MIS accounts: the accounts by the day the post
// office passed them, priced at the rates of MIS_IncCommRates
// (kd/data/rules_rates.h).

#include <kd/data/passed_commission.h>

namespace kd::schemes::mis {

const data::PassedAccounts& passedAccounts();

}  // namespace kd::schemes::mis
