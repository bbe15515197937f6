// The SB ledger (the balance edit and the rows after it) against the stored
// balance: a closing payment, a closed account's last interest, a transfer,
// the lowest balance a posting may leave, and a rate change's rebuild.
#include "sb_interest_fixture.h"

#include <schemes/sb_interest.h>
#include <schemes/sb_ledger.h>
#include <schemes/sb_postings.h>

#include <kd/data/rules_codes.h>

#include <dao/error.h>

namespace kd::schemes::sb {
namespace {

class SBLedger : public testing::SBInterestFiles {
protected:
    // An account opened with 10,000.00 on 05/04/2011, its ledger from 01/04/2011.
    static void ledgerAccount(std::int32_t id)
    {
        addAccount(id, "05/04/2011", "31/03/2011", "0");
        addMove(id, id * 100 + 1, SBTranType::Deposit, "05/04/2011", "10000");
    }
};

// Paid out on 20/08/2011: April to July earn 116.67 (10,000 at 3.5%);
// August, the closing month, earns nothing. 117 is credited on the closing
// day, and no quarter, credit or interest follows it although 31/03/2012
// has come.
TEST_F(SBLedger, AClosedAccountEarnsUpToItsClosingMonthAndNothingAfter)
{
    ledgerAccount(1);
    CalcSBQtrInt(1, dmy("05/04/2011"));
    // Open, it ran to 31/03/2012 with the year's credit (233.33 + 133.33: 367).
    ASSERT_EQ(creditsOf(1), std::vector<std::string>{"31/03/2012 367"});

    addMove(1, 102, SBTranType::MaturityWithdrawal, "20/08/2011", "10117");
    CalcSBQtrInt(1, dmy("20/08/2011"));

    EXPECT_EQ(creditsOf(1), std::vector<std::string>{"20/08/2011 117"});
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter WHERE SB_IdNo = 1"), 2);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter WHERE SB_IdNo = 1 AND Start_Date = ? AND Open_Bal = 10000"
                      " AND Wdrl_Amt = 10117 AND IntCr_Amt = 117 AND Clos_Bal = 0",
                      {dmy("01/07/2011")}),
              1);
    EXPECT_EQ(balanceOf(1), rs("0"));
    EXPECT_EQ(SBLedgerBalanceOn(1, dmy("31/12/2099")), rs("0"));
    EXPECT_EQ(SBClosingDate(1), dmy("20/08/2011"));
    EXPECT_EQ(SBClosingWithdrawalDate(1), dmy("20/08/2011"));

    // A later rebuild (a posting or an explicit one) keeps to the closing.
    CalcSBQtrInt(1, dmy("15/06/2012"));
    EXPECT_EQ(creditsOf(1), std::vector<std::string>{"20/08/2011 117"});
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter WHERE SB_IdNo = 1"), 2);
}

// A closing payment below the balance leaves the rest in the ledger and in
// the stored balance, which always agree.
TEST_F(SBLedger, TheStoredBalanceFollowsAClosingPaymentAndItsInterest)
{
    ledgerAccount(1);
    addMove(1, 102, SBTranType::MaturityWithdrawal, "20/08/2011", "10000");
    CalcSBQtrInt(1, dmy("05/04/2011"));
    EXPECT_EQ(balanceOf(1), rs("117"));
    EXPECT_EQ(SBLedgerBalanceOn(1, dmy("20/08/2011")), rs("117"));
    EXPECT_EQ(SBLedgerBalanceOn(1, dmy("19/08/2011")), rs("10000"));
}

