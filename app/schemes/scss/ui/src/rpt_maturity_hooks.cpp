/*
 * Fills three slots of the shared SCSS list-report hooks with factories, through a reference so
 * the change outlives the call; each factory call builds a new report.
 */
#include <scss/rpt_maturity_hooks.h>

#include <scss/rpt_interest_due.h>
#include <scss/rpt_maturity_detail.h>
#include <scss/rpt_maturity_letter.h>

#include <memory>

namespace kd::schemes::scss {

void installScssMaturityReports()
{
    SCSSListReportHooks& h = scssListReportHooks();
    h.mat = [] { return SCSSRptPtr(std::make_shared<clsPrSCSSMat>()); };
    h.matIntimation = [] { return SCSSRptPtr(std::make_shared<clsPrSCSSMatInti>()); };
    h.intDueList = [] { return SCSSRptPtr(std::make_shared<clsPrSCSSDueIntList>()); };
}

}  // namespace kd::schemes::scss
