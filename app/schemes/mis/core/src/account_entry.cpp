// The MIS account form's entry without its window: reading an account into
// the entry, the checks (denomination, cash and holding limits, holders,
// pass), and the save and delete.
#include <mis/account_entry.h>
#include <mis/mis_rules.h>

#include <kd/data/account_links.h>
#include <kd/data/current_agency.h>
#include <kd/data/deposit_rules.h>
#include <kd/data/nominees.h>
#include <kd/data/pass_refusals.h>
#include <kd/data/record_columns.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_post_interest.h>

#include <dao/text.h>

#include <algorithm>

namespace kd::schemes::mis {

namespace {

namespace rules = data::rules;
constexpr std::uint8_t kMisScheme = rules::SchemeCode::MIS;

// The form's checks and the save both take their wording from here, so a locked account is refused
// in the same words at either point.
std::string misLockText(const MISAccountLock& lock)
{
    return data::AccountLockedText(lock.status, lock.interestDrawn,
                                   "Not allowed to change the denomination or the pass");
}

// A locked account's entry still holds its stored denomination and pass.
bool misKeepsLockedValues(const MISAccountEntry& e, const MISAccount& stored)
{
    // An account not yet passed has no pass to compare, so only the amount and the cleared pass
    // tick must match. For a passed one the date is compared without its time and the number
    // without surrounding blanks, so a stray blank typed in the form does not count as a change.
    const bool passed = stored.status != rules::AcntStatus::NotPassed;
    if (e.amount != stored.misAmt || e.pass != passed) return false;
    return !passed || (e.passDate.dateOnly() == stored.passDate && dao::trim(e.acntNo) == dao::trim(stored.acntNo));
}

std::optional<MISRefusal> misCashLimitRefusal(const MISAccountEntry& e)
{
    if (!data::modNSC_Get::HasCashLimit(kMisScheme, e.acntType) ||
        data::modNSC_Get::IsWithinCashLimit(kMisScheme, e.acntType, e.amount))
        return std::nullopt;
    return MISRefusal{MISRefusal::Box::Critical, data::kAccountInfoTitle, data::modNSC_Get::CashLimitRefusal(),
                      MISFocus::Amount};
}

}  // namespace

const dao::RowMap<MISAccountEntry>& MISAccountEntry::rowMap()
{
    using E = MISAccountEntry;
    // Built once on first use and shared by every caller; the maturity pair is added to the
    // columns that account entries have in common.
    static const dao::RowMap<E> map = [] {
        dao::RowMap<E> m;
        data::addAccountEntryColumns(m, "MIS_Amt", "MIS_NARRATION")
            .add(data::recDate("Mat_Date", &E::maturity, true))
            .add("Mat_Amt", &E::matAmt);
        return m;
    }();
    return map;
}

bool MISInterestDrawn(dao::Database& pos, const MISAccount& account)
{
    // Either sign is enough: an interest date on the account, or a drawing found by the look-up,
    // which runs only when the date is zero.
    return !account.intDateUpto.isZero() || rules::InterestDrawn(pos, kMisScheme, account.misId);
}

MISAccountLock MISAccountLockOf(dao::Database& pos, const MISAccount& account)
{
    return {account.status, MISInterestDrawn(pos, account)};
}

MISAccountEntry NewMISAccountEntry(dao::Date today, std::int16_t branch)
{
    MISAccountEntry e;
    data::newAccountEntry(e, today, branch);
    // Counted from the opening date the line above has just filled in, as a new account has no
    // pass date yet: opened on 15/03/2010, it shows 14/03/2016.
    e.maturity = MISMaturityDate(e.openDate);
    return e;
}

bool LoadMISAccountEntry(dao::Database& pos, std::int32_t misId, MISAccountEntry& out, MISAccountLock& lock)
{
    MISAccount a;
    if (!MISAccount::find(pos, misId, a)) return false;
    // Filled in a local and handed over only once complete, so an account not found or a failing
    // read leaves the caller's entry as it was.
    MISAccountEntry e;
    data::readAccountEntry(pos, kMisScheme, misId, a, a.misAmt, e);
    e.misId = a.misId;
    e.maturity = a.matDate;
    e.matAmt = a.matAmt;
    out = std::move(e);
    lock = MISAccountLockOf(pos, a);
    return true;
}

// The day the term runs from: the pass date once the pass is ticked and dated, otherwise the
// opening date. A ticked pass still without a date therefore keeps showing the maturity counted
// from the opening.
dao::Date MISEntryBase(const MISAccountEntry& entry)
{
    if (entry.pass && !entry.passDate.isZero()) return entry.passDate.dateOnly();
    return entry.openDate.dateOnly();
}

MISMaturity MISEntryMaturity(const MISAccountEntry& entry)
{
    const dao::Date base = MISEntryBase(entry);
    // With no date to count from, the empty maturity is returned and the term rules are not asked.
    if (base.isZero()) return {};
    return {MISMaturityDate(base), MISMaturityAmount(base, entry.amount)};
}

// ---- checks

std::int64_t MISDenominationMultiple(dao::Date start)
{
    return rules::DepositRuleOn(kMisScheme, start)->multiple;
}

std::optional<std::string> MISDenominationRefusal(dao::Date start, dao::Currency amount)
{
    const std::int64_t multiple = MISDenominationMultiple(start);
    // Currency counts in fractions of a rupee, so dividing the rounded units by Scale gives whole
    // rupees for the remainder test. With a multiple of 1000, 4500 leaves 500 and is refused.
    const std::int64_t rupees = amount.roundedBankers(0).units() / dao::Currency::Scale;
    // Zero divides evenly by any multiple, so the amount must also be above zero.
    if (amount > dao::Currency() && rupees % multiple == 0) return std::nullopt;
    return "Denomination must be in multiple of " + std::to_string(multiple);
}

int MISJointHolders(const data::AccountHolders& holders)
{
    // An account filed as joint has one other holder at least, named or not.
    const bool second = !dao::trim(holders.second.name).empty();
    // Gives 3 only when both other holders are named, else 2. The result is never below 2, so it
    // can serve as the divisor of a joint deposit and as the multiplier of a person's remaining
    // limit.
    return second && !dao::trim(holders.first.name).empty() ? 3 : 2;
}

// Starts from the personal ceiling in force on `start` and takes off the person's accounts of
// status 0 and 1. `exceptId` leaves out the account being edited, which would otherwise count
// against itself. With a ceiling of 450000, a single account of 200000 and a two-holder joint one
// of 300000 leave 450000 - 200000 - 150000 = 100000. The result goes below zero when the person
// already holds more than the ceiling.
dao::Currency MISHoldingRemaining(dao::Database& pos, std::int32_t indvSno, std::int32_t exceptId, dao::Date start)
{
    dao::Currency remaining = dao::Currency::fromWhole(rules::DepositRuleOn(kMisScheme, start)->personMax);
    // The ceiling is the depositor's, over every post office: no branch condition.
    dao::Recordset rs = pos.openRecordset(
        "SELECT MIS_IdNo, Acnt_Type, MIS_Amt FROM MIS_Main WHERE Indv_Sno = ? AND Status IN (0, 1) AND MIS_IdNo <> ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {indvSno, exceptId});
    for (; !rs.eof(); rs.moveNext()) {
        // A Null amount takes nothing off the limit.
        const dao::Variant amt = rs.value("MIS_Amt");
        const dao::Currency amount = amt.isNull() ? dao::Currency() : amt.toCurrency();
        const long type = rs.value("Acnt_Type").isNull() ? 0 : rs.value("Acnt_Type").toLong();
        if (type == rules::AcntType::JointA || type == rules::AcntType::JointB) {
            data::AccountHolders holders;
            holders.load(pos, kMisScheme, rs.value("MIS_IdNo").toLong());
            // Only the depositor's equal share counts: 300000 held by three takes off 100000.
            remaining -= dao::Currency::fromDouble(amount.toDouble() / MISJointHolders(holders));
        } else if (type == rules::AcntType::Single) {
            remaining -= amount;
        }
    }
    rs.close();
    return remaining;
}

std::optional<std::string> MISHoldingRefusal(dao::Database& pos, const MISAccountEntry& e)
{
    const bool joint = e.acntType == rules::AcntType::JointA || e.acntType == rules::AcntType::JointB;
    // Account types other than single and joint have no holding limit here.
    if (!joint && e.acntType != rules::AcntType::Single) return std::nullopt;
    const dao::Currency remaining = MISHoldingRemaining(pos, e.indvSno, e.misId, e.openDate);
    if (joint) {
        const dao::Currency ceiling = dao::Currency::fromWhole(rules::DepositRuleOn(kMisScheme, e.openDate)->jointMax);
        // The depositor's remaining limit is a share, so it is multiplied up to a whole joint
        // deposit and then capped by the joint ceiling. With 100000 left and two holders, up to
        // 200000 may be deposited, or jointMax if that is lower.
        const dao::Currency jointLeft = std::min(remaining * MISJointHolders(e.holders), ceiling);
        if (e.amount <= jointLeft) return std::nullopt;
        return "A/c limit remaining for this person for Joint A/c is Rs: " + jointLeft.toString();
    }
    if (e.amount <= remaining) return std::nullopt;
    return "A/c limit remaining for this person for Single Holder type A/c is Rs: " + remaining.toString();
}

// Returns the first refusal met, so the order of the checks decides which message and field the
// user sees. It writes nothing, and saveMISAccount repeats the checks that other workstations can
// upset.
std::optional<MISRefusal> validateMISAccount(const MISAccountEntry& e)
{
    MISAccountLock lock;
    if (e.misId != 0) {
        MISAccount stored;
        if (!MISAccount::find(kd::gdbPos, e.misId, stored))
            return data::AccountPlainRefusal(kMISAccountMissing, MISFocus::None);
        lock = MISAccountLockOf(kd::gdbPos, stored);
        if (lock.locked() && !misKeepsLockedValues(e, stored))
            return data::AccountPlainRefusal(misLockText(lock), MISFocus::None);
    }
    // A fixed denomination is not paid in again: the limits were the opening's.
    const bool paying = !lock.locked();
    if (auto r = data::AccountPickRefusal(e)) return r;
    // The braces tie the else to the payment mode. Without them it would pair with the inner test,
    // and instruments would go unchecked.
    if (e.depoBy <= rules::DepoMode::Cash) {
        if (paying)
            if (auto r = misCashLimitRefusal(e)) return r;
    } else if (auto r = data::AccountInstrumentRefusal(e)) {
        return r;
    }
    if (auto r = data::AccountStartRefusal(e)) return r;
    if (auto text = MISDenominationRefusal(e.openDate, e.amount))
        return data::AccountInfoRefusal(*text, MISFocus::Amount);
    if (auto r = data::AccountAgeRefusal(e)) return r;
    if (paying)
        if (auto text = MISHoldingRefusal(kd::gdbPos, e)) return data::AccountPlainRefusal(*text, MISFocus::Amount);
    if (auto r = data::AccountHolderRefusal(e)) return r;
    // A locked account has already been shown to keep its stored pass, so there is no new pass to
    // check.
    if (!paying) return std::nullopt;
    return data::AccountPassRefusal(e, data::kInvalidPassDate, [&](const std::string& number) {
        // The entry's own id goes along so that its own number is not taken for a duplicate;
        // numbers are compared within the branch.
        return data::modNSC_Get::MISAcntNoExists(number, e.misId, e.brncSno);
    });
}

// ---- save and delete

MISSaveResult saveMISAccount(dao::Database& pos, const MISAccountEntry& e)
{
    MISSaveResult result;
    const bool add = e.misId == 0;
    data::NomineeHandOverKeep handOver;
    const std::optional<std::string> refused = data::RefusedAccountWrite(pos, [&] {
        MISAccount was;
        MISAccount a;
        MISAccountLock lock;
        data::RefuseStartAfterToday(e);
        if (add) {
            // The number is the largest in the table plus one, so it must be drawn inside this
            // write; drawn earlier, two workstations could get the same one.
            a.misId = NextMISId(pos);
            a.agntSno = kd::gnAgntSno;
            // Even an entry with the pass ticked starts as not passed; MISPassUpdate sets the
            // status further down.
            a.status = rules::AcntStatus::NotPassed;
        } else {
            if (!MISAccount::find(pos, e.misId, was)) throw data::AccountWriteRefused(kMISAccountMissing);
            lock = MISAccountLockOf(pos, was);
            // Checked against the row as it stands now, since interest may have been drawn or the
            // account closed after the form was loaded.
            if (lock.locked() && !misKeepsLockedValues(e, was)) throw data::AccountWriteRefused(misLockText(lock));
            // Starting from the stored row keeps the columns the entry does not carry, such as the
            // interest balance.
            a = was;
        }
        if (!lock.locked()) {
            // Read again inside: another workstation may have filed the number
            // or an account of the holder since the form's checks.
            if (e.pass)
                data::RefuseTakenNumber(pos, data::modNSC_Get::kMISAcntNo, dao::trim(e.acntNo), a.misId, e.brncSno,
                                        data::kDuplicateAcntNo);
            if (auto text = MISHoldingRefusal(pos, e)) throw data::AccountWriteRefused(*text);
        }
        data::writeAccountEntry(e, a);
        if (lock.locked()) {
            // Its denomination, pass and maturity stay as the interest or the closing found them.
            a.acntNo = was.acntNo;
        } else {
            a.misAmt = e.amount;
            // Worked out afresh from the entry's dates and amount; the maturity shown in the form
            // is not relied on.
            const MISMaturity maturity = MISEntryMaturity(e);
            a.matDate = maturity.date;
            a.matAmt = maturity.amount;
        }
        if (add)
            MISAccount::record().insert(pos, a);
        else
            MISAccount::record().update(pos, a, was);

        data::StoreAccountPeople(pos, kMisScheme, a.misId, e, true);

        if (!lock.locked()) {
            // Must follow the insert or update, because passing works on the stored row and raises
            // an error when there is none. A ticked pass is applied again on every unlocked save,
            // which also corrects an earlier one; it is taken back only when the stored account
            // was past NotPassed.
            MISPassUpdate passing(a.misId, pos);
            try {
                if (e.pass)
                    passing.pass(e.passDate, dao::trim(e.acntNo));
                else if (!add && was.status != rules::AcntStatus::NotPassed)
                    passing.deletePass();
            } catch (const MISPassRefused& r) {
                // Turned into the refusal the surrounding write reports, so the user gets the pass
                // rule's own text as the result.
                throw data::AccountWriteRefused(r.what());
            }
        }
        result.misId = a.misId;
    });
    // A refused save returns id 0, even if a number had been drawn for a new account.
    if (refused) return {false, 0, *refused};
    handOver.spent();
    result.saved = true;
    return result;
}

std::string MISDeleteQuestion(dao::Database& pos, std::int32_t misId)
{
    MISAccount a;
    if (!MISAccount::find(pos, misId, a)) return data::kConfirmDelete;
    const MISAccountLock lock = MISAccountLockOf(pos, a);
    std::string warning = data::AccountDeleteWarning(lock.status, lock.interestDrawn);
    // A more serious warning, if there is one, takes precedence over the plain notice that the
    // account is passed.
    if (warning.empty() && a.status == rules::AcntStatus::Normal) warning = "A/c is passed by the post office. ";
    return warning + data::kConfirmDelete;
}

bool deleteMISAccount(dao::Database& pos, std::int32_t misId)
{
    bool deleted = false;
    // The account, its drawings and its links go in one transaction, so a failure part way leaves
    // all of them in place. An account already gone is no error: the result is just false.
    dao::inTransaction(pos.workspace(), [&] {
        if (!MISAccount::record().exists(pos, {dao::Variant(misId)})) return;
        pos.execute("DELETE FROM MIS_Main WHERE MIS_IdNo = ?", dao::opt::FailOnError, {misId});
        pos.execute("DELETE FROM MIS_Tran WHERE MIS_Idno = ?", dao::opt::FailOnError, {misId});
        data::RemoveAccountLinks(pos, kMisScheme, misId);
        deleted = true;
    });
    return deleted;
}

}  // namespace kd::schemes::mis
