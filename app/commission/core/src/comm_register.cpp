/*
 * Works out the commission, incentive and tax of a register entry and words the register's
 * periods. registerAmounts picks the rate rules by scheme, and registerRateKey runs it on a fixed
 * amount to get a text that is equal for entries with equal rates. The remaining functions turn a
 * register kind, dates, months and quarters into headings; they keep no state and need no order of
 * calls.
 */
#include <commission/comm_register.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <array>

namespace kd::commission {

namespace rules = data::rules;

// The nkType matters only for the NSC scheme, where it selects the commission rate. The tax is
// taken on the commission alone, never on the incentive.
RegisterAmounts registerAmounts(std::uint8_t scheme, std::int16_t nkType, dao::Date date,
                                dao::Currency amount, const TdsYears& years) {
    RegisterAmounts a;
    switch (scheme) {
        case data::Scheme::NSC:
            a.commission = rules::GetNKICommRate(date, nkType, amount);
            // KVP earns the NSC incentive.
            a.incentive = rules::GetNSCIncvRate(date, amount);
            break;
        case data::Scheme::RD:
            a.commission = rules::GetRDCommRate(date, amount);
            a.incentive = rules::GetRDIncvRate(date, amount);
            break;
        case data::Scheme::PPF:
            a.commission = rules::GetPPFCommRate(date, amount);
            a.incentive = rules::GetPPFIncvRate(date, amount);
            break;
        case data::Scheme::FD:
            a.commission = rules::GetFDCommRate(date, amount);
            a.incentive = rules::GetFDIncvRate(date, amount);
            break;
        case data::Scheme::MIS:
            a.commission = rules::GetMISCommRate(date, amount);
            a.incentive = rules::GetMISIncvRate(date, amount);
            break;
        case data::Scheme::SCSS:
            a.commission = rules::GetSCSSCommRate(date, amount);
            a.incentive = rules::GetSCSSIncvRate(date, amount);
            break;
        default:
            // An unknown scheme returns before the tax step, with the amounts as first
            // constructed.
            return a;
    }
    a.tds = years.termsOn(date).deductedOn(a.commission);
    return a;
}

std::string registerRateKey(std::uint8_t scheme, std::int16_t nkType, dao::Date date, const TdsYears& years) {
    // A crore at each rate shows the rate to its last entered decimal.
    const dao::Currency probe = dao::Currency::fromWhole(10'000'000);
    // At 0.5 percent the crore gives a commission of 50,000. The tax is part of the key, so
    // entries with equal rates but different tax terms stay apart.
    const RegisterAmounts a = registerAmounts(scheme, nkType, date, probe, years);
    return a.commission.toString() + "/" + a.incentive.toString() + "/" + a.tds.toString();
}

// Does not check its range: 0 gives quarter 1 and 13 gives quarter 4, so callers must check the
// month first.
int calendarQuarter(int month) {
    return month < 4 ? 1 : month < 7 ? 2 : month < 10 ? 3 : 4;
}

std::string registerPeriodText(std::uint8_t kind, dao::Date depoDate, int year, int month, int quarter) {
    switch (kind) {
        case regkind::Detailed:
            return depoDate.isZero() ? std::string() : depoDate.toDmy();
        case regkind::Monthly:
            return shortMonthName(month) + " " + std::to_string(year);
        case regkind::Quarterly:
            if (quarter < 1 || quarter > 4) return std::to_string(year);
            // Quarter 2 runs from month 2 * 3 - 2 = 4 to month 2 * 3 = 6.
            return shortMonthName(quarter * 3 - 2) + "-" + shortMonthName(quarter * 3) + " " +
                   std::to_string(year);
        default:
            return std::to_string(year);
    }
}

// Either end may be a zero date and is then left out; kinds other than Detailed and Monthly get no
// range text.
std::string registerDateRange(std::uint8_t kind, dao::Date from, dao::Date upto) {
    if (kind != regkind::Detailed && kind != regkind::Monthly) return {};
    auto shown = [kind](dao::Date d) {
        return kind == regkind::Monthly ? shortMonthName(d.month()) + " " + std::to_string(d.year())
                                        : d.toDmy();
    };
    std::string out;
    if (!from.isZero()) out = "From : " + shown(from);
    if (!upto.isZero()) out += (out.empty() ? "Upto : " : " Upto : ") + shown(upto);
    return out;
}

std::string QtrNameOfMonth(int month) {
    if (month < 1 || month > 12) return {};
    static const std::array<const char*, 4> names = {"Jan - March", "April - June", "July - Sept",
                                                     "Oct. - Dec."};
    // Month 8 is in quarter 3, so it takes entry 2, "July - Sept".
    return names[calendarQuarter(month) - 1];
}

}  // namespace kd::commission
