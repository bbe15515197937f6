// Correcting and deleting a posted transaction: each kind rewritten or
// deleted leaves the account as if it had been posted that way from the
// start (a twin account posted with the corrected events), a recalculation
// from the first year changes nothing afterwards, and the checks made
// before the write refuse what the form must not pass.
#include "ppf_fixture.h"

#include <ppf/engine.h>
#include <ppf/ledger_rules.h>
#include <ppf/modify_tran.h>
#include <ppf/recalc.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

namespace MK = data::rules::PPFTranType;

// Posts accounts through the same engine the program uses, corrects or deletes one of their
// transactions, and compares the result with a twin account posted correctly from the start. An
// event is one such posting; lists of them are posted in order, and the ids returned follow that
// order, so a test picks a row by its place in the list. After most corrections a recalculation
// from the first year has to leave the ledger as it is. Other tests cover hand-set interest,
// failures halfway and the checks made before a write.
struct ModiEvent {
    const char* date;
    std::int16_t type;
    const char* amount;
};

class PPFModifyTran : public testing::PPFFilesAt8 {
protected:
    // Fixes today's date for the life of the fixture, so which years have begun or ended does not
    // depend on the day the tests run.
    dao::ClockScope clock{dao::Date::fromYmd(2012, 12, 15)};

    // Passed on 01/04/2010, maturing 31/03/2026; the events posted in order.
    // Returns each event's Tran_Idno.
    static std::vector<std::int32_t> openWith(std::int32_t id, const std::vector<ModiEvent>& events)
    {
        // The account and its first year are committed together before any posting. Just the year
        // 2010-11 is inserted; the later years the tests read come from the postings.
        dao::inTransaction(kd::gdbPos.workspace(), [id] {
            PPFAccount a;
            a.ppfId = id;
            a.openDate = a.passDate = dmy("01/04/2010");
            a.matDate = dmy("31/03/2026");
            a.acntStatus = data::rules::AcntStatus::Normal;
            // A row with nothing but the id goes in first. It is read back as blank, and the
            // update is then given the full account along with that blank one as its earlier
            // state.
            kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno) VALUES (?)", dao::opt::FailOnError, {id});
            PPFAccount blank;
            PPFAccount::find(kd::gdbPos, id, blank);
            PPFAccount::record().update(kd::gdbPos, a, blank);
            PPFYear y;
            y.ppfId = id;
            y.finYearB = dmy("01/04/2010");
            y.finYearE = dmy("31/03/2011");
            PPFYear::record().insert(kd::gdbPos, y);
        });
        std::vector<std::int32_t> ids;
        // Each event is posted on its own, after the set-up transaction has ended. Interest
        // credits made along the way get rows too, but their ids are not in the returned list;
        // tests that need one search the account's transactions.
        for (const ModiEvent& e : events) {
            PPFTranRecord r = posting(id, e.type, e.date, e.amount);
            ids.push_back(PostPPFTran(r));
        }
        return ids;
    }

    // The account's years, loan fields and transactions, without its numbers.
    static std::vector<std::string> ledger(std::int32_t id)
    {
        // Account and transaction ids are left out on purpose: two accounts with the same history
        // then give equal text, and a twin can be compared directly.
        std::vector<std::string> out;
        for (const PPFYear& y : PPFYear::ofAccount(kd::gdbPos, id))
            out.push_back(y.finYearB.toDmy() + " open " + y.openBal.toString() + " depo " + y.depoAmt.toString() +
                          "/" + std::to_string(y.depoCnt) + " int " + y.depoInt.toString() + " ded " +
                          y.intDed.toString() + " wdrl " + y.wdrlAmt.toString() + " on " + y.wdrlDate.toDmy() +
                          " loan " + y.loanAvail.toString() + " repay " + y.loanRepay.toString() + " close " +
                          y.closeBal.toString());
        PPFAccount a;
        EXPECT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
        out.push_back("tot " + a.totAmt.toString() + " nonint " + a.nonIntBarBal.toString() + " loan " +
                      std::to_string(a.loanPoss) + " " + a.loanStDate.toDmy() + " " + a.loanAmt.toString() + " bal " +
                      a.balAmt.toString() + " lastrepay " + a.lstRepayDate.toDmy() + " " + a.lstPayBalAmt.toString() +
                      " int " + a.intBal.toString() + " to " + a.intDudDate.toDmy());
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
            out.push_back(t.tranDate.toDmy() + " type " + std::to_string(t.tranType) + " " + t.tranAmt.toString());
        return out;
    }
    static PPFYear yearOf(std::int32_t id, const std::string& begin)
    {
        PPFYear y;
        EXPECT_TRUE(PPFYear::find(kd::gdbPos, id, dmy(begin), y)) << begin;
        return y;
    }
    static PPFTransaction row(std::int32_t tranId)
    {
        PPFTransaction t;
        EXPECT_TRUE(PPFTransaction::find(kd::gdbPos, tranId, t)) << tranId;
        return t;
    }
    // Fills in the date and the amount alone. A test that cares about the fee, the non-interest
    // part or the payment details sets them on the result.
    static PPFTranChange change(const std::string& date, const std::string& amount)
    {
        PPFTranChange c;
        c.date = dmy(date);
        c.amount = rs(amount);
        return c;
    }
    // A recalculation from the first year finds nothing to change.
    static void expectSettled(std::int32_t id)
    {
        // The snapshot is taken after the correction. A difference after the full walk means the
        // correction left a figure that a calculation from the start does not give.
        const std::vector<std::string> before = ledger(id);
        ReCalcPPFAcnt(id, dmy("01/04/2010"));
        EXPECT_EQ(ledger(id), before) << "a recalculation from the first year changed the account";
    }
};

