#pragma once
// The options of the accounts-due-to-pass list: branch-wise, family-wise or
// for one subscriber, and the schemes it covers. The form stays open for
// further runs.

#include <ui/rptparams.h>

namespace kd::crossscheme {

class clsPrPassStatus;

namespace passstatus {
inline constexpr const char* Arrangement = "Arrangement";
inline constexpr const char* BranchWise = "Branch Wise";
inline constexpr const char* FamilyWise = "Family Wise";
inline constexpr const char* SubscriberWise = "Subscriber Wise";
inline constexpr const char* Branch = "Branch";
inline constexpr const char* Family = "Family";
inline constexpr const char* Subscriber = "Subscriber";
inline constexpr const char* SCSS = "SCSS";
inline constexpr const char* RD = "RD";
inline constexpr const char* PPF = "PPF";
inline constexpr const char* FD = "FD";
inline constexpr const char* MIS = "MIS";
}  // namespace passstatus

ui::RptFormDesc prPassStatusFormDesc();
// The report class as the values set it; only the picker of the chosen
// arrangement is read (the others are hidden and Null).
void setPassStatusOptions(clsPrPassStatus& report, const ui::RptParamValues& values);
void startPrPassStatus(ui::RptRequest& request);
// The form, modeless over the main window.
ui::frmRptParams* openPrPassStatus();

}  // namespace kd::crossscheme
