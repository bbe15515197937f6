#include <mis/incentive_view.h>

#include <mis/commission.h>

#include <kd/data/databases.h>
#include <shell/forms.h>

#include <QPushButton>

namespace kd::schemes::mis {

ui::BrowseDesc misIncentiveViewDesc()
{
    ui::BrowseDesc d = ui::yearQuartersDesc("MIS Incentive View", yearQuartersSql(), passSpan(gdbPos));
    d.database = &gdbPos;
    return d;
}

frmVMISInsentive::frmVMISInsentive(QWidget* parent)
    : ui::YearQuartersWindow(
          misIncentiveViewDesc(), [](dao::Currency total, int firstYear) { return yearIncentive(total, firstYear + 1); },
          parent)
{
    setObjectName("frmVMISInsentive");
    cmdClose()->setObjectName("cmdClose");
    cmdClose()->setText(tr("      &Close"));
}

frmVMISInsentive* showMisIncentiveView()
{
    auto* view = new frmVMISInsentive;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::mis
