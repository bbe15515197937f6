#pragma once
// Correcting or deleting one posted PPF transaction: what a kind of
// transaction lets the user change, the checks made before anything is
// written, and the rewrite itself. A rewrite takes back what the recorded
// row put into its year and the account, puts in the corrected figures,
// rewrites or deletes the row (keeping its number) and the rows that hang on
// it, and recalculates the account, all in one write transaction. Edited
// interest credits the recalculation meets are asked about before it.

#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::ppf {

// The kinds of posted row the modification form tells apart.
enum class PPFModifyKind {
    Deposit,     // date, amount, non-interest part, fee, payment details; deletable
    LoanTaken,   // date and amount; deleting takes the loan's rows with it
    Repayment,   // repayment or loan-interest payment: date, amount, payment details
    Withdrawal,  // date and amount
    YearEnd,     // interest credit or loan-interest deduction: the amount alone
    Other        // shown only: OK and Delete change nothing
};
PPFModifyKind ModifyKindOf(std::int32_t tranType);
// Whether the kind is written without payment details (the short layout).
bool ModifyKindHidesPayment(std::int32_t tranType);

// The corrected transaction as the form holds it.
struct PPFTranChange {
    dao::Date date;
    dao::Currency amount;
    dao::Currency irregular;  // a deposit's part above the ceiling (NonIntBar_Amt)
    dao::Currency penalty;    // a deposit's default fee (Pnlt_Amt)
    std::int16_t depoBy = 2;  // above 2: the instrument fields are written
    std::string chkNo;
    dao::Date chkDate;        // zero when none
    std::string chkBank;
    std::int32_t bankSno = -1;
};

// "Can't Modify .. Status : <name>" for an account not passed, matured or
// closed before maturity; empty when it may be changed. `verb` names the
// act refused ("Modify", "Delete").
std::string ModifyStatusRefusal(const PPFAccount& account, const std::string& verb = "Modify");
// The date checks of OK: a date inside the account's pass and maturity
// dates and in the recorded row's financial year, a repayment not before the
// loan's start. Empty when accepted, else the message.
std::string ModifyDateRefusal(const PPFAccount& account, const PPFTransaction& recorded,
                              std::optional<dao::Date> newDate);
// A deposit changed to `newAmount`: the ceiling in force on the recorded
// date when the year's deposits would pass it, else nothing.
std::optional<dao::Currency> ModifyCeilingPassed(const PPFYear& year, const PPFTransaction& recorded,
                                                 dao::Currency newAmount);

// A deposit changed to `newAmount` in a year that ended before `today`: the
// minimum in force at the year's start when the year's deposits would fall
// below it, else nothing. A year still running may yet be made up.
std::optional<dao::Currency> ModifyMinimumMissed(const PPFYear& year, const PPFTransaction& recorded,
                                                 dao::Currency newAmount, dao::Date today);

// Rewrites transaction `tranId` with `change` and recalculates. For a year-end
// row only the amount counts, and `reCalInt` is the user's answer whether
// later recalculations are to ask about it. Kinds that cannot change are left
// alone. dao::Error 3021 when the row, its account or its year is missing.
void RewritePPFTran(std::int32_t tranId, const PPFTranChange& change, bool reCalInt = true,
                    dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates,
                    const EditedCreditChoice& keep = {});
// Deletes transaction `tranId` (a loan with its repayments, interest payments
// and deductions from its date on) and recalculates. Year-end rows and the
// other kinds are left alone.
void DeletePPFTran(std::int32_t tranId, dao::Database& db = kd::gdbPos, dao::Database& rates = kd::gdbRates,
                   const EditedCreditChoice& keep = {});

}  // namespace kd::schemes::ppf
