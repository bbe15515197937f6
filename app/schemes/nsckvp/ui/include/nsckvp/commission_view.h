#pragma once
// The commission view: the NSC/KVP purchases of one calendar month, calendar
// quarter or financial year, with the amount deposited in it and the
// commission they earn at the rates in force on their purchase dates. Only
// the lists of the chosen kind of period count; the lists offer the years in
// which purchases were made.

#include <ui/browseview.h>

#ifndef Q_MOC_RUN
#include <nsckvp/commission.h>
#endif

#include <optional>

class QLabel;

namespace kd::schemes::nsckvp {

// Filters of the view, in panel order.
namespace NkCommFilter {
constexpr int Kind = 0;  // Month Wise, Quarter Wise, Financial Year Wise
constexpr int Month = 1, Year = 2, Quarter = 3, QuarterYear = 4, FinYear = 5;
}  // namespace NkCommFilter

// The view's description; its year lists span the purchases of the file.
ui::BrowseDesc commissionViewDesc();
// The period the filters' parameters name; nullopt while incomplete.
std::optional<NkPeriod> commissionPeriod(const dao::QueryParams& params);

class frmViewNKICommission : public ui::BrowseWindow {
    Q_OBJECT
public:
    explicit frmViewNKICommission(QWidget* parent = nullptr);
    QLabel* lblTotAmt() const { return totAmt_; }
    QLabel* lblCommAmt() const { return commAmt_; }

private:
    void kindChosen(int kind);
    void periodPicked(int list);
    void listed();

    QLabel* totAmt_;
    QLabel* commAmt_;
};

// A new view, as a window of the main window.
frmViewNKICommission* showCommissionView();

}  // namespace kd::schemes::nsckvp
