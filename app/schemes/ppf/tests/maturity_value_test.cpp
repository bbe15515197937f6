// The value of an account closed on a date: what enters it, and that the
// stored ledger is the same afterwards whatever the valuation brought up.

#include "ppf_fixture.h"

#include <ppf/maturity_value.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;

// Checks the value of an account in two stages. The arithmetic is run first on a year and
// transactions built in memory, one movement at a time; then GetPPFMatValue is run on stored
// accounts, where later years may have to be worked out first. Each stored case takes a snapshot
// of the ledger before the call and compares it after, so a valuation that leaves a row added,
// changed or missing fails.
struct MatTranCase {
    const char* what;
    const char* date;
    std::int32_t type;
    const char* amount;
    bool dishonoured;
    const char* expected;
};

TEST(PPFMatValueOf, CountsTheYearsOwnMovementsUpToTheClosingDay)
{
    PPFYear year;
    year.finYearB = PPFFiles::dmy("01/04/2015");
    year.finYearE = PPFFiles::dmy("31/03/2016");
    // The opening balance is the one figure of the year that is set; deposits, loans and
    // withdrawals reach the sum through the transaction list.
    year.openBal = PPFFiles::rs("10000");
    // Base: 10000 + interest 300 - loan interest 25 + non-interest-bearing 700.
    const std::vector<MatTranCase> cases = {
        {"nothing in the year", nullptr, 0, "0", false, "10975"},
        {"deposit on the year's 1 April", "01/04/2015", 1, "1000", false, "11975"},
        {"deposit on the closing day", "15/08/2015", 1, "2000", false, "12975"},
        {"deposit the day after", "16/08/2015", 1, "4000", false, "10975"},
        {"deposit of the year before", "31/03/2015", 1, "8000", false, "10975"},
        {"dishonoured deposit", "10/05/2015", 1, "500", true, "10975"},
        {"loan taken", "01/06/2015", 2, "3000", false, "7975"},
        {"loan repaid", "01/07/2015", 3, "600", false, "11575"},
        {"withdrawal", "20/07/2015", 5, "1500", false, "9475"},
        {"loan interest paid", "20/07/2015", 4, "90", false, "10975"},
        {"loan interest deducted", "20/07/2015", 6, "40", false, "10975"},
        {"miscellaneous credit", "20/07/2015", 8, "70", false, "10975"},
        {"interest credit", "01/08/2015", 11, "999", false, "10975"},
    };
    for (const MatTranCase& c : cases) {
        std::vector<PPFTransaction> trans;
        // A null date leaves the list empty, which gives the bare base of 10975.
        if (c.date) {
            PPFTransaction t;
            t.tranDate = PPFFiles::dmy(c.date);
            t.tranType = c.type;
            t.tranAmt = PPFFiles::rs(c.amount);
            t.isDisHonoured = c.dishonoured;
            trans.push_back(t);
        }
        // Both interests are passed in as amounts already worked out. An interest credit in the
        // list therefore adds nothing, or the year's interest would count twice; loan interest
        // paid or deducted is left out in the same way. A loan lowers the value (10975 - 3000 =
        // 7975) and its repayment raises it (10975 + 600 = 11575).
        EXPECT_EQ(PPFMatValueOf(year, PPFFiles::rs("300"), PPFFiles::rs("25"), trans, PPFFiles::rs("700"),
                                PPFFiles::dmy("15/08/2015")),
                  PPFFiles::rs(c.expected))
            << c.what;
    }
}

class PPFMatValue : public PPFFiles {
protected:
    void SetUp() override
    {
        PPFFiles::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the inserts below would run on a fixture that is not ready.
        if (HasFatalFailure()) return;
        addRate("01/04/2000", 8, 1);
        // Passed 2014; its latest year 2015 - 2016 opens with 12000 and takes 3000 on 1 April.
        kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Open_Date, Pass_Date, Mat_Date, "
                           "Open_Amt, Tot_Amt, Non_IntBarBal, NoOf_Use, Noof_Extn, Acnt_Status) "
                           "VALUES (5, 1, 1, ?, ?, ?, 12000, 15000, 0, 2, 0, 1)",
                           dao::opt::FailOnError, {dmy("01/04/2014"), dmy("01/04/2014"), dmy("31/03/2016")});
        // The year is still open: its interest and closing balance are 0, and the tests expect the
        // valuation to work the interest out itself.
        kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Depo_Cnt, Open_Bal, Depo_Amt, "
                           "Depo_Int, Int_Ded, Wdrl_Amt, Close_Bal, Loan_Avail, Loan_Repay, Misc_TDr, Misc_TCr, "
                           "Is_ForzenCB) VALUES (5, ?, ?, 1, 12000, 3000, 0, 0, 0, 0, 0, 0, 0, 0, False)",
                           dao::opt::FailOnError, {dmy("01/04/2015"), dmy("31/03/2016")});
        // Matches the Depo_Amt of the year row; 12000 + 3000 is the 15000 that earns interest from
        // April.
        addTran(5, "01/04/2015", 1, "3000");
    }
    static std::vector<std::string> ledger()
    {
        // Whole rows are read in key order, so two snapshots are equal only when the same rows
        // hold the same values.
        std::vector<std::string> all = rowsOf("PPF_Main", "PPF_Idno");
        for (const std::string& r : rowsOf("PPF_FinYr", "PPF_Idno, FinYearB")) all.push_back(r);
        for (const std::string& r : rowsOf("PPF_Tran", "Tran_Idno")) all.push_back(r);
        return all;
    }
};

