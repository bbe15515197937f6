// The account ledger: only paid deposits move the balance (so it ends at the
// account's Regular_Bal), the withdrawal still owed is kept beside it, a
// dishonoured row counts nowhere, and a From date brings the earlier standing
// forward.
#include "rd_fixture.h"

#include <rd/deposit.h>
#include <rd/derived.h>
#include <rd/ledger.h>

#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

// Needs a readable amount, since the result of parse is used without a test.
dao::Currency ledgerRs(const char* text) { return *dao::Currency::parse(text); }

RDLedgerRow ledgerRow(std::uint8_t type, const char* amount, bool dishonoured = false)
{
    return RDLedgerRow{type, ledgerRs(amount), dishonoured};
}

// Every case is walked once from a zero standing, and the balance, the withdrawal owed and the C
// or D mark are compared after each row, so an error shows at the row where it starts.
TEST(RDLedgerTest, RunningBalanceAndWithdrawalOwed)
{
    struct Case {
        const char* name;
        std::vector<RDLedgerRow> rows;
        // The three lists run parallel to rows, one entry a row. Only the length of this one is
        // asserted, so owed and marks must be kept equally long or the loop reads past their end.
        std::vector<const char*> balances;
        std::vector<const char*> owed;
        std::vector<const char*> marks;
    };
    // In the third case 500 withdrawn less 200 repaid leaves 300 owed. The dishonoured 200 keeps
    // it at 300, and the deposit of 100 then raises the balance to 1100 without touching the debt.
    // Type 9 in the last case moves neither figure.
    const std::vector<Case> cases{
        {"deposits, a withdrawal, its repayment and its interest",
         {ledgerRow(RDTran::Deposit, "500"), ledgerRow(RDTran::Deposit, "500"), ledgerRow(RDTran::Deposit, "500"),
          ledgerRow(RDTran::Withdrawal, "600"), ledgerRow(RDTran::Repayment, "600"),
          ledgerRow(RDTran::WdrlInterest, "12")},
         {"500", "1000", "1500", "1500", "1500", "1500"},
         {"0", "0", "0", "600", "0", "0"},
         {"C", "C", "C", "D", "C", "C"}},
        {"a dishonoured deposit is listed and moves nothing",
         {ledgerRow(RDTran::Deposit, "250"), ledgerRow(RDTran::Deposit, "250", true),
          ledgerRow(RDTran::Deposit, "250")},
         {"250", "250", "500"},
         {"0", "0", "0"},
         {"C", "C", "C"}},
        {"a repayment in parts; a dishonoured one counts nowhere",
         {ledgerRow(RDTran::Deposit, "1000"), ledgerRow(RDTran::Withdrawal, "500"), ledgerRow(RDTran::Repayment, "200"),
          ledgerRow(RDTran::Repayment, "200", true), ledgerRow(RDTran::Deposit, "100")},
         {"1000", "1000", "1000", "1000", "1100"},
         {"0", "500", "300", "300", "300"},
         {"C", "D", "C", "C", "C"}},
        {"an unknown type and paise",
         {ledgerRow(RDTran::Deposit, "100.25"), ledgerRow(9, "40"), ledgerRow(RDTran::Deposit, "0.50")},
         {"100.25", "100.25", "100.75"},
         {"0", "0", "0"},
         {"C", "C", "C"}},
    };
    for (const Case& c : cases) {
        const std::vector<RDLedgerState> got = RDLedgerWalk(c.rows);
        ASSERT_EQ(got.size(), c.balances.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].balance, ledgerRs(c.balances[i])) << c.name << " row " << i;
            EXPECT_EQ(got[i].owed, ledgerRs(c.owed[i])) << c.name << " row " << i;
            // Compared as text, because both sides are C strings and a plain equality would
            // compare pointers. Only a withdrawal is marked D; the unknown type and the
            // dishonoured rows here are marked C.
            EXPECT_STREQ(RDLedgerMark(c.rows[i]), c.marks[i]) << c.name << " row " << i;
        }
    }
}

// One RDLedger can serve several accounts in turn, provided it is reset between them; post returns
// the standing after the row it was given.
TEST(RDLedgerTest, ResetStartsTheNextAccountAtWhatItIsGiven)
{
    RDLedger ledger;
    ledger.post(ledgerRow(RDTran::Deposit, "700"));
    ledger.post(ledgerRow(RDTran::Withdrawal, "300"));
    EXPECT_EQ(ledger.state(), (RDLedgerState{ledgerRs("700"), ledgerRs("300")}));
    ledger.reset();
    // Neither the 700 nor the 300 of the account before may show here.
    EXPECT_EQ(ledger.post(ledgerRow(RDTran::Deposit, "50")), (RDLedgerState{ledgerRs("50"), ledgerRs("0")}));
    // The second form of reset starts from a standing brought forward. The repayment of 200 then
    // clears the 200 owed and leaves the balance at 1000.
    ledger.reset({ledgerRs("1000"), ledgerRs("200")});
    EXPECT_EQ(ledger.post(ledgerRow(RDTran::Repayment, "200")), (RDLedgerState{ledgerRs("1000"), ledgerRs("0")}));
}

