// PPF on generated agencies, each figure against raw SQLite doing the same
// reads and writes in the same run:
//
// - The recalculation of every open account (ReCalcPPFAcnt from its first
//   year, as the financial-year window runs it), on a copy of an agency the
//   generator made; the raw side, on another copy, runs the very statements
//   the program's run sent to SQLite (recorded with their bound values and
//   the rows each read), one after another with the same journal and
//   synchronous settings, each text prepared once and its values bound, as
//   the program keeps its statements prepared. The sides run in turns, a
//   slice of accounts each (cpu_split.h), the program's run recorded slice
//   by slice beforehand: each account commits to a disk the machine shares,
//   whose load moves whole runs by seconds. Afterwards both copies must hold
//   the same PPF rows (exit status 1 otherwise).
// - The PPF account view and the pass window (the account window of every
//   PPF operation) opened and their lists read on agencies of 5,000 and
//   50,000 accounts (200 and 2,000 small): plain rows in bulk, a list reads
//   rows. The raw side reads the same first page in one statement by the
//   same indexes; both must list the same accounts (exit status 1 otherwise).
//
//   KD_GEN_DIR=<folder made by kd_gen_agency>  recalculate that agency (default date)
//   KD_BENCH_SCALE=F                           else generate one at this scale
//                                              (default 0.2: 500 PPF accounts; small 0.002)
//   KD_BENCH_SQL=FOLDER                        keep the recalculation's statements there

#include "cpu_split.h"
#include "list_bench.h"
#include "scheme_bench.h"
#include "statement_trace.h"

#include <testsupport/bench_rows.h>

#include <agency_generator.h>

#include <ppf/account_view.h>
#include <ppf/engine.h>
#include <ppf/pass_form.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <shell/agency_state.h>
#include <testsupport/qtapp.h>
#include <ui/browseview.h>
#include <widgets/messages.h>

#include <dao/dao.h>

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using namespace kd::bench::trace;

// Raw connections standing for the recorded ones: each on a work file of
// its own in `to`, with the same files attached under the same aliases
// (a file under `from` taken from the same place under `to`), with the
// layer's settings: a rollback journal, synchronous as KD_DAO_SYNCHRONOUS
// says (SQLite's FULL without it).
struct RawFiles {
    std::map<sqlite3*, sqlite3*> raw;  // recorded connection -> raw one
    ~RawFiles()
    {
        for (auto& [from, c] : raw) sqlite3_close(c);
    }
};

// A value the program bound, read back from the statement's expanded text.
struct BoundValue {
    int index = 0;
    int type = SQLITE_NULL;
    long long integer = 0;
    double real = 0;
    std::string bytes;  // text, or a blob's bytes
};

// The literal sqlite3_expanded_sql wrote at `at` (NULL, a number, 'text' or
// x'blob'); moves `at` past it. False when there is none there.
bool literalAt(const std::string& e, std::size_t& at, BoundValue& v)
{
    if (e.compare(at, 4, "NULL") == 0) {
        v.type = SQLITE_NULL;
        at += 4;
        return true;
    }
    const bool blob = (e[at] == 'x' || e[at] == 'X') && at + 1 < e.size() && e[at + 1] == '\'';
    if (e[at] == '\'' || blob) {
        std::size_t k = at + (blob ? 2 : 1);
        std::string t;
        for (; k < e.size(); ++k) {
            if (e[k] != '\'') {
                t += e[k];
            } else if (k + 1 < e.size() && e[k + 1] == '\'') {
                t += '\'';
                ++k;
            } else {
                break;
            }
        }
        if (k >= e.size()) return false;
        at = k + 1;
        if (!blob) {
            v.type = SQLITE_TEXT;
            v.bytes = std::move(t);
            return true;
        }
        v.type = SQLITE_BLOB;
        for (std::size_t h = 0; h + 1 < t.size(); h += 2) v.bytes += static_cast<char>(std::stoi(t.substr(h, 2), nullptr, 16));
        return true;
    }
    std::size_t k = at;
    bool real = false;
    while (k < e.size() && (std::isdigit(static_cast<unsigned char>(e[k])) || std::strchr("+-.eE", e[k]))) {
        real = real || std::strchr(".eE", e[k]);
        ++k;
    }
    if (k == at) return false;
    const std::string n = e.substr(at, k - at);
    v.type = real ? SQLITE_FLOAT : SQLITE_INTEGER;
    if (real) v.real = std::strtod(n.c_str(), nullptr);
    else v.integer = std::strtoll(n.c_str(), nullptr, 10);
    at = k;
    return true;
}

