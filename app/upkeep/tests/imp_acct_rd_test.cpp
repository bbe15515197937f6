// RD accounts and their opening deposits from the other program's RDMAST
// table: the five-year dates, the maturity value by the rate in force, the
// account number's leading digits, the branch and a second run.

#include "imp_acct_fixture.h"

#include <upkeep/import.h>

#include <rd/records.h>

#include <gtest/gtest.h>

namespace kd::upkeep::testing {
namespace {

using schemes::rd::RDAccount;
using schemes::rd::RDTransaction;

// Adds a rate to the common fixture, since the RD step works out the maturity value itself from
// the rates table, which the fixture leaves empty.
class ImpAcctRd : public ImpAcctTest {
protected:
    void SetUp() override
    {
        ImpAcctTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the rate would be inserted into files that may not be ready.
        if (HasFatalFailure()) return;
        // Rs 10 a month grows to 736.97 over five years from 01/04/2004 on.
        addRDRate("01/04/2004", 736.97);
    }
    RDAccount account(std::int32_t id)
    {
        RDAccount a;
        EXPECT_TRUE(RDAccount::find(gdbPos, id, a)) << "no RD account " << id;
        return a;
    }
    // Counts the deposits of one account, so that a test can tell those of the run from those
    // already on file.
    long deposits(std::int32_t rdId)
    {
        return count(gdbPos, "SELECT COUNT(*) FROM RD_Tran WHERE RD_Idno = ?", {rdId});
    }
};

// One default row followed into both tables: the account in RD_Main and its single opening deposit
// in RD_Tran, tied together by the deposit's number.
TEST_F(ImpAcctRd, AnAccountAndItsOpeningDepositAreWritten)
{
    const ImportReport r = run(ImportRD, iaRdTable({IaRdRow{}}));
    EXPECT_EQ(r.step, "RD");
    EXPECT_EQ(r.imported, 1);
    EXPECT_TRUE(r.notes.empty());
    const RDAccount a = account(1);
    EXPECT_EQ(a.agntSno, 1);
    EXPECT_EQ(a.indvSno, 7);
    // The card number and the account number are both filled from ACNO.
    EXPECT_EQ(a.cardNo, "1234/A");
    EXPECT_EQ(a.acntNo, "1234/A");
    EXPECT_EQ(a.openDate.toDmy(), "15/04/2005");
    EXPECT_EQ(a.passDate.toDmy(), "15/04/2005");
    EXPECT_EQ(a.deno, dao::Currency::fromWhole(500));
    EXPECT_EQ(a.denoCnt, 59);
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.acntType, 2);
    // This is the source's mibb cell; in this row it equals 59 instalments of 500.
    EXPECT_EQ(a.regularBal, dao::Currency::fromWhole(29500));
    EXPECT_EQ(a.irregularBal, dao::Currency());
    // 15/04/2005 plus five years is 15/04/2010, less one day.
    EXPECT_EQ(a.matDate.toDmy(), "14/04/2010");
    EXPECT_EQ(a.acMatDate.toDmy(), "14/04/2010");
    // The rate is for 10 a month, so 500 a month gives 50 times 736.97, or 36848.50, and the paise
    // are dropped.
    EXPECT_EQ(a.matAmt, dao::Currency::fromWhole(36848));
    EXPECT_EQ(a.acMatAmt, dao::Currency::fromWhole(36848));
    EXPECT_EQ(a.fupDate.toDmy(), "31/03/2010");
    // One month before the paid-up date of 31/03/2010. February has no 31st, so the day falls back
    // to the 28th.
    EXPECT_EQ(a.dltCalc.toDmy(), "28/02/2010");
    EXPECT_EQ(a.wdrlPoss, dao::Currency::fromWhole(500));
    EXPECT_TRUE(a.wdrlDate.isZero());
    // The digits before the slash in "1234/A", held as a number.
    EXPECT_EQ(a.iAcntNo, 1234);

