/*
 * Paints one ruler in layout twips: the setters store a value and ask for a repaint, and
 * paintEvent hands the stored state to paintLayoutRuler.
 */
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
    // Comes after the scale, so the offset is in twips; a top ruler shifts along x, a side ruler
    // along y.
    p.translate(top_ ? -offset_ : 0, top_ ? 0 : -offset_);
    const double depth = (top_ ? height() : width()) * kLayoutTwipsPerPixel;
    paintLayoutRuler(p, top_, length_, depth, font(), palette().color(QPalette::WindowText), cursor_);
}

}  // namespace kd::designer
