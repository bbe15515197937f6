// The SB transaction form's postings: the deposit mode and instrument kept
// with the row, the refusals read before a posting (dates, instruments, the
// balance edit, any day's balance below 0) and the delete.
#include "sb_fixture.h"
#include "sb_tran_rows.h"

#include <schemes/sb_interest.h>
#include <schemes/sb_postings.h>

#include <dao/clock.h>
#include <dao/error.h>

#include <optional>

namespace kd::schemes::sb {
namespace {

using kd::schemes::testing::SchemeFiles;

// Every test starts from the same two accounts and a clock fixed at 15/06/2020. The expected
// refusals and row numbers are worked out from these rows, so a row added or changed in SetUp
// shifts them: the highest Tran_IdNo here is 15, which is why a first new posting is expected to
// be 16.
class SbPostings : public SchemeFiles {
protected:
    // Held as an optional so that the fixed date can begin inside SetUp and end inside TearDown,
    // not with the fixture object itself.
    std::optional<dao::ClockScope> clock_;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        // Today decides the date refusals: a deposit on 15/06/2020 passes and one on 16/06/2020 is
        // after today. Dates in the tests have to stay on or before this day unless that refusal
        // is what they want.
        clock_.emplace(dmy("15/06/2020"));
        // Account 1: set to 1000 at the end of 30/06/2019; the ledger runs
        // 10/08 3000, 20/09 500, 31/03/2020 540, 05/05/2020 640.
        sbpAccount(1, "01/04/2019", 1, "30/06/2019", "1000", 10);
        // This row and the next lie before the balance edit, so their 800 is already inside the
        // 1000 and must not be added again. They are here for the cases that touch a row the edit
        // covers.
        sbpMove(1, 10, SBTranType::Deposit, "01/04/2019", "500");
        sbpMove(1, 15, SBTranType::Deposit, "15/05/2019", "300");
        sbpMove(1, 11, SBTranType::Deposit, "10/08/2019", "2000");
        sbpMove(1, 12, SBTranType::Withdrawal, "20/09/2019", "2500");
        sbpMove(1, 13, SBTranType::InterestCredit, "31/03/2020", "40");
        sbpMove(1, 14, SBTranType::Deposit, "05/05/2020", "100");
        // Status 3 is refused as Matured, so this account serves the cases where the account
        // itself turns a posting away. It has no rows of its own.
        sbpAccount(2, "01/04/2019", 3, "31/03/2019", "0", 0);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the clock scope ends before the base fixture takes
        // its files down.
        clock_.reset();
        SchemeFiles::TearDown();
    }

    // Acnt_Bal is stored as 0 whatever the edit amount. Account 1 can still draw 640 in the
    // refusal cases, so these checks rest on the edit and the rows after it, not on the stored
    // balance.
    static void sbpAccount(std::int32_t id, const std::string& start, int status, const std::string& editDate,
                           const std::string& editAmt, std::int32_t initTran)
    {
        kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Indv_Sno, Start_Date, Acnt_No, Status, Acnt_Bal, "
                           "BalEdit_Date, BalEdit_Amt, Init_TranId) VALUES (?, 5, ?, ?, ?, 0, ?, ?, ?)",
                           dao::opt::FailOnError,
                           {id, dmy(start), "SB-" + std::to_string(id), status, dmy(editDate), rs(editAmt), initTran});
    }
    static void sbpMove(std::int32_t id, std::int32_t tranId, std::uint8_t type, const std::string& date,
                        const std::string& amount)
    {
        kd::schemes::testing::insertSBTran(id, tranId, type, dmy(date), rs(amount), 2);
    }
    // Builds a posting for account 1; tests for another account set sbIdNo afterwards. A tranId of
    // 0 asks for a new row, any other number for a change to that row. An empty date gives a null
    // date, for the missing date case. The deposit mode stays at SBTran's default, which the plain
    // deposit cases pass with.
    static SBTran sbpTran(std::int32_t tranId, std::uint8_t type, const std::string& date, const std::string& amount)
    {
        SBTran t;
        t.sbIdNo = 1;
        t.tranIdNo = tranId;
        t.tranType = type;
        t.tranDate = date.empty() ? dao::Date() : dmy(date);
        t.tranAmt = rs(amount);
        return t;
    }
    // The column name is joined into the SQL text because a parameter can't stand for a column, so
    // pass fixed names only. The value is taken before the recordset is closed.
    static dao::Variant sbpCell(std::int32_t tranId, const std::string& column)
    {
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT " + column + " AS V FROM SB_Tran WHERE Tran_IdNo = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {tranId});
        const dao::Variant v = r.eof() ? dao::Variant() : r.value("V");
        r.close();
        return v;
    }
    // The account must be on file, as the first row is read without testing for the end.
    static dao::Currency sbpBalance(std::int32_t id)
    {
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        const dao::Currency c = r.value("Acnt_Bal").toCurrency();
        r.close();
        return c;
    }
};

