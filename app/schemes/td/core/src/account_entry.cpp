// The TD account form's entry without its window: reading an account into
// the entry, the checks and the age rule, and the save and delete.
#include <td/account_entry.h>
#include <td/pass_update.h>
#include <td/td_rules.h>

#include <kd/data/account_links.h>
#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/nominees.h>
#include <kd/data/record_columns.h>
#include <kd/data/rules_calc.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>

#include <dao/text.h>

#include <vector>

namespace kd::schemes::td {

namespace {

namespace rules = data::rules;
constexpr std::uint8_t kFdScheme = rules::SchemeCode::FD;

std::string fdLockRefusal(const FDAccountLock& lock)
{
    return data::AccountLockedText(lock.status, lock.interestDrawn, "Not allowed to change");
}

}  // namespace

const dao::RowMap<FDAccountEntry>& FDAccountEntry::rowMap()
{
    using E = FDAccountEntry;
    using data::recDate;
    static const dao::RowMap<E> map = [] {
        dao::RowMap<E> m;
        data::addAccountEntryColumns(m, "FD_Amt", "FD_NARRATION")
            .add("FD_Code", &E::fdCode, {.ifNull = -1})
            .add(recDate("Wdrl_Date", &E::maturity, true));
        return m;
    }();
    return map;
}

FDAccountLock FDAccountLockOf(dao::Database& pos, const FDAccount& account)
{
    return {account.status, FDInterestWithdrawn(pos, account)};
}

FDAccountEntry NewFDAccountEntry(dao::Date today, std::int16_t branch)
{
    FDAccountEntry e;
    data::newAccountEntry(e, today, branch);
    e.fdCode = 1;
    e.maturity = FDMaturityDate(e.openDate, e.fdCode);
    return e;
}

bool LoadFDAccountEntry(dao::Database& pos, std::int32_t fdId, FDAccountEntry& out, FDAccountLock& lock)
{
    FDAccount a;
    if (!FDAccount::find(pos, fdId, a)) return false;
    FDAccountEntry e;
    data::readAccountEntry(pos, kFdScheme, fdId, a, a.fdAmt, e);
    e.fdId = a.fdId;
    e.fdCode = a.fdCode;
    e.maturity = a.wdrlDate;
    out = std::move(e);
    lock = FDAccountLockOf(pos, a);
    return true;
}

dao::Date FDEntryMaturity(const FDAccountEntry& entry)
{
    if (entry.fdCode < 1) return {};
    if (entry.pass && !entry.passDate.isZero()) return FDMaturityDate(entry.passDate, entry.fdCode);
    if (entry.openDate.isZero()) return {};
    return FDMaturityDate(entry.openDate, entry.fdCode);
}

// ---- checks

bool FDDenominationValid(dao::Currency amount)
{
    if (amount <= dao::Currency()) return false;
    const std::int64_t rupees = amount.roundedBankers(0).units() / dao::Currency::Scale;
    return rupees % 50 == 0;
}

std::optional<FDRefusal> validateFDAccount(const FDAccountEntry& e)
{
    if (e.fdId != 0) {
        FDAccount stored;
        if (!FDAccount::find(kd::gdbPos, e.fdId, stored))
            return data::AccountPlainRefusal(kFDAccountMissing, FDFocus::None);
        const std::string locked = fdLockRefusal(FDAccountLockOf(kd::gdbPos, stored));
        if (!locked.empty()) return data::AccountPlainRefusal(locked, FDFocus::None);
    }
    if (auto r = data::AccountPickRefusal(e, data::AccountPick{e.fdCode, "Please select the NoOfYears", FDFocus::Term}))
        return r;
    if (!FDDenominationValid(e.amount)) return data::AccountInfoRefusal(kFDInvalidDenomination, FDFocus::Amount);
    if (auto r = data::AccountStartRefusal(e)) return r;
    if (auto r = data::AccountAgeRefusal(e)) return r;
    if (auto r = data::AccountHolderRefusal(e)) return r;
    return data::AccountPassRefusal(e, kFDInvalidPassDate, [&](const std::string& number) {
        return data::modNSC_Get::FDAcntNoExists(number, e.fdId, e.brncSno);
    });
}

// ---- save and delete

FDSaveResult saveFDAccount(dao::Database& pos, const FDAccountEntry& e)
{
    FDSaveResult result;
    const bool add = e.fdId == 0;
    data::NomineeHandOverKeep handOver;
    const std::optional<std::string> refused = data::RefusedAccountWrite(pos, [&] {
        FDAccount was;
        FDAccount a;
        data::RefuseStartAfterToday(e);
        if (add) {
            a.fdId = NextFDId(pos);
            a.agntSno = kd::gnAgntSno;
            a.status = rules::AcntStatus::NotPassed;
        } else {
            if (!FDAccount::find(pos, e.fdId, was)) throw data::AccountWriteRefused(kFDAccountMissing);
            const std::string locked = fdLockRefusal(FDAccountLockOf(pos, was));
            if (!locked.empty()) throw data::AccountWriteRefused(locked);
            a = was;
        }
        data::writeAccountEntry(e, a);
        a.fdAmt = e.amount;
        a.fdCode = e.fdCode;
        a.wdrlDate = FDEntryMaturity(e);
        a.wdrlAmt = dao::Currency();
        a.intDateUpto = dao::Date();
        a.intBal = dao::Currency();
        const dao::Date base = e.pass && !e.passDate.isZero() ? e.passDate.dateOnly() : a.openDate;
        a.matIntBal = FDAccountMatIntBal(a, base);
        if (add)
            FDAccount::record().insert(pos, a);
        else
            FDAccount::record().update(pos, a, was);

        data::StoreAccountPeople(pos, kFdScheme, a.fdId, e);

        clsFDPassUpdt passing;
        // The pass reads and writes through the save's own file: its number is checked there again.
        passing.init(a.fdId, pos);
        if (e.pass) {
            if (!passing.FDPassUpdt(e.passDate, e.acntNo)) throw data::AccountWriteRefused(passing.refusal());
        } else if (!add) {
            if (!passing.FDDeletePass()) throw data::AccountWriteRefused(passing.refusal());
        }
        result.fdId = a.fdId;
    });
    if (refused) return {false, 0, *refused};
    handOver.spent();
    result.saved = true;
    return result;
}

bool saveFDNominees(dao::Database& pos, std::int32_t fdId)
{
    bool saved = false;
    dao::inTransaction(pos.workspace(), [&] {
        FDAccount a;
        if (!FDAccount::find(pos, fdId, a)) return;
        if (a.acntType == rules::AcntType::Minor) return;  // a minor's account has no nominee
        data::StoreNomineeList(pos, kFdScheme, fdId, a.indvSno, a.openDate);
        saved = true;
    });
    return saved;
}

std::string FDDeleteQuestion(dao::Database& pos, std::int32_t fdId)
{
    FDAccount a;
    if (!FDAccount::find(pos, fdId, a)) return data::kConfirmDelete;
    const FDAccountLock lock = FDAccountLockOf(pos, a);
    return data::AccountDeleteWarning(lock.status, lock.interestDrawn) + data::kConfirmDelete;
}

bool deleteFDAccount(dao::Database& pos, std::int32_t fdId)
{
    bool deleted = false;
    dao::inTransaction(pos.workspace(), [&] {
        if (!FDAccount::record().exists(pos, {dao::Variant(fdId)})) return;
        pos.execute("DELETE FROM FD_Main WHERE FD_IdNo = ?", dao::opt::FailOnError, {fdId});
        pos.execute("DELETE FROM FD_Tran WHERE FD_Idno = ?", dao::opt::FailOnError, {fdId});
        data::RemoveAccountLinks(pos, kFdScheme, fdId);
        deleted = true;
    });
    return deleted;
}

}  // namespace kd::schemes::td
