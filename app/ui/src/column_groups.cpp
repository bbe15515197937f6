/*
 * Draws a row of captions above a table grid, each spanning the columns of its group. The
 * constructor turns the column names of each group into index pairs, once; nothing else about the
 * layout is stored. groupRect works out the pixels from the live horizontal header each time, so
 * paintEvent follows resizing, hiding and scrolling as long as something triggers a repaint. The
 * connections made in the constructor do that.
 */
#include <ui/column_groups.h>

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

namespace kd::ui {

BrowseGroupHeader::BrowseGroupHeader(QTableView* grid, const std::vector<BrowseColumnGroup>& groups,
                                     const std::vector<std::string>& columns, QWidget* parent)
    : QWidget(parent), grid_(grid)
{
    setObjectName("lblColumnGroups");
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto indexOf = [&columns](const std::string& name) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == name) return static_cast<int>(i);
        return -1;
    };
    for (const BrowseColumnGroup& g : groups) {
        // A group without a last column covers its first one alone: first "Qty" at index 3 and an
        // empty last give the span 3 to 3.
        Span s{QString::fromStdString(g.caption), indexOf(g.first), indexOf(g.last.empty() ? g.first : g.last)};
        // One unknown name voids the whole span; groupRect then returns an empty rectangle and
        // paintEvent passes the group over.
        if (s.first < 0 || s.last < 0) s.first = s.last = -1;
        if (s.first > s.last) std::swap(s.first, s.last);
        spans_.push_back(std::move(s));
    }
    // Scrolling or resizing the grid does not by itself repaint this separate widget, so the
    // captions would stay at their old places.
    auto repaint = [this] { update(); };
    QHeaderView* h = grid_->horizontalHeader();
    connect(h, &QHeaderView::sectionResized, this, repaint);
    connect(h, &QHeaderView::geometriesChanged, this, repaint);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QString BrowseGroupHeader::caption(int group) const
{
    return group >= 0 && group < groupCount() ? spans_[static_cast<std::size_t>(group)].caption : QString();
}

std::pair<int, int> BrowseGroupHeader::span(int group) const
{
    if (group < 0 || group >= groupCount()) return {-1, -1};
    const Span& s = spans_[static_cast<std::size_t>(group)];
    return {s.first, s.last};
}

QRect BrowseGroupHeader::groupRect(int group) const
{
    const auto [first, last] = span(group);
    if (first < 0) return {};
    const QHeaderView* h = grid_->horizontalHeader();
    // Section positions count from the grid's viewport, which may start further right than this
    // widget; dx shifts them into its own coordinates.
    const int dx = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    QRect r;
    // The bound on count() matters while the model has fewer columns than the list given to the
    // constructor.
    for (int c = first; c <= last && c < h->count(); ++c) {
        if (h->isSectionHidden(c)) continue;
        r |= QRect(dx + h->sectionViewportPosition(c), 0, h->sectionSize(c), height());
    }
    return r;
}

QSize BrowseGroupHeader::sizeHint() const { return {100, fontMetrics().height() + 6}; }

void BrowseGroupHeader::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int dx = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    const QRect visible(dx, 0, grid_->viewport()->width(), height());
    p.setClipRect(visible);
    QStyleOptionHeader o;
    o.initFrom(this);
    o.textAlignment = Qt::AlignCenter;
    for (int g = 0; g < groupCount(); ++g) {
        // A group partly scrolled away keeps its caption on the part in view.
        const QRect r = groupRect(g).intersected(visible);
        if (r.isEmpty()) continue;
        o.rect = r;
        o.text = caption(g);
        style()->drawControl(QStyle::CE_Header, &o, &p, this);
    }
}

}  // namespace kd::ui
