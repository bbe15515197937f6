// The layer against raw prepared SQLite statements doing the same work on
// the same file; prints layer/raw ratios at the end. Run small (ctest), a
// file of a few thousand rows, each benchmark once.

#include <dao/dao.h>

#include <testsupport/bench.h>
#include <testsupport/raw_cache.h>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace dao;

namespace {

// Raw connections opened as the layer opens its own: no mutex, since one
// thread uses each; texts bound where they are, as they outlive the step.
constexpr int kRawOpen = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
// Raw opened with the page cache the layer gives each file it attaches.
sqlite3* openRaw(const std::string& p)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(p.c_str(), &raw, kRawOpen, nullptr);
    kd::bench::rawPageCache(raw);
    return raw;
}

const int kInserts = kd::bench::sized(200000, 2000);
const int kSeeks = kd::bench::sized(100000, 2000);
// KD_BENCH_ROWS makes a smaller file for a quick run.
const int kRows = [] {
    const char* e = std::getenv("KD_BENCH_ROWS");
    return e && std::atoi(e) > 0 ? std::atoi(e) : kd::bench::sized(1000000, 5000);
}();
const int kRepeats = kd::bench::sized(5, 1);
const int kSumRepeats = kd::bench::sized(5, 1);

const fs::path& dir()
{
    static fs::path d = [] {
        fs::path p = fs::temp_directory_path() / ("kd-dao-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return d;
}

void defineTable(Database& db, const std::string& name)
{
    TableDef td = db.createTableDef(name);
    auto add = [&](const char* n, DataType t, int size = 0) { td.appendField(td.createField(n, t, size)); };
    add("Scheme", DataType::Text, 10);
    add("AcNo", DataType::Long);
    add("Name", DataType::Text, 40);
    add("Amount", DataType::Currency);
    add("Opened", DataType::Date);
    Index ix = td.createIndex("O_SCHM_ACNO");
    ix.setFields("+Scheme;+AcNo");
    ix.setPrimary(true);
    td.appendIndex(ix);
    db.appendTableDef(td);
}

const char* schemeOf(int i)
{
    static const char* s[] = {"KVP", "NSC", "PPF", "RD", "TD", "MIS", "SCSS", "SB"};
    return s[i % 8];
}

// The big file: a million rows, made once.
const std::string& bigFile()
{
    static std::string path = [] {
        std::string p = (dir() / "big.qdw").string();
        {
            Workspace ws = Engine::instance().createWorkspace();
            Database db = ws.createDatabase(p);
            defineTable(db, "Account");
            db.close();
        }
        sqlite3* raw = openRaw(p);
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO Account (Scheme, AcNo, Name, Amount, Opened) VALUES (?,?,?,?,?)", -1, &st, nullptr);
        for (int i = 0; i < kRows; ++i) {
            sqlite3_bind_text(st, 1, schemeOf(i), -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, i);
            std::string name = "Depositor " + std::to_string(static_cast<long long>(i) * 7919 % kRows);
            sqlite3_bind_text(st, 3, name.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 4, (i % 100000) / 100.0);
            sqlite3_bind_text(st, 5, "2024-04-01", -1, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        return p;
    }();
    return path;
}

int gRun = 0;

// yyyy-mm-dd written digit by digit, as cheaply as the layer writes a date.
void isoDay(const Date& d, char* out)
{
    const int y = d.year(), m = d.month(), day = d.day();
    const int v[] = {y / 1000, y / 100 % 10, y / 10 % 10, y % 10, -1, m / 10, m % 10, -1, day / 10, day % 10};
    for (int i = 0; i < 10; ++i) out[i] = v[i] < 0 ? '-' : static_cast<char>('0' + v[i]);
    out[10] = '\0';
}

void BM_Insert_Layer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::string p = (dir() / ("ins-l" + std::to_string(gRun++) + ".qdw")).string();
        Workspace ws = Engine::instance().createWorkspace();
        Database db = ws.createDatabase(p);
        defineTable(db, "Account");
        Recordset rs = db.openRecordset("Account", RecordsetType::Table);
        state.ResumeTiming();
        ws.beginTrans();
        for (int i = 0; i < kInserts; ++i) {
            rs.addNew();
            rs.setValue("Scheme", schemeOf(i));
            rs.setValue("AcNo", i);
            rs.setValue("Name", "Depositor " + std::to_string(i));
            rs.setValue("Amount", Currency::fromUnits(i * 100LL));
            rs.setValue("Opened", Date::fromSerial(45000 + i % 365));
            rs.update();
        }
        ws.commitTrans();
        state.PauseTiming();
        rs.close();
        db.close();
        fs::remove(p);
        state.ResumeTiming();
    }
}

void BM_Insert_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::string p = (dir() / ("ins-r" + std::to_string(gRun++) + ".qdw")).string();
        {
            Workspace ws = Engine::instance().createWorkspace();
            Database db = ws.createDatabase(p);
            defineTable(db, "Account");
            db.close();
        }
        sqlite3* raw = openRaw(p);
        state.ResumeTiming();
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO Account (Scheme, AcNo, Name, Amount, Opened) VALUES (?,?,?,?,?)", -1, &st, nullptr);
        for (int i = 0; i < kInserts; ++i) {
            sqlite3_bind_text(st, 1, schemeOf(i), -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, i);
            std::string name = "Depositor " + std::to_string(i);
            sqlite3_bind_text(st, 3, name.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_double(st, 4, static_cast<double>(i * 100LL) / 10000.0);
            char d[11];
            isoDay(Date::fromSerial(45000 + i % 365), d);
            sqlite3_bind_text(st, 5, d, 10, SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(raw);
        fs::remove(p);
        state.ResumeTiming();
    }
}

void BM_Seek_Layer(benchmark::State& state)
{
    Workspace ws = Engine::instance().createWorkspace();
    Database db = ws.openDatabase(bigFile());
    Recordset rs = db.openRecordset("Account", RecordsetType::Table);
    rs.setIndex("O_SCHM_ACNO");
    long found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSeeks; ++i) {
            const int ac = static_cast<int>(static_cast<long long>(i) * 7907 % kRows);
            rs.seek(SeekOp::Equal, {Variant(schemeOf(ac)), Variant(ac)});
            if (!rs.noMatch()) found += rs.value("AcNo").toLong() == ac;
        }
    }
    if (found != static_cast<long>(state.iterations()) * kSeeks) state.SkipWithError("seek missed");
}

void BM_Seek_Raw(benchmark::State& state)
{
    sqlite3* raw = openRaw(bigFile());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rowid, Scheme, AcNo, Name, Amount, Opened FROM Account WHERE Scheme = ? AND AcNo = ? "
                            "ORDER BY Scheme, AcNo, rowid LIMIT 1", -1, &st, nullptr);
    long found = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSeeks; ++i) {
            const int ac = static_cast<int>(static_cast<long long>(i) * 7907 % kRows);
            sqlite3_bind_text(st, 1, schemeOf(ac), -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, ac);
            if (sqlite3_step(st) == SQLITE_ROW) {
                std::string name(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
                benchmark::DoNotOptimize(name);
                found += sqlite3_column_int(st, 2) == ac;
            }
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
    if (found != static_cast<long>(state.iterations()) * kSeeks) state.SkipWithError("seek missed");
}

void BM_Walk_Layer(benchmark::State& state)
{
    Workspace ws = Engine::instance().createWorkspace();
    Database db = ws.openDatabase(bigFile());
    Recordset rs = db.openRecordset("Account", RecordsetType::Table);
    rs.setIndex("O_SCHM_ACNO");
    for (auto _ : state) {
        long n = 0;
        double sum = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            sum += rs.value("Amount").toDouble();
            ++n;
        }
        if (n != kRows) state.SkipWithError("walk lost rows");
        benchmark::DoNotOptimize(sum);
    }
}

