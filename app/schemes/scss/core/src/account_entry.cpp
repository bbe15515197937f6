// The SCSS account form's entry without its window: reading an account into
// the entry, the checks (dates, pickers, age, denomination, cash limit,
// instrument, one a month, pass), and the save and delete.
#include <scss/account_entry.h>
#include <scss/pass_update.h>
#include <scss/scss_rules.h>

#include <kd/data/account_age.h>
#include <kd/data/account_links.h>
#include <kd/data/current_agency.h>
#include <kd/data/nominees.h>
#include <kd/data/pass_refusals.h>
#include <kd/data/record_columns.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_post_interest.h>

#include <dao/text.h>

namespace kd::schemes::scss {

namespace {

namespace rules = data::rules;
constexpr std::uint8_t kScssScheme = rules::SchemeCode::SCSS;

// The form's check and the save both word a locked account through here, so the user reads the
// same text from either.
std::string scssLockText(const SCSSAccountLock& lock)
{
    return data::AccountLockedText(lock.status, lock.interestDrawn, "Not allowed to change the account");
}

SCSSRefusal scssCritical(std::string text, SCSSFocus focus)
{
    return {SCSSRefusal::Box::Critical, data::kAccountInfoTitle, std::move(text), focus};
}

// Nullopt when the deposit may be taken. Modes above Cash are exempt, so Cash and any lower mode
// value are held to the limit. Where HasCashLimit knows a limit for the account type, that limit
// alone decides; otherwise exactly 1,00,000 passes and 1,00,000.01 is refused.
std::optional<SCSSRefusal> scssCashRefusal(const SCSSAccountEntry& e)
{
    if (e.depoBy > rules::DepoMode::Cash) return std::nullopt;
    if (data::modNSC_Get::HasCashLimit(kScssScheme, e.acntType)) {
        if (data::modNSC_Get::IsWithinCashLimit(kScssScheme, e.acntType, e.amount)) return std::nullopt;
        return scssCritical(data::modNSC_Get::CashLimitRefusal(), SCSSFocus::Amount);
    }
    // Without a limit of the agent's own, cash stops at one lakh.
    if (e.amount <= dao::Currency::fromWhole(100000)) return std::nullopt;
    return scssCritical(kSCSSCashWithoutLimit, SCSSFocus::Amount);
}

// Nullopt when the age rule is met. No birth value is taken as no such subscriber; a zero date is
// a subscriber without a date of birth, caught before SCSSAgeRule would work out an age from it.
// The age counts on the start date, and each refusal sends the focus to the field to correct: the
// citizen type, or the retirement date when the account comes too late after retiring.
std::optional<SCSSRefusal> scssAgeRefusal(const SCSSAccountEntry& e)
{
    const std::optional<dao::Date> dob = data::SubscriberBirth(e.indvSno);
    if (!dob) return data::AccountPlainRefusal("Invalid Subscriber", SCSSFocus::Subscriber);
    if (dob->isZero())
        return data::AccountInfoRefusal("Subscriber does not specify his Date of Birth", SCSSFocus::Subscriber);
    const SCSSAgeRuling r = SCSSAgeRule(*dob, e.openDate, e.retireType, e.retireDate);
    switch (r.verdict) {
    case SCSSAgeVerdict::Met: return std::nullopt;
    case SCSSAgeVerdict::UnderAge: return scssCritical(r.message, SCSSFocus::CitizenType);
    case SCSSAgeVerdict::RetiredUnder60: return data::AccountPlainRefusal(r.message, SCSSFocus::CitizenType);
    case SCSSAgeVerdict::LateAfterRetiring: return scssCritical(r.message, SCSSFocus::RetireDate);
    }
    return std::nullopt;
}

// The maturity the entry brings and, unticked, Not Passed. A ticked pass is
// written by the pass rules once the row is on file (scssEntryPassWrite).
void scssEntryPass(SCSSAccount& a, const SCSSAccountEntry& e)
{
    // Unticked, the row gets the number "0" and no pass date, whatever was typed. The save calls
    // this after writeAccountEntry so that these values are the ones that stand.
    if (!e.pass) {
        a.status = rules::AcntStatus::NotPassed;
        a.passDate = dao::Date();
        a.acntNo = "0";
    }
    const SCSSMaturity m = SCSSEntryMaturity(e);
    a.matDate = m.date;
    a.matAmt = m.amount;
}

// The pass ticked on the form goes through the one pass update, inside the
// save's transaction; its refusal undoes the whole save.
void scssEntryPassWrite(dao::Database& pos, std::int32_t scssId, const SCSSAccountEntry& e)
{
    if (!e.pass) return;
    try {
        SCSSPassUpdate(scssId, pos).SCSSPassUpdt(e.passDate.dateOnly(), dao::trim(e.acntNo));
    } catch (const SCSSPassRefused& r) {
        // Turned into the refusal RefusedAccountWrite hands back as text, so saveSCSSAccount
        // reports it like its own refusals.
        throw data::AccountWriteRefused(r.what());
    }
}

}  // namespace

const dao::RowMap<SCSSAccountEntry>& SCSSAccountEntry::rowMap()
{
    using E = SCSSAccountEntry;
    // Built on the first call and shared by later ones, so the reference handed out stays valid.
    static const dao::RowMap<E> map = [] {
        dao::RowMap<E> m;
        data::addAccountEntryColumns(m, "SCSS_Amt", "SCSS_NARRATION")
            .add("Retire_Type", &E::retireType, {.ifNull = -1})
            .add(data::recDate("Retire_Date", &E::retireDate, true))
            .add(data::recDate("Mat_Date", &E::maturity, true))
            .add("Mat_Amt", &E::matAmt);
        return m;
    }();
    return map;
}

// Interest counts as credited once a paid-up date is set, the balance is other than zero, or
// InterestDrawn finds a drawing. The two fields of the row come first, which spares the query when
// they already settle it.
bool SCSSInterestCredited(dao::Database& pos, const SCSSAccount& account)
{
    if (!account.intDateUpto.isZero() || account.intBal != dao::Currency()) return true;
    return rules::InterestDrawn(pos, kScssScheme, account.scssId);
}

SCSSAccountLock SCSSAccountLockOf(dao::Database& pos, const SCSSAccount& account)
{
    return {account.status, SCSSInterestCredited(pos, account)};
}

SCSSAccountEntry NewSCSSAccountEntry(dao::Date today)
{
    SCSSAccountEntry e;
    data::newAccountEntry(e, today, -1);
    e.acntType = SCSSAcntType::Individual;
    e.retireType = SCSSCitizenType::Retired;
    e.retireDate = today.dateOnly();
    // The term is counted from the start date here; once a pass is ticked, SCSSEntryBase counts it
    // from the pass date.
    e.maturity = SCSSTermEnd(e.openDate);
    return e;
}

// False when there is no such account, with `out` and `lock` untouched: the entry is built in a
// local and moved out at the end. The lock tells the state at loading, so validateSCSSAccount and
// saveSCSSAccount work it out again.
bool LoadSCSSAccountEntry(dao::Database& pos, std::int32_t scssId, SCSSAccountEntry& out, SCSSAccountLock& lock)
{
    SCSSAccount a;
    if (!SCSSAccount::find(pos, scssId, a)) return false;
    SCSSAccountEntry e;
    data::readAccountEntry(pos, kScssScheme, scssId, a, a.scssAmt, e);
    e.scssId = a.scssId;
    // Older rows kept no types: an individual's, a retired depositor's.
    if (e.acntType <= 0) e.acntType = SCSSAcntType::Individual;
    e.retireType = a.retireType > 0 ? a.retireType : SCSSCitizenType::Retired;
    e.retireDate = a.retireDate;
    e.maturity = a.matDate;
    e.matAmt = a.matAmt;
    out = std::move(e);
    lock = SCSSAccountLockOf(pos, a);
    return true;
}

// Five years, as 60 months. An extension is not counted here, which is why saveSCSSAccount puts an
// extended account's own maturity back.
dao::Date SCSSTermEnd(dao::Date base) { return rules::TermMaturityDate(base, 60); }

// The date the term runs from: the pass date when a pass is ticked and dated, else the start date.
// Started on 10 January and passed on the 14th, the term runs from the 14th; unticked, from the
// 10th.
dao::Date SCSSEntryBase(const SCSSAccountEntry& entry)
{
    if (entry.pass && !entry.passDate.isZero()) return entry.passDate.dateOnly();
    return entry.openDate.dateOnly();
}

SCSSMaturity SCSSEntryMaturity(const SCSSAccountEntry& entry)
{
    const dao::Date base = SCSSEntryBase(entry);
    // With neither date filled in there is no term to work out, and the maturity stays empty.
    if (base.isZero()) return {};
    const dao::Date end = SCSSTermEnd(base);
    // Priced as a closure on the day after the term ends, without a death, so that five whole
    // years are held and GetSCSSCloseAmt takes nothing off the deposit.
    return {end, GetSCSSCloseAmt(base, entry.amount, end.addDays(1), false)};
}

// The interest of one full quarter, leaving out the broken period before it. Zero without a start
// date, and also when nothing is due or no rate is in force.
dao::Currency SCSSQuarterlyInterest(dao::Date start, dao::Currency amount, dao::Database& rates)
{
    if (start.isZero()) return {};
    // Interest taken as paid to the end of the start's quarter, then due to the next quarter end.
    const int quarterMonth = (start.month() - 1) / 3 * 3 + 3;
    // May gives (5 - 1) / 3 * 3 + 3 = 6, and day 0 of month 7 is 30 June, so the interest is that
    // of July to September. December gives 12, and day 0 of month 13 is 31 December.
    const dao::Date quarterEnd = dao::Date::serial(start.year(), quarterMonth + 1, 0);
    return GetSCSSIntDue(start, amount, NextQtrDate(quarterEnd), quarterEnd, rates).value_or(dao::Currency());
}

// ---- checks

std::optional<SCSSRefusal> SCSSRetireRefusal(dao::Date retire, dao::Date start)
{
    // An empty retirement date is accepted here. Days are compared without their time, so retiring
    // today, or on the start date itself, passes.
    if (retire.isZero()) return std::nullopt;
    if (retire.dateOnly() > dao::Date::today().dateOnly())
        return data::AccountInfoRefusal(kSCSSRetireAhead, SCSSFocus::RetireDate);
    if (!start.isZero() && retire.dateOnly() > start.dateOnly())
        return data::AccountInfoRefusal(kSCSSRetireAfterStart, SCSSFocus::RetireDate);
    return std::nullopt;
}

// Gives the first refusal found, so the order matters: the start and retirement dates are checked
// and a citizen type is picked before the age rule uses them, and the pass comes last. It opens no
// transaction of its own, so what it read may have changed by the time of the save.
std::optional<SCSSRefusal> validateSCSSAccount(const SCSSAccountEntry& entry)
{
    // Checked on a copy, so the branch change below does not reach the caller's entry.
    SCSSAccountEntry e = entry;
    // A new entry starts on branch 0, which is no branch.
    if (e.brncSno == 0) e.brncSno = -1;
    if (e.scssId != 0) {
        SCSSAccount stored;
        if (!SCSSAccount::find(kd::gdbPos, e.scssId, stored))
            return data::AccountPlainRefusal(kSCSSAccountMissing, SCSSFocus::None);
        // Worked out from the row now on file, not from the lock handed out at loading: another
        // workstation may have passed the account or paid interest meanwhile.
        const SCSSAccountLock lock = SCSSAccountLockOf(kd::gdbPos, stored);
        if (lock.locked()) return data::AccountPlainRefusal(scssLockText(lock), SCSSFocus::None);
    }
    if (e.acntType == SCSSAcntType::WithSpouse && dao::trim(e.holders.first.name).empty())
        return data::AccountInfoRefusal("Select Spouse Name..", SCSSFocus::Holders);
    if (auto r = data::AccountStartRefusal(e)) return r;
    // A start on 02/08/2004 itself is accepted.
    if (e.openDate.dateOnly() < SCSSFirstStart())
        return scssCritical("Invalid Account Start Date\nSenior Citizen Saving Scheme is Effective from 02/08/2004",
                            SCSSFocus::StartDate);
    if (auto r = SCSSRetireRefusal(e.retireDate, e.openDate)) return r;
    if (auto r = data::AccountPickRefusal(
            e, data::AccountPick{e.retireType, "Please select the Citizen Type", SCSSFocus::CitizenType}))
        return r;
    if (auto r = scssAgeRefusal(e)) return r;
    if (auto text = SCSSMultipleRefusal(e.openDate, e.amount)) return data::AccountInfoRefusal(*text, SCSSFocus::Amount);
    if (auto text = SCSSCeilingRefusal(e.openDate, e.amount))
        return data::AccountInfoRefusal(*text, SCSSFocus::Amount);
    if (auto r = scssCashRefusal(e)) return r;
    if (auto r = data::AccountInstrumentRefusal(e)) return r;
    // The account's own number goes along so that an edited account does not count against itself;
    // a new entry has 0.
    if (!NoSCSSInSameMonth(e.indvSno, e.brncSno, e.openDate, e.scssId))
        return scssCritical("Account Holder Cannot open more than one A/c in the same calendar month.",
                            SCSSFocus::StartDate);
    if (auto r = data::AccountPassRefusal(e, data::kInvalidPassDate, [&](const std::string& number) {
            return SCSSAcntNoExists(number, e.scssId, e.brncSno);
        }))
        return r;
    // Passing on the retirement date itself is accepted.
    if (e.pass && !e.retireDate.isZero() && e.retireDate.dateOnly() > e.passDate.dateOnly())
        return data::AccountInfoRefusal("Pass Date is less than the Retirement Date", SCSSFocus::PassDate);
    return std::nullopt;
}

// ---- save and delete

SCSSWriteResult saveSCSSAccount(dao::Database& pos, const SCSSAccountEntry& e)
{
    // Row, pass and people are written as one unit, and an entry with number 0 is a new account.
    // The start date, retirement and lock checks are made again here, but not the rest of
    // validateSCSSAccount, so that has to run before the save.
    SCSSWriteResult result;
    const bool add = e.scssId == 0;
    data::NomineeHandOverKeep handOver;
    const std::optional<std::string> refused = data::RefusedAccountWrite(pos, [&] {
        SCSSAccount was;
        SCSSAccount a;
        data::RefuseStartAfterToday(e);
        if (auto r = SCSSRetireRefusal(e.retireDate, e.openDate)) throw data::AccountWriteRefused(r->text);
        if (add) {
            // NextSCSSId throws outside a write transaction, so the number is taken here: with 42
            // the largest on file, the new account gets 43.
            a.scssId = NextSCSSId(pos);
            a.agntSno = kd::gnAgntSno;
        } else {
            if (!SCSSAccount::find(pos, e.scssId, was)) throw data::AccountWriteRefused(kSCSSAccountMissing);
            const SCSSAccountLock lock = SCSSAccountLockOf(pos, was);
            if (lock.locked()) throw data::AccountWriteRefused(scssLockText(lock));
            // Starting from the stored row keeps columns the entry does not carry, such as the
            // extension. `was` stays as read, for the tests below and for the update, which takes
            // both rows.
            a = was;
        }
        data::writeAccountEntry(e, a);
        a.scssAmt = e.amount;
        a.retireType = e.retireType;
        a.retireDate = e.retireDate.dateOnly();
        const std::optional<dao::Date> dob = data::SubscriberBirth(e.indvSno);
        // The age on the start date, or 0 when the subscriber or the birth date is not known.
        a.indvAge = static_cast<std::int16_t>(dob && !dob->isZero() ? SCSSAge(*dob, a.openDate) : 0);
        a.intDateUpto = dao::Date();
        a.intBal = dao::Currency();
        // Taking the pass back is refused where the pass rules refuse it (an extended account).
        if (!add && !e.pass && was.status == rules::AcntStatus::Normal) {
            // Asked before the row is written, while the file still shows the pass.
            const std::string why = SCSSPassUpdate(was.scssId, pos).deletePassRefusal();
            if (!why.empty()) throw data::AccountWriteRefused(why);
        }
        scssEntryPass(a, e);
        // An extended account's maturity is the extension's, not the pass date's term.
        if (!add && (was.extnYrs > 0 || !was.lstExtnFrom.isZero())) a.matDate = was.matDate;
        if (add)
            SCSSAccount::record().insert(pos, a);
        else
            SCSSAccount::record().update(pos, a, was);
        // Needs the row already inserted or updated: the pass update is given the account's
        // number, not the record held here.
        scssEntryPassWrite(pos, a.scssId, e);
        data::StoreAccountPeople(pos, kScssScheme, a.scssId, e);
        result.scssId = a.scssId;
    });
    if (refused) return {false, 0, *refused};
    // Reached after a successful write alone; a refused save returns above and leaves the
    // hand-over unspent.
    handOver.spent();
    result.done = true;
    return result;
}

// Empty text when the account may be deleted. A passed account is still deletable while no
// interest has been credited; a status above Normal is refused by its name.
std::string SCSSDeleteRefusal(dao::Database& pos, std::int32_t scssId)
{
    SCSSAccount a;
    if (!SCSSAccount::find(pos, scssId, a)) return kSCSSAccountMissing;
    if (a.status > rules::AcntStatus::Normal)
        return "A/c is " + rules::GetStatusName(a.status) + ": it cannot be deleted.";
    if (SCSSInterestCredited(pos, a)) return "Interest has been paid on this a/c: it cannot be deleted.";
    return {};
}

SCSSWriteResult deleteSCSSAccount(dao::Database& pos, std::int32_t scssId)
{
    const std::optional<std::string> refused = data::RefusedAccountWrite(pos, [&] {
        // Asked inside the transaction, so the status and interest judged are those of the row
        // about to go.
        if (std::string why = SCSSDeleteRefusal(pos, scssId); !why.empty()) throw data::AccountWriteRefused(why);
        pos.execute("DELETE FROM SCSS_MAIN WHERE SCSS_IdNo = ?", dao::opt::FailOnError, {scssId});
        data::RemoveAccountLinks(pos, kScssScheme, scssId);
    });
    // The account's number comes back on a refusal too, where a refused save gives 0.
    if (refused) return {false, scssId, *refused};
    return {true, scssId, {}};
}

}  // namespace kd::schemes::scss
