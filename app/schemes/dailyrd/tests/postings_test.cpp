// Daily RD deposit and withdrawal postings: worked cases, apply then undo
// gives the files back, a refusal or a missing row writes nothing.
#include "scheme_tables_fixture.h"

#include <dailyrd/postings.h>

#include <kd/data/account_entry.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::schemes::dailyrd {
namespace {

// Reads day/month/year text and dereferences the result unchecked, as ptRs does for amounts, so
// the literals in these tests must be well formed.
dao::Date ptDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
dao::Currency ptRs(const std::string& text) { return *dao::Currency::parse(text); }

// The database, scalar() and tableRows() come from the base fixture. Most tests take tableRows()
// of both tables before posting and compare afterwards, which catches a change in any column that
// it returns and not just in the balance.
class DlyRDPostings : public data::testing::SchemeTablesTest {
protected:
    // Empty text for endDate or forceOB is stored as the zero date, which the postings treat as no
    // end date and no forced opening date.
    void addDlyRDAccount(std::int32_t id, const std::string& endDate, const std::string& forceOB,
                         const std::string& balance)
    {
        db.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, End_Date, ForceOB_Date, Acnt_Bal) VALUES (?, ?, ?, ?)",
                   dao::opt::FailOnError,
                   {id, endDate.empty() ? dao::Date() : ptDmy(endDate), forceOB.empty() ? dao::Date() : ptDmy(forceOB),
                    ptRs(balance)});
    }
    // Stores a due in its unpaid state: a zero Tran_Date and a Tran_Amt of 0 beside the due date
    // and amount. Undoing a payment on the row has to bring back this state.
    void addDueRow(std::int32_t acct, std::int32_t tranId, const std::string& due, const std::string& amount)
    {
        db.execute("INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, Tran_Amt,"
                   " Remark) VALUES (?, ?, 1, ?, ?, ?, 0, 'Regular Deposit')",
                   dao::opt::FailOnError, {acct, tranId, ptDmy(due), ptRs(amount), dao::Date()});
    }
    dao::Currency dlyRDBalance(std::int32_t id)
    {
        return scalar("SELECT Acnt_Bal FROM DlyRD_Main WHERE DlyRD_IdNo = ?", {id}).toCurrency();
    }
};

// A posting always writes its row, but moves Acnt_Bal only if it is dated on or after the forced
// opening date. With 01/04 forced, 250 on 31/03 leaves 1000, while the same amount on 01/04 gives
// 1250. The undo must apply the same test, or the first case would end at 750.
TEST_F(DlyRDPostings, DailyRDBalanceMovesOnlyFromTheForcedOpeningDateOn)
{
    struct Case {
        const char* what;
        const char* forceOB;
        const char* date;
        const char* balanceAfter;
    };
    const std::vector<Case> cases{
        {"the day before the forced date: written, balance kept", "01/04/2024", "31/03/2024", "1000"},
        {"dated on the forced date: counted on top of it", "01/04/2024", "01/04/2024", "1250"},
        {"the day after: counted", "01/04/2024", "02/04/2024", "1250"},
        {"no forced date: every dated row counts", "", "01/04/2024", "1250"},
    };
    std::int32_t id = 0;
    for (const Case& c : cases) {
        addDlyRDAccount(++id, "", c.forceOB, "1000");
        // Taken after the account is added and before the posting, so that the undo is compared
        // with exactly the state the posting started from. Rows of earlier cases are gone by then,
        // through their own undo.
        const auto before = tableRows("DlyRD_Tran", "Tran_Idno");
        const auto mainBefore = tableRows("DlyRD_Main", "DlyRD_IdNo");
        // A row number of 0 asks for a new row, whose number is returned. Such an extra deposit
        // has no due, which is why the query below looks for Due_Amt = 0.
        const std::int32_t n = DlyRDDepoApply(id, 0, ptDmy(c.date), ptRs("250"), "Extra", db);
        EXPECT_EQ(scalar("SELECT Count(*) FROM DlyRD_Tran WHERE Tran_Idno = ? AND DlyRD_IdNo = ? AND Tran_Type = 1"
                         " AND Due_Amt = 0",
                         {n, id})
                      .toLong(),
                  1)
            << c.what;
        EXPECT_EQ(dlyRDBalance(id), ptRs(c.balanceAfter)) << c.what;
        DlyRDDepoUndo(id, n, db);
        EXPECT_EQ(tableRows("DlyRD_Tran", "Tran_Idno"), before) << c.what;
        EXPECT_EQ(tableRows("DlyRD_Main", "DlyRD_IdNo"), mainBefore) << c.what;
    }
}

