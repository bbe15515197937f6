#include <td/interest_withdrawal.h>
#include <td/records.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_post_interest.h>

#include <stdexcept>

namespace kd::schemes::td {

namespace {

// Whether another drawing of the account than `except` is dated on or after `date`.
bool iwOtherOnOrAfter(dao::Database& db, std::int32_t fdId, std::int32_t except, dao::Date date)
{
    dao::Recordset rs = db.openRecordset(
        "SELECT Count(*) AS N FROM FD_Tran WHERE FD_Idno = ? AND Tran_Idno <> ? AND Tran_Date >= ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {fdId, except, date});
    const bool any = data::longOf(rs.value("N")) > 0;
    rs.close();
    return any;
}

}  // namespace

std::optional<FDInterestAccount> findInterestAccount(dao::Database& db, std::int32_t fdId)
{
    FDAccount row;
    if (!FDAccount::find(db, fdId, row)) return std::nullopt;
    FDInterestAccount a;
    a.id = fdId;
    a.status = row.status;
    a.passDate = row.passDate;
    a.maturity = row.wdrlDate;
    a.intDateUpto = row.intDateUpto;
    a.deposit = row.fdAmt;
    a.intBal = row.intBal;
    a.term = static_cast<std::uint8_t>(row.fdCode);
    return a;
}

std::optional<FDInterestDrawing> findInterestDrawing(dao::Database& db, std::int32_t fdId, std::int32_t tranId)
{
    if (tranId <= 0) return std::nullopt;
    dao::Recordset rs = db.openRecordset("SELECT Tran_Date, Tran_Amt FROM FD_Tran WHERE FD_Idno = ? AND Tran_Idno = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {fdId, tranId});
    std::optional<FDInterestDrawing> out;
    if (!rs.eof()) out = FDInterestDrawing{tranId, data::dateOf(rs.value("Tran_Date")), data::curOf(rs.value("Tran_Amt"))};
    rs.close();
    return out;
}

bool drawnAfter(dao::Database& db, std::int32_t fdId, dao::Date date)
{
    dao::Recordset rs = db.openRecordset("SELECT Count(*) AS N FROM FD_Tran WHERE FD_Idno = ? AND Tran_Date > ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {fdId, date.dateOnly()});
    const bool any = data::longOf(rs.value("N")) > 0;
    rs.close();
    return any;
}

std::string interestStatusRefusal(const FDInterestAccount& a)
{
    if (a.status == data::rules::AcntStatus::Normal) return {};
    return "Status is :" + data::rules::GetStatusName(a.status);
}

dao::Currency interestAvailable(const FDInterestAccount& a, dao::Date date, dao::Currency redrawn)
{
    return a.intBal + redrawn + data::rules::FDIntEarned(a.passDate, a.term, a.deposit, a.intDateUpto, date.dateOnly());
}

namespace {

// The refusal, and the interest available when there is none.
std::string iwCheck(dao::Database& db, const IntWdrlEntry& e, dao::Currency& available)
{
    const std::optional<FDInterestAccount> a = findInterestAccount(db, e.fdId);
    if (!a) return kIntWdrlGone;
    if (std::string why = interestStatusRefusal(*a); !why.empty()) return why;
    if (!e.date) return kBadIntWdrlDate;
    const dao::Date day = e.date->dateOnly();
    dao::Currency redrawn;
    if (e.tranId > 0) {
        const std::optional<FDInterestDrawing> stored = findInterestDrawing(db, e.fdId, e.tranId);
        if (!stored) return kIntWdrlGone;
        if (stored->date != day) return kIntWdrlDateFixed;
        // Re-posting an earlier drawing would move the interest date back over the later ones.
        if (drawnAfter(db, e.fdId, day)) return kIntWdrlNotLast;
        redrawn = stored->amount;
    }
    if (day < a->passDate || day > a->maturity || iwOtherOnOrAfter(db, e.fdId, e.tranId, day)) return kBadIntWdrlDate;
    available = interestAvailable(*a, day, redrawn);
    if (e.amount <= dao::Currency() || e.amount > available) return kBadIntWdrlAmount;
    return {};
}

}  // namespace

std::string interestWithdrawalRefusal(dao::Database& db, const IntWdrlEntry& e)
{
    dao::Currency available;
    return iwCheck(db, e, available);
}

bool drawsLessThanAvailable(dao::Database& db, const IntWdrlEntry& e)
{
    dao::Currency available;
    return iwCheck(db, e, available).empty() && e.amount < available;
}

std::int32_t postInterestWithdrawal(dao::Database& db, const IntWdrlEntry& e)
{
    std::int32_t tranId = 0;
    dao::inTransaction(db.workspace(), [&] {
        // Another window may have drawn or closed the account since the check.
        if (const std::string why = interestWithdrawalRefusal(db, e); !why.empty()) throw std::runtime_error(why);
        tranId = data::rules::FDIntApply(e.fdId, *e.date, e.amount, e.tranId, db);
    });
    return tranId;
}

std::string interestUndoRefusal(dao::Database& db, std::int32_t fdId, std::int32_t tranId)
{
    const std::optional<FDInterestAccount> a = findInterestAccount(db, fdId);
    if (!a || !findInterestDrawing(db, fdId, tranId)) return kIntWdrlGone;
    return interestStatusRefusal(*a);
}

void undoInterestWithdrawal(dao::Database& db, std::int32_t fdId, std::int32_t tranId)
{
    dao::inTransaction(db.workspace(), [&] {
        if (const std::string why = interestUndoRefusal(db, fdId, tranId); !why.empty()) throw std::runtime_error(why);
        data::rules::FDIntUndo(fdId, tranId, db);
    });
}

}  // namespace kd::schemes::td
