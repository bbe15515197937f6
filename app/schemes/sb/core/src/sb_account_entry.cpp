/*
 * Carries an SB account between the form's entry and its stored rows: the SB_Main row, the opening
 * deposit in SB_Tran, and the holder and nominee rows kept under the scheme code.
 * validateSBAccount reports the first failed check with the field to focus; saveSBAccount then
 * reads the stored row again and lays the entry over it. The save repeats only the checks on start
 * date, account and number, so the amount limits and the balance check rest on validation having
 * passed first. Quarters and the final balance come from the rebuild inside SBTranApply. Save and
 * delete refuse by throwing AccountWriteRefused inside RefusedAccountWrite, which hands the text
 * back.
 */
#include <schemes/sb_account_entry.h>

#include <schemes/sb_interest.h>
#include <schemes/sb_postings.h>

#include <kd/data/account_links.h>
#include <kd/data/current_agency.h>
#include <kd/data/pass_refusals.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_lookups.h>

#include <dao/text.h>

namespace kd::schemes::sb {

namespace rules = data::rules;
using data::AccountFocus;
using data::AccountInfoRefusal;

namespace {

constexpr std::uint8_t kSbScheme = rules::SchemeCode::SB;

// Rounds first, then drops the currency's scale, so paise never reach the multiple-of-5 test:
// 24.60 counts as 25 and passes it, while 22.50 goes to the even 22 and fails.
std::int64_t sbWholeRupees(dao::Currency amount) { return amount.roundedBankers(0).units() / dao::Currency::Scale; }

}  // namespace

// Null in the type, subscriber or branch column reads as -1 under this map, whereas
// LoadSBAccountEntry goes through SBAccount, whose Null rule gives 0. The map is built once, on
// first use.
const dao::RowMap<SBAccountEntry>& SBAccountEntry::rowMap()
{
    using E = SBAccountEntry;
    const auto m = [](auto member) { return data::accountEntryMember<E>(member); };
    static const dao::RowMap<E> map = dao::RowMap<E>()
                                          .add("Acnt_Type", m(&data::AccountEntry::acntType), {.ifNull = -1})
                                          .add("Indv_Sno", m(&data::AccountEntry::indvSno), {.ifNull = -1})
                                          .add("Brnc_SNo", m(&data::AccountEntry::brncSno), {.ifNull = -1})
                                          .add(data::recDate("Start_Date", m(&data::AccountEntry::openDate), true))
                                          .add("Acnt_No", m(&data::AccountEntry::acntNo))
                                          .add("Cash_Chk", &E::cheque);
    return map;
}

// sbId and initTranId stay 0, which is what makes saveSBAccount add an account and
// validateSBAccount skip the ledger check.
SBAccountEntry NewSBAccountEntry(dao::Date today)
{
    SBAccountEntry e;
    e.acntType = rules::AcntType::Single;
    e.openDate = today.dateOnly();
    e.depoBy = rules::DepoMode::Cash;
    return e;
}

// Filled in a local entry and moved out at the end, so `out` is untouched when the account is not
// found. Status, balance and balance edit are not carried; the save takes them from the stored
// row.
bool LoadSBAccountEntry(dao::Database& pos, std::int32_t sbId, SBAccountEntry& out)
{
    SBAccount a;
    if (!SBAccount::find(pos, sbId, a)) return false;
    SBAccountEntry e;
    e.sbId = a.sbId;
    e.initTranId = a.initTranId;
    e.indvSno = a.indvSno;
    e.brncSno = static_cast<std::int16_t>(a.brncSno);
    e.acntType = a.acntType;
    e.openDate = a.startDate;
    e.acntNo = a.acntNo;
    e.cheque = a.cashChk != 0;
    e.depoBy = rules::DepoMode::Cash;
    // Matched on the account as well as the row number, so a row of another account is never taken
    // for the opening deposit. With no such row the amount keeps its default.
    dao::Recordset rs = pos.openRecordset("SELECT Tran_Amt FROM SB_Tran WHERE SB_IdNo = ? AND Tran_IdNo = ?",
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sbId, a.initTranId});
    if (!rs.eof()) e.amount = rs.value("Tran_Amt").toCurrency();
    rs.close();
    e.holders.load(pos, kSbScheme, sbId);
    out = std::move(e);
    return true;
}

