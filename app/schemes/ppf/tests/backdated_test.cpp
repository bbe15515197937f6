// Posting a transaction dated before the account's latest year: the deposit
// split by the ceiling, the instrument fields, the walk over the later
// years, back-dated loan events replayed once each, refusals and failures
// that leave nothing written.
#include "ppf_fixture.h"

#include <ppf/engine.h>
#include <ppf/recalc.h>

#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

namespace T = data::rules::PPFTranType;

// Seeds the account, year and transaction tables with plain SQL, so a test can start from a ledger
// the engine has not computed. It then posts through PostBackDatedTran and reads the stored rows
// back. Rows written for one case stay in kd::gdbPos for the next, so a test that loops over cases
// either moves on to a new account id or empties the tables first. Comparing two bdLedger()
// snapshots also covers columns that no single expectation names.
class PPFBackDated : public testing::PPFFilesAt8 {
protected:
    // Mach_Gen is derived from the type: interest credits and loan interest deductions are marked
    // as the engine's own rows, anything else as entered by hand. The row starts unedited and
    // honoured, with Depo_By 2, which bdPosting treats as having no instrument.
    static void bdTran(std::int32_t tranId, std::int32_t id, const std::string& date, std::int16_t type,
                       const std::string& amount)
    {
        kd::gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Edit_Amt, "
                           "ReCal_Int, Mach_Gen, IsDisHonoured, Depo_By) VALUES (?, ?, ?, ?, ?, 0, 0, ?, 0, 2)",
                           dao::opt::FailOnError,
                           {tranId, id, dmy(date), type, rs(amount), type == T::IntCredit || type == T::LoanIntDeduction});
    }
    // Only the opening balance, the deposits and their count are given. Interest, closing balance
    // and loan figures start at 0 and the balance is not forced, so a non-zero value found there
    // later was written by the posting under test or by an extra UPDATE.
    static void bdYear(std::int32_t id, const std::string& begin, const std::string& open, const std::string& depo,
                       int count)
    {
        kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Open_Bal, Depo_Amt, Depo_Cnt, "
                           "Depo_Int, Int_Ded, Close_Bal, Is_ForzenCB, Loan_Avail, Loan_Repay, Wdrl_Amt, Misc_TDr, "
                           "Misc_TCr, Pnlt_Amt) VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
                           dao::opt::FailOnError, {id, dmy(begin), FinYearEnd(dmy(begin)), rs(open), rs(depo), count});
    }
    // Instrument fields are filled only for depoBy 3 and above. The default of 2 leaves them as
    // posting() made them, which lets the cash case check that no bank details are stored. The
    // challan number is set either way.
    static PPFTranRecord bdPosting(std::int32_t id, std::int16_t type, const std::string& date,
                                   const std::string& amount, std::int16_t depoBy = 2)
    {
        PPFTranRecord r = posting(id, type, date, amount);
        r.depoBy = depoBy;
        if (depoBy >= 3) {
            r.chkBank = "State Bank";
            r.chkNo = "123456";
            r.chkDate = dmy("01/06/2005");
            r.bankSno = 7;
        }
        r.chlnNo = "C-9";
        return r;
    }
    // Returns the whole list of matching amounts rather than a sum or the first hit, so comparing
    // it with a one-element vector fails both when the row is missing and when it was written
    // twice.
    static std::vector<dao::Currency> bdAmountsOn(std::int32_t id, std::int16_t type, const std::string& date)
    {
        std::vector<dao::Currency> out;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
            if (t.tranType == type && t.tranDate == dmy(date)) out.push_back(t.tranAmt);
        return out;
    }
    // Rows are read in a fixed order, by account, by account and year, and by transaction number,
    // so two snapshots are equal exactly when the rows read from the three tables are. A
    // transaction deleted and written again under another number counts as a difference.
    static std::vector<std::string> bdLedger()
    {
        std::vector<std::string> out;
        for (const auto& r : rowsOf("PPF_Main", "PPF_Idno")) out.push_back(r);
        for (const auto& r : rowsOf("PPF_FinYr", "PPF_Idno, FinYearB")) out.push_back(r);
        for (const auto& r : rowsOf("PPF_Tran", "Tran_Idno")) out.push_back(r);
        return out;
    }

    // Passed 1 April 2004 (first maturity 31 March 2020); 2005-06 holds a
    // deposit of 60000 under that era's ceiling of 70000; 2006-07 is the
    // latest year.
    static void sixtyThousandIn2005(std::int32_t id)
    {
        // The account starts with 100 already in Non_IntBarBal and a use count of 4. Starting from
        // non-zero figures shows whether a posting adds to them or overwrites them.
        addAccount(id, "01/04/2004");
        kd::gdbPos.execute("UPDATE PPF_Main SET Mat_Date = ?, Noof_Extn = 0, NoOf_Use = 4, Non_IntBarBal = 100 "
                           "WHERE PPF_Idno = ?",
                           dao::opt::FailOnError, {dmy("31/03/2020"), id});
        bdYear(id, "01/04/2005", "0", "60000", 1);
        bdYear(id, "01/04/2006", "0", "0", 0);
        // Numbering by id * 100 keeps the seeded deposits of several accounts apart: account 1
        // gets row 100, account 2 row 200.
        bdTran(id * 100, id, "10/04/2005", T::Deposit, "60000");
    }
};