// At 8 per cent these give 1200 of interest for 2010-11 (960 on 12000 for the year, 240 on 6000
// for six months), closing on 19200, and 2496 for 2011-12, closing on 33696.
const std::vector<ModiEvent> kDeposits{
    {"01/04/2010", MK::Deposit, "12000"},
    {"01/10/2010", MK::Deposit, "6000"},
    {"01/04/2011", MK::Deposit, "12000"},
    {"01/04/2012", MK::Deposit, "1000"},
};

TEST_F(PPFModifyTran, ADepositMovedAndRaisedIsAsIfPostedSo)
{
    const auto ids = openWith(1, kDeposits);
    RewritePPFTran(ids[1], change("01/07/2010", "9000"));

    // Three months of 12000 and nine of 21000 at 8 per cent.
    EXPECT_EQ(yearOf(1, "01/04/2010").depoAmt, rs("21000"));
    EXPECT_EQ(yearOf(1, "01/04/2010").depoCnt, 2);
    EXPECT_EQ(yearOf(1, "01/04/2010").depoInt, rs("1500"));
    EXPECT_EQ(yearOf(1, "01/04/2010").closeBal, rs("22500"));
    // The change is carried into later years: 22500 + 12000 = 34500 earns 2760, and 37260 + 1000 =
    // 38260 earns 3060.80, rounded to 3061.
    EXPECT_EQ(yearOf(1, "01/04/2011").depoInt, rs("2760"));
    EXPECT_EQ(yearOf(1, "01/04/2011").closeBal, rs("37260"));
    EXPECT_EQ(yearOf(1, "01/04/2012").depoInt, rs("3061"));
    EXPECT_EQ(row(ids[1]).tranDate, dmy("01/07/2010"));
    // The new date is still in 2010-11, so the row keeps its year.
    EXPECT_EQ(row(ids[1]).finYear, "2010");

    // The twin gets the moved deposit as an ordinary posting in its place, with no correction at
    // all.
    openWith(2, {{"01/04/2010", MK::Deposit, "12000"},
                 {"01/07/2010", MK::Deposit, "9000"},
                 {"01/04/2011", MK::Deposit, "12000"},
                 {"01/04/2012", MK::Deposit, "1000"}});
    EXPECT_EQ(ledger(1), ledger(2));
    expectSettled(1);
}

TEST_F(PPFModifyTran, ADeletedDepositLeavesItsYearAndTheLaterOnesAsWithoutIt)
{
    const auto ids = openWith(1, kDeposits);
    DeletePPFTran(ids[1]);

    EXPECT_FALSE(PPFTransaction::record().exists(kd::gdbPos, {ids[1]}));
    EXPECT_EQ(yearOf(1, "01/04/2010").depoAmt, rs("12000"));
    EXPECT_EQ(yearOf(1, "01/04/2010").depoCnt, 1);
    // 12000 earns 960 and closes on 12960. With 12000 more, 24960 earns 1996.80, rounded to 1997,
    // and closes on 26957; then 27957 earns 2237 and closes on 30194.
    EXPECT_EQ(yearOf(1, "01/04/2010").closeBal, rs("12960"));
    EXPECT_EQ(yearOf(1, "01/04/2011").closeBal, rs("26957"));
    EXPECT_EQ(yearOf(1, "01/04/2012").closeBal, rs("30194"));

    openWith(2, {{"01/04/2010", MK::Deposit, "12000"},
                 {"01/04/2011", MK::Deposit, "12000"},
                 {"01/04/2012", MK::Deposit, "1000"}});
    EXPECT_EQ(ledger(1), ledger(2));
    expectSettled(1);
}