    ASSERT_EQ(deposits(1), 1);
    RDTransaction d;
    // Found through the number kept on the account, which shows that the link leads to a real
    // deposit.
    ASSERT_TRUE(RDTransaction::find(gdbPos, a.openingTranId, d));
    EXPECT_EQ(a.openingTranId, 1);
    EXPECT_EQ(d.rdId, 1);
    // The deposit carries the same date as dltCalc, the month before the paid-up date, while
    // forMnth below names the month the account was opened.
    EXPECT_EQ(d.tranDate.toDmy(), "28/02/2010");
    EXPECT_EQ(d.tranAmt, dao::Currency::fromWhole(500));
    EXPECT_EQ(d.tranType, 1);
    EXPECT_EQ(d.depoBy, 2);
    EXPECT_EQ(d.forMnth, "042005");
    EXPECT_FALSE(d.isDisHonoured);
    EXPECT_EQ(d.isPdc, false);
    // An empty cheque number, not a missing one.
    EXPECT_EQ(text(gdbPos, "SELECT Chk_No FROM RD_Tran WHERE RD_Idno = 1"), "");
}

// The second case opens on a leap day, which counts as 28/02/2008: five years on is 28/02/2013,
// less a day 27/02/2013. Its paid-up date goes back to 29/02/2012, a day that exists in that year.
// The third case goes back from January into December of the year before.
TEST_F(ImpAcctRd, DatesRunFiveYearsAndTheMonthBeforeThePaidUpDate)
{
    const struct {
        const char* doc;
        const char* paid;
        const char* matures;
        const char* lastCounted;
        const char* forMonth;
    } cases[] = {
        {"15/04/2005", "31/03/2010", "14/04/2010", "28/02/2010", "042005"},
        {"29/02/2008", "29/03/2012", "27/02/2013", "29/02/2012", "022008"},
        {"31/01/2007", "15/01/2009", "30/01/2012", "15/12/2008", "012007"},
    };
    std::vector<IaRdRow> rows;
    for (const auto& c : cases) {
        IaRdRow row;
        // Gives each row an account number of its own, taken from its opening date.
        row.acno = std::string("A") + c.doc;
        row.doc = iaDate(c.doc);
        row.paid = iaDate(c.paid);
        rows.push_back(row);
    }
    ASSERT_EQ(run(ImportRD, iaRdTable(rows)).imported, 3);
    for (std::int32_t id = 1; id <= 3; ++id) {
        const auto& c = cases[id - 1];
        const RDAccount a = account(id);
        EXPECT_EQ(a.matDate.toDmy(), c.matures) << c.doc;
        EXPECT_EQ(a.acMatDate.toDmy(), c.matures) << c.doc;
        EXPECT_EQ(a.dltCalc.toDmy(), c.lastCounted) << c.doc;
        RDTransaction d;
        ASSERT_TRUE(RDTransaction::find(gdbPos, a.openingTranId, d)) << c.doc;
        EXPECT_EQ(d.tranDate.toDmy(), c.lastCounted) << c.doc;
        EXPECT_EQ(d.forMnth, c.forMonth) << c.doc;
    }
}

// The order of rounding matters. In the last case 499.60 becomes 500 first and gives 36848; left
// as it is, it would give about 36819. The final value is cut, not rounded, as 7369.70 becoming
// 7369 shows. A date before the first rate gives zero, and the account is still written.
TEST_F(ImpAcctRd, MaturityValueIsTheRateInForceOnThePassDateInWholeRupees)
{
    const struct {
        const char* doc;
        const char* rdamt;
        std::int64_t matAmt;
    } cases[] = {
        {"15/04/2005", "500.0000", 36848},  // 36848.50 cut
        {"01/04/2004", "100.0000", 7369},   // 7369.70 cut, the rate's first day
        {"31/03/2004", "500.0000", 0},      // no rate in force yet
        {"15/04/2005", "499.6000", 36848},  // the instalment in whole rupees first
    };
    std::vector<IaRdRow> rows;
    for (const auto& c : cases) {
        IaRdRow row;
        // The first and last cases share a date, so the amount is added to tell their account
        // numbers apart.
        row.acno = std::string(c.doc) + c.rdamt;
        row.doc = iaDate(c.doc);
        row.rdamt = std::string(c.rdamt);
        rows.push_back(row);
    }
    ASSERT_EQ(run(ImportRD, iaRdTable(rows)).imported, 4);
    for (std::int32_t id = 1; id <= 4; ++id)
        EXPECT_EQ(account(id).matAmt, dao::Currency::fromWhole(cases[id - 1].matAmt)) << cases[id - 1].doc;
}

// Only digits at the very start count: "RD123" gives 0, since it begins with a letter, and "0042"
// gives 42. The text of the number doesn't decide whether the row is imported.
TEST_F(ImpAcctRd, TheAccountNumbersLeadingDigitsSortIt)
{
    const struct {
        const char* acno;
        double numeric;
    } cases[] = {{"1234/A", 1234}, {"RD123", 0}, {"0042", 42}, {"", 0}};
    std::vector<IaRdRow> rows;
    for (const auto& c : cases) {
        IaRdRow row;
        row.acno = std::string(c.acno);
        rows.push_back(row);
    }
    ASSERT_EQ(run(ImportRD, iaRdTable(rows)).imported, 4);
    for (std::int32_t id = 1; id <= 4; ++id) EXPECT_EQ(account(id).iAcntNo, cases[id - 1].numeric) << cases[id - 1].acno;
}

TEST_F(ImpAcctRd, TheBranchIsTheAgentsRdBranchOrTheOneTheSourceNames)
{
    // This table has no branch column, so the branch comes from the agent's RD_Branch, which the
    // fixture sets to 3.
    ASSERT_EQ(run(ImportRD, iaRdTable({IaRdRow{}})).imported, 1);
    EXPECT_EQ(account(1).brncSno, 3);

    // A source that names each account's post office.
    jet::Table named = impTable("RDMAST", {"AGENT", "name", "ACNO", "DOC", "RDAMT", "mi", "mibb", "PAIDDATE", "POSTOFFICE"});
    // The cells must follow the column list above, which has no address. That moves the later
    // columns one place to the left, and the step still finds them because it reads RDMAST by
    // name.
    named.rows.push_back({std::string("Ramesh Sharma"), std::string("Dev Rao"), std::string("77"), iaDate("01/06/2006"),
                          std::string("200"), std::string("10"), std::string("2000"), iaDate("01/04/2007"),
                          std::string("Head Office")});
    // The same agent and client, but with a branch that isn't on file. The row is refused, with no
    // falling back on the agent's own branch 3.
    named.rows.push_back({std::string("Ramesh Sharma"), std::string("Dev Rao"), std::string("78"), iaDate("01/06/2006"),
                          std::string("200"), std::string("10"), std::string("2000"), iaDate("01/04/2007"),
                          std::string("Sadar Bazar")});
    const ImportReport r = run(ImportRD, named);
    EXPECT_EQ(r.imported, 1);
    // The named post office wins over the agent's branch: 21, not 3. The number 2 follows the
    // account written by the first run.
    EXPECT_EQ(account(2).brncSno, 21);
    EXPECT_EQ(r.notes, std::vector<std::string>{"no branch Sadar Bazar (RDMAST row 2)"});
}

TEST_F(ImpAcctRd, AnAgentWithoutAnRdBranchHasItsAccountsListed)
{
    // Takes away the branch set by the fixture; as the default table names no branch either, the
    // row has nowhere to go.
    gdbCommon.execute("UPDATE AgentMaster SET RD_Branch = Null WHERE Agnt_Sno = 1");
    const ImportReport r = run(ImportRD, iaRdTable({IaRdRow{}}));
    EXPECT_EQ(r.imported, 0);
    EXPECT_EQ(r.notes, std::vector<std::string>{"no RD branch set for agent Ramesh Sharma (RDMAST row 1)"});
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Main"), 0);
}

// Each row lacks one thing, and the notes come in row order, counted from 1. No deposit may be
// left behind for an account that wasn't written.
TEST_F(ImpAcctRd, RowsWithoutWhatAnAccountNeedsAreListedAndSkipped)
{
    IaRdRow noDoc;
    noDoc.doc = std::nullopt;
    IaRdRow noPaid;
    // The text is a date to a person but not in the form the reader writes, "2010-03-31 00:00:00",
    // so it counts as no date.
    noPaid.paid = std::string("31/03/2010");
    IaRdRow zero;
    // A zero instalment is treated as a missing one.
    zero.rdamt = std::string("0.0000");
    IaRdRow noClient;
    noClient.client = std::string("Ram Lal");
    IaRdRow otherAgency;
    otherAgency.agent = std::string("Suresh Rao");
    const ImportReport r = run(ImportRD, iaRdTable({noDoc, noPaid, zero, noClient, otherAgency}));
    EXPECT_EQ(r.imported, 0);
    EXPECT_EQ(r.notes, (std::vector<std::string>{"no opening date (RDMAST row 1)", "no paid-up date (RDMAST row 2)",
                                                 "no monthly instalment (RDMAST row 3)",
                                                 "no client Ram Lal (RDMAST row 4)",
                                                 "no agent Suresh Rao (RDMAST row 5)"}));
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Main"), 0);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Tran"), 0);
}

