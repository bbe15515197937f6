#include <mis/schedule.h>

#include <mis/interest_withdrawal.h>
#include <mis/records.h>

#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/interest_withdrawal.h>
#include <kd/data/rules_listcodes.h>

#include <algorithm>
#include <stdexcept>

namespace kd::schemes::mis {

namespace {

// The account's drawings so far.
std::int32_t scDrawingCount(dao::Database& db, std::int32_t misId)
{
    dao::Recordset rs = db.openRecordset("SELECT Count(*) AS N FROM MIS_Tran WHERE MIS_Idno = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {misId});
    const std::int32_t n = data::longOf(rs.value("N"));
    rs.close();
    return n;
}

// What a drawing on `date` pays: the interest available (the balance and the
// months due since IntDate_Upto), in whole rupees; paise of an old balance
// stay in it for the next drawing.
dao::Currency scAmount(dao::Database& db, std::int32_t misId, dao::Date date)
{
    const std::optional<data::InterestAccount> a = findMISInterestAccount(db, misId);
    if (!a) return {};
    return data::rules::RoundAmount(data::interestAvailable(misInterestDrawings(), *a, date), data::rules::RoundMode::Down,
                                    100);
}

// An account that has nothing to pay is only refused when it is gone or no
// longer Normal; one that pays is held to every rule of a drawing.
std::string scAccountRefusal(dao::Database& db, dao::Date date, std::int32_t misId)
{
    const std::optional<ScheduleLine> l = scheduleLine(db, misId, date);
    const std::optional<data::InterestAccount> a = findMISInterestAccount(db, misId);
    if (!l || !a) return data::kIntWdrlGone;
    const std::string lead = "A/c No. " + l->acntNo + " : ";
    if (std::string why = data::interestStatusRefusal(*a); !why.empty()) return lead + why;
    if (l->amount <= dao::Currency()) return {};
    const std::string why = data::interestWithdrawalRefusal(misInterestDrawings(), db,
                                                            data::newInterestDrawing(misId, date, l->amount));
    return why.empty() ? why : lead + why;
}

}  // namespace

dao::QueryDesc scheduleAccountList()
{
    dao::QueryDesc q;
    q.sql = "SELECT MIS_IdNo, Acnt_No FROM MIS_Main WHERE Status = 1 AND (:Agent IS NULL OR Agnt_Sno = :Agent)";
    q.columns = {{.name = "Acnt_No", .caption = "A/c No."}};
    q.defaultOrder = "CAST(Acnt_No AS INTEGER), Acnt_No, MIS_IdNo";
    return q;
}

dao::QueryParams scheduleAccountParams()
{
    return {{"Agent", kd::gbGroupMode ? dao::Variant(static_cast<std::int32_t>(kd::gnAgntSno)) : dao::Variant(dao::Null)}};
}

std::optional<ScheduleLine> scheduleLine(dao::Database& db, std::int32_t misId, dao::Date date)
{
    MISAccount a;
    if (!MISAccount::find(db, misId, a)) return std::nullopt;
    ScheduleLine l;
    l.id = misId;
    l.acntNo = a.acntNo;
    l.indvSno = a.indvSno;
    l.brncSno = a.brncSno;
    l.amount = scAmount(db, misId, date.dateOnly());
    l.withdrawalNo = scDrawingCount(db, misId) + 1;
    return l;
}

std::string scheduleRefusal(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds)
{
    for (std::int32_t id : data::scheduleAccountsOnce(misIds))
        if (std::string why = scAccountRefusal(db, date.dateOnly(), id); !why.empty()) return why;
    return {};
}

ScheduleRun postSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds)
{
    ScheduleRun run;
    run.date = date.dateOnly();
    dao::inTransaction(db.workspace(), [&] {
        run.postings.clear();
        // Another window may have drawn or closed an account since the check.
        if (const std::string why = scheduleRefusal(db, run.date, misIds); !why.empty()) throw std::runtime_error(why);
        for (std::int32_t id : data::scheduleAccountsOnce(misIds)) {
            const std::optional<ScheduleLine> line = scheduleLine(db, id, run.date);
            // Nothing due, or an account owing more than it has: nothing to pay.
            if (!line || line->amount <= dao::Currency()) continue;
            SchedulePosting p;
            p.id = id;
            p.acntNo = line->acntNo;
            p.amount = line->amount;
            p.withdrawalNo = line->withdrawalNo;
            p.tranId = data::postInterestWithdrawal(misInterestDrawings(), db,
                                                    data::newInterestDrawing(id, run.date, line->amount));
            run.postings.push_back(p);
        }
    });
    return run;
}

}  // namespace kd::schemes::mis
