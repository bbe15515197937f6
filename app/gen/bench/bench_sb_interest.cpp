// The savings year-end credit of every running account: the program's
// rebuild (an SBInterestRun over every account, each rebuilt as CalcSBQtrInt
// does after any posting past 31 March) against raw SQLite doing the same
// reads and writes in the same run: each account's facts in one statement
// (ledger start, mark, stored quarters' span, the year's opening, the
// largest transaction number, closing payments, latest move, credits of
// the year), its deposits and withdrawals of the year read, any old credit
// of the year deleted, its quarter rows written (the new one added), the
// 31 March credit inserted and the balance set, a hundred accounts to a
// transaction, the same journal and synchronous settings. Both sides start
// from copies of one agency made by the generator's savings part;
// afterwards their credits, quarters and balances must agree, and each
// side's statements and rows read are counted in one more run.

#include "scheme_bench.h"
#include "statement_trace.h"

#include <agency_generator.h>
#include <gen_context.h>

#include <schemes/sb_interest.h>

#include <kd/data/databases.h>
#include <kd/data/current_agency.h>
#include <kd/data/lanctrl.h>
#include <kd/data/paths.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

long intAccounts() { return kd::bench::sized(2500L, 20L); }
int intRuns() { return kd::bench::sized(5, 1); }
constexpr int kIntBatch = 100;

// The year credited: 1 April 2026 to 31 March 2027, run on 1 April 2027.
dao::Date intYearStart() { return dao::Date::fromYmd(2026, 4, 1); }
dao::Date intYearEnd() { return dao::Date::fromYmd(2027, 3, 31); }
dao::Date intRunDay() { return dao::Date::fromYmd(2027, 4, 1); }

struct IntAgency {
    fs::path dir;
    std::string posFile, progCopy, rawCopy, ratesFile;
    std::vector<std::int32_t> accounts;  // the running ones, in order
    bool made = false;
};

IntAgency& intAgencyState()
{
    static IntAgency a;
    return a;
}

IntAgency& intAgency()
{
    IntAgency& a = intAgencyState();
    if (a.made) return a;
    a.made = true;
    a.dir = fs::temp_directory_path() / ("kd-sbint-bench-" + std::to_string(::getpid()));
    fs::create_directories(a.dir / "agency");
    for (dao::Database* d : {&kd::gdbCommon, &kd::gdbAgent, &kd::gdbPos, &kd::gdbRates})
        if (*d && d->isOpen()) d->close();
    const kd::gen::GeneratedAgency made = kd::gen::CreateGeneratedAgency((a.dir / "agency").string());
    kd::gen::GenOptions opt;
    kd::gen::GenCounts plan, done;
    plan.perScheme = intAccounts();
    dao::ClockScope clock(opt.asOf);
    {
        dao::Recordset c = kd::gdbCommon.openRecordset("SELECT Count(*) FROM LAN_CTRL WHERE Agnt_Agrp = ?",
                                                       dao::RecordsetType::Snapshot, dao::opt::None, {kd::gnDataAgntSno});
        const bool none = c.field(0).value().toLong() == 0;
        c.close();
        if (none) kd::data::modDWLanCtrl::InitGroupLanRows(kd::gnDataAgntSno, kd::gdbCommon);
    }
    // Holders as plain rows: the savings part draws from them.
    std::vector<std::int32_t> clients;
    const long nClients = intAccounts() * 4 / 5 + 1;
    kd::gdbAgent.execute(
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno) "
        "SELECT i, 'Holder ' || printf('%06d', i), 'Holder ' || printf('%06d', i), 0 FROM n",
        dao::opt::FailOnError, {nClients + 1});
    for (std::int32_t i = 2; i <= nClients + 1; ++i) clients.push_back(i);
    std::mt19937 rng(opt.seed);
    kd::gen::GenContext ctx(opt, plan, clients, done, rng);
    kd::gen::GenSB(ctx);
    dao::Recordset rs = kd::gdbPos.openRecordset("SELECT SB_IdNo FROM SB_Main WHERE Status = ? ORDER BY SB_IdNo",
                                                 dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
                                                 {kd::data::rules::AcntStatus::Normal});
    for (; !rs.eof(); rs.moveNext()) a.accounts.push_back(static_cast<std::int32_t>(rs.value("SB_IdNo").toLong()));
    rs.close();
    a.posFile = made.posFile;
    a.ratesFile = kd::gdbRates.name();
    a.progCopy = (a.dir / "prog.QDW").string();
    a.rawCopy = (a.dir / "raw.QDW").string();
    kd::gdbPos.close();
    return a;
}

