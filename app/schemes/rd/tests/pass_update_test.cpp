// Passing an account and taking the passing back: the term and due date
// from the pass date (and back from the opening date), numbers trimmed,
// corrections keeping extensions and gaps, closed accounts left alone.
#include "rd_fixture.h"

#include <rd/deposit.h>
#include <rd/pass_update.h>

#include <testsupport/table_rows.h>

namespace kd::schemes::rd::testing {
namespace {

using kd::test::scalarOf;
using kd::test::tableRows;

// Calls the posting class and the checks on an account's standing directly, with no form between.
// Each test reads the stored rows back by SQL, so it sees what was written and not what an object
// remembers.
class PassUpdateTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
    }
    // A Null comes back as a word no date can equal, so a missing date fails a comparison plainly
    // instead of being turned into some day. The time of day is dropped.
    static std::string dmy(const std::string& sql, std::vector<dao::Variant> p)
    {
        const dao::Variant v = scalarOf(gdbPos, sql, p);
        return v.isNull() ? "<null>" : v.toDate().dateOnly().toDmy();
    }
    static std::string accDate(int rdId, const std::string& field)
    {
        // The column name is joined into the text because SQL cannot bind a name as a parameter;
        // the id is bound.
        return dmy("SELECT " + field + " FROM RD_Main WHERE RD_IdNo = ?", {rdId});
    }
    static dao::Variant acc(int rdId, const std::string& field)
    {
        return scalarOf(gdbPos, "SELECT " + field + " FROM RD_Main WHERE RD_IdNo = ?", {rdId});
    }
    // Takes a new object for each passing and calls init first, which ties it to the account. A
    // refusal leaves as an exception, so a caller that expects none fails on it.
    static void pass(int rdId, dao::Date on, const std::string& acntNo, const std::string& cardNo)
    {
        clsRDPassUpdt p;
        p.init(rdId);
        p.RDPassUpdt(on, acntNo, cardNo);
    }
};

TEST_F(PassUpdateTest, PassingCountsTheTermAndTheOpeningInstalmentsFromThePassDate)
{
    // Opened on 10/05/2024 with three instalments and passed in the following month, so each date
    // below differs according to which of the two days it is counted from.
    addAccount(10, 7, 100, ymd(2024, 5, 10), 3, 100);
    pass(10, ymd(2024, 6, 15), "4521", "C-9");
    EXPECT_EQ(acc(10, "Status").toLong(), 1);
    EXPECT_EQ(accDate(10, "Pass_Date"), "15/06/2024");
    // 15/06/2024 plus five years is 15/06/2029, less a day 14/06/2029. The due date is the pass
    // date plus the three months paid, 15/09/2024.
    EXPECT_EQ(accDate(10, "Mat_Date"), "14/06/2029");
    EXPECT_EQ(accDate(10, "FUP_Date"), "15/09/2024");
    // The opening deposit moves to the pass date with the account, and its months then run from
    // June to August instead of May to July.
    EXPECT_EQ(dmy("SELECT Tran_Date FROM RD_Tran WHERE Tran_Idno = 100", {}), "15/06/2024");
    EXPECT_EQ(scalarOf(gdbPos, "SELECT For_Mnth FROM RD_Tran WHERE Tran_Idno = 100").toString(), "062024-082024");
    expectConsistent(10);
}

TEST_F(PassUpdateTest, MaturityOfAPassingOnTheLeapDay)
{
    addAccount(10, 7, 100, ymd(2024, 2, 1), 1, 100);
    // The card number may be blank here; it is passRefusal that asks for one, not the posting.
    pass(10, ymd(2024, 2, 29), "1", "");
    // 2029 has no 29 February, so five years on gives 28/02/2029 and the day less makes it the
    // 27th. The due date needs no such step, as March has a 29th.
    EXPECT_EQ(accDate(10, "Mat_Date"), "27/02/2029");
    EXPECT_EQ(accDate(10, "FUP_Date"), "29/03/2024");
    expectConsistent(10);
}

