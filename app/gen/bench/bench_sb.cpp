// The SB account view and ledger view opened on an agency of 5,000 and of
// 50,000 savings accounts (200 and 2,000 when run small), against raw SQLite
// reading a first page of the same accounts with their holders in the same
// run. A list reads a page: the larger agency should open within 1.3x of the
// smaller one and under 150 ms. The accounts are plain rows inserted in bulk.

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

constexpr int kSbFirstPage = 200;
long sbSmall() { return kd::bench::sized(5000L, 200L); }
long sbLarge() { return kd::bench::sized(50000L, 2000L); }

const fs::path& sbBenchDir()
{
    static fs::path d = [] {
        fs::path p = fs::temp_directory_path() / ("kd-sb-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return d;
}

void sbCloseGlobals()
{
    for (dao::Database* d : {&kd::gdbCommon, &kd::gdbAgent, &kd::gdbPos, &kd::gdbRates})
        if (*d && d->isOpen()) d->close();
}

// `accounts` running savings accounts of 4 in 5 as many clients.
void sbFill(long accounts, int agency)
{
    const long clients = accounts * 4 / 5;
    dao::Workspace ws = kd::gdbPos.workspace();
    dao::inTransaction(ws, [&] {
        kd::gdbAgent.execute(
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno) "
            "SELECT i, 'Client ' || printf('%06d', (i * 7919) % 1000003), 'Client ' || printf('%06d', (i * 7919) % 1000003), 0 FROM n",
            dao::opt::FailOnError, {clients + 1});
        kd::gdbPos.execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO SB_Main (Agnt_Sno, SB_IdNo, Indv_Sno, Brnc_Sno, Start_Date, Acnt_No, Acnt_Type, Cash_Chk, "
            "Init_TranId, End_TranId, Status, Acnt_Bal) "
            "SELECT ?, i, 2 + (i % ?), 1, '2025-01-01', printf('%09d', i), 2, 0, 0, 0, 1, 1000 FROM n",
            dao::opt::FailOnError, {accounts, agency, clients});
    });
}

void sbUseAgency(long accounts)
{
    static long current = -1;
    static std::map<long, kd::gen::GeneratedAgency> made;
    if (current == accounts) return;
    sbCloseGlobals();
    const std::string root = (sbBenchDir() / std::to_string(accounts)).string();
    if (!made.count(accounts)) {
        fs::create_directories(root);
        made[accounts] = kd::gen::CreateGeneratedAgency(root);
        sbFill(accounts, made[accounts].agencySno);
    } else {
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        kd::gsDataFolder = root + "/data";
        kd::gsCommonFile = kd::gsDataFolder + "/Common.QDW";
        kd::gdbCommon = ws.openDatabase(kd::gsCommonFile);
        kd::gdbAgent = ws.openDatabase(made[accounts].agentFile);
        kd::gdbPos = ws.openDatabase(made[accounts].posFile);
    }
    current = accounts;
}

struct SbWindow {
    const char* name;
    std::function<QWidget*()> open;
};

const std::vector<SbWindow>& sbWindows()
{
    static const std::vector<SbWindow> w{
        {"AccountView", [] { return static_cast<QWidget*>(kd::schemes::sb::newSBAccountView(nullptr)); }},
        {"LedgerView", [] { return static_cast<QWidget*>(kd::schemes::sb::newSBLedgerView(nullptr)); }},
    };
    return w;
}

void BM_SBOpenWindow(benchmark::State& state)
{
    const SbWindow& win = sbWindows()[static_cast<std::size_t>(state.range(0))];
    const long accounts = state.range(1);
    kd::widgets::ScriptedAnswers answers;
    sbUseAgency(accounts);
    delete win.open();  // fonts and styles load with a process's first window
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<QWidget> w(win.open());
        w->show();
        QApplication::processEvents();
        state.PauseTiming();
        for (auto* m : w->findChildren<kd::ui::BrowseModel*>()) rows = std::max(rows, m->rowCount());
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (rows <= 0 || rows > accounts) state.SkipWithError("the SB list is empty or holds more rows than the agency");
    state.counters["rows"] = rows;
    state.SetLabel(win.name);
}

// Raw SQLite: the accounts' first page in holder order with the holder's name.
void BM_SBRawFirstPage(benchmark::State& state)
{
    const long accounts = state.range(0);
    sbUseAgency(accounts);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(kd::gdbPos.name().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the scheme file");
        return;
    }
    const std::string attach = "ATTACH '" + kd::gdbAgent.name() + "' AS ag";
    sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
    // The holders in name order by their index, each one's accounts by holder.
    const char* sql = "SELECT c.Indv_NmPst AS Name, a.Acnt_No, a.Start_Date, a.Acnt_Bal, a.Status, a.SB_IdNo FROM"
                      " ag.INDIVIDUAL AS c CROSS JOIN SB_Main AS a ON a.Indv_Sno = c.Indv_Sno"
                      " ORDER BY Name, a.Acnt_No, a.SB_IdNo LIMIT ?";
    long read = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kSbFirstPage);
        read = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            ++read;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (read != std::min<long>(kSbFirstPage, accounts)) state.SkipWithError("raw SQLite read a short first page");
    state.counters["rows"] = static_cast<double>(read);
}

