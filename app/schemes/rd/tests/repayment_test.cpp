// A withdrawal repaid and its interest paid: by the repayment window on its
// own (new entries, changes of the latest row, removals) and together with a
// deposit through the posting class and the repayment dialog's answers.
#include "rd_fixture.h"

#include <rd/deposit.h>
#include <rd/repayment.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>

#include <testsupport/table_rows.h>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;

class RepaymentPostingTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        openEmptyRates();
        if (HasFatalFailure()) return;
        gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_WInterest) VALUES (?, 12)", dao::opt::None,
                         {ymd(2005, 1, 1)});
        addClient(7, "Asha Rao");
        // Rs 500 a month since 01/01/2023, 12 paid; Rs 1000 withdrawn on 15/01/2024.
        addAccount(10, 7, 500, ymd(2023, 1, 1), 12, 100, ymd(2023, 1, 1), "70");
        gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = 1000, Wdrl_Bal = 1000, Wdrl_Poss = 5000"
                       " WHERE RD_IdNo = 10",
                       dao::opt::None, {ymd(2024, 1, 15)});
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type, IsDisHonoured)"
                       " VALUES (10, 101, ?, 1000, 2, 0)",
                       dao::opt::None, {ymd(2024, 1, 15)});
    }

    static dao::Variant acc(const std::string& field)
    {
        return scalarOf(gdbPos, "SELECT " + field + " FROM RD_Main WHERE RD_IdNo = 10");
    }
    static dao::Variant tran(int tranId, const std::string& field)
    {
        return scalarOf(gdbPos, "SELECT " + field + " FROM RD_Tran WHERE Tran_Idno = ?", {tranId});
    }
    static std::string dmyOf(const dao::Variant& v)
    {
        return v.isNull() || v.toDate().isZero() ? "" : v.toDate().dateOnly().toDmy();
    }
    static RDRepaymentEntry entry(dao::Date on, std::int64_t instalment, std::int64_t interest = 0)
    {
        RDRepaymentEntry e;
        e.date = on;
        e.instalment = rs(instalment);
        e.interest = rs(interest);
        return e;
    }
};

TEST_F(RepaymentPostingTest, AClosingRepaymentFixesTheInterestToTheMonthsFirstDay)
{
    // Rs 1000 out from January: 12 % a year on it for January and February,
    // and March too once past its 10th.
    struct Case { dao::Date on; std::int64_t interest; std::string upTo; };
    for (const Case& c : {Case{ymd(2024, 3, 11), 30, "01/04/2024"}, Case{ymd(2024, 3, 10), 20, "01/03/2024"}}) {
        const RDClosingInterest due = RDRepayClosingInterest(10, rs(1000), rs(0), c.on);
        EXPECT_EQ(due.balance, rs(c.interest)) << c.on.toDmy();
        EXPECT_EQ(dmyOf(due.upTo), c.upTo) << c.on.toDmy();
    }
    // Below the balance: nothing is due yet; a changed row counts its stored amount back.
    const RDClosingInterest none = RDRepayClosingInterest(10, rs(999), rs(0), ymd(2024, 3, 11));
    EXPECT_EQ(none.balance, rs(0));
    EXPECT_TRUE(none.upTo.isZero());
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Bal = 600");
    EXPECT_EQ(dmyOf(RDRepayClosingInterest(10, rs(1000), rs(400), ymd(2024, 3, 11)).upTo), "01/04/2024");
    EXPECT_EQ(dmyOf(RDRepayClosingInterest(10, rs(999), rs(400), ymd(2024, 3, 11)).upTo), "");
}

