// RD accounts in every state relative to asOf (see agency_generator.h).

#include "gen_context.h"

#include <rd/account_entry.h>
#include <rd/closure_form.h>
#include <rd/deposit.h>
#include <rd/derived.h>
#include <rd/extensions.h>

#include <kd/data/databases.h>
#include <kd/data/rules_ids.h>
#include <masters/holders.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kd::gen {

namespace {
// Denominations an agent sees most, the small ones most often.
const int kDenos[] = {100, 100, 200, 200, 300, 500, 500, 1000, 1000, 1500, 2000, 5000};

enum class GenRdState { Running, Default, Ahead, Matured, Closed, Fixed };

// Instalments paid month by month (the opening one included), then what the
// last deposit pays at once; the account opened so that they fall as its state says.
struct GenRdSchedule {
    int paid = 0, lastMonths = 0;
    dao::Date open;
};

GenRdSchedule genRdSchedule(GenRdState state, std::int64_t i, int day, int instalments, std::mt19937& rng,
                            dao::Date month)
{
    using namespace kd::schemes::rd;
    using State = GenRdState;
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    // The first of the month `n` months before asOf's month, on day `day`.
    auto monthsBack = [&month](int n, int onDay) {
        const dao::Date m = RDAddMonths(month, -n);
        return dao::Date::fromYmd(m.year(), m.month(), onDay);
    };
    GenRdSchedule sc;
    switch (state) {
    case State::Fixed:
        sc.open = dao::Date::fromYmd(2020, 1 + static_cast<int>(i % 12), day);
        sc.paid = instalments;
        break;
    case State::Running:  // due in asOf's month
        sc.paid = 1 + pick(58);
        sc.open = monthsBack(sc.paid, day);
        break;
    case State::Default: {  // 3 to 8 months missed
        const int missed = 3 + pick(6);
        sc.paid = 1 + pick(58 - missed);
        sc.open = monthsBack(sc.paid + missed, day);
        break;
    }
    case State::Ahead:  // due in asOf's month, paid 2 to 6 months at once then
        sc.lastMonths = 2 + pick(5);
        sc.paid = 1 + pick(58 - sc.lastMonths);
        sc.open = monthsBack(sc.paid, day);
        break;
    case State::Matured:  // matured up to two years ago
        sc.paid = 60;
        sc.open = monthsBack(61 + pick(24), day);
        break;
    case State::Closed:  // matured up to three years ago, closed before asOf
        sc.paid = 60;
        // Not opened on a 1st: its maturity day (five years less a day)
        // is then a whole 60 months on, the closing needs no savings rate.
        sc.open = monthsBack(62 + pick(35), std::max(2, day));
        break;
    }
    return sc;
}

// The account as the account form stores it, with its opening deposit.
std::int32_t genRdStoreAccount(dao::Workspace& ws, std::int32_t client, int branch, dao::Date open, int deno,
                               dao::Date matDate, const std::string& acntNo, std::int64_t i)
{
    using namespace kd::schemes::rd;
    const masters::AccountHolders noHolders;
    std::int32_t rdId = 0;
    dao::inTransaction(ws, [&] {
        dao::RowValues row;
        row["Indv_Sno"] = client;
        row["Brnc_Sno"] = branch;
        row["Acnt_Type"] = acnttype::Single;
        row["Depo_By"] = depomode::Cash;
        row["Open_Date"] = open;
        row["Deno_Amt"] = dao::Currency::fromWhole(deno);
        row["Months"] = 1;
        row["Mat_Date"] = matDate;
        // The five-year value at the rate in force when it was passed, as the account form stores it.
        row["Mat_Amt"] = RDExtendedMaturityAmount(open, deno, {});
        row["Acnt_No"] = acntNo;
        row["Card_No"] = "C" + std::to_string(i + 1);
        row["Pass"] = true;
        row["Pass_Date"] = open;
        rdId = StoreRDAccount(row, true, {0, true, 0, noHolders});
    });
    return rdId;
}

// Paid out on its maturity day, as most are.
void genRdCloseAtMaturity(kd::schemes::rd::clsRDDeposit& dep, std::int32_t rdId)
{
    using namespace kd::schemes::rd;
    const dao::Date closing = dep.account("Mat_Date").toDate().dateOnly();
    const dao::Currency amount = RDClosingAmounts(gdbPos, rdId, closing, false).finalAmount();
    const std::string refused = RDClosingRefusal(gdbPos, rdId, closing, false, amount);
    if (!refused.empty())
        throw std::runtime_error("account " + std::to_string(rdId) + " was not closed: " + refused);
    CloseRDAccount(gdbPos, rdId, closing, amount);
}

// Each instalment after the opening one through clsRDDeposit, paid on the
// day it falls due; an account paid ahead pays its last months at once.
void genRdPayInstalments(dao::Workspace& ws, kd::schemes::rd::clsRDDeposit& dep, std::int32_t rdId, dao::Date open,
                         int deno, bool byCheque, int paid, int lastMonths, dao::Date month, std::mt19937& rng,
                         GenCounts& done)
{
    using namespace kd::schemes::rd;
    // Paid without a gap, the account is next due its opening day `dueCount` months on.
    int dueCount = 1;
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    auto deposit = [&](int months, bool early) {
        dep.init(rdId, 0);
        RDDepositArgs a;
        a.dueDate = RDAddMonths(open, dueCount);
        dueCount += months;
        // Paid on the day it falls due; a payment ahead early in asOf's month.
        a.depoDate = early ? month : a.dueDate;
        a.refuseAhead = false;  // the history as of asOf, whatever the clock
        a.amount = dao::Currency::fromWhole(static_cast<std::int64_t>(deno) * months);
        a.months = static_cast<std::uint8_t>(months);
        if (byCheque) {
            a.depoBy = depomode::Cheque;
            a.bank = kBanks[pick(4)];
            a.chequeNo = std::to_string(100000 + pick(900000));
            a.chequeDate = a.depoDate;
            a.bankSno = -1;
        }
        dep.RDDeposit(a);
        ++done.instalments;
    };
    dao::inTransaction(ws, [&] {
        for (int k = 1; k < paid; ++k) deposit(1, false);
        if (lastMonths > 0) deposit(lastMonths, true);
    });
}

void genRdTally(GenCounts& done, GenRdState state, std::int32_t rdId)
{
    switch (state) {
    case GenRdState::Running:
        if (done.running++ == 0) done.firstDueId = rdId;
        done.lastDueId = rdId;
        done.dueIds.push_back(rdId);
        break;
    case GenRdState::Default: ++done.inDefault; break;
    case GenRdState::Ahead: ++done.paidAhead; break;
    case GenRdState::Matured: ++done.matured; break;
    case GenRdState::Closed: ++done.closed; break;
    case GenRdState::Fixed: break;
    }
}

}  // namespace

