#include <mis/schedule_form.h>

#include <kd/data/databases.h>

namespace kd::schemes::mis {

namespace {

ui::InterestScheduleDesc sdDesc()
{
    ui::InterestScheduleDesc d;
    d.objectName = "frmPrMISDetail";
    d.title = "MIS Interest Withdrawal Details";
    d.gridName = "grdMISDetail";
    d.amountCaption = "MIS Interest";
    d.report = kRptMISInterestDetails;
    // The passed Normal accounts (the agency's own in group mode).
    d.idField = "MIS_IdNo";
    d.accounts = [] { return dao::openQuery(gdbPos, scheduleAccountList(), scheduleAccountParams()); };
    d.line = scheduleLine;
    d.refusal = scheduleRefusal;
    // A run that pays nothing prints nothing.
    d.anything = schedulePaysAny;
    d.post = postSchedule;
    return d;
}

}  // namespace

frmPrMISDetail::frmPrMISDetail(QWidget* parent)
    : ui::InterestScheduleWindow(sdDesc(), parent), report_(std::make_shared<clsMISInterestDetails>())
{
}

frmPrMISDetail::~frmPrMISDetail() = default;

quillon::RptIPrintPtr frmPrMISDetail::reportFor(const ScheduleRun& run)
{
    report_->take(run);
    return report_;
}

}  // namespace kd::schemes::mis
