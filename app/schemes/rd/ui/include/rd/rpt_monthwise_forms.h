#pragma once
// The parameter forms of the RD month-wise prints: the month-wise account
// lists (frmPrRDMWAcnt; its commission certificate comes later) and the
// period-wise status of ticked accounts (frmPrRDMWSts; its ledger card comes
// later).

#include <rd/rpt_forms_bills.h>

#include <shell/forms.h>
#include <ui/rptparams.h>

#include <functional>
#include <string>

namespace kd::rd {

ui::RptFormDesc RDMonthWiseAcntForm();
// OK of the month-wise form: the list the values ask for, on the number it
// prints (1165; 1166 for a month in which no account was passed; 1167).
void RDMonthWiseAcntPrint(ui::RptRequest& request);

ui::RptFormDesc RDPerWiseStsForm();
void RDPerWiseStsPrint(ui::RptRequest& request);

// The commands whose windows come later say so.
void RDCommissionCertificateNotYet();
void RDLedgerCardNotYet();

void registerReportFormsMonthWise(const shell::FormRegistrar& reg);

}  // namespace kd::rd
