// An RD account's withdrawal: what may be drawn on a day, why an amount or
// a date is refused, and the posting and its removal, each in one write
// transaction of the scheme file (joining the caller's).
#include <rd/withdrawal.h>

#include <rd/account_rows.h>
#include <rd/rd_posting_util.h>
#include <rd/records.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_ids.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kd::schemes::rd {

namespace {

constexpr const char* kWdDateRefused = "Invalid Withdrawal Date!";
constexpr const char* kWdAmountRefused = "Invalid Withdrawal Amount!";

// The account's type-2 rows dated on its withdrawal date (there is one).
std::vector<std::int32_t> wdRowsOn(dao::Database& db, std::int32_t rdId, dao::Date day, dao::Currency* amount)
{
    std::vector<std::int32_t> ids;
    // Compared on the day alone: a stored time must not hide the row.
    for (const RDTransaction& t : RDAccountRowsOf(db, rdId, {RDTran::Withdrawal}, RDDishonoured::Kept)) {
        if (t.tranDate != day) continue;
        ids.push_back(t.tranId);
        if (amount) *amount += t.tranAmt;
    }
    return ids;
}

}  // namespace

dao::Currency RDHalfWithdrawal(dao::Currency base)
{
    return dao::Currency::fromUnits(base.units() / 2).roundedBankers(0);
}

dao::Currency RDWithdrawalBase(dao::Database& db, std::int32_t rdId, dao::Date day)
{
    // What came in (deposits and repayments that stand) less what went out, before the day.
    dao::Currency base;
    for (const RDTransaction& t : RDAccountRowsOf(db, rdId, {RDTran::Deposit, RDTran::Withdrawal, RDTran::Repayment},
                                                  RDDishonoured::Kept)) {
        if (!(t.tranDate < day.dateOnly())) continue;
        if (t.tranType == RDTran::Withdrawal)
            base -= t.tranAmt;
        else if (!t.isDisHonoured)
            base += t.tranAmt;
    }
    return base;
}

dao::Currency RDWithdrawalPossible(dao::Database& db, std::int32_t rdId, dao::Date passDate, std::int64_t deno,
                                   dao::Date day)
{
    const dao::Currency possible = RDHalfWithdrawal(RDWithdrawalBase(db, rdId, day));
    int deposits = 0;
    dao::Currency paid;
    for (const RDTransaction& t : RDAccountRowsOf(db, rdId, {RDTran::Deposit})) {
        if (!(t.tranDate < day.dateOnly())) continue;
        ++deposits;
        paid += t.tranAmt;
    }
    if (deposits == 0) return possible;
    const bool young = posting::monthsBetween(passDate, day) < 12;
    const bool few = deno <= 0 || paid < dao::Currency::fromWhole(deno) * 12;
    return young || few ? dao::Currency() : possible;
}

bool RDWithdrawalRemovable(dao::Database& db, std::int32_t rdId)
{
    const dao::Date wd = rdAccountOnFile(db, rdId).wdrlDate;
    if (wd.isZero()) return false;
    const std::vector<RDTransaction> repaid = RDAccountRowsOf(db, rdId, {RDTran::Repayment});
    return std::none_of(repaid.begin(), repaid.end(), [&wd](const RDTransaction& t) { return wd < t.tranDate; });
}

std::string RDWithdrawalRefusal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount,
                                dao::Currency possible)
{
    const RDAccount acc = rdAccountOnFile(db, rdId);
    const dao::Currency repaid = acc.wdrlDate.isZero() ? dao::Currency() : acc.wdrlAmt - acc.wdrlBal;
    if (data::StartsAfterToday(date)) return kWdDateAhead;
    if (date.isZero() || date.dateOnly() < acc.passDate || date.dateOnly() > acc.matDate) return kWdDateRefused;
    if (amount <= dao::Currency() || amount > possible) return kWdAmountRefused;
    // A correction cannot make the withdrawal smaller than what has come back of it.
    if (amount < repaid) return kWdAmountRefused;
    return {};
}

void PostRDWithdrawal(dao::Database& db, std::int32_t rdId, dao::Date date, dao::Currency amount)
{
    dao::inTransaction(db.workspace(), [&] {
        posting::refuseAfterToday(date, kWdDateAhead);
        const RDAccount was = rdAccountOnFile(db, rdId);
        dao::Currency poss = was.wdrlPoss;
        dao::Currency repaid;
        if (!was.wdrlDate.isZero()) {
            dao::Currency back;
            for (std::int32_t id : wdRowsOn(db, rdId, was.wdrlDate, &back))
                RDTransaction::record().remove(db, {dao::Variant(id)});
            poss += back;
            repaid = was.wdrlAmt - was.wdrlBal;
        }
        RDAccount acc = was;
        acc.wdrlPoss = poss - amount;
        acc.wdrlDate = date.dateOnly();
        acc.wdrlAmt = amount;
        acc.wdrlBal = amount - repaid;
        RDAccount::record().update(db, acc, was);
        const std::int32_t tranId = data::rules::NextRDTranId(db);
        // The withdrawal's row holds these columns alone, the rest left Null as they always were.
        db.execute("INSERT INTO RD_Tran (Form_Grp, RD_Idno, Tran_Idno, Tran_Date, Tran_Type, Tran_Amt, IrRegular_Amt, "
                   "Pnlt_Amt, Rebate_Amt, Gap_Mnth, IsDisHonoured) VALUES (0, ?, ?, ?, 2, ?, 0, 0, 0, 0, 0)",
                   dao::opt::None, {rdId, tranId, date.dateOnly(), amount});
    });
}

void RemoveRDWithdrawal(dao::Database& db, std::int32_t rdId)
{
    dao::inTransaction(db.workspace(), [&] {
        const RDAccount was = rdAccountOnFile(db, rdId);
        dao::Currency back;
        const std::vector<std::int32_t> ids =
            was.wdrlDate.isZero() ? std::vector<std::int32_t>{} : wdRowsOn(db, rdId, was.wdrlDate, &back);
        RDAccount acc = was;
        acc.wdrlPoss = was.wdrlPoss + back;
        acc.wdrlDate = dao::Date();
        acc.wdrlAmt = dao::Currency();
        acc.wdrlBal = dao::Currency();
        RDAccount::record().update(db, acc, was);
        for (std::int32_t id : ids) RDTransaction::record().remove(db, {dao::Variant(id)});
    });
}

}  // namespace kd::schemes::rd
