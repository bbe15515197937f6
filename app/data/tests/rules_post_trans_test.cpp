// Daily RD, standing-instruction, SELF and SB transaction postings: worked
// cases, apply then undo gives the files back, a failure midway leaves
// nothing.
#include "schema_fixture.h"

#include <testsupport/table_rows.h>

#include <kd/data/current_agency.h>
#include <kd/data/rules_post_trans.h>
#include <kd/data/scheme_tables.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::data::rules {
namespace {

dao::Date ptDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
dao::Currency ptRs(const std::string& text) { return *dao::Currency::parse(text); }

class PostTrans : public testing::SchemaTest {
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        ASSERT_EQ(createSchemeFileTables(db), 0);
    }
    void TearDown() override
    {
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        while (ws.inTransaction()) ws.rollback();
        setSBQuarterRebuild({});
        kd::gbGroupMode = false;
        SchemaTest::TearDown();
    }

    std::vector<std::string> tableRows(const std::string& table, const std::string& orderBy = {})
    {
        return kd::test::tableRows(db, table, orderBy);
    }
    dao::Variant scalar(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        return kd::test::scalarOf(db, sql, params);
    }

    void addDlyRDAccount(std::int32_t id, const std::string& endDate, const std::string& forceOB,
                         const std::string& balance)
    {
        db.execute("INSERT INTO DlyRD_Main (DlyRD_IdNo, End_Date, ForceOB_Date, Acnt_Bal) VALUES (?, ?, ?, ?)",
                   dao::opt::FailOnError,
                   {id, endDate.empty() ? dao::Date() : ptDmy(endDate), forceOB.empty() ? dao::Date() : ptDmy(forceOB),
                    ptRs(balance)});
    }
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

TEST_F(PostTrans, DailyRDBalanceMovesOnlyAfterTheForcedOpeningDate)
{
    struct Case {
        const char* what;
        const char* forceOB;
        const char* date;
        const char* balanceAfter;
    };
    const std::vector<Case> cases{
        {"dated on the forced date: written, balance kept", "01/04/2024", "01/04/2024", "1000"},
        {"the day after: counted", "01/04/2024", "02/04/2024", "1250"},
        {"no forced date: every dated row counts", "", "01/04/2024", "1250"},
    };
    std::int32_t id = 0;
    for (const Case& c : cases) {
        addDlyRDAccount(++id, "", c.forceOB, "1000");
        const auto before = tableRows("DlyRD_Tran", "Tran_Idno");
        const auto mainBefore = tableRows("DlyRD_Main", "DlyRD_IdNo");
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

TEST_F(PostTrans, ADepositAfterTheEndDateIsRefusedWithNothingWritten)
{
    addDlyRDAccount(1, "31/03/2025", "", "0");
    addDueRow(1, 5, "31/03/2025", "100");
    const auto tran = tableRows("DlyRD_Tran", "Tran_Idno");
    const auto main = tableRows("DlyRD_Main", "DlyRD_IdNo");
    try {
        DlyRDDepoApply(1, 5, ptDmy("01/04/2025"), ptRs("100"), "Regular Deposit", db);
        FAIL() << "accepted";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.description(), kDlyRDEndDateRefusal);
    }
    EXPECT_EQ(tableRows("DlyRD_Tran", "Tran_Idno"), tran);
    EXPECT_EQ(tableRows("DlyRD_Main", "DlyRD_IdNo"), main);
    EXPECT_EQ(DlyRDDepoApply(1, 5, ptDmy("31/03/2025"), ptRs("100"), "Regular Deposit", db), 5);
    EXPECT_EQ(dlyRDBalance(1), ptRs("100"));
    // A withdrawal has no end-date test.
    DlyRDWdrlApply(1, 0, ptDmy("01/04/2025"), ptRs("30"), "Withdrawal", db);
    EXPECT_EQ(dlyRDBalance(1), ptRs("70"));
}

TEST_F(PostTrans, ADueRowIsPaidRepostedAndReopened)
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

TEST_F(PostTrans, AWithdrawalIsAppliedAndUndoneWithItsSignsReversed)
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

TEST_F(PostTrans, APostingOnAMissingAccountOrRowIsAnError)
{
    EXPECT_THROW(DlyRDDepoApply(9, 0, ptDmy("01/06/2024"), ptRs("10"), "x", db), dao::Error);
    EXPECT_THROW(DlyRDWdrlApply(9, 0, ptDmy("01/06/2024"), ptRs("10"), "x", db), dao::Error);
    addDlyRDAccount(1, "", "", "0");
    EXPECT_THROW(DlyRDDepoUndo(1, 44, db), dao::Error);
    setSBQuarterRebuild([](std::int32_t, dao::Date, dao::Database&) {});
    SBTran t;
    t.sbIdNo = 9;
    t.tranType = 1;
    t.tranDate = ptDmy("01/06/2024");
    t.tranAmt = ptRs("10");
    EXPECT_THROW(SBTranApply(t, db), dao::Error);
    EXPECT_EQ(scalar("SELECT Count(*) FROM DlyRD_Tran").toLong() + scalar("SELECT Count(*) FROM SB_Tran").toLong(), 0);
}

TEST_F(PostTrans, SBAndSELFAllocationsWithTheSameNumberStayApart)
{
    db.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, DueDate, IsDeposited) VALUES (1, 1, 1, ?, -1)",
               dao::opt::FailOnError, {ptDmy("05/02/2012")});
    db.execute("INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, DueDate, IsDeposited) VALUES (1, 2, 10, ?, -1)",
               dao::opt::FailOnError, {ptDmy("05/02/2012")});
    const auto dues = tableRows("SISTran", "SNo");
    const auto none = tableRows("SISTRAN_CHILD", "Scheme, Tran_IdNo");

