// A single deposit: the fees and back payment it owes for the years it lies
// beyond the ledger, its refusals (nothing written), and its posting into
// the latest year or back-dated, leaving what a recalculation leaves.
#include "ppf_fixture.h"
#include "ppf_ledger_figures.h"

#include <ppf/deposit.h>
#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;
namespace DT = data::rules::PPFTranType;

class PPFDeposit : public PPFFiles {
protected:
    void SetUp() override
    {
        PPFFiles::SetUp();
        if (HasFatalFailure()) return;
        addRate("01/04/1990", 8, 1);
    }

    // An account passed on `pass`, maturing `mat`, with its years as rows.
    static void account(std::int32_t id, const std::string& pass, const std::string& mat, int status = 1,
                        int extensions = 0, const std::string& extType = "")
    {
        dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos}, [&] {
            kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno) VALUES (?)", dao::opt::FailOnError, {id});
            PPFAccount a;
            a.ppfId = id;
            a.agntSno = 1;
            a.indvId = id;
            a.openDate = a.passDate = dmy(pass);
            a.matDate = dmy(mat);
            a.acntStatus = status;
            a.noofExtn = extensions;
            a.extType = extType;
            a.noOfUse = 1;
            PPFAccount::record().update(kd::gdbPos, a);
        });
    }
    // A year row holding `deposits` over `count` deposits.
    static void year(std::int32_t id, const std::string& begin, const std::string& deposits, int count = 1,
                     bool frozen = false)
    {
        PPFYear y;
        y.ppfId = id;
        y.finYearB = dmy(begin);
        y.finYearE = FinYearEnd(y.finYearB);
        y.depoAmt = rs(deposits);
        y.depoCnt = count;
        y.isForzenCB = frozen;
        dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos}, [&] { PPFYear::record().insert(kd::gdbPos, y); });
    }
    static PPFTranRecord deposit(std::int32_t id, const std::string& date, const std::string& amount)
    {
        return posting(id, DT::Deposit, date, amount);
    }
    static std::vector<std::string> scheme()
    {
        std::vector<std::string> all;
        for (const char* t : {"PPF_Main", "PPF_Tran", "PPF_FinYr"})
            for (const std::string& r : kd::test::tableRows(kd::gdbPos, t, "1")) all.push_back(std::string(t) + ": " + r);
        return all;
    }

    dao::ClockScope clock_{*dao::Date::fromDmy("01/01/2031")};
};

// Fees 10 and minimum 100 before 15/11/2002, 50 and 500 from then.
TEST_F(PPFDeposit, FeesAndBackPaymentsForTheYearsBeyondTheLedger)
{
    struct Case {
        const char* what;
        const char* latestYear;
        const char* latestDeposits;
        bool frozen;
        const char* earlierDeposit;  // a deposit dated in the latest year ("" none), of 100
        const char* date;
        int yearsAhead;
        const char* penalty;
        const char* backPay;
        const char* yearDeposits;  // shown for the deposit's year
        int yearCount;
        bool backDated;
    };
    const std::vector<Case> cases{
        {"in the latest year", "01/04/2012", "1000", false, "", "10/06/2012", 0, "0", "0", "1000", 1, false},
        {"next year, the latest had its minimum", "01/04/2012", "1000", false, "", "10/06/2013", 1, "0", "0", "0", 0,
         false},
        {"two years after an empty year", "01/04/2012", "0", false, "", "10/06/2014", 2, "100", "1000", "0", 0, false},
        {"two years after a year short by 200", "01/04/2012", "300", false, "", "10/06/2014", 2, "100", "700", "0", 0,
         false},
        {"2002 year kept by 100 paid on 14/11/2002", "01/04/2002", "100", false, "14/11/2002", "10/06/2004", 2, "50",
         "500", "0", 0, false},
        {"2002 year paid only on 15/11/2002", "01/04/2002", "100", false, "15/11/2002", "10/06/2004", 2, "100", "900",
         "0", 0, false},
        {"a frozen latest year owes nothing itself", "01/04/2012", "0", true, "", "10/06/2014", 2, "50", "500", "0", 0,
         false},
        {"before 2002 at the old fee and minimum", "01/04/2000", "0", false, "", "10/06/2001", 1, "10", "100", "0", 0,
         false},
        {"back-dated into an earlier year", "01/04/2012", "0", false, "", "10/06/2011", 0, "0", "0", "700", 2, true},
    };
    std::int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account(++id, "05/05/2010", "31/03/2026");
        if (dmy(c.latestYear) > dmy("01/04/2011")) year(id, "01/04/2011", "700", 2);
        year(id, c.latestYear, c.latestDeposits, 1, c.frozen);
        if (*c.earlierDeposit) addTran(id, c.earlierDeposit, DT::Deposit, "100");

        const DepositDue due = PPFDepositDue(id, dmy(c.date));
        EXPECT_TRUE(due.hasYears);
        EXPECT_EQ(due.backDated, c.backDated);
        EXPECT_EQ(due.yearsAhead, c.yearsAhead);
        EXPECT_EQ(due.penalty, rs(c.penalty));
        EXPECT_EQ(due.backPay, rs(c.backPay));
        EXPECT_TRUE(due.yearKnown);
        EXPECT_EQ(due.yearDeposits, rs(c.yearDeposits));
        EXPECT_EQ(due.yearCount, c.yearCount);
    }
}

