/*
 * Checks an account entry before it is saved and stores the people attached to it. The refusal
 * functions return nothing when the entry passes, or else a message with its box style and the
 * field to focus. What depends on the stored data at the moment of saving is checked again inside
 * the write transaction by functions that throw AccountWriteRefused, and RefusedAccountWrite turns
 * that exception back into text for the caller.
 */
#include <kd/data/account_entry.h>

#include <kd/data/nominees.h>

namespace kd::data {

AccountRefusal AccountInfoRefusal(std::string text, AccountFocus focus)
{
    return {AccountRefusal::Box::Information, kAccountInfoTitle, std::move(text), focus};
}

AccountRefusal AccountPlainRefusal(std::string text, AccountFocus focus)
{
    return {AccountRefusal::Box::Plain, {}, std::move(text), focus};
}

// Sets only these four fields; whatever else the entry already holds stays as it was.
void newAccountEntry(AccountEntry& e, dao::Date today, std::int16_t branch)
{
    e.brncSno = branch;
    e.acntType = rules::AcntType::Single;
    e.depoBy = rules::DepoMode::Cash;
    e.openDate = today.dateOnly();
}

// A pick of -1 means nothing was chosen. The list order decides which missing pick is reported
// first, and a scheme's own extra pick, when given, is asked right after the account type.
std::optional<AccountRefusal> AccountPickRefusal(const AccountEntry& e, std::optional<AccountPick> afterType)
{
    std::vector<AccountPick> picks{{e.acntType, "Please select the Account Type", AccountFocus::AccountType}};
    if (afterType) picks.push_back(*afterType);
    picks.push_back({e.indvSno, "Please select the Name.", AccountFocus::Subscriber});
    picks.push_back({e.brncSno, "Please select the Branch Name.", AccountFocus::Branch});
    picks.push_back({e.depoBy, "Please select the Deposited by.", AccountFocus::DepositMode});
    for (const AccountPick& p : picks)
        if (p.value == -1) return AccountInfoRefusal(p.message, p.focus);
    return std::nullopt;
}

// Cash needs no instrument details. For the other modes bank, number and date are asked in that
// order, and a mode that is neither a demand draft nor a pay order is worded as a cheque.
std::optional<AccountRefusal> AccountInstrumentRefusal(const AccountEntry& e)
{
    if (e.depoBy <= rules::DepoMode::Cash) return std::nullopt;
    const bool draft = e.depoBy == rules::DepoMode::DemandDraft;
    const bool order = e.depoBy == rules::DepoMode::PayOrder;
    if (dao::trim(e.chkBank).empty()) return AccountInfoRefusal("Enter valid Bank name", AccountFocus::BankName);
    if (dao::trim(e.chkNo).empty())
        return AccountInfoRefusal(
            draft ? "Enter valid DD no" : order ? "Enter valid pay order no" : "Enter valid cheque no",
            AccountFocus::ChequeNo);
    if (e.chkDate.isZero())
        return AccountInfoRefusal(
            draft ? "Enter valid DD date" : order ? "Enter valid Pay Order date" : "Enter valid Cheque date",
            AccountFocus::ChequeDate);
    return std::nullopt;
}

// A zero date is not ahead of today; AccountStartRefusal therefore tests for a missing date first.
bool StartsAfterToday(dao::Date start)
{
    return !start.isZero() && start.dateOnly() > dao::Date::today().dateOnly();
}

std::optional<AccountRefusal> AccountStartRefusal(const AccountEntry& e)
{
    if (e.openDate.isZero()) return AccountInfoRefusal(kInvalidStartDate, AccountFocus::StartDate);
    if (StartsAfterToday(e.openDate)) return AccountInfoRefusal(kStartDateAhead, AccountFocus::StartDate);
    return std::nullopt;
}

// Only the verdict and message are used: the type that the ruling proposes is not written into the
// entry. An unknown subscriber sends the focus to the subscriber, an age conflict to the account
// type.
std::optional<AccountRefusal> AccountAgeRefusal(const AccountEntry& e)
{
    const AgeRuling age = AccountAgeRule(e.indvSno, e.openDate, e.acntType);
    if (age.verdict == AgeRuling::Verdict::Met) return std::nullopt;
    return AccountPlainRefusal(age.message, age.verdict == AgeRuling::Verdict::UnknownSubscriber
                                                ? AccountFocus::Subscriber
                                                : AccountFocus::AccountType);
}

std::optional<AccountRefusal> AccountHolderRefusal(const AccountEntry& e)
{
    // The holders in hand are the stored row once loaded: an emptied name is not written over it.
    if (e.acntType <= rules::AcntType::Single || !dao::trim(e.holders.first.name).empty()) return std::nullopt;
    return AccountPlainRefusal(e.acntType == rules::AcntType::Minor ? "Minor type Must Have Guardian Information"
                                                                    : "Joint a/c Must Have Joint Holder Information",
                               AccountFocus::Holders);
}

// Applies only when the entry is being passed. `taken` is asked about the trimmed number, and only
// when it is not empty.
std::optional<AccountRefusal> AccountPassRefusal(const AccountEntry& e, const std::string& invalidPass,
                                                 const std::function<bool(const std::string&)>& taken)
{
    if (!e.pass) return std::nullopt;
    if (e.passDate.isZero()) return AccountPlainRefusal(invalidPass, AccountFocus::PassDate);
    const std::string number = dao::trim(e.acntNo);
    if (number.empty()) {
        // An empty number is a question, not a final refusal: once emptyAcntNoAccepted is set, the
        // same check goes on to the date comparison.
        if (!e.emptyAcntNoAccepted)
            return AccountRefusal{AccountRefusal::Box::Question, "Are you sure??", "Account No. is Empty!!Continue",
                                  AccountFocus::AcntNo};
    } else if (taken(number)) {
        return AccountPlainRefusal("Invalid Account No!! Duplicate a/c no not allowed", AccountFocus::AcntNo);
    }
    // Passing on the start day itself is allowed; only whole days are compared. A start of 5 April
    // with a pass date of 4 April is refused.
    if (e.openDate.dateOnly() > e.passDate.dateOnly()) return AccountPlainRefusal(invalidPass, AccountFocus::PassDate);
    return std::nullopt;
}

// Brings the stored holders and nominees into line with the account type. A change to Single
// removes holders left from a joint or minor account, and a Minor account loses its nominees and
// returns before any nominee list is stored.
void StoreAccountPeople(dao::Database& pos, std::uint8_t scheme, std::int32_t id, const AccountEntry& e,
                        bool nomineesFromStart)
{
    if (e.acntType > rules::AcntType::Single)
        e.holders.save(pos, scheme, id, e.indvSno);
    else
        AccountHolders::remove(pos, scheme, id);
    if (e.acntType == rules::AcntType::Minor) {
        pos.execute("DELETE FROM Nominee WHERE Scheme = ? AND Schm_Idno = ?", dao::opt::FailOnError, {int(scheme), id});
        return;
    }
    const dao::Date start = e.openDate.dateOnly();
    StoreNomineeList(pos, scheme, id, e.indvSno, start,
                     nomineesFromStart ? std::optional<dao::Date>(start) : std::nullopt);
}

// The transaction is required because a number found free outside it could be taken by another
// user before the save. An empty number is never looked up, so several accounts may be without
// one.
void RefuseTakenNumber(dao::Database& db, const modNSC_Get::NumberColumn& where, const std::string& number,
                       std::int32_t ownId, std::int32_t within, const std::string& refusal)
{
    if (!db || !db.workspace().inTransaction())
        throw std::logic_error(std::string(where.table) + "." + where.number +
                               ": a number is held to be free only inside the write transaction of its save");
    if (number.empty()) return;
    if (modNSC_Get::NumberTaken(db, where, number, ownId, within)) throw AccountWriteRefused(refusal);
}

void RefuseStartAfterToday(const AccountEntry& e)
{
    if (StartsAfterToday(e.openDate)) throw AccountWriteRefused(kStartDateAhead);
}

// No value means the write went through. The exception leaves inTransaction before it is caught
// here, so the write does not finish as a success; errors of other types pass on to the caller.
std::optional<std::string> RefusedAccountWrite(dao::Database& pos, const std::function<void()>& write)
{
    try {
        dao::inTransaction(pos.workspace(), write);
    } catch (const AccountWriteRefused& r) {
        return std::string(r.what());
    }
    return std::nullopt;
}

// As above, for a write that also touches the databases listed in `writes`.
std::optional<std::string> RefusedAccountWrite(dao::Database& pos, const std::vector<dao::Database>& writes,
                                               const std::function<void()>& write)
{
    try {
        dao::inTransaction(pos.workspace(), writes, write);
    } catch (const AccountWriteRefused& r) {
        return std::string(r.what());
    }
    return std::nullopt;
}

// An empty result means the account is not locked. A status past Normal is reported ahead of drawn
// interest when both hold.
std::string AccountLockedText(std::int16_t status, bool interestDrawn, const std::string& what)
{
    if (status > rules::AcntStatus::Normal) return rules::PastNormalRefusal(status, what);
    if (interestDrawn) return "Interest has been withdrawn on this a/c..." + what;
    return {};
}

// Unlike the locked text, this only warns what a deletion takes along. Each warning ends in a
// blank so that more text can follow it.
std::string AccountDeleteWarning(std::int16_t status, bool interestDrawn)
{
    if (status > rules::AcntStatus::Normal)
        return "A/c is " + rules::GetStatusName(status) +
               ": its closing or transfer and every interest withdrawal go with it. ";
    if (interestDrawn) return "Interest has been withdrawn on this a/c: the withdrawals go with it. ";
    return {};
}

}  // namespace kd::data
