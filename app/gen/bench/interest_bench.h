#pragma once
// Shared by the MIS and SCSS benchmarks (schemes paying interest out):
//  - the interest schedule's run for a month over every running account of
//    a generated agency, through the scheme's own posting, against raw
//    SQLite doing the same reads and writes (the account with its drawings
//    and any later one; the account's interest columns, the standing
//    instructions' dues by the account number read with it, the next drawing
//    number and the drawing row) with
//    the layer's journal and synchronous settings, both from copies of the
//    same files (and the scheme's rates, where its run reads them);
//    afterwards both files must hold the same rows. The raw
//    side issues the statements the program's run issues: one read of the
//    accounts listed (500 a statement), the next drawing number once, and
//    for each drawing its writes (4 for MIS, 3 for SCSS), so the ratio is
//    the layer's;
//  - the scheme's account window and account view at two sizes of plain
//    rows inserted in bulk, against raw SQLite reading the first page.

#include "list_bench.h"
#include "scheme_bench.h"

#include <agency_generator.h>
#include <gen_context.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/db_helpers.h>
#include <testsupport/bench.h>
#include <testsupport/bench_rows.h>
#include <testsupport/qtapp.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace kd::bench::interest {

namespace fs = std::filesystem;

struct SchemeBench {
    std::string name;       // MIS
    std::string main, id;   // MIS_Main, MIS_IdNo
    std::string tran, key;  // MIS_Tran, MIS_Idno
    std::string amount;     // MIS_Amt
    int sisCode = 0;        // the scheme's code in the standing instructions' dues
    dao::Date runDate;      // the month's run after the generator's date
    // The scheme's run over `ids` on `date`; the drawings it posted.
    std::function<std::size_t(dao::Date, const std::vector<std::int32_t>&)> post;
    // The account window and the account view.
    std::function<QWidget*()> window, view;
    // The rows a list shows, for the bulk fill: columns and their values as SQL.
    std::string fillColumns, fillValues;
    // The rates table the scheme's run reads in the rates file, when it reads one.
    std::string ratesTable;
};

// A scheme whose tables and columns follow its name (`<name>_Main`, `<name>_IdNo`,
// `<name>_Tran`, `<name>_Idno`, `<name>_Amt`).
inline SchemeBench namedScheme(const std::string& name, int sisCode, dao::Date runDate)
{
    SchemeBench b;
    b.name = name;
    b.main = name + "_Main";
    b.id = name + "_IdNo";
    b.tran = name + "_Tran";
    b.key = name + "_Idno";
    b.amount = name + "_Amt";
    b.sisCode = sisCode;
    b.runDate = runDate;
    return b;
}

using lists::kFirstPage;
using lists::largeList;
using lists::smallList;
inline int scheduleAccounts() { return sized(1000, 20); }

inline const fs::path& benchDir()
{
    static fs::path d = kd::bench::scratchFolder("kd-interest-bench-");
    return d;
}

inline void closeGlobals()
{
    for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos, &gdbRates})
        if (*d && d->isOpen()) d->close();
}

inline void openGlobals(const std::string& data, const gen::GeneratedAgency& a, const std::string& pos)
{
    closeGlobals();
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    gsDataFolder = data;
    gsCommonFile = data + "/Common.QDW";
    gsRatesFile = a.programFolder + "/VELTRARD.MDB";
    gdbCommon = ws.openDatabase(gsCommonFile);
    gdbAgent = ws.openDatabase(data + "/" + fs::path(a.agentFile).filename().string());
    gdbPos = ws.openDatabase(pos);
    data::ComnConvZenw::OpenRatesDatabase();
}