// With 60000 already in 2005-06 and a ceiling of 70000, there is room for 10000. Of 15000, 10000
// is stored as the transaction amount and 5000 as its non-bearing part; a deposit of exactly 10000
// is not split.
TEST_F(PPFBackDated, ADepositPastTheCeilingKeepsTheExcessOutOfInterest)
{
    struct Case {
        const char* what;
        const char* amount;
        std::int16_t depoBy;
        const char* wantTran;
        const char* wantNonBearing;
        const char* wantChkAmt;
        const char* wantNonIntBarBal;
    };
    // The last column is the seeded 100 plus the excess: 5100 after an excess of 5000, and still
    // 100 when nothing is split off. For a split cheque the expected instrument amount is the
    // bearing 10000, not the 15000 handed in.
    const std::vector<Case> cases{
        {"15000 by cheque: 10000 reaches the ceiling", "15000", 3, "10000", "5000", "10000", "5100"},
        {"10000 meets the ceiling exactly: no split", "10000", 3, "10000", "0", "10000", "100"},
        {"in cash: no instrument", "15000", 2, "10000", "5000", "0", "5100"},
    };
    std::int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh account, because the deposit of the case before has already used
        // up the room under the ceiling.
        sixtyThousandIn2005(++id);
        const std::int32_t tranId = PostBackDatedTran(bdPosting(id, T::Deposit, "20/06/2005", c.amount, c.depoBy));
        const PPFTransaction t = storedTran(tranId);
        EXPECT_EQ(t.tranAmt, rs(c.wantTran));
        EXPECT_EQ(t.nonIntBarAmt, rs(c.wantNonBearing));
        EXPECT_EQ(t.chkAmt, rs(c.wantChkAmt));
        EXPECT_EQ(t.pnltAmt, dao::Currency());
        EXPECT_EQ(t.finYear, "2005");
        EXPECT_EQ(t.chlnNo, "C-9");
        EXPECT_EQ(t.chlnDate, dmy("20/06/2005"));
        EXPECT_FALSE(t.machGen);
        if (c.depoBy >= 3) {
            EXPECT_EQ(t.bankSno, 7);
            EXPECT_EQ(t.chkNo.value_or("<null>"), "123456");
            EXPECT_EQ(t.chkBank.value_or("<null>"), "State Bank");
            EXPECT_EQ(t.chkDate, dmy("01/06/2005"));
        } else {
            EXPECT_EQ(t.bankSno, 0);
            EXPECT_FALSE(t.chkNo.has_value());
            EXPECT_FALSE(t.chkBank.has_value());
            // An absent cheque date reads back as the zero date, whereas the absent cheque number
            // and bank read back as empty optionals.
            EXPECT_TRUE(t.chkDate.isZero());
        }
        const PPFYear y = storedYear(id, "01/04/2005");
        // 60000 + 10000 in all three cases: the year takes the bearing part alone, so the excess
        // of 5000 never reaches Depo_Amt. The count goes from 1 to 2 whether or not the deposit
        // was split.
        EXPECT_EQ(y.depoAmt, rs("70000"));
        EXPECT_EQ(y.depoCnt, 2);
        const PPFAccount a = storedAccount(id);
        EXPECT_EQ(a.nonIntBarBal, rs(c.wantNonIntBarBal));
        EXPECT_EQ(a.noOfUse, 5);
    }
}

