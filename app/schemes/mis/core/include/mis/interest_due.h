#pragma once
// The interest a running MIS account owes its holder on a given day: the
// monthly payouts since interest was last drawn (or since the pass date) up
// to that day, never past maturity and counting a payout brought forward
// over a holiday, the day the first of them fell due, and the interest they
// pay with the balance left from earlier drawings.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <map>

namespace kd::schemes::mis {

struct MISDueInterest {
    // The payouts the interest below pays for.
    int monthsDue = 0;
    // IntDate_Upto, or the pass date while nothing has been drawn.
    dao::Date start;
    // The first payout after `start`; the zero date once the term has none.
    dao::Date dueFrom;
    // Int_Bal and the interest of the payouts due.
    dao::Currency interest;
    // One payout's interest (0 with none due).
    dao::Currency monthly;
};

// The interest due on `asOf` on an account passed on `passDate` with
// `deposit`, drawn up to `intUpto` (zero: never) and holding `intBal`.
MISDueInterest MISInterestDueOn(dao::Date passDate, dao::Currency deposit, dao::Date intUpto, dao::Currency intBal,
                                dao::Date asOf);

// The running accounts (Status 1) of `db` with a payout or more due on
// `asOf`, by MIS_IdNo.
std::map<std::int32_t, MISDueInterest> MISAccountsWithInterestDue(dao::Date asOf, dao::Database& db = gdbPos);

}  // namespace kd::schemes::mis