// A transferred account stops at its transfer: its year's interest is
// credited at the branch it went to.
TEST_F(SBLedger, ATransferredAccountGetsNoInterestPastItsTransfer)
{
    ledgerAccount(1);
    kd::gdbPos.execute("UPDATE SB_Main SET Status = ? WHERE SB_IdNo = 1", dao::opt::FailOnError,
                       {data::rules::AcntStatus::Transferred});
    kd::gdbPos.execute("INSERT INTO Branch_Tran (Schm_Idno, Scheme, Old_Brch, BrDt_From, BrDT_Upto) VALUES (1, ?, 3, ?, ?)",
                       dao::opt::FailOnError, {data::rules::SchemeCode::SB, dmy("05/04/2011"), dmy("10/10/2011")});
    EXPECT_EQ(SBClosingDate(1), dmy("10/10/2011"));
    EXPECT_EQ(SBClosingWithdrawalDate(1), dao::Date()) << "a transfer is no closing withdrawal";
    CalcSBQtrInt(1, dmy("05/04/2011"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Quarter WHERE SB_IdNo = 1"), 3);
    EXPECT_EQ(creditsOf(1), std::vector<std::string>{});
    EXPECT_EQ(balanceOf(1), rs("10000"));
}

TEST_F(SBLedger, TheLedgerStartsTheDayAfterTheEdit)
{
    kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Start_Date, Status, BalEdit_Date, BalEdit_Amt) VALUES"
                       " (1, ?, 1, ?, 500), (2, ?, 1, NULL, NULL)",
                       dao::opt::FailOnError, {dmy("05/04/2011"), dmy("15/02/2012"), dmy("20/05/2011")});
    EXPECT_EQ(SBLedgerStart(1), dmy("16/02/2012"));
    EXPECT_EQ(SBLedgerStart(2), dmy("01/04/2011"));  // no edit: its first quarter
    EXPECT_EQ(SBClosingDate(1), dao::Date());
    try {
        SBLedgerStart(3);
        FAIL() << "no error";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), "Invalid Account");
    }
}

// Edit 500.00 at 15/02/2012. 20/02: out 600 and in 500 (the day closes on
// 400, never below 0); 05/03: out 500 (-100); 10/03: in 1,000 (900); 31/03:
// a credit of 5 (905). The deposit of 10/02 is inside the edit.
TEST_F(SBLedger, BalancesAndTheLowestClosingOfAnyDay)
{
    kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Start_Date, Status, BalEdit_Date, BalEdit_Amt) VALUES"
                       " (1, ?, 1, ?, 500)",
                       dao::opt::FailOnError, {dmy("05/04/2011"), dmy("15/02/2012")});
    addMove(1, 1, SBTranType::Deposit, "10/02/2012", "200");
    addMove(1, 2, SBTranType::Withdrawal, "20/02/2012", "600");
    addMove(1, 3, SBTranType::Deposit, "20/02/2012", "500");
    addMove(1, 4, SBTranType::Withdrawal, "05/03/2012", "500");
    addMove(1, 5, SBTranType::Deposit, "10/03/2012", "1000");
    addMove(1, 6, SBTranType::InterestCredit, "31/03/2012", "5");
    addMove(2, 7, SBTranType::Withdrawal, "01/03/2012", "9999");  // another account's

    struct BalanceCase {
        const char* day;
        const char* balance;
    };
    for (const BalanceCase& c : std::vector<BalanceCase>{{"10/02/2012", "500"},
                                                         {"15/02/2012", "500"},
                                                         {"20/02/2012", "400"},
                                                         {"05/03/2012", "-100"},
                                                         {"09/03/2012", "-100"},
                                                         {"10/03/2012", "900"},
                                                         {"31/12/2099", "905"}})
        EXPECT_EQ(SBLedgerBalanceOn(1, dmy(c.day)), rs(c.balance)) << c.day;

    struct LowCase {
        const char* from;
        const char* lowest;
        const char* on;
    };
    for (const LowCase& c : std::vector<LowCase>{{"01/01/2012", "-100", "05/03/2012"},
                                                 {"16/02/2012", "-100", "05/03/2012"},
                                                 {"06/03/2012", "-100", "06/03/2012"},
                                                 {"10/03/2012", "900", "10/03/2012"},
                                                 {"11/03/2012", "900", "11/03/2012"},
                                                 {"01/04/2012", "905", "01/04/2012"}}) {
        const SBLowPoint low = SBLowestBalanceFrom(1, dmy(c.from));
        EXPECT_EQ(low.balance, rs(c.lowest)) << c.from;
        EXPECT_EQ(low.day, dmy(c.on)) << c.from;
    }
}