void copyOver(const std::string& from, const std::string& to)
{
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// What a side sent in one more run apart from the timing (the layer's own
// schema checks left out): statements and the rows they read.
struct SbiSent {
    long statements = 0, rows = 0;
};
SbiSent gSbiProgSent, gSbiRawSent;

SbiSent sbiSentOf(const kd::bench::trace::Recording& rec, const char* side)
{
    // KD_BENCH_SQL=FOLDER keeps each side's statements there, one a line.
    std::FILE* out = nullptr;
    if (const char* dir = std::getenv("KD_BENCH_SQL"); dir && *dir)
        out = std::fopen((std::string(dir) + "/sb-year-credit-" + side + ".sql").c_str(), "w");
    SbiSent n;
    for (const kd::bench::trace::Sent& s : rec.sent) {
        if (kd::bench::trace::layerBookkeeping(s.sql)) continue;
        ++n.statements;
        n.rows += s.rows;
        if (out) std::fprintf(out, "%ld\t%s\n", s.rows, s.sql.c_str());
    }
    if (out) std::fclose(out);
    return n;
}

// A fresh copy of the agency's scheme file, open as the program's.
void sbiProgramCopy(IntAgency& a, dao::Workspace& ws)
{
    if (kd::gdbPos && kd::gdbPos.isOpen()) kd::gdbPos.close();
    copyOver(a.posFile, a.progCopy);
    kd::gdbPos = ws.openDatabase(a.progCopy);
}

// One run over every account: the rates read once.
void sbiProgramCredit(const IntAgency& a)
{
    kd::schemes::sb::SBInterestRun run(kd::gdbPos, kd::gdbRates);
    for (std::size_t s = 0; s < a.accounts.size(); s += kIntBatch)
        // Each batch writes the scheme file alone, as the program's runs over it do.
        dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos}, [&] {
            for (std::size_t i = s; i < std::min(a.accounts.size(), s + kIntBatch); ++i)
                run.rebuild(a.accounts[i], intYearEnd());
        });
}

