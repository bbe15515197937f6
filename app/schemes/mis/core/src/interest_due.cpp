#include <mis/interest_due.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::mis {

namespace rules = kd::data::rules;

MISDueInterest MISInterestDueOn(dao::Date passDate, dao::Currency deposit, dao::Date intUpto, dao::Currency intBal,
                                dao::Date asOf)
{
    MISDueInterest due;
    const dao::Date pass = passDate.dateOnly();
    const dao::Date upto = intUpto.isZero() ? dao::Date() : intUpto.dateOnly();
    const dao::Date day = asOf.dateOnly();
    due.start = upto.isZero() ? pass : upto;
    due.dueFrom = rules::MISNextPayout(pass, upto);
    // The months and the interest are one count: both stop at maturity and
    // both take the payout a holiday brings forward.
    due.monthsDue = rules::MISMonthsDue(pass, day, upto);
    const dao::Currency earned = rules::GetMISRate(pass, deposit, day, upto);
    if (due.monthsDue > 0) due.monthly = dao::Currency::fromUnits(earned.units() / due.monthsDue);
    due.interest = intBal + earned;
    return due;
}

std::map<std::int32_t, MISDueInterest> MISAccountsWithInterestDue(dao::Date asOf, dao::Database& db)
{
    std::map<std::int32_t, MISDueInterest> out;
    dao::Recordset rs = db.openRecordset(
        "SELECT MIS_IdNo, Pass_Date, MIS_Amt, IntDate_Upto, Int_Bal FROM MIS_Main WHERE Status = 1",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) {
        const dao::Date pass = data::dateOf(rs.value("Pass_Date"));
        // A running account always has a pass date; one without has no payouts.
        if (pass.isZero()) continue;
        MISDueInterest due = MISInterestDueOn(pass, data::curOf(rs.value("MIS_Amt")), data::dateOf(rs.value("IntDate_Upto")),
                                              data::curOf(rs.value("Int_Bal")), asOf);
        if (due.monthsDue > 0) out.emplace(data::longOf(rs.value("MIS_IdNo")), due);
    }
    rs.close();
    return out;
}

}  // namespace kd::schemes::mis
