// Savings-bank deposits and withdrawals as the entry form makes them, one
// transaction each: the form's refusals read first, then the posting with
// its rebuild of the account's quarters. Timed on a copy of the generated
// agency, with the statements each posting sends, so that a change to the
// checks a run shares with the form shows what it costs the form; beside
// it raw SQLite making the same postings with the same reads and writes.

#include "scheme_bench.h"
#include "statement_trace.h"

#include <schemes/sb_interest.h>
#include <schemes/sb_postings.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/format.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kd::schemes::sb;

long gSbpPosted = 0, gSbpSent = 0, gSbpRawPosted = 0;
std::string gSbpLayerFile, gSbpRawFile;

// The running accounts the postings go to: the richest first, so that each
// withdrawal is taken.
std::vector<std::int32_t> sbpAccounts(long most)
{
    std::vector<std::int32_t> ids;
    dao::Recordset rs = kd::gdbPos.openRecordset(
        "SELECT SB_IdNo FROM SB_Main WHERE Status = 1 AND Acnt_Bal >= 5000 ORDER BY Acnt_Bal DESC, SB_IdNo LIMIT ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {static_cast<std::int32_t>(most)});
    for (; !rs.eof(); rs.moveNext()) ids.push_back(static_cast<std::int32_t>(rs.value("SB_IdNo").toLong()));
    rs.close();
    return ids;
}

// A cash deposit then a cash withdrawal on each account, dated the agency's day.
long sbpPostAll(const std::vector<std::int32_t>& ids)
{
    const dao::Date asOf = kd::gen::DefaultAsOf().dateOnly();
    dao::ClockScope clock(asOf);
    long posted = 0;
    for (const std::int32_t id : ids) {
        for (const std::uint8_t type : {SBTranType::Deposit, SBTranType::Withdrawal}) {
            SBTran t;
            t.sbIdNo = id;
            t.tranType = type;
            t.tranDate = asOf;
            t.tranAmt = dao::Currency::fromWhole(type == SBTranType::Deposit ? 700 : 500);
            if (const std::string why = SBTranRefusal(t); !why.empty())
                throw std::runtime_error("SB account " + std::to_string(id) + " refused: " + why);
            SBTranApply(t);
            ++posted;
        }
    }
    return posted;
}

long sbpWorkStatements(const kd::bench::trace::Recording& rec)
{
    // KD_BENCH_SQL=FOLDER keeps the statements there, one a line.
    std::FILE* out = nullptr;
    if (const char* dir = std::getenv("KD_BENCH_SQL"); dir && *dir)
        out = std::fopen((std::string(dir) + "/sb-posting.sql").c_str(), "w");
    long n = 0;
    for (const kd::bench::trace::Sent& s : rec.sent) {
        if (kd::bench::trace::layerBookkeeping(s.sql)) continue;
        ++n;
        if (out) std::fprintf(out, "%s\n", s.sql.c_str());
    }
    if (out) std::fclose(out);
    return n;
}

void BM_SBPosting_Layer(benchmark::State& state)
{
    const long accounts = kd::bench::sized(500L, 4L);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = kd::bench::schemes::freshAgencyCopy("sbp-layer");
        kd::bench::schemes::openAgencyCopy(folder);
        const std::vector<std::int32_t> ids = sbpAccounts(accounts);
        state.ResumeTiming();
        try {
            gSbpPosted = sbpPostAll(ids);
        } catch (const std::exception& e) {
            kd::bench::schemes::closeAgencyFiles();
            state.SkipWithError(e.what());
            break;
        }
        state.PauseTiming();
        kd::bench::schemes::closeAgencyFiles();
        gSbpLayerFile = folder + "/" + kd::bench::schemes::generatedAgency().pos;
        state.ResumeTiming();
    }
    if (gSbpPosted <= 0 && !state.error_occurred()) state.SkipWithError("nothing was posted");
    // Counted once, after the first run: the runs post alike.
    if (!state.error_occurred() && gSbpSent == 0 && kd::bench::trace::countingWanted()) {
        kd::bench::schemes::openAgencyCopy(kd::bench::schemes::freshAgencyCopy("sbp-layer-count"));
        const std::vector<std::int32_t> ids = sbpAccounts(accounts);
        long posted = 0;
        gSbpSent = sbpWorkStatements(kd::bench::trace::recorded([&] { posted = sbpPostAll(ids); }));
        kd::bench::schemes::closeAgencyFiles();
        if (posted != gSbpPosted) state.SkipWithError("the counted run posted another number of rows");
    }
    state.counters["postings"] = static_cast<double>(gSbpPosted);
}

