/*
 * Sets up the SCSS interest schedule window by giving the shared schedule window its captions, its
 * account query and the functions that plan and post a run. The report object is made with the
 * window and serves every run.
 */
#include <scss/schedule_form.h>

#include <scss/schedule.h>

#include <kd/data/databases.h>

namespace kd::schemes::scss {

namespace {

ui::InterestScheduleDesc sfDesc()
{
    ui::InterestScheduleDesc d;
    d.objectName = "frmPrSCSSWithAslass";
    d.title = "Senior Citizen Interest Withdrawal";
    d.gridName = "grdSCSSDetail";
    d.amountCaption = "SCSS Interest";
    d.deleteCaption = "&Delete Row";
    d.report = kRptSCSSIntAslass;
    d.idField = "SCSS_IdNo";
    d.accounts = [] { return dao::openQuery(gdbPos, scheduleAccountList(), scheduleAccountParams()); };
    d.line = scheduleLine;
    // Accounts no longer open are left out of the run and named after it.
    d.refusal = [](dao::Database&, dao::Date, const std::vector<std::int32_t>&) { return std::string(); };
    // True also when nothing would be posted but some account was found with nothing due: no
    // postings and one nothingDue entry still count as something.
    d.anything = [](dao::Database& db, dao::Date date, const std::vector<std::int32_t>& ids) {
        const data::ScheduleRun plan = planSCSSSchedule(db, date, ids);
        return !plan.postings.empty() || !plan.nothingDue.empty();
    };
    d.post = postSCSSSchedule;
    return d;
}

}  // namespace

frmPrSCSSWithAslass::frmPrSCSSWithAslass(QWidget* parent)
    : ui::InterestScheduleWindow(sfDesc(), parent), report_(std::make_shared<clsSCSSIntAslass>())
{
}

frmPrSCSSWithAslass::~frmPrSCSSWithAslass() = default;

quillon::RptIPrintPtr frmPrSCSSWithAslass::reportFor(const data::ScheduleRun& run)
{
    // The returned pointer shares the window's own report, so the next call also changes the
    // report handed out before.
    report_->take(run);
    return report_;
}

}  // namespace kd::schemes::scss
