#pragma once
// Shared by the list benchmarks: the two agency sizes, agencies of plain rows
// made once a size, a window opened and timed as the menu opens it, and raw
// SQLite reading a list's first page (each file passes its own SQL).

#include <agency_generator.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <testsupport/bench.h>
#include <testsupport/raw_cache.h>
#include <ui/accountwindow.h>
#include <ui/browseview.h>

#include <dao/dao.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace kd::bench::lists {

// A list reads a page: the smaller and the larger agency.
inline long smallList() { return sized(5000L, 200L); }
inline long largeList() { return sized(50000L, 2000L); }
constexpr int kFirstPage = 200;

// `b->Args({n})` for each size.
inline void sizeArgs(benchmark::internal::Benchmark* b)
{
    for (long n : {smallList(), largeList()}) b->Args({n});
}
// `b->Args({w, n})` for each of `windows` windows and each size.
inline void windowSizeArgs(benchmark::internal::Benchmark* b, int windows)
{
    for (int w = 0; w < windows; ++w)
        for (long n : {smallList(), largeList()}) b->Args({w, n});
}

// Resident memory of this process, in MB.
inline double rssMb()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline void closeGlobals(bool rates = false)
{
    for (dao::Database* d : {&kd::gdbCommon, &kd::gdbAgent, &kd::gdbPos})
        if (*d && d->isOpen()) d->close();
    if (rates && kd::gdbRates && kd::gdbRates.isOpen()) kd::gdbRates.close();
}

// Holders 2 .. clients + 1 with scattered names, for a list in name order.
inline void fillHolders(long clients)
{
    kd::gdbAgent.execute(
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno) "
        "SELECT i, 'Client ' || printf('%06d', (i * 7919) % 1000003), 'Client ' || printf('%06d', (i * 7919) % 1000003), 0 FROM n",
        dao::opt::FailOnError, {clients + 1});
}

// `accounts` accounts of 4 in 5 as many holders in one transaction: the
// holders, then `accountsSql` bound with (accounts, agency, clients), then `more`.
inline void fillListAgency(long accounts, int agency, const std::string& accountsSql, const std::function<void()>& more = {})
{
    const long clients = accounts * 4 / 5;
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        fillHolders(clients);
        kd::gdbPos.execute(accountsSql, dao::opt::FailOnError, {accounts, agency, clients});
        if (more) more();
    });
}

// Agencies under `dir`, one a key (its folder `<key>`), made by the program's
// creation routines and filled by `fill` once, opened in the globals.
class ListAgencies {
public:
    using Fill = std::function<void(const kd::gen::GeneratedAgency&)>;
    ListAgencies(std::function<std::filesystem::path()> dir, bool closeRates = false)
        : dir_(std::move(dir)), closeRates_(closeRates)
    {
    }
    void use(const std::string& key, const Fill& fill)
    {
        if (current_ == key) return;
        closeGlobals(closeRates_);
        const std::string root = (dir_() / key).string();
        const auto it = made_.find(key);
        if (it == made_.end()) {
            std::filesystem::create_directories(root);
            const kd::gen::GeneratedAgency& made = made_[key] = kd::gen::CreateGeneratedAgency(root);
            fill(made);
        } else {
            dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
            kd::gsDataFolder = root + "/data";
            kd::gsCommonFile = kd::gsDataFolder + "/Common.QDW";
            kd::gdbCommon = ws.openDatabase(kd::gsCommonFile);
            kd::gdbAgent = ws.openDatabase(it->second.agentFile);
            kd::gdbPos = ws.openDatabase(it->second.posFile);
        }
        current_ = key;
    }

private:
    std::function<std::filesystem::path()> dir_;
    bool closeRates_;
    std::map<std::string, kd::gen::GeneratedAgency> made_;
    std::string current_;
};

struct ListWindow {
    const char* name;
    std::function<QWidget*()> open;
};

// The window's list holding the most rows (none when it has no list).
inline kd::ui::BrowseModel* biggestList(QWidget* w)
{
    kd::ui::BrowseModel* best = nullptr;
    for (auto* m : w->findChildren<kd::ui::BrowseModel*>())
        if (!best || m->rowCount() > best->rowCount()) best = m;
    return best;
}
inline int listedRows(QWidget* w)
{
    kd::ui::BrowseModel* m = biggestList(w);
    return m ? m->rowCount() : 0;
}

