// The PPF loan and loan repayment windows driven headless, at the shipped
// rates: a loan up to a quarter of the older balance in the account's 3rd
// to 6th year, repayments in full with the interest of the loan's own rate
// (1 per cent before 1.12.2011, 2 from then), interest paid alone, and the
// refusals, each writing nothing. After each posting the account and its
// years equal a recalculation from scratch.
#include "ppf_ui_fixture.h"

#include <ppf/engine.h>
#include <ppf/loan_checks.h>
#include <ppf/loan_forms.h>
#include <ppf/records.h>

#include <kd/data/rates_source.h>
#include <kd/data/rules_codes.h>
#include <shell/menus.h>
#include <widgets/inputboxes.h>

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

namespace LF = data::rules::PPFTranType;
using masters::testing::chooseAfresh;

class PPFLoanFormTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        data::rates::addRatesSourceRows(gdbRates, data::rates::readRatesSource(KD_PPF_SHIPPED_RATES));
        addClient(7, "Asha Rao");
    }

    // Passed 10/06/2008 with 1000, 10000 deposited each May from 2009 to
    // `lastMay`; its years made by the engine.
    static void lfAccount(int id, const std::string& acntNo, int lastMay)
    {
        addAccount(id, 7, "10/06/2008", acntNo, "10/06/2008", "31/03/2024");
        gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Cnt) "
                       "VALUES (?, ?, ?, 0, 1000, 1)",
                       dao::opt::FailOnError, {id, dmy("01/04/2008"), dmy("31/03/2009")});
        for (int y = 2009; y <= lastMay; ++y) {
            PPFTranRecord r;
            r.type = LF::Deposit;
            r.ppfId = id;
            r.date = dao::Date::fromYmd(y, 5, 10);
            r.amount = dao::Currency::fromWhole(10000);
            PostPPFTran(r);
        }
    }
    // The account and its years as text.
    static std::vector<std::string> lfLedger()
    {
        std::vector<std::string> all;
        for (const auto& r : kd::test::tableRows(gdbPos, "PPF_Main", "PPF_Idno")) all.push_back(r);
        for (const auto& r : kd::test::tableRows(gdbPos, "PPF_FinYr", "PPF_Idno, FinYearB")) all.push_back(r);
        return all;
    }
    void expectRecalculated(int id)
    {
        const auto posted = lfLedger();
        ReCalcPPFAcnt(id, dmy("01/04/2008"));
        EXPECT_EQ(lfLedger(), posted) << "the posting and a recalculation from scratch differ";
    }
    // An amount column of the account; the engine leaves none of them Null.
    static dao::Currency lfMoney(int id, const std::string& field)
    {
        const dao::Variant v = acc(id, field);
        EXPECT_FALSE(v.isNull()) << field;
        return v.isNull() ? dao::Currency::fromWhole(-1) : v.toCurrency();
    }
    // "type date amount" of the account's loan rows made by hand.
    static std::vector<std::string> lfLoanRows(int id)
    {
        std::vector<std::string> out;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(gdbPos, id))
            if (!t.machGen && t.tranType >= LF::LoanTaken && t.tranType <= LF::LoanIntPay)
                out.push_back(std::to_string(t.tranType) + " " + t.tranDate.toDmy() + " " + t.tranAmt.toString());
        return out;
    }
    std::vector<std::string> said() const
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        return out;
    }
    template <class F>
    F* lfOpen()
    {
        auto* f = new F;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static std::string shown(QWidget* f, const char* name) { return child<QLineEdit>(f, name)->text().toStdString(); }
};