TEST_F(PPFDeposit, YearsFromTheFirstMaturityOweNothing)
{
    // Matures first on 31/03/2023, extended once with deposits.
    account(1, "01/04/2007", "31/03/2028", 1, 1, "1D/");
    year(1, "01/04/2022", "0");
    const DepositDue due = PPFDepositDue(1, dmy("10/06/2024"));
    EXPECT_EQ(due.yearsAhead, 2);
    EXPECT_EQ(due.penalty, rs("50")) << "2022-2023 alone";
    EXPECT_EQ(due.backPay, rs("500"));
}

TEST_F(PPFDeposit, RefusalsInTheOrderTheFormChecksThem)
{
    // Matures first on 31/03/2025; its first extension is without deposits.
    account(1, "12/06/2009", "31/03/2030", 1, 1, "1W/");
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 1, a));
    struct Case {
        int status;
        const char* date;  // "" none
        const char* amount;
        const char* refusal;
    };
    for (const Case& c : std::vector<Case>{
             {0, "10/06/2012", "0", "Can't Deposit, Status : Not Passed"},
             {3, "10/06/2012", "1000", "Can't Deposit, Status : Matured"},
             {4, "10/06/2012", "1000", "Can't Deposit, Status : Prematured"},
             {1, "10/06/2012", "0", "Deposit amount can't be 0"},
             {1, "", "1002", "Amount should be multiple of 5"},
             {1, "", "1005", "Please enter Valid Date"},
             {1, "11/06/2009", "1005", "The deposit date can't be before the pass date, 12/06/2009"},
             {1, "10/06/2026", "1000", "The account is extended without deposits...Deposit not allowed"},
             {1, "12/06/2009", "1005", ""},
             {2, "31/03/2025", "1000", ""},
             {6, "10/06/2031", "1000", ""},  // after maturity: the form's question
         }) {
        SCOPED_TRACE(c.date);
        a.acntStatus = c.status;
        const std::optional<dao::Date> date = *c.date ? std::optional(dmy(c.date)) : std::nullopt;
        EXPECT_EQ(DepositRefusal(a, date, rs(c.amount)), c.refusal) << c.status << " " << c.amount;
    }
    EXPECT_FALSE(DepositAfterMaturity(dmy("31/03/2030"), dmy("31/03/2030")));
    EXPECT_TRUE(DepositAfterMaturity(dmy("31/03/2030"), dmy("01/04/2030")));
}

