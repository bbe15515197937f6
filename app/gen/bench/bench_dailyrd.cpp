// Daily collection at the size of a large agency.
//
// A month of collection: the dues run up to a month after the generator's
// date (PostDlyRDDues, as the Regular Deposit window makes the dues when it
// opens on a day) and then every due of that month paid on its day through
// the window's posting (DlyRDDepositList::post), against raw SQLite doing
// the same reads and writes, one transaction for the run and one for the
// posting on each side, same journal and synchronous setting. Both start
// from copies of the same generated agency (see scheme_bench.h); afterwards
// both files must hold the same accounts and rows. One more run a side,
// untimed, counts the statements each sent to SQLite.
//
// The Accounts Summary and Ledger View windows opened on agencies of 5,000
// and 50,000 accounts (200 and 2,000 when run small), their clients and
// accounts plain rows inserted in bulk, against raw SQLite reading the
// summary's first page.

#include "list_bench.h"
#include "scheme_bench.h"
#include "statement_trace.h"

#include <dailyrd/regular_deposits.h>
#include <dailyrd/rules.h>
#include <dailyrd/views.h>

#include <kd/data/current_agency.h>
#include <kd/data/paths.h>
#include <kd/data/databases.h>
#include <testsupport/qtapp.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/format.h>
#include <dao/dao.h>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace fs = std::filesystem;
using namespace kd::schemes::dailyrd;

namespace {

// The month collected: from the day after the generator's date to a month on.
dao::Date monthEnd() { return dao::dateAdd("m", 1, kd::gen::DefaultAsOf()).dateOnly(); }

std::string gLayerFile, gRawFile;
long gLayerDues = 0, gRawDues = 0;

// What each side sent SQLite for the month, counted on one more run outside
// the timing: statements by their opening words, and the layer's own
// schema checks apart.
struct Sent {
    long statements = 0, bookkeeping = 0;
    std::map<std::string, long> byKind;
};
Sent gLayerSent, gRawSent;

Sent countOf(const kd::bench::trace::Recording& rec)
{
    Sent out;
    for (const kd::bench::trace::Sent& s : rec.sent) {
        if (kd::bench::trace::layerBookkeeping(s.sql)) {
            ++out.bookkeeping;
            continue;
        }
        ++out.statements;
        ++out.byKind[s.sql.substr(0, std::min<std::size_t>(s.sql.find_first_of("(=") , 48))];
    }
    return out;
}

// ---- through the program --------------------------------------------------

void collectByLayer()
{
    const dao::Date upto = monthEnd();
    dao::ClockScope clock(upto);
    PostDlyRDDues(kd::gdbPos, upto);
    // The window's ticks: every open due of the month, paid on its day.
    std::vector<DlyRDDepoChange> changes;
    dao::Recordset r = kd::gdbPos.openRecordset(
        "SELECT DlyRD_IdNo, Tran_Idno, Due_Date, Due_Amt FROM DlyRD_Tran WHERE Tran_Type = 1 AND Tran_Amt = 0 "
        "AND Due_Date > ? AND Due_Date <= ? ORDER BY Tran_Idno",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {kd::gen::DefaultAsOf(), upto});
    for (; !r.eof(); r.moveNext())
        changes.push_back({static_cast<std::int32_t>(r.value("DlyRD_IdNo").toLong()),
                           static_cast<std::int32_t>(r.value("Tran_Idno").toLong()), true,
                           r.value("Due_Date").toDate().dateOnly(), r.value("Due_Amt").toCurrency()});
    r.close();
    DlyRDDepositList list(kd::gdbPos, static_cast<std::int32_t>(kd::gnAgntSno));
    list.post(changes);
    gLayerDues = static_cast<long>(changes.size());
}

void BM_DlyRDMonth_Layer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = kd::bench::schemes::freshAgencyCopy("dlyrd-layer");
        kd::bench::schemes::openAgencyCopy(folder);
        state.ResumeTiming();
        try {
            collectByLayer();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        state.PauseTiming();
        kd::bench::schemes::closeAgencyFiles();
        gLayerFile = folder + "/" + kd::bench::schemes::generatedAgency().pos;
        state.ResumeTiming();
    }
    if (gLayerDues <= 0) state.SkipWithError("the month has no daily collection due");
    if (!state.error_occurred()) {
        kd::bench::schemes::openAgencyCopy(kd::bench::schemes::freshAgencyCopy("dlyrd-layer-count"));
        gLayerSent = countOf(kd::bench::trace::recorded(collectByLayer));
        kd::bench::schemes::closeAgencyFiles();
    }
    state.counters["dues"] = static_cast<double>(gLayerDues);
}

