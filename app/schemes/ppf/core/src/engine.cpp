#include <ppf/engine.h>

#include "ledger_walk.h"

#include <ppf/deposit.h>

#include <ppf/interest.h>
#include <ppf/ledger_rules.h>
#include <ppf/loan_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>

#include <dao/error.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <algorithm>
#include <map>

namespace kd::schemes::ppf {

namespace {

namespace PT = data::rules::PPFTranType;
using data::rules::AddMonths;

dao::Currency wholeRupees(dao::Currency c) { return c.roundedBankers(0); }

PPFAccount engineAccount(dao::Database& db, std::int32_t ppfId) { return walk_detail::accountOnFile(db, ppfId); }

// The year-end credits and deductions the engine re-makes. Dates are stored
// without a time, so "after the year's start" is from its second day.
void dropMachineRowsAfter(dao::Database& db, std::int32_t ppfId, dao::Date yearStart)
{
    db.execute("DELETE FROM PPF_Tran WHERE PPF_Idno = ? AND (Tran_Type = ? OR Tran_Type = ?) AND Tran_Date >= ?",
               dao::opt::FailOnError, {ppfId, PT::IntCredit, PT::LoanIntDeduction, yearStart.dateOnly().addDays(1)});
}

PPFTransaction addMachineRow(dao::Database& db, std::int32_t ppfId, dao::Date yearEnd, std::int16_t type,
                             dao::Currency amount)
{
    PPFTransaction t;
    t.ppfId = ppfId;
    t.tranDate = yearEnd;
    t.tranAmt = amount;
    t.tranType = type;
    t.depoBy = 2;
    t.finYear = std::to_string(yearEnd.year());
    t.machGen = true;
    PPFTransaction::record().insert(db, t);
    return t;
}

// As PPFYear::record().update(db, year) writes the row, every column,
// without reading it first (the first of its key, as a seek finds it).
void rewriteYear(dao::Database& db, const PPFYear& year)
{
    const data::Record<PPFYear>& r = PPFYear::record();
    const std::vector<dao::Variant> key = r.keyOf(year);
    std::vector<std::pair<std::string, dao::Variant>> where;
    for (std::size_t i = 0; i < key.size(); ++i) where.emplace_back(r.keyColumns()[i], key[i]);
    std::vector<std::pair<std::string, dao::Variant>> values;
    for (const auto& c : r.map().columns()) {
        if (!c.written || !c.value) continue;
        if (std::optional<dao::Variant> v = c.value(year)) values.emplace_back(c.name, std::move(*v));
    }
    if (db.editRow(r.table().name, values, where) == 0) data::record_detail::rowGone(r.table(), "update");
}

dao::Date firstOfNextMonth(dao::Date d) { return AddMonths(dao::Date::fromYmd(d.year(), d.month(), 1), 1); }

// The first year of an account whose ledger is still empty: the year of its
// pass date (of the posting when it was never passed), opening at 0.
PPFYear openFirstYear(dao::Database& db, const PPFAccount& account, dao::Date postingDate)
{
    PPFYear y;
    y.ppfId = account.ppfId;
    y.finYearB = FinYearStart(account.passDate.isZero() ? postingDate : account.passDate);
    y.finYearE = FinYearEnd(y.finYearB);
    PPFYear::record().insert(db, y);
    return y;
}

PPFYear nextYearAfter(const PPFYear& closed, dao::Currency openBal)
{
    PPFYear next;
    next.ppfId = closed.ppfId;
    next.finYearB = closed.finYearE.addDays(1);
    next.finYearE = FinYearEnd(next.finYearB);
    next.openBal = openBal;
    return next;
}

// The latest year re-closed and the account's total set from it.
void closeLatestYear(dao::Database& db, std::int32_t ppfId, dao::Database& rates)
{
    PPFYear year;
    if (!PPFYear::latest(db, ppfId, year)) return;
    const YearClose c = CloseFinYear(db, ppfId, year, rates, std::nullopt, false);
    const PPFAccount was = engineAccount(db, ppfId);
    PPFAccount account = was;
    account.totAmt = c.closing;
    walk_detail::writeLedgerAccount(db, account, was);
}

void applyToAccount(const PPFTranRecord& rec, dao::Currency a, dao::Currency nonBearing, PPFAccount& account,
                    dao::Database& rates)
{
    switch (rec.type) {
    case PT::Deposit:
    case kBringUpType:
        account.nonIntBarBal += nonBearing;
        break;
    case PT::LoanTaken:
        SetLoanBook(account, LoanOnTaking(rec.date, a));
        break;
    case PT::LoanRepay: {
        LoanBook loan = LoanBookOf(account);
        CountRepayment(loan, rec.date, a, PPFLoanPercent(account.loanStDate, rates));
        SetLoanBook(account, loan);
        break;
    }
    case PT::LoanIntPay: {
        LoanBook loan = LoanBookOf(account);
        CountLoanIntPayment(loan, a);
        SetLoanBook(account, loan);
        break;
    }
    default:
        break;
    }
    if (rec.type != kBringUpType) account.noOfUse += 1;
}

}  // namespace

PPFAccount walk_detail::accountOnFile(dao::Database& db, std::int32_t ppfId, const char* source)
{
    PPFAccount a;
    if (!PPFAccount::find(db, ppfId, a))
        dao::raise(dao::err::NoCurrentRecord, source, "PPF account " + std::to_string(ppfId) + " is gone.");
    return a;
}

void walk_detail::writeLedgerAccount(dao::Database& db, const PPFAccount& account, const PPFAccount& was)
{
    PPFAccount::record().update(db, account, was);
    zeroNullAmounts(db, was.ppfId);
}

void walk_detail::zeroNullAmounts(dao::Database& db, std::int32_t ppfId)
{
    db.execute("UPDATE PPF_Main SET Open_Amt = COALESCE(Open_Amt, 0), Mat_Amt = COALESCE(Mat_Amt, 0), "
               "Tot_Amt = COALESCE(Tot_Amt, 0), Non_IntBarBal = COALESCE(Non_IntBarBal, 0), "
               "PreMat_Amt = COALESCE(PreMat_Amt, 0), Misc_TDr = COALESCE(Misc_TDr, 0), "
               "Misc_TCr = COALESCE(Misc_TCr, 0), Loan_Amt = COALESCE(Loan_Amt, 0), Bal_Amt = COALESCE(Bal_Amt, 0), "
               "LstPayBal_Amt = COALESCE(LstPayBal_Amt, 0), Int_Bal = COALESCE(Int_Bal, 0), "
               "Misc_TotLnDr = COALESCE(Misc_TotLnDr, 0), Misc_TotLnCr = COALESCE(Misc_TotLnCr, 0) "
               "WHERE PPF_Idno = ? AND (Open_Amt IS NULL OR Mat_Amt IS NULL OR Tot_Amt IS NULL OR "
               "Non_IntBarBal IS NULL OR PreMat_Amt IS NULL OR Misc_TDr IS NULL OR Misc_TCr IS NULL OR "
               "Loan_Amt IS NULL OR Bal_Amt IS NULL OR LstPayBal_Amt IS NULL OR Int_Bal IS NULL OR "
               "Misc_TotLnDr IS NULL OR Misc_TotLnCr IS NULL)",
               dao::opt::FailOnError, {ppfId});
}

PPFTransaction walk_detail::postingRow(const PPFTranRecord& rec, dao::Date date, dao::Currency amount,
                                      dao::Currency chequeAmount)
{
    PPFTransaction t;
    t.ppfId = rec.ppfId;
    t.tranDate = date;
    t.tranAmt = amount;
    t.tranType = rec.type;
    t.depoBy = rec.depoBy;
    if (rec.depoBy >= 3) {
        t.bankSno = rec.bankSno;
        t.chkDate = rec.chkDate;
        t.chkAmt = chequeAmount;
        t.chkNo = rec.chkNo;
        t.chkBank = rec.chkBank;
    }
    t.finYear = std::to_string(date.year());
    t.chlnNo = rec.chlnNo;
    t.chlnDate = date;
    return t;
}

void walk_detail::countInYear(PPFYear& year, std::int32_t type, dao::Currency amount, dao::Date date,
                              bool addsWithdrawal)
{
    switch (type) {
    case PT::Deposit:
        year.depoCnt += 1;
        year.depoAmt += amount;
        break;
    case PT::LoanTaken:
        year.loanAvail = amount;
        year.loanRepay = dao::Currency();
        break;
    case PT::LoanRepay: year.loanRepay += amount; break;
    case PT::Withdrawal:
        year.wdrlAmt = addsWithdrawal ? year.wdrlAmt + amount : amount;
        year.wdrlDate = date;
        break;
    default: break;
    }
}

void walk_detail::markDefaultYear(PPFYear& year, dao::Date postingDate, std::int32_t tranId)
{
    year.depoAmt = MinYearDeposit(postingDate);
    year.pnltAmt = static_cast<std::int16_t>(DefaultFee(postingDate).units() / 10000);
    year.tranId = tranId;
}

YearClose CloseFinYear(dao::Database& db, std::int32_t ppfId, PPFYear& year, dao::Database& rates,
                       std::optional<dao::Currency> interest, bool yearEnded)
{
    return walk_detail::closeYear(db, ppfId, year, rates, interest, yearEnded, nullptr);
}

YearClose walk_detail::closeYear(dao::Database& db, std::int32_t ppfId, PPFYear& year, dao::Database& rates,
                                 std::optional<dao::Currency> interest, bool yearEnded, LedgerRows* rows)
{
    // A walk's held ledger tells when there is nothing to delete.
    const auto dropMachineRows = [&] {
        const dao::Date from = year.finYearB.dateOnly().addDays(1);
        if (rows && !rows->mayHoldMachineRows(ppfId, from)) return;
        dropMachineRowsAfter(db, ppfId, year.finYearB);
        if (rows) rows->machineRowsDropped(ppfId, from);
    };
    const auto addRow = [&](std::int16_t type, dao::Currency amount) {
        const PPFTransaction t = addMachineRow(db, ppfId, year.finYearE, type, amount);
        if (rows) rows->added(t);
    };
    dropMachineRows();

    // The walk's held row as it stands (nothing below changes it before the
    // charge's write); copied only for that write.
    std::optional<PPFAccount> read;
    const PPFAccount& was = rows ? rows->account(ppfId) : read.emplace(engineAccount(db, ppfId));
    dao::Currency loanInt;
    bool charged = false;
    if (!was.loanStDate.isZero() && !was.intDudDate.isZero() && was.intDudDate >= year.finYearE) {
        // Already charged through this year's end by an earlier close of it.
        loanInt = year.intDed;
    } else {
        loanInt = LoanUnitsToRupees(walk_detail::loanIntDueOf(was, year.finYearE, rates));
        charged = yearEnded && loanInt > dao::Currency();
    }
    dao::Currency yearInt;
    if (interest) {
        yearInt = *interest;
    } else {
        // The deduction is dated 31 March, so the walk takes it off March's
        // balance however often the year is closed; it is written again
        // after the credit, which keeps the lower number.
        if (loanInt > dao::Currency()) addRow(PT::LoanIntDeduction, loanInt);
        // The loan's deduction row leaves the account as read above. The
        // walk's year is as it wrote it, so not read back.
        walk_detail::yearInterestOf(year.finYearE, year.finYearB, ppfId, &was, yearInt, db, rates, rows,
                                    rows ? &year : nullptr);
        // Only that deduction came in since the rows were dropped.
        if (loanInt > dao::Currency()) dropMachineRows();
    }
    yearInt = wholeRupees(yearInt);

    year.depoInt = yearInt;
    year.intDed = loanInt;
    if (!year.isForzenCB) year.closeBal = YearClosingBalance(year.amounts());
    // The walk has its year as it wrote it: no need to read it first.
    if (rows) rewriteYear(db, year);
    else PPFYear::record().update(db, year);

    if (yearInt > dao::Currency()) addRow(PT::IntCredit, yearInt);
    if (loanInt > dao::Currency()) addRow(PT::LoanIntDeduction, loanInt);
    if (charged) {
        // Charged through March: the next charge starts with April, as after a
        // repayment, so no month is charged twice.
        PPFAccount account = was;
        account.intDudDate = firstOfNextMonth(year.finYearE);
        account.intBal = dao::Currency();
        walk_detail::writeLedgerAccount(db, account, was);
        if (rows) rows->forgetAccount();
    }
    return {yearInt, loanInt, year.closeBal};
}

void PostYrEndInt(std::int32_t ppfId, dao::Database& db, dao::Database& rates)
{
    dao::inTransaction(db.workspace(), [&] { closeLatestYear(db, ppfId, rates); });
}

namespace {

// The posting's own row, when it moves money; its number, else 0.
std::int32_t engineInsertPosting(dao::Database& db, const PPFTranRecord& rec)
{
    const dao::Currency a = rec.amount;
    if (rec.type == kBringUpType || wholeRupees(a) == dao::Currency()) return 0;
    PPFTransaction t = walk_detail::postingRow(rec, rec.date, wholeRupees(a) + rec.backPay, a + rec.penalty + rec.backPay);
    t.pnltAmt = rec.penalty;
    PPFTransaction::record().insert(db, t);
    return t.tranId;
}

// Closes every year ending before the posting's date and opens the next;
// true when a year was added. A deposit carrying a back payment pays what
// the missed years lack: they close on the minimum. Made good otherwise, a
// year closes on its own deposits and shows the minimum after.
bool engineCloseYearsBefore(dao::Database& db, dao::Database& rates, const PPFTranRecord& rec, std::int32_t written,
                            dao::Date firstMaturity, PPFYear& latest)
{
    const bool paysBack = rec.type == PT::Deposit && written != 0 && rec.backPay > dao::Currency() &&
                          rec.penalty > dao::Currency();
    bool yearsAdded = false;
    while (latest.finYearE < rec.date.dateOnly()) {
        const bool missed = IsMissedYear(db, rec.ppfId, latest, firstMaturity);
        if (missed && paysBack) latest.depoAmt = MinYearDeposit(rec.date);
        const YearClose c = CloseFinYear(db, rec.ppfId, latest, rates);
        if (missed) {
            walk_detail::markDefaultYear(latest, rec.date, written);
            PPFYear::record().update(db, latest);
        }
        latest = nextYearAfter(latest, c.closing);
        PPFYear::record().insert(db, latest);
        yearsAdded = true;
    }
    return yearsAdded;
}

// A deposit's part above the year's ceiling (all of it once deposits are
// no longer allowed): taken off `a` and returned, earning nothing.
dao::Currency engineNonBearingPart(dao::Database& db, const PPFTranRecord& rec, const PPFAccount& start,
                                   std::optional<PPFRewriteState>& staged, PPFYear& latest, dao::Currency& a)
{
    dao::Currency nonBearing;
    if (rec.type != PT::Deposit) return nonBearing;
    if (!DepositsAllowed(start.extension(), rec.date)) {
        nonBearing = a;
        a = dao::Currency();
        return nonBearing;
    }
    const std::string label = FinYearText(rec.date);
    if (staged && staged->count > 0 && label != staged->finYear) {
        latest.depoAmt = dao::Currency();
        PPFYear::record().update(db, latest);
        staged->count = 0;
    }
    const dao::Currency ceiling = MaxYearDeposit(rec.date);
    if (latest.depoAmt + a > ceiling) {
        nonBearing = latest.depoAmt + a - ceiling;
        a -= nonBearing;
    }
    if (staged) {
        staged->finYear = label;
        staged->count += 1;
    }
    return nonBearing;
}

// The interest-bearing amount `a` into the latest year's figures.
void engineAddToYear(dao::Database& db, const PPFTranRecord& rec, dao::Currency a, PPFYear& latest)
{
    if (a == dao::Currency()) return;
    walk_detail::countInYear(latest, rec.type, a, rec.date, false);
    PPFYear::record().update(db, latest);
}

// The split goes into the row before the year's interest walks it.
void engineSplitRow(dao::Database& db, const PPFTranRecord& rec, std::int32_t written, dao::Currency a,
                    dao::Currency nonBearing)
{
    if (nonBearing <= dao::Currency() || written == 0) return;
    PPFTransaction t;
    if (PPFTransaction::find(db, written, t)) {
        t.tranAmt = a + rec.backPay;  // the back payment stays with its deposit
        t.nonIntBarAmt = nonBearing;
        PPFTransaction::record().update(db, t);
    }
}

// The current posting. `closeNewYear`: a posting that adds years closes the
// new latest one too, as a posting into it would, so the ledger stands as
// the recalculation leaves it; the closure leaves its own year open, for a
// closed account earns nothing in it.
std::int32_t postCurrent(const PPFTranRecord& rec, dao::Database& db, dao::Database& rates, PPFRewriteState* rewrite,
                         bool closeNewYear)
{
    std::int32_t written = 0;
    // The rewriting's state moves only when the posting stays.
    std::optional<PPFRewriteState> staged;
    if (rewrite) staged = *rewrite;
    dao::inTransaction(db.workspace(), [&] {
        const PPFAccount start = engineAccount(db, rec.ppfId);
        PPFYear latest;
        if (!PPFYear::latest(db, rec.ppfId, latest)) latest = openFirstYear(db, start, rec.date);
        if (rec.date.dateOnly() < latest.finYearB)
            throw std::invalid_argument("PPF posting dated before the account's latest financial year");
        const dao::Date firstMaturity = FirstMaturity(start.extension());
        dao::Currency a = rec.amount;

        written = engineInsertPosting(db, rec);
        const bool yearsAdded = engineCloseYearsBefore(db, rates, rec, written, firstMaturity, latest);
        const dao::Currency nonBearing = engineNonBearingPart(db, rec, start, staged, latest, a);
        engineAddToYear(db, rec, a, latest);
        engineSplitRow(db, rec, written, a, nonBearing);

        // The loan fields before the year end, so its loan interest sees
        // the loan as this posting leaves it.
        const PPFAccount was = engineAccount(db, rec.ppfId);
        PPFAccount account = was;
        applyToAccount(rec, a, nonBearing, account, rates);
        walk_detail::writeLedgerAccount(db, account, was);

        if (a != dao::Currency() || (yearsAdded && closeNewYear)) closeLatestYear(db, rec.ppfId, rates);
    });
    if (rewrite) *rewrite = *staged;
    return written;
}

}  // namespace

std::int32_t PostPPFTran(const PPFTranRecord& rec, dao::Database& db, dao::Database& rates, PPFRewriteState* rewrite)
{
    return postCurrent(rec, db, rates, rewrite, true);
}

void PPFCloseCredit(std::int32_t ppfId, dao::Date creditDate, dao::Database& db)
{
    PPFYear latest;
    if (PPFYear::latest(db, ppfId, latest) && creditDate.dateOnly() < latest.finYearB) return;
    PPFTranRecord rec;
    rec.type = PT::IntCredit;
    rec.ppfId = ppfId;
    rec.date = creditDate.dateOnly();
    rec.depoBy = 2;
    rec.chkDate = rec.date;
    postCurrent(rec, db, kd::gdbRates, nullptr, false);
}

void PPFCloseEnd(std::int32_t ppfId, dao::Date closing, dao::Database& db)
{
    const dao::Date d = closing.dateOnly();
    const std::string ahead = " FROM PPF_Tran WHERE PPF_Idno = ? AND (Tran_Type = ? OR Tran_Type = ?) "
                              "AND Mach_Gen <> 0 AND Tran_Date > ?";
    const std::vector<dao::Variant> params{ppfId, PT::IntCredit, PT::LoanIntDeduction, d};
    dao::inTransaction(db.workspace(), [&] {
        PPFYear year;
        if (!PPFYear::latest(db, ppfId, year)) return;
        // A closing date on or after the year's end has nothing of it ahead.
        if (d < year.finYearB.dateOnly() || d >= year.finYearE.dateOnly()) return;
        if (data::longOf(data::firstValue(db, "SELECT Count(*)" + ahead, params)) == 0) return;
        db.execute("DELETE" + ahead, dao::opt::FailOnError, params);
        // The year stays open, as the closure's bring-up leaves a year it adds:
        // what it earned up to the closing day is in the amount paid.
        year.depoInt = dao::Currency();
        year.intDed = dao::Currency();
        if (!year.isForzenCB) year.closeBal = YearClosingBalance(year.amounts());
        PPFYear::record().update(db, year);
        const PPFAccount was = engineAccount(db, ppfId);
        PPFAccount account = was;
        account.totAmt = year.closeBal;
        walk_detail::writeLedgerAccount(db, account, was);
    });
}

std::string PPFBalanceSql(const std::string& ppfId, const std::string& currentYearEnd)
{
    // An empty amount counts as nothing, an empty year end as long past, as
    // the year's record reads them; no year, no balance. A running year's
    // interest is not yet the subscriber's.
    return "IFNULL((SELECT CASE WHEN y.Is_ForzenCB THEN IFNULL(y.Close_Bal, 0) ELSE IFNULL(y.Open_Bal, 0) + "
           "IFNULL(y.Depo_Amt, 0) + IFNULL(y.Loan_Repay, 0) - IFNULL(y.Wdrl_Amt, 0) - IFNULL(y.Loan_Avail, 0) + "
           "CASE WHEN y.FinYearE IS NULL OR y.FinYearE < " +
           currentYearEnd + " THEN IFNULL(y.Depo_Int, 0) ELSE 0 END END FROM PPF_FinYr AS y WHERE y.PPF_Idno = " +
           ppfId + " ORDER BY y.FinYearB DESC LIMIT 1), 0)";
}

dao::Currency GetPPFBalance(std::int32_t ppfId, dao::Date currentYearEnd, dao::Database& db)
{
    return GetPPFBalances({ppfId}, currentYearEnd, db).front();
}

std::vector<dao::Currency> GetPPFBalances(const std::vector<std::int32_t>& ppfIds, dao::Date currentYearEnd,
                                          dao::Database& db)
{
    std::vector<dao::Currency> out(ppfIds.size());
    static const std::string balance = PPFBalanceSql("k.column1", "?");
    // In pieces a statement's bound values always hold.
    constexpr std::size_t kPiece = 500;
    for (std::size_t from = 0; from < ppfIds.size(); from += kPiece) {
        const std::size_t to = std::min(ppfIds.size(), from + kPiece);
        std::string ids;
        std::vector<dao::Variant> params{dao::Variant(currentYearEnd.dateOnly())};
        for (std::size_t i = from; i < to; ++i) {
            ids += i == from ? "(?)" : ", (?)";
            params.emplace_back(ppfIds[i]);
        }
        dao::Recordset rs = db.openRecordset("SELECT k.column1 AS Id, " + balance + " AS Bal FROM (VALUES " + ids + ") AS k",
                                             dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        std::map<std::int32_t, dao::Currency> byId;
        for (; !rs.eof(); rs.moveNext()) byId.emplace(data::longOf(rs.value("Id")), data::curOf(rs.value("Bal")));
        rs.close();
        for (std::size_t i = from; i < to; ++i)
            if (const auto at = byId.find(ppfIds[i]); at != byId.end()) out[i] = at->second;
    }
    return out;
}

dao::Date GetLastFinYrB(std::int32_t ppfId, dao::Database& db)
{
    PPFYear y;
    return PPFYear::latest(db, ppfId, y) ? y.finYearB : dao::Date();
}

dao::Date GetLastFinYrE(std::int32_t ppfId, dao::Database& db)
{
    PPFYear y;
    return PPFYear::latest(db, ppfId, y) ? y.finYearE : dao::Date();
}

dao::Date GetLastFrozenFinYrB(std::int32_t ppfId, dao::Database& db)
{
    const std::vector<PPFYear> years = PPFYear::ofAccount(db, ppfId);  // by FinYearB
    const auto forced = std::find_if(years.rbegin(), years.rend(), [](const PPFYear& y) { return y.isForzenCB; });
    return forced == years.rend() ? dao::Date() : forced->finYearB.dateOnly();
}

}  // namespace kd::schemes::ppf
