// The list view's grid and the totals line under it.

#include "browse_common.h"

#include <ui/list_cell_paint.h>

#include <QGuiApplication>
#include <QTimer>

namespace kd::ui {

namespace {

// A caption's size as the style measures it, for one font, style and sort mark.
struct HeadingKey {
    QString text;
    QString font;
    int dpi;
    const QStyle* style;
    QString styleName;
    bool sortMark;
    int elide;
    bool operator==(const HeadingKey&) const = default;
};

size_t qHash(const HeadingKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.dpi, k.style, k.styleName, k.sortMark, k.elide);
}

// The grid's heading measures its captions once a process. Qt forgets the
// heading's size with each new model, reading or resize and measures every
// caption again, several times over as a list window opens.
class BrowseHeading : public QHeaderView {
public:
    explicit BrowseHeading(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As the table's own heading is made.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QAbstractItemModel* m = model();
        if (!m) return QHeaderView::sectionSizeFromContents(logicalIndex);
        // A caption with its own size or an icon, or a style sheet's metrics: Qt's own way, each time.
        if (style()->inherits("QStyleSheetStyle") || m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
            m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        ensurePolished();
        // Naming a font is most of what a kept measure costs: the heading's own is named once.
        if (fontName_.isEmpty() || font() != namedFont_) {
            namedFont_ = font();
            fontName_ = namedFont_.key();
        }
        QString fontName = fontName_;
        if (const QVariant f = m->headerData(logicalIndex, orientation(), Qt::FontRole); f.canConvert<QFont>())
            fontName = f.value<QFont>().key();
        HeadingKey key{m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString(), fontName,
                       logicalDpiY(), style(), style()->name(), isSortIndicatorShown(), static_cast<int>(textElideMode())};
        static QHash<HeadingKey, QSize> measured;
        static const QCoreApplication* measuredFor = nullptr;
        if (measuredFor != QCoreApplication::instance()) {
            // Fonts added or taken away may change a caption's glyphs.
            measured.clear();
            measuredFor = QCoreApplication::instance();
            connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [] { measured.clear(); });
            connect(qApp, &QObject::destroyed, [] { measuredFor = nullptr; });
        }
        // A bound, not a policy: the captions of many windows.
        if (measured.size() > 1024) measured.clear();
        auto at = measured.find(key);
        if (at == measured.end()) at = measured.insert(std::move(key), QHeaderView::sectionSizeFromContents(logicalIndex));
        return *at;
    }

private:
    mutable QFont namedFont_;
    mutable QString fontName_;
};

}  // namespace

// ---- the grid and its totals line -------------------------------------------------

BrowseGrid::BrowseGrid(QWidget* parent) : QTableView(parent)
{
    setHorizontalHeader(new BrowseHeading(this));
    // A width the user gives a column stays through every reading.
    keepUserWidths(horizontalHeader());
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

QModelIndex BrowseGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (cursorAction == MoveEnd && (modifiers & Qt::ControlModifier) && model() && model()->canFetchMore({})) {
        if (auto* m = qobject_cast<BrowseModel*>(model())) m->fetchAll();
        else
            while (model()->canFetchMore({})) model()->fetchMore({});
    }
    return QTableView::moveCursor(cursorAction, modifiers);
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

namespace {
QFont totalsFont(const QWidget* w)
{
    QFont bold = w->font();
    bold.setBold(true);
    return bold;
}

Qt::Alignment totalAlignment(const BrowseModel* model, int column)
{
    const dao::QueryColumn& col = model->desc().query.columns[static_cast<std::size_t>(column)];
    return col.align == dao::ColumnAlign::Auto ? Qt::AlignRight : columnAlignment(col);
}

QString shownTotal(const BrowseTotals* t, const BrowseModel* model, int column)
{
    // "…" until the window has counted the reading: painting never waits on the whole list.
    return model->totalsKnown() ? t->text(column) : QStringLiteral("…");
}
}  // namespace

QRect BrowseTotals::textRect(int column) const
{
    QRect r = cellRect(column);
    if (r.isNull() || !model_->isTotalled(column)) return r;
    const int wide = QFontMetrics(totalsFont(this)).horizontalAdvance(shownTotal(this, model_, column));
    if (wide <= r.width()) return r;
    const Qt::Alignment across = totalAlignment(model_, column) & Qt::AlignHorizontal_Mask;
    if (across & Qt::AlignLeft) r.setWidth(wide);
    else if (across & Qt::AlignHCenter) r.adjust(-(wide - r.width() + 1) / 2, 0, (wide - r.width() + 1) / 2, 0);
    else r.setLeft(r.right() + 1 - wide);
    return r;
}

QSize BrowseTotals::sizeHint() const { return {100, fontMetrics().height() + 6}; }

void BrowseTotals::widenToTotals()
{
    widening_ = false;
    // A column the user is dragging narrower is widened when he lets go.
    if (!model_->totalsKnown() || QGuiApplication::mouseButtons() != Qt::NoButton) return;
    QHeaderView* h = grid_->horizontalHeader();
    const QFontMetrics fm(totalsFont(this));
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (h->isSectionHidden(c) || !model_->isTotalled(c) || sizedByUser(h, c)) continue;
        // The cell's own margins (cellRect) and a gap from the next total.
        const int wanted = fm.horizontalAdvance(text(c)) + 6 + fm.averageCharWidth();
        if (h->sectionSize(c) < wanted) h->resizeSection(c, wanted);
    }
}

QRect BrowseTotals::labelRect() const
{
    const QHeaderView* h = grid_->horizontalHeader();
    QRect room;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (model_->isTotalled(c)) break;
        if (!h->isSectionHidden(c)) room = room.isNull() ? cellRect(c) : room.united(cellRect(c));
    }
    return room;
}

void BrowseTotals::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(totalsFont(this));
    const QHeaderView* h = grid_->horizontalHeader();
    // Nothing under the vertical scroll bar or left of the grid's columns.
    const int dx = mapFromGlobal(grid_->viewport()->mapToGlobal(QPoint(0, 0))).x();
    p.setClipRect(QRect(dx, 0, grid_->viewport()->width(), height()));
    bool labelled = false;
    for (int c = 0; c < model_->columnCount(); ++c) {
        if (h->isSectionHidden(c)) continue;
        const QRect r = cellRect(c);
        if (model_->isTotalled(c)) {
            const QRect drawn = textRect(c);
            p.drawText(drawn, totalAlignment(model_, c) | Qt::AlignVCenter, shownTotal(this, model_, c));
            if (drawn != r && model_->totalsKnown() && !widening_) {
                widening_ = true;
                QTimer::singleShot(0, this, [this] { widenToTotals(); });
            }
        } else if (!labelled) {
            p.drawText(labelRect(), Qt::AlignLeft | Qt::AlignVCenter, tr("Total"));
        }
        labelled = true;
    }
}

}  // namespace kd::ui