TEST_F(PassUpdateTest, NumbersAreStoredTrimmedWithTheirLeadingDigitsForSorting)
{
    struct Case { std::string typed, stored; double numeric; };
    int id = 10;
    // The sorting value is read from the front up to the first character that is not a digit: 77/B
    // gives 77, and A12 gives 0 because it begins with a letter.
    for (const Case& c : {Case{"  00123 ", "00123", 123}, Case{"A12", "A12", 0}, Case{"77/B", "77/B", 77}}) {
        addAccount(id, 7, 100, ymd(2024, 1, 5), 1, id * 10);
        // Spaces are cut at the ends only; the one inside the card number is part of it and stays.
        pass(id, ymd(2024, 2, 1), c.typed, "  K 5  ");
        EXPECT_EQ(acc(id, "Acnt_No").toString(), c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(acc(id, "iAcnt_No").toDouble(), c.numeric) << c.typed;
        EXPECT_EQ(acc(id, "Card_No").toString(), "K 5") << c.typed;
        ++id;
    }
}

TEST_F(PassUpdateTest, TakingThePassingBackCountsTheDueDateFromTheOpeningDate)
{
    struct Case { dao::Date open; int months; std::string fup, mat; };
    int id = 10;
    // 31/01/2024 plus one month stops at 29/02/2024, the last day of a leap February. From the
    // pass date, 20/03/2024, it would have been 20/04/2024.
    for (const Case& c : {Case{ymd(2024, 1, 31), 1, "29/02/2024", "30/01/2029"},
                          // More than one instalment: all of them count, as at opening.
                          Case{ymd(2024, 1, 31), 4, "31/05/2024", "30/01/2029"}}) {
        addAccount(id, 7, 100, c.open, c.months, id * 10, ymd(2024, 3, 20), "555");
        clsRDPassUpdt p;
        p.init(id);
        p.RDDeletePass();
        EXPECT_EQ(acc(id, "Status").toLong(), 0);
        // Taking back stores the zero date, which is a value and not a Null.
        EXPECT_TRUE(dao::Date(acc(id, "Pass_Date").toDate()).isZero());
        EXPECT_EQ(acc(id, "Acnt_No").toString(), "0");
        EXPECT_EQ(acc(id, "iAcnt_No").toDouble(), 0);
        EXPECT_EQ(accDate(id, "FUP_Date"), c.fup);
        EXPECT_EQ(accDate(id, "Mat_Date"), c.mat);
        EXPECT_EQ(dmy("SELECT Tran_Date FROM RD_Tran WHERE Tran_Idno = ?", {id * 10}), c.open.toDmy());
        expectConsistent(id);
        ++id;
    }
}

// The rows a passing and its taking back leave, column for column: the
// columns they do not set keep what they held, Nulls included.
TEST_F(PassUpdateTest, PassingAndTakingItBackAreStoredColumnForColumn)
{
    // The whole row is compared, with each column's storage type, so a value kept as text where a
    // number was, or a Null turned into zero, fails here. A column added to either table has to be
    // added to these strings.
    addAccount(10, 7, 100, ymd(2024, 5, 10), 3, 100);
    pass(10, ymd(2024, 6, 15), " 4521 ", "C-9");
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'C-9';Acnt_No=text:'4521';iAcnt_No=real:4521.0;Open_Date=text:'2024-05-10';"
              "Pass_Date=text:'2024-06-15';Deno_Amt=integer:100;Deno_Cnt=integer:3;Status=integer:1;"
              "Acnt_Type=integer:2;Regular_Bal=real:300.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2029-06-14';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-09-15';Wdrl_Poss=real:300.0;"
              "Wdrl_Date=null:NULL;Wdrl_Amt=real:0.0;Wdrl_Bal=real:0.0;WdInt_Date=null:NULL;"
              "WdInt_Bal=real:0.0;NoOf_Inst=integer:0;Lst_Inst=integer:0;Inst_Amt=real:0.0;"
              "LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;DLT_Calc=text:'2024-06-15';"
              "DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");
    EXPECT_EQ(storedTran(100), "RD_Idno=integer:10;Tran_Idno=integer:100;Tran_Date=text:'2024-06-15';"
              "Tran_Amt=real:300.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:1;Chk_No=null:NULL;"
              "Chk_Date=null:NULL;Chk_Bank=null:NULL;Narration=null:NULL;For_Mnth=text:'062024-082024';"
              "Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=null:NULL;Due_Collection=null:NULL;"
              "TotalChequeAmount=null:NULL;IsPDC=null:NULL;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:0;DisHonouredDate=null:NULL;RD_Indv_SchduleNo=null:NULL;");

    clsRDPassUpdt p;
    p.init(10);
    p.RDDeletePass();
    // Against the row above, the differences are the account number in both its forms, Pass_Date,
    // Status, Mat_Date, FUP_Date and DLT_Calc. The card number and the balances stay as they were.
    EXPECT_EQ(storedAccount(10), "Agnt_Sno=integer:1;Indv_Sno=integer:7;Brnc_Sno=integer:1;RD_IdNo=integer:10;"
              "Card_No=text:'C-9';Acnt_No=text:'0';iAcnt_No=real:0.0;Open_Date=text:'2024-05-10';"
              "Pass_Date=text:'1899-12-30';Deno_Amt=integer:100;Deno_Cnt=integer:3;Status=integer:0;"
              "Acnt_Type=integer:2;Regular_Bal=real:300.0;IrRegular_Bal=real:0.0;"
              "Mat_Date=text:'2029-05-09';Mat_Amt=real:0.0;AcMat_Date=null:NULL;AcMat_Amt=null:NULL;"
              "Tran_IdNo=integer:100;FUP_Date=text:'2024-08-10';Wdrl_Poss=real:300.0;"
              "Wdrl_Date=null:NULL;Wdrl_Amt=real:0.0;Wdrl_Bal=real:0.0;WdInt_Date=null:NULL;"
              "WdInt_Bal=real:0.0;NoOf_Inst=integer:0;Lst_Inst=integer:0;Inst_Amt=real:0.0;"
              "LstExtn_From=null:NULL;Extn_Type=text:'';Extn_Yrs=integer:0;DLT_Calc=text:'2024-05-10';"
              "DLT_ByUser=null:NULL;RD_NARRATION=null:NULL;RD_Indv_SchduleNo=null:NULL;bMat_BySIS=null:NULL;");
    // In the deposit Tran_Date and For_Mnth change and nothing else does; the months go back to
    // May to July.
    EXPECT_EQ(storedTran(100), "RD_Idno=integer:10;Tran_Idno=integer:100;Tran_Date=text:'2024-05-10';"
              "Tran_Amt=real:300.0;IrRegular_Amt=real:0.0;Tran_Type=integer:1;Pnlt_Amt=real:0.0;"
              "Rebate_Amt=real:0.0;Gap_Mnth=integer:0;Depo_By=integer:1;Chk_No=null:NULL;"
              "Chk_Date=null:NULL;Chk_Bank=null:NULL;Narration=null:NULL;For_Mnth=text:'052024-072024';"
              "Form_Grp=integer:0;OldTran_Amt=null:NULL;Bank_Sno=null:NULL;Due_Collection=null:NULL;"
              "TotalChequeAmount=null:NULL;IsPDC=null:NULL;ChqRecDate=null:NULL;"
              "IsDisHonoured=integer:0;DisHonouredDate=null:NULL;RD_Indv_SchduleNo=null:NULL;");
}

