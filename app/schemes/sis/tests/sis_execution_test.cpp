// Executing standing instructions between SB, PPF, RD and Daily RD accounts
// and taking them back: both postings and the execution row commit together,
// every account stays equal to its ledger, a refusal leaves nothing.
#include "sis_exec_fixture.h"

#include <dailyrd/postings.h>
#include <schemes/sb_interest.h>
#include <schemes/sb_postings.h>
#include <schemes/sis_due_list.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <cctype>
#include <functional>
#include <optional>

#include <vector>

namespace kd::schemes::sis::testing {
namespace {

namespace code = kd::data::rules::SchemeCode;

using SisExecution = SisExecTest;

// Takes a snapshot of the account, ledger and execution tables as one list of text rows, so that a
// test can compare the whole state before and after a call with a single equality. SIS_Main is not
// in the list, so a change to an instruction itself does not show in such a comparison.
std::vector<std::string> sisExecTables()
{
    std::vector<std::string> all;
    for (const auto& [t, key] : {std::pair{"SB_Main", "SB_IdNo"}, std::pair{"SB_Tran", "SB_IdNo, Tran_IdNo"},
                                 std::pair{"RD_Main", "RD_IdNo"}, std::pair{"RD_Tran", "RD_Idno, Tran_Idno"},
                                 std::pair{"PPF_Main", "PPF_Idno"}, std::pair{"DlyRD_Main", "DlyRD_IdNo"},
                                 std::pair{"DlyRD_Tran", "DlyRD_IdNo, Tran_Idno"}, std::pair{"SIS_Tran", "SIS_TranIdNo"}}) {
        // The table name in front of each row tells which table a mismatch belongs to, and keeps
        // equal-looking rows of two tables apart.
        for (std::string& row : kd::test::tableRows(kd::gdbPos, t, key)) all.push_back(std::string(t) + ": " + row);
    }
    return all;
}

// Runs four executions that together cover three kinds of source and three kinds of receiver,
// checks balances, remarks and cross-references, then undoes them and expects the starting state
// back. Every figure below is the sum of these four steps on the opening balances.
TEST_F(SisExecution, RunsFromSBPPFAndDailyRDIntoSBRDAndDailyRDAndTheirUndo)
{
    addInstruction(1, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(2, code::PPF, 600, SISSrcAction::Maturity, code::SB, 40002);
    addInstruction(3, code::DailyRD, 12, SISSrcAction::Withdrawal, code::DailyRD, 45);
    // The number 70000 is above 65535, so it does not fit in 16 bits; the check on execution 4
    // further down proves that it is stored whole.
    addInstruction(70000, code::SB, 40001, SISSrcAction::Withdrawal, code::DailyRD, 45);
    // Taken after the instructions are added and before the first execution, because the undo at
    // the end has to lead back to exactly this state.
    const auto before = sisExecTables();

    struct Step {
        std::int32_t sis;
        const char* amount;
    };
    // The index into this array is shared with the executed list, so steps[i] is the instruction
    // that made executed[i]. The undo loop depends on that pairing.
    const Step steps[] = {{1, "200"}, {2, "15000"}, {3, "300"}, {70000, "250"}};
    std::vector<std::int32_t> executed;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.sis);
        clsSISDtlNUpdt sis;
        sis.init(s.sis);
        ASSERT_TRUE(sis.found());
        // No due date is passed here, so the execution is not tied to a listed due. The assertion
        // after it ends the test at the first refusal, since the later totals need all four steps.
        const SISOutcome out = sis.SISExecute(dmy("15/06/2024"), rs(s.amount));
        ASSERT_TRUE(out.done()) << out.refusal;
        executed.push_back(out.sisTranId);
    }
    // The numbers start at 1 in an empty SIS_Tran and follow the order of execution. The checks by
    // SIS_TranIdNo below rely on this, for example 2 for the PPF maturity.
    EXPECT_EQ(executed, (std::vector<std::int32_t>{1, 2, 3, 4}));

