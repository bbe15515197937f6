#pragma once
// What the PPF reports share: the subscriber picker of their forms (only
// holders with a PPF account of this agency are offered, the agent bound in
// group mode) and the way they print an amount.

#include <ui/rptparams.h>

#include <string>

namespace kd::schemes::ppf {

// Adds the picker as an account picker on the scheme file; its value is Indv_Sno.
ui::RptFormDesc& addPPFSubscriberPicker(ui::RptFormDesc& d, std::string name, std::string caption);

// An amount as the reports and their forms print it: in Indian grouping with two decimals.
std::string PPFReportAmount(dao::Currency amount);

}  // namespace kd::schemes::ppf
