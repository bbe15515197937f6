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

// Everything but the walk: the transaction row, its year, the loan taken.
// Answers the row's number and the year the walk starts from.
std::int32_t writeBackDated(const PPFTranRecord& rec, dao::Date& start, dao::Database& db)
{
    const std::int32_t id = rec.ppfId;
    const dao::Date date = rec.date.dateOnly();
    PPFAccount account;
    if (!PPFAccount::find(db, id, account)) backDatedRefused("PPF account " + std::to_string(id) + " is gone.");
    PPFYear year;
    if (!PPFYear::find(db, id, FinYearStart(date), year))
        backDatedRefused("PPF account " + std::to_string(id) + " has no financial year " + FinYearText(date) + ".");
    start = year.finYearB.dateOnly();
    if (rec.type == BT::LoanRepay || rec.type == BT::LoanIntPay) {
        // The loan is replayed from its own year.
        if (account.loanStDate.isZero() || !PPFYear::record().exists(db, {id, FinYearStart(account.loanStDate)}))
            backDatedRefused("PPF account " + std::to_string(id) + " has no loan year.");
        start = std::min(start, FinYearStart(account.loanStDate));
    }

    // A deposit bears interest only up to the year's ceiling, and none in
    // an extension without deposits.
    dao::Currency amount = rec.amount;
    dao::Currency nonBearing;
    if (rec.type == BT::Deposit) {
        if (DepositsAllowed(account.extension(), date)) {
            const dao::Currency ceiling = MaxYearDeposit(date);
            if (year.depoAmt + amount > ceiling) {
                nonBearing = year.depoAmt + amount - ceiling;
                amount -= nonBearing;
            }
        } else {
            nonBearing = amount;
            amount = dao::Currency();
        }
    }
    const dao::Currency rounded = amount.roundedBankers(0);

    PPFTransaction t;
    t.ppfId = id;
    t.tranDate = date;
    t.tranAmt = rounded;
    t.nonIntBarAmt = nonBearing;
    t.tranType = rec.type;
    t.depoBy = rec.depoBy;
    if (rec.depoBy >= 3) {
        t.bankSno = rec.bankSno;
        t.chkNo = rec.chkNo;
        t.chkDate = rec.chkDate;
        t.chkAmt = amount;
        t.chkBank = rec.chkBank;
    }
    t.finYear = std::to_string(date.year());
    t.chlnNo = rec.chlnNo;
    t.chlnDate = date;
    PPFTransaction::record().insert(db, t);

    if (rounded != dao::Currency()) {
        const PPFYear before = year;
        switch (rec.type) {
        case BT::Deposit:
            year.depoCnt += 1;
            year.depoAmt += rounded;
            break;
        case BT::LoanTaken:
            year.loanAvail = rounded;
            year.loanRepay = dao::Currency();
            break;
        case BT::LoanRepay: year.loanRepay += rounded; break;
        case BT::Withdrawal:
            year.wdrlAmt += rounded;
            year.wdrlDate = date;
            break;
        default: break;
        }
        PPFYear::record().update(db, year, before);
    }

    const PPFAccount was = account;
    if (rec.type == BT::LoanTaken) {
        // A loan taken replaces whatever loan the account held.
        const LoanBook loan = LoanOnTaking(date, rounded);
        account.loanPoss = loan.loanPoss;
        account.loanStDate = loan.state.loanStart;
        account.loanAmt = loan.state.loanAmt;
        account.balAmt = loan.state.balAmt;
        account.lstPayBalAmt = loan.state.lstPayBalAmt;
        account.lstRepayDate = dao::Date();
        account.intBal = dao::Currency();
        account.intDudDate = dao::Date();
        account.intPayCnt = 0;
    }
    account.nonIntBarBal += nonBearing;
    account.noOfUse += 1;
    walk_detail::writeLedgerAccount(db, account, was);
    return t.tranId;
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
