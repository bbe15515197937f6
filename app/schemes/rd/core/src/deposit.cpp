#include <rd/deposit.h>
#include <rd/deposit_run.h>
#include <rd/extensions.h>

#include <rd/rd_posting_util.h>

#include "deposit_sums_sql.h"

#include <kd/data/record_columns.h>
#include <kd/data/row_reads.h>

#include <kd/data/rules_ids.h>
#include <kd/data/rules_listcodes.h>
#include <rd/rules_rd.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace kd::schemes::rd {

namespace {

kit::ServiceSlot<RDRepaymentDialog> gRepaymentDialog{"rd::repaymentDialog"};

dao::Variant asSingle(dao::Currency c) { return static_cast<float>(c.toDouble()); }

// A row as (field, value) pairs, written with bound values.
using RowFields = std::vector<std::pair<std::string, dao::Variant>>;

// A deposit taken back frees the advance cheques it paid: every cheque of
// the deposit in one statement, as the cheques' record knows no key finer
// than the account.
void freeAdvanceCheque(dao::Database& db, std::int32_t rdId, std::int32_t tranId)
{
    db.execute("UPDATE RDAdvChq SET Deposit = 0, Deposit_Date = NULL, Tran_Idno = 0 WHERE RD_IdNo = ? AND Tran_Idno = ?",
               dao::opt::FailOnError, {rdId, tranId});
}

}  // namespace

kit::ServiceSlot<RDRepaymentDialog>& repaymentDialog() { return gRepaymentDialog; }

clsRDDeposit::clsRDDeposit(std::string workTable, dao::Database db) : db_(std::move(db)), workTable_(std::move(workTable)) {}

void clsRDDeposit::init(std::int32_t rdId, std::int32_t tranId, bool temp)
{
    rdId_ = rdId;
    tranId_ = tranId;
    temp_ = temp;
}

dao::Variant clsRDDeposit::account(const std::string& field) const
{
    dao::Database db = db_;
    RDAccount a;
    if (!RDAccount::find(db, rdId_, a)) return dao::Null;
    const dao::RowValues row = RDAccount::rowMap().toValues(a);
    const auto it = row.find(field);
    return it == row.end() ? dao::Variant(dao::Null) : it->second;
}

bool clsRDDeposit::IsDepositPeriod(dao::Date d, dao::Date passDate, const std::string& extnType)
{
    if (extnType.empty()) return true;
    dao::Date end = dao::dateAdd("yyyy", 5, passDate);
    if (d < end) return true;
    for (const RDExtension& e : ParseRDExtensions(extnType)) {
        end = dao::dateAdd("yyyy", e.years, end);
        if (d < end) return e.withDeposit;
    }
    return false;
}

const dao::RowMap<RDDepositSums>& RDDepositSums::rowMap()
{
    using S = RDDepositSums;
    static const dao::RowMap<S> map = dao::RowMap<S>()
                                          .add("RegularBal", &S::regular)
                                          .add("IrRegularBal", &S::irregular)
                                          .add("GapMonths", &S::gapMonths)
                                          .add(data::recDate("LastDate", &S::lastDate));
    return map;
}

RDDepositSums RDDepositTotals(dao::Database& db, std::int32_t rdId)
{
    return data::readFirstRow(db, detail::kDepositSumsSql, {rdId}, RDDepositSums::rowMap()).value_or(RDDepositSums{});
}

bool RDAccountWithDeposits(dao::Database& db, std::int32_t rdId, RDAccount& account, RDDepositSums& sums)
{
    dao::Recordset r = db.openRecordset(detail::accountWithDepositsSql(), dao::RecordsetType::ForwardOnly,
                                        dao::opt::ReadOnly, {rdId});
    const bool found = !r.eof();
    if (found) {
        RDAccount::rowMap().read(r, account);
        RDDepositSums::rowMap().read(r, sums);
    }
    r.close();
    return found;
}

void clsRDDeposit::RDDeposit(const RDDepositArgs& args) { post(args, nullptr); }

void clsRDDeposit::RDDeposit(const RDDepositArgs& args, const RDAccount& account) { post(args, &account); }

