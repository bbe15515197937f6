// TD accounts of every term in every state relative to asOf (see agency_generator.h).

#include "gen_context.h"

#include <td/account_entry.h>
#include <td/closure.h>
#include <td/interest_withdrawal.h>
#include <td/pass_update.h>
#include <td/records.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>
#include <dao/dao.h>
#include <dao/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::gen {

namespace {
const int kTerms[] = {1, 2, 3, 5};
// Deposits an agent takes most, all multiples of the post office's 50.
const int kAmounts[] = {1000, 5000, 5000, 10000, 10000, 20000, 25000, 50000, 100000, 200000};

std::string fdRefused(std::int32_t fdId, const std::string& what, const std::string& why)
{
    return "TD account " + std::to_string(fdId) + " " + what + ": " + why;
}
// The TD names are taken in here alone: other generators share the build unit.
namespace gentd {

using namespace kd::schemes::td;

// The account form's save, on the opening day; the account's number.
std::int32_t storeTDAccount(const FDAccountEntry& e, std::int64_t nth)
{
    dao::ClockScope at(e.openDate);
    if (const std::optional<FDRefusal> bad = validateFDAccount(e))
        throw std::runtime_error("TD account " + std::to_string(nth) + " was refused: " + bad->text);
    const FDSaveResult r = saveFDAccount(gdbPos, e);
    if (!r.saved) throw std::runtime_error("TD account " + std::to_string(nth) + " was not stored: " + r.refusal);
    return r.fdId;
}

// The post office's passing, on its day.
void passTDAccount(std::int32_t fdId, const dao::Date& passDate, const std::string& passNo)
{
    dao::ClockScope at(passDate);
    clsFDPassUpdt pass;
    pass.init(fdId);
    if (!pass.FDPassUpdt(passDate, passNo)) throw std::runtime_error(fdRefused(fdId, "was not passed", pass.refusal()));
}

// Each year's interest drawn on its day, up to asOf and within the term.
void drawTDYearlyInterest(std::int32_t fdId, const dao::Date& passDate, const dao::Date& due, int term,
                          const dao::Date& asOf, SchemeCounts& counts)
{
    for (int year = 1; year <= term; ++year) {
        const dao::Date day = dao::dateAdd("yyyy", year, passDate);
        if (day > asOf || day > due) break;
        dao::ClockScope at(day);
        const std::optional<FDInterestAccount> a = findInterestAccount(gdbPos, fdId);
        if (!a) throw std::runtime_error(fdRefused(fdId, "is gone", "no account"));
        IntWdrlEntry w;
        w.fdId = fdId;
        w.date = day;
        w.amount = interestAvailable(*a, day);
        if (w.amount <= dao::Currency()) continue;
        const std::string refused = interestWithdrawalRefusal(gdbPos, w);
        if (!refused.empty()) throw std::runtime_error(fdRefused(fdId, "drew no interest", refused));
        postInterestWithdrawal(gdbPos, w);
        ++counts.transactions;
    }
}

// Paid out on its maturity day.
void closeTDAtMaturity(std::int32_t fdId, const dao::Date& due, SchemeCounts& counts)
{
    dao::ClockScope at(due);
    const std::optional<TDClosingAccount> c = readTDClosingAccount(fdId);
    if (!c) throw std::runtime_error(fdRefused(fdId, "is gone", "no account"));
    const TDClosingAmounts paid = TDClosingAmount(*c, due, false);
    const std::string refused = TDClosingRefusal(*c, due, paid.payable);
    if (!refused.empty()) throw std::runtime_error(fdRefused(fdId, "was not closed", refused));
    CloseTDAccount(fdId, due, paid.payable, false);
    ++counts.closed;
}

}  // namespace gentd
}  // namespace

