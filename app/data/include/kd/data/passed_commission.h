#pragma once
// What the agent earns on a scheme's accounts by the day the post office
// passed them (TD, MIS, SCSS), worked out afresh whenever it is shown and
// never stored: the commission on the accounts passed in a period, each at
// the rate in force on its own pass date, and a financial year's incentive
// at the rate in force on the year's last day. The scheme's tables and
// columns come from its description (scheme_table.h).

#include <kd/data/periods.h>
#include <kd/data/scheme_table.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::data {

struct PassedAccounts {
    // What `amount` deposited on `date` earns (the scheme's rate look-up).
    using RateOf = dao::Currency (*)(dao::Date date, dao::Currency amount);

    const SchemeInfo& scheme;  // its main table, id, account number and account columns
    RateOf commRate;
    RateOf incvRate;
};

// The passed accounts (status not 0: whatever became of them later) with
// their holders: the id column, Indv_NmPst, Acnt_No, Brnc_Sno, Pass_Date,
// the amount column and Agnt_Sno; an account whose holder is not on file is
// not among them.
std::string passedAccountsSql(const PassedAccounts& p);

// The earliest and latest pass dates of the passed accounts, of `agent`'s
// alone when given; nullopt without any.
std::optional<Period> passSpan(dao::Database& db, const PassedAccounts& p,
                               std::optional<std::int32_t> agent = std::nullopt);

// Those rows narrowed by `where` (over their names above), each at the
// commission in force on its own pass date; only the total is rounded.
PeriodCommission commissionOf(dao::Database& db, const PassedAccounts& p, const std::string& where,
                              const dao::QueryParams& params);

// The quarters of a financial year with the amounts of the accounts passed
// in each (yearQuartersSql).
std::string yearQuartersSql(const PassedAccounts& p);

// The incentive on a year's total at the rate in force on 31 March of
// `endYear`, for the whole year, rounded to whole rupees (a half to the even
// rupee); nothing without a rate by then.
dao::Currency yearIncentive(const PassedAccounts& p, dao::Currency total, int endYear);

}  // namespace kd::data
