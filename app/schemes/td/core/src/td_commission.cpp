/*
 * Gives the shared commission code the fixed deposit scheme with its two rate lookups, built once
 * on first use, and works out the yearly incentive through them.
 */
#include <td/td_commission.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::td {

const data::PassedAccounts& passedAccounts() {
    static const data::PassedAccounts accounts{*data::findScheme(data::rules::SchemeCode::FD),
                                               data::rules::GetFDCommRate, data::rules::GetFDIncvRate};
    return accounts;
}

dao::Currency yearIncentive(dao::Currency total, int endYear) {
    return data::yearIncentive(passedAccounts(), total, endYear);
}

}  // namespace kd::schemes::td