// Here the whole deposit is refused interest, whatever room the ceiling leaves: the transaction
// amount is 0 and all 3000 goes to the non-bearing part.
TEST_F(PPFBackDated, ADepositInAnExtensionWithoutDepositsBearsNoInterest)
{
    // First maturity 31 March 2015, then a five-year block without deposits.
    addAccount(1, "01/04/2000");
    // One extension of five years puts the first maturity five years before the stored Mat_Date,
    // so 10 July 2015 falls in the first year of the extension block.
    kd::gdbPos.execute("UPDATE PPF_Main SET Mat_Date = ?, Noof_Extn = 1, Ext_Type = '1W/' WHERE PPF_Idno = 1",
                       dao::opt::FailOnError, {dmy("31/03/2020")});
    bdYear(1, "01/04/2015", "50000", "0", 0);
    bdYear(1, "01/04/2016", "54000", "0", 0);
    const std::int32_t tranId = PostBackDatedTran(bdPosting(1, T::Deposit, "10/07/2015", "3000"));
    EXPECT_EQ(storedTran(tranId).tranAmt, dao::Currency());
    EXPECT_EQ(storedTran(tranId).nonIntBarAmt, rs("3000"));
    // Unlike a deposit split by the ceiling, this one does not count as a deposit of the year at
    // all. The excess shows only on the transaction and in the account's non-bearing balance.
    EXPECT_EQ(storedYear(1, "01/04/2015").depoCnt, 0);
    EXPECT_EQ(storedYear(1, "01/04/2015").depoAmt, dao::Currency());
    EXPECT_EQ(storedAccount(1).nonIntBarBal, rs("3000"));
}

// The two halves go in opposite directions, 100.50 down to 100 and 101.50 up to 102, which tells
// rounding to even apart from rounding halves always up or always down. All three amounts are far
// below the 10000 of room, so the ceiling plays no part.
TEST_F(PPFBackDated, AmountsAreStoredInWholeRupeesHalvesToEven)
{
    struct Case {
        const char* amount;
        const char* want;
    };
    std::int32_t id = 0;
    for (const Case& c : std::vector<Case>{{"100.50", "100"}, {"101.50", "102"}, {"99.40", "99"}}) {
        sixtyThousandIn2005(++id);
        // Posted as a cheque, since a cash deposit stores no instrument amount that could be
        // checked for its paise.
        const std::int32_t tranId = PostBackDatedTran(bdPosting(id, T::Deposit, "20/06/2005", c.amount, 3));
        EXPECT_EQ(storedTran(tranId).tranAmt, rs(c.want)) << c.amount;
        EXPECT_EQ(storedTran(tranId).chkAmt, rs(c.amount)) << "the cheque keeps its paise";
    }
}

// At 8 per cent, 10000 paid in by 5 April earns the full 800. The middle year then opens with
// 10800 and earns 864, and the last year opens with 11664 and earns 933.12, stored as 933. Forcing
// the middle closing balance cuts this chain: the last year starts from 20000 instead.
TEST_F(PPFBackDated, TheLaterYearsOpenWithTheNewClosingBalances)
{
    struct Case {
        const char* what;
        bool forceMiddle;
        const char* wantOpen1011;
        const char* wantInt1011;
        const char* wantClose1011;
    };
    const std::vector<Case> cases{
        // 10800 after 800, 11664 after 864, then 933 on 11664.
        {"computed balances carried", false, "11664", "933", "12597"},
        // The middle year keeps the 20000 forced on it: 1600 on 20000.
        {"a forced balance carried as forced", true, "20000", "1600", "21600"},
    };
    std::int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        addAccount(id, "01/04/2008");
        bdYear(id, "01/04/2008", "0", "0", 0);
        // The opening balances 7 and 9 are deliberately wrong. They must be replaced by the
        // closing balance of the year before, so a walk that left a year out would be noticed.
        bdYear(id, "01/04/2009", "7", "0", 0);
        bdYear(id, "01/04/2010", "9", "0", 0);
        if (c.forceMiddle)
            kd::gdbPos.execute("UPDATE PPF_FinYr SET Is_ForzenCB = -1, Close_Bal = 20000 WHERE PPF_Idno = ? AND "
                               "FinYearB = ?",
                               dao::opt::FailOnError, {id, dmy("01/04/2009")});
        PostBackDatedTran(bdPosting(id, T::Deposit, "05/04/2008", "10000"));

        EXPECT_EQ(storedYear(id, "01/04/2008").depoInt, rs("800"));
        EXPECT_EQ(storedYear(id, "01/04/2008").closeBal, rs("10800"));
        EXPECT_EQ(storedYear(id, "01/04/2009").openBal, rs("10800"));
        // Holds in the forced case too: the year's interest is still computed and credited, and
        // only its closing balance is kept from being replaced.
        EXPECT_EQ(storedYear(id, "01/04/2009").depoInt, rs("864"));
        EXPECT_EQ(storedYear(id, "01/04/2010").openBal, rs(c.wantOpen1011));
        EXPECT_EQ(storedYear(id, "01/04/2010").depoInt, rs(c.wantInt1011));
        EXPECT_EQ(storedYear(id, "01/04/2010").closeBal, rs(c.wantClose1011));
        // The account's total follows the closing balance of its latest year.
        EXPECT_EQ(storedAccount(id).totAmt, rs(c.wantClose1011));
        // Each walked year has its one interest credit.
        EXPECT_EQ(bdAmountsOn(id, T::IntCredit, "31/03/2009"), std::vector<dao::Currency>{rs("800")});
        EXPECT_EQ(bdAmountsOn(id, T::IntCredit, "31/03/2010"), std::vector<dao::Currency>{rs("864")});
        EXPECT_EQ(bdAmountsOn(id, T::IntCredit, "31/03/2011"), std::vector<dao::Currency>{rs(c.wantInt1011)});

        // The posting and the recalculation agree.
        const auto posted = bdLedger();
        // Recalculating from the first year must reproduce what the posting left, down to the
        // transaction numbers. A difference means the two ways through the engine have drifted
        // apart.
        ReCalcPPFAcnt(id, dmy("01/04/2008"));
        EXPECT_EQ(bdLedger(), posted);
    }
}

