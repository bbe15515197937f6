#pragma once
// The year-by-year walk the recalculation and the back-dated posting share,
// and the dry run that settles the edited credits before they write.

#include <ppf/engine.h>
#include <ppf/recalc.h>

#include <dao/rowmap_positions.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kd::schemes::ppf::walk_detail {

// Account `ppfId` as it is on file; gone, a missing-record error under `source`.
PPFAccount accountOnFile(dao::Database& db, std::int32_t ppfId, const char* source = "PPF ledger");

// Writes what `account` changed from `was` and sets every money column the
// row still holds as Null to 0: an account made outside the engine may
// carry Null amounts, and a write that leaves one Null reads differently
// elsewhere than the 0 the engine counted.
void writeLedgerAccount(dao::Database& db, const PPFAccount& account, const PPFAccount& was);
// The Null money columns of the account's row set to 0, as writeLedgerAccount leaves them.
void zeroNullAmounts(dao::Database& db, std::int32_t ppfId);

// Marks `year` as a default year closed by a posting dated `postingDate`:
// the minimum as its deposits and the fee in force then; `tranId` the
// posting whose back payment made it good, 0 when none paid for it.
void markDefaultYear(PPFYear& year, dao::Date postingDate, std::int32_t tranId);

// A posting's own row as `rec` gives it, dated `date` with `amount`; the
// instrument (its amount `chequeAmount`) only when not paid in cash. Not written.
PPFTransaction postingRow(const PPFTranRecord& rec, dao::Date date, dao::Currency amount, dao::Currency chequeAmount);

// A posting's interest-bearing `amount` into its year's figures (not
// written); a withdrawal is added to the year's or stands for it.
void countInYear(PPFYear& year, std::int32_t type, dao::Currency amount, dao::Date date, bool addsWithdrawal);

// The PPF rates by Date_wef (a date's later row after), with their percent.
using PPFRateRows = std::vector<std::pair<dao::Date, double>>;

// What a walk reads again and again, read once: the account's ledger
// through one statement kept prepared, held from one read to the next as
// long as the walk tells it what it wrote (a write it is not told of must
// come with forget()), and the rates, which nothing in a walk writes.
class LedgerRows {
public:
    explicit LedgerRows(dao::Database& db);
    // The account's transactions by date, then number: the held ones when
    // nothing has written them since. Good until the next call on this object.
    const std::vector<PPFTransaction>& held(std::int32_t ppfId);
    // Whether the account may hold year-end credits or deductions dated
    // from `from` on: false only when the held ledger has none.
    bool mayHoldMachineRows(std::int32_t ppfId, dao::Date from) const;
    // The year-end credits and deductions dated from `from` on were deleted.
    void machineRowsDropped(std::int32_t ppfId, dao::Date from);
    // A year-end row the close added, as it reads back (every column of
    // such a row is written as it stands).
    void added(const PPFTransaction& t);
    // The ledger was written otherwise: the next held() reads it.
    void forget() { held_.reset(); }
    // As PPFYear::find, through one statement kept prepared.
    bool year(std::int32_t ppfId, dao::Date finYearB, PPFYear& out);
    // As PPFYear::ofAccount, through one statement kept prepared: read each
    // time, as the walk writes the years between reads; the held rows stay good.
    std::vector<PPFYear> years(std::int32_t ppfId);
    // The account as on file (accountOnFile), held until forgetAccount().
    const PPFAccount& account(std::int32_t ppfId);
    // As account(), null when the account is not on file.
    const PPFAccount* accountIfAny(std::int32_t ppfId);
    // Whether the account holds a transaction dated on or after `date`, as
    // HasTranAfter counts them.
    bool hasTranFrom(std::int32_t ppfId, dao::Date date);
    // The account's row was written.
    void forgetAccount() { account_.reset(); }
    // Every PPF rate, read at the first call.
    const PPFRateRows& rates(dao::Database& rates);

private:
    dao::Database db_;
    dao::KeptRead<PPFTransaction> rows_;
    std::optional<std::pair<std::int32_t, std::vector<PPFTransaction>>> held_;
    std::optional<PPFRateRows> rates_;
    std::optional<PPFAccount> account_;
    dao::Statement yearSt_;
    std::vector<int> yearAt_;
    dao::KeptRead<PPFYear> years_;
    dao::Statement accountSt_;
    std::vector<int> accountAt_;
};

// CloseFinYear reading the ledger through `rows` (none: as CloseFinYear).
YearClose closeYear(dao::Database& db, std::int32_t ppfId, PPFYear& year, dao::Database& rates,
                    std::optional<dao::Currency> interest, bool yearEnded, LedgerRows* rows);