// The values the program bound to `text`'s parameters, read back by walking
// the text and its expanded form side by side; false when they do not line up.
bool boundValuesOf(const std::string& text, const std::string& expanded, std::vector<BoundValue>& out)
{
    std::size_t i = 0, j = 0;
    int last = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '?') {
            int n = 0;
            std::size_t k = i + 1;
            for (; k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])); ++k) n = n * 10 + (text[k] - '0');
            BoundValue v;
            v.index = k > i + 1 ? n : last + 1;
            last = std::max(last, v.index);
            if (j >= expanded.size() || !literalAt(expanded, j, v)) return false;
            out.push_back(std::move(v));
            i = k;
            continue;
        }
        if (c == ':' || c == '@' || c == '$') return false;  // named parameters: not read back
        if (c == '\'' || c == '"' || c == '[' || c == '`') {
            // Quoted: the same in both, a '?' inside it no parameter.
            const char close = c == '[' ? ']' : c;
            std::size_t k = i + 1;
            while (k < text.size() && !(text[k] == close && (close == ']' || k + 1 >= text.size() || text[k + 1] != close)))
                k += text[k] == close ? 2 : 1;
            const std::size_t len = std::min(k + 1, text.size()) - i;
            if (expanded.compare(j, len, text, i, len) != 0) return false;
            i += len;
            j += len;
            continue;
        }
        if (j >= expanded.size() || expanded[j] != c) return false;
        ++i;
        ++j;
    }
    return j == expanded.size();
}

