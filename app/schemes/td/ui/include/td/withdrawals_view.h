#pragma once
// frmVFDMat: the closed time deposits of the open agency (matured, closed
// early, closed on the holder's death), narrowed to a family or to one
// subscriber (a subscriber chosen counts, whatever the family). Zoom opens
// the withdrawal window on the row's account, where its closing is taken
// back; the view waits for it and then reads its list again.

#include <ui/browseview.h>

#include <QWidget>

namespace kd::schemes::td {

// The view's description. `zoom` off: no Zoom.
ui::BrowseDesc tdWithdrawalsViewDesc(bool zoom = true);
// The view, its grid SSDBGMatInfo and its pickers qdbSubscriber and qdbFamily.
ui::BrowseWindow* newTDWithdrawalsView(QWidget* parent = nullptr);

}  // namespace kd::schemes::td
