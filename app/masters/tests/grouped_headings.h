#pragma once
// What a grid's line of column groups shows, as the user reads it: each
// caption followed by the headings of the shown columns it is drawn over,
// found from where the caption and the headings are on screen.

#include <ui/column_groups.h>

#include <QHeaderView>
#include <QTableView>

#include <string>
#include <vector>

namespace kd::masters::testing {

// "caption: heading | heading" per group, in group order; a caption over
// no shown column ends at the colon.
inline std::vector<std::string> groupedHeadings(const ui::BrowseGroupHeader* line, const QTableView* grid)
{
    std::vector<std::string> out;
    if (!line || !grid) return out;
    const QHeaderView* h = grid->horizontalHeader();
    for (int g = 0; g < line->groupCount(); ++g) {
        std::string text = line->caption(g).toStdString() + ":";
        const QRect r = line->groupRect(g);
        if (!r.isEmpty()) {
            const int left = line->mapToGlobal(r.topLeft()).x();
            const int right = left + r.width();
            std::string sep = " ";
            for (int c = 0; c < h->count(); ++c) {
                if (h->isSectionHidden(c)) continue;
                const int x = h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(c), 0)).x();
                if (x < left || x + h->sectionSize(c) > right) continue;
                text += sep + grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
                sep = " | ";
            }
        }
        out.push_back(text);
    }
    return out;
}

// The line sits on the headings: its foot where they begin.
inline bool groupLineOnHeadings(const ui::BrowseGroupHeader* line, const QTableView* grid)
{
    if (!line || !grid || !line->isVisible()) return false;
    const int foot = line->mapToGlobal(QPoint(0, line->height())).y();
    const int headings = grid->horizontalHeader()->mapToGlobal(QPoint(0, 0)).y();
    return foot <= headings && foot > headings - 12;
}

}  // namespace kd::masters::testing
