#pragma once
// The running RD accounts with what each still owes on its withdrawal
// (0.00 for none); Zoom opens the withdrawal window on an account that owes.

#include <ui/browseview.h>

namespace kd::schemes::rd {

// The accounts of status 1 by holder name, account and card; in an agency
// group the current agency's alone.
ui::BrowseDesc rdWithdrawalViewDesc();

// A new view, filled.
ui::BrowseWindow* newRDWithdrawalView(QWidget* parent = nullptr);

}  // namespace kd::schemes::rd