    // SB 40001 paid 200 and 250, SB 40002 received 15000.
    EXPECT_EQ(sbStored(40001), rs("4550"));
    // 800 + 15000 = 15800; on the paying side 5000 - 200 - 250 = 4550.
    EXPECT_EQ(sbStored(40002), rs("15800"));
    // RD 500 took two whole instalments against 10/06/2024.
    EXPECT_EQ(rdStored(500), rs("700"));
    // 200 at 100 a month is two instalments, so the count goes from 5 to 7 and the next due date
    // moves two months, from 10/06 to 10/08.
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "Deno_Cnt").toLong(), 7);
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "FUP_Date").toDate(), dmy("10/08/2024"));
    // PPF 600 closed at its maturity with the amount moved.
    EXPECT_EQ(column("PPF_Main", "PPF_Idno", 600, "Acnt_Status").toLong(), 3);
    EXPECT_EQ(column("PPF_Main", "PPF_Idno", 600, "Mat_Amt").toCurrency(), rs("15000"));
    // Daily RD 12 paid 300 to 45, which also got 250 from SB.
    EXPECT_EQ(dlyStored(12), rs("700"));
    // 0 + 300 from Daily RD 12 + 250 from SB 40001 = 550, so two different kinds of source have
    // paid into the same account.
    EXPECT_EQ(dlyStored(45), rs("550"));
    // The stored balance and the one worked out from the ledger must agree on both sides. A
    // posting that updated just one of them would pass the fixed figures above or fail them, but
    // would be caught here in either case.
    for (std::int32_t id : {40001, 40002}) EXPECT_EQ(sbStored(id), sbLedger(id)) << id;
    EXPECT_EQ(rdStored(500), rdLedger(500));
    for (std::int32_t id : {12, 45}) EXPECT_EQ(dlyStored(id), dlyLedger(id)) << id;

    // The remarks name the other account and its scheme.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 12 AND Tran_Type = 5 AND "
                      "Remark = 'Deposit For 000045(Daily A/c)as per SI'"),
              1);
    // The amount of 250 picks out the deposit from SB, as account 45 also holds one of 300 from
    // Daily RD 12.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM DlyRD_Tran WHERE DlyRD_IdNo = 45 AND Tran_Amt = 250 AND "
                      "Remark = 'Maturity of SB/1(SB)as per SI'"),
              1);
    // Each execution row names the rows its postings added, in their own tables.
    struct Row {
        std::int32_t sisTran;
        const char* srcSql;
        const char* recvSql;
    };
    // Each query takes one parameter, the row number kept in SIS_Tran for that side. A PPF closure
    // is expected to record 0 as its source row, so the source query of execution 2 tests the
    // number itself: with 0 the condition holds for every row, with any other number it holds for
    // none.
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
        // At least one, not exactly one, because the condition 0 = ? of the PPF row matches all
        // four rows of SIS_Tran when it holds. The receiving side names a real ledger row and must
        // match exactly one.
        EXPECT_GE(countOf(r.srcSql, {src}), 1);
        EXPECT_EQ(countOf(r.recvSql, {recv}), 1);
    }
    EXPECT_EQ(column("SIS_Tran", "SIS_TranIdNo", 4, "SIS_IdNo").toLong(), 70000);
    EXPECT_EQ(column("SIS_Tran", "SIS_TranIdNo", 2, "SIS_AMT").toCurrency(), rs("15000"));

    // Taken back, last first, every account is as it was.
    for (size_t i = executed.size(); i-- > 0;) {
        // The loop condition tests i and then lowers it, so the body sees 3, 2, 1, 0 and the
        // unsigned index is not used after it wraps. Each undo goes through the instruction that
        // made the execution, since another one would be refused.
        clsSISDtlNUpdt sis;
        sis.init(steps[i].sis);
        const SISOutcome out = sis.SISTranDelete(executed[i]);
        EXPECT_TRUE(out.done()) << steps[i].sis << ": " << out.refusal;
    }
    // Compares whole rows, so it also covers what the balance checks do not, such as the status
    // and maturity amount of PPF 600 and the instalment count and due date of RD 500.
    EXPECT_EQ(sisExecTables(), before);
}

