#pragma once
// The TDS window: the yearly summary rebuilt into a work table of its own
// when it opens, listed read-only with a range of years and the totals.

#include <ui/browseview.h>

namespace kd::commission {

// The window over a summary already rebuilt into `table`.
ui::BrowseDesc tdsWindowDesc(const std::string& table);
// Rebuilds the summary and opens the window; the work table goes with it.
ui::BrowseWindow* newTdsWindow(QWidget* parent = nullptr);

}  // namespace kd::commission
