#pragma once
// The incentive view: for one financial year, the NSC/KVP purchases of each
// of its four quarters, their grand total and the incentive that total earns
// at the NSC incentive rate in force on the year's last day, once it reaches
// 1,00,000.

#include <ui/period_view.h>

namespace kd::schemes::nsckvp {

// The four quarters of the chosen year (none before a year is chosen).
ui::BrowseDesc incentiveViewDesc();

class frmViewNKIIncentive : public ui::YearQuartersWindow {
    Q_OBJECT
public:
    explicit frmViewNKIIncentive(QWidget* parent = nullptr);
};

// A new view, as a window of the main window.
frmViewNKIIncentive* showIncentiveView();

}  // namespace kd::schemes::nsckvp