TEST_F(PPFDeposit, ARefusedPostingWritesNothing)
{
    account(1, "12/06/2009", "31/03/2025", 3);
    account(2, "12/06/2009", "31/03/2025");
    year(1, "01/04/2012", "1000");
    year(2, "01/04/2012", "1000");
    const std::vector<std::string> before = scheme();
    struct Case {
        std::int32_t id;
        const char* date;
        const char* amount;
        const char* refusal;
    };
    for (const Case& c : std::vector<Case>{{1, "10/06/2012", "1000", "Can't Deposit, Status : Matured"},
                                           {2, "10/06/2012", "1002", "Amount should be multiple of 5"},
                                           {2, "10/06/2008", "1000", "The deposit date can't be before the pass date, 12/06/2009"},
                                           {2, "01/04/2025", "1000", "Deposit after maturity date, Extension required"},
                                           {2, "10/06/2011", "0", "Deposit amount can't be 0"}}) {
        try {
            PostPPFDeposit(deposit(c.id, c.date, c.amount));
            ADD_FAILURE() << "posted " << c.refusal;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.refusal);
        }
        EXPECT_EQ(scheme(), before) << c.refusal;
    }
}

// 8 per cent. Passed with 1000 on 01/04/2012; 2012-2013 earns 80 and
// closes on 1080. A deposit on 10/06/2014 misses 2013-2014: it pays the fee
// 50 and the minimum 500 back, and the missed year closes on 1666.
TEST_F(PPFDeposit, LateDepositPaysWhatTheMissedYearLacksAndMatchesTheRecalculation)
{
    account(1, "01/04/2012", "31/03/2028");
    PostPPFTran(deposit(1, "01/04/2012", "1000"));
    const std::int32_t n = PostPPFDeposit(deposit(1, "10/06/2014", "2000"));
    PPFTransaction t;
    ASSERT_TRUE(PPFTransaction::find(kd::gdbPos, n, t));
    EXPECT_EQ(t.pnltAmt, rs("50"));
    EXPECT_EQ(t.tranAmt, rs("2500")) << "the back payment stays with its deposit";
    const std::vector<PPFYear> y = PPFYear::ofAccount(kd::gdbPos, 1);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_EQ(y[0].closeBal, rs("1080"));
    EXPECT_EQ(y[1].depoAmt, rs("500"));
    EXPECT_EQ(y[1].closeBal, rs("1666"));
    EXPECT_EQ(y[2].depoAmt, rs("2000"));
    EXPECT_EQ(y[2].closeBal, rs("3919"));

    const std::vector<std::string> posted = testing::ledgerFigures(1, kd::gdbPos);
    ReCalcPPFAcnt(1, dmy("01/04/2012"));
    EXPECT_EQ(testing::ledgerFigures(1, kd::gdbPos), posted);
}

// The posting marks as missed exactly the years the form charged for.
TEST_F(PPFDeposit, PostingMarksTheYearsItsFeesPaidFor)
{
    struct Case {
        const char* what;
        const char* pass;
        const char* own;  // date of the year's one deposit of 100
        bool frozen;      // the first year's closing balance forced to 100
        const char* date;
        const char* penalty;
        const char* stored;  // Tran_Amt: the deposit of 1000 and its back payment
        std::vector<int> yearFees;  // Pnlt_Amt of each year
    };
    const std::vector<Case> cases{
        {"2002 kept by a deposit on 14/11/2002", "01/04/2002", "14/11/2002", false, "10/06/2004", "50", "1500",
         {0, 50, 0}},
        {"2002 deposit made on 15/11/2002", "01/04/2002", "15/11/2002", false, "10/06/2004", "100", "1900",
         {50, 50, 0}},
        {"a forced first year", "01/04/2012", "01/04/2012", true, "10/06/2014", "50", "1500", {0, 50, 0}},
    };
    std::int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account(++id, c.pass, "31/03/2030");
        PostPPFTran(deposit(id, c.own, "100"));
        if (c.frozen)
            kd::gdbPos.execute("UPDATE PPF_FinYr SET Is_ForzenCB = True, Close_Bal = 100 WHERE PPF_Idno = ?",
                               dao::opt::FailOnError, {id});
        EXPECT_EQ(PPFDepositDue(id, dmy(c.date)).penalty, rs(c.penalty));
        const std::int32_t n = PostPPFDeposit(deposit(id, c.date, "1000"));
        PPFTransaction t;
        ASSERT_TRUE(PPFTransaction::find(kd::gdbPos, n, t));
        EXPECT_EQ(t.pnltAmt, rs(c.penalty));
        EXPECT_EQ(t.tranAmt, rs(c.stored));
        std::vector<int> fees;
        for (const PPFYear& y : PPFYear::ofAccount(kd::gdbPos, id)) fees.push_back(y.pnltAmt);
        EXPECT_EQ(fees, c.yearFees);
        const std::vector<std::string> posted = testing::ledgerFigures(id, kd::gdbPos);
        ReCalcPPFAcnt(id, dmy(c.pass));
        EXPECT_EQ(testing::ledgerFigures(id, kd::gdbPos), posted);
    }
}