constexpr std::uint8_t kSbpDep = SBTranType::Deposit;
constexpr std::uint8_t kSbpWdr = SBTranType::Withdrawal;

// One posting and the exact text expected for it; an empty refusal means the posting is accepted.
struct SbpCase {
    const char* name;
    SBTran tran;
    std::string refusal;
};

// Works on its own copy, so a case can alter one field inside the table's initialiser. The change
// is a plain function pointer, so the lambdas given to it can't capture anything.
SBTran sbpWith(SBTran t, void (*change)(SBTran&))
{
    change(t);
    return t;
}

TEST_F(SbPostings, RefusalsOfANewOrChangedTransaction)
{
    const std::string balanceEdit =
        "The balance was set on 30/06/2019: a transaction up to that day can't be posted, changed or deleted";
    // A change is judged with the stored row taken out and the new one put in. Row 11 cut from
    // 2000 to 1400 gives 1000 + 1400 - 2500 = -100 on 20/09/2019; cut to 1500 it gives exactly 0,
    // which passes. Row 12 moved to 05/08/2019 meets only the 1000, hence -1,500.00. Both dates of
    // a changed row count against the edit: row 15 is refused for its old date, row 11 for its new
    // one. Account 2's status answers before the row number does.
    const SbpCase cases[] = {
        {"the whole balance drawn on its day", sbpTran(0, kSbpWdr, "01/06/2020", "640"), ""},
        {"a paisa more", sbpTran(0, kSbpWdr, "01/06/2020", "640.01"), "Balance would fall below 0 on 01/06/2020 (-0.01)"},
        {"drawn on the day of a deposit, which counts once", sbpTran(0, kSbpWdr, "05/05/2020", "640"), ""},
        {"a paisa more on that day", sbpTran(0, kSbpWdr, "05/05/2020", "640.01"),
         "Balance would fall below 0 on 05/05/2020 (-0.01)"},
        {"back-dated below 0 on its own day", sbpTran(0, kSbpWdr, "25/09/2019", "600"),
         "Balance would fall below 0 on 25/09/2019 (-100.00)"},
        {"back-dated within the lowest later balance", sbpTran(0, kSbpWdr, "25/09/2019", "500"), ""},
        {"a deposit cut below the later withdrawal", sbpTran(11, kSbpDep, "10/08/2019", "1400"),
         "Balance would fall below 0 on 20/09/2019 (-100.00)"},
        {"a deposit cut within it", sbpTran(11, kSbpDep, "10/08/2019", "1500"), ""},
        {"a withdrawal moved before the deposit", sbpTran(12, kSbpWdr, "05/08/2019", "2500"),
         "Balance would fall below 0 on 05/08/2019 (-1,500.00)"},
        {"a deposit turned into a withdrawal", sbpTran(14, kSbpWdr, "05/05/2020", "100"), ""},
        {"a deposit today", sbpTran(0, kSbpDep, "15/06/2020", "10"), ""},
        {"a deposit tomorrow", sbpTran(0, kSbpDep, "16/06/2020", "10"), "Transaction Date can't be after today"},
        {"on the balance edit", sbpTran(0, kSbpDep, "30/06/2019", "10"), balanceEdit},
        {"the day after it", sbpTran(0, kSbpDep, "01/07/2019", "10"), ""},
        {"a row before the edit changed", sbpTran(15, kSbpDep, "01/08/2019", "300"), balanceEdit},
        {"a row moved back to the edit", sbpTran(11, kSbpDep, "30/06/2019", "2000"), balanceEdit},
        {"no date", sbpTran(0, kSbpDep, "", "10"), "Invalid Transaction Date"},
        {"before the start", sbpTran(0, kSbpDep, "31/03/2019", "10"), "Invalid Transaction Date"},
        {"no amount", sbpTran(0, kSbpDep, "01/06/2020", "0"), "Invalid Amount"},
        {"no deposit mode", sbpWith(sbpTran(0, kSbpDep, "01/06/2020", "10"), [](SBTran& t) { t.depoBy = 1; }),
         "Invalid Transaction Instrument!!Select Transaction By.."},
        {"an interest credit is not the form's", sbpTran(13, kSbpDep, "31/03/2020", "40"), "Invalid Transaction"},
        {"a row gone", sbpTran(99, kSbpDep, "01/06/2020", "40"), "Invalid Transaction"},
        {"another account's row", sbpWith(sbpTran(0, kSbpDep, "01/06/2020", "10"),
                                          [](SBTran& t) { t.sbIdNo = 2, t.tranIdNo = 14; }),
         "Status is :Matured"},
        {"an account gone", sbpWith(sbpTran(0, kSbpDep, "01/06/2020", "10"), [](SBTran& t) { t.sbIdNo = 9; }),
         "Invalid Account"},
        {"a cheque without its number", sbpWith(sbpTran(0, kSbpDep, "01/06/2020", "10"),
                                                [](SBTran& t) {
                                                    // A number of blanks only counts as no number. Date
                                                    // and bank are filled in so that the number alone
                                                    // can cause the refusal.
                                                    t.depoBy = 3, t.chkNo = " ", t.chkDate = dmy("30/05/2020");
                                                    t.chkBank = "Canara Bank";
                                                }),
         "Enter the Cheque No."},
        {"a draft without its date", sbpWith(sbpTran(0, kSbpDep, "01/06/2020", "10"),
                                             [](SBTran& t) { t.depoBy = 4, t.chkNo = "77", t.chkBank = "Canara Bank"; }),
         "Enter the DD Date"},
        {"a pay order without its bank", sbpWith(sbpTran(0, kSbpDep, "01/06/2020", "10"),
                                                 [](SBTran& t) {
                                                     t.depoBy = 5, t.chkNo = "77", t.chkDate = dmy("30/05/2020");
                                                 }),
         "Enter the Bank Name"},
        {"a whole cheque", sbpWith(sbpTran(0, kSbpDep, "01/06/2020", "10"),
                                   [](SBTran& t) {
                                       t.depoBy = 3, t.chkNo = "004512", t.chkDate = dmy("30/05/2020");
                                       t.chkBank = "Canara Bank";
                                   }),
         ""},
    };
    // Asking for a refusal must not write: the transaction rows are compared before and after all
    // the cases.
    const auto before = rowsOf("SB_Tran", "Tran_IdNo");
    for (const SbpCase& c : cases) EXPECT_EQ(SBTranRefusal(c.tran), c.refusal) << c.name;
    EXPECT_EQ(rowsOf("SB_Tran", "Tran_IdNo"), before);
}

