#include <scss/incentive_view.h>

#include <scss/commission.h>

#include <kd/data/databases.h>
#include <shell/forms.h>

#include <QPushButton>

namespace kd::schemes::scss {

ui::BrowseDesc scssIncentiveViewDesc()
{
    ui::BrowseDesc d = ui::yearQuartersDesc("Senior Citizen Agent Incentive", yearQuartersSql(), passSpan(gdbPos));
    d.database = &gdbPos;
    return d;
}

frmViewSCSSInce::frmViewSCSSInce(QWidget* parent)
    : ui::YearQuartersWindow(
          scssIncentiveViewDesc(), [](dao::Currency total, int firstYear) { return yearIncentive(total, firstYear + 1); },
          parent)
{
    setObjectName("frmViewSCSSInce");
    cmdClose()->setObjectName("cmdClose");
    cmdClose()->setText(tr("       &Close"));
}

frmViewSCSSInce* showScssIncentiveView()
{
    auto* view = new frmViewSCSSInce;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::scss
