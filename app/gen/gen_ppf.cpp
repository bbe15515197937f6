// PPF accounts in every state relative to asOf (see agency_generator.h):
// each opened and passed by the account form's save, its deposits, loans,
// withdrawals, extension and closure through the scheme's own postings, so
// the yearly interest is what the program credits as each year closes.

#include "gen_context.h"

#include <ppf/account_rules.h>
#include <ppf/closure.h>
#include <ppf/deposit.h>
#include <ppf/engine.h>
#include <ppf/extension.h>
#include <ppf/interest.h>
#include <ppf/ledger_rules.h>
#include <ppf/loan_checks.h>
#include <ppf/recalc.h>
#include <ppf/records.h>
#include <ppf/services.h>
#include <ppf/withdrawal.h>

#include <kd/data/databases.h>
#include <kd/data/holders.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <dao/dao.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace kd::gen {

namespace {

using namespace kd::schemes::ppf;
namespace TT = data::rules::PPFTranType;

enum class PPFState { Running, Loan, Withdrawal, Revived, Extended, Closed };

// Deposits of a year: at most two of these stay under every ceiling since 1999.
const int kPPFAmounts[] = {500, 1000, 1000, 2000, 2500, 5000, 5000, 10000, 12000, 20000, 25000, 30000};

// The financial year (its starting calendar year) of a date.
int fyOf(dao::Date d) { return d.month() >= 4 ? d.year() : d.year() - 1; }

// A day of financial year `fy` in the months April + first .. April + last.
dao::Date dayInYear(std::mt19937& rng, int fy, int first, int last)
{
    const int m = 4 + first + GenContext::pick(rng, last - first + 1);  // 4..15
    return dao::Date::fromYmd(m > 12 ? fy + 1 : fy, m > 12 ? m - 12 : m, 1 + GenContext::pick(rng, 28));
}

dao::Currency rupees(std::int64_t n) { return dao::Currency::fromWhole(n); }

// Whole hundreds of rupees at most `c`, never below 100 (or `c` when less).
dao::Currency hundredsOf(dao::Currency c)
{
    const std::int64_t whole = c.units() / dao::Currency::Scale;
    return whole < 100 ? rupees(whole) : rupees(whole / 100 * 100);
}

struct Event {
    dao::Date date;
    int kind = 0;  // 0 deposit, 1 loan, 2 repayment, 3 withdrawal, 4 extension, 5 closure
    dao::Currency amount;
};

// The engine's services as the PPF module provides them at start-up (a
// closure brings the ledger up to its credit date); those installed here
// go again afterwards, a program keeps its own.
struct PPFGenEngineServices {
    bool closure = !data::rules::ppfClosureCredit(), choice = !editedInterestChoice();
    PPFGenEngineServices()
    {
        if (closure) installPPFEngine();
    }
    ~PPFGenEngineServices()
    {
        if (closure) data::rules::ppfClosureCredit().clear();
        if (closure && choice) editedInterestChoice().clear();
    }
};

// The financial year an account in `state` opened in.
int ppfGenOpenFy(PPFState state, int nowFy, std::mt19937& rng)
{
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    int openFy = nowFy;
    switch (state) {
    case PPFState::Running: openFy = nowFy - pick(14); break;
    case PPFState::Loan: openFy = nowFy - 4 - pick(8); break;
    case PPFState::Withdrawal: openFy = nowFy - 7 - pick(7); break;
    case PPFState::Revived: openFy = nowFy - 4 - pick(8); break;
    case PPFState::Extended: openFy = nowFy - 16 - pick(2); break;  // matured in asOf's year or the one before
    case PPFState::Closed: openFy = nowFy - 16 - pick(5); break;    // matured up to four years before that
    }
    return openFy;
}

// The account's deposits a year through asOf (none in a skipped year), and
// its state's loan, withdrawal, extension or closure, by date.
std::vector<Event> ppfGenEvents(std::mt19937& rng, PPFState state, dao::Date open, int openFy, int amount, int skipFy,
                                int matureFy, int endFy, int nowFy, int nowLast)
{
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    std::vector<Event> events;
    for (int fy = openFy; fy <= endFy; ++fy) {
        if (fy == skipFy) continue;
        const int last = fy == nowFy ? nowLast : 11;
        if (last < 0) continue;
        // A running account may not have paid yet in the year of asOf.
        if (fy == nowFy && fy != openFy && pick(3) == 0) continue;
        if (fy == openFy) {
            const int openIdx = (open.month() + 8) % 12;
            if (fy == nowFy)
                events.push_back({dayInYear(rng, fy, openIdx + 1, nowLast), 0, rupees(amount)});
            else if (pick(2) == 0 && open.month() != 3)
                events.push_back({dao::Date::fromYmd(fy + 1, 3, 1 + pick(28)), 0, rupees(amount)});
            continue;
        }
        events.push_back({dayInYear(rng, fy, 0, std::min(last, 5)), 0, rupees(amount)});
        if (pick(3) == 0 && last >= 6) events.push_back({dayInYear(rng, fy, 6, last), 0, rupees(amount)});
    }
    if (state == PPFState::Loan) {  // in its third year, repaid a year and a half on
        const dao::Date loan = dao::Date::fromYmd(openFy + 2, 6, 10);
        events.push_back({loan, 1, {}});
        events.push_back({data::rules::AddMonths(loan, 18).dateOnly(), 2, {}});
    }
    if (state == PPFState::Withdrawal)  // from its seventh year
        events.push_back({dao::Date::fromYmd(openFy + 6 + pick(nowFy - openFy - 6), 5, 20), 3, {}});
    if (state == PPFState::Extended)  // with deposits, asked for the day after maturity
        events.push_back({dao::Date::fromYmd(matureFy, 4, 1), 4, {}});
    if (state == PPFState::Closed)  // paid out soon after maturity
        events.push_back({dao::Date::fromYmd(matureFy, 4, 1 + pick(20)), 5, {}});
    // By date; an extension before a deposit of its first day.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.date < b.date || (a.date == b.date && a.kind == 4 && b.kind != 4);
    });
    return events;
}

