/*
 * Opens the window of agents' commission on passed accounts; the shared base does the work, given
 * the scheme's accounts and captions.
 */
#include <scss/commission_view.h>

#include <scss/commission.h>

#include <shell/forms.h>

namespace kd::schemes::scss {

frmViewSCSSComm::frmViewSCSSComm(QWidget* parent)
    : ui::PassedCommissionWindow(passedAccounts(),
                                 {.caption = "Senior Citizen Scheme Agent Commission ",
                                  .objectName = "frmViewSCSSComm",
                                  .gridName = "ssdbgSCSSCommission"},
                                 parent) {}

frmViewSCSSComm* showScssCommissionView() {
    auto* view = new frmViewSCSSComm;
    // The shell takes the window in before the caller gets its pointer.
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::scss
