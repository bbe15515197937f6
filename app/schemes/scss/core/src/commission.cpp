/*
 * Pairs the SCSS scheme with its commission and incentive rates; the scheme must be known to
 * findScheme, whose result is dereferenced.
 */
#include <scss/commission.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::scss {

const data::PassedAccounts& passedAccounts() {
    static const data::PassedAccounts accounts{*data::findScheme(data::rules::SchemeCode::SCSS),
                                               data::rules::GetSCSSCommRate, data::rules::GetSCSSIncvRate};
    return accounts;
}

}  // namespace kd::schemes::scss
