#pragma once
// "SB - 7 Withdrawal Form" (frmPrWdrl): the payouts of one scheme, kind and
// day, optionally of one client, ticked and printed as SB-7 forms (1281).
// The form stays open after printing, its ticks with it.

#include <ui/rptparams.h>

namespace kd::crossscheme {

inline constexpr const char* kWdrlScheme = "Scheme";
inline constexpr const char* kWdrlKind = "TrnType";
inline constexpr const char* kWdrlDate = "mhdTranDate";
inline constexpr const char* kWdrlSubscriber = "QDBSubscriber";
inline constexpr const char* kWdrlGrid = "grdTran";

ui::RptFormDesc wdrlFormDesc();
void startFormWdrl(ui::RptRequest& request);
void openFormWdrl();

}  // namespace kd::crossscheme
