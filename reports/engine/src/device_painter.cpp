#include <quillon/device_painter.h>
#include <quillon/device_text.h>

#include <QFontMetricsF>
#include <QRegularExpression>

namespace quillon {

void PainterDevice::SetPainter(QPainter* painter, const QTransform& twipsToDevice)
{
    painter_ = painter;
    fontSet_ = false;
    colourSet_ = false;
    base_ = twipsToDevice;
    updateTransform();
}

// Engine coordinates are in the inner scale; the page is Width x Height twips.
void PainterDevice::updateTransform()
{
    if (!painter_)
        return;
    QTransform inner;
    const float sw = ScaleWidth() != 0 ? ScaleWidth() : float(Width());
    const float sh = ScaleHeight() != 0 ? ScaleHeight() : float(Height());
    inner.scale(qreal(Width()) / qreal(sw), qreal(Height()) / qreal(sh));
    inner.translate(-qreal(ScaleLeft()), -qreal(ScaleTop()));
    painter_->setWorldTransform(inner * base_);
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void PainterDevice::SetWidth(int v) { OutputDevice::SetWidth(v); updateTransform(); }
void PainterDevice::SetHeight(int v) { OutputDevice::SetHeight(v); updateTransform(); }
void PainterDevice::SetScaleLeft(float v) { OutputDevice::SetScaleLeft(v); updateTransform(); }
void PainterDevice::SetScaleTop(float v) { OutputDevice::SetScaleTop(v); updateTransform(); }
void PainterDevice::SetScaleWidth(float v) { OutputDevice::SetScaleWidth(v); updateTransform(); }
void PainterDevice::SetScaleHeight(float v) { OutputDevice::SetScaleHeight(v); updateTransform(); }

void PainterDevice::Line(int flags, float x1, float y1, float x2, float y2, Colour colour)
{
    if (!painter_)
        return;
    const QColor c = toQColor(colour);
    const QRectF box{qreal(x1), qreal(y1), qreal(x2), qreal(y2)};
    if (flags == linekind::FilledBox) {
        painter_->fillRect(box.normalized(), c);
        return;
    }
    colourSet_ = false;
    QPen pen(c);
    pen.setWidthF(qreal(std::max(1, DrawWidth())) * qreal(TwipsPerPixelX()));
    painter_->setPen(pen);
    painter_->setBrush(Qt::NoBrush);
    if (flags == linekind::Box)
        painter_->drawRect(box.normalized());
    else
        painter_->drawLine(QPointF(qreal(x1), qreal(y1)), QPointF(qreal(x1 + x2), qreal(y1 + y2)));
}

void PainterDevice::PaintPicture(const QImage& picture, float x, float y, float width, float height)
{
    if (!painter_ || picture.isNull())
        return;
    if (width <= 0)
        width = float(picture.width()) * TwipsPerPixelX();
    if (height <= 0)
        height = float(picture.height()) * TwipsPerPixelY();
    painter_->drawImage(QRectF(qreal(x), qreal(y), qreal(width), qreal(height)), picture);
}

float PainterDevice::TextWidth(const QString& text) { return measureTextWidth(Font(), text); }

float PainterDevice::TextHeight(const QString& text)
{
    if (!isPrintCommand(text))
        return measureTextHeight(Font(), text);
    drawText(text.mid(1));
    return 0.0f;
}

void PainterDevice::drawText(const QString& text)
{
    if (!painter_)
        return;
    const DeviceFont f = Font();
    if (!fontSet_ || !(f == drawnFont_)) {
        const QFont font = twipsFont(f);
        const QFontMetricsF fm(font);
        painter_->setFont(font);
        drawnFont_ = f;
        ascent_ = fm.ascent();
        lineHeight_ = fm.height();
        fontSet_ = true;
    }
    // Lines and boxes set their own pen, so the text colour is set each time
    // unless the last thing drawn was a text in the same colour.
    if (!colourSet_ || drawnColour_ != ForeColor()) {
        painter_->setPen(toQColor(ForeColor()));
        drawnColour_ = ForeColor();
        colourSet_ = true;
    }
    qreal y = qreal(CurrentY());
    auto one = [&](const QString& line) {
        if (!FontTransparent())
            painter_->fillRect(QRectF(qreal(CurrentX()), y, measureTextWidth(f, line), lineHeight_), Qt::white);
        painter_->drawText(QPointF(qreal(CurrentX()), y + ascent_), line);
        y += lineHeight_;
    };
    if (!text.contains(u'\r') && !text.contains(u'\n')) {
        one(text);
        return;
    }
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(breaks))
        one(line);
}

}  // namespace quillon
