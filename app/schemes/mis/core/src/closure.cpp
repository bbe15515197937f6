/*
 * Works out what closing an MIS account pays, says why a closing must be refused, and posts or
 * takes back the closing. MISClosingRefusal checks status, date and amount in turn and leaves the
 * dated rules to MISClosingDateRefusal. CloseMISAccount runs that same check on a row read inside
 * its own transaction, then posts. MISClosing names the tables and keys behind the account reads
 * and the check for later drawings.
 */
#include <mis/closure.h>
#include <mis/mis_rules.h>

#include <kd/data/rules_calc.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>
#include <kd/data/rules_rates.h>


namespace kd::schemes::mis {

namespace rules = kd::data::rules;

const data::ClosingDesc& MISClosing()
{
    static const data::ClosingDesc d{"MIS_Main", "MIS_IdNo", "MIS_Amt", "MIS_Tran", "MIS_Idno"};
    return d;
}

std::optional<MISClosingAccount> readMISClosingAccount(std::int32_t misId, dao::Database& db)
{
    return data::readClosingAccount(MISClosing(), misId, db);
}

// The first part is the deposit after any cut or bonus; the second is the stored interest balance
// plus what was earned since intDateUpto.
MISClosingAmounts MISClosingAmount(const MISClosingAccount& a, dao::Date closing, bool death)
{
    const dao::Date on = closing.dateOnly();
    return data::closingAmounts(a, GetMISCloseAmt(a.passDate, a.deposit, on, death),
                                a.intBal + rules::GetMISRate(a.passDate, a.deposit, on, a.intDateUpto));
}

dao::Currency MISClosingMost(const MISClosingAccount& a)
{
    const dao::Date opening = a.passDate.dateOnly();
    // Past the term: its bonus, and every payout (the interest stops at maturity).
    const dao::Date served = rules::AddMonths(MISMaturityDate(opening), 1);
    // The maturity date itself completes one year less than the term, so asking on that day would
    // give the early cut instead of the bonus.
    return GetMISCloseAmt(opening, a.deposit, served, false) + a.intBal +
           rules::GetMISRate(opening, a.deposit, served, a.intDateUpto);
}

std::string MISClosingDateRefusal(const MISClosingAccount& a, dao::Date closing, dao::Database& db)
{
    const dao::Date on = closing.dateOnly();
    if (std::string why = data::paidAheadRefusal(on); !why.empty()) return why;
    if (data::drawnOnOrAfter(MISClosing(), a.id, on, db)) return kMISDrawnSinceClosing;
    // The zero date is tested first, so no years are counted from a missing pass date. Under one
    // year GetMISCloseAmt would pay nothing.
    if (a.passDate.isZero() || rules::CompletedYears(a.passDate, on) < 1) return kMISWithinFirstYear;
    return {};
}

std::string MISClosingRefusal(const MISClosingAccount& a, std::optional<dao::Date> closing, dao::Currency amount,
                              dao::Database& db)
{
    if (std::string why = rules::ClosingRefusal(a.status); !why.empty()) return why;
    if (!closing || closing->isZero()) return kMISBadClosing;
    // A day ahead is told as such, whatever amount stands beside it.
    if (std::string why = data::paidAheadRefusal(*closing); !why.empty()) return why;
    if (amount <= dao::Currency()) return kMISBadClosing;
    return MISClosingDateRefusal(a, *closing, db);
}

void CloseMISAccount(std::int32_t misId, dao::Date closing, dao::Currency amount, bool death, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        // Read inside the transaction, so the refusal judges the row as it stands when the closing
        // is posted.
        const MISClosingAccount a = data::closingAccountOrRaise(MISClosing(), misId, db, "CloseMISAccount");
        data::raiseClosingRefusal(MISClosingRefusal(a, closing, amount, db), "CloseMISAccount");
        rules::MISMatApply(misId, closing.dateOnly(), amount, death, db);
    });
}

void UndoMISClosure(std::int32_t misId, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        const MISClosingAccount a = data::closingAccountOrRaise(MISClosing(), misId, db, "UndoMISClosure");
        data::raiseClosingRefusal(rules::ClosingUndoRefusal(a.status), "UndoMISClosure");
        rules::MISMatUndo(misId, db);
    });
}

}  // namespace kd::schemes::mis
