#pragma once
// A single deposit into a PPF account without its window: what it owes for
// the years it lies beyond the ledger (default fees and the missed minimum
// deposits), the checks that refuse it, and its posting into the latest
// year or as a back-dated transaction. The engine's year closing marks a
// missed year by the same rule, so what the deposit pays back is what the
// posting and any later recalculation leave in those years.

#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::ppf {

// Whether `year`, being closed by a later posting, missed its minimum
// deposit: up to 2002 by the year's own deposits (the 2002 year counting
// those up to 14/11/2002), later by the minimum in force when the year
// began; never a year whose closing balance was forced, nor one from the
// first maturity on.
bool IsMissedYear(dao::Database& db, std::int32_t ppfId, const PPFYear& year, dao::Date firstMaturity);

// What a deposit dated `date` finds in the account's ledger.
struct DepositDue {
    bool hasYears = false;     // the ledger has a latest year
    bool backDated = false;    // dated before the latest year: posted without fees
    int yearsAhead = 0;        // financial years the date lies beyond the latest one
    dao::Currency penalty;     // default fees, whole rupees
    dao::Currency backPay;     // what the missed years lack of the minimum
    std::string yearText;      // the label of the deposit's year
    bool yearKnown = false;    // the two figures below are the deposit's year's
    dao::Currency yearDeposits;
    int yearCount = 0;
};
// Reads the account's ledger; writes nothing.
DepositDue PPFDepositDue(std::int32_t ppfId, dao::Date date, dao::Database& db = kd::gdbPos);

// The refusals, as the form says them.
inline constexpr const char* kDepositZeroText = "Deposit amount can't be 0";
inline constexpr const char* kDepositMultipleText = "Amount should be multiple of 5";
inline constexpr const char* kDepositDateText = "Please enter Valid Date";
inline constexpr const char* kDepositNoDepositBlockText =
    "The account is extended without deposits...Deposit not allowed";

// "" for an account that takes deposits, else why not (its status named).
std::string DepositStatusRefusal(const PPFAccount& account);
// A deposit in whole rupees that is a multiple of 5 (0 passes: said apart).
bool DepositMultipleOf5(dao::Currency amount);
// A date on or after the account's pass date (any date before it is passed).
bool DepositDateValid(const PPFAccount& account, std::optional<dao::Date> date);
// What is wrong with a date DepositDateValid refuses: no date at all, or a
// date before the pass date, said with that date.
std::string DepositDateText(const PPFAccount& account, std::optional<dao::Date> date);
// Past the maturity date shown: an extension is needed first.
bool DepositAfterMaturity(dao::Date matDate, dao::Date date);
// Every refusal that asks nothing, in the order the form checks them: the
// status, a zero amount, not a multiple of 5, the date, an extension block
// without deposits. "" when none; the maturity and the questions are the form's.
std::string DepositRefusal(const PPFAccount& account, std::optional<dao::Date> date, dao::Currency amount);

// Posts the deposit `rec` (type, fees and back payment set here): dated
// before the account's latest year as a back-dated transaction without fees,
// else into the latest year with the fees and back payment its date owes.
// The decision and the fees follow `rec.date`, read when posting. One write
// transaction; a back-dated one asks about edited interest (`keep`) before
// it, so call it with no transaction open. Throws std::runtime_error with
// the refusal when DepositRefusal refuses. Returns the Tran_Idno written.
std::int32_t PostPPFDeposit(PPFTranRecord rec, dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates,
                            const EditedCreditChoice& keep = {});

}  // namespace kd::schemes::ppf
