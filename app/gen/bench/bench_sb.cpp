// The SB account view and ledger view opened on an agency of 5,000 and of
// 50,000 savings accounts (200 and 2,000 when run small), against raw SQLite
// reading a first page of the same accounts with their holders in the same
// run. A list reads a page: the larger agency should open within 1.2x of the
// smaller one and under 150 ms. The accounts are plain rows inserted in bulk.

#include "list_bench.h"
#include "scheme_bench.h"

#include <agency_generator.h>

#include <sb/views.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <testsupport/qtapp.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace kd::bench::lists;

const fs::path& sbBenchDir()
{
    static fs::path d = kd::bench::scratchFolder("kd-sb-bench-");
    return d;
}

// `accounts` running savings accounts of 4 in 5 as many clients.
void sbFill(long accounts, int agency)
{
    fillListAgency(
        accounts, agency,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO SB_Main (Agnt_Sno, SB_IdNo, Indv_Sno, Brnc_Sno, Start_Date, Acnt_No, Acnt_Type, Cash_Chk, "
        "Init_TranId, End_TranId, Status, Acnt_Bal) "
        "SELECT ?, i, 2 + (i % ?), 1, '2025-01-01', printf('%09d', i), 2, 0, 0, 0, 1, 1000 FROM n");
}

void sbUseAgency(long accounts)
{
    static ListAgencies agencies([] { return sbBenchDir(); }, true);
    agencies.use(std::to_string(accounts), [&](const kd::gen::GeneratedAgency& a) { sbFill(accounts, a.agencySno); });
}

const std::vector<ListWindow>& sbWindows()
{
    static const std::vector<ListWindow> w{
        {"AccountView", [] { return static_cast<QWidget*>(kd::schemes::sb::newSBAccountView(nullptr)); }},
        {"LedgerView", [] { return static_cast<QWidget*>(kd::schemes::sb::newSBLedgerView(nullptr)); }},
    };
    return w;
}

void BM_SBOpenWindow(benchmark::State& state)
{
    const ListWindow& win = sbWindows()[static_cast<std::size_t>(state.range(0))];
    const long accounts = state.range(1);
    kd::widgets::ScriptedAnswers answers;
    sbUseAgency(accounts);
    timeOpening(state, win.open, accounts);
    state.SetLabel(win.name);
}

// Raw SQLite: the accounts' first page in holder order with the holder's name.
void BM_SBRawFirstPage(benchmark::State& state)
{
    const long accounts = state.range(0);
    sbUseAgency(accounts);
    // The holders in name order by their index, each one's accounts by holder.
    const char* sql = "SELECT c.Indv_NmPst AS Name, a.Acnt_No, a.Start_Date, a.Acnt_Bal, a.Status, a.SB_IdNo FROM"
                      " ag.INDIVIDUAL AS c CROSS JOIN SB_Main AS a ON a.Indv_Sno = c.Indv_Sno"
                      " ORDER BY Name, a.Acnt_No, a.SB_IdNo LIMIT ?";
    rawFirstPage(state, sql, bindPage(), -1, std::min<long>(kFirstPage, accounts));
}

void sbWindowArgs(benchmark::internal::Benchmark* b) { windowSizeArgs(b, static_cast<int>(sbWindows().size())); }

}  // namespace

// One opening a run, so the summary has each run's time.
BENCHMARK(BM_SBOpenWindow)->Apply(sbWindowArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(5, 1));
BENCHMARK(BM_SBRawFirstPage)->Apply(sizeArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(20, 1));

namespace kd::bench::schemes {

int SummarySB(const Reporter& reporter)
{
    const std::string s = std::to_string(smallList()), l = std::to_string(largeList());
    const Spread rs = spreadOf(reporter, "BM_SBRawFirstPage/" + s);
    const Spread rl = spreadOf(reporter, "BM_SBRawFirstPage/" + l);
    bool header = false;
    for (int w = 0; w < static_cast<int>(sbWindows().size()); ++w) {
        const Spread ts = spreadOf(reporter, "BM_SBOpenWindow/" + std::to_string(w) + "/" + s);
        const Spread tl = spreadOf(reporter, "BM_SBOpenWindow/" + std::to_string(w) + "/" + l);
        if (ts.runs == 0 || tl.runs == 0) continue;
        if (!header) {
            std::printf("\nSB windows at %s accounts against %s (goals: under 150 ms, 1.2x), min / median / max ms\n",
                        l.c_str(), s.c_str());
            header = true;
        }
        std::printf("%-12s %s: %7.2f %7.2f %7.2f   %s: %7.2f %7.2f %7.2f   medians' %s\n",
                    sbWindows()[static_cast<std::size_t>(w)].name, s.c_str(), ts.min, ts.median, ts.max, l.c_str(),
                    tl.min, tl.median, tl.max, ratioText(tl.median, ts.median, false).c_str());
    }
    if (rs.runs > 0 && rl.runs > 0)
        std::printf("raw first page %s: %7.3f %7.3f %7.3f   %s: %7.3f %7.3f %7.3f\n", s.c_str(), rs.min, rs.median,
                    rs.max, l.c_str(), rl.min, rl.median, rl.max);
    lists::closeGlobals(true);
    std::error_code ec;
    fs::remove_all(sbBenchDir(), ec);
    return 0;
}

}  // namespace kd::bench::schemes
