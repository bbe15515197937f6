/*
 * Works out, checks and posts the closing of an SCSS account, and undoes it. The account is read
 * into a record that the amount and refusal functions share, so what a window shows and what
 * CloseSCSSAccount pays come from the same calculation. Posting reads the account again and
 * repeats the checks inside its transaction before SCSSMatApply writes.
 */
#include <scss/closure.h>
#include <scss/records.h>
#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_post_close.h>

namespace kd::schemes::scss {

namespace rules = kd::data::rules;

const data::ClosingDesc& SCSSClosing()
{
    static const data::ClosingDesc d{"SCSS_MAIN", "SCSS_IdNo", "SCSS_Amt", "SCSS_Tran", "SCSS_Idno"};
    return d;
}

std::optional<SCSSClosingAccount> readSCSSClosingAccount(std::int32_t scssId, dao::Database& db)
{
    const std::optional<data::ClosingAccount> row = data::readClosingAccount(SCSSClosing(), scssId, db);
    if (!row) return std::nullopt;
    SCSSClosingAccount a{*row, {}};
    // The first maturity date is not in the shared closing row, so it is read from the full
    // record; it stays zero for an account never extended.
    if (SCSSAccount on; SCSSAccount::find(db, scssId, on)) a.extendedFrom = on.lstExtnFrom;
    return a;
}

data::ClosingAmounts SCSSClosingAmount(const SCSSClosingAccount& a, dao::Date closing, bool death,
                                       dao::Database& rates)
{
    const dao::Date on = closing.dateOnly();
    const dao::Currency due =
        GetSCSSIntDue(a.passDate, a.deposit, on, a.intDateUpto, SCSSTerm{a.extendedFrom, a.matDate}, rates)
            .value_or(dao::Currency());
    // The deposit part and the interest are worked out apart. A deposit of 1,00,000 closed in the
    // second year gives 98,500 (1.5 % off), and the interest is the old balance plus what fell due
    // up to the closing day.
    return data::closingAmounts(a, GetSCSSCloseAmt(a.passDate, a.deposit, on, death), a.intBal + due);
}

// Empty text when the date will do. The pass date itself gets past the first test, which leaves a
// closing on death possible from that day on.
std::string SCSSClosingDateRefusal(const SCSSClosingAccount& a, dao::Date closing, bool death, dao::Database& db)
{
    const dao::Date on = closing.dateOnly();
    if (a.passDate.isZero() || on < a.passDate) return kSCSSBadClosing;
    if (std::string why = data::paidAheadRefusal(on); !why.empty()) return why;
    if (data::drawnOnOrAfter(SCSSClosing(), a.id, on, db)) return kSCSSPaidSinceClosing;
    if (!SCSSCloseAllowed(a.passDate, on, death)) return kSCSSWithinFirstYear;
    return {};
}

std::string SCSSClosingRefusal(const SCSSClosingAccount& a, std::optional<dao::Date> closing, bool death,
                               dao::Database& db, dao::Database& rates)
{
    if (std::string why = rules::ClosingRefusal(a.status); !why.empty()) return why;
    if (!closing || closing->isZero()) return kSCSSBadClosing;
    if (std::string why = SCSSClosingDateRefusal(a, *closing, death, db); !why.empty()) return why;
    // Comes last because the amount has a meaning only for an acceptable date; nothing to pay is
    // refused as a bad closing.
    if (SCSSClosingAmount(a, *closing, death, rates).payable <= dao::Currency()) return kSCSSBadClosing;
    return {};
}

dao::Currency CloseSCSSAccount(std::int32_t scssId, dao::Date closing, bool death, dao::Database& db,
                               dao::Database& rates)
{
    dao::Currency paid;
    dao::inTransaction(db.workspace(), [&] {
        const std::optional<SCSSClosingAccount> a = readSCSSClosingAccount(scssId, db);
        // A missing account becomes a refusal text and raises, so the record is there to be read
        // below.
        data::raiseClosingRefusal(a ? SCSSClosingRefusal(*a, closing, death, db, rates) : std::string("Invalid Account"),
                                  "CloseSCSSAccount");
        paid = SCSSClosingAmount(*a, closing, death, rates).payable;
        rules::SCSSMatApply(scssId, closing.dateOnly(), paid, death, db);
    });
    return paid;
}

void UndoSCSSClosure(std::int32_t scssId, dao::Database& db)
{
    dao::inTransaction(db.workspace(), [&] {
        const data::ClosingAccount a = data::closingAccountOrRaise(SCSSClosing(), scssId, db, "UndoSCSSClosure");
        // The status decides whether there is a closing to undo, tested in the same transaction as
        // the undoing.
        data::raiseClosingRefusal(rules::ClosingUndoRefusal(a.status), "UndoSCSSClosure");
        rules::SCSSMatUndo(scssId, db);
    });
}

}  // namespace kd::schemes::scss
