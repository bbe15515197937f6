// Opening the RD deposit window and each RD account-list window on an agency
// of 5,000 and of 50,000 accounts (200 and 2,000 when run small): time and
// resident memory gained per window, against raw SQLite reading the same
// first page of the deposit list in the same run. A list reads a page, so
// the larger agency should open within 1.2x of the smaller one and hold at
// most 10 MB more.
//
// The agencies are made by the program's creation routines; their clients
// and accounts are plain rows inserted in bulk (a list reads rows, it does
// not care how they were posted).

#include "list_bench.h"
#include "plain_window.h"

#include <agency_generator.h>

#include <rd/adv_cheque_form.h>
#include <rd/closure_form.h>
#include <rd/deposit_form.h>
#include <rd/deposit_view.h>
#include <rd/extension_form.h>
#include <rd/transfer_form.h>
#include <rd/view_account.h>
#include <rd/withdrawal_form.h>

#include <kd/data/databases.h>
#include <kd/data/current_agency.h>
#include <kd/data/paths.h>
#include <shell/agency_state.h>
#include <testsupport/bench.h>
#include <testsupport/qtapp.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <QApplication>
#include <QTableView>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace kd::bench::lists;

long smallSize() { return smallList(); }
long largeSize() { return largeList(); }

const fs::path& listsBenchDir()
{
    static fs::path d = kd::bench::scratchFolder("kd-rd-lists-bench-");
    return d;
}

// `accounts` RD accounts of 4 in 5 as many clients (a few hold two), running,
// past a year of deposits, so every list shows them.
void fillAgency(long accounts, int agency)
{
    fillListAgency(
        accounts, agency,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Card_No, Acnt_No, iAcnt_No, Open_Date, Pass_Date, "
        "Deno_Amt, Deno_Cnt, Status, Acnt_Type, Regular_Bal, IrRegular_Bal, Mat_Date, Mat_Amt, Tran_IdNo, FUP_Date, "
        "Wdrl_Poss, Wdrl_Bal, WdInt_Bal, NoOf_Inst, Lst_Inst, Inst_Amt, Wdrl_Amt, Extn_Type, Extn_Yrs, DLT_Calc) "
        "SELECT ?, 2 + (i % ?), 1, i, 'C' || i, printf('%09d', i), i, '2025-01-01', '2025-01-01', 500, 20, 1, 2, "
        "10000, 0, '2029-12-31', 0, i, '2026-09-01', 5000, 0, 0, 0, 0, 0, 0, '', 0, '2025-01-01' FROM n");
}

// The agency of `accounts` accounts, made once, opened in the globals.
void useAgency(long accounts)
{
    static ListAgencies agencies([] { return listsBenchDir(); });
    agencies.use(std::to_string(accounts),
                 [&](const kd::gen::GeneratedAgency& a) { fillAgency(accounts, a.agencySno); });
}

using Window = ListWindow;

const std::vector<Window>& windows()
{
    static const std::vector<Window> w{
        {"Deposit", [] { return static_cast<QWidget*>(new kd::schemes::rd::frmRDMlyDeposit); }},
        {"Withdrawal", [] { return static_cast<QWidget*>(new kd::schemes::rd::frmRDWithdrawl); }},
        {"Maturity", [] { return static_cast<QWidget*>(new kd::schemes::rd::frmRDPrematurity); }},
        {"Extension", [] { return static_cast<QWidget*>(new kd::schemes::rd::frmRDExtensionPeriod); }},
        {"Transfer", [] { return static_cast<QWidget*>(new kd::schemes::rd::frmRDBrncTransfer); }},
        {"AdvanceCheques", [] { return static_cast<QWidget*>(new kd::schemes::rd::frmRdAdvChq); }},
        {"DepositView",
         [] { return static_cast<QWidget*>(kd::schemes::rd::frmViewRDDeposit::accountsView(nullptr)); }},
        {"AccountView",
         [] {
             kd::schemes::rd::RDAccountViewSelection all;
             all.viewType = kd::schemes::rd::RDAccountViewSelection::kSubscriber;
             return static_cast<QWidget*>(new kd::schemes::rd::frmViewRDAccount(all));
         }},
    };
    return w;
}

