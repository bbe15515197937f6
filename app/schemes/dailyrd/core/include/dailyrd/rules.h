#pragma once
// The Daily RD due schedule. An account keeps only its next due (Due_Date,
// Due_Amt in DlyRD_Main); the whole schedule is the chain start date, first
// due, second due, ..., each link worked out from the one before by
// BuildDlyRDDues. The account save asks it for the first due after the start
// date, the dues posting for the due after each one it posts.
//
// Every step of a valid schedule moves forward, so a caller that repeats it
// until a date is passed always ends. A schedule that cannot move (a kind
// outside 1 to 5, a monthly schedule without its first day, periods out of
// order) is answered with its reason, never with the same date again.

#include <kd/data/rules_codes.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/value.h>

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::dailyrd {

// DlyRD_Main.Depo_Dur (code list DepoFreq).
namespace DepoFreq {
constexpr std::uint8_t Daily = 1;
constexpr std::uint8_t Alternate = 2;
constexpr std::uint8_t Weekly = 3;
constexpr std::uint8_t Monthly = 4;
constexpr std::uint8_t Periodic = 5;
constexpr std::uint8_t NoSchedule = 6;  // ad-hoc accounts: no dues at all
}  // namespace DepoFreq

// One period of a periodic schedule: first and last day of the month, and
// the amount due on each day of it. All three 0 when not used.
struct DlyRDPeriod {
    std::uint8_t from = 0;
    std::uint8_t upto = 0;
    dao::Currency amount;

    bool used() const { return from != 0 || upto != 0 || amount != dao::Currency(); }
};

// The schedule fields of a DlyRD_Main row.
struct DlyRDSchedule {
    std::uint8_t depoDur = 0;
    dao::Currency initAmt;
    // Weekly: ticked weekdays, by dao::Date::weekday() - 1 (Sunday first).
    std::array<bool, 7> weekdays{};
    // Monthly: days of the month, 0 when not used.
    std::array<std::uint8_t, 4> monthDays{};
    std::array<DlyRDPeriod, 4> periods{};

    void setWeekday(int weekday, bool ticked) { weekdays.at(static_cast<std::size_t>(weekday - 1)) = ticked; }
};

// What became of one step along the schedule.
enum class DlyRDStep {
    Moved,              // the date is later than the one passed in
    NoAccount,          // no DlyRD_Main row with that id; date and amount untouched
    NoSchedule,         // Depo_Dur is not 1 to 5
    NoMonthDay,         // a monthly schedule without its first day
    PeriodsOutOfOrder,  // periodic: a period ends before it starts, overlaps the one
                        // before, or period 1 is not set
};

// The user's text for a step that did not move ("" for Moved).
std::string DlyRDStepText(DlyRDStep step);

// The next due after `date` and the amount due then. On anything but Moved
// `date` and `amount` are left as they were.
DlyRDStep NextDlyRDDue(const DlyRDSchedule& schedule, dao::Date& date, dao::Currency& amount);

// The schedule's columns of DlyRD_Main, for reading and writing a row.
const dao::RowMap<DlyRDSchedule>& DlyRDScheduleColumns();

// The schedule of account `idNo` in `db` (DlyRD_Main), or nothing when the
// account is not there. Null fields read as 0 / False.
std::optional<DlyRDSchedule> ReadDlyRDSchedule(dao::Database& db, std::int32_t idNo);

// modNSC_Get.BuildDlyRDDues: the account's row read and the next due
// worked out, in `db` (gdbPos when not given). Reads only; a database error
// goes to the caller.
DlyRDStep BuildDlyRDDues(dao::Database& db, std::int32_t idNo, dao::Date& date, dao::Currency& amount);
DlyRDStep BuildDlyRDDues(std::int32_t idNo, dao::Date& date, dao::Currency& amount);

// modNSC_Get.PostDlyRDDues: every due on or before `upto` of every account
// (none past its end date) becomes an unpaid DlyRD_Tran row ("Regular
// Deposit", type 1, no transaction date, amount 0) numbered by
// NextDlyRDTranId, and the account's Due_Date and Due_Amt move to its first
// due after that. All in one write transaction (or inside the caller's open
// one): an account whose schedule cannot move raises DlyRDError, and then,
// as on any error, nothing of the posting is kept. Posting twice to the same
// date adds nothing the second time.
struct DlyRDPosting {
    long accounts = 0;  // accounts that got at least one due
    long dues = 0;      // rows added
};
DlyRDPosting PostDlyRDDues(dao::Database& db, dao::Date upto);
DlyRDPosting PostDlyRDDues(dao::Date upto);

// The dues PostDlyRDDues would post to `upto`, worked out without writing:
// by account, in date order. An account whose schedule cannot move gives
// the dues before the stuck one.
struct DlyRDDue {
    std::int32_t idNo = 0;
    dao::Date dueDate;
    dao::Currency dueAmt;
};
std::vector<DlyRDDue> DlyRDDuesNotPosted(dao::Database& db, dao::Date upto);

// What account `idNo` owed by `upto`: the sum of the dues its schedule yields
// after its start date, up to `upto` or its end date when that comes first.
// Counted the same whether the dues were posted or not; a schedule that
// cannot move counts the dues before the stuck one; no account owes 0.
dao::Currency DlyRDDuesOwed(dao::Database& db, std::int32_t idNo, dao::Date upto);

// modNSC_Get.GetDlyRDBalance: the opening line of an account's ledger from
// `from` to `upto`. With the forced opening date inside the range (ends
// included) the ledger starts there with the forced balance. Otherwise it
// starts at `from`, with the forced balance (forced date before the range)
// or 0 (after the range, or no forced date) plus deposits less withdrawals
// dated from the forced date (or the start) up to the day before `from`.
// A missing account raises DlyRDError.
struct DlyRDOpening {
    dao::Date date;
    dao::Currency balance;
};
DlyRDOpening GetDlyRDBalance(dao::Database& db, std::int32_t idNo, dao::Date from, dao::Date upto);
DlyRDOpening GetDlyRDBalance(std::int32_t idNo, dao::Date from, dao::Date upto);

// DlyRD_Tran.Tran_Type: the file's own code list, which its kept totals read too.
namespace DlyRDTranType = data::rules::DlyRDTranType;

// A Daily RD rule that refuses to go on: a schedule that cannot move, a
// missing account, a due outside the account's dates. The text is for the
// user as it stands.
class DlyRDError : public std::runtime_error {
public:
    DlyRDError(std::int32_t idNo, const std::string& text, std::optional<DlyRDStep> step = std::nullopt)
        : std::runtime_error(text), idNo_(idNo), step_(step) {}

    std::int32_t idNo() const noexcept { return idNo_; }
    // The schedule step that failed, when that was the cause.
    std::optional<DlyRDStep> step() const noexcept { return step_; }

private:
    std::int32_t idNo_;
    std::optional<DlyRDStep> step_;
};


// Daily accounts carry no number of their own: the id, six digits at least.
std::string DlyRDAccountNumber(std::int32_t idNo);

// Provides the shared look-ups with Daily RD account numbers (scheme_table.h).
void installDailyRDRules();

}  // namespace kd::schemes::dailyrd
