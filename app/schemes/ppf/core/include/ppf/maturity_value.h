#pragma once
// What a PPF account is worth when closed on a date, at maturity or before:
// the opening balance of the date's financial year, that year's interest up
// to the date less the loan interest due, the year's deposits and loan
// repayments up to the date less its loans and withdrawals, and the
// non-interest-bearing balance.
//
// A date past the ledger's latest year needs the years up to it: they are
// brought up inside a transaction that is always rolled back, so the stored
// ledger never changes (inside a caller's transaction only what it added goes).

#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kd::schemes::ppf {

// The value from the closing date's year row and the amounts around it:
// `interest` in whole rupees, `loanInterest` in rupees. Deposits and loan
// repayments (types 1, 3) count, loans and withdrawals (2, 5) are taken off,
// when not dishonoured and dated from the year's 1 April to `closing`, both
// days included; other types do not enter it.
dao::Currency PPFMatValueOf(const PPFYear& year, dao::Currency interest, dao::Currency loanInterest,
                            const std::vector<PPFTransaction>& trans, dao::Currency nonIntBarBal, dao::Date closing);

// The account's value on `closing`. std::nullopt when the account is
// missing or holds no year for the closing date's financial year (a date
// before its first year). Errors of the files go to the caller, with
// nothing written.
std::optional<dao::Currency> GetPPFMatValue(std::int32_t ppfId, dao::Date closing, dao::Database& db = kd::gdbPos,
                                            dao::Database& rates = kd::gdbRates);

}  // namespace kd::schemes::ppf
