#pragma once
// The TD commission view: the accounts the post office passed in one
// calendar month, calendar quarter or financial year, whatever became of
// them later, with the amount deposited in them and the commission they
// earn, each at the rate in force on its own pass date. The year lists span
// the pass dates of the agency's accounts.

#include <ui/passed_commission_view.h>

namespace kd::schemes::td {

class frmVFDComm : public ui::PassedCommissionWindow {
    Q_OBJECT
public:
    explicit frmVFDComm(QWidget* parent = nullptr);
};

// A new view, as a window of the main window.
frmVFDComm* showFdCommissionView();

}  // namespace kd::schemes::td
