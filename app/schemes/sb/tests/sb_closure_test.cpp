// Closing a savings account: what is refused, the closing row and the
// account's marks written together, the interest brought up first, and the
// closing taken back.
#include "sb_closure_rows.h"
#include "sb_fixture.h"

#include <schemes/sb_closure.h>

#include <dao/clock.h>
#include <dao/error.h>
#include <testsupport/dao_print.h>

#include <optional>

namespace kd::schemes::sb {
namespace {

using kd::schemes::testing::SchemeFiles;

// Each test starts with accounts 40100 to 40103 freshly written and no SB_Quarter row, so interest
// that shows up in a result was worked by the closing functions themselves and not prepared by the
// fixture.
class SBClosure : public SchemeFiles {
protected:
    // Today is fixed for the whole test, so 15/06/2020 is the last closing date accepted and
    // 16/06/2020 already counts as the future. The expected interest depends on this day too:
    // 31/03/2020 has passed, so that year's credit is due.
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        // The base opens gdbPos and gdbRates, which both following steps write to, so it has to
        // run first.
        SchemeFiles::SetUp();
        // Months before the first stored rate earn nothing: without this row 40100 would close on
        // 1,200.00 instead of 1,256.00.
        addSBRate("01/12/2011", 4.0);
        kd::schemes::testing::sbClosureAccounts();
    }
    // Joins the full contents of the three tables a closing can change into one list. The sort
    // keys give two calls the same order, so comparing the lists with == shows an added, removed
    // or altered row in any of them.
    static std::vector<std::string> closureRows()
    {
        std::vector<std::string> rows = rowsOf("SB_Main", "SB_IdNo");
        for (const auto& t : {rowsOf("SB_Tran", "Tran_IdNo"), rowsOf("SB_Quarter", "SB_IdNo, Start_Date")})
            rows.insert(rows.end(), t.begin(), t.end());
        return rows;
    }
    // The query must name its single result column V. A query that finds no row gives Null instead
    // of reading from an empty recordset.
    static dao::Variant closureCell(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset r = kd::gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
        const dao::Variant v = (r.bof() && r.eof()) ? dao::Variant(dao::Null) : r.value("V");
        r.close();
        return v;
    }
    // The column name is joined into the SQL text because a parameter can only stand for a value;
    // the id is bound as usual.
    static long accountLong(std::int32_t id, const std::string& column)
    {
        return closureCell("SELECT " + column + " AS V FROM SB_Main WHERE SB_IdNo = ?", {id}).toLong();
    }
};

// Several cases break more than one rule, and the expected text shows which check speaks first.
// 40103 on 31/05/2019 also has a deposit after that date, yet the stated balance is what gets
// reported. 40100 on 19/06/2019 with 100 is also short of the balance, yet the later transaction
// is named.
TEST_F(SBClosure, RefusalsComeInOrderAndReadOnly)
{
    const auto before = closureRows();
    struct Case {
        std::int32_t id;
        const char* date;  // "" : none typed
        const char* amount;
        std::string expected;
    };
    // Dates are tried on both sides of a limit. A withdrawal on 20/06/2019 blocks a closing on the
    // 19th but not one on the 20th itself, where 1,200.00 + 3.00 + 5.00 = 1,208.00 is accepted.
    // When several rows come after the date, the message names the latest one.
    const Case cases[] = {
        {40109, "15/06/2020", "100", "Invalid Account"},
        {40101, "15/06/2020", "100", "Only a running account can be closed; this one is Transferred."},
        {40102, "15/06/2020", "100", "Only a running account can be closed; this one is Matured."},
        {40100, "", "100", kSBBadClosingDate},
        {40100, "31/03/2019", "100", kSBBadClosingDate},
        {40100, "16/06/2020", "100", "Maturity Date can't be after today"},
        {40103, "31/05/2019", "100", "The balance was stated on 31/05/2019: the maturity date must be later."},
        {40100, "19/06/2019", "100", "A transaction of 20/06/2019 comes after the maturity date."},
        {40100, "15/06/2020", "0", kSBBadClosingAmount},
        {40100, "15/06/2020", "-5", kSBBadClosingAmount},
        // The start day itself is a closing date, but the deposits came after it.
        {40100, "01/04/2019", "100", "A transaction of 20/06/2019 comes after the maturity date."},
        // 1,200.00 stored, 1,248.00 once the year's interest is credited.
        {40100, "15/06/2020", "1256.01", "The maturity amount is more than the balance of 1,256.00 on 15/06/2020."},
        {40100, "15/06/2020", "1256", ""},
        // The whole balance goes: a closed account is left holding nothing.
        {40100, "15/06/2020", "1255.99",
         "The maturity amount is less than the balance of 1,256.00 on 15/06/2020: the whole balance is paid out on "
         "closing."},
        {40100, "15/06/2020", "1248",
         "The maturity amount is less than the balance of 1,256.00 on 15/06/2020: the whole balance is paid out on "
         "closing."},
        {40100, "20/06/2019", "1200",
         "The maturity amount is less than the balance of 1,208.00 on 20/06/2019: the whole balance is paid out on "
         "closing."},
        {40100, "20/06/2019", "1208", ""},
        {40103, "15/06/2020", "1040.01", "The maturity amount is more than the balance of 1,040.00 on 15/06/2020."},
        {40103, "10/06/2019", "1000.01", "The maturity amount is more than the balance of 1,000.00 on 10/06/2019."},
        {40103, "10/06/2019", "1000", ""},
    };
    for (const Case& c : cases) {
        // An empty text becomes no date at all, which must be refused just like a date before the
        // account was opened.
        const std::optional<dao::Date> on = *c.date ? dao::Date::fromDmy(c.date) : std::nullopt;
        EXPECT_EQ(SBClosingRefusal(c.id, on, rs(c.amount)), c.expected) << c.id << " " << c.date << " " << c.amount;
    }
    // Judging the amount takes interest that is not stored yet, so this checks that working it out
    // leaves no credit, quarter or changed balance behind.
    EXPECT_EQ(closureRows(), before);
}

// Sets the two balances against each other: SBLedgerBalanceOn adds up only what is stored, while
// SBClosingBalance also includes the interest that a closing on that day would credit.
TEST_F(SBClosure, TheBalanceOfferedIsTheLedgerWithTheInterestBroughtUp)
{
    EXPECT_EQ(SBLedgerBalanceOn(40100, dmy("15/06/2020")), rs("1200"));
    // The year's 48.00 credited on 31/03/2020, and April and May's 8.00 on the closing day.
    EXPECT_EQ(SBClosingBalance(40100, dmy("15/06/2020")), rs("1256"));
    // Closed in its third month: April and May earn 3.00 + 5.00.
    EXPECT_EQ(SBClosingBalance(40100, dmy("20/06/2019")), rs("1208"));
    // From the stated balance: the deposit before it is not counted again.
    EXPECT_EQ(SBLedgerBalanceOn(40103, dmy("15/06/2020")), rs("1000"));
    // Ten months on 1,000.00 give 33.33, credited as 33; then 1,033 x 4 % x 2/12 = 6.89, credited
    // as 7. That makes 1,040.00.
    EXPECT_EQ(SBClosingBalance(40103, dmy("15/06/2020")), rs("1040"));
    // An unknown account gives no balance instead of an error, unlike SBCloseApply, which throws
    // for it.
    EXPECT_EQ(SBClosingBalance(40109, dmy("15/06/2020")), std::nullopt);
    // The account had no quarters before, and asking for the closing balance must not store any.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter"), 0);
}

// Follows one closing through everything it stores: the interest credits, the payout row, and the
// status, end transaction and balance on the account.
TEST_F(SBClosure, ClosingWritesTheRowAndTheAccountsMarksTogether)
{
    const std::int32_t id = SBCloseApply(40100, dmy("15/06/2020"), rs("1256"));
    // The account's own rows are numbered 1 to 3, so the closing row must be a new one.
    EXPECT_GT(id, 3);
    EXPECT_EQ(accountLong(40100, "Status"), 3);
    // The account must point at exactly the row SBCloseApply returned, which is then read back by
    // that number.
    EXPECT_EQ(accountLong(40100, "End_TranId"), id);
    dao::Recordset r = kd::gdbPos.openRecordset(
        "SELECT Tran_Type, Tran_Date, Tran_Amt, Chk_No, Chk_Bank FROM SB_Tran WHERE SB_IdNo = 40100 AND Tran_IdNo = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
    // Stops the test here if the row is missing, since the reads below need a current record.
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.value("Tran_Type").toLong(), 51);
    EXPECT_EQ(r.value("Tran_Date").toDate().toDmy(), "15/06/2020");
    EXPECT_EQ(r.value("Tran_Amt").toCurrency(), rs("1256"));
    EXPECT_EQ(r.value("Chk_No").toString(), "");
    EXPECT_EQ(r.value("Chk_Bank").toString(), "");
    r.close();
    // The year's interest credited on 31/03/2020, April and May's on the closing day.
    EXPECT_EQ(closureCell("SELECT Sum(Tran_Amt) AS V FROM SB_Tran WHERE SB_IdNo = 40100 AND Tran_Type = 11")
                  .toCurrency(),
              rs("56"));
    // 1,200.00 + 56.00 of interest - 1,256.00 paid out leaves nothing.
    EXPECT_EQ(SBLedgerBalanceOn(40100, dmy("15/06/2020")), rs("0"));
    // Three rows from the fixture, two interest credits (48.00 and 8.00) and the closing row.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE SB_IdNo = 40100"), 6);
    EXPECT_EQ(closureCell("SELECT Acnt_Bal AS V FROM SB_Main WHERE SB_IdNo = 40100").toCurrency(), rs("0"));
}

// Paying out a part would leave a closed account holding the rest.
TEST_F(SBClosure, APartOfTheBalanceIsNotPaid)
{
    const auto before = closureRows();
    // The error is caught by hand because its text matters: EXPECT_THROW would check only the
    // type, and any other database error would pass.
    try {
        SBCloseApply(40100, dmy("15/06/2020"), rs("1000"));
        ADD_FAILURE() << "closed on a part of its balance";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), "The maturity amount is less than the balance of 1,256.00 on 15/06/2020: the whole "
                                   "balance is paid out on closing.");
    }
    EXPECT_EQ(accountLong(40100, "Status"), 1);
    EXPECT_EQ(closureRows(), before);
}

