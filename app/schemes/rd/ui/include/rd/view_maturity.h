#pragma once
// The closed RD accounts (matured or closed early) with their closing date
// and amount; Zoom opens the maturity window on the account to change or
// take back its closing.

#include <ui/browseview.h>

namespace kd::schemes::rd {

// The accounts of status 3 and 4 by holder name, account, card and start date;
// in an agency group the current agency's alone.
ui::BrowseDesc rdMaturityViewDesc();

// A new view, filled.
ui::BrowseWindow* newRDMaturityView(QWidget* parent = nullptr);

}  // namespace kd::schemes::rd
