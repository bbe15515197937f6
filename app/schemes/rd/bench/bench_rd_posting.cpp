// One month's dues posted for every running RD account of a generated
// agency through the program's own road: the multiple-deposit posting
// (RDMultiPostRow, one transaction per account, as the window posts a
// ticked row) with the common, agency and scheme files open as the program
// has them, against the same rows written by raw SQLite statements with the
// same journal and synchronous settings, also committing once per account.
// Both sides start from copies of the same generated agency; afterwards the
// two scheme files must hold the same accounts, deposits and standing
// instructions (exit status 1 otherwise). The syncs each side's commits
// made are counted by a VFS that passes every call on. The sides run in
// turns, a slice of accounts each (cpu_split.h), so that the shared disk's
// load, which moves whole runs by seconds, falls on both alike; each side's
// statements for a slice are counted apart from the timing (KD_BENCH_SQL=
// FOLDER keeps them, rd-post-program.sql and rd-post-raw.sql).
//
//   KD_GEN_DIR=<folder made by kd_gen_agency>  use that agency (its data folder, made
//                                              with the generator's default date)
//   KD_BENCH_SCALE=F                           else generate one at this scale (default 1)
//
// The dues posted are those of the month of the generator's date: every
// account running with its next instalment due in that month.
//
// Each posting re-derives its account from the account's instalments, read
// by the index on RD_Tran (RD_Idno) that scheme files carry (files of older
// releases get it when the program opens them). A file without it has it
// added to both sides' copies; BM_Post_Layer_NoIndex times a small sample
// with every such index dropped: each posting then reads the whole table.

#include <testsupport/bench_rows.h>

#include <cpu_split.h>
#include <generated_agency.h>
#include <statement_trace.h>

#include <rd/deposit.h>
#include <rd/deposit_run.h>
#include <rd/derived.h>
#include <rd/multi_deposit.h>

#include <kd/data/databases.h>

#include <kd/data/rules_listcodes.h>

#include <dao/dao.h>
#include <dao/format.h>

#include <QApplication>

#include <testsupport/bench.h>

#include <sqlite3.h>

#include <atomic>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kBenchIndex = "KdBench_RD_Tran_RD_Idno";
constexpr int kNoIndexSample = 50;

// ---- a VFS that counts syncs ------------------------------------------------
// Registered under the platform VFS's own name before the engine's first
// connection, so the layer's VFS, which builds on the VFS of that name,
// sits on it, and the raw side opens through it by that name. Every call
// goes on to the platform VFS unchanged.

sqlite3_vfs* gCountBase = nullptr;
sqlite3_vfs gCountVfs{};
std::atomic<long> gSyncs{0}, gSuperJournals{0};

struct CountFile {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_io_methods gCountIo{};

sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountFile*>(f)->real; }
int cfClose(sqlite3_file* f)
{
    const int rc = realOf(f)->pMethods ? realOf(f)->pMethods->xClose(realOf(f)) : SQLITE_OK;
    return rc;
}
int cfRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); }
int cfWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xWrite(realOf(f), b, n, o); }
int cfTruncate(sqlite3_file* f, sqlite3_int64 n) { return realOf(f)->pMethods->xTruncate(realOf(f), n); }
int cfSync(sqlite3_file* f, int flags)
{
    ++gSyncs;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int cfFileSize(sqlite3_file* f, sqlite3_int64* n) { return realOf(f)->pMethods->xFileSize(realOf(f), n); }
int cfLock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); }
int cfUnlock(sqlite3_file* f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); }
int cfCheckReservedLock(sqlite3_file* f, int* r) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), r); }
int cfFileControl(sqlite3_file* f, int op, void* a) { return realOf(f)->pMethods->xFileControl(realOf(f), op, a); }
int cfSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int cfDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int cfShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), i, sz, e, p);
}
int cfShmLock(sqlite3_file* f, int o, int n, int fl) { return realOf(f)->pMethods->xShmLock(realOf(f), o, n, fl); }
void cfShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int cfShmUnmap(sqlite3_file* f, int d) { return realOf(f)->pMethods->xShmUnmap(realOf(f), d); }
int cfFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return realOf(f)->pMethods->xFetch(realOf(f), o, n, p); }
int cfUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return realOf(f)->pMethods->xUnfetch(realOf(f), o, p); }