struct ReplayStep {
    sqlite3* db = nullptr;
    const Sent* sent = nullptr;
    int statement = -1;  // its prepared text in Replay::texts; -1: run as expanded
    std::vector<BoundValue> values;
};
struct Replay {
    std::vector<ReplayStep> steps;
    std::vector<std::pair<sqlite3*, std::string>> texts;  // each text sent, once a connection
    long skipped = 0, asExpanded = 0;
};
Replay prepareReplay(RawFiles& raw, const Recording& rec, const std::string& from, const std::string& to)
{
    Replay r;
    const char* sync = std::getenv("KD_DAO_SYNCHRONOUS");
    for (const auto& [conn, files] : rec.files) {
        if (raw.raw.count(conn)) continue;  // opened for an earlier slice's replay
        sqlite3* c = nullptr;
        const std::string work = to + "/raw-work-" + std::to_string(raw.raw.size()) + ".db";
        std::filesystem::remove(work);
        // Without SQLite's own locking, as the layer opens its connections: one thread uses it.
        if (sqlite3_open_v2(work.c_str(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + work);
        raw.raw[conn] = c;
        for (const auto& [alias, file] : files) {
            const std::string path = file.rfind(from, 0) == 0 ? to + file.substr(from.size()) : file;
            const std::string attach = "ATTACH DATABASE '" + path + "' AS \"" + alias + "\"";
            if (sqlite3_exec(c, attach.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string(sqlite3_errmsg(c)) + ": " + attach);
            sqlite3_exec(c, ("PRAGMA \"" + alias + "\".synchronous = " + std::string(sync ? sync : "FULL")).c_str(),
                         nullptr, nullptr, nullptr);
            sqlite3_exec(c, ("PRAGMA \"" + alias + "\".journal_mode = DELETE").c_str(), nullptr, nullptr, nullptr);
        }
        kd::bench::rawPageCache(c);
    }
    // The program prepares a statement once and binds its values each time: so does the replay.
    std::map<std::pair<sqlite3*, std::string>, int> known;
    for (const Sent& s : rec.sent) {
        if (layerBookkeeping(s.sql)) {
            ++r.skipped;
            continue;
        }
        ReplayStep step;
        step.db = raw.raw.at(s.conn);
        step.sent = &s;
        if (!s.text.empty() && boundValuesOf(s.text, s.sql, step.values)) {
            const auto key = std::make_pair(step.db, s.text);
            auto it = known.find(key);
            if (it == known.end()) {
                it = known.emplace(key, static_cast<int>(r.texts.size())).first;
                r.texts.push_back(key);
            }
            step.statement = it->second;
        } else {
            step.values.clear();
            ++r.asExpanded;
        }
        r.steps.push_back(std::move(step));
    }
    return r;
}

// Each statement stepped through the rows the program read (a write to its
// end) and reset: prepared at its first use, its values bound each time;
// the rows read.
long runReplay(const Replay& r)
{
    std::vector<sqlite3_stmt*> prepared(r.texts.size(), nullptr);
    struct Finalize {
        std::vector<sqlite3_stmt*>& all;
        ~Finalize()
        {
            for (sqlite3_stmt* st : all) sqlite3_finalize(st);
        }
    } finalize{prepared};
    long rows = 0;
    for (const ReplayStep& step : r.steps) {
        sqlite3* db = step.db;
        const Sent* s = step.sent;
        sqlite3_stmt* st = step.statement >= 0 ? prepared[static_cast<std::size_t>(step.statement)] : nullptr;
        const std::string& sql = step.statement >= 0 ? s->text : s->sql;
        if (!st && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + sql);
        if (step.statement >= 0) prepared[static_cast<std::size_t>(step.statement)] = st;
        for (const BoundValue& v : step.values) {
            switch (v.type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(st, v.index, v.integer); break;
            case SQLITE_FLOAT: sqlite3_bind_double(st, v.index, v.real); break;
            case SQLITE_TEXT:
                sqlite3_bind_text(st, v.index, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
                break;
            case SQLITE_BLOB:
                sqlite3_bind_blob(st, v.index, v.bytes.data(), static_cast<int>(v.bytes.size()), SQLITE_STATIC);
                break;
            default: sqlite3_bind_null(st, v.index); break;
            }
        }
        long read = 0;
        int rc = SQLITE_ROW;
        while (read < s->rows || (s->rows == 0 && rc == SQLITE_ROW)) {
            rc = sqlite3_step(st);
            if (rc != SQLITE_ROW) break;
            // Each column read in its own type, as the layer reads a row.
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
                case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
                case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(st, c)); break;
                case SQLITE_BLOB: benchmark::DoNotOptimize(sqlite3_column_blob(st, c)); break;
                default: break;
                }
            }
            ++read;
        }
        const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
        const std::string why = failed ? sqlite3_errmsg(db) : "";
        if (step.statement >= 0) {
            sqlite3_reset(st);
        } else {
            sqlite3_finalize(st);
        }
        if (failed) throw std::runtime_error(why + ": " + sql);
        rows += read;
    }
    return rows;
}

// ---- the agencies ------------------------------------------------------------

const fs::path& ppfBenchDir()
{
    static fs::path d = kd::bench::scratchFolder("kd-ppf-bench-");
    return d;
}

void closeFiles() { kd::bench::lists::closeGlobals(true); }

// The generated agency the recalculation starts from: its root (prog and data).
const std::string& generatedRoot()
{
    static const std::string root = [] {
        if (const char* dir = std::getenv("KD_GEN_DIR"); dir && *dir) return std::string(dir);
        const fs::path r = ppfBenchDir() / "generated";
        fs::create_directories(r);
        kd::gen::GenOptions opt;
        const char* scale = std::getenv("KD_BENCH_SCALE");
        opt.scale = kd::bench::small() ? 0.002 : scale && *scale ? std::atof(scale) : 0.2;
        kd::gen::CreateGeneratedAgency(r.string(), opt.asOf);
        kd::gen::PopulateAgency(opt);
        closeFiles();
        return r.string();
    }();
    return root;
}

std::string fileIn(const std::string& folder, const char* prefix)
{
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0 && e.path().extension() == ".QDW")
            return e.path().filename().string();
    throw std::runtime_error(std::string("no ") + prefix + " file in " + folder);
}

