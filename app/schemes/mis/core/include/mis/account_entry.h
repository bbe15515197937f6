#pragma once
// An MIS account as the account form holds it, the checks made before it is
// stored, and its save and delete. The save and the delete each run in one
// write transaction of the scheme file (joining the caller's), the account's
// number drawn inside it; every question is the caller's to ask first: the
// checks report a question, they never ask it.

#include <mis/mis_rules.h>
#include <mis/records.h>

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::mis {

// The entry as typed (the shared columns: data::AccountEntry; MIS_Amt is the
// amount and MIS_NARRATION the remark). The column names are the form's
// bindings. The maturity date and amount are shown as the rules give them;
// the save works them out again.
struct MISAccountEntry : data::AccountEntry {
    std::int32_t misId = 0;  // MIS_IdNo; 0 for a new account
    dao::Date maturity;      // Mat_Date
    dao::Currency matAmt;    // Mat_Amt

    static const dao::RowMap<MISAccountEntry>& rowMap();
};

// What the form may still change on a stored account: once interest is drawn,
// or the account is closed or transferred, its denomination and pass (and so
// its maturity) are fixed.
using MISAccountLock = data::AccountLock;
// Interest has been drawn: IntDate_Upto is set or the account has a drawing (MIS_Tran).
bool MISInterestDrawn(dao::Database& pos, const MISAccount& account);
MISAccountLock MISAccountLockOf(dao::Database& pos, const MISAccount& account);

// A new entry on `today`: no subscriber, a single holder's cash deposit at
// `branch` (the agency's MIS branch), maturing by the term rule from today.
MISAccountEntry NewMISAccountEntry(dao::Date today, std::int16_t branch);
// Account `misId` with its stored holder row; false when it is not on file.
bool LoadMISAccountEntry(dao::Database& pos, std::int32_t misId, MISAccountEntry& out, MISAccountLock& lock);

// The date the maturity counts from: the pass date when the pass is ticked
// and dated, else the start date (the zero date without one).
dao::Date MISEntryBase(const MISAccountEntry& entry);
struct MISMaturity {
    dao::Date date;        // the zero date without a base
    dao::Currency amount;  // what closing the day after pays back
};
MISMaturity MISEntryMaturity(const MISAccountEntry& entry);

// ---- checks

using MISFocus = data::AccountFocus;
using MISRefusal = data::AccountRefusal;

inline constexpr const char* kMISAccountMissing = "Invalid Account";

// The denomination's multiple by the start date, as the dated deposit rules
// give it (rules::DepositRuleOn).
std::int64_t MISDenominationMultiple(dao::Date start);
// "Denomination must be in multiple of ..." when `amount` is not above 0 or,
// rounded to whole rupees (a half to the even rupee), no multiple of the
// start date's; none when it is one.
std::optional<std::string> MISDenominationRefusal(dao::Date start, dao::Currency amount);

// One person's MIS deposits, at every branch together, stay within the
// ceiling in force on the new account's start date: a single holder's
// account counts whole, a joint one by the person's share (a half with one
// other holder, a third with two), a minor's not at all. What is left of it
// for `indvSno` on `start`: the running and not yet passed accounts (Status
// 0 or 1) counted, account `exceptId` (the one being modified) left out. To
// four decimals.
dao::Currency MISHoldingRemaining(dao::Database& pos, std::int32_t indvSno, std::int32_t exceptId, dao::Date start);
// The holders of a joint account with these other holders named: 2 or 3.
int MISJointHolders(const data::AccountHolders& holders);
// The limit's message when a single or joint account of `amount` passes what
// is left (a joint account may take what is left times its holders, never
// more than a joint account's ceiling); none within it and for a minor's
// account.
std::optional<std::string> MISHoldingRefusal(dao::Database& pos, const MISAccountEntry& entry);

// The first check the entry fails, in order: the four pickers; the payment
// (cash within the agency's cash limit for the type, else the instrument's
// bank name, number and date); the start date (none, or after today); the denomination; the age
// rule; the holding limit; the joint holder or guardian; then, with the pass
// ticked and open, the pass date, the account number (empty: the question;
// taken in the branch: refused) and the pass date against the start. A stored
// account that is gone is refused first; one whose denomination and pass are
// fixed is refused when they differ from the stored ones, and is not held to
// the cash and holding limits again (its amount is not being paid in).
std::optional<MISRefusal> validateMISAccount(const MISAccountEntry& entry);

// ---- save and delete

struct MISSaveResult {
    bool saved = false;
    std::int32_t misId = 0;
    std::string refusal;  // why nothing was written
};

// Stores the entry in one write transaction of `pos`: the MIS_Main row (a new
// one with the next MIS_IdNo, agency gnAgntSno, Not Passed), the holder row
// (joint or minor types; removed for a single holder), the nominee rows from
// the nominee hand-over (removed for a minor; a nomination dated before the
// start runs from it), and the pass state through MISPassUpdate (passed as
// ticked; an edited account left unticked taken back to Not Passed). The
// maturity date and amount come from the pass or start date by the term
// rule. A locked account keeps its denomination, pass and maturity as stored.
// Refused, with nothing written, for a start after today, an account gone meanwhile, a locked
// one whose denomination or pass would change, and, read again inside, an
// account number taken in the branch or a holding limit passed meanwhile
// (another workstation's save between the form's checks and this one), or a
// pass refused.
MISSaveResult saveMISAccount(dao::Database& pos, const MISAccountEntry& entry);

// The question a deletion asks first; a passed, closed, transferred or
// interest-drawn account names its state and what goes with it.
std::string MISDeleteQuestion(dao::Database& pos, std::int32_t misId);

// Deletes the account, its interest drawings (MIS_Tran), branch move, holder
// and nominee rows in one write transaction; false, with nothing changed,
// when it is gone.
bool deleteMISAccount(dao::Database& pos, std::int32_t misId);

}  // namespace kd::schemes::mis