TEST_F(RepaymentPostingTest, AClosingRepaymentWithItsInterestLeavesNothingDue)
{
    RDRepaymentEntry e = entry(ymd(2024, 3, 11), 1000, 30);
    e.interestBalance = rs(30);
    e.interestDate = ymd(2024, 4, 1);
    const RDRepayPosted p = RDRepayPostNew(10, e);
    EXPECT_EQ(p.repaymentTranId, 102);
    EXPECT_EQ(p.interestTranId, 103);
    EXPECT_EQ(tran(102, "Tran_Type").toLong(), 3);
    EXPECT_EQ(tran(102, "Tran_Amt").toCurrency(), rs(1000));
    EXPECT_EQ(tran(103, "Tran_Type").toLong(), 4);
    EXPECT_EQ(tran(103, "Tran_Amt").toCurrency(), rs(30));
    EXPECT_EQ(dmyOf(tran(103, "Tran_Date")), "11/03/2024");
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 0);
    EXPECT_EQ(acc("WdInt_Bal").toCurrency(), rs(0));
    EXPECT_EQ(dmyOf(acc("WdInt_Date")), "01/04/2024");
    EXPECT_EQ(acc("Wdrl_Poss").toCurrency(), rs(6000));
    EXPECT_EQ(acc("Lst_Inst").toLong(), 1);
    EXPECT_EQ(acc("Inst_Amt").toCurrency(), rs(1000));
    expectConsistent(10);
}

TEST_F(RepaymentPostingTest, APartRepaymentLeavesTheInterestAlone)
{
    gdbPos.execute("UPDATE RD_Main SET WdInt_Date = ?, WdInt_Bal = 5 WHERE RD_IdNo = 10", dao::opt::None,
                   {ymd(2024, 2, 1)});
    RDRepayPostNew(10, entry(ymd(2024, 2, 20), 400));
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 600);
    EXPECT_EQ(dmyOf(acc("WdInt_Date")), "01/02/2024");
    EXPECT_EQ(acc("WdInt_Bal").toCurrency(), rs(5));
    EXPECT_EQ(acc("Lst_Inst").toLong(), 1);
    expectConsistent(10);
}

TEST_F(RepaymentPostingTest, TheFirstRowOfAnEmptyTableIsNumberOne)
{
    gdbPos.execute("DELETE FROM RD_Tran");
    EXPECT_EQ(RDRepayPostNew(10, entry(ymd(2024, 2, 20), 400)).repaymentTranId, 1);
}

TEST_F(RepaymentPostingTest, DeletingTheClosingRepaymentReopensTheWithdrawal)
{
    RDRepaymentEntry e = entry(ymd(2024, 3, 11), 1000);
    e.interestBalance = rs(30);
    e.interestDate = ymd(2024, 4, 1);
    const std::int32_t id = RDRepayPostNew(10, e).repaymentTranId;
    RDRepayDelete(10, id);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE Tran_Idno = ?", {id}).toLong(), 0);
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 1000);
    EXPECT_EQ(acc("WdInt_Bal").toCurrency(), rs(0));
    EXPECT_EQ(dmyOf(acc("WdInt_Date")), "");
    EXPECT_EQ(acc("Wdrl_Poss").toCurrency(), rs(5000));
    EXPECT_EQ(acc("Lst_Inst").toLong(), 0);
    expectConsistent(10);

    // A count already at 0 stays there.
    const std::int32_t again = RDRepayPostNew(10, entry(ymd(2024, 3, 12), 200)).repaymentTranId;
    gdbPos.execute("UPDATE RD_Main SET Lst_Inst = 0");
    RDRepayDelete(10, again);
    EXPECT_EQ(acc("Lst_Inst").toLong(), 0);
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 1000);
}

TEST_F(RepaymentPostingTest, OnlyTheLatestRepaymentCanBeChangedOrDeleted)
{
    const std::int32_t first = RDRepayPostNew(10, entry(ymd(2024, 2, 20), 300)).repaymentTranId;
    const std::int32_t second = RDRepayPostNew(10, entry(ymd(2024, 2, 20), 300)).repaymentTranId;
    EXPECT_FALSE(RDRepayRowChangeable(10, first));
    EXPECT_TRUE(RDRepayRowChangeable(10, second));
    EXPECT_FALSE(RDRepayRowChangeable(10, 101));  // the withdrawal itself
    const auto before = files();
    EXPECT_THROW(RDRepayPostChange(10, first, entry(ymd(2024, 2, 20), 100)), RDPostingRefused);
    EXPECT_THROW(RDRepayDelete(10, first), RDPostingRefused);
    EXPECT_THROW(RDRepayDelete(10, 101), RDPostingRefused);
    EXPECT_EQ(files(), before);

    // A later row whose cheque bounced does not count.
    gdbPos.execute("UPDATE RD_Tran SET IsDisHonoured = 1 WHERE Tran_Idno = ?", dao::opt::None, {second});
    EXPECT_TRUE(RDRepayRowChangeable(10, first));
    RDRepayPostChange(10, first, entry(ymd(2024, 2, 21), 100));
    EXPECT_EQ(tran(first, "Tran_Amt").toCurrency(), rs(100));
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 1000 - 300 - 100);
}

