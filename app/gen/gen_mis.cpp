// MIS accounts relative to asOf (see agency_generator.h): saved and passed
// by the account form's save, their monthly interest paid by the interest
// schedule's run, some closed early or at maturity by the closing's posting.

#include "gen_interest.h"

#include <mis/account_entry.h>
#include <mis/closure.h>
#include <mis/mis_rules.h>
#include <mis/schedule.h>

#include <kd/data/rules_codes.h>

#include <dao/format.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::gen {

// The MIS names are taken in here alone: other generators share the build unit.
namespace genmis {

using namespace kd::schemes::mis;
namespace rules = kd::data::rules;

enum class State { Drawing, Undrawn, ClosedEarly, ClosedAtMaturity };
struct Plan {
    State state;
    dao::Date pass, closing;  // closing: zero when open
    std::int32_t misId = 0;
};

// Each account's state, passing day and closing day, in blocks of states;
// its opening and closing go into `steps`.
std::vector<Plan> planAccounts(GenContext& ctx, std::mt19937& rng, std::vector<GenStep>& steps)
{
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    const std::int64_t n = ctx.plan.perScheme;
    const std::int64_t early = std::max<std::int64_t>(1, n * 15 / 100);
    const std::int64_t atMaturity = std::max<std::int64_t>(1, n * 15 / 100);
    const std::int64_t undrawn = std::max<std::int64_t>(1, n / 10);
    std::vector<Plan> plans;
    const dao::Date month = dao::Date::fromYmd(ctx.opt.asOf.year(), ctx.opt.asOf.month(), 1);
    auto monthsBack = [&month](int k, int day) {
        const dao::Date m = dao::dateAdd("m", -k, month);
        return dao::Date::fromYmd(m.year(), m.month(), day);
    };
    for (std::int64_t i = 0; i < n; ++i) {
        const State st = i < n - early - atMaturity - undrawn ? State::Drawing
                         : i < n - early - atMaturity         ? State::Undrawn
                         : i < n - atMaturity                 ? State::ClosedEarly
                                                              : State::ClosedAtMaturity;
        const int day = 1 + pick(28);
        Plan p{st, {}, {}};
        switch (st) {
        case State::Drawing: p.pass = monthsBack(2 + pick(57), day); break;
        case State::Undrawn: p.pass = monthsBack(1 + pick(24), day); break;
        case State::ClosedEarly: {
            // Held 13 months to four years, closed a month or more before asOf.
            const int held = 13 + pick(35);
            p.pass = monthsBack(held + 1 + pick(12), day);
            p.closing = dao::dateAdd("m", held, p.pass).addDays(3);
            break;
        }
        case State::ClosedAtMaturity:
            // Paid out the day after maturity: five years on.
            p.pass = monthsBack(61 + pick(30), day);
            p.closing = dao::dateAdd("m", 60, p.pass);
            break;
        }
        plans.push_back(p);
        steps.push_back({p.pass, GenStep::Open, static_cast<std::size_t>(i), {}});
        if (!p.closing.isZero()) steps.push_back({p.closing, GenStep::Close, static_cast<std::size_t>(i), {}});
    }
    return plans;
}

// The agent's monthly schedule on the 5th for the accounts drawing
// monthly: each paid what fell due since its last drawing.
void addScheduleSteps(const std::vector<Plan>& plans, const dao::Date& asOf, std::vector<GenStep>& steps)
{
    std::map<dao::Date, std::vector<std::size_t>> runs;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const Plan& p = plans[i];
        if (p.state == State::Undrawn) continue;
        const dao::Date until = p.closing.isZero() ? asOf.addDays(1) : p.closing;
        for (const dao::Date d : MonthlyDates(p.pass.addDays(1), 5, until)) runs[d].push_back(i);
    }
    for (auto& [d, ids] : runs) steps.push_back({d, GenStep::Schedule, 0, std::move(ids)});
}

void openAccount(GenContext& ctx, std::mt19937& rng, const std::vector<std::int16_t>& offices, std::size_t account,
                 Plan& p, SchemeCounts& done)
{
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    MISAccountEntry e = NewMISAccountEntry(p.pass, offices[static_cast<std::size_t>(pick(static_cast<int>(offices.size())))]);
    e.acntType = rules::AcntType::Single;
    e.indvSno = ctx.clients[account % ctx.clients.size()];
    e.depoBy = rules::DepoMode::Cash;
    // A multiple of every era's (1,500 and 1,000), within the cash limit.
    e.amount = dao::Currency::fromWhole(3000 * (1 + pick(30)));
    e.openDate = p.pass;
    e.pass = true;
    e.passDate = p.pass;
    e.acntNo = std::to_string(3000001 + account);
    if (const std::optional<MISRefusal> why = validateMISAccount(e))
        throw std::runtime_error("MIS account " + e.acntNo + " refused: " + why->text);
    const MISSaveResult r = saveMISAccount(gdbPos, e);
    if (!r.saved) throw std::runtime_error("MIS account " + e.acntNo + " not saved: " + r.refusal);
    p.misId = r.misId;
    ++done.accounts;
    ++ctx.done.otherAccounts;
}

void closeAccount(const Plan& p, const dao::Date& on, SchemeCounts& done)
{
    const std::optional<MISClosingAccount> a = readMISClosingAccount(p.misId);
    if (!a) throw std::runtime_error("MIS account " + std::to_string(p.misId) + " is gone");
    const dao::Currency amount = MISClosingAmount(*a, on, false).payable;
    if (const std::string why = MISClosingRefusal(*a, on, amount); !why.empty())
        throw std::runtime_error("MIS account " + std::to_string(p.misId) + " not closed: " + why);
    CloseMISAccount(p.misId, on, amount, false);
    ++done.closed;
}

}  // namespace genmis

void GenMIS(GenContext& ctx)
{
    using namespace kd::schemes::mis;
    using namespace genmis;
    std::mt19937 rng = GenContext::rngFor(ctx.opt, 8);
    const InterestPostingServices services;
    const std::vector<std::int16_t> offices = PostOfficeBranches();
    installMISTermRule();

    std::vector<GenStep> steps;
    std::vector<Plan> plans = planAccounts(ctx, rng, steps);
    addScheduleSteps(plans, ctx.opt.asOf, steps);

    SchemeCounts& done = ctx.done.schemes["MIS"];
    ReplaySteps(steps, [&](const GenStep& s) {
        switch (s.kind) {
        case GenStep::Open: openAccount(ctx, rng, offices, s.account, plans[s.account], done); break;
        case GenStep::Schedule: {
            std::vector<std::int32_t> ids;
            for (std::size_t a : s.accounts) ids.push_back(plans[a].misId);
            if (const std::string why = scheduleRefusal(gdbPos, s.date, ids); !why.empty())
                throw std::runtime_error("MIS schedule of " + s.date.toDmy() + " refused: " + why);
            done.transactions += static_cast<std::int64_t>(postSchedule(gdbPos, s.date, ids).postings.size());
            break;
        }
        case GenStep::Close: closeAccount(plans[s.account], s.date, done); break;
        case GenStep::Extend: break;
        }
    });
    ctx.say("MIS accounts " + std::to_string(done.accounts) + ", drawings " + std::to_string(done.transactions));
}

}  // namespace kd::gen
