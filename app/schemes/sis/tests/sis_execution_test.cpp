// Executing standing instructions between SB, PPF, RD and Daily RD accounts
// and taking them back: both postings and the execution row commit together,
// every account stays equal to its ledger, a refusal leaves nothing.
#include "sis_exec_fixture.h"

#include <dailyrd/postings.h>

#include <kd/data/rules_codes.h>

#include <vector>

namespace kd::schemes::sis::testing {
namespace {

namespace code = kd::data::rules::SchemeCode;

using SisExecution = SisExecTest;

std::vector<std::string> sisExecTables()
{
    std::vector<std::string> all;
    for (const auto& [t, key] : {std::pair{"SB_Main", "SB_IdNo"}, std::pair{"SB_Tran", "SB_IdNo, Tran_IdNo"},
                                 std::pair{"RD_Main", "RD_IdNo"}, std::pair{"RD_Tran", "RD_Idno, Tran_Idno"},
                                 std::pair{"PPF_Main", "PPF_Idno"}, std::pair{"DlyRD_Main", "DlyRD_IdNo"},
                                 std::pair{"DlyRD_Tran", "DlyRD_IdNo, Tran_Idno"}, std::pair{"SIS_Tran", "SIS_TranIdNo"}}) {
        for (std::string& row : kd::test::tableRows(kd::gdbPos, t, key)) all.push_back(std::string(t) + ": " + row);
    }
    return all;
}

TEST_F(SisExecution, RunsFromSBPPFAndDailyRDIntoSBRDAndDailyRDAndTheirUndo)
{
    addInstruction(1, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(2, code::PPF, 600, SISSrcAction::Maturity, code::SB, 40002);
    addInstruction(3, code::DailyRD, 12, SISSrcAction::Withdrawal, code::DailyRD, 45);
    addInstruction(70000, code::SB, 40001, SISSrcAction::Withdrawal, code::DailyRD, 45);
    const auto before = sisExecTables();

    struct Step {
        std::int32_t sis;
        const char* amount;
    };
    const Step steps[] = {{1, "200"}, {2, "15000"}, {3, "300"}, {70000, "250"}};
    std::vector<std::int32_t> executed;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.sis);
        clsSISDtlNUpdt sis;
        sis.init(s.sis);
        ASSERT_TRUE(sis.found());
        const SISOutcome out = sis.SISExecute(dmy("15/06/2024"), rs(s.amount));
        ASSERT_TRUE(out.done()) << out.refusal;
        executed.push_back(out.sisTranId);
    }
    EXPECT_EQ(executed, (std::vector<std::int32_t>{1, 2, 3, 4}));