TEST_F(RepaymentPostingTest, ChangingARepaymentAndItsInterest)
{
    RDRepaymentEntry cheque = entry(ymd(2024, 2, 20), 400);
    cheque.depoBy = 3;
    cheque.chequeNo = "7788";
    cheque.chequeDate = ymd(2024, 2, 18);
    cheque.bank = "Hand Typed Bank";
    const std::int32_t id = RDRepayPostNew(10, cheque).repaymentTranId;
    EXPECT_EQ(tran(id, "Bank_Sno").toLong(), -1);
    EXPECT_EQ(tran(id, "Chk_No").toString(), "7788");
    EXPECT_EQ(tran(id, "Chk_Bank").toString(), "Hand Typed Bank");

    // Changed to the whole balance in cash: the cheque stays, the interest follows as a new row.
    RDRepaymentEntry closing = entry(ymd(2024, 3, 11), 1000, 30);
    closing.interestBalance = rs(30);
    closing.interestDate = ymd(2024, 4, 1);
    const RDRepayPosted p = RDRepayPostChange(10, id, closing);
    EXPECT_EQ(p.repaymentTranId, id);
    EXPECT_EQ(p.interestTranId, id + 1);
    EXPECT_EQ(tran(id, "Tran_Amt").toCurrency(), rs(1000));
    EXPECT_EQ(tran(id, "Depo_By").toLong(), 2);
    EXPECT_EQ(tran(id, "Chk_No").toString(), "7788");
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 0);
    EXPECT_EQ(acc("Wdrl_Poss").toCurrency(), rs(6000));
    EXPECT_EQ(acc("WdInt_Bal").toCurrency(), rs(0));
    EXPECT_EQ(acc("Lst_Inst").toLong(), 1);

    // The interest row changed: the balance takes the difference.
    RDRepayPostChange(10, id + 1, entry(ymd(2024, 3, 11), 0, 25));
    EXPECT_EQ(tran(id + 1, "Tran_Amt").toCurrency(), rs(25));
    EXPECT_EQ(acc("WdInt_Bal").toCurrency(), rs(5));
    expectConsistent(10);
}

