/*
 * Opens a browse window of RD deposit incentive by the quarters of a year, read from the gdbPos
 * database, and hands the window a callback that turns a year's total into its incentive.
 */
#include <rd/incentive_view.h>

#include <rd/deposit_incentive.h>

#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/browse_look.h>

namespace kd::schemes::rd {

ui::BrowseDesc rdIncentiveViewDesc()
{
    ui::BrowseDesc d = ui::yearQuartersDesc("RD Incentive", incentiveQuartersSql(), depositSpan(gdbPos));
    d.database = &gdbPos;
    return d;
}

// yearIncentive is given the year after firstYear: 2023 goes in as 2024.
frmViewRDIncentive::frmViewRDIncentive(QWidget* parent)
    : ui::YearQuartersWindow(
          rdIncentiveViewDesc(), [](dao::Currency total, int firstYear) { return yearIncentive(total, firstYear + 1); },
          parent)
{
    ui::dressBrowse(this, {.window = "frmViewRDIncentive", .closeText = "      &Close"});
}

frmViewRDIncentive* showRDIncentiveView()
{
    auto* view = new frmViewRDIncentive;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::rd
