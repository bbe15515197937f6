/*
 * Posts, changes and deletes the repayments made against an account's withdrawal, together with
 * the interest paid when the withdrawal closes. Each operation writes two things in one
 * transaction: the running figures on the account row (repaid so far, balance, interest balance,
 * instalment count) and the repayment or interest row itself. A change or deletion first passes
 * through latestRepayRowOf, because the account keeps running totals that can only be unwound from
 * the newest entry backwards. RDRepayClosingInterest and RDRepayRowChangeable write nothing; they
 * answer what an entry would owe and whether a row may still be edited.
 */
#include <rd/repayment.h>

#include <rd/account_rows.h>
#include <rd/rd_posting_util.h>

#include <kd/data/row_reads.h>

#include <kd/data/rules_ids.h>
#include <rd/rules_rd.h>

#include <algorithm>

namespace kd::schemes::rd {

namespace {

// The few fields of a stored row that an undo needs. The amount is the one on file, so a change or
// deletion takes back exactly what was posted and not what the new entry says.
struct RepayRow {
    std::uint8_t type = 0;
    dao::Date date;
    dao::Currency amount;  // O: as stored
};

// The row `tranId` of the account, a repayment or an interest payment.
RepayRow repayRowOf(dao::Database& db, std::int32_t rdId, std::int32_t tranId)
{
    // The id alone is not enough: a row found under another account is refused with the same
    // message as a missing one, so a mismatched pair of ids cannot alter a different account's
    // totals.
    RDTransaction t;
    if (!RDTransaction::find(db, tranId, t) || t.rdId != rdId) throw RDPostingRefused("The repayment is not on file.");
    RepayRow row{static_cast<std::uint8_t>(t.tranType), t.tranDate, t.tranAmt};
    if (row.type != RDTran::Repayment && row.type != RDTran::WdrlInterest)
        throw RDPostingRefused("Only a repayment or its interest is changed here.");
    return row;
}

bool laterRepaymentExists(dao::Database& db, std::int32_t rdId, std::int32_t tranId, dao::Date date)
{
    // Repayments and interest rows count alike, so an interest row blocks changes to the repayment
    // posted just before it until that interest row is deleted. A row is later when it is dated
    // the same day or after and also has a higher id; on one day the id therefore decides.
    const std::vector<RDTransaction> later = RDAccountRowsOf(db, rdId, {RDTran::Repayment, RDTran::WdrlInterest});
    return std::any_of(later.begin(), later.end(),
                       [&](const RDTransaction& t) { return !(t.tranDate < date) && t.tranId > tranId; });
}

// The row `tranId`, refused unless it is the withdrawal's latest repayment or interest.
RepayRow latestRepayRowOf(dao::Database& db, std::int32_t rdId, std::int32_t tranId)
{
    const RepayRow row = repayRowOf(db, rdId, tranId);
    if (laterRepaymentExists(db, rdId, tranId, row.date))
        throw RDPostingRefused("Only the latest repayment of the withdrawal can be changed or deleted.");
    return row;
}

// What a repayment or interest row carries, laid out as a deposit row's.
// Cash leaves the cheque fields as they are.
void setRepayFields(RDTransaction& t, const RDRepaymentEntry& e, dao::Currency amount)
{
    // The time of day is dropped, which keeps the same-day comparison in laterRepaymentExists a
    // matter of ids alone.
    t.tranDate = e.date.dateOnly();
    t.tranAmt = amount;
    t.depoBy = e.depoBy;
    t.formGrp = 0;
    t.pnltAmt = dao::Currency();
    t.rebateAmt = dao::Currency();
    t.irregularAmt = dao::Currency();
    // Modes above 2 carry cheque details, the same split the pay-in query uses for its cheque and
    // cash amounts. When a changed row goes from cheque to cash, the old cheque number, date and
    // bank stay in it.
    if (e.depoBy > 2) {
        t.chkNo = e.chequeNo;
        t.chkDate = e.chequeDate.dateOnly();
        t.chkBank = e.bank;
        t.bankSno = e.bankSno;
    }
}

std::int32_t addRepayRow(dao::Database& db, std::int32_t rdId, std::uint8_t type, const RDRepaymentEntry& e,
                         dao::Currency amount)
{
    RDTransaction t = posting::withdrawalRow(rdId, type);
    setRepayFields(t, e, amount);
    RDTransaction::record().insert(db, t);
    return t.tranId;
}

void changeRepayRow(dao::Database& db, std::int32_t tranId, const RDRepaymentEntry& e, dao::Currency amount)
{
    // The row is read again in full, since RepayRow holds only three of its fields. The update
    // gets both the old and the new copy, and fields that setRepayFields does not touch keep their
    // stored values.
    RDTransaction was;
    if (!RDTransaction::find(db, tranId, was)) throw RDPostingRefused("The repayment is not on file.");
    RDTransaction t = was;
    setRepayFields(t, e, amount);
    RDTransaction::record().update(db, t, was);
}

// The account, refused when closed or transferred.
RDAccount openAccountOf(dao::Database& db, std::int32_t rdId)
{
    const RDAccount acc = posting::accountRow(db, rdId);
    posting::refuseUnlessOpen(acc);
    return acc;
}

// The interest the entry brings forward with its repayment, when it fixes any.
void repayFixInterest(RDAccount& acc, const RDRepaymentEntry& e)
{
    // A zero interest date means the entry fixes no interest, so the account keeps the date and
    // balance it already had.
    if (e.interestDate.isZero()) return;
    acc.wdIntDate = e.interestDate.dateOnly();
    acc.wdIntBal = e.interestBalance;
}

// Step 2 of a new entry: the interest paid now.
std::int32_t postInterest(dao::Database& db, std::int32_t rdId, const RDRepaymentEntry& e)
{
    // The account is read afresh because the repayment step may just have written a new balance
    // and interest figure. Starting from the caller's earlier copy would lose them. With 50
    // brought forward by that step and 50 paid now, the interest balance ends at 0.
    const RDAccount was = posting::accountRow(db, rdId);
    RDAccount acc = was;
    acc.wdIntDate = e.interestDate.dateOnly();
    acc.wdIntBal = was.wdIntBal - e.interest;
    RDAccount::record().update(db, acc, was);
    return addRepayRow(db, rdId, RDTran::WdrlInterest, e, e.interest);
}

}  // namespace

// Gives the interest due if this instalment would clear the withdrawal, and an empty result if it
// would not. For a new entry the stored amount is zero; for a change it is the amount already on
// file.
RDClosingInterest RDRepayClosingInterest(std::int32_t rdId, dao::Currency instalment, dao::Currency storedAmount,
                                         dao::Date onDate, dao::Database db)
{
    const RDAccount acc = posting::accountRow(db, rdId);
    // The stored amount is added back because the account balance already has it deducted. With a
    // balance of 800 and a stored repayment of 200, the instalment must reach 1000 to count as
    // closing.
    const dao::Currency balance = acc.wdrlBal + storedAmount;
    if (instalment < balance) return {};
    const dao::Date on = onDate.dateOnly();
    // Interest runs to the month's first day, the next month's once past the 10th.
    const dao::Date first = dao::Date::fromYmd(on.year(), on.month(), 1);
    // A closing on 10 March gives 1 March and one on 11 March gives 1 April. GetRDWdrlInterest
    // uses the same limit of the 10th when it counts the last month, so the date and the amount
    // agree.
    return {GetRDWdrlInterest(rdId, on, db), on.day() > 10 ? RDAddMonths(first, 1) : first};
}

// Applies the same tests as latestRepayRowOf but answers false where that one throws, so a caller
// can ask before offering an edit. It does not look at whether the account is open; the posting
// functions check that themselves.
bool RDRepayRowChangeable(std::int32_t rdId, std::int32_t tranId, dao::Database db)
{
    RDTransaction t;
    if (!RDTransaction::find(db, tranId, t) || t.rdId != rdId) return false;
    const auto type = t.tranType;
    const dao::Date date = t.tranDate;
    if (type != RDTran::Repayment && type != RDTran::WdrlInterest) return false;
    return !laterRepaymentExists(db, rdId, tranId, date);
}

// Posts up to two rows: the repayment when the instalment is above zero, then the interest when
// that is above zero. An id in the result is set only for a row that was written, and with both
// amounts zero nothing is posted.
RDRepayPosted RDRepayPostNew(std::int32_t rdId, const RDRepaymentEntry& e, dao::Database db)
{
    RDRepayPosted posted;
    dao::inTransaction(db.workspace(), [&] {
        posting::refuseAfterToday(e.date, kRepayDateAhead);
        const RDAccount was = openAccountOf(db, rdId);
        // A zero withdrawal date is how the account says that there is nothing to repay.
        if (was.wdrlDate.isZero()) throw RDPostingRefused("The account has no withdrawal to repay.");
        if (e.instalment > dao::Currency()) {
            RDAccount acc = was;
            // Repaid total and balance move by the same amount in opposite directions, so their
            // sum stays constant through every repayment. Change and delete below keep to this
            // too.
            acc.wdrlPoss = was.wdrlPoss + e.instalment;
            acc.wdrlBal = was.wdrlBal - e.instalment;
            acc.instAmt = e.instalment;
            // The count is held at 255 and does not run past it.
            acc.lstInst = std::min<std::int32_t>(255, was.lstInst + 1);
            repayFixInterest(acc, e);
            RDAccount::record().update(db, acc, was);
            posted.repaymentTranId = addRepayRow(db, rdId, RDTran::Repayment, e, e.instalment);
        }
        // This must follow the account update above, because postInterest starts from the stored
        // row.
        if (e.interest > dao::Currency()) posted.interestTranId = postInterest(db, rdId, e);
    });
    return posted;
}

// Replaces the amount of the latest row in place, so its id stays the same. Which amount counts
// depends on the stored type: the instalment for a repayment, the interest for an interest row. If
// that amount is not above zero, nothing is written and the result holds no id.
RDRepayPosted RDRepayPostChange(std::int32_t rdId, std::int32_t tranId, const RDRepaymentEntry& e, dao::Database db)
{
    RDRepayPosted posted;
    dao::inTransaction(db.workspace(), [&] {
        posting::refuseAfterToday(e.date, kRepayDateAhead);
        const RDAccount was = openAccountOf(db, rdId);
        const RepayRow row = latestRepayRowOf(db, rdId, tranId);
        RDAccount acc = was;
        if (row.type == RDTran::Repayment) {
            if (e.instalment > dao::Currency()) {
                // Takes the old amount out and puts the new one in. Changing 200 to 300 raises the
                // repaid total by 100 and lowers the balance by 100; the instalment count stays,
                // since the number of rows does.
                acc.wdrlPoss = was.wdrlPoss - row.amount + e.instalment;
                acc.wdrlBal = was.wdrlBal + row.amount - e.instalment;
                repayFixInterest(acc, e);
                RDAccount::record().update(db, acc, was);
                changeRepayRow(db, tranId, e, e.instalment);
                posted.repaymentTranId = tranId;
                // The changed amount now closes the withdrawal: its interest with it.
                if (e.interest > dao::Currency()) posted.interestTranId = postInterest(db, rdId, e);
            }
        } else if (e.interest > dao::Currency()) {
            acc.wdIntDate = e.interestDate.dateOnly();
            // The old payment goes back to the interest balance before the new one comes off: with
            // 0 left after paying 50, a change to 30 leaves 20.
            acc.wdIntBal = was.wdIntBal + row.amount - e.interest;
            RDAccount::record().update(db, acc, was);
            changeRepayRow(db, tranId, e, e.interest);
            posted.interestTranId = tranId;
        }
    });
    return posted;
}

// Undoes the latest row. A repayment is reversed arithmetically from the account's own totals,
// while for an interest row the withdrawal fields are rebuilt from the transaction rows.
void RDRepayDelete(std::int32_t rdId, std::int32_t tranId, dao::Database db)
{
    dao::inTransaction(db.workspace(), [&] {
        const RDAccount was = openAccountOf(db, rdId);
        const RepayRow row = latestRepayRowOf(db, rdId, tranId);
        RDAccount acc = was;
        if (row.type == RDTran::Repayment) {
            // It had closed the withdrawal: the interest fixed then goes with it.
            if (was.wdrlBal == dao::Currency()) {
                // This test reads the balance before the amount is added back; afterwards it would
                // no longer be zero and the fixed interest would stay behind.
                acc.wdIntDate = dao::Date();
                acc.wdIntBal = dao::Currency();
            }
            acc.wdrlPoss = was.wdrlPoss - row.amount;
            acc.wdrlBal = was.wdrlBal + row.amount;
            // Stops at zero, the counterpart of the cap of 255 when posting.
            acc.lstInst = std::max<std::int32_t>(0, was.lstInst - 1);
        } else {
            // The withdrawal this interest closed, and its repayments, give
            // back the withdrawal fields (a deposit paying the interest had
            // emptied them).
            const std::vector<RDTransaction> withdrawals = RDAccountRowsOf(db, rdId, {RDTran::Withdrawal});
            if (withdrawals.empty()) throw RDPostingRefused("The withdrawal of this interest is not on file.");
            // The latest withdrawal, by date then id.
            const dao::Date wdrlDate = withdrawals.back().tranDate;
            const dao::Currency wdrlAmt = withdrawals.back().tranAmt;
            dao::Currency instAmt, repaid;
            dao::Date lastRepaid;
            int repayments = 0;
            for (const RDTransaction& r : RDAccountRowsOf(db, rdId, {RDTran::Repayment})) {
                // Repayments dated before the latest withdrawal belong to an earlier one and are
                // left out. For the rest, the first row gives the instalment amount, the sum gives
                // the balance, and the last row gives the date up to which interest was fixed.
                if (r.tranDate < wdrlDate) continue;
                if (repayments++ == 0) instAmt = r.tranAmt;
                repaid += r.tranAmt;
                lastRepaid = r.tranDate;
            }
            const dao::Currency bal = std::max(dao::Currency(), wdrlAmt - repaid);
            // Lst_Inst counts the repayments left, so a later removal of the
            // closing repayment counts down from the truth.
            acc.wdIntBal = row.amount;
            acc.wdrlDate = wdrlDate;
            acc.wdrlAmt = wdrlAmt;
            acc.wdrlBal = bal;
            acc.instAmt = instAmt;
            acc.lstInst = std::min(repayments, 255);
            acc.wdIntDate = lastRepaid;
        }
        RDAccount::record().update(db, acc, was);
        RDTransaction::record().remove(db, {dao::Variant(tranId)});
    });
}

}  // namespace kd::schemes::rd