// In every case with a positive amount the source could afford it (5000 in SB 40001, 1000 in Daily
// RD 12), so the refusal comes from the receiving side and not from a short balance.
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
    // Case by case: 15/06/2024 is later than the end date 31/05/2024 of account 46; 150 is one and
    // a half instalments of 100; PPF is not accepted as a receiver; 49999 has no row. The last
    // case uses instruction 2 again to show that a zero amount is refused on its own account.
    const Case cases[] = {
        {1, "300", kd::schemes::dailyrd::kDlyRDEndDateRefusal},
        {2, "150", "The amount is not a whole number of instalments of RD account RD/101"},
        {3, "300", "A PPF account cannot receive a standing instruction"},
        {4, "300", "The receiving SB account is not on file"},
        {2, "0", "Invalid Amount"},
    };
    // One snapshot serves all the cases, because none of them may change anything; a trace left by
    // one case would also fail those after it.
    const auto before = sisExecTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sis);
        clsSISDtlNUpdt sis;
        sis.init(c.sis);
        const SISOutcome out = sis.SISExecute(dmy("15/06/2024"), rs(c.amount));
        EXPECT_FALSE(out.done());
        EXPECT_EQ(out.refusal, c.refusal);
        // A refused execution reports number 0, which cannot be mistaken for a real one, as those
        // start at 1.
        EXPECT_EQ(out.sisTranId, 0);
        EXPECT_EQ(sisExecTables(), before);
    }
    // Number 9 was not added. After such an init the object can still be called, and SISExecute
    // answers with a refusal instead of posting.
    clsSISDtlNUpdt missing;
    missing.init(9);
    EXPECT_FALSE(missing.found());
    EXPECT_EQ(missing.SISExecute(dmy("15/06/2024"), rs("10")).refusal, kSISNotFound);
    EXPECT_EQ(sisExecTables(), before);
}

