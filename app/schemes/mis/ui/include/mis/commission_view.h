#pragma once
// The MIS commission view: the accounts the post office passed in one
// calendar month, calendar quarter or financial year, whatever became of
// them later, with the amount deposited in them and the commission they
// earn, each at the rate in force on its own pass date. The year lists span
// every agency's pass dates in the file.

#include <ui/passed_commission_view.h>

namespace kd::schemes::mis {

class frmVMISComm : public ui::PassedCommissionWindow {
    Q_OBJECT
public:
    explicit frmVMISComm(QWidget* parent = nullptr);
};

// A new view, as a window of the main window.
frmVMISComm* showMisCommissionView();

}  // namespace kd::schemes::mis