// The first page's keys of a list.
inline std::vector<long> keysOf(const kd::ui::BrowseModel& m, int most = -1)
{
    std::vector<long> keys;
    const int n = most < 0 ? m.rowCount() : std::min(m.rowCount(), most);
    for (int r = 0; r < n; ++r) keys.push_back(static_cast<long>(m.key(r).toLong()));
    return keys;
}

// Each column of the row `st` stands on read in its own type, as the
// program reads a row (a number turned to text would cost raw SQLite what
// the program never does).
inline void touchRow(sqlite3_stmt* st, int columns = -1)
{
    const int n = columns < 0 ? sqlite3_column_count(st) : columns;
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
        case SQLITE_NULL: break;
        default: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
        }
    }
}

// Whether a list window of `w` (or `w` itself) is still to show its count and totals.
inline bool countsPending(QWidget* w)
{
    if (auto* b = qobject_cast<kd::ui::BrowseWindow*>(w); b && b->countsPending()) return true;
    for (auto* b : w->findChildren<kd::ui::BrowseWindow*>())
        if (b->countsPending()) return true;
    if (auto* a = qobject_cast<kd::ui::AccountWindow*>(w); a && a->countsPending()) return true;
    for (auto* a : w->findChildren<kd::ui::AccountWindow*>())
        if (a->countsPending()) return true;
    return false;
}

