#pragma once
// The commission register's and the SAS certificate's arithmetic: what a
// deposit (or a period's sum of deposits) earns at the rates in force on its
// own date, how a summed period splits where a rate changes within it, and
// the period texts the printouts show. No widgets, no report engine.

#include <commission/tds_summary.h>

#include <dao/dao.h>
#include <kd/data/periods.h>

#include <cstdint>
#include <string>

namespace kd::commission {

// The register's kinds: a line a deposit, or summed by 1, 3 or 12 months.
namespace regkind {
inline constexpr std::uint8_t Detailed = 0, Monthly = 1, Quarterly = 3, Yearly = 12;
}

// Commission, incentive and the tax on the commission (never on the
// incentive) of `amount` deposited in `scheme` (2 NSC/KVP with `nkType` the
// certificate kind, 5 RD, 6 PPF, 7 TD, 8 MIS, 11 SCSS), each at the rate in
// force on `date`. A code without a table earns nothing. The tax is that
// deducted (with its cess), and none in a year `years` leaves untaxed.
struct RegisterAmounts {
    dao::Currency commission, incentive, tds;
    bool operator==(const RegisterAmounts&) const = default;
};
RegisterAmounts registerAmounts(std::uint8_t scheme, std::int16_t nkType, dao::Date date,
                                dao::Currency amount, const TdsYears& years);

// What tells two deposit dates apart for pricing: equal for two dates under
// the same commission, incentive and tax rows, in years alike taxed or not. A
// summed period whose deposits straddle a change is priced in two lines.
std::string registerRateKey(std::uint8_t scheme, std::int16_t nkType, dao::Date date, const TdsYears& years);

// 1 for January to March ... 4 for October to December.
int calendarQuarter(int month);

using data::fullMonthName;
using data::shortMonthName;

// The register's period column: the day (dd/mm/yyyy), "Jun 2020",
// "Apr-Jun 2020" or "2020" by the kind.
std::string registerPeriodText(std::uint8_t kind, dao::Date depoDate, int year, int month, int quarter);

// "From : 01/04/2020 Upto : 30/06/2020" (detailed) or with both dates as
// "Apr 2020" (monthly); empty for the quarterly and yearly kinds. A zero date
// leaves its half out.
std::string registerDateRange(std::uint8_t kind, dao::Date from, dao::Date upto);

// The quarter a month falls in, as the SAS certificate names it:
// "Jan - March", "April - June", "July - Sept", "Oct. - Dec."; "" for
// another number.
std::string QtrNameOfMonth(int month);

}  // namespace kd::commission