void clsRDDeposit::RDDeposit(const RDDepositArgs& args, const RDAccount& account, const RDDepositSums& sums)
{
    post(args, &account, &sums);
}

void clsRDDeposit::RDDeposit(const RDDepositArgs& args, const RDAccount& account, const RDDepositSums& sums,
                             RDDepositRun& run)
{
    post(args, &account, &sums, &run);
}

void clsRDDeposit::post(const RDDepositArgs& args, const RDAccount* account, const RDDepositSums* sums,
                        RDDepositRun* run)
{
    if (account && !db_.workspace().inTransaction())
        throw std::logic_error("clsRDDeposit: an account read by the caller needs the caller's transaction");
    if (account && account->rdId != rdId_)
        throw std::logic_error("clsRDDeposit: the account read is not the object's account");
    if (args.amount <= dao::Currency()) throw RDPostingRefused("Deposit amount should be more than zero.");
    RDDepositArgs work = args;
    work.toWorkCopy = args.toWorkCopy || temp_;
    if (work.toWorkCopy && workTable_.empty())
        throw std::logic_error("clsRDDeposit: a work copy was asked for without a work table");
    const std::int32_t before = tranId_;
    try {
        dao::inTransaction(db_.workspace(), {db_}, [&] { postInTransaction(work, account, sums, run); });
    } catch (...) {
        tranId_ = before;  // a number drawn for a row that was rolled back is no one's
        throw;
    }
    // Posted once: a second deposit on this object must not repeat them.
    repay_ = RDRepaymentAnswers{};
    bIntPayOrNot = false;
}

