#include <kd/data/interest_withdrawal.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <stdexcept>

namespace kd::data {

namespace {

// How many drawings of the account other than `except` match `condition` on their date.
long iwCount(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id, std::int32_t except,
             const char* condition, dao::Date date)
{
    dao::Recordset rs = db.openRecordset("SELECT Count(*) AS N FROM " + d.tranTable + " WHERE " + d.tranKey +
                                             " = ? AND Tran_Idno <> ? AND Tran_Date " + condition + " ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, except, date});
    const long n = longOf(rs.value("N"));
    rs.close();
    return n;
}

// The refusal, and the interest available when there is none.
std::string iwCheck(const InterestDrawingDesc& d, dao::Database& db, const InterestDrawingEntry& e,
                    dao::Currency& available)
{
    const std::optional<InterestAccount> a = d.find(db, e.id);
    if (!a) return kIntWdrlGone;
    if (std::string why = interestStatusRefusal(*a); !why.empty()) return why;
    if (!e.date) return kBadIntWdrlDate;
    const dao::Date day = e.date->dateOnly();
    dao::Currency redrawn;
    if (e.tranId > 0) {
        const std::optional<InterestDrawing> stored = findInterestDrawing(d, db, e.id, e.tranId);
        if (!stored) return kIntWdrlGone;
        if (stored->date != day) return kIntWdrlDateFixed;
        // Re-posting an earlier drawing would move the interest date back over the later ones.
        if (drawnAfter(d, db, e.id, day)) return kIntWdrlNotLast;
        redrawn = stored->amount;
    }
    // Interest not yet earned is not paid out, nor may a later drawing be
    // blocked by one dated ahead.
    if (std::string why = interestDateAheadRefusal(day); !why.empty()) return why;
    if (day < a->passDate || (!d.afterMaturity && day > a->maturity)) return kBadIntWdrlDate;
    // A date before the latest drawing would move the interest date back and
    // pay again what that drawing accounted.
    if (iwCount(d, db, e.id, e.tranId, d.sameDayAsLatest ? ">" : ">=", day) > 0) return d.beforeLatest;
    available = interestAvailable(d, *a, day, redrawn);
    if (e.amount <= dao::Currency() || e.amount > available) return kBadIntWdrlAmount;
    return {};
}

}  // namespace

std::optional<InterestDrawing> findInterestDrawing(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id,
                                                   std::int32_t tranId)
{
    if (tranId <= 0) return std::nullopt;
    dao::Recordset rs = db.openRecordset("SELECT Tran_Date, Tran_Amt FROM " + d.tranTable + " WHERE " + d.tranKey +
                                             " = ? AND Tran_Idno = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id, tranId});
    std::optional<InterestDrawing> out;
    if (!rs.eof()) out = InterestDrawing{tranId, dateOf(rs.value("Tran_Date")), curOf(rs.value("Tran_Amt"))};
    rs.close();
    return out;
}

bool drawnAfter(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id, dao::Date date)
{
    return iwCount(d, db, id, 0, ">", date.dateOnly()) > 0;
}

std::optional<dao::Date> latestDrawingDate(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id)
{
    dao::Recordset rs = db.openRecordset("SELECT Max(Tran_Date) AS MaxDate, Count(*) AS Cnt FROM " + d.tranTable +
                                             " WHERE " + d.tranKey + " = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {id});
    std::optional<dao::Date> out;
    if (longOf(rs.value("Cnt")) > 0 && !rs.value("MaxDate").isNull()) out = dateOf(rs.value("MaxDate"));
    rs.close();
    return out;
}

std::string interestStatusRefusal(const InterestAccount& a)
{
    if (a.status == rules::AcntStatus::Normal) return {};
    return "Status is :" + rules::GetStatusName(a.status);
}

std::string interestDateAheadRefusal(dao::Date day)
{
    return day.dateOnly() > dao::Date::today().dateOnly() ? kIntWdrlAfterToday : "";
}

dao::Currency interestAvailable(const InterestDrawingDesc& d, const InterestAccount& a, dao::Date date,
                                dao::Currency redrawn)
{
    return a.intBal + redrawn + d.earned(a, a.intDateUpto, date.dateOnly());
}

std::string interestWithdrawalRefusal(const InterestDrawingDesc& d, dao::Database& db, const InterestDrawingEntry& e)
{
    dao::Currency available;
    return iwCheck(d, db, e, available);
}

bool drawsLessThanAvailable(const InterestDrawingDesc& d, dao::Database& db, const InterestDrawingEntry& e)
{
    dao::Currency available;
    return iwCheck(d, db, e, available).empty() && e.amount < available;
}

std::int32_t postInterestWithdrawal(const InterestDrawingDesc& d, dao::Database& db, const InterestDrawingEntry& e)
{
    std::int32_t tranId = 0;
    // The drawing writes the scheme file alone: named, it commits alone, without
    // locking the other files open or a super-journal's syncs.
    dao::inTransaction(db.workspace(), {db}, [&] {
        // The check, the balance and the interest to maturity read the same rate row.
        rules::RateRowsHeld rates;
        // A failure undoes the whole drawing: the rules' own transactions join this one.
        dao::WholeTransactionScope whole(db.workspace());
        // Another window may have drawn or closed the account since the check.
        if (const std::string why = interestWithdrawalRefusal(d, db, e); !why.empty()) throw std::runtime_error(why);
        tranId = d.apply(e.id, *e.date, e.amount, e.tranId, db);
    });
    return tranId;
}

std::string interestUndoRefusal(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id,
                                std::int32_t tranId)
{
    const std::optional<InterestAccount> a = d.find(db, id);
    const std::optional<InterestDrawing> drawing = a ? findInterestDrawing(d, db, id, tranId) : std::nullopt;
    if (!drawing) return kIntWdrlGone;
    if (std::string why = interestStatusRefusal(*a); !why.empty()) return why;
    return {};
}

void undoInterestWithdrawal(const InterestDrawingDesc& d, dao::Database& db, std::int32_t id, std::int32_t tranId)
{
    dao::inTransaction(db.workspace(), {db}, [&] {
        if (const std::string why = interestUndoRefusal(d, db, id, tranId); !why.empty()) throw std::runtime_error(why);
        d.undo(id, tranId, db);
    });
}

}  // namespace kd::data
