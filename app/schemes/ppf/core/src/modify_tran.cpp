#include <ppf/modify_tran.h>
#include <ppf/account_rules.h>

#include "ledger_walk.h"

#include <ppf/ledger_rules.h>

#include <kd/data/rules_codes.h>

#include <dao/error.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

namespace {

namespace MT = data::rules::PPFTranType;

[[noreturn]] void modiGone(const std::string& what) { dao::raise(dao::err::NoCurrentRecord, "PPF modification", what); }

// The rows a rewrite starts from, read inside its transaction.
struct ModiRows {
    PPFTransaction tran;
    PPFAccount account;
    PPFYear year;  // of the recorded date
};

ModiRows modiRead(dao::Database& db, std::int32_t tranId)
{
    ModiRows r;
    if (!PPFTransaction::find(db, tranId, r.tran)) modiGone("PPF transaction " + std::to_string(tranId) + " is gone.");
    if (!PPFAccount::find(db, r.tran.ppfId, r.account))
        modiGone("PPF account " + std::to_string(r.tran.ppfId) + " is gone.");
    if (!PPFYear::find(db, r.tran.ppfId, FinYearStart(r.tran.tranDate), r.year))
        modiGone("PPF account " + std::to_string(r.tran.ppfId) + " has no financial year " +
                 FinYearText(r.tran.tranDate) + ".");
    return r;
}

// Where the recalculation after a rewrite starts, and whether it replays
// the loan from the day it was taken; no start: nothing to recalculate.
struct ModiWalk {
    dao::Date start;
    bool replayLoan = false;
};

// The payment details onto a deposit or repayment row. Cash drops the
// instrument's date and amount (a deposit) or leaves them (a repayment),
// and keeps the number and the bank as typed before.
void modiPayment(PPFTransaction& t, const PPFTranChange& c, bool deposit)
{
    t.depoBy = c.depoBy;
    if (c.depoBy > 2) {
        t.chkNo = c.chkNo;
        t.chkDate = c.chkDate;
        t.chkBank = c.chkBank;
        t.bankSno = c.bankSno;
        t.chkAmt = deposit ? c.amount + c.penalty : c.amount;
    } else if (deposit) {
        t.chkDate = dao::Date();
        t.chkAmt = dao::Currency();
    }
}

void modiMoveRow(PPFTransaction& t, const PPFTranChange& c)
{
    // The challan is dated with the transaction.
    if (t.chlnDate.dateOnly() == t.tranDate.dateOnly()) t.chlnDate = c.date.dateOnly();
    t.tranDate = c.date.dateOnly();
    t.tranAmt = c.amount;
    t.finYear = std::to_string(c.date.year());
}

// The row moved to the change's date and amount (and `more` of the change)
// and written; no change: the row deleted.
void modiRewriteOrRemove(dao::Database& db, PPFTransaction& t, const PPFTranChange* change,
                         const std::function<void(PPFTransaction&)>& more = {})
{
    if (!change) {
        PPFTransaction::record().remove(db, {t.tranId});
        return;
    }
    const PPFTransaction was = t;
    modiMoveRow(t, *change);
    if (more) more(t);
    PPFTransaction::record().update(db, t, was);
}

ModiWalk modiDeposit(dao::Database& db, ModiRows& r, const PPFTranChange* change)
{
    // The year's deposits and their count are the recalculation's to make.
    const PPFAccount accWas = r.account;
    r.account.nonIntBarBal -= r.tran.nonIntBarAmt;
    if (change) r.account.nonIntBarBal += change->irregular;
    PPFAccount::record().update(db, r.account, accWas);

    modiRewriteOrRemove(db, r.tran, change, [change](PPFTransaction& t) {
        // The fee and the part above the ceiling stay as the form shows them.
        t.nonIntBarAmt = change->irregular;
        t.pnltAmt = change->penalty;
        modiPayment(t, *change, true);
    });
    return {r.year.finYearB, false};
}

ModiWalk modiWithdrawal(dao::Database& db, ModiRows& r, const PPFTranChange* change)
{
    const PPFYear yearWas = r.year;
    r.year.wdrlDate = dao::Date();
    r.year.wdrlAmt = dao::Currency();
    if (change) {
        // The new date lies in the same year: the form refuses any other.
        r.year.wdrlDate = change->date.dateOnly();
        r.year.wdrlAmt = change->amount;
    }
    PPFYear::record().update(db, r.year, yearWas);
    modiRewriteOrRemove(db, r.tran, change);
    return {r.year.finYearB, false};
}

ModiWalk modiLoan(dao::Database& db, ModiRows& r, const PPFTranChange* change)
{
    const std::int32_t id = r.tran.ppfId;
    const dao::Date from = r.tran.tranDate.dateOnly();
    if (!change) {
        // The loan's own rows go with it, each repayment out of its own year.
        for (const PPFTransaction& t : PPFTransaction::ofAccount(db, id)) {
            if (t.tranDate.dateOnly() < from) continue;
            if (t.tranType != MT::LoanRepay && t.tranType != MT::LoanIntPay && t.tranType != MT::LoanIntDeduction)
                continue;
            if (t.tranType == MT::LoanRepay && !t.isDisHonoured) {
                PPFYear y;
                if (PPFYear::find(db, id, FinYearStart(t.tranDate), y)) {
                    const PPFYear yWas = y;
                    y.loanRepay -= t.tranAmt;
                    if (y.loanRepay < dao::Currency()) y.loanRepay = dao::Currency();
                    PPFYear::record().update(db, y, yWas);
                }
            }
            PPFTransaction::record().remove(db, {t.tranId});
        }
        PPFYear year;
        if (!PPFYear::find(db, id, r.year.finYearB, year)) modiGone("The loan's financial year is gone.");
        const PPFYear yearWas = year;
        year.loanAvail = dao::Currency();
        PPFYear::record().update(db, year, yearWas);

        const PPFAccount accWas = r.account;
        SetLoanBook(r.account, LoanBook{});
        PPFAccount::record().update(db, r.account, accWas);
        modiRewriteOrRemove(db, r.tran, nullptr);
        return {r.year.finYearB, false};
    }

    const PPFYear yearWas = r.year;
    r.year.loanAvail = r.year.loanAvail - r.tran.tranAmt + change->amount;
    PPFYear::record().update(db, r.year, yearWas);

    // The loan as taken on the new date; the replay counts its repayments again.
    const PPFAccount accWas = r.account;
    r.account.loanPoss = 1;
    r.account.loanStDate = change->date.dateOnly();
    r.account.loanAmt = change->amount;
    r.account.intDudDate = dao::Date();
    r.account.intBal = dao::Currency();
    PPFAccount::record().update(db, r.account, accWas);

    modiRewriteOrRemove(db, r.tran, change);
    return {r.year.finYearB, true};
}

ModiWalk modiRepayment(dao::Database& db, ModiRows& r, const PPFTranChange* change)
{
    if (r.tran.tranType == MT::LoanRepay) {
        const PPFYear yearWas = r.year;
        r.year.loanRepay -= r.tran.tranAmt;
        if (change) r.year.loanRepay += change->amount;
        if (r.year.loanRepay < dao::Currency()) r.year.loanRepay = dao::Currency();
        PPFYear::record().update(db, r.year, yearWas);
    }
    modiRewriteOrRemove(db, r.tran, change, [change](PPFTransaction& t) { modiPayment(t, *change, false); });
    // The loan's balance, last repayment and interest follow from its
    // events replayed from the day it was taken; an account without a loan
    // start is recalculated from its first year.
    if (r.account.loanStDate.isZero()) {
        const std::vector<PPFYear> years = PPFYear::ofAccount(db, r.tran.ppfId);
        return {years.empty() ? r.year.finYearB : years.front().finYearB, false};
    }
    return {FinYearStart(r.account.loanStDate), true};
}

// An interest credit or loan-interest deduction set by hand: the year closes
// on it and the next year opens with that balance.
ModiWalk modiYearEnd(dao::Database& db, ModiRows& r, const PPFTranChange& change, bool reCalInt)
{
    if (change.amount != r.tran.tranAmt) {
        const PPFTransaction was = r.tran;
        r.tran.editAmt = was.tranAmt;
        r.tran.tranAmt = change.amount;
        r.tran.reCalInt = reCalInt;
        PPFTransaction::record().update(db, r.tran, was);
    }
    const PPFYear yearWas = r.year;
    if (r.tran.tranType == MT::LoanIntDeduction) r.year.intDed = change.amount;
    else r.year.depoInt = change.amount;
    r.year.closeBal = YearClosingBalance(r.year.amounts());
    PPFYear::record().update(db, r.year, yearWas);

    PPFYear next;
    if (!PPFYear::find(db, r.tran.ppfId, FinYearEnd(r.year.finYearB).addDays(1), next)) {
        // The last year: the account's total is its closing balance.
        const PPFAccount accWas = r.account;
        r.account.totAmt = r.year.closeBal;
        PPFAccount::record().update(db, r.account, accWas);
        return {};
    }
    const PPFYear nextWas = next;
    next.openBal = r.year.closeBal;
    PPFYear::record().update(db, next, nextWas);
    return {next.finYearB, false};
}

// The row rewritten as `change` says; no change: deleted (a year-end row is never deleted).
ModiWalk modiWrite(dao::Database& db, ModiRows& r, const PPFTranChange* change, bool reCalInt)
{
    switch (ModifyKindOf(r.tran.tranType)) {
    case PPFModifyKind::Deposit: return modiDeposit(db, r, change);
    case PPFModifyKind::Withdrawal: return modiWithdrawal(db, r, change);
    case PPFModifyKind::LoanTaken: return modiLoan(db, r, change);
    case PPFModifyKind::Repayment: return modiRepayment(db, r, change);
    case PPFModifyKind::YearEnd: return change ? modiYearEnd(db, r, *change, reCalInt) : ModiWalk{};
    case PPFModifyKind::Other: break;
    }
    return {};
}

// One rewrite or delete with its recalculation: the edited credits it meets
// are asked about over dry runs first, then all is written at once.
void modiRun(std::int32_t tranId, dao::Database& db, dao::Database& rates, const EditedCreditChoice& keep,
             const std::function<ModiWalk(ModiRows&)>& write)
{
    walk_detail::withEditedCreditAnswers(db, keep, [&](const walk_detail::WalkOptions& answered) {
        ModiRows rows = modiRead(db, tranId);
        const ModiWalk walk = write(rows);
        if (walk.start.isZero()) return;
        walk_detail::WalkOptions options = answered;
        options.replayLoan = walk.replayLoan;
        walk_detail::walkLedger(rows.tran.ppfId, walk.start, options, db, rates);
    });
}

}  // namespace

