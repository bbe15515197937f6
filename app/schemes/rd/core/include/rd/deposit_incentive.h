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
#include <vector>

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

// Every honoured deposit, of whatever account or none, as "FROM RD_Tran AS
// tr ... WHERE ...", read down the index of these rows alone
// (O_RD_TRAN_HONOURED: their date and amount, and the columns they are
// chosen by) where `db` holds it as described, else left to the planner.
const std::string& honouredDepositsSql(dao::Database& db);

// A statement's "FROM ... WHERE ..." and the values of its marks in order.
struct DepositRows {
    std::string sql;
    std::vector<dao::Variant> params;
};

// The honoured deposits countingDepositsOfAccountsSql(accounts) leaves out:
// those of no id, and those of an id no account meeting `accounts` holds (an
// account that fails it, an id on no account). A sum over many deposits is
// then the sum of every honoured deposit less theirs, and no deposit's
// account is looked up. `params` are the values of the marks in `accounts`;
// `share` is the part of all the deposits the sum reads (1: every one). Each
// piece is read apart, the caller's conditions added to it. nullopt when
// that costs more than testing each deposit: too many accounts fail the test
// for the share read (their deposits are read by account, every date of
// them).
std::optional<std::vector<DepositRows>> uncountedDeposits(dao::Database& db, const std::string& accounts,
                                                          const std::vector<dao::Variant>& params,
                                                          double share = 1);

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