// The agency the schedules run on: its clients plain rows of age for every
// scheme, its MIS and SCSS accounts made by the generator; made once.
struct ScheduleAgency {
    gen::GeneratedAgency made;
    std::string posName;
};
inline const ScheduleAgency& scheduleAgency()
{
    static const ScheduleAgency a = [] {
        ScheduleAgency s;
        closeGlobals();
        const std::string root = (benchDir() / "schedule").string();
        fs::create_directories(root);
        s.made = gen::CreateGeneratedAgency(root);
        const int clients = scheduleAccounts() * 2;
        gdbAgent.execute(
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno, Indv_Dob) "
            "SELECT i, 'Client ' || i, 'Client ' || i, 0, printf('%04d-%02d-%02d', 1945 + i % 15, 1 + i % 12, 1 + i % 28) FROM n",
            dao::opt::FailOnError, {clients + 1});
        std::vector<std::int32_t> ids;
        for (int i = 2; i <= clients + 1; ++i) ids.push_back(i);
        gen::GenOptions opt;
        gen::GenCounts plan = gen::PlannedCounts(opt);
        plan.perScheme = scheduleAccounts();
        gen::GenCounts done;
        std::mt19937 unused(opt.seed);
        gen::GenContext ctx(opt, plan, ids, done, unused);
        {
            dao::ClockScope clock(opt.asOf);
            gen::GenMIS(ctx);
            gen::GenSCSS(ctx);
        }
        s.posName = fs::path(s.made.posFile).filename().string();
        closeGlobals();
        return s;
    }();
    return a;
}

// A fresh copy of the agency's data folder for one side; its scheme file.
inline std::string freshCopy(const std::string& side)
{
    const ScheduleAgency& a = scheduleAgency();
    const fs::path to = benchDir() / side;
    fs::remove_all(to);
    fs::copy(a.made.dataFolder, to, fs::copy_options::recursive);
    return (to / a.posName).string();
}

inline std::vector<std::int32_t> runningIds(sqlite3* db, const SchemeBench& s)
{
    std::vector<std::int32_t> ids;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ("SELECT " + s.id + " FROM " + s.main + " WHERE Status = 1 ORDER BY " + s.id).c_str(), -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    return ids;
}

inline std::vector<std::string> rowsOf(const std::string& file, const std::vector<std::string>& queries)
{
    return kd::bench::rowsOf(file, queries);
}

inline std::vector<std::string> writtenRows(const std::string& file, const SchemeBench& s)
{
    return rowsOf(file, {"SELECT * FROM " + s.main + " ORDER BY " + s.id, "SELECT * FROM " + s.tran + " ORDER BY Tran_Idno",
                         "SELECT * FROM SISTran ORDER BY 1"});
}

// What the program's run wrote, per account, for the raw side to write the same.
struct Posted {
    std::int32_t id = 0;
    std::vector<sqlite3_value*> main;  // Int_Bal, IntDate_Upto
    std::vector<sqlite3_value*> tran;  // Tran_Idno, Tran_Date, Tran_Amt
    std::string acntNo;                // as stored, as the dues name the account
    std::string duesFrom, duesBefore;  // the dues a drawing covers: from the first, before the day after IntDate_Upto
};
struct SideResult {
    std::vector<std::string> rows;
    std::vector<Posted> posted;
    std::size_t postings = 0;
};
inline std::map<std::string, SideResult>& results()
{
    static std::map<std::string, SideResult> r;
    return r;
}

inline std::vector<Posted> postedOf(const std::string& file, const SchemeBench& s, const std::vector<std::int32_t>& before)
{
    std::vector<Posted> out;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* t = nullptr;
    sqlite3_prepare_v2(db, ("SELECT t." + s.key + ", t.Tran_Idno, t.Tran_Date, t.Tran_Amt, m.Int_Bal, m.IntDate_Upto, m.Acnt_No FROM " +
                            s.tran + " t JOIN " + s.main + " m ON m." + s.id + " = t." + s.key +
                            " WHERE t.Tran_Date = (SELECT Max(Tran_Date) FROM " + s.tran + ") ORDER BY t.Tran_Idno")
                               .c_str(),
                       -1, &t, nullptr);
    while (sqlite3_step(t) == SQLITE_ROW) {
        Posted p;
        p.id = sqlite3_column_int(t, 0);
        for (int c : {1, 2, 3}) p.tran.push_back(sqlite3_value_dup(sqlite3_column_value(t, c)));
        for (int c : {4, 5}) p.main.push_back(sqlite3_value_dup(sqlite3_column_value(t, c)));
        const unsigned char* no = sqlite3_column_text(t, 6);
        p.acntNo = no ? reinterpret_cast<const char*>(no) : "";
        const unsigned char* upto = sqlite3_column_text(t, 5);
        const std::optional<dao::Date> u = dao::Date::fromIso(upto ? reinterpret_cast<const char*>(upto) : "");
        p.duesFrom = dao::Date().toIso();
        p.duesBefore = u ? u->dateOnly().addDays(1).toIso() : std::string();
        out.push_back(p);
    }
    sqlite3_finalize(t);
    sqlite3_close(db);
    (void)before;
    return out;
}


