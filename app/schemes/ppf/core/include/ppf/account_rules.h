#pragma once
// What the PPF account form reads for an account and writes when it saves or
// deletes one, without its window. A save is one write transaction of the
// scheme file (the caller's): the account, its opening deposit, the guardian
// or the nominees and the pass; the numbers are drawn inside it.

#include <kd/data/account_entry.h>
#include <kd/data/databases.h>
#include <kd/data/holders.h>
#include <kd/data/rules_codes.h>

#include <ppf/records.h>

#include <dao/dao.h>
#include <dao/rowvalues.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kd::schemes::ppf {

inline constexpr const char* kPPFDiscontinuedText = "Account discontinued...Need to revive";

// Not passed, matured or closed early: no posting is taken on the account.
bool PPFStatusRefusesPosting(std::int32_t status);
// `lead` and the status's name for a status that refuses a posting ("Account
// status is Matured"); "" otherwise. Each window keeps its own lead.
std::string PPFStatusRefusal(std::int32_t status, const std::string& lead = "Account status is ");

// A year that received less than the minimum in force on the day it began.
bool PPFYearShortOfMinimum(const PPFYear& year);
// A date two or more financial years after the latest year, or in the next
// one while the latest year fell short of its minimum, finds the account
// discontinued.
bool PPFDiscontinuedOn(const PPFYear& latest, dao::Date date);

// Account types (help type 18) and the cash deposit mode (help type 19).
constexpr int AcntTypeSingle = data::rules::AcntType::Single, AcntTypeMinor = data::rules::AcntType::Minor;
constexpr int DepoByCash = data::rules::DepoMode::Cash;

// What a stored account's save holds to: whether its terms may still change,
// its status and its pass as loaded, and its opening deposit's bank.
struct PPFAccountTerms {
    // One deposit and not past Normal: the start amount and the pass may change.
    bool termsEditable = true;
    int status = 0;
    dao::Date passDate;
    std::string acntNo, ledgerNo;
    std::int32_t bankSno = -1;
    bool locked() const { return !termsEditable; }
};
// An account as the form shows it: the columns of PPF_Main and of its
// opening deposit, with the form's own "Service" and "Pass" ticks; the
// zero date shows as Null.
struct PPFAccountForm {
    dao::RowValues row;
    PPFAccountTerms terms;
};
// A new account opened on `today` for `subscriber` (-1: none chosen yet), a
// single holder's until the subscriber's age says otherwise.
PPFAccountForm NewPPFAccountForm(dao::Date today, std::int32_t subscriber, std::int32_t branch);
// Account `ppfId` and its terms; false when it is gone.
bool LoadPPFAccountForm(dao::Database& pos, std::int32_t ppfId, PPFAccountForm& f, PPFAccountTerms& terms);

// The client's open account (neither matured nor prematured), the first by number.
struct OpenPPFAccount {
    std::int32_t ppfId = 0;
    bool ofThisAgency = true;  // false only in group mode, for another agency's
};
std::optional<OpenPPFAccount> FindOpenPPFAccount(dao::Database& pos, std::int32_t indvId);
// False in group mode for an account of another agency.
bool AccountOfThisAgency(dao::Database& pos, std::int32_t ppfId);

// What the save knows of the account as it was loaded.
struct PPFAccountStoreState {
    std::int32_t ppfId = 0;  // 0 for a new account
    bool termsEditable = true;
    int storedStatus = 0;
    dao::Date storedPass;
    // Passing again may replace the years after the first (the user agreed).
    bool replaceYears = false;
    const data::AccountHolders& holders;
};
// Writes the form's values (`row`, as PPFAccountForm::row) inside the
// caller's write transaction and returns the account's PPF_Idno. While the
// terms may change, the pass box ticked passes the account when it was not
// passed or its pass date changed; unticked on a passed account it takes
// the pass back; a passed account whose opening amount changed is
// recalculated from its first year. Only the account's first deposit is
// rewritten, and a passed account's stays dated on its pass. A new or
// changed start after today is refused (data::AccountWriteRefused,
// data::kStartDateAhead), nothing written.
std::int32_t StorePPFAccount(dao::Database& pos, const dao::RowValues& row, bool add, const PPFAccountStoreState& was);

// ---- OK's checks on the entry (the subscriber, the branch and the type are the form's required fields)

// The start amount in whole rupees (a half to the even rupee) is a multiple of five.
bool PPFAmountInFives(dao::Currency amount);
// "Amount can't be more than 1,50,000" above the ceiling in force on
// `ceilingDate` (the pass date when it is one, else the start date).
std::optional<std::string> PPFCeilingRefusal(dao::Currency amount, dao::Date ceilingDate);
// The first of the opening details refused, in order: a minor's account
// without its guardian, the mode of payment, the start date (none, or after today), the start
// amount (at least 5, in fives, within the ceiling of `ceilingDate`).
std::optional<data::AccountRefusal> PPFOpeningRefusal(const data::AccountEntry& e, dao::Date ceilingDate);
// The maturity date typed against the start date: none, or one before the
// account opened, is no maturity the account can have.
std::optional<std::string> PPFMaturityRefusal(dao::Date openDate, std::optional<dao::Date> matDate);
// With the pass ticked: the pass date, the account number (empty: the
// question until agreed; taken in the branch: refused), the pass date
// against the start; then on stored account `ppfId` whose terms may change,
// a pass moved to another date asks before it replaces the later years
// (unless `replaceAgreed`).
std::optional<data::AccountRefusal> PPFPassRefusal(dao::Database& pos, const data::AccountEntry& e, std::int32_t ppfId,
                                                   const PPFAccountTerms& terms, bool replaceAgreed);

// Postings made on the account (NoOf_Use): its deletion asks the sterner question.
bool PPFAccountHasPostings(dao::Database& pos, std::int32_t ppfId);

}  // namespace kd::schemes::ppf