// With initTranId 0 every numbered row counts, so the date is free only when the account has none.
// Neither validateSBAccount nor saveSBAccount asks this; the caller must.
bool SBStartDateFree(dao::Database& pos, std::int32_t sbId, std::int32_t initTranId)
{
    dao::Recordset rs = pos.openRecordset("SELECT COUNT(*) AS N FROM SB_Tran WHERE SB_IdNo = ? AND Tran_IdNo <> ?",
                                          dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sbId, initTranId});
    const bool free = rs.value("N").toLong() == 0;
    rs.close();
    return free;
}

std::optional<std::string> SBDenominationRefusal(const SBAccountEntry& e)
{
    // The test above 0 is needed because 0 is itself a multiple of 5. An amount of 0.40 rounds to
    // 0 and passes here, then fails the minimum below.
    if (e.amount <= dao::Currency() || sbWholeRupees(e.amount) % 5 != 0)
        return "Invalid Denomination..must be in multiple of 5";
    if (!e.cheque && e.amount < dao::Currency::fromWhole(20)) return "Invalid Denomination..Must be more than 20!!";
    if (e.cheque && e.amount < dao::Currency::fromWhole(250)) return "Invalid Denomination..Must be more than 250!!";
    return std::nullopt;
}

std::optional<data::AccountRefusal> validateSBAccount(dao::Database& pos, const SBAccountEntry& e)
{
    if (auto r = data::AccountPickRefusal(e)) return r;
    if (auto text = SBDenominationRefusal(e)) return AccountInfoRefusal(*text, AccountFocus::Amount);
    // A start in the future would file interest periods not yet begun.
    if (auto r = data::AccountStartRefusal(e)) return r;
    if (auto r = data::AccountAgeRefusal(e)) return r;
    if (auto r = data::AccountHolderRefusal(e)) return r;
    // Any type other than single or minor gets the higher limit. The limit itself is allowed: a
    // single holder's 100000 passes, 100005 does not.
    const bool lowLimit = e.acntType == rules::AcntType::Single || e.acntType == rules::AcntType::Minor;
    if (e.amount > dao::Currency::fromWhole(lowLimit ? 100000 : 200000))
        return AccountInfoRefusal(lowLimit ? "Invalid Denomination..Must be less than 100000!!"
                                           : "Invalid Denomination..Must be less than 200000!!",
                                  AccountFocus::Amount);
    // A new account has no ledger to check. For a stored one the deposit is tried under its own
    // row number, as a change and not a second deposit: with 500 deposited and 400 later
    // withdrawn, lowering it to 300 would leave -100 and is refused.
    if (e.sbId != 0 && e.initTranId != 0) {
        // A smaller opening deposit must still cover the withdrawals after it.
        SBTran opening;
        opening.sbIdNo = e.sbId;
        opening.tranIdNo = e.initTranId;
        opening.tranType = SBTranType::Deposit;
        opening.tranDate = e.openDate.dateOnly();
        opening.tranAmt = e.amount;
        if (std::string why = SBTranBalanceRefusal(opening, pos); !why.empty())
            return AccountInfoRefusal(why, AccountFocus::Amount);
    }
    const std::string number = dao::trim(e.acntNo);
    // The entry's own sbId is passed so that an account keeping its number does not clash with
    // itself. A blank number is not looked up.
    if (!number.empty() && data::modNSC_Get::SBAcntNoExists(pos, number, e.sbId, e.brncSno))
        return AccountInfoRefusal(data::kDuplicateAcntNo, AccountFocus::AcntNo);
    return std::nullopt;
}

