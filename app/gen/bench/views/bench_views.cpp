// The windows a user waits on at a large agency, opened as the menu opens
// them on a copy of the generated agency: each timed until its list shows its
// first page, count and totals (goal: 150 ms), and its reading beside raw
// SQLite reading the same first page, count and totals in the same run (goal:
// within 1.2x).
//
//   Cash Flow: the Detailed view of the agency's busiest month, over the
//   movements a ReBuild made once before the clock; opening must leave the
//   scheme file's size as it was. Then Yearly, Quarterly and Monthly chosen
//   over every year, and the Detailed view with both dates blank, each
//   beside raw SQLite's one pass in the view's order.
//   RD Collection Due view: every deposit with a due left (one row in two
//   thousand is given one on the copy: the generator leaves none).
//   RD Ledger Print: the form lists every account of the agency, ticks off;
//   its list read beside raw SQLite counting them and reading the first page.
//   Commission Maintenance: the busiest month of every scheme and receipt
//   state, worked out by Calculate Commission.
//   Incentive Maintenance: opened on the challan (RD ticked, as it opens),
//   the first switch to Quarterly, to Yearly and to Detailed, and the
//   challan and the detailed list scrolled to their last page; each beside
//   raw SQLite reading what the view shows.
//   RD Cheque DisHonour: each page past row 20,000 as the user scrolls to
//   it, beside raw SQLite reading the same page on from the row before it.
//
//   KD_GEN_DIR=<folder made by kd_gen_agency>  use that agency
//   KD_BENCH_SCALE=F                           else generate one at this scale

#include "../generated_agency.h"
#include "../list_bench.h"
#include "../plain_table.h"

#include <crossscheme/cash_flow.h>
#include <crossscheme/cash_flow_form.h>
#include <commission/comm_window.h>
#include <commission/incentive_window.h>
#include <rd/dishonour_form.h>
#include <rd/monthwise_status_form.h>
#include <rd/services.h>
#include <rd/views.h>
#include <shell/sysadmn.h>
#include <ui/entrygrid.h>
#include <widgets/inputboxes.h>

#include <kd/data/agency_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/work_tables.h>
#include <upgrade/driver.h>
#include <testsupport/bench.h>
#include <testsupport/qtapp.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QCheckBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QLineEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace {

namespace fs = std::filesystem;
using kd::bench::lists::countsPending;
using kd::bench::lists::touchRow;

constexpr int kOpenRuns = 5;
constexpr int kReadRuns = 10;
constexpr int kDuePairRuns = 15;
constexpr int kLedgerPairRuns = 21;
constexpr int kCommPairRuns = 15;
constexpr int kDhPairRuns = 15;
constexpr int kDhHeadingPairRuns = 7;
// A far jump to a near end is a tenth of a millisecond, read after a sort
// has turned the caches over: enough pairs for a median that holds.
constexpr int kDhJumpPairRuns = 31;

// A step's name, kept for the run (the benchmark library keeps the pointer).
const char* dhStepName(const char* base, int step)
{
    static std::deque<std::string> names;
    names.push_back(std::string(base) + "/" + std::to_string(step));
    return names.back().c_str();
}

struct ViewsAgency {
    std::string folder;
    int year = 0, month = 0;  // the cash flow's busiest month
    long monthRows = 0;
    double rebuildMs = 0;
    long dues = 0;
    long rdAccounts = 0;
    double firstOpeningMs = 0;  // the generated files at their first opening, brought forward as the program does
    double olderUpgradeMs = 0;  // the same of a scheme file from a release without the window indexes
};

long fileBytes(const std::string& path)
{
    std::error_code ec;
    const auto n = fs::file_size(path, ec);
    return ec ? -1 : static_cast<long>(n);
}

// What the opening of an agency does to its files before a window shows,
// the upgrade module wired as in the program: the clients' index, work tables
// a killed process left, the version check with its ladder of steps.
void bringForward()
{
    kd::data::modLic2Cret::UpgradeAgencyFile(kd::gdbAgent);
    for (const char* prefix : {kd::data::kLotWorkTablePrefix, kd::data::kRptWorkTablePrefix,
                               kd::data::kDlyRDDepoWorkPrefix})
        kd::data::dropLeftoverWorkTables(kd::gdbPos, prefix);
    const kd::upgrade::AgencyCheck c = kd::upgrade::CheckAgencyDbVersion(
        {kd::gdbCommon, kd::gdbAgent, kd::gdbPos, kd::gnSelAgntSno, kd::gnDataAgntSno});
    if (!c.ok) throw std::runtime_error("the opening's version check failed: " + c.failure.message());
}

// Rows of the copy's scheme file that `from` (FROM and WHERE) names.
long rowsIn(const std::string& from)
{
    dao::Recordset r = kd::gdbPos.openRecordset("SELECT Count(*) AS N FROM " + from, dao::RecordsetType::Snapshot,
                                                dao::opt::ReadOnly);
    const long n = r.value("N").toLong();
    r.close();
    return n;
}

double msOf(const std::function<void()>& work)
{
    QElapsedTimer t;
    t.start();
    work();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// One copy for every view (they only read), opened as the program opens
// it, the cash flow made once by the window's own ReBuild. Before it, a copy
// whose scheme file lacks the indexes the last release added times the
// one-time bringing forward of such a file.
const ViewsAgency& agency()
{
    static ViewsAgency a = [] {
        ViewsAgency v;
        {
            const std::string older = kd::bench::schemes::freshAgencyCopy("views-older");
            kd::bench::schemes::openAgencyCopy(older);
            for (const auto& [table, index] : {std::pair{"RD_Tran", "O_RD_TRAN_DUE"}, std::pair{"RD_Tran", "O_RD_TRAN_DATE"},
                                               std::pair{"Cash_Flow", "O_CASH_FLOW_AGNT_DATE"}}) {
                dao::TableDef td = kd::gdbPos.tableDef(table);
                if (td.hasIndex(index)) td.deleteIndex(index);
            }
            v.olderUpgradeMs = msOf(bringForward);
            kd::bench::schemes::closeAgencyFiles();
            std::error_code ec;
            fs::remove_all(older, ec);
        }
        v.folder = kd::bench::schemes::freshAgencyCopy("views");
        kd::bench::schemes::openAgencyCopy(v.folder);
        v.firstOpeningMs = msOf(bringForward);
        QElapsedTimer t;
        t.start();
        kd::crossscheme::FillCashFlow(kd::gdbPos, kd::crossscheme::kCashFlowTable, kd::gnAgntSno);
        v.rebuildMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        dao::Recordset r = kd::gdbPos.openRecordset(
            "SELECT substr(Tran_Date, 1, 7) AS Ym, Count(*) AS N FROM Cash_Flow WHERE Agnt_Sno = ? AND "
            "Tran_Date IS NOT NULL GROUP BY 1 ORDER BY 2 DESC, 1 DESC LIMIT 1",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {static_cast<std::int32_t>(kd::gnAgntSno)});
        if (!r.eof()) {
            const std::string ym = r.value("Ym").toString();
            v.year = std::stoi(ym.substr(0, 4));
            v.month = std::stoi(ym.substr(5, 2));
            v.monthRows = r.value("N").toLong();
        }
        r.close();
        kd::gdbPos.execute("UPDATE RD_Tran SET Due_Collection = 10 WHERE Tran_Type = 1 AND rowid % ? = 0",
                           dao::opt::FailOnError, {kd::bench::sized(2000, 20)});
        v.dues = rowsIn("RD_Tran WHERE Tran_Type = 1 AND Due_Collection > 0");
        v.rdAccounts = rowsIn("RD_Main");
        return v;
    }();
    return a;
}

// The 15th of the busiest month: the cash flow opens on the month of today.
dao::Date cashFlowDay()
{
    return dao::Date::fromYmdHms(agency().year, agency().month, 15, 10, 0, 0);
}
std::string isoDay(int year, int month, int day)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

kd::ui::BrowseModel* shownList(QWidget* w)
{
    if (auto* cf = dynamic_cast<kd::crossscheme::frmCashFlow*>(w)) return cf->current()->model();
    return kd::bench::lists::biggestList(w);
}

long gSizeBefore = 0, gSizeAfter = 0;

void BM_CashFlowOpen(benchmark::State& state)
{
    if (agency().monthRows == 0) {
        state.SkipWithError("the agency has no movement");
        return;
    }
    const dao::ClockScope clock(cashFlowDay());
    kd::widgets::ScriptedAnswers answers;
    gSizeBefore = fileBytes(kd::gdbPos.name());
    kd::bench::lists::timeOpening(
        state, [] { return static_cast<QWidget*>(new kd::crossscheme::frmCashFlow); }, agency().monthRows, {}, false,
        shownList);
    gSizeAfter = fileBytes(kd::gdbPos.name());
    if (answers.count() != 0) state.SkipWithError("the window asked something");
}

// The same window in the group's own session (the group row current): its
// views read every agency's rows, each agency's by the agency-and-date index.
void BM_CashFlowOpenGroup(benchmark::State& state)
{
    if (agency().monthRows == 0) {
        state.SkipWithError("the agency has no movement");
        return;
    }
    struct GroupRow {
        bool mode = kd::gbGroupMode;
        decltype(kd::gnAgntSno) agent = kd::gnAgntSno;
        GroupRow()
        {
            kd::gbGroupMode = false;
            kd::gnAgntSno = kd::gnDataAgntSno;
        }
        ~GroupRow()
        {
            kd::gbGroupMode = mode;
            kd::gnAgntSno = agent;
        }
    } group;
    const dao::ClockScope clock(cashFlowDay());
    kd::widgets::ScriptedAnswers answers;
    long listed = 0;
    kd::bench::lists::timeOpening(
        state, [] { return static_cast<QWidget*>(new kd::crossscheme::frmCashFlow); }, agency().monthRows,
        [&](QWidget* w) { listed = shownList(w)->totalRows(); }, false, shownList);
    // The file's agencies are the group's one member: the month lists what the member's session does.
    if (listed != agency().monthRows) state.SkipWithError("the group's session lists another month");
    if (answers.count() != 0) state.SkipWithError("the window asked something");
}

// The window open on its month, painted and counted, kept for every run of
// the month's reading: each run then reads what the user waits for, in turn
// with raw's (the machine's load moves both alike).
std::unique_ptr<kd::crossscheme::frmCashFlow> gMonthWindow;
kd::crossscheme::frmCashFlow& monthWindow()
{
    if (!gMonthWindow) {
        const dao::ClockScope clock(cashFlowDay());
        kd::widgets::ScriptedAnswers answers;
        gMonthWindow = std::make_unique<kd::crossscheme::frmCashFlow>();
        gMonthWindow->show();
        do QApplication::processEvents();
        while (countsPending(gMonthWindow.get()));
    }
    return *gMonthWindow;
}

// The open window's month read again: its first page, count and totals.
void BM_CashFlowMonthRead(benchmark::State& state)
{
    (void)agency();
    const dao::ClockScope clock(cashFlowDay());
    kd::widgets::ScriptedAnswers answers;
    kd::crossscheme::frmCashFlow& w = monthWindow();
    kd::ui::BrowseModel* m = w.current()->model();
    for (auto _ : state) {
        m->reload();
        while (countsPending(&w)) QApplication::processEvents();
    }
    if (m->rowCount() <= 0) state.SkipWithError("the month lists nothing");
    state.counters["rows"] = static_cast<double>(m->totalRows());
}

// Amounts summed in ten-thousandths, exactly, by raw's own aggregate: the
// quickest exact sum plain SQLite has.
void rawUnitsStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    auto* sum = static_cast<long long*>(sqlite3_aggregate_context(ctx, sizeof(long long)));
    if (sum) *sum += std::llround(sqlite3_value_double(argv[0]) * 10000);
}
void rawUnitsFinal(sqlite3_context* ctx)
{
    auto* sum = static_cast<long long*>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_int64(ctx, sum ? *sum : 0);
}

sqlite3* openRawPosOnce(benchmark::State& state, const std::string& other, const char* as);

// Raw SQLite's connection to the scheme file (with `other` attached as
// `as`): one for every run, never closed, its pages in memory between runs
// as the program's connection keeps them.
sqlite3* openRawPos(benchmark::State& state, const std::string& other = {}, const char* as = "")
{
    static std::map<std::string, sqlite3*> kept;
    const std::string key = kd::gdbPos.name() + "|" + other + "|" + as;
    if (const auto it = kept.find(key); it != kept.end()) {
        // A work table the program's side made or dropped since changes the
        // schema, which its own connection already knows: read it again before the clock.
        for (int i = 0; const char* name = sqlite3_db_name(it->second, i); ++i)
            sqlite3_exec(it->second, ("SELECT Count(*) FROM \"" + std::string(name) + "\".sqlite_master").c_str(),
                         nullptr, nullptr, nullptr);
        return it->second;
    }
    sqlite3* db = openRawPosOnce(state, other, as);
    if (db) {
        // Its sorts and kept sets in memory, as the program's connection has them.
        sqlite3_exec(db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
        // Money summed exactly, as the program sums it.
        sqlite3_create_function_v2(db, "raw_units", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                                   rawUnitsStep, rawUnitsFinal, nullptr);
        kept.emplace(key, db);
    }
    return db;
}
// The scheme file read-only for a raw side, `other` attached as `as` (the
// path bound, not spliced); nullptr, the run skipped, when it cannot be opened.
sqlite3* openRawPosOnce(benchmark::State& state, const std::string& other, const char* as)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(kd::gdbPos.name().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("cannot open the scheme file");
        return nullptr;
    }
    if (!other.empty()) {
        // The program's side may still be letting go of the other file: its
        // attaching waits for that, the timed reading never does.
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* st = nullptr;
        const std::string sql = std::string("ATTACH ? AS ") + as;
        int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, other.c_str(), -1, SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc == SQLITE_DONE) {
            // The schema is read now, while waiting is allowed.
            rc = sqlite3_exec(db, (std::string("SELECT Count(*) FROM ") + as + ".sqlite_master").c_str(), nullptr,
                              nullptr, nullptr) == SQLITE_OK
                     ? SQLITE_DONE
                     : SQLITE_ERROR;
        }
        sqlite3_busy_timeout(db, 0);
        if (rc != SQLITE_DONE) {
            state.SkipWithError(("cannot attach " + other + ": " + sqlite3_errmsg(db)).c_str());
            sqlite3_close(db);
            return nullptr;
        }
    }
    kd::bench::rawPageCache(db);
    return db;
}

