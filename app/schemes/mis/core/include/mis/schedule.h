#pragma once
// The interest schedule: one withdrawal date and a list of MIS accounts, the
// interest each has available on that date, and one run that pays it. The
// run posts every chosen account's interest (MISIntApply) in one write
// transaction before anything is printed and hands back what it posted; the
// printed schedule shows those drawings only, so printing it again (copies,
// a preview printed later) pays nothing more. A later run on the same
// accounts pays only what fell due since.

#include <kd/data/databases.h>
#include <kd/data/interest_schedule.h>

#include <dao/dao.h>
#include <dao/querydesc.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::mis {

// The accounts a schedule may draw for: MIS_IdNo and Acnt_No of the passed
// Normal accounts (the open agency's alone in group mode), by account number.
// Bound with scheduleAccountParams().
dao::QueryDesc scheduleAccountList();
dao::QueryParams scheduleAccountParams();

// One account as the schedule shows it for a date: its amount is the
// interest available (Int_Bal and the months due, which stop at maturity) in
// whole rupees, the paise of an old balance left in it.
using ScheduleLine = data::ScheduleLine;
// The line of account `misId` on `date`; nullopt when there is no such account.
std::optional<ScheduleLine> scheduleLine(dao::Database& db, std::int32_t misId, dao::Date date);
// Whether the line of any of the accounts on `date` has an amount above 0:
// a run would pay, and print, something.
bool schedulePaysAny(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds);

// Why a run on `date` for the accounts cannot be posted, "" when it can:
// the date not after today (kIntWdrlAfterToday), each account still there
// ("No Entry Found") and Normal ("A/c No. 12 : Status is :Matured"), and
// each that pays held to the rules of any MIS drawing
// (mis/interest_withdrawal.h: not before its pass date nor before its
// latest drawing), the account number before the reason.
std::string scheduleRefusal(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds);

using SchedulePosting = data::SchedulePosting;
using ScheduleRun = data::ScheduleRun;

// Posts the run: for each account listed (once, however often it is listed)
// whose line has an amount above 0, its drawing on `date` (the MIS drawing's
// posting, MISIntApply), all in one write
// transaction nested in the caller's. The refusal is checked again inside it
// and raises std::runtime_error with its message, writing nothing; any
// failure rolls the whole run back. An account with nothing to pay gets no
// row and is not in the run.
ScheduleRun postSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds);

}  // namespace kd::schemes::mis
