// TD: a year's interest drawings on a generated agency, every running
// account drawing its next yearly interest on the day it falls due, each
// posted as the interest window posts it (postInterestWithdrawal, its own
// transaction), against raw SQLite making the same reads (the account, its
// later drawings, the rate rows, the drawing row) and writes in the same
// run; both start from copies of the same agency and must leave the same
// rows. The raw side's figures (interest, the date drawn up to, the interest
// at maturity) are worked out before its clock runs: it times the file work,
// the rate row read once a drawing. The sides run in turns, a slice of
// drawings each (cpu_split.h): each commit waits on a disk the machine
// shares, whose load moves whole runs by seconds. Each side's statements for
// a slice are counted apart from the timing (KD_BENCH_SQL=FOLDER keeps them,
// td-program.sql and td-raw.sql).
//
// And the interest window (frmFDIntTran, the kit's TD account window) and the
// account view (frmViewFDAccount) opened on agencies of 5,000 and 50,000 TD
// accounts (200 and 2,000 run small), each list's first page read again,
// against raw SQLite reading the view's first page.

#include "cpu_split.h"
#include "list_bench.h"
#include "scheme_bench.h"
#include "statement_trace.h"

#include <td/account_view.h>
#include <td/interest_form.h>
#include <td/interest_withdrawal.h>

#include <kd/data/databases.h>
#include <kd/data/rules_post_interest.h>
#include <masters/view_launchers.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/format.h>

#include <testsupport/qtapp.h>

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

namespace fs = std::filesystem;

// Named as well: the benchmark files may be built as one unit.
namespace td_bench {
namespace {

using namespace kd::bench::schemes;
namespace td = kd::schemes::td;

// ---- the month's drawings ---------------------------------------------------

struct Drawing {
    std::int32_t fdId = 0;
    dao::Date day;         // its next yearly interest date
    dao::Currency amount;  // what it draws: the year's interest
    // What the posting leaves on the account, for the raw side.
    dao::Date upto;
    dao::Currency intBal, matIntBal;
    std::int16_t term = 0;
};

// Every running account of the agency open in the globals, drawing its next
// year's interest on the day it falls due (within its term).
std::vector<Drawing> drawingsDue()
{
    const dao::Date asOf = kd::gen::DefaultAsOf();
    std::vector<Drawing> out;
    dao::Recordset r = kd::gdbPos.openRecordset(
        "SELECT FD_IdNo FROM FD_Main WHERE Status = 1 AND Wdrl_Date > ? ORDER BY FD_IdNo", dao::RecordsetType::Snapshot,
        dao::opt::None, {asOf});
    for (; !r.eof(); r.moveNext()) {
        const std::int32_t id = r.value("FD_IdNo").toLong();
        const std::optional<td::FDInterestAccount> a = td::findInterestAccount(kd::gdbPos, id);
        if (!a) continue;
        Drawing d;
        d.fdId = id;
        d.day = dao::dateAdd("yyyy", 1, a->intDateUpto.isZero() ? a->passDate : a->intDateUpto);
        dao::ClockScope at(d.day);
        d.amount = td::interestAvailable(*a, d.day);
        if (d.amount <= dao::Currency()) continue;
        if (!td::interestWithdrawalRefusal(kd::gdbPos, {id, 0, d.day, d.amount}).empty()) continue;
        namespace rules = kd::data::rules;
        d.intBal = a->intBal + rules::FDIntEarned(a->passDate, a->term, a->deposit, a->intDateUpto, d.day) - d.amount;
        d.upto = rules::FDIntUptoDate(a->passDate, d.day);
        d.matIntBal = rules::FDMatIntBal(a->passDate, a->term, a->deposit, d.intBal, d.upto, a->maturity);
        d.term = a->term;
        out.push_back(d);
    }
    r.close();
    return out;
}

const std::vector<Drawing>& monthDrawings()
{
    static const std::vector<Drawing> d = [] {
        // A copy: opening writes (lock files, the upgrade) into the folder it opens.
        openAgencyCopy(freshAgencyCopy("td-due"));
        std::vector<Drawing> v = drawingsDue();
        closeAgencyFiles();
        return v;
    }();
    return d;
}

std::string gLayerFile, gRawFile;
// Statements each side sent for a slice, apart from the timing.
kd::bench::trace::Counted gLayerSent, gRawSent;
long gCountedDrawings = 0;
// The timed run's slices, each side's in turn.
kd::bench::cpu::Turns gTurns;

// Drawings a slice, and passes over them all, each on fresh copies: a
// year's drawings are a second or two of commits, too few slices alone.
const std::size_t kSlice = kd::bench::sized<std::size_t>(50, 5);
const int kPasses = kd::bench::sized(3, 1);

void postByLayer(const std::vector<Drawing>& due, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        const Drawing& d = due[i];
        dao::ClockScope at(d.day);
        td::postInterestWithdrawal(kd::gdbPos, {d.fdId, 0, d.day, d.amount});
    }
}

// The same reads and writes by hand, each statement prepared once.
struct RawDrawing {
    explicit RawDrawing(sqlite3* db) : db(db) {}
    sqlite3* db;
    RawStmt begin{db, "BEGIN IMMEDIATE"}, commit{db, "COMMIT"};
    RawStmt acc{db, "SELECT Pass_Date, * FROM FD_Main WHERE FD_IdNo = ?"};
    RawStmt later{db, "SELECT Count(*) FROM FD_Tran WHERE FD_Idno = ? AND Tran_Idno <> 0 AND Tran_Date >= ?"};
    RawStmt rate{db, "SELECT * FROM rates.FD_InterestRates WHERE Date_efrom < ? AND NoOf_Yrs = ? "
                     "ORDER BY Date_efrom DESC, rowid DESC LIMIT 1"};
    RawStmt row{db, "SELECT * FROM FD_Tran WHERE Tran_Idno = 0 AND FD_Idno = ?"};
    RawStmt upd{db, "UPDATE FD_Main SET IntDate_Upto = ?, Int_Bal = ?, Mat_IntBal = ? WHERE FD_IdNo = ?"};
    RawStmt next{db, "SELECT Max(Tran_Idno) FROM FD_Tran"};
    RawStmt ins{db, "INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)"};