TEST_F(PPFDeposit, TheDateDecidesABackDatedPostingWithoutFees)
{
    account(1, "01/04/2012", "31/03/2028");
    PostPPFTran(deposit(1, "01/04/2012", "1000"));
    PostPPFDeposit(deposit(1, "10/06/2014", "2000"));
    // Dated in 2013-2014, before the latest year: no fee, and the missed
    // year now holds its own deposit too.
    const std::int32_t n = PostPPFDeposit(deposit(1, "05/05/2013", "300"));
    PPFTransaction t;
    ASSERT_TRUE(PPFTransaction::find(kd::gdbPos, n, t));
    EXPECT_EQ(t.pnltAmt, rs("0"));
    EXPECT_EQ(t.tranAmt, rs("300"));
    const std::vector<PPFYear> y = PPFYear::ofAccount(kd::gdbPos, 1);
    ASSERT_EQ(y.size(), 3u);
    EXPECT_EQ(y[2].depoAmt, rs("2000"));
    const std::vector<std::string> posted = testing::ledgerFigures(1, kd::gdbPos);
    ReCalcPPFAcnt(1, dmy("01/04/2012"));
    EXPECT_EQ(testing::ledgerFigures(1, kd::gdbPos), posted);
}

// The ceiling is 1,00,000 in 2012-2013.
TEST_F(PPFDeposit, AboveTheCeilingThePartOverBearsNoInterest)
{
    account(1, "01/04/2012", "31/03/2028");
    PostPPFTran(deposit(1, "01/04/2012", "1000"));
    struct Step {
        const char* date;
        const char* amount;
        const char* bearing;  // Tran_Amt
        const char* over;     // NonIntBar_Amt
    };
    for (const Step& s : std::vector<Step>{{"10/06/2012", "98000", "98000", "0"},
                                           {"10/07/2012", "2500", "1000", "1500"},
                                           {"10/08/2012", "2000", "0", "2000"}}) {
        const std::int32_t n = PostPPFDeposit(deposit(1, s.date, s.amount));
        PPFTransaction t;
        ASSERT_TRUE(PPFTransaction::find(kd::gdbPos, n, t));
        EXPECT_EQ(t.tranAmt, rs(s.bearing)) << s.date;
        EXPECT_EQ(t.nonIntBarAmt, rs(s.over)) << s.date;
    }
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 1, a));
    EXPECT_EQ(a.nonIntBarBal, rs("3500"));
    PPFYear y;
    ASSERT_TRUE(PPFYear::latest(kd::gdbPos, 1, y));
    EXPECT_EQ(y.depoAmt, rs("100000"));
    EXPECT_EQ(y.depoCnt, 3);
    const std::vector<std::string> posted = testing::ledgerFigures(1, kd::gdbPos);
    ReCalcPPFAcnt(1, dmy("01/04/2012"));
    EXPECT_EQ(testing::ledgerFigures(1, kd::gdbPos), posted);
}

}  // namespace
}  // namespace kd::schemes::ppf
