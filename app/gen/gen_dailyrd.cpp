// Daily collection accounts relative to asOf (see agency_generator.h).

#include "gen_context.h"

#include <dailyrd/account.h>
#include <dailyrd/postings.h>
#include <dailyrd/regular_deposits.h>
#include <dailyrd/rules.h>

#include <kd/data/databases.h>
#include <kd/data/current_agency.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::gen {

namespace {

using namespace kd::schemes::dailyrd;

// What an agent collects a day, a week or a month.
const int kDailyAmounts[] = {10, 20, 20, 50, 50, 100, 100, 200};
const int kWeeklyAmounts[] = {100, 200, 250, 500, 1000};
const int kMonthlyAmounts[] = {500, 1000, 1000, 2000, 5000};

enum class DlyState { Running, Owing, Closed };

struct DlyPlan {
    DlyState state = DlyState::Running;
    std::int32_t idNo = 0;
    int owing = 0;  // dues left unpaid before asOf (owing accounts)
};

dao::Date daysBack(dao::Date d, int n) { return d.addDays(-n); }

// The entry the account form would hold for account `i`: the kind of
// schedule by turn, its start far enough back for a few dozen dues.
DlyRDEntry dlyEntry(GenContext& ctx, std::mt19937& rng, std::int64_t i, DlyState state)
{
    auto pick = [&rng](int n) { return GenContext::pick(rng, n); };
    const dao::Date asOf = ctx.opt.asOf.dateOnly();
    DlyRDEntry e;
    e.adding = true;
    e.agntSno = static_cast<std::int32_t>(gnAgntSno);
    e.indvSno = ctx.client(rng);
    e.userDefAccNo = "DC" + std::to_string(5000 + i + 1);
    // Daily 4 in 10, alternate days 1, weekly 2, monthly 2, periodic 1.
    static const std::uint8_t kinds[10] = {DepoFreq::Daily,   DepoFreq::Daily,   DepoFreq::Weekly, DepoFreq::Monthly,
                                           DepoFreq::Daily,   DepoFreq::Alternate, DepoFreq::Weekly, DepoFreq::Monthly,
                                           DepoFreq::Daily,   DepoFreq::Periodic};
    e.depoDur = kinds[i % 10];
    int back = 0;  // days before asOf the account started
    switch (e.depoDur) {
    case DepoFreq::Daily:
    case DepoFreq::Alternate:
        e.initAmt = dao::Currency::fromWhole(kDailyAmounts[pick(static_cast<int>(std::size(kDailyAmounts)))]);
        back = 20 + pick(70);
        break;
    case DepoFreq::Weekly: {
        e.initAmt = dao::Currency::fromWhole(kWeeklyAmounts[pick(static_cast<int>(std::size(kWeeklyAmounts)))]);
        e.weekdays[static_cast<std::size_t>(1 + pick(6))] = true;  // a weekday, Monday to Saturday
        if (pick(3) == 0) e.weekdays[static_cast<std::size_t>(1 + pick(6))] = true;
        back = 60 + pick(300);
        break;
    }
    case DepoFreq::Monthly: {
        e.initAmt = dao::Currency::fromWhole(kMonthlyAmounts[pick(static_cast<int>(std::size(kMonthlyAmounts)))]);
        const auto first = static_cast<std::uint8_t>(1 + pick(14));
        e.monthDays[0] = first;
        if (pick(2) == 0) e.monthDays[1] = static_cast<std::uint8_t>(first + 14);
        back = 120 + pick(600);
        break;
    }
    default: {  // periodic: a smaller amount the first ten days, more later
        const int base = kDailyAmounts[pick(static_cast<int>(std::size(kDailyAmounts)))];
        e.periods[0] = {std::uint8_t{1}, std::uint8_t{10}, dao::Currency::fromWhole(base)};
        e.periods[1] = {std::uint8_t{11}, std::uint8_t{20}, dao::Currency::fromWhole(base * 2)};
        e.periods[2] = {std::uint8_t{21}, std::uint8_t{31}, dao::Currency::fromWhole(base)};
        back = 20 + pick(50);
        break;
    }
    }
    // Closed accounts ran their term and ended before asOf.
    if (state == DlyState::Closed) back += 90 + pick(200);
    const dao::Date start = daysBack(asOf, back);
    e.startDate = start;
    if (state == DlyState::Closed) e.endDate = start.addDays(std::max(30, back - 60 - pick(30)));
    e.openingEditable = true;
    e.openingBal = dao::Currency();
    e.forcedOBDate = start;
    return e;
}

// Accounts saved a hundred to a transaction.
constexpr std::int64_t kDlyBatch = 100;

// The accounts by the account form's checks and save; an owing one's unpaid dues drawn.
void dlyOpenAccounts(GenContext& ctx, std::mt19937& rng, std::vector<DlyPlan>& plans, dao::Workspace& ws)
{
    const std::int64_t n = static_cast<std::int64_t>(plans.size());
    auto pick = [&rng](int k) { return GenContext::pick(rng, k); };
    for (std::int64_t start = 0; start < n; start += kDlyBatch)
        dao::inTransaction(ws, [&] {
            for (std::int64_t i = start; i < std::min(n, start + kDlyBatch); ++i) {
                DlyPlan& p = plans[static_cast<std::size_t>(i)];
                DlyRDEntry e = dlyEntry(ctx, rng, i, p.state);
                e.idNo = NextDlyRDAccountId(gdbPos);
                const EntryCheck check = CheckDlyRDEntry(gdbPos, e);
                if (!check.ok)
                    throw std::runtime_error("daily account " + std::to_string(i + 1) + " was refused: " +
                                             (check.messages.empty() ? std::string() : check.messages.front()));
                p.idNo = SaveDlyRDAccount(gdbPos, e);
                if (p.state == DlyState::Owing) p.owing = 3 + pick(10);
            }
        });
}

// The account's dues before asOf, oldest first, as the collection list posts them.
std::vector<DlyRDDepoChange> dlyDuesBefore(std::int32_t idNo, dao::Date asOf)
{
    std::vector<DlyRDDepoChange> dues;
    dao::Recordset r = gdbPos.openRecordset(
        "SELECT Tran_Idno, Due_Date, Due_Amt FROM DlyRD_Tran WHERE DlyRD_IdNo = ? AND Tran_Type = ? "
        "AND Due_Date < ? ORDER BY Due_Date",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {idNo, static_cast<int>(DlyRDTranType::Deposit), asOf});
    for (; !r.eof(); r.moveNext())
        dues.push_back({idNo, static_cast<std::int32_t>(r.value("Tran_Idno").toLong()), true,
                        r.value("Due_Date").toDate().dateOnly(), r.value("Due_Amt").toCurrency()});
    r.close();
    return dues;
}

// A closed account's balance paid out on its last day; false when it had none.
bool dlyPayOutClosed(std::int32_t idNo)
{
    const std::optional<DlyRDAccount> a = ReadDlyRDAccount(gdbPos, idNo);
    if (!a) throw std::runtime_error("daily account " + std::to_string(idNo) + " is gone");
    if (!(a->acntBal > dao::Currency())) return false;
    DlyRDWdrlApply(idNo, 0, a->endDate, a->acntBal, "Account closed", gdbPos);
    return true;
}

}  // namespace

