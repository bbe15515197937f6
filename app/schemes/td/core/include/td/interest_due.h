#pragma once
// The interest a running TD account owes its holder on a given day: how many
// yearly interest dates have passed since interest was last drawn (or since
// the pass date), the day the first undrawn year fell due, and the interest
// the scheme rules give for the time since.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>

namespace kd::schemes::td {

struct TDDueInterest {
    // Yearly interest dates after the base date, on or before the day asked
    // for (a year being 365 days, or 366 when it holds a 29 February).
    int yearCount = 0;
    // The base date plus one calendar year (29 February gives 28 February).
    dao::Date dueFrom;
    // Rounded to paise, so the lines of a list add up to its totals.
    dao::Currency interest;
};

// The base date of an account: the day interest was last drawn up to, or the
// pass date while none has been (a zero `intUpto`).
dao::Date TDInterestBase(dao::Date passDate, dao::Date intUpto);

// The interest due on `asOf` on an account passed on `passDate` for `term`
// years with `deposit`, drawn up to `intUpto` (zero: never).
TDDueInterest TDInterestDueOn(dao::Date passDate, std::uint8_t term, dao::Currency deposit, dao::Date intUpto,
                              dao::Date asOf, dao::Database& rates = gdbRates);

}  // namespace kd::schemes::td
