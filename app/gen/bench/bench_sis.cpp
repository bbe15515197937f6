// Standing instructions at the size of a large agency: this month's run
// over every instruction due, through the program's own listing and
// execution (one transaction for the run), on a copy of the generated
// agency. The generator leaves few instructions, so each copy first gets
// more, plain rows of SIS_Main from savings accounts to RD accounts due this
// month that have none (a few thousand at full size, a handful small).

#include "cpu_split.h"
#include "scheme_bench.h"
#include "statement_trace.h"

#include <schemes/sb_interest.h>
#include <schemes/sis_due_list.h>
#include <schemes/sis_execution.h>

#include <rd/derived.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/format.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

using namespace kd::schemes::sis;
namespace code = kd::data::rules::SchemeCode;

long gLayerDue = 0, gLayerDone = 0, gRawDone = 0;
std::string gLayerFile, gRawFile;
// Statements each side sent in one more run apart from the timing, less
// the layer's own schema checks.
long gLayerSent = 0, gRawSent = 0;
// Each timed run's user and system time, to tell the code's cost from the disk's.
kd::bench::cpu::Runs gLayerCpu, gRawCpu;

long workStatements(const kd::bench::trace::Recording& rec, const char* side)
{
    return kd::bench::trace::workOf(rec, std::string("sis-") + side).statements;
}

dao::Date runMonth()
{
    const dao::Date asOf = kd::gen::DefaultAsOf().dateOnly();
    return dao::Date::fromYmd(asOf.year(), asOf.month(), 1);
}

// The last day the run takes dues up to: the month's end, or asOf when sooner.
dao::Date runUpto()
{
    const dao::Date asOf = kd::gen::DefaultAsOf().dateOnly();
    return std::min(dao::dateAdd("d", -1, dao::dateAdd("m", 1, runMonth())), asOf);
}

// Each savings account (the richest first) paired with one RD account due
// this month by asOf, neither in an instruction yet: one instruction a pair.
void addInstructions(long most)
{
    const dao::Date asOf = kd::gen::DefaultAsOf().dateOnly();
    dao::inTransaction(kd::gdbPos.workspace(), [&] {
        kd::gdbPos.execute(
            "WITH sb AS (SELECT SB_IdNo AS id, Indv_Sno AS indv, row_number() OVER (ORDER BY Acnt_Bal DESC, SB_IdNo) AS n "
            "FROM SB_Main WHERE Status = 1 AND Acnt_Bal >= 5000 AND SB_IdNo NOT IN "
            "(SELECT Src_SchmIdNo FROM SIS_Main WHERE Src_Schm = ?)), "
            "rd AS (SELECT RD_IdNo AS id, Indv_Sno AS indv, Deno_Amt AS amt, row_number() OVER (ORDER BY RD_IdNo) AS n "
            "FROM RD_Main WHERE Status = 1 AND FUP_Date >= ? AND FUP_Date <= ? AND RD_IdNo NOT IN "
            "(SELECT Recv_SchmIdNo FROM SIS_Main WHERE Recv_Schm = ?)) "
            "INSERT INTO SIS_Main (SIS_IdNo, Src_Schm, Src_SchmIdNo, Src_Action, Src_IndvSno, Recv_Schm, Recv_SchmIdNo, "
            "Recv_IndvSno, Status, Start_Date, SIS_AMT, bExist_Amt) "
            "SELECT (SELECT IFNULL(Max(SIS_IdNo), 0) FROM SIS_Main) + sb.n, ?, sb.id, ?, sb.indv, ?, rd.id, rd.indv, 1, ?, "
            "rd.amt, 0 FROM sb INNER JOIN rd ON rd.n = sb.n WHERE sb.n <= ?",
            dao::opt::FailOnError,
            {code::SB, runMonth(), asOf, code::RD, code::SB, SISSrcAction::Withdrawal, code::RD, runMonth(),
             static_cast<std::int32_t>(most)});
    });
}

