#pragma once
// The Senior Citizens' Savings Scheme incentive view: for one financial year, the amounts deposited in
// the accounts passed in each of its four quarters, their grand total and
// the incentive it earns at the rate in force on the year's last day
// (nothing before the first rate row). The year list spans every agency's
// pass dates in the file.

#include <ui/passed_commission_view.h>

namespace kd::schemes::scss {

class frmViewSCSSInce : public ui::PassedIncentiveWindow {
    Q_OBJECT
public:
    explicit frmViewSCSSInce(QWidget* parent = nullptr);
};

// A new view, as a window of the main window.
frmViewSCSSInce* showScssIncentiveView();

}  // namespace kd::schemes::scss
