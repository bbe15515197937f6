// Daily collection at the size of a large agency.
//
// A month of collection: the dues run up to a month after the generator's
// date (PostDlyRDDues, as the Regular Deposit window makes the dues when it
// opens on a day) and then every due of that month paid on its day through
// the window's posting (DlyRDDepositList::post), against raw SQLite doing
// the same reads and writes, one transaction for the run and one for the
// posting on each side, same journal and synchronous setting. Both start
// from copies of the same generated agency (see scheme_bench.h); afterwards
// both files must hold the same accounts and rows. The program, raw SQLite
// and raw SQLite on a file without the ledger's kept totals run in turns,
// each on a fresh copy, and the ratios are the medians of each turn's own:
// the shared machine's load drifts more between runs than the sides differ.
// The ratio is against the file without the totals; raw firing the totals'
// triggers is shown for what the program's hold saves, and its totals must
// come out as the program's.
// One more run a side, untimed, counts the statements each sent to SQLite.
//
// The Daily Deposit window on the generator's day, driven as the agent does:
// opened (the day's dues listed), Select All, Deselect All, one line ticked
// and left, Select All again and Ok; its opening again, on its own copy, as
// the program opens it: a child window in the main window's area. Against
// raw SQLite, on a copy keeping no ledger totals, reading the day's lines
// with their holders' names and the total, then, in one transaction, paying
// them and reading the list again. KD_BENCH_DLYRD_ACCOUNTS grows the daily
// accounts of the agency's copy to that many first (their rows cloned).
//
// The Accounts Summary and Ledger View windows opened on agencies of 5,000
// and 50,000 accounts (200 and 2,000 when run small), their clients and
// accounts plain rows inserted in bulk, against raw SQLite reading the
// summary's first page, and the ledger's first page and totals (all time
// and the financial year) from the rows, and from the file's kept totals.

#include "cpu_split.h"
#include "list_bench.h"
#include "plain_table.h"
#include "plain_window.h"
#include "scheme_bench.h"
#include "statement_trace.h"

#include <dailyrd/regular_deposit_form.h>
#include <dailyrd/regular_deposits.h>
#include <dailyrd/rules.h>
#include <dailyrd/views.h>
#include <masters/scheme_views.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/paths.h>
#include <kd/data/periods.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/tables.h>
#include <kd/data/databases.h>
#include <testsupport/qtapp.h>
#include <ui/browseview.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <dao/format.h>
#include <dao/dao.h>
#include <dao/rowmap_positions.h>

#include <QApplication>
#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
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


// ---- the agency, grown ------------------------------------------------------

// The daily accounts the copies hold: KD_BENCH_DLYRD_ACCOUNTS, else as generated.
long grownAccounts()
{
    const char* s = std::getenv("KD_BENCH_DLYRD_ACCOUNTS");
    return s && std::atol(s) > 0 && !kd::bench::small() ? std::atol(s) : 0;
}

void rawExec(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string text = err ? err : "sqlite3_exec failed";
        sqlite3_free(err);
        throw std::runtime_error(text + ": " + sql);
    }
}

std::int64_t rawScalar(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    const std::int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return v;
}