// A repayment's rows leave Null what a deposit row carries (the month
// text, the schedule, the collection due), cash leaves the cheque Null, and
// a change keeps the columns it does not set.
TEST_F(RepaymentPostingTest, RepaymentRowsAreStoredColumnForColumn)
{
    RDRepaymentEntry cashEntry = entry(ymd(2024, 2, 20), 400);
    cashEntry.interestDate = ymd(2024, 3, 1);
    cashEntry.interestBalance = rs(12);
    const std::int32_t id = RDRepayPostNew(10, cashEntry).repaymentTranId;
    EXPECT_EQ(storedTran(id), "RD_Idno=integer:10;Tran_Idno=integer:102;Tran_Date=text:'2024-02-20';"
              "Tran_Amt=real:400.0;IrRegular_Amt=real:0.0;Tran_Type=integer:3;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:2;Chk_No=null:NULL;"
              "Chk_Date=null:NULL;Chk_Bank=null:NULL;Narration=null:NULL;For_Mnth=null:NULL;"
              "Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=null:NULL;Due_Collection=null:NULL;"
              "TotalChequeAmount=null:NULL;IsPDC=null:NULL;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:0;DisHonouredDate=null:NULL;RD_Indv_SchduleNo=null:NULL;");
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'70';iAcnt_No=real:0.0;Open_Date=text:'2023-01-01';"
              "Pass_Date=text:'2023-01-01';Deno_Amt=integer:500;Deno_Cnt=integer:12;Status=integer:1;"
              "Acnt_Type=integer:2;Regular_Bal=real:6000.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2027-12-31';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-01-01';Wdrl_Poss=real:5400.0;"
              "Wdrl_Date=text:'2024-01-15';Wdrl_Amt=real:1000.0;Wdrl_Bal=real:600.0;"
              "WdInt_Date=text:'2024-03-01';WdInt_Bal=real:12.0;NoOf_Inst=integer:0;Lst_Inst=integer:1;"
              "Inst_Amt=real:400.0;LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;"
              "DLT_Calc=text:'2023-01-01';DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;"
              "RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");

    RDRepaymentEntry cheque = entry(ymd(2024, 2, 21), 500, 20);
    cheque.depoBy = 3;
    cheque.chequeNo = "7788";
    cheque.chequeDate = ymd(2024, 2, 18);
    cheque.bank = "Hand Typed Bank";
    cheque.interestDate = ymd(2024, 3, 1);
    const RDRepayPosted p = RDRepayPostChange(10, id, cheque);
    EXPECT_EQ(storedTran(id), "RD_Idno=integer:10;Tran_Idno=integer:102;Tran_Date=text:'2024-02-21';"
              "Tran_Amt=real:500.0;IrRegular_Amt=real:0.0;Tran_Type=integer:3;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:3;Chk_No=text:'7788';"
              "Chk_Date=text:'2024-02-18';Chk_Bank=text:'Hand Typed Bank';Narration=null:NULL;"
              "For_Mnth=null:NULL;Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=integer:-1;"
              "Due_Collection=null:NULL;TotalChequeAmount=null:NULL;IsPDC=null:NULL;"
              "ChqRecDate=null:NULL;IsDisHonoured=integer:0;DisHonouredDate=null:NULL;"
              "RD_Indv_SchduleNo=null:NULL;");
    EXPECT_EQ(storedTran(p.interestTranId), "RD_Idno=integer:10;Tran_Idno=integer:103;Tran_Date=text:'2024-02-21';Tran_Amt=real:20.0;"
              "IrRegular_Amt=real:0.0;Tran_Type=integer:4;Pnlt_Amt=real:0.0;Rebate_Amt=real:0.0;"
              "Gap_Mnth=integer:0;Depo_By=integer:3;Chk_No=text:'7788';Chk_Date=text:'2024-02-18';"
              "Chk_Bank=text:'Hand Typed Bank';Narration=null:NULL;For_Mnth=null:NULL;"
              "Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=integer:-1;Due_Collection=null:NULL;"
              "TotalChequeAmount=null:NULL;IsPDC=null:NULL;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:0;DisHonouredDate=null:NULL;RD_Indv_SchduleNo=null:NULL;");
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'70';iAcnt_No=real:0.0;Open_Date=text:'2023-01-01';"
              "Pass_Date=text:'2023-01-01';Deno_Amt=integer:500;Deno_Cnt=integer:12;Status=integer:1;"
              "Acnt_Type=integer:2;Regular_Bal=real:6000.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2027-12-31';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-01-01';Wdrl_Poss=real:5500.0;"
              "Wdrl_Date=text:'2024-01-15';Wdrl_Amt=real:1000.0;Wdrl_Bal=real:500.0;"
              "WdInt_Date=text:'2024-03-01';WdInt_Bal=real:-20.0;NoOf_Inst=integer:0;"
              "Lst_Inst=integer:1;Inst_Amt=real:400.0;LstExtn_From=null:NULL;Extn_Type=text:'';"
              "Extn_Yrs=integer:0;DLT_Calc=text:'2023-01-01';DLT_ByUser=null:NULL;"
              "RD_NARRATION=null:NULL;RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");

    RDRepayDelete(10, p.interestTranId);
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'70';iAcnt_No=real:0.0;Open_Date=text:'2023-01-01';"
              "Pass_Date=text:'2023-01-01';Deno_Amt=integer:500;Deno_Cnt=integer:12;Status=integer:1;"
              "Acnt_Type=integer:2;Regular_Bal=real:6000.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2027-12-31';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-01-01';Wdrl_Poss=real:5500.0;"
              "Wdrl_Date=text:'2024-01-15';Wdrl_Amt=real:1000.0;Wdrl_Bal=real:500.0;"
              "WdInt_Date=text:'2024-02-21';WdInt_Bal=real:20.0;NoOf_Inst=integer:0;Lst_Inst=integer:1;"
              "Inst_Amt=real:500.0;LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;"
              "DLT_Calc=text:'2023-01-01';DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;"
              "RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");
    RDRepayDelete(10, id);
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'70';iAcnt_No=real:0.0;Open_Date=text:'2023-01-01';"
              "Pass_Date=text:'2023-01-01';Deno_Amt=integer:500;Deno_Cnt=integer:12;Status=integer:1;"
              "Acnt_Type=integer:2;Regular_Bal=real:6000.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2027-12-31';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-01-01';Wdrl_Poss=real:5000.0;"
              "Wdrl_Date=text:'2024-01-15';Wdrl_Amt=real:1000.0;Wdrl_Bal=real:1000.0;"
              "WdInt_Date=text:'2024-02-21';WdInt_Bal=real:20.0;NoOf_Inst=integer:0;Lst_Inst=integer:0;"
              "Inst_Amt=real:500.0;LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;"
              "DLT_Calc=text:'2023-01-01';DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;"
              "RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");
}