PPFModifyKind ModifyKindOf(std::int32_t tranType)
{
    switch (tranType) {
    case MT::Deposit: return PPFModifyKind::Deposit;
    case MT::LoanTaken: return PPFModifyKind::LoanTaken;
    case MT::LoanRepay:
    case MT::LoanIntPay: return PPFModifyKind::Repayment;
    case MT::Withdrawal: return PPFModifyKind::Withdrawal;
    case MT::LoanIntDeduction:
    case MT::IntCredit: return PPFModifyKind::YearEnd;
    default: return PPFModifyKind::Other;
    }
}

bool ModifyKindHidesPayment(std::int32_t tranType)
{
    const PPFModifyKind k = ModifyKindOf(tranType);
    return k == PPFModifyKind::LoanTaken || k == PPFModifyKind::Withdrawal || k == PPFModifyKind::YearEnd;
}

std::string ModifyStatusRefusal(const PPFAccount& account, const std::string& verb)
{
    return PPFStatusRefusal(account.acntStatus, "Can't " + verb + " .. Status : ");
}

std::string ModifyDateRefusal(const PPFAccount& account, const PPFTransaction& recorded,
                              std::optional<dao::Date> newDate)
{
    static const std::string kInvalid = "Invalid Transaction date";
    if (!newDate || newDate->isZero()) return kInvalid;
    const dao::Date d = newDate->dateOnly();
    if (d < account.passDate.dateOnly() || d > account.matDate.dateOnly()) return kInvalid;
    // A transaction never moves into another financial year.
    if (FinYearEndYear(d) != FinYearEndYear(recorded.tranDate)) return kInvalid;
    if (ModifyKindOf(recorded.tranType) == PPFModifyKind::Repayment && d < account.loanStDate.dateOnly())
        return kInvalid;
    return {};
}