// Raw SQLite: the movements `where` chooses (its first parameter the agency,
// `bind` the rest), their first page in the window's order, then their count
// and totals, summed exactly in ten-thousandths. Gives the count and the
// in-flow total.
struct RawTally {
    long rows = 0;
    long long in = 0;
};
// `warm`: read once before the clock, as the window's month was when it opened.
RawTally rawPageAndTally(benchmark::State& state, const std::string& where,
                         const std::function<void(sqlite3_stmt*)>& bind = {}, bool warm = false)
{
    RawTally t;
    sqlite3* db = openRawPos(state);
    if (!db) return t;
    const std::string page = "SELECT Indv_Sno, Schm_Idno, Scheme, Acnt_No, Pass_Date, Deno_Amt, Tran_Date, Tran_Type, "
                             "InFlow_Amt, OutFlow_Amt, Other_Amt FROM Cash_Flow WHERE " + where +
                             " ORDER BY Indv_Sno, Schm_Idno, Tran_Date LIMIT 200";
    const std::string tally = "SELECT Count(*), raw_units(InFlow_Amt), raw_units(OutFlow_Amt), raw_units(Other_Amt) "
                              "FROM Cash_Flow WHERE " + where;
    long read = 0;
    const auto readOnce = [&] {
        read = 0;
        for (const std::string* sql : {&page, &tally}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql->c_str(), -1, &st, nullptr);
            sqlite3_bind_int(st, 1, kd::gnAgntSno);
            if (bind) bind(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                touchRow(st);
                if (sql == &page) {
                    ++read;
                } else {
                    t.rows = static_cast<long>(sqlite3_column_int64(st, 0));
                    t.in = sqlite3_column_int64(st, 1);
                }
            }
            sqlite3_finalize(st);
        }
    };
    if (warm) readOnce();
    for (auto _ : state) readOnce();
    if (read == 0) state.SkipWithError("raw SQLite read no movement");
    state.counters["rows"] = static_cast<double>(t.rows);
    return t;
}
void BM_RawCashFlowMonth(benchmark::State& state)
{
    const int y = agency().year, mo = agency().month;
    const std::string from = isoDay(y, mo, 1), upto = mo == 12 ? isoDay(y + 1, 1, 1) : isoDay(y, mo + 1, 1);
    static bool read = false;
    rawPageAndTally(
        state, "Agnt_Sno = ? AND Tran_Date >= ? AND Tran_Date < ?",
        [&](sqlite3_stmt* st) {
            sqlite3_bind_text(st, 2, from.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, upto.c_str(), -1, SQLITE_TRANSIENT);
        },
        !read);
    read = true;
}

// The rows of one step of the user's in the open window: the first page,
// the count and the totals (`total` the in-flow column), as the user waits
// for them. `ready` finds, before the clock runs, what the step presses in
// a new window and gives the step (none: the window lacks it).
struct SummedShown {
    long rows = 0, rawRows = 0;
    dao::Currency in;
};
SummedShown gYearly, gQuarterly, gMonthly, gEveryDate;
using CashFlowStep = std::function<void()>;
void timeCashFlowStep(benchmark::State& state, const dao::Date& today, const char* total, SummedShown& shown,
                      const std::function<CashFlowStep(kd::crossscheme::frmCashFlow&)>& ready)
{
    (void)agency();
    const dao::ClockScope clock(today);
    kd::widgets::ScriptedAnswers answers;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<kd::crossscheme::frmCashFlow>();
        w->show();
        do QApplication::processEvents();
        while (countsPending(w.get()));
        const CashFlowStep step = ready(*w);
        state.ResumeTiming();
        if (!step) {
            state.SkipWithError("the window lacks what the step presses");
            break;
        }
        step();
        do QApplication::processEvents();
        while (countsPending(w.get()));
        state.PauseTiming();
        kd::ui::BrowseModel* m = w->current()->model();
        shown.rows = m->totalRows();
        shown.in = m->total(m->columnOf(total));
        if (m->rowCount() <= 0) state.SkipWithError("the view lists nothing");
        w.reset();
        state.ResumeTiming();
    }
    if (answers.count() != 0) state.SkipWithError("the window asked something");
    state.counters["rows"] = static_cast<double>(shown.rows);
}
// A summed view chosen, every year: a year the movements do not reach is
// today, so the From and Upto boxes open blank.
void timeSummedView(benchmark::State& state, const char* option, SummedShown& shown)
{
    timeCashFlowStep(state, dao::Date::fromYmdHms(2031, 6, 15, 10, 0, 0), "InFlow", shown,
                     [option](kd::crossscheme::frmCashFlow& w) -> CashFlowStep {
                         auto* view = w.findChild<QAbstractButton*>(option);
                         if (!view) return {};
                         return [view] { view->click(); };
                     });
}
void BM_CashFlowYearly(benchmark::State& state) { timeSummedView(state, "OptDuration3", gYearly); }
void BM_CashFlowQuarterly(benchmark::State& state) { timeSummedView(state, "OptDuration2", gQuarterly); }
void BM_CashFlowMonthly(benchmark::State& state) { timeSummedView(state, "OptDuration1", gMonthly); }
// The Detailed view with both dates blanked and Refresh pressed: every movement listed.
void BM_CashFlowEveryDate(benchmark::State& state)
{
    timeCashFlowStep(state, cashFlowDay(), "InFlow_Amt", gEveryDate, [](kd::crossscheme::frmCashFlow& w) -> CashFlowStep {
        kd::ui::BrowseWindow* d = w.current();
        auto* from = qobject_cast<QLineEdit*>(d->filterControl(2, 0));
        auto* upto = qobject_cast<QLineEdit*>(d->filterControl(2, 1));
        if (!from || !upto) return {};
        from->clear();
        upto->clear();
        return [d] { d->Refresh(); };
    });
}

// Raw SQLite: `sql` read in one pass, its last three columns the amounts,
// its one parameter the agency: the first page kept, the rest counted and totalled.
void rawOnePass(benchmark::State& state, const std::string& sql, SummedShown& shown)
{
    (void)agency();
    sqlite3* db = openRawPos(state);
    if (!db) return;
    long rows = 0;
    long long in = 0;
    for (auto _ : state) {
        rows = 0;
        in = 0;
        long long out = 0, other = 0;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        sqlite3_bind_int(st, 1, kd::gnAgntSno);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (rows < 200)
                touchRow(st, n);
            ++rows;
            // Each group's sums in ten-thousandths, as raw_units gives them.
            in += sqlite3_column_int64(st, n - 3);
            out += sqlite3_column_int64(st, n - 2);
            other += sqlite3_column_int64(st, n - 1);
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(other);
    }
    shown.rawRows = rows;
    if (rows == 0) state.SkipWithError("raw SQLite read no movement");
    state.counters["rows"] = static_cast<double>(rows);
    // The window's in-flow total, as raw summed it.
    if (shown.rows > 0 && shown.in != dao::Currency::fromUnits(in))
        state.SkipWithError("the view's in-flow total differs from raw's");
}
// A summed view's sums in one pass, in the view's order, the table read in
// its own order (faster than through the agency's index for every year of
// it). `periods` is the view's periods after the account's keys.
void rawSummed(benchmark::State& state, const std::string& periods, SummedShown& shown)
{
    const std::string keys = "Indv_Sno, Schm_Idno, Scheme, Acnt_No, Pass_Date, Deno_Amt, " + periods;
    rawOnePass(state,
               "SELECT " + keys + ", raw_units(InFlow_Amt), raw_units(OutFlow_Amt), raw_units(Other_Amt) FROM Cash_Flow " +
                   "WHERE +Agnt_Sno = ? GROUP BY " + keys + " ORDER BY " + keys,
               shown);
}
// Every movement: the first page found by one pass of the table in its own
// order, the count and totals by another, as the window shows them.
void BM_RawCashFlowEveryDate(benchmark::State& state)
{
    (void)agency();
    const RawTally t = rawPageAndTally(state, "+Agnt_Sno = ?");
    gEveryDate.rawRows = t.rows;
    if (gEveryDate.rows > 0 && gEveryDate.in != dao::Currency::fromUnits(t.in))
        state.SkipWithError("the view's in-flow total differs from raw's");
}
void BM_RawCashFlowYearly(benchmark::State& state)
{
    rawSummed(state, "CAST(substr(Tran_Date, 1, 4) AS INTEGER)", gYearly);
}
void BM_RawCashFlowQuarterly(benchmark::State& state)
{
    rawSummed(state, "CAST(substr(Tran_Date, 1, 4) AS INTEGER), Tran_Qtr", gQuarterly);
}
void BM_RawCashFlowMonthly(benchmark::State& state)
{
    rawSummed(state, "CAST(substr(Tran_Date, 1, 4) AS INTEGER), CAST(substr(Tran_Date, 6, 2) AS INTEGER)", gMonthly);
}

void BM_DueViewOpen(benchmark::State& state)
{
    (void)agency();
    kd::widgets::ScriptedAnswers answers;
    kd::bench::lists::timeOpening(
        state, [] { return static_cast<QWidget*>(kd::schemes::rd::newRDCollectionDueView()); }, agency().dues);
}

// A reading of a few milliseconds, timed as the mean of a few after one
// untimed: the first reading after a window's setup pays for what the setup
// left cold, on each side differently.
constexpr int kDueReadings = 5;
template <class Read>
void timeReadings(benchmark::State& state, const Read& read)
{
    read();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kDueReadings; ++i) read();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           kDueReadings);
}

// The view as the menu opens it, shown with its count and totals, before the
// clock: the window's first paint is its opening's.
std::unique_ptr<kd::ui::BrowseWindow> shownDueView()
{
    std::unique_ptr<kd::ui::BrowseWindow> w(kd::schemes::rd::newRDCollectionDueView());
    w->show();
    do QApplication::processEvents();
    while (countsPending(w.get()));
    return w;
}

// The open view's list read again: its first page, count and totals.
void BM_DueViewRead(benchmark::State& state)
{
    (void)agency();
    kd::widgets::ScriptedAnswers answers;
    std::unique_ptr<kd::ui::BrowseWindow> w = shownDueView();
    kd::ui::BrowseModel* m = w->model();
    // Painted each time, as raw's is: with its count done at once the list
    // would otherwise be painted after the clock.
    const auto read = [&] {
        m->reload();
        do QApplication::processEvents();
        while (countsPending(w.get()));
    };
    for (auto _ : state) timeReadings(state, read);
    if (m->rowCount() <= 0) state.SkipWithError("the view lists nothing");
    state.counters["rows"] = static_cast<double>(m->totalRows());
}

// The same reading by the view's list alone, the window's painting of the
// page left out: the list's own cost beside raw SQLite's.
void BM_DueViewListRead(benchmark::State& state)
{
    (void)agency();
    kd::widgets::ScriptedAnswers answers;
    std::unique_ptr<kd::ui::BrowseWindow> w(kd::schemes::rd::newRDCollectionDueView());
    kd::ui::BrowseModel* m = w->model();
    for (auto _ : state)
        timeReadings(state, [m] {
            m->reload();
            m->countTotals();
        });
    if (m->rowCount() <= 0) state.SkipWithError("the view lists nothing");
    state.counters["rows"] = static_cast<double>(m->totalRows());
}

// The due view's rows for raw SQLite: its first page in its order (the
// grid's columns, then `extra`), and its count and totals.
std::pair<std::string, std::string> rawDueSql(const std::string& extra)
{
    const std::string rows =
        "FROM RD_Tran AS t INDEXED BY RD_Tran__O_RD_TRAN_DUE INNER JOIN RD_Main AS a ON a.RD_IdNo = t.RD_Idno "
        "INNER JOIN ag.INDIVIDUAL AS c ON "
        "c.Indv_Sno = a.Indv_Sno WHERE t.Tran_Type = 1 AND t.Due_Collection > 0 AND (t.IsDisHonoured IS NULL OR "
        "t.IsDisHonoured = 0) AND a.Agnt_Sno = ?";
    return {"SELECT c.Indv_NmPst, a.Acnt_No, a.Card_No, a.Pass_Date, a.Deno_Amt, t.Tran_Date, t.Tran_Amt, "
            "t.Due_Collection" + extra + " " + rows + " ORDER BY t.Tran_Date, a.Acnt_No, t.Tran_Idno LIMIT 200",
            "SELECT Count(*), raw_units(t.Tran_Amt), raw_units(t.Due_Collection) " + rows};
}

// Raw SQLite: the view's first page in its order, then its count and totals.
void BM_RawDueView(benchmark::State& state)
{
    (void)agency();
    sqlite3* db = openRawPos(state, kd::gdbAgent.name(), "ag");
    if (!db) return;
    const auto [page, tally] = rawDueSql(", t.Tran_Idno");
    // Prepared once, as the program keeps its statements between readings.
    sqlite3_stmt* pageSt = nullptr;
    sqlite3_stmt* tallySt = nullptr;
    sqlite3_prepare_v2(db, page.c_str(), -1, &pageSt, nullptr);
    sqlite3_prepare_v2(db, tally.c_str(), -1, &tallySt, nullptr);
    if (!pageSt || !tallySt) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_finalize(pageSt);
        sqlite3_finalize(tallySt);
        return;
    }
    long read = 0;
    for (auto _ : state)
        timeReadings(state, [&] {
            read = 0;
            for (sqlite3_stmt* st : {pageSt, tallySt}) {
                sqlite3_bind_int(st, 1, kd::gnAgntSno);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    touchRow(st);
                    if (st == pageSt) ++read;
                }
                sqlite3_reset(st);
            }
        });
    sqlite3_finalize(pageSt);
    sqlite3_finalize(tallySt);
    if (read == 0) state.SkipWithError("raw SQLite read no due");
    state.counters["rows"] = static_cast<double>(read);
}

