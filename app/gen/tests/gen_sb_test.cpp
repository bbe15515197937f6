// The generated savings accounts are what the program itself holds: the
// states, the year's credit, and a rebuild of the interest changing nothing.

#include "gen_fixture.h"

#include <schemes/sb_interest.h>

#include <dao/clock.h>

#include <string>
#include <vector>

namespace kd::gen::testing {
namespace {

class GenSBTest : public GenTest {};

std::vector<std::string> sbRowsOf(std::int32_t sbId)
{
    // Credits are written afresh under new numbers: compared by day and amount.
    return RowsAsText(gdbPos,
                      {"SELECT Tran_Type, Tran_Date, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ? ORDER BY Tran_Date, Tran_IdNo",
                       "SELECT Start_Date, Open_Bal, Depo_Amt, Wdrl_Amt, IntCr_Amt, Clos_Bal FROM SB_Quarter"
                       " WHERE SB_IdNo = ? ORDER BY Start_Date",
                       "SELECT Acnt_Bal, Status FROM SB_Main WHERE SB_IdNo = ?"},
                      {sbId});
}

TEST_F(GenSBTest, EveryStateIsPresentInTheNumbersReported)
{
    const SchemeCounts& sb = counts_.schemes.at("SB");
    EXPECT_EQ(sb.accounts, 5);
    EXPECT_EQ(sb.closed, 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SB_Main"), 5);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SB_Main WHERE Status = 1 AND End_TranId = 0"), 4);
    // Closed on 15/11/2026 paying out its whole balance.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SB_Main m JOIN SB_Tran t ON t.Tran_IdNo = m.End_TranId"
                              " WHERE m.Status = 3 AND t.Tran_Type = 51 AND t.Tran_Date = ? AND m.Acnt_Bal = 0",
                      {dao::Date::fromYmd(2026, 11, 15)}),
              1);
    // A year of postings at least: every account opened before November 2025.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SB_Main WHERE Start_Date > ?", {dao::Date::fromYmd(2025, 11, 15)}), 0);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SB_Main m WHERE (SELECT Count(*) FROM SB_Tran t WHERE"
                              " t.SB_IdNo = m.SB_IdNo AND t.Tran_Type IN (1, 5)) < 10"),
              0);
    // The year to 31/03/2026 credited on that day to every account.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(DISTINCT SB_IdNo) FROM SB_Tran WHERE Tran_Type = 11 AND Tran_Date = ? AND Tran_Amt > 0",
                      {dao::Date::fromYmd(2026, 3, 31)}),
              5);
    EXPECT_GT(countOf(gdbPos, "SELECT Count(*) FROM SB_Tran WHERE Tran_Type = 5"), 0);
    // The standing-instruction run adds its own rows after these were counted.
    EXPECT_EQ(sb.transactions + 2, countOf(gdbPos, "SELECT Count(*) FROM SB_Tran"));
}

TEST_F(GenSBTest, EachBalanceIsWhatItsRowsSayAndARebuildChangesNothing)
{
    // Balance: deposits and credits less withdrawals and the closing payment.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SB_Main m WHERE m.Acnt_Bal <> (SELECT Sum(CASE WHEN t.Tran_Type IN (5, 51)"
                              " THEN -t.Tran_Amt ELSE t.Tran_Amt END) FROM SB_Tran t WHERE t.SB_IdNo = m.SB_IdNo)"),
              0);
    // Every quarter carries on from the one before.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM SB_Quarter WHERE Clos_Bal <> Open_Bal + Depo_Amt - Wdrl_Amt + IntCr_Amt"), 0);
    dao::ClockScope clock(dao::Date::fromYmd(2026, 12, 15));
    dao::Recordset rs = gdbPos.openRecordset("SELECT SB_IdNo, Start_Date FROM SB_Main ORDER BY SB_IdNo", dao::RecordsetType::Snapshot);
    int seen = 0;
    for (; !rs.eof(); rs.moveNext(), ++seen) {
        const auto id = static_cast<std::int32_t>(rs.value("SB_IdNo").toLong());
        const std::vector<std::string> before = sbRowsOf(id);
        schemes::sb::CalcSBQtrInt(id, rs.value("Start_Date").toDate(), gdbPos);
        EXPECT_EQ(sbRowsOf(id), before) << "account " << id;
    }
    rs.close();
    EXPECT_EQ(seen, 5);
}

}  // namespace
}  // namespace kd::gen::testing
