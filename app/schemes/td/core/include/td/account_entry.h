#pragma once
// A TD account as the account form holds it, the checks made before it is
// stored (the age rule is every scheme's: kd/data/account_age.h), and its
// save and delete. The save and the delete each run in one write transaction
// of the scheme file (joining the caller's), the account's number drawn
// inside it; every question is the caller's to ask before: the checks report
// a question, they never ask it.

#include <td/records.h>

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::td {

// The entry as typed (the shared columns: data::AccountEntry; FD_Amt is the
// amount and FD_NARRATION the remark). The column names are the form's bindings.
struct FDAccountEntry : data::AccountEntry {
    std::int32_t fdId = 0;           // FD_IdNo; 0 for a new account
    std::int16_t fdCode = -1;        // term in years
    dao::Date maturity;              // Wdrl_Date as shown; the save works it out again

    static const dao::RowMap<FDAccountEntry>& rowMap();
};

// What the account form may still change on a stored account: locked (past
// Normal, or interest drawn), amounts, dates, pass and status are fixed; only
// the nominees may change.
using FDAccountLock = data::AccountLock;
FDAccountLock FDAccountLockOf(dao::Database& pos, const FDAccount& account);

// A new entry on `today`: no subscriber, a single holder's cash deposit of
// one year at `branch`, maturing on today's anniversary less a day.
FDAccountEntry NewFDAccountEntry(dao::Date today, std::int16_t branch);
// Account `fdId` with its stored holder row; false when it is not on file.
bool LoadFDAccountEntry(dao::Database& pos, std::int32_t fdId, FDAccountEntry& out, FDAccountLock& lock);

// The maturity the entry's dates give: from the pass date when the pass is
// ticked and dated, else from the start date; zero without a start date or term.
dao::Date FDEntryMaturity(const FDAccountEntry& entry);

// ---- checks

using FDFocus = data::AccountFocus;

// Information and plain boxes; a question (the empty account number) sets
// emptyAcntNoAccepted on Yes and the checks run again.
using FDRefusal = data::EntryRefusal<FDFocus>;

inline constexpr const char* kFDInfoTitle = data::kAccountInfoTitle;
inline constexpr const char* kFDInvalidDenomination = "Invalid Denomination";

// A denomination the post office takes: above 0 and, rounded to whole rupees
// (a half to the even rupee), a multiple of 50.
bool FDDenominationValid(dao::Currency amount);

// The first check the entry fails, in order: the five pickers, the
// denomination, the start date (none, or after today), the age rule, the joint holder or guardian,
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
// written, for a start after today, a locked account, one gone meanwhile, or a pass the pass
// update refuses. `pos` is the open agency's scheme file (gdbPos), which the
// pass update and the account-number test read.
FDSaveResult saveFDAccount(dao::Database& pos, const FDAccountEntry& entry);

// Writes only the nominee hand-over of a stored account (a locked account's
// nominees): one write transaction; false when the account is gone.
bool saveFDNominees(dao::Database& pos, std::int32_t fdId);

// The question a deletion asks first: a closed, transferred or
// interest-drawn account names what goes with it.
std::string FDDeleteQuestion(dao::Database& pos, std::int32_t fdId);
inline constexpr const char* kFDDeleteTitle = data::kDeleteTitle;

// Deletes the account, its interest drawings, branch move, holder and nominee
// rows in one write transaction; false, with nothing changed, when it is gone.
bool deleteFDAccount(dao::Database& pos, std::int32_t fdId);

}  // namespace kd::schemes::td
