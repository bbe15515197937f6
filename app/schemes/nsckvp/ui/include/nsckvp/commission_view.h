#pragma once
// The commission view: the NSC/KVP purchases of one calendar month, calendar
// quarter or financial year, with the amount deposited in it and the
// commission they earn at the rates in force on their purchase dates. Only
// the lists of the chosen kind of period count; the lists offer the years in
// which purchases were made.

#include <ui/period_view.h>

namespace kd::schemes::nsckvp {

// Filters of the view, in panel order.
namespace NkCommFilter = ui::PeriodFilter;

// The view's description; its year lists span the purchases of the file.
ui::BrowseDesc commissionViewDesc();

class frmViewNKICommission : public ui::PeriodSumsWindow {
    Q_OBJECT
public:
    explicit frmViewNKICommission(QWidget* parent = nullptr);
};

// A new view, as a window of the main window.
frmViewNKICommission* showCommissionView();

}  // namespace kd::schemes::nsckvp
