#pragma once
// A TD account as the account form holds it, the checks made before it is
// stored, the subscriber's age rule, and its save and delete. The save and the
// delete each run in one write transaction of the scheme file (joining the
// caller's), the account's number drawn inside it; every question is the
// caller's to ask before: the checks report a question, they never ask it.

#include <td/records.h>

#include <kd/data/databases.h>
#include <kd/data/holders.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::td {

// The entry as typed. The column names are the form's bindings; a picker with
// nothing chosen holds -1 and a date box holding no valid date the zero date.
struct FDAccountEntry {
    std::int32_t fdId = 0;           // FD_IdNo; 0 for a new account
    std::int16_t acntType = -1;      // data::rules::AcntType
    std::int16_t fdCode = -1;        // term in years
    std::int32_t indvSno = -1;       // the subscriber
    std::int16_t brncSno = -1;
    std::int16_t depoBy = -1;        // data::rules::DepoMode
    dao::Currency amount;            // FD_Amt, the denomination
    dao::Date openDate;
    dao::Date maturity;              // Wdrl_Date as shown; the save works it out again
    std::string chkNo;               // the instrument of a mode past cash
    dao::Date chkDate;
    std::string chkBank;
    std::int32_t bankSno = -1;       // -1: the bank name is free text
    std::string bookNo, rcptNo, narration;
    bool pass = false;               // "Pass Account" ticked
    dao::Date passDate;
    std::string acntNo;
    // The joint holders or the guardian: the stored row as loaded, or what
    // the holder dialog handed back.
    data::AccountHolders holders;
    // The user agreed to pass the account without an account number.
    bool emptyAcntNoAccepted = false;

    static const dao::RowMap<FDAccountEntry>& rowMap();
};

// What the account form may still change on a stored account.
struct FDAccountLock {
    std::int16_t status = 0;
    bool interestDrawn = false;
    // Past Normal, or interest drawn: amounts, dates, pass and status are fixed;
    // only the nominees may change.
    bool locked() const { return status > 1 || interestDrawn; }
};
FDAccountLock FDAccountLockOf(dao::Database& pos, const FDAccount& account);

// A new entry on `today`: no subscriber, a single holder's cash deposit of
// one year at `branch`, maturing on today's anniversary less a day.
FDAccountEntry NewFDAccountEntry(dao::Date today, std::int16_t branch);
// Account `fdId` with its stored holder row; false when it is not on file.
bool LoadFDAccountEntry(dao::Database& pos, std::int32_t fdId, FDAccountEntry& out, FDAccountLock& lock);

// The maturity the entry's dates give: from the pass date when the pass is
// ticked and dated, else from the start date; zero without a start date or term.
dao::Date FDEntryMaturity(const FDAccountEntry& entry);

// ---- the age rule: completed years on the start date (a birthday completes a year)

// The subscriber's date of birth from the agency file (gdbAgent): the zero date
// when none is given; none when the subscriber is not on file.
std::optional<dao::Date> FDSubscriberBirth(std::int32_t indvSno);

struct FDAgeRuling {
    enum class Verdict {
        UnknownSubscriber,  // "Invalid Subscriber"
        Met,
        MinorOnly,          // under 18 on a type other than the minor's
        MinorNotPossible,   // 18 or over on the minor's type
    };
    Verdict verdict = Verdict::Met;
    std::int16_t type = 0;  // the type the account must take
    std::string message;    // "" when met
};
// The age rule for `type` on an account of `indvSno` started on `start`. A
// subscriber without a birth date meets it whatever the type.
FDAgeRuling FDAgeRule(std::int32_t indvSno, dao::Date start, std::int16_t type);
// The type a subscriber just chosen takes, without a message: the minor's
// below 18, a single holder's from 18; none when not on file or undated.
std::optional<std::int16_t> FDTypeForSubscriber(std::int32_t indvSno, dao::Date start);

// ---- checks

enum class FDFocus { None, AccountType, Term, Subscriber, Branch, DepositMode, Amount, StartDate, Holders, PassDate, AcntNo };

struct FDRefusal {
    enum class Box {
        Information,  // an information box titled "VELTRA"
        Plain,        // a box with only OK and the program's title
        Question,     // yes/no: Yes sets emptyAcntNoAccepted and the checks run again
    };
    Box box = Box::Plain;
    std::string title;  // of a question
    std::string text;
    FDFocus focus = FDFocus::None;
};

inline constexpr const char* kFDInfoTitle = "VELTRA";
inline constexpr const char* kFDInvalidDenomination = "Invalid Denomination";

// A denomination the post office takes: above 0 and, rounded to whole rupees
// (a half to the even rupee), a multiple of 50.
bool FDDenominationValid(dao::Currency amount);

// The first check the entry fails, in order: the five pickers, the
// denomination, the start date, the age rule, the joint holder or guardian,
// then with the pass ticked the pass date, the account number (empty: the
// question; taken in the branch: refused) and the pass date against the start.
// A stored account that is locked (FDAccountLock) is refused first.
std::optional<FDRefusal> validateFDAccount(const FDAccountEntry& entry);

// ---- save and delete

struct FDSaveResult {
    bool saved = false;
    std::int32_t fdId = 0;
    std::string refusal;  // why nothing was written
};

// Stores the entry in one write transaction of `pos`: the FD_Main row (a new
// one with the next FD_IdNo, agency gnAgntSno, Not Passed), the holder row
// (joint or minor types; removed for a single holder), the nominee rows from
// the nominee hand-over (removed for a minor), and the pass state (passed as
// ticked; an edited account left unticked taken back to Not Passed). The
// maturity is worked out from the pass or start date, Mat_IntBal from the TD
// rate for the term on that date, to the paisa. Refused, with nothing
// written, for a locked account, one gone meanwhile, or a pass the pass
// update refuses. `pos` is the open agency's scheme file (gdbPos), which the
// pass update and the account-number test read.
FDSaveResult saveFDAccount(dao::Database& pos, const FDAccountEntry& entry);

// Writes only the nominee hand-over of a stored account (a locked account's
// nominees): one write transaction; false when the account is gone.
bool saveFDNominees(dao::Database& pos, std::int32_t fdId);

// The question a deletion asks first: a closed, transferred or
// interest-drawn account names what goes with it.
std::string FDDeleteQuestion(dao::Database& pos, std::int32_t fdId);
inline constexpr const char* kFDDeleteTitle = "Are You Sure??";

// Deletes the account, its interest drawings, branch move, holder and nominee
// rows in one write transaction; false, with nothing changed, when it is gone.
bool deleteFDAccount(dao::Database& pos, std::int32_t fdId);

}  // namespace kd::schemes::td
