#include <quillon/device_painter.h>
#include <quillon/device_text.h>
#include <quillon/rpt_paper.h>

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillon {

void PainterDevice::SetPainter(QPainter* painter, const QTransform& twipsToDevice)
{
    flushLines();
    painter_ = painter;
    paint_.setPainter(painter);
    drawnFont_ = nullptr;
    colourSet_ = false;
    opaque_ = false;
    clipped_ = false;
    for (auto& band : drawn_)
        band.clear();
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
    flushLines();
    // A clip set under the old transform would stay where it was on the device.
    unclip();
    QTransform inner;
    const float sw = ScaleWidth() != 0 ? ScaleWidth() : float(Width());
    const float sh = ScaleHeight() != 0 ? ScaleHeight() : float(Height());
    if (fitToPrintable_) {
        const qreal fit = rptPageFit(Width(), Height(), sw, sh);
        inner.scale(fit, fit);
    } else {
        inner.scale(qreal(Width()) / qreal(sw), qreal(Height()) / qreal(sh));
    }
    inner.translate(-qreal(ScaleLeft()), -qreal(ScaleTop()));
    paint_.setTransform(inner * base_);
}

void PainterDevice::SetWidth(int v) { OutputDevice::SetWidth(v); updateTransform(); }
void PainterDevice::SetHeight(int v) { OutputDevice::SetHeight(v); updateTransform(); }
void PainterDevice::SetScaleLeft(float v) { OutputDevice::SetScaleLeft(v); updateTransform(); }
void PainterDevice::SetScaleTop(float v) { OutputDevice::SetScaleTop(v); updateTransform(); }
void PainterDevice::SetScaleWidth(float v) { OutputDevice::SetScaleWidth(v); updateTransform(); }
void PainterDevice::SetScaleHeight(float v) { OutputDevice::SetScaleHeight(v); updateTransform(); }
void PainterDevice::SetDrawWidth(int v) { flushLines(); OutputDevice::SetDrawWidth(v); }

// Half the pen on either side of a line, in the page's measure (near enough).
qreal PainterDevice::penWidth() const { return qreal(std::max(1, DrawWidth())) * qreal(TwipsPerPixelX()); }

void PainterDevice::Line(int flags, float x1, float y1, float x2, float y2, Colour colour)
{
    if (!painter_)
        return;
    if (batchLines_ && flags == linekind::Line) {
        LineRun& r = run_;
        if (r.count > 0 && r.x2 == x2 && r.y2 == y2 && r.colour == colour
            && continuesLineRun(r.x1, r.y1, r.stepX, r.stepY, r.count, x1, y1))
            return;
        flushLines();
        run_ = {x1, y1, x2, y2, 0, 0, colour, 1};
        return;
    }
    flushLines();
    unclip();
    setOpaque(false);
    const QColor c = toQColor(colour);
    const QRectF box{qreal(x1), qreal(y1), qreal(x2), qreal(y2)};
    const qreal pw = penWidth();
    noteDrawn(box.normalized().adjusted(-pw, -pw, pw, pw));
    if (flags == linekind::FilledBox) {
        paint_.fillRect(box.normalized(), c);
        return;
    }
    colourSet_ = false;
    QPen pen(c);
    pen.setWidthF(pw);
    paint_.setLinePen(pen);
    if (flags == linekind::Box)
        paint_.drawRect(box.normalized());
    else
        paint_.drawLine(QPointF(qreal(x1), qreal(y1)), QPointF(qreal(x1 + x2), qreal(y1 + y2)));
}

void PainterDevice::flushLines()
{
    const LineRun r = run_;
    run_.count = 0;
    if (r.count > 0)
        drawLineRun(r.x1, r.y1, r.x2, r.y2, r.colour, r.stepX, r.stepY, int(r.count));
}

void PainterDevice::drawLineRun(float x1, float y1, float x2, float y2, Colour colour, float stepX, float stepY,
                                int count)
{
    if (!painter_ || count <= 0)
        return;
    const qreal len = std::hypot(qreal(x2), qreal(y2));
    const qreal step = std::hypot(qreal(stepX), qreal(stepY));
    const qreal cross = qreal(x2) * stepY - qreal(y2) * stepX;
    const bool along = count > 1 && len > 0 && step > len && std::abs(cross) <= 1e-6 * len * step
                       && qreal(x2) * stepX + qreal(y2) * stepY > 0;
    if (!along) {
        const bool batch = batchLines_;
        batchLines_ = false;
        for (int k = 0; k < count; ++k)
            Line(linekind::Line, x1 + stepX * float(k), y1 + stepY * float(k), x2, y2, colour);
        batchLines_ = batch;
        return;
    }
    // One stroke dashed as the run: each dash one line, each gap the space
    // between two; the square caps fall on each dash as on each line.
    unclip();
    setOpaque(false);
    const qreal pw = penWidth();
    QPen pen(toQColor(colour));
    pen.setWidthF(pw);
    pen.setDashPattern({len / pw, (step - len) / pw});
    colourSet_ = false;
    paint_.setLinePen(pen);
    const QPointF a{qreal(x1), qreal(y1)};
    const QPointF b(qreal(x1) + qreal(stepX) * (count - 1) + x2, qreal(y1) + qreal(stepY) * (count - 1) + y2);
    paint_.drawLine(a, b);
    noteDrawn(QRectF(a, b).normalized().adjusted(-pw, -pw, pw, pw));
}

void PainterDevice::PaintPicture(const QImage& picture, float x, float y, float width, float height)
{
    if (!painter_ || picture.isNull())
        return;
    flushLines();
    unclip();
    setOpaque(false);
    if (width <= 0)
        width = float(picture.width()) * TwipsPerPixelX();
    if (height <= 0)
        height = float(picture.height()) * TwipsPerPixelY();
    noteDrawn(QRectF(qreal(x), qreal(y), qreal(width), qreal(height)).normalized());
    paint_.drawImage(QRectF(qreal(x), qreal(y), qreal(width), qreal(height)), picture);
}

float PainterDevice::TextWidth(const QString& text) { return measureTextWidth(fontAsSet(), text); }

float PainterDevice::TextHeight(const QString& text)
{
    if (!isPrintCommand(text))
        return measureTextHeight(fontAsSet(), text);
    drawText(text.mid(1));
    return 0.0f;
}

void PainterDevice::PrintText(const QString& text) { drawText(text); }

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

// A margin past a text's measured advance for the painter's own rounding of it.
constexpr qreal kHair = 2;

struct PainterLineAreas {
    QRectF area;  // what the background covers: the advance, a hair over
    QRectF ink;   // what the ink may cover, empty for a line of spaces
    bool ascii = false;
};

// The cells of a line sit close, and leading and trailing spaces have no ink,
// so a cell's ink seldom reaches the next cell's background. A little more
// than the text's advance on either side, for the ink that leans out. Other
// scripts are taken to reach anywhere on their line.
PainterLineAreas painterLineAreas(const DeviceFont& key, qreal lineHeight, const QString& line, qreal x, qreal y)
{
    const qreal lean = lineHeight / 4;
    PainterLineAreas a;
    a.ascii = isPrintableAscii(line);
    a.area = QRectF(x - lineHeight, y, kFarRight, lineHeight);
    a.ink = a.area;
    if (!a.ascii)
        return a;
    const qreal width = qreal(measureTextWidth(key, line));
    a.area = QRectF(x - kHair, y, width + 2 * kHair, lineHeight);
    qsizetype first = 0, last = line.size();
    while (first < last && line[first] == u' ')
        ++first;
    while (last > first && line[last - 1] == u' ')
        --last;
    if (first == last)
        a.ink = QRectF();
    else if (first == 0 && last == line.size())
        a.ink = QRectF(x - lean, y, width + 2 * lean, lineHeight);
    else {
        const QStringView whole(line);
        const qreal left = first > 0 ? qreal(measureLineWidth(key, whole.left(first))) : 0;
        const qreal right = qreal(measureLineWidth(key, whole.left(last)));
        a.ink = QRectF(x + left - lean, y, right - left + 2 * lean, lineHeight);
    }
    return a;
}

}  // namespace

