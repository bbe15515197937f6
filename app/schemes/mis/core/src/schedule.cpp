#include <mis/schedule.h>

#include <mis/records.h>

#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>

#include <algorithm>
#include <stdexcept>

namespace kd::schemes::mis {

namespace {

// The account's drawings and the date of its latest (zero when none).
struct ScDrawings {
    std::int32_t count = 0;
    dao::Date latest;
};

ScDrawings scDrawings(dao::Database& db, std::int32_t misId)
{
    dao::Recordset rs =
        db.openRecordset("SELECT Count(*) AS N, Max(Tran_Date) AS Latest FROM MIS_Tran WHERE MIS_Idno = ?",
                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {misId});
    ScDrawings d{data::longOf(rs.value("N")), data::dateOf(rs.value("Latest"))};
    rs.close();
    return d;
}

// What a drawing on `date` pays: the balance and the months due since
// IntDate_Upto, to the whole rupee, as the grid shows it.
dao::Currency scAmount(const MISAccount& a, dao::Date date)
{
    const dao::Currency due = data::rules::GetMISRate(a.passDate, a.misAmt, date, a.intDateUpto);
    return data::modNSC_Get::RoundToMultiple(a.intBal + due, 1);
}

std::string scAccountRefusal(dao::Database& db, dao::Date date, std::int32_t misId)
{
    MISAccount a;
    if (!MISAccount::find(db, misId, a)) return kScheduleNoEntry;
    const std::string lead = "A/c No. " + a.acntNo + " : ";
    if (a.status != data::rules::AcntStatus::Normal) return lead + "Status is :" + data::rules::GetStatusName(a.status);
    if (date < a.passDate || date < scDrawings(db, misId).latest) return lead + kScheduleBadDate;
    return {};
}

std::vector<std::int32_t> scOnce(const std::vector<std::int32_t>& ids)
{
    std::vector<std::int32_t> out;
    for (std::int32_t id : ids)
        if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
    return out;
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
    l.misId = misId;
    l.acntNo = a.acntNo;
    l.indvSno = a.indvSno;
    l.brncSno = a.brncSno;
    l.amount = scAmount(a, date.dateOnly());
    l.withdrawalNo = scDrawings(db, misId).count + 1;
    return l;
}

std::string scheduleRefusal(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds)
{
    for (std::int32_t id : scOnce(misIds))
        if (std::string why = scAccountRefusal(db, date.dateOnly(), id); !why.empty()) return why;
    return {};
}

std::vector<std::int32_t> ScheduleRun::tranIds() const
{
    std::vector<std::int32_t> out;
    for (const SchedulePosting& p : postings) out.push_back(p.tranId);
    return out;
}

dao::Currency ScheduleRun::total() const
{
    dao::Currency sum;
    for (const SchedulePosting& p : postings) sum += p.amount;
    return sum;
}

ScheduleRun postSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& misIds)
{
    ScheduleRun run;
    run.date = date.dateOnly();
    dao::inTransaction(db.workspace(), [&] {
        run.postings.clear();
        // Another window may have drawn or closed an account since the check.
        if (const std::string why = scheduleRefusal(db, run.date, misIds); !why.empty()) throw std::runtime_error(why);
        for (std::int32_t id : scOnce(misIds)) {
            const std::optional<ScheduleLine> line = scheduleLine(db, id, run.date);
            // Nothing due, or an account owing more than it has: nothing to pay.
            if (!line || line->amount <= dao::Currency()) continue;
            SchedulePosting p;
            p.misId = id;
            p.acntNo = line->acntNo;
            p.amount = line->amount;
            p.withdrawalNo = line->withdrawalNo;
            p.tranId = data::rules::MISIntApply(id, run.date, line->amount, 0, db);
            run.postings.push_back(p);
        }
    });
    return run;
}

}  // namespace kd::schemes::mis
