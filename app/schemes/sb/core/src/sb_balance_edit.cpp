/*
 * Validates and stores a stated balance for an account, then rebuilds its interest ledger. The
 * check only reads and returns the first reason for refusal; the apply step repeats the account,
 * date and amount tests itself and throws, but does not test against an earlier edit.
 */
#include <schemes/sb_balance_edit.h>

#include <schemes/sb_interest.h>
#include <schemes/sb_records.h>

#include <algorithm>

namespace kd::schemes::sb {

SBBalanceEditCheck CheckSBBalanceEdit(std::int32_t sbId, dao::Date balDate, dao::Currency amount, dao::Database& db)
{
    SBAccount acct;
    if (!SBAccount::find(db, sbId, acct)) return SBBalanceEditCheck::InvalidAccount;
    balDate = balDate.dateOnly();
    if (balDate.isZero() || balDate < acct.startDate.dateOnly()) return SBBalanceEditCheck::InvalidDate;
    // Zero passes, so an account may be stated as empty.
    if (amount < dao::Currency()) return SBBalanceEditCheck::NegativeAmount;
    // A new account stores an edit date before its start: that is no edit.
    const bool hasEdit = !acct.balEditDate.isZero() && acct.balEditDate > acct.startDate;
    // A second edit on the same day is accepted and replaces the first.
    if (hasEdit && balDate < acct.balEditDate.dateOnly()) return SBBalanceEditCheck::EarlierThanLast;
    return SBBalanceEditCheck::Ok;
}

void SBBalanceEditApply(std::int32_t sbId, dao::Date balDate, dao::Currency amount, dao::Database& db,
                        dao::Database& rates)
{
    balDate = balDate.dateOnly();
    // A failed rebuild takes the stored edit back with it.
    dao::inTransaction(db.workspace(), [&] {
        SBAccount acct;
        if (!SBAccount::find(db, sbId, acct))
            throw dao::Error(dao::err::NoCurrentRecord, "SBBalanceEditApply", "Invalid Account");
        if (balDate.isZero() || balDate < acct.startDate.dateOnly())
            throw dao::Error(dao::err::InvalidArgument, "SBBalanceEditApply", "Invalid Date Of Balance");
        if (amount < dao::Currency())
            throw dao::Error(dao::err::InvalidArgument, "SBBalanceEditApply", "Invalid Closing Balance");
        const dao::Date oldEdit = acct.balEditDate.dateOnly();
        // With an old edit of 10 May, a balance dated 20 August rebuilds from 10 May, one dated 5
        // May from 5 May.
        const bool hadEdit = !oldEdit.isZero() && oldEdit >= acct.startDate.dateOnly();
        // Must precede the rebuild, which reads these columns back: the ledger opens with this
        // amount the day after this date.
        db.execute("UPDATE SB_Main SET BalEdit_Date = ?, BalEdit_Amt = ? WHERE SB_IdNo = ?", dao::opt::FailOnError,
                   {balDate, amount, sbId});
        // From the earlier edit: the quarters between the two follow the new
        // ledger, not the old edit's.
        CalcSBQtrInt(sbId, hadEdit ? std::min(oldEdit, balDate) : balDate, db, rates);
    });
}

}  // namespace kd::schemes::sb
