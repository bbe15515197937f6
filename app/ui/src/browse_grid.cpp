// The list view's grid and the totals line under it.

#include "browse_common.h"

#include <ui/list_cell_paint.h>

namespace kd::ui {

// ---- the grid and its totals line -------------------------------------------------

BrowseGrid::BrowseGrid(QWidget* parent) : QTableView(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new ListCellDelegate(this));
    widgets::goUiHelper().GridSetup(this);
    setWordWrap(false);
    setTabKeyNavigation(false);
}

int BrowseGrid::rowCount() const { return model() ? model()->rowCount() : 0; }

int BrowseGrid::currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

std::optional<BrowseCell> BrowseGrid::item(int row, int column) const
{
    if (!model()) return std::nullopt;
    const QModelIndex i = model()->index(row, column);
    if (!i.isValid()) return std::nullopt;
    const QVariant tick = i.data(Qt::CheckStateRole);
    return BrowseCell{i.data(Qt::DisplayRole).toString(), tick.isValid() ? tick.value<Qt::CheckState>() : Qt::Unchecked};
}

void BrowseGrid::setCurrentCell(int row, int column)
{
    if (!model()) return;
    const QModelIndex i = model()->index(row, column);
    if (i.isValid()) setCurrentIndex(i);
}

BrowseTotals::BrowseTotals(BrowseGrid* grid, BrowseModel* model, QWidget* parent)
    : QWidget(parent), grid_(grid), model_(model)
{
    setObjectName("lblTotals");
    auto repaint = [this] { update(); };
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, repaint);
    connect(grid_->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaint);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
    connect(model_, &BrowseModel::reloaded, this, repaint);
}

QString BrowseTotals::text(int column) const { return model_->totalText(column); }

QRect BrowseTotals::cellRect(int column) const
{
    const QHeaderView* h = grid_->horizontalHeader();
    if (column < 0 || column >= model_->columnCount() || h->isSectionHidden(column)) return {};
    // Columns sit where the grid's viewport puts them, scrolled or not.
    const int dx = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    return {dx + h->sectionViewportPosition(column) + 3, 0, h->sectionSize(column) - 6, height()};
}

QSize BrowseTotals::sizeHint() const { return {100, fontMetrics().height() + 6}; }

void BrowseTotals::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QHeaderView* h = grid_->horizontalHeader();
    // Nothing under the vertical scroll bar or left of the grid's columns.
    const int dx = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    p.setClipRect(QRect(dx, 0, grid_->viewport()->width(), height()));
    bool labelled = false;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (h->isSectionHidden(c)) continue;
        const QRect r = cellRect(c);
        if (model_->isTotalled(c)) {
            const dao::QueryColumn& col = model_->desc().query.columns[static_cast<std::size_t>(c)];
            const Qt::Alignment across = col.align == dao::ColumnAlign::Auto ? Qt::AlignRight : columnAlignment(col);
            // "…" until the window has counted the reading: painting never waits on the whole list.
            p.drawText(r, across | Qt::AlignVCenter, model_->totalsKnown() ? text(c) : QStringLiteral("…"));
        } else if (!labelled) {
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, tr("Total"));
        }
        labelled = true;
    }
}

}  // namespace kd::ui