TEST_F(PPFMatValue, InsideTheLatestYear)
{
    const std::vector<std::string> before = ledger();
    // 15000 earns 100 a month at 8 per cent: April to June.
    EXPECT_EQ(GetPPFMatValue(5, dmy("30/06/2015")), rs("15300"));
    EXPECT_EQ(ledger(), before);
}

TEST_F(PPFMatValue, YearsPastTheLedgerAreBroughtUpAndGoneAgain)
{
    const std::vector<std::string> before = ledger();
    // 2015 - 2016 closes at 15000 + 1200 = 16200, 2016 - 2017 at 16200 + 1296 = 17496;
    // April to June 2017 earn 3 x 116.64 = 349.92, 350 in whole rupees.
    EXPECT_EQ(GetPPFMatValue(5, dmy("30/06/2017")), rs("17846"));
    EXPECT_EQ(ledger(), before);
}

TEST_F(PPFMatValue, InsideTheCallersTransactionOnlyWhatItAddedGoes)
{
    // The test holds its own transaction open with an uncommitted change in it. The valuation has
    // to add its years and take them away again without ending that outer transaction.
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    ws.beginTrans({kd::gdbPos});
    kd::gdbPos.execute("UPDATE PPF_Main SET PPF_NARRATION = 'valued' WHERE PPF_Idno = 5");
    // Taken after the update, so the comparison further down also shows that the caller's change
    // is still there.
    const std::vector<std::string> before = ledger();
    EXPECT_EQ(GetPPFMatValue(5, dmy("30/06/2017")), rs("17846"));
    EXPECT_TRUE(ws.inTransaction());
    EXPECT_EQ(ledger(), before);
    ws.commitTrans();
    // After the commit the caller's narration is stored, and the account still has its single year
    // row: the years brought up for the valuation did not go in with it.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_Main WHERE PPF_NARRATION = 'valued'"), 1);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_FinYr WHERE PPF_Idno = 5"), 1);
}

TEST_F(PPFMatValue, LoanInterestDueIsTakenOffInRupees)
{
    // Latest year 2018 - 2019 opens with 20000; 4000 borrowed on 15/05/2015, nothing charged yet.
    kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Open_Date, Pass_Date, Mat_Date, "
                       "Open_Amt, Tot_Amt, Non_IntBarBal, NoOf_Use, Noof_Extn, Acnt_Status, Loan_Poss, LoanSt_Date, "
                       "Loan_Amt, Bal_Amt, LstPayBal_Amt, Int_Bal) "
                       "VALUES (8, 1, 1, ?, ?, ?, 5000, 20000, 0, 9, 0, 1, 1, ?, 4000, 4000, 4000, 0)",
                       dao::opt::FailOnError,
                       {dmy("01/04/2012"), dmy("01/04/2012"), dmy("31/03/2028"), dmy("15/05/2015")});
    // No transaction rows are stored for this account, so just the two interests move the 20000:
    // 20000 + 400 - 760 = 19640. The 4000 borrowed is not taken off again.
    kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Depo_Cnt, Open_Bal, Depo_Amt, "
                       "Depo_Int, Int_Ded, Wdrl_Amt, Close_Bal, Loan_Avail, Loan_Repay, Misc_TDr, Misc_TCr, "
                       "Is_ForzenCB) VALUES (8, ?, ?, 0, 20000, 0, 0, 0, 0, 0, 0, 0, 0, 0, False)",
                       dao::opt::FailOnError, {dmy("01/04/2018"), dmy("31/03/2019")});
    const std::vector<std::string> before = ledger();
    // Interest: 3 x 133.33 = 400. Loan interest: 4000 x 38 months (May 2015 to July 2018) x 6 per cent
    // = 912000 units, 760 rupees.
    EXPECT_EQ(GetPPFMatValue(8, dmy("20/06/2018")), rs("19640"));
    EXPECT_EQ(ledger(), before);
}

TEST_F(PPFMatValue, NoValueWithoutTheAccountOrTheDatesYear)
{
    const std::vector<std::string> before = ledger();
    // There is no account 6. The next date lies after account 5 was opened, but before its
    // earliest stored year begins on 01/04/2015.
    EXPECT_EQ(GetPPFMatValue(6, dmy("30/06/2015")), std::nullopt);
    EXPECT_EQ(GetPPFMatValue(5, dmy("30/06/2014")), std::nullopt);
    EXPECT_EQ(ledger(), before);
}

}  // namespace
}  // namespace kd::schemes::ppf
