#pragma once
// The one withdrawal an RD account may take against its deposits: how much
// may be withdrawn on a day, its posting (a type-2 row and the account's
// withdrawal fields, in one write transaction), its correction and its
// removal while nothing has been repaid.

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::schemes::rd {

// A withdrawal is paid out on a day that has come.
inline constexpr const char* kWdDateAhead = "Withdrawal Date can't be after today";

// Half of `base` in whole rupees, a half rupee going to the even one.
dao::Currency RDHalfWithdrawal(dao::Currency base);

// Deposits and repayments (not dishonoured) before `day` less the
// withdrawals before it.
dao::Currency RDWithdrawalBase(dao::Database& db, std::int32_t rdId, dao::Date day);

// What may be withdrawn on `day`: half the base, or 0 when deposits lie
// before the day and either fewer than 12 calendar months have run from
// `passDate` or they come to fewer than 12 instalments of `deno`.
dao::Currency RDWithdrawalPossible(dao::Database& db, std::int32_t rdId, dao::Date passDate, std::int64_t deno,
                                   dao::Date day);

// A withdrawal with no repayment (not dishonoured) after it may be removed.
bool RDWithdrawalRemovable(dao::Database& db, std::int32_t rdId);

// Why a withdrawal of `amount` on `date` is refused ("" when it is not):
// the date after today (kWdDateAhead), the date outside the term, the amount 0, above `possible`, or below what
// has been repaid of the withdrawal it corrects.
std::string RDWithdrawalRefusal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount,
                                dao::Currency possible);

// Posts (or corrects) the withdrawal in one write transaction. A correction
// replaces the earlier row and keeps what was repaid of it off `Wdrl_Bal`.
// A date after today is refused inside it (RDPostingRefused, kWdDateAhead),
// nothing written.
void PostRDWithdrawal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount);
// Takes the withdrawal back in one write transaction.
void RemoveRDWithdrawal(dao::Database& db, std::int32_t rdId);

}  // namespace kd::schemes::rd