// Accounts and deposits are numbered separately, each from the largest number in its own table.
// Here accounts go on from 5 to 6 and 7, while deposits go on from 40 to 41 and 42.
TEST_F(ImpAcctRd, OnlyTheRunsAccountsGetAnOpeningDepositNumberedOverTheDeposits)
{
    // An account on file with deposits numbered past the accounts.
    gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Tran_IdNo) "
                   "VALUES (5, 1, 8, 3, 'OLD', 38)");
    // Account 5 already has its opening deposit, 38, and two later ones; the run must add none to
    // it.
    for (int tran : {38, 39, 40})
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Amt, Tran_Type) VALUES (5, ?, 100, 1)",
                       dao::opt::FailOnError, {tran});
    IaRdRow second;
    second.acno = std::string("1235");
    ASSERT_EQ(run(ImportRD, iaRdTable({IaRdRow{}, second})).imported, 2);
    // Still the three deposits it started with.
    EXPECT_EQ(deposits(5), 3);
    const RDAccount a = account(6);
    const RDAccount b = account(7);
    EXPECT_EQ(a.openingTranId, 41);
    EXPECT_EQ(b.openingTranId, 42);
    EXPECT_EQ(deposits(6), 1);
    EXPECT_EQ(deposits(7), 1);
    // Checks the pairing from the deposit's side too, so that two deposits swapped between the
    // accounts would be noticed.
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Tran WHERE Tran_Idno = 41 AND RD_Idno = 6"), 1);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Tran WHERE Tran_Idno = 42 AND RD_Idno = 7"), 1);

    // A second run writes neither accounts nor deposits again.
    const ImportReport again = run(ImportRD, iaRdTable({IaRdRow{}, second}));
    EXPECT_EQ(again.imported, 0);
    EXPECT_EQ(again.skipped, 2);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Main"), 3);
    // The three older deposits and one for each of the two imported accounts.
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM RD_Tran"), 5);
}

}  // namespace
}  // namespace kd::upkeep::testing