// The generated accounts cloned, each clone a new id and its rows new
// numbers, until the file holds `accounts` daily accounts.
void growDailyRD(const std::string& file, long accounts)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    try {
        rawExec(db, "PRAGMA synchronous = OFF");
        rawExec(db, "BEGIN IMMEDIATE");
        const std::int64_t have = rawScalar(db, "SELECT count(*) FROM DlyRD_Main");
        const std::int64_t idSpan = rawScalar(db, "SELECT Max(DlyRD_IdNo) FROM DlyRD_Main");
        const std::int64_t tranSpan = rawScalar(db, "SELECT Max(Tran_Idno) FROM DlyRD_Tran");
        if (have <= 0) throw std::runtime_error("the agency has no daily account to grow from");
        rawExec(db, "CREATE TEMP TABLE gm AS SELECT * FROM DlyRD_Main");
        rawExec(db, "CREATE TEMP TABLE gt AS SELECT * FROM DlyRD_Tran");
        for (std::int64_t k = 1; have * k < accounts; ++k) {
            const std::string left = std::to_string(accounts - have * k);
            rawExec(db, "UPDATE gm SET DlyRD_IdNo = DlyRD_IdNo + " + std::to_string(idSpan));
            rawExec(db, "UPDATE gt SET DlyRD_IdNo = DlyRD_IdNo + " + std::to_string(idSpan) +
                            ", Tran_Idno = Tran_Idno + " + std::to_string(tranSpan));
            rawExec(db, "INSERT INTO DlyRD_Main SELECT * FROM gm ORDER BY DlyRD_IdNo LIMIT " + left);
            rawExec(db, "INSERT INTO DlyRD_Tran SELECT gt.* FROM gt WHERE gt.DlyRD_IdNo IN "
                        "(SELECT DlyRD_IdNo FROM gm ORDER BY DlyRD_IdNo LIMIT " + left + ")");
        }
        rawExec(db, "COMMIT");
        rawExec(db, "ANALYZE");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

// A copy of the generated agency for the daily collection's runs, grown
// once a process when asked, its scheme file brought up to date as the
// program's opening does (the indexes of this release).
std::string dailyAgencyCopy(const std::string& name)
{
    namespace kbs = kd::bench::schemes;
    static const std::string grown = [&] {
        const std::string folder = kbs::freshAgencyCopy("dlyrd-base");
        if (grownAccounts() > 0) growDailyRD(folder + "/" + kbs::generatedAgency().pos, grownAccounts());
        kbs::openAgencyCopy(folder);
        kd::data::DBCreate::UpgradeSchemeFile(kd::gdbPos);
        kbs::closeAgencyFiles();
        return folder;
    }();
    const fs::path to = kbs::schemeBenchDir() / name;
    fs::remove_all(to);
    fs::copy(grown, to);
    for (const auto& e : fs::directory_iterator(to))
        if (const int fd = ::open(e.path().c_str(), O_RDONLY); fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    return to.string();
}

// ---- through the program --------------------------------------------------

void collectByLayer()
{
    const dao::Date upto = monthEnd();
    dao::ClockScope clock(upto);
    PostDlyRDDues(kd::gdbPos, upto);
    // The window's ticks: every open due of the month, paid on its day, read
    // as the posting reads many rows, through a prepared read's positions.
    static const dao::RowMap<DlyRDDepoChange> map = dao::RowMap<DlyRDDepoChange>()
                                                        .add("DlyRD_IdNo", &DlyRDDepoChange::idNo)
                                                        .add("Tran_Idno", &DlyRDDepoChange::tranId)
                                                        .add("Due_Date", &DlyRDDepoChange::tranDate)
                                                        .add("Due_Amt", &DlyRDDepoChange::tranAmt);
    std::vector<DlyRDDepoChange> changes;
    dao::Statement r = kd::gdbPos.prepare(
        "SELECT DlyRD_IdNo, Tran_Idno, Due_Date, Due_Amt FROM DlyRD_Tran WHERE Tran_Type = 1 AND Tran_Amt = 0 "
        "AND Due_Date > ? AND Due_Date <= ? ORDER BY Tran_Idno");
    const std::vector<int> at = dao::positionsIn(map, r);
    for (r.run({kd::gen::DefaultAsOf(), upto}); !r.eof(); r.moveNext()) {
        DlyRDDepoChange& c = changes.emplace_back();
        dao::readAt(map, r, at, c);
        c.received = true;
        c.tranDate = c.tranDate.dateOnly();
    }
    r.reset();
    DlyRDDepositList list(kd::gdbPos, static_cast<std::int32_t>(kd::gnAgntSno));
    list.post(changes);
    gLayerDues = static_cast<long>(changes.size());
}

// Each timed month's processor time: the program's, and raw SQLite's without the kept totals.
kd::bench::cpu::Runs gMonthLayerCpu, gMonthBareCpu;

void BM_DlyRDMonth_Layer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = dailyAgencyCopy("dlyrd-layer");
        kd::bench::schemes::openAgencyCopy(folder);
        state.ResumeTiming();
        const kd::bench::cpu::Clock cpu0 = kd::bench::cpu::Clock::now();
        try {
            collectByLayer();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        gMonthLayerCpu.add(cpu0, kd::bench::cpu::Clock::now());
        state.PauseTiming();
        kd::bench::schemes::closeAgencyFiles();
        gLayerFile = folder + "/" + kd::bench::schemes::generatedAgency().pos;
        state.ResumeTiming();
    }
    if (gLayerDues <= 0) state.SkipWithError("the month has no daily collection due");
    // Counted once, after the first turn.
    if (!state.error_occurred() && kd::bench::trace::countingWanted() && gLayerSent.statements == 0) {
        kd::bench::schemes::openAgencyCopy(dailyAgencyCopy("dlyrd-layer-count"));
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

// The file as the layer has it, and a statement's sub-journal in memory as
// the layer's workspace keeps it: each UPDATE that fires a trigger keeps one,
// and in a temporary file it costs the raw side more than the layer.
sqlite3* openRawDaily(const std::string& file)
{
    sqlite3* raw = kd::bench::schemes::openRawLikeLayer(file);
    sqlite3_exec(raw, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    return raw;
}

// What raw SQLite needs for the month, with the fewest statements that leave
// the same rows: the accounts due read once with their schedules, the
// largest row number once, the dues written 500 a statement and a move an
// account; then the month's dues, their rows and accounts read 500 a
// statement, the dues paid 500 a statement and the balance written once an
// account.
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
    std::optional<std::string> remark;
};
struct DlyRawAccount {
    dao::Date end, forceOB;
    dao::Currency bal;
};

// The accounts due with their schedules.
std::vector<DlyRawPending> dlyRawReadDueAccounts(sqlite3* db, const std::string& uptoIso, const std::string& zero)
{
    // The running accounts named as the file's dues index holds them.
    const std::string sql =
        std::string("SELECT DlyRD_IdNo, Due_Date, Due_Amt, End_Date, Depo_Dur, Init_Amt, IsSun, IsMon, IsTue, IsWed, "
                    "IsThur, IsFri, IsSat, Mnth_Day1, Mnth_Day2, Mnth_Day3, Mnth_Day4, Prd1_dFrom, Prd1_dUpto, Prd1_Amt, "
                    "Prd2_dFrom, Prd2_dUpto, Prd2_Amt, Prd3_dFrom, Prd3_dUpto, Prd3_Amt, Prd4_dFrom, Prd4_dUpto, Prd4_Amt "
                    "FROM DlyRD_Main WHERE Due_Date <= ? AND Due_Date > ? AND (") +
        kd::data::tables::kDlyRDRunningAccounts + ") ORDER BY DlyRD_IdNo";
    Stmt due(db, sql.c_str());
    std::vector<DlyRawPending> accounts;
    due.text(1, uptoIso).text(2, zero);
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
    // The dues kRawChunk a statement: fewer statements run, each one opening
    // the table and its indexes once for many rows.
    const std::string head = "INSERT INTO DlyRD_Tran (DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, "
                             "Tran_Amt, Remark) VALUES ";
    const auto rowsOf = [&](std::size_t n) {
        std::string sql = head;
        for (std::size_t i = 0; i < n; ++i) sql += i ? ", (?, ?, 1, ?, ?, ?, 0, 'Regular Deposit')" : "(?, ?, 1, ?, ?, ?, 0, 'Regular Deposit')";
        return sql;
    };
    Stmt full(db, rowsOf(kRawChunk).c_str());
    struct Due {
        std::int64_t account, id;
        std::string date;
        double amount;
    };
    std::vector<Due> pending;
    const auto flush = [&] {
        if (pending.empty()) return;
        std::unique_ptr<Stmt> part;
        Stmt& st = pending.size() == kRawChunk ? full : *(part = std::make_unique<Stmt>(db, rowsOf(pending.size()).c_str()));
        int k = 0;
        for (const Due& d : pending) {
            st.integer(k + 1, d.account).integer(k + 2, d.id).text(k + 3, d.date).num(k + 4, d.amount).text(k + 5, zero);
            k += 5;
        }
        st.done();
        pending.clear();
    };
    Stmt moved(db, "UPDATE DlyRD_Main SET Due_Date = ?, Due_Amt = ? WHERE DlyRD_IdNo = ?");
    for (const DlyRawPending& p : accounts) {
        dao::Date d = p.due;
        dao::Currency amount = money(p.amt);
        const dao::Date limit = !p.end.isZero() && p.end < upto ? p.end : upto;
        long rows = 0;
        while (d <= limit) {
            pending.push_back({p.id, id++, d.toIso(), amount.toDouble()});
            if (pending.size() == kRawChunk) flush();
            ++rows;
            if (NextDlyRDDue(p.s, d, amount) != DlyRDStep::Moved) throw std::runtime_error("a schedule that cannot move");
        }
        if (rows > 0) moved.text(1, d.toIso()).num(2, amount.toDouble()).integer(3, p.id).done();
    }
    flush();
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
    const std::string rowSql = "SELECT Tran_Idno, Tran_Date, Tran_Amt, Remark FROM DlyRD_Tran WHERE Tran_Idno IN ";
    const std::string acctSql = "SELECT DlyRD_IdNo, End_Date, ForceOB_Date, Acnt_Bal FROM DlyRD_Main WHERE DlyRD_IdNo IN ";
    std::unique_ptr<Stmt> full;
    for (std::size_t at = 0; at < changes.size(); at += kRawChunk) {
        const std::size_t n = std::min(kRawChunk, changes.size() - at);
        if (!full || n != kRawChunk) full = std::make_unique<Stmt>(db, (rowSql + inList(n)).c_str());
        for (std::size_t i = 0; i < n; ++i) full->integer(static_cast<int>(i + 1), changes[at + i].tran);
        while (full->row())
            was[sqlite3_column_int64(full->st, 0)] = {full->dateAt(1), money(sqlite3_column_double(full->st, 2)),
                                                      sqlite3_column_type(full->st, 3) == SQLITE_NULL
                                                          ? std::nullopt
                                                          : std::optional<std::string>(full->textAt(3))};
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
    // A row whose remark changes is written alone; the others kRawChunk a
    // statement, their remark left as it is (rows paid with the remark they
    // were made with).
    Stmt paid(db, "UPDATE DlyRD_Tran SET Tran_Date = ?, Tran_Amt = ?, Remark = ? WHERE Tran_Idno = ?");
    const auto rowsOf = [](std::size_t n) {
        std::string sql = "UPDATE DlyRD_Tran SET Tran_Date = v.column2, Tran_Amt = v.column3 FROM (VALUES ";
        for (std::size_t i = 0; i < n; ++i) sql += i ? ", (?, ?, ?)" : "(?, ?, ?)";
        return sql + ") AS v WHERE DlyRD_Tran.Tran_Idno = v.column1";
    };
    Stmt full(db, rowsOf(kRawChunk).c_str());
    std::vector<const DlyRawChange*> pending;
    const auto flush = [&] {
        if (pending.empty()) return;
        std::unique_ptr<Stmt> part;
        Stmt& st = pending.size() == kRawChunk ? full : *(part = std::make_unique<Stmt>(db, rowsOf(pending.size()).c_str()));
        int k = 0;
        for (const DlyRawChange* c : pending) {
            st.integer(k + 1, c->tran).text(k + 2, c->date.toIso()).num(k + 3, c->amt);
            k += 3;
        }
        st.done();
        pending.clear();
    };
    const auto counts = [](dao::Date d, dao::Date forceOB) { return !d.isZero() && d >= forceOB; };
    for (const DlyRawChange& c : changes) {
        DlyRawAccount& a = acct.at(c.account);
        if (!a.end.isZero() && a.end < c.date) throw std::runtime_error("a due after its account's end");
        const auto w = was.find(c.tran);
        if (w == was.end()) throw std::runtime_error("due missing");
        if (counts(w->second.date, a.forceOB)) a.bal -= w->second.amt;
        if (w->second.remark && *w->second.remark == kDlyRDRegularRemark) {
            pending.push_back(&c);
            if (pending.size() == kRawChunk) flush();
        } else {
            paid.text(1, c.date.toIso()).num(2, c.amt).text(3, kDlyRDRegularRemark).integer(4, c.tran).done();
        }
        if (counts(c.date, a.forceOB)) a.bal += money(c.amt);
    }
    flush();
}

// The changed dues posted as the window posts them, inside the caller's
// transaction: what each was read once, the dues paid, each account's balance
// written once.
void dlyRawPost(sqlite3* db, const std::vector<DlyRawChange>& changes)
{
    std::unordered_map<std::int64_t, DlyRawWas> was;
    std::unordered_map<std::int64_t, DlyRawAccount> acct;
    const std::vector<std::int64_t> order = dlyRawReadPaidAndAccounts(db, changes, was, acct);
    dlyRawPayDues(db, changes, was, acct);
    Stmt bal(db, "UPDATE DlyRD_Main SET Acnt_Bal = ? WHERE DlyRD_IdNo = ?");
    for (std::int64_t a : order) bal.num(1, acct.at(a).bal.toDouble()).integer(2, a).done();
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
    dlyRawPost(db, changes);
    commit.done();
    gRawDues = static_cast<long>(changes.size());
}

// The daily ledger's kept totals and their triggers dropped from a raw copy:
// what the month costs a file without them.
void dropLedgerTotals(sqlite3* db)
{
    std::vector<std::string> triggers;
    {
        Stmt names(db, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, 6) = '_kd_lt'");
        while (names.row()) triggers.push_back(names.textAt(0));
    }
    if (triggers.empty()) throw std::runtime_error("the file keeps no ledger totals to drop");
    for (const std::string& t : triggers) rawExec(db, "DROP TRIGGER " + t);
    rawExec(db, "DROP TABLE IF EXISTS _kd_dlyrd_totals");
    rawExec(db, "DROP TABLE IF EXISTS _kd_dlyrd_spans");
    rawExec(db, "DROP TABLE IF EXISTS _kd_dlyrd_moves");
}

std::string gRawBareFile;

void BM_DlyRDMonth_Raw(benchmark::State& state)
{
    // Arg 1: the file without the ledger's kept totals.
    const bool bare = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        (bare ? gRawBareFile : gRawFile) =
            dailyAgencyCopy(bare ? "dlyrd-raw-bare" : "dlyrd-raw") + "/" + kd::bench::schemes::generatedAgency().pos;
        sqlite3* raw = openRawDaily(bare ? gRawBareFile : gRawFile);
        if (bare) dropLedgerTotals(raw);
        state.ResumeTiming();
        const kd::bench::cpu::Clock cpu0 = kd::bench::cpu::Clock::now();
        try {
            collectByRawSql(raw);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        if (bare) gMonthBareCpu.add(cpu0, kd::bench::cpu::Clock::now());
        state.PauseTiming();
        sqlite3_close(raw);
        state.ResumeTiming();
    }
    if (!state.error_occurred() && !bare && kd::bench::trace::countingWanted() && gRawSent.statements == 0) {
        const std::string file =
            dailyAgencyCopy("dlyrd-raw-count") + "/" + kd::bench::schemes::generatedAgency().pos;
        sqlite3* raw = openRawDaily(file);
        try {
            gRawSent = countOf(kd::bench::trace::recorded([&] { collectByRawSql(raw); }));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        sqlite3_close(raw);
    }
    state.counters["dues"] = static_cast<double>(gRawDues);
}


// ---- the Daily Deposit window ----------------------------------------------

// The window's steps at a run, in ms, and what it listed and posted.
struct DepoSteps {
    double open = 0, selectAll = 0, deselectAll = 0, tick = 0, ok = 0;
    long lines = 0;
    std::string total;
};
std::vector<DepoSteps> gDepoLayer;
std::vector<double> gDepoInArea;  // the opening as a child window
std::vector<double> gDepoListOpen;  // what the opening reads, without the window
std::vector<double> gDepoPlainQt;   // plain Qt's window of the same parts, nothing read
std::vector<double> gDepoRawOpen, gDepoRawOk, gDepoRawPage;
// Ok's processor time each side, in the order run: the posting waits on the
// disk's syncs, whose time moves with the machine's other writes.
kd::bench::cpu::Runs gDepoLayerOkCpu, gDepoRawOkCpu;
long gDepoRawLines = 0;
std::string gDepoLayerFile, gDepoRawFile;

template <class F>
double msOf(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void pressKey(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "");
    QApplication::sendEvent(w, &release);
}

void clickButton(QWidget* form, const char* name)
{
    auto* b = form->findChild<QPushButton*>(name);
    if (!b) throw std::runtime_error(std::string("the window has no ") + name);
    b->click();
}

using kd::bench::PlainParts;
using kd::bench::PlainShown;
PlainParts gPlainParts;

// Plain Qt's window of the same parts: its labels, a date box, two combo
// boxes, a grid of the day's lines, its buttons and the total; its frame as
// the window's opened in the area.
PlainParts plainPartsOf(frmDlyRDDeposit& form)
{
    PlainParts p = kd::bench::plainPartsOf(form, *form.grid());
    p.title = QStringLiteral("Daily Deposit");
    p.edits = QStringList{QStringLiteral("15/12/2026")};
    p.masks = QStringList{QStringLiteral("99/99/9999")};
    p.combos = 2;
    p.total = QStringLiteral("33,33,600.00");
    p.frame = {};
    return p;
}

void BM_DlyRDDepositWindow_Layer(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string folder = dailyAgencyCopy("dlyrd-window-layer");
        kd::bench::schemes::openAgencyCopy(folder);
        DepoSteps steps;
        {
            kd::widgets::ScriptedAnswers answers;
            dao::ClockScope clock(kd::gen::DefaultAsOf());
            std::unique_ptr<frmDlyRDDeposit> form;
            steps.open = msOf([&] {
                form = std::make_unique<frmDlyRDDeposit>();
                form->setAttribute(Qt::WA_DeleteOnClose, false);
                form->show();
                QApplication::processEvents();
            });
            kd::ui::EntryGridModel* m = form->grid()->entryModel();
            steps.lines = m->rowCount();
            if (gPlainParts.headings.isEmpty()) gPlainParts = plainPartsOf(*form);
            // The user's click on the grid or a button takes the focus from the date box.
            form->grid()->setFocus();
            QApplication::processEvents();
            steps.selectAll = msOf([&] { clickButton(form.get(), "cmdSelect"); });
            steps.deselectAll = msOf([&] { clickButton(form.get(), "cmdDeselect"); });
            // The first line not received ticked with Space and left for the next.
            int line = 0;
            while (line + 1 < steps.lines && m->value(line, "Depo_Recv").toBool()) ++line;
            if (line + 1 < steps.lines) {
                form->grid()->setCurrentIndex(m->index(line, m->columnOf("Depo_Recv")));
                steps.tick = msOf([&] {
                    pressKey(form->grid(), Qt::Key_Space);
                    pressKey(form->grid(), Qt::Key_Down);
                });
            }
            clickButton(form.get(), "cmdSelect");
            const kd::bench::cpu::Clock cpu0 = kd::bench::cpu::Clock::now();
            steps.ok = msOf([&] { clickButton(form.get(), "cmdDeposit"); });
            gDepoLayerOkCpu.add(cpu0, kd::bench::cpu::Clock::now());
            steps.total = form->findChild<QLineEdit*>("mhrTotDepo")->text().toStdString();
            if (answers.count() > 0) state.SkipWithError(("the window said: " + answers.last().text).c_str());
            form.reset();
        }
        kd::bench::schemes::closeAgencyFiles();
        gDepoLayerFile = folder + "/" + kd::bench::schemes::generatedAgency().pos;
        gDepoLayer.push_back(steps);
        state.SetIterationTime((steps.open + steps.selectAll + steps.ok) / 1000.0);
    }
    if (!gDepoLayer.empty() && gDepoLayer.back().lines <= 1) state.SkipWithError("the day has no dues to list");
}

// The opening as the program does it: the form put in a frame in the area
// at the size the main window gives it (its title bar, the area's painting
// round it), on a fresh copy.
void BM_DlyRDDepositWindow_InArea(benchmark::State& state)
{
    for (auto _ : state) {
        const std::string folder = dailyAgencyCopy("dlyrd-window-area");
        kd::bench::schemes::openAgencyCopy(folder);
        double ms = 0;
        {
            kd::widgets::ScriptedAnswers answers;
            dao::ClockScope clock(kd::gen::DefaultAsOf());
            QMdiArea& area = kd::bench::childArea();
            QPointer<QMdiSubWindow> frame;
            QPointer<frmDlyRDDeposit> form;
            ms = msOf([&] {
                form = new frmDlyRDDeposit;
                frame = kd::ui::addFramed(&area, form);
                frame->show();
                form->show();
                // The frame's layout after its first showing comes in the next pass.
                QApplication::processEvents();
                QApplication::processEvents();
            });
            if (frame && gPlainParts.frame.isEmpty()) gPlainParts.frame = frame->size();
            const long lines = form ? form->grid()->entryModel()->rowCount() : 0;
            if (answers.count() > 0) state.SkipWithError(("the window said: " + answers.last().text).c_str());
            else if (lines <= 1) state.SkipWithError("the day has no dues to list");
            // The frame takes its form with it.
            delete frame.data();
            QApplication::processEvents();
        }
        kd::bench::schemes::closeAgencyFiles();
        gDepoInArea.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

// Plain Qt's window opened as the program opens the Daily Deposit window,
// in a frame in the area, at the size the program's took there.
void BM_DlyRDDepositWindow_PlainQt(benchmark::State& state)
{
    if (gPlainParts.headings.isEmpty() || gPlainParts.frame.isEmpty()) {
        state.SkipWithError("the window's own runs did not record its parts");
        return;
    }
    for (auto _ : state) {
        const double ms = kd::bench::plainShownMs(gPlainParts, {}, true);
        gDepoPlainQt.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

// What the window reads as it opens, through the data layer with no window:
// the day's dues made, its count and total, and its first page with the
// holders' names, the window's page of lines as raw reads it.
void BM_DlyRDDepositList_Open(benchmark::State& state)
{
    const dao::Date day = kd::gen::DefaultAsOf().dateOnly();
    for (auto _ : state) {
        const std::string folder = dailyAgencyCopy("dlyrd-list-open");
        kd::bench::schemes::openAgencyCopy(folder);
        double ms = 0;
        long lines = 0;
        std::size_t shown = 0;
        try {
            dao::ClockScope clock(kd::gen::DefaultAsOf());
            DlyRDDepoFilter f;
            f.dueDate = day;
            ms = msOf([&] {
                DlyRDDepositList list(kd::gdbPos, kd::gbGroupMode ? static_cast<std::int32_t>(kd::gnAgntSno) : 0);
                list.openDate(day);
                lines = list.tally(f).lines;
                shown = list.rows(f, 0, frmDlyRDDeposit::kShownPage).size();
            });
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        kd::bench::schemes::closeAgencyFiles();
        if (!state.error_occurred() &&
            (lines <= 1 || shown != static_cast<std::size_t>(std::min<long>(lines, frmDlyRDDeposit::kShownPage))))
            state.SkipWithError("the list did not read the day's first page");
        gDepoListOpen.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

// The window makes the day's dues where they are not yet made, as its
// opening asks whether any account has one to make: raw asks the same, and
// the dues are made already.
void dlyRawDuesMade(sqlite3* db, dao::Date day)
{
    const std::string dueSql = std::string("SELECT DlyRD_IdNo FROM DlyRD_Main WHERE Due_Date <= ? AND Due_Date > ? AND (") +
                               kd::data::tables::kDlyRDRunningAccounts + ") LIMIT 1";
    Stmt due(db, dueSql.c_str());
    const std::string zero = dao::Date().toIso();
    due.text(1, day.toIso()).text(2, zero);
    while (due.row()) throw std::runtime_error("the raw side found dues not made yet");
    due.reset();
}

// The day's lines as the window lists them: each due of the day with its
// account and holder, by row, and the total received. The day's rows are
// reached through the due-date index, named: without statistics SQLite
// walks the whole table in row order to spare itself the sort, which costs
// it three times as much.
std::vector<DlyRawChange> dlyRawReadDay(sqlite3* db, dao::Date day, double* received = nullptr)
{
    dlyRawDuesMade(db, day);
    Stmt lines(db, "SELECT T.Tran_Idno, T.DlyRD_IdNo, M.UserDef_AccNo, M.Indv_Sno, M.Start_Date, T.Due_Date, T.Due_Amt, "
                   "T.Tran_Date, T.Tran_Amt, C.Indv_NmPst FROM DlyRD_Tran AS T INDEXED BY DlyRD_Tran__O_DLYRD_TRAN_DUE "
                   "INNER JOIN DlyRD_Main AS M "
                   "ON T.DlyRD_IdNo = M.DlyRD_IdNo LEFT JOIN ag.INDIVIDUAL AS C ON C.Indv_Sno = M.Indv_Sno "
                   "WHERE T.Tran_Type = 1 AND T.Due_Date >= ? AND T.Due_Date < ? AND M.Agnt_Sno = ? ORDER BY T.Tran_Idno");
    lines.text(1, day.toIso()).text(2, day.addDays(1).toIso()).integer(3, kd::gnAgntSno);
    std::vector<DlyRawChange> out;
    double total = 0;
    while (lines.row()) {
        // Each value as it is stored: a number read as text would be formatted first.
        for (int c = 2; c < 10; ++c) {
            if (sqlite3_column_type(lines.st, c) == SQLITE_TEXT)
                benchmark::DoNotOptimize(sqlite3_column_text(lines.st, c));
            else
                benchmark::DoNotOptimize(sqlite3_column_double(lines.st, c));
        }
        const double paid = sqlite3_column_double(lines.st, 8);
        total += paid;
        if (paid <= 0)
            out.push_back({sqlite3_column_int64(lines.st, 1), sqlite3_column_int64(lines.st, 0), lines.dateAt(5),
                           sqlite3_column_double(lines.st, 6)});
    }
    lines.reset();
    if (received) *received = total;
    return out;
}

// What the window puts on screen when it opens, read straight from the
// agency's rows: the day's count and total, and its first page with the
// holders' names. No work table: a plain program could keep the ticks in memory.
// The day's dues are known made first, as the window's opening asks. One
// pass over the day's lines gives the count, the total and which lines come
// first; only the window's first page of them is then read whole, with their
// names: a page sorted out of the whole day in SQL reads every line's account
// and holder a second time.
void dlyRawFirstPage(sqlite3* db, dao::Date day, PlainShown* shown = nullptr)
{
    constexpr std::size_t kPage = frmDlyRDDeposit::kShownPage;
    dlyRawDuesMade(db, day);
    const std::string from = " FROM DlyRD_Tran AS T INDEXED BY DlyRD_Tran__O_DLYRD_TRAN_DUE INNER JOIN DlyRD_Main AS M "
                             "ON T.DlyRD_IdNo = M.DlyRD_IdNo ";
    const std::string where = " WHERE T.Tran_Type = 1 AND T.Due_Date >= ? AND T.Due_Date < ? AND M.Agnt_Sno = ?";
    const std::string tallySql = "SELECT T.Tran_Idno, T.Tran_Amt" + from + where;
    Stmt tally(db, tallySql.c_str());
    tally.text(1, day.toIso()).text(2, day.addDays(1).toIso()).integer(3, kd::gnAgntSno);
    std::vector<std::int64_t> ids;
    double total = 0;
    while (tally.row()) {
        ids.push_back(sqlite3_column_int64(tally.st, 0));
        total += sqlite3_column_double(tally.st, 1);
    }
    benchmark::DoNotOptimize(ids.size());
    benchmark::DoNotOptimize(total);
    if (shown) {
        shown->lines = static_cast<int>(ids.size());
        shown->total = QString::number(total, 'f', 2);
    }
    const std::size_t first = std::min(kPage, ids.size());
    std::partial_sort(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(first), ids.end());
    if (first == 0) return;
    const std::string pageSql = "SELECT T.Tran_Idno, T.DlyRD_IdNo, M.UserDef_AccNo, M.Indv_Sno, M.Start_Date, T.Due_Date, "
                                "T.Due_Amt, T.Tran_Date, T.Tran_Amt, C.Indv_NmPst FROM DlyRD_Tran AS T INNER JOIN DlyRD_Main AS M "
                                "ON T.DlyRD_IdNo = M.DlyRD_IdNo LEFT JOIN ag.INDIVIDUAL AS C ON C.Indv_Sno = M.Indv_Sno "
                                "WHERE T.Tran_Idno IN " + inList(first) + " ORDER BY T.Tran_Idno";
    Stmt page(db, pageSql.c_str());
    for (std::size_t i = 0; i < first; ++i) page.integer(static_cast<int>(i) + 1, ids[i]);
    while (page.row()) {
        if (!shown) {
            for (int c = 2; c < 10; ++c) benchmark::DoNotOptimize(sqlite3_column_text(page.st, c));
            continue;
        }
        QStringList cells;
        for (int c = 2; c < 10; ++c) cells << kd::bench::plainCellText(page.st, c);
        shown->page.push_back(std::move(cells));
    }
}

void BM_DlyRDDepositWindow_Raw(benchmark::State& state)
{
    const dao::Date day = kd::gen::DefaultAsOf().dateOnly();
    for (auto _ : state) {
        const std::string folder = dailyAgencyCopy("dlyrd-window-raw");
        gDepoRawFile = folder + "/" + kd::bench::schemes::generatedAgency().pos;
        sqlite3* db = openRawDaily(gDepoRawFile);
        std::vector<DlyRawChange> changes;
        double open = 0, ok = 0;
        try {
            rawExec(db, "ATTACH '" + folder + "/" + kd::bench::schemes::generatedAgency().agent + "' AS ag");
            kd::bench::rawPageCache(db);
            // The best raw way to the same rows keeps no totals (as the month's
            // bare side): the triggers would cost raw each row they fire on,
            // where the program holds them and moves them once.
            dropLedgerTotals(db);
            double received = 0;
            gDepoRawPage.push_back(msOf([&] { dlyRawFirstPage(db, day); }));
            open = msOf([&] { changes = dlyRawReadDay(db, day, &received); });
            benchmark::DoNotOptimize(received);
            const kd::bench::cpu::Clock cpu0 = kd::bench::cpu::Clock::now();
            ok = msOf([&] {
                Stmt begin(db, "BEGIN IMMEDIATE"), commit(db, "COMMIT");
                begin.done();
                dlyRawPost(db, changes);
                commit.done();
                // The list shown again, as Ok leaves it.
                benchmark::DoNotOptimize(dlyRawReadDay(db, day));
            });
            gDepoRawOkCpu.add(cpu0, kd::bench::cpu::Clock::now());
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        sqlite3_close(db);
        gDepoRawOpen.push_back(open);
        gDepoRawOk.push_back(ok);
        gDepoRawLines = static_cast<long>(changes.size());
        state.SetIterationTime((open + ok) / 1000.0);
    }
}

// Raw SQLite and plain Qt opening what the window shows: the day's count,
// total and first page read straight from the rows, shown in plain Qt's
// window of the same parts in a frame in the area, as the program opens its
// own, on a fresh copy.
std::vector<double> gDepoRawShown;
void BM_DlyRDDepositWindow_RawShown(benchmark::State& state)
{
    if (gPlainParts.headings.isEmpty() || gPlainParts.frame.isEmpty()) {
        state.SkipWithError("the window's own runs did not record its parts");
        return;
    }
    const dao::Date day = kd::gen::DefaultAsOf().dateOnly();
    for (auto _ : state) {
        const std::string folder = dailyAgencyCopy("dlyrd-window-raw-shown");
        sqlite3* db = openRawDaily(folder + "/" + kd::bench::schemes::generatedAgency().pos);
        double ms = 0;
        PlainShown shown;
        try {
            rawExec(db, "ATTACH '" + folder + "/" + kd::bench::schemes::generatedAgency().agent + "' AS ag");
            kd::bench::rawPageCache(db);
            ms = kd::bench::plainShownMs(gPlainParts, [&] {
                dlyRawFirstPage(db, day, &shown);
                return &shown;
            }, true);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        sqlite3_close(db);
        if (!state.error_occurred() && (shown.lines <= 1 || shown.page.empty()))
            state.SkipWithError("raw SQLite read no first page");
        gDepoRawShown.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
}

double medianOf(std::vector<double> v)
{
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::string> contentOf(const std::string& file)
{
    return kd::bench::rowsOf(file, {"SELECT DlyRD_IdNo, Due_Date, Due_Amt, Acnt_Bal FROM DlyRD_Main ORDER BY DlyRD_IdNo",
                                    "SELECT DlyRD_IdNo, Tran_Idno, Tran_Type, Due_Date, Due_Amt, Tran_Date, Tran_Amt, "
                                    "Remark FROM DlyRD_Tran ORDER BY Tran_Idno"});
}

// The ledger's kept totals as the file holds them after the month.
std::vector<std::string> keptTotalsOf(const std::string& file)
{
    return kd::bench::rowsOf(file, {"SELECT Agnt, Accounts, Opening FROM _kd_dlyrd_totals ORDER BY Agnt",
                                    "SELECT Agnt, Lo, Hi, Last, Depo, Wdrl, TailDepo, TailWdrl FROM _kd_dlyrd_moves "
                                    "ORDER BY Agnt, Lo, Hi"});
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
// The ledger view with Financial Year Wise ticked: the year of the clock's day.
kd::ui::BrowseWindow* ledgerViewOfYear()
{
    kd::ui::BrowseWindow* w = newDlyRDLedgerView();
    auto* year = w->findChild<QCheckBox*>("chkFinYr");
    if (!year) throw std::logic_error("the ledger view has no Financial Year Wise box");
    year->setChecked(true);
    return w;
}

const Window kWindows[] = {
    {"AccountsSummary", [] { return newDlyRDAccountView(); }},
    {"LedgerView", [] { return newDlyRDLedgerView(); }},
    {"LedgerViewFinYear", ledgerViewOfYear},
};
constexpr int kWindowCount = static_cast<int>(sizeof(kWindows) / sizeof(kWindows[0]));
// The day the list agencies' rows run up to.
dao::Date listDay() { return dao::Date::fromYmd(2026, 12, 16); }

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

// The ledger view's totals line as shown: opening, deposits, withdrawals.
using LedgerTotals = std::vector<std::string>;
std::map<std::pair<int, long>, LedgerTotals>& programTotals()
{
    static std::map<std::pair<int, long>, LedgerTotals> t;
    return t;
}
std::map<std::pair<int, long>, LedgerTotals>& rawTotals()
{
    static std::map<std::pair<int, long>, LedgerTotals> t;
    return t;
}
LedgerTotals shownTotals(QWidget* w)
{
    LedgerTotals out;
    for (const char* box : {"txtOB", "txtDepo", "txtWdrl"}) {
        auto* e = w->findChild<QLineEdit*>(box);
        out.push_back(e ? e->text().toStdString() : std::string("?"));
    }
    return out;
}

// The window opened and shown with its first page, as the menu opens it.
void BM_DlyRDOpenWindow(benchmark::State& state)
{
    const Window& win = kWindows[state.range(0)];
    const long accounts = state.range(1);
    kd::widgets::ScriptedAnswers answers;
    dao::ClockScope clock(listDay());
    useListAgency(accounts);
    const ListPick model = [](QWidget* w) { return static_cast<kd::ui::BrowseWindow*>(w)->model(); };
    timeOpening(
        state, [&] { return static_cast<QWidget*>(win.open()); }, accounts,
        [&](QWidget* w) {
            if (state.range(0) == 0) programPages()[accounts] = keysOf(*model(w), kFirstPage);
            if (state.range(0) > 0) programTotals()[{static_cast<int>(state.range(0)), accounts}] = shownTotals(w);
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
    dao::ClockScope clock(listDay());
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

// Raw SQLite reading what the ledger view shows: its first page of lines
// with their holders and the totals of every line, each line worked out from
// the rows by the covering index by account, kind and date. All time (0) or
// the financial year of the list's day (1); 2 reads every row's kept
// all-time totals instead of the rows, as the file keeps them, and the
// accounts whose client is gone counted again only when a file's mark of
// them moved, as the program keeps them; 3 is the
// least any reading of the rows does: the year's deposits summed in one
// pass over the index, no account read; 4 the year's first page from the
// rows and its totals from the file's kept ones (every list account's
// forced day lies before the year's end, so none is read from its rows).
enum RawLedger { kRawAllTime, kRawFinYear, kRawKeptTotals, kRawYearsRows, kRawKeptYear };

std::string rawLedgerLines(bool finYear)
{
    // :1 agent, :2 from, :3 upto, :4 zero date, :5 last day.
    const std::string moved = "Coalesce((SELECT Sum(t.Tran_Amt) FROM DlyRD_Tran AS t WHERE t.DlyRD_IdNo = a.DlyRD_IdNo "
                              "AND t.Tran_Type = %K AND t.Tran_Date >= %F AND t.Tran_Date %U), 0)";
    const auto sum = [&](int kind, const std::string& from, const std::string& upto) {
        std::string m = moved;
        m.replace(m.find("%K"), 2, std::to_string(kind));
        m.replace(m.find("%F"), 2, from);
        m.replace(m.find("%U"), 2, upto);
        return m;
    };
    if (!finYear)
        return "SELECT a.DlyRD_IdNo AS Id, c.Indv_NmPst AS Holder, a.UserDef_AccNo AS UserDef, a.ForceOB_Date AS ObDate, "
               "Coalesce(a.ForceOB_Amt, 0) AS Ob, " + sum(1, "Coalesce(a.ForceOB_Date, ?4)", "<= ?5") + " AS Dp, " +
               sum(5, "Coalesce(a.ForceOB_Date, ?4)", "<= ?5") + " AS Wd FROM DlyRD_Main AS a INNER JOIN ag.INDIVIDUAL AS c "
               "ON c.Indv_Sno = a.Indv_Sno WHERE a.Agnt_Sno = ?1";
    // A forced day inside the year opens it; else the year opens on its
    // first day at what was moved before it, from the forced day when that
    // came earlier, else from the start (or the zero date).
    const std::string in = "(a.ForceOB_Date IS NOT NULL AND a.ForceOB_Date >= ?2 AND a.ForceOB_Date <= ?3)";
    const std::string before = "(a.ForceOB_Date IS NOT NULL AND a.ForceOB_Date < ?2)";
    const std::string open = "(CASE WHEN " + in + " THEN a.ForceOB_Date ELSE ?2 END)";
    const std::string base = "(CASE WHEN " + before + " THEN a.ForceOB_Date WHEN a.ForceOB_Date IS NOT NULL THEN "
                             "Coalesce(a.Start_Date, ?4) ELSE ?4 END)";
    return "SELECT a.DlyRD_IdNo AS Id, c.Indv_NmPst AS Holder, a.UserDef_AccNo AS UserDef, " + open + " AS ObDate, "
           "(CASE WHEN " + in + " THEN Coalesce(a.ForceOB_Amt, 0) ELSE (CASE WHEN " + before +
           " THEN Coalesce(a.ForceOB_Amt, 0) ELSE 0 END) + " + sum(1, base, "< ?2") + " - " + sum(5, base, "< ?2") +
           " END) AS Ob, " + sum(1, open, "<= ?3") + " AS Dp, " + sum(5, open, "<= ?3") +
           " AS Wd FROM DlyRD_Main AS a INNER JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno WHERE a.Agnt_Sno = ?1";
}

void rawBindLedger(sqlite3_stmt* st)
{
    // The year Financial Year Wise opens on: that of the list's day.
    const std::optional<int> first = kd::data::finYearOfLabel(kd::data::finYearLabel(listDay()));
    const std::optional<kd::data::Period> year = kd::data::finYearPeriod(*first);
    sqlite3_bind_int(st, 1, kd::gnAgntSno);
    sqlite3_bind_text(st, 2, year->first.toIso().c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, year->last.toIso().c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, dao::Date().toIso().c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, dao::Date::fromYmdHms(9999, 12, 31, 23, 59, 59).toIso().c_str(), -1, SQLITE_TRANSIENT);
}

// Money summed in whole ten-thousandths, shown as the view shows it.
std::string rawMoneyText(double v)
{
    return kd::data::modLibMisc::FormatIndian(dao::Variant(dao::Currency::fromDouble(v)), kd::masters::kViewMoney);
}

void BM_DlyRDRawLedger(benchmark::State& state)
{
    const auto how = static_cast<RawLedger>(state.range(0));
    const long accounts = state.range(1);
    useListAgency(accounts);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(kd::gdbPos.name().c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("cannot open the scheme file");
        return;
    }
    rawExec(db, "ATTACH '" + kd::gdbAgent.name() + "' AS ag");
    kd::bench::rawPageCache(db);
    const std::string lines = rawLedgerLines(how == kRawFinYear || how == kRawKeptYear);
    const std::string page = lines + " ORDER BY a.DlyRD_IdNo LIMIT " + std::to_string(kFirstPage);
    std::string totals = "SELECT count(*), Coalesce(Sum(Ob), 0), Coalesce(Sum(Dp), 0), Coalesce(Sum(Wd), 0) FROM (" + lines + ")";
    // The kept ones read with the two files' marks of what could change
    // which accounts have their client (see gone below).
    const std::string marks = ", (SELECT N FROM _kd_holder_marks WHERE Tbl = 'DlyRD_Main'), "
                              "(SELECT N FROM ag._kd_holder_marks WHERE Tbl = 'INDIVIDUAL')";
    if (how == kRawKeptTotals)
        totals = "SELECT Accounts, Opening / 10000.0, (SELECT Sum(Depo) FROM _kd_dlyrd_moves WHERE Agnt = ?1) / 10000.0, "
                 "(SELECT Sum(Wdrl) FROM _kd_dlyrd_moves WHERE Agnt = ?1) / 10000.0" + marks + " FROM _kd_dlyrd_totals "
                 "WHERE Agnt = ?1 "
                 "AND NOT EXISTS (SELECT 1 FROM _kd_dlyrd_totals_doubt) AND ?2 IS NOT NULL AND ?3 IS NOT NULL "
                 "AND ?4 IS NOT NULL AND ?5 IS NOT NULL";
    if (how == kRawKeptYear)
        totals = "SELECT (SELECT Sum(Accounts) FROM _kd_dlyrd_totals WHERE Agnt = ?1), "
                 "((SELECT Sum(Opening) FROM _kd_dlyrd_totals WHERE Agnt = ?1) + Sum(CASE WHEN Hi <= ?2 THEN Depo - Wdrl "
                 "ELSE 0 END)) / 10000.0, Sum(CASE WHEN Lo = ?2 THEN Depo - TailDepo ELSE 0 END) / 10000.0, "
                 "Sum(CASE WHEN Lo = ?2 THEN Wdrl - TailWdrl ELSE 0 END) / 10000.0" + marks + " FROM _kd_dlyrd_moves "
                 "WHERE Agnt = ?1 AND NOT EXISTS (SELECT 1 FROM _kd_dlyrd_totals_doubt) AND EXISTS (SELECT 1 FROM "
                 "_kd_dlyrd_spans WHERE Lo = ?2) AND NOT EXISTS (SELECT 1 FROM DlyRD_Main WHERE Agnt_Sno = ?1 AND "
                 "ForceOB_Date > ?3) AND ?4 IS NOT NULL AND ?5 IS NOT NULL HAVING count(*) > 0";
    if (how == kRawYearsRows)
        totals = "SELECT 0, 0, Coalesce(Sum(Tran_Amt), 0), 0 FROM DlyRD_Tran WHERE Tran_Type = 1 AND Tran_Date >= ?2 AND "
                 "Tran_Date <= ?3 AND ?1 IS NOT NULL AND ?4 IS NOT NULL AND ?5 IS NOT NULL";
    const bool kept = how == kRawKeptTotals || how == kRawKeptYear;
    // The accounts not listed, their client gone: every account read against
    // the clients, so kept from one reading to the next (as the program keeps
    // its set) while neither file's mark has moved.
    struct Gone {
        std::int64_t accounts = 0, clients = 0;
        long count = 0;
        bool found = false;
    };
    static std::map<std::string, Gone> gone;
    const char* goneSql = "SELECT count(*) FROM DlyRD_Main AS a LEFT JOIN ag.INDIVIDUAL AS c ON c.Indv_Sno = a.Indv_Sno "
                          "WHERE a.Agnt_Sno = ? AND c.Indv_Sno IS NULL";
    long listed = 0, counted = 0;
    double sums[3] = {0, 0, 0};
    try {
        // Prepared once, as a program keeps its statements between readings.
        Stmt p(db, page.c_str());
        Stmt t(db, totals.c_str());
        Stmt g(db, goneSql);
        for (auto _ : state) {
            listed = 0;
            if (how != kRawYearsRows) {
                rawBindLedger(p.st);
                while (p.row()) {
                    for (int c = 0; c < sqlite3_column_count(p.st); ++c)
                        benchmark::DoNotOptimize(sqlite3_column_type(p.st, c) == SQLITE_TEXT ? 0.0 : sqlite3_column_double(p.st, c));
                    benchmark::DoNotOptimize(sqlite3_column_text(p.st, 1));
                    ++listed;
                }
                p.reset();
            }
            rawBindLedger(t.st);
            if (!t.row()) {
                state.SkipWithError("the file keeps no ledger totals to read");
                break;
            }
            counted = static_cast<long>(sqlite3_column_int64(t.st, 0));
            for (int c = 0; c < 3; ++c) sums[c] = sqlite3_column_double(t.st, c + 1);
            if (kept) {
                Gone& k = gone[kd::gdbPos.name()];
                const bool marked = sqlite3_column_type(t.st, 4) != SQLITE_NULL && sqlite3_column_type(t.st, 5) != SQLITE_NULL;
                const std::int64_t a = sqlite3_column_int64(t.st, 4), c = sqlite3_column_int64(t.st, 5);
                if (!marked || !k.found || k.accounts != a || k.clients != c) {
                    g.integer(1, kd::gnAgntSno);
                    g.row();
                    k = {a, c, static_cast<long>(sqlite3_column_int64(g.st, 0)), marked};
                    g.reset();
                }
                counted -= k.count;
            }
            t.reset();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    sqlite3_close(db);
    if (how != kRawYearsRows && (listed != std::min<long>(kFirstPage, accounts) || counted != accounts))
        state.SkipWithError("raw SQLite listed a short page or counted other accounts");
    if (how != kRawYearsRows)
        rawTotals()[{how, accounts}] = {rawMoneyText(sums[0]), rawMoneyText(sums[1]), rawMoneyText(sums[2])};
    state.counters["deposits"] = sums[1];
}

void rawLedgerArgs(benchmark::internal::Benchmark* b)
{
    for (int how : {kRawAllTime, kRawFinYear, kRawKeptTotals, kRawYearsRows, kRawKeptYear})
        for (long n : {smallSize(), largeSize()}) b->Args({how, n});
}

void windowArgs(benchmark::internal::Benchmark* b) { windowSizeArgs(b, kWindowCount); }

// KD_BENCH_MONTH_TURNS sets how many turns the month takes, one for a
// profile of a single run a side.
int monthTurns()
{
    if (const char* t = std::getenv("KD_BENCH_MONTH_TURNS"); t && std::atoi(t) > 0) return std::atoi(t);
    return kd::bench::sized(9, 1);
}

}  // namespace

// The month's three sides in turns, a run each a turn.
const bool kMonthTurnsRegistered = [] {
    for (int i = 0; i < monthTurns(); ++i) {
        benchmark::RegisterBenchmark("BM_DlyRDMonth_Layer", BM_DlyRDMonth_Layer)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
        for (int bare : {0, 1})
            benchmark::RegisterBenchmark("BM_DlyRDMonth_Raw", BM_DlyRDMonth_Raw)
                ->Arg(bare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
    return true;
}();
// The window and raw SQLite in turns, a run each: Ok waits on the disk,
// whose load moves over a minute more than the two sides differ.
const bool gDepoPairs = [] {
    kd::bench::registerPairs("BM_DlyRDDepositWindow_Layer", BM_DlyRDDepositWindow_Layer, "BM_DlyRDDepositWindow_Raw",
                             BM_DlyRDDepositWindow_Raw, kd::bench::sized(5, 1), true);
    // The opening so too; raw's plain window is made of the parts the window's runs found.
    kd::bench::registerPairs("BM_DlyRDDepositWindow_InArea", BM_DlyRDDepositWindow_InArea,
                             "BM_DlyRDDepositWindow_RawShown", BM_DlyRDDepositWindow_RawShown, kd::bench::sized(5, 1), true);
    return true;
}();
BENCHMARK(BM_DlyRDDepositWindow_PlainQt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(kd::bench::sized(5, 1));
BENCHMARK(BM_DlyRDDepositList_Open)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(kd::bench::sized(5, 1));
BENCHMARK(BM_DlyRDOpenWindow)->Apply(windowArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(7, 1));
BENCHMARK(BM_DlyRDListFirstPage)->Apply(windowArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(7, 1));
BENCHMARK(BM_DlyRDRawLedger)->Apply(rawLedgerArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(7, 1));
BENCHMARK(BM_DlyRDRawFirstPage)->Arg(smallSize())->Arg(largeSize())->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(kd::bench::sized(7, 1));

namespace kd::bench::schemes {

int SummaryDailyRD(const Reporter& reporter)
{
    int rc = 0;
    // The baseline is raw SQLite on a file without the kept totals: the
    // program keeps them as well, so this is the harder side to meet. Raw
    // firing the totals' triggers row by row is shown beside it only as the
    // cost the program's hold avoids, not as a baseline.
    const Spread layer = spreadOf(reporter, "BM_DlyRDMonth_Layer"), bare = spreadOf(reporter, "BM_DlyRDMonth_Raw/1");
    if (layer.median > 0 && bare.median > 0) {
        std::printf("\ndaily collection, a month's dues run and posting (%ld dues) / raw SQLite without the ledger's kept "
                    "totals (target: at most 1.2)\n",
                    gLayerDues);
        const bool same = gLayerDues == gRawDues && contentOf(gRawBareFile) == contentOf(gLayerFile);
        if (printSideBySide(layer, bare, same, reporter.pairedRatio("BM_DlyRDMonth_Layer", "BM_DlyRDMonth_Raw/1")) != 0)
            rc = 1;
        kd::bench::cpu::print(gMonthLayerCpu, gMonthBareCpu);
        const Spread fired = spreadOf(reporter, "BM_DlyRDMonth_Raw/0");
        if (fired.median > 0) {
            std::printf("  raw firing the kept totals' triggers a row at a time (no baseline: the program moves them once "
                        "a posting): min %8.1f  median %8.1f  max %8.1f ms\n",
                        fired.min, fired.median, fired.max);
            const bool rowsSame = contentOf(gRawFile) == contentOf(gLayerFile);
            const bool keptSame = keptTotalsOf(gRawFile) == keptTotalsOf(gLayerFile);
            std::printf("  it wrote the same rows: %s; its kept totals are the program's: %s\n", rowsSame ? "yes" : "NO",
                        keptSame ? "yes" : "NO");
            if (!rowsSame || !keptSame) rc = 1;
        }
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
    if (!gDepoLayer.empty() && !gDepoRawOpen.empty()) {
        const auto layerMedian = [](double DepoSteps::*step) {
            std::vector<double> v;
            for (const DepoSteps& d : gDepoLayer) v.push_back(d.*step);
            return medianOf(v);
        };
        const double open = layerMedian(&DepoSteps::open), rawOpen = medianOf(gDepoRawOpen);
        std::printf("\nDaily Deposit window on %s, %ld lines (raw: %ld to pay), medians of %zu runs (targets: at most "
                    "1.2x raw, a click under 150 ms)\n",
                    kd::gen::DefaultAsOf().toDmy().c_str(), gDepoLayer.back().lines, gDepoRawLines, gDepoLayer.size());
        // The two sides ran in turns: each run's ratio to raw's beside it.
        const auto paired = [&](const char* what, const std::vector<double>& program, const std::vector<double>& raw) {
            const double r = kd::bench::cpu::pairedRatio(program, raw);
            std::printf("  %-13s program %9.2f ms   raw %9.2f ms   pairs' %s\n", what, medianOf(program), medianOf(raw),
                        kd::bench::ratioText(r, 1.0).c_str());
            if (r > kd::bench::kRatioGoal && !kd::bench::small()) rc = 1;
        };
        const auto click = [&](const char* what, double program) {
            const bool fine = program < 150;
            std::printf("  %-13s program %9.2f ms  %s\n", what, program, fine ? "ok" : "OVER");
            if (!fine && !kd::bench::small()) rc = 1;
        };
        // The program's own way in, a child of the main window, beside raw
        // SQLite reading what it shows and plain Qt showing that the same way.
        if (!gDepoInArea.empty() && !gDepoRawShown.empty())
            paired("open", gDepoInArea, gDepoRawShown);
        else
            std::printf("  %-13s (not run)\n", "open");
        std::printf("  %-13s (program: the window opened as a child window in the main window's area; raw: SQLite's "
                    "count, total and first page shown in plain Qt's window of the same parts there)\n", "");
        std::printf("  %-13s the window opened on its own, not in the area %9.2f ms\n", "", open);
        // What raw SQLite alone takes: the window shows the count, total and first page.
        if (!gDepoRawPage.empty())
            std::printf("  %-13s raw SQLite alone reading the count, the total and the first page %9.2f ms (every line, "
                        "as Ok needs them: %.2f ms)\n",
                        "", medianOf(gDepoRawPage), rawOpen);
        // The rest is the window's own: making its boxes and grid, its frame, its painting.
        if (!gDepoListOpen.empty() && !gDepoRawPage.empty())
            std::printf("  %-13s the list alone %9.2f ms (the same reading through the data layer, no window): %s\n", "",
                        medianOf(gDepoListOpen), kd::bench::ratioText(medianOf(gDepoListOpen), medianOf(gDepoRawPage)).c_str());
        if (!gDepoPlainQt.empty() && !gDepoInArea.empty() && !gDepoListOpen.empty())
            std::printf("  %-13s plain Qt's window of the same parts in the area, nothing read %9.2f ms (the program's window less its "
                        "list: %.2f ms; both framed %d x %d)\n",
                        "", medianOf(gDepoPlainQt), medianOf(gDepoInArea) - medianOf(gDepoListOpen),
                        gPlainParts.frame.width(), gPlainParts.frame.height());
        click("Select All", layerMedian(&DepoSteps::selectAll));
        click("Deselect All", layerMedian(&DepoSteps::deselectAll));
        click("a tick", layerMedian(&DepoSteps::tick));
        // Raw's file keeps no ledger totals (see BM_DlyRDDepositWindow_Raw).
        std::vector<double> layerOk;
        for (const DepoSteps& d : gDepoLayer) layerOk.push_back(d.ok);
        paired("Ok", layerOk, gDepoRawOk);
        kd::bench::cpu::print(gDepoLayerOkCpu, gDepoRawOkCpu);
        std::printf("  total after Ok: %s\n", gDepoLayer.back().total.c_str());
        const bool same = contentOf(gDepoLayerFile) == contentOf(gDepoRawFile);
        std::printf("  both sides wrote the same rows: %s\n", same ? "yes" : "NO");
        if (!same) rc = 1;
    }
    const std::string s = std::to_string(smallSize()), l = std::to_string(largeSize());
    std::printf("\ndaily collection windows at %s and %s accounts (targets: < 150 ms and at most 1.2x)\n", s.c_str(), l.c_str());
    for (int w = 0; w < kWindowCount; ++w) {
        const Spread a = spreadOf(reporter, "BM_DlyRDOpenWindow/" + std::to_string(w) + "/" + s);
        const Spread b = spreadOf(reporter, "BM_DlyRDOpenWindow/" + std::to_string(w) + "/" + l);
        if (a.median <= 0 || b.median <= 0) continue;
        std::printf("  %-16s open %8.2f / %8.2f / %8.2f ms   %8.2f / %8.2f / %8.2f ms  %.2fx  %s\n", kWindows[w].name,
                    a.min, a.median, a.max, b.min, b.median, b.max, b.median / a.median,
                    b.median < 150 && b.median <= 1.2 * a.median ? "ok" : "OVER");
        // "open" waits for the count and sums, which follow the first page in pieces.
        const double fa = reporter.counter("BM_DlyRDOpenWindow/" + std::to_string(w) + "/" + s, "first_ms");
        const double fb = reporter.counter("BM_DlyRDOpenWindow/" + std::to_string(w) + "/" + l, "first_ms");
        if (fa > 0 && fb > 0)
            std::printf("  %-16s first page on screen %8.2f ms   %8.2f ms  %.2fx  %s\n", "", fa, fb, fb / fa,
                        fb < 150 && fb <= 1.2 * fa ? "ok" : "OVER");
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
    std::printf("\nLedger View beside raw SQLite reading what it shows, first page and totals (goal: < 150 ms)\n");
    for (const std::string& n : {s, l}) {
        const auto raw = [&](RawLedger how) { return spreadOf(reporter, "BM_DlyRDRawLedger/" + std::to_string(how) + "/" + n); };
        const auto program = [&](int w) { return spreadOf(reporter, "BM_DlyRDOpenWindow/" + std::to_string(w) + "/" + n); };
        // The baseline is raw reading the kept totals, as the program does;
        // raw summing the rows is shown for what the kept totals save, with no verdict.
        const auto line = [&](const char* what, const Spread& p, const Spread& r, bool baseline) {
            if (!p.valid() || !r.valid()) return;
            char saved[64];
            std::snprintf(saved, sizeof saved, "%.2fx (no baseline: what the kept totals save)", p.median / r.median);
            const std::string ratio = baseline ? kd::bench::ratioText(p.median, r.median) : std::string(saved);
            std::printf("  %-34s %7s accounts: program %8.2f ms  raw %8.2f ms  %s  %s\n", what, n.c_str(), p.median,
                        r.median, ratio.c_str(), p.median < 150 ? "ok" : "OVER 150 ms");
        };
        line("all time, raw reading the rows", program(1), raw(kRawAllTime), false);
        line("all time, raw reading kept totals", program(1), raw(kRawKeptTotals), true);
        line("Financial Year Wise, raw the rows", program(2), raw(kRawFinYear), false);
        line("Financial Year Wise, raw kept ones", program(2), raw(kRawKeptYear), true);
        if (const Spread floor = raw(kRawYearsRows); floor.valid())
            std::printf("  %-34s %7s accounts: raw %8.2f ms (any reading of the rows reads these)\n",
                        "the year's deposits, one pass", n.c_str(), floor.median);
        const long accounts = std::atol(n.c_str());
        for (const auto& [w, how] : {std::pair{1, kRawAllTime}, std::pair{1, kRawKeptTotals}, std::pair{2, kRawFinYear},
                                     std::pair{2, kRawKeptYear}}) {
            const auto p = programTotals().find({w, accounts});
            const auto r = rawTotals().find({how, accounts});
            if (p == programTotals().end() || r == rawTotals().end()) continue;
            const bool same = p->second == r->second;
            std::printf("  %s totals %s / %s / %s, raw's the same: %s\n", w == 1 ? "all time" : "year    ",
                        p->second[0].c_str(), p->second[1].c_str(), p->second[2].c_str(), same ? "yes" : "NO");
            if (!same) rc = 1;
        }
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