void GenTD(GenContext& ctx)
{
    using namespace kd::schemes::td;
    using namespace gentd;
    namespace rules = kd::data::rules;
    std::mt19937 rng = GenContext::rngFor(ctx.opt, 7);
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    const std::int64_t total = ctx.plan.perScheme;
    const dao::Date asOf = ctx.opt.asOf;

    // States in blocks of consecutive FD_IdNo: the first 5% not yet passed,
    // then 10% matured and not closed, 15% closed at maturity, the rest running.
    enum class State { NotPassed, Matured, Closed, Running };
    const std::int64_t notPassed = std::max<std::int64_t>(1, total * 5 / 100);
    const std::int64_t matured = std::max<std::int64_t>(1, total * 10 / 100);
    const std::int64_t closed = std::max<std::int64_t>(1, total * 15 / 100);
    std::vector<State> states;
    for (auto [st, n] : {std::pair{State::NotPassed, notPassed}, std::pair{State::Matured, matured},
                         std::pair{State::Closed, closed}})
        states.insert(states.end(), static_cast<std::size_t>(std::min<std::int64_t>(n, total - static_cast<std::int64_t>(states.size()))), st);
    states.resize(static_cast<std::size_t>(total), State::Running);

    SchemeCounts& counts = ctx.done.schemes["TD"];
    dao::Workspace ws = gdbPos.workspace();
    auto makeAccount = [&](std::int64_t i) {
        const State state = states[static_cast<std::size_t>(i)];
        const int term = kTerms[i % 4];
        FDAccountEntry e;
        e.acntType = rules::AcntType::Single;
        e.fdCode = static_cast<std::int16_t>(term);
        e.indvSno = ctx.client(rng);
        e.brncSno = static_cast<std::int16_t>(ctx.branch(rng));
        e.amount = dao::Currency::fromWhole(kAmounts[pick(static_cast<int>(std::size(kAmounts)))]);
        // Running ones opened within the term (a day at least before asOf);
        // matured ones up to a year past their term, closed ones up to two.
        const int termDays = 365 * term;
        int daysBack = 0;
        switch (state) {
        case State::NotPassed: daysBack = 1 + pick(20); break;
        case State::Running: daysBack = 30 + pick(termDays - 40); break;
        case State::Matured: daysBack = termDays + 20 + pick(340); break;
        case State::Closed: daysBack = termDays + 20 + pick(700); break;
        }
        e.openDate = dao::dateAdd("d", -daysBack, asOf);
        if (i % 10 == 9) {
            e.depoBy = rules::DepoMode::Cheque;
            e.chkNo = std::to_string(100000 + pick(900000));
            e.chkDate = e.openDate;
            e.chkBank = kBanks[pick(4)];
        } else {
            e.depoBy = rules::DepoMode::Cash;
        }
        e.bookNo = "B" + std::to_string(1 + i / 50);
        e.rcptNo = std::to_string(i + 1);
        e.maturity = FDEntryMaturity(e);
        const std::int32_t fdId = storeTDAccount(e, i + 1);
        ++counts.accounts;
        if (state == State::NotPassed) return;

        // The post office passes it within a week of the opening.
        const dao::Date passDate = dao::dateAdd("d", std::min(daysBack - 1, pick(8)), e.openDate);
        passTDAccount(fdId, passDate, std::to_string(5000000 + i + 1));
        const dao::Date due = TDMaturityDueDate(passDate, static_cast<std::uint8_t>(term));

        // Two in three holders draw each year's interest.
        if (i % 3 != 2) drawTDYearlyInterest(fdId, passDate, due, term, asOf, counts);
        if (state != State::Closed) return;
        closeTDAtMaturity(fdId, due, counts);
    };
    // A hundred accounts to a transaction (each writer joins it): a commit each would be most of the time.
    constexpr std::int64_t kBatch = 100;
    for (std::int64_t start = 0; start < total; start += kBatch) {
        dao::inTransaction(ws, [&] {
            for (std::int64_t i = start; i < std::min(total, start + kBatch); ++i) makeAccount(i);
        });
        ctx.say("TD accounts " + std::to_string(std::min(total, start + kBatch)));
    }
    ctx.done.otherAccounts += counts.accounts;
}

}  // namespace kd::gen