void sbWindowArgs(benchmark::internal::Benchmark* b)
{
    for (int w = 0; w < static_cast<int>(sbWindows().size()); ++w)
        for (long n : {sbSmall(), sbLarge()}) b->Args({w, n});
}

void sbRawArgs(benchmark::internal::Benchmark* b)
{
    for (long n : {sbSmall(), sbLarge()}) b->Args({n});
}

}  // namespace

// One opening a run, so the summary has each run's time.
BENCHMARK(BM_SBOpenWindow)->Apply(sbWindowArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(5, 1));
BENCHMARK(BM_SBRawFirstPage)->Apply(sbRawArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(20, 1));

namespace kd::bench::schemes {

int SummarySB(const Reporter& reporter)
{
    const std::string s = std::to_string(sbSmall()), l = std::to_string(sbLarge());
    const Spread rs = spreadOf(reporter, "BM_SBRawFirstPage/" + s);
    const Spread rl = spreadOf(reporter, "BM_SBRawFirstPage/" + l);
    bool header = false;
    for (int w = 0; w < static_cast<int>(sbWindows().size()); ++w) {
        const Spread ts = spreadOf(reporter, "BM_SBOpenWindow/" + std::to_string(w) + "/" + s);
        const Spread tl = spreadOf(reporter, "BM_SBOpenWindow/" + std::to_string(w) + "/" + l);
        if (ts.runs == 0 || tl.runs == 0) continue;
        if (!header) {
            std::printf("\nSB windows at %s accounts against %s (goals: under 150 ms, 1.3x), min / median / max ms\n",
                        l.c_str(), s.c_str());
            header = true;
        }
        std::printf("%-12s %s: %7.2f %7.2f %7.2f   %s: %7.2f %7.2f %7.2f   %5.2fx (medians)\n",
                    sbWindows()[static_cast<std::size_t>(w)].name, s.c_str(), ts.min, ts.median, ts.max, l.c_str(),
                    tl.min, tl.median, tl.max, tl.median / ts.median);
    }
    if (rs.runs > 0 && rl.runs > 0)
        std::printf("raw first page %s: %7.3f %7.3f %7.3f   %s: %7.3f %7.3f %7.3f   %5.2fx\n", s.c_str(), rs.min,
                    rs.median, rs.max, l.c_str(), rl.min, rl.median, rl.max, rl.median / rs.median);
    sbCloseGlobals();
    std::error_code ec;
    fs::remove_all(sbBenchDir(), ec);
    return 0;
}

}  // namespace kd::bench::schemes