    SISChild sb{11, 6, 1, 1, 1, "WITHDRAWAL", ptRs("100"), ptDmy("06/02/2012"), ptDmy("05/02/2012")};
    SISChild self{77, 6, 1, 2, 10, "DEPOSIT", ptRs("40"), ptDmy("07/02/2012"), ptDmy("05/02/2012")};
    SISChildApply(sb, {}, db);
    SISChildApply(self, {}, db);
    // A second call for the same transaction and due updates its own row.
    sb.tranAmount = ptRs("120");
    SISChildApply(sb, {}, db);
    EXPECT_EQ(scalar("SELECT Count(*) FROM SISTRAN_CHILD").toLong(), 2);
    EXPECT_EQ(scalar("SELECT Tran_Amount FROM SISTRAN_CHILD WHERE Scheme = 1").toCurrency(), ptRs("120"));
    EXPECT_EQ(scalar("SELECT Tran_Amount FROM SISTRAN_CHILD WHERE Scheme = 10").toCurrency(), ptRs("40"));

    // Undoing the SB transaction reopens only the SB due.
    EXPECT_EQ(SISChildUndo(1, 6, db), 1);
    EXPECT_FALSE(scalar("SELECT IsDeposited FROM SISTran WHERE Account_Type = 1").toBool());
    EXPECT_TRUE(scalar("SELECT IsDeposited FROM SISTran WHERE Account_Type = 10").toBool());
    EXPECT_EQ(scalar("SELECT Count(*) FROM SISTRAN_CHILD WHERE Scheme = 10").toLong(), 1);
    // A transaction without allocations changes nothing.
    const auto now = tableRows("SISTran", "SNo");
    EXPECT_EQ(SISChildUndo(1, 6, db), 0);
    EXPECT_EQ(tableRows("SISTran", "SNo"), now);

    EXPECT_EQ(SISChildUndo(10, 6, db), 1);
    EXPECT_EQ(tableRows("SISTRAN_CHILD", "Scheme, Tran_IdNo"), none);
    // Marked again, the dues are as they were.
    MarkSISDue(1, 1, 1, ptDmy("05/02/2012"), true, db);
    MarkSISDue(1, 2, 10, ptDmy("05/02/2012"), true, db);
    EXPECT_EQ(tableRows("SISTran", "SNo"), dues);
}

TEST_F(PostTrans, InGroupModeTheAllocationCarriesTheAgency)
{
    SISChildApply({11, 6, 1, 1, 1, "DEPOSIT", ptRs("5"), ptDmy("06/02/2012"), ptDmy("05/02/2012")},
                  AgencyRules{12, true}, db);
    EXPECT_EQ(scalar("SELECT Agnt_Sno FROM SISTRAN_CHILD").toLong(), 12);
}

