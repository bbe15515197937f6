#pragma once
// Small reading and writing helpers shared by the RD postings (deposit,
// passing, repayment) and the RD account windows. Internal to kd_rd.

#include <rd/deposit.h>
#include <rd/derived.h>
#include <rd/records.h>

#include <kd/data/account_entry.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <dao/dao.h>
#include <dao/format.h>
#include <dao/text.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::rd::posting {

using data::curOf;
inline std::int64_t longOf(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toLongLong(); }
using data::dateOf;
using data::textOf;
inline bool boolOf(const dao::Variant& v) { return !(v.isNull() || v.isEmpty()) && v.toBool(); }
// A Single column holding money (Wdrl_Bal, Pnlt_Amt, Rebate_Amt).
inline dao::Currency singleOf(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() ? dao::Currency() : dao::Currency::fromDouble(v.toDouble()).roundedBankers(2);
}

// Calendar months from one date's month to another's (days not counted).
inline int monthsBetween(dao::Date from, dao::Date to)
{
    return to.year() * 12 + to.month() - (from.year() * 12 + from.month());
}
// Matured or closed before maturity.
inline bool isClosedStatus(long status)
{
    return status == data::rules::AcntStatus::Matured || status == data::rules::AcntStatus::Prematured;
}

// A closed or transferred account takes no instalment.
inline bool takesNoInstalment(long status)
{
    using namespace data::rules::AcntStatus;
    return status == Transferred || status == Matured || status == Prematured || status == Expired;
}

// A new withdrawal-side row (repayment, interest) of the account: it
// carries no month text, schedule, collection due, cheque total or post-dated
// mark, so those stay Null; its number is drawn when it is added.
inline RDTransaction withdrawalRow(std::int32_t rdId, std::uint8_t type)
{
    RDTransaction t;
    t.rdId = rdId;
    t.tranType = type;
    t.forMnth.reset();
    t.narration.reset();
    t.oldTranAmt.reset();
    t.dueCollection.reset();
    t.totalChequeAmount.reset();
    t.isPdc.reset();
    t.scheduleNo.reset();
    return t;
}

// The account's advance cheque `chequeNo` pays the deposit `tranId`; refused
// when it is already used or returned.
inline void useAdvanceCheque(dao::Database& db, std::int32_t rdId, std::int32_t tranId, dao::Date depo,
                             std::int64_t chequeNo)
{
    // Marked only while still free: the rows it changes say whether it was.
    db.execute("UPDATE RDAdvChq SET Deposit = 1, Deposit_Date = ?, Tran_Idno = ? WHERE RD_IdNo = ? AND Chq_No = ?"
               " AND (Tran_Idno IS NULL OR Tran_Idno = 0) AND ([Return] IS NULL OR [Return] = 0)",
               dao::opt::FailOnError, {depo, tranId, rdId, dao::Variant(static_cast<long long>(chequeNo))});
    if (db.recordsAffected() == 0)
        throw RDPostingRefused("The advance cheque " + std::to_string(chequeNo) + " is already used or returned.");
}

// The maturity date moved by a deposit's gap months: the term's end (the
// day after maturity) moves, so a gap taken back returns the same date.
inline dao::Date moveMaturity(dao::Date mat, int months)
{
    if (months == 0 || mat.isZero()) return mat;
    return RDAddMonths(mat.addDays(1), months).addDays(-1);
}

// The account, read afresh; RDPostingRefused when it is not on file.
inline RDAccount accountRow(dao::Database& db, std::int32_t rdId)
{
    RDAccount a;
    if (!RDAccount::find(db, rdId, a)) throw RDPostingRefused("RD account " + std::to_string(rdId) + " is not on file.");
    return a;
}

// Money is not posted on a day that has not come (the program's clock):
// inside the posting's transaction, whatever the window checked before.
inline void refuseAfterToday(dao::Date day, const char* refusal)
{
    if (data::StartsAfterToday(day)) throw RDPostingRefused(refusal);
}

// Closed, matured and transferred accounts take no posting; the text is the
// one the windows show for an account not open ("A/c is Matured").
inline void refuseUnlessOpen(const RDAccount& acc)
{
    const auto status = static_cast<std::int16_t>(acc.status);
    using namespace data::rules::AcntStatus;
    if (status == Transferred || status == Matured || status == Prematured)
        throw RDPostingRefused("A/c is " + data::rules::GetStatusName(status));
}

