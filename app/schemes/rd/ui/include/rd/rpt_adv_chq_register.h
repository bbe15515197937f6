#pragma once
// The RD advance-cheque register (report 1177) and its form "RD Cheques Due
// Report" (frmPrRDAdvChqDue).

#include <rd/adv_chq_register.h>

#include <kd/data/databases.h>
#include <ui/rptclass.h>
#include <ui/rptparams.h>

#include <cstdint>
#include <string>

namespace kd::schemes::rd {

inline constexpr std::int16_t kRptRDAdvChqRegister = 1177;

class clsPrRDAdvChqRegister : public ui::clsSchemeRpt {
public:
    clsPrRDAdvChqRegister(const AdvChqRegisterFilter& filter, std::string heading, dao::Database db = gdbPos);
};

ui::RptFormDesc advChqRegisterFormDesc();
void printAdvChqRegister(ui::RptRequest& request);

}  // namespace kd::schemes::rd
