/*
 * Turns mouse events on the canvas into calls on the form's gesture, and draws the gesture's state
 * over the scene as marks. Each event's position is mapped from view pixels to scene twips and its
 * buttons and modifiers are recoded as gesture flags. When the gesture reports changed marks
 * through its view, the form calls drawPainterMarks, which deletes the old marks and builds new
 * ones. Without a form the mouse handlers do nothing; with a form but no gesture, a move still
 * marks the rulers.
 */
#include "section_paint_canvas.h"

#include <designer/layout_draw.h>
#include <designer/section_paint.h>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPen>

namespace kd::designer {

namespace {

// Marks are told from the items by this key in the scene items' data.
constexpr int spcMarkRole = 2;

void spcRect(QGraphicsScene& scene, const QRectF& r, const QPen& pen, const QBrush& brush)
{
    QGraphicsRectItem* i = scene.addRect(r, pen, brush);
    // The tag lets the next drawPainterMarks find and delete this mark; the height keeps it above
    // the picked label, which is raised to 1e5.
    i->setData(spcMarkRole, true);
    i->setZValue(1e6);
}

}  // namespace

int painterButtons(Qt::MouseButtons buttons)
{
    int b = 0;
    if (buttons & Qt::LeftButton) b |= gesture::Left;
    if (buttons & Qt::RightButton) b |= gesture::Right;
    if (buttons & Qt::MiddleButton) b |= gesture::Middle;
    return b;
}

int painterShift(Qt::KeyboardModifiers modifiers)
{
    int s = 0;
    if (modifiers & Qt::ShiftModifier) s |= gesture::Shift;
    if (modifiers & Qt::ControlModifier) s |= gesture::Ctrl;
    if (modifiers & Qt::AltModifier) s |= gesture::Alt;
    return s;
}

Qt::CursorShape painterCursorShape(PainterCursor shape)
{
    switch (shape) {
    case PainterCursor::SizeFDiag: return Qt::SizeFDiagCursor;
    case PainterCursor::SizeVer: return Qt::SizeVerCursor;
    case PainterCursor::SizeBDiag: return Qt::SizeBDiagCursor;
    case PainterCursor::SizeHor: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
    }
}

void drawPainterMarks(QGraphicsScene& scene, const PainterGesture& gesture, const PainterModel& model)
{
    // items() returns a list of its own, so removing items does not disturb the loop. removeItem
    // passes ownership to the caller, hence the delete.
    for (QGraphicsItem* i : scene.items())
        if (i->data(spcMarkRole).toBool()) {
            scene.removeItem(i);
            delete i;
        }
    // the label last pressed lies in front of the other items
    if (const std::optional<PainterKey> k = gesture.pickedLabel())
        for (QGraphicsItem* i : scene.items())
            if (!i->parentItem() && !i->data(1).toString().isEmpty() && i->data(0).toInt() == k->nFldSrNo)
                i->setZValue(1e5);
    if (const std::optional<PainterKey> k = gesture.dragBorder())
        if (const quillon::RptFieldPtr f = model.item(*k))
            spcRect(scene, QRectF(f->iFldXPos, f->iFldYPos, f->iFldXLen, f->iFldYLen), QPen(Qt::black, 0),
                    Qt::NoBrush);
    for (const QRectF& h : gesture.handles()) spcRect(scene, h, Qt::NoPen, QColor(64, 64, 64));
    for (const QRectF& h : gesture.lineEnds()) spcRect(scene, h, Qt::NoPen, QColor(Qt::black));
    if (gesture.bandShown()) spcRect(scene, gesture.band(), QPen(Qt::black, 0, Qt::DotLine), Qt::NoBrush);
}

SectionPaintCanvas::SectionPaintCanvas(frmRptSectionPaint* form, QWidget* parent) : QGraphicsView(parent), form_(form)
{
    // Without tracking, moves arrive only while a button is down, and the rulers would not follow
    // a free pointer.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt centres a scene smaller than its view by default, which would move the section's origin
    // away from the corner.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransform(QTransform::fromScale(1.0 / kLayoutTwipsPerPixel, 1.0 / kLayoutTwipsPerPixel));
    setBackgroundBrush(QColor(160, 160, 160));
}

void SectionPaintCanvas::mousePressEvent(QMouseEvent* e)
{
    if (!form_ || !form_->gesture_) return;
    form_->gesture().press(mapToScene(e->position().toPoint()), painterButtons(e->button()),
                           painterShift(e->modifiers()));
}

void SectionPaintCanvas::mouseDoubleClickEvent(QMouseEvent* e)
{
    // a double-click is a second press, nothing of its own
    mousePressEvent(e);
}

void SectionPaintCanvas::mouseMoveEvent(QMouseEvent* e)
{
    // only the canvas itself places the next item: beyond it is no section
    const QPointF at = mapToScene(e->position().toPoint());
    if (form_ && at.x() >= 0 && at.y() >= 0 && at.x() <= form_->canvasWidth() && at.y() <= form_->canvasHeight())
        form_->MarkRulers(at.x(), at.y());
    // A move carries no single button, so the held ones are passed. The gesture also gets moves
    // outside the canvas, so a drag can go on past its edge.
    if (form_ && form_->gesture_) form_->gesture().move(at, painterButtons(e->buttons()), painterShift(e->modifiers()));
}

void SectionPaintCanvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (!form_ || !form_->gesture_) return;
    // button() names the one let go; buttons() no longer contains it by now.
    form_->gesture().release(mapToScene(e->position().toPoint()), painterButtons(e->button()),
                             painterShift(e->modifiers()));
}

}  // namespace kd::designer