TEST_F(PPFLoanFormTest, ALoanUpToAQuarterOfTheOlderBalanceIsPostedAndClosesTheWindow)
{
    struct Case {
        int id;
        int lastMay;        // deposits up to May of this year
        const char* today;
        const char* year;   // the latest year shown
    };
    // 2009-10 opened on 2008-09's 1000 and its interest, 1000 x 8% x 9 / 12 = 60:
    // a loan in 2010-11 (the 3rd year) up to 1060 / 4 = 265.
    const std::vector<Case> cases{
        {50, 2010, "20/09/2010", "2010 - 2011"},  // in the latest year: the current posting
        {51, 2011, "20/09/2011", "2011 - 2012"},  // before it: the back-dated posting
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string acntNo = "L" + std::to_string(c.id);
        lfAccount(c.id, acntNo, c.lastMay);
        dao::ClockScope at(dmy(c.today));
        QPointer<frmPPFLoan> f = lfOpen<frmPPFLoan>();
        EXPECT_EQ(f->windowTitle(), "PPF Loan");
        zoomInto(f, acntNo);
        EXPECT_EQ(shown(f, "txtAcNo"), acntNo);
        EXPECT_EQ(shown(f, "txtFilterAcNo"), acntNo);
        EXPECT_FALSE(child<QWidget>(f, "qdbSubscriber")->isEnabled()) << "one account for the window's life";
        EXPECT_EQ(shown(f, "txtCFinYr"), c.year);
        EXPECT_EQ(shown(f, "mhdLDate"), "") << "emptied when the account is chosen";

        type(f, "mhdLDate", "15/09/2010");
        type(f, "mhrLTaken", "265");
        EXPECT_EQ(child<widgets::RealBox>(f, "mhrLPossible")->currency(), dao::Currency::fromWhole(265));
        answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(said(), std::vector<std::string>{});
        QApplication::processEvents();
        EXPECT_TRUE(f.isNull() || !f->isVisible()) << "Ok closes the window once the loan is posted";
        EXPECT_EQ(lfLoanRows(c.id), std::vector<std::string>{"2 15/09/2010 265"});
        EXPECT_EQ(acc(c.id, "Loan_Poss").toLong(), 1);
        EXPECT_EQ(acc(c.id, "Bal_Amt").toCurrency(), dao::Currency::fromWhole(265));
        EXPECT_EQ(kd::test::scalarOf(gdbPos, "SELECT Loan_Avail FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB = ?",
                                     {c.id, dmy("01/04/2010")})
                      .toCurrency(),
                  dao::Currency::fromWhole(265));
        expectRecalculated(c.id);
        if (f) delete f.data();
    }
}

// Today is 10/09/2010: a loan dated 15/09/2010 is money not yet paid out:
// it is told as the date is left, refused at Ok, and nothing is written.
TEST_F(PPFLoanFormTest, ALoanDatedAfterTodayIsRefused)
{
    lfAccount(50, "L50", 2010);
    dao::ClockScope at(dmy("10/09/2010"));
    QPointer<frmPPFLoan> f = lfOpen<frmPPFLoan>();
    zoomInto(f, "L50");
    type(f, "mhdLDate", "15/09/2010");
    child<QWidget>(f, "cmdCancel")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(said(), std::vector<std::string>{"Loan Date can't be after today"});
    // The amount put in without passing through its box (leaving it would
    // grey Ok for the loan possible of 0): Ok speaks for itself.
    child<widgets::RealBox>(f, "mhrLTaken")->setCurrency(*dao::Currency::parse("265"));
    answers.clear();
    click(f, "cmdOk");
    // Both checks speak, the amount first, as for any refused date.
    EXPECT_EQ(said(), (std::vector<std::string>{"Invalid loan amount: no loan is possible on this date",
                                                "Loan Date can't be after today"}));
    QApplication::processEvents();
    EXPECT_EQ(lfLoanRows(50), std::vector<std::string>{});
    if (f) delete f.data();
}

