// SCSS accounts relative to asOf (see agency_generator.h): holders of 60
// and over, saved and passed by the account form's save, their quarterly
// interest paid by the interest schedule's run, some extended around their
// maturity, some closed early or at maturity by the closing's posting.

#include "gen_interest.h"

#include <scss/account_entry.h>
#include <scss/closure.h>
#include <scss/eligibility.h>
#include <scss/extension.h>
#include <scss/schedule.h>
#include <scss/scss_rules.h>

#include <kd/data/rules_codes.h>

#include <dao/format.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::gen {

namespace {

// Clients with no recorded date of birth are left out, since their age cannot be checked. The
// order by Indv_Sno keeps the list the same from run to run, which the walk in scssGenOpen needs
// to pick the same holders again.
std::vector<std::pair<std::int32_t, dao::Date>> scssGenBirthDates()
{
    std::vector<std::pair<std::int32_t, dao::Date>> born;
    dao::Recordset rs = gdbAgent.openRecordset("SELECT Indv_Sno, Indv_Dob FROM INDIVIDUAL ORDER BY Indv_Sno",
                                               dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext())
        if (!rs.value("Indv_Dob").isNull())
            born.emplace_back(rs.value("Indv_Sno").toLong(), rs.value("Indv_Dob").toDate().dateOnly());
    rs.close();
    return born;
}

enum class ScssGenState { Running, Extended, ClosedEarly, ClosedAtMaturity };
// One account's dates, settled before anything is written. GenSCSS turns each non-zero date into a
// step, so a zero closing or extension means that step never happens.
struct ScssGenPlan {
    ScssGenState state;
    dao::Date pass, closing, extension;  // zero when none
    // Stays 0 until the account's Open step stores the saved number here; the later steps read it.
    std::int32_t scssId = 0;
};

// An account's dates for its state, drawn back from asOf.
ScssGenPlan scssGenPlan(ScssGenState st, dao::Date asOf, std::mt19937& rng)
{
    using namespace kd::schemes::scss;
    auto pick = [&rng](int k) { return GenContext::pick(rng, k); };
    ScssGenPlan p{st, {}, {}, {}};
    switch (st) {
    case ScssGenState::Running: p.pass = asOf.addDays(-(20 + pick(1740))); break;  // up to 58 months back
    case ScssGenState::Extended: {
        // Matured within the last 300 days, extended within a month of it.
        p.pass = dao::dateAdd("yyyy", -5, asOf).addDays(-(30 + pick(270)));
        const dao::Date maturity = SCSSTermEnd(p.pass);
        // The cap at asOf keeps the extension from being dated in the future when the term ended
        // only days before.
        p.extension = std::min(maturity.addDays(pick(30)), asOf);
        break;
    }
    case ScssGenState::ClosedEarly: {
        // Held one to four years, closed before asOf.
        const int held = 370 + pick(1080);
        p.pass = asOf.addDays(-(held + 10 + pick(300)));
        p.closing = p.pass.addDays(held);
        break;
    }
    case ScssGenState::ClosedAtMaturity:
        p.pass = dao::dateAdd("yyyy", -5, asOf).addDays(-(330 + pick(900)));
        p.closing = SCSSTermEnd(p.pass).addDays(1);
        break;
    }
    return p;
}

// The account saved and passed by the account form's save, for the next
// client of 60 or more on its start date whom the checks take.
std::int32_t scssGenOpen(dao::Date pass, std::size_t account, const std::vector<std::pair<std::int32_t, dao::Date>>& born,
                         std::size_t& nextHolder, const std::vector<std::int16_t>& offices, std::mt19937& rng)
{
    using namespace kd::schemes::scss;
    namespace rules = kd::data::rules;
    auto pick = [&rng](int k) { return GenContext::pick(rng, k); };
    SCSSAccountEntry e = NewSCSSAccountEntry(pass);
    e.acntType = SCSSAcntType::Individual;
    e.retireType = SCSSCitizenType::Retired;
    e.brncSno = offices[static_cast<std::size_t>(pick(static_cast<int>(offices.size())))];
    e.depoBy = rules::DepoMode::Cash;
    // 10,000 to 100,000 in steps of 10,000.
    e.amount = dao::Currency::fromWhole(10000 * (1 + pick(10)));
    e.openDate = pass;
    e.pass = true;
    e.passDate = pass;
    // Numbered by the account's index, so no two share a number: index 0 gives 4000001, index 41
    // gives 4000042.
    e.acntNo = std::to_string(4000001 + account);
    // Doubles as the outcome of the search: it holds the latest reason for failing and is cleared
    // only when a client is accepted, so text left after the loop means no holder was found.
    std::string last = "no client of 60 or more";
    for (std::size_t tries = 0; tries < born.size(); ++tries) {
        // nextHolder carries on from the previous account and wraps round, so holders are spread
        // over the clients and each is tried at most once per account. With 3 clients, a count of
        // 5 gives index 2. An empty list never enters the loop, so the remainder by zero is not
        // reached.
        const auto& [indv, dob] = born[nextHolder++ % born.size()];
        // Age is taken on the pass date, not on asOf: a client who is 60 now may have been too
        // young for an account opened years back.
        if (SCSSAge(dob, pass) < 60) continue;
        e.indvSno = indv;
        e.retireDate = dao::dateAdd("yyyy", 58, dob);
        const std::optional<SCSSRefusal> why = validateSCSSAccount(e);
        if (!why) {
            last.clear();
            break;
        }
        last = why->text;
    }
    if (!last.empty()) throw std::runtime_error("SCSS account " + e.acntNo + " refused: " + last);
    const SCSSWriteResult r = saveSCSSAccount(gdbPos, e);
    if (!r.done) throw std::runtime_error("SCSS account " + e.acntNo + " not saved: " + r.refusal);
    return r.scssId;
}

// Extended through the extension's own checks and posting.
void scssGenExtend(std::int32_t scssId, dao::Date on)
{
    using namespace kd::schemes::scss;
    if (const std::string why = SCSSExtensionRefusal(scssId, on); !why.empty())
        throw std::runtime_error("SCSS account " + std::to_string(scssId) + " not extended: " + why);
    SCSSExtend(scssId, on);
}

// Closed through the closing's own checks and posting.
void scssGenClose(std::int32_t scssId, dao::Date on)
{
    using namespace kd::schemes::scss;
    // Read at the closing step itself, not when the plan is drawn, so the check sees the account
    // as the earlier steps left it.
    const std::optional<SCSSClosingAccount> a = readSCSSClosingAccount(scssId);
    if (!a) throw std::runtime_error("SCSS account " + std::to_string(scssId) + " is gone");
    if (const std::string why = SCSSClosingRefusal(*a, on, false); !why.empty())
        throw std::runtime_error("SCSS account " + std::to_string(scssId) + " not closed: " + why);
    CloseSCSSAccount(scssId, on, false);
}

}  // namespace