int cvOpenCounting(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* cf = reinterpret_cast<CountFile*>(f);
    cf->real = reinterpret_cast<sqlite3_file*>(cf + 1);
    cf->base.pMethods = nullptr;
    if (flags & SQLITE_OPEN_SUPER_JOURNAL) ++gSuperJournals;
    const int rc = gCountBase->xOpen(gCountBase, name, cf->real, flags, outFlags);
    if (cf->real->pMethods) {
        static const bool filled = [v = cf->real->pMethods->iVersion] {
            gCountIo.iVersion = v;
            gCountIo.xClose = cfClose;
            gCountIo.xRead = cfRead;
            gCountIo.xWrite = cfWrite;
            gCountIo.xTruncate = cfTruncate;
            gCountIo.xSync = cfSync;
            gCountIo.xFileSize = cfFileSize;
            gCountIo.xLock = cfLock;
            gCountIo.xUnlock = cfUnlock;
            gCountIo.xCheckReservedLock = cfCheckReservedLock;
            gCountIo.xFileControl = cfFileControl;
            gCountIo.xSectorSize = cfSectorSize;
            gCountIo.xDeviceCharacteristics = cfDeviceCharacteristics;
            gCountIo.xShmMap = cfShmMap;
            gCountIo.xShmLock = cfShmLock;
            gCountIo.xShmBarrier = cfShmBarrier;
            gCountIo.xShmUnmap = cfShmUnmap;
            gCountIo.xFetch = cfFetch;
            gCountIo.xUnfetch = cfUnfetch;
            return true;
        }();
        (void)filled;
        cf->base.pMethods = &gCountIo;
    }
    return rc;
}

void installCountingVfs()
{
    gCountBase = sqlite3_vfs_find("unix");
    gCountVfs = *gCountBase;
    gCountVfs.pNext = nullptr;
    gCountVfs.szOsFile = static_cast<int>(sizeof(CountFile)) + gCountBase->szOsFile;
    gCountVfs.xOpen = cvOpenCounting;
    sqlite3_vfs_register(&gCountVfs, 1);
}

// ---- the agency both sides start from ---------------------------------------

using kd::bench::schemes::generatedAgency;
using kd::bench::schemes::schemeBenchDir;

// The indexes of RD_Tran whose first column is RD_Idno.
std::vector<std::string> accountIndexes(sqlite3* raw)
{
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT l.name FROM pragma_index_list('RD_Tran') AS l, pragma_index_info(l.name) AS i "
                       "WHERE i.seqno = 0 AND i.name = 'RD_Idno' COLLATE NOCASE",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return names;
}

// A copy of the generated data folder, its scheme file with an index by
// account or without any; returns the copy's folder.
std::string freshCopy(const std::string& name, bool withIndex)
{
    const std::string to = kd::bench::schemes::freshAgencyCopy(name);
    const std::string pos = to + "/" + generatedAgency().pos;
    sqlite3* raw = nullptr;
    sqlite3_open(pos.c_str(), &raw);
    const std::vector<std::string> have = accountIndexes(raw);
    if (withIndex && have.empty())
        sqlite3_exec(raw, ("CREATE INDEX " + std::string(kBenchIndex) + " ON RD_Tran (RD_Idno)").c_str(), nullptr,
                     nullptr, nullptr);
    if (!withIndex)
        for (const std::string& n : have)
            sqlite3_exec(raw, ("DROP INDEX \"" + n + "\"").c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return to;
}

// A running account due in the month: what the multiple-deposit list shows.
struct DueAccount {
    std::int32_t rdId = 0;
    dao::Date due;
};

std::vector<DueAccount> dueAccountsOf(const std::string& posFile)
{
    const dao::Date asOf = kd::gen::DefaultAsOf();
    const dao::Date first = dao::Date::fromYmd(asOf.year(), asOf.month(), 1);
    const std::string from = first.toIso(), to = dao::dateAdd("m", 1, first).toIso();
    std::vector<DueAccount> out;
    sqlite3* raw = nullptr;
    sqlite3_open(posFile.c_str(), &raw);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT RD_IdNo, FUP_Date FROM RD_Main WHERE Status = 1 AND FUP_Date <= Mat_Date"
                       " AND FUP_Date >= ? AND FUP_Date < ? ORDER BY RD_IdNo",
                       -1, &st, nullptr);
    sqlite3_bind_text(st, 1, from.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, to.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 1);
        const std::optional<dao::Date> d = dao::Date::fromIso(t ? reinterpret_cast<const char*>(t) : "");
        if (d) out.push_back({sqlite3_column_int(st, 0), d->dateOnly()});
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return out;
}

