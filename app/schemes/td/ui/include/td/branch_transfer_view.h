#pragma once
// frmVFDBrTrOut ("FD Transferred A/c View"): the TD accounts moved to another
// branch, one row per transfer with the old and new branch and the day,
// narrowed by family or client (a client chosen wins); Zoom opens the
// transfer window on the row's account and the list is read again when
// that window closes.

#include <ui/browseview.h>

class QWidget;

namespace kd::schemes::td {

ui::BrowseDesc tdBranchTransferViewDesc();
ui::BrowseWindow* newTDBranchTransferView(QWidget* parent = nullptr);

}  // namespace kd::schemes::td