inline void BM_ScheduleProgram(benchmark::State& state, const SchemeBench* s)
{
    test::ensureApp();
    widgets::ScriptedAnswers answers;
    const ScheduleAgency& a = scheduleAgency();
    std::string file;
    std::size_t posted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        file = freshCopy("program-" + s->name);
        openGlobals((benchDir() / ("program-" + s->name)).string(), a.made, file);
        std::vector<std::int32_t> ids;
        {
            sqlite3* db = nullptr;
            sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
            ids = runningIds(db, *s);
            sqlite3_close(db);
        }
        dao::ClockScope clock(s->runDate);
        state.ResumeTiming();
        try {
            posted = s->post(s->runDate, ids);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        state.PauseTiming();
        closeGlobals();
        state.ResumeTiming();
    }
    if (posted == 0) state.SkipWithError("the run posted nothing");
    SideResult& r = results()["program-" + s->name];
    r.rows = writtenRows(file, *s);
    // KD_BENCH_ROWS_DIR: the rows the program's run left, one a line, to
    // compare two builds' runs.
    if (const char* dir = std::getenv("KD_BENCH_ROWS_DIR"); dir && *dir) {
        if (std::FILE* out = std::fopen((std::string(dir) + "/" + s->name + ".rows").c_str(), "w")) {
            for (const std::string& row : r.rows) std::fprintf(out, "%s\n", row.c_str());
            std::fclose(out);
        }
    }
    r.posted = postedOf(file, *s, {});
    r.postings = posted;
    state.counters["drawings"] = static_cast<double>(posted);
}