void BM_SBYearCreditProgram(benchmark::State& state)
{
    IntAgency& a = intAgency();
    if (a.accounts.empty()) {
        state.SkipWithError("the generated agency has no running savings account");
        return;
    }
    dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
    for (auto _ : state) {
        state.PauseTiming();
        sbiProgramCopy(a, ws);
        dao::ClockScope day(intRunDay());
        state.ResumeTiming();
        try {
            sbiProgramCredit(a);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    if (!state.error_occurred() && kd::bench::trace::countingWanted()) {
        // Counted on a copy of its own, left as the timed runs left theirs.
        sbiProgramCopy(a, ws);
        dao::ClockScope day(intRunDay());
        gSbiProgSent = sbiSentOf(kd::bench::trace::recorded([&] { sbiProgramCredit(a); }), "program");
    }
    if (kd::gdbPos && kd::gdbPos.isOpen()) kd::gdbPos.close();
    state.counters["accounts"] = static_cast<double>(a.accounts.size());
}

// ---- raw SQLite -----------------------------------------------------------------

std::int64_t unitsOf(sqlite3_stmt* st, int col)
{
    return sqlite3_column_type(st, col) == SQLITE_NULL ? 0 : std::llround(sqlite3_column_double(st, col) * 10000.0);
}

double moneyOf(std::int64_t units) { return static_cast<double>(units) / 10000.0; }

dao::Date dateOf(sqlite3_stmt* st, int col)
{
    const unsigned char* t = sqlite3_column_text(st, col);
    int y = 0, m = 0, d = 0;
    if (!t || std::sscanf(reinterpret_cast<const char*>(t), "%d-%d-%d", &y, &m, &d) != 3) return {};
    return dao::Date::fromYmd(y, m, d);
}

void bindDate(sqlite3_stmt* st, int idx, dao::Date d)
{
    const std::string s = d.toIso().substr(0, 10);
    sqlite3_bind_text(st, idx, s.c_str(), -1, SQLITE_TRANSIENT);
}

struct RawRate {
    dao::Date from;
    std::int64_t units;
};

// The rate in force on `day` (the last row dated on or before it); -1 before the first.
std::int64_t rawRateOn(const std::vector<RawRate>& rates, dao::Date day)
{
    std::int64_t r = -1;
    for (const RawRate& x : rates)
        if (x.from <= day) r = x.units;
    return r;
}

struct Raw {
    sqlite3* db = nullptr;
    sqlite3* rates = nullptr;  // the rates file, open beside it as the program's is
    sqlite3_stmt *facts = nullptr, *drop = nullptr, *moves = nullptr, *maxId = nullptr, *credit = nullptr,
                 *updQ = nullptr, *insQ = nullptr, *bal = nullptr;
    bool ok = true;
    sqlite3_stmt* prep(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) ok = false;
        return st;
    }
    void step(sqlite3_stmt* st)
    {
        if (sqlite3_step(st) != SQLITE_DONE) ok = false;
        sqlite3_reset(st);
    }
    ~Raw()
    {
        for (sqlite3_stmt* s : {facts, drop, moves, maxId, credit, updQ, insQ, bal}) sqlite3_finalize(s);
        sqlite3_close(db);
        sqlite3_close(rates);
    }
};

// A ledger row of the year: its day, whether it lowers the balance, its amount.
using SbiRawMove = std::tuple<dao::Date, bool, std::int64_t>;

// The first day of the calendar quarter of `d`.
dao::Date sbiRawQuarterStart(dao::Date d) { return dao::Date::fromYmd(d.year(), (d.month() - 1) / 3 * 3 + 1, 1); }

// What the rule reads of the account before its moves, in one statement as
// the program does: where its ledger starts, its rate-change mark, its
// stored quarters' span, the year's opening, the file's largest
// transaction number, its closing payments, its latest move and its credits
// of the year. This side works only running accounts whose ledger starts
// before the year with quarters stored from there on and none past the
// year, unmarked, never paid out, with nothing after it: anything else is
// a failure. A credit of the year already there is dropped, and the largest
// number read again after it.
struct SbiRawFacts {
    std::int64_t opening = 0;
    std::int32_t largest = 0;
    dao::Date maxStart;
};

SbiRawFacts sbiRawFactsOf(Raw& r, std::int32_t id, dao::Date first, dao::Date last)
{
    SbiRawFacts f;
    bindDate(r.facts, 1, first);
    sqlite3_bind_int(r.facts, 2, id);
    bool ok = sqlite3_step(r.facts) == SQLITE_ROW;
    long credits = 0;
    if (ok) {
        const bool edited = sqlite3_column_type(r.facts, 2) != SQLITE_NULL;
        const dao::Date ledgerStart = edited ? dateOf(r.facts, 2).addDays(1) : dateOf(r.facts, 0);
        ok = ledgerStart < first && sqlite3_column_type(r.facts, 4) == SQLITE_NULL &&
             sqlite3_column_int(r.facts, 5) > 0 && dateOf(r.facts, 8) == sbiRawQuarterStart(ledgerStart) &&
             !(dateOf(r.facts, 6) > dao::Date::fromYmd(2027, 1, 1)) && !(dateOf(r.facts, 7) > last) &&
             sqlite3_column_type(r.facts, 9) != SQLITE_NULL && sqlite3_column_int(r.facts, 11) == 0 &&
             (sqlite3_column_type(r.facts, 12) == SQLITE_NULL || !(dateOf(r.facts, 12) > last));
        f.maxStart = dateOf(r.facts, 6);
        f.opening = unitsOf(r.facts, 9);
        f.largest = sqlite3_column_int(r.facts, 10);
        credits = sqlite3_column_int(r.facts, 13);
    }
    if (!ok) r.ok = false;
    sqlite3_reset(r.facts);
    if (credits > 0) {
        sqlite3_bind_int(r.drop, 1, id);
        bindDate(r.drop, 2, first);
        bindDate(r.drop, 3, last);
        r.step(r.drop);
        f.largest = sqlite3_step(r.maxId) == SQLITE_ROW ? sqlite3_column_int(r.maxId, 0) : 0;
        sqlite3_reset(r.maxId);
    }
    return f;
}

std::vector<SbiRawMove> sbiRawYearMoves(Raw& r, std::int32_t id, dao::Date first, dao::Date last)
{
    std::vector<SbiRawMove> moves;
    sqlite3_bind_int(r.moves, 1, id);
    bindDate(r.moves, 2, first);
    bindDate(r.moves, 3, last.addDays(1));
    while (sqlite3_step(r.moves) == SQLITE_ROW) {
        const int type = sqlite3_column_int(r.moves, 1);
        moves.emplace_back(dateOf(r.moves, 0), type == 5 || type == 51, unitsOf(r.moves, 2));
    }
    sqlite3_reset(r.moves);
    return moves;
}

// The year worked out: its credit and each quarter's deposits and withdrawals.
struct SbiRawYear {
    std::int64_t credit = 0;
    std::int64_t depo[4] = {}, wdrl[4] = {};
};

// Each month's lowest balance from the end of its 10th, at the rate of its last day.
SbiRawYear sbiRawCreditOf(const std::vector<SbiRawMove>& moves, std::int64_t balance, const std::vector<RawRate>& rates)
{
    SbiRawYear year;
    __int128 bearing = 0;
    std::int64_t running = balance;
    std::size_t next = 0;
    for (int k = 0; k < 12; ++k) {
        const int y = 2026 + (k >= 9), m = (3 + k) % 12 + 1;
        const dao::Date tenth = dao::Date::fromYmd(y, m, 10);
        const dao::Date monthEnd = (m == 12 ? dao::Date::fromYmd(y + 1, 1, 1) : dao::Date::fromYmd(y, m + 1, 1)).addDays(-1);
        auto apply = [&](std::size_t i) {
            const auto& [day, lowers, amt] = moves[i];
            running += lowers ? -amt : amt;
            (lowers ? year.wdrl : year.depo)[k / 3] += amt;
        };
        for (; next < moves.size() && std::get<0>(moves[next]) <= tenth; ++next) apply(next);
        std::int64_t minimum = running;
        for (; next < moves.size() && std::get<0>(moves[next]) <= monthEnd; ++next) {
            apply(next);
            minimum = std::min(minimum, running);
        }
        const std::int64_t rate = rawRateOn(rates, monthEnd);
        if (rate > 0 && minimum > 0) bearing += static_cast<__int128>(minimum) * rate;
    }
    const __int128 perRupee = static_cast<__int128>(1200) * 10000 * 10000;
    year.credit = bearing < perRupee ? 0 : static_cast<std::int64_t>((2 * bearing + perRupee) / (2 * perRupee)) * 10000;
    return year;
}

// The credit's row on the year's last day under the number after the largest; returns that number.
std::int32_t sbiRawWriteCredit(Raw& r, std::int32_t id, dao::Date last, std::int64_t credit, SbiRawFacts& f)
{
    const std::int32_t creditId = f.largest + 1;
    f.largest = creditId;
    sqlite3_bind_int(r.credit, 1, id);
    sqlite3_bind_int(r.credit, 2, creditId);
    bindDate(r.credit, 3, last);
    sqlite3_bind_double(r.credit, 4, moneyOf(credit));
    r.step(r.credit);
    return creditId;
}

// The year's four quarters rewritten (added past the last stored), the
// credit in the last; returns the year's closing.
std::int64_t sbiRawWriteQuarters(Raw& r, std::int32_t id, std::int64_t balance, const SbiRawYear& year,
                                 std::int32_t creditId, dao::Date maxStart)
{
    for (int q = 0; q < 4; ++q) {
        const dao::Date qStart = dao::Date::fromYmd(q < 3 ? 2026 : 2027, q < 3 ? 4 + 3 * q : 1, 1);
        const dao::Date qEnd = (q < 2 ? dao::Date::fromYmd(2026, 7 + 3 * q, 1)
                                      : q == 2 ? dao::Date::fromYmd(2027, 1, 1) : dao::Date::fromYmd(2027, 4, 1))
                                   .addDays(-1);
        const std::int64_t cr = q == 3 ? year.credit : 0;
        const std::int64_t closing = balance + year.depo[q] - year.wdrl[q] + cr;
        sqlite3_bind_int(r.updQ, 1, q == 3 ? creditId : 0);
        sqlite3_bind_double(r.updQ, 2, moneyOf(balance));
        sqlite3_bind_double(r.updQ, 3, moneyOf(year.depo[q]));
        sqlite3_bind_double(r.updQ, 4, moneyOf(year.wdrl[q]));
        sqlite3_bind_double(r.updQ, 5, moneyOf(cr));
        sqlite3_bind_double(r.updQ, 6, moneyOf(closing));
        sqlite3_bind_int(r.updQ, 7, id);
        bool stored = !(qStart > maxStart);
        if (stored) {
            bindDate(r.updQ, 8, qStart);
            r.step(r.updQ);
            stored = sqlite3_changes(r.db) > 0;
        }
        if (!stored) {
            sqlite3_bind_int(r.insQ, 1, id);
            bindDate(r.insQ, 2, qStart);
            bindDate(r.insQ, 3, qEnd);
            sqlite3_bind_int(r.insQ, 4, q == 3 ? creditId : 0);
            sqlite3_bind_double(r.insQ, 5, moneyOf(balance));
            sqlite3_bind_double(r.insQ, 6, moneyOf(year.depo[q]));
            sqlite3_bind_double(r.insQ, 7, moneyOf(year.wdrl[q]));
            sqlite3_bind_double(r.insQ, 8, moneyOf(cr));
            sqlite3_bind_double(r.insQ, 9, moneyOf(closing));
            r.step(r.insQ);
        }
        balance = closing;
    }
    return balance;
}

void rawYearCredit(Raw& r, std::int32_t id, const std::vector<RawRate>& rates)
{
    const dao::Date first = intYearStart(), last = intYearEnd();
    SbiRawFacts f = sbiRawFactsOf(r, id, first, last);
    const SbiRawYear year = sbiRawCreditOf(sbiRawYearMoves(r, id, first, last), f.opening, rates);
    const std::int32_t creditId = year.credit > 0 ? sbiRawWriteCredit(r, id, last, year.credit, f) : 0;
    const std::int64_t closing = sbiRawWriteQuarters(r, id, f.opening, year, creditId, f.maxStart);
    sqlite3_bind_double(r.bal, 1, moneyOf(closing));
    sqlite3_bind_int(r.bal, 2, id);
    r.step(r.bal);
}

std::vector<RawRate> rawRates(sqlite3* db)
{
    std::vector<RawRate> out;
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Date_efrom, Int_Rate FROM SB_IntRates WHERE Date_efrom IS NOT NULL"
                                   " ORDER BY Date_efrom, rowid",
                               -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out.push_back({dateOf(st, 0), std::llround(sqlite3_column_double(st, 1) * 10000.0)});
        sqlite3_finalize(st);
    }
    return out;
}

