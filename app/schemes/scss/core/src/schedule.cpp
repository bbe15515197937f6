#include <scss/schedule.h>

#include <scss/interest_withdrawal.h>
#include <scss/scss_rules.h>

#include <kd/data/current_agency.h>
#include <kd/data/db_helpers.h>
#include <kd/data/interest_withdrawal.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_post_interest.h>

namespace kd::schemes::scss {

namespace {

inline constexpr const char* kSchOtherAgency = "Belongs to another agency";

// What the schedule reads of an account beside what a payment reads.
struct SchAccount {
    data::ScheduleLine line;
    data::InterestAccount interest;
    std::int32_t agent = 0;
};

std::optional<SchAccount> schRead(dao::Database& db, std::int32_t scssId, dao::Date date)
{
    const std::optional<data::InterestAccount> interest = findSCSSInterestAccount(db, scssId);
    if (!interest) return std::nullopt;
    dao::Recordset rs = db.openRecordset(
        "SELECT M.Acnt_No, M.Indv_Sno, M.Brnc_Sno, M.Agnt_Sno, "
        "(SELECT Count(*) FROM SCSS_Tran AS T WHERE T.SCSS_Idno = M.SCSS_IdNo) AS Payments "
        "FROM SCSS_MAIN AS M WHERE M.SCSS_IdNo = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {scssId});
    SchAccount a;
    a.interest = *interest;
    a.line.id = scssId;
    a.line.acntNo = data::textOf(rs.value("Acnt_No"));
    a.line.indvSno = data::longOf(rs.value("Indv_Sno"));
    a.line.brncSno = static_cast<std::int16_t>(data::longOf(rs.value("Brnc_Sno")));
    a.line.withdrawalNo = data::longOf(rs.value("Payments")) + 1;
    a.agent = data::longOf(rs.value("Agnt_Sno"));
    rs.close();
    // Only a passed account earns; a closed one shows its balance alone.
    const dao::Currency available = a.interest.status == data::rules::AcntStatus::Normal && !a.interest.passDate.isZero()
                                        ? data::interestAvailable(scssInterestDrawings(), a.interest, date.dateOnly())
                                        : a.interest.intBal;
    // Never more than is there: paise stay for the next payment.
    a.line.amount = data::rules::RoundAmount(available, data::rules::RoundMode::Down, 100);
    return a;
}

// Why the run leaves the account alone, "" when it may pay it: not open,
// another agency's, or a payment the single-account window would refuse.
std::string schRefusal(dao::Database& db, const SchAccount& a, dao::Date date)
{
    if (std::string why = data::interestStatusRefusal(a.interest); !why.empty()) return why;
    if (kd::gbGroupMode && a.agent != kd::gnAgntSno) return kSchOtherAgency;
    if (a.line.amount <= dao::Currency()) return {};
    return data::interestWithdrawalRefusal(scssInterestDrawings(), db,
                                           data::newInterestDrawing(a.line.id, date, a.line.amount));
}

}  // namespace

dao::QueryDesc scheduleAccountList()
{
    dao::QueryDesc q;
    q.sql = "SELECT SCSS_IdNo, Acnt_No, Brnc_Sno FROM SCSS_MAIN WHERE Status = 1 AND "
            "(:Agent IS NULL OR Agnt_Sno = :Agent)";
    q.columns = {{.name = "Acnt_No", .caption = "A/c No."}};
    q.defaultOrder = "CAST(Acnt_No AS INTEGER), Acnt_No, Brnc_Sno, SCSS_IdNo";
    return q;
}

dao::QueryParams scheduleAccountParams()
{
    return {{"Agent", kd::gbGroupMode ? dao::Variant(static_cast<std::int32_t>(kd::gnAgntSno)) : dao::Variant(dao::Null)}};
}

std::optional<data::ScheduleLine> scheduleLine(dao::Database& db, std::int32_t scssId, dao::Date date)
{
    const std::optional<SchAccount> a = schRead(db, scssId, date);
    if (!a) return std::nullopt;
    return a->line;
}

data::ScheduleRun planSCSSSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& scssIds)
{
    data::ScheduleRun run;
    run.date = date.dateOnly();
    for (std::int32_t id : data::scheduleAccountsOnce(scssIds)) {
        const std::optional<SchAccount> a = schRead(db, id, run.date);
        if (!a) {
            run.skipped.push_back({id, "", data::kIntWdrlGone});
        } else if (std::string why = schRefusal(db, *a, run.date); !why.empty()) {
            run.skipped.push_back({id, a->line.acntNo, why});
        } else if (a->line.amount <= dao::Currency()) {
            run.nothingDue.push_back(id);
        } else {
            run.postings.push_back({id, 0, a->line.acntNo, a->line.amount, a->line.withdrawalNo});
        }
    }
    return run;
}

data::ScheduleRun postSCSSSchedule(dao::Database& db, dao::Date date, const std::vector<std::int32_t>& scssIds)
{
    data::ScheduleRun run;
    dao::inTransaction(db.workspace(), [&] {
        // Planned inside the transaction: another window may have paid or closed an account since.
        run = planSCSSSchedule(db, date, scssIds);
        for (data::SchedulePosting& p : run.postings)
            p.tranId = data::postInterestWithdrawal(scssInterestDrawings(), db,
                                                    data::newInterestDrawing(p.id, run.date, p.amount));
    });
    return run;
}

}  // namespace kd::schemes::scss
