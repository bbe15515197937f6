// Savings accounts: opened by the account form's save, then deposits and
// withdrawals month by month through the transaction form's posting, each
// with the clock at its own day so the quarters and the 31 March credits
// come as the program writes them on the day; a few closed.

#include "gen_context.h"

#include <schemes/sb_account_entry.h>
#include <schemes/sb_closure.h>
#include <schemes/sb_interest.h>
#include <schemes/sb_postings.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <algorithm>
#include <stdexcept>

namespace kd::gen {

// The SB names are taken in here alone: other generators share the build unit.
namespace gensb {

using namespace kd::schemes::sb;

// An account as opened: its number in the file, its entry and its day.
struct GenSBOpened {
    std::int32_t sbId = 0;
    SBAccountEntry entry;
    dao::Date open;
};

GenSBOpened genSBOpenAccount(GenContext& ctx, std::mt19937& rng, std::int64_t i, const dao::Date& asOf)
{
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    GenSBOpened o;
    // Opened 13 to 30 months before asOf: a year of postings at least.
    o.open = dao::dateAdd("m", -(13 + pick(18)), asOf).addDays(-pick(20));
    SBAccountEntry& e = o.entry;
    {
        dao::ClockScope day(o.open);
        e = NewSBAccountEntry(o.open);
    }
    e.indvSno = ctx.client(rng);
    e.brncSno = static_cast<std::int16_t>(ctx.branch(rng));
    e.amount = dao::Currency::fromWhole(500 * (1 + pick(40)));
    e.acntNo = std::to_string(3000000 + i + 1);
    e.cheque = i % 8 == 7;
    if (e.cheque && e.amount < dao::Currency::fromWhole(250)) e.amount = dao::Currency::fromWhole(250);
    dao::ClockScope day(o.open);
    if (auto why = validateSBAccount(gdbPos, e))
        throw std::runtime_error("SB account " + e.acntNo + " refused: " + why->text);
    const SBSaveResult r = saveSBAccount(gdbPos, e);
    if (!r.saved) throw std::runtime_error("SB account " + e.acntNo + " was not stored: " + r.refusal);
    o.sbId = r.sbId;
    return o;
}

// A deposit most months, a withdrawal some, up to `lastDay`; the day of the last posting.
dao::Date genSBPostMonths(std::mt19937& rng, const GenSBOpened& o, const dao::Date& lastDay, SchemeCounts& done)
{
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    std::int64_t balance = o.entry.amount.units() / dao::Currency::Scale;
    dao::Date last = o.open;
    for (dao::Date month = dao::dateAdd("m", 1, o.open); month <= lastDay; month = dao::dateAdd("m", 1, month)) {
        const int roll = pick(10);
        if (roll >= 8) continue;  // a quiet month
        SBTran t;
        t.sbIdNo = o.sbId;
        t.tranDate = std::min(lastDay, dao::Date::fromYmd(month.year(), month.month(), 1 + pick(28)));
        if (t.tranDate <= last) continue;
        if (roll < 6 || balance < 1000) {
            t.tranType = SBTranType::Deposit;
            const std::int64_t amt = 100 * (1 + pick(50));
            t.tranAmt = dao::Currency::fromWhole(amt);
            balance += amt;
        } else {
            t.tranType = SBTranType::Withdrawal;
            const std::int64_t amt = std::max<std::int64_t>(100, (balance / 3) / 100 * 100);
            t.tranAmt = dao::Currency::fromWhole(amt);
            balance -= amt;
        }
        t.depoBy = data::rules::DepoMode::Cash;
        dao::ClockScope day(t.tranDate);
        const std::string why = SBTranRefusal(t, gdbPos);
        if (!why.empty())
            throw std::runtime_error("SB account " + o.entry.acntNo + " posting on " + t.tranDate.toDmy() +
                                     " refused: " + why);
        SBTranApply(t, gdbPos);
        ++done.transactions;
        last = t.tranDate;
    }
    return last;
}

// Closed a month before asOf, its whole balance paid out.
void genSBCloseAccount(const GenSBOpened& o, const dao::Date& asOf, SchemeCounts& done)
{
    const dao::Date on = dao::dateAdd("m", -1, asOf);
    dao::ClockScope day(on);
    const std::optional<dao::Currency> pay = SBClosingBalance(o.sbId, on, gdbPos);
    if (!pay) throw std::runtime_error("SB account " + o.entry.acntNo + " has no closing balance");
    const std::string why = SBClosingRefusal(o.sbId, on, *pay, gdbPos);
    if (!why.empty()) throw std::runtime_error("SB account " + o.entry.acntNo + " was not closed: " + why);
    SBCloseApply(o.sbId, on, *pay, gdbPos);
    ++done.closed;
}

}  // namespace gensb

void GenSB(GenContext& ctx)
{
    using namespace kd::schemes::sb;
    using namespace gensb;
    std::mt19937 rng = GenContext::rngFor(ctx.opt, 1);
    const dao::Date asOf = ctx.opt.asOf.dateOnly();
    const std::int64_t total = ctx.plan.perScheme;
    // One in twenty-five closed, at least one.
    const std::int64_t closedEvery = std::min<std::int64_t>(25, std::max<std::int64_t>(1, total));
    dao::Workspace ws = gdbPos.workspace();
    SchemeCounts& done = ctx.done.schemes["SB"];

    auto makeAccount = [&](std::int64_t i) {
        const bool closes = i % closedEvery == closedEvery - 1;
        const GenSBOpened o = genSBOpenAccount(ctx, rng, i, asOf);
        ++done.accounts;
        ++done.transactions;
        // Postings stop a month before a closing.
        const dao::Date last = genSBPostMonths(rng, o, closes ? dao::dateAdd("m", -2, asOf) : asOf, done);
        if (closes)
            genSBCloseAccount(o, asOf, done);
        else
            // Interest brought up to the last quarter ended before asOf.
            CalcSBQtrInt(o.sbId, last, gdbPos);
    };
    constexpr std::int64_t kAccountBatch = 100;
    for (std::int64_t start = 0; start < total; start += kAccountBatch) {
        dao::inTransaction(ws, [&] {
            for (std::int64_t i = start; i < std::min(total, start + kAccountBatch); ++i) makeAccount(i);
        });
        ctx.say("SB accounts " + std::to_string(std::min(total, start + kAccountBatch)));
    }
    done.transactions = 0;
    {
        dao::Recordset c = gdbPos.openRecordset("SELECT Count(*) FROM SB_Tran", dao::RecordsetType::Snapshot);
        done.transactions = c.field(0).value().toLong();
        c.close();
    }
    ctx.done.otherAccounts += done.accounts;
}

}  // namespace kd::gen
