#pragma once
// The nominees of SCSS accounts (1459), account by account, accounts of
// every status and nominations current and ended alike; and its parameter
// form "frmPrSCSSNominee" (caption "Senior Citizen Nominees"): every holder,
// or one holder of an SCSS account.

#include <scss/rpt_frame.h>

#include <ui/rpt_nominee.h>

namespace kd::schemes::scss {

class clsPrSCSSNominee : public ui::clsNomineeListRpt<clsSCSSRpt> {
public:
    clsPrSCSSNominee();
};

ui::RptFormDesc scssNomineeFormDesc();
// Reports > SCSS > Nomination Details: a new form each time, with one report for its opening.
void openScssNomineeForm();

}  // namespace kd::schemes::scss