// The account view's parts as it opened at the larger size, for plain Qt's
// window of the same parts.
kd::bench::PlainParts gViewParts;
constexpr int kAccountViewWindow = 7;

void BM_OpenWindow(benchmark::State& state)
{
    const Window& win = windows()[static_cast<std::size_t>(state.range(0))];
    const long accounts = state.range(1);
    kd::test::ensureApp();
    kd::widgets::ScriptedAnswers answers;
    useAgency(accounts);
    const auto seen = [&](QWidget* w) {
        const auto grids = w->findChildren<QTableView*>();
        if (state.range(0) == kAccountViewWindow && accounts == largeSize() && !grids.isEmpty())
            gViewParts = kd::bench::plainPartsOf(*w, *grids.front());
    };
    timeOpening(state, win.open, accounts, seen, true);
    state.SetLabel(win.name);
}

// A list's first page read by raw SQLite: the floor a list can open at. The
// deposit list (every account, its client gone too: those with no client
// found once by looking at every account and kept, as the program keeps
// them, then read by the account id's index, merged with the clients read
// in the shown name's order), the maturity list (accounts of clients on file,
// read from the clients in name order) and the account view, which shows
// its count too (the agent's accounts of clients on file, counted, and the
// first page in account number order).
const char* const kRawLists[] = {"deposit", "maturity", "account view"};
// Window numbers of those lists.
constexpr int kRawListWindows[] = {0, 2, kAccountViewWindow};
constexpr int kRawListCount = 3;

// The first page's account ids each side read, by list and size.
std::map<std::string, std::vector<long>>& rawPages()
{
    static std::map<std::string, std::vector<long>> p;
    return p;
}
std::map<std::string, std::vector<long>>& programPages()
{
    static std::map<std::string, std::vector<long>> p;
    return p;
}

// The window opened on the agency of that many accounts, and its account
// list; null, the run skipped, when it has none.
kd::ui::BrowseModel* openedList(benchmark::State& state, const Window& win, long accounts, std::unique_ptr<QWidget>& w)
{
    useAgency(accounts);
    w.reset(win.open());
    const auto models = w->findChildren<kd::ui::BrowseModel*>();
    if (models.isEmpty()) {
        state.SkipWithError("the window has no account list");
        return nullptr;
    }
    return models.front();
}

// The window's account list alone read again (its first page), the window open.
void BM_ListFirstPage(benchmark::State& state)
{
    const Window& win = windows()[static_cast<std::size_t>(state.range(0))];
    const long accounts = state.range(1);
    kd::test::ensureApp();
    kd::widgets::ScriptedAnswers answers;
    std::unique_ptr<QWidget> w;
    kd::ui::BrowseModel* m = openedList(state, win, accounts, w);
    if (!m) return;
    for (auto _ : state) m->reload();
    if (m->rowCount() <= 0) state.SkipWithError("the account list is empty");
    for (int list = 0; list < kRawListCount; ++list)
        if (kRawListWindows[list] == state.range(0)) {
            programPages()[std::string(kRawLists[list]) + "/" + std::to_string(accounts)] = keysOf(*m);
        }
    state.counters["rows"] = m->rowCount();
    state.SetLabel(win.name);
}