inline bool rawPost(sqlite3* db, const SchemeBench& s, const std::vector<std::int32_t>& ids,
                    const std::vector<Posted>& posted)
{
    auto prep = [db](const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        return st;
    };
    // The accounts' columns a drawing works from, their drawings and any later
    // one, up to 500 accounts a statement.
    auto rows = [&](std::size_t n) {
        std::string marks;
        for (std::size_t k = 0; k < n; ++k) marks += k ? ", ?" : "?";
        return prep("SELECT M." + s.id + ", M.Acnt_No, M.Acnt_No, M.Indv_Sno, M.Brnc_Sno, M.Status, M.Pass_Date, "
                    "M.Mat_Date, M.IntDate_Upto, M." + s.amount + ", M.Int_Bal, " +
                    // SCSS: the agency and the first maturity of an extended account.
                    (s.sisCode == 8 ? "" : "M.Agnt_Sno, M.LstExtn_From, ") +
                    "(SELECT Count(*) FROM " + s.tran + " AS T WHERE T." + s.key + " = M." + s.id + "), "
                    "(SELECT Count(*) FROM " + s.tran + " AS T WHERE T." + s.key + " = M." + s.id +
                    " AND T.Tran_Idno <> 0 AND T.Tran_Date > ?) FROM " + s.main + " AS M WHERE M." + s.id + " IN (" +
                    marks + ")");
    };
    sqlite3_stmt* upd = prep("UPDATE " + s.main + " SET Int_Bal = ?, IntDate_Upto = ? WHERE " + s.id + " = ?");
    // The dues by the account number the program read with the account, in
    // the range it gives: from the first day, before the day after IntDate_Upto.
    sqlite3_stmt* dues = prep("UPDATE SISTran SET IsDeposited = 1 WHERE Account_Type = ? AND Account_IdNo = ? "
                              "AND DueDate >= ? AND DueDate < ?");
    // MIS drawings confirm the SB instructions fed by the account as well.
    sqlite3_stmt* confirm = prep("UPDATE SISTran SET Confirmation = 'Confirmed' WHERE DueDate >= ? AND DueDate < ? "
                                 "AND Account_Type IN (1, 0) AND SISNo IN (SELECT SISNo FROM SISMaster WHERE Account_IdNo = ?)");
    sqlite3_stmt* next = prep("SELECT Max(Tran_Idno) FROM " + s.tran);
    sqlite3_stmt* ins = prep("INSERT INTO " + s.tran + " (Tran_Idno, " + s.key + ", Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)");
    bool ok = upd && dues && confirm && next && ins && !posted.empty();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    auto run = [&ok](sqlite3_stmt* st) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        if (rc != SQLITE_DONE) ok = false;
        sqlite3_reset(st);
    };
    // As the program reads: the accounts listed once, then for each drawing
    // the account's columns and dues written and the drawing row added; the
    // next drawing number once for the run.
    constexpr std::size_t kChunk = 500;
    for (std::size_t from = 0; ok && from < ids.size(); from += kChunk) {
        const std::size_t n = std::min(kChunk, ids.size() - from);
        sqlite3_stmt* row = rows(n);
        if (!row) {
            ok = false;
            break;
        }
        sqlite3_bind_value(row, 1, posted.front().tran[1]);
        for (std::size_t k = 0; k < n; ++k) sqlite3_bind_int(row, static_cast<int>(k) + 2, ids[from + k]);
        run(row);
        sqlite3_finalize(row);
    }
    run(next);
    for (const Posted& p : posted) {
        if (!ok) break;
        sqlite3_bind_value(upd, 1, p.main[0]);
        sqlite3_bind_value(upd, 2, p.main[1]);
        sqlite3_bind_int(upd, 3, p.id);
        run(upd);
        sqlite3_bind_int(dues, 1, s.sisCode);
        sqlite3_bind_text(dues, 2, p.acntNo.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(dues, 3, p.duesFrom.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(dues, 4, p.duesBefore.c_str(), -1, SQLITE_STATIC);
        run(dues);
        if (s.sisCode == 8) {
            sqlite3_bind_text(confirm, 1, p.duesFrom.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(confirm, 2, p.duesBefore.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(confirm, 3, p.acntNo.c_str(), -1, SQLITE_STATIC);
            run(confirm);
        }
        sqlite3_bind_value(ins, 1, p.tran[0]);
        sqlite3_bind_int(ins, 2, p.id);
        sqlite3_bind_value(ins, 3, p.tran[1]);
        sqlite3_bind_value(ins, 4, p.tran[2]);
        run(ins);
    }
    sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    for (sqlite3_stmt* st : {upd, dues, confirm, next, ins}) sqlite3_finalize(st);
    return ok;
}

// The scheme's rates read as the run reads them, from the rates file open
// beside the scheme file; the rows read.
inline long rawRatesRead(sqlite3* db, const std::string& table)
{
    long n = 0;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, ("SELECT Date_efrom, Int_Rate FROM " + table +
                                    " WHERE Date_efrom IS NOT NULL ORDER BY Date_efrom, rowid").c_str(),
                               -1, &st, nullptr) == SQLITE_OK)
            for (; sqlite3_step(st) == SQLITE_ROW; ++n) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
                benchmark::DoNotOptimize(sqlite3_column_double(st, 1));
            }
        sqlite3_finalize(st);
    }
    return n;
}

