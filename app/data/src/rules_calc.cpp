#include <kd/data/rules_calc.h>

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <sorvik/libremote.h>

#include <dao/error.h>
#include <dao/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kd::data::rules {

namespace {

// The day the published premature-closure rules for TD took effect.
dao::Date tdPublishedPrematureFrom() { return dao::Date::fromYmd(2011, 12, 1); }

struct TdRateRow {
    double rate = 0.0;       // Int_Rate, percent a year
    int mode = 0;            // Calc_Mode
    double reduction = 0.0;  // ReducePercentForPreMature
};

std::optional<TdRateRow> tdRateRow(dao::Database& db, dao::Date opening, int years)
{
    const auto row = RateRowInForce("FD_InterestRates", "Date_efrom", opening, "NoOf_Yrs = ?",
                                    {dao::Variant(static_cast<std::int32_t>(years))}, db);
    if (!row) return std::nullopt;
    // Named once: a posting looks the row up several times.
    static const std::string kRate = "Int_Rate", kMode = "Calc_Mode", kReduction = "ReducePercentForPreMature";
    auto number = [&](const std::string& name) {
        const auto it = row->find(name);
        return it == row->end() || it->second.isNull() ? 0.0 : it->second.toDouble();
    };
    // Int_Rate is single precision: take it to the four decimals it was entered with.
    return TdRateRow{std::round(number(kRate) * 10000.0) / 10000.0, static_cast<int>(number(kMode)),
                     number(kReduction)};
}

// One year's interest on `amount` at `rate`, compounded within the year by
// the mode; an unknown mode earns nothing.
double tdYearInterest(double amount, double rate, int mode)
{
    switch (mode) {
    case 0: return rate / 100.0 * amount;
    case 1: return amount * std::pow(1.0 + rate / 100.0, 1) - amount;
    case 2: return amount * std::pow(1.0 + rate / 200.0, 2) - amount;
    case 3: return amount * std::pow(1.0 + rate / 400.0, 4) - amount;
    case 4: return amount * std::pow(1.0 + rate / 1200.0, 12) - amount;
    default: return 0.0;
    }
}

// The years held by an early closure of a deposit opened before 01/12/2011:
// to the nearest whole number, halves to the even one.
int tdRoundedYears(int months)
{
    const int whole = months / 12;
    const int left = months % 12;
    if (left > 6 || (left == 6 && whole % 2 != 0)) return whole + 1;
    return whole;
}

sorvik::LibRemote& calcYearSteps()
{
    static sorvik::LibRemote lib;
    return lib;
}

float calcPrematurePayout(dao::Database& db, const char* table, const char* prefix, const char* dateField,
                      dao::Date purchase, int months, float amount)
{
    const std::string p(prefix);
    const auto row = RateRowInForce(table, dateField, purchase, p + "_StartMonth <= ? AND " + p + "_EndMonth >= ?",
                                    {dao::Variant(static_cast<std::int32_t>(months)),
                                     dao::Variant(static_cast<std::int32_t>(months))},
                                    db);
    if (!row) return 0.0F;
    const auto deposited = static_cast<float>(row->at(p + "_AmountDeposited").toDouble());
    const auto payable = static_cast<float>(row->at(p + "_AmountPayable").toDouble());
    if (deposited == 0.0F) dao::raise(dao::err::DivisionByZero, table, "The band has no amount deposited.");
    return payable / deposited * amount;
}

}  // namespace