namespace {

constexpr qreal kBandTwips = 256;
constexpr int kLastBand = 1023;  // far below any paper: the rest share it

int bandOf(qreal y)
{
    if (!(y > 0))
        return 0;
    return y >= kBandTwips * kLastBand ? kLastBand : int(y / kBandTwips);
}

// The bands a rectangle's height touches, whichever way round it is.
std::pair<int, int> bandsOf(const QRectF& r)
{
    const int a = bandOf(r.top()), b = bandOf(r.bottom());
    return {std::min(a, b), std::max(a, b)};
}

}  // namespace

void PainterDevice::noteDrawn(const QRectF& area)
{
    const auto [from, to] = bandsOf(area);
    if (drawn_.size() <= std::size_t(to))
        drawn_.resize(std::size_t(to) + 1);
    for (int b = from; b <= to; ++b)
        drawn_[std::size_t(b)].push_back(area);
}

void PainterDevice::forgetDrawn()
{
    flushLines();
    unclip();
    for (auto& band : drawn_)
        band.clear();
}

bool PainterDevice::drawnWithin(const QRectF& area) const
{
    const auto [from, to] = bandsOf(area);
    for (int b = from; b <= to && std::size_t(b) < drawn_.size(); ++b)
        for (const QRectF& r : drawn_[std::size_t(b)])
            if (r.top() < area.bottom() && r.bottom() > area.top() && r.left() < area.right() && r.right() > area.left())
                return true;
    return false;
}