// Notes when a list grid of the window opened first starts painting: its first page is on screen.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : clock_(clock) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    void watch(QWidget* w)
    {
        window_ = w;
        ms_ = -1;
    }
    double ms() const { return ms_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (ms_ < 0 && window_ && e->type() == QEvent::Paint) {
            auto* viewport = qobject_cast<QWidget*>(o);
            if (viewport && qobject_cast<QAbstractItemView*>(viewport->parentWidget()) &&
                (viewport->window() == window_ || window_->isAncestorOf(viewport)))
                ms_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
    QWidget* window_ = nullptr;
    double ms_ = -1;
};

// Opens `open` once a run, shown with its first page as the menu opens it,
// and timed until its list has shown its count and totals (a list longer
// than a page counts after its first paint); the time to that first paint
// goes to the counter first_ms. `seen` looks at the open window outside the
// clock. With `rss`, the most resident memory a window gained goes to the
// counter rss_mb, and the longest turn of the event loop while it counted to
// turn_ms. Fails the run when the list `pick` finds is empty or holds
// more rows than the agency.
using ListPick = kd::ui::BrowseModel* (*)(QWidget*);
inline void timeOpening(benchmark::State& state, const std::function<QWidget*()>& open, long accounts,
                        const std::function<void(QWidget*)>& seen = {}, bool rss = false, ListPick pick = biggestList)
{
    delete open();  // fonts and styles load with a process's first window
    double grown = 0;
    int rows = 0;
    double firstSum = 0;
    double longestTurn = 0;
    long runs = 0;
    bool never = false;  // a list that never showed its count
    QElapsedTimer clock;
    FirstPaint painted(clock);
    for (auto _ : state) {
        const double before = rss ? rssMb() : 0;
        clock.start();
        std::unique_ptr<QWidget> w(open());
        painted.watch(w.get());
        w->show();
        QApplication::processEvents();
        // The longest turn of the event loop while the count goes on: how long the window stays deaf.
        QElapsedTimer turnClock;
        for (int turn = 0; turn < 100000 && countsPending(w.get()); ++turn) {
            turnClock.start();
            QApplication::processEvents();
            longestTurn = std::max(longestTurn, static_cast<double>(turnClock.nsecsElapsed()) / 1e6);
        }
        state.PauseTiming();
        if (countsPending(w.get())) never = true;
        firstSum += painted.ms() >= 0 ? painted.ms() : static_cast<double>(clock.nsecsElapsed()) / 1e6;
        ++runs;
        painted.watch(nullptr);
        if (rss) grown = std::max(grown, rssMb() - before);
        kd::ui::BrowseModel* m = pick(w.get());
        rows = m ? m->rowCount() : 0;
        if (seen) seen(w.get());
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (rows <= 0 || rows > accounts) state.SkipWithError("the list is empty or holds more rows than the agency");
    if (never) state.SkipWithError("the list never showed its count and totals");
    if (rss) state.counters["rss_mb"] = grown;
    state.counters["rows"] = rows;
    if (runs > 0) state.counters["first_ms"] = firstSum / static_cast<double>(runs);
    state.counters["turn_ms"] = longestTurn;
}

// The list `m` read again each run, its window open; fails on no list (then
// false) or an empty one.
inline bool timeReload(benchmark::State& state, kd::ui::BrowseModel* m)
{
    if (!m) {
        state.SkipWithError("the window has no account list");
        return false;
    }
    for (auto _ : state) m->reload();
    if (m->rowCount() <= 0) state.SkipWithError("the account list is empty");
    state.counters["rows"] = m->rowCount();
    return true;
}

// Raw SQLite reading a list's first page: the scheme file read-only with the
// agent file as `ag`, `sql` prepared once, bound by `bind` and stepped to its
// end each run, reading every column, after one untimed reading. Returns the
// keys in column `keyColumn` (none when negative); fails the run on a page
// shorter than `expected`. `keep`, run once on the connection before the
// clock, makes what the reading keeps between runs as the program does (a
// temp table).
// The scheme file opened read-only by raw SQLite with the agency file as
// `ag`, `keep` run on it, and `sql` prepared, bound and read once untimed:
// the program's list reads again through a statement it keeps, on a
// connection that has the files' schemas and the page's pages, so the timed
// runs do too. Null, the run skipped, when any of it fails.
inline sqlite3_stmt* rawListStatement(benchmark::State& state, const std::string& sql,
                                      const std::function<void(sqlite3_stmt*)>& bind, sqlite3*& db,
                                      const char* keep = nullptr)
{
    db = nullptr;
    if (sqlite3_open_v2(kd::gdbPos.name().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
        state.SkipWithError("cannot open the scheme file");
        return nullptr;
    }
    sqlite3_exec(db, ("ATTACH '" + kd::gdbAgent.name() + "' AS ag").c_str(), nullptr, nullptr, nullptr);
    kd::bench::rawPageCache(db);
    sqlite3_stmt* st = nullptr;
    if ((keep && sqlite3_exec(db, keep, nullptr, nullptr, nullptr) != SQLITE_OK) ||
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        db = nullptr;
        return nullptr;
    }
    bind(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
    }
    return st;
}

inline std::vector<long> rawFirstPage(benchmark::State& state, const std::string& sql,
                                      const std::function<void(sqlite3_stmt*)>& bind, int keyColumn, long expected,
                                      const char* keep = nullptr)
{
    std::vector<long> keys;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = rawListStatement(state, sql, bind, db, keep);
    if (!st) return keys;
    long read = 0;
    for (auto _ : state) {
        keys.clear();
        sqlite3_reset(st);
        bind(st);
        read = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            touchRow(st);
            if (keyColumn >= 0) keys.push_back(static_cast<long>(sqlite3_column_int64(st, keyColumn)));
            ++read;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (read != expected) state.SkipWithError("raw SQLite read a short first page");
    state.counters["rows"] = static_cast<double>(read);
    return keys;
}

// Binds the first page's length alone, or an agent and then the length.
inline auto bindPage()
{
    return [](sqlite3_stmt* st) { sqlite3_bind_int(st, 1, kFirstPage); };
}
inline auto bindAgentPage(int agent)
{
    return [agent](sqlite3_stmt* st) {
        sqlite3_bind_int(st, 1, agent);
        sqlite3_bind_int(st, 2, kFirstPage);
    };
}

// Each page the program's list showed against raw SQLite's, by key; a
// differing one is said on stderr and makes it return 1.
inline int comparePages(const std::map<long, std::vector<long>>& program, const std::map<long, std::vector<long>>& raw,
                        const std::string& what, const char* unit = "accounts")
{
    int rc = 0;
    for (const auto& [n, keys] : raw) {
        const auto it = program.find(n);
        if (it == program.end()) continue;
        if (it->second != keys) {
            std::fprintf(stderr, "the %s's first page at %ld %s differs from raw SQLite's\n", what.c_str(), n, unit);
            rc = 1;
        }
    }
    return rc;
}

}  // namespace kd::bench::lists
