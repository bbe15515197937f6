#pragma once
// The Reports > RD forms of the cheque-clearance bill, the branch transfers
// and the nomination details, each opened as a new modeless window.

#include <shell/forms.h>

#include <functional>
#include <string>

namespace kd::rd {

using RptFormRegistrar = std::function<void(const std::string&, shell::FormLauncher)>;
void registerReportFormsBills(const RptFormRegistrar& reg);

}  // namespace kd::rd