// Opaque mode makes the painter lay the background brush under a text (and
// only a text here: lines and pictures switch it off).
void PainterDevice::setOpaque(bool on)
{
    if (opaque_ == on || !painter_)
        return;
    paint_.setBackgroundMode(on ? Qt::OpaqueMode : Qt::TransparentMode);
    opaque_ = on;
}

void PainterDevice::setTextClip(const QRectF& clip)
{
    if (clipped_ && clip_ == clip)
        return;
    paint_.setClipRect(clip);
    clip_ = clip;
    clipped_ = true;
}

void PainterDevice::unclip()
{
    if (!clipped_ || !painter_)
        return;
    paint_.unclip();
    clipped_ = false;
}

const PainterDevice::FontInfo& PainterDevice::fontInfo(const DeviceFont& f)
{
    for (const auto& i : fonts_)
        if (i->key == f)
            return *i;
    auto i = std::make_unique<FontInfo>();
    i->key = f;
    i->font = twipsFont(f);
    const QFontMetricsF fm(i->font);
    i->ascent = fm.ascent();
    i->lineHeight = fm.height();
    const QRectF ink = fm.tightBoundingRect(asciiSample());
    i->inkAscent = std::min(i->ascent, -ink.top());
    i->inkDescent = std::max(fm.descent(), ink.bottom());
    fonts_.push_back(std::move(i));
    return *fonts_.back();
}

void PainterDevice::drawText(const QString& text)
{
    if (!painter_)
        return;
    flushLines();
    const FontInfo& fi = fontInfo(fontAsSet());
    if (drawnFont_ != &fi) {
        paint_.setFont(fi.key, fi.font);
        drawnFont_ = &fi;
    }
    // Lines and boxes set their own pen, so the text colour is set each time
    // unless the last thing drawn was a text in the same colour.
    if (!colourSet_ || drawnColour_ != ForeColor()) {
        paint_.setTextPen(toQColor(ForeColor()));
        drawnColour_ = ForeColor();
        colourSet_ = true;
    }
    const bool opaqueFont = !FontTransparent();
    qreal y = qreal(CurrentY());
    auto one = [&](const QString& line) {
        const qreal x = qreal(CurrentX());
        const qreal baseline = y + fi.ascent;
        const PainterLineAreas areas = painterLineAreas(fi.key, fi.lineHeight, line, x, y);
        const bool ascii = areas.ascii;
        const QRectF& area = areas.area;
        const QRectF& ink = areas.ink;
        // The background is white like the page: where nothing is drawn yet
        // it would change nothing, and costs a fill under every text.
        bool opaque = opaqueFont && drawnWithin(area);
        // The painter's background covers the font's whole line, whose top is
        // empty space where the rule of the row above often runs: when
        // something is drawn there, kept to the band the text's ink can reach
        // (a clip costs, so only then; it reaches across the page, so the
        // next cell of the line keeps it). Other scripts reach higher: their
        // background stays whole rather than clip a mark.
        const bool band = opaque && ascii
                          && drawnWithin(QRectF(area.left(), y, area.width(), baseline - fi.inkAscent - y));
        const QRectF inkBand(-kFarRight, baseline - fi.inkAscent, 2 * kFarRight, fi.inkAscent + fi.inkDescent);
        // Kept to the band, the background would cover nothing drawn when
        // what lies under the line lies only above the ink (the row's rule):
        // white on the white page, it is left out, with its clip.
        if (band && !drawnWithin(area.intersected(inkBand)))
            opaque = false;
        setOpaque(opaque);
        if (opaque && band)
            setTextClip(inkBand);
        else
            unclip();
        paint_.drawText(QPointF(x, baseline), line);
        // Its white background leaves the page as it was where nothing was drawn.
        if (!ink.isNull())
            noteDrawn(ink);
        y += fi.lineHeight;
    };
    if (!hasLineBreak(text)) {
        one(text);
        return;
    }
    for (const QString& line : splitTextLines(text))
        one(line);
}

}  // namespace quillon