// The same ledger's tail from a day, read alone and with the counts a run's
// posting takes from it: the same opening and rows either way (the edit's
// day and the rows inside it left out), and the counts of the account's
// rows around the day, whatever the ledger's start.
TEST_F(SBLedger, TheTailFromADayAndTheRowsAroundIt)
{
    kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Start_Date, Status, BalEdit_Date, BalEdit_Amt) VALUES"
                       " (1, ?, 1, ?, 500)",
                       dao::opt::FailOnError, {dmy("05/04/2011"), dmy("15/02/2012")});
    addMove(1, 1, SBTranType::Deposit, "10/02/2012", "200");
    addMove(1, 2, SBTranType::Withdrawal, "20/02/2012", "600");
    addMove(1, 3, SBTranType::Deposit, "20/02/2012", "500");
    addMove(1, 4, SBTranType::Withdrawal, "05/03/2012", "500");
    addMove(1, 5, SBTranType::Deposit, "10/03/2012", "1000");
    addMove(1, 6, SBTranType::InterestCredit, "31/03/2012", "5");
    addMove(1, 8, SBTranType::InterestCredit, "31/03/2011", "7");  // before the edit: not on the ledger
    addMove(2, 7, SBTranType::Withdrawal, "01/03/2012", "9999");   // another account's
    SBAccount acct;
    ASSERT_TRUE(SBAccount::find(kd::gdbPos, 1, acct));

    struct TailCase {
        const char* from;
        const char* opening;
        std::vector<std::int32_t> rows;
        long later, creditsPrev, creditsThis, inQuarter;
    };
    const std::vector<TailCase> cases{
        {"05/03/2012", "400", {4, 5, 6}, 2, 1, 1, 6},
        {"10/03/2012", "-100", {5, 6}, 1, 1, 1, 6},
        {"01/04/2012", "905", {}, 0, 1, 0, 0},
        {"01/01/2012", "500", {2, 3, 4, 5, 6}, 6, 1, 1, 6},  // before the edit: from the ledger's start
    };
    // A run's reading kept prepared from one case to the next: each case's day bound afresh.
    SBInterestRun run;
    for (const TailCase& c : cases) {
        SCOPED_TRACE(c.from);
        const SBLedgerTail alone = SBLedgerRowsFrom(acct, dmy(c.from));
        SBRowsAround around, inRun;
        const SBLedgerTail counted = SBLedgerRowsFrom(acct, dmy(c.from), kd::gdbPos, &around);
        const SBLedgerTail byRun = SBLedgerRowsFrom(acct, dmy(c.from), run, &inRun);
        for (const SBLedgerTail* tail : {&alone, &counted, &byRun}) {
            EXPECT_EQ(tail->opening, rs(c.opening));
            std::vector<std::int32_t> ids;
            for (const SBLedgerRow& row : tail->rows) ids.push_back(row.tranId);
            EXPECT_EQ(ids, c.rows);
        }
        for (const SBRowsAround* a : {&around, &inRun}) {
            EXPECT_EQ(a->sbId, 1);
            EXPECT_EQ(a->day, dmy(c.from));
            EXPECT_EQ(a->later, c.later);
            EXPECT_EQ(a->creditsPrev, c.creditsPrev);
            EXPECT_EQ(a->creditsThis, c.creditsThis);
            EXPECT_EQ(a->inQuarter, c.inQuarter);
        }
    }
}