// The end date itself is still allowed: 31/03/2025 is accepted and 01/04/2025 refused. The refused
// deposit must leave the due row unpaid, so that the later valid one can pay it.
TEST_F(DlyRDPostings, ADepositAfterTheEndDateIsRefusedWithNothingWritten)
{
    addDlyRDAccount(1, "31/03/2025", "", "0");
    addDueRow(1, 5, "31/03/2025", "100");
    const auto tran = tableRows("DlyRD_Tran", "Tran_Idno");
    const auto main = tableRows("DlyRD_Main", "DlyRD_IdNo");
    try {
        DlyRDDepoApply(1, 5, ptDmy("01/04/2025"), ptRs("100"), "Regular Deposit", db);
        // FAIL leaves the test at once, so nothing below runs on a deposit that was wrongly
        // accepted.
        FAIL() << "accepted";
    } catch (const data::AccountWriteRefused& e) {
        EXPECT_EQ(std::string(e.what()), kDlyRDEndDateRefusal);
    }
    EXPECT_EQ(tableRows("DlyRD_Tran", "Tran_Idno"), tran);
    EXPECT_EQ(tableRows("DlyRD_Main", "DlyRD_IdNo"), main);
    // Returns 5, the number passed in, because the existing due row is paid and no new row is
    // added.
    EXPECT_EQ(DlyRDDepoApply(1, 5, ptDmy("31/03/2025"), ptRs("100"), "Regular Deposit", db), 5);
    EXPECT_EQ(dlyRDBalance(1), ptRs("100"));
    // A withdrawal has no end-date test.
    DlyRDWdrlApply(1, 0, ptDmy("01/04/2025"), ptRs("30"), "Withdrawal", db);
    EXPECT_EQ(dlyRDBalance(1), ptRs("70"));
}

// Posting again to a paid row first takes out the old payment: 500 + 100 = 600, then 600 - 100 +
// 120 = 620. Due_Amt stays 100 whatever is paid. The undo removes the last amount, 120, and keeps
// the row because it carries a due.
TEST_F(DlyRDPostings, ADueRowIsPaidRepostedAndReopened)
{
    addDlyRDAccount(1, "", "", "500");
    addDueRow(1, 7, "10/05/2024", "100");
    const auto tran = tableRows("DlyRD_Tran", "Tran_Idno");
    const auto main = tableRows("DlyRD_Main", "DlyRD_IdNo");
    EXPECT_EQ(DlyRDDepoApply(1, 7, ptDmy("10/05/2024"), ptRs("100"), "Regular Deposit", db), 7);
    EXPECT_EQ(dlyRDBalance(1), ptRs("600"));
    // Re-posted with a new amount: the balance moves by the difference.
    DlyRDDepoApply(1, 7, ptDmy("11/05/2024"), ptRs("120"), "Regular Deposit", db);
    EXPECT_EQ(dlyRDBalance(1), ptRs("620"));
    EXPECT_EQ(scalar("SELECT Due_Amt FROM DlyRD_Tran WHERE Tran_Idno = 7").toCurrency(), ptRs("100"));
    // Undone: unpaid again, the due kept.
    DlyRDDepoUndo(1, 7, db);
    EXPECT_EQ(tableRows("DlyRD_Tran", "Tran_Idno"), tran);
    EXPECT_EQ(tableRows("DlyRD_Main", "DlyRD_IdNo"), main);
}

