// The generated standing instructions: savings into RD and matured RD into
// savings, one of each executed by the program's run and one still due.

#include "gen_fixture.h"

#include <schemes/sis_due_list.h>

#include <dao/clock.h>

#include <set>

namespace kd::gen::testing {
namespace {

class GenSISTest : public GenTest {};

std::set<std::int32_t> listed(dao::Date from)
{
    const schemes::sis::SISExeSelection sel = schemes::sis::SISExeSelectionFor(from);
    std::set<std::int32_t> ids;
    for (const auto& row : schemes::sis::LoadDueInstructions(sel)) ids.insert(row.sisId);
    return ids;
}

TEST_F(GenSISTest, OneOfEachKindExecutedAndOneDue)
{
    const SchemeCounts& si = counts_.schemes.at("SI");
    EXPECT_EQ(si.accounts, 4);
    EXPECT_EQ(si.transactions, 2);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SIS_Main WHERE Src_Schm = 1 AND Src_Action = 5 AND Recv_Schm = 5"), 2);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SIS_Main WHERE Src_Schm = 5 AND Src_Action = 51 AND Recv_Schm = 1"), 2);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SIS_Tran"), 2);

    // Savings into RD: the withdrawal and the instalment on 15/12/2026, the
    // RD account then due in January.
    const dao::Date asOf = dao::Date::fromYmd(2026, 12, 15);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SIS_Tran s JOIN SB_Tran b ON b.Tran_IdNo = s.SrcSchm_TranId"
                              " JOIN RD_Tran r ON r.Tran_Idno = s.RecvSchm_TranId JOIN RD_Main m ON m.RD_IdNo = s.Recv_SchmIdNo"
                              " WHERE s.Src_Schm = 1 AND b.SB_IdNo = s.Src_SchmIdNo AND b.Tran_Type = 5 AND b.Tran_Date = ?"
                              " AND b.Tran_Amt = m.Deno_Amt AND r.Tran_Date = ? AND r.Tran_Amt = m.Deno_Amt AND m.FUP_Date >= ?",
                      {asOf, asOf, dao::Date::fromYmd(2027, 1, 1)}),
              1);
    // Matured RD into savings: the account closed, its payout deposited.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SIS_Tran s JOIN SB_Tran b ON b.Tran_IdNo = s.RecvSchm_TranId"
                              " JOIN RD_Main m ON m.RD_IdNo = s.Src_SchmIdNo WHERE s.Src_Schm = 5 AND b.SB_IdNo = s.Recv_SchmIdNo"
                              " AND b.Tran_Type = 1 AND b.Tran_Amt = s.SIS_AMT AND s.SIS_AMT > 0 AND m.Status = 3"),
              1);

    dao::ClockScope clock(asOf);
    // December's run lists the savings instruction still due and not the one executed.
    const std::set<std::int32_t> december = listed(dao::Date::fromYmd(2026, 12, 1));
    long dueNow = 0;
    for (std::int32_t id : december) {
        EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SIS_Tran WHERE SIS_IdNo = ?", {id}), 0) << id;
        dueNow += countOf(gdbPos, "SELECT Count(*) FROM SIS_Main WHERE SIS_IdNo = ? AND Src_Schm = 1", {id});
    }
    EXPECT_EQ(dueNow, 1);
    // The maturity still due is listed in its own month's run.
    dao::Recordset rs = gdbPos.openRecordset(
        "SELECT SIS_IdNo, Start_Date FROM SIS_Main WHERE Src_Schm = 5 AND SIS_IdNo NOT IN (SELECT SIS_IdNo FROM SIS_Tran)",
        dao::RecordsetType::Snapshot);
    ASSERT_FALSE(rs.eof());
    const auto pending = static_cast<std::int32_t>(rs.value("SIS_IdNo").toLong());
    const dao::Date start = rs.value("Start_Date").toDate();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.close();
    EXPECT_TRUE(listed(start).contains(pending));
}

}  // namespace
}  // namespace kd::gen::testing
