// What the loan windows work out before posting (loan possible, a
// discontinued account, the interest on a clearing repayment, the window
// for paying interest alone) and the repayment posted with its interest as
// one transaction, current or back-dated.
#include "ppf_fixture.h"
#include "edited_choice_double.h"

#include <ppf/engine.h>
#include <ppf/loan_checks.h>
#include <ppf/recalc.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

namespace LT = data::rules::PPFTranType;

dao::Date lcDate(const std::string& text) { return text.empty() ? dao::Date() : *dao::Date::fromDmy(text); }
dao::Currency lcAmount(const std::string& text) { return *dao::Currency::parse(text); }

class PPFLoanChecks : public testing::PPFFilesAt8 {
protected:
    void SetUp() override
    {
        PPFFilesAt8::SetUp();
        addRate("01/12/2011", 8.6, 2);
    }
    // The account and its years (a recalculation re-makes the machine rows under new numbers).
    static std::vector<std::string> lcLedger()
    {
        std::vector<std::string> out;
        for (const auto& [table, order] : std::vector<std::pair<const char*, const char*>>{
                 {"PPF_Main", "PPF_Idno"}, {"PPF_FinYr", "PPF_Idno, FinYearB"}})
            for (const auto& r : rowsOf(table, order)) out.push_back(r);
        return out;
    }
    // Passed 10/06/2008 with 10000, 10000 more each May to 2010, a loan of
    // 2000 on 15/05/2010 (its 3rd year).
    static std::int32_t lcAccountWithLoan()
    {
        const std::int32_t id = seedAccount("10/06/2008", "31/03/2024");
        seedYear(id, "01/04/2008", "0");
        for (const char* d : {"10/06/2008", "10/05/2009", "10/05/2010"}) PostPPFTran(posting(id, LT::Deposit, d, "10000"));
        PostPPFLoan(id, lcDate("15/05/2010"), lcAmount("2000"));
        return id;
    }
    static PPFTranRecord lcCheque(std::int32_t id, const std::string& date)
    {
        PPFTranRecord r;
        r.ppfId = id;
        r.date = lcDate(date);
        r.depoBy = 3;
        r.chkBank = "State Bank";
        r.chkNo = "445566";
        r.chkDate = lcDate(date);
        r.bankSno = -1;
        return r;
    }
    // "type date amount depoBy chkNo" of the account's rows made by hand.
    static std::vector<std::string> lcLoanRows(std::int32_t id)
    {
        std::vector<std::string> out;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
            if (t.tranType == LT::LoanRepay || t.tranType == LT::LoanIntPay)
                out.push_back(std::to_string(t.tranType) + " " + t.tranDate.toDmy() + " " + t.tranAmt.toString() + " " +
                              std::to_string(t.depoBy) + " " + t.chkNo.value_or(""));
        return out;
    }
};

TEST_F(PPFLoanChecks, LoanPossibleIsAQuarterOfTheOlderBalanceInTheThirdToSixthYear)
{
    PPFAccount a;
    a.ppfId = 5;
    a.passDate = lcDate("10/06/2005");  // 2005-06 is its 1st year
    for (const auto& [begin, open] : std::vector<std::pair<const char*, const char*>>{
             {"01/04/2005", "0"}, {"01/04/2006", "5000"}, {"01/04/2007", "10002"}, {"01/04/2009", "10006"},
             {"01/04/2010", "20000"}, {"01/04/2011", "30000"}})
        seedYear(5, begin, open);
    struct Case {
        const char* loanDate;
        const char* lstRepay;
        const char* want;
    };
    for (const Case& c : std::vector<Case>{
             {"31/03/2007", "", "0"},          // 2nd year
             {"31/03/2008", "", "1250"},       // 3rd year
             {"01/04/2008", "", "2500"},       // 4th year: 10002 / 4 = 2500.5, halves to even
             {"15/05/2009", "", "0"},          // 5th year: no 2008-09 row
             {"20/09/2010", "", "2502"},       // 6th year: 10006 / 4 = 2501.5
             {"01/04/2011", "", "0"},          // 7th year
             {"20/09/2010", "01/04/2010", "0"},   // repaid in the same year
             {"20/09/2010", "31/03/2010", "2502"},  // repaid the year before
         }) {
        a.lstRepayDate = lcDate(c.lstRepay);
        EXPECT_EQ(PPFLoanPossible(a, lcDate(c.loanDate), kd::gdbPos), lcAmount(c.want)) << c.loanDate << " " << c.lstRepay;
    }
}

