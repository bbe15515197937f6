/*
 * Shows commission over the accounts that passedAccounts() describes; the shared base window does
 * the work and only the caption, names and opening choice are set here.
 */
#include <mis/commission_view.h>

#include <mis/commission.h>

#include <shell/forms.h>

namespace kd::schemes::mis {

frmVMISComm::frmVMISComm(QWidget* parent)
    : ui::PassedCommissionWindow(passedAccounts(),
                                 {.caption = "MIS Commission View",
                                  .objectName = "frmVMISComm",
                                  .gridName = "ssdbgMISCommission",
                                  // Opens financial-year-wise, the first button of its panel.
                                  .openingKind = 3},
                                 parent) {}

frmVMISComm* showMisCommissionView() {
    auto* view = new frmVMISComm;
    // The view joins the shell before its pointer is returned, so callers need not add it.
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::mis