// ---- by hand ----------------------------------------------------------------

struct Stmt {
    sqlite3_stmt* st = nullptr;
    Stmt(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Stmt() { sqlite3_finalize(st); }
    Stmt& text(int i, const std::string& s)
    {
        sqlite3_bind_text(st, i, s.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& num(int i, double v)
    {
        sqlite3_bind_double(st, i, v);
        return *this;
    }
    Stmt& integer(int i, std::int64_t v)
    {
        sqlite3_bind_int64(st, i, v);
        return *this;
    }
    bool row()
    {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st)));
        return rc == SQLITE_ROW;
    }
    void done()
    {
        row();
        sqlite3_reset(st);
    }
    void reset() { sqlite3_reset(st); }
    std::string textAt(int c) const
    {
        const unsigned char* t = sqlite3_column_text(st, c);
        return t ? reinterpret_cast<const char*>(t) : std::string();
    }
    dao::Date dateAt(int c) const
    {
        const std::optional<dao::Date> d = dao::Date::fromIso(textAt(c));
        return d ? d->dateOnly() : dao::Date();
    }
};

dao::Currency money(double v) { return dao::Currency::fromDouble(v); }

// What raw SQLite needs for the month, with the fewest statements that leave
// the same rows: the accounts due read once with their schedules, the
// largest row number once, a row a due and a move an account; then the
// month's dues, their rows and accounts read 500 a statement, a write a due
// paid and the balance written once an account.
constexpr std::size_t kRawChunk = 500;

std::string inList(std::size_t n)
{
    std::string s = "(";
    for (std::size_t i = 0; i < n; ++i) s += i ? ", ?" : "?";
    return s + ")";
}

// An account due in the run, with its schedule.
struct DlyRawPending {
    std::int64_t id;
    dao::Date due, end;
    double amt;
    DlyRDSchedule s;
};

// A due of the month, to be paid on its day.
struct DlyRawChange {
    std::int64_t account, tran;
    dao::Date date;
    double amt;
};

// A paid row and its account as they stand inside the posting.
struct DlyRawWas {
    dao::Date date;
    dao::Currency amt;
};
struct DlyRawAccount {
    dao::Date end, forceOB;
    dao::Currency bal;
};

