#pragma once
// The Reports > RD forms of the cheque-clearance bill, the branch transfers
// and the nomination details, each opened as a new modeless window.

#include <shell/forms.h>

#include <functional>
#include <string>

namespace kd::schemes::rd {

void registerReportFormsBills(const shell::FormRegistrar& reg);

}  // namespace kd::schemes::rd
