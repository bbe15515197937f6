/*
 * Lists purchases by year and quarter in a shell child window, with yearIncentive working out the
 * incentive from a year's total.
 */
#include <nsckvp/incentive_view.h>

#include <nsckvp/commission.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/browse_look.h>

namespace kd::schemes::nsckvp {

ui::BrowseDesc incentiveViewDesc()
{
    // The years of every agency's purchases in the file.
    ui::BrowseDesc d = ui::yearQuartersDesc("NSC/KVP Incentive", yearQuartersSql(), purchaseSpan(gdbPos));
    d.database = &gdbPos;
    return d;
}

// yearIncentive is given the year after the row's first year: a row that starts in 2004 asks for
// yearIncentive(total, 2005).
frmViewNKIIncentive::frmViewNKIIncentive(QWidget* parent)
    : ui::YearQuartersWindow(
          incentiveViewDesc(), [](dao::Currency total, int firstYear) { return yearIncentive(total, firstYear + 1); },
          parent)
{
    ui::dressBrowse(this, {.window = "frmViewNKIIncentive", .closeText = "       &Close"});
}

frmViewNKIIncentive* showIncentiveView()
{
    auto* view = new frmViewNKIIncentive;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::nsckvp