// What a run's quarter move takes from the balance check's reading: the
// account's row as it stands, and no account row for a number not on file.
TEST_F(SBLedger, TheRowsAroundADayCarryTheAccount)
{
    kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Start_Date, Status, BalEdit_Date, BalEdit_Amt, Rebuild_From)"
                       " VALUES (1, ?, 1, NULL, NULL, ?), (2, ?, 3, ?, 500, NULL)",
                       dao::opt::FailOnError, {dmy("05/04/2011"), dmy("01/10/2011"), dmy("10/06/2011"),
                                               dmy("31/03/2012")});
    addMove(1, 1, SBTranType::Deposit, "05/04/2011", "1000");
    SBAccount acct, edited;
    ASSERT_TRUE(SBAccount::find(kd::gdbPos, 1, acct));
    ASSERT_TRUE(SBAccount::find(kd::gdbPos, 2, edited));

    // Read alone, by a run whose reading is kept prepared for its next
    // accounts, and by a run that has just found the account itself.
    SBInterestRun run;
    for (const int way : {0, 1, 2}) {
        SCOPED_TRACE(way == 0 ? "alone" : way == 1 ? "in a run" : "found by the run");
        const auto readAround = [&](const SBAccount& a, dao::Date day, SBRowsAround& out) {
            if (way == 2) {
                SBAccount found;
                if (SBAccountFind(run, a.sbId, found)) {
                    EXPECT_EQ(found.startDate, a.startDate);
                }
            }
            if (way > 0)
                SBLedgerRowsFrom(a, day, run, &out);
            else
                SBLedgerRowsFrom(a, day, kd::gdbPos, &out);
        };
        SBRowsAround around;
        readAround(acct, dmy("20/11/2011"), around);
        EXPECT_TRUE(around.accountFound);
        EXPECT_EQ(around.start, dmy("05/04/2011"));
        EXPECT_EQ(around.status.toLong(), 1);
        EXPECT_TRUE(around.editDate.isNull());
        EXPECT_EQ(around.marked.toDate().dateOnly(), dmy("01/10/2011"));
        readAround(edited, dmy("20/05/2012"), around);
        EXPECT_TRUE(around.accountFound);
        EXPECT_EQ(around.start, dmy("10/06/2011"));
        EXPECT_EQ(around.status.toLong(), 3);
        EXPECT_EQ(around.editDate.toDate().dateOnly(), dmy("31/03/2012"));
        EXPECT_TRUE(around.marked.isNull());

        SBAccount missing = acct;
        missing.sbId = 99;
        readAround(missing, dmy("20/11/2011"), around);
        EXPECT_EQ(around.sbId, 99);
        EXPECT_FALSE(around.accountFound);
        EXPECT_TRUE(around.marked.isNull());
    }
}

// A run's account reading, kept prepared: each number's own row (the first
// of a number stored twice), its figures as stored, the holder's number
// trimmed; none for a number not on file, the record left as it was.
TEST_F(SBLedger, ARunReadsEachAccountItIsAskedFor)
{
    kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Acnt_No, Start_Date, Status, Acnt_Bal, BalEdit_Date, BalEdit_Amt)"
                       " VALUES (1, ' 1001 ', ?, 1, 250.5, NULL, NULL), (2, '1002', ?, 3, 10, ?, 75.25),"
                       " (2, '9999', ?, 1, 0, NULL, NULL)",
                       dao::opt::FailOnError, {dmy("05/04/2011"), dmy("10/06/2012"), dmy("31/03/2013"),
                                               dmy("01/01/2014")});
    SBInterestRun run;
    SBAccount a;
    ASSERT_TRUE(SBAccountFind(run, 2, a));
    EXPECT_EQ(a.acntNo, "1002");
    EXPECT_EQ(a.startDate, dmy("10/06/2012"));
    EXPECT_EQ(a.status, 3);
    EXPECT_EQ(a.balEditDate, dmy("31/03/2013"));
    EXPECT_EQ(a.balEditAmt, rs("75.25"));
    ASSERT_TRUE(SBAccountFind(run, 1, a));
    EXPECT_EQ(a.sbId, 1);
    EXPECT_EQ(a.acntNo, "1001");
    EXPECT_EQ(a.startDate, dmy("05/04/2011"));
    EXPECT_EQ(a.acntBal, rs("250.50"));
    EXPECT_TRUE(a.balEditDate.isZero());
    EXPECT_EQ(a.balEditAmt, rs("0"));
    EXPECT_FALSE(SBAccountFind(run, 3, a));
    EXPECT_EQ(a.acntNo, "1001");
}