using kd::bench::schemes::RawStmt;

std::string sbpText(sqlite3_stmt* st, int col)
{
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

dao::Date sbpRawDate(sqlite3_stmt* st, int col)
{
    const std::optional<dao::Date> d = dao::Date::fromIso(sbpText(st, col));
    return d ? d->dateOnly() : dao::Date();
}

// Money as the files hold it: to the paisa, the nearest double of that.
double sbpMoney(double v) { return std::round(v * 100.0) / 100.0; }

// The raw postings' statements, prepared once in this order.
struct SbpRawStatements {
    SbpRawStatements(sqlite3* db, sqlite3* ratesDb)
        : account(db, "SELECT Status, Start_Date, BalEdit_Date, BalEdit_Amt FROM SB_Main WHERE SB_IdNo = ?"),
          ledger(db, "SELECT 0, NULL, NULL, Sum(CASE WHEN Tran_Type IN (1, 11) THEN Tran_Amt WHEN Tran_Type IN "
                     "(5, 51) THEN -Tran_Amt END) FROM SB_Tran WHERE SB_IdNo = ?1 AND Tran_Date >= ?2 AND "
                     "Tran_Date < ?3 UNION ALL SELECT 1, Tran_Date, Tran_Type, Tran_Amt FROM SB_Tran WHERE "
                     "SB_IdNo = ?1 AND Tran_Date >= ?3 AND (Tran_Type = 1 OR Tran_Type = 5 OR Tran_Type = 11 OR "
                     "Tran_Type = 51) ORDER BY 1, 2"),
          begin(db, "BEGIN IMMEDIATE"), commit(db, "COMMIT"), next(db, "SELECT Max(Tran_IdNo) FROM SB_Tran"),
          insert(db, "INSERT INTO SB_Tran (Tran_IdNo, SB_IdNo, Tran_Type, Depo_By, Chk_Bank, Chk_No, Chk_Date, "
                     "Bank_Sno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, 2, '', '', NULL, 0, ?, ?)"),
          rates(ratesDb, "SELECT Date_efrom, Int_Rate FROM SB_IntRates WHERE Date_efrom IS NOT NULL "
                         "ORDER BY Date_efrom, rowid"),
          facts(db, "SELECT m.Status, q.N, q.MaxStart, (SELECT Open_Bal FROM SB_Quarter WHERE SB_IdNo = "
                    "m.SB_IdNo AND Start_Date = ?2), (SELECT Max(Tran_IdNo) FROM SB_Tran) FROM SB_Main AS m, "
                    "(SELECT Count(*) AS N, Max(Start_Date) AS MaxStart FROM SB_Quarter WHERE SB_IdNo = ?1) AS q "
                    "WHERE m.SB_IdNo = ?1"),
          moves(db, "SELECT Tran_Date, Tran_Type, Tran_Amt FROM SB_Tran WHERE SB_IdNo = ? "
                    "ORDER BY Tran_Date, Tran_IdNo"),
          setQuarter(db, "UPDATE SB_Quarter SET Open_Bal = ?, Depo_Amt = ?, Wdrl_Amt = ?, IntCr_Amt = 0.0, "
                         "Clos_Bal = ?, IntCr_TranId = 0 WHERE SB_IdNo = ? AND Start_Date = ?"),
          addQuarter(db, "INSERT INTO SB_Quarter (Open_Bal, Depo_Amt, Wdrl_Amt, IntCr_Amt, Clos_Bal, IntCr_TranId, "
                         "SB_IdNo, Start_Date, End_Date) VALUES (?1, ?2, ?3, 0.0, ?4, 0, ?5, ?6, ?7)"),
          openOf(db, "SELECT Open_Bal FROM SB_Quarter WHERE SB_IdNo = ? AND Start_Date = ?"),
          dropCredits(db, "DELETE FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = 11 AND Tran_Date >= ? "
                          "AND Tran_Date <= ?"),
          setBalance(db, "UPDATE SB_Main SET Acnt_Bal = ?, Rebuild_From = NULL WHERE SB_IdNo = ?")
    {
    }
    RawStmt account, ledger, begin, commit, next, insert, rates, facts, moves, setQuarter, addQuarter, openOf,
        dropCredits, setBalance;
};

// The day posted on and its quarter and the one before, as the files hold them.
struct SbpRawDays {
    dao::Date asOf;
    std::string day, previousFrom, quarterFrom, quarterTo;
};

// The refusals: running, and no day from the posting's on below 0.
void sbpRawRefusals(SbpRawStatements& st, std::int32_t id, int type, double amount, dao::Date asOf,
                    const std::string& who)
{
    st.account.integer(1, id);
    if (!st.account.row() || sqlite3_column_int(st.account.st, 0) != 1) throw std::runtime_error(who + " refused");
    const dao::Date opened = sbpRawDate(st.account.st, 1), edited = sbpRawDate(st.account.st, 2);
    const double editAmount = sqlite3_column_double(st.account.st, 3);
    st.account.reset();
    const dao::Date start =
        edited.isZero() ? dao::Date::fromYmd(opened.year(), (opened.month() - 1) / 3 * 3 + 1, 1) : edited.addDays(1);
    st.ledger.integer(1, id);
    st.ledger.text(2, start.toIso());
    st.ledger.text(3, std::max(asOf, start).toIso());
    double closing = edited.isZero() ? 0.0 : editAmount;
    if (st.ledger.row()) closing += sqlite3_column_double(st.ledger.st, 3);
    closing += type == 1 ? amount : -amount;
    std::string on;
    bool low = false;
    while (st.ledger.row()) {
        const std::string d = sbpText(st.ledger.st, 1);
        if (!on.empty() && d != on && sbpMoney(closing) < 0) low = true;
        on = d;
        const int t = sqlite3_column_int(st.ledger.st, 2);
        closing += (t == 5 || t == 51 ? -1.0 : 1.0) * sqlite3_column_double(st.ledger.st, 3);
    }
    st.ledger.reset();
    if (low || sbpMoney(closing) < 0) throw std::runtime_error(who + " short");
}

// The row under the next number.
void sbpRawInsertRow(SbpRawStatements& st, std::int32_t id, int type, double amount, const std::string& day)
{
    st.next.row();
    const long long tranId = sqlite3_column_int64(st.next.st, 0) + 1;
    st.next.reset();
    st.insert.integer(1, tranId);
    st.insert.integer(2, id);
    st.insert.integer(3, type);
    st.insert.text(4, day);
    st.insert.num(5, amount);
    st.insert.done();
}

// The last stored quarter is this one or, with no movement yet in this one,
// the one before: rebuilt from there, its opening read and its credits
// dropped. Sets `fromBefore` and returns the opening.
double sbpRawRebuildOpening(SbpRawStatements& st, std::int32_t id, const SbpRawDays& days, const std::string& who,
                            bool& fromBefore)
{
    st.facts.integer(1, id);
    st.facts.text(2, days.quarterFrom);
    if (!st.facts.row() || sqlite3_column_int(st.facts.st, 1) <= 0)
        throw std::runtime_error(who + " has no quarters stored");
    const std::string last = sbpText(st.facts.st, 2);
    fromBefore = last == days.previousFrom;
    if (last != days.quarterFrom && !fromBefore) throw std::runtime_error(who + " has quarters missing");
    double open = sqlite3_column_double(st.facts.st, 3);
    st.facts.reset();
    if (fromBefore) {
        st.openOf.integer(1, id);
        st.openOf.text(2, days.previousFrom);
        open = st.openOf.row() ? sqlite3_column_double(st.openOf.st, 0) : 0.0;
        st.openOf.reset();
        st.dropCredits.integer(1, id);
        st.dropCredits.text(2, days.previousFrom);
        st.dropCredits.text(3, days.quarterTo);
        st.dropCredits.done();
    }
    return open;
}

// The quarters rebuilt from their rows; returns this quarter's closing.
double sbpRawRewriteQuarters(SbpRawStatements& st, std::int32_t id, const SbpRawDays& days, bool fromBefore,
                             double open)
{
    double depo[2] = {}, wdrl[2] = {};  // the quarter before, this one
    st.moves.integer(1, id);
    while (st.moves.row()) {
        const std::string d = sbpText(st.moves.st, 0);
        if (d < days.previousFrom || d > days.quarterTo) continue;
        const int t = sqlite3_column_int(st.moves.st, 1), k = d >= days.quarterFrom ? 1 : 0;
        if (t == 1) depo[k] += sqlite3_column_double(st.moves.st, 2);
        else if (t == 5 || t == 51) wdrl[k] += sqlite3_column_double(st.moves.st, 2);
    }
    st.moves.reset();
    if (fromBefore) {
        const double before = sbpMoney(open + depo[0] - wdrl[0]);
        st.setQuarter.num(1, open);
        st.setQuarter.num(2, sbpMoney(depo[0]));
        st.setQuarter.num(3, sbpMoney(wdrl[0]));
        st.setQuarter.num(4, before);
        st.setQuarter.integer(5, id);
        st.setQuarter.text(6, days.previousFrom);
        st.setQuarter.done();
        open = before;
    }
    const double quarterClosing = sbpMoney(open + depo[1] - wdrl[1]);
    RawStmt& write = fromBefore ? st.addQuarter : st.setQuarter;
    write.num(1, open);
    write.num(2, sbpMoney(depo[1]));
    write.num(3, sbpMoney(wdrl[1]));
    write.num(4, quarterClosing);
    write.integer(5, id);
    write.text(6, days.quarterFrom);
    if (fromBefore) write.text(7, days.quarterTo);
    write.done();
    return quarterClosing;
}

// The same postings written by hand, each as the form makes it: the
// account and its ledger read for the refusals, then one transaction with
// the row, the rates, the account's facts and rows read as the rebuild
// reads them, its quarters rewritten and its balance set. Only the cases
// the benchmark meets are done (a posting in the last stored quarter or the
// one after it, the year's credit still to come); any other is an error.
long sbpRawPostAll(sqlite3* db, sqlite3* ratesDb, const std::vector<std::int32_t>& ids)
{
    SbpRawDays days;
    days.asOf = kd::gen::DefaultAsOf().dateOnly();
    days.day = days.asOf.toIso();
    const dao::Date quarter = dao::Date::fromYmd(days.asOf.year(), (days.asOf.month() - 1) / 3 * 3 + 1, 1);
    days.previousFrom = dao::dateAdd("m", -3, quarter).toIso();
    days.quarterFrom = quarter.toIso();
    days.quarterTo = dao::dateAdd("d", -1, dao::dateAdd("m", 3, quarter)).toIso();
    if (dao::Date::fromYmd(quarter.month() >= 4 ? quarter.year() + 1 : quarter.year(), 3, 31) <= days.asOf)
        throw std::runtime_error("the raw postings do not credit a year's interest");
    SbpRawStatements st(db, ratesDb);
    long posted = 0;
    for (const std::int32_t id : ids) {
        for (const int type : {1, 5}) {
            const double amount = type == 1 ? 700.0 : 500.0;
            const std::string who = "SB account " + std::to_string(id);
            sbpRawRefusals(st, id, type, amount, days.asOf, who);
            st.begin.done();
            sbpRawInsertRow(st, id, type, amount, days.day);
            st.rates.done();
            bool fromBefore = false;
            const double open = sbpRawRebuildOpening(st, id, days, who, fromBefore);
            const double quarterClosing = sbpRawRewriteQuarters(st, id, days, fromBefore, open);
            st.setBalance.num(1, quarterClosing);
            st.setBalance.integer(2, id);
            st.setBalance.done();
            st.commit.done();
            ++posted;
        }
    }
    return posted;
}

void BM_SBPosting_Raw(benchmark::State& state)
{
    const long accounts = kd::bench::sized(500L, 4L);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = kd::bench::schemes::freshAgencyCopy("sbp-raw");
        kd::bench::schemes::openAgencyCopy(folder);
        const std::vector<std::int32_t> ids = sbpAccounts(accounts);
        kd::bench::schemes::closeAgencyFiles();
        gSbpRawFile = folder + "/" + kd::bench::schemes::generatedAgency().pos;
        sqlite3* raw = kd::bench::schemes::openRawLikeLayer(gSbpRawFile);
        sqlite3* rates = nullptr;
        sqlite3_open_v2(kd::bench::schemes::generatedAgency().ratesFile.c_str(), &rates, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        state.ResumeTiming();
        try {
            gSbpRawPosted = sbpRawPostAll(raw, rates, ids);
        } catch (const std::exception& e) {
            sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
            sqlite3_close(rates);
            state.SkipWithError(e.what());
            break;
        }
        state.PauseTiming();
        sqlite3_close(raw);
        sqlite3_close(rates);
        state.ResumeTiming();
    }
    state.counters["postings"] = static_cast<double>(gSbpRawPosted);
}

// A run of each in turn: every posting waits on the shared disk, whose load
// drifts by more within a minute than the two sides differ.
const bool kSbpPairs = [] {
    kd::bench::registerPairs("BM_SBPosting_Layer", BM_SBPosting_Layer, "BM_SBPosting_Raw", BM_SBPosting_Raw,
                             kd::bench::sized(5, 1));
    return true;
}();

}  // namespace

