#pragma once
// The subscriber picker of the PPF report forms: only holders with a PPF
// account of this agency are offered (the agent bound in group mode).

#include <ui/rptparams.h>

#include <string>

namespace kd::schemes::ppf {

// Adds the picker as an account picker on the scheme file; its value is Indv_Sno.
ui::RptFormDesc& addPPFSubscriberPicker(ui::RptFormDesc& d, std::string name, std::string caption);

}  // namespace kd::schemes::ppf
