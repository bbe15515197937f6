// The loan rules a back-dated loan event replays: repayments within and
// after 36 months, and loan-interest payments leaving less than a rupee.
#include "ppf_fixture.h"

#include <ppf/recalc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

// Puts a loan into a given state in memory, applies one repayment or one interest payment to it
// and compares the fields left behind. Dates and amounts come from text. Empty text gives the zero
// date, which stands for no repayment or no charge so far; any other text has to parse, because
// the result is dereferenced at once.
dao::Date lrDate(const std::string& text) { return text.empty() ? dao::Date() : *dao::Date::fromDmy(text); }
dao::Currency lrAmount(const std::string& text) { return *dao::Currency::parse(text); }

TEST(PPFLoanRules, ARepaymentAsAPostingCountsIt)
{
    struct Case {
        const char* what;
        // The loan before the repayment.
        const char* taken;
        const char* loanAmt;
        const char* balAmt;
        const char* lstRepay;
        const char* lstPayBal;
        const char* intDud;
        // Interest is held in units of amount x months x per cent, so 1200 units (12 months x 100)
        // make one rupee: 110000 units are about 91.67 rupees.
        const char* intBal;
        double percent;
        // The repayment.
        const char* date;
        const char* amount;
        // The loan after it.
        const char* wantBal;
        const char* wantLstRepay;
        const char* wantLstPayBal;
        const char* wantIntDud;
        const char* wantIntBal;
        // A loan starts at 1. The rows that charge interest expect 2, even where 4000 is still
        // owed; the row without a charge stays at 1.
        int wantPoss;
    };
    // The months of the loan and of the settlement both count. May 2004 to March 2005 is 11
    // months: 10000 x 11 x 1 = 110000. June 2003 to August 2006 is 39: 6000 x 39 x 6 = 1404000,
    // plus 4000 x 24 x 1 = 96000 for the part repaid in May 2005, gives 1500000. The last row
    // charges 6000 x 5 x 6 = 180000.
    const std::vector<Case> cases{
        {"settled at 10 months: 11 months of the whole loan at 1 per cent", "15/05/2004", "10000", "10000", "", "10000",
         "", "0", 1.0, "10/03/2005", "10000", "0", "10/03/2005", "0", "01/04/2005", "110000", 2},
        {"settled at 38 months: the early part at 1 per cent, the balance at 6", "10/06/2003", "10000", "6000",
         "05/05/2005", "6000", "", "0", 1.0, "20/08/2006", "6000", "0", "05/05/2005", "6000", "01/09/2006", "1500000",
         2},
        {"part repaid within 36 months: only the last repayment moves", "10/06/2010", "10000", "10000", "", "10000", "",
         "0", 2.0, "15/01/2011", "4000", "6000", "15/01/2011", "6000", "", "0", 1},
        {"settled at 21 months at the loan's 2 per cent", "10/06/2012", "10000", "10000", "", "10000", "", "0", 2.0,
         "20/03/2014", "10000", "0", "20/03/2014", "0", "01/04/2014", "440000", 2},
        {"past 36 months after a charge: 6 per cent on the 6000 owed since it, April to September", "10/06/2003",
         "10000", "6000", "05/05/2005", "6000", "01/04/2007", "0", 1.0, "20/08/2007", "2000", "4000", "05/05/2005",
         "6000", "01/09/2007", "180000", 2},
    };
    for (const Case& c : cases) {
        LoanBook loan = LoanOnTaking(lrDate(c.taken), lrAmount(c.loanAmt));
        // Brings the new loan forward to its state just before the repayment; the start date and
        // the loan amount stay as LoanOnTaking set them.
        loan.state.balAmt = lrAmount(c.balAmt);
        loan.state.lstRepayDate = lrDate(c.lstRepay);
        loan.state.lstPayBalAmt = lrAmount(c.lstPayBal);
        loan.state.intDudDate = lrDate(c.intDud);
        loan.state.intBal = lrAmount(c.intBal);
        CountRepayment(loan, lrDate(c.date), lrAmount(c.amount), c.percent);
        EXPECT_EQ(loan.state.balAmt, lrAmount(c.wantBal)) << c.what;
        // Past 36 months a repayment leaves this date and the balance beside it alone, so
        // 05/05/2005 and 6000 stand even when the loan is settled.
        EXPECT_EQ(loan.state.lstRepayDate, lrDate(c.wantLstRepay)) << c.what;
        EXPECT_EQ(loan.state.lstPayBalAmt, lrAmount(c.wantLstPayBal)) << c.what;
        EXPECT_EQ(loan.state.intDudDate, lrDate(c.wantIntDud)) << c.what;
        EXPECT_EQ(loan.state.intBal, lrAmount(c.wantIntBal)) << c.what;
        EXPECT_EQ(loan.loanPoss, c.wantPoss) << c.what;
        EXPECT_EQ(loan.state.loanAmt, lrAmount(c.loanAmt)) << c.what;
    }
}

TEST(PPFLoanRules, AnInterestPaymentLeavesWholeRupeesBelowOneRupee)
{
    struct Case {
        const char* intBal;
        const char* paid;
        const char* want;
    };
    // 90 rupees are 108000 units and leave 2000, over 1200, so nothing is rounded. 91 leave 800,
    // 92 would leave -400, and 100 out of 120600 leave 600.
    const std::vector<Case> cases{
        {"110000", "90", "2000"},  // more than a rupee left: kept as it is
        {"110000", "91", "1200"},  // 800 units round up to one rupee
        {"110000", "92", "0"},     // below 0
        {"120600", "100", "0"},    // exactly half a rupee goes to the even 0
        {"120000", "99", "1200"},  // exactly one rupee left stays
    };
    for (const Case& c : cases) {
        LoanBook loan = LoanOnTaking(lrDate("15/05/2004"), lrAmount("10000"));
        loan.state.intBal = lrAmount(c.intBal);
        loan.intPayCnt = 2;
        CountLoanIntPayment(loan, lrAmount(c.paid));
        EXPECT_EQ(loan.state.intBal, lrAmount(c.want)) << c.intBal << " less " << c.paid;
        EXPECT_EQ(loan.intPayCnt, 3);
        EXPECT_EQ(loan.state.balAmt, lrAmount("10000"));
    }
}

TEST(PPFLoanRules, ALoanTakenStartsAfresh)
{
    const LoanBook loan = LoanOnTaking(lrDate("15/05/2004"), lrAmount("8000"));
    EXPECT_EQ(loan.loanPoss, 1);
    EXPECT_EQ(loan.state.loanStart, lrDate("15/05/2004"));
    EXPECT_EQ(loan.state.balAmt, lrAmount("8000"));
    // With no repayment yet, the balance after the last one is the whole loan.
    EXPECT_EQ(loan.state.lstPayBalAmt, lrAmount("8000"));
    EXPECT_TRUE(loan.state.lstRepayDate.isZero());
    EXPECT_TRUE(loan.state.intDudDate.isZero());
    EXPECT_EQ(loan.state.intBal, dao::Currency());
    EXPECT_EQ(loan.intPayCnt, 0);
}

}  // namespace
}  // namespace kd::schemes::ppf
