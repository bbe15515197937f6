#pragma once
// The loan rules of a PPF account, kept once: the current posting applies
// them to the account as each loan event comes, and the back-dated posting
// and the recalculation replay them from the day the loan was taken.

#include <ppf/interest.h>
#include <ppf/records.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::schemes::ppf {

// The loan fields of PPF_Main the loan rules keep.
struct LoanBook {
    std::int32_t loanPoss = 0;  // 1 running, 2 settled
    LoanState state;
    std::int32_t intPayCnt = 0;
};
// The loan as it stands the day it is taken.
LoanBook LoanOnTaking(dao::Date date, dao::Currency amount);
// A repayment as a posting counts it: within 36 months it moves the last
// repayment; settling within 36 months charges the loan's own rate on the
// whole loan; at 36 months or more the balance is charged at 6 per cent
// from the last charge (or, never charged, the part repaid early at the
// loan's rate plus the balance before it at 6 per cent from the start).
void CountRepayment(LoanBook& loan, dao::Date date, dao::Currency amount, double loanPercent);
// A loan-interest payment: less than a rupee left is rounded to whole
// rupees (halves to even), never below 0.
void CountLoanIntPayment(LoanBook& loan, dao::Currency amount);

// The account's loan fields as a book, and a book written back into them.
LoanBook LoanBookOf(const PPFAccount& account);
void SetLoanBook(PPFAccount& account, const LoanBook& loan);

}  // namespace kd::schemes::ppf
