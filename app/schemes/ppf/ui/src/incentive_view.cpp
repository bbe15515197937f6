/*
 * Opens a year-and-quarters window over gdbPos for PPF incentive, with yearIncentive turning each
 * total handed to the window's callback into a figure.
 */
#include <ppf/incentive_view.h>

#include <ppf/commission.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/browse_look.h>

namespace kd::schemes::ppf {

ui::BrowseDesc ppfIncentiveViewDesc()
{
    ui::BrowseDesc d = ui::yearQuartersDesc("PPF Incentive", yearQuartersSql(), depositSpan(gdbPos));
    d.database = &gdbPos;
    return d;
}

// The callback passes firstYear + 1 on to yearIncentive, so a total whose first year is 2023 is
// worked out with 2024.
frmViewPPFIncentive::frmViewPPFIncentive(QWidget* parent)
    : ui::YearQuartersWindow(
          ppfIncentiveViewDesc(), [](dao::Currency total, int firstYear) { return yearIncentive(total, firstYear + 1); },
          parent)
{
    ui::dressBrowse(this, {.window = "frmViewPPFIncentive", .closeText = "       &Close"});
}

frmViewPPFIncentive* showPPFIncentiveView()
{
    auto* view = new frmViewPPFIncentive;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::ppf
