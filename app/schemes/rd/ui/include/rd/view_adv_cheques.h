#pragma once
// The advance cheques held for RD accounts, read-only: one row a cheque, for
// a period of due dates, by option (waiting, deposited, all, each account's
// last), subscriber and account, with a right-click filter on one column.

#include <ui/browseview.h>

namespace kd::rd {

ui::BrowseDesc rdAdvChequeViewDesc();
ui::BrowseWindow* newRDAdvChequeView(QWidget* parent = nullptr);

}  // namespace kd::rd