namespace {

// The deposit's own row: a re-post rewrites only what it sets and keeps the
// rest (the lot, the narration, the dishonour) as stored.
RDTransaction dpDepositRow(const RDTransaction& was, bool existing, std::int32_t rdId, const RDDepositArgs& args,
                           bool regular, int gap, const std::string& forMnth, const std::string& schedule,
                           dao::Date depo)
{
    const bool cheque = args.depoBy > 2;
    RDTransaction row = was;
    if (!existing) {
        row.rdId = rdId;
        row.tranType = RDTran::Deposit;
        row.narration.reset();
        row.oldTranAmt.reset();
        row.totalChequeAmount.reset();
        row.dueCollection = args.dueCollection;
    }
    row.tranDate = depo;
    row.tranAmt = regular ? args.amount : dao::Currency();
    row.irregularAmt = regular ? dao::Currency() : args.amount;
    row.gapMnth = gap;
    row.pnltAmt = args.penalty;
    row.rebateAmt = args.rebate;
    row.depoBy = args.depoBy;
    row.forMnth = forMnth;
    // Cash carries no cheque; a re-posted deposit that was a cheque loses it.
    row.chkNo = cheque ? args.chequeNo : std::string();
    row.chkDate = cheque ? args.chequeDate.dateOnly() : dao::Date();
    row.chkBank = cheque ? args.bank : std::string();
    row.scheduleNo = schedule;
    row.isPdc = cheque && args.postDated;
    row.bankSno = cheque ? args.bankSno : 0;
    if (cheque && args.totalChequeAmount) row.totalChequeAmount = *args.totalChequeAmount;
    if (!cheque) row.totalChequeAmount.reset();
    row.chqRecDate = args.advanceChequeNo ? args.chequeReceived.dateOnly() : dao::Date();
    return row;
}

// A new deposit pays the month that is due now, read inside the posting's
// transaction: another workstation may have paid the month the caller showed
// since it read the account, and that month is not paid twice.
void dpRefuseUnlessDueNow(dao::Date due, const RDAccount& acc)
{
    const dao::Date dueNow = acc.fupDate;
    const std::int64_t paidNow = acc.denoCnt;
    if (due.year() != dueNow.year() || due.month() != dueNow.month())
        throw RDPostingRefused("The deposit was not saved: the account has changed since it was shown. Its next due "
                               "date is now " + dueNow.toDmy() + " with " + std::to_string(paidNow) +
                               " instalments paid, not " + due.toDmy() +
                               " (another deposit was taken meanwhile). Show the account again.");
}

// The posted row's columns its copy in the work table shares.
RowFields dpWorkFields(const RDTransaction& row, const RDDepositArgs& args,
                                const dao::Variant& dueCollection)
{
    const bool cheque = args.depoBy > 2;
    return {
        {"RD_Idno", row.rdId},
        {"Tran_Idno", row.tranId},
        {"Tran_Date", row.tranDate},
        {"Tran_Amt", row.tranAmt},
        {"IrRegular_Amt", row.irregularAmt},
        {"Gap_Mnth", row.gapMnth},
        {"Tran_Type", static_cast<int>(RDTran::Deposit)},
        {"Pnlt_Amt", asSingle(args.penalty)},
        {"Rebate_Amt", asSingle(args.rebate)},
        {"Depo_By", static_cast<int>(args.depoBy)},
        {"Due_Collection", dueCollection},
        {"For_Mnth", row.forMnth.value_or(std::string())},
        {"Chk_No", cheque ? dao::Variant(args.chequeNo) : dao::Variant("")},
        {"Chk_Date", cheque ? dao::Variant(args.chequeDate.dateOnly()) : dao::Variant(dao::Null)},
        {"Chk_Bank", cheque ? dao::Variant(args.bank) : dao::Variant("")},
    };
}

// The deposit's copy in the window's work table, rewritten or added; the
// table is the calling window's, named at run time, with no record of its own.
void dpCopyToWork(dao::Database& db, const std::string& workTable, std::int32_t tranId, RowFields fields,
                  dao::Date due)
{
    if (db.editRow(workTable, fields, {{"Tran_Idno", tranId}}) > 0) return;
    fields.emplace_back("DtDueOn", due);
    fields.emplace_back("Form_Grp", 0);
    db.addRow(workTable, fields);
}

// The rows' totals as read with the account, this deposit added: the same
// figures as summing them again now, the stored ones mended where they had
// gone astray. A re-post changes a row already summed: summed again.
posting::DepositTotals dpTotalsWith(dao::Database& db, const RDAccount& acc, std::int64_t deno,
                                    const RDDepositSums* sums, bool existing, const RDTransaction& row)
{
    posting::DepositTotals totals;
    if (sums && !existing) {
        totals.derived.regularBal = sums->regular + row.tranAmt;
        totals.derived.irregularBal = sums->irregular + row.irregularAmt;
        totals.derived.gapMonths = sums->gapMonths + row.gapMnth;
        totals.lastDate = std::max(sums->lastDate, row.tranDate);
        posting::deriveDepositCounts(totals, deno, acc.passDate, acc.openDate);
    } else {
        totals = posting::depositTotals(db, row.rdId, deno, acc.passDate, acc.openDate);
    }
    return totals;
}

// A repayment or withdrawal-interest row paid with the deposit, by the
// repayment's own instrument.
void dpAddWithdrawalRow(dao::Database& db, std::int32_t rdId, const RDRepaymentAnswers& repay,
                        const std::string& schedule, dao::Date depo, std::uint8_t type, dao::Currency amount)
{
    RDTransaction row = posting::withdrawalRow(rdId, type);
    row.tranDate = depo;
    row.tranAmt = amount;
    row.depoBy = repay.depoBy;
    row.scheduleNo = schedule;
    if (repay.depoBy > 2) {
        row.chkNo = repay.chequeNo;
        row.chkDate = repay.chequeDate.dateOnly();
        row.chkBank = repay.bank;
        row.bankSno = repay.bankSno;
    }
    RDTransaction::record().insert(db, row);
}

// The instalment of the withdrawal repaid with the deposit.
void dpPostRepayment(dao::Database& db, std::int32_t rdId, const RDRepaymentAnswers& repay,
                     const std::string& schedule, dao::Date depo)
{
    const RDAccount was = posting::accountRow(db, rdId);
    if (was.wdrlDate.isZero()) throw RDPostingRefused("The account has no withdrawal to repay.");
    RDAccount a = was;
    a.wdrlBal = was.wdrlBal - repay.repaid;
    a.wdrlPoss = was.wdrlPoss + repay.repaid;
    a.lstInst = was.lstInst + 1;
    if (was.noOfInst == 0) {
        a.noOfInst = repay.instalments;
        a.instAmt = repay.instalmentAmount;
    }
    if (!repay.interestDate.isZero()) {
        a.wdIntDate = repay.interestDate.dateOnly();
        a.wdIntBal = repay.interestBalance;
    }
    RDAccount::record().update(db, a, was);
    dpAddWithdrawalRow(db, rdId, repay, schedule, depo, RDTran::Repayment, repay.repaid);
}

// The withdrawal's interest paid with the deposit closes the withdrawal.
void dpCloseWithdrawal(dao::Database& db, std::int32_t rdId, const RDRepaymentAnswers& repay,
                       const std::string& schedule, dao::Date depo)
{
    const RDAccount a = posting::accountRow(db, rdId);
    if (a.wdrlDate.isZero()) return;
    dao::Currency interest = repay.interest;
    if (a.wdIntDate < depo) interest = GetRDWdrlInterest(rdId, depo, db);
    // The withdrawal is closed: its fields empty.
    RDAccount closed = a;
    closed.noOfInst = 0;
    closed.instAmt = dao::Currency();
    closed.wdIntDate = dao::Date();
    closed.wdIntBal = dao::Currency();
    closed.wdrlDate = dao::Date();
    closed.lstInst = 0;
    closed.wdrlAmt = dao::Currency();
    closed.wdrlBal = dao::Currency();
    RDAccount::record().update(db, closed, a);
    dpAddWithdrawalRow(db, rdId, repay, schedule, depo, RDTran::WdrlInterest, interest);
}

}  // namespace