// The month's run as the execution window makes it: every instruction it lists, executed.
void runByLayer()
{
    const dao::Date asOf = kd::gen::DefaultAsOf().dateOnly();
    dao::ClockScope clock(asOf);
    SISExeSelection sel = SISExeSelectionFor(runMonth());
    sel.exeDate = asOf;
    sel.dueUpto = runUpto();
    if (const SISSelectionRefusal r = SISSelectionCheck(sel); !r.message.empty())
        throw std::runtime_error("the run was refused: " + r.message);
    long due = 0, done = 0;
    // Naming the one file the run writes: the commit is then over that file
    // alone, as raw SQLite's, not over every file attached with its super-journal.
    dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos}, [&] {
        kd::schemes::sb::SBInterestRun sbRun(kd::gdbPos, kd::gdbRates);
        kd::schemes::sis::SISRunStatements kept(kd::gdbPos);
        for (const SISDueRow& row : LoadDueInstructions(sel)) {
            ++due;
            clsSISDtlNUpdt exe(sbRun, kept);
            exe.init(row);
            const SISOutcome out = exe.SISExecute(sel.exeDate, row.amount, row.dueDate);
            if (!out.done())
                throw std::runtime_error("instruction " + std::to_string(row.sisId) + " refused: " + out.refusal);
            ++done;
        }
    });
    gLayerDue = due;
    gLayerDone = done;
}

void BM_SISRun_Layer(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = kd::bench::schemes::freshAgencyCopy("sis-layer");
        kd::bench::schemes::openAgencyCopy(folder);
        // A skipped run may not pause or resume the clock again: each error leaves the loop.
        try {
            addInstructions(kd::bench::sized(3000L, 6L));
        } catch (const std::exception& e) {
            kd::bench::schemes::closeAgencyFiles();
            state.SkipWithError(e.what());
            break;
        }
        state.ResumeTiming();
        try {
            const kd::bench::cpu::Clock from = kd::bench::cpu::Clock::now();
            runByLayer();
            gLayerCpu.add(from, kd::bench::cpu::Clock::now());
        } catch (const std::exception& e) {
            kd::bench::schemes::closeAgencyFiles();
            state.SkipWithError(e.what());
            break;
        }
        state.PauseTiming();
        kd::bench::schemes::closeAgencyFiles();
        gLayerFile = folder + "/" + kd::bench::schemes::generatedAgency().pos;
        state.ResumeTiming();
    }
    if (gLayerDone <= 0 && !state.error_occurred()) state.SkipWithError("the run executed no instruction");
    // Counted once: the runs come in pairs, each call one run.
    if (!state.error_occurred() && kd::bench::trace::countingWanted() && gLayerSent == 0) {
        kd::bench::schemes::openAgencyCopy(kd::bench::schemes::freshAgencyCopy("sis-layer-count"));
        addInstructions(kd::bench::sized(3000L, 6L));
        gLayerSent = workStatements(kd::bench::trace::recorded(runByLayer), "program");
        kd::bench::schemes::closeAgencyFiles();
    }
    state.counters["instructions"] = static_cast<double>(gLayerDone);
}

using kd::bench::schemes::RawStmt;

