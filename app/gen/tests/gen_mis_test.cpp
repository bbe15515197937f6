// The generated MIS accounts: every state in its stated number, each
// account's drawings what its deposit earned, the schedule of the last run
// finding nothing more to pay, and the same seed making the same rows.

#include "gen_fixture.h"
#include "gen_rerun.h"

#include <gen_context.h>

#include <mis/mis_rules.h>
#include <mis/records.h>
#include <mis/schedule.h>

#include <dao/format.h>

#include <map>
#include <string>
#include <vector>

namespace kd::gen::testing {
namespace {

using schemes::mis::MISAccount;

class GenMISTest : public GenTest {
protected:
    static std::vector<std::int32_t> ids(const std::string& where)
    {
        std::vector<std::int32_t> out;
        dao::Recordset rs = gdbPos.openRecordset("SELECT MIS_IdNo FROM MIS_Main WHERE " + where + " ORDER BY MIS_IdNo",
                                                 dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.field(0).value().toLong());
        rs.close();
        return out;
    }
    static MISAccount account(std::int32_t id)
    {
        MISAccount a;
        EXPECT_TRUE(MISAccount::find(gdbPos, id, a)) << id;
        return a;
    }
    static long drawings(std::int32_t id)
    {
        return countOf(gdbPos, "SELECT Count(*) FROM MIS_Tran WHERE MIS_Idno = ?", {id});
    }
    static dao::Currency drawn(std::int32_t id)
    {
        dao::Recordset rs = gdbPos.openRecordset("SELECT Sum(Tran_Amt) FROM MIS_Tran WHERE MIS_Idno = ?",
                                                 dao::RecordsetType::Snapshot, dao::opt::None, {id});
        const dao::Variant v = rs.field(0).value();
        rs.close();
        return v.isNull() ? dao::Currency() : v.toCurrency();
    }
};

TEST_F(GenMISTest, EveryStateInItsNumberAndPassed)
{
    // Five accounts at this scale: two drawing monthly, one never drawn,
    // one closed early, one paid out at maturity.
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM MIS_Main"), 5);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM MIS_Main WHERE Status = 1"), 3);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM MIS_Main WHERE Status = 3"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM MIS_Main WHERE Status = 4"), 1);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM MIS_Main WHERE Pass_Date IS NULL OR Acnt_No = '0'"), 0);
    EXPECT_EQ(countOf(gdbPos, "SELECT Count(*) FROM MIS_Main WHERE Agnt_Sno <> ?", {static_cast<std::int32_t>(made_.agencySno)}), 0);
    const SchemeCounts& c = counts_.schemes.at("MIS");
    EXPECT_EQ(c.accounts, 5);
    EXPECT_EQ(c.closed, 2);
    EXPECT_EQ(c.transactions, countOf(gdbPos, "SELECT Count(*) FROM MIS_Tran"));
    EXPECT_GT(c.transactions, 59);

    const std::vector<std::int32_t> open = ids("Status = 1");
    int neverDrawn = 0;
    for (std::int32_t id : open) neverDrawn += drawings(id) == 0 ? 1 : 0;
    EXPECT_EQ(neverDrawn, 1);

    // Paid out the day after maturity, every payout but the last drawn monthly before.
    for (std::int32_t id : ids("Status = 3")) {
        const MISAccount a = account(id);
        EXPECT_EQ(a.acMatDate, a.matDate.addDays(1)) << id;
        EXPECT_EQ(drawings(id), 59) << id;
        EXPECT_GT(a.acMatAmt, a.misAmt) << id;
    }
    // Closed early: the deposit less its deduction and what was not yet drawn.
    for (std::int32_t id : ids("Status = 4")) {
        const MISAccount a = account(id);
        EXPECT_LT(a.acMatDate, a.matDate) << id;
        EXPECT_GE(drawings(id), 12) << id;
        EXPECT_LT(a.acMatAmt, a.misAmt + schemes::mis::MISMonthlyInterest(a.passDate, a.misAmt)) << id;
    }
}

TEST_F(GenMISTest, DrawingsAreWhatTheDepositEarnedAndTheLastRunLeftNothingDue)
{
    const dao::Date lastRun = dao::Date::fromYmd(2026, 12, 5);
    for (std::int32_t id : ids("Status = 1")) {
        const MISAccount a = account(id);
        const std::optional<schemes::mis::ScheduleLine> line = schemes::mis::scheduleLine(gdbPos, id, lastRun);
        ASSERT_TRUE(line) << id;
        if (drawings(id) == 0) {
            EXPECT_TRUE(a.intDateUpto.isZero()) << id;
            EXPECT_GT(line->amount, dao::Currency()) << id;  // its interest waits for the holder
            continue;
        }
        // Every month from the pass date to the interest date paid out, no balance left.
        const int months = (a.intDateUpto.year() - a.passDate.year()) * 12 + a.intDateUpto.month() - a.passDate.month();
        EXPECT_EQ(a.intDateUpto.day(), a.passDate.day()) << id;
        EXPECT_EQ(a.intBal, dao::Currency()) << id;
        EXPECT_EQ(drawn(id), schemes::mis::MISMonthlyInterest(a.passDate, a.misAmt) * months) << id;
        EXPECT_EQ(line->amount, dao::Currency()) << id;
        EXPECT_EQ(line->withdrawalNo, drawings(id) + 1) << id;
    }
}

TEST_F(GenMISTest, TheSameSeedMakesTheSameAccounts)
{
    const std::vector<std::string> queries = {
        "SELECT MIS_IdNo, Indv_Sno, Brnc_Sno, Acnt_No, MIS_Amt, Pass_Date, Mat_Date, Status, IntDate_Upto, Int_Bal, "
        "AcMat_Date, AcMat_Amt FROM MIS_Main ORDER BY MIS_IdNo",
        "SELECT MIS_Idno, Tran_Date, Tran_Amt FROM MIS_Tran ORDER BY MIS_Idno, Tran_Date"};
    ExpectRerunRemakes(opt_, GenMIS, "MIS", 5, {"MIS_Tran", "MIS_Main"}, queries);
}

}  // namespace
}  // namespace kd::gen::testing
