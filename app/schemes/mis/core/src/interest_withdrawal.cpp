/*
 * Fits MIS accounts to the shared interest-drawing code: findMISInterestAccount copies a stored
 * row into the common account form, and misInterestDrawings hands over that reader together with
 * the earning, posting and undo functions.
 */
#include <mis/interest_withdrawal.h>
#include <mis/records.h>

#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::mis {

std::optional<data::InterestAccount> findMISInterestAccount(dao::Database& db, std::int32_t misId)
{
    MISAccount row;
    // An id that is not on file gives an empty result, not a blank account.
    if (!MISAccount::find(db, misId, row)) return std::nullopt;
    data::InterestAccount a;
    a.id = misId;
    a.status = row.status;
    a.passDate = row.passDate;
    a.maturity = row.matDate;
    a.intDateUpto = row.intDateUpto;
    a.deposit = row.misAmt;
    a.intBal = row.intBal;
    return a;
}

const data::InterestDrawingDesc& misInterestDrawings()
{
    static const data::InterestDrawingDesc d = [] {
        data::InterestDrawingDesc x;
        x.tranTable = "MIS_Tran";
        x.tranKey = "MIS_Idno";
        x.find = findMISInterestAccount;
        x.earned = [](const data::InterestAccount& a, dao::Date from, dao::Date to) {
            // GetMISRate takes the day asked about first and the date already covered last, so
            // from and to change places.
            return data::rules::GetMISRate(a.passDate, a.deposit, to, from);
        };
        x.apply = data::rules::MISIntApply;
        x.undo = data::rules::MISIntUndo;
        x.afterMaturity = true;
        x.sameDayAsLatest = true;
        x.beforeLatest = kIntWdrlBeforeLast;
        return x;
    }();
    return d;
}

}  // namespace kd::schemes::mis
