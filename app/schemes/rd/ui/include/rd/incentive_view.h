#pragma once
// The RD incentive view: for one financial year, the honoured deposits of
// each of its four quarters, their grand total and the incentive it earns at
// the rate in force on the year's last day. The year list spans every
// agency's deposits in the file.

#include <ui/period_view.h>

namespace kd::schemes::rd {

ui::BrowseDesc rdIncentiveViewDesc();

class frmViewRDIncentive : public ui::YearQuartersWindow {
    Q_OBJECT
public:
    explicit frmViewRDIncentive(QWidget* parent = nullptr);
};

// A new view, as a window of the main window.
frmViewRDIncentive* showRDIncentiveView();

}  // namespace kd::schemes::rd