// The answer given for an edited credit feeds the following year. Keeping 900 closes 2009-10 at
// 10800 + 900 = 11700, and 2010-11 then earns 8 per cent of that, 936, and closes at 12636. Had
// the recalculated 864 been taken, it would have opened with 11664.
TEST_F(PPFBackDated, AnEditedCreditOfAWalkedYearIsAskedAboutBeforeThePosting)
{
    addAccount(1, "01/04/2008");
    bdYear(1, "01/04/2008", "0", "0", 0);
    bdYear(1, "01/04/2009", "0", "0", 0);
    bdYear(1, "01/04/2010", "0", "0", 0);
    // 2009-10 earns 864 on the new balance; the user had made it 900.
    bdTran(1, 1, "31/03/2010", T::IntCredit, "900");
    // ReCal_Int marks the credit as edited. Edit_Amt is 700, unlike both 900 and 864, so the
    // question cannot pass by showing this figure as the stored or the recalculated amount.
    kd::gdbPos.execute("UPDATE PPF_Tran SET Edit_Amt = 700, ReCal_Int = -1 WHERE Tran_Idno = 1", dao::opt::FailOnError);
    std::vector<EditedCredit> asked;
    PostBackDatedTran(bdPosting(1, T::Deposit, "05/04/2008", "10000"), kd::gdbPos, kd::gdbRates,
                      [&](const EditedCredit& q) {
                          // The question may wait on a user, so it has to come while no
                          // transaction is open.
                          EXPECT_FALSE(dao::anyTransactionOpen());
                          asked.push_back(q);
                          // Returning the stored amount keeps the user's figure; the value
                          // returned is what the walk credits.
                          return q.stored;
                      });
    // Fatal on purpose, because the next two lines index into the vector. Exactly one question
    // also shows that the years without an edited credit were not asked about.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].recalculated, rs("864"));
    EXPECT_EQ(asked[0].stored, rs("900"));
    EXPECT_EQ(bdAmountsOn(1, T::IntCredit, "31/03/2010"), std::vector<dao::Currency>{rs("900")});
    EXPECT_EQ(storedYear(1, "01/04/2009").closeBal, rs("11700"));
    // 78 a month on 11700.
    EXPECT_EQ(storedYear(1, "01/04/2010").depoInt, rs("936"));
    EXPECT_EQ(storedYear(1, "01/04/2010").closeBal, rs("12636"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_Tran WHERE Tran_Type = 1"), 1) << "posted once";
}

// A loan of 10000 taken on 10 June 2010 with 4000 repaid on 15 January
// 2011: balance 6000, the last repayment within 36 months on that day.
class PPFBackDatedLoan : public PPFBackDated {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, as the rows below go into tables it provides.
        PPFBackDated::SetUp();
        addAccount(1, "01/04/2010");
        // The account row must agree with the transactions seeded below: 10000 taken less 4000
        // repaid leaves 6000, and the use count of 3 matches the three rows. The replay tests
        // start from this state.
        kd::gdbPos.execute("UPDATE PPF_Main SET Loan_Poss = 1, LoanSt_Date = ?, Loan_Amt = 10000, Bal_Amt = 6000, "
                           "LstRepay_Date = ?, LstPayBal_Amt = 6000, Int_Bal = 0, IntPay_Cnt = 0, NoOf_Use = 3 "
                           "WHERE PPF_Idno = 1",
                           dao::opt::FailOnError, {dmy("10/06/2010"), dmy("15/01/2011")});
        bdYear(1, "01/04/2010", "0", "20000", 1);
        // Has no WHERE clause, so it has to run while 2010-11 is the only year row. Moved below
        // the next bdYear call, it would give 2011-12 the loan figures as well.
        kd::gdbPos.execute("UPDATE PPF_FinYr SET Loan_Avail = 10000, Loan_Repay = 4000", dao::opt::FailOnError);
        bdYear(1, "01/04/2011", "0", "0", 0);
        bdTran(1, 1, "05/04/2010", T::Deposit, "20000");
        bdTran(2, 1, "10/06/2010", T::LoanTaken, "10000");
        bdTran(3, 1, "15/01/2011", T::LoanRepay, "4000");
    }
};

// The new repayment of 6000 comes before the stored one of 4000. The balance runs 10000, 4000, 0,
// so it is the January repayment, replayed once, that settles the loan and stays the last
// repayment.
TEST_F(PPFBackDatedLoan, ARepaymentBeforeTheLastOneIsReplayedOnceWithIt)
{
    PostBackDatedTran(bdPosting(1, T::LoanRepay, "10/12/2010", "6000"));
    const PPFAccount a = storedAccount(1);
    EXPECT_EQ(a.balAmt, dao::Currency());
    EXPECT_EQ(a.lstRepayDate, dmy("15/01/2011"));
    EXPECT_EQ(a.lstPayBalAmt, dao::Currency());
    // Settled in the eighth month: the whole loan for June to February at 1 per cent.
    EXPECT_EQ(a.intBal, rs("80000"));
    EXPECT_EQ(a.intDudDate, dmy("01/02/2011"));
    // The loan state is 2 once the balance reaches 0; the tests that leave a balance expect 1.
    EXPECT_EQ(a.loanPoss, 2);
    EXPECT_EQ(a.noOfUse, 4);
    // The 6000 is added to the 4000 already in the year. The replayed repayment must not be added
    // a second time, which would give 14000.
    EXPECT_EQ(storedYear(1, "01/04/2010").loanRepay, rs("10000"));
    // The credits the walk went over are there, one a year, with the year's interest.
    for (const char* year : {"01/04/2010", "01/04/2011"}) {
        const PPFYear y = storedYear(1, year);
        EXPECT_EQ(bdAmountsOn(1, T::IntCredit, y.finYearE.toDmy()), std::vector<dao::Currency>{y.depoInt})
            << year;
        EXPECT_GT(y.depoInt, dao::Currency()) << year;
    }
    const auto posted = bdLedger();
    ReCalcPPFAcnt(1, dmy("01/04/2010"));
    EXPECT_EQ(bdLedger(), posted) << "the posting and the recalculation agree";
}

// The payment is dated five days after the last repayment. The balance has to stay at 6000:
// replaying the January repayment on top of it would leave 2000. Only the count of interest
// payments moves.
TEST_F(PPFBackDatedLoan, AnInterestPaymentDoesNotTakeTheLastRepaymentOffAgain)
{
    PostBackDatedTran(bdPosting(1, T::LoanIntPay, "20/01/2011", "50"));
    const PPFAccount a = storedAccount(1);
    EXPECT_EQ(a.balAmt, rs("6000"));
    EXPECT_EQ(a.lstPayBalAmt, rs("6000"));
    EXPECT_EQ(a.lstRepayDate, dmy("15/01/2011"));
    EXPECT_EQ(a.intBal, dao::Currency());
    EXPECT_EQ(a.intPayCnt, 1);
    EXPECT_EQ(a.loanPoss, 1);
}

// With the 4000 dishonoured, the balance is the full 10000 less the new 2000, which is 8000. The
// seeded balance of 6000 still has the dishonoured row taken off, so a posting that simply
// subtracted from it would arrive at 4000.
TEST_F(PPFBackDatedLoan, ADishonouredRepaymentIsNotReplayed)
{
    kd::gdbPos.execute("UPDATE PPF_Tran SET IsDisHonoured = -1 WHERE Tran_Idno = 3", dao::opt::FailOnError);
    PostBackDatedTran(bdPosting(1, T::LoanRepay, "10/03/2011", "2000"));
    const PPFAccount a = storedAccount(1);
    EXPECT_EQ(a.balAmt, rs("8000"));
    EXPECT_EQ(a.lstPayBalAmt, rs("8000"));
    EXPECT_EQ(a.lstRepayDate, dmy("10/03/2011"));
    EXPECT_EQ(a.loanPoss, 1);
}

TEST_F(PPFBackDatedLoan, ALoanTakenBackDatedReplacesTheLoanAndReplaysItsRepayments)
{
    // A loan of 8000 on 1 May 2010 in place of the June one: the January
    // repayment of 4000 now counts against it.
    PostBackDatedTran(bdPosting(1, T::LoanTaken, "01/05/2010", "8000"));
    const PPFAccount a = storedAccount(1);
    EXPECT_EQ(a.loanStDate, dmy("01/05/2010"));
    EXPECT_EQ(a.loanAmt, rs("8000"));
    // 8000 less the January 4000. Neither the old loan of 10000 nor its balance of 6000 has a part
    // in the result.
    EXPECT_EQ(a.balAmt, rs("4000"));
    EXPECT_EQ(a.lstPayBalAmt, rs("4000"));
    EXPECT_EQ(a.lstRepayDate, dmy("15/01/2011"));
    // The year's loan figure is replaced, not added to, which would give 18000. The January
    // repayment shows in the account's balance, while the year's own repayment figure is expected
    // to be 0.
    EXPECT_EQ(storedYear(1, "01/04/2010").loanAvail, rs("8000"));
    EXPECT_EQ(storedYear(1, "01/04/2010").loanRepay, dao::Currency());
}

// Compares two ways to the same ledger instead of relying on fixed figures alone. A fault common
// to both ways would pass the comparison, which is why the deductions and the final balance are
// also checked against worked numbers.
TEST_F(PPFBackDated, ABackDatedRepaymentEndsAsTheSamePostedOnItsDay)
{
    // Two accounts with a loan past 36 months: one posts the repayment on
    // its day, the other after a later year was opened.
    for (std::int32_t id : {1, 2}) {
        addAccount(id, "01/04/2010");
        kd::gdbPos.execute("UPDATE PPF_Main SET Open_Date = Pass_Date, Mat_Date = ?, Noof_Extn = 0 WHERE PPF_Idno = ?",
                           dao::opt::FailOnError, {dmy("31/03/2026"), id});
    }
    const auto post = [](std::int32_t id, std::int16_t type, const char* date, const char* amount) {
        PostPPFTran(bdPosting(id, type, date, amount));
    };
    for (std::int32_t id : {1, 2}) {
        post(id, T::Deposit, "05/04/2010", "20000");
        post(id, T::LoanTaken, "10/06/2010", "10000");
        for (const char* d : {"05/04/2011", "05/04/2012", "05/04/2013"}) post(id, T::Deposit, d, "1000");
    }
    // The order makes the difference between the accounts. Account 1 repays before its 2015-16
    // deposit; account 2 makes that deposit first, so the same repayment then falls in a year that
    // is no longer its latest.
    post(1, T::LoanRepay, "20/06/2014", "5000");
    post(1, T::Deposit, "05/04/2015", "1000");
    post(2, T::Deposit, "05/04/2015", "1000");
    PostBackDatedTran(bdPosting(2, T::LoanRepay, "20/06/2014", "5000"));

    const std::vector<PPFYear> onItsDay = PPFYear::ofAccount(kd::gdbPos, 1);
    const std::vector<PPFYear> backDated = PPFYear::ofAccount(kd::gdbPos, 2);
    // Must be fatal, since the loop uses one index for both lists. It also shows that both
    // accounts have the same number of year rows, although 2014-15 had no deposit in either.
    ASSERT_EQ(onItsDay.size(), backDated.size());
    for (std::size_t i = 0; i < onItsDay.size(); ++i) {
        SCOPED_TRACE(onItsDay[i].finYearB.toDmy());
        EXPECT_EQ(backDated[i].openBal, onItsDay[i].openBal);
        EXPECT_EQ(backDated[i].depoInt, onItsDay[i].depoInt);
        EXPECT_EQ(backDated[i].intDed, onItsDay[i].intDed);
        EXPECT_EQ(backDated[i].loanRepay, onItsDay[i].loanRepay);
        EXPECT_EQ(backDated[i].closeBal, onItsDay[i].closeBal);
    }
    // 6 x 10000 x 46 months to March 2014, 2300 rupees, charged once; then
    // April to June on 10000 and July to March on 5000: 375.
    EXPECT_EQ(storedYear(2, "01/04/2013").intDed, rs("2300"));
    EXPECT_EQ(storedYear(2, "01/04/2014").intDed, rs("375"));
    const PPFAccount a = storedAccount(1);
    const PPFAccount b = storedAccount(2);
    EXPECT_EQ(b.balAmt, rs("5000"));
    EXPECT_EQ(b.balAmt, a.balAmt);
    EXPECT_EQ(b.intBal, a.intBal);
    EXPECT_EQ(b.intDudDate, a.intDudDate);
    EXPECT_EQ(b.totAmt, a.totAmt);
}

// Loan events in a year a deposit had already closed with a loan charge:
// posted on their day (account 1) or back-dated after the next year opened
// (account 2), the years and the loan end alike.
TEST_F(PPFBackDated, LoanEventsAfterAnEarlierPostingInTheirYearEndAsWhenBackDated)
{
    struct Event {
        std::int16_t type;
        const char* date;
        const char* amount;
    };
    struct Case {
        const char* what;
        const char* taken;
        std::vector<Event> events;  // in 2014-15, after its deposit of 05/04/2014
        const char* ded1415;
    };
    // The expected deductions are units divided by 1200. 450000 gives 375; paying 150 rupees
    // clears 180000 units and leaves 270000, or 225; the loan never charged gives 2220000 + 270000
    // = 2490000, or 2075. The loan of June 2011 passes its 36 months only in June 2014, after the
    // deposit of 5 April, so that deposit could not have charged it.
    const std::vector<Case> cases{
        // April to June on 10000, July to March on 5000: 180000 + 270000 units.
        {"a repayment", "10/06/2010", {{T::LoanRepay, "20/06/2014", "5000"}}, "375"},
        // The 180000 units paid off; July to March left.
        {"a repayment, then its interest paid",
         "10/06/2010",
         {{T::LoanRepay, "20/06/2014", "5000"}, {T::LoanIntPay, "10/07/2014", "150"}},
         "225"},
        // Never charged: 6 x 10000 x 37 months to July 2014, then 270000.
        {"a repayment of a loan never charged", "10/06/2011", {{T::LoanRepay, "20/06/2014", "5000"}}, "2075"},
    };
    std::int32_t next = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t onItsDay = next++;
        const std::int32_t backDated = next++;
        for (std::int32_t id : {onItsDay, backDated}) {
            addAccount(id, "01/04/2010");
            kd::gdbPos.execute("UPDATE PPF_Main SET Open_Date = Pass_Date, Mat_Date = ?, Noof_Extn = 0 "
                               "WHERE PPF_Idno = ?",
                               dao::opt::FailOnError, {dmy("31/03/2026"), id});
            PostPPFTran(bdPosting(id, T::Deposit, "05/04/2010", "20000"));
            for (const char* d : {"05/04/2011", "05/04/2012", "05/04/2013", "05/04/2014"}) {
                // Slips the loan in just before the first deposit dated after it, which keeps the
                // postings in date order. A loan of 10/06/2010 goes in ahead of 05/04/2011, one of
                // 10/06/2011 ahead of 05/04/2012. The zero start date stops later rounds from
                // taking it again.
                if (dmy(c.taken) < dmy(d) && storedAccount(id).loanStDate.isZero())
                    PostPPFTran(bdPosting(id, T::LoanTaken, c.taken, "10000"));
                PostPPFTran(bdPosting(id, T::Deposit, d, "1000"));
            }
        }
        // The first account gets its events while 2014-15 is still its latest year. The second
        // gets them after the 2015-16 deposit, through the back-dated path, in the same order.
        for (const Event& e : c.events) PostPPFTran(bdPosting(onItsDay, e.type, e.date, e.amount));
        PostPPFTran(bdPosting(onItsDay, T::Deposit, "05/04/2015", "1000"));
        PostPPFTran(bdPosting(backDated, T::Deposit, "05/04/2015", "1000"));
        for (const Event& e : c.events) PostBackDatedTran(bdPosting(backDated, e.type, e.date, e.amount));

        EXPECT_EQ(storedYear(onItsDay, "01/04/2014").intDed, rs(c.ded1415));
        EXPECT_EQ(storedYear(onItsDay, "01/04/2015").intDed, rs("300"));  // 6 x 5000 x 12
        const std::vector<PPFYear> a = PPFYear::ofAccount(kd::gdbPos, onItsDay);
        const std::vector<PPFYear> b = PPFYear::ofAccount(kd::gdbPos, backDated);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(a[i].finYearB.toDmy());
            EXPECT_EQ(b[i].openBal, a[i].openBal);
            EXPECT_EQ(b[i].depoInt, a[i].depoInt);
            EXPECT_EQ(b[i].intDed, a[i].intDed);
            EXPECT_EQ(b[i].loanRepay, a[i].loanRepay);
            EXPECT_EQ(b[i].closeBal, a[i].closeBal);
        }
        const PPFAccount x = storedAccount(onItsDay);
        const PPFAccount y = storedAccount(backDated);
        // One fixed figure anchors the comparison: 10000 less 5000, in all three cases. An
        // interest payment leaves the principal alone.
        EXPECT_EQ(x.balAmt, rs("5000"));
        EXPECT_EQ(y.balAmt, x.balAmt);
        EXPECT_EQ(y.intBal, x.intBal);
        EXPECT_EQ(y.intDudDate, x.intDudDate);
        EXPECT_EQ(y.intPayCnt, x.intPayCnt);
        EXPECT_EQ(y.totAmt, x.totAmt);
    }
}

