#pragma once
// The parameter form of the RD month-wise account lists (frmPrRDMWAcnt; its
// commission certificate comes later); the registration of the month-wise
// status window (frmPrRDMWSts, rd/monthwise_status_form.h) beside it.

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

// The command whose window comes later says so.
void RDCommissionCertificateNotYet();

void registerReportFormsMonthWise(const shell::FormRegistrar& reg);

}  // namespace kd::schemes::rd
