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

#include <ui/rptlayout.h>
#include <ui/rptparams.h>
#endif

#include <QWidget>

#include <memory>
#include <optional>

namespace kd::ui {
class EntryGrid;
struct RowVerdict;
}  // namespace kd::ui
namespace kd::widgets {
class DateBox;
}

namespace kd::schemes::mis {

class frmPrMISDetail : public QWidget {
    Q_OBJECT
public:
    explicit frmPrMISDetail(QWidget* parent = nullptr);
    ~frmPrMISDetail() override;

    widgets::DateBox* dateBox() const { return mhdCurrentDate_; }
    ui::EntryGrid* grid() const { return grdMISDetail_; }
    // The last run OK posted and printed (none before the first).
    const std::optional<ScheduleRun>& lastRun() const { return lastRun_; }
    const std::shared_ptr<clsMISInterestDetails>& report() const { return report_; }

    // The buttons' work.
    void AddRow();
    void DeleteRow();
    void defineReport();
    void ok();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void buildUi();
    // Every row's figures again for the date now typed (blank while it is no date).
    void refigure();
    ui::RowVerdict pickAccount(int row, dao::RowValues& values);
    // The accounts listed, top to bottom (rows without one left out).
    std::vector<std::int32_t> listed() const;
    void renumber();

    widgets::DateBox* mhdCurrentDate_ = nullptr;
    ui::EntryGrid* grdMISDetail_ = nullptr;
    std::shared_ptr<clsMISInterestDetails> report_;
    ui::RptLayoutChoice layout_{.report = kRptMISInterestDetails};
    std::optional<ScheduleRun> lastRun_;
};

}  // namespace kd::schemes::mis
