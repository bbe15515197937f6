/*
 * Prices the deposits of a period by branch and returns them one line per deposit or summed by
 * month, quarter or year. rebuildBranchComm fills a work table from the request and readBranchComm
 * filters that same table, so the rebuild has to run first with matching dates and schemes.
 * Commission and incentive are not read from the table: branchCommEarned works them out from dates
 * and amounts. The label and caption functions turn the lines and the chosen period into text.
 */
#include <commission/branch_wise.h>

#include <commission/comm_maintenance.h>

#include <kd/data/periods.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_commwork.h>
#include <kd/data/rules_rates.h>

#include <array>
#include <map>
#include <tuple>

namespace kd::commission {

namespace {

namespace rules = data::rules;

constexpr std::array<const char*, 4> kQuarters{"Jan-Mar", "Apr-Jun", "July-Sep", "Oct-Dec"};

// The two rates in force on `date`, as what 100 rupees earn: deposits with
// the same pair are priced together.
std::pair<std::int64_t, std::int64_t> ratesOn(int scheme, dao::Date date)
{
    const auto comm = static_cast<std::uint8_t>(scheme);
    // KVP takes its incentive rate from scheme 2, the code NSC has below, while its commission is
    // looked up under its own code.
    const std::uint8_t incv = scheme == data::Scheme::KVP ? std::uint8_t{2} : comm;
    const dao::Currency hundred = dao::Currency::fromWhole(100);
    // Whole units rather than fractions, so two dates with the same rates give exactly equal map
    // keys.
    return {rules::SchemeCommAmount(comm, rules::CommRate::Commission, date, hundred).units(),
            rules::SchemeCommAmount(incv, rules::CommRate::Incentive, date, hundred).units()};
}

dao::Currency lineMoney(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Currency() : v.toCurrency(); }

std::string lineText(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

void andWhere(std::string& where, const std::string& piece)
{
    where += where.empty() ? " WHERE " : " AND ";
    where += piece;
}

}  // namespace

std::string branchPeriodLabel(BranchPeriod mode, const BranchCommLine& line)
{
    switch (mode) {
    case BranchPeriod::Detail: return line.depoDate.toDmy();
    case BranchPeriod::Monthly:
        if (line.period < 1 || line.period > 12) return std::to_string(line.year);
        return data::shortMonthName(line.period) + "-" + std::to_string(line.year);
    case BranchPeriod::Quarterly:
        // A period outside its range is shown by the year alone; this also keeps the quarter index
        // below within the array.
        if (line.period < 1 || line.period > 4) return std::to_string(line.year);
        return std::string(kQuarters[static_cast<std::size_t>(line.period - 1)]) + "/" + std::to_string(line.year);
    case BranchPeriod::Yearly: return std::to_string(line.year);
    }
    return {};
}

std::string branchPeriodCaption(BranchPeriod mode)
{
    switch (mode) {
    case BranchPeriod::Detail: return "Depo. Date";
    case BranchPeriod::Monthly: return "Depo. Month";
    case BranchPeriod::Quarterly: return "Depo. Qtr";
    case BranchPeriod::Yearly: return "Depo. Year";
    }
    return {};
}

// Sums the deposits that share a rate pair and prices each sum once: 1000 and 2000 on two days
// with equal rates are priced as 3000. Whatever rounding the pricing does therefore falls on the
// sum, not on the single deposits.
BranchCommEarned branchCommEarned(int scheme, const std::vector<BranchCommDeposit>& deposits)
{
    // Each part: the first deposit's date (any of the part gives the same
    // rates) and the sum. A month's thousands of deposits fall on a few
    // days: each day's rates are looked up once.
    std::map<std::pair<std::int64_t, std::int64_t>, BranchCommDeposit> parts;
    std::map<dao::Date, std::pair<std::int64_t, std::int64_t>> days;
    for (const BranchCommDeposit& d : deposits) {
        auto day = days.find(d.date);
        if (day == days.end()) day = days.emplace(d.date, ratesOn(scheme, d.date)).first;
        // A new part starts as a copy of the deposit, amount included, so only later ones are
        // added.
        auto [it, fresh] = parts.try_emplace(day->second, d);
        if (!fresh) it->second.amount += d.amount;
    }
    BranchCommEarned out;
    for (const auto& [rates, part] : parts) {
        out.commission += commissionOn(scheme, part.date, part.amount);
        out.incentive += incentiveOn(scheme, part.date, part.amount);
    }
    return out;
}

void rebuildBranchComm(const BranchCommRequest& r, const std::string& table, dao::Database& pos)
{
    data::modNSC_Get::RebuildCommSmry(commSchemesTicked(r), r.from, r.upto, table, pos);
}

// The lines come back by branch and date in the detail view; summed lines follow their map key
// instead. Rows without a date are left out, having neither a period nor a rate.
std::vector<BranchCommLine> readBranchComm(const BranchCommRequest& r, const std::string& table, dao::Database& pos)
{
    std::string where;
    std::vector<dao::Variant> params;
    andWhere(where, "Schm_Idno < ?");
    // The values are bound by position: each must be added in the order its question mark enters
    // the condition.
    params.emplace_back(kIrregularIdFrom);
    // A deposit stamped with a time on the last day still counts.
    andWhere(where, "Depo_Date >= ? AND Depo_Date < ?");
    params.emplace_back(r.from.dateOnly());
    params.emplace_back(r.upto.dateOnly().addDays(1));
    const std::pair<bool, int> boxes[] = {{r.fd, 7}, {r.kvp, 3}, {r.nsc, 2}, {r.rd, 5},
                                          {r.mis, 8}, {r.ppf, 6}, {r.scss, 11}};
    // Boxes exclude instead of include, so a scheme code outside this list is not held back here.
    for (const auto& [ticked, code] : boxes)
        if (!ticked) andWhere(where, "NOT Scheme = " + std::to_string(code));
    // A Null Recv_Amt makes either test Null, so such a row drops out as soon as one of the two
    // boxes is clear.
    if (!r.received) andWhere(where, "NOT Recv_Amt > 0");
    if (!r.notReceived) andWhere(where, "NOT Recv_Amt = 0");
    if (r.branch > 1) {
        andWhere(where, "Brnc_Sno = ?");
        params.emplace_back(r.branch);
    }
    dao::Recordset rs = pos.openRecordset("SELECT Scheme, Brnc_Sno, Acnt_No, Depo_Date, Depo_Amt FROM " +
                                              dao::bracketName(table) + where + " ORDER BY Brnc_Sno, Depo_Date",
                                          dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, params);
    std::vector<BranchCommLine> out;
    // Summed lines by their order: (first key, second key, period, scheme).
    using Key = std::tuple<std::int64_t, std::int64_t, int, int>;
    struct Sum {
        BranchCommLine line;
        std::vector<BranchCommDeposit> deposits;
    };
    std::map<Key, Sum> sums;
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Variant date = rs.value("Depo_Date");
        if (!date.isDate()) continue;
        BranchCommLine l;
        l.scheme = rs.value("Scheme").toLong();
        const dao::Variant brnc = rs.value("Brnc_Sno");
        l.brncSno = brnc.isNull() ? 0 : brnc.toLong();
        const dao::Date d = date.toDate().dateOnly();
        const dao::Currency amount = lineMoney(rs.value("Depo_Amt"));
        l.year = d.year();
        if (r.period == BranchPeriod::Detail) {
            l.acntNo = lineText(rs.value("Acnt_No"));
            l.depoDate = d;
            l.depoAmt = amount;
            const BranchCommEarned e = branchCommEarned(l.scheme, {{d, amount}});
            l.commission = e.commission;
            l.incentive = e.incentive;
            out.push_back(std::move(l));
            continue;
        }
        Key key;
        switch (r.period) {
        case BranchPeriod::Monthly:
            l.period = d.month();
            l.depoDate = dao::Date::fromYmd(l.year, l.period, 1);
            key = {l.brncSno, l.year, l.period, l.scheme};
            break;
        case BranchPeriod::Quarterly:
            // November gives (11 - 1) / 3 + 1 = 4, and the next line turns 4 back into month 10,
            // so the line is dated 1 October.
            l.period = (d.month() - 1) / 3 + 1;
            l.depoDate = dao::Date::fromYmd(l.year, (l.period - 1) * 3 + 1, 1);
            key = {l.brncSno, l.year, l.period, l.scheme};
            break;
        default:
            l.depoDate = dao::Date::fromYmd(l.year, 1, 1);
            key = {l.year, l.brncSno, 0, l.scheme};
            break;
        }
        auto [it, fresh] = sums.try_emplace(key, Sum{l, {}});
        // The line was stored with no amount yet, so the first deposit is added here like the
        // later ones.
        it->second.line.depoAmt += amount;
        it->second.deposits.push_back({d, amount});
    }
    rs.close();
    // Pricing waits until the rows are read, since a period can span a rate change and needs its
    // whole list of deposits; the map hands the lines out already sorted.
    for (auto& [key, sum] : sums) {
        const BranchCommEarned e = branchCommEarned(sum.line.scheme, sum.deposits);
        sum.line.commission = e.commission;
        sum.line.incentive = e.incentive;
        out.push_back(std::move(sum.line));
    }
    return out;
}

}  // namespace kd::commission