TEST(PPFLoanChecksPure, ADateAfterTheLatestYearFindsTheAccountDiscontinuedBelowThatYearsMinimum)
{
    struct Case {
        const char* latestB;
        const char* depo;
        const char* date;
        bool want;
    };
    for (const Case& c : std::vector<Case>{
             {"01/04/2001", "100", "10/05/2002", false},    // minimum 100 before 15/11/2002
             {"01/04/2001", "99.99", "10/05/2002", true},
             {"01/04/2003", "499", "10/05/2004", true},     // minimum 500 from 15/11/2002
             {"01/04/2003", "500", "31/03/2005", false},
             {"01/04/2003", "0", "31/03/2004", false},      // inside the latest year
             {"01/04/2003", "0", "20/01/2002", false},      // before it
             {"01/04/2003", "70000", "01/04/2005", true},   // two years on
         }) {
        PPFYear y;
        y.finYearB = lcDate(c.latestB);
        y.depoAmt = lcAmount(c.depo);
        EXPECT_EQ(PPFDiscontinuedOn(y, lcDate(c.date)), c.want) << c.latestB << " " << c.depo << " " << c.date;
    }
}

TEST(PPFLoanChecksPure, AClearingRepaymentPaysTheLoansRateForEachMonthCountedBothEnds)
{
    struct Case {
        const char* balance;
        const char* loan;
        const char* repay;
        double percent;
        const char* want;
    };
    for (const Case& c : std::vector<Case>{
             {"10000", "15/05/2010", "20/04/2012", 1, "200"},  // 24 months at 1
             {"10000", "15/05/2012", "20/04/2014", 2, "400"},  // 24 months at 2
             {"600", "03/07/2012", "30/07/2012", 1, "0"},      // 0.5 halves to even
             {"1800", "03/07/2012", "30/07/2012", 1, "2"},     // 1.5
             {"12000", "15/05/2010", "30/04/2013", 1, "360"},  // 35 months on: 36 counted
             {"12000", "15/05/2010", "01/05/2013", 1, "0"},    // 36 months on
         })
        EXPECT_EQ(PPFRepayInterest(lcAmount(c.balance), lcDate(c.loan), lcDate(c.repay), c.percent), lcAmount(c.want))
            << c.loan << " " << c.repay;
}

TEST(PPFLoanChecksPure, InterestAloneIsPaidWithinTwoCalendarMonthsOfTheLastRepayment)
{
    EXPECT_TRUE(PPFInterestPayOpen(lcDate("31/01/2012"), lcDate("31/03/2012")));
    EXPECT_FALSE(PPFInterestPayOpen(lcDate("31/01/2012"), lcDate("01/04/2012")));
    EXPECT_FALSE(PPFInterestPayOpen(dao::Date(), lcDate("01/02/2012")));
}

TEST(PPFLoanChecksPure, NotPassedMaturedAndClosedAccountsAreRefusedByName)
{
    EXPECT_EQ(PPFStatusRefusal(0), "Account status is Not Passed");
    EXPECT_EQ(PPFStatusRefusal(3), "Account status is Matured");
    EXPECT_EQ(PPFStatusRefusal(4), "Account status is Prematured");
    EXPECT_EQ(PPFStatusRefusal(3, "A/c is "), "A/c is Matured");
    for (std::int16_t ok : {1, 2, 5, 6}) {
        EXPECT_EQ(PPFStatusRefusal(ok), "") << ok;
        EXPECT_EQ(PPFStatusRefusal(ok, "A/c is "), "") << ok;
        EXPECT_FALSE(PPFStatusRefusesPosting(ok)) << ok;
    }
    for (std::int16_t refused : {0, 3, 4}) EXPECT_TRUE(PPFStatusRefusesPosting(refused)) << refused;
}

