/*
 * Fills three of the list report hooks with makers; each call of a maker builds a new report, so
 * no choices carry over from an earlier one.
 */
#include <mis/rpt_maturity_hooks.h>

#include <mis/rpt_interest_due.h>
#include <mis/rpt_maturity_detail.h>
#include <mis/rpt_maturity_letter.h>

#include <memory>

namespace kd::schemes::mis {

void installMisMaturityReports()
{
    MISListReportHooks& h = misListReportHooks();
    h.mat = [] { return MISRptPtr(std::make_shared<clsPrMISMat>()); };
    h.matIntimation = [] { return MISRptPtr(std::make_shared<clsPrMISMatInti>()); };
    h.intDueList = [] { return MISRptPtr(std::make_shared<clsPrMISDueIntList>()); };
}

}  // namespace kd::schemes::mis