namespace kd::bench::schemes {

int SummarySBPosting(const Reporter& r)
{
    const Spread layer = spreadOf(r, "BM_SBPosting_Layer");
    if (!layer.valid() || gSbpPosted <= 0) return 0;
    std::printf("\nSB deposits and withdrawals through the entry form's path, %ld postings\n", gSbpPosted);
    if (gSbpSent > 0)
        std::printf("  statements per posting: %.1f\n", static_cast<double>(gSbpSent) / static_cast<double>(gSbpPosted));
    std::printf("  program  min %8.1f  median %8.1f  max %8.1f ms (%.3f ms a posting)\n", layer.min, layer.median,
                layer.max, layer.median / static_cast<double>(gSbpPosted));
    const Spread raw = spreadOf(r, "BM_SBPosting_Raw");
    if (!raw.valid()) return 0;
    std::printf("against raw SQLite making the same postings (%ld):\n", gSbpRawPosted);
    const auto rows = [](const std::string& file) {
        return kd::bench::rowsOf(file, {"SELECT * FROM SB_Main ORDER BY SB_IdNo", "SELECT * FROM SB_Tran ORDER BY Tran_IdNo",
                                        "SELECT * FROM SB_Quarter ORDER BY SB_IdNo, Start_Date"});
    };
    const int rc = printSideBySide(layer, raw, gSbpRawPosted == gSbpPosted && rows(gSbpLayerFile) == rows(gSbpRawFile),
                                   r.pairedRatio("BM_SBPosting_Layer", "BM_SBPosting_Raw"));
    // Both sides commit alike, so the elapsed time is mostly the same syncs;
    // the processor's time is what the program adds of its own.
    std::printf("  processor time, pairs' ratio %.2fx\n", r.pairedRatio("BM_SBPosting_Layer", "BM_SBPosting_Raw", true));
    return rc;
}

}  // namespace kd::bench::schemes