// Reposting gives back the old withdrawal before taking the new one: 500 - 200 = 300, then 300 +
// 200 - 150 = 350. The undo adds 150 to reach 500 and deletes the row, since the table must equal
// its earlier state without it.
TEST_F(DlyRDPostings, AWithdrawalIsAppliedAndUndoneWithItsSignsReversed)
{
    addDlyRDAccount(1, "", "", "500");
    const auto tran = tableRows("DlyRD_Tran", "Tran_Idno");
    const auto main = tableRows("DlyRD_Main", "DlyRD_IdNo");
    const std::int32_t n = DlyRDWdrlApply(1, 0, ptDmy("01/06/2024"), ptRs("200"), "Withdrawal", db);
    EXPECT_EQ(scalar("SELECT Tran_Type FROM DlyRD_Tran WHERE Tran_Idno = ?", {n}).toLong(), 5);
    EXPECT_EQ(dlyRDBalance(1), ptRs("300"));
    DlyRDWdrlApply(1, n, ptDmy("01/06/2024"), ptRs("150"), "Withdrawal", db);
    EXPECT_EQ(dlyRDBalance(1), ptRs("350"));
    DlyRDWdrlUndo(1, n, db);
    EXPECT_EQ(tableRows("DlyRD_Tran", "Tran_Idno"), tran);
    EXPECT_EQ(tableRows("DlyRD_Main", "DlyRD_IdNo"), main);
}

// Money moves on a day that has come: a deposit or withdrawal dated after
// today, new or moved there, is refused by the posting itself and writes
// nothing; a standing instruction, executed on its Upto date, may post ahead.
TEST_F(DlyRDPostings, APostingDatedAfterTodayIsRefusedWithNothingWritten)
{
    // Fixes today's date until the test ends, so that the case dates stay on the intended side of
    // it whenever the test runs.
    const dao::ClockScope clock(ptDmy("01/06/2024"));
    addDlyRDAccount(1, "", "", "500");
    // Both postings are dated today and are accepted, so today is still within the limit. They
    // leave 500 - 200 + 50 = 350 and give the cases stored rows to try to move ahead.
    const std::int32_t wd = DlyRDWdrlApply(1, 0, ptDmy("01/06/2024"), ptRs("200"), "Withdrawal", db);
    const std::int32_t dep = DlyRDDepoApply(1, 0, ptDmy("01/06/2024"), ptRs("50"), "Extra", db);
    const auto tran = tableRows("DlyRD_Tran", "Tran_Idno");
    const auto main = tableRows("DlyRD_Main", "DlyRD_IdNo");
    struct Case {
        const char* what;
        bool deposit;
        std::int32_t tranId;
        const char* day;
        const char* told;
    };
    const char* wdTold = "Withdrawal Date can't be after today";
    const char* depTold = "Deposit Date can't be after today";
    for (const Case& c : {Case{"a new withdrawal tomorrow", false, 0, "02/06/2024", wdTold},
                          Case{"a withdrawal years ahead", false, 0, "15/08/2099", wdTold},
                          Case{"the stored withdrawal moved ahead", false, wd, "02/06/2024", wdTold},
                          Case{"a new deposit tomorrow", true, 0, "02/06/2024", depTold},
                          Case{"the stored deposit moved ahead", true, dep, "15/08/2099", depTold}}) {
        // Catches the error by hand because the message is compared too; withdrawals and deposits
        // each have their own text.
        try {
            if (c.deposit)
                DlyRDDepoApply(1, c.tranId, ptDmy(c.day), ptRs("100"), "Extra", db);
            else
                DlyRDWdrlApply(1, c.tranId, ptDmy(c.day), ptRs("100"), "Withdrawal", db);
            // Unlike FAIL, this does not leave the test, so the tables are still compared and the
            // remaining cases still run.
            ADD_FAILURE() << c.what << " was posted";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.description(), c.told) << c.what;
        }
        EXPECT_EQ(tableRows("DlyRD_Tran", "Tran_Idno"), tran) << c.what;
        EXPECT_EQ(tableRows("DlyRD_Main", "DlyRD_IdNo"), main) << c.what;
    }
    EXPECT_EQ(dlyRDBalance(1), ptRs("350"));
    // DrdDayAhead::Allowed lifts the limit for this call, so a date 29 days ahead is posted and
    // the balance goes from 350 to 250.
    DlyRDWdrlApply(1, 0, ptDmy("30/06/2024"), ptRs("100"), "as per SI", db, DrdDayAhead::Allowed);
    EXPECT_EQ(dlyRDBalance(1), ptRs("250"));
}

