/*
 * Describes SCSS to the shared interest-payment code. A lookup turns an SCSS row into a generic
 * InterestAccount, and one descriptor, built on first use, names the payment table and the
 * functions that find, compute, apply and undo. scssInterestAvailable runs an account through
 * both.
 */
#include <scss/interest_withdrawal.h>
#include <scss/records.h>
#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_post_interest.h>

namespace kd::schemes::scss {

std::optional<data::InterestAccount> findSCSSInterestAccount(dao::Database& db, std::int32_t scssId)
{
    SCSSAccount on;
    if (!SCSSAccount::find(db, scssId, on)) return std::nullopt;
    data::InterestAccount a;
    a.id = scssId;
    a.status = on.status;
    a.passDate = on.passDate;
    a.maturity = on.matDate;
    // A zero date here makes the `earned` function below count a single term.
    a.extendedFrom = on.lstExtnFrom;
    a.intDateUpto = on.intDateUpto;
    a.deposit = on.scssAmt;
    a.intBal = on.intBal;
    return a;
}

const data::InterestDrawingDesc& scssInterestDrawings()
{
    static const data::InterestDrawingDesc d = [] {
        data::InterestDrawingDesc x;
        x.tranTable = "SCSS_Tran";
        x.tranKey = "SCSS_Idno";
        x.find = findSCSSInterestAccount;
        // GetSCSSIntDue takes the end date before the paid-up date. Both are dao::Date, so a swap
        // would still compile.
        x.earned = [](const data::InterestAccount& a, dao::Date from, dao::Date to) {
            // Nothing due yet counts as nothing; an extended account earns to its extended maturity.
            return GetSCSSIntDue(a.passDate, a.deposit, to, from, SCSSTerm{a.extendedFrom, a.maturity})
                .value_or(dao::Currency());
        };
        x.apply = data::rules::SCSSIntApply;
        x.undo = data::rules::SCSSIntUndo;
        x.afterMaturity = true;
        x.sameDayAsLatest = true;
        x.beforeLatest = data::kIntWdrlBeforeLast;
        return x;
    }();
    return d;
}

dao::Currency scssInterestAvailable(dao::Database& db, std::int32_t scssId, dao::Date date)
{
    const std::optional<data::InterestAccount> a = findSCSSInterestAccount(db, scssId);
    // An unknown account gives zero, not an error.
    return a ? data::interestAvailable(scssInterestDrawings(), *a, date) : dao::Currency();
}

}  // namespace kd::schemes::scss
