#include <schemes/sb_closure.h>

#include <schemes/sb_interest.h>
#include <schemes/sb_ledger.h>
#include <schemes/sb_postings.h>
#include <schemes/sb_records.h>

#include <kd/data/account_closing.h>
#include <kd/data/amount_words.h>
#include <kd/data/db_helpers.h>
#include <kd/data/ledger_scratch.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_close.h>

#include <dao/error.h>

namespace kd::schemes::sb {

namespace {

namespace rules = kd::data::rules;

constexpr const char* kSbClosingGone = "Invalid Account";

// The last deposit or withdrawal (the closing row aside) dated after `on`; the zero date when none.
dao::Date sbCloseLaterMove(std::int32_t sbId, dao::Date on, dao::Database& db)
{
    dao::Recordset rs = db.openRecordset(
        "SELECT Max(Tran_Date) AS V FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type IN (?, ?) AND Tran_Date >= ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
        {sbId, SBTranType::Deposit, SBTranType::Withdrawal, on.dateOnly().addDays(1)});
    const dao::Date last = rs.bof() && rs.eof() ? dao::Date() : data::dateOf(rs.value("V"));
    rs.close();
    return last;
}

std::string sbCloseRupees(dao::Currency amount) { return data::modLibMisc::FormatIndian(dao::Variant(amount), "##,##,##,##0.00"); }

// The checks that need no interest brought up, in SBClosingRefusal's order up to the amount.
std::string sbCloseFirstRefusal(const SBAccount& a, std::optional<dao::Date> on, dao::Currency amount,
                                dao::Database& db)
{
    if (const std::string why = rules::ClosingRefusal(a.status); !why.empty()) return why;
    if (!on || on->isZero() || on->dateOnly() < a.startDate.dateOnly()) return kSBBadClosingDate;
    const dao::Date day = on->dateOnly();
    if (std::string why = data::paidAheadRefusal(day); !why.empty()) return why;
    if (!a.balEditDate.isZero() && day <= a.balEditDate.dateOnly())
        return "The balance was stated on " + a.balEditDate.toDmy() + ": the maturity date must be later.";
    if (const dao::Date later = sbCloseLaterMove(a.sbId, day, db); !later.isZero())
        return "A transaction of " + later.toDmy() + " comes after the maturity date.";
    if (amount <= dao::Currency()) return kSBBadClosingAmount;
    return {};
}

// A closed account keeps nothing: the amount is the whole balance, no more and no less.
std::string sbCloseNotWholeBalance(dao::Currency amount, dao::Currency balance, dao::Date on)
{
    if (amount == balance) return {};
    const std::string of = sbCloseRupees(balance) + " on " + on.toDmy();
    if (amount > balance) return "The maturity amount is more than the balance of " + of + ".";
    return "The maturity amount is less than the balance of " + of + ": the whole balance is paid out on closing.";
}

void sbCloseMark(std::int32_t sbId, std::int32_t endTranId, std::int16_t status, dao::Database& db)
{
    db.execute("UPDATE SB_Main SET End_TranId = ?, Status = ? WHERE SB_IdNo = ?", dao::opt::FailOnError,
               {endTranId, status, sbId});
}

// Writes the closing row and the account's marks, then rebuilds: a closed
// account is credited on its closing day what its months earned since the
// last credit, so the balance it may pay out is known only then. Inside
// the caller's transaction.
std::int32_t sbCloseAndRebuild(std::int32_t sbId, dao::Date on, dao::Currency amount, dao::Database& db,
                               dao::Database& rates)
{
    SBTran closing;
    closing.sbIdNo = sbId;
    closing.tranType = SBTranType::MaturityWithdrawal;
    closing.tranDate = on;
    closing.tranAmt = amount;
    const std::int32_t tranId = SBTranApply(closing, db, rates);
    sbCloseMark(sbId, tranId, rules::AcntStatus::Matured, db);
    CalcSBQtrInt(sbId, on, db, rates);
    return tranId;
}

}  // namespace

std::optional<dao::Currency> SBClosingBalance(std::int32_t sbId, dao::Date on, dao::Database& db,
                                              dao::Database& rates)
{
    SBAccount a;
    if (!SBAccount::find(db, sbId, a)) return std::nullopt;
    // A closing of nothing, rolled back: the balance with the closing day's credit.
    data::LedgerScratch scratch(db);
    sbCloseAndRebuild(sbId, on.dateOnly(), dao::Currency(), db, rates);
    return SBLedgerBalanceOn(sbId, on, db);
}

std::string SBClosingRefusal(std::int32_t sbId, std::optional<dao::Date> on, dao::Currency amount,
                             dao::Database& db, dao::Database& rates)
{
    SBAccount a;
    if (!SBAccount::find(db, sbId, a)) return kSbClosingGone;
    if (std::string why = sbCloseFirstRefusal(a, on, amount, db); !why.empty()) return why;
    const std::optional<dao::Currency> balance = SBClosingBalance(sbId, *on, db, rates);
    return balance ? sbCloseNotWholeBalance(amount, *balance, on->dateOnly()) : std::string(kSbClosingGone);
}

std::int32_t SBCloseApply(std::int32_t sbId, dao::Date on, dao::Currency amount, dao::Database& db,
                          dao::Database& rates)
{
    constexpr const char* who = "SBCloseApply";
    on = on.dateOnly();
    std::int32_t tranId = 0;
    dao::inTransaction(db.workspace(), [&] {
        SBAccount a;
        if (!SBAccount::find(db, sbId, a)) throw dao::Error(dao::err::NoCurrentRecord, who, kSbClosingGone);
        data::raiseClosingRefusal(sbCloseFirstRefusal(a, on, amount, db), who);
        tranId = sbCloseAndRebuild(sbId, on, amount, db, rates);
        // What was left before the payment, the closing day's credit included.
        const dao::Currency available = SBLedgerBalanceOn(sbId, on, db) + amount;
        data::raiseClosingRefusal(sbCloseNotWholeBalance(amount, available, on), who);
    });
    return tranId;
}

std::string SBCloseUndoRefusal(std::int32_t sbId, dao::Database& db)
{
    SBAccount a;
    if (!SBAccount::find(db, sbId, a)) return kSbClosingGone;
    return rules::ClosingUndoRefusal(a.status);
}

void SBCloseUndo(std::int32_t sbId, dao::Database& db, dao::Database& rates)
{
    constexpr const char* who = "SBCloseUndo";
    dao::inTransaction(db.workspace(), [&] {
        SBAccount a;
        if (!SBAccount::find(db, sbId, a)) throw dao::Error(dao::err::NoCurrentRecord, who, kSbClosingGone);
        data::raiseClosingRefusal(rules::ClosingUndoRefusal(a.status), who);
        // End_TranId names the row; a closing row it lost is taken back as well.
        const dao::Date closedOn = SBClosingWithdrawalDate(sbId, db);
        db.execute("DELETE FROM SB_Tran WHERE SB_IdNo = ? AND Tran_Type = ?", dao::opt::FailOnError,
                   {sbId, SBTranType::MaturityWithdrawal});
        sbCloseMark(sbId, 0, rules::AcntStatus::Normal, db);
        if (!closedOn.isZero()) CalcSBQtrInt(sbId, closedOn, db, rates);
    });
}

}  // namespace kd::schemes::sb
