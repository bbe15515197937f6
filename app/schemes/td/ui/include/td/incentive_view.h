#pragma once
// The TD incentive view: for one financial year, the amounts deposited in
// the accounts passed in each of its four quarters, their grand total and
// the incentive it earns at the rate in force on the year's last day. The
// year list spans the pass dates of the agency's accounts.

#include <ui/passed_commission_view.h>

namespace kd::schemes::td {

class frmVFDInsentive : public ui::PassedIncentiveWindow {
    Q_OBJECT
public:
    explicit frmVFDInsentive(QWidget* parent = nullptr);
};

// A new view, as a window of the main window.
frmVFDInsentive* showFdIncentiveView();

}  // namespace kd::schemes::td