TEST_F(PassUpdateTest, CorrectingAPassedAccountKeepsItsExtensionsAndGaps)
{
    addAccount(10, 7, 100, ymd(2010, 3, 5), 1, 100, ymd(2010, 4, 1), "90");
    // A later deposit of two instalments that skipped three months, and a three-year extension.
    gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Gap_Mnth, "
                   "IsDisHonoured) VALUES (10, 101, ?, ?, 0, 1, 3, 0)",
                   dao::opt::None, {ymd(2010, 8, 3), rs(200)});
    // Brings the account level with its deposits: 100 and 200 make 300, or three instalments.
    // There is no WHERE because account 10 is the only one stored.
    gdbPos.execute("UPDATE RD_Main SET Extn_Type = '1[01/04/2015]D3$', Extn_Yrs = 3, Regular_Bal = 300, Deno_Cnt = 3");
    pass(10, ymd(2010, 4, 10), "90", "");
    // 10/04/2010 + 5 + 3 years - 1 day, then the three gap months.
    EXPECT_EQ(accDate(10, "Mat_Date"), "09/07/2018");
    // One opening instalment, two later ones and three gap months make six months from 10/04/2010.
    // The gap counts in the due date as well as in the maturity.
    EXPECT_EQ(accDate(10, "FUP_Date"), "10/10/2010");
    expectConsistent(10);

    clsRDPassUpdt p;
    p.init(10);
    // The posting takes the passing back even with a later deposit on the account; that refusal
    // belongs to unpassRefusal.
    p.RDDeletePass();
    // The same reckoning from the opening date, 05/03/2010: eight years less a day is 04/03/2018,
    // and three gap months make 04/06/2018. Six months on from the opening gives the due date,
    // 05/09/2010.
    EXPECT_EQ(accDate(10, "Mat_Date"), "04/06/2018");
    EXPECT_EQ(accDate(10, "FUP_Date"), "05/09/2010");
    expectConsistent(10);
}

