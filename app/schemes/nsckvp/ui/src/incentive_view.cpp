#include <nsckvp/incentive_view.h>

#include <nsckvp/commission.h>

#include <kd/data/databases.h>
#include <shell/forms.h>

#include <QPushButton>

namespace kd::schemes::nsckvp {

ui::BrowseDesc incentiveViewDesc()
{
    // The years of every agency's purchases in the file.
    ui::BrowseDesc d = ui::yearQuartersDesc("NSC/KVP Incentive", yearQuartersSql(), purchaseSpan(gdbPos));
    d.database = &gdbPos;
    return d;
}

frmViewNKIIncentive::frmViewNKIIncentive(QWidget* parent)
    : ui::YearQuartersWindow(
          incentiveViewDesc(), [](dao::Currency total, int firstYear) { return yearIncentive(total, firstYear + 1); },
          parent)
{
    setObjectName("frmViewNKIIncentive");
    cmdClose()->setObjectName("cmdClose");
    cmdClose()->setText(tr("       &Close"));
}

frmViewNKIIncentive* showIncentiveView()
{
    auto* view = new frmViewNKIIncentive;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::nsckvp