// CalcFinYrInt and GetLoanIntDue for an account row the caller has just
// read (null: not on file), so that a year's close reads it once; the
// ledger and the rates through `rows` when given, and the year starting
// `yearStart` as `year` holds it when given (the walk's, as it wrote it).
std::string yearInterestOf(dao::Date upTo, dao::Date yearStart, std::int32_t ppfId, const PPFAccount* account,
                           dao::Currency& interest, dao::Database& db, dao::Database& rates,
                           LedgerRows* rows = nullptr, const PPFYear* year = nullptr);
dao::Currency loanIntDueOf(const PPFAccount& account, dao::Date date, dao::Database& rates);

struct WalkOptions {
    const EditedCreditAnswers* answers = nullptr;
    // The dry run: edited credits met without an answer.
    std::vector<EditedCredit>* unanswered = nullptr;
    // The recalculation adds a missing year while transactions lie on or
    // after it; the back-dated posting stops after the account's last row.
    bool addMissingYears = true;
    // A back-dated loan event: the loan is replayed from the day it was
    // taken, year by year before each year's loan interest.
    bool replayLoan = false;
};

// Walks the account's years from `startYear` inside the caller's
// transaction, closing each with CloseFinYear, and sets Tot_Amt from the
// last. False, with nothing written, when `startYear` has no row.
bool walkLedger(std::int32_t ppfId, dao::Date startYear, const WalkOptions& options, dao::Database& db,
                dao::Database& rates);
// The same through a caller's `ledger`, which it may have read before: the
// account and the rows read once for the caller and the walk.
bool walkLedger(std::int32_t ppfId, dao::Date startYear, const WalkOptions& options, dao::Database& db,
                dao::Database& rates, LedgerRows& ledger);

// A loan-interest deduction set by hand is not kept as an edited credit can
// be: a walk from `start` that meets one works its year's loan interest out
// again, with the loan replayed from its own year (`start` moved back to it).
// The rows through `ledger` when given.
void replayForEditedDeduction(dao::Database& db, const PPFAccount& account, WalkOptions& options, dao::Date& start,
                              LedgerRows* ledger = nullptr);

// ReCalcPPFAcnt's walk inside the caller's transaction, for a posting that
// writes first and recalculates within the same transaction.
void recalcAccount(std::int32_t ppfId, dao::Date fromYearB, const WalkOptions& options, dao::Database& db,
                   dao::Database& rates);

// The interest-bearing deposits of a year as SumDepoInLimit counts them,
// without keeping a made-good year's minimum.
dao::Currency depositsInLimit(const std::vector<PPFTransaction>& trans, const std::vector<PPFYear>& years,
                              const PPFYear& year, std::int16_t& count);

// What a deposit paid back for the missed years it made good: what each
// lacked of the minimum it now shows. Only a deposit that paid the fee
// carried a back payment.
dao::Currency backPaymentOf(const PPFTransaction& deposit, const std::vector<PPFTransaction>& trans,
                            const std::vector<PPFYear>& years);
// A made-good year whose making-good deposit paid what it lacked: it closes
// on the minimum it shows. Made good by any other posting, it closes on its
// own deposits.
bool paidBack(const PPFYear& year, const std::vector<PPFTransaction>& trans);

// Runs `run` in a transaction rolled back at once, whatever it throws.
void rolledBack(dao::Database& db, const std::function<void()>& run);
// Runs `write` in a transaction rolled back at once, collecting the edited
// credits it meets without an answer.
std::vector<EditedCredit> dryRunQuestions(dao::Database& db, const EditedCreditAnswers& answers,
                                          const std::function<void(const WalkOptions&)>& write);
// The answers to the edited credits `write` meets, over rolled-back dry
// runs: asked through `keep`, else the installed choice, with no
// transaction open; inside a caller's transaction none (nothing is asked).
EditedCreditAnswers askedAnswers(dao::Database& db, const EditedCreditChoice& keep,
                                 const std::function<void(const WalkOptions&)>& write);
// `write` with `answers` in one transaction (nested in the caller's when one is open).
void writeAnswered(dao::Database& db, const EditedCreditAnswers& answers,
                   const std::function<void(const WalkOptions&)>& write);
// Runs `write` once in a rolled-back transaction per round of questions
// (asked through `keep`, else the installed choice, with no transaction
// open), then once in a transaction that stays. Inside a caller's
// transaction nothing is asked.
void withEditedCreditAnswers(dao::Database& db, const EditedCreditChoice& keep,
                             const std::function<void(const WalkOptions&)>& write);

}  // namespace kd::schemes::ppf::walk_detail