// Covers a missing account for both postings and a missing row for both undos. The count at the
// end shows that a posting refused for its account leaves no row behind.
TEST_F(DlyRDPostings, APostingOnAMissingAccountOrRowIsAnError)
{
    EXPECT_THROW(DlyRDDepoApply(9, 0, ptDmy("01/06/2024"), ptRs("10"), "x", db), dao::Error);
    EXPECT_THROW(DlyRDWdrlApply(9, 0, ptDmy("01/06/2024"), ptRs("10"), "x", db), dao::Error);
    addDlyRDAccount(1, "", "", "0");
    EXPECT_THROW(DlyRDDepoUndo(1, 44, db), dao::Error);
    EXPECT_THROW(DlyRDWdrlUndo(1, 44, db), dao::Error);
    EXPECT_EQ(scalar("SELECT Count(*) FROM DlyRD_Tran").toLong(), 0);
}

// A batch pays and takes back dues in the caller's transaction: the same
// figures as the postings of their own, and the caller's rollback undoes all.
TEST_F(DlyRDPostings, ABatchPostsInTheCallersTransaction)
{
    addDlyRDAccount(1, "", "", "500");
    addDueRow(1, 7, "10/05/2024", "100");
    addDueRow(1, 8, "11/05/2024", "100");
    const auto tran = tableRows("DlyRD_Tran", "Tran_Idno");
    const auto main = tableRows("DlyRD_Main", "DlyRD_IdNo");
    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    // Without a second argument the batch updates Acnt_Bal with each posting, so the balance can
    // be checked between calls.
    DlyRDPostingBatch batch(db);
    EXPECT_EQ(batch.depoApply(1, 7, ptDmy("10/05/2024"), ptRs("100"), "Regular Deposit"), 7);
    // Pays 150 on a due of 100. The balance moves by what is paid, so 500 + 100 + 150 = 750, and
    // taking back row 7 leaves 650.
    EXPECT_EQ(batch.depoApply(1, 8, ptDmy("11/05/2024"), ptRs("150"), "Regular Deposit"), 8);
    EXPECT_EQ(dlyRDBalance(1), ptRs("750"));
    batch.depoUndo(1, 7);
    EXPECT_EQ(dlyRDBalance(1), ptRs("650"));
    EXPECT_EQ(scalar("SELECT Tran_Amt FROM DlyRD_Tran WHERE Tran_Idno = 7").toCurrency(), ptRs("0"));
    EXPECT_EQ(scalar("SELECT Remark FROM DlyRD_Tran WHERE Tran_Idno = 8").toString(), "Regular Deposit");
    // A refusal inside leaves the batch's transaction open for the caller.
    EXPECT_THROW(batch.depoApply(9, 0, ptDmy("01/06/2024"), ptRs("10"), "x"), dao::Error);
    EXPECT_TRUE(ws.inTransaction());
    // Undoes what the batch wrote before the refusal as well, so the caller decides whether the
    // earlier postings are kept.
    ws.rollback();
    EXPECT_EQ(tableRows("DlyRD_Tran", "Tran_Idno"), tran);
    EXPECT_EQ(tableRows("DlyRD_Main", "DlyRD_IdNo"), main);
}