// A hand-worked account on file: opened 10/01/2024 at 500 a month.
class RDLedgerAccountTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        addClient(7, "Asha Rao");
        // This brings the opening deposit of 500 as transaction 400, so with the six rows below
        // the account has seven.
        addAccount(40, 7, 500, ymd(2024, 1, 10), 1, 400, ymd(2024, 1, 20));
        tran(401, ymd(2024, 2, 10), "500", RDTran::Deposit, false);
        tran(402, ymd(2024, 3, 10), "500", RDTran::Deposit, true);  // its cheque bounced
        tran(403, ymd(2024, 3, 20), "400", RDTran::Withdrawal, false);
        tran(404, ymd(2024, 4, 10), "500", RDTran::Deposit, false);
        // From here on the numbers matter as well as the dates: 405 and 406 share 20/04/2024, and
        // the number decides which is walked first.
        tran(405, ymd(2024, 4, 20), "400", RDTran::Repayment, false);
        tran(406, ymd(2024, 4, 20), "8", RDTran::WdrlInterest, false);
        // Another account's rows never reach this one's balance.
        addClient(8, "Bina Das");
        // Same table and overlapping dates, so a query that forgot the account number would pick
        // up this deposit of 100 and fail the balances below.
        addAccount(41, 8, 100, ymd(2024, 1, 5), 2, 410);
    }
    // The account number 40 is written into the statement. The row's own number has to be new, and
    // higher than those of earlier rows of the same day if it is to be walked after them.
    static void tran(int id, dao::Date date, const char* amount, int type, bool dishonoured)
    {
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                       "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) "
                       "VALUES (40, ?, ?, ?, 0, ?, 0, 0, 0, 2, 0, ?)",
                       dao::opt::None, {id, date, ledgerRs(amount), type, dishonoured});
    }
};

TEST_F(RDLedgerAccountTest, WalkedInDateOrderItEndsAtTheDerivedRegularBalance)
{
    // The walk adds up rows in the order it gets them, so the order must come from the query. The
    // three columns are the ones an RDLedgerRow is made of.
    dao::Recordset r = gdbPos.openRecordset(
        "SELECT Tran_Type, Tran_Amt, IsDisHonoured FROM RD_Tran WHERE RD_Idno = 40 ORDER BY Tran_Date, Tran_Idno",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    std::vector<RDLedgerRow> rows;
    for (; !r.eof(); r.moveNext()) rows.push_back(RDLedgerRowOf(r));
    r.close();
    const std::vector<RDLedgerState> got = RDLedgerWalk(rows);
    // January, February and April pay 3 x 500 = 1500; the bounced March deposit repeats the 1000
    // before it, and the withdrawal leaves the balance alone.
    const std::vector<const char*> balances{"500", "1000", "1000", "1000", "1500", "1500", "1500"};
    const std::vector<const char*> owed{"0", "0", "0", "400", "400", "0", "0"};
    ASSERT_EQ(got.size(), balances.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].balance, ledgerRs(balances[i])) << "row " << i;
        EXPECT_EQ(got[i].owed, ledgerRs(owed[i])) << "row " << i;
    }
    EXPECT_TRUE(rows[2].dishonoured);
    // Two separate ways to the same figure: the row-by-row walk and the derivation from the
    // account on file must both give 1500.
    EXPECT_EQ(got.back().balance, DeriveRDAccount(gdbPos, 40).regularBal);
}

// The opening standing covers the days strictly before the From date, so a statement that lists
// rows from that date on counts no row twice and misses none.
TEST_F(RDLedgerAccountTest, AFromDateBringsTheEarlierStandingForward)
{
    struct Case {
        dao::Date from;
        const char* balance;
        const char* owed;
    };
    // For 20/04/2024 the deposit of 10/04 is in (1500), but the repayment dated that very day is
    // not, so 400 is still owed. By 31/12/2024 it has been counted and nothing is owed.
    const std::vector<Case> cases{
        {dao::Date(), "0", "0"},           // no bound: nothing before
        {ymd(2024, 1, 10), "0", "0"},      // the opening day's row is the From day's
        {ymd(2024, 3, 15), "1000", "0"},   // the dishonoured deposit left out
        {ymd(2024, 4, 1), "1000", "400"},  // the withdrawal owed comes too
        {ymd(2024, 4, 20), "1500", "400"},
        {ymd(2024, 12, 31), "1500", "0"},
    };
    for (const Case& c : cases) {
        const RDLedgerState s = RDLedgerOpening(gdbPos, 40, c.from);
        EXPECT_EQ(s.balance, ledgerRs(c.balance)) << c.from.toDmy();
        EXPECT_EQ(s.owed, ledgerRs(c.owed)) << c.from.toDmy();
    }
}

}  // namespace
}  // namespace kd::schemes::rd::testing