// Raw SQLite and raw Qt: the same page and totals read as above, each reading
// shown in a plain table shaped like the view's grid and painted.
void BM_RawDueViewPainted(benchmark::State& state)
{
    (void)agency();
    kd::widgets::ScriptedAnswers answers;
    std::unique_ptr<kd::ui::BrowseWindow> w = shownDueView();
    sqlite3* db = openRawPos(state, kd::gdbAgent.name(), "ag");
    if (!db) return;
    kd::bench::PlainTable table(*w->grid(), static_cast<int>(w->model()->totalRows()));
    w.reset();
    const auto [page, tally] = rawDueSql("");
    sqlite3_stmt* pageSt = nullptr;
    sqlite3_stmt* tallySt = nullptr;
    sqlite3_prepare_v2(db, page.c_str(), -1, &pageSt, nullptr);
    sqlite3_prepare_v2(db, tally.c_str(), -1, &tallySt, nullptr);
    long read = 0;
    const auto show = [&] {
        sqlite3_bind_int(pageSt, 1, kd::gnAgntSno);
        sqlite3_bind_int(tallySt, 1, kd::gnAgntSno);
        read = table.readPage(pageSt, 0);
        if (sqlite3_step(tallySt) == SQLITE_ROW)
            table.setTotal(QStringLiteral("%1 rows  %2  %3")
                               .arg(sqlite3_column_int(tallySt, 0))
                               .arg(sqlite3_column_int64(tallySt, 1) / 10000.0, 0, 'f', 2)
                               .arg(sqlite3_column_int64(tallySt, 2) / 10000.0, 0, 'f', 2));
        sqlite3_reset(tallySt);
        table.paint();
    };
    // Shown before the clock, as the window is.
    if (pageSt && tallySt) show();
    for (auto _ : state) {
        if (!pageSt || !tallySt) break;
        timeReadings(state, show);
    }
    if (!pageSt || !tallySt) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_finalize(pageSt);
    sqlite3_finalize(tallySt);
    if (read == 0) state.SkipWithError("raw SQLite read no due");
    state.counters["rows"] = static_cast<double>(read);
}


// Opened as the menu opens it, until it is painted with its list filled.
template <class Open, class Rows>
void timeFormOpening(benchmark::State& state, Open open, Rows rows, long expected)
{
    delete open();  // fonts and styles load with a process's first window
    long seen = -1;
    for (auto _ : state) {
        std::unique_ptr<QWidget> w(open());
        w->show();
        QApplication::processEvents();
        state.PauseTiming();
        seen = rows(w.get());
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    // expected < 0: any list but an empty one
    if (expected >= 0 ? seen != expected : seen <= 0) state.SkipWithError("the form lists other rows than expected");
    state.counters["rows"] = static_cast<double>(seen);
}

void BM_LedgerPrintOpen(benchmark::State& state)
{
    (void)agency();
    kd::widgets::ScriptedAnswers answers;
    timeFormOpening(
        state, [] { return static_cast<QWidget*>(new kd::schemes::rd::frmPrRDMWSts); },
        [](QWidget* w) { return static_cast<long>(static_cast<kd::schemes::rd::frmPrRDMWSts*>(w)->grid()->entryModel()->rowCount()); },
        agency().rdAccounts);
}

// The open form's list read again as a refill does: the count, and the
// cells of the rows in view asked for as the grid asks when it draws them.
void BM_LedgerPrintRead(benchmark::State& state)
{
    (void)agency();
    kd::widgets::ScriptedAnswers answers;
    kd::schemes::rd::frmPrRDMWSts w;
    w.show();
    QApplication::processEvents();
    kd::ui::EntryGrid* g = w.grid();
    kd::ui::EntryGridModel* m = g->entryModel();
    const int inView = std::max(1, g->rowAt(g->viewport()->height() - 1) + 1);
    for (auto _ : state) {
        w.FillGrid();
        for (int r = 0; r < inView && r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) benchmark::DoNotOptimize(m->data(m->index(r, c)));
    }
    state.counters["in_view"] = inView;
    if (m->rowCount() != agency().rdAccounts) state.SkipWithError("the form lists other rows than expected");
    state.counters["rows"] = static_cast<double>(m->rowCount());
}

// Raw SQLite: what the form shows, the count of every account it lists and
// the first page of them in its order.
void BM_RawLedgerPrint(benchmark::State& state)
{
    (void)agency();
    sqlite3* db = openRawPos(state, kd::gdbAgent.name(), "ag");
    if (!db) return;
    const kd::schemes::rd::RDAgencyRules rules = kd::schemes::rd::currentRDAgencyRules();
    // The holders' name index leads, as it does for the form: the first page is the top of it.
    const std::string rows = std::string("FROM ag.INDIVIDUAL AS c CROSS JOIN RD_Main AS a ON a.Indv_Sno = c.Indv_Sno") +
                             (rules.groupMode ? " WHERE a.Agnt_Sno = ?" : "");
    const std::string page = "SELECT a.RD_IdNo, c.Indv_Name, a.Card_No, a.Acnt_No, a.Deno_Amt, a.Pass_Date " + rows +
                             " ORDER BY c.Indv_NmPst, a.RD_IdNo LIMIT " +
                             std::to_string(kd::ui::EntryGridModel::kPageRows);
    const std::string tally = "SELECT Count(*) " + rows;
    long read = 0, counted = 0;
    const auto readShown = [&] {
        read = 0;
        for (const std::string* sql : {&tally, &page}) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql->c_str(), -1, &st, nullptr);
            if (rules.groupMode) sqlite3_bind_int(st, 1, static_cast<int>(rules.agntSno));
            while (sqlite3_step(st) == SQLITE_ROW) {
                if (sql == &tally) {
                    counted = sqlite3_column_int64(st, 0);
                    continue;
                }
                touchRow(st);
                ++read;
            }
            sqlite3_finalize(st);
        }
    };
    readShown();  // warmed as the form's file is, by its opening
    for (auto _ : state) readShown();
    if (counted != agency().rdAccounts || read == 0) state.SkipWithError("raw SQLite read other accounts");
    state.counters["rows"] = static_cast<double>(counted);
}

// Commission Maintenance's month: the busiest month of RD deposits. The
// generator records no commission receipt, so the copy is given what an agent
// who claims every month has: a receipt for each RD deposit before the month,
// and in the month one deposit in three received (one in seven of those at
// another amount than due).
struct CommMonth {
    int year = 0, month = 0;
    std::string from, upto;  // the month's first day and the next month's
    long receipts = 0;
};
const CommMonth& commMonth()
{
    static const CommMonth m = [] {
        (void)agency();
        CommMonth c;
        dao::Recordset r = kd::gdbPos.openRecordset(
            "SELECT substr(Tran_Date, 1, 7) AS Ym FROM RD_Tran WHERE Tran_Type = 1 AND Tran_Date IS NOT NULL "
            "GROUP BY 1 ORDER BY Count(*) DESC, 1 DESC LIMIT 1",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        if (r.eof()) return c;
        const std::string ym = r.value("Ym").toString();
        r.close();
        c.year = std::stoi(ym.substr(0, 4));
        c.month = std::stoi(ym.substr(5, 2));
        c.from = isoDay(c.year, c.month, 1);
        c.upto = c.month == 12 ? isoDay(c.year + 1, 1, 1) : isoDay(c.year, c.month + 1, 1);
        dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos}, [&] {
            kd::gdbPos.execute(
                "INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, Recv_Date, "
                "Recv_Amt, IsExtra, Agnt_Sno) SELECT t.rowid, 5, t.RD_Idno, t.Tran_Idno, t.Tran_Date, t.Tran_Amt, "
                "t.Tran_Date, CASE WHEN t.rowid % 21 = 0 THEN t.Tran_Amt / 50 ELSE t.Tran_Amt * 4 / 100 END, 0, ? "
                "FROM RD_Tran t WHERE t.Tran_Type = 1 AND (t.Tran_Date < ? OR (t.Tran_Date < ? AND t.rowid % 3 = 0))",
                dao::opt::FailOnError,
                {static_cast<std::int32_t>(kd::gnAgntSno), dao::Variant(c.from), dao::Variant(c.upto)});
        });
        c.receipts = rowsIn("Comm_Recv");
        return c;
    }();
    return m;
}

kd::commission::frmCommSmry* newCommWindow() { return new kd::commission::frmCommSmry; }

// Signed in as the administrator, who may work the commission out and record it.
struct CommAdmin {
    CommAdmin() { kd::glAdmnRight = 255; }
    ~CommAdmin() { kd::glAdmnRight = 0; }
};

void BM_CommOpen(benchmark::State& state)
{
    (void)commMonth();
    const dao::ClockScope clock(dao::Date::fromYmdHms(commMonth().year, commMonth().month, 28, 10, 0, 0));
    kd::widgets::ScriptedAnswers answers;
    timeFormOpening(
        state, [] { return static_cast<QWidget*>(newCommWindow()); }, [](QWidget*) { return 0L; }, 0);
    if (answers.count() != 0) state.SkipWithError("the window asked something");
}

// As the user does: the window open, every scheme and receipt state ticked,
// the month typed; timed from the click on Calculate Commission until the
// list and its totals are painted.
long gCommRows = -1;
void BM_CommMonth(benchmark::State& state)
{
    const CommMonth& m = commMonth();
    if (m.year == 0) {
        state.SkipWithError("the agency has no RD deposit");
        return;
    }
    const dao::ClockScope clock(dao::Date::fromYmdHms(m.year, m.month, 28, 10, 0, 0));
    const CommAdmin admin;
    kd::widgets::ScriptedAnswers answers;
    const dao::Date first = dao::Date::fromYmd(m.year, m.month, 1);
    const dao::Date last = dao::Date::fromYmd(m.month == 12 ? m.year + 1 : m.year, m.month == 12 ? 1 : m.month + 1, 1)
                               .addDays(-1);
    delete newCommWindow();  // fonts and styles load with a process's first window
    long rows = -1;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<kd::commission::frmCommSmry> w(newCommWindow());
        w->show();
        for (QCheckBox* c : w->findChildren<QCheckBox*>())
            if (c->isChecked() != (c->objectName() != "chkSASCommCert")) c->click();
        w->findChild<kd::widgets::DateBox*>("mhdFrom")->setDate(first);
        w->findChild<kd::widgets::DateBox*>("mhdUpto")->setDate(last);
        QApplication::processEvents();
        QPushButton* calc = w->findChild<QPushButton*>("CmdCommission");
        state.ResumeTiming();
        calc->click();
        QApplication::processEvents();
        state.PauseTiming();
        rows = w->grid()->entryModel()->rowCount();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    gCommRows = rows;
    if (answers.count() != 0) state.SkipWithError("the window asked something");
    else if (rows <= 0) state.SkipWithError("the month lists nothing");
    state.counters["rows"] = static_cast<double>(rows);
}