void GenRD(GenContext& ctx)
{
    using namespace kd::schemes::rd;
    const GenOptions& opt = ctx.opt;
    const GenCounts& plan = ctx.plan;
    GenCounts& done = ctx.done;
    const std::vector<std::int32_t>& clients = ctx.clients;
    // The RD accounts keep the generator's first source, drawn on after the clients.
    std::mt19937& rng = ctx.mainRng;
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    auto say = [&ctx](const std::string& s) { ctx.say(s); };
    dao::Workspace ws = gdbPos.workspace();
    // RD accounts, each one's opening deposit by the form's save, the rest
    // through clsRDDeposit and a closing by CloseRDAccount, one transaction
    // per account for its deposits. With a fixed number of instalments every
    // account opens in 2020; else the states come in blocks (see the header).
    using State = GenRdState;
    std::vector<State> states;
    states.reserve(static_cast<std::size_t>(plan.rdAccounts));
    if (opt.instalments > 0) {
        states.assign(static_cast<std::size_t>(plan.rdAccounts), State::Fixed);
    } else {
        for (auto [st, n] : {std::pair{State::Running, plan.running}, std::pair{State::Default, plan.inDefault},
                             std::pair{State::Ahead, plan.paidAhead}, std::pair{State::Matured, plan.matured},
                             std::pair{State::Closed, plan.closed}})
            states.insert(states.end(), static_cast<std::size_t>(n), st);
    }
    const dao::Date month = dao::Date::fromYmd(opt.asOf.year(), opt.asOf.month(), 1);
    auto makeAccount = [&](std::int64_t i) {
        const State state = states[static_cast<std::size_t>(i)];
        const int deno = kDenos[pick(static_cast<int>(std::size(kDenos)))];
        const int branch = ctx.branches[static_cast<std::size_t>(pick(kBranches)) % ctx.branches.size()];
        const int day = 1 + pick(28);
        const std::string acntNo = std::to_string(1000000 + i + 1);
        // Every tenth account pays by cheque.
        const bool byCheque = i % 10 == 9;
        const GenRdSchedule sc = genRdSchedule(state, i, day, opt.instalments, rng, month);
        const int paid = sc.paid, lastMonths = sc.lastMonths;
        const dao::Date open = sc.open;
        const dao::Date matDate = dao::dateAdd("d", -1, dao::dateAdd("yyyy", 5, open));
        const std::int32_t rdId =
            genRdStoreAccount(ws, clients[static_cast<std::size_t>(i % static_cast<std::int64_t>(clients.size()))],
                              branch, open, deno, matDate, acntNo, i);
        if (i == 0) done.firstRdId = rdId;
        done.lastRdId = rdId;
        ++done.instalments;

        clsRDDeposit dep({}, gdbPos);
        genRdPayInstalments(ws, dep, rdId, open, deno, byCheque, paid, lastMonths, month, rng, done);
        if (state == State::Closed) genRdCloseAtMaturity(dep, rdId);
        genRdTally(done, state, rdId);
        ++done.rdAccounts;
        if ((i + 1) % 1000 == 0) say("RD accounts " + std::to_string(i + 1) + ", instalments " + std::to_string(done.instalments));
    };
    // Accounts go a hundred to a transaction (each one's own writers join it):
    // a commit for each would be most of the time.
    constexpr std::int64_t kAccountBatch = 100;
    for (std::int64_t start = 0; start < plan.rdAccounts; start += kAccountBatch)
        dao::inTransaction(ws, [&] {
            for (std::int64_t i = start; i < std::min(plan.rdAccounts, start + kAccountBatch); ++i) makeAccount(i);
        });

}

}  // namespace kd::gen
