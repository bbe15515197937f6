// A withdrawal repaid and its interest paid: by the repayment window on its
// own (new entries, changes of the latest row, removals) and together with a
// deposit through the posting class and the repayment dialog's answers.
#include "rd_fixture.h"

#include <rd/deposit.h>
#include <rd/repayment.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>

#include <testsupport/table_rows.h>

namespace kd::rd::testing {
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
        setRepaymentDialog({});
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
        setRepaymentDialog([this, answers, ok](std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& out) {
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
    ASSERT_FALSE(hasRepaymentDialog());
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
}  // namespace kd::rd::testing