TEST_F(PPFBackDated, RefusalsAndAFailureMidwayLeaveNothingWritten)
{
    sixtyThousandIn2005(1);
    // Taken once and used for all three attempts. Since each must leave the ledger as it was, the
    // next one starts from the same state.
    const auto before = bdLedger();
    // No year row for 2003-04.
    EXPECT_THROW(PostBackDatedTran(bdPosting(1, T::Deposit, "10/06/2003", "500")), dao::Error);
    EXPECT_EQ(bdLedger(), before);
    // A repayment without a loan.
    EXPECT_THROW(PostBackDatedTran(bdPosting(1, T::LoanRepay, "10/06/2005", "500")), dao::Error);
    EXPECT_EQ(bdLedger(), before);
    // The row and its year are written before the walk needs a rate.
    kd::gdbRates.execute("DROP TABLE PPFIntCommRates");
    EXPECT_THROW(PostBackDatedTran(bdPosting(1, T::Deposit, "10/06/2005", "500")), dao::Error);
    // The failed posting must also close its transaction; left open, it could hide the missing
    // rollback from the comparison below.
    EXPECT_FALSE(dao::anyTransactionOpen());
    EXPECT_EQ(bdLedger(), before);
}

}  // namespace
}  // namespace kd::schemes::ppf

