#pragma once
// The PPF ledger engine: posting a transaction into an account's ledger of
// financial years, closing a year with its interest and loan interest, and
// the balances the forms show. Every routine that writes runs as one write
// transaction of the scheme file (joining the caller's when one is open):
// numbers are drawn inside it, nothing is asked inside it, and a failure
// anywhere leaves nothing written.

#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

// Type 21: bring the years up to a date and write no transaction.
inline constexpr std::int16_t kBringUpType = 21;

// One transaction handed to the engine.
struct PPFTranRecord {
    std::int16_t type = 0;       // data::rules::PPFTranType, or kBringUpType
    std::int32_t ppfId = 0;
    dao::Date date;              // also the challan date
    dao::Currency amount;        // deposit, loan, repayment, interest paid or withdrawal
    dao::Currency penalty;       // default fees paid with a deposit
    dao::Currency backPay;       // minimum deposits of missed years paid with a deposit
    std::int16_t depoBy = 2;     // 2 cash, 3 cheque, 4 draft, 5 pay order
    std::string chkBank;
    std::string chkNo;
    dao::Date chkDate;           // zero when none
    std::string chlnNo;
    std::int32_t bankSno = 0;    // 0 cash, -1 a bank typed by hand
};

// The rewriting's state while it re-posts an account's deposits in date
// order: the first deposit of each new financial year restarts that year's
// interest-bearing total. Callers outside the rewriting pass none. A
// posting moves it only once its write has succeeded.
struct PPFRewriteState {
    std::string finYear;         // label of the last deposit's year
    int count = 0;               // deposits since the rewriting last reset it
};

// Posts `rec`, dated in or after the account's latest financial year: the
// years that ended before its date are closed and the next ones added (the
// new latest year closed as well, also by a bring-up), the
// transaction row written (none for type 21 or an amount that rounds to 0),
// a deposit above the yearly ceiling split off as bearing no interest, the
// year's row and the account's loan fields updated and the year re-closed.
// Returns the Tran_Idno written, 0 when none. dao::Error 3021 when the
// account or its years are missing; std::invalid_argument when the date lies
// before the latest year (a back-dated posting).
std::int32_t PostPPFTran(const PPFTranRecord& rec, dao::Database& db = kd::gdbPos,
                         dao::Database& rates = kd::gdbRates, PPFRewriteState* rewrite = nullptr);

// What closing one year wrote.
struct YearClose {
    dao::Currency interest;      // Depo_Int, whole rupees
    dao::Currency loanInterest;  // Int_Ded, whole rupees
    dao::Currency closing;       // Close_Bal as it stands (a forced one kept)
};

// Closes the account's year `year` (read by the caller, written back here):
// its interest up to FinYearE (or `interest` when the caller settled it, as
// the recalculation does for a credit the user chose to keep), its loan
// interest due on FinYearE, Close_Bal by the one formula unless forced, the
// machine-made interest credit and loan-interest deduction of the year
// re-made on FinYearE, and, once the year has ended (`yearEnded`: a later
// year follows it), the loan interest marked settled to FinYearE in the
// account. A year still open keeps the account's loan fields, so a loan
// event posted later in it is charged from the last real charge. Machine-
// made rows dated after the year's start go first, so a caller walking
// years forward closes each in turn. Needs the caller's write transaction.
// The recalculation reuses it year by year.
YearClose CloseFinYear(dao::Database& db, std::int32_t ppfId, PPFYear& year, dao::Database& rates = kd::gdbRates,
                       std::optional<dao::Currency> interest = std::nullopt, bool yearEnded = true);

// Closes the account's latest year (CloseFinYear, as a year still open) and
// sets Tot_Amt to its closing balance. Nothing happens to an account
// without years.
void PostYrEndInt(std::int32_t ppfId, dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates);

