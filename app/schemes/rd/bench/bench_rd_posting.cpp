// One month's dues posted for every RD account of a large generated agency:
// through clsRDDeposit (one transaction per account, as the posting does)
// against the same rows written by raw SQLite inserts and updates, also
// committing once per account. Both sides start from copies of the same
// file; afterwards the two files must hold the same accounts and deposits.
//
//   KD_GEN_DIR=<folder made by kd_gen_agency>  use that agency (its data/POS03.QDW)
//   KD_BENCH_SCALE=F                           else generate one at this scale (default 1)
//
// Each posting re-derives its account from the account's instalments, read
// by the index on RD_Tran (RD_Idno) that scheme files carry (files of older
// releases get it when the program opens them). A file without it has it
// added to both sides' copies; BM_Post_Layer_NoIndex times a small sample
// with every such index dropped: each posting then reads the whole table.

#include <agency_generator.h>

#include <rd/deposit.h>
#include <rd/derived.h>

#include <kd/data/rules_listcodes.h>

#include <dao/dao.h>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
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

const fs::path& benchDir()
{
    static fs::path d = [] {
        fs::path p = fs::temp_directory_path() / ("kd-rd-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return d;
}

// The generated scheme file every run copies.
const std::string& sourceFile()
{
    static std::string path = [] {
        if (const char* g = std::getenv("KD_GEN_DIR")) return (fs::path(g) / "data" / "POS03.QDW").string();
        double scale = 1.0;
        if (const char* s = std::getenv("KD_BENCH_SCALE"); s && std::atof(s) > 0) scale = std::atof(s);
        const std::string root = (benchDir() / "agency").string();
        fs::create_directories(root);
        const kd::rd::gen::GeneratedAgency made = kd::rd::gen::CreateGeneratedAgency(root);
        kd::rd::gen::GenOptions opt;
        opt.scale = scale;
        kd::rd::gen::PopulateAgency(opt);
        for (dao::Database* d : {&kd::gdbCommon, &kd::gdbAgent, &kd::gdbPos})
            if (*d && d->isOpen()) d->close();
        return made.posFile;
    }();
    return path;
}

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

// A copy of the generated file, with an index by account or without any.
std::string freshCopy(const std::string& name, bool withIndex)
{
    const std::string p = (benchDir() / name).string();
    fs::remove(p);
    fs::copy_file(sourceFile(), p);
    sqlite3* raw = nullptr;
    sqlite3_open(p.c_str(), &raw);
    const std::vector<std::string> have = accountIndexes(raw);
    if (withIndex && have.empty())
        sqlite3_exec(raw, ("CREATE INDEX " + std::string(kBenchIndex) + " ON RD_Tran (RD_Idno)").c_str(), nullptr,
                     nullptr, nullptr);
    if (!withIndex)
        for (const std::string& n : have)
            sqlite3_exec(raw, ("DROP INDEX \"" + n + "\"").c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return p;
}

std::vector<std::int32_t> accountsOf(const std::string& file)
{
    std::vector<std::int32_t> ids;
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT RD_IdNo FROM RD_Main WHERE Status = 1 ORDER BY RD_IdNo", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) ids.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return ids;
}

// The files each side left, for the comparison at the end.
std::string gLayerFile, gRawFile;

// Through the posting class: the account's due month, its instalment, cash.
void postByLayer(dao::Database& db, const std::vector<std::int32_t>& ids)
{
    kd::rd::clsRDDeposit dep({}, db);
    for (std::int32_t id : ids) {
        // What a deposit window has on screen: the account's due date and instalment.
        dao::Recordset acc = db.openRecordset("SELECT FUP_Date, Deno_Amt FROM RD_Main WHERE RD_IdNo = ?",
                                              dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
        kd::rd::RDDepositArgs a;
        a.dueDate = acc.value("FUP_Date").toDate().dateOnly();
        a.depoDate = a.dueDate;
        a.amount = dao::Currency::fromWhole(acc.value("Deno_Amt").toLong());
        a.months = 1;
        acc.close();
        dep.init(id, 0);
        dep.RDDeposit(a);
    }
}

void BM_Post_Layer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        gLayerFile = freshCopy("layer.qdw", true);
        const std::vector<std::int32_t> ids = accountsOf(gLayerFile);
        dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(gLayerFile);
        state.ResumeTiming();
        postByLayer(db, ids);
        state.PauseTiming();
        db.close();
        state.counters["accounts"] = static_cast<double>(ids.size());
        state.ResumeTiming();
    }
}

// The file as the program makes it, a small sample: the cost of the missing index.
void BM_Post_Layer_NoIndex(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string f = freshCopy("layer-noindex.qdw", false);
        std::vector<std::int32_t> ids = accountsOf(f);
        if (ids.size() > kNoIndexSample) ids.resize(kNoIndexSample);
        dao::Database db = dao::Engine::instance().defaultWorkspace().openDatabase(f);
        state.ResumeTiming();
        postByLayer(db, ids);
        state.PauseTiming();
        db.close();
        state.counters["accounts"] = static_cast<double>(ids.size());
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
// standing-instruction dues it settles.
void postByRawSql(sqlite3* db, const std::vector<std::int32_t>& ids)
{
    RawStmt begin(db, "BEGIN IMMEDIATE"), commit(db, "COMMIT");
    RawStmt acc(db, "SELECT Deno_Amt, Pass_Date, Open_Date, FUP_Date, Regular_Bal, Deno_Cnt, Wdrl_Poss, Acnt_No, "
                    "RD_Indv_SchduleNo FROM RD_Main WHERE RD_IdNo = ?");
    RawStmt next(db, "SELECT Max(Tran_Idno) FROM RD_Tran");
    RawStmt ins(db, "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Gap_Mnth, Tran_Type, "
                    "Pnlt_Amt, Rebate_Amt, Depo_By, Due_Collection, For_Mnth, Chk_No, Chk_Date, Chk_Bank, "
                    "RD_Indv_SchduleNo, IsPDC, Bank_Sno, TotalChequeAmount, ChqRecDate, Form_Grp, IsDisHonoured) "
                    "VALUES (?, ?, ?, ?, 0, 0, 1, 0, 0, 2, 0, ?, '', NULL, '', ?, 0, 0, NULL, NULL, 0, 0)");
    RawStmt upd(db, "UPDATE RD_Main SET Wdrl_Poss = ?, Regular_Bal = ?, IrRegular_Bal = 0, Deno_Cnt = ?, FUP_Date = ?, "
                    "DLT_Calc = ? WHERE RD_IdNo = ?");
    RawStmt sis(db, "UPDATE SISTran SET IsDeposited = 1 WHERE DueDate < ? AND Account_Type = 5 AND Account_IdNo = ?");
    for (std::int32_t id : ids) {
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

        const std::string fupIso = kd::rd::RDAddMonths(kd::rd::RDTermStart(pass, open), count + 1).toIso();
        sqlite3_bind_double(upd.st, 1, poss + static_cast<double>(deno));
        sqlite3_bind_double(upd.st, 2, regular + static_cast<double>(deno));
        sqlite3_bind_int(upd.st, 3, count + 1);
        sqlite3_bind_text(upd.st, 4, fupIso.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(upd.st, 5, dueIso.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(upd.st, 6, id);
        upd.done();

        if (!acntNo.empty() && acntNo != "0") {
            const dao::Date f = kd::rd::RDAddMonths(kd::rd::RDTermStart(pass, open), count + 1);
            const std::string monthIso = dao::Date::fromYmd(f.year(), f.month(), 1).toIso();
            sqlite3_bind_text(sis.st, 1, monthIso.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(sis.st, 2, acntNo.c_str(), -1, SQLITE_TRANSIENT);
            sis.done();
        }
        commit.done();
    }
}

void BM_Post_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        gRawFile = freshCopy("raw.qdw", true);
        const std::vector<std::int32_t> ids = accountsOf(gRawFile);
        sqlite3* raw = nullptr;
        sqlite3_open(gRawFile.c_str(), &raw);
        // The layer's settings for its files, so that both sides sync and
        // journal alike: a rollback journal (several files commit together
        // through it, and it works on shared folders where WAL does not),
        // synchronous as KD_DAO_SYNCHRONOUS says (SQLite's FULL without it).
        // KD_BENCH_RAW_WAL=1 gives the raw side WAL instead, for comparison.
        const char* sync = std::getenv("KD_DAO_SYNCHRONOUS");
        sqlite3_exec(raw, ("PRAGMA synchronous = " + std::string(sync ? sync : "FULL")).c_str(), nullptr, nullptr, nullptr);
        const char* wal = std::getenv("KD_BENCH_RAW_WAL");
        sqlite3_exec(raw, wal && *wal == '1' ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE", nullptr,
                     nullptr, nullptr);
        state.ResumeTiming();
        try {
            postByRawSql(raw, ids);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        state.PauseTiming();
        sqlite3_close(raw);
        state.counters["accounts"] = static_cast<double>(ids.size());
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Post_Layer)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Post_Raw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Post_Layer_NoIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

// What both sides left: every account's stored fields and every deposit row.
std::vector<std::string> contentOf(const std::string& file)
{
    std::vector<std::string> rows;
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    for (const char* sql :
         {"SELECT RD_IdNo, Regular_Bal, IrRegular_Bal, Deno_Cnt, FUP_Date, Mat_Date, Wdrl_Poss, DLT_Calc FROM RD_Main "
          "ORDER BY RD_IdNo",
          "SELECT RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Gap_Mnth, Tran_Type, Pnlt_Amt, Rebate_Amt, "
          "Depo_By, Due_Collection, For_Mnth, Chk_No, Chk_Date, Chk_Bank, RD_Indv_SchduleNo, IsPDC, Bank_Sno, "
          "TotalChequeAmount, ChqRecDate, Form_Grp, IsDisHonoured FROM RD_Tran ORDER BY Tran_Idno",
          "SELECT * FROM SISTran ORDER BY 1"}) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, sql, -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string r;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                r += (t ? reinterpret_cast<const char*>(t) : "NULL") + std::string("|");
            }
            rows.push_back(std::move(r));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
    return rows;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (auto& r : runs)
            if (!r.error_occurred) {
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
                const auto c = r.counters.find("accounts");
                if (c != r.counters.end()) accounts[r.benchmark_name()] = c->second;
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times, accounts;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    sourceFile();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto find = [&](const std::map<std::string, double>& m, const std::string& prefix) -> double {
        for (auto& [name, v] : m)
            if (name.rfind(prefix + "/", 0) == 0 || name == prefix) return v;
        return -1;
    };
    const double layer = find(reporter.times, "BM_Post_Layer"), raw = find(reporter.times, "BM_Post_Raw");
    int rc = 0;
    if (layer > 0 && raw > 0) {
        const double n = find(reporter.accounts, "BM_Post_Layer");
        std::printf("\nposting class / raw SQLite, %.0f accounts (target: at most 1.5)\n", n);
        std::printf("  %8.1f ms vs %8.1f ms  (%.3f vs %.3f ms an account)  ratio %.2f  %s\n", layer, raw, layer / n,
                    raw / n, layer / raw, layer / raw <= 1.5 ? "ok" : "OVER");
        const bool same = contentOf(gLayerFile) == contentOf(gRawFile);
        std::printf("  both sides wrote the same rows: %s\n", same ? "yes" : "NO");
        if (!same) rc = 1;
    }
    const double noIndex = find(reporter.times, "BM_Post_Layer_NoIndex");
    if (noIndex > 0)
        std::printf("  without an index on RD_Tran (RD_Idno): %.1f ms an account\n",
                    noIndex / find(reporter.accounts, "BM_Post_Layer_NoIndex"));
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("  peak memory %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(benchDir(), ec);
    return rc;
}
