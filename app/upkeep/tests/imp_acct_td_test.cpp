// TD accounts from the other program's TD table: the term by its exact
// name, the maturity date kept by position, rows that name no one of the
// agency, and a second run.

#include "imp_acct_fixture.h"

#include <upkeep/import.h>

#include <td/records.h>

#include <gtest/gtest.h>

namespace kd::upkeep::testing {
namespace {

using schemes::td::FDAccount;

// The TD step copies its maturity date and interest from the source, so no rate is set up here.
class ImpAcctTd : public ImpAcctTest {
protected:
    // As the return value rules out ASSERT, a missing account is reported and a default record
    // returned; the field checks after it then mean little.
    FDAccount account(std::int32_t id)
    {
        FDAccount a;
        EXPECT_TRUE(FDAccount::find(gdbPos, id, a)) << "no TD account " << id;
        return a;
    }
};

TEST_F(ImpAcctTd, AnAccountIsWrittenWithTheMaturityDateTheOtherProgramKept)
{
    gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No) VALUES (41, 1, 8, 21, 'OLD')");
    const ImportReport r = run(ImportTD, iaTdTable({IaTdRow{}}));
    // The step reports itself as "FD", though its notes speak of "TD row".
    EXPECT_EQ(r.step, "FD");
    EXPECT_EQ(r.imported, 1);
    EXPECT_TRUE(r.notes.empty());
    const FDAccount a = account(42);
    EXPECT_EQ(a.agntSno, 1);
    EXPECT_EQ(a.indvSno, 7);
    EXPECT_EQ(a.brncSno, 3);
    EXPECT_EQ(a.acntNo, "TD/77");
    EXPECT_EQ(a.acntType, 2);
    EXPECT_EQ(a.openDate.toDmy(), "01/07/2008");
    EXPECT_EQ(a.passDate.toDmy(), "01/07/2008");
    EXPECT_EQ(a.fdAmt, dao::Currency::fromWhole(25000));
    EXPECT_EQ(a.depoBy, 2);
    EXPECT_EQ(a.fdCode, 3);
    EXPECT_EQ(a.status, 1);
    // The source's MATDATE, at position 9, goes into the withdrawal date although the account is
    // still open with status 1 and a withdrawal amount of zero. It is copied with no day taken
    // off.
    EXPECT_EQ(a.wdrlDate.toDmy(), "01/07/2011");
    EXPECT_EQ(a.wdrlAmt, dao::Currency());
    EXPECT_TRUE(a.intDateUpto.isZero());
    // Currency counts in units of a ten-thousandth, so 6480.5000 is 64805000 units.
    EXPECT_EQ(a.matIntBal, dao::Currency::fromUnits(64805000));
    EXPECT_EQ(a.bankSno, 0);
    EXPECT_EQ(text(gdbPos, "SELECT Chk_No FROM FD_Main WHERE FD_IdNo = 42"), "0");
    EXPECT_EQ(text(gdbPos, "SELECT Book_No FROM FD_Main WHERE FD_IdNo = 42"), "0");
}

// The name must match letter for letter: "Three Td" gives 3 and "three td" gives 0. Unknown names
// and Null also give 0, and none of them adds a note that stops the row.
TEST_F(ImpAcctTd, TheTermIsTakenOnlyFromItsExactName)
{
    const struct {
        IaCell scheme;
        std::int16_t term;
    } cases[] = {
        {std::string("One Td"), 1},   {std::string("Three Td"), 3}, {std::string("Five Td"), 5},
        {std::string("three td"), 0}, {std::string("Six Td"), 0},   {std::nullopt, 0},
    };
    std::vector<IaTdRow> rows;
    for (const auto& c : cases) {
        IaTdRow row;
        row.scheme = c.scheme;
        rows.push_back(row);
    }
    // Rows of an unknown term are still written.
    ASSERT_EQ(run(ImportTD, iaTdTable(rows)).imported, 6);
    for (std::int32_t id = 1; id <= 6; ++id)
        EXPECT_EQ(account(id).fdCode, cases[id - 1].term) << cases[id - 1].scheme.value_or("<null>");
}

// Unlike a missing agent, client, branch or amount, a number that is too long doesn't cost the row
// its place: it is shortened, noted and written.
TEST_F(ImpAcctTd, RowsThatNameNoOneOfTheAgencyAreListedAndSkipped)
{
    IaTdRow noAgent;
    noAgent.agent = std::string("Suresh Rao");
    // With the agent and the client both unknown, one row gives two notes, so the check doesn't
    // stop at the first miss.
    noAgent.client = std::string("Ram Lal");
    IaTdRow noBranch;
    noBranch.branch = std::string("Sadar Bazar");
    IaTdRow noAmount;
    // Text that can't be read as a number counts as no amount.
    noAmount.amount = std::string("twenty");
    IaTdRow longNumber;
    longNumber.accountNo = std::string("TD/2008/000123");
    const ImportReport r = run(ImportTD, iaTdTable({noAgent, noBranch, noAmount, longNumber}));
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(r.notes, (std::vector<std::string>{"no agent Suresh Rao (TD row 1)", "no client Ram Lal (TD row 1)",
                                                 "no branch Sadar Bazar (TD row 2)", "no deposit amount (TD row 3)",
                                                 "account number TD/2008/000123 cut to TD/2008/0001 (TD row 4)"}));
    // The first 12 of the 14 characters are kept. It is account 1 because the three rows before it
    // were skipped.
    EXPECT_EQ(account(1).acntNo, "TD/2008/0001");
}

// The new row has the same account number, date and amount as the old one and differs only in its
// client, so the client takes part in deciding whether a row was imported before.
TEST_F(ImpAcctTd, ASecondRunBringsOnlyRowsNotImportedBefore)
{
    ASSERT_EQ(run(ImportTD, iaTdTable({IaTdRow{}})).imported, 1);
    IaTdRow other;
    other.client = std::string("Dev Rao");
    const ImportReport again = run(ImportTD, iaTdTable({IaTdRow{}, other}));
    EXPECT_EQ(again.imported, 1);
    EXPECT_EQ(again.skipped, 1);
    EXPECT_EQ(account(2).indvSno, 8);
    EXPECT_EQ(count(gdbPos, "SELECT COUNT(*) FROM FD_Main"), 2);
}

}  // namespace
}  // namespace kd::upkeep::testing
