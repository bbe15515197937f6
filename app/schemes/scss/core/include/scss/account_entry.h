#pragma once
// An SCSS account as the account form holds it, the checks made before it
// is stored, and its save and delete. The save and the delete each run in
// one write transaction of the scheme file (joining the caller's), the
// account's number drawn inside it; every question is the caller's to ask
// first: the checks report a question, they never ask it.

#include <scss/eligibility.h>
#include <scss/records.h>

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::scss {

// The entry as typed (the shared columns: data::AccountEntry; SCSS_Amt is
// the amount and SCSS_NARRATION the remark). The column names are the
// form's bindings. The maturity date and amount are shown as the rules give
// them; the save works them out again.
struct SCSSAccountEntry : data::AccountEntry {
    std::int32_t scssId = 0;       // SCSS_IdNo; 0 for a new account
    std::int16_t retireType = -1;  // Retire_Type, the citizen type; -1 none chosen
    dao::Date retireDate;          // Retire_Date
    dao::Date maturity;            // Mat_Date
    dao::Currency matAmt;          // Mat_Amt

    static const dao::RowMap<SCSSAccountEntry>& rowMap();
};

// What the form may still change on a stored account: once interest is
// credited (interestDrawn), or the account is closed or transferred, nothing.
using SCSSAccountLock = data::AccountLock;
// Interest has been credited: IntDate_Upto is set, Int_Bal is not 0 or the
// account has a payment (SCSS_Tran).
bool SCSSInterestCredited(dao::Database& pos, const SCSSAccount& account);
SCSSAccountLock SCSSAccountLockOf(dao::Database& pos, const SCSSAccount& account);

// A new entry on `today`: no subscriber and no branch, an individual's cash
// deposit by a retired depositor, maturing by the term rule from today.
SCSSAccountEntry NewSCSSAccountEntry(dao::Date today);
// Account `scssId` with its stored spouse row, account type, citizen type
// and retirement date; false when it is not on file.
bool LoadSCSSAccountEntry(dao::Database& pos, std::int32_t scssId, SCSSAccountEntry& out, SCSSAccountLock& lock);

// The last day of the term that starts on `base`: five years on, less a day.
dao::Date SCSSTermEnd(dao::Date base);
// The date the term counts from: the pass date when the pass is ticked and
// dated, else the start date (the zero date without one).
dao::Date SCSSEntryBase(const SCSSAccountEntry& entry);
struct SCSSMaturity {
    dao::Date date;        // the zero date without a base
    dao::Currency amount;  // what closing the day after pays back
};
SCSSMaturity SCSSEntryMaturity(const SCSSAccountEntry& entry);
// One full quarter's interest on `amount` started on `start`, at the rate
// the rate table gives for the start date (0 when none).
dao::Currency SCSSQuarterlyInterest(dao::Date start, dao::Currency amount, dao::Database& rates = kd::gdbRates);

// ---- checks

using SCSSFocus = data::AccountFocus;
using SCSSRefusal = data::AccountRefusal;

inline constexpr const char* kSCSSAccountMissing = "Invalid Account";
inline constexpr const char* kSCSSCashWithoutLimit =
    "Amount Greater than Rs. 1,00,000 cannot be Deposited as Cash.\n"
    " If you wants to change or Add Limit then Add Cash Limit thru File->Cash Limit.";

inline constexpr const char* kSCSSRetireAhead = "Retired Date can't be after today";
inline constexpr const char* kSCSSRetireAfterStart = "Retired Date can't be after the Start Date";
// The account is opened on the retirement's benefits: a retirement after
// today, or after the start (when there is one), is refused; none passes.
std::optional<SCSSRefusal> SCSSRetireRefusal(dao::Date retire, dao::Date start);

// The first check the entry fails, in order: the spouse of a joint account;
// the start date (none, or after today) and the scheme's first day; the
// retirement date (SCSSRetireRefusal); the account type, citizen type,
// subscriber, branch (none, or the new entry's 0) and deposit mode; the
// subscriber on file with a birth date; the age rule; the denomination's
// multiple and ceiling; the cash limit; the instrument; one account a month
// (on the start date, the account itself left out); then, with the pass
// ticked, the pass date, the account number (empty: the question; taken in
// the branch: refused), the pass date against the start and the retirement.
// A stored account that is gone, or whose interest is credited or which is
// closed or transferred, is refused first.
std::optional<SCSSRefusal> validateSCSSAccount(const SCSSAccountEntry& entry);

// ---- save and delete

struct SCSSWriteResult {
    bool done = false;
    std::int32_t scssId = 0;
    std::string refusal;  // why nothing was written
};

// Stores the entry in one write transaction of `pos` (a start or a
// retirement after today, or a retirement after the start, refused inside
// it): the SCSS_MAIN row (a
// new one with the next SCSS_IdNo, agency gnAgntSno, Not Passed, no
// interest) with its account type, citizen type, retirement date and the
// depositor's age on the start date; the spouse row (joint accounts;
// removed for an individual's); the nominee rows from the nominee hand-over;
// and the pass state (passed as ticked; an edited account left unticked
// taken back to Not Passed) with the maturity counted from the pass or
// start date. Refused, with nothing written, for an account gone meanwhile
// or one that may no longer change.
SCSSWriteResult saveSCSSAccount(dao::Database& pos, const SCSSAccountEntry& entry);

// Why the account may not be deleted: it has interest credited or paid, or
// it is transferred or closed; "" when it may.
std::string SCSSDeleteRefusal(dao::Database& pos, std::int32_t scssId);
// Deletes the account, its spouse, nominee and branch-move rows in one write
// transaction; refused, with nothing changed, as SCSSDeleteRefusal says or
// when the account is gone.
SCSSWriteResult deleteSCSSAccount(dao::Database& pos, std::int32_t scssId);

}  // namespace kd::schemes::scss
