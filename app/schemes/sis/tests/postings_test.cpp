// Standing-instruction allocations and SELF rows: SB and SELF numbers stay
// apart, undo reopens the dues, a failure midway leaves nothing.
#include "scheme_tables_fixture.h"

#include <schemes/sis_postings.h>

#include <kd/data/current_agency.h>

#include <dao/error.h>

#include <stdexcept>

namespace kd::schemes::sis {
namespace {

dao::Date ptDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
dao::Currency ptRs(const std::string& text) { return *dao::Currency::parse(text); }

using SISPostings = data::testing::SchemeTablesTest;

TEST_F(SISPostings, SBAndSELFAllocationsWithTheSameNumberStayApart)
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

TEST_F(SISPostings, InGroupModeTheAllocationCarriesTheAgency)
{
    SISChildApply({11, 6, 1, 1, 1, "DEPOSIT", ptRs("5"), ptDmy("06/02/2012"), ptDmy("05/02/2012")},
                  AgencyRules{12, true}, db);
    EXPECT_EQ(scalar("SELECT Agnt_Sno FROM SISTRAN_CHILD").toLong(), 12);
}

TEST_F(SISPostings, SELFNumbersAndRows)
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

TEST_F(SISPostings, AFailureMidwayLeavesNothingWritten)
{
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
}  // namespace kd::schemes::sis