TEST_F(PPFModifyTran, ARewrittenDepositKeepsItsFeeAndNonInterestPartAndItsNumber)
{
    const auto ids = openWith(1, kDeposits);
    // The fee and the non-interest part are written straight into the row, past the posting code.
    // The account's balance of that part has to be set to the same 400 in the next statement,
    // because a rewrite moves it by the difference between the old and the new part.
    kd::gdbPos.execute("UPDATE PPF_Tran SET Pnlt_Amt = 50, NonIntBar_Amt = 400 WHERE Tran_Idno = ?",
                       dao::opt::FailOnError, {ids[1]});
    kd::gdbPos.execute("UPDATE PPF_Main SET Non_IntBarBal = 400 WHERE PPF_Idno = 1", dao::opt::FailOnError);

    PPFTranChange c = change("01/10/2010", "7000");
    // Both parts are handed back unchanged with the new amount, so the account's balance of 400
    // must not move.
    c.penalty = rs("50");
    c.irregular = rs("400");
    RewritePPFTran(ids[1], c);
    EXPECT_EQ(row(ids[1]).tranAmt, rs("7000"));
    EXPECT_EQ(row(ids[1]).pnltAmt, rs("50"));
    EXPECT_EQ(row(ids[1]).nonIntBarAmt, rs("400"));
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 1, a));
    EXPECT_EQ(a.nonIntBarBal, rs("400"));

    // The non-interest part changed by hand moves the account's balance of it by the difference.
    c.irregular = rs("100");
    RewritePPFTran(ids[1], c);
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 1, a));
    EXPECT_EQ(a.nonIntBarBal, rs("100"));
    // Deleting the row takes its remaining 100 off the account's balance, which returns to 0.
    DeletePPFTran(ids[1]);
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 1, a));
    EXPECT_EQ(a.nonIntBarBal, rs("0"));
}

TEST_F(PPFModifyTran, PaymentDetailsFollowTheMode)
{
    const auto ids = openWith(1, kDeposits);
    PPFTranChange c = change("01/10/2010", "6000");
    c.depoBy = 3;
    c.chkNo = "445566";
    c.chkDate = dmy("28/09/2010");
    c.chkBank = "State Bank";
    c.bankSno = 7;
    c.penalty = rs("50");
    RewritePPFTran(ids[1], c);
    PPFTransaction t = row(ids[1]);
    EXPECT_EQ(t.depoBy, 3);
    EXPECT_EQ(t.chkNo.value_or(""), "445566");
    EXPECT_EQ(t.chkDate, dmy("28/09/2010"));
    EXPECT_EQ(t.chkBank.value_or(""), "State Bank");
    EXPECT_EQ(t.bankSno, 7);
    // The instrument covers the deposit and the fee together: 6000 + 50.
    EXPECT_EQ(t.chkAmt, rs("6050"));

    // Back to cash: the instrument's date and amount go, its number and bank stay.
    c.depoBy = 2;
    // The number and bank are emptied in the request, so finding them afterwards shows that the
    // stored ones were kept. The date and the fee are still in the request, yet the stored
    // instrument date and amount are cleared because the mode is now cash.
    c.chkNo.clear();
    c.chkBank.clear();
    RewritePPFTran(ids[1], c);
    t = row(ids[1]);
    EXPECT_EQ(t.depoBy, 2);
    EXPECT_EQ(t.chkNo.value_or(""), "445566");
    EXPECT_EQ(t.chkBank.value_or(""), "State Bank");
    EXPECT_EQ(t.bankSno, 7);
    EXPECT_TRUE(t.chkDate.isZero());
    EXPECT_EQ(t.chkAmt, rs("0"));
}

// The tests use the places in this list: 2 is the loan, 3 and 5 its repayments and 6 the
// withdrawal. The repayments of 2000 and 3000 settle the 5000 and fall in different years, so a
// change to the loan reaches both 2011-12 and 2012-13. Insert new events with care, as the indexes
// would shift.
const std::vector<ModiEvent> kWithLoanAndWithdrawal{
    {"01/04/2010", MK::Deposit, "12000"},
    {"01/04/2011", MK::Deposit, "12000"},
    {"10/06/2011", MK::LoanTaken, "5000"},
    {"10/01/2012", MK::LoanRepay, "2000"},
    {"01/04/2012", MK::Deposit, "12000"},
    {"10/05/2012", MK::LoanRepay, "3000"},
    {"15/07/2012", MK::Withdrawal, "4000"},
};