std::string rawText(sqlite3_stmt* st, int col)
{
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

dao::Date rawDate(sqlite3_stmt* st, int col)
{
    const std::optional<dao::Date> d = dao::Date::fromIso(rawText(st, col));
    return d ? d->dateOnly() : dao::Date();
}

// Money as the files hold it: to the paisa, the nearest double of that.
double rawMoney(double v) { return std::round(v * 100.0) / 100.0; }

// The raw run's statements, prepared once in this order.
struct SisRawStatements {
    explicit SisRawStatements(sqlite3* db)
        : begin(db, "BEGIN IMMEDIATE"), commit(db, "COMMIT"),
          // The listing with the paying account's number; each instruction then
          // in a savepoint of its own, read again as it stands inside it (another
          // workstation may have changed it since the listing), as the program does.
          list(db, "SELECT s.SIS_IdNo, s.Src_Schm, s.Src_SchmIdNo, s.Src_Action, s.Src_IndvSno, s.Recv_Schm, "
                   "s.Recv_SchmIdNo, s.Recv_IndvSno, s.SIS_AMT, b.Acnt_No FROM SIS_Main AS s INNER JOIN RD_Main AS r "
                   "ON r.RD_IdNo = s.Recv_SchmIdNo LEFT JOIN SB_Main AS b ON b.SB_IdNo = s.Src_SchmIdNo "
                   "WHERE s.Status = 1 AND s.Start_Date >= ?1 AND r.Status = 1 "
                   "AND r.FUP_Date >= ?1 AND r.FUP_Date <= ?2 ORDER BY s.SIS_IdNo"),
          savepoint(db, "SAVEPOINT raw_si"), release(db, "RELEASE raw_si"),
          inForce(db, "SELECT s.Src_Schm, s.Src_SchmIdNo, s.Recv_SchmIdNo, r.Status, r.FUP_Date FROM SIS_Main AS s "
                      "LEFT JOIN RD_Main AS r ON r.RD_IdNo = s.Recv_SchmIdNo WHERE s.SIS_IdNo = ? AND s.Status = 1"),
          // With the rate-change mark: a marked account's interest is worked again
          // from the mark, so a withdrawal may not merely clear it.
          sb(db, "SELECT Status, Acnt_Bal, Start_Date, BalEdit_Date, BalEdit_Amt, Rebuild_From FROM SB_Main "
                 "WHERE SB_IdNo = ?"),
          // The ledger as the program checks it, not the stored balance: the days
          // before the withdrawal's summed from the ledger's start, then each row from it on.
          // The first row also counts the interest credits from the quarter before
          // the withdrawal's (?4) and from its own (?5): a credited quarter's interest
          // changes with the withdrawal, which moving its figures alone would not redo.
          ledger(db, "SELECT 0, NULL, NULL, Sum(CASE WHEN Tran_Date >= ?2 AND Tran_Date < ?3 THEN CASE WHEN "
                     "Tran_Type IN (1, 11) THEN Tran_Amt WHEN Tran_Type IN (5, 51) THEN -Tran_Amt END END), "
                     "Count(CASE WHEN Tran_Type = 11 AND Tran_Date >= ?4 THEN 1 END), "
                     "Count(CASE WHEN Tran_Type = 11 AND Tran_Date >= ?5 THEN 1 END) "
                     "FROM SB_Tran WHERE SB_IdNo = ?1 UNION ALL SELECT 1, Tran_Date, Tran_Type, Tran_Amt, NULL, NULL "
                     "FROM SB_Tran WHERE SB_IdNo = ?1 AND Tran_Date >= ?3 "
                     "AND (Tran_Type = 1 OR Tran_Type = 5 OR Tran_Type = 11 OR Tran_Type = 51) "
                     // By the date alone (the first row's Null first): the index's order, no sort.
                     "ORDER BY 2"),
          nextSB(db, "SELECT Max(Tran_IdNo) FROM SB_Tran"),
          insSB(db, "INSERT INTO SB_Tran (SB_IdNo, Tran_IdNo, Tran_Type, Tran_Date, Tran_Amt, Depo_By, Chk_No, "
                    "Chk_Date, Chk_Bank, Bank_Sno) VALUES (?, ?, 5, ?, ?, 2, '', NULL, '', 0)"),
          quarters(db, "UPDATE SB_Quarter SET Open_Bal = CASE WHEN Start_Date > ?3 THEN round(Open_Bal - ?2, 2) "
                       "ELSE Open_Bal END, Wdrl_Amt = CASE WHEN Start_Date <= ?3 THEN round(Wdrl_Amt + ?2, 2) "
                       "ELSE Wdrl_Amt END, Clos_Bal = round(Clos_Bal - ?2, 2), IntCr_Amt = 0.0, IntCr_TranId = 0 "
                       "WHERE SB_IdNo = ?1 AND End_Date >= ?3"),
          // An account with no movement yet this quarter has no row for it: it opens at the last one's close.
          newQuarter(db, "INSERT INTO SB_Quarter (SB_IdNo, Start_Date, Open_Bal, Depo_Amt, Wdrl_Amt, IntCr_Amt, "
                         "End_Date, Clos_Bal, IntCr_TranId) SELECT ?1, ?3, Clos_Bal, 0.0, ?2, 0.0, ?4, "
                         "round(Clos_Bal - ?2, 2), 0 FROM SB_Quarter WHERE SB_IdNo = ?1 AND End_Date = ?5"),
          sbBal(db, "UPDATE SB_Main SET Acnt_Bal = ?, Rebuild_From = NULL WHERE SB_IdNo = ?"),
          // The account with its deposits summed, as the program rewrites it from them: both
          // balances, the counter and the due date (the skipped months too) and the latest date.
          rd(db, "SELECT m.Deno_Amt, m.Pass_Date, m.Open_Date, s.Regular, s.Irregular, s.Gaps, s.Latest, "
                 "m.Wdrl_Poss, m.Acnt_No, m.RD_Indv_SchduleNo, m.FUP_Date FROM RD_Main AS m, (SELECT Sum(Tran_Amt) "
                 "AS Regular, Sum(IrRegular_Amt) AS Irregular, Sum(Gap_Mnth) AS Gaps, Max(Tran_Date) AS Latest "
                 "FROM RD_Tran WHERE RD_Idno = ?1 AND Tran_Type = 1 AND (IsDisHonoured IS NULL OR IsDisHonoured = 0)) "
                 "AS s WHERE m.RD_IdNo = ?1"),
          nextRD(db, "SELECT Max(Tran_Idno) FROM RD_Tran"),
          insRD(db, "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, "
                    "Pnlt_Amt, Rebate_Amt, Gap_Mnth, Depo_By, Chk_No, Chk_Date, Chk_Bank, Narration, For_Mnth, "
                    "Form_Grp, OldTran_Amt, Bank_Sno, Due_Collection, TotalChequeAmount, IsPDC, ChqRecDate, "
                    "IsDisHonoured, DisHonouredDate, RD_Indv_SchduleNo) VALUES (?, ?, ?, ?, 0.0, 1, 0.0, 0.0, 0, 2, "
                    "'', NULL, '', NULL, ?, 0, NULL, 0, 0.0, NULL, 0, NULL, 0, NULL, ?)"),
          updRD(db, "UPDATE RD_Main SET Deno_Cnt = ?, Regular_Bal = ?, IrRegular_Bal = ?, FUP_Date = ?, "
                    "Wdrl_Poss = ?, DLT_Calc = ? WHERE RD_IdNo = ?"),
          dues(db, "UPDATE SISTran SET IsDeposited = 1 WHERE DueDate < ? AND Account_Type = 5 AND Account_IdNo = ?"),
          nextSIS(db, "SELECT Max(SIS_TranIdNo) FROM SIS_Tran"),
          insSIS(db, "INSERT INTO SIS_Tran (SIS_TranIdNo, SIS_IdNo, SIS_Date, SIS_AMT, SrcSchm_TranId, "
                     "RecvSchm_TranId, Src_IndvSno, Src_Action, Src_Schm, Src_SchmIdNo, Recv_IndvSno, Recv_Schm, "
                     "Recv_SchmIdNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
    {
    }
    RawStmt begin, commit, list, savepoint, release, inForce, sb, ledger, nextSB, insSB, quarters, newQuarter, sbBal,
        rd, nextRD, insRD, updRD, dues, nextSIS, insSIS;
};

// The run's days as the files hold them: the month listed, the run's day and its quarter.
struct SisRawDays {
    dao::Date asOf;
    std::string from, upto, exe, quarterFrom, quarterTo, lastQuarterFrom, lastQuarterTo;
};

// What the balance check counted of the account's interest credits, for its quarter move.
struct SisRawCredits {
    long fromLastQuarter = 0, fromThisQuarter = 0;
};

// One listed instruction, as the listing gives it.
struct SisRawListed {
    long long sisId = 0, sbId = 0, rdId = 0, srcIndv = 0, recvIndv = 0;
    double amount = 0;
};

long long sisRawNextId(RawStmt& s)
{
    s.row();
    const long long n = sqlite3_column_int64(s.st, 0) + 1;
    s.reset();
    return n;
}

// The listing's current row; only a savings balance paying an RD account, with a number.
SisRawListed sisRawListedRow(RawStmt& list)
{
    SisRawListed row;
    row.sisId = sqlite3_column_int64(list.st, 0);
    row.sbId = sqlite3_column_int64(list.st, 2);
    row.rdId = sqlite3_column_int64(list.st, 6);
    row.srcIndv = sqlite3_column_int64(list.st, 4);
    row.recvIndv = sqlite3_column_int64(list.st, 7);
    if (sqlite3_column_int(list.st, 1) != code::SB || sqlite3_column_int(list.st, 5) != code::RD ||
        sqlite3_column_int(list.st, 3) != SISSrcAction::Withdrawal)
        throw std::runtime_error("instruction " + std::to_string(row.sisId) + " is not from an SB balance to an RD");
    row.amount = rawMoney(sqlite3_column_double(list.st, 8));
    if (rawText(list.st, 9).empty())
        throw std::runtime_error("SB account " + std::to_string(row.sbId) + " has no number");
    return row;
}

// The instruction read again inside its savepoint: still in force, same accounts, the RD still due.
void sisRawStillInForce(SisRawStatements& st, const SisRawListed& row, const SisRawDays& days)
{
    st.inForce.integer(1, row.sisId);
    if (!st.inForce.row() || sqlite3_column_int64(st.inForce.st, 1) != row.sbId ||
        sqlite3_column_int64(st.inForce.st, 2) != row.rdId || sqlite3_column_int(st.inForce.st, 3) != 1 ||
        rawText(st.inForce.st, 4) < days.from || rawText(st.inForce.st, 4) > days.upto)
        throw std::runtime_error("instruction " + std::to_string(row.sisId) + " changed since the listing");
    st.inForce.reset();
}

// The savings account: running, not marked for a rate change, and no day from the withdrawal on
// below 0. Returns its stored balance; `credits` what its ledger holds of interest credits.
double sisRawSbChecked(SisRawStatements& st, const SisRawListed& row, const SisRawDays& days, SisRawCredits& credits)
{
    st.sb.integer(1, row.sbId);
    if (!st.sb.row() || sqlite3_column_int(st.sb.st, 0) != 1 || sqlite3_column_type(st.sb.st, 5) != SQLITE_NULL)
        throw std::runtime_error("SB account " + std::to_string(row.sbId) + " refused");
    const double balance = sqlite3_column_double(st.sb.st, 1);
    const dao::Date opened = rawDate(st.sb.st, 2), edited = rawDate(st.sb.st, 3);
    const double editAmount = sqlite3_column_double(st.sb.st, 4);
    st.sb.reset();
    const dao::Date ledgerStart =
        edited.isZero() ? dao::Date::fromYmd(opened.year(), (opened.month() - 1) / 3 * 3 + 1, 1) : edited.addDays(1);
    st.ledger.integer(1, row.sbId);
    st.ledger.text(2, ledgerStart.toIso());
    st.ledger.text(3, std::max(days.asOf, ledgerStart).toIso());
    st.ledger.text(4, days.lastQuarterFrom);
    st.ledger.text(5, days.quarterFrom);
    double closing = edited.isZero() ? 0.0 : editAmount;
    if (st.ledger.row()) {
        closing += sqlite3_column_double(st.ledger.st, 3);
        credits.fromLastQuarter = sqlite3_column_int(st.ledger.st, 4);
        credits.fromThisQuarter = sqlite3_column_int(st.ledger.st, 5);
    }
    closing -= row.amount;  // the withdrawal, first of its day's
    std::string day;
    bool low = false;
    while (st.ledger.row()) {
        const std::string d = rawText(st.ledger.st, 1);
        if (!day.empty() && d != day && rawMoney(closing) < 0) low = true;
        day = d;
        const int type = sqlite3_column_int(st.ledger.st, 2);
        closing += (type == 5 || type == 51 ? -1.0 : 1.0) * sqlite3_column_double(st.ledger.st, 3);
    }
    st.ledger.reset();
    if (low || rawMoney(closing) < 0) throw std::runtime_error("SB account " + std::to_string(row.sbId) + " short");
    return balance;
}

// The withdrawal's row, its quarters (this one added when missing) and the balance; returns the row's number.
// A quarter it changes may hold no interest credit yet: this quarter's when it has a row, else
// the one before's, whose close the new row opens on.
long long sisRawSbWithdraw(SisRawStatements& st, const SisRawListed& row, const SisRawDays& days, double balance,
                           const SisRawCredits& credits)
{
    const auto credited = [&row] {
        return std::runtime_error("SB account " + std::to_string(row.sbId) + " has its interest credited");
    };
    const long long sbTran = sisRawNextId(st.nextSB);
    st.insSB.integer(1, row.sbId);
    st.insSB.integer(2, sbTran);
    st.insSB.text(3, days.exe);
    st.insSB.num(4, row.amount);
    st.insSB.done();
    st.quarters.integer(1, row.sbId);
    st.quarters.num(2, row.amount);
    st.quarters.text(3, days.exe);
    st.quarters.done();
    sqlite3* db = sqlite3_db_handle(st.quarters.st);
    if (sqlite3_changes(db) > 0 && credits.fromThisQuarter > 0) throw credited();
    if (sqlite3_changes(db) == 0) {
        if (credits.fromLastQuarter > 0) throw credited();
        st.newQuarter.integer(1, row.sbId);
        st.newQuarter.num(2, row.amount);
        st.newQuarter.text(3, days.quarterFrom);
        st.newQuarter.text(4, days.quarterTo);
        st.newQuarter.text(5, days.lastQuarterTo);
        st.newQuarter.done();
        if (sqlite3_changes(db) != 1)
            throw std::runtime_error("SB account " + std::to_string(row.sbId) + " has quarters missing");
    }
    st.sbBal.num(1, rawMoney(balance - row.amount));
    st.sbBal.integer(2, row.sbId);
    st.sbBal.done();
    return sbTran;
}

// The RD account: as many instalments as the amount pays, its dues before the next one settled.
// Returns the deposit's number.
long long sisRawRdDeposit(SisRawStatements& st, const SisRawListed& row, const SisRawDays& days)
{
    st.rd.integer(1, row.rdId);
    if (!st.rd.row()) throw std::runtime_error("RD account " + std::to_string(row.rdId) + " missing");
    const double deno = sqlite3_column_double(st.rd.st, 0);
    const dao::Date pass = rawDate(st.rd.st, 1), open = rawDate(st.rd.st, 2), latest = rawDate(st.rd.st, 6);
    const double regular = rawMoney(sqlite3_column_double(st.rd.st, 3));
    const double irregular = rawMoney(sqlite3_column_double(st.rd.st, 4));
    const int gaps = sqlite3_column_int(st.rd.st, 5);
    const double poss = sqlite3_column_double(st.rd.st, 7);
    const std::string acntNo = rawText(st.rd.st, 8), schedule = rawText(st.rd.st, 9);
    const dao::Date due = rawDate(st.rd.st, 10);
    st.rd.reset();
    const long long paise = std::llround(row.amount * 100), per = std::llround(deno * 100);
    if (per <= 0 || paise % per != 0) throw std::runtime_error("RD account " + std::to_string(row.rdId) + " refused");
    const long long rdTran = sisRawNextId(st.nextRD);
    st.insRD.integer(1, row.rdId);
    st.insRD.integer(2, rdTran);
    st.insRD.text(3, days.exe);
    st.insRD.num(4, row.amount);
    st.insRD.text(5, kd::data::rules::GetRDForMnth(due, dao::Currency::fromDouble(deno),
                                                   dao::Currency::fromDouble(row.amount), 0));
    st.insRD.text(6, schedule);
    st.insRD.done();
    // The counter is the regular balance in whole instalments, the due date that many and the skipped months on.
    const int count = static_cast<int>((std::llround(regular * 100) + paise) / (per / 100 * 100));
    const dao::Date next = kd::schemes::rd::RDAddMonths(kd::schemes::rd::RDTermStart(pass, open), count + gaps);
    st.updRD.integer(1, count);
    st.updRD.num(2, rawMoney(regular + row.amount));
    st.updRD.num(3, irregular);
    st.updRD.text(4, next.toIso());
    st.updRD.num(5, rawMoney(poss + row.amount));
    st.updRD.text(6, std::max(latest, days.asOf).toIso());
    st.updRD.integer(7, row.rdId);
    st.updRD.done();
    if (!acntNo.empty() && acntNo != "0") {
        st.dues.text(1, dao::Date::fromYmd(next.year(), next.month(), 1).toIso());
        st.dues.text(2, acntNo);
        st.dues.done();
    }
    return rdTran;
}

// The run's own record of the instruction, naming both rows.
void sisRawRecord(SisRawStatements& st, const SisRawListed& row, const SisRawDays& days, long long sbTran,
                  long long rdTran)
{
    st.insSIS.integer(1, sisRawNextId(st.nextSIS));
    st.insSIS.integer(2, row.sisId);
    st.insSIS.text(3, days.exe);
    st.insSIS.num(4, row.amount);
    st.insSIS.integer(5, sbTran);
    st.insSIS.integer(6, rdTran);
    st.insSIS.integer(7, row.srcIndv);
    st.insSIS.integer(8, SISSrcAction::Withdrawal);
    st.insSIS.integer(9, code::SB);
    st.insSIS.integer(10, row.sbId);
    st.insSIS.integer(11, row.recvIndv);
    st.insSIS.integer(12, code::RD);
    st.insSIS.integer(13, row.rdId);
    st.insSIS.done();
}

// The month's run written by hand, for instructions from a savings account's
// balance to an RD account (all the benchmark adds); any other is an error.
long runByRawSql(sqlite3* db)
{
    SisRawDays days;
    days.asOf = kd::gen::DefaultAsOf().dateOnly();
    days.from = runMonth().toIso();
    days.upto = runUpto().toIso();
    days.exe = days.asOf.toIso();
    const dao::Date quarter = dao::Date::fromYmd(days.asOf.year(), (days.asOf.month() - 1) / 3 * 3 + 1, 1);
    days.quarterFrom = quarter.toIso();
    days.quarterTo = dao::dateAdd("d", -1, dao::dateAdd("m", 3, quarter)).toIso();
    days.lastQuarterTo = dao::dateAdd("d", -1, quarter).toIso();
    days.lastQuarterFrom = dao::dateAdd("m", -3, quarter).toIso();
    SisRawStatements st(db);
    long done = 0;
    st.begin.done();
    st.list.text(1, days.from);
    st.list.text(2, days.upto);
    while (st.list.row()) {
        const SisRawListed row = sisRawListedRow(st.list);
        st.savepoint.done();
        sisRawStillInForce(st, row, days);
        SisRawCredits credits;
        const double balance = sisRawSbChecked(st, row, days, credits);
        const long long sbTran = sisRawSbWithdraw(st, row, days, balance, credits);
        const long long rdTran = sisRawRdDeposit(st, row, days);
        sisRawRecord(st, row, days, sbTran, rdTran);
        st.release.done();
        ++done;
    }
    st.list.reset();
    st.commit.done();
    return done;
}

// A raw connection as the layer's: its savepoints' journals kept in memory too.
sqlite3* openSisRaw(const std::string& file)
{
    sqlite3* raw = kd::bench::schemes::openRawLikeLayer(file);
    sqlite3_exec(raw, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    return raw;
}

void BM_SISRun_Raw(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string folder = kd::bench::schemes::freshAgencyCopy("sis-raw");
        kd::bench::schemes::openAgencyCopy(folder);
        try {
            addInstructions(kd::bench::sized(3000L, 6L));
        } catch (const std::exception& e) {
            kd::bench::schemes::closeAgencyFiles();
            state.SkipWithError(e.what());
            break;
        }
        kd::bench::schemes::closeAgencyFiles();
        gRawFile = folder + "/" + kd::bench::schemes::generatedAgency().pos;
        sqlite3* raw = openSisRaw(gRawFile);
        state.ResumeTiming();
        try {
            const kd::bench::cpu::Clock from = kd::bench::cpu::Clock::now();
            gRawDone = runByRawSql(raw);
            gRawCpu.add(from, kd::bench::cpu::Clock::now());
        } catch (const std::exception& e) {
            sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
            state.SkipWithError(e.what());
            break;
        }
        state.PauseTiming();
        sqlite3_close(raw);
        state.ResumeTiming();
    }
    if (gRawDone <= 0 && !state.error_occurred()) state.SkipWithError("the raw run executed no instruction");
    if (!state.error_occurred() && kd::bench::trace::countingWanted() && gRawSent == 0) {
        const std::string folder = kd::bench::schemes::freshAgencyCopy("sis-raw-count");
        kd::bench::schemes::openAgencyCopy(folder);
        addInstructions(kd::bench::sized(3000L, 6L));
        kd::bench::schemes::closeAgencyFiles();
        sqlite3* raw = openSisRaw(folder + "/" + kd::bench::schemes::generatedAgency().pos);
        gRawSent = workStatements(kd::bench::trace::recorded([&] { runByRawSql(raw); }), "raw");
        sqlite3_close(raw);
    }
    state.counters["instructions"] = static_cast<double>(gRawDone);
}

// What both sides left: the accounts, ledgers and dues the run touches and its own rows.
std::vector<std::string> contentOf(const std::string& file)
{
    return kd::bench::rowsOf(file, {"SELECT * FROM SB_Main ORDER BY SB_IdNo", "SELECT * FROM SB_Tran ORDER BY Tran_IdNo",
                                    "SELECT * FROM SB_Quarter ORDER BY SB_IdNo, Start_Date",
                                    "SELECT * FROM RD_Main ORDER BY RD_IdNo", "SELECT * FROM RD_Tran ORDER BY Tran_Idno",
                                    "SELECT * FROM SISTran ORDER BY 1, 2, 3", "SELECT * FROM SIS_Tran ORDER BY SIS_TranIdNo",
                                    "SELECT * FROM SIS_Main ORDER BY SIS_IdNo"});
}

// Each run is one transaction of under a second, its time the processor's
// more than the disk's: enough pairs that two runs of the program agree.
const int kRuns = kd::bench::sized(7, 1);
// The sides in pairs, so that the machine's load as it drifts falls on both.
const bool kPairsRegistered =
    (kd::bench::registerPairs("BM_SISRun_Layer", BM_SISRun_Layer, "BM_SISRun_Raw", BM_SISRun_Raw, kRuns), true);

}  // namespace

namespace kd::bench::schemes {

int SummarySIS(const Reporter& r)
{
    const Spread layer = spreadOf(r, "BM_SISRun_Layer"), raw = spreadOf(r, "BM_SISRun_Raw");
    if (!layer.valid() || !raw.valid()) return 0;
    std::printf("\nStanding-instruction run / raw SQLite, %.0f instructions executed of %ld listed (raw: %ld)\n",
                r.counter("BM_SISRun_Layer", "instructions"), gLayerDue, gRawDone);
    if (gLayerDone > 0 && gRawDone > 0 && gLayerSent > 0)
        std::printf("statements per instruction: program %.1f, raw SQLite %.1f\n",
                    static_cast<double>(gLayerSent) / static_cast<double>(gLayerDone),
                    static_cast<double>(gRawSent) / static_cast<double>(gRawDone));
    const std::vector<std::string> layerRows = contentOf(gLayerFile);
    // KD_BENCH_SQL=FOLDER keeps what the program's run left there too, one row a line,
    // to compare a build's run with another's.
    if (const char* dir = std::getenv("KD_BENCH_SQL"); dir && *dir)
        if (std::FILE* out = std::fopen((std::string(dir) + "/sis-program-rows.txt").c_str(), "w")) {
            for (const std::string& row : layerRows) std::fprintf(out, "%s\n", row.c_str());
            std::fclose(out);
        }
    const bool same = gLayerDone == gLayerDue && gRawDone == gLayerDone && layerRows == contentOf(gRawFile);
    const int rc = printSideBySide(layer, raw, same, r.pairedRatio("BM_SISRun_Layer", "BM_SISRun_Raw"));
    std::printf("  processor time, pairs' %s\n",
                ratioText(r.pairedRatio("BM_SISRun_Layer", "BM_SISRun_Raw", true), 1.0).c_str());
    kd::bench::cpu::print(gLayerCpu, gRawCpu);
    return rc;
}

}  // namespace kd::bench::schemes
