#pragma once
// The SCSS interest schedule window ("Senior Citizen Interest Withdrawal"):
// one payment date and a grid of open accounts, each row an account picked
// by its number (one number in two branches: each its own row) with the
// interest it has available on the date. OK pays the listed accounts in one
// run (postSCSSSchedule) once the layout is settled, then prints what the
// run did (report 1458); the grid then shows what is left. A later OK pays
// only what fell due since, and prints 0.00 for the rest.

#ifndef Q_MOC_RUN
#include <scss/rpt_interest_schedule.h>
#endif

#include <ui/interest_schedule.h>

#include <memory>

namespace kd::schemes::scss {

class frmPrSCSSWithAslass : public ui::InterestScheduleWindow {
    Q_OBJECT
public:
    explicit frmPrSCSSWithAslass(QWidget* parent = nullptr);
    ~frmPrSCSSWithAslass() override;

    const std::shared_ptr<clsSCSSIntAslass>& report() const { return report_; }

protected:
    quillon::RptIPrintPtr reportFor(const data::ScheduleRun& run) override;

private:
    std::shared_ptr<clsSCSSIntAslass> report_;
};

}  // namespace kd::schemes::scss