// The account's balance as its latest year stands: a forced Close_Bal as
// stored; else opening balance, deposits and repayments less withdrawal and
// loan, with the year's interest only when the year ended before
// `currentYearEnd` (the agency's current financial year's end). 0 without years.
dao::Currency GetPPFBalance(std::int32_t ppfId, dao::Date currentYearEnd, dao::Database& db = kd::gdbPos);
// That balance as an SQL expression: of the account whose id `ppfId` gives,
// with `currentYearEnd` the parameter (or value) of that year end. So a
// list reads it in its own statement.
std::string PPFBalanceSql(const std::string& ppfId, const std::string& currentYearEnd);
// GetPPFBalance of each id, in their order, read for them all at once (a
// list's page, say).
std::vector<dao::Currency> GetPPFBalances(const std::vector<std::int32_t>& ppfIds, dao::Date currentYearEnd,
                                          dao::Database& db = kd::gdbPos);
// FinYearB and FinYearE of the latest year; zero dates without years.
dao::Date GetLastFinYrB(std::int32_t ppfId, dao::Database& db = kd::gdbPos);
dao::Date GetLastFinYrE(std::int32_t ppfId, dao::Database& db = kd::gdbPos);
// FinYearB of the latest year whose closing balance was forced; zero when none.
dao::Date GetLastFrozenFinYrB(std::int32_t ppfId, dao::Database& db = kd::gdbPos);

// The closure's bring-up: the account's years closed up to `creditDate`
// with the zero-amount interest credit (extension years without deposits
// included), inside the caller's transaction; the year of `creditDate`
// itself is added but left open. Nothing when the ledger is already past
// that date. Installed as data::rules' PPF closure credit.
void PPFCloseCredit(std::int32_t ppfId, dao::Date creditDate, dao::Database& db = kd::gdbPos);
// The closure's end: a closing date inside the latest year, before its
// end, takes off the machine-made year-end credit and deduction dated after
// it and leaves that year open (no interest, closing balance and the
// account's total without it), inside the caller's transaction. Installed
// with PPFCloseCredit.
void PPFCloseEnd(std::int32_t ppfId, dao::Date closing, dao::Database& db = kd::gdbPos);

// ---- The recalculation (defined beside the engine in its own sources) ----

// An interest credit the user edited (Edit_Amt set, ReCal_Int True) whose
// amount differs from the recalculated interest: the caller asks which to
// keep before the transaction and answers through `keep`.
struct EditedCredit {
    dao::Date yearEnd;
    dao::Currency recalculated;
    dao::Currency stored;
    std::int32_t ppfId = 0;  // the account, for the question's holder lines
};
using EditedCreditChoice = std::function<dao::Currency(const EditedCredit&)>;

// Recalculates the account's years from the one starting on `fromYearB`
// (from the first year when that one's Open_Bal is not 0); nothing when
// that year has no row. One write transaction.
void ReCalcPPFAcnt(std::int32_t ppfId, dao::Date fromYearB, dao::Database& db = kd::gdbPos,
                   dao::Database& rates = kd::gdbRates, const EditedCreditChoice& keep = {});
// The year's deposits that bear interest: each counted only up to the
// ceiling, back payments left out, a made-good default year's minimum kept.
dao::Currency SumDepoInLimit(std::int32_t ppfId, const PPFYear& year, dao::Database& db = kd::gdbPos);
// Whether the account has a transaction dated on or after `date`, of any
// type, dishonoured or not.
bool HasTranAfter(std::int32_t ppfId, dao::Date date, dao::Database& db = kd::gdbPos);
// Posts `rec` dated before the account's latest year and recalculates from
// its year. One write transaction. Returns the Tran_Idno written.
std::int32_t PostBackDatedTran(const PPFTranRecord& rec, dao::Database& db = kd::gdbPos,
                               dao::Database& rates = kd::gdbRates, const EditedCreditChoice& keep = {});
// Several transactions of one account posted as PostBackDatedTran posts
// one: all written, then one recalculation from the earliest year they
// touch, in one write transaction (the edited credits asked before it).
// Returns the Tran_Idnos written, in order.
std::vector<std::int32_t> PostBackDatedTrans(const std::vector<PPFTranRecord>& recs, dao::Database& db = kd::gdbPos,
                                             dao::Database& rates = kd::gdbRates, const EditedCreditChoice& keep = {});

}  // namespace kd::schemes::ppf