// A fresh copy of the generated agency; its root. On disk before the clock
// runs: else a side's first commit pays for writing the copy back, and the
// side whose copy waited longer before its run pays less.
std::string freshCopy(const std::string& name)
{
    const fs::path to = ppfBenchDir() / name;
    fs::remove_all(to);
    fs::create_directories(to);
    fs::copy(generatedRoot(), to, fs::copy_options::recursive);
    for (const auto& e : fs::recursive_directory_iterator(to))
        if (e.is_regular_file())
            if (const int fd = ::open(e.path().c_str(), O_RDONLY); fd >= 0) {
                ::fsync(fd);
                ::close(fd);
            }
    return to.string();
}

// The copy's files open as the program has them (rates included).
void openCopy(const std::string& root)
{
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    const std::string data = root + "/data";
    kd::gsDataFolder = data;
    kd::gsCommonFile = data + "/Common.QDW";
    kd::gsRatesFile = root + "/prog/VELTRARD.MDB";
    kd::gdbCommon = ws.openDatabase(kd::gsCommonFile);
    kd::gdbAgent = ws.openDatabase(data + "/" + fileIn(data, "AGENT"));
    kd::gdbPos = ws.openDatabase(data + "/" + fileIn(data, "POS"));
    kd::gdbRates = ws.openDatabase(kd::gsRatesFile);
}

// The open accounts and the first year of each.
std::vector<std::pair<std::int32_t, dao::Date>> openAccounts()
{
    std::vector<std::pair<std::int32_t, dao::Date>> out;
    dao::Recordset rs = kd::gdbPos.openRecordset(
        "SELECT m.PPF_Idno, Min(f.FinYearB) AS FirstB FROM PPF_Main m INNER JOIN PPF_FinYr f ON f.PPF_Idno = m.PPF_Idno "
        "WHERE m.Acnt_Status = 1 GROUP BY m.PPF_Idno ORDER BY m.PPF_Idno",
        dao::RecordsetType::Snapshot);
    for (; !rs.eof(); rs.moveNext())
        out.emplace_back(rs.value("PPF_Idno").toLong(), rs.value("FirstB").toDate().dateOnly());
    rs.close();
    return out;
}

std::vector<std::string> ppfRowsOf(const std::string& posFile)
{
    return kd::bench::rowsOf(posFile,
                             {"SELECT * FROM PPF_Main ORDER BY PPF_Idno",
                              "SELECT * FROM PPF_Tran ORDER BY PPF_Idno, Tran_Idno",
                              "SELECT * FROM PPF_FinYr ORDER BY PPF_Idno, FinYearB"});
}

// ---- the recalculation ---------------------------------------------------------

struct RecalcRun {
    std::string layerPos, rawPos;
    // What the program's run sent, slice by slice.
    std::vector<Recording> sent;
    long accounts = 0, statements = 0, skipped = 0, asExpanded = 0;
    kd::bench::cpu::Turns turns;
    bool warmed = false;
};
RecalcRun& recalcRun()
{
    static RecalcRun r;
    return r;
}

using Accounts = std::vector<std::pair<std::int32_t, dao::Date>>;

// Accounts a slice, and passes over them all, each on fresh copies: the
// whole recalculation is a second or two of commits, too few slices alone.
const std::size_t kSlice = kd::bench::sized<std::size_t>(25, 2);
const int kPasses = kd::bench::sized(3, 1);