// The accounts due with their schedules.
std::vector<DlyRawPending> dlyRawReadDueAccounts(sqlite3* db, const std::string& uptoIso, const std::string& zero)
{
    Stmt due(db, "SELECT DlyRD_IdNo, Due_Date, Due_Amt, End_Date, Depo_Dur, Init_Amt, IsSun, IsMon, IsTue, IsWed, "
                 "IsThur, IsFri, IsSat, Mnth_Day1, Mnth_Day2, Mnth_Day3, Mnth_Day4, Prd1_dFrom, Prd1_dUpto, Prd1_Amt, "
                 "Prd2_dFrom, Prd2_dUpto, Prd2_Amt, Prd3_dFrom, Prd3_dUpto, Prd3_Amt, Prd4_dFrom, Prd4_dUpto, Prd4_Amt "
                 "FROM DlyRD_Main WHERE Due_Date <= ? AND Due_Date > ? "
                 "AND (End_Date IS NULL OR End_Date = ? OR Due_Date <= End_Date) ORDER BY DlyRD_IdNo");
    std::vector<DlyRawPending> accounts;
    due.text(1, uptoIso).text(2, zero).text(3, zero);
    while (due.row()) {
        DlyRawPending p{sqlite3_column_int64(due.st, 0), due.dateAt(1), due.dateAt(3), sqlite3_column_double(due.st, 2), {}};
        DlyRDSchedule& s = p.s;
        s.depoDur = static_cast<std::uint8_t>(sqlite3_column_int(due.st, 4));
        s.initAmt = money(sqlite3_column_double(due.st, 5));
        for (int k = 0; k < 7; ++k) s.weekdays[static_cast<std::size_t>(k)] = sqlite3_column_int(due.st, 6 + k) != 0;
        for (int k = 0; k < 4; ++k) {
            s.monthDays[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(sqlite3_column_int(due.st, 13 + k));
            DlyRDPeriod& pr = s.periods[static_cast<std::size_t>(k)];
            pr.from = static_cast<std::uint8_t>(sqlite3_column_int(due.st, 17 + 3 * k));
            pr.upto = static_cast<std::uint8_t>(sqlite3_column_int(due.st, 18 + 3 * k));
            pr.amount = money(sqlite3_column_double(due.st, 19 + 3 * k));
        }
        accounts.push_back(p);
    }
    due.reset();
    return accounts;
}

// Each account's dues to the month's end, numbered on from the largest, and
// its next due moved past them.
void dlyRawWriteDues(sqlite3* db, const std::vector<DlyRawPending>& accounts, dao::Date upto, const std::string& zero)
{
    Stmt next(db, "SELECT Max(Tran_Idno) FROM DlyRD_Tran");
    next.row();
    std::int64_t id = sqlite3_column_int64(next.st, 0) + 1;
    next.reset();
    Stmt ins(db, "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, Tran_Amt, Remark) "
                 "VALUES (?, ?, 1, ?, ?, ?, 0, 'Regular Deposit')");
    Stmt moved(db, "UPDATE DlyRD_Main SET Due_Date = ?, Due_Amt = ? WHERE DlyRD_IdNo = ?");
    for (const DlyRawPending& p : accounts) {
        dao::Date d = p.due;
        dao::Currency amount = money(p.amt);
        const dao::Date limit = !p.end.isZero() && p.end < upto ? p.end : upto;
        long rows = 0;
        while (d <= limit) {
            ins.integer(1, p.id).integer(2, id++).text(3, d.toIso()).num(4, amount.toDouble()).text(5, zero).done();
            ++rows;
            if (NextDlyRDDue(p.s, d, amount) != DlyRDStep::Moved) throw std::runtime_error("a schedule that cannot move");
        }
        if (rows > 0) moved.text(1, d.toIso()).num(2, amount.toDouble()).integer(3, p.id).done();
    }
}

// Every open due of the month, in row order.
std::vector<DlyRawChange> dlyRawReadOpenDues(sqlite3* db, const std::string& uptoIso)
{
    Stmt open(db, "SELECT DlyRD_IdNo, Tran_Idno, Due_Date, Due_Amt FROM DlyRD_Tran WHERE Tran_Type = 1 AND Tran_Amt = 0 "
                  "AND Due_Date > ? AND Due_Date <= ? ORDER BY Tran_Idno");
    std::vector<DlyRawChange> changes;
    open.text(1, kd::gen::DefaultAsOf().toIso()).text(2, uptoIso);
    while (open.row())
        changes.push_back({sqlite3_column_int64(open.st, 0), sqlite3_column_int64(open.st, 1), open.dateAt(2),
                           sqlite3_column_double(open.st, 3)});
    open.reset();
    return changes;
}

// The rows paid and their accounts read in chunks; the accounts in the order
// first paid.
std::vector<std::int64_t> dlyRawReadPaidAndAccounts(sqlite3* db, const std::vector<DlyRawChange>& changes,
                                                    std::unordered_map<std::int64_t, DlyRawWas>& was,
                                                    std::unordered_map<std::int64_t, DlyRawAccount>& acct)
{
    std::vector<std::int64_t> ids;
    for (const DlyRawChange& c : changes)
        if (acct.emplace(c.account, DlyRawAccount{}).second) ids.push_back(c.account);
    const std::string rowSql = "SELECT Tran_Idno, Tran_Date, Tran_Amt FROM DlyRD_Tran WHERE Tran_Idno IN ";
    const std::string acctSql = "SELECT DlyRD_IdNo, End_Date, ForceOB_Date, Acnt_Bal FROM DlyRD_Main WHERE DlyRD_IdNo IN ";
    std::unique_ptr<Stmt> full;
    for (std::size_t at = 0; at < changes.size(); at += kRawChunk) {
        const std::size_t n = std::min(kRawChunk, changes.size() - at);
        if (!full || n != kRawChunk) full = std::make_unique<Stmt>(db, (rowSql + inList(n)).c_str());
        for (std::size_t i = 0; i < n; ++i) full->integer(static_cast<int>(i + 1), changes[at + i].tran);
        while (full->row()) was[sqlite3_column_int64(full->st, 0)] = {full->dateAt(1), money(sqlite3_column_double(full->st, 2))};
        full->reset();
    }
    full.reset();
    for (std::size_t at = 0; at < ids.size(); at += kRawChunk) {
        const std::size_t n = std::min(kRawChunk, ids.size() - at);
        if (!full || n != kRawChunk) full = std::make_unique<Stmt>(db, (acctSql + inList(n)).c_str());
        for (std::size_t i = 0; i < n; ++i) full->integer(static_cast<int>(i + 1), ids[at + i]);
        while (full->row())
            acct[sqlite3_column_int64(full->st, 0)] = {full->dateAt(1), full->dateAt(2), money(sqlite3_column_double(full->st, 3))};
        full->reset();
    }
    return ids;
}

// Each due paid on its day, its account's balance moved by what counts.
void dlyRawPayDues(sqlite3* db, const std::vector<DlyRawChange>& changes,
                   const std::unordered_map<std::int64_t, DlyRawWas>& was,
                   std::unordered_map<std::int64_t, DlyRawAccount>& acct)
{
    Stmt paid(db, "UPDATE DlyRD_Tran SET Tran_Date = ?, Tran_Amt = ?, Remark = ? WHERE Tran_Idno = ?");
    const auto counts = [](dao::Date d, dao::Date forceOB) { return !d.isZero() && d >= forceOB; };
    for (const DlyRawChange& c : changes) {
        DlyRawAccount& a = acct.at(c.account);
        if (!a.end.isZero() && a.end < c.date) throw std::runtime_error("a due after its account's end");
        const auto w = was.find(c.tran);
        if (w == was.end()) throw std::runtime_error("due missing");
        if (counts(w->second.date, a.forceOB)) a.bal -= w->second.amt;
        paid.text(1, c.date.toIso()).num(2, c.amt).text(3, kDlyRDRegularRemark).integer(4, c.tran).done();
        if (counts(c.date, a.forceOB)) a.bal += money(c.amt);
    }
}

void collectByRawSql(sqlite3* db)
{
    const dao::Date upto = monthEnd();
    const std::string uptoIso = upto.toIso(), zero = dao::Date().toIso();
    Stmt begin(db, "BEGIN IMMEDIATE"), commit(db, "COMMIT");
    // The run: the accounts due with their schedules, their dues to the month's end.
    begin.done();
    dlyRawWriteDues(db, dlyRawReadDueAccounts(db, uptoIso, zero), upto, zero);
    commit.done();

    // The posting: each open due of the month paid on its day.
    begin.done();
    const std::vector<DlyRawChange> changes = dlyRawReadOpenDues(db, uptoIso);
    std::unordered_map<std::int64_t, DlyRawWas> was;
    std::unordered_map<std::int64_t, DlyRawAccount> acct;
    const std::vector<std::int64_t> order = dlyRawReadPaidAndAccounts(db, changes, was, acct);
    dlyRawPayDues(db, changes, was, acct);
    Stmt bal(db, "UPDATE DlyRD_Main SET Acnt_Bal = ? WHERE DlyRD_IdNo = ?");
    for (std::int64_t a : order) bal.num(1, acct.at(a).bal.toDouble()).integer(2, a).done();
    commit.done();
    gRawDues = static_cast<long>(changes.size());
}

void BM_DlyRDMonth_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        gRawFile = kd::bench::schemes::freshAgencyCopy("dlyrd-raw") + "/" + kd::bench::schemes::generatedAgency().pos;
        sqlite3* raw = kd::bench::schemes::openRawLikeLayer(gRawFile);
        state.ResumeTiming();
        try {
            collectByRawSql(raw);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        state.PauseTiming();
        sqlite3_close(raw);
        state.ResumeTiming();
    }
    if (!state.error_occurred()) {
        const std::string file =
            kd::bench::schemes::freshAgencyCopy("dlyrd-raw-count") + "/" + kd::bench::schemes::generatedAgency().pos;
        sqlite3* raw = kd::bench::schemes::openRawLikeLayer(file);
        try {
            gRawSent = countOf(kd::bench::trace::recorded([&] { collectByRawSql(raw); }));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        sqlite3_close(raw);
    }
    state.counters["dues"] = static_cast<double>(gRawDues);
}

std::vector<std::string> contentOf(const std::string& file)
{
    return kd::bench::rowsOf(file, {"SELECT DlyRD_IdNo, Due_Date, Due_Amt, Acnt_Bal FROM DlyRD_Main ORDER BY DlyRD_IdNo",
                                    "SELECT DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, Tran_Amt, "
                                    "Remark FROM DlyRD_Tran ORDER BY Tran_Idno"});
}

// ---- the windows ------------------------------------------------------------

using namespace kd::bench::lists;

long smallSize() { return smallList(); }
long largeSize() { return largeList(); }

// An agency of `accounts` daily accounts of 4 in 5 as many clients, each
// with a month of daily rows, opened in the globals (made once a size).
void useListAgency(long accounts)
{
    static ListAgencies agencies([] { return kd::bench::schemes::schemeBenchDir(); });
    agencies.use("dlyrd-lists-" + std::to_string(accounts), [&](const kd::gen::GeneratedAgency& made) {
        fillListAgency(
            accounts, static_cast<int>(made.agencySno),
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO DlyRD_Main (Agnt_Sno, DlyRD_IdNo, UserDef_AccNo, Indv_Sno, Start_Date, End_Date, Depo_Dur, "
            "Init_Amt, Due_Date, Due_Amt, Acnt_Bal, ForceOB_Date, ForceOB_Amt) "
            "SELECT ?, i, 'DC' || i, 2 + (i % ?), '2026-11-15', '1899-12-30', 1, 100, '2026-12-16', 100, 3000, "
            "'2026-11-15', 0 FROM n",
            [&] {
                kd::gdbPos.execute(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? * 30 - 1) "
                    "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, Tran_Amt, Remark) "
                    "SELECT 1 + i / 30, i + 1, 1, date('2026-11-16', '+' || (i % 30) || ' days'), 100, "
                    "date('2026-11-16', '+' || (i % 30) || ' days'), 100, 'Regular Deposit' FROM n",
                    dao::opt::FailOnError, {accounts});
            });
    });
}

struct Window {
    const char* name;
    kd::ui::BrowseWindow* (*open)();
};
const Window kWindows[] = {
    {"AccountsSummary", [] { return newDlyRDAccountView(); }},
    {"LedgerView", [] { return newDlyRDLedgerView(); }},
};

std::map<long, std::vector<long>>& programPages()
{
    static std::map<long, std::vector<long>> p;
    return p;
}
std::map<long, std::vector<long>>& rawPages()
{
    static std::map<long, std::vector<long>> p;
    return p;
}

// The window opened and shown with its first page, as the menu opens it.
void BM_DlyRDOpenWindow(benchmark::State& state)
{
    const Window& win = kWindows[state.range(0)];
    const long accounts = state.range(1);
    kd::widgets::ScriptedAnswers answers;
    useListAgency(accounts);
    const ListPick model = [](QWidget* w) { return static_cast<kd::ui::BrowseWindow*>(w)->model(); };
    timeOpening(
        state, [&] { return static_cast<QWidget*>(win.open()); }, accounts,
        [&](QWidget* w) {
            if (state.range(0) == 0) programPages()[accounts] = keysOf(*model(w), kFirstPage);
        },
        false, model);
    state.SetLabel(win.name);
}

// The window's list alone read again (its first page), the window open.
void BM_DlyRDListFirstPage(benchmark::State& state)
{
    const Window& win = kWindows[state.range(0)];
    const long accounts = state.range(1);
    kd::widgets::ScriptedAnswers answers;
    useListAgency(accounts);
    std::unique_ptr<kd::ui::BrowseWindow> w(win.open());
    for (auto _ : state) w->model()->reload();
    if (w->model()->rowCount() <= 0) state.SkipWithError("the list is empty");
    state.counters["rows"] = w->model()->rowCount();
    state.SetLabel(win.name);
}

// Raw SQLite reading the summary's first page: its accounts joined to their holders, by account.
void BM_DlyRDRawFirstPage(benchmark::State& state)
{
    const long accounts = state.range(0);
    useListAgency(accounts);
    const char* sql = "SELECT c.Indv_NmPst, a.UserDef_AccNo, a.Start_Date, a.ForceOB_Date, a.ForceOB_Amt, a.Acnt_Bal, "
                      "a.DlyRD_IdNo, a.Indv_Sno, a.Agnt_Sno FROM DlyRD_Main AS a INNER JOIN ag.INDIVIDUAL AS c "
                      "ON c.Indv_Sno = a.Indv_Sno WHERE a.Agnt_Sno = ? ORDER BY a.DlyRD_IdNo LIMIT ?";
    rawPages()[accounts] = rawFirstPage(state, sql, bindAgentPage(kd::gnAgntSno), 6, std::min<long>(kFirstPage, accounts));
}

void windowArgs(benchmark::internal::Benchmark* b) { windowSizeArgs(b, 2); }

}  // namespace