    void post(const std::vector<Drawing>& due, std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i) post(due[i]);
    }

    void post(const Drawing& d)
    {
        const std::string day = d.day.toIso();
        begin.done();
        acc.integer(1, d.fdId);
        if (!acc.row()) throw std::runtime_error("account missing");
        const unsigned char* passText = sqlite3_column_text(acc.st, 0);
        const std::string pass = passText ? reinterpret_cast<const char*>(passText) : "";
        acc.reset();
        later.integer(1, d.fdId);
        later.text(2, day);
        later.done();
        // One rate row serves the earned interest and the interest to maturity.
        rate.text(1, pass);
        rate.integer(2, d.term);
        rate.done();
        acc.integer(1, d.fdId);
        acc.done();
        row.integer(1, d.fdId);
        row.done();
        upd.text(1, d.upto.toIso());
        upd.num(2, d.intBal.toDouble());
        upd.num(3, d.matIntBal.toDouble());
        upd.integer(4, d.fdId);
        upd.done();
        if (!next.row()) throw std::runtime_error("no number");
        const long long tranId = sqlite3_column_int64(next.st, 0) + 1;
        next.reset();
        ins.integer(1, d.fdId);
        ins.integer(2, tranId);
        ins.text(3, day);
        ins.num(4, d.amount.toDouble());
        ins.done();
        commit.done();
    }
};

sqlite3* openRawCopy(const std::string& file)
{
    sqlite3* raw = openRawLikeLayer(file);
    attachRatesReadOnly(raw, kd::gdbRates.name());
    return raw;
}

// One slice of each side before the timed run, untimed, on copies of their
// own: the first slices would pay alone for reading the code and the
// agency's pages in.
void warmBothSides(const std::vector<Drawing>& due)
{
    static bool warmed = false;
    if (warmed || due.empty()) return;
    warmed = true;
    const std::size_t n = std::min(due.size(), kSlice);
    // A failure here fails the timed run after it, which reports it.
    openAgencyCopy(freshAgencyCopy("td-warm-layer"));
    try {
        postByLayer(due, 0, n);
    } catch (const std::exception&) {
    }
    sqlite3* raw = openRawCopy(freshAgencyCopy("td-warm-raw") + "/" + generatedAgency().pos);
    try {
        RawDrawing(raw).post(due, 0, n);
    } catch (const std::exception&) {
    }
    sqlite3_close(raw);
    closeAgencyFiles();
}

// What each side sends to SQLite for a slice, on copies of their own.
void countStatements(const std::vector<Drawing>& due)
{
    if (!kd::bench::trace::countingWanted() || gLayerSent.statements > 0) return;
    const std::size_t n = std::min(due.size(), kSlice);
    openAgencyCopy(freshAgencyCopy("td-layer-count"));
    gLayerSent = kd::bench::trace::workOf(kd::bench::trace::recorded([&] { postByLayer(due, 0, n); }), "td-program");
    sqlite3* raw = openRawCopy(freshAgencyCopy("td-raw-count") + "/" + generatedAgency().pos);
    {
        RawDrawing r(raw);
        gRawSent = kd::bench::trace::workOf(kd::bench::trace::recorded([&] { r.post(due, 0, n); }), "td-raw");
    }
    sqlite3_close(raw);
    closeAgencyFiles();
    gCountedDrawings = static_cast<long>(n);
}