// Runs the refusals through SBCloseApply, which must throw the refusal's text. The 1,000.00 tried
// on 40103 is exactly its ledger balance before interest, so it is refused only because the
// interest counts.
TEST_F(SBClosure, ARefusedClosingWritesNothing)
{
    const auto before = closureRows();
    struct Case {
        std::int32_t id;
        const char* date;
        const char* amount;
        std::string expected;
    };
    const Case cases[] = {
        {40100, "15/06/2020", "1256.01", "The maturity amount is more than the balance of 1,256.00 on 15/06/2020."},
        {40103, "15/06/2020", "1000",
         "The maturity amount is less than the balance of 1,040.00 on 15/06/2020: the whole balance is paid out on "
         "closing."},
        {40101, "15/06/2020", "100", "Only a running account can be closed; this one is Transferred."},
        {40109, "15/06/2020", "100", "Invalid Account"},
    };
    // All cases share one starting snapshot, and it is compared after each of them, so a leftover
    // row is reported under the account that caused it.
    for (const Case& c : cases) {
        try {
            SBCloseApply(c.id, dmy(c.date), rs(c.amount));
            ADD_FAILURE() << c.id << " closed";
        } catch (const dao::Error& e) {
            EXPECT_EQ(e.description(), c.expected);
        }
        // The interest brought up inside the refused posting went with it.
        EXPECT_EQ(closureRows(), before) << c.id;
    }
}