TEST_F(PPFModifyTran, AWithdrawalMovedOrDeletedMovesItsYearsFigures)
{
    const auto ids = openWith(1, kWithLoanAndWithdrawal);
    RewritePPFTran(ids[6], change("20/08/2012", "2500"));
    EXPECT_EQ(yearOf(1, "01/04/2012").wdrlAmt, rs("2500"));
    EXPECT_EQ(yearOf(1, "01/04/2012").wdrlDate, dmy("20/08/2012"));
    // A copy, so that the shared list stays as it is for the other tests.
    auto twin = kWithLoanAndWithdrawal;
    twin[6] = {"20/08/2012", MK::Withdrawal, "2500"};
    openWith(2, twin);
    EXPECT_EQ(ledger(1), ledger(2));
    expectSettled(1);

    // The row keeps its id through the rewrite, so the same id deletes the corrected withdrawal.
    DeletePPFTran(ids[6]);
    EXPECT_EQ(yearOf(1, "01/04/2012").wdrlAmt, rs("0"));
    EXPECT_TRUE(yearOf(1, "01/04/2012").wdrlDate.isZero());
    // The withdrawal is the last event; dropping it leaves the history without one, which is then
    // posted as a third account.
    twin.pop_back();
    openWith(3, twin);
    EXPECT_EQ(ledger(1), ledger(3));
    expectSettled(1);
}

TEST_F(PPFModifyTran, RepaymentsRewrittenOrDeletedReplayTheLoan)
{
    struct Case {
        const char* name;
        int index;           // of the repayment in kWithLoanAndWithdrawal
        bool remove;
        ModiEvent corrected;
        const char* balance;       // Bal_Amt afterwards
        const char* lastRepay;     // LstRepay_Date
        const char* lastBalance;   // LstPayBal_Amt
        const char* repaid1112;    // Loan_Repay of 2011-12
    };
    // The balance is 5000 less what is still repaid: 5000 - 1500 - 3000 = 500 in the first row,
    // 5000 - 2000 - 1000 = 2000 in the second, and 3000 or 2000 where one repayment is gone. With
    // the last repayment deleted, the date falls back to that of the first.
    const std::vector<Case> cases{
        {"first moved and lowered", 3, false, {"15/02/2012", MK::LoanRepay, "1500"}, "500", "10/05/2012", "500", "1500"},
        {"last lowered", 5, false, {"10/05/2012", MK::LoanRepay, "1000"}, "2000", "10/05/2012", "2000", "2000"},
        {"last deleted", 5, true, {}, "3000", "10/01/2012", "3000", "2000"},
        {"first deleted", 3, true, {}, "2000", "10/05/2012", "2000", "0"},
    };
    // Each case takes two accounts, the corrected one at id and its twin at id + 1, hence the step
    // of two at the end of the loop. Reusing a number would insert an account that is already
    // there.
    std::int32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ids = openWith(id, kWithLoanAndWithdrawal);
        auto twin = kWithLoanAndWithdrawal;
        if (c.remove) {
            DeletePPFTran(ids[c.index]);
            twin.erase(twin.begin() + c.index);
        } else {
            RewritePPFTran(ids[c.index], change(c.corrected.date, c.corrected.amount));
            twin[c.index] = c.corrected;
        }
        PPFAccount a;
        ASSERT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
        EXPECT_EQ(a.balAmt, rs(c.balance));
        EXPECT_EQ(a.lstRepayDate.toDmy(), c.lastRepay);
        EXPECT_EQ(a.lstPayBalAmt, rs(c.lastBalance));
        // The figure of 2011-12 follows the first repayment alone; the one of 10/05/2012 belongs
        // to the next year.
        EXPECT_EQ(yearOf(id, "01/04/2011").loanRepay, rs(c.repaid1112));
        openWith(id + 1, twin);
        EXPECT_EQ(ledger(id), ledger(id + 1));
        expectSettled(id);
        id += 2;
    }
}