TEST_F(RepaymentPostingTest, DeletingTheInterestRestoresTheWithdrawalFromItsRows)
{
    RDRepayPostNew(10, entry(ymd(2024, 2, 5), 600));
    RDRepaymentEntry closing = entry(ymd(2024, 3, 11), 400, 30);
    closing.interestBalance = rs(30);
    closing.interestDate = ymd(2024, 4, 1);
    const RDRepayPosted p = RDRepayPostNew(10, closing);
    // As a deposit paying the interest leaves it: the withdrawal fields emptied.
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Amt = 0, Inst_Amt = 0, Lst_Inst = 0, WdInt_Date = ?",
                   dao::opt::None, {dao::Date(), dao::Date()});
    RDRepayDelete(10, p.interestTranId);
    EXPECT_EQ(acc("WdInt_Bal").toCurrency(), rs(30));
    EXPECT_EQ(dmyOf(acc("Wdrl_Date")), "15/01/2024");
    EXPECT_EQ(acc("Wdrl_Amt").toCurrency(), rs(1000));
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 0);
    EXPECT_EQ(acc("Inst_Amt").toCurrency(), rs(600));
    EXPECT_EQ(acc("Lst_Inst").toLong(), 2);
    EXPECT_EQ(dmyOf(acc("WdInt_Date")), "11/03/2024");
    expectConsistent(10);
    // Then the closing repayment can go too.
    RDRepayDelete(10, p.repaymentTranId);
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 400);
    EXPECT_EQ(acc("Lst_Inst").toLong(), 1);
    EXPECT_EQ(acc("WdInt_Bal").toCurrency(), rs(0));
}

TEST_F(RepaymentPostingTest, RefusedWithoutAWithdrawalOrOnAClosedAccount)
{
    const std::int32_t interest = RDRepayPostNew(10, entry(ymd(2024, 3, 11), 0, 30)).interestTranId;
    gdbPos.execute("DELETE FROM RD_Tran WHERE Tran_Idno = 101");
    auto before = files();
    EXPECT_THROW(RDRepayDelete(10, interest), RDPostingRefused);  // its withdrawal row is gone
    EXPECT_EQ(files(), before);
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?", dao::opt::None, {dao::Date()});
    before = files();
    EXPECT_THROW(RDRepayPostNew(10, entry(ymd(2024, 3, 11), 100)), RDPostingRefused);
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Status = 3", dao::opt::None, {ymd(2024, 1, 15)});
    before = files();
    try {
        RDRepayPostNew(10, entry(ymd(2024, 3, 11), 100));
        ADD_FAILURE() << "repaid on a matured account";
    } catch (const RDPostingRefused& e) {
        EXPECT_EQ(std::string(e.what()), "A/c is Matured");
    }
    EXPECT_EQ(files(), before);
}

// ---- with a deposit ----------------------------------------------------------

class DepositRepaymentTest : public RepaymentPostingTest {
protected:
    void TearDown() override
    {
        repaymentDialog().clear();
        RepaymentPostingTest::TearDown();
    }
    static RDDepositArgs january(dao::Date on = ymd(2024, 1, 1))
    {
        RDDepositArgs a;
        a.dueDate = ymd(2024, 1, 1);
        a.depoDate = on;
        a.amount = rs(500);
        return a;
    }
    int asked = 0;
    void answerWith(const RDRepaymentAnswers& answers, bool ok = true)
    {
        answerRepaymentWith([this, answers, ok](std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& out) {
            ++asked;
            EXPECT_EQ(rdId, 10);
            EXPECT_EQ(onDate.toDmy(), "20/02/2024");
            EXPECT_FALSE(dao::anyTransactionOpen());
            out = answers;
            return ok;
        });
    }
};

