#pragma once
// frmVFDIntTran, "Interest Withdrawal View": the agency's TD accounts of
// every status by family and subscriber, then one account's interest
// drawings; Zoom on a drawing opens the drawing window on it (its Menu), and
// when that window is over the view shows the accounts again, read afresh.

#include <ui/browseview.h>

#include <cstdint>
#include <functional>

namespace kd::schemes::td {

// Opens a drawing (Tran_Idno, FD_IdNo) and calls `over` when its window is done.
using IntWdrlZoom = std::function<bool(std::int32_t tranId, std::int32_t fdId, ui::BrowseZoomOver over)>;

ui::BrowseDesc interestViewDesc(IntWdrlZoom zoom);

// The view over `zoom` (by default the drawing window frmFDIntTran).
ui::BrowseWindow* newInterestView(IntWdrlZoom zoom = {}, QWidget* parent = nullptr);

}  // namespace kd::schemes::td
