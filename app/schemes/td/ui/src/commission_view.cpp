#include <td/commission_view.h>

#include <td/td_commission.h>

#include <shell/forms.h>

namespace kd::schemes::td {

frmVFDComm::frmVFDComm(QWidget* parent)
    : ui::PassedCommissionWindow(passedAccounts(),
                                 {.caption = "FD Commission Detail",
                                  .objectName = "frmVFDComm",
                                  .gridName = "ssdbgFDCommission",
                                  .closeText = "     &Close",
                                  // The years of the agency's own accounts in group mode; accounts passed on
                                  // one day in no particular order.
                                  .spanOfOpenAgency = true,
                                  .orderTiesById = false},
                                 parent) {}

frmVFDComm* showFdCommissionView() {
    auto* view = new frmVFDComm;
    shell::addChild(view);
    return view;
}

}  // namespace kd::schemes::td
