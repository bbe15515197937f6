#pragma once
// The TDS window: the yearly summary rebuilt into a work table of its own
// when it opens, listed read-only with a range of years, sorted by the marked
// columns, with the totals; Print sends the rows listed to the preview as the
// TDS statement (1265) and the window stays open for another print.

#include <ui/browseview.h>

namespace kd::commission {

// The window over a summary already rebuilt into `table`.
ui::BrowseDesc tdsWindowDesc(const std::string& table);
// Rebuilds the summary and opens the window; the work table goes with it.
ui::BrowseWindow* newTdsWindow(QWidget* parent = nullptr);

}  // namespace kd::commission
