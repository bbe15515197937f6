// The chart viewer's elements under the mouse and the keys: picked, shown in
// the property sheet, dragged and nudged to a new place.

#include <charts/frm_vu_chart.h>

#include <charts/chart_drawing.h>
#include <charts/frm_chrt_prop.h>
#include <charts/interaction.h>
#include <charts/vocabulary.h>

#include "viewer_pixels.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarSet>
#include <QXYSeries>
#include <QChart>
#include <QEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLegend>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kd::charts {

namespace {

// The axis part under a scene point outside the plot: an axis title by its
// text, else the axis line (a few pixels off the plot's edge) or its labels
// beyond. The chart itself when none.
int viewerAxisElementAt(const QGraphicsScene& scene, const QChart& chart, QPointF at)
{
    // Maps an axis to its line's element number; the callers below count on the title being that
    // number plus 1 and the labels plus 2.
    const auto base = [](const QAbstractAxis* a) {
        if (a->orientation() == Qt::Horizontal) return int(ElXAxis);
        return a->alignment() == Qt::AlignRight ? int(ElSecYAxis) : int(ElYAxis);
    };
    const QList<QAbstractAxis*> axes = chart.axes();
    // Titles come first because their items also lie outside the plot, where the distance test
    // further down would take them for labels.
    for (QGraphicsItem* it : scene.items(at))
        if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(it))
            for (const QAbstractAxis* a : axes)
                if (a->isTitleVisible() && !a->titleText().isEmpty() && text->toPlainText() == a->titleText())
                    return base(a) + 1;
    constexpr double kAxisLinePixels = 4.0;
    const QPointF p = chart.mapFromScene(at);
    const QRectF plot = chart.plotArea();
    for (const QAbstractAxis* a : axes) {
        if (!a->isVisible()) continue;
        const int el = base(a);
        // Stays at -1 unless the point lies straight out from this axis's side of the plot, so a
        // corner point matches no axis and ends as ElChart. With the plot's bottom at 300, a point
        // at y 303 gives 3 and picks the axis line; y 310 gives 10 and picks the labels.
        double off = -1;
        if (el == ElXAxis && p.x() >= plot.left() && p.x() <= plot.right() && p.y() > plot.bottom())
            off = p.y() - plot.bottom();
        else if (el == ElYAxis && p.y() >= plot.top() && p.y() <= plot.bottom() && p.x() < plot.left())
            off = plot.left() - p.x();
        else if (el == ElSecYAxis && p.y() >= plot.top() && p.y() <= plot.bottom() && p.x() > plot.right())
            off = p.x() - plot.right();
        if (off < 0) continue;
        return off <= kAxisLinePixels ? el : el + 2;
    }
    return ElChart;
}

}  // namespace

// Opens the sheet on first use and afterwards only turns the open one to the element. sheet_ being
// null is the sign, here and in the other methods, that no sheet is open.
void frmVuChart::showProperties(int element, int seriesNo)
{
    if (!sheet_) {
        // The sheet starts from a snapshot, so its edits reach copy_ only through the apply signal
        // connected below.
        sheet_ = new frmChrtProp(this, copy_.snapshot(), size_);
        sheet_->setAttribute(Qt::WA_DeleteOnClose);
        connect(sheet_, &frmChrtProp::ApplyChngsToChrt, this, [this] {
            copy_.apply(sheet_->definition());
            // The name box and the type list show what the sheet wrote.
            showLoaded();
        });
        // The sheet deletes itself on close, so the pointer has to be dropped here or later calls
        // would use a dead object.
        connect(sheet_, &frmChrtProp::EndForm, this, [this] { sheet_ = nullptr; });
        sheet_->SetTab(element, seriesNo);
        if (isModal()) sheet_->setWindowModality(Qt::WindowModal);
        sheet_->show();
        return;
    }
    sheet_->SetTab(element, seriesNo);
    sheet_->raise();
}

// Takes the rectangle in twips with Y upwards, so rect.top() carries the lower edge and
// rect.bottom() the upper one. Both drags and nudges end here.
void frmVuChart::elementMoved(int element, const QRectF& rect)
{
    if (!initialised_) return;
    // The size is read again before storing, because the location is stored along with the chart
    // size it belongs to.
    size_ = viewSize();
    storeElementLocation(copy_.edit(), element, RectTwips{rect.left(), rect.top(), rect.right(), rect.bottom()},
                         size_);
    // An open sheet holds its own definition, which a later apply hands back to copy_, so it has
    // to learn the new place too.
    if (sheet_) sheet_->mirrorLocation(element, rect, size_);
    redraw();
}