TEST_F(DepositRepaymentTest, WithoutADialogNothingIsAskedAndNoRepaymentPosted)
{
    ASSERT_FALSE(repaymentDialog());
    clsRDDeposit d;
    d.init(10, 0);
    d.WdrlRepay(ymd(2024, 2, 20));
    d.RDDeposit(january(ymd(2024, 2, 20)));
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE Tran_Type = 3").toLong(), 0);
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 1000);
    expectConsistent(10);
}

TEST_F(DepositRepaymentTest, TheDialogOpensOnlyWhileSomethingIsDue)
{
    answerWith({});
    clsRDDeposit d;
    d.init(10, 0);
    struct Case { std::string set; int opens; };
    for (const Case& c : {Case{"Wdrl_Date = NULL", 0}, Case{"Wdrl_Bal = 0, WdInt_Bal = 0", 0},
                          Case{"Wdrl_Bal = 0, WdInt_Bal = 12", 1}, Case{"Wdrl_Bal = 1000, WdInt_Bal = 0", 1}}) {
        gdbPos.execute("UPDATE RD_Main SET Wdrl_Date = ?, Wdrl_Bal = 1000, WdInt_Bal = 0", dao::opt::None,
                       {ymd(2024, 1, 15)});
        gdbPos.execute("UPDATE RD_Main SET " + c.set);
        asked = 0;
        d.WdrlRepay(ymd(2024, 2, 20));
        EXPECT_EQ(asked, c.opens) << c.set;
    }
    dao::Workspace w = gdbPos.workspace();
    w.beginTrans();
    EXPECT_THROW(d.WdrlRepay(ymd(2024, 2, 20)), std::logic_error);
    w.rollback();
}

TEST_F(DepositRepaymentTest, TheAnsweredRepaymentIsPostedAfterTheDepositOnce)
{
    RDRepaymentAnswers r;
    r.repaid = rs(400);
    r.instalments = 3;
    r.instalmentAmount = rs(400);
    r.depoBy = 3;
    r.chequeNo = "9911";
    r.chequeDate = ymd(2024, 2, 19);
    r.bank = "Canara Bank";
    r.bankSno = 4;
    answerWith(r);
    clsRDDeposit d;
    d.init(10, 0);
    d.WdrlRepay(ymd(2024, 2, 20));
    EXPECT_EQ(asked, 1);
    d.RDDeposit(january(ymd(2024, 2, 20)));
    const std::int32_t depo = d.tranId();
    EXPECT_EQ(tran(depo, "Tran_Type").toLong(), 1);
    EXPECT_EQ(tran(depo + 1, "Tran_Type").toLong(), 3);
    EXPECT_EQ(tran(depo + 1, "Tran_Amt").toCurrency(), rs(400));
    EXPECT_EQ(dmyOf(tran(depo + 1, "Tran_Date")), "20/02/2024");
    EXPECT_EQ(tran(depo + 1, "Chk_No").toString(), "9911");
    EXPECT_EQ(tran(depo + 1, "Bank_Sno").toLong(), 4);
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 600);
    EXPECT_EQ(acc("Wdrl_Poss").toCurrency(), rs(5900));
    EXPECT_EQ(acc("NoOf_Inst").toLong(), 3);
    EXPECT_EQ(acc("Inst_Amt").toCurrency(), rs(400));
    EXPECT_EQ(acc("Lst_Inst").toLong(), 1);
    expectConsistent(10);

    // A second deposit on the same object does not repeat it.
    RDDepositArgs feb = january(ymd(2024, 2, 20));
    feb.dueDate = ymd(2024, 2, 1);
    d.init(10, 0);
    d.RDDeposit(feb);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE Tran_Type = 3").toLong(), 1);
    expectConsistent(10);
}

