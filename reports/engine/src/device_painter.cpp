#include <quillon/device_painter.h>
#include <quillon/device_text.h>

#include <QFontMetricsF>

namespace quillon {

void PainterDevice::SetPainter(QPainter* painter, const QTransform& twipsToDevice)
{
    painter_ = painter;
    fontSet_ = false;
    colourSet_ = false;
    opaque_ = false;
    drawn_.clear();
    if (painter_) {
        painter_->setBackgroundMode(Qt::TransparentMode);
        painter_->setBackground(Qt::white);
    }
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
    setOpaque(false);
    const QColor c = toQColor(colour);
    const QRectF box{qreal(x1), qreal(y1), qreal(x2), qreal(y2)};
    // half the pen on either side, in the page's measure (near enough)
    const qreal penWidth = qreal(std::max(1, DrawWidth())) * qreal(TwipsPerPixelX());
    noteDrawn(qreal(std::min(y1, y1 + y2)) - penWidth, qreal(std::max(y1, y1 + y2)) + penWidth);
    if (flags == linekind::FilledBox) {
        painter_->fillRect(box.normalized(), c);
        return;
    }
    colourSet_ = false;
    QPen pen(c);
    pen.setWidthF(penWidth);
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
    setOpaque(false);
    if (width <= 0)
        width = float(picture.width()) * TwipsPerPixelX();
    if (height <= 0)
        height = float(picture.height()) * TwipsPerPixelY();
    noteDrawn(qreal(y), qreal(y + height));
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

namespace {

// Every printable ASCII character: the ink of such a text lies within theirs.
const QString& asciiSample()
{
    static const QString sample = [] {
        QString s;
        for (char16_t c = 0x21; c < 0x7F; ++c)
            s += QChar(c);
        return s;
    }();
    return sample;
}

// The band is cut across the line only; sideways it runs past any page.
constexpr qreal kFarRight = 1.0e6;

bool plainAscii(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return false;
    return true;
}

}  // namespace

void PainterDevice::noteDrawn(qreal top, qreal bottom) { drawn_.push_back({top, bottom}); }

void PainterDevice::forgetDrawn() { drawn_.clear(); }

bool PainterDevice::drawnWithin(qreal top, qreal bottom) const
{
    for (const auto& [t, b] : drawn_)
        if (t < bottom && b > top)
            return true;
    return false;
}

// Opaque mode makes the painter lay the background brush under a text (and
// only a text here: lines and pictures switch it off).
void PainterDevice::setOpaque(bool on)
{
    if (opaque_ == on || !painter_)
        return;
    painter_->setBackgroundMode(on ? Qt::OpaqueMode : Qt::TransparentMode);
    opaque_ = on;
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
        const QRectF ink = fm.tightBoundingRect(asciiSample());
        inkAscent_ = std::min(ascent_, -ink.top());
        inkDescent_ = std::max(fm.descent(), ink.bottom());
        fontSet_ = true;
    }
    // Lines and boxes set their own pen, so the text colour is set each time
    // unless the last thing drawn was a text in the same colour.
    if (!colourSet_ || drawnColour_ != ForeColor()) {
        painter_->setPen(toQColor(ForeColor()));
        drawnColour_ = ForeColor();
        colourSet_ = true;
    }
    const bool opaque = !FontTransparent();
    setOpaque(opaque);
    qreal y = qreal(CurrentY());
    auto one = [&](const QString& line) {
        const qreal baseline = y + ascent_;
        // The painter's background covers the font's whole line, whose top is
        // empty space where the rule of the row above often runs: when
        // something is drawn there, kept to the band the text's ink can reach
        // (a clip costs, so only then). Other scripts reach higher: their
        // background stays whole rather than clip a mark.
        const bool band = opaque && drawnWithin(y, baseline - inkAscent_) && plainAscii(line);
        if (band)
            painter_->setClipRect(QRectF(qreal(CurrentX()) - lineHeight_, baseline - inkAscent_, kFarRight,
                                         inkAscent_ + inkDescent_));
        painter_->drawText(QPointF(qreal(CurrentX()), baseline), line);
        if (band)
            painter_->setClipping(false);
        y += lineHeight_;
    };
    if (!text.contains(u'\r') && !text.contains(u'\n')) {
        one(text);
        return;
    }
    for (const QString& line : splitTextLines(text))
        one(line);
}

}  // namespace quillon