// A batch opens no transaction of its own; it raises std::logic_error when the caller has none.
// This is a different type from the dao::Error used for a posting that is refused.
TEST_F(DlyRDPostings, ABatchOutsideATransactionIsRefusedWithNothingWritten)
{
    addDlyRDAccount(1, "", "", "500");
    addDueRow(1, 7, "10/05/2024", "100");
    DlyRDPostingBatch batch(db);
    EXPECT_THROW(batch.depoApply(1, 7, ptDmy("10/05/2024"), ptRs("100"), "Regular Deposit"), std::logic_error);
    EXPECT_THROW(batch.depoUndo(1, 7), std::logic_error);
    EXPECT_EQ(dlyRDBalance(1), ptRs("500"));
    EXPECT_EQ(scalar("SELECT Tran_Amt FROM DlyRD_Tran WHERE Tran_Idno = 7").toCurrency(), ptRs("0"));
}

// A batch that reads ahead and writes each balance once: a row paid twice,
// taken back and paid again is counted as it last stood, accounts posted in
// turn each end with their own balance, and nothing of the balances is
// written before finish().
TEST_F(DlyRDPostings, ABatchReadingAheadCountsEachRowAsItLastStood)
{
    addDlyRDAccount(1, "", "", "500");
    // The forced date matters for row 8: its old payment of 30/04 is not part of the 1000, so
    // replacing it must subtract nothing.
    addDlyRDAccount(2, "", "01/05/2024", "1000");
    addDueRow(1, 7, "10/05/2024", "100");
    addDueRow(2, 8, "10/05/2024", "200");
    addDueRow(1, 9, "11/05/2024", "100");
    // Paid already, on the day before account 2's forced opening balance.
    db.execute("UPDATE DlyRD_Tran SET Tran_Date = ?, Tran_Amt = 200 WHERE Tran_Idno = 8", dao::opt::FailOnError,
               {ptDmy("30/04/2024")});
    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    DlyRDPostingBatch batch(db, DlyRDPostingBatch::Balances::AtFinish);
    // The lists may repeat an account and may name an account or row that does not exist. Account
    // 3 and row 44 raise no error here; they matter only once something is posted to them.
    batch.prefetch({1, 2, 1, 3}, {7, 8, 9, 44});
    EXPECT_EQ(batch.depoApply(1, 7, ptDmy("10/05/2024"), ptRs("100"), "Regular Deposit"), 7);
    EXPECT_EQ(batch.depoApply(2, 8, ptDmy("10/05/2024"), ptRs("200"), "Regular Deposit"), 8);
    // Replaces the payment of 100 made just above. The batch must work from what it last posted,
    // not from the row as it was read ahead, or both payments would be counted.
    EXPECT_EQ(batch.depoApply(1, 7, ptDmy("12/05/2024"), ptRs("150"), "Regular Deposit"), 7);
    // Row 9 is still unpaid, so this undo takes nothing off the balance.
    batch.depoUndo(1, 9);
    EXPECT_EQ(batch.depoApply(1, 9, ptDmy("11/05/2024"), ptRs("100"), "Regular Deposit"), 9);
    // No row 44 was read ahead: an extra deposit gets a new number, and its undo deletes it.
    const std::int32_t extra = batch.depoApply(2, 44, ptDmy("13/05/2024"), ptRs("25"), "Extra");
    // The number given is 10, following 9, the highest in the table, and not the 44 that was asked
    // for.
    EXPECT_EQ(extra, 10);
    batch.depoUndo(2, extra);
    // The postings so far are held as pending changes to the balances, so the stored figures are
    // still the starting ones.
    EXPECT_EQ(dlyRDBalance(1), ptRs("500"));
    EXPECT_EQ(dlyRDBalance(2), ptRs("1000"));
    batch.finish();
    // Account 1 is 500 + 150 for row 7 + 100 for row 9 = 750. Account 2 is 1000 + 200 for row 8 =
    // 1200; the extra 25 was posted and undone, so it cancels out.
    EXPECT_EQ(dlyRDBalance(1), ptRs("750"));
    EXPECT_EQ(dlyRDBalance(2), ptRs("1200"));
    // An account read ahead but missing is still refused by its posting.
    EXPECT_THROW(batch.depoApply(3, 0, ptDmy("01/06/2024"), ptRs("10"), "x"), dao::Error);
    ws.commitTrans();
    EXPECT_EQ(scalar("SELECT Tran_Amt FROM DlyRD_Tran WHERE Tran_Idno = 7").toCurrency(), ptRs("150"));
    // Rows 7, 8 and 9 remain; the extra deposit's row is gone.
    EXPECT_EQ(scalar("SELECT Count(*) FROM DlyRD_Tran").toLong(), 3);
    EXPECT_EQ(dlyRDBalance(1), ptRs("750"));
    EXPECT_EQ(dlyRDBalance(2), ptRs("1200"));
}

