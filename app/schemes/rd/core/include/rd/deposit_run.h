#pragma once
// What a run of many RD deposits on one scheme file (a month's standing
// instructions) keeps prepared for all of them: the account read with its
// deposits' totals, its columns found once, and the deposit's own writes
// (the new RD_Tran row, its number, the account's posted columns). Each read
// sees the rows as they stand then, the run's own deposits included, and
// holds nothing of the file between reads. Made for the run; it outlives
// the deposits.

#include <rd/deposit.h>
#include <rd/records.h>

#include <dao/dao.h>
#include <dao/rowmap_writes.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::rd {

class RDDepositRun {
public:
    explicit RDDepositRun(dao::Database db) : db_(std::move(db)) {}
    RDDepositRun(const RDDepositRun&) = delete;
    RDDepositRun& operator=(const RDDepositRun&) = delete;

    // As RDAccountWithDeposits reads them; false when the account is not on file.
    bool accountWithDeposits(std::int32_t rdId, RDAccount& account, RDDepositSums& sums);
    // The same, the account holding only what a new deposit reads and
    // writes (status, number, dates, instalment, balances, counters, due
    // date, extension, schedule); its other members keep what they held.
    // Meant for clsRDDeposit::RDDeposit with this run.
    bool depositAccount(std::int32_t rdId, RDAccount& account, RDDepositSums& sums);

    // The deposit's writes, inside the posting's transaction. A new RD_Tran
    // row with the next Tran_Idno (`row` takes it), every column as the
    // record's insert writes it.
    void addTransaction(RDTransaction& row);
    // The columns a deposit posts on the account (maturity, withdrawable
    // base, balances, counter, due date, latest deposit), each written only
    // where `posted` changed it from `was`, as the record's update does;
    // on the row depositAccount read for it when that was the last read.
    void postAccount(const RDAccount& posted, const RDAccount& was);
    // The account's standing-instruction dues before the month of `fup`
    // marked paid, as posting::settleStandingDues marks them.
    void settleDues(dao::Date fup, const std::string& acntNo);

private:
    dao::Database db_;
    dao::Statement read_, readForDeposit_, nextTran_, settleDues_;
    std::optional<dao::KeptInsert<RDTransaction>> insertTran_;
    std::optional<dao::KeptUpdate<RDAccount>> updateAccount_, updateReadRow_;
    std::vector<int> accountAt_, sumsAt_, depositAccountAt_, depositSumsAt_;
    int depositRowAt_ = -1;
    // The account depositAccount last found and its row, until the deposit posts on it.
    std::optional<std::pair<std::int32_t, std::int64_t>> readRow_;
};

}  // namespace kd::schemes::rd