// Both sides in one run, slice by slice in turns, each on its own copy;
// the benchmark's time is the program's.
void BM_TdDrawings_Turns(benchmark::State& state)
{
    const std::vector<Drawing>& due = monthDrawings();
    if (due.empty()) {
        state.SkipWithError("no TD account has interest to draw");
        return;
    }
    warmBothSides(due);
    for (auto _ : state) {
        kd::bench::cpu::Turns turns;
        std::string failed;
        for (int pass = 0; pass < kPasses && failed.empty(); ++pass) {
            const std::string folder = freshAgencyCopy("td-layer");
            gLayerFile = folder + "/" + generatedAgency().pos;
            gRawFile = freshAgencyCopy("td-raw") + "/" + generatedAgency().pos;
            openAgencyCopy(folder);
            sqlite3* raw = openRawCopy(gRawFile);
            try {
                RawDrawing byRaw(raw);
                turns.run(
                    due.size(), kSlice, [&](std::size_t from, std::size_t to) { postByLayer(due, from, to); },
                    [&](std::size_t from, std::size_t to) { byRaw.post(due, from, to); });
            } catch (const std::exception& e) {
                failed = e.what();
            }
            sqlite3_close(raw);
            closeAgencyFiles();
        }
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
        gTurns = turns;
        state.SetIterationTime(kd::bench::cpu::Turns::sum(turns.layerMs) / 1000.0);
        state.counters["accounts"] = static_cast<double>(due.size());
        state.counters["raw_ms"] = kd::bench::cpu::Turns::sum(turns.rawMs);
        countStatements(due);
    }
}

std::vector<std::string> drawingRows(const std::string& file)
{
    return kd::bench::rowsOf(file, {"SELECT FD_IdNo, Status, IntDate_Upto, Int_Bal, Mat_IntBal FROM FD_Main ORDER BY FD_IdNo",
                                    "SELECT FD_Idno, Tran_Idno, Tran_Date, Tran_Amt FROM FD_Tran ORDER BY Tran_Idno"});
}

// ---- the lists ----------------------------------------------------------------

using namespace kd::bench::lists;

// `accounts` running TD accounts of 4 in 5 as many clients, plain rows in bulk.
void fillTdAgency(long accounts, int agency)
{
    fillListAgency(
        accounts, agency,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO FD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, FD_IdNo, Acnt_No, Acnt_Type, Open_Date, Pass_Date, FD_Amt, "
        "Depo_By, Chk_No, FD_Code, Status, Wdrl_Date, Wdrl_Amt, Int_Bal, Mat_IntBal, Bank_Sno, Book_No, Rcpt_No, FD_NARRATION) "
        "SELECT ?, 2 + (i % ?), 1 + (i % 20), i, printf('%09d', i), 2, '2025-01-01', '2025-01-03', 10000, 2, '0', "
        "(i % 4) + 1 + ((i % 4) = 3), 1, '2030-01-02', 0, 0, 4000, 0, '', '', '' FROM n");
}

void useTdAgency(long accounts)
{
    static ListAgencies agencies([] { return schemeBenchDir(); });
    agencies.use("td-list-" + std::to_string(accounts),
                 [&](const kd::gen::GeneratedAgency& a) { fillTdAgency(accounts, a.agencySno); });
}

const std::vector<ListWindow>& tdWindows()
{
    static const std::vector<ListWindow> w{
        {"Interest", [] { return static_cast<QWidget*>(new td::frmFDIntTran); }},
        {"View",
         [] {
             kd::masters::AccountViewChoice all;
             all.viewType = kd::masters::AccountViewChoice::kBranch;
             return static_cast<QWidget*>(new td::frmViewFDAccount(all));
         }},
    };
    return w;
}

std::map<long, std::vector<long>> gViewPage, gRawViewPage;

void BM_TdOpenList(benchmark::State& state)
{
    const ListWindow& win = tdWindows()[static_cast<std::size_t>(state.range(0))];
    const long accounts = state.range(1);
    kd::widgets::ScriptedAnswers answers;
    useTdAgency(accounts);
    timeOpening(state, win.open, accounts, [&](QWidget* w) {
        kd::ui::BrowseModel* m = biggestList(w);
        if (m && state.range(0) == 1) gViewPage[accounts] = keysOf(*m);
    });
    state.SetLabel(win.name);
}

