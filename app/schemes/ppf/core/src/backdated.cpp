#include "ledger_walk.h"

#include <ppf/ledger_rules.h>

#include <kd/data/rules_codes.h>

#include <dao/error.h>

#include <algorithm>
#include <string>

namespace kd::schemes::ppf {

namespace {

namespace BT = data::rules::PPFTranType;

[[noreturn]] void backDatedRefused(const std::string& what) { dao::raise(dao::err::NoCurrentRecord, "PPF ledger", what); }

// The account and the posting's year; the year the walk starts from in
// `start` (a loan's own year for its repayments, the loan being replayed).
void backDatedRows(const PPFTranRecord& rec, PPFAccount& account, PPFYear& year, dao::Date& start, dao::Database& db)
{
    const std::int32_t id = rec.ppfId;
    const dao::Date date = rec.date.dateOnly();
    account = walk_detail::accountOnFile(db, id);
    if (!PPFYear::find(db, id, FinYearStart(date), year))
        backDatedRefused("PPF account " + std::to_string(id) + " has no financial year " + FinYearText(date) + ".");
    start = year.finYearB.dateOnly();
    if (rec.type == BT::LoanRepay || rec.type == BT::LoanIntPay) {
        if (account.loanStDate.isZero() || !PPFYear::record().exists(db, {id, FinYearStart(account.loanStDate)}))
            backDatedRefused("PPF account " + std::to_string(id) + " has no loan year.");
        start = std::min(start, FinYearStart(account.loanStDate));
    }
}

// A deposit bears interest only up to the year's ceiling, and none in an
// extension without deposits: the part that does not, taken off `amount`.
dao::Currency backDatedNonBearing(const PPFTranRecord& rec, const PPFAccount& account, const PPFYear& year,
                                  dao::Currency& amount)
{
    dao::Currency nonBearing;
    if (rec.type != BT::Deposit) return nonBearing;
    const dao::Date date = rec.date.dateOnly();
    if (!DepositsAllowed(account.extension(), date)) {
        nonBearing = amount;
        amount = dao::Currency();
        return nonBearing;
    }
    const dao::Currency ceiling = MaxYearDeposit(date);
    if (year.depoAmt + amount > ceiling) {
        nonBearing = year.depoAmt + amount - ceiling;
        amount -= nonBearing;
    }
    return nonBearing;
}

// The transaction row; its number.
std::int32_t backDatedInsert(const PPFTranRecord& rec, dao::Currency amount, dao::Currency nonBearing,
                             dao::Database& db)
{
    PPFTransaction t = walk_detail::postingRow(rec, rec.date.dateOnly(), amount.roundedBankers(0), amount);
    t.nonIntBarAmt = nonBearing;
    PPFTransaction::record().insert(db, t);
    return t.tranId;
}

// The rounded amount into its year's figures.
void backDatedAddToYear(const PPFTranRecord& rec, dao::Currency rounded, PPFYear& year, dao::Database& db)
{
    if (rounded == dao::Currency()) return;
    const PPFYear before = year;
    walk_detail::countInYear(year, rec.type, rounded, rec.date.dateOnly(), true);
    PPFYear::record().update(db, year, before);
}

// The account's counts; a loan taken replaces whatever loan it held.
void backDatedAccount(const PPFTranRecord& rec, dao::Currency rounded, dao::Currency nonBearing, PPFAccount account,
                      dao::Database& db)
{
    const PPFAccount was = account;
    if (rec.type == BT::LoanTaken) SetLoanBook(account, LoanOnTaking(rec.date.dateOnly(), rounded));
    account.nonIntBarBal += nonBearing;
    account.noOfUse += 1;
    walk_detail::writeLedgerAccount(db, account, was);
}

// Everything but the walk: the transaction row, its year, the loan taken.
// Answers the row's number and the year the walk starts from.
std::int32_t writeBackDated(const PPFTranRecord& rec, dao::Date& start, dao::Database& db)
{
    PPFAccount account;
    PPFYear year;
    backDatedRows(rec, account, year, start, db);
    dao::Currency amount = rec.amount;
    const dao::Currency nonBearing = backDatedNonBearing(rec, account, year, amount);
    const dao::Currency rounded = amount.roundedBankers(0);
    const std::int32_t tranId = backDatedInsert(rec, amount, nonBearing, db);
    backDatedAddToYear(rec, rounded, year, db);
    backDatedAccount(rec, rounded, nonBearing, account, db);
    return tranId;
}

}  // namespace

std::int32_t PostBackDatedTran(const PPFTranRecord& rec, dao::Database& db, dao::Database& rates,
                               const EditedCreditChoice& keep)
{
    return PostBackDatedTrans({rec}, db, rates, keep).front();
}

std::vector<std::int32_t> PostBackDatedTrans(const std::vector<PPFTranRecord>& recs, dao::Database& db,
                                             dao::Database& rates, const EditedCreditChoice& keep)
{
    std::vector<std::int32_t> written;
    if (recs.empty()) return written;
    walk_detail::withEditedCreditAnswers(db, keep, [&](const walk_detail::WalkOptions& answered) {
        written.clear();  // a dry run wrote them too
        dao::Date start;
        bool loanEvent = false;
        for (const PPFTranRecord& rec : recs) {
            if (rec.ppfId != recs.front().ppfId) backDatedRefused("Back-dated transactions of different accounts.");
            dao::Date from;
            written.push_back(writeBackDated(rec, from, db));
            start = start.isZero() ? from : std::min(start, from);
            loanEvent = loanEvent || rec.type == BT::LoanTaken || rec.type == BT::LoanRepay || rec.type == BT::LoanIntPay;
        }
        walk_detail::WalkOptions options = answered;
        options.addMissingYears = false;
        options.replayLoan = loanEvent;
        PPFAccount account;
        if (PPFAccount::find(db, recs.front().ppfId, account))
            walk_detail::replayForEditedDeduction(db, account, options, start);
        walk_detail::walkLedger(recs.front().ppfId, start, options, db, rates);
    });
    return written;
}

}  // namespace kd::schemes::ppf