TEST_F(PPFLoanFormTest, ARefusedLoanShowsItsMessagesWritesNothingAndKeepsTheWindow)
{
    lfAccount(50, "L50", 2010);
    lfAccount(51, "L51", 2009);  // nothing deposited in 2010-11
    lfAccount(53, "L53", 2010);
    gdbPos.execute("UPDATE PPF_FinYr SET Depo_Amt = 400 WHERE PPF_Idno = 53 AND FinYearB = ?", dao::opt::FailOnError,
                   {dmy("01/04/2010")});
    // Every date refused here for what the ledger holds has come.
    dao::ClockScope at(dmy("20/04/2012"));
    struct Case {
        const char* acntNo;
        const char* date;
        const char* amount;
        std::vector<std::string> messages;
    };
    const std::vector<Case> cases{
        // 2nd year: no loan possible.
        {"L50", "15/09/2009", "100", {"Invalid loan amount: no loan is possible on this date"}},
        // 3rd year: a quarter of 1060 is 265.
        {"L50", "15/09/2010", "266", {"Invalid loan amount: it must be above 0 and at most the loan possible, 265.00"}},
        {"L50", "15/09/2010", "0", {"Invalid loan amount: it must be above 0 and at most the loan possible, 265.00"}},
        // A refused date speaks as the box is left for Ok, then both checks again.
        {"L50", "09/06/2008", "100", {"Invalid loan date", "Invalid loan amount: no loan is possible on this date", "Invalid loan date"}},
        // Two years after the latest year (2010-11), whatever it took.
        {"L50", "15/04/2012", "100",
         {"Account discontinued...Need to revive", "Invalid loan amount: no loan is possible on this date",
          "Account discontinued...Need to revive"}},
        // The latest year 2010-11 took 400, below that year's minimum of 500.
        {"L53", "15/09/2011", "100",
         {"Account discontinued...Need to revive", "Invalid loan amount: no loan is possible on this date",
          "Account discontinued...Need to revive"}},
        // The latest year 2009-10 took 10000; 2011-12 is two on.
        {"L51", "15/09/2011", "100",
         {"Account discontinued...Need to revive", "Invalid loan amount: no loan is possible on this date",
          "Account discontinued...Need to revive"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.acntNo) + " " + c.date + " " + c.amount);
        const auto before = files();
        QPointer<frmPPFLoan> f = lfOpen<frmPPFLoan>();
        zoomInto(f, c.acntNo);
        child<widgets::DateBox>(f, "mhdLDate")->setDate(dmy(c.date));
        child<widgets::RealBox>(f, "mhrLTaken")->setCurrency(*dao::Currency::parse(c.amount));
        answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(said(), c.messages);
        EXPECT_EQ(files(), before);
        QApplication::processEvents();
        ASSERT_FALSE(f.isNull());
        EXPECT_TRUE(f->isVisible()) << "a refusal leaves the window open";
        delete f.data();
    }
}

TEST_F(PPFLoanFormTest, AnUnpaidLoanOrAClosedAccountIsRefusedOnChoosing)
{
    lfAccount(50, "L50", 2010);
    lfAccount(52, "M52", 2010);
    gdbPos.execute("UPDATE PPF_Main SET Loan_Poss = 1 WHERE PPF_Idno = 50");
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 3 WHERE PPF_Idno = 52");
    dao::ClockScope at(dmy("20/09/2010"));
    struct Case {
        const char* acntNo;
        const char* message;
    };
    for (const Case& c : {Case{"L50", "Unpaid loan exists... A new loan can't be obtained"}, Case{"M52", "Account status is Matured"}}) {
        const auto before = files();
        QPointer<frmPPFLoan> f = lfOpen<frmPPFLoan>();
        answers.clear();
        zoomInto(f, c.acntNo);
        EXPECT_EQ(said(), std::vector<std::string>{c.message});
        EXPECT_FALSE(child<widgets::DateBox>(f, "mhdLDate")->isEnabled()) << c.acntNo;
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled()) << c.acntNo;
        EXPECT_EQ(files(), before);
        delete f.data();
    }
}

