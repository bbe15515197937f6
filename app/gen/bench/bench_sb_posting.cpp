// Savings-bank deposits and withdrawals as the entry form makes them, one
// transaction each: the form's refusals read first, then the posting with
// its rebuild of the account's quarters. Timed on a copy of the generated
// agency, with the statements each posting sends, so that a change to the
// checks a run shares with the form shows what it costs the form.

#include "scheme_bench.h"
#include "statement_trace.h"

#include <schemes/sb_interest.h>
#include <schemes/sb_postings.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kd::schemes::sb;

long gSbpPosted = 0, gSbpSent = 0;

// The running accounts the postings go to: the richest first, so that each
// withdrawal is taken.
std::vector<std::int32_t> sbpAccounts(long most)
{
    std::vector<std::int32_t> ids;
    dao::Recordset rs = kd::gdbPos.openRecordset(
        "SELECT SB_IdNo FROM SB_Main WHERE Status = 1 AND Acnt_Bal >= 5000 ORDER BY Acnt_Bal DESC, SB_IdNo LIMIT ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {static_cast<std::int32_t>(most)});
    for (; !rs.eof(); rs.moveNext()) ids.push_back(static_cast<std::int32_t>(rs.value("SB_IdNo").toLong()));
    rs.close();
    return ids;
}

// A cash deposit then a cash withdrawal on each account, dated the agency's day.
long sbpPostAll(const std::vector<std::int32_t>& ids)
{
    const dao::Date asOf = kd::gen::DefaultAsOf().dateOnly();
    dao::ClockScope clock(asOf);
    long posted = 0;
    for (const std::int32_t id : ids) {
        for (const std::uint8_t type : {SBTranType::Deposit, SBTranType::Withdrawal}) {
            SBTran t;
            t.sbIdNo = id;
            t.tranType = type;
            t.tranDate = asOf;
            t.tranAmt = dao::Currency::fromWhole(type == SBTranType::Deposit ? 700 : 500);
            if (const std::string why = SBTranRefusal(t); !why.empty())
                throw std::runtime_error("SB account " + std::to_string(id) + " refused: " + why);
            SBTranApply(t);
            ++posted;
        }
    }
    return posted;
}

long sbpWorkStatements(const kd::bench::trace::Recording& rec)
{
    long n = 0;
    for (const kd::bench::trace::Sent& s : rec.sent)
        if (!kd::bench::trace::layerBookkeeping(s.sql)) ++n;
    return n;
}

void BM_SBPosting_Layer(benchmark::State& state)
{
    const long accounts = kd::bench::sized(500L, 4L);
    for (auto _ : state) {
        state.PauseTiming();
        kd::bench::schemes::openAgencyCopy(kd::bench::schemes::freshAgencyCopy("sbp-layer"));
        const std::vector<std::int32_t> ids = sbpAccounts(accounts);
        state.ResumeTiming();
        try {
            gSbpPosted = sbpPostAll(ids);
        } catch (const std::exception& e) {
            kd::bench::schemes::closeAgencyFiles();
            state.SkipWithError(e.what());
            break;
        }
        state.PauseTiming();
        kd::bench::schemes::closeAgencyFiles();
        state.ResumeTiming();
    }
    if (gSbpPosted <= 0 && !state.error_occurred()) state.SkipWithError("nothing was posted");
    if (!state.error_occurred()) {
        kd::bench::schemes::openAgencyCopy(kd::bench::schemes::freshAgencyCopy("sbp-layer-count"));
        const std::vector<std::int32_t> ids = sbpAccounts(accounts);
        long posted = 0;
        gSbpSent = sbpWorkStatements(kd::bench::trace::recorded([&] { posted = sbpPostAll(ids); }));
        kd::bench::schemes::closeAgencyFiles();
        if (posted != gSbpPosted) state.SkipWithError("the counted run posted another number of rows");
    }
    state.counters["postings"] = static_cast<double>(gSbpPosted);
}

BENCHMARK(BM_SBPosting_Layer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

}  // namespace

namespace kd::bench::schemes {

int SummarySBPosting(const Reporter& r)
{
    const Spread layer = spreadOf(r, "BM_SBPosting_Layer");
    if (!layer.valid() || gSbpPosted <= 0) return 0;
    std::printf("\nSB deposits and withdrawals through the entry form's path, %ld postings\n", gSbpPosted);
    std::printf("  statements per posting: %.1f\n", static_cast<double>(gSbpSent) / static_cast<double>(gSbpPosted));
    std::printf("  program  min %8.1f  median %8.1f  max %8.1f ms (%.3f ms a posting)\n", layer.min, layer.median,
                layer.max, layer.median / static_cast<double>(gSbpPosted));
    return 0;
}

}  // namespace kd::bench::schemes