// The same reading just after a client was added (no account of its own):
// a list that keeps its clientless accounts finds them again, so this is
// what the first reading after any such write costs.
void BM_ListFirstPageAfterClientChange(benchmark::State& state)
{
    const Window& win = windows()[static_cast<std::size_t>(state.range(0))];
    const long accounts = state.range(1);
    kd::test::ensureApp();
    kd::widgets::ScriptedAnswers answers;
    std::unique_ptr<QWidget> w;
    kd::ui::BrowseModel* m = openedList(state, win, accounts, w);
    if (!m) return;
    // Numbers past every client the agency was made with.
    long next = 900000000;
    for (auto _ : state) {
        state.PauseTiming();
        kd::gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst) VALUES (?, 'Bench', 'Bench')",
                             dao::opt::FailOnError, {static_cast<std::int32_t>(++next)});
        state.ResumeTiming();
        m->reload();
    }
    kd::gdbAgent.execute("DELETE FROM INDIVIDUAL WHERE Indv_Sno >= 900000000", dao::opt::FailOnError);
    if (m->rowCount() <= 0) state.SkipWithError("the account list is empty");
    state.SetLabel(win.name);
}

// The account view's count and first page, as raw SQLite reads them: the
// count an uncorrelated subquery, worked out once, beside the page.
constexpr const char* kRawAccountView =
    "SELECT (SELECT Count(*) FROM RD_Main AS a CROSS JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno "
    "WHERE a.Agnt_Sno = ?1) AS N, c.Indv_NmPst, a.Deno_Amt, a.Open_Date, a.Card_No, a.Acnt_No, a.Status, "
    "a.DLT_ByUser, a.DLT_Calc, a.RD_IdNo FROM RD_Main AS a CROSS JOIN ag.INDIVIDUAL AS c "
    "ON c.Indv_Sno = a.Indv_Sno WHERE a.Agnt_Sno = ?1 ORDER BY a.Acnt_No, a.RD_IdNo LIMIT ?2";

// Raw SQLite reading the first page of one of those lists.
void BM_RawFirstPage(benchmark::State& state)
{
    const long accounts = state.range(0);
    const bool deposit = state.range(1) == 0;
    useAgency(accounts);
    if (state.range(1) == 2) {
        const std::vector<long> keys = rawFirstPage(state, kRawAccountView, bindAgentPage(kd::gnAgntSno), 9,
                                                    std::min<long>(kFirstPage, accounts));
        state.SetLabel(kRawLists[2]);
        rawPages()[std::string(kRawLists[2]) + "/" + std::to_string(accounts)] = keys;
        return;
    }
    const char* sql =
        deposit ? "SELECT IfNull(c.Indv_NmPst, '') AS Name, a.Indv_Sno, a.Acnt_No AS AcNo, a.Card_No, a.Pass_Date, "
                  "a.Deno_Amt, a.Deno_Cnt, a.Regular_Bal, a.FUP_Date, a.RD_IdNo AS Id FROM temp.RawGone AS g "
                  "CROSS JOIN RD_Main AS a ON a.RD_IdNo = g.Id LEFT JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno "
                  "WHERE c.Indv_Sno IS NULL UNION ALL "
                  "SELECT IfNull(c.Indv_NmPst, ''), a.Indv_Sno, a.Acnt_No, a.Card_No, a.Pass_Date, a.Deno_Amt, "
                  "a.Deno_Cnt, a.Regular_Bal, a.FUP_Date, a.RD_IdNo FROM ag.INDIVIDUAL AS c CROSS JOIN RD_Main AS a "
                  "ON a.Indv_Sno = c.Indv_Sno ORDER BY Name, AcNo, Id LIMIT ?"
                : "SELECT c.Indv_Name AS Name, a.Acnt_No AS AcNo, a.Open_Date AS Start, a.Deno_Amt AS Deno, a.Mat_Date, "
                  "a.Extn_Yrs, a.Status, a.Card_No AS CardNo, a.RD_IdNo FROM ag.INDIVIDUAL AS c "
                  "CROSS JOIN RD_Main AS a ON a.Indv_Sno = c.Indv_Sno WHERE a.RD_IdNo > 0 "
                  "ORDER BY Name, AcNo, CardNo, Start, Deno, a.RD_IdNo LIMIT ?";
    const int keyColumn = deposit ? 9 : 8;
    // The accounts whose client is gone, found once.
    const char* gone = deposit ? "CREATE TEMP TABLE RawGone AS SELECT a.RD_IdNo AS Id FROM RD_Main AS a "
                                 "WHERE NOT EXISTS (SELECT 1 FROM ag.INDIVIDUAL AS c WHERE c.Indv_Sno = a.Indv_Sno)"
                               : nullptr;
    const std::vector<long> keys =
        rawFirstPage(state, sql, bindPage(), keyColumn, std::min<long>(kFirstPage, accounts), gone);
    state.SetLabel(kRawLists[state.range(1)]);
    rawPages()[std::string(kRawLists[state.range(1)]) + "/" + std::to_string(accounts)] = keys;
}

