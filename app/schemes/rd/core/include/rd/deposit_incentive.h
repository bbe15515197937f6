#pragma once
// The RD incentive, worked out afresh whenever it is shown and never stored:
// a financial year's honoured deposits quarter by quarter, and the incentive
// on their total at the rate in force on the year's last day
// (RDCommIncRates; a year before every rate row takes the first row's rate).

#include <kd/data/periods.h>

#include <dao/dao.h>

#include <optional>
#include <string>

namespace kd::schemes::rd {

// The earliest and latest dates of the deposits that count (honoured
// deposits, no withdrawal or repayment), every agency's; nullopt without any.
std::optional<data::Period> incentiveDepositSpan(dao::Database& db);

// The quarters of a financial year with those deposits (data::yearQuartersSql).
std::string incentiveQuartersSql();

// The incentive on a year's total at the rate in force on 31 March of
// `endYear`, rounded to whole rupees (a half to the even rupee).
dao::Currency yearIncentive(dao::Currency total, int endYear);

}  // namespace kd::schemes::rd