// Running: passed and neither closed nor moved away.
inline bool isLiveStatus(long status)
{
    return status == data::rules::AcntStatus::Normal || status == data::rules::AcntStatus::Extended;
}

// Why `step` is refused on an account that is not running, naming its
// status: "Account is closed (Status : Matured) : Extension is not possible."
inline std::string notLiveRefusal(long status, const std::string& step)
{
    const auto s = static_cast<std::int16_t>(status);
    const char* state = s == data::rules::AcntStatus::NotPassed ? "not passed yet" : "closed";
    return std::string("Account is ") + state + " (Status : " + data::rules::GetStatusName(s) + ") : " + step +
           " is not possible.";
}

// What the account's deposits say (DeriveRDAccount's rule) from the account
// fields the caller holds, and the date of its latest deposit: one
// aggregate read of the account's instalments.
struct DepositTotals {
    RDDerived derived;
    dao::Date lastDate;
};
// The counter and due date from the totals held in `t`.
inline void deriveDepositCounts(DepositTotals& t, std::int64_t deno, dao::Date passDate, dao::Date openDate)
{
    RDDerived& d = t.derived;
    if (deno > 0) d.denoCnt = static_cast<int>(d.regularBal.units() / (deno * dao::Currency::Scale));
    d.fupDate = RDAddMonths(RDTermStart(passDate, openDate), d.denoCnt + d.gapMonths);
}

inline DepositTotals depositTotals(dao::Database& db, std::int32_t rdId, std::int64_t deno, dao::Date passDate,
                                   dao::Date openDate)
{
    const RDDepositSums s = RDDepositTotals(db, rdId);
    DepositTotals t;
    t.derived.regularBal = s.regular;
    t.derived.irregularBal = s.irregular;
    t.derived.gapMonths = s.gapMonths;
    t.lastDate = s.lastDate;
    deriveDepositCounts(t, deno, passDate, openDate);
    return t;
}

// Sets the account's balances, counter and due date to what its deposits
// say (DeriveRDAccount), and DLT_Calc to its latest deposit's date; returns
// what it wrote, so that the caller need not read the account again.
inline RDDerived rewriteAccountFromDeposits(dao::Database& db, std::int32_t rdId)
{
    const RDAccount was = rdAccountOnFile(db, rdId);
    const DepositTotals t =
        depositTotals(db, rdId, was.deno.units() / dao::Currency::Scale, was.passDate, was.openDate);
    const RDDerived& d = t.derived;
    RDAccount a = was;
    a.regularBal = d.regularBal;
    a.irregularBal = d.irregularBal;
    a.denoCnt = d.denoCnt;
    a.fupDate = d.fupDate;
    a.dltCalc = t.lastDate;
    RDAccount::record().update(db, a, was);
    return d;
}

// The account's standing-instruction dues: receiving account by its
// post-office number (an account not yet passed has none).
inline std::string sisAccountNumber(const RDAccount& acc)
{
    const std::string n = dao::trim(acc.acntNo);
    return n == "0" ? std::string() : n;
}

// Standing-instruction dues of the account are settled (paid, or skipped
// under the gap option) when they fall before the month of its next due
// date: a posting marks those, a removal un-marks the rest. Months, not
// days, since a due may fall on another day of the month than FUP_Date.
// `fup`: the account's FUP_Date as just rewritten.
inline constexpr const char* kSettleStandingDuesSql =
    "UPDATE SISTran SET IsDeposited = 1 WHERE DueDate < ? AND Account_Type = ? AND Account_IdNo = ?";
// Its values, for either statement: the month of `fup`, RD, the account's number.
inline std::vector<dao::Variant> standingDuesValues(dao::Date fup, const std::string& acntNo)
{
    return {dao::Date::fromYmd(fup.year(), fup.month(), 1), static_cast<int>(data::rules::SchemeCode::RD), acntNo};
}
inline void settleStandingDues(dao::Database& db, dao::Date fup, const std::string& acntNo, bool paid)
{
    if (acntNo.empty()) return;
    db.execute(paid ? kSettleStandingDuesSql
                    : "UPDATE SISTran SET IsDeposited = 0 WHERE DueDate >= ? AND Account_Type = ? AND Account_IdNo = ?",
               dao::opt::FailOnError, standingDuesValues(fup, acntNo));
}

using data::failedPostingText;

}  // namespace kd::schemes::rd::posting
