#include <scss/interest_withdrawal.h>
#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_post_interest.h>

namespace kd::schemes::scss {

std::optional<data::InterestAccount> findSCSSInterestAccount(dao::Database& db, std::int32_t scssId)
{
    dao::Recordset rs = db.openRecordset(
        "SELECT Status, Pass_Date, Mat_Date, IntDate_Upto, SCSS_Amt, Int_Bal FROM SCSS_MAIN WHERE SCSS_IdNo = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {scssId});
    std::optional<data::InterestAccount> out;
    if (!rs.eof()) {
        data::InterestAccount a;
        a.id = scssId;
        a.status = static_cast<std::int16_t>(data::longOf(rs.value("Status")));
        a.passDate = data::dateOf(rs.value("Pass_Date"));
        a.maturity = data::dateOf(rs.value("Mat_Date"));
        a.intDateUpto = data::dateOf(rs.value("IntDate_Upto"));
        a.deposit = data::curOf(rs.value("SCSS_Amt"));
        a.intBal = data::curOf(rs.value("Int_Bal"));
        out = a;
    }
    rs.close();
    return out;
}

const data::InterestDrawingDesc& scssInterestDrawings()
{
    static const data::InterestDrawingDesc d = [] {
        data::InterestDrawingDesc x;
        x.tranTable = "SCSS_Tran";
        x.tranKey = "SCSS_Idno";
        x.find = findSCSSInterestAccount;
        x.earned = [](const data::InterestAccount& a, dao::Date from, dao::Date to) {
            // Nothing due yet counts as nothing.
            return GetSCSSIntDue(a.passDate, a.deposit, to, from).value_or(dao::Currency());
        };
        x.apply = data::rules::SCSSIntApply;
        x.undo = data::rules::SCSSIntUndo;
        x.afterMaturity = true;
        x.sameDayAsLatest = true;
        x.beforeLatest = data::kIntWdrlBeforeLast;
        return x;
    }();
    return d;
}

dao::Currency scssInterestAvailable(dao::Database& db, std::int32_t scssId, dao::Date date)
{
    const std::optional<data::InterestAccount> a = findSCSSInterestAccount(db, scssId);
    return a ? data::interestAvailable(scssInterestDrawings(), *a, date) : dao::Currency();
}

}  // namespace kd::schemes::scss
