#pragma once
// The parameter form of the NSC/KVP nomination report (1101): a subscriber,
// then one of the subscriber's purchases. The report class itself comes with
// the scheme's reports; until it is installed in nomination(), Ok says the
// report is not yet available.

#include <ui/rptparams.h>

#include <cstdint>
#include <functional>

namespace kd::schemes::nsckvp {

struct NKReportHooks {
    // clsPrNKINomination: prints the nominees of purchase `transSno` of
    // subscriber `indvSno` through request.print.
    std::function<void(ui::RptRequest& request, std::int32_t indvSno, std::int32_t transSno)> nomination;
};
NKReportHooks& nkReportHooks();

ui::RptFormDesc nominationFormDesc();
void startNomination(ui::RptRequest& request);
// Reports > NSC / KVP > Nomination Detail: a new form each time.
void openNominationForm();

}  // namespace kd::schemes::nsckvp
