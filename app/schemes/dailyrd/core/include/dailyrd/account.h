#pragma once
// A Daily RD (daily collection) account: its DlyRD_Main row, the entry the
// account form collects, the save's checks in the order the user meets them,
// and the save itself, which writes the row and its first due together.
//
// The schedule rules (which days are due, with which amount) are those of
// dailyrd/rules.h; this file only fills and checks the inputs.

#include <dailyrd/rules.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/value.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

// One DlyRD_Main row.
struct DlyRDAccount {
    std::int32_t agntSno = 0;
    std::int32_t idNo = 0;
    std::string userDefAccNo;
    std::int32_t indvSno = 0;
    dao::Date startDate;
    dao::Date endDate;  // the zero date: no end date
    DlyRDSchedule schedule;
    dao::Date dueDate;
    dao::Currency dueAmt;
    dao::Currency acntBal;
    dao::Date forceOBDate;
    dao::Currency forceOBAmt;
};

const dao::RowMap<DlyRDAccount>& DlyRDAccountColumns();

// The account's row, or nothing when `idNo` has none.
std::optional<DlyRDAccount> ReadDlyRDAccount(dao::Database& db, std::int32_t idNo);

// The id a new account gets: the largest DlyRD_IdNo plus 1, or 1.
std::int32_t NextDlyRDAccountId(dao::Database& db);

// True once a deposit has been received on the account (a DlyRD_Tran row
// with an amount above 0): its start, schedule kind and opening balance can
// no longer change.
bool DlyRDAccountHasDeposits(dao::Database& db, std::int32_t idNo);

// The twelve day boxes (month days, period days) take the days 1 to 31; a
// number typed outside them is refused with these, as the box is left and
// at the save.
inline constexpr const char* kDlyRDMonthDayRefusal = "Month Date must be a day from 1 to 31";
inline constexpr const char* kDlyRDFromDayRefusal = "From Date must be a day from 1 to 31";
inline constexpr const char* kDlyRDUptoDayRefusal = "Upto Date must be a day from 1 to 31";
// A day a day box takes.
constexpr bool IsDlyRDDayOfMonth(std::int64_t day) { return day >= 1 && day <= 31; }

// A period as entered: a blank day box has no value, a number typed is kept
// as it is (one past 255 as 255) for the save's check to refuse.
struct DlyRDPeriodEntry {
    std::optional<std::uint8_t> from;
    std::optional<std::uint8_t> upto;
    dao::Currency amount;

    // Present: an amount above 0, or both days given.
    bool present() const;
    // Complete: an amount above 0 and both days given.
    bool complete() const;
};

// What the account form holds when OK is pressed.
struct DlyRDEntry {
    bool adding = true;
    std::int32_t idNo = 0;       // the id shown (add) or the account's (modify)
    std::int32_t agntSno = 0;    // the agency owning a new account
    std::int32_t indvSno = 0;    // 0: no subscriber chosen
    std::string userDefAccNo;
    std::optional<dao::Date> startDate;
    std::optional<dao::Date> endDate;  // none: open-ended
    dao::Currency initAmt;
    std::uint8_t depoDur = 0;  // 0: no kind chosen
    std::array<bool, 7> weekdays{};  // by dao::Date::weekday() - 1 (Sunday first)
    std::array<std::optional<std::uint8_t>, 4> monthDays{};  // as the periods' days are kept
    std::array<DlyRDPeriodEntry, 4> periods{};
    // The opening balance and its date are taken while the start date may
    // still change (always on add).
    bool openingEditable = true;
    dao::Currency openingBal;
    std::optional<dao::Date> forcedOBDate;
};

// The check of periods 1 to 3 when one of their inputs is left, and during
// the save.
struct PeriodCheck {
    bool valid = false;
    std::string message;    // "" when none is shown
    bool openNext = false;  // the next period may be entered
};
// Period `n` (1 to 3) checked against the one before it.
PeriodCheck ValidatePeriod(const DlyRDEntry& entry, int n);
// What the check does to the later periods: closed ones are blanked (days
// and amount); an opened next period whose from-day is blank gets the day
// after period n's last.
void ApplyPeriodCheck(DlyRDEntry& entry, int n, const PeriodCheck& check);

// The check of month day `k` (1 to 4) when its box is left.
struct MonthDayCheck {
    std::string message;
    bool openNext = false;  // the next month day may be entered; when false the later ones are blanked
    bool blankSelf = false;
};
MonthDayCheck CheckMonthDay(const DlyRDEntry& entry, int k);
void ApplyMonthDayCheck(DlyRDEntry& entry, int k, const MonthDayCheck& check);

// The save's checks in order. A failing check ends them: its messages are
// shown in turn (a bad period 1 shows its own before "Periodic Information is
// required!!"; an incomplete period 2 or 3 shows none) and nothing is saved.
struct EntryCheck {
    bool ok = false;
    std::vector<std::string> messages;
};
// Reads DlyRD_Tran for the end-date check.
EntryCheck CheckDlyRDEntry(dao::Database& db, const DlyRDEntry& entry);

// The account row the entry gives (schedule fields of the kinds not chosen
// cleared), before its first due is known.
DlyRDAccount DlyRDAccountFromEntry(const DlyRDEntry& entry);

// Writes the account in one write transaction (or inside the caller's open
// one): the row, then its first due after the start date. A new account
// takes the shown id unless another workstation has taken it meanwhile, in
// which case the next free one; the id written is returned. Modifying an
// account that is gone raises schemes::dailyrd::DlyRDError and writes nothing;
// a schedule starting after today raises data::AccountWriteRefused
// (data::kStartDateAhead) and writes nothing.
// Once the account has received deposits only its subscriber, user-defined
// number and end date are written: the schedule, the balances and every
// DlyRD_Tran row stay as they are. Otherwise unpaid dues already posted
// for a modified account are dropped: the chain starts again from the start
// date under the schedule saved. The entry must have passed CheckDlyRDEntry.
std::int32_t SaveDlyRDAccount(dao::Database& db, const DlyRDEntry& entry);

// An account without a deposit schedule (kind 6), as the ad-hoc deposit
// window opens one for a subscriber who has none: its start, user number,
// and opening balance forced on `obDate` (also its balance). One write
// transaction (or inside the caller's), the id drawn inside it and returned.
std::int32_t CreateDlyRDAdHocAccount(dao::Database& db, std::int32_t agntSno, std::int32_t indvSno,
                                     dao::Date startDate, const std::string& userDefAccNo, dao::Date obDate,
                                     dao::Currency obAmt);

// Deletes the account with every DlyRD_Tran row of it (deposits,
// withdrawals and dues) in one write transaction (or inside the caller's
// open one). False, with nothing written, when the account has no row.
bool DeleteDlyRDAccount(dao::Database& db, std::int32_t idNo);

}  // namespace kd::schemes::dailyrd
