#pragma once
// "Thanks Letter": the certificates bought or accounts opened in one scheme
// in a date range, for a client, a family or everybody, ticked for the
// letters (1287, printed through printHooks().thanksLetter).

#include <ui/rptparams.h>

namespace kd::crossscheme {

namespace tlform {
inline constexpr const char* FormName = "frmPrThanksLetter";
inline constexpr const char* Scheme = "Scheme";
inline constexpr const char* Wise = "optWise";
inline constexpr const char* IndvWise = "Subscriber Wise";
inline constexpr const char* FmlyWise = "Family Wise";
inline constexpr const char* Subscriber = "qdbSubscriber";
inline constexpr const char* Family = "qdbFamily";
inline constexpr const char* From = "mhdFrom";
inline constexpr const char* Upto = "mhdUpto";
inline constexpr const char* Grid = "grdAccounts";
inline constexpr std::int16_t ReportId = 1287;
}  // namespace tlform

ui::RptFormDesc thanksLetterFormDesc();
ui::frmRptParams* openThanksLetterForm();

}  // namespace kd::crossscheme
