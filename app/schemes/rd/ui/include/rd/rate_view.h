#pragma once
// The RD rate table of the rates file, read-only: one row a rate period.

#include <ui/browseview.h>

namespace kd::schemes::rd {

// The description the view shows (the rates file's RDIntRates, oldest first).
ui::BrowseDesc rdRateViewDesc();

// A new view, filled once: no filter, no zoom, no refresh.
ui::BrowseWindow* newRDRateView(QWidget* parent = nullptr);

}  // namespace kd::schemes::rd
