#pragma once
// frmVMISMat ("MIS Maturity View"): the agency's closed MIS accounts
// (matured, closed early, closed on the holder's death) with the closing
// date and amount. Zoom opens the maturity form (frmMISMat, by its name) on
// the row's account, where the closing is taken back; the view waits for it
// and reads its list again.

#include <ui/browseview.h>

class QWidget;

namespace kd::schemes::mis {

ui::BrowseDesc misMaturityViewDesc();
// The view, its grid SSDBGMatInfo.
ui::BrowseWindow* newMISMaturityView(QWidget* parent = nullptr);

}  // namespace kd::schemes::mis