void recalcEvery(const Accounts& accounts, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        kd::schemes::ppf::ReCalcPPFAcnt(accounts[i].first, accounts[i].second, kd::gdbPos, kd::gdbRates);
}

// The program's run on a copy of its own, recorded slice by slice.
void recordSlices(RecalcRun& run)
{
    openCopy(freshCopy("record"));
    const Accounts accounts = openAccounts();
    for (std::size_t from = 0; from < accounts.size(); from += kSlice)
        run.sent.push_back(recorded([&] { recalcEvery(accounts, from, std::min(accounts.size(), from + kSlice)); }));
    closeFiles();
    // KD_BENCH_SQL=FOLDER keeps what the run sent there, one statement a line with the rows it read.
    if (const char* dir = std::getenv("KD_BENCH_SQL"); dir && *dir)
        if (std::FILE* out = std::fopen((std::string(dir) + "/ppf-recalc.sql").c_str(), "w")) {
            for (const Recording& r : run.sent)
                for (const Sent& s : r.sent) std::fprintf(out, "%ld\t%s\n", s.rows, s.sql.c_str());
            std::fclose(out);
        }
}

// Each slice's replay on the raw copy `root`, prepared before the clock runs.
std::vector<Replay> replaysOn(RawFiles& raw, const RecalcRun& run, const std::string& root)
{
    const std::string recordRoot = (ppfBenchDir() / "record").string();
    std::vector<Replay> out;
    for (const Recording& r : run.sent) out.push_back(prepareReplay(raw, r, recordRoot, root));
    return out;
}

// Both sides in one run, slice by slice in turns: the program recalculating
// on one copy, raw SQLite replaying what the program's recorded run sent
// for the same accounts on another. The benchmark's time is the program's.
void BM_PPFRecalc_Turns(benchmark::State& state)
{
    kd::test::ensureApp();
    installTrace();
    kd::widgets::ScriptedAnswers answers;
    RecalcRun& run = recalcRun();
    closeFiles();
    if (run.sent.empty()) recordSlices(run);
    if (run.sent.empty()) {
        state.SkipWithError("the agency has no open PPF account");
        return;
    }
    if (!run.warmed) {
        // One slice of each side untimed, on copies of their own: the first
        // slices would pay alone for reading the code and the pages in. A
        // failure here fails the timed run after it, which reports it.
        run.warmed = true;
        openCopy(freshCopy("layer"));
        const Accounts accounts = openAccounts();
        try {
            recalcEvery(accounts, 0, std::min(accounts.size(), kSlice));
        } catch (const std::exception&) {
        }
        closeFiles();
        RawFiles raw;
        const std::string root = freshCopy("raw");
        try {
            runReplay(prepareReplay(raw, run.sent.front(), (ppfBenchDir() / "record").string(), root));
        } catch (const std::exception&) {
        }
    }
    for (auto _ : state) {
        kd::bench::cpu::Turns turns;
        std::string failed;
        for (int pass = 0; pass < kPasses && failed.empty(); ++pass) {
            openCopy(freshCopy("layer"));
            const Accounts accounts = openAccounts();
            const std::string root = freshCopy("raw");
            {
                RawFiles raw;
                try {
                    const std::vector<Replay> replays = replaysOn(raw, run, root);
                    run.statements = run.skipped = run.asExpanded = 0;
                    for (const Replay& r : replays) {
                        run.statements += static_cast<long>(r.steps.size());
                        run.skipped += r.skipped;
                        run.asExpanded += r.asExpanded;
                    }
                    if (replays.size() * kSlice < accounts.size() ||
                        (replays.size() - 1) * kSlice >= accounts.size())
                        throw std::runtime_error("the recorded run's accounts are not this copy's");
                    turns.run(
                        accounts.size(), kSlice,
                        [&](std::size_t from, std::size_t to) { recalcEvery(accounts, from, to); },
                        [&](std::size_t from, std::size_t) { runReplay(replays[from / kSlice]); });
                } catch (const std::exception& e) {
                    failed = e.what();
                }
            }
            run.layerPos = kd::gdbPos.name();
            run.rawPos = root + "/data/" + fileIn(root + "/data", "POS");
            run.accounts = static_cast<long>(accounts.size());
            closeFiles();
        }
        if (!failed.empty()) {
            state.SkipWithError(failed.c_str());
            break;
        }
        run.turns = turns;
        state.SetIterationTime(kd::bench::cpu::Turns::sum(turns.layerMs) / 1000.0);
        state.counters["accounts"] = static_cast<double>(run.accounts);
        state.counters["raw_ms"] = kd::bench::cpu::Turns::sum(turns.rawMs);
    }
    if (answers.count() != 0) state.SkipWithError("the recalculation asked a question");
}