double GetFDRate(dao::Date opening, std::uint8_t term, dao::Currency deposit, dao::Date to, dao::Date from,
                 bool premature, dao::Database& db)
{
    if (from.isZero()) from = opening;
    if (from.dateOnly() >= to.dateOnly()) return 0.0;
    int months = MonthsBetween(from, to);
    if (from.day() > to.day() && months > 0) --months;
    const double amount = deposit.toDouble();

    if (!premature) {
        // The years completed by `to`, never beyond the term, less those
        // `from` already covered: a year is paid once, when it is over, and a
        // part year earns nothing yet. Each year is paid to the paisa, so the
        // drawings of the years add up to the term's interest.
        const int covered = std::min<int>(FDYearsCompleted(opening, from), term);
        const int years = std::min<int>(FDYearsCompleted(opening, to), term) - covered;
        if (years < 1) return 0.0;
        const auto row = tdRateRow(db, opening, term);
        if (!row) return 0.0;
        return years * dao::roundHalfEven(tdYearInterest(amount, row->rate, row->mode), 2);
    }

    if (FDPrematureByPublishedRule(opening)) {
        if (months < 6) return 0.0;
        if (months < 12) {
            // Six to eleven months earn simple interest at the savings rate
            // in force on the closing day.
            const auto sb = RateRowInForce("SB_IntRates", "Date_efrom", to, {}, {}, db);
            if (!sb) return 0.0;
            const double sbRate = std::round(sb->at("Int_Rate").toDouble() * 10000.0) / 10000.0;
            return amount * sbRate * months / 1200.0;
        }
        // Completed years at the rate of the longest term they complete,
        // reduced; the months beyond them at the same reduced rate, simple.
        const int years = months / 12;
        std::optional<TdRateRow> row;
        for (int p = std::min<int>(years, term); p >= 1 && !row; --p) row = tdRateRow(db, opening, p);
        if (!row) return 0.0;
        const double rate = row->rate - row->reduction;
        return years * tdYearInterest(amount, rate, row->mode) + amount * rate * (months - 12 * years) / 1200.0;
    }

    // Earlier accounts: the years rounded pick the term's row (the longest
    // term at or below them when the rates have no row for them: no 4-year
    // deposit is offered), and the months left over (negative when the years
    // were rounded up) adjust the interest.
    const int years = tdRoundedYears(months);
    if (years < 1) return 0.0;
    std::optional<TdRateRow> row;
    for (int p = std::min<int>(years, term); p >= 1 && !row; --p) row = tdRateRow(db, opening, p);
    if (!row) return 0.0;
    const double rate = row->rate - row->reduction;
    return years * tdYearInterest(amount, rate, row->mode) + amount * rate * (months - 12 * years) / 1200.0;
}

int FDYearsCompleted(dao::Date pass, dao::Date to)
{
    pass = pass.dateOnly();
    to = to.dateOnly();
    int years = std::max(to.year() - pass.year() + 1, 0);
    // That many would end in the year after `to`'s, the day before an
    // anniversary there: only 31 December of `to`'s own year, for a pass on
    // 1 January, can be on or before `to`. Otherwise it is not tried.
    if (years > 0 && !(pass.month() == 1 && pass.day() == 1)) --years;
    while (years > 0 && AddMonths(pass, 12 * years).addDays(-1) > to) --years;
    return years;
}

bool FDPrematureByPublishedRule(dao::Date opening) { return opening.dateOnly() >= tdPublishedPrematureFrom(); }

int CompletedYears(dao::Date opening, dao::Date closing)
{
    dao::Date d = opening.dateOnly().addDays(-1);
    const dao::Date last = closing.dateOnly();
    if (last < d) return -1;
    int steps = 0;
    while (d <= last) {
        d = calcYearSteps().NextYear(d);
        ++steps;
    }
    return steps - 1;
}

float GetNSCPrematValue(dao::Date encashment, dao::Date purchase, float amount, std::int16_t years,
                        dao::Database& db)
{
    const int months = CountPeriods(purchase, encashment);
    if (months < 12) return 0.0F;
    // The ten-year issue has a payout table of its own.
    return calcPrematurePayout(db, years == 10 ? "NSCPremature_10" : "NSCPremature", "N", "N_Date", purchase, months,
                               amount);
}

float GetKVPPrematValue(dao::Date encashment, dao::Date purchase, float amount, dao::Database& db)
{
    int months = CountPeriods(purchase, encashment);
    if (months == 0) months = 1;
    return calcPrematurePayout(db, "KVPPremature", "KVP", "KVP_Date", purchase, months, amount);
}

}  // namespace kd::data::rules
