#include "section_paint_ruler.h"

#include <designer/layout_draw.h>
#include <designer/layout_geometry.h>

#include <QPainter>

namespace kd::designer {

SectionPaintRuler::SectionPaintRuler(bool top, QWidget* parent) : QWidget(parent), top_(top)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void SectionPaintRuler::setOffset(double twips)
{
    offset_ = twips;
    update();
}

void SectionPaintRuler::setCursor(double twips)
{
    cursor_ = twips;
    update();
}

void SectionPaintRuler::setLength(double twips)
{
    length_ = twips;
    update();
}

void SectionPaintRuler::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.scale(1.0 / kLayoutTwipsPerPixel, 1.0 / kLayoutTwipsPerPixel);
    p.translate(top_ ? -offset_ : 0, top_ ? 0 : -offset_);
    const double depth = (top_ ? height() : width()) * kLayoutTwipsPerPixel;
    QFont f = font();
    f.setPixelSize(140);
    p.setFont(f);
    const QColor fore = palette().color(QPalette::WindowText);
    for (const LayoutRulerTick& t : layoutRulerTicks(length_)) {
        p.setPen(QPen(t.colour.isValid() ? t.colour : fore, 0));
        if (top_)
            p.drawLine(QLineF(t.at, depth * t.from, t.at, depth));
        else
            p.drawLine(QLineF(depth * t.from, t.at, depth, t.at));
        if (t.inch > 0) {
            p.setPen(fore);
            const QPointF at = top_ ? QPointF(t.at - 72, 0) : QPointF(0, t.at - 72);
            p.drawText(QRectF(at, QSizeF(400, 200)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       QString::number(t.inch));
        }
    }
    p.setPen(QPen(Qt::black, 0));  // linTop / linSide
    if (top_)
        p.drawLine(QLineF(cursor_, 0, cursor_, depth));
    else
        p.drawLine(QLineF(0, cursor_, depth, cursor_));
}

}  // namespace kd::designer