void clsRDDeposit::postInTransaction(const RDDepositArgs& args, const RDAccount* account, const RDDepositSums* sums,
                                     RDDepositRun* run)
{
    using namespace posting;
    // The account's fields this posting uses, read once.
    if (args.refuseAhead) refuseAfterToday(args.depoDate, kDepoDateAhead);
    const RDAccount acc = account ? *account : accountRow(db_, rdId_);
    refuseUnlessOpen(acc);
    const std::int64_t deno = acc.deno.units() / dao::Currency::Scale;
    const std::string schedule = acc.scheduleNo;
    const std::string acntNo = sisAccountNumber(acc);
    dao::Date matDate = acc.matDate;
    dao::Currency wdrlPoss = acc.wdrlPoss;

    const dao::Date due = args.dueDate.dateOnly();
    const dao::Date depo = args.depoDate.dateOnly();

    bool existing = false;
    // A deposit posted again keeps the collection due stored with it: what
    // was received against it since is not undone by an edit of the row.
    dao::Variant dueCollection = args.dueCollection;
    RDTransaction was;
    if (tranId_ != 0 && RDTransaction::find(db_, tranId_, was)) {
        if (was.rdId != rdId_ || was.tranType != RDTran::Deposit)
            throw RDPostingRefused("Transaction " + std::to_string(tranId_) + " is not a deposit of this account.");
        existing = true;
        // Take back what the deposit did before posting it again.
        matDate = moveMaturity(matDate, -was.gapMnth);
        wdrlPoss -= was.tranAmt + was.irregularAmt;
        dueCollection = was.dueCollection ? dao::Variant(*was.dueCollection) : dao::Variant(dao::Null);
        freeAdvanceCheque(db_, rdId_, tranId_);
    }
    if (!existing) dpRefuseUnlessDueNow(due, acc);
    const bool regular = IsDepositPeriod(depo, acc.passDate, acc.extnType);
    const int gap = args.defaultOption == 1 ? std::max(0, monthsBetween(due, depo)) : 0;
    const std::string forMnth =
        data::rules::GetRDForMnth(due, dao::Currency::fromWhole(deno), args.amount, static_cast<std::uint8_t>(gap));

    RDTransaction row = dpDepositRow(was, existing, rdId_, args, regular, gap, forMnth, schedule, depo);
    if (existing) {
        RDTransaction::record().update(db_, row, was);
    } else {
        if (run) run->addTransaction(row);
        else RDTransaction::record().insert(db_, row);
        tranId_ = row.tranId;
    }

    if (args.toWorkCopy) dpCopyToWork(db_, workTable_, tranId_, dpWorkFields(row, args, dueCollection), due);

    // The account: maturity by the gap, the withdrawable base by the whole
    // deposit, counters and due date from the deposits.
    matDate = moveMaturity(matDate, gap);
    wdrlPoss += args.amount;
    const DepositTotals totals = dpTotalsWith(db_, acc, deno, sums, existing, row);
    const RDDerived& d = totals.derived;
    RDAccount posted = acc;
    posted.matDate = matDate;
    posted.wdrlPoss = wdrlPoss;
    posted.regularBal = d.regularBal;
    posted.irregularBal = d.irregularBal;
    posted.denoCnt = d.denoCnt;
    posted.fupDate = d.fupDate;
    posted.dltCalc = totals.lastDate;
    if (run) run->postAccount(posted, acc);
    else RDAccount::record().update(db_, posted, acc);
    const dao::Date fup = d.fupDate;

    // A re-post may pay fewer months than before.
    if (existing) settleStandingDues(db_, fup, acntNo, false);
    if (run) run->settleDues(fup, acntNo);
    else settleStandingDues(db_, fup, acntNo, true);

    if (args.advanceChequeNo) useAdvanceCheque(db_, rdId_, tranId_, depo, *args.advanceChequeNo);

    if (repay_.repaid > dao::Currency()) dpPostRepayment(db_, rdId_, repay_, schedule, depo);
    if (bIntPayOrNot) dpCloseWithdrawal(db_, rdId_, repay_, schedule, depo);
}