// More dues paid than go in one statement, one of them with a remark of
// its own and one paid twice: each row ends as it was last paid.
TEST_F(DlyRDPostings, ABatchPayingManyDuesWritesEachAsItWasLastPaid)
{
    addDlyRDAccount(1, "", "", "0");
    addDlyRDAccount(2, "", "", "0");
    // Rows 1 to 300 belong to account 1 and 301 to 450 to account 2, so the payments cross from
    // one account to the other partway through.
    for (std::int32_t t = 1; t <= 450; ++t) addDueRow(t <= 300 ? 1 : 2, t, "10/05/2024", "10");
    dao::Workspace ws = db.workspace();
    ws.beginTrans();
    DlyRDPostingBatch batch(db, DlyRDPostingBatch::Balances::AtFinish);
    std::vector<std::int32_t> accounts, rows;
    for (std::int32_t t = 1; t <= 450; ++t) {
        accounts.push_back(t <= 300 ? 1 : 2);
        rows.push_back(t);
    }
    batch.prefetch(accounts, rows);
    for (std::int32_t t = 1; t <= 450; ++t)
        batch.depoApply(t <= 300 ? 1 : 2, t, ptDmy("11/05/2024"), ptRs("10"), t == 250 ? "By cheque" : "Regular Deposit");
    // Pays row 120 again after all the others, with a new date and amount. The earlier 10 on 11/05
    // must not survive when the rows are written together.
    batch.depoApply(1, 120, ptDmy("12/05/2024"), ptRs("15"), "Regular Deposit");
    batch.finish();
    ws.commitTrans();
    // 449 is the 450 rows less row 120, which moved to 12/05. The remark count further down is 449
    // for another reason: row 250 has its own remark.
    EXPECT_EQ(scalar("SELECT Count(*) FROM DlyRD_Tran WHERE Tran_Date = ? AND Tran_Amt = 10", {ptDmy("11/05/2024")})
                  .toLong(),
              449);
    EXPECT_EQ(scalar("SELECT Tran_Amt FROM DlyRD_Tran WHERE Tran_Idno = 120 AND Tran_Date = ?", {ptDmy("12/05/2024")})
                  .toCurrency(),
              ptRs("15"));
    EXPECT_EQ(scalar("SELECT Remark FROM DlyRD_Tran WHERE Tran_Idno = 250").toString(), "By cheque");
    EXPECT_EQ(scalar("SELECT Count(*) FROM DlyRD_Tran WHERE Remark = 'Regular Deposit'").toLong(), 449);
    // 300 payments of 10 make 3000, plus 5 because row 120 ended at 15. Account 2 has 150 payments
    // of 10.
    EXPECT_EQ(dlyRDBalance(1), ptRs("3005"));
    EXPECT_EQ(dlyRDBalance(2), ptRs("1500"));
}

// Reading ahead and finishing need the caller's transaction just as the postings do, and finish()
// insists on it even when nothing has been posted.
TEST_F(DlyRDPostings, ABatchReadsAheadOnlyInsideATransaction)
{
    addDlyRDAccount(1, "", "", "500");
    DlyRDPostingBatch batch(db, DlyRDPostingBatch::Balances::AtFinish);
    EXPECT_THROW(batch.prefetch({1}, {7}), std::logic_error);
    EXPECT_THROW(batch.finish(), std::logic_error);
}

}  // namespace
}  // namespace kd::schemes::dailyrd
