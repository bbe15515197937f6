#pragma once
// The RD deposits with an amount still to be collected from the holder,
// read-only: by deposit date and the RD filter panel, sorted by any marked
// columns.

#include <ui/browseview.h>

namespace kd::rd {

ui::BrowseDesc rdCollectionDueViewDesc();
ui::BrowseWindow* newRDCollectionDueView(QWidget* parent = nullptr);

}  // namespace kd::rd