// A loan repaid in full within 36 months pays the loan's own rate for each
// month from the loan's to the repayment's, both counted.
TEST_F(PPFLoanFormTest, ARepaymentInFullPaysTheInterestOfTheLoansRate)
{
    struct Case {
        const char* loanDate;
        const char* repayDate;
        int lastMay;           // a later year's deposit makes the repayment back-dated
        const char* interest;  // 2000 x 24 months x the loan's per cent / 1200
    };
    const std::vector<Case> cases{
        {"15/05/2010", "20/04/2012", 2012, "40"},  // taken at 1 per cent
        {"15/05/2012", "20/04/2014", 2014, "80"},  // taken at 2 per cent
        {"15/05/2012", "20/04/2014", 2015, "80"},  // the same, back-dated
    };
    int id = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.loanDate) + " " + std::to_string(c.lastMay));
        const std::string acntNo = "R" + std::to_string(id);
        lfAccount(id, acntNo, c.lastMay);
        {
            dao::ClockScope at(dmy(c.loanDate));
            ASSERT_EQ(PostPPFLoan(id, dmy(c.loanDate), dao::Currency::fromWhole(2000)) > 0, true);
        }
        dao::ClockScope at(dao::Date::fromYmd(c.lastMay, 6, 1));
        QPointer<frmPPFLoanRepayment> f = lfOpen<frmPPFLoanRepayment>();
        zoomInto(f, acntNo);
        EXPECT_EQ(child<widgets::RealBox>(f, "mhrLnBalAmt")->currency(), dao::Currency::fromWhole(2000));
        EXPECT_EQ(shown(f, "mhdLDate"), c.loanDate);
        answers.clear();
        type(f, "mhdDepDate", c.repayDate);
        type(f, "mhrLnAmount", "2000");
        type(f, "mhrIntAmount", c.interest);
        EXPECT_EQ(child<widgets::RealBox>(f, "MhrIntBal")->currency(), *dao::Currency::parse(c.interest));
        click(f, "cmdOk");
        EXPECT_EQ(said(), std::vector<std::string>{});
        EXPECT_FALSE(f->inDetail()) << "back to the list for the next account";
        EXPECT_EQ(lfLoanRows(id), (std::vector<std::string>{std::string("2 ") + c.loanDate + " 2000",
                                                            std::string("3 ") + c.repayDate + " 2000",
                                                            std::string("4 ") + c.repayDate + " " + c.interest}));
        EXPECT_EQ(lfMoney(id, "Bal_Amt"), dao::Currency());
        EXPECT_EQ(lfMoney(id, "Int_Bal"), dao::Currency()) << "the whole loan's interest paid";
        expectRecalculated(id);
        delete f.data();
        ++id;
    }
}

TEST_F(PPFLoanFormTest, InterestOwedIsPaidAloneWithinTwoMonthsOfTheLastRepayment)
{
    lfAccount(70, "I70", 2011);
    {
        dao::ClockScope at(dmy("15/05/2010"));
        PostPPFLoan(70, dmy("15/05/2010"), dao::Currency::fromWhole(2000));
    }
    // Repaid in full on 31/01/2011 without its interest: 2000 x 9 months x 1% = 15 owed.
    PPFTranRecord repay;
    repay.type = LF::LoanRepay;
    repay.ppfId = 70;
    repay.date = dmy("31/01/2011");
    repay.amount = dao::Currency::fromWhole(2000);
    PostBackDatedTran(repay);
    dao::ClockScope at(dmy("31/03/2011"));

    QPointer<frmPPFLoanRepayment> f = lfOpen<frmPPFLoanRepayment>();
    zoomInto(f, "I70");
    EXPECT_EQ(child<widgets::RealBox>(f, "MhrIntBal")->currency(), dao::Currency::fromWhole(15));
    EXPECT_FALSE(child<widgets::RealBox>(f, "mhrLnAmount")->isEnabled()) << "nothing left to repay";

    // Three calendar months after the last repayment, interest alone is refused.
    answers.clear();
    type(f, "mhdDepDate", "01/05/2011");
    type(f, "mhrIntAmount", "15");
    EXPECT_EQ(said(), std::vector<std::string>{"Interest repayment is possible within 2 months of full payment"});
    EXPECT_FALSE(child<widgets::RealBox>(f, "mhrIntAmount")->isEnabled());

    const auto before = files();
    type(f, "mhdDepDate", "31/03/2011");
    child<QWidget>(f, "qdbDeposit")->setFocus();  // leaves the date: interest may be paid again
    ASSERT_TRUE(child<widgets::RealBox>(f, "mhrIntAmount")->isEnabled());
    answers.clear();
    type(f, "mhrIntAmount", "16");
    child<QWidget>(f, "qdbDeposit")->setFocus();
    EXPECT_EQ(said(), std::vector<std::string>{"Interest repayment can't be more than the interest balance of 15.00"});
    EXPECT_EQ(files(), before);

    type(f, "mhrIntAmount", "15");
    child<QWidget>(f, "qdbDeposit")->setFocus();  // the amount accepted enables Ok again
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(said(), std::vector<std::string>{});
    EXPECT_EQ(lfLoanRows(70), (std::vector<std::string>{"2 15/05/2010 2000", "3 31/01/2011 2000", "4 31/03/2011 15"}));
    EXPECT_EQ(lfMoney(70, "Int_Bal"), dao::Currency());
    expectRecalculated(70);
    delete f.data();
}

