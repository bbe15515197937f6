#pragma once
// The PPF commission view: the honoured deposits of one calendar month,
// calendar quarter or financial year, the amount deposited, the commission
// they earn (each deposit's rounded to the rupee at the rate of its own
// date) and how many deposits were listed. The year lists span every
// agency's deposits in the file.

#include <ui/period_view.h>

class QLabel;

namespace kd::schemes::ppf {

ui::BrowseDesc ppfCommissionViewDesc();

class frmViewPPFCommission : public ui::PeriodSumsWindow {
    Q_OBJECT
public:
    explicit frmViewPPFCommission(QWidget* parent = nullptr);

    QLabel* lblTotalPPFAcs() const { return rowsLabel(); }
};

// A new view, as a window of the main window.
frmViewPPFCommission* showPPFCommissionView();

}  // namespace kd::schemes::ppf