void BM_Walk_Raw(benchmark::State& state)
{
    sqlite3* raw = openRaw(bigFile());
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT rowid, Scheme, AcNo, Name, Amount, Opened FROM Account ORDER BY Scheme, AcNo, rowid", -1, &st, nullptr);
    for (auto _ : state) {
        long n = 0;
        double sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Read every column, as a recordset row does.
            std::string s(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            std::string name(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
            std::string d(reinterpret_cast<const char*>(sqlite3_column_text(st, 5)));
            benchmark::DoNotOptimize(sqlite3_column_int(st, 2));
            sum += sqlite3_column_double(st, 4);
            ++n;
        }
        sqlite3_reset(st);
        if (n != kRows) state.SkipWithError("walk lost rows");
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
}

// Not compared: walking backwards, which cannot use the row-value range.
void BM_WalkBack_Layer(benchmark::State& state)
{
    Workspace ws = Engine::instance().createWorkspace();
    Database db = ws.openDatabase(bigFile());
    Recordset rs = db.openRecordset("Account", RecordsetType::Table);
    rs.setIndex("O_SCHM_ACNO");
    for (auto _ : state) {
        long n = 0;
        for (rs.moveLast(); !rs.bof(); rs.movePrevious()) ++n;
        if (n != kRows) state.SkipWithError("walk lost rows");
    }
}

void BM_Sum_Layer(benchmark::State& state)
{
    Workspace ws = Engine::instance().createWorkspace();
    Database db = ws.openDatabase(bigFile());
    for (auto _ : state) {
        Recordset rs = db.openRecordset("SELECT sum(Amount) AS Total FROM Account WHERE Scheme <> ?",
                                        RecordsetType::Snapshot, 0, {Variant("none")});
        benchmark::DoNotOptimize(rs.value("Total").toDouble());
    }
}

void BM_Sum_Raw(benchmark::State& state)
{
    sqlite3* raw = openRaw(bigFile());
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "SELECT sum(Amount) AS Total FROM Account WHERE Scheme <> ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "none", -1, SQLITE_STATIC);
        sqlite3_step(st);
        benchmark::DoNotOptimize(sqlite3_column_double(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(raw);
}

}  // namespace

int main(int argc, char** argv)
{
    bigFile();
    kd::bench::registerPairs("BM_Insert_Layer", BM_Insert_Layer, "BM_Insert_Raw", BM_Insert_Raw, kRepeats);
    kd::bench::registerPairs("BM_Seek_Layer", BM_Seek_Layer, "BM_Seek_Raw", BM_Seek_Raw, kRepeats);
    kd::bench::registerPairs("BM_Walk_Layer", BM_Walk_Layer, "BM_Walk_Raw", BM_Walk_Raw, kRepeats);
    benchmark::RegisterBenchmark("BM_WalkBack_Layer", BM_WalkBack_Layer)->Unit(benchmark::kMillisecond)->Iterations(1);
    kd::bench::registerPairs("BM_Sum_Layer", BM_Sum_Layer, "BM_Sum_Raw", BM_Sum_Raw, kSumRepeats);
    kd::bench::Reporter reporter;
    const int rc = kd::bench::runAll(argc, argv, reporter);
    std::printf("\nlayer / raw SQLite, medians (each pair's ratio: the median of the pairs run side by side; "
                "processor time's beside it)\n");
    for (const char* w : {"Insert", "Seek", "Walk", "Sum"}) {
        const std::string layer = std::string("BM_") + w + "_Layer", raw = std::string("BM_") + w + "_Raw";
        const double l = reporter.median(layer), r = reporter.median(raw);
        const double paired = reporter.pairedRatio(layer, raw), cpu = reporter.pairedRatio(layer, raw, true);
        if (l > 0 && r > 0)
            std::printf("  %-7s %8.1f ms vs %8.1f ms  pairs' %s  processor %.2fx\n", w, l, r,
                        kd::bench::ratioText(paired, 1.0).c_str(), cpu);
        else
            std::printf("  %-7s not run\n", w);
    }
    struct rusage ru {};
    if (getrusage(RUSAGE_SELF, &ru) == 0) std::printf("  peak resident memory %ld KiB\n", ru.ru_maxrss);
    std::error_code ec;
    fs::remove_all(dir(), ec);
    return rc;
}
