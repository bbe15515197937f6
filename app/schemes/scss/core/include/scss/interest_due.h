#pragma once
// The interest a running SCSS account owes its holder on a given day, as the
// interest due list shows it: listed once a calendar month has passed since
// interest was last credited (or since the pass date), never once interest
// has been credited up to maturity; the months since then (stopping at
// maturity), the day the first of them fell due, and the interest due with
// the balance credited and not yet paid out.
//
// The term is the account's own: five years, or the extended maturity date
// of an extended account; there is no cap of months past the pass date.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <map>
#include <optional>

namespace kd::schemes::scss {

// The columns of an SCSS_MAIN row the due interest is worked from.
struct SCSSDueAccount {
    dao::Date passDate;
    dao::Currency deposit;  // SCSS_Amt
    dao::Date intUpto;      // IntDate_Upto; zero: nothing credited yet
    dao::Currency intBal;   // Int_Bal
    dao::Date matDate;      // Mat_Date (the extended one once extended)
};

struct SCSSDueInterest {
    // IntDate_Upto, or the pass date while nothing has been credited.
    dao::Date start;
    // A calendar month after `start` (the month's last day when shorter).
    dao::Date dueFrom;
    // Monthly steps from `start` landing on or before the day and maturity.
    int monthsDue = 0;
    // Int_Bal and the interest due up to the day (GetSCSSIntDue).
    dao::Currency interest;
};

// The interest due on `asOf`; nullopt when the account is not on the list
// that day (not a month since `start`, or credited up to maturity).
std::optional<SCSSDueInterest> SCSSInterestDueOn(const SCSSDueAccount& account, dao::Date asOf,
                                                 dao::Database& rates = kd::gdbRates);

// The running accounts (Status 1, extended or not) of `db` on the list on
// `asOf`, by SCSS_IdNo.
std::map<std::int32_t, SCSSDueInterest> SCSSAccountsWithInterestDue(dao::Date asOf, dao::Database& db = kd::gdbPos);

}  // namespace kd::schemes::scss
