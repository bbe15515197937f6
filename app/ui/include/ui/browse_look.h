#pragma once
// The names and texts a list view gives the kit's list window, and which of
// its fixed parts it shows, in one call: every view dresses the window the
// same few ways, so the dressing is a description too.

#include <QString>

namespace kd::ui {

class BrowseWindow;

// Each name or text left empty keeps what the window has already.
struct BrowseLook {
    QString window;   // the window's object name
    QString caption;  // its title
    QString grid;     // the list's grid
    QString panel;    // the frame of the filters (when there are filters)
    QString zoomName, zoomText;
    QString refreshName, refreshText;
    QString closeName, closeText;
    // A look filled once, or a panel that reads the list again by itself,
    // needs no Zoom or Refresh; a list where nothing adds up, no totals line.
    bool zoomShown = true;
    bool refreshShown = true;
    bool totalsShown = true;
};

// Applies `look` to `w`; returns `w`, for a view that makes and dresses its window in one go.
BrowseWindow* dressBrowse(BrowseWindow* w, const BrowseLook& look);

}  // namespace kd::ui
