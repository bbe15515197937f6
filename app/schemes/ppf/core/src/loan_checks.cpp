/*
 * Works out what loan an account may take and what interest a repayment carries, and posts loans
 * and repayments. The calculations write nothing, and the posting functions do not call them, so
 * limits have to be checked beforehand. Both posting functions compare the date with the start of
 * the latest year and choose between the ordinary and the back-dated posting.
 */
#include <ppf/loan_checks.h>

#include <ppf/interest.h>
#include <ppf/ledger_rules.h>

#include <kd/data/account_closing.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <vector>

namespace kd::schemes::ppf {

namespace {

namespace LT = data::rules::PPFTranType;

int loanChkFirstYear(dao::Date date) { return FinYearStart(date.dateOnly()).year(); }

}  // namespace

std::optional<PPFYear> PPFLatestYear(std::int32_t ppfId, dao::Database& db)
{
    PPFYear year;
    if (!PPFYear::latest(db, ppfId, year)) return std::nullopt;
    return year;
}


dao::Currency PPFLoanPossible(const PPFAccount& account, dao::Date loanDate, dao::Database& db)
{
    if (account.passDate.isZero()) return {};
    const int loanYear = loanChkFirstYear(loanDate);
    const int n = loanYear - loanChkFirstYear(account.passDate);
    // Counted in financial years: an account passed in June 2020 can borrow from 1 April 2022 to
    // 31 March 2026.
    if (n < 2 || n > 5) return {};
    PPFYear before;
    if (!PPFYear::find(db, account.ppfId, dao::Date::fromYmd(loanYear - 1, 4, 1), before)) return {};
    // A new loan needs a financial year after the last repayment's.
    if (!account.lstRepayDate.isZero() && FinYearEndYear(loanDate) <= FinYearEndYear(account.lstRepayDate)) return {};
    // A quarter of the opening balance of the year before the loan's, in whole rupees with halves
    // going to the even one: 10,002 gives 2,500 and 10,006 gives 2,502.
    return dao::Currency::fromWhole(
        data::rules::divideHalfEven(before.openBal.units(), static_cast<__int128>(4) * dao::Currency::Scale));
}

dao::Currency PPFRepayInterest(dao::Currency balance, dao::Date loanStart, dao::Date repayDate, double loanPercent)
{
    const int months = data::rules::MonthsBetween(loanStart.dateOnly(), repayDate.dateOnly());
    if (months >= 36 || months < 0) return {};
    // One month is added to the count, so a repayment at 0 months bears one month's interest and
    // one at 35 bears 36. From 36 months on the result is zero.
    return LoanUnitsToRupees(LoanUnits(balance, months + 1, loanPercent));
}

bool PPFInterestPayOpen(dao::Date lstRepayDate, dao::Date payDate)
{
    if (lstRepayDate.isZero()) return false;
    return data::rules::MonthsBetween(lstRepayDate.dateOnly(), payDate.dateOnly()) <= 2;
}

std::int32_t PostPPFLoan(std::int32_t ppfId, dao::Date date, dao::Currency amount, dao::Database& db,
                         dao::Database& rates)
{
    // Comes first so that a refused date raises its error before anything is posted.
    data::raiseClosingRefusal(data::paidAheadRefusal(date, "Loan Date"), "PostPPFLoan");
    PPFTranRecord rec;
    rec.type = LT::LoanTaken;
    rec.ppfId = ppfId;
    rec.date = date.dateOnly();
    rec.amount = amount;
    rec.depoBy = 2;
    // Decided now, from the date posted: the ledger may have moved since it was typed.
    if (rec.date < GetLastFinYrB(ppfId, db)) return PostBackDatedTran(rec, db, rates);
    return PostPPFTran(rec, db, rates);
}

void PostPPFRepayment(PPFTranRecord details, dao::Currency loanRepay, dao::Currency intRepay, dao::Database& db,
                      dao::Database& rates)
{
    details.date = details.date.dateOnly();
    std::vector<PPFTranRecord> recs;
    for (const auto& [type, amount] : {std::pair{LT::LoanRepay, loanRepay}, std::pair{LT::LoanIntPay, intRepay}}) {
        if (amount <= dao::Currency()) continue;
        // Each part copies the shared details, changing only type and amount; a part of zero or
        // less is dropped.
        PPFTranRecord rec = details;
        rec.type = type;
        rec.amount = amount;
        recs.push_back(rec);
    }
    if (recs.empty()) return;
    if (details.date < GetLastFinYrB(details.ppfId, db)) {
        PostBackDatedTrans(recs, db, rates);
        return;
    }
    // One transaction around both parts, so that a failure in the interest posting also undoes the
    // repayment before it.
    dao::inTransaction(db.workspace(), {db}, [&] {
        for (const PPFTranRecord& rec : recs) PostPPFTran(rec, db, rates);
    });
}

}  // namespace kd::schemes::ppf