// The rows a deposit adds for the withdrawal it repays and the interest it pays.
TEST_F(DepositRepaymentTest, TheWithdrawalRowsOfADepositAreStoredColumnForColumn)
{
    RDRepaymentAnswers r;
    r.repaid = rs(1000);
    r.instalments = 1;
    r.instalmentAmount = rs(1000);
    r.depoBy = 3;
    r.chequeNo = "9911";
    r.chequeDate = ymd(2024, 2, 19);
    r.bank = "Typed Bank";
    r.bankSno = -1;
    r.interestDate = ymd(2024, 3, 1);
    r.interestBalance = rs(0);
    answerWith(r);
    clsRDDeposit d;
    d.init(10, 0);
    d.WdrlRepay(ymd(2024, 2, 20));
    d.RDDeposit(january(ymd(2024, 2, 20)));
    const std::int32_t depo = d.tranId();
    EXPECT_EQ(storedTran(depo + 1), "RD_Idno=integer:10;Tran_Idno=integer:103;Tran_Date=text:'2024-02-20';"
              "Tran_Amt=real:1000.0;IrRegular_Amt=real:0.0;Tran_Type=integer:3;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:3;Chk_No=text:'9911';"
              "Chk_Date=text:'2024-02-19';Chk_Bank=text:'Typed Bank';Narration=null:NULL;"
              "For_Mnth=null:NULL;Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=integer:-1;"
              "Due_Collection=null:NULL;TotalChequeAmount=null:NULL;IsPDC=null:NULL;"
              "ChqRecDate=null:NULL;IsDisHonoured=integer:0;DisHonouredDate=null:NULL;"
              "RD_Indv_SchduleNo=text:'';");
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'70';iAcnt_No=real:0.0;Open_Date=text:'2023-01-01';"
              "Pass_Date=text:'2023-01-01';Deno_Amt=integer:500;Deno_Cnt=integer:13;Status=integer:1;"
              "Acnt_Type=integer:2;Regular_Bal=real:6500.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2027-12-31';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-02-01';Wdrl_Poss=real:6500.0;"
              "Wdrl_Date=text:'2024-01-15';Wdrl_Amt=real:1000.0;Wdrl_Bal=real:0.0;"
              "WdInt_Date=text:'2024-03-01';WdInt_Bal=real:0.0;NoOf_Inst=integer:1;Lst_Inst=integer:1;"
              "Inst_Amt=real:1000.0;LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;"
              "DLT_Calc=text:'2024-02-20';DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;"
              "RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");

    // Paying the interest closes the withdrawal: a cash row of its own.
    RDRepaymentAnswers none;
    answerWith(none);
    gdbPos.execute("UPDATE RD_Main SET Wdrl_Bal = 0, WdInt_Bal = 30 WHERE RD_IdNo = 10");
    clsRDDeposit next;
    next.init(10, 0);
    next.bIntPayOrNot = true;
    RDDepositArgs feb = january(ymd(2024, 2, 20));
    feb.dueDate = ymd(2024, 2, 1);
    next.RDDeposit(feb);
    EXPECT_EQ(storedTran(next.tranId() + 1), "RD_Idno=integer:10;Tran_Idno=integer:105;Tran_Date=text:'2024-02-20';Tran_Amt=real:0.0;"
              "IrRegular_Amt=real:0.0;Tran_Type=integer:4;Pnlt_Amt=real:0.0;Rebate_Amt=real:0.0;"
              "Gap_Mnth=integer:0;Depo_By=integer:0;Chk_No=null:NULL;Chk_Date=null:NULL;"
              "Chk_Bank=null:NULL;Narration=null:NULL;For_Mnth=null:NULL;Form_Grp=integer:0;"
              "OldTran_Amt=null:NULL;Bank_Sno=null:NULL;Due_Collection=null:NULL;"
              "TotalChequeAmount=null:NULL;IsPDC=null:NULL;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:0;DisHonouredDate=null:NULL;RD_Indv_SchduleNo=text:'';");
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'';Acnt_No=text:'70';iAcnt_No=real:0.0;Open_Date=text:'2023-01-01';"
              "Pass_Date=text:'2023-01-01';Deno_Amt=integer:500;Deno_Cnt=integer:14;Status=integer:1;"
              "Acnt_Type=integer:2;Regular_Bal=real:7000.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2027-12-31';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-03-01';Wdrl_Poss=real:7000.0;"
              "Wdrl_Date=text:'1899-12-30';Wdrl_Amt=real:0.0;Wdrl_Bal=real:0.0;"
              "WdInt_Date=text:'1899-12-30';WdInt_Bal=real:0.0;NoOf_Inst=integer:0;Lst_Inst=integer:0;"
              "Inst_Amt=real:0.0;LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;"
              "DLT_Calc=text:'2024-02-20';DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;"
              "RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");
}

