#pragma once
// frmVMISBrTrOut ("MIS Branch Transfer View"): the agency's MIS accounts
// moved to another branch, one row per transfer with the old and new branch
// and the day, narrowed by family or subscriber (a subscriber chosen wins).
// Zoom opens the branch transfer form (frmMISBrTrOut, by its name) on the
// row's account and the list is read again when that form is over.

#include <ui/browseview.h>

class QWidget;

namespace kd::schemes::mis {

ui::BrowseDesc misBranchTransferViewDesc();
// The view, its grid SSDBGAcStatus.
ui::BrowseWindow* newMISBranchTransferView(QWidget* parent = nullptr);

}  // namespace kd::schemes::mis
