#pragma once
// What the deposit window reads of an account's deposits and advance
// cheques while an instalment is typed: the latest deposit (the only one
// that may be changed), the other deposits of the deposit's month (the
// month's penalty and rebate are worked out over all of them), the dues
// still to be collected, and the advance cheque that pays the due month.

#include <rd/records.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::rd {

// The Tran_Idno of the account's latest deposit not dishonoured (by date,
// then number); 0 when it has none.
std::int32_t RDLatestDepositId(dao::Database& db, std::int32_t rdId);

// The account's deposit `tranId`; nullopt when the account has no such row.
std::optional<RDTransaction> RDStoredDeposit(dao::Database& db, std::int32_t rdId, std::int32_t tranId);

// The account's deposits not dishonoured dated in the calendar month of
// `day`, deposit `leaving` left out (0: none). Penalty and rebate are
// stored as Single: their sums are rounded to the paisa.
struct RDMonthDeposits {
    long count = 0;
    dao::Currency amount, penalty, rebate;
};
RDMonthDeposits RDDepositsOfMonth(dao::Database& db, std::int32_t rdId, std::int32_t leaving, dao::Date day);

// A month's deposits as the deposit window shows them.
struct RDMonthFigures {
    long months = 0;
    dao::Currency amount, rebate, penalty, net;
};
// The deposit typed among the other deposits of its month: the month
// without it, the month with it (penalty and rebate are worked out over
// the whole month), and its own share, the difference.
struct RDDepositFigures {
    RDMonthFigures before, with, deposit;
};
// `due`: the due date the deposit is taken against; `reposting`: a stored
// deposit is being changed (its months, not the others', were due first);
// `skipLateMonths`: the late months are skipped (a gap) instead of paid
// with a penalty. `dueDateRule` and `roundFee` as GetRDPenalty takes them.
RDDepositFigures RDFiguresOfDeposit(dao::Currency deno, long months, dao::Date due, dao::Date depoDate,
                                    const RDMonthDeposits& others, bool reposting, bool skipLateMonths,
                                    bool dueDateRule, bool roundFee);

// The collection dues of the account's deposits not dishonoured.
dao::Currency RDPendingCollection(dao::Database& db, std::int32_t rdId);

// The advance cheque of the account due on `due`'s day, neither used nor
// returned, the first received when several are; nullopt when none.
std::optional<RDAdvanceCheque> RDChequeDueOn(dao::Database& db, std::int32_t rdId, dao::Date due);

// The account's advance cheque numbered `chqNo` under account number
// `acntNo`, neither used nor returned; nullopt when none.
std::optional<RDAdvanceCheque> RDUnusedCheque(dao::Database& db, std::int32_t rdId, std::int32_t chqNo,
                                              const std::string& acntNo);

}  // namespace kd::schemes::rd
