/*
 * Works out what an account is worth on a closing date: the year's opening balance plus interest,
 * less loan interest, adjusted by the year's transactions and the balance that bears no interest.
 * GetPPFMatValue first posts a bring-up record when the date reaches the latest year, then gathers
 * the figures, and PPFMatValueOf does the sum from rows already read.
 */
#include <ppf/maturity_value.h>

#include <kd/data/ledger_scratch.h>
#include "ledger_walk.h"

#include <ppf/engine.h>
#include <ppf/interest.h>
#include <ppf/ledger_rules.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::ppf {

dao::Currency PPFMatValueOf(const PPFYear& year, dao::Currency interest, dao::Currency loanInterest,
                            const std::vector<PPFTransaction>& trans, dao::Currency nonIntBarBal, dao::Date closing,
                            const std::vector<PPFYear>& years)
{
    namespace tt = data::rules::PPFTranType;
    dao::Currency value = year.openBal + interest - loanInterest;
    const dao::Date from = year.finYearB.dateOnly();
    const dao::Date upTo = closing.dateOnly();
    for (const PPFTransaction& t : trans) {
        const dao::Date d = t.tranDate.dateOnly();
        if (t.isDisHonoured || d < from || d > upTo) continue;
        switch (t.tranType) {
        // The back payment inside a deposit belongs to the years it made good, so only the
        // remainder counts here.
        case tt::Deposit: value = value + t.tranAmt - walk_detail::backPaymentOf(t, trans, years); break;
        case tt::LoanRepay: value = value + t.tranAmt; break;
        case tt::LoanTaken:
        case tt::Withdrawal: value = value - t.tranAmt; break;
        // Interest credits and deductions land here: both interests are already in the starting
        // value and would count twice.
        default: break;
        }
    }
    return value + nonIntBarBal;
}

std::optional<dao::Currency> GetPPFMatValue(std::int32_t ppfId, dao::Date closing, dao::Database& db,
                                            dao::Database& rates)
{
    PPFAccount account;
    PPFYear latest;
    if (!PPFAccount::find(db, ppfId, account) || !PPFYear::latest(db, ppfId, latest)) return std::nullopt;

    data::LedgerScratch scratch(db);
    // Years missing up to the date are added and closed as a posting would.
    if (closing.dateOnly() >= latest.finYearB.dateOnly()) {
        PPFTranRecord bringUp;
        bringUp.type = kBringUpType;
        bringUp.ppfId = ppfId;
        bringUp.date = closing.dateOnly();
        PostPPFTran(bringUp, db, rates);
    }
    // Read after the posting, which may have added this very year; a date before the first year on
    // file gives no value.
    PPFYear year;
    if (!PPFYear::find(db, ppfId, FinYearStart(closing), year)) return std::nullopt;
    dao::Currency interest;
    CalcFinYrInt(closing.dateOnly(), year.finYearB, ppfId, interest, db, rates);
    const dao::Currency loanInterest = LoanUnitsToRupees(GetLoanIntDue(ppfId, closing.dateOnly(), db, rates));
    PPFAccount brought;
    PPFAccount::find(db, ppfId, brought);
    return PPFMatValueOf(year, interest, loanInterest, PPFTransaction::ofAccount(db, ppfId), brought.nonIntBarBal,
                         closing, PPFYear::ofAccount(db, ppfId));
}

}  // namespace kd::schemes::ppf