TEST_F(PPFModifyTran, ALoanRewrittenKeepsItsRepaymentsAndDeletedTakesThemWithIt)
{
    {
        const auto ids = openWith(1, kWithLoanAndWithdrawal);
        RewritePPFTran(ids[2], change("10/08/2011", "6000"));
        EXPECT_EQ(yearOf(1, "01/04/2011").loanAvail, rs("6000"));
        PPFAccount a;
        ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 1, a));
        EXPECT_EQ(a.loanStDate, dmy("10/08/2011"));
        EXPECT_EQ(a.loanAmt, rs("6000"));
        // The repayments of 2000 and 3000 still stand against the higher loan: 6000 - 5000 = 1000.
        EXPECT_EQ(a.balAmt, rs("1000"));
        auto twin = kWithLoanAndWithdrawal;
        twin[2] = {"10/08/2011", MK::LoanTaken, "6000"};
        openWith(2, twin);
        EXPECT_EQ(ledger(1), ledger(2));
        expectSettled(1);
    }
    {
        const auto ids = openWith(3, kWithLoanAndWithdrawal);
        DeletePPFTran(ids[2]);
        // Deleting the loan removes its row and both repayments, since a repayment has no meaning
        // without a loan.
        for (int i : {2, 3, 5}) EXPECT_FALSE(PPFTransaction::record().exists(kd::gdbPos, {ids[i]})) << i;
        EXPECT_TRUE(PPFTransaction::record().exists(kd::gdbPos, {ids[6]})) << "the withdrawal stays";
        EXPECT_EQ(yearOf(3, "01/04/2011").loanAvail, rs("0"));
        EXPECT_EQ(yearOf(3, "01/04/2011").loanRepay, rs("0"));
        EXPECT_EQ(yearOf(3, "01/04/2012").loanRepay, rs("0")) << "a later year's repayment goes with the loan";
        // With no loan left there is no loan interest to deduct.
        EXPECT_EQ(yearOf(3, "01/04/2011").intDed, rs("0"));
        PPFAccount a;
        ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 3, a));
        EXPECT_EQ(a.loanPoss, 0);
        EXPECT_TRUE(a.loanStDate.isZero());
        EXPECT_EQ(a.balAmt, rs("0"));
        // The twin never borrowed, so the fields of the loan on the account must be back to those
        // of an account without one for the ledgers to match.
        openWith(4, {{"01/04/2010", MK::Deposit, "12000"},
                     {"01/04/2011", MK::Deposit, "12000"},
                     {"01/04/2012", MK::Deposit, "12000"},
                     {"15/07/2012", MK::Withdrawal, "4000"}});
        EXPECT_EQ(ledger(3), ledger(4));
        expectSettled(3);
    }
}

TEST_F(PPFModifyTran, AnInterestCreditSetByHandClosesItsYearAndOpensTheNext)
{
    const auto ids = openWith(1, kDeposits);
    PPFTransaction credit;
    // Interest credits are made by the engine and dated on the last day of the year, so this one
    // is found by type and date.
    for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, 1))
        if (t.tranType == MK::IntCredit && t.tranDate == dmy("31/03/2011")) credit = t;
    ASSERT_EQ(credit.tranAmt, rs("1200"));

    // The last argument sets the row's reCalInt mark, which is expected to be true below. In other
    // tests a credit with that mark is asked about when a recalculation reaches it.
    RewritePPFTran(credit.tranId, change("31/03/2011", "1250"), true);
    const PPFTransaction edited = row(credit.tranId);
    EXPECT_EQ(edited.tranAmt, rs("1250"));
    // The amount the engine had calculated is kept beside the one set by hand, so the row still
    // tells that 1200 became 1250.
    EXPECT_EQ(edited.editAmt, rs("1200"));
    EXPECT_TRUE(edited.reCalInt);
    EXPECT_EQ(yearOf(1, "01/04/2010").depoInt, rs("1250"));
    // 12000 + 6000 + 1250 = 19250, which must also be the next year's opening balance.
    EXPECT_EQ(yearOf(1, "01/04/2010").closeBal, rs("19250"));
    EXPECT_EQ(yearOf(1, "01/04/2011").openBal, rs("19250"));
    // 31250 at 8 per cent.
    EXPECT_EQ(yearOf(1, "01/04/2011").depoInt, rs("2500"));
    EXPECT_EQ(yearOf(1, "01/04/2011").closeBal, rs("33750"));

    // The same amount again leaves the row's marks alone.
    kd::gdbPos.execute("UPDATE PPF_Tran SET ReCal_Int = 0 WHERE Tran_Idno = ?", dao::opt::FailOnError,
                       {credit.tranId});
    // Marking is asked for again, but the amount does not differ, so the cleared mark stays
    // cleared. The kept 1200 is not replaced by 1250 either, or the calculated figure would be
    // lost.
    RewritePPFTran(credit.tranId, change("31/03/2011", "1250"), true);
    EXPECT_FALSE(row(credit.tranId).reCalInt);
    EXPECT_EQ(row(credit.tranId).editAmt, rs("1200"));
}

TEST_F(PPFModifyTran, AnInterestCreditOfTheLastYearSetsTheAccountsTotal)
{
    openWith(1, kDeposits);
    PPFTransaction credit;
    for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, 1))
        if (t.tranType == MK::IntCredit && t.tranDate == dmy("31/03/2013")) credit = t;
    // Stops here if the loop found no credit. The year 2012-13 already has one dated 31/03/2013,
    // although the clock stands at 15/12/2012.
    ASSERT_GT(credit.tranId, 0);

    RewritePPFTran(credit.tranId, change("31/03/2013", "2000"), false);
    EXPECT_EQ(yearOf(1, "01/04/2012").depoInt, rs("2000"));
    EXPECT_EQ(yearOf(1, "01/04/2012").openBal, rs("33696"));
    // 33696 + 1000 + 2000. No year follows to take this as its opening balance, so it goes into
    // the account's total.
    EXPECT_EQ(yearOf(1, "01/04/2012").closeBal, rs("36696"));
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 1, a));
    EXPECT_EQ(a.totAmt, rs("36696"));
}

