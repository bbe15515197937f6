/*
 * Splits large cash deposits of a lot over numbered sub-schedules and works out what the agent
 * earns and pays on an amount. splitAslaasLots refers to its input by index, so its parts only
 * make sense beside the same unchanged vector of lines. Neither calculation reads or writes a
 * table directly; the rates come from the rules functions.
 */
#include <rd/aslaas_schedule.h>

#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace kd::schemes::rd {

// The largest multiple of the denomination within the limit: 3000 under a limit of 10000 gives
// 9000. A denomination of zero or less, or above the limit, gives the limit itself.
dao::Currency aslaasPartSize(dao::Currency deno, dao::Currency limit)
{
    if (deno <= dao::Currency() || deno > limit) return limit;
    return deno * (limit.units() / deno.units());
}

AslaasSplit splitAslaasLots(const std::vector<AslaasLine>& lines, dao::Currency limit)
{
    AslaasSplit out;
    // A limit of zero would also make the part size zero, and the loop that cuts up a deposit
    // would never end.
    if (limit <= dao::Currency()) {
        out.refusal = kAslaasNoLimit;
        return out;
    }
    // Lines in lot and account order, so a lot's split lines take their
    // sub-schedules in the order the schedule lists them.
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const AslaasLine& x = lines[a];
        const AslaasLine& y = lines[b];
        if (x.formGrp != y.formGrp) return x.formGrp < y.formGrp;
        if (x.acntKey != y.acntKey) return x.acntKey < y.acntKey;
        return x.tranId < y.tranId;
    });

    std::map<std::int32_t, int> earlierSubs;  // lot -> sub-schedules taken by earlier parts
    std::vector<AslaasPart> lastSub;          // rows of each lot's last sub-schedule
    for (const std::size_t i : order) {
        const AslaasLine& l = lines[i];
        int& taken = earlierSubs[l.formGrp];
        AslaasPart whole{.line = i, .amount = l.amount, .penalty = l.penalty, .rebate = l.rebate};
        // Only lines of mode 2 above the limit are split; the rest go whole into the lot's last
        // sub-schedule.
        if (l.depoBy != 2 || l.amount <= limit) {
            lastSub.push_back(whole);
            continue;
        }
        const dao::Currency size = aslaasPartSize(l.deno, limit);
        std::vector<dao::Currency> amounts;
        dao::Currency rest = l.amount;
        // With 25000, a denomination of 3000 and a limit of 10000, the parts are 9000, 9000 and
        // 7000.
        while (rest > limit) {
            amounts.push_back(size);
            rest -= size;
        }
        amounts.push_back(rest);
        const int n = static_cast<int>(amounts.size());
        for (int k = 1; k <= n; ++k) {
            AslaasPart p{.line = i, .subCount = n, .part = k, .amount = amounts[k - 1]};
            p.narr = std::to_string(k) + "/" + std::to_string(n);
            if (k < n) {
                p.narr += " Conti.";
                p.currSub = ++taken;
                out.parts.push_back(p);
            } else {
                // Penalty and rebate go on the final part alone, so they count once.
                p.penalty = l.penalty;
                p.rebate = l.rebate;
                lastSub.push_back(p);
            }
        }
    }
    // Known only after all lines are walked: if splits took sub-schedules 1 to 3, every last part
    // and whole line of that lot goes into 4.
    for (AslaasPart& p : lastSub) p.currSub = earlierSubs[lines[p.line].formGrp] + 1;
    out.parts.insert(out.parts.end(), lastSub.begin(), lastSub.end());
    std::stable_sort(out.parts.begin(), out.parts.end(), [&](const AslaasPart& a, const AslaasPart& b) {
        const AslaasLine& x = lines[a.line];
        const AslaasLine& y = lines[b.line];
        if (x.formGrp != y.formGrp) return x.formGrp < y.formGrp;
        if (a.currSub != b.currSub) return a.currSub < b.currSub;
        if (x.acntKey != y.acntKey) return x.acntKey < y.acntKey;
        if (x.tranId != y.tranId) return x.tranId < y.tranId;
        return a.part < b.part;
    });
    return out;
}

AslaasCommission aslaasCommission(dao::Date lotDate, dao::Currency amount, dao::Currency repayments,
                                  dao::Currency fee, dao::Currency rebate, bool bearsTds, bool tdsRound)
{
    namespace rules = data::rules;
    using data::modNSC_Get::RoundToMultiple;
    AslaasCommission c;
    c.base = amount - repayments;
    c.commission = RoundToMultiple(rules::GetRDCommRate(lotDate, c.base), 0.01);
    c.incentive = RoundToMultiple(rules::GetRDIncvRate(lotDate, c.base), 0.01);
    if (bearsTds) {
        // The tax with its cess, as the SB-103 slip and the RD bill deduct it.
        c.tdsRate = rules::TdsTermsOn(lotDate).rateWithCess();
        const dao::Currency tds = rules::PercentOf(c.commission + c.incentive, c.tdsRate.toDouble());
        c.tds = RoundToMultiple(tds, tdsRound ? 1.0 : 0.01);
    }
    // Tax is added back because it reduces what the agent may keep: 10000 with fee 50, rebate 100,
    // commission 400 and tax 40 gives 9590.
    c.lotNet = amount + fee - rebate - c.commission - c.incentive + c.tds;
    // With TDS rounding the agent pays in whole rupees.
    const double payUnit = tdsRound ? 1.0 : 0.01;
    c.net = RoundToMultiple(c.lotNet, payUnit);
    c.lessCommission = RoundToMultiple(amount - c.commission - c.incentive, payUnit);
    return c;
}

}  // namespace kd::schemes::rd
