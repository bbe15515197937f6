/*
 * Opens the shared incentive window on the passed FD accounts, with this scheme's captions and
 * names; each call of showFdIncentiveView makes a new window, hands it to the shell and returns
 * it.
 */
#include <td/incentive_view.h>

#include <td/td_commission.h>

#include <shell/forms.h>

namespace kd::schemes::td {

frmVFDInsentive::frmVFDInsentive(QWidget* parent)
    : ui::PassedIncentiveWindow(passedAccounts(),
                                {.caption = "FD Incentive View",
                                 .objectName = "frmVFDInsentive",
                                 .closeText = "      &Close",
                                 // The years of the agency's own accounts in group mode.
                                 .spanOfOpenAgency = true},
                                parent) {}

frmVFDInsentive* showFdIncentiveView() {
    auto* view = new frmVFDInsentive;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::td