void frmVuChart::hint(const QString& first, const QString& second)
{
    panel1_->setText(first);
    panel2_->setText(second);
}

QString frmVuChart::statusText(int panel) const { return (panel == 1 ? panel1_ : panel2_)->text(); }

// Reads the element's place from the drawn scene and returns it in twips measured from the chart's
// bottom left, the form that elementMoved and draggedRect work in. Empty when there is no scene or
// nothing drawn for the element.
std::optional<QRectF> frmVuChart::elementRect(int element) const
{
    if (!view_->scene()) return std::nullopt;
    QRectF px;
    for (QGraphicsItem* it : view_->scene()->items()) {
        // The plot is found through the chart's plot area, while other elements are found by the
        // number kept in their item's data slot 0.
        if (element == ElPlot) {
            if (auto* chart = dynamic_cast<QChart*>(it)) px = chart->mapRectToScene(chart->plotArea());
        } else if (it->data(0).toInt() == element && !dynamic_cast<QGraphicsSimpleTextItem*>(it) &&
                   !dynamic_cast<QChart*>(it)) {
            px = it->mapRectToScene(it->boundingRect());
        }
        // A match without width and height does not end the search; a later item may still give a
        // real rectangle.
        if (!px.isNull()) break;
    }
    if (px.isNull()) return std::nullopt;
    const double h = size_.height;
    // Top and bottom swap roles as Y is turned over. At 10 twips to a pixel and a height of 6000,
    // an item from pixel 100 to 150 becomes 4500 to 5000.
    return QRectF(QPointF(px.left() * kViewerTwipsPerPixel, h - px.bottom() * kViewerTwipsPerPixel),
                  QPointF(px.right() * kViewerTwipsPerPixel, h - px.top() * kViewerTwipsPerPixel));
}

std::optional<std::uint32_t> frmVuChart::seriesColour(int number) const
{
    if (!view_->scene()) return std::nullopt;
    const auto stored = [](const QColor& c) { return rgbColour(c.red(), c.green(), c.blue()); };
    for (QGraphicsItem* it : view_->scene()->items()) {
        auto* chart = dynamic_cast<QChart*>(it);
        if (!chart) continue;
        for (QAbstractSeries* s : chart->series()) {
            // One bar series can hold several of the chart's series as bar sets, so the number is
            // looked up on each set; for other kinds it sits on the series object itself.
            if (auto* bars = qobject_cast<QAbstractBarSeries*>(s)) {
                for (QBarSet* set : bars->barSets())
                    if (set->property("kdSeries").toInt() == number) return stored(set->color());
            } else if (s->property("kdSeries").toInt() == number) {
                if (auto* area = qobject_cast<QAreaSeries*>(s)) return stored(area->color());
                if (auto* line = qobject_cast<QXYSeries*>(s)) return stored(line->color());
            }
        }
    }
    return std::nullopt;
}

void frmVuChart::elementSelected(int element, int seriesNo)
{
    selected_ = element;
    // Outside ElSeries the series number is forced to 0, so no number from an earlier selection
    // lingers.
    selectedSeries_ = element == ElSeries ? seriesNo : 0;
    panel1_->setText(QString::fromStdString(selectedElementText(element)));
    panel2_->clear();
    if (element >= ElPlot && element <= ElLegend)
        if (const auto r = elementRect(element))
            panel2_->setText(QString::fromStdString(elementRectText({r->left(), r->top(), r->right(), r->bottom()})));
    if (sheet_ && element != 0) sheet_->SetTab(element, seriesNo);
}

void frmVuChart::elementActivated(int element, int seriesNo)
{
    // One sheet at a time; the open one keeps its element.
    if (sheet_) return;
    showProperties(element, seriesNo);
}

// Turns a mouse movement in pixels into the moved rectangle in twips. A null rectangle means there
// is nothing to store or draw: no drag is running, the mouse has not moved, or the edges stop the
// move entirely.
QRectF frmVuChart::draggedRect(QPointF delta) const
{
    if (!dragFrom_ || delta.isNull()) return {};
    // Pixels down are twips up; the element stops at the chart's edges.
    double dx = delta.x() * kViewerTwipsPerPixel, dy = -delta.y() * kViewerTwipsPerPixel;
    const QRectF& r = *dragFrom_;
    // With the left edge at 300, a pull of -500 is cut to -300. The min and max with 0 keep the
    // limits in order, as std::clamp requires, even for an element already over an edge: at left
    // -50 it can go no further left but can still come back.
    dx = std::clamp(dx, std::min(0.0, -r.left()), std::max(0.0, size_.width - r.right()));
    dy = std::clamp(dy, std::min(0.0, -r.top()), std::max(0.0, size_.height - r.bottom()));
    if (dx == 0 && dy == 0) return {};
    return r.translated(dx, dy);
}