namespace kd::schemes::ppf {
namespace {

// An account row made outside the engine holds Null in its amounts; every
// engine write leaves them figures, the loan interest balance 0 included.
TEST_F(PPFBackDated, EveryEngineWriteLeavesTheAccountsAmountsSet)
{
    // Puts today in 2011-12, the later of the two seeded years. Dates in June 2010 are then
    // back-dated and those in June 2011 current.
    const dao::ClockScope clock{dao::Date::fromYmd(2012, 1, 20)};
    struct Case {
        const char* name;
        std::function<void()> write;
    };
    // Each entry is one way into the engine that writes the account row. A new way in belongs in
    // this list, or its handling of Null amounts goes unchecked.
    const std::vector<Case> cases{
        {"back-dated loan", [] { PostBackDatedTran(bdPosting(1, T::LoanTaken, "10/06/2010", "5000")); }},
        {"back-dated deposit", [] { PostBackDatedTran(bdPosting(1, T::Deposit, "10/06/2010", "500")); }},
        {"current loan", [] { PostPPFTran(bdPosting(1, T::LoanTaken, "10/06/2011", "5000")); }},
        {"current deposit", [] { PostPPFTran(bdPosting(1, T::Deposit, "10/06/2011", "500")); }},
        {"recalculation", [] { ReCalcPPFAcnt(1, dmy("01/04/2010")); }},
        // Again over amounts made Null since: the total it finds stands as it is.
        {"recalculation of a standing total",
         [] {
             // The first run settles the total, then two amounts are made Null again. The second
             // run finds the total unchanged and must still fill them, so it may not skip the
             // write merely because the total is right.
             ReCalcPPFAcnt(1, dmy("01/04/2010"));
             kd::gdbPos.execute("UPDATE PPF_Main SET Int_Bal = NULL, Misc_TDr = NULL WHERE PPF_Idno = 1");
             ReCalcPPFAcnt(1, dmy("01/04/2010"));
         }},
        {"year end", [] { PostYrEndInt(1); }},
    };
    const char* amounts[] = {"Open_Amt", "Mat_Amt",  "Tot_Amt",       "Non_IntBarBal", "PreMat_Amt",
                             "Misc_TDr", "Misc_TCr", "Loan_Amt",      "Bal_Amt",       "LstPayBal_Amt",
                             "Int_Bal",  "Misc_TotLnDr", "Misc_TotLnCr"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases reuse account 1 and transaction 1, so the tables are emptied first. This also
        // brings back the Null amounts that the case before had filled.
        for (const char* t : {"PPF_Main", "PPF_FinYr", "PPF_Tran"}) kd::gdbPos.execute(std::string("DELETE FROM ") + t);
        addAccount(1, "01/04/2010");
        bdYear(1, "01/04/2010", "0", "20000", 1);
        bdYear(1, "01/04/2011", "0", "0", 0);
        bdTran(1, 1, "05/04/2010", T::Deposit, "20000");
        // Guards the test itself: if the seeded row already held a figure here, the checks after
        // the write would prove nothing.
        ASSERT_EQ(countOf("SELECT Count(*) AS N FROM PPF_Main WHERE Int_Bal IS NULL"), 1);
        c.write();
        for (const char* field : amounts)
            EXPECT_EQ(countOf(std::string("SELECT Count(*) AS N FROM PPF_Main WHERE ") + field + " IS NULL"), 0)
                << field;
        // In SQL a Null never equals 0, so this count is 1 only when a real 0 was stored.
        EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_Main WHERE Int_Bal = 0"), 1);
    }
}

}  // namespace
}  // namespace kd::schemes::ppf