void clsRDDeposit::RDDeleteDeposit(bool fromWorkCopy)
{
    fromWorkCopy = fromWorkCopy || temp_;
    if (fromWorkCopy && workTable_.empty())
        throw std::logic_error("clsRDDeposit: a work copy was named without a work table");
    dao::inTransaction(db_.workspace(), {db_}, [&] { deleteInTransaction(fromWorkCopy); });
}

void clsRDDeposit::deleteInTransaction(bool fromWorkCopy)
{
    using namespace posting;
    const RDAccount acc = accountRow(db_, rdId_);
    refuseUnlessOpen(acc);
    if (acc.openingTranId == tranId_)
        throw RDPostingRefused("The opening deposit goes only with its account.");
    const std::string acntNo = sisAccountNumber(acc);

    RDTransaction row;
    if (!RDTransaction::find(db_, tranId_, row) || row.rdId != rdId_) throw RDPostingRefused("The deposit is not on file.");
    if (row.tranType != RDTran::Deposit) throw RDPostingRefused("Only a deposit can be removed here.");
    const int gap = row.gapMnth;
    const dao::Currency whole = row.tranAmt + row.irregularAmt;

    RDTransaction::record().remove(db_, {dao::Variant(tranId_)});
    // The work table, named at run time, has no record to remove it through.
    if (fromWorkCopy)
        db_.execute("DELETE FROM " + dao::bracketName(workTable_) + " WHERE Tran_Idno = ?", dao::opt::FailOnError, {tranId_});
    RDAccount taken = acc;
    taken.matDate = posting::moveMaturity(acc.matDate, -gap);
    taken.wdrlPoss = acc.wdrlPoss - whole;
    RDAccount::record().update(db_, taken, acc);
    settleStandingDues(db_, rewriteAccountFromDeposits(db_, rdId_).fupDate, acntNo, false);
    freeAdvanceCheque(db_, rdId_, tranId_);
}

void clsRDDeposit::WdrlRepay(dao::Date depoDate)
{
    using namespace posting;
    if (dao::anyTransactionOpen())
        throw std::logic_error("clsRDDeposit::WdrlRepay: the repayment is asked for before the deposit's transaction");
    const RDAccount a = accountRow(db_, rdId_);
    const bool open = !a.wdrlDate.isZero();
    const dao::Currency due = a.wdrlBal + a.wdIntBal;
    if (!open || due <= dao::Currency()) return;
    RDRepaymentDialog* dialog = repaymentDialog().get();
    if (!dialog) return;
    RDRepaymentAnswers answers;
    repay_ = dialog->ask(rdId_, depoDate.dateOnly(), answers) ? answers : RDRepaymentAnswers{};
}

}  // namespace kd::schemes::rd