// 10000 taken on 15/05/2010, 4000 repaid in August, the 6000 left cleared on
// 20/04/2012: the window asks 6000 x 24 x 1% / 12 = 120; the ledger charges
// the whole loan, 10000 x 24 x 1% / 12 = 200, so 80 stays owed and is paid
// alone within two months of that repayment.
TEST_F(PPFLoanFormTest, APartThenFullRepaymentLeavesTheRestOfTheWholeLoansInterestOwed)
{
    lfAccount(95, "W95", 2012);
    {
        dao::ClockScope at(dmy("15/05/2010"));
        PostPPFLoan(95, dmy("15/05/2010"), dao::Currency::fromWhole(10000));
    }
    dao::ClockScope at(dmy("20/04/2012"));
    struct Step {
        const char* date;
        const char* loan;
        const char* interest;
        const char* interestShown;  // after Loan Repay is left
    };
    for (const Step& st : {Step{"15/08/2010", "4000", "0", "0"}, Step{"20/04/2012", "6000", "120", "120"},
                           Step{"20/06/2012", "0", "80", "80"}}) {
        SCOPED_TRACE(st.date);
        QPointer<frmPPFLoanRepayment> f = lfOpen<frmPPFLoanRepayment>();
        zoomInto(f, "W95");
        answers.clear();
        type(f, "mhdDepDate", st.date);
        if (child<widgets::RealBox>(f, "mhrLnAmount")->isEnabled()) type(f, "mhrLnAmount", st.loan);
        child<QWidget>(f, "qdbDeposit")->setFocus();
        EXPECT_EQ(child<widgets::RealBox>(f, "MhrIntBal")->currency(), *dao::Currency::parse(st.interestShown));
        if (child<widgets::RealBox>(f, "mhrIntAmount")->isEnabled()) type(f, "mhrIntAmount", st.interest);
        child<QWidget>(f, "qdbDeposit")->setFocus();
        click(f, "cmdOk");
        EXPECT_EQ(said(), std::vector<std::string>{});
        expectRecalculated(95);
        delete f.data();
    }
    EXPECT_EQ(lfLoanRows(95), (std::vector<std::string>{"2 15/05/2010 10000", "3 15/08/2010 4000", "3 20/04/2012 6000",
                                                        "4 20/04/2012 120", "4 20/06/2012 80"}));
    EXPECT_EQ(lfMoney(95, "Bal_Amt"), dao::Currency());
    EXPECT_EQ(lfMoney(95, "Int_Bal"), dao::Currency());
}

// Repaid in full 37 months after the loan's month: the window asks no
// interest; the ledger charges 6 per cent on the balance from the loan's
// start to the month after the repayment, 2000 x 38 x 6% / 12 = 380.
TEST_F(PPFLoanFormTest, ARepaymentInFullAfterThirtySixMonthsAsksNoInterestAndTheLedgerChargesIt)
{
    lfAccount(75, "A75", 2013);
    {
        dao::ClockScope at(dmy("15/05/2010"));
        PostPPFLoan(75, dmy("15/05/2010"), dao::Currency::fromWhole(2000));
    }
    dao::ClockScope at(dmy("20/06/2013"));
    QPointer<frmPPFLoanRepayment> f = lfOpen<frmPPFLoanRepayment>();
    zoomInto(f, "A75");
    answers.clear();
    type(f, "mhdDepDate", "20/06/2013");
    type(f, "mhrLnAmount", "2000");
    type(f, "mhrIntAmount", "1");
    child<QWidget>(f, "qdbDeposit")->setFocus();
    EXPECT_EQ(child<widgets::RealBox>(f, "MhrIntBal")->currency(), dao::Currency());
    EXPECT_EQ(said(), std::vector<std::string>{"Interest repayment can't be more than the interest balance of 0.00"});
    type(f, "mhrIntAmount", "0");
    child<QWidget>(f, "qdbDeposit")->setFocus();
    EXPECT_EQ(child<widgets::RealBox>(f, "MhrTotDepAmt")->currency(), dao::Currency::fromWhole(2000));
    answers.clear();
    click(f, "cmdOk");
    EXPECT_EQ(said(), std::vector<std::string>{});
    EXPECT_EQ(lfLoanRows(75), (std::vector<std::string>{"2 15/05/2010 2000", "3 20/06/2013 2000"}));
    EXPECT_EQ(lfMoney(75, "Bal_Amt"), dao::Currency());
    EXPECT_EQ(lfMoney(75, "Int_Bal"), dao::Currency::fromWhole(380 * 1200));
    expectRecalculated(75);
    delete f.data();
}