void BM_TdListPage(benchmark::State& state)
{
    const ListWindow& win = tdWindows()[static_cast<std::size_t>(state.range(0))];
    const long accounts = state.range(1);
    kd::widgets::ScriptedAnswers answers;
    useTdAgency(accounts);
    std::unique_ptr<QWidget> w(win.open());
    kd::ui::BrowseModel* m = biggestList(w.get());
    timeReload(state, m);
    state.SetLabel(win.name);
}

// The view's first page by raw SQLite: every account of the agency with its
// holder, in account-number order.
void BM_TdRawViewPage(benchmark::State& state)
{
    const long accounts = state.range(0);
    useTdAgency(accounts);
    const char* sql = "SELECT c.Indv_NmPst, a.Acnt_No, a.Open_Date, a.FD_Amt, a.FD_Code, a.Wdrl_Date, a.Status, a.FD_IdNo "
                      "FROM FD_Main AS a JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno WHERE a.Agnt_Sno = ? "
                      "ORDER BY a.Acnt_No, a.FD_IdNo LIMIT ?";
    gRawViewPage[accounts] = rawFirstPage(state, sql, bindAgentPage(kd::gnAgntSno), 7, std::min<long>(kFirstPage, accounts));
}

void listArgs(benchmark::internal::Benchmark* b) { windowSizeArgs(b, static_cast<int>(tdWindows().size())); }

// Each drawing commits to a disk the machine shares: the sides in turns.
BENCHMARK(BM_TdDrawings_Turns)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_TdOpenList)->Apply(listArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(5, 1));
BENCHMARK(BM_TdListPage)->Apply(listArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(20, 1));
BENCHMARK(BM_TdRawViewPage)->Apply(sizeArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kd::bench::sized(20, 1));

}  // namespace
}  // namespace td_bench

namespace kd::bench::schemes {

int SummaryTD(const Reporter& r)
{
    using namespace td_bench;
    int rc = 0;
    if (!gTurns.layerMs.empty()) {
        const double n = static_cast<double>(gTurns.done);
        std::printf(
            "\nTD interest drawings (the next year's of every running account), %.0f accounts, %d passes, "
            "program / raw SQLite\n",
            n, kPasses);
        if (const double c = static_cast<double>(gCountedDrawings); c > 0 && gLayerSent.statements > 0)
            std::printf("  statements a drawing: program %.1f (and %.1f schema checks), raw SQLite %.1f; rows read %.1f, %.1f\n",
                        static_cast<double>(gLayerSent.statements) / c, static_cast<double>(gLayerSent.bookkeeping) / c,
                        static_cast<double>(gRawSent.statements) / c, static_cast<double>(gLayerSent.rows) / c,
                        static_cast<double>(gRawSent.rows) / c);
        kd::bench::cpu::print(gTurns);
        const bool same = drawingRows(gLayerFile) == drawingRows(gRawFile);
        std::printf("  both sides wrote the same rows: %s\n", same ? "yes" : "NO");
        if (!same) rc = 1;
    }
    const std::string s = std::to_string(smallList()), l = std::to_string(largeList());
    std::printf("\nTD lists at %s and %s accounts (goals: < 150 ms at %s, at most 1.2x the smaller)\n", s.c_str(),
                l.c_str(), l.c_str());
    std::printf("  %-10s %10s %10s %12s %12s\n", "window", "open small", "open large", "page small", "page large");
    for (int w = 0; w < static_cast<int>(tdWindows().size()); ++w) {
        const std::string ws = std::to_string(w);
        const Spread os = spreadOf(r, "BM_TdOpenList/" + ws + "/" + s), ol = spreadOf(r, "BM_TdOpenList/" + ws + "/" + l);
        const Spread ps = spreadOf(r, "BM_TdListPage/" + ws + "/" + s), pl = spreadOf(r, "BM_TdListPage/" + ws + "/" + l);
        if (!os.valid() || !ol.valid() || !ps.valid() || !pl.valid()) continue;
        std::printf("  %-10s %10.2f %10.2f %12.2f %12.2f  open %s, page %s\n", tdWindows()[static_cast<std::size_t>(w)].name,
                    os.median, ol.median, ps.median, pl.median, ratioText(ol.median, os.median, false).c_str(),
                    ratioText(pl.median, ps.median, false).c_str());
    }
    const Spread rs = spreadOf(r, "BM_TdRawViewPage/" + s), rl = spreadOf(r, "BM_TdRawViewPage/" + l);
    if (rs.valid() && rl.valid())
        std::printf("  %-10s %10s %10s %12.3f %12.3f  (raw SQLite, the view's first page)\n", "raw view", "", "",
                    rs.median, rl.median);
    if (lists::comparePages(gViewPage, gRawViewPage, "TD view") != 0) rc = 1;
    return rc;
}

}  // namespace kd::bench::schemes
