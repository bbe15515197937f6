#pragma once
// An SB account as the account form holds it, the checks made before it is
// stored, and its save and delete. Each save and delete is one write
// transaction of the scheme file with all it writes (the account and
// opening-deposit numbers drawn inside it); questions are the caller's to
// ask first.

#include <schemes/sb_records.h>

#include <kd/data/account_entry.h>

#include <dao/dao.h>
#include <dao/rowmap.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::sb {

// The entry as typed: the shared columns (openDate is the start date, amount
// the opening deposit, acntNo the post office's number) and the SB ones.
// SB accounts have no pass step and open by a cash deposit.
struct SBAccountEntry : data::AccountEntry {
    std::int32_t sbId = 0;        // 0 for a new account
    std::int32_t initTranId = 0;  // the opening deposit; 0 while none
    bool cheque = false;          // "Cheque Account"

    // The entry's columns under the form's bindings (SB_Main's names; the
    // amount is the opening deposit's and has no column there).
    static const dao::RowMap<SBAccountEntry>& rowMap();
};

// A new entry on `today`: no subscriber or branch, a single holder's account.
SBAccountEntry NewSBAccountEntry(dao::Date today);
// Account `sbId` with its opening deposit and stored holder row; false when
// it is not on file.
bool LoadSBAccountEntry(dao::Database& pos, std::int32_t sbId, SBAccountEntry& out);
// The start date may change only while the opening deposit is the account's
// only transaction (an interest credit counts as another).
bool SBStartDateFree(dao::Database& pos, std::int32_t sbId, std::int32_t initTranId);

// The denomination rules: a whole multiple of 5 above 0 (rounded to rupees,
// a half to the even rupee); at least 20, or 250 with the cheque facility; at
// most 1,00,000 for a single holder's or a minor's account, 2,00,000 for a
// joint one.
std::optional<std::string> SBDenominationRefusal(const SBAccountEntry& e);

// The first check the entry fails, in order: the type, subscriber and branch
// pickers; the denomination's multiple and minimum; the start date (none, or
// after today); the age rule on the start date; the joint holder or
// guardian; the maximum; the account number when another account of the
// branch holds it.
std::optional<data::AccountRefusal> validateSBAccount(dao::Database& pos, const SBAccountEntry& e);

struct SBSaveResult {
    bool saved = false;
    std::int32_t sbId = 0;
    std::string refusal;  // why nothing was written
};

// Stores the entry in one write transaction: the SB_Main row (a new one in
// force, status 1, with the next SB_IdNo for agency gnAgntSno, its balance
// edit the day before the start's quarter), the opening deposit in cash
// through SBTranApply (which rebuilds the quarters from the start date), the
// holder row and the nominee rows. Refused, with nothing written, for a
// start after today or a stored account gone meanwhile.
SBSaveResult saveSBAccount(dao::Database& pos, const SBAccountEntry& e);

// Why account `sbId` may not be deleted: it has a deposit or withdrawal
// besides its opening deposit; "" when it may.
std::string SBDeleteRefusal(dao::Database& pos, std::int32_t sbId);
// Deletes the account with its transactions, quarters, branch-transfer,
// holder and nominee rows in one write transaction; the refusal, with
// nothing changed, for an account with postings (or gone).
std::optional<std::string> deleteSBAccount(dao::Database& pos, std::int32_t sbId);

}  // namespace kd::schemes::sb