TEST_F(SbPostings, AnAccountTakesTransactionsOnlyWhileNormal)
{
    // Moves account 2 from Matured to Transferred, so that the refusal is seen to name the status
    // on file.
    kd::gdbPos.execute("UPDATE SB_Main SET Status = 2 WHERE SB_IdNo = 2");
    const std::pair<std::int32_t, std::string> cases[] = {
        {1, ""}, {2, "Status is :Transferred"}, {9, "Invalid Account"}};
    for (const auto& [id, refusal] : cases) EXPECT_EQ(SBAccountRefusal(id), refusal) << id;
}

TEST_F(SbPostings, RefusalsOfADelete)
{
    // The opening deposit becomes a row dated after the edit. Row 10, the one set up, lies before
    // it and could be refused for its date instead. With an amount of 0, deleting row 16 can't
    // lower any balance either, so only the opening deposit rule is left to answer.
    kd::gdbPos.execute("UPDATE SB_Main SET Init_TranId = 16 WHERE SB_IdNo = 1");
    sbpMove(1, 16, SBTranType::Deposit, "01/07/2019", "0");
    struct Case {
        std::int32_t sbId, tranId;
        std::string refusal;
    } cases[] = {
        {1, 11, "Balance would fall below 0 on 20/09/2019 (-1,500.00)"},
        {1, 12, ""},
        {1, 14, ""},
        {1, 15, "The balance was set on 30/06/2019: a transaction up to that day can't be posted, changed or deleted"},
        {1, 13, "Only a deposit or a withdrawal can be deleted here"},
        {1, 16, "The opening deposit is changed in the account form"},
        {1, 99, "Invalid Delete.."},
        {2, 14, "Invalid Delete.."},
        {9, 14, "Invalid Account"},
    };
    for (const Case& c : cases) EXPECT_EQ(SBTranDeleteRefusal(c.sbId, c.tranId), c.refusal) << c.tranId;
}