// The files each side left, for the comparison at the end, and their syncs.
std::string gLayerFile, gRawFile;
struct SyncCount {
    long syncs = 0, superJournals = 0, commits = 0;
};
SyncCount gLayerSyncs, gRawSyncs;
// The timed run's slices, each side's in turn.
kd::bench::cpu::Turns gTurns;
// Statements each side sent for one slice, counted apart from the timing.
kd::bench::trace::Counted gLayerSent, gRawSent;
long gCountedAccounts = 0;

// Accounts a slice: a second or so of commits on either side.
const std::size_t kSlice = kd::bench::sized<std::size_t>(250, 10);

// The window's page: the rows one Ok posts, through one run of kept statements.
constexpr std::size_t kLot = 50;

// Through the multiple-deposit posting: each account's row of its due
// month, ticked, paid in cash on the due date, as the window posts it, a
// lot of a page's rows through one run.
void postByLayer(const std::vector<DueAccount>& dues, std::size_t from, std::size_t to)
{
    std::optional<kd::schemes::rd::RDDepositRun> run;
    for (std::size_t i = from; i < to; ++i) {
        if ((i - from) % kLot == 0) run.emplace(kd::gdbPos);
        const DueAccount& a = dues[i];
        kd::schemes::rd::clsRDDeposit depo;
        depo.init(a.rdId, 0, false);
        kd::schemes::rd::RDMultiPosting p;
        p.mode = kd::schemes::rd::RDMultiMode::Regular;
        p.row["RD_IdNo"] = a.rdId;
        p.row["Depo_By"] = static_cast<std::int32_t>(2);
        p.row["Recv"] = true;
        p.row["Due_Collection"] = dao::Variant(dao::Null);
        p.depoDate = a.due;
        p.chequeMarkDate = a.due;
        kd::schemes::rd::RDMultiPostRow(depo, p, &*run);
    }
}

// The file as the program makes it, a small sample: the cost of the missing index.
void BM_Post_Layer_NoIndex(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = freshCopy("layer-noindex", false);
        std::vector<DueAccount> dues = dueAccountsOf(folder + "/" + generatedAgency().pos);
        if (dues.size() > kNoIndexSample) dues.resize(kNoIndexSample);
        if (dues.empty()) {
            state.SkipWithError("the agency has no account with a month due");
            break;
        }
        kd::bench::schemes::openAgencyCopy(folder);
        state.ResumeTiming();
        try {
            postByLayer(dues, 0, dues.size());
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        state.PauseTiming();
        kd::bench::schemes::closeAgencyFiles();
        state.counters["accounts"] = static_cast<double>(dues.size());
        state.ResumeTiming();
    }
}

struct RawStmt {
    sqlite3_stmt* st = nullptr;
    RawStmt(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~RawStmt() { sqlite3_finalize(st); }
    RawStmt(const RawStmt&) = delete;
    RawStmt& operator=(const RawStmt&) = delete;
    void done()
    {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st)));
        sqlite3_reset(st);
    }
};

