/*
 * Opens the window of agents' incentive on passed accounts, built like the commission one on a
 * shared base that is given the scheme's accounts and texts.
 */
#include <scss/incentive_view.h>

#include <scss/commission.h>

#include <shell/forms.h>

namespace kd::schemes::scss {

frmViewSCSSInce::frmViewSCSSInce(QWidget* parent)
    : ui::PassedIncentiveWindow(passedAccounts(),
                                {.caption = "Senior Citizen Agent Incentive",
                                 .objectName = "frmViewSCSSInce",
                                 .closeText = "       &Close"},
                                parent) {}

frmViewSCSSInce* showScssIncentiveView() {
    auto* view = new frmViewSCSSInce;
    // Added to the shell before the pointer is returned.
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::scss
