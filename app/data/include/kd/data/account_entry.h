#pragma once
// What every scheme's account entry holds and checks alike: the subscriber,
// branch, holding type and deposit mode, the opening instrument, the book and
// receipt numbers and the remark, the pass details and the joint holders or
// guardian; the checks these share, in the order the forms make them, and
// what a deletion's question says first of an account with a history. A
// scheme's entry derives from AccountEntry and adds its own columns.

#include <kd/data/account_age.h>
#include <kd/data/entry_refusal.h>
#include <kd/data/holders.h>
#include <kd/data/record_columns.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <dao/text.h>
#include <dao/value.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::data {

// The control a refusal sends the focus back to.
enum class AccountFocus {
    None, AccountType, Term, Subscriber, Branch, DepositMode, BankName, ChequeNo, ChequeDate, Amount, StartDate,
    Holders, PassDate, AcntNo, CitizenType, RetireDate,
};
using AccountRefusal = EntryRefusal<AccountFocus>;

// The title of the entries' information boxes.
inline constexpr const char* kAccountInfoTitle = "VELTRA";

// A refusal in an information box under kAccountInfoTitle, and in a plain box.
AccountRefusal AccountInfoRefusal(std::string text, AccountFocus focus);
AccountRefusal AccountPlainRefusal(std::string text, AccountFocus focus);

// The entry as typed. A picker with nothing chosen holds -1 and a date box
// holding no valid date the zero date.
struct AccountEntry {
    std::int16_t acntType = -1;  // rules::AcntType
    std::int32_t indvSno = -1;   // the subscriber
    std::int16_t brncSno = -1;
    std::int16_t depoBy = -1;    // rules::DepoMode
    dao::Currency amount;        // the denomination
    dao::Date openDate;
    std::string chkNo;           // the instrument of a mode past cash
    dao::Date chkDate;
    std::string chkBank;
    std::int32_t bankSno = -1;   // -1: the bank name is free text
    std::string bookNo, rcptNo, narration;
    bool pass = false;           // "Pass Account" ticked
    dao::Date passDate;
    std::string acntNo;
    // The joint holders or the guardian: the stored row as loaded, or what
    // the holder dialog handed back.
    AccountHolders holders;
    // The user agreed to pass the account without an account number.
    bool emptyAcntNoAccepted = false;
};

// The entry's columns on a scheme entry's row map, under the form's bindings;
// the amount and the remark go by the scheme's column names.
template <class E, class M>
M E::*accountEntryMember(M AccountEntry::*member)
{
    return static_cast<M E::*>(member);
}
template <class E>
dao::RowMap<E>& addAccountEntryColumns(dao::RowMap<E>& map, const char* amountColumn, const char* narrationColumn)
{
    using A = AccountEntry;
    const auto m = [](auto member) { return accountEntryMember<E>(member); };
    return map.add("Acnt_Type", m(&A::acntType), {.ifNull = -1})
        .add("Indv_Sno", m(&A::indvSno), {.ifNull = -1})
        .add("Brnc_Sno", m(&A::brncSno), {.ifNull = -1})
        .add("Depo_By", m(&A::depoBy), {.ifNull = -1})
        .add(amountColumn, m(&A::amount))
        .add(recDate("Open_Date", m(&A::openDate), true))
        .add("Chk_No", m(&A::chkNo))
        .add(recDate("Chk_Date", m(&A::chkDate), true))
        .add("Chk_Bank", m(&A::chkBank))
        .add("Bank_Sno", m(&A::bankSno), {.ifNull = -1})
        .add("Book_No", m(&A::bookNo))
        .add("Rcpt_No", m(&A::rcptNo))
        .add(narrationColumn, m(&A::narration))
        .add("Pass", m(&A::pass))
        .add(recDate("Pass_Date", m(&A::passDate), true))
        .add("Acnt_No", m(&A::acntNo));
}

// A new entry on `today` at `branch`: no subscriber, a single holder's cash deposit.
void newAccountEntry(AccountEntry& e, dao::Date today, std::int16_t branch);

// A stored account (a scheme's record: the members of the same names) into
// the entry, with its amount and its holder row (`scheme`, account `id`):
// the instrument only for a mode past cash, the pass details once passed.
template <class Rec>
void readAccountEntry(dao::Database& pos, std::uint8_t scheme, std::int32_t id, const Rec& a, dao::Currency amount,
                      AccountEntry& e)
{
    e.holders.load(pos, scheme, id);
    e.acntType = a.acntType;
    e.indvSno = a.indvSno;
    e.brncSno = a.brncSno;
    e.depoBy = a.depoBy;
    e.amount = amount;
    e.openDate = a.openDate;
    if (a.depoBy > rules::DepoMode::Cash) {
        e.chkNo = a.chkNo;
        e.chkDate = a.chkDate;
        e.chkBank = a.chkBank;
        e.bankSno = a.bankSno == 0 ? -1 : a.bankSno;
    }
    e.bookNo = a.bookNo;
    e.rcptNo = a.rcptNo;
    e.narration = a.narration;
    e.pass = a.status != rules::AcntStatus::NotPassed;
    if (e.pass) {
        e.passDate = a.passDate;
        e.acntNo = a.acntNo;
    }
}

