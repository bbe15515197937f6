/*
 * Decides whether a deposit may be taken, what it owes for missed years, and posts it.
 * PPFDepositDue walks from the ledger's latest year to the deposit's year and adds a fee and a
 * back payment for each one IsMissedYear reports. DepositRefusal runs the checks in a fixed order
 * and returns the first reason, or an empty text when the deposit may go ahead. PostPPFDeposit
 * repeats both inside its transaction, then hands the record to PostPPFTran, or to
 * PostBackDatedTran when the date lies before the latest year.
 */
#include <ppf/deposit.h>

#include "ledger_walk.h"
#include <ppf/account_rules.h>

#include <ppf/ledger_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include <dao/error.h>

#include <algorithm>
#include <stdexcept>

namespace kd::schemes::ppf {

namespace {

namespace DT = data::rules::PPFTranType;

dao::Currency depositWholeRupees(dao::Currency c) { return c.roundedBankers(0); }

// The year after `year`, empty: a year the ledger has not reached yet.
PPFYear emptyYearAfter(const PPFYear& year)
{
    // Built in memory only and never stored; the deposits stay at nothing, which is what
    // IsMissedYear and the back payment need.
    PPFYear next;
    next.ppfId = year.ppfId;
    next.finYearB = year.finYearE.dateOnly().addDays(1);
    next.finYearE = FinYearEnd(next.finYearB);
    return next;
}

}  // namespace

bool IsMissedYear(dao::Database& db, std::int32_t ppfId, const PPFYear& year, dao::Date firstMaturity)
{
    // A forced closing balance stands as it was set, whatever the year held.
    if (year.isForzenCB) return false;
    const dao::Date cutOver = dao::Date::fromYmd(2002, 4, 1);
    // Years starting up to 1/4/2002 are judged by their deposits on file, later ones by the year's
    // own figures and the first maturity. A 2002 - 2003 year with 150 paid in June 2002 is under
    // its minimum of 500, yet not missed, as 150 came in by 14/11/2002 and reaches 100.
    if (year.finYearB.dateOnly() <= cutOver) {
        if (year.depoAmt >= MinYearDeposit(year.finYearE)) return false;
        // The fee rules changed on 15/11/2002: the 2002 year counts what came before.
        const dao::Date upTo = year.finYearB.dateOnly() == cutOver ? dao::Date::fromYmd(2002, 11, 14) : year.finYearE;
        // No deposit at all sums to Null, short of the minimum too.
        const dao::Currency sum = data::curOf(data::firstValue(
            db,
            "SELECT SUM(Tran_Amt) FROM PPF_Tran WHERE PPF_Idno = ? AND Tran_Type = ? AND "
            "(IsDisHonoured = 0 OR IsDisHonoured IS NULL) AND Tran_Date >= ? AND Tran_Date < ?",
            {ppfId, DT::Deposit, year.finYearB.dateOnly(), upTo.dateOnly().addDays(1)}));
        return sum < dao::Currency::fromWhole(100);
    }
    return year.finYearB < firstMaturity && PPFYearShortOfMinimum(year);
}

// Works out the fees and back payment a deposit on this date would carry, without writing
// anything. An account with no years yet owes nothing, and only yearText is filled in.
DepositDue PPFDepositDue(std::int32_t ppfId, dao::Date date, dao::Database& db)
{
    DepositDue due;
    const dao::Date day = date.dateOnly();
    due.yearText = FinYearText(day);
    PPFYear latest;
    due.hasYears = PPFYear::latest(db, ppfId, latest);
    if (!due.hasYears) return due;
    due.backDated = day < latest.finYearB.dateOnly();
    // A deposit in June 2005 with 2002 - 2003 as the latest year is 2006 - 2003 = 3 years ahead.
    // The loop then tests 2002 - 2003, 2003 - 2004 and 2004 - 2005, but not the deposit's own
    // year.
    due.yearsAhead = std::max(0, FinYearEndYear(day) - FinYearEndYear(latest.finYearB));
    if (due.yearsAhead > 0) {
        const PPFAccount account = walk_detail::accountOnFile(db, ppfId, "PPF deposit");
        const dao::Date firstMaturity = FirstMaturity(account.extension());
        // Both rates are those of the deposit's date and apply to every missed year, however old.
        const dao::Currency fee = DefaultFee(day), minimum = MinYearDeposit(day);
        PPFYear year = latest;
        for (int i = 0; i < due.yearsAhead; ++i, year = emptyYearAfter(year)) {
            if (!IsMissedYear(db, ppfId, year, firstMaturity)) continue;
            due.penalty += fee;
            // Only the shortfall is owed: at a minimum of 500, a year holding 200 adds 300 and an
            // empty one 500. A year already above that minimum adds nothing instead of lowering
            // the total.
            due.backPay += std::max(dao::Currency(), minimum - year.depoAmt);
        }
        // The deposit's year is not in the ledger yet: nothing in it so far.
        due.yearKnown = true;
        return due;
    }
    PPFYear own;
    if (PPFYear::find(db, ppfId, FinYearStart(day), own)) {
        due.yearKnown = true;
        due.yearDeposits = own.depoAmt;
        due.yearCount = own.depoCnt;
    }
    return due;
}

std::string DepositStatusRefusal(const PPFAccount& account)
{
    return PPFStatusRefusal(account.acntStatus, "Can't Deposit, Status : ");
}

// Tests the rounded amount, so 10.40 passes as 10. Zero passes too, which is why DepositRefusal
// tests for it first.
bool DepositMultipleOf5(dao::Currency amount)
{
    return depositWholeRupees(amount).units() / dao::Currency::Scale % 5 == 0;
}

// The pass date itself is allowed, and an account without one accepts any date given.
bool DepositDateValid(const PPFAccount& account, std::optional<dao::Date> date)
{
    if (!date || date->isZero()) return false;
    return account.passDate.isZero() || date->dateOnly() >= account.passDate.dateOnly();
}

// Meant for a date DepositDateValid has turned down: past the first test, the only ground left is
// the pass date.
std::string DepositDateText(const PPFAccount& account, std::optional<dao::Date> date)
{
    if (!date || date->isZero()) return kDepositDateText;
    return "The deposit date can't be before the pass date, " + account.passDate.toDmy();
}

// The maturity day itself still counts as before maturity; without a maturity date no deposit is
// after it.
bool DepositAfterMaturity(dao::Date matDate, dao::Date date)
{
    return !matDate.isZero() && date.dateOnly() > matDate.dateOnly();
}

std::string DepositRefusal(const PPFAccount& account, std::optional<dao::Date> date, dao::Currency amount)
{
    if (std::string why = DepositStatusRefusal(account); !why.empty()) return why;
    if (depositWholeRupees(amount) == dao::Currency()) return kDepositZeroText;
    if (!DepositMultipleOf5(amount)) return kDepositMultipleText;
    if (!DepositDateValid(account, date)) return DepositDateText(account, date);
    // Reading *date relies on the date check above having turned away an empty one. A date after
    // maturity is let through here; PostPPFDeposit refuses it with its own message.
    if (!DepositAfterMaturity(account.matDate, *date) && !DepositsAllowed(account.extension(), *date))
        return kDepositNoDepositBlockText;
    return {};
}

// Posts the deposit and returns the number given by the posting function. Throws
// std::runtime_error with the reason when it is refused. The caller's penalty and back payment are
// not used: they are worked out again here.
std::int32_t PostPPFDeposit(PPFTranRecord rec, dao::Database& db, dao::Database& rates, const EditedCreditChoice& keep)
{
    rec.type = DT::Deposit;
    rec.date = rec.date.dateOnly();
    // Reads the account anew at each call, so the check inside the transaction sees its current
    // state.
    const auto refuseNow = [&] {
        const PPFAccount account = walk_detail::accountOnFile(db, rec.ppfId, "PPF deposit");
        std::string why = DepositRefusal(account, rec.date, rec.amount);
        if (why.empty() && DepositAfterMaturity(account.matDate, rec.date))
            why = "Deposit after maturity date, Extension required";
        if (!why.empty()) throw std::runtime_error(why);
    };
    if (PPFDepositDue(rec.ppfId, rec.date, db).backDated) {
        // Its recalculation asks about edited interest before it writes.
        refuseNow();
        rec.penalty = rec.backPay = dao::Currency();
        return PostBackDatedTran(rec, db, rates, keep);
    }
    std::int32_t written = 0;
    dao::inTransaction(db.workspace(), [&] {
        // Checked and worked out again, since the first look was taken outside the transaction and
        // the ledger may have changed.
        refuseNow();
        const DepositDue due = PPFDepositDue(rec.ppfId, rec.date, db);
        if (due.backDated) {  // another posting moved the ledger on meanwhile
            rec.penalty = rec.backPay = dao::Currency();
            written = PostBackDatedTran(rec, db, rates, keep);
            return;
        }
        // PostPPFTran adds the back payment to the deposit's own row: 1000 with two empty years at
        // 500 is stored as 2000. It closes the missed years on the minimum only when both figures
        // are above zero.
        rec.penalty = due.penalty;
        rec.backPay = due.backPay;
        written = PostPPFTran(rec, db, rates);
    });
    return written;
}

}  // namespace kd::schemes::ppf