// Raw SQLite and plain Qt opening what the account view shows at the larger
// size: its count and first page read as above, shown in plain Qt's window of
// the view's parts on its own, at the size the view took, as the view opens.
void BM_RawAccountViewShown(benchmark::State& state)
{
    useAgency(largeSize());
    if (gViewParts.headings.isEmpty()) {
        state.SkipWithError("the account view's own runs did not record its parts");
        return;
    }
    sqlite3* db = nullptr;
    const auto bind = bindAgentPage(kd::gnAgntSno);
    sqlite3_stmt* st = rawListStatement(state, kRawAccountView, bind, db);
    if (!st) return;
    kd::bench::PlainShown shown;
    for (auto _ : state) {
        const double ms = kd::bench::plainShownMs(gViewParts, [&] {
            shown = {};
            sqlite3_reset(st);
            bind(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                shown.lines = sqlite3_column_int(st, 0);
                QStringList cells;
                for (int c = 1; c < 9; ++c) cells << kd::bench::plainCellText(st, c);
                shown.page.push_back(std::move(cells));
            }
            return &shown;
        }, false);
        state.SetIterationTime(ms / 1000.0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (shown.page.empty()) state.SkipWithError("raw SQLite read no first page");
    state.counters["rows"] = static_cast<double>(shown.lines);
}

void listArgs(benchmark::internal::Benchmark* b) { windowSizeArgs(b, static_cast<int>(windows().size())); }

// The lists of every account (their client gone too): deposit and advance cheques.
void keptListArgs(benchmark::internal::Benchmark* b)
{
    for (long w : {0L, 5L})
        for (long n : {smallSize(), largeSize()}) b->Args({w, n});
}

void rawArgs(benchmark::internal::Benchmark* b)
{
    for (long list : {0L, 1L, 2L})
        for (long n : {smallSize(), largeSize()}) b->Args({n, list});
}

}  // namespace

BENCHMARK(BM_OpenWindow)->Apply(listArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(5, 1));
BENCHMARK(BM_ListFirstPage)->Apply(listArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(20, 1));
BENCHMARK(BM_ListFirstPageAfterClientChange)->Apply(keptListArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(20, 1));
BENCHMARK(BM_RawFirstPage)->Apply(rawArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(20, 1));
BENCHMARK(BM_RawAccountViewShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kd::bench::sized(5, 1));

// The offscreen platform's notice on every window shown says nothing about the lists.
void quietNotices(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.contains("propagateSizeHints")) return;
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtFatalMsg) std::abort();
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietNotices);
    kd::test::ensureApp();
    kd::bench::Reporter reporter;
    const int rc = kd::bench::runAll(argc, argv, reporter);
    const std::string s = std::to_string(smallSize()), l = std::to_string(largeSize());
    auto at = [](const std::string& name, int w, const std::string& n) {
        return name + "/" + std::to_string(w) + "/" + n;
    };
    std::printf("\nopening at %s accounts against %s (targets: 1.2x, 10 MB more)\n", l.c_str(), s.c_str());
    // "ms": until the count and totals are in (they follow the first page in pieces); "first": the first page on screen.
    std::printf("%-16s %10s %10s %7s %10s %10s %7s %10s %10s %10s %10s %10s %7s\n", "window", "ms small", "ms large",
                "ratio", "first sm", "first lg", "ratio", "MB small", "MB large", "MB more", "list small", "list large",
                "ratio");
    const std::string iters = "/iterations:" + std::to_string(kd::bench::sized(5, 1)) + "/real_time";
    for (int w = 0; w < static_cast<int>(windows().size()); ++w) {
        const std::string ks = at("BM_OpenWindow", w, s) + iters, kl = at("BM_OpenWindow", w, l) + iters;
        const double ts = reporter.median(ks), tl = reporter.median(kl);
        const double ms = reporter.counter(ks, "rss_mb"), ml = reporter.counter(kl, "rss_mb");
        const double fs_ = reporter.counter(ks, "first_ms"), fl = reporter.counter(kl, "first_ms");
        const std::string listIters = "/iterations:" + std::to_string(kd::bench::sized(20, 1)) + "/real_time";
        const double ls = reporter.median(at("BM_ListFirstPage", w, s) + listIters);
        const double ll = reporter.median(at("BM_ListFirstPage", w, l) + listIters);
        if (ts <= 0 || tl <= 0 || ls <= 0 || ll <= 0) continue;
        std::printf("%-16s %10.2f %10.2f %6.2fx %10.2f %10.2f %6.2fx %10.2f %10.2f %10.2f %10.2f %10.2f %6.2fx\n",
                    windows()[static_cast<std::size_t>(w)].name, ts, tl, tl / ts, fs_, fl, fs_ > 0 ? fl / fs_ : 0.0, ms,
                    ml, ml - ms, ls, ll, ll / ls);
        std::printf("%-16s opening %s; first page %s; list %s\n", "", kd::bench::ratioText(tl, ts, false).c_str(),
                    kd::bench::ratioText(fl, fs_, false).c_str(), kd::bench::ratioText(ll, ls, false).c_str());
    }
    const std::string rawIters = "/iterations:" + std::to_string(kd::bench::sized(20, 1)) + "/real_time";
    for (int list = 0; list < kRawListCount; ++list) {
        const double rs = reporter.median("BM_RawFirstPage/" + s + "/" + std::to_string(list) + rawIters);
        const double rl = reporter.median("BM_RawFirstPage/" + l + "/" + std::to_string(list) + rawIters);
        if (rs > 0 && rl > 0)
            std::printf("raw %-12s %10.3f %10.3f %6.2fx   (raw SQLite, the list's first page%s)\n", kRawLists[list], rs,
                        rl, rl / rs, list == 2 ? " and its count" : "");
    }
    // The account view against raw SQLite reading what it shows (its count
    // and first page) shown in plain Qt's window of the same parts, same
    // run: the count grows with the accounts on both sides.
    {
        const std::string view = at("BM_OpenWindow", kRawListWindows[2], l) + iters;
        const double program = reporter.median(view);
        const double raw = reporter.median("BM_RawFirstPage/" + l + "/2" + rawIters);
        const double shown = reporter.median("BM_RawAccountViewShown/iterations:" +
                                             std::to_string(kd::bench::sized(5, 1)) + "/manual_time");
        if (program > 0 && shown > 0)
            std::printf("account view at %s: opening %.2f ms, raw count and first page shown in plain Qt's window of "
                        "the same parts %.2f ms: %s; under 150 ms: %s\n",
                        l.c_str(), program, shown, kd::bench::ratioText(program, shown, false).c_str(),
                        program < 150 ? "yes" : "NO");
        if (raw > 0) std::printf("  (raw SQLite alone reading them: %.2f ms)\n", raw);
    }
    int differ = 0;
    for (const auto& [list, keys] : rawPages()) {
        const auto it = programPages().find(list);
        if (it == programPages().end()) continue;
        if (it->second != keys) {
            std::fprintf(stderr, "the %s list's first page differs from raw SQLite's\n", list.c_str());
            differ = 1;
        } else {
            std::printf("the %s list's first page (%zu accounts) is raw SQLite's\n", list.c_str(), keys.size());
        }
    }
    kd::bench::lists::closeGlobals();
    std::error_code ec;
    fs::remove_all(listsBenchDir(), ec);
    return rc ? rc : differ;
}