TEST_F(PPFLoanChecks, ARepaymentAndItsInterestArePostedTogetherAndMatchARecalculation)
{
    const std::int32_t id = lcAccountWithLoan();
    PostPPFRepayment(lcCheque(id, "20/06/2010"), lcAmount("2000"), lcAmount("40"));
    EXPECT_EQ(lcLoanRows(id), (std::vector<std::string>{"3 20/06/2010 2000 3 445566", "4 20/06/2010 40 3 445566"}));
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
    EXPECT_EQ(a.balAmt, lcAmount("0"));
    // 2000 x 2 months x 1 per cent in loan units, less the 40 paid: nothing owed.
    EXPECT_EQ(a.intBal, lcAmount("0"));
    const auto posted = lcLedger();
    ReCalcPPFAcnt(id, lcDate("01/04/2008"));
    EXPECT_EQ(lcLedger(), posted);
}

TEST_F(PPFLoanChecks, ABackDatedRepaymentWithInterestIsWalkedOnceAndMatchesARecalculation)
{
    const std::int32_t id = lcAccountWithLoan();
    PostPPFTran(posting(id, LT::Deposit, "10/05/2011", "10000"));
    ASSERT_EQ(GetLastFinYrB(id), lcDate("01/04/2011"));

    PostPPFRepayment(lcCheque(id, "20/12/2010"), lcAmount("2000"), lcAmount("160"));
    EXPECT_EQ(lcLoanRows(id), (std::vector<std::string>{"3 20/12/2010 2000 3 445566", "4 20/12/2010 160 3 445566"}));
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
    EXPECT_EQ(a.balAmt, lcAmount("0"));
    // May to December, 8 months: 2000 x 8 x 1 per cent = 160 rupees, all paid.
    EXPECT_EQ(a.intBal, lcAmount("0"));
    EXPECT_EQ(a.lstRepayDate, lcDate("20/12/2010"));
    const auto posted = lcLedger();
    ReCalcPPFAcnt(id, lcDate("01/04/2008"));
    EXPECT_EQ(lcLedger(), posted);
}

// A credit the user edited in a year the back-dated repayment walks is asked
// about once for both postings, before anything is written, and kept.
TEST_F(PPFLoanChecks, AnEditedCreditIsAskedOnceBeforeTheBackDatedRepaymentAndItsInterest)
{
    const std::int32_t id = lcAccountWithLoan();
    PostPPFTran(posting(id, LT::Deposit, "10/05/2011", "10000"));
    kd::gdbPos.execute("UPDATE PPF_Tran SET Tran_Amt = 2500, Edit_Amt = 2400, ReCal_Int = -1 "
                       "WHERE PPF_Idno = ? AND Tran_Type = ? AND Tran_Date = ?",
                       dao::opt::FailOnError, {id, LT::IntCredit, lcDate("31/03/2011")});
    std::vector<EditedCredit> asked;
    editedInterestChoice().provide(kd::schemes::ppf::testing::editedChoice([&](const EditedCredit& q) {
        EXPECT_FALSE(dao::anyTransactionOpen()) << "asked inside the posting's transaction";
        asked.push_back(q);
        return q.stored;
    }));
    PostPPFRepayment(lcCheque(id, "20/12/2010"), lcAmount("2000"), lcAmount("160"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].yearEnd, lcDate("31/03/2011"));
    EXPECT_EQ(asked[0].stored, lcAmount("2500"));
    EXPECT_EQ(lcLoanRows(id), (std::vector<std::string>{"3 20/12/2010 2000 3 445566", "4 20/12/2010 160 3 445566"}));
    PPFYear y;
    ASSERT_TRUE(PPFYear::find(kd::gdbPos, id, lcDate("01/04/2010"), y));
    EXPECT_EQ(y.depoInt, lcAmount("2500")) << "the edited credit kept";
    const auto posted = lcLedger();
    ReCalcPPFAcnt(id, lcDate("01/04/2008"));
    EXPECT_EQ(lcLedger(), posted);
    editedInterestChoice().clear();
}

}  // namespace
}  // namespace kd::schemes::ppf
