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

#include <stdexcept>
#include <vector>

namespace kd::schemes::td {

namespace {

namespace rules = data::rules;
constexpr std::uint8_t kFdScheme = rules::SchemeCode::FD;

// A refusal found inside the save's transaction: it takes the save back.
struct FDSaveRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

FDRefusal fdInfo(std::string text, FDFocus focus) { return {FDRefusal::Box::Information, kFDInfoTitle, std::move(text), focus}; }
FDRefusal fdPlain(std::string text, FDFocus focus) { return {FDRefusal::Box::Plain, {}, std::move(text), focus}; }

std::string fdLockRefusal(const FDAccountLock& lock, const char* what)
{
    if (lock.status > rules::AcntStatus::Normal) return "A/c is " + rules::GetStatusName(lock.status) + "..." + what;
    if (lock.interestDrawn) return std::string("Interest has been withdrawn on this a/c...") + what;
    return {};
}

}  // namespace

const dao::RowMap<FDAccountEntry>& FDAccountEntry::rowMap()
{
    using E = FDAccountEntry;
    using data::recDate;
    static const dao::RowMap<E> map = dao::RowMap<E>()
                                          .add("Acnt_Type", &E::acntType, {.ifNull = -1})
                                          .add("FD_Code", &E::fdCode, {.ifNull = -1})
                                          .add("Indv_Sno", &E::indvSno, {.ifNull = -1})
                                          .add("Brnc_Sno", &E::brncSno, {.ifNull = -1})
                                          .add("Depo_By", &E::depoBy, {.ifNull = -1})
                                          .add("FD_Amt", &E::amount)
                                          .add(recDate("Open_Date", &E::openDate, true))
                                          .add(recDate("Wdrl_Date", &E::maturity, true))
                                          .add("Chk_No", &E::chkNo)
                                          .add(recDate("Chk_Date", &E::chkDate, true))
                                          .add("Chk_Bank", &E::chkBank)
                                          .add("Bank_Sno", &E::bankSno, {.ifNull = -1})
                                          .add("Book_No", &E::bookNo)
                                          .add("Rcpt_No", &E::rcptNo)
                                          .add("FD_NARRATION", &E::narration)
                                          .add("Pass", &E::pass)
                                          .add(recDate("Pass_Date", &E::passDate, true))
                                          .add("Acnt_No", &E::acntNo);
    return map;
}

FDAccountLock FDAccountLockOf(dao::Database& pos, const FDAccount& account)
{
    return {account.status, FDInterestWithdrawn(pos, account)};
}

FDAccountEntry NewFDAccountEntry(dao::Date today, std::int16_t branch)
{
    FDAccountEntry e;
    e.brncSno = branch;
    e.acntType = rules::AcntType::Single;
    e.depoBy = rules::DepoMode::Cash;
    e.fdCode = 1;
    e.openDate = today.dateOnly();
    e.maturity = FDMaturityDate(e.openDate, e.fdCode);
    return e;
}

bool LoadFDAccountEntry(dao::Database& pos, std::int32_t fdId, FDAccountEntry& out, FDAccountLock& lock)
{
    FDAccount a;
    if (!FDAccount::find(pos, fdId, a)) return false;
    FDAccountEntry e;
    e.fdId = a.fdId;
    e.acntType = a.acntType;
    e.fdCode = a.fdCode;
    e.indvSno = a.indvSno;
    e.brncSno = a.brncSno;
    e.depoBy = a.depoBy;
    e.amount = a.fdAmt;
    e.openDate = a.openDate;
    e.maturity = a.wdrlDate;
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
    e.holders.load(pos, kFdScheme, fdId);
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

// ---- the age rule

std::optional<dao::Date> FDSubscriberBirth(std::int32_t indvSno)
{
    if (indvSno <= 0 || !kd::gdbAgent) return std::nullopt;
    dao::Recordset rs = kd::gdbAgent.openRecordset("SELECT Indv_Dob FROM INDIVIDUAL WHERE Indv_Sno = ?",
                                                   dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {indvSno});
    std::optional<dao::Date> dob;
    if (!rs.eof()) {
        dob = data::dateOf(rs.value("Indv_Dob"));
    }
    rs.close();
    return dob;
}

FDAgeRuling FDAgeRule(std::int32_t indvSno, dao::Date start, std::int16_t type)
{
    FDAgeRuling r;
    r.type = type;
    const std::optional<dao::Date> dob = FDSubscriberBirth(indvSno);
    if (!dob) {
        r.verdict = FDAgeRuling::Verdict::UnknownSubscriber;
        r.message = "Invalid Subscriber";
        return r;
    }
    if (dob->isZero()) return r;
    const int age = rules::AgeOnDate(*dob, start);
    if (age < 18 && type != rules::AcntType::Minor) {
        r.verdict = FDAgeRuling::Verdict::MinorOnly;
        r.type = rules::AcntType::Minor;
        r.message = "Only minor case is possible";
    } else if (age >= 18 && type == rules::AcntType::Minor) {
        r.verdict = FDAgeRuling::Verdict::MinorNotPossible;
        r.type = rules::AcntType::Single;
        r.message = "Minor case is not possible";
    }
    return r;
}

std::optional<std::int16_t> FDTypeForSubscriber(std::int32_t indvSno, dao::Date start)
{
    const std::optional<dao::Date> dob = FDSubscriberBirth(indvSno);
    if (!dob || dob->isZero()) return std::nullopt;
    return rules::AgeOnDate(*dob, start) < 18 ? rules::AcntType::Minor : rules::AcntType::Single;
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
        if (!FDAccount::find(kd::gdbPos, e.fdId, stored)) return fdPlain(kFDAccountMissing, FDFocus::None);
        const std::string locked = fdLockRefusal(FDAccountLockOf(kd::gdbPos, stored), "Not allowed to change");
        if (!locked.empty()) return fdPlain(locked, FDFocus::None);
    }
    if (e.acntType == -1) return fdInfo("Please select the Account Type", FDFocus::AccountType);
    if (e.fdCode == -1) return fdInfo("Please select the NoOfYears", FDFocus::Term);
    if (e.indvSno == -1) return fdInfo("Please select the Name.", FDFocus::Subscriber);
    if (e.brncSno == -1) return fdInfo("Please select the Branch Name.", FDFocus::Branch);
    if (e.depoBy == -1) return fdInfo("Please select the Deposited by.", FDFocus::DepositMode);
    if (!FDDenominationValid(e.amount)) return fdInfo(kFDInvalidDenomination, FDFocus::Amount);
    if (e.openDate.isZero()) return fdInfo("Invalid start Date", FDFocus::StartDate);

    // The type may have been picked before the start date moved the age across 18.
    const FDAgeRuling age = FDAgeRule(e.indvSno, e.openDate, e.acntType);
    if (age.verdict != FDAgeRuling::Verdict::Met)
        return fdPlain(age.message, age.verdict == FDAgeRuling::Verdict::UnknownSubscriber ? FDFocus::Subscriber
                                                                                          : FDFocus::AccountType);

    // The holders in hand are the stored row once loaded: an emptied name is not written over it.
    if (e.acntType > rules::AcntType::Single && dao::trim(e.holders.first.name).empty())
        return fdPlain(e.acntType == rules::AcntType::Minor ? "Minor type Must Have Guardian Information"
                                                            : "Joint a/c Must Have Joint Holder Information",
                       FDFocus::Holders);

    if (!e.pass) return std::nullopt;
    if (e.passDate.isZero()) return fdPlain(kFDInvalidPassDate, FDFocus::PassDate);
    const std::string number = dao::trim(e.acntNo);
    if (number.empty()) {
        if (!e.emptyAcntNoAccepted)
            return FDRefusal{FDRefusal::Box::Question, "Are you sure??", "Account No. is Empty!!Continue", FDFocus::AcntNo};
    } else if (data::modNSC_Get::FDAcntNoExists(number, e.fdId, e.brncSno)) {
        return fdPlain(kFDDuplicateAcntNo, FDFocus::AcntNo);
    }
    if (e.openDate > e.passDate) return fdPlain(kFDInvalidPassDate, FDFocus::PassDate);
    return std::nullopt;
}

// ---- save and delete

FDSaveResult saveFDAccount(dao::Database& pos, const FDAccountEntry& e)
{
    FDSaveResult result;
    const bool add = e.fdId == 0;
    // The hand-over is spent by a save that holds; one taken back keeps it for the next try.
    const std::vector<data::NomineeRec> nominees = data::gNomineeList;
    const std::vector<std::int32_t> nomineesDeleted = data::gNomineeDeleted;
    const auto keepHandOver = [&] {
        data::gNomineeList = nominees;
        data::gNomineeDeleted = nomineesDeleted;
    };
    try {
        dao::inTransaction(pos.workspace(), [&] {
            FDAccount was;
            FDAccount a;
            if (add) {
                a.fdId = rules::NextFDId(pos);
                a.agntSno = kd::gnAgntSno;
                a.status = rules::AcntStatus::NotPassed;
            } else {
                if (!FDAccount::find(pos, e.fdId, was)) throw FDSaveRefused(kFDAccountMissing);
                const std::string locked = fdLockRefusal(FDAccountLockOf(pos, was), "Not allowed to change");
                if (!locked.empty()) throw FDSaveRefused(locked);
                a = was;
            }
            a.narration = e.narration;
            a.indvSno = e.indvSno;
            a.brncSno = e.brncSno;
            a.acntType = e.acntType;
            a.openDate = e.openDate.dateOnly();
            a.fdAmt = e.amount;
            a.depoBy = e.depoBy;
            // The pass below writes the number; until then it is the trimmed one typed.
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
            a.fdCode = e.fdCode;
            a.wdrlDate = FDEntryMaturity(e);
            a.wdrlAmt = dao::Currency();
            a.intDateUpto = dao::Date();
            a.intBal = dao::Currency();
            a.bookNo = dao::trim(e.bookNo);
            a.rcptNo = dao::trim(e.rcptNo);
            const dao::Date base = e.pass && !e.passDate.isZero() ? e.passDate.dateOnly() : a.openDate;
            a.matIntBal = FDAccountMatIntBal(a, base);
            if (add)
                FDAccount::record().insert(pos, a);
            else
                FDAccount::record().update(pos, a, was);

            if (a.acntType > rules::AcntType::Single)
                e.holders.save(pos, kFdScheme, a.fdId, a.indvSno);
            else
                data::AccountHolders::remove(pos, kFdScheme, a.fdId);
            if (a.acntType == rules::AcntType::Minor)
                pos.execute("DELETE FROM Nominee WHERE Scheme = ? AND Schm_Idno = ?", dao::opt::FailOnError,
                            {int(kFdScheme), a.fdId});
            else
                data::StoreNomineeList(pos, kFdScheme, a.fdId, a.indvSno, a.openDate);

            clsFDPassUpdt passing;
            passing.init(a.fdId);
            if (e.pass) {
                if (!passing.FDPassUpdt(e.passDate, e.acntNo)) throw FDSaveRefused(passing.refusal());
            } else if (!add) {
                if (!passing.FDDeletePass()) throw FDSaveRefused(passing.refusal());
            }
            result.fdId = a.fdId;
        });
    } catch (const FDSaveRefused& r) {
        keepHandOver();
        return {false, 0, r.what()};
    } catch (...) {
        keepHandOver();
        throw;
    }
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
    const std::string confirm = "Confirm About Delete?? Continue....";
    FDAccount a;
    if (!FDAccount::find(pos, fdId, a)) return confirm;
    const FDAccountLock lock = FDAccountLockOf(pos, a);
    if (lock.status > rules::AcntStatus::Normal)
        return "A/c is " + rules::GetStatusName(lock.status) + ": its closing or transfer and every interest withdrawal go with it. " +
               confirm;
    if (lock.interestDrawn) return "Interest has been withdrawn on this a/c: the withdrawals go with it. " + confirm;
    return confirm;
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