TEST_F(PassUpdateTest, AClosedOrTransferredAccountIsNeitherPassedNorTakenBack)
{
    struct Case { int status; std::string message; };
    for (const Case& c : {Case{2, "A/c is Transferred"}, Case{3, "A/c is Matured"}, Case{4, "A/c is Prematured"}}) {
        // The status is added to both ids, giving accounts 12 to 14, so the rounds do not collide
        // and need no clearing between them.
        addAccount(10 + c.status, 7, 100, ymd(2020, 1, 5), 1, 100 + c.status, ymd(2020, 2, 1), "31");
        gdbPos.execute("UPDATE RD_Main SET Status = ? WHERE RD_IdNo = ?", dao::opt::None, {c.status, 10 + c.status});
        const auto main = tableRows(gdbPos, "RD_Main", "RD_IdNo");
        const auto tran = tableRows(gdbPos, "RD_Tran", "Tran_Idno");
        clsRDPassUpdt p;
        p.init(10 + c.status);
        try {
            // The date lies after the opening and the number is filled in, so the status is left
            // as the one reason to refuse.
            p.RDPassUpdt(ymd(2020, 3, 1), "32", "");
            ADD_FAILURE() << "passed with status " << c.status;
        } catch (const RDPostingRefused& e) {
            // The posting's message is the bare state. The longer text ending in "Not allowed to
            // pass" comes from passRefusal.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // Asked of the same object after the refused passing: the first exception must not open a
        // way to the second operation.
        EXPECT_THROW(p.RDDeletePass(), RDPostingRefused);
        EXPECT_EQ(tableRows(gdbPos, "RD_Main", "RD_IdNo"), main);
        EXPECT_EQ(tableRows(gdbPos, "RD_Tran", "Tran_Idno"), tran);
    }
}

TEST_F(PassUpdateTest, APassDateBeforeTheOpeningIsRefused)
{
    addAccount(10, 7, 100, ymd(2024, 1, 5), 1, 100);
    const auto main = tableRows(gdbPos, "RD_Main");
    const auto tran = tableRows(gdbPos, "RD_Tran");
    // The day before the opening and the zero date. The zero date falls in 1899, before the
    // opening as well, and gets the same message.
    for (const dao::Date on : {ymd(2024, 1, 4), dao::Date()}) {
        clsRDPassUpdt p;
        p.init(10);
        try {
            p.RDPassUpdt(on, "1", "");
            ADD_FAILURE() << "passed on " << on.toDmy();
        } catch (const RDPostingRefused& e) {
            EXPECT_EQ(std::string(e.what()), "Pass Date is not valid");
        }
    }
    EXPECT_EQ(tableRows(gdbPos, "RD_Main"), main);
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran"), tran);
    // The opening day itself will do.
    pass(10, ymd(2024, 1, 5), "1", "");
    EXPECT_EQ(acc(10, "Status").toLong(), 1);
    expectConsistent(10);
}

// The checks before a passing, in the order they are told, each with the
// box to put right; and what the account's deposits allow.
TEST_F(PassUpdateTest, WhatAPassingSeesOfTheAccountAndWhyItIsRefused)
{
    addAccount(10, 7, 100, ymd(2013, 1, 15), 3, 100);
    addAccount(11, 7, 100, ymd(2012, 1, 15), 1, 101, ymd(2012, 2, 1), "555");
    RDPassStanding fresh, passed, gone;
    // The result tells whether the account was found; number 99 was never stored and gives false.
    ASSERT_TRUE(readPassStanding(gdbPos, 10, fresh));
    ASSERT_TRUE(readPassStanding(gdbPos, 11, passed));
    EXPECT_FALSE(readPassStanding(gdbPos, 99, gone));
    EXPECT_EQ(fresh.opening, rs(300));
    // The opening deposit of 300 divided by the denomination of 100. openingOnly holds while the
    // account's instalment count goes no further than these months.
    EXPECT_EQ(fresh.openingMonths(), 3);
    EXPECT_TRUE(fresh.openingOnly());
    EXPECT_FALSE(fresh.passDateFixed()) << "not passed: its date is still to give";
    // A later month paid on the passed account: only its numbers may change.
    passed.account.denoCnt = 2;
    EXPECT_FALSE(passed.openingOnly());
    EXPECT_TRUE(passed.passDateFixed());

    using Box = RDPassRefusal::Box;
    // A copy of the unpassed account with another status, so no row has to be changed for the
    // matured case.
    RDPassStanding matured = fresh;
    matured.account.status = 3;
    struct Case {
        const char* what;
        const RDPassStanding* now;
        const char *acntNo, *cardNo;
        std::optional<dao::Date> passDate;
        std::string why;
        Box box;
        bool plain;
    };
    const std::optional<dao::Date> start = ymd(2013, 1, 15);
    // Several cases break more than one rule to fix which is told first: a blank number before the
    // missing account, a duplicate number before a blank card, a blank card before a missing date.
    // A null standing means the account is gone, and an empty message means it may be passed.
    const Case cases[] = {
        {"no number, the account gone too", nullptr, "", "C1", ymd(2013, 1, 20), "Please enter the Account Number",
         Box::AccountNo, false},
        {"gone", nullptr, "777", "C1", ymd(2013, 1, 20), "This account is no longer on file.", Box::None, false},
        {"another account's number", &fresh, "555", "", std::nullopt,
         "Invalid Account No!! Duplicate a/c no not allowed", Box::AccountNo, true},
        {"no card", &fresh, "777", "", std::nullopt, "Please enter the Card Number", Box::CardNo, false},
        {"no pass date", &fresh, "777", "C1", std::nullopt, "Pass Date is not valid", Box::PassDate, false},
        {"before the start", &fresh, "777", "C1", ymd(2013, 1, 14), "Pass Date is not valid", Box::PassDate, false},
        {"matured", &matured, "777", "C1", ymd(2013, 1, 20), "A/c is Matured...Not allowed to pass", Box::None, false},
        {"on the start day", &fresh, "777", "C1", ymd(2013, 1, 15), "", Box::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RDPassRefusal r = passRefusal(c.now, c.acntNo, c.cardNo, c.passDate, start);
        EXPECT_EQ(r.why, c.why);
        EXPECT_EQ(r.box, c.box);
        // Of these cases the duplicate number alone sets plainBox.
        EXPECT_EQ(r.plainBox, c.plain);
    }

    bool paidOn = false;
    EXPECT_EQ(unpassRefusal(passed, &paidOn),
              "The passing of this account cannot be undone: it has deposits after its opening deposit.");
    EXPECT_TRUE(paidOn);
    // Cleared so that the true left by the call before cannot be taken for this one's answer. The
    // flag marks a refusal over later deposits; an account not passed is refused without it.
    paidOn = false;
    EXPECT_EQ(unpassRefusal(fresh, &paidOn), "A/c is Not Passed...Not allowed to undo its passing");
    EXPECT_FALSE(paidOn);
    // Reads the stored count of one instalment again, so only the opening deposit is left and the
    // undoing is allowed. The flag's pointer may be left out.
    ASSERT_TRUE(readPassStanding(gdbPos, 11, passed));
    EXPECT_EQ(unpassRefusal(passed), "");
}

TEST_F(PassUpdateTest, AMissingOpeningDepositWritesNothing)
{
    addAccount(10, 7, 100, ymd(2024, 1, 5), 1, 100);
    // RD_Main still names deposit 100 in Tran_IdNo, but the row is gone. Both operations have to
    // redate that deposit, so both refuse and the account keeps its old values.
    gdbPos.execute("DELETE FROM RD_Tran WHERE Tran_Idno = 100");
    const auto main = tableRows(gdbPos, "RD_Main");
    clsRDPassUpdt p;
    p.init(10);
    EXPECT_THROW(p.RDPassUpdt(ymd(2024, 2, 1), "1", ""), RDPostingRefused);
    EXPECT_THROW(p.RDDeletePass(), RDPostingRefused);
    EXPECT_EQ(tableRows(gdbPos, "RD_Main"), main);
}

TEST_F(PassUpdateTest, APassingJoinsTheCallersTransaction)
{
    addAccount(10, 7, 100, ymd(2024, 1, 5), 2, 100);
    const auto main = tableRows(gdbPos, "RD_Main");
    const auto tran = tableRows(gdbPos, "RD_Tran");
    dao::Workspace w = gdbPos.workspace();
    // The transaction belongs to the test, not to the posting. If the passing committed on its own
    // account, the rollback below could not bring both tables back.
    w.beginTrans();
    pass(10, ymd(2024, 2, 1), "1", "");
    // Read inside the transaction, so the change is already visible here; this shows that the
    // rollback has something to undo.
    EXPECT_EQ(acc(10, "Status").toLong(), 1);
    w.rollback();
    EXPECT_EQ(tableRows(gdbPos, "RD_Main"), main);
    EXPECT_EQ(tableRows(gdbPos, "RD_Tran"), tran);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