// Works in two passes: first every account's dates are drawn and turned into dated steps, then
// ReplaySteps runs the steps through the handler below. An account's Open must run before its
// other steps, because they use the number it stores.
void GenSCSS(GenContext& ctx)
{
    using namespace kd::schemes::scss;
    namespace rules = kd::data::rules;
    // Plans, holders, offices and amounts all draw from this one engine, so adding or moving a
    // pick changes the draws after it.
    std::mt19937 rng = GenContext::rngFor(ctx.opt, 9);
    auto pick = [&rng](int k) { return GenContext::pick(rng, k); };
    const InterestPostingServices services;
    const std::vector<std::int16_t> offices = PostOfficeBranches();
    if (!rules::scssInterestRules()) installSCSSInterestRules();

    // The clients and their dates of birth, to pick depositors of age.
    const std::vector<std::pair<std::int32_t, dao::Date>> born = scssGenBirthDates();

    const std::int64_t n = ctx.plan.perScheme;
    // For n = 100 this gives 15 closed early, 15 closed at maturity and 10 extended, leaving 60
    // running. Each share is at least one, so for n = 3 nothing is left running.
    const std::int64_t early = std::max<std::int64_t>(1, n * 15 / 100);
    const std::int64_t atMaturity = std::max<std::int64_t>(1, n * 15 / 100);
    const std::int64_t extended = std::max<std::int64_t>(1, n / 10);
    using State = ScssGenState;
    using Plan = ScssGenPlan;
    std::vector<Plan> plans;
    const dao::Date asOf = ctx.opt.asOf;
    std::vector<GenStep> steps;
    for (std::int64_t i = 0; i < n; ++i) {
        // States lie in blocks by index: for n = 100, 0 to 59 running, 60 to 69 extended, 70 to 84
        // closed early, 85 to 99 closed at maturity. When n is too small for all, the front blocks
        // drop out first: n = 2 gives one of each closing.
        const State st = i < n - early - atMaturity - extended ? State::Running
                         : i < n - early - atMaturity          ? State::Extended
                         : i < n - atMaturity                  ? State::ClosedEarly
                                                               : State::ClosedAtMaturity;
        const Plan p = scssGenPlan(st, asOf, rng);
        plans.push_back(p);
        const auto at = static_cast<std::size_t>(i);
        steps.push_back({p.pass, GenStep::Open, at, {}});
        if (!p.closing.isZero()) steps.push_back({p.closing, GenStep::Close, at, {}});
        if (!p.extension.isZero()) steps.push_back({p.extension, GenStep::Extend, at, {}});
    }
    // The schedule on the first of each quarter's month for every open account.
    std::map<dao::Date, std::vector<std::size_t>> runs;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const Plan& p = plans[i];
        const dao::Date until = p.closing.isZero() ? asOf.addDays(1) : p.closing;
        // Quarter months are January, April, July and October, the ones leaving 1 when divided by
        // 3. The search starts the day after passing, so an account passed on 1 April is first
        // listed for 1 July.
        for (const dao::Date d : MonthlyDates(p.pass.addDays(1), 1, until))
            if (d.month() % 3 == 1) runs[d].push_back(i);
    }
    // One step serves all accounts due on that date, so its single account index is an unused 0.
    // The lists are moved out, and runs must not be read after this.
    for (auto& [d, ids] : runs) steps.push_back({d, GenStep::Schedule, 0, std::move(ids)});

    SchemeCounts& done = ctx.done.schemes["SCSS"];
    // The walk through the clients starts at a random place. The floor of 1 keeps the pick valid
    // when no client has a date of birth; scssGenOpen then reports the failure.
    std::size_t nextHolder = static_cast<std::size_t>(pick(static_cast<int>(std::max<std::size_t>(1, born.size()))));
    ReplaySteps(steps, [&](const GenStep& s) {
        switch (s.kind) {
        case GenStep::Open: {
            // Taken by reference because the saved number has to land in plans itself, where the
            // Schedule, Extend and Close steps look it up.
            Plan& p = plans[s.account];
            p.scssId = scssGenOpen(p.pass, s.account, born, nextHolder, offices, rng);
            ++done.accounts;
            ++ctx.done.otherAccounts;
            break;
        }
        case GenStep::Schedule: {
            std::vector<std::int32_t> ids;
            for (std::size_t a : s.accounts) ids.push_back(plans[a].scssId);
            // Planned first without posting, so that an account the schedule would skip stops the
            // generation instead of silently missing its interest. The posting then gets the same
            // date and accounts.
            const data::ScheduleRun plan = planSCSSSchedule(gdbPos, s.date, ids);
            if (!plan.skipped.empty())
                throw std::runtime_error("SCSS schedule of " + s.date.toDmy() + " leaves out " + plan.skippedText());
            done.transactions += static_cast<std::int64_t>(postSCSSSchedule(gdbPos, s.date, ids).postings.size());
            break;
        }
        case GenStep::Extend: scssGenExtend(plans[s.account].scssId, s.date); break;
        case GenStep::Close:
            scssGenClose(plans[s.account].scssId, s.date);
            ++done.closed;
            break;
        }
    });
    ctx.say("SCSS accounts " + std::to_string(done.accounts) + ", payments " + std::to_string(done.transactions));
}

}  // namespace kd::gen