// Moves the selected element one step and returns true only if it moved. The step starts from the
// drawn rectangle, so an element that is not in the scene cannot be nudged.
bool frmVuChart::nudgeSelected(int key, Qt::KeyboardModifiers modifiers)
{
    if (selected_ < ElPlot || selected_ > ElLegend) return false;
    const std::optional<QRectF> r = elementRect(selected_);
    if (!r) return false;
    // The comparison is exact: Shift and Ctrl together, or either with Alt, count as no modifier.
    const int flags = modifiers == Qt::ShiftModifier ? kShiftFlag : modifiers == Qt::ControlModifier ? kCtrlFlag : 0;
    int code = 0;
    switch (key) {
    case Qt::Key_Left: code = int(ArrowKey::Left); break;
    case Qt::Key_Up: code = int(ArrowKey::Up); break;
    case Qt::Key_Right: code = int(ArrowKey::Right); break;
    case Qt::Key_Down: code = int(ArrowKey::Down); break;
    default: return false;
    }
    RectTwips rect{r->left(), r->top(), r->right(), r->bottom()};
    if (!NudgeElmntRect(rect, code, flags, size_)) return false;
    const int element = selected_;
    // Store and redraw come first, so that the selection after them shows the rectangle as newly
    // drawn.
    elementMoved(element, QRectF(QPointF(rect.minX, rect.minY), QPointF(rect.maxX, rect.maxY)));
    elementSelected(element);
    return true;
}

bool frmVuChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport()) return viewportEvent(event);
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        const int k = ke->key();
        if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down) {
            // The mask drops the keypad flag that some platforms set on arrow keys; left in, it
            // would defeat the exact comparison in nudgeSelected.
            nudgeSelected(k, ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
            // Arrow keys are swallowed even when nothing moved, otherwise the view would take them
            // for scrolling.
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        const QVariant text = watched->property("kdHint");
        if (text.isValid()) {
            const bool rows = watched->property("kdHintRows").toBool();
            hint(text.toString(),
                 rows ? QStringLiteral("Total Rows = %1").arg(shown_ ? shown_->dataPointCount() : 0) : QString());
        }
    } else if (event->type() == QEvent::FocusOut && (watched->property("kdHint").isValid() || watched == view_)) {
        hint({});
    }
    return QDialog::eventFilter(watched, event);
}