// The closing row is a withdrawal of everything: from a stated balance too, the
// closed account's stored balance is nothing.
TEST_F(SBClosure, TheStoredBalanceIsNothingAfterTheClosing)
{
    // 800.00 stated + 200.00 + 33.00 + 7.00 of interest = 1,040.00. If the deposit from before the
    // stated balance were counted, 1,000.00 would be left over.
    SBCloseApply(40103, dmy("15/06/2020"), rs("1040"));
    EXPECT_EQ(accountLong(40103, "Status"), 3);
    EXPECT_EQ(closureCell("SELECT Acnt_Bal AS V FROM SB_Main WHERE SB_IdNo = 40103").toCurrency(), rs("0"));
    EXPECT_EQ(SBLedgerBalanceOn(40103, dmy("15/06/2020")), rs("0"));
}

// Undoing does not bring back the files as they were before the closing. The 8.00 credited on the
// closing day goes, but the 48.00 of 31/03/2020 stays because that date has passed, so the ledger
// shows 1,248.00 where it first showed 1,200.00.
TEST_F(SBClosure, UndoRemovesTheRowAndReopens)
{
    SBCloseApply(40100, dmy("15/06/2020"), rs("1256"));
    EXPECT_EQ(SBCloseUndoRefusal(40100), "");
    SBCloseUndo(40100);
    EXPECT_EQ(accountLong(40100, "Status"), 1);
    EXPECT_EQ(accountLong(40100, "End_TranId"), 0);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_Type = 51 AND SB_IdNo = 40100"), 0);
    EXPECT_EQ(SBLedgerBalanceOn(40100, dmy("15/06/2020")), rs("1248"));
    // Open again: it may be closed afresh, on its whole balance with the day's credit.
    EXPECT_EQ(SBClosingRefusal(40100, dmy("15/06/2020"), rs("1256")), "");
}