// One event through the scheme's own posting, with its checks.
void ppfGenPost(std::int32_t id, const Event& e, SchemeCounts& counts)
{
    auto refuse = [id](const std::string& what) {
        throw std::runtime_error("PPF account " + std::to_string(id) + ": " + what);
    };
    switch (e.kind) {
    case 0: {
        PPFTranRecord rec;
        rec.ppfId = id;
        rec.date = e.date;
        rec.amount = e.amount;
        PostPPFDeposit(rec);
        break;
    }
    case 1: {
        PPFAccount a;
        PPFAccount::find(gdbPos, id, a);
        const dao::Currency possible = PPFLoanPossible(a, e.date);
        if (possible <= dao::Currency()) refuse("no loan possible on " + e.date.toDmy());
        const dao::Currency taken = hundredsOf(possible);
        PostPPFLoan(id, e.date, taken);
        break;
    }
    case 2: {  // the whole loan with the interest the repayment window works out
        PPFAccount a;
        PPFAccount::find(gdbPos, id, a);
        const dao::Currency interest =
            PPFRepayInterest(a.balAmt, a.loanStDate, e.date, PPFLoanPercent(a.loanStDate));
        PPFTranRecord details;
        details.ppfId = id;
        details.date = e.date;
        PostPPFRepayment(details, a.balAmt, interest);
        break;
    }
    case 3: {
        if (PPFWdrlDateCheck(id, e.date) != WdrlDateCheck::Valid) refuse("no withdrawal on " + e.date.toDmy());
        const WdrlLimit limit = PPFWdrlAllowed(id, e.date);
        if (!limit.refusal.empty() || limit.allowed <= dao::Currency()) refuse("no withdrawal on " + e.date.toDmy());
        PostPPFWithdrawal(id, e.date, hundredsOf(dao::Currency::fromUnits(limit.allowed.units() / 2)));
        break;
    }
    case 4: {
        const ExtensionRequest req{{true}, e.date};
        if (const std::string why = PPFExtensionRefusal(gdbPos, id, req); !why.empty()) refuse(why);
        StorePPFExtension(gdbPos, id, req.blocks);
        break;
    }
    case 5: {
        if (const std::string why = PPFCloseRefusal(id); !why.empty()) refuse(why);
        if (PPFClosingDateCheck(id, e.date) != ClosingDateCheck::Matured) refuse("not closed on " + e.date.toDmy());
        if (!ClosePPFAccount(id, e.date)) refuse("no value on " + e.date.toDmy());
        ++counts.closed;
        break;
    }
    }
}

}  // namespace