// Raw SQLite: what the list shows of the month, read as well as plain SQLite
// reads it: each scheme's deposits with their receipt and the commission rate
// in force on the day, the commission due, in date order, and the totals; the
// first page and the totals shown in a plain table shaped like the window's
// grid and painted, as the window's are.
long gRawCommRows = -1;
void BM_RawCommMonth(benchmark::State& state)
{
    const CommMonth& m = commMonth();
    std::unique_ptr<kd::bench::PlainTable> table;
    {
        const dao::ClockScope clock(dao::Date::fromYmdHms(m.year, m.month, 28, 10, 0, 0));
        kd::widgets::ScriptedAnswers answers;
        std::unique_ptr<kd::commission::frmCommSmry> w(newCommWindow());
        w->show();
        QApplication::processEvents();
        table = std::make_unique<kd::bench::PlainTable>(*w->grid(), static_cast<int>(gCommRows > 0 ? gCommRows : kd::ui::EntryGridModel::kPageRows));
    }
    sqlite3* db = openRawPos(state, kd::gdbRates.name(), "rt");
    if (!db) return;
    // scheme, the deposits, their day, amount, key, the rate table and its
    // columns, and the receipts looked up for a deposit (any naming its
    // number): its own is listed with it, another's keeps it off the list
    struct Part {
        const char *scheme, *rows, *acnt, *day, *amount, *id, *tran, *rates, *wef, *rate, *other;
    };
    const Part parts[] = {
        {"d.NK_Type", "NscKvpTransaction d", "d.NK_RegNo", "d.NK_Date", "d.NK_Amount", "d.Trans_Sno",
         "d.Trans_Sno", "NSCCommIncRates", "NSC_DateWef", "NSC_CommRates",
         "r.Scheme = d.NK_Type AND r.Schm_Idno = d.Trans_Sno"},
        {"6",
         "PPF_Tran t INNER JOIN PPF_Main d ON t.PPF_Idno = d.PPF_Idno AND d.Acnt_Status > 0 AND t.Tran_Type "
         "= 1 AND "
         "(t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0)",
         "d.Acnt_No", "t.Tran_Date", "t.Tran_Amt", "d.PPF_Idno", "t.Tran_Idno", "PPFCommIncRates",
         "PPF_DateWef", "PPF_CommRates", "r.Scheme = 6 AND r.Tran_Idno = t.Tran_Idno"},
        {"5", "RD_Tran t INNER JOIN RD_Main d ON t.RD_Idno = d.RD_IdNo AND d.Status > 0 AND t.Tran_Type = 1",
         "d.Acnt_No", "t.Tran_Date", "t.Tran_Amt", "d.RD_IdNo", "t.Tran_Idno", "RDCommIncRates", "RD_DateWef",
         "RD_CommRates", "r.Scheme = 5 AND r.Tran_Idno = t.Tran_Idno"},
        {"7", "FD_Main d", "d.Acnt_No", "d.Pass_Date", "d.FD_Amt", "d.FD_IdNo", "d.FD_IdNo",
         "FD_IncCommRates", "Date_EFROM", "Comm_Rate", "r.Scheme = 7 AND r.Schm_Idno = d.FD_IdNo"},
        {"8", "MIS_Main d", "d.Acnt_No", "d.Pass_Date", "d.MIS_Amt", "d.MIS_IdNo", "d.MIS_IdNo",
         "MIS_IncCommRates", "Date_EFROM", "Comm_Rate", "r.Scheme = 8 AND r.Schm_Idno = d.MIS_IdNo"},
        {"11", "SCSS_MAIN d", "d.Acnt_No", "d.Pass_Date", "d.SCSS_Amt", "d.SCSS_IdNo", "d.SCSS_IdNo",
         "SCSS_IncCommRates", "Date_EFROM", "Comm_Rate", "r.Scheme = 11 AND r.Schm_Idno = d.SCSS_IdNo"},
    };
    // Each rate table read once as its periods, from one date in force to the next.
    std::string sql = "WITH ";
    for (const Part& p : parts) {
        sql += std::string(p.rates) + "_p AS MATERIALIZED (SELECT " + p.wef + " AS Wef, lead(" + p.wef +
               ", 1, '9999') OVER (ORDER BY " + p.wef + ") AS Upto, " + p.rate + " AS Rate FROM rt." +
               p.rates + "), ";
    }
    sql.resize(sql.size() - 2);
    sql += " SELECT *, round(Amt * Rate / 100, 4) AS Due FROM (";
    bool first = true;
    for (const Part& p : parts) {
        if (!first) sql += " UNION ALL ";
        first = false;
        sql += std::string("SELECT ") + p.scheme + " AS Scheme, " + p.id + " AS Schm_Idno, " + p.tran +
               " AS Tran_Idno, " + p.acnt + " AS Acnt_No, " + p.day + " AS Day, " + p.amount +
               " AS Amt, r.Recv_Date, r.Recv_Amt, k.Rate FROM " + p.rows + " LEFT JOIN Comm_Recv r ON " +
               p.other + " LEFT JOIN " + p.rates + "_p k ON k.Wef <= " + p.day + " AND " + p.day +
               " < k.Upto WHERE " + p.day + " >= ?1 AND " + p.day +
               " < ?2 AND (r.rowid IS NULL OR (r.Scheme = " + p.scheme + " AND r.Schm_Idno = " + p.id +
               " AND r.Tran_Idno = " + p.tran + "))";
    }
    // Irregular receipts of the period, due nothing; one kept without its
    // deposit's date falls in the period of its receipt.
    sql += " UNION ALL SELECT Scheme, Schm_Idno, Tran_Idno, Acnt_No, Depo_Date, Depo_Amt, Recv_Date, Recv_Amt, 0 "
           "FROM Comm_Recv WHERE (IsExtra < 0 OR IsExtra > 0) AND ((Depo_Date >= ?1 AND Depo_Date < ?2) OR "
           "(Depo_Date IS NULL AND Recv_Date >= ?1 AND Recv_Date < ?2))";
    sql += ") ORDER BY Day, Scheme";
    long read = 0;
    double deposits = 0, due = 0, received = 0;
    for (auto _ : state) {
        read = 0;
        deposits = due = received = 0;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) break;
        sqlite3_bind_text(st, 1, m.from.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, m.upto.c_str(), -1, SQLITE_TRANSIENT);
        const int n = sqlite3_column_count(st);
        std::vector<std::vector<QVariant>> page;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (read < kd::ui::EntryGridModel::kPageRows) page.push_back(kd::bench::PlainTable::valuesOf(st));
            else touchRow(st, n);
            deposits += sqlite3_column_double(st, 5);
            received += sqlite3_column_double(st, 7);
            due += sqlite3_column_double(st, n - 1);
            ++read;
        }
        sqlite3_finalize(st);
        table->showPage(0, std::move(page), true);
        table->setTotal(QStringLiteral("%1  %2  %3").arg(deposits, 0, 'f', 2).arg(due, 0, 'f', 2).arg(received, 0, 'f', 2));
        table->paint();
    }
    benchmark::DoNotOptimize(deposits + due + received);
    if (read == 0) state.SkipWithError(("raw SQLite read no deposit: " + std::string(sqlite3_errmsg(db))).c_str());
    gRawCommRows = read;
    state.counters["rows"] = static_cast<double>(read);
}

// ---- Incentive Maintenance -------------------------------------------------------

constexpr int kIncvPairRuns = 7;

// The window as the menu opens it, painted on its challan.
std::unique_ptr<kd::commission::frmIncvSmry> openIncv()
{
    std::unique_ptr<kd::commission::frmIncvSmry> w(kd::commission::newIncvSmryWindow());
    w->show();
    QApplication::processEvents();
    return w;
}

kd::ui::EntryGrid* incvGrid(QWidget* w, const char* name) { return w->findChild<kd::ui::EntryGrid*>(name); }

// Until the grid's rows in view are painted; the first and last of them.
std::pair<int, int> paintRowsInView(kd::ui::EntryGrid* g)
{
    QApplication::processEvents();
    kd::ui::EntryGridModel* m = g->entryModel();
    const int top = std::max(0, g->rowAt(0)), bottom = g->rowAt(g->viewport()->height() - 1);
    const int last = std::min(bottom < 0 ? m->rowCount() - 1 : bottom, m->rowCount() - 1);
    for (int r = top; r <= last; ++r)
        for (int c = 0; c < m->columnCount(); ++c) benchmark::DoNotOptimize(m->data(m->index(r, c)));
    return {top, last};
}

// The window opened with a view chosen (`button`, none: its challan) and
// painted, as the user has it before going to the view's end.
std::unique_ptr<kd::commission::frmIncvSmry> openIncvShowing(const char* button, const char* grid)
{
    std::unique_ptr<kd::commission::frmIncvSmry> w = openIncv();
    if (button) {
        w->findChild<QAbstractButton*>(button)->click();
        paintRowsInView(incvGrid(w.get(), grid));
    }
    return w;
}

// Raw SQLite's read after the same work as the window's timed step: the
// window opened (on `button`'s view; none: its challan) before the clock and
// closed after it, so each side reads with what that left in the caches.
// `before`: raw's own share of that work, on its own connection.
template <class Read, class Before = void (*)()>
void rawAfterIncvOpened(benchmark::State& state, const char* button, const char* grid, Read read,
                        Before before = [] {})
{
    kd::widgets::ScriptedAnswers answers;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<kd::commission::frmIncvSmry> w = openIncvShowing(button, grid);
        before();
        state.ResumeTiming();
        read();
        state.PauseTiming();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// One action on a window just opened, timed from the click until its grid
// shows: `act` clicks, `grid` is what then shows; the rows it holds are kept.
long gIncvRows[4] = {-1, -1, -1, -1};
// The challan's rows in view at its last page: what its raw side reads.
std::pair<int, int> gChallanInView{-1, -1};
// How the timed step reaches the grid's rows: by its button, by scrolling to
// its end, or by reading its last page through the model with no painting.
enum class IncvStep { Click, Scroll, ReadEnd };
template <int Slot>
void timeIncvAction(benchmark::State& state, const char* button, const char* grid, IncvStep step = IncvStep::Click)
{
    (void)agency();
    kd::widgets::ScriptedAnswers answers;
    long rows = -1;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<kd::commission::frmIncvSmry> w =
            step != IncvStep::Click ? openIncvShowing(button, grid) : openIncv();
        kd::ui::EntryGrid* g = incvGrid(w.get(), grid);
        kd::ui::EntryGridModel* m = g->entryModel();
        const int pageRows =
            std::max(1, g->viewport()->height() / std::max(1, g->verticalHeader()->defaultSectionSize()));
        state.ResumeTiming();
        std::pair<int, int> inView;
        if (step == IncvStep::ReadEnd) {
            inView = {std::max(0, m->rowCount() - pageRows), m->rowCount() - 1};
            for (int r = inView.first; r <= inView.second; ++r)
                for (int c = 0; c < m->columnCount(); ++c) benchmark::DoNotOptimize(m->data(m->index(r, c)));
        } else {
            if (step == IncvStep::Scroll)
                g->scrollToBottom();
            else
                w->findChild<QAbstractButton*>(button)->click();
            inView = paintRowsInView(g);
        }
        state.PauseTiming();
        if (Slot == 3) gChallanInView = inView;
        state.counters["in_view"] = inView.second - inView.first + 1;
        rows = m->rowCount();
        w.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    gIncvRows[Slot] = rows;
    if (answers.count() != 0) state.SkipWithError("the window asked something");
    else if (rows <= 0) state.SkipWithError("the view lists nothing");
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_IncvOpen(benchmark::State& state)
{
    (void)agency();
    kd::widgets::ScriptedAnswers answers;
    timeFormOpening(
        state, [] { return static_cast<QWidget*>(kd::commission::newIncvSmryWindow()); },
        [](QWidget* w) { return static_cast<long>(incvGrid(w, "GrdChallan")->entryModel()->rowCount()); }, -1);
    if (answers.count() != 0) state.SkipWithError("the window asked something");
}
void BM_IncvQuarterly(benchmark::State& state) { timeIncvAction<0>(state, "OptDuration(2)", "GrdIncvSmry"); }
void BM_IncvYearly(benchmark::State& state) { timeIncvAction<1>(state, "OptDuration(1)", "GrdYearly"); }
void BM_IncvDetailed(benchmark::State& state) { timeIncvAction<2>(state, "OptDuration(0)", "GrdDetail"); }
void BM_IncvChallanLastPage(benchmark::State& state)
{
    timeIncvAction<3>(state, nullptr, "GrdChallan", IncvStep::Scroll);
}
void BM_IncvDetailedLastPage(benchmark::State& state)
{
    timeIncvAction<2>(state, "OptDuration(0)", "GrdDetail", IncvStep::Scroll);
}
// The same last page read by the grid's model alone, the rows a page of the
// grid holds, its painting left out: the list's own cost beside raw SQLite's.
void BM_IncvDetailedLastPageRead(benchmark::State& state)
{
    timeIncvAction<2>(state, "OptDuration(0)", "GrdDetail", IncvStep::ReadEnd);
}

// Raw SQLite's statements, each stepped to its end and every value read;
// `binds` text values for its marks. The rows read are returned.
long stepAll(sqlite3* db, const std::string& sql, const std::vector<std::string>& binds = {})
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw incentive SQL: %s\n", sqlite3_errmsg(db));
        return -1;
    }
    for (std::size_t i = 0; i < binds.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), binds[i].c_str(), -1, SQLITE_TRANSIENT);
    long n = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        touchRow(st);
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

// The counting RD deposits: honoured, of an account of the agency passed,
// the accounts tested once as a set.
std::string rawRdDepositsOf()
{
    return "FROM RD_Tran AS tr WHERE tr.Tran_Type = 1 AND (tr.IsDisHonoured IS NULL OR tr.IsDisHonoured = 0) AND "
           "+tr.RD_Idno IN (SELECT RD_IdNo FROM RD_Main WHERE Status > 0" +
           (kd::gbGroupMode ? " AND Agnt_Sno = " + std::to_string(kd::gnAgntSno) : std::string()) + ")";
}

// Each period given as (first day, day after), the counting RD deposits'
// sum of each, down the date index.
std::string rawRdSums(const std::vector<std::pair<std::string, std::string>>& periods)
{
    std::string bounds;
    for (const auto& [f, t] : periods)
        bounds += (bounds.empty() ? "SELECT '" : " UNION ALL SELECT '") + f + "' AS F, '" + t + "' AS T";
    return "SELECT p.F, (SELECT raw_units(tr.Tran_Amt) " + rawRdDepositsOf() +
           " AND tr.Tran_Date >= p.F AND tr.Tran_Date < p.T) FROM (" + bounds + ") AS p";
}

// The same deposits the quicker way when few accounts fail the test: every
// honoured deposit's date and amount, and those of no counting account (no
// id, an id of no account, an account failing the test) to take away, read
// by account.
const char* const kRawHonoured = "tr.Tran_Type = 1 AND (tr.IsDisHonoured IS NULL OR tr.IsDisHonoured = 0)";
// Down the index of the honoured deposits alone, their rows spelt as it
// spells them, named as the planner would take the wider date index.
std::string rawRdHonoured()
{
    return "FROM RD_Tran AS tr INDEXED BY RD_Tran__O_RD_TRAN_HONOURED WHERE tr.Tran_Type = 1 AND "
           "Coalesce(tr.IsDisHonoured, 0) = 0";
}
std::string rawRdUncounted()
{
    const std::string test =
        "m.Status > 0" + (kd::gbGroupMode ? " AND m.Agnt_Sno = " + std::to_string(kd::gnAgntSno) : std::string());
    const std::string cols = "SELECT tr.Tran_Date AS D, tr.Tran_Amt AS A FROM RD_Tran AS tr INDEXED BY "
                             "RD_Tran__O_RD_TRAN_RDIDNO ";
    return cols + "WHERE (tr.RD_Idno IS NULL OR tr.RD_Idno < (SELECT Min(RD_IdNo) FROM RD_Main) OR tr.RD_Idno > "
                  "(SELECT Max(RD_IdNo) FROM RD_Main)) AND " + kRawHonoured +
           " UNION ALL SELECT tr.Tran_Date, tr.Tran_Amt FROM (SELECT m.RD_IdNo AS Lo, (SELECT n.RD_IdNo FROM RD_Main "
           "AS n WHERE n.RD_IdNo > m.RD_IdNo ORDER BY n.RD_IdNo LIMIT 1) AS Hi FROM (SELECT DISTINCT RD_IdNo FROM "
           "RD_Main WHERE RD_IdNo IS NOT NULL) AS m) AS gap CROSS JOIN RD_Tran AS tr INDEXED "
           "BY RD_Tran__O_RD_TRAN_RDIDNO WHERE tr.RD_Idno > gap.Lo AND tr.RD_Idno < gap.Hi AND " + kRawHonoured +
           " UNION ALL " + cols + "WHERE tr.RD_Idno IN (SELECT m.RD_IdNo FROM RD_Main AS m WHERE NOT Coalesce(" +
           test + ", 0) AND m.RD_IdNo NOT IN (SELECT m.RD_IdNo FROM RD_Main AS m WHERE " + test +
           " AND m.RD_IdNo IS NOT NULL)) AND " + kRawHonoured;
}
std::string rawRdHonouredSums(const std::vector<std::pair<std::string, std::string>>& periods)
{
    std::string bounds;
    for (const auto& [f, t] : periods)
        bounds += (bounds.empty() ? "SELECT '" : " UNION ALL SELECT '") + f + "' AS F, '" + t + "' AS T";
    return "SELECT p.F, (SELECT raw_units(tr.Tran_Amt) " + rawRdHonoured() +
           " AND tr.Tran_Date >= p.F AND tr.Tran_Date < p.T) FROM (" + bounds + ") AS p";
}

