#pragma once
// What the agent earns on RD deposits, worked out afresh whenever it is
// shown and never stored: the commission on the deposits of a period, each
// at the rate in force on its own date, and a financial year's honoured
// deposits quarter by quarter with the incentive on their total at the rate
// in force on the year's last day. Both come from RDCommIncRates; a date
// before every rate row takes the first row's rate.

#include <kd/data/periods.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <optional>
#include <string>

namespace kd::schemes::rd {

// The earliest and latest dates of the deposits that count (honoured
// deposits, no withdrawal or repayment), every agency's; nullopt without any.
std::optional<data::Period> depositSpan(dao::Database& db);

// Those deposits as "FROM ... WHERE ...": RD_Tran tr joined with its
// account m. The incentive maintenance stages the same deposits, so a
// dishonoured instalment counts in neither.
const std::string& countingDepositsSql();
// The same deposits of the accounts that meet `accounts` (a condition on
// RD_Main AS m), read down the date index (O_RD_TRAN_DATE) alone: the
// accounts are tested once, as the set SQLite makes of them for the
// statement, never looked up deposit by deposit. An account's number kept
// twice counts its deposits once. With `fewRows` (a page of a list) each
// deposit read looks its account up instead: making the set of every
// account costs more than a few hundred look-ups.
std::string countingDepositsOfAccountsSql(const std::string& accounts, bool fewRows = false);

// Those deposits with their accounts and holders: Tran_Idno, RD_IdNo,
// Indv_NmPst, Acnt_No, Brnc_Sno, Tran_Date, Tran_Amt and Agnt_Sno.
std::string commissionDepositsSql();

// Those rows narrowed by `where` (over their names above): each deposit's
// commission kept to four decimals, only the total rounded.
data::PeriodCommission commissionOf(dao::Database& db, const std::string& where, const dao::QueryParams& params);

// The quarters of a financial year with those deposits (data::yearQuartersSql).
std::string incentiveQuartersSql();

// The incentive on a year's total at the rate in force on 31 March of
// `endYear`, rounded to whole rupees (a half to the even rupee).
dao::Currency yearIncentive(dao::Currency total, int endYear);

}  // namespace kd::schemes::rd