void GenDailyRD(GenContext& ctx)
{
    const std::int64_t n = ctx.plan.perScheme;
    if (n <= 0 || !gdbPos.hasTable("DlyRD_Main")) return;
    std::mt19937 rng = GenContext::rngFor(ctx.opt, 2);
    dao::Workspace ws = gdbPos.workspace();
    const dao::Date asOf = ctx.opt.asOf.dateOnly();
    dao::ClockScope clock(asOf);

    // States in blocks of consecutive ids: running 70%, owing dues 20%,
    // closed 10%, each at least one.
    const std::int64_t closed = std::max<std::int64_t>(1, n / 10);
    const std::int64_t owing = std::max<std::int64_t>(1, n / 5);
    std::vector<DlyPlan> plans(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        DlyPlan& p = plans[static_cast<std::size_t>(i)];
        p.state = i >= n - closed ? DlyState::Closed : i >= n - closed - owing ? DlyState::Owing : DlyState::Running;
    }

    dlyOpenAccounts(ctx, rng, plans, ws);
    ctx.say("daily accounts " + std::to_string(n));

    // Every due up to asOf, as the Regular Deposit window makes them when it
    // opens on asOf.
    const DlyRDPosting posted = PostDlyRDDues(gdbPos, asOf);

    // The collections: each due paid on its day through the window's posting,
    // all but asOf's own (collected later today) and an owing account's last
    // few; a closed account's balance paid out on its last day.
    DlyRDDepositList list(gdbPos, static_cast<std::int32_t>(gnAgntSno));
    std::int64_t withdrawals = 0;
    for (std::int64_t start = 0; start < n; start += kDlyBatch)
        dao::inTransaction(ws, [&] {
            std::vector<DlyRDDepoChange> changes;
            for (std::int64_t i = start; i < std::min(n, start + kDlyBatch); ++i) {
                const DlyPlan& p = plans[static_cast<std::size_t>(i)];
                const std::vector<DlyRDDepoChange> dues = dlyDuesBefore(p.idNo, asOf);
                const std::size_t paid =
                    dues.size() - std::min(dues.size(), static_cast<std::size_t>(std::max(0, p.owing)));
                changes.insert(changes.end(), dues.begin(), dues.begin() + static_cast<std::ptrdiff_t>(paid));
            }
            list.post(changes);
            for (std::int64_t i = start; i < std::min(n, start + kDlyBatch); ++i) {
                const DlyPlan& p = plans[static_cast<std::size_t>(i)];
                if (p.state == DlyState::Closed && dlyPayOutClosed(p.idNo)) ++withdrawals;
            }
        });

    SchemeCounts& c = ctx.done.schemes["DLYRD"];
    c.accounts += n;
    c.transactions += posted.dues + withdrawals;
    c.closed += closed;
    ctx.done.otherAccounts += n;
    ctx.say("daily dues " + std::to_string(posted.dues) + ", paid out " + std::to_string(withdrawals));
}

}  // namespace kd::gen
