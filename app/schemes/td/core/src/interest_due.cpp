#include <td/interest_due.h>

#include <kd/data/rules_calc.h>

#include <sorvik/libremote.h>

#include <dao/format.h>

#include <algorithm>

namespace kd::schemes::td {

namespace {

sorvik::LibRemote& dueYearSteps()
{
    static sorvik::LibRemote lib;
    return lib;
}

}  // namespace

dao::Date TDInterestBase(dao::Date passDate, dao::Date intUpto)
{
    return (intUpto.isZero() ? passDate : intUpto).dateOnly();
}

TDDueInterest TDInterestDueOn(dao::Date passDate, std::uint8_t term, dao::Currency deposit, dao::Date intUpto,
                              dao::Date asOf, dao::Database& rates)
{
    TDDueInterest due;
    const dao::Date base = TDInterestBase(passDate, intUpto);
    const dao::Date last = asOf.dateOnly();
    for (dao::Date d = dueYearSteps().NextYear(base); d <= last; d = dueYearSteps().NextYear(d)) ++due.yearCount;
    due.dueFrom = dao::dateAdd("yyyy", 1, base);
    // The interest itself is the scheme rules' count of the time elapsed,
    // not the yearly steps above; none runs past maturity, so an account
    // drawn up to the day before it owes no further year.
    const dao::Date maturity = dao::dateAdd("yyyy", term, passDate.dateOnly());
    const double interest = data::rules::GetFDRate(passDate.dateOnly(), term, deposit, std::min(last, maturity),
                                                   intUpto.isZero() ? dao::Date() : intUpto.dateOnly(), false, rates);
    // To paise from the exact figure: through four decimals first, a
    // 1,374.045028 would lose its last paisa.
    due.interest = dao::Currency::fromDouble(dao::roundHalfEven(interest, 2));
    return due;
}

}  // namespace kd::schemes::td