// The entry into the account row a save writes (the amount is the scheme's
// to set): texts trimmed, the number typed while the pass is ticked, and for
// cash the instrument "0" with no date, bank or bank name.
template <class Rec>
void writeAccountEntry(const AccountEntry& e, Rec& a)
{
    a.narration = dao::trim(e.narration);
    a.indvSno = e.indvSno;
    a.brncSno = e.brncSno;
    a.acntType = e.acntType;
    a.openDate = e.openDate.dateOnly();
    a.depoBy = e.depoBy;
    a.acntNo = e.pass ? dao::trim(e.acntNo) : std::string();
    if (e.depoBy > rules::DepoMode::Cash) {
        a.chkNo = e.chkNo;
        a.chkDate = e.chkDate;
        a.chkBank = e.chkBank;
        a.bankSno = e.bankSno;
    } else {
        a.chkNo = "0";
        a.chkDate = dao::Date();
        a.chkBank.clear();
        a.bankSno = 0;
    }
    a.bookNo = dao::trim(e.bookNo);
    a.rcptNo = dao::trim(e.rcptNo);
}

// ---- the checks every entry makes

// A picker the entry names besides the shared ones (a term).
struct AccountPick {
    std::int32_t value = -1;  // -1: nothing chosen
    std::string message;
    AccountFocus focus = AccountFocus::None;
};
// The first picker left without a choice, in an information box: the type,
// `afterType` when given, the subscriber, the branch, the deposit mode.
std::optional<AccountRefusal> AccountPickRefusal(const AccountEntry& e, std::optional<AccountPick> afterType = {});
// The instrument of a mode past cash (cheque, demand draft, pay order): its
// bank name, number and date, each asked for in the mode's words, in an
// information box; none for cash.
std::optional<AccountRefusal> AccountInstrumentRefusal(const AccountEntry& e);
inline constexpr const char* kInvalidStartDate = "Invalid start Date";
inline constexpr const char* kStartDateAhead = "Start Date can't be after today";
// An account opens on a day that has come: a start after today (the program's clock) is a typing slip.
bool StartsAfterToday(dao::Date start);
// The start date: none, or after today, in an information box.
std::optional<AccountRefusal> AccountStartRefusal(const AccountEntry& e);
// The age rule on the start date (the type may have been picked before the
// start date moved the age across 18), in a plain box.
std::optional<AccountRefusal> AccountAgeRefusal(const AccountEntry& e);
// A joint or minor's account without its joint holder or guardian, in a plain box.
std::optional<AccountRefusal> AccountHolderRefusal(const AccountEntry& e);
// With the pass ticked: the pass date (`invalidPass`, the scheme's words),
// the account number (empty: the question until agreed; `taken` by another
// account of the branch: refused) and the pass date against the start.
std::optional<AccountRefusal> AccountPassRefusal(const AccountEntry& e, const std::string& invalidPass,
                                                 const std::function<bool(const std::string&)>& taken);

// What an account form may still change on a stored account: once it is
// closed or transferred (past Normal) or has interest drawn or credited, it
// is locked; what stays fixed then is the scheme's to say.
struct AccountLock {
    std::int16_t status = 0;
    bool interestDrawn = false;
    bool locked() const { return status > rules::AcntStatus::Normal || interestDrawn; }
};

// Why a stored account may not change `what`: "A/c is <status>...<what>"
// once closed or transferred (its status past Normal), "Interest has been
// withdrawn on this a/c...<what>" once interest is drawn; "" for neither.
std::string AccountLockedText(std::int16_t status, bool interestDrawn, const std::string& what);

// ---- the save

// A refusal found inside an entry's write: thrown there, it takes the whole
// write back.
struct AccountWriteRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A number checked again inside the write transaction of `db`, its file's
// write lock held: the check before the transaction only tells the user
// early, and another desk may have stored the number since. Throws
// AccountWriteRefused(`refusal`), taking the whole write back, when a record
// of `where` other than `ownId` (of `within`) holds `number` now; nothing for
// an empty number. Raises std::logic_error when no transaction is open.
void RefuseTakenNumber(dao::Database& db, const modNSC_Get::NumberColumn& where, const std::string& number,
                       std::int32_t ownId, std::int32_t within, const std::string& refusal);

// Inside a save's write: a start after today takes the whole write back
// (AccountWriteRefused, kStartDateAhead), whatever the form checked before.
void RefuseStartAfterToday(const AccountEntry& e);

// Runs `write` in one write transaction of `pos`: none once it is committed,
// else the text of the AccountWriteRefused that took it back (any other
// error also takes it back and goes on up).
std::optional<std::string> RefusedAccountWrite(dao::Database& pos, const std::function<void()>& write);
// The same in a transaction that names the files it writes (see dao::Workspace::beginTrans).
std::optional<std::string> RefusedAccountWrite(dao::Database& pos, const std::vector<dao::Database>& writes,
                                               const std::function<void()>& write);

// The holder and nominee rows a save writes, inside its transaction: the
// joint holders or guardian of a joint or minor's account (removed for a
// single holder's) and the nominee hand-over of any but a minor's account
// (whose nominees are removed), dated from the start date; with
// `nomineesFromStart` a nomination dated earlier runs from the start.
void StoreAccountPeople(dao::Database& pos, std::uint8_t scheme, std::int32_t id, const AccountEntry& e,
                        bool nomineesFromStart = false);

// ---- deletion

inline constexpr const char* kDeleteTitle = "Are You Sure??";
inline constexpr const char* kConfirmDelete = "Confirm About Delete?? Continue....";
// What a deletion's question says before kConfirmDelete of an account that
// was closed or transferred (its status past Normal) or had interest drawn;
// "" for one without such a history.
std::string AccountDeleteWarning(std::int16_t status, bool interestDrawn);

}  // namespace kd::data