TEST_F(PPFModifyTran, AnEditedCreditOfALaterYearIsAskedAboutBeforeTheWrite)
{
    const auto ids = openWith(1, kDeposits);
    // 2011-12's credit was set by hand to 3000 (2496 calculated), to be asked about.
    kd::gdbPos.execute("UPDATE PPF_Tran SET Tran_Amt = 3000, Edit_Amt = 2496, ReCal_Int = -1 WHERE PPF_Idno = 1 AND "
                       "Tran_Type = 11 AND Tran_Date = ?",
                       dao::opt::FailOnError, {dmy("31/03/2012")});
    // The row was changed by SQL alone, so the year and the account still held the old figures.
    // This walk brings them into line, with the question for 31/03/2012 answered in advance, and
    // leaves the 3000 standing.
    ReCalcPPFAcntAnswered(1, dmy("01/04/2011"), {{dmy("31/03/2012"), true}});
    std::vector<EditedCredit> asked;
    DeletePPFTran(ids[1], kd::gdbPos, kd::gdbRates, [&](const EditedCredit& q) {
        // The question may wait for a person, so it has to come while no transaction is open.
        EXPECT_FALSE(dao::anyTransactionOpen());
        asked.push_back(q);
        // The callback's answer is the amount to use; returning the stored one keeps the 3000.
        return q.stored;
    });
    // The credit of 2010-11 is recalculated as well, but was not set by hand, so it raises no
    // question.
    ASSERT_EQ(asked.size(), 1U);
    // 24960 at 8 per cent, against the 3000 kept.
    EXPECT_EQ(asked[0].recalculated, rs("1997"));
    EXPECT_EQ(asked[0].stored, rs("3000"));
    EXPECT_EQ(yearOf(1, "01/04/2011").depoInt, rs("3000"));
    // 12960 + 12000 + 3000.
    EXPECT_EQ(yearOf(1, "01/04/2011").closeBal, rs("27960"));
}

TEST_F(PPFModifyTran, AFailureLeavesNothingWritten)
{
    const auto ids = openWith(1, kDeposits);
    const std::vector<std::string> before = ledger(1);
    // The account and the row are written before the recalculation needs a rate.
    kd::gdbRates.execute("DROP TABLE PPFIntCommRates");
    PPFTranChange c = change("01/07/2010", "9000");
    // Gives the account's non-interest balance something to change before the failure; finding it
    // at 0 afterwards shows that this write was undone too.
    c.irregular = rs("400");
    EXPECT_THROW(RewritePPFTran(ids[1], c), dao::Error);
    EXPECT_FALSE(dao::anyTransactionOpen());
    EXPECT_EQ(ledger(1), before);
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 1, a));
    EXPECT_EQ(a.nonIntBarBal, rs("0"));
    // No transaction has this id.
    EXPECT_THROW(DeletePPFTran(9999), dao::Error);

    // A row whose year is gone is refused before anything is written.
    kd::gdbPos.execute("DELETE FROM PPF_FinYr WHERE PPF_Idno = 1 AND FinYearB = ?", dao::opt::FailOnError,
                       {dmy("01/04/2010")});
    // The snapshot is taken again because the test itself has just removed a year.
    const std::vector<std::string> withoutYear = ledger(1);
    EXPECT_THROW(DeletePPFTran(ids[1]), dao::Error);
    EXPECT_EQ(ledger(1), withoutYear);
}

