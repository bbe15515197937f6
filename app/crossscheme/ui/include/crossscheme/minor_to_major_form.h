#pragma once
// "Minor To Major Conversion": the accounts of one scheme opened for a minor
// whose holder has come of age, listed for an on date and an age range, and
// printed (1290). Opened by Menu with 0 (print) or 1 (view only).

#include <ui/rptparams.h>

#include <cstdint>

namespace kd::crossscheme {

namespace mtmform {
inline constexpr const char* FormName = "frmMinorToMajorConv";
inline constexpr const char* OnDate = "MhdDate";
inline constexpr const char* Scheme = "optScheme";
inline constexpr const char* AgeFrom = "MhIntInputAgeFrom";
inline constexpr const char* AgeUpto = "MhIntInputAgeUpto";
inline constexpr const char* Grid = "SSDBGMnrsMjrs";
}  // namespace mtmform

ui::RptFormDesc minorToMajorFormDesc();
// Starts the list's report for the form's values (nothing when they are not whole).
void startMinorToMajor(ui::RptRequest& request);
// A new form on the main window; view only hides the printing buttons.
ui::frmRptParams* openMinorToMajorForm(std::uint8_t loadType);

}  // namespace kd::crossscheme
