/*
 * Decides whether and how much a PPF account may withdraw on a date, and posts the withdrawal.
 * PPFWdrlDateCheck judges the date; PPFWdrlAllowed brings the years up to it under a LedgerScratch
 * and hands the balances to TermWdrlAllowed or ExtensionWdrlAllowed. PostPPFWithdrawal consults
 * neither check: it builds the rows and sends them to the ordinary posting or to the back-dated
 * walk. The start of the account's latest year separates those two roads, and it also decides
 * whether PPFWdrlAllowed makes its bring-up posting.
 */
#include <ppf/withdrawal.h>

#include <kd/data/account_closing.h>
#include <kd/data/ledger_scratch.h>

#include <ppf/engine.h>
#include <ppf/ledger_rules.h>

#include <dao/format.h>
#include <kd/data/rules_codes.h>

#include <algorithm>
#include <vector>

namespace kd::schemes::ppf {

namespace {

namespace wdrlTT = data::rules::PPFTranType;

// `amount` x num / den in whole rupees, halves to even.
dao::Currency wdrlShareRupees(dao::Currency amount, std::int64_t num, std::int64_t den)
{
    // Half of 1001: 10010000 units over 20000 give q 500 and r 10000, an exact half, and 500 is
    // even, so it stays. Half of 1003 gives q 501 with the same remainder and goes up to 502.
    const std::int64_t scaled = amount.units() * num;
    const std::int64_t whole = den * dao::Currency::Scale;
    std::int64_t q = scaled / whole;
    std::int64_t r = scaled % whole;
    // Division truncates toward zero, so a negative remainder is lifted into 0 to whole - 1, and q
    // lowered by one, before the half is judged.
    if (r < 0) r += whole, --q;
    if (2 * r > whole || (2 * r == whole && q % 2 != 0)) ++q;
    return dao::Currency::fromWhole(q);
}

int wdrlStartYear(dao::Date date) { return FinYearStart(date).year(); }

dao::Currency wdrlOpenBalOf(dao::Database& db, std::int32_t ppfId, int startYear)
{
    // A year without a row counts as 0, which the minimum in TermWdrlAllowed turns into nothing
    // allowed.
    PPFYear y;
    return PPFYear::find(db, ppfId, dao::Date::fromYmd(startYear, 4, 1), y) ? y.openBal : dao::Currency();
}

}  // namespace

std::string WdrlAmountText(dao::Currency possible)
{
    if (possible <= dao::Currency()) return std::string(kWdrlInvalidAmount) + ": no withdrawal is possible on this date";
    return std::string(kWdrlInvalidAmount) + ": it must be above 0 and at most the withdrawal possible, " +
           dao::format(dao::Variant(possible), "Standard");
}

// The first check that fails gives the answer. The pass date and the maturity date themselves are
// accepted.
WdrlDateCheck PPFWdrlDateCheck(std::int32_t ppfId, std::optional<dao::Date> date, dao::Database& db)
{
    PPFAccount a;
    if (!date || !PPFAccount::find(db, ppfId, a)) return WdrlDateCheck::Invalid;
    const dao::Date d = date->dateOnly();
    if (d < a.passDate.dateOnly()) return WdrlDateCheck::Invalid;
    if (!data::paidAheadRefusal(d).empty()) return WdrlDateCheck::Ahead;
    if (a.matDate.dateOnly() < d) return WdrlDateCheck::AfterMaturity;
    PPFYear latest;
    if (!PPFYear::latest(db, ppfId, latest)) return WdrlDateCheck::Valid;
    // Within the first term a year missed (or short of its minimum) stops withdrawals until revived.
    if (FirstMaturity(a.extension()) > latest.finYearE.dateOnly() && PPFDiscontinuedOn(latest, d))
        return WdrlDateCheck::Discontinued;
    return WdrlDateCheck::Valid;
}

dao::Currency TermWdrlAllowed(dao::Currency yearBefore, dao::Currency fourthYearBefore)
{
    return wdrlShareRupees(std::min(yearBefore, fourthYearBefore), 1, 2);
}

dao::Currency ExtensionWdrlAllowed(dao::Currency blockStartBalance, dao::Currency withdrawnInBlock)
{
    // A base of 100000 with 45000 already withdrawn leaves 15000; with 70000 withdrawn the
    // difference is negative and becomes 0.
    const dao::Currency left = wdrlShareRupees(blockStartBalance, 6, 10) - withdrawnInBlock;
    return std::max(left, dao::Currency());
}

WdrlLimit PPFWdrlAllowed(std::int32_t ppfId, dao::Date date, dao::Database& db, dao::Database& rates)
{
    WdrlLimit out;
    PPFAccount a;
    PPFYear latest;
    if (!PPFAccount::find(db, ppfId, a) || !PPFYear::latest(db, ppfId, latest)) return out;
    const dao::Date d = date.dateOnly();
    const int year = wdrlStartYear(d);
    PPFYear own;
    if (PPFYear::find(db, ppfId, dao::Date::fromYmd(year, 4, 1), own) && own.wdrlAmt != dao::Currency()) return out;
    // Counted in financial years: an account passed on 10/01/2020 belongs to 2019, so 31/03/2025
    // gives 5 and is too early, while 01/04/2025 gives 6.
    if (year - wdrlStartYear(a.passDate) < 6) {
        out.refusal = kWdrlTooEarly;
        return out;
    }

    data::LedgerScratch scratch(db);
    // The years up to the date as a posting on it would close them.
    if (d >= latest.finYearB.dateOnly()) {
        PPFTranRecord bringUp;
        bringUp.type = kBringUpType;
        bringUp.ppfId = ppfId;
        bringUp.date = d;
        PostPPFTran(bringUp, db, rates);
    }
    const dao::Date first = FirstMaturity(a.extension());
    if (d <= first) {
        // An opening balance stands for the closing one a year earlier: a date in 2025-2026 reads
        // the openings of 2025 and 2022, the closings of 2024-2025 and 2021-2022.
        out.allowed = TermWdrlAllowed(wdrlOpenBalOf(db, ppfId, year), wdrlOpenBalOf(db, ppfId, year - 3));
        return out;
    }
    const dao::Date blockStart = ExtensionBlockStart(first, ExtensionBlock(first, d));
    const dao::Date blockEnd = data::rules::AddMonths(blockStart, 60).dateOnly();
    PPFYear startYear;
    if (!PPFYear::find(db, ppfId, FinYearStart(blockStart), startYear)) return out;
    dao::Currency withdrawn;
    for (const PPFTransaction& t : PPFTransaction::ofAccount(db, ppfId)) {
        const dao::Date td = t.tranDate.dateOnly();
        // The block's start is left out and the day 60 months later counted; a dishonoured
        // withdrawal uses up nothing.
        if (t.tranType == wdrlTT::Withdrawal && !t.isDisHonoured && td > blockStart && td <= blockEnd)
            withdrawn += t.tranAmt;
    }
    out.allowed = ExtensionWdrlAllowed(startYear.closeBal, withdrawn);
    return out;
}

bool PPFWdrlBackDated(std::int32_t ppfId, dao::Date date, dao::Database& db)
{
    PPFYear latest;
    return PPFYear::latest(db, ppfId, latest) && date.dateOnly() < latest.finYearB.dateOnly();
}

void PostPPFWithdrawal(std::int32_t ppfId, dao::Date date, dao::Currency amount, dao::Database& db,
                       dao::Database& rates, const EditedCreditChoice& keep)
{
    // Refused before anything is read or written, whichever road the posting takes.
    data::raiseClosingRefusal(data::paidAheadRefusal(date, "Withdrawal Date"), "PostPPFWithdrawal");
    PPFAccount a;
    if (!PPFAccount::find(db, ppfId, a))
        throw dao::Error(dao::err::NoCurrentRecord, "PostPPFWithdrawal", "Invalid Account");
    std::vector<PPFTranRecord> recs;
    auto add = [&](std::int16_t type, dao::Currency value) {
        PPFTranRecord r;
        r.type = type;
        r.ppfId = ppfId;
        r.date = date.dateOnly();
        r.amount = value;
        recs.push_back(r);
    };
    // An outstanding loan is repaid in full on the same date, and its row comes first because recs
    // is posted in order.
    if (a.balAmt > dao::Currency()) add(wdrlTT::LoanRepay, a.balAmt);
    add(wdrlTT::Withdrawal, amount);
    // Back-dated: one walk after both rows, its questions asked before the transaction.
    if (PPFWdrlBackDated(ppfId, date, db)) {
        PostBackDatedTrans(recs, db, rates, keep);
        return;
    }
    // One transaction for both rows, so a withdrawal that fails does not leave the loan repaid
    // alone.
    dao::inTransaction(db.workspace(), {db}, [&] {
        for (const PPFTranRecord& r : recs) PostPPFTran(r, db, rates);
    });
}

}  // namespace kd::schemes::ppf
