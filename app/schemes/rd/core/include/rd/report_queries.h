#pragma once
// The rows the RD pay-in and month-wise lists print, and the accounts the
// pay-in form offers.

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::rd {

// Every honoured deposit with its account, holder, family, city and locality
// (codes 0 when they have none), its net and its cash or cheque part.
dao::QueryDesc RDPayInRows();

// The accounts the pay-in form's filters select, bound by name (:Subscriber
// to :Account, :Continued, :From, :Upto, :Regular, :Penalty, :Rebate): with a
// date range or a deposit kind, only those with such a deposit in the range;
// `agencyOnly`: the accounts of :Agent only (an agency group shares the file).
std::string RDPayInAccountsSql(bool agencyOnly);

// One row per account with its opening deposit, listed by its passing date
// (`byPass`) or its opening date (ListDate): an account whose opening cheque
// was dishonoured is not a new account.
dao::QueryDesc RDMonthWiseRows(bool byPass);

// One row per account with the deposits paid in each of `months` months of
// the period (A1 to A4, bound :M1From to :M4To; 0 past `months`); an account
// with no deposit that was paid drops out.
dao::QueryDesc RDMonthWisePeriodRows(bool byPass, int months);

// Whether any account (of any agency, either type) was passed in the month.
bool RDAnyAccountPassedIn(dao::Database& db, int year, int month);

}  // namespace kd::schemes::rd