// The other schemes' deposits with their dates and amounts, each scheme's
// own rule (NSC/KVP by their type).
const char* const kRawOtherDeposits =
    "SELECT NK_Type AS S, NK_Date AS D, NK_Amount AS A FROM NSCKVPTransaction UNION ALL "
    "SELECT 6, t.Tran_Date, t.Tran_Amt FROM PPF_Tran t INNER JOIN PPF_Main d ON t.PPF_Idno = d.PPF_Idno WHERE "
    "d.Acnt_Status > 0 AND t.Tran_Type = 1 AND (t.IsDisHonoured IS NULL OR t.IsDisHonoured = 0) UNION ALL "
    "SELECT 7, Pass_Date, FD_Amt FROM FD_Main WHERE Status > 0 UNION ALL "
    "SELECT 8, Pass_Date, MIS_Amt FROM MIS_Main WHERE Status > 0 UNION ALL "
    "SELECT 11, Pass_Date, SCSS_Amt FROM SCSS_MAIN WHERE Status > 0";

struct IncvRawPeriods {
    std::vector<std::pair<std::string, std::string>> quarters, months;
};
const IncvRawPeriods& incvRawPeriods()
{
    static const IncvRawPeriods p = [] {
        IncvRawPeriods out;
        dao::Recordset r = kd::gdbPos.openRecordset(
            "SELECT DISTINCT substr(Tran_Date, 1, 7) AS Ym FROM RD_Tran WHERE Tran_Type = 1 AND Tran_Date IS NOT NULL "
            "ORDER BY 1",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        std::vector<std::pair<int, int>> months;
        for (; !r.eof(); r.moveNext()) {
            const std::string ym = r.value("Ym").toString();
            months.emplace_back(std::stoi(ym.substr(0, 4)), std::stoi(ym.substr(5, 2)));
        }
        r.close();
        const auto next = [](int y, int m) { return m == 12 ? std::pair{y + 1, 1} : std::pair{y, m + 1}; };
        for (const auto& [y, m] : months) {
            const auto [ny, nm] = next(y, m);
            out.months.emplace_back(isoDay(y, m, 1), isoDay(ny, nm, 1));
        }
        if (!months.empty())
            for (int y = months.front().first; y <= months.back().first; ++y)
                for (int q = 0; q < 4; ++q)
                    out.quarters.emplace_back(isoDay(y, q * 3 + 1, 1), q == 3 ? isoDay(y + 1, 1, 1) : isoDay(y, q * 3 + 4, 1));
        return out;
    }();
    return p;
}

// The other schemes' deposits a day at a time, each scheme's own rule, the
// quarters worked out from the day once; where each deposit is an account
// opened (NSC and KVP by their type, TD, MIS, SCSS) the day's count is the
// accounts opened. PPF's deposits walk the date index, tested against the set
// of counting accounts; the accounts opened of RD and PPF are counted a day
// at a time.
const char* const kRawOtherDays[] = {
    "SELECT NK_Type, NK_Date, Count(*), raw_units(NK_Amount) FROM NSCKVPTransaction WHERE NK_Date IS NOT NULL GROUP BY 1, 2",
    "SELECT t.Tran_Date, raw_units(t.Tran_Amt) FROM PPF_Tran t WHERE t.Tran_Type = 1 AND (t.IsDisHonoured IS NULL OR "
    "t.IsDisHonoured = 0) AND t.Tran_Date IS NOT NULL AND +t.PPF_Idno IN (SELECT PPF_Idno FROM PPF_Main WHERE "
    "Acnt_Status > 0) GROUP BY 1",
    "SELECT Pass_Date, Count(*), raw_units(FD_Amt) FROM FD_Main WHERE Status > 0 AND Pass_Date IS NOT NULL GROUP BY 1",
    "SELECT Pass_Date, Count(*), raw_units(MIS_Amt) FROM MIS_Main WHERE Status > 0 AND Pass_Date IS NOT NULL GROUP BY 1",
    "SELECT Pass_Date, Count(*), raw_units(SCSS_Amt) FROM SCSS_MAIN WHERE Status > 0 AND Pass_Date IS NOT NULL GROUP BY 1",
    "SELECT Pass_Date, Count(*) FROM RD_Main WHERE Status > 0 AND Pass_Date IS NOT NULL GROUP BY 1",
    "SELECT Pass_Date, Count(*) FROM PPF_Main WHERE Acnt_Status > 0 AND Pass_Date IS NOT NULL GROUP BY 1"};

// Raw SQLite: the summary the quarterly and yearly views show: each quarter's
// deposits of every scheme (RD's as every honoured deposit less those of no
// counting account, as the program sums them), the accounts opened in it of
// every scheme, the receipts.
void BM_RawIncvSummary(benchmark::State& state)
{
    (void)agency();
    const IncvRawPeriods& p = incvRawPeriods();
    sqlite3* db = openRawPos(state);
    if (!db) return;
    std::vector<std::string> sqls = {
        rawRdHonouredSums(p.quarters),
        "SELECT substr(D, 1, 4), (CAST(substr(D, 6, 2) AS INTEGER) + 2) / 3, Count(*), raw_units(A) FROM (" +
            rawRdUncounted() + ") WHERE D IS NOT NULL GROUP BY 1, 2"};
    sqls.insert(sqls.end(), std::begin(kRawOtherDays), std::end(kRawOtherDays));
    sqls.push_back("SELECT Incv_Idno, Scheme, [Year], Quarter, Recv_Date, Recv_Amt FROM Incv_Recv ORDER BY Incv_Idno");
    long read = 0;
    rawAfterIncvOpened(state, nullptr, nullptr, [&] {
        read = 0;
        for (const std::string& sql : sqls) read += std::max(0L, stepAll(db, sql));
    });
    if (read == 0) state.SkipWithError("raw SQLite read no quarter");
    state.counters["rows"] = static_cast<double>(read);
}

// Raw SQLite: the challan's months in view at its last page (as its run
// just before found them), each month's deposits of every scheme.
void BM_RawIncvChallanPage(benchmark::State& state)
{
    (void)agency();
    const IncvRawPeriods& p = incvRawPeriods();
    const auto [top, last] = gChallanInView;
    sqlite3* db = openRawPos(state);
    if (!db || top < 0 || last >= static_cast<int>(p.months.size())) {
        state.SkipWithError("no month in view");
        return;
    }
    const std::vector<std::pair<std::string, std::string>> shown(p.months.begin() + top, p.months.begin() + last + 1);
    const std::string rd = rawRdSums(shown);
    const std::string others = "SELECT S, substr(D, 1, 7), raw_units(A) FROM (" + std::string(kRawOtherDeposits) +
                               ") WHERE D >= ? AND D < ? GROUP BY 1, 2";
    long read = 0;
    rawAfterIncvOpened(state, nullptr, nullptr,
                       [&] { read = stepAll(db, rd) + stepAll(db, others, {shown.front().first, shown.back().second}); });
    if (read <= 0) state.SkipWithError("raw SQLite read no month");
    state.counters["rows"] = static_cast<double>(read);
}

// The counting RD deposits of a page: a page's hundred deposits each look
// their account up, quicker than making the set of every account.
std::string rawRdPageDepositsOf()
{
    return "FROM RD_Tran AS tr WHERE tr.Tran_Type = 1 AND (tr.IsDisHonoured IS NULL OR tr.IsDisHonoured = 0) AND "
           "EXISTS (SELECT 1 FROM RD_Main AS a WHERE a.RD_IdNo = tr.RD_Idno AND a.Status > 0" +
           (kd::gbGroupMode ? " AND a.Agnt_Sno = " + std::to_string(kd::gnAgntSno) : std::string()) + ")";
}

// Raw SQLite: the detailed list of RD alone as it is shown: its count and
// total (every honoured deposit's less those of no counting account), and
// its first page in date order with the account and the holder.
struct RawIncvDetailed {
    std::string tally = "SELECT Count(*), raw_units(tr.Tran_Amt) " + rawRdHonoured() + " AND tr.Tran_Date IS NOT NULL";
    std::string takenAway = "SELECT Count(*), raw_units(A) FROM (" + rawRdUncounted() + ") WHERE D IS NOT NULL";
    std::string page =
        "SELECT p.Tran_Date, p.Tran_Amt, m.Acnt_No, m.Pass_Date, c.Indv_Name FROM (SELECT tr.Tran_Date, tr.Tran_Amt, "
        "tr.RD_Idno " + rawRdPageDepositsOf() + " ORDER BY tr.Tran_Date ASC, tr.rowid LIMIT 100) AS p INNER JOIN "
        "RD_Main AS m ON m.RD_IdNo = p.RD_Idno LEFT JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno";
    long shown(sqlite3* db) const { return stepAll(db, tally) + stepAll(db, takenAway) + stepAll(db, page); }
};
void BM_RawIncvDetailed(benchmark::State& state)
{
    (void)agency();
    sqlite3* db = openRawPos(state, kd::gdbAgent.name(), "ag");
    if (!db) return;
    const RawIncvDetailed list;
    long read = 0;
    rawAfterIncvOpened(state, nullptr, nullptr, [&] { read = list.shown(db); });
    if (read <= 1) state.SkipWithError("raw SQLite read no deposit");
    state.counters["rows"] = static_cast<double>(read);
}
// The last page alone: the count and total were read when the list was filled.
void BM_RawIncvDetailedLastPage(benchmark::State& state)
{
    (void)agency();
    sqlite3* db = openRawPos(state, kd::gdbAgent.name(), "ag");
    if (!db) return;
    const std::string page =
        "SELECT p.Tran_Date, p.Tran_Amt, m.Acnt_No, m.Pass_Date, c.Indv_Name FROM (SELECT tr.Tran_Date, tr.Tran_Amt, "
        "tr.RD_Idno " + rawRdPageDepositsOf() + " ORDER BY tr.Tran_Date DESC, tr.rowid DESC LIMIT 100) AS p "
        "INNER JOIN RD_Main AS m ON m.RD_IdNo = p.RD_Idno LEFT JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno";
    long read = 0;
    // After the window opened on its detailed list and painted, and raw's
    // own list shown, as the window's read comes after its own.
    const RawIncvDetailed list;
    rawAfterIncvOpened(
        state, "OptDuration(0)", "GrdDetail", [&] { read = stepAll(db, page); },
        [&] { benchmark::DoNotOptimize(list.shown(db)); });
    if (read <= 0) state.SkipWithError("raw SQLite read no deposit");
    state.counters["rows"] = static_cast<double>(read);
}
// Raw SQLite and raw Qt: the same last page, its cells in the detailed
// grid's order (its number first), put in a plain table shaped like that
// grid and scrolled to its end, as the window's scroll bar is dragged.
void BM_RawIncvDetailedLastPagePainted(benchmark::State& state)
{
    (void)agency();
    kd::widgets::ScriptedAnswers answers;
    std::unique_ptr<kd::commission::frmIncvSmry> w = openIncv();
    w->findChild<QAbstractButton*>("OptDuration(0)")->click();
    kd::ui::EntryGrid* g = incvGrid(w.get(), "GrdDetail");
    paintRowsInView(g);
    const int rows = g->entryModel()->rowCount();
    sqlite3* db = openRawPos(state, kd::gdbAgent.name(), "ag");
    if (!db) return;
    const std::string page =
        "SELECT 'RD', c.Indv_Name, m.Acnt_No, m.Pass_Date, p.Tran_Date, p.Tran_Amt FROM (SELECT tr.Tran_Date, "
        "tr.Tran_Amt, tr.RD_Idno " + rawRdPageDepositsOf() + " ORDER BY tr.Tran_Date DESC, tr.rowid DESC LIMIT 100) "
        "AS p INNER JOIN RD_Main AS m ON m.RD_IdNo = p.RD_Idno LEFT JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = m.Indv_Sno";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, page.c_str(), -1, &st, nullptr);
    long read = 0;
    int inView = 0;
    for (auto _ : state) {
        if (!st) break;
        state.PauseTiming();
        auto table = std::make_unique<kd::bench::PlainTable>(*g, rows);
        // Shown with its top rows, as the window is before its scroll bar is dragged.
        table->readPage(st, 0);
        table->paint();
        state.ResumeTiming();
        read = table->readPage(st, std::max(0, rows - 100), true, true);
        table->scrollToBottom();
        table->paint();
        state.PauseTiming();
        inView = table->rowsInView();
        table.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!st) state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    if (read <= 0) state.SkipWithError("raw SQLite read no deposit");
    state.counters["rows"] = static_cast<double>(read);
    state.counters["in_view"] = inView;
}

// The scheme file with the agency file as `ag`.
sqlite3* openRawDh(benchmark::State& state) { return openRawPos(state, kd::gdbAgent.name(), "ag"); }

// RD Cheque DisHonour scrolled past row 20,000: the window read down to
// there once, each run the next page as the user scrolls to it, beside raw
// SQLite reading the same page on from the row before it.
bool gDhMade = false;
struct DhScroll {
    std::unique_ptr<kd::schemes::rd::frmRDChequeDisHonour> form;
    int next = 0, start = 0;
    long rows = 0;
};
DhScroll& dhScroll()
{
    static DhScroll d = [] {
        (void)agency();
        DhScroll s;
        s.form = std::make_unique<kd::schemes::rd::frmRDChequeDisHonour>();
        kd::ui::EntryGridModel* m = s.form->grid()->entryModel();
        s.rows = m->rowCount();
        constexpr int page = kd::ui::EntryGridModel::kPageRows;
        // A small agency's list: from its middle.
        s.start = std::min(20000, static_cast<int>(s.rows / 2) / page * page);
        for (int r = 0; r < s.start; r += page) (void)m->value(r, "Tran_Idno");
        s.next = s.start;
        gDhMade = true;
        return s;
    }();
    return d;
}
int gDhPage = -1;  // the first row of the page the program read last