// Watches the mouse and resizes but returns false throughout, so the view and the chart still get
// each event.
bool frmVuChart::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize && initialised_) {
        // The filter runs before the view has handled the resize, so the redraw waits for the
        // event loop.
        QTimer::singleShot(0, this, [this] { redraw(); });
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        viewportMouseMoved(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonPress && view_->scene()) {
        viewportPressed(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonRelease && view_->scene()) {
        viewportReleased(static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonDblClick && view_->scene()) {
        const auto* me = static_cast<QMouseEvent*>(event);
        // The chart hears the double click first: a series it hits
        // activates itself and takes this one back.
        pendingActivation_ = elementAt(view_->mapToScene(me->pos()));
        QTimer::singleShot(0, this, [this] {
            if (!pendingActivation_) return;
            // The value is copied out and cleared before activation, so one double click activates
            // at most once.
            const auto [el, series] = *pendingActivation_;
            pendingActivation_.reset();
            elementActivated(el, series);
        });
        return false;
    }
    return false;
}

// The element under `at` (scene coordinates), with the series when it is one.
std::pair<int, int> frmVuChart::elementAt(const QPointF& at) const
{
    int series = 0;
    // Items come topmost first, so a numbered element lying over the chart wins over the plot or
    // axis beneath it. Items without a number read as 0 and are passed over.
    for (QGraphicsItem* it : view_->scene()->items(at)) {
        if (auto* chart = dynamic_cast<QChart*>(it)) {
            const QPointF inChart = chart->mapFromScene(at);
            if (chart->plotArea().contains(inChart)) return std::make_pair(int(ElPlot), series);
            return std::make_pair(viewerAxisElementAt(*view_->scene(), *chart, at), series);
        }
        if (const int el = it->data(0).toInt(); el > 0) return std::make_pair(el, series);
    }
    return std::make_pair(int(ElChart), series);
}

void frmVuChart::viewportMouseMoved(const QMouseEvent* me)
{
    const QPointF at = view_->mapToScene(me->pos());
    // The mouse in the rectangles' coordinates: Y upwards from the bottom.
    view_->viewport()->setToolTip(QString::fromStdString(
        chartTooltipText(at.x() * kViewerTwipsPerPixel, at.y() * kViewerTwipsPerPixel, size_.height)));
    if (dragFrom_ && (me->buttons() & Qt::LeftButton) && view_->scene()) {
        // The element follows the mouse; only the release stores it.
        const QRectF to = draggedRect(at - view_->property("kdPressAt").toPointF());
        if (to != QRectF()) {
            // Goes back from the clamped twips to pixels, so the drawn element stops at the edges
            // just as the stored one will. Y changes sign again on the way.
            const QPointF shift((to.left() - dragFrom_->left()) / kViewerTwipsPerPixel,
                                (dragFrom_->top() - to.top()) / kViewerTwipsPerPixel);
            for (QGraphicsItem* it : view_->scene()->items()) {
                if (auto* chart = dynamic_cast<QChart*>(it); chart && selected_ == ElPlot) {
                    // The shift is applied to the area saved at the press, not to the current one,
                    // so successive mouse moves do not add up.
                    chart->setPlotArea(dragArea_.translated(shift));
                    break;
                }
                if (auto* legend = dynamic_cast<QLegend*>(it); legend && selected_ == ElLegend) {
                    legend->setGeometry(dragArea_.translated(shift));
                    break;
                }
            }
        }
    }
}

// A click selects the element under it; the plot or the legend starts a drag.
void frmVuChart::viewportPressed(const QMouseEvent* me)
{
    const QPointF at = view_->mapToScene(me->pos());
    const auto [el, series] = elementAt(at);
    elementSelected(el, series);
    // Kept as a property on the view; the move and release handlers measure the drag from this
    // point.
    view_->setProperty("kdPressAt", at);
    // The plot and the legend are moved here, not by the scene: the
    // chart keeps the mouse to itself over both.
    dragFrom_.reset();
    if ((el == ElPlot || el == ElLegend) && me->button() == Qt::LeftButton)
        for (QGraphicsItem* it : view_->scene()->items()) {
            if (auto* chart = dynamic_cast<QChart*>(it); chart && el == ElPlot) {
                // The start is kept twice: dragFrom_ in twips for clamping and storing, dragArea_
                // in the chart's own pixels for drawing the move.
                dragFrom_ = elementRect(ElPlot);
                dragArea_ = chart->plotArea();
                break;
            }
            if (auto* legend = dynamic_cast<QLegend*>(it); legend && el == ElLegend) {
                dragFrom_ = elementRect(ElLegend);
                dragArea_ = legend->geometry();
                break;
            }
        }
}

// The drag's end stores where the element went.
void frmVuChart::viewportReleased(const QMouseEvent* me)
{
    const QPointF at = view_->mapToScene(me->pos());
    const QPointF from = view_->property("kdPressAt").toPointF();
    if ((selected_ == ElPlot || selected_ == ElLegend) && dragFrom_) {
        const QRectF moved = draggedRect(at - from);
        // Cleared only after draggedRect, which needs it, and before the redraw, so that no drag
        // is running by then.
        dragFrom_.reset();
        if (moved != QRectF()) {
            const int el = selected_;
            elementMoved(el, moved);
            elementSelected(el);
        }
    } else if ((selected_ == ElTitle || selected_ == ElFootNote) && at != from) {
        const int el = selected_;
        // For the title and the footnote no drag rectangle is kept; their new place is read from
        // the item as it now lies in the scene.
        if (auto r = elementRect(el)) {
            // Dropped past an edge it is put back inside the chart,
            // where it can still be seen and picked up again.
            r->moveLeft(std::clamp(r->left(), 0.0, std::max(0.0, size_.width - r->width())));
            // An element 400 high in a chart of 5000, dropped at 4800, goes back to 4600. One
            // taller than the chart gets the range 0 to 0 and lands at 0.
            r->moveTop(std::clamp(r->top(), 0.0, std::max(0.0, size_.height - r->height())));
            elementMoved(el, *r);
            elementSelected(el);
        }
    }
}

}  // namespace kd::charts
