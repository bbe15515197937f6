#include "section_paint_canvas.h"

#include <designer/layout_draw.h>
#include <designer/section_paint.h>

#include <QMouseEvent>

namespace kd::designer {

SectionPaintCanvas::SectionPaintCanvas(frmRptSectionPaint* form, QWidget* parent) : QGraphicsView(parent), form_(form)
{
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransform(QTransform::fromScale(1.0 / kLayoutTwipsPerPixel, 1.0 / kLayoutTwipsPerPixel));
    setBackgroundBrush(QColor(160, 160, 160));
}

void SectionPaintCanvas::mouseMoveEvent(QMouseEvent* e)
{
    // only the canvas itself places the next item: beyond it is no section
    const QPointF at = mapToScene(e->position().toPoint());
    if (form_ && at.x() >= 0 && at.y() >= 0 && at.x() <= form_->canvasWidth() && at.y() <= form_->canvasHeight())
        form_->MarkRulers(at.x(), at.y());
    QGraphicsView::mouseMoveEvent(e);
}

}  // namespace kd::designer