TEST_F(PPFModifyTran, TheChecksBeforeTheWrite)
{
    PPFAccount a;
    // The account here is a plain object and is not stored; the checks get all they need as
    // arguments.
    a.passDate = dmy("05/06/2010");
    a.matDate = dmy("31/03/2026");
    a.loanStDate = dmy("10/06/2011");
    PPFTransaction deposit;
    deposit.tranType = MK::Deposit;
    deposit.tranDate = dmy("05/06/2010");
    PPFTransaction repay;
    repay.tranType = MK::LoanRepay;
    repay.tranDate = dmy("10/01/2012");
    struct DateCase {
        const PPFTransaction* recorded;
        const char* date;  // "" for a box holding no date
        bool accepted;
    };
    // The recorded date fixes the year: a deposit of 05/06/2010 may move within 2010-11 but not to
    // 01/04/2011. It may not go before the pass date, nor a repayment before the loan was taken.
    // Both limits are allowed days, so 05/06/2010 and 10/06/2011 pass and the day before each is
    // refused.
    const std::vector<DateCase> dates{
        {&deposit, "30/03/2011", true},  {&deposit, "01/04/2011", false}, {&deposit, "05/06/2010", true},
        {&deposit, "04/06/2010", false}, {&deposit, "", false},           {&repay, "09/06/2011", false},
        {&repay, "10/06/2011", true},    {&repay, "31/03/2012", true},    {&repay, "01/04/2012", false},
    };
    for (const DateCase& c : dates) {
        // An empty string in the table becomes no date at all, the way the form passes a box it
        // could not read.
        const std::optional<dao::Date> d = *c.date ? std::optional<dao::Date>(dmy(c.date)) : std::nullopt;
        EXPECT_EQ(ModifyDateRefusal(a, *c.recorded, d), c.accepted ? "" : "Invalid Transaction date") << c.date;
    }
    // The maturity date itself is inside.
    PPFTransaction last;
    last.tranType = MK::Deposit;
    last.tranDate = dmy("05/05/2025");
    EXPECT_EQ(ModifyDateRefusal(a, last, dmy("31/03/2026")), "");
    EXPECT_EQ(ModifyDateRefusal(a, last, dmy("01/04/2026")), "Invalid Transaction date");

    struct StatusCase {
        std::int32_t status;
        const char* refusal;
    };
    for (const StatusCase& s : std::vector<StatusCase>{{0, "Can't Modify .. Status : Not Passed"},
                                                       {1, ""},
                                                       {2, ""},
                                                       {3, "Can't Modify .. Status : Matured"},
                                                       {4, "Can't Modify .. Status : Prematured"}}) {
        a.acntStatus = s.status;
        EXPECT_EQ(ModifyStatusRefusal(a), s.refusal) << s.status;
    }
    a.acntStatus = 3;
    // The second argument replaces the verb in the message; left out, it is Modify.
    EXPECT_EQ(ModifyStatusRefusal(a, "Delete"), "Can't Delete .. Status : Matured");

    // The ceiling in force on the recorded date: 70000 before 01/12/2011.
    PPFYear y;
    y.depoAmt = rs("60000");
    PPFTransaction d;
    d.tranType = MK::Deposit;
    d.tranDate = dmy("05/10/2010");
    d.tranAmt = rs("10000");
    // The recorded amount is taken out of the year's deposits before the new one is added: 60000 -
    // 10000 + 20000 is exactly 70000 and passes, one rupee more does not. The result is the
    // ceiling that was passed, not the excess.
    EXPECT_FALSE(ModifyCeilingPassed(y, d, rs("20000")).has_value());
    ASSERT_TRUE(ModifyCeilingPassed(y, d, rs("20001")).has_value());
    EXPECT_EQ(*ModifyCeilingPassed(y, d, rs("20001")), rs("70000"));

    // The minimum of the year's start (500), asked only once the year has ended.
    struct MinimumCase {
        const char* newAmount;
        const char* today;
        bool asked;
    };
    // 10300 - 10000 leaves 300 from other deposits, so 199 gives 499, below the minimum, and 200
    // gives exactly 500. The recorded date of 05/10/2010 places the deposit in 2010-11, which has
    // ended on 01/04/2011 but not on 31/03/2011.
    y.depoAmt = rs("10300");
    d.tranAmt = rs("10000");
    for (const MinimumCase& m : std::vector<MinimumCase>{{"199", "15/12/2012", true},
                                                         {"200", "15/12/2012", false},
                                                         {"199", "31/03/2011", false},
                                                         {"199", "01/04/2011", true}}) {
        const auto missed = ModifyMinimumMissed(y, d, rs(m.newAmount), dmy(m.today));
        EXPECT_EQ(missed.has_value(), m.asked) << m.newAmount << " on " << m.today;
        if (missed) { EXPECT_EQ(*missed, rs("500")); }
    }
}

}  // namespace
}  // namespace kd::schemes::ppf
namespace kd::schemes::ppf {
namespace {

// A loan-interest deduction set by hand stands until a walk of the ledger
// covers its year: that one works the year's loan interest out again from the
// loan, asks nothing, and leaves a machine-made deduction.
TEST_F(PPFModifyTran, AnEditedLoanInterestDeductionIsWorkedOutAgainByAWalkOfItsYear)
{
    // Moves today past the fixture's date, so that the deposits up to 01/04/2016 are no longer in
    // the future.
    const dao::ClockScope late{dao::Date::fromYmd(2016, 6, 1)};
    // A loan of 5000 never repaid: charged from its fourth year on.
    const std::vector<ModiEvent> events{
        {"01/04/2010", MK::Deposit, "12000"}, {"01/04/2011", MK::Deposit, "12000"},
        {"10/06/2011", MK::LoanTaken, "5000"}, {"01/04/2012", MK::Deposit, "12000"},
        {"01/04/2013", MK::Deposit, "12000"}, {"01/04/2014", MK::Deposit, "12000"},
        {"01/04/2015", MK::Deposit, "12000"}, {"01/04/2016", MK::Deposit, "12000"},
    };
    const ModiEvent late2013{"10/05/2013", MK::Deposit, "500"};
    // Passed wherever a question could be asked; being called at all fails the test. The return
    // value is there because the callback has to give an amount.
    const auto noQuestion = [](const EditedCredit& q) {
        ADD_FAILURE() << "asked about " << q.yearEnd.toDmy();
        return q.recalculated;
    };
    struct Case {
        const char* from;       // the year recalculated from; none: the deposit back-dated
        const char* deduction;  // the deduction of 31/03/2015 afterwards
        const char* editAmt;    // its Edit_Amt
        const char* close1415;  // 2014-15's closing balance
        const char* total;      // the account's Tot_Amt
    };
    // 2014-15 opens on 52178; 64178 at 8 per cent less March's on the 1150
    // charged is 5127 of interest.
    const std::vector<Case> cases{
        {"01/04/2015", "10", "1150", "69295", "107155"},
        {"01/04/2014", "1150", "0", "68155", "105824"},
        {"01/04/2010", "1150", "0", "68155", "105824"},
        // 500 more from June 2013: 2013-14 earns 3898 and closes on 52711.
        {nullptr, "1150", "0", "68730", "106495"},
    };
    std::int32_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from ? c.from : "back-dated deposit");
        openWith(id, events);
        auto twinEvents = events;
        // The twin gets the extra deposit as one of its postings; the account under test gets it
        // later as a back-dated one.
        if (!c.from) twinEvents.insert(twinEvents.begin() + 4, late2013);
        openWith(id + 1, twinEvents);
        PPFTransaction deduction;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
            if (t.tranType == MK::LoanIntDeduction && t.tranDate == dmy("31/03/2015")) deduction = t;
        // Confirms the engine's own figure before it is overwritten, since the expected Edit_Amt
        // of 1150 rests on it.
        ASSERT_EQ(deduction.tranAmt, rs("1150"));
        RewritePPFTran(deduction.tranId, change("31/03/2015", "10"), true);
        // The rewrite reaches the year row as well, so what follows starts from a ledger that
        // really holds the 10.
        ASSERT_EQ(yearOf(id, "01/04/2014").intDed, rs("10"));