TEST_F(SisExecution, AnSBSourcePaysOnlyWhileNormalAndOnlyWhatItHolds)
{
    // SB 40002 holds 50; a deposit of 200 on 10/06 is spent by 18/06.
    kd::gdbPos.execute("UPDATE SB_Main SET Acnt_Bal = 50, BalEdit_Amt = 50 WHERE SB_IdNo = 40002", dao::opt::FailOnError);
    // SB 40003 opens with 50 and gets its two movements through SBTranApply below, so its ledger
    // reads 250 from 10/06 and 50 from 18/06. It holds enough on the day of execution but not
    // afterwards.
    kd::gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Agnt_SNo, Indv_Sno, Brnc_SNo, Acnt_No, Start_Date, Status, "
                       "Acnt_Bal, BalEdit_Date, BalEdit_Amt) VALUES (40003, 1, 7, 1, 'SB/3', ?, 1, 50, ?, 50)",
                       dao::opt::FailOnError, {dmy("01/04/2015"), dmy("31/03/2024")});
    // Type 1 is the deposit and type 5 the withdrawal, both of 200.
    for (const auto& [type, day] : {std::pair{1, "10/06/2024"}, std::pair{5, "18/06/2024"}}) {
        sb::SBTran t;
        t.sbIdNo = 40003;
        t.tranType = static_cast<std::uint8_t>(type);
        t.tranDate = dmy(day);
        t.tranAmt = rs("200");
        sb::SBTranApply(t);
    }
    addInstruction(1, code::SB, 40002, SISSrcAction::Withdrawal, code::SB, 40001);
    addInstruction(2, code::SB, 40003, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(3, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(4, code::SB, 40001, SISSrcAction::Withdrawal, code::SB, 40002);
    struct Case {
        const char* what;
        // Statements run just before the case. Their effect stays for the cases after it, which is
        // why the last case first sets SB 40001 back to status 1.
        std::vector<const char*> setup;
        std::int32_t sis;
        const char* amount;
        const char* refusal;
    };
    // First case: 50 - 100 = -50 on the day itself. Second case: 250 - 100 = 150 on 15/06 is fine,
    // but after the withdrawal of 200 on 18/06 the balance would be -50, so the refusal names that
    // later day. A check of the balance on the execution day alone would let it through.
    const Case cases[] = {
        {"more than the balance", {}, 1, "100", "Balance would fall below 0 on 15/06/2024 (-50.00)"},
        {"a later day below 0", {}, 2, "100", "Balance would fall below 0 on 18/06/2024 (-50.00)"},
        {"matured source", {"UPDATE SB_Main SET Status = 3 WHERE SB_IdNo = 40001"}, 3, "100", "Status is :Matured"},
        {"matured receiver",
         {"UPDATE SB_Main SET Status = 1 WHERE SB_IdNo = 40001", "UPDATE SB_Main SET Status = 3 WHERE SB_IdNo = 40002"},
         4, "100", "Receiving A/c: Status is :Matured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* sql : c.setup) kd::gdbPos.execute(sql, dao::opt::FailOnError);
        // Taken after the setup statements, so that their own changes of status are not counted
        // against the execution.
        const auto before = sisExecTables();
        clsSISDtlNUpdt sis;
        sis.init(c.sis);
        const SISOutcome out = sis.SISExecute(dmy("15/06/2024"), rs(c.amount));
        EXPECT_EQ(out.refusal, c.refusal);
        EXPECT_EQ(sisExecTables(), before);
    }
    // What it holds it pays: 50 of SB/2 leaves it at 0.
    kd::gdbPos.execute("UPDATE SB_Main SET Status = 1", dao::opt::FailOnError);
    clsSISDtlNUpdt all;
    all.init(1);
    EXPECT_TRUE(all.SISExecute(dmy("15/06/2024"), rs("50")).done());
    EXPECT_EQ(sbStored(40002), rs("0"));
    EXPECT_EQ(sbStored(40001), rs("5050"));
    // The same object is executed a second time without another init, and must see the balance of
    // 0 that its first execution left. Just the start of the text is compared, as the date and the
    // shortfall follow it.
    EXPECT_TRUE(all.SISExecute(dmy("15/06/2024"), rs("0.01")).refusal.starts_with("Balance would fall below 0"));
    EXPECT_EQ(sbStored(40002), rs("0"));
}

// Executions sharing one SB run, as the run window's do: each posts as it
// would on its own, and one refused in the middle takes back only itself.
TEST_F(SisExecution, ExecutionsSharingAnSBRunPostAsEachOnItsOwn)
{
    // The instructions are chosen so that SB 40001 pays, would receive, and pays again within one
    // run. The refused one sits in the middle, between two that touch the same account.
    addInstruction(1, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(2, code::SB, 40002, SISSrcAction::Withdrawal, code::SB, 40001);
    addInstruction(3, code::SB, 40001, SISSrcAction::Withdrawal, code::SB, 40002);
    std::vector<std::string> refusals;
    // One transaction encloses all three executions. A refusal comes back as text and does not end
    // the lambda, so the loop goes on and the accepted executions are kept.
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        sb::SBInterestRun run;
        for (const auto& [id, amount] : {std::pair{1, "200"}, std::pair{2, "1000"}, std::pair{3, "250"}}) {
            // Each instruction gets its own object, while the run is shared by reference, so
            // whatever the run holds about an SB account has to be right after a posting and after
            // a refusal alike.
            clsSISDtlNUpdt sis(run);
            sis.init(id);
            refusals.push_back(sis.SISExecute(dmy("15/06/2024"), rs(amount)).refusal);
        }
    });
    // The middle one asks 1000 of an account that holds 800, which would leave -200. An empty text
    // means the execution was done.
    EXPECT_EQ(refusals, (std::vector<std::string>{"", "Balance would fall below 0 on 15/06/2024 (-200.00)", ""}));
    // SB 40001 paid 200 and 250; SB 40002, holding 800, received 250.
    EXPECT_EQ(sbStored(40001), rs("4550"));
    // 800 + 250 = 1050: nothing of the refused 1000 was taken from this account.
    EXPECT_EQ(sbStored(40002), rs("1050"));
    for (std::int32_t id : {40001, 40002}) EXPECT_EQ(sbStored(id), sbLedger(id)) << id;
    // RD 500 took two instalments against 10/06/2024.
    EXPECT_EQ(rdStored(500), rs("700"));
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "Deno_Cnt").toLong(), 7);
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "FUP_Date").toDate(), dmy("10/08/2024"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SIS_Tran"), 2);
}