std::string textAt(sqlite3_stmt* st, int col)
{
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

dao::Date dateAt(sqlite3_stmt* st, int col)
{
    const std::optional<dao::Date> d = dao::Date::fromIso(textAt(st, col));
    return d ? d->dateOnly() : dao::Date();
}

// The same deposit written by hand: the account read, the next number, the
// deposit row, the account's balances, counter and dates moved on by it, the
// standing-instruction dues it settles. Each statement prepared once.
struct RawPosting {
    explicit RawPosting(sqlite3* db) : db(db) {}
    sqlite3* db;
    RawStmt begin{db, "BEGIN IMMEDIATE"}, commit{db, "COMMIT"};
    RawStmt acc{db, "SELECT Deno_Amt, Pass_Date, Open_Date, FUP_Date, Regular_Bal, Deno_Cnt, Wdrl_Poss, Acnt_No, "
                    "RD_Indv_SchduleNo FROM RD_Main WHERE RD_IdNo = ?"};
    RawStmt next{db, "SELECT Max(Tran_Idno) FROM RD_Tran"};
    RawStmt ins{db, "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Gap_Mnth, Tran_Type, "
                    "Pnlt_Amt, Rebate_Amt, Depo_By, Due_Collection, For_Mnth, Chk_No, Chk_Date, Chk_Bank, "
                    "RD_Indv_SchduleNo, IsPDC, Bank_Sno, TotalChequeAmount, ChqRecDate, Form_Grp, IsDisHonoured) "
                    "VALUES (?, ?, ?, ?, 0, 0, 1, 0, 0, 2, 0, ?, '', NULL, '', ?, 0, 0, NULL, NULL, 0, 0)"};
    RawStmt upd{db, "UPDATE RD_Main SET Wdrl_Poss = ?, Regular_Bal = ?, IrRegular_Bal = 0, Deno_Cnt = ?, FUP_Date = ?, "
                    "DLT_Calc = ? WHERE RD_IdNo = ?"};
    RawStmt sis{db, "UPDATE SISTran SET IsDeposited = 1 WHERE DueDate < ? AND Account_Type = 5 AND Account_IdNo = ?"};

    void post(const std::vector<DueAccount>& dues, std::size_t from, std::size_t to)
    {
        for (std::size_t i = from; i < to; ++i) post(dues[i]);
    }

    void post(const DueAccount& d)
    {
        const std::int32_t id = d.rdId;
        begin.done();
        sqlite3_bind_int(acc.st, 1, id);
        if (sqlite3_step(acc.st) != SQLITE_ROW) throw std::runtime_error("account missing");
        const std::int64_t deno = sqlite3_column_int64(acc.st, 0);
        const dao::Date pass = dateAt(acc.st, 1), open = dateAt(acc.st, 2), due = dateAt(acc.st, 3);
        const double regular = sqlite3_column_double(acc.st, 4);
        const int count = sqlite3_column_int(acc.st, 5);
        const double poss = sqlite3_column_double(acc.st, 6);
        const std::string acntNo = textAt(acc.st, 7), schedule = textAt(acc.st, 8);
        sqlite3_reset(acc.st);
        sqlite3_step(next.st);
        const std::int32_t tranId = sqlite3_column_int(next.st, 0) + 1;
        sqlite3_reset(next.st);

        const std::string dueIso = due.toIso();
        const std::string forMonth =
            kd::data::rules::GetRDForMnth(due, dao::Currency::fromWhole(deno), dao::Currency::fromWhole(deno), 0);
        sqlite3_bind_int(ins.st, 1, id);
        sqlite3_bind_int(ins.st, 2, tranId);
        sqlite3_bind_text(ins.st, 3, dueIso.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ins.st, 4, static_cast<double>(deno));
        sqlite3_bind_text(ins.st, 5, forMonth.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins.st, 6, schedule.c_str(), -1, SQLITE_TRANSIENT);
        ins.done();

        const dao::Date f = kd::schemes::rd::RDAddMonths(kd::schemes::rd::RDTermStart(pass, open), count + 1);
        const std::string fupIso = f.toIso();
        sqlite3_bind_double(upd.st, 1, poss + static_cast<double>(deno));
        sqlite3_bind_double(upd.st, 2, regular + static_cast<double>(deno));
        sqlite3_bind_int(upd.st, 3, count + 1);
        sqlite3_bind_text(upd.st, 4, fupIso.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(upd.st, 5, dueIso.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(upd.st, 6, id);
        upd.done();

        if (!acntNo.empty() && acntNo != "0") {
            const std::string monthIso = dao::Date::fromYmd(f.year(), f.month(), 1).toIso();
            sqlite3_bind_text(sis.st, 1, monthIso.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(sis.st, 2, acntNo.c_str(), -1, SQLITE_TRANSIENT);
            sis.done();
        }
        commit.done();
    }
};

// The raw side's connection to `file`, through the counting VFS, with the
// layer's settings for its files, so that both sides sync and journal
// alike: a rollback journal (several files commit together through it, and
// it works on shared folders where WAL does not), synchronous as
// KD_DAO_SYNCHRONOUS says (SQLite's FULL without it). KD_BENCH_RAW_WAL=1
// gives the raw side WAL instead, for comparison. One thread uses it, so
// without SQLite's own locking, as the layer opens its connections.
sqlite3* openRaw(const std::string& file)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, gCountVfs.zName);
    const char* sync = std::getenv("KD_DAO_SYNCHRONOUS");
    sqlite3_exec(raw, ("PRAGMA synchronous = " + std::string(sync ? sync : "FULL")).c_str(), nullptr, nullptr, nullptr);
    const char* wal = std::getenv("KD_BENCH_RAW_WAL");
    sqlite3_exec(raw, wal && *wal == '1' ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE", nullptr,
                 nullptr, nullptr);
    return raw;
}

// One slice of each side before the timed run, untimed, on copies of their
// own: the first slices would pay alone for reading the code in.
void warmBothSides()
{
    static bool warmed = false;
    if (warmed) return;
    warmed = true;
    const std::string folder = freshCopy("warm-layer", true);
    const std::vector<DueAccount> dues = dueAccountsOf(folder + "/" + generatedAgency().pos);
    const std::size_t n = std::min(dues.size(), kSlice);
    kd::bench::schemes::openAgencyCopy(folder);
    const std::string file = freshCopy("warm-raw", true) + "/" + generatedAgency().pos;
    sqlite3* raw = openRaw(file);
    // A failure here fails the timed run, which reports it.
    try {
        postByLayer(dues, 0, n);
        RawPosting(raw).post(dues, 0, n);
    } catch (const std::exception&) {
    }
    sqlite3_close(raw);
    kd::bench::schemes::closeAgencyFiles();
}

// What each side sends to SQLite for a slice, on copies of their own.
void countStatements(const std::vector<DueAccount>& dues)
{
    if (!kd::bench::trace::countingWanted() || gLayerSent.statements > 0) return;
    const std::size_t n = std::min(dues.size(), kSlice);
    const std::string folder = freshCopy("count-layer", true);
    kd::bench::schemes::openAgencyCopy(folder);
    gLayerSent = kd::bench::trace::workOf(kd::bench::trace::recorded([&] { postByLayer(dues, 0, n); }), "rd-post-program");
    kd::bench::schemes::closeAgencyFiles();
    sqlite3* raw = openRaw(freshCopy("count-raw", true) + "/" + generatedAgency().pos);
    {
        RawPosting r(raw);
        gRawSent = kd::bench::trace::workOf(kd::bench::trace::recorded([&] { r.post(dues, 0, n); }), "rd-post-raw");
    }
    sqlite3_close(raw);
    gCountedAccounts = static_cast<long>(n);
}

// Both sides in one run, slice by slice in turns, each on its own copy;
// the benchmark's time is the program's.
void BM_Post_Turns(benchmark::State& state)
{
    warmBothSides();
    for (auto _ : state) {
        const std::string layerFolder = freshCopy("layer", true);
        gLayerFile = layerFolder + "/" + generatedAgency().pos;
        gRawFile = freshCopy("raw", true) + "/" + generatedAgency().pos;
        const std::vector<DueAccount> dues = dueAccountsOf(gLayerFile);
        if (dues.empty() || dues.size() != dueAccountsOf(gRawFile).size()) {
            state.SkipWithError("the agency has no account with a month due");
            break;
        }
        kd::bench::schemes::openAgencyCopy(layerFolder);
        sqlite3* raw = openRaw(gRawFile);
        std::string failed;
        kd::bench::cpu::Turns turns;
        SyncCount layerSyncs, rawSyncs;
        // Each side's syncs, counted around its own slices.
        const auto counted = [](SyncCount& c, auto&& work) {
            const long s0 = gSyncs, j0 = gSuperJournals;
            work();
            c.syncs += gSyncs - s0;
            c.superJournals += gSuperJournals - j0;
        };
        try {
            RawPosting byRaw(raw);
            turns.run(
                dues.size(), kSlice,
                [&](std::size_t from, std::size_t to) { counted(layerSyncs, [&] { postByLayer(dues, from, to); }); },
                [&](std::size_t from, std::size_t to) { counted(rawSyncs, [&] { byRaw.post(dues, from, to); }); });
        } catch (const std::exception& e) {
            failed = e.what();
        }
        sqlite3_close(raw);
        kd::bench::schemes::closeAgencyFiles();
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
        layerSyncs.commits = rawSyncs.commits = static_cast<long>(dues.size());
        gLayerSyncs = layerSyncs;
        gRawSyncs = rawSyncs;
        gTurns = turns;
        state.SetIterationTime(kd::bench::cpu::Turns::sum(turns.layerMs) / 1000.0);
        state.counters["accounts"] = static_cast<double>(dues.size());
        state.counters["raw_ms"] = kd::bench::cpu::Turns::sum(turns.rawMs);
        countStatements(dues);
    }
}

// What both sides left: every account's stored fields and every deposit row.
std::vector<std::string> contentOf(const std::string& file)
{
    return kd::bench::rowsOf(file,
         {"SELECT RD_IdNo, Regular_Bal, IrRegular_Bal, Deno_Cnt, FUP_Date, Mat_Date, Wdrl_Poss, DLT_Calc FROM RD_Main "
          "ORDER BY RD_IdNo",
          "SELECT RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Gap_Mnth, Tran_Type, Pnlt_Amt, Rebate_Amt, "
          "Depo_By, Due_Collection, For_Mnth, Chk_No, Chk_Date, Chk_Bank, RD_Indv_SchduleNo, IsPDC, Bank_Sno, "
          "TotalChequeAmount, ChqRecDate, Form_Grp, IsDisHonoured FROM RD_Tran ORDER BY Tran_Idno",
          "SELECT * FROM SISTran ORDER BY 1"});
}

void printSyncs(const char* side, const SyncCount& c)
{
    if (c.commits <= 0) return;
    std::printf("  %-14s %ld commits, %ld syncs (%.2f a commit), %ld super-journals\n", side, c.commits, c.syncs,
                static_cast<double>(c.syncs) / static_cast<double>(c.commits), c.superJournals);
}

}  // namespace

BENCHMARK(BM_Post_Turns)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_Post_Layer_NoIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    installCountingVfs();
    QApplication app(argc, argv);
    generatedAgency();
    kd::bench::Reporter reporter;
    int rc = kd::bench::runAll(argc, argv, reporter);
    if (!gTurns.layerMs.empty()) {
        const double n = static_cast<double>(gTurns.done);
        std::printf("\nmultiple-deposit posting / raw SQLite, one month's dues of %.0f accounts\n", n);
        std::printf("  %.3f vs %.3f ms an account\n", kd::bench::cpu::Turns::sum(gTurns.layerMs) / n,
                    kd::bench::cpu::Turns::sum(gTurns.rawMs) / n);
        kd::bench::cpu::print(gTurns);
        if (gLayerSent.statements > 0 && gCountedAccounts > 0) {
            const double c = static_cast<double>(gCountedAccounts);
            std::printf("  statements a posting: program %.1f (and %.1f schema checks), raw SQLite %.1f; rows read %.1f, %.1f\n",
                        static_cast<double>(gLayerSent.statements) / c, static_cast<double>(gLayerSent.bookkeeping) / c,
                        static_cast<double>(gRawSent.statements) / c, static_cast<double>(gLayerSent.rows) / c,
                        static_cast<double>(gRawSent.rows) / c);
        }
        printSyncs("posting:", gLayerSyncs);
        printSyncs("raw SQLite:", gRawSyncs);
        const bool same = contentOf(gLayerFile) == contentOf(gRawFile);
        std::printf("  both sides wrote the same rows: %s\n", same ? "yes" : "NO");
        if (!same) rc = 1;
    }
    const double noIndex = reporter.median("BM_Post_Layer_NoIndex");
    if (noIndex > 0)
        std::printf("  without an index on RD_Tran (RD_Idno): %.1f ms an account\n",
                    noIndex / reporter.counter("BM_Post_Layer_NoIndex", "accounts"));
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("  peak memory %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
    dao::Engine::instance().shutdown();
    std::error_code ec;
    fs::remove_all(schemeBenchDir(), ec);
    return rc;
}
