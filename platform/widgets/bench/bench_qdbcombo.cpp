// The data-bound combo against the plainest code doing the same work on the
// same rows in the same run: filling it from a client list (against reading
// the rows into a sorted string list, and against a list widget of items
// made alone and then added), and typing into it (against SQLite itself
// running the same search on every key, and against scanning a string list
// for the typed prefix). Prints the ratio lines at the end.

#include <widgets/qdbcombo.h>

#include <testsupport/bench.h>
#include <testsupport/raw_cache.h>

#include <dao/dao.h>

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using kd::widgets::QDBCombo;

namespace {

const int kSmallRows = 200;
const int kFewRows = kd::bench::sized(10000, kSmallRows);
const int kManyRows = kd::bench::sized(40000, 4 * kSmallRows);
// Typed, then rubbed out: three keys that narrow and three that widen.
const char* const kTyped = "Ram";

const fs::path& benchDir()
{
    static fs::path d = [] {
        fs::path p = fs::temp_directory_path() / ("kd-combo-bench-" + std::to_string(::getpid()));
        fs::create_directories(p);
        return p;
    }();
    return d;
}

// A client file of `rows` clients with names as an agency has them (many
// share a first name, some the whole name), made once per size.
const std::string& clientFile(int rows)
{
    static std::map<int, std::string> files;
    if (auto it = files.find(rows); it != files.end()) return it->second;
    const std::string path = (benchDir() / ("clients-" + std::to_string(rows) + ".qdw")).string();
    {
        dao::Workspace ws = dao::Engine::instance().createWorkspace();
        dao::Database db = ws.createDatabase(path);
        auto def = db.createTableDef("Clients");
        def.appendField(def.createField("Clnt_Sno", dao::DataType::Long));
        def.appendField(def.createField("Clnt_Name", dao::DataType::Text, 40));
        dao::Index ix = def.createIndex("O_CLNT_SNO");
        ix.setFields("+Clnt_Sno");
        ix.setPrimary(true);
        def.appendIndex(ix);
        db.appendTableDef(def);
        db.close();
    }
    static const char* first[] = {"Ramesh", "Ram",    "Rajesh", "Sunita", "Anita",  "Kumar",   "Mohan",
                                  "Geeta",  "Suresh", "Lakshmi", "Vijay", "Priya",  "Arun",    "Kavita",
                                  "Deepak", "Meena",  "Ashok",  "Usha",   "Ravi",   "Shanti",  "Gopal",
                                  "Rekha",  "Mahesh", "Savita", "Naresh", "Pushpa", "Dinesh",  "Kamla"};
    static const char* last[] = {"Sharma", "Verma", "Gupta",  "Singh", "Kumar", "Yadav",  "Patel", "Reddy",
                                 "Nair",   "Iyer",  "Mishra", "Joshi", "Rao",   "Pandey", "Das",   "Jain"};
    const int nf = sizeof first / sizeof *first;
    const int nl = sizeof last / sizeof *last;
    sqlite3* raw = nullptr;
    sqlite3_open(path.c_str(), &raw);
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO Clients (Clnt_Sno, Clnt_Name) VALUES (?, ?)", -1, &st, nullptr);
    for (int i = 1; i <= rows; ++i) {
        const std::string name = std::string(first[(i * 7919) % nf]) + " " + last[(i * 104729 / 7) % nl] +
                                 (i % 3 == 0 ? "" : " " + std::to_string(i % 97));
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    return files[rows] = path;
}

struct ClientDb {
    explicit ClientDb(int rows)
        : ws(dao::Engine::instance().createWorkspace()), db(ws.openDatabase(clientFile(rows)))
    {
    }
    // As the entry forms open a look-up: the table in its code order.
    dao::Recordset open()
    {
        dao::Recordset rs = db.openRecordset("Clients", dao::RecordsetType::Table);
        rs.setIndex("O_CLNT_SNO");
        return rs;
    }
    dao::Workspace ws;
    dao::Database db;
};

// What each side ended with, to check they agree.
std::map<std::string, long> g_result;

// The combo in a shown form with the focus, as an entry form holds it.
struct ComboForm {
    ComboForm()
    {
        auto* l = new QVBoxLayout(&form);
        combo = new QDBCombo;
        combo->CodeField = "Clnt_Sno";
        combo->NameField = "Clnt_Name";
        l->addWidget(combo);
        form.show();
        QApplication::setActiveWindow(&form);
        combo->setFocus();
        QApplication::processEvents();
    }
    QWidget form;
    QDBCombo* combo = nullptr;
};

void BM_FillCombo(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ClientDb data(rows);
    ComboForm f;
    for (auto _ : state) {
        f.combo->setRecordSource(data.open());
        // The rows are read when first wanted (the first key or opening of
        // the list): asked for here, so the read is timed.
        benchmark::DoNotOptimize(f.combo->rows().size());
    }
    g_result["fill/combo/" + std::to_string(rows)] = static_cast<long>(f.combo->rows().size());
    state.counters["rows"] = static_cast<double>(f.combo->rows().size());
}

// The rows read from the same recordset into a string list in name order.
void BM_FillRaw(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ClientDb data(rows);
    long n = 0;
    for (auto _ : state) {
        dao::Recordset rs = data.open();
        QStringList names;
        std::vector<dao::Variant> codes;
        while (!rs.eof()) {
            codes.push_back(rs.value("Clnt_Sno"));
            names.push_back(QString::fromStdString(rs.value("Clnt_Name").toString()));
            rs.moveNext();
        }
        std::stable_sort(names.begin(), names.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        benchmark::DoNotOptimize(names.data());
        n = names.size();
    }
    g_result["fill/raw/" + std::to_string(rows)] = n;
}

// A plain list widget of the same rows, each item made alone and then added.
void BM_FillListWidget(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ClientDb data(rows);
    QListWidget list;
    long n = 0;
    for (auto _ : state) {
        list.clear();
        dao::Recordset rs = data.open();
        while (!rs.eof()) {
            auto* item = new QListWidgetItem(QString::fromStdString(rs.value("Clnt_Name").toString()));
            item->setData(Qt::UserRole, static_cast<int>(rs.value("Clnt_Sno").toLong()));
            list.addItem(item);
            rs.moveNext();
        }
        list.sortItems();
        n = list.count();
    }
    g_result["fill/listwidget/" + std::to_string(rows)] = n;
}

// Per iteration: select the text, type "Ram", rub it out again: six keys.
void BM_TypeCombo(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ClientDb data(rows);
    ComboForm f;
    f.combo->setRecordSource(data.open());
    long shownAtTyped = -1;
    for (auto _ : state) {
        f.combo->selectAll();
        QTest::keyClicks(f.combo, kTyped);
        shownAtTyped = f.combo->list()->count();
        for (int i = 0; i < 3; ++i) QTest::keyClick(f.combo, Qt::Key_Backspace);
    }
    if (!f.combo->isListOpen()) state.SkipWithError("the list did not open while typing");
    g_result["type/combo/" + std::to_string(rows)] = shownAtTyped;
    state.counters["per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 6), benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
}

// The same six keys as SQLite itself running the combo's search on every
// key: the rows whose name (any case) or code starts with the text, in name
// order, read out.
void BM_TypeSql(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(clientFile(rows).c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("the client file did not open");
        sqlite3_close(raw);
        return;
    }
    kd::bench::rawPageCache(raw);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw,
                       "SELECT Clnt_Sno, Clnt_Name FROM Clients WHERE ?1 = '' OR Clnt_Name LIKE ?1 || '%' "
                       "OR CAST(Clnt_Sno AS TEXT) LIKE ?1 || '%' ORDER BY Clnt_Name COLLATE NOCASE",
                       -1, &st, nullptr);
    if (!st) {
        state.SkipWithError(sqlite3_errmsg(raw));
        sqlite3_close(raw);
        return;
    }
    const std::string typed = kTyped;
    long shownAtTyped = -1;
    std::vector<std::pair<int, std::string>> shown;
    for (auto _ : state) {
        for (int k : {1, 2, 3, 2, 1, 0}) {
            shown.clear();
            sqlite3_bind_text(st, 1, typed.c_str(), k, SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW)
                shown.emplace_back(sqlite3_column_int(st, 0),
                                   reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            sqlite3_reset(st);
            benchmark::DoNotOptimize(shown.data());
            if (k == 3) shownAtTyped = static_cast<long>(shown.size());
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(raw);
    g_result["type/sql/" + std::to_string(rows)] = shownAtTyped;
    state.counters["per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 6), benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
}

// The same six keys as a scan of a string list for the text on every key.
void BM_TypeRaw(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    ClientDb data(rows);
    QStringList names;
    {
        dao::Recordset rs = data.open();
        while (!rs.eof()) {
            names.push_back(QString::fromStdString(rs.value("Clnt_Name").toString()));
            rs.moveNext();
        }
    }
    const QString typed = QString::fromLatin1(kTyped);
    long shownAtTyped = -1;
    std::vector<int> shown;
    for (auto _ : state) {
        for (int k : {1, 2, 3, 2, 1, 0}) {
            const QString t = typed.left(k);
            shown.clear();
            for (int i = 0; i < names.size(); ++i)
                if (names[i].startsWith(t, Qt::CaseInsensitive)) shown.push_back(i);
            benchmark::DoNotOptimize(shown.data());
            if (k == 3) shownAtTyped = static_cast<long>(shown.size());
        }
    }
    g_result["type/raw/" + std::to_string(rows)] = shownAtTyped;
    state.counters["per_key"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 6), benchmark::Counter::kIsRate |
                                                                            benchmark::Counter::kInvert);
}

void sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(kFewRows)->Arg(kManyRows)->Unit(benchmark::kMillisecond);
    if (kd::bench::small()) b->Iterations(1);
    else b->Repetitions(5);
}

BENCHMARK(BM_FillRaw)->Apply(sizes);
BENCHMARK(BM_FillListWidget)->Apply(sizes);
BENCHMARK(BM_FillCombo)->Apply(sizes);
BENCHMARK(BM_TypeSql)->Apply(sizes);
BENCHMARK(BM_TypeRaw)->Apply(sizes);
BENCHMARK(BM_TypeCombo)->Apply(sizes);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kd::bench::Reporter reporter;
    int rc = kd::bench::runAll(argc, argv, reporter);

    const std::string few = std::to_string(kFewRows), many = std::to_string(kManyRows);
    auto ms = [&](const std::string& name) { return reporter.median(name); };
    auto ratio = [&](const char* what, double a, double b) {
        if (a > 0 && b > 0) std::printf("%-52s %8.2f\n", what, a / b);
    };
    std::printf("\n");
    ratio(("fill: combo " + many + " / combo " + few + " rows (target <= 5)").c_str(),
          ms("BM_FillCombo/" + many), ms("BM_FillCombo/" + few));
    ratio(("fill: raw " + many + " / raw " + few + " rows").c_str(), ms("BM_FillRaw/" + many),
          ms("BM_FillRaw/" + few));
    ratio(("fill " + many + ": combo / raw string list").c_str(), ms("BM_FillCombo/" + many),
          ms("BM_FillRaw/" + many));
    ratio(("fill " + many + ": combo / list widget").c_str(), ms("BM_FillCombo/" + many),
          ms("BM_FillListWidget/" + many));
    ratio(("typing " + many + ": combo / SQLite query, per key (target <= 1.5)").c_str(),
          ms("BM_TypeCombo/" + many), ms("BM_TypeSql/" + many));
    ratio(("typing " + many + ": combo / string list scan, per key").c_str(), ms("BM_TypeCombo/" + many),
          ms("BM_TypeRaw/" + many));
    // min/median/max of the runs, per key
    for (const char* what : {"BM_TypeCombo/", "BM_TypeSql/", "BM_TypeRaw/"}) {
        std::vector<double> v;
        for (const auto& [name, ts] : reporter.times)
            if (name.rfind(what + many, 0) == 0) v.insert(v.end(), ts.begin(), ts.end());
        if (v.empty()) continue;
        std::sort(v.begin(), v.end());
        std::printf("%-40s %8.3f %8.3f %8.3f ms\n", (std::string("per key min/median/max, ") + what + many).c_str(),
                    v.front() / 6, v[v.size() / 2] / 6, v.back() / 6);
    }

    // Both sides must have listed the same rows.
    for (const std::string& n : {few, many}) {
        const std::pair<std::string, std::string> pairs[] = {{"fill/combo/" + n, "fill/raw/" + n},
                                                             {"fill/listwidget/" + n, "fill/raw/" + n},
                                                             {"type/combo/" + n, "type/raw/" + n},
                                                             {"type/sql/" + n, "type/raw/" + n}};
        for (const auto& [a, b] : pairs) {
            if (!g_result.count(a) || !g_result.count(b)) continue;  // filtered out by --benchmark_filter
            if (g_result[a] != g_result[b]) {
                std::fprintf(stderr, "%s listed %ld rows, %s %ld\n", a.c_str(), g_result[a], b.c_str(), g_result[b]);
                rc = 1;
            }
        }
    }
    std::error_code ec;
    fs::remove_all(benchDir(), ec);
    return rc;
}