// The opening a tail starts from, by the types of the rows before its day:
// deposits and credits add, withdrawals and the closing payment take away,
// any other type and a row without an amount count for nothing; paise kept.
TEST_F(SBLedger, TheTailsOpeningSignsEachTypeOfRowBeforeIt)
{
    kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Start_Date, Status) VALUES (1, ?, 1)", dao::opt::FailOnError,
                       {dmy("05/04/2011")});
    struct OpeningCase {
        const char* what;
        std::vector<std::pair<std::uint8_t, const char*>> before;  // type, amount (nullptr: none)
        const char* opening;
    };
    const std::vector<OpeningCase> cases{
        {"nothing before", {}, "0"},
        {"a deposit", {{SBTranType::Deposit, "100.10"}}, "100.10"},
        {"a credit", {{SBTranType::InterestCredit, "0.07"}}, "0.07"},
        {"a withdrawal below nothing", {{SBTranType::Withdrawal, "40.05"}}, "-40.05"},
        {"every type",
         {{SBTranType::Deposit, "1000"},
          {SBTranType::Withdrawal, "250.25"},
          {SBTranType::InterestCredit, "12.30"},
          {SBTranType::MaturityWithdrawal, "700"}},
         "62.05"},
        {"another type and no amount",
         {{SBTranType::Deposit, "500"}, {99, "300"}, {SBTranType::Withdrawal, nullptr}},
         "500"},
        {"only rows that count for nothing", {{99, "300"}, {SBTranType::Deposit, nullptr}}, "0"},
    };
    SBAccount acct;
    ASSERT_TRUE(SBAccount::find(kd::gdbPos, 1, acct));
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.what);
        kd::gdbPos.execute("DELETE FROM SB_Tran", dao::opt::FailOnError);
        std::int32_t tranId = 0;
        for (const auto& [type, amount] : c.before)
            kd::gdbPos.execute("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt)"
                               " VALUES (1, ?, ?, ?, ?)",
                               dao::opt::FailOnError,
                               {++tranId, type, dmy("10/05/2011"),
                                amount ? dao::Variant(rs(amount)) : dao::Variant(dao::Null)});
        addMove(1, 50, SBTranType::Deposit, "01/06/2011", "1");  // on the day: in the rows, not the opening
        SBRowsAround around;
        for (const SBLedgerTail& tail : {SBLedgerRowsFrom(acct, dmy("01/06/2011")),
                                         SBLedgerRowsFrom(acct, dmy("01/06/2011"), kd::gdbPos, &around)}) {
            EXPECT_EQ(tail.opening, rs(c.opening));
            ASSERT_EQ(tail.rows.size(), 1u);
            EXPECT_EQ(tail.rows[0].tranId, 50);
        }
    }
}

// New rates from 01/10/2011 (made up: 6%), after both accounts were built
// into April 2012. A posting rebuilds from its own financial year, so
// without the mark the year before keeps the old rates; with it, the
// periods from the change are rebuilt.
TEST_F(SBLedger, ARateChangeMarksTheAccountsForRebuildFromItsDay)
{
    ledgerAccount(1);
    ledgerAccount(2);
    CalcSBQtrInt(1, dmy("10/04/2012"));
    CalcSBQtrInt(2, dmy("10/04/2012"));
    ASSERT_EQ(creditsOf(1), std::vector<std::string>{"31/03/2012 367"});
    kd::gdbRates.execute("UPDATE SB_IntRates SET Int_Rate = 6 WHERE Date_efrom = ?", dao::opt::FailOnError,
                         {dmy("01/12/2011")});
    addSBRate("01/10/2011", 6.0);
    SBTran t{.sbIdNo = 2, .tranType = SBTranType::Deposit, .tranDate = dmy("20/05/2012"), .tranAmt = rs("100")};
    SBTranApply(t);
    EXPECT_EQ(creditsOf(2), std::vector<std::string>{"31/03/2012 367"});

    MarkSBRateChange(dmy("01/10/2011"));
    MarkSBRateChange(dmy("01/01/2012"));  // a later change keeps the earlier mark
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Main WHERE Rebuild_From = ?", {dmy("01/10/2011")}), 2);

    t.sbIdNo = 1;
    SBTranApply(t);
    // 10,000 at 3.5% for six months (175.00, where two quarters rounded
    // apiece gave 176), then at 6% for six months (300).
    EXPECT_EQ(creditsOf(1), std::vector<std::string>{"31/03/2012 475"});
    EXPECT_EQ(balanceOf(1), rs("10575"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Main WHERE SB_IdNo = 1 AND Rebuild_From IS NULL"), 1);

    // The other account waits for the explicit rebuild of the marked ones.
    EXPECT_EQ(creditsOf(2), std::vector<std::string>{"31/03/2012 367"});
    RebuildMarkedSBAccounts();
    EXPECT_EQ(creditsOf(2), std::vector<std::string>{"31/03/2012 475"});
    EXPECT_EQ(balanceOf(2), rs("10575"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Main WHERE Rebuild_From IS NOT NULL"), 0);
}

}  // namespace
}  // namespace kd::schemes::sb
