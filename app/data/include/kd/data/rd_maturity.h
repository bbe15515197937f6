#pragma once
// The maturity value of a recurring deposit of Rs 10 a month, as the post
// office's schedules give it: every instalment earns the rate compounded
// quarterly for the months it stays in the account (the first instalment the
// whole period, the last one month), interest of part of a quarter
// compounded at the quarterly rate raised to the months over three.
//
// The value is returned unrounded: the program stores it so and multiplies
// it by the instalment over 10, so a Rs 100 or Rs 1000 instalment comes to
// the paisa of the schedules published per Rs 100 (12.12.2019 on) as well as
// a Rs 10 one to those published per Rs 10.

namespace kd::data {

// The whole months of a period given in years (5, 5.5, 0.25): the nearest.
int rdPeriodMonths(double years);

// Rupees paid at maturity for Rs 10 a month over `months` at `ratePercent`
// per annum; 0 when there is no month.
double rdMaturityPerTenMonths(double ratePercent, int months);

// The same over a period in years, rounded to whole months.
double rdMaturityPerTen(double ratePercent, double years);

}  // namespace kd::data