// The closing row has to be found by its account and type 51: going by End_TranId alone would look
// for row 31 and leave the payout of row 30 in the ledger.
TEST_F(SBClosure, UndoTakesBackAClosingRowTheAccountLost)
{
    // 40102 names row 31; its closing row is 30.
    SBCloseUndo(40102);
    EXPECT_EQ(accountLong(40102, "Status"), 1);
    EXPECT_EQ(accountLong(40102, "End_TranId"), 0);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE SB_IdNo = 40102 AND Tran_Type = 51"), 0);
    // The deposit must survive, as only the closing row is to be taken out.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE Tran_IdNo = 20"), 1);
    // Rebuilt without the closing: 500.00 all year earns 5.00 a quarter.
    EXPECT_EQ(SBLedgerBalanceOn(40102, dmy("15/06/2020")), rs("520"));
}

// A running and a transferred account get the same refusal, while an unknown one is reported as
// such. SBCloseUndo must throw where SBCloseUndoRefusal has something to say, and change no row.
TEST_F(SBClosure, UndoIsRefusedForAnAccountNotClosed)
{
    const auto before = closureRows();
    EXPECT_EQ(SBCloseUndoRefusal(40100), "The account is not closed: there is no closing to undo.");
    EXPECT_EQ(SBCloseUndoRefusal(40101), "The account is not closed: there is no closing to undo.");
    EXPECT_EQ(SBCloseUndoRefusal(40109), "Invalid Account");
    EXPECT_THROW(SBCloseUndo(40100), dao::Error);
    EXPECT_THROW(SBCloseUndo(40109), dao::Error);
    EXPECT_EQ(closureRows(), before);
}

}  // namespace
}  // namespace kd::schemes::sb
