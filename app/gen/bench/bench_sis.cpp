// Standing instructions at the size of a large agency: this month's run
// over every instruction due, through the program's own listing and
// execution (one transaction for the run), on a copy of the generated
// agency. The generator leaves few instructions, so each copy first gets
// more, plain rows of SIS_Main from savings accounts to RD accounts due this
// month that have none (a few thousand at full size, a handful small).

#include "scheme_bench.h"

#include <schemes/sis_due_list.h>
#include <schemes/sis_execution.h>

#include <kd/data/rules_codes.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

using namespace kd::schemes::sis;
namespace code = kd::data::rules::SchemeCode;

long gLayerDue = 0, gLayerDone = 0;

dao::Date runMonth()
{
    const dao::Date asOf = kd::gen::DefaultAsOf().dateOnly();
    return dao::Date::fromYmd(asOf.year(), asOf.month(), 1);
}

// Each savings account (the richest first) paired with one RD account due
// this month by asOf, neither in an instruction yet: one instruction a pair.
void addInstructions(long most)
{
    const dao::Date asOf = kd::gen::DefaultAsOf().dateOnly();
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        kd::gdbPos.execute(
            "WITH sb AS (SELECT SB_IdNo AS id, Indv_Sno AS indv, row_number() OVER (ORDER BY Acnt_Bal DESC, SB_IdNo) AS n "
            "FROM SB_Main WHERE Status = 1 AND Acnt_Bal >= 5000 AND SB_IdNo NOT IN "
            "(SELECT Src_SchmIdNo FROM SIS_Main WHERE Src_Schm = ?)), "
            "rd AS (SELECT RD_IdNo AS id, Indv_Sno AS indv, Deno_Amt AS amt, row_number() OVER (ORDER BY RD_IdNo) AS n "
            "FROM RD_Main WHERE Status = 1 AND FUP_Date >= ? AND FUP_Date <= ? AND RD_IdNo NOT IN "
            "(SELECT Recv_SchmIdNo FROM SIS_Main WHERE Recv_Schm = ?)) "
            "INSERT INTO SIS_Main (SIS_IdNo, Src_Schm, Src_SchmIdNo, Src_Action, Src_IndvSno, Recv_Schm, Recv_SchmIdNo, "
            "Recv_IndvSno, Status, Start_Date, SIS_AMT, bExist_Amt) "
            "SELECT (SELECT IFNULL(Max(SIS_IdNo), 0) FROM SIS_Main) + sb.n, ?, sb.id, ?, sb.indv, ?, rd.id, rd.indv, 1, ?, "
            "rd.amt, 0 FROM sb INNER JOIN rd ON rd.n = sb.n WHERE sb.n <= ?",
            dao::opt::FailOnError,
            {code::SB, runMonth(), asOf, code::RD, code::SB, SISSrcAction::Withdrawal, code::RD, runMonth(),
             static_cast<std::int32_t>(most)});
    });
}

// The month's run as the execution window makes it: every instruction it lists, executed.
void runByLayer()
{
    const dao::Date asOf = kd::gen::DefaultAsOf().dateOnly();
    dao::ClockScope clock(asOf);
    SISExeSelection sel = SISExeSelectionFor(runMonth());
    sel.exeDate = asOf;
    sel.dueUpto = std::min(sel.dueUpto, asOf);
    if (const SISSelectionRefusal r = SISSelectionCheck(sel); !r.message.empty())
        throw std::runtime_error("the run was refused: " + r.message);
    long due = 0, done = 0;
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        for (const SISDueRow& row : LoadDueInstructions(sel)) {
            ++due;
            clsSISDtlNUpdt exe;
            exe.init(row.sisId);
            const SISOutcome out = exe.SISExecute(sel.exeDate, row.amount, row.dueDate);
            if (!out.done())
                throw std::runtime_error("instruction " + std::to_string(row.sisId) + " refused: " + out.refusal);
            ++done;
        }
    });
    gLayerDue = due;
    gLayerDone = done;
}

void BM_SISRun_Layer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = kd::bench::schemes::freshAgencyCopy("sis-layer");
        kd::bench::schemes::openAgencyCopy(folder);
        try {
            addInstructions(kd::bench::sized(3000L, 6L));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        state.ResumeTiming();
        try {
            runByLayer();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        state.PauseTiming();
        kd::bench::schemes::closeAgencyFiles();
        state.ResumeTiming();
    }
    if (gLayerDone <= 0) state.SkipWithError("the run executed no instruction");
    state.counters["instructions"] = static_cast<double>(gLayerDone);
}

constexpr int kRuns = 3;
BENCHMARK(BM_SISRun_Layer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRuns)->UseRealTime();

}  // namespace

namespace kd::bench::schemes {

int SummarySIS(const Reporter& r)
{
    const Spread layer = spreadOf(r, "BM_SISRun_Layer");
    if (!layer.valid()) return 0;
    std::printf("\nStanding-instruction run, %.0f instructions executed of %ld listed\n",
                r.counter("BM_SISRun_Layer", "instructions"), gLayerDue);
    std::printf("  program  min %8.1f  median %8.1f  max %8.1f ms\n", layer.min, layer.median, layer.max);
    return gLayerDone == gLayerDue ? 0 : 1;
}

}  // namespace kd::bench::schemes
