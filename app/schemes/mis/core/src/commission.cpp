/*
 * Pairs the scheme table's MIS entry with its two rate functions, once, on first use; the entry
 * must exist.
 */
#include <mis/commission.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::mis {

const data::PassedAccounts& passedAccounts() {
    static const data::PassedAccounts accounts{*data::findScheme(data::rules::SchemeCode::MIS),
                                               data::rules::GetMISCommRate, data::rules::GetMISIncvRate};
    return accounts;
}

}  // namespace kd::schemes::mis
