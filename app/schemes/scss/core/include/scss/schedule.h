#pragma once
// The SCSS interest schedule: one payment date and a list of accounts, the
// interest each has available on that date (Int_Bal and the quarters due,
// GetSCSSIntDue) and one run that pays it. The run posts every open
// account's interest (SCSSIntApply) in one write transaction before anything
// is printed and hands back what it did; the printed schedule shows that
// record only, so printing it again pays nothing more. A later run on the
// same accounts pays only what fell due since.
//
// Open: passed (status 1, an extended account too) and, in an agency group,
// the open agency's. Every other account listed is left alone and said why.

#include <kd/data/databases.h>
#include <kd/data/interest_schedule.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::scss {

// The accounts a schedule may pay: SCSS_IdNo and Acnt_No of the open
// accounts by account number (one number in two branches: both, by branch).
// Bound with scheduleAccountParams().
dao::QueryDesc scheduleAccountList();
dao::QueryParams scheduleAccountParams();

// Account `scssId` on `date`: the interest available in whole rupees (paise
// of an old balance stay for the next payment) and its payments so far and
// one. A closed, transferred or unpassed account shows its balance alone.
// nullopt when there is no such account.
std::optional<data::ScheduleLine> scheduleLine(dao::Database& db, std::int32_t scssId, dao::Date date);

// What a run on `date` would do, posting nothing: the accounts it pays
// (tranId 0), those open with nothing due and those it leaves alone with the
// reason: gone ("No Entry Found"), not open ("Status is :Matured"), another
// agency's, or (when there is something to pay) a payment the single-account
// window would refuse (scss/interest_withdrawal.h: before the pass date or
// the account's latest payment).
data::ScheduleRun planSCSSSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& scssIds);

// Posts the run: the plan made again inside one write transaction (nested in
// the caller's) and each payment of it posted as the single-account window
// posts one (postInterestWithdrawal, SCSSIntApply); any failure
// rolls the whole run back. A date after today raises std::runtime_error
// (kIntWdrlAfterToday) and pays no one. An account listed twice is paid
// once; one with nothing due gets no row.
data::ScheduleRun postSCSSSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& scssIds);

}  // namespace kd::schemes::scss