std::optional<dao::Currency> ModifyCeilingPassed(const PPFYear& year, const PPFTransaction& recorded,
                                                 dao::Currency newAmount)
{
    const dao::Currency ceiling = MaxYearDeposit(recorded.tranDate);
    if (year.depoAmt - recorded.tranAmt + newAmount > ceiling) return ceiling;
    return std::nullopt;
}

std::optional<dao::Currency> ModifyMinimumMissed(const PPFYear& year, const PPFTransaction& recorded,
                                                 dao::Currency newAmount, dao::Date today)
{
    const dao::Date start = FinYearStart(recorded.tranDate);
    if (FinYearEnd(start) >= today.dateOnly()) return std::nullopt;
    const dao::Currency minimum = MinYearDeposit(start);
    if (year.depoAmt - recorded.tranAmt + newAmount < minimum) return minimum;
    return std::nullopt;
}

void RewritePPFTran(std::int32_t tranId, const PPFTranChange& change, bool reCalInt, dao::Database& db,
                    dao::Database& rates, const EditedCreditChoice& keep)
{
    modiRun(tranId, db, rates, keep, [&](ModiRows& r) { return modiWrite(db, r, &change, reCalInt); });
}

void DeletePPFTran(std::int32_t tranId, dao::Database& db, dao::Database& rates, const EditedCreditChoice& keep)
{
    modiRun(tranId, db, rates, keep, [&](ModiRows& r) { return modiWrite(db, r, nullptr, false); });
}

}  // namespace kd::schemes::ppf
