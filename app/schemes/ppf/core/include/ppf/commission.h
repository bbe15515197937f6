#pragma once
// What the agent earns on PPF deposits, worked out afresh whenever it is
// shown and never stored: the commission on the deposits of a period, each
// rounded to the rupee at the rate in force on its own date, and a financial
// year's incentive at the rate in force on the year's last day. Both come
// from PPFCommIncRates (kd/data/rules_rates.h); a date before every rate row
// takes the first row's rate.

#include <kd/data/periods.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <optional>
#include <string>

namespace kd::schemes::ppf {

// The deposits that count (honoured deposits, no other transaction) with
// their accounts and holders: Tran_Idno, Indv_NmPst, Indv_Name, Acnt_No,
// Brnc_Sno, Tran_Date, Tran_Amt and Agnt_Sno.
std::string commissionDepositsSql();

// The earliest and latest of those deposits' dates, every agency's; nullopt without any.
std::optional<data::Period> depositSpan(dao::Database& db);

// Those rows narrowed by `where` (over their names above), each deposit's
// commission rounded to the rupee before it is added.
data::PeriodCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params);

// The quarters of a financial year with the deposits made in each (data::yearQuartersSql).
std::string yearQuartersSql();

// The PPF incentive on a year's total at the rate in force on 31 March of
// `endYear`, rounded to whole rupees (a half to the even rupee).
dao::Currency yearIncentive(dao::Currency total, int endYear);

}  // namespace kd::schemes::ppf