// In a run, an instruction whose receiving posting is refused after its
// source was paid leaves none of its rows; the others stand as posted.
TEST_F(SisExecution, AnInstructionFailingInARunLeavesOnlyTheOthersPosted)
{
    addInstruction(1, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(2, code::SB, 40002, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(3, code::SB, 40001, SISSrcAction::Withdrawal, code::SB, 40002);
    std::vector<std::string> refusals;
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        sb::SBInterestRun run;
        // Statements kept for the whole run and handed to each object along with the SB run. They
        // are declared inside the lambda and so are gone when it returns.
        SISRunStatements kept(kd::gdbPos);
        // SB 40002 holds 800 and can pay 150, so the withdrawal passes its own checks; the refusal
        // comes from the RD side, which takes multiples of 100.
        for (const auto& [id, amount] : {std::pair{1, "200"}, std::pair{2, "150"}, std::pair{3, "250"}}) {
            clsSISDtlNUpdt sis(run, kept);
            sis.init(id);
            refusals.push_back(sis.SISExecute(dmy("15/06/2024"), rs(amount)).refusal);
        }
    });
    EXPECT_EQ(refusals,
              (std::vector<std::string>{"", "The amount is not a whole number of instalments of RD account RD/101", ""}));
    // The refused execution took back its own part inside the outer transaction. No transaction
    // level may be left open by that once the run has ended.
    EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
    // SB 40002 (800) paid nothing for the refused one and received 250.
    EXPECT_EQ(sbStored(40001), rs("4550"));
    // 800 + 250 = 1050. Had the refused withdrawal of 150 stayed, this would be 900.
    EXPECT_EQ(sbStored(40002), rs("1050"));
    for (std::int32_t id : {40001, 40002}) EXPECT_EQ(sbStored(id), sbLedger(id)) << id;
    // Of the refused one's withdrawal from 40002 on 15/06 nothing is left.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SB_Tran WHERE SB_IdNo = 40002 AND Tran_Type = 5 AND Tran_Date >= ?",
                      {dmy("15/06/2024")}),
              0);
    EXPECT_EQ(rdStored(500), rs("700"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SIS_Tran"), 2);
    // The refused execution has no row of its own. Its number 2 is free again and goes to
    // instruction 3, so the numbers in SIS_Tran stay without a gap.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SIS_Tran WHERE SIS_IdNo = 2"), 0);
    // The run's kept statements draw the refused one's number again for the next.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SIS_Tran WHERE (SIS_TranIdNo = 1 AND SIS_IdNo = 1 AND SIS_AMT = 200)"
                      " OR (SIS_TranIdNo = 2 AND SIS_IdNo = 3 AND SIS_AMT = 250 AND Src_SchmIdNo = 40001"
                      " AND Recv_SchmIdNo = 40002)"),
              2);
}

// In a run, an RD account paid by two instructions: the second deposit is
// taken on the due date and totals the first one left, as read by the run.
TEST_F(SisExecution, ASecondDepositInARunCountsTheFirst)
{
    addInstruction(1, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(2, code::SB, 40002, SISSrcAction::Withdrawal, code::RD, 500);
    std::vector<std::string> refusals;
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        sb::SBInterestRun run;
        SISRunStatements kept(kd::gdbPos);
        // The amounts differ so that the result shows whether the second deposit started from the
        // first one's totals: 500 + 200 + 100 = 800, while a second deposit based on the opening
        // figures would store 600 and a due date of 10/07.
        for (const auto& [id, amount] : {std::pair{1, "200"}, std::pair{2, "100"}}) {
            clsSISDtlNUpdt sis(run, kept);
            sis.init(id);
            refusals.push_back(sis.SISExecute(dmy("15/06/2024"), rs(amount)).refusal);
        }
    });
    EXPECT_EQ(refusals, (std::vector<std::string>{"", ""}));
    // 500 and three instalments: due 10/06 paid with 10/07, then 10/08.
    EXPECT_EQ(rdStored(500), rs("800"));
    EXPECT_EQ(rdStored(500), rdLedger(500));
    // Five instalments paid before, two from the first instruction and one from the second make 8;
    // three months on from 10/06 the next due date is 10/09.
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "Deno_Cnt").toLong(), 8);
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "FUP_Date").toDate(), dmy("10/09/2024"));
    // Both deposits carry the same date and still have to be two ledger rows, one for each
    // instruction.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM RD_Tran WHERE RD_Idno = 500 AND Tran_Date = ?", {dmy("15/06/2024")}),
              2);
}

