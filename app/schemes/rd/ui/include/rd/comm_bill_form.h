#pragma once
// "RD Commission Bill" (frmPrRdCommBill): the lots of a range of lot dates,
// of a branch and deposit mode, one grid line per lot and schedule number,
// the bill's totals, the TDS on its commission at a rate the user may change,
// and the grand total; OK prints the bill (1163) to the preview.

#include <rd/comm_bill.h>

#include <ui/rptparams.h>

namespace kd::schemes::rd {

namespace commbill {
// The form's values, by the names of its controls.
inline constexpr const char* BillDate = "mhdBillDate";
inline constexpr const char* From = "mhdFrom";
inline constexpr const char* Upto = "mhdUpto";
inline constexpr const char* Branch = "QDBBranch";
inline constexpr const char* DepositMode = "optDepositMode";
inline constexpr const char* Grid = "GrdCommBill";
inline constexpr const char* TotPassBook = "lblTotPassBook";
inline constexpr const char* TotDepoAmt = "lblTotDepoAmt";
inline constexpr const char* TotComm = "lblTotComm";
inline constexpr const char* NetDepoAmt = "lblNetDepoAmt";
inline constexpr const char* Panelty = "lblPanelty";
inline constexpr const char* Rebate = "lblRebate";
inline constexpr const char* TDSRate = "mhrTDSRate";
inline constexpr const char* TDS = "lblTDS";
inline constexpr const char* GrandTotal = "lblGt";
// The deposit modes, in their order.
inline constexpr const char* ModeAll = "&All";
inline constexpr const char* ModeCash = "&Cash";
inline constexpr const char* ModeCheque = "C&heque";
}  // namespace commbill

// Made at each opening: the range starts on today's quarter, the TDS rate on
// the one in force today.
ui::RptFormDesc commBillFormDesc();
// Prints the bill the form's values ask for.
void startCommBill(ui::RptRequest& request);

}  // namespace kd::schemes::rd
