#pragma once
// The parameter forms of frmPrRDMWAcnt: the RD month-wise account lists
// (Menu 1) and the RD commission certificate of a month (Menu 2); the
// registration of the month-wise status window (frmPrRDMWSts,
// rd/monthwise_status_form.h) beside them.

#include <rd/rpt_forms_bills.h>

#include <shell/forms.h>
#include <ui/rptparams.h>

#include <functional>
#include <string>

namespace kd::schemes::rd {

ui::RptFormDesc RDMonthWiseAcntForm();
// OK of the month-wise form: the list the values ask for, on the number it
// prints (1165; 1166 for a month in which no account was passed; 1167).
void RDMonthWiseAcntPrint(ui::RptRequest& request);

// Menu 2: the month and year of the RD commission certificate (1173).
ui::RptFormDesc RDCommCertificateForm();
void RDCommCertificatePrint(ui::RptRequest& request);

void registerReportFormsMonthWise(const shell::FormRegistrar& reg);

}  // namespace kd::schemes::rd
