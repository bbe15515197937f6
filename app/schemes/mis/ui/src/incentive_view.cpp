/*
 * Shows incentive over the same passedAccounts() as the commission view, with the shared base
 * window doing the work and the opener adding it to the shell.
 */
#include <mis/incentive_view.h>

#include <mis/commission.h>

#include <shell/forms.h>

namespace kd::schemes::mis {

frmVMISInsentive::frmVMISInsentive(QWidget* parent)
    : ui::PassedIncentiveWindow(
          passedAccounts(),
          {.caption = "MIS Incentive View", .objectName = "frmVMISInsentive", .closeText = "      &Close"},
          parent) {}

frmVMISInsentive* showMisIncentiveView() {
    auto* view = new frmVMISInsentive;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::mis