// A balance already below 0 (an older file) does not stop a deposit or a
// change that leaves it no lower.
TEST_F(SbPostings, AnOldNegativeBalanceDoesNotStopWhatLeavesItNoLower)
{
    // 640 - 700 leaves -60 from 01/06/2020. A deposit of 10 on 10/06 brings that to -50 and passes
    // although still below 0; a withdrawal of 10 makes it -70 and is refused.
    sbpMove(1, 17, SBTranType::Withdrawal, "01/06/2020", "700");
    EXPECT_EQ(SBTranRefusal(sbpTran(0, kSbpDep, "10/06/2020", "10")), "");
    EXPECT_EQ(SBTranRefusal(sbpTran(0, kSbpWdr, "10/06/2020", "10")),
              "Balance would fall below 0 on 10/06/2020 (-70.00)");
}

TEST_F(SbPostings, TheDepositModeAndInstrumentAreStoredAndKeptOnAChange)
{
    sbpAccount(3, "01/04/2020", 1, "31/03/2020", "0", 0);
    SBTran t = sbpTran(0, kSbpDep, "02/05/2020", "1500");
    t.sbIdNo = 3;
    t.depoBy = 4;
    t.chkNo = "DD-9081";
    t.chkDate = dmy("30/04/2020");
    t.chkBank = "State Bank of India, Main Branch, Station Road";
    t.bankSno = 7;
    const std::int32_t id = SBTranApply(t);
    // Numbers run across accounts: 15 is account 1's row, yet account 3's first row follows it.
    EXPECT_EQ(id, 16);
    // With the number set, the next call changes the row instead of adding one. The balance must
    // then be 1200; adding the new amount to the old would give 2700.
    t.tranIdNo = id;
    t.tranAmt = rs("1200");
    EXPECT_EQ(SBTranApply(t), id);
    EXPECT_EQ(sbpCell(id, "Depo_By").toLong(), 4);
    EXPECT_EQ(sbpCell(id, "Chk_No").toString(), "DD-9081");
    EXPECT_EQ(sbpCell(id, "Chk_Date").toDate(), dmy("30/04/2020"));
    EXPECT_EQ(sbpCell(id, "Chk_Bank").toString(), "State Bank of India, Main Branch, Station Road");
    EXPECT_EQ(sbpCell(id, "Bank_Sno").toLong(), 7);
    EXPECT_EQ(sbpCell(id, "Tran_Amt").toCurrency(), rs("1200"));
    EXPECT_EQ(sbpBalance(3), rs("1200"));

    // Changed to cash: whatever the instrument held goes.
    t.depoBy = 2;
    SBTranApply(t);
    EXPECT_EQ(sbpCell(id, "Depo_By").toLong(), 2);
    EXPECT_EQ(sbpCell(id, "Chk_No").toString(), "");
    EXPECT_EQ(sbpCell(id, "Chk_Bank").toString(), "");
    EXPECT_TRUE(sbpCell(id, "Chk_Date").isNull());
    EXPECT_EQ(sbpCell(id, "Bank_Sno").toLong(), 0);
}