// ---- the lists ------------------------------------------------------------------

using namespace kd::bench::lists;

// `accounts` running PPF accounts of 4 in 5 as many clients, each with its
// latest financial year, so the view's balance reads a row.
void fillPPFAgency(long accounts, int agency)
{
    fillListAgency(
        accounts, agency,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Ldgr_FoNo, Acnt_No, Brnc_Sno, Open_Date, Mat_Date, "
        "Pass_Date, Open_Amt, Tot_Amt, NoOf_Use, Noof_Extn, Acnt_Status, Acnt_Type, Srv_Type, Loan_Poss) "
        "SELECT i, ?, 2 + (i % ?), 'L' || i, printf('%09d', i), 1, '2020-06-10', '2036-03-31', '2020-06-10', 1000, "
        "12000, 8, 0, 1, 2, 2, 0 FROM n",
        [] {
            kd::gdbPos.execute(
                "INSERT INTO PPF_FinYr (Tran_Idno, PPF_Idno, FinYearB, FinYearE, Depo_Cnt, Open_Bal, Depo_Amt, Depo_Int, "
                "Int_Ded, Wdrl_Amt, Pnlt_Amt, Close_Bal, Loan_Avail, Loan_Repay, Misc_TDr, Misc_TCr, Is_ForzenCB, "
                "Forzen_LoanBal) SELECT 0, PPF_Idno, '2026-04-01', '2027-03-31', 1, 11000, 1000, 850, 0, 0, 0, 12850, 0, 0, "
                "0, 0, 0, 0 FROM PPF_Main",
                dao::opt::FailOnError);
        });
}

void useListAgency(long accounts)
{
    static ListAgencies agencies([] { return ppfBenchDir(); }, true);
    agencies.use("list-" + std::to_string(accounts),
                 [&](const kd::gen::GeneratedAgency& a) { fillPPFAgency(accounts, a.agencySno); });
}

using PPFWindow = ListWindow;
const std::vector<PPFWindow>& ppfWindows()
{
    static const std::vector<PPFWindow> w{
        {"AccountView",
         [] { return static_cast<QWidget*>(new kd::schemes::ppf::frmViewPPFAcnt(kd::schemes::ppf::PPFAccountViewSelection{})); }},
        {"Pass", [] { return static_cast<QWidget*>(new kd::schemes::ppf::frmPPFPassAccount); }},
    };
    return w;
}

kd::ui::BrowseModel* listOf(QWidget* w)
{
    const auto models = w->findChildren<kd::ui::BrowseModel*>();
    return models.isEmpty() ? nullptr : models.front();
}

void BM_PPFOpenWindow(benchmark::State& state)
{
    const PPFWindow& win = ppfWindows()[static_cast<std::size_t>(state.range(0))];
    const long accounts = state.range(1);
    kd::test::ensureApp();
    kd::widgets::ScriptedAnswers answers;
    useListAgency(accounts);
    timeOpening(state, win.open, accounts, {}, false, listOf);
    state.SetLabel(win.name);
}

// Each list's first page as the program showed it and as raw SQLite read
// it: the accounts' numbers, by window and size.
std::map<long, std::map<long, std::vector<long>>> gPpfPage, gPpfRawPage;