void BM_DhLatePage(benchmark::State& state)
{
    DhScroll& d = dhScroll();
    kd::ui::EntryGridModel* m = d.form->grid()->entryModel();
    constexpr int page = kd::ui::EntryGridModel::kPageRows;
    for (auto _ : state) {
        if (d.next >= d.rows) {
            state.SkipWithError("the list ran out of pages");
            return;
        }
        benchmark::DoNotOptimize(m->value(d.next, "Tran_Idno"));
        gDhPage = d.next;
        d.next += page;
    }
    if (gDhPage < 0 || !m->isRowRead(std::min<int>(gDhPage + page, static_cast<int>(d.rows)) - 1))
        state.SkipWithError("the page was not read");
    state.counters["first"] = static_cast<double>(gDhPage);
}

// The clients walked down the shown-name index from the name of the row
// before, each one's accounts and cheques by index (the generated agency
// has no account whose client is gone).
sqlite3_stmt* rawDhPrepare(sqlite3* db, const std::string& sql);
void BM_RawDhLatePage(benchmark::State& state)
{
    DhScroll& d = dhScroll();
    if (gDhPage < 0) {
        state.SkipWithError("no page read by the window");
        return;
    }
    kd::ui::EntryGridModel* m = d.form->grid()->entryModel();
    sqlite3* db = openRawDh(state);
    if (!db) return;
    const std::string sql =
        "SELECT RD_Main.RD_IdNo, RD_Tran.Tran_Idno, RD_Main.Acnt_No, RD_Tran.Chk_No, RD_Tran.Tran_Amt, "
        "RD_Tran.Tran_Date, RD_Tran.IsDisHonoured, RD_Tran.DisHonouredDate, IfNull(C.Indv_NmPst, '') AS Nm "
        "FROM ag.INDIVIDUAL AS C CROSS JOIN RD_Main ON RD_Main.Indv_Sno = C.Indv_Sno CROSS JOIN RD_Tran ON "
        "RD_Tran.RD_Idno = RD_Main.RD_IdNo WHERE +RD_Tran.Depo_By = 3 AND +RD_Tran.Tran_Type IN (1, 3) AND "
        "(RD_Main.Status = 1 OR RD_Tran.IsDisHonoured <> 0) AND IfNull(C.Indv_NmPst, '') >= ?1 AND "
        "(IfNull(C.Indv_NmPst, '') > ?1 OR (IfNull(C.Indv_NmPst, '') = ?1 AND (+RD_Tran.Tran_Date > ?2 OR "
        "(+RD_Tran.Tran_Date = ?2 AND +RD_Tran.Tran_Idno > ?3)))) ORDER BY Nm, RD_Tran.Tran_Date, "
        "RD_Tran.Tran_Idno LIMIT 100";
    // Prepared once, as the program keeps its page statements; the row
    // before's place bound as stored, its transaction a number.
    sqlite3_stmt* st = rawDhPrepare(db, sql);
    long read = 0;
    for (auto _ : state) {
        if (!st) break;
        // The page the window read last (the pairs take turns), on from the
        // row before it; a small agency's first page: before every row.
        state.PauseTiming();
        const int before = gDhPage - 1;
        const std::string name = before < 0 ? "" : m->value(before, "Indv_NmPst").toString();
        const std::string date = before < 0 ? "" : m->value(before, "Tran_Date").toDate().toIso();
        const std::int64_t tran = before < 0 ? 0 : m->value(before, "Tran_Idno").toLongLong();
        state.ResumeTiming();
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(st, 3, tran);
        read = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            touchRow(st);
            ++read;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (read <= 0) state.SkipWithError("raw SQLite read no cheque");
    state.counters["rows"] = static_cast<double>(read);
}

// RD Cheque DisHonour ordered by a column heading: the window's own sort
// (its count and first page shown) each way round, and a far jump (the
// scroll bar dragged to the end, or to the middle) in that order; each beside
// raw SQLite reading the same count and page down the same index.
struct DhHeading {
    int column;  // in the window's grid
    bool descending;
    const char* field;  // "": the subscriber's name
    const char* index;  // the index the raw side walks
};
const DhHeading kDhHeadings[] = {
    {2, false, "", ""},
    {2, true, "", ""},
    {3, false, "RD_Main.Acnt_No", "RD_Main__O_RD_ACNTNO"},
    {3, true, "RD_Main.Acnt_No", "RD_Main__O_RD_ACNTNO"},
    {4, false, "RD_Tran.Chk_No", "RD_Tran__O_RD_TRAN_CHQNO"},
    {4, true, "RD_Tran.Chk_No", "RD_Tran__O_RD_TRAN_CHQNO"},
    {5, false, "RD_Tran.Tran_Amt", "RD_Tran__O_RD_TRAN_CHQAMT"},
    {5, true, "RD_Tran.Tran_Amt", "RD_Tran__O_RD_TRAN_CHQAMT"},
    {6, false, "RD_Tran.Tran_Date", "RD_Tran__O_RD_TRAN_CHQDATE"},
    {6, true, "RD_Tran.Tran_Date", "RD_Tran__O_RD_TRAN_CHQDATE"},
    {7, false, "RD_Tran.IsDisHonoured", "RD_Tran__O_RD_TRAN_CHQMARK"},
    {7, true, "RD_Tran.IsDisHonoured", "RD_Tran__O_RD_TRAN_CHQMARK"},
    {8, false, "RD_Tran.DisHonouredDate", "RD_Tran__O_RD_TRAN_CHQDHDATE"},
    {8, true, "RD_Tran.DisHonouredDate", "RD_Tran__O_RD_TRAN_CHQDHDATE"},
};
const char* const kDhCaptions[] = {"", "", "name", "a/c no", "cheque no", "amount", "date", "mark", "mark date"};

// A far jump: to the last page or the middle one, in a heading's order.
struct DhJump {
    int heading;  // in kDhHeadings
    bool last;
    // Raw SQLite's quickest way down a key of small blocks (a day's cheques):
    // one statement sorting each block's ties as it passes, not counting.
    bool tiesSorted = false;
};
const DhJump kDhJumps[] = {{0, true},  {0, false}, {4, true},  {6, true},
                           {6, false}, {7, true},  {7, false}, {9, true, true}};

long gDhHeadingRows[std::size(kDhHeadings)] = {};
long gDhRawRows[std::size(kDhHeadings)] = {};
std::int32_t gDhJumpFirst[std::size(kDhJumps)] = {};  // the transaction the program showed first on the page
std::int32_t gDhRawJumpFirst[std::size(kDhJumps)] = {};

void dhSort(const DhHeading& h)
{
    dhScroll().form->popups()->onSort(h.column, h.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// The list as the user has it before a far jump: sorted, its first page
// shown. What the sort left the allocator to tidy (the chunks its count
// freed, gathered at the next large request) is then the sort's, as in the
// window, not charged to whichever side allocates first.
void dhSortShown(const DhHeading& h)
{
    dhSort(h);
    (void)dhScroll().form->grid()->entryModel()->value(0, "Tran_Idno");
}

template <int Step>
void BM_DhHeading(benchmark::State& state)
{
    DhScroll& d = dhScroll();
    kd::ui::EntryGridModel* m = d.form->grid()->entryModel();
    for (auto _ : state) {
        dhSort(kDhHeadings[Step]);
        benchmark::DoNotOptimize(m->value(0, "Tran_Idno"));
    }
    gDhHeadingRows[Step] = m->rowCount();
    if (m->rowCount() <= 0 || !m->isRowRead(0)) state.SkipWithError("the window showed no page");
}

// The listed cheque rows' condition, as the window's list has it.
constexpr const char* kRawDhWhere =
    " WHERE RD_Tran.Depo_By = 3 AND RD_Tran.Tran_Type IN (1, 3) AND (RD_Main.Status = 1 OR RD_Tran.IsDisHonoured <> 0)";
constexpr const char* kRawDhColumns =
    "SELECT RD_Main.RD_IdNo, RD_Tran.Tran_Idno, RD_Main.Acnt_No, RD_Tran.Chk_No, RD_Tran.Tran_Amt, "
    "RD_Tran.Tran_Date, RD_Tran.IsDisHonoured, RD_Tran.DisHonouredDate, IfNull((SELECT C.Indv_NmPst FROM "
    "ag.INDIVIDUAL AS C WHERE C.Indv_Sno = RD_Main.Indv_Sno), '') AS Nm, +";

std::string rawDhFrom(const DhHeading& h)
{
    if (std::string(h.field) == "RD_Main.Acnt_No")
        return std::string(" FROM RD_Main INDEXED BY ") + h.index +
               " CROSS JOIN RD_Tran ON RD_Tran.RD_Idno = RD_Main.RD_IdNo";
    return std::string(" FROM RD_Tran INDEXED BY ") + h.index + " CROSS JOIN RD_Main ON RD_Main.RD_IdNo = RD_Tran.RD_Idno";
}

// The whole list's count, account by account from the cheque index.
long rawDhCount(sqlite3* db)
{
    return stepAll(db,
                   "SELECT Coalesce(Sum(CASE WHEN RD_Main.Status = 1 THEN t.N ELSE t.Dh END), 0) FROM RD_Main CROSS "
                   "JOIN (SELECT RD_Idno, Count(*) AS N, Sum(IsDisHonoured <> 0) AS Dh FROM RD_Tran WHERE Depo_By = 3 "
                   "AND Tran_Type IN (1, 3) GROUP BY RD_Idno) AS t ON t.RD_Idno = RD_Main.RD_IdNo");
}

// The first page in the heading's order: by name the clients walked down
// their name index; by a column up its index in one statement, down it a
// key's block at a time (the ties stay by date upwards).
long rawDhFirstPage(sqlite3* db, const DhHeading& h)
{
    if (!*h.field) {
        return stepAll(db, std::string("SELECT RD_Main.RD_IdNo, RD_Tran.Tran_Idno, RD_Main.Acnt_No, RD_Tran.Chk_No, "
                                       "RD_Tran.Tran_Amt, RD_Tran.Tran_Date, RD_Tran.IsDisHonoured, "
                                       "RD_Tran.DisHonouredDate, IfNull(C.Indv_NmPst, '') AS Nm FROM ag.INDIVIDUAL AS "
                                       "C CROSS JOIN RD_Main ON RD_Main.Indv_Sno = C.Indv_Sno CROSS JOIN RD_Tran ON "
                                       "RD_Tran.RD_Idno = RD_Main.RD_IdNo WHERE +RD_Tran.Depo_By = 3 AND "
                                       "+RD_Tran.Tran_Type IN (1, 3) AND (RD_Main.Status = 1 OR RD_Tran.IsDisHonoured "
                                       "<> 0) ORDER BY Nm") +
                               (h.descending ? " DESC" : "") + ", RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT 100");
    }
    const std::string head = kRawDhColumns + std::string(h.field) + " AS K" + rawDhFrom(h) + kRawDhWhere;
    if (!h.descending)
        return stepAll(db, head + " ORDER BY " + h.field + ", RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT 100");
    sqlite3_stmt* top = nullptr;
    sqlite3_stmt* next = nullptr;
    sqlite3_stmt* block = nullptr;
    sqlite3_prepare_v2(db, (head + " ORDER BY " + h.field + " DESC LIMIT 1").c_str(), -1, &top, nullptr);
    sqlite3_prepare_v2(db, (head + " AND " + h.field + " < ? ORDER BY " + h.field + " DESC LIMIT 1").c_str(), -1,
                       &next, nullptr);
    sqlite3_prepare_v2(db,
                       (head + " AND " + h.field + " IS ? ORDER BY RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT ?").c_str(),
                       -1, &block, nullptr);
    long n = 0;
    sqlite3_value* key = nullptr;
    if (top && sqlite3_step(top) == SQLITE_ROW) key = sqlite3_value_dup(sqlite3_column_value(top, 9));
    while (key && n < 100 && block && next) {
        sqlite3_bind_value(block, 1, key);
        sqlite3_bind_int(block, 2, static_cast<int>(100 - n));
        while (sqlite3_step(block) == SQLITE_ROW) {
            touchRow(block);
            ++n;
        }
        sqlite3_reset(block);
        sqlite3_bind_value(next, 1, key);
        sqlite3_value_free(key);
        key = sqlite3_step(next) == SQLITE_ROW ? sqlite3_value_dup(sqlite3_column_value(next, 9)) : nullptr;
        sqlite3_reset(next);
    }
    sqlite3_value_free(key);
    sqlite3_finalize(top);
    sqlite3_finalize(next);
    sqlite3_finalize(block);
    return n;
}

template <int Step>
void BM_RawDhHeading(benchmark::State& state)
{
    (void)dhScroll();
    sqlite3* db = openRawDh(state);
    if (!db) return;
    long read = 0;
    for (auto _ : state) {
        read = rawDhCount(db);
        read += rawDhFirstPage(db, kDhHeadings[Step]);
    }
    gDhRawRows[Step] = read - 1;
    if (read <= 1) state.SkipWithError("raw SQLite read no cheque");
}

// The page a jump lands on: the last, or the middle one.
int dhJumpRow(const DhJump& j, int rows)
{
    constexpr int page = kd::ui::EntryGridModel::kPageRows;
    return j.last ? rows - 1 : rows / 2 / page * page;
}

template <int Step>
void BM_DhJump(benchmark::State& state)
{
    DhScroll& d = dhScroll();
    const DhJump& j = kDhJumps[Step];
    kd::ui::EntryGridModel* m = d.form->grid()->entryModel();
    for (auto _ : state) {
        state.PauseTiming();
        dhSortShown(kDhHeadings[j.heading]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(m->value(dhJumpRow(j, m->rowCount()), "Tran_Idno"));
    }
    constexpr int page = kd::ui::EntryGridModel::kPageRows;
    const int row = dhJumpRow(j, m->rowCount());
    gDhJumpFirst[Step] = static_cast<std::int32_t>(m->value(row / page * page, "Tran_Idno").toLongLong());
    if (!m->isRowRead(row)) state.SkipWithError("the page was not read");
}

// Reads a bound statement's rows, noting the page's first transaction: the
// first row read when none was before (`already`), the last when read backwards.
long rawDhRead(sqlite3_stmt* st, bool backwards, std::int32_t& shownFirst, long already)
{
    long read = 0;
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        touchRow(st);
        if ((already == 0 && read == 0) || backwards) shownFirst = sqlite3_column_int(st, 0);
        ++read;
    }
    if (st) sqlite3_reset(st);
    return read;
}

// The block of a key (or name) holding row `n` of the blocks a statement
// gives in order, as (key, rows): its key, and `n` left as the row within it.
sqlite3_value* rawDhBlockHolding(sqlite3_stmt* st, int& n, int& rows)
{
    sqlite3_value* key = nullptr;
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        rows = sqlite3_column_int(st, 1);
        if (n < rows) {
            key = sqlite3_value_dup(sqlite3_column_value(st, 0));
            break;
        }
        n -= rows;
    }
    sqlite3_finalize(st);
    return key;
}

sqlite3_stmt* rawDhPrepare(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

constexpr const char* kRawDhJumpColumns =
    "SELECT RD_Tran.Tran_Idno, RD_Main.RD_IdNo, RD_Main.Acnt_No, RD_Tran.Chk_No, RD_Tran.Tran_Amt, "
    "RD_Tran.Tran_Date, RD_Tran.IsDisHonoured, RD_Tran.DisHonouredDate, ";
constexpr const char* kRawDhByName =
    " FROM ag.INDIVIDUAL AS C CROSS JOIN RD_Main ON RD_Main.Indv_Sno = C.Indv_Sno CROSS JOIN RD_Tran ON "
    "RD_Tran.RD_Idno = RD_Main.RD_IdNo WHERE +RD_Tran.Depo_By = 3 AND +RD_Tran.Tran_Type IN (1, 3) AND "
    "(RD_Main.Status = 1 OR RD_Tran.IsDisHonoured <> 0)";

// A page far down the name order: the rows counted name by name from the
// nearer end (each account with cheques counted off the cheque index, its
// holder's name looked up; the few such names sorted), then read on from
// the name holding the page's first row.
long rawDhNamePage(sqlite3* db, bool descending, int first, int n, int total, std::int32_t& shownFirst)
{
    const bool fromEnd = total - 1 - first < first;
    int at = fromEnd ? total - 1 - first : first;
    int inName = 0;
    sqlite3_value* name = rawDhBlockHolding(
        rawDhPrepare(db, std::string("SELECT Nm, Sum(N) AS N FROM (SELECT Coalesce((SELECT C.Indv_NmPst FROM "
                                     "ag.INDIVIDUAL AS C WHERE C.Indv_Sno = RD_Main.Indv_Sno), '') AS Nm, CASE WHEN "
                                     "RD_Main.Status = 1 THEN t.N ELSE t.Dh END AS N FROM (SELECT RD_Idno, Count(*) AS "
                                     "N, Sum(IsDisHonoured <> 0) AS Dh FROM RD_Tran WHERE Depo_By = 3 AND Tran_Type IN "
                                     "(1, 3) GROUP BY RD_Idno) AS t CROSS JOIN RD_Main ON RD_Main.RD_IdNo = t.RD_Idno) "
                                     "GROUP BY Nm COLLATE BINARY ORDER BY Nm COLLATE BINARY") +
                         (descending != fromEnd ? " DESC" : "")),
        at, inName);
    if (!name) return 0;
    // Within a name the rows go by date upwards whichever way the names go:
    // the page's first row found from the name's nearer end, read on from it.
    const char* ties = fromEnd ? " DESC" : "";
    sqlite3_stmt* place = rawDhPrepare(db, std::string("SELECT +RD_Tran.Tran_Date, +RD_Tran.Tran_Idno") + kRawDhByName +
                                               " AND IfNull(C.Indv_NmPst, '') = ?1 ORDER BY RD_Tran.Tran_Date" + ties +
                                               ", RD_Tran.Tran_Idno" + ties + " LIMIT 1 OFFSET ?2");
    const char* past = descending ? " < ?1" : " > ?1";
    sqlite3_stmt* st = rawDhPrepare(
        db, std::string(kRawDhJumpColumns) + "IfNull(C.Indv_NmPst, '') AS Nm" + kRawDhByName +
                " AND IfNull(C.Indv_NmPst, '') " + (descending ? "<= ?1" : ">= ?1") + " AND (IfNull(C.Indv_NmPst, '')" +
                past + " OR (IfNull(C.Indv_NmPst, '') = ?1 AND (+RD_Tran.Tran_Date > ?2 OR (+RD_Tran.Tran_Date = ?2 "
                "AND +RD_Tran.Tran_Idno >= ?3)))) ORDER BY Nm" + (descending ? " DESC" : "") +
                ", RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT ?4");
    long read = 0;
    if (place && st) {
        sqlite3_bind_value(place, 1, name);
        sqlite3_bind_int(place, 2, at);
        if (sqlite3_step(place) == SQLITE_ROW) {
            sqlite3_bind_value(st, 1, name);
            sqlite3_bind_value(st, 2, sqlite3_column_value(place, 0));
            sqlite3_bind_value(st, 3, sqlite3_column_value(place, 1));
            sqlite3_bind_int(st, 4, n);
            read = rawDhRead(st, false, shownFirst, 0);
        }
    }
    sqlite3_finalize(place);
    sqlite3_finalize(st);
    sqlite3_value_free(name);
    return read;
}

// A page far down a key's order: the key's blocks counted down the
// heading's index from the nearer end, the page read on from the row found,
// then the next keys' blocks (down the key block by block, as the ties
// stay by date upwards).
long rawDhKeyedPage(sqlite3* db, const DhHeading& h, int first, int n, int total, std::int32_t& shownFirst)
{
    const std::string field = h.field;
    const std::string from = rawDhFrom(h) + kRawDhWhere;
    const bool fromEnd = total - 1 - first < first;
    int at = fromEnd ? total - 1 - first : first;
    int inBlock = 0;
    sqlite3_value* key = rawDhBlockHolding(rawDhPrepare(db, "SELECT +" + field + " AS K, Count(*) AS N" + from +
                                                                " GROUP BY " + field + " ORDER BY " + field +
                                                                (h.descending != fromEnd ? " DESC" : "")),
                                           at, inBlock);
    if (!key) return 0;
    const std::string head = std::string(kRawDhJumpColumns) +
                             "IfNull((SELECT C.Indv_NmPst FROM ag.INDIVIDUAL AS C WHERE C.Indv_Sno = "
                             "RD_Main.Indv_Sno), '') AS Nm, +" +
                             field + " AS K" + from;
    sqlite3_stmt* block =
        rawDhPrepare(db, head + " AND " + field + " IS ?1 ORDER BY RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT ?2 OFFSET ?3");
    if (!block) {
        sqlite3_value_free(key);
        return 0;
    }
    auto readBlock = [&](sqlite3_value* k, int skip, long already) {
        if (k)
            sqlite3_bind_value(block, 1, k);
        else
            sqlite3_bind_null(block, 1);
        sqlite3_bind_int(block, 2, static_cast<int>(n - already));
        sqlite3_bind_int(block, 3, skip);
        return rawDhRead(block, false, shownFirst, already);
    };
    // The page's first row found from its block's nearer end, the block read on from it.
    const char* ties = fromEnd ? " DESC" : "";
    sqlite3_stmt* place = rawDhPrepare(db, "SELECT +RD_Tran.Tran_Date, +RD_Tran.Tran_Idno" + from + " AND " + field +
                                               " IS ?1 ORDER BY RD_Tran.Tran_Date" + ties + ", RD_Tran.Tran_Idno" + ties +
                                               " LIMIT 1 OFFSET ?2");
    long read = 0;
    if (place) {
        sqlite3_bind_value(place, 1, key);
        sqlite3_bind_int(place, 2, at);
        if (sqlite3_step(place) == SQLITE_ROW) {
            const bool noDate = sqlite3_column_type(place, 0) == SQLITE_NULL;
            sqlite3_stmt* on = rawDhPrepare(
                db, head + " AND " + field + " IS ?1 AND " +
                        (noDate ? "(RD_Tran.Tran_Date IS NOT NULL OR RD_Tran.Tran_Idno >= ?3)"
                                : "(RD_Tran.Tran_Date, RD_Tran.Tran_Idno) >= (?2, ?3)") +
                        " ORDER BY RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT ?4");
            if (on) {
                sqlite3_bind_value(on, 1, key);
                if (!noDate) sqlite3_bind_value(on, 2, sqlite3_column_value(place, 0));
                sqlite3_bind_value(on, 3, sqlite3_column_value(place, 1));
                sqlite3_bind_int(on, 4, n);
                read = rawDhRead(on, false, shownFirst, 0);
            }
            sqlite3_finalize(on);
        }
    }
    sqlite3_finalize(place);
    const bool blank = sqlite3_value_type(key) == SQLITE_NULL;
    if (read < n && !h.descending) {
        // Up the key the index gives the blocks after in one read (a blank key's block is first).
        sqlite3_stmt* rest = rawDhPrepare(db, head + " AND " + field + (blank ? " IS NOT NULL" : " > ?1") +
                                                  " ORDER BY " + field + ", RD_Tran.Tran_Date, RD_Tran.Tran_Idno LIMIT ?2");
        if (rest) {
            if (!blank) sqlite3_bind_value(rest, 1, key);
            sqlite3_bind_int(rest, 2, static_cast<int>(n - read));
            read += rawDhRead(rest, false, shownFirst, read);
        }
        sqlite3_finalize(rest);
    } else if (read < n && !blank) {
        sqlite3_stmt* next = rawDhPrepare(db, head + " AND " + field + " < ?1 ORDER BY " + field + " DESC LIMIT 1");
        while (next && read < n && key) {
            sqlite3_bind_value(next, 1, key);
            sqlite3_value_free(key);
            key = sqlite3_step(next) == SQLITE_ROW ? sqlite3_value_dup(sqlite3_column_value(next, 9)) : nullptr;
            sqlite3_reset(next);
            // Down the key the blank ones come last.
            read += readBlock(key, 0, read);
        }
        sqlite3_finalize(next);
    }
    sqlite3_value_free(key);
    sqlite3_finalize(block);
    return read;
}

// Raw SQLite's far jump, the best plain way to each page: up a key, one
// statement down the index that holds the list's order (from the end
// backwards for the last page, turned round); by name the last page so too,
// a middle one counted to name by name; down a key, counted to block by
// block, as the ties go up the index against the key.
template <int Step>
void BM_RawDhJump(benchmark::State& state)
{
    DhScroll& d = dhScroll();
    const DhJump& j = kDhJumps[Step];
    const DhHeading& h = kDhHeadings[j.heading];
    sqlite3* db = openRawDh(state);
    if (!db) return;
    const int rows = static_cast<int>(d.rows);
    constexpr int page = kd::ui::EntryGridModel::kPageRows;
    const int first = dhJumpRow(j, rows) / page * page;
    const int n = std::min(page, rows - first);
    const bool byName = !*h.field;
    const bool oneRead = (!h.descending && (j.last || !byName)) || j.tiesSorted;
    std::string sql;
    if (oneRead) {
        // Read from the end (the last page) the key goes against the list's way and the ties downwards.
        const bool keyDown = h.descending != j.last;
        const char* ties =
            j.last ? ", RD_Tran.Tran_Date DESC, RD_Tran.Tran_Idno DESC" : ", RD_Tran.Tran_Date, RD_Tran.Tran_Idno";
        const std::string tail = std::string(keyDown ? " DESC" : "") + ties + " LIMIT " + std::to_string(n) +
                                 " OFFSET " + std::to_string(j.last ? rows - first - n : first);
        if (byName)
            sql = std::string(kRawDhJumpColumns) + "IfNull(C.Indv_NmPst, '') AS Nm" + kRawDhByName + " ORDER BY Nm" + tail;
        else
            sql = std::string(kRawDhJumpColumns) +
                  "IfNull((SELECT C.Indv_NmPst FROM ag.INDIVIDUAL AS C WHERE C.Indv_Sno = RD_Main.Indv_Sno), '') AS Nm" +
                  rawDhFrom(h) + kRawDhWhere + " ORDER BY " + h.field + tail;
    }
    long read = 0;
    std::int32_t shownFirst = 0;
    // Prepared once, as the program keeps its page statements: the page
    // itself is a fraction of a millisecond, of the order of a prepare.
    sqlite3_stmt* one = oneRead ? rawDhPrepare(db, sql) : nullptr;
    for (auto _ : state) {
        // The window's list sorted again first, as before the window's jump:
        // each side reads its page after the same work, with what it left in
        // the processor's caches.
        state.PauseTiming();
        dhSortShown(h);
        // And raw's own sort on its own connection, as the window's sort
        // came just before its jump on the window's.
        benchmark::DoNotOptimize(rawDhCount(db) + rawDhFirstPage(db, h));
        state.ResumeTiming();
        if (oneRead) {
            read = rawDhRead(one, j.last, shownFirst, 0);
        } else if (byName) {
            read = rawDhNamePage(db, h.descending, first, n, rows, shownFirst);
        } else {
            read = rawDhKeyedPage(db, h, first, n, rows, shownFirst);
        }
    }
    sqlite3_finalize(one);
    gDhRawJumpFirst[Step] = shownFirst;
    if (read != n) state.SkipWithError("raw SQLite read no full page");
}

// What every later opening of the agency does to its files before a window shows.
void BM_AgencyFilesReopened(benchmark::State& state)
{
    (void)agency();
    for (auto _ : state) bringForward();
}

}  // namespace

BENCHMARK(BM_CashFlowOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(kOpenRuns, 1));
BENCHMARK(BM_CashFlowOpenGroup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(kOpenRuns, 1));
const bool kMonthPairs = [] {
    kd::bench::registerPairs("BM_CashFlowMonthRead", BM_CashFlowMonthRead, "BM_RawCashFlowMonth", BM_RawCashFlowMonth,
                             kd::bench::sized(kReadRuns, 1));
    return true;
}();
// A run of each in turn, a few: each groups every movement of the agency.
const bool kYearlyPairs = [] {
    kd::bench::registerPairs("BM_CashFlowYearly", BM_CashFlowYearly, "BM_RawCashFlowYearly", BM_RawCashFlowYearly,
                             kd::bench::sized(3, 1));
    kd::bench::registerPairs("BM_CashFlowQuarterly", BM_CashFlowQuarterly, "BM_RawCashFlowQuarterly",
                             BM_RawCashFlowQuarterly, kd::bench::sized(3, 1));
    kd::bench::registerPairs("BM_CashFlowMonthly", BM_CashFlowMonthly, "BM_RawCashFlowMonthly", BM_RawCashFlowMonthly,
                             kd::bench::sized(3, 1));
    kd::bench::registerPairs("BM_CashFlowEveryDate", BM_CashFlowEveryDate, "BM_RawCashFlowEveryDate",
                             BM_RawCashFlowEveryDate, kd::bench::sized(3, 1));
    return true;
}();
BENCHMARK(BM_DueViewOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(kOpenRuns, 1));
// A read of a few milliseconds, each side's run in turn with the other's: run
// after run of one side and then of the other, the load moved between them
// and the ratio read 1.16x in one full run and 1.48x in the next.
const bool kDuePairs = [] {
    kd::bench::registerPairs("BM_DueViewRead", BM_DueViewRead, "BM_RawDueViewPainted", BM_RawDueViewPainted,
                             kd::bench::sized(kDuePairRuns, 1), true);
    kd::bench::registerPairs("BM_DueViewListRead", BM_DueViewListRead, "BM_RawDueView", BM_RawDueView,
                             kd::bench::sized(kDuePairRuns, 1), true);
    return true;
}();
BENCHMARK(BM_LedgerPrintOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(kOpenRuns, 1));
// A run of each in turn: the machine's load moves both alike.
const bool kLedgerPairs = [] {
    kd::bench::registerPairs("BM_LedgerPrintRead", BM_LedgerPrintRead, "BM_RawLedgerPrint", BM_RawLedgerPrint,
                             kd::bench::sized(kLedgerPairRuns, 1));
    return true;
}();
BENCHMARK(BM_AgencyFilesReopened)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(kOpenRuns, 1));
BENCHMARK(BM_CommOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(kOpenRuns, 1));
BENCHMARK(BM_IncvOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(kOpenRuns, 1));
const bool kIncvPairs = [] {
    const int n = kd::bench::sized(kIncvPairRuns, 1);
    kd::bench::registerPairs("BM_IncvQuarterly", BM_IncvQuarterly, "BM_RawIncvSummary", BM_RawIncvSummary, n);
    kd::bench::registerPairs("BM_IncvYearly", BM_IncvYearly, "BM_RawIncvSummary2", BM_RawIncvSummary, n);
    kd::bench::registerPairs("BM_IncvDetailed", BM_IncvDetailed, "BM_RawIncvDetailed", BM_RawIncvDetailed, n);
    kd::bench::registerPairs("BM_IncvChallanLastPage", BM_IncvChallanLastPage, "BM_RawIncvChallanPage",
                             BM_RawIncvChallanPage, n);
    kd::bench::registerPairs("BM_IncvDetailedLastPage", BM_IncvDetailedLastPage, "BM_RawIncvDetailedLastPagePainted",
                             BM_RawIncvDetailedLastPagePainted, n);
    kd::bench::registerPairs("BM_IncvDetailedLastPageRead", BM_IncvDetailedLastPageRead,
                             "BM_RawIncvDetailedLastPage2", BM_RawIncvDetailedLastPage, n);
    return true;
}();
const bool kDhPairs = [] {
    kd::bench::registerPairs("BM_DhLatePage", BM_DhLatePage, "BM_RawDhLatePage", BM_RawDhLatePage,
                             kd::bench::sized(kDhPairRuns, 1));
    return true;
}();
template <int... Steps>
void registerDhHeadings(std::integer_sequence<int, Steps...>)
{
    const int n = kd::bench::sized(kDhHeadingPairRuns, 1);
    (kd::bench::registerPairs(dhStepName("BM_DhHeading", Steps), BM_DhHeading<Steps>,
                              dhStepName("BM_RawDhHeading", Steps), BM_RawDhHeading<Steps>, n),
     ...);
}
template <int... Steps>
void registerDhJumps(std::integer_sequence<int, Steps...>)
{
    const int n = kd::bench::sized(kDhJumpPairRuns, 1);
    (kd::bench::registerPairs(dhStepName("BM_DhJump", Steps), BM_DhJump<Steps>, dhStepName("BM_RawDhJump", Steps),
                              BM_RawDhJump<Steps>, n),
     ...);
}
const bool kDhHeadingPairs = [] {
    registerDhHeadings(std::make_integer_sequence<int, static_cast<int>(std::size(kDhHeadings))>{});
    registerDhJumps(std::make_integer_sequence<int, static_cast<int>(std::size(kDhJumps))>{});
    return true;
}();
const bool kCommPairs = [] {
    kd::bench::registerPairs("BM_CommMonth", BM_CommMonth, "BM_RawCommMonth", BM_RawCommMonth,
                             kd::bench::sized(kCommPairRuns, 1));
    return true;
}();

namespace {

void quietNotices(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (msg.contains("propagateSizeHints")) return;
    std::fprintf(stderr, "%s\n", qPrintable(msg));
    if (type == QtFatalMsg) std::abort();
}

std::string runName(const char* name, int runs)
{
    return std::string(name) + "/iterations:" + std::to_string(kd::bench::sized(runs, 1)) + "/real_time";
}

// A window's step beside raw's, run in turn: both medians and the pairs' own ratio.
void pairLine(const kd::bench::Reporter& reporter, const std::string& what, const char* program, const char* raw)
{
    const double ms = reporter.median(program);
    if (ms <= 0) return;
    std::printf("%-34s %10.2f %10.2f  pairs' %s\n", what.c_str(), ms, reporter.median(raw),
                kd::bench::ratioText(reporter.pairedRatio(program, raw), 1.0).c_str());
}
void openLine(const char* what, double ms)
{
    if (ms <= 0) return;
    std::printf("%-34s %10.2f %10s %8s  %s\n", what, ms, "", "", ms <= 150 ? "ok" : "OVER 150 ms");
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietNotices);
    kd::test::ensureApp();
    kd::bench::Reporter reporter;
    const int rc = kd::bench::runAll(argc, argv, reporter);
    const ViewsAgency& a = agency();
    std::printf("\nviews on the generated agency (goals: a window open within 150 ms, its reading within 1.2x of raw)\n");
    std::printf("(the due view's read and Incentive's detailed last page, a page read in a millisecond, and "
                "Commission's month are timed painted beside raw SQLite's read shown in a plain Qt table of the "
                "grid's shape and painted; the other raw sides paint nothing)\n");
    std::printf("cash flow: ReBuild %.0f ms; month %02d/%04d of %ld movements; scheme file %ld bytes before opening, "
                "%ld after (%s)\n",
                a.rebuildMs, a.month, a.year, a.monthRows, gSizeBefore, gSizeAfter,
                gSizeBefore == gSizeAfter ? "ok" : "GROWN");
    std::printf("%-34s %10s %10s %8s  %s\n", "", "program ms", "raw ms", "ratio", "verdict");
    openLine("Cash Flow opened", reporter.median(runName("BM_CashFlowOpen", kOpenRuns)));
    openLine("Cash Flow opened, group's session", reporter.median(runName("BM_CashFlowOpenGroup", kOpenRuns)));
    pairLine(reporter, "Cash Flow month read", "BM_CashFlowMonthRead", "BM_RawCashFlowMonth");
    for (const auto& [name, raw, what, shown] :
         {std::tuple{"BM_CashFlowYearly", "BM_RawCashFlowYearly", "Yearly", &gYearly},
          std::tuple{"BM_CashFlowQuarterly", "BM_RawCashFlowQuarterly", "Quarterly", &gQuarterly},
          std::tuple{"BM_CashFlowMonthly", "BM_RawCashFlowMonthly", "Monthly", &gMonthly},
          std::tuple{"BM_CashFlowEveryDate", "BM_RawCashFlowEveryDate", "Detailed", &gEveryDate}}) {
        const double ms = reporter.median(name);
        if (ms <= 0) continue;
        std::printf("cash flow %s, every year: %ld rows shown, %ld read raw (%s)\n", what, shown->rows,
                    shown->rawRows, shown->rows == shown->rawRows ? "ok" : "DIFFER");
        pairLine(reporter, std::string("Cash Flow ") + what + " shown", name, raw);
    }
    openLine("RD Collection Due view opened", reporter.median(runName("BM_DueViewOpen", kOpenRuns)));
    pairLine(reporter, "RD Collection Due view read", "BM_DueViewRead", "BM_RawDueViewPainted");
    pairLine(reporter, "RD Collection Due list, unpainted", "BM_DueViewListRead", "BM_RawDueView");
    openLine("RD Ledger Print opened", reporter.median(runName("BM_LedgerPrintOpen", kOpenRuns)));
    if (reporter.median("BM_RawLedgerPrint") > 0)
        pairLine(reporter, "RD Ledger Print list read", "BM_LedgerPrintRead", "BM_RawLedgerPrint");
    if (const double comm = reporter.median("BM_CommMonth"); comm > 0) {
        const CommMonth& m = commMonth();
        std::printf("commission maintenance: %02d/%04d, %ld rows shown, %ld read raw, %ld receipts on file (%s)\n",
                    m.month, m.year, gCommRows, gRawCommRows, m.receipts, gCommRows == gRawCommRows ? "ok" : "DIFFER");
        openLine("Commission Maintenance opened", reporter.median(runName("BM_CommOpen", kOpenRuns)));
        openLine("Commission month shown", comm);
        pairLine(reporter, "Commission month beside raw", "BM_CommMonth", "BM_RawCommMonth");
    }
    if (const double open = reporter.median(runName("BM_IncvOpen", kOpenRuns)); open > 0) {
        openLine("Incentive Maintenance opened", open);
        const std::pair<const char*, const char*> steps[] = {
            {"BM_IncvQuarterly", "BM_RawIncvSummary"},
            {"BM_IncvYearly", "BM_RawIncvSummary2"},
            {"BM_IncvDetailed", "BM_RawIncvDetailed"},
            {"BM_IncvChallanLastPage", "BM_RawIncvChallanPage"},
            {"BM_IncvDetailedLastPage", "BM_RawIncvDetailedLastPagePainted"},
            {"BM_IncvDetailedLastPageRead", "BM_RawIncvDetailedLastPage2"}};
        const char* names[] = {"Incentive first Quarterly", "Incentive first Yearly", "Incentive first Detailed",
                               "Incentive challan last page", "Incentive detailed last page",
                               "Incentive last page, unpainted"};
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            const double program = reporter.median(steps[i].first), raw = reporter.median(steps[i].second);
            if (program <= 0 || raw <= 0) continue;
            std::printf("%-34s %10.2f %10.2f  %s  pairs' %s\n", names[i], program, raw,
                        program <= 150 ? "ok" : "OVER 150 ms",
                        kd::bench::ratioText(reporter.pairedRatio(steps[i].first, steps[i].second), 1.0).c_str());
        }
        std::printf("incentive rows shown: quarterly %ld, yearly %ld, detailed %ld, challan %ld\n", gIncvRows[0],
                    gIncvRows[1], gIncvRows[2], gIncvRows[3]);
    }
    if (const double dh = reporter.median("BM_DhLatePage"); dh > 0) {
        const double raw = reporter.median("BM_RawDhLatePage");
        std::printf("%-34s %10.2f %10.2f  %s  pairs' %s  (from row %d of %ld)\n", "RD Cheque DisHonour late page",
                    dh, raw, dh <= 50 ? "ok" : "OVER 50 ms",
                    kd::bench::ratioText(reporter.pairedRatio("BM_DhLatePage", "BM_RawDhLatePage"), 1.0).c_str(),
                    dhScroll().start, dhScroll().rows);
    }
    for (std::size_t i = 0; i < std::size(kDhHeadings); ++i) {
        const std::string p = std::string("BM_DhHeading/") + std::to_string(i),
                          r = std::string("BM_RawDhHeading/") + std::to_string(i);
        const double program = reporter.median(p), raw = reporter.median(r);
        if (program <= 0 || raw <= 0) continue;
        const std::string what = std::string("Cheque DisHonour by ") + kDhCaptions[kDhHeadings[i].column] +
                                 (kDhHeadings[i].descending ? " down" : " up");
        std::printf("%-34s %10.2f %10.2f  %s  pairs' %s  (%ld rows, raw %ld)\n", what.c_str(), program, raw,
                    program <= 50 ? "ok" : program <= 150 ? "under 150 ms" : "OVER 150 ms",
                    kd::bench::ratioText(reporter.pairedRatio(p, r), 1.0).c_str(), gDhHeadingRows[i], gDhRawRows[i]);
    }
    for (std::size_t i = 0; i < std::size(kDhJumps); ++i) {
        const std::string p = std::string("BM_DhJump/") + std::to_string(i),
                          r = std::string("BM_RawDhJump/") + std::to_string(i);
        const double program = reporter.median(p), raw = reporter.median(r);
        if (program <= 0 || raw <= 0) continue;
        const DhHeading& h = kDhHeadings[kDhJumps[i].heading];
        const std::string what = std::string("Cheque DisHonour ") + (kDhJumps[i].last ? "last" : "middle") +
                                 " page, " + kDhCaptions[h.column] + (h.descending ? " down" : " up");
        std::printf("%-34s %10.2f %10.2f  %s  pairs' %s  (%s)\n", what.c_str(), program, raw,
                    program <= 50 ? "ok" : program <= 150 ? "under 150 ms" : "OVER 150 ms",
                    kd::bench::ratioText(reporter.pairedRatio(p, r), 1.0).c_str(),
                    gDhJumpFirst[i] == gDhRawJumpFirst[i] ? "same first row" : "FIRST ROWS DIFFER");
    }
    openLine("Agency files at the first opening", a.firstOpeningMs);
    std::printf("%-34s %10.2f  (once, a scheme file of the release before: its new indexes made)\n",
                "Older agency files brought forward", a.olderUpgradeMs);
    openLine("Agency files at a later opening", reporter.median(runName("BM_AgencyFilesReopened", kOpenRuns)));
    if (gDhMade) dhScroll().form.reset();  // before the application goes
    gMonthWindow.reset();
    return rc;
}