        if (c.from) {
            ReCalcPPFAcnt(id, dmy(c.from), kd::gdbPos, kd::gdbRates, noQuestion);
        } else {
            // A back-dated posting walks the ledger from its own year, 2013-14, and so passes over
            // the edited deduction in 2014-15.
            PPFTranRecord r;
            r.type = late2013.type;
            r.ppfId = id;
            r.date = dmy(late2013.date);
            r.amount = rs(late2013.amount);
            PostBackDatedTran(r, kd::gdbPos, kd::gdbRates, noQuestion);
        }
        // Collected in a list so that the count can be checked: a walk has to leave one deduction
        // for the year, not add a second beside the edited one.
        std::vector<PPFTransaction> deductions;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
            if (t.tranType == MK::LoanIntDeduction && t.tranDate == dmy("31/03/2015")) deductions.push_back(t);
        ASSERT_EQ(deductions.size(), 1U);
        EXPECT_EQ(deductions[0].tranAmt, rs(c.deduction));
        EXPECT_EQ(deductions[0].editAmt, rs(c.editAmt));
        EXPECT_EQ(yearOf(id, "01/04/2014").intDed, rs(c.deduction));
        EXPECT_EQ(yearOf(id, "01/04/2014").closeBal, rs(c.close1415));
        PPFAccount a;
        ASSERT_TRUE(PPFAccount::find(kd::gdbPos, id, a));
        EXPECT_EQ(a.totAmt, rs(c.total));
        // An Edit_Amt of 0 marks the rows where the deduction was worked out again. In the first
        // case the 10 stands, so that ledger cannot equal the twin's and is not compared.
        if (deductions[0].editAmt == dao::Currency()) {
            EXPECT_EQ(ledger(id), ledger(id + 1)) << "worked out again, the ledger is the unedited twin's";
            EXPECT_TRUE(deductions[0].machGen);
        }
        id += 2;
    }
}

}  // namespace
}  // namespace kd::schemes::ppf