void BM_PPFListFirstPage(benchmark::State& state)
{
    const PPFWindow& win = ppfWindows()[static_cast<std::size_t>(state.range(0))];
    const long accounts = state.range(1);
    kd::test::ensureApp();
    kd::widgets::ScriptedAnswers answers;
    useListAgency(accounts);
    std::unique_ptr<QWidget> w(win.open());
    kd::ui::BrowseModel* m = listOf(w.get());
    if (!timeReload(state, m)) return;
    state.SetLabel(win.name);
    gPpfPage[state.range(0)][accounts] = keysOf(*m, kFirstPage);
}

// Raw SQLite reading each list's first page in one statement, by the
// indexes the program's reading takes: the account view by account number
// with each account's balance from its latest year (by account and year),
// the pass window by holder name through the holders' name index.
void BM_PPFRawFirstPage(benchmark::State& state)
{
    const long window = state.range(0), accounts = state.range(1);
    useListAgency(accounts);
    const char* view =
        "SELECT c.Indv_NmPst, a.Acnt_No, a.Open_Date, a.Acnt_Status, (SELECT CASE WHEN f.Is_ForzenCB THEN f.Close_Bal "
        "ELSE f.Open_Bal + f.Depo_Amt + f.Loan_Repay - f.Wdrl_Amt - f.Loan_Avail + CASE WHEN f.FinYearE < ?3 THEN "
        "f.Depo_Int ELSE 0 END END FROM PPF_FinYr AS f WHERE f.PPF_Idno = a.PPF_Idno ORDER BY f.FinYearB DESC "
        "LIMIT 1), a.Mat_Date, a.LoanSt_Date, a.PPF_Idno FROM PPF_Main AS a JOIN ag.INDIVIDUAL AS c "
        "ON c.Indv_Sno = a.Indv_Idno WHERE a.Agnt_Sno = ?1 ORDER BY a.PPF_Idno LIMIT ?2";
    const char* pass =
        "SELECT c.Indv_Name, a.Acnt_No, CASE WHEN a.Pass_Date IS NULL OR a.Pass_Date = '1899-12-30' THEN a.Open_Date "
        "ELSE a.Pass_Date END, a.Mat_Date, a.Brnc_Sno, a.PPF_Idno FROM ag.INDIVIDUAL AS c CROSS JOIN PPF_Main AS a "
        "ON a.Indv_Idno = c.Indv_Sno WHERE a.Agnt_Sno = ?1 ORDER BY c.Indv_NmPst, a.Acnt_No, a.PPF_Idno LIMIT ?2";
    const std::string yearEnd = kd::gdFinYearC.dateOnly().toIso();
    const auto bind = [&yearEnd, page = bindAgentPage(kd::gnAgntSno), window](sqlite3_stmt* st) {
        page(st);
        if (window == 0) sqlite3_bind_text(st, 3, yearEnd.c_str(), -1, SQLITE_STATIC);
    };
    gPpfRawPage[window][accounts] =
        rawFirstPage(state, window == 0 ? view : pass, bind, window == 0 ? 7 : 5, std::min<long>(kFirstPage, accounts));
    state.SetLabel(ppfWindows()[static_cast<std::size_t>(window)].name);
}

void ppfListArgs(benchmark::internal::Benchmark* b) { windowSizeArgs(b, static_cast<int>(ppfWindows().size())); }

// Min, median and max of a benchmark's runs (ms); false without runs.
bool spread(const kd::bench::Reporter& rep, const std::string& name, double& lo, double& med, double& hi)
{
    std::vector<double> v;
    for (const auto& [n, ts] : rep.times)
        if (n == name || n.rfind(name + "/", 0) == 0) v.insert(v.end(), ts.begin(), ts.end());
    if (v.empty()) return false;
    std::sort(v.begin(), v.end());
    lo = v.front();
    med = v[v.size() / 2];
    hi = v.back();
    return true;
}

}  // namespace