BENCHMARK(BM_DlyRDMonth_Layer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(5, 1));
BENCHMARK(BM_DlyRDMonth_Raw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(5, 1));
BENCHMARK(BM_DlyRDOpenWindow)->Apply(windowArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(7, 1));
BENCHMARK(BM_DlyRDListFirstPage)->Apply(windowArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(7, 1));
BENCHMARK(BM_DlyRDRawFirstPage)->Arg(smallSize())->Arg(largeSize())->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(7, 1));

namespace kd::bench::schemes {

int SummaryDailyRD(const Reporter& reporter)
{
    int rc = 0;
    const Spread layer = spreadOf(reporter, "BM_DlyRDMonth_Layer"), raw = spreadOf(reporter, "BM_DlyRDMonth_Raw");
    if (layer.median > 0 && raw.median > 0) {
        std::printf("\ndaily collection, a month's dues run and posting (%ld dues) / raw SQLite\n",
                    gLayerDues);
        const bool same = gLayerDues == gRawDues && contentOf(gLayerFile) == contentOf(gRawFile);
        if (printSideBySide(layer, raw, same) != 0) rc = 1;
        if (gLayerDues > 0) {
            const auto perDue = [](const Sent& c) {
                std::printf("    %8.3f a due (%ld statements", static_cast<double>(c.statements) / static_cast<double>(gLayerDues),
                            c.statements);
                if (c.bookkeeping) std::printf(", and %ld schema checks", c.bookkeeping);
                std::printf(")\n");
                for (const auto& [kind, n] : c.byKind)
                    if (n * 100 >= gLayerDues) std::printf("      %7ld  %s\n", n, kind.c_str());
            };
            std::printf("  statements sent to SQLite, program:\n");
            perDue(gLayerSent);
            std::printf("  statements sent to SQLite, raw:\n");
            perDue(gRawSent);
        }
    }
    const std::string s = std::to_string(smallSize()), l = std::to_string(largeSize());
    std::printf("\ndaily collection windows at %s and %s accounts (targets: < 150 ms and at most 1.3x)\n", s.c_str(), l.c_str());
    for (int w = 0; w < 2; ++w) {
        const Spread a = spreadOf(reporter, "BM_DlyRDOpenWindow/" + std::to_string(w) + "/" + s);
        const Spread b = spreadOf(reporter, "BM_DlyRDOpenWindow/" + std::to_string(w) + "/" + l);
        if (a.median <= 0 || b.median <= 0) continue;
        std::printf("  %-16s open %8.2f / %8.2f / %8.2f ms   %8.2f / %8.2f / %8.2f ms  %.2fx  %s\n", kWindows[w].name,
                    a.min, a.median, a.max, b.min, b.median, b.max, b.median / a.median,
                    b.median < 150 && b.median <= 1.3 * a.median ? "ok" : "OVER");
        // "open" waits for the count and sums, which follow the first page in pieces.
        const double fa = reporter.counter("BM_DlyRDOpenWindow/" + std::to_string(w) + "/" + s, "first_ms");
        const double fb = reporter.counter("BM_DlyRDOpenWindow/" + std::to_string(w) + "/" + l, "first_ms");
        if (fa > 0 && fb > 0)
            std::printf("  %-16s first page on screen %8.2f ms   %8.2f ms  %.2fx  %s\n", "", fa, fb, fb / fa,
                        fb < 150 && fb <= 1.3 * fa ? "ok" : "OVER");
        const Spread la = spreadOf(reporter, "BM_DlyRDListFirstPage/" + std::to_string(w) + "/" + s);
        const Spread lb = spreadOf(reporter, "BM_DlyRDListFirstPage/" + std::to_string(w) + "/" + l);
        if (la.median > 0 && lb.median > 0)
            std::printf("  %-16s list %8.2f / %8.2f / %8.2f ms   %8.2f / %8.2f / %8.2f ms  %.2fx\n", "", la.min, la.median,
                        la.max, lb.min, lb.median, lb.max, lb.median / la.median);
    }
    for (const std::string& n : {s, l}) {
        const Spread r = spreadOf(reporter, "BM_DlyRDRawFirstPage/" + n);
        if (r.median > 0)
            std::printf("  raw first page   %s accounts: %.3f / %.3f / %.3f ms (min / median / max)\n", n.c_str(), r.min,
                        r.median, r.max);
    }
    for (const auto& [n, keys] : rawPages()) {
        const auto it = programPages().find(n);
        if (it == programPages().end()) continue;
        const bool same = it->second == keys;
        std::printf("  the summary's first page at %ld accounts is raw SQLite's: %s\n", n, same ? "yes" : "NO");
        if (!same) rc = 1;
    }
    return rc;
}

}  // namespace kd::bench::schemes
