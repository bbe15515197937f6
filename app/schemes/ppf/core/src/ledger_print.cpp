/*
 * Builds the printable ledger of a holder's accounts for a window of dates. Each account's
 * transactions are filtered first by its closed years and then by the window, and the rows left
 * become lines with a running balance. That balance starts from an opening figure worked out from
 * the rows before the window, or from a stored year-end balance when the ledger follows a forced
 * year. PPFLedgerSideOf decides for both the opening and the lines what moves the balance, so the
 * two stay in step.
 */
#include <ppf/ledger_print.h>

#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/amount_words.h>
#include <kd/data/rules_codes.h>

#include <algorithm>

namespace kd::schemes::ppf {

namespace {

namespace tt = data::rules::PPFTranType;

// The rows of the account that its years allow: an interest credit made
// after the last year closed is left out while that year is still the
// agency's own and not forced; after the last forced year only what follows it.
bool ppfLedgerYearAllows(const PPFLedgerAccount& a, const PPFTransaction& t, bool afterFrozen,
                         dao::Date agencyFinYearB)
{
    // With a last year of 1 April 2023 to 31 March 2024 that is not forced, and an agency year
    // from 1 April 2023, a credit dated 31 March 2024 is kept and one dated 1 April 2024 is left
    // out.
    const bool openYear = !a.lastFinYrB.isZero() && a.lastFrozenB != a.lastFinYrB && a.lastFinYrB >= agencyFinYearB;
    if (openYear && t.tranType == tt::IntCredit && t.tranDate > a.lastFinYrE) return false;
    if (afterFrozen && !a.frozenEnd.isZero() && t.tranDate <= a.frozenEnd) return false;
    return true;
}

// Credits less debits of the rows that count, dated after `after` (zero:
// from the first) and before `before`.
dao::Currency ppfLedgerNet(const std::vector<PPFTransaction>& trans, dao::Date after, dao::Date before)
{
    dao::Currency net;
    for (const PPFTransaction& t : trans) {
        // Both bounds are exclusive: a row dated on `before` belongs to the window and would be
        // counted twice if it also went into the opening.
        if (t.isDisHonoured || t.tranDate >= before) continue;
        if (!after.isZero() && t.tranDate <= after) continue;
        const PPFLedgerSide side = PPFLedgerSideOf(t.tranType);
        if (side == PPFLedgerSide::Credit) net = net + t.tranAmt;
        if (side == PPFLedgerSide::Debit) net = net - t.tranAmt;
    }
    return net;
}

}  // namespace

PPFLedgerSide PPFLedgerSideOf(std::int32_t tranType)
{
    switch (tranType) {
    case tt::Deposit:
    case tt::LoanRepay:
    case tt::MiscCredit:
    case tt::LoanMiscCredit:
    case tt::IntCredit: return PPFLedgerSide::Credit;
    case tt::LoanTaken:
    case tt::Withdrawal:
    case tt::LoanIntDeduction:
    case tt::MiscDebit:
    case tt::LoanMiscDebit: return PPFLedgerSide::Debit;
    // Loan interest paid gets a column of its own and leaves the balance alone, while loans taken
    // and repaid do move it.
    case tt::LoanIntPay: return PPFLedgerSide::Other;
    default: return PPFLedgerSide::None;
    }
}

PPFLedgerSelection PPFLedgerSelect(const PPFLedgerInput& in, dao::Database& db)
{
    PPFLedgerSelection out;
    const std::vector<std::int32_t> ids = PPFAccount::idsOfHolder(db, in.indvSno, in.agntSno);
    // Set before any filtering, so a holder whose accounts have no rows in the window still shows
    // as having one, with `accounts` empty.
    out.hasAccount = !ids.empty();
    for (const std::int32_t id : ids) {
        PPFLedgerAccount a;
        if (!PPFAccount::find(db, id, a.account)) continue;
        a.lastFinYrB = GetLastFinYrB(id, db);
        a.lastFinYrE = GetLastFinYrE(id, db);
        a.lastFrozenB = GetLastFrozenFinYrB(id, db);
        if (!a.lastFrozenB.isZero()) a.frozenEnd = FinYearEnd(a.lastFrozenB);
        a.balance = GetPPFBalance(id, in.currentYearEnd, db);

        const std::vector<PPFTransaction> trans = PPFTransaction::ofAccount(db, id);
        dao::Date first, last;
        // These point into `trans`, which must stay unchanged until the lines are built.
        std::vector<const PPFTransaction*> listed;
        for (const PPFTransaction& t : trans) {
            if (!ppfLedgerYearAllows(a, t, in.afterFrozen, in.agencyFinYearB)) continue;
            // Dishonoured rows can be listed but do not set the dates used when the window has an
            // open end.
            if (!t.isDisHonoured) {
                if (first.isZero() || t.tranDate < first) first = t.tranDate;
                if (t.tranDate > last) last = t.tranDate;
            }
            if (!in.from.isZero() && t.tranDate < in.from) continue;
            if (!in.upto.isZero() && t.tranDate > in.upto) continue;
            listed.push_back(&t);
        }
        if (listed.empty()) continue;
        a.from = in.from.isZero() ? first : in.from;
        a.upto = in.upto.isZero() ? last : in.upto;

        // Forced: the year's stored closing balance, moved on by what the
        // account did between its end and the window.
        PPFYear frozen;
        // With a stored closing balance of 10,000 at 31 March 2023, a deposit of 500 on 5 May and
        // a window from 1 July, the opening is 10,500. Without that year's row the opening is
        // summed from the first transaction instead.
        if (in.afterFrozen && !a.lastFrozenB.isZero() && PPFYear::find(db, id, a.lastFrozenB, frozen))
            a.opening = frozen.closeBal + ppfLedgerNet(trans, a.frozenEnd, a.from);
        else if (!a.from.isZero())
            a.opening = ppfLedgerNet(trans, dao::Date(), a.from);

        dao::Currency running = a.opening;
        for (const PPFTransaction* t : listed) {
            PPFLedgerLine l;
            l.tran = *t;
            l.side = PPFLedgerSideOf(t->tranType);
            // A dishonoured row is printed with its cheque amount as total, but its credit and
            // debit stay zero, so the balance carries on unchanged.
            if (!t->isDisHonoured) {
                if (l.side == PPFLedgerSide::Credit) l.credit = t->tranAmt;
                if (l.side == PPFLedgerSide::Debit) l.debit = t->tranAmt;
            }
            if (l.side == PPFLedgerSide::Other) l.other = t->tranAmt;
            l.penalty = t->pnltAmt;
            l.irregular = t->nonIntBarAmt;
            // Penalty and irregular amounts enter the total only: a deposit of 1,000 with a
            // penalty of 50 shows 1,050 and raises the balance by 1,000.
            l.total = t->isDisHonoured ? t->chkAmt : t->tranAmt + t->pnltAmt + t->nonIntBarAmt;
            running = running + l.credit - l.debit;
            l.balance = running;
            a.totalCredit = a.totalCredit + l.credit;
            a.totalDebit = a.totalDebit + l.debit;
            a.lines.push_back(std::move(l));
        }
        a.closing = running;
        out.accounts.push_back(std::move(a));
    }
    return out;
}

std::string PPFLedgerBalanceText(dao::Date on, dao::Currency amount)
{
    return (on.isZero() ? std::string() : on.toDmy()) + " :: " +
           data::modLibMisc::FormatIndian(dao::Variant(amount), "##,##,##,##0.00");
}

}  // namespace kd::schemes::ppf