// A fresh copy and the rates file opened, as the program's files are before
// its run; false when one does not open.
bool sbiRawOpen(Raw& r, const IntAgency& a)
{
    if (sqlite3_open_v2(a.rawCopy.c_str(), &r.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_open_v2(a.ratesFile.c_str(), &r.rates, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        return false;
    kd::bench::schemes::setLikeLayer(r.db);
    return true;
}

// Raw SQLite's run over every account: the rates read once; false when a step failed.
bool sbiRawCredit(Raw& r, const IntAgency& a)
{
    const std::vector<RawRate> rates = rawRates(r.rates);
    r.facts = r.prep("SELECT m.Start_Date, m.Status, m.BalEdit_Date, m.BalEdit_Amt, m.Rebuild_From,"
                     " (SELECT Count(*) FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo),"
                     " (SELECT Max(Start_Date) FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo),"
                     " (SELECT Max(End_Date) FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo),"
                     " (SELECT Min(Start_Date) FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo),"
                     " (SELECT Open_Bal FROM SB_Quarter WHERE SB_IdNo = m.SB_IdNo AND Start_Date = ?1),"
                     " (SELECT Max(Tran_IdNo) FROM SB_Tran),"
                     " (SELECT Count(*) FROM SB_Tran WHERE SB_IdNo = m.SB_IdNo AND Tran_Type = 51),"
                     " (SELECT Tran_Date FROM SB_Tran WHERE SB_IdNo = m.SB_IdNo AND Tran_Date IS NOT NULL"
                     " AND Tran_Type IN (51, 1, 5) ORDER BY Tran_Date DESC LIMIT 1),"
                     " (SELECT Count(*) FROM SB_Tran WHERE SB_IdNo = m.SB_IdNo AND Tran_Date >= ?1 AND Tran_Type = 11)"
                     " FROM SB_Main AS m WHERE m.SB_IdNo = ?2");
    r.drop = r.prep("DELETE FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = 11 AND Tran_Date >= ? AND Tran_Date <= ?");
    r.moves = r.prep("SELECT Tran_Date, Tran_Type, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ?1"
                     " AND (Tran_Type = 1 OR Tran_Type = 5 OR Tran_Type = 51)"
                     " AND Tran_Date >= ?2 AND Tran_Date < ?3 ORDER BY Tran_Date, Tran_IdNo");
    r.maxId = r.prep("SELECT Max(Tran_IdNo) FROM SB_Tran");
    r.credit = r.prep("INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt, Chk_No, Chk_Date,"
                      " Chk_Bank) VALUES (?, ?, 11, ?, ?, '', NULL, '')");
    r.updQ = r.prep("UPDATE SB_Quarter SET IntCr_TranId = ?, Open_Bal = ?, Depo_Amt = ?, Wdrl_Amt = ?, IntCr_Amt = ?,"
                    " Clos_Bal = ? WHERE SB_IdNo = ? AND Start_Date = ?");
    r.insQ = r.prep("INSERT INTO SB_Quarter (SB_IdNo, Start_Date, End_Date, IntCr_TranId, Open_Bal, Depo_Amt,"
                    " Wdrl_Amt, IntCr_Amt, Clos_Bal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    r.bal = r.prep("UPDATE SB_Main SET Acnt_Bal = ?, Rebuild_From = NULL WHERE SB_IdNo = ?");
    for (std::size_t s = 0; r.ok && s < a.accounts.size(); s += kIntBatch) {
        sqlite3_exec(r.db, "BEGIN", nullptr, nullptr, nullptr);
        for (std::size_t i = s; i < std::min(a.accounts.size(), s + kIntBatch); ++i) rawYearCredit(r, a.accounts[i], rates);
        if (sqlite3_exec(r.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) r.ok = false;
    }
    return r.ok && !rates.empty();
}

void BM_SBYearCreditRaw(benchmark::State& state)
{
    IntAgency& a = intAgency();
    if (a.accounts.empty()) {
        state.SkipWithError("the generated agency has no running savings account");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        copyOver(a.posFile, a.rawCopy);
        auto r = std::make_unique<Raw>();
        const bool opened = sbiRawOpen(*r, a);
        state.ResumeTiming();
        const bool ok = opened && sbiRawCredit(*r, a);
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("raw SQLite could not write the year's credits");
            break;
        }
    }
    if (!state.error_occurred() && kd::bench::trace::countingWanted()) {
        copyOver(a.posFile, a.rawCopy);
        Raw r;
        bool ok = sbiRawOpen(r, a);
        gSbiRawSent = sbiSentOf(kd::bench::trace::recorded([&] { ok = ok && sbiRawCredit(r, a); }), "raw");
        if (!ok) state.SkipWithError("the counted raw run failed");
    }
    state.counters["accounts"] = static_cast<double>(a.accounts.size());
}

// What a side left: each account's credit of 31 March, quarter rows of the year and balance.
std::vector<std::string> intRowsOf(const std::string& file)
{
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    const char* sqls[] = {
        "SELECT 'credit', SB_IdNo, substr(Tran_Date, 1, 10), printf('%.4f', Tran_Amt) FROM SB_Tran WHERE Tran_Type = 11"
        " AND Tran_Date >= '2026-04-01' ORDER BY SB_IdNo, Tran_Date",
        "SELECT 'quarter', SB_IdNo, substr(Start_Date, 1, 10), printf('%.4f %.4f %.4f %.4f %.4f', Open_Bal, Depo_Amt,"
        " Wdrl_Amt, IntCr_Amt, Clos_Bal) FROM SB_Quarter WHERE Start_Date >= '2026-04-01' ORDER BY SB_IdNo, Start_Date",
        "SELECT 'balance', SB_IdNo, '', printf('%.4f', Acnt_Bal) FROM SB_Main ORDER BY SB_IdNo",
    };
    for (const char* sql : sqls) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            out.push_back(std::string("unreadable: ") + sqlite3_errmsg(db));
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string line;
            for (int c = 0; c < 4; ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                line += (c ? " " : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
            out.push_back(std::move(line));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace

BENCHMARK(BM_SBYearCreditProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(intRuns());
BENCHMARK(BM_SBYearCreditRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(intRuns());

namespace kd::bench::schemes {

int SummarySBInterest(const Reporter& reporter)
{
    const Spread p = spreadOf(reporter, "BM_SBYearCreditProgram");
    const Spread r = spreadOf(reporter, "BM_SBYearCreditRaw");
    IntAgency& a = intAgencyState();
    std::error_code ec;
    if (p.runs == 0 || r.runs == 0) {  // filtered out, or one side alone
        if (a.made) fs::remove_all(a.dir, ec);
        return 0;
    }
    std::printf("\nSB year-end credit of %zu running accounts against raw SQLite, %d runs, min / median / max\n",
                a.accounts.size(), p.runs);
    std::printf("program %9.1f %9.1f %9.1f ms\nraw     %9.1f %9.1f %9.1f ms\nmedians' %s\n", p.min, p.median, p.max,
                r.min, r.median, r.max, ratioText(p.median, r.median).c_str());
    const std::vector<std::string> prog = intRowsOf(a.progCopy), raw = intRowsOf(a.rawCopy);
    int rc = 0;
    long credits = 0;
    for (const std::string& l : prog) credits += l.rfind("credit ", 0) == 0 && l.find(" 2027-03-31 ") != std::string::npos;
    if (prog != raw || credits == 0) {
        std::printf("the two sides left different rows (%zu against %zu, %ld credits on 31/03/2027)\n", prog.size(),
                    raw.size(), credits);
        for (std::size_t i = 0, shown = 0; i < std::max(prog.size(), raw.size()) && shown < 5; ++i)
            if (i >= prog.size() || i >= raw.size() || prog[i] != raw[i]) {
                std::printf("  program: %s\n  raw:     %s\n", i < prog.size() ? prog[i].c_str() : "-",
                            i < raw.size() ? raw[i].c_str() : "-");
                ++shown;
            }
        rc = 1;
    } else {
        std::printf("both sides wrote the same %ld credits on 31/03/2027, quarters and balances\n", credits);
    }
    if (gSbiProgSent.statements > 0 && gSbiRawSent.statements > 0) {
        const double n = static_cast<double>(a.accounts.size());
        std::printf("statements / rows read per account: program %.2f / %.2f, raw %.2f / %.2f\n",
                    static_cast<double>(gSbiProgSent.statements) / n, static_cast<double>(gSbiProgSent.rows) / n,
                    static_cast<double>(gSbiRawSent.statements) / n, static_cast<double>(gSbiRawSent.rows) / n);
    }
    fs::remove_all(a.dir, ec);
    return rc;
}

}  // namespace kd::bench::schemes
