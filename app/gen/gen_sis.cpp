// Standing instructions: savings accounts paying RD instalments, and matured
// RD accounts paying into savings accounts. The program has no entry form
// for them, so the rows go in as they stand; the executed ones go through
// the program's own listing and execution, the rest are left due.

#include "gen_context.h"

#include <schemes/sis_due_list.h>
#include <schemes/sis_execution.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace kd::gen {

namespace {

struct SisAccountRow {
    std::int32_t id = 0;
    std::int32_t indv = 0;
    dao::Date day;  // RD: its next due or its maturity; SB: its start
    dao::Currency amount;  // RD: the instalment; SB: the balance
};

std::vector<SisAccountRow> sisRows(const std::string& sql, const std::vector<dao::Variant>& args)
{
    std::vector<SisAccountRow> out;
    dao::Recordset rs = gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, args);
    for (; !rs.eof(); rs.moveNext())
        out.push_back({static_cast<std::int32_t>(rs.field(0).value().toLong()),
                       static_cast<std::int32_t>(rs.field(1).value().toLong()), rs.field(2).value().toDate().dateOnly(),
                       rs.field(3).value().isNull() ? dao::Currency() : rs.field(3).value().toCurrency()});
    rs.close();
    return out;
}

// The highest instruction number so far (0 for none).
std::int32_t sisGenLastId()
{
    dao::Recordset m = gdbPos.openRecordset("SELECT Max(SIS_IdNo) FROM SIS_Main", dao::RecordsetType::Snapshot);
    const std::int32_t sisId =
        m.eof() || m.field(0).value().isNull() ? 0 : static_cast<std::int32_t>(m.field(0).value().toLong());
    m.close();
    return sisId;
}

// Instructions written as they stand, numbered on from the last.
struct SisGenInstructions {
    std::int32_t sisId;
    SchemeCounts& done;

    std::int32_t add(std::uint8_t src, std::int32_t srcId, std::int32_t srcIndv, std::uint8_t action, std::uint8_t recv,
                     std::int32_t recvId, std::int32_t recvIndv, dao::Date start, dao::Currency amount, bool exist)
    {
        ++sisId;
        gdbPos.execute("INSERT INTO SIS_Main (SIS_IdNo, Src_Schm, Src_SchmIdNo, Src_Action, Src_IndvSno, Recv_Schm,"
                       " Recv_SchmIdNo, Recv_IndvSno, Status, Start_Date, SIS_AMT, bExist_Amt)"
                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {sisId, src, srcId, action, srcIndv, recv, recvId, recvIndv, start, amount, exist});
        ++done.accounts;
        return sisId;
    }
};

// The run from `from`'s month up to `upto`, executed on `exeDate`, of the
// chosen instructions only.
void sisGenRun(dao::Workspace& ws, dao::Date from, dao::Date upto, dao::Date exeDate,
               const std::set<std::int32_t>& which, SchemeCounts& done, GenCounts& all)
{
    namespace code = data::rules::SchemeCode;
    using namespace kd::schemes::sis;
    SISExeSelection sel = SISExeSelectionFor(from);
    sel.exeDate = exeDate;
    sel.dueUpto = std::min(sel.dueUpto, upto);
    if (const SISSelectionRefusal r = SISSelectionCheck(sel); !r.message.empty())
        throw std::runtime_error("standing instruction run refused: " + r.message);
    dao::inTransaction(ws, [&] {
        for (const SISDueRow& row : LoadDueInstructions(sel)) {
            if (!which.contains(row.sisId)) continue;
            clsSISDtlNUpdt exe;
            exe.init(row.sisId);
            const SISOutcome out = exe.SISExecute(sel.exeDate, row.amount, row.dueDate);
            if (!out.done())
                throw std::runtime_error("standing instruction " + std::to_string(row.sisId) + " refused: " + out.refusal);
            ++done.transactions;
            // An instalment the run paid is an RD_Tran row like any.
            if (row.recvSchm == code::RD) ++all.instalments;
        }
    });
}

}  // namespace

