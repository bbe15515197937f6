#pragma once
// What a test reads off a list window: its rows' keys and texts.

#include <ui/browseview.h>

#include <string>
#include <vector>

namespace kd::masters::testing {

// The keys of every row, in the order listed.
inline std::vector<long> keys(ui::BrowseWindow& w)
{
    w.model()->fetchAll();
    std::vector<long> out;
    for (int r = 0; r < w.model()->rowCount(); ++r) out.push_back(static_cast<long>(w.model()->key(r).toLong()));
    return out;
}

// One row's texts as the grid shows them.
inline std::vector<std::string> rowTexts(ui::BrowseWindow& w, int r)
{
    std::vector<std::string> out;
    for (int c = 0; c < w.model()->columnCount(); ++c) out.push_back(w.grid()->item(r, c)->text().toStdString());
    return out;
}

// The shown cells of each row of `g` over `m` (every page read), " | "
// between them; hidden columns left out.
inline std::vector<std::string> shownRows(ui::BrowseGrid* g, ui::BrowseModel* m)
{
    m->fetchAll();
    std::vector<std::string> out;
    for (int r = 0; r < g->rowCount(); ++r) {
        std::string line;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!g->isColumnHidden(c)) line += (line.empty() ? "" : " | ") + g->item(r, c)->text().toStdString();
        out.push_back(line);
    }
    return out;
}

// The column headings of `m`, in order.
inline std::vector<std::string> headings(ui::BrowseModel* m)
{
    std::vector<std::string> out;
    for (int c = 0; c < m->columnCount(); ++c)
        out.push_back(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    return out;
}

}  // namespace kd::masters::testing
