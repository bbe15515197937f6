#pragma once
// The nominees of TD accounts (1302), account by account, current and ended
// nominations alike; and its parameter form "frmPrFDNominee" (caption "FD
// Nominee Detail"): every holder, or one holder of a TD account.

#include <td/rpt_frame.h>

#include <ui/rpt_nominee.h>

namespace kd::schemes::td {

class clsPrFDNominee : public ui::clsNomineeListRpt<clsFDRpt> {
public:
    clsPrFDNominee();
};

ui::RptFormDesc fdNomineeFormDesc();
// The start of Ok for a new opening: one report for the opening, given the
// holder chosen before each run.
ui::RptStart fdNomineeStart();
// Reports > FD (TD) > Nomination Details: a new form each time.
void openFdNomineeForm();

}  // namespace kd::schemes::td