// A part repayment by cheque: no interest asked, the cheque's details and
// the repay date as its date on the row, and the list back for the next.
TEST_F(PPFLoanFormTest, APartRepaymentByChequeCarriesItsPaymentDetails)
{
    gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (3, 'SBI', 'State Bank of India')");
    lfAccount(90, "C90", 2011);
    lfAccount(91, "C91", 2011);
    {
        dao::ClockScope at(dmy("15/05/2011"));
        PostPPFLoan(90, dmy("15/05/2011"), dao::Currency::fromWhole(2000));
    }
    dao::ClockScope at(dmy("20/09/2011"));
    QPointer<frmPPFLoanRepayment> f = lfOpen<frmPPFLoanRepayment>();
    zoomInto(f, "C90");
    EXPECT_EQ(child<QLineEdit>(f, "qdbDeposit")->text(), "Cash");
    EXPECT_FALSE(child<QLineEdit>(f, "txtChequeNo")->isEnabled());
    answers.clear();
    type(f, "mhdDepDate", "20/09/2011");
    chooseAfresh(f, "qdbDeposit", "Cheque");
    EXPECT_EQ(child<QLineEdit>(f, "mhdChequeDate")->text(), "20/09/2011") << "the repay date to begin with";
    type(f, "txtChequeNo", "445566");
    chooseAfresh(f, "qdbBankCode", "SBI");
    EXPECT_EQ(child<QLineEdit>(f, "txtBankName")->text(), "State Bank of India");
    type(f, "mhrLnAmount", "500");
    child<QWidget>(f, "qdbDeposit")->setFocus();
    EXPECT_EQ(child<widgets::RealBox>(f, "MhrIntBal")->currency(), dao::Currency());
    EXPECT_FALSE(child<widgets::RealBox>(f, "mhrIntAmount")->isEnabled());
    click(f, "cmdOk");
    EXPECT_EQ(said(), std::vector<std::string>{});
    EXPECT_EQ(lfLoanRows(90), (std::vector<std::string>{"2 15/05/2011 2000", "3 20/09/2011 500"}));
    const auto tran = [](const char* column) {
        return kd::test::scalarOf(gdbPos, std::string("SELECT ") + column + " FROM PPF_Tran WHERE PPF_Idno = 90 AND Tran_Type = 3");
    };
    EXPECT_EQ(tran("Depo_By").toLong(), 3);
    EXPECT_EQ(tran("Chk_No").toString(), "445566");
    EXPECT_EQ(tran("Chk_Bank").toString(), "State Bank of India");
    EXPECT_EQ(tran("Bank_Sno").toLong(), 3);
    EXPECT_EQ(tran("Chk_Date").toDate().dateOnly(), dmy("20/09/2011"));
    EXPECT_EQ(lfMoney(90, "Bal_Amt"), dao::Currency::fromWhole(1500));
    EXPECT_FALSE(f->inDetail());
    EXPECT_EQ(shown(f, "txtFilterAcNo"), "C90");
    EXPECT_EQ(listed(f, 2), std::vector<std::string>{"C90"}) << "the account just used, alone";
    type(f, "txtFilterAcNo", "");
    child<QWidget>(f, "qdbSubscriber")->setFocus();
    EXPECT_EQ(listed(f, 2), (std::vector<std::string>{"C90", "C91"})) << "the filter changed";
    expectRecalculated(90);
    delete f.data();
}