inline void BM_ScheduleRaw(benchmark::State& state, const SchemeBench* s)
{
    const auto prog = results().find("program-" + s->name);
    if (prog == results().end() || prog->second.posted.empty()) {
        state.SkipWithError("the program's run did not go first");
        return;
    }
    std::string file;
    for (auto _ : state) {
        state.PauseTiming();
        file = freshCopy("raw-" + s->name);
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        schemes::setLikeLayer(db);
        const std::vector<std::int32_t> ids = runningIds(db, *s);
        // Open before the run, as the program's rates file is.
        sqlite3* rates = nullptr;
        if (!s->ratesTable.empty())
            sqlite3_open_v2((scheduleAgency().made.programFolder + "/VELTRARD.MDB").c_str(), &rates,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        state.ResumeTiming();
        const bool ok = (s->ratesTable.empty() || rawRatesRead(rates, s->ratesTable) > 0) &&
                        rawPost(db, *s, ids, prog->second.posted);
        sqlite3_close(db);
        sqlite3_close(rates);
        if (!ok) {
            state.SkipWithError("raw SQLite's posting failed");
            break;
        }
    }
    SideResult& r = results()["raw-" + s->name];
    r.rows = writtenRows(file, *s);
    state.counters["drawings"] = static_cast<double>(prog->second.posted.size());
}

// ---- lists

// `accounts` plain running accounts of the scheme in an agency of their own.
inline void useListAgency(const SchemeBench& s, long accounts)
{
    static std::map<std::string, gen::GeneratedAgency> made;
    static std::string current;
    const std::string key = s.name + "-" + std::to_string(accounts);
    if (current == key) return;
    closeGlobals();
    const std::string root = (benchDir() / key).string();
    if (!made.count(key)) {
        fs::create_directories(root);
        made[key] = gen::CreateGeneratedAgency(root);
        const long clients = accounts * 4 / 5;
        dao::inTransaction(gdbPos.workspace(), [&] {
            gdbAgent.execute(
                "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno, Indv_Dob) "
                "SELECT i, 'Client ' || printf('%06d', (i * 7919) % 1000003), 'Client ' || printf('%06d', (i * 7919) % 1000003), "
                "0, '1950-01-01' FROM n",
                dao::opt::FailOnError, {clients + 1});
            gdbPos.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO " + s.main + " (" + s.fillColumns + ") SELECT " + s.fillValues + " FROM n",
                           dao::opt::FailOnError, {accounts, static_cast<std::int32_t>(made[key].agencySno), clients});
        });
    } else {
        openGlobals(root + "/data", made[key], made[key].posFile);
    }
    current = key;
}

// Opening the window (range 0: 0 the account window, 1 the view) on range 1 accounts.
inline void BM_OpenList(benchmark::State& state, const SchemeBench* s)
{
    test::ensureApp();
    widgets::ScriptedAnswers answers;
    const long accounts = state.range(1);
    useListAgency(*s, accounts);
    const auto& open = state.range(0) == 0 ? s->window : s->view;
    lists::timeOpening(state, open, accounts);
}

// Raw SQLite reading a first page of the scheme's accounts by holder's name:
// the holders in name order by their index, each one's accounts by holder.
inline void BM_RawListPage(benchmark::State& state, const SchemeBench* s)
{
    const long accounts = state.range(0);
    useListAgency(*s, accounts);
    const std::string sql = "SELECT c.Indv_Name AS Name, a.Acnt_No, a.Open_Date, a." + s->amount + ", a.Status, a." + s->id +
                            " FROM ag.INDIVIDUAL AS c CROSS JOIN " + s->main + " AS a ON c.Indv_Sno = a.Indv_Sno "
                            "ORDER BY Name, a.Acnt_No, a." + s->id + " LIMIT ?";
    lists::rawFirstPage(state, sql, lists::bindPage(), -1, std::min<long>(kFirstPage, accounts));
}

