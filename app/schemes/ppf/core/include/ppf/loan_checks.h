#pragma once
// What the loan and repayment windows work out before they post: whether
// the account still runs on a date, the loan possible, the interest due on
// a repayment that clears the loan, and the postings themselves, each one
// write transaction with everything it writes.

#include <ppf/account_rules.h>
#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::ppf {

// The account's latest financial-year row; nullopt without years.
std::optional<PPFYear> PPFLatestYear(std::int32_t ppfId, dao::Database& db = kd::gdbPos);

// The loan possible on `loanDate`: in the account's 3rd to 6th financial
// year only (the pass date's year the 1st), a quarter of the opening
// balance of the year before the loan's, in whole rupees (halves to even);
// none when that year has no row, or when the last repayment lies in the
// loan's financial year or a later one.
dao::Currency PPFLoanPossible(const PPFAccount& account, dao::Date loanDate, dao::Database& db = kd::gdbPos);

// The interest on a repayment of `balance` that clears a loan taken on
// `loanStart`: `loanPercent` a year for every calendar month from the
// loan's month to the repayment's, both counted, in whole rupees (halves to
// even), while fewer than 36 months have passed; none after.
dao::Currency PPFRepayInterest(dao::Currency balance, dao::Date loanStart, dao::Date repayDate, double loanPercent);

// Interest may be paid on its own up to two calendar months after the last
// repayment; never when no repayment was recorded.
bool PPFInterestPayOpen(dao::Date lstRepayDate, dao::Date payDate);

// A loan taken, posted back-dated when before the latest year's start.
// Returns the Tran_Idno written. A loan dated after today raises dao::Error
// ("Loan Date can't be after today"), writing nothing.
std::int32_t PostPPFLoan(std::int32_t ppfId, dao::Date date, dao::Currency amount, dao::Database& db = kd::gdbPos,
                         dao::Database& rates = kd::gdbRates);

// A repayment and its interest paid on one day with the same payment
// details (`details`' type, date and amount are set here): the repayment
// (when above 0) then the interest (when above 0), back-dated when before
// the latest year's start, all in one write transaction.
void PostPPFRepayment(PPFTranRecord details, dao::Currency loanRepay, dao::Currency intRepay,
                      dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

}  // namespace kd::schemes::ppf