PPFPlan PlannedPPF(std::int64_t accounts)
{
    // Each state but the running one has its share, at least one while one
    // running account is left; the running ones take the rest.
    PPFPlan p;
    std::int64_t left = accounts;
    auto share = [&left](double part, std::int64_t all) {
        const std::int64_t n = std::min(left - 1, std::max<std::int64_t>(1, std::llround(static_cast<double>(all) * part)));
        const std::int64_t got = std::max<std::int64_t>(0, n);
        left -= got;
        return got;
    };
    p.loan = share(0.12, accounts);
    p.withdrawal = share(0.12, accounts);
    p.revived = share(0.10, accounts);
    p.closed = share(0.08, accounts);
    p.extended = share(0.08, accounts);
    p.running = std::max<std::int64_t>(0, left);
    return p;
}

void GenPPF(GenContext& ctx)
{
    std::mt19937 rng = GenContext::rngFor(ctx.opt, 4);
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    // The interest and loan rates of every year the accounts run in.
    OpenAgencyRates();
    // The engine's services as the PPF module provides them at start-up.
    const PPFGenEngineServices services;
    dao::Workspace ws = gdbPos.workspace();
    const PPFPlan plan = PlannedPPF(ctx.plan.perScheme);
    std::vector<PPFState> states;
    for (auto [st, n] : {std::pair{PPFState::Running, plan.running}, std::pair{PPFState::Loan, plan.loan},
                         std::pair{PPFState::Withdrawal, plan.withdrawal}, std::pair{PPFState::Revived, plan.revived},
                         std::pair{PPFState::Extended, plan.extended}, std::pair{PPFState::Closed, plan.closed}})
        states.insert(states.end(), static_cast<std::size_t>(n), st);
    const int nowFy = fyOf(ctx.opt.asOf);
    // The last month (0 April .. 11 March) of asOf's year wholly before it; -1 in April.
    const int nowLast = (ctx.opt.asOf.month() + 8) % 12 - 1;
    SchemeCounts& counts = ctx.done.schemes["PPF"];
    const data::AccountHolders noHolders;
    const std::int64_t clientCount = static_cast<std::int64_t>(ctx.clients.size());

    auto makeAccount = [&](std::int64_t i) {
        const PPFState state = states[static_cast<std::size_t>(i)];
        // The financial year opened in.
        int openFy = ppfGenOpenFy(state, nowFy, rng);
        // Opened in asOf's year, an account has paid again since: the pass
        // leaves its first year open, a deposit closes it as every later year is.
        if (openFy == nowFy && nowLast < 1) --openFy;
        const dao::Date open = dayInYear(rng, openFy, 0, openFy == nowFy ? nowLast - 1 : 8);
        const int amount = kPPFAmounts[pick(static_cast<int>(std::size(kPPFAmounts)))];
        const int skipFy = state == PPFState::Revived ? openFy + 1 + pick(nowFy - openFy - 2) : -1;
        // The account matures after fifteen whole years from the end of its first.
        const int matureFy = openFy + 16;
        const int endFy = state == PPFState::Closed ? matureFy - 1 : nowFy;  // the last year with deposits

        const std::vector<Event> events =
            ppfGenEvents(rng, state, open, openFy, amount, skipFy, matureFy, endFy, nowFy, nowLast);
        const std::int32_t indv = ctx.clients[static_cast<std::size_t>((clientCount - 1 - i % clientCount))];
        std::int32_t id = 0;
        {
            PPFAccountForm f = NewPPFAccountForm(open, indv, ctx.branch(rng));
            f.row["Open_Amt"] = rupees(amount);
            f.row["Acnt_No"] = std::to_string(3000000 + i + 1);
            f.row["Ldgr_FoNo"] = "L" + std::to_string(i + 1);
            f.row["Pass"] = true;
            f.row["Pass_Date"] = open;
            id = StorePPFAccount(gdbPos, f.row, true, {0, true, 0, dao::Date(), false, noHolders});
        }
        for (const Event& e : events) ppfGenPost(id, e, counts);
        ++counts.accounts;
        ++ctx.done.otherAccounts;
        if ((i + 1) % 500 == 0) ctx.say("PPF accounts " + std::to_string(i + 1));
    };
    // A hundred accounts to a transaction; each writer joins it.
    constexpr std::int64_t kAccountBatch = 100;
    const std::int64_t total = static_cast<std::int64_t>(states.size());
    for (std::int64_t start = 0; start < total; start += kAccountBatch)
        dao::inTransaction(ws, [&] {
            for (std::int64_t i = start; i < std::min(total, start + kAccountBatch); ++i) makeAccount(i);
        });
    // Every row the postings wrote, the year-end interest credits included.
    dao::Recordset c = gdbPos.openRecordset("SELECT Count(*) FROM PPF_Tran", dao::RecordsetType::Snapshot);
    counts.transactions = c.field(0).value().toLong();
    c.close();
}

}  // namespace kd::gen