inline void Register(const SchemeBench* s)
{
    const int runs = sized(5, 1);
    benchmark::RegisterBenchmark(("BM_" + s->name + "_Schedule_Program").c_str(), BM_ScheduleProgram, s)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(runs)->Repetitions(sized(3, 1));
    benchmark::RegisterBenchmark(("BM_" + s->name + "_Schedule_Raw").c_str(), BM_ScheduleRaw, s)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(runs)->Repetitions(sized(3, 1));
    auto* open = benchmark::RegisterBenchmark(("BM_" + s->name + "_OpenList").c_str(), BM_OpenList, s);
    for (long w : {0L, 1L})
        for (long n : {smallList(), largeList()}) open->Args({w, n});
    open->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(runs)->Repetitions(sized(3, 1));
    auto* raw = benchmark::RegisterBenchmark(("BM_" + s->name + "_RawListPage").c_str(), BM_RawListPage, s);
    for (long n : {smallList(), largeList()}) raw->Arg(n);
    raw->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(sized(20, 1))->Repetitions(sized(3, 1));
}

// min / median / max of the repetitions of `name` (every run whose name starts with it).
inline std::vector<double> spread(const Reporter& r, const std::string& name)
{
    std::vector<double> v;
    for (const auto& [n, ts] : r.times)
        if (n.rfind(name, 0) == 0) v.insert(v.end(), ts.begin(), ts.end());
    std::sort(v.begin(), v.end());
    if (v.empty()) return {};
    return {v.front(), v[v.size() / 2], v.back()};
}

inline int Summary(const Reporter& r, const SchemeBench& s)
{
    auto line = [](const char* what, const std::vector<double>& a) {
        if (a.empty()) std::printf("  %-34s (not run)\n", what);
        else std::printf("  %-34s %9.2f %9.2f %9.2f ms\n", what, a[0], a[1], a[2]);
    };
    std::printf("\n%s (min / median / max)\n", s.name.c_str());
    const auto prog = spread(r, "BM_" + s.name + "_Schedule_Program/"), raw = spread(r, "BM_" + s.name + "_Schedule_Raw/");
    line("schedule run, program", prog);
    line("schedule run, raw SQLite", raw);
    if (!prog.empty() && !raw.empty() && raw[1] > 0)
        std::printf("  schedule run against raw SQLite: %s, %zu drawings\n", ratioText(prog[1], raw[1]).c_str(),
                    results()["program-" + s.name].postings);
    for (long w : {0L, 1L}) {
        const char* what = w == 0 ? "account window" : "account view";
        const auto a = spread(r, "BM_" + s.name + "_OpenList/" + std::to_string(w) + "/" + std::to_string(smallList()) + "/");
        const auto b = spread(r, "BM_" + s.name + "_OpenList/" + std::to_string(w) + "/" + std::to_string(largeList()) + "/");
        line((std::string(what) + " at " + std::to_string(smallList())).c_str(), a);
        line((std::string(what) + " at " + std::to_string(largeList())).c_str(), b);
        if (!a.empty() && !b.empty() && a[1] > 0)
            std::printf("  %s from %ld to %ld accounts (and < 150 ms): %s\n", what, smallList(), largeList(),
                        ratioText(b[1], a[1], false).c_str());
    }
    const auto ra = spread(r, "BM_" + s.name + "_RawListPage/" + std::to_string(smallList()) + "/");
    const auto rb = spread(r, "BM_" + s.name + "_RawListPage/" + std::to_string(largeList()) + "/");
    line(("raw first page at " + std::to_string(smallList())).c_str(), ra);
    line(("raw first page at " + std::to_string(largeList())).c_str(), rb);
    const auto p = results().find("program-" + s.name), q = results().find("raw-" + s.name);
    if (p == results().end() || q == results().end()) {
        std::fprintf(stderr, "%s: a side of the schedule run did not run\n", s.name.c_str());
        return 1;
    }
    if (p->second.rows != q->second.rows) {
        std::fprintf(stderr, "%s: the program and raw SQLite wrote different rows\n", s.name.c_str());
        return 1;
    }
    std::printf("  both sides wrote the same %zu rows\n", p->second.rows.size());
    return 0;
}

}  // namespace kd::bench::interest