// Each account's recalculation commits to a disk the machine shares: the sides in turns.
BENCHMARK(BM_PPFRecalc_Turns)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_PPFOpenWindow)->Apply(ppfListArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(5, 1));
BENCHMARK(BM_PPFListFirstPage)->Apply(ppfListArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(10, 1));
BENCHMARK(BM_PPFRawFirstPage)->Apply(ppfListArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(10, 1));

namespace kd::bench::schemes {

int SummaryPPF(const Reporter& rep)
{
    int rc = 0;
    double lo = 0, med = 0, hi = 0;
    RecalcRun& run = recalcRun();
    // A run filtered to other benchmarks has no figures here: no heading with none under it.
    if (!run.turns.layerMs.empty()) {
        std::printf(
            "\nPPF recalculation of every open account (%ld), %d passes / raw SQLite replaying its %ld "
            "statements\n",
            run.accounts, kPasses, run.statements);
        kd::bench::cpu::print(run.turns);
        if (run.skipped) std::printf("  the layer's %ld schema-version checks left out of the replay\n", run.skipped);
        if (run.asExpanded)
            std::printf("  %ld statements replayed as their expanded text (their values not read back)\n", run.asExpanded);
        const bool same = !run.layerPos.empty() && !run.rawPos.empty() && ppfRowsOf(run.layerPos) == ppfRowsOf(run.rawPos);
        std::printf("  both sides wrote the same PPF rows: %s\n", same ? "yes" : "NO");
        if (!same) rc = 1;
    }
    const std::string s = std::to_string(smallList()), l = std::to_string(largeList());
    if (spread(rep, "BM_PPFOpenWindow", lo, med, hi)) {
        std::printf("\nPPF lists at %s and %s accounts, medians in ms (goals: under 150 ms at 50,000, at most 1.2x of "
                    "5,000)\n",
                    s.c_str(), l.c_str());
        std::printf("%-12s %9s %9s %9s %9s %9s %9s %7s\n", "window", "open sm", "open lg", "list sm", "list lg",
                    "raw sm", "raw lg", "max lg");
    }
    for (int w = 0; w < static_cast<int>(ppfWindows().size()); ++w) {
        auto name = [&](const char* bm, const std::string& n) { return std::string(bm) + "/" + std::to_string(w) + "/" + n; };
        double os = 0, ol = 0, ls = 0, ll = 0, rs = 0, rl = 0, x = 0, maxLarge = 0;
        if (!spread(rep, name("BM_PPFOpenWindow", s), x, os, x) || !spread(rep, name("BM_PPFOpenWindow", l), x, ol, x) ||
            !spread(rep, name("BM_PPFListFirstPage", s), x, ls, x) ||
            !spread(rep, name("BM_PPFListFirstPage", l), x, ll, maxLarge) ||
            !spread(rep, name("BM_PPFRawFirstPage", s), x, rs, x) || !spread(rep, name("BM_PPFRawFirstPage", l), x, rl, x))
            continue;
        std::printf("%-12s %9.2f %9.2f %9.2f %9.2f %9.3f %9.3f %7.2f\n", ppfWindows()[static_cast<std::size_t>(w)].name, os,
                    ol, ls, ll, rs, rl, maxLarge);
        std::printf("%-12s open large/small %s; list large/small %s; list large/raw %s\n", "",
                    kd::bench::ratioText(ol, os, false).c_str(), kd::bench::ratioText(ll, ls, false).c_str(),
                    kd::bench::ratioText(ll, rl).c_str());
    }
    for (int w = 0; w < static_cast<int>(ppfWindows().size()); ++w)
        if (comparePages(gPpfPage[w], gPpfRawPage[w], std::string("PPF ") + ppfWindows()[static_cast<std::size_t>(w)].name))
            rc = 1;
    closeFiles();
    std::error_code ec;
    fs::remove_all(ppfBenchDir(), ec);
    return rc;
}

}  // namespace kd::bench::schemes