TEST_F(PostTrans, SELFNumbersAndRows)
{
    EXPECT_THROW(NextSelfTranId(db), std::logic_error);
    std::int32_t n = 0;
    dao::inTransaction(db.workspace(), [&] { n = NextSelfTranId(db); });
    EXPECT_EQ(n, 1);
    db.execute("INSERT INTO SELFTRAN (Tran_IdNo, Indv_Sno) VALUES (41, 3)");
    dao::inTransaction(db.workspace(), [&] { n = NextSelfTranId(db); });
    EXPECT_EQ(n, 42);

    SelfTran t;
    t.sisNo = 2;
    t.indvSno = 5;
    t.agntSno = 1;
    t.tranType = 1;
    t.tranDate = ptDmy("06/02/2012");
    t.tranAmount = ptRs("300");
    t.depoBy = 2;
    const std::int32_t id = SelfTranApply(t, db);
    EXPECT_EQ(id, 42);
    // Rewritten: client, relationship and agency keep their values.
    t.tranIdNo = id;
    t.indvSno = 99;
    t.tranAmount = ptRs("350");
    EXPECT_EQ(SelfTranApply(t, db), id);
    EXPECT_EQ(scalar("SELECT Indv_Sno FROM SELFTRAN WHERE Tran_IdNo = 42").toLong(), 5);
    EXPECT_EQ(scalar("SELECT Tran_Amount FROM SELFTRAN WHERE Tran_IdNo = 42").toCurrency(), ptRs("350"));
}

TEST_F(PostTrans, SBRebuildsFromTheEarlierOfTheOldAndNewDates)
{
    std::vector<dao::Date> rebuilds;
    setSBQuarterRebuild([&](std::int32_t, dao::Date from, dao::Database&) { rebuilds.push_back(from); });
    db.execute("INSERT INTO SB_Main (SB_IdNo) VALUES (1)");
    SBTran t;
    t.sbIdNo = 1;
    t.tranType = 1;
    t.tranDate = ptDmy("10/05/2024");
    t.tranAmt = ptRs("100");
    t.tranIdNo = SBTranApply(t, db);
    t.tranDate = ptDmy("01/06/2024");
    SBTranApply(t, db);
    t.tranDate = ptDmy("10/05/2024");
    SBTranApply(t, db);
    EXPECT_EQ(rebuilds, (std::vector<dao::Date>{ptDmy("10/05/2024"), ptDmy("10/05/2024"), ptDmy("10/05/2024")}));
    setSBQuarterRebuild({});
    EXPECT_THROW(SBTranApply(t, db), std::logic_error);
}

TEST_F(PostTrans, AFailureMidwayLeavesNothingWritten)
{
    // The SB rebuild fails after the transaction row is written.
    setSBQuarterRebuild([](std::int32_t, dao::Date, dao::Database&) {
        throw dao::Error(dao::err::UpdateLocked, "rebuild", "locked");
    });
    db.execute("INSERT INTO SB_Main (SB_IdNo) VALUES (1)");
    SBTran t;
    t.sbIdNo = 1;
    t.tranType = 1;
    t.tranDate = ptDmy("10/05/2024");
    t.tranAmt = ptRs("100");
    EXPECT_THROW(SBTranApply(t, db), dao::Error);
    EXPECT_EQ(scalar("SELECT Count(*) FROM SB_Tran").toLong(), 0);

    // A form's OK: the SELF row and its allocation in the caller's
    // transaction; the allocation fails, so the row goes too.
    SelfTran s;
    s.indvSno = 5;
    s.tranType = 1;
    s.tranDate = ptDmy("06/02/2012");
    s.tranAmount = ptRs("300");
    db.execute("DROP TABLE SISTRAN_CHILD");
    EXPECT_THROW(dao::inTransaction(db.workspace(),
                                    [&] {
                                        const std::int32_t id = SelfTranApply(s, db);
                                        SISChildApply({5, id, 1, 1, 10, "DEPOSIT", ptRs("300"), s.tranDate,
                                                       ptDmy("05/02/2012")},
                                                      {}, db);
                                    }),
                 dao::Error);
    EXPECT_EQ(scalar("SELECT Count(*) FROM SELFTRAN").toLong(), 0);
}

}  // namespace
}  // namespace kd::data::rules