    // SB 40001 paid 200 and 250, SB 40002 received 15000.
    EXPECT_EQ(sbStored(40001), rs("4550"));
    EXPECT_EQ(sbStored(40002), rs("15800"));
    // RD 500 took two whole instalments against 10/06/2024.
    EXPECT_EQ(rdStored(500), rs("700"));
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "Deno_Cnt").toLong(), 7);
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "FUP_Date").toDate(), dmy("10/08/2024"));
    // PPF 600 closed at its maturity with the amount moved.
    EXPECT_EQ(column("PPF_Main", "PPF_Idno", 600, "Acnt_Status").toLong(), 3);
    EXPECT_EQ(column("PPF_Main", "PPF_Idno", 600, "Mat_Amt").toCurrency(), rs("15000"));
    // Daily RD 12 paid 300 to 45, which also got 250 from SB.
    EXPECT_EQ(dlyStored(12), rs("700"));
    EXPECT_EQ(dlyStored(45), rs("550"));
    for (std::int32_t id : {40001, 40002}) EXPECT_EQ(sbStored(id), sbLedger(id)) << id;
    EXPECT_EQ(rdStored(500), rdLedger(500));
    for (std::int32_t id : {12, 45}) EXPECT_EQ(dlyStored(id), dlyLedger(id)) << id;

    // The remarks name the other account and its scheme.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 12 AND Tran_Type = 5 AND "
                      "Remark = 'Deposit For 000045(Daily A/c)as per SI'"),
              1);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 45 AND Tran_Amt = 250 AND "
                      "Remark = 'Maturity of SB/1(SB)as per SI'"),
              1);
    // Each execution row names the rows its postings added, in their own tables.
    struct Row {
        std::int32_t sisTran;
        const char* srcSql;
        const char* recvSql;
    };
    const Row rows[] = {
        {1, "SELECT Count(*) AS N FROM SB_Tran WHERE SB_IdNo = 40001 AND Tran_Type = 5 AND Tran_Amt = 200 AND Tran_IdNo = ?",
         "SELECT Count(*) AS N FROM RD_Tran WHERE RD_Idno = 500 AND Tran_Amt = 200 AND Tran_Idno = ?"},
        {2, "SELECT Count(*) AS N FROM SIS_Tran WHERE 0 = ?",
         "SELECT Count(*) AS N FROM SB_Tran WHERE SB_IdNo = 40002 AND Tran_Type = 1 AND Tran_Amt = 15000 AND Tran_IdNo = ?"},
        {3, "SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 12 AND Tran_Amt = 300 AND Tran_Idno = ?",
         "SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 45 AND Tran_Amt = 300 AND Tran_Idno = ?"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.sisTran);
        const dao::Variant src = column("SIS_Tran", "SIS_TranIdNo", r.sisTran, "SrcSchm_TranId");
        const dao::Variant recv = column("SIS_Tran", "SIS_TranIdNo", r.sisTran, "RecvSchm_TranId");
        EXPECT_GE(countOf(r.srcSql, {src}), 1);
        EXPECT_EQ(countOf(r.recvSql, {recv}), 1);
    }
    EXPECT_EQ(column("SIS_Tran", "SIS_TranIdNo", 4, "SIS_IdNo").toLong(), 70000);
    EXPECT_EQ(column("SIS_Tran", "SIS_TranIdNo", 2, "SIS_AMT").toCurrency(), rs("15000"));

    // Taken back, last first, every account is as it was.
    for (size_t i = executed.size(); i-- > 0;) {
        clsSISDtlNUpdt sis;
        sis.init(steps[i].sis);
        const SISOutcome out = sis.SISTranDelete(executed[i]);
        EXPECT_TRUE(out.done()) << steps[i].sis << ": " << out.refusal;
    }
    EXPECT_EQ(sisExecTables(), before);
}

TEST_F(SisExecution, ARefusedReceivingPostingLeavesTheSourceUntouched)
{
    addInstruction(1, code::SB, 40001, SISSrcAction::Withdrawal, code::DailyRD, 46);  // ended 31/05/2024
    addInstruction(2, code::DailyRD, 12, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(3, code::SB, 40001, SISSrcAction::Withdrawal, code::PPF, 600);
    addInstruction(4, code::SB, 40001, SISSrcAction::Withdrawal, code::SB, 49999);  // no such account
    struct Case {
        std::int32_t sis;
        const char* amount;
        std::string refusal;
    };
    const Case cases[] = {
        {1, "300", kd::data::rules::kDlyRDEndDateRefusal},
        {2, "150", "The amount is not a whole number of instalments of RD account RD/101"},
        {3, "300", "A PPF account cannot receive a standing instruction"},
        {4, "300", "The receiving SB account is not on file"},
        {2, "0", "Invalid Amount"},
    };
    const auto before = sisExecTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sis);
        clsSISDtlNUpdt sis;
        sis.init(c.sis);
        const SISOutcome out = sis.SISExecute(dmy("15/06/2024"), rs(c.amount));
        EXPECT_FALSE(out.done());
        EXPECT_EQ(out.refusal, c.refusal);
        EXPECT_EQ(out.sisTranId, 0);
        EXPECT_EQ(sisExecTables(), before);
    }
    clsSISDtlNUpdt missing;
    missing.init(9);
    EXPECT_FALSE(missing.found());
    EXPECT_EQ(missing.SISExecute(dmy("15/06/2024"), rs("10")).refusal, kSISNotFound);
    EXPECT_EQ(sisExecTables(), before);
}

