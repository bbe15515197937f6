#pragma once
// The nominees of MIS accounts (1352), account by account, accounts of
// every status and nominations current and ended alike; and its parameter
// form "frmPrMISNominee" (caption "MIS Nominee Detail"): every holder, or
// one holder of an MIS account.

#include <mis/rpt_frame.h>

#include <ui/rpt_nominee.h>

namespace kd::schemes::mis {

class clsPrMISNominee : public ui::clsNomineeListRpt<clsMISRpt> {
public:
    clsPrMISNominee();
};

ui::RptFormDesc misNomineeFormDesc();
// Reports > MIS > Nomination Details: a new form each time, with one report for its opening.
void openMisNomineeForm();

}  // namespace kd::schemes::mis
