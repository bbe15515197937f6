/*
 * Fills three slots of the shared report hooks with factories that make a new report object at
 * each call, so installFdMaturityReports() must run before those slots are used.
 */
#include <td/rpt_maturity_hooks.h>

#include <td/rpt_interest_due.h>
#include <td/rpt_maturity_detail.h>
#include <td/rpt_maturity_letter.h>

#include <memory>

namespace kd::schemes::td {

void installFdMaturityReports()
{
    FDListReportHooks& h = fdListReportHooks();
    h.mat = [] { return FDRptPtr(std::make_shared<clsPrFDMat>()); };
    h.matIntimation = [] { return FDRptPtr(std::make_shared<clsPrFDMatInti>()); };
    h.intDueList = [] { return FDRptPtr(std::make_shared<clsPrFDIntDueList>()); };
}

}  // namespace kd::schemes::td