TEST_F(SisExecution, UndoOfAnotherInstructionsExecutionIsAnInvalidDelete)
{
    addInstruction(1, code::SB, 40001, SISSrcAction::Withdrawal, code::SB, 40002);
    addInstruction(2, code::SB, 40002, SISSrcAction::Withdrawal, code::SB, 40001);
    clsSISDtlNUpdt first;
    first.init(1);
    ASSERT_TRUE(first.SISExecute(dmy("15/06/2024"), rs("100")).done());
    const auto after = sisExecTables();
    clsSISDtlNUpdt second;
    second.init(2);
    EXPECT_EQ(second.SISTranDelete(1).refusal, kSISInvalidDelete);
    EXPECT_EQ(first.SISTranDelete(2).refusal, kSISInvalidDelete);
    EXPECT_EQ(sisExecTables(), after);
}

TEST_F(SisExecution, ChecksBeforeAPayoutByHand)
{
    addInstruction(1, code::PPF, 600, SISSrcAction::Maturity, code::SB, 40002);
    addInstruction(2, code::SB, 40001, SISSrcAction::Withdrawal, code::SB, 40002);
    addInstruction(3, code::RD, 500, SISSrcAction::Withdrawal, code::SB, 40002);
    struct Case {
        const char* what;
        std::int32_t sis;
        const char* setup;  // applied to PPF 600 first
        bool answer;        // the user's answer when asked
        bool allowed;
        int questions;
        int notices;
    };
    const Case cases[] = {
        {"normal PPF, yes", 1, "UPDATE PPF_Main SET Acnt_Status = 1, bMat_BySIS = 0", true, true, 1, 0},
        {"normal PPF, no", 1, "UPDATE PPF_Main SET Acnt_Status = 1", false, false, 1, 0},
        {"matured by an instruction", 1, "UPDATE PPF_Main SET Acnt_Status = 3, bMat_BySIS = -1", true, false, 0, 1},
        {"matured by hand", 1, "UPDATE PPF_Main SET Acnt_Status = 3, bMat_BySIS = 0", true, true, 0, 0},
        {"SB withdrawal", 2, "UPDATE PPF_Main SET Acnt_Status = 1", false, true, 0, 0},
        {"RD withdrawal", 3, "UPDATE PPF_Main SET Acnt_Status = 1", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kd::gdbPos.execute(c.setup, dao::opt::FailOnError);
        clsSISDtlNUpdt sis;
        sis.init(c.sis);
        int asked = 0;
        int told = 0;
        std::string prompt;
        const bool allowed = sis.ValidateManualExectionForSource(
            [&](const std::string&, const std::string& p) { ++asked; prompt = p; return c.answer; },
            [&](const std::string& m) { ++told; EXPECT_EQ(m, kSISMaturityDoneBySI); });
        EXPECT_EQ(allowed, c.allowed);
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(told, c.notices);
        if (asked) EXPECT_EQ(prompt, "Standing Instruction defined for the a/c maturity!!!...Continue??");
    }

    // Deleting a maturity by hand asks only when an instruction made it.
    int asked = 0;
    const auto no = [&](const std::string& title, const std::string& p) {
        ++asked;
        EXPECT_EQ(title, "Are You Sure ? ");
        EXPECT_EQ(p, "Maturity is done through Standing Instruction...!!..Continue..??");
        return false;
    };
    clsSISDtlNUpdt ppf;
    ppf.init(1);
    kd::gdbPos.execute("UPDATE PPF_Main SET bMat_BySIS = -1", dao::opt::FailOnError);
    EXPECT_FALSE(ppf.ValidateManualDeletionForSource(no));
    EXPECT_EQ(asked, 1);
    kd::gdbPos.execute("UPDATE PPF_Main SET bMat_BySIS = 0", dao::opt::FailOnError);
    EXPECT_TRUE(ppf.ValidateManualDeletionForSource(no));
    clsSISDtlNUpdt sb;
    sb.init(2);
    EXPECT_TRUE(sb.ValidateManualDeletionForSource(no));
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace kd::schemes::sis::testing
