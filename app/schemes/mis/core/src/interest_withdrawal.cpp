#include <mis/interest_withdrawal.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>

namespace kd::schemes::mis {

std::optional<data::InterestAccount> findMISInterestAccount(dao::Database& db, std::int32_t misId)
{
    dao::Recordset rs = db.openRecordset(
        "SELECT Status, Pass_Date, Mat_Date, IntDate_Upto, MIS_Amt, Int_Bal FROM MIS_Main WHERE MIS_IdNo = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {misId});
    std::optional<data::InterestAccount> out;
    if (!rs.eof()) {
        data::InterestAccount a;
        a.id = misId;
        a.status = static_cast<std::int16_t>(data::longOf(rs.value("Status")));
        a.passDate = data::dateOf(rs.value("Pass_Date"));
        a.maturity = data::dateOf(rs.value("Mat_Date"));
        a.intDateUpto = data::dateOf(rs.value("IntDate_Upto"));
        a.deposit = data::curOf(rs.value("MIS_Amt"));
        a.intBal = data::curOf(rs.value("Int_Bal"));
        out = a;
    }
    rs.close();
    return out;
}

const data::InterestDrawingDesc& misInterestDrawings()
{
    static const data::InterestDrawingDesc d = [] {
        data::InterestDrawingDesc x;
        x.tranTable = "MIS_Tran";
        x.tranKey = "MIS_Idno";
        x.find = findMISInterestAccount;
        x.earned = [](const data::InterestAccount& a, dao::Date from, dao::Date to) {
            return data::rules::GetMISRate(a.passDate, a.deposit, to, from);
        };
        x.apply = data::rules::MISIntApply;
        x.undo = data::rules::MISIntUndo;
        x.afterMaturity = true;
        x.sameDayAsLatest = true;
        x.beforeLatest = kIntWdrlBeforeLast;
        x.undoLatestOnly = true;
        return x;
    }();
    return d;
}

}  // namespace kd::schemes::mis
