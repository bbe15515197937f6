#pragma once
// The options of the maturity due list across schemes: individual-wise,
// family-wise or on one maturity date, a range of maturity dates and whether
// addresses print. The window stays open for further runs.

#include <ui/rptparams.h>

namespace kd::crossscheme {

class CrptMaturityIndvWise;

namespace matlist {
inline constexpr const char* Mode = "Mode";
inline constexpr const char* IndvWise = "Individual Wise";
inline constexpr const char* FmlyWise = "Family Wise";
inline constexpr const char* MatDateWise = "Maturity Date Wise";
inline constexpr const char* Individual = "Individual";
inline constexpr const char* Family = "Family";
inline constexpr const char* MatDate = "MatDate";
inline constexpr const char* DateFrom = "DateFrom";
inline constexpr const char* DateUpto = "DateUpto";
inline constexpr const char* PrintAddress = "PrintAddress";
}  // namespace matlist

ui::RptFormDesc matListIndvWiseFormDesc();
// The report as the values set it; a value left in a hidden selector is Null.
void setMatListOptions(CrptMaturityIndvWise& report, const ui::RptParamValues& values);
void startMatListIndvWise(ui::RptRequest& request);
ui::frmRptParams* openMatListIndvWise();

}  // namespace kd::crossscheme