// A run's new rows: each numbered after the largest on file as it stands
// then (a row stored between two postings by other means counted too), the
// account's balance moved with them.
TEST_F(SbPostings, ARunNumbersEachNewRowAfterTheLargestOnFile)
{
    sbpAccount(3, "01/04/2020", 1, "31/03/2020", "0", 0);
    SBInterestRun run;
    std::vector<std::int32_t> ids;
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        SBTran dep = sbpTran(0, kSbpDep, "01/05/2020", "1000");
        dep.sbIdNo = 3;
        ids.push_back(SBTranApply(dep, run));
        // Stored behind the run's back between two of its postings. A run that counted on from its
        // own 16 would give 17 next; the expected 41 shows that the largest number is taken
        // afresh.
        sbpMove(1, 40, SBTranType::Deposit, "06/05/2020", "10");
        SBTran wdr = sbpTran(0, kSbpWdr, "02/06/2020", "300");
        wdr.sbIdNo = 3;
        ids.push_back(SBTranApply(wdr, run));
        // The same record again: its number is still 0, so it makes a second deposit. The balance
        // is 1000 - 300 + 1000 = 1700.
        ids.push_back(SBTranApply(dep, run));
    });
    EXPECT_EQ(ids, (std::vector<std::int32_t>{16, 41, 42}));
    EXPECT_EQ(sbpBalance(3), rs("1700"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE SB_IdNo = 3"), 3);
}

TEST_F(SbPostings, ADeleteRemovesTheRowAndRebuildsTheQuartersFromItsDate)
{
    sbpAccount(3, "01/04/2020", 1, "31/03/2020", "0", 0);
    SBTran dep = sbpTran(0, kSbpDep, "01/05/2020", "1000");
    dep.sbIdNo = 3;
    SBTranApply(dep);
    SBTran wdr = sbpTran(0, kSbpWdr, "02/06/2020", "300");
    wdr.sbIdNo = 3;
    const std::int32_t wdrId = SBTranApply(wdr);
    EXPECT_EQ(sbpBalance(3), rs("700"));

    SBTranDelete(3, wdrId);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE SB_IdNo = 3 AND Tran_Type = 5"), 0);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE SB_IdNo = 3"), 1);
    EXPECT_EQ(sbpBalance(3), rs("1000"));
    EXPECT_EQ(countOf("SELECT Sum(Wdrl_Amt) AS N FROM SB_Quarter WHERE SB_IdNo = 3"), 0);
    // The deposit's quarter is still there with its 1000, so the 0 withdrawn above comes from
    // rebuilt rows and not from an emptied table.
    EXPECT_EQ(countOf("SELECT Sum(Depo_Amt) AS N FROM SB_Quarter WHERE SB_IdNo = 3"), 1000);
}

TEST_F(SbPostings, ADeleteOfAnotherAccountsRowIsAnErrorAndWritesNothing)
{
    const auto trans = rowsOf("SB_Tran", "Tran_IdNo");
    const auto main = rowsOf("SB_Main", "SB_IdNo");
    // Row 14 exists but is account 1's, and row 99 is on no account. SBTranDelete throws for both
    // by itself, without the caller asking for the refusal first, and leaves the transactions and
    // the accounts as they were.
    EXPECT_THROW(SBTranDelete(2, 14), dao::Error);
    EXPECT_THROW(SBTranDelete(1, 99), dao::Error);
    EXPECT_EQ(rowsOf("SB_Tran", "Tran_IdNo"), trans);
    EXPECT_EQ(rowsOf("SB_Main", "SB_IdNo"), main);
}

}  // namespace
}  // namespace kd::schemes::sb