TEST_F(DepositRepaymentTest, ACancelledDialogPostsNoRepayment)
{
    RDRepaymentAnswers r;
    r.repaid = rs(400);
    answerWith(r, false);
    clsRDDeposit d;
    d.init(10, 0);
    d.WdrlRepay(ymd(2024, 2, 20));
    EXPECT_EQ(asked, 1);
    d.RDDeposit(january(ymd(2024, 2, 20)));
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Count(*) FROM RD_Tran WHERE Tran_Type = 3").toLong(), 0);
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 1000);
}

TEST_F(DepositRepaymentTest, PayingTheInterestWithADepositClosesTheWithdrawal)
{
    clsRDDeposit d;
    d.init(10, 0);
    d.bIntPayOrNot = true;
    d.RDDeposit(january(ymd(2024, 3, 11)));
    const std::int32_t depo = d.tranId();
    EXPECT_EQ(tran(depo + 1, "Tran_Type").toLong(), 4);
    // Worked out to the deposit date: Rs 1000 for three months at 12 %.
    EXPECT_EQ(tran(depo + 1, "Tran_Amt").toCurrency(), rs(30));
    EXPECT_EQ(tran(depo + 1, "Depo_By").toLong(), 0);
    EXPECT_TRUE(tran(depo + 1, "Chk_No").isNull());
    for (const char* f : {"Wdrl_Amt", "WdInt_Bal", "Inst_Amt"}) EXPECT_EQ(acc(f).toCurrency(), rs(0)) << f;
    for (const char* f : {"Wdrl_Bal", "NoOf_Inst", "Lst_Inst"}) EXPECT_EQ(acc(f).toDouble(), 0) << f;
    EXPECT_EQ(dmyOf(acc("Wdrl_Date")), "");
    EXPECT_EQ(dmyOf(acc("WdInt_Date")), "");
    expectConsistent(10);
    EXPECT_FALSE(d.bIntPayOrNot);
}

TEST_F(DepositRepaymentTest, TheInterestFixedByTheDialogStandsWhenWorkedOutPastTheDeposit)
{
    RDRepaymentAnswers r;
    r.repaid = rs(1000);
    r.interest = rs(27);
    r.interestBalance = rs(27);
    r.interestDate = ymd(2024, 3, 1);
    answerWith(r);
    clsRDDeposit d;
    d.init(10, 0);
    d.WdrlRepay(ymd(2024, 2, 20));
    d.bIntPayOrNot = true;
    d.RDDeposit(january(ymd(2024, 2, 20)));
    EXPECT_EQ(tran(d.tranId() + 1, "Tran_Type").toLong(), 3);
    EXPECT_EQ(tran(d.tranId() + 2, "Tran_Type").toLong(), 4);
    EXPECT_EQ(tran(d.tranId() + 2, "Tran_Amt").toCurrency(), rs(27));
    EXPECT_DOUBLE_EQ(acc("Wdrl_Bal").toDouble(), 0);
    expectConsistent(10);
}

TEST_F(DepositRepaymentTest, TheAdvanceChequeGoesToTheDepositNotToTheRepaymentAfterIt)
{
    gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Deposit, [Return], Tran_Idno) VALUES (10, '70', 55, 0, 0, 0)");
    RDRepaymentAnswers r;
    r.repaid = rs(200);
    answerWith(r);
    clsRDDeposit d;
    d.init(10, 0);
    d.WdrlRepay(ymd(2024, 2, 20));
    RDDepositArgs a = january(ymd(2024, 2, 20));
    a.depoBy = 3;
    a.chequeNo = "55";
    a.advanceChequeNo = 55;
    d.RDDeposit(a);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Max(Tran_Idno) FROM RD_Tran").toLong(), d.tranId() + 1);
    EXPECT_EQ(scalarOf(gdbPos, "SELECT Tran_Idno FROM RDAdvChq WHERE Chq_No = 55").toLong(), d.tranId());
    expectConsistent(10);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
