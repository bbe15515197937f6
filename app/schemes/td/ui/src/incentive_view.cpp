#include <td/incentive_view.h>

#include <td/td_commission.h>

#include <kd/data/databases.h>
#include <shell/forms.h>

#include <QPushButton>

namespace kd::schemes::td {

ui::BrowseDesc fdIncentiveViewDesc()
{
    // The years of the agency's own accounts in group mode.
    ui::BrowseDesc d = ui::yearQuartersDesc("FD Incentive View", yearQuartersSql(), passSpan(gdbPos, ui::groupAgent()));
    d.database = &gdbPos;
    return d;
}

frmVFDInsentive::frmVFDInsentive(QWidget* parent)
    : ui::YearQuartersWindow(
          fdIncentiveViewDesc(), [](dao::Currency total, int firstYear) { return yearIncentive(total, firstYear + 1); },
          parent)
{
    setObjectName("frmVFDInsentive");
    cmdClose()->setObjectName("cmdClose");
    cmdClose()->setText(tr("      &Close"));
}

frmVFDInsentive* showFdIncentiveView()
{
    auto* view = new frmVFDInsentive;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::td
