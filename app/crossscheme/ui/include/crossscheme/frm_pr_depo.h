#pragma once
// "SB - 103 Deposit Form" (frmPrDepo): the deposits of one scheme and day
// (for RD the day's ASLAAS-6 form groups, of one branch or all) ticked and
// printed as SB-103 slips. SB and RD print here (1474); the other schemes'
// slip (1282) is asked of the deposit-slip printout. Ticks of rows still
// listed survive a re-listing, so a date typed just before OK loses none.

#include <ui/rptparams.h>

namespace kd::crossscheme {

inline constexpr const char* kDepoScheme = "Scheme";
inline constexpr const char* kDepoDate = "mhdTranDate";
inline constexpr const char* kDepoSubscriber = "QDBSubscriber";
inline constexpr const char* kDepoBranch = "QDBBranch";
inline constexpr const char* kDepoPrintBal = "chkPrintBal";
inline constexpr const char* kDepoGrid = "grdTran";
inline constexpr const char* kDepoRDGrid = "grdRDTran";
inline constexpr std::int16_t kRptDepoSlip = 1282;

ui::RptFormDesc depoFormDesc();
void startFormDepo(ui::RptRequest& request);
void openFormDepo();

}  // namespace kd::crossscheme
