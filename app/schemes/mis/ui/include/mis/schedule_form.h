#pragma once
// The interest schedule window ("MIS Interest Withdrawal Details"): one
// withdrawal date and a grid of accounts, each row an account picked by its
// number with the interest it has available on the date. OK pays the listed
// accounts' interest in one run (kd::schemes::mis::postSchedule) once the
// layout is settled, then prints what the run paid (report 1455); the grid
// then shows what is left. A later OK pays only what fell due since.

#ifndef Q_MOC_RUN
#include <mis/rpt_interest_details.h>
#include <mis/schedule.h>
#endif

#include <ui/interest_schedule.h>

#include <memory>

namespace kd::schemes::mis {

class frmPrMISDetail : public ui::InterestScheduleWindow {
    Q_OBJECT
public:
    explicit frmPrMISDetail(QWidget* parent = nullptr);
    ~frmPrMISDetail() override;

    const std::shared_ptr<clsMISInterestDetails>& report() const { return report_; }

protected:
    quillon::RptIPrintPtr reportFor(const ScheduleRun& run) override;

private:
    std::shared_ptr<clsMISInterestDetails> report_;
};

}  // namespace kd::schemes::mis