// Each case lists the same due through two connections, executes it through the first and then
// tries it through the second. The listed due date passed to SISExecute is what lets the second
// attempt be recognised as out of date.
TEST_F(SisExecution, ADueExecutedAtTwoDesksIsPostedOnce)
{
    addInstruction(1, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(2, code::DailyRD, 12, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(3, code::PPF, 600, SISSrcAction::Maturity, code::SB, 40002);
    // A second workspace on the same file stands for the other desk: it has its own connection and
    // sees what gdbPos has committed.
    dao::Database other =
        dao::Engine::instance().createWorkspace().openDatabase(dir_.path().toStdString() + "/POS01.QDW");
    struct Case {
        const char* what;
        std::int32_t here;   // executed at this desk first
        std::int32_t there;  // then at the other, on the due it had listed
        const char* amount;
        const char* due;
        const char* refusal;
    };
    // The cases build on each other and must keep this order. The first pays the June instalment,
    // which makes 10/07 the due date that the second lists. There the other desk uses a different
    // instruction, so the answer is that the due is gone and not that it was already executed. The
    // third gives the same instruction twice on a PPF maturity.
    const Case cases[] = {
        {"the same instalment twice", 1, 1, "100", "10/06/2024", "Already executed on 15/06/2024"},
        {"RD/101's July instalment, paid by SB/1", 1, 2, "100", "10/07/2024", "No longer due on 10/07/2024"},
        {"the PPF maturity twice", 3, 3, "250000", "31/03/2024", "Already executed on 15/06/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both desks list the due before either executes it.
        const std::optional<dao::Date> listedHere = SISDueDateNow(c.here);
        const std::optional<dao::Date> listedThere = SISDueDateNow(c.there, other);
        ASSERT_EQ(listedHere, dmy(c.due));
        ASSERT_EQ(listedThere, dmy(c.due));
        clsSISDtlNUpdt here;
        here.init(c.here);
        ASSERT_TRUE(here.SISExecute(dmy("15/06/2024"), rs(c.amount), listedHere).done());
        // Taken between the two attempts, so the comparison shows that the second added nothing to
        // what the first had posted.
        const auto after = sisExecTables();
        clsSISDtlNUpdt there(other);
        there.init(c.there);
        const SISOutcome out = there.SISExecute(dmy("15/06/2024"), rs(c.amount), listedThere);
        EXPECT_EQ(out.refusal, c.refusal);
        EXPECT_EQ(sisExecTables(), after);
    }
    // One instalment each for June and July, one credit of the maturity.
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "FUP_Date").toDate(), dmy("10/08/2024"));
    EXPECT_EQ(rdStored(500), rs("700"));
    // 5000 less two instalments of 100, although four attempts were made to pay RD 500; Daily RD
    // 12 paid none of them.
    EXPECT_EQ(sbStored(40001), rs("4800"));
    EXPECT_EQ(sbStored(40002), rs("250800"));
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SIS_Tran"), 3);

    // Without a listing the closure itself refuses a PPF account paid out already.
    clsSISDtlNUpdt again;
    // This call passes no listed due date, unlike those in the loop, so the refusal text is a
    // different one.
    again.init(3);
    EXPECT_EQ(again.SISExecute(dmy("15/06/2024"), rs("250000")).refusal,
              "Only a running account can be closed; this one is Matured.");
    EXPECT_EQ(sbStored(40002), rs("250800"));
    other.close();
}

// Here the due is changed by something other than an execution. Each case lists it, makes the
// change, and then executes with the date that was listed.
TEST_F(SisExecution, ADueThatChangedSinceItWasListedIsRefused)
{
    addInstruction(1, code::PPF, 600, SISSrcAction::Maturity, code::SB, 40002);
    addInstruction(2, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500);
    addInstruction(3, code::DailyRD, 12, SISSrcAction::Withdrawal, code::RD, 500);
    struct Case {
        const char* what;
        std::int32_t sis;
        const char* due;
        // A function and not an SQL text, because the first case closes the PPF account through
        // PPFCloseApply while the others run a statement.
        std::function<void()> meanwhile;
        const char* refusal;
    };
    // The first case closes the account with 240000. The second puts instruction 2 out of force,
    // so the third needs its own instruction on the same RD account; the due there is still 10/06,
    // as the second case paid nothing.
    const Case cases[] = {
        {"source closed at its own window", 1, "31/03/2024",
         [&] { kd::data::rules::PPFCloseApply(600, dmy("10/06/2024"), rs("240000")); },
         "The source account PPF/6 is closed"},
        {"instruction no longer in force", 2, "10/06/2024",
         [] { kd::gdbPos.execute("UPDATE SIS_Main SET Status = 2 WHERE SIS_IdNo = 2", dao::opt::FailOnError); },
         "No longer due on 10/06/2024"},
        {"instalment paid at the counter", 3, "10/06/2024",
         [&] {
             // Moving the due date in RD_Main is enough for this case, since the due is worked out
             // from there; no ledger row is added.
             kd::gdbPos.execute("UPDATE RD_Main SET FUP_Date = ? WHERE RD_IdNo = 500", dao::opt::FailOnError,
                                {dmy("10/07/2024")});
         },
         "No longer due on 10/06/2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<dao::Date> listed = SISDueDateNow(c.sis);
        ASSERT_EQ(listed, dmy(c.due));
        c.meanwhile();
        // Taken after the change, so that the test measures the refused execution alone.
        const auto before = sisExecTables();
        clsSISDtlNUpdt sis;
        sis.init(c.sis);
        // The amount of 100 serves all three cases, the PPF one too, because the refusal is
        // expected to come from the due and not from the amount.
        EXPECT_EQ(sis.SISExecute(dmy("15/06/2024"), rs("100"), listed).refusal, c.refusal);
        EXPECT_EQ(sisExecTables(), before);
    }
    // The maturity amount is still the 240000 of the closure, not the 100 of the refused
    // execution.
    EXPECT_EQ(column("PPF_Main", "PPF_Idno", 600, "Mat_Amt").toCurrency(), rs("240000"));
}

// The window executes the rows it listed, each as the instruction stands at
// that moment: one changed or gone since the listing is taken as it is now.
struct ListedCase {
    // Also the source of the test's name, so it must stay different from the other cases once
    // blanks and punctuation are removed.
    const char* what;
    const char* meanwhile;  // run between the listing and the execution; "" for nothing
    const char* refusal;
    const char* sb1;  // SB/1, SB/2 and RD/101 afterwards
    const char* sb2;
    const char* rd;
    const char* rdNextDue;
};

// Each case alone and as one of a run (the bench's and the window's), whose
// kept statements read the instruction again.
class SisListedExecution : public SisExecTest,
                           public ::testing::WithParamInterface<std::tuple<ListedCase, bool>> {};

// The row is loaded first and the instruction changed afterwards, so the row and the table
// disagree when the execution starts. The table has to win for the source account and the status,
// while the amount and the due date passed in come from the row.
TEST_P(SisListedExecution, TakesTheInstructionAsItStandsWhenExecuted)
{
    const auto& [c, inRun] = GetParam();
    addInstruction(1, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500);
    // addInstruction stores an amount of 0. The execution below takes its amount from the listed
    // row, so the instruction needs a real one: 100, one instalment of RD 500.
    kd::gdbPos.execute("UPDATE SIS_Main SET SIS_AMT = 100 WHERE SIS_IdNo = 1", dao::opt::FailOnError);
    const std::vector<SISDueRow> rows = LoadDueInstructions(SISExeSelectionFor(dmy("20/06/2024")));
    // An assertion and not an expectation, because front() on an empty vector is undefined.
    ASSERT_EQ(rows.size(), 1u);
    const SISDueRow& row = rows.front();
    EXPECT_EQ(row.srcId, 40001);
    EXPECT_EQ(row.recvId, 500);
    EXPECT_EQ(row.srcAcntNo, "SB/1");
    EXPECT_EQ(row.recvAcntNo, "RD/101");
    EXPECT_EQ(row.dueDate, dmy("10/06/2024"));
    if (*c.meanwhile) kd::gdbPos.execute(c.meanwhile, dao::opt::FailOnError);

    // Declared outside both branches, as the one for a run assigns it inside the lambda.
    SISOutcome out;
    if (inRun) {
        dao::inTransaction(kd::gdbPos.workspace(), [&] {
            sb::SBInterestRun run;
            SISRunStatements kept(kd::gdbPos);
            // The kept reading is prepared by an instruction before this one.
            ASSERT_FALSE(kept.inForce(99));
            clsSISDtlNUpdt sis(run, kept);
            // Init with the row and not the number, as the run window does; the row still holds
            // the source account as it was listed.
            sis.init(row);
            out = sis.SISExecute(dmy("20/06/2024"), row.amount, row.dueDate);
        });
    } else {
        clsSISDtlNUpdt sis;
        sis.init(row);
        out = sis.SISExecute(dmy("20/06/2024"), row.amount, row.dueDate);
    }
    EXPECT_EQ(out.refusal, c.refusal);
    // For the case drawn from SB/2 this must stay at 5000 even though the row names 40001, and
    // SB/2 goes from 800 to 700.
    EXPECT_EQ(sbStored(40001), rs(c.sb1));
    EXPECT_EQ(sbStored(40002), rs(c.sb2));
    EXPECT_EQ(rdStored(500), rs(c.rd));
    EXPECT_EQ(column("RD_Main", "RD_IdNo", 500, "FUP_Date").toDate(), dmy(c.rdNextDue));
    for (std::int32_t id : {40001, 40002}) EXPECT_EQ(sbStored(id), sbLedger(id)) << id;
    // An empty refusal text starts with the terminating zero, which counts as false, so a
    // successful case expects one execution row and a refused one none.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM SIS_Tran"), *c.refusal ? 0 : 1);
}

// Four cases, each with false and true for the run, give eight tests.
INSTANTIATE_TEST_SUITE_P(
    Cases, SisListedExecution,
    ::testing::Combine(
        ::testing::Values(
            ListedCase{"as listed", "", "", "4900", "800", "600", "10/07/2024"},
            ListedCase{"drawn from SB/2 since", "UPDATE SIS_Main SET Src_SchmIdNo = 40002 WHERE SIS_IdNo = 1", "",
                       "5000", "700", "600", "10/07/2024"},
            ListedCase{"no longer in force", "UPDATE SIS_Main SET Status = 2 WHERE SIS_IdNo = 1",
                       "No longer due on 10/06/2024", "5000", "800", "500", "10/06/2024"},
            ListedCase{"deleted since", "DELETE FROM SIS_Main WHERE SIS_IdNo = 1", kSISNotFound, "5000", "800",
                       "500", "10/06/2024"}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ListedCase, bool>>& i) {
        std::string name;
        // GoogleTest does not accept blanks or punctuation in these names, so just letters and
        // digits are kept: "drawn from SB/2 since" becomes drawnfromSB2since. The cast is needed
        // because isalnum is undefined for negative char values.
        for (const char* p = std::get<0>(i.param).what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        // The suffix keeps the two variants of a case apart, as names within a suite must be
        // unique.
        return name + (std::get<1>(i.param) ? "InARun" : "");
    });

// The two instructions move money between the same two accounts in opposite directions, so
// matching accounts alone do not make an execution the instruction's own.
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
    // Execution 1 exists but was made by instruction 1. The next check covers the other way to
    // fail: instruction 1 asks for execution 2, which does not exist. Both get the same refusal.
    EXPECT_EQ(second.SISTranDelete(1).refusal, kSISInvalidDelete);
    EXPECT_EQ(first.SISTranDelete(2).refusal, kSISInvalidDelete);
    EXPECT_EQ(sisExecTables(), after);
}

// Covers the two checks made when someone pays out or deletes a maturity by hand. Callbacks stand
// in for the user and count how often a question or a notice appears.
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
    // A normal PPF account with a maturity instruction asks, and the answer decides. One matured
    // by an instruction is blocked with a notice, although the prepared answer is yes. One matured
    // by hand passes silently. The SB and RD cases have no as their prepared answer and are still
    // allowed, which proves that nothing was asked.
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
        if (asked) { EXPECT_EQ(prompt, "Standing Instruction defined for the a/c maturity!!!...Continue??"); }
    }

    // Deleting a maturity by hand asks only when an instruction made it.
    int asked = 0;
    // Answers no, so a result of true further down can come only from the question not being
    // asked.
    const auto no = [&](const std::string& title, const std::string& p) {
        ++asked;
        EXPECT_EQ(title, "Are You Sure ? ");
        EXPECT_EQ(p, "Maturity is done through Standing Instruction...!!..Continue..??");
        return false;
    };
    clsSISDtlNUpdt ppf;
    // The object is set up once, before the flag is changed twice. The differing answers show that
    // bMat_BySIS is read at each call and not kept from init.
    ppf.init(1);
    kd::gdbPos.execute("UPDATE PPF_Main SET bMat_BySIS = -1", dao::opt::FailOnError);
    EXPECT_FALSE(ppf.ValidateManualDeletionForSource(no));
    EXPECT_EQ(asked, 1);
    kd::gdbPos.execute("UPDATE PPF_Main SET bMat_BySIS = 0", dao::opt::FailOnError);
    // The counter is compared again at the end: still 1, so neither this call nor the one for an
    // SB source asked anything.
    EXPECT_TRUE(ppf.ValidateManualDeletionForSource(no));
    clsSISDtlNUpdt sb;
    sb.init(2);
    EXPECT_TRUE(sb.ValidateManualDeletionForSource(no));
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace kd::schemes::sis::testing