TEST_F(PPFLoanFormTest, ARepaymentRefusedWritesNothing)
{
    lfAccount(80, "P80", 2011);
    lfAccount(81, "N81", 2011);
    {
        dao::ClockScope at(dmy("15/05/2010"));
        PostPPFLoan(80, dmy("15/05/2010"), dao::Currency::fromWhole(2000));
    }
    gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = 0 WHERE PPF_Idno = 81");
    // 2011-12 took 400 only, below that year's minimum of 500 (yet above 100).
    lfAccount(82, "D82", 2011);
    {
        dao::ClockScope at(dmy("15/05/2010"));
        PostPPFLoan(82, dmy("15/05/2010"), dao::Currency::fromWhole(2000));
    }
    gdbPos.execute("UPDATE PPF_FinYr SET Depo_Amt = 400 WHERE PPF_Idno = 82 AND FinYearB = ?", dao::opt::FailOnError,
                   {dmy("01/04/2011")});
    dao::ClockScope at(dmy("20/09/2011"));
    QPointer<frmPPFLoanRepayment> f = lfOpen<frmPPFLoanRepayment>();
    answers.clear();
    zoomInto(f, "N81");
    EXPECT_EQ(said(), std::vector<std::string>{"Account status is Not Passed"});
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    delete f.data();

    struct Case {
        const char* acntNo;
        const char* date;
        const char* loan;
        const char* message;
    };
    for (const Case& c : {Case{"P80", "14/05/2010", "1000", "Invalid Repay date"}, Case{"P80", "", "1000", "Invalid Repay date"},
                          Case{"P80", "20/09/2011", "0", "Invalid Repayment"},
                          Case{"P80", "20/09/2011", "2000.01", "Loan repayment can't be more than the loan balance of 2,000.00"},
                          Case{"P80", "01/04/2024", "1000", "Repayment after maturity date, Extension required"},
                          Case{"D82", "20/04/2012", "1000", "Account discontinued...Need to revive"}}) {
        SCOPED_TRACE(std::string(c.acntNo) + " " + c.date + " " + c.loan);
        const auto before = files();
        f = lfOpen<frmPPFLoanRepayment>();
        zoomInto(f, c.acntNo);
        if (*c.date) child<widgets::DateBox>(f, "mhdDepDate")->setDate(dmy(c.date));
        child<widgets::RealBox>(f, "mhrLnAmount")->setCurrency(*dao::Currency::parse(c.loan));
        answers.clear();
        click(f, "cmdOk");
        ASSERT_FALSE(said().empty());
        EXPECT_EQ(said().back(), c.message);
        EXPECT_TRUE(f->inDetail()) << "a refusal keeps the account";
        EXPECT_EQ(files(), before);
        delete f.data();
    }
}

// Repay By holding text that names no mode of the list, or nothing, is no
// mode: OK refuses it, writes nothing and keeps the account.
TEST_F(PPFLoanFormTest, ARepayByThatIsNoListedModeIsRefused)
{
    lfAccount(80, "P80", 2011);
    {
        dao::ClockScope at(dmy("15/05/2010"));
        PostPPFLoan(80, dmy("15/05/2010"), dao::Currency::fromWhole(2000));
    }
    dao::ClockScope at(dmy("20/09/2011"));
    for (const QString& typed : {QString("500"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        const auto before = files();
        QPointer<frmPPFLoanRepayment> f = lfOpen<frmPPFLoanRepayment>();
        zoomInto(f, "P80");
        type(f, "mhdDepDate", "20/09/2011");
        type(f, "mhrLnAmount", "500");
        type(f, "qdbDeposit", typed);
        answers.clear();
        click(f, "cmdOk");
        EXPECT_EQ(said(), std::vector<std::string>{"Please enter the mode of payment"});
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->inDetail()) << "a refusal keeps the account";
        EXPECT_EQ(files(), before);
        delete f.data();
    }
}

TEST_F(PPFLoanFormTest, TheMenusEntriesOpenTheLoanAndRepaymentWindows)
{
    lfAccount(50, "L50", 2010);
    registerForms();
    for (const char* name : {"frmPPFLoan", "frmPPFLoanRepayment"}) {
        const auto& table = shell::menuTable();
        const auto entry = std::find_if(table.begin(), table.end(), [name](const shell::MenuEntry& e) { return e.target == name; });
        ASSERT_NE(entry, table.end()) << name;
        ASSERT_TRUE(shell::openForm(entry->target, entry->call)) << name;
        QApplication::processEvents();
        QPointer<QWidget> opened;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == name) opened = w;
        ASSERT_FALSE(opened.isNull()) << name;
        auto* window = qobject_cast<ui::AccountWindow*>(opened.data());
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(listed(window, 2), std::vector<std::string>{"L50"}) << name;
        delete opened.data();
    }
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
