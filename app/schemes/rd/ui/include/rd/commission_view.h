#pragma once
// The RD commission view: the honoured instalment deposits of one calendar
// month, calendar quarter or financial year, with the amount deposited and
// the commission they earn, each at the rate in force on its own date; only
// the total is rounded. The year lists span every agency's deposits in the
// file; in group mode only the open agency's deposits are listed.

#include <ui/period_view.h>

namespace kd::schemes::rd {

ui::BrowseDesc rdCommissionViewDesc();

class frmViewRDCommission : public ui::PeriodSumsWindow {
    Q_OBJECT
public:
    explicit frmViewRDCommission(QWidget* parent = nullptr);
};

// A new view, as a window of the main window.
frmViewRDCommission* showRDCommissionView();

}  // namespace kd::schemes::rd