void GenSIS(GenContext& ctx)
{
    namespace code = data::rules::SchemeCode;
    using namespace kd::schemes::sis;
    const dao::Date asOf = ctx.opt.asOf.dateOnly();
    const dao::Date month = dao::Date::fromYmd(asOf.year(), asOf.month(), 1);
    // Two of each kind at least: one executed, one due.
    const std::int64_t perKind = std::max<std::int64_t>(2, ctx.plan.perScheme / 5);
    SchemeCounts& done = ctx.done.schemes["SI"];
    dao::Workspace ws = gdbPos.workspace();

    // Open savings accounts able to pay an instalment, the richest first.
    const std::vector<SisAccountRow> sb = sisRows(
        "SELECT SB_IdNo, Indv_Sno, Start_Date, Acnt_Bal FROM SB_Main WHERE Status = 1 AND Acnt_Bal >= 5000"
        " ORDER BY Acnt_Bal DESC, SB_IdNo",
        {});
    if (sb.empty()) return;  // nothing to pay from
    // RD accounts due this month, those due by asOf apart from the later ones;
    // the first account is left to itself.
    const dao::Date next = dao::dateAdd("m", 1, month);
    const std::vector<SisAccountRow> dueBy = sisRows(
        "SELECT RD_IdNo, Indv_Sno, FUP_Date, Deno_Amt FROM RD_Main WHERE Status = 1 AND FUP_Date >= ? AND FUP_Date <= ?"
        " AND RD_IdNo > 1 ORDER BY RD_IdNo DESC",
        {month, asOf});
    const std::vector<SisAccountRow> dueLater = sisRows(
        "SELECT RD_IdNo, Indv_Sno, FUP_Date, Deno_Amt FROM RD_Main WHERE Status = 1 AND FUP_Date > ? AND FUP_Date < ?"
        " AND RD_IdNo > 1 ORDER BY RD_IdNo DESC",
        {asOf, next});
    // Matured, not closed.
    const std::vector<SisAccountRow> matured = sisRows(
        "SELECT RD_IdNo, Indv_Sno, Mat_Date, Deno_Amt FROM RD_Main WHERE Status = 1 AND Deno_Cnt = 60 AND Mat_Date < ?"
        " ORDER BY RD_IdNo",
        {asOf});

    std::size_t nextSb = 0;
    SisGenInstructions added{sisGenLastId(), done};
    // Savings into RD: half due by asOf (executed by this month's run), half due later this month.
    std::set<std::int32_t> runNow;
    dao::inTransaction(ws, [&] {
        const std::int64_t executed = perKind / 2;
        for (std::int64_t k = 0; k < perKind; ++k) {
            const bool now = k < executed;
            const std::vector<SisAccountRow>& pool = now ? dueBy : dueLater;
            const std::size_t at = static_cast<std::size_t>(now ? k : k - executed);
            if (at >= pool.size()) continue;
            const SisAccountRow& rd = pool[at];
            const SisAccountRow& from = sb[nextSb++ % sb.size()];
            const std::int32_t id = added.add(code::SB, from.id, from.indv, SISSrcAction::Withdrawal, code::RD, rd.id,
                                              rd.indv, month, rd.amount, false);
            if (now) runNow.insert(id);
        }
    });
    // Matured RD into savings: each starts in its maturity month; half of them
    // executed by that month's run, into an account open by then.
    std::vector<std::pair<std::int32_t, dao::Date>> maturityRuns;
    dao::inTransaction(ws, [&] {
        std::int64_t made = 0;
        for (const SisAccountRow& rd : matured) {
            if (made == perKind) break;
            const dao::Date start = dao::Date::fromYmd(rd.day.year(), rd.day.month(), 1);
            const auto to = std::find_if(sb.begin(), sb.end(), [&](const SisAccountRow& s) { return s.day <= rd.day; });
            const SisAccountRow& into = to != sb.end() ? *to : sb[nextSb++ % sb.size()];
            const std::int32_t id = added.add(code::RD, rd.id, rd.indv, SISSrcAction::Maturity, code::SB, into.id,
                                              into.indv, start, dao::Currency(), true);
            if (made % 2 == 0 && to != sb.end()) maturityRuns.emplace_back(id, start);
            ++made;
        }
    });

    // This month's run up to asOf, then each maturity month's run, each
    // executing only the instructions chosen above.
    sisGenRun(ws, month, asOf, asOf, runNow, done, ctx.done);
    for (const auto& [id, start] : maturityRuns) {
        sisGenRun(ws, start, asOf, asOf, {id}, done, ctx.done);
    }
    ctx.say("standing instructions " + std::to_string(done.accounts) + ", executed " + std::to_string(done.transactions));
}

}  // namespace kd::gen