SBSaveResult saveSBAccount(dao::Database& pos, const SBAccountEntry& e)
{
    SBSaveResult result;
    std::int32_t id = e.sbId;
    const auto refused = data::RefusedAccountWrite(pos, [&] {
        // For a stored account this holds the whole row as read under the lock, so columns the
        // form does not show, such as status, End_TranId and the edit amount, go back unchanged in
        // the update.
        SBAccount a;
        data::RefuseStartAfterToday(e);
        const bool stored = id != 0 && SBAccount::find(pos, id, a);
        if (id != 0 && !stored) throw data::AccountWriteRefused("Invalid Account");
        // Again under the write lock: another desk may have filed the number since the check.
        data::RefuseTakenNumber(pos, data::modNSC_Get::kSBAcntNo, dao::trim(e.acntNo), id, e.brncSno,
                                data::kDuplicateAcntNo);
        if (!stored) {
            id = rules::NextSBId(pos);
            a.sbId = id;
            a.agntSno = kd::gnAgntSno;
            a.status = rules::AcntStatus::Normal;
            // The ledger begins the day after this date. A start on 14 May gives 31 March, so the
            // ledger opens on 1 April and the opening deposit falls inside it.
            a.balEditDate = rules::QuarterStart(e.openDate.dateOnly()).addDays(-1);
            // Provisional: the rebuild run by the opening posting sets Acnt_Bal from the ledger.
            a.acntBal = e.amount;
        }
        // A new account's ledger starts with its first quarter: a start date
        // moved to another quarter moves that mark too, or the opening
        // deposit would fall before the ledger.
        if (stored && !a.balEditDate.isZero() && a.balEditDate < a.startDate.dateOnly())
            a.balEditDate = rules::QuarterStart(e.openDate.dateOnly()).addDays(-1);
        a.indvSno = e.indvSno;
        a.brncSno = e.brncSno;
        a.acntType = e.acntType;
        // Must stay below the balance-edit test, which compares with the start date as stored. An
        // edit dated on or after that start was stated by hand and is kept.
        a.startDate = e.openDate.dateOnly();
        a.acntNo = dao::trim(e.acntNo);
        a.cashChk = e.cheque ? 1 : 0;
        if (stored)
            SBAccount::record().update(pos, a);
        else
            SBAccount::record().insert(pos, a);

        SBTran opening;
        opening.sbIdNo = id;
        // The stored number rewrites the existing deposit; 0 makes SBTranApply draw a new one.
        opening.tranIdNo = stored ? a.initTranId : 0;
        opening.tranType = SBTranType::Deposit;
        opening.tranDate = a.startDate;
        opening.tranAmt = e.amount;
        opening.chkNo = "0";
        // Needs the SB_Main row already written, since the posting raises an error for an unknown
        // account and its rebuild reads the balance edit set above.
        const std::int32_t tranId = SBTranApply(opening, pos);
        pos.execute("UPDATE SB_Tran SET Depo_By = ? WHERE Tran_IdNo = ?", dao::opt::FailOnError,
                    {int(rules::DepoMode::Cash), tranId});
        // Written last because a new deposit's number is known only once it is posted. Without
        // this link the deposit would count as another transaction in SBStartDateFree and
        // SBDeleteRefusal.
        pos.execute("UPDATE SB_Main SET Init_TranId = ? WHERE SB_IdNo = ?", dao::opt::FailOnError, {tranId, id});
        data::StoreAccountPeople(pos, kSbScheme, id, e);
    });
    if (refused) {
        result.refusal = *refused;
        return result;
    }
    // Reached only when nothing was refused: `id` may already hold a drawn number after a refusal,
    // so it is copied to the result here and not earlier.
    result.saved = true;
    result.sbId = id;
    return result;
}

std::string SBDeleteRefusal(dao::Database& pos, std::int32_t sbId)
{
    SBAccount a;
    if (!SBAccount::find(pos, sbId, a)) return "Invalid Account";
    // Interest credits do not block a delete, unlike in SBStartDateFree. A closing payment does,
    // being neither the opening deposit nor a credit, so a closed account must have its closing
    // taken back first.
    dao::Recordset rs = pos.openRecordset(
        "SELECT COUNT(*) AS N FROM SB_Tran WHERE SB_IdNo = ? AND Tran_IdNo <> ? AND Tran_Type <> ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sbId, a.initTranId, int(SBTranType::InterestCredit)});
    const bool posted = rs.value("N").toLong() > 0;
    rs.close();
    return posted ? "Transactions exist on this a/c..can not delete" : "";
}

std::optional<std::string> deleteSBAccount(dao::Database& pos, std::int32_t sbId)
{
    return data::RefusedAccountWrite(pos, [&] {
        // Asked again inside the transaction, so a posting filed since the form's own question
        // still stops the delete. It must come before the deletes, as it reads the rows they
        // remove.
        const std::string refusal = SBDeleteRefusal(pos, sbId);
        if (!refusal.empty()) throw data::AccountWriteRefused(refusal);
        pos.execute("DELETE FROM SB_Main WHERE SB_IdNo = ?", dao::opt::FailOnError, {sbId});
        pos.execute("DELETE FROM SB_Tran WHERE SB_IdNo = ?", dao::opt::FailOnError, {sbId});
        pos.execute("DELETE FROM SB_Quarter WHERE SB_IdNo = ?", dao::opt::FailOnError, {sbId});
        // The scheme code goes with the number because account numbers are drawn per scheme, and
        // the same number may belong to another scheme's account.
        data::RemoveAccountLinks(pos, kSbScheme, sbId);
    });
}

}  // namespace kd::schemes::sb
