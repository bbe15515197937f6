#pragma once
// One cell as a grid shows it, read the way a table widget's item is read,
// so a window's grids answer alike whatever kind of grid they are.

#include <QString>
#include <Qt>

namespace kd::ui {

struct BrowseCell {
    QString shown;
    Qt::CheckState check = Qt::Unchecked;  // a tick cell's tick
    QString text() const { return shown; }
    Qt::CheckState checkState() const { return check; }
};

}  // namespace kd::ui
