#pragma once
// An RD account as the account form holds it: the account's and its opening
// deposit's columns, with the form's own Months, Pass and Pass_Date. A fresh
// entry, an account read into one with what locks it, the refusals its
// denomination meets, and the save and delete. The save runs inside the
// caller's write transaction (the numbers drawn there), the delete in one of
// its own; every question is the caller's to ask first.

#include <rd/records.h>

#include <kd/data/holders.h>
#include <kd/data/rules_codes.h>

#include <dao/dao.h>
#include <dao/value.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::rd {

// Account types (help type 18) and deposit modes (help type 19).
namespace acnttype = data::rules::AcntType;
namespace depomode = data::rules::DepoMode;

// The term an account runs from its start (or pass) date: five years less a day.
dao::Date RDTermMaturity(dao::Date from);
// What `deno` a month grows to by `maturity` at the rate of `rateDate`, in
// whole rupees rounded down.
dao::Currency RDEntryMaturityAmount(dao::Date rateDate, dao::Currency deno, dao::Date maturity);
// The least monthly instalment of an account opened on `openDate`: Rs 10,
// Rs 100 from 12.12.2019 (rules::DepositRuleOn).
dao::Currency RDLeastDenomination(dao::Date openDate);
// The denomination's refusal for an account opened on `openDate`: below the
// least instalment, off the multiple of that day's rules (Rs 5, Rs 10 from
// 12.12.2019; paise included), or more than the account's column holds.
// None for a good one.
std::optional<std::string> RDDenominationRefusal(dao::Currency deno, dao::Date openDate);

// Why an account may no longer be deleted: it has moved on since it was
// opened (deposits after the opening one, a withdrawal, a closure, a
// transfer, a lot or an advance cheque). Empty when nothing stops it.
std::string RDAccountHistory(dao::Database& pos, std::int32_t rdId);
// The refusal of a branch changed on an account with that history.
std::string RDBranchFixedRefusal(const std::string& history);

// What the account form knows of the account it saves: its RD_IdNo (0 for
// a new one), whether its terms may still change, its status when loaded and
// its holders.
struct RDAccountStoreState {
    std::int32_t rdId = 0;
    bool termsEditable = true;
    int storedStatus = 0;
    const data::AccountHolders& holders;
};

// The account form's save without its window: RD_Main, the opening deposit,
// the holder row, the nominees (the list now kept) and the pass, from the
// form's values: the columns of the account and of its opening deposit
// (Indv_Sno, Brnc_Sno, Acnt_Type, Open_Date, Deno_Amt, Mat_Date, Mat_Amt,
// Acnt_No, Card_No, Depo_By ...) and the form's own Months, Pass and
// Pass_Date. Runs inside the caller's write transaction, where the account's
// and the deposit's numbers are drawn; returns the account's RD_IdNo. The
// form's own save is this call; a generator or an import writes accounts
// exactly as the form does through it. A stored account that has moved on
// (RDAccountHistory) keeps its branch: a change is refused with
// RDBranchFixedRefusal's text (RDPostingRefused), nothing written; a start
// after today, while the terms are written, is refused (data::AccountWriteRefused,
// data::kStartDateAhead), nothing written.
std::int32_t StoreRDAccount(const dao::RowValues& row, bool add, const RDAccountStoreState& was);

// What a loaded account carries into its save: the account as loaded (none
// for a new one), whether its terms may still change, its opening deposit's
// bank, and its holders as the holder dialog leaves them.
struct RDAccountLoaded {
    RDAccount account;
    bool termsEditable = true;
    // Why its branch is fixed (RDAccountHistory): once it has moved on,
    // its branch changes only by a branch transfer. Empty while it may change.
    std::string branchFixed;
    std::int32_t bank = -1;
    data::AccountHolders holders;
    bool locked() const { return !termsEditable; }
};

// A new account's row on `today` at `branch`: no subscriber, type or deposit
// mode, one opening month, maturing five years less a day on.
dao::RowValues NewRDAccountRow(dao::Date today, std::int16_t branch);
// Account `rdId` as the form shows it, with its lock; false when it is not on file.
bool LoadRDAccountRow(dao::Database& pos, std::int32_t rdId, dao::RowValues& row, RDAccountLoaded& lock);

// Deletes the account, its transactions, holder, nominee and branch-move rows
// in one write transaction of `pos`; refused, with nothing changed, when it
// has moved on meanwhile (another workstation posted to it since the question).
std::optional<std::string> deleteRDAccount(dao::Database& pos, std::int32_t rdId);

}  // namespace kd::schemes::rd
