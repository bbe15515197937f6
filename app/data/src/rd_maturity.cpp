/*
 * Works out what a monthly deposit of 10 grows to, with interest compounded quarterly.
 */
#include <kd/data/rd_maturity.h>

#include <cmath>

namespace kd::data {

int rdPeriodMonths(double years)
{
    if (!std::isfinite(years) || years <= 0) return 0;
    return static_cast<int>(std::lround(years * 12));
}

double rdMaturityPerTenMonths(double ratePercent, int months)
{
    // A month's growth is a third of a quarter's: (1 + r/400)^(1/3).
    const double quarter = 1 + ratePercent / 400;
    double total = 0;
    // k is the months an instalment has been held: at 8 percent the one held three months is worth
    // 10 * 1.02 = 10.20.
    for (int k = 1; k <= months; ++k) total += 10 * std::pow(quarter, k / 3.0);
    return total;
}

double rdMaturityPerTen(double ratePercent, double years)
{
    return rdMaturityPerTenMonths(ratePercent, rdPeriodMonths(years));
}

}  // namespace kd::data
